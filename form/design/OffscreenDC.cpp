// The off-screen surface: a compatible memory DC with a bitmap selected into
// it; whatever was made is released again, also in the failed state.
#include "OffscreenDC.h"

COffscreenDC::COffscreenDC(CDC* pRefDC, const RECT& rect, int nWidth, int nHeight) : m_rect(rect)
{
    if (!pRefDC || !pRefDC->GetSafeHdc()) {
        m_bFailed = TRUE;
        return;
    }
    const BOOL bDC = m_dc.CreateCompatibleDC(pRefDC);
    const BOOL bBitmap = nWidth > 0 && nHeight > 0 && m_bitmap.CreateCompatibleBitmap(pRefDC, nWidth, nHeight);
    if (!bDC || !bBitmap) {
        m_bFailed = TRUE;
        return;
    }
    m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
}

COffscreenDC::~COffscreenDC()
{
    if (m_dc.GetSafeHdc()) {
        if (m_pOldBitmap)
            m_dc.SelectObject(m_pOldBitmap);
        m_dc.DeleteDC();
    }
    if (m_bitmap.GetSafeHandle())
        m_bitmap.DeleteObject();
}

BOOL COffscreenDC::CopyTo(int x, int y, int nWidth, int nHeight, CDC* pTargetDC, int xSrc, int ySrc, DWORD dwRop)
{
    if (m_bFailed || !pTargetDC)
        return FALSE;
    return pTargetDC->BitBlt(x, y, nWidth, nHeight, &m_dc, xSrc, ySrc, dwRop);
}
