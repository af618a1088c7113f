// SPDX-License-Identifier: MIT
#include "scan/ScanCarriers.h"

#include <algorithm>
#include <cstdlib>

namespace veltra {
namespace {

bool SameCarrier(const FoundCarrier& a, const FoundCarrier& b) {
    return SameCarrier(a.polarisation, a.frequencyKHz, a.symbolRate, b.polarisation, b.frequencyKHz,
                       b.symbolRate);
}

}  // namespace

bool SameCarrier(CarrierPolarisation a, std::int64_t aKHz, std::uint64_t aRate,
                 CarrierPolarisation b, std::int64_t bKHz, std::uint64_t bRate) {
    if (a != b) return false;
    // |fa - fb| kHz < min(rate) / 2 S/s in kHz, without division.
    const auto apartKHz = static_cast<std::uint64_t>(std::llabs(aKHz - bKHz));
    return apartKHz * 2000 < std::min(aRate, bRate);
}

void ScanCarriers::Clear() {
    std::lock_guard lock(m_mutex);
    m_carriers.clear();
    m_passes = 0;
}

void ScanCarriers::AddPass(const PassInfo& pass, std::span<const TransponderRecord> records) {
    std::lock_guard lock(m_mutex);
    for (const TransponderRecord& record : records) {
        m_carriers.push_back(CarrierOfRecord(pass, record, m_passes));
    }
    ++m_passes;
}

std::vector<FoundCarrier> ScanCarriers::All() const {
    std::lock_guard lock(m_mutex);
    return m_carriers;
}

int ScanCarriers::PassCount() const {
    std::lock_guard lock(m_mutex);
    return m_passes;
}

std::vector<FoundCarrier> DistinctCarriers(std::span<const FoundCarrier> carriers) {
    std::vector<FoundCarrier> kept;
    for (const FoundCarrier& carrier : carriers) {
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&](const FoundCarrier& k) { return SameCarrier(k, carrier); });
        if (!seen) kept.push_back(carrier);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const FoundCarrier& a, const FoundCarrier& b) {
        if (a.frequencyKHz != b.frequencyKHz) return a.frequencyKHz < b.frequencyKHz;
        return a.polarisation < b.polarisation;
    });
    return kept;
}

}  // namespace veltra
