// SPDX-License-Identifier: MIT
#pragma once

#include "core/AppPaths.h"
#include "core/Form.h"
#include "core/ProcessState.h"
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/Expected.h"
#include "export/PlatformXmlParse.h"
#include "export/SatellitesDocument.h"
#include "export/XmlParse.h"
#include "scan/DialogState.h"
#include "scan/PassSaver.h"

namespace veltra {

// Gathers the passes of a scan in the XML pass file in the temporary folder, one save
// between each two passes, on the scan worker's thread. Reports nothing itself: a failed save
// is kept, with the pass file's path and the system's reason, for the Output command to tell.
class SatellitesPassSaver final : public PassSaver {
public:
    SatellitesPassSaver(Form& form, const DialogState& dialog, const ProcessState& process,
                        AppPaths paths, XmlParseFactory factory = MakePlatformXmlParse);

    void SavePassXml(const std::string& sourceName, const std::string& targetName) override;
    void DiscardPassFile() override;

    // The document the last save wrote to `file`, handed over once (the next user reads the
    // file), while the file is still as that save left it; else nothing. Any thread.
    std::unique_ptr<XMLParse> TakeSavedDocument(const std::filesystem::path& file);

    // "path: reason" of this scan's first pass save that failed; nothing while all were saved.
    // Any thread.
    std::optional<std::string> SaveFailure() const;

private:
    Expected<std::unique_ptr<XMLParse>> Build(const TemplateChoice& choice,
                                              const std::string& sourceName,
                                              const SatellitesInput& input);
    // What tells a file that someone replaced or edited since the save.
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static std::optional<Stamp> StampOf(const std::filesystem::path& file);

    void Keep(std::unique_ptr<XMLParse> document, const std::string& targetName);
    void NoteSaveFailure(std::string failure);
    std::unique_ptr<XMLParse> TakeKept();

    Form& m_form;
    const DialogState& m_dialog;
    const ProcessState& m_process;
    AppPaths m_paths;
    XmlParseFactory m_factory;
    mutable std::mutex m_keptMutex;  // the worker saves, the user-interface thread's Output takes
    std::unique_ptr<XMLParse> m_kept;  // the document of the last save, as it was written
    std::string m_keptName;
    Stamp m_keptStamp;  // the saved file's, to tell it changed
    std::string m_saveFailure;  // the scan's first failed save, "path: reason"
};

}  // namespace veltra
