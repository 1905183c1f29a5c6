// Reads back the step picture a wizard page shows: the pixels of a bitmap and
// those of a step as every wizard draws it, so that a test tells which step
// in which state a picture control holds.
#pragma once

#include <vector>

#include "DC.h"
#include "WizardStepPictures.h"

namespace basetest {

// The pixels of a bitmap, row by row (none for no bitmap).
inline std::vector<COLORREF> BitmapPixels(HBITMAP h)
{
    std::vector<COLORREF> px;
    BITMAP bm{};
    if (!h || !::GetObject(h, sizeof bm, &bm))
        return px;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, h);
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x)
            px.push_back(dc.GetPixel(x, y));
    ::SelectObject(dc.m_hDC, old);
    return px;
}

// Step k (from 0) in its state, nSize pixels square.
inline std::vector<COLORREF> StepPixels(int k, EWizardStep state, int nSize)
{
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, nSize, nSize);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&bmp);
        PaintWizardStep(dc, nSize, nSize, k, state);
        dc.SelectObject(old);
    }
    return BitmapPixels(static_cast<HBITMAP>(bmp.GetSafeHandle()));
}

// The picture a static control of a page shows.
inline std::vector<COLORREF> ShownPixels(HWND hPage, int nControl)
{
    return BitmapPixels(reinterpret_cast<HBITMAP>(::SendDlgItemMessage(hPage, nControl, STM_GETIMAGE, IMAGE_BITMAP, 0)));
}

}  // namespace basetest
