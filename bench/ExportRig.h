// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "core/AppPaths.h"
#include "core/ProcessState.h"
#include "core/VirtualClock.h"
#include "export/OutputCommand.h"
#include "export/SatellitesDocument.h"
#include "export/SatellitesPassSaver.h"
#include "headless/HeadlessForm.h"
#include "scan/DialogState.h"

namespace veltra::bench {

// The exporters as the main dialog wires them: its form and state, the pass saver the worker
// calls between passes and the Output command, with the installed template at `templateFile`
// and the pass file in a folder of the rig's own.
class ExportRig {
public:
    ExportRig(const std::filesystem::path& templateFile, const std::string& name);

    // The result block and pass indexes as the worker leaves them after pass 0..3.
    void EndPass(int pass);
    // What the worker saves after passes 0..2 of a four-pass scan.
    void SavePass(int pass);
    // Output in the given format (0 ini, 1 xml) to `file`; false when a message was shown.
    bool Output(int format, const std::filesystem::path& file);
    // What the XML exporters add after pass 0..3: the sat's fields and the pass's carriers.
    SatellitesInput PassInput(int pass);
    // The ini texts a four-pass scan leaves, as the worker appends them pass by pass.
    void BuildIniTexts();
    // The carriers of a four-pass scan, as the worker adds them pass by pass; how many the
    // standard exports write once each is found only once.
    std::size_t CollectCarriers();
    // Off: Output exports a single-pass scan, straight from the installed template.
    void SetMultiPass(bool multiPass) { m_dialog.m_multiPass = multiPass; }

    const std::filesystem::path& PassFile() const { return m_passFile; }

private:
    AppPaths m_paths;
    std::filesystem::path m_passFile;
    VirtualClock m_clock;
    HeadlessForm m_form{m_clock};
    ProcessState m_process;
    DialogState m_dialog;
    SatellitesPassSaver m_saver;
    OutputCommand m_output;
};

}  // namespace veltra::bench
