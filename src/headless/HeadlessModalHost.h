// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/DialogLogic.h"
#include "headless/HeadlessForm.h"

namespace veltra {

// Runs dialogs on a headless loop. A "person" callback, asked again whenever the loop has done
// something, acts on the dialog the way a user would (clicks, typing); without one, dialogs end
// only by their own logic.
class HeadlessModalHost final : public ModalHost {
public:
    using Person = std::function<void(DialogLogic& dialog, HeadlessForm& form)>;

    explicit HeadlessModalHost(HeadlessLoop& loop) : m_loop(loop) {}

    void SetPerson(Person person) { m_person = std::move(person); }
    // Called once a dialog is initialised, before its events run (tests keep a handle to it).
    void SetOnShown(std::function<void(DialogLogic&, HeadlessForm&)> onShown) {
        m_onShown = std::move(onShown);
    }

    // Called once a dialog has ended, while its logic still stands (what follows it lets go).
    void SetOnEnded(std::function<void(DialogLogic&)> onEnded) { m_onEnded = std::move(onEnded); }

    int RunModal(DialogLogic& dialog) override;

private:
    HeadlessLoop& m_loop;
    Person m_person;
    std::function<void(DialogLogic&, HeadlessForm&)> m_onShown;
    std::function<void(DialogLogic&)> m_onEnded;
};

}  // namespace veltra
