// SPDX-License-Identifier: MIT
#include "tuner/DeviceChoiceDialog.h"

#include "tuner/DeviceEnumeration.h"

namespace veltra {

bool DeviceChoiceDialog::OnInitDialog() {
    Form& form = GetForm();
    form.SetCaption(kCaption);
    DeviceList devices;
    // DeviceGetList's status is not used; devices.count alone decides below.
    DeviceGetList(m_context, devices);
    // Kept so that Choose can map a list position back to its record.
    m_context.process.listedDevices = devices.devices;
    form.ListClear(kListId);
    // Inserted at their positions, never sorted: the list position is the walk position that
    // graph building binds by.
    for (int i = 0; i < devices.count; ++i) {
        const std::string& name = devices.devices[static_cast<std::size_t>(i)].name;
        m_context.Debug(name);
        form.ListInsert(kListId, i, name);
    }
    if (devices.count > 0) {
        // The first device is preselected, so OK without a click picks position 0.
        form.SetListSelection(kListId, 0);
        return true;
    }
    // With no device the selected name becomes kNoDevice, and the dialog reports that no item is
    // selected.
    m_context.process.selectedDeviceName = kNoDevice;
    return false;
}

void DeviceChoiceDialog::OnClicked(int id) {
    if (id == kOkResult) Choose();
    if (id == kCancelResult) GetForm().EndDialog(kCancelResult);
}

void DeviceChoiceDialog::OnDoubleClicked(int id) {
    if (id == kListId) Choose();
}

void DeviceChoiceDialog::Choose() {
    Form& form = GetForm();
    // A negative selection changes no selection value, but the dialog still ends with OK.
    const int selected = form.GetListSelection(kListId);
    if (selected >= 0) {
        m_context.process.selectedDevice = selected;
        const auto& listed = m_context.process.listedDevices;
        // A position beyond the stored records updates only selectedDevice and leaves the name and
        // origin as they were.
        if (static_cast<std::size_t>(selected) < listed.size()) {
            const DeviceRecord& record = listed[static_cast<std::size_t>(selected)];
            m_context.process.selectedDeviceName = record.name;
            // The origin is copied with the name so that BuildFilterGraph's DeviceFamily sees the
            // same record the list showed.
            m_context.process.selectedDeviceOrigin = {record.platform, record.simulated, record.family};
        }
    }
    form.EndDialog(kOkResult);
}

}  // namespace veltra
