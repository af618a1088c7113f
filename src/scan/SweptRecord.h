// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "scan/FoundCarrier.h"
#include "scan/ScanCommandBlock.h"
#include "scan/SweptSpan.h"

namespace veltra {

// The downlink that the IF offsets [ifLowKHz, ifHighKHz] (both included) come from through the
// pass's oscillator, half-open. The Ku types add the oscillator; the C-band one sits above the
// band, so its downlink runs the other way.
SweptSpan SweptDownlink(CarrierPolarisation polarisation, int lnbType, std::int64_t lofMHz,
                       std::int64_t ifLowKHz, std::int64_t ifHighKHz);

// What each pass of the scan begun by the last Start really swept. The drivers say neither
// where their sweep is nor which part of a stopped pass they covered; they sweep up from the
// lower IF edge, so a pass that did not report itself finished swept at least up to the highest
// IF offset it reported, and nothing is claimed beyond. The worker adds to the running pass
// while the user-interface thread reads, so every call takes the lock.
class SweptRecord {
public:
    // A Start: the last scan's passes are forgotten.
    void StartScan();
    // A pass the driver accepted: `sent` is the start command it was given. Nothing swept yet.
    void BeginPass(const PassInfo& pass, const ScanCommandBlock& sent);
    // A poll of the running pass: it reached the highest IF offset among `records` (only
    // offsets within its own range count).
    void Reached(std::span<const TransponderRecord> records);
    // The driver reported the running pass finished without a Stop: it swept its whole span.
    void Completed();

    // Per polarisation in the order of the passes, the spans swept, joined where they touch
    // or overlap, low to high. Nothing before the first Start of the dialog's life.
    std::optional<SweptSpans> Spans() const;

    // Called after each change, on the thread that made it (a view redraws); empty: none.
    void SetOnChange(std::function<void()> onChange);

private:
    struct Pass {
        CarrierPolarisation polarisation;
        int lnbType;
        std::int64_t lofMHz;
        std::int64_t ifLowKHz;
        std::int64_t ifHighKHz;
        std::optional<std::int64_t> reachedKHz;  // the IF offset it swept up to
    };
    void Changed();

    mutable std::mutex m_mutex;
    bool m_started = false;
    std::vector<Pass> m_passes;
    std::function<void()> m_onChange;
};

// The dialog logic that keeps a record of what its scans swept, as a view finds it.
class SweptRecordHolder {
public:
    virtual ~SweptRecordHolder() = default;
    virtual SweptRecord& Swept() = 0;
};

}  // namespace veltra
