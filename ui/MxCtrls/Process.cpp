// The command processor of the module windows.
#include "Process.h"

#include <algorithm>

#include "BaseCommands.h"
#include "MxDialog.h"
#include "MxMessageBox.h"
#include "MxTitleWnd.h"

namespace {

// Module-wide beep flags of the two pointer models.
BOOL g_bMoveBeep = TRUE;
// Armed when the pointer is off all pictures and spent by the first move onto one. It starts
// FALSE, so a pointer already resting on a picture when the window opens makes no sound.
BOOL g_bMainBeep = FALSE;

// A COLORREF is laid out as 0x00BBGGRR, so this one is red 0xC0, green 0x94, blue 0x88.
const COLORREF kDlgColour = static_cast<COLORREF>(0x8894C0);
const COLORREF kLightColour = static_cast<COLORREF>(0x3FFFFF);

// The tool bar of a module window: a child along the top without the divider
// line, under the frame's tool-bar id; once filled with buttons it is flat,
// shows tooltips and wraps its buttons.
constexpr DWORD kToolBarCreateStyle = WS_CHILD | WS_VISIBLE | CCS_TOP | CCS_NODIVIDER;
constexpr DWORD kToolBarLookStyle = TBSTYLE_FLAT | TBSTYLE_WRAPABLE | TBSTYLE_TOOLTIPS | CCS_TOP;
constexpr UINT kToolBarID = 0xE800;
// Pins the style bits to exact values, so a changed flag definition stops the build instead of
// altering the bar.
static_assert(kToolBarCreateStyle == 0x50000041 && kToolBarLookStyle == 0x0B01);

}  // namespace

// m_closeBoxResult starts empty, which leaves the close box to the window's base class until
// SetCloseBoxResult is called.
CProcess::CProcess(CWnd* pWnd)
    : m_pWnd(pWnd), m_ptCursor(0, 0), m_pPopupMenu(nullptr), m_pToolBar(nullptr), m_pStatusBar(nullptr),
      m_pMenuList(nullptr), m_pMenuBar(nullptr), m_bModeless(FALSE), m_pToolBarWnd(nullptr), m_pDlgBrush(nullptr),
      m_nCommandID(0), m_bKeyMode(FALSE), m_nHoverID(0), m_nUpID(0), m_nDownID(0), m_nLightID(0), m_nLastID(0),
      m_bCanRestore(TRUE)
{
}

CProcess::~CProcess()
{
    if (m_pPopupMenu)
        m_pPopupMenu->DestroyMenu();
    delete m_pPopupMenu;
    // m_pToolBar and m_pToolBarWnd point to the same object, so it is deleted through this pointer
    // alone.
    delete m_pToolBarWnd;
    delete m_pStatusBar;
    delete m_pDlgBrush;
    delete m_pMenuBar;
    if (m_pMenuList) {
        for (CMenu* p : *m_pMenuList) {
            if (p)
                p->DestroyMenu();
            delete p;
        }
        delete m_pMenuList;
    }
    m_pPopupMenu = nullptr;
    m_pToolBar = nullptr;
    m_pToolBarWnd = m_pStatusBar = m_pMenuBar = nullptr;
    m_pDlgBrush = nullptr;
    m_pMenuList = nullptr;
}

BOOL CProcess::OnCommandQuery() { return FALSE; }

void CProcess::RefreshDisplay() { ShowCenterWindow(); }

BOOL CProcess::CreateTheDialog(UINT nIDTemplate, CWnd* pParent)
{
    // Set before the window exists, because DoPostNcDestroy reads it to decide whether the dialog
    // object must be deleted.
    m_bModeless = TRUE;
    // A result window ends itself through its own close body.
    if (auto* pResult = dynamic_cast<CMxResultDialog*>(m_pWnd))
        return pResult->CreateSelfDeleting(nIDTemplate, pParent);
    auto* pDlg = dynamic_cast<CDialog*>(m_pWnd);
    return pDlg ? pDlg->Create(nIDTemplate, pParent) : FALSE;
}

BOOL CProcess::DoPostNcDestroy(CDialog* pDialog)
{
    if (!m_bModeless)
        return FALSE;
    delete pDialog;  // this object goes with it when it is the dialog's mix-in
    // The members may be gone by now, so nothing after the delete may use them. A caller that gets
    // TRUE must likewise leave the object alone.
    return TRUE;
}

void CProcess::ProcessInitDialog()
{
    if (!m_pWnd)
        return;
    m_pWnd->CenterWindow();
    // FALSE asks for the window's own copy of the system menu, so other windows keep theirs.
    // Removal by position renumbers the entries that follow, so the order of the two calls
    // matters.
    if (HMENU h = ::GetSystemMenu(m_pWnd->m_hWnd, FALSE)) {
        ::RemoveMenu(h, kMxSysMenuMaximize, MF_BYPOSITION);
        ::RemoveMenu(h, kMxSysMenuSize, MF_BYPOSITION);
    }
}

BOOL CProcess::ProcessWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a window only the close command can be answered, and only by an override of
    // OnCloseBox, since the base version needs a dialog.
    if (!m_pWnd)
        return message == WM_SYSCOMMAND && (wParam & kMxSysCommandMask) == SC_CLOSE && OnCloseBox();
    switch (message) {
    case WM_SHOWWINDOW:
        // Arrives when the owner is restored, and also from ShowCenterWindow, which sends it by
        // hand. FALSE is returned afterwards so that default processing still runs.
        if (lParam == SW_PARENTOPENING && m_bCanRestore)
            m_pWnd->ShowWindow(m_pWnd->IsIconic() ? SW_MINIMIZE : SW_RESTORE);
        return FALSE;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && !m_pWnd->IsIconic()) {
            m_pWnd->ShowWindow(SW_MINIMIZE);
            return TRUE;
        }
        return FALSE;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of wParam internally for system commands, so the value is
        // masked before it is compared.
        if ((wParam & kMxSysCommandMask) == SC_RESTORE)
            m_bCanRestore = TRUE;
        else if ((wParam & kMxSysCommandMask) == SC_CLOSE) {
            // Cleared before the close runs, so that a window which is only hidden does not
            // reappear when its owner is restored. SC_RESTORE and ShowCenterWindow set it again.
            m_bCanRestore = FALSE;
            return OnCloseBox();
        }
        return FALSE;
    default: return FALSE;
    }
}

BOOL CProcess::OnCloseBox()
{
    auto* pDialog = dynamic_cast<CDialog*>(m_pWnd);
    // The optional separates "no result set" from a result of 0, which is a valid value to end a
    // dialog with.
    if (!m_closeBoxResult || !pDialog)
        return FALSE;
    pDialog->EndDialog(*m_closeBoxResult);
    return TRUE;
}

void CProcess::ShowCenterWindow()
{
    if (!m_pWnd)
        return;
    // Restoring comes first so that CenterWindow works with the normal size and not with that of
    // an icon.
    m_pWnd->ShowWindow(SW_RESTORE);
    // Must precede the SendMessage below, whose WM_SHOWWINDOW branch in ProcessWindowProc tests
    // this flag.
    m_bCanRestore = TRUE;
    m_pWnd->CenterWindow();
    m_pWnd->BringWindowToTop();
    m_pWnd->SendMessage(WM_SHOWWINDOW, kMxShowFullScreen, SW_PARENTOPENING);
    m_pWnd->ShowWindow(SW_SHOW);
}

// Opens submenu nPopup of menu nMenuID at the top right corner of control nCtrlID. With id 0 or no
// such control it opens at m_ptCursor, the screen point saved by the last mouse handler. The
// chosen command reaches m_pWnd as WM_COMMAND.
void CProcess::PopupAMenu(UINT nCtrlID, UINT nMenuID, int nPopup)
{
    if (!m_pWnd)
        return;
    if (!m_pPopupMenu)
        m_pPopupMenu = new CMenu;
    // One CMenu object serves every popup, so the previous menu is destroyed before the next is
    // loaded. The submenu belongs to the loaded menu, which therefore stays alive until the next
    // call or the destructor.
    m_pPopupMenu->DestroyMenu();
    if (!m_pPopupMenu->LoadMenu(nMenuID))
        return;
    HMENU hPopup = ::GetSubMenu(m_pPopupMenu->m_hMenu, nPopup);
    if (!hPopup)
        return;
    if (nCtrlID)
        if (CWnd* pCtl = m_pWnd->GetDlgItem(static_cast<int>(nCtrlID))) {
            CRect rc;
            pCtl->GetWindowRect(&rc);
            m_ptCursor = CPoint(rc.right, rc.top);
        }
    ::TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, m_ptCursor.x, m_ptCursor.y, 0, m_pWnd->m_hWnd, nullptr);
}

CUsefulToolBar* CProcess::ToolBarOnce()
{
    if (!m_pWnd)
        return nullptr;
    if (!m_pToolBar) {
        m_pToolBar = new CUsefulToolBar;
        m_pToolBarWnd = m_pToolBar;
    }
    // Object and window are made in separate steps. If Create fails the object is kept, and the
    // next call tries only the window again.
    if (!m_pToolBar->GetSafeHwnd() && !m_pToolBar->Create(kToolBarCreateStyle, CRect(0, 0, 0, 0), m_pWnd, kToolBarID))
        return nullptr;
    return m_pToolBar;
}

BOOL CProcess::DrawAToolBar(CToolBarInfo* pInfo, int nCount)
{
    CUsefulToolBar* pBar = ToolBarOnce();
    // The layout comes last because its height is taken from the buttons, which must be in the bar
    // by then.
    return pBar && pBar->AddUsefulButtons(pInfo, nCount) && LayOutToolBar(*pBar);
}

BOOL CProcess::DrawAToolBar(UINT nIDToolBar)
{
    CUsefulToolBar* pBar = ToolBarOnce();
    return pBar && pBar->LoadToolBar(nIDToolBar) && LayOutToolBar(*pBar);
}

BOOL CProcess::DrawCommandBar(std::initializer_list<UINT> commands)
{
    std::vector<CToolBarInfo> bar;
    bar.reserve(commands.size());
    // A 0 becomes an entry with neither picture nor command, so {a, 0, b} gives three entries with
    // the separator in the middle.
    for (UINT cmd : commands)
        bar.push_back({cmd ? mx::ctrls::CommandBitmap(cmd) : 0, cmd});
    return DrawAToolBar(bar.data(), static_cast<int>(bar.size()));
}

// The bar's look and place, whichever way its buttons came: flat, wrapable,
// with tips, along the top of the window, as high as its first button.
BOOL CProcess::LayOutToolBar(CUsefulToolBar& bar)
{
    bar.ModifyStyle(0, kToolBarLookStyle);
    // The width is that of a full-screen client area, not of this window, so the bar still reaches
    // across when the window grows.
    bar.MoveWindow(0, 0, ::GetSystemMetrics(SM_CXFULLSCREEN), bar.FittingHeight());
    bar.SendMessage(TB_AUTOSIZE);
    return TRUE;
}

// Puts a status bar where the control nPlaceID stands. pParts holds the right edges of the parts
// and must have at least nIndex + 1 entries, because the last one is written here: with nIndex 2
// the caller fills entries 0 and 1, entry 2 becomes the bar's right edge, and three parts are set.
BOOL CProcess::DrawAStatusBar(UINT nPlaceID, int* pParts, int nIndex)
{
    CWnd* pPlace = m_pWnd ? m_pWnd->GetDlgItem(static_cast<int>(nPlaceID)) : nullptr;
    if (!pPlace || !pParts || nIndex < 0)
        return FALSE;
    // The cast relies on m_pStatusBar holding nothing but a CUsefulStatusBar; the field is public,
    // so other code must keep to that.
    auto* pBar = static_cast<CUsefulStatusBar*>(m_pStatusBar);
    if (!pBar)
        m_pStatusBar = pBar = new CUsefulStatusBar;
    CRect rc;
    pPlace->GetWindowRect(&rc);
    m_pWnd->ScreenToClient(&rc);
    if (!pBar->GetSafeHwnd() && !pBar->Create(WS_CHILD | WS_VISIBLE, rc, m_pWnd, nPlaceID))
        return FALSE;
    pParts[nIndex] = rc.right;
    if (!pBar->SetParts(nIndex + 1, pParts))
        return FALSE;
    // With no picture table and main id 0 this only moves the placeholder and the bar to the
    // bottom of the window.
    ProcessInitPicture(nullptr, 0, nPlaceID);
    pBar->SetText("Ready", 0, 0);
    return TRUE;
}

BOOL CProcess::DrawAMenuBar(CMenuBarInfo*, int) { return TRUE; }

HBRUSH CProcess::ProcessCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor, HBRUSH hDefault)
{
    // The brush is made once and kept until the destructor, because the window goes on painting
    // with the returned handle after this call.
    if (!m_pDlgBrush)
        m_pDlgBrush = new CBrush(kDlgColour);
    if (nCtlColor == CTLCOLOR_DLG)
        return static_cast<HBRUSH>(m_pDlgBrush->GetSafeHandle());
    // The picture named by m_nLightID gets the light background. The extra test for nonzero keeps
    // a control with id 0 from counting as lit when nothing is.
    if (nCtlColor == CTLCOLOR_STATIC && pDC)
        pDC->SetBkColor(pWnd && static_cast<UINT>(pWnd->GetDlgCtrlID()) == m_nLightID && m_nLightID ? kLightColour : kDlgColour);
    return hDefault;
}

BOOL CProcess::IsPointInRect(CPoint point, UINT nID)
{
    CWnd* pCtl = m_pWnd ? m_pWnd->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (!pCtl)
        return FALSE;
    CRect rc;
    pCtl->GetWindowRect(&rc);
    m_pWnd->ScreenToClient(&rc);
    // All four edges are outside: for left 10 and right 50, x hits from 11 to 49. Pictures that
    // share an edge therefore cannot both be hit.
    return point.x > rc.left && point.x < rc.right && point.y > rc.top && point.y < rc.bottom;
}

// Where pictures overlap, the earlier entry wins. 0 means no hit, so 0 cannot serve as a picture
// id.
UINT CProcess::GetStaticID(CStaticCtrlID* pIDs, int nCount, CPoint point)
{
    for (int i = 0; i < nCount && pIDs; ++i)
        if (IsPointInRect(point, pIDs[i].nID))
            return pIDs[i].nID;
    return 0;
}

// Steps from m_nLastID to its neighbour and wraps at both ends. With three entries, next from
// index 2 gives (2 + 1) % 3 = 0 and previous from index 0 gives (0 + 3 - 1) % 3 = 2; adding nCount
// keeps the operand from going negative.
UINT CProcess::GetStaticID(CStaticCtrlID* pIDs, int nCount, BOOL bNext)
{
    if (!pIDs || nCount <= 0)
        return 0;
    int at = -1;
    for (int i = 0; i < nCount; ++i)
        if (pIDs[i].nID == m_nLastID) {
            at = i;
            break;
        }
    // With no known starting point, next begins at the first picture and previous at the last.
    if (at < 0)
        return bNext ? pIDs[0].nID : pIDs[nCount - 1].nID;
    return pIDs[bNext ? (at + 1) % nCount : (at + nCount - 1) % nCount].nID;
}

// Capture keeps mouse moves coming after the pointer has left the window, so that leaving a
// picture is still noticed.
void CProcess::Capture(bool bOn)
{
    if (bOn && m_pWnd)
        m_pWnd->SetCapture();
    else
        ::ReleaseCapture();
}

void CProcess::RepaintPicture(UINT nID)
{
    CWnd* pCtl = m_pWnd ? m_pWnd->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (!pCtl)
        return;
    HDC hDC = ::GetDC(pCtl->m_hWnd);
    // The parent is asked for the colours at once, but the painting requested below comes later
    // from the message queue and uses the m_nLightID valid by then.
    m_pWnd->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(pCtl->m_hWnd));
    ::ReleaseDC(pCtl->m_hWnd, hDC);
    pCtl->Invalidate(FALSE);
}

// Lights the picture under the pointer. Entering picture A from outside beeps, clears the beep
// flag, repaints A and takes the capture; the next move within A finds hover and last equal and
// arms the flag again.
void CProcess::ProcessMouseMove(CStaticCtrlID* pIDs, int nCount, CPoint point)
{
    // While an arrow key is held the keyboard owns the selection, and pointer moves must not
    // disturb it.
    if (m_bKeyMode || !m_pWnd)
        return;
    m_nLastID = m_nHoverID;
    m_ptCursor = point;
    m_pWnd->ClientToScreen(&m_ptCursor);
    // m_nCommandID is shared with the keyboard, so Enter runs the hovered picture and the arrows
    // step on from it.
    m_nHoverID = m_nCommandID = GetStaticID(pIDs, nCount, point);
    if (!m_nHoverID)
        Capture(false);
    if (m_nLightID && m_nLightID != m_nHoverID) {
        const UINT old = m_nLightID;
        // Cleared before the repaint so that ProcessCtlColor answers with the normal colour.
        m_nLightID = 0;
        RepaintPicture(old);
    }
    if (m_nHoverID == m_nLastID) {
        g_bMoveBeep = TRUE;
        return;
    }
    m_nLightID = m_nHoverID;
    if (!m_nLightID || !g_bMoveBeep)
        return;
    g_bMoveBeep = FALSE;
    ::MessageBeep(MB_OK);
    RepaintPicture(m_nLightID);
    Capture(true);
}

// The plainer pointer model: it lights nothing and leaves m_nCommandID alone. Sliding from one
// picture straight to another is silent, since only a move off all pictures arms the beep.
void CProcess::OnMainMouseMove(CStaticCtrlID* pIDs, int nCount, CPoint point)
{
    if (!m_pWnd)
        return;
    m_ptCursor = point;
    m_pWnd->ClientToScreen(&m_ptCursor);
    m_nHoverID = GetStaticID(pIDs, nCount, point);
    Capture(m_nHoverID != 0);
    if (!m_nHoverID)
        g_bMainBeep = TRUE;
    else if (g_bMainBeep) {
        ::MessageBeep(MB_OK);
        g_bMainBeep = FALSE;
    }
}

void CProcess::ProcessLButtonDown(CStaticCtrlID* pIDs, int nCount, CPoint point)
{
    if (!m_pWnd)
        return;
    Capture(false);
    // The press point is kept in screen coordinates, where PopupAMenu can open a menu started by
    // this click.
    m_ptCursor = point;
    m_pWnd->ClientToScreen(&m_ptCursor);
    m_nDownID = GetStaticID(pIDs, nCount, point);
}

void CProcess::ProcessLButtonUp(CStaticCtrlID* pIDs, int nCount, CPoint point)
{
    if (!m_pWnd)
        return;
    Capture(false);
    m_nUpID = GetStaticID(pIDs, nCount, point);
    // A press on one picture released over another, or over none, runs nothing. The command is
    // sent last, after the capture is released, because its handler may open or close windows.
    if (m_nUpID && m_nUpID == m_nDownID)
        m_pWnd->SendMessage(WM_COMMAND, m_nUpID, 0);
}

// FALSE is returned in every case, so the keys also take their normal course. Any key released
// ends key mode, and Enter acts on release.
BOOL CProcess::ProcessPreTransMsg(CStaticCtrlID* pIDs, int nCount, MSG* pMsg)
{
    if (!pMsg)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_UP))
        KeyDownProcess(pIDs, nCount, pMsg->wParam == VK_DOWN);
    else if (pMsg->message == WM_KEYUP) {
        m_bKeyMode = FALSE;
        if (pMsg->wParam == VK_RETURN)
            KeyProcessCommand();
    }
    return FALSE;
}

void CProcess::KeyDownProcess(CStaticCtrlID* pIDs, int nCount, BOOL bNext)
{
    m_bKeyMode = TRUE;
    Capture(false);
    m_nLastID = m_nCommandID;
    m_nCommandID = GetStaticID(pIDs, nCount, bNext);
    // The old picture is repainted while m_nLightID still names it; its queued paint finds the new
    // id set below.
    if (m_nLightID && m_nLightID != m_nCommandID)
        RepaintPicture(m_nLightID);
    // True for a single picture, where (0 + 1) % 1 leads back to itself, and for an empty table.
    if (m_nCommandID == m_nLastID)
        return;
    m_nLightID = m_nCommandID;
    if (m_nLightID) {
        ::MessageBeep(MB_OK);
        RepaintPicture(m_nLightID);
    }
}

void CProcess::KeyProcessCommand()
{
    if (m_nCommandID && m_pWnd)
        m_pWnd->SendMessage(WM_COMMAND, m_nCommandID, 0);
}

void CProcess::ProcessInitPicture(CBmpItemPos* pPos, UINT nMainID, UINT nBottomID)
{
    CWnd* pBottom = m_pWnd ? m_pWnd->GetDlgItem(static_cast<int>(nBottomID)) : nullptr;
    // Without the bottom control nothing is laid out, the main picture and the small ones
    // included.
    if (!pBottom)
        return;
    MoveMainPicture(nMainID);
    MoveSubPictureSet(pPos);
    CRect wr, br;
    m_pWnd->GetWindowRect(&wr);
    pBottom->GetWindowRect(&br);
    CRect rc(wr.left, wr.bottom - br.Height(), wr.right, wr.bottom);
    m_pWnd->ScreenToClient(&rc);
    // Within the client area, so that the bar shows above the frame.
    CRect client;
    m_pWnd->GetClientRect(&client);
    // The shift only goes upward. If the window's bottom edge lies at client y 372 and the client
    // area ends at 368, the bar moves up by 4; one already inside stays put.
    rc.OffsetRect(0, std::min<LONG>(0, client.bottom - rc.bottom));
    rc.left = std::max<LONG>(rc.left, 0);
    rc.right = std::min<LONG>(rc.right, client.right);
    pBottom->MoveWindow(&rc);
    // The status bar carries its placeholder's id, so GetDlgItem may have found the bar itself,
    // which is then already moved.
    if (m_pStatusBar && m_pStatusBar->GetSafeHwnd() && m_pStatusBar != pBottom)
        m_pStatusBar->MoveWindow(&rc);
    m_pWnd->Invalidate(TRUE);
}

void CProcess::MoveMainPicture(UINT nID)
{
    CWnd* pMain = nID && m_pWnd ? m_pWnd->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (!pMain)
        return;
    CRect client;
    m_pWnd->GetClientRect(&client);
    pMain->MoveWindow(&client);
}

void CProcess::MoveSubPictureSet(CBmpItemPos* pPos)
{
    if (!pPos || !m_pWnd)
        return;
    CRect client;
    m_pWnd->GetClientRect(&client);
    for (; pPos->nID; ++pPos)
        if (CWnd* p = m_pWnd->GetDlgItem(static_cast<int>(pPos->nID))) {
            CRect rc;
            p->GetWindowRect(&rc);
            // Only the place changes, the size is kept. Multiplying before dividing saves the
            // remainder: 5 * 500 / 16 is 156, while 500 / 16 * 5 would be 155.
            p->MoveWindow(pPos->x16 * client.Width() / 16, pPos->y16 * client.Height() / 16, rc.Width(), rc.Height());
        }
}

// Copies exactly nCount ids and does not stop at the closing 0 entry, so both arrays need that
// many elements.
void CProcess::BmpItemToStaticID(CBmpItemPos* pPos, CStaticCtrlID* pIDs, int nCount)
{
    for (int i = 0; i < nCount && pPos && pIDs; ++i)
        pIDs[i].nID = pPos[i].nID;
}
