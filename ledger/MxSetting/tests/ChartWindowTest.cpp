// Guards the chart-of-accounts window against a sheet out of step with the
// database after its commands: tabs, add, copy, delete, find and refresh,
// driven through the controls on the fixture set.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BursarAddDlg.h"
#include "ControlHost.h"
#include "BursarDlg.h"
#include "BursarFindDlg.h"
#include "BursarModifyDlg.h"
#include "ChartTestSupport.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using charttest::CChartDbTest;

// Opens the chart window on the fixture set, sends it commands and mouse input, and compares the
// sheet with what the database then holds. Run puts the test's body inside the window's modal loop
// and closes the window afterwards; a dialog opened by a command gets its own script, registered
// before the command is sent. Answers to message boxes are queued ahead, because a box is answered
// while the click that raised it is still running, and the collected texts are checked once the
// window has closed.
class ChartWindowTest : public CChartDbTest
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        // Passes a fatal failure of the base SetUp on, so that no window is opened on a set that
        // was not created or logged in.
        ASSERT_NO_FATAL_FAILURE(CChartDbTest::SetUp());
    }
    void TearDown() override { t::ClearDialogScripts(); }

    void Run(const std::function<void(CMqCwBursarDlg&)>& script)
    {
        CMqCwBursarDlg dlg(nullptr);
        t::SetDialogScript(CMqCwBursarDlg::IDD, [&](CWnd* d) {
            script(dlg);
            // Ends DoModal with IDOK, also after a body that a fatal assertion left early.
            d->SendMessage(WM_COMMAND, 50010);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        // The script refers to the local dialog and to the body, both gone after this function, so
        // it must not stay registered.
        t::ClearDialogScripts();
    }
    // Joins the codes of the visible rows with blanks, so one comparison covers content, order and
    // filter. Rows run from 1 to GetMaxRow inclusive, and hidden ones are left out.
    static std::string Codes(CMqCwBursarDlg& d)
    {
        std::string s;
        for (LONG r = 1; r <= d.m_vcf.GetMaxRow(); ++r)
            if (!d.m_vcf.GetRowHidden(r))
                s += (s.empty() ? "" : " ") + std::string(d.m_vcf.GetTextRC(r, 2).GetString());
        return s;
    }
    // Joins the texts of all boxes with "|" in the order they came up, so a missing, extra or
    // misplaced box changes the string.
    static std::string Texts(const mx::CMessageBoxResponder& r)
    {
        std::string s;
        for (const auto& b : r.Boxes())
            s += (s.empty() ? "" : "|") + std::string(b.text.GetString());
        return s;
    }
    static void Type(CWnd* d, UINT id, const char* text) { t::TypeText(::GetDlgItem(d->m_hWnd, static_cast<int>(id)), text); }
    static void Click(CWnd* d, UINT id) { t::Click(::GetDlgItem(d->m_hWnd, static_cast<int>(id))); }
};

TEST_P(ChartWindowTest, TabsShowTheirClassAndTheRows)
{
    Run([&](CMqCwBursarDlg& d) {
        EXPECT_EQ("18", std::string(d.m_strCount.GetString()));
        EXPECT_EQ(1, d.m_vcf.GetDisplaySetting(16));
        // Row 3 holds 100201, an account of the second level, and the sheet indents its name by
        // two blanks. The database keeps the name without them.
        EXPECT_EQ("  工商银行", std::string(d.m_vcf.GetTextRC(3, 3).GetString()));
        EXPECT_EQ("单位往来", std::string(d.m_vcf.GetTextRC(5, 5).GetString()));
        EXPECT_FALSE(d.m_vcf.GetTextRC(4, 4).IsEmpty());  // 美元户 in its currency
        d.SendMessage(WM_COMMAND, 50016);                 // 负债
        EXPECT_EQ("2202 2221 222101 22210101 22210102", Codes(d));
        // No row of the tab shown before stays below the class's rows.
        for (LONG r = d.m_vcf.GetMaxRow() + 1; r <= 18; ++r)
            EXPECT_TRUE(d.m_vcf.GetTextRC(r, 2).IsEmpty() && d.m_vcf.GetTextRC(r, 3).IsEmpty()) << r;
        // The pictures are written for a person to look at; nothing here compares them.
        t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/ChartOfAccountsLiabilities.png").c_str());
        d.SendMessage(WM_COMMAND, 50014);
        // The tab before showed five accounts; the count must be back at all 18.
        EXPECT_EQ("18", std::string(d.m_strCount.GetString()));
        t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/ChartOfAccounts.png").c_str());
    });
}

// The pointer over the heading bands (the top 30 pixels, the left 38) shows
// no selection, anywhere else it does; a press selects the active cell's row
// (columns 1-5) and a click makes the clicked cell's row the selection with
// the selection shown again.
TEST_P(ChartWindowTest, TheSelectionFollowsThePointerAndAPressTakesTheRow)
{
    Run([&](CMqCwBursarDlg& d) {
        auto* view = static_cast<CSheetView*>(mx::ui::GetControlWindow(d.m_vcf.m_hWnd));
        ASSERT_NE(nullptr, view);
        const struct
        {
            // Each move flips the expected state, so a handler that does nothing fails at the
            // second one. The edges are tested to the pixel: x = 38 is already outside the left
            // band, while y = 30 still belongs to the top band and 31 does not.
            int x, y;
            bool shown;
        } moves[] = {{60, 60, true}, {20, 60, false}, {38, 60, true}, {60, 30, false}, {60, 31, true}};
        for (const auto& m : moves) {
            t::MouseMoveTo(view->m_hWnd, m.x, m.y);
            EXPECT_EQ(m.shown, !!d.m_vcf.GetAllowSelections()) << m.x << "," << m.y;
        }
        // Gives the selection as "row1,col1-row2,col2". With no range or several it returns their
        // number instead, which fails the comparison with a readable text and avoids indexing an
        // empty list.
        auto selection = [&] {
            const std::vector<CSheetRange>& all = view->Control().Book().Selections();
            if (all.size() != 1)
                return std::to_string(all.size()) + " ranges";
            const CSheetRange& r = all[0];
            return std::to_string(r.row1) + "," + std::to_string(r.col1) + "-" + std::to_string(r.row2) + "," +
                   std::to_string(r.col2);
        };
        d.m_vcf.SetActiveCell(3, 2);
        // Begins with a single cell, so that the range 3,1-3,5 after the press can only come from
        // the press widening it to the row.
        d.m_vcf.SetSelection(3, 2, 3, 2);
        view->Control().FireMouse(kSheetEvMouseDown, 1, 0, 60, 60);
        EXPECT_EQ("3,1-3,5", selection());
        // Puts the pointer over the heading bands, where the selection is not shown, so the check
        // after the click proves that the click shows it again.
        t::MouseMoveTo(view->m_hWnd, 20, 20);
        view->Control().FireClick(4, 3);
        EXPECT_EQ("4,1-4,5", selection());
        EXPECT_TRUE(d.m_vcf.GetAllowSelections());
        EXPECT_EQ(std::string(d.m_vcf.GetTextRC(4, 2).GetString()), std::string(d.m_strCode.GetString()));
    });
}

// Add from the window: the letters typed are refused, the account is
// written and shown on its class's tab with its row selected; a second
// account follows after "增加".
TEST_P(ChartWindowTest, AddShowsTheNewAccount)
{
    // A box that comes up with no answer queued is reported as a failure.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CMqCwBursarDlg& d) {
        t::SetDialogScript(CBursarAddDlg::IDD, [&](CWnd* a) {
            Type(a, CBursarAddDlg::IDC_CODE, "22a");
            CString code;
            a->GetDlgItemText(CBursarAddDlg::IDC_CODE, code);
            EXPECT_EQ("22", std::string(code.GetString()));  // the letter was refused
            // Typing replaces what the field holds: after "22" this gives "2241", not "222241".
            Type(a, CBursarAddDlg::IDC_CODE, "2241");
            Type(a, CBursarAddDlg::IDC_NAME, "其他应付款");
            Click(a, IDOK);
            CString ok;
            a->GetDlgItemText(IDOK, ok);
            EXPECT_EQ("增加", std::string(ok.GetString()));
            // The first OK wrote 2241 and left the dialog open with its button renamed; this click
            // on the same button starts the next account.
            Click(a, IDOK);
            // Five digits end between the first level of four and the second of six, so the code
            // is refused and the account not written.
            Type(a, CBursarAddDlg::IDC_CODE, "10010");
            Type(a, CBursarAddDlg::IDC_NAME, "错");
            boxes.Push(IDOK);
            Click(a, IDOK);
            Click(a, IDCANCEL);
        });
        d.SendMessage(WM_COMMAND, 50002);
        // The window must move to the tab of the account added, and the refused second entry must
        // not change that.
        EXPECT_EQ("负债", std::string(d.ActiveClass().GetString()));
        EXPECT_EQ("2202 2221 222101 22210101 22210102 2241", Codes(d));
        EXPECT_EQ("2241", std::string(d.m_vcf.GetTextRC(d.m_vcf.GetRow(), 2).GetString()));
    });
    EXPECT_EQ("不符合科目编码规则", Texts(boxes));
    EXPECT_EQ("1", Field("bEnd", "2241"));
    // The script never picks a class, so 负债 has to come from the dialog itself for a code
    // beginning with 2.
    EXPECT_EQ("负债", Field("sType", "2241"));
}

TEST_P(ChartWindowTest, DeleteFindAndRefresh)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CMqCwBursarDlg& d) {
        // The last row of the chart, 6602, has no use: deleted, the new last
        // row selected.
        const LONG last = d.m_vcf.GetMaxRow();
        // The delete command takes the account of the active cell's row.
        d.m_vcf.SetActiveCell(last, 1);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50003);
        EXPECT_EQ(last - 1, d.m_vcf.GetMaxRow());
        EXPECT_EQ(last - 1, d.m_vcf.GetRow());
        // A used account: refused.
        d.m_vcf.SetActiveCell(5, 1);  // 1122
        // Two answers, since two boxes follow: the question whether to delete, then the refusal
        // naming the table that uses the account.
        boxes.Push(IDOK);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50003);

        t::SetDialogScript(CBursarFindDlg::IDD, [&](CWnd* f) {
            // The leading blank must not keep the name from being found.
            Type(f, CBursarFindDlg::IDC_FIND, " 甲商品");
            Click(f, IDOK);
        });
        d.SendMessage(WM_COMMAND, 50007);
        EXPECT_EQ("140501", std::string(d.m_vcf.GetTextRC(d.m_vcf.GetRow(), 2).GetString()));
        t::SetDialogScript(CBursarFindDlg::IDD, [&](CWnd* f) {
            // Several codes begin with 100, but none equals it. A beginning of a code does not
            // count as a match and raises the box for an invalid account.
            Type(f, CBursarFindDlg::IDC_FIND, "100");
            Click(f, IDOK);
        });
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50007);

        // Written past the window, so the sheet can learn of the account only by the refresh
        // below.
        Exec("INSERT INTO Code (lId, sCode, sCodeName, sType, byGrade, bEnd) VALUES (990, '1999', '外部', '资产', 1, 1)");
        d.SendMessage(WM_COMMAND, 50011);
        EXPECT_NE(std::string::npos, Codes(d).find("1999"));
    });
    EXPECT_EQ("真的要删除科目:管理费用(6602)吗?|真的要删除科目:应收账款(1122)吗?|在[已记帐凭证]中已使用本科目或其下级科目|非法的科目!",
              Texts(boxes));
    // Field gives "?" when no row has the code: 6602 is gone, while the refused 1122 is still
    // there.
    EXPECT_EQ("?", Field("lId", "6602"));
    EXPECT_NE("?", Field("lId", "1122"));
}

// Modify: view state first, "修改" opens the fields (a used account keeps
// its code), "确定" rewrites the row, Cancel in the edit state restores.
TEST_P(ChartWindowTest, ModifyRewritesTheRow)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CMqCwBursarDlg& d) {
        ASSERT_GT(d.SelectCode("140502"), 0);
        t::SetDialogScript(CBursarAddDlg::IDD, [&](CWnd* m) {
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m->m_hWnd, CBursarAddDlg::IDC_NAME)));
            Click(m, IDOK);  // 修改
            // 140502 is not used anywhere, so its code may be changed too; for 1122 below the same
            // field stays disabled.
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m->m_hWnd, CBursarAddDlg::IDC_CODE)));
            Type(m, CBursarAddDlg::IDC_NAME, "丙商品");
            Click(m, IDOK);  // 确定
            // After a successful write the dialog is back in the view state and one Cancel closes
            // it. The refused change further down stays in the edit state and needs two.
            Click(m, IDCANCEL);
        });
        d.SendMessage(WM_COMMAND, 50004);
        // The row is looked up again by its code, as the sheet may have been filled anew after the
        // change.
        const LONG row = d.SelectCode("140502");
        EXPECT_EQ("  丙商品", std::string(d.m_vcf.GetTextRC(row, 3).GetString()));

        ASSERT_GT(d.SelectCode("1122"), 0);
        t::SetDialogScript(CBursarAddDlg::IDD, [&](CWnd* m) {
            Click(m, IDOK);
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m->m_hWnd, CBursarAddDlg::IDC_CODE)));
            Type(m, CBursarAddDlg::IDC_NAME, "改名");
            // Answers the refusal raised by the OK below; the new name must then reach neither the
            // field after Cancel nor the database.
            boxes.Push(IDOK);
            Click(m, IDOK);
            Click(m, IDCANCEL);  // edit state: the stored values again
            CString name;
            m->GetDlgItemText(CBursarAddDlg::IDC_NAME, name);
            EXPECT_EQ("应收账款", std::string(name.GetString()));
            Click(m, IDCANCEL);
        });
        d.SendMessage(WM_COMMAND, 50004);
    });
    EXPECT_EQ("科目 1122 在[已记帐凭证]中已使用!", Texts(boxes));
    EXPECT_EQ("丙商品", Field("sCodeName", "140502"));
    EXPECT_EQ("应收账款", Field("sCodeName", "1122"));
}

DBTEST_ENGINES(ChartWindowTest);

}  // namespace
