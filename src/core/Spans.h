// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace veltra {

// A stretch of frequencies, [low, high).
struct Span {
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// What of [low, high) the `covered` spans leave free, in order, with no empty piece. The
// covered spans may overlap one another and reach beyond the range.
std::vector<Span> Uncovered(std::int64_t low, std::int64_t high, std::vector<Span> covered);

}  // namespace veltra
