#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "scan/ScanCommandBlock.h"
#include "scan/ScanResultBlock.h"

namespace veltra {

// The main dialog's members that the scan, the exporters and the settings share. Values that
// the worker and the user-interface thread both touch while a pass runs are atomics; the
// result texts are handed over by the order of events (a Start clears them before the worker
// exists, the worker's last append precedes the sent message that enables Output).
struct DialogState {
    // Exchanged with the form.
    std::atomic<std::int32_t> m_nLof1{0};
    std::atomic<std::int32_t> m_nLof2{0};
    std::string m_strFileName;
    std::string m_strSatName;
    std::string m_strPosition;
    int m_nDiseqc = 0;  // 0 none, 1..4 inputs A..D

    // Scan flags and the running pass.
    std::atomic<int> m_nPol{0};
    std::atomic<int> m_nBand{0};
    std::atomic<bool> m_bAllPol{false};
    std::atomic<bool> m_bAllBand{false};
    std::atomic<bool> m_bMultiPass{false};
    std::atomic<bool> m_bScanning{false};
    std::atomic<bool> m_bScanStarted{false};
    std::atomic<std::int32_t> m_nStopRequest{0};

    // Results of the scan.
    std::int32_t m_nChannelCount = 0;
    std::string m_strIniLines;
    std::string m_strIniCount;
    ScanResultBlock m_resultBlock;
    ScanCommandBlock m_commandBlock;

    // While the form is read or written its change events are not rules to run.
    int m_exchangeDepth = 0;
};

}  // namespace veltra
