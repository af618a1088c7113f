// SPDX-License-Identifier: MIT
#include "headless/HeadlessForm.h"

#include <algorithm>
#include <memory>


namespace veltra {

// A control springs into being on first use with these values: no combo or list selection (-1),
// enabled, visible, limit 0 (no length limit for Type), and a progress range of 0 to 100.
struct HeadlessForm::Control {
    std::string text;
    std::vector<std::string> items;
    int selection = -1;
    bool enabled = true;
    bool visible = true;
    int limit = 0;
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;
    int listSelection = -1;
    int low = 0;
    int high = 100;
    int position = 0;
};

// m_ownLoop is declared before m_loop, so it is built before m_loop takes its address.
HeadlessForm::HeadlessForm(TimeDriver& time)
    : m_ownLoop(std::make_unique<HeadlessLoop>(time)), m_loop(m_ownLoop.get()), m_clock(time.DrivenClock()) {}

// m_ownLoop stays empty here, so the shared loop must outlive this form.
HeadlessForm::HeadlessForm(HeadlessLoop& loop) : m_loop(&loop), m_clock(loop.GetClock()) {}

HeadlessForm::~HeadlessForm() = default;

// operator[] makes a default control for an id not seen before, so reads of unknown ids return the
// defaults and never fail.
HeadlessForm::Control& HeadlessForm::At(int id) { return m_controls[id]; }

void HeadlessForm::SetEvents(FormEvents* events) { m_events = events; }

// Events raised before SetEvents, or after SetEvents(nullptr), are dropped.
void HeadlessForm::Raise(const std::function<void(FormEvents&)>& event) {
    if (m_events) event(*m_events);
}

std::string HeadlessForm::GetText(int id) { return At(id).text; }

// The dialog's own SetText raises OnTextChanged too, unlike SetComboSelection, which raises
// nothing.
void HeadlessForm::SetText(int id, const std::string& text) {
    At(id).text = text;
    Raise([id](FormEvents& e) { e.OnTextChanged(id); });
}

void HeadlessForm::InsertComboItem(int id, int index, const std::string& text) {
    auto& items = At(id).items;
    // A negative index inserts at the front and one past the end appends; index 5 on two items
    // inserts at 2.
    const auto at = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0,
                                            items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), text);
}

int HeadlessForm::GetComboSelection(int id) { return At(id).selection; }

void HeadlessForm::SetComboSelection(int id, int index) {
    Control& c = At(id);
    // An index out of range leaves nothing selected (-1) rather than keeping the old selection.
    c.selection = (index >= 0 && index < static_cast<int>(c.items.size())) ? index : -1;
}

void HeadlessForm::Enable(int id, bool enabled) { At(id).enabled = enabled; }
bool HeadlessForm::IsEnabled(int id) { return At(id).enabled; }
void HeadlessForm::Show(int id, bool visible) { At(id).visible = visible; }
bool HeadlessForm::IsVisible(int id) { return At(id).visible; }
void HeadlessForm::SetLimit(int id, int maxChars) { At(id).limit = maxChars; }
int HeadlessForm::Limit(int id) { return At(id).limit; }
// selectAll is ignored; only which control has focus is kept.
void HeadlessForm::Focus(int id, bool /*selectAll*/) { m_focus = id; }
int HeadlessForm::FocusedControl() const { return m_focus; }

void HeadlessForm::SetListColumns(int id, const std::vector<ListColumn>& columns) {
    At(id).columns = columns;
}

int HeadlessForm::ListCount(int id) { return static_cast<int>(At(id).rows.size()); }

int HeadlessForm::ListInsert(int id, int index, const std::string& text) {
    auto& rows = At(id).rows;
    // The row actually used is returned: on three rows, index -1 gives 0 and index 9 gives 3. The
    // new row holds one cell with the text.
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), rows.size());
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::vector<std::string>{text});
    return static_cast<int>(at);
}

void HeadlessForm::ListSetCell(int id, int row, int column, const std::string& text) {
    auto& rows = At(id).rows;
    // A missing row or a negative column is ignored; a column past the row's end grows the row
    // with empty cells, so column 3 on a one-cell row makes four cells.
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0) return;
    auto& cells = rows[static_cast<std::size_t>(row)];
    if (cells.size() <= static_cast<std::size_t>(column)) cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)] = text;
}

std::string HeadlessForm::ListCell(int id, int row, int column) {
    const auto& rows = At(id).rows;
    // A cell that does not exist reads as an empty string.
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0) return "";
    const auto& cells = rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : "";
}

void HeadlessForm::ListClear(int id) {
    At(id).rows.clear();
    // The selection is reset so it cannot name a removed row.
    At(id).listSelection = -1;
}

int HeadlessForm::GetListSelection(int id) { return At(id).listSelection; }

void HeadlessForm::SetListSelection(int id, int row) {
    Control& c = At(id);
    c.listSelection = (row >= 0 && row < static_cast<int>(c.rows.size())) ? row : -1;
}

void HeadlessForm::SetProgressRange(int id, int low, int high) {
    At(id).low = low;
    At(id).high = high;
}

void HeadlessForm::SetProgress(int id, int position) {
    Control& c = At(id);
    // The upper bound is never below low, which keeps std::clamp's precondition for an inverted
    // range: range 10 to 5 with position 7 gives 10. Changing the range later does not move a
    // stored position.
    c.position = std::clamp(position, c.low, std::max(c.low, c.high));
}

int HeadlessForm::Progress(int id) { return At(id).position; }

void HeadlessForm::SetCaption(const std::string& caption) { m_caption = caption; }
std::string HeadlessForm::Caption() const { return m_caption; }

void HeadlessForm::AddSystemMenuCommand(int command, const std::string& text) {
    m_systemMenu.emplace_back(command, text);
}

void HeadlessForm::MessageBox(const Message& said, const std::string& caption,
                              MessageIcon icon) {
    const ShownMessage message{said.text, caption, icon, said.kind, said.source};
    std::function<void(const ShownMessage&)> handler;
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(message);
        // The handler is copied under the lock and called outside it, so it may call Messages or
        // SetMessageHandler without deadlocking.
        handler = m_messageHandler;
    }
    if (handler) handler(message);
}

std::vector<ShownMessage> HeadlessForm::Messages() const {
    std::lock_guard lock(m_mutex);
    return m_messages;
}

void HeadlessForm::ClearMessages() {
    std::lock_guard lock(m_mutex);
    m_messages.clear();
}

void HeadlessForm::SetMessageHandler(std::function<void(const ShownMessage&)> handler) {
    std::lock_guard lock(m_mutex);
    m_messageHandler = std::move(handler);
}

std::optional<std::string> HeadlessForm::SaveFileDialog(const SaveDialogRequest& request) {
    std::lock_guard lock(m_mutex);
    m_saveRequests.push_back(request);
    // Every request is recorded; answers are used first in, first out, and with none queued the
    // dialog sees a cancel.
    if (m_saveAnswers.empty()) return std::nullopt;
    auto answer = std::move(m_saveAnswers.front());
    m_saveAnswers.pop_front();
    return answer;
}

void HeadlessForm::QueueSaveAnswer(std::optional<std::string> path) {
    std::lock_guard lock(m_mutex);
    m_saveAnswers.push_back(std::move(path));
}

std::vector<SaveDialogRequest> HeadlessForm::SaveRequests() const {
    std::lock_guard lock(m_mutex);
    return m_saveRequests;
}

void HeadlessForm::SetTimer(int timerId, int ms) { m_timers.Set(timerId, ms); }

void HeadlessForm::KillTimer(int timerId) { m_timers.Kill(timerId); }

bool HeadlessForm::TimerActive(int timerId) const { return m_timers.Active(timerId); }

void HeadlessForm::EndDialog(int result) {
    // Only the first result counts; later EndDialog calls are ignored.
    if (!m_endResult) m_endResult = result;
}

std::optional<int> HeadlessForm::EndResult() const { return m_endResult; }

void HeadlessForm::Send(std::function<void()> work) { m_loop->Send(work); }

bool HeadlessForm::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
    return m_loop->RunUntil(done, guard);
}

void HeadlessForm::RunUntilIdle(std::chrono::milliseconds guard) {
    // The condition never holds, so this runs until the loop has nothing more to do or the guard
    // expires; the result is not needed.
    m_loop->RunUntil([] { return false; }, guard);
}

bool HeadlessForm::PumpUntil(const std::function<bool()>& done) {
    return m_loop->RunUntil(done, m_loop->DefaultGuard());
}

void HeadlessForm::Click(int id) {
    // A disabled or hidden control takes no click and raises no event.
    if (!At(id).enabled || !At(id).visible) return;
    Raise([id](FormEvents& e) { e.OnClicked(id); });
}

void HeadlessForm::Type(int id, const std::string& text) {
    Control& c = At(id);
    if (!c.enabled) return;
    // Limit 0 means no limit; with limit 4, typing "123456" stores "1234". The event comes from
    // SetText.
    const std::size_t limit = c.limit > 0 ? static_cast<std::size_t>(c.limit) : text.size();
    SetText(id, text.substr(0, limit));
}

void HeadlessForm::Choose(int id, int index) {
    // Unlike SetComboSelection, this raises OnSelectionChanged, even when the index is out of
    // range and the selection becomes -1.
    if (!At(id).enabled) return;
    SetComboSelection(id, index);
    Raise([id](FormEvents& e) { e.OnSelectionChanged(id); });
}

void HeadlessForm::DoubleClickRow(int id, int row) {
    // No enabled check is made; the selection (or -1 for a bad row) is set before the event is
    // raised.
    SetListSelection(id, row);
    Raise([id](FormEvents& e) { e.OnDoubleClicked(id); });
}

void HeadlessForm::PressEnter() { Raise([](FormEvents& e) { e.OnEnter(); }); }
void HeadlessForm::PressEscape() { Raise([](FormEvents& e) { e.OnEscape(); }); }
void HeadlessForm::Close() { Raise([](FormEvents& e) { e.OnClose(); }); }
void HeadlessForm::SystemCommand(int command) {
    Raise([command](FormEvents& e) { e.OnSystemCommand(command); });
}

std::vector<std::string> HeadlessForm::ComboItems(int id) { return At(id).items; }
std::vector<ListColumn> HeadlessForm::ListColumns(int id) { return At(id).columns; }
std::vector<std::vector<std::string>> HeadlessForm::ListRows(int id) { return At(id).rows; }

}  // namespace veltra
