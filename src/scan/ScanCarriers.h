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
class ScanCarriers {
public:
    void Clear();
    void AddPass(const PassInfo& pass, std::span<const TransponderRecord> records);

    std::vector<FoundCarrier> All() const;
    int PassCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<FoundCarrier> m_carriers;
    int m_passes = 0;
};

// Two measurements of one carrier: the same polarisation at frequencies closer than half the
// smaller symbol rate (in S/s).
bool SameCarrier(CarrierPolarisation a, std::int64_t aKHz, std::uint64_t aRate,
                 CarrierPolarisation b, std::int64_t bKHz, std::uint64_t bRate);

// One entry per carrier, sorted by frequency, then polarisation. A carrier measured twice (in
// the overlap of the band halves) is the same polarisation at frequencies closer than half the
// smaller symbol rate; the first measurement is kept.
std::vector<FoundCarrier> DistinctCarriers(std::span<const FoundCarrier> carriers);

}  // namespace veltra
