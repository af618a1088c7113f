// SPDX-License-Identifier: MIT
#include "gui-qt/CarrierTableView.h"

#include <QHeaderView>
#include <QTableWidget>

#include "core/ControlIds.h"
#include "gui-qt/FormWindow.h"

namespace veltra::qt {

// A list view in report mode: grid lines, whole rows selected, nothing edited in place. The last
// column takes the width the others leave; a selected row leaves the headers as they are.
CarrierTableView::CarrierTableView(FormWindow& window, QTableWidget& formList)
    : QTableView(&window),
      m_formList(formList),
      m_model(new CarrierTableModel(this)),
      m_proxy(new CarrierSortProxy(this)) {
    m_proxy->setSourceModel(m_model);
    // The view sees the proxy, so the order shown may differ while the model's row numbers stay in
    // the list's order.
    setModel(m_proxy);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    // Rows are one font line tall plus 4 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    // Header clicks go to ClickHeader rather than Qt's own sorting, so the proxy's three-step
    // cycle decides the order.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { ClickHeader(column); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectInFormList(); });
    connect(m_formList.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectFromFormList(); });
    // Raise does nothing while no logic is attached or once the dialog has ended.
    connect(this, &QAbstractItemView::doubleClicked, this,
            [&window] { window.Raise([](FormEvents& e) { e.OnDoubleClicked(ids::kList); }); });
    // Each logic attached to the window, and nullptr when it goes, reaches FollowLogic.
    window.FollowEvents([this](FormEvents* events) { FollowLogic(events); });
}

void CarrierTableView::FollowLogic(FormEvents* events) {
    auto* holder = dynamic_cast<ScanCarriersHolder*>(events);
    // A logic that holds no carriers, or none at all, leaves the table following nothing and so
    // empty.
    m_model->Follow(holder ? &holder->Carriers() : nullptr);
}

void CarrierTableView::ClickHeader(int column) {
    m_proxy->ClickHeader(column);
    // After a third click the column is -1, so the indicator is hidden.
    horizontalHeader()->setSortIndicatorShown(m_proxy->Sorted());
    horizontalHeader()->setSortIndicator(m_proxy->Column(),
                                         m_proxy->Descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    const QModelIndexList rows = selectionModel()->selectedRows();
    // The proxy keeps the selection on the same row as rows move; this brings it back into view.
    if (!rows.isEmpty()) scrollTo(rows.front());
}

// The form's list holds the carriers in the list's order, as the table's own model does.
void CarrierTableView::SelectFromFormList() {
    // clearSelection and selectRow fire this view's selectionChanged, which would call
    // SelectInFormList and copy back; the flag breaks that loop.
    if (m_syncing) return;
    m_syncing = true;
    const QModelIndexList selected = m_formList.selectionModel()->selectedRows();
    clearSelection();
    const int row = selected.isEmpty() ? -1 : selected.front().row();
    if (row >= 0 && row < m_model->rowCount()) {
        // The form's row is a source row. Sorted descending, source row 0 of 3 may be shown at row
        // 2.
        const QModelIndex shown = m_proxy->mapFromSource(m_model->index(row, 0));
        selectRow(shown.row());
        scrollTo(shown);
    }
    m_syncing = false;
}

void CarrierTableView::SelectInFormList() {
    if (m_syncing) return;
    m_syncing = true;
    const QModelIndexList selected = selectionModel()->selectedRows();
    m_formList.clearSelection();
    // The shown row is mapped back to the list's order before it is selected in the form's list.
    const int row = selected.isEmpty() ? -1 : m_proxy->mapToSource(selected.front()).row();
    // A row the form's list does not have leaves it with nothing selected.
    if (row >= 0 && row < m_formList.rowCount()) m_formList.selectRow(row);
    m_syncing = false;
}

}  // namespace veltra::qt
