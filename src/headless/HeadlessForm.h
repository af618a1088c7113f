// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/Clock.h"
#include "core/Form.h"
#include "core/FormTimers.h"
#include "headless/HeadlessLoop.h"

namespace veltra {

// A message box as it was shown.
struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    FailureKind kind = FailureKind::None;
    const MessageText* source = nullptr;  // the entry of the tool's texts that it says
};

// A dialog without a window: controls are plain values and person actions are methods. Other
// threads' sent messages and the timers reach it through its HeadlessLoop.
class HeadlessForm final : public Form {
public:
    // A dialog on a loop of its own, or on a loop shared with other dialogs of the same thread.
    explicit HeadlessForm(TimeDriver& time);
    explicit HeadlessForm(HeadlessLoop& loop);
    ~HeadlessForm() override;

    HeadlessLoop& Loop() { return *m_loop; }

    // Form
    void SetEvents(FormEvents* events) override;
    std::string GetText(int id) override;
    void SetText(int id, const std::string& text) override;
    void InsertComboItem(int id, int index, const std::string& text) override;
    int GetComboSelection(int id) override;
    void SetComboSelection(int id, int index) override;
    void Enable(int id, bool enabled) override;
    bool IsEnabled(int id) override;
    void Show(int id, bool visible) override;
    bool IsVisible(int id) override;
    void SetLimit(int id, int maxChars) override;
    void Focus(int id, bool selectAll) override;
    void SetListColumns(int id, const std::vector<ListColumn>& columns) override;
    int ListCount(int id) override;
    int ListInsert(int id, int index, const std::string& text) override;
    void ListSetCell(int id, int row, int column, const std::string& text) override;
    std::string ListCell(int id, int row, int column) override;
    void ListClear(int id) override;
    int GetListSelection(int id) override;
    void SetListSelection(int id, int row) override;
    void SetProgressRange(int id, int low, int high) override;
    void SetProgress(int id, int position) override;
    int Progress(int id) override;
    void SetCaption(const std::string& caption) override;
    void AddSystemMenuCommand(int command, const std::string& text) override;
    void MessageBox(const Message& message, const std::string& caption,
                    MessageIcon icon) override;
    std::optional<std::string> SaveFileDialog(const SaveDialogRequest& request) override;
    void SetTimer(int timerId, int ms) override;
    void KillTimer(int timerId) override;
    void EndDialog(int result) override;
    void Send(std::function<void()> work) override;
    bool PumpUntil(const std::function<bool()>& done) override;

    // What a person does. Typing respects the field's length limit.
    void Click(int id);
    void Type(int id, const std::string& text);
    void Choose(int id, int index);  // combo selection by the person: raises the event
    void DoubleClickRow(int id, int row);
    void PressEnter();
    void PressEscape();
    void Close();
    void SystemCommand(int command);

    // Runs the loop until `done` holds; false when nothing more can happen or a real-time
    // guard expires (a hang in a test fails instead of blocking).
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds guard = std::chrono::seconds(20));
    // Runs the loop until nothing more can happen without a person.
    void RunUntilIdle(std::chrono::milliseconds guard = std::chrono::seconds(20));

    // Observations for tests and the command line.
    std::vector<ShownMessage> Messages() const;
    void ClearMessages();
    void SetMessageHandler(std::function<void(const ShownMessage&)> handler);
    std::string Caption() const;
    std::optional<int> EndResult() const;
    int Limit(int id);
    int FocusedControl() const;
    std::vector<std::string> ComboItems(int id);
    std::vector<ListColumn> ListColumns(int id);
    std::vector<std::vector<std::string>> ListRows(int id);
    bool TimerActive(int timerId) const;
    std::vector<std::pair<int, std::string>> SystemMenuCommands() const { return m_systemMenu; }
    // Answers for the save dialogs to come, in order; without one the person cancels.
    void QueueSaveAnswer(std::optional<std::string> path);
    std::vector<SaveDialogRequest> SaveRequests() const;

private:
    struct Control;
    struct Sent;

    Control& At(int id);
    void Raise(const std::function<void(FormEvents&)>& event);

    std::unique_ptr<HeadlessLoop> m_ownLoop;
    HeadlessLoop* m_loop;
    Clock& m_clock;
    FormEvents* m_events = nullptr;

    std::map<int, Control> m_controls;
    std::string m_caption;
    std::vector<std::pair<int, std::string>> m_systemMenu;
    std::optional<int> m_endResult;
    int m_focus = 0;

    mutable std::mutex m_mutex;  // guards the messages and the save answers
    std::vector<ShownMessage> m_messages;
    std::function<void(const ShownMessage&)> m_messageHandler;
    std::deque<std::optional<std::string>> m_saveAnswers;
    std::vector<SaveDialogRequest> m_saveRequests;
    // Last: gone first, so no tick reaches a form that is being taken apart.
    FormTimers m_timers{
        m_clock, [loop = m_loop](std::function<void()> work) { loop->Post(std::move(work)); },
        [this](int id) { Raise([id](FormEvents& e) { e.OnTimer(id); }); }};
};

}  // namespace veltra
