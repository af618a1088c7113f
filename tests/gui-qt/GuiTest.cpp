// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "GuiRig.h"
#include "app/Application.h"
#include "core/ControlIds.h"
#include "version/BuildVersion.h"

namespace veltra::test {
namespace {

using qt::FormWindow;
using qt::ShownDialog;

constexpr const char* kCompleted = "Blind Scan has completed!";

// The worker's last updates of a scan have reached the window.
bool ScanEnded(GuiRig& rig) {
    // Start is checked as well as the text, so the wait lasts until the window has re-enabled it
    // after the scan.
    return rig.Text(ids::kStatus) == kCompleted && rig.Control<QPushButton>(ids::kStart)->isEnabled();
}

// Reads through the view's model, so the same helper serves the table widget and the view the
// person sees, in the order each shows.
std::vector<std::string> ColumnTexts(QTableView* table, int column) {
    std::vector<std::string> texts;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts.push_back(model->index(row, column).data().toString().toStdString());
    }
    return texts;
}

// Binary mode keeps the CRLF line ends that the INI checks look for; a missing file gives an empty
// string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A person's choice in a drop-down list, by keyboard.
void ChooseByKeys(QComboBox* combo, int downPresses) {
    // Each Down moves one item from the current choice, so the count is relative to what is
    // selected now.
    for (int i = 0; i < downPresses; ++i) QTest::keyClick(combo, Qt::Key_Down);
}

// Starts a scan the way a person would: Pol chosen, then Enter in the FreqUpper field.
void StartScan(GuiRig& rig, int polDownPresses) {
    // Pol is chosen before Enter, so the scan starts with that polarization.
    ChooseByKeys(rig.Control<QComboBox>(ids::kPol), polDownPresses);
    QTest::keyClick(rig.Control<QLineEdit>(ids::kFreqUpper), Qt::Key_Return);
}

QAction* MenuCommand(QWidget& window, int command) {
    for (QAction* action : window.actions()) {
        // Separators are skipped; a command found nowhere gives nullptr.
        if (!action->isSeparator() && action->data().toInt() == command) return action;
    }
    return nullptr;
}

struct StartUpSeen {
    std::vector<int> templates;
    std::vector<std::string> deviceItems;
    // -2 stays distinguishable both from row 0 and from the -1 that currentRow gives when no row
    // is current.
    int initialSelection = -2;
    std::string mainTitle;
    std::string aboutTitle;
    std::string aboutVersion;
};

// Start-up as a person meets it: the device list, then the main window; the about box from the
// window menu; closing the window ends the program.
TEST(DesktopGui, DeviceListChoiceOpensTheMainWindowWithItsTitle) {
    GuiRig rig;
    StartUpSeen seen;
    // The hook runs for each dialog shown and tells them apart by template id: 131 holds the
    // device list, 102 the main window, 100 the about box.
    rig.session.host.SetOnShown([&](ShownDialog& d) {
        FormWindow& window = d.Window();
        seen.templates.push_back(window.TemplateId());
        if (window.TemplateId() == 131) {
            auto* list = window.ControlAs<QListWidget>(ids::kList);
            for (int i = 0; i < list->count(); ++i) seen.deviceItems.push_back(list->item(i)->text().toStdString());
            seen.initialSelection = list->currentRow();
            // The person's actions are posted, so they run from the event loop after the hook has
            // returned and the dialog is up.
            rig.session.ui.Post([list, &window] {
                // Clicks the second row, at the centre of its rectangle in viewport coordinates.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  list->visualItemRect(list->item(1)).center());
                Click(window.ControlAs<QPushButton>(ids::kOk));
            });
        } else if (window.TemplateId() == 102) {
            seen.mainTitle = window.windowTitle().toStdString();
            rig.session.ui.Post([&window] {
                QAction* about = MenuCommand(window, 16);
                if (about) about->trigger();  // returns once the about box has closed
                EXPECT_NE(about, nullptr) << "no about command in the window menu";
                // Closing the main window is what ends the program, so InitInstance can return.
                window.close();
            });
        } else if (window.TemplateId() == 100) {
            seen.aboutTitle = window.windowTitle().toStdString();
            seen.aboutVersion = window.ControlAs<QLabel>(ids::kPosition)->text().toStdString();
            rig.session.ui.Post([&window] { Click(window.ControlAs<QPushButton>(ids::kOk)); });
        }
    });
    Application app(rig.session.Deps());
    // The whole start-up runs inside this call, driven by the hook above.
    EXPECT_FALSE(app.InitInstance());

    EXPECT_EQ(seen.templates, (std::vector<int>{131, 102, 100}));
    ASSERT_EQ(seen.deviceItems.size(), 8u);
    EXPECT_EQ(seen.deviceItems[0], "Veltra Orbiter DVB-S2 Tuner  (simulated)");
    EXPECT_EQ(seen.deviceItems[7], "Zelvor PCIe Satellite Receiver  (simulated)");
    EXPECT_EQ(seen.initialSelection, 0);
    // The mark is for the eye only: the logic gets the device's own name.
    EXPECT_EQ(rig.session.process.selectedDeviceName, "Veltra 3200 DVB-S2 Tuner A");
    EXPECT_EQ(seen.mainTitle, "Veltra 3200 DVB-S2 Tuner A (1) - Version " + std::string(kBuildVersion));
    EXPECT_EQ(seen.aboutTitle, "Veltra Blind Scan Tool");
    EXPECT_EQ(seen.aboutVersion, kBuildVersion);
    EXPECT_TRUE(rig.prompts.messages.empty());
    // The clock is virtual, so the start-up pause costs no real time.
    EXPECT_GE(rig.clock.NowMs(), 1000);  // the start-up pause, in virtual time
}

TEST(DesktopGui, TwoPassScanFillsTheListAndOutputWritesTheIniFile) {
    GuiRig rig;
    rig.OpenMain(1);
    auto* table = rig.Control<QTableWidget>(ids::kList);
    auto* output = rig.Control<QPushButton>(ids::kOutput);
    // Output stays disabled until a scan has listed carriers.
    EXPECT_FALSE(output->isEnabled());
    StartScan(rig, 2);  // Pol: ALL
    EXPECT_TRUE(rig.Control<QPushButton>(ids::kStop)->isEnabled());
    ASSERT_TRUE(rig.RunUntil([&] { return ScanEnded(rig); }));

    ASSERT_GT(table->rowCount(), 0);
    const auto pols = ColumnTexts(table, 2);
    EXPECT_EQ(std::set<std::string>(pols.begin(), pols.end()), (std::set<std::string>{"V", "H"}));
    // What the person sees: the carriers' table, with the list's columns.
    QTableView* shown = rig.main->Window().ShownList(ids::kList);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ColumnTexts(shown, 0), ColumnTexts(table, 0));
    const auto title = [&](int column) { return shown->model()->headerData(column, Qt::Horizontal).toString(); };
    EXPECT_EQ(title(0), "Carrier_Freq(MHz)");
    EXPECT_EQ(title(1), "Symbol_Rate(kS/s)");
    EXPECT_EQ(title(3), "Oper_Mode");
    EXPECT_GE(shown->horizontalHeader()->sectionSize(0), 120);
    EXPECT_EQ(rig.Control<QProgressBar>(ids::kProgress)->value(), 100);
    ASSERT_TRUE(output->isEnabled());
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    // The carrier count is whatever follows the fixed prefix in the single message shown after the
    // scan.
    const std::string count = rig.prompts.messages[0].text.substr(std::string("channel number is ").size());

    const auto file = rig.session.paths.programDir / "scan.ini";
    // The answer is queued before the click, so AskSaveFile returns this path instead of
    // cancelling.
    rig.prompts.saveAnswers.push_back(file.string());
    Click(output);
    ASSERT_EQ(rig.prompts.saveRequests.size(), 1u);
    EXPECT_EQ(rig.prompts.saveRequests[0].initialName, "Veltra-VidorUviv");
    EXPECT_EQ(rig.prompts.saveRequests[0].defaultExtension, "ini");
    const std::string ini = ReadFile(file);
    EXPECT_NE(ini.find("[SATTYPE]\r\n1=1050\r\n2=Veltra-VidorUviv (105W)\r\n"), std::string::npos) << ini;
    // The [DVB] section's 0= entry holds the count, and an entry keyed by that count follows.
    EXPECT_NE(ini.find("[DVB]\r\n0=" + count + "\r\n1="), std::string::npos) << ini;
    EXPECT_NE(ini.find("\r\n" + count + "="), std::string::npos) << ini;

    rig.main->Window().close();
    // With no scan running, closing ends the dialog at once.
    EXPECT_TRUE(rig.main->Ended());
}

TEST(DesktopGui, EnterStartsFromAnyFieldButEscNeverCloses) {
    GuiRig rig;
    rig.OpenMain(1);
    QTest::keyClick(rig.Control<QLineEdit>(ids::kFreqLower), Qt::Key_Escape);
    // Esc is sent both to a field and to the window; neither may close it.
    QTest::keyClick(&rig.main->Window(), Qt::Key_Escape);
    EXPECT_TRUE(rig.main->Window().isVisible());
    EXPECT_FALSE(rig.main->Ended());
    QTest::keyClick(rig.Control<QComboBox>(ids::kDiseqc), Qt::Key_Return);
    EXPECT_FALSE(rig.Control<QPushButton>(ids::kStart)->isEnabled());
    EXPECT_TRUE(rig.Control<QPushButton>(ids::kStop)->isEnabled());
    // The key is sent to the window while Start is disabled; the count below shows it started
    // nothing.
    QTest::keyClick(&rig.main->Window(), Qt::Key_Enter);  // while the scan runs: nothing
    ASSERT_TRUE(rig.RunUntil([&] { return ScanEnded(rig); }));
    int starts = 0;
    // Tuner calls whose command is 1 are the ones this test counts as scan starts.
    for (const auto& call : rig.Tuner(1)->CallLog()) starts += call.command && call.command->command == 1;
    EXPECT_EQ(starts, 1);
}

// Numeric fields take digits only, up to their limit; the program's own texts are not cut.
TEST(DesktopGui, NumericFieldsTakeDigitsOnlyUpToTheirLimit) {
    GuiRig rig;
    rig.OpenMain(1);
    auto* freqLower = rig.Control<QLineEdit>(ids::kFreqLower);
    freqLower->clear();
    // Non-digits are dropped and the limit cuts the rest, e.g. "1a2-3 4567" keeps 1234567 and then
    // only its first five digits, "12345".
    QTest::keyClicks(freqLower, "1a2-3 4567");
    EXPECT_EQ(freqLower->text(), "12345");
    auto* satName = rig.Control<QLineEdit>(ids::kSatName);
    satName->clear();
    QTest::keyClicks(satName, "Sat-1 (13E)");
    EXPECT_EQ(satName->text(), "Sat-1 (13E)");
}

TEST(DesktopGui, ClosingDuringAScanIsRefusedAndTheScanGoesOn) {
    GuiRig rig;
    rig.OpenMain(1);
    StartScan(rig, 0);  // Pol: V
    // Waiting for some progress makes sure the scan is really under way before the close is tried.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Control<QProgressBar>(ids::kProgress)->value() >= 1; }));
    rig.main->Window().close();
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    EXPECT_EQ(rig.prompts.messages[0].text, "It is on Scanning,Please stop it first!");
    EXPECT_EQ(rig.prompts.messages[0].caption, "Notice");
    EXPECT_EQ(rig.prompts.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(rig.main->Window().isVisible());
    EXPECT_FALSE(rig.main->Ended());
    EXPECT_TRUE(rig.RunUntil([&] { return ScanEnded(rig); }));
}

// Between two passes the scan is still running: closing is refused as during a pass, the next
// pass follows, and once the scan is over the window closes.
TEST(DesktopGui, ClosingBetweenPassesIsRefusedUntilTheScanEnds) {
    GuiRig rig;
    rig.OpenMain(1);
    StartScan(rig, 2);  // Pol: ALL
    // The continuation timer running marks the gap between the two passes.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.main->Form().TimerActive(ids::kContinuationTimer); }));
    rig.main->Window().close();
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    EXPECT_EQ(rig.prompts.messages[0].text, "It is on Scanning,Please stop it first!");
    EXPECT_FALSE(rig.main->Ended());
    ASSERT_TRUE(rig.RunUntil([&] { return ScanEnded(rig); }));
    int starts = 0;
    for (const auto& call : rig.Tuner(1)->CallLog()) starts += call.command && call.command->command == 1;
    // Two starts, one per polarization pass, show the refused close did not stop the second pass.
    EXPECT_EQ(starts, 2);
    rig.main->Window().close();
    ASSERT_TRUE(rig.main->Ended());
    EXPECT_EQ(rig.main->Finish(), kResultCancel);
}

struct NoticeSeen {
    std::string caption;
    std::string firstText;
    // Starts true, so the later check that it is false proves the hook really read the button.
    bool okAtFirst = true;
    bool stayedOpen = false;
    std::int64_t shownAt = 0;
    std::int64_t okEnabledAt = 0;
    std::string lastText;
    int lastProgress = 0;
};

// After a scan with a tuner of the combined group, closing shows the notice until its progress
// has run; only then do the notice and the main window close.
TEST(DesktopGui, NoticeRunsOnCloseAfterAScanWithACombinedTuner) {
    GuiRig rig;
    // Device 0 is the combined-group tuner, which is left in blind-scan status after a scan.
    rig.OpenMain(0);
    StartScan(rig, 0);
    ASSERT_TRUE(rig.RunUntil([&] { return ScanEnded(rig); }));
    ASSERT_TRUE(rig.Tuner(0)->InBlindScanStatus());

    NoticeSeen seen;
    // Declared outside the hook, so the lambda can reschedule itself through the reference.
    std::function<void()> look;
    rig.session.host.SetOnShown([&](ShownDialog& d) {
        FormWindow& window = d.Window();
        auto* ok = window.ControlAs<QPushButton>(ids::kOk);
        auto* text = window.ControlAs<QLabel>(ids::kNoticeText);
        seen.caption = window.windowTitle().toStdString();
        seen.firstText = text->text().toStdString();
        seen.okAtFirst = ok->isEnabled();
        seen.shownAt = rig.clock.NowMs();
        rig.session.ui.Post([&, ok, text] {
            // Esc, Return and close are all tried while OK is disabled; none may close the notice.
            QTest::keyClick(&window, Qt::Key_Escape);
            QTest::keyClick(&window, Qt::Key_Return);
            window.close();
            seen.stayedOpen = window.isVisible() && !d.Ended();
            // The person looks again every second and presses OK once it can be pressed.
            look = [&, ok, text] {
                // Until OK is enabled, the person looks again after another 1000 virtual ms.
                if (!ok->isEnabled()) return rig.ReactAfter(1000, look);
                seen.okEnabledAt = rig.clock.NowMs();
                seen.lastText = text->text().toStdString();
                seen.lastProgress = window.ControlAs<QProgressBar>(ids::kProgress)->value();
                Click(ok);
            };
            rig.ReactAfter(1000, look);
        });
    });
    // The close returns only after the notice has been dismissed, which the checks below rely on.
    rig.main->Window().close();

    EXPECT_TRUE(rig.main->Ended());
    EXPECT_EQ(seen.caption, "Notice");
    EXPECT_EQ(seen.firstText, "It is on changing Blind Status to Normal Status,Please wait a few second!");
    EXPECT_FALSE(seen.okAtFirst);
    EXPECT_TRUE(seen.stayedOpen);
    // At least 6000 virtual ms passed between the notice appearing and OK becoming enabled.
    EXPECT_GE(seen.okEnabledAt - seen.shownAt, 6000);
    EXPECT_EQ(seen.lastText, "Changed to Normal Status success,you can close Blind Scan Tool now,Thanks!");
    EXPECT_EQ(seen.lastProgress, 100);
    EXPECT_FALSE(rig.Tuner(0)->InBlindScanStatus());  // returned to normal status
}

}  // namespace
}  // namespace veltra::test
