// Guards the auxiliary-ledger navigator against a command that opens its
// window without the operator's right or reaches the wrong window or parent,
// a page shown with the images of another or twice over, a start mode that
// shows the wrong column, a pre-check that lets a plan or statistics window
// open over data it cannot show, Enter or Escape closing the navigator, and
// a shell entry that does not run it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "AssistantWindows.h"
#include "BranchMDirectoryDlg.h"
#include "BaseTestSupport.h"
#include "NavigatorTest.h"
#include "MqCwAssistantDlg.h"
#include "MxMessageBox.h"
#include "GetData.h"
#include "MxbaseGlobals.h"
#include "PersonCDirectoryDlg.h"
#include "ProjectMDirectoryDlg.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UnitComeDirectoryDlg.h"

namespace {

namespace t = mx::ui::test;
using Nav = CMqCwAssistantDlg;
using W = AssistantWindow;

const char kRefused[] = "你没有此项操作的权限.\n   请与财务主管联系.";

std::vector<std::pair<W, CWnd*>> g_runs;

template <W w>
int TestRunner(const CAssistantWindowCall& call)
{
    g_runs.emplace_back(w, call.pParent);
    return IDOK;
}

// One report command: its page, right, the name in the refusal ("" none),
// the window and whether it opens under the navigator.
struct CCommandCase
{
    UINT nCommand;
    int nPage;
    int nRight;
    const char* pszName;
    W window;
    AssistantWindowRunner runner;
    bool bModeless;
};

#define CASE(cmd, page, right, name, w)                            \
    {                                                              \
        cmd, Nav::page, right, name, W::w, &TestRunner<W::w>, true \
    }
const CCommandCase kCases[] = {
    CASE(10183, PagePerson, 3, "科目余额表", PersonRemainSubject),
    CASE(10185, PagePerson, 3, "部门余额表", PersonRemainBranch),
    CASE(10187, PagePerson, 3, "个人余额表", PersonRemainPerson),
    CASE(10189, PagePerson, 3, "三栏式余额表", PersonRemain3Column),
    CASE(10184, PagePerson, 4, "科目明细帐", PersonDetailSubject),
    CASE(10186, PagePerson, 4, "部门明细帐", PersonDetailBranch),
    CASE(10188, PagePerson, 4, "个人明细帐", PersonDetailPerson),
    CASE(10190, PagePerson, 4, "三栏式明细帐", PersonDetail3Column),
    CASE(10191, PagePerson, 4, "多栏式明细帐", PersonDetailMulti),
    CASE(10192, PagePerson, 5, "", PersonClear),
    CASE(10193, PagePerson, 6, "", PersonUrge),
    CASE(10194, PagePerson, 7, "", PersonYears),
    CASE(10226, PageBranch, 10, "科目总帐", BranchSumupSubject),
    CASE(10227, PageBranch, 10, "部门总帐", BranchSumupBranch),
    CASE(10228, PageBranch, 10, "三栏式总帐", BranchSumup3Column),
    CASE(10229, PageBranch, 11, "科目明细帐", BranchDetailSubject),
    CASE(10230, PageBranch, 11, "部门明细帐", BranchDetailBranch),
    CASE(10231, PageBranch, 11, "三栏式明细帐", BranchDetail3Column),
    CASE(10232, PageBranch, 11, "多栏式明细帐", BranchDetailMulti),
    CASE(10233, PageBranch, 12, "", BranchAnalyse),
    {10235, Nav::PagePlan, 19, "", W::PlanSetup, &TestRunner<W::PlanSetup>, false},
    CASE(10236, PagePlan, 20, "", PlanSubject),
    CASE(10237, PagePlan, 21, "", PlanBranch),
    CASE(10238, PagePlan, 22, "", PlanProject),
    CASE(10215, PageProject, 16, "科目总帐", ProjectRemainSubject),
    CASE(10216, PageProject, 16, "项目总帐", ProjectRemainProject),
    CASE(10217, PageProject, 16, "三栏式总帐", ProjectRemain3Column),
    CASE(10218, PageProject, 16, "部门项目总帐", ProjectRemainBranch),
    CASE(10219, PageProject, 17, "科目明细帐", ProjectDetailSubject),
    CASE(10220, PageProject, 17, "项目明细帐", ProjectDetailProject),
    CASE(10221, PageProject, 17, "三栏式明细帐", ProjectDetail3Column),
    CASE(10222, PageProject, 17, "部门项目明细帐", ProjectDetailBranch),
    CASE(10223, PageProject, 17, "多栏式明细帐", ProjectDetailMulti),
    CASE(10224, PageProject, 18, "", ProjectStatistics),
    CASE(10196, PageUnit, 77, "科目余额表", UnitRemainSubject),
    CASE(10197, PageUnit, 77, "单位余额表", UnitRemainUnit),
    CASE(10198, PageUnit, 77, "分类余额表", UnitRemainClass),
    CASE(10199, PageUnit, 77, "部门余额表", UnitRemainBranch),
    CASE(10200, PageUnit, 77, "项目余额表", UnitRemainProject),
    CASE(10201, PageUnit, 77, "三栏式余额表", UnitRemain3Column),
    CASE(10202, PageUnit, 77, "业务员余额表", UnitRemainPerson),
    CASE(10203, PageUnit, 78, "科目明细帐", UnitDetailSubject),
    CASE(10204, PageUnit, 78, "单位明细帐", UnitDetailUnit),
    CASE(10205, PageUnit, 78, "分类明细帐", UnitDetailClass),
    CASE(10206, PageUnit, 78, "部门明细帐", UnitDetailBranch),
    CASE(10207, PageUnit, 78, "项目明细帐", UnitDetailProject),
    CASE(10208, PageUnit, 78, "三栏式明细帐", UnitDetail3Column),
    CASE(10209, PageUnit, 78, "多栏式明细帐", UnitDetailMulti),
    CASE(10210, PageUnit, 78, "业务员明细帐", UnitDetailPerson),
    CASE(10211, PageUnit, 79, "", UnitClear),
    CASE(10212, PageUnit, 80, "", UnitUrge),
    CASE(10213, PageUnit, 81, "", UnitYears),
};
#undef CASE

// The left column's page commands.
const UINT kPageCommands[] = {0, 10177, 10182, 10225, 10234, 10214, 10195};

class NavigatorTest : public basetest::CNavigatorTest<Nav, MAKEWPARAM(10239, Nav::kCommandCode)>
{
protected:
    void SetUpNavigator() override
    {
        for (const CCommandCase& c : kCases) {
            m_saved[c.window] = FindAssistantWindow(c.window);
            RegisterAssistantWindow(c.window, c.runner);
        }
        g_runs.clear();
    }
    void TearDownNavigator() override
    {
        // The module's own windows stay registered for the tests after these.
        for (const auto& [w, runner] : m_saved)
            RegisterAssistantWindow(w, runner);
    }
    // The image of a command, in the left column or on the page shown.
    static const _RCII* Find(Nav& d, UINT nCommand)
    {
        for (int i = 0; i < d.m_nCmdCount; ++i)
            if (LOWORD(d.m_ppCmdImage[i]->nCommand) == nCommand)
                return d.m_ppCmdImage[i];
        for (int i = 0; i < d.m_nSubCount; ++i)
            if (d.m_ppSubImage[i]->nCommand && LOWORD(d.m_ppSubImage[i]->nCommand) == nCommand)
                return d.m_ppSubImage[i];
        return nullptr;
    }
    // Clicks the command's image as a user does.
    static void ClickImage(Nav& d, UINT nCommand)
    {
        basetest::ClickImageAt(d, Find(d, nCommand), nCommand);
    }
    // The commands of the page images shown (the clearing record left out).
    static std::vector<UINT> PageImages(Nav& d)
    {
        std::vector<UINT> v;
        for (int i = 0; i < d.m_nSubCount; ++i)
            if (d.m_ppSubImage[i]->nCommand)
                v.push_back(d.m_ppSubImage[i]->nCommand);
        return v;
    }
    std::map<W, AssistantWindowRunner> m_saved;
};

// Both start modes: the left column's images and places, the first page,
// the window fitted to the background; a picture of every page.
TEST_P(NavigatorTest, TheStartModeChoosesTheColumnAndTheFirstPage)
{
    struct
    {
        const char* mode;
        bool bLauncher;
    } const modes[] = {{nullptr, false}, {"-ERPSINGLE", true}, {"-erpConsole", true}, {"-OTHER", false}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode ? m.mode : "(null)");
        g_lpArgument = m.mode;
        Run([&](Nav& d) {
            CString title;
            d.GetWindowText(title);
            EXPECT_STREQ("辅助核算", title.GetString());
            CRect rc;
            d.GetWindowRect(&rc);
            EXPECT_EQ(606, rc.Width());
            EXPECT_EQ(395, rc.Height());
            EXPECT_EQ(m.bLauncher ? 6 : 7, d.m_nCmdCount);
            EXPECT_EQ(m.bLauncher, Find(d, 10177) == nullptr);
            const _RCII* person = Find(d, 10182);
            ASSERT_NE(nullptr, person);
            EXPECT_EQ(m.bLauncher ? CRect(80, 82, 218, 112) : CRect(24, 125, 136, 157),
                      CRect(person->x, person->y, person->x + person->cx, person->y + person->cy));
            const _RCII* exit = Find(d, 10239);
            ASSERT_NE(nullptr, exit);
            EXPECT_EQ(m.bLauncher ? CSize(80, 36) : CSize(72, 31), CSize(exit->cx, exit->cy));
            // Every image's command carries 9 in the high word.
            for (int i = 0; i < d.m_nCmdCount; ++i)
                EXPECT_EQ(9, HIWORD(d.m_ppCmdImage[i]->nCommand));
            EXPECT_EQ(m.bLauncher ? Nav::PagePerson : Nav::PageArchive, d.Page());
            EXPECT_EQ(m.bLauncher ? 12u : 4u, PageImages(d).size());
            if (m.mode && std::string(m.mode) == "-ERPSINGLE")
                for (int page = Nav::PagePerson; page <= Nav::PageUnit; ++page) {
                    ClickImage(d, kPageCommands[page]);
                    EXPECT_TRUE(t::RenderToPng(
                        d.m_hWnd, (t::OutputFolder() + "/AssistantPage" + std::to_string(page) + ".png").c_str()));
                }
            if (!m.mode) {
                ClickImage(d, 10177);
                EXPECT_TRUE(t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/AssistantPage1.png").c_str()));
            }
        });
    }
}

// A page shows its own images where they belong, each once, however often
// its command is clicked; every image has its two-frame picture.
TEST_P(NavigatorTest, APageClickedTwiceShowsItsImagesOnce)
{
    const size_t kImages[] = {0, 4, 12, 8, 4, 10, 18};
    Run([&](Nav& d) {
        for (int page = Nav::PageArchive; page <= Nav::PageUnit; ++page) {
            SCOPED_TRACE(page);
            for (int k = 0; k < 2; ++k) {
                ClickImage(d, kPageCommands[page]);
                mx::ui::PumpMessages();
                EXPECT_EQ(page, d.Page());
                const std::vector<UINT> shown = PageImages(d);
                EXPECT_EQ(kImages[page], shown.size());
                EXPECT_EQ(shown.size(), std::set<UINT>(shown.begin(), shown.end()).size());
            }
            for (const CCommandCase& c : kCases)
                EXPECT_EQ(c.nPage == page, Find(d, c.nCommand) != nullptr) << c.nCommand;
            for (int i = 0; i < d.m_nSubCount; ++i) {
                const _RCII* r = d.m_ppSubImage[i];
                if (!r->nCommand)
                    continue;
                ASSERT_NE(nullptr, d.m_phSubBitmap[i]) << r->nCommand;
                BITMAP strip{};
                ::GetObject(d.m_phSubBitmap[i], sizeof strip, &strip);
                EXPECT_EQ(2 * r->cx, strip.bmWidth) << r->nCommand;
                EXPECT_EQ(r->cy, strip.bmHeight) << r->nCommand;
            }
        }
        const _RCII* aging = Find(d, 10213);
        ASSERT_NE(nullptr, aging);
        EXPECT_EQ(CRect(461, 163, 552, 208), CRect(aging->x, aging->y, aging->x + aging->cx, aging->y + aging->cy));
    });
}

// Every report command: refused without its right (the base module's
// message, naming the window where the command has a name; nothing opens),
// granted with it (its own window, modeless ones under the navigator).
TEST_P(NavigatorTest, EachCommandChecksItsRightAndOpensItsWindow)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("INSERT INTO Plan (lId, sItemId, lItemId, byPeroid, lCodeId, lDeptId, mPFact, "
                                         "mPLast, mPPlan) SELECT 1, '01', 1, 1, lId, 1, 0, 0, 100 FROM Code "
                                         "WHERE sCode = '6602'"));
    Run([&](Nav& d) {
        EXPECT_EQ(&d, g_pDlgWnd);
        for (const CCommandCase& c : kCases) {
            SCOPED_TRACE(c.nCommand);
            ClickImage(d, kPageCommands[c.nPage]);
            SetRight(c.nRight, false);
            boxes.Push(IDOK);
            ClickImage(d, c.nCommand);
            EXPECT_TRUE(g_runs.empty());
            CString named;
            named.Format("你没有[%s]的权限.\n   请与财务主管联系.", c.pszName);
            EXPECT_EQ(*c.pszName ? std::string(named.GetString()) : kRefused, NewBoxes(boxes));
            SetRight(c.nRight, true);
            ClickImage(d, c.nCommand);
            ASSERT_EQ(1u, g_runs.size());
            EXPECT_EQ(static_cast<int>(c.window), static_cast<int>(g_runs[0].first));
            EXPECT_EQ(c.bModeless ? static_cast<CWnd*>(&d) : nullptr, g_runs[0].second);
            g_runs.clear();
            EXPECT_EQ("", NewBoxes(boxes));
            // A window not built yet does nothing.
            RegisterAssistantWindow(c.window, nullptr);
            ClickImage(d, c.nCommand);
            EXPECT_TRUE(g_runs.empty());
            EXPECT_EQ("", NewBoxes(boxes));
            RegisterAssistantWindow(c.window, c.runner);
        }
        EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
    });
}

// The plan and statistics commands open only over the data they need: a
// department plan on an account kept by department alone or with projects,
// a plan naming a project class, a project class defined.
TEST_P(NavigatorTest, PreChecksKeepThePlanAndStatisticsWindowsShut)
{
    const char kInsertPlan[] = "INSERT INTO Plan (lId, sItemId, lItemId, byPeroid, lCodeId, lDeptId, mPFact, mPLast, "
                               "mPPlan) SELECT %d, '%s', 0, 1, lId, %d, 0, 0, 100 FROM Code WHERE sCode = '%s'";
    struct
    {
        const char* what;
        std::vector<std::string> plans;  // code, department id, project class
        bool bClasses;
        UINT nCommand;
        const char* refusal;  // nullptr: opens
    } const cases[] = {
        {"no plan", {}, true, 10237, "没有查到符合要求的科目!"},
        {"person account", {"1221", "1", ""}, true, 10237, "没有查到符合要求的科目!"},
        {"unit account", {"1122", "2", ""}, true, 10237, "没有查到符合要求的科目!"},
        {"plan without department", {"6602", "0", ""}, true, 10237, "没有查到符合要求的科目!"},
        {"department account", {"6602", "1", ""}, true, 10237, nullptr},
        {"department and project account", {"5001", "2", ""}, true, 10237, nullptr},
        {"no project plan", {"6602", "1", ""}, true, 10238, "没有查到符合条件的项目大类!"},
        {"project plan", {"5001", "0", "01"}, true, 10238, nullptr},
        {"no project class", {}, false, 10224, "请先定义项目大类!"},
        {"project class", {}, true, 10224, nullptr},
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("DELETE FROM Plan"));
        if (!c.plans.empty()) {
            CString sql;
            sql.Format(kInsertPlan, 1, c.plans[2].c_str(), std::stoi(c.plans[1]), c.plans[0].c_str());
            ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql)) << m_set.Year().GetErrorInfo();
        }
        if (!c.bClasses) {
            ASSERT_EQ(0, m_set.Year().ExecuteSQL("DELETE FROM ProjClass"));
        }
        Run([&](Nav& d) {
            ClickImage(d, c.nCommand == 10224 ? 10214 : 10234);
            if (c.refusal)
                boxes.Push(IDOK);
            ClickImage(d, c.nCommand);
            EXPECT_EQ(c.refusal ? 0u : 1u, g_runs.size());
            EXPECT_EQ(c.refusal ? c.refusal : "", NewBoxes(boxes));
            g_runs.clear();
        });
        if (!c.bClasses) {
            ASSERT_EQ(0, m_set.Year().ExecuteSQL("INSERT INTO ProjClass (lId, sItemId, sItemName, sFirstTitle) "
                                                 "VALUES (1, '01', '工程', '编码')"));
        }
    }
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes.Boxes()[0].nType & MB_ICONMASK);
}

// Department plans kept only on an account of persons and departments
// ("CA") are no department plans: 10237 refuses, whatever else the plan has.
TEST_P(NavigatorTest, DepartmentPlansOnPersonAndDepartmentAccountsOnly)
{
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE Code SET sAssBook = 'CA' WHERE sCode = '6602'"));
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("INSERT INTO Plan (lId, sItemId, lItemId, byPeroid, lCodeId, lDeptId, mPFact, "
                                         "mPLast, mPPlan) SELECT 1, '', 0, 1, lId, 1, 0, 0, 100 FROM Code WHERE sCode = "
                                         "'6602'"));
    CGetData::LoadCODEINFOMemoryMapTable(g_lpszMqZwDBName);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](Nav& d) {
        ClickImage(d, 10234);
        boxes.Push(IDOK);
        ClickImage(d, 10237);
        EXPECT_TRUE(g_runs.empty());
        EXPECT_EQ("没有查到符合要求的科目!", NewBoxes(boxes));
    });
}

// The archive commands run the base module's directories modally with no
// parent, each after its right.
TEST_P(NavigatorTest, ArchivesRunTheDirectoriesModally)
{
    const struct
    {
        UINT nCommand;
        int nRight;
        UINT nTemplate;
        bool (*pfnIsIt)(CWnd*);
    } archives[] = {
        {10178, 1, CPersonCDirectoryDlg::IDD, [](CWnd* w) { return dynamic_cast<CPersonCDirectoryDlg*>(w) != nullptr; }},
        {10179, 13, CProjectMDirectoryDlg::IDD,
         [](CWnd* w) { return dynamic_cast<CProjectMDirectoryDlg*>(w) != nullptr; }},
        {10180, 75, CUnitComeDirectoryDlg::IDD,
         [](CWnd* w) { return dynamic_cast<CUnitComeDirectoryDlg*>(w) != nullptr; }},
        {10181, 8, CBranchMDirectoryDlg::IDD, [](CWnd* w) { return dynamic_cast<CBranchMDirectoryDlg*>(w) != nullptr; }},
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](Nav& d) {
        for (const auto& a : archives) {
            SCOPED_TRACE(a.nCommand);
            int shown = 0;
            t::SetDialogScript(a.nTemplate, [&](CWnd* dir) {
                ++shown;
                EXPECT_TRUE(a.pfnIsIt(dir));
                static_cast<CDialog*>(dir)->EndDialog(IDCANCEL);
            });
            SetRight(a.nRight, false);
            boxes.Push(IDOK);
            ClickImage(d, a.nCommand);
            EXPECT_EQ(0, shown);
            EXPECT_EQ(kRefused, NewBoxes(boxes));
            SetRight(a.nRight, true);
            ClickImage(d, a.nCommand);
            EXPECT_EQ(1, shown);
            EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
        }
    });
}

// Enter and Escape leave the navigator open; the close box ends it with
// Cancel, the exit image with OK; the navigator is g_pDlgWnd only while it
// lives. F1 opens the module's help page.
TEST_P(NavigatorTest, OnlyExitAndCloseEndItAndF1OpensItsHelp)
{
    ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    EXPECT_EQ(IDCANCEL, RunToTheCloseBox([&](Nav& d) { ExpectF1Opens(d, "assistant.html"); }));
    ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    EXPECT_EQ(IDOK, Run([&](Nav& d) { ClickImage(d, 10239); }, false));
    EXPECT_EQ(nullptr, g_pDlgWnd);
    EXPECT_TRUE(g_runs.empty());
}

// The shell's 辅助核算 command reaches the navigator by the exported name.
TEST_P(NavigatorTest, TheShellEntryRunsTheNavigator)
{
    ExpectTheShellEntryRunsIt("MxAssistant.dll", "MxRunAssistantNavigator");
}

DBTEST_ENGINES(NavigatorTest);

}  // namespace
