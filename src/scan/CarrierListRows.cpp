// SPDX-License-Identifier: MIT
#include "scan/CarrierListRows.h"

#include "scan/CarrierRow.h"

namespace veltra {

CarrierListRows::CarrierListRows(ScanCarriers& carriers, Form& form, int listId)
    : m_carriers(carriers), m_form(form), m_listId(listId) {
    // Subscribing here and unsubscribing in the destructor tie the model's callbacks to this
    // view's lifetime.
    m_carriers.Subscribe(this);
}

CarrierListRows::~CarrierListRows() { m_carriers.Unsubscribe(this); }

void CarrierListRows::OnCarrierListed(const ScanCarrier& carrier, int row, int /*index*/) {
    const CarrierRow texts = CarrierRowOf(carrier.carrier);
    // Later cells use the index ListInsert returns, which may differ from the requested row.
    const int at = m_form.ListInsert(m_listId, row, texts[0]);
    for (int column = 1; column < kCarrierColumns; ++column)
        m_form.ListSetCell(m_listId, at, column, texts[static_cast<std::size_t>(column)]);
}

}  // namespace veltra
