// SPDX-License-Identifier: MIT
#pragma once

#include <QTableView>

#include "core/Form.h"
#include "gui-qt/CarrierSortProxy.h"
#include "gui-qt/CarrierTableModel.h"

class QTableWidget;

namespace veltra::qt {

class FormWindow;

// The main window's carrier table as a person sees it: the scan's carriers (found through the
// dialog's logic once it is attached) in the order the person chose by a click on a header.
// The dialog's own list (`formList`, the form's control, not shown) keeps the logic's rows; the
// row selected here is the one selected there and back, so the logic and the map see the
// person's choice whatever the order shown.
class CarrierTableView final : public QTableView {
public:
    CarrierTableView(FormWindow& window, QTableWidget& formList);

    CarrierTableModel& Carriers() { return *m_model; }
    CarrierSortProxy& Order() { return *m_proxy; }
    // The click on a column's header (see CarrierSortProxy), the selected row staying selected.
    void ClickHeader(int column);

private:
    void FollowLogic(FormEvents* events);
    void SelectFromFormList();
    void SelectInFormList();

    QTableWidget& m_formList;
    CarrierTableModel* m_model;
    CarrierSortProxy* m_proxy;
    bool m_syncing = false;  // one selection is being copied to the other
};

}  // namespace veltra::qt
