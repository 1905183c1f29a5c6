// Guards the account summary table against totals that differ from the
// voucher lines (levels, categories, number ranges, unposted vouchers),
// voided vouchers counted, a grand total that counts a line once per level,
// and a cancelled query that leaves a window or an object behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificGather.h"
#include "CertificGatherDlg.h"
#include "CertificWindows.h"
#include "CommonDialogs.h"
#include "MxCodePage.h"
#include "MqCwCertificDlg.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;
using mx::certific::CGatherQuery;
using mx::certific::CGatherTotals;
using Q = CCertificGatherQueryDlg;

struct CSums
{
    std::int64_t debit = 0, credit = 0;
    bool operator==(const CSums&) const = default;
};

class GatherTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2003, 1))
            << m_set.Year().GetErrorInfo();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    void TearDown() override
    {
        t::ClearDialogScripts();
        m_set.LogOut();
    }
    void Voucher(const std::string& text)
    {
        std::string error;
        ASSERT_NE(0, m_set.AddVoucher(text, error)) << text << ": " << error;
    }
    // Random balanced vouchers over two months, accounts of levels 1 to 3,
    // all four categories; some posted, some voided.
    void RandomVouchers(int n)
    {
        static const char* const leaves[] = {"1001", "100201", "140502", "22210101", "22210102", "4001"};
        static const char* const signs[] = {"记", "收", "付", "转"};
        std::mt19937 rnd(28);
        for (int i = 0; i < n; ++i) {
            char date[16];
            std::snprintf(date, sizeof date, "2003-%02d-%02d", 1 + static_cast<int>(rnd() % 2),
                          1 + static_cast<int>(rnd() % 28));
            std::string text = std::string(date) + " " + signs[rnd() % 4];
            const int pairs = 1 + static_cast<int>(rnd() % 2);
            for (int p = 0; p < pairs; ++p) {
                const unsigned cents = 1 + rnd() % 9999999;
                char amount[32];
                std::snprintf(amount, sizeof amount, "%u.%02u", cents / 100, cents % 100);
                text += std::string(p ? " / " : " ") + leaves[rnd() % 6] + " 借 " + amount + " / " +
                        leaves[rnd() % 6] + " 贷 " + amount;
            }
            if (rnd() % 2)
                text += " posted";
            if (rnd() % 6 == 0)
                text += " void";
            Voucher(text);
        }
    }

    // ---- the expectation, from plain SQL over the voucher lines ----

    struct CLine
    {
        std::string code;
        int grade;
        bool debit;
        std::int64_t money;
    };
    std::string Headers(const char* main, const CGatherQuery& q, const std::string& range)
    {
        std::string sql = std::string("SELECT lTieId FROM ") + main + " WHERE byFlag = 0 AND byPeroid = " +
                          std::to_string(q.nMonth) + range;
        if (q.strType != mx::certific::kGatherAllTypes)
            sql += " AND sSign IN (SELECT sSign FROM Sign WHERE sSignName = " +
                   std::string(CMqCwDB::SQLQuote(q.strType).GetString()) + ")";
        return sql;
    }
    std::vector<CLine> Lines(const CGatherQuery& q, LONG from, LONG to)
    {
        const std::string range =
            " AND lRegId BETWEEN " + std::to_string(from) + " AND " + std::to_string(to);
        std::string sql = "SELECT c.sCode, c.byGrade, s.bDirect, s.mMoney FROM RegSub s, Code c WHERE c.lId = s.lCodeId "
                          "AND s.lTieId IN (" +
                          Headers("RegMain", q, range) + ")";
        if (q.bUnposted)
            sql += " UNION ALL SELECT c.sCode, c.byGrade, s.bDirect, s.mMoney FROM UnregSub s, Code c WHERE "
                   "c.lId = s.lCodeId AND s.lTieId IN (" +
                   Headers("UnregMain", q, range) + ")";
        char** cells = nullptr;
        int cols = 0, rows = 0;
        EXPECT_EQ(0, m_set.Year().GetData(sql.c_str(), cells, cols, rows)) << sql;
        std::vector<CLine> lines;
        for (int r = 0; r < rows; ++r) {
            char** row = cells + r * cols;
            std::int64_t money = 0;
            EXPECT_TRUE(mx::MoneyToScaled(std::strtod(row[3], nullptr), &money));
            lines.push_back({row[0], std::atoi(row[1]), std::atoi(row[2]) != 0, money});
        }
        m_set.Year().ReleaseBuffer(cells, cols, rows);
        return lines;
    }
    // The largest number of the month over both stores (voided ones too).
    LONG Largest(const CGatherQuery& q)
    {
        std::string cats = q.strType == mx::certific::kGatherAllTypes
                               ? std::string()
                               : " AND sSign IN (SELECT sSign FROM Sign WHERE sSignName = " +
                                     std::string(CMqCwDB::SQLQuote(q.strType).GetString()) + ")";
        const std::string month = " WHERE byPeroid = " + std::to_string(q.nMonth) + cats;
        const std::string a = m_set.Cell("SELECT MAX(lRegId) FROM RegMain" + month);
        const std::string b = q.bUnposted ? m_set.Cell("SELECT MAX(lRegId) FROM UnregMain" + month) : "NULL";
        return std::max(a == "NULL" ? 0 : std::atol(a.c_str()), b == "NULL" ? 0 : std::atol(b.c_str()));
    }
    // Entries by code for the levels (4-2-2 code rule), grand totals of lines
    // whose account is at least at the first level.
    std::map<std::string, CSums> Expected(const std::vector<CLine>& lines, int first, int last, CSums& grand)
    {
        static const size_t lengths[] = {0, 4, 6, 8};
        if (first > last)
            std::swap(first, last);
        std::map<std::string, CSums> out;
        for (const CLine& l : lines) {
            for (int level = first; level <= last && l.code.size() >= lengths[level]; ++level) {
                CSums& s = out[l.code.substr(0, lengths[level])];
                (l.debit ? s.debit : s.credit) += l.money;
            }
            if (l.grade >= first)
                (l.debit ? grand.debit : grand.credit) += l.money;
        }
        return out;
    }

    // Opens the table through the navigator's runner with the query of
    // January, levels 1 to 2; the window object, or null.
    CCertificGatherDlg* Open()
    {
        t::SetDialogScript(Q::IDD, [&](CWnd* d) {
            t::SelectItem(::GetDlgItem(d->m_hWnd, Q::IDC_MONTH), 0);
            t::TypeText(::GetDlgItem(d->m_hWnd, Q::IDC_FIRST_LEVEL), "1");
            t::TypeText(::GetDlgItem(d->m_hWnd, Q::IDC_LAST_LEVEL), "2");
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        if (RunCertificWindow(CertificWindow::Gather, {}) != IDOK)
            return nullptr;
        HWND h = ::FindWindow(nullptr, "科目汇总表");
        mx::ui::PumpMessages();
        return h ? dynamic_cast<CCertificGatherDlg*>(CWnd::FromHandle(h)) : nullptr;
    }
    void SampleVouchers()
    {
        Voucher("2003-01-10 记 100201 借 1234567.50 / 4001 贷 1234567.50 posted");
        Voucher("2003-01-11 收 1001 借 88.8 / 22210102 贷 88.8");
        Voucher("2003-01-12 记 1001 借 300 / 4001 贷 300 void");
    }

    basetest::CAccountSet m_set;
};

// The summary equals the voucher lines summed by plain SQL for each kind of
// query: levels (also given backwards), a category, posted only, a number
// range, one end only (the whole month), from above to (nothing).
TEST_P(GatherTest, SummaryMatchesTheVoucherLines)
{
    RandomVouchers(80);
    struct CCase
    {
        const char* what;
        const char* type;
        int month, first, last;
        const char *from, *to;
        BOOL unposted;
    };
    const CCase cases[] = {
        {"all levels", "全部", 1, 1, 3, "", "", TRUE},
        {"levels backwards", "全部", 1, 3, 1, "", "", TRUE},
        {"one category, posted only", "记账凭证", 2, 2, 2, "", "", FALSE},
        {"number range", "收款凭证", 1, 1, 2, "2", "5", TRUE},
        {"lower levels only", "全部", 2, 2, 3, "", "", TRUE},
        {"one end only", "转账凭证", 1, 1, 3, "3", "", TRUE},
        {"from above to", "全部", 1, 1, 3, "5", "2", TRUE},
    };
    const std::string names = m_set.Cell("SELECT COUNT(*) FROM Sign WHERE sSignName IN ('记账凭证', '收款凭证', '转账凭证')");
    ASSERT_EQ("3", names) << "the categories of the test set";
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        CGatherQuery q;
        q.strType = c.type;
        q.nMonth = c.month;
        q.nFirstLevel = c.first;
        q.nLastLevel = c.last;
        mx::certific::ParseGatherRange(c.from, c.to, q.lFrom, q.lTo);
        q.bUnposted = c.unposted;
        CGatherTotals got;
        ASSERT_EQ(mx::certific::EGatherResult::Ok, mx::certific::ComputeGather(q, got));
        const LONG from = q.lFrom ? q.lFrom : 1, to = q.lTo ? q.lTo : Largest(q);
        EXPECT_EQ(from, got.lFrom);
        EXPECT_EQ(to, got.lTo);
        CSums grand;
        const std::map<std::string, CSums> want = Expected(Lines(q, from, to), c.first, c.last, grand);
        std::map<std::string, CSums> have;
        for (const auto& e : got.entries)
            have[e.strCode.GetString()] = {e.mDebit.int64, e.mCredit.int64};
        EXPECT_EQ(want, have);
        EXPECT_EQ(grand, (CSums{got.mDebit.int64, got.mCredit.int64}));
        if (std::string(c.what) == "from above to")
            EXPECT_TRUE(got.entries.empty());
        else
            EXPECT_FALSE(got.entries.empty());
        // In code order, each with its account's name.
        for (size_t i = 1; i < got.entries.size(); ++i)
            EXPECT_LT(got.entries[i - 1].strCode, got.entries[i].strCode);
        for (const auto& e : got.entries)
            EXPECT_EQ(m_set.Cell("SELECT sCodeName FROM Code WHERE sCode = '" + std::string(e.strCode.GetString()) + "'"),
                      e.strName.GetString());
    }
}

// A voided voucher counts in no total, posted or not; a line of a grade-2
// account adds to its level-1 and level-2 entries only and once to the
// grand totals; the range runs to the month's largest number; a category
// name is quoted into SQL.
TEST_P(GatherTest, VoidedVouchersCountInNoTotal)
{
    Voucher("2003-03-02 记 100201 借 1234.56 / 4001 贷 1234.56 posted");
    Voucher("2003-03-03 记 1001 借 500 / 4001 贷 500 void");
    Voucher("2003-03-04 记 1001 借 700 / 4001 贷 700 posted void");
    Voucher("2003-03-05 记 1001 借 0.01 / 22210101 贷 0.01");
    CGatherQuery q;
    q.nMonth = 3;
    q.nFirstLevel = 1;
    q.nLastLevel = 3;
    CGatherTotals got;
    ASSERT_EQ(mx::certific::EGatherResult::Ok, mx::certific::ComputeGather(q, got));
    std::map<std::string, CSums> have;
    for (const auto& e : got.entries)
        have[e.strCode.GetString()] = {e.mDebit.int64, e.mCredit.int64};
    const std::map<std::string, CSums> want = {
        {"1001", {100, 0}},
        {"1002", {12345600, 0}},
        {"100201", {12345600, 0}},
        {"2221", {0, 100}},
        {"222101", {0, 100}},
        {"22210101", {0, 100}},
        {"4001", {0, 12345600}},
    };
    EXPECT_EQ(want, have);
    EXPECT_EQ((CSums{12345700, 12345700}), (CSums{got.mDebit.int64, got.mCredit.int64}));
    EXPECT_EQ(1, got.lFrom);
    EXPECT_EQ(4, got.lTo);

    // A type name with a quote reaches SQL as a literal: the same vouchers.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE Sign SET sSignName = '记'' OR ''1''=''1' WHERE sSign = '记'"));
    q.strType = "记' OR '1'='1";
    CGatherTotals named;
    ASSERT_EQ(mx::certific::EGatherResult::Ok, mx::certific::ComputeGather(q, named));
    EXPECT_EQ(got.entries.size(), named.entries.size());
    EXPECT_EQ(got.mDebit.int64, named.mDebit.int64);
    q.strType = "收款凭证";
    ASSERT_EQ(mx::certific::EGatherResult::Ok, mx::certific::ComputeGather(q, named));
    EXPECT_TRUE(named.entries.empty());
    EXPECT_EQ(0, named.lTo);

    // Lines that cannot be read give no totals, and say so.
    q.strType = "全部";
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE UnregSub RENAME TO UnregSubAway"));
    CGatherTotals failed;
    EXPECT_EQ(mx::certific::EGatherResult::ReadFailed, mx::certific::ComputeGather(q, failed));
    EXPECT_TRUE(failed.entries.empty());
    EXPECT_EQ(0, failed.mDebit.int64);
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE UnregSubAway RENAME TO UnregSub"));
    q.bUnposted = FALSE;
    EXPECT_EQ(mx::certific::EGatherResult::Ok, mx::certific::ComputeGather(q, failed));
}

// The navigator's runner: a cancelled query leaves no window and no object;
// a confirmed one opens the table modeless, which shows the summary, keeps
// the last choices for its next query and goes with its window.
TEST_P(GatherTest, TheWindowOpensOnlyOnAConfirmedQuery)
{
    SampleVouchers();
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const int before = CCertificGatherDlg::LiveCount();
    int queries = 0;
    t::SetDialogScript(Q::IDD, [&](CWnd* d) {
        ++queries;
        static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, RunCertificWindow(CertificWindow::Gather, {}));
    EXPECT_EQ(1, queries);
    EXPECT_EQ(before, CCertificGatherDlg::LiveCount());
    EXPECT_EQ(nullptr, ::FindWindow(nullptr, "科目汇总表"));

    CCertificGatherDlg* w = Open();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(before + 1, CCertificGatherDlg::LiveCount());
    HWND h = w->m_hWnd;
    // 1001, 1002, 100201, 2221, 222101, 4001 and the totals row.
    CMxGrid& g = w->m_grid;
    ASSERT_EQ(7, g.GetRowCount());
    const char* codes[] = {"1001", "1002", "100201", "2221", "222101", "4001", ""};
    for (LONG r = 0; r < 7; ++r)
        EXPECT_EQ(codes[r], std::string(g.GetCellText(r, 0).GetString())) << r;
    EXPECT_EQ("库存现金", std::string(g.GetCellText(0, 1).GetString()));
    EXPECT_EQ("合计", std::string(g.GetCellText(6, 1).GetString()));
    EXPECT_DOUBLE_EQ(1234567.5, g.GetCellNumber(1, 2));
    EXPECT_EQ("", std::string(g.GetCellText(1, 3).GetString()));  // a zero total stays empty
    EXPECT_DOUBLE_EQ(1234656.3, g.GetCellNumber(6, 2));
    EXPECT_DOUBLE_EQ(1234656.3, g.GetCellNumber(6, 3));
    EXPECT_EQ("全部 自 0001 号至 0002 号", std::string(w->RangeLine().GetString()));
    EXPECT_EQ("月份: 2003.01", std::string(w->MonthLine().GetString()));
    EXPECT_TRUE(t::RenderToPng(h, (t::OutputFolder() + "/GatherTable.png").c_str()));

    // The next query opens with the last choices.
    std::string levels, month;
    t::SetDialogScript(Q::IDD, [&](CWnd* d) {
        CString a, b;
        ::GetWindowText(::GetDlgItem(d->m_hWnd, Q::IDC_FIRST_LEVEL), a.GetBuffer(16), 16);
        a.ReleaseBuffer();
        ::GetWindowText(::GetDlgItem(d->m_hWnd, Q::IDC_LAST_LEVEL), b.GetBuffer(16), 16);
        b.ReleaseBuffer();
        levels = std::string(a.GetString()) + "-" + b.GetString();
        month = std::to_string(::SendMessage(::GetDlgItem(d->m_hWnd, Q::IDC_MONTH), CB_GETCURSEL, 0, 0));
        static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
    });
    w->SendMessage(WM_COMMAND, 50031);
    EXPECT_EQ("1-2", levels);
    EXPECT_EQ("0", month);
    EXPECT_EQ(7, g.GetRowCount());

    w->SendMessage(WM_COMMAND, 50010);
    mx::ui::PumpMessages();
    EXPECT_EQ(nullptr, ::FindWindow(nullptr, "科目汇总表"));
    EXPECT_EQ(before, CCertificGatherDlg::LiveCount());
}

// Opened from the navigator the table belongs to it: its owner is the
// navigator, and it goes (object and all) when the navigator ends.
TEST_P(GatherTest, TheTableGoesWithTheNavigator)
{
    SampleVouchers();
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const int before = CCertificGatherDlg::LiveCount();
    CMqCwCertificDlg nav(nullptr);
    HWND owner = nullptr, navigator = nullptr;
    t::SetDialogScript(CMqCwCertificDlg::IDD, [&](CWnd* n) {
        navigator = n->m_hWnd;
        t::SetDialogScript(Q::IDD, [&](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDOK)); });
        n->SendMessage(WM_COMMAND, CMqCwCertificDlg::ID_GATHER);
        mx::ui::PumpMessages();
        HWND h = ::FindWindow(nullptr, "科目汇总表");
        EXPECT_NE(nullptr, h);
        owner = h ? ::GetWindow(h, GW_OWNER) : nullptr;
        EXPECT_EQ(before + 1, CCertificGatherDlg::LiveCount());
        n->SendMessage(WM_COMMAND, CMqCwCertificDlg::ID_EXIT);
    });
    EXPECT_EQ(IDOK, nav.DoModal());
    mx::ui::PumpMessages();
    EXPECT_NE(nullptr, owner);
    EXPECT_EQ(navigator, owner);
    EXPECT_EQ(nullptr, ::FindWindow(nullptr, "科目汇总表"));
    EXPECT_EQ(before, CCertificGatherDlg::LiveCount());
}

// The print goes to the virtual printer's PDF: title, month, the range line
// and the totals.
TEST_P(GatherTest, ThePrintCarriesTitleMonthRangeAndTotals)
{
    SampleVouchers();
    const std::string folder = t::OutputFolder() + "/gatherprint";
    std::filesystem::remove_all(mx::ToUtf8(folder));
    std::filesystem::create_directories(mx::ToUtf8(folder));
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    CCertificGatherDlg* w = Open();
    ASSERT_NE(nullptr, w);
    w->SendMessage(WM_COMMAND, 50000);
    w->SendMessage(WM_COMMAND, 50010);
    ::unsetenv("MX_PRINT_FOLDER");
    t::SetCommonDialogAnswer(nullptr);
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    ASSERT_FALSE(pdf.empty());
    std::string text;
    FILE* f = ::popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    ::pclose(f);
    for (const std::string& want : {mx::ToUtf8("科目汇总表"), mx::ToUtf8("2003年 01 月"),
                                    mx::ToUtf8("全部 自 0001 号至 0002 号"), mx::ToUtf8("合计"),
                                    std::string("1,234,656.30")})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n"
                                                      << text;
}

DBTEST_ENGINES(GatherTest);

}  // namespace
