// The engine as the preview's child window: the drawing scale and scroll
// bars, the page with its surroundings drawn as it prints (n-up or one tile
// of a separate form), zoom by clicking, the zoom cursors and scrolling.
#include <algorithm>

#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "PrintPreviewWnd.h"

namespace {

// Shows the current page on screen as it would print and lets the user zoom and scroll. A paint
// first refits the scale and scroll ranges in RecalcScroll, then draws the surroundings, the white
// sheet and the forms, which draw themselves through PrintForm. Page positions are worked out in
// scrolled coordinates and shifted by the scroll positions; mouse tests use PageRectInClient
// instead. Painting an n-up page moves the host from form to form and back, so it must not happen
// during a print run.
constexpr int kAppWorkspace = 12;  // COLOR_APPWORKSPACE
constexpr char kClassName[] = "FrmPrtPreviewWnd";

bool RegisterPreviewClass()
{
    // The static runs the registration once, as a second one under the same name would fail.
    // CS_DBLCLKS makes the double-click messages of the map arrive, and the redraw styles repaint
    // the whole window on a resize, which a centred and fitted page needs.
    static const bool done = [] {
        WNDCLASS wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = &::DefWindowProc;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
        wc.lpszClassName = kClassName;
        return ::RegisterClass(&wc) != 0;
    }();
    return done;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPrintPreviewWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL CPrintPreviewWnd::CreateEngine(CWnd* pParent, const CRect& rect)
{
    RegisterPreviewClass();
    return CreateEx(0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL, rect, pParent,
                    IDC_FPRINT_ENGINE);
}

int CPrintPreviewWnd::OnCreate(LPCREATESTRUCT)
{
    // WM_CREATE comes before the first size and paint messages, so these already find a page area
    // and a layout. The host has to be set earlier, or this layout finds no form.
    ChoosePrinterAndLayOut();
    return 0;
}

void CPrintPreviewWnd::OnSize(UINT, int, int) { RecalcScroll(); }

BOOL CPrintPreviewWnd::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case ID_FPRINT_PRINT: PrintRun(TRUE); return TRUE;
    case ID_FPRINT_SETUP: m_bSetupConfirmed = PageSetup(); return TRUE;
    default: return FALSE;
    }
}

void CPrintPreviewWnd::RecalcScroll()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const int cw = client.Width(), ch = client.Height();
    // The sheet has a border of 20 pixels on each side. A page of 794 by 1122 in a client area of
    // 417 by 600 gives 417 / 834 = 0.5 and 600 / 1162 = 0.52, so the fit is 0.5.
    const double wp = m_pxPageW + 40.0, hp = m_pxPageH + 40.0;
    m_fFit = static_cast<float>(std::min(cw / wp, ch / hp));
    const double z = DrawScale();
    const int hMax = std::max(0, static_cast<int>(z * wp) - 1);
    const int vMax = std::max(0, static_cast<int>(z * hp) - 1);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = hMax;
    si.nPage = static_cast<UINT>(cw);
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = vMax;
    si.nPage = static_cast<UINT>(ch);
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    // ZoomAt stores the click as fractions of the page; the positions can be set only now that the
    // ranges for the new scale are in force.
    if (m_bZoomPending) {
        // The clicked point towards the middle, within the reachable range.
        auto place = [](int max, float rel, int page) {
            const int largest = std::max(0, max - page + 1);
            int pos = static_cast<int>(max * rel);
            if (pos < page / 2)
                pos = 0;
            else if (pos > largest - page / 2)
                pos = largest;
            return std::clamp(pos, 0, largest);
        };
        SetScrollPos(SB_HORZ, place(hMax, m_fZoomX, cw));
        SetScrollPos(SB_VERT, place(vMax, m_fZoomY, ch));
        // Cleared so that the RecalcScroll of a later paint keeps the position the user has
        // scrolled to.
        m_bZoomPending = FALSE;
    }
}

CRect CPrintPreviewWnd::PageRectScrolled() const
{
    CRect client;
    GetClientRect(&client);
    const double z = DrawScale();
    const int b = static_cast<int>(z * 20);
    const int hRange = static_cast<int>(z * (m_pxPageW + 40.0));
    const int vRange = static_cast<int>(z * (m_pxPageH + 40.0));
    // Content narrower than the window is centred. At scale 0.5 the 794 pixel page takes 417 with
    // its border, so in a client width of 617 it runs from 100 + 10 = 110 to 110 + 397 = 507.
    const int ox = hRange < client.Width() ? (client.Width() - hRange) / 2 : 0;
    const int oy = vRange < client.Height() ? (client.Height() - vRange) / 2 : 0;
    return CRect(b + ox, b + oy, b + ox + static_cast<int>(z * m_pxPageW), b + oy + static_cast<int>(z * m_pxPageH));
}

CRect CPrintPreviewWnd::PageRectInClient() const
{
    CRect r = PageRectScrolled();
    r.OffsetRect(-GetScrollPos(SB_HORZ), -GetScrollPos(SB_VERT));
    return r;
}

void CPrintPreviewWnd::OnPaint()
{
    // The paint context must be made even when nothing is drawn, because it validates the window.
    // Otherwise WM_PAINT would stay pending and the message loop pumped during a run would not run
    // dry.
    CPaintDC dc(this);
    // While a run walks the host, a repaint would walk it too: the page is
    // drawn again once the run has put the host back (the preview repaints
    // after its print command).
    if (m_bRunning)
        return;
    RecalcScroll();
    DrawPage(dc);
}

void CPrintPreviewWnd::DrawSurroundings(CDC& dc, const CRect& page)
{
    CRect client;
    GetClientRect(&client);
    client.OffsetRect(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
    const COLORREF work = ::GetSysColor(kAppWorkspace);
    dc.FillSolidRect(client.left, client.top, client.Width(), page.top - client.top, work);
    dc.FillSolidRect(client.left, page.bottom, client.Width(), client.bottom - page.bottom, work);
    dc.FillSolidRect(client.left, page.top, page.left - client.left, page.Height(), work);
    dc.FillSolidRect(page.right, page.top, client.right - page.right, page.Height(), work);
    // A frame 1 pixel outside at the left and top, 2 at the right and
    // bottom, and a shadow of 3 pixels offset 3 right and down.
    const COLORREF black = RGB(0, 0, 0);
    dc.FillSolidRect(page.left - 1, page.top - 1, page.Width() + 3, 1, black);
    dc.FillSolidRect(page.left - 1, page.top - 1, 1, page.Height() + 3, black);
    dc.FillSolidRect(page.left - 1, page.bottom, page.Width() + 3, 2, black);
    dc.FillSolidRect(page.right, page.top - 1, 2, page.Height() + 3, black);
    dc.FillSolidRect(page.left + 3, page.bottom + 2, page.Width() + 2, 3, black);
    dc.FillSolidRect(page.right + 2, page.top + 3, 3, page.Height() + 2, black);
}

void CPrintPreviewWnd::DrawPage(CDC& dc)
{
    const int sx = GetScrollPos(SB_HORZ), sy = GetScrollPos(SB_VERT);
    dc.SetWindowOrg(sx, sy);
    const CRect page = PageRectScrolled();
    DrawSurroundings(dc, page);
    dc.FillSolidRect(&page, RGB(255, 255, 255));
    const double z = DrawScale();
    if (m_bSeparate)
        DrawSeparatePreview(dc, page, z, sx, sy);
    else
        DrawNupPreview(dc, page, z, sx, sy);
    // The drawing methods above leave a clip region and a changed window origin behind, so the
    // context is put back to its plain state here.
    dc.SelectClipRgn(nullptr);
    dc.SetViewportOrg(0, 0);
    dc.SetWindowOrg(0, 0);
}

void CPrintPreviewWnd::DrawNupPreview(CDC& dc, CRect rc, double z, int sx, int sy)
{
    rc.left += static_cast<int>(z * m_pxMarginL);
    rc.top += static_cast<int>(z * m_pxMarginT);
    rc.right -= static_cast<int>(z * m_pxMarginR);
    rc.bottom -= static_cast<int>(z * m_pxMarginB);
    // This may move an edge of rc past the binding margin, so it has to run before the clip and
    // the form places are taken from rc.
    DrawBindingLine(dc, nullptr, rc, z, 1, 1, RGB(0, 0, 255));
    ClipTo(dc, nullptr, rc);
    // The clip is held in device units and stays put when the origin goes back to 0. From here rc
    // carries the scroll shift itself, because forms are drawn from their own viewport origins,
    // and DrawSepLines therefore gets 0 for both scroll positions.
    dc.SetWindowOrg(0, 0);
    rc.OffsetRect(-sx, -sy);
    DrawSepLines(dc, nullptr, rc, z, 0, 0);
    if (!m_pForm)
        return;
    const int n = mx::fprint::FormsOnPage(m_layout, m_page.nCurPage, m_nCount);
    // Half the spacing sets forms in the middle of their places: at scale 1, forms 300 wide with a
    // spacing of 20 start at 10 and 330, either side of the separator at 320.
    const double half = m_profile.bHalfSpacing ? m_pxSpacing / 2.0 : 0.0;
    int drawn = 0, moves = 0;
    for (int r = 0; r < m_layout.nRows && drawn < n; ++r) {
        for (int c = 0; c < m_layout.nCols && drawn < n; ++c) {
            if (!m_pForm)
                break;
            dc.SetViewportOrg(rc.left + static_cast<int>(z * (c * (m_nFormW + m_pxSpacing) + half)),
                              rc.top + static_cast<int>(z * (r * (m_nFormH + m_pxSpacing) + half)));
            PrintForm(dc.GetSafeHdc(), z);
            dc.SetViewportOrg(0, 0);
            // A next form is asked for only while one is still to be drawn, and only moves that
            // yielded a form are counted; a page of 4 makes 3 moves and takes 3 back.
            if (++drawn < n && AskHost(FPH_NEXT, 1))
                ++moves;
        }
    }
    // Back to the page's first form, so each repaint leaves the host as it was.
    MoveHost(FPH_PREV, moves, FALSE);
}

void CPrintPreviewWnd::DrawSeparatePreview(CDC& dc, CRect rc, double z, int sx, int sy)
{
    int col = 1, row = 1;
    mx::fprint::TileOfPage(m_layout, m_page.nCurPage, &col, &row);
    if (col == 1)
        rc.left += static_cast<int>(z * m_pxMarginL);
    if (row == 1)
        rc.top += static_cast<int>(z * m_pxMarginT);
    DrawBindingLine(dc, nullptr, rc, z, col, row, RGB(0, 0, 255));
    ClipTo(dc, nullptr, rc);
    dc.SetWindowOrg(0, 0);
    rc.OffsetRect(-sx, -sy);
    // On later columns the form starts left of the sheet by what earlier tiles have shown: page
    // width 794 and origin 38 put column 2 at 794 - 38 = 756 pixels to the left, times the scale.
    // Rows work the same way.
    const int x = col == 1 ? rc.left : rc.left - static_cast<int>(z * ((col - 1) * m_pxPageW - m_px0));
    const int y = row == 1 ? rc.top : rc.top - static_cast<int>(z * ((row - 1) * m_pxPageH - m_py0));
    if (!m_pForm)
        return;
    dc.SetViewportOrg(x, y);
    PrintForm(dc.GetSafeHdc(), z);
    dc.SetViewportOrg(0, 0);
}

void CPrintPreviewWnd::ZoomAt(CPoint pt)
{
    // The fractions are taken from the page as it stands before the zoom flips. A click 200 pixels
    // into a page 400 wide is stored as 0.5, which holds at either scale.
    const CRect page = PageRectInClient();
    if (!page.PtInRect(pt) || page.Width() <= 0 || page.Height() <= 0)
        return;
    m_bZoomPending = TRUE;
    m_fZoomX = static_cast<float>(pt.x - page.left) / static_cast<float>(page.Width());
    m_fZoomY = static_cast<float>(pt.y - page.top) / static_cast<float>(page.Height());
    m_bZoom = !m_bZoom;
    RecalcScroll();
    Invalidate(FALSE);
}

BOOL CPrintPreviewWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    CRect client;
    GetClientRect(&client);
    if (nHitTest != HTCLIENT || !client.PtInRect(pt) || !PageRectInClient().PtInRect(pt))
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(::LoadCursor(MX_THIS_MODULE(), MAKEINTRESOURCE(m_profile.pfnZoomCursor(m_bZoom, m_fFit))));
    return TRUE;
}

void CPrintPreviewWnd::Scroll(int nBar, UINT nCode, int nPos)
{
    CRect client;
    GetClientRect(&client);
    const int page = nBar == SB_HORZ ? client.Width() : client.Height();
    int lo = 0, hi = 0;
    GetScrollRange(nBar, &lo, &hi);
    // The last position that still fills the view: a range ending at 999 with 400 pixels visible
    // stops at 600.
    const int largest = std::max(0, hi - page + 1);
    const int old = GetScrollPos(nBar);
    int pos = old;
    switch (nCode) {
    case SB_LINEUP: pos -= 20; break;
    case SB_LINEDOWN: pos += 20; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBPOSITION: pos = nPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = largest; break;
    // Thumb tracking ends here too, so a drag moves the page when the thumb is released.
    default: return;
    }
    pos = std::clamp(pos, 0, largest);
    if (pos == old)
        return;
    SetScrollPos(nBar, pos);
    if (nBar == SB_HORZ)
        ScrollWindow(old - pos, 0);
    else
        ScrollWindow(0, old - pos);
    Invalidate(FALSE);
}
