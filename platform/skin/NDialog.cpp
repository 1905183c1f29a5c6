// The skinned dialog: colours and the background picture are read from the
// current skin when the window is made, so a dialog keeps one look for its
// life even when another skin is loaded meanwhile.
#include "NDialog.h"

#include "SkinPaint.h"

IMPLEMENT_DYNAMIC(CNDialog, CDialog)

BEGIN_MESSAGE_MAP(CNDialog, CDialog)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_CTLCOLOR()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CNDialog::CNDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd), m_colors()
{
}

CNDialog::~CNDialog() = default;

int CNDialog::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CDialog::OnCreate(lpCreateStruct); }

BOOL CNDialog::OnInitDialog()
{
    m_colors = mx::skin::ControlColors();
    m_brDialog.DeleteObject();
    m_brEdit.DeleteObject();
    m_brDialog.CreateSolidBrush(m_colors.crDialog);
    m_brEdit.CreateSolidBrush(m_colors.crEdit);
    CSkin::GetBmp("DLG_BK", &m_bmBack);
    return CDialog::OnInitDialog();
}

BOOL CNDialog::PreTranslateMessage(MSG* pMsg) { return CDialog::PreTranslateMessage(pMsg); }

void CNDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    Invalidate();
}

void CNDialog::OnMouseMove(UINT nFlags, CPoint point) { CDialog::OnMouseMove(nFlags, point); }

HBRUSH CNDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A control with colours of its own (a reflected handler) keeps them, as
    // the framework's default handler lets it.
    LRESULT own = 0;
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &own))
        return reinterpret_cast<HBRUSH>(own);
    if (!m_brDialog.GetSafeHandle())
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    switch (nCtlColor) {
    case CTLCOLOR_EDIT:
    case CTLCOLOR_LISTBOX:
        pDC->SetTextColor(m_colors.crEditText);
        pDC->SetBkColor(m_colors.crEdit);
        return static_cast<HBRUSH>(m_brEdit.GetSafeHandle());
    default:
        pDC->SetTextColor(m_colors.crDialogText);
        pDC->SetBkColor(m_colors.crDialog);
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(m_brDialog.GetSafeHandle());
    }
}

BOOL CNDialog::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    BITMAP bm{};
    if (m_bmBack.GetSafeHandle() && m_bmBack.GetBitmap(&bm) && bm.bmWidth > 0 && bm.bmHeight > 0) {
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        CBitmap* pOld = mem.SelectObject(&m_bmBack);
        for (int y = 0; y < rc.bottom; y += bm.bmHeight)
            for (int x = 0; x < rc.right; x += bm.bmWidth)
                pDC->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(pOld);
    } else {
        pDC->FillSolidRect(&rc, m_brDialog.GetSafeHandle() ? m_colors.crDialog : GetSysColor(COLOR_BTNFACE));
    }
    if (m_brDialog.GetSafeHandle()) {
        // The skin frame: a line and a lighter line inside the border.
        pDC->Draw3dRect(&rc, m_colors.crFrame, m_colors.crFrame);
        rc.DeflateRect(1, 1);
        pDC->Draw3dRect(&rc, RGB(255, 255, 255), m_colors.crFrame);
    }
    return TRUE;
}

void CNDialog::OnPaint()
{
    CPaintDC dc(this);
    InvalidateBk(dc);
}

LRESULT CNDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        ReleaseBmpStr(this);
    return CDialog::WindowProc(message, wParam, lParam);
}
