// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <QString>

#include "core/Form.h"

class QListWidget;
class QTableWidget;
class QWidget;

namespace veltra::qt {

// The list operations of the form over either kind of list a template has: a list box
// (QListWidget) or a list view in report mode (QTableWidget). Each cell keeps the logic's
// exact text; what is shown may carry a display-only mark after it. Rows are the logic's, in
// its order, also while the person has the view sorted by a column (ListSorting).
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
    void SetViewCell(int view, int column, const std::string& text, int row);
    std::string ViewCell(int view, int column) const;

    QListWidget* m_box = nullptr;
    QTableWidget* m_table = nullptr;
    QString m_mark;
};

}  // namespace veltra::qt
