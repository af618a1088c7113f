// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "scan/ScanCommandBlock.h"
#include "scan/ScanCarriers.h"
#include "scan/ScanResultBlock.h"
#include "scan/SweptRecord.h"

namespace veltra {

// The main dialog's members that the scan, the exporters and the settings share. Values that
// the worker and the user-interface thread both touch while a pass runs are atomics; the
// result texts are handed over by the order of events (a Start clears them before the worker
// exists, the worker's last append precedes the sent message that enables Output).
struct DialogState {
    // Exchanged with the form.
    std::atomic<std::int32_t> m_lof1{0};
    std::atomic<std::int32_t> m_lof2{0};
    std::string m_fileName;
    std::string m_satName;
    std::string m_position;
    int m_diseqc = 0;  // 0 none, 1..4 inputs A..D

    // Scan flags and the running pass.
    std::atomic<int> m_pol{0};
    std::atomic<int> m_band{0};
    std::atomic<bool> m_allPol{false};
    std::atomic<bool> m_allBand{false};
    std::atomic<bool> m_multiPass{false};
    // From Start until the scan's end (its last pass, Stop or a failure), gaps between passes
    // included: closing and Output wait for it.
    std::atomic<bool> m_scanning{false};
    std::atomic<bool> m_scanStarted{false};
    std::atomic<std::int32_t> m_stopRequest{0};
    // The passes the last Start planned: one "ALL" over a range that one band half does not
    // reach gives one fewer; set before its first pass runs.
    std::atomic<int> m_passesPlanned{0};

    // Results of the scan.
    std::int32_t m_channelCount = 0;
    std::string m_iniLines;
    std::string m_iniCount;
    ScanCarriers m_carriers;  // every pass since Start, for the standard exports
    SweptRecord m_swept;      // what those passes swept, for the exports and the map
    ScanResultBlock m_resultBlock;
    ScanCommandBlock m_commandBlock;
    // What the last Output wrote ("Wrote 96 transponders to ..."); empty when it wrote nothing.
    std::string m_exportReport;

    // While the form is read or written its change events are not rules to run.
    int m_exchangeDepth = 0;
};

}  // namespace veltra
