// Guards against report output that writes formulas where figures belong or
// figures other than the ledger's, interface reports saved under another
// name or folder, printing and preview that lose pages, and a tip of the day
// that shows skipped lines or forgets where it stopped.
#include <fcntl.h>

#include <filesystem>
#include <sstream>

#include "ReportFixture.h"
#include "MxOs.h"
#include "ReportOutput.h"
#include "TipDlg.h"
#include "UiPrint.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;
using funcstest::CRoad;
using ReportOutputTest = reporttest::CReportTest;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Shell(const std::string& cmd)
{
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        ::pclose(p);
    }
    return out;
}

// The report output of the data state: xlsx with values only, read by
// openpyxl; text and web page; in the format state the readable formulas.
TEST_P(ReportOutputTest, OutputWritesFiguresOrReadableFormulas)
{
    if (!std::filesystem::exists("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed";
    CReportView* v = OpenReport(TwoSheetReport());
    ASSERT_NE(v, nullptr);
    auto output = [&](const std::string& path, DWORD filter) {
        t::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
            auto* f = static_cast<CFileDialog*>(d);
            f->m_chosen = {CString(path.c_str())};
            f->m_ofn.nFilterIndex = filter;
            return IDOK;
        });
        Command(ID_REPORT_OUTPUT);
        t::SetCommonDialogAnswer(nullptr);
    };
    const std::string dir = funcstest::TmpFolder();
    output(dir + "/format.txt", 2);
    EXPECT_NE(ReadAll(dir + "/format.txt").find("QM(\"1001\",\"月\",\"\",\"\",\"\")"), std::string::npos);

    Command(ID_DATA_STATE);
    const long long b2 = Cents(Number(1, 2, 2)), b3 = Cents(Number(1, 3, 2)), b5 = Cents(Number(1, 5, 2));
    // An amount in the money format: a number in the workbook, in that format
    // (its shown text "1,234.00" was stored as text).
    v->Book().Select(3, 2, 3, 2);
    v->Book().PutText(kSheetDispNumberFormat, "#,##0.00");
    output(dir + "/data.xlsx", 1);
    const std::string script = dir + "/read-report.py";
    std::ofstream(script) << "import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                             "for ref in ('B2', 'B3', 'B5'):\n"
                             "    v = ws[ref].value\n"
                             "    print(ref, 'number' if isinstance(v, (int, float)) else type(v).__name__,\n"
                             "          round(float(str(v).replace(',', '')) * 100))\n"
                             "print('B3 format', ws['B3'].number_format)\n"
                             "print('A2', ws['A2'].value)\n";
    const std::string read = Shell("/usr/bin/python3 " + script + " " + dir + "/data.xlsx 2>&1");
    EXPECT_NE(read.find("B2 number " + std::to_string(b2)), std::string::npos) << read;
    EXPECT_NE(read.find("B3 number " + std::to_string(b3)), std::string::npos) << read;
    EXPECT_NE(read.find("B3 format #,##0.00"), std::string::npos) << read;
    EXPECT_NE(read.find("B5 number " + std::to_string(b5)), std::string::npos) << read;
    v->Book().Select(3, 2, 3, 2);
    v->Book().PutText(kSheetDispNumberFormat, "General");  // the texts below read the plain figure
    EXPECT_NE(read.find(mx::ToUtf8("A2 现金")), std::string::npos) << read;
    EXPECT_EQ(read.find("QM"), std::string::npos) << read;
    EXPECT_NE(b2, 0);

    output(dir + "/data.txt", 2);
    EXPECT_NE(ReadAll(dir + "/data.txt").find(std::to_string(b3 / 100)), std::string::npos);
    EXPECT_EQ(ReadAll(dir + "/data.txt").find("QM("), std::string::npos);
    output(dir + "/data.html", 3);
    const std::string html = ReadAll(dir + "/data.html");
    EXPECT_NE(html.find("<table"), std::string::npos);
    EXPECT_NE(html.find(std::to_string(b3 / 100)), std::string::npos);

    // A file that cannot be written says so.
    static std::string s_refused;
    s_refused = dir + "/refused";
    std::filesystem::create_directories(s_refused);
    mx::OsTable refuse{};
    refuse.open = [](const char* path, int flags, mode_t mode) -> int {
        if ((flags & (O_WRONLY | O_RDWR)) && std::string(path).rfind(s_refused, 0) == 0) {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags, mode);
    };
    const mx::OsTable previous = mx::SetOsTable(&refuse);
    m_boxes.Push(IDOK);
    output(s_refused + "/data.txt", 2);
    mx::SetOsTable(&previous);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(std::string(m_boxes.Boxes()[0].text).rfind("文件没有写成", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(s_refused + "/data.txt"));
}

// The interface report: DIPath + 企业 or 事业, A1 without blanks, the date;
// saved in the data state as the figures shown.
TEST_P(ReportOutputTest, InterfaceSaveNamesTheFileAndWritesTheFigures)
{
    CReportView* v = OpenReport(TwoSheetReport());
    ASSERT_NE(v, nullptr);
    const std::string root = funcstest::TmpFolder() + "/jk";
    std::filesystem::remove_all(root);
    ::WritePrivateProfileString("MxUfo", "DIPath", root.c_str(), m_ini.c_str());
    const struct
    {
        const char* trade;
        const char* folder;
    } cases[] = {{"1", "企业"}, {"0", "事业"}};
    for (const auto& c : cases) {
        ::WritePrivateProfileString("Company", "Trade", c.trade, m_ini.c_str());
        CString folder;
        EXPECT_EQ(std::string(ReportInterfaceName(*v, &folder)), root + "\\" + c.folder + "\\资产负债表01_20030520.vts");
    }
    Command(ID_DATA_STATE);
    ::WritePrivateProfileString("Company", "Trade", "1", m_ini.c_str());
    std::string proposed;
    t::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
        auto* f = static_cast<CFileDialog*>(d);
        proposed = f->m_ofn.lpstrFile;
        f->m_chosen = {CString(proposed.c_str())};
        return IDOK;
    });
    Command(ID_INTERFACE_SAVE);
    t::SetCommonDialogAnswer(nullptr);
    const std::string saved = mx::OsPath(proposed);
    ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
    EXPECT_TRUE(std::filesystem::is_directory(mx::OsPath(root + "\\企业")));
    CSheetBook back;
    EXPECT_EQ(back.Read(proposed), "");
    EXPECT_EQ(back.GetFormula(2, 2), "");
    EXPECT_EQ(std::llround(std::strtod(back.GetText(2, 2).c_str(), nullptr) * 100), Cents(Number(1, 2, 2)));

    // Without a save folder: the message, nothing written.
    ::WritePrivateProfileString("MxUfo", "DIPath", nullptr, m_ini.c_str());
    m_boxes.Push(IDOK);
    Command(ID_INTERFACE_SAVE);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(std::string(m_boxes.Boxes()[0].text), "接口报表的保存路径为空，请先设置后再保存！");
}

// Whether pdfinfo's "Page size: W x H pts" is wider than high.
bool Landscape(const std::string& info)
{
    const size_t at = info.find("Page size:");
    if (at == std::string::npos)
        return false;
    double w = 0, h = 0;
    std::sscanf(info.c_str() + at + 10, "%lf x %lf", &w, &h);
    return w > h;
}

// Printing asks with the print dialog and writes where it was told, every
// page of the sheet as the control paginates it; a report too wide for a
// portrait page is offered landscape and prints on one page across; the
// preview pages through the sheet alike.
TEST_P(ReportOutputTest, PrintToPdfAndPreviewPages)
{
    const std::string folder = funcstest::TmpFolder() + "/print";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    CReportView* v = OpenReport(TwoSheetReport());
    ASSERT_NE(v, nullptr);
    Command(ID_DATA_STATE);
    // Enough rows for more than one page.
    v->Book().PutLong(kSheetDispMaxRow, 150);
    for (LONG r = 10; r <= 150; ++r)
        v->Book().PutTextRC(r, 1, ("第" + std::to_string(r) + "行").c_str());
    const std::string pdf = folder + "/report.pdf";
    AnswerPrintDialog(pdf);
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(std::filesystem::exists(pdf)) << "nothing printed where the dialog said";
    std::string info = Shell("pdfinfo '" + pdf + "' 2>&1");
    const int portraitPages = std::atoi(info.substr(info.find("Pages:") + 6).c_str());
    EXPECT_GE(portraitPages, 2) << info;
    EXPECT_FALSE(Landscape(info)) << info;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_EQ("report.pdf", e.path().filename().string()) << "a file the user did not name";

    // Eight wide columns: wider than a portrait page, narrower than a
    // landscape one. The dialog offers landscape; one page across.
    CSheetSheet& s = v->Book().Control()->Book().Sheet();
    const int maxCol = s.MaxCol();
    std::vector<int> widths;
    for (int c = 1; c <= 8; ++c)
        widths.push_back(s.ColWidth(c));
    v->Book().PutLong(kSheetDispMaxRow, 20);
    v->Book().PutLong(kSheetDispMaxCol, 8);
    for (int c = 1; c <= 8; ++c) {
        s.SetColWidth(c, 14 * 256);
        v->Book().PutTextRC(3, c, ("列" + std::to_string(c)).c_str());
    }
    const std::string wide = folder + "/wide.pdf";
    AnswerPrintDialog(wide);
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(std::filesystem::exists(wide));
    info = Shell("pdfinfo '" + wide + "' 2>&1");
    EXPECT_NE(std::string::npos, info.find("Pages:           1\n")) << info;
    EXPECT_TRUE(Landscape(info)) << info;
    v->Book().PutLong(kSheetDispMaxRow, 150);
    v->Book().PutLong(kSheetDispMaxCol, maxCol);
    for (int c = 1; c <= 8; ++c)
        s.SetColWidth(c, widths[static_cast<size_t>(c - 1)]);
    for (std::string png : PngPaths("Printed.png")) {
        png.resize(png.size() - 4);
        Shell("pdftoppm -r 40 -png -f 1 -singlefile '" + pdf + "' '" + png + "' 2>&1");
        EXPECT_TRUE(std::filesystem::exists(png + ".png"));
    }

    Command(ID_FILE_PRINT_PREVIEW);
    CPrintPreviewWnd* preview = v->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_GE(preview->GetPageCount(), 2u);
    const UINT pages = preview->GetPageCount();
    preview->NextPage();
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    for (UINT i = 0; i < pages + 2; ++i)
        preview->NextPage();
    EXPECT_EQ(preview->GetCurrentPage(), pages);
    preview->GotoPage(1);
    for (const std::string& png : PngPaths("Preview.png"))
        ASSERT_TRUE(t::RenderToPng(preview->m_hWnd, png.c_str()));
    ::unsetenv("MX_PRINT_FOLDER");
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportOutputTest,
                         ::testing::Values(CRoad{funcstest::EngineKind::Sqlite, false},
                                           CRoad{funcstest::EngineKind::Postgres, false}),
                         funcstest::RoadName);

// The tips: missing file, skipped lines, the wrap-around to the first tip,
// a changed file starting again.
class TipOfDay : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        RegisterReportResources();
        m_dir = TmpDir("tips");
        mx::SetProgramFolderForTest(m_dir);
        m_ini = m_dir + "/Report.ini";
        std::remove(m_ini.c_str());
        std::remove((m_dir + "/tips.txt").c_str());
        sheetfuncs::SetReportIniForTest(m_ini.c_str());
    }
    void TearDown() override
    {
        sheetfuncs::SetReportIniForTest(nullptr);
        mx::SetProgramFolderForTest("");
        CUiTest::TearDown();
    }
    void WriteTips(const std::string& text) { std::ofstream(m_dir + "/tips.txt") << text; }
    std::string m_dir, m_ini;
};

TEST_F(TipOfDay, ShowsOneTipAtATimeAndRemembersWhereItStopped)
{
    {
        CTipOfDayDlg missing;
        EXPECT_EQ(std::string(missing.m_strTip), "文件不存在");
        bool nextEnabled = true;
        t::SetDialogScript(CTipOfDayDlg::IDD, [&](CWnd* w) {
            nextEnabled = ::IsWindowEnabled(::GetDlgItem(w->m_hWnd, 1002));
            t::Click(::GetDlgItem(w->m_hWnd, IDOK));
        });
        missing.DoModal();
        EXPECT_FALSE(nextEnabled);
    }
    WriteTips("; 注释\n第一条\n\t缩进的行\n 空格开头\n\n第二条\n第三条\n");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        CTipOfDayDlg dlg;
        seen.emplace_back(dlg.m_strTip.GetString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"第一条", "第二条", "第三条", "第一条"}));
    {
        // 下一页 in the dialog goes on; 关闭 stores the start-up choice.
        CTipOfDayDlg dlg;
        std::string shown;
        t::SetDialogScript(CTipOfDayDlg::IDD, [&](CWnd* w) {
            t::Click(::GetDlgItem(w->m_hWnd, 1002));
            CString s;
            w->GetDlgItemText(1004, s);
            shown = s.GetString();
            ::SendDlgItemMessage(w->m_hWnd, 1001, BM_SETCHECK, BST_UNCHECKED, 0);
            t::Click(::GetDlgItem(w->m_hWnd, IDOK));
        });
        EXPECT_EQ(std::string(dlg.m_strTip), "第二条");
        dlg.DoModal();
        EXPECT_EQ(shown, "第三条");
    }
    EXPECT_EQ(::GetPrivateProfileInt("Tip", "StartUp", 0, m_ini.c_str()), 1u);
    // A newer file starts at its first tip.
    WriteTips("新的第一条\n新的第二条\n");
    const std::string later = m_dir + "/tips.txt";
    std::filesystem::last_write_time(later, std::filesystem::last_write_time(later) + std::chrono::hours(1));
    CTipOfDayDlg fresh;
    EXPECT_EQ(std::string(fresh.m_strTip), "新的第一条");
    // Nothing but skipped lines: no tip.
    WriteTips("; 只有注释\n\t\n");
    std::filesystem::last_write_time(later, std::filesystem::last_write_time(later) + std::chrono::hours(2));
    CTipOfDayDlg none;
    EXPECT_EQ(std::string(none.m_strTip), "");
}

}  // namespace
