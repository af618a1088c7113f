// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "core/Clock.h"
#include "core/PropertySet.h"
#include "scan/BlindScanProperties.h"
#include "scan/ScanCommandBlock.h"
#include "scan/ScanResultBlock.h"

namespace veltra::test {

// A driver whose poll answers are written out pass by pass, for cases that need exact counts
// and statuses. Answers the CTRL set (probe included) or, with `ctrl` false, the BDA set.
class ScriptedDriver final : public PropertySet {
public:
    struct Call {
        char kind;  // 'S' set, 'G' get, 'Q' query
        std::uint32_t id;
        std::int32_t command;  // scan command of a Set, else -1
        std::int32_t band = -1;
        std::int32_t pol = -1;
        std::uint8_t diseqcByte = 0;  // command byte of a DiSEqC Set
        std::int64_t atMs = -1;       // when it came, on `clock`
        std::int32_t lowerKHz = 0;    // IF edges of a scan Set
        std::int32_t upperKHz = 0;
    };

    explicit ScriptedDriver(bool ctrl = true) : m_ctrl(ctrl) {}

    // One pass: the blocks its polls return in turn (the last repeats).
    void AddPass(std::vector<ScanResultBlock> polls) { m_passes.push_back(std::move(polls)); }
    // A pass that reports `records` carriers at 1 MHz steps from `firstIfKHz`, all at once.
    void AddFinishedPass(int records, std::uint32_t firstIfKHz = 1000000, int pollsBeforeFinish = 1);

    int failQueryId = -1;   // QuerySupported of this id fails
    int failGetNumber = 0;  // the Nth Get fails (1-based; 0 never)
    bool failStop = false;
    bool failStart = false;
    // With a clock, calls carry their time, and each poll takes `pollTakesMs` of it.
    Clock* clock = nullptr;
    std::int64_t pollTakesMs = 0;

    std::vector<Call> Calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    ScanCommandBlock LastCommand() const {
        std::lock_guard lock(m_mutex);
        return m_last;
    }

    HResult Set(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<const std::uint8_t> data) override;
    HResult Get(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<std::uint8_t> data, std::uint32_t* returned) override;
    HResult QuerySupported(const Guid& set, std::uint32_t id, std::uint32_t* typeSupport) override;

private:
    std::int64_t Now() const { return clock ? clock->NowMs() : -1; }
    HResult Answer(const Guid& set, std::uint32_t id, std::span<std::uint8_t> data,
                   std::uint32_t* returned);
    bool Known(const Guid& set, std::uint32_t id) const;

    bool m_ctrl;
    mutable std::mutex m_mutex;
    std::vector<std::vector<ScanResultBlock>> m_passes;
    int m_pass = -1;
    std::size_t m_poll = 0;
    bool m_stopped = false;
    int m_gets = 0;
    ScanCommandBlock m_last;
    std::vector<Call> m_calls;
};

}  // namespace veltra::test
