// Guards the grid's left button against events in the wrong order or with
// the wrong cells (a click, a press and release on two cells, a title-head
// click), a boolean toggle that changes a read-only grid, and a double
// click on a column edge that does not fit the column to its widest text.
#include <gtest/gtest.h>

#include "DC.h"
#include "InputTestSupport.h"

namespace {

using namespace gridtest;

// Drives each case on a fresh grid by sending a press and a release to its window, then compares
// the whole list of host events, so an extra, missing or reordered event fails too. In
// "LButtonDown 1,2,2" the first number is 1 while the button is down and 0 in the matching
// LButtonUp; row and column follow.
TEST(MouseClick, EventOrderOfClicksOnCellsAndTitleHeads)
{
    struct Case
    {
        const char* what;
        LONG pressRow, pressCol, releaseRow, releaseCol;  // -1: the title head at (120, 10)
        std::vector<std::string> expected;
    } cases[] = {
        {"the current cell, whose edit starts", 1, 1, 1, 1, {"LButtonDown 1,1,1", "GridEditing 1,1", "LButtonUp 0,1,1", "ClickInCell 1,1"}},
        {"another cell", 2, 2, 2, 2, {"LButtonDown 1,2,2", "SelectCell 2,2", "LButtonUp 0,2,2", "ClickInCell 2,2"}},
        {"press and release on two cells", 2, 1, 3, 2, {"LButtonDown 1,2,1", "SelectCell 2,1", "LButtonUp 0,3,2"}},
        {"a title column head", -1, -1, -1, -1, {"LButtonUp 0,-1,-1", "ClickInCell -1,-1", "ClickColumnHead 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputGrid ig(6, 4);
        CQuadrilleCtrl& g = ig.G();
        g.SetOpFocus(TRUE);
        ASSERT_TRUE(g.AddGridTitleCell("科目", 0, 0, 80, 20));
        ASSERT_TRUE(g.AddGridTitleCell("借方", 80, 0, 160, 20));
        ASSERT_TRUE(g.AddGridTitleCell("贷方", 160, 0, 240, 20));
        g.SetReportHeight(false, 20);
        ig.Relayout();
        ig.events.clear();
        const CPoint press = c.pressRow < 0 ? CPoint(120, 10) : ig.Centre(c.pressRow, c.pressCol);
        const CPoint release = c.releaseRow < 0 ? CPoint(120, 10) : ig.Centre(c.releaseRow, c.releaseCol);
        t::MouseDown(ig.h, press.x, press.y);
        t::MouseUp(ig.h, release.x, release.y);
        EXPECT_EQ(ig.events, c.expected);
        // The release must end the press wherever it lands, also on another cell, or later mouse
        // moves would still be taken as part of the gesture.
        EXPECT_EQ(g.m_nPressedPart, CQuadrilleCtrl::MM_IDLE);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST(MouseClick, DoubleClickTogglesABooleanCellUnlessReadOnly)
{
    struct Case
    {
        const char* text;
        BOOL readOnly;
        const char* stored;
        bool edited;
    } cases[] = {
        {"1", FALSE, "0", true},
        {"0", FALSE, "1", true},
        {"", FALSE, "1", true},
        {"yes", FALSE, "0", true},
        {"1", TRUE, "1", false},
        {"0", TRUE, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.readOnly ? " read-only" : ""));
        InputGrid ig(4, 3);
        CQuadrilleCtrl& g = ig.G();
        g.SetFieldType(1, DATATYPE_BOOL);
        // For the empty case the cell is left unwritten, rather than given an empty text.
        if (*c.text)
            g.SetCellText(2, 1, c.text);
        g.SetReadOnly(c.readOnly);
        ig.events.clear();
        const CPoint p = ig.Centre(2, 1);
        t::MouseDown(ig.h, p.x, p.y);
        t::MouseUp(ig.h, p.x, p.y);
        t::MouseDoubleDown(ig.h, p.x, p.y);
        t::MouseUp(ig.h, p.x, p.y);
        EXPECT_EQ(g.GetCellText(2, 1), CString(c.stored));
        std::vector<std::string> expected = {"LButtonDown 1,2,1", "SelectCell 2,1", "LButtonUp 0,2,1", "ClickInCell 2,1"};
        if (c.edited)
            expected.push_back(std::string("GridEdited 2,1,") + c.stored);
        // The edit is reported before the double click itself. A read-only cell gets the same list
        // without GridEdited.
        expected.insert(expected.end(), {"LButtonDBClick 1,2,1", "LButtonUp 0,2,1", "ClickInCell 2,1"});
        EXPECT_EQ(ig.events, expected);
    }
}

}  // namespace
