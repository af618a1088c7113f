// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <qnamespace.h>

class QTableWidget;
class QTableWidgetItem;

namespace veltra::qt {

inline constexpr int kCellTextRole = Qt::UserRole;       // the logic's own text of a cell
inline constexpr int kOrderRole = Qt::UserRole + 1;      // a row's place in the logic's order

// A list view that a click on a column header sorts, while the logic keeps addressing rows in
// the order it made them. Each row's first item carries its place in that order; the view
// shows the rows sorted by a column, or in that order when no column is chosen.
//
// A click on a header sorts by its column ascending, a second one descending, a third goes
// back to the logic's order. Rows that compare equal keep the logic's order among them.
void ClickHeader(QTableWidget& table, int column);

// Whether the view shows another order than the logic's.
bool Sorted(const QTableWidget& table);

// The view's row of the logic's `row` and back; -1 when there is none.
int ViewRow(const QTableWidget& table, int row);
int LogicalRow(const QTableWidget& table, int viewRow);

// Makes room for the logic's new row `row`: the rows from it on move down one place in the
// logic's order. Returns the view's row where the new one goes (the end while sorted); its
// first item is to carry `row` as its place.
int InsertRow(QTableWidget& table, int row);
// Sorts the view again after a change, when a column is chosen.
void Resort(QTableWidget& table);

// Every row's cells in the logic's order.
std::vector<std::vector<std::string>> RowsInOrder(const QTableWidget& table, int columns);

}  // namespace veltra::qt
