// The four-pane status bar of the programs' picture desktops (account set,
// operator, business date, title), placed over the bottom of the desktop.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CStatusBarCtrl;
class CWnd;

namespace mxbase {

// Creates the bar as child nID of the desktop and places it; NULL when it
// cannot be created.
MX_API CStatusBarCtrl* CreateSessionStatusBar(CWnd* pDesktop, UINT nID);
// The bar over the bottom 20 pixels of the client area with pane widths
// W/4, W/3, W/6, W/4 of the screen width; after a display change over the
// screen's bottom with the last two widths swapped.
MX_API void PlaceSessionStatusBar(CStatusBarCtrl* pBar, CWnd* pDesktop, bool bDisplayChange);
// The session's panes: "帐套:(code)name", "操作员:name" (with "(会计主管)"
// for a supervisor), "业务日期:yyyy-mm-dd" and the title.
MX_API void ShowSessionPanes(CStatusBarCtrl* pBar, const char* lpszTitle);

}  // namespace mxbase
