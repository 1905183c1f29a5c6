// The marks of a department tree.
#include "GzDeptMarks.h"

#include "Controls.h"

bool IsDeptMarked(const CTreeCtrl& tree, HTREEITEM h)
{
    int image = 0, selected = 0;
    return h && tree.GetItemImage(h, image, selected) && image == 1;
}

void MarkDept(CTreeCtrl& tree, HTREEITEM h, bool bMarked)
{
    if (h)
        tree.SetItemImage(h, bMarked ? 1 : 0, bMarked ? 1 : 0);
}

void DeptItemsBelow(const CTreeCtrl& tree, HTREEITEM h, std::vector<HTREEITEM>& out)
{
    for (HTREEITEM c = tree.GetChildItem(h); c; c = tree.GetNextSiblingItem(c)) {
        out.push_back(c);
        DeptItemsBelow(tree, c, out);
    }
}

std::vector<HTREEITEM> AllDeptItems(const CTreeCtrl& tree)
{
    std::vector<HTREEITEM> all;
    if (HTREEITEM root = tree.GetRootItem()) {
        all.push_back(root);
        DeptItemsBelow(tree, root, all);
    }
    return all;
}

void ClearDeptMarks(CTreeCtrl& tree)
{
    for (HTREEITEM h : AllDeptItems(tree))
        MarkDept(tree, h, false);
}

void ToggleDeptMark(CTreeCtrl& tree, HTREEITEM h)
{
    if (!h)
        return;
    if (IsDeptMarked(tree, h)) {
        MarkDept(tree, h, false);
        return;
    }
    MarkDept(tree, h, true);
    for (HTREEITEM p = tree.GetParentItem(h); p; p = tree.GetParentItem(p))
        MarkDept(tree, p, false);
    std::vector<HTREEITEM> below;
    DeptItemsBelow(tree, h, below);
    for (HTREEITEM b : below)
        MarkDept(tree, b, false);
}
