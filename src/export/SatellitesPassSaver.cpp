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

// A scan's later passes extend the document the previous pass saved, still in memory: the
// pass file holds exactly that document, so reading it back would only cost time.
Expected<std::unique_ptr<XMLParse>> SatellitesPassSaver::Build(const TemplateChoice& choice,
                                                              const std::string& sourceName,
                                                              const SatellitesInput& input) {
    std::unique_ptr<XMLParse> kept = std::move(m_kept);
    if (kept && !sourceName.empty() && sourceName == m_keptName) {
        return ExtendSatellitesDocument(std::move(kept), choice, input);
    }
    return BuildSatellitesDocument(m_factory, choice, input);
}

void SatellitesPassSaver::SavePassXml(const std::string& sourceName,
                                      const std::string& targetName) {
    const SatellitesInput input = GatherSatellitesInput(m_form, m_dialog, m_process);
    const TemplateChoice choice = PassSaveTemplate(m_paths, sourceName, m_dialog.m_multiPass);
    auto document = Build(choice, sourceName, input);
    const std::filesystem::path target = m_paths.tempDir / targetName;
    std::error_code ec;
    if (!document) {
        // A pass file left by an earlier scan must not collect this scan's later passes.
        if (sourceName.empty()) std::filesystem::remove(target, ec);
        return;
    }
    std::filesystem::create_directories(m_paths.tempDir, ec);
    if (!document.Value()->Save(target) || !document.Value()->MatchesSavedFile()) return;
    m_kept = std::move(document.Value());
    m_keptName = targetName;
}

void SatellitesPassSaver::DiscardPassFile() {
    m_kept.reset();
    std::error_code ec;
    std::filesystem::remove(m_paths.tempDir / kPassFileName, ec);
}

}  // namespace veltra
