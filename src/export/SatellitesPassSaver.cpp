#include "export/SatellitesPassSaver.h"

#include <system_error>

#include "export/ExportInputs.h"
#include "export/SatellitesDocument.h"
#include "scan/PassSaver.h"

namespace veltra {

SatellitesPassSaver::SatellitesPassSaver(Form& form, const DialogState& dialog,
                                         const ProcessState& process, AppPaths paths,
                                         XmlParseFactory factory)
    : m_form(form),
      m_dialog(dialog),
      m_process(process),
      m_paths(std::move(paths)),
      m_factory(std::move(factory)) {}

void SatellitesPassSaver::SavePassXml(const std::string& sourceName,
                                      const std::string& targetName) {
    const SatellitesInput input = GatherSatellitesInput(m_form, m_dialog, m_process);
    const TemplateChoice choice = PassSaveTemplate(m_paths, sourceName, m_dialog.m_multiPass);
    const auto document = BuildSatellitesDocument(m_factory, choice, input);
    const std::filesystem::path target = m_paths.tempDir / targetName;
    std::error_code ec;
    if (!document) {
        // A pass file left by an earlier scan must not collect this scan's later passes.
        if (sourceName.empty()) std::filesystem::remove(target, ec);
        return;
    }
    std::filesystem::create_directories(m_paths.tempDir, ec);
    document.Value()->Save(target);
}

void SatellitesPassSaver::DiscardPassFile() {
    std::error_code ec;
    std::filesystem::remove(m_paths.tempDir / kPassFileName, ec);
}

}  // namespace veltra
