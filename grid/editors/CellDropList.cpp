// The drop-down list's own behaviour: its reflected colours, the focus-loss
// message to the grid, the keys it passes on, and a click that selects an
// item and has the grid take it.
#include "CellDropList.h"

#include "QuadrilleCtrl.h"

BEGIN_MESSAGE_MAP(CCellDropList, CListBox)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_GETDLGCODE()
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CCellDropList::CCellDropList() : m_crListText(::GetSysColor(COLOR_WINDOWTEXT)), m_crListBack(::GetSysColor(COLOR_WINDOW))
{
    m_brBack.CreateSolidBrush(m_crListBack);
}

CCellDropList::~CCellDropList()
{
    if (m_hWnd)
        DestroyWindow();
}

void CCellDropList::SetListColors(COLORREF crText, COLORREF crBack)
{
    m_crListText = crText;
    if (crBack != m_crListBack || !m_brBack.m_hObject) {
        m_crListBack = crBack;
        m_brBack.DeleteObject();
        m_brBack.CreateSolidBrush(crBack);
    }
    if (m_hWnd)
        Invalidate();
}

HBRUSH CCellDropList::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_crListText);
    pDC->SetBkColor(m_crListBack);
    return static_cast<HBRUSH>(m_brBack.m_hObject);
}

UINT CCellDropList::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; }

void CCellDropList::OnKillFocus(CWnd* pNewWnd)
{
    if (m_hGridWnd && (!pNewWnd || pNewWnd->m_hWnd != m_hGridWnd))
        ::SendMessage(m_hGridWnd, WM_DROPLIST_KILLFOCUS, 0, 0);
    Default();
}

void CCellDropList::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Up and Down stay inside the list; the grid hears every other key.
    if (nChar != VK_UP && nChar != VK_DOWN)
        if (CWnd* pParent = GetParent()) {
            const MSG* pMsg = GetCurrentMessage();
            pParent->SendMessage(WM_KEYDOWN, nChar, pMsg ? pMsg->lParam : 1);
        }
    Default();
}

void CCellDropList::OnLButtonDown(UINT, CPoint point)
{
    Default();
    BOOL bOutside = TRUE;
    const UINT nItem = ItemFromPoint(point, bOutside);
    if (!bOutside)
        SetCurSel(static_cast<int>(nItem));
    if (auto* pGrid = dynamic_cast<CQuadrilleCtrl*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
        pGrid->OnDropListSelect();
}
