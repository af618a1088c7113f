// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>

#include "GuiRig.h"
#include "core/ControlIds.h"
#include "gui-qt/CarrierMapView.h"
#include "gui-qt/FittedLabel.h"
#include "map/MapInput.h"

namespace veltra::test {
namespace {

using qt::CarrierMapView;

CarrierMapView* MapOf(GuiRig& rig) {
    for (QWidget* child : rig.main->Window().findChildren<QWidget*>())
        if (auto* view = dynamic_cast<CarrierMapView*>(child)) return view;
    return nullptr;
}

// Pol and Band both "ALL", then Enter in the FreqUpper field: the four-pass scan.
void StartFourPassScan(GuiRig& rig) {
    for (int id : {ids::kPol, ids::kBand}) {
        QTest::keyClick(rig.Control<QComboBox>(id), Qt::Key_Down);
        QTest::keyClick(rig.Control<QComboBox>(id), Qt::Key_Down);
    }
    QTest::keyClick(rig.Control<QLineEdit>(ids::kFreqUpper), Qt::Key_Return);
}

std::string RowTitle(QTableWidget* table, int row) {
    auto cell = [&](int column) { return table->item(row, column)->data(Qt::UserRole).toByteArray().toStdString(); };
    return cell(0) + " MHz  " + cell(1) + " kS/s  " + cell(2) + "  " + cell(3);
}

// Every row of the list belongs to one bar, and every bar shows its first row's texts; a bar
// of two rows (one carrier measured in both band halves) says so.
void ExpectBarsFollowRows(CarrierMapView& view, QTableWidget* table) {
    const auto& scene = view.Scene();
    std::vector<int> seen(static_cast<std::size_t>(table->rowCount()), 0);
    for (const auto& bar : scene.bars) {
        ASSERT_FALSE(bar.rows.empty());
        EXPECT_EQ(bar.rows.front(), bar.row);
        for (const int row : bar.rows) {
            ASSERT_LT(row, table->rowCount());
            ++seen[static_cast<std::size_t>(row)];
        }
        EXPECT_EQ(bar.title.rfind(RowTitle(table, bar.row), 0), 0u) << bar.title;
        EXPECT_EQ(bar.title.find("found twice") != std::string::npos, bar.rows.size() == 2) << bar.title;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), table->rowCount());
}

QPoint CentreOf(const map::Rect& rect) {
    return QPoint(static_cast<int>(rect.x + rect.width / 2), static_cast<int>(rect.y + rect.height / 2));
}

TEST(CarrierMapView, FollowsTheRowsDuringAndAfterTheScan) {
    GuiRig rig;
    rig.OpenMain(1);
    auto* table = rig.Control<QTableWidget>(ids::kList);
    CarrierMapView* view = MapOf(rig);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->Scene().bars.empty());
    EXPECT_EQ(view->Scene().lanes.size(), 2u);
    StartFourPassScan(rig);
    // Mid-scan: rows have come in, the first pass still runs.
    ASSERT_TRUE(rig.RunUntil([&] { return table->rowCount() >= 3; }));
    EXPECT_TRUE(rig.Control<QPushButton>(ids::kStop)->isEnabled());
    ExpectBarsFollowRows(*view, table);
    ASSERT_TRUE(rig.RunUntil([&] {
        return rig.Control<QPushButton>(ids::kStart)->isEnabled() && !rig.prompts.messages.empty();
    }));
    ExpectBarsFollowRows(*view, table);
    // One row per carrier, the overlap's too: one bar per row.
    EXPECT_EQ(view->Scene().bars.size(), static_cast<std::size_t>(table->rowCount()));
    EXPECT_TRUE(view->Scene().switchX);  // both band halves
}

// Before any scan the whole map is hatched and says so; a scan stopped in its first pass of four
// leaves hatched what it never reached: V above its last carrier, all of H.
TEST(CarrierMapView, HatchesWhatNoPassHasSweptYet) {
    GuiRig rig;
    rig.OpenMain(1);
    CarrierMapView* view = MapOf(rig);
    ASSERT_TRUE(view);
    const auto& before = view->Scene();
    ASSERT_EQ(before.unscanned.size(), 2u);
    for (const auto& span : before.unscanned) {
        EXPECT_EQ(span.label, map::kNoScanLabel);
        EXPECT_DOUBLE_EQ(span.rect.width, before.plot.width);
    }
    auto* table = rig.Control<QTableWidget>(ids::kList);
    StartFourPassScan(rig);
    ASSERT_TRUE(rig.RunUntil([&] { return table->rowCount() >= 3; }));
    Click(rig.Control<QPushButton>(ids::kStop));
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Control<QPushButton>(ids::kStart)->isEnabled(); }));
    const auto& after = view->Scene();
    ASSERT_EQ(after.unscanned.size(), 2u);
    const auto& v = after.unscanned[0];
    const auto& h = after.unscanned[1];
    EXPECT_EQ(v.label, map::kUnscannedLabel);
    EXPECT_LT(v.rect.y, h.rect.y);
    EXPECT_DOUBLE_EQ(h.rect.width, after.plot.width);
    double lastBar = 0;
    for (const auto& bar : after.bars) lastBar = std::max(lastBar, bar.rect.x + bar.rect.width / 2);
    EXPECT_NEAR(v.rect.x, lastBar, 1.0);  // from the last carrier the pass reported
    EXPECT_NEAR(v.rect.x + v.rect.width, after.plot.x + after.plot.width, 1e-6);
}

class CarrierMapAfterScan : public ::testing::Test {
protected:
    void SetUp() override {
        m_rig.OpenMain(1);
        m_table = m_rig.Control<QTableWidget>(ids::kList);
        m_view = MapOf(m_rig);
        ASSERT_TRUE(m_view);
        StartFourPassScan(m_rig);
        ASSERT_TRUE(m_rig.RunUntil([&] {
            return m_rig.Control<QPushButton>(ids::kStart)->isEnabled() && !m_rig.prompts.messages.empty();
        }));
        ASSERT_GE(m_view->Scene().bars.size(), 2u);
    }

    GuiRig m_rig;
    QTableWidget* m_table = nullptr;
    CarrierMapView* m_view = nullptr;
};

TEST_F(CarrierMapAfterScan, HoveringABarShowsItsRowAndEmptySpaceShowsNothing) {
    const auto& bar = m_view->Scene().bars[1];
    QTest::mouseMove(m_view, CentreOf(bar.rect));
    EXPECT_EQ(m_view->toolTip().toStdString().rfind(RowTitle(m_table, bar.row), 0), 0u);
    const auto& plot = m_view->Scene().plot;
    QTest::mouseMove(m_view, QPoint(static_cast<int>(plot.x) - 5, static_cast<int>(plot.y) + 2));
    EXPECT_TRUE(m_view->toolTip().isEmpty());
}

TEST_F(CarrierMapAfterScan, ClickingABarSelectsItsRow) {
    for (std::size_t i : {std::size_t{0}, m_view->Scene().bars.size() - 1}) {
        const auto bar = m_view->Scene().bars[i];
        QTest::mouseClick(m_view, Qt::LeftButton, {}, CentreOf(bar.rect));
        const auto rows = m_table->selectionModel()->selectedRows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.front().row(), bar.row);
    }
}

TEST_F(CarrierMapAfterScan, SelectingARowHighlightsItsBar) {
    const auto bar = m_view->Scene().bars[0];
    const QColor highlight = m_view->palette().color(QPalette::Highlight);
    // The mark is drawn round the bar, just outside its left edge.
    const QPoint mark(static_cast<int>(bar.rect.x) - 2, CentreOf(bar.rect).y());
    EXPECT_NE(m_view->grab().toImage().pixelColor(mark), highlight);
    m_table->selectRow(bar.row);
    EXPECT_EQ(m_view->grab().toImage().pixelColor(mark), highlight);
    m_table->clearSelection();
    EXPECT_NE(m_view->grab().toImage().pixelColor(mark), highlight);
}

// The list's last column takes the width the others leave; the unit after FreqLower keeps a
// gap before the FreqUpper label.
TEST(MainWindowLayout, LastColumnFillsTheListAndUnitsHaveRoom) {
    GuiRig rig;
    rig.OpenMain(1);
    QTableView* table = rig.main->Window().ShownList(ids::kList);
    ASSERT_TRUE(table);
    const QHeaderView* header = table->horizontalHeader();
    EXPECT_EQ(header->sectionViewportPosition(3) + header->sectionSize(3), table->viewport()->width());
    QLabel* unit = nullptr;
    QLabel* upper = nullptr;
    for (QLabel* label : rig.main->Window().findChildren<QLabel*>()) {
        if (label->text() == "MHz" && !unit) unit = label;
        if (label->text() == "FreqUpper:") upper = label;
    }
    ASSERT_TRUE(unit && upper);
    const int unitEnd = unit->x() + unit->fontMetrics().horizontalAdvance(unit->text());
    EXPECT_GE(upper->x() - unitEnd, 10);
}

// A window made as small as 500×600 (a small screen, a tiled desktop) still shows the whole map
// at no less than its least height, and the Start button; the list gives up its height first.
TEST(MainWindowLayout, At500By600TheMapStaysInView) {
    GuiRig rig;
    rig.OpenMain(1);
    QWidget& window = rig.main->Window();
    QApplication::processEvents();  // shown and laid out, as a person finds it
    window.resize(500, 600);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(500, 600));
    const auto inWindow = [&](const QWidget* widget) {
        return window.rect().contains(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()));
    };
    CarrierMapView* view = MapOf(rig);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(inWindow(view));
    EXPECT_GE(view->height(), view->minimumSizeHint().height());
    EXPECT_TRUE(inWindow(rig.Control<QPushButton>(ids::kStart)));
    EXPECT_GE(rig.main->Window().ShownList(ids::kList)->height(), 40);  // a few rows still
}

// The text before "…" is a whole-word start of `full`: what follows it there is no letter.
void ExpectCutAfterAWord(const QString& shown, const QString& full) {
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    const QString kept = shown.chopped(1);
    ASSERT_TRUE(full.startsWith(kept)) << shown.toStdString();
    EXPECT_FALSE(full.at(kept.size()).isLetterOrNumber()) << shown.toStdString();
}

// A status text wider than the window is shown cut after a word with "…"; the form still holds
// all of it.
TEST(MainWindowLayout, TheStatusTextIsCutAfterAWord) {
    GuiRig rig;
    rig.OpenMain(1);
    const std::string text = "Scanning the simulated dish (built-in 105.0W satellite); no card was found, so every "
                             "carrier listed here is invented by the simulated tuner and its dish";
    rig.main->Form().SetText(ids::kStatus, text);
    QApplication::processEvents();
    auto* status = dynamic_cast<qt::FittedLabel*>(rig.main->Window().Control(ids::kStatus));
    ASSERT_TRUE(status);
    ExpectCutAfterAWord(status->ShownText(), QString::fromStdString(text));
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->ShownText()), status->contentsRect().width());
    EXPECT_EQ(rig.main->Form().GetText(ids::kStatus), text);
    rig.main->Form().SetText(ids::kStatus, "Blind Scan has completed!");
    EXPECT_EQ(status->ShownText(), "Blind Scan has completed!");
}

// The map's title follows the fields: a long Satellite Name is cut after a word with "…" and
// the LNB and the date stay in view.
TEST(MainWindowLayout, AMapTitleTooLongIsCutAfterAWord) {
    GuiRig rig;
    rig.OpenMain(1);
    const QString name = QStringLiteral("A satellite whose name somebody typed out in full with its operator, its "
                                        "orbital slot and the beams it serves");
    rig.main->Form().SetText(ids::kSatName, name.toStdString());
    rig.main->Form().SetText(ids::kPosition, "130");
    CarrierMapView* view = MapOf(rig);
    ASSERT_TRUE(view);
    const QStringList lines = view->ShownTitle();
    ASSERT_FALSE(lines.isEmpty());
    ExpectCutAfterAWord(lines.front().left(lines.front().indexOf(QChar(0x2026)) + 1), name);
    const QString all = lines.join(QStringLiteral(" "));
    EXPECT_TRUE(all.contains(QStringLiteral("13.0E"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Universal LNB 9750/10600 MHz"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QString::fromStdString(map::TodayText()))) << all.toStdString();
    QFont bold = view->font();
    bold.setBold(true);
    for (const QString& line : lines)
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(line), view->width() - 2 * map::kMapMargin) << line.toStdString();
}

}  // namespace
}  // namespace veltra::test
