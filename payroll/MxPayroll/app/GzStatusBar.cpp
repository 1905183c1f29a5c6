// The two status bars: panes as texts, painted by the bar.
#include "GzStatusBar.h"

#include "DC.h"
#include "GzCommands.h"
#include "GzSkinValues.h"

// Keeps the pane texts in a vector and redraws all panes from it whenever the window is painted.
// SetPaneText stores a text and invalidates the bar; WM_PAINT then reaches the virtual PaintPanes,
// which the main window's bar extends to lay its chooser over a pane. Layout works from the
// parent's client size at the moment of the call, so a resized parent needs another call.
IMPLEMENT_DYNAMIC(CGzGridStatusBar, CWnd)
IMPLEMENT_DYNAMIC(CGzMainStatusBar, CGzGridStatusBar)

namespace {

constexpr int kBarHeight = 23;
constexpr int kBottomGap = 2;
constexpr int kBusinessPeriodPane = 3;
// Panes count from 0, so the chooser needs a bar of at least five panes.
constexpr int kChooserPane = 4;

}  // namespace

CGzGridStatusBar::CGzGridStatusBar() = default;

CGzGridStatusBar::~CGzGridStatusBar()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CGzGridStatusBar::Create(CWnd* pParent, int nPanes, UINT nID)
{
    // The texts are in place before the window exists, since painting reads them; a count of zero
    // or less still gives one pane.
    m_panes.assign(static_cast<std::size_t>(nPanes > 0 ? nPanes : 1), CString());
    if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, kBarHeight), pParent, nID))
        return FALSE;
    Layout();
    return TRUE;
}

void CGzGridStatusBar::Layout()
{
    CWnd* parent = GetParent();
    if (!GetSafeHwnd() || !parent)
        return;
    CRect rc;
    parent->GetClientRect(&rc);
    // In a client area 400 high the bar runs from 375 to 398.
    MoveWindow(0, rc.bottom - kBottomGap - kBarHeight, rc.Width(), kBarHeight);
    Invalidate();
}

void CGzGridStatusBar::SetPaneText(int nPane, LPCSTR lpszText)
{
    if (nPane < 0 || nPane >= GetPaneCount())
        return;
    m_panes[static_cast<std::size_t>(nPane)] = lpszText ? lpszText : "";
    if (GetSafeHwnd())
        Invalidate();
}

CString CGzGridStatusBar::GetPaneText(int nPane) const
{
    return nPane >= 0 && nPane < GetPaneCount() ? m_panes[static_cast<std::size_t>(nPane)] : CString();
}

CRect CGzGridStatusBar::GetPaneRect(int nPane) const
{
    CRect rc;
    GetClientRect(&rc);
    const int n = GetPaneCount();
    const int w = n ? rc.Width() / n : rc.Width();
    // The last pane takes what the division leaves over: 103 pixels in 4 panes give three of 25
    // and a last one from 75 to 103.
    return CRect(nPane * w, 0, nPane == n - 1 ? rc.right : (nPane + 1) * w, rc.bottom);
}

void CGzGridStatusBar::PaintPanes(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    CBrush back(GzColors().STATUS_BK_COLOR), pane(GzColors().STATUS_ID_COLOR);
    dc.FillRect(&client, &back);
    CWnd* owner = GetOwner() ? GetOwner() : GetParent();
    CFont* old = owner ? dc.SelectObject(owner->GetFont()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    const int n = GetPaneCount();
    for (int i = 0; i < n; ++i) {
        CRect rc = GetPaneRect(i);
        // The strips left free at the bottom and at both ends show the back colour as a border.
        rc.bottom -= 2;
        if (i == n - 1)
            rc.right -= 2;
        if (i == 0)
            rc.left += 2;
        dc.FillRect(&rc, &pane);
        dc.DrawText(m_panes[static_cast<std::size_t>(i)], &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (old)
        dc.SelectObject(old);
}

LRESULT CGzGridStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        CRect rc;
        GetClientRect(&rc);
        CBrush back(GzColors().STATUS_BK_COLOR);
        dc->FillRect(&rc, &back);
        return TRUE;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        PaintPanes(dc);
        return 0;
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

// ---- the main window's bar -----------------------------------------------------

BOOL CGzMainStatusBar::Create(CWnd* pParent, int nPanes, UINT nID)
{
    if (!CGzGridStatusBar::Create(pParent, nPanes, nID))
        return FALSE;
    // The chooser's parent is the bar's parent, not the bar, which is why PaintPanes places it in
    // screen coordinates.
    m_ime.CreateChooser(pParent);
    return TRUE;
}

void CGzMainStatusBar::PaintPanes(CDC& dc)
{
    CGzGridStatusBar::PaintPanes(dc);
    if (!m_ime.GetSafeHwnd() || GetPaneCount() <= kChooserPane)
        return;
    CRect rc = GetPaneRect(kChooserPane);
    rc.left += 4, rc.top += 3, rc.right -= 4, rc.bottom -= 4;
    ClientToScreen(&rc);
    // Runs on each paint, so it must not activate the chooser and take the focus from the user's
    // window.
    m_ime.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT CGzMainStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        // The coordinates are signed 16-bit values; without the casts a negative one would turn
        // into a large positive one.
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (GetPaneRect(kBusinessPeriodPane).PtInRect(pt))
            RunBusinessDate();
    }
    return CGzGridStatusBar::WindowProc(message, wParam, lParam);
}
