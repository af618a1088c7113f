// SPDX-License-Identifier: MIT
#pragma once

#include "core/Form.h"
#include "scan/ScanCarriers.h"

namespace veltra {

// The dialog's list as a view of the scan's carriers: a row for each carrier the model lists,
// where the model puts it. The list is only shown; nothing reads it back.
class CarrierListRows final : public CarrierEvents {
public:
    CarrierListRows(ScanCarriers& carriers, Form& form, int listId);
    ~CarrierListRows() override;
    CarrierListRows(const CarrierListRows&) = delete;
    CarrierListRows& operator=(const CarrierListRows&) = delete;

    void OnCarrierListed(const ScanCarrier& carrier, int row, int index) override;

private:
    ScanCarriers& m_carriers;
    Form& m_form;
    int m_listId;
};

}  // namespace veltra
