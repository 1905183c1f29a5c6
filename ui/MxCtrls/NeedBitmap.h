// CNeedBitmap, the background-bitmap holder of many windows: it loads a
// picture resource, keeps it selected in a memory device context, copies it
// to a window and draws transparent text.
#pragma once

#include "DC.h"
#include "Wnd.h"

class MX_API CNeedBitmap
{
public:
    explicit CNeedBitmap(CWnd* pWnd = nullptr);
    virtual ~CNeedBitmap();
    CNeedBitmap(const CNeedBitmap&) = delete;
    CNeedBitmap& operator=(const CNeedBitmap&) = delete;

    // Loads the picture (along the resource chain) and reads its size.
    void LoadBkGroundBitmap(UINT nIDBitmap);
    // Selects the picture into a memory context compatible with the window.
    void PerpareBkGroundBitmap(CWnd* pWnd);
    // Copies the whole picture to the point.
    void DisplayBkGround(CDC* pDC, CPoint point);
    // Draws the text transparently at the point; a colour of 0 keeps the
    // current one, a null font the current font.
    void DisplayAString(CDC* pDC, CPoint point, CString strText, COLORREF crText, LOGFONT* pFont);

    int Width() const { return m_pBitmap && m_pBitmap->GetSafeHandle() ? m_bmInfo.bmWidth : 0; }
    int Height() const { return m_pBitmap && m_pBitmap->GetSafeHandle() ? m_bmInfo.bmHeight : 0; }

    BITMAP m_bmInfo{};
    CBitmap* m_pBitmap = nullptr;
    CDC* m_pMemDC = nullptr;
    CBitmap* m_pOldBitmap = nullptr;
};
