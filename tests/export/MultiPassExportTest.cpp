// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "export/ExportRig.h"
#include "scan/ScriptedDriver.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

using Strings = std::vector<std::string>;
using Sats = std::vector<Strings>;
constexpr int kAll = 2;

// Passes in scan order; each lists its carriers at 1 MHz steps from its first IF.
std::shared_ptr<ScriptedDriver> Driver(std::initializer_list<std::pair<int, std::uint32_t>> passes) {
    auto driver = std::make_shared<ScriptedDriver>();
    for (const auto& [count, firstIf] : passes) driver->AddFinishedPass(count, firstIf);
    return driver;
}

// V low, H low, V high, H high.
std::shared_ptr<ScriptedDriver> FourPasses() {
    return Driver({{2, 1100000}, {1, 1300000}, {1, 1400000}, {2, 1500000}});
}
// Low band on LOF 1 (9750), high band on LOF 2 (10600); polarizations 0, 1, 0, 1 by pass.
const Strings kPass1{"10850000/0", "10851000/0"};
const Strings kPass2{"11050000/1"};
const Strings kPass3{"12000000/0"};
const Strings kPass4{"12100000/1", "12101000/1"};

Strings Join(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(MultiPassExport, FourPassScanGathersEveryPassInOneNewSat) {
    ExportRig rig(27, FourPasses());
    rig.Configure(kAll, kAll);
    rig.Scan();
    rig.Output(kFormatXml, rig.dir.Path() / "satellites.xml");
    EXPECT_EQ(TranspondersBySat(rig.dir.Path() / "satellites.xml"),
              (Sats{Join({kPass1, kPass2, kPass3, kPass4})}));
    // The pass file holds the first three passes and is left as the last save wrote it.
    EXPECT_EQ(TranspondersBySat(rig.paths.tempDir / "1.xml"), (Sats{Join({kPass1, kPass2, kPass3})}));
    EXPECT_EQ(rig.MessageTexts(), Strings{"channel number is 6"});
}

TEST(MultiPassExport, TwoPassScanOverBothPolarisations) {
    ExportRig rig(27, Driver({{2, 1100000}, {1, 1300000}}));
    rig.Configure(kAll, 0);
    rig.Scan();
    rig.Output(kFormatXml, rig.dir.Path() / "satellites.xml");
    EXPECT_EQ(TranspondersBySat(rig.dir.Path() / "satellites.xml"), (Sats{Join({kPass1, kPass2})}));
}

// People install a full community list as the template: every pass of the scan still goes into
// the one sat that its first pass added, and the template's own satellites stay as they were.
TEST(MultiPassExport, TemplateWithSatsKeepsThemAndGathersEveryPassInTheAddedSat) {
    ExportRig rig(27, FourPasses());
    const std::string ownSats =
        "<satellites>\n"
        "\t<sat name=\"A\" flags=\"1\" position=\"1\"><transponder frequency=\"1\" polarization=\"9\"/></sat>\n"
        "\t<sat name=\"B\" flags=\"1\" position=\"2\"><transponder frequency=\"2\" polarization=\"9\"/></sat>\n";
    WriteFile(rig.paths.templateFile, "<?xml version=\"1.0\"?>\n" + ownSats + "</satellites>\n");
    const std::string templ = ReadFile(rig.paths.templateFile);
    rig.Configure(kAll, kAll);
    rig.Scan();
    rig.Output(kFormatXml, rig.dir.Path() / "satellites.xml");
    const std::string exported = ReadFile(rig.dir.Path() / "satellites.xml");
    EXPECT_EQ(TranspondersBySat(rig.dir.Path() / "satellites.xml"),
              (Sats{{"1/9"}, {"2/9"}, Join({kPass1, kPass2, kPass3, kPass4})}));
#ifndef _WIN32  // the system DOM writes its own bytes; there the tree above is what holds
    EXPECT_NE(exported.find(ownSats), std::string::npos) << exported;
#endif
    EXPECT_EQ(ReadFile(rig.paths.templateFile), templ);
}

// Later pass saves go on with the document the previous save wrote; the pass file must come
// out exactly as if each save had read it back, whatever the template holds (LF line ends, a
// character reference in an attribute, a processing instruction) and the sat's name.
TEST(MultiPassExport, PassSavesWriteTheSameFileAsSavesThatReadThePassFileBack) {
    ExportRig rig(27);
    WriteFile(rig.paths.templateFile,
              "<?xml version=\"1.0\"?>\n<?keep me?>\n<satellites>\n"
              "\t<sat name=\"A&#9;&#10;B\" flags=\"1\" position=\"1\"/>\n</satellites>\n");
    rig.Configure(kAll, kAll);
    rig.dialog.m_multiPass = true;
    rig.dialog.m_satName = "Tab\there";
    const fs::path passFile = rig.paths.tempDir / "1.xml";
    std::string previous;
    for (int pass = 0; pass < 3; ++pass) {
        rig.SetPass(pass % 2, pass / 2, {Carrier(1100000 + 1000 * pass)});
        const char* source = pass == 0 ? "" : "1.xml";
        SatellitesPassSaver fresh(rig.form, rig.dialog, rig.process, rig.paths);
        fresh.SavePassXml(source, "1.xml");
        const std::string reread = ReadFile(passFile);
#ifdef _WIN32  // the system DOM's document is read back from the file each time
        if (pass > 0) WriteFile(passFile, previous);
#else  // gone, so only the document kept from the previous save can give the same file
        fs::remove(passFile);
#endif
        rig.saver.SavePassXml(source, "1.xml");
        ASSERT_EQ(ReadFile(passFile), reread) << "pass " << pass;
        previous = reread;
    }
}

// A document whose save fails after leaving half a file where it was to go.
class HalfWritingParse final : public XMLParse {
public:
    HalfWritingParse() : m_inner(MakePlatformXmlParse()) {}
    bool Load(const fs::path& path) override { return m_inner->Load(path); }
    XMLNode Find(XMLNode parent, const std::string& name) override { return m_inner->Find(parent, name); }
    XMLNode FindLast(XMLNode parent, const std::string& name) override {
        return m_inner->FindLast(parent, name);
    }
    XMLNode FindNext(XMLNode node, const std::string& name) override { return m_inner->FindNext(node, name); }
    std::optional<std::string> GetAttribute(XMLNode element, const std::string& name) override {
        return m_inner->GetAttribute(element, name);
    }
    void RemoveChildren(XMLNode node) override { m_inner->RemoveChildren(node); }
    XMLNode CreateElement(XMLNode parent, const std::string& name) override {
        return m_inner->CreateElement(parent, name);
    }
    bool SetAttribute(XMLNode element, const std::string& name, const std::string& value) override {
        return m_inner->SetAttribute(element, name, value);
    }
    void AppendText(XMLNode node, const std::string& text) override { m_inner->AppendText(node, text); }
    bool Save(const fs::path& path) override {
        WriteFile(path, "<?xml version=\"1.0\"?>\n<satel");
        return false;
    }

private:
    std::unique_ptr<XMLParse> m_inner;
};

Strings FolderNames(const fs::path& folder) {
    Strings names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// The previous pass file is moved aside while a pass is saved: a save that fails puts it back
// as it was, one that succeeds leaves nothing of it behind.
TEST(MultiPassExport, AFailedPassSaveKeepsThePreviousPassFileAndNoneLeavesACopyBehind) {
    ExportRig rig(27);
    WriteFile(rig.paths.templateFile, kKeptTemplate);
    rig.Configure(kAll, kAll);
    rig.dialog.m_multiPass = true;
    const fs::path passFile = rig.paths.tempDir / "1.xml";
    rig.SetPass(0, 0, {Carrier(1100000)});
    rig.saver.SavePassXml("", "1.xml");
    const std::string firstPass = ReadFile(passFile);

    rig.SetPass(1, 0, {Carrier(1200000)});
    SatellitesPassSaver failing(rig.form, rig.dialog, rig.process, rig.paths,
                                [] { return std::make_unique<HalfWritingParse>(); });
    failing.SavePassXml("1.xml", "1.xml");
    EXPECT_EQ(ReadFile(passFile), firstPass);
    EXPECT_EQ(FolderNames(rig.paths.tempDir), Strings{"1.xml"});

    SatellitesPassSaver fresh(rig.form, rig.dialog, rig.process, rig.paths);
    fresh.SavePassXml("1.xml", "1.xml");
    EXPECT_NE(ReadFile(passFile).find("frequency=\"10950000\""), std::string::npos);
    EXPECT_NE(ReadFile(passFile).find("frequency=\"10850000\""), std::string::npos);
    EXPECT_EQ(FolderNames(rig.paths.tempDir), Strings{"1.xml"});
}

// Stopped before its first pass ended, a scan over both polarisations and bands has no pass file
// yet: what it found goes into a new sat of the installed template, as after a single pass.
TEST(MultiPassExport, ScanStoppedInItsFirstPassExportsWhatItFound) {
    auto driver = std::make_shared<ScriptedDriver>();
    ScanResultBlock found;
    found.count = 2;
    found.records[0] = Carrier(1100000);
    found.records[1] = Carrier(1101000);
    driver->AddPass({found});  // never finishes on its own
    ExportRig rig(27, driver);
    WriteFile(rig.paths.templateFile, kKeptTemplate);
    rig.Configure(kAll, kAll);
    rig.form.Click(ids::kStart);
    ASSERT_TRUE(rig.form.RunUntil([&] { return rig.form.ListCount(ids::kList) == 2; }));
    rig.form.Click(ids::kStop);
    rig.form.RunUntilIdle();
    rig.form.ClearMessages();
    rig.Output(kFormatXml, rig.dir.Path() / "satellites.xml");
    EXPECT_TRUE(rig.MessageTexts().empty());
    EXPECT_EQ(TranspondersBySat(rig.dir.Path() / "satellites.xml"),
              (Sats{{"10714000/0"}, kPass1}));
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Output goes on with the document the last pass save kept, once; a second Output reads the
// pass file back, and both must write the same bytes.
TEST(MultiPassExport, OutputWritesTheSameFileWhetherItTakesTheSavedDocumentOrReadsThePassFile) {
    ExportRig rig(27, FourPasses());
    WriteFile(rig.paths.templateFile, kKeptTemplate);
    rig.Configure(kAll, kAll);
    rig.Scan();
    rig.Output(kFormatXml, rig.dir.Path() / "taken.xml");
    rig.Output(kFormatXml, rig.dir.Path() / "read.xml");
    EXPECT_EQ(TranspondersBySat(rig.dir.Path() / "taken.xml"),
              (Sats{{"10714000/0"}, Join({kPass1, kPass2, kPass3, kPass4})}));
    EXPECT_EQ(ReadBytes(rig.dir.Path() / "taken.xml"), ReadBytes(rig.dir.Path() / "read.xml"));
    EXPECT_EQ(rig.MessageTexts(), Strings{"channel number is 6"});
}

// The saved document stands for the pass file only while the file is as the save left it.
TEST(MultiPassExport, PassFileChangedAfterTheScanIsReadBack) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        Strings messages;
        Sats sats;  // of the Output; empty when none is written
    };
    const Case cases[] = {
        {"rewritten", [](const fs::path& f) {
             WriteFile(f, "<satellites><sat name=\"mine\"><transponder frequency=\"1\" "
                          "polarization=\"0\"/></sat></satellites>");
         }, {}, {Join({{"1/0"}, kPass4})}},
        {"broken", [](const fs::path& f) { WriteFile(f, "<satellites><sat>"); },
         {"Load Config error!"}, {}},
        {"removed", [](const fs::path& f) { fs::remove(f); }, {"Load Config error!"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportRig rig(27, FourPasses());
        rig.Configure(kAll, kAll);
        rig.Scan();
        rig.form.ClearMessages();
        c.change(rig.paths.tempDir / "1.xml");
        const fs::path out = rig.dir.Path() / "satellites.xml";
        rig.Output(kFormatXml, out);
        EXPECT_EQ(rig.MessageTexts(), c.messages);
        if (c.sats.empty()) {
            EXPECT_FALSE(fs::exists(out));
        } else {
            EXPECT_EQ(TranspondersBySat(out), c.sats);
        }
    }
}

TEST(MultiPassExport, PassFileOfAnEarlierScanIsNotExtendedWhenTheTemplateIsGone) {
    ExportRig rig(27, Driver({{2, 1100000}, {1, 1300000}}));
    WriteFile(rig.paths.tempDir / "1.xml",
              "<satellites><sat name=\"old\"><transponder frequency=\"1\"/></sat></satellites>");
    fs::remove(rig.paths.templateFile);
    rig.Configure(kAll, 0);
    rig.Scan();
    rig.form.ClearMessages();
    rig.Output(kFormatXml, rig.dir.Path() / "satellites.xml");
    EXPECT_EQ(rig.MessageTexts(), Strings{"Load Config error!"});
    EXPECT_FALSE(fs::exists(rig.paths.tempDir / "1.xml"));
    EXPECT_FALSE(fs::exists(rig.dir.Path() / "satellites.xml"));
}

}  // namespace
}  // namespace veltra::test
