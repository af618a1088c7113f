// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/DialogLogic.h"
#include "gui-qt/QtPrompts.h"
#include "gui-qt/ShownDialog.h"
#include "gui-qt/UiThread.h"
#include "gui-qt/ViewBuilder.h"

namespace veltra::qt {

// Shows the dialogs as Qt windows, each modal over the one that opened it.
class QtModalHost final : public ModalHost {
public:
    QtModalHost(UiThread& ui, Prompts& prompts, ViewOptions options = {});

    int RunModal(DialogLogic& dialog) override;
    // The same dialog, initialised and shown but without a modal loop: the caller drives the
    // loop and calls Finish() once the dialog has ended.
    std::unique_ptr<ShownDialog> Open(DialogLogic& dialog);

    // Called once a dialog is initialised, just before its modal loop shows it (tests queue a
    // person's actions from here).
    void SetOnShown(std::function<void(ShownDialog&)> onShown) { m_onShown = std::move(onShown); }

private:
    std::unique_ptr<ShownDialog> Make(DialogLogic& dialog);

    UiThread& m_ui;
    Prompts& m_prompts;
    ViewOptions m_options;
    std::vector<ShownDialog*> m_open;  // innermost last: the parent of the next one
    std::function<void(ShownDialog&)> m_onShown;
};

}  // namespace veltra::qt
