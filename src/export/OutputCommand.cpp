// SPDX-License-Identifier: MIT
#include "export/OutputCommand.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/ControlIds.h"
#include "core/Utf8Path.h"
#include "export/ExportInputs.h"
#include "export/ExportReport.h"
#include "export/ExistingList.h"
#include "export/ExportTexts.h"
#include "export/FileProblem.h"
#include "export/FileReplace.h"
#include "export/IniList.h"
#include "export/OrbitalPosition.h"
#include "export/StandardExport.h"
#include "export/SatellitesDocument.h"
#include "export/SatellitesListUpdate.h"
#include "export/UpdateLock.h"
#include "export/XmlText.h"
#include "scan/FormExchange.h"
#include "scan/ScanTexts.h"

namespace veltra {
namespace {

SaveDialogRequest IniRequest(const std::string& fileName) {
    return {.defaultExtension = "ini", .initialName = fileName, .filter = "*.ini|*.ini|"};
}

SaveDialogRequest XmlRequest() {
    return {.defaultExtension = "xml", .initialName = "satellites.xml", .filter = "*.xml|*.xml|"};
}

// The question the save dialog asks instead of "replace?" when pointed at a satellites list.
SaveDialogRequest StandardXmlRequest(const StandardExportInput& input) {
    SaveDialogRequest request = XmlRequest();
    const int positionTenths = input.positionTenths;
    request.existingQuestion = [positionTenths, swept = input.swept](const std::string& path) -> std::optional<std::string> {
        const ExistingFile existing = ReadExistingFile(PathFromUtf8(path));
        if (existing.kind != ExistingKind::List) return std::nullopt;
        const auto others = OtherSatellites(existing.bytes, positionTenths);
        if (!others) return std::nullopt;
        return UpdateQuestionText(PathFromUtf8(path).filename().string(), positionTenths, *others, swept);
    };
    return request;
}

std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

OutputCommand::OutputCommand(Form& form, DialogState& dialog, const ProcessState& process,
                             AppPaths paths, XmlParseFactory factory,
                             SatellitesPassSaver* passes)
    : m_form(form),
      m_dialog(dialog),
      m_process(process),
      m_paths(std::move(paths)),
      m_factory(std::move(factory)),
      m_passes(passes) {}

void OutputCommand::OnOutput() {
    ReadForm(m_form, m_dialog);  // a bad LOF is reported there; the export goes on regardless
    m_dialog.m_exportReport.clear();
    switch (m_form.GetComboSelection(ids::kOutFormat)) {
        case kFormatIni: return ExportIni();
        case kFormatIniStandard: return ExportStandardIni();
        case kFormatXmlStandard: return ExportStandardXml();
        default: return ExportXml();
    }
}

// The standard formats take every pass of the scan at once, each carrier once.
std::optional<StandardExportInput> OutputCommand::StandardInput(bool xml) {
    if (const auto problem = FieldsProblem(xml, m_dialog.m_satName, nullptr)) {
        Tell({xml ? texts::kUnwritableField : texts::kUnwritableIniField, *problem});
        return std::nullopt;
    }
    const auto position = ParseOrbitalPosition(m_dialog.m_position);
    if (!position) {
        Tell({texts::kPositionRefused, PositionRefusalText(m_dialog.m_position)});
        return std::nullopt;
    }
    const std::string name = xml ? Utf8FromUserText(m_dialog.m_satName) : m_dialog.m_satName;
    return StandardExportInput{name, StandardPositionTenths(m_dialog.m_satName, m_dialog.m_position, *position),
                               DistinctCarriers(m_dialog.m_carriers.All()),
                               m_dialog.m_swept.Spans().value_or(SweptSpans{})};
}

void OutputCommand::ExportStandardIni() {
    const auto input = StandardInput(false);
    if (!input) return;
    WriteIni(BuildStandardIniText(*input), input->carriers.size());
}

// Onto an existing satellites list, only the scanned position's entry changes; anywhere else
// the template gets the scan's entry. A list that cannot be read is never replaced.
void OutputCommand::ExportStandardXml() {
    const auto input = StandardInput(true);
    if (!input) return;
    const auto document = BuildStandardSatellitesDocument(m_factory, m_paths.templateFile, *input);
    if (!document) return TellLoadFailure(document.Error());
    const auto path = m_form.SaveFileDialog(StandardXmlRequest(*input));
    if (!path) return;
    std::vector<Message> told;
    {
        // No dialog may wait while the lock is held: another run would wait for the person.
        const UpdateLock lock(PathFromUtf8(*path), m_paths.tempDir);
        told = WriteStandardXml(*path, *input, *document.Value());
    }
    for (const Message& message : told) Tell(message);
}

// What to tell once the lock is let go: a file put back, a refusal or a failure.
std::vector<Message> OutputCommand::WriteStandardXml(const std::string& path,
                                                     const StandardExportInput& input,
                                                     XMLParse& document) {
    std::vector<Message> told;
    const std::filesystem::path file = PathFromUtf8(path);
    if (auto restored = RestoreCutFile(file)) told.emplace_back(texts::kCutFileFound, std::move(*restored));
    ExistingFile existing = ReadExistingFile(file);
    if (existing.kind == ExistingKind::Refused) {
        told.emplace_back(texts::kSaveFileError, FileErrorText(texts::kSaveFileError.text, file, existing.reason));
    } else if (existing.kind == ExistingKind::List) {
        if (auto failure = UpdateList(path, std::move(existing.bytes), input)) told.push_back(std::move(*failure));
    } else if (!document.Save(file)) {
        told.push_back(FileErrorMessage(texts::kSaveFileError, path));
    } else {
        Report(WroteReportText(input.carriers.size(), path, kFormatXmlStandard));
    }
    return told;
}

// The list's bytes are let go once the new ones are made; nothing when all went well.
std::optional<Message> OutputCommand::UpdateList(const std::string& path, std::string bytes,
                                                 const StandardExportInput& input) {
    std::optional<ListUpdate> update;
    try {
        update = UpdateSatellitesList(bytes, input);
    } catch (const std::bad_alloc&) {
        return Message(texts::kSaveFileError,
                       FileErrorText(texts::kSaveFileError.text, PathFromUtf8(path),
                                     "there is not enough memory to update it; the file was left as it is"));
    }
    std::string().swap(bytes);
    if (!update) {  // well-formed, but in a form its bytes cannot be edited in (UTF-16)
        return Message(texts::kSaveFileError,
                       FileErrorText(texts::kSaveFileError.text, PathFromUtf8(path),
                                     "a satellites list in a form that cannot be updated in place"));
    }
    const bool written = ReplaceFileWith(PathFromUtf8(path), [&](std::ostream& out) {
        out << update->bytes;
        return static_cast<bool>(out);
    });
    if (!written) return FileErrorMessage(texts::kSaveFileError, path);
    Report(UpdateReportText(update->counts, input.positionTenths, path));
    return std::nullopt;
}

// The text is taken before the dialog opens: what is written is what was there at the click.
void OutputCommand::ExportIni() {
    if (const auto problem = FieldsProblem(false, m_dialog.m_satName, &m_dialog.m_position)) {
        return Tell({texts::kUnwritableIniField, *problem});
    }
    WriteIni(BuildIniText(m_dialog.m_position, m_dialog.m_satName, m_dialog.m_iniCount,
                          m_dialog.m_iniLines),
             LineCount(m_dialog.m_iniLines));
}

void OutputCommand::WriteIni(const std::string& text, std::size_t count) {
    const auto path = m_form.SaveFileDialog(IniRequest(m_dialog.m_fileName));
    if (!path) return;
    if (!WriteIniFile(PathFromUtf8(*path), text)) return TellFileError(texts::kCreateFileError, *path);
    const int format = m_form.GetComboSelection(ids::kOutFormat);
    Report(WroteReportText(count, *path, format));
}

void OutputCommand::ExportXml() {
    const SatellitesInput input = GatherSatellitesInput(m_form, m_dialog, m_process);
    const TemplateChoice choice = OutputTemplate(m_paths, m_dialog.m_multiPass);
    // A pass file that missed a pass would export the scan without it.
    const auto lostPass =
        choice.sat == SatElement::Added && m_passes ? m_passes->SaveFailure() : std::nullopt;
    if (lostPass) return Tell({texts::kLoadConfigError, std::string(texts::kLoadConfigError.text) + "\n" + *lostPass});
    if (const auto problem = choice.sat == SatElement::New ? SatFieldsProblem(input) : std::nullopt) {
        Tell({texts::kUnwritableField, *problem});
        return;
    }
    SaveXml(BuildXml(choice, input), LineCount(m_dialog.m_iniLines));
}

// After a scan with several passes, the document that the last pass save wrote is what loading
// the pass file would give, as long as the file is as that save left it.
Expected<std::unique_ptr<XMLParse>> OutputCommand::BuildXml(const TemplateChoice& choice,
                                                           const SatellitesInput& input) {
    if (m_passes && choice.sat == SatElement::Added) {
        if (auto kept = m_passes->TakeSavedDocument(choice.file))
            return ExtendSatellitesDocument(std::move(kept), choice, input);
    }
    return BuildSatellitesDocument(m_factory, choice, input);
}

// A document built before the dialog opens, saved where the person chooses.
void OutputCommand::SaveXml(const Expected<std::unique_ptr<XMLParse>>& document, std::size_t count) {
    if (!document) return TellLoadFailure(document.Error());
    const auto path = m_form.SaveFileDialog(XmlRequest());
    if (!path) return;
    if (!document.Value()->Save(PathFromUtf8(*path))) return TellFileError(texts::kSaveFileError, *path);
    Report(WroteReportText(count, *path, kFormatXml));
}

// Said on the status line, and kept for a front end that prints it.
void OutputCommand::Report(const std::string& text) {
    m_dialog.m_exportReport = text;
    m_form.SetText(ids::kStatus, text);
}

// A refused file is named below the message; any other failure keeps it as it was.
void OutputCommand::TellLoadFailure(const std::string& error) {
    Tell(error.starts_with(texts::kLoadConfigError.text) ? Message(texts::kLoadConfigError, error)
                                                         : Message(texts::kLoadConfigError));
}

void OutputCommand::Tell(const Message& message) {
    m_form.MessageBox(message, texts::kAppTitle, MessageIcon::None);
}

// The path and the system's reason go below the message: the failed step's own when the
// replace gave it, or else what is wrong with the folder or the file.
Message OutputCommand::FileErrorMessage(const MessageText& entry, const std::string& path) {
    const std::string& why = LastReplaceFailure();
    return {entry, why.empty() ? FailedWriteText(entry.text, PathFromUtf8(path)) : std::string(entry.text) + "\n" + why};
}

void OutputCommand::TellFileError(const MessageText& entry, const std::string& path) {
    Tell(FileErrorMessage(entry, path));
}

}  // namespace veltra
