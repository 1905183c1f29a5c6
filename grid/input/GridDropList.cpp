// The drop-down list of enumeration cells as the grid drives it: filled by
// the host's callback and the OnListBoxNeedData event, placed under the cell
// or above it when the cell is low, pre-selected by the cell's text, and the
// chosen item taken into the cell.
#include <algorithm>

#include "CellDropList.h"
#include "GridEvents.h"
#include "MxDispArgs.h"
#include "QuadrilleCtrl.h"

void CQuadrilleCtrl::ShowDropList(LONG lRow, LONG lCol)
{
    if (m_bReadOnly)
        return;
    CCellDropList& list = *GetDropList();
    const bool bExists = list.m_hWnd != nullptr;
    const bool bWasHidden = !bExists || !list.IsWindowVisible();
    const bool bOtherCell = lRow != m_input.nListLastRow || lCol != m_input.nListLastCol;
    m_input.nListLastRow = lRow;
    m_input.nListLastCol = lCol;
    if (bExists)
        list.SetFocus();
    CRect rcCell;
    const bool bInView = lRow >= m_nCurrentMinRow && lRow < m_nRowCount && lCol >= 0 && lCol < m_nColCount &&
                         GetCellRect(lRow, lCol, &rcCell) && rcCell.top < m_layout.rcData.bottom;
    if (!bExists || !bInView)
        return;
    const LOGFONT lf = GetFont();
    list.m_fontList.DeleteObject();
    if (list.m_fontList.CreateFontIndirect(&lf))
        list.SetFont(&list.m_fontList, TRUE);
    // The host fills the list: its callback, then the event.
    const LONG hList = static_cast<LONG>(reinterpret_cast<LONG_PTR>(list.m_hWnd));
    if (m_pfnAddList)
        m_pfnAddList(hList, m_nCurrentRow, m_nCurrentCol);
    VARIANT args[3] = {mx::VariantLong(m_nCurrentRow), mx::VariantLong(m_nCurrentCol), mx::VariantLong(hList)};
    FireGridEvent(mxgrid::EV_ONLISTBOXNEEDDATA, args, 3);
    // Below the cell, or above it when it is low and the list does not fit.
    const LONG h = GetRowHeightPixels();
    LONG i = static_cast<LONG>(list.SendMessage(LB_GETITEMHEIGHT, 0));
    if (i <= 0)
        i = std::max<LONG>(1, m_layout.nTextHeight);
    const LONG n = std::max(0, list.GetCount());
    CRect client;
    GetClientRect(&client);
    const LONG H = client.Height();
    LONG top = m_layout.rcData.top + h * (lRow - m_nCurrentMinRow + 1);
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
    list.MoveWindow(rcCell.left, top, rcCell.Width(), bottom - top, TRUE);
    // The cell's text pre-selects; an empty cell selects nothing.
    const CString text = GetCellText(lRow, lCol);
    if (text.IsEmpty())
        list.SetCurSel(-1);
    else if (list.SelectString(0, text) < 0)
        list.SetCurSel(-1);
    if (bOtherCell || bWasHidden) {
        VARIANT a[2] = {mx::VariantLong(lRow), mx::VariantLong(lCol)};
        FireGridEvent(mxgrid::EV_GRIDEDITING, a, 2);
    }
    list.ShowWindow(SW_SHOW);
}

void CQuadrilleCtrl::OnDropListSelect()
{
    CCellDropList& list = *GetDropList();
    if (!list.m_hWnd)
        return;
    const int nSel = list.GetCurSel();
    if (nSel < 0) {
        list.ShowWindow(SW_HIDE);
        return;
    }
    CString text;
    list.GetText(nSel, text);
    if (!IsCellTextChanged(m_nCurrentRow, m_nCurrentCol, text)) {
        list.ShowWindow(SW_HIDE);
        m_rcDropButton.SetRectEmpty();
        return;
    }
    SetCellText(m_nCurrentRow, m_nCurrentCol, text);
    list.ShowWindow(SW_HIDE);
    m_rcDropButton.SetRectEmpty();
    InvalidateControl();
    FireGridEdited(m_nCurrentRow, m_nCurrentCol, text);
}
