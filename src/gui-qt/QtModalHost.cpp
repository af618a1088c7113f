// SPDX-License-Identifier: MIT
#include "gui-qt/QtModalHost.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "gui-qt/Views.h"

namespace veltra::qt {

QtModalHost::QtModalHost(UiThread& ui, Prompts& prompts, ViewOptions options)
    : m_ui(ui), m_prompts(prompts), m_options(std::move(options)) {}

std::unique_ptr<ShownDialog> QtModalHost::Make(DialogLogic& dialog) {
    // The innermost open dialog, if any, parents the new window so it sits over the one that
    // opened it; the first dialog has no parent.
    QWidget* parent = m_open.empty() ? nullptr : &m_open.back()->Window();
    auto window = MakeView(dialog.TemplateId(), parent, m_options);
    // MakeView gives no window for an unknown template id, so a dialog without a view fails here
    // before any logic runs.
    if (!window) throw std::logic_error("no view for template " + std::to_string(dialog.TemplateId()));
    return std::make_unique<ShownDialog>(dialog, std::move(window), m_ui, m_prompts);
}

std::unique_ptr<ShownDialog> QtModalHost::Open(DialogLogic& dialog) {
    auto shown = Make(dialog);
    ShownDialog* raw = shown.get();
    m_open.push_back(raw);
    // The caller owns the dialog, so its destructor takes it off the stack; the lambda keeps
    // `this`, so the host must outlive it.
    shown->SetOnGone([this, raw] { std::erase(m_open, raw); });
    shown->Show();
    return shown;
}

int QtModalHost::RunModal(DialogLogic& dialog) {
    auto shown = Make(dialog);
    m_open.push_back(shown.get());
    if (m_onShown) m_onShown(*shown);
    shown->Exec();
    m_open.pop_back();
    return shown->Finish();
}

}  // namespace veltra::qt
