// The bitmap tab control and its tab windows. The offsets of the active and
// inactive looks per style are one table.
#include "BitmapTabCtrl.h"

#include <algorithm>

#include "MxCodePage.h"
#include "MxKrnl.h"

namespace {

// Offsets of pad, front picture and text: active, then inactive. FW and FH
// (the front picture's size) are added where the flags say.
struct StyleRow
{
    POINT padOn, padOff, frontOn, frontOff, textOn, textOff;
    bool bAcross;  // tabs side by side: text x is FW + offset, the tab 6 taller than its pad
    bool bDown;    // tabs one below the other: text y is FH + offset and runs down,
                   // the tab 6 wider than its pad
};

// The size a tab adds to its pad picture in the direction it shifts when active.
constexpr int kTabShiftRoom = 6;

const StyleRow kStyles[5] = {
    {{0, 0}, {0, 0}, {3, 4}, {3, 4}, {32, 7}, {32, 7}, false, false},  // any other style
    {{0, 2}, {0, 0}, {3, 4}, {3, 2}, {6, 6}, {6, 4}, true, false},     // 1
    {{2, 0}, {0, 0}, {4, 3}, {2, 3}, {6, 6}, {4, 6}, false, true},     // 2
    {{0, 0}, {2, 0}, {2, 3}, {4, 3}, {4, 6}, {6, 6}, false, true},     // 3
    {{0, 0}, {0, 2}, {3, 2}, {3, 4}, {6, 4}, {6, 6}, true, false},     // 4
};

const StyleRow& RowOf(BYTE style) { return kStyles[style >= 1 && style <= 4 ? style : 0]; }

const char* TabClass()
{
    static const char* name = CMxKrnl::RegisterMxNewClass("MxTabItemWnd");
    return name ? name : "MxTabItemWnd";
}

}  // namespace

BEGIN_MESSAGE_MAP(CTabItemWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CTabItemWnd::CTabItemWnd(CBitmapTabCtrl* pOwner) : m_pTabCtrl(pOwner) {}

CTabItemWnd::~CTabItemWnd()
{
    if (GetSafeHwnd())
        DestroyWindow();
    delete m_pItem;
    delete m_pPadBitmap;
    delete m_pFrontBitmap;
}

BYTE CTabItemWnd::Style() const { return m_pTabCtrl ? m_pTabCtrl->m_nStyle : 1; }

BOOL CTabItemWnd::CreateTheWindow(CBmpTabItem* pItem, CWnd* pParent)
{
    if (!pItem || !pParent)
        return FALSE;
    m_pParent = pParent;
    if (!m_pItem)
        m_pItem = new CBmpTabItem;
    *m_pItem = *pItem;
    m_pItem->szText[sizeof m_pItem->szText - 1] = 0;
    AnaylseBitmap();
    return CreateEx(0, TabClass(), "", WS_CHILD | WS_VISIBLE, m_pItem->x, m_pItem->y, AnaylseWidth(), AnaylseHight(),
                    pParent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_pItem->nID)));
}

void CTabItemWnd::AnaylseBitmap()
{
    if (m_pItem->nFlags & kTabHasPad) {
        if (!m_pPadBitmap)
            m_pPadBitmap = new CNeedBitmap;
        m_pPadBitmap->LoadBkGroundBitmap(m_pItem->nPadBitmap);
    }
    if (m_pItem->nFlags & kTabHasFront) {
        if (!m_pFrontBitmap)
            m_pFrontBitmap = new CNeedBitmap;
        m_pFrontBitmap->LoadBkGroundBitmap(m_pItem->nFrontBitmap);
    }
}

int CTabItemWnd::AnaylseWidth() const
{
    if (!m_pPadBitmap || !m_pPadBitmap->Width())
        return 48;
    return m_pPadBitmap->Width() + (RowOf(Style()).bDown ? kTabShiftRoom : 0);
}

int CTabItemWnd::AnaylseHight() const
{
    if (!m_pPadBitmap || !m_pPadBitmap->Height())
        return 24;
    return m_pPadBitmap->Height() + (RowOf(Style()).bAcross ? kTabShiftRoom : 0);
}

CPoint CTabItemWnd::AnaylseBack(bool bActive) const
{
    const StyleRow& r = RowOf(Style());
    return bActive ? CPoint(r.padOn) : CPoint(r.padOff);
}

CPoint CTabItemWnd::AnaylseFront(bool bActive) const
{
    const StyleRow& r = RowOf(Style());
    return bActive ? CPoint(r.frontOn) : CPoint(r.frontOff);
}

CPoint CTabItemWnd::AnaylseString(bool bActive) const
{
    const StyleRow& r = RowOf(Style());
    CPoint p = bActive ? CPoint(r.textOn) : CPoint(r.textOff);
    const int fw = m_pFrontBitmap ? m_pFrontBitmap->Width() : 0;
    const int fh = m_pFrontBitmap ? m_pFrontBitmap->Height() : 0;
    if (r.bAcross)
        p.x += fw;
    if (r.bDown)
        p.y += fh;
    return p;
}

int CTabItemWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_pPadBitmap)
        m_pPadBitmap->PerpareBkGroundBitmap(this);
    if (m_pFrontBitmap)
        m_pFrontBitmap->PerpareBkGroundBitmap(this);
    return 0;
}

void CTabItemWnd::PaintPadding(CDC* pDC, bool bActive)
{
    if (m_pPadBitmap)
        m_pPadBitmap->DisplayBkGround(pDC, AnaylseBack(bActive));
}

void CTabItemWnd::PaintFront(CDC* pDC, bool bActive)
{
    if (m_pFrontBitmap)
        m_pFrontBitmap->DisplayBkGround(pDC, AnaylseFront(bActive));
}

void CTabItemWnd::PaintVertical(CDC* pDC, CPoint at)
{
    const std::string_view s(m_pItem->szText);
    int k = 0;
    for (std::size_t i = 0; i < s.size(); i = mx::NextChar(s, i), ++k)
        pDC->TextOut(at.x, at.y + 16 * k, s.data() + i, static_cast<int>(mx::NextChar(s, i) - i));
}

void CTabItemWnd::PaintString(CDC* pDC, bool bActive)
{
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(static_cast<COLORREF>(bActive ? 0x8000FF : 0xFF8000));
    const CPoint at = AnaylseString(bActive);
    if (RowOf(Style()).bDown)
        PaintVertical(pDC, at);
    else
        pDC->TextOut(at.x, at.y, m_pItem->szText, -1);
}

void CTabItemWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintTo(&dc);
}

void CTabItemWnd::PaintTo(CDC* pDC)
{
    if (!m_pItem || !pDC)
        return;
    const bool active = m_pTabCtrl && m_pTabCtrl->m_pActiveItem == this;
    CFont* pOld = nullptr;
    if (CFont* pFont = m_pParent ? m_pParent->GetFont() : nullptr)
        pOld = pDC->SelectObject(pFont);
    PaintPadding(pDC, active);
    PaintFront(pDC, active);
    PaintString(pDC, active);
    if (pOld)
        pDC->SelectObject(pOld);
}

void CTabItemWnd::OnLButtonDown(UINT, CPoint)
{
    if (m_pTabCtrl)
        m_pTabCtrl->m_pPressedItem = this;
    Default();
}

namespace {

void InvalidateInParent(CWnd* pTab, CWnd* pParent)
{
    if (!pTab || !pTab->GetSafeHwnd() || !pParent)
        return;
    CRect rc;
    pTab->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    pParent->InvalidateRect(&rc, TRUE);
    pTab->Invalidate(TRUE);
}

}  // namespace

void CTabItemWnd::OnLButtonUp(UINT, CPoint)
{
    CBitmapTabCtrl* c = m_pTabCtrl;
    if (c && c->m_pActiveItem == this) {
        c->m_pPressedItem = nullptr;
        return;
    }
    if (c && c->m_pPressedItem == this) {
        InvalidateInParent(c->m_pActiveItem, m_pParent);
        c->m_pActiveItem = this;
        InvalidateInParent(this, m_pParent);
        c->m_pPressedItem = nullptr;
        m_pParent->SendMessage(WM_COMMAND, m_pItem->nID, 0);
    }
    if (GetSafeHwnd())
        Default();
}

CBitmapTabCtrl::CBitmapTabCtrl(CWnd* pParent) : m_pParent(pParent) {}

CBitmapTabCtrl::~CBitmapTabCtrl()
{
    if (m_pItemList)
        for (CTabItemWnd* p : *m_pItemList)
            delete p;
    delete m_pItemList;
}

BOOL CBitmapTabCtrl::Create(BYTE nStyle, int nBlockSize)
{
    m_nStyle = nStyle;
    if (!m_pItemList) {
        m_pItemList = new std::vector<CTabItemWnd*>;
        m_pItemList->reserve(static_cast<std::size_t>(std::max(nBlockSize, 1)));
    }
    return TRUE;
}

BOOL CBitmapTabCtrl::InsertItem(CBmpTabItem* pItem)
{
    if (!m_pItemList)
        return FALSE;
    auto* p = new CTabItemWnd(this);
    if (!p->CreateTheWindow(pItem, m_pParent)) {
        delete p;
        return FALSE;
    }
    m_pItemList->push_back(p);
    return TRUE;
}

BOOL CBitmapTabCtrl::SetActiveItem(UINT nID)
{
    if (!m_pItemList || m_pItemList->empty())
        return FALSE;
    CTabItemWnd* before = m_pActiveItem;
    for (CTabItemWnd* p : *m_pItemList)
        if (p->m_pItem && p->m_pItem->nID == nID) {
            m_pActiveItem = p;
            break;
        }
    if (!m_pActiveItem)
        return FALSE;
    InvalidateInParent(before, m_pParent);
    InvalidateInParent(m_pActiveItem, m_pParent);
    m_pPressedItem = nullptr;
    m_pParent->SendMessage(WM_COMMAND, nID, 0);
    return TRUE;
}
