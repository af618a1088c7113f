// SPDX-License-Identifier: MIT
#include "core/Guid.h"

#include <cstdio>
#include <stdexcept>

namespace veltra {
namespace {

int HexValue(char c) {
    // -1 marks anything that is not a hex digit in either case.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits at `pos`; nullopt on any non-hex character.
std::optional<std::uint64_t> ReadHex(std::string_view text, std::size_t pos, std::size_t digits) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int v = HexValue(text[pos + i]);
        if (v < 0) return std::nullopt;
        // Each digit adds four bits: "1A" gives 1, then 0x1A = 26; at most eight digits are read,
        // so data1 fits.
        value = (value << 4) | static_cast<std::uint64_t>(v);
    }
    return value;
}

}  // namespace

std::optional<Guid> Guid::Parse(std::string_view text) {
    // 38 characters can only be the braced form; its inner 36 are then checked like the bare form.
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}') return std::nullopt;
        text = text.substr(1, 36);
    }
    // Dashes must stand at 8, 13, 18 and 23, which also fixes every digit position read below.
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
        text[23] != '-') {
        return std::nullopt;
    }
    Guid guid;
    const auto d1 = ReadHex(text, 0, 8);
    const auto d2 = ReadHex(text, 9, 4);
    const auto d3 = ReadHex(text, 14, 4);
    if (!d1 || !d2 || !d3) return std::nullopt;
    guid.data1 = static_cast<std::uint32_t>(*d1);
    guid.data2 = static_cast<std::uint16_t>(*d2);
    guid.data3 = static_cast<std::uint16_t>(*d3);
    // The first two bytes of data4 come before the fourth dash, the other six after it; the last
    // pair ends at index 35.
    static constexpr std::size_t kBytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (std::size_t i = 0; i < 8; ++i) {
        const auto b = ReadHex(text, kBytePos[i], 2);
        if (!b) return std::nullopt;
        guid.data4[i] = static_cast<std::uint8_t>(*b);
    }
    return guid;
}

Guid Guid::FromString(std::string_view text) {
    const auto guid = Parse(text);
    // Parse's nullopt becomes an exception, so only known-good literals belong here.
    if (!guid) throw std::invalid_argument("malformed GUID literal");
    return *guid;
}

std::string Guid::ToString() const {
    char buffer[40];
    // The braced form is 38 characters plus the terminator, within the 40 of the buffer; the data4
    // bytes print as two upper-case digits each.
    std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(data1), static_cast<unsigned>(data2),
                  static_cast<unsigned>(data3), data4[0], data4[1], data4[2], data4[3], data4[4],
                  data4[5], data4[6], data4[7]);
    return buffer;
}

}  // namespace veltra
