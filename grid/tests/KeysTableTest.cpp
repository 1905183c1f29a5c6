// Guards the grid's keys on both roads a key takes (the host's
// pre-translation and the window's own handlers): a key that moves
// differently on one of them, Tab that does not wrap, a row jump that does
// not happen on the Ctrl release or marks more than its row, Shift+page keys
// that lose the marks, and Enter moves that ignore EnterMoveWay.
#include <gtest/gtest.h>

#include "InputTestSupport.h"

namespace {

using namespace gridtest;

// Runs a table of key sequences against an unbound grid and checks the current cell, the first
// scrolled row and the row marks. RunKeyCase sets up a new grid from a KeyCase, and Type plays its
// keys through Send on the chosen KeyRoad, keeping track of the modifiers held. The test runs each
// case on both roads, requires equal KeyOutcome values, then compares one with the table. Page
// moves depend on how many rows the grid shows, so the table gives them in pages and the test
// turns them into rows with the measured page size.
enum class KeyRoad { PreTranslate,
                     Direct };

struct Key
{
    UINT vk;
    UINT held;  // MK_SHIFT, MK_CONTROL held while the key goes down and up
};

void Send(InputGrid& ig, KeyRoad road, UINT msg, UINT vk)
{
    if (road == KeyRoad::PreTranslate)
        msg == WM_KEYDOWN ? t::KeyDown(ig.h, vk) : t::KeyUp(ig.h, vk);
    else
        ::SendMessage(ig.h, msg, vk, msg == WM_KEYDOWN ? 1 : 0xC0000001);
}

// Presses each key with its modifiers; a modifier let go is released as a key.
void Type(InputGrid& ig, KeyRoad road, const std::vector<Key>& keys)
{
    UINT held = 0;
    // Lets go of the modifiers that are held but not wanted in now, Ctrl before Shift.
    auto release = [&](UINT now) {
        for (auto [bit, vk] : {std::pair<UINT, UINT>{MK_CONTROL, VK_CONTROL}, {MK_SHIFT, VK_SHIFT}})
            if ((held & bit) && !(now & bit)) {
                // The held state is updated before the key-up goes out, so a handler asking for
                // the modifier during that message finds it already up.
                held &= ~bit;
                t::HoldKeys(held);
                Send(ig, road, WM_KEYUP, vk);
            }
    };
    for (const Key& k : keys) {
        release(k.held);
        held = k.held;
        t::HoldKeys(held);
        Send(ig, road, WM_KEYDOWN, k.vk);
        Send(ig, road, WM_KEYUP, k.vk);
    }
    // Without this last release a row jump would never be triggered, and the held modifiers would
    // leak into the next case.
    release(0);
    mx::ui::PumpMessages();
}

// One key sequence with its start cell and expected result. The expected row is endRow +
// endRowPages x page and the expected first scrolled row is minRow + minPages x page. With a page
// of 9 rows, PgDn from row 2 would have to end on row 11 with row 10 as the first scrolled row.
struct KeyCase
{
    const char* what;
    LONG rows;
    LONG row, col;  // start
    std::vector<Key> keys;
    LONG endRow, endCol;
    LONG endRowPages;       // pages of visible rows added to endRow
    LONG minRow, minPages;  // CurrentMinRow expected, -1: not checked
    const char* marks;      // nullptr: not checked; "p" stands for the rows of a page
    BOOL multiSel = FALSE;
    BOOL readOnly = FALSE;
    SHORT enterMoveWay = 4;
};

const UINT S = MK_SHIFT, C = MK_CONTROL;

const std::vector<KeyCase>& KeyCases()
{
    // The grid has 5 columns and the moves stay within columns 1 to 4: Tab on column 4 goes to
    // column 1 of the next row. Marks hold one character per row, counted from row 0, so a jump to
    // row 13 sets the character at index 13. The EnterMoveWay cases turn ReadOnly on, so that
    // Enter moves instead of opening an editor.
    static const std::vector<KeyCase> cases = {
        {"Tab moves right", 8, 2, 2, {{VK_TAB, 0}}, 2, 3, 0, -1, 0, nullptr},
        {"Tab at the last column wraps to the next row", 8, 2, 4, {{VK_TAB, 0}}, 3, 1, 0, -1, 0, nullptr},
        {"Tab at the last cell stays", 8, 7, 4, {{VK_TAB, 0}}, 7, 4, 0, -1, 0, nullptr},
        {"Shift+Tab at the first column wraps up", 8, 3, 1, {{VK_TAB, S}}, 2, 4, 0, -1, 0, nullptr},
        {"Shift+Tab at the first row stays", 8, 1, 1, {{VK_TAB, S}}, 1, 1, 0, -1, 0, nullptr},
        {"Ctrl+Tab does nothing", 8, 2, 2, {{VK_TAB, C}}, 2, 2, 0, -1, 0, nullptr},
        {"Left, Up, Right, Down", 8, 3, 2, {{VK_LEFT, 0}, {VK_UP, 0}, {VK_RIGHT, 0}, {VK_RIGHT, 0}, {VK_DOWN, 0}}, 3, 3, 0, -1, 0, nullptr},
        {"Left at the first column wraps up", 8, 3, 1, {{VK_LEFT, 0}}, 2, 4, 0, -1, 0, nullptr},
        {"Up at the first row and Down at the last stay", 8, 1, 2, {{VK_UP, 0}}, 1, 2, 0, -1, 0, nullptr},
        {"Down at the last row of an unbound grid stays", 8, 7, 2, {{VK_DOWN, 0}}, 7, 2, 0, -1, 0, nullptr},
        {"Home and End", 8, 3, 2, {{VK_END, 0}}, 3, 4, 0, -1, 0, nullptr},
        {"Home", 8, 3, 3, {{VK_HOME, 0}}, 3, 1, 0, -1, 0, nullptr},
        {"Ctrl+End then Ctrl+Home", 30, 3, 2, {{VK_END, C}, {VK_HOME, C}}, 1, 2, 0, 1, 0, nullptr},
        {"Ctrl+End", 30, 3, 2, {{VK_END, C}}, 29, 2, 0, -1, 0, nullptr},
        {"Ctrl+1, 2 and the Ctrl release jump to row 13", 50, 2, 1, {{'1', C}, {'2', C}}, 13, 1, 0, 13, 0, "00000000000001000000000000000000000000000000000000", TRUE},
        {"Ctrl and keypad digits jump too", 50, 2, 1, {{VK_NUMPAD0 + 4, C}}, 5, 1, 0, 5, 0, nullptr},
        {"digits without Ctrl never jump", 50, 2, 1, {{'1', 0}, {'2', 0}}, 2, 1, 0, 1, 0, nullptr},
        {"Ctrl+A marks every row", 6, 2, 1, {{'A', C}}, 2, 1, 0, -1, 0, "111111", TRUE},
        {"End with multiple selection and no Ctrl goes to the last column", 6, 2, 1, {{VK_END, 0}}, 2, 4, 0, -1, 0, nullptr, TRUE},
        {"PgDn moves the current row and the view a page", 40, 2, 1, {{VK_NEXT, 0}}, 2, 1, 1, 1, 1, nullptr},
        {"Shift+PgDn marks to the page target and moves there once", 40, 2, 1, {{VK_NEXT, S}}, 2, 1, 1, 1, 1, "p", TRUE},
        {"Shift+PgUp marks back to the page target", 40, 25, 1, {{VK_PRIOR, S}}, 25, 1, -1, -1, 0, "p", TRUE},
        {"Enter on a read-only grid moves by EnterMoveWay 1", 8, 3, 2, {{VK_RETURN, 0}}, 2, 2, 0, -1, 0, nullptr, FALSE, TRUE, 1},
        {"EnterMoveWay 2", 8, 3, 2, {{VK_RETURN, 0}}, 4, 2, 0, -1, 0, nullptr, FALSE, TRUE, 2},
        {"EnterMoveWay 3", 8, 3, 2, {{VK_RETURN, 0}}, 3, 1, 0, -1, 0, nullptr, FALSE, TRUE, 3},
        {"EnterMoveWay 4", 8, 3, 2, {{VK_RETURN, 0}}, 3, 3, 0, -1, 0, nullptr, FALSE, TRUE, 4},
        {"EnterMoveWay 0 stays", 8, 3, 2, {{VK_RETURN, 0}}, 3, 2, 0, -1, 0, nullptr, FALSE, TRUE, 0},
        {"Esc changes nothing", 8, 3, 2, {{VK_ESCAPE, 0}}, 3, 2, 0, -1, 0, nullptr},
    };
    return cases;
}

struct KeyOutcome
{
    LONG row, col, minRow;
    std::string marks;
    bool operator==(const KeyOutcome&) const = default;
};

// The page size is read before the keys are played, and the marks are collected after the
// modifiers are released, so marks lost on the Shift release would show up here.
KeyOutcome RunKeyCase(const KeyCase& c, KeyRoad road, LONG* pPage)
{
    InputGrid ig(c.rows, 5);
    CQuadrilleCtrl& g = ig.G();
    g.SetMultiSelFlag(c.multiSel);
    g.SetReadOnly(c.readOnly);
    g.SetEnterMoveWay(c.enterMoveWay);
    g.SetFocusToCell(c.row, c.col);
    *pPage = g.GetDisRowCount();
    Type(ig, road, c.keys);
    return KeyOutcome{g.GetCurrentRow(), g.GetCurrentColumn(), g.GetCurrentMinRow(), ig.Marks()};
}

TEST(KeysTable, EveryKeyCaseGivesTheSameResultOnBothRoads)
{
    for (const KeyCase& c : KeyCases()) {
        SCOPED_TRACE(c.what);
        LONG p = 0;
        const KeyOutcome pre = RunKeyCase(c, KeyRoad::PreTranslate, &p);
        const KeyOutcome direct = RunKeyCase(c, KeyRoad::Direct, &p);
        EXPECT_EQ(pre, direct) << "pre-translated " << pre.row << "," << pre.col << " min " << pre.minRow << " "
                               << pre.marks << " / direct " << direct.row << "," << direct.col << " min "
                               << direct.minRow << " " << direct.marks;
        // A page of 0 rows would make the page cases pass without any movement, so the test stops
        // here rather than go on with such a size.
        ASSERT_GT(p, 1);
        EXPECT_EQ(pre.row, c.endRow + c.endRowPages * p);
        EXPECT_EQ(pre.col, c.endCol);
        if (c.minRow >= 0) {
            EXPECT_EQ(pre.minRow, c.minRow + c.minPages * p);
        }
        // Wrapped in std::string because comparing two const char pointers would compare
        // addresses.
        if (c.marks && std::string(c.marks) == "p") {
            // The rows from the start to the page target, the start included.
            const LONG target = c.row + (c.endRowPages >= 0 && c.keys[0].vk == VK_NEXT ? p : -p);
            // Starts with all rows unmarked and sets the range in whichever direction it runs.
            // PgUp from row 25 with a page of 9 would mark rows 16 to 25, ten rows, as both ends
            // count.
            std::string expected(static_cast<size_t>(c.rows), '0');
            for (LONG r = std::min(c.row, target); r <= std::max(c.row, target); ++r)
                expected[static_cast<size_t>(r)] = '1';
            EXPECT_EQ(pre.marks, expected);
            EXPECT_EQ(pre.row, target);
        } else if (c.marks) {
            EXPECT_EQ(pre.marks, c.marks);
        }
    }
}

}  // namespace
