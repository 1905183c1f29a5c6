// The background-bitmap holder.
#include "NeedBitmap.h"

// Holds one picture in a memory context and copies it to other contexts. Load the picture first,
// then prepare it with a window, then display it; until the memory context exists, DisplayBkGround
// draws nothing. The window passed here is not used.
CNeedBitmap::CNeedBitmap(CWnd*) {}

CNeedBitmap::~CNeedBitmap()
{
    // A bitmap cannot be deleted while it is selected, so the old one goes back before both are
    // freed.
    if (m_pMemDC && m_pOldBitmap)
        m_pMemDC->SelectObject(m_pOldBitmap);
    delete m_pMemDC;
    delete m_pBitmap;
}

void CNeedBitmap::LoadBkGroundBitmap(UINT nIDBitmap)
{
    if (!m_pBitmap)
        m_pBitmap = new CBitmap;
    m_pBitmap->DeleteObject();
    if (m_pBitmap->LoadBitmap(nIDBitmap))
        m_pBitmap->GetBitmap(&m_bmInfo);
    else
        m_bmInfo = BITMAP{};
}

void CNeedBitmap::PerpareBkGroundBitmap(CWnd* pWnd)
{
    if (!m_pBitmap || !m_pBitmap->GetSafeHandle() || !pWnd)
        return;
    // The context is created once; later calls keep it.
    if (!m_pMemDC) {
        CClientDC dc(pWnd);
        m_pMemDC = new CDC;
        m_pMemDC->CreateCompatibleDC(&dc);
        m_pOldBitmap = m_pMemDC->SelectObject(m_pBitmap);
    }
}

void CNeedBitmap::DisplayBkGround(CDC* pDC, CPoint point)
{
    if (pDC && m_pMemDC)
        pDC->BitBlt(point.x, point.y, m_bmInfo.bmWidth, m_bmInfo.bmHeight, m_pMemDC, 0, 0, SRCCOPY);
}

void CNeedBitmap::DisplayAString(CDC* pDC, CPoint point, CString strText, COLORREF crText, LOGFONT* pFont)
{
    if (!pDC)
        return;
    const COLORREF old = pDC->GetTextColor();
    pDC->SetBkMode(TRANSPARENT);
    // Black is 0 as well, so it cannot be requested this way.
    if (crText)
        pDC->SetTextColor(crText);
    if (pFont) {
        CFont font;
        font.CreateFontIndirect(pFont);
        CFont* pOld = pDC->SelectObject(&font);
        pDC->TextOut(point.x, point.y, strText);
        pDC->SelectObject(pOld);
    } else
        pDC->TextOut(point.x, point.y, strText);
    pDC->SetTextColor(old);
}
