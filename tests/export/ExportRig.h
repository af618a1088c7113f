// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/AppPaths.h"
#include "core/ControlIds.h"
#include "core/ProcessState.h"
#include "core/VirtualClock.h"
#include "export/OutputCommand.h"
#include "export/SatellitesPassSaver.h"
#include "headless/HeadlessForm.h"
#include "scan/DialogState.h"
#include "scan/ScanContext.h"
#include "scan/ScanController.h"
#include "support/TempDir.h"

namespace veltra::test {

void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A template as people keep them: declaration, comment, other satellites, tab indentation.
inline constexpr const char* kKeptTemplate =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<!-- my dish -->\r\n"
    "<satellites>\r\n"
    "\t<sat name=\"Astra 19.2E\" flags=\"1\" position=\"192\">\r\n"
    "\t\t<transponder frequency=\"10714000\" symbol_rate=\"22000000\" polarization=\"0\"/>\r\n"
    "\t</sat>\r\n"
    "</satellites>\r\n";

// The export's share of the main dialog: form, state, the real pass saver and Output command,
// and the scan engine on a scripted driver, with every file in a temporary folder.
class ExportRig : public FormEvents {
public:
    explicit ExportRig(int family = 8, std::shared_ptr<PropertySet> driver = nullptr);
    ~ExportRig() override;

    void OnClicked(int id) override;
    void OnTimer(int id) override { controller.OnTimer(id); }

    // Pol and band as combo indexes (2 = "ALL"), LNB type index.
    void Configure(int pol, int band, int lnbType = 0);
    void Scan();  // Start, then run until the scan is over
    // Sets the result block as the driver would have left it after one pass.
    void SetPass(int pol, int band, std::vector<TransponderRecord> records);
    // Presses Output in the given format, answering the save dialog with `answer`.
    void Output(int format, std::optional<std::filesystem::path> answer);
    std::vector<std::string> MessageTexts() const;

    TempDir dir;
    AppPaths paths;
    VirtualClock clock;
    HeadlessForm form{clock};
    ProcessState process;
    DialogState dialog;
    SatellitesPassSaver saver;
    ScanContext ctx{form, dialog, process, clock, saver};
    ScanController controller{ctx};
    OutputCommand output;
};

// One record as a combined-group driver reports it: kS/s and a modcod code.
TransponderRecord Carrier(std::uint32_t ifOffsetKHz, std::uint32_t symbolRate = 27500,
                          std::uint32_t modcod = 48);

// The transponders of each `sat` element of a file, as "frequency/polarization" texts.
std::vector<std::vector<std::string>> TranspondersBySat(const std::filesystem::path& file);

}  // namespace veltra::test
