// SPDX-License-Identifier: MIT
#include "scan/ScriptedDriver.h"

namespace veltra::test {

using P = BlindScanProperties;

// `count` keeps the requested number even above 200, but only the first 200 records are filled.
// The symbol rate field is 27500 here, not 27500000.
void ScriptedDriver::AddFinishedPass(int records, std::uint32_t firstIfKHz, int pollsBeforeFinish) {
    std::vector<ScanResultBlock> polls;
    ScanResultBlock block;
    block.count = records;
    for (int i = 0; i < records && i < 200; ++i) {
        block.records[static_cast<std::size_t>(i)] = {firstIfKHz + 1000u * static_cast<std::uint32_t>(i), 27500, 48, 0, 0};
    }
    // Running copies come first (default status), then one finished copy. With 0 of them, the
    // first poll already finishes.
    for (int i = 0; i < pollsBeforeFinish; ++i) polls.push_back(block);
    block.status = ScanResultBlock::kStatusFinished;
    polls.push_back(block);
    AddPass(std::move(polls));
}

bool ScriptedDriver::Known(const Guid& set, std::uint32_t id) const {
    // `m_ctrl` chooses the set: CTRL answers probe, scan and DiSEqC, while BDA answers only scan
    // and DiSEqC.
    if (m_ctrl) return set == P::kCtrlSet && (id == P::kCtrlProbe || id == P::kCtrlScan || id == P::kCtrlDiseqc);
    return set == P::kBdaSet && (id == P::kBdaScan || id == P::kBdaDiseqc);
}

HResult ScriptedDriver::QuerySupported(const Guid& set, std::uint32_t id, std::uint32_t*) {
    std::lock_guard lock(m_mutex);
    // Logged before the check, so unsupported queries appear in Calls too.
    m_calls.push_back({'Q', id, -1});
    if (!Known(set, id) || static_cast<int>(id) == failQueryId) return E_PropIdUnsupported;
    return S_Ok;
}

HResult ScriptedDriver::Set(const Guid& set, std::uint32_t id, std::span<const std::uint8_t>,
                            std::span<const std::uint8_t> data) {
    std::lock_guard lock(m_mutex);
    // Only scan Sets are decoded. For any other Set longer than 19 bytes, byte 19 is logged as the
    // DiSEqC command byte.
    const bool scan = id == P::kCtrlScan || id == P::kBdaScan;
    const auto block = scan ? ScanCommandBlock::Decode(data) : ScanCommandBlock{};
    m_calls.push_back({'S', id, scan ? block.command : -1, block.band, block.polarisation,
                       data.size() > 19 && !scan ? data[19] : std::uint8_t{0}, Now(),
                       block.lowerKHz, block.upperKHz});
    // Unknown Sets are still logged, but they change no state.
    if (!Known(set, id)) return E_PropIdUnsupported;
    if (!scan) return S_Ok;
    // Recorded even when failStart or failStop then refuses the command.
    m_last = block;
    if (block.command == ScanCommandBlock::kStart) {
        if (failStart) return E_Fail;
        // `m_pass` starts at -1, so the first start selects scripted pass 0. A refused start does
        // not advance it.
        ++m_pass;
        m_poll = 0;
        m_stopped = false;
    } else if (block.command == ScanCommandBlock::kStop) {
        if (failStop) return E_Fail;
        m_stopped = true;
    }
    return S_Ok;
}

HResult ScriptedDriver::Get(const Guid& set, std::uint32_t id, std::span<const std::uint8_t>,
                            std::span<std::uint8_t> data, std::uint32_t* returned) {
    // The sleep happens after Answer has released the lock, so Calls and LastCommand do not wait
    // on a slow poll.
    const HResult result = Answer(set, id, data, returned);
    if (clock != nullptr && pollTakesMs > 0) clock->SleepMs(pollTakesMs);
    return result;
}

HResult ScriptedDriver::Answer(const Guid& set, std::uint32_t id, std::span<std::uint8_t> data,
                               std::uint32_t* returned) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back({'G', id, -1, -1, -1, 0, Now()});
    // Rejected Gets are logged but not counted toward failGetNumber.
    if (!Known(set, id) || data.size() != ScanResultBlock::kSize) return E_InvalidArg;
    // The count is incremented before the comparison, so it starts at 1 and a setting of 0 never
    // fires.
    if (++m_gets == failGetNumber) return E_Fail;
    ScanResultBlock block;
    // Before any start, or once the scripted passes run out, the answer is a default block.
    if (m_pass >= 0 && m_pass < static_cast<int>(m_passes.size())) {
        const auto& polls = m_passes[static_cast<std::size_t>(m_pass)];
        // Clamping the index makes the last scripted block repeat for every later poll.
        block = polls[std::min(m_poll, polls.size() - 1)];
        ++m_poll;
    }
    // After an accepted stop, every answer reports finished, whatever the script says.
    if (m_stopped) block.status = ScanResultBlock::kStatusFinished;
    const auto bytes = block.Encode();
    std::copy(bytes.begin(), bytes.end(), data.begin());
    if (returned) *returned = static_cast<std::uint32_t>(bytes.size());
    return S_Ok;
}

}  // namespace veltra::test
