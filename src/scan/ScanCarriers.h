// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "scan/FoundCarrier.h"

namespace veltra {

// One carrier of the scan: its first measurement, and how often the scan found it since.
struct ScanCarrier {
    FoundCarrier carrier;  // as first measured (by a poll, or by a pass's end)
    bool listed = false;   // the list shows it
    bool kept = false;     // a pass's end kept it: it has a channel line and counts
    int timesFound = 1;    // the passes that reported it
    int lastPass = 0;      // the last of them
};

// What a view follows of the scan's carriers. The calls come on the thread that changes the
// model (the user-interface thread), after the change, in the order of the scan; a listener
// may read the model from them.
class CarrierEvents {
public:
    virtual ~CarrierEvents() = default;
    virtual void OnCleared() {}
    virtual void OnPassBegun(const PassInfo& /*pass*/, int /*passNumber*/) {}
    // A carrier the list did not show yet, shown at `row` of the list's order: the rows from
    // it on move down one place. `index` is its place in Carriers().
    virtual void OnCarrierListed(const ScanCarrier& /*carrier*/, int /*row*/, int /*index*/) {}
    virtual void OnPassEnded(int /*passNumber*/, bool /*completed*/) {}
};

// Every carrier of the scan begun by the last Start, the one record of what was found that
// the list, the map, the command line's rows and status line and the exports all read; a
// stopped scan keeps what its passes found.
//
// A pass is begun, polled and ended. Each poll lists the carriers that the list does not show
// yet, each at its record's slot in the driver's block (past the end: appended). A pass's end
// keeps its records for the exports: the carriers new to the scan get the channel lines. A
// carrier counts once, whichever pass found it first: a later measurement of the same carrier
// (by the rule of DistinctCarriers) is kept with the others for the standard exports, which
// merge it, but gets no row, no channel line and no count.
//
// Changes are made on the user-interface thread; the exports may read from another thread,
// so the reads take the model's lock.
class ScanCarriers {
public:
    void Subscribe(CarrierEvents* events);
    void Unsubscribe(CarrierEvents* events);

    void Clear();
    // The next pass begins; its number counts on from 0 since the last Clear.
    void BeginPass(const PassInfo& pass);
    // A poll of the running pass: every record its driver reports so far.
    void Poll(std::span<const TransponderRecord> records);
    // The running pass's end with its final records; returns those that are carriers the scan
    // had not kept before, for the channel lines. A pass not begun is begun here.
    std::vector<TransponderRecord> EndPass(const PassInfo& pass,
                                           std::span<const TransponderRecord> records,
                                           bool completed);

    // Every carrier, in the order the scan found them.
    std::vector<ScanCarrier> Carriers() const;
    // The listed carriers in the list's order (its rows, top to bottom).
    std::vector<FoundCarrier> Listed() const;
    int ListedCount() const;
    // Every measurement that a pass's end kept, repeats included, for the standard exports.
    std::vector<FoundCarrier> All() const;
    int PassCount() const;  // passes ended
    // The running pass, from its beginning to its end.
    std::optional<PassInfo> RunningPass() const;
    // The records of the last pass ended that were new to the scan.
    std::vector<TransponderRecord> NewOfLastPass() const;

private:
    struct Pending;
    int FindLocked(const FoundCarrier& carrier);
    void ListLocked(int index, std::size_t slot, Pending& pending);
    void BeginLocked(const PassInfo& pass, Pending& pending);
    void Fire(Pending& pending);

    mutable std::mutex m_mutex;
    std::vector<CarrierEvents*> m_listeners;
    std::vector<ScanCarrier> m_entries;
    std::vector<int> m_rows;               // m_entries' indexes in the list's order
    std::vector<FoundCarrier> m_measured;  // every kept measurement, repeats included
    std::vector<TransponderRecord> m_newOfLastPass;  // the last pass's records new to the scan
    std::optional<PassInfo> m_running;
    int m_passesBegun = 0;
    int m_passesEnded = 0;
};

// What a dialog's views find the scan's carriers through, once its logic is attached.
class ScanCarriersHolder {
public:
    virtual ~ScanCarriersHolder() = default;
    virtual ScanCarriers& Carriers() = 0;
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
