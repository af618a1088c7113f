#pragma once

#include <chrono>

namespace veltra::cli {

// At most this much of the CPU time a process has used when it reaches `main` is taken for
// loading it: more means a wrapper that ran before it in the same process, whose time is not
// the program's start-up.
inline constexpr std::chrono::milliseconds kLoadTimeCap{50};

// When the program started, from the moment `main` began (`now`) and the CPU time the process
// had used by then: until `main` a process only runs (it is loaded and its run-time set up),
// it never waits, so that time is the time since it started.
std::chrono::steady_clock::time_point StartBefore(std::chrono::steady_clock::time_point now,
                                                  std::chrono::nanoseconds cpuUsed);

// The same for this process, read at the top of `main`.
std::chrono::steady_clock::time_point ProgramStart();

}  // namespace veltra::cli
