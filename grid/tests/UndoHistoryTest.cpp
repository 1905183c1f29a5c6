// Guards the undo history's order and ownership: a record's cells are freed
// exactly when they lie outside the band, never twice and never while the
// band still holds them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "GridTitleCell.h"
#include "UndoHistory.h"

namespace {

std::unique_ptr<UndoRecord> Record(LONG kind, LONG value1 = 0)
{
    return std::make_unique<UndoRecord>(kind, value1);
}

TEST(UndoHistory, PopsOnEmptyListsReturnNullAndChangeNothing)
{
    CUndoHistory h;
    EXPECT_EQ(h.PopUndo(), nullptr);
    EXPECT_EQ(h.PopRedo(), nullptr);
    EXPECT_EQ(h.GetUndoCount(), 0);
    EXPECT_EQ(h.GetRedoCount(), 0);
}

TEST(UndoHistory, PushAfterUndoFreesTheRedoList)
{
    CUndoHistory h;
    EXPECT_EQ(h.Push(Record(UNDO_CAPTION, 1)), 1);
    EXPECT_EQ(h.Push(Record(UNDO_CAPTION, 2)), 2);
    UndoRecord* b = h.PopUndo();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->nValue1, 2);
    EXPECT_FALSE(b->bDone);
    UndoRecord* a = h.PopUndo();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->nValue1, 1);
    UndoRecord* again = h.PopRedo();
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->bDone);
    EXPECT_EQ(h.GetRedoCount(), 1);  // B waits to be redone
    EXPECT_EQ(h.Push(Record(UNDO_CAPTION, 3)), 2);
    EXPECT_EQ(h.GetRedoCount(), 0);
    EXPECT_EQ(h.PopUndo()->nValue1, 3);
    EXPECT_EQ(h.PopUndo()->nValue1, 1);
}

TEST(UndoHistory, NullPushKeepsTheRedoList)
{
    CUndoHistory h;
    h.Push(Record(UNDO_WIDTH));
    h.PopUndo();
    EXPECT_EQ(h.Push(nullptr), 0);
    EXPECT_EQ(h.GetRedoCount(), 1);
    EXPECT_TRUE(h.ClearRedo());
    EXPECT_EQ(h.GetRedoCount(), 0);
}

TEST(UndoHistory, ItemsKeepTheStateBeforeTheFirstChange)
{
    UndoRecord r(UNDO_GEOMETRY);
    r.SetAt("A", RECT{0, 0, 10, 10});
    r.SetAt("A", RECT{5, 5, 20, 20});
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(std::get<RECT>(*r.Lookup("A")).right, 10);
    EXPECT_EQ(r.Lookup("B"), nullptr);
}

// Which records own their cells, by kind and state: freeing a record that
// owns them frees the cells; one that does not leaves them to the band.
TEST(UndoHistory, CellOwnershipFollowsKindAndDoneFlag)
{
    struct Case
    {
        LONG kind;
        BOOL done;
        bool owns;
    } const cases[] = {
        {UNDO_ADDED_CELLS, FALSE, true},
        {UNDO_ADDED_CELLS, TRUE, false},
        {UNDO_DEFAULT_TITLE, FALSE, true},
        {UNDO_DEFAULT_TITLE, TRUE, false},
        {UNDO_PASTED_CELLS, FALSE, true},
        {UNDO_PASTED_CELLS, TRUE, false},
        {UNDO_DELETED_CELLS, TRUE, true},
        {UNDO_DELETED_CELLS, FALSE, false},
        {UNDO_GEOMETRY, FALSE, false},
        {UNDO_FOOT_HEIGHT, TRUE, false},
        {UNDO_COLUMN_WIDTH, FALSE, false},
        {42, FALSE, false},
    };
    for (const Case& c : cases) {
        UndoRecord r(c.kind);
        r.bDone = c.done;
        EXPECT_EQ(r.OwnsCells(), c.owns) << c.kind << " " << c.done;
    }
}

// Frees of a few watched cells, seen through the program's operator delete.
std::atomic<void*> g_watched[4];
std::atomic<int> g_watchedFrees{0};

GridTitleCell* Watched(int slot)
{
    auto* cell = new GridTitleCell{};
    g_watched[slot] = cell;
    return cell;
}

void NoteFree(void* p)
{
    for (auto& w : g_watched) {
        void* expected = p;
        if (p && w.compare_exchange_strong(expected, nullptr))
            ++g_watchedFrees;
    }
}

int TakeFrees() { return g_watchedFrees.exchange(0); }

// Each case: a record of a kind holding one cell, moved through the history,
// then the history is dropped or the redo list freed by a push. The cell is
// freed exactly when it lay outside the band.
TEST(UndoHistory, FreedRecordsReleaseExactlyTheCellsOutsideTheBand)
{
    enum Step {
        Keep,         // pushed and left done
        Undo,         // pushed, then undone
        UndoRedo,     // undone and redone
        UndoThenPush  // undone, then another push frees the redo list
    };
    struct Case
    {
        LONG kind;
        Step step;
        int freed;
    } const cases[] = {
        {UNDO_ADDED_CELLS, Keep, 0},
        {UNDO_ADDED_CELLS, Undo, 1},
        {UNDO_ADDED_CELLS, UndoRedo, 0},
        {UNDO_ADDED_CELLS, UndoThenPush, 1},
        {UNDO_PASTED_CELLS, Undo, 1},
        {UNDO_DEFAULT_TITLE, Keep, 0},
        {UNDO_DELETED_CELLS, Keep, 1},
        {UNDO_DELETED_CELLS, Undo, 0},
        {UNDO_DELETED_CELLS, UndoThenPush, 0},
    };
    for (const Case& c : cases) {
        TakeFrees();
        GridTitleCell* cell = Watched(0);
        {
            CUndoHistory h;
            auto r = Record(c.kind);
            r->SetAt("A", cell);
            h.Push(std::move(r));
            if (c.step != Keep)
                h.PopUndo();
            if (c.step == UndoRedo)
                h.PopRedo();
            if (c.step == UndoThenPush) {
                h.Push(Record(UNDO_CAPTION));
                EXPECT_EQ(TakeFrees(), c.freed) << c.kind << " freed by the push";
            }
        }
        const int later = TakeFrees();
        EXPECT_EQ(later, c.step == UndoThenPush ? 0 : c.freed) << c.kind << " step " << c.step;
        if (c.freed == 0)
            delete cell;  // the band's to free
        TakeFrees();
    }
}

TEST(UndoHistory, ClearFreesBothListsByTheSameRules)
{
    TakeFrees();
    CUndoHistory h;
    auto added = Record(UNDO_ADDED_CELLS);
    added->SetAt("in band", Watched(0));
    h.Push(std::move(added));
    auto deleted = Record(UNDO_DELETED_CELLS);
    deleted->SetAt("outside", Watched(1));
    h.Push(std::move(deleted));
    h.PopUndo();  // the deleted cell is back in the band
    h.PopUndo();  // the added cell is out of it
    h.Clear();
    EXPECT_EQ(TakeFrees(), 1);
    EXPECT_NE(g_watched[1].load(), nullptr);  // the cell put back stays the band's
    delete static_cast<GridTitleCell*>(g_watched[1].load());
    EXPECT_EQ(TakeFrees(), 1);
    EXPECT_EQ(h.GetUndoCount() + h.GetRedoCount(), 0);
}

}  // namespace

// The test program's allocator: plain malloc and free, with a note of the
// watched cells' frees.
void* operator new(std::size_t n)
{
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    NoteFree(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    NoteFree(p);
    std::free(p);
}
