// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace veltra {

// Where the passes of a scan run, one job after another.
class JobRunner {
public:
    virtual ~JobRunner() = default;
    // Hands `job` over; waits for the previous job first.
    virtual void Run(std::function<void()> job) = 0;
    // Until the job handed over last has ended; at once when there is none.
    virtual void Wait() = 0;
};

// Runs each job at once on the calling thread. With a virtual clock driven by that thread the
// job's sleeps move time themselves and what it sends to the form runs in place, so a whole
// pass runs without a hand-over between threads: a fuzzer's many scans a second.
class InlineJobRunner final : public JobRunner {
public:
    void Run(std::function<void()> job) override { job(); }
    void Wait() override {}
};

}  // namespace veltra
