#include "export/ExportInputs.h"

#include "core/ControlIds.h"

namespace veltra {

SatellitesInput GatherSatellitesInput(Form& form, const DialogState& dialog,
                                      const ProcessState& process) {
    SatellitesInput input;
    form.Send([&] {
        const int lnbType = form.GetComboSelection(ids::kLnbType);
        input.satName = dialog.m_satName;
        input.position = dialog.m_position;
        input.lnbType = lnbType;
        input.lofMHz = PassLofMHz(lnbType, dialog.m_band, dialog.m_lof1, dialog.m_lof2);
        input.polarisation = dialog.m_pol;
        input.family = process.tunerFamily;
        const auto records = dialog.m_resultBlock.ValidRecords();
        input.records.assign(records.begin(), records.end());
    });
    return input;
}

}  // namespace veltra
