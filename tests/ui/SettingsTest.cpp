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

TEST(Settings, EmptyFreqlowerLoadsNothingButTheFirstLnbType) {
    MainDialogRig rig(0);
    rig.WriteConfig("[Config]\r\nFreqlower=\r\nLNBType=2\r\nLOF1=5150\r\nPol=1\r\nFileName=X\r\n");
    rig.Open();
    EXPECT_EQ(rig.form.GetComboSelection(ids::kLnbType), 0);
    EXPECT_EQ(rig.form.GetText(ids::kLof1), "9750");
    EXPECT_EQ(rig.form.GetComboSelection(ids::kPol), 0);
    EXPECT_EQ(rig.form.GetText(ids::kFileName), "Veltra-VidorUviv");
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

TEST(Settings, OutFormatNamingNoItemIsWrittenBackAsMinusOne) {
    MainDialogRig rig(0);
    rig.WriteConfig("[Config]\r\nFreqlower=10700\r\nFrequpper=12750\r\nOutFormat=7\r\nLOF1=9750\r\nLOF2=10600\r\n");
    rig.Open();
    EXPECT_EQ(rig.form.GetComboSelection(ids::kOutFormat), -1);
    rig.Close();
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
