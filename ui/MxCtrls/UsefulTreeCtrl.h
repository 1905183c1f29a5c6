// CUsefulTreeCtrl: a tree of coded items (text and 32-bit data) with
// folder-style and leaf items, searches by data or text, sorting, uniqueness
// checks and label editing.
#pragma once

#include "Controls.h"

class MX_API CUsefulTreeCtrl : public CTreeCtrl
{
public:
    ~CUsefulTreeCtrl() override;

    HTREEITEM InsertRootItem(char* pszText, ULONG nData, HTREEITEM hAfter = TVI_LAST);
    HTREEITEM InsertRootItem(HTREEITEM hParent, char* pszText, ULONG nData, HTREEITEM hAfter = TVI_LAST);
    HTREEITEM InsertLeafItem(HTREEITEM hParent, char* pszText, ULONG nData, HTREEITEM hAfter = TVI_LAST);
    HTREEITEM InsertSpecialRoot(char* pszText, UINT nPosition, ULONG nData);
    HTREEITEM InsertSpecialLeaf(HTREEITEM hParent, char* pszText, UINT nPosition, ULONG nData);
    int SetItemInfo(HTREEITEM hItem, const char* pszText, ULONG nData);
    // Copies the item text into the caller's buffer, which must hold it.
    ULONG GetItemInfo(HTREEITEM hItem, char* pszBuffer);
    HTREEITEM FindMatchItem(ULONG nData, BOOL bFoldersOnly);
    HTREEITEM FindMatchItem(const char* pszText);
    int DeleteLeafItem(HTREEITEM hItem);
    BOOL SortAllRootLeaf();
    BOOL SortAllChildren();
    BOOL EnsureUnique(HTREEITEM hParent, const char* pszText);
    BOOL EnsureUnique(HTREEITEM hParent, ULONG nData);
    BOOL EndLabelEdit(TV_DISPINFO* pInfo);
    void OnItemexpanded(NMHDR* pNotify, LRESULT* pResult);

    BOOL m_bImageListSet = FALSE;
    CImageList* m_pImageList = nullptr;
    DECLARE_MESSAGE_MAP()

private:
    void TreeSetImageList();
    HTREEITEM Insert(HTREEITEM hParent, const char* pszText, ULONG nData, int nImage, int nSelected, HTREEITEM hAfter);
    // The next item of the depth-first walk in display order, or NULL.
    HTREEITEM WalkNext(HTREEITEM hItem) const;
    template <class Match>
    HTREEITEM Find(Match match, bool bFirstToo) const;
};
