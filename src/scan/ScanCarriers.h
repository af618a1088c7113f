// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>
#include <span>
#include <vector>

#include "scan/FoundCarrier.h"

namespace veltra {

// Every carrier of the scan begun by the last Start, pass by pass in the order the driver
// reported them; a stopped scan keeps what its passes found. The worker adds a pass while the
// user-interface thread may read, so each side works on its own copy.
// A carrier counts once, whichever pass found it first: a later measurement of the same carrier
// (by the rule of DistinctCarriers) is kept with the others for the standard exports, which
// merge it, but gets no list row, no channel line and no count.
class ScanCarriers {
public:
    void Clear();
    // Returns the pass's records that are carriers the scan had not found before.
    std::vector<TransponderRecord> AddPass(const PassInfo& pass,
                                           std::span<const TransponderRecord> records);
    // True, and remembered, for a carrier the list does not show yet.
    bool List(const FoundCarrier& carrier);

    std::vector<FoundCarrier> All() const;
    int PassCount() const;
    // The records of the last pass added that were new to the scan.
    std::vector<TransponderRecord> NewOfLastPass() const;

private:
    mutable std::mutex m_mutex;
    std::vector<FoundCarrier> m_carriers;
    std::vector<FoundCarrier> m_kept;    // the first measurement of each carrier
    std::vector<FoundCarrier> m_listed;  // the carriers the list shows
    int m_passes = 0;
};

// Two measurements of one carrier: the same polarisation at frequencies closer than half the
// smaller symbol rate (in S/s), or at the very same frequency (a record read again, whatever
// symbol rate it claims).
bool SameCarrier(CarrierPolarisation a, std::int64_t aKHz, std::uint64_t aRate,
                 CarrierPolarisation b, std::int64_t bKHz, std::uint64_t bRate);

// One entry per carrier, sorted by frequency, then polarisation. A carrier measured by two
// passes (in the overlap of the band halves) is the same polarisation at frequencies closer
// than half the smaller symbol rate; within a pass, the same polarisation and whole MHz. The
// first measurement is kept.
std::vector<FoundCarrier> DistinctCarriers(std::span<const FoundCarrier> carriers);

}  // namespace veltra
