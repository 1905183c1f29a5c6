// The grid control object: construction and destruction, the plain
// properties with their setter rules, the row and column counts, and the
// event-firing operations that build each event's script statement.
#include "MxDispArgs.h"
#include "QuadrilleCtrl.h"

#include <algorithm>
#include <cstring>

#include "GridCellsInt.h"
#include "GridDbBinding.h"
#include "MxFile.h"
#include "MxWinUser.h"
#include "OleVariant.h"

// Colours are read from the system once, as plain values, so a grid keeps the scheme in force when
// it was made. Members not listed here take the initialisers of their declarations.
CQuadrilleCtrl::CQuadrilleCtrl()
    : m_crTextColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_crGridBackColor(GetSysColor(COLOR_WINDOW)),
      m_crSelTextColor(RGB(255, 0, 0)),
      m_crSelBkColor(GetSysColor(COLOR_ACTIVECAPTION)),
      m_crGridLineColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_crTopFixedBkColor(GetSysColor(COLOR_BTNFACE)),
      m_crTopFixedTextColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_crLeftFixedBkColor(GetSysColor(COLOR_BTNFACE)),
      m_crLeftFixedTextColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_crFixedBkColor(GetSysColor(COLOR_BTNFACE)),
      m_crFixedTextColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_strPicText("(图片)"),
      m_strBlobText("(二进制数据)"),
      m_strMemoText("(长文本)"),
      m_strBoolTrue("是"),
      m_strBoolFalse("否"),
      m_strCurrencyMark("￥"),
      m_strDateFormat("YY年M月D日")
{
    MakeCurrentCtrl();
}

namespace {
// Not owned, and null when no grid is current. A new grid replaces the old pointer without telling
// the grid it pointed to.
CQuadrilleCtrl* s_pCurrentCtrl = nullptr;
}

CQuadrilleCtrl* CQuadrilleCtrl::GetCurrentCtrl() { return s_pCurrentCtrl; }

void CQuadrilleCtrl::MakeCurrentCtrl() { s_pCurrentCtrl = this; }

CQuadrilleCtrl::~CQuadrilleCtrl()
{
    // Only the grid that is still current clears the pointer: if A is made, then B, destroying A
    // leaves B current.
    if (s_pCurrentCtrl == this)
        s_pCurrentCtrl = nullptr;
    // In external data mode the cell array belongs to the host, so it is only let go of. Otherwise
    // the texts and the array are the grid's to free.
    if (!m_bExternalData)
        FreeAllCells();
    m_ppCells = nullptr;
    // The column texts are raw owned pointers and GridField has no destructor, so they are freed
    // by hand, in both data modes.
    for (GridField& field : m_fields)
        gridcells::FreeFieldTexts(field);
}

// ---- plain properties -------------------------------------------------------

namespace {

// Stores a property value, then redraws and marks the control modified as
// most setters do.
template <class T> void StoreRedraw(CQuadrilleCtrl& grid, T& member, T value)
{
    member = value;
    grid.InvalidateControl();
    grid.SetModifiedFlag();
}

// As StoreRedraw but without the redraw, so a value that painting uses shows at the next paint
// something else causes. In both templates T is deduced from member and value alike, so their
// types must match exactly.
template <class T> void StoreModified(CQuadrilleCtrl& grid, T& member, T value)
{
    member = value;
    grid.SetModifiedFlag();
}

}  // namespace

void CQuadrilleCtrl::SetTextColor(OLE_COLOR crNew)
{
    // Rows hold their own text colour. Those still equal to the old default follow the new one and
    // the rest keep theirs: black, red, black becomes blue, red, blue when the default goes from
    // black to blue. A row set on purpose to the default colour follows too.
    if (m_ppCells || m_nRowCount > 0) {
        for (GridRow& row : m_rows)
            if (row.crRowText == m_crTextColor)
                row.crRowText = crNew;
    }
    // Stored after the loop, which needs the old default to compare with.
    StoreRedraw(*this, m_crTextColor, crNew);
}

void CQuadrilleCtrl::SetGridBackColor(OLE_COLOR crNew)
{
    // The same rule as for the text colour, and again the old default must survive until the loop
    // is done.
    for (GridRow& row : m_rows)
        if (row.crRowBack == m_crGridBackColor)
            row.crRowBack = crNew;
    StoreRedraw(*this, m_crGridBackColor, crNew);
}

void CQuadrilleCtrl::SetRowSelectFlag(BOOL bNew) { StoreRedraw(*this, m_bRowSelectFlag, bNew); }
void CQuadrilleCtrl::SetTopFixedButtonStyle(BOOL bNew) { StoreRedraw(*this, m_bTopFixedButtonStyle, bNew); }
void CQuadrilleCtrl::SetLeftFixedButtonStyle(BOOL bNew) { StoreRedraw(*this, m_bLeftFixedButtonStyle, bNew); }
void CQuadrilleCtrl::SetSelTextColor(OLE_COLOR crNew) { StoreRedraw(*this, m_crSelTextColor, crNew); }
void CQuadrilleCtrl::SetGridLineType(LONG nNew) { StoreRedraw(*this, m_nGridLineType, nNew); }
void CQuadrilleCtrl::SetRowDistance(SHORT nNew) { StoreRedraw(*this, m_nRowDistance, nNew); }
void CQuadrilleCtrl::SetGridLineColor(OLE_COLOR crNew) { StoreRedraw(*this, m_crGridLineColor, crNew); }
void CQuadrilleCtrl::SetTile(BOOL bNew) { StoreRedraw(*this, m_bTile, bNew); }
void CQuadrilleCtrl::SetSelectedImageIndex(SHORT nNew) { StoreRedraw(*this, m_nSelectedImageIndex, nNew); }
void CQuadrilleCtrl::SetLeftFixedBkColor(OLE_COLOR crNew) { StoreRedraw(*this, m_crLeftFixedBkColor, crNew); }
void CQuadrilleCtrl::SetTopFixedBkColor(OLE_COLOR crNew) { StoreRedraw(*this, m_crTopFixedBkColor, crNew); }
void CQuadrilleCtrl::SetLeftFixedTextColor(OLE_COLOR crNew) { StoreRedraw(*this, m_crLeftFixedTextColor, crNew); }
void CQuadrilleCtrl::SetTopFixedTextColor(OLE_COLOR crNew) { StoreRedraw(*this, m_crTopFixedTextColor, crNew); }
void CQuadrilleCtrl::SetMultiSelFlag(BOOL bNew) { StoreModified(*this, m_bMultiSelFlag, bNew); }
void CQuadrilleCtrl::SetAlignToAllClient(BOOL bNew) { StoreModified(*this, m_bAlignToAllClient, bNew); }
void CQuadrilleCtrl::SetColWidthFixed(BOOL bNew) { StoreModified(*this, m_bColWidthFixed, bNew); }
void CQuadrilleCtrl::SetImageList(HIMAGELIST hNew) { StoreModified(*this, m_hImageList, hNew); }
void CQuadrilleCtrl::SetSelBkColor(OLE_COLOR crNew) { StoreModified(*this, m_crSelBkColor, crNew); }
void CQuadrilleCtrl::SetEnterMoveWay(SHORT nNew) { StoreModified(*this, m_nEnterMoveWay, nNew); }
void CQuadrilleCtrl::SetDisToLeftBorder(LONG nNew) { StoreModified(*this, m_nDisToLeftBorder, nNew); }
void CQuadrilleCtrl::SetDisToRightBorder(LONG nNew) { StoreModified(*this, m_nDisToRightBorder, nNew); }
void CQuadrilleCtrl::SetDisToTopBorder(LONG nNew) { StoreModified(*this, m_nDisToTopBorder, nNew); }
void CQuadrilleCtrl::SetDisToBottomBorder(LONG nNew) { StoreModified(*this, m_nDisToBottomBorder, nNew); }

void CQuadrilleCtrl::SetReadOnly(BOOL bNew)
{
    // Editors are put away before the flag goes on, so none stays open over a read-only grid.
    if (bNew)
        HideCellEditors();
    StoreRedraw(*this, m_bReadOnly, bNew);
}

// A count of ColCount or more leaves two scrolled columns; never negative.
void CQuadrilleCtrl::SetFixedColCount(LONG nNew)
{
    // With 5 columns, 7 becomes 3 while 4 is kept. With 1 column, 1 becomes -1, which the next
    // line raises to 0.
    if (nNew >= m_nColCount)
        nNew = m_nColCount - 2;
    m_nFixedColCount = std::max<LONG>(nNew, 0);
    // The scroll origin may not lie among the fixed columns. Lowering the count does not pull it
    // back: going from 3 to 1 leaves an origin of 3.
    m_nCurrentMinCol = std::max(m_nCurrentMinCol, m_nFixedColCount);
    InvalidateControl();
    SetModifiedFlag();
}

void CQuadrilleCtrl::SetFixedRowCount(LONG nNew)
{
    // Unlike columns, all rows may be fixed: with 4 rows, 6 becomes 4 and -1 becomes 0.
    m_nFixedRowCount = std::max<LONG>(std::min(nNew, m_nRowCount), 0);
    m_nCurrentMinRow = std::max(m_nCurrentMinRow, m_nFixedRowCount);
    InvalidateControl();
    SetModifiedFlag();
}

void CQuadrilleCtrl::SetCurrentMinCol(LONG nNew)
{
    // Only the lower end is bounded here: with 2 fixed columns, 0 is stored as 2.
    StoreRedraw(*this, m_nCurrentMinCol, std::max(nNew, m_nFixedColCount));
}

void CQuadrilleCtrl::SetCurrentMinRow(LONG nNew)
{
    StoreRedraw(*this, m_nCurrentMinRow, std::max(nNew, m_nFixedRowCount));
}

// ---- row and column counts -------------------------------------------------

void CQuadrilleCtrl::SetRowCount(LONG nNew)
{
    // A refused or unchanged count returns before any redraw and leaves the modified flag alone.
    if (nNew < 0 || nNew == m_nRowCount || m_bDBGridMode)
        return;
    if (m_bExternalData) {
        if (!m_ppCells)
            return;
        // The host's rows get records of the grid's own, kept in step here.
        while (static_cast<LONG>(m_rows.size()) < nNew)
            m_rows.push_back(NewRow());
        // After the loop this can only trim. Growth goes through NewRow because a bare resize
        // would add records with GridRow's own defaults, such as 0 for both colours.
        m_rows.resize(static_cast<size_t>(nNew));
    } else if (nNew > m_nRowCount) {
        // Rows are added after the last one, or after -1 in an empty table: 3 to 5 rows calls
        // InsertRow(2, 2), and 0 to 4 calls InsertRow(-1, 4).
        if (!InsertRow(m_nRowCount > 0 ? m_nRowCount - 1 : -1, nNew - m_nRowCount)) {
            while (static_cast<LONG>(m_rows.size()) < nNew)
                m_rows.push_back(NewRow());
        }
    } else if (!DeleteRow(nNew, -1)) {
        m_rows.resize(static_cast<size_t>(nNew));
    }
    // The external branch changes only the row records, so the count is set here, before the
    // checks below use it.
    m_nRowCount = nNew;
    ClampToTable();
    // The current row may be -1 for none, which must be ruled out before the cast to size_t.
    if (m_nCurrentRow >= 0 && m_nCurrentRow < m_nRowCount && m_nCurrentRow < static_cast<LONG>(m_rows.size()))
        m_rows[static_cast<size_t>(m_nCurrentRow)].bSelected = TRUE;
    InvalidateControl();
    SetModifiedFlag();
}

void CQuadrilleCtrl::SetColCount(LONG nNew)
{
    if (nNew < 0 || nNew == m_nColCount || m_bDBGridMode)
        return;
    if (m_bExternalData && !m_ppCells)
        return;
    // Dropped columns give up their texts before the resize discards the only pointers to them.
    // When the count grows the loop does not run.
    for (LONG c = nNew; c < m_nColCount; ++c)
        gridcells::FreeFieldTexts(m_fields[static_cast<size_t>(c)]);
    m_fields.resize(static_cast<size_t>(nNew));
    if (m_bExternalData) {
        // The host's array is not rebuilt. Cell() uses ColCount as its row stride, so from here on
        // the same array is read with the new width.
        m_nColCount = nNew;
        DeriveWidthsFromTitle(FALSE);
    } else {
        // A new stride moves nearly every entry, so the array is rebuilt. Going from 3 columns to
        // 2, cell (1,0) moves from index 3 to index 2, and (0,2) is freed.
        LPSTR* ppNew = gridcells::AllocCells(static_cast<size_t>(nNew) * static_cast<size_t>(m_nRowCount));
        for (LONG r = 0; r < m_nRowCount; ++r) {
            for (LONG c = 0; c < m_nColCount; ++c) {
                // The pointer moves and the text is not copied, so the new array takes over its
                // ownership.
                if (c < nNew)
                    ppNew[c + r * nNew] = Cell(r, c);
                else
                    FreeCell(r, c);
            }
        }
        // Only the pointer array goes, as each text has by now been moved or freed.
        delete[] m_ppCells;
        m_ppCells = ppNew;
        m_nCellCapacity = static_cast<size_t>(nNew) * static_cast<size_t>(m_nRowCount);
        // Changed only after the copy, because Cell() finds the old entries by the old column
        // count.
        m_nColCount = nNew;
        DeriveWidthsFromTitle(TRUE);
    }
    ClampToTable();
    InvalidateControl();
    SetModifiedFlag();
}

// Neighbouring edges bound one column, so n edges give n-1 widths: 0, 60, 150 gives 60 and 90.
// With bOthersDefault each later column is reset to 80, even one that had another width; without
// it they keep theirs.
void CQuadrilleCtrl::DeriveWidthsFromTitle(BOOL bOthersDefault)
{
    std::vector<LONG> edges;
    CollectTitleEdges(edges);
    SortTitleEdges(edges);
    for (LONG c = 0; c < m_nColCount; ++c) {
        GridField& field = m_fields[static_cast<size_t>(c)];
        // Adding 1 on the left avoids subtracting from an unsigned size, which would wrap when
        // there are no edges.
        if (static_cast<size_t>(c) + 1 < edges.size())
            field.nWidth = edges[static_cast<size_t>(c) + 1] - edges[static_cast<size_t>(c)];
        else if (bOthersDefault)
            field.nWidth = 80;
    }
}

LONG CQuadrilleCtrl::BoundTitleHeight(LONG nHeight) const
{
    // With a client height of 200, 260 becomes 200. A client height of 0 gives no bound, and 260
    // is kept.
    const LONG nClient = m_layout.rcClient.Height();
    return nClient > 0 ? std::min(nHeight, nClient) : nHeight;
}

// ---- small services ---------------------------------------------------------

LONG CQuadrilleCtrl::GetShiftState()
{
    LONG n = 0;
    // GetKeyState sets the high bit of its SHORT while a key is down, which makes it negative. The
    // bits add up, so Ctrl with Shift gives 3.
    if (GetKeyState(VK_SHIFT) < 0)
        n |= 1;
    if (GetKeyState(VK_CONTROL) < 0)
        n |= 2;
    if (GetKeyState(VK_MENU) < 0)
        n |= 4;
    return n;
}

BOOL CQuadrilleCtrl::FileExists(LPCSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    const DWORD dw = GetFileAttributes(pszPath);
    // A directory counts as not found, just like a missing path.
    return dw != INVALID_FILE_ATTRIBUTES && !(dw & FILE_ATTRIBUTE_DIRECTORY);
}

// ---- events -------------------------------------------------------------------

void CQuadrilleCtrl::FireSelectCell(LONG lRow, LONG lCol)
{
    // With a binding, the recordset is asked to move before the host hears of the selection. The
    // event follows whatever the outcome.
    if (m_pDbBinding)
        m_pDbBinding->MoveTo(lRow);
    VARIANT args[2] = {mx::VariantLong(lRow), mx::VariantLong(lCol)};
    FireGridEvent(GRIDEVENT_SELECTCELL, args, 2);
}

// The event carries the whole text; its statement leaves out what cannot
// stand inside a script literal.
void CQuadrilleCtrl::FireGridEdited(LONG lRow, LONG lCol, LPCSTR pszText)
{
    VARIANT args[3] = {mx::VariantLong(lRow), mx::VariantLong(lCol), {}};
    VariantInit(&args[2]);
    args[2].vt = VT_BSTR;
    // The bytes go into the BSTR as they are, with no conversion to wide characters, and its byte
    // length gives the text's size. A null text is sent as an empty string.
    args[2].bstrVal = SysAllocStringByteLen(pszText ? pszText : "", static_cast<UINT>(pszText ? std::strlen(pszText) : 0));
    FireGridEvent(GRIDEVENT_GRIDEDITED, args, 3);
    // The string belongs to this method and is freed once the event has returned; the two numbers
    // need no clearing.
    VariantClear(&args[2]);
}

// Keeps one argument order for the three right-button events: flags, row, column.
static void FireMouse(CQuadrilleCtrl& grid, DISPID dispid, LONG nFlags, LONG lRow, LONG lCol)
{
    VARIANT args[3] = {mx::VariantLong(nFlags), mx::VariantLong(lRow), mx::VariantLong(lCol)};
    grid.FireGridEvent(dispid, args, 3);
}

void CQuadrilleCtrl::FireRButtonDown(LONG nFlags, LONG lRow, LONG lCol)
{
    FireMouse(*this, GRIDEVENT_RBUTTONDOWN, nFlags, lRow, lCol);
}

void CQuadrilleCtrl::FireRButtonUp(LONG nFlags, LONG lRow, LONG lCol)
{
    FireMouse(*this, GRIDEVENT_RBUTTONUP, nFlags, lRow, lCol);
}

void CQuadrilleCtrl::FireRButtonDBClick(LONG nFlags, LONG lRow, LONG lCol)
{
    FireMouse(*this, GRIDEVENT_RBUTTONDBCLICK, nFlags, lRow, lCol);
}

void CQuadrilleCtrl::FireTopLeftChanged()
{
    FireGridEvent(GRIDEVENT_LEFT_TOPCHANGED, nullptr, 0);
}

void CQuadrilleCtrl::FireDblClkColumnHead(LONG lCol)
{
    VARIANT args[1] = {mx::VariantLong(lCol)};
    FireGridEvent(GRIDEVENT_DBLCLKCOLUMNHEAD, args, 1);
}
