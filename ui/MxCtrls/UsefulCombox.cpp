// The combo box filled from query-result rows. Every failure beeps and
// answers FALSE or -1; a row is readable when its pointers are not null.
#include "UsefulCombox.h"

#include <cstdlib>

#include "MxFormat.h"

namespace {
// Marks a column as not chosen, which leaves 0 to 254 for real columns.
const BYTE kNone = 255;
}

// Until the columns are chosen, every call that takes a row fails; AppendItem with text and number
// works at once.
CUsefulCombox::CUsefulCombox() : m_nIDCol(kNone), m_nTextCol1(kNone), m_nTextCol2(kNone), m_nFormat(kNone), m_bOneColumn(TRUE) {}

BOOL CUsefulCombox::Create(const RECT& rect, CWnd* pParent, UINT nID)
{
    // There is no CBS_SORT, so AddString appends at the end and the rows keep their order.
    if (CComboBox::Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, rect, pParent, nID))
        return TRUE;
    ErrorMessage(0);
    return FALSE;
}

void CUsefulCombox::InitInfoParam(BYTE nIDCol, BYTE nTextCol1, BYTE nTextCol2, BYTE nFormat)
{
    m_nIDCol = nIDCol;
    m_nTextCol1 = nTextCol1;
    m_nTextCol2 = nTextCol2;
    m_nFormat = nFormat;
    m_bOneColumn = FALSE;
}

// The code is ignored: each failure sounds the same, and the number only tells the call sites
// apart. A batch that fails while adding beeps twice, once for the row and once for the batch.
void CUsefulCombox::ErrorMessage(int) { ::MessageBeep(0xFFFFFFFF); }

// Turns a row into item number and text. The tests run left to right, so a column is used as an
// index only once it is known to be chosen.
BOOL CUsefulCombox::PrepareItemData(char** ppRow, LONG& lData, CString& strText)
{
    const bool two = !m_bOneColumn;
    if (!ppRow || m_nIDCol == kNone || m_nTextCol1 == kNone || (two && m_nTextCol2 == kNone) || !ppRow[m_nIDCol] ||
        !ppRow[m_nTextCol1] || (two && !ppRow[m_nTextCol2])) {
        ErrorMessage(1);
        return FALSE;
    }
    // strtol reads leading digits only: "12ab" gives 12, and text without a number gives 0.
    lData = static_cast<LONG>(std::strtol(ppRow[m_nIDCol], nullptr, 10));
    const char* a = ppRow[m_nTextCol1];
    if (!two)
        strText = a;
    else {
        const char* b = ppRow[m_nTextCol2];
        // For "Red" and "07", format 1 gives "Red 07", 2 gives "(Red)07" and 4 gives "Red(07)".
        // Any other format yields an empty text and still succeeds.
        switch (m_nFormat) {
        case 1: strText.Format("%s %s", a, b); break;
        case 2: strText.Format("(%s)%s", a, b); break;
        case 4: strText.Format("%s(%s)", a, b); break;
        default: strText.Empty(); break;
        }
    }
    return TRUE;
}

// Stricter than PrepareItemData: all nPerRow pointers must be set, not just those of the chosen
// columns.
BOOL CUsefulCombox::RowReadable(char** ppRow, int nPerRow) const
{
    if (!ppRow)
        return FALSE;
    for (int i = 0; i < nPerRow; ++i)
        if (!ppRow[i])
            return FALSE;
    return TRUE;
}

BOOL CUsefulCombox::AppendItem(char** ppRow)
{
    LONG data = 0;
    CString text;
    if (!PrepareItemData(ppRow, data, text))
        return FALSE;
    const int i = AddString(text);
    // Covers both CB_ERR and CB_ERRSPACE, which are negative.
    if (i < 0) {
        ErrorMessage(3);
        return FALSE;
    }
    // Going through ULONG prevents sign extension in 64-bit builds, so -5 is stored as 0xFFFFFFFB;
    // GetItemData narrows it back to -5.
    if (CComboBox::SetItemData(i, static_cast<DWORD_PTR>(static_cast<ULONG>(data))) == CB_ERR) {
        ErrorMessage(5);
        return FALSE;
    }
    return TRUE;
}

int CUsefulCombox::AppendItem(char* pszText, LONG lData)
{
    const int i = AddString(pszText ? pszText : "");
    if (i < 0)
        ErrorMessage(3);
    else
        CComboBox::SetItemData(i, static_cast<DWORD_PTR>(static_cast<ULONG>(lData)));
    return i;
}

BOOL CUsefulCombox::InsertSingleItem(int nIndex, char** ppRow)
{
    // An index equal to the count is allowed and appends.
    if (nIndex > GetCount()) {
        ErrorMessage(2);
        return FALSE;
    }
    LONG data = 0;
    CString text;
    if (!PrepareItemData(ppRow, data, text))
        return FALSE;
    const int i = InsertString(nIndex, text);
    if (i < 0) {
        ErrorMessage(4);
        return FALSE;
    }
    if (CComboBox::SetItemData(i, static_cast<DWORD_PTR>(static_cast<ULONG>(data))) == CB_ERR) {
        ErrorMessage(5);
        return FALSE;
    }
    return TRUE;
}

// ppRows is one flat array of pointers: with nPerRow 4, row 2 starts at element 8. All rows are
// checked before the first is added, so an unreadable one leaves the box unchanged. The check also
// stops a null ppRows before the second loop uses it.
BOOL CUsefulCombox::AppendItems(char** ppRows, int nRows, int nPerRow)
{
    for (int r = 0; r < nRows; ++r)
        if (!RowReadable(ppRows ? ppRows + r * nPerRow : nullptr, nPerRow)) {
            ErrorMessage(1);
            return FALSE;
        }
    for (int r = 0; r < nRows; ++r)
        if (!AppendItem(ppRows + r * nPerRow)) {
            ErrorMessage(6);
            return FALSE;
        }
    return TRUE;
}

BOOL CUsefulCombox::InsertItems(int nIndex, char** ppRows, int nRows, int nPerRow)
{
    if (nIndex > GetCount()) {
        ErrorMessage(2);
        return FALSE;
    }
    for (int r = 0; r < nRows; ++r)
        if (!RowReadable(ppRows ? ppRows + r * nPerRow : nullptr, nPerRow)) {
            ErrorMessage(1);
            return FALSE;
        }
    // The index grows with r, so the rows stand in the box in their given order.
    for (int r = 0; r < nRows; ++r)
        if (!InsertSingleItem(nIndex + r, ppRows + r * nPerRow)) {
            ErrorMessage(7);
            return FALSE;
        }
    return TRUE;
}

int CUsefulCombox::FindMatchItem(LONG lData)
{
    const int n = GetCount();
    for (int i = 0; i < n; ++i) {
        const LONG d = GetItemData(i);
        // -1 is also what a failed read returns, so the search ends there. Do not use -1 as an
        // item number: items behind it are not found.
        if (d == -1)
            break;
        if (d == lData)
            return i;
    }
    return -1;
}

int CUsefulCombox::FindMatchItem(char** ppRow)
{
    LONG data = 0;
    CString text;
    return PrepareItemData(ppRow, data, text) ? FindMatchItem(data) : -1;
}

LONG CUsefulCombox::GetCurSelItemID() const
{
    const int i = GetCurSel();
    return i < 0 ? -1 : GetItemData(i);
}

LONG CUsefulCombox::GetItemData(int nIndex) const { return static_cast<LONG>(CComboBox::GetItemData(nIndex)); }

BOOL CUsefulCombox::SetItemData(int nIndex, LONG lData)
{
    if (CComboBox::SetItemData(nIndex, static_cast<DWORD_PTR>(static_cast<ULONG>(lData))) == CB_ERR) {
        ErrorMessage(5);
        return FALSE;
    }
    return TRUE;
}

BOOL CUsefulCombox::SetItemData(int nIndex, char** ppRow)
{
    // Deleting first leaves nIndex valid for the insert even on the last item: of 5 items, index 4
    // is removed, 4 remain, and 4 is not above the count. The row must be readable, since the old
    // item is gone by then.
    return DeleteItem(nIndex) && InsertSingleItem(nIndex, ppRow);
}

BOOL CUsefulCombox::DeleteItem(int nIndex) { return DeleteString(static_cast<UINT>(nIndex)) != CB_ERR; }

// Pass FALSE to refill the box with rows of the same layout, TRUE when InitInfoParam will choose
// the columns anew.
void CUsefulCombox::ClearCombox(BOOL bForgetColumns)
{
    ResetContent();
    if (bForgetColumns) {
        m_nIDCol = m_nTextCol1 = m_nTextCol2 = m_nFormat = kNone;
        m_bOneColumn = TRUE;
    }
}
