// SPDX-License-Identifier: MIT
#include "export/ExportInputs.h"

#include "core/ControlIds.h"
#include "export/ExportTexts.h"
#include "export/XmlText.h"

namespace veltra {

SatellitesInput GatherSatellitesInput(Form& form, const DialogState& dialog,
                                      const ProcessState& process) {
    SatellitesInput input;
    // Every dialog field and the combo selection are read within this one Send call. The lambda
    // fills `input` by reference before it is returned.
    form.Send([&] {
        // The selection is read once and used for both the field and the LOF, so the two always
        // agree.
        const int lnbType = form.GetComboSelection(ids::kLnbType);
        input.satName = dialog.m_satName;
        input.position = dialog.m_position;
        input.lnbType = lnbType;
        input.lofMHz = PassLofMHz(lnbType, dialog.m_band, dialog.m_lof1, dialog.m_lof2);
        input.polarisation = dialog.m_pol;
        input.family = process.tunerFamily;
        // The pass's carriers that no earlier pass found, as its channel lines hold them.
        if (dialog.m_carriers.PassCount() > 0) {
            input.records = dialog.m_carriers.NewOfLastPass();
        } else {
            const auto records = dialog.m_resultBlock.ValidRecords();
            input.records.assign(records.begin(), records.end());
        }
    });
    return input;
}

namespace {

bool Holds(bool xml, const std::string& text) {
    // For XML, the user's text is converted to UTF-8 before it is checked; for ini, only a CR or
    // LF refuses, so "Astra\n" fails.
    if (xml) return IsXmlText(Utf8FromUserText(text));
    return text.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

std::optional<std::string> FieldsProblem(bool xml, const std::string& satName,
                                         const std::string* position) {
    // The Satellite Name is checked first, so when both fields fail only its problem is told; a
    // null position is not checked at all.
    if (!Holds(xml, satName)) return texts::UnwritableFieldText("Satellite Name", xml);
    if (position && !Holds(xml, *position)) return texts::UnwritableFieldText("Position", xml);
    return std::nullopt;
}

}  // namespace veltra
