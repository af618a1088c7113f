#include "export/ExportInputs.h"

#include "core/ControlIds.h"

namespace veltra {

SatellitesInput GatherSatellitesInput(Form& form, const DialogState& dialog,
                                      const ProcessState& process) {
    SatellitesInput input;
    form.Send([&] {
        const int lnbType = form.GetComboSelection(ids::kLnbType);
        input.satName = dialog.m_strSatName;
        input.position = dialog.m_strPosition;
        input.lofMHz = PassLofMHz(lnbType, dialog.m_nBand, dialog.m_nLof1, dialog.m_nLof2);
        input.polarisation = dialog.m_nPol;
        input.family = process.g_nTunerFamily;
        const auto records = dialog.m_resultBlock.ValidRecords();
        input.records.assign(records.begin(), records.end());
    });
    return input;
}

}  // namespace veltra
