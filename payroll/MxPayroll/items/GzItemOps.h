// The changes of the wage item settings, each one transaction on the year
// database under the table lock of the tables it touches: an item made
// (its column F_<id> of the wage data table, its GzSetItem row, the display
// order, its term in the formula of item 10 or 11), deleted, moved, its
// length, property or name changed. The display order (GzItemOrder.lOrder)
// is 0 .. n-1 after every change. A refusal or failure leaves nothing
// changed and hands back the text to show ("" when a table lock was not
// granted, which ends the change without a word).
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

struct GzItem
{
    LONG lItemId = 0;
    CString sName;
    int iStyle = 8;  // 0 text, 1 integer, 8 amount
    LONG lLength = 10;
    int iProp = 2;  // 0 addition, 1 deduction, 2 other
};

// The first id of an item made by the user; 1 to 14 are system items.
inline constexpr LONG kGzFirstUserItem = 15;
inline bool IsGzSystemItem(LONG id) { return id >= 1 && id < kGzFirstUserItem; }

// The items of the open wage set in display order; FALSE when a read failed.
BOOL GzReadItems(std::vector<GzItem>& items);

// "" when the name (blanks at both ends aside) may be an item's other than
// selfId; otherwise the message.
CString GzCheckItemName(const char* name, LONG selfId);

// Makes the item at display position (0 .. count): newId receives its id,
// max(15, the greatest + 1).
BOOL GzCreateItem(const GzItem& item, int position, LONG& newId, CString& error);
BOOL GzDeleteItem(LONG itemId, CString& error);
// Moves the item one place up or down; FALSE without a change at an end.
BOOL GzMoveItem(LONG itemId, bool up, CString& error);
BOOL GzChangeItemLength(LONG itemId, LONG length, CString& error);
BOOL GzChangeItemProperty(LONG itemId, int prop, CString& error);
// The new name, and every operand of every formula of the wage set that is
// the old name.
BOOL GzRenameItem(LONG itemId, const char* newName, CString& error);

// The formula without the terms (cut at "+") equal to the name, joined
// with " + "; and with the name added when it is no term yet.
CString GzFormulaWithoutTerm(const char* formula, const char* name);
CString GzFormulaWithTerm(const char* formula, const char* name);
