// The book data layer reads what the books' plain-SQL oracle counts, on both
// engines: the chart under a code or in a range of levels and codes, AccSum
// and AssAcc rows of ids × periods, voucher lines posted, unposted or both
// (voided vouchers and the period-0 opening voucher never among the
// movements), by periods, dates and an auxiliary object, the openings; and a
// read that fails says so instead of handing back nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BookFixture.h"
#include "BookData.h"
#include "BooksShared.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

using bookstest::CBookFixture;
using bookstest::CBookOracle;
using bookstest::CSide;
using bookstest::Lines;
using mx::books::CBookAmounts;
using mx::books::CBookData;
using mx::books::CBookIds;
using mx::books::CBookLine;
using mx::books::CBookSum;
using mx::books::EBookLines;

// Each test reads the same account set twice: through m_query, the reader under test, and through
// Oracle() or plain SQL on Set(). Tests that need unusual rows change the set with SQL first and
// then compare both sides on the changed rows.
class BookDataTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override { m_fixture.WithJournalBook(); }
    void SetUpSet() override
    {
        // The account set is selected before g_pDB is handed to m_query. If selecting fails, the
        // ASSERT returns here and m_query keeps its null database.
        ASSERT_TRUE(mx::books::SelectAccountSet());
        m_query = CBookData(g_pDB);
    }

    basetest::CAccountSet& Set() { return m_fixture.Set(); }
    CBookOracle Oracle() { return CBookOracle(m_fixture.Set()); }
    // Looks an id up by its code. Text without digits, such as an empty cell, makes atoi return 0,
    // which is why callers whose later steps depend on the id assert that it is not 0.
    LONG IdOf(const std::string& table, const std::string& column, const std::string& code)
    {
        return std::atoi(Set().Cell("SELECT lId FROM " + table + " WHERE " + column + " = '" + code + "'").c_str());
    }
    std::string CodeOf(LONG id) { return Set().Cell("SELECT sCode FROM Code WHERE lId = " + std::to_string(id)); }

    // Holds no database until SetUpSet assigns it. A read on a null database is expected to return
    // false, as the last test checks.
    CBookData m_query{nullptr};
};

// The order of the braces matters: CSide takes money, then quantity, then foreign, while the
// amounts are named here money, dAmt, mFgn.
CSide Side(const CBookAmounts& a) { return {a.mMoney.int64, a.dAmt, a.mFgn.int64}; }

// Compares one side's figures. With bKinds false only the money counts, which the balance test
// uses for parent accounts. Money and foreign amounts are scaled integers and must match exactly;
// the quantity is a double built up by additions, so it gets a tolerance of 1e-6.
void Expect(const CSide& got, const CSide& want, bool bKinds, const std::string& what)
{
    EXPECT_EQ(got.mMoney, want.mMoney) << what << " money " << bookstest::Yuan(got.mMoney) << " want "
                                       << bookstest::Yuan(want.mMoney);
    if (!bKinds)
        return;
    EXPECT_NEAR(got.dQty, want.dQty, 1e-6) << what << " quantity";
    EXPECT_EQ(got.mForeign, want.mForeign) << what << " foreign";
}

// The lines as the oracle orders them: date, then voucher, posted first.
void OracleOrder(std::vector<CBookLine>& lines)
{
    // The sort is stable, so lines equal in date, voucher and posting state keep the order in
    // which they were read, and the order of lines within a voucher is still tested. Dates are
    // compared as text, which is also their order in time as long as they are written like
    // 2003-02-10, with leading zeros.
    std::stable_sort(lines.begin(), lines.end(), [](const CBookLine& a, const CBookLine& b) {
        if (a.strDate != b.strDate)
            return a.strDate < b.strDate;
        if (a.Voucher() != b.Voucher())
            return a.Voucher() < b.Voucher();
        return !a.bUnposted && b.bUnposted;
    });
}

// Takes the lines by value because it reorders them before comparing. The size is asserted first,
// since the loop indexes want with got's positions. An ASSERT that fails here leaves only this
// helper; the calling test goes on to its next case with the failure recorded.
void ExpectLines(std::vector<CBookLine> got, const std::vector<bookstest::CVoucherLine>& want, const std::string& tag)
{
    OracleOrder(got);
    ASSERT_EQ(got.size(), want.size()) << tag;
    for (size_t i = 0; i < got.size(); ++i) {
        const std::string at = tag + " line " + std::to_string(i);
        EXPECT_EQ(got[i].nPeriod, want[i].nPeriod) << at;
        EXPECT_EQ(got[i].strDate.GetString(), want[i].strDate) << at;
        EXPECT_EQ(got[i].Voucher().GetString(), want[i].strVoucher) << at;
        EXPECT_EQ(got[i].bDebit, want[i].bDebit) << at;
        // The two sides carry opposite flags, bUnposted here and bPosted in the oracle, hence the
        // negation.
        EXPECT_EQ(!got[i].bUnposted, want[i].bPosted) << at;
        Expect(Side(got[i].a), want[i].side, true, at);
        EXPECT_DOUBLE_EQ(got[i].dRate, want[i].dRate) << at;
    }
}

// Translates the oracle's choice of lines into the reader's. Whatever is neither Posted nor
// Unposted becomes Both, so a new value in Lines would need its own branch.
EBookLines Of(Lines l)
{
    return l == Lines::Posted ? EBookLines::Posted : (l == Lines::Unposted ? EBookLines::Unposted : EBookLines::Both);
}

TEST_P(BookDataTest, ReadsTheChartUnderACodeOrInARange)
{
    // The empty code stands for the whole chart, and the longer ones for narrower branches.
    // Results are compared by position, so the reader has to return accounts in the oracle's order
    // and not merely the same set.
    for (const std::string code : {"", "1002", "2241", "140503", "9"}) {
        std::vector<mx::books::CBookAccount> got;
        ASSERT_TRUE(m_query.Chart(got, code.c_str())) << code;
        const std::vector<bookstest::CChartRow> want = Oracle().Chart(code);
        ASSERT_EQ(got.size(), want.size()) << "under '" << code << "'";
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].lId, want[i].lId) << code;
            EXPECT_EQ(got[i].strCode.GetString(), want[i].strCode) << code;
            EXPECT_EQ(got[i].strName.GetString(), want[i].strName) << code;
            EXPECT_EQ(got[i].bLeaf, want[i].bLeaf) << want[i].strCode;
            EXPECT_EQ(got[i].bDebit, want[i].bDebit) << want[i].strCode;
        }
    }
    // A range of levels and codes, both ends taken.
    const mx::books::CChartRange ranges[] = {{1, 1, "1001", "2241"}, {2, 3, "1002", "1405"}, {1, 6, "2241", "2241"}};
    // The expected accounts are picked from the whole chart, comparing codes as text. In the range
    // 1002 to 1405 the code 100201 lies inside, but 140503 does not, because it sorts after its
    // own prefix 1405. For the same reason 2241 to 2241 takes that one account without 224102,
    // even though levels 1 to 6 are allowed.
    for (const mx::books::CChartRange& r : ranges) {
        const std::string tag = std::string(r.strFirstCode) + ".." + r.strLastCode.GetString();
        std::vector<mx::books::CBookAccount> got;
        ASSERT_TRUE(m_query.Chart(got, r)) << tag;
        std::vector<bookstest::CChartRow> want;
        for (const bookstest::CChartRow& a : Oracle().Chart(""))
            if (a.nGrade >= r.nFirstGrade && a.nGrade <= r.nLastGrade && a.strCode >= r.strFirstCode.GetString() &&
                a.strCode <= r.strLastCode.GetString())
                want.push_back(a);
        // A range that matched nothing would let the comparison pass with two empty lists.
        ASSERT_FALSE(want.empty()) << tag;
        ASSERT_EQ(got.size(), want.size()) << tag;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].strCode.GetString(), want[i].strCode) << tag;
            EXPECT_EQ(got[i].nGrade, want[i].nGrade) << tag;
        }
    }
    mx::books::CBookAccount one;
    // Account answers with three outcomes, and the test keeps them apart: Found fills the record,
    // Missing means the read worked but no account has the id, and Failed is left for a read that
    // broke.
    ASSERT_EQ(m_query.Account(IdOf("Code", "sCode", "224102"), one), CBookData::EFound::Found);
    EXPECT_EQ(one.strCode, "224102");
    EXPECT_EQ(one.nExchId, 2);
    EXPECT_FALSE(one.bDebit);
    EXPECT_EQ(m_query.Account(987654, one), CBookData::EFound::Missing) << "an unknown id is no account, and no failure";
}

TEST_P(BookDataTest, ReadsBalancesOfIdsByPeriods)
{
    struct Case
    {
        std::vector<std::string> codes;  // one: the code and its sub-accounts; more: those ids
        int first, last;
    };
    // The last case has no upper bound: kAllPeriods stands for every period from 4 on, which the
    // check below cuts to month 12.
    const Case cases[] = {
        {{"1002"}, 1, 12},
        {{"2241"}, 3, 5},
        {{"140501", "140503", "6602"}, 2, 2},
        {{"1122"}, 4, mx::books::kAllPeriods},
    };
    for (const Case& c : cases) {
        const std::string tag = c.codes[0] + " " + std::to_string(c.first) + ".." + std::to_string(c.last);
        mx::books::CSumFilter f;
        std::set<std::string> accounts;
        if (c.codes.size() == 1) {
            // A single code goes through Under, which brings its sub-accounts with it, so the
            // expected set is the oracle's chart under that code. Several codes go through Of as
            // ids, and then exactly the listed accounts are expected, without any below them.
            f.accounts = CBookIds::Under(c.codes[0].c_str());
            for (const auto& a : Oracle().Chart(c.codes[0]))
                accounts.insert(a.strCode);
        } else {
            std::vector<LONG> ids;
            for (const std::string& code : c.codes)
                ids.push_back(IdOf("Code", "sCode", code));
            f.accounts = CBookIds::Of(ids);
            accounts.insert(c.codes.begin(), c.codes.end());
        }
        f.nFirst = c.first;
        f.nLast = c.last;
        std::vector<CBookSum> got;
        ASSERT_TRUE(m_query.Sums(f, got)) << tag;
        // The set's months end at 12, so the open end becomes 12. For 1122 from period 4 on that
        // makes 12 - 4 + 1 = 9 rows for each account.
        const int last = std::min(c.last, 12);
        // One row is expected per account and period, whether or not the account moved: the three
        // listed ids in period 2 alone give 3 * 1 = 3 rows. The count catches missing rows, and
        // the membership and period checks in the loop catch stray ones.
        EXPECT_EQ(got.size(), accounts.size() * static_cast<size_t>(last - c.first + 1)) << tag;
        for (const CBookSum& s : got) {
            const std::string code = CodeOf(s.lCodeId);
            const std::string at = tag + ": " + code + " period " + std::to_string(s.nPeriod);
            ASSERT_TRUE(accounts.count(code)) << at;
            ASSERT_GE(s.nPeriod, c.first) << at;
            ASSERT_LE(s.nPeriod, last) << at;
            // A parent rolls money up; quantities and foreign amounts are a leaf's.
            const bool leaf = Set().Cell("SELECT bEnd FROM Code WHERE sCode = '" + code + "'") == "1";
            // Each row stands for one period, so its begin figure is compared with the opening of
            // a range that starts and ends in that period. The leaf flag decides whether quantity
            // and foreign amount are compared as well.
            Expect(Side(s.begin), Oracle().Range(code, s.nPeriod, s.nPeriod, false).opening, leaf, at + " begin");
            Expect(Side(s.debit), Oracle().Movement(code, true, s.nPeriod, s.nPeriod, Lines::Posted), leaf,
                   at + " debit");
            Expect(Side(s.credit), Oracle().Movement(code, false, s.nPeriod, s.nPeriod, Lines::Posted), leaf,
                   at + " credit");
        }
    }
    std::vector<CBookSum> none;
    mx::books::CSumFilter empty;
    // An empty list is not the same as no account condition. A default filter reads every account,
    // as the next test does with Sums({}), while a list with no ids must match none. Mixing the
    // two up would turn an empty selection into the whole chart.
    empty.accounts = CBookIds::Of({});
    ASSERT_TRUE(m_query.Sums(empty, none));
    EXPECT_TRUE(none.empty()) << "an empty id list takes no account";
}

// CBalanceSumOf over rows read before gives what BalanceSum asks the engine
// for: every figure, value and begin sign over periods that are bounded or
// not, on AccSum and AssAcc rows of accounts with balances.
TEST_P(BookDataTest, ABalanceSumOfRowsReadBeforeIsTheEnginesSum)
{
    using mx::books::CBalanceSumFilter;
    using mx::books::EBalanceValue;
    using mx::books::EBookFigure;
    // The pairs cover the ways a range can be bounded: open at both ends, a single month, a
    // stretch in the middle, from period 0 to a month, and from a month to the open end.
    const std::pair<int, int> periods[] = {{0, mx::books::kAllPeriods}, {1, 1}, {2, 4}, {0, 5}, {7, mx::books::kAllPeriods}};
    for (const bool bAux : {false, true}) {
        std::vector<CBookSum> sums;
        std::vector<mx::books::CBookAuxSum> auxSums;
        // Only one of the two reads runs, and the other vector stays empty. The loops further down
        // can therefore walk both vectors without asking which table is being tested.
        ASSERT_TRUE(bAux ? m_query.AuxSums({}, auxSums) : m_query.Sums({}, sums));
        std::set<LONG> ids;
        for (const auto& r : sums)
            ids.insert(r.lCodeId);
        for (const auto& r : auxSums)
            ids.insert(r.lCodeId);
        ASSERT_GE(ids.size(), 3u);
        // Every account goes through 3 figures, all balance values, 3 begin signs and 5 period
        // ranges, which is 45 combinations for each value. The loop over values counts from 0 to
        // CreditClosing, so it relies on the enumerators being consecutive with CreditClosing
        // last; one added after it would not be visited.
        for (const LONG id : ids)
            for (const EBookFigure figure : {EBookFigure::Money, EBookFigure::Foreign, EBookFigure::Quantity})
                for (int v = 0; v <= static_cast<int>(EBalanceValue::CreditClosing); ++v)
                    for (const int sign : {0, 1, -1})
                        for (const auto& [first, last] : periods) {
                            CBalanceSumFilter f;
                            f.bAux = bAux;
                            f.accounts = CBookIds::One(id);
                            f.figure = figure;
                            f.value = static_cast<EBalanceValue>(v);
                            f.nBeginSign = sign;
                            f.nFirst = first;
                            f.nLast = last;
                            double engine = 0;
                            // Quantities have a reader of their own that returns a double, while
                            // money and foreign amounts come back as CMoney. Both end up in one
                            // double so that a single comparison serves all three figures.
                            if (figure == EBookFigure::Quantity) {
                                ASSERT_TRUE(m_query.QuantitySum(f, engine));
                            } else {
                                mx::CMoney money;
                                ASSERT_TRUE(m_query.BalanceSum(f, money));
                                engine = money.ToDouble();
                            }
                            // Gets the same filter as the engine. The loops below select rows by
                            // account only and pass every period on, so the period bounds, the
                            // chosen value and the begin sign have to be applied inside the
                            // accumulator or in its Sum.
                            mx::books::CBalanceSumOf of(f);
                            for (const auto& r : sums)
                                if (r.lCodeId == id)
                                    of.Add(r.nPeriod, r.begin, r.debit, r.credit);
                            for (const auto& r : auxSums)
                                if (r.lCodeId == id)
                                    of.Add(r.nPeriod, r.begin, r.debit, r.credit);
                            // The two sums are added up in different ways, so their doubles may
                            // differ in the last bits. Rounding both to 1/10000 compares what
                            // counts: 0.1 + 0.2 and 0.3 both give 3000.
                            EXPECT_EQ(std::llround(of.Sum() * 10000), std::llround(engine * 10000))
                                << (bAux ? "AssAcc " : "AccSum ") << CodeOf(id) << " figure " << static_cast<int>(figure)
                                << " value " << v << " sign " << sign << " periods " << first << ".." << last;
                        }
    }
}

TEST_P(BookDataTest, ReadsLinesPostedUnpostedOrBothWithoutVoidedOrOpening)
{
    struct Case
    {
        const char* code;
        int first, last;
        Lines lines;
        const char* from;          // "" none, else dtBill on or after
        const char* before;        // "" none, else dtBill before
        bool bVoidedOnly = false;  // the range holds a voided voucher alone
        // DateNumberSign: both table pairs in one read, already in the
        // oracle's order.
        mx::books::ELineOrder order = mx::books::ELineOrder::DateNumberId;
    };
    // The fixture voids a posted 1122 voucher (month 3), a posted 140501 one
    // (month 3) and an unposted 1001 one (month 6); 100203, 140501 and
    // 140503 have opening lines.
    const Case cases[] = {
        {"1001", 1, 12, Lines::Both, "", ""},
        {"1122", 1, 12, Lines::Posted, "", ""},
        {"1001", 6, 6, Lines::Unposted, "", "", true},
        {"100203", 0, 12, Lines::Posted, "", ""},
        {"1405", 0, mx::books::kAllPeriods, Lines::Both, "", ""},
        {"140503", 2, 4, Lines::Both, "2003-02-10", "2003-04-10"},
        {"2241", 4, 5, Lines::Unposted, "", ""},
        {"4001", 1, 12, Lines::Both, "2003-03-01", ""},
        {"", 1, 12, Lines::Both, "", "", false, mx::books::ELineOrder::DateNumberSign},
        {"1002", 1, 12, Lines::Posted, "", "", false, mx::books::ELineOrder::DateNumberSign},
    };
    // Each case is checked in three ways: the order as read where the case asks for a sorted read,
    // the headers of the returned lines looked up in the database, and at the end every line
    // against the oracle's.
    for (const Case& c : cases) {
        const std::string tag = std::string(c.code) + " " + std::to_string(c.first) + ".." + std::to_string(c.last);
        mx::books::CLineFilter f;
        f.lines = Of(c.lines);
        f.accounts = CBookIds::Under(c.code);
        f.nFirst = c.first;
        f.nLast = c.last;
        // A date condition is set only for a text that isn't empty and that parses; otherwise the
        // filter's own default stays. The from date is included and the before date is not, so for
        // 140503 a line dated 2003-04-10 is left out.
        COleDateTime d;
        if (*c.from && d.ParseDateTime(c.from))
            f.from = d;
        if (*c.before && d.ParseDateTime(c.before))
            f.before = d;
        f.order = c.order;
        std::vector<CBookLine> got;
        ASSERT_TRUE(m_query.Lines(f, got)) << tag;
        // The order has to be checked here, because ExpectLines sorts its own copy and would hide
        // lines that arrive out of order. A stable sort changes nothing in a list that is already
        // ordered, so any difference is an ordering error. The posting flag is compared along with
        // the id, as ids come from two separate tables.
        if (c.order == mx::books::ELineOrder::DateNumberSign) {
            std::vector<CBookLine> sorted = got;
            OracleOrder(sorted);
            for (size_t i = 0; i < got.size(); ++i)
                EXPECT_TRUE(got[i].lId == sorted[i].lId && got[i].bUnposted == sorted[i].bUnposted)
                    << tag << ": line " << i << " out of order";
        }
        // The oracle selects by period, and the dates are applied here as text. An empty from
        // needs no test of its own, since every text is at or after it. An empty before does need
        // one, as no date sorts before the empty text and every line would be dropped.
        std::vector<bookstest::CVoucherLine> want;
        for (const auto& l : Oracle().VoucherLines(c.code, c.first, c.last, c.lines))
            if (l.strDate >= c.from && (!*c.before || l.strDate < c.before))
                want.push_back(l);
        // In this case an empty result is the right one, so it has to be shown that there was
        // something to leave out: a voided unposted voucher on the account in that month. In the
        // other cases the expected list itself must not be empty.
        if (c.bVoidedOnly) {
            ASSERT_NE(Set().Cell("SELECT COUNT(*) FROM UnregSub s JOIN UnregMain m ON m.lTieId = s.lTieId JOIN Code a "
                                 "ON a.lId = s.lCodeId WHERE m.byFlag <> 0 AND m.byPeroid = " +
                                 std::to_string(c.first) + " AND a.sCode = '" + c.code + "'"),
                      "0")
                << tag << ": the fixture voids this voucher";
        } else {
            ASSERT_FALSE(want.empty()) << tag << ": a case with no line shows nothing";
        }
        for (const CBookLine& l : got) {
            EXPECT_NE(l.nPeriod, 0) << tag << ": the opening voucher is no movement";
            // The header is looked up in the table pair the line came from, since lTieId links
            // lines to headers within one pair.
            const char* main = l.bUnposted ? "UnregMain" : "RegMain";
            EXPECT_EQ(Set().Cell(std::string("SELECT byFlag FROM ") + main +
                                 " WHERE lTieId = " + std::to_string(l.lTieId)),
                      "0")
                << tag << ": a voided voucher's line";
        }
        ExpectLines(got, want, tag);
    }
}

TEST_P(BookDataTest, FiltersLinesAndBalancesByAnAuxiliaryObject)
{
    struct Case
    {
        EAuxKind kind;
        const char* table;   // the object's directory
        const char* column;  // its code there
        const char* object;
        const char* code;  // the accounts the lines are read under
        const char* key;   // the lines' column the oracle tests
        // A second object: the two read as a list (auxIds).
        const char* other = nullptr;
    };
    const Case cases[] = {
        {EAuxKind::Unit, "Enter", "sEnterId", "003", "2202", "lEnterId"},
        {EAuxKind::Unit, "Enter", "sEnterId", "002", "", "lEnterId"},
        {EAuxKind::Dept, "Dept", "sDeptId", "01", "", "lDeptId"},
        {EAuxKind::Unit, "Enter", "sEnterId", "002", "", "lEnterId", "003"},
    };
    // Every object is read twice, as voucher lines and as balance rows, with matching conditions
    // on both filters. The lines are compared with the oracle one by one; the balance rows are
    // counted and then checked against the movements of their own object.
    for (const Case& c : cases) {
        const LONG id = IdOf(c.table, c.column, c.object);
        ASSERT_NE(id, 0) << c.object;
        // Without a second object the first id is used again. The SQL list then holds the same id
        // twice, and the checks that accept id or other still work, so one and two objects need no
        // separate paths.
        const LONG other = c.other ? IdOf(c.table, c.column, c.other) : id;
        ASSERT_NE(other, 0) << c.other;
        const std::string tag = std::string(c.table) + " " + c.object + (c.other ? std::string(" ") + c.other : "");
        const std::string keyWhere = std::string("s.") + c.key + " IN (" + std::to_string(id) + ", " +
                                     std::to_string(other) + ")";
        mx::books::CLineFilter f;
        f.lines = EBookLines::Both;
        // For an empty code the account condition is left at the filter's default, so the object's
        // lines are read over all accounts.
        if (*c.code)
            f.accounts = CBookIds::Under(c.code);
        f.auxKind = c.kind;
        f.lAuxId = id;
        // The list is set in addition to lAuxId, which still names the first object. The list has
        // to decide: with lAuxId alone only the lines of 002 would come back, while the oracle's
        // condition takes those of 002 and 003.
        if (c.other)
            f.auxIds = std::vector<LONG>{id, other};
        // The object ids are asked for because the loop below checks lEnterId or lDeptId on each
        // line.
        f.bWithAux = true;
        std::vector<CBookLine> got;
        ASSERT_TRUE(m_query.Lines(f, got)) << tag;
        for (const CBookLine& l : got) {
            const LONG of = c.kind == EAuxKind::Unit ? l.lEnterId : l.lDeptId;
            EXPECT_TRUE(of == id || of == other) << tag << ": the line's own object";
        }
        // The filter's periods were left at their defaults while the oracle is asked for 1 to 12,
        // so the default range has to mean the year's movements without period 0.
        const auto want = Oracle().VoucherLines(c.code, 1, 12, Lines::Both, keyWhere);
        ASSERT_FALSE(want.empty()) << tag;
        ExpectLines(got, want, tag);

        mx::books::CSumFilter s;
        s.auxKind = c.kind;
        s.lAuxId = id;
        if (c.other)
            s.auxIds = std::vector<LONG>{id, other};
        // Period 0 is kept out of the rows here, and the counting query below does the same with
        // its byPeroid condition. The two have to stay in step for the row counts to agree.
        s.nFirst = 1;
        std::vector<mx::books::CBookAuxSum> sums;
        ASSERT_TRUE(m_query.AuxSums(s, sums)) << tag;
        ASSERT_FALSE(sums.empty()) << tag << ": posting keeps the object's balances";
        EXPECT_EQ(Set().Cell(std::string("SELECT COUNT(*) FROM AssAcc WHERE byPeroid >= 1 AND ") + c.key + " IN (" +
                             std::to_string(id) + ", " + std::to_string(other) + ")"),
                  std::to_string(sums.size()))
            << tag << ": every row of the objects";
        for (const auto& r : sums) {
            const std::string code = CodeOf(r.lCodeId);
            const std::string at = tag + " " + code + " period " + std::to_string(r.nPeriod);
            const LONG of = c.kind == EAuxKind::Unit ? r.lEnterId : r.lDeptId;
            ASSERT_TRUE(of == id || of == other) << at << ": the row's own object";
            // A row is one object's: its movement is that object's lines.
            const std::string rowWhere = std::string("s.") + c.key + " = " + std::to_string(of);
            // The condition names the row's own object and not the whole list. With two objects
            // listed, the wider condition would add the movements of both and match neither row.
            EXPECT_EQ(r.debit.mMoney.int64,
                      Oracle().Movement(code, true, r.nPeriod, r.nPeriod, Lines::Posted, rowWhere).mMoney)
                << at;
            EXPECT_EQ(r.credit.mMoney.int64,
                      Oracle().Movement(code, false, r.nPeriod, r.nPeriod, Lines::Posted, rowWhere).mMoney)
                << at;
        }
    }
}

TEST_P(BookDataTest, ReadsTheOpeningsAsTheOpeningVoucherAlone)
{
    for (const std::string code : {"1002", "2241", "140501", "1405", "6602"}) {
        std::vector<CBookLine> got;
        ASSERT_TRUE(m_query.Openings(CBookIds::Under(code.c_str()), got)) << code;
        const bool debitAccount = Oracle().DebitAccount(code);
        // The opening is added up on the account's own side: a line on the account's direction
        // adds, one on the other side subtracts. On a debit account a debit line of 100 and a
        // credit line of 30 give 70. An account without opening lines leaves own at zero, and the
        // oracle has to agree with that too.
        CSide own;
        for (const CBookLine& l : got) {
            EXPECT_EQ(l.nPeriod, 0) << code;
            const int sign = l.bDebit == debitAccount ? 1 : -1;
            own.mMoney += sign * l.a.mMoney.int64;
            own.dQty += sign * l.a.dAmt;
            own.mForeign += sign * l.a.mFgn.int64;
        }
        Expect(own, Oracle().YearOpening(code), true, code + " opening");
    }
}

// Grouped sums of the unposted lines by account, side and period over the
// year (as the balance table adds them with unposted vouchers shown): every
// group's money, foreign amount and quantity against the lines summed in
// plain SQL, and every leaf that moved unposted in a month has its group.
TEST_P(BookDataTest, SumsUnpostedLinesByAccountSideAndPeriod)
{
    mx::books::CLineSumFilter f;
    f.lines = mx::books::EBookLines::Unposted;
    // Makes the period part of the group key, so one account and side can return up to twelve
    // groups, one for each month that has lines.
    f.bByPeriod = true;
    std::vector<mx::books::CBookLineSum> got;
    ASSERT_TRUE(m_query.LineSums(f, got));
    ASSERT_FALSE(got.empty());
    std::set<std::tuple<LONG, bool, int>> seen;
    for (const auto& g : got) {
        const std::string code = CodeOf(g.lCodeId);
        const std::string at = code + " month " + std::to_string(g.nPeriod) + (g.bDebit ? " 借" : " 贷");
        // The insert reports false for a key already present, so an account, side and month split
        // over two groups is caught even where the figures happen to agree.
        EXPECT_TRUE(seen.insert({g.lCodeId, g.bDebit, g.nPeriod}).second) << at;
        ASSERT_EQ("1", Set().Cell("SELECT bEnd FROM Code WHERE sCode = '" + code + "'")) << at;
        const CSide want = Oracle().Movement(code, g.bDebit, g.nPeriod, g.nPeriod, Lines::Unposted);
        Expect({g.mMoney.int64, g.dAmt, g.mFgn.int64}, want, true, at);
    }
    // The loop above only sees groups that were returned. This one goes the other way, from the
    // chart to the groups, and finds those left out. It looks at money only, so a leaf whose
    // unposted lines total 0 in a month isn't required to have a group.
    for (const auto& a : Oracle().Chart("")) {
        for (int month = 1; month <= 12; ++month) {
            for (bool debit : {true, false}) {
                if (a.bLeaf && Oracle().Movement(a.strCode, debit, month, month, Lines::Unposted).mMoney != 0) {
                    EXPECT_TRUE(seen.count({static_cast<LONG>(a.lId), debit, month}))
                        << a.strCode << " month " << month;
                }
            }
        }
    }
    // Both table pairs at once are no grouped read.
    f.lines = mx::books::EBookLines::Both;
    // The filter is the one that worked a moment ago with only the lines changed, so the refusal
    // comes from asking for both pairs. It has to be reported as false, not as an empty or partial
    // result.
    EXPECT_FALSE(m_query.LineSums(f, got));
}

// Grouped sums of the posted lines: by account and side for a month (the
// movement rule: no voided voucher, no opening), and from the opening on by
// auxiliary key, each group against the lines summed in plain SQL.
TEST_P(BookDataTest, SumsPostedLinesByAccountSideAndAuxiliaryKey)
{
    // The filter's choice of lines is left at its default and compared with the oracle's posted
    // movements, so the default has to mean posted lines.
    for (int month = 1; month <= 5; ++month) {
        mx::books::CLineSumFilter f;
        f.nFirst = f.nLast = month;
        std::vector<mx::books::CBookLineSum> got;
        ASSERT_TRUE(m_query.LineSums(f, got)) << month;
        std::set<std::pair<LONG, bool>> seen;
        for (const auto& g : got) {
            const std::string code = CodeOf(g.lCodeId);
            const std::string at = code + " month " + std::to_string(month) + (g.bDebit ? " 借" : " 贷");
            // The month isn't part of the key, because each read covers a single month and the set
            // is new for each.
            EXPECT_TRUE(seen.insert({g.lCodeId, g.bDebit}).second) << at;
            // The oracle takes the account with its sub-accounts: these are leaves.
            ASSERT_EQ("1", Set().Cell("SELECT bEnd FROM Code WHERE sCode = '" + code + "'")) << at;
            EXPECT_EQ(g.mMoney.int64, Oracle().Movement(code, g.bDebit, month, month, Lines::Posted).mMoney) << at;
        }
        // Every leaf that moved in the month has its group.
        for (const auto& a : Oracle().Chart("")) {
            for (bool debit : {true, false}) {
                if (a.bLeaf && Oracle().Movement(a.strCode, debit, month, month, Lines::Posted).mMoney != 0) {
                    EXPECT_TRUE(seen.count({static_cast<LONG>(a.lId), debit})) << a.strCode << " month " << month;
                }
            }
        }
    }

    // Starting at period 0 and setting bWithOpenings go together here, so that the opening
    // voucher's lines enter the sums next to the movements of months 1 to 3.
    mx::books::CLineSumFilter f;
    f.nFirst = 0;
    f.nLast = 3;
    f.bWithOpenings = true;
    f.bByAux = true;
    f.accounts = CBookIds::Under("1122");
    std::vector<mx::books::CBookLineSum> got;
    ASSERT_TRUE(m_query.LineSums(f, got));
    ASSERT_FALSE(got.empty());
    for (const auto& g : got) {
        // A group shows 0 or an empty text where its lines have no object. COALESCE turns the NULL
        // in the lines into the same value, so a line without a department matches a group whose
        // lDeptId is 0. A plain comparison with NULL would match no line.
        const std::string key = "COALESCE(s.lDeptId, 0) = " + std::to_string(g.lDeptId) +
                                " AND COALESCE(s.lPersonId, 0) = " + std::to_string(g.lPersonId) +
                                " AND COALESCE(s.lEnterId, 0) = " + std::to_string(g.lEnterId) +
                                " AND COALESCE(s.lItemId, 0) = " + std::to_string(g.lItemId) +
                                " AND COALESCE(s.sItemId, '') = '" + g.strItemClass.GetString() + "'";
        const std::string at = CodeOf(g.lCodeId) + " " + key;
        // There is no lower bound on the period, so the opening voucher in period 0 is included,
        // just as the filter asks.
        const std::int64_t want = Set().MoneyCell(
            "SELECT COALESCE(SUM(s.mMoney), 0) FROM RegSub s, RegMain m WHERE s.lTieId = m.lTieId AND m.byFlag = 0 "
            "AND m.byPeroid <= 3 AND s.lCodeId = " +
            std::to_string(g.lCodeId) + " AND s.bDirect = " + (g.bDebit ? "1" : "0") + " AND " + key);
        EXPECT_EQ(g.mMoney.int64, want) << at;
        EXPECT_GT(g.nLines, 0) << at;
    }
    // The opening counts: the year's opening of 1122 is in the sums.
    std::int64_t own = 0;
    // Debits add and credits subtract, because 1122 is taken as a debit account. The result must
    // be the year's opening plus the debits and less the credits of months 1 to 3. Leaving the
    // opening out would miss by exactly the opening amount.
    for (const auto& g : got)
        own += (g.bDebit ? 1 : -1) * g.mMoney.int64;
    EXPECT_EQ(own, Oracle().YearOpening("1122").mMoney + Oracle().Movement("1122", true, 1, 3, Lines::Posted).mMoney -
                       Oracle().Movement("1122", false, 1, 3, Lines::Posted).mMoney);
}

// Grouped sums by the objects of chosen kinds, in buckets of periods, on the
// account's own side or under further conditions: each group against the
// lines of its key and its bucket's periods summed in plain SQL, and the
// groups together against the whole read, so no line is lost or counted
// twice.
TEST_P(BookDataTest, SumsByKindsInPeriodBucketsOwnSideAndConditions)
{
    struct Case
    {
        const char* tag;
        CAuxKindSet kinds;
        // Each edge is the first period of a new bucket, so n edges make n + 1 buckets. With
        // months 1 to 12 and edges 2 and 4, bucket 0 holds month 1, bucket 1 holds months 2 and 3,
        // and bucket 2 holds months 4 to 12.
        std::vector<int> edges;
        bool bOwnSide, bWithOpenings;
        const char* where;
    };
    const Case cases[] = {
        {"units, before and from month 3, with the openings", {EAuxKind::Unit}, {3}, false, true, ""},
        {"departments in three buckets, own side", {EAuxKind::Dept}, {2, 4}, true, false, ""},
        {"units and departments, lines above 200", {EAuxKind::Unit, EAuxKind::Dept}, {}, false, false, "s.mMoney > 200"},
    };
    // The kinds' key columns and members, in letter order.
    const std::pair<EAuxKind, std::pair<const char*, LONG mx::books::CBookLineSum::*>> keys[] = {
        {EAuxKind::Unit, {"lEnterId", &mx::books::CBookLineSum::lEnterId}},
        {EAuxKind::Dept, {"lDeptId", &mx::books::CBookLineSum::lDeptId}},
    };
    const int nFirstMonth = 1, nLastMonth = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        mx::books::CLineSumFilter f;
        f.byKinds = c.kinds;
        f.periodEdges = c.edges;
        f.bOwnSide = c.bOwnSide;
        f.bWithOpenings = c.bWithOpenings;
        f.nFirst = c.bWithOpenings ? 0 : nFirstMonth;
        f.nLast = nLastMonth;
        f.strWhere = c.where;
        std::vector<mx::books::CBookLineSum> got;
        ASSERT_TRUE(m_query.LineSums(f, got));
        ASSERT_FALSE(got.empty());
        // The part of the SQL that the group queries and the total below share. Both direction
        // flags are reduced to 0 or 1 before they are compared, so any two nonzero values count as
        // the same side. The aliases s, m and c matter, since the case's own condition refers to
        // s.
        const std::string common =
            "FROM RegSub s, RegMain m, Code c WHERE s.lTieId = m.lTieId AND c.lId = s.lCodeId AND m.byFlag = 0" +
            std::string(c.bOwnSide ? " AND CASE WHEN s.bDirect <> 0 THEN 1 ELSE 0 END = CASE WHEN c.bDirect <> 0 "
                                     "THEN 1 ELSE 0 END"
                                   : "") +
            (*c.where ? std::string(" AND ") + c.where : std::string());
        std::int64_t total = 0;
        std::set<std::tuple<LONG, bool, LONG, LONG, int>> seen;
        for (const auto& g : got) {
            ASSERT_GE(g.nBucket, 0);
            ASSERT_LE(g.nBucket, static_cast<int>(c.edges.size()));
            // Turns a bucket number back into its periods. With the single edge 3 and a first
            // period of 0, bucket 0 runs from 0 to 3 - 1 = 2 and bucket 1 from 3 to 12. Without
            // edges there is just bucket 0, which covers the whole range.
            const int lo = g.nBucket == 0 ? f.nFirst : c.edges[static_cast<size_t>(g.nBucket - 1)];
            const int hi = g.nBucket < static_cast<int>(c.edges.size()) ? c.edges[static_cast<size_t>(g.nBucket)] - 1
                                                                        : nLastMonth;
            std::string key;
            // Builds the SQL condition from the kinds that were grouped by, reading each group's
            // id through the member pointer in the table. A kind that wasn't asked for must read
            // 0: grouped by units alone, a department id would stand for lines of several
            // departments.
            for (const auto& [kind, k] : keys)
                if (c.kinds.Has(kind))
                    key += std::string(" AND COALESCE(s.") + k.first + ", 0) = " + std::to_string(g.*(k.second));
                else
                    EXPECT_EQ(g.*(k.second), 0) << "a kind not grouped by";
            const std::string at = CodeOf(g.lCodeId) + (g.bDebit ? " 借" : " 贷") + key + " bucket " +
                                   std::to_string(g.nBucket);
            EXPECT_TRUE(seen.insert({g.lCodeId, g.bDebit, g.lEnterId, g.lDeptId, g.nBucket}).second) << at;
            const std::int64_t want = Set().MoneyCell(
                "SELECT COALESCE(SUM(s.mMoney), 0) " + common + " AND m.byPeroid BETWEEN " + std::to_string(lo) +
                " AND " + std::to_string(hi) + " AND s.lCodeId = " + std::to_string(g.lCodeId) +
                " AND s.bDirect = " + (g.bDebit ? "1" : "0") + key);
            EXPECT_EQ(g.mMoney.int64, want) << at;
            total += g.mMoney.int64;
        }
        // The loop can only judge groups that exist. Comparing their total with the whole read
        // shows a group that is missing altogether.
        EXPECT_EQ(total, Set().MoneyCell("SELECT COALESCE(SUM(s.mMoney), 0) " + common + " AND m.byPeroid BETWEEN " +
                                         std::to_string(f.nFirst) + " AND " + std::to_string(nLastMonth)));
    }
}

// Grouped by voucher kind as well: each group's money, lines and lines of
// row 1 against plain SQL over the kind's vouchers, more than one kind in
// the set, and the groups of an account and side together equal to the
// read without the kinds.
TEST_P(BookDataTest, LineSumsByVoucherKindCountTheKindsLinesAndVouchers)
{
    // One of the set's vouchers becomes a 转 voucher.
    const std::string kind = "UPDATE RegMain SET sSign = '转' WHERE lTieId = (SELECT MIN(lTieId) FROM RegMain WHERE "
                             "byFlag = 0 AND byPeroid > 0)";
    // ExecuteSQL returns 0 on success. The change makes it certain that the set holds a voucher of
    // this kind, so that grouping by kind has something to split; the count of kinds is asserted
    // after the loop.
    ASSERT_EQ(0, Set().Year().ExecuteSQL(kind.c_str())) << kind;
    mx::books::CLineSumFilter f;
    f.bBySign = true;
    std::vector<mx::books::CBookLineSum> got, plain;
    ASSERT_TRUE(m_query.LineSums(f, got));
    // The same filter is used again with only the kind switched off, so the two results can differ
    // only by the grouping.
    f.bBySign = false;
    ASSERT_TRUE(m_query.LineSums(f, plain));
    ASSERT_FALSE(got.empty());
    const std::string common =
        "FROM RegSub s, RegMain m WHERE s.lTieId = m.lTieId AND m.byFlag = 0 AND m.byPeroid BETWEEN 1 AND 12";
    std::set<std::string> kinds;
    std::map<std::pair<LONG, bool>, std::pair<std::int64_t, int>> together;
    for (const auto& g : got) {
        const std::string at = CodeOf(g.lCodeId) + (g.bDebit ? " 借 " : " 贷 ") + g.strSign.GetString();
        const std::string key = " AND s.lCodeId = " + std::to_string(g.lCodeId) + " AND s.bDirect = " +
                                (g.bDebit ? "1" : "0") + " AND m.sSign = '" + g.strSign.GetString() + "'";
        EXPECT_EQ(g.mMoney.int64, Set().MoneyCell("SELECT COALESCE(SUM(s.mMoney), 0) " + common + key)) << at;
        EXPECT_EQ(std::to_string(g.nLines), Set().Cell("SELECT COUNT(*) " + common + key)) << at;
        // Row 1 occurs once in a voucher whose rows are numbered from 1, so these counts add up to
        // vouchers over all groups. A voucher of three lines adds 3 to the line counts but only 1
        // here, in the group that holds its first line.
        EXPECT_EQ(std::to_string(g.nFirstRows), Set().Cell("SELECT COUNT(*) " + common + key + " AND s.nRow = 1"))
            << at;
        kinds.insert(g.strSign.GetString());
        // Indexing creates a missing entry with zeros, so the first group of an account and side
        // needs no special case.
        auto& t = together[{g.lCodeId, g.bDebit}];
        t.first += g.mMoney.int64;
        t.second += g.nLines;
    }
    EXPECT_GT(kinds.size(), 1u);
    // The sizes are asserted first because the lookup in the loop would otherwise quietly create
    // an entry for a key that the groups by kind don't have.
    ASSERT_EQ(together.size(), plain.size());
    for (const auto& p : plain)
        EXPECT_EQ(together[std::make_pair(p.lCodeId, p.bDebit)], std::make_pair(p.mMoney.int64, p.nLines))
            << CodeOf(p.lCodeId);
    // The money alone, as the closing reads it: the same groups with their
    // money, lines and lines of row 1, no foreign amount or quantity.
    f.bBySign = true;
    f.bMoneyOnly = true;
    std::vector<mx::books::CBookLineSum> money;
    ASSERT_TRUE(m_query.LineSums(f, money));
    ASSERT_EQ(money.size(), got.size());
    bool anyForeign = false;
    // Both results are walked by the same index, so the read of money alone has to return its
    // groups in the same order as the full read.
    for (size_t i = 0; i < got.size(); ++i) {
        const std::string at = CodeOf(got[i].lCodeId) + " " + got[i].strSign.GetString();
        EXPECT_EQ(money[i].lCodeId, got[i].lCodeId) << at;
        EXPECT_EQ(money[i].bDebit, got[i].bDebit) << at;
        EXPECT_STREQ(money[i].strSign, got[i].strSign) << at;
        EXPECT_EQ(money[i].mMoney.int64, got[i].mMoney.int64) << at;
        EXPECT_EQ(money[i].nLines, got[i].nLines) << at;
        EXPECT_EQ(money[i].nFirstRows, got[i].nFirstRows) << at;
        EXPECT_EQ(money[i].mFgn.int64, 0) << at;
        EXPECT_EQ(money[i].dAmt, 0.0) << at;
        anyForeign = anyForeign || got[i].mFgn.int64 != 0 || got[i].dAmt != 0;
    }
    EXPECT_TRUE(anyForeign);  // the full read has them to leave out
}

// Grouped by handler name as well: names differing only in letter case are
// two groups, NULL and "" one; each group's money, lines and lowest line id
// against the lines grouped by their names' bytes outside the engine.
TEST_P(BookDataTest, LineSumsByHandlerNameKeepEachNamesBytes)
{
    // The expression is the remainder of lId divided by 4, written with integer division: for 7 it
    // is 7 - 4 * 1 = 3. The four statements share out all lines among the two spellings, NULL and
    // the empty name.
    for (const char* sql : {"UPDATE RegSub SET sName = 'Ab' WHERE lId - 4 * (lId / 4) = 0",
                            "UPDATE RegSub SET sName = 'AB' WHERE lId - 4 * (lId / 4) = 1",
                            "UPDATE RegSub SET sName = NULL WHERE lId - 4 * (lId / 4) = 2",
                            "UPDATE RegSub SET sName = '' WHERE lId - 4 * (lId / 4) = 3"})
        ASSERT_EQ(0, Set().Year().ExecuteSQL(sql)) << sql;
    mx::books::CLineSumFilter f;
    f.bByName = true;
    f.bFirstLineId = true;
    std::vector<mx::books::CBookLineSum> got;
    ASSERT_TRUE(m_query.LineSums(f, got));
    struct CGroup
    {
        std::int64_t money = 0;
        int lines = 0;
        LONG first = 0;
    };
    // The key holds the name as std::string, which compares byte by byte. Ab and AB therefore stay
    // apart here, whatever rules the engine follows for comparing text.
    std::map<std::tuple<LONG, bool, std::string>, CGroup> want;
    char** cells = nullptr;
    int nc = 0, nr = 0;
    const char* lines = "SELECT s.lCodeId, s.bDirect, s.sName, s.mMoney, s.lId FROM RegSub s, RegMain m WHERE s.lTieId = "
                        "m.lTieId AND m.byFlag = 0 AND m.byPeroid BETWEEN 1 AND 12";
    ASSERT_EQ(0, Set().Year().GetData(lines, cells, nc, nr));
    for (int r = 0; r < nr; ++r) {
        // The cells form one flat array, row after row, so row r starts at r * nc. A NULL arrives
        // as a null pointer and is tested before use. A NULL name becomes the empty text here,
        // which puts it in one group with the empty names.
        char** c = cells + r * nc;
        CGroup& g = want[{std::atol(c[0]), std::atoi(c[1]) != 0, c[2] ? c[2] : ""}];
        std::int64_t money = 0;
        basetest::ParseMoney(c[3] ? c[3] : "0", money);
        g.money += money;
        ++g.lines;
        const LONG id = std::atol(c[4]);
        // The counter has already been raised, so a value of 1 marks the group's first line, whose
        // id is taken as it is. Without that test the initial 0 would stay the lowest id.
        g.first = g.lines == 1 || id < g.first ? id : g.first;
    }
    // The buffer is released only after names and amounts have been copied into want. The pointers
    // in cells must not be used past this point.
    Set().Year().ReleaseBuffer(cells, nc, nr);
    // Equal sizes, together with finding every returned group in want, show that no group is
    // missing.
    ASSERT_EQ(want.size(), got.size());
    std::set<std::string> names;
    for (const auto& g : got) {
        const std::string name = g.strName.GetString();
        const auto w = want.find({g.lCodeId, g.bDebit, name});
        ASSERT_NE(want.end(), w) << CodeOf(g.lCodeId) << " " << name;
        EXPECT_EQ(w->second.money, g.mMoney.int64) << CodeOf(g.lCodeId) << " " << name;
        EXPECT_EQ(w->second.lines, g.nLines) << CodeOf(g.lCodeId) << " " << name;
        EXPECT_EQ(w->second.first, g.lFirstLineId) << CodeOf(g.lCodeId) << " " << name;
        names.insert(name);
    }
    // Exactly three names are expected from four updates, because the NULL names and the empty
    // ones come back as one.
    EXPECT_EQ((std::set<std::string>{"", "AB", "Ab"}), names);
}

// One period's sums wherever its vouchers' tie ids lie: a voucher entered
// after the later periods' (the lowest tie of the earliest month moved above
// every other) and one entered before the earlier periods' (the highest tie
// of the latest month moved below every other) count in their own month,
// a voided voucher within a month's span counts nowhere, and a month without
// vouchers sums nothing; each month's groups, by account and side and by
// voucher kind, against the lines summed in plain SQL, posted and unposted.
TEST_P(BookDataTest, OnePeriodsSumsFollowItsVouchersWhereverTheirTiesLie)
{
    // The same steps run on the posted and the unposted tables. Ties are changed in the header
    // table and the line table alike, so every voucher keeps its lines.
    for (const Lines book : {Lines::Posted, Lines::Unposted}) {
        const std::string main = book == Lines::Posted ? "RegMain" : "UnregMain";
        const std::string sub = book == Lines::Posted ? "RegSub" : "UnregSub";
        const std::string valid = " FROM " + main + " WHERE byFlag = 0 AND byPeroid > 0";
        const std::string low = Set().Cell("SELECT MIN(lTieId)" + valid + " AND byPeroid = (SELECT MIN(byPeroid)" +
                                           valid + ")");
        const std::string high = Set().Cell("SELECT MAX(lTieId)" + valid + " AND byPeroid = (SELECT MAX(byPeroid)" +
                                            valid + ")");
        // Every tie moved up by 10000 first leaves room below them all.
        const long last = std::atol(Set().Cell("SELECT MAX(lTieId) FROM " + main).c_str());
        // With all ties below 10000, the shifted range starts above the old one, and no shifted
        // tie can meet one that has not been moved yet. It also leaves 5000 free below every
        // shifted tie, which is where the second voucher goes.
        ASSERT_LT(last, 10000);
        for (const std::string& table : {main, sub}) {
            const std::string up = "UPDATE " + table + " SET lTieId = lTieId + 10000";
            ASSERT_EQ(0, Set().Year().ExecuteSQL(up.c_str())) << up;
        }
        ASSERT_FALSE(low.empty());
        ASSERT_NE(low, high) << main << ": the set has vouchers in more than one month";
        // The two ties were read before the shift, so 10000 is added to find the same vouchers
        // again. If last is 40, low 3 and high 38, voucher 10003 moves to 20040, above everything,
        // and 10038 moves to 5000, below everything.
        const std::string from1 = std::to_string(std::atol(low.c_str()) + 10000),
                          from2 = std::to_string(std::atol(high.c_str()) + 10000);
        const std::string top = std::to_string(last + 20000), bottom = "5000";
        for (const auto& [from, to] : {std::make_pair(from1, top), std::make_pair(from2, bottom)})
            for (const std::string& table : {main, sub}) {
                const std::string move = "UPDATE " + table + " SET lTieId = " + to + " WHERE lTieId = " + from;
                ASSERT_EQ(0, Set().Year().ExecuteSQL(move.c_str())) << move;
            }
        // A voided voucher (the fixture voids an unposted one) lies within
        // the range of every month whose ties span it: the first month's.
        if (book == Lines::Posted) {
            const std::string voided = "UPDATE RegMain SET byFlag = 1 WHERE lTieId = (SELECT MAX(lTieId) FROM RegMain "
                                       "WHERE byFlag = 0 AND byPeroid > 0 AND lTieId < " +
                                       top + ")";
            ASSERT_EQ(0, Set().Year().ExecuteSQL(voided.c_str())) << voided;
        }
        // Checks that a voided voucher really lies below the highest tie. Without one, the sums
        // would agree even for a reader that ignores byFlag.
        ASSERT_NE(Set().Cell("SELECT COUNT(*) FROM " + main + " WHERE byFlag <> 0 AND lTieId < " + top), "0") << main;
        const std::string common = " FROM " + sub + " s, " + main +
                                   " m WHERE s.lTieId = m.lTieId AND m.byFlag = 0 AND m.byPeroid = ";
        for (int month = 1; month <= 12; ++month) {
            const std::string at = main + " month " + std::to_string(month);
            mx::books::CLineSumFilter f;
            f.lines = Of(book);
            f.nFirst = f.nLast = month;
            std::vector<mx::books::CBookLineSum> got;
            ASSERT_TRUE(m_query.LineSums(f, got)) << at;
            const std::string where = common + std::to_string(month);
            // The number of groups is counted by the engine as well. The loop below checks only
            // the groups returned, so a missing one shows up in this count and in the total of
            // lines.
            EXPECT_EQ(std::to_string(got.size()),
                      Set().Cell("SELECT COUNT(*) FROM (SELECT s.lCodeId, s.bDirect" + where +
                                 " GROUP BY s.lCodeId, s.bDirect) g"))
                << at;
            int lines = 0;
            for (const auto& g : got) {
                const std::string key = where + " AND s.lCodeId = " + std::to_string(g.lCodeId) +
                                        " AND s.bDirect = " + (g.bDebit ? "1" : "0");
                EXPECT_EQ(g.mMoney.int64, Set().MoneyCell("SELECT COALESCE(SUM(s.mMoney), 0)" + key))
                    << at << " " << CodeOf(g.lCodeId);
                EXPECT_EQ(std::to_string(g.nLines), Set().Cell("SELECT COUNT(*)" + key)) << at;
                lines += g.nLines;
            }
            EXPECT_EQ(std::to_string(lines), Set().Cell("SELECT COUNT(*)" + where)) << at;
            // By voucher kind as the closing's workload reads them: the
            // groups, and the lines and vouchers counted.
            f.bBySign = true;
            ASSERT_TRUE(m_query.LineSums(f, got)) << at;
            EXPECT_EQ(std::to_string(got.size()),
                      Set().Cell("SELECT COUNT(*) FROM (SELECT s.lCodeId, s.bDirect, m.sSign" + where +
                                 " GROUP BY s.lCodeId, s.bDirect, m.sSign) g"))
                << at;
            int signLines = 0, firstRows = 0;
            for (const auto& g : got)
                signLines += g.nLines, firstRows += g.nFirstRows;
            // The kind only splits the groups further, so the number of lines in the month must
            // stay the same.
            EXPECT_EQ(signLines, lines) << at;
            EXPECT_EQ(std::to_string(firstRows), Set().Cell("SELECT COUNT(*)" + where + " AND s.nRow = 1")) << at;
            // The month's spans read once and handed to the read give the
            // same groups; the spans hold the month's headers.
            mx::books::CPeriodTieSpans spans;
            ASSERT_TRUE(m_query.PeriodTieSpans(month, spans)) << at;
            const mx::books::CPeriodTieSpans::CSpan& span = book == Lines::Posted ? spans.posted : spans.unposted;
            const std::string headers = " FROM " + main + " WHERE byFlag = 0 AND byPeroid = " + std::to_string(month);
            EXPECT_EQ(std::to_string(span.count), Set().Cell("SELECT COUNT(*)" + headers)) << at;
            // A month without vouchers has no lowest or highest tie, so only its count of 0 is
            // checked.
            if (span.count > 0) {
                EXPECT_EQ(std::to_string(span.lo), Set().Cell("SELECT MIN(lTieId)" + headers)) << at;
                EXPECT_EQ(std::to_string(span.hi), Set().Cell("SELECT MAX(lTieId)" + headers)) << at;
            }
            // Writes each group as one text, so two results can be compared in a single step,
            // including the order of the groups. Foreign amounts and quantities aren't part of the
            // text.
            const auto keyed = [](const std::vector<mx::books::CBookLineSum>& sums) {
                std::vector<std::string> keys;
                for (const auto& g : sums)
                    keys.push_back(std::to_string(g.lCodeId) + (g.bDebit ? "+" : "-") + g.strSign.GetString() + " " +
                                   std::to_string(g.mMoney.int64) + " " + std::to_string(g.nLines) + " " +
                                   std::to_string(g.nFirstRows));
                return keys;
            };
            std::vector<mx::books::CBookLineSum> given;
            // The filter holds only a pointer, so spans has to live until LineSums returns. It was
            // read for the same month the filter asks for, and after the ties were moved.
            f.pSpans = &spans;
            ASSERT_TRUE(m_query.LineSums(f, given)) << at;
            EXPECT_EQ(keyed(given), keyed(got)) << at;
        }
    }
}

// One period's sums are its vouchers' lines whatever its span of tie ids
// holds: its vouchers' ties made whole and of one kind (a span the lines are
// read in alone), then one voucher of another kind, of none, a header moved
// away from its lines (left in a gap of the span), a voided voucher; each by
// account and side, by kind (with the spans read before and without), by
// period and period bucket, on the own side, and with conditions on the
// headers, against plain SQL of the lines joined to their headers.
TEST_P(BookDataTest, OnePeriodsSumsAreItsVouchersLinesWhateverItsSpanHolds)
{
    // Takes the month with the most vouchers, and the earliest of them if several have equally
    // many.
    const std::string month = Set().Cell("SELECT byPeroid FROM RegMain WHERE byFlag = 0 AND byPeroid > 0 GROUP BY "
                                         "byPeroid ORDER BY COUNT(*) DESC, byPeroid LIMIT 1");
    std::vector<std::string> ties;
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const std::string sql = "SELECT lTieId FROM RegMain WHERE byPeroid = " + month + " ORDER BY lTieId";
        ASSERT_EQ(0, Set().Year().GetData(sql.c_str(), cells, cols, rows)) << sql;
        for (int r = 0; r < rows; ++r)
            ties.push_back(cells[r]);
        Set().Year().ReleaseBuffer(cells, cols, rows);
    }
    // Three vouchers are the least that works: the one changed below is the second, and it has to
    // lie between two others so that the span's ends stay where they are.
    ASSERT_GE(ties.size(), 3u) << "month " << month;
    // The ASSERT leaves only the lambda. A statement that fails is recorded and makes the test
    // fail, but the steps after it still run.
    const auto run = [this](const std::string& sql) { ASSERT_EQ(0, Set().Year().ExecuteSQL(sql.c_str())) << sql; };
    // The month's ties renumbered from above every other, one after another.
    const long base = std::atol(Set().Cell("SELECT MAX(lTieId) FROM RegMain").c_str()) + 1000;
    // The new ties start 1000 above the highest one in use, so none of them meets an old tie. The
    // vouchers then follow one another without a gap, and headers and lines are moved by the same
    // numbers.
    for (size_t i = 0; i < ties.size(); ++i)
        for (const char* table : {"RegMain", "RegSub"})
            run(std::string("UPDATE ") + table + " SET lTieId = " + std::to_string(base + static_cast<long>(i)) +
                " WHERE lTieId = " + ties[i]);
    run("UPDATE RegMain SET sSign = '记' WHERE byPeroid = " + month);
    // The tie away has to lie above all the renumbered ones, which holds while the month has at
    // most 100 vouchers. If the ties run from 5000 to 5002, mid is 5001 and away is 5100.
    const std::string mid = std::to_string(base + 1), away = std::to_string(base + 100);
    const int nMonth = std::atoi(month.c_str());
    // The steps build on each other, so the order of the cases matters. The second voucher first
    // gets another kind, then none; then it gets its first kind back while its header moves away
    // from its lines; last, the header returns to them and is voided.
    const struct
    {
        const char* what;
        std::vector<std::string> steps;
    } cases[] = {
        {"whole, one kind", {}},
        {"a voucher of another kind", {"UPDATE RegMain SET sSign = '收' WHERE lTieId = " + mid}},
        {"a voucher of no kind", {"UPDATE RegMain SET sSign = NULL WHERE lTieId = " + mid}},
        {"a header away from its lines", {"UPDATE RegMain SET sSign = '记', lTieId = " + away + " WHERE lTieId = " + mid}},
        {"a voided voucher",
         {"UPDATE RegMain SET lTieId = " + mid + " WHERE lTieId = " + away,
          "UPDATE RegMain SET byFlag = 1 WHERE lTieId = " + mid}},
    };
    const std::string own = " AND ((s.bDirect <> 0 AND c.bDirect <> 0) OR (s.bDirect = 0 AND c.bDirect = 0))";
    for (const auto& c : cases) {
        for (const std::string& step : c.steps)
            run(step);
        // Read again for every case, after its steps have run, because the steps change the
        // headers that the spans describe.
        mx::books::CPeriodTieSpans spans;
        ASSERT_TRUE(m_query.PeriodTieSpans(nMonth, spans)) << c.what;
        const struct
        {
            const char* what;
            bool bBySign, bSpans, bByPeriod, bOwnSide, bConditions;
        } reads[] = {
            {"by account", false, false, false, false, false},
            {"by kind", true, false, false, false, false},
            {"by kind, spans given", true, true, false, false, false},
            {"by period and bucket", false, false, true, false, false},
            {"own side", false, false, false, true, false},
            {"conditions on the headers", true, false, false, false, true},
        };
        for (const auto& r : reads) {
            const std::string at = std::string(c.what) + ", " + r.what;
            mx::books::CLineSumFilter f;
            f.nFirst = f.nLast = nMonth;
            f.bBySign = r.bBySign;
            f.bOwnSide = r.bOwnSide;
            if (r.bSpans)
                f.pSpans = &spans;
            if (r.bByPeriod) {
                f.bByPeriod = true;
                // The edges place the month in the middle bucket. For month 3 they are 3 and 4:
                // bucket 0 is what comes before 3, bucket 1 is month 3 itself, and bucket 2 starts
                // at 4. Every group must therefore report bucket 1.
                f.periodEdges = {nMonth, nMonth + 1};
            }
            // The conditions are chosen to let every voucher of the month through, and the
            // expected SQL doesn't repeat them. What they test is that a condition naming the
            // header's alias m, or a date, leaves the sums as they were.
            if (r.bConditions) {
                f.strWhere = "m.nDocu >= 0";
                f.before = COleDateTime(2100, 1, 1, 0, 0, 0);
            }
            std::vector<mx::books::CBookLineSum> got;
            ASSERT_TRUE(m_query.LineSums(f, got)) << at;
            const std::string where = std::string(" FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId") +
                                      (r.bOwnSide ? " JOIN Code c ON c.lId = s.lCodeId" : "") +
                                      " WHERE m.byFlag = 0 AND m.byPeroid = " + month + (r.bOwnSide ? own : "");
            // GROUP BY puts all NULL kinds into one group, so the voucher without a kind counts as
            // a group of its own for each account and side.
            const std::string keys = r.bBySign ? "s.lCodeId, s.bDirect, CAST(m.sSign AS TEXT)" : "s.lCodeId, s.bDirect";
            EXPECT_EQ(std::to_string(got.size()),
                      Set().Cell("SELECT COUNT(*) FROM (SELECT " + keys + where + " GROUP BY " + keys + ") g"))
                << at;
            int lines = 0;
            for (const auto& g : got) {
                std::string key = where + " AND s.lCodeId = " + std::to_string(g.lCodeId) +
                                  " AND s.bDirect = " + (g.bDebit ? "1" : "0");
                // An empty kind in the result stands for NULL in the header. It needs IS NULL,
                // since an equals sign never matches a NULL.
                if (r.bBySign)
                    key += g.strSign.IsEmpty() ? std::string(" AND m.sSign IS NULL")
                                               : " AND CAST(m.sSign AS TEXT) = '" + std::string(g.strSign) + "'";
                const std::string what = at + " " + CodeOf(g.lCodeId) + " " + g.strSign.GetString();
                EXPECT_EQ(g.mMoney.int64, Set().MoneyCell("SELECT COALESCE(SUM(s.mMoney), 0)" + key)) << what;
                EXPECT_EQ(g.mFgn.int64, Set().MoneyCell("SELECT COALESCE(SUM(s.mForeign), 0)" + key)) << what;
                EXPECT_EQ(std::to_string(g.nLines), Set().Cell("SELECT COUNT(*)" + key)) << what;
                if (r.bBySign) {
                    EXPECT_EQ(std::to_string(g.nFirstRows), Set().Cell("SELECT COUNT(*)" + key + " AND s.nRow = 1"))
                        << what;
                }
                if (r.bByPeriod) {
                    EXPECT_EQ(g.nPeriod, nMonth) << what;
                    EXPECT_EQ(g.nBucket, 1) << what;
                }
                lines += g.nLines;
            }
            // The join drops lines without a header, so for the header moved away neither side
            // counts the lines left behind. A reader that took every line within the span of ties
            // would report more lines here.
            EXPECT_EQ(std::to_string(lines), Set().Cell("SELECT COUNT(*)" + where)) << at;
        }
    }
}

// Whether a voucher of the month holds a line on each set of accounts,
// against plain SQL over both table pairs: every month, each pair of the
// first accounts with lines, and a pair whose second set holds two accounts.
TEST_P(BookDataTest, AVoucherWithEachSetIsFoundAsPlainSqlFindsIt)
{
    std::vector<LONG> used;
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        ASSERT_EQ(0, Set().Year().GetData("SELECT lCodeId FROM RegSub UNION SELECT lCodeId FROM UnregSub ORDER BY 1",
                                          cells, cols, rows));
        // Six accounts at most keep the work small: they make 15 pairs, and each is tried in all
        // twelve months. At least three are needed for the case whose second set holds two
        // accounts.
        for (int r = 0; r < rows && used.size() < 6; ++r)
            used.push_back(static_cast<LONG>(std::atol(cells[r])));
        Set().Year().ReleaseBuffer(cells, cols, rows);
    }
    ASSERT_GE(used.size(), 3u);
    // A voucher of a later month tied within the first month's span of ties
    // (every tie spread ten apart first): its lines lie among the first
    // month's, its header does not count there.
    ASSERT_LT(std::atol(Set().Cell("SELECT MAX(lTieId) FROM RegMain").c_str()), 100000);
    // Multiplying in place could hit a tie that is still in use, as 1 becomes 10 while 10 has not
    // moved. The first step therefore lifts all ties above 1000000 and the second brings them
    // back: 7 becomes 1000070 and then 70. The limit of 100000 asserted before keeps the two
    // ranges apart.
    for (const char* table : {"RegMain", "RegSub"})
        for (const char* step : {" SET lTieId = lTieId * 10 + 1000000", " SET lTieId = lTieId - 1000000"}) {
            const std::string spread = std::string("UPDATE ") + table + step;
            ASSERT_EQ(0, Set().Year().ExecuteSQL(spread.c_str())) << spread;
        }
    const std::string valid = " FROM RegMain WHERE byFlag = 0 AND byPeroid > 0";
    const std::string first = Set().Cell("SELECT MIN(byPeroid)" + valid);
    const std::string low = Set().Cell("SELECT MIN(lTieId)" + valid + " AND byPeroid = " + first);
    ASSERT_NE(low, Set().Cell("SELECT MAX(lTieId)" + valid + " AND byPeroid = " + first)) << "two vouchers in month 1";
    const std::string later = Set().Cell("SELECT MAX(lTieId)" + valid + " AND byPeroid > " + first);
    ASSERT_FALSE(later.empty());
    // With ties ten apart, five above the lowest is free. It also lies inside the first month's
    // span, because that month has a second voucher at least ten higher.
    const std::string moved = std::to_string(std::atol(low.c_str()) + 5);
    for (const char* table : {"RegMain", "RegSub"}) {
        const std::string move = std::string("UPDATE ") + table + " SET lTieId = " + moved + " WHERE lTieId = " + later;
        ASSERT_EQ(0, Set().Year().ExecuteSQL(move.c_str())) << move;
    }
    // The moved voucher's lowest and highest account ids form a pair that certainly occurs
    // together in one voucher. In the first month that voucher must not count, though its tie lies
    // in the span; in its own month it must.
    const LONG movedA = static_cast<LONG>(
        std::atol(Set().Cell("SELECT MIN(lCodeId) FROM RegSub WHERE lTieId = " + moved).c_str()));
    const LONG movedB = static_cast<LONG>(
        std::atol(Set().Cell("SELECT MAX(lCodeId) FROM RegSub WHERE lTieId = " + moved).c_str()));
    ASSERT_NE(movedA, movedB);
    // Gives the condition that a voucher has a line on at least one account of the set. Appending
    // it once for each set joins them with AND, so one and the same voucher has to satisfy all
    // sets, though by different lines.
    const auto holds = [](const char* sub, const std::vector<LONG>& set) {
        std::string in;
        for (LONG id : set)
            in += (in.empty() ? "" : ",") + std::to_string(id);
        return std::string(" AND m.lTieId IN (SELECT lTieId FROM ") + sub + " WHERE lCodeId IN (" + in + "))";
    };
    // Three levels: the list of cases, the sets of accounts in a case, and the account ids in a
    // set.
    std::vector<std::vector<std::vector<LONG>>> cases;
    for (size_t a = 0; a < used.size(); ++a)
        for (size_t b = a + 1; b < used.size(); ++b)
            cases.push_back({{used[a]}, {used[b]}});
    cases.push_back({{used[0]}, {used[1], used[2]}});
    cases.push_back({{used[0]}});
    cases.push_back({{movedA}, {movedB}});
    int found = 0;
    for (int month = 1; month <= 12; ++month) {
        mx::books::CPeriodTieSpans spans, otherSpans;
        ASSERT_TRUE(m_query.PeriodTieSpans(month, spans));
        // The following month, with 12 wrapping round to 1, so the spans handed over are always
        // those of a different month.
        ASSERT_TRUE(m_query.PeriodTieSpans(month % 12 + 1, otherSpans));
        for (const auto& sets : cases) {
            // Stays empty until one of the table pairs has a matching voucher. The pairs are asked
            // separately, so a line in the posted tables and one in the unposted tables never add
            // up to a match.
            std::string count;
            for (const auto& [main, sub] : {std::pair{"RegMain", "RegSub"}, std::pair{"UnregMain", "UnregSub"}}) {
                std::string sql = std::string("SELECT COUNT(*) FROM ") + main + " m WHERE m.byFlag = 0 AND m.byPeroid = " +
                                  std::to_string(month);
                for (const auto& set : sets)
                    sql += holds(sub, set);
                count += Set().Cell(sql) == "0" ? "" : "x";
            }
            bool got = false;
            ASSERT_TRUE(m_query.VoucherWithEach(month, sets, got)) << month;
            EXPECT_EQ(got, !count.empty()) << "month " << month << ", first set " << sets[0][0];
            found += got ? 1 : 0;
            // The same with the month's spans read before; another month's
            // spans are not taken for this one's.
            for (const mx::books::CPeriodTieSpans* given : {&spans, &otherSpans}) {
                // Starts as the opposite of the expected answer, so a call that returns true
                // without writing its result is caught.
                bool again = !got;
                ASSERT_TRUE(m_query.VoucherWithEach(month, sets, again, given)) << month;
                EXPECT_EQ(again, got) << "month " << month << " with the spans of month " << given->nPeriod;
            }
        }
    }
    // Had no case found a voucher, a reader that always answers no would pass.
    EXPECT_GT(found, 0);
    // Set to true beforehand, so that the false expected below has to come from the call.
    bool got = true;
    ASSERT_TRUE(m_query.VoucherWithEach(1, {{used[0]}, {}}, got));
    EXPECT_FALSE(got) << "a set without accounts is held by no voucher";
}

// The leaves under listed accounts, each once however many of its
// ancestors are listed: the grouped sums of 1002 and its sub-account 100201
// are those of 1002 alone; a line on 1002 itself (an account that got
// sub-accounts after it was used) is no leaf's and counts nowhere.
TEST_P(BookDataTest, LeavesUnderListedAccountsAreCountedOnce)
{
    // Adds up all groups' money without regard to side and counts the accounts. It uses EXPECT
    // because an ASSERT can't be used in a function that returns a value.
    const auto sum = [this](const std::vector<LONG>& ids) {
        mx::books::CLineSumFilter f;
        f.accounts = CBookIds::LeavesUnder(ids);
        std::vector<mx::books::CBookLineSum> got;
        EXPECT_TRUE(m_query.LineSums(f, got));
        std::int64_t total = 0;
        std::set<LONG> accounts;
        for (const auto& g : got) {
            total += g.mMoney.int64;
            accounts.insert(g.lCodeId);
            EXPECT_EQ("1", Set().Cell("SELECT bEnd FROM Code WHERE lId = " + std::to_string(g.lCodeId)));
        }
        return std::make_pair(total, accounts.size());
    };
    const LONG parent = IdOf("Code", "sCode", "1002"), child = IdOf("Code", "sCode", "100201");
    ASSERT_NE(parent, 0);
    ASSERT_NE(child, 0);
    const auto alone = sum({parent});
    // If 1002 had only one leaf with lines, listing 100201 as well would say little about how
    // several leaves are counted.
    EXPECT_GT(alone.second, 1u);
    // Counting 100201 once for itself and once under its parent would raise the total by its
    // lines; the pair also compares the number of accounts.
    EXPECT_EQ(sum({parent, child}), alone);
    // The lambda adds debits and credits alike, so the expected figure is the sum of both
    // movements and not their difference.
    EXPECT_EQ(alone.first, Oracle().Movement("1002", true, 1, 12, Lines::Posted).mMoney +
                               Oracle().Movement("1002", false, 1, 12, Lines::Posted).mMoney);
    EXPECT_EQ(sum({}).first, 0);

    const std::string line = Set().Cell("SELECT MIN(s.lId) FROM RegSub s, RegMain m WHERE s.lTieId = m.lTieId AND "
                                        "m.byFlag = 0 AND m.byPeroid > 0 AND s.lCodeId = " +
                                        std::to_string(child));
    ASSERT_FALSE(line.empty());
    const std::int64_t money = Set().MoneyCell("SELECT mMoney FROM RegSub WHERE lId = " + line);
    // A line of zero would leave the total unchanged after the move, and the last check would
    // prove nothing.
    ASSERT_NE(money, 0);
    // Puts the line on the parent itself. The account 1002 isn't a leaf, so the line drops out of
    // the sum and the total falls by exactly its amount.
    const std::string move = "UPDATE RegSub SET lCodeId = " + std::to_string(parent) + " WHERE lId = " + line;
    ASSERT_EQ(0, Set().Year().ExecuteSQL(move.c_str())) << move;
    EXPECT_EQ(sum({parent}).first, alone.first - money);
}

// Each row breaks the set a little more, then finds the reader it breaks
// failing while a reader it leaves alone still reads.
TEST_P(BookDataTest, AFailedReadIsReportedNotEmpty)
{
    // Only the success flag matters in these lambdas, and the rows are thrown away. The object id
    // 1 therefore doesn't have to exist, as finding no rows is still a successful read.
    const auto lines = [this](EBookLines which, std::optional<EAuxKind> kind = std::nullopt) {
        mx::books::CLineFilter f;
        f.lines = which;
        f.auxKind = kind;
        f.lAuxId = 1;
        std::vector<CBookLine> out;
        return m_query.Lines(f, out);
    };
    const auto sums = [this] {
        std::vector<CBookSum> out;
        return m_query.Sums({}, out);
    };
    const auto auxSums = [this] {
        std::vector<mx::books::CBookAuxSum> out;
        mx::books::CSumFilter f;
        f.auxKind = EAuxKind::Dept;
        f.lAuxId = 1;
        return m_query.AuxSums(f, out);
    };
    const auto chart = [this] {
        std::vector<mx::books::CBookAccount> out;
        return m_query.Chart(out);
    };
    struct Case
    {
        const char* what;
        const char* breaking;  // nullptr: nothing dropped
        // Both return the reader's own success flag. So fails has to return false, meaning that
        // the reader reported the failure, and reads has to return true.
        std::function<bool()> fails, reads;
    };
    // The order of the rows matters, since a dropped table stays gone for the rest of the test.
    // Each reads entry may use only tables that are still there: the chart works after AccSum is
    // dropped, and once Code is gone the posted lines take over as the reader left alone. The rows
    // without a statement rely on the state before them.
    const Case cases[] = {
        {"a kind without an object key", nullptr, [&] { return lines(EBookLines::Posted, EAuxKind::Journal); },
         [&] { return lines(EBookLines::Posted, EAuxKind::Unit); }},
        {"no database", nullptr,
         [] {
             std::vector<mx::books::CBookAccount> out;
             return CBookData(nullptr).Chart(out);
         },
         chart},
        {"the unposted lines gone", "DROP TABLE UnregSub", [&] { return lines(EBookLines::Both); },
         [&] { return lines(EBookLines::Posted); }},
        {"AssAcc gone", "DROP TABLE AssAcc", auxSums, sums},
        {"AccSum gone", "DROP TABLE AccSum", sums, chart},
        {"the chart gone", "DROP TABLE Code", chart, [&] { return lines(EBookLines::Posted); }},
        {"the chart gone, one account", nullptr,
         [this] {
             mx::books::CBookAccount a;
             // False only for Failed. If the lost table were reported as Missing, this would
             // return true and the test would fail, which keeps a broken read apart from an
             // unknown id.
             return m_query.Account(1, a) != CBookData::EFound::Failed;
         },
         [&] { return lines(EBookLines::Posted); }},
        {"the posted lines gone", "DROP TABLE RegSub",
         [this] {
             std::vector<mx::books::CBookLineSum> out;
             return m_query.LineSums({}, out);
         },
         [this] {
             // LastPeriod has to succeed with RegSub gone, so it must not depend on the posted
             // lines.
             int n = 0;
             return m_query.LastPeriod(false, n);
         }},
    };
    for (const Case& c : cases) {
        if (c.breaking) {
            // A drop that fails ends the test at once, since every row after it counts on the
            // table being gone.
            ASSERT_EQ(Set().Year().ExecuteSQL(c.breaking), 0) << c.breaking;
        }
        EXPECT_FALSE(c.fails()) << c.what;
        EXPECT_TRUE(c.reads()) << c.what << ": the reader left alone";
    }
}

BOOKTEST_BOOKS(BookDataTest);

}  // namespace
