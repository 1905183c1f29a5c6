// Guards the three-column general ledger print against figures that differ
// from the voucher lines (openings, period sums, running sums, balances and
// their direction, in each book format), a table that overflows past seven
// periods, a zero money balance that drops the quantity or foreign balance,
// the print-dialog switch left off for later prints, a preview of more than
// the first account, a failed read that prints anything, and accounts
// chosen outside the range, the levels or the book format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "BookWindows.h"
#include "CommonDialogs.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "Preview.h"
#include "Report.h"
#include "RptPdfText.h"
#include "SqlTestSupport.h"
#include "SumupDPrintDlg.h"
#include "SumupPrintFigures.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using namespace mx::books;
using bookstest::CBookFixture;
using bookstest::CBookOracle;
using bookstest::CSide;
using bookstest::EngineKind;

// ---- the cells of one account, without a database ----

CSumupPeriod Period(int p, std::vector<double> begin, std::vector<double> debit, std::vector<double> credit)
{
    CSumupPeriod r;
    r.nPeriod = p;
    for (std::size_t k = 0; k < begin.size(); ++k)
        r.begin[k] = begin[k], r.debit[k] = debit[k], r.credit[k] = credit[k];
    return r;
}

std::string Row(const std::vector<std::string>& cells, int width, int r)
{
    std::string s;
    for (int c = 0; c < width; ++c)
        s += (c ? "|" : "") + cells[static_cast<std::size_t>(r * width + c)];
    return s;
}

struct CellsCase
{
    const char* what;
    int nFormat;
    BOOL bDirect;
    std::vector<CSumupPeriod> periods;
    std::vector<std::string> rows;  // every row, cells joined by '|'
};

// Each book format's rows: the opening, the sums and running sums per
// period, the direction by the money balance with every kind negated on the
// other side, and a 平 row (opening or period) that keeps its quantity and
// foreign balances.
TEST(SumupPrintCells, RowsOfEachFormat)
{
    const CellsCase cases[] = {
        {"money, debit account, through 平 to the other side",
         0,
         TRUE,
         {Period(2, {100}, {50.5}, {150.5}), Period(7, {0}, {0}, {20})},
         {"||上年结转|||借|100.00", "02/2003||当前合计|50.50|150.50|平|", "02/2003||当前累计|50.50|150.50||",
          "07/2003||当前合计||20.00|贷|20.00", "07/2003||当前累计|50.50|170.50||"}},
        {"money, credit account",
         0,
         FALSE,
         {Period(1, {-30}, {0}, {1234.5})},
         {"||上年结转|||借|30.00", "01/2003||当前合计||1,234.50|贷|1,204.50", "01/2003||当前累计||1,234.50||"}},
        {"quantity and money: an opening of quantity only, then money back to zero",
         1,
         TRUE,
         {Period(1, {5, 0}, {10, 300}, {0, 0}), Period(4, {15, 300}, {0, 0}, {8, 300})},
         {"||上年结转|||||平|5.000|", "01/2003||当前合计|10.000|300.00|||借|15.000|300.00",
          "01/2003||当前累计|10.000|300.00|||||", "04/2003||当前合计|||8.000|300.00|平|7.000|",
          "04/2003||当前累计|10.000|300.00|8.000|300.00|||"}},
        {"quantity, foreign and money, negated on the other side",
         3,
         TRUE,
         {Period(3, {2, 10, 100}, {0, 0, 0}, {5, 30, 300})},
         {"||上年结转|||||||借|2.000|10.00|100.00",
          "03/2003||当前合计||||5.000|30.00|300.00|贷|3.000|20.00|200.00",
          "03/2003||当前累计||||5.000|30.00|300.00||||"}},
        {"no periods, no rows", 2, TRUE, {}, {}},
    };
    for (const CellsCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CSumupPrintFormat* f = SumupPrintFormat(c.nFormat);
        ASSERT_NE(nullptr, f);
        CSumupPrintAccount a;
        a.bDirect = c.bDirect;
        const std::vector<std::string> cells = SumupAccountCells(*f, a, c.periods, 2003);
        const int width = 4 + 3 * SumupPrintKinds(*f);
        ASSERT_EQ(c.rows.size() * static_cast<std::size_t>(width), cells.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(c.rows[r], Row(cells, width, static_cast<int>(r))) << "row " << r;
    }
}

// ---- the print on a book of both engines ----

// Vouchers that move four accounts in every month of the year, the last
// month bringing the quantity leaf's money to zero with quantity left.
std::vector<std::string> MonthlyVouchers()
{
    std::vector<std::string> v;
    for (int m = 1; m <= 11; ++m) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "2003-%02d-28 记 1001 借 %d / 100203 借 79 外币=10 / 140501 借 30 数量=1 / 224101 贷 79 外币=10 "
                      "/ 6001 贷 %d posted",
                      m, 10 + m, 40 + m);
        v.push_back(text);
    }
    v.push_back("2003-12-28 记 1001 借 22 / 100203 借 79 外币=10 / 224101 贷 79 外币=10 / 140501 贷 380 数量=2 / 6001 "
                "借 358 posted");
    return v;
}

std::string SumupPrintMoney(std::int64_t scaled)
{
    if (scaled == 0)
        return "";
    CString s;
    ftoaWithSap(static_cast<double>(scaled) / 10000.0, 2, s);
    return s.GetString();
}
std::string SumupPrintQty(double q)
{
    if (q > -0.0005 && q < 0.0005)
        return "";
    CString s;
    ftoaWithSap(q, 3, s);
    return s.GetString();
}

// The non-empty cells of a side in the format's kinds.
void SumupPrintSide(std::vector<std::string>& out, const CSide& s, int nFormat, double sign = 1)
{
    const bool qty = nFormat == 1 || nFormat == 3, fgn = nFormat == 2 || nFormat == 3;
    for (const std::string& cell : {qty ? SumupPrintQty(sign * s.dQty) : std::string(),
                                    fgn ? SumupPrintMoney(static_cast<std::int64_t>(sign) * s.mForeign) : std::string(),
                                    SumupPrintMoney(static_cast<std::int64_t>(sign) * s.mMoney)})
        if (!cell.empty())
            out.push_back(cell);
}

// The direction and the non-empty balance cells of a closing.
void Balance(std::vector<std::string>& out, const CSide& closing, bool debitAccount, int nFormat)
{
    const char* dir = closing.mMoney == 0 ? "平" : (closing.mMoney > 0) == debitAccount ? "借"
                                                                                        : "贷";
    out.push_back(dir);
    SumupPrintSide(out, closing, nFormat, closing.mMoney < 0 ? -1 : 1);
}

std::string Join(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v)
        s += (s.empty() ? "" : " ") + x;
    return s;
}

// Each printed line as its words.
std::vector<std::vector<std::string>> Words(const std::string& text)
{
    std::vector<std::vector<std::string>> lines;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) {
        std::stringstream ls(line);
        std::vector<std::string> w;
        for (std::string x; ls >> x;)
            w.push_back(x);
        if (!w.empty())
            lines.push_back(w);
    }
    return lines;
}

class SumupPrintTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override { mx::ui::InitApplication(); }
    // The books' set and the vouchers of every month, made once.
    std::string FillRecipe() const override { return bookstest::CBookSetTest::FillRecipe() + ";SumupPrintTest"; }
    void Fill() override
    {
        bookstest::CBookSetTest::Fill();
        if (HasFatalFailure())
            return;
        for (const std::string& v : MonthlyVouchers())
            Voucher(v);
    }
    void SetUpSet() override
    {
        const char* tmp = std::getenv("MX_TEST_TMP");
        m_folder = std::string(tmp ? tmp : "/tmp") + "/sumup-print";
        std::filesystem::create_directories(m_folder);
        ::setenv("MX_PRINT_FOLDER", m_folder.c_str(), 1);
        // A print dialog, when one is asked for, is accepted.
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    }
    void TearDownSet() override
    {
        t::SetCommonDialogAnswer(nullptr);
        IsShowPrintDlg(0);
        bookstest::CBookSetTest::TearDownSet();
    }
    static std::string LastPdf() { return mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : ""; }
    // Runs the dialog through the registry: the script fills it and presses
    // one of its buttons, then closes it.
    static void RunDialog(const char* from, const char* to, int nFormat, bool bOfFormat, UINT nButton,
                          const char* levelFrom = nullptr, const char* png = nullptr)
    {
        t::SetDialogScript(CSumupDPrintDlg::IDD, [=](CWnd* d) {
            if (levelFrom)
                d->SetDlgItemText(CSumupDPrintDlg::IDC_LEVEL_FROM, levelFrom);
            d->SetDlgItemText(CSumupDPrintDlg::IDC_FROM, from);
            d->SetDlgItemText(CSumupDPrintDlg::IDC_TO, to);
            d->SendDlgItemMessage(CSumupDPrintDlg::IDC_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(nFormat));
            if (!bOfFormat)
                t::Click(::GetDlgItem(d->m_hWnd, CSumupDPrintDlg::IDC_AS_FORMAT));
            if (png) {
                EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/" + png).c_str()));
            }
            t::Click(::GetDlgItem(d->m_hWnd, static_cast<int>(nButton)));
            if (::IsWindow(d->m_hWnd))
                t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        EXPECT_EQ(IDCANCEL, RunBookWindow(BookWindow::SumupPrint));
    }

    std::string m_folder;
};

// Each format printed for an account that moves in every month: its PDF
// read back holds the opening, each month's 当前合计 with its balance and
// 当前累计 without, equal to the figures of the voucher lines; the
// print-dialog switch is as it was before the print.
TEST_P(SumupPrintTest, TwelveMovingPeriodsPrintTheFiguresOfTheLines)
{
    struct Case
    {
        const char* code;
        int nFormat;
        const char* title;  // the first title line
        const char* side;   // the second title line's right text
        const char* absent;
    };
    const Case cases[] = {
        {"1001", 0, "库存现金总帐", nullptr, "外币"},
        {"140501", 1, "库存商品总帐", "单位：", "外币"},
        {"100203", 2, "银行存款总帐", "外币：欧元", "数量"},
        {"224101", 3, "其他应付款总帐", "外币：欧元", nullptr},
        // A local-currency account keeps the template's titles and has no currency line.
        {"1001", 2, "库存现金总帐", nullptr, "外币"},
    };
    CBookOracle oracle(m_fixture.Set());
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        IsShowPrintDlg(1);
        const std::string before = LastPdf();
        RunDialog(c.code, c.code, c.nFormat, false, CSumupDPrintDlg::IDC_PRINT, nullptr,
                  c.nFormat == 3 ? "SumupPrintDialog.png" : nullptr);
        EXPECT_EQ(1, GetIsNoPrintDlg());  // the switch is the caller's again
        const std::string pdf = LastPdf();
        ASSERT_FALSE(pdf.empty());
        ASSERT_NE(before, pdf);
        std::filesystem::copy_file(pdf, t::OutputFolder() + "/SumupPrint" + std::to_string(c.nFormat) + c.code + ".pdf",
                                   std::filesystem::copy_options::overwrite_existing);
        std::string text;
        for (const std::string& page : rpttest::PdfPages(pdf))
            text += page + "\n";
        EXPECT_NE(std::string::npos, text.find(c.title)) << text;
        EXPECT_NE(std::string::npos, text.find("科目：")) << text;
        if (c.side) {
            EXPECT_NE(std::string::npos, text.find(c.side)) << text;
        }
        if (c.absent) {
            EXPECT_EQ(std::string::npos, text.find(c.absent)) << text;
        }

        const auto lines = Words(text);
        auto printed = [&](const std::string& date, const char* summary) {
            for (const auto& w : lines)
                if (w.size() >= 2 && w[0] == date && w[1] == summary)
                    return Join(w);
            for (const auto& w : lines)
                if (!w.empty() && w[0] == summary)
                    return Join(w);
            return std::string("(none)");
        };
        const bool debit = oracle.DebitAccount(c.code);
        std::vector<std::string> opening = {"上年结转"};
        const CSide year = oracle.Range(c.code, 1, 1, false).opening;
        Balance(opening, year, debit, c.nFormat);
        EXPECT_EQ(Join(opening), printed("", "上年结转"));
        for (int p = 1; p <= 12; ++p) {
            SCOPED_TRACE(p);
            const auto f = oracle.Range(c.code, p, p, false);
            char date[16];
            std::snprintf(date, sizeof date, "%02d/2003", p);
            std::vector<std::string> sum = {date, "当前合计"}, ytd = {date, "当前累计"};
            SumupPrintSide(sum, f.debit, c.nFormat);
            SumupPrintSide(sum, f.credit, c.nFormat);
            Balance(sum, f.closing, debit, c.nFormat);
            SumupPrintSide(ytd, f.ytdDebit, c.nFormat);
            SumupPrintSide(ytd, f.ytdCredit, c.nFormat);
            EXPECT_EQ(Join(sum), printed(date, "当前合计"));
            EXPECT_EQ(Join(ytd), printed(date, "当前累计"));
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A range prints each account on the default printer without asking for
// a print dialog: every report build resets the engine's switch, so it is
// turned off for each account, and back on when the run ends.
TEST_P(SumupPrintTest, ARangePrintsEveryAccountWithoutAPrintDialog)
{
    int dialogs = 0;
    t::SetCommonDialogAnswer([&](CCommonDialog*) -> INT_PTR {
        ++dialogs;
        return IDOK;
    });
    IsShowPrintDlg(1);
    auto files = [&] {
        return std::distance(std::filesystem::directory_iterator(m_folder), std::filesystem::directory_iterator());
    };
    const auto before = files();
    RunDialog("1001", "1122", 0, false, CSumupDPrintDlg::IDC_PRINT);
    EXPECT_EQ(0, dialogs);
    EXPECT_EQ(6, files() - before);
    EXPECT_EQ(1, GetIsNoPrintDlg());
}

// Preview shows the first account of a range only and prints nothing; a
// level outside 1 to 50 and a failed read print nothing either.
TEST_P(SumupPrintTest, PreviewShowsTheFirstAccountAndAFailedReadPrintsNothing)
{
    IsShowPrintDlg(0);
    const std::string before = LastPdf();
    int previews = 0;
    t::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* p) {
        ++previews;
        p->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
    });
    RunDialog("", "", 0, false, CSumupDPrintDlg::IDC_PREVIEW);
    EXPECT_EQ(1, previews);
    EXPECT_EQ(before, LastPdf());
    EXPECT_EQ(0, GetIsNoPrintDlg());

    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // A level outside 1 to 50 is refused by the data check; nothing prints.
    for (const char* level : {"0", "51"}) {
        boxes.Push(IDOK);
        RunDialog("1001", "1001", 0, false, CSumupDPrintDlg::IDC_PRINT, level);
        EXPECT_EQ(before, LastPdf()) << level;
    }
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ("请输入一个介于 1 和 50 之间的整数。", std::string(boxes.Boxes()[1].text.GetString()));

    ASSERT_TRUE(0 == m_fixture.Set().Year().ExecuteSQL("ALTER TABLE AccSum RENAME TO AccSumGone"));
    boxes.Push(IDOK);
    RunDialog("1001", "1001", 0, false, CSumupDPrintDlg::IDC_PRINT);
    ASSERT_EQ(3u, boxes.Boxes().size());
    EXPECT_EQ("没有打印内容！", std::string(boxes.Boxes()[2].text.GetString()));
    EXPECT_EQ(before, LastPdf());
    EXPECT_TRUE(0 == m_fixture.Set().Year().ExecuteSQL("ALTER TABLE AccSumGone RENAME TO AccSum"));
}

// The accounts a choice takes: the code range (an empty end is the chart's
// first or last code), the levels, and with 8046 the chart's book format.
TEST_P(SumupPrintTest, AccountsOfTheRangeLevelsAndBookFormat)
{
    ASSERT_TRUE(0 == m_fixture.Set().Year().ExecuteSQL("UPDATE Code SET sBookType = '数量金额式' WHERE sCode IN ('1405', '140501')"));
    struct Case
    {
        const char *from, *to;
        int levelFrom, levelTo, nFormat;
        bool bOfFormat;
        const char* codes;
    };
    const Case cases[] = {
        {"1001", "1122", 1, 3, 0, false, "1001 1002 100201 100202 100203 1122"},
        {"1001", "1122", 2, 2, 0, false, "100201 100202 100203"},
        {"", "1002", 1, 1, 0, false, "1001 1002"},
        {"6001", "", 1, 1, 0, false, "6001 6602"},
        {"", "", 1, 3, 1, true, "1405 140501"},
        {"1405", "1405", 1, 3, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        CSumupPrintChoice choice;
        choice.strFrom = c.from;
        choice.strTo = c.to;
        choice.nLevelFrom = c.levelFrom;
        choice.nLevelTo = c.levelTo;
        choice.nFormat = c.nFormat;
        choice.bOnlyOfFormat = c.bOfFormat;
        std::vector<CSumupPrintAccount> accounts;
        ASSERT_TRUE(ChooseSumupAccounts(choice, accounts));
        std::string codes;
        for (const CSumupPrintAccount& a : accounts)
            codes += (codes.empty() ? "" : " ") + std::string(a.strCode.GetString());
        EXPECT_EQ(c.codes, codes);
    }
}

BOOKTEST_BOOKS(SumupPrintTest);

}  // namespace
