// The marks of a department tree under "全体部门" (the item's image 1): a
// department chosen never shares the choice with a department above or
// below it. The allocation's, the analyses' and the signature sheet's
// department choices share these rules.
#pragma once

#include <vector>

#include "MxWinTypes.h"

class CTreeCtrl;
struct HTREEITEM__;

// The department trees' pictures (bitmap 1123, five 16 x 16 images): 0 a
// department, 1 a marked department, 2 a person, 3 a marked person, 4 a
// person type. Registered once before a tree loads them.
constexpr unsigned kGzDeptTreeBitmap = 1123;
void RegisterDeptTreePictures();

bool IsDeptMarked(const CTreeCtrl& tree, HTREEITEM__* h);
void MarkDept(CTreeCtrl& tree, HTREEITEM__* h, bool bMarked);
// Every item below h (not h), depth first.
void DeptItemsBelow(const CTreeCtrl& tree, HTREEITEM__* h, std::vector<HTREEITEM__*>& out);
// The root and every item below it, depth first (the tree's order).
std::vector<HTREEITEM__*> AllDeptItems(const CTreeCtrl& tree);
// Every item of the tree unmarked.
void ClearDeptMarks(CTreeCtrl& tree);
// The selection moved to h: a marked item is unmarked; an unmarked one is
// marked and every item above and below it unmarked.
void ToggleDeptMark(CTreeCtrl& tree, HTREEITEM__* h);
