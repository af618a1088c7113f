// SPDX-License-Identifier: MIT
#include "core/Spans.h"

#include <algorithm>

namespace veltra {

// Sorted by start for one sweep, with `from` the first point no earlier span covers; e.g. [0,10)
// with {2,4},{3,6},{12,15} gives {0,2}, then {6,10} clipped at high.
std::vector<Span> Uncovered(std::int64_t low, std::int64_t high, std::vector<Span> covered) {
    std::sort(covered.begin(), covered.end(), [](const Span& a, const Span& b) { return a.low < b.low; });
    std::vector<Span> free;
    std::int64_t from = low;
    for (const Span& span : covered) {
        if (span.low > from) free.push_back({from, std::min(span.low, high)});
        from = std::max(from, span.high);
    }
    if (from < high) free.push_back({from, high});
    // A gap found after `from` has passed `high` is clipped into a reversed or empty piece.
    std::erase_if(free, [](const Span& piece) { return piece.high <= piece.low; });
    return free;
}

}  // namespace veltra
