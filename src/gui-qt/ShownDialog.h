// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "core/DialogLogic.h"
#include "gui-qt/FormWindow.h"
#include "gui-qt/QtForm.h"

namespace veltra::qt {

// One dialog on screen: its window, its form and its logic, from the initialisation to the
// moment the logic has let go of the form. A modal run is Exec() between the two; tests and
// the screenshot tool may instead show it and drive the loop themselves.
class ShownDialog {
public:
    // Builds the window, attaches the form, loads the template and runs the initialisation.
    ShownDialog(DialogLogic& logic, std::unique_ptr<FormWindow> window, UiThread& ui,
                Prompts& prompts);
    ~ShownDialog();
    ShownDialog(const ShownDialog&) = delete;
    ShownDialog& operator=(const ShownDialog&) = delete;

    // Called when the object goes (its host stops using the window as a parent).
    void SetOnGone(std::function<void()> onGone) { m_onGone = std::move(onGone); }

    FormWindow& Window() { return *m_window; }
    QtForm& Form() { return *m_form; }
    bool Ended() const { return m_form->EndResult().has_value(); }

    // Shows the window without a modal loop of its own.
    void Show();
    // Runs the modal loop until the logic ends the dialog (at once if it already has).
    void Exec();
    // After the end: lets the logic wait for its threads, then detaches it. Idempotent.
    int Finish();

private:
    DialogLogic& m_logic;
    std::unique_ptr<FormWindow> m_window;
    std::unique_ptr<QtForm> m_form;
    bool m_finished = false;
    std::function<void()> m_onGone;
};

}  // namespace veltra::qt
