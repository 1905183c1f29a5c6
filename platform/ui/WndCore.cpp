// The window table and the window API over it: classes, creation and
// destruction, the message queue, SendMessage/PostMessage, window words,
// geometry, visibility, focus, capture, timers, system metrics and colours.
// Windows are shown through Qt widgets; this table is the authority on
// handles, styles, rectangles and texts.
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "Dialog.h"
#include "MxClock.h"
#include "MxCodePage.h"
#include "UiInt.h"

namespace mx::ui {
namespace {

struct Timer
{
    HWND hWnd;
    UINT_PTR nID;
    TIMERPROC proc;
    QTimer* timer;
    bool pending;
};

struct State
{
    std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows;
    std::uintptr_t nextHandle = 0x10000;
    std::map<std::string, ClassEntry> classes;  // key: upper-case ASCII name
    std::deque<MSG> queue;
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7FFF0000;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    DWORD lastTime = 0;
    POINT lastPos{};
    CreateHook createHook = nullptr;
};

State& S()
{
    static auto* s = new State;  // outlives static destructors
    return *s;
}

std::string ClassKey(std::string_view name)
{
    std::string k(name);
    mx::MakeUpperAscii(k);
    return k;
}

void EnsureSystemClasses()
{
    State& s = S();
    if (!s.classes.empty())
        return;
    for (const KindRow& e : KindRows())
    {
        if (!e.className)
            continue;
        ClassEntry c;
        c.name = e.className;
        c.kind = e.kind;
        c.system = true;
        c.wc.style = CS_DBLCLKS;
        c.wc.lpfnWndProc = e.proc;
        c.wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        c.wc.hbrBackground = e.kind == Kind::Dialog ? nullptr : GetSysColorBrush(COLOR_BTNFACE);
        c.wc.cbWndExtra = e.kind == Kind::Dialog ? 30 : 0;
        c.wc.lpszClassName = nullptr;
        s.classes.emplace(ClassKey(e.className), std::move(c));
    }
}

const ClassEntry* FindClass(LPCSTR name)
{
    EnsureSystemClasses();
    if (name == nullptr)
        return nullptr;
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

void PurgeQueue(HWND h)
{
    auto& q = S().queue;
    q.erase(std::remove_if(q.begin(), q.end(), [h](const MSG& m) { return m.hwnd == h; }), q.end());
}

void KillTimersOf(HWND h)
{
    auto& ts = S().timers;
    for (Timer& t : ts)
        if (t.hWnd == h && t.timer)
        {
            t.timer->stop();
            t.timer->deleteLater();
            t.timer = nullptr;
        }
    std::erase_if(ts, [](const Timer& t) { return t.timer == nullptr; });
}

void DestroyTree(HWND h)
{
    Window* w = Find(h);
    if (!w)
        return;
    SendMessage(h, WM_DESTROY, 0, 0);
    std::vector<HWND> kids = Find(h) ? Find(h)->children : std::vector<HWND>{};
    for (HWND c : kids)
        if (Window* cw = Find(c); cw && !cw->destroying)
        {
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
    if (Window* wf = Find(h))
    {
        OnControlDestroyed(*wf);
        RemoveFromParentList(*wf);
        PurgeQueue(h);
        S().windows.erase(reinterpret_cast<std::uintptr_t>(h));
    }
}

bool IsTopLevel(const Window& w) { return (w.style & WS_CHILD) == 0; }

}  // namespace

Window* Find(HWND h)
{
    auto& ws = S().windows;
    auto it = ws.find(reinterpret_cast<std::uintptr_t>(h));
    return it == ws.end() ? nullptr : it->second.get();
}

Window& Get(HWND h) { return *Find(h); }

QWidget* WidgetOf(HWND h)
{
    Window* w = Find(h);
    return w ? w->widget.data() : nullptr;
}

HWND HandleOf(const QObject* o)
{
    for (; o != nullptr; o = o->parent())
    {
        QVariant v = o->property("mxHwnd");
        if (v.isValid())
        {
            HWND h = reinterpret_cast<HWND>(v.value<qulonglong>());
            return Find(h) ? h : nullptr;
        }
    }
    return nullptr;
}

QString ToQ(std::string_view gb) { return QString::fromUtf8(mx::ToUtf8(gb).c_str()); }
std::string FromQ(const QString& s) { return mx::FromUtf8(s.toUtf8().toStdString()); }
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

RECT NonClientMargins(const Window& w)
{
    RECT m{0, 0, 0, 0};
    int frame = 0;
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
    if ((w.style & WS_CAPTION) == WS_CAPTION)
        m.top += GetSystemMetrics(SM_CYCAPTION);
    if (w.menu && IsTopLevel(w))
        m.top += GetSystemMetrics(SM_CYMENU);
    if ((w.exStyle & WS_EX_CLIENTEDGE) && IsHostWindow(w))
    {
        m.left += 2;
        m.top += 2;
        m.right += 2;
        m.bottom += 2;
    }
    return m;
}

void SyncGeometry(Window& w)
{
    if (!w.widget)
        return;
    RECT r = w.rc;
    if (IsTopLevel(w))
    {
        RECT m = NonClientMargins(w);
        int cx = std::max<LONG>(0, r.right - r.left - m.left - m.right);
        int cy = std::max<LONG>(0, r.bottom - r.top - m.top - m.bottom);
        w.widget->setGeometry(r.left + m.left, r.top + m.top, cx, cy);
    }
    else
    {
        // A child's client area is offset inside the parent's widget by the
        // parent's own nonclient margins (host widgets only).
        POINT off{0, 0};
        if (Window* p = Find(w.parent); p && !IsTopLevel(*p))
        {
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
    Qt::WindowFlags f = Qt::Window;
    if ((w.style & WS_CAPTION) != WS_CAPTION)
        f |= Qt::FramelessWindowHint;
    else
    {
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
    if (w.exStyle & WS_EX_TOOLWINDOW)
        f |= Qt::Tool;
    if (w.widget->windowFlags() != f)
    {
        bool vis = w.widget->isVisible();
        w.widget->setWindowFlags(f);
        SyncGeometry(w);
        if (vis)
            w.widget->show();
    }
}

void SetCreateHook(CreateHook hook) { S().createHook = hook; }

bool PopMessage(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax, bool bRemove)
{
    auto& q = S().queue;
    for (auto it = q.begin(); it != q.end(); ++it)
    {
        if (hWnd && it->hwnd != hWnd && !::IsChild(hWnd, it->hwnd))
            continue;
        if ((nMin || nMax) && (it->message < nMin || it->message > nMax))
            continue;
        *pMsg = *it;
        if (bRemove)
        {
            q.erase(it);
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

void TimerFired(HWND hWnd, UINT_PTR nID, TIMERPROC proc)
{
    for (Timer& t : S().timers)
        if (t.hWnd == hWnd && t.nID == nID)
        {
            if (t.pending)
                return;  // one WM_TIMER waits at a time, as the window system coalesces them
            t.pending = true;
        }
    PostMessage(hWnd, WM_TIMER, nID, reinterpret_cast<LPARAM>(proc));
}

}  // namespace mx::ui

using namespace mx::ui;

// ---- Classes ----

ATOM RegisterClass(const WNDCLASS* wc)
{
    EnsureSystemClasses();
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || wc->lpfnWndProc == nullptr)
        return 0;
    std::string key = ClassKey(wc->lpszClassName);
    if (S().classes.count(key))
        return 0;
    ClassEntry c;
    c.name = wc->lpszClassName;
    c.wc = *wc;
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
    lpWndClass->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount)
{
    Window* w = Find(hWnd);
    if (!w || !lpClassName || nMaxCount <= 0)
        return 0;
    std::string n = mx::CutBytes(w->className, static_cast<size_t>(nMaxCount - 1));
    std::memcpy(lpClassName, n.c_str(), n.size() + 1);
    return static_cast<int>(n.size());
}

// ---- Creation and destruction ----

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    const ClassEntry* cls = FindClass(lpClassName);
    if (!cls)
        return nullptr;
    if ((dwStyle & WS_CHILD) && !Find(hWndParent))
        return nullptr;
    State& s = S();
    auto win = std::make_unique<Window>();
    Window& w = *win;
    w.h = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 4;
    w.kind = cls->kind;
    w.className = cls->name;
    w.proc = cls->wc.lpfnWndProc;
    w.hbrBackground = cls->wc.hbrBackground;
    w.hCursor = cls->wc.hCursor;
    w.classStyle = cls->wc.style;
    w.style = dwStyle;
    w.exStyle = dwExStyle;
    w.hInst = hInstance;
    w.text = lpWindowName && !IS_INTRESOURCE(lpWindowName) ? lpWindowName : "";
    if (dwStyle & WS_CHILD)
    {
        w.parent = hWndParent;
        w.id = reinterpret_cast<UINT_PTR>(hMenu);
    }
    else
    {
        w.owner = hWndParent ? GetAncestor(hWndParent, GA_ROOT) : nullptr;
        w.menu = hMenu;
    }
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (nWidth == CW_USEDEFAULT)
    {
        nWidth = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
        nHeight = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
    w.rc = {x, y, x + nWidth, y + nHeight};
    HWND h = w.h;
    s.windows.emplace(reinterpret_cast<std::uintptr_t>(h), std::move(win));
    if (Window* p = Find(w.parent))
        p->children.push_back(h);

    QWidget* parentWidget = nullptr;
    if (w.parent)
        parentWidget = WidgetOf(w.parent);
    else if (w.owner)
        parentWidget = WidgetOf(w.owner);
    QWidget* wid = CreateControlWidget(w, parentWidget);
    wid->setProperty("mxHwnd", QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(h)));
    w.widget = wid;
    if (!w.parent)
        SyncFrame(w);
    SyncGeometry(w);
    if ((dwStyle & WS_DISABLED) && (dwStyle & WS_CHILD))
        wid->setEnabled(false);
    ApplyTextToWidget(w);

    if (s.createHook)
        s.createHook(h);

    CREATESTRUCT cs{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, y, x, (LONG)dwStyle,
                    lpWindowName, lpClassName, dwExStyle};
    if (!(dwStyle & WS_CHILD))
    {
        MINMAXINFO mmi{};
        SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    if (!SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !Find(h))
    {
        DestroyWindow(h);
        return nullptr;
    }
    if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !Find(h))
    {
        DestroyWindow(h);
        return nullptr;
    }
    RECT rc;
    GetClientRect(h, &rc);
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    SendMessage(h, WM_MOVE, 0, MAKELPARAM(Get(h).rc.left, Get(h).rc.top));
    if ((dwStyle & WS_CHILD) && !(dwExStyle & WS_EX_NOPARENTNOTIFY) && Find(w.parent))
        SendMessage(Get(h).parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, Get(h).id), reinterpret_cast<LPARAM>(h));
    if (Window* wf = Find(h); wf && (wf->style & WS_VISIBLE))
    {
        wf->style &= ~WS_VISIBLE;
        ShowWindow(h, (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (dwStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
    }
    return Find(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND hWnd)
{
    Window* w = Find(hWnd);
    if (!w)
        return FALSE;
    if (w->destroying)
        return TRUE;
    w->destroying = true;
    // Owned windows end with their owner.
    std::vector<HWND> owned;
    for (auto& [k, o] : S().windows)
        if (o->owner == hWnd && !o->destroying)
            owned.push_back(o->h);
    for (HWND o : owned)
        DestroyWindow(o);
    QPointer<QWidget> wid = w->widget;
    if (wid)
        wid->hide();
    if (!IsTopLevel(*w) && Find(w->parent) && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(hWnd));
    DestroyTree(hWnd);
    if (wid)
    {
        wid->setProperty("mxHwnd", QVariant());
        wid->deleteLater();
    }
    return TRUE;
}

BOOL IsWindow(HWND hWnd) { return Find(hWnd) != nullptr; }

BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    for (Window* w = Find(hWnd); w && w->parent; w = Find(w->parent))
        if (w->parent == hWndParent)
            return TRUE;
    return FALSE;
}

HWND GetParent(HWND hWnd)
{
    Window* w = Find(hWnd);
    if (!w)
        return nullptr;
    return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent)
{
    Window* w = Find(hWndChild);
    if (!w)
        return nullptr;
    HWND old = w->parent;
    RemoveFromParentList(*w);
    w->parent = hWndNewParent;
    if (Window* p = Find(hWndNewParent))
    {
        p->children.push_back(hWndChild);
        if (w->widget)
        {
            bool vis = w->widget->isVisibleTo(w->widget->parentWidget());
            w->widget->setParent(p->widget);
            SyncGeometry(*w);
            w->widget->setVisible(vis || (w->style & WS_VISIBLE));
        }
    }
    return old;
}

HWND GetAncestor(HWND hWnd, UINT gaFlags)
{
    Window* w = Find(hWnd);
    if (!w)
        return nullptr;
    if (gaFlags == GA_PARENT)
        return w->parent;
    while (w->parent && Find(w->parent))
        w = Find(w->parent);
    if (gaFlags == GA_ROOTOWNER)
        while (w->owner && Find(w->owner))
            w = Find(w->owner);
    return w->h;
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    Window* w = Find(hWnd);
    if (!w)
        return nullptr;
    if (uCmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (uCmd == GW_OWNER)
        return w->owner;
    Window* p = Find(w->parent);
    if (!p)
        return nullptr;
    auto& sib = p->children;
    auto it = std::find(sib.begin(), sib.end(), hWnd);
    switch (uCmd)
    {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    case GW_HWNDNEXT: return (it == sib.end() || it + 1 == sib.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == sib.begin() || it == sib.end()) ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hWnd) { return GetWindow(hWnd, GW_CHILD); }

HWND GetDesktopWindow() { return nullptr; }

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    Window* w = Find(hDlg);
    if (!w)
        return nullptr;
    for (HWND c : w->children)
        if (Window* cw = Find(c); cw && static_cast<int>(cw->id) == nIDDlgItem)
            return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    Window* w = Find(hWnd);
    return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex)
{
    Window* w = Find(hWnd);
    if (!w)
        return 0;
    switch (nIndex)
    {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->hInst);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(GetParent(hWnd));
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    case DWLP_MSGRESULT: return w->kind == Kind::Dialog ? w->msgResult : 0;
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR v)
{
    Window* w = Find(hWnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
    switch (nIndex)
    {
    case GWLP_WNDPROC:
        if (v)
            w->proc = reinterpret_cast<WNDPROC>(v);
        break;
    case GWLP_HINSTANCE: w->hInst = reinterpret_cast<HINSTANCE>(v); break;
    case GWLP_HWNDPARENT: w->owner = reinterpret_cast<HWND>(v); break;
    case GWL_STYLE:
    case GWL_EXSTYLE:
    {
        STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(v)};
        SendMessage(hWnd, WM_STYLECHANGING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
        if (!(w = Find(hWnd)))
            return 0;
        DWORD oldStyle = w->style, oldEx = w->exStyle;
        if (nIndex == GWL_STYLE)
            w->style = ss.styleNew;
        else
            w->exStyle = ss.styleNew;
        OnStyleChanged(*w, oldStyle, oldEx);
        SendMessage(hWnd, WM_STYLECHANGED, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
        break;
    }
    case GWLP_USERDATA: w->userData = v; break;
    case GWLP_ID: w->id = static_cast<UINT_PTR>(v); break;
    case DWLP_MSGRESULT: w->msgResult = v; break;
    default: return 0;
    }
    return old;
}

LONG GetWindowLong(HWND hWnd, int nIndex) { return static_cast<LONG>(GetWindowLongPtr(hWnd, nIndex)); }
LONG SetWindowLong(HWND hWnd, int nIndex, LONG v) { return static_cast<LONG>(SetWindowLongPtr(hWnd, nIndex, v)); }

BOOL SetProp(HWND hWnd, LPCSTR name, void* data)
{
    Window* w = Find(hWnd);
    if (!w || !name)
        return FALSE;
    w->props[ClassKey(name)] = data;
    return TRUE;
}

void* GetProp(HWND hWnd, LPCSTR name)
{
    Window* w = Find(hWnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(ClassKey(name));
    return it == w->props.end() ? nullptr : it->second;
}

void* RemoveProp(HWND hWnd, LPCSTR name)
{
    void* v = GetProp(hWnd, name);
    if (Window* w = Find(hWnd); w && name)
        w->props.erase(ClassKey(name));
    return v;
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
    if (hWnd && !Find(hWnd))
        return FALSE;
    POINT pt{};
    GetCursorPos(&pt);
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

DWORD GetMessageTime() { return S().lastTime; }

DWORD GetMessagePos()
{
    POINT pt{};
    GetCursorPos(&pt);
    return static_cast<DWORD>(MAKELONG(pt.x, pt.y));
}

// ---- Show, move, size ----

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    Window* w = Find(hWnd);
    if (!w)
        return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    bool show = nCmdShow != SW_HIDE;
    if (show != wasVisible)
    {
        SendMessage(hWnd, WM_SHOWWINDOW, show, 0);
        if (!(w = Find(hWnd)))
            return FALSE;
    }
    if (show)
        w->style |= WS_VISIBLE;
    else
        w->style &= ~WS_VISIBLE;
    bool wasMin = w->minimized;
    if (nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_SHOWMINNOACTIVE)
    {
        w->minimized = true;
        w->style |= WS_MINIMIZE;
    }
    else if (nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL)
    {
        w->minimized = false;
        w->style &= ~WS_MINIMIZE;
        if (w->maximized && nCmdShow == SW_RESTORE)
        {
            w->maximized = false;
            w->style &= ~WS_MAXIMIZE;
            SetWindowPos(hWnd, nullptr, w->rcRestore.left, w->rcRestore.top, w->rcRestore.right - w->rcRestore.left,
                         w->rcRestore.bottom - w->rcRestore.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    else if (nCmdShow == SW_MAXIMIZE && !w->maximized)
    {
        MINMAXINFO mmi{};
        mmi.ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        mmi.ptMaxPosition = {0, 0};
        mmi.ptMaxTrackSize = mmi.ptMaxSize;
        SendMessage(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (!(w = Find(hWnd)))
            return FALSE;
        w->rcRestore = w->rc;
        w->maximized = true;
        w->minimized = false;
        w->style |= WS_MAXIMIZE;
        SetWindowPos(hWnd, nullptr, mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!(w = Find(hWnd)))
        return FALSE;
    if (w->widget)
    {
        if (!show)
            w->widget->hide();
        else if (w->minimized && IsTopLevel(*w))
            w->widget->showMinimized();
        else
        {
            if (IsTopLevel(*w) && w->widget->isMinimized())
                w->widget->showNormal();
            w->widget->show();
            if (IsTopLevel(*w) && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
                nCmdShow != SW_SHOWMINNOACTIVE)
                S().active = hWnd;
        }
    }
    if (wasMin != w->minimized)
    {
        RECT rc;
        GetClientRect(hWnd, &rc);
        SendMessage(hWnd, WM_SIZE, w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd)
{
    for (Window* w = Find(hWnd); w; w = Find(w->parent))
    {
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
    if (uFlags & SWP_NOMOVE)
    {
        wp.x = w->rc.left;
        wp.y = w->rc.top;
    }
    if (uFlags & SWP_NOSIZE)
    {
        wp.cx = w->rc.right - w->rc.left;
        wp.cy = w->rc.bottom - w->rc.top;
    }
    SendMessage(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = Find(hWnd)))
        return FALSE;
    RECT old = w->rc;
    w->rc = {wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
    if (uFlags & SWP_FRAMECHANGED)
    {
        SyncFrame(*w);
        if (w->widget)
            w->widget->update();
    }
    if (!(wp.flags & SWP_NOZORDER) && w->widget)
    {
        if (Window* p = Find(w->parent))
        {
            auto& sib = p->children;
            std::erase(sib, hWnd);
            if (wp.hwndInsertAfter == HWND_TOP || wp.hwndInsertAfter == HWND_TOPMOST)
            {
                sib.insert(sib.begin(), hWnd);
                w->widget->raise();
            }
            else if (wp.hwndInsertAfter == HWND_BOTTOM)
            {
                sib.push_back(hWnd);
                w->widget->lower();
            }
            else
            {
                auto it = std::find(sib.begin(), sib.end(), wp.hwndInsertAfter);
                sib.insert(it == sib.end() ? sib.end() : it + 1, hWnd);
                if (QWidget* after = WidgetOf(wp.hwndInsertAfter))
                    w->widget->stackUnder(after);
            }
        }
        else if (wp.hwndInsertAfter == HWND_TOPMOST || wp.hwndInsertAfter == HWND_NOTOPMOST)
        {
            DWORD ex = wp.hwndInsertAfter == HWND_TOPMOST ? (w->exStyle | WS_EX_TOPMOST) : (w->exStyle & ~WS_EX_TOPMOST);
            if (ex != w->exStyle)
            {
                w->exStyle = ex;
                SyncFrame(*w);
            }
        }
        else if (wp.hwndInsertAfter == HWND_TOP)
            w->widget->raise();
    }
    SyncGeometry(*w);
    if (wp.flags & SWP_SHOWWINDOW)
        ShowWindow(hWnd, (wp.flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (wp.flags & SWP_HIDEWINDOW)
        ShowWindow(hWnd, SW_HIDE);
    if (!(w = Find(hWnd)))
        return FALSE;
    bool moved = old.left != w->rc.left || old.top != w->rc.top;
    bool sized = (old.right - old.left) != (w->rc.right - w->rc.left) || (old.bottom - old.top) != (w->rc.bottom - w->rc.top);
    if (moved || sized || (uFlags & (SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
    {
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
    if (w->parent)
    {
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
    RECT m = NonClientMargins(*w);
    r->left = r->top = 0;
    r->right = std::max<LONG>(0, w->rc.right - w->rc.left - m.left - m.right);
    r->bottom = std::max<LONG>(0, w->rc.bottom - w->rc.top - m.top - m.bottom);
    // The window's own scroll bars lie inside its widget, at the right and bottom.
    if (IsHostWindow(*w))
    {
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
    for (Window* w = Find(hWnd); w; w = Find(w->parent))
    {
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

int MapWindowPoints(HWND hFrom, HWND hTo, LPPOINT pts, UINT n)
{
    POINT a = hFrom ? ClientOrigin(hFrom) : POINT{0, 0};
    POINT b = hTo ? ClientOrigin(hTo) : POINT{0, 0};
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < n; ++i)
    {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    return MAKELONG(dx, dy);
}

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
    if (!bEnable && (S().focus == hWnd || IsChild(hWnd, S().focus)))
        S().focus = nullptr;
    if (wasDisabled == (bEnable != FALSE))
        SendMessage(hWnd, WM_ENABLE, bEnable, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    Window* w = Find(hWnd);
    return w && !(w->style & WS_DISABLED);
}

// ---- Focus, activation, capture ----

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
    if (hWnd && s.focus == hWnd)
    {
        if (QWidget* wid = WidgetOf(hWnd))
        {
            QWidget* target = wid->focusProxy() ? wid->focusProxy() : wid;
            if (target->focusPolicy() == Qt::NoFocus)
                target->setFocusPolicy(Qt::StrongFocus);
            target->setFocus(Qt::OtherFocusReason);
        }
        HWND top = GetAncestor(hWnd, GA_ROOT);
        if (top)
            s.active = top;
        SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus() { return Find(S().focus) ? S().focus : nullptr; }

HWND SetActiveWindow(HWND hWnd)
{
    HWND old = S().active;
    if (Window* w = Find(hWnd))
    {
        S().active = GetAncestor(hWnd, GA_ROOT);
        if (w->widget)
            w->widget->window()->activateWindow();
        if (old != S().active)
        {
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

// ---- Painting requests ----

BOOL InvalidateRect(HWND hWnd, const RECT* r, BOOL)
{
    Window* w = Find(hWnd);
    if (!w)
        return FALSE;
    if (w->widget && w->redraw)
    {
        if (r)
        {
            RECT m = NonClientMargins(*w);
            bool host = IsHostWindow(*w);
            int ox = host && (w->style & WS_CHILD) ? m.left : 0, oy = host && (w->style & WS_CHILD) ? m.top : 0;
            w->widget->update(QRect(r->left + ox, r->top + oy, r->right - r->left, r->bottom - r->top));
        }
        else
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
    return wid ? HandleOf(wid) : nullptr;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT pt)
{
    Window* p = Find(hWndParent);
    if (!p)
        return nullptr;
    for (HWND c : p->children)
    {
        Window& cw = Get(c);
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
    std::vector<HWND> kids = p->children;
    for (HWND c : kids)
    {
        if (!Find(c))
            continue;
        if (!fn(c, lParam))
            return FALSE;
        if (!EnumChildWindows(c, fn, lParam) && Find(c) && !Get(c).children.empty())
            return FALSE;
    }
    return TRUE;
}

HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName)
{
    for (auto& [k, w] : S().windows)
    {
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

// ---- Timers ----

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    if (hWnd && !Find(hWnd))
        return 0;
    State& s = S();
    if (!hWnd)
        nIDEvent = s.nextTimerId++;
    for (Timer& t : s.timers)
        if (t.hWnd == hWnd && t.nID == nIDEvent)
        {
            t.proc = lpTimerFunc;
            t.timer->start(static_cast<int>(std::max(1u, uElapse)));
            return nIDEvent;
        }
    auto* qt = new QTimer(qApp);
    Timer t{hWnd, nIDEvent, lpTimerFunc, qt, false};
    QObject::connect(qt, &QTimer::timeout, qt, [hWnd, nIDEvent]() {
        for (Timer& x : S().timers)
            if (x.hWnd == hWnd && x.nID == nIDEvent)
                return TimerFired(hWnd, nIDEvent, x.proc);
    });
    qt->start(static_cast<int>(std::max(1u, uElapse)));
    s.timers.push_back(t);
    return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    auto& ts = S().timers;
    for (auto it = ts.begin(); it != ts.end(); ++it)
        if (it->hWnd == hWnd && it->nID == uIDEvent)
        {
            it->timer->stop();
            it->timer->deleteLater();
            ts.erase(it);
            auto& q = S().queue;
            q.erase(std::remove_if(q.begin(), q.end(),
                                   [&](const MSG& m) { return m.hwnd == hWnd && m.message == WM_TIMER && m.wParam == uIDEvent; }),
                    q.end());
            return TRUE;
        }
    return FALSE;
}

// ---- Metrics, colours, cursors, keys ----

int GetSystemMetrics(int nIndex)
{
    static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen") ||
                                  qgetenv("QT_QPA_PLATFORM").startsWith("offscreen");
    int cx = 1024, cy = 768;
    if (!offscreen && qApp)
        if (QScreen* sc = QGuiApplication::primaryScreen())
        {
            cx = sc->geometry().width();
            cy = sc->geometry().height();
        }
    switch (nIndex)
    {
    case SM_CXSCREEN: return cx;
    case SM_CYSCREEN: return cy;
    case SM_CXVSCROLL: case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CYMENU: return 19;
    case SM_CXFULLSCREEN: return cx;
    case SM_CYFULLSCREEN: return cy - 28 - 19;  // less the task bar and a caption
    case SM_CXMAXIMIZED: return cx + 8;
    case SM_CYMAXIMIZED: return cy - 28 + 8;
    default: return 0;
    }
}

DWORD GetSysColor(int nIndex)
{
    switch (nIndex)
    {
    case COLOR_SCROLLBAR: return RGB(212, 208, 200);
    case COLOR_BACKGROUND: return RGB(58, 110, 165);
    case COLOR_ACTIVECAPTION: return RGB(10, 36, 106);
    case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
    case COLOR_MENU: return RGB(212, 208, 200);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_MENUTEXT: case COLOR_WINDOWTEXT: case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: case COLOR_HIGHLIGHTTEXT: case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT: return RGB(10, 36, 106);
    case COLOR_BTNFACE: return RGB(212, 208, 200);
    case COLOR_BTNSHADOW: case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_3DDKSHADOW: return RGB(64, 64, 64);
    case COLOR_3DLIGHT: return RGB(212, 208, 200);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    default: return RGB(212, 208, 200);
    }
}

BOOL GetCursorPos(LPPOINT p)
{
    if (!p)
        return FALSE;
    QPoint q = QCursor::pos();
    p->x = q.x();
    p->y = q.y();
    return TRUE;
}

SHORT GetKeyState(int vk)
{
    Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    Qt::MouseButtons b = QGuiApplication::mouseButtons();
    bool down = false;
    switch (vk)
    {
    case VK_SHIFT: down = m & Qt::ShiftModifier; break;
    case VK_CONTROL: down = m & Qt::ControlModifier; break;
    case VK_MENU: down = m & Qt::AltModifier; break;
    case VK_LBUTTON: down = b & Qt::LeftButton; break;
    case VK_RBUTTON: down = b & Qt::RightButton; break;
    default: break;
    }
    return down ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }
BOOL MessageBeep(UINT) { QApplication::beep(); return TRUE; }

BOOL SystemParametersInfo(UINT uiAction, UINT, PVOID pv, UINT)
{
    if (uiAction == SPI_GETWORKAREA && pv)
    {
        *static_cast<RECT*>(pv) = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - 28};
        return TRUE;
    }
    return FALSE;
}
