// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltra {

// A 128-bit identifier in the Windows layout (Data1..Data4), printed and parsed in the
// registry form "{B9BCA4FE-966C-9E2E-E4BB-38C8B0FE0256}".
struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    // Accepts the registry form with or without braces, any letter case.
    static std::optional<Guid> Parse(std::string_view text);
    // For identifiers written in the source: a malformed literal is a programming error.
    static Guid FromString(std::string_view text);

    std::string ToString() const;  // upper case, with braces

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

}  // namespace veltra
