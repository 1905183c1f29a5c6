// Frame controls drawn in code (scroll-bar arrows, push buttons, the size
// grip, plain and pushed), DrawTextEx with its tab length and margins, and
// StretchDIBits of 24-bit device-independent rows.
#include <QtGui/QImage>

#include <algorithm>
#include <cstring>
#include <string>

#include "DCInt.h"
#include "GdiInt.h"
#include "MxCodePage.h"
#include "UiInt.h"

using namespace mx::ui;

namespace {

// A filled triangle pointing in the arrow's direction, centred in rc, made
// of one-pixel strips so that it is crisp at every size.
void DrawArrow(CDC& dc, const CRect& rc, UINT nDir, COLORREF cr)
{
    const int size = std::min(rc.Width(), rc.Height());
    // A 16 x 16 box gives half 4: strips of 9, 7, 5, 3 and 1 pixels, from the base at i = 0 to the
    // tip at i = half. The minimum of 1 keeps a 3-pixel triangle in a tiny box.
    const int half = std::max(1, size / 4);  // the triangle is 2 x half + 1 wide
    const CPoint c = rc.CenterPoint();
    for (int i = 0; i <= half; ++i) {
        const int len = 2 * (half - i) + 1;
        switch (nDir) {
        // The base lies half / 2 past the centre and the tip about as far on the other side: with
        // half 4 the rows run from c.y + 2 up to c.y - 2.
        case DFCS_SCROLLUP: dc.FillSolidRect(c.x - (half - i), c.y + half / 2 - i, len, 1, cr); break;
        case DFCS_SCROLLDOWN: dc.FillSolidRect(c.x - (half - i), c.y - half / 2 + i, len, 1, cr); break;
        case DFCS_SCROLLLEFT: dc.FillSolidRect(c.x + half / 2 - i, c.y - (half - i), 1, len, cr); break;
        default: dc.FillSolidRect(c.x - half / 2 + i, c.y - (half - i), 1, len, cr); break;
        }
    }
}

// Three pairs of diagonal strokes in the bottom-right corner.
void DrawSizeGrip(CDC& dc, const CRect& rc)
{
    const COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), sh = GetSysColor(COLOR_BTNSHADOW);
    const int n = std::min(rc.Width(), rc.Height());
    for (int k = 0; k < 3; ++k) {
        const int off = 2 + 4 * k;
        for (int i = 0; i + off < n; ++i) {
            // A stroke starts at the right edge and runs down to the bottom edge. In a row the
            // strokes stand 4 pixels apart: one highlight pixel, two shadow pixels to its left,
            // then one of the face colour.
            const int x = rc.right - 1 - i, y = rc.bottom - 1 - (n - off - 1 - i);
            if (y < rc.top || x < rc.left)
                continue;
            dc.SetPixel(x, y, hi);
            if (x - 1 >= rc.left)
                dc.SetPixel(x - 1, y, sh);
            if (x - 2 >= rc.left)
                dc.SetPixel(x - 2, y, sh);
        }
    }
}

}  // namespace

// Records the call, then paints through other CDC methods. A type or state without a branch below
// paints nothing and returns FALSE, although its line has been recorded.
BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    DCImpl* d = Impl();
    if (!d || !lpRect)
        return FALSE;
    d->Rec(Fmt("DrawFrameControl %d,%d %d,%d %u %X", lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, nType, nState));
    const bool recording = d->recording;
    d->recording = false;  // one line for the control, not its strokes
    CRect rc(lpRect);
    const bool pushed = (nState & DFCS_PUSHED) != 0;
    BOOL ok = TRUE;
    // The mask keeps the button kind apart from flags such as DFCS_PUSHED and DFCS_FLAT; check
    // boxes and radio buttons do not match and end in the last branch.
    if (nType == DFC_BUTTON && (nState & 0x1F) == DFCS_BUTTONPUSH) {
        FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
        if (nState & DFCS_FLAT)
            Draw3dRect(rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        else
            DrawEdge(rc, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    } else if (nType == DFC_SCROLL && (nState & 0xFF) == DFCS_SCROLLSIZEGRIP) {
        FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
        DrawSizeGrip(*this, rc);
    } else if (nType == DFC_SCROLL && (nState & 0xFF) <= DFCS_SCROLLRIGHT) {
        FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
        if (pushed)
            Draw3dRect(rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        else
            DrawEdge(rc, EDGE_RAISED, BF_RECT);
        CRect arrow = rc;
        if (pushed)
            arrow.OffsetRect(1, 1);
        DrawArrow(*this, arrow, nState & 0xFF, GetSysColor((nState & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    } else {
        ok = FALSE;
    }
    // Puts back the value found on entry, so a branch that returned early would leave the DC's
    // recording switched off.
    d->recording = recording;
    return ok;
}

int CDC::DrawTextEx(LPSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpParams)
{
    if (!lpszString || !lpRect)
        return 0;
    const std::string_view text(lpszString, nCount < 0 ? std::strlen(lpszString) : static_cast<size_t>(nCount));
    // A length of zero or less falls back to 8, which also keeps the division below from dividing
    // by zero.
    const int nTab = lpParams && lpParams->iTabLength > 0 ? lpParams->iTabLength : 8;
    std::string out;
    if (nFormat & DT_EXPANDTABS) {
        // Tabs move to the next multiple of the tab length, counted in the
        // columns of the text (a double-byte character takes two).
        size_t col = 0;
        for (size_t i = 0; i < text.size();) {
            const size_t next = mx::NextChar(text, i);
            if (text[i] == '\t') {
                // With a tab length of 4, column 5 goes to 8 with three spaces, and column 4 also
                // goes to 8, so a tab yields at least one space.
                const size_t to = (col / size_t(nTab) + 1) * size_t(nTab);
                out.append(to - col, ' ');
                col = to;
            } else {
                out.append(text.substr(i, next - i));
                col += mx::DisplayWidth(text.substr(i, next - i));
            }
            i = next;
        }
    } else {
        out.assign(text);
    }
    CRect rc(lpRect);
    if (lpParams) {
        rc.left += lpParams->iLeftMargin;
        rc.right -= lpParams->iRightMargin;
        lpParams->uiLengthDrawn = static_cast<UINT>(text.size());
    }
    const UINT fmt = nFormat & ~(DT_EXPANDTABS | DT_TABSTOP);
    const int h = DrawText(out.c_str(), static_cast<int>(out.size()), rc, fmt);
    // DrawText measured inside the margins and moved rc.right and rc.bottom. Adding the right
    // margin again gives the caller the outer box: left 10, margins 4 and 6 and a text 50 wide
    // give 14 + 50 + 6 = 70.
    if (nFormat & DT_CALCRECT) {
        lpRect->right = rc.right + (lpParams ? lpParams->iRightMargin : 0);
        lpRect->bottom = rc.bottom;
    }
    return h;
}

int CDC::StretchDIBits(int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void* lpBits, const BITMAPINFO* lpbmi,
                       UINT, DWORD dwRop)
{
    DCImpl* d = Impl();
    if (!d || !lpBits || !lpbmi || lpbmi->bmiHeader.biBitCount != 24 || lpbmi->bmiHeader.biCompression != BI_RGB)
        return 0;
    // The sign of biHeight is the row order: positive is stored bottom row first, negative top row
    // first.
    const LONG bw = lpbmi->bmiHeader.biWidth, bhSigned = lpbmi->bmiHeader.biHeight;
    const LONG bh = bhSigned < 0 ? -bhSigned : bhSigned;
    if (bw <= 0 || bh <= 0 || w <= 0 || h <= 0 || ws <= 0 || hs <= 0)
        return 0;
    d->Rec(Fmt("StretchDIBits %d,%d %d,%d from %d,%d %d,%d %08X", x, y, w, h, xs, ys, ws, hs, dwRop));
    // The source rectangle inside the image, in rows from the top.
    const int top = bhSigned > 0 ? bh - ys - hs : ys;
    // In a bottom-up image ys counts from the lowest row: 100 rows, ys 10 and hs 20 give top 70.
    // Clipping to the image keeps the copy below from reading outside its rows.
    const int l = std::max(0, xs), t = std::max(0, top);
    const int r = std::min<int>(bw, xs + ws), b = std::min<int>(bh, top + hs);
    if (r <= l || b <= t)
        return 0;
    // Stored rows are padded to four bytes: 5 pixels take 15 bytes of colour and 16 of storage.
    const size_t rowBytes = ((size_t(bw) * 24 + 31) / 32) * 4;
    QImage img(r - l, b - t, QImage::Format_RGB888);
    const BYTE* bits = static_cast<const BYTE*>(lpBits);
    for (int row = t; row < b; ++row) {
        const BYTE* src = bits + rowBytes * size_t(bhSigned > 0 ? bh - 1 - row : row) + size_t(l) * 3;
        uchar* dst = img.scanLine(row - t);
        for (int i = 0; i < r - l; ++i) {
            // The source stores blue, green, red; Format_RGB888 wants red first.
            dst[i * 3] = src[i * 3 + 2];
            dst[i * 3 + 1] = src[i * 3 + 1];
            dst[i * 3 + 2] = src[i * 3];
        }
    }
    if (!d->painter)
        return b - t;
    // The clipped part of the source lands on the matching part of the target.
    const double sx = double(w) / ws, sy = double(h) / hs;
    // Both edges are measured from the unclipped source origin, so a clipped part keeps its place:
    // w 200 and ws 100 with xs -10 start the image 20 units right of x.
    const int dl = x + int((l - xs) * sx + 0.5), dt = y + int((t - top) * sy + 0.5);
    const int dr = x + int((r - xs) * sx + 0.5), db = y + int((b - top) * sy + 0.5);
    QPainter* p = d->painter;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->drawImage(d->ToDevRect(dl, dt, dr, db), img);
    p->restore();
    return b - t;
}

BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState)
{
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->DrawFrameControl(lprc, uType, uState) : FALSE;
}

int DrawTextEx(HDC hdc, LPSTR lpchText, int cchText, LPRECT lprc, UINT format, LPDRAWTEXTPARAMS lpdtp)
{
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->DrawTextEx(lpchText, cchText, lprc, format, lpdtp) : 0;
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth, int SrcHeight,
                  const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop)
{
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->StretchDIBits(xDest, yDest, DestWidth, DestHeight, xSrc, ySrc, SrcWidth, SrcHeight, lpBits, lpbmi, iUsage, rop)
              : 0;
}
