// The window API over the window table: painting requests (invalidate,
// update, redraw) and finding windows by point, class or text.
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "MxCodePage.h"

#include "WndCoreInt.h"

using namespace mx::ui;
using namespace mx::ui::wndcore;

// Painting requests turn into Qt updates on the window's widget, and the searches walk the window
// table. InvalidateRect only queues a paint, UpdateWindow paints at once, and RedrawWindow runs
// them in that order. Calls given a window handle look it up first and fail when the table does
// not hold it.
BOOL InvalidateRect(HWND hWnd, const RECT* r, BOOL)
{
    Window* w = Find(hWnd);
    if (!w)
        return FALSE;
    if (w->widget && w->redraw) {
        if (r) {
            RECT m = NonClientMargins(*w);
            bool host = IsHostWindow(*w);
            // A hosted child's widget also contains the non-client margins, so client coordinates
            // shift: with margins of 2 and 20, client (0, 0) is widget (2, 20).
            int ox = host && (w->style & WS_CHILD) ? m.left : 0, oy = host && (w->style & WS_CHILD) ? m.top : 0;
            w->widget->update(QRect(r->left + ox, r->top + oy, r->right - r->left, r->bottom - r->top));
        } else
            w->widget->update();
    }
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT*) { return Find(hWnd) != nullptr; }

BOOL UpdateWindow(HWND hWnd)
{
    Window* w = Find(hWnd);
    if (!w)
        return FALSE;
    if (w->widget && w->widget->isVisible())
        w->widget->repaint();
    return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* r, HRGN, UINT flags)
{
    if (!Find(hWnd))
        return FALSE;
    if (flags & (RDW_INVALIDATE | RDW_FRAME))
        InvalidateRect(hWnd, r, (flags & RDW_ERASE) != 0);
    if (flags & RDW_UPDATENOW)
        UpdateWindow(hWnd);
    return TRUE;
}

HWND WindowFromPoint(POINT pt)
{
    QWidget* wid = QApplication::widgetAt(pt.x, pt.y);
    HWND h = wid ? HandleOf(wid) : nullptr;
    return h && !OutsideWindowRegion(h, pt) ? h : nullptr;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT pt)
{
    Window* p = Find(hWndParent);
    if (!p)
        return nullptr;
    for (HWND c : p->children) {
        Window& cw = Get(c);
        // Right and bottom are exclusive: a child from 10 to 30 is hit at 10 through 29.
        if ((cw.style & WS_VISIBLE) && pt.x >= cw.rc.left && pt.x < cw.rc.right && pt.y >= cw.rc.top && pt.y < cw.rc.bottom)
            return c;
    }
    RECT rc;
    GetClientRect(hWndParent, &rc);
    return (pt.x >= 0 && pt.y >= 0 && pt.x < rc.right && pt.y < rc.bottom) ? hWndParent : nullptr;
}

BOOL EnumChildWindows(HWND hWndParent, BOOL (*fn)(HWND, LPARAM), LPARAM lParam)
{
    Window* p = Find(hWndParent);
    if (!p || !fn)
        return FALSE;
    // The callback may create or destroy windows, so the walk uses a copy and looks each handle up
    // again.
    std::vector<HWND> kids = p->children;
    for (HWND c : kids) {
        if (!Find(c))
            continue;
        if (!fn(c, lParam))
            return FALSE;
        // FALSE also comes back when the callback has destroyed c; only a surviving child that
        // still has children passes the stop upwards.
        if (!EnumChildWindows(c, fn, lParam) && Find(c) && !Get(c).children.empty())
            return FALSE;
    }
    return TRUE;
}

HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName)
{
    // The first match in table order wins; a null name or class matches anything.
    for (auto& [k, w] : S().windows) {
        if (w->style & WS_CHILD)
            continue;
        if (lpClassName && !IS_INTRESOURCE(lpClassName) && mx::CompareNoCase(w->className, lpClassName) != 0)
            continue;
        if (lpWindowName && w->text != lpWindowName)
            continue;
        return w->h;
    }
    return nullptr;
}
