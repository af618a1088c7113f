#pragma once

#include <thread>

#include "scan/Lnb.h"
#include "scan/ScanContext.h"

namespace veltra {

// The IF range of a pass and the bounds the user is told when the range does not fit.
struct ConvertedRange {
    int ifLower = 0;
    int ifUpper = 0;
    int boundLow = 0;
    int boundHigh = 0;
};


ConvertedRange ConvertRange(int lnbType, int lower, int upper, int switchMHz, int lof1, int lof2);

// Start, Stop and the continuation between passes, all on the user-interface thread. A pass
// runs on a worker thread (ScanWorker) that reaches the controls only through sent messages.
class ScanController {
public:
    explicit ScanController(ScanContext& context);
    ~ScanController();

    void OnStart();
    void OnStop();
    void OnTimer(int timerId);
    void ContinueScan();

    // A worker exists or a continuation is due: another Start must not disturb it.
    bool PassInProgress() const;
    // Handles the form's events until no worker is left, then joins it. For teardown.
    void WaitForWorker();

private:
    bool ValidateRange(ConvertedRange& range, bool reenableOnReject);
    void SetPassStatus();
    bool SendStart(const ConvertedRange& range);
    void LaunchWorker();
    void JoinWorker();

    ScanContext& m_ctx;
    std::thread m_worker;  // the worker handle
};

}  // namespace veltra
