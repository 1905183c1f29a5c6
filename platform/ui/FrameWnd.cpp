// Frame windows and control bars: layout of the bars on the four sides,
// command routing and command-UI updates, prompts and tips, MDI children.
#include "FrameWnd.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "DC.h"
#include "DocView.h"
#include "Menu.h"
#include "MxCommCtrl.h"
#include "MxResource.h"
#include "UiResource.h"
#include "WinApp.h"

namespace {

// The part of a "prompt\ntip" string resource.
CString StringPart(UINT nID, int nPart)
{
    // A resource such as "Open a document\nOpen" yields "Open a document" for part 0 and "Open"
    // for part 1. Text with no newline counts wholly as the prompt and has an empty tip. Id 0 and
    // an id with no string both give an empty string, so callers need no check of their own.
    CString s;
    if (!nID || !mx::FindString(nID, s))
        return CString();
    int nl = s.Find('\n');
    if (nPart == 0)
        return nl < 0 ? s : s.Left(nl);
    return nl < 0 ? CString() : s.Mid(nl + 1);
}

// A command-UI update aimed at one tool-bar button.
class CToolCmdUI : public CCmdUI
{
public:
    // The button is addressed by its command id, not its index, and through m_pOther, so the tool
    // bar must be set there before the update is routed to any handler.
    void Enable(BOOL bOn = TRUE) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
        m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? 1 : 0, 0));
    }
    // A button is only on or off here: every nonzero nCheck, 2 included, shows it pressed.
    void SetCheck(int nCheck = 1) override
    {
        m_nCheck = nCheck;
        m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck ? 1 : 0, 0));
    }
};

// The application's main window, else the layer's.
CWnd* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd : AfxGetMainWnd();
}

// The z-order has to stay as it is: GetControlBars walks the children in that order and
// RecalcLayout hands out space in it, so raising a bar here would reshuffle the layout.
void PlaceBar(CWnd* pBar, const CRect& r)
{
    pBar->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// ---- CControlBar ----

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    // The style is kept even before the window exists. With a window, a change of side alters the
    // space the bar needs, so the frame that holds it lays out again at once.
    m_dwStyle = dwStyle;
    if (m_hWnd) {
        // A bar on a side stands upright (the tool-bar control reads it).
        ModifyStyle(IsHorizontal() ? CCS_VERT : 0, IsHorizontal() ? 0 : CCS_VERT);
        if (CFrameWnd* f = GetDockingFrame())
            f->RecalcLayout();
    }
}

CFrameWnd* CControlBar::GetDockingFrame() const { return AfxGetParentFrame(this); }

// 32767 stands for "as long as the side allows". RecalcLayout reads only the height of a
// horizontal bar and only the width of an upright one, so the large number never becomes a window
// size.
CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    CRect r;
    GetWindowRect(&r);
    return bHorz ? CSize(32767, r.Height()) : CSize(r.Width(), 32767);
}

// ---- CToolBar ----

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    // One DWORD carries two sets of flags: the low word holds the CBRS_ bar styles, kept in
    // m_dwStyle, and the high word holds the window styles passed on to the control.
    m_dwStyle = dwStyle & 0xFFFFu;
    // The CCS_ flags stop the common control from sizing and placing itself along its parent's
    // edge, which would fight with the places RecalcLayout gives it.
    DWORD ws = (dwStyle & 0xFFFF0000u) | (dwCtrlStyle & 0xFFFFu) | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    if (m_dwStyle & CBRS_TOOLTIPS)
        ws |= TBSTYLE_TOOLTIPS;
    if (!(m_dwStyle & CBRS_ORIENT_HORZ))
        ws |= CCS_VERT;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAME, nullptr, ws, CRect(0, 0, 100, m_sizeButton.cy + 6), pParentWnd, nID))
        return FALSE;
    // The control must know the size of TBBUTTON before the first button is added, so this goes
    // out as soon as the window exists.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

BOOL mx::ui::AddToolBarResource(HWND hBar, UINT nIDResource)
{
    // Works on a bare window handle, so it also serves tool bars that have no CToolBar object. The
    // picture and button sizes go to the control before the bitmap does, because the control cuts
    // the bitmap into pictures by the size set at that moment.
    const TOOLBARDATA* t = FindToolBarTemplate(nIDResource);
    if (!t || !hBar)
        return FALSE;
    ::SendMessage(hBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(t->cx, t->cy));
    ::SendMessage(hBar, TB_SETBUTTONSIZE, 0, MAKELPARAM(t->cx + 7, t->cy + 7));
    // Id 0 in the template marks a separator, which has no picture in the bitmap, so only the
    // other items are counted.
    const int pictures = static_cast<int>(std::count_if(t->items.begin(), t->items.end(), [](UINT id) { return id != 0; }));
    TBADDBITMAP ab{AfxGetInstanceHandle(), nIDResource};
    const LRESULT first =
        pictures ? ::SendMessage(hBar, TB_ADDBITMAP, static_cast<WPARAM>(pictures), reinterpret_cast<LPARAM>(&ab)) : 0;
    if (first < 0)
        return FALSE;
    std::vector<TBBUTTON> buttons;
    // TB_ADDBITMAP answers the index of the first new picture, so buttons added to a bar that
    // already has pictures number on from there. With first = 5, the items {100, 0, 101} get
    // picture 5 for id 100, none for the separator and picture 6 for id 101.
    int image = static_cast<int>(first);
    for (UINT id : t->items) {
        TBBUTTON b{};
        b.idCommand = static_cast<int>(id);
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = id ? TBSTYLE_BUTTON : TBSTYLE_SEP;
        b.iBitmap = id ? image++ : 0;
        b.iString = -1;
        buttons.push_back(b);
    }
    return ::SendMessage(hBar, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != 0;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const TOOLBARDATA* t = mx::ui::FindToolBarTemplate(nIDResource);
    if (!t || !m_hWnd)
        return FALSE;
    // The sizes are stored before the relayout because CalcFixedLayout derives the bar's thickness
    // from m_sizeButton. Pictures of 16 x 15 make buttons of 23 x 22 and a horizontal bar 28 high.
    m_sizeImage = CSize(t->cx, t->cy);
    m_sizeButton = CSize(t->cx + 7, t->cy + 7);
    if (!mx::ui::AddToolBarResource(m_hWnd, nIDResource))
        return FALSE;
    if (CFrameWnd* f = GetDockingFrame())
        f->RecalcLayout();
    return TRUE;
}

int CToolBar::CommandToIndex(UINT nIDFind) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nIDFind)); }
int CToolBar::GetCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }

UINT CToolBar::GetItemID(int nIndex) const
{
    // An index the control does not know gives 0. A separator answers ID_SEPARATOR whatever its
    // idCommand holds, which is what OnUpdateCmdUI tests to pass over it.
    TBBUTTON b{};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&b)))
        return 0;
    return (b.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : static_cast<UINT>(b.idCommand);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON b{};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&b)))
        return 0;
    return b.fsStyle;
}

// The rectangle is cleared first, so an index the control rejects leaves an empty rectangle, not
// the caller's old values.
void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    *lpRect = RECT{};
    SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

BOOL CToolBar::HideButton(UINT nID, BOOL bHide)
{
    const BOOL ok = static_cast<BOOL>(SendMessage(TB_HIDEBUTTON, nID, MAKELPARAM(bHide ? 1 : 0, 0)));
    Invalidate();
    return ok;
}

BOOL CToolBar::IsButtonHidden(UINT nID) const
{
    // An unknown id makes the control answer -1, which has every bit set and would pass for
    // hidden; the sign test keeps such an id reported as not hidden.
    const int state = static_cast<int>(SendMessage(TB_GETSTATE, nID));
    return state >= 0 && (state & TBSTATE_HIDDEN) != 0;
}

BOOL CToolBar::IsButtonEnabled(UINT nID) const { return static_cast<BOOL>(SendMessage(TB_ISBUTTONENABLED, nID)); }
BOOL CToolBar::IsButtonChecked(UINT nID) const { return static_cast<BOOL>(SendMessage(TB_ISBUTTONCHECKED, nID)); }

// Computed from the button size, not from the window's present size as in the base class, so the
// answer is right even before the bar has been placed for the first time.
CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    return bHorz ? CSize(32767, m_sizeButton.cy + 6) : CSize(m_sizeButton.cx + 8, 32767);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // Each button's command is first offered as an update, which a handler answers through ui. If
    // nobody takes it, a second routing with a non-null handler-info pointer asks, by MFC
    // convention, only whether a command handler exists without running it; the button is enabled
    // or greyed by that answer.
    const int n = GetCount();
    for (int i = 0; i < n; ++i) {
        const UINT id = GetItemID(i);
        if (id == ID_SEPARATOR)
            continue;
        CToolCmdUI ui;
        ui.m_nID = id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_pOther = this;
        if (!pTarget->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr) && bDisableIfNoHndler) {
            int probe = 0;
            ui.Enable(pTarget->OnCmdMsg(id, CN_COMMAND, nullptr, &probe));
        }
    }
}

// ---- CStatusBar ----

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & 0xFFFFu;
    return CWnd::CreateEx(0, STATUSCLASSNAME, nullptr, (dwStyle & 0xFFFF0000u) | CCS_NORESIZE | CCS_NOPARENTALIGN,
                          CRect(0, 0, 100, 22), pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // A negative count is taken as zero. Each pane starts with the string resource of its id, and
    // an ID_SEPARATOR pane starts empty; those texts also set the pane widths, so they are loaded
    // before Layout. The texts are sent last because the control needs its parts before it can
    // hold text for them.
    m_ids.assign(lpIDArray, lpIDArray + std::max(0, nIDCount));
    m_texts.assign(m_ids.size(), CString());
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] != ID_SEPARATOR)
            mx::FindString(m_ids[i], m_texts[i]);
    Layout();
    for (size_t i = 0; i < m_ids.size(); ++i)
        SendMessage(SB_SETTEXT, i, reinterpret_cast<LPARAM>(m_texts[i].GetString()));
    return TRUE;
}

void CStatusBar::Layout()
{
    if (!m_hWnd || m_ids.empty())
        return;
    // Every indicator pane as wide as its text; the message pane stretches.
    CRect r;
    GetClientRect(&r);
    std::vector<int> right(m_ids.size());
    int x = r.right;
    // Right edges are worked out from the last pane backwards, and what remains goes to pane 0. In
    // a client 400 wide with panes {separator, "CAP", "NUM"}, each indicator takes max(40, 3 * 7 +
    // 12) = 40, so the edges are 320, 360 and 400.
    for (size_t k = m_ids.size(); k-- > 0;) {
        right[k] = x;
        if (k > 0)
            x -= std::max(40, m_texts[k].GetLength() * 7 + 12);
    }
    // -1 tells the control to run the last pane to the window's right edge, whatever the width
    // computed above.
    right.back() = -1;
    SendMessage(SB_SETPARTS, right.size(), reinterpret_cast<LPARAM>(right.data()));
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL)
{
    // The text is stored here as well as sent, because GetPaneText and Layout read the stored copy
    // and not the control. NULL counts as empty text. The pane widths are not recomputed here; the
    // next OnUpdateCmdUI does that.
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    m_texts[static_cast<size_t>(nIndex)] = lpszNewText ? lpszNewText : "";
    return static_cast<BOOL>(SendMessage(SB_SETTEXT, static_cast<WPARAM>(nIndex),
                                         reinterpret_cast<LPARAM>(m_texts[static_cast<size_t>(nIndex)].GetString())));
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    return m_texts[static_cast<size_t>(nIndex)];
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_ids[static_cast<size_t>(nIndex)] : 0;
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL bHorz) { return bHorz ? CSize(32767, 22) : CSize(120, 32767); }

// The status bar routes no commands for its panes. The idle update only refits the pane widths to
// the current texts and window width.
void CStatusBar::OnUpdateCmdUI(CFrameWnd*, BOOL) { Layout(); }

// ---- CMenuBar ----

IMPLEMENT_DYNAMIC(CMenuBar, CControlBar)

BEGIN_MESSAGE_MAP(CMenuBar, CControlBar)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CMenuBar::Create(CFrameWnd* pFrame)
{
    m_dwStyle = CBRS_ALIGN_TOP;
    return CWnd::CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), pFrame, AFX_IDW_MENUBAR);
}

HMENU CMenuBar::Menu() const
{
    // The menu is read from the parent on each call and not cached, so after a SetMenu on the
    // frame the bar works with the new menu at once.
    CWnd* parent = GetParent();
    return parent ? ::GetMenu(parent->m_hWnd) : nullptr;
}

// The entries' texts as the menu holds them, mnemonic marks included.
std::vector<CString> CMenuBar::Entries() const
{
    std::vector<CString> entries;
    HMENU menu = Menu();
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
        // Texts longer than 127 characters are cut to fit the buffer. An entry without text still
        // gets its place in the list, so list indices match menu positions.
        char text[128] = {};
        ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        entries.emplace_back(text);
    }
    return entries;
}

int CMenuBar::MnemonicEntry(UINT nChar) const { return ::MenuMnemonicEntry(Menu(), nChar); }

// Entries stand side by side from x = 2, each as wide as its text plus 16. Texts 30 and 40 wide
// give 2 to 48 and 48 to 104. The '&' marks are taken out before measuring as they are not drawn
// as characters. An index outside the menu gives an empty rectangle, which contains no point.
CRect CMenuBar::EntryRect(int nIndex) const
{
    const std::vector<CString> entries = Entries();
    CClientDC dc(const_cast<CMenuBar*>(this));
    CRect client;
    GetClientRect(&client);
    int x = 2;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        CString shown = entries[static_cast<size_t>(i)];
        shown.Remove('&');
        const int w = dc.GetTextExtent(shown).cx + 16;
        if (i == nIndex)
            return CRect(x, 1, x + w, client.bottom - 1);
        x += w;
    }
    return CRect();
}

int CMenuBar::HitTest(CPoint pt) const
{
    const int n = static_cast<int>(Entries().size());
    for (int i = 0; i < n; ++i)
        if (EntryRect(i).PtInRect(pt))
            return i;
    return -1;
}

CSize CMenuBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    // A frame without a menu keeps its menu bar window at no height, so a menu set later needs
    // only a relayout to appear.
    if (!Menu())
        return CSize(0, 0);
    return bHorz ? CSize(32767, 20) : CSize(60, 32767);
}

void CMenuBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // Another menu on the frame (a document's while its window is active).
    if (Menu() != m_hShown) {
        // The new menu is noted before the relayout, so a nested update sees no change. The hot
        // index belonged to the old menu and is dropped, and the frame lays out again because the
        // bar may go from no height to 20 or back.
        m_hShown = Menu();
        m_nHot = -1;
        if (CFrameWnd* f = GetDockingFrame())
            f->RecalcLayout();
        Invalidate();
    }
}

void CMenuBar::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(client, ::GetSysColor(COLOR_MENU));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_MENUTEXT));
    const std::vector<CString> entries = Entries();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        // Painting and HitTest both take their rectangles from EntryRect, so what is drawn and
        // what reacts to the mouse stay in step; change the geometry only there.
        CRect r = EntryRect(i);
        if (i == m_nHot)
            dc->Draw3dRect(r, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        dc->DrawText(entries[static_cast<size_t>(i)], r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(&ps);
}

void CMenuBar::OnMouseMove(UINT, CPoint point)
{
    const int hot = HitTest(point);
    // Only a change of entry repaints the bar; moves within one entry cost no drawing.
    if (hot != m_nHot) {
        m_nHot = hot;
        Invalidate();
    }
}

void CMenuBar::OnLButtonDown(UINT, CPoint point)
{
    const int i = HitTest(point);
    if (i >= 0)
        OpenEntry(i);
}

UINT CMenuBar::OpenEntry(int nIndex)
{
    // Runs one popup from start to end and answers the chosen command id, or 0 when nothing was
    // chosen or the entry has no submenu. Mouse clicks and Alt+letter both come through here.
    HMENU menu = Menu();
    HMENU sub = menu ? ::GetSubMenu(menu, nIndex) : nullptr;
    CWnd* frame = GetParent();
    if (!sub || !frame)
        return 0;
    // Sent before the popup opens, so the frame can set the enabled and checked states of its
    // items through OnInitMenuPopup.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), static_cast<LPARAM>(nIndex));
    // The entry shows pressed while its popup is open.
    CRect r = EntryRect(nIndex);
    {
        // The inner block releases the DC before TrackPopupMenu starts its own message loop, in
        // which the bar may have to repaint.
        CClientDC dc(this);
        dc.Draw3dRect(r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    ClientToScreen(&r);
    // Messages are dispatched while the popup is open, and one of them may destroy this bar. The
    // handle is kept in a local so that the test afterwards does not read a member of an object
    // that may be gone.
    const HWND self = m_hWnd;
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(sub, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, r.left, r.bottom, 0, frame->m_hWnd, nullptr));
    if (::IsWindow(self)) {
        m_nHot = -1;
        Invalidate();
    }
    // TPM_RETURNCMD makes TrackPopupMenu return the id without posting a command, so the command
    // is sent from here, after the bar has gone back to its normal look.
    if (chosen && ::IsWindow(frame->m_hWnd))
        frame->SendMessage(WM_COMMAND, chosen, 0);
    return chosen;
}

// ---- CFrameWnd ----

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_WM_INITMENUPOPUP()
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMsg)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // Windows destroys a menu together with the window it is attached to, so a menu still on this
    // frame's window is left alone, and IsMenu skips one that has already gone that way. What
    // remains, such as the document menu of an MDI child, is freed here.
    if (m_hMenuDefault && ::IsMenu(m_hMenuDefault) && !(m_hWnd && ::GetMenu(m_hWnd) == m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The title comes from the frame's own string, then from the application title string, then
    // from the application's name; the first that is not empty wins.
    CString title = StringPart(nIDResource, 0);
    if (title.IsEmpty())
        title = StringPart(AFX_IDS_APP_TITLE, 0);
    if (title.IsEmpty() && AfxGetApp())
        title = AfxGetApp()->m_pszAppName;
    m_strTitle = title;
    m_nIDHelp = nIDResource;
    // A menu is asked for only if a template with this id exists, so a frame can be loaded without
    // one.
    LPCSTR menu = mx::ui::FindMenuTemplate(nIDResource) ? MAKEINTRESOURCE(nIDResource) : nullptr;
    return Create(nullptr, m_strTitle, dwDefaultStyle, CRect(0, 0, 0, 0), pParentWnd, menu, 0, pContext);
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    // A title that LoadFrame has already set is kept; the window name fills it only for frames
    // created directly.
    if (lpszWindowName && m_strTitle.IsEmpty())
        m_strTitle = lpszWindowName;
    HMENU menu = nullptr;
    if (lpszMenuName) {
        CMenu m;
        // The menu name is turned back into a number, so it has to be a MAKEINTRESOURCE value and
        // not a text. Detach takes the handle out of the local CMenu, whose destructor would
        // otherwise destroy it.
        if (m.LoadMenu(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszMenuName))))
            menu = m.Detach();
    }
    m_hMenuDefault = menu;
    CRect r(rect);
    if (r.IsRectEmpty() && !(dwStyle & WS_CHILD))
        r = CRect(CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    // With all four corners at CW_USEDEFAULT, Width() and Height() would come out as 0, so the
    // default marker is passed on as the size itself.
    const int cx = r.left == CW_USEDEFAULT ? CW_USEDEFAULT : r.Width();
    const int cy = r.left == CW_USEDEFAULT ? CW_USEDEFAULT : r.Height();
    return CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle & ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE),
                          r.left, r.top, cx, cy, pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (Default() == -1)
        return -1;
    // A top-level frame shows its menu (when it has one, now or later) in its
    // menu bar, above every other bar.
    if (lpcs->hMenu && !(GetStyle() & WS_CHILD) && !::GetMenu(m_hWnd))
        ::SetMenu(m_hWnd, lpcs->hMenu);
    if (!(GetStyle() & WS_CHILD)) {
        // The bar is a plain pointer until its window exists: a failed creation deletes it here, a
        // good one hands it to m_pMenuBar. Returning -1 makes the creation of the whole frame
        // fail.
        auto* bar = new CMenuBar;
        if (!bar->Create(this)) {
            delete bar;
            return -1;
        }
        m_pMenuBar.reset(bar);
    }
    if (!OnCreateClient(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams)))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class in its context is still created; it simply has no pane yet.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* obj = pContext->m_pNewViewClass->CreateObject();
    // The cast gives NULL both when nothing was created and when the class is not a window, so one
    // test covers both cases.
    auto* wnd = dynamic_cast<CWnd*>(obj);
    if (!wnd) {
        delete obj;
        return nullptr;
    }
    // The view starts with no size, and the id given by the caller matters: RecalcLayout finds the
    // pane by AFX_IDW_PANE_FIRST and stretches it over what the bars leave.
    if (!wnd->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) {
        // A view that failed its creation is deleted by its PostNcDestroy
        // only when a window existed.
        if (!wnd->m_hWnd)
            delete wnd;
        return nullptr;
    }
    return wnd;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* v = GetActiveView();
    return v ? v->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = m_pViewActive;
    if (old == pViewNew)
        return;
    // The new view is in place before either view is told, so a handler that asks for the active
    // view already gets the new one. The old view hears first.
    m_pViewActive = pViewNew;
    if (bNotify && old)
        old->OnActivateView(FALSE, pViewNew, old);
    if (bNotify && pViewNew)
        pViewNew->OnActivateView(TRUE, pViewNew, old);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // The view is made active without notice, because it has no contents yet. WM_INITIALUPDATE
    // fills the views, then the frame is shown, and only then does the view get its activation,
    // called directly since SetActiveView ignores a view that is already active.
    if (!GetActiveView())
        if (auto* v = dynamic_cast<CView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE)))
            SetActiveView(v, FALSE);
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (bMakeVisible) {
        ActivateFrame();
        if (CView* v = GetActiveView())
            v->OnActivateView(TRUE, v, v);
    }
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 lets the frame choose: a visible one stays as it is, and a hidden one opens maximised or
    // normal by its WS_MAXIMIZE style.
    if (nCmdShow == -1)
        nCmdShow = IsWindowVisible() ? SW_SHOW : ((GetStyle() & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    ShowWindow(nCmdShow);
    RecalcLayout();
    OnIdleUpdateCmdUI();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    CString text = m_strTitle;
    // A document "Report" in a frame titled "Editor" reads "Report - Editor"; the MDI frame puts
    // its own title first.
    if (bAddToTitle && doc && !doc->GetTitle().IsEmpty())
        text = doc->GetTitle() + " - " + m_strTitle;
    SetWindowText(text);
}

std::vector<CControlBar*> CFrameWnd::GetControlBars() const
{
    std::vector<CControlBar*> bars;
    // Only direct children with a permanent CControlBar object count. Hidden and floating bars are
    // in the list too, so callers leave them out where it matters. The list is a copy, and a
    // relayout during a walk over it does no harm to the walk.
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (auto* b = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(h)))
            bars.push_back(b);
    return bars;
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (CControlBar* b : GetControlBars())
        if (static_cast<UINT>(b->GetDlgCtrlID()) == nID)
            return b;
    return nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID)
{
    static const struct
    {
        UINT id;
        DWORD align;
    } kSides[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
                  {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
                  {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
                  {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT}};
    if (!pBar)
        return;
    // An id that is none of the four dock bars, 0 included, leaves the bar on the side it has now.
    DWORD align = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
    for (const auto& s : kSides)
        if (s.id == nDockBarID)
            align = s.align;
    // The side must be allowed by the bar and by the frame. A bar that accepts only top and bottom
    // and is asked to go left leaves no common bit, and nothing changes.
    if (!(align & pBar->GetDockStyle() & m_dwDockStyle))
        return;
    // CBRS_FLOATING is cleared together with the old side, since RecalcLayout passes over floating
    // bars.
    pBar->SetBarStyle((pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | align);
    RecalcLayout();
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The key, not its character: Alt+letter types none everywhere.
    if (pMsg->message == WM_SYSKEYDOWN && m_pMenuBar && m_pMenuBar->GetSafeHwnd()) {
        // A matching letter opens its entry and the key is used up; the call returns only when the
        // popup has closed. Other keys go on to the base class.
        const int entry = m_pMenuBar->MnemonicEntry(static_cast<UINT>(pMsg->wParam));
        if (entry >= 0) {
            m_pMenuBar->OpenEntry(entry);
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    // Each bar takes a strip off what the bars before it left. In a client of 800 x 600, a menu
    // bar of 20, a tool bar of 28 and a status bar of 22 leave the pane from y = 48 to 578. A side
    // bar that comes before the bottom bar reaches the full height beside it, so the order decides
    // who gets the corners.
    for (CControlBar* bar : GetControlBars()) {
        // The bar's own WS_VISIBLE bit is tested, which is set even while the frame itself is
        // hidden, so the layout can be made before the frame is first shown.
        if (!(bar->GetStyle() & WS_VISIBLE) || bar->IsFloating())
            continue;
        const DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        const BOOL horz = (align & CBRS_ORIENT_HORZ) != 0 || align == 0;
        const CSize sz = bar->CalcFixedLayout(TRUE, horz);
        if (align & CBRS_ALIGN_BOTTOM) {
            PlaceBar(bar, CRect(rc.left, rc.bottom - sz.cy, rc.right, rc.bottom));
            rc.bottom -= sz.cy;
        } else if (align & CBRS_ALIGN_LEFT) {
            PlaceBar(bar, CRect(rc.left, rc.top, rc.left + sz.cx, rc.bottom));
            rc.left += sz.cx;
        } else if (align & CBRS_ALIGN_RIGHT) {
            PlaceBar(bar, CRect(rc.right - sz.cx, rc.top, rc.right, rc.bottom));
            rc.right -= sz.cx;
        } else {
            PlaceBar(bar, CRect(rc.left, rc.top, rc.right, rc.top + sz.cy));
            rc.top += sz.cy;
        }
    }
    // Bars can need more than a small window has. The remaining rectangle is then made empty, so
    // the pane never gets a negative size.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    m_rcPane = rc;
    // In an MDI frame this pane is the MDI client, whose OnSize in turn refits the maximised
    // children.
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (!m_hWnd)
        return;
    CFrameWnd* target = this;
    for (CControlBar* bar : GetControlBars())
        bar->OnUpdateCmdUI(target, TRUE);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUIMsg(WPARAM, LPARAM)
{
    OnIdleUpdateCmdUI();
    return 0;
}

CString CFrameWnd::GetPrompt(UINT nID) { return StringPart(nID, 0); }
CString CFrameWnd::GetTip(UINT nID) { return StringPart(nID, 1); }

CWnd* CFrameWnd::GetMessageBar()
{
    // An MDI child has no status bar of its own in this scheme, so its messages go to the one on
    // the MDI frame.
    CFrameWnd* top = this;
    if (CMDIFrameWnd* mdi = GetMDIFrame())
        top = mdi;
    return top->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::SetMessageText(LPCSTR lpszText)
{
    if (auto* bar = dynamic_cast<CStatusBar*>(GetMessageBar()))
        bar->SetPaneText(0, lpszText ? lpszText : "");
}

void CFrameWnd::SetMessageText(UINT nID)
{
    // m_nFlyBy remembers which prompt is showing, with 0 for the idle message.
    m_nFlyBy = nID == AFX_IDS_IDLEMESSAGE ? 0 : nID;
    SetMessageText(GetPrompt(nID).GetString());
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // A text pointer in lParam takes precedence; without one, wParam is the id of the prompt to
    // show.
    if (lParam)
        SetMessageText(reinterpret_cast<LPCSTR>(lParam));
    else
        SetMessageText(static_cast<UINT>(wParam));
    return 0;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // Commands go to the active view, then the frame, then the application, and stop at the first
    // that handles them. A child frame does not ask the application, because the MDI frame that
    // called it does so afterwards; otherwise the application would be asked twice.
    if (CView* v = GetActiveView())
        if (v->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (!(GetStyle() & WS_CHILD))
        if (CWinApp* app = AfxGetApp())
            return app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The command may close this frame and delete the object. The saved handle must still be a
    // window and still belong to this object before any member is touched again.
    const HWND self = m_hWnd;
    const BOOL handled = CWnd::OnCommand(wParam, lParam);
    // What the idle time does after a command: the bars follow the new state.
    if (::IsWindow(self) && CWnd::FromHandlePermanent(self) == this) {
        CWnd* top = this;
        if (CMDIFrameWnd* mdi = GetMDIFrame())
            top = mdi;
        if (auto* f = dynamic_cast<CFrameWnd*>(top))
            f->OnIdleUpdateCmdUI();
    }
    return handled;
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->code == TTN_NEEDTEXT) {
        auto* tt = reinterpret_cast<NMTTDISPINFO*>(lParam);
        const CString tip = GetTip(static_cast<UINT>(hdr->idFrom));
        // A tip longer than szText is cut off. lpszText points into the notification's own buffer,
        // so the text outlives the local string.
        std::snprintf(tt->szText, sizeof tt->szText, "%s", tip.GetString());
        tt->lpszText = tt->szText;
        return TRUE;
    }
    if (hdr && hdr->code == TBN_HOTITEMCHANGE) {
        auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(hdr->hwndFrom));
        if (bar && (bar->GetBarStyle() & CBRS_FLYBY)) {
            const auto* hot = reinterpret_cast<NMTBHOTITEM*>(lParam);
            // An idNew of 0 means the pointer has left the buttons, which brings the idle message
            // back.
            SetMessageText(hot->idNew ? static_cast<UINT>(hot->idNew) : AFX_IDS_IDLEMESSAGE);
        }
        // FALSE lets the tool bar change its hot button; a nonzero answer would forbid it.
        return FALSE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CFrameWnd::UpdateMenuItems(CMenu* pPopup)
{
    if (!pPopup)
        return;
    // The count is read anew on each turn because an update handler may add or remove items, as
    // lists built at run time do.
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
        const UINT id = pPopup->GetMenuItemID(i);
        // Separators have id 0 and submenus answer -1; neither is a command that could be routed.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_pMenu = pPopup;
        // Items without any handler are greyed unless m_bAutoMenuEnable is off. Ids from 0xF000
        // up, the range of the Windows system commands, are left as they are.
        if (!OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr) && m_bAutoMenuEnable && id < 0xF000) {
            int probe = 0;
            ui.Enable(OnCmdMsg(id, CN_COMMAND, nullptr, &probe));
        }
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (!bSysMenu)
        UpdateMenuItems(pPopupMenu);
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Closing the main window ends the session's documents: if saving is refused or cancelled,
        // everything stays open. The documents are closed while the main window still exists.
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    if (doc && doc->GetViewCount() > 0) {
        // The document closes only with its last frame. If one view sits here and another in a
        // second frame, only this window is destroyed; if all views are in this frame,
        // OnCloseDocument does the closing and nothing here is touched after it.
        bool other = false;
        for (int i = 0; i < doc->GetViewCount(); ++i)
            if (doc->GetView(i)->GetParentFrame() != this)
                other = true;
        if (!other) {
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The frame gets WM_DESTROY before its children do, so the view is forgotten first and no
    // command is routed to it while it is being destroyed.
    m_pViewActive = nullptr;
    Default();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    if (CView* v = GetActiveView())
        v->SetFocus();
}

void CFrameWnd::PostNcDestroy()
{
    // With m_bAutoDelete set the frame must have been made with new, and nothing may use the
    // object after this call.
    if (m_bAutoDelete)
        delete this;
}

CFrameWnd* AfxGetParentFrame(const CWnd* pWnd)
{
    if (!pWnd || !pWnd->m_hWnd)
        return nullptr;
    // The search starts at the parent, so a frame given here answers the frame around it, never
    // itself.
    for (HWND h = ::GetParent(pWnd->m_hWnd); h; h = ::GetParent(h))
        if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h)))
            return f;
    return nullptr;
}

// ---- MDI ----

BEGIN_MESSAGE_MAP(CMDIClientWnd, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CMDIClientWnd::OnSize(UINT, int cx, int cy)
{
    if (!m_pFrame)
        return;
    for (CMDIChildWnd* c : m_pFrame->GetChildFrames())
        if (c->IsMaximized())
            c->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    // Set before the window is created, since WM_SIZE can arrive during creation. m_hWndMDIClient
    // is still empty then, and GetChildFrames answers an empty list for that case.
    m_wndMDIClient.m_pFrame = this;
    if (!m_wndMDIClient.CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
        return FALSE;
    m_hWndMDIClient = m_wndMDIClient.m_hWnd;
    return TRUE;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const
{
    std::vector<CMDIChildWnd*> children;
    if (!m_hWndMDIClient)
        return children;
    for (HWND h = ::GetWindow(m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (auto* c = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(h)))
            children.push_back(c);
    return children;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    if (pbMaximized)
        *pbMaximized = m_pActiveChild && m_pActiveChild->IsMaximized();
    return m_pActiveChild;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    auto* next = dynamic_cast<CMDIChildWnd*>(pWndActivate);
    CMDIChildWnd* old = m_pActiveChild;
    if (next == old)
        return;
    // The new child is recorded first, so title, menu and command routing already refer to it when
    // the two children are told. A NULL or a window that is no MDI child leaves no child active.
    m_pActiveChild = next;
    if (old)
        old->OnMDIActivate(FALSE, next, old);
    if (next) {
        next->BringWindowToTop();
        next->OnMDIActivate(TRUE, next, old);
    }
    OnUpdateFrameTitle(TRUE);
    OnIdleUpdateCmdUI();
}

void CMDIFrameWnd::MDINext()
{
    std::vector<CMDIChildWnd*> c = GetChildFrames();
    if (c.size() < 2)
        return;
    auto it = std::find(c.begin(), c.end(), m_pActiveChild);
    // The child after the active one is taken, wrapping at the end: with three children, index 0
    // leads to 1 and index 2 to 3 % 3 = 0. Without an active child the first is taken.
    size_t i = it == c.end() ? 0 : static_cast<size_t>(it - c.begin() + 1) % c.size();
    MDIActivate(c[i]);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() { return m_pActiveChild ? static_cast<CFrameWnd*>(m_pActiveChild) : this; }

CView* CMDIFrameWnd::GetActiveView() const { return m_pActiveChild ? m_pActiveChild->GetActiveView() : nullptr; }

CDocument* CMDIFrameWnd::GetActiveDocument() { return m_pActiveChild ? m_pActiveChild->GetActiveDocument() : nullptr; }

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    CString text = m_strTitle;
    if (bAddToTitle && doc && !doc->GetTitle().IsEmpty())
        text = m_strTitle + " - " + doc->GetTitle();
    SetWindowText(text);
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The active child passes the command through its view and itself first; only what it leaves
    // reaches this frame and then the application.
    if (m_pActiveChild && m_pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWinApp* app = AfxGetApp())
        return app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs); }

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CString title = StringPart(nIDResource, 0);
    m_strTitle = title;
    m_nIDHelp = nIDResource;
    // Without a parent the application's main window is used; if that is no MDI frame, the child
    // cannot be created. The document menu loaded below belongs to this child and is freed by the
    // destructor of CFrameWnd.
    auto* mdi = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : MainWindow());
    if (!mdi)
        return FALSE;
    // The document's menu, which the MDI frame shows while the child is active.
    if (mx::ui::FindMenuTemplate(nIDResource)) {
        CMenu m;
        if (m.LoadMenu(nIDResource))
            m_hMenuDefault = m.Detach();
    }
    return Create(nullptr, m_strTitle, dwDefaultStyle, CRect(0, 0, 0, 0), mdi, pContext);
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (!pParentWnd)
        pParentWnd = dynamic_cast<CMDIFrameWnd*>(MainWindow());
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient)
        return FALSE;
    m_pMDIFrame = pParentWnd;
    CREATESTRUCT cs{pContext, nullptr, nullptr, pParentWnd->m_hWndMDIClient, 0, 0, 0, 0,
                    static_cast<LONG>(dwStyle | WS_CHILD), lpszWindowName, lpszClassName, 0};
    // PreCreateWindow may change the class, name, style and extended style, which are read back
    // below. Its position fields are not read; the rectangle is worked out here.
    if (!PreCreateWindow(cs))
        return FALSE;
    const DWORD style = static_cast<DWORD>(cs.style) & ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE);
    // A new child is maximised when it asks to be or when the active one is.
    BOOL maximize = (style & WS_MAXIMIZE) != 0;
    if (pParentWnd->m_pActiveChild && pParentWnd->m_pActiveChild->IsMaximized())
        maximize = TRUE;
    CRect client;
    pParentWnd->m_wndMDIClient.GetClientRect(&client);
    CRect r(rect);
    if (maximize)
        r = client;
    else if (r.IsRectEmpty()) {
        // New children step down and right by 24, starting over after eight. With three children
        // open in a client of 900 x 600 the next is at 72, 72 and measures 600 x 400.
        const int n = static_cast<int>(pParentWnd->GetChildFrames().size()) % 8;
        r = CRect(n * 24, n * 24, n * 24 + client.Width() * 2 / 3, n * 24 + client.Height() * 2 / 3);
    }
    m_bMaximized = maximize;
    static UINT nextId = 0xFF00;
    // A maximised child shows no caption or sizing frame of its own.
    const DWORD frame = maximize ? (WS_CAPTION | WS_THICKFRAME) : 0;
    // Maximising is done by size and by m_bMaximized, not by the window style, so WS_MAXIMIZE is
    // removed. WS_VISIBLE is removed too, and the child is shown only once its creation has
    // succeeded.
    if (!CWnd::CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, style & ~(WS_MAXIMIZE | WS_VISIBLE | frame), r,
                        &pParentWnd->m_wndMDIClient, nextId++, pContext))
        return FALSE;
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CMDIChildWnd::MDIActivate()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize()
{
    m_bMaximized = TRUE;
    if (m_pMDIFrame) {
        CRect client;
        m_pMDIFrame->m_wndMDIClient.GetClientRect(&client);
        SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CMDIChildWnd::MDIRestore()
{
    m_bMaximized = FALSE;
    if (m_pMDIFrame) {
        CRect client;
        m_pMDIFrame->m_wndMDIClient.GetClientRect(&client);
        // Restoring puts the child at the client's top left corner with two thirds of its size:
        // 900 x 600 gives 600 x 400.
        SetWindowPos(nullptr, 0, 0, client.Width() * 2 / 3, client.Height() * 2 / 3, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CMDIChildWnd::MDIDestroy() { DestroyWindow(); }

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = SW_SHOW;
    // SW_SHOWMAXIMIZED is not passed to Windows, because a maximised child is only a child sized
    // to the client area, which MDIMaximize does afterwards.
    ShowWindow(nCmdShow == SW_SHOWMAXIMIZED ? SW_SHOW : nCmdShow);
    if (nCmdShow == SW_SHOWMAXIMIZED)
        m_bMaximized = TRUE;
    if (m_bMaximized)
        MDIMaximize();
    RecalcLayout();
    MDIActivate();
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*)
{
    if (!m_pMDIFrame)
        return;
    // The frame shows the document's menu while a child is active.
    HMENU menu = bActivate && m_hMenuDefault ? m_hMenuDefault : m_pMDIFrame->m_hMenuDefault;
    // A child without a menu brings back the frame's own, and if that is missing as well the
    // present menu stays. The menu bar notices the change at its next OnUpdateCmdUI, which
    // MDIActivate triggers after this call.
    if (menu && ::GetMenu(m_pMDIFrame->m_hWnd) != menu)
        ::SetMenu(m_pMDIFrame->m_hWnd, menu);
    if (bActivate)
        if (CView* v = GetActiveView())
            v->SetFocus();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    // The child shows the document's title alone; the MDI frame then rebuilds its own title from
    // the active child's document.
    if (bAddToTitle && doc)
        SetWindowText(doc->GetTitle());
    if (m_pMDIFrame)
        m_pMDIFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnClose() { CFrameWnd::OnClose(); }

void CMDIChildWnd::OnDestroy()
{
    CMDIFrameWnd* mdi = m_pMDIFrame;
    if (mdi && mdi->m_pActiveChild == this) {
        // Deactivating first puts the frame's own menu back, where it has one, before this child's
        // menu is freed. The active pointer is then cleared, so that MDIActivate below does not
        // notify a child that is being destroyed.
        OnMDIActivate(FALSE, nullptr, this);
        mdi->m_pActiveChild = nullptr;
        CMDIChildWnd* next = nullptr;
        // The loop runs to the end, so the last other child in z-order is chosen: with this child,
        // B and C in that order, C becomes active.
        for (CMDIChildWnd* c : mdi->GetChildFrames())
            if (c != this)
                next = c;
        CFrameWnd::OnDestroy();
        if (next)
            mdi->MDIActivate(next);
        else {
            // With no child left, MDIActivate(nullptr) would return at once as nothing changes, so
            // the title and the bars are updated here directly.
            mdi->OnUpdateFrameTitle(TRUE);
            mdi->OnIdleUpdateCmdUI();
        }
        return;
    }
    CFrameWnd::OnDestroy();
}
