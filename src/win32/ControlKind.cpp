// SPDX-License-Identifier: MIT
#include "win32/ControlKind.h"

#include <commctrl.h>

namespace veltra::win32 {
namespace {

struct ClassKind {
    const wchar_t* className;
    ControlKind kind;
};

constexpr ClassKind kClasses[] = {
    {L"Edit", ControlKind::Edit},
    {L"ComboBox", ControlKind::Combo},
    {L"ListBox", ControlKind::ListBox},
    {WC_LISTVIEWW, ControlKind::ListView},
    {PROGRESS_CLASSW, ControlKind::Progress},
    {L"Button", ControlKind::Button},
    {L"Static", ControlKind::Static},
};

}  // namespace

// The window class name is compared against kClasses without regard to case. A null handle gives
// None and an unlisted class gives Other. The buffer starts zeroed, so a failed GetClassNameW
// leaves an empty name that matches no entry.
ControlKind KindOf(HWND control) {
    if (!control) return ControlKind::None;
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    for (const ClassKind& entry : kClasses) {
        if (lstrcmpiW(name, entry.className) == 0) return entry.kind;
    }
    return ControlKind::Other;
}

}  // namespace veltra::win32
