// Guards the add-in frame: the rounding stored reports rely on, the
// registrations of both libraries in their order (stopping at the first
// refusal), the settings file found whatever its letter case, the date
// functions, and the range functions over the workbook's range objects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MxLibrary.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "MxRegistry.h"
#include "SheetAddIn.h"
#include "SheetBook.h"
#include "SheetFuncs.h"

namespace {

std::string Tmp()
{
    const char* t = std::getenv("MX_TEST_TMP");
    return t ? t : "/tmp";
}

// The path follows mx::ProgramFolder(), which the settings-file test below redirects for a while,
// so a call made during that time would look for the libraries under its scratch root.
std::string Lib(const char* name) { return std::string(mx::ProgramFolder().GetString()) + "/" + name; }

TEST(SheetFuncsFrame, RoundToDecimalsBiasesAwayFromZero)
{
    // Scaled by 100, 1.23499995 is 123.499995 and must still reach 124, while 1.2345 is 123.45 and
    // must stay 123, so the bias may close only a tiny gap below the half. 1.005 needs it too, as
    // its binary value lies just under the half. The scaled result is a long long because
    // 12345678913 does not fit 32 bits.
    struct R
    {
        double value;
        int decimals;
        double rounded;
        long long scaled;
    };
    const R cases[] = {
        {1.23499995, 2, 1.24, 124},
        {1.2345, 2, 1.23, 123},
        {-1.005, 2, -1.01, -101},
        {1.005, 2, 1.01, 101},
        {0.0, 2, 0.0, 0},
        {-0.004, 2, 0.0, 0},
        {2.5, 0, 3.0, 3},
        {-2.5, 0, -3.0, -3},
        {123456789.125, 2, 123456789.13, 12345678913},
        {1.23, 3, 1.23, 1230},
    };
    for (const R& r : cases) {
        // RoundToDecimals also writes the rounded value back into its argument, so each case works
        // on a copy and checks both results.
        double v = r.value;
        EXPECT_EQ(sheetfuncs::RoundToDecimals(v, r.decimals), r.scaled) << r.value;
        EXPECT_DOUBLE_EQ(v, r.rounded) << r.value;
    }
}

// The names a library registers through F1AddInInit, and what the add-in
// callback was given; the function callback refuses its nth call.
struct CRecorder
{
    // The callbacks are plain function pointers with no context argument, so what they record is
    // static. Run clears it first, and a test must read it before the next Run.
    static inline std::vector<std::string> names;
    static inline std::vector<LONG> argc;
    static inline std::string addIn;
    static inline int refuseAt = -1;
    static LONG Func(LPCOLESTR name, LONG, F1ADDINFUNC pfn, LONG nArgs)
    {
        // The test comes before the push, so the refused name is not recorded: refuseAt 5 leaves
        // five names. A size is never -1, so -1 refuses nothing.
        if (static_cast<int>(names.size()) == refuseAt)
            return -7;
        names.push_back(name);
        // A null function pointer is recorded as -99, which matches neither expected count, so the
        // check on argc covers the pointer as well.
        argc.push_back(pfn ? nArgs : -99);
        return 0;
    }
    static LONG AddIn(LPCOLESTR name, LPCOLESTR desc, LONG, LONG)
    {
        addIn = std::string(name) + "|" + desc;
        // The 3 differs from both results of Func, so a test can tell that init hands back the
        // add-in callback's own result.
        return 3;
    }
    static LONG Run(F1ADDININIT init, int refuse)
    {
        names.clear();
        argc.clear();
        addIn.clear();
        refuseAt = refuse;
        return init(AddIn, Func, nullptr, nullptr);
    }
};

TEST(SheetFuncsFrame, BothLibrariesRegisterTheirNamesInOrderAndStopAtARefusal)
{
    const std::vector<std::string> funcs = {"QC", "ZC", "SQC", "WQC", "QM", "SQM", "WQM",
                                            "FS", "SFS", "WFS", "JE", "SJE", "WJE", "XJLL",
                                            "YEAR_MX", "MONTH_MX", "DAY_MX", "RETURN.ME", "GET.IN.RANGE"};
    EXPECT_EQ(CRecorder::Run(F1AddInInit, -1), 3);
    EXPECT_EQ(CRecorder::names, funcs);
    // RETURN.ME registers a fixed count of one. The others pass -1, under which GET.IN.RANGE takes
    // three or four arguments in the workbook test below.
    for (std::size_t i = 0; i < funcs.size(); ++i)
        EXPECT_EQ(CRecorder::argc[i], funcs[i] == "RETURN.ME" ? 1 : -1) << funcs[i];
    EXPECT_EQ(CRecorder::addIn, "ROZOV|ROZOV(Debug Build)");
    // Five names are accepted and the sixth, SQM, is refused. The add-in callback must then not
    // run, so addIn stays empty.
    EXPECT_EQ(CRecorder::Run(F1AddInInit, 5), -7);
    EXPECT_EQ(CRecorder::names, std::vector<std::string>(funcs.begin(), funcs.begin() + 5));
    EXPECT_EQ(CRecorder::addIn, "");

    HMODULE h = LoadLibrary(Lib("SheetFuncs2.dll").c_str());
    ASSERT_NE(h, nullptr);
    auto init2 = reinterpret_cast<F1ADDININIT>(reinterpret_cast<void*>(GetProcAddress(h, "F1AddInInit")));
    ASSERT_NE(init2, nullptr);
    EXPECT_EQ(GetProcAddress(h, "OpenDatabase"), nullptr);
    const std::vector<std::string> design = {"QC", "SQC", "WQC", "QM", "SQM", "WQM", "FS", "SFS", "WFS",
                                             "JE", "SJE", "WJE", "ZC", "XJLL", "YEAR_MX", "MONTH_MX", "DAY_MX"};
    EXPECT_EQ(CRecorder::Run(init2, -1), 3);
    EXPECT_EQ(CRecorder::names, design);
    EXPECT_EQ(CRecorder::addIn, "Add-In|C++ Add-In");
    // Here the thirteenth name, ZC, is refused after the twelve before it.
    EXPECT_EQ(CRecorder::Run(init2, 12), -7);
    EXPECT_EQ(CRecorder::names.size(), 12u);
    FreeLibrary(h);

    // The control registers nothing of a library whose init was refused.
    CSheetBook book;
    EXPECT_GE(book.AddIns().RegisterLibrary(Lib("SheetFuncs.dll"), true), 0);
    EXPECT_GE(book.AddIns().RegisterLibrary(Lib("SheetFuncs2.dll"), true), 0);
    // The two libraries share names such as QC, and that must not keep the second from
    // registering.
    EXPECT_EQ(book.AddIns().Count(), 2);
}

// The shell writes "Report.ini" in the user's own state folder; the
// functions find it there whatever the letter case on disk, and never one
// left below the installation.
TEST(SheetFuncsFrame, SettingsFileIsTheUsersOwnWhateverItsCase)
{
    const std::string root = Tmp() + "/root";
    std::filesystem::create_directories(root + "/bin");
    // This decoy has the exact letter case but another year, so a result of 1999 would show that
    // the installation's file was read, and 0 that none was.
    std::ofstream(root + "/bin/Report.ini") << "[Date]\nYear=1999\n";
    const std::string own = mx::OsPath(mx::UserStateFolder().str());
    std::filesystem::remove(own + "/Report.ini");
    std::ofstream(own + "/report.INI") << "[Date]\nYear=2003\nMonth=7\n";
    mx::SetProgramFolderForTest((root + "/bin").c_str());
    // Path and year are both read while the program folder points at the decoy.
    const std::string path = sheetfuncs::ReportIniPath().GetString();
    const int year = static_cast<int>(::GetPrivateProfileInt("Date", "Year", 0, path.c_str()));
    mx::SetProgramFolderForTest("");
    std::filesystem::remove(own + "/report.INI");
    EXPECT_EQ(path, own + "/report.INI");
    EXPECT_EQ(year, 2003);
}

TEST(SheetFuncsFrame, DateAndRangeFunctionsOnAWorkbook)
{
    const std::string ini = Tmp() + "/Report.ini";
    sheetfuncs::SetReportIniForTest(ini.c_str());
    ::WritePrivateProfileString("Date", "Year", "2003", ini.c_str());
    ::WritePrivateProfileString("Date", "Month", "07x", ini.c_str());
    CSheetBook book;
    ASSERT_GE(book.AddIns().RegisterLibrary(Lib("SheetFuncs.dll"), true), 0);
    // Each number spells its row and column, so 21 is A2 and 12 is B1.
    book.SetNumber(1, 1, 11);
    book.SetNumber(2, 1, 21);
    book.SetNumber(1, 2, 12);
    book.SetNumber(2, 2, 22);
    book.SetText(3, 1, "文字");
    struct F
    {
        const char* formula;
        const char* text;  // the shown text
    };
    // With three arguments GET.IN.RANGE takes row and column after the range, dropping fractions:
    // 2.9,1 gives A2. With four, row and column are the last two, so 1,3,1 gives A3. Row 3 of
    // A1:B2 is an error although A3 holds text, because the range sets the limit. A month stored
    // as 07x reads as 7.
    const F cases[] = {
        {"YEAR_MX()", "2003"},
        {"MONTH_MX()", "7"},
        {"DAY_MX()", "0"},  // no Day key
        {"RETURN.ME(5)", "5"},
        {"RETURN.ME(\"x\")", "x"},
        {"RETURN.ME(A2:B2)", "21"},
        {"RETURN.ME(1,2)", "#VALUE!"},
        {"GET.IN.RANGE(A1:B2,2.9,1)", "21"},
        {"GET.IN.RANGE(A1:B2,1,2)", "12"},
        {"GET.IN.RANGE(A1:B2,2,2)", "22"},
        {"GET.IN.RANGE(A1:B2,1,2,2)", "22"},
        {"GET.IN.RANGE(A1:B3,1,3,1)", "文字"},
        {"GET.IN.RANGE(A1:B2,3,1)", "#VALUE!"},
        {"GET.IN.RANGE(5,1,1)", "#VALUE!"},
        {"GET.IN.RANGE(A1:B2,\"1\",1)", "#VALUE!"},
        {"GET.IN.RANGE(A1:B2,1)", "#VALUE!"},
        {"GET.IN.RANGE(A1:B2,1,1,1,1)", "#VALUE!"},
    };
    // E5 lies outside every range used above, so no formula refers to its own cell.
    for (const F& f : cases) {
        ASSERT_TRUE(book.SetFormula(5, 5, f.formula)) << f.formula;
        book.Recalc();
        EXPECT_EQ(book.GetText(5, 5), f.text) << f.formula;
    }
    sheetfuncs::SetReportIniForTest(nullptr);
}

}  // namespace
