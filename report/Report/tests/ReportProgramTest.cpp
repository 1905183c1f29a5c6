// Guards against a report program that cannot start as the shell starts it:
// the real program, in a program folder of its own with the shell's settings
// file beside it, opens a report, takes the data state and writes the sheet
// as an xlsx workbook whose figures openpyxl reads back equal to plain SQL
// over the posted vouchers, with the ledger reached through a RelayServer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "FuncsFixture.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "ReportLogin.h"

namespace {

using funcstest::CRoad;
namespace fs = std::filesystem;

class ReportProgramTest : public funcstest::CFuncsTest
{
protected:
    long long SqlCents(const std::string& sql)
    {
        return std::llround(std::strtod(m_set.Cell(sql).c_str(), nullptr) * 100);
    }
    std::string Posted(const std::string& code, int a, int b, int debit)
    {
        return "SELECT COALESCE(SUM(s.mMoney), 0) FROM RegSub s, RegMain m, Code c WHERE s.lTieId = m.lTieId AND c.lId = "
               "s.lCodeId AND m.byFlag = 0 AND m.byPeroid >= " +
               std::to_string(a) + " AND m.byPeroid <= " + std::to_string(b) + " AND s.bDirect = " + std::to_string(debit) +
               " AND substr(c.sCode, 1, " + std::to_string(code.size()) + ") = '" + code + "'";
    }
};

TEST_P(ReportProgramTest, TheRealProgramWritesTheLedgerFiguresAsXlsx)
{
    if (!fs::exists("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed";
    const std::string bin = std::getenv("MX_BIN_DIR") ? std::getenv("MX_BIN_DIR") : "";
    ASSERT_TRUE(fs::exists(bin + "/Report"));
    // The installation as the shell finds it: <root>\Bin\Report; the add-ins in the program's own folder (the
    // control runs no library from elsewhere, a link to one included).
    const fs::path root = fs::path(funcstest::TmpFolder()) / "report-root";
    fs::remove_all(root);
    fs::create_directories(root / "Bin");
    fs::copy_file(bin + "/Report", root / "Bin" / "Report");
    for (const char* lib : {"libSheetFuncs.so", "libSheetFuncs2.so"})
        fs::copy_file(fs::path(bin) / lib, root / "Bin" / lib);
    // The settings file in the user's own folder, where the program reads it.
    const fs::path userIni = mx::OsPath(MxReportIniPath().str());
    fs::copy_file(m_ini, userIni, fs::copy_options::overwrite_existing);
    ::WritePrivateProfileString("Tip", "StartUp", "1", userIni.c_str());

    CSheetBook b;
    b.Sheet().SetMaxRow(4);
    b.Sheet().SetMaxCol(2);
    b.SetText(1, 1, "利润");
    b.SetFormula(2, 2, "FS(\"6001\",\"~c4ea\",\"~b4fb\",\"\",\"\")");
    b.SetFormula(3, 2, "FS(\"1001\",\"~d4c2\",\"~bde8\",\"\",\"\")");
    b.SetFormula(4, 2, "B2-B3");
    const std::string report = (root / "two.vts").string(), xlsx = (root / "out.xlsx").string();
    ASSERT_EQ(b.Write(report, kFileVts), "");

    ::setenv("LD_LIBRARY_PATH", bin.c_str(), 1);
    ::setenv("REPORT_TEST_AUTORUN", (report + "|" + xlsx).c_str(), 1);
    // The shell's login handed over as a fresh token.
    ASSERT_TRUE(logintest::PutLauncherToken(1, logintest::kSupervisor));
    HANDLE h = mx::StartProgram(mx::FromUtf8((root / "Bin" / "Report").string()), {CString("-Corvenda")});
    ::unsetenv("REPORT_TEST_AUTORUN");
    ::unsetenv("LD_LIBRARY_PATH");
    ::SetEnvironmentVariable(REPORT_HANDOVER_VARIABLE, nullptr);
    ASSERT_NE(h, nullptr);
    ::WaitForSingleObject(h, INFINITE);
    DWORD code = 99;
    ::GetExitCodeProcess(h, &code);
    ::CloseHandle(h);
    EXPECT_EQ(code, 0u);
    ASSERT_TRUE(fs::exists(xlsx));

    const std::string script = (root / "read.py").string(), out = (root / "read.txt").string();
    std::ofstream(script) << "import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                             "for ref in ('B2', 'B3', 'B4'):\n"
                             "    v = ws[ref].value\n"
                             "    print(ref, round(float(str(v).replace(',', '')) * 100))\n";
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + xlsx + " > " + out + " 2>&1").c_str()), 0);
    std::ifstream in(out);
    const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const long long b2 = SqlCents(Posted("6001", 1, 5, 0)), b3 = SqlCents(Posted("1001", 5, 5, 1));
    EXPECT_NE(b2, 0);
    EXPECT_NE(read.find("B2 " + std::to_string(b2) + "\n"), std::string::npos) << read;
    EXPECT_NE(read.find("B3 " + std::to_string(b3) + "\n"), std::string::npos) << read;
    EXPECT_NE(read.find("B4 " + std::to_string(b2 - b3) + "\n"), std::string::npos) << read;
}

INSTANTIATE_TEST_SUITE_P(Relay, ReportProgramTest,
                         ::testing::Values(CRoad{funcstest::EngineKind::Sqlite, true},
                                           CRoad{funcstest::EngineKind::Postgres, true}),
                         funcstest::RoadName);

}  // namespace
