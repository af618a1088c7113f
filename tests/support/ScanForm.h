// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>

#include "core/ControlIds.h"
#include "headless/HeadlessForm.h"
#include "scan/DialogState.h"
#include "scan/FormExchange.h"

namespace veltra::test {

// The controls a scan and an export read, filled as the main dialog leaves them after its
// initialisation without a settings file.
inline void PrepareScanForm(HeadlessForm& form, DialogState& dialog) {
    auto addItems = [&form](int id, std::initializer_list<const char*> items) {
        int index = 0;
        for (const char* item : items) form.InsertComboItem(id, index++, item);
        form.SetComboSelection(id, 0);
    };
    addItems(ids::kPol, {"V", "H", "ALL"});
    addItems(ids::kBand, {"LOW/OFF", "HIGH/ON", "ALL"});
    addItems(ids::kLnbType, {"Ku-Linear(Universal)", "Ku-Circular", "C-Band"});
    addItems(ids::kDiseqc, {"Diseqc NULL", "Diseqc A", "Diseqc B", "Diseqc C", "Diseqc D"});
    addItems(ids::kOutFormat, {"ini", "xml", "ini (standard)", "xml (standard)"});
    dialog.m_lof1 = 9750;
    dialog.m_lof2 = 10600;
    dialog.m_fileName = "Veltra-VidorUviv";
    dialog.m_satName = "Veltra-VidorUviv (105W)";
    dialog.m_position = "1050";
    WriteForm(form, dialog);
    form.SetText(ids::kLofSwitch, "11700");
    form.SetText(ids::kFreqLower, "10700");
    form.SetText(ids::kFreqUpper, "12750");
    form.SetProgressRange(ids::kProgress, 0, 100);
}

}  // namespace veltra::test
