// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/ProgressLine.h"
#include "scan/CarrierRow.h"
#include "scan/ScanCarriers.h"

namespace veltra::cli {

// What the command line follows of a scan, from the scan's carriers rather than from the
// dialog's list: the rows it prints, and the pass, sweep position and carrier count of its
// status line. Subscribed for as long as it lives; the events come on the loop's thread, where
// the run reads it too.
class ScanFollower final : public CarrierEvents {
public:
    // `progress` is the terminal's status line, if any; rows are printed unless `quiet`.
    ScanFollower(ScanCarriers& carriers, std::ostream& out, ProgressLine* progress, bool quiet);
    ~ScanFollower() override;
    ScanFollower(const ScanFollower&) = delete;
    ScanFollower& operator=(const ScanFollower&) = delete;

    // The carriers listed since the last call, in the list's order. A failed standard output
    // stops the rows for good; the text says why unless its reader went away (`| head`).
    std::optional<std::string> PrintNewRows();
    bool RowsLost() const { return m_rowsLost; }
    // Whether a pass runs: its status text then names that pass.
    bool PassRunning() const { return m_running; }
    // The pass (counted up to `passes`), its name, the sweep's position and the carriers.
    ProgressFacts Facts(int passes) const;

    void OnCleared() override;
    void OnPassBegun(const PassInfo& pass, int passNumber) override;
    void OnCarrierListed(const ScanCarrier& carrier, int row, int index) override;
    void OnPassEnded(int passNumber, bool completed) override;

private:
    struct Unprinted {
        int row;  // where the list shows it now
        CarrierRow texts;
    };
    std::optional<std::string> PrintRow(const CarrierRow& texts);

    ScanCarriers& m_carriers;
    std::ostream& m_out;
    ProgressLine* m_progress;
    bool m_quiet;
    bool m_rowsLost = false;
    std::vector<Unprinted> m_unprinted;
    int m_passesBegun = 0;
    std::string m_passName;                // "Low V"
    bool m_running = false;
    std::optional<std::int64_t> m_atMHz;  // the highest carrier the running pass has listed
};

}  // namespace veltra::cli
