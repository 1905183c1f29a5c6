// The coded-item tree. Walks go depth first in display order from the first
// top-level item.
#include "UsefulTreeCtrl.h"

#include <cstring>
#include <vector>

// Keeps a tree in which an item's image number also records its kind: 0 and 1 are a closed and an
// open folder, 2 is a leaf. The insert methods go through Insert, which attaches the image list
// first, and OnItemexpanded swaps the folder images as items open and close. The searches and
// uniqueness checks share Find, which steps through the tree with WalkNext. A change to the image
// numbers must therefore be made in the inserts, the expand handler and FindMatchItem together.
BEGIN_MESSAGE_MAP(CUsefulTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, OnItemexpanded)
END_MESSAGE_MAP()

CUsefulTreeCtrl::~CUsefulTreeCtrl() { delete m_pImageList; }

void CUsefulTreeCtrl::TreeSetImageList()
{
    if (m_bImageListSet)
        return;
    // A list already placed in m_pImageList is attached as it is. Either way the tree owns it, and
    // the destructor deletes it.
    if (!m_pImageList) {
        m_pImageList = new CImageList;
        m_pImageList->Create(16, 16, ILC_COLOR, 0, 1);
    }
    SetImageList(m_pImageList, TVSIL_NORMAL);
    m_bImageListSet = TRUE;
}

HTREEITEM CUsefulTreeCtrl::Insert(HTREEITEM hParent, const char* pszText, ULONG nData, int nImage, int nSelected,
                                  HTREEITEM hAfter)
{
    TreeSetImageList();
    return InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, pszText ? pszText : "", nImage, nSelected,
                      0, 0, static_cast<LPARAM>(nData), hParent, hAfter);
}

HTREEITEM CUsefulTreeCtrl::InsertRootItem(char* pszText, ULONG nData, HTREEITEM hAfter)
{
    // Image 0 when unselected and 4 when selected mark a closed folder; OnItemexpanded changes the
    // pair to 1 and 5.
    return Insert(TVI_ROOT, pszText, nData, 0, 4, hAfter);
}

HTREEITEM CUsefulTreeCtrl::InsertRootItem(HTREEITEM hParent, char* pszText, ULONG nData, HTREEITEM hAfter)
{
    return Insert(hParent, pszText, nData, 0, 4, hAfter);
}

HTREEITEM CUsefulTreeCtrl::InsertLeafItem(HTREEITEM hParent, char* pszText, ULONG nData, HTREEITEM hAfter)
{
    return Insert(hParent, pszText, nData, 2, 3, hAfter);
}

HTREEITEM CUsefulTreeCtrl::InsertSpecialLeaf(HTREEITEM hParent, char* pszText, UINT nPosition, ULONG nData)
{
    // Position 0 skips the loop and leaves TVI_FIRST, which puts the leaf ahead of its siblings.
    // Position 2 stops at the second child and inserts after it.
    HTREEITEM after = TVI_FIRST;
    UINT n = 0;
    for (HTREEITEM h = GetChildItem(hParent); h && nPosition; h = GetNextSiblingItem(h))
        if (++n == nPosition) {
            after = h;
            break;
        }
    return InsertLeafItem(hParent, pszText, nData, after);
}

namespace {

// A top-level item with its subtree, recorded before it is taken out.
struct Saved
{
    CString text;
    ULONG data;
    int image, selected;
    std::vector<Saved> children;
};

// Copies the item and, by recursion, its descendants in display order. Text, data and the two
// image numbers are all that is kept, so expansion and selection do not survive a Record and
// Restore.
Saved Record(const CTreeCtrl& t, HTREEITEM h)
{
    Saved s{t.GetItemText(h), static_cast<ULONG>(t.GetItemData(h)), 0, 0, {}};
    t.GetItemImage(h, s.image, s.selected);
    for (HTREEITEM c = t.GetChildItem(h); c; c = t.GetNextSiblingItem(c))
        s.children.push_back(Record(t, c));
    return s;
}

void Restore(CTreeCtrl& t, HTREEITEM parent, const Saved& s)
{
    HTREEITEM h = t.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, s.text, s.image, s.selected, 0, 0,
                               static_cast<LPARAM>(s.data), parent, TVI_LAST);
    // The children hang under the new handle, since the recorded item's old handle died with its
    // deletion.
    for (const Saved& c : s.children)
        Restore(t, h, c);
}

}  // namespace

// The top-level items from the position on are taken out and put back after
// the new one, each with its whole subtree.
HTREEITEM CUsefulTreeCtrl::InsertSpecialRoot(char* pszText, UINT nPosition, ULONG nData)
{
    // With three top-level items and position 1, items 1 and 2 are recorded and deleted, the new
    // one is appended after item 0, and the two are appended behind it. Handles to moved items or
    // their descendants are invalid afterwards; callers must look them up again.
    std::vector<Saved> moved;
    std::vector<HTREEITEM> gone;
    UINT n = 0;
    for (HTREEITEM h = GetRootItem(); h; h = GetNextSiblingItem(h), ++n)
        if (n >= nPosition) {
            moved.push_back(Record(*this, h));
            gone.push_back(h);
        }
    // Deleting waits until the walk is over, because stepping to the next sibling needs the
    // current item alive.
    for (HTREEITEM h : gone)
        DeleteItem(h);
    HTREEITEM result = InsertRootItem(pszText, nData);
    for (const Saved& s : moved)
        Restore(*this, TVI_ROOT, s);
    return result;
}

int CUsefulTreeCtrl::SetItemInfo(HTREEITEM hItem, const char* pszText, ULONG nData)
{
    SetItemText(hItem, pszText);
    SetItemData(hItem, nData);
    return 0;
}

ULONG CUsefulTreeCtrl::GetItemInfo(HTREEITEM hItem, char* pszBuffer)
{
    if (pszBuffer) {
        const CString text = GetItemText(hItem);
        // GetLength leaves out the terminating zero; the extra byte copies it.
        std::memcpy(pszBuffer, text.GetString(), static_cast<std::size_t>(text.GetLength()) + 1);
    }
    return static_cast<ULONG>(GetItemData(hItem));
}

HTREEITEM CUsefulTreeCtrl::WalkNext(HTREEITEM h) const
{
    if (HTREEITEM c = GetChildItem(h))
        return c;
    // Without a child, the walk climbs until some ancestor, or the item itself, has a next
    // sibling. With A holding B and C, followed by D, it goes A, B, C, then up through A to D, and
    // ends after D.
    for (; h; h = GetParentItem(h))
        if (HTREEITEM s = GetNextSiblingItem(h))
            return s;
    return nullptr;
}

// Returns the first match in walk order. The second argument passed to match is true for the first
// top-level item alone, so a caller can treat that item differently.
template <class Match>
HTREEITEM CUsefulTreeCtrl::Find(Match match, bool bFirstToo) const
{
    HTREEITEM first = GetRootItem();
    if (!first)
        return nullptr;
    if (bFirstToo && match(first, true))
        return first;
    for (HTREEITEM h = WalkNext(first); h; h = WalkNext(h))
        if (match(h, false))
            return h;
    return nullptr;
}

HTREEITEM CUsefulTreeCtrl::FindMatchItem(ULONG nData, BOOL bFoldersOnly)
{
    return Find(
        [&](HTREEITEM h, bool first) {
            if (static_cast<ULONG>(GetItemData(h)) != nData)
                return false;
            // The first top-level item matches on its data alone, even when only folders are
            // wanted.
            if (first || !bFoldersOnly)
                return true;
            int image = -1, selected = -1;
            GetItemImage(h, image, selected);
            return image == 0 || image == 1;
        },
        true);
}

HTREEITEM CUsefulTreeCtrl::FindMatchItem(const char* pszText)
{
    const CString want(pszText ? pszText : "");
    return Find([&](HTREEITEM h, bool) { return GetItemText(h) == want; }, true);
}

BOOL CUsefulTreeCtrl::EnsureUnique(HTREEITEM hParent, const char* pszText)
{
    const CString want(pszText ? pszText : "");
    // GetParentItem answers null for a top-level item, so TVI_ROOT has to become null before the
    // two can be compared.
    HTREEITEM parent = hParent == TVI_ROOT ? nullptr : hParent;
    return Find([&](HTREEITEM h, bool) { return GetItemText(h) == want && GetParentItem(h) == parent; }, false) == nullptr;
}

BOOL CUsefulTreeCtrl::EnsureUnique(HTREEITEM hParent, ULONG nData)
{
    HTREEITEM parent = hParent == TVI_ROOT ? nullptr : hParent;
    return Find([&](HTREEITEM h, bool) { return static_cast<ULONG>(GetItemData(h)) == nData && GetParentItem(h) == parent; },
                false) == nullptr;
}

int CUsefulTreeCtrl::DeleteLeafItem(HTREEITEM hItem)
{
    int result = 0;
    // The first child is fetched anew each time because the previous one is gone. The answer is 0
    // when there was no child or a deletion failed.
    while (HTREEITEM c = GetChildItem(hItem)) {
        result = DeleteItem(c);
        if (!result)
            break;
    }
    return result;
}

BOOL CUsefulTreeCtrl::SortAllChildren()
{
    // An item's children are sorted before WalkNext steps down to them, so the reordering cannot
    // make the walk miss one. The top-level items themselves keep their order.
    for (HTREEITEM h = GetRootItem(); h; h = WalkNext(h))
        if (ItemHasChildren(h) && !SortChildren(h))
            return FALSE;
    return TRUE;
}

BOOL CUsefulTreeCtrl::SortAllRootLeaf()
{
    BOOL ok = TRUE;
    HTREEITEM first = GetRootItem();
    for (HTREEITEM h = first ? GetNextSiblingItem(first) : nullptr; h; h = GetNextSiblingItem(h))
        if (ItemHasChildren(h) && !SortChildren(h))
            ok = FALSE;
    return ok;
}

BOOL CUsefulTreeCtrl::EndLabelEdit(TV_DISPINFO* pInfo)
{
    // A null text means that the user cancelled the edit.
    if (!pInfo || !pInfo->item.pszText)
        return FALSE;
    return SetItemText(GetSelectedItem(), pInfo->item.pszText);
}

void CUsefulTreeCtrl::OnItemexpanded(NMHDR* pNotify, LRESULT* pResult)
{
    auto* tv = reinterpret_cast<NMTREEVIEW*>(pNotify);
    HTREEITEM h = tv->itemNew.hItem;
    // The notification arrives after collapsing as well as expanding; the item's state tells which
    // it was.
    if (GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED)
        SetItemImage(h, 1, 5);
    else
        SetItemImage(h, 0, 4);
    if (pResult)
        *pResult = 0;
}
