// SPDX-License-Identifier: MIT
#include "win32/WindowLook.h"

#include <windowsx.h>

#include "ResourceIds.h"

namespace veltra::win32 {
namespace {

// The main window and the device list (the first window, on the task bar) carry the icon; only
// the main window moves by a free spot.
constexpr LookTraits kLooks[] = {
    {IDD_MAIN, true, true},
    {IDD_DEVICES, true, false},
};

HICON LoadAppIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_SHARED));
}

}  // namespace

LookTraits WindowLook::For(int templateId) {
    for (const LookTraits& look : kLooks) {
        if (look.templateId == templateId) return look;
    }
    return {templateId, false, false};
}

WindowLook::WindowLook(HWND dialog, HINSTANCE instance, LookTraits traits)
    : m_dialog(dialog), m_traits(traits) {
    if (!m_traits.appIcon) return;
    m_icon = LoadAppIcon(instance, SM_CXICON, SM_CYICON);
    HICON small = LoadAppIcon(instance, SM_CXSMICON, SM_CYSMICON);
    SendMessageW(m_dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    SendMessageW(m_dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

bool WindowLook::Handle(UINT message, WPARAM /*wParam*/, LPARAM lParam, INT_PTR& result) {
    result = 0;
    switch (message) {
        case WM_PAINT:
            if (!m_icon || !IsIconic(m_dialog)) return false;
            result = PaintMinimized();
            return true;
        case WM_QUERYDRAGICON:
            if (!m_icon) return false;
            result = reinterpret_cast<INT_PTR>(m_icon);
            return true;
        case WM_LBUTTONDOWN:
            if (!m_traits.moveByFreeSpot) return false;
            MoveByCaption(lParam);
            return true;
        default:
            return false;
    }
}

// The icon centred in the client area, by the system's icon size.
bool WindowLook::PaintMinimized() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_dialog, &paint);
    SendMessageW(m_dialog, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(m_dialog, &client);
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_icon);
    EndPaint(m_dialog, &paint);
    return true;
}

// Only presses that no control took reach the dialog itself: the window manager is asked to
// treat this one as a press on the caption, so the person drags the window.
void WindowLook::MoveByCaption(LPARAM clientPoint) {
    POINT point{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    ClientToScreen(m_dialog, &point);
    PostMessageW(m_dialog, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

}  // namespace veltra::win32
