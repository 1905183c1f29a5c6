// Guards the plan report windows and the department analysis against a
// wizard that offers the wrong subjects or departments, leaves a page
// without a way on, or ends as finished when cancelled; a grid whose cells
// are not the figures of the report; a drill into the subject report that
// takes the wrong department or item or skips its right; and the windows'
// pictures (PNG) of each report and of a preview page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "AssistantWindows.h"
#include "BranchAnalyse.h"
#include "ComboPick.h"
#include "Dialog.h"
#include "FilterConditionDlg.h"
#include "MxMessageBox.h"
#include "PlanExecution.h"
#include "MqCwTrans.h"
#include "PlanFixture.h"
#include "PlanSetup.h"
#include "PlanSetupReport.h"
#include "PlanWizard.h"
#include "PropertySheet.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using namespace mx::assistant;

class PlanWindowTest : public plantest::PlanFixture
{
protected:
    // Outside the launcher modes the rights string decides, which a case changes.
    const char* StartMode() const override { return nullptr; }
    static void SetRight(int n, bool granted) { g_lpLogonUserInfo->lpszAuth[n - 1] = granted ? 'Y' : 'N'; }
    void SetUpSet() override
    {
        PlanFixture::SetUpSet();
        mx::ui::InitApplication();
    }
    void TearDownSet() override { t::ClearDialogScripts(); }

    static HWND Page(CWnd* sheet) { return static_cast<CPropertySheet*>(sheet)->GetActivePage()->m_hWnd; }
    static int Index(CWnd* sheet) { return static_cast<CPropertySheet*>(sheet)->GetActiveIndex(); }
    // The active page's three step pictures: 32 pixels square, the current
    // step's its own, the ones before done, the ones after to come.
    static void ExpectSteps(CWnd* sheet)
    {
        const int at = Index(sheet);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("page " + std::to_string(at) + ", step " + std::to_string(k));
            HWND w = ::GetDlgItem(Page(sheet), 3110 + k);
            ASSERT_NE(nullptr, w);
            auto h = reinterpret_cast<HBITMAP>(::SendMessage(w, STM_GETIMAGE, IMAGE_BITMAP, 0));
            ASSERT_NE(nullptr, h);
            BITMAP bm{};
            ASSERT_NE(0, ::GetObject(h, sizeof bm, &bm));
            EXPECT_EQ(32, bm.bmWidth);
            EXPECT_EQ(32, bm.bmHeight);
            EXPECT_EQ(h, mx::assistant::WizardStepBitmap(k, at));
            CRect rc;
            ::GetClientRect(w, &rc);
            EXPECT_GE(rc.Width(), 32);
            EXPECT_GE(rc.Height(), 32);
        }
    }
    static std::vector<std::string> Texts(HWND list)
    {
        std::vector<std::string> out;
        const int n = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = {};
            ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.emplace_back(text);
        }
        return out;
    }
    static void SelectMonth(HWND combo, int month)
    {
        EXPECT_TRUE(auxtest::SelectComboData(combo, month)) << "no month " << month;
    }
    // The month page: start and end, then Finish.
    static void Months(CWnd* sheet, int first, int last)
    {
        ASSERT_EQ(2, Index(sheet));
        SelectMonth(::GetDlgItem(Page(sheet), 2201), first);
        SelectMonth(::GetDlgItem(Page(sheet), 2202), last);
        t::Click(::GetDlgItem(sheet->m_hWnd, ID_WIZFINISH));
    }
    // Every cell of the grid against the block table it was written from.
    static void ExpectGridShowsTable(CPlanBlockWindow& w)
    {
        const CBlockTable& table = w.Table();
        LONG row = 0;
        for (const CBlock& b : table.blocks) {
            EXPECT_EQ(std::string(b.strKey0.GetString()), std::string(w.m_grid.GetCellText(row, 0).GetString()));
            for (size_t r = 0; r < b.rowLabels.size(); ++r, ++row) {
                EXPECT_EQ(std::string(w.Layout().pszRowLabels[b.rowLabels[r]]),
                          std::string(w.m_grid.GetCellText(row, w.Layout().nKeys).GetString()));
                for (size_t g = 0; g < table.groups.size(); ++g) {
                    const CBlockValue& v = b.cells[r][g];
                    const LONG money = BlockGroupColumn(w.Layout(), table, g) + BlockGroupWidth(table.groups[g].kind) - 1;
                    SCOPED_TRACE("row " + std::to_string(row) + " group " + std::to_string(g));
                    if (v.kind == CBlockValue::Text)
                        EXPECT_EQ(std::string(v.strText.GetString()), std::string(w.m_grid.GetCellText(row, money).GetString()));
                    else if (v.kind == CBlockValue::Rate)
                        EXPECT_NEAR(v.dRate, w.m_grid.GetCellNumber(row, money), 0.005);  // shown to the cent
                    else if (v.kind == CBlockValue::Amount && v.a.mMoney.int64 != 0)
                        EXPECT_NEAR(static_cast<double>(v.a.mMoney.int64) / 10000.0, w.m_grid.GetCellNumber(row, money),
                                    1e-9);
                    else
                        EXPECT_EQ("", std::string(w.m_grid.GetCellText(row, money).GetString()));
                }
            }
        }
        EXPECT_EQ(row, w.m_grid.GetRowCount());
    }
    template <class TWindow>
    TWindow* Open()
    {
        auto* w = new TWindow(nullptr);
        if (!w->OnCommandQuery()) {
            delete w;
            return nullptr;
        }
        EXPECT_TRUE(w->CreateTheDialog(TWindow::IDD, g_pDlgWnd));
        w->RefreshDisplay();
        mx::ui::PumpMessages();
        return w;
    }
    // F1 on a window: the help page it opens.
    static std::string Help(CWnd* w)
    {
        ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
        HELPINFO info{};
        info.cbSize = sizeof info;
        w->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        const std::string page = t::HelpPage();
        ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
        return page;
    }
    void Picture(CWnd* w, const std::string& name)
    {
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/" + name + ".png").c_str()));
    }
};

// 部门计划执行报告 through its wizard: the subjects kept by department with
// plans and their parents, the departments of the chosen subjects' plans,
// months; the grid shows the report's table; 50066 and the drill open the
// subject report for the column's department.
TEST_P(PlanWindowTest, DepartmentReportThroughItsWizard)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::vector<std::string> subjects, depts;
    t::SetDialogScript("CPlanMBranchSheet", [&](CWnd* d) {
        subjects = Texts(::GetDlgItem(Page(d), 10000));
        // Next with nothing chosen says so and stays.
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        EXPECT_EQ(0, Index(d));
        t::Click(::GetDlgItem(Page(d), 2011));
        ExpectSteps(d);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        ASSERT_EQ(1, Index(d));
        ExpectSteps(d);
        depts = Texts(::GetDlgItem(Page(d), 10000));
        t::Click(::GetDlgItem(Page(d), 2011));
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/PlanBranchWizard.png").c_str()));
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        ExpectSteps(d);
        Months(d, 1, 3);
    });
    CPlanBranchResultDlg* w = Open<CPlanBranchResultDlg>();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ("请选择科目", std::string(boxes.Boxes().at(0).text.GetString()));
    // 6602 through its leaves; 5001 (CD); 6001 keeps no department.
    EXPECT_EQ((std::vector<std::string>{"5001 生产成本", "6602 管理费用", "660201 办公费", "660202 差旅费"}), subjects);
    EXPECT_EQ((std::vector<std::string>{"销售部(02)", "行政部(01)"}), depts) << "sorted by the system's order";
    ASSERT_EQ(5u, w->Table().blocks.size()) << "four subjects and 费用科目";
    ExpectGridShowsTable(*w);
    EXPECT_EQ("费用科目", std::string(w->m_grid.GetCellText(16, 0).GetString()));
    Picture(w, "PlanBranchReport");
    // A preview page.
    t::SetDialogScript(237, [&](CWnd* p) {
        EXPECT_EQ(2, w->m_grid.GetFixedColCount());
        Picture(p, "PlanBranchPreview");
        static_cast<CDialog*>(p)->EndDialog(IDCANCEL);
    });
    w->SendMessage(WM_COMMAND, 50001);
    // The drill: a column before the departments refuses, a department's opens.
    boxes.Push(IDOK);
    w->OpenSubjectReport(2);
    EXPECT_EQ("请将光标移至所查部门的那一列", std::string(boxes.Boxes().back().text.GetString()));
    LONG rows = -1;
    CString dept;
    t::SetDialogScript(579, [&](CWnd* d) {
        auto* s = static_cast<CPlanSubjectResultDlg*>(d);
        rows = s->m_grid.GetRowCount();
        dept = s->m_grid.GetCellText(0, 0);
        EXPECT_EQ(m_d2, s->m_lSelected);
        Picture(d, "PlanSubjectByDept");
        EXPECT_EQ("assistant.html#plan-branch", Help(d));
        static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
    });
    w->OpenSubjectReport(BlockGroupColumn(w->Layout(), w->Table(), 1));  // 销售部, first in sorted order
    // Department 02 has plans only on 660202 (and 5001 in February): 5001, 6602, 660202 and 合计.
    EXPECT_EQ(4, rows);
    EXPECT_STREQ("5001", dept.GetString());
    // The subject report's own right (20) decides, not the department report's (21).
    SetRight(20, false);
    t::SetDialogScript(579, [](CWnd* d) {
        ADD_FAILURE() << "opened without its right";
        static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
    });
    const size_t before = boxes.Boxes().size();
    boxes.Push(IDOK);
    w->OpenSubjectReport(BlockGroupColumn(w->Layout(), w->Table(), 1));
    EXPECT_EQ(before + 1, boxes.Boxes().size()) << "the refusal is said";
    SetRight(20, true);
    // Two departments of one name: their title cells stay apart.
    CBlockTable same;
    same.groups = {{"合计", CBlockGroup::MoneyOnly}, {"行政部", CBlockGroup::MoneyOnly}, {"行政部", CBlockGroup::QtyMoney}};
    WriteBlockTable(w->m_grid, w->Layout(), same);
    EXPECT_EQ(8, w->m_grid.GetColCount());
    w->m_grid.SetOpFocus(TRUE);  // the title cells are read at the head
    EXPECT_STREQ("行政部", w->m_grid.GetGridTitleCellCaption("Item5").GetString());
    EXPECT_STREQ("行政部", w->m_grid.GetGridTitleCellCaption("行政部7").GetString());
    EXPECT_STREQ("数量", w->m_grid.GetGridTitleCellCaption("Item6").GetString());
    w->m_grid.SetOpFocus(FALSE);
    w->DestroyWindow();
}

// A parent chosen alone finds no department: the message, and the wizard
// stays on the department page (empty, Next refused) with Back open.
TEST_P(PlanWindowTest, AnEmptyDepartmentPageStaysWithItsMessage)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    t::SetDialogScript("CPlanMBranchSheet", [&](CWnd* d) {
        HWND list = ::GetDlgItem(Page(d), 10000);
        const std::vector<std::string> texts = Texts(list);
        const auto it = std::find(texts.begin(), texts.end(), "6602 管理费用");
        ASSERT_NE(texts.end(), it);
        t::SelectItem(list, static_cast<int>(it - texts.begin()));
        t::Click(::GetDlgItem(Page(d), 2013));
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        EXPECT_EQ("没有查到符合要求的部门", std::string(boxes.Boxes().back().text.GetString()));
        EXPECT_EQ(1, Index(d));
        EXPECT_TRUE(::IsWindowVisible(Page(d)));
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        EXPECT_EQ("请选择部门", std::string(boxes.Boxes().back().text.GetString()));
        EXPECT_EQ(1, Index(d));
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZBACK));
        EXPECT_EQ(0, Index(d));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(nullptr, Open<CPlanBranchResultDlg>());
}

// A cancelled first wizard opens nothing.
TEST_P(PlanWindowTest, ACancelledWizardOpensNothing)
{
    // Through the navigator's runners, which the windows registered.
    for (const char* sheet : {"CPlanMBranchSheet", "CPlanMProjectSheet", "CBranchMAnalyseSheet"})
        t::SetDialogScript(sheet, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); });
    t::SetDialogScript(CPlanSubjectQueryDlg::IDD, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); });
    for (AssistantWindow w : {AssistantWindow::PlanBranch, AssistantWindow::PlanProject, AssistantWindow::BranchAnalyse,
                              AssistantWindow::PlanSubject}) {
        ASSERT_NE(nullptr, FindAssistantWindow(w));
        EXPECT_EQ(IDCANCEL, RunAssistantWindow(w));
    }
    EXPECT_EQ(nullptr, Open<CPlanBranchResultDlg>());
}

// 项目计划执行报告: a class, a condition row that picks one item by name, the
// subjects with item plans; its block, the 合计, and the drill for the item.
TEST_P(PlanWindowTest, ProjectReportThroughItsWizard)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::vector<std::string> subjects;
    t::SetDialogScript("CPlanMProjectSheet", [&](CWnd* d) {
        HWND page = Page(d);
        char cls[64] = {};
        ::GetWindowText(::GetDlgItem(page, 2211), cls, sizeof cls);
        EXPECT_STREQ("01 工程", cls);
        t::SelectItem(::GetDlgItem(page, CPlanMProjectPage1::RowId(0, 1)), 2);  // 名称
        t::SelectItem(::GetDlgItem(page, CPlanMProjectPage1::RowId(0, 2)), 3);  // =
        t::TypeText(::GetDlgItem(page, CPlanMProjectPage1::RowId(0, 3)), "一号工程");
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        ASSERT_EQ(1, Index(d));
        subjects = Texts(::GetDlgItem(Page(d), 10000));
        t::Click(::GetDlgItem(Page(d), 2011));
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        Months(d, 1, 3);
    });
    CPlanProjectResultDlg* w = Open<CPlanProjectResultDlg>();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ((std::vector<std::string>{"5001 生产成本", "6001 主营业务收入"}), subjects);
    EXPECT_STREQ("FIELD1='一号工程'", w->m_strCondition.GetString());
    ASSERT_EQ(1u, w->m_shown.size());
    ASSERT_EQ(2u, w->Table().blocks.size());
    ExpectGridShowsTable(*w);
    EXPECT_EQ("贷", std::string(w->m_grid.GetCellText(0, 1 + 1).GetString()));
    Picture(w, "PlanProjectReport");
    boxes.Push(IDOK);
    w->OpenSubjectReport(5);
    EXPECT_EQ("请先选择一条项目记录!", std::string(boxes.Boxes().back().text.GetString()));
    LONG selected = 0;
    t::SetDialogScript(579, [&](CWnd* d) {
        selected = static_cast<CPlanSubjectResultDlg*>(d)->m_lSelected;
        Picture(d, "PlanSubjectByItem");
        EXPECT_EQ("assistant.html#plan-project", Help(d));
        static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
    });
    w->OpenSubjectReport(2);
    EXPECT_EQ(1, selected);
    w->DestroyWindow();
}

// 部门收支分析表: leaf department subjects and every department; its blocks,
// the format, tabs and filter refill from the same conditions.
TEST_P(PlanWindowTest, DepartmentAnalysisWithTabsAndFilter)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::vector<std::string> subjects, depts;
    t::SetDialogScript("CBranchMAnalyseSheet", [&](CWnd* d) {
        subjects = Texts(::GetDlgItem(Page(d), 10000));
        t::Click(::GetDlgItem(Page(d), 2011));
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        depts = Texts(::GetDlgItem(Page(d), 10000));
        t::Click(::GetDlgItem(Page(d), 2013));  // 行政部
        t::Click(::GetDlgItem(Page(d), 2013));  // 销售部
        ExpectSteps(d);
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/BranchAnalyseWizard.png").c_str()));
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        ExpectSteps(d);
        Months(d, 1, 12);
    });
    CBranchAnalyseResultDlg* w = Open<CBranchAnalyseResultDlg>();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ((std::vector<std::string>{"5001 生产成本", "660201 办公费", "660202 差旅费", "660203 材料费"}), subjects);
    EXPECT_EQ("行政部 (01)", depts.at(0));
    ASSERT_EQ(5u, w->Table().blocks.size());
    ExpectGridShowsTable(*w);
    Picture(w, "BranchAnalyse");
    w->SendMessage(WM_COMMAND, CBranchAnalyseResultDlg::ID_TAB_INCOME);
    EXPECT_TRUE(w->Table().blocks.empty()) << "no credit subject chosen";
    w->SendMessage(WM_COMMAND, CBranchAnalyseResultDlg::ID_TAB_ALL);
    t::SetDialogScript(CFilterConditionDlg::IDD, [](CWnd* d) {
        t::Click(::GetDlgItem(d->m_hWnd, CFilterConditionDlg::kRadios[1]));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, 50058);
    ASSERT_EQ(5u, w->Table().blocks.size());
    EXPECT_EQ(1u, w->Table().blocks[0].rowLabels.size());
    ExpectGridShowsTable(*w);
    t::SelectItem(::GetDlgItem(w->m_hWnd, CBranchAnalyseResultDlg::IDC_FORMAT), 3);
    EXPECT_EQ(3, w->m_nFormat);
    EXPECT_EQ(CBlockGroup::QtyForeign, w->Table().groups[0].kind);
    Picture(w, "BranchAnalyseQtyForeign");
    w->DestroyWindow();
}

// 科目计划执行报告 from its conditions: the subjects with plans and their
// parents offered, the chosen ones' rows and total as the figures give them;
// without any plan the conditions say so and nothing opens.
TEST_P(PlanWindowTest, SubjectReportThroughItsConditions)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::vector<std::string> offered;
    t::SetDialogScript(CPlanSubjectQueryDlg::IDD, [&](CWnd* d) {
        offered = Texts(::GetDlgItem(d->m_hWnd, CPlanSubjectQueryDlg::IDC_AVAILABLE));
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));  // nothing chosen yet
        t::Click(::GetDlgItem(d->m_hWnd, 2011));
        SelectMonth(::GetDlgItem(d->m_hWnd, CPlanSubjectQueryDlg::IDC_END), 2);
        t::TypeText(::GetDlgItem(d->m_hWnd, CPlanSubjectQueryDlg::IDC_NAME), "一季度计划执行报告");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    CPlanSubjectResultDlg* w = Open<CPlanSubjectResultDlg>();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ("请选择科目", std::string(boxes.Boxes().at(0).text.GetString()));
    EXPECT_EQ((std::vector<std::string>{"5001 生产成本", "6001 主营业务收入", "660201 办公费", "6602 管理费用",
                                        "660202 差旅费"}),
              offered);
    EXPECT_EQ(1, w->m_nFirst);
    EXPECT_EQ(2, w->m_nLast);
    ASSERT_EQ(static_cast<LONG>(w->m_rows.size()) + 1, w->m_grid.GetRowCount());
    for (size_t r = 0; r < w->m_rows.size(); ++r) {
        EXPECT_EQ(std::string(w->m_rows[r].strCode.GetString()),
                  std::string(w->m_grid.GetCellText(static_cast<LONG>(r), 0).GetString()));
        EXPECT_NEAR(static_cast<double>(w->m_rows[r].actual.int64) / 10000.0,
                    w->m_grid.GetCellNumber(static_cast<LONG>(r), 2), 1e-9);
        EXPECT_NEAR(static_cast<double>(w->m_rows[r].plan.int64) / 10000.0,
                    w->m_grid.GetCellNumber(static_cast<LONG>(r), 3), 1e-9);
    }
    EXPECT_STREQ("合计", w->m_grid.GetCellText(w->m_grid.GetRowCount() - 1, 0).GetString());
    CString title;
    w->GetDlgItemText(1010, title);
    EXPECT_STREQ("一季度计划执行报告", title.GetString());
    Picture(w, "PlanSubjectReport");
    EXPECT_EQ("assistant.html#plan-subject", Help(w));
    w->DestroyWindow();

    Exec("DELETE FROM Plan");
    t::SetDialogScript(CPlanSubjectQueryDlg::IDD, [](CWnd*) { ADD_FAILURE() << "the conditions stay open"; });
    boxes.Push(IDOK);
    EXPECT_EQ(nullptr, Open<CPlanSubjectResultDlg>());
    EXPECT_EQ("没有查到符合要求的科目。", std::string(boxes.Boxes().back().text.GetString()));
}

// 计划编制 from the navigator's runner: a line confirmed, a month typed and
// stored, a failed store said with the stored line shown again, a refused
// and an accepted generation for the line, the subject then locked, and the
// setup report with its filter.
TEST_P(PlanWindowTest, PlanSetupStoresGeneratesAndReports)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string line = " FROM Plan WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '660201') AND lDeptId = " +
                             std::to_string(m_d1);
    std::vector<std::string> reportRows;
    std::string filterRefusal;
    t::SetDialogScript(CPlanSetupDlg::IDD, [&](CWnd* d) {
        auto* w = static_cast<CPlanSetupDlg*>(d);
        t::TypeText(::GetDlgItem(d->m_hWnd, CPlanSetupDlg::IDC_SUBJECT), "660201");
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, CPlanSetupDlg::IDC_DEPT)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, CPlanSetupDlg::IDC_ITEM)));
        t::TypeText(::GetDlgItem(d->m_hWnd, CPlanSetupDlg::IDC_DEPT), "行政部");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        EXPECT_TRUE(w->m_bEditable);
        EXPECT_DOUBLE_EQ(150.0, w->m_grid.GetCellNumber(0, 3));
        EXPECT_DOUBLE_EQ(5.0, w->m_grid.GetCellNumber(0, 2));
        EXPECT_DOUBLE_EQ(40.0, w->m_grid.GetCellNumber(2, 3));
        // July typed: a row of its own.
        w->m_grid.SetCellText(6, 3, "1234.56");
        w->OnGridEdited(6, 3, nullptr);
        EXPECT_EQ("1234.56", Cell("SELECT mPPlan" + line + " AND byPeroid = 7").substr(0, 7));
        // A store that fails is said, and the stored plan shown again.
        CMqCwTrans::FailStatement(1);
        boxes.Push(IDOK);
        w->m_grid.SetCellText(6, 3, "99");
        w->OnGridEdited(6, 3, nullptr);
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(1u, boxes.Boxes().size());
        EXPECT_DOUBLE_EQ(1234.56, w->m_grid.GetCellNumber(6, 3));
        EXPECT_DOUBLE_EQ(1234.56, std::stod(Cell("SELECT mPPlan" + line + " AND byPeroid = 7")));
        Picture(d, "PlanSetup");
        // Generation for the line at 110 % of last year's plan; 201 refused first
        // (the edit takes digits only).
        w->SendMessage(WM_COMMAND, IDOK);  // 确定 again: the line confirmed
        t::SetDialogScript(CPlanGenerateDlg::IDD, [&](CWnd* g) {
            t::Click(::GetDlgItem(g->m_hWnd, CPlanGenerateDlg::IDC_CURRENT));
            t::Click(::GetDlgItem(g->m_hWnd, CPlanGenerateDlg::IDC_LAST));
            t::TypeText(::GetDlgItem(g->m_hWnd, CPlanGenerateDlg::IDC_PERCENT), "201");
            boxes.Push(IDOK);
            t::Click(::GetDlgItem(g->m_hWnd, IDOK));
            EXPECT_TRUE(::IsWindowVisible(g->m_hWnd));
            t::TypeText(::GetDlgItem(g->m_hWnd, CPlanGenerateDlg::IDC_PERCENT), "110");
            t::Click(::GetDlgItem(g->m_hWnd, IDOK));
        });
        w->SendMessage(WM_COMMAND, 50082);
        EXPECT_EQ("比例数必须是5到200之间的整数", std::string(boxes.Boxes().back().text.GetString()));
        EXPECT_EQ("4", Cell("SELECT COUNT(*)" + line));
        EXPECT_EQ("3", Cell("SELECT COUNT(*)" + line + " AND mPPlan > 5.49 AND mPPlan < 5.51"));
        EXPECT_EQ("110", std::string(w->m_strPercent.GetString()));
        // The generated subject is locked for the window's life.
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        EXPECT_EQ("科目被锁定,不能使用!", std::string(boxes.Boxes().back().text.GetString()));
        // 结构: the setup report, its parents above their subjects, and its filter.
        t::SetDialogScript(CPlanSetupResultDlg::IDD, [&](CWnd* r) {
            auto* report = static_cast<CPlanSetupResultDlg*>(r);
            for (LONG i = 0; i < report->m_grid.GetRowCount(); ++i)
                reportRows.push_back(std::string(report->m_grid.GetCellText(i, 0).GetString()) + "|" +
                                     report->m_grid.GetCellText(i, 1).GetString() + "|" +
                                     report->m_grid.GetCellText(i, 2).GetString());
            Picture(r, "PlanSetupReport");
            t::SetDialogScript(CPlanFilterDlg::IDD, [&](CWnd* f) {
                t::TypeText(::GetDlgItem(f->m_hWnd, CPlanFilterDlg::IDC_DEPT), "无此部门");
                boxes.Push(IDOK);
                t::Click(::GetDlgItem(f->m_hWnd, IDOK));
                filterRefusal = boxes.Boxes().back().text.GetString();
                ::SetWindowText(::GetDlgItem(f->m_hWnd, CPlanFilterDlg::IDC_DEPT), "");
                t::TypeText(::GetDlgItem(f->m_hWnd, CPlanFilterDlg::IDC_FROM), "6001");
                t::TypeText(::GetDlgItem(f->m_hWnd, CPlanFilterDlg::IDC_TO), "6001");
                t::Click(::GetDlgItem(f->m_hWnd, IDOK));
            });
            report->SendMessage(WM_COMMAND, 50058);
            EXPECT_EQ(3, report->m_grid.GetRowCount()) << "6001, its two items, and no parent";
            static_cast<CDialog*>(r)->EndDialog(IDCANCEL);
        });
        w->SendMessage(WM_COMMAND, 50066);
        static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(IDOK, RunAssistantWindow(AssistantWindow::PlanSetup));
    EXPECT_EQ("非法的部门", filterRefusal);
    const std::vector<std::string> expected = {
        "5001 生产成本||", "5001 生产成本|行政部|一号工程", "5001 生产成本|销售部|二号工程",
        "6001 主营业务收入||", "6001 主营业务收入||一号工程", "6001 主营业务收入||二号工程",
        "6602 管理费用||", "660201 办公费||", "660201 办公费|行政部|",
        "660202 差旅费||", "660202 差旅费|销售部|"};
    EXPECT_EQ(expected, reportRows);
}

// 计划编制报告 over a year of plans on every key of each subject: each row's
// months and year total are the plan table's sums for its subject (the leaves
// under a parent), department and item, in plain SQL, to the cent.
TEST_P(PlanWindowTest, PlanSetupReportSumsEachRowsPlans)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct
    {
        const char* code;
        std::vector<LONG> depts, items;
    } keys[] = {{"660201", {m_d1, m_d2}, {0}}, {"660202", {m_d1, m_d2}, {0}}, {"6001", {0}, {1, 2}}, {"5001", {m_d1, m_d2}, {1, 2}}};
    int id = 100;
    for (const auto& k : keys)
        for (const LONG d : k.depts)
            for (const LONG i : k.items)
                for (int m = 1; m <= 12; ++m) {
                    // Some zero or negative plans, which the report leaves out.
                    const int cents = (id * 7919) % 100000 - (id % 9 == 0 ? 100000 : 0);
                    Exec("INSERT INTO Plan (lId, sItemId, lItemId, byPeroid, lCodeId, lDeptId, mPFact, mPLast, mPPlan) "
                         "VALUES (" +
                         std::to_string(++id) + ", '" + (i ? "01" : "") + "', " + std::to_string(i) + ", " +
                         std::to_string(m) + ", (SELECT lId FROM Code WHERE sCode = '" + k.code + "'), " +
                         std::to_string(d) + ", 0, 0, " + std::to_string(cents / 100) + "." +
                         std::to_string(std::abs(cents % 100) / 10) + std::to_string(std::abs(cents % 10)) + ")");
                }
    int shown = -1;
    t::SetDialogScript(CPlanSetupResultDlg::IDD, [&](CWnd* wnd) {
        CMxGrid& g = static_cast<CPlanSetupResultDlg*>(wnd)->m_grid;
        shown = g.GetRowCount();
        static_cast<CDialog*>(wnd)->EndDialog(IDCANCEL);
        auto money = [&](LONG r, LONG c) { return std::llround(g.GetCellNumber(r, c) * 10000); };
        for (LONG r = 0; r < g.GetRowCount(); ++r) {
            const std::string account = g.GetCellText(r, 0).GetString(), dept = g.GetCellText(r, 1).GetString(),
                              item = g.GetCellText(r, 2).GetString();
            SCOPED_TRACE(account + "|" + dept + "|" + item);
            std::optional<LONG> d, i;
            if (!dept.empty())
                d = Id("SELECT lId FROM Dept WHERE sDeptName = '" + dept + "'");
            if (!item.empty())
                i = Id("SELECT lId FROM ProjItems01 WHERE Field1 = '" + item + "'");
            const std::vector<std::string> code{account.substr(0, account.find(' '))};
            const int64_t year = OraclePlan(code, d, i, 1, 12);
            EXPECT_NE(-1, year);
            EXPECT_EQ(year, money(r, 3));
            for (int m = 1; m <= 12; ++m) {
                const int64_t plan = OraclePlan(code, d, i, m, m);
                EXPECT_EQ(plan < 0 ? 0 : plan, money(r, m + 3)) << m;
            }
        }
    });
    CPlanSetupResultDlg report(nullptr);
    report.DoModal();
    EXPECT_EQ(15, shown);
}

DBTEST_ENGINES(PlanWindowTest);

}  // namespace
