// In-place editing of a cell: how each column type takes input, placing and
// configuring the masked editor over the current cell, and committing its
// text into the cell or the bound record. The editor's last cell is kept per
// grid, so two grids of one process never disturb each other's edit.
#include <algorithm>

#include "CellMaskEdit.h"
#include "GridEvents.h"
#include "GridRecordBinding.h"
#include "MxDispArgs.h"
#include "MxImm.h"
#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"

namespace {

// How a column type takes input.
enum CellInput {
    INPUT_EDITOR,    // the masked editor over the cell
    INPUT_TOGGLE,    // a double click toggles; no editor
    INPUT_LIST,      // the drop arrow and the drop-down list
    INPUT_ELLIPSIS,  // the ellipsis button; the host supplies the value
    INPUT_VIEWER,    // the field value viewer on a double click or Enter
};

using ConfigureFn = void (*)(CQuadrilleCtrl& grid, CCellMaskEdit& edit, LONG lRow, LONG lCol);
// Turns the editor's text into the text to store; FALSE refuses the commit.
using CommitFn = BOOL (*)(CCellMaskEdit& edit, CString& strText);

struct CellEditRow
{
    SHORT nType;
    CellInput input;
    ConfigureFn configure;
    CommitFn commit;
};

LONG InputLimit(const GridField& f) { return f.nMaxInput ? f.nMaxInput : 1024; }

// A non-zero nMaxInput of a number column is the largest value, of a text
// column the longest text.
void SetColumnLimits(CCellMaskEdit& edit, const GridField& f, BOOL bNumber)
{
    edit.SetLimits(0, InputLimit(f), bNumber && f.nMaxInput != 0);
}

void ConfigureText(CQuadrilleCtrl& grid, CCellMaskEdit& edit, LONG, LONG lCol)
{
    edit.EnableMask(FALSE);
    SetColumnLimits(edit, grid.m_fields[static_cast<size_t>(lCol)], FALSE);
}

void ConfigureNumber(CCellMaskEdit& edit, const GridField& f, int nKind)
{
    edit.EnableMask(TRUE);
    edit.SetInputMode(nKind);
    SetColumnLimits(edit, f, TRUE);
}

void ConfigureInt(CQuadrilleCtrl& grid, CCellMaskEdit& edit, LONG, LONG lCol)
{
    ConfigureNumber(edit, grid.m_fields[static_cast<size_t>(lCol)], MASKKIND_INTEGER);
}

void ConfigureFloat(CQuadrilleCtrl& grid, CCellMaskEdit& edit, LONG, LONG lCol)
{
    const GridField& f = grid.m_fields[static_cast<size_t>(lCol)];
    edit.m_nFloatDecimals = static_cast<BYTE>(f.dwFlags & GF_DECIMALS);
    ConfigureNumber(edit, f, MASKKIND_FLOAT);
}

void ConfigureCurrency(CQuadrilleCtrl& grid, CCellMaskEdit& edit, LONG, LONG lCol)
{
    const GridField& f = grid.m_fields[static_cast<size_t>(lCol)];
    edit.m_nMoneyDecimals = static_cast<BYTE>(f.dwFlags & GF_DECIMALS);
    ConfigureNumber(edit, f, MASKKIND_CURRENCY);
}

CString ColumnDateMask(const CQuadrilleCtrl& grid, LONG lCol)
{
    const GridField& f = grid.m_fields[static_cast<size_t>(lCol)];
    return f.pszDateFormat && *f.pszDateFormat ? CString(f.pszDateFormat) : grid.m_strDateFormat;
}

void ConfigureDate(CQuadrilleCtrl& grid, CCellMaskEdit& edit, LONG lRow, LONG lCol)
{
    const GridField& f = grid.m_fields[static_cast<size_t>(lCol)];
    edit.EnableMask(TRUE);
    edit.m_bCellEmpty = grid.GetCellText(lRow, lCol).IsEmpty();
    edit.SetInputMode(MASKKIND_DATETIME);
    CString strNone;
    edit.SetDateTimeOptions(strNone);
    if (f.dwFlags & GF_USENOW) {
        edit.SetDefaultNow(TRUE);
        CString strNow((f.dwFlags & GF_IS24) ? "Now,24" : "Now");
        edit.SetDateTimeOptions(strNow);
    }
    edit.m_strMask = ColumnDateMask(grid, lCol);
    edit.ApplyMask();
    edit.SetLimits(0, 1024, FALSE);
}

BOOL CommitAsIs(CCellMaskEdit&, CString&) { return TRUE; }

// "12." gives 12.00 and ".5" 0.50 with two places; nothing is appended to an
// empty text.
BOOL CommitFloat(CCellMaskEdit& edit, CString& strText)
{
    std::string& s = strText.str();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    const std::size_t nPoint = s.rfind('.');
    if (nPoint == 0)
        s.insert(s.begin(), '0');
    const std::size_t nAt = s.rfind('.');
    const std::size_t nPlaces = edit.m_nFloatDecimals;
    if (nAt != std::string::npos) {
        while (s.size() - nAt - 1 < nPlaces)
            s += '0';
    } else if (!s.empty() && nPlaces > 0) {
        s += '.';
        s.append(nPlaces, '0');
    }
    return TRUE;
}

BOOL CommitCurrency(CCellMaskEdit&, CString& strText)
{
    std::string& s = strText.str();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    if (!s.empty() && s.front() == '.')
        s.insert(s.begin(), '0');
    return TRUE;
}

// A date passes the editor's check; the corrected text is what is stored.
BOOL CommitDate(CCellMaskEdit& edit, CString& strText)
{
    if (edit.ValidateInput() != 0)
        return FALSE;
    strText = edit.GetValueText();
    return TRUE;
}

constexpr CellEditRow kCellEditRows[] = {
    {DATATYPE_STR, INPUT_EDITOR, &ConfigureText, &CommitAsIs},
    {DATATYPE_INT, INPUT_EDITOR, &ConfigureInt, &CommitAsIs},
    {DATATYPE_BOOL, INPUT_TOGGLE, nullptr, nullptr},
    {DATATYPE_FLOAT, INPUT_EDITOR, &ConfigureFloat, &CommitFloat},
    {DATATYPE_ENUM, INPUT_LIST, nullptr, nullptr},
    {DATATYPE_FONT, INPUT_ELLIPSIS, nullptr, nullptr},
    {DATATYPE_COLOR, INPUT_ELLIPSIS, nullptr, nullptr},
    {DATATYPE_DATE, INPUT_EDITOR, &ConfigureDate, &CommitDate},
    {DATATYPE_CURRENCY, INPUT_EDITOR, &ConfigureCurrency, &CommitCurrency},
    {DATATYPE_BLOB, INPUT_VIEWER, nullptr, nullptr},
    {DATATYPE_PIC, INPUT_VIEWER, nullptr, nullptr},
    {DATATYPE_MEMO, INPUT_VIEWER, nullptr, nullptr},
};

const CellEditRow* RowOfType(SHORT nType)
{
    for (const CellEditRow& r : kCellEditRows)
        if (r.nType == nType)
            return &r;
    return nullptr;
}

COLORREF ColorOf(OLE_COLOR c)
{
    return (c & 0x80000000u) ? GetSysColor(static_cast<int>(c & 0xFF)) : static_cast<COLORREF>(c);
}

CRect WindowRectIn(CWnd& wnd, CWnd& parent)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    return rc;
}

}  // namespace

CCellMaskEdit* CQuadrilleCtrl::CellEditor() const
{
    return dynamic_cast<CCellMaskEdit*>(m_pEditWnd);
}

BOOL CQuadrilleCtrl::StartCellEdit(LONG lRow, LONG lCol)
{
    if (static_cast<long long>(m_nRowCount) * m_nColCount == 0 || m_bReadOnly)
        return FALSE;
    if (lCol < 0 || lCol >= m_nColCount || lRow < 0 || lRow >= m_nRowCount)
        return FALSE;
    m_bEditMode = TRUE;
    const CellEditRow* pRow = RowOfType(m_fields[static_cast<size_t>(lCol)].nType);
    switch (pRow ? pRow->input : INPUT_VIEWER) {
    case INPUT_EDITOR: BeginCellEdit(lRow, lCol); return TRUE;
    case INPUT_TOGGLE: return TRUE;
    case INPUT_LIST: ShowCellButton(lRow, lCol, 0); return TRUE;
    case INPUT_ELLIPSIS: ShowCellButton(lRow, lCol, 1); return TRUE;
    case INPUT_VIEWER:
    default: m_bEditMode = FALSE; return FALSE;
    }
}

// A cell is in the painted view when the last paint reached it and it is not
// scrolled away; before any paint every cell that fits the client counts.
BOOL CQuadrilleCtrl::IsInPaintedView(LONG lRow, LONG lCol) const
{
    if (lRow < m_nCurrentMinRow || lCol < m_nCurrentMinCol || lRow >= m_nRowCount || lCol >= m_nColCount)
        return FALSE;
    const GridLayout lay = DataLayout();
    // The rows the painted view holds now: rows added or scrolled since the
    // last paint (a new row being edited at once) count by the painted height.
    LONG nLastRow = m_nCurrentMinRow + std::max<LONG>(0, std::min(lay.nVisibleRows, m_nRowCount - m_nCurrentMinRow)) - 1;
    LONG nLastCol = lay.nLastVisibleCol;
    if (!lay.bPainted) {
        nLastRow = m_nCurrentMinRow + lay.nVisibleRows;
        nLastCol = m_nColCount - 1;
    }
    return lRow <= nLastRow && lCol <= nLastCol;
}

BOOL CQuadrilleCtrl::GetEditorRect(LONG lRow, LONG lCol, CRect* pRect) const
{
    CRect rcCell;
    if (!pRect || !GetCellRect(lRow, lCol, &rcCell))
        return FALSE;
    const GridLayout lay = DataLayout();
    const LONG h = GetRowHeightPixels();
    const LONG d = m_nRowDistance / 2;
    const LONG nTop = rcCell.top + d - 1;
    const LONG nBottom = std::min<LONG>(rcCell.top + h - d + 1, lay.rcData.bottom);
    const LONG nLeft = rcCell.left;
    const LONG nRight = std::min<LONG>(nLeft + m_fields[static_cast<size_t>(lCol)].nWidth, lay.rcData.right);
    if (lay.rcData.right < nLeft || lay.rcData.bottom < nTop) {
        pRect->SetRectEmpty();
        return TRUE;
    }
    pRect->SetRect(nLeft + 1, nTop + 1, nRight, nBottom - 1);
    return TRUE;
}

void CQuadrilleCtrl::BeginCellEdit(LONG lRow, LONG lCol)
{
    if (m_bReadOnly)
        return;
    CCellMaskEdit* pEdit = CellEditor();
    if (pEdit && pEdit->m_hWnd)
        pEdit->SetFocus();
    if (!IsInPaintedView(lRow, lCol) || !pEdit || !pEdit->m_hWnd) {
        m_nEditorLastRow = lRow;
        m_nEditorLastCol = lCol;
        return;
    }
    CRect rc;
    GetEditorRect(lRow, lCol, &rc);
    const bool bMoved = WindowRectIn(*pEdit, *this) != rc;
    if (lRow == m_nEditorLastRow && lCol == m_nEditorLastCol && pEdit->IsWindowVisible()) {
        if (bMoved)
            pEdit->MoveWindow(&rc);
        return;  // the text being typed stays
    }
    if (bMoved)
        pEdit->MoveWindow(&rc);

    pEdit->m_pGrid = this;
    pEdit->m_onFocusLost = [this]() { EndEdit(); };
    pEdit->m_strMask.Empty();
    pEdit->m_bPassword = FALSE;
    pEdit->SetDefaultNow(FALSE);
    pEdit->m_crText = ColorOf(m_crTextColor);
    pEdit->m_crBack = ColorOf(m_crGridBackColor);
    pEdit->m_fontEdit.DeleteObject();
    LOGFONT lf{};
    if (m_pControlFont && m_pControlFont->GetLogFont(&lf))
        pEdit->m_fontEdit.CreateFontIndirect(&lf);

    const CellEditRow* pRow = RowOfType(m_fields[static_cast<size_t>(lCol)].nType);
    if (pRow && pRow->configure)
        pRow->configure(*this, *pEdit, lRow, lCol);
    pEdit->ApplyColorsAndFont();
    pEdit->SetFocus();

    VARIANT args[2] = {mx::VariantLong(lRow), mx::VariantLong(lCol)};
    FireGridEvent(mxgrid::EV_GRIDEDITING, args, 2);
    if (!pEdit->m_hWnd)
        return;
    // Read after the event: a handler that changes the cell has it shown.
    pEdit->SetValueText(GetCellText(lRow, lCol), 0);
    pEdit->SetSel(0, -1);
    pEdit->SendMessage(EM_SCROLLCARET);
    if (!pEdit->IsWindowVisible())
        pEdit->ShowWindow(SW_SHOW);
    pEdit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(1, 0));
    m_nEditorLastRow = lRow;
    m_nEditorLastCol = lCol;
}

BOOL CQuadrilleCtrl::CommitCellEdit()
{
    CCellMaskEdit* pEdit = CellEditor();
    const LONG lRow = m_nCurrentRow, lCol = m_nCurrentCol;
    if (!pEdit || !pEdit->m_hWnd || lRow < 0 || lRow >= m_nRowCount || lCol < 0 || lCol >= m_nColCount)
        return TRUE;
    CString strText = pEdit->GetValueText();
    const CellEditRow* pRow = RowOfType(m_fields[static_cast<size_t>(lCol)].nType);
    // A date the user did not touch stays as stored, whatever its form.
    if (pEdit->IsDateKind() && strText == pEdit->ShownValue())
        return TRUE;
    if (pRow && pRow->commit && !pRow->commit(*pEdit, strText))
        return FALSE;
    if (!IsCellTextChanged(lRow, lCol, strText))
        return TRUE;
    if (!m_bExternalData) {
        SetCellText(lRow, lCol, strText);
        FireGridEdited(lRow, lCol, strText);
        return TRUE;
    }
    // External data: the host stores the value; a bound record takes it here.
    if (m_pRecordBinding && m_pRecordBinding->CanUpdate() && !WriteBoundField(lCol, strText))
        return FALSE;
    FireGridEdited(lRow, lCol, strText);
    return TRUE;
}

BOOL CQuadrilleCtrl::WriteBoundField(LONG lCol, const CString& strText)
{
    mx::grid::IGridRecordBinding* b = m_pRecordBinding;
    if (!b || lCol < 0 || lCol >= m_nColCount)
        return FALSE;
    VARIANT v;
    VariantInit(&v);
    const SHORT nSqlType = b->GetFieldSqlType(lCol);
    if (!mx::grid::MakeBoundValue(nSqlType, strText, ColumnDateMask(*this, lCol), &v)) {
        CString strMsg;
        strMsg.Format("\"%s\" 不是该字段可以接受的值", strText.GetString());
        b->ReportError(strMsg);
        return FALSE;
    }
    BOOL bOk = TRUE;
    if (!b->IsEditing() && !b->BeginEdit()) {
        b->ReportError("当前记录不能编辑");
        bOk = FALSE;
    } else if (!b->SetFieldValue(lCol, v)) {
        b->ReportError("字段值写入失败");
        bOk = FALSE;
    }
    VariantClear(&v);
    return bOk;
}

BOOL CQuadrilleCtrl::CanToggleBoolCell() const
{
    if (m_bReadOnly)
        return FALSE;
    return !m_pRecordBinding || m_pRecordBinding->CanUpdate();
}

BOOL CQuadrilleCtrl::EndEdit()
{
    if (m_bEndingEdit)
        return TRUE;
    m_bEndingEdit = TRUE;
    CCellMaskEdit* pEdit = CellEditor();
    BOOL bOk = TRUE;
    if (pEdit && pEdit->m_hWnd && pEdit->IsWindowVisible()) {
        if (!CommitCellEdit()) {
            bOk = FALSE;
        } else {
            m_bEditMode = FALSE;
            pEdit->ShowWindow(SW_HIDE);
        }
    }
    if (bOk && m_pDropListWnd && m_pDropListWnd->m_hWnd && m_pDropListWnd->IsWindowVisible())
        HideDropList();
    m_bEndingEdit = FALSE;
    return bOk;
}

void CQuadrilleCtrl::HideDropList()
{
    if (!m_pDropListWnd || !m_pDropListWnd->m_hWnd)
        return;
    const bool focused = ::GetFocus() == m_pDropListWnd->m_hWnd;
    m_pDropListWnd->ShowWindow(SW_HIDE);
    if (focused && m_hWnd)
        ::SetFocus(m_hWnd);
}

void CQuadrilleCtrl::HideCellEditors()
{
    m_bEditMode = FALSE;
    m_bEndingEdit = TRUE;  // hiding the focused editor must not commit again
    if (m_pEditWnd && m_pEditWnd->m_hWnd)
        m_pEditWnd->ShowWindow(SW_HIDE);
    if (m_pDropListWnd && m_pDropListWnd->m_hWnd)
        m_pDropListWnd->ShowWindow(SW_HIDE);
    m_bEndingEdit = FALSE;
    if (m_hWnd) {
        HIMC hIMC = ImmGetContext(m_hWnd);
        ImmNotifyIME(hIMC, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        ImmReleaseContext(m_hWnd, hIMC);
    }
}

// The host means this cell: it becomes current first, so that the commit,
// which stores into the current cell, stores into it. The keys go to the
// cells from here on, as after a click in them: a title or foot built before
// keeps no designer focus that would take the keys typed into the edit.
BOOL CQuadrilleCtrl::EditCell(LONG lRow, LONG lCol)
{
    if (m_bReadOnly || lRow < m_nFixedRowCount || lRow >= m_nRowCount || lCol < m_nFixedColCount || lCol >= m_nColCount)
        return FALSE;
    Report().cells.ClearOpFocus();
    CCellMaskEdit* pEdit = CellEditor();
    const bool bOtherCell = lRow != m_nCurrentRow || lCol != m_nCurrentCol;
    if (bOtherCell && pEdit && pEdit->m_hWnd && pEdit->IsWindowVisible() && !EndEdit())
        return FALSE;
    // A bound record that may not be left keeps the current row.
    if (m_pRecordBinding && lRow != m_nCurrentRow && !m_pRecordBinding->CanMoveRow(m_nCurrentRow, lRow)) {
        m_bEditMode = FALSE;
        return FALSE;
    }
    if (bOtherCell)
        SelectCellAt(lRow, lCol);
    if (!EnsureVisible(lRow, lCol)) {
        m_bEditMode = FALSE;
        return FALSE;
    }
    m_bEditMode = TRUE;
    StartCellEdit(lRow, lCol);
    return TRUE;
}
