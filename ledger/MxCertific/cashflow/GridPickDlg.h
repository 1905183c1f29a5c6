// The one frame of the voucher module's grid pickers (cash-flow items, sales
// projects, houses and payment modes): a read-only grid under a title row,
// filled from a query when the dialog starts, with OK or a double click on a
// row taking that row's result. Each picker is a thin class passing its row.
#pragma once

#include <vector>

#include "CString.h"
#include "ControlHost.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxGrid.h"
#include "MxResourceScope.h"

class CGridPickDlg;

struct CGridPickColumn
{
    const char* lpszTitle;
    short nWidth;  // pixels
};

// What one picker is: its template, its grid and columns, and two hooks.
struct CGridPickKind
{
    UINT nIDD;
    const char* lpszCaption;
    short cx, cy;  // dialog units
    UINT nGridId;
    const CGridPickColumn* pColumns;
    int nColumns;
    // Adds the rows (AddRow) from the database.
    void (*pfnFill)(CGridPickDlg& dlg);
    // Reads the result of data row lRow (1 ... GetDataRows()).
    void (*pfnTake)(CGridPickDlg& dlg, LONG lRow);
};

class MX_API CGridPickDlg : public CMxQueryDialog
{
public:
    CGridPickDlg(const CGridPickKind& kind, CWnd* pParent);
    ~CGridPickDlg() override;

    // Appends a data row with its texts (missing ones empty) and row data.
    LONG AddRow(const std::vector<CString>& cells, LONG lRowData = 0);
    LONG GetDataRows() const { return m_nDataRows; }
    INT_PTR DoModal() override;

    CMxGrid m_grid;  // row 0 is the title row, data rows 1 ... n

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDblClickGrid(LONG lFlags, LONG lRow, LONG lCol);
    DECLARE_EVENTSINK_MAP()

private:
    const CGridPickKind& m_kind;
    LONG m_nDataRows = 0;
};

namespace mx::cashsell {

// Registers the picker's template in this module once.
MX_API void RegisterGridPickTemplate(const CGridPickKind& kind);

// While alive, this module's templates are found before other modules' of
// the same id (the form designer has its own 139, for one).
class MX_API CResourceScope : public mx::CResourceScope
{
public:
    CResourceScope();
};

// Selects the open account-set database; false when there is none.
MX_API bool SelectYearDB();

// The rows of a query on the account-set database as texts (NULL as empty);
// no rows when the query fails.
MX_API std::vector<std::vector<CString>> QueryRows(const CString& sql);

// The first value of the first row of a query, empty when there is none.
MX_API CString FirstValue(const CString& sql);

// A text cut to a fixed field of nSize bytes (terminator included) without
// splitting a character.
MX_API void CopyField(char* pField, size_t nSize, const char* lpszText);

}  // namespace mx::cashsell
