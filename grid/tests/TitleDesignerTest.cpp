// Guards the title and foot designer driven through the grid window: handle
// drags that leave reversed rectangles, shared edges left behind, moves
// that push cells out of the band, copy-drags that copy more than once,
// separator drags past their limits, cells drawn outside the band, keys that
// act differently on the two key paths, undo and redo that do not give back
// the state before (every record kind), undo that clears the modified flag,
// and clipboard blocks that are applied in part or from another program.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "MxGlobalMem.h"
#include "QuadrilleReport.h"
#include "TitleBlob.h"
#include "TitleDesigner.h"
#include "UiTestSupport.h"

namespace {

using namespace gridtest;
using mx::grid::ReportBandId;

// Plain description of a cell to add. In the foot, top is larger than bottom, since both are
// heights above the bottom line.
struct Cell
{
    const char* name;
    LONG left, top, right, bottom;
};

// Rectangles are compared as text, so a failure prints all four edges in the order left, top,
// right, bottom.
std::string Rect(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// PreTranslate sends keys through the test's input helpers, Direct sends the message straight to
// the window procedure. Both must lead to the same result.
enum class Road { PreTranslate,
                  Direct };

// A grid in a window, in design mode, with a title (and a foot) of given
// cells; points are given in band coordinates and placed on the screen.
class Designer : public InputGrid
{
public:
    explicit Designer(LONG cols = 4) : InputGrid(6, cols, 1, 0) {}

    mx::grid::CReportCells& Cells() { return G().Report().cells; }
    mx::grid::CTitleDesigner& D() { return G().Report().designer; }
    mx::grid::CReportBand& Band(bool bTitle) { return Cells().Band(bTitle ? ReportBandId::Title : ReportBandId::Foot); }
    // Border and client height are read from the layout at each call, so points computed after a
    // new layout fit the window as it is then.
    LONG B() { return G().m_layout.nBorder; }
    LONG H() { return G().m_layout.rcClient.bottom; }

    void Title(std::initializer_list<Cell> cells, LONG height)
    {
        for (const Cell& c : cells)
            EXPECT_TRUE(G().AddGridTitleCell(c.name, c.left, c.top, c.right, c.bottom));
        // Written straight into the band after the cells are added, so the given height replaces
        // whatever the adding made of it. Ready then drops the histories and lays out the window
        // for the new height.
        Band(true).m_nHeight = height;
        Ready();
    }
    void Foot(std::initializer_list<Cell> cells, LONG height)
    {
        for (const Cell& c : cells)
            EXPECT_TRUE(G().AddGridFootCell(c.name, c.left, c.top, c.right, c.bottom));
        Band(false).m_nHeight = height;
        Ready();
    }
    // Design mode on, histories empty, the window laid out for the bands.
    void Ready()
    {
        // Design mode first, then both histories are emptied so that the undo counts in the tests
        // start from 0. The layout comes last, because the mouse points depend on the band
        // heights.
        G().SetGridTitleEditable(TRUE);
        Cells().History(true).Clear();
        Cells().History(false).Clear();
        Cells().Host().RedrawReport();
        Relayout();
    }
    GridTitleCell* Find(bool bTitle, const char* name) { return Band(bTitle).Find(name); }
    std::string RectOf(bool bTitle, const char* name)
    {
        // A cell that is gone gives "missing" instead of a null access, so a failed expectation
        // stays readable.
        const GridTitleCell* c = Find(bTitle, name);
        return c ? Rect(c->rcCell) : "missing";
    }
    void Select(bool bTitle, std::initializer_list<const char*> names)
    {
        // Fills the selection directly, without mouse or events. The order counts: the last name
        // becomes the primary cell, and copies are named in this order.
        auto& sel = Cells().Selection(bTitle);
        sel.clear();
        for (const char* n : names)
            sel.push_back(Find(bTitle, n));
    }
    std::string Order(bool bTitle)
    {
        // Lists the cells by index, which is their drawing order: where two overlap, the later one
        // lies on top and receives the press.
        std::string s;
        for (int i = 0; i < Band(bTitle).GetCount(); ++i)
            s += (i ? " " : "") + std::string(Band(bTitle).GetAt(i)->szName);
        return s;
    }
    std::string Selection(bool bTitle)
    {
        std::string s;
        for (const GridTitleCell* c : Cells().Selection(bTitle))
            s += (s.empty() ? "" : " ") + std::string(c->szName);
        return s;
    }
    // Band coordinates start inside the border. The title counts down from the top and the foot
    // counts up from the bottom, so with border 1 and client height 300 foot y 20 lies at 300 - 1
    // - 20 = 279.
    CPoint TitlePt(LONG x, LONG y) { return CPoint(B() + x, B() + y); }
    CPoint FootPt(LONG x, LONG y) { return CPoint(B() + x, H() - B() - y); }
    CPoint Pt(bool bTitle, LONG x, LONG y) { return bTitle ? TitlePt(x, y) : FootPt(x, y); }

    // Hover (the cursor request), press, move through the points, release.
    void Drag(CPoint from, const std::vector<CPoint>& to, UINT keys = 0)
    {
        // The held keys are set as keyboard state and also passed in the message flags, so code
        // that looks at either sees the same modifiers.
        t::HoldKeys(keys);
        // The hover comes before the press because it settles which handle lies under the pointer.
        t::MouseMoveTo(h, from.x, from.y, keys);
        t::MouseDown(h, from.x, from.y, MK_LBUTTON | keys);
        for (const CPoint& p : to)
            t::MouseMoveTo(h, p.x, p.y, MK_LBUTTON | keys);
        // Without any points the release happens where the press was, which makes the call a
        // simple click.
        const CPoint end = to.empty() ? from : to.back();
        t::MouseUp(h, end.x, end.y, keys);
        t::HoldKeys(0);
    }
    // The desktop keeps the modifiers of the last key press; a key that acts
    // on nothing brings them in line with the keys held now.
    void SyncModifiers(UINT held = 0)
    {
        // Has to run before a key whose meaning depends on Ctrl or Shift; otherwise the key would
        // be read with the modifiers of the press before it.
        t::HoldKeys(held);
        t::KeyDown(h, VK_F12);
        t::KeyUp(h, VK_F12);
    }
    void Key(Road road, UINT msg, UINT vk)
    {
        // The direct message carries the usual lParam: repeat count 1 for a press, and for a
        // release also the two top bits, "was down" and "is going up".
        if (road == Road::PreTranslate)
            msg == WM_KEYDOWN ? t::KeyDown(h, vk) : t::KeyUp(h, vk);
        else
            ::SendMessage(h, msg, vk, msg == WM_KEYDOWN ? 1 : 0xC0000001);
    }
    void Press(Road road, UINT vk, UINT held = 0)
    {
        // A complete press with its release, so an arrow record opened by the key is closed again.
        // Tests that need an open record call Key on its own.
        t::HoldKeys(held);
        SyncModifiers(held);
        Key(road, WM_KEYDOWN, vk);
        Key(road, WM_KEYUP, vk);
        t::HoldKeys(0);
    }
    void Char(Road road, char c)
    {
        // No modifier is held for a character; a Ctrl left over from an earlier press would turn
        // it into something else.
        SyncModifiers();
        if (road == Road::PreTranslate)
            t::TypeChars(h, std::string(1, c).c_str());
        else
            ::SendMessage(h, WM_CHAR, static_cast<WPARAM>(c), 1);
    }
    // Everything undo and redo must give back: both bands and the widths.
    std::string Snapshot()
    {
        // Each blob holds a band's height and its cells with every field and their order.
        // Selection, focus and modified flag are left out, so tests that care about those check
        // them separately.
        std::string s = mx::grid::WriteBandBlob(Band(true), mx::grid::kTitleBlobTag) +
                        mx::grid::WriteBandBlob(Band(false), mx::grid::kFootBlobTag);
        for (LONG c = 0; c < G().GetColCount(); ++c)
            s += "|" + std::to_string(G().GetColumnWidth(c));
        return s;
    }
};

// A null instance asks for the cursors of the system. In the table below 32644 goes with left and
// right edges, 32645 with top and bottom edges, 32643 with the bottom-left corner and 32646 with a
// move.
HCURSOR SystemCursor(UINT id) { return ::LoadCursor(nullptr, MAKEINTRESOURCE(id)); }

void PutBlock(UINT format, const std::string& bytes)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // Once SetClipboardData succeeds the block belongs to the system, so it is not freed here. The
    // clipboard has to be emptied first to take over its ownership.
    HGLOBAL h = mx::grid::BytesToGlobal(bytes);
    ASSERT_NE(::SetClipboardData(format, h), nullptr);
    ::CloseClipboard();
}

// ---------------------------------------------------------------- handles and drags

TEST(TitleDesigner, HandleDragsKeepRectanglesWellFormedAndStopAtTheBand)
{
    struct Step
    {
        LONG x, y;  // pointer in band coordinates
    };
    // Worked case, the group move: the pointer goes 25 to the left, but A starts at x 10, so the
    // group moves by 10. Then it goes 30 down, but the lowest cell ends at 45 of 60, so the group
    // moves by 15. The limit is found for the group as a whole, which keeps the distances.
    struct Case
    {
        const char* what;
        bool title;
        std::vector<Cell> cells;
        std::vector<const char*> selection;  // the last is the primary
        Step grab;
        UINT cursor;
        std::vector<Step> steps;
        // In the corner case the fixed corner is (70,10). With the pointer at (85,5) it becomes
        // the bottom-left one and the cell reads 70,5,85,10. Left stays below right and top below
        // bottom, although the drag passed both edges.
        std::vector<std::pair<const char*, const char*>> expect;
    } cases[] = {
        {"right edge dragged past the left edge goes on as a left-edge drag", true, {{"A", 20, 10, 70, 40}}, {"A"}, {70, 25}, 32644, {{10, 25}, {15, 25}}, {{"A", "15,10,20,40"}}},
        {"bottom-left corner past both edges turns into the top-right corner", true, {{"A", 20, 10, 70, 40}}, {"A"}, {20, 40}, 32643, {{80, 0}, {85, 5}}, {{"A", "70,5,85,10"}}},
        {"a top edge stops at 0 and follows again only from there", true, {{"A", 20, 10, 70, 40}}, {"A"}, {45, 10}, 32645, {{45, -20}, {45, -15}, {45, 5}}, {{"A", "20,5,70,40"}}},
        {"a shared right edge moves the other cell's left edge", true, {{"A", 0, 10, 50, 40}, {"Bc", 50, 10, 100, 40}}, {"Bc", "A"}, {50, 25}, 32644, {{60, 25}}, {{"A", "0,10,60,40"}, {"Bc", "60,10,100,40"}}},
        {"a group move stops at x 0 and at the title's bottom, distances kept", true, {{"A", 10, 5, 30, 20}, {"Bc", 30, 25, 50, 45}, {"C", 60, 5, 90, 20}}, {"A", "Bc", "C"}, {75, 12}, 32646, {{50, 12}, {50, 42}}, {{"A", "0,20,20,35"}, {"Bc", "20,40,40,60"}, {"C", "50,20,80,35"}}},
        {"a foot top edge dragged up stops at the foot height", false, {{"F", 10, 30, 60, 5}}, {"F"}, {35, 30}, 32645, {{35, 80}}, {{"F", "10,40,60,5"}}},
        {"a foot bottom edge dragged above the top changes places with it", false, {{"F", 10, 30, 60, 5}}, {"F"}, {35, 5}, 32645, {{35, 35}}, {{"F", "10,35,60,30"}}},
        {"a foot move stops at the bottom line", false, {{"F", 10, 30, 60, 5}, {"G", 70, 20, 90, 10}}, {"G", "F"}, {30, 20}, 32646, {{20, 0}}, {{"F", "0,25,50,0"}, {"G", "60,15,80,5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Designer d;
        for (const Cell& cell : c.cells) {
            if (c.title)
                ASSERT_TRUE(d.G().AddGridTitleCell(cell.name, cell.left, cell.top, cell.right, cell.bottom));
            else
                ASSERT_TRUE(d.G().AddGridFootCell(cell.name, cell.left, cell.top, cell.right, cell.bottom));
        }
        d.Band(c.title).m_nHeight = c.title ? 60 : 40;
        if (c.title)
            d.Band(true).m_nHeight = 60;
        // Called after the height is set, since it empties the histories and places the band on
        // the screen; only then do the points below hit the handles.
        d.Ready();
        d.Cells().Selection(c.title).clear();
        for (const char* n : c.selection)
            d.Cells().Selection(c.title).push_back(d.Find(c.title, n));
        const CPoint grab = d.Pt(c.title, c.grab.x, c.grab.y);
        // A separate hover before the drag, because the cursor has to be right before any button
        // is pressed.
        t::MouseMoveTo(d.h, grab.x, grab.y);
        EXPECT_EQ(::GetCursor(), SystemCursor(c.cursor));
        std::vector<CPoint> to;
        for (const Step& s : c.steps)
            to.push_back(d.Pt(c.title, s.x, s.y));
        d.Drag(grab, to);
        for (const auto& [name, rect] : c.expect)
            EXPECT_EQ(d.RectOf(c.title, name), rect) << name;
        // The press kept the selection; the release gave one undo step back to the start.
        EXPECT_EQ(d.Cells().Selection(c.title).size(), c.selection.size());
        EXPECT_EQ(d.Cells().History(c.title).GetUndoCount(), 1);
        // The focus decides whose history DoUndo uses. One undo must bring back every cell of the
        // case, also the neighbour whose shared edge moved along.
        d.G().SetOpFocus(c.title ? TRUE : FALSE);
        EXPECT_TRUE(d.G().DoUndo());
        for (const Cell& cell : c.cells)
            EXPECT_EQ(d.RectOf(c.title, cell.name), Rect({cell.left, cell.top, cell.right, cell.bottom}));
    }
}

TEST(TitleDesigner, CopyDragCopiesOnceAndMovesTheCopies)
{
    for (const bool bTitle : {true, false}) {
        SCOPED_TRACE(bTitle ? "title" : "foot");
        Designer d;
        if (bTitle)
            d.Title({{"A", 10, 10, 50, 30}, {"Cell0", 60, 10, 100, 30}}, 60);
        else
            d.Foot({{"A", 10, 30, 50, 10}, {"Cell0", 60, 30, 100, 10}}, 40);
        d.Select(bTitle, {"A", "Cell0"});
        // x 30 and y 20 lie well inside A, away from its edges, so the hover means a move and not
        // a size change.
        const CPoint grab = d.Pt(bTitle, 30, 20);
        // Ctrl pressed and released over a selected cell switches the move to a copy and back.
        d.G().SetOpFocus(bTitle ? TRUE : FALSE);
        t::MouseMoveTo(d.h, grab.x, grab.y);
        EXPECT_EQ(::GetCursor(), SystemCursor(32646));
        t::HoldKeys(MK_CONTROL);
        t::KeyDown(d.h, VK_CONTROL);
        // The handle follows the Ctrl key even while the mouse rests: the key press alone turns
        // the move into a copy, and the release turns it back.
        EXPECT_EQ(bTitle ? d.D().m_nTitleHandle : d.D().m_nFootHandle, mx::grid::HANDLE_COPY);
        EXPECT_EQ(::GetCursor(), CQuadrilleCtrl::LoadGridCursor(217));
        t::HoldKeys(0);
        t::KeyUp(d.h, VK_CONTROL);
        EXPECT_EQ(bTitle ? d.D().m_nTitleHandle : d.D().m_nFootHandle, mx::grid::HANDLE_MOVE);
        EXPECT_EQ(::GetCursor(), SystemCursor(32646));
        t::HoldKeys(MK_CONTROL);
        t::MouseMoveTo(d.h, grab.x, grab.y, MK_CONTROL);
        EXPECT_EQ(::GetCursor(), CQuadrilleCtrl::LoadGridCursor(217));
        // Three steps of 5. If each step copied anew there would be six copies and not two. The
        // copying step itself does not move anything, so A's left edge 10 becomes 20 in its copy,
        // and not 25.
        d.Drag(grab, {d.Pt(bTitle, 35, 20), d.Pt(bTitle, 40, 20), d.Pt(bTitle, 45, 20)}, MK_CONTROL);
        // Two copies, named afresh ("Cell0" is taken by the original), moved by 15.
        EXPECT_EQ(d.Order(bTitle), "A Cell0 Cell1 Cell2");
        EXPECT_EQ(d.Selection(bTitle), "Cell1 Cell2");
        EXPECT_EQ(d.RectOf(bTitle, "A"), bTitle ? "10,10,50,30" : "10,30,50,10");
        // The first step made the copies, the next two moved them by 10.
        EXPECT_EQ(d.RectOf(bTitle, "Cell1"), bTitle ? "20,10,60,30" : "20,30,60,10");
        EXPECT_EQ(d.RectOf(bTitle, "Cell2"), bTitle ? "70,10,110,30" : "70,30,110,10");
        // Left set, the flag would keep the next copy-drag from making its copies.
        EXPECT_FALSE(d.D().m_bCopyDragDone);  // the release clears it
        // Undo: the move, then the copies.
        d.G().SetOpFocus(bTitle ? TRUE : FALSE);
        // Copying and moving are two records. After the first undo the copies lie exactly on their
        // originals, after the second they are gone.
        EXPECT_EQ(d.G().GetUndoCount(), 2);
        d.G().DoUndo();
        EXPECT_EQ(d.RectOf(bTitle, "Cell1"), bTitle ? "10,10,50,30" : "10,30,50,10");
        d.G().DoUndo();
        EXPECT_EQ(d.Order(bTitle), "A Cell0");
    }
}

TEST(TitleDesigner, PressesGrabOrSelect)
{
    // C covers x 40 to 55 of the title, so the point (45,20) lies in both A and C and goes to C,
    // the later one in the drawing order. The point x 101 is outside Bc, which ends at 100, but
    // still on the outer half of its handle.
    struct Case
    {
        const char* what;
        bool title;
        std::vector<const char*> before;
        LONG x, y;
        UINT keys;
        const char* after;
    } cases[] = {
        {"a selected uncovered cell keeps the whole selection", true, {"A", "Bc"}, 30, 20, 0, "A Bc"},
        {"the outer half of the primary's right handle grabs it", true, {"A", "Bc"}, 101, 20, 0, "A Bc"},
        {"beside every cell empties the selection", true, {"A", "Bc"}, 150, 20, 0, ""},
        {"a covered part of a selected cell selects the cell above", true, {"A"}, 45, 20, 0, "C"},
        {"an unselected cell replaces the selection", true, {"A"}, 80, 20, 0, "Bc"},
        {"Shift on a selected foot cell takes it out", false, {"A", "Bc"}, 30, 20, MK_SHIFT, "Bc"},
        {"Shift on an unselected foot cell adds it as primary", false, {"A"}, 80, 20, MK_SHIFT, "A Bc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Designer d;
        if (c.title)
            d.Title({{"A", 0, 0, 50, 40}, {"Bc", 60, 0, 100, 40}, {"C", 40, 10, 55, 30}}, 60);
        else
            d.Foot({{"A", 0, 40, 50, 0}, {"Bc", 60, 40, 100, 0}}, 50);
        auto& sel = d.Cells().Selection(c.title);
        sel.clear();
        for (const char* n : c.before)
            sel.push_back(d.Find(c.title, n));
        const CPoint p = d.Pt(c.title, c.x, c.y);
        // Dropped after the set-up, so that the event expected below comes from the press itself.
        d.events.clear();
        d.Drag(p, {}, c.keys);
        EXPECT_EQ(d.Selection(c.title), c.after);
        // A press also gives its band the focus, even where it empties the selection; later keys
        // and undo then go to that band.
        EXPECT_EQ(d.Cells().GetOpFocus(), c.title ? mx::grid::ReportFocus::Title : mx::grid::ReportFocus::Foot);
        EXPECT_FALSE(d.events.empty());  // SelectTitleCell
    }
}

// ---------------------------------------------------------------- separators

TEST(TitleDesigner, SeparatorDragsStayWithinTheirLimits)
{
    {
        SCOPED_TRACE("an empty title grows one cell per column");
        Designer d(3);
        d.Ready();
        // Cells made from an empty title take their edges from the columns: Cell1 must run from w0
        // to w0 + w1.
        const LONG w0 = d.G().GetColumnWidth(0), w1 = d.G().GetColumnWidth(1);
        t::MouseMoveTo(d.h, 100, d.B());
        EXPECT_EQ(::GetCursor(), CQuadrilleCtrl::LoadGridCursor(139));
        // With a height of 0 the separator lies on the border line itself. The end of the drag, 30
        // below it, is the new height.
        d.Drag(CPoint(100, d.B()), {CPoint(100, d.B() + 20), CPoint(100, d.B() + 30)});
        EXPECT_EQ(d.Order(true), "Cell0 Cell1 Cell2");
        EXPECT_EQ(d.Band(true).m_nHeight, 30);
        EXPECT_EQ(d.RectOf(true, "Cell1"), Rect({w0, 0, w0 + w1, 30}));
        d.G().SetOpFocus(TRUE);
        const std::string grown = d.Snapshot();
        // The growth is kept as two records. Undoing the height leaves the cells with height 0,
        // and only the next undo removes them. Redo runs the other way, cells first, because the
        // height has to find them.
        d.G().DoUndo();  // the height
        EXPECT_EQ(d.Band(true).m_nHeight, 0);
        EXPECT_EQ(d.RectOf(true, "Cell1"), Rect({w0, 0, w0 + w1, 0}));
        d.G().DoUndo();  // the cells
        EXPECT_TRUE(d.Band(true).IsEmpty());
        d.G().DoRedo();
        EXPECT_EQ(d.Order(true), "Cell0 Cell1 Cell2");
        d.G().DoRedo();
        EXPECT_EQ(d.Snapshot(), grown);
    }
    {
        SCOPED_TRACE("the smallest title height keeps the inner cell");
        Designer d;
        d.Title({{"A", 0, 0, 100, 60}, {"Bc", 100, 30, 200, 60}}, 60);
        const LONG y = d.B() + 60;
        // Both points are too high. Bc begins at y 30, so a height of 5 would put its bottom above
        // its top; the drag stops at 32 plus the border instead.
        d.Drag(CPoint(150, y), {CPoint(150, 40), CPoint(150, 5)});
        EXPECT_EQ(d.Band(true).m_nHeight, 32 + d.B());
        EXPECT_EQ(d.RectOf(true, "Bc"), Rect({100, 30, 200, 32 + d.B()}));
        // Starts from where the separator now is. The cells that end on the bottom line follow it
        // down again, so A comes to 50 after it had been cut shorter.
        d.Drag(CPoint(150, d.B() + d.Band(true).m_nHeight), {CPoint(150, d.B() + 50)});
        EXPECT_EQ(d.Band(true).m_nHeight, 50);
        EXPECT_EQ(d.RectOf(true, "A"), "0,0,100,50");
    }
    {
        SCOPED_TRACE("the foot stops 20 pixels below the title band");
        Designer d;
        d.Title({{"A", 0, 0, 100, 40}}, 40);
        d.Foot({{"F", 0, 30, 100, 0}}, 30);
        const LONG top = d.H() - d.B() - 30;
        d.Drag(CPoint(150, top), {CPoint(150, top - 40), CPoint(150, 10)});
        // The client height less both borders, the title's 40 and the gap of 20. The next check
        // says the same from above: the foot's separator lies at border + 40 + 20.
        EXPECT_EQ(d.Band(false).m_nHeight, d.H() - 2 * d.B() - 40 - 20);
        EXPECT_EQ(d.H() - d.Band(false).m_nHeight - d.B(), d.B() + 40 + 20);
        d.G().SetOpFocus(FALSE);
        // Two mouse steps, both past the limit, still make one record, and it leads back to 30.
        EXPECT_EQ(d.G().GetUndoCount(), 1);
        d.G().DoUndo();
        EXPECT_EQ(d.Band(false).m_nHeight, 30);
    }
}

// ---------------------------------------------------------------- double click

TEST(TitleDesigner, CtrlDoubleClickDrawsACellInsideTheBand)
{
    // The new cell is 50 by 50 where there is room. At y 50 in a title 60 high it would end at
    // 100, so it moves up to 10..60. In a foot 40 high it would reach from 30 down to -20; lifted
    // to the bottom line it would be 50 high, and its top is cut to 40.
    struct Case
    {
        const char* what;
        bool title;
        LONG height;
        LONG x, y;
        const char* rect;
    } cases[] = {
        {"10 above the bottom of a high title sits on its bottom line", true, 60, 30, 50, "30,10,80,60"},
        {"a low title gives a cell of its whole height", true, 30, 30, 20, "30,0,80,30"},
        {"the foot moves it up from the bottom line and cuts it to the foot", false, 40, 30, 30, "30,40,80,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Designer d;
        // The existing cell is out of the way of the click and already holds the name "Cell0", so
        // the drawn one has to become "Cell1".
        if (c.title)
            d.Title({{"Cell0", 200, 0, 220, 10}}, c.height);
        else
            d.Foot({{"Cell0", 200, 10, 220, 0}}, c.height);
        d.G().SetModified(FALSE);
        const CPoint p = d.Pt(c.title, c.x, c.y);
        t::HoldKeys(MK_CONTROL);
        // The order in which Windows reports a double click: a full first click, then the second
        // press as its own message. The first click must not leave an undo record, since the count
        // below is 1.
        t::MouseDown(d.h, p.x, p.y, MK_LBUTTON | MK_CONTROL);
        t::MouseUp(d.h, p.x, p.y, MK_CONTROL);
        t::MouseDoubleDown(d.h, p.x, p.y, MK_LBUTTON | MK_CONTROL);
        t::MouseUp(d.h, p.x, p.y, MK_CONTROL);
        t::HoldKeys(0);
        EXPECT_EQ(d.RectOf(c.title, "Cell1"), c.rect);
        EXPECT_EQ(d.Selection(c.title), "Cell1");
        EXPECT_TRUE(d.G().IsModified());
        EXPECT_EQ(d.Cells().History(c.title).GetUndoCount(), 1);
        d.G().DoUndo();
        EXPECT_EQ(d.Order(c.title), "Cell0");
        // The undone cell has to leave the selection as well, or the selection would point to a
        // cell that is no longer in the band.
        EXPECT_EQ(d.Selection(c.title), "");
    }
}

// ---------------------------------------------------------------- keys

TEST(TitleDesigner, KeysDoTheSameOnBothKeyPaths)
{
    // undo is the number of steps left in the band's history at the end, after any Ctrl+Z among
    // the keys. That is why cases that undo their own change expect 0.
    struct Case
    {
        const char* what;
        bool title;
        std::vector<const char*> selection;
        std::function<void(Designer&, Road)> keys;
        std::vector<std::pair<const char*, const char*>> rects;
        const char* order;
        const char* selected;
        int undo;
    };
    // An arrow with Ctrl moves by 5, without it by 1. A starts at 3, so Ctrl+Left would bring it
    // to -2; it moves by 3 instead and keeps its width of 44, giving 0 to 44. Bc stays at 47,
    // since a move does not pull a neighbour's edge along as the Shift case does.
    const std::vector<Case> cases = {
        {"Ctrl+Left stops at x 0", true, {"A"}, [](Designer& d, Road r) { d.Press(r, VK_LEFT, MK_CONTROL); }, {{"A", "0,5,44,25"}, {"Bc", "47,5,90,25"}}, "A Bc C D", "A", 1},
        {"a held key is one undo step", true, {"Bc"}, [](Designer& d, Road r) {
             d.SyncModifiers();
             // Two presses without a release between them, as the keyboard repeats a held key: two
             // pixels, 47 to 49, in one record. The Ctrl+Down that follows is the second one.
             d.Key(r, WM_KEYDOWN, VK_RIGHT);
             d.Key(r, WM_KEYDOWN, VK_RIGHT);
             d.Key(r, WM_KEYUP, VK_RIGHT);
             d.Press(r, VK_DOWN, MK_CONTROL);
         },
         {{"Bc", "49,10,92,30"}},
         "A Bc C D",
         "Bc",
         2},
        {"Shift+Right widens the primary and the shared edge follows", true, {"Bc", "A"}, [](Designer& d, Road r) { d.Press(r, VK_RIGHT, MK_SHIFT); }, {{"A", "3,5,48,25"}, {"Bc", "48,5,90,25"}}, "A Bc C D", "Bc A", 1},
        {"Up stops at the top, Down at the title's bottom", true, {"C"}, [](Designer& d, Road r) {
             // Up takes the cell from 5 to 0. Eight times Down adds 40, which brings it to 40..60,
             // exactly onto the bottom line of the title. One and eight presses make the nine
             // steps.
             d.Press(r, VK_UP, MK_CONTROL);
             d.Press(r, VK_DOWN, MK_CONTROL);
             d.Press(r, VK_DOWN, MK_CONTROL);
             d.Press(r, VK_DOWN, MK_CONTROL);
             d.Press(r, VK_DOWN, MK_CONTROL);
             d.Press(r, VK_DOWN, MK_CONTROL);
             d.Press(r, VK_DOWN, MK_CONTROL);
             d.Press(r, VK_DOWN, MK_CONTROL);
             d.Press(r, VK_DOWN, MK_CONTROL);
         },
         {{"C", "100,40,140,60"}},
         "A Bc C D",
         "C",
         9},
        {"Tab past the last selects the first, Shift+Tab back", true, {"D"}, [](Designer& d, Road r) {
             // D is the last cell, so the first Tab wraps to A and the second reaches Bc.
             // Shift+Tab goes back to A and wraps to D. Walking through the cells leaves no undo
             // step.
             d.Press(r, VK_TAB);
             d.Press(r, VK_TAB);
             d.Press(r, VK_TAB, MK_SHIFT);
             d.Press(r, VK_TAB, MK_SHIFT);
         },
         {},
         "A Bc C D",
         "D",
         0},
        {"Delete and undo put the cells back in their drawing order", true, {"C", "A"}, [](Designer& d, Road r) {
             // C and A come from places 2 and 0. Undo must put each at its old index; adding them
             // at the end would change which cell covers which.
             d.Press(r, VK_DELETE);
             EXPECT_EQ(d.Order(true), "Bc D");
             d.Press(r, 'Z', MK_CONTROL);
         },
         {{"A", "3,5,47,25"}},
         "A Bc C D",
         "",
         0},
        {"Backspace, undo and redo", true, {"Bc"}, [](Designer& d, Road r) {
             // Ends in the deleted state again: the redo takes Bc out once more and leaves one
             // step to undo.
             d.Press(r, VK_BACK);
             d.Press(r, 'Z', MK_CONTROL);
             d.Press(r, 'Y', MK_CONTROL);
         },
         {},
         "A C D",
         "",
         1},
        {"'f' on the last cell changes nothing, 'b' sends it back", true, {"D"}, [](Designer& d, Road r) {
             // D already lies on top, so 'f' has nowhere to bring it. 'b' moves it one place back,
             // before C and not to the very bottom, and a change of order is not recorded.
             d.Char(r, 'f');
             d.Char(r, 'b');
         },
         {},
         "A Bc D C",
         "D",
         0},
        {"Ctrl+A then Ctrl+C and Ctrl+V paste named copies", true, {}, [](Designer& d, Road r) {
             d.Press(r, 'A', MK_CONTROL);
             EXPECT_EQ(d.Selection(true), "A Bc C D");
             // Selected against the drawing order on purpose. The copies follow the selection, so
             // Cell0 is the copy of C and Cell1 the copy of A, both at the place of their
             // originals.
             d.Select(true, {"C", "A"});
             d.Press(r, 'C', MK_CONTROL);
             d.Press(r, 'V', MK_CONTROL);
         },
         {{"Cell0", "100,5,140,25"}, {"Cell1", "3,5,47,25"}},
         "A Bc C D Cell0 Cell1",
         "Cell0 Cell1",
         1},
        {"foot: Delete with a pending arrow record pushes it first", false, {"Bc"}, [](Designer& d, Road r) {
             d.SyncModifiers();
             // The arrow key is still down, so its record is pending when Delete arrives. If the
             // deletion were stored first, the first undo would move a cell that is not in the
             // band.
             d.Key(r, WM_KEYDOWN, VK_RIGHT);
             d.Key(r, WM_KEYDOWN, VK_DELETE);
             d.Key(r, WM_KEYUP, VK_DELETE);
             d.Key(r, WM_KEYUP, VK_RIGHT);
             EXPECT_EQ(d.Order(false), "A C D");
             EXPECT_EQ(d.Cells().History(false).GetUndoCount(), 2);
             d.Press(r, 'Z', MK_CONTROL);
             // The first undo brings Bc back as it was when deleted, at 51, and the second takes
             // back the arrow step to 50.
             EXPECT_EQ(d.RectOf(false, "Bc"), "51,25,91,5");
             d.Press(r, 'Z', MK_CONTROL);
         },
         {{"Bc", "50,25,90,5"}},
         "A Bc C D",
         "",
         0},
        {"foot: two deleted cells come back at their places", false, {"D", "Bc"}, [](Designer& d, Road r) {
             // The selection runs against the drawing order, with D at place 3 named before Bc at
             // place 1. The restored places must not depend on that order.
             d.Press(r, VK_DELETE);
             EXPECT_EQ(d.Order(false), "A C");
             d.Press(r, 'Z', MK_CONTROL);
         },
         {},
         "A Bc C D",
         "",
         0},
        {"foot: Up cuts the top to the foot height", false, {"C"}, [](Designer& d, Road r) { d.Press(r, VK_UP, MK_CONTROL); }, {{"C", "100,30,140,10"}}, "A Bc C D", "C", 1},
    };
    for (const Road road : {Road::PreTranslate, Road::Direct}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (road == Road::Direct ? " (direct)" : " (pre-translated)"));
            // A fresh grid for each case and path, so no selection, history or clipboard action of
            // one case changes the cells of the next.
            Designer d;
            if (c.title)
                d.Title({{"A", 3, 5, 47, 25}, {"Bc", 47, 5, 90, 25}, {"C", 100, 5, 140, 25}, {"D", 150, 5, 190, 25}},
                        60);
            else
                d.Foot({{"A", 3, 25, 47, 5}, {"Bc", 50, 25, 90, 5}, {"C", 100, 25, 140, 5}, {"D", 150, 25, 190, 5}},
                       30);
            d.G().SetOpFocus(c.title ? TRUE : FALSE);
            d.Select(c.title, {});
            for (const char* n : c.selection)
                d.Cells().Selection(c.title).push_back(d.Find(c.title, n));
            c.keys(d, road);
            // Lets messages that the keys posted arrive before the state is read.
            mx::ui::PumpMessages();
            for (const auto& [name, rect] : c.rects)
                EXPECT_EQ(d.RectOf(c.title, name), rect) << name;
            EXPECT_EQ(d.Order(c.title), c.order);
            EXPECT_EQ(d.Selection(c.title), c.selected);
            EXPECT_EQ(d.Cells().History(c.title).GetUndoCount(), c.undo);
            // A record still pending here would mean that a key release did not close it, and the
            // undo count above would be one short.
            EXPECT_EQ(d.Cells().GetPendingRecord(), nullptr);
        }
    }
}

TEST(TitleDesigner, PreTranslationConsumesFootKeysButNotTitleKeys)
{
    Designer d;
    d.Title({{"A", 0, 0, 40, 20}}, 40);
    d.Foot({{"F", 0, 20, 40, 0}}, 30);
    d.SyncModifiers();
    for (const bool bTitle : {true, false}) {
        d.G().SetOpFocus(bTitle ? TRUE : FALSE);
        for (const UINT vk : {static_cast<UINT>(VK_RIGHT), static_cast<UINT>(VK_ESCAPE)}) {
            MSG msg{};
            msg.hwnd = d.h;
            msg.message = WM_KEYDOWN;
            msg.wParam = vk;
            msg.lParam = 1;
            // TRUE means the message is used up. That holds only for the arrow key with the foot
            // in focus; title keys and Escape go on to the window.
            EXPECT_EQ(d.G().PreTranslateMessage(&msg), !bTitle && vk != VK_ESCAPE) << bTitle << " " << vk;
            // Plays the second arrival of a key that the message loop passes on. Without the skip,
            // a title key that was not used up would act twice.
            d.G().OnKeyDown(vk, 1, 0);  // skipped after the pre-translation saw it
            msg.message = WM_KEYUP;
            d.G().PreTranslateMessage(&msg);
        }
    }
    d.Select(true, {"A"});
    d.G().SetOpFocus(TRUE);
    MSG msg{};
    msg.hwnd = d.h;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RIGHT;
    msg.lParam = 1;
    d.G().PreTranslateMessage(&msg);
    d.G().OnKeyDown(VK_RIGHT, 1, 0);
    // The key passed through both functions, and A may still have moved only from 0 to 1.
    EXPECT_EQ(d.RectOf(true, "A"), "1,0,41,20");  // one step, not two
}

// ---------------------------------------------------------------- undo and redo

TEST(TitleDesigner, UndoAndRedoOfEveryRecordKindGiveBackTheStates)
{
    struct Case
    {
        const char* what;
        bool title;
        std::function<void(Designer&)> change;
        // Optional, and run before the first snapshot. It must not leave an undo step behind,
        // since the change alone has to account for the count of 1.
        std::function<void(Designer&)> prepare = nullptr;
    };
    const std::vector<Case> cases = {
        {"added cells", true, [](Designer& d) { d.G().AddGridTitleCell("N", 0, 0, 30, 20); }},
        {"default title", true,
         [](Designer& d) {
             d.G().SetOpFocus(FALSE);  // the foot cell names the call, the title takes the height
             d.G().SetGridTitleSomeWidth("F", 9, 25);
         },
         [](Designer& d) {
             d.G().ClearReportBand(0);
             d.Band(true).m_nHeight = 0;
         }},
        {"geometry", true, [](Designer& d) { d.Press(Road::PreTranslate, VK_RIGHT, MK_CONTROL); }},
        {"pasted cells", true,
         [](Designer& d) {
             // Copying leaves no record, so copy and paste together still count as one step.
             d.Press(Road::PreTranslate, 'C', MK_CONTROL);
             d.Press(Road::PreTranslate, 'V', MK_CONTROL);
         }},
        {"rename", true, [](Designer& d) { d.G().ChangeGridTitleCellName("A", "甲"); }},
        {"caption", true, [](Designer& d) { d.G().SetGridTitleCellCaption("A", "借方"); }},
        {"colour", true, [](Designer& d) { d.G().SetGridTitleCellSomeColor("A", 7, RGB(1, 2, 3)); }},
        {"font", true,
         [](Designer& d) {
             // Zeroed first, so the font fields that are not set have known values in the
             // snapshots.
             LOGFONT lf{};
             lf.lfHeight = -20;
             std::strcpy(lf.lfFaceName, "宋体");
             d.G().SetGridTitleCellFont("A", &lf);
         }},
        {"width", true, [](Designer& d) { d.G().SetGridTitleSomeWidth("A", 1, 3); }},
        {"deleted cells", true, [](Designer& d) { d.Press(Road::Direct, VK_DELETE); }},
        {"cut", true, [](Designer& d) { d.G().DoCut(); }},
        {"foot height", false,
         [](Designer& d) {
             const LONG top = d.H() - d.B() - 30;
             d.Drag(CPoint(250, top), {CPoint(250, top - 15)});
         }},
        {"column width", true, [](Designer& d) { d.G().SetColumnWidth(0, 120); }},
        {"foot deleted cells", false, [](Designer& d) { d.Press(Road::PreTranslate, VK_DELETE); }},
        {"foot cut", false, [](Designer& d) { d.G().DoCut(); }},
        {"foot geometry", false, [](Designer& d) { d.Press(Road::Direct, VK_UP, MK_SHIFT); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Designer d(2);
        const LONG w = d.G().GetColumnWidth(0);
        // The cells end exactly on the column edges, so a new column width has cell edges to take
        // along. The snapshot holds both widths and cells, and one undo must give back the two
        // together.
        d.Title({{"A", 0, 0, w, 20}, {"Bc", w, 0, 2 * w, 20}}, 20);
        d.Foot({{"F", 0, 20, w, 0}, {"G", w, 20, 2 * w, 10}}, 30);
        d.G().SetOpFocus(c.title ? TRUE : FALSE);
        // A braced list cannot stand in a conditional expression, so both lists are written out
        // with their type.
        d.Select(c.title, c.title ? std::initializer_list<const char*>{"A"} : std::initializer_list<const char*>{"F"});
        if (c.prepare)
            c.prepare(d);
        const std::string before = d.Snapshot();
        c.change(d);
        const std::string after = d.Snapshot();
        // Without a real difference the undo check below would pass even if nothing had been
        // recorded.
        ASSERT_NE(before, after);
        // Set again because the change may have moved the focus, as the default title case does,
        // and the count and the undo go by the focused band.
        d.G().SetOpFocus(c.title ? TRUE : FALSE);
        ASSERT_EQ(d.G().GetUndoCount(), 1);
        d.G().SetModified(FALSE);
        EXPECT_TRUE(d.G().DoUndo());
        EXPECT_EQ(d.Snapshot(), before);
        EXPECT_TRUE(d.G().IsModified());  // an undo is a change, never "saved"
        EXPECT_EQ(d.G().GetRedoCount(), 1);
        EXPECT_TRUE(d.G().DoRedo());
        EXPECT_EQ(d.Snapshot(), after);
        // The second undo shows that redo left a usable record and not just the right picture.
        EXPECT_TRUE(d.G().DoUndo());
        EXPECT_EQ(d.Snapshot(), before);
    }
}

TEST(TitleDesigner, AutomationMembersFollowTheFocus)
{
    Designer d;
    d.Title({{"A", 0, 0, 40, 20}, {"Bc", 40, 0, 80, 20}}, 20);
    d.Foot({{"F", 0, 20, 40, 0}}, 30);
    // With neither band in focus there is no history to use: undo and redo return FALSE and the
    // count is 0.
    d.G().SetOpFocus(2);  // none
    EXPECT_FALSE(d.G().DoUndo());
    EXPECT_FALSE(d.G().DoRedo());
    EXPECT_EQ(d.G().GetUndoCount(), 0);
    d.G().SetOpFocus(TRUE);
    d.G().SetModified(TRUE);
    // An empty history is not a failure, the call still returns TRUE. It must also leave the
    // modified flag alone.
    EXPECT_TRUE(d.G().DoUndo());  // nothing to undo
    EXPECT_TRUE(d.G().IsModified());
    d.Select(true, {"A", "Bc"});
    EXPECT_EQ(std::string(d.G().GetSelectedTitleCellName().str()), "A,Bc");
    EXPECT_TRUE(d.G().CanCopy());
    // The member has one name for both bands; the focus alone decides whether it lists title or
    // foot cells.
    d.G().SetOpFocus(FALSE);
    d.Select(false, {"F"});
    EXPECT_EQ(std::string(d.G().GetSelectedTitleCellName().str()), "F");
    d.G().SetGridTitleEditable(FALSE);
    EXPECT_FALSE(d.G().CanCopy());
    EXPECT_FALSE(d.G().CanCut());
    EXPECT_FALSE(d.G().CanPaste());
    EXPECT_FALSE(d.D().m_bSeparatorDragEnabled);
    d.G().SetGridTitleEditable(TRUE);
    d.G().SetOpFocus(TRUE);
    d.G().GridTitleSelectAll();
    EXPECT_EQ(std::string(d.G().GetSelectedTitleCellName().str()), "A,Bc");

    // A change the history does not hold stays unsaved after undoing the rest.
    d.G().SetGridTitleCellCaption("A", "x");
    // The caption is in the title's history and the cell text is not. Undoing down to 0 therefore
    // does not lead back to the saved state, and the flag has to stay set.
    d.G().SetModified(FALSE);
    d.G().SetCellText(1, 0, "改");
    d.G().SetModified(TRUE);
    // Ends only because each undo takes one step off the count.
    while (d.G().GetUndoCount() > 0)
        d.G().DoUndo();
    EXPECT_TRUE(d.G().IsModified());
}

// ---------------------------------------------------------------- clipboard

TEST(TitleDesigner, ClipboardBlocksTravelBetweenGridsAndHostileBlocksAreRefusedWhole)
{
    Designer a, b;
    a.Title({{"A", 0, 0, 60, 20}, {"Bc", 60, 0, 120, 60}}, 60);
    a.Foot({{"F", 0, 20, 50, 0}}, 30);
    a.G().SetOpFocus(TRUE);
    a.G().SetGridTitleCellCaption("A", "金额");
    a.Select(true, {"Bc", "A"});
    a.G().DoCopy();
    a.G().SetOpFocus(FALSE);
    a.Select(false, {"F"});
    // Copying empties the clipboard first, so only the format of the band copied last can be
    // pasted.
    a.G().DoCopy();  // the foot's format replaces the title's
    EXPECT_TRUE(::IsClipboardFormatAvailable(::RegisterClipboardFormat("GridFootData")));
    EXPECT_FALSE(::IsClipboardFormatAvailable(::RegisterClipboardFormat("GridTitleData")));
    b.Title({{"T", 0, 0, 40, 40}}, 40);
    // The name "Cell0" is taken in this grid, which makes the pasted foot cell "Cell1".
    b.Foot({{"Cell0", 0, 10, 40, 5}}, 10);
    b.G().SetOpFocus(FALSE);
    EXPECT_TRUE(b.G().CanPaste());
    b.G().DoPaste();
    // The pasted foot cell stands 10 above the foot: the whole foot moves down,
    // no cell below the bottom line.
    EXPECT_EQ(b.Order(false), "Cell0 Cell1");
    // F already stands on the bottom line and cannot go lower, so it keeps its top at 20 above a
    // foot of 10. Cell0 had 5 pixels below it and uses them up: 10..5 becomes 5..0 with its height
    // unchanged.
    EXPECT_EQ(b.RectOf(false, "Cell1"), "0,20,50,0");
    EXPECT_EQ(b.RectOf(false, "Cell0"), "0,5,40,0");
    EXPECT_EQ(b.Band(false).m_nHeight, 10);

    a.G().SetOpFocus(TRUE);
    a.Select(true, {"Bc", "A"});
    a.G().DoCopy();
    b.G().SetOpFocus(TRUE);
    EXPECT_TRUE(b.G().CanPaste());
    b.G().DoPaste();
    EXPECT_EQ(b.Order(true), "T Cell0 Cell1");
    EXPECT_EQ(b.Selection(true), "Cell0 Cell1");
    // The expected copy is A itself with only the name replaced. Comparing the memory as a whole
    // also covers fields that no other check looks at.
    GridTitleCell copyA = *a.Find(true, "A");
    std::strcpy(copyA.szName, "Cell1");
    EXPECT_EQ(std::memcmp(&copyA, b.Find(true, "Cell1"), sizeof copyA), 0);  // every byte but the name
    // A cell reaching 60 into a title 40 high makes the title 60 high.
    EXPECT_EQ(b.Band(true).m_nHeight, 60);
    // T ended on the old bottom line at 40, so it grows with the title to 60.
    EXPECT_EQ(b.RectOf(true, "T"), "0,0,40,60");

    // Hostile blocks: nothing of them is applied.
    const UINT title = ::RegisterClipboardFormat("GridTitleData");
    // A clipboard block is nothing but cell records one after the other, 408 bytes each, without
    // the header a blob has. One valid record serves as the start for the broken ones.
    const std::string good(reinterpret_cast<const char*>(a.Find(true, "A")), sizeof(GridTitleCell));
    std::string unterminatedName = good;
    // Fills the field to its last byte, so nothing inside it ends the text.
    std::memset(&unterminatedName[offsetof(GridTitleCell, szName)], 'N', 32);
    std::string unterminatedCaption = good;
    std::memset(&unterminatedCaption[offsetof(GridTitleCell, szCaption)], 'c', 256);
    std::string reversed = good;
    GridTitleCell* r = reinterpret_cast<GridTitleCell*>(&reversed[0]);
    r->rcCell = {50, 0, 10, 20};
    std::string text;
    while (text.size() < 2 * sizeof(GridTitleCell))
        text += "另一个程序的文字 some other program's text\r\n";
    // Exactly two records long, 816 bytes. The size alone looks right, so the block can only be
    // refused for its contents.
    text.resize(2 * sizeof(GridTitleCell));
    struct Hostile
    {
        // Where a good record comes first, the point is that it must not be pasted either: the
        // whole block is checked before anything is added.
        const char* what;
        std::string bytes;
    } hostile[] = {
        {"a trailing part under 408 bytes", good + good.substr(0, 100)},
        {"an unterminated name", good + unterminatedName},
        {"an unterminated caption", unterminatedCaption},
        {"a reversed rectangle", reversed},
        {"another program's text", text},
        {"too short for a record", good.substr(0, 407)},
    };
    for (const Hostile& hb : hostile) {
        SCOPED_TRACE(hb.what);
        PutBlock(title, hb.bytes);
        const std::string before = b.Snapshot();
        const std::string selected = b.Selection(true);
        b.G().SetOpFocus(TRUE);
        // Pasted once through the automation member and once with Ctrl+V, and the state is
        // compared after both.
        b.G().DoPaste();
        b.Press(Road::PreTranslate, 'V', MK_CONTROL);
        EXPECT_EQ(b.Snapshot(), before);
        EXPECT_EQ(b.Selection(true), selected);
        EXPECT_EQ(b.G().GetUndoCount(), 0);
    }
}

// ---------------------------------------------------------------- picture

TEST(TitleDesigner, TitleInDesignModePicture)
{
    Designer d(3);
    // The widths 90, 80 and 80 put the column edges at 90, 170 and 250, the same as the cell edges
    // in the title below.
    d.G().SetColumnWidth(0, 90);
    d.G().SetColumnWidth(1, 80);
    d.G().SetColumnWidth(2, 80);
    d.Title({{"科目", 0, 0, 90, 44}, {"金额", 90, 0, 250, 22}, {"借方", 90, 22, 170, 44}, {"贷方", 170, 22, 250, 44}},
            44);
    d.Foot({{"合计", 0, 24, 170, 2}}, 26);
    d.G().SetOpFocus(TRUE);
    // In this picture each title cell shows its own name as its caption.
    for (const char* n : {"科目", "金额", "借方", "贷方"})
        d.G().SetGridTitleCellCaption(n, n);
    d.G().SetGridFootCellCaption("合计", "合计：1,234.50");
    d.Find(false, "合计")->crBack = RGB(255, 255, 210);
    d.G().SetOpFocus(TRUE);
    d.Select(true, {"借方", "贷方"});
    d.Select(false, {"合计"});
    // The selections and the background colour were written directly into the data, which does not
    // tell the window anything. The redraw is asked for here and painted while the messages are
    // pumped, before the window is saved as a picture.
    d.Cells().Host().RedrawReport();
    mx::ui::PumpMessages();
    // Checks only that the picture could be written; its contents are not compared.
    ASSERT_TRUE(t::RenderToPng(d.h, OutPath("title-designer.png").c_str()));
}

}  // namespace
