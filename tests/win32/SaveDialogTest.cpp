// SPDX-License-Identifier: MIT
// The save dialog as the Output command asks for it.
#include <gtest/gtest.h>

#include "win32/WinApi.h"

#include <commdlg.h>
#include <dlgs.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "ResourceIds.h"
#include "Win32Rig.h"
#include "win32/SaveDialog.h"
#include "core/win/WideText.h"
#include "support/TempDir.h"

namespace veltra::test {
namespace {

using win32::Win32Form;

// The whole literal, its zeros included (its own terminating zero excepted).
template <std::size_t N>
std::wstring WithZeros(const wchar_t (&text)[N]) {
    return std::wstring(text, N - 1);
}

TEST(Win32SaveDialog, FiltersBecomeZeroSeparatedPairsEndingInTwoZeros) {
    struct Case {
        const char* filter;
        std::wstring expected;
    };
    const Case cases[] = {
        {"*.ini|*.ini|", WithZeros(L"*.ini\0*.ini\0\0")},
        {"XML files|*.xml|All|*.*|", WithZeros(L"XML files\0*.xml\0All\0*.*\0\0")},
        {"*.xml|*.xml", WithZeros(L"*.xml\0*.xml\0\0")},  // last bar missing
        {"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(win32::FilterForWindows(c.filter), c.expected) << c.filter;
}

// The chosen file may be new: saving creates it.
TEST(Win32SaveDialog, AsksBeforeReplacingHidesReadOnlyAndTakesNewNames) {
    const DWORD flags = win32::SaveDialogFlags(SaveDialogRequest{"ini", "x", "*.ini|*.ini|"});
    EXPECT_EQ(flags & (OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY), DWORD{OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY});
    EXPECT_EQ(flags & OFN_FILEMUSTEXIST, 0u);
    EXPECT_EQ(flags & OFN_ALLOWMULTISELECT, 0u);
}

// The save dialog of this thread that is open now, or none.
HWND OpenSaveDialog(HWND except) {
    return FindThreadWindow([except](HWND window) {
        return window != except && IsWindowVisible(window) &&
               (GetDlgItem(window, cmb13) || GetDlgItem(window, edt1));
    });
}

HWND NameBox(HWND dialog) {
    HWND combo = GetDlgItem(dialog, cmb13);
    return combo ? combo : GetDlgItem(dialog, edt1);
}

struct SaveRun {
    std::optional<std::string> chosen;
    std::wstring proposedName;
    bool shown = false;
};

// Opens the form's save dialog; once it shows, `person` acts on it from inside its loop.
SaveRun RunSaveDialog(Win32Rig& rig, const SaveDialogRequest& request,
                      const std::function<void(HWND)>& person) {
    RecordingDialog dialog(IDD_MAIN);
    SaveRun run;
    rig.Run(dialog, [&](Win32Form& form) {
        bool returned = false;
        std::function<void()> look = [&] {
            if (returned) return;
            HWND save = OpenSaveDialog(form.Window());
            if (!save) return rig.ui.Post(look);  // not shown yet: look again
            run.shown = true;
            run.proposedName = WindowText(NameBox(save));
            person(save);
        };
        rig.ui.Post(look);
        run.chosen = form.SaveFileDialog(request);
        returned = true;
        rig.PumpUntil([&] { return rig.ui.Pending() == 0; });  // a last look, if any, sees the end
    });
    return run;
}

TEST(Win32SaveDialog, ANameTypedWithoutExtensionGetsTheDefaultOne) {
    Win32Rig rig;
    const TempDir dir;  // a folder of its own: the dialog may hold it for a moment after it returns
    const auto& folder = dir.Path();
    const std::wstring typed = (folder / "scan").wstring();
    const SaveRun run = RunSaveDialog(rig, {"ini", "Veltra-VidorUviv", "*.ini|*.ini|"}, [&](HWND save) {
        SendMessageW(NameBox(save), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
        PostMessageW(save, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(run.proposedName, L"Veltra-VidorUviv");
    ASSERT_TRUE(run.chosen.has_value());
    EXPECT_EQ(std::filesystem::path(win::Widen(*run.chosen)), folder / "scan.ini");
    EXPECT_FALSE(std::filesystem::exists(folder / "scan.ini"));  // choosing writes nothing
}

TEST(Win32SaveDialog, CancellingChoosesNothing) {
    Win32Rig rig;
    const SaveRun run = RunSaveDialog(rig, {"xml", "satellites.xml", "*.xml|*.xml|"},
                                      [](HWND save) { PostMessageW(save, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_TRUE(run.shown);
    EXPECT_EQ(run.proposedName, L"satellites.xml");
    EXPECT_FALSE(run.chosen.has_value());
}

// A file name field holding a character no file name may have must not keep the dialog shut.
TEST(Win32SaveDialog, AnInitialNameTheSystemRefusesStillOpensTheDialog) {
    Win32Rig rig;
    const SaveRun run = RunSaveDialog(rig, {"ini", "sat|<105W>", "*.ini|*.ini|"},
                                      [](HWND save) { PostMessageW(save, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_TRUE(run.shown);
    EXPECT_FALSE(run.chosen.has_value());
}

}  // namespace
}  // namespace veltra::test
