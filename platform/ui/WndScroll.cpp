// Scrolling a window's content and greying its scroll bars: ScrollWindow
// moves the child windows with the content and paints the area again,
// EnableScrollBar and GetScrollBarInfo keep and report a bar's state.
#include <QtWidgets/QScrollBar>

#include "MxWinUser.h"
#include "UiInt.h"
#include "Wnd.h"

using namespace mx::ui;

namespace {

// The bars a flag names: SB_HORZ, SB_VERT, both, or the control itself.
std::vector<QScrollBar*> BarsOf(HWND h, UINT wSBflags)
{
    std::vector<QScrollBar*> bars;
    // Here the handle is the scroll bar itself; a widget of another kind fails the cast and leaves
    // the list empty.
    if (wSBflags == SB_CTL) {
        if (auto* sb = qobject_cast<QScrollBar*>(WidgetOf(h)))
            bars.push_back(sb);
        return bars;
    }
    // A bar the host does not have is left out, so SB_BOTH may yield one bar or none.
    for (int bar : {SB_HORZ, SB_VERT})
        if (wSBflags == static_cast<UINT>(bar) || wSBflags == SB_BOTH)
            if (QScrollBar* sb = HostScrollBar(h, bar))
                bars.push_back(sb);
    return bars;
}

}  // namespace

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows)
{
    if (!Find(hWnd) || wSBflags > SB_BOTH)
        return FALSE;
    const std::vector<QScrollBar*> bars = BarsOf(hWnd, wSBflags);
    // A Qt bar is enabled or greyed as a whole, so only ESB_DISABLE_BOTH greys it.
    for (QScrollBar* sb : bars)
        sb->setEnabled(wArrows != ESB_DISABLE_BOTH);
    return bars.empty() ? FALSE : TRUE;
}

BOOL GetScrollBarInfo(HWND hWnd, LONG idObject, SCROLLBARINFO* psbi)
{
    Window* w = Find(hWnd);
    if (!w || !psbi)
        return FALSE;
    QScrollBar* sb = nullptr;
    DWORD styleBit = 0;
    if (idObject == OBJID_HSCROLL)
        sb = HostScrollBar(hWnd, SB_HORZ), styleBit = WS_HSCROLL;
    else if (idObject == OBJID_VSCROLL)
        sb = HostScrollBar(hWnd, SB_VERT), styleBit = WS_VSCROLL;
    else if (idObject == OBJID_CLIENT)
        sb = qobject_cast<QScrollBar*>(WidgetOf(hWnd));
    else
        return FALSE;
    *psbi = SCROLLBARINFO{};
    psbi->cbSize = sizeof(SCROLLBARINFO);
    // A window's own bar counts as shown by its style bit; a scroll bar control has no such bit
    // here and is asked for its visibility. A missing bar still succeeds, reported as both
    // invisible and unavailable with an empty rectangle.
    const bool shown = sb && (styleBit ? (w->style & styleBit) != 0 : sb->isVisible());
    if (!shown)
        psbi->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
    if (!sb || !sb->isEnabled())
        psbi->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
    if (sb) {
        const QRect g = sb->geometry();
        // RECT edges are exclusive while QRect::right() is not: left 180 and width 16 must give
        // 196, not 195.
        psbi->rcScrollBar = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }
    return TRUE;
}

BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect)
{
    Window* w = Find(hWnd);
    if (!w)
        return FALSE;
    if (!lpRect && (XAmount || YAmount)) {
        // Moving a child can run code that changes the child list, hence the copy and the fresh
        // lookup. With YAmount -15, a child at top 40 goes to 25.
        const std::vector<HWND> children = w->children;
        for (HWND c : children)
            if (Window* cw = Find(c))
                SetWindowPos(c, nullptr, cw->rc.left + XAmount, cw->rc.top + YAmount, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The painting covers the moved content as well as the uncovered strip.
    RECT area;
    GetClientRect(hWnd, &area);
    if (lpRect)
        IntersectRect(&area, &area, lpRect);
    if (lpClipRect)
        IntersectRect(&area, &area, lpClipRect);
    // The area goes in even when the intersections left it empty, since a null rectangle would
    // repaint the whole widget.
    InvalidateRect(hWnd, &area, FALSE);
    return TRUE;
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

// The global function's result is dropped here, so a caller cannot tell that the handle was
// unknown.
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}
