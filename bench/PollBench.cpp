// SPDX-License-Identifier: MIT
// The scan worker's work for one poll of a full result block: the texts of each record and the
// list rows, through the headless form the command line uses.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchData.h"
#include "core/ControlIds.h"
#include "core/VirtualClock.h"
#include "headless/HeadlessForm.h"
#include "scan/Lnb.h"
#include "scan/Naming.h"
#include "scan/ScanResultBlock.h"

namespace veltra::bench {
namespace {

ScanResultBlock FullBlock(int pass) {
    ScanResultBlock block;
    const auto records = PassCarriers(pass);
    block.count = static_cast<std::int32_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) block.records[i] = records[i];
    return block;
}

// The worker's loop body after each poll: a row for each frequency not yet listed, at the
// record's slot position. Kept step for step with the worker so the figure is its cost.
void AddRows(HeadlessForm& form, const ScanResultBlock& block, std::int32_t lof,
             const std::string& polText) {
    const auto records = block.ValidRecords();
    form.Send([&] {
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string freq =
                FrequencyText(DownlinkFrequencyKHz(kLnbUniversal, lof, records[i].ifOffsetKHz));
            if (form.ListFindPrefix(ids::kList, freq) >= 0) continue;
            const int row = form.ListInsert(ids::kList, static_cast<int>(i), freq);
            form.ListSetCell(ids::kList, row, 1, SymbolRateText(records[i].symbolRate));
            form.ListSetCell(ids::kList, row, 2, polText);
            form.ListSetCell(ids::kList, row, 3, ModeText(kFamily, records[i]));
        }
    });
}

// Rows that earlier passes left in the list: frequencies that none of this poll's carriers
// matches, so every search walks past all of them.
void ListEarlierRows(HeadlessForm& form, int count) {
    for (int i = 0; i < count; ++i) {
        const int row = form.ListInsert(ids::kList, i, std::to_string(13000 + i));
        form.ListSetCell(ids::kList, row, 1, "27500");
        form.ListSetCell(ids::kList, row, 2, "V");
        form.ListSetCell(ids::kList, row, 3, "DVBS2-8PSK ,FEC 3/4");
    }
}

void BM_PollNaming200(benchmark::State& state) {
    const ScanResultBlock block = FullBlock(3);
    for (auto _ : state) {
        for (const TransponderRecord& r : block.ValidRecords()) {
            std::string freq = FrequencyText(DownlinkFrequencyKHz(kLnbUniversal, PassLof(3), r.ifOffsetKHz));
            std::string rate = SymbolRateText(r.symbolRate);
            std::string mode = ModeText(kFamily, r);
            benchmark::DoNotOptimize(freq);
            benchmark::DoNotOptimize(rate);
            benchmark::DoNotOptimize(mode);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCarriersPerPass));
}
BENCHMARK(BM_PollNaming200)->Unit(benchmark::kMicrosecond);

// The poll at which the pass's 200 carriers first appear: 200 rows inserted.
void BM_Poll200NewRows(benchmark::State& state) {
    const int earlier = static_cast<int>(state.range(0));
    const ScanResultBlock block = FullBlock(3);
    VirtualClock clock;
    HeadlessForm form(clock);
    for (auto _ : state) {
        state.PauseTiming();
        form.ListClear(ids::kList);
        ListEarlierRows(form, earlier);
        state.ResumeTiming();
        AddRows(form, block, PassLof(3), "H");
    }
    if (form.ListCount(ids::kList) != earlier + static_cast<int>(kCarriersPerPass)) {
        state.SkipWithError("the poll did not list its carriers");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCarriersPerPass));
}
BENCHMARK(BM_Poll200NewRows)
    ->ArgName("earlierRows")->Arg(0)->Arg(600)->Unit(benchmark::kMicrosecond);

// Every later poll of the pass: the same 200 carriers again, each found already listed.
void BM_Poll200Repeat(benchmark::State& state) {
    const int earlier = static_cast<int>(state.range(0));
    const ScanResultBlock block = FullBlock(3);
    VirtualClock clock;
    HeadlessForm form(clock);
    ListEarlierRows(form, earlier);
    AddRows(form, block, PassLof(3), "H");
    for (auto _ : state) AddRows(form, block, PassLof(3), "H");
    if (form.ListCount(ids::kList) != earlier + static_cast<int>(kCarriersPerPass)) {
        state.SkipWithError("a repeated carrier got a second row");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCarriersPerPass));
}
BENCHMARK(BM_Poll200Repeat)
    ->ArgName("earlierRows")->Arg(0)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace veltra::bench
