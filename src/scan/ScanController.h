// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/JobRunner.h"
#include "scan/BandPlan.h"
#include "scan/Lnb.h"
#include "scan/CarrierListRows.h"
#include "scan/ScanContext.h"

namespace veltra {

// The IF range of a pass and the bounds the user is told when the range does not fit.
struct ConvertedRange {
    int ifLower = 0;
    int ifUpper = 0;
    int boundLow = 0;
    int boundHigh = 0;
};

// The IF range that a band half (0 low, 1 high) sweeps of the range, by the LNB type; a
// universal LNB's half sweeps what its window reaches (BandHalfSpan). The bounds are the
// window of the LNB type.
ConvertedRange ConvertRange(int lnbType, int band, int lower, int upper, int lof1, int lof2);

// The end of a scan, however it came (last pass, Stop, a driver or input failure): Start, the
// inputs and Output come back as at a completed scan and Stop goes off. On the user-interface
// thread.
void ShowScanEnded(ScanContext& context);
// The same for a scan that Stop ended, with the stopped status.
void ShowScanStopped(ScanContext& context);

// The status text of the pass of a band half (0 low, 1 high) and polarisation (0 V, 1 H);
// nothing for another pair.
const char* PassStatusText(int band, int pol);

// Start, Stop and the continuation between passes, all on the user-interface thread. A pass
// runs on the worker thread (ScanWorker), one for every pass of the dialog's life, that reaches
// the controls only through sent messages.
// A scan with several passes is one scan: from Start until its last pass has ended, Stop has
// ended it or the driver failed, DialogState::m_scanning stays set, Start and the inputs stay
// locked and Output stays off, also in the gap before the next pass.
class ScanController {
public:
    // Passes run on a worker thread of the context's clock unless `runner` says otherwise.
    explicit ScanController(ScanContext& context, std::unique_ptr<JobRunner> runner = nullptr);
    ~ScanController();

    void OnStart();
    void OnStop();
    void OnTimer(int timerId);
    void ContinueScan();

    // The dialog is closing: the pending continuation is called off and no pass starts again.
    void BeginClose();
    // Handles the form's events until no pass runs on the worker, then waits for it to park.
    // For teardown.
    void WaitForWorker();

private:
    RangeRequest Request() const;
    std::optional<Message> RangeRejection(const RangeRequest& request) const;
    void SkipUnreachedHalf(const BandPlan& plan);
    bool ValidateRange(ConvertedRange& range, bool reenableOnReject, const BandPlan* plan = nullptr);
    void SetPassStatus();
    bool SendStart(const ConvertedRange& range);
    void RecordPassStart();
    void LaunchWorker();
    void JoinWorker();

    ScanContext& m_ctx;
    CarrierListRows m_rows;  // the dialog's list, a view of the carriers
    std::unique_ptr<JobRunner> m_worker;
    bool m_closing = false;
};

}  // namespace veltra
