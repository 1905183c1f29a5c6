// The start-up splash window: a popup of the size of the skin picture
// "SPLASHNET", centred on the screen, that closes itself when its display
// time is over or when CloseSplash is called.
#pragma once

#include "Wnd.h"

// Posts pWnd (when given) the message that asks for the wage set (0x46B);
// then, when the splash is enabled and not yet shown, shows it. Without the
// skin picture nothing is shown.
MX_API void ShowSplash(CWnd* pWnd);
// The display time in milliseconds of splash windows shown from now on.
MX_API void SetSplashDelay(UINT nMilliseconds);
// Allows the splash window (or forbids it).
MX_API void EnableSplash(BOOL bEnable);
MX_API BOOL IsSplashEnabled();
// When the splash is enabled and shown: stops its timer, closes it and
// clears the flag.
MX_API void CloseSplash();

// The message ShowSplash posts to its window.
#define WM_GZ_ASKWAGESET 0x046B

namespace mx::skin {

// The splash window while it is shown, else NULL.
MX_API HWND SplashWindow();

}  // namespace mx::skin
