// Moves between two list boxes. The anchor item of a box is its current
// selection, or its first selected item in a multiple-selection box.
#include "UsefulListBox.h"

#include <vector>

namespace {

// The two kinds need different calls: in a multiple-selection box GetCurSel tells the focused
// item, not a selected one.
bool Multiple(CListBox* p) { return (p->GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

int Anchor(CListBox* p)
{
    if (!Multiple(p))
        return p->GetCurSel();
    const int n = p->GetCount();
    // GetSel answers LB_ERR, which is -1, on failure, hence the test for above 0.
    for (int i = 0; i < n; ++i)
        if (p->GetSel(i) > 0)
            return i;
    return -1;
}

// A negative index, meaning no anchor or a failed add, is ignored. In a single-selection box
// switching off clears the selection whatever i is.
void Select(CListBox* p, int i, BOOL bOn)
{
    if (i < 0)
        return;
    if (Multiple(p))
        p->SetSel(i, bOn);
    else
        p->SetCurSel(bOn ? i : -1);
}

}  // namespace

BOOL CUsefulListBox::IsEmpty(CListBox* pBox) { return !pBox || pBox->GetCount() <= 0; }

int CUsefulListBox::AddItem(CListBox* pBox, const char* pszText, LONG lData)
{
    if (!pBox)
        return LB_ERR;
    const int i = pBox->AddString(pszText ? pszText : "");
    // A sorted box may place the text anywhere, so the data goes to the index AddString returned.
    if (i >= 0)
        pBox->SetItemData(i, static_cast<DWORD_PTR>(static_cast<ULONG>(lData)));
    return i;
}

// Text and data are read before the deletion, which destroys both. Callers check the pointers and
// the index.
int CUsefulListBox::MoveItem(CListBox* pSource, int nIndex, CListBox* pTarget)
{
    CString text;
    pSource->GetText(nIndex, text);
    const LONG data = static_cast<LONG>(pSource->GetItemData(nIndex));
    pSource->DeleteString(static_cast<UINT>(nIndex));
    return AddItem(pTarget, text, data);
}

void CUsefulListBox::MoveOne(CListBox* pSource, CListBox* pTarget)
{
    if (!pSource || !pTarget)
        return;
    const int idx = Anchor(pSource);
    if (idx < 0)
        return;
    Select(pTarget, Anchor(pTarget), FALSE);
    Select(pTarget, MoveItem(pSource, idx, pTarget), TRUE);
    const int n = pSource->GetCount();
    // After the deletion idx names the item that followed. Of 5 items, moving index 1 selects the
    // new 1; moving index 4 leaves 4 items and selects 3.
    if (n > 0)
        Select(pSource, idx < n ? idx : n - 1, TRUE);
}

void CUsefulListBox::MoveMany(CListBox* pSource, CListBox* pTarget, bool bSelectedOnly)
{
    if (!pSource || !pTarget)
        return;
    Select(pTarget, Anchor(pTarget), FALSE);
    std::vector<int> items;
    // The indices are gathered from the end before anything moves, because a deletion shifts the
    // items behind it. With 1 and 3 selected the list is {3, 1}, and removing 3 leaves 1 in place.
    // An unsorted target receives them in that reversed order.
    for (int i = pSource->GetCount() - 1; i >= 0; --i)
        if (!bSelectedOnly || pSource->GetSel(i) > 0)
            items.push_back(i);
    for (int i : items)
        MoveItem(pSource, i, pTarget);
    if (pTarget->GetCount() > 0)
        Select(pTarget, 0, TRUE);
}

void CUsefulListBox::AddOneItem(CListBox* pFirst, CListBox* pSecond) { MoveOne(pFirst, pSecond); }
void CUsefulListBox::DelOneItem(CListBox* pFirst, CListBox* pSecond) { MoveOne(pSecond, pFirst); }
void CUsefulListBox::AddMultiItem(CListBox* pFirst, CListBox* pSecond) { MoveMany(pFirst, pSecond, true); }
void CUsefulListBox::DelMultiItem(CListBox* pFirst, CListBox* pSecond) { MoveMany(pSecond, pFirst, true); }
void CUsefulListBox::AddAllItem(CListBox* pFirst, CListBox* pSecond) { MoveMany(pFirst, pSecond, false); }
void CUsefulListBox::DelAllItem(CListBox* pFirst, CListBox* pSecond) { MoveMany(pSecond, pFirst, false); }
