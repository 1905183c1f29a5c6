// The report program's frames, owner-drawn menus and flat tool bar.
#include "MainFrame.h"

#include <algorithm>

#include "MxCommCtrl.h"
#include "ReportApp.h"
#include "ReportResource.h"
#include "UiResource.h"
#include "WinApp.h"

namespace {

// Stands in an Item's nKind for a separator, where a command's item holds its id.
constexpr int kSeparator = -3;

}  // namespace

// ---- CSpawnMenu ----

CSpawnMenu::CSpawnMenu()
    : m_crText(::GetSysColor(COLOR_MENUTEXT)), m_crHiText(::GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_crFace(::GetSysColor(COLOR_BTNFACE)), m_crMenu(::GetSysColor(COLOR_MENU)),
      m_crHighlight(::GetSysColor(COLOR_HIGHLIGHT)), m_crBtnHi(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_crShadow(::GetSysColor(COLOR_BTNSHADOW)), m_crGray(::GetSysColor(COLOR_GRAYTEXT))
{
    // The size is in tenths of a point: 90 is 9 points. MeasureItem and DrawItem must use this
    // same font, or the measured width would not fit the drawn text.
    m_font.CreatePointFont(90, "宋体");
}

CSpawnMenu::~CSpawnMenu() = default;

BOOL CSpawnMenu::LoadToolBarResource(UINT nID)
{
    const TOOLBARDATA* t = mx::ui::FindToolBarTemplate(nID);
    if (!t)
        return FALSE;
    m_images.DeleteImageList();
    // The grey given here is the mask colour: pixels of it in the bitmap are left transparent.
    if (!m_images.Create(nID, t->cx, 0, RGB(192, 192, 192)))
        return FALSE;
    m_sizeImage = CSize(t->cx, t->cy);
    m_commands.clear();
    int image = 0;
    // Id 0 is a separator and has no picture, so it takes no image number: items 10, 0, 11 give
    // image 0 to 10 and image 1 to 11.
    for (UINT id : t->items)
        if (id)
            m_commands.emplace_back(image++, id);
    return TRUE;
}

// The result is -1 for a command without a tool bar picture; DrawItem tests for that before it
// draws one.
int CSpawnMenu::FindImageOfCommand(UINT nID) const
{
    for (const auto& [image, id] : m_commands)
        if (id == nID)
            return image;
    return -1;
}

// The pointer leads into m_items, so a later RemapMenu of the same id changes what it shows. It is
// null for an id that was never remapped.
const CSpawnMenu::Item* CSpawnMenu::FindItem(UINT nID) const
{
    auto it = m_items.find(nID);
    return it == m_items.end() ? nullptr : &it->second;
}

// Moves each command's text into m_items and marks the entry owner-drawn. It may run on the same
// popup each time it opens, because entries already converted are passed over.
void CSpawnMenu::RemapMenu(CMenu* pMenu)
{
    if (!pMenu)
        return;
    // Popup entries keep the toolkit's drawing (their submenus open as
    // usual); commands and separators are drawn here.
    for (int i = pMenu->GetMenuItemCount() - 1; i >= 0; --i) {
        const UINT state = pMenu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        // Must come before the flags are tested: for an entry with a submenu, GetMenuState reports
        // the submenu's item count in the high byte, so a count of 1 would read as MF_OWNERDRAW
        // (0x100).
        if (::GetSubMenu(pMenu->m_hMenu, i))
            continue;
        if (state & (MF_OWNERDRAW | MF_BITMAP))
            continue;
        Item item;
        item.hMenu = pMenu->m_hMenu;
        const UINT id = pMenu->GetMenuItemID(i);
        if (state & MF_SEPARATOR) {
            item.nKind = kSeparator;
            item.strText = "--";
            // Separators have no id of their own, so they all share entry 0, which MeasureItem and
            // DrawItem find through item id 0.
            m_items[0] = item;
            pMenu->ModifyMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_OWNERDRAW | MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // The text has to be read before ModifyMenu below, which replaces the entry's string with
        // no data.
        pMenu->GetMenuString(static_cast<UINT>(i), item.strText, MF_BYPOSITION);
        item.strText = item.strText.Left(127);
        item.nKind = static_cast<int>(id);
        item.nImage = FindImageOfCommand(id);
        // The key is the command id alone, so a command that stands in two menus keeps the text
        // and hMenu of the menu remapped last.
        m_items[id] = item;
        // ModifyMenu sets the flags anew, so the check mark and the greyed or disabled state are
        // passed on or they would be lost.
        pMenu->ModifyMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_OWNERDRAW | (state & (MF_CHECKED | MF_GRAYED | MF_DISABLED)),
                          id, nullptr);
    }
}

BOOL CSpawnMenu::IsOwnerDrawn(HMENU hMenu, UINT nItem, BOOL bByPosition) const
{
    const UINT state = ::GetMenuState(hMenu, nItem, bByPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    // The value -1 means there is no such entry. It is tested first because it has every flag bit
    // set.
    if (state == static_cast<UINT>(-1) || (state & MF_SEPARATOR) || !(state & MF_OWNERDRAW))
        return FALSE;
    const UINT id = bByPosition ? ::GetMenuItemID(hMenu, static_cast<int>(nItem)) : nItem;
    return FindItem(id) != nullptr;
}

// FALSE means the entry is not one of this menu's, and the frame then hands the message to its
// base class.
BOOL CSpawnMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (!lpMIS || lpMIS->CtlType != ODT_MENU)
        return FALSE;
    const Item* item = FindItem(lpMIS->itemID);
    if (!item)
        return FALSE;
    if (item->nKind == kSeparator) {
        lpMIS->itemWidth = 10;
        // Leaves room for the two lines that DrawItem puts 2 and 3 pixels below the top.
        lpMIS->itemHeight = 6;
        return TRUE;
    }
    // The message brings no device context, so the text is measured on a memory one with the menu
    // font.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&m_font);
    if (item->strText.IsEmpty()) {
        lpMIS->itemWidth = 100;
        lpMIS->itemHeight = static_cast<UINT>(m_sizeImage.cy + 5);
    } else {
        CString shown = item->strText;
        // The '&' marks the access key and is not drawn, so it must not add to the width.
        shown.Remove('&');
        const CSize text = dc.GetTabbedTextExtent(shown, shown.GetLength(), 0, nullptr);
        const int height = std::max<int>(m_sizeImage.cy + 5, text.cy);
        lpMIS->itemHeight = static_cast<UINT>(height);
        // DrawItem gives the picture a square as wide as the row is high and insets the text by 2
        // and 15 pixels, 17 together. With a 16 by 15 picture and text of 60 by 12, the height is
        // max(20, 12) = 20 and the width 60 + 17 + 20 + 24 = 121. In a row of that size the text
        // area runs from 22 to 106, 84 pixels for the 60 needed.
        lpMIS->itemWidth = static_cast<UINT>(text.cx + 17 + std::max<int>(m_sizeImage.cx, height) + 24);
    }
    dc.SelectObject(old);
    return TRUE;
}

BOOL CSpawnMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS || lpDIS->CtlType != ODT_MENU)
        return FALSE;
    const Item* item = FindItem(lpDIS->itemID);
    if (!item)
        return FALSE;
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CRect r(lpDIS->rcItem);
    if (item->nKind == kSeparator) {
        dc->FillSolidRect(r, m_crMenu);
        dc->FillSolidRect(r.left + 2, r.top + 2, r.Width() - 4, 1, m_crShadow);
        dc->FillSolidRect(r.left + 2, r.top + 3, r.Width() - 4, 1, m_crBtnHi);
        return TRUE;
    }
    // Greyed and checked are read from the menu itself, so a change made after the remapping
    // shows. An entry that is no longer found is drawn as enabled and unchecked.
    const UINT state = ::GetMenuState(item->hMenu, lpDIS->itemID, MF_BYCOMMAND);
    const BOOL selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const BOOL enabled = state == static_cast<UINT>(-1) || !(state & (MF_GRAYED | MF_DISABLED));
    const BOOL checked = state != static_cast<UINT>(-1) && (state & MF_CHECKED);
    CFont* oldFont = dc->SelectObject(const_cast<CFont*>(&m_font));
    // Transparent text is needed for the embossed look below, where a second text is drawn over
    // the first.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const CRect square(r.left, r.top, r.left + r.Height(), r.bottom);
    CRect back = r;
    // With a picture or a check mark the highlight begins to the right of the square; without
    // either it covers the whole row.
    if (item->nImage >= 0 || checked)
        back.left = square.right;
    dc->FillSolidRect(r, m_crMenu);
    dc->FillSolidRect(back, selected ? m_crHighlight : m_crMenu);
    const COLORREF oldColor = dc->SetTextColor(selected ? m_crHiText : m_crText);
    if (item->nImage >= 0) {
        // The light colour at the top left makes the square look raised, the reverse order sunken.
        // An entry both selected and checked is drawn raised.
        if (selected && enabled)
            dc->Draw3dRect(square, m_crBtnHi, m_crShadow);
        else if (checked)
            dc->Draw3dRect(square, m_crShadow, m_crBtnHi);
        // Centres the picture: in a square of 20, one of 16 by 15 starts 2 pixels in and 2 down.
        const CPoint at(square.left + (square.Width() - m_sizeImage.cx) / 2, square.top + (square.Height() - m_sizeImage.cy) / 2);
        m_images.Draw(dc, item->nImage, at, enabled ? ILD_NORMAL : ILD_BLEND50);
    } else if (checked) {
        // The check mark, a little above the middle of the square.
        const int cx = square.left + square.Width() / 2, cy = square.top + square.Height() / 2 - 2;
        CPen pen(PS_SOLID, 2, selected ? m_crHiText : m_crText);
        CPen* oldPen = dc->SelectObject(&pen);
        dc->MoveTo(cx - 4, cy);
        dc->LineTo(cx - 1, cy + 3);
        dc->LineTo(cx + 5, cy - 3);
        // The pen is destroyed at the end of this block, so it must be out of the device context
        // by then.
        dc->SelectObject(oldPen);
    }
    // The text starts after the square even when the square is empty, so the captions of a menu
    // line up.
    CRect text(square.right + 2, r.top, r.right - 15, r.bottom);
    CString command = item->strText, accel;
    // A caption such as "Open\tCtrl+O" is split at the tab: the command is drawn at the left edge,
    // the shortcut at the right.
    const int tab = command.Find('\t');
    if (tab >= 0) {
        accel = command.Mid(tab + 1);
        command = command.Left(tab);
    }
    auto draw = [&](CRect rc, COLORREF colour) {
        dc->SetTextColor(colour);
        dc->DrawText(command, rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (!accel.IsEmpty())
            dc->DrawText(accel, rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    };
    // A disabled entry is a light copy moved by one pixel with the grey text over it, so the light
    // one must be drawn first. On the highlight it is drawn once, in the menu colour.
    if (!enabled && !selected) {
        CRect emboss = text;
        emboss.OffsetRect(1, 1);
        draw(emboss, m_crBtnHi);
        draw(text, m_crGray);
    } else if (!enabled)
        draw(text, m_crMenu);
    else
        draw(text, selected ? m_crHiText : m_crText);
    // The device context belongs to the sender of the message, so its colour, mode and font are
    // put back.
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    return TRUE;
}

// Finds the entry whose access key was typed. A match at position 4 returns MAKELRESULT(4, 2),
// which is 0x20004; no match returns 0. The search runs from the bottom, so of two entries with
// the same letter the lower one is taken.
LRESULT CSpawnMenu::MenuChar(UINT nChar, CMenu* pMenu) const
{
    if (!pMenu)
        return 0;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of Chinese text would give as plain char.
    const char typed = static_cast<char>(std::tolower(static_cast<unsigned char>(nChar)));
    for (int i = pMenu->GetMenuItemCount() - 1; i >= 0; --i) {
        // Passes over separators and foreign entries, and makes sure that FindItem below finds the
        // item, which is why its result is not tested.
        if (!IsOwnerDrawn(pMenu->m_hMenu, static_cast<UINT>(i), TRUE))
            continue;
        const Item* item = FindItem(pMenu->GetMenuItemID(i));
        CString text = item->strText;
        text.MakeLower();
        const int amp = text.Find('&');
        if (amp >= 0 && amp + 1 < text.GetLength() && text[amp + 1] == typed)
            return MAKELRESULT(i, 2);
    }
    return 0;
}

// Updates this menu through the target frame, then goes down into each submenu. GetSubMenu gives
// null for a plain command, which ends the descent there.
void CSpawnMenu::UpdateMenu(CMenu* pMenu, CFrameWnd* pTarget)
{
    if (!pMenu || !pTarget)
        return;
    pTarget->UpdateMenuItems(pMenu);
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i)
        if (CMenu* sub = pMenu->GetSubMenu(i))
            UpdateMenu(sub, pTarget);
}

// ---- frames ----

IMPLEMENT_DYNAMIC(CSpawnMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNAMIC(CSpawnMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CSpawnMDIFrameWnd, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_INITMENUPOPUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

int CSpawnMDIFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // The menu bar's hover tracking is the toolkit's; the timer checks that
    // the raised entry goes when the mouse has left.
    for (int attempt = 0; attempt < 9999 && !m_nTimer; ++attempt)
        m_nTimer = SetTimer(1, 100);
    // The window is created even when no timer could be had; m_nTimer is then 0 and OnDestroy has
    // nothing to stop.
    return 0;
}

void CSpawnMDIFrameWnd::OnDestroy()
{
    // The timer is stopped while the window still exists, before the base class does its part.
    if (m_nTimer)
        KillTimer(m_nTimer);
    m_nTimer = 0;
    CMDIFrameWnd::OnDestroy();
}

void CSpawnMDIFrameWnd::OnTimer(UINT_PTR) {}

void CSpawnMDIFrameWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
{
    if (!m_menu.DrawItem(lpDIS))
        CMDIFrameWnd::OnDrawItem(nIDCtl, lpDIS);
}

void CSpawnMDIFrameWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS)
{
    if (!m_menu.MeasureItem(lpMIS))
        CMDIFrameWnd::OnMeasureItem(nIDCtl, lpMIS);
}

void CSpawnMDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    // The base class goes first, so that RemapMenu copies the texts and flags as it leaves them.
    // The system menu keeps the toolkit's drawing.
    CMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (!bSysMenu)
        m_menu.RemapMenu(pPopupMenu);
}

BEGIN_MESSAGE_MAP(CSpawnMDIChildWnd, CMDIChildWnd)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

void CSpawnMDIChildWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
{
    if (!m_menu.DrawItem(lpDIS))
        CMDIChildWnd::OnDrawItem(nIDCtl, lpDIS);
}

void CSpawnMDIChildWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS)
{
    if (!m_menu.MeasureItem(lpMIS))
        CMDIChildWnd::OnMeasureItem(nIDCtl, lpMIS);
}

void CSpawnMDIChildWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CMDIChildWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (!bSysMenu)
        m_menu.RemapMenu(pPopupMenu);
}

// ---- CFlatToolBar ----

BEGIN_MESSAGE_MAP(CFlatToolBar, CToolBar)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CFlatToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // A flat bar would keep stale pictures: any changed state repaints it.
    std::vector<int> before;
    // Keeps one state per button, by position. The loop after the update reads the same positions,
    // so an update handler must not add buttons to this bar.
    for (int i = 0; i < GetCount(); ++i)
        before.push_back(static_cast<int>(SendMessage(TB_GETSTATE, GetItemID(i))));
    CToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    for (int i = 0; i < GetCount(); ++i)
        if (before[static_cast<size_t>(i)] != static_cast<int>(SendMessage(TB_GETSTATE, GetItemID(i)))) {
            // One call repaints the whole bar, so the first difference is enough.
            Invalidate();
            break;
        }
}

BOOL CFlatToolBar::OnEraseBkgnd(CDC* pDC)
{
    CRect r;
    GetClientRect(&r);
    pDC->FillSolidRect(r, ::GetSysColor(COLOR_BTNFACE));
    // Drawn after the fill, which would otherwise cover the gripper and the separator lines.
    DrawDecorations(pDC);
    return TRUE;
}

void CFlatToolBar::DrawDecorations(CDC* pDC)
{
    const COLORREF hi = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    CRect client;
    GetClientRect(&client);
    if (!IsFloating()) {
        // The double gripper at the leading edge.
        if (IsHorizontal()) {
            // Two raised bars, each 3 pixels wide, at 1 to 3 and 5 to 7, with 2 pixels left free
            // above and below. A vertical bar has the same pair lying across its top.
            pDC->Draw3dRect(1, 2, 3, client.Height() - 4, hi, shadow);
            pDC->Draw3dRect(5, 2, 3, client.Height() - 4, hi, shadow);
        } else {
            pDC->Draw3dRect(2, 1, client.Width() - 4, 3, hi, shadow);
            pDC->Draw3dRect(2, 5, client.Width() - 4, 3, hi, shadow);
        }
    }
    for (int i = 0; i < GetCount(); ++i) {
        if (GetButtonStyle(i) != TBSTYLE_SEP)
            continue;
        CRect s;
        GetItemRect(i, &s);
        // Separators wider than 8 pixels stay blank, as do those with an empty rectangle.
        if (s.Width() > 8 || s.IsRectEmpty())
            continue;
        // The line is 2 pixels wide in the middle of the gap: a separator at 40 with width 8 has
        // it at 43 and 44. The dark colour comes first here, so it looks cut in where the gripper
        // looks raised.
        if (IsHorizontal())
            pDC->Draw3dRect(s.left + s.Width() / 2 - 1, s.top, 2, s.Height(), shadow, hi);
        else
            pDC->Draw3dRect(s.left - GetButtonSize().cx, s.bottom + 1, GetButtonSize().cx, 2, shadow, hi);
    }
}

// ---- CMainFrame ----

BEGIN_MESSAGE_MAP(CMainFrame, CSpawnMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_HELP_TOPICS, OnHelpTopics)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() { m_menu.LoadToolBarResource(IDR_MAINFRAME); }

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Replaces the style that was passed in as a whole; the base class runs afterwards and sees
    // this one.
    cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE;
    return CSpawnMDIFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CSpawnMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // The bar must exist before its buttons can be loaded. A failure of either returns -1, which
    // makes the creation of the frame fail.
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM, CRect(0, 0, 0, 0),
                               AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_ALIGN_TOP);
    // Docking has to be allowed on both sides, by the bar here and by the frame in the next line.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    // Comes after LoadToolBar, since the button has to be there before it can be hidden.
    m_wndToolBar.HideButton(ID_FORMAT_STATE);
    m_wndToolBar.SetWindowText("工具栏");
    // The status bar sits with the tool bar at the top, one message pane.
    static const UINT indicators[] = {ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, 1))
        return -1;
    // The pane exists only once SetIndicators has run.
    m_wndStatusBar.SetPaneText(0, GetPrompt(AFX_IDS_IDLEMESSAGE));
    return 0;
}

// Converts the popups directly under the menu bar; deeper ones are converted by OnInitMenuPopup as
// they open. The entries of the bar itself are left as they are, and one without a popup gives a
// null menu, which RemapMenu ignores.
void CMainFrame::RemapMenuBar()
{
    if (CMenu* bar = CMenu::FromHandle(::GetMenu(m_hWnd))) {
        for (int i = 0; i < bar->GetMenuItemCount(); ++i)
            m_menu.RemapMenu(bar->GetSubMenu(i));
        ::SetMenu(m_hWnd, bar->m_hMenu);
        DrawMenuBar();
    }
}

void CMainFrame::OnHelpTopics()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0x20000 + IDR_MAINFRAME, HELP_CONTEXT);
}

CMainFrame* ReportMainFrame()
{
    // Null when there is no application object, no main window yet, or a main window of another
    // class, so callers must test the result.
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

// ---- CChildFrame ----

IMPLEMENT_DYNCREATE(CChildFrame, CSpawnMDIChildWnd)

CChildFrame::CChildFrame() { m_menu.LoadToolBarResource(IDR_MAINFRAME); }

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Sets the whole style here too, so each child window opens maximised whatever style was
    // passed in.
    cs.style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_MAXIMIZE;
    return CSpawnMDIChildWnd::PreCreateWindow(cs);
}
