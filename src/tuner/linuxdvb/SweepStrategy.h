// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "tuner/linuxdvb/Frontend.h"

namespace veltra::linuxdvb {

// The hints, steps and timeouts of a sweep. The defaults are the named constants; settings may
// override each one.
struct SweepSettings {
    static constexpr std::uint32_t kWideHint = 30000000;   // finds 15 to 45 MS/s
    static constexpr std::uint32_t kMiddleHint = 8000000;  // 4 to 16 MS/s
    static constexpr std::uint32_t kNarrowHint = 2000000;  // 1 to 4 MS/s
    static constexpr std::uint32_t kMinWindowKHz = 4000;
    static constexpr std::uint32_t kReadingToleranceKHz = 600;
    static constexpr int kLockTimeoutMs = 1500;
    static constexpr int kLockRetries = 1;

    // Symbol-rate hints in S/s, widest first: each finds carriers of half to twice its rate.
    std::vector<std::uint32_t> hints{kWideHint, kMiddleHint, kNarrowHint};
    // How far from the tuned frequency the driver is taken to search: the hint in kHz per
    // MS/s, and never less than this.
    std::uint32_t minWindowKHz = kMinWindowKHz;
    // Two readings of one carrier may differ by this much.
    std::uint32_t toleranceKHz = kReadingToleranceKHz;
    int lockTimeoutMs = kLockTimeoutMs;
    // Tunes repeated when the lock is lost before the carrier could be read.
    int lockRetries = kLockRetries;
};

// One pass as the sweep sees it: an IF range on the polarisation and band already set.
struct SweepPass {
    std::uint32_t lowerKHz = 0;
    std::uint32_t upperKHz = 0;
    std::uint32_t frontendMinKHz = 950000;
    std::uint32_t frontendMaxKHz = 2150000;
};

// Where a sweep reports to, from its own thread.
class SweepSink {
public:
    virtual ~SweepSink() = default;
    virtual bool StopRequested() = 0;
    // A carrier of the pass, once each (readings of one carrier are merged before).
    virtual void Found(const Reading& reading) = 0;
};

struct SweepResult {
    int error = 0;                 // 0, or minus the error number of the call that failed
    std::uint32_t errorAtKHz = 0;  // the tune it failed on
    int tunes = 0;
    int answered = 0;  // tunes the driver gave an answer to (a lock or FE_TIMEDOUT)
    bool stopped = false;
};

// Turns a pass into tunes and found carriers. The step sweep is what mainline drivers allow. A
// driver with a blind search or spectrum call of its own would get a strategy of its own beside
// it, chosen where LinuxDvbPlatform binds a frontend, by what the frontend says it can do.
class SweepStrategy {
public:
    virtual ~SweepStrategy() = default;
    virtual SweepResult Run(Frontend& frontend, Clock& clock, const SweepPass& pass,
                            SweepSink& sink) = 0;
};

}  // namespace veltra::linuxdvb
