// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/Clock.h"
#include "core/PropertySet.h"
#include "scan/ScanCommandBlock.h"
#include "tuner/driver/PropertyDispatcher.h"
#include "tuner/linuxdvb/Frontend.h"
#include "tuner/linuxdvb/FrontendDevices.h"
#include "tuner/linuxdvb/SweepStrategy.h"

namespace veltra::linuxdvb {

// A kernel frontend behind the blind-scan property set of the CTRL group: the support query,
// start, poll, stop and return to normal, as the tool's own driver answers them. A start sets
// up the dish on the calling thread and sweeps on a thread of its own; polls show what the
// sweep has found so far. Thread-safe: a Stop may arrive while another thread polls.
class FrontendTuner final : public PropertySet, private driver::DriverActions {
public:
    FrontendTuner(SystemCalls& calls, Clock& clock, FrontendDevice device,
                  std::unique_ptr<SweepStrategy> strategy);
    ~FrontendTuner() override;  // releases the frontend as a return to normal does

    HResult Set(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<const std::uint8_t> data) override;
    HResult Get(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<std::uint8_t> data, std::uint32_t* returned) override;
    HResult QuerySupported(const Guid& set, std::uint32_t id, std::uint32_t* typeSupport) override;
    std::string FailureText() override;

    const FrontendDevice& Device() const { return m_device; }

private:
    class Sink;

    HResult Start(const ScanCommandBlock& start) override;
    HResult Stop() override;
    HResult ReturnToNormal() override;
    HResult Diseqc(const DiseqcCommandBlock& message) override;
    HResult Poll(ScanResultBlock& block) override;
    HResult StartPass(const ScanCommandBlock& start);
    int SetUpDish(const ScanCommandBlock& start);
    void Sweep(SweepPass pass);
    void JoinSweep();
    void Release();
    HResult Refuse(std::string text);

    SystemCalls& m_calls;
    Clock& m_clock;
    FrontendDevice m_device;
    std::unique_ptr<SweepStrategy> m_strategy;
    Frontend m_frontend;
    driver::PropertyDispatcher m_dispatcher{driver::DriverFlavour::UsbCtrl, *this};
    std::mutex m_commandMutex;  // one command at a time: start, stop, return to normal

    std::mutex m_mutex;  // what the sweep shares with the polls
    std::vector<Reading> m_found;
    bool m_passStarted = false;
    bool m_passPolled = false;
    bool m_sweepDone = false;
    std::size_t m_handed = 0;  // readings the last good poll gave
    std::string m_sweepFailure;
    std::string m_failure;  // the last refusal's reason

    std::atomic<bool> m_stop{false};
    std::thread m_sweep;
    std::optional<int> m_diseqcInput;  // 0..3 once the tool has chosen a switch input
};

}  // namespace veltra::linuxdvb
