// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <QTimer>

#include "core/VirtualClock.h"
#include "gui-qt/DesktopSession.h"
#include "gui-qt/QtPrompts.h"
#include "tuner/sim/SimulatedTuner.h"
#include "ui/MainDialog.h"

class QAbstractButton;

namespace veltra::test {

struct PromptedMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
};

// Answers the prompts the way a person would, without real modal dialogs: messages are noted
// and dismissed, save dialogs get the queued answers (none left: cancelled).
class FakePrompts final : public qt::Prompts {
public:
    void ShowMessage(QWidget* parent, const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    std::optional<std::string> AskSaveFile(QWidget* parent, const SaveDialogRequest& request) override;

    std::vector<PromptedMessage> messages;
    std::vector<SaveDialogRequest> saveRequests;
    std::deque<std::optional<std::string>> saveAnswers;
};

// The desktop session on the simulated demo machine (and frontends, when given), in virtual time, with files in a
// temporary folder and the prompts answered by FakePrompts.
class GuiRig {
public:
    // No frontends unless `dvbRoot` names a folder of them, answered by `calls`.
    explicit GuiRig(linuxdvb::SystemCalls& calls = linuxdvb::RealSystemCalls(),
                    const std::filesystem::path& dvbRoot = {});
    ~GuiRig();

    // The main dialog for the device at `device`, shown without a modal loop of its own.
    qt::ShownDialog& OpenMain(int device);
    // Runs the Qt loop (and virtual time) until `done`; false when the real-time guard expires.
    bool RunUntil(const std::function<bool()>& done);
    // The person acts `ms` of virtual time from now, on the user-interface thread.
    void ReactAfter(int ms, std::function<void()> action);
    std::shared_ptr<sim::SimulatedTuner> Tuner(int device);

    template <class Widget>
    Widget* Control(int id) {
        return main->Window().ControlAs<Widget>(id);
    }
    std::string Text(int id) { return main->Form().GetText(id); }

    VirtualClock clock;
    QTemporaryDir dir;
    QTimer watchdog;  // a test that hangs in a modal loop fails instead of blocking
    FakePrompts prompts;
    qt::DesktopSession session;
    std::unique_ptr<MainDialog> logic;
    std::unique_ptr<qt::ShownDialog> main;
};

// A person's mouse click on a button.
void Click(QAbstractButton* button);

}  // namespace veltra::test
