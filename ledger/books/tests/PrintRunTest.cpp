// Guards the book print run against line tables that differ from the voucher
// lines (carry-forward, entries, running balance, daily, month and
// cumulative totals, in each run and format), openings taken from another
// account's rows, sub-accounts whose figures run into each other, a last-page
// rule that counts the wrong entries, a date range that prints days outside
// it, a failed read that prints or goes unsaid, a bad template that goes on,
// and the print-dialog switch left off after the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "BookPrintRun.h"
#include "CommonDialogs.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "Preview.h"
#include "Report.h"
#include "ReportGlue.h"
#include "RptPdfText.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using namespace mx::books;
using bookstest::CBookFixture;
using bookstest::CBookOracle;
using bookstest::EngineKind;

std::int64_t PrintRunScaled(const std::string& text)
{
    std::string s;
    for (char c : text)
        if (c != ',')
            s += c;
    return std::llround(std::strtod(s.c_str(), nullptr) * 10000.0);
}

// Debit-positive figures of the test's own computation (money and foreign
// in 1/10000, quantity).
struct CFig
{
    std::int64_t money = 0, fgn = 0;
    double qty = 0;
    void Add(const CFig& o, int sign = 1)
    {
        money += sign * o.money;
        fgn += sign * o.fgn;
        qty += sign * o.qty;
    }
};

// A voucher line as plain SQL reads it.
struct CRow
{
    std::string day, number, digest, counter;
    int period = 0;
    bool debit = true;
    CFig value;
    double rate = 0;
};

// The cells of a format, written here from the book's column table.
struct CCells
{
    int F, N, K;
    std::vector<char> kinds;  // 'q', 'f', 'm'
    int Debit(char k) const { return F + Pos(k); }
    int Credit(char k) const { return F + N + Pos(k); }
    int Dir() const { return F + 2 * N; }
    int Bal(char k) const { return F + 2 * N + 1 + 2 * Pos(k); }
    int Pos(char k) const
    {
        auto it = std::find(kinds.begin(), kinds.end(), k);
        return it == kinds.end() ? -1 : static_cast<int>(it - kinds.begin());
    }
    bool Has(char k) const { return Pos(k) >= 0; }
};
CCells CellsOf(ERangeRun run, int format)
{
    static const std::vector<char> kinds[4] = {{'m'}, {'q', 'm'}, {'f', 'm'}, {'q', 'f', 'm'}};
    static const int f[4] = {4, 5, 5, 6};
    const int first = f[format] - (run == ERangeRun::Detail ? 1 : 0);
    const int n = static_cast<int>(kinds[format].size());
    return {first, n, first + 4 * n, kinds[format]};
}

struct CCaptured
{
    std::string code;
    CPrintLines lines;
};

class PrintRunTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        m_fixture.WithJournalBook();
    }
    void SetUpSet() override
    {
        const char* tmp = std::getenv("MX_TEST_TMP");
        m_folder = std::string(tmp ? tmp : "/tmp") + "/print-run";
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        ::setenv("MX_PRINT_FOLDER", m_folder.c_str(), 1);
        t::SetCommonDialogAnswer([this](CCommonDialog*) -> INT_PTR {
            ++m_printDialogs;
            return IDOK;
        });
        m_seams = DefaultPrintRunSeams();
        m_seams.report = [this](const CPrintReportCall& call, const CPrintLines& lines, CString&) {
            m_captured.push_back({call.strCode.GetString(), lines});
            return EPrintReport::Printed;
        };
    }
    void TearDownSet() override
    {
        t::SetCommonDialogAnswer(nullptr);
        IsShowPrintDlg(0);
        bookstest::CBookSetTest::TearDownSet();
    }
    basetest::CAccountSet& Set() { return m_fixture.Set(); }
    std::vector<std::vector<std::string>> Rows(const std::string& sql)
    {
        std::vector<std::vector<std::string>> out;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        EXPECT_EQ(0, Set().Year().GetData(sql.c_str(), cells, cols, rows)) << sql;
        for (int r = 0; cells && r < rows; ++r) {
            out.emplace_back();
            for (int c = 0; c < cols; ++c)
                out.back().emplace_back(cells[r * cols + c] ? cells[r * cols + c] : "");
        }
        Set().Year().ReleaseBuffer(cells, cols, rows);
        return out;
    }

    // A request for the accounts as the dialogs make it: the print list in
    // code order, the opening rows of the dialog's query (reversed when
    // asked).
    CBookPrintRequest Request(ERangeRun run, int format, std::vector<std::string> codes, int first, int last,
                              bool reverse = false)
    {
        std::sort(codes.begin(), codes.end());
        CBookPrintRequest r;
        r.pRun = &PrintRunKind(run);
        r.nFormat = format;
        r.bLastPage = TRUE;
        r.nFirstMonth = first;
        r.nLastMonth = last;
        for (const std::string& code : codes) {
            const auto row = Rows("SELECT c.bDirect, c.lId, c.sCode, c.sCodeName, c.sMeasure, "
                                  "(SELECT MIN(x.sExchName) FROM Cyrency x WHERE x.byExchId = c.byExchId) "
                                  "FROM Code c WHERE c.sCode = '" +
                                  code + "'");
            EXPECT_EQ(1u, row.size()) << code;
            if (row.empty())
                continue;
            PrintCodeItem item;
            item.bDirect = std::atoi(row[0][0].c_str());
            item.lId = std::atoi(row[0][1].c_str());
            item.sCode = row[0][2].c_str();
            item.sCodeName = row[0][3].c_str();
            item.sMeasure = format >= 1 ? row[0][4].c_str() : "";
            item.sFgnName = format >= 2 ? row[0][5].c_str() : "";
            r.items.push_back(item);
        }
        const CRangePrintKind& kind = run == ERangeRun::Journal ? JournalPrintKind() : DetailPrintKind();
        m_opening = Rows(OpeningQuery(kind, format, first, last, r.items));
        if (reverse)
            std::reverse(m_opening.begin(), m_opening.end());
        m_openingCells.clear();
        for (auto& row : m_opening)
            for (auto& cell : row)
                m_openingCells.push_back(cell.data());
        r.ppOpening = m_openingCells.data();
        r.nRows = static_cast<int>(m_opening.size());
        r.nCols = CellsOf(run, format).N + 2;
        return r;
    }

    // The voucher lines of an account and its sub-accounts, periods 1 to
    // last, in date order, those a format prints.
    std::vector<CRow> Lines(ERangeRun run, int format, const std::string& code, int last)
    {
        std::string keep = " AND (s.mMoney <> 0";
        if (run == ERangeRun::Journal && (format == 1 || format == 3))
            keep += " OR s.dAmount <> 0";
        if (run == ERangeRun::Journal && format >= 2)
            keep += " OR s.mForeign <> 0";
        keep += ")";
        if (run == ERangeRun::Detail && format == 3)
            keep = "";
        std::vector<CRow> out;
        for (const auto& r :
             Rows("SELECT h.dtBill, h.sSign, h.lRegId, s.sDigest, s.bDirect, s.mMoney, s.dAmount, s.mForeign, "
                  "h.byPeroid, s.sCodeEqual, s.dFrat FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId JOIN Code a "
                  "ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND h.byPeroid BETWEEN 1 AND " +
                  std::to_string(last) + " AND SUBSTR(a.sCode, 1, " + std::to_string(code.size()) + ") = '" + code +
                  "'" + keep + " ORDER BY h.dtBill, h.lRegId, s.lId")) {
            CRow row;
            row.day = r[0].substr(0, 10);
            char number[64];
            std::snprintf(number, sizeof number, "%s-%04d", r[1].c_str(), std::atoi(r[2].c_str()));
            row.number = number;
            row.digest = r[3];
            row.debit = r[4] != "0";
            row.value.money = PrintRunScaled(r[5]);
            row.value.qty = std::strtod(r[6].c_str(), nullptr);
            row.value.fgn = PrintRunScaled(r[7]);
            row.period = std::atoi(r[8].c_str());
            row.counter = r[9];
            row.rate = std::strtod(r[10].c_str(), nullptr);
            out.push_back(row);
        }
        return out;
    }

    // The expected line table of one account: the book's rules told
    // again over the test's own figures, compared cell by cell.
    void Check(ERangeRun run, int format, const std::string& code, int first, int last, const CPrintLines& got,
               const char* start = nullptr, const char* end = nullptr)
    {
        SCOPED_TRACE(code);
        const CCells c = CellsOf(run, format);
        ASSERT_EQ(c.K, got.nCells);
        CBookOracle oracle(Set());
        const bool debitAccount = oracle.DebitAccount(code);
        // A parent's quantity and foreign amount mix units and currencies:
        // its stored openings of them are no figures, only its money is.
        const bool leaf = Set().Cell("SELECT bEnd FROM Code WHERE sCode = '" + code + "'") != "0";
        const auto own = oracle.Range(code, first, first, false).opening;
        CFig bal{own.mMoney, own.mForeign, own.dQty};
        if (!debitAccount)
            bal = CFig{-bal.money, -bal.fgn, -bal.qty};
        const bool opening = bal.money != 0 || (c.Has('q') && std::fabs(bal.qty) > 1e-9) ||
                             (c.Has('f') && bal.fgn != 0);
        const std::vector<CRow> rows = Lines(run, format, code, last);
        std::size_t li = 0;
        auto line = [&]() -> const std::vector<CString>& {
            static const std::vector<CString> none(64);
            return li < got.lines.size() ? got.lines[li] : none;
        };
        auto cell = [&](int k) { return std::string(line()[static_cast<std::size_t>(k)].GetString()); };
        auto expectMoney = [&](int k, std::int64_t v, const char* what) {
            if (v == 0)
                EXPECT_EQ("", cell(k)) << what << " line " << li;
            else
                EXPECT_EQ(v, PrintRunScaled(cell(k))) << what << " line " << li << " cell " << k;
        };
        auto expectQty = [&](int k, double v, const char* what) {
            if (std::fabs(v) < 1e-9)
                EXPECT_EQ("", cell(k)) << what << " line " << li;
            else
                EXPECT_NEAR(v, std::strtod(cell(k).c_str(), nullptr), 0.005) << what << " line " << li;
        };
        auto sums = [&](int k0, const CFig& f) {
            for (char k : c.kinds)
                if (k == 'q')
                    expectQty(k0 + c.Pos(k), f.qty, "quantity");
                else
                    expectMoney(k0 + c.Pos(k), k == 'm' ? f.money : f.fgn, "sum");
        };
        auto balance = [&]() {
            const char* dir = bal.money > 0 ? "借" : bal.money < 0 ? "贷"
                                                                   : "平";
            EXPECT_EQ(dir, cell(c.Dir())) << "line " << li;
            const int s = bal.money < 0 ? -1 : 1;
            for (char k : c.kinds) {
                if (bal.money == 0)
                    EXPECT_EQ("", cell(c.Bal(k))) << "line " << li;
                else if (k != 'm' && !leaf)
                    continue;
                else if (k == 'q')
                    expectQty(c.Bal(k), s * bal.qty, "balance quantity");
                else
                    expectMoney(c.Bal(k), s * (k == 'm' ? bal.money : bal.fgn), "balance");
            }
        };
        // Sums by side; months before the first count in the year only.
        CFig yearD, yearC, monthD, monthC, dayD, dayC;
        std::size_t i = 0;
        for (; i < rows.size() && rows[i].period < first; ++i)
            (rows[i].debit ? yearD : yearC).Add(rows[i].value);
        int previous = -1;
        for (; start && i < rows.size() && rows[i].day < start; ++i) {
            bal.Add(rows[i].value, rows[i].debit ? 1 : -1);
            (rows[i].debit ? yearD : yearC).Add(rows[i].value);
            (rows[i].debit ? monthD : monthC).Add(rows[i].value);
            previous = rows[i].period;
        }
        if (run == ERangeRun::Journal || opening) {
            const char* word = start ? "昨日余额" : run == ERangeRun::Journal && first != 1 ? "上月结转"
                                                                                            : "上年结转";
            EXPECT_EQ(word, cell(2));
            balance();
            // The detail ledger's 外币金额式: the balance's rate after the
            // foreign balance, on either side.
            if (run == ERangeRun::Detail && format == 2 && leaf && bal.fgn != 0) {
                EXPECT_NEAR(static_cast<double>(bal.money) / static_cast<double>(bal.fgn),
                            std::strtod(cell(c.Bal('f') + 1).c_str(), nullptr), 0.000005);
            }
            ++li;
        }
        while (i < rows.size() && !(end && rows[i].day > end)) {
            const int period = rows[i].period;
            if (period != previous)
                monthD = monthC = CFig{};
            previous = period;
            while (i < rows.size() && rows[i].period == period && !(end && rows[i].day > end)) {
                const std::string d = rows[i].day;
                dayD = dayC = CFig{};
                while (i < rows.size() && rows[i].period == period && !(end && rows[i].day > end) &&
                       (run == ERangeRun::Detail || rows[i].day == d)) {
                    const CRow& r = rows[i];
                    EXPECT_EQ(r.day, cell(0)) << li;
                    EXPECT_EQ(r.number, cell(1)) << li;
                    EXPECT_EQ(r.digest, cell(2)) << li;
                    if (run == ERangeRun::Journal) {
                        EXPECT_EQ(r.counter, cell(3)) << li;
                    }
                    sums(r.debit ? c.F : c.F + c.N, r.value);
                    sums(r.debit ? c.F + c.N : c.F, CFig{});
                    if (format >= 2 && r.rate != 0) {
                        EXPECT_NEAR(r.rate, std::strtod(cell(c.F - 1).c_str(), nullptr), 0.000005) << li;
                    }
                    if (format == 1 && std::fabs(r.value.qty) > 1e-9) {
                        EXPECT_NEAR(r.value.money / 10000.0 / r.value.qty, std::strtod(cell(c.F - 1).c_str(), nullptr),
                                    0.000005);
                    }
                    bal.Add(r.value, r.debit ? 1 : -1);
                    balance();
                    (r.debit ? dayD : dayC).Add(r.value);
                    (r.debit ? monthD : monthC).Add(r.value);
                    (r.debit ? yearD : yearC).Add(r.value);
                    ++li;
                    ++i;
                }
                if (run == ERangeRun::Journal) {
                    EXPECT_EQ(d, cell(0));
                    EXPECT_EQ("当日合计", cell(2));
                    sums(c.F, dayD);
                    sums(c.F + c.N, dayC);
                    balance();
                    ++li;
                }
            }
            char label[16];
            std::snprintf(label, sizeof label, "2003/%02d", period);
            // The month's sums also as the oracle has them (month mode).
            if (!end) {
                EXPECT_EQ(oracle.Movement(code, true, period, period, bookstest::Lines::Posted).mMoney, monthD.money);
                EXPECT_EQ(oracle.Movement(code, false, 1, period, bookstest::Lines::Posted).mMoney, yearC.money);
            }
            EXPECT_EQ(label, cell(0));
            EXPECT_EQ(run == ERangeRun::Journal ? "当前合计" : "本月合计", cell(2));
            sums(c.F, monthD);
            sums(c.F + c.N, monthC);
            balance();
            ++li;
            EXPECT_EQ(label, cell(0));
            EXPECT_EQ("当前累计", cell(2));
            sums(c.F, yearD);
            sums(c.F + c.N, yearC);
            balance();
            ++li;
        }
        EXPECT_EQ(li, got.lines.size());
    }

    const CCaptured* Captured(const std::string& code) const
    {
        for (const CCaptured& c : m_captured)
            if (c.code == code)
                return &c;
        return nullptr;
    }

    std::string m_folder;
    CPrintRunSeams m_seams;
    std::vector<CCaptured> m_captured;
    std::vector<std::vector<std::string>> m_opening;
    std::vector<char*> m_openingCells;
    int m_printDialogs = 0;
};

// Every run and format over accounts with quantities, foreign amounts, two
// sub-accounts in two currencies and credit balances; openings handed over
// in reverse order still pair by account.
TEST_P(PrintRunTest, LineTablesEqualTheVoucherLines)
{
    // The two foreign leaves of 2241 interleave by date: ordered by account
    // first, the later sub-account's earlier month would print after the
    // first one's May.
    std::string error;
    for (const char* v : {"2003-05-15 记 224102 借 26 外币=400 / 4001 贷 26 posted",
                          "2003-05-20 记 4001 借 79 / 224101 贷 79 外币=10 posted"})
        ASSERT_NE(0, Set().AddVoucher(v, error)) << v << ": " << error;
    const struct Case
    {
        ERangeRun run;
        int format;
        std::vector<std::string> codes;
        int first, last;
        bool reverse;
    } cases[] = {
        {ERangeRun::Journal, 0, {"4001", "140503"}, 1, 12, false},
        {ERangeRun::Journal, 1, {"140503", "140501"}, 2, 5, true},
        {ERangeRun::Journal, 2, {"2241"}, 1, 12, false},
        {ERangeRun::Journal, 3, {"2241", "140503"}, 3, 12, true},
        {ERangeRun::Detail, 0, {"1001", "2241", "1122"}, 1, 12, true},
        {ERangeRun::Detail, 1, {"140501", "140503"}, 3, 5, false},
        {ERangeRun::Detail, 1, {"140501"}, 1, 12, false},  // 平 over a quantity of 5
        {ERangeRun::Detail, 2, {"224101", "2241", "100203"}, 1, 12, true},
        {ERangeRun::Detail, 3, {"140503", "2241"}, 2, 12, false},
    };
    // The run reads the lines of all its accounts in one statement, not one
    // an account, and hands each account its own share.
    int reads = 0;
    CPrintRunSeams seams = m_seams;
    seams.readEntries = [&](const std::string& sql, const CPrintRunKind& kind, int format,
                            std::vector<CPrintEntry>& out) {
        ++reads;
        return DefaultPrintRunSeams().readEntries(sql, kind, format, out);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.run == ERangeRun::Journal ? "journal" : "detail") + " format " +
                     std::to_string(k.format));
        m_captured.clear();
        CBookPrintRequest r = Request(k.run, k.format, k.codes, k.first, k.last, k.reverse);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        reads = 0;
        PrintAccounts(r, seams);
        EXPECT_EQ(1, reads);
        ASSERT_EQ(k.codes.size(), m_captured.size());
        for (const std::string& code : k.codes) {
            const CCaptured* got = Captured(code);
            ASSERT_TRUE(got) << code;
            Check(k.run, k.format, code, k.first, k.last, got->lines);
        }
    }
}

// An account prints with the last-page box, or with 25 entries counted:
// all entries read in month mode and in the detail ledger, none before the
// start in date mode; 按页打印 keeps the rule in the detail ledger. Nothing
// printed says so once.
TEST_P(PrintRunTest, LastPageRuleCountsTheEntriesOfTheRun)
{
    ASSERT_TRUE(Set().AddAccount("1403", "原材料", "资产", true));
    std::string error;
    for (int d = 2; d <= 25; ++d) {
        char text[96];
        std::snprintf(text, sizeof text, "2003-05-%02d 记 1403 借 10 / 4001 贷 10 posted", d);
        ASSERT_NE(0, Set().AddVoucher(text, error)) << text << ": " << error;
    }
    const struct Case
    {
        int entries;
        ERangeRun run;
        bool lastPage, byPage;
        const char* start;  // journal date mode from this day to 05-31
        bool printed;
    } cases[] = {
        {24, ERangeRun::Journal, false, false, nullptr, false},
        {24, ERangeRun::Journal, true, false, nullptr, true},
        {24, ERangeRun::Detail, false, false, nullptr, false},
        {24, ERangeRun::Detail, true, false, nullptr, true},
        {24, ERangeRun::Detail, true, true, nullptr, false},
        {25, ERangeRun::Journal, false, false, nullptr, true},
        {25, ERangeRun::Journal, false, false, "2003-05-02", false},
        {25, ERangeRun::Journal, false, false, "2003-05-01", true},
        {25, ERangeRun::Detail, false, false, nullptr, true},
        {25, ERangeRun::Detail, true, true, nullptr, true},
    };
    bool twentyFifth = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + (c.run == ERangeRun::Journal ? " journal" : " detail") +
                     (c.lastPage ? " 8199" : "") + (c.byPage ? " 按页打印" : "") + (c.start ? c.start : ""));
        if (c.entries == 25 && !twentyFifth) {
            ASSERT_NE(0, Set().AddVoucher("2003-05-01 记 1403 借 10 / 4001 贷 10 posted", error)) << error;
            twentyFifth = true;
        }
        m_captured.clear();
        CBookPrintRequest r = Request(c.run, 0, {"1403"}, 5, 5);
        r.bLastPage = c.lastPage;
        r.bByPage = c.byPage;
        if (c.start) {
            r.bByDate = TRUE;
            r.dtStart.ParseDateTime(c.start);
            r.dtEnd.ParseDateTime("2003-05-31");
        }
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (!c.printed)
            boxes.Push(IDOK);
        PrintAccounts(r, m_seams);
        EXPECT_EQ(c.printed ? 1u : 0u, m_captured.size());
        if (!c.printed) {
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_EQ("无打印数据!", std::string(boxes.Boxes()[0].text.GetString()));
        }
    }
}

// Date mode prints from the start to the end day: the days before move the
// 昨日余额 and the month's sums, the days after are left out.
TEST_P(PrintRunTest, DateModePrintsFromTheStartToTheEndDay)
{
    std::string error;
    for (const char* v : {"2003-05-05 记 140503 借 40 数量=0.2 外币=6 / 4001 贷 40 posted",
                          "2003-05-15 记 4001 借 30 / 140503 贷 30 数量=0.1 外币=4 posted",
                          "2003-05-20 记 140503 借 25 数量=0.1 外币=3 / 4001 贷 25 posted",
                          "2003-05-25 记 140503 借 90 数量=0.5 外币=12 / 4001 贷 90 posted"})
        ASSERT_NE(0, Set().AddVoucher(v, error)) << v << ": " << error;
    for (int format : {0, 1, 3}) {
        SCOPED_TRACE(format);
        m_captured.clear();
        CBookPrintRequest r = Request(ERangeRun::Journal, format, {"140503", "4001"}, 5, 5);
        r.bByDate = TRUE;
        r.dtStart.ParseDateTime("2003-05-10");
        r.dtEnd.ParseDateTime("2003-05-20");
        PrintAccounts(r, m_seams);
        ASSERT_EQ(2u, m_captured.size());
        for (const CCaptured& c : m_captured)
            Check(ERangeRun::Journal, format, c.code, 5, 5, c.lines, "2003-05-10", "2003-05-20");
        // 140503 on the 10th, 15th and 20th: 4 lines and 3 daily totals
        // between the carry-forward and the two month lines.
        ASSERT_TRUE(Captured("140503"));
        EXPECT_EQ(10u, Captured("140503")->lines.lines.size());
    }
}

// A read that fails skips its account, never printing it with another
// account's lines, and the closing message names it; a template that cannot
// be read ends the run with one message naming it.
TEST_P(PrintRunTest, FailedReadAndBadTemplate)
{
    CBookPrintRequest r = Request(ERangeRun::Detail, 0, {"1001", "2241", "6001"}, 1, 12);
    // Every read that takes 2241 fails: the run's joint read of the three
    // accounts, then 2241's own.
    const std::string id = std::to_string(r.items[1].lId);
    CPrintRunSeams seams = m_seams;
    seams.readEntries = [&](const std::string& sql, const CPrintRunKind& kind, int format,
                            std::vector<CPrintEntry>& out) {
        for (const std::string& in : {"(" + id + ",", ", " + id + ",", ", " + id + ")", "(" + id + ")"})
            if (sql.find(in) != std::string::npos)
                return false;
        return DefaultPrintRunSeams().readEntries(sql, kind, format, out);
    };
    {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        PrintAccounts(r, seams);
        ASSERT_EQ(2u, m_captured.size());
        EXPECT_EQ("1001", m_captured[0].code);
        EXPECT_EQ("6001", m_captured[1].code);
        Check(ERangeRun::Detail, 0, "6001", 1, 12, m_captured[1].lines);
        ASSERT_EQ(1u, boxes.Boxes().size());
        const std::string text = boxes.Boxes()[0].text.GetString();
        EXPECT_NE(std::string::npos, text.find("2241 其他应付款")) << text;
        EXPECT_EQ(std::string::npos, text.find("1001")) << text;
    }
    // A template of another kind: one message, nothing printed, the
    // print-dialog switch as before.
    const std::filesystem::path root = std::filesystem::path(m_folder) / "root";
    std::filesystem::create_directories(root / "RpnFl");
    {
        FILE* f = std::fopen((root / "RpnFl" / "DetMoyC.rpn").c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("[TEMPLAT]\nTEMPLATTYPE='WithFile\n", f);
        std::fclose(f);
    }
    char* saved = g_lpszAppRootPath;
    std::string rootText = root.string();
    g_lpszAppRootPath = rootText.data();
    IsShowPrintDlg(1);
    const std::string before = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        CBookPrintRequest bad = Request(ERangeRun::Detail, 1, {"140501", "140503"}, 1, 12);
        PrintAccounts(bad);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_NE(std::string::npos, std::string(boxes.Boxes()[0].text.GetString()).find("DetMoyC.rpn"));
    }
    g_lpszAppRootPath = saved;
    EXPECT_EQ(before, mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "");
    EXPECT_EQ(1, GetIsNoPrintDlg());
}

// Journal with nothing posted from the first month on: the last-page box
// prints the first account's carry-forward alone, else the run says so.
TEST_P(PrintRunTest, JournalWithNothingPostedFromTheFirstMonth)
{
    for (bool lastPage : {false, true}) {
        SCOPED_TRACE(lastPage);
        m_captured.clear();
        CBookPrintRequest r = Request(ERangeRun::Journal, 1, {"140503", "4001"}, 9, 12);
        r.bLastPage = lastPage;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (!lastPage)
            boxes.Push(IDOK);
        PrintAccounts(r, m_seams);
        if (!lastPage) {
            EXPECT_TRUE(m_captured.empty());
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_EQ("无打印数据!", std::string(boxes.Boxes()[0].text.GetString()));
            continue;
        }
        ASSERT_EQ(1u, m_captured.size());
        EXPECT_EQ("140503", m_captured[0].code);
        ASSERT_EQ(1u, m_captured[0].lines.lines.size());
        Check(ERangeRun::Journal, 1, "140503", 9, 12, m_captured[0].lines);
    }
}

// The item of the account: its text begins with the code and a space.
int PrintRunFindItem(CWnd* d, int id, const std::string& code)
{
    return static_cast<CComboBox*>(d->GetDlgItem(id))->FindString(-1, (code + " ").c_str());
}

// Opens a range print dialog, chooses the accounts and the format (every
// account in it, 8199 checked) and prints or previews.
void RunDialog(ERangeRun run, const char* first, const char* last, int format, bool preview)
{
    using D = CRangePrintDlg;
    const UINT idd = run == ERangeRun::Journal ? UINT(CJournalDPrintDlg::IDD) : UINT(CDetailDPrintDlg::IDD);
    t::SetDialogScript(idd, [=](CWnd* d) {
        HWND h = d->m_hWnd;
        t::SelectItem(::GetDlgItem(h, D::IDC_FIRST_CODE), PrintRunFindItem(d, D::IDC_FIRST_CODE, first));
        t::SelectItem(::GetDlgItem(h, D::IDC_LAST_CODE), PrintRunFindItem(d, D::IDC_LAST_CODE, last));
        t::SelectItem(::GetDlgItem(h, D::IDC_FIRST_MONTH), 0);
        t::SelectItem(::GetDlgItem(h, D::IDC_LAST_MONTH), 11);
        t::SelectItem(::GetDlgItem(h, D::IDC_FORMAT), format);
        t::Click(::GetDlgItem(h, D::IDC_ALL_FORMAT));
        t::Click(::GetDlgItem(h, D::IDC_LAST_PAGE_TOO));
        t::Click(::GetDlgItem(h, preview ? D::IDC_PREVIEW : D::IDC_PRINT));
        t::Click(::GetDlgItem(h, IDCANCEL));
    });
    if (run == ERangeRun::Journal)
        RunJournalPrintDialog(nullptr);
    else
        RunDetailPrintDialog(nullptr);
}

// Printed through the dialogs to the virtual PDF printer: one file per
// account with its title, 科目 path, periods, head texts and closing
// balance; no print dialog during the run, the switch as it was after it,
// so that a later print asks again; a preview shows the first account.
TEST_P(PrintRunTest, DialogsPrintOneFilePerAccount)
{
    // Installed when the library loaded.
    ASSERT_NE(nullptr, GetPrintAccountsHook());
    const struct Case
    {
        ERangeRun run;
        const char *first, *last;
        int format;
        std::vector<std::string> codes;
        const char* title;
        std::vector<const char*> heads;
        const char* png;
    } cases[] = {
        {ERangeRun::Journal, "140503", "2241", 0, {"140503", "2241"}, "日记帐", {}, "PrintRunJournal"},
        {ERangeRun::Journal, "140503", "140503", 3, {"140503"}, "日记帐", {"单价", "汇率"}, "PrintRunJournalQty"},
        {ERangeRun::Detail, "140501", "140503", 1, {"140501", "140503"}, "明细帐", {"数量单位：", "单价"}, nullptr},
        {ERangeRun::Detail, "224101", "224102", 3, {"224101", "224102"}, "明细帐", {"数量单位：", "外币币名："}, "PrintRunDetail"},
    };
    CBookOracle oracle(Set());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " format " + std::to_string(c.format));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        IsShowPrintDlg(1);
        m_printDialogs = 0;
        {
            mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
            RunDialog(c.run, c.first, c.last, c.format, false);
        }
        EXPECT_EQ(0, m_printDialogs);
        EXPECT_EQ(1, GetIsNoPrintDlg());
        std::vector<std::string> files;
        for (const auto& f : std::filesystem::directory_iterator(m_folder))
            if (f.path().extension() == ".pdf")
                files.push_back(f.path().string());
        std::sort(files.begin(), files.end());
        ASSERT_EQ(c.codes.size(), files.size());
        std::set<std::string> found;
        for (const std::string& pdf : files) {
            std::string text;
            for (const std::string& page : rpttest::PdfPages(mx::FromUtf8(pdf)))
                text += page + "\n";
            for (const std::string& code : c.codes) {
                if (text.find("(" + code + ")") == std::string::npos)
                    continue;
                found.insert(code);
                CString path;
                GetCodePath(code.c_str(), path);
                EXPECT_NE(std::string::npos, text.find(std::string("科目：") + path.GetString())) << text;
                const std::string first = path.GetString();
                const std::string firstLevel = first.substr(0, std::min(first.find('/'), first.find('(')));
                EXPECT_NE(std::string::npos, text.find(firstLevel + c.title)) << text;
                EXPECT_NE(std::string::npos, text.find("2003/0")) << text;
                EXPECT_NE(std::string::npos, text.find("当前累计")) << text;
                for (const char* h : c.heads)
                    EXPECT_NE(std::string::npos, text.find(h)) << h << "\n"
                                                               << text;
                const auto closing = oracle.Range(code, 1, 12, false).closing.mMoney;
                CString amount;
                ftoaWithSap(std::fabs(closing / 10000.0), 2, amount);
                EXPECT_NE(std::string::npos, text.find(amount.GetString())) << amount.GetString() << "\n"
                                                                            << text;
            }
            if (c.png && pdf == files.front()) {
                const std::string out = t::OutputFolder() + "/" + c.png;
                EXPECT_EQ(0, std::system(("pdftoppm -r 60 -png -f 1 -l 1 -singlefile '" + pdf + "' '" + out + "'").c_str()));
                std::filesystem::copy_file(pdf, out + ".pdf", std::filesystem::copy_options::overwrite_existing);
            }
        }
        EXPECT_EQ(std::set<std::string>(c.codes.begin(), c.codes.end()), found);
    }
    // A print after the run asks for its printer again.
    m_printDialogs = 0;
    {
        std::vector<CString> texts(13, CString("1"));
        std::vector<char*> cells;
        for (CString& s : texts)
            cells.push_back(s.GetBuffer());
        CString tmpl;
        GetPrintFile("DayFgnM.rpn", tmpl);
        CReport report;
        ASSERT_TRUE(report.StructRpt(tmpl, cells.data(), 13));
        EXPECT_NE(0, CenRptSkill(report, 0, nullptr));
    }
    EXPECT_EQ(1, m_printDialogs);
    // A preview over two accounts shows the first and prints nothing.
    int previews = 0;
    t::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* p) {
        ++previews;
        p->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
    });
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    RunDialog(ERangeRun::Journal, "140503", "2241", 0, true);
    EXPECT_EQ(1, previews);
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
}

}  // namespace

BOOKTEST_BOOKS(PrintRunTest);
