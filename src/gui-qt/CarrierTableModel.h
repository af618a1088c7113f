// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <vector>

#include <QAbstractTableModel>

#include "scan/CarrierRow.h"
#include "scan/ScanCarriers.h"

namespace veltra::qt {

// The scan's carriers as a table: a row for each carrier the model lists, in the list's order,
// its cells the carrier's list texts. Column titles and alignments are what the logic gives the
// list's columns. Follows the carriers through their events, on the user-interface thread.
class CarrierTableModel final : public QAbstractTableModel, public CarrierEvents {
public:
    explicit CarrierTableModel(QObject* parent = nullptr);
    ~CarrierTableModel() override;

    // The carriers to show from now on (nullptr: none): their rows as they stand, then each
    // change.
    void Follow(ScanCarriers* carriers);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void OnCleared() override;
    void OnCarrierListed(const ScanCarrier& carrier, int row, int index) override;

private:
    struct Column {
        QString title;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    };

    ScanCarriers* m_carriers = nullptr;
    std::vector<CarrierRow> m_rows;
    std::array<Column, kCarrierColumns> m_columns;
};

}  // namespace veltra::qt
