// Guards the project class sheets against a Finish that closes the sheet
// after a refusal or a failed write, class rows left behind by a failing
// creation, a class past the counter's two digits, and a deleted column
// whose item-table column stays or whose later columns keep their names.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BaseDbTest.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "ProjectSheets.h"
#include "ProjectSteps.h"
#include "ProjectTables.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"
#include "WizardStepPictures.h"

namespace {

using namespace mx::ui::test;

class ProjectSheetsTest : public basedbtest::CLoggedInTest
{
protected:
    ProjectSheetsTest() { EnsureUiApp(); }
    void SetUpSet() override
    {
        // Both project accounts free; the next class gets code 05.
        Exec("DELETE FROM ProjCodes WHERE sItemId = '01'");
        Exec("UPDATE ABIdTable SET lLastId = 5 WHERE sTable = 'ProjClass'");
    }
    void TearDownSet() override { ClearDialogScripts(); }
    static void Press(CWnd* sheet, int id) { Click(::GetDlgItem(sheet->m_hWnd, id)); }

    // Runs the wizard to its third page with the name and every candidate
    // account, then the script.
    INT_PTR Wizard(const char* name, const std::function<void(CProjectSetupSheet&, CWnd*)>& script)
    {
        CProjectSetupSheet sheet;
        SetDialogScript("CMxPropertySheet", [&](CWnd* d) {
            TypeText(::GetDlgItem(sheet.m_page1.m_hWnd, 2111), name);
            Press(d, ID_WIZNEXT);
            Click(::GetDlgItem(sheet.m_page2.m_hWnd, 10002));  // ↓ all
            Press(d, ID_WIZNEXT);
            EXPECT_EQ(2, sheet.GetActiveIndex());
            script(sheet, d);
        });
        const INT_PTR rc = sheet.DoModal();
        ClearDialogScripts();
        return rc;
    }
};

using basedbtest::Texts;

// Finish: refused while a row is incomplete; a failing write shows its text
// and keeps the sheet with nothing written; past counter 99 no class; else
// the class, its links, definitions and item table in one go.
TEST_P(ProjectSheetsTest, WizardFinish)
{
    struct Case
    {
        const char* what;
        const char* before;  // statement run first, "" none
        bool finished;
        const char* message;  // "*" any text, "" none
    };
    const Case cases[] = {
        {"incomplete row", "", false, "类型栏不能为空，请重新填入。"},
        {"table in the way", "CREATE TABLE ProjItems05 (lId INTEGER NOT NULL)", false, "*"},
        {"counter past 99", "UPDATE ABIdTable SET lLastId = 100 WHERE sTable = 'ProjClass'", false,
         "项目大类已满，不能再增加！"},
        {"three fixed columns", "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.before)
            Exec(c.before);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        if (*c.message)
            boxes.Push(IDOK);
        const bool incomplete = std::string(c.what) == "incomplete row";
        if (incomplete)
            boxes.Push(IDOK);  // the delete question
        const INT_PTR rc = Wizard("道路", [&](CProjectSetupSheet& sheet, CWnd* d) {
            CProjectColumnsPage& page = sheet.m_page3;
            EXPECT_EQ(3, page.m_gridDefs.GetRowCount());
            if (incomplete) {
                Click(::GetDlgItem(page.m_hWnd, IDC_PROJ_ADD));
                EXPECT_EQ(4, page.m_gridDefs.GetRowCount());
                EXPECT_EQ(CString("标题1"), page.m_gridDefs.GetCellText(3, 1));
                EXPECT_EQ(4, page.m_gridTitles.GetColCount());
            }
            if (c.finished) {
                // The name column's title is edited in the grid and shown above.
                ASSERT_TRUE(page.m_gridDefs.EditCell(1, 1));
                TypeText(::GetFocus(), "路名");
                page.m_gridDefs.EndEdit();
                EXPECT_EQ(CString("路名"), page.m_gridTitles.GetCellText(0, 1));
                // The fixed code column takes no change.
                ASSERT_TRUE(page.m_gridDefs.EditCell(0, 1));
                TypeText(::GetFocus(), "代号");
                page.m_gridDefs.EndEdit();
                EXPECT_EQ(CString("编码"), page.m_gridDefs.GetCellText(0, 1));
            }
            Press(d, ID_WIZFINISH);
            if (!c.finished) {
                EXPECT_EQ(2, sheet.GetActiveIndex()) << "the sheet stays";
                if (incomplete) {
                    page.m_gridDefs.SetFocusToCell(3, 1);
                    Click(::GetDlgItem(page.m_hWnd, IDC_PROJ_DELETE));
                    EXPECT_EQ(3, page.m_gridDefs.GetRowCount());
                }
                sheet.EndDialog(IDCANCEL);
            }
        });
        EXPECT_EQ(c.finished ? ID_WIZFINISH : IDCANCEL, rc);
        if (*c.message == '*') {
            EXPECT_EQ(1u, boxes.Boxes().size());
        } else if (incomplete) {
            EXPECT_EQ(std::string(c.message) + "|真的要删除栏目 '标题1'吗？该操作将删除掉与该栏目相关的信息。 ",
                      Texts(boxes));
        } else {
            EXPECT_EQ(c.message, Texts(boxes));
        }
        EXPECT_EQ(c.finished ? "1" : "0", Cell("SELECT COUNT(*) FROM ProjClass WHERE sItemName = '道路'"));
        EXPECT_EQ(c.finished ? "2" : "0", Cell("SELECT COUNT(*) FROM ProjCodes WHERE sItemId = '05'"));
        EXPECT_EQ(c.finished ? "3" : "0", Cell("SELECT COUNT(*) FROM ProjItems WHERE sItemId = '05'"));
        if (std::string(c.what) == "table in the way")
            Exec("DROP TABLE ProjItems05");
        if (std::string(c.what) == "counter past 99")
            Exec("UPDATE ABIdTable SET lLastId = 5 WHERE sTable = 'ProjClass'");
    }
    EXPECT_EQ("05", Cell("SELECT sItemId FROM ProjClass WHERE sItemName = '道路'"));
    EXPECT_EQ("路名", Cell("SELECT sFirstTitle FROM ProjClass WHERE sItemName = '道路'"));
    Exec("INSERT INTO ProjItems05 (lId, Field0, Field1, Field2) VALUES (1, '001', '一号路', 1)");
    EXPECT_EQ("一号路", Cell("SELECT Field1 FROM ProjItems05 WHERE lId = 1"));
}

// Every page of the wizard and of the modification sheet shows the group
// 步骤 with the three steps, the page's own step current, those before done
// and those after to come, left of the page's own controls.
TEST_P(ProjectSheetsTest, EveryPageShowsItsStepInTheStepGroup)
{
    const auto expectSteps = [](CPropertySheet& sheet, const char* what) {
        const int at = sheet.GetActiveIndex();
        SCOPED_TRACE(std::string(what) + " page " + std::to_string(at));
        CPropertyPage* page = sheet.GetActivePage();
        ASSERT_NE(nullptr, page);
        for (int k = 0; k < 3; ++k) {
            HWND w = ::GetDlgItem(page->m_hWnd, static_cast<int>(project::kStepPicture) + k);
            ASSERT_NE(nullptr, w);
            const auto shown = reinterpret_cast<HBITMAP>(::SendMessage(w, STM_GETIMAGE, IMAGE_BITMAP, 0));
            EXPECT_EQ(WizardStepPicture(k, at, 21), shown) << "step " << k;
        }
        // The page's own controls lie right of the group.
        CRect group, own;
        ::GetWindowRect(::GetDlgItem(page->m_hWnd, static_cast<int>(project::kStepPicture)), &group);
        CWnd* first = page->GetWindow(GW_CHILD);
        ASSERT_NE(nullptr, first);
        first->GetWindowRect(&own);
        EXPECT_GT(own.left, group.right);
    };
    CProjectSetupSheet setup;
    SetDialogScript("CMxPropertySheet", [&](CWnd* d) {
        expectSteps(setup, "wizard");
        TypeText(::GetDlgItem(setup.m_page1.m_hWnd, 2111), "道路");
        Press(d, ID_WIZNEXT);
        expectSteps(setup, "wizard");
        Click(::GetDlgItem(setup.m_page2.m_hWnd, 10002));
        Press(d, ID_WIZNEXT);
        expectSteps(setup, "wizard");
        EXPECT_TRUE(RenderToPng(d->m_hWnd, OutPath("ProjectClassWizardSteps.png").c_str()));
        setup.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, setup.DoModal());
    CProjectModifySheet modify;
    modify.m_nClassIndex = 0;
    SetDialogScript("CMxPropertySheet", [&](CWnd* d) {
        expectSteps(modify, "modification");
        Press(d, ID_WIZNEXT);
        expectSteps(modify, "modification");
        Press(d, ID_WIZNEXT);
        expectSteps(modify, "modification");
        modify.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, modify.DoModal());
    ClearDialogScripts();
}

using basedbtest::GiveUpLock;

// A wizard opened while another workstation holds the project tables holds
// no lock: its Finish tells the operator and writes nothing, the sheet
// stays; once the tables are free, the same Finish writes the class.
TEST_P(ProjectSheetsTest, FinishWritesNothingWhileAnotherWorkstationHoldsTheTables)
{
    CSQLDB other;
    ASSERT_EQ(0, other.Open(m_set.YearName().c_str(), "", "", "")) << other.GetErrorInfo();
    ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&GiveUpLock));
    const CString held = CMqCwDB::SQLLockNames("ProjClass");
    ASSERT_NE(0, other.Lock(held.GetString(), 2, 0));
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDOK);
    const INT_PTR rc = Wizard("道路", [&](CProjectSetupSheet& sheet, CWnd* d) {
        Press(d, ID_WIZFINISH);
        EXPECT_EQ(2, sheet.GetActiveIndex()) << "the sheet stays";
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM ProjClass WHERE sItemName = '道路'"));
        other.UnLock(held.GetString(), 2);
        Press(d, ID_WIZFINISH);
    });
    EXPECT_EQ(ID_WIZFINISH, rc);
    EXPECT_EQ("数据表正在锁定,请稍后重试!", Texts(boxes));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM ProjClass WHERE sItemName = '道路'"));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM ProjCodes WHERE sItemId = '05'"));
}

// The modification sheet: a name used by another class refused, its own
// name kept; deleting the stored column of row 3 drops Field3 and renames
// Field4 at once, kept when the sheet is cancelled; Finish rewrites the
// definitions without touching the item table.
TEST_P(ProjectSheetsTest, ModificationRenamesAndDropsAColumnAtOnce)
{
    project::CClassWrite w;
    w.sName = "桥梁";
    w.accounts = {std::stoi(Cell("SELECT lId FROM Code WHERE sCode = '5001'"))};
    w.columns = project::FixedColumns();
    for (const char* title : {"长度", "造价"}) {
        project::CColumnDef d;
        d.sTitle = title;
        d.sTypeName = std::string(title) == "长度" ? "实数" : "货币";
        w.columns.push_back(d);
    }
    CString code, error;
    ASSERT_EQ(0, project::WriteClass(w, code, error)) << error.GetString();
    ASSERT_EQ(CString("05"), code);
    Exec("INSERT INTO ProjItems05 (lId, Field0, Field1, Field2, Field3, Field4) VALUES (1, '001', '一号桥', 0, 12.5, "
         "300)");
    const std::string index = Cell("SELECT COUNT(*) FROM ProjClass WHERE lId < (SELECT lId FROM ProjClass WHERE "
                                   "sItemId = '05')");

    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDOK);  // the used name
    boxes.Push(IDOK);  // the delete question
    {
        CProjectModifySheet sheet;
        sheet.m_nClassIndex = std::stoi(index);
        SetDialogScript("CMxPropertySheet", [&](CWnd* d) {
            HWND name = ::GetDlgItem(sheet.m_page1.m_hWnd, IDC_PROJ_NEWNAME);
            char shown[64] = {};
            ::GetWindowText(name, shown, sizeof shown);
            EXPECT_STREQ("桥梁", shown);
            TypeText(name, "工程");
            Press(d, ID_WIZNEXT);
            EXPECT_EQ(0, sheet.GetActiveIndex());
            TypeText(name, "桥梁");
            Press(d, ID_WIZNEXT);
            EXPECT_EQ(1, sheet.GetActiveIndex());
            Press(d, ID_WIZNEXT);
            CProjectColumnsPage& page = sheet.m_page3;
            EXPECT_EQ(5, page.m_gridDefs.GetRowCount());
            EXPECT_EQ(CString("造价"), page.m_gridDefs.GetCellText(4, 1));
            page.m_gridDefs.SetFocusToCell(3, 1);
            Click(::GetDlgItem(page.m_hWnd, IDC_PROJ_DELETE));
            EXPECT_EQ(4, page.m_gridDefs.GetRowCount());
            sheet.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, sheet.DoModal());
        ClearDialogScripts();
    }
    EXPECT_EQ("项目名称不能重复，请重新输入。|真的要删除栏目 '长度'吗？该操作将删除掉与该栏目相关的信息。 ", Texts(boxes));
    EXPECT_EQ("300", Cell("SELECT CAST(Field3 AS INTEGER) FROM ProjItems05 WHERE lId = 1")) << "Field4 is Field3 now";
    EXPECT_EQ("4", Cell("SELECT COUNT(*) FROM ProjItems WHERE sItemId = '05'"));

    CProjectModifySheet sheet;
    sheet.m_nClassIndex = std::stoi(index);
    SetDialogScript("CMxPropertySheet", [&](CWnd* d) {
        Press(d, ID_WIZNEXT);
        Press(d, ID_WIZNEXT);
        Press(d, ID_WIZFINISH);
    });
    EXPECT_EQ(ID_WIZFINISH, sheet.DoModal());
    EXPECT_EQ("编码|核算名称|是否结算|造价", Cell("SELECT sTitle FROM ProjItems WHERE sItemId = '05' ORDER BY lId LIMIT 1") +
                                                 "|" +
                                                 Cell("SELECT sTitle FROM ProjItems WHERE sItemId = '05' ORDER BY lId "
                                                      "LIMIT 1 OFFSET 1") +
                                                 "|" +
                                                 Cell("SELECT sTitle FROM ProjItems WHERE sItemId = '05' ORDER BY lId "
                                                      "LIMIT 1 OFFSET 2") +
                                                 "|" +
                                                 Cell("SELECT sTitle FROM ProjItems WHERE sItemId = '05' ORDER BY lId "
                                                      "LIMIT 1 OFFSET 3"));
    EXPECT_EQ("一号桥", Cell("SELECT Field1 FROM ProjItems05 WHERE lId = 1"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM ProjCodes WHERE sItemId = '05'"));
}

DBTEST_ENGINES(ProjectSheetsTest);

}  // namespace
