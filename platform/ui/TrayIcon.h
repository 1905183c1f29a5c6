// The notification-area icon of a window: added, changed and removed by
// Shell_NotifyIcon; clicks come back to the window as its callback message
// with the mouse message in lParam.
#pragma once

#include "MxWinUser.h"

#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002
#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004

struct NOTIFYICONDATA
{
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    char szTip[128];
};
using PNOTIFYICONDATA = NOTIFYICONDATA*;

// NIM_ADD fails (FALSE) when the desktop has no notification area.
MX_API BOOL Shell_NotifyIcon(DWORD dwMessage, PNOTIFYICONDATA lpData);

namespace mx::ui::test {
// Acts as a click on the icon (uMouseMsg: WM_LBUTTONDOWN, WM_RBUTTONUP, WM_LBUTTONDBLCLK…);
// false when the window has no such icon.
MX_API bool ClickTrayIcon(HWND hWnd, UINT uID, UINT uMouseMsg);
// The tip of an icon, in the system code page ("" when absent).
MX_API std::string TrayIconTip(HWND hWnd, UINT uID);
// Whether the desktop has a notification area from now on: 1 it has, 0 it
// has none, -1 as the desktop says (the default).
MX_API void SetNotificationArea(int present);
}  // namespace mx::ui::test
