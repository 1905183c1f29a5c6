// Guards the keys that act on the bound record, on both roads a key takes (the
// host's pre-translation and the window's own handlers): Esc that does not
// cancel or reload, Delete that deletes while editing or with ReadOnly on, a
// move down from the last row that appends past a refused pending record, and
// a failed record operation that passes in silence.
#include <gtest/gtest.h>

#include <memory>

#include "FakeRecordset.h"
#include "InputTestSupport.h"

namespace {

using namespace gridtest;

// Plays key presses into a grid bound to a FakeRecord and compares what the grid and the record
// show afterwards. RunCase builds a fresh grid and record for one row of the Cases table, lets
// Press send the keys along one Road, and returns the end state as an Outcome. The first test runs
// each case on both roads, wants equal outcomes, and then holds one of them against the table. The
// other two tests stand outside the table: one covers a key on which the roads differ, the other
// the static current-control pointer.
enum class Road { PreTranslate,
                  Direct };

// PreTranslate goes through the support helpers, Direct sends the messages straight to the window.
// Both send a down and an up, because an action may hang on either one. In 0xC0000001 the two top
// bits mark a key that was down and is being released, with a repeat count of 1.
void Press(InputGrid& ig, Road road, UINT vk)
{
    if (road == Road::PreTranslate) {
        t::KeyDown(ig.h, vk);
        t::KeyUp(ig.h, vk);
    } else {
        ::SendMessage(ig.h, WM_KEYDOWN, vk, 1);
        ::SendMessage(ig.h, WM_KEYUP, vk, 0xC0000001);
    }
    mx::ui::PumpMessages();
}

// One scenario and its expected end state. The counters hold calls made to the record, not
// successes: a failed delete still expects deletes 1, together with errors 1 and unchanged rows. A
// null setUp leaves the record and the grid as RunCase made them.
struct BindingCase
{
    const char* what;
    std::vector<UINT> keys;
    LONG startRow;
    void (*setUp)(FakeRecord&, CQuadrilleCtrl&);
    LONG endRows, endRow;  // RowCount and current row after the keys
    int cancels, deletes, adds;
    size_t errors;
};

const LONG kRows = 10;  // one fixed row, nine records

const std::vector<BindingCase>& Cases()
{
    // Row 9 is the last of the 10 rows, so the append cases start there: one Down gives 11 rows
    // with row 10 current, while the same key from row 5 only moves to row 6. The fields are
    // filled by position, so a new member in BindingCase shifts the values behind it.
    static const std::vector<BindingCase> cases = {
        {"Esc on a record being edited cancels and reloads", {VK_ESCAPE}, 4, [](FakeRecord& r, CQuadrilleCtrl&) { r.bEditing = true; }, kRows, 4, 1, 0, 0, 0},
        {"Esc with fewer rows after the reload shrinks to the binding's row", {VK_ESCAPE}, 9, [](FakeRecord& r, CQuadrilleCtrl&) {
             r.bEditing = true;
             // The reload leaves 7 rows, numbered 0 to 6, so the current row 9 no longer exists
             // and the expected row is 6.
             r.nRowsAfterCancel = 7;
         },
         7,
         6,
         1,
         0,
         0,
         0},
        {"Esc on a record not being edited cancels nothing", {VK_ESCAPE}, 4, nullptr, kRows, 4, 0, 0, 0, 0},
        {"a failed cancel is reported and keeps the rows", {VK_ESCAPE}, 4, [](FakeRecord& r, CQuadrilleCtrl&) {
             r.bEditing = true;
             r.bCancelFails = true;
         },
         kRows,
         4,
         1,
         0,
         0,
         1},
        {"Delete removes the current record", {VK_DELETE}, 9, nullptr, kRows - 1, 8, 0, 1, 0, 0},
        {"a failed delete is reported and keeps the rows", {VK_DELETE}, 4, [](FakeRecord& r, CQuadrilleCtrl&) { r.bDeleteFails = true; }, kRows, 4, 0, 1, 0, 1},
        {"Delete with ReadOnly on deletes nothing", {VK_DELETE}, 4, [](FakeRecord&, CQuadrilleCtrl& g) { g.SetReadOnly(TRUE); }, kRows, 4, 0, 0, 0, 0},
        {"Delete on a record that cannot be updated deletes nothing", {VK_DELETE}, 4, [](FakeRecord& r, CQuadrilleCtrl&) { r.bCanUpdate = false; }, kRows, 4, 0, 0, 0, 0},
        {"Delete in the open editor edits its text, not the record", {VK_RETURN, VK_DELETE}, 4, nullptr, kRows, 4, 0, 0, 0, 0},
        {"Down at the last row appends a record", {VK_DOWN}, 9, nullptr, kRows + 1, 10, 0, 0, 1, 0},
        {"Down twice appends twice", {VK_DOWN, VK_DOWN}, 9, nullptr, kRows + 2, 11, 0, 0, 2, 0},
        {"Down above the last row appends nothing", {VK_DOWN}, 5, nullptr, kRows, 6, 0, 0, 0, 0},
        {"a failed append is reported and the cell stays", {VK_DOWN}, 9, [](FakeRecord& r, CQuadrilleCtrl&) { r.bAddFails = true; }, kRows, 9, 0, 0, 1, 1},
        {"a refused pending record stops the move", {VK_DOWN}, 9, [](FakeRecord& r, CQuadrilleCtrl&) { r.bStoreFails = true; }, kRows, 9, 0, 0, 0, 1},
        {"no append where the binding allows none", {VK_DOWN}, 9, [](FakeRecord& r, CQuadrilleCtrl&) { r.bCanAppend = false; }, kRows, 9, 0, 0, 0, 0},
        {"no append with ReadOnly on", {VK_DOWN}, 9, [](FakeRecord&, CQuadrilleCtrl& g) { g.SetReadOnly(TRUE); }, kRows, 9, 0, 0, 0, 0},
        {"no append when the row may not be left", {VK_DOWN}, 9, [](FakeRecord& r, CQuadrilleCtrl&) { r.bCanMove = false; }, kRows, 9, 0, 0, 0, 0},
    };
    return cases;
}

struct Outcome
{
    LONG rows, row;
    int cancels, deletes, adds;
    size_t errors;
    bool operator==(const Outcome&) const = default;
};

// The record's current row and the grid's focused row both start at startRow, so the two agree
// before the first key.
Outcome RunCase(const BindingCase& c, Road road)
{
    InputGrid ig(kRows, 4);
    CQuadrilleCtrl& g = ig.G();
    FakeRecord rec;
    rec.nRows = kRows;
    rec.nCurrent = c.startRow;
    g.m_pRecordBinding = &rec;
    g.SetFocusToCell(c.startRow, 1);
    // Runs after the focus is placed, so a flag such as bCanMove = false or ReadOnly meets the
    // keys under test and not the move to the start cell.
    if (c.setUp)
        c.setUp(rec, g);
    for (UINT vk : c.keys)
        Press(ig, road, vk);
    const Outcome o{g.GetRowCount(), g.GetCurrentRow(), rec.nCancels, rec.nDeletes, rec.nAdds, rec.errors.size()};
    // The record is declared after the grid and so is destroyed before it; without this line the
    // grid would be torn down while still pointing at a dead record.
    g.m_pRecordBinding = nullptr;
    return o;
}

TEST(KeysBinding, EveryRecordKeyActsOnceOnBothRoads)
{
    mx::ui::InitApplication();
    for (const BindingCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const Outcome pre = RunCase(c, Road::PreTranslate);
        const Outcome direct = RunCase(c, Road::Direct);
        // Compares all six values at once, so the checks below need to look at one road only.
        EXPECT_EQ(pre, direct) << "direct road: rows " << direct.rows << " row " << direct.row << " deletes "
                               << direct.deletes;
        EXPECT_EQ(pre.rows, c.endRows);
        EXPECT_EQ(pre.row, c.endRow);
        EXPECT_EQ(pre.cancels, c.cancels);
        EXPECT_EQ(pre.deletes, c.deletes);
        EXPECT_EQ(pre.adds, c.adds);
        EXPECT_EQ(pre.errors, c.errors);
    }
}

// The window's own handlers take the keypad decimal key as Delete; the
// pre-translation deletes only on the Delete key's release.
TEST(KeysBinding, KeypadDecimalDeletesOnTheDirectRoadOnly)
{
    mx::ui::InitApplication();
    for (Road road : {Road::PreTranslate, Road::Direct}) {
        InputGrid ig(kRows, 4);
        FakeRecord rec;
        rec.nRows = kRows;
        rec.nCurrent = 3;
        ig.G().m_pRecordBinding = &rec;
        ig.G().SetFocusToCell(3, 1);
        Press(ig, road, VK_DECIMAL);
        EXPECT_EQ(rec.nDeletes, road == Road::Direct ? 1 : 0);
        ig.G().m_pRecordBinding = nullptr;
    }
}

// The current control follows construction, showing and focus, and never
// points at a control that is gone.
TEST(CurrentCtrl, FollowsShowingAndFocusAndClearsOnDestruction)
{
    mx::ui::InitApplication();
    auto a = std::make_unique<InputGrid>(5, 3);
    auto b = std::make_unique<InputGrid>(5, 3);
    // Both grids exist, and the one constructed last is current.
    EXPECT_EQ(CQuadrilleCtrl::GetCurrentCtrl(), &b->G());
    ::SendMessage(a->h, WM_SHOWWINDOW, TRUE, 0);
    // The message alone makes the first grid current; the focus is not moved for it.
    EXPECT_EQ(CQuadrilleCtrl::GetCurrentCtrl(), &a->G());
    ::SetFocus(b->h);
    mx::ui::PumpMessages();
    EXPECT_EQ(CQuadrilleCtrl::GetCurrentCtrl(), &b->G());
    // Destroys the grid that is current at this moment. The pointer must become null and not fall
    // back to the other grid, although that one is still alive.
    b.reset();
    EXPECT_EQ(CQuadrilleCtrl::GetCurrentCtrl(), nullptr);
    ::SendMessage(a->h, WM_SHOWWINDOW, TRUE, 0);
    EXPECT_EQ(CQuadrilleCtrl::GetCurrentCtrl(), &a->G());
}

}  // namespace
