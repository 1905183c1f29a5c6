// The viewer pane: the dump lines, the picture placed at its own size or
// centred, the scroll ranges and the scroll steps.
#include "FieldDataView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "DC.h"
#include "FieldDataDlg.h"

namespace {

constexpr int kLineStep = 10;

}  // namespace

BOOL CFieldDataView::Create(const RECT& rect, CWnd* pParent)
{
    return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pParent,
                        IDC_VIEW);
}

CString CFieldDataView::DumpLine(const BYTE* pData, size_t nBytes, size_t nLine)
{
    const size_t start = nLine * 16;
    char buf[kLineChars + 8];
    int at = std::snprintf(buf, sizeof buf, "%06X  ", unsigned(start));
    std::string chars;
    for (size_t i = 0; i < 16; ++i) {
        const size_t k = start + i;
        if (k < nBytes) {
            at += std::snprintf(buf + at, sizeof buf - size_t(at), "%02X ", unsigned(pData[k]));
            chars.push_back(pData[k] < 0x20 || pData[k] > 0x7E ? '.' : char(pData[k]));
        } else {
            at += std::snprintf(buf + at, sizeof buf - size_t(at), "   ");
        }
        if (i == 7)
            buf[at++] = ' ';
    }
    buf[at++] = ' ';
    buf[at] = 0;
    return CString((std::string(buf) + chars).c_str());
}

void CFieldDataView::MeasureFont()
{
    if (m_nTextHeight > 0 || !m_hWnd)
        return;
    CClientDC dc(this);
    CGdiObject* old = dc.SelectStockObject(SYSTEM_FIXED_FONT);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    m_nTextHeight = std::max<int>(1, tm.tmHeight);
    m_nCharWidth = std::max<int>(1, tm.tmAveCharWidth);
    if (old)
        dc.SelectObject(old);
}

int CFieldDataView::GetTextHeight()
{
    MeasureFont();
    return m_nTextHeight;
}

int CFieldDataView::GetCharWidth()
{
    MeasureFont();
    return m_nCharWidth;
}

void CFieldDataView::UpdateScrollRanges()
{
    if (!m_hWnd || !m_pDlg)
        return;
    CRect rc;
    GetClientRect(&rc);
    int maxV = 0, maxH = 0;
    if (m_pDlg->HasData() && m_pDlg->GetDisplayKind() == CFieldDataDlg::KIND_BINARY) {
        const SIZE_T size = m_pDlg->GetBlock() ? GlobalSize(m_pDlg->GetBlock()) : 0;
        maxV = int(size / 16 + 1) * GetTextHeight() + 20;
        maxH = 75 * GetCharWidth() + 20;
    } else if (m_pDlg->HasData() && m_pDlg->GetDisplayKind() == CFieldDataDlg::KIND_PICTURE) {
        maxV = int(m_pDlg->Picture().GetHeight());
        maxH = int(m_pDlg->Picture().GetWidth());
    }
    const struct
    {
        int bar, max, page;
    } bars[] = {{SB_VERT, maxV, rc.Height()}, {SB_HORZ, maxH, rc.Width()}};
    for (const auto& b : bars) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE;
        si.nMin = 0;
        si.nMax = b.max;
        si.nPage = UINT(std::max(0, b.page));
        ::SetScrollInfo(m_hWnd, b.bar, &si, TRUE);
        // A value that fits needs no bar.
        ShowScrollBar(UINT(b.bar), b.max >= b.page && b.max > 0);
    }
    Invalidate();
}

void CFieldDataView::Draw(CDC& dc, const CRect& rcClient)
{
    const COLORREF back = GetSysColor(COLOR_APPWORKSPACE);
    dc.FillSolidRect(&rcClient, back);
    if (!m_pDlg || !m_pDlg->HasData())
        return;
    const int x0 = m_hWnd ? GetScrollPos(SB_HORZ) : 0, y0 = m_hWnd ? GetScrollPos(SB_VERT) : 0;
    if (m_pDlg->GetDisplayKind() == CFieldDataDlg::KIND_BINARY) {
        // The dump reads the block in place: a large value is not copied
        // for every paint.
        HGLOBAL hBlock = m_pDlg->GetBlock();
        const SIZE_T size = hBlock ? GlobalSize(hBlock) : 0;
        const auto* pBlock = static_cast<const BYTE*>(size >= 4 ? GlobalLock(hBlock) : nullptr);
        if (!pBlock)
            return;
        DWORD nLength = 0;
        std::memcpy(&nLength, pBlock, 4);
        const size_t nBytes = std::min<size_t>(nLength, size - 4);
        CGdiObject* old = dc.SelectStockObject(SYSTEM_FIXED_FONT);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        const int th = std::max<int>(1, tm.tmHeight);
        dc.SetBkColor(back);
        dc.SetBkMode(OPAQUE);
        const size_t lines = (nBytes + 15) / 16;
        const size_t first = size_t(std::max(0, y0 / th));
        for (size_t k = first; k < lines; ++k) {
            const int y = int(k) * th - y0;
            if (y > rcClient.bottom)
                break;
            const CString line = DumpLine(pBlock + 4, nBytes, k);
            dc.TextOut(-x0, y, line, line.GetLength());
        }
        GlobalUnlock(hBlock);
        if (old)
            dc.SelectObject(old);
        return;
    }
    if (m_pDlg->GetDisplayKind() != CFieldDataDlg::KIND_PICTURE)
        return;
    const CPictureData& pic = m_pDlg->Picture();
    const int w = int(pic.GetWidth()), h = int(pic.GetHeight());
    // Narrower (lower) than the client: centred; else the part at the
    // scroll position.
    const int dx = w < rcClient.Width() ? (rcClient.Width() - w) / 2 : 0;
    const int dy = h < rcClient.Height() ? (rcClient.Height() - h) / 2 : 0;
    const int sx = w < rcClient.Width() ? 0 : std::min(x0, w), sy = h < rcClient.Height() ? 0 : std::min(y0, h);
    const int cw = std::min(w - sx, rcClient.Width()), ch = std::min(h - sy, rcClient.Height());
    if (cw > 0 && ch > 0)
        pic.Draw(&dc, CRect(sx, sy, sx + cw, sy + ch), CRect(dx, dy, dx + cw, dy + ch));
}

void CFieldDataView::Scroll(int nBar, UINT nCode, int nTrack)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (!::GetScrollInfo(m_hWnd, nBar, &si))
        return;
    CRect rc;
    GetClientRect(&rc);
    const int page = nBar == SB_VERT ? rc.Height() : rc.Width();
    int pos = si.nPos;
    switch (nCode) {
    case SB_LINEUP: pos -= kLineStep; break;
    case SB_LINEDOWN: pos += kLineStep; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = nTrack; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
    }
    pos = std::clamp(pos, 0, std::max(0, si.nMax - std::max(0, int(si.nPage) - 1)));
    const int old = si.nPos;
    SetScrollPos(nBar, pos, TRUE);
    const int now = GetScrollPos(nBar);
    if (now != old) {
        if (nBar == SB_VERT)
            ScrollWindow(0, old - now);
        else
            ScrollWindow(old - now, 0);
        Invalidate();
    }
}

LRESULT CFieldDataView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        Draw(dc, rc);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: {
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        UpdateScrollRanges();
        return r;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        Scroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), int(short(HIWORD(wParam))));
        return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}
