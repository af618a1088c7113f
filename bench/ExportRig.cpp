// SPDX-License-Identifier: MIT
#include "bench/ExportRig.h"

#include "bench/BenchData.h"
#include "core/ControlIds.h"
#include "export/ExportInputs.h"
#include "scan/Lnb.h"
#include "scan/PassSaver.h"
#include "scan/ScanCarriers.h"
#include "scan/ScanWorker.h"
#include "support/ScanForm.h"

namespace veltra::bench {
namespace {

// Each rig gets ScratchFolder()/name as its program folder, with a Temp folder created beneath it,
// so rigs with different names never share a pass file.
AppPaths RigPaths(const std::filesystem::path& templateFile, const std::string& name) {
    AppPaths paths;
    paths.programDir = ScratchFolder() / name;
    paths.templateFile = templateFile;
    paths.tempDir = paths.programDir / "Temp";
    std::filesystem::create_directories(paths.tempDir);
    return paths;
}

}  // namespace

// Members initialise in declaration order. m_paths comes before m_passFile, which is built from
// it, and the form, process and dialog come before the saver and Output command that take
// references to them.
ExportRig::ExportRig(const std::filesystem::path& templateFile, const std::string& name)
    : m_paths(RigPaths(templateFile, name)),
      m_passFile(m_paths.tempDir / kPassFileName),
      m_saver(m_form, m_dialog, m_process, m_paths),
      m_output(m_form, m_dialog, m_process, m_paths, MakePlatformXmlParse, &m_saver) {
    m_process.tunerFamily = kFamily;
    test::PrepareScanForm(m_form, m_dialog);
    m_dialog.m_multiPass = true;
}

// The block is reset first so nothing from an earlier pass survives. It must hold kCarriersPerPass
// records.
void ExportRig::EndPass(int pass) {
    const auto records = PassCarriers(pass);
    m_dialog.m_pol = PassPol(pass);
    m_dialog.m_band = PassBand(pass);
    m_dialog.m_resultBlock = {};
    m_dialog.m_resultBlock.count = static_cast<std::int32_t>(records.size());
    m_dialog.m_resultBlock.status = ScanResultBlock::kStatusFinished;
    for (std::size_t i = 0; i < records.size(); ++i) m_dialog.m_resultBlock.records[i] = records[i];
}

SatellitesInput ExportRig::PassInput(int pass) {
    EndPass(pass);
    return GatherSatellitesInput(m_form, m_dialog, m_process);
}

void ExportRig::SavePass(int pass) {
    EndPass(pass);
    // Only pass 0 gives an empty first name; from pass 1 on, both names are the pass file.
    m_saver.SavePassXml(pass == 0 ? "" : kPassFileName, kPassFileName);
}

// Messages are cleared first so only this export's messages decide the result. The format and the
// save-dialog answer are queued before OnOutput reads them.
bool ExportRig::Output(int format, const std::filesystem::path& file) {
    m_form.ClearMessages();
    m_form.SetComboSelection(ids::kOutFormat, format);
    m_form.QueueSaveAnswer(file.string());
    m_output.OnOutput();
    return m_form.Messages().empty();
}

// The pass carriers are cleared first so repeated calls do not pile up passes. The return value is
// the number of distinct carriers, not the sum of 800.
std::size_t ExportRig::CollectCarriers() {
    m_dialog.m_carriers.Clear();
    for (int pass = 0; pass < kPasses; ++pass) {
        const PassInfo info{kFamily, kLnbUniversal, PassLof(pass), PassBand(pass), PassPol(pass)};
        m_dialog.m_carriers.AddPass(info, PassCarriers(pass));
    }
    return DistinctCarriers(m_dialog.m_carriers.All()).size();
}

// m_channelCount is raised before each append, so it reads 200 after pass 0 and 800 at the end,
// giving "0=800\n".
void ExportRig::BuildIniTexts() {
    m_dialog.m_iniLines.clear();
    m_dialog.m_channelCount = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        const auto records = PassCarriers(pass);
        m_dialog.m_channelCount += static_cast<std::int32_t>(records.size());
        AppendChannelLines(m_dialog.m_iniLines, records, m_dialog.m_channelCount,
                           kLnbUniversal, PassLof(pass), PassPol(pass));
    }
    m_dialog.m_iniCount = "0=" + std::to_string(m_dialog.m_channelCount) + "\n";
}

}  // namespace veltra::bench
