// Guards the report-cell operations against the faults that matter to hosts:
// a member acting on the wrong band for the operation focus, a refused call
// that still changes something, widths that wrap, and texts cut inside a
// character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QuadrilleCtrl.h"
#include "ReportCells.h"
#include "ReportTestHost.h"

using namespace mx::grid;

namespace {

// Runs CReportCells, and for the foot-named members CQuadrilleCtrl, through short call sequences,
// then compares return values, cell fields, band heights and undo counts with what each call may
// change. The operation focus is state that outlives a call, so a test sets it with SetOpFocus
// before it uses a title-named setter or getter whose target matters. Tables of cases drive many
// tests; some build a new object per row, while others let rows share cells, so there the order of
// the rows is part of the check.
class ReportCells : public ::testing::Test
{
protected:
    // Must stay above cells: members are built in declaration order and destroyed in reverse, so
    // the host exists before cells receives it and outlives it.
    CTestReportHost host;
    CReportCells cells{host};

    // A title cell and a foot cell of the same name with different captions.
    void AddTwinCells()
    {
        ASSERT_TRUE(cells.AddGridTitleCell("A", 0, 0, 50, 20));
        // Foot rectangles count upwards, so top is the larger number: 20 down to 0 is a cell 20
        // high. The same numbers in title order would be refused.
        ASSERT_TRUE(cells.AddGridFootCell("A", 0, 20, 50, 0));
        cells.SetOpFocus(TRUE);
        cells.SetGridTitleCellCaption("A", "title");
        cells.SetOpFocus(FALSE);
        cells.SetGridTitleCellCaption("A", "foot");
    }
    // Reads the band directly instead of through the caption getter, so the answer does not depend
    // on the focus under test.
    std::string TitleCaption() { return CellText(cells.Band(ReportBandId::Title).Find("A")->szCaption, 256).data(); }
    std::string FootCaption() { return CellText(cells.Band(ReportBandId::Foot).Find("A")->szCaption, 256).data(); }
};

TEST_F(ReportCells, FocusChoosesTheBandOfSettersGettersAndFontSetters)
{
    AddTwinCells();
    struct Case
    {
        BOOL focus;  // SetOpFocus argument: 2 none, TRUE title, FALSE foot
        bool setterOnTitle;
        bool getterOnTitle;
    } const cases[] = {
        {2, false, true},
        {TRUE, true, true},
        {FALSE, false, false},
    };
    for (const Case& c : cases) {
        // The previous round left "new" in one of the twins, so both captions are written again
        // before the focus of this round is set.
        cells.SetOpFocus(TRUE);
        cells.SetGridTitleCellCaption("A", "title");
        cells.SetOpFocus(FALSE);
        cells.SetGridTitleCellCaption("A", "foot");
        cells.SetOpFocus(c.focus);
        // The getter has to run before the setter below. With focus 2 it reads "title", then the
        // setter writes "new" to the foot, so the title keeps "title" and the foot shows "new".
        EXPECT_EQ(std::string(cells.GetGridTitleCellCaption("A")), c.getterOnTitle ? "title" : "foot") << c.focus;
        ASSERT_TRUE(cells.SetGridTitleCellCaption("A", "new"));
        EXPECT_EQ(TitleCaption(), c.setterOnTitle ? "new" : "title") << c.focus;
        EXPECT_EQ(FootCaption(), c.setterOnTitle ? "foot" : "new") << c.focus;

        LOGFONT lf{};
        lf.lfHeight = -31;
        std::strcpy(lf.lfFaceName, "黑体");
        // Counted after the caption calls, which add undo records of their own, so the differences
        // below hold the font's record alone.
        const int titleUndo = cells.History(true).GetUndoCount();
        const int footUndo = cells.History(false).GetUndoCount();
        // The font setter picks its cell by the getters' rule, not by that of the caption setter:
        // with focus 2 the caption goes to the foot but the font goes to the title.
        ASSERT_TRUE(cells.SetGridTitleCellFont("A", &lf));
        const bool fontOnTitle = cells.Band(ReportBandId::Title).Find("A")->lfFont.lfHeight == -31;
        EXPECT_EQ(fontOnTitle, c.getterOnTitle) << c.focus;
        // The font's undo record goes with the band the cell was found in.
        EXPECT_EQ(cells.History(true).GetUndoCount() - titleUndo, c.getterOnTitle ? 1 : 0) << c.focus;
        EXPECT_EQ(cells.History(false).GetUndoCount() - footUndo, c.getterOnTitle ? 0 : 1) << c.focus;
        // Heights go back to 0 because the next round recognises the target by -31. Without this
        // the FALSE round would still find -31 on the title from an earlier round.
        cells.Band(ReportBandId::Title).Find("A")->lfFont.lfHeight = 0;
        cells.Band(ReportBandId::Foot).Find("A")->lfFont.lfHeight = 0;
    }
}

// Through the control: every foot-named member but the adder and the record
// getter moves the focus to the foot, and the title-named setters then act
// on the foot until the focus returns to the title.
TEST(ReportControl, FootNamedMembersLeaveTheFocusOnTheFoot)
{
    struct Case
    {
        const char* member;
        // Lambdas without captures convert to this plain function pointer. Each returns whether
        // the member really did its work, so a refused call fails the row even if the focus ends
        // up where expected.
        bool (*call)(CQuadrilleCtrl&);
        bool movesFocus;
    } const cases[] = {
        {"SetGridFootCellCaption", [](CQuadrilleCtrl& g) { return g.SetGridFootCellCaption("A", "f") != FALSE; }, true},
        {"GetGridFootCellCaption", [](CQuadrilleCtrl& g) { return !g.GetGridFootCellCaption("A").IsEmpty(); }, true},
        {"GetGridFootSomeWidth", [](CQuadrilleCtrl& g) { return g.GetGridFootSomeWidth("A", BLeft) == 1; }, true},
        {"SetGridFootCellAlign", [](CQuadrilleCtrl& g) { return g.SetGridFootCellAlign("A", 0) != FALSE; }, true},
        {"GetGridFootCellFont",
         [](CQuadrilleCtrl& g) {
             LOGFONT lf;
             return g.GetGridFootCellFont("A", &lf) != FALSE;
         },
         true},
        {"AddGridFootCell", [](CQuadrilleCtrl& g) { return g.AddGridFootCell("B", 0, 5, 9, 0) != FALSE; }, false},
        {"GetGridFootCellByName", [](CQuadrilleCtrl& g) { return g.GetGridFootCellByName("A") != nullptr; }, false},
    };
    for (const Case& c : cases) {
        // A new control per row keeps a focus moved by one member from leaking into the next row.
        CQuadrilleCtrl grid;
        ASSERT_TRUE(grid.AddGridTitleCell("A", 0, 0, 50, 20));
        ASSERT_TRUE(grid.AddGridFootCell("A", 0, 20, 50, 0));
        grid.SetOpFocus(TRUE);
        grid.SetGridTitleCellCaption("A", "title");
        grid.SetOpFocus(FALSE);
        grid.SetGridTitleCellCaption("A", "foot");
        // Starting from the title makes a move visible. The title-named setter below writes
        // "after" to whichever band has the focus; the foot is then read, and shows "after" if the
        // member moved the focus or "foot" if it did not.
        grid.SetOpFocus(TRUE);
        EXPECT_TRUE(c.call(grid)) << c.member;
        ASSERT_TRUE(grid.SetGridTitleCellCaption("A", "after"));
        grid.SetOpFocus(FALSE);
        const bool footChanged = std::string(grid.GetGridTitleCellCaption("A")) == "after";
        EXPECT_EQ(footChanged, c.movesFocus) << c.member;
    }
    // With no focus the title-named setters write the foot, the getters read the title.
    CQuadrilleCtrl grid;
    ASSERT_TRUE(grid.AddGridTitleCell("A", 0, 0, 50, 20));
    ASSERT_TRUE(grid.AddGridFootCell("A", 0, 20, 50, 0));
    grid.SetOpFocus(2);
    ASSERT_TRUE(grid.SetGridTitleCellCaption("A", "to foot"));
    // This read must come before the foot getter on the next line, which moves the focus to the
    // foot; after that, the title-named getter would return "to foot".
    EXPECT_EQ(std::string(grid.GetGridTitleCellCaption("A")), "");
    EXPECT_EQ(std::string(grid.GetGridFootCellCaption("A")), "to foot");
    // Preset to TRUE so that the FALSE seen below must have been written by the call. Each band
    // holds one cell, so index 1 is past the end in either.
    BOOL found = TRUE;
    EXPECT_TRUE(grid.GetGridTitleCellName(1, &found).IsEmpty());
    EXPECT_FALSE(found);
}

TEST_F(ReportCells, AddChecksRectanglesAndRefusedDuplicatesChangeNothing)
{
    // The bands differ in direction and in limits. Title and page foot cells need top above bottom
    // in increasing numbers, foot and page head cells the reverse. A negative left edge is refused
    // for title and foot, yet the page head takes -5.
    struct Case
    {
        ReportBandId band;
        LONG l, t, r, b;
        BOOL ok;
    } const cases[] = {
        {ReportBandId::Title, 0, 0, 50, 20, TRUE},
        {ReportBandId::Title, -1, 0, 50, 20, FALSE},
        {ReportBandId::Title, 0, -1, 50, 20, FALSE},
        {ReportBandId::Title, 50, 0, 40, 20, FALSE},
        {ReportBandId::Title, 0, 20, 50, 10, FALSE},
        {ReportBandId::Foot, 0, 20, 50, 0, TRUE},
        {ReportBandId::Foot, 0, 0, 50, 20, FALSE},
        {ReportBandId::Foot, 0, 20, 50, -1, FALSE},
        {ReportBandId::Foot, -1, 20, 50, 0, FALSE},
        {ReportBandId::PageHead, -5, 20, 50, 0, TRUE},
        {ReportBandId::PageHead, 0, 0, 50, 20, FALSE},
        {ReportBandId::PageFoot, 0, 0, 50, 20, TRUE},
        {ReportBandId::PageFoot, 0, 20, 50, 0, FALSE},
        {ReportBandId::PageFoot, 0, -1, 50, 0, FALSE},
    };
    for (const Case& c : cases) {
        // Every row adds the name "X", so each needs its own empty bands; in shared ones a second
        // "X" could be refused as a duplicate and hide the rectangle check.
        CTestReportHost h;
        CReportCells rc(h);
        BOOL got = FALSE;
        switch (c.band) {
        case ReportBandId::Title:
            got = rc.AddGridTitleCell("X", c.l, c.t, c.r, c.b);
            break;
        case ReportBandId::Foot:
            got = rc.AddGridFootCell("X", c.l, c.t, c.r, c.b);
            break;
        case ReportBandId::PageHead:
            got = rc.AddPageHeadCell("X", c.l, c.t, c.r, c.b);
            break;
        case ReportBandId::PageFoot:
            got = rc.AddPageFootCell("X", c.l, c.t, c.r, c.b);
            break;
        }
        EXPECT_EQ(got, c.ok) << static_cast<int>(c.band) << " " << c.l << "," << c.t << "," << c.r << "," << c.b;
        EXPECT_EQ(rc.Band(c.band).GetCount(), c.ok ? 1 : 0);
    }

    ASSERT_TRUE(cells.AddGridTitleCell("A", 0, 0, 50, 20));
    EXPECT_EQ(cells.Band(ReportBandId::Title).m_nHeight, 20);
    EXPECT_FALSE(cells.AddGridTitleCell("A", 0, 0, 50, 40));
    EXPECT_EQ(cells.Band(ReportBandId::Title).m_nHeight, 20);  // the refused duplicate does not grow it
    EXPECT_EQ(cells.Band(ReportBandId::Title).GetCount(), 1);
    // The title height is the largest bottom edge accepted so far: 20 after A, 40 after B, and
    // still 40 after C, which ends at 30. The foot below takes its height from the top edge
    // instead, hence 30 for F.
    ASSERT_TRUE(cells.AddGridTitleCell("B", 0, 20, 50, 40));
    EXPECT_EQ(cells.Band(ReportBandId::Title).m_nHeight, 40);
    ASSERT_TRUE(cells.AddGridTitleCell("C", 0, 0, 50, 30));
    EXPECT_EQ(cells.Band(ReportBandId::Title).m_nHeight, 40);
    ASSERT_TRUE(cells.AddGridFootCell("F", 0, 30, 50, 0));
    EXPECT_FALSE(cells.AddGridFootCell("F", 0, 90, 50, 0));
    EXPECT_EQ(cells.Band(ReportBandId::Foot).m_nHeight, 30);
    // Each accepted title or foot Add leaves an added-cells record.
    EXPECT_EQ(cells.History(true).GetUndoCount(), 3);
    EXPECT_EQ(cells.History(false).GetUndoCount(), 1);
    EXPECT_EQ(cells.Band(ReportBandId::PageHead).GetCount(), 0);
}

TEST_F(ReportCells, NewCellsCarryTheDefaults)
{
    ASSERT_TRUE(cells.AddGridTitleCell("T", 0, 0, 10, 10));
    ASSERT_TRUE(cells.AddPageHeadCell("P", 0, 10, 10, 0));
    const GridTitleCell& t = *cells.Band(ReportBandId::Title).Find("T");
    EXPECT_EQ(t.dwAlign, 37u);
    // The four borders add up to 4, while the two diagonals and the checked paddings add up to 0,
    // so a new cell has a frame but no diagonal lines.
    EXPECT_EQ(t.nWidthLeft + t.nWidthTop + t.nWidthRight + t.nWidthBottom, 4);
    EXPECT_EQ(t.nWidth45 + t.nWidth135 + t.byPadding[0] + t.byPadding[1], 0);
    EXPECT_EQ(t.crBack, ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(t.crText, ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_NE(t.lfFont.lfFaceName[0], 0);
    // A new page cell reports the same 37 as a title cell plus the bit 0x40000000. Once an
    // alignment has been set explicitly, the getter returns 37 without that bit.
    EXPECT_EQ(cells.GetPageCellAlign(ReportBandId::PageHead, "P"), static_cast<LONG>(37 | 0x40000000));
    ASSERT_TRUE(cells.SetPageCellAlign(ReportBandId::PageHead, "P", PAGE_HEADFOOT_TEXT_CENTER_CENTER_CELL_CENTER));
    EXPECT_EQ(cells.GetPageCellAlign(ReportBandId::PageHead, "P"), 37);
}

TEST_F(ReportCells, TextsAreCutToTheirFieldsWithoutSplittingACharacter)
{
    // The counts rely on the Chinese characters taking two bytes each. Sixteen of them make 32
    // bytes, and a cut at 31 would halve the last, so 30 are kept. A leading "a" shifts the pairs:
    // 1 + 15 * 2 = 31 and 1 + 127 * 2 = 255 fit exactly, whereas without it 30 and 254 are kept.
    struct Case
    {
        std::string text;
        size_t name;     // bytes kept as a name (31 at most)
        size_t caption;  // bytes kept as a caption (255 at most)
    } const cases[] = {
        {std::string(40, 'n'), 31, 40},
        {std::string(300, 'c'), 31, 255},
        {[] {
             // The fill constructor of std::string repeats a single char, so a two-byte character
             // has to be appended in a loop.
             std::string s;
             for (int i = 0; i < 16; ++i)
                 s += "表";
             return s;
         }(),
         30, 32},
        {"a" + [] {
             std::string s;
             for (int i = 0; i < 130; ++i)
                 s += "头";
             return s;
         }(),
         31, 255},
        {[] {
             std::string s;
             for (int i = 0; i < 130; ++i)
                 s += "头";
             return s;
         }(),
         30, 254},
    };
    cells.SetOpFocus(TRUE);
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "N" + std::to_string(n++);
        ASSERT_TRUE(cells.AddGridTitleCell(name, 0, 0, 10, 10));
        ASSERT_TRUE(cells.SetGridTitleCellCaption(name, c.text));
        EXPECT_EQ(std::string(cells.GetGridTitleCellCaption(name)), c.text.substr(0, c.caption));
        ASSERT_TRUE(cells.ChangeGridTitleCellName(name, c.text));
        // Finding the cell by the expected prefix checks the bytes kept as well as their number.
        GridTitleCell* cell = cells.GetGridTitleCellByName(c.text.substr(0, c.name));
        ASSERT_NE(cell, nullptr) << c.text.size();
        EXPECT_EQ(std::strlen(cell->szName), c.name);
        cell->szName[0] = '#';  // out of the way of the next case's lookups
    }
}

TEST_F(ReportCells, WidthAndColourOptions)
{
    cells.SetOpFocus(TRUE);
    ASSERT_TRUE(cells.AddGridTitleCell("A", 0, 0, 50, 20));
    ASSERT_TRUE(cells.AddPageHeadCell("P", 0, 20, 50, 0));
    // Rows share the cell "A" and build on each other: the refused -1 for BLeft reads back 255
    // because the first row stored it. A refused option that has no width reads back -1, and a
    // band height of 1000 is held at 300.
    struct Case
    {
        LONG option;
        LONG width;
        BOOL ok;
        LONG readBack;
    } const cases[] = {
        {BLeft, 300, TRUE, 255},  // held at 255, never wrapped to 44
        {BRight, 3, TRUE, 3},
        {BTop, 0, TRUE, 0},
        {BBottom, 255, TRUE, 255},
        {B45, 2, TRUE, 2},
        {B135, 1, TRUE, 1},
        {Back, 5, FALSE, -1},
        {Text, 5, FALSE, -1},
        {11, 5, FALSE, -1},
        {BLeft, -1, FALSE, 255},
        {HeadHeight, 30, TRUE, 30},
        {FootHeight, 12, TRUE, 12},
        {HeadHeight, 1000, TRUE, 300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cells.SetGridTitleSomeWidth("A", c.option, c.width), c.ok) << c.option << " " << c.width;
        EXPECT_EQ(cells.GetGridTitleSomeWidth("A", c.option), c.readBack) << c.option;
    }
    EXPECT_EQ(cells.GetGridTitleSomeWidth("nobody", BLeft), -1);
    // Even a band height needs the name of an existing cell. The read that follows shows the
    // refused call left the height at 300.
    EXPECT_FALSE(cells.SetGridTitleSomeWidth("nobody", HeadHeight, 10));
    EXPECT_EQ(cells.GetGridTitleSomeWidth("A", HeadHeight), 300);

    // Page cells: options 1 to 6 only, other options accepted and ignored.
    EXPECT_TRUE(cells.SetPageCellSomeWidth(ReportBandId::PageHead, "P", Back, 9));
    EXPECT_TRUE(cells.SetPageCellSomeWidth(ReportBandId::PageHead, "P", BTop, 700));
    EXPECT_EQ(cells.GetPageCellSomeWidth(ReportBandId::PageHead, "P", BTop), 255);
    // Page cells answer 0 for an option without a width and for an unknown name, where the title
    // getter answers -1.
    EXPECT_EQ(cells.GetPageCellSomeWidth(ReportBandId::PageHead, "P", Back), 0);
    EXPECT_EQ(cells.GetPageCellSomeWidth(ReportBandId::PageHead, "nobody", BTop), 0);

    // The option is put into the red part, so each colour differs from the one before and a value
    // left by the previous option cannot pass. The loop needs the constants from BLeft to Text to
    // be consecutive.
    for (LONG option = BLeft; option <= Text; ++option) {
        ASSERT_TRUE(cells.SetGridTitleCellSomeColor("A", option, RGB(option, 2, 3)));
        EXPECT_EQ(cells.GetGridTitleCellSomeColor("A", option), static_cast<LONG>(RGB(option, 2, 3)));
    }
    EXPECT_FALSE(cells.SetGridTitleCellSomeColor("A", HeadHeight, 1));
    EXPECT_EQ(cells.GetGridTitleCellSomeColor("A", HeadHeight), 0);
    EXPECT_TRUE(cells.SetPageCellSomeColor(ReportBandId::PageHead, "P", HeadHeight, 1));
    EXPECT_FALSE(cells.SetPageCellSomeColor(ReportBandId::PageHead, "nobody", Back, 1));
}

TEST_F(ReportCells, TitleHeightMovesTheBottomLineAndMakesADefaultTitle)
{
    // No title cells, a foot cell found with no focus: one cell per column.
    ASSERT_TRUE(cells.AddGridFootCell("F", 0, 10, 20, 0));
    cells.SetOpFocus(2);
    // Column 1 is hidden and column 2 has no width, to show what each does to the default title.
    host.widths = {40, 60, 0};
    host.hidden = {false, true, false};
    ASSERT_TRUE(cells.SetGridTitleSomeWidth("F", HeadHeight, 25));
    const CReportBand& title = cells.Band(ReportBandId::Title);
    ASSERT_EQ(title.GetCount(), 3);
    // Left edges are running sums of the widths: 0, 40, 100. The hidden column still takes its 60,
    // and the column of width 0 still gets a cell, an empty one at 100.
    const RECT expect[3] = {{0, 0, 40, 25}, {40, 0, 100, 25}, {100, 0, 100, 25}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::string(title.GetAt(i)->szName), "Cell" + std::to_string(i));
        EXPECT_EQ(CRect(title.GetAt(i)->rcCell), CRect(expect[i]));
    }
    EXPECT_EQ(title.m_nHeight, 25);
    // The three cells made by one call share a single undo record.
    EXPECT_EQ(cells.History(true).GetUndoCount(), 1);

    // With cells: the first cell's bottom line follows; cells below the new
    // height are cut to it.
    CTestReportHost h2;
    CReportCells rc(h2);
    rc.SetOpFocus(TRUE);
    ASSERT_TRUE(rc.AddGridTitleCell("G", 0, 0, 100, 40));
    ASSERT_TRUE(rc.AddGridTitleCell("L", 0, 20, 50, 40));
    ASSERT_TRUE(rc.AddGridTitleCell("U", 0, 0, 50, 20));
    // G is the first cell and ends at 40, so a height of 15 moves the bottom line by 15 - 40 =
    // -25. U is cut from 20 to 15; L began at 20, below the new line, so both its edges land on 15
    // and it becomes empty.
    ASSERT_TRUE(rc.SetGridTitleSomeWidth("G", HeadHeight, 15));
    LONG l, t, r, b;
    ASSERT_TRUE(rc.GetGridTitleCellPosition("L", &l, &t, &r, &b));
    EXPECT_EQ(CRect(l, t, r, b), CRect(0, 15, 50, 15));
    ASSERT_TRUE(rc.GetGridTitleCellPosition("U", &l, &t, &r, &b));
    EXPECT_EQ(CRect(l, t, r, b), CRect(0, 0, 50, 15));
    // The newest record comes off first, so this is the height change and not one of the three
    // adds. It holds the rectangles from before the change, which is why L is still 20 to 40 in
    // it.
    UndoRecord* geometry = rc.History(true).PopUndo();
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->nKind, UNDO_GEOMETRY);
    EXPECT_EQ(geometry->nValue1, -25);
    EXPECT_EQ(geometry->items.size(), 3u);
    EXPECT_EQ(CRect(std::get<RECT>(*geometry->Lookup("L"))), CRect(0, 20, 50, 40));
}

TEST_F(ReportCells, PositionChecksFollowTheFocus)
{
    ASSERT_TRUE(cells.AddGridTitleCell("A", 0, 0, 50, 20));
    ASSERT_TRUE(cells.AddGridFootCell("A", 0, 10, 50, 0));
    // Limits come from the band heights set by the two adds: a title bottom of 21 exceeds 20, and
    // a foot top of 11 exceeds 10. A title cell with top equal to bottom is refused too.
    struct Case
    {
        BOOL focus;
        LONG l, t, r, b;
        BOOL ok;
    } const cases[] = {
        {TRUE, 0, 10, 50, 20, TRUE},
        {TRUE, 0, 20, 50, 20, FALSE},
        {TRUE, 0, 0, 50, 21, FALSE},
        {TRUE, -1, 0, 50, 20, FALSE},
        {FALSE, 0, 10, 50, 0, TRUE},
        {FALSE, 0, 11, 50, 0, FALSE},
        {FALSE, 0, 0, 50, 5, FALSE},
        {2, -9, 99, -20, 500, TRUE},
    };
    for (const Case& c : cases) {
        cells.SetOpFocus(c.focus);
        EXPECT_EQ(cells.SetGridTitleCellPosition("A", c.l, c.t, c.r, c.b), c.ok) << c.focus << " " << c.t;
    }
    // With no focus the setter went to the foot cell, unchecked.
    EXPECT_EQ(CRect(cells.Band(ReportBandId::Foot).Find("A")->rcCell), CRect(-9, 99, -20, 500));
    // The title still holds the rectangle of the first row, so neither the refused rows nor the
    // one without focus touched it.
    EXPECT_EQ(CRect(cells.Band(ReportBandId::Title).Find("A")->rcCell), CRect(0, 10, 50, 20));
}

TEST_F(ReportCells, FontFieldsAndLookups)
{
    cells.SetOpFocus(TRUE);
    ASSERT_TRUE(cells.AddGridTitleCell("A", 0, 0, 50, 20));
    LOGFONT fields{};
    fields.lfHeight = -16;
    fields.lfWeight = 700;
    fields.lfItalic = static_cast<BYTE>(0x101);  // a short cut to one byte
    ASSERT_TRUE(cells.SetGridTitleCellFontEx("A", fields, "楷体"));
    LOGFONT got{};
    ASSERT_TRUE(cells.GetGridTitleCellFont("A", &got));
    EXPECT_EQ(got.lfHeight, -16);
    EXPECT_EQ(got.lfItalic, 1);
    EXPECT_STREQ(got.lfFaceName, "楷体");
    // A face of 32 bytes or more leaves the old one.
    ASSERT_TRUE(cells.SetGridTitleCellFontEx("A", fields, std::string(32, 'f')));
    ASSERT_TRUE(cells.GetGridTitleCellFont("A", &got));
    EXPECT_STREQ(got.lfFaceName, "楷体");
    EXPECT_FALSE(cells.GetGridTitleCellFont("A", nullptr));
    EXPECT_FALSE(cells.SetGridTitleCellFont("A", nullptr));
    // An unterminated face name from a caller is terminated inside its field.
    LOGFONT raw{};
    // Fills the whole field and leaves no zero byte. The length of 31 found below shows that the
    // last byte of the stored copy became the terminator.
    std::memset(raw.lfFaceName, 'z', sizeof raw.lfFaceName);
    ASSERT_TRUE(cells.SetGridTitleCellFont("A", &raw));
    EXPECT_EQ(std::strlen(cells.GetGridTitleCellByName("A")->lfFont.lfFaceName), 31u);

    CString name;
    EXPECT_TRUE(cells.GetGridTitleCellName(0, name));
    EXPECT_EQ(std::string(name), "A");
    // The name still holds "A" from the call above, so finding it empty proves that a failed
    // lookup clears the output.
    EXPECT_FALSE(cells.GetGridTitleCellName(1, name));
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_FALSE(cells.GetGridTitleCellPosition("B", nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(cells.GetGridTitleCellAlign("B"), 0);
}

TEST_F(ReportCells, ClearingABandEmptiesItsSelectionAndHistory)
{
    cells.SetOpFocus(TRUE);
    ASSERT_TRUE(cells.AddGridTitleCell("A", 0, 0, 50, 20));
    ASSERT_TRUE(cells.AddGridFootCell("F", 0, 10, 50, 0));
    cells.SetGridTitleCellCaption("A", "x");
    // The selection holds pointers to cells of the band, so clearing the band has to empty it as
    // well; otherwise its entries would refer to removed cells.
    cells.Selection(true).push_back(cells.Band(ReportBandId::Title).Find("A"));
    ASSERT_EQ(cells.History(true).GetUndoCount(), 2);
    cells.ClearBand(ReportBandId::Title);
    EXPECT_EQ(cells.Band(ReportBandId::Title).GetCount(), 0);
    EXPECT_EQ(cells.History(true).GetUndoCount(), 0);
    EXPECT_TRUE(cells.Selection(true).empty());
    // Pushing into the selection directly fires no event, so the one counted here comes from
    // ClearBand.
    EXPECT_EQ(host.selectEvents, 1);
    EXPECT_EQ(cells.History(false).GetUndoCount(), 1);  // the foot keeps its own
    EXPECT_EQ(cells.Band(ReportBandId::Foot).GetCount(), 1);
}

}  // namespace
