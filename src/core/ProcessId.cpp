// SPDX-License-Identifier: MIT
#include "core/ProcessId.h"

#include <charconv>

namespace veltra {

long ProcessIdInName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    long id = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, id);
    // With prefix "scan-", "scan-123-x" gives 123, while "scan-123" (no dash after), "scan-x" or
    // an out-of-range number gives 0.
    return error == std::errc() && end != first && end != last && *end == '-' ? id : 0;
}

}  // namespace veltra
