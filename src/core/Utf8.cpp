// SPDX-License-Identifier: MIT
#include "core/Utf8.h"

namespace veltra {
namespace {

struct SequenceRule {
    unsigned char lead;   // lowest lead byte of the group
    int length;           // bytes in the sequence
    char32_t minimum;     // smaller code points would be overlong
};

// Highest lead first: the loop takes the first group whose lead the byte reaches, so 0xE5 skips
// 0xF0 and stops at 0xE0, while 0x80 to 0xBF reach none.
constexpr SequenceRule kSequenceRules[] = {
    {0xF0, 4, 0x10000},
    {0xE0, 3, 0x800},
    {0xC0, 2, 0x80},
};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// The shortest form by range; e.g. U+00E9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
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

// Reads text[pos] before any bound check, so callers keep pos below text.size(), as IsUtf8 does.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return static_cast<char32_t>(lead);
    }
    for (const SequenceRule& rule : kSequenceRules) {
        if (lead < rule.lead) continue;
        // A sequence that would run past the end is refused before any of its bytes is read.
        if (lead >= 0xF8 || pos + static_cast<std::size_t>(rule.length) > text.size()) return {};
        // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
        char32_t value = lead & (0x3F >> (rule.length - 1));
        for (int i = 1; i < rule.length; ++i) {
            const auto c = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
            if (!IsContinuation(c)) return {};
            value = (value << 6) | (c & 0x3F);
        }
        // E.g. C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused as overlong.
        if (value < rule.minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return {};
        }
        pos += static_cast<std::size_t>(rule.length);
        return value;
    }
    return {};  // a continuation byte where a character should start
}

// Each accepted sequence moves pos on, so the loop ends; empty input counts as UTF-8.
bool IsUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (!NextUtf8(bytes, pos)) return false;
    }
    return true;
}

}  // namespace veltra
