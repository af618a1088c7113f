// SPDX-License-Identifier: MIT
#include "gui-qt/ShownDialog.h"

namespace veltra::qt {

ShownDialog::ShownDialog(DialogLogic& logic, std::unique_ptr<FormWindow> window, UiThread& ui,
                         Prompts& prompts)
    : m_logic(logic),
      m_window(std::move(window)),
      m_form(std::make_unique<QtForm>(*m_window, ui, prompts)) {
    // Events reach the logic before Attach, LoadTemplate and OnInitDialog, so whatever the
    // initialisation triggers is handled; it may even end the dialog at once.
    m_form->SetEvents(&m_logic);
    m_logic.Attach(*m_form);
    m_logic.LoadTemplate();
    m_logic.OnInitDialog();
}

ShownDialog::~ShownDialog() {
    // Finish comes first, so the window is hidden and the logic detached before the host stops
    // using it as a parent.
    Finish();
    if (m_onGone) m_onGone();
}

void ShownDialog::Show() {
    if (!Ended()) m_window->show();
}

void ShownDialog::Exec() {
    if (!Ended()) m_window->exec();
}

int ShownDialog::Finish() {
    if (!m_finished) {
        m_finished = true;
        m_logic.OnDialogEnded();
        m_form->SetEvents(nullptr);
        m_window->hide();
    }
    // A dialog that never got an end result reads as cancelled.
    return m_form->EndResult().value_or(kResultCancel);
}

}  // namespace veltra::qt
