// The marks of a department tree.
#include "GzDeptMarks.h"

#include "Controls.h"
#include "DC.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

// A folder, with a green check over it when marked; a person's head and
// shoulders; a group of two for a person type.
void PaintTreeImages(CDC& dc, int, int)
{
    const COLORREF magenta = RGB(255, 0, 255), folder = RGB(230, 190, 60), edge = RGB(150, 110, 20);
    const COLORREF person = RGB(60, 110, 190), check = RGB(0, 150, 0);
    // The whole strip is filled first; what the shapes below leave uncovered stays magenta.
    dc.FillSolidRect(0, 0, 80, 16, magenta);
    for (int i = 0; i < 2; ++i) {
        const int x = i * 16;
        dc.FillSolidRect(x + 1, 4, 14, 10, folder);
        dc.FillSolidRect(x + 1, 3, 6, 2, folder);
        CPen pen(PS_SOLID, 1, edge);
        CPen* old = dc.SelectObject(&pen);
        // Without the empty brush, Rectangle would paint its inside over the folder just filled.
        dc.SelectStockObject(NULL_BRUSH);
        // Rectangle leaves out its right and bottom edge: x + 1 to x + 15 draws columns x + 1 to x
        // + 14, just the 14 columns of the fill.
        dc.Rectangle(x + 1, 4, x + 15, 14);
        // The pen must leave the DC before it is destroyed at the end of the loop body.
        dc.SelectObject(old);
    }
    for (int i = 0; i < 2; ++i) {
        const int x = 32 + i * 16;
        dc.FillSolidRect(x + 6, 2, 5, 5, person);
        dc.FillSolidRect(x + 3, 8, 11, 6, person);
    }
    dc.FillSolidRect(64 + 2, 3, 4, 4, person);
    dc.FillSolidRect(64 + 9, 3, 4, 4, person);
    dc.FillSolidRect(64 + 1, 8, 14, 6, person);
    // The marks.
    for (int x : {16, 48}) {
        // The strip positions 16 and 48 are images 1 and 3, the marked forms of images 0 and 2.
        CPen pen(PS_SOLID, 2, check);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(x + 3, 8);
        dc.LineTo(x + 6, 12);
        dc.LineTo(x + 13, 3);
        dc.SelectObject(old);
    }
}

}  // namespace

void RegisterDeptTreePictures()
{
    static const bool once = [] {
        mx::ui::AddBitmapPainter(MX_THIS_MODULE(), kGzDeptTreeBitmap, 80, 16, PaintTreeImages);
        return true;
    }();
    (void)once;
}

bool IsDeptMarked(const CTreeCtrl& tree, HTREEITEM h)
{
    int image = 0, selected = 0;
    // Only image 1 counts, so a marked person (image 3) is not reported here; a null item is
    // unmarked.
    return h && tree.GetItemImage(h, image, selected) && image == 1;
}

void MarkDept(CTreeCtrl& tree, HTREEITEM h, bool bMarked)
{
    // Both the normal and the selected image are set, so the mark stays visible while the item is
    // selected. The item's former image is not looked at: a person item would become a folder.
    if (h)
        tree.SetItemImage(h, bMarked ? 1 : 0, bMarked ? 1 : 0);
}

void DeptItemsBelow(const CTreeCtrl& tree, HTREEITEM h, std::vector<HTREEITEM>& out)
{
    // Appends to out without clearing it, each item ahead of its own children.
    for (HTREEITEM c = tree.GetChildItem(h); c; c = tree.GetNextSiblingItem(c)) {
        out.push_back(c);
        DeptItemsBelow(tree, c, out);
    }
}

std::vector<HTREEITEM> AllDeptItems(const CTreeCtrl& tree)
{
    std::vector<HTREEITEM> all;
    // Starts from the first top-level item only; siblings of the root would not be visited.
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
    // Taking a mark away needs no walk, since marking has already cleared everything above and
    // below. With A over B and A marked, toggling B marks B and clears A; B's siblings keep their
    // state.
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
