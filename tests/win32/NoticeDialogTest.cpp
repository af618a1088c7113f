// SPDX-License-Identifier: MIT
// The notice shown while the tuner returns to normal status, in its real window: its progress
// thread and timer run on a virtual clock through the window's loop.
#include <gtest/gtest.h>

#include "win32/WinApi.h"

#include <commctrl.h>

#include <optional>

#include "ResourceIds.h"
#include "Win32Rig.h"
#include "ui/NoticeDialog.h"

namespace veltra::test {
namespace {

using win32::Win32Form;

// Handles what is already queued (an activation's posted follow-up among it).
void PumpQueued(Win32Rig& rig) {
    bool reached = false;
    rig.ui.Post([&] { reached = true; });
    rig.PumpUntil([&] { return reached; });
}

// The tests share one display with other programs, any of which may take the activation at
// any moment: the focus is judged only while `window` is active both before and after it is
// read. None when the window could not hold the activation at all.
std::optional<HWND> FocusWhileActive(Win32Rig& rig, HWND window) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        SetForegroundWindow(window);
        PumpQueued(rig);
        if (GetActiveWindow() != window) continue;
        HWND focus = GetFocus();
        if (GetActiveWindow() == window) return focus;
    }
    return std::nullopt;
}

// A window of the test's own that takes the activation while it exists.
class OtherWindow {
public:
    OtherWindow()
        : m_window(CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {
        SetForegroundWindow(m_window);
        SetActiveWindow(m_window);
    }
    ~OtherWindow() { DestroyWindow(m_window); }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

private:
    HWND m_window;
};

// Once enabled, OK is the focused default button, as it would have been from the start; when
// another window was active at that moment, OK takes the focus on the dialog's next activation.
class Win32NoticeDialogFocus : public testing::TestWithParam<bool> {};

TEST_P(Win32NoticeDialogFocus, OkEnabledIsTheFocusedDefaultButton) {
    const bool otherWindowActive = GetParam();
    Win32Rig rig;
    NoticeDialog notice(rig.clock);
    rig.host.SetOnShown([&](DialogLogic&, Win32Form& form) {
        rig.ui.Post([&] {
            std::optional<OtherWindow> other;
            if (otherWindowActive) other.emplace();
            ASSERT_TRUE(rig.PumpUntil([&] { return IsWindowEnabled(form.Control(IDOK)) != FALSE; }));
            if (otherWindowActive) {
                EXPECT_NE(GetActiveWindow(), form.Window());
            }
            other.reset();
            EXPECT_EQ(GetWindowLongPtrW(form.Control(IDOK), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
            EXPECT_EQ(FocusWhileActive(rig, form.Window()), form.Control(IDOK));
            SendMessageW(form.Control(IDOK), BM_CLICK, 0, 0);
        });
    });
    EXPECT_EQ(rig.host.RunModal(notice), kResultOk);
}

INSTANTIATE_TEST_SUITE_P(ActiveOrNot, Win32NoticeDialogFocus, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AnotherWindowActiveMeanwhile" : "DialogActive";
                         });

TEST(Win32NoticeDialog, RefusesEveryWayOutUntilItsProgressHasRunThenOkEndsIt) {
    Win32Rig rig;
    NoticeDialog notice(rig.clock);
    bool refusedWhileRunning = false;
    std::int64_t doneAt = 0;
    rig.host.SetOnShown([&](DialogLogic&, Win32Form& form) {
        rig.ui.Post([&] {
            HWND window = form.Window();
            EXPECT_EQ(form.GetText(IDC_NOTICE_TEXT), NoticeDialog::kWaitingText);
            EXPECT_FALSE(IsWindowEnabled(form.Control(IDOK)));
            PressKey(form.Control(IDC_PROGRESS), VK_RETURN);
            PressKey(window, VK_ESCAPE);
            SendMessageW(window, WM_CLOSE, 0, 0);
            SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
            rig.PumpUntil([&] { return rig.clock.NowMs() > 0; });  // the keys are handled by now
            refusedWhileRunning = !form.Ended();
            rig.PumpUntil([&] { return IsWindowEnabled(form.Control(IDOK)) != FALSE; });
            doneAt = rig.clock.NowMs();
            EXPECT_EQ(SendMessageW(form.Control(IDC_PROGRESS), PBM_GETPOS, 0, 0), 100);
            rig.PumpUntil([&] { return form.GetText(IDC_NOTICE_TEXT) == NoticeDialog::kDoneText; });
            SendMessageW(form.Control(IDOK), BM_CLICK, 0, 0);
        });
    });
    EXPECT_EQ(rig.host.RunModal(notice), kResultOk);
    EXPECT_TRUE(refusedWhileRunning);
    EXPECT_GE(doneAt, 6000);  // 500 ms to start, then eleven steps of 500 ms
    EXPECT_TRUE(notice.Done());
}

}  // namespace
}  // namespace veltra::test
