/*
 * Fills the device list from DeviceGetList in walk order and selects the first entry; OK, Enter or
 * a double-click on the list store the selected name and index in the process-wide selection and
 * end the dialog with OK, while Cancel, Escape and Close end it with the cancel result.
 */
#include "tuner/CDeviceList.h"

#include "tuner/DeviceEnumeration.h"

namespace veltra {

bool CDeviceList::OnInitDialog() {
    m_form.SetCaption(kCaption);
    DeviceList devices;
    DeviceGetList(m_context, devices);
    m_form.ListClear(kListId);
    // Inserted at their positions, never sorted: the list position is the walk position that
    // graph building binds by.
    for (int i = 0; i < devices.count; ++i) {
        const std::string& name = devices.names[static_cast<std::size_t>(i)];
        m_context.Debug(name);
        m_form.ListInsert(kListId, i, name);
    }
    if (devices.count > 0) {
        m_form.SetListSelection(kListId, 0);
        return true;
    }
    // With no devices the selected name becomes kNoDevice and false is returned.
    m_context.process.g_strSelectedDevice = kNoDevice;
    return false;
}

void CDeviceList::OnClicked(int id) {
    if (id == kOkResult) Choose();
    if (id == kCancelResult) m_form.EndDialog(kCancelResult);
}

void CDeviceList::OnDoubleClicked(int id) {
    if (id == kListId) Choose();
}

void CDeviceList::Choose() {
    const int selected = m_form.GetListSelection(kListId);
    // With no selection (-1), the earlier selection values are kept, but the dialog still ends
    // with OK.
    if (selected >= 0) {
        m_context.process.g_strSelectedDevice = m_form.ListCell(kListId, selected, 0);
        m_context.process.g_nSelectedDevice = selected;
    }
    m_form.EndDialog(kOkResult);
}

}  // namespace veltra
