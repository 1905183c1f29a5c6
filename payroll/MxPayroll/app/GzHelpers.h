// Shared helpers of the payroll windows: the data table name in statements,
// the wage set's currency, lookups and department queries by the code
// levels, the month and combo fillers, the grid title row, printing a grid
// with page titles, and the item reader of the wage item choices. Reads go
// through g_pGzDB, scoped to the open wage set.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MqGzRecords.h"
#include "MxWinGdi.h"

class CComboBox;
class CGzDepts;
class CMxGrid;
class CNTree;
struct HTREEITEM__;

// Department and person labels: the name, " [", the code and "]"; the
// name and the code of a label again ("" when it has no " [").
CString MakeLabel(LPCSTR lpszName, LPCSTR lpszCode);
CString GetLabelName(LPCSTR lpszLabel);
CString GetLabelCode(LPCSTR lpszLabel);

// The department tree: the root (its data the caller's, 0 for the whole
// wage set), the departments below by lLinkId in code order (data lDeptId,
// images 0/1), with the persons of the business month (data 200000 +
// lPersonId, images 2/3), under their person type when asked (data 100000
// + lTypeId, images 4/5). The first person is selected, else the root. 1;
// 0 when the persons cannot be read.
int FillDeptTree(CNTree* pTree, LPCSTR lpszRoot, LONG lRootData, UINT nBitmap, BOOL bPersons, BOOL bTypes);
void FillDeptChildren(CNTree* pTree, LONG lParentId, HTREEITEM__* hParent);

// Every "GzData" of the text becomes g_strDataTable; the number replaced.
int ReplaceDataTable(CString& sql);

// The wage set's currency (sMoneyType "name:symbol"): foreign unless its
// name is 人民币; the symbol, or the whole text without a ":".
BOOL IsForeignCurrencySet();
// The same for a sMoneyType text.
BOOL IsForeignMoneyType(LPCSTR lpszMoneyType);
CString GetCurrencySymbol();

// The id of the first row whose name equals the text; -1 when none does.
LONG GetItemIdByName(LPCSTR lpszName);
LONG GetDeptIdByName(LPCSTR lpszName);
LONG GetPersonTypeIdByName(LPCSTR lpszName);

// The department questions below answer from the departments a fill read
// once (pDepts, GzDepts.h), or read them once themselves when given none.

// TRUE when the named department has sub-departments.
BOOL DeptHasChildren(LPCSTR lpszName, const CGzDepts* pDepts = nullptr);
// The leaf departments below the named one as the inside of an IN list of
// quoted names without its outer quotes: "a', 'b" (quotes doubled); "" for a
// department without sub-departments.
CString GetSubDeptNames(LPCSTR lpszName, const CGzDepts* pDepts = nullptr);

// Departments of a department (0: all, in reading order): mode 0 it and all
// below, 1 only below, 2 the leaves at or below, other the department alone,
// in code order. 0, or -1 when the departments cannot be read ("DB_ERR!"
// shown for a department other than 0).
int GetDeptRange(LONG lDeptId, std::vector<_GzDept>& rows, int nMode, const CGzDepts* pDepts = nullptr);
// The persons of the business month in a department and below; the block
// is deleted by the caller (delete[]). 0 or the database error.
int GetDeptPersons(LONG lDeptId, _GzPerson*& persons, LONG& count);
// The parent of a department code by the levels of lDeptOrder: TRUE with
// no rows for a first-level code, TRUE with its row when found; FALSE for
// a code between level boundaries or when no parent row exists.
BOOL GetParentDept(LPCSTR lpszCode, _GzDept**& rows, LONG& count);
// The parent code alone by the levels of a lDeptOrder: 1 with the code, 0
// for a first-level code, -1 for a code between level boundaries.
int ParentDeptCode(LPCSTR lpszCode, LONG lDeptOrder, std::string& parent);
// The departments of a level (0: all) in code order; TRUE when read.
BOOL GetDeptsAtLevel(int nLevel, std::vector<_GzDept>& rows, const CGzDepts* pDepts = nullptr);
// The level lengths of a lDeptOrder value (22200: 2, 2, 2).
std::vector<int> DeptLevels(LONG lDeptOrder);

// The combo fillers: names with their ids as item data; 1, or 0 on a read
// error (and for items when there are none).
int FillDeptCombo(CComboBox* pCombo);
int FillItemCombo(CComboBox* pCombo);
// The months from the wage set's first (January in a later year) to the
// business month, the month as item data, the business month selected; 0
// when the wage set starts after the business year.
int FillMonthCombo(CComboBox* pCombo);
// "一月" .. "十二月"; "" outside 1-12.
CString MonthName(int nMonth);

// The grid's title row: one cell "WItem<i>" 80 wide and 23 high per
// caption, in the skin's title colours; the grid read-only. The masked form
// shows the columns whose bit 31 - i is set, side by side from 0.
void SetGridTitleCells(CMxGrid* pGrid, const CString* pCaptions, int nCount);
void SetGridTitleCellsMasked(CMxGrid* pGrid, const CString* pCaptions, int nCount, DWORD dwMask);
// The same with each column's width and the row's height; the grid emptied,
// nCount columns.
struct GzGridColumn
{
    CString sCaption;
    int nWidth;
};
void SetGridTitleColumns(CMxGrid* pGrid, const GzGridColumn* pColumns, int nCount, int nHeight);
// The width of a wage item's column: 10 pixels a unit of its length, never
// narrower than its heading, so that an item 1 wide is still a readable
// column with its whole name (and a two-digit value) in sight.
int GzItemColumnWidth(const char* lpszCaption, LONG lLength);
// Writes a cell; an empty text leaves the cell empty, which a number column
// would store as 0 (shown "¥0.00"). For columns with their type's default
// decimals (the column's type is set aside for the empty cell).
void GzSetCellText(CMxGrid& grid, LONG row, LONG col, const CString& text);

struct PrintCellRect
{
    int left, top, right, bottom;
};
// One page head (bHead) or foot cell without borders, in the font.
void AddPrintCell(CMxGrid* pGrid, BOOL bHead, LPCSTR lpszName, LPCSTR lpszCaption, const PrintCellRect& rc, LONG lAlign,
                  const LOGFONT* pFont);
// The foot text of a printed page: "核算单位:<wage set> \n制表:<operator>".
CString PrintFootText(LPCSTR lpszWageSet, LPCSTR lpszOperator);
// Prints or previews the grid with the title, the subtitle, the wage set and
// the login operator at the foot, page numbers and the print date, after
// the print set-up.
void PrintGridWithTitles(CMxGrid* pGrid, LPCSTR lpszTitle, LPCSTR lpszSubTitle, BOOL bPreview);

// Installs the reader of the wage item choices over g_pGzDB (the items of
// the open wage set in their order).
void InstallGzItemReader();

// The cells of one query on the data database (made current first), a NULL
// cell as nullptr, released with the object. With bUnscoped the statement
// names the wage set itself and the automatic wage-set condition is off for
// it alone, restored after it.
class CGzDataCells
{
public:
    CGzDataCells() = default;
    ~CGzDataCells();
    CGzDataCells(const CGzDataCells&) = delete;
    CGzDataCells& operator=(const CGzDataCells&) = delete;

    BOOL Read(const CString& sql, BOOL bUnscoped);
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    // nullptr for a NULL cell or one outside the result.
    const char* At(int row, int col) const;
    // The cell as text, "" for NULL.
    CString Text(int row, int col) const;

private:
    void Free();
    char** m_cells = nullptr;
    int m_cols = 0, m_rows = 0;
};

// The rows of a query on the data database without the wage-set scoping
// (CGzDataCells, unscoped), a NULL cell as ""; FALSE on failure.
BOOL GzReadRows(const std::string& sql, std::vector<std::vector<std::string>>& rows);
