// SPDX-License-Identifier: MIT
#include "headless/HeadlessModalHost.h"

namespace veltra {

int HeadlessModalHost::RunModal(DialogLogic& dialog) {
    HeadlessForm form(m_loop);
    form.SetEvents(&dialog);
    dialog.Attach(form);
    dialog.LoadTemplate();
    dialog.OnInitDialog();
    if (m_onShown) m_onShown(dialog, form);
    // The person is asked each time the loop looks at the condition, and only until the dialog has
    // a result.
    const bool ended = m_loop.RunUntil(
        [&] {
            if (!form.EndResult() && m_person) m_person(dialog, form);
            return form.EndResult().has_value();
        },
        m_loop.DefaultGuard());
    if (m_onEnded) m_onEnded(dialog);
    dialog.OnDialogEnded();
    // Events are detached before the form, and its timers, are destroyed at the end of this call.
    form.SetEvents(nullptr);
    // A guard expiry or a stalled loop without a result counts as kResultCancel.
    return ended ? *form.EndResult() : kResultCancel;
}

}  // namespace veltra
