// SPDX-License-Identifier: MIT
#include "scan/ScanCarriers.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "scan/CarrierRow.h"

namespace veltra {
namespace {

// Within a pass the driver reports each carrier once, so only a record read again (the same
// polarisation and whole MHz, as the list shows it) is the same carrier; across passes (the
// overlap of the band halves) the standard exports' rule decides.
// The whole MHz as the list writes it, so that a record is the same as another exactly when
// its row would read the same.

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

// The events of one change, told once the lock is let go, so that a listener may read.
struct ScanCarriers::Pending {
    std::vector<std::function<void(CarrierEvents&)>> calls;
};

bool SameCarrier(CarrierPolarisation a, std::int64_t aKHz, std::uint64_t aRate,
                 CarrierPolarisation b, std::int64_t bKHz, std::uint64_t bRate) {
    if (a != b) return false;
    if (aKHz == bKHz) return true;
    // |fa - fb| kHz < min(rate) / 2 S/s in kHz, without division.
    const auto apartKHz = static_cast<std::uint64_t>(std::llabs(aKHz - bKHz));
    return apartKHz * 2000 < std::min(aRate, bRate);
}

void ScanCarriers::Subscribe(CarrierEvents* events) {
    std::lock_guard lock(m_mutex);
    m_listeners.push_back(events);
}

void ScanCarriers::Unsubscribe(CarrierEvents* events) {
    std::lock_guard lock(m_mutex);
    std::erase(m_listeners, events);
}

void ScanCarriers::Fire(Pending& pending) {
    std::vector<CarrierEvents*> listeners;
    {
        std::lock_guard lock(m_mutex);
        listeners = m_listeners;
    }
    for (const auto& call : pending.calls) {
        for (CarrierEvents* listener : listeners) call(*listener);
    }
}

void ScanCarriers::Clear() {
    Pending pending;
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
        m_rows.clear();
        m_measured.clear();
        m_newOfLastPass.clear();
        m_running.reset();
        m_passesBegun = 0;
        m_passesEnded = 0;
        pending.calls.push_back([](CarrierEvents& e) { e.OnCleared(); });
    }
    Fire(pending);
}

void ScanCarriers::BeginLocked(const PassInfo& pass, Pending& pending) {
    m_running = pass;
    const int number = m_passesBegun++;
    pending.calls.push_back([pass, number](CarrierEvents& e) { e.OnPassBegun(pass, number); });
}

void ScanCarriers::BeginPass(const PassInfo& pass) {
    Pending pending;
    {
        std::lock_guard lock(m_mutex);
        BeginLocked(pass, pending);
    }
    Fire(pending);
}

// The entry that is the same carrier, counted as found once more when another pass finds it;
// a new entry when there is none.
int ScanCarriers::FindLocked(const FoundCarrier& carrier) {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        ScanCarrier& entry = m_entries[i];
        if (!SameCarrier(entry.carrier, carrier)) continue;
        if (entry.lastPass != carrier.pass) {
            ++entry.timesFound;
            entry.lastPass = carrier.pass;
        }
        return static_cast<int>(i);
    }
    m_entries.push_back({carrier, false, false, 1, carrier.pass});
    return static_cast<int>(m_entries.size() - 1);
}

void ScanCarriers::ListLocked(int index, std::size_t slot, Pending& pending) {
    ScanCarrier& entry = m_entries[static_cast<std::size_t>(index)];
    entry.listed = true;
    const auto row = static_cast<int>(std::min(slot, m_rows.size()));
    m_rows.insert(m_rows.begin() + row, index);
    pending.calls.push_back(
        [entry, row, index](CarrierEvents& e) { e.OnCarrierListed(entry, row, index); });
}

void ScanCarriers::Poll(std::span<const TransponderRecord> records) {
    Pending pending;
    {
        std::lock_guard lock(m_mutex);
        if (!m_running) return;  // no pass runs: nothing to list it in
        const int number = m_passesBegun - 1;
        for (std::size_t slot = 0; slot < records.size(); ++slot) {
            const int index = FindLocked(CarrierOfRecord(*m_running, records[slot], number));
            if (!m_entries[static_cast<std::size_t>(index)].listed) ListLocked(index, slot, pending);
        }
    }
    Fire(pending);
}

std::vector<TransponderRecord> ScanCarriers::EndPass(const PassInfo& pass,
                                                     std::span<const TransponderRecord> records,
                                                     bool completed) {
    Pending pending;
    std::vector<TransponderRecord> fresh;
    {
        std::lock_guard lock(m_mutex);
        if (!m_running) BeginLocked(pass, pending);
        const int number = m_passesBegun - 1;
        for (const TransponderRecord& record : records) {
            const FoundCarrier carrier = CarrierOfRecord(*m_running, record, number);
            m_measured.push_back(carrier);
            ScanCarrier& entry = m_entries[static_cast<std::size_t>(FindLocked(carrier))];
            if (entry.kept) continue;
            entry.kept = true;
            fresh.push_back(record);
        }
        m_newOfLastPass = fresh;
        m_running.reset();
        ++m_passesEnded;
        pending.calls.push_back([number, completed](CarrierEvents& e) { e.OnPassEnded(number, completed); });
    }
    Fire(pending);
    return fresh;
}

std::vector<ScanCarrier> ScanCarriers::Carriers() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

std::vector<FoundCarrier> ScanCarriers::Listed() const {
    std::lock_guard lock(m_mutex);
    std::vector<FoundCarrier> listed;
    listed.reserve(m_rows.size());
    for (const int index : m_rows) listed.push_back(m_entries[static_cast<std::size_t>(index)].carrier);
    return listed;
}

int ScanCarriers::ListedCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_rows.size());
}

std::vector<FoundCarrier> ScanCarriers::All() const {
    std::lock_guard lock(m_mutex);
    return m_measured;
}

int ScanCarriers::PassCount() const {
    std::lock_guard lock(m_mutex);
    return m_passesEnded;
}

std::optional<PassInfo> ScanCarriers::RunningPass() const {
    std::lock_guard lock(m_mutex);
    return m_running;
}

std::vector<TransponderRecord> ScanCarriers::NewOfLastPass() const {
    std::lock_guard lock(m_mutex);
    return m_newOfLastPass;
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
