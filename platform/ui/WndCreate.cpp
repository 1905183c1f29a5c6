// The window API over the window table: creating and destroying windows,
// parents, owners and the family walk, dialog items, window words and
// window properties.
#include <QtWidgets/QWidget>

#include <algorithm>

#include "WndCoreInt.h"

using namespace mx::ui;
using namespace mx::ui::wndcore;

// Creates, destroys and links windows as entries in the shared window table, each paired with a Qt
// widget. A window enters the table before its first message is sent, so its procedure can already
// use the handle. Handlers may destroy the window they are called for, so pointers from Find are
// looked up again after a message before further use. Children are tied to a parent and listed
// there in sibling order, while top-level windows have an owner instead, and the family walks
// follow these two links. Window words and properties read and write the same entry.
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    const ClassEntry* cls = FindClass(lpClassName);
    if (!cls)
        return nullptr;
    // A child cannot exist without a live parent; a top-level window may have none.
    if ((dwStyle & WS_CHILD) && !Find(hWndParent))
        return nullptr;
    State& s = S();
    auto win = std::make_unique<Window>();
    Window& w = *win;
    // Handles come from a counter that this code only moves forward: 0x10000, then 0x10004, so a
    // stale handle does not come to name a newer window here.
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
    if (dwStyle & WS_CHILD) {
        w.parent = hWndParent;
        // For a child the menu argument carries its control id, which GetDlgItem later searches
        // for.
        w.id = reinterpret_cast<UINT_PTR>(hMenu);
    } else {
        // The owner must be a top-level window, so a control passed as parent is replaced by the
        // root window that contains it.
        w.owner = hWndParent ? GetAncestor(hWndParent, GA_ROOT) : nullptr;
        w.transientFor = FrontOfOwner(w.owner);
        w.menu = hMenu;
    }
    if (x == CW_USEDEFAULT)
        x = y = 0;
    // A default width also overrides the height: on a 1920 x 1080 screen the window becomes 1440 x
    // 810.
    if (nWidth == CW_USEDEFAULT) {
        nWidth = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
        nHeight = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
    w.rc = {x, y, x + nWidth, y + nHeight};
    HWND h = w.h;
    // Moving the pointer into the map leaves the Window object where it is, so the reference w
    // stays valid.
    s.windows.emplace(reinterpret_cast<std::uintptr_t>(h), std::move(win));
    if (Window* p = Find(w.parent))
        p->children.push_back(h);

    QWidget* parentWidget = nullptr;
    if (w.parent)
        parentWidget = WidgetOf(w.parent);
    else if (w.owner)
        parentWidget = WidgetOf(w.owner);
    QWidget* wid = CreateControlWidget(w, parentWidget);
    // The widget carries its handle as a property; DestroyWindow clears it once the handle is
    // dead.
    wid->setProperty("mxHwnd", QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(h)));
    w.widget = wid;
    if (!w.parent)
        SyncFrame(w);
    SyncGeometry(w);
    if ((dwStyle & WS_DISABLED) && (dwStyle & WS_CHILD))
        wid->setEnabled(false);
    // Qt shows a child with its parent unless it was hidden explicitly.
    if ((dwStyle & WS_CHILD) && !(dwStyle & WS_VISIBLE))
        wid->hide();
    ApplyTextToWidget(w);

    // The hook sees a window that has its widget and text but has not yet received the creation
    // messages below.
    if (s.createHook)
        s.createHook(h);

    // Position and size are the resolved values, since CW_USEDEFAULT was overwritten above, but
    // the parent is the one the caller passed, not the root owner.
    CREATESTRUCT cs{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, y, x, (LONG)dwStyle,
                    lpWindowName, lpClassName, dwExStyle};
    if (!(dwStyle & WS_CHILD)) {
        MINMAXINFO mmi{};
        SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    // Creation stops when WM_NCCREATE returns 0 or, below, when WM_CREATE returns -1. The handler
    // may also have destroyed the window itself; DestroyWindow then finds nothing and just returns
    // FALSE.
    if (!SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !Find(h)) {
        DestroyWindow(h);
        return nullptr;
    }
    if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !Find(h)) {
        DestroyWindow(h);
        return nullptr;
    }
    RECT rc;
    GetClientRect(h, &rc);
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    SendMessage(h, WM_MOVE, 0, MAKELPARAM(Get(h).rc.left, Get(h).rc.top));
    if ((dwStyle & WS_CHILD) && !(dwExStyle & WS_EX_NOPARENTNOTIFY) && Find(w.parent))
        SendMessage(Get(h).parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, Get(h).id), reinterpret_cast<LPARAM>(h));
    // The visible bit is cleared first so that ShowWindow sees a change from hidden to shown and
    // sends WM_SHOWWINDOW.
    if (Window* wf = Find(h); wf && (wf->style & WS_VISIBLE)) {
        wf->style &= ~WS_VISIBLE;
        ShowWindow(h, (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (dwStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                                                           : SW_SHOW);
    }
    return Find(h) ? h : nullptr;
}

// Takes down owned windows first, then hides the widget, tells the parent, and lets DestroyTree
// send the destroy messages and drop the table entry. The widget goes last.
BOOL DestroyWindow(HWND hWnd)
{
    Window* w = Find(hWnd);
    if (!w)
        return FALSE;
    // A handler that calls DestroyWindow again during the teardown gets TRUE and does not start a
    // second one.
    if (w->destroying)
        return TRUE;
    w->destroying = true;
    // Owned windows end with their owner.
    std::vector<HWND> owned;
    // The handles are collected first because each nested DestroyWindow removes entries from the
    // map being walked.
    for (auto& [k, o] : S().windows)
        if (o->owner == hWnd && !o->destroying)
            owned.push_back(o->h);
    for (HWND o : owned)
        DestroyWindow(o);
    // Held separately because the table entry is gone after DestroyTree; it turns null if Qt
    // deletes the widget meanwhile.
    QPointer<QWidget> wid = w->widget;
    if (wid) {
        const bool bShown = wid->isVisible();
        wid->hide();
        if (bShown && IsTopLevel(*w))
            RepaintUncovered(*w, w->rc);
        if (!(w = Find(hWnd)))
            return TRUE;
    }
    // Sent while the entry still exists, as the message needs the parent and the id.
    if (!IsTopLevel(*w) && Find(w->parent) && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(hWnd));
    DestroyTree(hWnd);
    if (wid) {
        wid->setProperty("mxHwnd", QVariant());
        // Deletion waits for the event loop, since this call may come from one of the widget's own
        // event handlers.
        wid->deleteLater();
    }
    return TRUE;
}

BOOL IsWindow(HWND hWnd) { return Find(hWnd) != nullptr; }

// True at any depth below hWndParent; a window is not its own child, and owners do not count.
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
    if (Window* p = Find(hWndNewParent)) {
        p->children.push_back(hWndChild);
        if (w->widget) {
            // Qt hides a widget when it is given a new parent, so its visibility is read before
            // and restored after.
            bool vis = w->widget->isVisibleTo(w->widget->parentWidget());
            w->widget->setParent(p->widget);
            SyncGeometry(*w);
            w->widget->setVisible(vis || (w->style & WS_VISIBLE));
        }
    }
    return old;
}

// For a button in a dialog owned by a main window, GA_PARENT and GA_ROOT give the dialog, while
// GA_ROOTOWNER goes on to the main window.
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
    // The order of this list is the sibling order, front being the top, and SetWindowPos
    // rearranges it.
    auto& sib = p->children;
    auto it = std::find(sib.begin(), sib.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    case GW_HWNDNEXT: return (it == sib.end() || it + 1 == sib.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == sib.begin() || it == sib.end()) ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hWnd) { return GetWindow(hWnd, GW_CHILD); }

HWND GetDesktopWindow() { return nullptr; }

// Searches direct children only. With duplicate ids the first in sibling order wins, so restacking
// can change the result.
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
    switch (nIndex) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->hInst);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(GetParent(hWnd));
    // Going through LONG extends the sign: WS_POPUP, 0x80000000, is returned as a negative number
    // on 64-bit builds too.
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
    switch (nIndex) {
    case GWLP_WNDPROC:
        // A null procedure is ignored and the current one stays in place.
        if (v)
            w->proc = reinterpret_cast<WNDPROC>(v);
        break;
    case GWLP_HINSTANCE: w->hInst = reinterpret_cast<HINSTANCE>(v); break;
    case GWLP_HWNDPARENT:
        w->owner = reinterpret_cast<HWND>(v);
        w->transientFor = w->owner;
        if (IsTopLevel(*w)) {
            SyncFrame(*w);
            SyncOwner(*w);
        }
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        // The handler may edit styleNew, so the value stored below is read back from this struct,
        // not from v.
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
    // Names differing only in ASCII case share one entry, and a second call replaces the pointer.
    // The table does not free the data.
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

// Hands back the stored pointer so that the caller can release what it refers to; null if there
// was none.
void* RemoveProp(HWND hWnd, LPCSTR name)
{
    void* v = GetProp(hWnd, name);
    if (Window* w = Find(hWnd); w && name)
        w->props.erase(ClassKey(name));
    return v;
}
