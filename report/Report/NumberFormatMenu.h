// The number-format popups of the tool bar: each item shows a positive and
// a negative sample in its format; item 3000 + i of the last built menu
// gives its format string.
#pragma once

#include <vector>

#include "Menu.h"
#include "Wnd.h"

struct NumberFormatRow
{
    int nKind;  // 1 常规, 2 货币, 3 百分数, 4 分数
    const char* pszPositive;
    const char* pszNegative;
    COLORREF crNegative;
    const char* pszFormat;
};

class CNumberFormatMenu : public CMenu
{
public:
    explicit CNumberFormatMenu(int nKind);
    int GetKind() const { return m_nKind; }
    // The rows of a kind, in item order.
    static std::vector<const NumberFormatRow*> RowsOf(int nKind);
    // What the menu's owner asks while it shows: sizes and drawing of an item.
    static void MeasureItem(LPMEASUREITEMSTRUCT lpMIS);
    static void DrawItem(LPDRAWITEMSTRUCT lpDIS);
    // The owner window that draws the items while the menu shows.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd);

private:
    int m_nKind;
};

// The format string of command 3000 + i of the menu built last; null when
// that menu has no such item.
const char* GetNumberFormatOfCommand(UINT nID);
