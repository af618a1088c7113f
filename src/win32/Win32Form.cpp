// SPDX-License-Identifier: MIT
#include "win32/Win32Form.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "win32/ControlKind.h"
#include "win32/ErrorReport.h"
#include "win32/SaveDialog.h"
#include "core/win/WideText.h"

namespace veltra::win32 {
namespace {

struct IconStyle {
    MessageIcon icon;
    UINT style;
};

constexpr IconStyle kIconStyles[] = {
    {MessageIcon::None, 0},
    {MessageIcon::Information, MB_ICONINFORMATION},
    {MessageIcon::Warning, MB_ICONWARNING},
    {MessageIcon::Error, MB_ICONERROR},
};

UINT IconStyleOf(MessageIcon icon) {
    for (const IconStyle& entry : kIconStyles) {
        if (entry.icon == icon) return entry.style;
    }
    return 0;
}

}  // namespace

Win32Form::Win32Form(HWND dialog, UiThread& ui, std::wstring listBoxMark)
    : m_dialog(dialog), m_ui(ui), m_listBoxMark(std::move(listBoxMark)) {}

void Win32Form::Raise(const std::function<void(FormEvents&)>& event) {
    if (!m_events || Ended()) return;
    RunReported(Owner(), [&] { event(*m_events); });
}

bool Win32Form::OwnsSystemCommand(WPARAM command) const {
    const auto masked = static_cast<int>(command & 0xFFF0);
    return std::any_of(m_systemCommands.begin(), m_systemCommands.end(),
                       [masked](int ours) { return (ours & 0xFFF0) == masked; });
}

LRESULT Win32Form::SendTo(int id, UINT message, WPARAM wParam, LPARAM lParam, LRESULT missing) {
    HWND control = Control(id);
    return control ? SendMessageW(control, message, wParam, lParam) : missing;
}

// Message boxes and the save dialog belong to the innermost open dialog, which is modal over
// this one when another thread's message arrives during it.
HWND Win32Form::Owner() const {
    HWND innermost = m_ui.Innermost();
    return innermost ? innermost : m_dialog;
}

std::string Win32Form::GetText(int id) {
    HWND control = Control(id);
    if (!control) return "";
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return win::Narrow(text);
}

// The edit's own change notification is held back: the event is raised once, for every kind
// of control, as the logic expects from any form.
void Win32Form::SetText(int id, const std::string& text) {
    if (HWND control = Control(id)) {
        ++m_settingText;
        SetWindowTextW(control, win::Widen(text).c_str());
        --m_settingText;
    }
    Raise([id](FormEvents& e) { e.OnTextChanged(id); });
}

void Win32Form::InsertComboItem(int id, int index, const std::string& text) {
    const int count = static_cast<int>(std::max<LRESULT>(SendTo(id, CB_GETCOUNT, 0, 0), 0));
    const std::wstring wide = win::Widen(text);
    SendTo(id, CB_INSERTSTRING, static_cast<WPARAM>(std::clamp(index, 0, count)),
           reinterpret_cast<LPARAM>(wide.c_str()));
}

int Win32Form::GetComboSelection(int id) {
    const LRESULT selection = SendTo(id, CB_GETCURSEL, 0, 0, CB_ERR);
    return selection == CB_ERR ? -1 : static_cast<int>(selection);
}

// The combo raises no selection change for a selection set by its program.
void Win32Form::SetComboSelection(int id, int index) {
    const LRESULT count = SendTo(id, CB_GETCOUNT, 0, 0);
    const int target = (index >= 0 && index < count) ? index : -1;
    SendTo(id, CB_SETCURSEL, static_cast<WPARAM>(target), 0);
}

// A control that loses its use while it has the focus hands the focus on, so the keyboard
// keeps working.
void Win32Form::MoveFocusOff(HWND control) {
    if (m_defaultOnActivation == control) m_defaultOnActivation = nullptr;
    if (GetFocus() == control) SendMessageW(m_dialog, WM_NEXTDLGCTL, 0, FALSE);
}

// The dialog's default button, enabled while no control of the active dialog that a person
// tabs to has the focus, takes the focus as the dialog would have given it at the start: the
// person sees the default button's look and the keyboard presses it (the notice's OK once the
// tuner is back; until then the focus rests on its text). While another window is active
// the focus is not taken from it: the button takes it when this dialog is activated again.
void Win32Form::FocusAsDefault(HWND control) {
    if (!(SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) return;
    if (GetActiveWindow() != m_dialog) {
        m_defaultOnActivation = control;
        return;
    }
    HWND focus = GetFocus();
    const bool focusInUse = focus && IsChild(m_dialog, focus) && IsWindowEnabled(focus) &&
                            (GetWindowLongPtrW(focus, GWL_STYLE) & WS_TABSTOP) != 0;
    if (focusInUse) return;
    SendMessageW(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

// Called once the dialog's own restoring of the focus on activation is done.
void Win32Form::OnActivated() {
    HWND control = std::exchange(m_defaultOnActivation, nullptr);
    if (control && IsWindowEnabled(control)) FocusAsDefault(control);
}

void Win32Form::Enable(int id, bool enabled) {
    HWND control = Control(id);
    if (!control) return;
    if (!enabled) MoveFocusOff(control);
    EnableWindow(control, enabled ? TRUE : FALSE);
    if (enabled) FocusAsDefault(control);
}

bool Win32Form::IsEnabled(int id) {
    HWND control = Control(id);
    return control && IsWindowEnabled(control);
}

void Win32Form::Show(int id, bool visible) {
    HWND control = Control(id);
    if (!control) return;
    if (!visible) MoveFocusOff(control);
    ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE);
}

// The control's own flag: the dialog itself may not be shown yet.
bool Win32Form::IsVisible(int id) {
    HWND control = Control(id);
    return control && (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Form::SetLimit(int id, int maxChars) {
    SendTo(id, EM_LIMITTEXT, static_cast<WPARAM>(std::max(maxChars, 0)), 0);
}

void Win32Form::Focus(int id, bool selectAll) {
    HWND control = Control(id);
    if (!control) return;
    m_defaultOnActivation = nullptr;  // the logic's own choice wins
    SendMessageW(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    if (selectAll && KindOf(control) == ControlKind::Edit) SendMessageW(control, EM_SETSEL, 0, -1);
}

void Win32Form::SetListColumns(int id, const std::vector<ListColumn>& columns) {
    List(id).SetColumns(columns);
}

int Win32Form::ListCount(int id) { return List(id).Count(); }

int Win32Form::ListInsert(int id, int index, const std::string& text) {
    return List(id).Insert(index, text);
}

void Win32Form::ListSetCell(int id, int row, int column, const std::string& text) {
    List(id).SetCell(row, column, text);
}

std::string Win32Form::ListCell(int id, int row, int column) {
    return List(id).Cell(row, column);
}

void Win32Form::ListClear(int id) { List(id).Clear(); }

int Win32Form::GetListSelection(int id) { return List(id).Selection(); }

void Win32Form::SetListSelection(int id, int row) { List(id).Select(row); }

void Win32Form::SetProgressRange(int id, int low, int high) {
    SendTo(id, PBM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(std::max(low, high)));
}

// The bar keeps a position outside its range at the nearest end.
void Win32Form::SetProgress(int id, int position) {
    SendTo(id, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

int Win32Form::Progress(int id) { return static_cast<int>(SendTo(id, PBM_GETPOS, 0, 0)); }

void Win32Form::SetCaption(const std::string& caption) {
    SetWindowTextW(m_dialog, win::Widen(caption).c_str());
}

void Win32Form::AddSystemMenuCommand(int command, const std::string& text) {
    HMENU menu = GetSystemMenu(m_dialog, FALSE);
    if (!menu) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(command), win::Widen(text).c_str());
    m_systemCommands.push_back(command);
}

void Win32Form::MessageBox(const Message& message, const std::string& caption, MessageIcon icon) {
    MessageBoxW(Owner(), win::Widen(message.text).c_str(), win::Widen(caption).c_str(), MB_OK | IconStyleOf(icon));
}

std::optional<std::string> Win32Form::SaveFileDialog(const SaveDialogRequest& request) {
    return ShowSaveDialog(Owner(), request);
}

void Win32Form::SetTimer(int timerId, int ms) { m_timers.Set(timerId, ms); }

void Win32Form::KillTimer(int timerId) { m_timers.Kill(timerId); }

// The modal loop looks at the result after each message; the empty message makes sure it
// looks soon, whichever loop this was called from.
void Win32Form::EndDialog(int result) {
    if (m_endResult) return;
    m_endResult = result;
    PostMessageW(m_dialog, WM_NULL, 0, 0);
}

void Win32Form::Send(std::function<void()> work) { m_ui.Send(work); }

bool Win32Form::PumpUntil(const std::function<bool()>& done) {
    return m_ui.PumpUntil(done, m_ui.DefaultGuard());
}

}  // namespace veltra::win32
