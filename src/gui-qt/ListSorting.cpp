// SPDX-License-Identifier: MIT
#include "gui-qt/ListSorting.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <QHeaderView>
#include <QTableWidget>

namespace veltra::qt {
namespace {

// The sort state is kept as dynamic properties on the table widget itself, so every function given
// the table reads the same state.
constexpr const char* kSortColumn = "veltraSortColumn";
constexpr const char* kDescending = "veltraSortDescending";

// -1 when no column was ever chosen, or when ClickHeader has gone back to the logic's order.
int SortColumn(const QTableWidget& table) {
    const QVariant column = table.property(kSortColumn);
    return column.isValid() ? column.toInt() : -1;
}

// The place is stored on the row's first item; a row without one falls back to its view row.
int PlaceOf(const QTableWidget& table, int viewRow) {
    const QTableWidgetItem* item = table.item(viewRow, 0);
    return item ? item->data(kOrderRole).toInt() : viewRow;
}

std::string TextOf(const QTableWidgetItem* item) {
    return item ? item->data(kCellTextRole).toByteArray().toStdString() : std::string();
}

// Only a whole text that is a base-10 integer fitting in long long counts: "12" does, while "12
// MHz", "" and a number too large for long long do not.
std::optional<long long> Number(const std::string& text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Numbers by value, other texts as they read; a number before a text.
int Compare(const std::string& a, const std::string& b) {
    const auto x = Number(a);
    const auto y = Number(b);
    if (x && y) return *x < *y ? -1 : *x > *y ? 1 : 0;
    if (x || y) return x ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

// Holds a row's items while they are out of the table, together with the row's place in the
// logic's order.
struct Row {
    int place = 0;
    std::vector<QTableWidgetItem*> items;
};

// The place is read before the items are taken, since PlaceOf reads column 0 of the same view row;
// takeItem leaves the cells empty without deleting the items.
std::vector<Row> TakeRows(QTableWidget& table) {
    std::vector<Row> rows(static_cast<std::size_t>(table.rowCount()));
    for (int view = 0; view < table.rowCount(); ++view) {
        Row& row = rows[static_cast<std::size_t>(view)];
        row.place = PlaceOf(table, view);
        for (int column = 0; column < table.columnCount(); ++column)
            row.items.push_back(table.takeItem(view, column));
    }
    return rows;
}

// Puts the rows in the chosen order, the selected row staying selected.
void Reorder(QTableWidget& table) {
    // The selection is noted as a logical row before the items move, since view rows change during
    // the reorder.
    const auto selection = table.selectionModel()->selectedRows();
    const int selected = selection.isEmpty() ? -1 : LogicalRow(table, selection.front().row());
    const int column = SortColumn(table);
    const bool descending = table.property(kDescending).toBool();
    std::vector<Row> rows = TakeRows(table);
    // Ties fall back to the place, so equal rows keep the logic's order even though std::sort is
    // not stable; descending flips only the column comparison, not the tie order.
    std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const auto at = static_cast<std::size_t>(column);
        // With no column chosen, or a column past a row's items, every pair compares equal and the
        // rows come back in the logic's order.
        int order = column >= 0 && at < a.items.size() ? Compare(TextOf(a.items[at]), TextOf(b.items[at])) : 0;
        if (descending) order = -order;
        return order != 0 ? order < 0 : a.place < b.place;
    });
    for (int view = 0; view < static_cast<int>(rows.size()); ++view) {
        const auto& items = rows[static_cast<std::size_t>(view)].items;
        for (int c = 0; c < static_cast<int>(items.size()); ++c) table.setItem(view, c, items[static_cast<std::size_t>(c)]);
    }
    // The logical row is mapped to its new view row once the items are back.
    if (selected >= 0) table.selectRow(ViewRow(table, selected));
}

}  // namespace

bool Sorted(const QTableWidget& table) { return SortColumn(table) >= 0; }

// Trace for one column: unsorted, a click chooses it ascending; a second sets descending; a third
// stores -1 and goes back to the logic's order. A click on another column always starts ascending.
void ClickHeader(QTableWidget& table, int column) {
    const bool same = SortColumn(table) == column;
    const bool descending = table.property(kDescending).toBool();
    const int chosen = same && descending ? -1 : column;
    table.setProperty(kSortColumn, chosen);
    table.setProperty(kDescending, same && !descending);
    QHeaderView* header = table.horizontalHeader();
    header->setSortIndicatorShown(chosen >= 0);
    header->setSortIndicator(chosen, same && !descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    Reorder(table);
}

// A linear search over the view rows while sorted; unsorted, view and logic rows are the same.
int ViewRow(const QTableWidget& table, int row) {
    if (row < 0 || row >= table.rowCount()) return -1;
    if (!Sorted(table)) return row;
    for (int view = 0; view < table.rowCount(); ++view)
        if (PlaceOf(table, view) == row) return view;
    return -1;
}

int LogicalRow(const QTableWidget& table, int viewRow) {
    if (viewRow < 0 || viewRow >= table.rowCount()) return -1;
    return Sorted(table) ? PlaceOf(table, viewRow) : viewRow;
}

// Example: places 0, 1, 2 with a new row 1 become 0, 2, 3, leaving 1 for the new row. While sorted
// the row goes at the end, and Resort puts it in place.
int InsertRow(QTableWidget& table, int row) {
    for (int view = 0; view < table.rowCount(); ++view) {
        QTableWidgetItem* item = table.item(view, 0);
        if (item && item->data(kOrderRole).toInt() >= row) item->setData(kOrderRole, item->data(kOrderRole).toInt() + 1);
    }
    const int at = Sorted(table) ? table.rowCount() : row;
    table.insertRow(at);
    return at;
}

void Resort(QTableWidget& table) {
    if (Sorted(table)) Reorder(table);
}

// Rows are filed by their place, so the result's index is the logic's row; a place out of range is
// skipped, leaving that entry empty, and a missing item gives an empty string.
std::vector<std::vector<std::string>> RowsInOrder(const QTableWidget& table, int columns) {
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(table.rowCount()));
    for (int view = 0; view < table.rowCount(); ++view) {
        const int place = LogicalRow(table, view);
        if (place < 0 || place >= table.rowCount()) continue;
        auto& cells = rows[static_cast<std::size_t>(place)];
        for (int column = 0; column < columns; ++column) cells.push_back(TextOf(table.item(view, column)));
    }
    return rows;
}

}  // namespace veltra::qt
