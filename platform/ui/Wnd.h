// CCmdTarget with message maps and CWnd, the framework's window object over a
// window handle of the platform's window table. A CWnd sees its window's
// messages through its window procedure, dispatches them through its message
// map and passes the rest to the procedure it replaced.
#pragma once

#include "CString.h"
#include "Help.h"
#include "MxWinUser.h"
#include "UiObject.h"

class CCmdTarget;
class CWnd;
class CDC;
class CMenu;
class CFont;
class CScrollBar;

// One call in progress through a message map: the message, its words, the
// answer the handler sets.
struct AFX_MSGCALL
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

using AFX_PMSGFN = void (*)(CCmdTarget* pTarget, AFX_MSGCALL& call);

// Entry kinds of a message map.
enum AfxSig : UINT {
    AfxSig_end = 0,
    AfxSig_msg,      // a window message, nMessage
    AfxSig_cmd,      // WM_COMMAND with notification nCode and an id in [nID, nLastID]
    AfxSig_notify,   // WM_NOTIFY with code nCode and an id in [nID, nLastID]
    AfxSig_reflect,  // a command or notification reflected back to the control
    AfxSig_update,   // command-UI update of an id range
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    UINT nSig;
    AFX_PMSGFN pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Command-UI updates of menu items and tool-bar buttons.
class MX_API CCmdUI
{
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bEnableChanged = FALSE;
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetText(LPCSTR lpszText);
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        typedef theClass ThisClass;                                                   \
        typedef baseClass TheBaseClass;                                               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                         \
    {                                                                                             \
        0, 0, 0, 0, AfxSig_end, nullptr                                                           \
    }                                                                                             \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

// A handler body: p is the object as ThisClass, c the call.
#define AFX_MX_FN(body) [](CCmdTarget* _pT, AFX_MSGCALL& c) { ThisClass* p = static_cast<ThisClass*>(_pT); (void)c; body; }
#define AFX_MX_MSG(msg, body) {msg, 0, 0, 0, AfxSig_msg, AFX_MX_FN(body)},

// Commands and notifications.
#define ON_COMMAND(id, fn) {WM_COMMAND, 0, (UINT)(id), (UINT)(id), AfxSig_cmd, AFX_MX_FN(p->fn())},
#define ON_COMMAND_RANGE(id1, id2, fn) {WM_COMMAND, 0, (UINT)(id1), (UINT)(id2), AfxSig_cmd, AFX_MX_FN(p->fn(LOWORD(c.wParam)))},
#define ON_CONTROL(code, id, fn) {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_cmd, AFX_MX_FN(p->fn())},
#define ON_CONTROL_RANGE(code, id1, id2, fn) {WM_COMMAND, (UINT)(code), (UINT)(id1), (UINT)(id2), AfxSig_cmd, AFX_MX_FN(p->fn(LOWORD(c.wParam)))},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_NOTIFY(code, id, fn)                                      \
    {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_notify, \
     AFX_MX_FN(p->fn(reinterpret_cast<NMHDR*>(c.lParam), &c.result))},
#define ON_NOTIFY_RANGE(code, id1, id2, fn)                            \
    {WM_NOTIFY, (UINT)(code), (UINT)(id1), (UINT)(id2), AfxSig_notify, \
     AFX_MX_FN(p->fn(reinterpret_cast<NMHDR*>(c.lParam)->idFrom, reinterpret_cast<NMHDR*>(c.lParam), &c.result))},
#define ON_NOTIFY_REFLECT(code, fn) \
    {WM_NOTIFY, (UINT)(code), 0, 0, AfxSig_reflect, AFX_MX_FN(p->fn(reinterpret_cast<NMHDR*>(c.lParam), &c.result))},
#define ON_CONTROL_REFLECT(code, fn) {WM_COMMAND, (UINT)(code), 0, 0, AfxSig_reflect, AFX_MX_FN(p->fn())},
#define ON_UPDATE_COMMAND_UI(id, fn) \
    {WM_COMMAND, 0, (UINT)(id), (UINT)(id), AfxSig_update, AFX_MX_FN(p->fn(reinterpret_cast<CCmdUI*>(c.lParam)))},
#define ON_MESSAGE(msg, fn) AFX_MX_MSG(msg, c.result = p->fn(c.wParam, c.lParam))
#define ON_REGISTERED_MESSAGE(msgVar, fn) AFX_MX_MSG(msgVar, c.result = p->fn(c.wParam, c.lParam))

// Window messages with their handler signatures.
#define ON_WM_CREATE() AFX_MX_MSG(WM_CREATE, c.result = p->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam)))
#define ON_WM_DESTROY() AFX_MX_MSG(WM_DESTROY, p->OnDestroy())
#define ON_WM_NCDESTROY() AFX_MX_MSG(WM_NCDESTROY, p->OnNcDestroy())
#define ON_WM_CLOSE() AFX_MX_MSG(WM_CLOSE, p->OnClose())
#define ON_WM_PAINT() AFX_MX_MSG(WM_PAINT, p->OnPaint())
#define ON_WM_NCPAINT() AFX_MX_MSG(WM_NCPAINT, p->OnNcPaint())
#define ON_WM_ERASEBKGND() AFX_MX_MSG(WM_ERASEBKGND, c.result = p->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam))))
#define ON_WM_SIZE() AFX_MX_MSG(WM_SIZE, p->OnSize((UINT)c.wParam, LOWORD(c.lParam), HIWORD(c.lParam)))
#define ON_WM_MOVE() AFX_MX_MSG(WM_MOVE, p->OnMove(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)))
#define ON_WM_SHOWWINDOW() AFX_MX_MSG(WM_SHOWWINDOW, p->OnShowWindow((BOOL)c.wParam, (UINT)c.lParam))
#define ON_WM_TIMER() AFX_MX_MSG(WM_TIMER, p->OnTimer((UINT_PTR)c.wParam))
#define ON_WM_SETFOCUS() AFX_MX_MSG(WM_SETFOCUS, p->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))))
#define ON_WM_KILLFOCUS() AFX_MX_MSG(WM_KILLFOCUS, p->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))))
#define ON_WM_ACTIVATE() \
    AFX_MX_MSG(WM_ACTIVATE, p->OnActivate(LOWORD(c.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)), HIWORD(c.wParam)))
#define ON_WM_ENABLE() AFX_MX_MSG(WM_ENABLE, p->OnEnable((BOOL)c.wParam))
#define ON_WM_SYSCOMMAND() AFX_MX_MSG(WM_SYSCOMMAND, p->OnSysCommand((UINT)c.wParam, c.lParam))
#define ON_WM_GETMINMAXINFO() AFX_MX_MSG(WM_GETMINMAXINFO, p->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c.lParam)))
#define ON_WM_WINDOWPOSCHANGING() AFX_MX_MSG(WM_WINDOWPOSCHANGING, p->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(c.lParam)))
#define ON_WM_WINDOWPOSCHANGED() AFX_MX_MSG(WM_WINDOWPOSCHANGED, p->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(c.lParam)))
#define ON_WM_CTLCOLOR()                                                                                              \
    {WM_CTLCOLOR, 0, 0, 0, AfxSig_msg,                                                                                \
     AFX_MX_FN(c.result = reinterpret_cast<LRESULT>(p->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)),   \
                                                                  CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)), \
                                                                  AfxCurrentCtlColor())))},
// A control's own colours, reflected back from its parent's WM_CTLCOLOR*.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                  \
    {WM_CTLCOLOR, 0, 0, 0, AfxSig_reflect,                                                                        \
     AFX_MX_FN(c.result = reinterpret_cast<LRESULT>(p->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)), \
                                                                AfxCurrentCtlColor())))},
#define ON_WM_DRAWITEM() AFX_MX_MSG(WM_DRAWITEM, p->OnDrawItem((int)c.wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam)))
#define ON_WM_MEASUREITEM() AFX_MX_MSG(WM_MEASUREITEM, p->OnMeasureItem((int)c.wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam)))
#define AFX_MX_MOUSE(msg, fn) AFX_MX_MSG(msg, p->fn((UINT)c.wParam, CPoint(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam))))
#define ON_WM_MOUSEMOVE() AFX_MX_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MX_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MX_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MX_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MX_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MX_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MX_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MOUSEWHEEL()                                                                          \
    AFX_MX_MSG(WM_MOUSEWHEEL, c.result = p->OnMouseWheel(LOWORD(c.wParam), (short)HIWORD(c.wParam), \
                                                         CPoint(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam))))
#define AFX_MX_NCMOUSE(msg, fn) AFX_MX_MSG(msg, p->fn((UINT)c.wParam, CPoint(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam))))
#define ON_WM_NCLBUTTONDOWN() AFX_MX_NCMOUSE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONDBLCLK() AFX_MX_NCMOUSE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCHITTEST() AFX_MX_MSG(WM_NCHITTEST, c.result = p->OnNcHitTest(CPoint(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam))))
#define AFX_MX_KEY(msg, fn) AFX_MX_MSG(msg, p->fn((UINT)c.wParam, LOWORD(c.lParam), HIWORD(c.lParam)))
#define ON_WM_KEYDOWN() AFX_MX_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_MX_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_MX_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_MX_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_HSCROLL() \
    AFX_MX_MSG(WM_HSCROLL, p->OnHScroll(LOWORD(c.wParam), HIWORD(c.wParam), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)))))
#define ON_WM_VSCROLL() \
    AFX_MX_MSG(WM_VSCROLL, p->OnVScroll(LOWORD(c.wParam), HIWORD(c.wParam), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)))))
#define ON_WM_CONTEXTMENU()                                                                         \
    AFX_MX_MSG(WM_CONTEXTMENU, p->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), \
                                                CPoint(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam))))
#define ON_WM_SETCURSOR() \
    AFX_MX_MSG(WM_SETCURSOR, c.result = p->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), LOWORD(c.lParam), HIWORD(c.lParam)))
#define ON_WM_GETDLGCODE() AFX_MX_MSG(WM_GETDLGCODE, c.result = p->OnGetDlgCode())
#define ON_WM_HELPINFO() AFX_MX_MSG(WM_HELP, c.result = p->OnHelpInfo(reinterpret_cast<HELPINFO*>(c.lParam)))
#define ON_WM_CAPTURECHANGED() AFX_MX_MSG(WM_CAPTURECHANGED, p->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam))))
#define ON_WM_INITMENUPOPUP() \
    AFX_MX_MSG(WM_INITMENUPOPUP, p->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(c.wParam)), LOWORD(c.lParam), HIWORD(c.lParam)))
#define ON_WM_STYLECHANGED() AFX_MX_MSG(WM_STYLECHANGED, p->OnStyleChanged((int)c.wParam, reinterpret_cast<LPSTYLESTRUCT>(c.lParam)))

// Kinds of control colour passed to OnCtlColor.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
// The control-colour kind of the WM_CTLCOLOR* message being dispatched.
MX_API UINT AfxCurrentCtlColor();

// The event sink map of a window that hosts controls (ControlHost.h): an
// event of a hosted control goes to the entry with the control's id and the
// event's DISPID; args are the event's arguments, first argument first.
struct tagVARIANT;
struct IUnknown;
// An event handler of a sink map.
using EventSinkFn = LONG(CCmdTarget* pTarget, tagVARIANT* args, UINT cArgs);
struct AFX_EVENTSINKMAP_ENTRY
{
    UINT nCtlID;
    LONG dispid;
    EventSinkFn* pfn;  // answers an HRESULT
};

struct AFX_EVENTSINKMAP
{
    const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
    const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

class MX_API CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap() { return nullptr; }
    virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const { return nullptr; }
    // Routes a command (nCode 0) or notification to this object's map. pExtra
    // carries the NMHDR and result of WM_NOTIFY, or the CCmdUI of an update.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();
};

// Finds the entry of a map chain for a message (or a command range): the first
// in the most derived map.
MX_API const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nSig, UINT nMessage, UINT nCode, UINT nID);

class MX_API CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    HWND m_hWnd = nullptr;
    WNDPROC m_pfnSuper = nullptr;  // the procedure this object replaced

    CWnd() = default;
    explicit CWnd(HWND hWnd);  // a temporary wrapper, detached when destroyed
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    BOOL operator==(const CWnd& w) const { return w.m_hWnd == m_hWnd; }

    // The object of a window: the permanent one attached to it, else a
    // temporary wrapper kept until the message pump is idle.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    // A control created by class id text "{...}" or ProgID in a site window
    // that this object subclasses (ControlHost.h).
    BOOL CreateControl(LPCSTR lpszClass, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID);
    // The component a hosted control's site holds (no reference added), or null.
    IUnknown* GetControlUnknown() const;
    // Calls on that component as generated dispatch wrappers do, with
    // COleDispatchDriver's parameter lists and results (a window without a
    // component throws).
    void InvokeHelper(LONG dwDispID, WORD wFlags, unsigned short vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void GetProperty(LONG dwDispID, unsigned short vtProp, void* pvProp) const;
    void SetProperty(LONG dwDispID, unsigned short vtProp, ...);
    virtual BOOL DestroyWindow();
    // Opens the help window as WinHelp does (Help.h); an application that
    // adds its own base to every context overrides it.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual void PostNcDestroy();

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offers a notification of this control back to it first (ON_*_REFLECT).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    // Runs the replaced procedure on the message being handled now.
    LRESULT Default();
    static const MSG* GetCurrentMessage();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(class CDataExchange* pDX);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);
    int RunModalLoop(DWORD dwFlags = 0);

    // Styles.
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    static BOOL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);

    // Family.
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetTopLevelParent() const;
    CWnd* GetParentOwner() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetTopWindow() const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    static CWnd* GetFocus();
    static CWnd* GetCapture();
    static CWnd* GetActiveWindow();
    static CWnd* GetForegroundWindow();
    static CWnd* GetDesktopWindow();
    static CWnd* WindowFromPoint(POINT point);
    CWnd* ChildWindowFromPoint(POINT point) const;
    static CWnd* FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName);

    // Position and state.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw);
    int GetWindowRgn(HRGN hRgn) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();
    // The caret, owned by this window.
    void CreateSolidCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, nullptr, nWidth, nHeight); }
    void CreateGrayCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, reinterpret_cast<HBITMAP>(1), nWidth, nHeight); }
    void ShowCaret() { ::ShowCaret(m_hWnd); }
    void HideCaret() { ::HideCaret(m_hWnd); }
    static void SetCaretPos(POINT point) { ::SetCaretPos(point.x, point.y); }
    static CPoint GetCaretPos()
    {
        CPoint pt(0, 0);
        ::GetCaretPos(&pt);
        return pt;
    }
    CWnd* SetCapture();
    CWnd* SetActiveWindow();
    BOOL SetForegroundWindow();
    void BringWindowToTop();
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }

    // Text, font, icon, menu.
    void SetWindowText(LPCSTR lpszString);
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCSTR lpszString);
    int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    CMenu* GetSystemMenu(BOOL bRevert) const;
    void DrawMenuBar();
    int GetClassName(LPSTR lpClassName, int nMaxCount) const { return ::GetClassName(m_hWnd, lpClassName, nMaxCount); }

    // Painting.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN prgnUpdate = nullptr, UINT flags = RDW_INVALIDATE | RDW_ERASE);
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint);
    void SetRedraw(BOOL bRedraw = TRUE);

    // Timers, scroll bars.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    int GetScrollPos(int nBar) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH);
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);
    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = 0);

    // Default handlers: each runs the replaced procedure (Default()).
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    void OnPaint();
    void OnNcPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnEnable(BOOL bEnable);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    LRESULT OnNcHitTest(CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    UINT OnGetDlgCode();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnCaptureChanged(CWnd* pWnd);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);

    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

protected:
    BOOL m_bTemporary = FALSE;
    int m_nModalResult = -1;
    BOOL m_bInModalLoop = FALSE;
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend struct CWndCreateHook;
    friend struct CModalFrame;
};

// The procedure of windows that have a CWnd attached.
MX_API LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the message filters: the application's (CWinApp::PreTranslateMessage),
// whose base walks from the target window up to its top-level window; TRUE
// when one of them took the message.
MX_API BOOL AfxPreTranslateMessage(MSG* pMsg);
// The target window and its parents, in turn, until one consumes the message.
MX_API BOOL AfxWalkPreTranslateTree(MSG* pMsg);
// The main window of the program (its owner of last resort).
MX_API CWnd* AfxGetMainWnd();
MX_API void AfxSetMainWnd(CWnd* pWnd);
