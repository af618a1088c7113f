// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/AppPaths.h"
#include "core/Form.h"
#include "core/ProcessState.h"
#include "export/PlatformXmlParse.h"
#include "export/SatellitesDocument.h"
#include "export/SatellitesPassSaver.h"
#include "export/StandardExport.h"
#include "export/XmlParse.h"
#include "scan/DialogState.h"

namespace veltra {

// The Output Format combo's items, in the order of its list; they are also what the settings
// file stores.
enum OutputFormat { kFormatIni = 0, kFormatXml = 1, kFormatIniStandard = 2, kFormatXmlStandard = 3 };

// The Output button: exports the last scan as an ini list or a satellites document, each in
// the tool's own form or in the form receivers and PC programs read, to a file the user
// chooses, on the user-interface thread.
class OutputCommand {
public:
    // `passes`, when given, may hand over the pass file's document it has just saved.
    OutputCommand(Form& form, DialogState& dialog, const ProcessState& process, AppPaths paths,
                  XmlParseFactory factory = MakePlatformXmlParse,
                  SatellitesPassSaver* passes = nullptr);

    void OnOutput();

private:
    void ExportIni();
    void ExportXml();
    void ExportStandardIni();
    void ExportStandardXml();
    Expected<std::unique_ptr<XMLParse>> BuildXml(const TemplateChoice& choice,
                                                 const SatellitesInput& input);
    void SaveXml(const Expected<std::unique_ptr<XMLParse>>& document, std::size_t count);
    std::vector<Message> WriteStandardXml(const std::string& path, const StandardExportInput& input,
                                              XMLParse& document);
    std::optional<Message> UpdateList(const std::string& path, std::string bytes,
                                          const StandardExportInput& input);
    std::optional<StandardExportInput> StandardInput(bool xml);
    void WriteIni(const std::string& text, std::size_t count);
    void Report(const std::string& text);
    void TellLoadFailure(const std::string& error);
    void Tell(const Message& message);
    void TellFileError(const MessageText& entry, const std::string& path);
    static Message FileErrorMessage(const MessageText& entry, const std::string& path);

    Form& m_form;
    DialogState& m_dialog;
    const ProcessState& m_process;
    AppPaths m_paths;
    XmlParseFactory m_factory;
    SatellitesPassSaver* m_passes;
};

// One click for a dialog that hands its form and state with each click.
inline void RunOutputCommand(Form& form, DialogState& dialog, const ProcessState& process,
                             const AppPaths& paths, SatellitesPassSaver* passes = nullptr) {
    OutputCommand(form, dialog, process, paths, MakePlatformXmlParse, passes).OnOutput();
}

}  // namespace veltra
