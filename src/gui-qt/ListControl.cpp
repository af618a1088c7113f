// SPDX-License-Identifier: MIT
#include "gui-qt/ListControl.h"

#include <algorithm>

#include <QHeaderView>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>

#include "gui-qt/QtText.h"

namespace veltra::qt {
namespace {

// Added to the measured title width in ShowColumns as plain pixels, not scaled by the screen's
// dots per inch.
constexpr int kTitleRoom = 28;  // the header's margins and its sort mark

// Left, and any value the switch does not list, falls through to left alignment; every result is
// also centred vertically.
Qt::Alignment ToQtAlignment(ColumnAlign align) {
    switch (align) {
        case ColumnAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
        case ColumnAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        case ColumnAlign::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Reads the logic's text from kCellTextRole, not the shown text, so a display mark appended by
// SetTextOf never comes back to the logic; a null item gives an empty string.
template <class Item>
std::string TextOf(const Item* item) {
    return item ? item->data(kCellTextRole).toByteArray().toStdString() : std::string();
}

// Both roles are set together: the exact text for Cell to return, and the text plus mark for the
// person to see.
template <class Item>
void SetTextOf(Item& item, const std::string& text, const QString& mark) {
    item.setData(kCellTextRole, QByteArray::fromStdString(text));
    item.setText(ToQString(text) + mark);
}

}  // namespace

// qobject_cast gives null for any other widget kind, so at most one of the two pointers is set; a
// widget of neither kind leaves the control invalid, and every operation then does nothing or
// returns -1, 0 or an empty string.
ListControl::ListControl(QWidget* widget, QString mark)
    : m_box(qobject_cast<QListWidget*>(widget)),
      m_table(qobject_cast<QTableWidget*>(widget)),
      m_mark(std::move(mark)) {}

// Column widths are the template's pixels at 96 dots per inch, scaled to the screen.
void ShowColumns(QTableView& view, const std::vector<ListColumn>& columns) {
    // Example: a width of 100 at 144 dots per inch gives a scale of 1.5 and 150 pixels; a title
    // measuring 140 pixels needs 168, so the section gets 168.
    QHeaderView* header = view.horizontalHeader();
    const double scale = view.logicalDpiX() / 96.0;
    // Stops at whichever is shorter, the given columns or the model's columns, so extra entries on
    // either side are ignored.
    for (int i = 0; i < static_cast<int>(columns.size()) && i < view.model()->columnCount(); ++i) {
        const ListColumn& column = columns[static_cast<std::size_t>(i)];
        const QString title = ToQString(column.title);
        // The header data goes through the model, so this works for any QTableView and not only a
        // QTableWidget.
        view.model()->setHeaderData(i, Qt::Horizontal, title, Qt::DisplayRole);
        view.model()->setHeaderData(i, Qt::Horizontal, static_cast<int>(ToQtAlignment(column.align)),
                                    Qt::TextAlignmentRole);
        // Never narrower than its title with room for the sort mark: a title is never clipped.
        const int room = header->fontMetrics().horizontalAdvance(title) + kTitleRoom;
        // The scaled width is truncated toward zero by the cast.
        header->resizeSection(i, std::max(room, static_cast<int>(column.width * scale)));
    }
}

// A list box has no columns, so only a table takes them. Each header item carries its column's
// alignment, which SetTableCell copies into every cell made afterwards, so columns are to be set
// before rows are filled.
void ListControl::SetColumns(const std::vector<ListColumn>& columns) {
    if (!m_table) return;
    m_table->setColumnCount(static_cast<int>(columns.size()));
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        auto* header = new QTableWidgetItem(ToQString(columns[static_cast<std::size_t>(i)].title));
        header->setTextAlignment(ToQtAlignment(columns[static_cast<std::size_t>(i)].align));
        m_table->setHorizontalHeaderItem(i, header);
    }
    // Then applies the titles, alignments and scaled widths to the table itself.
    ShowColumns(*m_table, columns);
}

int ListControl::Count() const {
    if (m_box) return m_box->count();
    return m_table ? m_table->rowCount() : 0;
}

// The index is clamped to the current rows: with 3 rows, 10 inserts at 3 and -5 at 0. Returns the
// row actually used, or -1 when the control is invalid.
int ListControl::Insert(int index, const std::string& text) {
    if (!Valid()) return -1;
    const int at = std::clamp(index, 0, Count());
    if (m_box) {
        auto* item = new QListWidgetItem;
        SetTextOf(*item, text, m_mark);
        m_box->insertItem(at, item);
        return at;
    }
    // Only column 0 of a new table row gets an item; the other cells stay empty until SetCell, and
    // Cell returns an empty string for them.
    m_table->insertRow(at);
    SetTableCell(at, 0, text);
    return at;
}

void ListControl::SetCell(int row, int column, const std::string& text) {
    // Checking the row against Count keeps m_box->item(row) non-null below.
    if (row < 0 || row >= Count() || column < 0) return;
    if (m_box) {
        // A list box has only column 0; text for any other column is dropped.
        if (column == 0) SetTextOf(*m_box->item(row), text, m_mark);
        return;
    }
    // A column beyond the table's columns is ignored.
    if (column < m_table->columnCount()) SetTableCell(row, column, text);
}

// The mark goes only after column 0's text. The flags leave out ItemIsEditable, so a person cannot
// edit a cell in place.
void ListControl::SetTableCell(int row, int column, const std::string& text) {
    auto* item = new QTableWidgetItem;
    SetTextOf(*item, text, column == 0 ? m_mark : QString());
    if (const QTableWidgetItem* header = m_table->horizontalHeaderItem(column)) {
        item->setTextAlignment(Qt::Alignment(header->textAlignment()));
    }
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_table->setItem(row, column, item);
}

std::string ListControl::Cell(int row, int column) const {
    if (row < 0 || row >= Count() || column < 0) return "";
    // A list box answers only for column 0.
    if (m_box) return column == 0 ? TextOf(m_box->item(row)) : "";
    return TextOf(m_table->item(row, column));
}

void ListControl::Clear() {
    if (m_box) m_box->clear();
    // Setting the row count to zero empties the rows but keeps the columns and their headers.
    if (m_table) m_table->setRowCount(0);
}

int ListControl::Selection() const {
    if (m_box) {
        const auto selected = m_box->selectedItems();
        return selected.isEmpty() ? -1 : m_box->row(selected.front());
    }
    if (!m_table) return -1;
    // selectedRows counts only rows whose every column is selected, and the first of them is the
    // answer.
    const auto rows = m_table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ListControl::Select(int row) {
    // A row out of range, such as -1, only clears the selection.
    const bool valid = row >= 0 && row < Count();
    if (m_box) {
        m_box->clearSelection();
        if (valid) m_box->setCurrentRow(row);
    }
    if (m_table) {
        m_table->clearSelection();
        if (valid) m_table->selectRow(row);
    }
}

}  // namespace veltra::qt
