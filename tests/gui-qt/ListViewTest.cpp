// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "GuiRig.h"
#include "core/ControlIds.h"
#include "gui-qt/CarrierMapView.h"

namespace veltra::test {
namespace {

using qt::CarrierMapView;

// The texts of a column in the order the table shows them.
std::vector<std::string> Column(QTableView* table, int column) {
    std::vector<std::string> texts;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts.push_back(model->index(row, column).data(Qt::UserRole).toByteArray().toStdString());
    return texts;
}

std::vector<long> Numbers(const std::vector<std::string>& texts) {
    std::vector<long> numbers;
    for (const auto& text : texts) numbers.push_back(std::stol(text));
    return numbers;
}

void ClickHeader(QTableView* table, int column) {
    QHeaderView* header = table->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void ClickRow(QTableView* table, int viewRow) {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(viewRow, 1)).center());
}

class ListAfterScan : public ::testing::Test {
protected:
    void SetUp() override {
        m_rig.OpenMain(1);
        m_table = m_rig.main->Window().ShownList(ids::kList);
        ASSERT_TRUE(m_table);
        QTest::keyClick(m_rig.Control<QComboBox>(ids::kPol), Qt::Key_Down);
        QTest::keyClick(m_rig.Control<QComboBox>(ids::kPol), Qt::Key_Down);  // ALL
        QTest::keyClick(m_rig.Control<QLineEdit>(ids::kFreqUpper), Qt::Key_Return);
        ASSERT_TRUE(m_rig.RunUntil([&] {
            return m_rig.Control<QPushButton>(ids::kStart)->isEnabled() && !m_rig.prompts.messages.empty();
        }));
        ASSERT_GE(m_table->model()->rowCount(), 10);
        m_specified = Column(m_table, 0);
        m_starts = Starts();
    }

    int Starts() {
        int starts = 0;
        for (const auto& call : m_rig.Tuner(1)->CallLog()) starts += call.command && call.command->command == 1;
        return starts;
    }

    GuiRig m_rig;
    QTableView* m_table = nullptr;  // the carriers as the person sees them
    std::vector<std::string> m_specified;  // the first column in the order the scan gave
    int m_starts = 0;                      // pass starts the driver was sent
};

// Enter in an open drop-down confirms the choice there and starts nothing: the list that was
// never exported stays.
TEST_F(ListAfterScan, EnterInAnOpenDropDownOnlyConfirmsTheChoice) {
    auto* diseqc = m_rig.Control<QComboBox>(ids::kDiseqc);
    diseqc->setFocus();
    QTest::keyClick(diseqc, Qt::Key_Down, Qt::AltModifier);  // opens the list
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "the drop-down did not open";
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Down);
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(diseqc->currentIndex(), 1);
    EXPECT_EQ(Column(m_table, 0), m_specified);
    EXPECT_TRUE(m_rig.Control<QPushButton>(ids::kStart)->isEnabled());
    EXPECT_EQ(Starts(), m_starts);
    // Enter in a field, the drop-down closed, starts a scan as it always has.
    QTest::keyClick(diseqc, Qt::Key_Return);
    EXPECT_EQ(Starts(), m_starts + 1);
}

// A click on a header sorts by its column (numbers by value), a second one the other way
// round, a third goes back to the scan's order; the logic's rows stay as they were.
TEST_F(ListAfterScan, HeaderClicksSortAndGoBackWhileTheLogicKeepsItsRows) {
    Form& form = m_rig.main->Form();
    const std::string firstCell = form.ListCell(ids::kList, 0, 0);
    ClickHeader(m_table, 1);
    const auto rates = Numbers(Column(m_table, 1));
    EXPECT_TRUE(std::is_sorted(rates.begin(), rates.end()));
    EXPECT_NE(Column(m_table, 0), m_specified);
    EXPECT_EQ(form.ListCell(ids::kList, 0, 0), firstCell);
    ClickHeader(m_table, 0);
    const auto frequencies = Numbers(Column(m_table, 0));
    EXPECT_TRUE(std::is_sorted(frequencies.begin(), frequencies.end()));
    ClickHeader(m_table, 0);
    const auto descending = Numbers(Column(m_table, 0));
    EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));
    ClickHeader(m_table, 0);
    EXPECT_EQ(Column(m_table, 0), m_specified);
}

// The row a person picks in the sorted list is the logic's selection and the map's highlight,
// and it stays selected when the order changes.
TEST_F(ListAfterScan, SelectionAndTheMapsHighlightFollowTheSortedRows) {
    ClickHeader(m_table, 0);
    ClickRow(m_table, 0);  // the lowest frequency
    const std::string lowest = Column(m_table, 0).front();
    Form& form = m_rig.main->Form();
    const int row = form.GetListSelection(ids::kList);
    ASSERT_GE(row, 0);
    EXPECT_EQ(form.ListCell(ids::kList, row, 0), lowest);
    CarrierMapView* view = nullptr;
    for (QWidget* child : m_rig.main->Window().findChildren<QWidget*>())
        if (auto* map = dynamic_cast<CarrierMapView*>(child)) view = map;
    ASSERT_TRUE(view);
    bool barOfRow = false;
    for (const auto& bar : view->Scene().bars) barOfRow |= bar.row == row && bar.title.rfind(lowest + " MHz", 0) == 0;
    EXPECT_TRUE(barOfRow) << "no bar of the selected row";
    ClickHeader(m_table, 0);  // descending: the same row, now last
    EXPECT_EQ(form.GetListSelection(ids::kList), row);
    EXPECT_EQ(m_table->selectionModel()->selectedRows().front().row(), m_table->model()->rowCount() - 1);
}

// A selected row leaves the headers as they were: no bold title, none clipped.
TEST_F(ListAfterScan, HeadersStayWholeWhenARowIsSelected) {
    ClickRow(m_table, 2);
    QHeaderView* header = m_table->horizontalHeader();
    for (int column = 0; column < m_table->model()->columnCount(); ++column) {
        const QString title = m_table->model()->headerData(column, Qt::Horizontal).toString();
        QFont font = header->font();
        const QVariant own = m_table->model()->headerData(column, Qt::Horizontal, Qt::FontRole);
        if (own.isValid()) font = own.value<QFont>();
        EXPECT_FALSE(font.bold()) << title.toStdString();
        EXPECT_FALSE(header->highlightSections());
        EXPECT_GT(header->sectionSize(column), QFontMetrics(font).horizontalAdvance(title)) << title.toStdString();
    }
}

}  // namespace
}  // namespace veltra::test
