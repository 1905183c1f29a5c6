// Guards against a launcher whose 报表处理 pad cannot bring the report
// program up logged in to the launcher's set and year: the launcher runs in
// this process over a set behind a RelayServer child, its pad starts the real
// program of the build, which takes the login over, opens the year the
// settings file names, computes a report in the data state and writes it as
// an xlsx workbook whose figures openpyxl reads back equal to plain SQL.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "LauncherTest.h"
#include "DbTestSupport.h"
#include "LoginDialog.h"
#include "LoginTestSupport.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "MxProfile.h"
#include "SheetBook.h"
#include "UiTestSupport.h"

namespace {

namespace fs = std::filesystem;

class ReportFromLauncher : public CUiTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    void TearDown() override
    {
        basetest::EndTheLaunchedProgram("Report");
        ::unsetenv("REPORT_TEST_AUTORUN");
        ::unsetenv("LD_LIBRARY_PATH");
        CUiTest::TearDown();
    }
};

TEST_P(ReportFromLauncher, ThePadStartsTheRealReportLoggedInToTheLaunchersSetAndYear)
{
    if (Pg())
        DBTEST_NEED_POSTGRES();
    if (!fs::exists("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed";
    dbtest::CTestRelay relay(Pg() ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "report-launcher");
    ASSERT_TRUE(relay.Start());
    fs::create_directories(relay.DatabaseFolder());
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(Pg() ? localsql::EngineKind::Postgres : localsql::EngineKind::Sqlite,
                           Pg() ? std::string() : relay.DatabaseFolder(), 2003, 1));
    set.PointProductAt(relay.Port());
    std::string error;
    ASSERT_NE(set.AddVoucher("2003-03-10 记 1001 借 100.10 / 6001 贷 100.10 posted", error), 0) << error;
    ASSERT_NE(set.AddVoucher("2003-05-10 记 1001 借 321.45 / 6001 贷 321.45 posted", error), 0) << error;
    // After the launcher's business month: not in its report.
    ASSERT_NE(set.AddVoucher("2003-06-02 记 1001 借 7.00 / 6001 贷 7.00 posted", error), 0) << error;

    // The installation: <root>/Bin with the real program and its add-ins
    // (copied: the control runs no library through a link), the other
    // libraries linked.
    const fs::path bin = std::getenv("MX_BIN_DIR"), root = fs::path(TmpDir("launcher-report")), programs = root / "Bin";
    fs::remove_all(root);
    fs::create_directories(programs);
    fs::copy_file(bin / "Report", programs / "Report");
    for (const auto& e : fs::directory_iterator(bin))
        if (e.path().extension() == ".so") {
            const std::string name = e.path().filename().string();
            if (name == "libSheetFuncs.so" || name == "libSheetFuncs2.so")
                fs::copy_file(e.path(), programs / name);
            else
                dbtest::LinkIfMissing(e.path().string(), (programs / name).string());
        }
    mx::SetProgramFolderForTest(programs.string());
    ::WritePrivateProfileString("Tip", "StartUp", "0", MxReportIniPath().GetString());

    CSheetBook b;
    b.Sheet().SetMaxRow(2);
    b.Sheet().SetMaxCol(2);
    b.SetText(1, 1, "收入");
    b.SetFormula(1, 2, "FS(\"6001\",\"~c4ea\",\"~b4fb\",\"\",\"\")");
    b.SetFormula(2, 2, "QM(\"1001\",\"~d4c2\",\"\",\"\",\"\")");
    const std::string report = (root / "income.vts").string(), xlsx = (root / "income.xlsx").string();
    ASSERT_EQ(b.Write(report, kFileVts), "");
    ::setenv("REPORT_TEST_AUTORUN", (report + "|" + xlsx).c_str(), 1);
    ::setenv("LD_LIBRARY_PATH", bin.c_str(), 1);

    mx::ui::test::SetDialogScript(::IDD_LOGIN, [](CWnd* d) {
        basetest::AnswerLoginDialog(d, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-05-10");
    });
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CConsoleApp app;
    bool ended = false;
    mx::ui::test::SetDialogScript(IDD_CONSOLE, [&](CWnd* w) {
        auto* d = static_cast<CConsoleDlg*>(w);
        for (int i = 0; i < d->m_nCmdCount; ++i)
            if (d->m_ppCmdImage[i]->nCommand == ID_CONSOLE_REPORT) {
                const _RCII* r = d->m_ppCmdImage[i];
                d->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r->x + r->cx / 2, r->y + r->cy / 2));
                mx::ui::test::MouseClick(d->m_hWnd, r->x + r->cx / 2, r->y + r->cy / 2);
            }
        // The report program ends once it wrote the workbook.
        mx::ui::PumpUntil([&] { return fs::exists(xlsx) && basetest::ChildrenNamed("Report").empty(); }, 60000);
        ended = basetest::ChildrenNamed("Report").empty();
        d->SendMessage(WM_COMMAND, ID_CONSOLE_EXIT, 0);
    });
    EXPECT_EQ(AfxWinMain(app, 0, nullptr), 0);
    EXPECT_TRUE(ended);
    ASSERT_TRUE(fs::exists(xlsx)) << "the report program wrote no workbook";

    const std::string script = (root / "read.py").string(), out = (root / "read.txt").string();
    std::ofstream(script) << "import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                             "for ref in ('B1', 'B2'):\n"
                             "    print(ref, round(float(str(ws[ref].value).replace(',', '')) * 100))\n";
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + xlsx + " > " + out + " 2>&1").c_str()), 0);
    std::ifstream in(out);
    const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto cents = [&](const std::string& sql) {
        return std::to_string(std::llround(std::strtod(set.Cell(sql).c_str(), nullptr) * 100));
    };
    const std::string lines = "FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId JOIN Code c ON c.lId = s.lCodeId WHERE "
                              "m.byFlag = 0 AND m.byPeroid BETWEEN 1 AND 5 AND ";
    // The year's income to the launcher's month, and cash at that month's end.
    const std::string income = cents("SELECT SUM(s.mMoney) " + lines + "s.bDirect = 0 AND c.sCode LIKE '6001%'");
    const std::string cash =
        cents("SELECT (SELECT COALESCE(SUM(a.mBegin), 0) FROM AccSum a JOIN Code c ON c.lId = a.lCodeId WHERE a.byPeroid = 1 "
              "AND c.sCode = '1001') + (SELECT COALESCE(SUM(CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE -s.mMoney END), 0) " +
              lines + "c.sCode LIKE '1001%')");
    EXPECT_EQ(income, "42155");
    EXPECT_NE(read.find("B1 " + income + "\n"), std::string::npos) << read;
    EXPECT_NE(read.find("B2 " + cash + "\n"), std::string::npos) << read;
}

DBTEST_ENGINES(ReportFromLauncher);

}  // namespace
