// SPDX-License-Identifier: MIT
#include "export/ExportRig.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

#include "core/Utf8Path.h"
#include "scan/FormExchange.h"
#include "support/ScanForm.h"

namespace veltra::test {
namespace fs = std::filesystem;


// Creates any missing parent folders first, then writes the bytes as they are.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

// Lays out a program folder under root and writes a bare satellites template there with CR LF line
// ends. The Temp folder is only named here, not created.
AppPaths RigPaths(const fs::path& root) {
    AppPaths paths;
    paths.programDir = root / "program";
    paths.templateFile = root / "program" / "Profile" / "satellites.xml";
    paths.tempDir = root / "program" / "Temp";
    WriteFile(paths.templateFile, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<satellites/>\r\n");
    return paths;
}

}  // namespace

// Members initialise in declaration order (dir, paths, clock, form, process, dialog, saver, ctx,
// controller, output). This is why paths can be built from dir before saver and output receive it.
ExportRig::ExportRig(int family, std::shared_ptr<PropertySet> driver)
    : paths(RigPaths(dir.Path())),
      saver(form, dialog, process, paths),
      output(form, dialog, process, paths, MakePlatformXmlParse, &saver) {
    process.tunerFamily = family;
    process.SetControlInterface(std::move(driver));
    // Registers the rig with the form, so its clicks and timers reach OnClicked and OnTimer.
    form.SetEvents(this);
    PrepareScanForm(form, dialog);
}

// Waits for the scan worker before unregistering from the form.
ExportRig::~ExportRig() {
    controller.WaitForWorker();
    form.SetEvents(nullptr);
}

// Routes Start, Stop and Output to their commands and ignores any other id.
void ExportRig::OnClicked(int id) {
    if (id == ids::kStart) controller.OnStart();
    if (id == ids::kStop) controller.OnStop();
    if (id == ids::kOutput) output.OnOutput();
}

void ExportRig::Configure(int pol, int band, int lnbType) {
    form.SetComboSelection(ids::kPol, pol);
    form.SetComboSelection(ids::kBand, band);
    form.SetComboSelection(ids::kLnbType, lnbType);
}

void ExportRig::Scan() {
    form.Click(ids::kStart);
    // The click starts the scan, and RunUntilIdle keeps the form running until nothing is pending.
    form.RunUntilIdle();
}

void ExportRig::SetPass(int pol, int band, std::vector<TransponderRecord> records) {
    dialog.m_pol = pol;
    dialog.m_band = band;
    // Clears the block before filling it, so no records from an earlier pass remain beyond count.
    dialog.m_resultBlock = {};
    dialog.m_resultBlock.count = static_cast<std::int32_t>(records.size());
    dialog.m_resultBlock.status = ScanResultBlock::kStatusFinished;
    for (std::size_t i = 0; i < records.size(); ++i) dialog.m_resultBlock.records[i] = records[i];
}

void ExportRig::Output(int format, std::optional<fs::path> answer) {
    form.SetComboSelection(ids::kOutFormat, format);
    // A path is queued as UTF-8 text; when there is no path, nullopt is queued as the answer.
    form.QueueSaveAnswer(answer ? std::optional<std::string>(Utf8FromPath(*answer)) : std::nullopt);
    form.Click(ids::kOutput);
}

std::vector<std::string> ExportRig::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : form.Messages()) texts.push_back(message.text);
    return texts;
}

TransponderRecord Carrier(std::uint32_t ifOffsetKHz, std::uint32_t symbolRate,
                          std::uint32_t modcod) {
    // The system and DVB-S FEC fields are left at 0.
    return {ifOffsetKHz, symbolRate, modcod, 0, 0};
}

}  // namespace veltra::test
