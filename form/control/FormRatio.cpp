// Drawing a form at a ratio into another device context (a printer's, at
// its resolution, the first page area in tiles), the font scaling shared
// with zooming, the screen's design scale, and the drop target through
// which dragged cells and plain text land on a cell; the drag payload and
// its per-process token are the form files' (FormFile.h).
#include <algorithm>
#include <cstring>

#include "FormDropTarget.h"
#include "FormFile.h"
#include "MxMessageBox.h"
#include "TableCell.h"
#include "TableCtrl.h"

namespace {

constexpr int kTile = 2000;
constexpr const char* kReplaceQuestion = "真的要替换单元格的内容（属性）吗？\n";

DWORD ReadDword(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }

RECT ScaleRect(const RECT& r, int nx, int dx, int ny, int dy)
{
    return RECT{r.left * nx / dx, r.top * ny / dy, r.right * nx / dx, r.bottom * ny / dy};
}

// Draws one cell clone into its own surface of the part inside rcTile and
// combines it with the tile.
void DrawClone(CDC* pTileDC, CTableCell* pClone, const RECT& rcTile, COLORREF crBack, DWORD dwRop)
{
    RECT part;
    if (!::IntersectRect(&part, &pClone->m_rect, &rcTile))
        return;
    const int w = part.right - part.left, h = part.bottom - part.top;
    CDC dc;
    CBitmap bmp;
    if (!dc.CreateCompatibleDC(pTileDC) || !bmp.CreateCompatibleBitmap(pTileDC, w, h))
        return;
    CBitmap* old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, w, h, crBack);
    dc.SetWindowOrg(part.left, part.top);
    pClone->DrawFrame(&dc);
    pClone->Draw(&dc);
    dc.SetWindowOrg(0, 0);
    pTileDC->BitBlt(part.left, part.top, w, h, &dc, 0, 0, dwRop);
    dc.SelectObject(old);
}

}  // namespace

// ---------------------------------------------------------------- scales

void CTableCtrl::ScaleCellFont(CTableCell* pCell, int /*xNum*/, int /*xDen*/, int yNum, int yDen)
{
    if (!pCell || !yNum || !yDen)
        return;
    const double r = static_cast<double>(yNum) / yDen;
    const int c = (r > 1.0 && r < 2.0) ? 1 : (r > 0.5 && r < 1.0) ? -1
                                                                  : 0;
    LONG& h = pCell->m_lfFont.lfHeight;
    const LONG before = h;
    h = static_cast<LONG>(static_cast<long long>(h) * yNum / yDen);
    h += h > 0 ? c : h < 0 ? -c
                           : 0;
    if (h == 0)
        h = before > 0 ? 1 : -1;
}

WORD CTableCtrl::DesignScale(int nIndex)
{
    CClientDC dc(nullptr);
    dc.SetMapMode(MM_HIMETRIC);
    SIZE sz{512, 512};
    dc.DPtoLP(&sz);
    return static_cast<WORD>(std::abs(nIndex == LOGPIXELSY ? sz.cy : sz.cx));
}

// ---------------------------------------------------------------- drawing at a ratio

int CTableCtrl::DrawAtRatio(CDC* pDC, float fRatio)
{
    if (!pDC || m_layout.m_cells.empty())
        return 0;
    const int oldMode = pDC->SetMapMode(MM_HIENGLISH);
    const int horz = pDC->GetDeviceCaps(HORZRES), vert = pDC->GetDeviceCaps(VERTRES);
    const int tx = pDC->GetDeviceCaps(LOGPIXELSX), ty = pDC->GetDeviceCaps(LOGPIXELSY);
    CClientDC screen(nullptr);
    const int sx = std::max(1, screen.GetDeviceCaps(LOGPIXELSX)), sy = std::max(1, screen.GetDeviceCaps(LOGPIXELSY));

    std::vector<CTableCell*> clones;
    LONG W = 0, H = 0;
    for (CTableCell* c : m_layout.m_cells) {
        CTableCell* k = c->Clone(0);
        if (!k)
            continue;
        k->m_rect = ScaleRect(c->m_rect, tx, sx, ty, sy);
        ScaleCellFont(k, tx, sx, ty, sy);
        W = std::max(W, k->m_rect.right);
        H = std::max(H, k->m_rect.bottom);
        clones.push_back(k);
    }
    int drawn = 0;
    if (static_cast<long long>(W) * H != 0) {
        drawn = 1;
        const int cx = std::min<LONG>(W, horz), cy = std::min<LONG>(H, vert);
        if (!m_wMetricX)
            MeasureScreen();
        const WORD here = DesignScale(LOGPIXELSX);
        const double f = here ? static_cast<double>(m_wMetricX) * fRatio / here : fRatio;
        const bool picture = !m_background.IsEmpty() && !(m_dwMapFlags & 0x01);
        for (int top = 0; top < cy; top += kTile)
            for (int left = 0; left < cx; left += kTile) {
                const RECT tile{left, top, std::min(left + kTile, cx), std::min(top + kTile, cy)};
                const int w = tile.right - tile.left, h = tile.bottom - tile.top;
                CDC dc;
                CBitmap bmp;
                if (!dc.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, w, h))
                    continue;
                CBitmap* old = dc.SelectObject(&bmp);
                dc.FillSolidRect(0, 0, w, h, m_clrBack);
                dc.SetWindowOrg(tile.left, tile.top);
                if (picture) {
                    const int pw = static_cast<int>(m_background.GetWidth()) * tx / sx;
                    const int ph = static_cast<int>(m_background.GetHeight()) * ty / sy;
                    const CRect src(0, 0, static_cast<int>(m_background.GetWidth()), static_cast<int>(m_background.GetHeight()));
                    if ((m_dwMapFlags & 0x02) && pw > 0 && ph > 0) {
                        for (int y = (tile.top / ph) * ph; y < tile.bottom; y += ph)
                            for (int x = (tile.left / pw) * pw; x < tile.right; x += pw)
                                m_background.Draw(&dc, src, CRect(x, y, x + pw, y + ph));
                    } else if (pw > 0 && ph > 0) {
                        dc.SaveDC();
                        dc.IntersectClipRect(0, 0, W, H);
                        m_background.Draw(&dc, src, CRect(0, 0, pw, ph));
                        dc.RestoreDC(-1);
                    }
                }
                for (CTableCell* k : clones)
                    DrawClone(&dc, k, tile, m_clrBack, picture ? SRCAND : SRCCOPY);
                dc.SetWindowOrg(0, 0);
                CRect dest(static_cast<int>(tile.left * f), static_cast<int>(tile.top * f), static_cast<int>(tile.right * f),
                           static_cast<int>(tile.bottom * f));
                pDC->DPtoLP(&dest);
                pDC->StretchBlt(dest.left, dest.top, dest.Width(), dest.Height(), &dc, 0, 0, w, h, SRCCOPY);
                dc.SelectObject(old);
            }
    }
    for (CTableCell* k : clones)
        delete k;
    pDC->SetMapMode(oldMode);
    return drawn;
}

// ---------------------------------------------------------------- drag token and target registration

UINT CTableCtrl::CellDragFormat()
{
    static const UINT cf = ::RegisterClipboardFormat("MxFormCaseData");
    return cf;
}

void CTableCtrl::RegisterDropTarget()
{
    if (!GetSafeHwnd())
        return;
    if (!m_pDropTarget)
        m_pDropTarget = std::make_unique<CFormDropTarget>(this);
    ::DragAcceptFiles(m_hWnd, TRUE);
    ::RegisterDragDrop(m_hWnd, m_pDropTarget.get());
}

void CTableCtrl::RevokeDropTarget()
{
    if (!GetSafeHwnd())
        return;
    ::RevokeDragDrop(m_hWnd);
    ::DragAcceptFiles(m_hWnd, FALSE);
    m_pDropMark = nullptr;
}

// ---------------------------------------------------------------- drop target

HRESULT CFormDropTarget::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *ppv = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

CTableCell* CFormDropTarget::CellUnder(POINTL pt) const
{
    POINT p{pt.x, pt.y};
    ::ScreenToClient(m_pCtrl->m_hWnd, &p);
    return m_pCtrl->CellAt(p.x - m_pCtrl->m_layout.m_nScrollX, p.y - m_pCtrl->m_layout.m_nScrollY, FALSE);
}

void CFormDropTarget::Mark(CTableCell* pCell)
{
    if (m_pCtrl->m_pDropMark == pCell)
        return;
    if (m_pCtrl->m_pDropMark)
        m_pCtrl->m_pDropMark->Invalidate();
    m_pCtrl->m_pDropMark = pCell;
    if (pCell)
        pCell->Invalidate();
}

bool CFormDropTarget::IsDraggedCell(const CTableCell* pCell) const
{
    if (m_cfFormat != CTableCtrl::CellDragFormat() || m_data.size() < 5)
        return false;
    return FindDragSource(ReadDword(m_data.data() + 1)) == pCell;
}

HRESULT CFormDropTarget::DragEnter(IDataObject* pData, DWORD grfKeyState, POINTL, DWORD* pdwEffect)
{
    m_cfFormat = 0;
    m_data.clear();
    const auto cell = static_cast<CLIPFORMAT>(CTableCtrl::CellDragFormat());
    for (CLIPFORMAT cf : {cell, static_cast<CLIPFORMAT>(CF_TEXT)}) {
        std::vector<BYTE> b = GetDataBytes(pData, cf);
        if (!b.empty()) {
            m_cfFormat = cf;
            m_data = std::move(b);
            break;
        }
    }
    if (pdwEffect)
        *pdwEffect = !m_cfFormat ? DROPEFFECT_NONE : (grfKeyState & MK_CONTROL) ? DROPEFFECT_COPY
                                                                                : DROPEFFECT_MOVE;
    return S_OK;
}

HRESULT CFormDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    DWORD effect = DROPEFFECT_NONE;
    if (m_cfFormat) {
        CTableCell* c = CellUnder(pt);
        Mark(c);
        if (c && !IsDraggedCell(c))
            effect = (grfKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    if (pdwEffect)
        *pdwEffect = effect;
    return S_OK;
}

HRESULT CFormDropTarget::DragLeave()
{
    Mark(nullptr);
    m_cfFormat = 0;
    m_data.clear();
    return S_OK;
}

// The target takes the dragged cell's record (the whole record for the
// same kind, else the part every kind shares) and keeps its own name,
// place, id, style, tab order and kind. A record that does not read
// changes nothing.
bool CFormDropTarget::ApplyCell(CTableCell* t) const
{
    // The payload's one reader checks it whole first.
    DWORD token = 0;
    if (!ReadDragPayload(m_data.data(), m_data.size(), m_pCtrl, &token))
        return false;
    const BYTE kind = m_data[0];
    const CString name = t->m_sName;
    const RECT rect = t->m_rect;
    const int id = t->m_nId;
    const DWORD style = t->m_dwStyle;
    const WORD order = t->m_nOrder;
    const BYTE ownKind = t->m_byKind;
    CFormArchive ar(m_data.data() + 5, m_data.size() - 5, FORM_VERSION_CURRENT);
    try {
        if (kind == ownKind) {
            t->Serialize(ar);
        } else {
            // The shared part names the dragged kind; the target reads it
            // as that kind and takes its own kind back below.
            t->m_byKind = kind;
            t->CTableCell::Serialize(ar);
        }
    } catch (CFormArchiveException* e) {
        e->Delete();
        t->m_byKind = ownKind;
        return false;
    }
    t->m_sName = name;
    t->m_rect = rect;
    t->m_nOrder = order;
    t->m_nId = id;
    t->m_byKind = ownKind;
    t->m_dwStyle = style;
    t->Attach(m_pCtrl);
    return true;
}

HRESULT CFormDropTarget::Drop(IDataObject*, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    DWORD effect = DROPEFFECT_NONE;
    CTableCell* c = m_cfFormat ? CellUnder(pt) : nullptr;
    Mark(nullptr);
    if (c && !IsDraggedCell(c)) {
        if (::MessageBox(m_pCtrl->m_hWnd, kReplaceQuestion, nullptr, MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
            m_pCtrl->OnBeforeCellDrop(c);
            bool ok = true;
            if (m_cfFormat == CF_TEXT) {
                const auto end = std::find(m_data.begin(), m_data.end(), BYTE(0));
                c->SetContent(CString(std::string(m_data.begin(), end).c_str()), CCO_NORMAL);
            } else {
                ok = ApplyCell(c);
            }
            if (ok) {
                effect = (grfKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
                m_pCtrl->m_layout.ClearSelection();
                m_pCtrl->m_layout.m_selection.assign(1, c);
            }
        }
        c->Invalidate();
    }
    m_cfFormat = 0;
    m_data.clear();
    if (pdwEffect)
        *pdwEffect = effect;
    return S_OK;
}

void CTableCtrl::OnBeforeCellDrop(CTableCell* /*pCell*/)
{
    if (!m_bRuntime)
        m_layout.PushSnapshot();
}
