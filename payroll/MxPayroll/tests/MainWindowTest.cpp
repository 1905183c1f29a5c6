// Guards against a main window that runs a command without its right or
// writes its usage log for a refused one, opens a greyed command, misplaces
// its hot areas, loses the keys of the number pad or of F2, F4 and F5, or
// shows a wage set pane without a wage set.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "GzInfoDlgs.h"
#include "PayrollAppFixture.h"
#include "RgnStatic.h"
#include "Splash.h"

namespace {

using namespace gztest;

constexpr char kRefused[] = "你没有此项权限，请和帐套主管联系！";

// Fills a row for the test's life: counts its runs.
struct CFilled
{
    UINT index;
    int runs = 0;
    GzCommandAction before;
    explicit CFilled(UINT i) : index(i)
    {
        before = SetGzMainCommandAction(index, [this](CGzMainDlg&) -> INT_PTR {
            ++runs;
            return IDOK;
        });
    }
    ~CFilled() { SetGzMainCommandAction(index, std::move(before)); }
};

int LogRows(payrolltest::CPayrollSet& set) { return std::atoi(set.SettingsCell("SELECT COUNT(*) FROM _Log").c_str()); }

}  // namespace

class PayrollMain : public PayrollAppTest
{
};

TEST_P(PayrollMain, PictureHotAreasAndStatusPanes)
{
    CRun run;
    ScriptSupervisor(run);
    Run(
        run, [&](CGzMainDlg& d) {
            EXPECT_NE(mx::skin::SplashWindow(), nullptr) << "the splash stays until a key";
            mx::ui::test::PressKey(d.m_hWnd, VK_SHIFT);
            EXPECT_EQ(mx::skin::SplashWindow(), nullptr);
            // 1024 x 768: every area 80 percent of the growth over 800 x 600 off.
            EXPECT_EQ(CGzMainDlg::HotAreaShift(1024, 768), CPoint(179, 134));
            ASSERT_EQ(d.HotAreas().size(), 14u);
            for (const CGzMainDlg::HotArea& a : d.HotAreas()) {
                CRect rc;
                a.pArea->GetWindowRect(&rc);
                d.ScreenToClient(&rc);
                EXPECT_EQ(rc.TopLeft(), CPoint(a.x + 179, a.y + 134));
                // Greyed until a window fills the row: only help, exit and about.
                const GzMainCommand* c = FindGzMainCommand(static_cast<UINT>(a.pArea->GetIndex()));
                EXPECT_EQ(a.pArea->IsWindowEnabled() != FALSE, static_cast<bool>(c->action)) << c->lpszName;
            }
            // No wage set: pane 2 stays as it is.
            EXPECT_EQ(d.SendMessage(WM_GZ_STATUSTEXT, 2, 0), -1);
            EXPECT_EQ(d.StatusBar().GetPaneText(2), "");
            EXPECT_EQ(d.StatusBar().GetPaneText(3), "登录时间：2003年5月");
            EXPECT_EQ(d.SendMessage(WM_GZ_STATUSTEXT, 9, 0), 1);
            ASSERT_TRUE(OpenWageSet(set));
            EXPECT_EQ(d.SendMessage(WM_GZ_STATUSTEXT, 2, 0), 0);
            EXPECT_EQ(d.StatusBar().GetPaneText(2), "工资套：测试工资套");
            d.ShowClock(COleDateTime(2003, 5, 11, 9, 5, 7));
            EXPECT_EQ(d.StatusBar().GetPaneText(0), "2003年05月11日 星期日");
            EXPECT_EQ(d.StatusBar().GetPaneText(1), "09:05:07");
            EXPECT_EQ(CString(d.StatusBar().Chooser().GetSafeHwnd() ? "shown" : ""), "shown");
            d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
            mx::ui::PumpMessages();
            EXPECT_TRUE(mx::ui::test::RenderToPng(d.m_hWnd, OutPath("MainWindow.png").c_str()));
            // A 1280 x 1024 desktop is covered by the background, not only
            // its 640 x 480 corner.
            d.SetWindowPos(nullptr, 0, 0, 1280, 1024, SWP_NOZORDER | SWP_NOACTIVATE);
            CRect client;
            d.GetClientRect(&client);
            ASSERT_GT(client.Width(), 1024);
            {
                CClientDC screen(&d);
                CDC mem;
                mem.CreateCompatibleDC(&screen);
                CBitmap canvas;
                canvas.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
                CBitmap* old = mem.SelectObject(&canvas);
                mem.FillSolidRect(client, RGB(0, 0, 0));
                EXPECT_TRUE(d.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), 0));
                EXPECT_NE(mem.GetPixel(client.Width() - 20, client.Height() - 20), RGB(0, 0, 0));
                mem.SelectObject(old);
            }
        },
        true);
    EXPECT_TRUE(run.main);
    EXPECT_TRUE(run.boxes.empty());
}

TEST_P(PayrollMain, CommandsRunBetweenTheirRightAndTheUsageLog)
{
    CFilled analysis(kGzCmdAnalysis), sheets(kGzCmdPaySheets);
    ASSERT_TRUE(Grant({-1, mqcw::kGzRightPaySheets}));
    CRun run;
    ScriptLogin(run, logintest::kClerk, "", "2003-05-10");
    int logBefore = 0, logRefused = 0, logAfter = 0;
    std::string closed;
    Run(run, [&](CGzMainDlg& d) {
        logBefore = LogRows(set);
        // The analysis right is missing: a box, no window, no usage row.
        mx::ui::test::PressKey(d.m_hWnd, '6');
        mx::ui::test::PressKey(d.m_hWnd, VK_NUMPAD6);
        logRefused = LogRows(set);
        // The wage sheets have their own right, which the clerk holds.
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdPaySheets, 0);
        logAfter = LogRows(set);
        closed = set.SettingsCell("SELECT COUNT(*) FROM _Log WHERE dtOut IS NOT NULL AND lAuthId = " +
                                  std::to_string(mqcw::SetRightId(mqcw::kModulePayroll, mqcw::kGzRightPaySheets)));
        // A greyed command does nothing at all.
        GzCommandAction allocation = SetGzMainCommandAction(kGzCmdAllocation, {});
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdAllocation, 0);
        mx::ui::test::PressKey(d.m_hWnd, '5');
        SetGzMainCommandAction(kGzCmdAllocation, std::move(allocation));
        EXPECT_EQ(LogRows(set), logAfter);
    });
    EXPECT_TRUE(run.main);
    EXPECT_EQ(analysis.runs, 0);
    EXPECT_EQ(run.boxes, (std::vector<std::string>{kRefused, kRefused}));
    EXPECT_EQ(logRefused, logBefore) << "a refused command writes no usage row";
    EXPECT_EQ(sheets.runs, 1);
    EXPECT_EQ(logAfter, logBefore + 1);
    EXPECT_EQ(closed, "1") << "the usage row is closed with the window";
}

// Each numbered command asks for its own right and no other: a clerk
// holding one right at a time opens that right's command alone, by its key.
TEST_P(PayrollMain, EachCommandAsksForItsOwnRight)
{
    const struct
    {
        UINT command;
        char key;
        int right;
    } rows[] = {
        {kGzCmdSettings, '1', mqcw::kGzRightSettings},
        {kGzCmdPersons, '2', mqcw::kGzRightPersons},
        {kGzCmdProcess, '3', mqcw::kGzRightProcess},
        {kGzCmdTax, '4', mqcw::kGzRightTax},
        {kGzCmdAllocation, '5', mqcw::kGzRightAllocation},
        {kGzCmdAnalysis, '6', mqcw::kGzRightAnalysis},
        {kGzCmdPaySheets, '7', mqcw::kGzRightPaySheets},
        {kGzCmdBank, '8', mqcw::kGzRightBank},
        {kGzCmdCash, '9', mqcw::kGzRightCash},
        {kGzCmdMonthEnd, '0', mqcw::kGzRightMonthEnd},
    };
    std::vector<std::unique_ptr<CFilled>> filled;
    for (const auto& r : rows)
        filled.push_back(std::make_unique<CFilled>(r.command));
    ASSERT_TRUE(Grant({-1}));
    CRun run;
    ScriptLogin(run, logintest::kClerk, "", "2003-05-10");
    Run(run, [&](CGzMainDlg& d) {
        for (const auto& held : rows) {
            SCOPED_TRACE(held.key);
            ASSERT_TRUE(Exec("DELETE FROM AccountUserAuth WHERE lId = 300"));
            ASSERT_TRUE(Exec("INSERT INTO AccountUserAuth VALUES (300, 1, 2, " +
                             std::to_string(mqcw::SetRightId(mqcw::kModulePayroll, held.right)) + ", 0)"));
            std::vector<int> before;
            for (const auto& f : filled)
                before.push_back(f->runs);
            mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
            for (std::size_t i = 1; i < std::size(rows); ++i)
                boxes.Push(IDOK);
            for (const auto& r : rows)
                mx::ui::test::PressKey(d.m_hWnd, r.key);
            for (std::size_t i = 0; i < std::size(rows); ++i)
                EXPECT_EQ(filled[i]->runs - before[i], rows[i].command == held.command ? 1 : 0) << "command " << rows[i].key;
            for (const auto& b : boxes.Boxes())
                EXPECT_EQ(b.text, CString(kRefused));
        }
    });
    EXPECT_TRUE(run.main);
}

TEST_P(PayrollMain, SupervisorOpensBothKeysOfTheNumberPad)
{
    CFilled analysis(kGzCmdAnalysis);
    CRun run;
    ScriptSupervisor(run);
    Run(run, [&](CGzMainDlg& d) {
        mx::ui::test::PressKey(d.m_hWnd, '6');
        mx::ui::test::PressKey(d.m_hWnd, VK_NUMPAD6);
    });
    EXPECT_EQ(analysis.runs, 2);
    EXPECT_TRUE(run.boxes.empty());
}

TEST_P(PayrollMain, FunctionKeys)
{
    int dates = 0;
    GzBusinessDateAction before = SetGzBusinessDateAction([&]() -> INT_PTR {
        ++dates;
        return IDOK;
    });
    CRun run;
    ScriptSupervisor(run);
    Run(run, [&](CGzMainDlg& d) {
        auto* app = static_cast<CGzApp*>(AfxGetApp());
        // F2 without a wage set: nothing.
        mx::ui::test::PressKey(d.m_hWnd, VK_F2);
        EXPECT_EQ(app->ParamInfo(), nullptr);
        ASSERT_TRUE(OpenWageSet(set));
        // A business period before the wage set's open month: nothing.
        g_nYear = 2002;
        mx::ui::test::PressKey(d.m_hWnd, VK_F2);
        EXPECT_EQ(app->ParamInfo(), nullptr);
        g_nYear = 2003;
        mx::ui::test::PressKey(d.m_hWnd, VK_F2);
        ASSERT_NE(app->ParamInfo(), nullptr);
        EXPECT_TRUE(app->ParamInfo()->IsWindowVisible());
        EXPECT_EQ(ItemText(app->ParamInfo(), IDC_GZ_PARAM_KOUS), "是");
        EXPECT_EQ(ItemText(app->ParamInfo(), IDC_GZ_PARAM_KOUVAL), "不扣零");
        EXPECT_EQ(ItemText(app->ParamInfo(), IDC_GZ_PARAM_PERSONLEN), "3");
        // Closing only hides it; F2 shows the same window again.
        app->ParamInfo()->SendMessage(WM_CLOSE);
        EXPECT_FALSE(app->ParamInfo()->IsWindowVisible());
        CGzParamInfoDlg* first = app->ParamInfo();
        mx::ui::test::PressKey(d.m_hWnd, VK_F2);
        EXPECT_EQ(app->ParamInfo(), first);
        EXPECT_TRUE(first->IsWindowVisible());
        // F4: the calendar at the top left.
        mx::ui::test::PressKey(d.m_hWnd, VK_F4);
        ASSERT_NE(app->Calendar(), nullptr);
        CRect rc;
        app->Calendar()->GetWindowRect(&rc);
        EXPECT_EQ(rc.TopLeft(), CPoint(0, 0));
        EXPECT_TRUE(app->Calendar()->IsWindowVisible());
        // F5: the business date; with Ctrl held nothing.
        mx::ui::test::PressKey(d.m_hWnd, VK_F5);
        EXPECT_EQ(dates, 1);
        mx::ui::test::HoldKeys(MK_CONTROL);
        mx::ui::test::PressKey(d.m_hWnd, VK_F5);
        mx::ui::test::HoldKeys(0);
        EXPECT_EQ(dates, 1);
        d.SetActiveWindow();
    });
    SetGzBusinessDateAction(std::move(before));
    EXPECT_TRUE(run.main);
    EXPECT_TRUE(run.boxes.empty());
}

DBTEST_ENGINES(PayrollMain);

TEST_P(PayrollMain, CalculatorOnceAndItsAbsence)
{
    namespace fs = std::filesystem;
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const fs::path empty = TmpDir("payroll-nocalc"), calculator = TmpDir("payroll-calc");
    // A calculator of our own on the path, which writes its pid and waits,
    // so the test sees the program start it.
    const fs::path pids = calculator / "pids";
    fs::remove(pids);
    {
        std::ofstream script(calculator / "gnome-calculator");
        script << "#!/bin/sh\necho $$ >> '" << pids.string() << "'\nexec sleep 60\n";
    }
    fs::permissions(calculator / "gnome-calculator", fs::perms::owner_all);
    CRun run;
    ScriptSupervisor(run);
    Run(run, [&](CGzMainDlg& d) {
        setenv("PATH", empty.c_str(), 1);
        mx::ui::test::PressKey(d.m_hWnd, VK_F3);
        setenv("PATH", calculator.c_str(), 1);
        mx::ui::test::PressKey(d.m_hWnd, VK_F3);
        // The calculator's line, whole (the file exists before its line is
        // written), two minutes at most.
        mx::ui::PumpUntil(
            [&] {
                std::ifstream f(pids);
                const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
                return !text.empty() && text.back() == '\n';
            },
            120000);
        setenv("PATH", oldPath.c_str(), 1);
    });
    setenv("PATH", oldPath.c_str(), 1);
    std::ifstream in(pids);
    std::vector<int> started;
    for (int pid = 0; in >> pid;)
        started.push_back(pid);
    for (int pid : started)
        mx::SignalProcess(static_cast<DWORD>(pid), SIGKILL);
    EXPECT_EQ(run.boxes, (std::vector<std::string>{"文件无效，或者路径错误!"})) << "no calculator on the path";
    EXPECT_FALSE(started.empty()) << "the calculator of the path was started";
}

TEST_P(PayrollMain, CancelledWageSetChoiceEndsTheProgram)
{
    int asked = 0;
    GzCommandAction before = SetGzMainCommandAction(kGzCmdWageSet, [&](CGzMainDlg&) -> INT_PTR {
        ++asked;
        return IDCANCEL;
    });
    CRun run;
    ScriptSupervisor(run);
    bool open = true;
    Run(run, [&](CGzMainDlg& d) { open = ::IsWindow(d.m_hWnd) && d.ContinueModal(); });
    SetGzMainCommandAction(kGzCmdWageSet, std::move(before));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(open);
    EXPECT_EQ(Settings("SELECT COUNT(*) FROM RegisterModul WHERE lModulId = 11"), "0");
}
