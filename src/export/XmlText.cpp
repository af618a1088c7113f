// SPDX-License-Identifier: MIT
#include "export/XmlText.h"

#include "core/Utf8.h"

namespace veltra {
namespace {

// Windows-1252 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsXmlChar(char32_t c) {
    // Below U+0020 only tab, LF and CR are XML 1.0 characters, so NUL or U+001B makes the text
    // fail.
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    return c != 0xFFFE && c != 0xFFFF;  // surrogates never decode
}

}  // namespace

std::string Utf8FromWindows1252(std::string_view bytes) {
    std::string out;
    // Each byte from 0x80 up grows to two or three UTF-8 bytes, so the reserve allows for some
    // growth.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        AppendUtf8(out, Windows1252CodePoint(c));
    }
    return out;
}

char32_t Windows1252CodePoint(unsigned char byte) {
    // Bytes 0x80 to 0x9F take the table entry at byte − 0x80; every other byte is its own code
    // point, so 0xE9 gives U+00E9.
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char32_t{byte};
}

std::string Utf8FromUserText(std::string_view bytes) {
    // Valid UTF-8 is kept byte for byte; text that fails IsUtf8 is converted whole, even the parts
    // of it that were UTF-8.
    return IsUtf8(bytes) ? std::string(bytes) : Utf8FromWindows1252(bytes);
}

bool IsXmlText(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        // NextUtf8 advances `pos` itself; an empty result, meaning a bad sequence, fails the whole
        // text.
        const auto c = NextUtf8(utf8, pos);
        if (!c || !IsXmlChar(*c)) return false;
    }
    return true;
}

}  // namespace veltra
