// SPDX-License-Identifier: MIT
#include "core/LocalTime.h"

#include <ctime>

namespace veltra {

CivilTime LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the additions below.
    localtime_s(&local, &now);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace veltra
