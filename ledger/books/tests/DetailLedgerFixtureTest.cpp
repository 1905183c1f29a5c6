// The detail ledger of every account of the books' fixture equals the
// fixture's plain-SQL figures on both engines and both first months, for
// ranges from the first month, inside the year and of one month, in date
// and by-account order, unposted off and on: the opening and its label,
// the lines of every month (unposted ones marked), each 本月合计 and
// 本年累计, the running balance and its direction at every month's end, and
// the last balance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "DetailLedgerFigures.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

using bookstest::CBookFixture;
using bookstest::CBookOracle;
using bookstest::CSide;
using mx::books::CBookAmounts;
using mx::books::CDetailLedgerRow;
using mx::books::EBookRow;

class DetailLedgerFixtureTest : public bookstest::CBookSetTest
{
};

// A row's shown balance signed in the account's own direction.
CSide Own(const CDetailLedgerRow& r, bool debitAccount)
{
    const int sign = r.strDirection == (debitAccount ? "贷" : "借") ? -1 : 1;
    return {sign * r.balance.mMoney.int64, sign * r.balance.dAmt, sign * r.balance.mFgn.int64};
}

CSide DetailLedgerFixtureSide(const CBookAmounts& a) { return {a.mMoney.int64, a.dAmt, a.mFgn.int64}; }

void DetailLedgerFixtureExpect(const CSide& got, const CSide& want, const std::string& what)
{
    EXPECT_EQ(got.mMoney, want.mMoney) << what << " money " << bookstest::Yuan(got.mMoney) << " want "
                                       << bookstest::Yuan(want.mMoney);
    EXPECT_NEAR(got.dQty, want.dQty, 1e-6) << what << " quantity";
    EXPECT_EQ(got.mForeign, want.mForeign) << what << " foreign";
}

const char* Word(const CSide& own, bool debitAccount)
{
    if (own.mMoney == 0)
        return "平";
    return (own.mMoney > 0) == debitAccount ? "借" : "贷";
}

bool DetailLedgerFixtureNonZero(const CSide& s) { return s.mMoney != 0 || s.mForeign != 0 || s.dQty > 1e-9 || s.dQty < -1e-9; }

// The voucher lines of the code's accounts in month m (posted, or unposted).
int LineCount(basetest::CAccountSet& set, const std::string& code, int m, bool unposted)
{
    const std::string main = unposted ? "UnregMain" : "RegMain";
    const std::string sub = unposted ? "UnregSub" : "RegSub";
    return std::atoi(set.Cell("SELECT COUNT(*) FROM " + sub + " s JOIN " + main +
                              " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND "
                              "s.bBegin = 0 AND h.byPeroid = " +
                              std::to_string(m) + " AND SUBSTR(a.sCode, 1, " + std::to_string(code.size()) +
                              ") = '" + code + "'")
                         .c_str());
}

// Checks one block of rows (the whole book in date order, one account's in
// by-account order) against the oracle of code over months first..last.
void CheckBlock(basetest::CAccountSet& set, CBookOracle& oracle, const std::vector<const CDetailLedgerRow*>& rows,
                const std::string& code, bool debitSide, int first, int last, bool unposted, bool byAccount,
                const std::string& tag)
{
    const auto lines = unposted ? bookstest::Lines::Both : bookstest::Lines::Posted;
    const bookstest::CRangeFigures whole = oracle.Range(code, first, last, unposted);
    size_t i = 0;
    if (DetailLedgerFixtureNonZero(whole.opening)) {
        ASSERT_LT(i, rows.size()) << tag << ": no opening";
        EXPECT_EQ(rows[i]->kind, EBookRow::Opening) << tag;
        EXPECT_STREQ(rows[i]->strSummary.GetString(), first == 1 ? "上年结转" : byAccount ? "期初余额"
                                                                                          : "月初余额")
            << tag;
        DetailLedgerFixtureExpect(Own(*rows[i], debitSide), whole.opening, tag + " opening");
        EXPECT_STREQ(rows[i]->strDirection.GetString(), Word(whole.opening, debitSide)) << tag;
        ++i;
    }
    CSide balance = whole.opening;
    for (int m = first; m <= last; ++m) {
        const int posted = LineCount(set, code, m, false);
        const int open = unposted ? LineCount(set, code, m, true) : 0;
        if (posted + open == 0)
            continue;
        const std::string what = tag + " month " + std::to_string(m);
        int seenPosted = 0, seenOpen = 0;
        for (; i < rows.size() && rows[i]->kind == EBookRow::Line; ++i) {
            EXPECT_EQ(rows[i]->nPeriod, m) << what;
            EXPECT_EQ(rows[i]->nMarker, rows[i]->bUnposted ? 2 : 1) << what;
            ++(rows[i]->bUnposted ? seenOpen : seenPosted);
        }
        EXPECT_EQ(seenPosted, posted) << what << " posted lines";
        EXPECT_EQ(seenOpen, open) << what << " unposted lines";
        ASSERT_LT(i + 1, rows.size()) << what << ": no totals";
        const CDetailLedgerRow& month = *rows[i];
        const CDetailLedgerRow& year = *rows[i + 1];
        ASSERT_EQ(month.kind, EBookRow::MonthTotal) << what;
        ASSERT_EQ(year.kind, EBookRow::YearToDate) << what;
        EXPECT_STREQ(month.strSummary.GetString(), "本月合计") << what;
        EXPECT_STREQ(year.strSummary.GetString(), "本年累计") << what;
        DetailLedgerFixtureExpect(DetailLedgerFixtureSide(month.debit), oracle.Movement(code, true, m, m, lines), what + " debit");
        DetailLedgerFixtureExpect(DetailLedgerFixtureSide(month.credit), oracle.Movement(code, false, m, m, lines), what + " credit");
        DetailLedgerFixtureExpect(DetailLedgerFixtureSide(year.debit), oracle.Movement(code, true, 1, m, lines), what + " ytd debit");
        DetailLedgerFixtureExpect(DetailLedgerFixtureSide(year.credit), oracle.Movement(code, false, 1, m, lines), what + " ytd credit");
        balance = oracle.Range(code, first, m, unposted).closing;
        for (const CDetailLedgerRow* r : {&month, &year, rows[i - 1]}) {
            DetailLedgerFixtureExpect(Own(*r, debitSide), balance, what + " balance");
            EXPECT_STREQ(r->strDirection.GetString(), Word(balance, debitSide)) << what;
        }
        if (!byAccount) {
            EXPECT_EQ(month.strDate.GetLength(), 7) << what;
        }
        i += 2;
    }
    EXPECT_EQ(i, rows.size()) << tag << ": rows left over";
    DetailLedgerFixtureExpect(balance, whole.closing, tag + " closing");
}

// The book of every account, made alone and as one book of a batch of every
// account of the chart, equals the plain-SQL figures; the batch reads the
// books in a few statements, however many accounts it holds.
TEST_P(DetailLedgerFixtureTest, EveryAccountRangeOrderAndUnpostedChoiceEqualsThePlainSqlFigures)
{
    basetest::CAccountSet& set = m_fixture.Set();
    CBookOracle oracle(set);
    const int s = m_fixture.StartMonth();
    const std::pair<int, int> ranges[] = {{s, 12}, {s + 1, s + 3}, {s + 2, s + 2}};
    const std::vector<std::string> codes = m_fixture.Codes();
    std::vector<LONG> ids;
    for (const std::string& code : codes)
        ids.push_back(std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '" + code + "'").c_str()));
    const auto requests = [] { return g_pDB->QRY_CurrDB()->GetRequestCount(); };
    for (const bool unposted : {false, true})
        for (const bool byAccount : {false, true})
            for (const auto& [first, last] : ranges) {
                mx::books::CDetailLedgerQuery q;
                q.nStartMonth = first, q.nEndMonth = last, q.bUnReg = unposted, q.bSortByCode = byAccount;
                const std::string range = " " + std::to_string(first) + "-" + std::to_string(last) +
                                          (byAccount ? " by account" : " by date") +
                                          (unposted ? " with unposted" : " posted");
                std::vector<mx::books::CDetailLedger> books(codes.size());
                for (size_t k = 0; k < codes.size(); ++k) {
                    q.lCodeId = ids[k];
                    ASSERT_EQ(mx::books::EDetailResult::Ok, mx::books::ComputeDetailLedger(q, books[k]))
                        << codes[k] << range;
                }
                std::vector<mx::books::CDetailLedger> batched(codes.size());
                {
                    mx::books::CDetailLedgerBatch batch(q, ids);
                    const long long before = requests();
                    for (size_t k = 0; k < codes.size(); ++k)
                        ASSERT_EQ(mx::books::EDetailResult::Ok, batch.Compute(ids[k], batched[k]))
                            << codes[k] << range;
                    // The set's first month and the chart, then the AccSum rows and
                    // the lines of each table pair once for all the books.
                    EXPECT_LE(requests() - before, 5 + static_cast<long long>(unposted)) << range;
                }
                for (const bool alone : {true, false})
                    for (size_t k = 0; k < codes.size(); ++k) {
                        const std::string& code = codes[k];
                        const mx::books::CDetailLedger& book = alone ? books[k] : batched[k];
                        const std::string tag = code + range + (alone ? "" : " in a batch");
                        const bool debitSide = book.bDebitSide != FALSE;
                        EXPECT_EQ(debitSide, oracle.DebitAccount(code)) << tag;
                        if (!byAccount) {
                            std::vector<const CDetailLedgerRow*> rows;
                            for (const CDetailLedgerRow& r : book.rows)
                                rows.push_back(&r);
                            CheckBlock(set, oracle, rows, code, debitSide, first, last, unposted, false, tag);
                            continue;
                        }
                        // By account: one block per detail account under the code, in code order.
                        size_t covered = 0;
                        for (const std::string& leaf : codes) {
                            if (leaf.compare(0, code.size(), code) != 0 ||
                                set.Cell("SELECT bEnd FROM Code WHERE sCode = '" + leaf + "'") != "1")
                                continue;
                            const LONG id =
                                std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '" + leaf + "'").c_str());
                            std::vector<const CDetailLedgerRow*> rows;
                            for (const CDetailLedgerRow& r : book.rows)
                                if (r.lCodeId == id)
                                    rows.push_back(&r);
                            covered += rows.size();
                            if (!rows.empty() && rows[0]->kind == EBookRow::Opening) {
                                EXPECT_EQ(rows[0]->strAccount.Find(("(" + leaf + ")").c_str()), 0) << tag;
                            }
                            CheckBlock(set, oracle, rows, leaf, debitSide, first, last, unposted, true,
                                       tag + " " + leaf);
                        }
                        EXPECT_EQ(covered, book.rows.size()) << tag << ": rows outside the detail accounts";
                    }
            }
}

INSTANTIATE_TEST_SUITE_P(Sets, DetailLedgerFixtureTest,
                         bookstest::BookCases(),
                         bookstest::CBookCaseName{"Start"});

}  // namespace

namespace {

// Small books that show one rule each, in one table: the side of an
// opening, a balance back at zero keeping its quantity, the opening labels,
// an unposted line before the range and a failed read.
class DetailLedgerCaseTest : public bookstest::CBookSetTest
{
protected:
    std::string FillRecipe() const override { return "DetailLedgerCaseTest"; }
    void Fill() override
    {
        basetest::CAccountSet& set = Filled();
        ASSERT_TRUE(set.AddAccount("2241", "其他应付款", "负债", false));
        ASSERT_TRUE(set.AddOpeningBalance("2241", "500"));
        ASSERT_TRUE(set.AddAccount("140503", "丙商品", "资产", true, "件"));
        std::string error;
        for (const char* v : {"2003-01-05 记 140503 借 50 数量=5 / 2202 贷 50 单位=003 posted",
                              "2003-02-05 记 2202 借 50 单位=003 / 140503 贷 50 数量=2 posted",
                              "2003-03-05 记 2202 借 30 单位=003 / 140503 贷 30 数量=1 posted",
                              "2003-01-06 记 140502 借 100 / 2202 贷 100 单位=003 posted",
                              "2003-02-06 记 2202 借 40 单位=003 / 140502 贷 40"})
            ASSERT_NE(0, set.AddVoucher(v, error)) << error;
    }
    LONG Id(const char* code) { return std::atol(m_set.Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'").c_str()); }
};

TEST_P(DetailLedgerCaseTest, EachRuleOnItsOwnBook)
{
    struct Case
    {
        const char* what;
        const char* code;
        int first, last;
        bool byAccount, unposted;
        size_t row;  // the row looked at
        const char* summary;
        const char* direction;
        double money, qty;  // the shown balance
    };
    const Case cases[] = {
        {"a credit-side opening shows 贷", "2241", 1, 12, false, false, 0, "上年结转", "贷", 500, 0},
        {"back at zero: 平 keeps the quantity", "140503", 2, 2, false, false, 1, "", "平", 0, 3},
        // Money on the credit side, 2 pieces still on the debit side: shown as -2.
        {"after 平 the next line counts on", "140503", 2, 3, false, false, 4, "", "贷", 30, -2},
        {"month opening in date order", "140503", 2, 2, false, false, 0, "月初余额", "借", 50, 5},
        {"period opening by account", "140503", 2, 2, true, false, 0, "期初余额", "借", 50, 5},
        {"an unposted credit before the range lowers a debit opening", "140502", 3, 3, false, true, 0, "月初余额",
         "借", 60, 0},
        {"posted only, the opening is the posted one", "140502", 3, 3, false, false, 0, "月初余额", "借", 100, 0},
    };
    for (const Case& c : cases) {
        mx::books::CDetailLedgerQuery q;
        q.lCodeId = Id(c.code);
        q.nStartMonth = c.first, q.nEndMonth = c.last, q.bSortByCode = c.byAccount, q.bUnReg = c.unposted;
        mx::books::CDetailLedger book;
        ASSERT_EQ(mx::books::EDetailResult::Ok, mx::books::ComputeDetailLedger(q, book)) << c.what;
        ASSERT_LT(c.row, book.rows.size()) << c.what;
        const CDetailLedgerRow& r = book.rows[c.row];
        if (*c.summary) {
            EXPECT_STREQ(r.strSummary.GetString(), c.summary) << c.what;
        }
        EXPECT_STREQ(r.strDirection.GetString(), c.direction) << c.what;
        EXPECT_EQ(r.balance.mMoney.int64, static_cast<std::int64_t>(c.money * 10000)) << c.what;
        EXPECT_DOUBLE_EQ(r.balance.dAmt, c.qty) << c.what;
    }
    // A failed read gives no rows at all: no second set of totals.
    mx::books::CDetailLedgerQuery q;
    q.lCodeId = Id("140502");
    q.bUnReg = TRUE;
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE UnregSub RENAME TO UnregSubGone"));
    mx::books::CDetailLedger book;
    EXPECT_EQ(mx::books::EDetailResult::ReadFailed, mx::books::ComputeDetailLedger(q, book));
    EXPECT_TRUE(book.rows.empty());
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE UnregSubGone RENAME TO UnregSub"));
}

BOOKTEST_ENGINES(DetailLedgerCaseTest);

}  // namespace
