// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace veltra {

// The tool keeps its text in UTF-8, and reads it strictly: what another reader would refuse
// (overlong forms, surrogates, code points past U+10FFFF) is no character here either.

// Appends the code point `c` as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// The code point at `pos`, advancing past it; nothing, and `pos` left where it was, for a
// malformed sequence: overlong, a surrogate, past U+10FFFF, cut short, or a continuation byte
// where a character should start.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos);

// True for bytes that are well-formed UTF-8 throughout.
bool IsUtf8(std::string_view bytes);

}  // namespace veltra
