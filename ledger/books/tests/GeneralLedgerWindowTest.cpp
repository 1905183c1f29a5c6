// Drives the general ledger window and its query conditions headless on both
// engines: the account choice (all down, custom 2..2 within the four-digit
// grade limits, "请选择科目"), the conditions landing in the window that ran
// the query while another is open and a third is cancelled, the formats
// offered per account kind, 退出 hiding while Enter and Escape keep it, the
// detail drill-down disabled until an opener exists, the sheet in 数量外币式
// rendered to PNG and the print of every format read back from its PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BaseTestSupport.h"
#include "BookFixture.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "DetailDDetailDlg.h"
#include "CommonDialogs.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "Preview.h"
#include "ProgressWatch.h"
#include "MxbaseGlobals.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "SumupDQueryDlg.h"
#include "SumupDSumupDlg.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using GeneralLedgerWindowQ = CSumupDQueryDlg;
using C = CSumupDCustomDlg;
using GeneralLedgerWindowW = CSumupDSumupDlg;

mx::books::CDetailLedgerCall g_lastCall;
int g_nCalls = 0;
bool TestOpener(const mx::books::CDetailLedgerCall& call)
{
    g_lastCall = call;
    ++g_nCalls;
    return true;
}

class GeneralLedgerWindowTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
    }
    std::string FillRecipe() const override { return "GeneralLedgerWindowTest"; }
    void Fill() override
    {
        for (const char* v : {"2003-01-05 记 140501 借 120.00 数量=12 / 2202 贷 120.00 单位=003 posted",
                              "2003-02-03 记 1001 借 68.00 / 6001 贷 68.00 posted",
                              "2003-03-03 记 1001 借 7.50 / 6001 贷 7.50"})
            Voucher(v);
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        mx::books::InstallDetailLedger();
        for (GeneralLedgerWindowW* w : m_windows)
            if (::IsWindow(w->m_hWnd))
                w->DestroyWindow();
        bookstest::CBookSetTest::TearDownSet();
    }
    // Opens a ledger through the navigator's runner: every account chosen,
    // the unposted box as given.
    GeneralLedgerWindowW* Open(bool unposted)
    {
        t::SetDialogScript(GeneralLedgerWindowQ::IDD, [unposted](CWnd* d) {
            t::Click(::GetDlgItem(d->m_hWnd, GeneralLedgerWindowQ::IDC_ALL_DOWN));
            if (unposted)
                t::Click(::GetDlgItem(d->m_hWnd, GeneralLedgerWindowQ::IDC_UNREG));
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        EXPECT_EQ(IDOK, RunBookWindow(BookWindow::OverAll));
        GeneralLedgerWindowW* w = CGlobalsDebtNote::g_pSumupDSumupDlg;
        if (w)
            m_windows.push_back(w);
        return w;
    }
    int Find(CComboBox& combo, const char* prefix)
    {
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString s;
            combo.GetLBText(i, s);
            if (s.Find(prefix) == 0)
                return i;
        }
        return -1;
    }
    void Choose(GeneralLedgerWindowW* w, const char* code)
    {
        const int i = Find(w->m_cbCode, code);
        ASSERT_GE(i, 0) << code;
        t::SelectItem(w->m_cbCode.m_hWnd, i);
    }
    std::vector<std::string> Formats(GeneralLedgerWindowW* w)
    {
        std::vector<std::string> out;
        for (int i = 0; i < w->m_cbAmount.GetCount(); ++i) {
            CString s;
            w->m_cbAmount.GetLBText(i, s);
            out.push_back(s.GetString());
        }
        return out;
    }
    std::vector<GeneralLedgerWindowW*> m_windows;
};

TEST_P(GeneralLedgerWindowTest, ChoosingAccountsCustomLevelsAndAnEmptyChoice)
{
    // sGrade with four digits: levels 1..4; 从 up once, 到 down until it
    // stops at 从, which gives exactly the second-level accounts.
    ASSERT_EQ(0, m_set.Settings().Exec("UPDATE zAccountM SET sGrade = '4222'"));
    int levelTexts[2] = {0, 0};
    int chosen = -1;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    t::SetDialogScript(C::IDD, [&](CWnd* d) {
        HWND from = ::GetDlgItem(d->m_hWnd, C::IDC_SPIN_FROM), to = ::GetDlgItem(d->m_hWnd, C::IDC_SPIN_TO);
        RECT r;
        ::GetClientRect(to, &r);
        char b[8];
        ::GetDlgItemText(d->m_hWnd, C::IDC_TO, b, sizeof b);
        levelTexts[0] = std::atoi(b);
        for (int i = 0; i < 3; ++i)
            t::MouseClick(to, r.right / 2, r.bottom * 3 / 4);  // down to 1
        t::MouseClick(from, r.right / 2, r.bottom / 4);        // 从 cannot pass 到 (1)
        ::GetDlgItemText(d->m_hWnd, C::IDC_FROM, b, sizeof b);
        EXPECT_STREQ(b, "1");
        t::MouseClick(to, r.right / 2, r.bottom / 4);
        t::MouseClick(from, r.right / 2, r.bottom / 4);  // 从 2, 到 2
        ::GetDlgItemText(d->m_hWnd, C::IDC_TO, b, sizeof b);
        levelTexts[1] = std::atoi(b);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    t::SetDialogScript(GeneralLedgerWindowQ::IDD, [&](CWnd* d) {
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));  // nothing chosen: 请选择科目
        t::Click(::GetDlgItem(d->m_hWnd, GeneralLedgerWindowQ::IDC_CUSTOM));
        chosen = static_cast<int>(::SendMessage(::GetDlgItem(d->m_hWnd, GeneralLedgerWindowQ::IDC_CHOSEN), LB_GETCOUNT, 0, 0));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, RunBookWindow(BookWindow::OverAll));
    EXPECT_EQ(nullptr, CGlobalsDebtNote::g_pSumupDSumupDlg);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text.GetString(), "请选择科目");
    EXPECT_EQ(levelTexts[0], 4);
    EXPECT_EQ(levelTexts[1], 2);
    EXPECT_EQ(chosen, std::atoi(m_set.Cell("SELECT COUNT(*) FROM Code WHERE byGrade = 2").c_str()));

    // 所有末级 chooses every leaf whatever the levels say, the edits greyed.
    BOOL greyed = FALSE;
    t::SetDialogScript(C::IDD, [&](CWnd* d) {
        t::Click(::GetDlgItem(d->m_hWnd, C::IDC_ALL_END));
        greyed = !::IsWindowEnabled(::GetDlgItem(d->m_hWnd, C::IDC_FROM)) &&
                 !::IsWindowEnabled(::GetDlgItem(d->m_hWnd, C::IDC_TO));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    t::SetDialogScript(GeneralLedgerWindowQ::IDD, [&](CWnd* d) {
        t::Click(::GetDlgItem(d->m_hWnd, GeneralLedgerWindowQ::IDC_CUSTOM));
        chosen = static_cast<int>(::SendMessage(::GetDlgItem(d->m_hWnd, GeneralLedgerWindowQ::IDC_CHOSEN), LB_GETCOUNT, 0, 0));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, RunBookWindow(BookWindow::OverAll));
    EXPECT_TRUE(greyed);
    EXPECT_EQ(chosen, std::atoi(m_set.Cell("SELECT COUNT(*) FROM Code WHERE bEnd = 1").c_str()));
}

TEST_P(GeneralLedgerWindowTest, ConditionsGoToTheWindowThatRanTheQuery)
{
    GeneralLedgerWindowW* first = Open(true);
    ASSERT_NE(nullptr, first);
    GeneralLedgerWindowW* second = Open(false);
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(first->m_bUnReg);
    EXPECT_FALSE(second->m_bUnReg);
    // A cancelled third leaves no window and clears the shared pointer.
    t::SetDialogScript(GeneralLedgerWindowQ::IDD, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); });
    EXPECT_EQ(IDCANCEL, RunBookWindow(BookWindow::OverAll));
    EXPECT_EQ(nullptr, CGlobalsDebtNote::g_pSumupDSumupDlg);
    // 查询 again in the first one, unposted off now: only the first changes.
    t::SetDialogScript(GeneralLedgerWindowQ::IDD, [](CWnd* d) {
        t::Click(::GetDlgItem(d->m_hWnd, GeneralLedgerWindowQ::IDC_ALL_DOWN));
        t::Click(::GetDlgItem(d->m_hWnd, GeneralLedgerWindowQ::IDC_UNREG));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    first->SendMessage(WM_COMMAND, 50031);
    EXPECT_FALSE(first->m_bUnReg);
    // A second opening offers every account again with nothing chosen; a
    // cancel keeps the window's choice.
    int candidates = -1, chosenAgain = -1;
    t::SetDialogScript(GeneralLedgerWindowQ::IDD, [&](CWnd* d) {
        candidates = static_cast<int>(::SendMessage(::GetDlgItem(d->m_hWnd, GeneralLedgerWindowQ::IDC_CANDIDATES), LB_GETCOUNT, 0, 0));
        chosenAgain = static_cast<int>(::SendMessage(::GetDlgItem(d->m_hWnd, GeneralLedgerWindowQ::IDC_CHOSEN), LB_GETCOUNT, 0, 0));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    first->SendMessage(WM_COMMAND, 50031);
    EXPECT_EQ(candidates, static_cast<int>(m_set.Codes().size()));
    EXPECT_EQ(chosenAgain, 0);
    EXPECT_EQ(first->m_arrCodes.GetSize(), static_cast<int>(m_set.Codes().size()));
    EXPECT_FALSE(second->m_bUnReg);
    EXPECT_EQ(first->m_cbCode.GetCount(), static_cast<int>(m_set.Codes().size()));
}

TEST_P(GeneralLedgerWindowTest, FormatsHidingKeysDrillDownAndPicture)
{
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE Code SET byExchId = 1 WHERE sCode = '140501'"));
    GeneralLedgerWindowW* w = Open(true);
    ASSERT_NE(nullptr, w);
    // A parent offers 金额式 only; a leaf with a unit and a currency all four.
    Choose(w, "1405");
    EXPECT_EQ(Formats(w), std::vector<std::string>{"金额式"});
    Choose(w, "100202");
    EXPECT_EQ(Formats(w), (std::vector<std::string>{"金额式", "外币金额式"}));
    Choose(w, "1001");
    EXPECT_STREQ(w->m_vcf.GetTextRC(3, 3).GetString(), "上年结转");
    EXPECT_STREQ(w->m_vcf.GetTextRC(4, 3).GetString(), "本月合计");
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(4, 6), 68.0);
    EXPECT_STREQ(w->m_vcf.GetTextRC(6, 1).GetString(), "2003-03");  // the unposted month
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(6, 13), 1000 + 68 + 7.5);
    EXPECT_TRUE(w->m_vcf.GetTextRC(4, 9).IsEmpty());  // a zero stays empty
    // No detail ledger: 联查明细 stays off, even on a month row.
    mx::books::SetDetailLedgerOpener(nullptr);
    w->OnClickVcf1ctrlInfoitem(4, 1);
    EXPECT_FALSE(w->IsCommandEnabled(50052));
    // With an opener: off on the opening row, on a month row it opens.
    mx::books::SetDetailLedgerOpener(&TestOpener);
    Choose(w, "140501");
    EXPECT_EQ(Formats(w), (std::vector<std::string>{"金额式", "数量金额式", "外币金额式", "数量外币式"}));
    // Nothing of the last account's longer sheet stays behind.
    EXPECT_EQ(w->m_vcf.GetMaxRow(), 5);
    EXPECT_TRUE(w->m_vcf.GetTextRC(6, 1).IsEmpty());
    w->OnClickVcf1ctrlInfoitem(3, 1);
    EXPECT_FALSE(w->IsCommandEnabled(50052));
    w->OnClickVcf1ctrlInfoitem(4, 1);
    EXPECT_TRUE(w->IsCommandEnabled(50052));
    g_nCalls = 0;
    w->OnDblClickVcf1ctrlInfoitem(4, 1);
    ASSERT_EQ(g_nCalls, 1);
    EXPECT_EQ(g_lastCall.nBeginMonth, 1);
    EXPECT_EQ(g_lastCall.nEndMonth, 1);
    EXPECT_TRUE(g_lastCall.bUnReg);
    EXPECT_EQ(g_lastCall.nCurCode, mx::books::DetailAccountPosition("140501"));
    // 数量外币式 shows every column; the picture.
    t::SelectItem(w->m_cbAmount.m_hWnd, 3);
    for (LONG c = 4; c <= 13; ++c)
        EXPECT_FALSE(w->m_vcf.GetColHidden(c)) << c;
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(4, 4), 12.0);
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/GeneralLedgerQtyFgn.png").c_str()));
    // Enter and Escape keep it; 退出 hides it, the object stays.
    t::PressKey(w->m_hWnd, VK_RETURN);
    t::PressKey(w->m_hWnd, VK_ESCAPE);
    EXPECT_TRUE(w->IsWindowVisible());
    w->SendMessage(WM_COMMAND, 50010);
    EXPECT_TRUE(::IsWindow(w->m_hWnd));
    EXPECT_FALSE(w->IsWindowVisible());
    EXPECT_EQ(CGlobalsDebtNote::g_pSumupDSumupDlg, w);
}

TEST_P(GeneralLedgerWindowTest, PrintsOfEveryFormatCarryTheFigures)
{
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE Code SET byExchId = 1 WHERE sCode = '140501'"));
    GeneralLedgerWindowW* w = Open(false);
    ASSERT_NE(nullptr, w);
    Choose(w, "140501");
    const std::string folder = t::OutputFolder() + "/glprint";
    for (int format = 0; format < 4; ++format) {
        std::filesystem::remove_all(mx::ToUtf8(folder));
        std::filesystem::create_directories(mx::ToUtf8(folder));
        ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
        t::SelectItem(w->m_cbAmount.m_hWnd, format);
        w->SendMessage(WM_COMMAND, 50000);
        ::unsetenv("MX_PRINT_FOLDER");
        t::SetCommonDialogAnswer(nullptr);
        std::string pdf;
        for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
            if (e.path().extension() == ".pdf")
                pdf = e.path().string();
        ASSERT_FALSE(pdf.empty()) << format;
        std::filesystem::copy_file(pdf, mx::ToUtf8(t::OutputFolder()) + "/GeneralLedgerPrint" + std::to_string(format) + ".pdf",
                                   std::filesystem::copy_options::overwrite_existing);
        std::string text;
        FILE* f = ::popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r");
        ASSERT_NE(f, nullptr);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            text.append(buf, n);
        ::pclose(f);
        std::vector<std::string> want = {mx::ToUtf8("甲商品总帐"), mx::ToUtf8("本月合计"), "120.00", "1,320.00"};
        if (format == 1 || format == 3)
            want.push_back(mx::ToUtf8("数量"));
        if (format == 2) {
            // The quantity-amount template's three quantity titles read 外币.
            want.push_back(mx::ToUtf8("外币"));
            EXPECT_EQ(text.find(mx::ToUtf8("数量")), std::string::npos) << text;
        }
        for (const std::string& s : want)
            EXPECT_NE(text.find(s), std::string::npos) << format << ": " << s << "\n"
                                                       << text;
    }
}

TEST_P(GeneralLedgerWindowTest, DrillDownShowsTheHiddenLedgerAgainAtTheAccount)
{
    // With no ledger yet a drill-down makes one, every account listed.
    GeneralLedgerWindowW* made = GeneralLedgerWindowW::ShowAccount(nullptr, "2202", 1);
    ASSERT_NE(nullptr, made);
    m_windows.push_back(made);
    EXPECT_EQ(CGlobalsDebtNote::g_pSumupDSumupDlg, made);
    EXPECT_EQ(made->m_cbCode.GetCount(), static_cast<int>(m_set.Codes().size()));
    EXPECT_STREQ(made->CurrentCode().GetString(), "2202");
    EXPECT_TRUE(made->m_bUnReg);
    made->SendMessage(WM_COMMAND, 50010);
    EXPECT_FALSE(made->IsWindowVisible());
    // The hidden one comes back with the new account from period 1.
    GeneralLedgerWindowW* again = GeneralLedgerWindowW::ShowAccount(nullptr, "140501", -1);
    EXPECT_EQ(again, made);
    EXPECT_TRUE(made->IsWindowVisible());
    EXPECT_STREQ(made->CurrentCode().GetString(), "140501");
    EXPECT_EQ(made->m_nStartMonth, 1);
    EXPECT_TRUE(made->m_bUnReg);
    EXPECT_STREQ(made->m_vcf.GetTextRC(3, 3).GetString(), "上年结转");
    EXPECT_STREQ(made->m_vcf.GetTextRC(4, 1).GetString(), "2003-01");
}

// Each account's read runs behind the progress box with the mouse held by the
// window; the box is gone and the mouse free once the rows are in.
TEST_P(GeneralLedgerWindowTest, EachReadShowsTheProgressBox)
{
    GeneralLedgerWindowW* w = Open(false);
    ASSERT_NE(nullptr, w);
    basetest::CProgressWatch watch;
    Choose(w, "6001");
    EXPECT_TRUE(watch.ShowedOver(kGeneralQueryText, w->m_hWnd)) << watch.Texts().size();
    EXPECT_GT(w->m_nLastRow, 3);
    EXPECT_NE(w->m_hWnd, ::GetCapture());
}

TEST_P(GeneralLedgerWindowTest, AFailedReadShowsTheMessageAndTitlesOnly)
{
    GeneralLedgerWindowW* w = Open(true);
    ASSERT_NE(nullptr, w);
    Choose(w, "1001");
    ASSERT_GT(w->m_nLastRow, 3);
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE UnregSub RENAME TO UnregSubGone"));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    Choose(w, "6001");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text.GetString(), "读取帐簿数据失败");
    EXPECT_EQ(w->m_nLastRow, 2);
    EXPECT_STREQ(w->m_vcf.GetTextRC(1, 1).GetString(), "日期");
    for (LONG c = 1; c <= GeneralLedgerWindowW::kCols; ++c)
        EXPECT_TRUE(w->m_vcf.GetTextRC(3, c).IsEmpty()) << c;
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE UnregSubGone RENAME TO UnregSub"));
    // A cash account refuses the detail drill-down with its own message.
    mx::books::SetDetailLedgerOpener(&TestOpener);
    boxes.Push(IDOK);
    Choose(w, "1001");
    w->OnClickVcf1ctrlInfoitem(4, 1);
    g_nCalls = 0;
    w->SendMessage(WM_COMMAND, 50052);
    EXPECT_EQ(g_nCalls, 0);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_STREQ(boxes.Boxes()[1].text.GetString(), "现金银行科目请到出纳中查询!");
    EXPECT_STREQ(boxes.Boxes()[1].caption.GetString(), "翎澈帐务");
}

TEST_P(GeneralLedgerWindowTest, PreviewShowsTheSheetRowsUnderTheLayoutTitles)
{
    GeneralLedgerWindowW* w = Open(true);
    ASSERT_NE(nullptr, w);
    Choose(w, "1001");
    int rows = -1, cols = -1;
    std::string first, last;
    t::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* p) {
        rows = GetAllRowNumber();
        cols = GetColumnNumber();
        first = GetColCellTitle(0);
        last = GetColCellTitle(cols - 1);
        t::RenderToPng(p->m_hWnd, (t::OutputFolder() + "/GeneralLedgerPreview.png").c_str());
        p->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
    });
    w->SendMessage(WM_COMMAND, 50001);
    // 金额式: layout 17's seven columns, one report row per sheet row from 3.
    EXPECT_EQ(cols, 7);
    EXPECT_EQ(rows, w->m_nLastRow - 2);
    EXPECT_EQ(first, "日期");
    EXPECT_EQ(last, "余额");
}

BOOKTEST_ENGINES(GeneralLedgerWindowTest);

}  // namespace
