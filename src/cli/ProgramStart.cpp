/*
 * Estimates when the process started: ProgramStart reads the monotonic clock and the process CPU
 * time at the top of main, and StartBefore subtracts that CPU time, clamped, from the clock.
 */
#include "cli/ProgramStart.h"

#include <ctime>

#include <algorithm>

namespace veltra::cli {

std::chrono::steady_clock::time_point StartBefore(std::chrono::steady_clock::time_point now,
                                                  std::chrono::nanoseconds cpuUsed) {
    const std::chrono::nanoseconds cap = kLoadTimeCap;
    // 120 ms of CPU time takes off only 50 ms; a negative value takes off nothing.
    return now - std::clamp(cpuUsed, std::chrono::nanoseconds::zero(), cap);
}

std::chrono::steady_clock::time_point ProgramStart() {
    const auto now = std::chrono::steady_clock::now();
    timespec used{};
    // If the CPU clock cannot be read, the start is taken to be now.
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return now;
    const auto cpuUsed = std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
    return StartBefore(now, cpuUsed);
}

}  // namespace veltra::cli
