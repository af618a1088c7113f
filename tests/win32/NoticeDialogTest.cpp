// The notice shown while the tuner returns to normal status, in its real window: its progress
// thread and timer run on a virtual clock through the window's loop.
#include <gtest/gtest.h>

#include "win32/WinApi.h"

#include <commctrl.h>

#include "ResourceIds.h"
#include "Win32Rig.h"
#include "ui/NoticeDialog.h"

namespace veltra::test {
namespace {

using win32::Win32Form;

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
            // Enabled, OK is the focused default button, as it would have been from the start.
            EXPECT_EQ(GetWindowLongPtrW(form.Control(IDOK), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
            EXPECT_EQ(GetFocus(), form.Control(IDOK));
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
