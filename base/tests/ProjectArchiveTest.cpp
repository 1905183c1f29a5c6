// Guards the project item archive against items stored without a code or
// name, duplicate codes, deletes of items used in posted lines, a success
// message after a failed store, lost columns past the twentieth, dates
// after 2079 and NULL cells shown as 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BaseCommands.h"
#include "BaseDbTest.h"
#include "PickEditors.h"
#include "ProjectArchiveDlg.h"
#include "ProjectTables.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

class ProjectArchiveTest : public basedbtest::CLoggedInTest
{
protected:
    ProjectArchiveTest() { mx::ui::InitApplication(); }
    void SetUpSet() override
    {
        Exec("DELETE FROM ProjCodes WHERE sItemId = '01'");
        Exec("UPDATE ABIdTable SET lLastId = 5 WHERE sTable = 'ProjClass'");
        project::CClassWrite w;
        w.sName = "道路";
        w.accounts = {std::stoi(Cell("SELECT lId FROM Code WHERE sCode = '5001'"))};
        w.columns = project::FixedColumns();
        for (const char* kind : {"日期", "货币"}) {
            project::CColumnDef d;
            d.sTitle = std::string(kind) == "日期" ? "开工日期" : "预算";
            d.sTypeName = kind;
            w.columns.push_back(d);
        }
        CString code, error;
        ASSERT_EQ(0, project::WriteClass(w, code, error)) << error.GetString();
        ASSERT_EQ(CString("05"), code);
        Exec("INSERT INTO ProjItems05 (lId, Field0, Field1, Field2, Field3, Field4) VALUES (1, '001', '一号路', 0, "
             "'2024-01-01 00:00:00', 100)");
        Exec("INSERT INTO ProjItems05 (lId, Field0, Field1, Field2) VALUES (2, '002', '二号路', 1)");
    }
    void TearDownSet() override { t::ClearDialogScripts(); }

    void Run(const char* code, const std::function<void(CProjectArchiveDlg&)>& script)
    {
        CProjectArchiveDlg dlg(code, "道路");
        t::SetDialogScript(CProjectArchiveDlg::IDD, [&](CWnd* d) {
            d->MoveWindow(0, 0, 760, 460);
            script(dlg);
            dlg.m_bAdding = dlg.m_bChanged = 0;  // leave without the questions
            d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
    }
};

// Types into the cell and leaves it with the key.
void Edit(CProjectArchiveDlg& d, LONG row, LONG col, const char* text, UINT key)
{
    d.m_vcf.SetActiveCell(row, col);
    d.m_vcf.StartEdit(TRUE, TRUE, FALSE);
    t::TypeText(::GetFocus(), text);
    t::PressKey(::GetFocus(), key);
    mx::ui::PumpMessages();
}

void DoubleClick(CProjectArchiveDlg& d, LONG row, LONG col)
{
    auto* view = static_cast<CSheetView*>(mx::ui::GetControlWindow(d.m_vcf.m_hWnd));
    ASSERT_NE(view, nullptr);
    const CPoint at = CSheetPainter(view->Control()).CellRect(view->ScreenArea(), row, col).CenterPoint();
    t::DoubleClick(view->m_hWnd, at.x, at.y);
}

using basedbtest::Texts;

// The stored cells show as stored, in lId order; a NULL cell (the second
// item's date and budget) stays blank, never 0 or a date of its own.
TEST_P(ProjectArchiveTest, StoredCellsShowAndNullCellsStayBlank)
{
    Run("05", [&](CProjectArchiveDlg& d) {
        ASSERT_EQ(2, d.m_vcf.GetMaxRow());
        const struct
        {
            LONG row, col;
            const char* text;
        } cells[] = {{1, 1, "001"}, {1, 2, "一号路"}, {1, 3, ""}, {1, 4, "2024-01-01"}, {1, 6, "1"}, {2, 1, "002"}, {2, 2, "二号路"}, {2, 3, "√"}, {2, 4, ""}, {2, 5, ""}, {2, 6, "2"}};
        for (const auto& c : cells)
            EXPECT_EQ(CString(c.text), d.m_vcf.GetTextRC(c.row, c.col)) << c.row << "," << c.col;
        EXPECT_NE(CString(""), d.m_vcf.GetTextRC(1, 5)) << "the first item's budget";
    });
}

// A new item takes its code, then its name, and is stored with the next id.
TEST_P(ProjectArchiveTest, NewItemCodeThenName)
{
    Run("05", [&](CProjectArchiveDlg& d) {
        EXPECT_EQ(6, d.m_vcf.GetMaxCol());
        EXPECT_TRUE(d.m_vcf.GetColHidden(6));
        EXPECT_EQ(CString("2024-01-01"), d.m_vcf.GetTextRC(1, 4));
        d.SendMessage(WM_COMMAND, ID_MXCMD_ADD);
        EXPECT_EQ(3, d.m_vcf.GetMaxRow());
        t::TypeText(::GetFocus(), "003");
        t::PressKey(::GetFocus(), VK_TAB);
        mx::ui::PumpMessages();
        EXPECT_EQ(1, d.m_bAdding) << "not stored without a name";
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM ProjItems05 WHERE Field0 = '003'"));
        t::TypeText(::GetFocus(), "三号路");
        t::PressKey(::GetFocus(), VK_TAB);
        mx::ui::PumpMessages();
        EXPECT_EQ(0, d.m_bAdding);
        EXPECT_EQ(CString("3"), d.m_vcf.GetTextRC(3, 6));
    });
    EXPECT_EQ("3|三号路", Cell("SELECT CAST(lId AS VARCHAR(10)) || '|' || Field1 FROM ProjItems05 WHERE Field0 = '003'"));
}

// Typed straight into the line of an empty list (no 增加), an item is
// stored like an added one, never "saved" into no row.
TEST_P(ProjectArchiveTest, AnItemTypedIntoTheEmptyListsLineIsStored)
{
    Exec("DELETE FROM ProjItems05");
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    Run("05", [&](CProjectArchiveDlg& d) {
        ASSERT_TRUE(d.m_vcf.GetRowHidden(1));
        Edit(d, 1, 1, "009", VK_TAB);
        EXPECT_FALSE(d.m_vcf.GetRowHidden(1));
        EXPECT_EQ(1, d.m_bAdding) << "not stored without a name";
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM ProjItems05"));
        t::TypeText(::GetFocus(), "九号路");
        t::PressKey(::GetFocus(), VK_TAB);
        mx::ui::PumpMessages();
        EXPECT_EQ(0, d.m_bAdding);
        EXPECT_NE(CString(""), d.m_vcf.GetTextRC(1, 6)) << "the line holds the stored item's id";
        // A later change of the line is a change of that item.
        boxes.Push(IDOK);
        Edit(d, 1, 2, "九号大道", VK_RETURN);
    });
    EXPECT_EQ("009|九号大道", Cell("SELECT Field0 || '|' || Field1 FROM ProjItems05"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM ProjItems05"));
}

// Changing stored items: another item's code refused, the own code kept, a
// date after 2079 stored whole, and the success message only after a store
// that succeeded (a failed one gives the cell its stored value back).
TEST_P(ProjectArchiveTest, ChangedCells)
{
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDOK);  // duplicate
    boxes.Push(IDOK);  // success
    boxes.Push(IDOK);  // the failed store
    Run("05", [&](CProjectArchiveDlg& d) {
        Edit(d, 1, 1, "002", VK_TAB);
        EXPECT_EQ(CString("001"), d.m_vcf.GetTextRC(1, 1));
        Edit(d, 1, 1, "001", VK_RETURN);
        Edit(d, 1, 4, "2085-03-01", VK_RETURN);
        Exec("ALTER TABLE ProjItems05 RENAME COLUMN Field1 TO Field1Gone");
        Edit(d, 2, 2, "新二号路", VK_RETURN);
        Exec("ALTER TABLE ProjItems05 RENAME COLUMN Field1Gone TO Field1");
        EXPECT_EQ(CString("二号路"), d.m_vcf.GetTextRC(2, 2));
    });
    ASSERT_EQ(3u, boxes.Boxes().size()) << Texts(boxes);
    EXPECT_STREQ("编码不可以重复", boxes.Boxes()[0].text);
    EXPECT_STREQ("保存修改数据成功", boxes.Boxes()[1].text);
    EXPECT_STRNE("保存修改数据成功", boxes.Boxes()[2].text);
    EXPECT_EQ("001", Cell("SELECT Field0 FROM ProjItems05 WHERE lId = 1"));
    EXPECT_EQ("2085-03-01", Cell("SELECT Field3 FROM ProjItems05 WHERE lId = 1").substr(0, 10));
    EXPECT_EQ("二号路", Cell("SELECT Field1 FROM ProjItems05 WHERE lId = 2"));
}

// A logical cell toggles on a double-click and is never typed into; an item
// used in posted lines stays; the others go.
TEST_P(ProjectArchiveTest, LogicalToggleAndDelete)
{
    Exec("INSERT INTO RegSub (lId, lTieId, nRow, lItemId, sItemId) VALUES (90, 90, 1, 1, '05')");
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    for (UINT answer : {UINT(IDYES), UINT(IDOK), UINT(IDYES)})
        boxes.Push(answer);
    Run("05", [&](CProjectArchiveDlg& d) {
        d.m_vcf.SetActiveCell(1, 3);
        d.m_vcf.StartEdit(FALSE, TRUE, FALSE);
        EXPECT_EQ(0, d.m_bEditing) << "the logical cell is locked";
        DoubleClick(d, 1, 3);
        EXPECT_EQ(CString("√"), d.m_vcf.GetTextRC(1, 3));
        EXPECT_EQ("1", Cell("SELECT Field2 FROM ProjItems05 WHERE lId = 1"));
        DoubleClick(d, 2, 3);
        EXPECT_EQ("0", Cell("SELECT Field2 FROM ProjItems05 WHERE lId = 2"));
        d.m_vcf.SetActiveCell(1, 1);
        d.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        EXPECT_EQ(2, d.m_vcf.GetMaxRow());
        d.m_vcf.SetActiveCell(2, 1);
        d.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        EXPECT_EQ(1, d.m_vcf.GetMaxRow());
    });
    EXPECT_EQ("确实要删除该条记录吗？|该项目已经被使用,不能删除!|确实要删除该条记录吗？", Texts(boxes));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM ProjItems05"));
}

// A class of 25 columns keeps every column; the last one is stored too.
TEST_P(ProjectArchiveTest, WideClass)
{
    project::CClassWrite w;
    w.sName = "宽类";
    w.accounts = {std::stoi(Cell("SELECT lId FROM Code WHERE sCode = '6001'"))};
    w.columns = project::FixedColumns();
    for (int k = 1; k <= 22; ++k) {
        project::CColumnDef d;
        d.sTitle.Format("数%d", k);
        d.sTypeName = "整数";
        w.columns.push_back(d);
    }
    CString code, error;
    ASSERT_EQ(0, project::WriteClass(w, code, error)) << error.GetString();
    Exec("INSERT INTO ProjItems" + std::string(code.GetString()) + " (lId, Field0, Field1, Field2) VALUES (1, 'W1', "
                                                                   "'宽', 0)");
    Run(code, [&](CProjectArchiveDlg& d) {
        EXPECT_EQ(26, d.m_vcf.GetMaxCol());
        EXPECT_EQ(CString("数22"), d.m_vcf.GetColText(25));
        Edit(d, 1, 25, "77", VK_TAB);
    });
    EXPECT_EQ("77", Cell("SELECT Field24 FROM ProjItems" + std::string(code.GetString()) + " WHERE lId = 1"));
}

// The project picker's "编辑" opens the archive of its class.
TEST_P(ProjectArchiveTest, PickerOpensTheArchive)
{
    const PickEditor open = GetPickEditor(PickEditorKind::ProjectItems);
    ASSERT_NE(open, nullptr);
    CString caption;
    LONG rows = 0;
    t::SetDialogScript(CProjectArchiveDlg::IDD, [&](CWnd* d) {
        d->GetWindowText(caption);
        rows = static_cast<CProjectArchiveDlg*>(d)->m_vcf.GetMaxRow();
        d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
    });
    CPickEditContext context;
    context.strClassCode = "05";
    EXPECT_EQ(IDOK, open(context));
    EXPECT_EQ(CString("项目目录"), caption);
    EXPECT_EQ(2, rows);
}

DBTEST_ENGINES(ProjectArchiveTest);

}  // namespace
