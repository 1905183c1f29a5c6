// The control window's messages: the message map of every handler the input
// folder and the core give, window creation with the in-cell editor, the
// drop-down list and the tip, size and visibility, the list's private
// focus-loss message, and showing or hiding a column.
#include <cstdlib>
#include <ctime>

#include "CellDropList.h"
#include "CellMaskEdit.h"
#include "Controls.h"
#include "DC.h"
#include "GridTipWnd.h"
#include "QuadrilleCtrl.h"

struct CQuadrilleCtrl::InputParts
{
    CCellMaskEdit editor;  // id 1000
    CCellDropList list;    // id 1001
    CGridTipWnd tip;
};

CQuadrilleCtrl::InputPartsHolder::InputPartsHolder() : m_pParts(new InputParts) {}
CQuadrilleCtrl::InputPartsHolder::~InputPartsHolder() { delete m_pParts; }

CGridTipWnd* CQuadrilleCtrl::GetTipWnd() const { return &m_inputParts.m_pParts->tip; }
CCellDropList* CQuadrilleCtrl::GetDropList() const { return &m_inputParts.m_pParts->list; }

BEGIN_MESSAGE_MAP(CQuadrilleCtrl, COleControl)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_SETCURSOR()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_RBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
// The character handler skips what the pre-translation processed; either
// way the flag is cleared for the next message.
AFX_MX_MSG(WM_CHAR, p->OnGridChar(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)))
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
AFX_MX_MSG(WM_DROPLIST_KILLFOCUS, p->EndEdit(); c.result = 0)
ON_LBN_DBLCLK(IDC_GRID_LIST, OnDropListSelect)
END_MESSAGE_MAP()

int CQuadrilleCtrl::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    InputParts& parts = *m_inputParts.m_pParts;
    SetStockEvents(STOCKEVENT_KEYDOWN | STOCKEVENT_KEYUP);
    if (parts.editor.CreateEditor(this, IDC_GRID_EDIT)) {
        parts.editor.SetOwner(this);
        m_pEditWnd = &parts.editor;
    }
    if (parts.list.Create(WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, CRect(0, 0, 0, 0), this, IDC_GRID_LIST)) {
        parts.list.m_hGridWnd = m_hWnd;
        m_pDropListWnd = &parts.list;
    }
    parts.tip.Create(this);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The row height follows the control font's text height.
    CDC dc;
    if (dc.CreateCompatibleDC(nullptr)) {
        CFont* pOld = SelectStockFont(&dc);
        TEXTMETRIC tm{};
        if (dc.GetTextMetrics(&tm) && tm.tmHeight > 0)
            m_layout.nTextHeight = tm.tmHeight;
        dc.SelectObject(pOld);
    }
    return 0;
}

void CQuadrilleCtrl::OnSize(UINT, int cx, int cy)
{
    if (!m_layout.bPainted)
        m_layout.rcClient.SetRect(0, 0, cx, cy);
    Default();
}

void CQuadrilleCtrl::OnShowWindow(BOOL, UINT)
{
    MakeCurrentCtrl();
    Default();
}

BOOL CQuadrilleCtrl::SetShowCol(LONG iCol, BOOL bShow)
{
    if (iCol < 0 || iCol >= m_nColCount)
        return FALSE;
    DWORD& dwFlags = m_fields[static_cast<size_t>(iCol)].dwFlags;
    dwFlags = bShow ? (dwFlags & ~static_cast<DWORD>(GF_HIDDEN)) : (dwFlags | GF_HIDDEN);
    InvalidateControl();
    return TRUE;
}
