// Guards the export of a book sheet against files other programs cannot
// read (the workbook through openpyxl and LibreOffice, the text through
// LibreOffice as GB18030), an xlsx written under the ".xls" name, an
// extension added behind the user's back, a cancelled dialog or a failed
// write that leaves a file or reports success, and heading flags left on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "BooksShared.h"
#include "CommonDialogs.h"
#include "ControlHost.h"
#include "Dialog.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "SheetControl.h"
#include "SheetView.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"
#include "VCF1.h"

namespace {

namespace fs = std::filesystem;
namespace t = mx::ui::test;

enum { IDD_EXPORT_HOST = 4975,
       IDC_SHEET = 3000 };

class CExportHostDlg : public CDialog
{
public:
    CExportHostDlg() : CDialog(UINT(IDD_EXPORT_HOST)) {}
    CVCF1 m_vcf;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_SHEET, m_vcf); }
};

// A small book sheet as a window shows it: a two-row head whose group
// spans a hidden quantity column, two account rows (a code that reads as a
// number, a code with a leading zero), money formatted, a hidden column of
// the window's own values and a hidden row.
void FillBook(CVCF1& v)
{
    v.SetMaxRow(5), v.SetMaxCol(6);
    const auto text = [&](LONG r1, LONG c1, LONG r2, LONG c2, const char* t) {
        v.SetSelection(r1, c1, r2, c2);
        if (r1 != r2 || c1 != c2)
            v.MergeSelection(TRUE);
        v.SetTextRC(r1, c1, t);
    };
    text(1, 1, 2, 1, "科目编码");
    text(1, 2, 2, 2, "科目名称");
    text(1, 3, 1, 5, "本期发生");
    text(2, 3, 2, 3, "借方");
    text(2, 4, 2, 4, "数量");
    text(2, 5, 2, 5, "贷方");
    const char* rows[3][2] = {{"1001", "库存现金"}, {"0101", "应付账款"}, {"9999", "隐藏的行"}};
    for (int r = 0; r < 3; ++r) {
        v.SetTextRC(r + 3, 1, rows[r][0]);
        v.SetTextRC(r + 3, 2, rows[r][1]);
        v.SetNumberRC(r + 3, 4, 3);
        v.SetNumberRC(r + 3, 6, 1);
    }
    v.SetSelection(3, 3, 5, 5);
    v.SetNumberFormat("#,##0.00");
    v.SetNumberRC(3, 3, 1234.5);
    v.SetNumberRC(4, 5, -20.25);
    v.SetColHidden(4, TRUE);
    v.SetColHidden(6, TRUE);
    v.SetRowHidden(5, TRUE);
}

// The rows LibreOffice and openpyxl should read, as CSV lines in UTF-8.
const char kWantCsv[] = "科目编码,科目名称,本期发生,\n,,借方,贷方\n1001,库存现金,\"1,234.50\",\n0101,应付账款,,-20.25\n";
// Read from the text, the formatted money is a number again.
const char kWantTextCsv[] = "科目编码,科目名称,本期发生,\n,,借方,贷方\n1001,库存现金,1234.5,\n101,应付账款,,-20.25\n";

std::string Folder()
{
    const char* tmp = std::getenv("MX_TEST_TMP");
    const std::string dir = std::string(tmp ? tmp : "/tmp") + "/sheet-export";
    fs::create_directories(dir);
    return dir;
}

// The test folders are ASCII paths: plain streams read them.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string RunTool(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// A Python that has openpyxl: the one on the path, else the system's
// (a private Python on the path may lack the Debian module).
std::string PythonWithOpenpyxl()
{
    for (const char* py : {"python3", "/usr/bin/python3"})
        if (RunTool(std::string(py) + " -c 'import openpyxl; print(1)'") == "1\n")
            return py;
    ADD_FAILURE() << "python3-openpyxl is needed";
    return "python3";
}

// The file converted to CSV (UTF-8) by headless LibreOffice; infilter for
// a text file names its import options.
std::string LibreOfficeCsv(const std::string& path, const std::string& infilter = "")
{
    const std::string out = Folder() + "/lo-out";
    fs::remove_all(out);
    std::string cmd = "soffice -env:UserInstallation=file://" + Folder() + "/lo-profile --headless";
    if (!infilter.empty())
        cmd += " --infilter='" + infilter + "'";
    cmd += " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir '" + out + "' '" + path + "'";
    RunTool(cmd);
    const fs::path csv = fs::path(out) / (fs::path(path).stem().string() + ".csv");
    const std::string s = Slurp(csv.string());
    std::string lf;
    for (char ch : s)
        if (ch != '\r')
            lf += ch;
    return lf;
}


class SheetExportTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        DLGTEMPLATEDATA d;
        d.nID = IDD_EXPORT_HOST;
        d.cx = 330, d.cy = 180;
        d.lpszCaption = "总分类帐";
        d.items = {
            DlgControl("", IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 4, 4, 320, 150),
            DlgDefPushButton("确定", IDOK, 220, 160, 50, 14),
        };
        mx::ui::AddDialogTemplate(nullptr, d);
    }
    void TearDown() override
    {
        t::SetCommonDialogAnswer(nullptr);
        t::ClearDialogScripts();
    }
    // Runs body on a shown host with the book filled in.
    static void WithBook(const std::function<void(CExportHostDlg&)>& body)
    {
        CExportHostDlg dlg;
        t::SetDialogScript(IDD_EXPORT_HOST, [&](CWnd* d) {
            FillBook(dlg.m_vcf);
            body(dlg);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        dlg.DoModal();
    }
    // Answers the next save dialog with path and filter index, noting the
    // dialog's filter and flags; an empty path cancels.
    void AnswerSave(const std::string& path, DWORD nFilter)
    {
        t::SetCommonDialogAnswer([this, path, nFilter](CCommonDialog* d) -> INT_PTR {
            auto* f = dynamic_cast<CFileDialog*>(d);
            if (!f)
                return IDCANCEL;
            m_nFlags = f->m_ofn.Flags;
            m_bOpen = f->IsOpen();
            if (path.empty())
                return IDCANCEL;
            f->m_chosen = {CString(path.c_str())};
            f->m_ofn.nFilterIndex = nFilter;
            return IDOK;
        });
    }
    DWORD m_nFlags = 0;
    BOOL m_bOpen = TRUE;
};

// Each filter writes its own kind of file, whatever the typed name: the
// workbook read by openpyxl and by LibreOffice, the text by LibreOffice as
// GB18030 (its bytes in the system code page), the page as HTML even under
// a ".txt" name. A name without an extension is kept as typed.
TEST_F(SheetExportTest, EachFilterWritesAFileOtherProgramsRead)
{
    ASSERT_FALSE(RunTool("command -v soffice").empty()) << "LibreOffice (libreoffice-calc-nogui) is needed";
    struct Case
    {
        const char* name;
        DWORD nFilter;
        std::function<void(const std::string& path)> check;
    };
    const Case cases[] = {
        {"book.xlsx", 1,
         [](const std::string& p) {
             // The shown columns only, the group spanning what is left of
             // it, codes as texts, money as numbers.
             const std::string py = RunTool(
                 "PYTHONIOENCODING=utf-8 " + PythonWithOpenpyxl() +
                 " -c \"import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1]).active; "
                 "print(ws.max_row, ws.max_column, sorted(str(m) for m in ws.merged_cells.ranges)); "
                 "print('|'.join(repr(c) for r in ws.iter_rows(values_only=True) for c in r))\" '" +
                 p + "'");
             EXPECT_EQ(mx::ToUtf8("4 4 ['A1:A2', 'B1:B2', 'C1:D1']\n"
                                  "'科目编码'|'科目名称'|'本期发生'|None|None|None|'借方'|'贷方'|"
                                  "'1001'|'库存现金'|1234.5|None|'0101'|'应付账款'|None|-20.25\n"),
                       py);
             EXPECT_EQ(mx::ToUtf8(kWantCsv), LibreOfficeCsv(p));
         }},
        {"typed-without-extension", 1,
         [](const std::string& p) {
             EXPECT_FALSE(fs::exists(p + ".xlsx"));
             EXPECT_EQ(Slurp(p).substr(0, 2), "PK");
         }},
        {"book.txt", 2,
         [](const std::string& p) {
             EXPECT_EQ(Slurp(p), "科目编码\t科目名称\t本期发生\t\r\n\t\t借方\t贷方\r\n1001\t库存现金\t1,234.50\t\r\n"
                                 "0101\t应付账款\t\t-20.25\r\n");
             EXPECT_EQ(mx::ToUtf8(kWantTextCsv), LibreOfficeCsv(p, "Text - txt - csv (StarCalc):9,34,85"));
         }},
        {"page.txt", 3,
         [](const std::string& p) {
             const std::string s = Slurp(p);
             EXPECT_EQ(s.rfind("<!DOCTYPE html>", 0), 0u);
             EXPECT_NE(s.find(mx::ToUtf8("<td>库存现金</td>")), std::string::npos);
         }},
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    WithBook([&](CExportHostDlg& dlg) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            const std::string path = Folder() + "/" + k.name;
            fs::remove(path);
            AnswerSave(path, k.nFilter);
            EXPECT_TRUE(ExportVcfToFile(dlg.m_vcf, &dlg));
            EXPECT_FALSE(m_bOpen);
            EXPECT_EQ(static_cast<DWORD>(OFN_OVERWRITEPROMPT), m_nFlags);
            ASSERT_TRUE(fs::exists(path));
            k.check(path);
            // The window keeps what it holds.
            EXPECT_EQ(6, dlg.m_vcf.GetMaxCol());
            EXPECT_TRUE(dlg.m_vcf.GetColHidden(6) && dlg.m_vcf.GetColHidden(4) && dlg.m_vcf.GetRowHidden(5));
            EXPECT_EQ(1001.0, dlg.m_vcf.GetNumberRC(3, 1));
        }
    });
}

// What leaves no file and answers FALSE: a cancelled dialog, an xlsx under
// the ".xls" name (refused with a message), a write the control cannot do
// (its failure told, not passed off as success). The heading flags are off
// afterwards whether they were on before or not.
TEST_F(SheetExportTest, NothingWrittenReportsFalse)
{
    struct Case
    {
        const char* what;
        std::string path;
        DWORD nFilter;
        const char* box;  // the start of the message shown, or null
    };
    const Case cases[] = {
        {"cancelled", "", 1, nullptr},
        {"xlsx named .xls", Folder() + "/old.xls", 1, "Excel 工作簿以 .xlsx 为扩展名"},
        {"xlsx named .XLS", Folder() + "/OLD.XLS", 1, "Excel 工作簿以 .xlsx 为扩展名"},
        {"no such folder", Folder() + "/none/book.txt", 2, "文件 "},
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    WithBook([&](CExportHostDlg& dlg) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            if (!k.path.empty())
                fs::remove(k.path);
            const size_t before = fs::exists(Folder()) ? std::distance(fs::directory_iterator(Folder()), {}) : 0;
            dlg.m_vcf.SetShowHeadings(TRUE);
            if (k.box)
                boxes.Push(IDOK);
            const size_t shown = boxes.Boxes().size();
            AnswerSave(k.path, k.nFilter);
            EXPECT_FALSE(ExportVcfToFile(dlg.m_vcf, &dlg));
            if (!k.path.empty()) {
                EXPECT_FALSE(fs::exists(k.path));
            }
            EXPECT_EQ(before, static_cast<size_t>(std::distance(fs::directory_iterator(Folder()), {})));
            if (k.box) {
                ASSERT_EQ(shown + 1, boxes.Boxes().size());
                EXPECT_EQ(0u, boxes.Boxes().back().text.str().rfind(k.box, 0)) << boxes.Boxes().back().text.GetString();
                EXPECT_STREQ("翎澈财务软件", boxes.Boxes().back().caption.GetString());
            } else {
                EXPECT_EQ(shown, boxes.Boxes().size());
            }
        }
        // A written file switches the flags off too.
        dlg.m_vcf.SetShowHeadings(TRUE);
        AnswerSave(Folder() + "/flags.txt", 2);
        EXPECT_TRUE(ExportVcfToFile(dlg.m_vcf, &dlg));
        EXPECT_FALSE(dlg.m_vcf.GetShowHeadings());
    });
}

}  // namespace
