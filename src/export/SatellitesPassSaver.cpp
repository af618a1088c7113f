// SPDX-License-Identifier: MIT
#include "export/SatellitesPassSaver.h"

#include <system_error>

#include "core/Utf8Path.h"
#include "export/ExportInputs.h"
#include "export/FileProblem.h"
#include "export/FileReplace.h"
#include "export/SatellitesDocument.h"
#include "scan/PassSaver.h"

namespace veltra {
namespace {

std::filesystem::path AsideName(const std::filesystem::path& target) {
    std::filesystem::path name = ".";
    name += target.filename();
    name += ".prev";
    return target.parent_path() / name;
}

// Renaming a new file over an existing one makes the file system write the new data at once,
// a guard for files that must survive a crash, which this scratch file, read back only by the
// same run, need not; that write costs more than the rest of the save. So the previous pass
// file is moved aside first and the new one takes a free name. Only a plain file is moved: a
// link is written through as before.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& target) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(target, ec))) return {};
    const auto aside = AsideName(target);
    std::filesystem::rename(target, aside, ec);
    if (ec) return {};
    return aside;
}

// A failed save puts the previous pass file back, so the passes it holds are not lost.
void Settle(const std::optional<std::filesystem::path>& aside, const std::filesystem::path& target,
            bool saved) {
    if (!aside) return;
    std::error_code ec;
    if (saved) {
        std::filesystem::remove(*aside, ec);
    } else {
        std::filesystem::rename(*aside, target, ec);
    }
}

// "path: reason": the replace's own account, unless the save failed before it began.
std::string SaveFailureText(const std::filesystem::path& target) {
    const std::string name = Utf8FromPath(target);
    const std::string& failure = LastReplaceFailure();
    if (failure.starts_with(name + ": ")) return failure;
    return name + ": " + FileWriteProblem(target).value_or("the document could not be written");
}

}  // namespace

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
    const std::string keptName = m_keptName;
    std::unique_ptr<XMLParse> kept = TakeKept();
    if (kept && !sourceName.empty() && sourceName == keptName) {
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
    if (ec) return NoteSaveFailure(Utf8FromPath(target) + ": " + ec.message());
    const auto aside = MoveAside(target);
    const bool saved = document.Value()->Save(target);
    Settle(aside, target, saved);
    if (!saved) return NoteSaveFailure(SaveFailureText(target));
    if (!document.Value()->MatchesSavedFile()) return;
    Keep(std::move(document.Value()), targetName);
}

// The first failure of a scan is kept: the pass file then lacks that pass whatever follows.
void SatellitesPassSaver::NoteSaveFailure(std::string failure) {
    const std::lock_guard lock(m_keptMutex);
    if (m_saveFailure.empty()) m_saveFailure = std::move(failure);
}

std::optional<std::string> SatellitesPassSaver::SaveFailure() const {
    const std::lock_guard lock(m_keptMutex);
    if (m_saveFailure.empty()) return std::nullopt;
    return m_saveFailure;
}

std::optional<SatellitesPassSaver::Stamp> SatellitesPassSaver::StampOf(
    const std::filesystem::path& file) {
    std::error_code timeError;
    std::error_code sizeError;
    Stamp stamp{std::filesystem::last_write_time(file, timeError),
                std::filesystem::file_size(file, sizeError)};
    if (timeError || sizeError) return std::nullopt;
    return stamp;
}

void SatellitesPassSaver::Keep(std::unique_ptr<XMLParse> document, const std::string& targetName) {
    const auto stamp = StampOf(m_paths.tempDir / targetName);
    if (!stamp) return;
    const std::lock_guard lock(m_keptMutex);
    m_kept = std::move(document);
    m_keptName = targetName;
    m_keptStamp = *stamp;
}

std::unique_ptr<XMLParse> SatellitesPassSaver::TakeKept() {
    const std::lock_guard lock(m_keptMutex);
    return std::move(m_kept);
}

// The stamp tells a file that someone replaced or edited since the save, which must be read.
std::unique_ptr<XMLParse> SatellitesPassSaver::TakeSavedDocument(const std::filesystem::path& file) {
    std::unique_ptr<XMLParse> kept;
    Stamp saved;
    {
        const std::lock_guard lock(m_keptMutex);
        if (!m_kept || file != m_paths.tempDir / m_keptName) return nullptr;
        kept = std::move(m_kept);
        saved = m_keptStamp;
    }
    return StampOf(file) == saved ? std::move(kept) : nullptr;
}

void SatellitesPassSaver::DiscardPassFile() {
    TakeKept();
    {
        const std::lock_guard lock(m_keptMutex);
        m_saveFailure.clear();
    }
    std::error_code ec;
    std::filesystem::remove(m_paths.tempDir / kPassFileName, ec);
    std::filesystem::remove(AsideName(m_paths.tempDir / kPassFileName), ec);  // left by a crash
}

}  // namespace veltra
