// The changes of the formula settings, each one transaction under the lock
// of GzFormula, the calculation order (lOrder) 0 .. n-1 after every one:
// a formula row added for an item at an order, deleted (not a system
// item's), moved, its item changed, its text stored after a test
// evaluation. The caller fills its list again from the table afterwards.
#pragma once

#include "CString.h"
#include "MxWinTypes.h"

// The resolver of the test evaluation: "部门", "人员类别", text items and
// text information fields give the text value [TEST]; number items and
// fields "0"; any other name is unknown.
int TestFormulaName(const char* name, CString& value);

BOOL GzAddFormulaRow(LONG itemId, LONG order, CString& error);
BOOL GzDeleteFormulaRow(LONG order, CString& error);
BOOL GzMoveFormulaRow(LONG order, bool up, CString& error);
// The item of the row at order (by the item's name).
BOOL GzChangeFormulaItem(LONG order, const char* itemName, CString& error);
// The formula text of the row at order: checked by evaluating it once
// (an empty text is stored without), refused when it is 255 bytes or more
// or another row of the same item holds the same text.
BOOL GzStoreFormula(LONG order, const char* text, CString& error);
