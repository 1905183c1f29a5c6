// CCmdTarget's message maps and CWnd: the window procedure of attached
// windows, dispatch through the map chain with reflection of control
// notifications, the creation hook that attaches a CWnd before the first
// message, permanent and temporary handle maps, and the message filters.
#include <QtWidgets/QApplication>

#include <cstring>
#include <unordered_map>

#include "Dialog.h"
#include "DC.h"
#include "Menu.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "UiApp.h"
#include "UiInt.h"
#include "WinApp.h"

namespace {

// Connects CWnd objects to windows and routes window messages to the handlers in their message
// maps. AfxWndProc records each message for an attached window on a stack, then passes it through
// WindowProc and OnWndMsg to a map entry, or else to DefWindowProc. Commands and notifications are
// offered to the control's own object first and then to OnCmdMsg. These paths share the state
// below: default handlers read the innermost message back through Default, and creation hands its
// object to CreateHook through a single slot.
struct WndState
{
    // Wrappers that FromHandle made for windows without an attached object, keyed by the handle's
    // value. The map owns them.
    std::unordered_map<std::uintptr_t, std::unique_ptr<CWnd>> temps;
    CWnd* creating = nullptr;
    std::vector<MSG> current;  // messages being handled, innermost last
    // The kind of colour message being handled, as its distance from WM_CTLCOLORMSGBOX; it is put
    // back to the outer value after each handler.
    UINT ctlColor = 0;
    CWnd* mainWnd = nullptr;
};

WndState& W()
{
    static auto* s = new WndState;  // outlives static destructors
    return *s;
}

// Attaches the CWnd being created to its new window before the first message.
void CreateHook(HWND h)
{
    CWnd* p = W().creating;
    if (!p)
        return;
    // The slot is emptied before anything else happens, so a window created while this one handles
    // its first messages does not attach to the same object.
    W().creating = nullptr;
    p->Attach(h);
    // This must be read before the next line replaces it: it is the window's own procedure, which
    // DefWindowProc calls for whatever the maps leave unhandled.
    p->m_pfnSuper = reinterpret_cast<WNDPROC>(GetWindowLongPtr(h, GWLP_WNDPROC));
    SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
}

// The constructor of the one global object installs both hooks during static initialisation, so no
// program has to call a set-up function.
struct HookInstaller
{
    HookInstaller()
    {
        mx::ui::SetCreateHook(&CreateHook);
        mx::ui::SetPreTranslateHook(&AfxPreTranslateMessage);
    }
} g_hookInstaller;

// Searches a class's own entries before its base's, so a derived handler hides the base's handler
// for the same message, and within one table the first match wins. Window messages match by number
// alone and reflected ones also by code unless anyCode is set. The rest need the code and an id in
// the entry's range: an entry from 100 to 109 takes id 105 but not 110. Null means that no map in
// the chain has a match.
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT sig, UINT msg, UINT code, UINT id, bool anyCode)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nSig != AfxSig_end; ++e) {
            if (e->nSig != sig || e->nMessage != msg)
                continue;
            if (sig == AfxSig_msg)
                return e;
            if (!anyCode && e->nCode != code)
                continue;
            if (sig == AfxSig_reflect || (id >= e->nID && id <= e->nLastID))
                return e;
        }
        if (map->pfnGetBaseMap == nullptr)
            break;
    }
    return nullptr;
}

}  // namespace

UINT AfxCurrentCtlColor() { return W().ctlColor; }

// Fills the same slot as CreateEx does, for a window that is created elsewhere: the next run of
// CreateHook takes pWnd and empties the slot.
void mx::ui::HookNextCreate(CWnd* pWnd) { W().creating = pWnd; }

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nSig, UINT nMessage, UINT nCode, UINT nID)
{
    return FindEntry(pMap, nSig, nMessage, nCode, nID, false);
}

// The changed flag is set for either value, so a handler that enabled the item can be told from
// one that never called Enable. Without a menu the two members are the whole result.
void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nID, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
}

// The exact number is kept, while a menu knows only on and off: 2 is stored as 2 and shown as
// checked.
void CCmdUI::SetCheck(int n)
{
    m_nCheck = n;
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nID, MF_BYCOMMAND | (n ? MF_CHECKED : MF_UNCHECKED));
}

// The id is passed twice, once to find the item and once as its new id, so the item keeps it.
// Without a menu the text is dropped.
void CCmdUI::SetText(LPCSTR t)
{
    if (m_pMenu)
        m_pMenu->ModifyMenu(m_nID, MF_BYCOMMAND | MF_STRING, m_nID, t);
}

// ---- CCmdTarget ----

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root of the chain: the end marker stops the search of this table at once, and the null
    // base below stops the walk to further maps.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// pHandlerInfo non-null asks only whether a command has a handler here.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    const AFX_MSGMAP* map = GetMessageMap();
    if (nCode == -1)  // command-UI update
    {
        // pExtra reaches the handler in the place of lParam. FALSE means that there is no update
        // handler here, not that the item is disabled.
        if (const AFX_MSGMAP_ENTRY* e = FindEntry(map, AfxSig_update, WM_COMMAND, 0, nID, false)) {
            AFX_MSGCALL c{WM_COMMAND, nID, reinterpret_cast<LPARAM>(pExtra), 0};
            e->pfn(this, c);
            return TRUE;
        }
        return FALSE;
    }
    if (pExtra)  // WM_NOTIFY: pExtra is the AFX_MSGCALL of the notification
    {
        auto* call = static_cast<AFX_MSGCALL*>(pExtra);
        if (const AFX_MSGMAP_ENTRY* e = FindEntry(map, AfxSig_notify, WM_NOTIFY, static_cast<UINT>(nCode), nID, false)) {
            e->pfn(this, *call);
            return TRUE;
        }
        return FALSE;
    }
    const AFX_MSGMAP_ENTRY* e = FindEntry(map, AfxSig_cmd, WM_COMMAND, static_cast<UINT>(nCode), nID, false);
    if (!e)
        return FALSE;
    if (pHandlerInfo)
        return TRUE;
    AFX_MSGCALL c{WM_COMMAND, MAKEWPARAM(nID, nCode), 0, 0};
    e->pfn(this, c);
    return TRUE;
}

// Qt keeps override cursors on a stack, so nested calls need as many EndWaitCursor calls before
// the wait cursor goes; one call too many finds the stack empty and does nothing.
void CCmdTarget::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void CCmdTarget::EndWaitCursor()
{
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
void CCmdTarget::RestoreWaitCursor() {}

// ---- CWnd: handles ----

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These constants, wndTop included, hold marker values for the order argument of SetWindowPos
// rather than real windows. They are temporary objects, so their destructors return at once.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// A temporary object merely names a window: it is not entered as the window's pWnd, gets none of
// its messages, and leaves the window alone when it is destroyed.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd), m_bTemporary(TRUE) {}

CWnd::~CWnd()
{
    if (m_bTemporary)
        return;
    // Find rules out a window that is already gone, and the pWnd test one that has since been
    // attached to another object; neither may be destroyed from here.
    if (m_hWnd && mx::ui::Find(m_hWnd) && mx::ui::Get(m_hWnd).pWnd == this) {
        // The object goes before its window: the window goes too, without
        // calling back into this half-destroyed object.
        HWND h = m_hWnd;
        // Detach clears m_hWnd, which is why the handle was copied first. From here on
        // FromHandlePermanent finds no object for this window.
        Detach();
        // The messages of the destruction go to the procedure the window had before, or to the
        // default one when none was kept.
        SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper ? m_pfnSuper : &::DefWindowProc));
        ::DestroyWindow(h);
    }
    // Without this, AfxGetMainWnd would go on answering a pointer to a destroyed object.
    if (W().mainWnd == this)
        W().mainWnd = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND h)
{
    mx::ui::Window* w = mx::ui::Find(h);
    return w ? w->pWnd : nullptr;
}

// Answers null for a null or unknown handle, the attached object where there is one, and otherwise
// a wrapper that is made once for the handle and then reused. The wrapper belongs to the map, so a
// caller must not delete it, and should not store it either, because attaching an object to the
// window erases it.
CWnd* CWnd::FromHandle(HWND h)
{
    if (!h || !mx::ui::Find(h))
        return nullptr;
    if (CWnd* p = FromHandlePermanent(h))
        return p;
    auto& t = W().temps;
    auto k = reinterpret_cast<std::uintptr_t>(h);
    auto it = t.find(k);
    if (it != t.end())
        return it->second.get();
    auto p = std::make_unique<CWnd>(h);
    CWnd* r = p.get();
    t.emplace(k, std::move(p));
    return r;
}

// Drops only the wrappers whose windows no longer exist, so a pointer to the wrapper of a living
// window outlasts the call. The loop goes on from the iterator that erase returns, since the
// erased one is no longer valid.
void CWnd::DeleteTempMap()
{
    auto& t = W().temps;
    for (auto it = t.begin(); it != t.end();)
        it = mx::ui::Find(it->second->m_hWnd) ? std::next(it) : t.erase(it);
}

// Links object and window in both directions and discards the window's wrapper, so that FromHandle
// answers this object from now on. An unknown handle gives FALSE and changes nothing. The window
// procedure is left as it is; CreateHook and SubclassWindow replace it.
BOOL CWnd::Attach(HWND h)
{
    mx::ui::Window* w = mx::ui::Find(h);
    if (!w)
        return FALSE;
    m_hWnd = h;
    w->pWnd = this;
    W().temps.erase(reinterpret_cast<std::uintptr_t>(h));
    return TRUE;
}

// The window's link is cleared only if it points to this object, so an object whose window has
// since been attached to another one does not cut that newer link.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (mx::ui::Window* w = mx::ui::Find(h); w && w->pWnd == this)
        w->pWnd = nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND h)
{
    if (!Attach(h))
        return FALSE;
    // Called when m_hWnd is already valid but AfxWndProc is not yet installed by this call, so an
    // override can use the window, and the messages it causes still go to the procedure in place
    // until now.
    PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // If AfxWndProc was already installed, keeping it as the previous procedure would make
    // DefWindowProc call back into this object without end.
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND h = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // The procedure has to be put back before Detach, which clears the handle this call needs.
    if (m_pfnSuper)
        SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- CWnd: creation ----

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

BOOL CWnd::Create(LPCSTR cls, LPCSTR name, DWORD style, const RECT& r, CWnd* parent, UINT id, void*)
{
    // WS_CHILD is added whatever style the caller gave, and the creation parameter is not passed
    // on.
    return CreateEx(0, cls, name, style | WS_CHILD, r, parent, id, nullptr);
}

BOOL CWnd::CreateEx(DWORD ex, LPCSTR cls, LPCSTR name, DWORD style, const RECT& r, CWnd* parent, UINT id, LPVOID lp)
{
    // The rectangle becomes a position and a size: left 10 and right 110 give x 10 and width 100.
    // The control's id travels in the menu argument, where the window system expects it for child
    // windows.
    return CreateEx(ex, cls, name, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                    parent ? parent->m_hWnd : nullptr, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), lp);
}

BOOL CWnd::CreateEx(DWORD ex, LPCSTR cls, LPCSTR name, DWORD style, int x, int y, int cx, int cy, HWND parent,
                    HMENU menu, LPVOID lp)
{
    // The members follow the structure's declared order, so height comes before width and y before
    // x.
    CREATESTRUCT cs{lp, nullptr, menu, parent, cy, cx, y, x, static_cast<LONG>(style), name, cls, ex};
    // PreCreateWindow gets the structure by reference and may change it; the creation below uses
    // its values, not the arguments. FALSE ends the attempt before any window exists.
    if (!PreCreateWindow(cs))
        return FALSE;
    // Without a class name the window gets a shared plain class, registered once when it is first
    // needed.
    if (!cs.lpszClass) {
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{CS_DBLCLKS, &::DefWindowProc, 0, 0, nullptr, nullptr, LoadCursor(nullptr, IDC_ARROW),
                        GetSysColorBrush(COLOR_WINDOW), nullptr, "AfxWnd"};
            RegisterClass(&wc);
            registered = true;
        }
        cs.lpszClass = "AfxWnd";
    }
    // CreateHook takes the object from here during the call below, so m_hWnd is set before the
    // first handlers run.
    W().creating = this;
    HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                              cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // If the creation failed before the hook ran, the slot would still hold this object, and the
    // next window created would be attached to it by mistake.
    W().creating = nullptr;
    // A creation that failed after the object was attached can leave a handle that names no
    // window; it is cleared so that the object can be used for another attempt.
    if (!h && m_hWnd && !mx::ui::Find(m_hWnd))
        m_hWnd = nullptr;
    return h != nullptr;
}

// Ends the window but not the object: m_hWnd is cleared when AfxWndProc has passed on
// WM_NCDESTROY.
BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// ---- CWnd: messages ----

LRESULT AfxWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    CWnd* p = CWnd::FromHandlePermanent(h);
    if (!p)
        return ::DefWindowProc(h, msg, wp, lp);
    // Recorded so that Default and ReflectLastMsg can find the original arguments. A message sent
    // from inside a handler goes on top, and the pop below uncovers the outer one again.
    W().current.push_back(MSG{h, msg, wp, lp, 0, {}});
    LRESULT r = p->WindowProc(msg, wp, lp);
    W().current.pop_back();
    if (msg == WM_NCDESTROY) {
        // The window is gone: detach, then let the object end itself if it wants.
        if (mx::ui::Find(h) && mx::ui::Get(h).pWnd == p) {
            // Read now because p may be gone after PostNcDestroy. The test above has shown that
            // the object is still attached; a handler may have detached or deleted it.
            WNDPROC super = p->m_pfnSuper;
            p->Detach();
            if (super)
                SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
            // The last use of p, so an override may delete the object here.
            p->PostNcDestroy();
        }
    }
    return r;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = 0;
    if (!OnWndMsg(message, wParam, lParam, &r))
        r = DefWindowProc(message, wParam, lParam);
    return r;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed control keeps its own behaviour this way, because its earlier procedure
    // receives the messages that the maps do not handle.
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands and notifications have routes of their own and are not looked up as window
    // messages, so their map entries are found by code and control id in OnCmdMsg.
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (OnNotify(wParam, lParam, &r)) {
            *pResult = r;
            return TRUE;
        }
        return FALSE;
    }
    UINT key = message;
    UINT savedKind = W().ctlColor;
    // The colour messages share one map key, and the kind is kept apart: WM_CTLCOLOREDIT is one
    // above WM_CTLCOLORMSGBOX, so it is handled as WM_CTLCOLOR with kind 1. The earlier kind is
    // saved because a handler can cause another colour message before it returns.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        key = WM_CTLCOLOR;
        W().ctlColor = message - WM_CTLCOLORMSGBOX;
    }
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), AfxSig_msg, key, 0, 0, false);
    if (!e) {
        W().ctlColor = savedKind;
        return FALSE;
    }
    AFX_MSGCALL c{message, wParam, lParam, 0};
    e->pfn(this, c);
    W().ctlColor = savedKind;
    *pResult = c.result;
    // A handler that was found counts as having handled the message, even with the result 0; one
    // that wants the usual behaviour as well has to call Default.
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    // The code is widened with its sign: a high word of 0xFFFE becomes -2, which OnCmdMsg compares
    // as 0xFFFFFFFE.
    int nCode = static_cast<short>(HIWORD(wParam));
    HWND hCtl = reinterpret_cast<HWND>(lParam);
    // The control's own object comes first, and if it has a reflected handler for the code, this
    // window's maps do not see the command.
    if (hCtl && ReflectLastMsg(hCtl))
        return TRUE;
    // Without a control the command is a plain one whatever its high word
    // (menus, accelerators, and the picture launchers' images, which carry
    // their own code there).
    if (!hCtl)
        nCode = 0;
    if (OnCmdMsg(nID, nCode, nullptr, nullptr))
        return TRUE;
    if (nID != ID_HELP || nCode != 0)
        return FALSE;
    // The help command that no map handles opens the help of the window.
    mx::ui::HelpCommandFrom(m_hWnd);
    return TRUE;
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) { ::WinHelp(m_hWnd, nullptr, nCmd, dwData); }

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr)
        return FALSE;
    if (ReflectLastMsg(hdr->hwndFrom, pResult))
        return TRUE;
    // The record takes the notification into OnCmdMsg and brings the handler's result back. Its
    // address as third argument is also what marks the call as a notification rather than a
    // command.
    AFX_MSGCALL c{WM_NOTIFY, hdr->idFrom, lParam, 0};
    if (OnCmdMsg(static_cast<UINT>(hdr->idFrom), static_cast<int>(hdr->code), &c, nullptr)) {
        *pResult = c.result;
        return TRUE;
    }
    return FALSE;
}

// Offers the child's object the message being handled right now, taken from the top of the stack,
// so a call makes sense only from inside that message's handling. A child that has no attached
// object gives FALSE; temporary wrappers are not asked.
BOOL CWnd::ReflectLastMsg(HWND hChild, LRESULT* pResult)
{
    CWnd* p = FromHandlePermanent(hChild);
    const MSG* m = GetCurrentMessage();
    if (!p || !m)
        return FALSE;
    return p->OnChildNotify(m->message, m->wParam, m->lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const AFX_MSGMAP* map = GetMessageMap();
    UINT code = 0;
    UINT key = message;
    // A command carries its code in the high word: wParam 0x030003E9 is code 0x0300, EN_CHANGE,
    // from control 1001. A notification has it in its header, and a colour message has none.
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY)
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        key = WM_CTLCOLOR;
    else
        return FALSE;
    // Colour messages are matched without a code. The id is 0 because reflected entries are not
    // compared by id: the control's own map is being searched.
    const AFX_MSGMAP_ENTRY* e = FindEntry(map, AfxSig_reflect, key, code, 0, key == WM_CTLCOLOR);
    if (!e)
        return FALSE;
    UINT saved = W().ctlColor;
    if (key == WM_CTLCOLOR)
        W().ctlColor = message - WM_CTLCOLORMSGBOX;
    AFX_MSGCALL c{message, wParam, lParam, 0};
    e->pfn(this, c);
    W().ctlColor = saved;
    if (key == WM_CTLCOLOR && c.result == 0)
        return FALSE;  // a reflected colour handler that answers no brush leaves it to the parent
    // Callers that need no answer, such as OnCommand, leave the pointer null.
    if (pResult)
        *pResult = c.result;
    return TRUE;
}

// Sends the message on with the arguments it arrived with, so a handler that altered its own
// parameters does not change what the previous procedure receives. Outside a message it does
// nothing and answers 0.
LRESULT CWnd::Default()
{
    const MSG* m = GetCurrentMessage();
    if (!m)
        return 0;
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

// The pointer leads into a vector that a nested message can move or shrink, so it must not be kept
// across a call that may send messages.
const MSG* CWnd::GetCurrentMessage() { return W().current.empty() ? nullptr : &W().current.back(); }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    // The application's filter sees the message first; its base walks the
    // window chain.
    if (CWinApp* app = AfxGetApp())
        return app->PreTranslateMessage(pMsg);
    return AfxWalkPreTranslateTree(pMsg);
}

BOOL AfxWalkPreTranslateTree(MSG* pMsg)
{
    // Climbs from the target through its parents and ends after the first window that is not a
    // child, so a dialog's owner is not offered the dialog's messages.
    for (HWND h = pMsg->hwnd; h; h = (GetWindowLong(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : nullptr) {
        if (CWnd* p = CWnd::FromHandlePermanent(h))
            if (p->PreTranslateMessage(pMsg))
                return TRUE;
        // A filter may have destroyed the window. The message then has no target left and counts
        // as consumed, and there is no parent to climb to.
        if (!::IsWindow(h))
            return TRUE;
    }
    return FALSE;
}

CWnd* AfxGetMainWnd() { return W().mainWnd; }
void AfxSetMainWnd(CWnd* pWnd) { W().mainWnd = pWnd; }

LRESULT CWnd::SendMessage(UINT m, WPARAM w, LPARAM l) const { return ::SendMessage(m_hWnd, m, w, l); }
BOOL CWnd::PostMessage(UINT m, WPARAM w, LPARAM l) const { return ::PostMessage(m_hWnd, m, w, l); }
LRESULT CWnd::SendDlgItemMessage(int id, UINT m, WPARAM w, LPARAM l) const { return ::SendDlgItemMessage(m_hWnd, id, m, w, l); }

void CWnd::SendMessageToDescendants(UINT m, WPARAM w, LPARAM l, BOOL bDeep)
{
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        ::SendMessage(c, m, w, l);
        // The message just sent may have destroyed the child, and FromHandle would then answer
        // null.
        if (bDeep && ::IsWindow(c))
            CWnd::FromHandle(c)->SendMessageToDescendants(m, w, l, TRUE);
    }
}

BOOL CWnd::UpdateData(BOOL bSave)
{
    CDataExchange dx(this, bSave);
    // A CUserException thrown during the exchange ends it midway and becomes FALSE. Values moved
    // before the throw are not put back.
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::ContinueModal() { return m_bInModalLoop; }

void CWnd::EndModalLoop(int nResult)
{
    // The result is stored before the flag falls, and the queue is woken so that a waiting loop
    // looks at the flag again.
    m_nModalResult = nResult;
    m_bInModalLoop = FALSE;
    mx::ui::WakeQueue();
}

// ---- CWnd: styles, family, position ----

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
BOOL CWnd::ModifyStyle(DWORD r, DWORD a, UINT f) { return ModifyStyle(m_hWnd, r, a, f); }
BOOL CWnd::ModifyStyleEx(DWORD r, DWORD a, UINT f) { return ModifyStyleEx(m_hWnd, r, a, f); }

BOOL CWnd::ModifyStyle(HWND h, DWORD r, DWORD a, UINT f)
{
    DWORD s = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
    // Bits are removed first and added afterwards, so a bit named in both ends up set: style 0x5
    // with 0x4 removed and 0x6 added gives 0x7. The FALSE below means that nothing had to change.
    DWORD n = (s & ~r) | a;
    if (s == n)
        return FALSE;
    SetWindowLong(h, GWL_STYLE, static_cast<LONG>(n));
    // With f as 0 only the style word changes; a flag such as SWP_FRAMECHANGED makes the window
    // recompute its frame.
    if (f)
        ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | f);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(HWND h, DWORD r, DWORD a, UINT f)
{
    DWORD s = static_cast<DWORD>(GetWindowLong(h, GWL_EXSTYLE));
    DWORD n = (s & ~r) | a;
    if (s == n)
        return FALSE;
    SetWindowLong(h, GWL_EXSTYLE, static_cast<LONG>(n));
    if (f)
        ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | f);
    return TRUE;
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* p) { return FromHandle(::SetParent(m_hWnd, p ? p->m_hWnd : nullptr)); }
// Answers the owner if there is one and otherwise the parent, so a child window gets its parent.
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER) ? ::GetWindow(m_hWnd, GW_OWNER) : ::GetParent(m_hWnd)); }
void CWnd::SetOwner(CWnd* p) { SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(p ? p->m_hWnd : nullptr)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(GetAncestor(m_hWnd, GA_ROOT)); }

CWnd* CWnd::GetParentOwner() const
{
    HWND h = m_hWnd;
    // The climb starts at this window itself, so one without WS_CHILD is its own answer.
    while (h && (GetWindowLong(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    return FromHandle(h);
}

CWnd* CWnd::GetWindow(UINT n) const { return FromHandle(::GetWindow(m_hWnd, n)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextWindow(UINT n) const { return FromHandle(::GetWindow(m_hWnd, n)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
void CWnd::GetDlgItem(int id, HWND* ph) const { *ph = ::GetDlgItem(m_hWnd, id); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(SetWindowLongPtr(m_hWnd, GWLP_ID, id)); }
BOOL CWnd::IsChild(const CWnd* p) const { return p && ::IsChild(m_hWnd, p->m_hWnd); }

// Goes depth first: a child, then everything below it, then the next sibling. bOnlyPerm limits
// which window can be the answer, but the search still descends through windows without an
// attached object.
CWnd* CWnd::GetDescendantWindow(int id, BOOL bOnlyPerm) const
{
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(c) == id && (!bOnlyPerm || FromHandlePermanent(c)))
            return FromHandle(c);
        if (CWnd* d = CWnd::FromHandle(c)->GetDescendantWindow(id, bOnlyPerm))
            return d;
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* c, BOOL prev) const { return FromHandle(::GetNextDlgTabItem(m_hWnd, c ? c->m_hWnd : nullptr, prev)); }
CWnd* CWnd::GetNextDlgGroupItem(CWnd* c, BOOL prev) const { return FromHandle(::GetNextDlgGroupItem(m_hWnd, c ? c->m_hWnd : nullptr, prev)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::GetDesktopWindow() { return nullptr; }
CWnd* CWnd::WindowFromPoint(POINT p) { return FromHandle(::WindowFromPoint(p)); }
CWnd* CWnd::ChildWindowFromPoint(POINT p) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, p)); }
CWnd* CWnd::FindWindow(LPCSTR c, LPCSTR n) { return FromHandle(::FindWindow(c, n)); }

void CWnd::MoveWindow(int x, int y, int w, int h, BOOL r) { ::MoveWindow(m_hWnd, x, y, w, h, r); }
void CWnd::MoveWindow(LPCRECT r, BOOL b) { ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, b); }
// A null window is passed as handle 0, which the window system reads as HWND_TOP unless
// SWP_NOZORDER is given.
BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT f) { return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, f); }
void CWnd::GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
void CWnd::GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
void CWnd::ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
// A RECT lies in memory as left, top, right, bottom, so it can be converted as two points, the
// second being the lower right corner.
void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(r));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(r) + 1);
}
void CWnd::ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
void CWnd::ScreenToClient(LPRECT r) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(r));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(r) + 1);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT r) const { ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(r), 2); }
void CWnd::MapWindowPoints(CWnd* to, LPPOINT p, UINT n) const { ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, p, n); }

void CWnd::CenterWindow(CWnd* alt)
{
    RECT r, o;
    GetWindowRect(&r);
    // A top-level window centres over its owner as a dialog opens over it
    // (the placement rule: else the active window, else the screen).
    HWND owner = alt ? alt->m_hWnd : ::GetParent(m_hWnd);
    HWND over = GetStyle() & WS_CHILD ? nullptr : mx::ui::PlacementOwner(owner);
    if (over && over != m_hWnd)
        ::GetWindowRect(over, &o);
    else
        o = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // A child is placed in its parent's client coordinates, which start at 0, so this replaces the
    // screen rectangle set above.
    if (GetStyle() & WS_CHILD)
        ::GetClientRect(::GetParent(m_hWnd), &o);
    int w = r.right - r.left, h = r.bottom - r.top;
    // Half of the spare room goes to each side: an owner from 100 to 500 and a width of 200 give
    // (600 - 200) / 2 = 200, with 100 free on the left and the right.
    int x = (o.left + o.right - w) / 2, y = (o.top + o.bottom - h) / 2;
    if (!(GetStyle() & WS_CHILD)) {
        // The inner maximum keeps the upper bound from falling below 0, which clamp does not
        // allow: a window 2000 wide on a screen of 1920 gets the bound 0 and starts at the left
        // edge.
        x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
        y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::ShowWindow(int n) { return ::ShowWindow(m_hWnd, n); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL b) { return ::EnableWindow(m_hWnd, b); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// The answer here and in the next two is the window that had the focus, the capture or the
// activation before, or null if there was none.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

// ---- CWnd: text, fonts, menus ----

void CWnd::SetWindowText(LPCSTR s) { ::SetWindowText(m_hWnd, s); }
int CWnd::GetWindowText(LPSTR s, int n) const { return ::GetWindowText(m_hWnd, s, n); }

void CWnd::GetWindowText(CString& r) const
{
    int n = GetWindowTextLength();
    // One byte more than the length, for the terminating zero: "abc" needs 4. The buffer is then
    // cut to the count really copied, so no zero bytes end up in the string.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    int got = ::GetWindowText(m_hWnd, buf.data(), n + 1);
    buf.resize(static_cast<size_t>(std::max(0, got)));
    r = CString(std::move(buf));
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetDlgItemText(int id, LPCSTR s) { ::SetDlgItemText(m_hWnd, id, s); }
int CWnd::GetDlgItemText(int id, LPSTR s, int n) const { return static_cast<int>(::GetDlgItemText(m_hWnd, id, s, n)); }

int CWnd::GetDlgItemText(int id, CString& r) const
{
    HWND c = ::GetDlgItem(m_hWnd, id);
    // Emptied before the test, so a missing control leaves an empty string and not the caller's
    // old text.
    r.Empty();
    if (!c)
        return 0;
    CWnd::FromHandle(c)->GetWindowText(r);
    return r.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT v, BOOL s) { ::SetDlgItemInt(m_hWnd, id, v, s); }
UINT CWnd::GetDlgItemInt(int id, BOOL* t, BOOL s) const { return ::GetDlgItemInt(m_hWnd, id, t, s); }
void CWnd::CheckDlgButton(int id, UINT c) { ::CheckDlgButton(m_hWnd, id, c); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int a, int b, int c) { ::CheckRadioButton(m_hWnd, a, b, c); }

int CWnd::GetCheckedRadioButton(int a, int b)
{
    // Both ends of the range are included and the first checked button wins; 0 means that none is
    // checked.
    for (int id = a; id <= b; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
            return id;
    return 0;
}

// A null font is sent as 0, which asks the control for the system's default font.
void CWnd::SetFont(CFont* f, BOOL r) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(f ? f->m_hObject : nullptr), r); }
CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }
HICON CWnd::SetIcon(HICON h, BOOL big) { return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big, reinterpret_cast<LPARAM>(h))); }
HICON CWnd::GetIcon(BOOL big) const { return reinterpret_cast<HICON>(SendMessage(WM_GETICON, big)); }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* m) { return ::SetMenu(m_hWnd, m ? m->m_hMenu : nullptr); }
CMenu* CWnd::GetSystemMenu(BOOL r) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, r)); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

// ---- CWnd: painting, timers, scroll bars ----

void CWnd::Invalidate(BOOL e) { ::InvalidateRect(m_hWnd, nullptr, e); }
void CWnd::InvalidateRect(LPCRECT r, BOOL e) { ::InvalidateRect(m_hWnd, r, e); }
void CWnd::ValidateRect(LPCRECT r) { ::ValidateRect(m_hWnd, r); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT r, HRGN g, UINT f) { return ::RedrawWindow(m_hWnd, r, g, f); }
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* p) { return p ? ::ReleaseDC(m_hWnd, p->m_hDC) : 0; }
CDC* CWnd::BeginPaint(LPPAINTSTRUCT ps) { return CDC::FromHandle(::BeginPaint(m_hWnd, ps)); }
void CWnd::EndPaint(LPPAINTSTRUCT ps) { ::EndPaint(m_hWnd, ps); }
void CWnd::SetRedraw(BOOL b) { SendMessage(WM_SETREDRAW, b); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT ms, TIMERPROC f) { return ::SetTimer(m_hWnd, id, ms, f); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
int CWnd::GetScrollPos(int b) const { return ::GetScrollPos(m_hWnd, b); }
int CWnd::SetScrollPos(int b, int p, BOOL r) { return ::SetScrollPos(m_hWnd, b, p, r); }
void CWnd::GetScrollRange(int b, LPINT a, LPINT c) const { ::GetScrollRange(m_hWnd, b, a, c); }
void CWnd::SetScrollRange(int b, int a, int c, BOOL r) { ::SetScrollRange(m_hWnd, b, a, c, r); }
void CWnd::ShowScrollBar(UINT b, BOOL s) { ::ShowScrollBar(m_hWnd, static_cast<int>(b), s); }

// ---- Default handlers ----

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// The default handlers here ignore their parameters and pass on the recorded message through
// Default. An override that calls its base with changed arguments therefore still sends the
// original ones.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT r = 0;
    // The control's own handler is asked first. ReflectChildNotify turns a null brush into FALSE,
    // so only a real brush ends the matter here; otherwise the default supplies one.
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &r))
        return reinterpret_cast<HBRUSH>(r);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis)
{
    // For a menu item hwndItem holds a menu and not a control window, so there is no object to
    // reflect to.
    if (dis && dis->CtlType != ODT_MENU && ReflectLastMsg(dis->hwndItem))
        return;
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }

// With these two entries in the base map, a parent whose class names no handler still passes
// colour and drawing requests back to its controls; otherwise they would go straight to
// DefWindowProc.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// Without a caption a window's box takes the application's name, as the
// framework gives it; only the bare window-system call says "错误".
int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
    // This copy has to live until the box closes, because caption may point into it. Only a null
    // caption is replaced; an empty string is passed on as given.
    const CString app = mx::GetAppName();
    if (!caption && !app.IsEmpty())
        caption = app.GetString();
    return ::MessageBox(m_hWnd, text, caption, type);
}
