// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "core/PropertySet.h"
#include "tuner/sim/SimulatedTuner.h"

namespace veltra::simfilter {

// A simulated driver that also writes each scan command it is sent to a journal file, one line
// each: "<tuner>: scan command <start|stop|normal> pol <p> band <b> <lower>-<upper> kHz: <result>".
class JournaledDriver final : public PropertySet {
public:
    JournaledDriver(std::shared_ptr<sim::SimulatedTuner> driver, std::wstring tuner,
                    std::wstring journal);

    HResult Set(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<const std::uint8_t> data) override;
    HResult Get(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<std::uint8_t> data, std::uint32_t* returned) override;
    HResult QuerySupported(const Guid& set, std::uint32_t id, std::uint32_t* typeSupport) override;

private:
    void Write(const std::string& line) const;

    std::shared_ptr<sim::SimulatedTuner> m_driver;
    std::wstring m_tuner;
    std::wstring m_journal;
    std::mutex m_mutex;  // one command at a time, so each finds its own record
};

// The journal path from the environment; empty when none is set.
std::wstring DriverJournalPath();

}  // namespace veltra::simfilter
