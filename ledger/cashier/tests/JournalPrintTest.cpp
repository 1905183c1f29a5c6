// Guards the journals' 打印设置 (打印现金银行日记帐 1050, 打印银行日报表 1052)
// against a print list of other accounts than the cash or bank ones, an
// own-format filter applied to 金额式, carry-forward words, balances and
// month and cumulative totals that differ from the voucher lines, a date
// range that prints days outside it, settlement cells other than the
// method's name and number, the 25-line rule and the last-page box, a preview
// of more than one account, and, with nothing posted from the first month
// on, only the first account's carry-forward; and the real print on the
// layouts 20 and 22 read back from the PDF.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CashierTestSupport.h"
#include "CommonDialogs.h"
#include "JournalKPrint.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SetTest.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using RangeDlg = CRangePrintDlg;
using mx::books::CBookPrintRequest;
using mx::books::CPrintLines;

// The reports a run made: the account code and its line table.
struct CPrintedReport
{
    std::string code;
    std::vector<std::vector<std::string>> lines;
};
std::vector<CPrintedReport> g_reports;

void Capture(CBookPrintRequest& r)
{
    mx::books::CPrintRunSeams seams = mx::books::DefaultPrintRunSeams();
    seams.report = [](const mx::books::CPrintReportCall& call, const CPrintLines& lines, CString&) {
        CPrintedReport rep{call.strCode.GetString(), {}};
        for (const auto& l : lines.lines) {
            rep.lines.emplace_back();
            for (const CString& c : l)
                rep.lines.back().emplace_back(c.GetString());
        }
        g_reports.push_back(rep);
        return mx::books::EPrintReport::Printed;
    };
    mx::books::PrintAccounts(r, seams);
}

std::int64_t Cents(const std::string& text)
{
    std::string s;
    for (char c : text)
        if (c != ',')
            s += c;
    return s.empty() ? 0 : std::llround(std::strtod(s.c_str(), nullptr) * 100.0);
}

// What a case chooses through the dialog's controls.
struct CChoice
{
    bool bank = false;
    const char* first = nullptr;  // account code (null: the first item)
    const char* last = nullptr;   // (null: the last item)
    int firstMonth = 1, lastMonth = 3;
    const char* startDate = nullptr;  // date mode
    const char* endDate = nullptr;
    int format = 0;  // the combo's item: 0 金额式, 1 外币金额式
    bool allFormats = false;
    bool lastPageToo = true;
    bool preview = false;
};

// The item of the account: its text begins with the code and a space.
int FindItem(CWnd* d, int id, const std::string& code)
{
    return static_cast<CComboBox*>(d->GetDlgItem(id))->FindString(-1, (code + " ").c_str());
}

class JournalPrintTest : public basetest::CSetTest
{
protected:
    std::string FillRecipe() const override { return "JournalPrintTest"; }
    // Bank lines with a method and a number, a number alone, a method that
    // does not exist and a method alone; cash back to 0 on a day of one
    // line, then two lines of one day; a voided and an unposted voucher that
    // print nowhere. The USD account keeps its book in 外币金额式.
    void Fill() override
    {
        for (const char* text : {
                 "2003-01-05 记 100201 借 300 结算=2:12345 / 6001 贷 300 posted",
                 "2003-01-05 记 6602 借 120 / 100201 贷 120 结算=:88 posted",
                 "2003-01-09 记 100201 借 50 结算=9:55 / 6001 贷 50 posted",
                 "2003-01-20 记 6602 借 1000 / 1001 贷 1000 posted",
                 "2003-02-03 记 100201 借 20 结算=1: / 6001 贷 20 posted",
                 "2003-02-10 记 1001 借 200 / 6001 贷 200 posted",
                 "2003-02-10 记 100202 借 68 外币=10 / 6001 贷 68 posted",
                 "2003-02-15 记 1001 借 30 / 6001 贷 30 posted",
                 "2003-02-15 记 6602 借 5 / 1001 贷 5 posted",
                 "2003-02-16 记 1001 借 999 / 6001 贷 999 posted void",
                 "2003-02-20 记 1001 借 1 / 6001 贷 1 posted",
                 "2003-03-03 记 6602 借 7 / 1001 贷 7 posted",
                 "2003-03-05 记 1001 借 77 / 6001 贷 77",
             })
            Voucher(text);
        Exec("UPDATE Code SET sBookType = '外币金额式' WHERE sCode = '100202'");
    }
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        m_installed = mx::books::GetPrintAccountsHook();
        mx::books::SetPrintAccountsHook(&Capture);
        g_reports.clear();
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        if (m_installed)
            mx::books::SetPrintAccountsHook(m_installed);
    }

    // Opens the dialog of the journal, makes the choices, prints or
    // previews and closes it; the message boxes shown are returned.
    std::vector<std::string> Run(const CChoice& c, size_t nBoxes = 0)
    {
        g_reports.clear();
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        for (size_t i = 0; i < nBoxes; ++i)
            boxes.Push(IDOK);
        t::SetDialogScript(c.bank ? UINT(CJournalKBankPrintDlg::IDD) : UINT(CJournalKCashPrintDlg::IDD),
                           [&](CWnd* d) {
                               HWND h = d->m_hWnd;
                               auto* last = static_cast<CComboBox*>(d->GetDlgItem(RangeDlg::IDC_LAST_CODE));
                               t::SelectItem(::GetDlgItem(h, RangeDlg::IDC_FIRST_CODE),
                                             c.first ? FindItem(d, RangeDlg::IDC_FIRST_CODE, c.first) : 0);
                               t::SelectItem(::GetDlgItem(h, RangeDlg::IDC_LAST_CODE),
                                             c.last ? FindItem(d, RangeDlg::IDC_LAST_CODE, c.last) : last->GetCount() - 1);
                               t::SelectItem(::GetDlgItem(h, RangeDlg::IDC_FIRST_MONTH), c.firstMonth - 1);
                               t::SelectItem(::GetDlgItem(h, RangeDlg::IDC_LAST_MONTH), c.lastMonth - c.firstMonth);
                               t::SelectItem(::GetDlgItem(h, RangeDlg::IDC_FORMAT), c.format);
                               if (c.allFormats)
                                   t::Click(::GetDlgItem(h, RangeDlg::IDC_ALL_FORMAT));
                               if (c.lastPageToo)
                                   t::Click(::GetDlgItem(h, RangeDlg::IDC_LAST_PAGE_TOO));
                               if (c.startDate) {
                                   t::Click(::GetDlgItem(h, RangeDlg::IDC_BY_DATE));
                                   t::TypeText(::GetDlgItem(h, RangeDlg::IDC_START_DATE), c.startDate);
                                   t::TypeText(::GetDlgItem(h, RangeDlg::IDC_END_DATE), c.endDate);
                               }
                               t::Click(::GetDlgItem(h, c.preview ? RangeDlg::IDC_PREVIEW : RangeDlg::IDC_PRINT));
                               t::Click(::GetDlgItem(h, IDCANCEL));
                           });
        if (c.bank)
            cashier::RunBankPrintDialog();
        else
            cashier::RunCashPrintDialog();
        std::vector<std::string> shown;
        for (const auto& b : boxes.Boxes())
            shown.emplace_back(b.text.GetString());
        return shown;
    }

    // Money of posted, not voided lines of an account and its sub-accounts
    // (debit or credit side, or debit less credit) over periods [p0, p1] and
    // voucher dates up to last ("" any), in cents.
    std::int64_t Sum(const std::string& code, const char* side, int p0, int p1, const std::string& last = "")
    {
        const std::string what = std::string(side) == "net"     ? "CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END"
                                 : std::string(side) == "debit" ? "CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE 0 END"
                                                                : "CASE WHEN s.bDirect = 0 THEN s.mMoney ELSE 0 END";
        std::string sql = "SELECT SUM(" + what +
                          ") FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId JOIN Code c ON c.lId = s.lCodeId "
                          "WHERE m.byFlag = 0 AND m.byPeroid BETWEEN " +
                          std::to_string(p0) + " AND " + std::to_string(p1) + " AND SUBSTR(c.sCode, 1, " +
                          std::to_string(code.size()) + ") = '" + code + "'";
        if (!last.empty())
            sql += " AND m.dtBill < '" + last + "'";
        return m_set.MoneyCell(sql) / 100;
    }

    // A report's lines against the voucher lines: the carry-forward word and
    // balance, every 当前合计 and 当前累计 of its month, the last balance.
    void CheckReport(const CPrintedReport& r, int lead, int firstMonth, const char* word, const std::string& startDay = "")
    {
        SCOPED_TRACE(r.code);
        ASSERT_FALSE(r.lines.empty());
        const int debit = lead, credit = lead + 1, dir = lead + 2, bal = lead + 3;
        auto balance = [&](const std::vector<std::string>& l) {
            return l[static_cast<size_t>(dir)] == "贷" ? -Cents(l[static_cast<size_t>(bal)])
                                                       : Cents(l[static_cast<size_t>(bal)]);
        };
        EXPECT_EQ(mx::ToUtf8(word), mx::ToUtf8(r.lines[0][2].c_str()));
        const std::int64_t opening = startDay.empty() ? Sum(r.code, "net", 0, firstMonth - 1)
                                                      : Sum(r.code, "net", 0, 12, startDay);
        EXPECT_EQ(opening, balance(r.lines[0]));
        EXPECT_EQ(opening == 0 ? std::string("平") : opening > 0 ? "借"
                                                                 : "贷",
                  r.lines[0][static_cast<size_t>(dir)]);
        int totals = 0;
        for (const auto& l : r.lines) {
            if (l[2] != "当前合计" && l[2] != "当前累计")
                continue;
            const int month = std::atoi(l[0].substr(5).c_str());
            const int from = l[2] == "当前合计" ? month : 1;
            EXPECT_EQ(Sum(r.code, "debit", from, month), Cents(l[static_cast<size_t>(debit)])) << l[0] << l[2];
            EXPECT_EQ(Sum(r.code, "credit", from, month), Cents(l[static_cast<size_t>(credit)])) << l[0] << l[2];
            if (startDay.empty()) {
                EXPECT_EQ(Sum(r.code, "net", 0, month), balance(l)) << l[0] << l[2];
            }
            ++totals;
        }
        EXPECT_GT(totals, 0);
    }

    mx::books::PrintAccountsHook m_installed = nullptr;
};

std::vector<std::string> Codes()
{
    std::vector<std::string> out;
    for (const CPrintedReport& r : g_reports)
        out.push_back(r.code);
    return out;
}

std::vector<std::string> Column(const CPrintedReport& r, size_t col)
{
    std::vector<std::string> out;
    for (const auto& l : r.lines)
        if (!l[1].empty())
            out.push_back(l[col]);
    return out;
}

TEST_P(JournalPrintTest, AccountsWordsAndTotalsFollowTheVoucherLines)
{
    const struct
    {
        const char* what;
        CChoice choice;
        std::vector<std::string> codes;
        const char* word;
    } cases[] = {
        {"cash, months 1 to 3", {.first = "1001", .last = "1001"}, {"1001"}, "上年结转"},
        {"cash, months 2 to 3", {.firstMonth = 2}, {"1001"}, "上月结转"},
        {"bank, every account of the range in 金额式 whatever the option",
         {.bank = true, .lastMonth = 2},
         {"1002", "100201", "100202"},
         "上年结转"},
        {"bank 外币金额式, own format", {.bank = true, .lastMonth = 2, .format = 1}, {"100202"}, "上年结转"},
        {"bank 外币金额式, every account", {.bank = true, .lastMonth = 2, .format = 1, .allFormats = true}, {"1002", "100201", "100202"}, "上年结转"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Run(c.choice).empty());
        EXPECT_EQ(c.codes, Codes());
        // The money cells: 金额式 from 4 (cash) or 5 (bank, after the
        // settlement); 外币金额式 puts the foreign amount first.
        const int lead = (c.choice.bank ? 5 : 4) + (c.choice.format == 1 ? 2 : 0);
        for (const CPrintedReport& r : g_reports) {
            if (c.choice.format == 0)
                CheckReport(r, lead, c.choice.firstMonth, c.word);
            else
                EXPECT_EQ(c.choice.bank ? 14u : 13u, r.lines[0].size());
        }
    }
    // The foreign balance of the USD account after its month.
    Run({.bank = true, .first = "100202", .last = "100202", .lastMonth = 2, .format = 1});
    ASSERT_EQ(1u, g_reports.size());
    EXPECT_EQ("10.00", g_reports[0].lines.back()[11]);
}

TEST_P(JournalPrintTest, ADateRangeStartsOnTheDayBeforeAndEndsOnItsLastDay)
{
    EXPECT_TRUE(Run({.first = "1001", .last = "1001", .startDate = "2003-02-12", .endDate = "2003-02-15"}).empty());
    ASSERT_EQ(1u, g_reports.size());
    const CPrintedReport& r = g_reports[0];
    EXPECT_EQ(std::vector<std::string>({"2003-02-15", "2003-02-15"}), Column(r, 0));
    const std::vector<std::string> words = {"昨日余额", "", "", "当日合计", "当前合计", "当前累计"};
    std::vector<std::string> got;
    for (const auto& l : r.lines)
        got.push_back(l[2].rfind("当", 0) == 0 || l[2] == "昨日余额" ? l[2] : "");
    EXPECT_EQ(words, got);
    // The balance of 11 February opens; 当前合计 holds the month's lines up to
    // the last day, the earlier ones too.
    EXPECT_EQ(Sum("1001", "net", 0, 12, "2003-02-12"), Cents(r.lines[0][7]));
    EXPECT_EQ(Sum("1001", "debit", 2, 2, "2003-02-16"), Cents(r.lines[4][4]));
    EXPECT_EQ(Sum("1001", "credit", 2, 2, "2003-02-16"), Cents(r.lines[4][5]));
    EXPECT_EQ(Sum("1001", "debit", 1, 2, "2003-02-16"), Cents(r.lines[5][4]));
}

TEST_P(JournalPrintTest, BankLinesCarryTheirSettlementCell)
{
    Run({.bank = true, .first = "100201", .last = "100201", .lastMonth = 2});
    ASSERT_EQ(1u, g_reports.size());
    const CPrintedReport& r = g_reports[0];
    std::vector<std::string> cells;
    for (const auto& l : r.lines)
        if (!l[1].empty())
            cells.push_back(mx::ToUtf8(l[3].c_str()));
    EXPECT_EQ(std::vector<std::string>({mx::ToUtf8("支票-12345"), "88", "", mx::ToUtf8("现金")}), cells);
}

TEST_P(JournalPrintTest, ShortAccountsNeedTheLastPageBoxAndAPreviewShowsOne)
{
    EXPECT_EQ(std::vector<std::string>({"无打印数据!"}), Run({.lastPageToo = false}, 1));
    EXPECT_TRUE(g_reports.empty());
    Run({.bank = true, .lastMonth = 2, .preview = true});
    EXPECT_EQ(std::vector<std::string>({"1002"}), Codes());
    // 25 lines of the cash account print without the box; the bank's do not.
    for (int i = 0; i < 19; ++i)
        Voucher("2003-03-10 记 1001 借 1 / 6001 贷 1 posted");
    EXPECT_TRUE(Run({.lastPageToo = false}).empty());
    EXPECT_EQ(std::vector<std::string>({"1001"}), Codes());
    EXPECT_EQ(std::vector<std::string>({"无打印数据!"}), Run({.bank = true, .lastPageToo = false}, 1));
}

TEST_P(JournalPrintTest, NothingPostedFromTheFirstMonthPrintsEveryAccountsCarryForward)
{
    EXPECT_TRUE(Run({.bank = true, .firstMonth = 12, .lastMonth = 12}).empty());
    EXPECT_EQ(std::vector<std::string>({"1002", "100201", "100202"}), Codes());
    for (const CPrintedReport& r : g_reports) {
        ASSERT_EQ(1u, r.lines.size()) << r.code;
        EXPECT_EQ("上月结转", r.lines[0][2]);
        EXPECT_EQ(Sum(r.code, "net", 0, 12), Cents(r.lines[0][8])) << r.code;
    }
    EXPECT_EQ(std::vector<std::string>({"无打印数据!"}), Run({.bank = true, .firstMonth = 12, .lastMonth = 12, .lastPageToo = false}, 1));
}

// The real print: layout 20 and 22 on "Normal.rpn" through the PDF printer.
TEST_P(JournalPrintTest, PrintsOnTheLayoutsReadBack)
{
    mx::books::SetPrintAccountsHook(m_installed);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const struct
    {
        CChoice choice;
        const char* png;
        std::vector<const char*> texts;
    } cases[] = {
        {{.first = "1001", .last = "1001"}, "CashRangePrint", {"库存现金", "上年结转", "当日合计", "当前合计", "当前累计", "平"}},
        {{.bank = true, .first = "100201", .last = "100201", .lastMonth = 2},
         "BankRangePrint",
         {"银行存款", "工商银行", "支票-12345", "当前累计", "结算号"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.png);
        const std::string text = cashiertest::PrintedText([&] { Run(c.choice); }, c.png);
        ASSERT_FALSE(text.empty());
        for (const char* w : c.texts)
            EXPECT_NE(text.find(mx::ToUtf8(w)), std::string::npos) << mx::ToUtf8(w) << "\n"
                                                                   << text;
    }
}

DBTEST_ENGINES(JournalPrintTest);

}  // namespace
