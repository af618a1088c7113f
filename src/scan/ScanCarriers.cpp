// SPDX-License-Identifier: MIT
#include "scan/ScanCarriers.h"

#include <algorithm>
#include <cstdlib>

namespace veltra {
namespace {

// Within a pass the driver reports each carrier once, so only a record read again (the same
// polarisation and whole MHz, as the list shows it) is the same carrier; across passes (the
// overlap of the band halves) the standard exports' rule decides.
// The whole MHz as the list writes it (the driver's 32 bits read unsigned), so that a record
// is the same as another exactly when its row would read the same.
std::uint32_t ListedMHz(const FoundCarrier& carrier) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(carrier.frequencyKHz)) / 1000u;
}

bool SameCarrier(const FoundCarrier& a, const FoundCarrier& b) {
    if (a.pass == b.pass) return a.polarisation == b.polarisation && ListedMHz(a) == ListedMHz(b);
    return SameCarrier(a.polarisation, a.frequencyKHz, a.symbolRate, b.polarisation, b.frequencyKHz,
                       b.symbolRate);
}

bool Holds(const std::vector<FoundCarrier>& carriers, const FoundCarrier& carrier) {
    return std::any_of(carriers.begin(), carriers.end(),
                       [&](const FoundCarrier& c) { return SameCarrier(c, carrier); });
}

}  // namespace

bool SameCarrier(CarrierPolarisation a, std::int64_t aKHz, std::uint64_t aRate,
                 CarrierPolarisation b, std::int64_t bKHz, std::uint64_t bRate) {
    if (a != b) return false;
    if (aKHz == bKHz) return true;
    // |fa - fb| kHz < min(rate) / 2 S/s in kHz, without division.
    const auto apartKHz = static_cast<std::uint64_t>(std::llabs(aKHz - bKHz));
    return apartKHz * 2000 < std::min(aRate, bRate);
}

void ScanCarriers::Clear() {
    std::lock_guard lock(m_mutex);
    m_carriers.clear();
    m_kept.clear();
    m_listed.clear();
    m_passes = 0;
}

std::vector<TransponderRecord> ScanCarriers::AddPass(const PassInfo& pass,
                                                     std::span<const TransponderRecord> records) {
    std::lock_guard lock(m_mutex);
    std::vector<TransponderRecord> fresh;
    for (const TransponderRecord& record : records) {
        const FoundCarrier carrier = CarrierOfRecord(pass, record, m_passes);
        m_carriers.push_back(carrier);
        if (!Holds(m_kept, carrier)) {
            m_kept.push_back(carrier);
            fresh.push_back(record);
        }
    }
    ++m_passes;
    return fresh;
}

bool ScanCarriers::List(const FoundCarrier& carrier) {
    std::lock_guard lock(m_mutex);
    if (Holds(m_listed, carrier)) return false;
    m_listed.push_back(carrier);
    return true;
}

std::vector<TransponderRecord> ScanCarriers::NewOfLastPass() const {
    std::lock_guard lock(m_mutex);
    std::vector<TransponderRecord> records;
    for (const FoundCarrier& carrier : m_kept) {
        if (carrier.pass == m_passes - 1) records.push_back(carrier.record);
    }
    return records;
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
        if (!Holds(kept, carrier)) kept.push_back(carrier);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const FoundCarrier& a, const FoundCarrier& b) {
        if (a.frequencyKHz != b.frequencyKHz) return a.frequencyKHz < b.frequencyKHz;
        return a.polarisation < b.polarisation;
    });
    return kept;
}

}  // namespace veltra
