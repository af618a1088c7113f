// SPDX-License-Identifier: MIT
#pragma once

#include "core/Form.h"

namespace veltra {

// The logic of one dialog template: it is given a form when the dialog is shown, initialises
// it, and then receives the form's events until it ends the dialog.
class DialogLogic : public FormEvents {
public:
    virtual int TemplateId() const = 0;
    // Puts what the dialog template itself carries (initial texts, combo items, button states)
    // into a fresh form; every view calls it before the initialisation.
    virtual void LoadTemplate() {}
    // Returns what the framework's initialisation returns (true: focus the first control).
    virtual bool OnInitDialog() = 0;

    // After the modal run has ended, while the form still exists: let go of anything that could
    // still reach it (threads finishing their last updates).
    virtual void OnDialogEnded() {}

    void Attach(Form& form) { m_form = &form; }
    Form& GetForm() { return *m_form; }

protected:
    Form* m_form = nullptr;
};

// Shows dialogs modally. Each view (headless, command line, Qt, Win32) has its own.
class ModalHost {
public:
    virtual ~ModalHost() = default;
    // Makes a form for the dialog's template, attaches it, runs the dialog's initialisation,
    // handles events until the dialog ends and calls OnDialogEnded; returns the result passed
    // to EndDialog.
    virtual int RunModal(DialogLogic& dialog) = 0;
};

inline constexpr int kResultOk = 1;
inline constexpr int kResultCancel = 2;

}  // namespace veltra
