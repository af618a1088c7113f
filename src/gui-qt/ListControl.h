// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <QString>
#include <qnamespace.h>

#include "core/Form.h"

class QListWidget;
class QTableView;
class QTableWidget;
class QWidget;

namespace veltra::qt {

inline constexpr int kCellTextRole = Qt::UserRole;  // the logic's own text of a cell

// The list operations of the form over either kind of list a template has: a list box
// (QListWidget) or a list view in report mode (QTableWidget). Each cell keeps the logic's
// exact text; what is shown may carry a display-only mark after it. Rows are the logic's, in
// its order.
class ListControl {
public:
    ListControl(QWidget* widget, QString mark);

    bool Valid() const { return m_box || m_table; }
    void SetColumns(const std::vector<ListColumn>& columns);
    int Count() const;
    int Insert(int index, const std::string& text);
    void SetCell(int row, int column, const std::string& text);
    std::string Cell(int row, int column) const;
    void Clear();
    int Selection() const;
    void Select(int row);

private:
    void SetTableCell(int row, int column, const std::string& text);

    QListWidget* m_box = nullptr;
    QTableWidget* m_table = nullptr;
    QString m_mark;
};

// The columns of a list, given to a table that shows it (titles, alignment, widths).
void ShowColumns(QTableView& view, const std::vector<ListColumn>& columns);

}  // namespace veltra::qt
