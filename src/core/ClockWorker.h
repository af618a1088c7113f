// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/Clock.h"
#include "core/JobRunner.h"

namespace veltra {

// One clock thread that runs one job after another (the passes of a scan), parked in between,
// so that each job does not pay for starting and ending a thread of its own. While parked it
// counts as waiting for the clock, and the end of each job is told to the clock's thread-end
// listener as a thread's end would be.
class ClockWorker final : public JobRunner {
public:
    explicit ClockWorker(Clock& clock) : m_clock(clock) {}
    // Waits for the job under way, then ends the thread.
    ~ClockWorker() override;
    ClockWorker(const ClockWorker&) = delete;
    ClockWorker& operator=(const ClockWorker&) = delete;

    // Hands `job` to the thread, started with the first one. Waits for the previous job first.
    void Run(std::function<void()> job) override;
    // Until the job handed over last has ended; at once when there is none.
    void Wait() override;

private:
    void Loop();
    std::optional<std::function<void()>> NextJob();

    Clock& m_clock;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::function<void()>> m_job;
    bool m_busy = false;      // a job is handed over or under way
    bool m_parked = false;    // counted as waiting for the clock
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace veltra
