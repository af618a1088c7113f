// SPDX-License-Identifier: MIT
#include "gui-qt/CarrierSortProxy.h"

#include <charconv>
#include <optional>
#include <string>

#include "gui-qt/ListControl.h"

namespace veltra::qt {
namespace {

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

std::string TextOf(const QModelIndex& index) { return index.data(kCellTextRole).toByteArray().toStdString(); }

}  // namespace

CarrierSortProxy::CarrierSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
}

void CarrierSortProxy::ClickHeader(int column) {
    const bool same = m_column == column;
    m_column = same && m_descending ? -1 : column;
    m_descending = same && !m_descending;
    sort(m_column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Equal rows go by their place in the list: Qt asks "greater" by swapping the two, so the
// place counts the other way round when descending, and the list's order holds both ways.
bool CarrierSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int order = Compare(TextOf(left), TextOf(right));
    if (order != 0) return order < 0;
    return sortOrder() == Qt::AscendingOrder ? left.row() < right.row() : left.row() > right.row();
}

}  // namespace veltra::qt
