// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace veltra {

// How wide a text is drawn, in the caller's units (pixels of a font, or an estimate).
using TextWidth = std::function<double(const std::string&)>;

inline constexpr const char* kTextEllipsis = "\u2026";

// The text as it is when it fits `room`; otherwise cut after a whole word, without the blanks
// and separators before the cut, and "…" after it. A first word too wide on its own is cut
// after a character. Empty when not even that fits.
std::string FitWords(const std::string& text, double room, const TextWidth& width);

}  // namespace veltra
