#include "export/OutputCommand.h"

#include "core/ControlIds.h"
#include "core/Utf8Path.h"
#include "export/ExportInputs.h"
#include "export/ExportTexts.h"
#include "export/FileReplace.h"
#include "export/IniList.h"
#include "export/OrbitalPosition.h"
#include "export/StandardExport.h"
#include "export/SatellitesDocument.h"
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
    switch (m_form.GetComboSelection(ids::kOutFormat)) {
        case kFormatIni: return ExportIni();
        case kFormatIniStandard: return ExportStandardIni();
        case kFormatXmlStandard: return ExportStandardXml();
        default: return ExportXml();
    }
}

// The standard formats take every pass of the scan at once, each carrier once.
std::optional<StandardExportInput> OutputCommand::StandardInput() {
    const auto position = ParseOrbitalPosition(m_dialog.m_position);
    if (!position) {
        Tell(PositionRefusalText(m_dialog.m_position).c_str());
        return std::nullopt;
    }
    return StandardExportInput{m_dialog.m_satName, *position,
                               DistinctCarriers(m_dialog.m_carriers.All())};
}

void OutputCommand::ExportStandardIni() {
    const auto input = StandardInput();
    if (!input) return;
    const std::string text = BuildStandardIniText(*input);
    const auto path = m_form.SaveFileDialog(IniRequest(m_dialog.m_fileName));
    if (!path) return;
    if (!WriteIniFile(PathFromUtf8(*path), text)) TellWriteFailure(texts::kCreateFileError);
}

void OutputCommand::ExportStandardXml() {
    const auto input = StandardInput();
    if (!input) return;
    SaveXml(BuildStandardSatellitesDocument(m_factory, m_paths.templateFile, *input));
}

// The text is taken before the dialog opens: what is written is what was there at the click.
void OutputCommand::ExportIni() {
    const std::string text = BuildIniText(m_dialog.m_position, m_dialog.m_satName,
                                          m_dialog.m_iniCount, m_dialog.m_iniLines);
    const auto path = m_form.SaveFileDialog(IniRequest(m_dialog.m_fileName));
    if (!path) return;
    if (!WriteIniFile(PathFromUtf8(*path), text)) TellWriteFailure(texts::kCreateFileError);
}

void OutputCommand::ExportXml() {
    const SatellitesInput input = GatherSatellitesInput(m_form, m_dialog, m_process);
    const TemplateChoice choice = OutputTemplate(m_paths, m_dialog.m_multiPass);
    if (const auto problem = choice.sat == SatElement::New ? SatFieldsProblem(input) : std::nullopt) {
        Tell(problem->c_str());
        return;
    }
    SaveXml(BuildXml(choice, input));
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
void OutputCommand::SaveXml(const Expected<std::unique_ptr<XMLParse>>& document) {
    if (!document) {
        // A refused file is named below the message; any other failure keeps it as it was.
        const bool refused = document.Error().starts_with(texts::kLoadConfigError);
        Tell(refused ? document.Error().c_str() : texts::kLoadConfigError);
        return;
    }
    const auto path = m_form.SaveFileDialog(XmlRequest());
    if (!path) return;
    if (!document.Value()->Save(PathFromUtf8(*path))) TellWriteFailure(texts::kSaveFileError);
}

// The file and the system's reason go below the message, when the writer gave them.
void OutputCommand::TellWriteFailure(const char* text) {
    const std::string& why = LastReplaceFailure();
    const std::string message = why.empty() ? std::string(text) : std::string(text) + "\n" + why;
    Tell(message.c_str());
}

void OutputCommand::Tell(const char* text) {
    m_form.MessageBox(text, texts::kAppTitle, MessageIcon::None);
}

}  // namespace veltra
