#pragma once

#include "core/AppPaths.h"
#include "core/Form.h"
#include "core/ProcessState.h"
#include <memory>
#include <string>

#include "core/Expected.h"
#include "export/PlatformXmlParse.h"
#include "export/SatellitesDocument.h"
#include "export/XmlParse.h"
#include "scan/DialogState.h"
#include "scan/PassSaver.h"

namespace veltra {

// Gathers the passes of a scan in the XML pass file in the temporary folder, one save
// between each two passes, on the scan worker's thread. Reports nothing: a failure shows at
// the Output command, which cannot load the pass file.
class SatellitesPassSaver final : public PassSaver {
public:
    SatellitesPassSaver(Form& form, const DialogState& dialog, const ProcessState& process,
                        AppPaths paths, XmlParseFactory factory = MakePlatformXmlParse);

    void SavePassXml(const std::string& sourceName, const std::string& targetName) override;
    void DiscardPassFile() override;

private:
    Expected<std::unique_ptr<XMLParse>> Build(const TemplateChoice& choice,
                                              const std::string& sourceName,
                                              const SatellitesInput& input);

    Form& m_form;
    const DialogState& m_dialog;
    const ProcessState& m_process;
    AppPaths m_paths;
    XmlParseFactory m_factory;
    std::unique_ptr<XMLParse> m_kept;  // the document of the last save, as it was written
    std::string m_keptName;
};

}  // namespace veltra
