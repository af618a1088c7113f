// SPDX-License-Identifier: MIT
#include "export/XmlText.h"

#include <cstdint>
#include <optional>

namespace veltra {
namespace {

// Windows-1252 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

struct SequenceRule {
    unsigned char lead;   // lowest lead byte of the group
    int length;           // bytes in the sequence
    char32_t minimum;     // smaller code points would be overlong
};

constexpr SequenceRule kSequenceRules[] = {
    {0xF0, 4, 0x10000},
    {0xE0, 3, 0x800},
    {0xC0, 2, 0x80},
};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point at `pos`, advancing past it; nothing for a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return static_cast<char32_t>(lead);
    }
    for (const SequenceRule& rule : kSequenceRules) {
        if (lead < rule.lead) continue;
        if (lead >= 0xF8 || pos + static_cast<std::size_t>(rule.length) > text.size()) return {};
        char32_t value = lead & (0x3F >> (rule.length - 1));
        for (int i = 1; i < rule.length; ++i) {
            const auto c = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
            if (!IsContinuation(c)) return {};
            value = (value << 6) | (c & 0x3F);
        }
        if (value < rule.minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return {};
        }
        pos += static_cast<std::size_t>(rule.length);
        return value;
    }
    return {};  // a continuation byte where a character should start
}


bool IsXmlChar(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    return c != 0xFFFE && c != 0xFFFF;  // surrogates never decode
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (!NextCodePoint(bytes, pos)) return false;
    }
    return true;
}

std::string Utf8FromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        AppendUtf8(out, Windows1252CodePoint(c));
    }
    return out;
}

char32_t Windows1252CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char32_t{byte};
}

std::string Utf8FromUserText(std::string_view bytes) {
    return IsUtf8(bytes) ? std::string(bytes) : Utf8FromWindows1252(bytes);
}

bool IsXmlText(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto c = NextCodePoint(utf8, pos);
        if (!c || !IsXmlChar(*c)) return false;
    }
    return true;
}

}  // namespace veltra
