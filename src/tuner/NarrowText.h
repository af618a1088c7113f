// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace veltra {

// Platform names are wide text; the tool's narrow text is UTF-8. The result holds at most
// `maxChars` characters and `maxBytes` bytes, cut at a character boundary. A character that
// cannot be encoded (a lone surrogate) becomes U+FFFD, so no name is ever lost outright.
std::string NarrowText(std::wstring_view wide,
                       std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
                       std::size_t maxChars = std::numeric_limits<std::size_t>::max());

// The other way, for names the tool hands back to the platform. Each byte of what is not
// UTF-8 (overlong forms and encoded surrogates included) becomes U+FFFD.
std::wstring WideText(std::string_view narrow);

}  // namespace veltra
