// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <mutex>

#include "core/Form.h"
#include "core/ProcessState.h"
#include "scan/ScanCommandBlock.h"
#include "scan/ScanResultBlock.h"

namespace veltra {

// Every driver call of the scan goes through here. The set probe is asked again before each
// operation, on whatever control interface is held at that moment, so the choice of CTRL or
// BDA set is never stale. Each operation returns the status of its last driver call.
class BlindScanControl {
public:
    explicit BlindScanControl(ProcessState& state) : m_state(state) {}

    bool UsesCtrlSet();
    // `usedCtrlSet` tells which set the query went to, for the message that names it.
    HResult QueryScanSupported(bool* usedCtrlSet = nullptr);
    // Fills the whole command block with command 1 and sends it.
    HResult StartPass(ScanCommandBlock& block, int polarisation, int lowerKHz, int upperKHz,
                      int band);
    HResult Poll(ScanResultBlock& block);
    // Rewrites only the command (0), so the stop carries the last start's other fields.
    HResult StopPass(ScanCommandBlock& block);
    // Command 2 through the set that the tuner family names (combined group only). Runs on
    // its own thread: shows its messages, moves the progress bar and, when the driver refuses
    // the command, re-enables the inputs, all through `form`.
    HResult ReturnToNormal(ScanCommandBlock& block, Form& form,
                           const std::function<void()>& enableInputs);
    // The committed-switch message for input 1..4; the Set is made even when the support
    // query fails, after telling the user.
    HResult SendDiseqc(int band, int polarisation, int input, Form& form);
    // The driver's own reason for its last refusal; empty when it gives none.
    std::string FailureText();

private:
    struct Chosen {
        std::shared_ptr<PropertySet> control;
        Guid set;
        std::uint32_t scanId;
        std::uint32_t diseqcId;
    };
    Chosen Choose();
    HResult SendCommand(const Chosen& chosen, ScanCommandBlock& block);

    ProcessState& m_state;
    // The command block is shared: a Stop pressed on the user-interface thread and the worker's
    // own stop after a refused poll may send it at the same moment.
    std::mutex m_commandMutex;
};

}  // namespace veltra
