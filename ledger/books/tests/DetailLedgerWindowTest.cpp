// Drives the book windows headless on both engines. One table runs every
// row of the book frame (the general ledger and the detail ledger) through
// its condition dialog: caption, tool bar, the columns of every format
// without a requery, Enter and Escape keeping it, 退出 hiding it and a
// drill-down showing it again. The detail ledger's condition dialog through
// its controls (namesakes, cash refused, a quote in the name, choices
// remembered and a cancel forgotten), its drill-downs both ways with their
// rights, its prints read back from PDF against the preview, and pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ProgressWatch.h"
#include "BaseTestSupport.h"
#include "BookFixture.h"
#include "BookSheetPrint.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "CertificInQuiryDlg.h"
#include "CertificLedgerHooks.h"
#include "CommonDialogs.h"
#include "DetailDDetailDlg.h"
#include "DetailDFilterDlg.h"
#include "DetailDQueryDlg.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "Preview.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "SumupDQueryDlg.h"
#include "SumupDSumupDlg.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"
#include "Report.h"

namespace {

namespace t = mx::ui::test;
using DetailLedgerWindowQ = CDetailDQueryDlg;
using DetailLedgerWindowW = CDetailDDetailDlg;
using G = CSumupDSumupDlg;

// The choices of the detail ledger's condition dialog.
struct Choice
{
    // Left at its defaults, the struct asks for the posted lines of 140501 from January to
    // December in date order. Partial lists such as {"6001", true, false, 1} rely on this and keep
    // toMonth at 12.
    const char* code = "140501";
    bool unposted = false;
    bool byAccount = false;
    int fromMonth = 1;  // 1-12
    // Must not lie before fromMonth, because Fill picks the list entry toMonth - fromMonth and an
    // earlier month would give a negative index.
    int toMonth = 12;
};

// Fixture of the window tests. SetUpSet saves the global mode and rights, the tests may change
// both and leave windows open, and TearDownSet puts everything back. The book windows are named by
// global pointers, so a window left over from one test would be found by the next.
class DetailLedgerWindowTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
    }
    std::string FillRecipe() const override { return "DetailLedgerWindowTest"; }
    // A leaf 140503, 140501 in USD and the vouchers of the first three
    // months, made once.
    void Fill() override
    {
        ASSERT_TRUE(Filled().AddAccount("140503", "甲商品", "资产", true)) << Filled().Year().GetErrorInfo();
        Exec("UPDATE Code SET byExchId = 1 WHERE sCode = '140501'");
        // The tests count on these amounts. For 6001 they give 68.00 + 20.00 = 88.00 on the credit
        // side in February and 95.50 once the unposted 7.50 of March is added. For 140501 they
        // give 1234.50 / 10 = 123.45 as the unit price. The March voucher lacks the word posted on
        // purpose.
        for (const char* v : {"2003-01-05 记 140501 借 1234.50 数量=10 外币=150 / 2202 贷 1234.50 单位=003 posted",
                              "2003-02-03 记 1001 借 68.00 / 6001 贷 68.00 posted",
                              "2003-02-18 记 1001 借 20.00 / 6001 贷 20.00 posted",
                              "2003-03-03 记 1001 借 7.50 / 6001 贷 7.50"})
            Voucher(v);
    }
    void SetUpSet() override
    {
        mx::books::InstallDetailLedger();
        // Refuse overwrites both globals, so their values are kept here before a test body runs.
        m_savedMode = g_lpArgument;
        m_savedRights = g_lpLogonUserInfo->lpszAuth;
    }
    void TearDownSet() override
    {
        // Scripts capture locals of the test body by reference. One left behind by a test that
        // stopped on an ASSERT has to go before a dialog could still call it.
        t::ClearDialogScripts();
        t::SetCommonDialogAnswer(nullptr);
        if (g_lpLogonUserInfo) {
            // The characters go back into the operator's own buffer. Refuse changes single
            // characters and not the length, so no terminator has to be written.
            std::copy(m_savedRights.begin(), m_savedRights.end(), g_lpLogonUserInfo->lpszAuth);
            g_lpArgument = m_savedMode;
        }
        mx::books::InstallDetailLedger();
        // Destroyed and not closed through 退出, which only hides a book window and would leave it
        // alive with this test's rows.
        for (CWnd* w : {static_cast<CWnd*>(CGlobalsDebtNote::g_pDetailDDetailDlg),
                        static_cast<CWnd*>(CGlobalsDebtNote::g_pSumupDSumupDlg),
                        static_cast<CWnd*>(CGlobalsCertific::g_pCertificInQuiryDlg)})
            if (w && ::IsWindow(w->m_hWnd))
                w->DestroyWindow();
        // The handles also reach windows whose global pointer no longer names them. A handle may
        // be listed twice or be gone already, hence the IsWindow check.
        for (HWND h : m_windows)
            if (::IsWindow(h))
                ::DestroyWindow(h);
        // Every window deleted itself and cleared the pointer that named it.
        EXPECT_EQ(nullptr, CGlobalsDebtNote::g_pDetailDDetailDlg);
        EXPECT_EQ(nullptr, CGlobalsDebtNote::g_pSumupDSumupDlg);
        EXPECT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
        // Comes last, so the windows are gone before the base class takes down the set whose books
        // they show.
        bookstest::CBookSetTest::TearDownSet();
    }
    // Rights from the operator's rights text, one of them refused.
    void Refuse(int n)
    {
        // With the mode pointer null the rights text decides. Rights are numbered from 1 and the
        // text is indexed from 0, so right 67 is the character at index 66.
        g_lpArgument = nullptr;
        g_lpLogonUserInfo->lpszAuth[n - 1] = 'N';
    }
    // Sets the controls as a user would and leaves pressing OK or Cancel to the caller.
    static void Fill(CWnd* d, const Choice& c)
    {
        ::SetDlgItemText(d->m_hWnd, DetailLedgerWindowQ::IDC_CODE, c.code);
        // The start month is chosen first because the end month's list begins at it.
        t::SelectItem(::GetDlgItem(d->m_hWnd, DetailLedgerWindowQ::IDC_FROM), c.fromMonth - 1);
        // The index counts from the start month: February to December is entry 12 - 2 = 10,
        // January to December is entry 11.
        t::SelectItem(::GetDlgItem(d->m_hWnd, DetailLedgerWindowQ::IDC_TO), c.toMonth - c.fromMonth);
        ::CheckDlgButton(d->m_hWnd, DetailLedgerWindowQ::IDC_UNREG, c.unposted ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(d->m_hWnd, DetailLedgerWindowQ::IDC_SORT, c.byAccount ? BST_CHECKED : BST_UNCHECKED);
    }
    // The navigator's detail ledger with the choices accepted.
    DetailLedgerWindowW* Open(const Choice& c = {})
    {
        // The condition dialog is modal, so its script has to be in place before RunBookWindow,
        // which returns only after the script has pressed OK.
        t::SetDialogScript(DetailLedgerWindowQ::IDD, [c](CWnd* d) {
            Fill(d, c);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        EXPECT_EQ(IDOK, RunBookWindow(BookWindow::Detail));
        t::ClearDialogScripts();
        DetailLedgerWindowW* w = CGlobalsDebtNote::g_pDetailDDetailDlg;
        if (w)
            m_windows.push_back(w->m_hWnd);
        // Null when no window came up; the callers assert on it before they touch the sheet.
        return w;
    }
    static std::string Text(CVCF1& s, LONG r, LONG c) { return s.GetTextRC(r, c).GetString(); }
    // Finds the nth row with this summary, counting from 0, or -1 if there are fewer. Rows 1 and 2
    // are the heading, so the search starts at 3.
    static LONG RowOf(DetailLedgerWindowW& w, const char* summary, int nth = 0)
    {
        // The && lets nth count down on matching rows only. With nth = 1 the first match compares
        // 1 with 0 and leaves nth at 0, and the second match is returned.
        for (LONG r = 3; r <= w.m_nLastRow; ++r)
            if (Text(w.m_vcf, r, DetailLedgerWindowW::kColSummary) == summary && nth-- == 0)
                return r;
        return -1;
    }
    // Gives the first PDF that the directory listing yields, in no fixed order, so the folder
    // should hold a single one. An empty result means nothing was printed. The folder has to
    // exist, or the iterator throws.
    static std::string Pdf(const std::string& folder)
    {
        for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
            if (e.path().extension() == ".pdf")
                return e.path().string();
        return {};
    }
    // Reads the text of a PDF through the pdftotext tool, where -layout keeps the cells of a row
    // on one line and the final dash sends the text to standard output. If the tool cannot be run
    // the result is empty, and the callers' searches then fail.
    static std::string DetailLedgerWindowPdfText(const std::string& pdf)
    {
        std::string text;
        FILE* f = ::popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r");
        if (!f)
            return text;
        char buf[4096];
        // fread returns 0 at the end of the output as well as on an error, and either one ends the
        // loop.
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            text.append(buf, n);
        ::pclose(f);
        return text;
    }
    std::vector<HWND> m_windows;
    // Takes its type from the global, so it follows if the global's type changes.
    decltype(g_lpArgument) m_savedMode = nullptr;
    std::string m_savedRights;
};

// One row of the book frame as the table test drives it.
struct FrameCase
{
    const char* caption;
    BookWindow window;
    UINT queryId;
    std::function<void(CWnd*)> choose;         // the condition dialog's choices, then OK
    // A function and not a pointer, because the global it reads is set only once the window has
    // been opened.
    std::function<CBookWindow*()> shown;       // the window the navigator opened
    std::function<void(CBookWindow&)> toLeaf;  // shows 140501 (every format)
    std::vector<std::vector<LONG>> visible;    // visible columns per format, in order
    std::function<CBookWindow*()> drillDown;   // a drill-down into the hidden window
};

// Both ledgers go through the same steps, so what differs between them has to sit in the table.
// The steps build on each other: the window hidden near the end is the one the drill-down must
// bring back.
TEST_P(DetailLedgerWindowTest, EveryRowOfTheFrameOpensSwitchesFormatsHidesAndComesBack)
{
    const std::vector<FrameCase> cases = {
        {"总帐", BookWindow::OverAll, CSumupDQueryDlg::IDD, [](CWnd* d) {
             t::Click(::GetDlgItem(d->m_hWnd, CSumupDQueryDlg::IDC_ALL_DOWN));
             t::Click(::GetDlgItem(d->m_hWnd, IDOK)); }, [] { return CGlobalsDebtNote::g_pSumupDSumupDlg; }, [](CBookWindow& b) {
             // Casting to a reference throws if the frame opened another window type, so a wrong
             // window cannot pass unnoticed.
             auto& g = dynamic_cast<G&>(b);
             for (int i = 0; i < g.m_cbCode.GetCount(); ++i) {
                 CString s;
                 g.m_cbCode.GetLBText(i, s);
                 // The list entries start with the account code, so only a match at position 0
                 // counts; the same digits later in an entry do not.
                 if (s.Find("140501") == 0)
                     t::SelectItem(g.m_cbCode.m_hWnd, i);
             } }, {{1, 2, 3, 6, 9, 10, 13}, {1, 2, 3, 4, 6, 7, 9, 10, 11, 13}, {1, 2, 3, 5, 6, 8, 9, 10, 12, 13}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}, [] { return G::ShowAccount(nullptr, "140501", 0); }},
        {"明细帐", BookWindow::Detail, DetailLedgerWindowQ::IDD, [](CWnd* d) {
             // The default choice is already the leaf 140501, which is why this row's toLeaf step
             // is empty.
             Fill(d, Choice{});
             t::Click(::GetDlgItem(d->m_hWnd, IDOK)); }, [] { return CGlobalsDebtNote::g_pDetailDDetailDlg; }, [](CBookWindow&) {}, {{1, 2, 4, 9, 12, 13, 18}, {1, 2, 4, 5, 7, 9, 10, 12, 13, 14, 18}, {1, 2, 4, 6, 8, 9, 11, 12, 13, 16, 18}, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18}}, [] {
             mx::books::CDetailLedgerCall call;
             // The call names the account by its position and not by its code, so the code has to
             // be looked up first.
             call.nCurCode = mx::books::DetailAccountPosition("140501");
             call.nBeginMonth = 1, call.nEndMonth = 1;
             mx::books::OpenDetailLedger(call);
             return CGlobalsDebtNote::g_pDetailDDetailDlg; }},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.caption);
        t::SetDialogScript(c.queryId, c.choose);
        ASSERT_EQ(IDOK, RunBookWindow(c.window));
        t::ClearDialogScripts();
        CBookWindow* w = c.shown();
        ASSERT_NE(nullptr, w);
        m_windows.push_back(w->m_hWnd);
        c.toLeaf(*w);
        CString caption;
        w->GetWindowText(caption);
        EXPECT_STREQ(caption.GetString(), c.caption);
        EXPECT_STREQ(w->Row().pszCaption, c.caption);
        // The tool bar: print, preview, print set-up, output, query, help and exit act.
        for (UINT id : {50000u, 50001u, 50056u, 50020u, 50031u, 50009u, 50010u})
            EXPECT_TRUE(w->IsCommandEnabled(id)) << id;
        // The formats show other columns of the same sheet: with the line
        // table gone a requery would fail and say so.
        const std::string first = Text(w->m_vcf, 4, 4);
        // Kept with the first cell text so that each format can be checked to have left the
        // sheet's contents alone.
        const LONG rows = w->m_vcf.GetMaxRow();
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE RegSub RENAME TO RegSubGone"));
        // No answer is pushed here, so a message box raised by an unwanted requery turns into a
        // test failure that carries its text.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        CComboBox* formats = dynamic_cast<CComboBox*>(w->GetDlgItem(2201));
        ASSERT_NE(nullptr, formats);
        // An ASSERT, since the loop below uses the table's index to pick an entry of this list.
        ASSERT_EQ(formats->GetCount(), static_cast<int>(c.visible.size()));
        for (size_t f = 0; f < c.visible.size(); ++f) {
            t::SelectItem(formats->m_hWnd, static_cast<int>(f));
            std::vector<LONG> shown;
            // Collects the columns left visible in sheet order, so the comparison catches a column
            // wrongly shown as well as one wrongly hidden.
            for (LONG col = 1; col <= w->Row().nSheetCols; ++col)
                if (!w->m_vcf.GetColHidden(col))
                    shown.push_back(col);
            EXPECT_EQ(shown, c.visible[f]) << "format " << f;
            EXPECT_EQ(Text(w->m_vcf, 4, 4), first);
            EXPECT_EQ(w->m_vcf.GetMaxRow(), rows);
        }
        // The lines must be readable again before the drill-down below, which fills the window
        // anew.
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE RegSubGone RENAME TO RegSub"));
        // Enter and Escape keep it; 退出 hides it; a drill-down shows it again.
        t::PressKey(w->m_hWnd, VK_RETURN);
        t::PressKey(w->m_hWnd, VK_ESCAPE);
        EXPECT_TRUE(w->IsWindowVisible());
        w->SendMessage(WM_COMMAND, 50010);
        EXPECT_TRUE(::IsWindow(w->m_hWnd));
        EXPECT_FALSE(w->IsWindowVisible());
        // The same pointer has to come back: the hidden window is used again and no second one is
        // created.
        EXPECT_EQ(c.drillDown(), w);
        EXPECT_TRUE(w->IsWindowVisible());
    }
}

// One window is taken through four queries, each building on the choices accepted before it. The
// sheet reference s stays valid throughout because the requeries refill the same window.
TEST_P(DetailLedgerWindowTest, TheBookOfAnAccountInEveryOrderAndThePicture)
{
    DetailLedgerWindowW* w = Open({"6001", true, false, 1});
    ASSERT_NE(nullptr, w);
    CVCF1& s = w->m_vcf;
    ASSERT_EQ(w->CurrentCode(), CString("6001"));
    // Date order, unposted included: no opening (nothing before), the
    // February lines with their totals, the unposted March line shaded and
    // counted.
    EXPECT_EQ(Text(s, 3, DetailLedgerWindowW::kColDate), "2003-02-03");
    EXPECT_EQ(Text(s, 3, DetailLedgerWindowW::kColDirection), "贷");
    EXPECT_TRUE(s.GetColHidden(DetailLedgerWindowW::kColAccount));
    // 6001 has no lines in January and a month without lines gets no totals, so the first 本月合计
    // belongs to February.
    const LONG feb = RowOf(*w, "本月合计");
    ASSERT_GT(feb, 0);
    EXPECT_EQ(Text(s, feb, DetailLedgerWindowW::kColDate), "2003-02");
    // The two posted credits of the month, 68.00 + 20.00.
    EXPECT_DOUBLE_EQ(s.GetNumberRC(feb, 12), 88.0);
    EXPECT_EQ(Text(s, feb, DetailLedgerWindowW::kColDirection), "贷");
    const LONG mar = RowOf(*w, "本月合计", 1);
    ASSERT_GT(mar, 0);
    // The running balance takes in the unposted line: 88.00 + 7.50 = 95.50.
    EXPECT_DOUBLE_EQ(s.GetNumberRC(mar, 18), 95.5);
    EXPECT_DOUBLE_EQ(s.GetNumberRC(mar + 1, 12), 95.5);  // 本年累计
    EXPECT_EQ(Text(s, mar + 1, DetailLedgerWindowW::kColSummary), "本年累计");
    SHORT pattern = 0;
    LONG fore = 0, back = 0;
    // GetPattern answers for the selected cells, so the cell has to be selected first. Row mar - 1
    // is the last line above March's total, the unposted one.
    s.SetSelection(mar - 1, 1, mar - 1, 1);
    s.GetPattern(&pattern, &fore, &back);
    EXPECT_EQ(pattern, 10);
    s.SetSelection(mar, 1, mar, 1);
    s.GetPattern(&pattern, &fore, &back);
    EXPECT_NE(pattern, 10);  // the total copies the marker, not the shade
    // The marker is 2 for an unposted line and 1 for a posted one.
    EXPECT_DOUBLE_EQ(s.GetNumberRC(mar - 1, DetailLedgerWindowW::kColMarker), 2);
    EXPECT_DOUBLE_EQ(s.GetNumberRC(mar, DetailLedgerWindowW::kColMarker), 2);

    // From February in date order the credit account opens 月初余额 贷.
    t::SetDialogScript(DetailLedgerWindowQ::IDD, [](CWnd* d) {
        Fill(d, Choice{"2202", false, false, 2});
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    // SendMessage returns after the modal dialog has closed and the sheet is filled, so the script
    // can be cleared and the cells read straight away.
    w->SendMessage(WM_COMMAND, 50031);
    t::ClearDialogScripts();
    EXPECT_EQ(Text(s, 3, DetailLedgerWindowW::kColSummary), "月初余额");
    EXPECT_EQ(Text(s, 3, DetailLedgerWindowW::kColDirection), "贷");
    // The set's opening 4,000.00 and January's 1,234.50.
    EXPECT_DOUBLE_EQ(s.GetNumberRC(3, DetailLedgerWindowW::kColBalance), 5234.5);

    // By account: the account column shows, the opening label changes.
    t::SetDialogScript(DetailLedgerWindowQ::IDD, [](CWnd* d) {
        ::CheckDlgButton(d->m_hWnd, DetailLedgerWindowQ::IDC_SORT, BST_CHECKED);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    // The script ticks only the order box. The dialog comes up with the choices last accepted, so
    // the book is still 2202 from February. The start month matters for the label: from the first
    // month on it would read 上年结转 in either order.
    w->SendMessage(WM_COMMAND, 50031);
    t::ClearDialogScripts();
    EXPECT_FALSE(s.GetColHidden(DetailLedgerWindowW::kColAccount));
    EXPECT_EQ(Text(s, 3, DetailLedgerWindowW::kColSummary), "期初余额");
    EXPECT_EQ(Text(s, 3, DetailLedgerWindowW::kColAccount), "(2202)应付账款");

    // 数量外币式 of the quantity leaf with a currency: the picture.
    t::SetDialogScript(DetailLedgerWindowQ::IDD, [](CWnd* d) {
        Fill(d, Choice{"140501", false, false, 1});
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, 50031);
    t::ClearDialogScripts();
    t::SelectItem(w->m_comboAmount.m_hWnd, 3);
    // Looks for the first voucher line, since an opening row may come before it. It stays at -1 if
    // the book has no line at all.
    LONG line = -1;
    for (LONG r = 3; r <= w->m_nLastRow && line < 0; ++r)
        if (w->RowAt(r)->kind == mx::books::EBookRow::Line)
            line = r;
    ASSERT_GT(line, 0);
    EXPECT_DOUBLE_EQ(s.GetNumberRC(line, 7), 10.0);
    EXPECT_DOUBLE_EQ(s.GetNumberRC(line, 8), 150.0);
    // The unit price is worked out from the line: 1234.50 for 10 pieces.
    EXPECT_DOUBLE_EQ(s.GetNumberRC(line, 5), 123.45);
    EXPECT_DOUBLE_EQ(s.GetNumberRC(line, 6), 0.0);
    // Checks that the picture could be made; what it shows is for a person to look at.
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/DetailLedgerQtyFgn.png").c_str()));
}

TEST_P(DetailLedgerWindowTest, TheConditionDialogThroughItsControls)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::vector<std::string> offered;
    // A name two accounts share: both offered by code, the second chosen.
    t::SetDialogScript(CCodeFilterDlg::IDD, [&](CWnd* d) {
        HWND list = ::GetDlgItem(d->m_hWnd, CCodeFilterDlg::IDC_CODES);
        for (int i = 0; i < static_cast<int>(::SendMessage(list, CB_GETCOUNT, 0, 0)); ++i) {
            char b[64] = {};
            ::SendMessage(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(b));
            offered.emplace_back(b);
        }
        // Entry 1 is the second namesake, 140503. Taking entry 0 would not show whether the choice
        // had any effect.
        t::SelectItem(list, 1);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    int step = 0;
    std::string shownCode;
    t::SetDialogScript(DetailLedgerWindowQ::IDD, [&](CWnd* d) {
        // Empty, a quote, a cash account: each refused, the dialog stays.
        for (const char* typed : {"", "O'Neil", "1001"}) {
            // One answer for each expected refusal. A further message would find no answer and
            // fail the test.
            boxes.Push(IDOK);
            ::SetDlgItemText(d->m_hWnd, DetailLedgerWindowQ::IDC_CODE, typed);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            EXPECT_TRUE(::IsWindow(d->m_hWnd)) << typed;
        }
        ::SetDlgItemText(d->m_hWnd, DetailLedgerWindowQ::IDC_CODE, "甲商品");
        // Entry 1 of the list that starts at January, so the window must report start month 2.
        t::SelectItem(::GetDlgItem(d->m_hWnd, DetailLedgerWindowQ::IDC_FROM), 1);
        ::CheckDlgButton(d->m_hWnd, DetailLedgerWindowQ::IDC_UNREG, BST_CHECKED);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        ++step;
    });
    ASSERT_EQ(IDOK, RunBookWindow(BookWindow::Detail));
    t::ClearDialogScripts();
    DetailLedgerWindowW* w = CGlobalsDebtNote::g_pDetailDDetailDlg;
    ASSERT_NE(nullptr, w);
    m_windows.push_back(w->m_hWnd);
    std::vector<std::string> messages;
    for (const auto& b : boxes.Boxes())
        messages.emplace_back(b.text.GetString());
    // The messages in the order typed: the empty field, the name with a quote, which must be
    // turned down as an unknown account and not as a failed read, and the cash account 1001.
    EXPECT_EQ(messages, (std::vector<std::string>{"科目不能为空", "非法科目!", "现金银行科目请到(银行现金)中查询!"}));
    EXPECT_EQ(offered, (std::vector<std::string>{"甲商品(140501)", "甲商品(140503)"}));
    EXPECT_EQ(w->CurrentCode(), CString("140503"));
    EXPECT_EQ(w->m_nStartMonth, 2);
    EXPECT_TRUE(w->m_bIncludeUnposted);
    // Reopened: the accepted choices; a cancelled change is forgotten.
    for (int round = 0; round < 2; ++round) {
        std::string code;
        int from = -1;
        bool unposted = false;
        t::SetDialogScript(DetailLedgerWindowQ::IDD, [&](CWnd* d) {
            char b[32] = {};
            ::GetDlgItemText(d->m_hWnd, DetailLedgerWindowQ::IDC_CODE, b, sizeof b);
            code = b;
            // The list index is one less than the month, so February reads back as 1.
            from = static_cast<int>(::SendMessage(::GetDlgItem(d->m_hWnd, DetailLedgerWindowQ::IDC_FROM), CB_GETCURSEL, 0, 0));
            unposted = ::IsDlgButtonChecked(d->m_hWnd, DetailLedgerWindowQ::IDC_UNREG) == BST_CHECKED;
            ::SetDlgItemText(d->m_hWnd, DetailLedgerWindowQ::IDC_CODE, "2202");
            ::CheckDlgButton(d->m_hWnd, DetailLedgerWindowQ::IDC_UNREG, BST_UNCHECKED);
            t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        w->SendMessage(WM_COMMAND, 50031);
        t::ClearDialogScripts();
        EXPECT_EQ(code, "140503") << round;
        EXPECT_EQ(from, 1) << round;
        EXPECT_TRUE(unposted) << round;
    }
    EXPECT_EQ(w->CurrentCode(), CString("140503"));
}

// Needs neither books nor an engine, hence a plain TEST. The accepted texts show that -, . and /
// all work and that leading zeros are optional. The refused ones cover a month and a day out of
// range, 29 February outside a leap year, mixed separators, trailing characters, and empty or
// non-numeric text.
TEST(BookDateTest, TheOneDateParserTakesRealDaysOnly)
{
    struct Case
    {
        const char* text;
        bool ok;
        int y, m, d;
    };
    const Case cases[] = {
        {"2003-01-10", true, 2003, 1, 10},
        {"2003.2.28", true, 2003, 2, 28},
        {"2004/02/29", true, 2004, 2, 29},
        {"2003-13-01", false, 0, 0, 0},
        {"2003-02-29", false, 0, 0, 0},
        {"2003-1-32", false, 0, 0, 0},
        {"2003-01.10", false, 0, 0, 0},
        {"2003-01-10x", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"abc", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        COleDateTime d;
        EXPECT_EQ(ParseBookDate(c.text, d), c.ok) << c.text;
        // The parts are compared for accepted texts only, as nothing is expected of d after a
        // refusal.
        if (c.ok) {
            EXPECT_EQ(d.GetYear(), c.y) << c.text;
            EXPECT_EQ(d.GetMonth(), c.m) << c.text;
            EXPECT_EQ(d.GetDay(), c.d) << c.text;
        }
    }
}

TEST_P(DetailLedgerWindowTest, DrillDownsBothWaysAndTheirRights)
{
    // The voucher inquiry's line of 6001 in February opens the ledger there.
    const CertificLedgerHook hook = GetCertificLedgerHook(CertificLedger::DetailLedger);
    ASSERT_NE(nullptr, hook);
    // The date is in month/day/year order. Only its month counts: 18 February opens the book from
    // month 2 to month 2, and the last argument leaves the unposted lines out.
    EXPECT_TRUE(OpenCertificLedger(nullptr, "主营业务收入(6001)", "02/18/2003", FALSE));
    DetailLedgerWindowW* w = CGlobalsDebtNote::g_pDetailDDetailDlg;
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(w->CurrentCode(), CString("6001"));
    EXPECT_EQ(w->m_nStartMonth, 2);
    EXPECT_EQ(w->m_nEndMonth, 2);
    EXPECT_FALSE(w->m_bIncludeUnposted);
    EXPECT_EQ(w->m_strPeriod, CString("2003.02--2003.02"));
    // The general ledger's 联查明细 on its March row, unposted included.
    G* g = G::ShowAccount(nullptr, "6001", 1);
    ASSERT_NE(nullptr, g);
    // The one March movement of 6001 is the unposted 7.50, so this row exists only because the
    // ledger was opened with unposted lines included.
    LONG march = -1;
    for (LONG r = 3; r <= g->m_nLastRow; ++r)
        if (Text(g->m_vcf, r, 1) == "2003-03")
            march = r;
    ASSERT_GT(march, 0);
    // The command works on the row of the active cell, so the cell is set before the command is
    // sent.
    g->m_vcf.SetActiveCell(march, 1);
    g->SendMessage(WM_COMMAND, 50052);
    EXPECT_EQ(CGlobalsDebtNote::g_pDetailDDetailDlg, w);
    EXPECT_EQ(w->m_nStartMonth, 3);
    EXPECT_TRUE(w->m_bIncludeUnposted);
    // 凭证: a posted line opens the posted voucher, an unposted one the
    // unposted tables; total rows and the opening do nothing.
    mx::books::CDetailLedgerCall year;
    year.nCurCode = mx::books::DetailAccountPosition("6001");
    year.nBeginMonth = 1, year.nEndMonth = 12, year.bUnReg = TRUE;
    ASSERT_TRUE(mx::books::OpenDetailLedger(year));
    for (const char* summary : {"本月合计", "本年累计"}) {
        w->m_vcf.SetActiveCell(RowOf(*w, summary), 1);
        w->SendMessage(WM_COMMAND, 50054);
        EXPECT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg) << summary;
    }
    struct Line
    {
        LONG row;
        // What the voucher inquiry must hold in m_nSource: 0 for a posted line, -1 for an unposted
        // one.
        int source;
    };
    std::vector<Line> lines;
    // RowAt may give no row, so the pointer is tested before its kind is read.
    for (LONG r = 3; r <= w->m_nLastRow; ++r)
        if (const auto* row = w->RowAt(r); row && row->kind == mx::books::EBookRow::Line)
            lines.push_back({r, row->bUnposted ? -1 : 0});
    // The two posted February lines and the unposted March line.
    ASSERT_EQ(lines.size(), 3u);
    for (const Line& l : lines) {
        w->m_vcf.SetActiveCell(l.row, 1);
        w->SendMessage(WM_COMMAND, 50054);
        CCertificInQuiryDlg* q = CGlobalsCertific::g_pCertificInQuiryDlg;
        ASSERT_NE(nullptr, q);
        EXPECT_EQ(q->m_nSource, l.source) << l.row;
        const CString number = Text(w->m_vcf, l.row, DetailLedgerWindowW::kColVoucher).c_str();
        // Compares sign and number. The sheet's number goes through atoi, so leading zeros drop
        // out: a text ending in -0012 is compared as -12.
        EXPECT_EQ(q->m_term.sSign + "-" + CString(std::to_string(q->m_term.lRegId).c_str()),
                  number.Left(number.Find('-') + 1) + CString(std::to_string(std::atoi(number.Mid(number.Find('-') + 1).GetString())).c_str()));
        // Characters 5 and 6 of a date such as 2003-02-18 are the month, here 02, which atoi reads
        // as 2.
        EXPECT_EQ(q->m_term.byPeroid, std::atoi(Text(w->m_vcf, l.row, 1).substr(5, 2).c_str()));
    }
    // 总帐 opens the general ledger at the account.
    w->SendMessage(WM_COMMAND, 50053);
    EXPECT_EQ(CGlobalsDebtNote::g_pSumupDSumupDlg->CurrentCode(), CString("6001"));
    // Refused rights open nothing: 67 for the ledger, 54 for 凭证, 65 for 总帐.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // The windows left by the steps above have to go first. Otherwise a null pointer after a
    // refused command could not show that nothing was opened.
    CGlobalsCertific::g_pCertificInQuiryDlg->DestroyWindow();
    ASSERT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
    CGlobalsDebtNote::g_pSumupDSumupDlg->DestroyWindow();
    w->DestroyWindow();
    ASSERT_EQ(nullptr, CGlobalsDebtNote::g_pDetailDDetailDlg);
    Refuse(67);
    boxes.Push(IDOK);
    EXPECT_FALSE(mx::books::OpenDetailLedger(year));
    EXPECT_EQ(nullptr, CGlobalsDebtNote::g_pDetailDDetailDlg);
    // Gives right 67 back by its index. The mode pointer stays null, so the rights text still
    // decides for the two refusals that follow.
    g_lpLogonUserInfo->lpszAuth[66] = 'Y';
    ASSERT_TRUE(mx::books::OpenDetailLedger(year));
    w = CGlobalsDebtNote::g_pDetailDDetailDlg;
    // Taken away while the window is already open, so the rights have to be looked up when the
    // command is given and not when the window is made.
    Refuse(54);
    Refuse(65);
    boxes.Push(IDOK);
    boxes.Push(IDOK);
    // The row number found earlier still fits, because the window was opened again with the same
    // call and therefore holds the same rows.
    w->m_vcf.SetActiveCell(lines[0].row, 1);
    w->SendMessage(WM_COMMAND, 50054);
    w->SendMessage(WM_COMMAND, 50053);
    EXPECT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
    EXPECT_EQ(nullptr, CGlobalsDebtNote::g_pSumupDSumupDlg);
    // One message for each refusal: 67, then 54 and 65.
    EXPECT_EQ(boxes.Boxes().size(), 3u);
}

// For each format and order the preview is measured first, then the same layout is printed to a
// PDF and its text searched for the sheet's cells. A layout that drops a column or a cell
// therefore shows up against the sheet itself.
TEST_P(DetailLedgerWindowTest, PrintsPerFormatAndOrderEqualThePreview)
{
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE Code SET sMeasure = '件' WHERE sCode = '140501'"));
    struct Case
    {
        int format;
        bool byAccount;
        int columns;  // the layout's
    };
    // By account adds one column, the account. The layouts can hold more than the screen shows:
    // format 1 shows 11 columns and prints 12, with the balance's price, format 2 likewise with
    // its rate, and format 3 shows 15 and prints 17, with both.
    const Case cases[] = {{0, false, 7}, {0, true, 8}, {1, false, 12}, {1, true, 13}, {2, false, 12}, {2, true, 13}, {3, false, 17}, {3, true, 18}};
    DetailLedgerWindowW* w = nullptr;
    const std::string folder = t::OutputFolder() + "/detailprint";
    for (const Case& c : cases) {
        const std::string tag = std::to_string(c.format) + (c.byAccount ? " by account" : " by date");
        // The order can only be changed through the condition dialog, so a new query is made when
        // the window is missing or holds the other order. As the table alternates the two, each
        // case asks again.
        if (!w || (w->m_bSortByCode != FALSE) != c.byAccount) {
            t::SetDialogScript(DetailLedgerWindowQ::IDD, [c](CWnd* d) {
                Fill(d, Choice{"1405", false, c.byAccount, 1});
                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            });
            if (!w) {
                // Open registers a script of its own with the same choices, which takes the place
                // of the one above.
                w = Open({"1405", false, c.byAccount, 1});
            } else {
                w->SendMessage(WM_COMMAND, 50031);
            }
            t::ClearDialogScripts();
            ASSERT_NE(nullptr, w);
            // The leaf offers every format.
            for (int i = 0; i < w->m_comboSubject.GetCount(); ++i) {
                CString s;
                w->m_comboSubject.GetLBText(i, s);
                if (s.Find("140501") == 0)
                    t::SelectItem(w->m_comboSubject.m_hWnd, i);
            }
        }
        // Stops here if the leaf offers fewer formats, because c.format is used as an index into
        // this list.
        ASSERT_EQ(w->m_comboAmount.GetCount(), 4) << tag;
        t::SelectItem(w->m_comboAmount.m_hWnd, c.format);
        // The preview: the layout's columns, a row per sheet row from 3.
        int rows = -1, cols = -1;
        std::vector<std::string> titles;
        t::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* p) {
            // Read from within the script, while the preview is still up.
            rows = GetAllRowNumber();
            cols = GetColumnNumber();
            if (c.format == 0 && !c.byAccount)
                t::RenderToPng(p->m_hWnd, (t::OutputFolder() + "/DetailLedgerPreview.png").c_str());
            // The preview is modal: without this the command that opened it would not return.
            p->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
        });
        w->SendMessage(WM_COMMAND, 50001);
        t::ClearDialogScripts();
        EXPECT_EQ(cols, c.columns) << tag;
        // The two heading rows of the sheet are not counted, so a last row of 6 means 4 printed
        // rows.
        EXPECT_EQ(rows, w->m_nLastRow - 2) << tag;
        // The print: every cell the preview got, in the PDF.
        const CBookPrintRow* row = DetailLedgerWindowW::BookRow().PrintRow(w->CurrentFormat(), c.byAccount);
        ASSERT_NE(nullptr, row);
        const auto columns = mx::books::BookPrintColumns(w->m_vcf, *row, DetailLedgerWindowW::kCols, static_cast<size_t>(c.columns));
        ASSERT_EQ(columns.size(), static_cast<size_t>(c.columns)) << tag;
        // A printed column is one visible on the screen, except for the balance's price and rate,
        // which the layout prints although the sheet hides them.
        for (LONG col : columns)
            EXPECT_TRUE(!w->m_vcf.GetColHidden(col) || col == DetailLedgerWindowW::kColBalPrice || col == DetailLedgerWindowW::kColBalRate) << col;
        EXPECT_EQ(std::find(columns.begin(), columns.end(), DetailLedgerWindowW::kColMarker), columns.end()) << tag;
        const auto cells = mx::books::BookPrintCells(w->m_vcf, *row, columns, 3);
        // Emptied before each print, so the PDF found afterwards is the one of this case.
        std::filesystem::remove_all(mx::ToUtf8(folder));
        std::filesystem::create_directories(mx::ToUtf8(folder));
        ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
        // Answers the system's print dialog with OK, which would otherwise wait for a user.
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
        w->SendMessage(WM_COMMAND, 50000);
        ::unsetenv("MX_PRINT_FOLDER");
        t::SetCommonDialogAnswer(nullptr);
        const std::string pdf = Pdf(folder);
        ASSERT_FALSE(pdf.empty()) << tag;
        const std::string name = "DetailLedgerPrint" + std::to_string(c.format) + (c.byAccount ? "Account" : "Date");
        // Kept under a name of its own, since the folder is emptied for the next case. Overwriting
        // is allowed because the same name comes up again with the other engine and in later runs.
        std::filesystem::copy_file(pdf, mx::ToUtf8(t::OutputFolder()) + "/" + name + ".pdf",
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string text = DetailLedgerWindowPdfText(pdf);
        EXPECT_NE(text.find(mx::ToUtf8("甲商品明细帐")), std::string::npos) << tag << "\n"
                                                                            << text;
        EXPECT_NE(text.find("1,234.50"), std::string::npos) << tag << "\n"
                                                            << text;
        EXPECT_NE(text.find(mx::ToUtf8("时间：2003.01--2003.12")), std::string::npos) << tag << "\n"
                                                                                      << text;
        // The cells are in the program's code page and pdftotext writes UTF-8, so each text is
        // converted before the search. Empty cells are skipped, as an empty text would be found
        // anywhere.
        for (const CString& cell : cells) {
            if (!cell.IsEmpty()) {
                EXPECT_NE(text.find(mx::ToUtf8(cell.GetString())), std::string::npos) << tag << ": " << cell.GetString();
            }
        }
        // Zeros print empty: the opening row of a new leaf has no money text.
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_NE(std::string(cells[i].GetString()), "0.00") << tag;
        }
        if (c.format == 2) {
            EXPECT_NE(text.find(mx::ToUtf8("汇率")), std::string::npos) << tag;
        }
    }
}

// A new read of the book runs behind the progress box, the mouse held by the
// window until the rows are in.
TEST_P(DetailLedgerWindowTest, AReadShowsTheProgressBox)
{
    DetailLedgerWindowW* w = Open({"6001", true, false, 1});
    ASSERT_NE(nullptr, w);
    // Has to exist before the refresh: the box is gone again by the time RefreshDisplay returns.
    basetest::CProgressWatch watch;
    w->RefreshDisplay();
    EXPECT_TRUE(watch.ShowedOver(kGeneralQueryText, w->m_hWnd)) << watch.Texts().size();
    EXPECT_GT(w->m_nLastRow, 4);
    // The mouse has to be released once the rows are in, or the window would go on taking the
    // clicks meant for others.
    EXPECT_NE(w->m_hWnd, ::GetCapture());
}

TEST_P(DetailLedgerWindowTest, AFailedReadShowsTheMessageAndTheHeadOnly)
{
    // Opened with unposted lines included, so that the read needs the UnregSub table taken away
    // below. The check for rows beforehand makes the empty sheet at the end mean something.
    DetailLedgerWindowW* w = Open({"6001", true, false, 1});
    ASSERT_NE(nullptr, w);
    ASSERT_GT(w->m_nLastRow, 4);
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE UnregSub RENAME TO UnregSubGone"));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    w->RefreshDisplay();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text.GetString(), "读取帐簿数据失败");
    // Only the two heading rows are left; the rows of the earlier read must not stay behind as if
    // they were current.
    EXPECT_EQ(w->m_nLastRow, 2);
    EXPECT_TRUE(w->m_book.rows.empty());
    EXPECT_EQ(Text(w->m_vcf, 1, 1), "日期");
    for (LONG c = 1; c <= DetailLedgerWindowW::kCols; ++c)
        EXPECT_TRUE(w->m_vcf.GetTextRC(3, c).IsEmpty()) << c;
    // Without rows there is no line whose voucher could be opened, so the command must be off.
    EXPECT_FALSE(w->IsCommandEnabled(50054));
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE UnregSubGone RENAME TO UnregSub"));
}

BOOKTEST_ENGINES(DetailLedgerWindowTest);

}  // namespace
