// The bridge from Qt to the message model: the host widget of windows of
// registered classes and dialogs (paint, size, close), the application-wide
// input filter that turns Qt's key, mouse and focus events into messages
// (through the message filters first), and the default window procedure.
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

#include <cstring>

#include "DC.h"
#include "Dialog.h"
#include "Menu.h"
#include "MxCodePage.h"
#include "UiInt.h"

namespace mx::ui {
namespace {

struct InputState
{
    int depth = 0;
    HWND hwnd = nullptr;
    UINT message = 0;
    bool native = false;
};
InputState g_input;
using PreTranslateFn = BOOL(MSG*);
PreTranslateFn* g_preTranslate = nullptr;

// The paint DC of a window inside its Qt paint event (BeginPaint answers it).
std::map<HWND, HDC> g_paintDC;
std::map<HDC, HWND> g_scratchPaint;

class HostWidget : public QWidget
{
public:
    HostWidget(HWND h, QWidget* parent) : QWidget(parent), m_h(h)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::ClickFocus);
    }
    bool m_syncing = false;
    QPointer<QScrollBar> m_bars[2];

    // Shows, hides and places the window's own scroll bars as its style says.
    void LayoutBars()
    {
        Window* w = Find(m_h);
        if (!w)
            return;
        RECT m = (w->style & WS_CHILD) ? NonClientMargins(*w) : RECT{0, 0, 0, 0};
        RECT cr;
        GetClientRect(m_h, &cr);
        for (int b = 0; b < 2; ++b) {
            bool want = w->style & (b ? WS_VSCROLL : WS_HSCROLL);
            if (want && !m_bars[b]) {
                auto* sb = new QScrollBar(b ? Qt::Vertical : Qt::Horizontal, this);
                sb->setRange(w->scrollMin[b], w->scrollMax[b]);
                sb->setValue(w->scrollPos[b]);
                HWND h = m_h;
                connect(sb, &QScrollBar::actionTriggered, sb, [h, b, sb](int action) {
                    const int code = ScrollCodeOfAction(action);
                    if (code < 0)
                        return;
                    int pos = sb->sliderPosition();
                    QPointer<QScrollBar> guard(sb);
                    SendMessage(h, b ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), 0);
                    // The window moves the thumb itself (SetScrollPos), as with the window system.
                    if (Window* w = Find(h); w && guard && code != SB_THUMBTRACK)
                        guard->setSliderPosition(w->scrollPos[b]);
                });
                m_bars[b] = sb;
            }
            if (m_bars[b]) {
                m_bars[b]->setVisible(want);
                int t = GetSystemMetrics(b ? SM_CXVSCROLL : SM_CYHSCROLL);
                if (b)
                    m_bars[b]->setGeometry(m.left + cr.right, m.top, t, cr.bottom);
                else
                    m_bars[b]->setGeometry(m.left, m.top + cr.bottom, cr.right, t);
            }
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        Window* w = Find(m_h);
        if (!w)
            return;
        QPainter p(this);
        RECT m = (w->style & WS_CHILD) ? NonClientMargins(*w) : RECT{0, 0, 0, 0};
        if (m.left || m.top) {
            p.setPen(ToQColor(GetSysColor((w->exStyle & WS_EX_CLIENTEDGE) ? COLOR_BTNSHADOW : COLOR_WINDOWFRAME)));
            p.drawRect(0, 0, width() - 1, height() - 1);
            p.setClipRect(m.left, m.top, width() - m.left - m.right, height() - m.top - m.bottom);
        }
        HDC dc = CreatePainterDC(&p, this, m_h, POINT{m.left, m.top});
        g_paintDC[m_h] = dc;
        SendMessage(m_h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        if (Find(m_h))
            SendMessage(m_h, WM_PAINT, 0, 0);
        PaintCaret(m_h, p);
        g_paintDC.erase(m_h);
        ReleasePainterDC(dc);
    }
    void resizeEvent(QResizeEvent*) override
    {
        FollowQt();
        LayoutBars();
    }
    void moveEvent(QMoveEvent*) override { FollowQt(); }
    void changeEvent(QEvent* e) override
    {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange)
            FollowMinimized();
    }
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        if (Find(m_h))
            PostMessage(m_h, WM_SYSCOMMAND, SC_CLOSE, 0);
    }

private:
    // A top-level window moved or sized by the window manager: the table follows.
    void FollowQt()
    {
        Window* w = Find(m_h);
        if (!w || (w->style & WS_CHILD) || !isWindow() || !isVisible())
            return;
        RECT m = NonClientMargins(*w);
        QRect g = geometry();
        RECT rc{g.x() - m.left, g.y() - m.top, g.x() + g.width() + m.right, g.y() + g.height() + m.bottom};
        if (rc.left == w->rc.left && rc.top == w->rc.top && rc.right == w->rc.right && rc.bottom == w->rc.bottom)
            return;
        SetWindowPos(m_h, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The window manager minimised or restored a top-level window (its title
    // bar, the task bar): the table follows, the window hears WM_SIZE as the
    // window system tells it, and a window shown again repaints all of
    // itself (it painted its minimised picture while it was one).
    void FollowMinimized()
    {
        Window* w = Find(m_h);
        if (!w || (w->style & WS_CHILD) || !isWindow() || isMinimized() == w->minimized)
            return;
        w->minimized = isMinimized();
        if (w->minimized)
            w->style |= WS_MINIMIZE;
        else
            w->style &= ~WS_MINIMIZE;
        RECT rc;
        GetClientRect(m_h, &rc);
        SendMessage(m_h, WM_SIZE, w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED
                                                                               : SIZE_RESTORED,
                    MAKELPARAM(rc.right, rc.bottom));
        if (Find(m_h) && !IsIconic(m_h))
            RedrawWindow(m_h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    HWND m_h;
};

UINT MouseKeys(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    UINT k = 0;
    if (b & Qt::LeftButton)
        k |= MK_LBUTTON;
    if (b & Qt::RightButton)
        k |= MK_RBUTTON;
    if (b & Qt::MiddleButton)
        k |= MK_MBUTTON;
    if (m & Qt::ShiftModifier)
        k |= MK_SHIFT;
    if (m & Qt::ControlModifier)
        k |= MK_CONTROL;
    return k;
}

// Runs one input message the way the window system's pump would: message
// filters first, then the window procedure. True when the Qt event should go
// on to the widget (the message reached the default procedure).
bool g_lastFiltered = false;  // the last DeliverInput's message was taken by a filter

bool DeliverInput(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    InputState saved = g_input;
    g_input.depth++;
    g_input.hwnd = h;
    g_input.message = message;
    g_input.native = false;
    POINT pt{};
    GetCursorPos(&pt);
    MSG msg{h, message, wParam, lParam, 0, pt};
    bool native = false;
    const bool filtered = g_preTranslate && g_preTranslate(&msg);
    if (!filtered) {
        SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        native = g_input.native;
    }
    g_input = saved;
    g_lastFiltered = filtered;
    return native;
}

// The last press of each button (left, right, middle): the top-level window
// that took it, until its release, and the window it reached. A release
// reaches only the top-level window of its press: one that opened during the
// press, under the pointer, never saw the press and does not hear its release.
// A double click is one only in the window of the first click: Qt counts
// presses anywhere, so the first click on a dialog that the previous click
// opened would otherwise arrive as the second half of a double click.
struct LastPress
{
    HWND root = nullptr;
    HWND wnd = nullptr;
};
LastPress g_press[3];

int ButtonSlot(Qt::MouseButton b) { return b == Qt::LeftButton ? 0 : b == Qt::RightButton ? 1
                                                                                          : 2; }

enum class PressStep { Move,
                       Press,
                       SecondClick,
                       ForeignRelease,
                       Release };

// Notes a press (answering whether it is the second click of a double click
// in the same window) and forgets it at its release (answering whether the
// release belongs to another window's press).
PressStep TrackPress(HWND h, QEvent::Type type, Qt::MouseButton b)
{
    if (type == QEvent::MouseMove)
        return PressStep::Move;
    LastPress& last = g_press[ButtonSlot(b)];
    HWND root = GetAncestor(h, GA_ROOT);
    if (type == QEvent::MouseButtonRelease) {
        const bool foreign = last.root && last.root != root;
        last.root = nullptr;
        return foreign ? PressStep::ForeignRelease : PressStep::Release;
    }
    const bool second = type == QEvent::MouseButtonDblClick && last.wnd == h;
    last.root = root;
    last.wnd = h;
    return second ? PressStep::SecondClick : PressStep::Press;
}

POINT ClientPoint(HWND h, QObject* o, QPointF local)
{
    QWidget* src = static_cast<QWidget*>(o);
    QWidget* host = WidgetOf(h);
    QPoint p = host && host != src ? src->mapTo(host->window() == src->window() ? host : src, local.toPoint()) : local.toPoint();
    if (host && host->window() != src->window())
        p = host->mapFromGlobal(src->mapToGlobal(local.toPoint()));
    Window& w = Get(h);
    if (IsHostWindow(w) && (w.style & WS_CHILD)) {
        RECT m = NonClientMargins(w);
        p -= QPoint(m.left, m.top);
    }
    return POINT{p.x(), p.y()};
}

class InputFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->isWidgetType())
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
            if (HWND h = HandleOf(o); h && !IsWindowEnabled(GetAncestor(h, GA_ROOT)))
                return true;  // a disabled window (the owner of a modal dialog) takes no input
            break;
        default: break;
        }
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return Key(o, static_cast<QKeyEvent*>(e));
        case QEvent::InputMethod:
            return Ime(o, static_cast<QInputMethodEvent*>(e));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return Mouse(o, static_cast<QMouseEvent*>(e));
        case QEvent::Wheel:
            return Wheel(o, static_cast<QWheelEvent*>(e));
        case QEvent::FocusIn:
            FocusIn(o);
            return false;
        case QEvent::WindowActivate:
            ActivatePopupOf(o);
            return false;
        case QEvent::ContextMenu: {
            HWND h = HandleOf(o);
            if (!h)
                return false;
            QPoint g = static_cast<QContextMenuEvent*>(e)->globalPos();
            return !DeliverInput(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(g.x(), g.y()));
        }
        default:
            return false;
        }
    }

private:
    // A key whose receiver lies in a window of Qt's own rather than one of
    // ours — a combo box's dropped list, a message box — belongs to that
    // window alone: Escape and Enter close the list (Qt hides it before the
    // press arrives) or answer the box, and must not reach the dialog behind
    // as its keys.
    static bool InQtWindow(QObject* o)
    {
        return !static_cast<QWidget*>(o)->window()->property("mxHwnd").isValid();
    }
    bool Key(QObject* o, QKeyEvent* e)
    {
        if (InQtWindow(o))
            return false;
        HWND h = GetFocus();
        if (!h || (HandleOf(o) != h && !IsChild(HandleOf(o), h)))
            h = HandleOf(o);
        if (!h)
            return false;
        UINT vk = VirtualKeyOf(e->key());
        if ((e->modifiers() & Qt::KeypadModifier) && vk >= '0' && vk <= '9')
            vk = VK_NUMPAD0 + (vk - '0');
        bool alt = e->modifiers() & Qt::AltModifier;
        bool press = e->type() == QEvent::KeyPress;
        LPARAM lp = 1 | (alt ? (1 << 29) : 0) | (e->isAutoRepeat() ? (1 << 30) : 0) | (press ? 0 : (3u << 30));
        bool native = true;
        if (vk) {
            UINT msg = alt ? (press ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (press ? WM_KEYDOWN : WM_KEYUP);
            native = DeliverInput(h, msg, vk, lp);
            // A key that no filter took types its character into a window
            // of ours even when its procedure handled the key itself.
            const bool ownWindow = !g_lastFiltered && Find(h) && IsHostWindow(Get(h));
            if ((!native && !ownWindow) || !Find(h))
                return true;
        }
        if (press && !e->text().isEmpty() && !(e->modifiers() & Qt::ControlModifier && !e->text()[0].isPrint())) {
            std::string bytes = FromQ(e->text());
            for (unsigned char c : bytes) {
                if (!Find(h))
                    return true;
                if (!DeliverInput(h, alt ? WM_SYSCHAR : WM_CHAR, c, lp))
                    native = false;
            }
        }
        return !native;
    }
    bool Ime(QObject* o, QInputMethodEvent* e)
    {
        HWND h = HandleOf(o);
        if (!h || e->commitString().isEmpty())
            return false;
        bool native = true;
        for (unsigned char c : FromQ(e->commitString()))
            if (Find(h) && !DeliverInput(h, WM_CHAR, c, 1))
                native = false;
        return !native;
    }
    bool Mouse(QObject* o, QMouseEvent* e)
    {
        HWND h = HandleOf(o);
        if (!h)
            return false;
        // A window's own scroll bar is its nonclient area: Qt runs it, the window hears WM_VSCROLL/WM_HSCROLL.
        if (qobject_cast<QScrollBar*>(o) && o->property("mxHwnd").isNull() && !GetCapture() &&
            IsHostWindow(Get(h)))
            return false;
        bool redirected = false;
        if (HWND cap = GetCapture(); cap && cap != h) {
            h = cap;
            o = WidgetOf(cap);
            if (!o)
                return false;
            redirected = true;
        }
        const PressStep step = TrackPress(h, e->type(), e->button());
        if (step == PressStep::ForeignRelease)
            return true;
        // Outside the window's region the mouse reaches no window of ours,
        // unless a window holds it.
        if (!GetCapture() && OutsideWindowRegion(h, POINT{e->globalPosition().toPoint().x(), e->globalPosition().toPoint().y()}))
            return true;
        QWidget* src = static_cast<QWidget*>(o);
        // A press redirected to the capture holder is placed from its screen point.
        POINT pt = ClientPoint(h, src, src == WidgetOf(h) && !redirected ? e->position() : QPointF(src->mapFromGlobal(e->globalPosition().toPoint())));
        UINT keys = MouseKeys(e->buttons(), e->modifiers());
        UINT msg = 0;
        Qt::MouseButton b = e->button();
        switch (e->type()) {
        case QEvent::MouseMove: msg = WM_MOUSEMOVE; break;
        case QEvent::MouseButtonPress:
            msg = b == Qt::LeftButton ? WM_LBUTTONDOWN : b == Qt::RightButton ? WM_RBUTTONDOWN
                                                                              : WM_MBUTTONDOWN;
            break;
        case QEvent::MouseButtonRelease:
            msg = b == Qt::LeftButton ? WM_LBUTTONUP : b == Qt::RightButton ? WM_RBUTTONUP
                                                                            : WM_MBUTTONUP;
            break;
        case QEvent::MouseButtonDblClick:
            if (!(Get(h).classStyle & CS_DBLCLKS) || step != PressStep::SecondClick)
                msg = b == Qt::LeftButton ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
            else
                msg = b == Qt::LeftButton ? WM_LBUTTONDBLCLK : b == Qt::RightButton ? WM_RBUTTONDBLCLK
                                                                                    : WM_MBUTTONDOWN;
            break;
        default: return false;
        }
        // No cursor requests while a window holds the mouse, as the window system does.
        if (msg == WM_MOUSEMOVE && IsHostWindow(Get(h)) && !GetCapture()) {
            if (SendMessage(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)) == 0)
                if (Window* w = Find(h); w && w->hCursor)
                    SetCursor(w->hCursor);
            if (!Find(h))
                return true;
        }
        return !DeliverInput(h, msg, keys, MAKELPARAM(pt.x, pt.y));
    }
    bool Wheel(QObject* o, QWheelEvent* e)
    {
        HWND h = HandleOf(o);
        if (!h)
            return false;
        QPoint g = e->globalPosition().toPoint();
        short delta = static_cast<short>(e->angleDelta().y());
        return !DeliverInput(h, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(e->buttons(), e->modifiers()), delta),
                             MAKELPARAM(g.x(), g.y()));
    }
    // A disabled window that the window system activates (a click on the
    // owner of a modal window) hands the activation to its enabled window
    // in front, as the window system does on Windows: the modal window
    // comes to the top with the keyboard, and the owner never above it.
    static void ActivatePopupOf(QObject* o)
    {
        if (!static_cast<QWidget*>(o)->isWindow())
            return;
        HWND h = HandleOf(o);
        if (!h || IsWindowEnabled(GetAncestor(h, GA_ROOT)))
            return;
        HWND pop = EnabledPopupOf(GetAncestor(h, GA_ROOT));
        QPointer<QWidget> target = pop ? WidgetOf(pop) : nullptr;
        if (!target)
            return;
        QTimer::singleShot(0, target, [target] {
            if (target && target->isVisible()) {
                target->raise();
                target->activateWindow();
            }
        });
    }
    // The window system's focus follows into our table; a disabled window
    // (the owner of a modal one, which Qt may still focus while the modal
    // one is shown) takes neither the focus nor the activation.
    void FocusIn(QObject* o)
    {
        HWND h = HandleOf(o);
        if (h && GetFocus() != h && IsWindowEnabled(GetAncestor(h, GA_ROOT)))
            SetFocus(h);
    }
};

}  // namespace

void SetPreTranslateHook(BOOL (*hook)(MSG*)) { g_preTranslate = hook; }

QScrollBar* HostScrollBar(HWND h, int nBar)
{
    auto* host = dynamic_cast<HostWidget*>(WidgetOf(h));
    if (!host || (nBar != SB_HORZ && nBar != SB_VERT))
        return nullptr;
    host->LayoutBars();
    return host->m_bars[nBar == SB_VERT ? 1 : 0];
}

QWidget* CreateHostWidget(Window& w, QWidget* parent)
{
    auto* wid = new HostWidget(w.h, parent);
    if (!(w.style & WS_CHILD))
        wid->setAttribute(Qt::WA_DeleteOnClose, false);
    return wid;
}

void RegisterInputFilter()
{
    static InputFilter* f = nullptr;
    if (!f && qApp) {
        f = new InputFilter(qApp);
        qApp->installEventFilter(f);
    }
}

void MarkNativeInput(HWND h, UINT message)
{
    if (g_input.depth > 0 && g_input.hwnd == h && g_input.message == message)
        g_input.native = true;
}

bool InQtInput() { return g_input.depth > 0; }

bool IsQtInputOf(HWND h, UINT message) { return g_input.depth > 0 && g_input.hwnd == h && g_input.message == message; }

UINT VirtualKeyOf(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return static_cast<UINT>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return static_cast<UINT>('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return static_cast<UINT>(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

int QtKeyOf(UINT vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + static_cast<int>(vk - 'A');
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + static_cast<int>(vk - '0');
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);  // with Qt::KeypadModifier
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    default: return Qt::Key_unknown;
    }
}

}  // namespace mx::ui

using namespace mx::ui;

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT ps)
{
    if (!Find(hWnd) || !ps)
        return nullptr;
    std::memset(ps, 0, sizeof(*ps));
    auto it = g_paintDC.find(hWnd);
    HDC dc = it != g_paintDC.end() ? it->second : nullptr;
    if (!dc) {
        dc = CreateScratchDC(hWnd);
        g_scratchPaint[dc] = hWnd;
    }
    ps->hdc = dc;
    GetClientRect(hWnd, &ps->rcPaint);
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps)
{
    if (!ps)
        return FALSE;
    auto it = g_scratchPaint.find(ps->hdc);
    if (it != g_scratchPaint.end()) {
        g_scratchPaint.erase(it);
        ReleasePainterDC(ps->hdc);
    }
    return TRUE;
}

LRESULT DefWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_SETTEXT:
        w->text = lp ? reinterpret_cast<const char*>(lp) : "";
        ApplyTextToWidget(*w);
        return TRUE;
    case WM_GETTEXT: {
        if (wp == 0 || lp == 0)
            return 0;
        std::string t = mx::CutBytes(w->text, wp - 1);
        std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
        return static_cast<LRESULT>(t.size());
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(h); return 0;
    case WM_CANCELMODE:
        // The window (or one of its children) gives up the mouse.
        if (HWND cap = GetCapture(); cap && (cap == h || IsChild(h, cap)))
            ReleaseCapture();
        return 0;
    case WM_ERASEBKGND: {
        if (!w->hbrBackground)
            return 0;
        RECT rc;
        GetClientRect(h, &rc);
        FillRect(reinterpret_cast<HDC>(wp), &rc, w->hbrBackground);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wp);
        bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_SYSCOMMAND:
        switch (wp & 0xFFF0) {
        case SC_CLOSE: SendMessage(h, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(h, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(h, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(h, SW_RESTORE); break;
        default: break;
        }
        return 0;
    case WM_NCHITTEST: {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        RECT wr;
        GetWindowRect(h, &wr);
        if (!PtInRect(&wr, pt))
            return HTNOWHERE;
        POINT c = pt;
        ScreenToClient(h, &c);
        RECT cr;
        GetClientRect(h, &cr);
        if (PtInRect(&cr, c))
            return HTCLIENT;
        return ((w->style & WS_CAPTION) == WS_CAPTION && c.y < 0) ? HTCAPTION : HTNOWHERE;
    }
    case WM_NCLBUTTONDBLCLK:
        if (wp == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
            SendMessage(h, WM_SYSCOMMAND, IsZoomed(h) ? SC_RESTORE : SC_MAXIMIZE, lp);
        return 0;
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wp);
        ApplyFontToWidget(*w);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETICON: {
        HICON old = w->icon[wp ? 1 : 0];
        w->icon[wp ? 1 : 0] = reinterpret_cast<HICON>(lp);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(w->icon[wp ? 1 : 0]);
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        if (!(pos->flags & SWP_NOMOVE))
            SendMessage(h, WM_MOVE, 0, MAKELPARAM(w->rc.left, w->rc.top));
        if (!(pos->flags & SWP_NOSIZE) && Find(h)) {
            RECT rc;
            GetClientRect(h, &rc);
            SendMessage(h, WM_SIZE, IsZoomed(h) ? SIZE_MAXIMIZED : IsIconic(h) ? SIZE_MINIMIZED
                                                                               : SIZE_RESTORED,
                        MAKELPARAM(rc.right, rc.bottom));
        }
        return 0;
    }
    case WM_GETMINMAXINFO: {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
        if (mmi && mmi->ptMaxSize.x == 0) {
            mmi->ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            mmi->ptMaxTrackSize = mmi->ptMaxSize;
        }
        return 0;
    }
    case WM_CONTEXTMENU:
        // Up the chain of parents once, as Windows walks it: only when no
        // window of it takes the menu does the input count as unhandled and
        // go on to Qt (which would otherwise bring it to the parent again).
        if ((w->style & WS_CHILD) && Find(w->parent))
            return SendMessage(w->parent, msg, wp, lp);
        MarkNativeInput(g_input.depth > 0 ? g_input.hwnd : h, msg);  // the window Qt's event came to
        return 0;
    case WM_MOUSEWHEEL:
    case WM_HELP:
        MarkNativeInput(h, msg);
        if ((w->style & WS_CHILD) && Find(w->parent))
            return SendMessage(w->parent, msg, wp, lp);
        if (msg == WM_HELP)  // context help that no window took: the help command of the top window
            return SendMessage(h, WM_COMMAND, ID_HELP, 0);
        return 0;
    case WM_SETCURSOR:
        if ((w->style & WS_CHILD) && Find(w->parent) && SendMessage(w->parent, WM_SETCURSOR, wp, lp))
            return TRUE;
        if (LOWORD(lp) == HTCLIENT && w->hCursor) {
            SetCursor(w->hCursor);
            return TRUE;
        }
        return FALSE;
    case WM_SETREDRAW:
        w->redraw = wp != 0;
        if (w->widget)
            w->widget->setUpdatesEnabled(wp != 0);
        return 0;
    case WM_MOUSEACTIVATE: return 1;
    case WM_SYSKEYDOWN: {
        // Alt with a mnemonic of a dialog's menu (a frame's menu bar took
        // its own before): the entry's popup, as the menu bar would open it.
        HWND top = GetAncestor(h, GA_ROOT);
        if (wp != VK_F4 && top && GetMenu(top) && OpenMenuEntryByKey(top, static_cast<UINT>(wp)))
            return 0;
        MarkNativeInput(h, msg);
        if (wp == VK_F4 && !(w->style & WS_CHILD))
            PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    default:
        if (msg == WM_KEYDOWN && wp == VK_F1 && !(GetKeyState(VK_SHIFT) & 0x8000) &&
            !(GetKeyState(VK_CONTROL) & 0x8000)) {
            // F1: context help, asked of the window with the focus and passed up its parents.
            HELPINFO hi{sizeof(HELPINFO), HELPINFO_WINDOW, static_cast<int>(w->id), h, 0, {0, 0}};
            GetCursorPos(&hi.MousePos);
            SendMessage(h, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
            return 0;
        }
        if ((msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST))
            MarkNativeInput(h, msg);
        return 0;
    }
}
