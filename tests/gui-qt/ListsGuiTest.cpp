// SPDX-License-Identifier: MIT
// The list and the exports as a person meets them in the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "GuiRig.h"
#include "core/ControlIds.h"
#include "gui-qt/QtPrompts.h"
#include "support/TempDir.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

// Both polarisations of the low band, started by Enter, run to the end.
void ScanBothPolarisations(GuiRig& rig) {
    // Two Down presses move the polarisation drop-down to its third entry, "ALL", so both
    // polarisations are scanned.
    for (int i = 0; i < 2; ++i) QTest::keyClick(rig.Control<QComboBox>(ids::kPol), Qt::Key_Down);
    // Return in a field starts the scan; only the polarisation was changed, so the band stays the
    // low one.
    QTest::keyClick(rig.Control<QLineEdit>(ids::kFreqUpper), Qt::Key_Return);
    // Done means both the completion text and an enabled Start button, so the rig has gone back to
    // idle; a failed ASSERT here returns only from this helper, not from the test.
    ASSERT_TRUE(rig.RunUntil([&] {
        return rig.Text(ids::kStatus) == "Blind Scan has completed!" &&
               rig.Control<QPushButton>(ids::kStart)->isEnabled();
    }));
}

// The built-in satellite's 11144 MHz V and 11145 MHz H are both measured at 11144 MHz.
TEST(ListsGui, EachPolarisationOfAFrequencyHasItsRow) {
    GuiRig rig;
    rig.OpenMain(1);
    ScanBothPolarisations(rig);
    auto* table = rig.Control<QTableWidget>(ids::kList);
    std::set<std::string> rows;
    // The key joins the frequency (column 0) and the polarisation (column 2), so two rows with the
    // same frequency but different polarisations count as distinct keys.
    for (int row = 0; row < table->rowCount(); ++row)
        rows.insert(table->item(row, 0)->text().toStdString() + " " + table->item(row, 2)->text().toStdString());
    // Any repeated frequency and polarisation pair makes the set smaller than the row count.
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(table->rowCount())) << "a carrier listed twice";
    EXPECT_TRUE(rows.count("11144 V") == 1 && rows.count("11144 H") == 1)
        << [&] { std::string all; for (const auto& r : rows) all += r + ", "; return all; }();
    rig.main->Window().close();
}

TEST(ListsGui, OutputOntoASatellitesListAsksToUpdateItAndSaysWhatChanged) {
    GuiRig rig;
    rig.OpenMain(1);
    ScanBothPolarisations(rig);
    // The copy lands in the program directory, where the queued save answer points.
    const fs::path list = rig.session.paths.programDir / "mine.xml";
    fs::copy_file(fs::path(VELTRA_TEST_DATA) / "satellites-public.xml", list);
    // Three Down presses choose the fourth output format, the one whose save checks for an
    // existing satellites list.
    for (int i = 0; i < 3; ++i) QTest::keyClick(rig.Control<QComboBox>(ids::kOutFormat), Qt::Key_Down);
    // The answer is queued before the click, so the faked prompt returns this path instead of
    // showing a dialog.
    rig.prompts.saveAnswers.push_back(list.string());
    Click(rig.Control<QPushButton>(ids::kOutput));

    ASSERT_EQ(rig.prompts.saveRequests.size(), 1u);
    // The question is built from the save request and the chosen file's contents; the 207 other
    // satellites come from the public data file.
    EXPECT_EQ(qt::ExistingFileQuestion(rig.prompts.saveRequests[0], list.string()),
              "mine.xml is a satellites list. Update its 105.0W entry with this scan? Its transponders on "
              "V 10700\u201311900 MHz, H 10700\u201311900 MHz are replaced; its other transponders and its "
              "207 other satellites stay as they are.");  // the low band's two passes, run to their end
    // A file that is no list gets the usual question.
    const fs::path other = rig.session.paths.programDir / "notes.xml";
    std::ofstream(other) << "<notes/>";
    // The same request with a file that is not a list falls back to the plain overwrite question,
    // so the question depends on the file, not the request.
    EXPECT_EQ(qt::ExistingFileQuestion(rig.prompts.saveRequests[0], other.string()),
              "notes.xml already exists. Do you want to replace it?");
    const std::string status = rig.Text(ids::kStatus);
    EXPECT_EQ(status.rfind("Updated 105.0W in " + list.string() + ": ", 0), 0u) << status;
    EXPECT_NE(status.find("; 207 other satellites kept"), std::string::npos) << status;
    // The update is reported in the status text; the only message box is the one from the scan.
    EXPECT_TRUE(rig.prompts.messages.size() == 1) << "only the scan's count";
    rig.main->Window().close();
}


// The window tells the same refusal as the command line, in its message box.
TEST(ListsGui, OutputOntoADamagedListSaysWhyAndLeavesIt) {
    GuiRig rig;
    rig.OpenMain(1);
    ScanBothPolarisations(rig);
    const fs::path list = rig.session.paths.programDir / "mine.xml";
    std::string bytes = ReadFile(fs::path(VELTRA_TEST_DATA) / "satellites-public.xml");
    // The 11-character name becomes one with a bare ampersand, which makes the XML not
    // well-formed.
    bytes.replace(bytes.find("Astra 1N/1P"), 11, "Astra & co");
    // Writing in binary keeps the bytes exact, so the later comparison can be byte for byte.
    std::ofstream(list, std::ios::binary) << bytes;
    for (int i = 0; i < 3; ++i) QTest::keyClick(rig.Control<QComboBox>(ids::kOutFormat), Qt::Key_Down);
    rig.prompts.saveAnswers.push_back(list.string());
    // Messages already shown by the scan are counted, so only the save's own message is checked.
    const std::size_t before = rig.prompts.messages.size();
    Click(rig.Control<QPushButton>(ids::kOutput));

    ASSERT_EQ(rig.prompts.messages.size(), before + 1);
    EXPECT_EQ(rig.prompts.messages.back().text,
              "Save file error!\n" + list.string() +
                  ": it does not parse as XML (line 1781: not well-formed (invalid token)); the file was left as it is");
    EXPECT_EQ(ReadFile(list), bytes);
    rig.main->Window().close();
}

}  // namespace
}  // namespace veltra::test
