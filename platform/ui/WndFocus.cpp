// The window API over the window table: keyboard focus, the active window
// and mouse capture, each told to the windows that lose and gain it.
#include <QtWidgets/QWidget>

#include "WndCoreInt.h"

using namespace mx::ui;
using namespace mx::ui::wndcore;

HWND SetFocus(HWND hWnd)
{
    State& s = S();
    HWND old = s.focus;
    if (hWnd && !Find(hWnd))
        return nullptr;
    if (old == hWnd)
        return old;
    s.focus = hWnd;
    if (Find(old))
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    if (hWnd && s.focus == hWnd) {
        if (QWidget* wid = WidgetOf(hWnd)) {
            QWidget* target = wid->focusProxy() ? wid->focusProxy() : wid;
            if (target->focusPolicy() == Qt::NoFocus)
                target->setFocusPolicy(Qt::StrongFocus);
            target->setFocus(Qt::OtherFocusReason);
        }
        // Focus in another top-level window activates it, as on Windows:
        // the windows are told before the focused one (a focus the window
        // system moves, a dialog's first control, is the only activation
        // many windows get).
        HWND top = GetAncestor(hWnd, GA_ROOT);
        if (top && top != s.active) {
            HWND was = s.active;
            s.active = top;
            if (Find(was))
                SendMessage(was, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
            SendMessage(top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(Find(was) ? was : nullptr));
        }
        if (s.focus == hWnd)
            SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus() { return Find(S().focus) ? S().focus : nullptr; }

HWND SetActiveWindow(HWND hWnd)
{
    HWND old = S().active;
    if (Window* w = Find(hWnd)) {
        S().active = GetAncestor(hWnd, GA_ROOT);
        if (w->widget)
            w->widget->window()->activateWindow();
        if (old != S().active) {
            if (Find(old))
                SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(S().active));
            SendMessage(S().active, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
        }
    }
    return Find(old) ? old : nullptr;
}

HWND GetActiveWindow() { return Find(S().active) ? S().active : nullptr; }
BOOL SetForegroundWindow(HWND hWnd) { return SetActiveWindow(hWnd) != nullptr || Find(hWnd) != nullptr; }
HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL BringWindowToTop(HWND hWnd) { return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

HWND SetCapture(HWND hWnd)
{
    HWND old = S().capture;
    S().capture = Find(hWnd) ? hWnd : nullptr;
    if (old && old != hWnd && Find(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return old;
}

BOOL ReleaseCapture()
{
    HWND old = S().capture;
    S().capture = nullptr;
    if (Find(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return Find(S().capture) ? S().capture : nullptr; }

void mx::ui::wndcore::CancelMouseModeFor(HWND hOpening)
{
    HWND cap = GetCapture();
    if (!cap)
        return;
    HWND holder = GetAncestor(cap, GA_ROOT);
    if (!holder || (hOpening && GetAncestor(hOpening, GA_ROOT) == holder))
        return;
    SendMessage(holder, WM_CANCELMODE, 0, 0);
}
