// The window API over the window table: showing, moving and sizing windows,
// window and client rectangles, coordinate mapping, window texts and
// enabling.
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

#include "UiApp.h"
#include "WndCoreInt.h"

using namespace mx::ui;
using namespace mx::ui::wndcore;

// Keeps each window's visibility, rectangle, text and enabled state, and carries changes over to
// its Qt widget. The stored rectangle is relative to the parent's client area for a child and in
// screen coordinates for a top-level window, and the coordinate functions derive their results
// from it and the frame margins. MoveWindow and the maximize and restore steps of ShowWindow go
// through SetWindowPos, which asks the window, stores the result, updates Qt and then reports what
// changed. Since handlers may destroy the window, it is looked up again after such calls. The last
// functions choose where a new window opens and repaint what a vanished one covered.
BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    Window* w = Find(hWnd);
    if (!w)
        return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    bool show = nCmdShow != SW_HIDE;
    // Sent only on a real change, and before the style bit changes, so the handler still sees the
    // old state.
    if (show != wasVisible) {
        SendMessage(hWnd, WM_SHOWWINDOW, show, 0);
        if (!(w = Find(hWnd)))
            return FALSE;
    }
    if (show)
        w->style |= WS_VISIBLE;
    else
        w->style &= ~WS_VISIBLE;
    // Remembered so that WM_SIZE at the end goes out only if the minimized state flipped;
    // minimizing twice sends it once.
    bool wasMin = w->minimized;
    if (nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_SHOWMINNOACTIVE) {
        w->minimized = true;
        w->style |= WS_MINIMIZE;
    } else if (nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL) {
        w->minimized = false;
        w->style &= ~WS_MINIMIZE;
        if (w->maximized && nCmdShow == SW_RESTORE) {
            // The flags are cleared before the move so that handlers called by SetWindowPos
            // already see a restored window.
            w->maximized = false;
            w->style &= ~WS_MAXIMIZE;
            SetWindowPos(hWnd, nullptr, w->rcRestore.left, w->rcRestore.top, w->rcRestore.right - w->rcRestore.left,
                         w->rcRestore.bottom - w->rcRestore.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    } else if (nCmdShow == SW_MAXIMIZE && !w->maximized) {
        // The defaults cover the whole screen, say 1920 x 1080 at 0, 0; the handler may replace
        // them with a smaller size or another position.
        MINMAXINFO mmi{};
        mmi.ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        mmi.ptMaxPosition = {0, 0};
        mmi.ptMaxTrackSize = mmi.ptMaxSize;
        SendMessage(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (!(w = Find(hWnd)))
            return FALSE;
        // Saved before SetWindowPos overwrites rc. The check for an already maximized window keeps
        // a second call from replacing the restore rectangle with the maximized one.
        w->rcRestore = w->rc;
        w->maximized = true;
        w->minimized = false;
        w->style |= WS_MAXIMIZE;
        SetWindowPos(hWnd, nullptr, mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!(w = Find(hWnd)))
        return FALSE;
    if (w->widget) {
        if (!show) {
            // Read before hiding: only a window that really was on the screen leaves an area to
            // repaint.
            const bool bShown = w->widget->isVisible();
            w->widget->hide();
            if (bShown && IsTopLevel(*w))
                RepaintUncovered(*w, w->rc);
        } else if (w->minimized && IsTopLevel(*w)) {
            // The owner is set before the widget is shown, so the window is already tied to it
            // when it appears.
            SyncOwner(*w);
            w->widget->showMinimized();
        } else {
            if (IsTopLevel(*w)) {
                SyncOwner(*w);
                // Shown without activation: the window manager is asked not to
                // focus it either (an owned pop-up stands above its owner now).
                w->widget->setAttribute(Qt::WA_ShowWithoutActivating,
                                        nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE);
                // Qt's show() alone keeps a minimized widget minimized, so that state is ended
                // first.
                if (w->widget->isMinimized())
                    w->widget->showNormal();
            }
            w->widget->show();
            if (IsTopLevel(*w) && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
                nCmdShow != SW_SHOWMINNOACTIVE) {
                S().active = hWnd;
                // The window manager is asked for the focus too: an owned
                // dialog mapped before its owner had the focus is otherwise
                // left without it, and the keys typed for it go nowhere.
                w->widget->activateWindow();
                // A dialog or captioned window that opens takes the mouse
                // from the window that held it (pop-up lists and tips,
                // which have no caption, leave it alone).
                if (w->kind == Kind::Dialog || (w->style & WS_CAPTION) == WS_CAPTION)
                    CancelMouseModeFor(hWnd);
            }
        }
    }
    if (wasMin != w->minimized) {
        RECT rc;
        GetClientRect(hWnd, &rc);
        SendMessage(hWnd, WM_SIZE, w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    // The result is the earlier visibility, not success: showing a hidden window returns FALSE.
    return wasVisible;
}

// A window counts as visible only if it and each ancestor up to its top-level window have the bit.
// The walk stops there, so a hidden owner does not matter, and a minimized window still counts.
BOOL IsWindowVisible(HWND hWnd)
{
    for (Window* w = Find(hWnd); w; w = Find(w->parent)) {
        if (!(w->style & WS_VISIBLE))
            return FALSE;
        if (!(w->style & WS_CHILD))
            break;
    }
    return Find(hWnd) != nullptr;
}

BOOL IsIconic(HWND hWnd)
{
    Window* w = Find(hWnd);
    return w && w->minimized;
}

BOOL IsZoomed(HWND hWnd)
{
    Window* w = Find(hWnd);
    return w && w->maximized;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    Window* w = Find(hWnd);
    if (!w)
        return FALSE;
    WINDOWPOS wp{hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags};
    // Values the caller asked to keep are filled in from the current rectangle, so the handler
    // sees real numbers and the code below can store them without a special case.
    if (uFlags & SWP_NOMOVE) {
        wp.x = w->rc.left;
        wp.y = w->rc.top;
    }
    if (uFlags & SWP_NOSIZE) {
        wp.cx = w->rc.right - w->rc.left;
        wp.cy = w->rc.bottom - w->rc.top;
    }
    SendMessage(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = Find(hWnd)))
        return FALSE;
    RECT old = w->rc;
    // A negative size becomes zero: x = 10 with cx = -5 gives left and right both 10.
    w->rc = {wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
    if (uFlags & SWP_FRAMECHANGED) {
        SyncFrame(*w);
        if (w->widget)
            w->widget->update();
    }
    // The flags come from wp because the WM_WINDOWPOSCHANGING handler may have changed them.
    if (!(wp.flags & SWP_NOZORDER) && w->widget) {
        if (Window* p = Find(w->parent)) {
            auto& sib = p->children;
            // Taken out first so that the window is not listed twice; the sibling list and Qt's
            // stacking are then changed together.
            std::erase(sib, hWnd);
            if (wp.hwndInsertAfter == HWND_TOP || wp.hwndInsertAfter == HWND_TOPMOST) {
                sib.insert(sib.begin(), hWnd);
                w->widget->raise();
            } else if (wp.hwndInsertAfter == HWND_BOTTOM) {
                sib.push_back(hWnd);
                w->widget->lower();
            } else {
                // Moving A after C in A, B, C first leaves B, C and then gives B, C, A. An unknown
                // sibling puts the window at the end.
                auto it = std::find(sib.begin(), sib.end(), wp.hwndInsertAfter);
                sib.insert(it == sib.end() ? sib.end() : it + 1, hWnd);
                if (QWidget* after = WidgetOf(wp.hwndInsertAfter))
                    w->widget->stackUnder(after);
            }
        } else if (wp.hwndInsertAfter == HWND_TOPMOST || wp.hwndInsertAfter == HWND_NOTOPMOST) {
            DWORD ex = wp.hwndInsertAfter == HWND_TOPMOST ? (w->exStyle | WS_EX_TOPMOST) : (w->exStyle & ~WS_EX_TOPMOST);
            // The frame is synced only if the topmost bit really changes.
            if (ex != w->exStyle) {
                w->exStyle = ex;
                SyncFrame(*w);
            }
        } else if (wp.hwndInsertAfter == HWND_TOP)
            w->widget->raise();
    }
    SyncGeometry(*w);
    if (wp.flags & SWP_SHOWWINDOW)
        ShowWindow(hWnd, (wp.flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (wp.flags & SWP_HIDEWINDOW)
        ShowWindow(hWnd, SW_HIDE);
    if (!(w = Find(hWnd)))
        return FALSE;
    // Compared with the rectangle as it is now, since handlers run by ShowWindow may have moved
    // the window again.
    bool moved = old.left != w->rc.left || old.top != w->rc.top;
    // Sizes are compared, not edges: going from 0..100 to 10..110 is a move only.
    bool sized = (old.right - old.left) != (w->rc.right - w->rc.left) || (old.bottom - old.top) != (w->rc.bottom - w->rc.top);
    if (moved || sized || (uFlags & (SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW))) {
        // The flags tell the handler what really changed: a requested move to the same place is
        // reported with SWP_NOMOVE.
        wp.flags = uFlags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
        SendMessage(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    }
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT r)
{
    Window* w = Find(hWnd);
    if (!w || !r)
        return FALSE;
    *r = w->rc;
    // A child's rectangle is shifted by its parent's client origin: 10, 20, 60, 40 in a parent
    // whose client area starts at 100, 200 becomes 110, 220, 160, 240.
    if (w->parent) {
        POINT tl{r->left, r->top};
        ClientToScreen(w->parent, &tl);
        OffsetRect(r, tl.x - r->left, tl.y - r->top);
    }
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT r)
{
    Window* w = Find(hWnd);
    if (!w || !r)
        return FALSE;
    // The client area starts at 0, 0, so right and bottom are its width and height. A window 200
    // wide with side margins of 4 has 192, less a vertical scroll bar if it has one; too small a
    // window gives 0.
    RECT m = NonClientMargins(*w);
    r->left = r->top = 0;
    r->right = std::max<LONG>(0, w->rc.right - w->rc.left - m.left - m.right);
    r->bottom = std::max<LONG>(0, w->rc.bottom - w->rc.top - m.top - m.bottom);
    // The window's own scroll bars lie inside its widget, at the right and bottom.
    if (IsHostWindow(*w)) {
        if (w->style & WS_VSCROLL)
            r->right = std::max<LONG>(0, r->right - GetSystemMetrics(SM_CXVSCROLL));
        if (w->style & WS_HSCROLL)
            r->bottom = std::max<LONG>(0, r->bottom - GetSystemMetrics(SM_CYHSCROLL));
    }
    return TRUE;
}

namespace {
// Screen position of a window's client origin.
POINT ClientOrigin(HWND hWnd)
{
    POINT o{0, 0};
    // Adds up position and margins from the window outwards. The walk ends at the first window
    // without WS_CHILD, whose rectangle is already in screen coordinates. An unknown handle gives
    // 0, 0.
    for (Window* w = Find(hWnd); w; w = Find(w->parent)) {
        RECT m = NonClientMargins(*w);
        o.x += w->rc.left + m.left;
        o.y += w->rc.top + m.top;
        if (!(w->style & WS_CHILD))
            break;
    }
    return o;
}
}  // namespace

BOOL ClientToScreen(HWND hWnd, LPPOINT p)
{
    if (!Find(hWnd) || !p)
        return FALSE;
    POINT o = ClientOrigin(hWnd);
    p->x += o.x;
    p->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT p)
{
    if (!Find(hWnd) || !p)
        return FALSE;
    POINT o = ClientOrigin(hWnd);
    p->x -= o.x;
    p->y -= o.y;
    return TRUE;
}

// A null window stands for the screen. From an origin of 100, 200 to one of 30, 50 the shift is
// 70, 150, so point 5, 5 becomes 75, 155. A RECT can be passed as two points.
int MapWindowPoints(HWND hFrom, HWND hTo, LPPOINT pts, UINT n)
{
    POINT a = hFrom ? ClientOrigin(hFrom) : POINT{0, 0};
    POINT b = hTo ? ClientOrigin(hTo) : POINT{0, 0};
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < n; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    // The shift is packed as two 16-bit halves, x in the low one.
    return MAKELONG(dx, dy);
}

// The text functions go through messages, so the window's procedure decides what its text is.
BOOL SetWindowText(HWND hWnd, LPCSTR s) { return (BOOL)SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s)); }

int GetWindowText(HWND hWnd, LPSTR s, int n) { return (int)SendMessage(hWnd, WM_GETTEXT, (WPARAM)n, reinterpret_cast<LPARAM>(s)); }

int GetWindowTextLength(HWND hWnd) { return (int)SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0); }

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    Window* w = Find(hWnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if (bEnable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // A top-level window is disabled in the table only: Qt would disable the
    // windows it owns too. The input filter keeps input away from it.
    if (w->widget && (w->style & WS_CHILD))
        w->widget->setEnabled(bEnable != FALSE);
    // The focus may sit on a control at any depth inside the disabled window, hence IsChild.
    if (!bEnable && (S().focus == hWnd || IsChild(hWnd, S().focus)))
        S().focus = nullptr;
    // As WM_CANCELMODE does: a disabled window (say the owner of a modal
    // dialog) gives up the mouse, so that input reaches the window above it.
    if (!bEnable && S().capture && (S().capture == hWnd || IsChild(hWnd, S().capture)))
        ReleaseCapture();
    // Equal values mean a change: enabling a disabled window compares 1 with 1, disabling an
    // enabled one 0 with 0.
    if (wasDisabled == (bEnable != FALSE))
        SendMessage(hWnd, WM_ENABLE, bEnable, 0);
    return wasDisabled;
}

// Looks at the window's own bit only; a disabled parent does not make the result FALSE.
BOOL IsWindowEnabled(HWND hWnd)
{
    Window* w = Find(hWnd);
    return w && !(w->style & WS_DISABLED);
}

namespace mx::ui {

// Picks the window that a new one is centred over: the owner's root if it is visible and not
// minimized, else the active root under the same test, else null.
HWND PlacementOwner(HWND hOwner)
{
    auto shown = [](HWND h) { return h && IsWindow(h) && IsWindowVisible(h) && !IsIconic(h); };
    HWND root = hOwner ? GetAncestor(hOwner, GA_ROOT) : nullptr;
    if (shown(root))
        return root;
    // No owner, or one not on the screen (a main window not yet shown while
    // a wizard stands in front): the window the user is looking at.
    HWND active = GetActiveWindow() ? GetAncestor(GetActiveWindow(), GA_ROOT) : nullptr;
    return shown(active) ? active : nullptr;
}

// Repaints the part of each other visible top-level widget that lay under rcGone, given in screen
// coordinates. An empty rectangle repaints them whole.
void RepaintUncoveredArea(const QRect& rcGone, const QWidget* pGone)
{
    if (!QApplication::instance() || QCoreApplication::closingDown())
        return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top == pGone)
            continue;
        const QRect part = rcGone.isEmpty() ? top->geometry() : rcGone.intersected(top->geometry());
        // The overlap is in screen coordinates, so its corner is mapped into the widget. repaint()
        // draws at once, where update() would wait for the event loop.
        if (!part.isEmpty())
            top->repaint(QRect(top->mapFromGlobal(part.topLeft()), part.size()));
    }
}

void RepaintUncovered(const Window& w, const RECT& rcGone)
{
    if (!(w.kind == Kind::Dialog || (w.style & WS_CAPTION) == WS_CAPTION))
        return;  // tips and dropped lists come and go with the mouse
    // A RECT excludes its right and bottom edges but a QRect built from two points includes the
    // second, hence the -1: 0 to 100 becomes 0 to 99, still 100 wide.
    RepaintUncoveredArea(QRect(QPoint(rcGone.left, rcGone.top), QPoint(rcGone.right - 1, rcGone.bottom - 1)),
                         w.widget.data());
}

POINT PlaceOverOwner(HWND hOwner, SIZE size)
{
    const int sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
    RECT o{0, 0, sx, sy};
    if (HWND over = PlacementOwner(hOwner))
        GetWindowRect(over, &o);
    // Centres on the owner, or on the screen if there is none: an owner from 100 to 500 and a
    // width of 700 give x = (600 - 700) / 2 = -50, which the clamp raises to 0.
    const LONG x = (o.left + o.right - size.cx) / 2, y = (o.top + o.bottom - size.cy) / 2;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
    // window larger than the screen starts at 0.
    return POINT{std::clamp<LONG>(x, 0, std::max<LONG>(0, sx - size.cx)),
                 std::clamp<LONG>(y, 0, std::max<LONG>(0, sy - size.cy))};
}

}  // namespace mx::ui
