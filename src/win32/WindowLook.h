// SPDX-License-Identifier: MIT
#pragma once

#include "win32/WinApi.h"

namespace veltra::win32 {

// What a top-level dialog does beyond its controls: the application icon on its title bar and
// task-bar button (also drawn while minimized and given as drag icon), and moving the window
// by a press on any free spot of it.
struct LookTraits {
    int templateId;
    bool appIcon;
    bool moveByFreeSpot;
};

class WindowLook {
public:
    // The traits of a template; none for templates that are plain dialogs.
    static LookTraits For(int templateId);

    WindowLook(HWND dialog, HINSTANCE instance, LookTraits traits);

    // Handles a message that belongs to the look; false for every other one. `result` is what
    // the dialog procedure returns for it.
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

private:
    bool PaintMinimized();
    void MoveByCaption(LPARAM clientPoint);

    HWND m_dialog;
    LookTraits m_traits;
    HICON m_icon = nullptr;
};

}  // namespace veltra::win32
