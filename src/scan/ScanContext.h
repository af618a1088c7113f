// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>

#include "core/Clock.h"
#include "core/ClockMutex.h"
#include "core/Form.h"
#include "core/ProcessState.h"
#include "scan/BlindScanControl.h"
#include "scan/DialogState.h"
#include "scan/PassSaver.h"

namespace veltra {

// What the controller and the worker share: the dialog's form and state, the process-wide
// values, the clock, the pass saver and the scan lock (scanMutex).
struct ScanContext {
    ScanContext(Form& formIn, DialogState& dialogIn, ProcessState& processIn, Clock& clockIn,
                PassSaver& saverIn)
        : form(formIn),
          dialog(dialogIn),
          process(processIn),
          clock(clockIn),
          saver(saverIn),
          control(processIn),
          scanMutex(clockIn) {}

    Form& form;
    DialogState& dialog;
    ProcessState& process;
    Clock& clock;
    PassSaver& saver;
    BlindScanControl control;
    ClockMutex scanMutex;
    std::atomic<bool> workerActive{false};     // from a pass's hand-over to the worker until it ends
    std::atomic<bool> continuationDue{false};  // timer 715 armed, next pass not yet started
};

}  // namespace veltra
