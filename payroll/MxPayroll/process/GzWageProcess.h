// The wage processing window's reads and writes, apart from the window: the
// wage items in display order, the month's persons whose wages are not
// stopped with the shown items, a cell's write and the replacement of an
// item for the persons a condition chooses, each write one transaction on
// the year connection under the exclusive lock of the data table.
#pragma once

#include <vector>

#include "CString.h"
#include "GzStaffOps.h"
#include "MxWinTypes.h"

struct GzProcessItem
{
    LONG lItemId = 0;
    CString sName;
    int nStyle = 0;  // 0 text, 1 integer, 8 amount
    LONG lLength = 0;
};

// The wage set's items in display order; FALSE when the read fails.
BOOL GzReadProcessItems(std::vector<GzProcessItem>& items);

struct GzProcessRow
{
    LONG lPersonId = 0;
    std::vector<CString> cells;  // code, name, department, type, then one per item
};
// The persons of the business month whose wages are not stopped, by person
// id, with the items' values; condition: an extra WHERE fragment over
// GzPerson, GzDept, GzPersonType, GzData and, when it names an M_<n>
// column, GzPsnAssMsg (empty: none). FALSE when the read fails.
BOOL GzReadProcessRows(const std::vector<GzProcessItem>& items, const char* lpszCondition,
                       std::vector<GzProcessRow>& rows);

// Item nItem of the person's row of the month: a text item quoted (empty:
// NULL); a number must pass IsNumberText (empty: 0), else Failed with
// nothing written.
EGzWrite GzStoreWageCell(LONG lPersonId, const GzProcessItem& item, const CString& text, CString& error);

// The replace request of the data replace dialog (message 1144, lParam 2).
struct GzReplaceRequest
{
    const char* lpszCondition;  // WHERE fragment, may be empty
    const char* lpszValue;      // an expression for a number item, a text for a text item
    LONG lItemId;
};
// Replaces the item for the month's persons the condition chooses whose
// wages are not stopped: every value evaluated for its person first
// (through ResolveFormulaName), then all written in one transaction. 0 with
// the count of updated rows (0 persons: "没有可替换的人员！" in error), -1
// refused (an item below 15, a formula error "表达式"%s"错误！", a read, the
// lock or a write failed; nothing written).
int GzReplaceItem(const GzReplaceRequest& request, int& nChanged, CString& error);
