// SPDX-License-Identifier: MIT
#include "gui-qt/CarrierTableModel.h"

#include <algorithm>

#include "gui-qt/ListControl.h"
#include "gui-qt/QtText.h"

namespace veltra::qt {

// Empty on purpose: the model lists nothing until Follow is given carriers.
CarrierTableModel::CarrierTableModel(QObject* parent) : QAbstractTableModel(parent) {}

CarrierTableModel::~CarrierTableModel() {
    // Leaves the followed carriers' subscribers before the model goes, as Follow does when it
    // changes carriers.
    if (m_carriers) m_carriers->Unsubscribe(this);
}

void CarrierTableModel::Follow(ScanCarriers* carriers) {
    // The same carriers again is a no-op: no reset and no second Subscribe.
    if (carriers == m_carriers) return;
    if (m_carriers) m_carriers->Unsubscribe(this);
    beginResetModel();
    m_carriers = carriers;
    // Rows are rebuilt from Listed() inside one reset, so views drop every old row and index at
    // once. With nullptr the table stays empty.
    m_rows.clear();
    if (m_carriers) {
        for (const FoundCarrier& carrier : m_carriers->Listed()) m_rows.push_back(CarrierRowOf(carrier));
        // Subscribes only after the rows are copied, so each later event is a change made after
        // the rows as they stand.
        m_carriers->Subscribe(this);
    }
    endResetModel();
}

int CarrierTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, so no cell has children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CarrierTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kCarrierColumns;
}

QVariant CarrierTableModel::data(const QModelIndex& index, int role) const {
    // An index outside the rows or columns gets an empty QVariant.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kCarrierColumns) return {};
    const std::string& text = m_rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole: return ToQString(text);
        // The cell's raw bytes, which the sort proxy reads to compare the std::string as it is.
        case kCellTextRole: return QByteArray::fromStdString(text);
        // Each column's alignment as setHeaderData last set it.
        case Qt::TextAlignmentRole: return static_cast<int>(m_columns[static_cast<std::size_t>(index.column())].align);
        default: return {};
    }
}

QVariant CarrierTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kCarrierColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column& column = m_columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return column.title;
    if (role == Qt::TextAlignmentRole) return static_cast<int>(column.align);
    return {};
}

// The logic's columns: a title and an alignment each.
bool CarrierTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= kCarrierColumns) return false;
    Column& column = m_columns[static_cast<std::size_t>(section)];
    // A title can come as DisplayRole or EditRole; any other role except alignment returns false
    // and signals nothing.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        column.title = value.toString();
    } else if (role == Qt::TextAlignmentRole) {
        column.align = Qt::Alignment(value.toInt());
    } else {
        return false;
    }
    Q_EMIT headerDataChanged(orientation, section, section);
    // Alignment also reaches every cell of the column through data(), so those cells are announced
    // for that role only. An empty table is skipped, since rowCount() - 1 would be -1.
    if (role == Qt::TextAlignmentRole && !m_rows.empty())
        Q_EMIT dataChanged(index(0, section), index(rowCount() - 1, section), {Qt::TextAlignmentRole});
    return true;
}

Qt::ItemFlags CarrierTableModel::flags(const QModelIndex& index) const {
    // Cells are enabled and selectable; no flag lets them be edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CarrierTableModel::OnCleared() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void CarrierTableModel::OnCarrierListed(const ScanCarrier& carrier, int row, int /*index*/) {
    // A row outside the table is pulled in: with 3 rows, row 7 appends at 3 and row -1 inserts at
    // 0. The third argument is not used.
    const int at = std::clamp(row, 0, rowCount());
    beginInsertRows({}, at, at);
    m_rows.insert(m_rows.begin() + at, CarrierRowOf(carrier.carrier));
    endInsertRows();
}

}  // namespace veltra::qt
