/*
 * Shows the version text when the about box opens and closes the box with OK or Cancel.
 */
#include "ui/CAboutDlg.h"

#include "app/Version.h"
#include "core/ControlIds.h"

namespace veltra {

// Keeps the version string in the member as well as showing it.
bool CAboutDlg::OnInitDialog() {
    m_strVersion = GetVersionString();
    GetForm().SetText(ids::kPosition, m_strVersion);  // 1035 is the version text here
    return true;
}

void CAboutDlg::OnClicked(int id) {
    if (id == ids::kOk) GetForm().EndDialog(kResultOk);
    if (id == ids::kCancel) GetForm().EndDialog(kResultCancel);
}

}  // namespace veltra
