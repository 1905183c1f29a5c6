// The desktops' session status bar.
#include "SessionStatusBar.h"

#include "Controls.h"
#include "GetData.h"
#include "MxbaseGlobals.h"
#include "Wnd.h"

namespace mxbase {

namespace {

constexpr int kStatusHeight = 20;

void SetPane(CStatusBarCtrl* pBar, int nPane, const char* text)
{
    // This check lets ShowSessionPanes run with the NULL that CreateSessionStatusBar returns on
    // failure: each pane's text is then dropped.
    if (pBar && pBar->GetSafeHwnd())
        pBar->SetText(text, nPane, 0);
}

}  // namespace

CStatusBarCtrl* CreateSessionStatusBar(CWnd* pDesktop, UINT nID)
{
    auto* bar = new CStatusBarCtrl;
    // The empty rectangle is only a start: PlaceSessionStatusBar below sets size and panes. On
    // success the caller holds the raw pointer.
    if (!bar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pDesktop, nID)) {
        delete bar;
        return nullptr;
    }
    PlaceSessionStatusBar(bar, pDesktop, false);
    return bar;
}

void PlaceSessionStatusBar(CStatusBarCtrl* pBar, CWnd* pDesktop, bool bDisplayChange)
{
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    const int w = ::GetSystemMetrics(SM_CXSCREEN);
    // pDesktop is read only in the other branch, for its client area.
    if (bDisplayChange) {
        pBar->MoveWindow(0, ::GetSystemMetrics(SM_CYSCREEN) - kStatusHeight, w, kStatusHeight);
    } else {
        CRect rc;
        pDesktop->GetClientRect(&rc);
        pBar->MoveWindow(0, rc.bottom - kStatusHeight, rc.Width(), kStatusHeight);
    }
    // Taken from the screen width even where the bar has the client's. At 1200 the widths are 300,
    // 400, 200, 300, or 300, 400, 300, 200 after a display change.
    const int widths[4] = {w / 4, w / 3, bDisplayChange ? w / 4 : w / 6, bDisplayChange ? w / 6 : w / 4};
    int edges[4];
    int x = 0;
    // SetParts takes right edges, not widths, hence the running sum: 300, 700, 900, 1200.
    for (int i = 0; i < 4; ++i)
        edges[i] = x += widths[i];
    pBar->SetParts(4, edges);
}

void ShowSessionPanes(CStatusBarCtrl* pBar, const char* lpszTitle)
{
    CString s;
    const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
    // Without an account set the pane still shows its label, as "帐套:()".
    s.Format("帐套:(%s)%s", acc ? acc->sAccId : "", acc ? acc->sAccName : "");
    SetPane(pBar, 0, s);
    const CDivideWInfo* u = g_lpLogonUserInfo;
    const char* name = u && u->lpszUserName ? u->lpszUserName : "";
    s.Format(u && u->nMaster ? "操作员:%s(会计主管)" : "操作员:%s", name);
    SetPane(pBar, 1, s);
    s.Format("业务日期:%4d-%02d-%02d", g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay);
    SetPane(pBar, 2, s);
    SetPane(pBar, 3, lpszTitle);
}

}  // namespace mxbase
