// SPDX-License-Identifier: MIT
#include "win32/ModalDialog.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "win32/ControlKind.h"
#include "win32/ErrorReport.h"

namespace veltra::win32 {
namespace {
// Posted on activation, so that it is handled after the dialog has restored its saved focus.
constexpr UINT kActivatedMessage = WM_APP + 2;
}  // namespace

ModalDialog::ModalDialog(DialogLogic& logic, UiThread& ui, HINSTANCE instance, OnShown onShown,
                         std::wstring listBoxMark)
    : m_logic(logic),
      m_ui(ui),
      m_instance(instance),
      m_onShown(std::move(onShown)),
      m_listBoxMark(std::move(listBoxMark)) {}

// Only when the run was cut short: the window goes with the object.
ModalDialog::~ModalDialog() {
    if (!m_window) return;
    m_ui.PopDialog(m_window);
    DestroyWindow(m_window);
}

int ModalDialog::Run() {
    HWND owner = m_ui.Innermost();
    const bool ownerDisabled = owner && IsWindowEnabled(owner);
    if (ownerDisabled) EnableWindow(owner, FALSE);
    CreateDialogParamW(m_instance, MAKEINTRESOURCEW(m_logic.TemplateId()), owner,
                       &ModalDialog::Procedure, reinterpret_cast<LPARAM>(this));
    if (!m_form) {
        const std::wstring text = L"Cannot create dialog " + std::to_wstring(m_logic.TemplateId());
        OutputDebugStringW(text.c_str());
        if (ownerDisabled) EnableWindow(owner, TRUE);
        return kResultCancel;
    }
    if (!m_form->Ended()) {
        ShowWindow(m_window, SW_SHOW);
        if (!owner) SetForegroundWindow(m_window);  // the program's first window
        if (m_onShown) m_onShown(m_logic, *m_form);
        Loop();
    }
    m_logic.OnDialogEnded();
    m_form->SetEvents(nullptr);
    const int result = m_form->EndResult().value_or(kResultCancel);
    Close(owner, ownerDisabled);
    return result;
}

// The owner is enabled before this window goes, so that the activation returns to it rather
// than to another program.
void ModalDialog::Close(HWND owner, bool ownerDisabled) {
    const bool wasActive = GetActiveWindow() == m_window;
    SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (ownerDisabled) EnableWindow(owner, TRUE);
    if (owner && wasActive) SetActiveWindow(owner);
    m_ui.PopDialog(m_window);
    DestroyWindow(m_window);
    m_window = nullptr;
}

INT_PTR CALLBACK ModalDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return reinterpret_cast<ModalDialog*>(lParam)->Initialise(window);
    auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self || !self->m_form) return FALSE;
    return self->Handle(message, wParam, lParam);
}

// Returns what the logic's initialisation returns: true lets the system put the focus on the
// first control that takes it.
INT_PTR ModalDialog::Initialise(HWND window) {
    m_window = window;
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    m_ui.PushDialog(window, [this](MSG& message) {
        return PreTranslate(message) || IsDialogMessageW(m_window, &message);
    });
    m_form = std::make_unique<Win32Form>(window, m_ui, m_listBoxMark);
    m_look = std::make_unique<WindowLook>(window, m_instance, WindowLook::For(m_logic.TemplateId()));
    m_form->SetEvents(&m_logic);
    m_logic.Attach(*m_form);
    bool focusFirst = false;
    RunReported(window, [&] {
        m_logic.LoadTemplate();
        focusFirst = m_logic.OnInitDialog();
    });
    return focusFirst ? TRUE : FALSE;
}

INT_PTR ModalDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR result = 0;
    if (m_look->Handle(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_COMMAND:
            return Command(wParam) ? TRUE : FALSE;
        case WM_NOTIFY:
            Notify(lParam);
            return FALSE;
        case WM_CLOSE:
            m_form->Raise([](FormEvents& e) { e.OnClose(); });
            return TRUE;
        case WM_SYSCOMMAND:
            return SystemCommand(wParam) ? TRUE : FALSE;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) PostMessageW(m_window, kActivatedMessage, 0, 0);
            return FALSE;
        case kActivatedMessage:
            m_form->OnActivated();
            return TRUE;
        case WM_ENTERIDLE:
            m_ui.Idle();  // a message box or menu of ours waits for the person
            return FALSE;
        default:
            return FALSE;
    }
}

// Notifications by the kind of the control with that id, so that a notification sent without
// the control's handle (as a test driver may) is understood as well.
bool ModalDialog::Command(WPARAM wParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    Win32Form& form = *m_form;
    switch (KindOf(GetDlgItem(m_window, id))) {
        case ControlKind::Edit:
            if (code != EN_CHANGE || form.SettingText()) return false;
            form.Raise([id](FormEvents& e) { e.OnTextChanged(id); });
            return true;
        case ControlKind::Combo:
            if (code != CBN_SELCHANGE) return false;
            form.Raise([id](FormEvents& e) { e.OnSelectionChanged(id); });
            return true;
        case ControlKind::ListBox:
            if (code != LBN_DBLCLK) return false;
            form.Raise([id](FormEvents& e) { e.OnDoubleClicked(id); });
            return true;
        default:
            if (code != BN_CLICKED) return false;
            form.Raise([id](FormEvents& e) { e.OnClicked(id); });
            return true;
    }
}

void ModalDialog::Notify(LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code != static_cast<UINT>(NM_DBLCLK)) return;
    const int id = static_cast<int>(header->idFrom);
    if (KindOf(header->hwndFrom) == ControlKind::ListView) {
        m_form->Raise([id](FormEvents& e) { e.OnDoubleClicked(id); });
    }
}

// The logic's own commands; the system's (close, move, minimize) take their usual path, and
// closing arrives as WM_CLOSE.
bool ModalDialog::SystemCommand(WPARAM wParam) {
    if (!m_form->OwnsSystemCommand(wParam)) return false;
    const int command = static_cast<int>(wParam);
    m_form->Raise([command](FormEvents& e) { e.OnSystemCommand(command); });
    return true;
}

// Enter and Esc belong to the dialog's logic, whichever control has the focus (an open
// drop-down list included), before the dialog manager turns them into its default and cancel
// buttons.
bool ModalDialog::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    if (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE) return false;
    if (message.hwnd != m_window && !IsChild(m_window, message.hwnd)) return false;
    if (message.wParam == VK_RETURN) {
        m_form->Raise([](FormEvents& e) { e.OnEnter(); });
    } else {
        m_form->Raise([](FormEvents& e) { e.OnEscape(); });
    }
    return true;
}

void ModalDialog::Loop() {
    MSG message;
    while (!m_form->Ended()) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) m_ui.Idle();
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // the outer loops end as well
            m_form->EndDialog(kResultCancel);
            break;
        }
        if (PreTranslate(message) || IsDialogMessageW(m_window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace veltra::win32
