// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include "export/ExportTexts.h"
#include "scan/ScanTexts.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include "ui/MainDialogRig.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

using Strings = std::vector<std::string>;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

Strings Names(const fs::path& folder) {
    Strings names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void ScanOnce(MainDialogRig& rig) {
    rig.form.Click(ids::kStart);
    rig.form.RunUntilIdle();
    ASSERT_EQ(rig.MessageTexts().size(), 1u);
    ASSERT_EQ(rig.MessageTexts()[0].rfind("channel number is ", 0), 0u);
    rig.form.ClearMessages();
}

void Output(MainDialogRig& rig, int format, const fs::path& path) {
    rig.form.SetComboSelection(ids::kOutFormat, format);
    rig.form.QueueSaveAnswer(path.string());
    rig.form.Click(ids::kOutput);
}

struct MidwayCase {
    int format;
    const char* message;
};

TEST(FileFaults, ExportFailingMidwayKeepsTheEarlierFileWholeAndCanBeRepeated) {
    for (const MidwayCase c : {MidwayCase{0, texts::kCreateFileError.text}, MidwayCase{1, texts::kSaveFileError.text}}) {
        SCOPED_TRACE(c.format);
        MainDialogRig rig(0, false);
        rig.Open();
        ScanOnce(rig);
        const fs::path out = rig.dir.Path() / "out";
        fs::create_directories(out);
        const std::string earlier = "earlier export\r\n";
        WriteFile(out / "list", earlier);
        {
            FileSizeLimit limit(128);  // the export is several times longer
            Output(rig, c.format, out / "list");
        }
        // The message names the file and the system's reason.
        EXPECT_EQ(rig.MessageTexts(),
                  Strings{std::string(c.message) + "\n" + (out / "list").string() + ": File too large"});
        EXPECT_EQ(ReadFile(out / "list"), earlier);
        EXPECT_EQ(Names(out), Strings{"list"});  // no half-written file left beside it
        rig.form.ClearMessages();
        Output(rig, c.format, out / "list");
        EXPECT_TRUE(rig.MessageTexts().empty());
        EXPECT_GT(ReadFile(out / "list").size(), 128u);
    }
}

TEST(FileFaults, ConfigThatCannotBeWrittenKeepsTheEarlierFileAndTheDialogCloses) {
    MainDialogRig rig(0, true);
    const std::string earlier = "[Config]\r\nFreqlower=11000\r\nFrequpper=12000\r\nLNBType=0\r\nLOF1=9750\r\nLOF2=10600\r\n";
    rig.WriteConfig(earlier);
    rig.Open();
    EXPECT_EQ(rig.form.GetText(ids::kFreqLower), "11000");
    rig.form.Type(ids::kFreqUpper, "12500");
    for (const rlim_t bytes : {rlim_t{0}, rlim_t{40}}) {  // unwritable; full after a few lines
        SCOPED_TRACE(bytes);
        FileSizeLimit limit(bytes);
        rig.dialog->OnCancel();
    }
    EXPECT_EQ(rig.form.EndResult(), kResultCancel);
    // Said at each close, naming the file and the system's reason; the earlier file stays whole.
    const std::string told = "The settings were not saved to " + rig.configFile.string() + ": File too large.";
    EXPECT_EQ(rig.MessageTexts(), (Strings{told, told}));
    EXPECT_EQ(ReadFile(rig.configFile), earlier);
    EXPECT_EQ(Names(rig.dir.Path()), (Strings{"Profile", "config.ini", "zuredoz.log"}));
}

struct ConfigCase {
    const char* name;
    std::function<void(MainDialogRig&)> spoil;
};

// Each start shows the defaults (or what could be read), says nothing, and closes; a file that
// cannot be saved is told at the close, naming it.
TEST(FileFaults, UnreadableOrCorruptConfigStartsWithWhatCanBeReadAndTheProgramGoesOn) {
    const ConfigCase cases[] = {
        {"a folder where the file should be", [](MainDialogRig& r) { fs::create_directories(r.configFile); }},
        {"a file where its folder should be",
         [](MainDialogRig& r) {
             WriteFile(r.dir.Path() / "blocker", "x");
             r.configFile = r.dir.Path() / "blocker" / "config.ini";
         }},
        {"binary garbage", [](MainDialogRig& r) { r.WriteConfig(std::string("\0\xff[Config\n=\r\n\x01\x02", 16)); }},
        {"keys without a section", [](MainDialogRig& r) { r.WriteConfig("Freqlower=3400\nLNBType=2\n"); }},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainDialogRig rig(0, true);
        c.spoil(rig);
        rig.Open();
        EXPECT_EQ(rig.form.GetText(ids::kFreqLower), "10700");
        EXPECT_EQ(rig.form.GetText(ids::kFreqUpper), "12750");
        EXPECT_EQ(rig.form.GetComboSelection(ids::kLnbType), 0);
        EXPECT_TRUE(rig.MessageTexts().empty());
        ScanOnce(rig);
        rig.form.ClearMessages();
        rig.Close();
        EXPECT_EQ(rig.form.EndResult(), kResultCancel);
        for (const std::string& text : rig.MessageTexts())
            EXPECT_EQ(text.rfind("The settings were not saved to " + rig.configFile.string() + ": ", 0), 0u) << text;
    }
}

TEST(FileFaults, TempFolderThatCannotBeCreatedLosesOnlyTheXmlExportOfAMultiPassScan) {
    MainDialogRig rig(0, false);
    WriteFile(rig.dir.Path() / "blocker", "x");
    rig.paths.tempDir = rig.dir.Path() / "blocker" / "Temp";
    rig.Open();
    rig.form.Choose(ids::kPol, 2);
    ScanOnce(rig);
    rig.form.SetComboSelection(ids::kOutFormat, 1);
    rig.form.Click(ids::kOutput);
    // The pass file is named, with the reason, below the message.
    const Strings told = rig.MessageTexts();
    ASSERT_EQ(told.size(), 1u);
    const std::string folder = (rig.paths.tempDir / "scan-").string();
    EXPECT_TRUE(told[0].starts_with(std::string(texts::kLoadConfigError.text) + "\n" + folder)) << told[0];
    const std::string file = std::string(1, static_cast<char>(fs::path::preferred_separator)) + "1.xml: ";
    const auto reason = told[0].find(file);  // the system's words differ between systems
    EXPECT_TRUE(reason != std::string::npos && told[0].size() > reason + file.size()) << told[0];
    EXPECT_TRUE(rig.form.SaveRequests().empty());  // told before any save dialog
    rig.form.ClearMessages();
    Output(rig, 0, rig.dir.Path() / "list.ini");
    EXPECT_TRUE(rig.MessageTexts().empty());
    EXPECT_NE(ReadFile(rig.dir.Path() / "list.ini").find(",H,"), std::string::npos);
    rig.form.Choose(ids::kPol, 0);  // a single pass needs no pass file
    ScanOnce(rig);
    Output(rig, 1, rig.dir.Path() / "satellites.xml");
    EXPECT_TRUE(rig.MessageTexts().empty());
    EXPECT_TRUE(fs::exists(rig.dir.Path() / "satellites.xml"));
}

TEST(FileFaults, LogThatCannotBeOpenedIsLeftOutAndTheToolWorks) {
    MainDialogRig rig(0, false);
    fs::create_directories(rig.dir.Path() / "zuredoz.log");  // the log's path is taken
    rig.Open();
    EXPECT_EQ(rig.process.tunerFamily, 27);
    EXPECT_TRUE(rig.MessageTexts().empty());
    ScanOnce(rig);
    rig.Close();
    EXPECT_EQ(rig.form.EndResult(), kResultCancel);
    EXPECT_TRUE(fs::is_directory(rig.dir.Path() / "zuredoz.log"));
}

}  // namespace
}  // namespace veltra::test

namespace veltra::test {
namespace {

// Found by fuzzing the templates: the XML library read these as documents and wrote them back
// into files that no XML reader accepts. A template that is not well-formed must not load.
TEST(FileFaults, TemplateThatIsNotWellFormedIsRefusedInsteadOfWrittenBack) {
    const char* const templates[] = {
        "<satellites><sat name=\"x\" fla\xbe\xbe=\"1\"/></satellites>",  // bytes that are no UTF-8
        "<?xml version=\"2.0\"?><satellites/>",
        "<?xml version=\"1.e0\"?><satellites/>",
        "<satellites a=\"1\" a=\"2\"/>",
        "<satellites>&undefined;</satellites>",
        "<satellites>\x01</satellites>",
    };
    for (const char* text : templates) {
        SCOPED_TRACE(text);
        MainDialogRig rig(0, false);
        WriteFile(rig.paths.templateFile, text);
        rig.Open();
        ScanOnce(rig);
        rig.form.SetComboSelection(ids::kOutFormat, 1);
        rig.form.Click(ids::kOutput);
        EXPECT_EQ(rig.MessageTexts(), Strings{texts::kLoadConfigError.text});
        EXPECT_EQ(ReadFile(rig.paths.templateFile), text);
    }
}

}  // namespace
}  // namespace veltra::test
