// SPDX-License-Identifier: MIT
#pragma once

#include <QSortFilterProxyModel>

namespace veltra::qt {

// The order a person sees the carriers in: the list's own order, or sorted by a column, numbers
// by value and other texts as they read, a number before a text. Rows that compare equal keep
// the list's order among them, either way round. Rows that arrive while sorted go where the
// order puts them.
class CarrierSortProxy final : public QSortFilterProxyModel {
public:
    explicit CarrierSortProxy(QObject* parent = nullptr);

    // A click on a column's header: sorts by it ascending, a second click descending, a third
    // goes back to the list's order. The header shows the order chosen.
    void ClickHeader(int column);
    bool Sorted() const { return m_column >= 0; }
    int Column() const { return m_column; }
    bool Descending() const { return m_descending; }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int m_column = -1;
    bool m_descending = false;
};

}  // namespace veltra::qt
