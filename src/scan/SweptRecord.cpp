// SPDX-License-Identifier: MIT
#include "scan/SweptRecord.h"

#include <algorithm>

#include "scan/Lnb.h"

namespace veltra {
namespace {

// The spans of one polarisation, low to high, joined where they touch or overlap.
void AppendJoined(SweptSpans& out, std::vector<SweptSpan> spans) {
    // Sorting by low edge lets one forward walk merge, e.g. [10,20), [15,30), [30,40) become
    // [10,40), since 30 <= 30 counts as touching.
    std::sort(spans.begin(), spans.end(),
              [](const SweptSpan& a, const SweptSpan& b) { return a.lowKHz < b.lowKHz; });
    // Merging starts at this polarisation's first entry, so a span of an earlier polarisation
    // already in out is never extended.
    const std::size_t first = out.size();
    for (const SweptSpan& span : spans) {
        if (out.size() > first && span.lowKHz <= out.back().highKHz)
            out.back().highKHz = std::max(out.back().highKHz, span.highKHz);
        else
            out.push_back(span);
    }
}

}  // namespace

SweptSpan SweptDownlink(CarrierPolarisation polarisation, int lnbType, std::int64_t lofMHz,
                       std::int64_t ifLowKHz, std::int64_t ifHighKHz) {
    const std::int64_t lofKHz = lofMHz * 1000;
    // Example: oscillator 5150 MHz, IF 950000 to 2150000 kHz gives [3000000, 4200001); the +1
    // turns the inclusive IF range half-open.
    if (lnbType == kLnbCBand) return {polarisation, lofKHz - ifHighKHz, lofKHz - ifLowKHz + 1};
    return {polarisation, lofKHz + ifLowKHz, lofKHz + ifHighKHz + 1};
}

void SweptRecord::StartScan() {
    std::lock_guard lock(m_mutex);
    m_started = true;
    // m_started stays true, so Spans now yields an empty list rather than nothing.
    m_passes.clear();
    Changed();
}

void SweptRecord::BeginPass(const PassInfo& pass, const ScanCommandBlock& sent) {
    std::lock_guard lock(m_mutex);
    m_started = true;
    // reachedKHz starts empty: no span is claimed until a poll reports a carrier inside this
    // pass's range.
    m_passes.push_back({PolarisationOfPass(pass.lnbType, sent.polarisation), pass.lnbType,
                        pass.lofMHz, sent.lowerKHz, sent.upperKHz, std::nullopt});
    Changed();
}

void SweptRecord::Reached(std::span<const TransponderRecord> records) {
    std::lock_guard lock(m_mutex);
    if (m_passes.empty()) return;
    Pass& pass = m_passes.back();
    // Starting from the stored value keeps the reach from ever shrinking when a later poll lists
    // fewer carriers.
    std::optional<std::int64_t> reached = pass.reachedKHz;
    for (const TransponderRecord& record : records) {
        const std::int64_t offset = record.ifOffsetKHz;
        if (offset < pass.ifLowKHz || offset > pass.ifHighKHz) continue;  // not of this pass
        if (!reached || offset > *reached) reached = offset;
    }
    // Listeners hear only of a real change, not of every poll.
    if (reached == pass.reachedKHz) return;
    pass.reachedKHz = reached;
    Changed();
}

void SweptRecord::Completed() {
    std::lock_guard lock(m_mutex);
    if (m_passes.empty() || m_passes.back().reachedKHz == m_passes.back().ifHighKHz) return;
    m_passes.back().reachedKHz = m_passes.back().ifHighKHz;
    Changed();
}

std::optional<SweptSpans> SweptRecord::Spans() const {
    std::lock_guard lock(m_mutex);
    if (!m_started) return std::nullopt;
    // Polarisations in the order their first pass began, each listed once.
    std::vector<CarrierPolarisation> order;
    for (const Pass& pass : m_passes)
        if (std::find(order.begin(), order.end(), pass.polarisation) == order.end())
            order.push_back(pass.polarisation);
    SweptSpans spans;
    for (const CarrierPolarisation polarisation : order) {
        std::vector<SweptSpan> own;
        for (const Pass& pass : m_passes) {
            // A pass that never reached anything contributes no span.
            if (pass.polarisation != polarisation || !pass.reachedKHz) continue;
            own.push_back(SweptDownlink(polarisation, pass.lnbType, pass.lofMHz, pass.ifLowKHz,
                                       *pass.reachedKHz));
        }
        AppendJoined(spans, std::move(own));
    }
    return spans;
}

void SweptRecord::SetOnChange(std::function<void()> onChange) {
    std::lock_guard lock(m_mutex);
    m_onChange = std::move(onChange);
}

// Under the lock: a view that is going away cannot be told after it has said so.
void SweptRecord::Changed() {
    // Runs with m_mutex held, so the callback must not call back into this SweptRecord: the
    // non-recursive mutex would deadlock.
    if (m_onChange) m_onChange();
}

}  // namespace veltra
