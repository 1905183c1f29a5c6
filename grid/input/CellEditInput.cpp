// Inputs other than the editor: the button of an enumeration, font or colour
// cell, the host's input through the process callback and OnCellNeedInput,
// the drop-down list filled by the host and taken into the current cell, and
// the field value viewer of long-text, picture and binary cells.
#include <algorithm>
#include <cstring>

#include "FieldDataDlg.h"
#include "GridEvents.h"
#include "GridLayout.h"
#include "GridRecordBinding.h"
#include "MxDispArgs.h"
#include "QuadrilleCtrl.h"

namespace {

using ProcessProc = void (*)(LONG lRow, LONG lCol);

void FireRowCol(CQuadrilleCtrl& grid, DISPID dispid, LONG lRow, LONG lCol)
{
    VARIANT args[2] = {mx::VariantLong(lRow), mx::VariantLong(lCol)};
    grid.FireGridEvent(dispid, args, 2);
}

// The cell's horizontal place as painted: hidden columns to its left take no width.
bool CellSpan(const CQuadrilleCtrl& grid, LONG lRow, LONG lCol, LONG* pLeft, LONG* pTop)
{
    CRect rc;
    if (!grid.GetCellRect(lRow, lCol, &rc))
        return false;
    *pLeft = rc.left;
    *pTop = rc.top;
    return true;
}

}  // namespace

void CQuadrilleCtrl::ShowCellButton(LONG lRow, LONG lCol, LONG nKind)
{
    if (m_bReadOnly || !IsInPaintedView(lRow, lCol))
        return;
    m_rcDropButton = CGridLayout::ButtonRect(*this, lRow, lCol);
    m_layout.nButtonRow = lRow;
    m_layout.nButtonCol = lCol;
    m_layout.nButtonKind = nKind;
    InvalidateControl();
}

void CQuadrilleCtrl::OpenCellInput()
{
    const LONG lRow = m_nCurrentRow, lCol = m_nCurrentCol;
    if (lCol < 0 || lCol >= m_nColCount || lRow < 0 || lRow >= m_nRowCount)
        return;
    const GridField& f = m_fields[static_cast<size_t>(lCol)];
    switch (f.nType) {
    case DATATYPE_ENUM: ShowDropList(lRow, lCol); break;
    case DATATYPE_FONT:
    case DATATYPE_COLOR:
        InvalidateControl();
        if (f.pfnProcess)
            reinterpret_cast<ProcessProc>(f.pfnProcess)(lRow, lCol);
        InvalidateControl();
        FireRowCol(*this, mxgrid::EV_ONCELLNEEDDATA, lRow, lCol);
        break;
    case DATATYPE_BLOB:
    case DATATYPE_PIC:
    case DATATYPE_MEMO:
        if (m_bUseDefaultDataViewWnd)
            OpenFieldViewer(lRow, lCol);
        break;
    default: break;
    }
}

// The viewer gets a block of its own for a long text (its length, the text)
// and for a bound binary field; an unbound binary cell lends its own handle,
// which stays the cell's.
void CQuadrilleCtrl::OpenFieldViewer(LONG lRow, LONG lCol)
{
    const SHORT nType = m_fields[static_cast<size_t>(lCol)].nType;
    HGLOBAL hBlock = nullptr;
    bool bOwn = true;
    if (nType == DATATYPE_MEMO) {
        const CString text = GetCellText(lRow, lCol);
        const DWORD n = static_cast<DWORD>(text.GetLength());
        hBlock = GlobalAlloc(GHND, n + 5);
        if (auto* p = static_cast<BYTE*>(hBlock ? GlobalLock(hBlock) : nullptr)) {
            std::memcpy(p, &n, 4);
            std::memcpy(p + 4, text.GetString(), n);
            GlobalUnlock(hBlock);
        }
    } else if (m_pRecordBinding) {
        m_pRecordBinding->GetFieldData(lCol, &hBlock);
    } else {
        hBlock = GetCellHandle(lRow, lCol);
        bOwn = false;
    }
    {
        CFieldDataDlg dlg;
        dlg.SetDataSource(m_pRecordBinding, lCol);
        dlg.SetFieldData(hBlock, nType);
        dlg.DoModal();
    }
    if (bOwn && hBlock)
        GlobalFree(hBlock);
}

void CQuadrilleCtrl::ShowDropList(LONG lRow, LONG lCol)
{
    if (m_bReadOnly)
        return;
    CWnd* pList = m_pDropListWnd && m_pDropListWnd->m_hWnd ? m_pDropListWnd : nullptr;
    if (pList)
        pList->SetFocus();
    LONG nLeft = 0, nTop = 0;
    if (pList && IsInPaintedView(lRow, lCol) && CellSpan(*this, lRow, lCol, &nLeft, &nTop)) {
        const LONG h = GetRowHeightPixels();
        const LONG nWidth = m_fields[static_cast<size_t>(m_nCurrentCol >= 0 ? m_nCurrentCol : lCol)].nWidth;
        if (m_pControlFont)
            pList->SetFont(m_pControlFont, TRUE);
        const LONG hList = static_cast<LONG>(reinterpret_cast<INT_PTR>(pList->m_hWnd));
        if (m_pfnAddList)
            m_pfnAddList(hList, m_nCurrentRow, m_nCurrentCol);
        VARIANT args[3] = {mx::VariantLong(m_nCurrentRow), mx::VariantLong(m_nCurrentCol), mx::VariantLong(hList)};
        FireGridEvent(mxgrid::EV_ONLISTBOXNEEDDATA, args, 3);
        if (!pList->m_hWnd)
            return;
        LONG i = static_cast<LONG>(pList->SendMessage(LB_GETITEMHEIGHT));
        if (i <= 0)
            i = m_layout.nTextHeight;
        const LONG n = std::max<LONG>(0, static_cast<LONG>(pList->SendMessage(LB_GETCOUNT)));
        CRect rcClient;
        GetClientRect(&rcClient);
        const LONG H = rcClient.Height() > 0 ? rcClient.Height() : m_layout.rcClient.Height();
        LONG top = DataLayout().rcData.top + h * (lRow - m_nCurrentMinRow + 1);
        LONG bottom = top + i * (n + 1);
        if (bottom > H) {
            if (H / 2 < top) {
                top -= i * n + h;
                bottom -= i * n + h;
                if (top < 0)
                    top = bottom - i * (bottom / i);
            } else {
                bottom = top + i * ((H - top) / i + 1);
            }
        }
        pList->MoveWindow(nLeft, top, nWidth, bottom - top, TRUE);
        const CString strCell = GetCellText(lRow, lCol);
        if (!strCell.IsEmpty())
            pList->SendMessage(LB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(strCell.GetString()));
        else
            pList->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));  // an empty cell selects nothing
        if (lRow != m_nListLastRow || lCol != m_nListLastCol || !pList->IsWindowVisible())
            FireRowCol(*this, mxgrid::EV_GRIDEDITING, lRow, lCol);
        if (pList->m_hWnd)
            pList->ShowWindow(SW_SHOW);
    }
    m_nListLastRow = lRow;
    m_nListLastCol = lCol;
}

void CQuadrilleCtrl::OnDropListSelect()
{
    CWnd* pList = m_pDropListWnd && m_pDropListWnd->m_hWnd ? m_pDropListWnd : nullptr;
    if (!pList)
        return;
    const int nSel = static_cast<int>(pList->SendMessage(LB_GETCURSEL));
    if (nSel < 0) {
        HideDropList();
        return;
    }
    const int nLen = static_cast<int>(pList->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nSel)));
    std::string buf(static_cast<std::size_t>(std::max(nLen, 0)) + 1, '\0');
    pList->SendMessage(LB_GETTEXT, static_cast<WPARAM>(nSel), reinterpret_cast<LPARAM>(buf.data()));
    const CString strText(buf.c_str());
    const LONG lRow = m_nCurrentRow, lCol = m_nCurrentCol;
    HideDropList();
    m_rcDropButton.SetRectEmpty();
    if (!IsCellTextChanged(lRow, lCol, strText))
        return;
    if (!m_bExternalData)
        SetCellText(lRow, lCol, strText);
    InvalidateControl();
    FireGridEdited(lRow, lCol, strText);
}
