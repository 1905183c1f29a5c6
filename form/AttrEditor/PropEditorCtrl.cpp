// The property-list control's state, its children and its painting: the
// geometry worked out at every paint, the rows and grid lines, the value of
// each kind, the scroll bar, the header row and the border, all drawn into
// one off-screen bitmap that is rebuilt only after a resize.
#include "PropEditorCtrl.h"

#include <algorithm>

#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "PropEditorKindsInt.h"
#include "PropTipWnd.h"

#ifndef COLOR_INACTIVECAPTIONTEXT
#define COLOR_INACTIVECAPTIONTEXT 19
#endif
#ifndef DTS_APPCANPARSE
#define DTS_APPCANPARSE 0x0010
#endif

SHORT CPropEditorCtrl::s_nLineStyle = 0;
BOOL CPropEditorCtrl::s_bListOpen = FALSE;
BOOL CPropEditorCtrl::s_bReload = FALSE;
WNDPROC CPropEditorCtrl::s_pfnEditProc = nullptr;
int CPropEditorCtrl::s_nSwallow = 0;

namespace {

constexpr OLE_COLOR kSysBtnFace = 0x80000000u | COLOR_BTNFACE;

// An OLE colour as a COLORREF: system colours looked up, -1 kept as "none".
COLORREF Translate(OLE_COLOR c)
{
    if (c == static_cast<OLE_COLOR>(-1))
        return static_cast<COLORREF>(-1);
    if ((c & 0xFF000000u) == 0x80000000u)
        return GetSysColor(static_cast<int>(c & 0xFF));
    return c & 0x00FFFFFFu;
}

CString ModuleString(UINT nID)
{
    char buf[256] = {};
    return LoadString(MX_THIS_MODULE(), nID, buf, sizeof buf) > 0 ? CString(buf) : CString();
}

}  // namespace

CPropEditorCtrl::CPropEditorCtrl()
    : m_strLeftCaption(ModuleString(IDS_PE_CAPTION_HEADER)),
      m_strRightCaption(ModuleString(IDS_PE_VALUE_HEADER)),
      m_crHeaderBack(GetSysColor(COLOR_BTNFACE)),
      m_crScrollFace(GetSysColor(COLOR_BTNFACE)),
      m_clrLine(kSysBtnFace)
{
}

CPropEditorCtrl::~CPropEditorCtrl()
{
    if (m_pOldBitmap && m_memDC.GetSafeHdc())
        m_memDC.SelectObject(m_pOldBitmap);
}

IDispatch* CPropEditorCtrl::CreateInstance() { return static_cast<IDispatch*>(new CPropEditorCtrl); }

PropItemInfo* CPropEditorCtrl::Item(LONG i) const
{
    PropItemInfo* p = nullptr;
    if (m_pData)
        m_pData->GetPropItem(i, &p);
    return p;
}

LONG CPropEditorCtrl::Count() const
{
    LONG n = 0;
    if (m_pData)
        m_pData->GetPropCount(&n);
    return n < 0 ? 0 : n;
}

CRect CPropEditorCtrl::GetRowRect(int i) const
{
    const int top = m_rcList.top + (i - m_nTopRow) * m_nRowHeight;
    return CRect(m_rcList.left, top, m_rcList.right, top + m_nRowHeight);
}

// ---- properties and methods ----

void CPropEditorCtrl::SetRowMargin(SHORT n)
{
    if (n == m_nRowMargin)
        return;
    m_nRowMargin = n;
    SetModifiedFlag();
    InvalidateControl();
}

void CPropEditorCtrl::SetLineStyle(SHORT n)
{
    if (n == s_nLineStyle)
        return;
    s_nLineStyle = n;
    SetModifiedFlag();
    InvalidateControl();
}

void CPropEditorCtrl::SetLineColor(OLE_COLOR clr)
{
    if (clr == m_clrLine)
        return;
    m_clrLine = clr;
    SetModifiedFlag();
    InvalidateControl();
}

void CPropEditorCtrl::NotifyPropChanged(LONG) { InvalidateControl(); }

void CPropEditorCtrl::SetCaptionItem(const char* pszLeft, const char* pszRight, OLE_COLOR bkColor,
                                     OLE_COLOR lineColor, BOOL bMovie)
{
    m_strLeftCaption = pszLeft;
    m_strRightCaption = pszRight;
    m_crHeaderBack = Translate(bkColor);
    m_crHeaderLine = Translate(lineColor);
    m_bMovie = bMovie;
}

void CPropEditorCtrl::SetScrollBarColor(OLE_COLOR color, OLE_COLOR bkColor, OLE_COLOR lineColor)
{
    m_crScrollFace = Translate(color);
    m_crScrollTrack = Translate(bkColor);
    m_crScrollArrow = Translate(lineColor);
}

void CPropEditorCtrl::Refresh(LONG)
{
    s_bReload = TRUE;
    if (m_hEdit && ::IsWindowVisible(m_hEdit))
        ::ShowWindow(m_hEdit, SW_HIDE);
    InvalidateControl();
}

void CPropEditorCtrl::DoPropExchange(CPropExchange* pPX)
{
    ExchangeVersion(pPX, 0x00010000);
    COleControl::DoPropExchange(pPX);
    PX_Short(pPX, "RowMargin", m_nRowMargin, 0);
    PX_Short(pPX, "LineStyle", s_nLineStyle, 0);
    PX_Color(pPX, "LineColor", m_clrLine, kSysBtnFace);
}

void CPropEditorCtrl::OnResetState() { COleControl::OnResetState(); }

// ---- children ----

void CPropEditorCtrl::CreateChildren()
{
    HFONT hFont = nullptr;
    if (CWnd* pParent = GetParent())
        hFont = reinterpret_cast<HFONT>(pParent->SendMessage(WM_GETFONT));
    if (!hFont)
        hFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

    m_hEdit = CreateWindowEx(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 0, 0, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_PE_EDIT)), nullptr, nullptr);
    if (m_hEdit) {
        ::SendMessage(m_hEdit, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        const WNDPROC old =
            reinterpret_cast<WNDPROC>(SetWindowLongPtr(m_hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FilterEditChar)));
        if (!s_pfnEditProc)
            s_pfnEditProc = old;
    }
    m_hList = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 0, 0, 0, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_PE_LIST)), nullptr, nullptr);
    if (m_hList)
        ::SendMessage(m_hList, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    m_hDate = CreateWindowEx(0, DATETIMEPICK_CLASS, "", WS_CHILD | DTS_APPCANPARSE, 0, 0, 0, 0, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_PE_DATE)), nullptr, nullptr);
    // The full year, month and day without a leading zero ("yyy" of the
    // window system is "yyyy" in the platform's letters).
    if (m_hDate)
        ::SendMessage(m_hDate, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>("yyyy'-'MM'-'d"));
    m_pTip = std::make_unique<CPropTipWnd>();
    m_pTip->Create(this);
}

// ---- painting ----

void CPropEditorCtrl::OnDraw(CDC* pDC, const CRect& rcBounds)
{
    const int cx = rcBounds.Width(), cy = rcBounds.Height();
    if (cx <= 0 || cy <= 0)
        return;
    if (m_bRebuild || !m_memDC.GetSafeHdc()) {
        if (m_pOldBitmap && m_memDC.GetSafeHdc())
            m_memDC.SelectObject(m_pOldBitmap);
        m_memDC.DeleteDC();
        m_bitmap.DeleteObject();
        if (!m_memDC.CreateCompatibleDC(pDC) || !m_bitmap.CreateCompatibleBitmap(pDC, cx, cy))
            return;
        m_pOldBitmap = m_memDC.SelectObject(&m_bitmap);
        m_bRebuild = FALSE;
    }
    CDC& dc = m_memDC;
    CFont* pOldFont = SelectStockFont(&dc);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    m_nTextHeight = tm.tmHeight;
    dc.FillSolidRect(0, 0, cx, cy, GetSysColor(COLOR_WINDOW));
    Layout();
    DrawRows(&dc);
    if (m_bScrollBar)
        DrawScrollBar(&dc);
    DrawHeaders(&dc);
    CRect rcEdge(0, 0, cx, cy);
    dc.DrawEdge(&rcEdge, EDGE_SUNKEN, BF_RECT);
    // The selected row's editor follows every paint; its button belongs to
    // the picture.
    if (!m_bOverSplitter)
        PlaceEditor(FALSE, &dc);
    dc.SelectObject(pOldFont);
    pDC->BitBlt(rcBounds.left, rcBounds.top, cx, cy, &dc, 0, 0, SRCCOPY);
}

void CPropEditorCtrl::Layout()
{
    CRect inner;
    GetClientRect(&inner);
    inner.DeflateRect(2, 2);
    const int h = std::max(1, m_nRowMargin + m_nTextHeight);
    m_nRowHeight = h;
    m_rcList = CRect(inner.left, inner.top + h, inner.right, inner.bottom);
    const int count = Count();
    const int v = std::max(0, (inner.bottom - m_rcList.top) / h);
    if (v < count) {
        m_bScrollBar = TRUE;
        m_rcList.right -= GetSystemMetrics(SM_CXVSCROLL);
        m_nTopRow = std::max(0, m_nTopRow);
        if (h * (count - m_nTopRow) < m_rcList.Height()) {
            m_nTopRow = count - v;
            m_rcList.bottom = m_rcList.top + v * h;
        }
        m_nVisible = v;
    } else {
        m_bScrollBar = FALSE;
        m_nVisible = count;
        m_rcList.bottom = m_rcList.top + h * count;
        m_nTopRow = 0;
    }
    if (m_nSelRow > count - 1)
        m_nSelRow = count - 1;
    if (m_nSplitter == -1)
        m_nSplitter = (m_rcList.right - m_rcList.left) / 2;
    m_nSplitter = std::clamp(m_nSplitter, m_rcList.left + 1, std::max(m_rcList.left + 1, m_rcList.right - 1));
    m_rcCaptionHeader = CRect(inner.left, inner.top, std::min(m_nSplitter + 1, m_rcList.right), inner.top + h);
    m_rcValueHeader = CRect(m_nSplitter + 1, inner.top, m_rcList.right, inner.top + h);
    if (!m_bScrollBar)
        m_rcUp = m_rcDown = m_rcThumb = m_rcTrack = CRect(0, 0, 0, 0);
}

BOOL CPropEditorCtrl::HasOwnFocus() const
{
    const HWND f = ::GetFocus();
    return f && (f == m_hWnd || f == m_hEdit || f == m_hList);
}

void CPropEditorCtrl::DrawRows(CDC* pDC)
{
    const int count = Count();
    if (count == 0)
        return;
    const int h = m_nRowHeight;
    CPen pen(s_nLineStyle, 1, Translate(m_clrLine));
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (int y = m_rcList.top + h; y < m_rcList.bottom; y += h) {
        pDC->MoveTo(m_rcList.left, y);
        pDC->LineTo(m_rcList.right, y);
    }
    pDC->MoveTo(m_nSplitter, m_rcList.top);
    pDC->LineTo(m_nSplitter, m_rcList.bottom);
    pDC->SelectObject(pOldPen);

    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&m_rcList);
    pDC->SetBkMode(TRANSPARENT);
    const BOOL bFocus = HasOwnFocus();
    for (int i = m_nTopRow; i <= m_nTopRow + m_nVisible && i < count; ++i) {
        PropItemInfo* pItem = Item(i);
        if (!pItem)
            continue;
        const CRect row = GetRowRect(i);
        CRect cap(row.left, row.top, m_nSplitter, row.bottom);
        cap.DeflateRect(2, 1);
        COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
        if (i == m_nSelRow) {
            pDC->FillSolidRect(&cap, GetSysColor(bFocus ? COLOR_HIGHLIGHT : COLOR_INACTIVECAPTION));
            crText = GetSysColor(bFocus ? COLOR_HIGHLIGHTTEXT : COLOR_INACTIVECAPTIONTEXT);
        }
        pDC->SetTextColor(crText);
        const CString name(pItem->pszName);
        pDC->ExtTextOut(cap.left, cap.top + m_nRowMargin / 2, ETO_CLIPPED, &cap, name, nullptr);

        CRect val(m_nSplitter + 1, row.top, m_rcList.right - 1, row.bottom);
        val.DeflateRect(0, 1);
        pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        DrawValue(pDC, pItem, val);
    }
    pDC->RestoreDC(nSaved);
}

void CPropEditorCtrl::DrawValue(CDC* pDC, PropItemInfo* pItem, const CRect& rcCell)
{
    const PropKindRow* row = FindPropKind(pItem->byKind);
    if (!row || !row->draw)
        return;
    if (row->bStripZeros) {
        const CString value = ValueText(pItem);
        const CString stripped = StripLeadingZeros(value);
        if (stripped != value)
            StoreValue(pItem, stripped);
    }
    row->draw(*this, pDC, pItem, rcCell, CPoint(rcCell.left, rcCell.top + m_nRowMargin / 2));
}

void CPropEditorCtrl::DrawArrow(CDC* pDC, const CRect& rc, bool bUp, bool bPushed)
{
    CRect r = rc;
    if (m_crScrollArrow == static_cast<COLORREF>(-1) || m_rcTrack.IsRectEmpty()) {
        pDC->DrawFrameControl(&r, DFC_SCROLL, (bUp ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | (bPushed ? DFCS_PUSHED : 0));
        return;
    }
    pDC->FillSolidRect(&r, m_crScrollFace);
    CPen pen(PS_SOLID, 1, m_crScrollArrow);
    CPen* pOld = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&r);
    pDC->SelectObject(pOldBrush);
    // A triangle of four pixel rows, 2, 6, 6 and 10 pixels wide.
    static const int widths[4] = {2, 6, 6, 10};
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2 - 2;
    for (int k = 0; k < 4; ++k) {
        const int w = widths[bUp ? k : 3 - k];
        pDC->MoveTo(cx - w / 2, cy + k);
        pDC->LineTo(cx + w / 2, cy + k);
    }
    pDC->SelectObject(pOld);
}

void CPropEditorCtrl::DrawThumb(CDC* pDC)
{
    if (m_rcThumb.IsRectEmpty())
        return;
    CRect r = m_rcThumb;
    pDC->FillSolidRect(&r, m_crScrollFace);
    if (m_crScrollArrow == static_cast<COLORREF>(-1))
        pDC->DrawEdge(&r, EDGE_RAISED, BF_RECT);
    else {
        CBrush b(m_crScrollArrow);
        pDC->FrameRect(&r, &b);
    }
}

void CPropEditorCtrl::DrawScrollBar(CDC* pDC)
{
    CRect inner;
    GetClientRect(&inner);
    inner.DeflateRect(2, 2);
    const int sx = GetSystemMetrics(SM_CXVSCROLL);
    const CRect col(inner.right - sx, inner.top, inner.right, inner.bottom);
    const int H = col.Height();
    m_rcThumb = m_rcTrack = CRect(0, 0, 0, 0);
    if (H < 2 * sx + 8) {
        const int half = H < 2 * sx ? H / 2 : sx;
        m_rcUp = CRect(col.left, col.top, col.right, col.top + half);
        m_rcDown = CRect(col.left, col.bottom - half, col.right, col.bottom);
        DrawArrow(pDC, m_rcUp, true, m_nMouseMode == 2);
        DrawArrow(pDC, m_rcDown, false, m_nMouseMode == 1);
        return;
    }
    pDC->FillSolidRect(&col, m_crScrollTrack);
    m_rcUp = CRect(col.left, col.top, col.right, col.top + sx);
    m_rcDown = CRect(col.left, col.bottom - sx, col.right, col.bottom);
    const int o = m_rcUp.bottom, t = m_rcDown.top;
    m_rcTrack = CRect(col.left, o, col.right, t);
    const int count = Count();
    const int n = std::max(1, count - m_nVisible);
    const int HL = m_rcList.Height();
    const int L = HL * (t - o) / std::max(1, m_nRowHeight * n + HL);
    m_fPixelsPerRow = static_cast<float>(t - o - L) / static_cast<float>(n);
    const int top = o + static_cast<int>(static_cast<float>(m_nTopRow) * m_fPixelsPerRow);
    int bottom = std::min(top + std::max(L, 8), t);
    if (m_nTopRow + m_nVisible >= count)
        bottom = t;
    m_rcThumb = CRect(col.left, top, col.right, bottom);
    // A held track shows black between the thumb and the pressed side.
    if (m_nMouseMode == 4)
        pDC->FillSolidRect(CRect(col.left, m_rcThumb.bottom, col.right, t), RGB(0, 0, 0));
    else if (m_nMouseMode == 5)
        pDC->FillSolidRect(CRect(col.left, o, col.right, m_rcThumb.top), RGB(0, 0, 0));
    DrawThumb(pDC);
    DrawArrow(pDC, m_rcUp, true, m_nMouseMode == 2);
    DrawArrow(pDC, m_rcDown, false, m_nMouseMode == 1);
}

void CPropEditorCtrl::DrawHeaders(CDC* pDC)
{
    struct Header
    {
        CRect rc;
        const CString* text;
        bool bPressed;
    };
    const Header headers[2] = {{m_rcCaptionHeader, &m_strLeftCaption, m_bMovie && m_nMouseMode == 8},
                               {m_rcValueHeader, &m_strRightCaption, m_bMovie && m_nMouseMode == 9}};
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    for (const Header& hd : headers) {
        CRect r = hd.rc;
        if (r.IsRectEmpty())
            continue;
        pDC->FillSolidRect(&r, m_crHeaderBack);
        if (hd.bPressed)
            pDC->DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
        else if (m_crHeaderLine == static_cast<COLORREF>(-1))
            pDC->DrawEdge(&r, EDGE_RAISED, BF_RECT);
        else {
            CBrush b(m_crHeaderLine);
            pDC->FrameRect(&r, &b);
        }
        CRect rt(r.left, r.top + m_nRowMargin / 2, r.right, r.bottom);
        if (hd.bPressed)
            rt.OffsetRect(1, 1);
        pDC->DrawText(*hd.text, &rt, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void CPropEditorCtrl::DrawRowButton(CDC* pDC, PropItemInfo* pItem, bool bPushed)
{
    const PropKindRow* row = FindPropKind(pItem->byKind);
    if (!row || m_rcRowButton.IsRectEmpty())
        return;
    CRect r = m_rcRowButton;
    if (row->editor == PropEditor::List) {
        if (r.left > m_nSplitter && r.top >= m_rcList.top)
            pDC->DrawFrameControl(&r, DFC_SCROLL, DFCS_SCROLLDOWN | (bPushed ? DFCS_PUSHED : 0));
        return;
    }
    pDC->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    pDC->DrawEdge(&r, bPushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    CRect rt = r;
    if (bPushed)
        rt.OffsetRect(1, 1);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText("...", 3, &rt, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
