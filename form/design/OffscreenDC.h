// COffscreenDC: a memory surface with its own bitmap, compatible with a
// reference device context. The form draws its background and cells into it
// and copies the result to the screen or a printer in one transfer.
#pragma once

#include "DC.h"

class MX_API COffscreenDC
{
public:
    // pRefDC is required; a missing one, or a device context or bitmap that
    // cannot be made, leaves the surface failed.
    COffscreenDC(CDC* pRefDC, const RECT& rect, int nWidth, int nHeight);
    ~COffscreenDC();
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;

    // Callers draw straight onto the target when this is set.
    BOOL IsFailed() const { return m_bFailed; }
    CDC* GetDC() { return &m_dc; }
    const RECT& GetRect() const { return m_rect; }
    // One bit-block transfer from the surface to the target.
    BOOL CopyTo(int x, int y, int nWidth, int nHeight, CDC* pTargetDC, int xSrc, int ySrc, DWORD dwRop = SRCCOPY);

private:
    CBitmap m_bitmap;
    CDC m_dc;
    BOOL m_bFailed = FALSE;
    RECT m_rect{};
    CBitmap* m_pOldBitmap = nullptr;
};
