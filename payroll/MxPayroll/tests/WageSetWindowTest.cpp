// Guards against a wage set window that opens a wage set outside its
// months, keeps a deleted wage set in its list, or leaves the program with
// a wage set open; and a business date that accepts a month the wage set
// does not have.
#include "GzNewWageSetWizard.h"
#include "GzWageSetDlg.h"
#include "GzWageSets.h"
#include "PayrollAppFixture.h"
#include "StepPictures.h"

namespace {

using namespace gztest;

// Adds nothing to PayrollAppTest. It gives the tests here a suite name of their own, which
// DBTEST_ENGINES at the end needs to instantiate them.
class PayrollWageSetWindow : public PayrollAppTest
{
};

// The wage set window comes twice: at the program's start, where the script opens wage set 1, and
// from the menu command, where it deletes wage set 2. Run's callback works between the two, with
// the main window up.
TEST_P(PayrollWageSetWindow, OpenAtStartBusinessDateAndDelete)
{
    // The action is moved out of the fixture, so m_wageSetAction cannot be used a second time
    // within one test.
    SetGzMainCommandAction(kGzCmdWageSet, std::move(m_wageSetAction));
    CRun run;
    ScriptSupervisor(run);  // business period 2003-05; the wage set has 2003-01 only
    std::vector<std::string> entries;
    int opens = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_WAGESET, [&](CWnd* w) {
        using namespace mx::ui::test;
        auto* d = static_cast<CGzWageSetDlg*>(w);
        // Emptied at every opening, so the check at the end sees the list of the second opening,
        // read before wage set 2 is deleted.
        entries.clear();
        for (int i = 0; i < d->m_list.GetCount(); ++i) {
            CString text;
            d->m_list.GetText(i, text);
            entries.push_back(text.GetString());
        }
        // The script is called once per opening of the window; the counter tells the opening at
        // start from the one by command.
        if (opens++ == 0) {
            // The edits take only what makes a month of 1-12 or a year up to
            // 2100; a refused character takes the selection with it.
            const struct
            {
                int nId;
                const char* lpszTyped;
                const char* lpszLeft;
            } typing[] = {
                {IDC_GZ_WS_MONTH, "13", "1"},
                {IDC_GZ_WS_MONTH, "a", ""},
                {IDC_GZ_WS_MONTH, "0", ""},
                {IDC_GZ_WS_MONTH, "12", "12"},
                {IDC_GZ_WS_YEAR, "2101", "210"},
                {IDC_GZ_WS_YEAR, "2003", "2003"},
            };
            // The rows run in order on the same two edits, so each starts from what the last one
            // left. "13" stops at "1", since 13 is no month, and the refused "a" then removes that
            // "1". The year ends at 2003, which the opening below needs.
            for (const auto& c : typing) {
                TypeText(::GetDlgItem(w->m_hWnd, c.nId), c.lpszTyped);
                char left[32] = {};
                ::GetDlgItemText(w->m_hWnd, c.nId, left, sizeof left);
                EXPECT_STREQ(c.lpszLeft, left) << c.lpszTyped << " typed into " << c.nId;
            }
            TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_MONTH), "5");
            Click(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_OPEN));  // month 5: refused, stays
            // ContinueModal is asked as well as IsWindow: a dialog that has already been ended can
            // still have its window while the script is running.
            EXPECT_TRUE(::IsWindow(w->m_hWnd) && d->ContinueModal());
            TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_MONTH), "1");
            EXPECT_TRUE(RenderToPng(w->m_hWnd, OutPath("WageSetWindow.png").c_str()));
            Click(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_OPEN));
            return;
        }
        // The second time: delete wage set 2, then leave with 1 open.
        d->m_list.SetCurSel(1);
        // Row 1 is wage set 2. The click asks for confirmation and then reports success; the
        // responder set up around the command answers both, and the list must shrink while the
        // window is still open.
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_DELETE));
        EXPECT_EQ(d->m_list.GetCount(), 1);
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_CANCEL));
    });
    int dates = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_BUSINESSDATE, [&](CWnd* w) {
        using namespace mx::ui::test;
        ++dates;
        // Month 3 is outside the wage set's single month, so OK leaves its message in run.boxes
        // and the dialog stays for the second try with month 1.
        TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_MONTH), "3");
        Click(::GetDlgItem(w->m_hWnd, IDOK));  // refused, stays
        TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_MONTH), "1");
        Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    // Starts at -1, which no wage set has here, so a callback that never ran cannot pass for a
    // result.
    LONG opened = -1, created = -1;
    int month = 0;
    std::vector<std::string> boxes;
    Run(run, [&](CGzMainDlg& d) {
        // Read before anything else is done: this is the state the start left behind, after month
        // 5 was refused and month 1 accepted.
        opened = g_lWageSetId;
        month = g_nMonth;
        mx::ui::test::PressKey(d.m_hWnd, VK_F5);
        GzNewWageSet spec;
        spec.sName = "第二套";
        spec.nYear = 2003;
        spec.nMonth = 1;
        CString error;
        // Made directly, without the wizard, so that the second opening has two entries and one
        // that can be deleted while wage set 1 stays open.
        EXPECT_TRUE(GzCreateWageSet(spec, created, error)) << error.GetString();
        mx::CMessageBoxResponder responder([](const CString&) {});
        // The answers are queued before the command because RunMainCommand returns only when the
        // window has closed. They are used in the order pushed.
        responder.Push(IDYES);  // 你是否真的要删除?
        responder.Push(IDOK);   // 删除工资套成功！
        RunMainCommand(&d, kGzCmdWageSet);
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
    });
    EXPECT_TRUE(run.main);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(dates, 1);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(entries, (std::vector<std::string>{"[1]   测试工资套", "[2]   第二套"}));
    EXPECT_EQ(boxes, (std::vector<std::string>{"你是否真的要删除?", "删除工资套成功！"}));
    // One message is from opening with month 5, the other from the business date with month 3.
    EXPECT_EQ(run.boxes, (std::vector<std::string>{"业务时间月份不对，应该是1月！", "业务时间月份不对，应该是1月！"}));
    EXPECT_EQ(set.SettingsCell("SELECT COUNT(*) FROM GzAccount WHERE lAccountId = 2"), "0");
    EXPECT_EQ(set.SettingsCell("SELECT COUNT(*) FROM _Log WHERE sMemo = '打开工资帐套1'"), "1")
        << "the refused open writes no usage row, the accepted one its own";
}

// Making and deleting a wage set need the wage set right: without it both
// are refused before anything is asked, made or logged; with it the wizard
// and the question come.
TEST_P(PayrollWageSetWindow, NewAndDeleteNeedTheWageSetRight)
{
    SetGzMainCommandAction(kGzCmdWageSet, std::move(m_wageSetAction));
    ASSERT_TRUE(Grant({-1}));
    CRun run;
    // The clerk logs in within 2003-01, the wage set's only month, so the opening at start is not
    // refused for its period.
    ScriptLogin(run, logintest::kClerk, "", "2003-01-10");
    int wizards = 0;
    mx::ui::test::SetDialogScript("CGzNewWageSetSheet", [&](CWnd* w) {
        ++wizards;
        // The wizard is only counted and cancelled, so this test makes no wage set. Pumping lets
        // the press take effect before the script returns.
        static_cast<CPropertySheet*>(w)->PressButton(PSBTN_CANCEL);
        mx::ui::PumpMessages();
    });
    // At start: the wage set opened in its month.
    mx::ui::test::SetDialogScript(IDD_GZ_WAGESET, [](CWnd* w) {
        static_cast<CGzWageSetDlg*>(w)->m_list.SetCurSel(0);
        mx::ui::test::TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_MONTH), "1");
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_OPEN));
    });
    std::vector<std::string> refused, granted;
    int logBefore = -1, logRefused = -1;
    // One sequence for both commands, without and with the right. An entry is selected again
    // before Delete, so that it has a wage set to act on whatever New did to the list.
    auto newAndDelete = [](CWnd* w) {
        using namespace mx::ui::test;
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_NEW));
        static_cast<CGzWageSetDlg*>(w)->m_list.SetCurSel(0);
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_DELETE));
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_CANCEL));
    };
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_EQ(g_lWageSetId, payrolltest::kWageSet);
        // Takes the place of the start's script for the same dialog, so it is set only after the
        // start has opened the wage set.
        mx::ui::test::SetDialogScript(IDD_GZ_WAGESET, newAndDelete);
        // Login and the opening at start may have written rows of their own, so the refusal is
        // judged by the difference and not by a fixed count.
        logBefore = std::atoi(set.SettingsCell("SELECT COUNT(*) FROM _Log").c_str());
        {
            // The inner block ends this responder before the next is set up; its texts are copied
            // out first. Two answers are queued, one for New and one for Delete.
            mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
            boxes.Push(IDOK);
            boxes.Push(IDOK);
            RunMainCommand(&d, kGzCmdWageSet);
            for (const auto& b : boxes.Boxes())
                refused.push_back(b.text.GetString());
        }
        logRefused = std::atoi(set.SettingsCell("SELECT COUNT(*) FROM _Log").c_str());
        // The right is added while the program runs, and the next command must honour it without a
        // new login.
        ASSERT_TRUE(Exec("INSERT INTO AccountUserAuth VALUES (300, 1, 2, " +
                         std::to_string(mqcw::SetRightId(mqcw::kModulePayroll, mqcw::kGzRightWageSets)) + ", 0)"));
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDNO);  // 你是否真的要删除?
        RunMainCommand(&d, kGzCmdWageSet);
        for (const auto& b : boxes.Boxes())
            granted.push_back(b.text.GetString());
    });
    EXPECT_TRUE(run.main);
    EXPECT_TRUE(run.boxes.empty());
    const std::string kNoRight = "你没有此项权限，请和帐套主管联系！";
    EXPECT_EQ(refused, (std::vector<std::string>{kNoRight, kNoRight}));
    EXPECT_EQ(logRefused, logBefore) << "a refused command writes no usage row";
    EXPECT_EQ(wizards, 1) << "the wizard only with the right";
    EXPECT_EQ(granted, (std::vector<std::string>{"你是否真的要删除?"}));
    EXPECT_EQ(set.SettingsCell("SELECT COUNT(*) FROM GzAccount WHERE lAccountId = 1"), "1");
}

// The window's script clicks just New, so each opening leads to the wizard. The first run, at
// start, makes wage set 2 from a template; the second, by command, makes wage set 3 page by page.
TEST_P(PayrollWageSetWindow, NewWageSetsThroughTheWizard)
{
    SetGzMainCommandAction(kGzCmdWageSet, std::move(m_wageSetAction));
    CRun run;
    ScriptSupervisor(run);
    int wizards = 0;
    // The step pictures of a page: the first nDone steps drawn done, the others not yet.
    const auto steps = [](CWnd& page, int nDone) {
        static const int kPictures[] = {1252, 1258, 1259, 1260};
        // With nDone = 2, pictures 0 and 1 must show as done and 2 and 3 as to come; with 4, all
        // are done.
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(basetest::ShownPixels(page.m_hWnd, kPictures[k]) ==
                        basetest::StepPixels(k, k < nDone ? EWizardStep::Done : EWizardStep::ToCome, 24))
                << "step " << k + 1 << " with " << nDone << " done";
    };
    mx::ui::test::SetDialogScript(IDD_GZ_WAGESET, [](CWnd* w) {
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_WS_NEW));
    });
    mx::ui::test::SetDialogScript("CGzNewWageSetSheet", [&](CWnd* w) {
        using namespace mx::ui::test;
        mx::ui::PumpMessages();
        auto* sheet = static_cast<CGzNewWageSetSheet*>(w);
        CWnd& one = sheet->m_one;
        // The first page has no page before it: ‹ 上一步 stays disabled, with
        // a template chosen or not.
        const auto backDisabled = [&](const char* when) {
            HWND back = ::GetDlgItem(sheet->m_hWnd, ID_WIZBACK);
            // The handle is tested too: IsWindowEnabled is false for a missing window, so a sheet
            // without the button would otherwise pass.
            EXPECT_TRUE(back && !::IsWindowEnabled(back)) << "上一步 enabled on page one " << when;
        };
        backDisabled("at the start");
        if (wizards++ == 0) {
            // A template finishes from the first page.
            TypeText(::GetDlgItem(one.m_hWnd, IDC_GZ_NEWWS_NAME), "模板工资套");
            steps(one, 0);
            SelectItem(::GetDlgItem(one.m_hWnd, IDC_GZ_NEWWS_TEMPLATE), 1);
            backDisabled("with a template");
            steps(one, 4);  // a template does every step
            // Item 0 is the choice without a template. Going back to it must take the done marks
            // away again, not just set them once.
            SelectItem(::GetDlgItem(one.m_hWnd, IDC_GZ_NEWWS_TEMPLATE), 0);
            steps(one, 0);
            SelectItem(::GetDlgItem(one.m_hWnd, IDC_GZ_NEWWS_TEMPLATE), 1);
            EXPECT_TRUE(RenderToPng(w->m_hWnd, OutPath("NewWageSetWizard.png").c_str()));
            backDisabled("as drawn");
            sheet->PressButton(PSBTN_FINISH);
            mx::ui::PumpMessages();
            return;
        }
        // Without a template: every page, rounding off, a short account.
        TypeText(::GetDlgItem(one.m_hWnd, IDC_GZ_NEWWS_NAME), "手工工资套");
        sheet->PressButton(PSBTN_NEXT);
        mx::ui::PumpMessages();
        sheet->PressButton(PSBTN_BACK);  // page one again, and a template tried there
        mx::ui::PumpMessages();
        EXPECT_EQ(0, sheet->GetActiveIndex());
        backDisabled("back from page two");
        SelectItem(::GetDlgItem(one.m_hWnd, IDC_GZ_NEWWS_TEMPLATE), 1);
        backDisabled("back from page two with a template");
        SelectItem(::GetDlgItem(one.m_hWnd, IDC_GZ_NEWWS_TEMPLATE), 0);
        sheet->PressButton(PSBTN_NEXT);
        mx::ui::PumpMessages();
        steps(sheet->m_two, 1);
        // Switches rounding off, which is read back below as bKoul 0 and lSelectMoney 8191.
        Click(::GetDlgItem(sheet->m_two.m_hWnd, IDC_GZ_NEWWS_KOUL));
        sheet->PressButton(PSBTN_NEXT);
        mx::ui::PumpMessages();
        steps(sheet->m_thr, 2);
        TypeText(::GetDlgItem(sheet->m_thr.m_hWnd, IDC_GZ_NEWWS_ACCLEN), "30");
        // The refusal keeps page three, so after 16 is typed a single Next reaches the last page.
        sheet->PressButton(PSBTN_NEXT);  // refused: more than 29
        mx::ui::PumpMessages();
        TypeText(::GetDlgItem(sheet->m_thr.m_hWnd, IDC_GZ_NEWWS_ACCLEN), "16");
        sheet->PressButton(PSBTN_NEXT);
        mx::ui::PumpMessages();
        steps(sheet->m_for, 3);
        EXPECT_TRUE(RenderToPng(w->m_hWnd, OutPath("NewWageSetWizardLast.png").c_str()));
        // The last page shows 完成 in place of Next, and a click on it finishes.
        HWND finish = ::GetDlgItem(sheet->m_hWnd, ID_WIZFINISH);
        EXPECT_TRUE(::IsWindowVisible(finish) && ::IsWindowEnabled(finish));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(sheet->m_hWnd, ID_WIZNEXT)));
        Click(finish);
        mx::ui::PumpMessages();
    });
    mx::ui::test::SetDialogScript(IDD_GZ_DEPTMANAGE, [](CWnd* w) {
        // The same choice serves both wage sets, hence two GzDept rows for each at the end.
        static_cast<CGzDeptManageDlg*>(w)->ToggleItem(2);  // 华东组 and 销售部
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    LONG first = -1, second = -1;
    Run(run, [&](CGzMainDlg& d) {
        first = g_lWageSetId;
        RunMainCommand(&d, kGzCmdWageSet);
        second = g_lWageSetId;
    });
    EXPECT_TRUE(run.main);
    EXPECT_EQ(wizards, 2);
    // The fixture's own wage set has id 1, so the new ones get 2 and 3.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(run.boxes, (std::vector<std::string>{"帐号长度不能超过29或者小于1"}));
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzSetItem WHERE lAccountId = 2"), "11");
    EXPECT_EQ(set.SettingsCell("SELECT sName FROM GzAccount WHERE lAccountId = 2"), "模板工资套");
    EXPECT_EQ(set.SettingsCell("SELECT lAccountLen FROM GzAccount WHERE lAccountId = 3"), "16");
    EXPECT_EQ(set.SettingsCell("SELECT bKoul FROM GzAccount WHERE lAccountId = 3"), "0");
    EXPECT_EQ(set.SettingsCell("SELECT lSelectMoney FROM GzAccount WHERE lAccountId = 3"), "8191");
    for (int id : {2, 3})
        EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzDept WHERE lAccountId = " + std::to_string(id)), "2") << id;
    // "0" shows that the data table exists and is empty; a query on a table that is not there
    // would give "?".
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzData3"), "0");
    EXPECT_EQ(set.SettingsCell("SELECT COUNT(*) FROM _Log WHERE sMemo = '创建并打开工资帐套2'"), "1");
    EXPECT_EQ(set.SettingsCell("SELECT COUNT(*) FROM _Log WHERE sMemo = '创建并打开工资帐套3'"), "1");
}

// A TEST_P suite runs nothing until it is instantiated.
DBTEST_ENGINES(PayrollWageSetWindow);

}  // namespace
