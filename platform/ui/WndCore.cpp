// The window table and the core of the window API over it: classes, the
// message queue, SendMessage/PostMessage. Windows are shown through Qt
// widgets; this table is the authority on handles, styles, rectangles and
// texts. The rest of the API has a file per concern (WndCreate, WndGeometry,
// WndFocus, WndPaint, WndTimers, WndMetrics).
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstring>

#include "MxClock.h"
#include "MxCodePage.h"
#include "WndCoreInt.h"

namespace mx::ui {
namespace wndcore {

// Every function here reaches the classes, windows, timers and message queue through this one
// instance, which the first call creates.
State& S()
{
    static auto* s = new State;  // outlives static destructors
    return *s;
}

// Class names match without regard to ASCII case: "Button" and "BUTTON" give the same key. The
// entry's own name field keeps the spelling it was registered with.
std::string ClassKey(std::string_view name)
{
    std::string k(name);
    mx::MakeUpperAscii(k);
    return k;
}

namespace {

// Fills the table only while it is empty, so this must run before a custom class is added.
// Otherwise that class would make the table non-empty and the system classes would never get in.
void EnsureSystemClasses()
{
    State& s = S();
    if (!s.classes.empty())
        return;
    for (const KindRow& e : KindRows()) {
        if (!e.className)
            continue;
        ClassEntry c;
        c.name = e.className;
        c.kind = e.kind;
        c.system = true;
        c.wc.style = CS_DBLCLKS;
        c.wc.lpfnWndProc = e.proc;
        c.wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        c.wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        c.wc.cbWndExtra = 0;
        c.wc.lpszClassName = nullptr;
        // The hook comes after the defaults so that a kind can replace any of them.
        if (e.classHook)
            e.classHook(c.wc);
        s.classes.emplace(ClassKey(e.className), std::move(c));
    }
}

}  // namespace

const ClassEntry* FindClass(LPCSTR name)
{
    EnsureSystemClasses();
    if (name == nullptr)
        return nullptr;
    // Of the integer atoms only 32770, the standard dialog class, resolves, through a second call
    // with its string form.
    if (IS_INTRESOURCE(name))
        return LOWORD((ULONG_PTR)name) == 32770 ? FindClass("#32770") : nullptr;
    auto it = S().classes.find(ClassKey(name));
    return it == S().classes.end() ? nullptr : &it->second;
}

void RemoveFromParentList(Window& w)
{
    if (Window* p = Find(w.parent))
        std::erase(p->children, w.h);
}

namespace {

// Messages still waiting for a destroyed window must go, or PopMessage would later hand out a
// handle that Find no longer knows.
void PurgeQueue(HWND h)
{
    auto& q = S().queue;
    q.erase(std::remove_if(q.begin(), q.end(), [h](const MSG& m) { return m.hwnd == h; }), q.end());
}

void KillTimersOf(HWND h)
{
    auto& ts = S().timers;
    for (Timer& t : ts)
        if (t.hWnd == h && t.timer) {
            t.timer->stop();
            // Deletion is left to the event loop, because a window may be destroyed from within
            // its own timer's timeout, while that QTimer is still on the stack.
            t.timer->deleteLater();
            t.timer = nullptr;
        }
    std::erase_if(ts, [](const Timer& t) { return t.timer == nullptr; });
}

}  // namespace

// Tears down a window and its descendants in the order handlers expect. For a parent P with one
// child C it sends WM_DESTROY to P, WM_DESTROY to C, WM_NCDESTROY to C and last WM_NCDESTROY to P.
void DestroyTree(HWND h)
{
    Window* w = Find(h);
    if (!w)
        return;
    SendMessage(h, WM_DESTROY, 0, 0);
    // The WM_DESTROY handler may itself have removed the window, hence the new lookup. The list is
    // copied because each child that dies erases itself from the parent's children.
    std::vector<HWND> kids = Find(h) ? Find(h)->children : std::vector<HWND>{};
    for (HWND c : kids)
        if (Window* cw = Find(c); cw && !cw->destroying) {
            // The mark keeps a nested destroy, started from a handler, from tearing the same child
            // down twice.
            cw->destroying = true;
            DestroyTree(c);
        }
    KillTimersOf(h);
    if (S().focus == h)
        S().focus = nullptr;
    if (S().capture == h)
        S().capture = nullptr;
    if (S().active == h)
        S().active = nullptr;
    SendMessage(h, WM_NCDESTROY, 0, 0);
    // Looked up again, as WM_NCDESTROY runs foreign code too. The table entry goes last because
    // the steps before it still use the record, and the queue is purged here so that messages
    // posted by the handlers above go as well.
    if (Window* wf = Find(h)) {
        OnControlDestroyed(*wf);
        RemoveFromParentList(*wf);
        PurgeQueue(h);
        S().windows.erase(reinterpret_cast<std::uintptr_t>(h));
    }
}

// The style decides, not the parent field: an owned popup without WS_CHILD counts as top level.
bool IsTopLevel(const Window& w) { return (w.style & WS_CHILD) == 0; }

}  // namespace wndcore

using namespace wndcore;

// The table owns the record, so the pointer dies with the table entry. Code that sends a message
// in between has to call this again, as DestroyTree does.
Window* Find(HWND h)
{
    auto& ws = S().windows;
    auto it = ws.find(reinterpret_cast<std::uintptr_t>(h));
    return it == ws.end() ? nullptr : it->second.get();
}

// The handle must be live: the result of Find is dereferenced unchecked.
Window& Get(HWND h) { return *Find(h); }

QWidget* WidgetOf(HWND h)
{
    Window* w = Find(h);
    return w ? w->widget.data() : nullptr;
}

// Climbs from a Qt object, such as an inner part of a control, to the nearest ancestor that
// carries a handle. That nearest one decides: if its window is gone the answer is null, not a
// window further up.
HWND HandleOf(const QObject* o)
{
    for (; o != nullptr; o = o->parent()) {
        QVariant v = o->property("mxHwnd");
        if (v.isValid()) {
            HWND h = reinterpret_cast<HWND>(v.value<qulonglong>());
            return Find(h) ? h : nullptr;
        }
    }
    return nullptr;
}

QString ToQ(std::string_view gb) { return QString::fromUtf8(mx::ToUtf8(gb).c_str()); }
std::string FromQ(const QString& s) { return mx::FromUtf8(s.toUtf8().toStdString()); }
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// COLORREF has no alpha channel, so the alpha of c is dropped.
COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

RECT NonClientMargins(const Window& w)
{
    RECT m{0, 0, 0, 0};
    int frame = 0;
    // One frame width applies, and the sizing frame wins over the dialog frame, which wins over
    // the thin border.
    if (w.style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME) ||
             (w.kind == Kind::Dialog && (w.style & DS_MODALFRAME)))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (w.style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    if (!IsHostWindow(w) && !IsTopLevel(w))
        frame = 0;  // controls draw their own borders inside their rectangle
    m.left = m.right = m.top = m.bottom = frame;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so the whole mask is compared. A
    // plain test would give a title bar to a window with just a border.
    if ((w.style & WS_CAPTION) == WS_CAPTION)
        m.top += GetSystemMetrics(SM_CYCAPTION);
    if (w.menu && IsTopLevel(w))
        m.top += GetSystemMetrics(SM_CYMENU);
    if ((w.exStyle & WS_EX_CLIENTEDGE) && IsHostWindow(w)) {
        m.left += 2;
        m.top += 2;
        m.right += 2;
        m.bottom += 2;
    }
    return m;
}

// Places the widget from w.rc, the outer rectangle. For a top-level window Qt wants the client
// area: with a frame of 3 and a caption of 20, a rectangle from (100,100) to (400,300) becomes
// position (103,123) and size 294 by 174.
void SyncGeometry(Window& w)
{
    if (!w.widget)
        return;
    RECT r = w.rc;
    if (IsTopLevel(w)) {
        RECT m = NonClientMargins(w);
        int cx = std::max<LONG>(0, r.right - r.left - m.left - m.right);
        int cy = std::max<LONG>(0, r.bottom - r.top - m.top - m.bottom);
        w.widget->setGeometry(r.left + m.left, r.top + m.top, cx, cy);
    } else {
        // A child's client area is offset inside the parent's widget by the
        // parent's own nonclient margins (host widgets only).
        POINT off{0, 0};
        // A top-level parent needs no offset, since its widget already covers just its client
        // area.
        if (Window* p = Find(w.parent); p && !IsTopLevel(*p)) {
            RECT m = NonClientMargins(*p);
            off = {m.left, m.top};
        }
        w.widget->setGeometry(r.left + off.x, r.top + off.y, std::max<LONG>(0, r.right - r.left),
                              std::max<LONG>(0, r.bottom - r.top));
    }
}

void SyncFrame(Window& w)
{
    if (!w.widget || !IsTopLevel(w))
        return;
    // An owned window is of a kind the window manager keeps above its owner
    // (X11's WM_TRANSIENT_FOR goes only with a dialog's or a tool's type);
    // its title bar buttons still follow its style.
    Qt::WindowFlags f = Find(w.owner) ? Qt::Dialog : Qt::Window;
    if ((w.style & WS_CAPTION) != WS_CAPTION)
        f |= Qt::FramelessWindowHint;
    else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (w.style & WS_SYSMENU)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (w.style & WS_MINIMIZEBOX)
            f |= Qt::WindowMinimizeButtonHint;
        if (w.style & WS_MAXIMIZEBOX)
            f |= Qt::WindowMaximizeButtonHint;
    }
    if (w.exStyle & WS_EX_TOPMOST)
        f |= Qt::WindowStaysOnTopHint;
    // Qt::Tool contains the bits of Qt::Dialog and Qt::Window, so adding it gives a tool window
    // whichever of the two was chosen above.
    if (w.exStyle & WS_EX_TOOLWINDOW)
        f |= Qt::Tool;
    // A caption-less tool window of no owner (an indicator, a splash) is the
    // program's own furniture: as on the desktop, where such a window is in
    // no task list, the window manager does not list it either.
    if ((w.exStyle & WS_EX_TOOLWINDOW) && (w.style & WS_CAPTION) != WS_CAPTION && !Find(w.owner))
        f |= Qt::BypassWindowManagerHint;
    // setWindowFlags hides the widget, so it is called only on a real change. Geometry and owner
    // link are restored before show, because the window manager reads them when the window maps.
    if (w.widget->windowFlags() != f) {
        bool vis = w.widget->isVisible();
        w.widget->setWindowFlags(f);
        SyncGeometry(w);
        if (vis) {
            SyncOwner(w);
            w.widget->show();
        }
    }
}

// Picks the window a new popup should sit above. If dialog B is active and its owner A is
// disabled, asking for A gives B; in other cases hOwner comes back unchanged.
HWND FrontOfOwner(HWND hOwner)
{
    Window* o = Find(hOwner);
    if (!o || !(o->style & WS_DISABLED))
        return hOwner;
    HWND front = S().active ? GetAncestor(S().active, GA_ROOT) : nullptr;
    if (!front || front == hOwner || !IsWindowEnabled(front) || !IsWindowVisible(front))
        return hOwner;
    // Owner chains are short; the bound keeps a chain made circular by
    // SetWindowLong(GWLP_HWNDPARENT) from looping.
    size_t n = S().windows.size();
    for (Window* w = Find(front); w && n-- > 0; w = Find(w->owner))
        if (w->owner == hOwner)
            return front;
    return hOwner;
}

namespace {

// Whether hOwner owns w, directly or through others.
bool OwnedBy(const Window* w, HWND hOwner)
{
    size_t n = S().windows.size();
    for (; w && n-- > 0; w = Find(w->owner))
        if (w->owner == hOwner)
            return true;
    return false;
}

}  // namespace

HWND EnabledPopupOf(HWND hDisabled)
{
    auto usable = [](const Window* w) {
        return w && IsTopLevel(*w) && !(w->style & WS_DISABLED) && (w->style & WS_VISIBLE) && !w->destroying;
    };
    // The active root window is preferred when it qualifies, even if it is a tool window; the
    // search below leaves those out.
    if (Window* a = Find(S().active ? GetAncestor(S().active, GA_ROOT) : nullptr); usable(a) && OwnedBy(a, hDisabled))
        return a->h;
    // Else the newest window that takes the activation (no tip or other tool window).
    HWND best = nullptr;
    // Newest is judged by the greatest handle value, so this relies on handles being issued in
    // rising order.
    for (auto& [k, w] : S().windows)
        if (usable(w.get()) && !(w->exStyle & WS_EX_TOOLWINDOW) && OwnedBy(w.get(), hDisabled) &&
            (!best || k > reinterpret_cast<std::uintptr_t>(best)))
            best = w->h;
    return best;
}

void SyncOwner(Window& w)
{
    if (!w.widget || !IsTopLevel(w))
        return;
    QWidget* top = w.widget;
    // A live transientFor window takes precedence over the owner.
    HWND on = Find(w.transientFor) ? w.transientFor : w.owner;
    QWidget* below = WidgetOf(on) ? WidgetOf(on)->window() : nullptr;
    if (below == top)
        below = nullptr;
    const Qt::WindowModality modality = w.modal && below ? Qt::WindowModal : Qt::NonModal;
    // Qt ignores a modality change on a visible window until it is hidden and shown again, so it
    // is set only beforehand.
    if (top->windowModality() != modality && !top->isVisible())
        top->setWindowModality(modality);
    // With no window below and no platform window yet there is no link to set or clear, so none is
    // created just for this.
    if (!below && !top->windowHandle())
        return;
    // Both platform windows exist before the link is made: the window
    // manager reads it when this one maps.
    top->winId();
    if (below)
        below->winId();
    QWindow* t = below ? below->windowHandle() : nullptr;
    if (top->windowHandle() && top->windowHandle()->transientParent() != t)
        top->windowHandle()->setTransientParent(t);
}

void SetCreateHook(CreateHook hook) { S().createHook = hook; }

// Takes the oldest message that passes both filters and leaves the skipped ones in order. A null
// hWnd accepts messages of every window, and nMin and nMax both 0 accept every number.
bool PopMessage(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax, bool bRemove)
{
    auto& q = S().queue;
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (hWnd && it->hwnd != hWnd && !::IsChild(hWnd, it->hwnd))
            continue;
        if ((nMin || nMax) && (it->message < nMin || it->message > nMax))
            continue;
        *pMsg = *it;
        if (bRemove) {
            q.erase(it);
            // Only removal clears the flag. A peek leaves the WM_TIMER queued, so TimerFired must
            // go on holding back the next one.
            if (pMsg->message == WM_TIMER)
                for (Timer& t : S().timers)
                    if (t.hWnd == pMsg->hwnd && t.nID == pMsg->wParam)
                        t.pending = false;
        }
        S().lastTime = pMsg->time;
        return true;
    }
    return false;
}

bool HasQueuedMessages() { return !S().queue.empty(); }

// If a timer ticks three times before its message is removed, one WM_TIMER is queued. The callback
// travels in lParam.
void TimerFired(HWND hWnd, UINT_PTR nID, TIMERPROC proc)
{
    for (Timer& t : S().timers)
        if (t.hWnd == hWnd && t.nID == nID) {
            if (t.pending)
                return;  // one WM_TIMER waits at a time, as the window system coalesces them
            t.pending = true;
        }
    PostMessage(hWnd, WM_TIMER, nID, reinterpret_cast<LPARAM>(proc));
}

}  // namespace mx::ui

using namespace mx::ui;
using namespace mx::ui::wndcore;

// ---- Classes ----

ATOM RegisterClass(const WNDCLASS* wc)
{
    EnsureSystemClasses();
    // Integer atoms are refused as names, and a name already taken, by a system class too, also
    // gives 0.
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || wc->lpfnWndProc == nullptr)
        return 0;
    std::string key = ClassKey(wc->lpszClassName);
    if (S().classes.count(key))
        return 0;
    ClassEntry c;
    c.name = wc->lpszClassName;
    c.wc = *wc;
    // The caller's strings may not outlive this call, so their pointers are dropped; the name
    // lives on in c.name.
    c.wc.lpszClassName = nullptr;
    c.wc.lpszMenuName = nullptr;
    c.kind = Kind::Custom;
    S().classes.emplace(key, std::move(c));
    return static_cast<ATOM>(0xC000 + S().classes.size());
}

BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE)
{
    EnsureSystemClasses();
    if (!lpClassName || IS_INTRESOURCE(lpClassName))
        return FALSE;
    auto it = S().classes.find(ClassKey(lpClassName));
    if (it == S().classes.end() || it->second.system)
        return FALSE;
    for (auto& [k, w] : S().windows)
        if (mx::CompareNoCase(w->className, it->second.name) == 0)
            return FALSE;  // windows of the class still exist
    S().classes.erase(it);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR lpClassName, LPWNDCLASS lpWndClass)
{
    const ClassEntry* c = FindClass(lpClassName);
    if (!c || !lpWndClass)
        return FALSE;
    *lpWndClass = c->wc;
    // Points into the table's own string, so the caller may use it only while the class stays
    // registered.
    lpWndClass->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount)
{
    Window* w = Find(hWnd);
    if (!w || !lpClassName || nMaxCount <= 0)
        return 0;
    // nMaxCount includes the terminator: with 4, at most 3 bytes of the name are copied. The
    // result counts the bytes without it.
    std::string n = mx::CutBytes(w->className, static_cast<size_t>(nMaxCount - 1));
    std::memcpy(lpClassName, n.c_str(), n.size() + 1);
    return static_cast<int>(n.size());
}

// ---- Messages ----

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hWnd);
    if (!w || !w->proc)
        return 0;
    return w->proc(hWnd, Msg, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // A null handle is allowed and queues a message that belongs to no window; a handle that is
    // not in the table is refused.
    if (hWnd && !Find(hWnd))
        return FALSE;
    POINT pt{};
    GetCursorPos(&pt);
    // Time and cursor position are taken at posting, not when the message is read.
    S().queue.push_back(MSG{hWnd, Msg, wParam, lParam, GetTickCount(), pt});
    WakeQueue();
    return TRUE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hWnd, Msg, wParam, lParam) : 0;
}

LRESULT SendDlgItemMessage(HWND hDlg, int nID, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(GetDlgItem(hDlg, nID), Msg, wParam, lParam);
}

// Set by PopMessage, also when it only peeks.
DWORD GetMessageTime() { return S().lastTime; }

DWORD GetMessagePos()
{
    POINT pt{};
    GetCursorPos(&pt);
    // x goes into the low word and y into the high one: (10, 20) gives 0x0014000A.
    return static_cast<DWORD>(MAKELONG(pt.x, pt.y));
}
