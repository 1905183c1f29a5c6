// Guards the chart dialogs' buttons: the modify dialog's navigation moving
// to the wrong account or past the sheet's rows, the add dialog's rate and
// directory buttons opening nothing or the wrong window, and the chart's
// help and search commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BursarAddDlg.h"
#include "BursarDlg.h"
#include "BursarModifyDlg.h"
#include "ChartTestSupport.h"
#include "Controls.h"
#include "Dialog.h"
#include "ExchangeDlg.h"
#include "Help.h"
#include "MxMessageBox.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using charttest::CChartDbTest;

// Runs the chart dialog modally on the fixture account set and clicks through the windows it
// opens. Control passes through scripts registered by dialog id: Run registers one for the chart,
// DoModal calls it, and a command sent from inside it opens the next dialog, whose own script then
// runs before the command returns. The scripts are shared state and hold references to locals of
// the test, so they are cleared when a run ends.
class ChartButtonsTest : public CChartDbTest
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        // A fatal assertion leaves just the function it stands in. The wrapper makes a failure in
        // the base SetUp, such as a refused login, end this SetUp too.
        ASSERT_NO_FATAL_FAILURE(CChartDbTest::SetUp());
    }
    void TearDown() override { t::ClearDialogScripts(); }
    void Run(const std::function<void(CMqCwBursarDlg&)>& script)
    {
        CMqCwBursarDlg dlg(nullptr);
        t::SetDialogScript(CMqCwBursarDlg::IDD, [&](CWnd* d) {
            script(dlg);
            // Sent after every script, even one that a fatal assertion cut short, since that
            // returns from the script's own lambda. Without it the modal loop would not end and
            // the test would hang.
            d->SendMessage(WM_COMMAND, 50010);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
    }
    static HWND Item(CWnd* d, UINT id) { return ::GetDlgItem(d->m_hWnd, static_cast<int>(id)); }
};

TEST_P(ChartButtonsTest, NavigationMovesThroughTheChart)
{
    Run([&](CMqCwBursarDlg& d) {
        ASSERT_EQ(1, d.SelectCode("1001"));
        // Sheet rows count from 1, so the highest row number is also the row of the last account.
        const LONG rows = d.m_vcf.GetMaxRow();
        // The modify dialog comes up under the add dialog's id, so the script is registered for
        // that id and the cast below proves which of the two was opened.
        t::SetDialogScript(CBursarAddDlg::IDD, [&](CWnd* w) {
            auto* m = dynamic_cast<CBursarModifyDlg*>(w);
            ASSERT_NE(nullptr, m);
            EXPECT_TRUE(::IsWindowVisible(Item(w, CBursarAddDlg::IDC_NEXT)));
            struct Step
            {
                UINT button;
                const char* code;
                LONG row;
            };
            // The steps build on each other: each click starts from the row the one before left.
            // Row 1 stays 1 on PREV, two NEXT clicks reach row 3, LAST jumps to the end and a NEXT
            // there must not go to rows + 1.
            const Step steps[] = {
                {CBursarAddDlg::IDC_PREV, "1001", 1},  // the first: nothing before it
                {CBursarAddDlg::IDC_NEXT, "1002", 2},
                {CBursarAddDlg::IDC_NEXT, "100201", 3},
                {CBursarAddDlg::IDC_LAST, "6602", rows},
                {CBursarAddDlg::IDC_NEXT, "6602", rows},  // the last: the row stays in the sheet
                {CBursarAddDlg::IDC_PREV, "6001", rows - 1},
                {CBursarAddDlg::IDC_FIRST, "1001", 1},
            };
            for (const Step& s : steps) {
                t::Click(Item(w, s.button));
                // The remembered code, the row number and the text in the field are separate
                // copies of the position, so all three are compared after each click.
                EXPECT_EQ(s.code, std::string(m->m_strModifyCode.GetString())) << s.button;
                EXPECT_EQ(s.row, m->m_nRow) << s.button;
                CString code;
                w->GetDlgItemText(CBursarAddDlg::IDC_CODE, code);
                EXPECT_EQ(s.code, std::string(code.GetString()));
            }
            // The last step went back to 1001, so one NEXT shows 1002, and its name must have been
            // loaded along with the code.
            t::Click(Item(w, CBursarAddDlg::IDC_NEXT));
            CString name;
            w->GetDlgItemText(CBursarAddDlg::IDC_NAME, name);
            EXPECT_EQ("银行存款", std::string(name.GetString()));
            t::Click(Item(w, IDOK));  // the edit state hides the buttons
            EXPECT_FALSE(::IsWindowVisible(Item(w, CBursarAddDlg::IDC_NEXT)));
            t::Click(Item(w, IDCANCEL));
            EXPECT_TRUE(::IsWindowVisible(Item(w, CBursarAddDlg::IDC_NEXT)));
            // The Cancel before this one just left the edit state; this one closes the dialog.
            t::Click(Item(w, IDCANCEL));
        });
        d.SendMessage(WM_COMMAND, 50004);
    });
}

TEST_P(ChartButtonsTest, RateAndDirectoryButtonsOpenTheirWindows)
{
    Exec("UPDATE zAccountM SET bForeign = 1");
    // The base SetUp has logged in already, so the login is repeated for the session to begin with
    // the changed flag.
    m_set.LogOut();
    ASSERT_TRUE(m_set.LogIn());
    std::vector<UINT> opened;
    for (UINT idd : {UINT(CExchangeDlg::IDD), 531u, 501u, 550u, 701u})
        t::SetDialogScript(idd, [&opened, idd](CWnd* w) {
            opened.push_back(idd);
            static_cast<CDialog*>(w)->EndDialog(IDOK);
        });
    CBursarAddDlg* add = nullptr;
    t::SetDialogScript(CBursarAddDlg::IDD, [&](CWnd* w) {
        add = dynamic_cast<CBursarAddDlg*>(w);
        EXPECT_FALSE(::IsWindowVisible(Item(w, CBursarAddDlg::IDC_FIRST)));  // no navigation here
        EXPECT_FALSE(::IsWindowEnabled(Item(w, CBursarAddDlg::IDC_RATES)));
        t::Click(Item(w, CBursarAddDlg::IDC_FOREIGN));
        EXPECT_TRUE(::IsWindowEnabled(Item(w, CBursarAddDlg::IDC_RATES)));
        t::Click(Item(w, CBursarAddDlg::IDC_RATES));
        auto* box = static_cast<CComboBox*>(w->GetDlgItem(CBursarAddDlg::IDC_CURRENCY));
        // The rates window was opened and closed by the click above; afterwards the box must offer
        // one currency and have it chosen.
        EXPECT_EQ(1, box->GetCount());
        EXPECT_EQ(0, box->GetCurSel());
        for (UINT id : {UINT(CBursarAddDlg::IDC_DEPT_DIR), UINT(CBursarAddDlg::IDC_PERSON_DIR),
                        UINT(CBursarAddDlg::IDC_PROJECT_DIR), UINT(CBursarAddDlg::IDC_ENTER_DIR)})
            t::Click(Item(w, id));
        // Person accounting excludes the others, their buttons too.
        t::Click(Item(w, CBursarAddDlg::IDC_PERSON));
        EXPECT_FALSE(::IsWindowEnabled(Item(w, CBursarAddDlg::IDC_DEPT_DIR)));
        EXPECT_TRUE(::IsWindowEnabled(Item(w, CBursarAddDlg::IDC_PERSON_DIR)));
        t::Click(Item(w, IDCANCEL));
    });
    CBursarAddDlg dlg("", nullptr, "4222", "资产", 0, nullptr);
    dlg.DoModal();
    // Stays null if the script never ran or the window was of another type, so a dialog that
    // failed to open cannot pass.
    EXPECT_NE(nullptr, add);
    // Compares order as well as content: the rates button was clicked first, then the four
    // directory buttons. A button that opens nothing shortens the list, a wrong window changes a
    // number.
    EXPECT_EQ((std::vector<UINT>{126, 531, 501, 550, 701}), opened);
}

TEST_P(ChartButtonsTest, HelpSearchAndRefresh)
{
    Run([&](CMqCwBursarDlg& d) {
        d.SendMessage(WM_COMMAND, 50012);
        EXPECT_NE(nullptr, t::HelpWindow());
        // Changed directly in the database while the window is open, so the new name can reach row
        // 1 only if command 50011 reads the chart again.
        Exec("UPDATE Code SET sCodeName = '现金' WHERE sCode = '1001'");
        d.SendMessage(WM_COMMAND, 50011);
        EXPECT_EQ("现金", std::string(d.m_vcf.GetTextRC(1, 3).GetString()));
        EXPECT_EQ(1, d.m_vcf.GetRow());
    });
}

DBTEST_ENGINES(ChartButtonsTest);

}  // namespace
