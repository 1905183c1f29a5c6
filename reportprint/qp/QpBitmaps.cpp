// Pattern bands under or over a page line: the library's three small
// bitmaps, given pixel by pixel, repeated across the band by a pattern brush.
#include "QpBitmaps.h"

#include "QpStateInt.h"

#include <cstdint>
#include <vector>

namespace mx::qp {
namespace {

// Rows from top to bottom: . white, G green, U blue, N navy, S silver.
const char* const k130[] = {"........", ".G..G..G", "..G.G.G.", "...GGG..",
                            "...GGG..", "..G.G.G.", ".G..G..G", "........"};
const char* const k131[] = {"....U....", "...USU...", "..USSSU..", "UUSSUSSUU",
                            "..USSSU..", "...USU...", "....U....", "....U...."};
const char* const k134[] = {".........", ".........", ".........", ".........",
                            "N.U..NN..", ".N..N..N.", "..NN..U.N", "........."};

uint32_t Pixel(char c)
{
    switch (c) {
    case 'G':
        return 0xFF008000u;
    case 'U':
        return 0xFF0000FFu;
    case 'N':
        return 0xFF000080u;
    case 'S':
        return 0xFFC0C0C0u;
    default:
        return 0xFFFFFFFFu;
    }
}

bool MakeBitmap(int nId, CBitmap& bmp, int* pHeight)
{
    const char* const* rows = nId == kBandBitmap130 ? k130 : nId == kBandBitmap131 ? k131
                                                                                   : k134;
    int w = nId == kBandBitmap130 ? 8 : 9, h = 8;
    std::vector<uint32_t> bits(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bits[static_cast<size_t>(y * w + x)] = Pixel(rows[y][x]);
    *pHeight = h;
    return bmp.CreateBitmap(w, h, 1, 32, bits.data()) != FALSE;
}

}  // namespace

void FillPatternBand(CDC* pDC, int l, int t, int r, int nBitmap)
{
    CBitmap bmp;
    int ph = 0;
    if (!MakeBitmap(nBitmap, bmp, &ph))
        return;
    int vres = pDC->GetDeviceCaps(VERTRES);
    int band = vres > 0 ? pDC->GetDeviceCaps(VERTSIZE) * ph * 10 / vres : ph;
    if (nBitmap == kBandBitmap130)
        ++band;
    CBrush brush;
    brush.CreatePatternBrush(&bmp);
    int sign = MapSign(pDC);
    CRect rc(l, t * sign, r, (t + band) * sign);
    rc.NormalizeRect();
    pDC->FillRect(&rc, &brush);
}

}  // namespace mx::qp
