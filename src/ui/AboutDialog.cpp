// SPDX-License-Identifier: MIT
#include "ui/AboutDialog.h"

#include "version/Version.h"
#include "core/ControlIds.h"

namespace veltra {

bool AboutDialog::OnInitDialog() {
    m_version = GetVersionString();
    GetForm().SetText(ids::kPosition, m_version);  // 1035 is the version text here
    return true;
}

void AboutDialog::OnClicked(int id) {
    if (id == ids::kOk) GetForm().EndDialog(kResultOk);
    if (id == ids::kCancel) GetForm().EndDialog(kResultCancel);
}

}  // namespace veltra
