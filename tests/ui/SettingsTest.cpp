// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>

#include "core/Utf8Path.h"
#include "settings/ProfileFile.h"
#include "ui/MainDialogRig.h"

namespace veltra::test {
namespace {

using Strings = std::vector<std::string>;

TEST(Settings, RoundTripRestoresEveryFieldAndSelection) {
    MainDialogRig first(0);
    first.Open();
    HeadlessForm& f = first.form;
    f.Choose(ids::kLnbType, 1);
    f.Type(ids::kFreqLower, "11800");
    f.Type(ids::kFreqUpper, "12600");
    f.Choose(ids::kPol, 2);
    f.Choose(ids::kBand, 1);
    f.Choose(ids::kDiseqc, 3);
    f.Type(ids::kFileName, "Mine");
    f.Type(ids::kSatName, "Sat & Co");
    f.Type(ids::kPosition, "-30");
    f.Choose(ids::kOutFormat, 1);
    first.Close();
    ASSERT_EQ(first.form.EndResult(), kResultCancel);
    EXPECT_EQ(ReadFile(first.configFile),
              "[Config]\r\nFreqlower=11800\r\nFrequpper=12600\r\nPol=2\r\n22k=1\r\nLNBType=1\r\n"
              "LOF1=10750\r\nLOF2=10600\r\nSwitch=11700\r\nDiseqc=3\r\nFileName=Mine\r\n"
              "SatName=Sat & Co\r\nPosition=-30\r\nOutFormat=1\r\n");

    MainDialogRig second(0);
    std::filesystem::copy_file(first.configFile, second.configFile);
    second.Open();
    HeadlessForm& g = second.form;
    EXPECT_EQ(g.GetComboSelection(ids::kLnbType), 1);
    EXPECT_FALSE(g.IsVisible(ids::kLof2));
    EXPECT_FALSE(g.IsVisible(ids::kLofSwitchLabel));
    EXPECT_EQ(g.GetText(ids::kLof1), "10750");
    EXPECT_EQ(g.GetText(ids::kFreqLower), "11800");
    EXPECT_EQ(g.GetText(ids::kFreqUpper), "12600");
    EXPECT_EQ(g.GetComboSelection(ids::kPol), 2);
    EXPECT_EQ(second.dialog->State().m_pol, 2);  // left at "ALL" until a Start
    EXPECT_EQ(g.GetComboSelection(ids::kBand), 1);
    EXPECT_EQ(g.GetComboSelection(ids::kDiseqc), 3);
    EXPECT_EQ(second.dialog->State().m_diseqc, 3);
    EXPECT_EQ(g.GetText(ids::kFileName), "Mine");
    EXPECT_EQ(g.GetText(ids::kSatName), "Sat & Co");
    EXPECT_EQ(g.GetText(ids::kPosition), "-30");
    EXPECT_EQ(g.GetComboSelection(ids::kOutFormat), 1);
    EXPECT_TRUE(second.MessageTexts().empty());
}

// Names with quotes or blanks at their edges come back as they were typed.
TEST(Settings, QuotesAndBlanksAtTheEdgesOfANameSurviveAClose) {
    MainDialogRig first(0);
    first.Open();
    first.form.Type(ids::kFileName, "'mine'");
    first.form.Type(ids::kSatName, "\"My Sat\"");
    first.form.Type(ids::kPosition, " 19.2E ");
    first.Close();
    MainDialogRig second(0);
    std::filesystem::copy_file(first.configFile, second.configFile);
    second.Open();
    EXPECT_EQ(second.form.GetText(ids::kFileName), "'mine'");
    EXPECT_EQ(second.form.GetText(ids::kSatName), "\"My Sat\"");
    EXPECT_EQ(second.form.GetText(ids::kPosition), " 19.2E ");
}

TEST(Settings, FirstSaveCreatesTheToolsConfigFolder) {
    MainDialogRig rig(0);
    rig.paths.configFile = rig.dir.Path() / "config" / "veltra-blindscan" / "config.ini";
    rig.Open();
    rig.Close();
    EXPECT_EQ(ReadProfileValue(rig.paths.configFile, "Config", "Freqlower"), "10700");
}

// A hand-written file without "Freqlower" (or with it empty) is no first start: every key it
// holds is loaded, and a close that changed nothing leaves it byte for byte.
TEST(Settings, AFileWithoutFreqlowerLoadsTheKeysItHoldsAndKeepsThem) {
    for (const char* lower : {"", "Freqlower=\r\n"}) {
        SCOPED_TRACE(lower);
        MainDialogRig rig(0);
        const std::string text = std::string("[Config]\r\n") + lower +
                                 "SatName=My Sat\r\nPosition=192\r\nLNBType=2\r\nLOF1=5150\r\nPol=1\r\n";
        rig.WriteConfig(text);
        rig.Open();
        EXPECT_EQ(rig.form.GetText(ids::kSatName), "My Sat");
        EXPECT_EQ(rig.form.GetText(ids::kPosition), "192");
        EXPECT_EQ(rig.form.GetComboSelection(ids::kLnbType), 2);
        EXPECT_EQ(rig.form.GetText(ids::kLof1), "5150");
        EXPECT_EQ(rig.form.GetComboSelection(ids::kPol), 1);
        EXPECT_TRUE(rig.MessageTexts().empty());
        rig.Close();
        EXPECT_EQ(ReadFile(rig.configFile), text);
    }
}

// A close writes what the person changed, and only that: the file's other lines stay as they
// were written, odd spellings and values that no rule took as they stood included.
TEST(Settings, ACloseWritesOnlyWhatThePersonChanged) {
    MainDialogRig rig(0);
    rig.WriteConfig("; mine\n[Config]\nfreqlower = 9000\nPol=1 (H)\nSatName=My Sat\n");
    rig.Open();
    EXPECT_EQ(rig.form.GetText(ids::kFreqLower), "10700");  // judged at start-up, not saved
    rig.form.Type(ids::kPosition, "19.2E");
    rig.Close();
#ifndef _WIN32  // the system's own functions lay the file out in their way
    EXPECT_EQ(ReadFile(rig.configFile),
              "; mine\r\n[Config]\r\nfreqlower = 9000\r\nPol=1 (H)\r\nSatName=My Sat\r\nPosition=19.2E\r\n");
#endif
    EXPECT_EQ(ReadProfileValue(rig.configFile, "Config", "Freqlower"), "9000");
    EXPECT_EQ(ReadProfileValue(rig.configFile, "Config", "Pol"), "1 (H)");
    EXPECT_EQ(ReadProfileValue(rig.configFile, "Config", "Position"), "19.2E");
    EXPECT_EQ(ReadProfileValue(rig.configFile, "Config", "LOF1"), "");
}

// Settings are a few hundred bytes: a larger file is something else, neither read nor written,
// and the close says so.
TEST(Settings, AFileOverOneMegabyteIsNeitherReadNorWritten) {
    MainDialogRig rig(0);
    const std::string text = "[Config]\r\nSatName=Mine\r\n; " + std::string(kProfileFileMax, 'x') + "\r\n";
    rig.WriteConfig(text);
    rig.Open();
    EXPECT_EQ(rig.form.GetText(ids::kSatName), "Veltra-VidorUviv (105W)");
    rig.form.Type(ids::kPosition, "19.2E");
    rig.Close();
    EXPECT_EQ(rig.MessageTexts(), Strings{"The settings were not saved to " + Utf8FromPath(rig.configFile) +
                                          ": it is larger than 1 MB and was left as it was."});
    EXPECT_EQ(ReadFile(rig.configFile), text);
}

// A folder that lets no new file be made (mode 555 for someone who is not root) gets the
// settings written in place, as the exports are.
TEST(Settings, AFolderRefusingNewFilesGetsTheSettingsWrittenInPlace) {
    TempDir dir;
    const auto file = dir.Path() / "config.ini";
    std::ofstream(file, std::ios::binary) << "[Config]\r\nSatName=Old\r\n";
    const auto openExistingOnly = [](std::ofstream& out, const std::filesystem::path& path, std::ios::openmode mode) {
        if (std::filesystem::exists(path)) out.open(path, mode);
    };
    ProfileFileStore store(file, ReplacingProfileWriter(openExistingOnly));
    {
        MainDialogRig rig(store, dir.Path());
        rig.Open();
        rig.form.Type(ids::kSatName, "New");
        rig.Close();
        EXPECT_TRUE(rig.MessageTexts().empty()) << ::testing::PrintToString(rig.MessageTexts());
    }
    EXPECT_EQ(ReadProfileValue(file, "Config", "SatName"), "New");
}

TEST(Settings, CBandFileLoadsWithItsRangeAndHiddenControls) {
    MainDialogRig rig(0);
    rig.WriteConfig("[config]\nLNBTYPE=2\nLOF1=5150\nfreqlower=3400\nFrequpper= 4000 \n");
    rig.Open();
    EXPECT_EQ(rig.form.GetComboSelection(ids::kLnbType), 2);
    EXPECT_FALSE(rig.form.IsVisible(ids::kLof2));
    EXPECT_FALSE(rig.form.IsVisible(ids::kLofSwitch));
    EXPECT_EQ(rig.form.GetText(ids::kFreqLower), "3400");
    EXPECT_EQ(rig.form.GetText(ids::kFreqUpper), "4000");
    EXPECT_TRUE(rig.MessageTexts().empty());
}

TEST(Settings, StoredRangeOutsideTheWindowIsJudgedAtStartUp) {
    MainDialogRig rig(0);
    rig.WriteConfig("[Config]\r\nFreqlower=9000\r\nFrequpper=12750\r\nLNBType=0\r\nLOF1=9750\r\nLOF2=10600\r\n");
    rig.Open();
    EXPECT_EQ(rig.MessageTexts(), Strings{"This Freqlow value is not within the scope"});
    EXPECT_EQ(rig.form.GetText(ids::kFreqLower), "10700");
}

// A missing upper edge takes the default, and the default is judged against the loaded
// oscillators like any stored value: LOF 2 = 5000 MHz puts 12750 MHz far outside the window.
TEST(Settings, AMissingUpperEdgeIsJudgedAtStartUpToo) {
    MainDialogRig rig(0);
    rig.WriteConfig("[Config]\r\nFreqlower=9000\r\nLNBType=0\r\nLOF1=9750\r\nLOF2=5000\r\n");
    rig.Open();
    const Strings messages = rig.MessageTexts();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.find("Frequp") != std::string::npos; }))
        << ::testing::PrintToString(messages);
    EXPECT_NE(rig.form.GetText(ids::kFreqUpper), "12750");
}

TEST(Settings, StandardFormatsAreStoredByTheirIndexes) {
    for (const char* format : {"2", "3"}) {
        MainDialogRig rig(0);
        rig.WriteConfig(std::string("[Config]\r\nFreqlower=10700\r\nFrequpper=12750\r\nOutFormat=") +
                        format + "\r\nLOF1=9750\r\nLOF2=10600\r\n");
        rig.Open();
        EXPECT_EQ(rig.form.GetComboSelection(ids::kOutFormat), std::stoi(format));
        rig.Close();
        EXPECT_EQ(ReadProfileValue(rig.configFile, "Config", "OutFormat"), format);
    }
}

// No selection is what the file's value gave: it stays in the file until a format is chosen,
// and a save with none chosen then writes -1.
TEST(Settings, OutFormatNamingNoItemStaysUntilTheSelectionChanges) {
    MainDialogRig rig(0);
    rig.WriteConfig("[Config]\r\nFreqlower=10700\r\nFrequpper=12750\r\nOutFormat=7\r\nLOF1=9750\r\nLOF2=10600\r\n");
    rig.Open();
    EXPECT_EQ(rig.form.GetComboSelection(ids::kOutFormat), -1);
    rig.dialog->OnCancel();
    EXPECT_EQ(ReadProfileValue(rig.configFile, "Config", "OutFormat"), "7");
    rig.form.Choose(ids::kOutFormat, 1);
    rig.dialog->OnCancel();
    EXPECT_EQ(ReadProfileValue(rig.configFile, "Config", "OutFormat"), "1");
    rig.form.SetComboSelection(ids::kOutFormat, -1);
    rig.dialog->OnCancel();
    EXPECT_EQ(ReadProfileValue(rig.configFile, "Config", "OutFormat"), "-1");
}

TEST(Settings, LongValuesAndHugeNumbersAreCutAndSaturated) {
    MainDialogRig rig(0);
    const std::string longName(300, 'n');
    rig.WriteConfig("[Config]\r\nFreqlower=10700\r\nFrequpper=12750\r\nLOF1=99999999999999\r\n"
                    "LOF2=10600\r\nSatName=" + longName + "\r\n");
    rig.Open();
    EXPECT_EQ(rig.form.GetText(ids::kSatName), std::string(259, 'n'));
    EXPECT_EQ(rig.dialog->State().m_lof1, 2147483647);
}

TEST(Settings, FrequenciesBeyondA32BitWindowAreStillJudged) {
    // Oscillators at the 32-bit limit put the circular window beyond every 32-bit frequency.
    MainDialogRig rig(0);
    rig.WriteConfig("[Config]\r\nFreqlower=99999999999\r\nFrequpper=12750\r\nLNBType=1\r\n"
                    "LOF1=99999999999\r\n");
    rig.Open();
    const Strings messages = rig.MessageTexts();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "This Freqlow value is not within the scope");
}

// A program folder beyond ASCII (on Windows, beyond the system's code page too) and a value
// with a degree sign keep working.
TEST(ProfileFile, FoldersAndValuesBeyondAsciiRoundTrip) {
    TempDir dir;
    const auto folder = dir.Path() / PathFromUtf8("\xD0\xA1\xD0\xBF\xD1\x83\xD1\x82\xD0\xBD\xD0\xB8\xD0\xBA");
    std::filesystem::create_directories(folder);
    const auto file = folder / "config.ini";
    const std::string name = "Astra 19.2\xC2\xB0" "E";
    EXPECT_EQ(WriteProfileValue(file, "Config", "SatName", name, true), 0);
    EXPECT_EQ(ReadProfileValue(file, "Config", "SatName"), name);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(ProfileFile, KeepsOtherSectionsAndKeysAndMatchesNamesWithoutCase) {
    TempDir dir;
    const auto file = dir.Path() / "p.ini";
    std::ofstream(file, std::ios::binary) << "; note\r\n[Other]\r\nkey=1\r\n\r\n[Config]\r\nA=old\r\n";
    EXPECT_EQ(WriteProfileValue(file, "config", "a", "new", true), 0);
    EXPECT_EQ(WriteProfileValue(file, "Config", "B", "2", true), 0);
    EXPECT_EQ(WriteProfileValue(file, "Config", "C", "3", false), 1);  // absent: not written
    EXPECT_EQ(WriteProfileValue(file, "Third", "x", "y", true), 0);
#ifndef _WIN32
    // Windows writes through its own profile functions, whose layout of the lines is theirs.
    EXPECT_EQ(ReadFile(file),
              "; note\r\n[Other]\r\nkey=1\r\n\r\n[Config]\r\na=new\r\nB=2\r\n[Third]\r\nx=y\r\n");
#endif
    EXPECT_EQ(ReadProfileValue(file, "CONFIG", "A"), "new");
    EXPECT_EQ(ReadProfileValue(file, "Config", "b"), "2");
    EXPECT_EQ(ReadProfileValue(file, "Third", "x"), "y");
    EXPECT_EQ(ReadProfileValue(file, "OTHER", "KEY"), "1");
    EXPECT_EQ(ReadProfileValue(file, "Config", "C"), "");
    EXPECT_EQ(ReadProfileValue(dir.Path() / "missing.ini", "Config", "a"), "");
    EXPECT_NE(WriteProfileValue(dir.Path() / "no" / "such" / "dir.ini", "S", "k", "v", true), 0);
}

}  // namespace
}  // namespace veltra::test
