// The analysis-window and directory-window companions.
#include "Analyse.h"

#include <algorithm>

#include "MxKrnl.h"

namespace {

HBRUSH LightBrush()
{
    // Made on first use and kept until the process ends.
    static HBRUSH brush = ::CreateSolidBrush(static_cast<COLORREF>(0xB0F8F8));
    return brush;
}

LOGFONT g_titleFont;

}  // namespace

CAnalyse::CAnalyse(CWnd*)
    : CProcess(nullptr), m_pTextOut(new CNeedBitmap), m_bShowWithOwner(TRUE), m_bMaximized(FALSE), m_nTitleX(20),
      m_nTitleY(32)
{
}

CAnalyse::~CAnalyse() { delete m_pTextOut; }

HBRUSH CAnalyse::CtlColorAnalyse(CDC*, CWnd*, UINT nCtlColor, HBRUSH hDefault)
{
    return nCtlColor == CTLCOLOR_DLG ? LightBrush() : hDefault;
}

LRESULT CAnalyse::WinProcAnalyse(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pWnd || !m_pWnd->GetSafeHwnd())
        return 0;
    switch (message) {
    case WM_SHOWWINDOW:
        if (lParam == SW_PARENTOPENING && m_bShowWithOwner)
            m_pWnd->ShowWindow(m_bMaximized ? SW_SHOWMAXIMIZED : m_pWnd->IsIconic() ? SW_MINIMIZE
                                                                                    : SW_RESTORE);
        break;
    case WM_GETMINMAXINFO:
        if (auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam)) {
            const int cap = ::GetSystemMetrics(SM_CYCAPTION);
            mmi->ptMaxSize = {::GetSystemMetrics(SM_CXSCREEN) + 8, ::GetSystemMetrics(SM_CYSCREEN) - cap + 8};
            mmi->ptMaxPosition = {-4, cap - 4};
        }
        break;
    case WM_SYSCOMMAND:
        switch (wParam & kMxSysCommandMask) {
        case SC_RESTORE: m_bMaximized = FALSE, m_bShowWithOwner = TRUE; break;
        case SC_CLOSE: m_bMaximized = FALSE, m_bShowWithOwner = FALSE; break;
        case SC_MAXIMIZE: m_bMaximized = TRUE, m_bShowWithOwner = TRUE; break;
        default: break;
        }
        break;
    default: break;
    }
    if (HMENU h = ::GetSystemMenu(m_pWnd->m_hWnd, FALSE))
        ::EnableMenuItem(h, 1, MF_BYPOSITION | (m_bMaximized ? MF_GRAYED : MF_ENABLED));
    return 0;
}

LRESULT CAnalyse::WinSizeAnalyse(UINT nCtrlID, int cx, int cy)
{
    if (!m_pWnd)
        return 0;
    if (CWnd* p = m_pWnd->GetDlgItem(static_cast<int>(nCtrlID)))
        p->MoveWindow(12, 88, cx < 240 ? 228 : cx - 24, cy < 160 ? 72 : cy - 100, FALSE);
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_AUTOSIZE);
    m_nTitleX = cx / 2;
    m_pWnd->Invalidate(TRUE);
    return 0;
}

LRESULT CAnalyse::WinPaintAnalyse(CDC* pDC)
{
    g_titleFont = LOGFONT{};
    g_titleFont.lfHeight = 24;
    g_titleFont.lfWidth = 12;
    const int len = m_strTitle.GetLength();
    const int x = std::max(0, m_nTitleX - 4 - (12 * len) / 2);
    m_pTextOut->DisplayAString(pDC, CPoint(x, m_nTitleY), m_strTitle, 0, &g_titleFont);
    for (int g = x - 8; g < x + 12 * (len - 2);) {
        g += 6;
        m_pTextOut->DisplayAString(pDC, CPoint(g, m_nTitleY + 16), "=", 0, nullptr);
    }
    const int sx = std::max(0, m_nTitleX - (4 * m_strSubTitle.GetLength() + 8));
    m_pTextOut->DisplayAString(pDC, CPoint(sx, m_nTitleY + 28), m_strSubTitle, 0, nullptr);
    return 1;
}

CDirectory::CDirectory(CWnd*) : CProcess(nullptr) {}
BOOL CDirectory::ProcOnSetCursor(CWnd*, UINT) { return FALSE; }
void CDirectory::ProcLButtonDown(CPoint) {}
void CDirectory::ProcLButtonUp(CPoint, CStaticCtrlID*, int) {}
void CDirectory::ProcMouseMove(CPoint) {}
void CDirectory::AdjustWindowPos(CStaticCtrlID*, int) {}
void CDirectory::SetMoveTreeID(UINT) {}
