// SPDX-License-Identifier: MIT
// What a person does to a dialog window, as the modal host turns it into the logic's events,
// and the modal run itself: its end, nesting, timers and the main window's extras.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceIds.h"
#include "Win32Rig.h"

namespace veltra::test {
namespace {

using win32::Win32Form;
using Events = std::vector<std::string>;

// Enter and Esc go to the logic from any control, before the dialog manager could turn them
// into its default or cancel button; the window stays open.
TEST(Win32ModalHost, EnterAndEscGoToTheLogicWhicheverControlHasTheFocus) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_DEVICES);  // OK is its default button
    rig.Run(dialog, [&](Win32Form& form) {
        PressKey(form.Control(IDC_LIST), VK_RETURN);
        PressKey(form.Control(IDCANCEL), VK_ESCAPE);
        PressKey(form.Window(), VK_RETURN);
        ASSERT_TRUE(rig.PumpUntil([&] { return dialog.events.size() >= 3; }));
        EXPECT_EQ(dialog.events, (Events{"enter", "escape", "enter"}));
        EXPECT_TRUE(IsWindowVisible(form.Window()));
    });
}

TEST(Win32ModalHost, CloseBoxSystemCloseAndButtonsReachTheLogicAsSuch) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_DEVICES);
    rig.Run(dialog, [&](Win32Form& form) {
        SendMessageW(form.Window(), WM_CLOSE, 0, 0);
        SendMessageW(form.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
        SendMessageW(form.Control(IDOK), BM_CLICK, 0, 0);
        SendMessageW(form.Control(IDCANCEL), BM_CLICK, 0, 0);
        SendMessageW(form.Window(), WM_COMMAND, IDCANCEL, 0);  // a cancel without its button
        EXPECT_EQ(dialog.events, (Events{"close", "close", "clicked 1", "clicked 2", "clicked 2"}));
        EXPECT_FALSE(form.Ended());  // only the logic ends a dialog
    });
}

TEST(Win32ModalHost, SystemMenuCommandsOfTheLogicReachItAndOthersTakeTheUsualPath) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [&](Win32Form& form) {
        form.AddSystemMenuCommand(16, "&About Veltra VidorUviv Tool.");
        HMENU menu = GetSystemMenu(form.Window(), FALSE);
        const int count = GetMenuItemCount(menu);
        ASSERT_GE(count, 2);
        EXPECT_TRUE(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR);
        EXPECT_EQ(GetMenuItemID(menu, count - 1), 16u);
        wchar_t text[64] = {};
        GetMenuStringW(menu, 16, text, 64, MF_BYCOMMAND);
        EXPECT_STREQ(text, L"&About Veltra VidorUviv Tool.");
        SendMessageW(form.Window(), WM_SYSCOMMAND, 16, 0);
        SendMessageW(form.Window(), WM_SYSCOMMAND, 17, 0);  // the low four bits are the system's
        SendMessageW(form.Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
        SendMessageW(form.Window(), WM_SYSCOMMAND, 32, 0);
        EXPECT_EQ(dialog.events, (Events{"system 16", "system 17"}));
    });
}

// The form lives until the logic has had its last word; then the window goes and the result
// is the one the logic gave.
TEST(Win32ModalHost, TheRunEndsWithTheLogicsResultAfterItsLastWord) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_NOTICE);
    HWND window = nullptr;
    const int result = rig.Run(dialog, [&](Win32Form& form) {
        window = form.Window();
        form.EndDialog(kResultCancel);
        form.EndDialog(kResultOk);  // the first end counts
        SendMessageW(window, WM_CLOSE, 0, 0);  // after the end: not raised
    });
    EXPECT_EQ(result, kResultCancel);
    EXPECT_TRUE(dialog.windowAtEnd);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(dialog.events.empty());
}

// A dialog that its initialisation ends is never shown and never runs a loop.
TEST(Win32ModalHost, ADialogEndedByItsInitialisationEndsAtOnce) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    bool acted = false;
    dialog.onInit = [](Form& form) {
        form.EndDialog(kResultCancel);
        return true;
    };
    EXPECT_EQ(rig.Run(dialog, [&](Win32Form&) { acted = true; }), kResultCancel);
    EXPECT_FALSE(acted);
    EXPECT_TRUE(dialog.windowAtEnd);
}

TEST(Win32ModalHost, ANestedDialogIsOwnedByTheOuterOneWhichIsDisabledMeanwhile) {
    Win32Rig rig;
    RecordingDialog outer(IDD_MAIN);
    RecordingDialog inner(IDD_ABOUTBOX);
    HWND outerWindow = nullptr;
    HWND innerOwner = nullptr;
    bool outerEnabledDuringInner = true;
    int innerResult = 0;
    rig.Run(outer, [&](Win32Form& form) {
        outerWindow = form.Window();
        rig.host.SetOnShown([&](DialogLogic&, Win32Form& innerForm) {
            rig.ui.Post([&] {
                innerOwner = GetWindow(innerForm.Window(), GW_OWNER);
                outerEnabledDuringInner = IsWindowEnabled(outerWindow) != FALSE;
                innerForm.EndDialog(kResultOk);
            });
        });
        innerResult = rig.host.RunModal(inner);
        EXPECT_TRUE(IsWindowEnabled(outerWindow));
    });
    EXPECT_EQ(innerResult, kResultOk);
    EXPECT_EQ(innerOwner, outerWindow);
    EXPECT_FALSE(outerEnabledDuringInner);
}

TEST(Win32ModalHost, MissingTemplateEndsTheRunAsCancelled) {
    Win32Rig rig;
    RecordingDialog dialog(4242);
    EXPECT_EQ(rig.host.RunModal(dialog), kResultCancel);
}

// Timers run on the program's clock: here a virtual one, so the ticks come at exact times.
TEST(Win32ModalHost, WindowTimersRepeatUntilKilledAndALateTickIsDropped) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    std::vector<std::int64_t> ticks;
    rig.Run(dialog, [&](Win32Form& form) {
        dialog.onTimer = [&](int) { ticks.push_back(rig.clock.NowMs()); };
        form.SetTimer(715, 500);
        ASSERT_TRUE(rig.PumpUntil([&] { return ticks.size() == 3; }));
        form.KillTimer(715);
        EXPECT_FALSE(form.TimerActive(715));
        EXPECT_FALSE(rig.clock.NextDeadline().has_value());
        form.SetTimer(7, 100);
        rig.clock.AdvanceBy(100);  // the tick is queued...
        form.KillTimer(7);         // ...and the timer killed before it is handled
        bool flushed = false;
        rig.ui.Post([&] { flushed = true; });
        ASSERT_TRUE(rig.PumpUntil([&] { return flushed; }));
    });
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{500, 1000, 1500}));
    EXPECT_EQ(dialog.Count("timer 7"), 0);
}

// The main window carries the application icon, gives it as its drag icon, and a press on a
// free spot asks the window manager to move the window from that point.
TEST(Win32ModalHost, MainWindowHasTheIconAndMovesByAFreeSpot) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [&](Win32Form& form) {
        HWND window = form.Window();
        const auto big = SendMessageW(window, WM_GETICON, ICON_BIG, 0);
        EXPECT_NE(big, 0);
        EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_EQ(SendMessageW(window, WM_QUERYDRAGICON, 0, 0), big);
        MSG stale;
        while (PeekMessageW(&stale, window, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
        }
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
        MSG posted;
        ASSERT_TRUE(PeekMessageW(&posted, window, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
        POINT expected{5, 7};
        ClientToScreen(window, &expected);
        EXPECT_EQ(posted.wParam, static_cast<WPARAM>(HTCAPTION));
        EXPECT_EQ(posted.lParam, MAKELPARAM(expected.x, expected.y));
    });
}

TEST(Win32ModalHost, OtherDialogsDoNotMoveByAFreeSpot) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_ABOUTBOX);
    rig.Run(dialog, [&](Win32Form& form) {
        SendMessageW(form.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
        MSG posted;
        EXPECT_FALSE(PeekMessageW(&posted, form.Window(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE));
    });
}

}  // namespace
}  // namespace veltra::test
