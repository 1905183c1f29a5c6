// Guards layout editing: merge and split with their names and refusals,
// inserting, adding and deleting bands, appending and removing the last
// row, equal sizes, tab numbering and the band selection with Shift.
#include <set>

#include "LayoutTestSupport.h"
#include "MoneyCell.h"

using namespace layouttest;
namespace t = mx::ui::test;

namespace {

class LayoutEdit : public LayoutTest
{
};

TEST_F(LayoutEdit, MergeFilledSelectionOnly)
{
    NewForm(3, 3);
    C("A0")->m_sContent = "x";
    Select({"A0", "B1"});
    EXPECT_FALSE(L().Merge());
    EXPECT_EQ(L().m_cells.size(), 9u);
    Select({"A0", "B0"});
    ASSERT_TRUE(L().Merge());
    EXPECT_EQ(L().m_cells.size(), 8u);
    EXPECT_EQ(Rect("A0"), R(0, 0, 180, 30));
    EXPECT_EQ(C("A0")->m_nId, 10);
    EXPECT_TRUE(C("A0")->m_sContent.IsEmpty());
    EXPECT_EQ(L().FindCell("B0"), nullptr);
    EXPECT_TRUE(L().m_selection.empty());
    EXPECT_EQ(L().GetUndoCount(), 1);
}

TEST_F(LayoutEdit, SplitNamesSizesAndKinds)
{
    NewForm(1, 1);
    C("A0")->m_sName = "B2";
    Select({"B2"});
    ASSERT_TRUE(L().Split(2, 3));
    EXPECT_EQ(Names(), "B20 B21 B22 B23 B24 B25");
    EXPECT_EQ(Rect("B20"), R(0, 0, 30, 15));
    EXPECT_EQ(Rect("B25"), R(60, 15, 90, 30));
    for (const CTableCell* p : L().m_cells)
        EXPECT_EQ(p->m_nOrder, 0);
    // A money cell splits into money cells.
    NewForm(1, 1);
    CTableCell* m = CTableCell::ConvertKind(*C("A0"), CELLKIND_MONEY, 0);
    m_ctrl->ReplaceCell(C("A0"), m);
    Select({"A0"});
    ASSERT_TRUE(L().Split(1, 2));
    for (const CTableCell* p : L().m_cells)
        EXPECT_EQ(p->m_byKind, CELLKIND_MONEY);
}

TEST_F(LayoutEdit, SplitPiecesTakeFreeNames)
{
    NewForm(1, 2);
    C("A0")->m_sName = "B2";
    C("B0")->m_sName = "B20";
    Select({"B2"});
    ASSERT_TRUE(L().Split(1, 2));
    std::set<std::string> names;
    for (const CTableCell* p : L().m_cells)
        names.insert(p->m_sName.GetString());
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(Names(), "B20 B21 B22");
}

TEST_F(LayoutEdit, SplitRefusals)
{
    NewForm(1, 1);
    Select({"A0"});
    EXPECT_FALSE(L().Split(0, 2));
    EXPECT_FALSE(L().Split(2, 6));
    EXPECT_EQ(L().m_cells.size(), 1u);
    struct Case
    {
        RECT rect;
        int rows, cols;
        const char* text;
    };
    const Case cases[] = {{{0, 0, 9, 30}, 1, 5, "宽度不够！"}, {{0, 0, 90, 3}, 2, 1, "高度不够"}, {{0, 0, 3, 3}, 2, 2, "宽度或高度不够！"}};
    for (const Case& c : cases) {
        NewForm(1, 1);
        C("A0")->m_rect = c.rect;
        Select({"A0"});
        mx::CMessageBoxResponder boxes(Fail());
        boxes.Push(IDOK);
        EXPECT_FALSE(L().Split(c.rows, c.cols));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.text);
        EXPECT_EQ(Names(), "A0");
        EXPECT_EQ(L().GetUndoCount(), 1);
    }
}

TEST_F(LayoutEdit, InsertRowAndColumnRepeatTheLine)
{
    NewForm(3, 3);
    C("A2")->m_mapCode["Click"] = "x = 1";
    C("A2")->m_sTipText = "tip";
    C("A2")->m_sDBTable = "t";
    L().m_ptUp = CPoint(100, 70);
    ASSERT_TRUE(L().InsertRow());
    ASSERT_EQ(L().m_cells.size(), 12u);
    for (const char* n : {"A21", "B21", "C21"}) {
        CTableCell* p = C(n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_rect.top, 90);
        EXPECT_EQ(p->m_rect.bottom, 120);
        EXPECT_EQ(p->BorderWidth(0), 0) << n;
        EXPECT_EQ(p->BorderWidth(8), 1) << n;
        EXPECT_TRUE(p->m_mapCode.empty());
        EXPECT_TRUE(p->m_sTipText.IsEmpty());
        EXPECT_TRUE(p->m_sDBTable.IsEmpty());
    }
    EXPECT_EQ(C("C21")->BorderWidth(12), 1);
    EXPECT_EQ(C("A21")->m_nId, 10);
    // A column right of B0: C moves right, the new cells take B's widths.
    NewForm(2, 3);
    L().m_ptUp = CPoint(100, 10);
    ASSERT_TRUE(L().InsertColumn());
    EXPECT_EQ(Rect("B01"), R(180, 0, 270, 30));
    EXPECT_EQ(Rect("B11"), R(180, 30, 270, 60));
    EXPECT_EQ(C("B01")->BorderWidth(4), 0);
    EXPECT_EQ(Rect("C0"), R(270, 0, 360, 30));
    EXPECT_EQ(Names(), "A0 B0 B01 C0 A1 B1 B11 C1");
    // Nothing under the point: nothing happens.
    L().m_ptUp = CPoint(1000, 1000);
    EXPECT_FALSE(L().InsertRow());
}

TEST_F(LayoutEdit, InsertRowStretchesCrossingCells)
{
    NewForm(3, 2);
    Select({"A0", "A1"});
    ASSERT_TRUE(L().Merge());
    L().m_ptUp = CPoint(100, 10);  // B0's bottom at 30 crosses merged A0 (0-60)
    ASSERT_TRUE(L().InsertRow());
    EXPECT_EQ(Rect("A0"), R(0, 0, 90, 90));
    EXPECT_EQ(Rect("B01"), R(90, 30, 180, 60));
    EXPECT_EQ(Rect("B1"), R(90, 60, 180, 90));
    EXPECT_EQ(Rect("A2"), R(0, 90, 90, 120));
}

TEST_F(LayoutEdit, DeleteBands)
{
    NewForm(3, 3);
    Select({"A0", "A1"});
    ASSERT_TRUE(L().Merge());
    CPoint mid(100, 40);
    ASSERT_TRUE(L().DeleteRows(&mid, FALSE));
    EXPECT_EQ(Rect("A0"), R(0, 0, 90, 30));
    EXPECT_EQ(Rect("B2"), R(90, 30, 180, 60));
    EXPECT_EQ(L().FindCell("B1"), nullptr);
    EXPECT_EQ(Names(), "A0 B0 C0 A2 B2 C2");
    // A column through the selection, confirmed; No keeps everything.
    NewForm(2, 3);
    Select({"B0"});
    {
        mx::CMessageBoxResponder boxes(Fail());
        boxes.Push(IDNO);
        EXPECT_FALSE(L().DeleteColumns(nullptr, TRUE));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "确定要删除选择列吗？");
        EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
        EXPECT_EQ(L().m_cells.size(), 6u);
        boxes.Push(IDYES);
        EXPECT_TRUE(L().DeleteColumns(nullptr, TRUE));
    }
    EXPECT_EQ(Names(), "A0 C0 A1 C1");
    EXPECT_EQ(Rect("C1"), R(90, 30, 180, 60));
    // A cell starting inside the band and ending below it.
    NewForm(3, 2);
    Select({"B1", "B2"});
    ASSERT_TRUE(L().Merge());
    ASSERT_TRUE(L().DeleteRowOf("A1"));
    EXPECT_EQ(Rect("B1"), R(90, 30, 180, 60));
    EXPECT_EQ(Rect("A2"), R(0, 30, 90, 60));
}

TEST_F(LayoutEdit, AddRowsAndColumnsByName)
{
    NewForm(2, 2);
    ASSERT_TRUE(L().AddRows("a0", 3));
    EXPECT_EQ(L().m_cells.size(), 10u);
    EXPECT_EQ(Rect("A1"), R(0, 120, 90, 150));
    EXPECT_EQ(Rect("A01"), R(0, 30, 90, 60));
    EXPECT_EQ(Rect("A03"), R(0, 90, 90, 120));
    EXPECT_EQ(Names(), "A0 B0 A01 B01 A02 B02 A03 B03 A1 B1");
    ASSERT_TRUE(L().AddColumns("B1", 1));
    EXPECT_EQ(Rect("B11"), R(180, 120, 270, 150));
    EXPECT_FALSE(L().AddRows("nobody", 1));
    const int undo = L().GetUndoCount();
    EXPECT_EQ(L().m_cells.size(), 15u);
    EXPECT_TRUE(L().AddRows("A0", 0));
    EXPECT_EQ(L().m_cells.size(), 15u);
    EXPECT_EQ(L().GetUndoCount(), undo + 1);
}

TEST_F(LayoutEdit, AppendAndRemoveTheLastRow)
{
    NewForm(2, 3);
    const std::vector<CString> names{"X1", "X2"};
    EXPECT_EQ(L().AppendRow(&names, 2), 2);
    ASSERT_EQ(L().m_cells.size(), 9u);
    EXPECT_EQ(Rect("X1"), R(0, 60, 90, 90));
    EXPECT_EQ(Rect("X2"), R(90, 60, 180, 90));
    // The third new cell has no name; the old last row took the inner
    // lines of the row above, the new one the old bottom lines.
    CTableCell* third = L().m_cells.back();
    EXPECT_TRUE(third->m_sName.IsEmpty());
    EXPECT_EQ(CRect(third->m_rect), R(180, 60, 270, 90));
    EXPECT_EQ(C("A1")->BorderWidth(8), 0);
    EXPECT_EQ(C("C1")->BorderWidth(12), 1);
    EXPECT_EQ(C("X1")->BorderWidth(8), 1);
    EXPECT_EQ(third->BorderWidth(12), 1);
    EXPECT_EQ(L().GetUndoCount(), 0);
    // A taken name: message, nothing made, the old row's lines kept.
    {
        mx::CMessageBoxResponder boxes(Fail());
        boxes.Push(IDOK);
        const std::vector<CString> taken{"Y", "a0"};
        EXPECT_EQ(L().AppendRow(&taken, 2), 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "名字 \"a0\" 已经指定给了另外一个单元格。\n请选择一个新名字。");
        boxes.Push(IDOK);
        const std::vector<CString> twice{"Q", "Q"};
        EXPECT_EQ(L().AppendRow(&twice, 2), 0);
    }
    EXPECT_EQ(L().m_cells.size(), 9u);
    EXPECT_EQ(C("X1")->BorderWidth(8), 1);
    // Remove it again: the row above takes its bottom lines back.
    EXPECT_EQ(L().RemoveRow(), 3);
    EXPECT_EQ(L().m_cells.size(), 6u);
    EXPECT_EQ(C("A1")->BorderWidth(8), 1);
    // Uneven last row: both refuse.
    C("B1")->m_rect.top = 40;
    EXPECT_EQ(L().AppendRow(&names, 2), 0);
    EXPECT_EQ(L().RemoveRow(), 0);
    EXPECT_EQ(L().m_cells.size(), 6u);
}

TEST_F(LayoutEdit, EqualSizesSpreadTheRest)
{
    struct Case
    {
        bool height;
        RECT a, b, c;
        RECT ea, eb, ec;
    };
    const Case cases[] = {
        // Selected as c, a, b: the walk counts in that order, so a (count
        // 1) takes a spare pixel only when two are left over.
        {true, {0, 0, 90, 10}, {0, 10, 90, 30}, {0, 30, 90, 91}, {0, 0, 90, 30}, {0, 30, 90, 60}, {0, 60, 90, 91}},
        {false, {0, 0, 10, 30}, {10, 0, 100, 30}, {100, 0, 101, 30}, {0, 0, 34, 30}, {34, 0, 67, 30}, {67, 0, 101, 30}},
    };
    for (const Case& c : cases) {
        NewForm(c.height ? 3 : 1, c.height ? 1 : 3);
        CTableCell* cells[3] = {L().m_cells[0], L().m_cells[1], L().m_cells[2]};
        cells[0]->m_rect = c.a;
        cells[1]->m_rect = c.b;
        cells[2]->m_rect = c.c;
        L().m_selection = {cells[2], cells[0], cells[1]};
        ASSERT_TRUE(c.height ? L().EqualHeight() : L().EqualWidth());
        EXPECT_EQ(CRect(cells[0]->m_rect), CRect(c.ea));
        EXPECT_EQ(CRect(cells[1]->m_rect), CRect(c.eb));
        EXPECT_EQ(CRect(cells[2]->m_rect), CRect(c.ec));
        EXPECT_TRUE(L().m_selection.empty());
    }
    // Crossing spans: message and no change.
    NewForm(2, 2);
    Select({"A0", "B1"});
    C("B1")->m_rect.left = 50;
    mx::CMessageBoxResponder boxes(Fail());
    boxes.Push(IDOK);
    const int undo = L().GetUndoCount();
    EXPECT_FALSE(L().EqualHeight());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "选择了无效的单元格，可能是其中存在交叉！");
    EXPECT_EQ(L().GetUndoCount(), undo);
}

TEST_F(LayoutEdit, NumberTabOrderInReadingOrder)
{
    NewForm(2, 2);
    C("A0")->m_dwOptions |= CELLOPT_HIDDEN;
    std::swap(L().m_cells[0], L().m_cells[3]);
    L().NumberTabOrder();
    EXPECT_EQ(C("A0")->m_nOrder, 0);
    EXPECT_EQ(C("B0")->m_nOrder, 1);
    EXPECT_EQ(C("A1")->m_nOrder, 2);
    EXPECT_EQ(C("B1")->m_nOrder, 3);
    EXPECT_TRUE(L().m_focusOrder.empty());
}

TEST_F(LayoutEdit, SelectionByPressReleaseAndBand)
{
    NewForm(2, 2);
    L().OnDesignLButtonDown(CPoint(10, 10));
    EXPECT_EQ(L().m_selection, std::vector<CTableCell*>{C("A0")});
    L().OnDesignLButtonUp(CPoint(10, 10));  // the one selected cell: cleared
    EXPECT_TRUE(L().m_selection.empty());
    L().OnDesignLButtonDown(CPoint(5, 5));
    L().BandSelect(CPoint(100, 40));
    EXPECT_EQ(L().m_selection.size(), 4u);
    L().BandSelect(CPoint(100, 10));
    EXPECT_EQ(L().m_selection, (std::vector<CTableCell*>{C("A0"), C("B0")}));
    // With Shift a band turns the selected cells under it off once and
    // selects the others; moving on does not select them again.
    t::HoldKeys(MK_SHIFT);
    L().OnDesignLButtonDown(CPoint(10, 50));
    EXPECT_EQ(L().m_selection, (std::vector<CTableCell*>{C("A0"), C("B0"), C("A1")}));
    L().BandSelect(CPoint(100, 20));
    EXPECT_EQ(L().m_selection, std::vector<CTableCell*>{C("B1")});
    L().BandSelect(CPoint(110, 15));
    EXPECT_EQ(L().m_selection, std::vector<CTableCell*>{C("B1")});
    // Shift release on a cell selected at the press toggles it.
    L().OnDesignLButtonDown(CPoint(10, 50));
    L().OnDesignLButtonDown(CPoint(100, 50));
    L().OnDesignLButtonUp(CPoint(100, 50));
    EXPECT_EQ(L().m_selection, std::vector<CTableCell*>{C("A1")});
}

}  // namespace
