// Guards undo and redo: every record kind restores what it saved, older
// snapshots spill into "~Tbl" files and come back, stacks are trimmed, a
// change ends the redo history, and the modified flag follows the depth.
#include <filesystem>

#include "LayoutTestSupport.h"
#include "MxProcess.h"

using namespace layouttest;
namespace fs = std::filesystem;

namespace {

class LayoutUndo : public LayoutTest
{
protected:
    void SetUp() override
    {
        m_dir = TmpDir("layout-undo");
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        SetEnvironmentVariable("TMPDIR", m_dir.c_str());
        LayoutTest::SetUp();
    }
    void TearDown() override
    {
        LayoutTest::TearDown();
        SetEnvironmentVariable("TMPDIR", nullptr);
    }
    int TempFiles() const
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator(m_dir))
            n += e.path().filename().string().rfind("~Tb", 0) == 0;
        return n;
    }
    std::string m_dir;
};

TEST_F(LayoutUndo, SnapshotsSpillToFilesAndComeBack)
{
    NewForm(2, 2);
    for (int i = 0; i < 10; ++i) {
        L().m_ptUp = CPoint(10, 10);
        ASSERT_TRUE(L().InsertRow());
        if (i == 7) {
            EXPECT_EQ(TempFiles(), 0);
        }
        if (i == 8) {
            EXPECT_EQ(TempFiles(), 5);
        }
    }
    EXPECT_EQ(L().GetUndoCount(), 10);
    EXPECT_EQ(L().m_undo.CountKind(LUR_SNAPSHOT), 5);
    EXPECT_EQ(L().m_undo.CountKind(LUR_SNAPSHOT_FILE), 5);
    EXPECT_EQ(TempFiles(), 5);
    L().Undo();
    L().Undo();
    EXPECT_EQ(TempFiles(), 5);
    L().Undo();
    EXPECT_EQ(TempFiles(), 0);
    EXPECT_EQ(L().m_undo.CountKind(LUR_SNAPSHOT), 7);
    EXPECT_EQ(L().m_cells.size(), 2u * 9);
    // Undo all the way back through the restored files.
    while (L().GetUndoCount() > 0)
        L().Undo();
    EXPECT_EQ(Names(), "A0 B0 A1 B1");
    EXPECT_EQ(L().GetRedoCount(), 10);
    // Reset drops both stacks.
    L().Reset(FALSE);
    EXPECT_EQ(L().GetRedoCount(), 0);
}

TEST_F(LayoutUndo, BrokenSpilledSnapshotIsReported)
{
    NewForm(2, 2);
    for (int i = 0; i < 10; ++i) {
        L().m_ptUp = CPoint(10, 10);
        ASSERT_TRUE(L().InsertRow());
    }
    const CLayoutUndoRecord* oldest = L().m_undo.GetAt(9);
    ASSERT_EQ(oldest->m_nKind, LUR_SNAPSHOT_FILE);
    fs::resize_file(oldest->m_sTempPath.GetString(), 3);
    mx::CMessageBoxResponder boxes(Fail());
    boxes.Push(IDOK);
    while (L().GetUndoCount() > 0)
        L().Undo();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "不能辨别的格式！");
    // The broken oldest snapshot left the form of the step before.
    EXPECT_EQ(L().m_cells.size(), 6u);
    // The redo stack spilled its own snapshots; a reset removes the files.
    EXPECT_EQ(L().m_redo.CountKind(LUR_SNAPSHOT_FILE), TempFiles());
    L().Reset(FALSE);
    EXPECT_EQ(TempFiles(), 0);
}

TEST_F(LayoutUndo, StacksAreTrimmed)
{
    NewForm(1, 1);
    for (int i = 0; i < 72; ++i)
        L().PushCell(C("A0"));
    EXPECT_EQ(L().GetUndoCount(), 72);
    L().PushCell(C("A0"));
    EXPECT_EQ(L().GetUndoCount(), 65);
    EXPECT_EQ(L().m_nUndoDepth, 73);
}

TEST_F(LayoutUndo, CellRecordsRestoreByIdAndArea)
{
    NewForm(2, 2);
    // One cell and several cells changed in place.
    L().PushCell(C("B0"));
    C("B0")->m_sContent = "changed";
    L().Undo();
    EXPECT_TRUE(C("B0")->m_sContent.IsEmpty());
    L().PushCells({C("A0"), C("B1")}, LUR_CELLS);
    C("A0")->m_sContent = "a";
    C("B1")->m_rect.bottom = 99;
    L().Undo();
    EXPECT_TRUE(C("A0")->m_sContent.IsEmpty());
    EXPECT_EQ(Rect("B1").bottom, 60);
    // Merge: the merged-away cells return at the merged cell's place.
    C("A1")->m_sContent = "kept";
    Select({"A1", "B1"});
    ASSERT_TRUE(L().Merge());
    L().Undo();
    EXPECT_EQ(Names(), "A0 B0 A1 B1");
    EXPECT_EQ(C("A1")->m_sContent, "kept");
    EXPECT_EQ(C("A1")->m_nId, 3);
    EXPECT_EQ(C("B1")->m_nId, 4);
    // Split: every piece inside the stored cell goes, also pieces of a
    // later split of a piece.
    Select({"A0"});
    ASSERT_TRUE(L().Split(2, 2));
    Select({"A00"});
    ASSERT_TRUE(L().Split(1, 2));
    L().Undo();
    L().Undo();
    EXPECT_EQ(Names(), "B0 A1 B1 A0");
    EXPECT_EQ(Rect("A0"), R(0, 0, 90, 30));
    // Offset.
    L().PushOffset();
    for (CTableCell* p : L().m_cells)
        ::OffsetRect(&p->m_rect, 5, 7);
    L().m_nOffsetX = 5;
    L().m_nOffsetY = 7;
    L().Undo();
    EXPECT_EQ(Rect("B0"), R(90, 0, 180, 30));
    EXPECT_EQ(L().GetOffset(), CPoint(0, 0));
}

TEST_F(LayoutUndo, RedoAndTheEndOfRedo)
{
    NewForm(2, 2);
    L().m_ptUp = CPoint(10, 10);
    ASSERT_TRUE(L().InsertRow());
    const std::string after = Names();
    L().Undo();
    EXPECT_EQ(Names(), "A0 B0 A1 B1");
    EXPECT_EQ(L().GetRedoCount(), 1);
    L().Redo();
    EXPECT_EQ(Names(), after);
    EXPECT_EQ(L().GetUndoCount(), 1);
    EXPECT_EQ(L().GetRedoCount(), 0);
    L().Undo();
    EXPECT_EQ(L().GetRedoCount(), 1);
    Select({"A0", "B0"});
    ASSERT_TRUE(L().Merge());
    EXPECT_EQ(L().GetRedoCount(), 0);
    L().Redo();
    EXPECT_EQ(L().m_cells.size(), 3u);
    // Discarding the newest record changes nothing else.
    L().PushCell(C("A1"));
    C("A1")->m_sContent = "x";
    L().Undo(FALSE);
    EXPECT_EQ(C("A1")->m_sContent, "x");
    EXPECT_EQ(L().GetRedoCount(), 0);
}

TEST_F(LayoutUndo, ModifiedFollowsTheDepth)
{
    NewForm(2, 2);
    EXPECT_FALSE(L().IsModified());
    L().PushCell(C("A0"));
    EXPECT_TRUE(L().IsModified());
    // A read form, changed once and undone once, is not modified.
    L().Reset(FALSE);
    NewForm(2, 2);
    L().MarkRead();
    L().PushCell(C("A0"));
    EXPECT_TRUE(L().IsModified());
    L().Undo();
    EXPECT_FALSE(L().IsModified());
    // Saved after two changes, changed again and undone once: modified.
    L().PushCell(C("A0"));
    L().PushCell(C("A0"));
    L().MarkSaved();
    EXPECT_FALSE(L().IsModified());
    L().PushCell(C("A0"));
    L().Undo();
    EXPECT_TRUE(L().IsModified());
    L().SetModified(FALSE);
    EXPECT_FALSE(L().IsModified());
}

}  // namespace
