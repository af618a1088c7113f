// SPDX-License-Identifier: MIT
// Other threads reach the dialogs only through sent work: it runs on the user-interface thread,
// in whatever loop is running there, and the sender goes on only once it has run.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ResourceIds.h"
#include "Win32Rig.h"
#include "scan/ScanTexts.h"

namespace veltra::test {
namespace {

using win32::Win32Form;

TEST(Win32UiThread, SentWorkRunsOnTheDialogsThreadAndTheSenderWaitsForIt) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    const auto uiThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::atomic<bool> sawText{false};
    std::atomic<bool> done{false};
    rig.Run(dialog, [&](Win32Form& form) {
        std::thread sender = rig.clock.StartThread([&] {
            form.Send([&] {
                ranOn = std::this_thread::get_id();
                form.SetText(IDC_STATUS, "Scanning Low Band Vertical Polarization");
            });
            // Read back through another sent message: the first one has fully run by now.
            form.Send([&] { sawText = form.GetText(IDC_STATUS) == "Scanning Low Band Vertical Polarization"; });
            done = true;
        });
        EXPECT_TRUE(rig.PumpUntil([&] { return done.load(); }));
        sender.join();
        int inline_ = 0;
        form.Send([&] { ++inline_; });  // on this thread: at once
        EXPECT_EQ(inline_, 1);
    });
    EXPECT_EQ(ranOn, uiThread);
    EXPECT_TRUE(sawText);
    EXPECT_EQ(dialog.Count("text 1020"), 1);
}

// A message box open on the user-interface thread runs its own loop: work sent meanwhile runs
// inside it, while the box is still there, and is not lost when the box closes.
TEST(Win32UiThread, WorkSentDuringAMessageBoxRunsInsideItsLoop) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    bool boxSeenBySentWork = false;
    bool boxReturned = false;
    std::atomic<bool> senderDone{false};
    rig.Run(dialog, [&](Win32Form& form) {
        rig.ui.Post([&] {
            form.MessageBox({texts::kChannelNumber, "channel number is 26"}, "Veltra-VidorUviv", MessageIcon::None);
            boxReturned = true;
        });
        std::thread sender = rig.clock.StartThread([&] {
            form.Send([&] {
                HWND box = FindThreadWindow(
                    [](HWND window) { return WindowText(window) == L"Veltra-VidorUviv"; });
                boxSeenBySentWork = box != nullptr && !boxReturned;
                if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
            });
            senderDone = true;
        });
        EXPECT_TRUE(rig.PumpUntil([&] { return senderDone && boxReturned; }));
        sender.join();
    });
    EXPECT_TRUE(boxSeenBySentWork);
    EXPECT_TRUE(boxReturned);
}

TEST(Win32UiThread, PumpingEndsWhenAnotherThreadSaysSo) {
    Win32Rig rig;
    std::atomic<bool> flag{false};
    std::thread other = rig.clock.StartThread([&] {
        rig.clock.SleepMs(250);  // virtual: time moves when this thread waits and the pump idles
        flag = true;
    });
    EXPECT_TRUE(rig.PumpUntil([&] { return flag.load(); }));
    other.join();
    EXPECT_EQ(rig.clock.NowMs(), 250);
}

}  // namespace
}  // namespace veltra::test
