// The painted lists of the windows, keyed by window handle, and the picture
// cutting of SlipBitmap. A list ends with ReleaseBmpStr or with its window.
#include "SkinPaint.h"

#include <map>
#include <memory>
#include <vector>

#include "UiResource.h"

namespace {

struct Painted
{
    // A text.
    CString sText;
    CPoint pt;
    COLORREF crText = 0, crBack = 0;
    bool bHasFont = false;
    LOGFONT lf{};
    UINT nFlag = 0;
    CRect rc;
    // A picture: the caller's, or one the list owns.
    HBITMAP hBitmap = nullptr;
    std::shared_ptr<CBitmap> owned;
};

std::map<HWND, std::vector<Painted>>& Lists()
{
    static std::map<HWND, std::vector<Painted>> lists;
    return lists;
}

// The list of a window; lists of windows that are gone are dropped first.
std::vector<Painted>& ListOf(HWND h)
{
    auto& all = Lists();
    for (auto it = all.begin(); it != all.end();)
        it = ::IsWindow(it->first) ? std::next(it) : all.erase(it);
    return all[h];
}

void DrawText(CDC& dc, const Painted& p)
{
    CFont font;
    CFont* pOld = nullptr;
    if (p.bHasFont && font.CreateFontIndirect(&p.lf))
        pOld = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(p.nFlag == SKIN_TEXT_OPAQUE ? OPAQUE : TRANSPARENT);
    const COLORREF oldBk = dc.SetBkColor(p.crBack);
    const COLORREF oldText = dc.SetTextColor(p.crText);
    if (p.nFlag == SKIN_TEXT_OPAQUE)
        dc.FillSolidRect(&p.rc, p.crBack);
    dc.TextOut(p.pt.x, p.pt.y, p.sText);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
    dc.SetBkMode(oldMode);
    if (pOld)
        dc.SelectObject(pOld);
}

void DrawPicture(CDC& dc, const Painted& p)
{
    CBitmap* pBmp = CBitmap::FromHandle(p.hBitmap);
    BITMAP bm{};
    if (!pBmp || !pBmp->GetBitmap(&bm))
        return;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap* pOld = mem.SelectObject(pBmp);
    if (p.nFlag == SKIN_BMP_STRETCH)
        dc.StretchBlt(p.rc.left, p.rc.top, p.rc.Width(), p.rc.Height(), &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    else
        dc.BitBlt(p.rc.left, p.rc.top, std::min<int>(p.rc.Width(), bm.bmWidth), std::min<int>(p.rc.Height(), bm.bmHeight),
                  &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
}

BOOL AddPicture(CWnd* pWnd, int x, int y, int dx, int dy, HBITMAP h, std::shared_ptr<CBitmap> owned, UINT nFlag)
{
    if (!pWnd || !pWnd->GetSafeHwnd() || !h || dx <= 0 || dy <= 0)
        return FALSE;
    Painted p;
    p.hBitmap = h;
    p.owned = std::move(owned);
    p.nFlag = nFlag;
    p.rc = CRect(x, y, x + dx, y + dy);
    ListOf(pWnd->m_hWnd).push_back(std::move(p));
    pWnd->InvalidateRect(CRect(x, y, x + dx, y + dy), FALSE);
    return TRUE;
}

}  // namespace

CRect SetBkString(CWnd* pWnd, CPoint pt, LPCSTR lpszText, COLORREF crText, COLORREF crBack, const LOGFONT* pFont,
                  UINT nFlag)
{
    if (!pWnd || !pWnd->GetSafeHwnd() || !lpszText)
        return CRect();
    Painted p;
    p.sText = lpszText;
    p.pt = pt;
    p.crText = crText;
    p.crBack = crBack;
    p.nFlag = nFlag & ~SKIN_TEXT_REPLACE;
    if (pFont) {
        p.bHasFont = true;
        p.lf = *pFont;
    }
    // Measured in the font it is drawn in.
    CClientDC dc(pWnd);
    CFont font;
    CFont* pOld = nullptr;
    if (pFont && font.CreateFontIndirect(pFont))
        pOld = dc.SelectObject(&font);
    const CSize size = dc.GetTextExtent(p.sText);
    if (pOld)
        dc.SelectObject(pOld);
    p.rc = CRect(pt.x, pt.y, pt.x + size.cx, pt.y + size.cy);
    const CRect rc = p.rc;
    std::vector<Painted>& list = ListOf(pWnd->m_hWnd);
    if (nFlag & SKIN_TEXT_REPLACE) {
        for (auto it = list.begin(); it != list.end();) {
            if (!it->hBitmap && it->pt == pt) {
                // What lay under the old text shows again.
                pWnd->InvalidateRect(it->rc, TRUE);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    list.push_back(std::move(p));
    pWnd->InvalidateRect(rc, FALSE);
    return rc;
}

void ReleaseBmpStr(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    auto& all = Lists();
    auto it = all.find(pWnd->m_hWnd);
    if (it == all.end())
        return;
    all.erase(it);
    pWnd->Invalidate();
}

void InvalidateBk(CPaintDC& dc)
{
    CWnd* pWnd = dc.GetWindow();
    if (!pWnd)
        return;
    auto it = Lists().find(pWnd->m_hWnd);
    if (it == Lists().end())
        return;
    // Pictures first, so texts painted over a picture stay readable.
    for (const Painted& p : it->second)
        if (p.hBitmap)
            DrawPicture(dc, p);
    for (const Painted& p : it->second)
        if (!p.hBitmap)
            DrawText(dc, p);
}

BOOL SetBkBitmap(CWnd* pWnd, int x, int y, int dx, int dy, CBitmap* pBitmap, UINT nFlag)
{
    return AddPicture(pWnd, x, y, dx, dy, pBitmap ? static_cast<HBITMAP>(pBitmap->GetSafeHandle()) : nullptr, nullptr,
                      nFlag);
}

BOOL SetBkBitmap(CWnd* pWnd, int x, int y, int dx, int dy, UINT nIDResource, UINT nFlag)
{
    auto owned = std::make_shared<CBitmap>();
    if (!owned->LoadBitmap(nIDResource))
        return FALSE;
    HBITMAP h = static_cast<HBITMAP>(owned->GetSafeHandle());
    return AddPicture(pWnd, x, y, dx, dy, h, std::move(owned), nFlag);
}

namespace mx::skin {

int PaintedCount(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return 0;
    auto it = Lists().find(pWnd->m_hWnd);
    return it == Lists().end() ? 0 : static_cast<int>(it->second.size());
}

HBITMAP CutBitmap(HBITMAP hSource, int x, int y, int cx, int cy)
{
    CBitmap* pSrc = CBitmap::FromHandle(hSource);
    BITMAP bm{};
    if (!pSrc || !pSrc->GetBitmap(&bm) || cx <= 0 || cy <= 0 || x < 0 || y < 0 || x + cx > bm.bmWidth ||
        y + cy > bm.bmHeight)
        return nullptr;
    CDC src, dst;
    src.CreateCompatibleDC(nullptr);
    dst.CreateCompatibleDC(nullptr);
    CBitmap piece;
    piece.CreateBitmap(cx, cy, 1, 32, nullptr);
    CBitmap* pOldSrc = src.SelectObject(pSrc);
    CBitmap* pOldDst = dst.SelectObject(&piece);
    dst.BitBlt(0, 0, cx, cy, &src, x, y, SRCCOPY);
    dst.SelectObject(pOldDst);
    src.SelectObject(pOldSrc);
    return static_cast<HBITMAP>(piece.Detach());
}

}  // namespace mx::skin

BOOL SlipBitmap(CBitmap* pBitmap, int nWidth, int nHeight, HBITMAP** ppImages, int* pnCount, UINT nFlag,
                COLORREF crClear, COLORREF crBack)
{
    BITMAP bm{};
    if (!pBitmap || !ppImages || !pnCount || nWidth <= 0 || nHeight <= 0 || !pBitmap->GetBitmap(&bm) ||
        bm.bmWidth < nWidth || bm.bmHeight < nHeight)
        return FALSE;
    const int across = bm.bmWidth / nWidth, down = bm.bmHeight / nHeight;
    auto* images = new HBITMAP[static_cast<size_t>(across) * down];
    int n = 0;
    for (int row = 0; row < down; ++row)
        for (int col = 0; col < across; ++col) {
            HBITMAP h = mx::skin::CutBitmap(static_cast<HBITMAP>(pBitmap->GetSafeHandle()), col * nWidth,
                                            row * nHeight, nWidth, nHeight);
            if (h && nFlag == SKIN_SLIP_REPLACE) {
                CDC dc;
                dc.CreateCompatibleDC(nullptr);
                CBitmap* pOld = dc.SelectObject(CBitmap::FromHandle(h));
                for (int y = 0; y < nHeight; ++y)
                    for (int x = 0; x < nWidth; ++x)
                        if (dc.GetPixel(x, y) == crClear)
                            dc.SetPixel(x, y, crBack);
                dc.SelectObject(pOld);
            }
            images[n++] = h;
        }
    *ppImages = images;
    *pnCount = n;
    return TRUE;
}

BOOL SlipBitmap(UINT nIDResource, int nWidth, int nHeight, HBITMAP** ppImages, int* pnCount, UINT nFlag,
                COLORREF crClear, COLORREF crBack)
{
    CBitmap bmp;
    if (!bmp.LoadBitmap(nIDResource))
        return FALSE;
    return SlipBitmap(&bmp, nWidth, nHeight, ppImages, pnCount, nFlag, crClear, crBack);
}

void ReleaseBmp(HBITMAP* pImages, int nCount)
{
    if (!pImages)
        return;
    for (int i = 0; i < nCount; ++i)
        if (pImages[i])
            ::DeleteObject(pImages[i]);
    delete[] pImages;
}
