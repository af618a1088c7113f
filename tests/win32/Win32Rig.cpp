// SPDX-License-Identifier: MIT
#include "Win32Rig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veltra::test {

// Sets initialised before onInit runs, so Run's check passes even when onInit reports failure;
// with no onInit the initialisation reports success.
bool RecordingDialog::OnInitDialog() {
    initialised = true;
    return onInit ? onInit(GetForm()) : true;
}

void RecordingDialog::OnDialogEnded() {
    // Asks the system about the real window handle at this point, so a test can tell whether the
    // logic hears of the end before or after its window is destroyed.
    windowAtEnd = IsWindow(static_cast<win32::Win32Form&>(GetForm()).Window()) != FALSE;
}

void RecordingDialog::OnTimer(int timerId) {
    // Recorded before onTimer runs, so a handler that counts "timer N" already sees its own tick.
    Record("timer", timerId);
    if (onTimer) onTimer(timerId);
}

bool RecordingDialog::Saw(const std::string& event) const { return Count(event) > 0; }

int RecordingDialog::Count(const std::string& event) const {
    // Matches whole strings only, so "clicked 1" is not counted as "clicked 10".
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

Win32Rig::Win32Rig() {}

int Win32Rig::Run(RecordingDialog& dialog, const std::function<void(win32::Win32Form&)>& act) {
    // The shown hook only posts `act`, so `act` runs later from the modal loop's own message
    // handling rather than inside the show notification; `act` and `form` are captured by
    // reference and stay valid because RunModal returns before Run does.
    host.SetOnShown([this, &act](DialogLogic&, win32::Win32Form& form) {
        ui.Post([&act, &form] {
            act(form);
            if (!form.Ended()) form.EndDialog(kResultOk);
        });
    });
    const int result = host.RunModal(dialog);
    // Cleared so a later RunModal on this host cannot fire a hook that refers to this run's `act`
    // and form.
    host.SetOnShown(nullptr);
    EXPECT_TRUE(dialog.initialised)
        << "dialog " << dialog.TemplateId() << " was not made: under wine a display is needed (DISPLAY)";
    return result;
}

bool Win32Rig::PumpUntil(const std::function<bool()>& done) {
    return ui.PumpUntil(done, std::chrono::seconds(20));
}

void PressKey(HWND control, WPARAM key) {
    PostMessageW(control, WM_KEYDOWN, key, 1);
    // lParam holds a repeat count of 1; on key-up bits 30 and 31 are set (key was down, key is
    // being released), as the system sends them.
    PostMessageW(control, WM_KEYUP, key, 1 | (3u << 30));
}

void Command(HWND dialog, int id, int code) {
    // Sent, so the dialog has handled the command when this returns; lParam carries the control's
    // handle as in a real notification.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::wstring WindowText(HWND window) {
    // One extra character for the terminator; the resize then trims to the count GetWindowTextW
    // actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HWND FindThreadWindow(const std::function<bool(HWND)>& matches) {
    struct Search {
        const std::function<bool(HWND)>* matches;
        HWND found;
    } search{&matches, nullptr};
    // The callback returns FALSE at the first match to stop the enumeration; the search state
    // travels through the LPARAM because a captureless lambda is needed to convert to WNDENUMPROC.
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (!(*s->matches)(window)) return TRUE;
        s->found = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace veltra::test
