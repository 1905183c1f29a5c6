// The kinds of property rows as one table: for each kind code its editor,
// how its value is drawn and shown in a tip, its keystroke filter, the
// check of a committed text and the action of its "..." button.
#pragma once

#include "PropEditorCtrl.h"

enum class PropEditor { None,
                        Edit,
                        List,
                        Button,
                        Path,
                        Date };

struct PropKindRow
{
    BYTE byKind;
    PropEditor editor;
    // Draws the value in the cell; text starts at ptText.
    void (*draw)(CPropEditorCtrl& ctl, CDC* pDC, PropItemInfo* pItem, const CRect& rcCell, CPoint ptText);
    // The value as the tip shows it.
    CString (*tipText)(const PropItemInfo* pItem);
    // Whether the character may go in: strRest is the text without the
    // selection, strResult the text it would make, nCaret the selection start.
    bool (*filter)(const PropItemInfo& item, const CString& strRest, const CString& strResult, int nCaret, char ch);
    BOOL bUndoableRefusal;
    // Whether an edit text may be stored (nullptr: any).
    bool (*commit)(const CString& strText);
    // The "..." button (nullptr: none).
    void (*press)(CPropEditorCtrl& ctl, PropItemInfo* pItem, LONG lRow);
    // Leading zeros of the value are dropped when it is drawn.
    BOOL bStripZeros;
};

// The row of a kind code; nullptr for the codes not used.
MX_API const PropKindRow* FindPropKind(BYTE byKind);

// The value text of a record ("" for a null BSTR).
MX_API CString ValueText(const PropItemInfo* pItem);
// The value without leading zeros before a digit ("00012.50" gives "12.50",
// "000" gives "0"); "0" and "0.00" stay as they are.
MX_API CString StripLeadingZeros(const CString& s);
