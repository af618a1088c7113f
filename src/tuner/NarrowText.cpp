// SPDX-License-Identifier: MIT
#include "tuner/NarrowText.h"

#include <type_traits>

#include "core/Utf8.h"

namespace veltra {
namespace {

// U+FFFD, the Unicode replacement character.
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Next code point of `wide` at `pos` (UTF-16 or UTF-32, whichever wchar_t holds).
char32_t NextCodePoint(std::wstring_view wide, std::size_t& pos) {
    // The value goes through unsigned wchar_t, so a signed 32-bit wchar_t cannot sign-extend into
    // a huge code point.
    const auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(wide[pos++]));
    // A pair is joined only when a low surrogate follows. Example: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600.
    if (IsHighSurrogate(c) && pos < wide.size()) {
        const auto low = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(wide[pos]));
        if (IsLowSurrogate(low)) {
            ++pos;
            return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    // Lone surrogates and 32-bit values above U+10FFFF become U+FFFD. A high surrogate without a
    // partner consumes only its own unit.
    if (IsHighSurrogate(c) || IsLowSurrogate(c) || c > 0x10FFFF) return kReplacement;
    return c;
}

// A malformed sequence, as the strict reader finds it, yields U+FFFD and skips one byte.
char32_t NextOrReplacement(std::string_view text, std::size_t& pos) {
    if (const auto c = NextUtf8(text, pos)) return *c;
    ++pos;
    return kReplacement;
}

void AppendWide(std::wstring& out, char32_t c) {
    // With a 2-byte wchar_t, code points above the BMP are split into a pair; 0x1F600 becomes D83D
    // DE00.
    if constexpr (sizeof(wchar_t) == 2) {
        if (c >= 0x10000) {
            out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            return;
        }
    }
    out += static_cast<wchar_t>(c);
}

}  // namespace

std::string NarrowText(std::wstring_view wide, std::size_t maxBytes, std::size_t maxChars) {
    std::string out;
    std::size_t pos = 0;
    // chars counts code points, not wide units, so a surrogate pair counts as one character.
    for (std::size_t chars = 0; pos < wide.size() && chars < maxChars; ++chars) {
        std::string encoded;
        AppendUtf8(encoded, NextCodePoint(wide, pos));
        // The loop stops at the first character that does not fit. With maxBytes 255 and 254 bytes
        // used, a 2-byte character ends the result at 254 bytes.
        if (out.size() + encoded.size() > maxBytes) break;
        out += encoded;
    }
    return out;
}

std::wstring WideText(std::string_view narrow) {
    std::wstring out;
    std::size_t pos = 0;
    while (pos < narrow.size()) AppendWide(out, NextOrReplacement(narrow, pos));
    return out;
}

}  // namespace veltra
