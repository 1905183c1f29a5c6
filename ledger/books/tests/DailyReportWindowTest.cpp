// Drives the daily report and its conditions headless on both engines: a
// day with only unposted vouchers refused until they are included, an
// impossible date refused, the day typed with slashes, the sheet's rows
// equal to the report's figures with 贷 700.00 / 贷 650.00 on the four-level
// branch, a PNG of the window; its print to the virtual PDF printer read
// back (title, columns, amounts) with the count columns centred on paper
// only, beside the preview.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgressWatch.h"
#include "BookFixture.h"
#include "BookWindows.h"
#include "CommonDialogs.h"
#include "DailyDQueryDlg.h"
#include "DailyDReportDlg.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "Preview.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using Q = CDailyDQueryDlg;
using W = CDailyDReportDlg;
using bookstest::CBookFixture;

class DailyReportWindowTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
    }
    // The books' set with a fourth code level and a chain of accounts down
    // to it, made once.
    std::string FillRecipe() const override
    {
        return bookstest::CBookSetTest::FillRecipe() + ";DailyReportWindowTest";
    }
    void Fill() override
    {
        bookstest::CBookSetTest::Fill();
        if (HasFatalFailure())
            return;
        std::string error;
        basetest::CAccountSet& s = Filled();
        ASSERT_GE(s.Settings().Exec("UPDATE zAccountM SET sGrade = '4222'"), 0);
        ASSERT_TRUE(s.AddAccount("2231", "应付利息", "负债", false));
        ASSERT_TRUE(s.AddAccount("223101", "借款利息", "负债", false));
        ASSERT_TRUE(s.AddAccount("22310101", "短期借款利息", "负债", false));
        ASSERT_TRUE(s.AddAccount("2231010101", "工行利息", "负债", false));
        ASSERT_TRUE(s.AddAccount("1901", "待处理财产损溢", "资产", true));
        ASSERT_TRUE(s.AddOpeningBalance("2231010101", "500"));
        for (const char* text : {"2003-02-05 记 1901 借 200 / 2231010101 贷 200 posted",
                                 "2003-02-20 记 2231010101 借 50 / 1901 贷 50 posted",
                                 "2003-02-21 记 2231010101 借 10 / 1901 贷 10"})
            ASSERT_TRUE(s.AddVoucher(text, error)) << text << ": " << error;
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        for (W* w : m_windows)
            if (::IsWindow(w->m_hWnd))
                w->DestroyWindow();
        bookstest::CBookSetTest::TearDownSet();
    }
    // Types each date in turn and presses OK, ticking 包含未记帐凭证 before
    // the last try when unposted; Cancel when the dialog is still open.
    W* Open(std::vector<std::string> dates, bool unposted)
    {
        t::SetDialogScript(Q::IDD, [=](CWnd* d) {
            for (size_t i = 0; i < dates.size() && ::IsWindow(d->m_hWnd) && d->IsWindowVisible(); ++i) {
                EXPECT_STREQ(GetEdit(d, Q::IDC_LEVELFROM).c_str(), "1");
                EXPECT_STREQ(GetEdit(d, Q::IDC_LEVELTO).c_str(), "4");
                if (unposted && i + 1 == dates.size())
                    t::Click(::GetDlgItem(d->m_hWnd, Q::IDC_UNREG));
                t::TypeText(::GetDlgItem(d->m_hWnd, Q::IDC_DATE), dates[i].c_str());
                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            }
        });
        W* w = nullptr;
        OpenBookWindow<W>(W::IDD, nullptr, g_pDlgWnd, &w);
        if (w)
            m_windows.push_back(w);
        return w;
    }
    static std::string GetEdit(CWnd* d, int id)
    {
        char buf[64] = {};
        ::GetWindowText(::GetDlgItem(d->m_hWnd, id), buf, sizeof buf);
        return buf;
    }
    std::vector<W*> m_windows;
};

// The level spins keep 1 <= from <= to <= n: the to level stops at the
// from level going down, the from level at the to level going up; the
// accepted range is the window's.
TEST_P(DailyReportWindowTest, TheLevelSpinsKeepFromAtMostTo)
{
    std::vector<std::string> seen;
    t::SetDialogScript(Q::IDD, [&](CWnd* d) {
        HWND from = ::GetDlgItem(d->m_hWnd, Q::IDC_SPIN_FROM), to = ::GetDlgItem(d->m_hWnd, Q::IDC_SPIN_TO);
        ASSERT_NE(nullptr, from);
        ASSERT_NE(nullptr, to);
        RECT r;
        ::GetClientRect(to, &r);
        auto up = [&](HWND h) { t::MouseClick(h, r.right / 2, r.bottom / 4); };
        auto down = [&](HWND h) { t::MouseClick(h, r.right / 2, r.bottom * 3 / 4); };
        auto levels = [&] { seen.push_back(GetEdit(d, Q::IDC_LEVELFROM) + "-" + GetEdit(d, Q::IDC_LEVELTO)); };
        for (int i = 0; i < 4; ++i)
            down(to);  // 4 → 1, then stays
        levels();
        up(from);  // cannot pass to
        levels();
        up(to);
        up(to);
        for (int i = 0; i < 3; ++i)
            up(from);  // 1 → 3, then stays
        levels();
        down(from);
        up(to);
        up(to);  // stays at 4
        levels();
        t::TypeText(::GetDlgItem(d->m_hWnd, Q::IDC_DATE), "2003/2/20");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    W* w = nullptr;
    OpenBookWindow<W>(W::IDD, nullptr, g_pDlgWnd, &w);
    ASSERT_NE(w, nullptr);
    m_windows.push_back(w);
    EXPECT_EQ((std::vector<std::string>{"1-1", "1-1", "3-3", "2-4"}), seen);
    EXPECT_EQ(2, w->m_pQueryDlg->m_nLevelFrom);
    EXPECT_EQ(4, w->m_pQueryDlg->m_nLevelTo);
}

// The report's read runs behind the progress box with the mouse held.
TEST_P(DailyReportWindowTest, TheReadShowsTheProgressBox)
{
    basetest::CProgressWatch watch;
    W* w = Open({"2003/2/20"}, false);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->m_rows.empty());
    EXPECT_TRUE(watch.ShowedOver(kGeneralQueryText, w->m_hWnd)) << watch.Texts().size();
    EXPECT_NE(w->m_hWnd, ::GetCapture());
}

TEST_P(DailyReportWindowTest, RefusesBadDaysAndShowsTheDayOnTheSheet)
{
    {
        // An impossible date, then a day of unposted vouchers only, then the
        // same day with them included.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        boxes.Push(IDOK);
        W* w = Open({"2003-13-01", "2003-02-21", "2003-2-21"}, true);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_STREQ(boxes.Boxes()[0].text, "请输入合法的日期");
        EXPECT_STREQ(boxes.Boxes()[1].text, "此条件范围内无发生额");
        EXPECT_EQ(w->m_pQueryDlg->m_dtDate.GetDay(), 21);
    }
    W* w = Open({"2003/2/20"}, false);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->m_rows.empty());
    EXPECT_EQ(w->m_nRows, static_cast<int>(w->m_rows.size()));
    bool found = false;
    for (size_t i = 0; i < w->m_rows.size(); ++i) {
        const mx::books::CDailyRow& r = w->m_rows[i];
        const LONG row = static_cast<LONG>(i + 1);
        EXPECT_STREQ(w->m_vcf.GetTextRC(row, W::kColCode).GetString(), r.strCode.GetString());
        EXPECT_STREQ(w->m_vcf.GetTextRC(row, W::kColBeforeDirection).GetString(), r.strBeforeDirection.GetString());
        EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(row, W::kColBefore), r.before.int64 / 10000.0);
        EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(row, W::kColToday), r.today.int64 / 10000.0);
        if (r.strCode == "2231" || r.strCode == "2231010101") {
            found = true;
            EXPECT_STREQ(w->m_vcf.GetTextRC(row, W::kColBeforeDirection).GetString(), "贷");
            EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(row, W::kColBefore), 700.0);
            EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(row, W::kColDebit), 50.0);
            EXPECT_STREQ(w->m_vcf.GetTextRC(row, W::kColTodayDirection).GetString(), "贷");
            EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(row, W::kColToday), 650.0);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(w->m_vcf.GetColHidden(W::kColCodeId));
    // The columns' titles are its headings, on screen.
    EXPECT_TRUE(w->m_vcf.GetShowColHeading());
    EXPECT_STREQ("科目编码", w->m_vcf.GetColText(W::kColCode).GetString());
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/DailyReport.png").c_str()));
}

std::string PdfText(const std::string& pdf)
{
    std::string text;
    FILE* f = ::popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r");
    if (!f)
        return text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    ::pclose(f);
    return text;
}

TEST_P(DailyReportWindowTest, PrintAndPreviewOfLayout12)
{
    W* w = Open({"2003-02-20"}, false);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->m_rows.empty());
    // The preview: the layout's eleven columns, a line per sheet row, the
    // count columns (9 and 10 from 0) at the template's alignment.
    int cols = -1, rows = -1, alignCounts = -1, alignDirection = -1;
    t::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* p) {
        rows = GetAllRowNumber();
        cols = GetColumnNumber();
        alignCounts = GetColAlign(9);
        alignDirection = GetColAlign(3);
        p->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
    });
    w->SendMessage(WM_COMMAND, 50001);
    EXPECT_EQ(cols, 11);
    EXPECT_EQ(rows, w->m_nRows);
    EXPECT_EQ(alignDirection, 1);
    EXPECT_NE(alignCounts, 1);

    const std::string folder = mx::ToUtf8(t::OutputFolder() + "/dailyprint");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    int printedCounts = -1;
    t::SetCommonDialogAnswer([&](CCommonDialog*) -> INT_PTR {
        printedCounts = GetColAlign(10);
        return IDOK;
    });
    w->SendMessage(WM_COMMAND, 50000);
    ::unsetenv("MX_PRINT_FOLDER");
    t::SetCommonDialogAnswer(nullptr);
    EXPECT_EQ(printedCounts, 1);
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    ASSERT_FALSE(pdf.empty());
    std::filesystem::copy_file(pdf, mx::ToUtf8(t::OutputFolder()) + "/DailyReportPrint.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string png = mx::ToUtf8(t::OutputFolder()) + "/DailyReportPrintedPage";
    EXPECT_EQ(0, std::system(("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'").c_str()));
    const std::string text = PdfText(pdf);
    for (const char* want : {"日报表", "科目编码", "科目名称", "今日共借", "今日共贷", "今日余额", "贷方笔数",
                             "2231010101", "工行利息", "700.00", "650.00", "50.00"})
        EXPECT_NE(text.find(mx::ToUtf8(want)), std::string::npos) << want << "\n"
                                                                  << text;
    // Zero amounts print empty; the hidden columns and an account path never print.
    EXPECT_EQ(text.find(" 0.00"), std::string::npos) << text;
    EXPECT_EQ(text.find(mx::ToUtf8("科目：")), std::string::npos) << text;
}

BOOKTEST_BOOKS(DailyReportWindowTest);

}  // namespace
