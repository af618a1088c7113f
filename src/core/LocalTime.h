// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace veltra {

// Local calendar date and time, as the diagnostic log prints it.
struct CivilTime {
    int year = 1970;  // e.g. 2026
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The system's local date and time now. It is never taken from the program's clock: a run in
// virtual time still writes into the user's real log, whose lines must say when they were made.
CivilTime LocalTimeNow();

// Where a log takes its date and time from; tests hand in a fixed one.
using LocalTimeSource = std::function<CivilTime()>;

}  // namespace veltra
