// Guards against the windows' keys failing when a user presses them rather
// than a test calling the handlers: Shift+F10 in the roster switching the
// picked columns to typing and back, with its messages; F5 reading the roster
// again; and the processing window's text item taking no more characters
// than its length when typed.
#include <cstdlib>

#include "ControlHost.h"
#include "GzPersonManageDlg.h"
#include "GzWageProcessDlg.h"
#include "PayrollAppFixture.h"
#include "QuadrilleCtrl.h"

namespace {

using namespace gztest;

CQuadrilleCtrl* GridOf(CMxGrid& grid) { return static_cast<CQuadrilleCtrl*>(mx::ui::GetControlWindow(grid.m_hWnd)); }

// A cell's centre in the grid's control window.
CPoint CellPoint(CMxGrid& grid, LONG row, LONG col)
{
    CRect rc;
    GridOf(grid)->GetCellRect(row, col, &rc);
    return rc.CenterPoint();
}

bool Year(payrolltest::CPayrollSet& set, const std::string& sql)
{
    set.Db().ClearAccount();
    const bool ok = set.Db().GzExecuteSQL(sql.c_str()) == 0;
    set.Db().SetAccount(1);
    return ok;
}

class PayrollKeys : public PayrollAppTest
{
};

TEST_P(PayrollKeys, RosterReferInputAndRefresh)
{
    ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
    RunWindow<CGzPersonManageDlg>(IDD_GZ_PERSONMANAGE, kGzCmdPersons, [&](CGzPersonManageDlg& d) {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        const LONG dept = d.ColumnOf("部门"), name = d.ColumnOf("姓名");
        auto click = [&](LONG row, LONG col) {
            const CPoint p = CellPoint(d.m_grid, row, col);
            realinput::MouseClick(GridOf(d.m_grid)->m_hWnd, p.x, p.y);
            mx::ui::PumpMessages();
        };
        click(0, dept);
        EXPECT_EQ(d.m_grid.GetFieldType(dept), 4);  // picked from the list
        // Shift+F10 on: the picked columns are typed; again: picked.
        static const struct
        {
            const char* message;
            SHORT type;
        } kToggles[] = {{"您现在进入参考项目直接输入状态，按 <Shift> + F10 退出该状态。", 0}, {"退出参考项目直接输入状态。", 4}};
        for (const auto& k : kToggles) {
            SCOPED_TRACE(k.message);
            const std::size_t before = boxes.Boxes().size();
            boxes.Push(IDOK);
            realinput::KeyClick(VK_F10, MK_SHIFT);
            mx::ui::PumpMessages();
            ASSERT_EQ(boxes.Boxes().size(), before + 1);
            EXPECT_EQ(boxes.Boxes().back().text, k.message);
            click(0, name);
            click(0, dept);
            EXPECT_EQ(d.m_grid.GetFieldType(dept), k.type);
        }
        // F5 reads the roster again: a name changed elsewhere shows.
        ASSERT_TRUE(Year(set, "UPDATE GzPerson SET sPersonName='张三丰' WHERE lAccountId=1 AND lPersonId=1"));
        EXPECT_EQ(d.m_grid.GetCellText(0, name), "张三");
        realinput::KeyClick(VK_F5);
        mx::ui::PumpMessages();
        EXPECT_EQ(d.m_grid.GetCellText(0, name), "张三丰");
        EXPECT_EQ(boxes.Boxes().size(), 2u);
    });
}

// 备注 (a text item of four characters) typed with seven: four are taken and
// stored, on the first edit as on later ones; 基本工资 (an amount item of
// length 12) takes amounts above 12 however often it is typed.
TEST_P(PayrollKeys, ProcessingItemLengthByTyping)
{
    ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
    ASSERT_TRUE(set.AddItem(15, "基本工资"));
    ASSERT_TRUE(set.AddItem(16, "备注", 0));
    ASSERT_TRUE(Year(set, "UPDATE GzSetItem SET lLength=4 WHERE lAccountId=1 AND lItemId=16"));
    ASSERT_TRUE(Year(set, "UPDATE GzSetItem SET lLength=12 WHERE lAccountId=1 AND lItemId=15"));
    // Both first, in sight.
    ASSERT_TRUE(Year(set, "UPDATE GzItemOrder SET lOrder=lOrder+2 WHERE lAccountId=1"));
    ASSERT_TRUE(Year(set, "UPDATE GzItemOrder SET lOrder=lItemId-15 WHERE lAccountId=1 AND lItemId IN (15, 16)"));
    RunWindow<CGzWageProcessDlg>(IDD_GZ_WAGEPROCESS, kGzCmdProcess, [&](CGzWageProcessDlg& d) {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        HWND grid = GridOf(d.m_grid)->m_hWnd;
        // A double click opens the cell; the first character starts the
        // edit, the rest go to the cell's editor, Enter stores.
        auto type = [&](LONG col, const char* text) {
            const CPoint p = CellPoint(d.m_grid, 0, col);
            mx::ui::test::DoubleClick(grid, p.x, p.y);
            mx::ui::PumpMessages();
            ASSERT_FALSE(d.m_grid.GetReadOnly());
            mx::ui::test::TypeChars(grid, std::string(text, 1).c_str());
            mx::ui::PumpMessages();
            mx::ui::test::TypeChars(::GetFocus(), text + 1);
            mx::ui::test::PressKey(::GetFocus(), VK_RETURN);
            mx::ui::PumpMessages();
        };
        const LONG note = d.FindItemColumn(16), pay = d.FindItemColumn(15);
        ASSERT_GT(note, 3);
        ASSERT_GT(pay, 3);
        static const struct
        {
            bool text;
            const char* typed;
            const char* shown;
            const char* stored;
        } kTyped[] = {
            {true, "ABCDEFG", "ABCD", "ABCD"},
            {true, "WXYZUV", "WXYZ", "WXYZ"},
            {false, "1234.5", "1234.50", "1234.5"},
            {false, "5000", "5000.00", "5000"},
        };
        for (const auto& k : kTyped) {
            SCOPED_TRACE(k.typed);
            const LONG col = k.text ? note : pay;
            type(col, k.typed);
            EXPECT_EQ(d.m_grid.GetCellText(0, col), k.shown);
            const std::string stored =
                set.YearCell(std::string("SELECT F_") + (k.text ? "16" : "15") + " FROM GzData1 WHERE lPersonId=1 AND iMonth=5");
            if (k.text)
                EXPECT_EQ(stored, k.stored);
            else
                EXPECT_DOUBLE_EQ(std::atof(stored.c_str()), std::atof(k.stored));
        }
    });
}

DBTEST_ENGINES(PayrollKeys);

}  // namespace
