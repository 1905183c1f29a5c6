// Guards against a desktop whose re-login leaves the session on the old
// operator (or changes it on a wrong or cancelled login, or lets a locked
// process in), whose report hand-over file carries wrong period flags or
// stays hidden when the report program is missing, and whose module
// commands do nothing, and say nothing, without their module.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "CheckAuth.h"
#include "ErpModules.h"
#include "ErpTestFixture.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxPath.h"
#include "MxLibrary.h"
#include "MxProfile.h"
#include "MxResource.h"
#include "DbTestSupport.h"
#include "SheetBook.h"
#include "SystemLoginDlg.h"
#include "UiResource.h"

namespace {

using namespace erptest;

enum : int { kClerkRow = 1 };  // the clerk's index in the operator list

struct CSession
{
    LONG lUserId, lRegUserId;
    std::string pane;
    bool operator==(const CSession&) const = default;
};

CSession Session(CErpMainDlg& d)
{
    return {g_lpLogonUserInfo->lUserId, g_pRegisteInfo.lUserId, d.GetPaneText(1).GetString()};
}

int Right(int n)
{
    CCheckAuth check(n, 0, "");
    return static_cast<int>(check) != 0;
}

// The operator dialog answered: an operator, a password, OK; Cancel when
// it is still open after that.
void ScriptOperator(int index, const char* password, bool ok = true)
{
    mx::ui::test::SetDialogScript(IDD_OPERATOR_LOGIN, [index, password, ok](CWnd* d) {
        using namespace mx::ui::test;
        if (ok) {
            SelectItem(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_USER), index);
            TypeText(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_PASSWORD), password);
            Click(::GetDlgItem(d->m_hWnd, IDOK));
        }
        // Still there after a refusal (a chosen operator ends it).
        if (::IsWindow(d->m_hWnd) && static_cast<COperatorLoginDlg*>(d)->m_lUserRowId == 0)
            Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
}

int g_nSystemLogin = IDOK;

// The system login dialog in the test: the same account set, answered as told.
int FakeSystemLogin(LONG& lAccountId)
{
    lAccountId = g_lAccountId;
    return g_nSystemLogin;
}

TEST_F(ErpShell, ReloginChangesTheSessionOnlyOnARightLogin)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, false));
    ErpShellHooks().pfnSystemLogin = &FakeSystemLogin;
    CRun run;
    ScriptLogin(run, 1, logintest::kSupervisorPassword, "2003-05-10");
    bool ran = false;
    Run(run, [&](CErpMainDlg& d) {
        ran = true;
        // The desktop: thirteen images, four panes along the bottom.
        EXPECT_EQ(d.m_nCmdCount, 13);
        EXPECT_TRUE(mx::ui::test::RenderToPng(d.m_hWnd, OutPath("Desktop.png").c_str()));
        // The voucher module, when it is built, runs its navigator (closed
        // here by its exit command); without the library nothing runs.
        int vouchers = 0;
        mx::ui::test::SetDialogScript(1170, [&](CWnd* n) {
            ++vouchers;
            n->SendMessage(WM_COMMAND, 10003, 0);
        });
        d.SendMessage(WM_COMMAND, ID_ERP_CERTIFIC, 0);
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        EXPECT_EQ(vouchers, ::LoadLibrary("MxCertific.dll") != nullptr ? 1 : 0);
        // 辅助核算 runs the auxiliary-ledger navigator (closed by its exit
        // image's command, 9 in the high word), which leaves no window behind.
        int assistants = 0;
        mx::ui::test::SetDialogScript(1170, [&](CWnd* n) {
            ++assistants;
            EXPECT_TRUE(::IsWindowVisible(n->m_hWnd));
            n->SendMessage(WM_COMMAND, MAKEWPARAM(10239, 9), 0);
        });
        d.SendMessage(WM_COMMAND, ID_ERP_ASSISTANT, 0);
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        EXPECT_EQ(assistants, ::LoadLibrary("MxAssistant.dll") != nullptr ? 1 : 0);
        EXPECT_EQ(nullptr, g_pDlgWnd);
        // 销售管理 runs the sales navigator (closed by its exit image's value
        // 800009), which leaves no window behind.
        int sales = 0;
        mx::ui::test::SetDialogScript(1170, [&](CWnd* n) {
            ++sales;
            CString title;
            n->GetWindowText(title);
            EXPECT_STREQ("销售管理", title.GetString());
            n->SendMessage(WM_COMMAND, 800009, 0);
        });
        d.SendMessage(WM_COMMAND, ID_ERP_SELLMANAGE, 0);
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        EXPECT_EQ(sales, ::LoadLibrary("MxSellManage.dll") != nullptr ? 1 : 0);
        EXPECT_EQ(nullptr, g_pDlgWnd);
        // 期末处理 runs the period-end navigator; its 40001 opens the transfer
        // generation window (template 590, closed by Cancel), its 40004 ends it.
        int generations = 0;
        mx::ui::test::SetDialogScript(590, [&](CWnd* g) {
            ++generations;
            EXPECT_TRUE(::IsWindowVisible(g->m_hWnd));
            g->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        mx::ui::test::SetDialogScript(1170, [](CWnd* n) {
            n->SendMessage(WM_COMMAND, 40001, 0);
            n->SendMessage(WM_COMMAND, 40004, 0);
        });
        d.SendMessage(WM_COMMAND, ID_ERP_TERMDEAL, 0);
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        EXPECT_EQ(generations, ::LoadLibrary("MxTermDeal.dll") != nullptr ? 1 : 0);
        EXPECT_EQ(nullptr, g_pDlgWnd);
        // The settings module, when it is built, runs its navigator (closed
        // here by its exit command); without the library nothing runs.
        mx::ui::test::SetDialogScript(1170, [](CWnd* n) { n->SendMessage(WM_COMMAND, 32774, 0); });
        const bool settings = ::LoadLibrary("MxSetting.dll") != nullptr;
        EXPECT_EQ(RunErpModule(*FindErpModuleCommand(ID_ERP_SETTING)) != FALSE, settings);

        const CSession chief = Session(d);
        EXPECT_EQ(chief, (CSession{1, 1, "操作员:主管(会计主管)"}));
        EXPECT_EQ(Right(82), 1);
        struct Attempt
        {
            const char* what;
            int systemLogin;
            bool operatorOk;
            const char* password;
        } const unchanged[] = {
            {"system login cancelled", IDCANCEL, true, ""},
            {"operator dialog cancelled", IDOK, false, ""},
            {"wrong password", IDOK, true, "wrong"},
        };
        for (const Attempt& a : unchanged) {
            SCOPED_TRACE(a.what);
            g_nSystemLogin = a.systemLogin;
            ScriptOperator(kClerkRow, a.password, a.operatorOk);
            d.SendMessage(WM_COMMAND, ID_ERP_RELOGIN, 0);
            EXPECT_EQ(Session(d), chief);
            EXPECT_EQ(Right(82), 1);
        }
        // The right password of the clerk: he is the session's operator
        // everywhere, and the rights are his.
        g_nSystemLogin = IDOK;
        ScriptOperator(kClerkRow, "");
        d.SendMessage(WM_COMMAND, ID_ERP_RELOGIN, 0);
        EXPECT_EQ(Session(d), (CSession{2, 2, "操作员:张三"}));
        EXPECT_EQ(set.Settings().Cell("SELECT lUserId FROM RegisterModul WHERE lModulId = 10"), "2");
        EXPECT_EQ(Right(82), 0);
        EXPECT_EQ(Right(1), 1);
        EXPECT_EQ(GetPrivateProfileInt("LogInfo", "UserId", 0, MqSetLogFile()), 2u);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(run.exit, 0);
    EXPECT_TRUE(Contains(run.boxes, "密码输入错误！请重新输入！"));
}

// An operator made in 财务分工 exists in the set's own operators only: the
// re-login lists him, but the module's right is the settings database's,
// which AccountSetManager grants. The refusal says why and what to do
// before the desktop ends.
TEST_F(ErpShell, ReloginOfAnOperatorWithoutTheModuleRightSaysWhyBeforeTheEnd)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, false));
    const std::string empty = MxHashPassword("").GetString();
    ASSERT_EQ(0, set.Year().ExecuteSQL(("INSERT INTO Users (lId, lUserId, sUserName, bMaster, sPassWord) VALUES (3, 3, "
                                        "'王九', 0, '" +
                                        empty + "')")
                                           .c_str()));
    ASSERT_EQ(0, set.Year().ExecuteSQL(
                     ("INSERT INTO UserAuth (lId, lUserId, sAuthId) VALUES (3, 3, '" + std::string(255, 'Y') + "')").c_str()));
    ErpShellHooks().pfnSystemLogin = &FakeSystemLogin;
    g_nSystemLogin = IDOK;
    CRun run;
    ScriptLogin(run, 1, logintest::kSupervisorPassword, "2003-05-10");
    bool closing = false;
    Run(run, [&](CErpMainDlg& d) {
        ScriptOperator(2, "");
        d.SendMessage(WM_COMMAND, ID_ERP_RELOGIN, 0);
        mx::ui::PumpMessages();
        closing = !::IsWindow(d.m_hWnd) || !d.IsWindowVisible() || ErpQuitCode() >= 0 || d.ContinueModal() == FALSE;
    });
    EXPECT_TRUE(closing);
    ASSERT_FALSE(run.boxes.empty());
    EXPECT_EQ("你没有打开此模块的权限！\n\n该操作员没有本帐套中此模块的权限：登录和模块的权限由帐套管理(AccountSetManager)"
              "授予，财务分工只在本帐套中增加操作员和分配功能。\n请系统管理员在帐套管理的\"操作员\"中建立该操作员，在"
              "\"权限\"中授予他本帐套的权限，然后再登录。程序将退出。",
              run.boxes.back());
}

TEST_F(ErpShell, FourWrongPasswordsLockTheProcess)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, false));
    ErpShellHooks().pfnSystemLogin = &FakeSystemLogin;
    g_nSystemLogin = IDOK;
    CRun run;
    ScriptLogin(run, 1, logintest::kSupervisorPassword, "2003-05-10");
    Run(run, [&](CErpMainDlg& d) {
        for (int i = 0; i < 4; ++i) {
            ScriptOperator(kClerkRow, "wrong");
            d.SendMessage(WM_COMMAND, ID_ERP_RELOGIN, 0);
        }
        EXPECT_EQ(COperatorLoginDlg::FailedAttempts(), 4);
        // The right password now: refused, the dialog ends, nothing changes.
        ScriptOperator(kClerkRow, "");
        d.SendMessage(WM_COMMAND, ID_ERP_RELOGIN, 0);
        EXPECT_EQ(Session(d), (CSession{1, 1, "操作员:主管(会计主管)"}));
    });
    EXPECT_EQ(std::count(run.boxes.begin(), run.boxes.end(), "密码输入错误！请重新输入！"), 4);
    EXPECT_TRUE(Contains(run.boxes, "密码无效！您不能以该操作员登录！"));
}

// One row per report start: how the period of the business month stands,
// and what the hand-over file then says.
TEST_F(ErpShell, ReportHandOverFileAndProgram)
{
    struct Case
    {
        const char* what;
        const char* date;
        const char* prepare;  // on the year database; nullptr: nothing
        const char* sum;
        const char* record;  // "kept": the earlier value stays
    } const cases[] = {
        {"December closed", "2003-12-10", "UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 12", "1", "1"},
        {"month open", "2003-05-10", nullptr, "0", "0"},
        {"period row missing", "2003-05-10", "DELETE FROM zPeroid WHERE byPeroid = 5", "0", "kept"},
    };
    const std::string log = TmpPath("report-args.txt");
    ::SetEnvironmentVariable("ERP_STUB_LOG", log.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        basetest::CAccountSet set;
        ASSERT_TRUE(MakeSet(set, false));
        if (c.prepare) {
            ASSERT_EQ(set.Year().ExecuteSQL(c.prepare), 0);
        }
        const std::string ini = mx::OsPath(MxReportIniPath().str());
        std::filesystem::remove(ini);
        ::WritePrivateProfileString("Date", "Record", "kept", ini.c_str());
        std::filesystem::remove(log);
        CRun run;
        ScriptLogin(run, 1, logintest::kSupervisorPassword, c.date);
        Run(run, [&](CErpMainDlg& d) {
            d.SendMessage(WM_COMMAND, ID_ERP_REPORT, 0);
            EXPECT_TRUE(d.IsWindowVisible()) << "the desktop shows again";
        });
        auto value = [&](const char* section, const char* key) {
            char buf[256] = {};
            ::GetPrivateProfileString(section, key, "(none)", buf, sizeof buf, ini.c_str());
            return std::string(buf);
        };
        EXPECT_EQ(value("Date", "Sum"), c.sum);
        EXPECT_EQ(value("Date", "Record"), c.record);
        EXPECT_EQ(value("Date", "Year"), "2003");
        EXPECT_EQ(value("Date", "Month"), std::string(c.date).substr(5, 2) == "12" ? "12" : "5");
        EXPECT_EQ(value("Date", "Day"), "10");
        EXPECT_EQ(value("MxUfo", "ZwName"), set.YearName());
        EXPECT_EQ(value("MxUfo", "OnLine"), "1");
        EXPECT_EQ(value("MxUfo", "OnErp"), std::string(GetProductKey()));
        EXPECT_EQ(value("Company", "Trade"), "1");  // 工业企业: an enterprise
        std::ifstream in(log);
        std::string args, tag;
        std::getline(in, args);
        std::getline(in, tag);
        EXPECT_EQ(args, "-Corvenda");
        EXPECT_EQ(tag, std::string(g_pRegisteInfo.sMachine));
        EXPECT_FALSE(tag.empty());
    }
    // Without the report program the desktop says so and shows again.
    const std::filesystem::path report = m_programs / "Report", away = m_programs / "Report.away";
    std::filesystem::rename(report, away);
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, false));
    std::filesystem::remove(log);
    CRun run;
    ScriptLogin(run, 1, logintest::kSupervisorPassword, "2003-05-10");
    bool visible = false;
    Run(run, [&](CErpMainDlg& d) {
        d.SendMessage(WM_COMMAND, ID_ERP_REPORT, 0);
        visible = d.IsWindowVisible() != FALSE;
    });
    std::filesystem::rename(away, report);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_EQ(run.boxes, std::vector<std::string>{kErpModuleMissing});
    EXPECT_EQ(run.exit, 0);
}

// The report command starts the real report editor with the login handed
// over: over a RelayServer child (the editor is a process of its own) it
// opens a report, takes the data state and writes the sheet as an xlsx
// workbook whose figures openpyxl reads back equal to plain SQL.
TEST_F(ErpShell, TheReportCommandRunsTheRealReportEditor)
{
    if (!fs::exists("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed";
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "erp-report");
    ASSERT_TRUE(relay.Start());
    fs::create_directories(relay.DatabaseFolder());
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(localsql::EngineKind::Sqlite, relay.DatabaseFolder(), 2003, 1));
    set.PointProductAt(relay.Port());
    std::string error;
    ASSERT_NE(set.AddVoucher("2003-05-10 记 1001 借 321.45 / 6001 贷 321.45 posted", error), 0) << error;
    // The real program in place of the stand-in, its add-ins copied beside
    // it (the control runs no library through a link).
    const fs::path bin = Env("MX_BIN_DIR");
    fs::copy_file(bin / "Report", m_programs / "Report", fs::copy_options::overwrite_existing);
    for (const char* lib : {"libSheetFuncs.so", "libSheetFuncs2.so"}) {
        fs::remove(m_programs / lib);
        fs::copy_file(bin / lib, m_programs / lib);
    }
    ::WritePrivateProfileString("Tip", "StartUp", "0", MxReportIniPath().GetString());
    CSheetBook b;
    b.Sheet().SetMaxRow(2);
    b.Sheet().SetMaxCol(2);
    b.SetText(1, 1, "收入");
    b.SetFormula(1, 2, "FS(\"6001\",\"~c4ea\",\"~b4fb\",\"\",\"\")");
    const std::string report = (m_programs.parent_path() / "income.vts").string(),
                      xlsx = (m_programs.parent_path() / "income.xlsx").string();
    ASSERT_EQ(b.Write(report, kFileVts), "");
    ::setenv("REPORT_TEST_AUTORUN", (report + "|" + xlsx).c_str(), 1);
    ::setenv("LD_LIBRARY_PATH", bin.c_str(), 1);
    CRun run;
    ScriptLogin(run, 1, logintest::kSupervisorPassword, "2003-05-10");
    Run(run, [&](CErpMainDlg& d) { d.SendMessage(WM_COMMAND, ID_ERP_REPORT, 0); });
    ::unsetenv("REPORT_TEST_AUTORUN");
    ::unsetenv("LD_LIBRARY_PATH");
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();
    ASSERT_TRUE(fs::exists(xlsx)) << "the report editor wrote no workbook";
    const std::string out = (m_programs.parent_path() / "read.txt").string();
    const std::string py = "/usr/bin/python3 -c \"import sys, openpyxl; v = openpyxl.load_workbook(sys.argv[1])"
                           ".worksheets[0]['B1'].value; print(round(float(str(v).replace(',', '')) * 100))\" '" +
                           xlsx + "' > '" + out + "' 2>&1";
    ASSERT_EQ(std::system(py.c_str()), 0);
    std::ifstream in(out);
    std::string cents;
    std::getline(in, cents);
    const std::string sql = "SELECT SUM(s.mMoney) FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId JOIN Code c ON "
                            "c.lId = s.lCodeId WHERE m.byFlag = 0 AND m.byPeroid BETWEEN 1 AND 5 AND s.bDirect = 0 AND "
                            "c.sCode LIKE '6001%'";
    EXPECT_EQ(cents, std::to_string(std::llround(std::strtod(set.Cell(sql).c_str(), nullptr) * 100)));
    EXPECT_NE(cents, "0");
}

// Each module command is a row; one whose library (or program) is missing
// tells the user the module is not installed, once, and the desktop stays.
TEST_F(ErpShell, CommandsWithoutTheirModuleSaySo)
{
    const UINT commands[] = {ID_ERP_BANKCASH, ID_ERP_TERMDEAL, ID_ERP_ASSISTANT, ID_ERP_ACCOUNTM, ID_ERP_REPORT};
    const std::filesystem::path report = m_programs / "Report", away = m_programs / "Report.away";
    std::filesystem::rename(report, away);
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, false));
    CRun run;
    ScriptLogin(run, 1, logintest::kSupervisorPassword, "2003-05-10");
    std::vector<std::string> want;
    Run(run, [&](CErpMainDlg& d) {
        for (UINT id : commands) {
            const ErpModuleCommand* row = FindErpModuleCommand(id);
            ASSERT_NE(row, nullptr) << id;
            // A module built since runs its navigator: not this test's case.
            const bool present = row->pszEntry ? ::LoadLibrary(row->pszModule) != nullptr
                                               : !mx::FindProgram(ErpReportProgram().GetString()).empty();
            if (present)
                continue;
            want.push_back(kErpModuleMissing);
            d.SendMessage(WM_COMMAND, id, 0);
            EXPECT_TRUE(::IsWindow(d.m_hWnd) && d.IsWindowVisible()) << id;
        }
    });
    std::filesystem::rename(away, report);
    EXPECT_FALSE(want.empty()) << "the report program was moved away";
    EXPECT_EQ(run.boxes, want);
    EXPECT_EQ(run.exit, 0);
}

// The desktop's two corner pictures minimise it and close it.
TEST_F(ErpShell, TheCornerPicturesMinimiseAndCloseTheDesktop)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, false));
    CRun run;
    ScriptLogin(run, 1, logintest::kSupervisorPassword, "2003-05-10");
    bool ran = false;
    Run(run, [&](CErpMainDlg& d) {
        ran = true;
        const auto click = [&d](UINT id) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->m_hWnd));
        };
        click(IDC_ERP_MIN);
        EXPECT_TRUE(d.IsIconic());
        d.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
        EXPECT_FALSE(d.IsIconic());
        EXPECT_TRUE(d.ContinueModal());
        click(IDC_ERP_CLOSE);
        EXPECT_FALSE(d.ContinueModal()) << "the close picture ends the desktop";
    });
    EXPECT_TRUE(ran);
}

// Another module's window of the desktop's template id, found before the
// desktop's own along the chain, does not take the desktop's place.
TEST_F(ErpShell, TheDesktopOpensOnItsOwnTemplateWhateverElseSharesItsId)
{
    DLGTEMPLATEDATA other;
    other.nID = IDD_ERP_MAIN;
    other.lpszCaption = "另一个程序";
    other.cx = 100;
    other.cy = 40;
    other.items = {DlgLText("另一个程序的窗口", -1, 4, 4, 90, 10)};
    mx::ui::AddDialogTemplate(AfxGetInstanceHandle(), other);
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, false));
    CRun run;
    ScriptLogin(run, 1, logintest::kSupervisorPassword, "2003-05-10");
    bool ran = false;
    Run(run, [&](CErpMainDlg& d) {
        ran = true;
        EXPECT_NE(nullptr, d.GetDlgItem(IDC_ERP_CLOSE));
        EXPECT_NE(nullptr, d.GetDlgItem(IDC_ERP_MIN));
    });
    EXPECT_TRUE(ran);
}

}  // namespace

namespace {

using namespace erptest;

// The operator dialog's change half: old, new and confirmation, OK.
void ScriptChange(int index, const char* oldPw, const char* newPw)
{
    mx::ui::test::SetDialogScript(IDD_OPERATOR_LOGIN, [index, oldPw, newPw](CWnd* d) {
        using namespace mx::ui::test;
        SelectItem(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_USER), index);
        Click(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_VIEW));
        TypeText(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_OLD), oldPw);
        TypeText(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_NEW), newPw);
        TypeText(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_CONFIRM), newPw);
        Click(::GetDlgItem(d->m_hWnd, IDOK));
        if (::IsWindow(d->m_hWnd) && static_cast<COperatorLoginDlg*>(d)->m_lUserRowId == 0)
            Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
}

// A changed password is stored as a hash; a set without rights rows gets
// the row granting everything for its supervisor only.
TEST_F(ErpShell, PasswordChangeStoresAHashAndGrantsAllOnlyToTheSupervisor)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, false));
    ASSERT_EQ(set.Year().ExecuteSQL("DELETE FROM UserAuth"), 0);
    ErpShellHooks().pfnSystemLogin = &FakeSystemLogin;
    g_nSystemLogin = IDOK;
    CRun run;
    ScriptLogin(run, 1, logintest::kSupervisorPassword, "2003-05-10");
    Run(run, [&](CErpMainDlg& d) {
        ScriptChange(kClerkRow, "", "n1");
        d.SendMessage(WM_COMMAND, ID_ERP_RELOGIN, 0);
        const std::string clerk = set.Cell("SELECT sPassWord FROM Users WHERE lId = 2");
        EXPECT_TRUE(MxCheckPassword(clerk.c_str(), "n1"));
        EXPECT_EQ(set.Cell("SELECT COUNT(*) FROM UserAuth"), "0") << "no rights for the clerk himself";
        ScriptChange(0, logintest::kSupervisorPassword, "x1");
        d.SendMessage(WM_COMMAND, ID_ERP_RELOGIN, 0);
        EXPECT_TRUE(MxCheckPassword(set.Cell("SELECT sPassWord FROM Users WHERE lId = 1").c_str(), "x1"));
        EXPECT_EQ(set.Cell("SELECT lUserId FROM UserAuth"), "1");
        EXPECT_EQ(set.Cell("SELECT sAuthId FROM UserAuth"), std::string(255, 'Y'));
    });
    EXPECT_EQ(std::count(run.boxes.begin(), run.boxes.end(), "新密码修改成功!"), 2);
}

}  // namespace
