// CUsefulListBox: moves entries, text and item data together, between a pair
// of list boxes (the available entries and the chosen ones).
#pragma once

#include "Controls.h"

class MX_API CUsefulListBox
{
public:
    virtual ~CUsefulListBox() = default;
    BOOL IsEmpty(CListBox* pBox);
    // Adds the text; the data is set only when the text was added.
    int AddItem(CListBox* pBox, const char* pszText, LONG lData);
    // From the first box to the second: the anchor item, the selected items, all.
    void AddOneItem(CListBox* pFirst, CListBox* pSecond);
    void AddMultiItem(CListBox* pFirst, CListBox* pSecond);
    void AddAllItem(CListBox* pFirst, CListBox* pSecond);
    // From the second box back to the first.
    void DelOneItem(CListBox* pFirst, CListBox* pSecond);
    void DelMultiItem(CListBox* pFirst, CListBox* pSecond);
    void DelAllItem(CListBox* pFirst, CListBox* pSecond);

private:
    void MoveOne(CListBox* pSource, CListBox* pTarget);
    void MoveMany(CListBox* pSource, CListBox* pTarget, bool bSelectedOnly);
    // Moves one item with its data; answers its index in the target.
    int MoveItem(CListBox* pSource, int nIndex, CListBox* pTarget);
};
