// Guards clearing and aging, one implementation for persons and units:
// the matching run against a table of every line's state after it (pairs by
// document number and without, balanced groups, the compared amount of each
// amount kind, red-ink person lines never read and unit lines read, unit
// currency subjects skipped, a pair split over two departments, voided
// vouchers), a line changed by another connection between the run's read
// and its write, and a run whose writes fail leaving nothing behind; the
// clearing window's lines up to a month's end, the checked hand writes, the
// reopening of every cleared line of a kind and the clearing check; the
// aging buckets at their edges, signed cells, the foreign analysis and its
// missing rate, the uncleared scope, against hand-computed tables; the
// aging periods' checks, repair and write; the unit windows from their
// commands — aging (also carried into the next year) and the statement
// against plain SQL, clearing with its checked writes, a trigger refusing
// 反两清, matching, tabs and the jump — printed and exported. On both engines.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AgePeriods.h"
#include "Aging.h"
#include "AssistantWindows.h"
#include "AutoMatch.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "ClearDialogs.h"
#include "ClearLines.h"
#include "ControlHost.h"
#include "CreateNextAccount.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PersonClear.h"
#include "PersonRemain.h"
#include "PersonUrge.h"
#include "PersonYears.h"
#include "QuadrilleCtrl.h"
#include "SmallPickers.h"
#include "SetTest.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UnitClear.h"
#include "UnitRemain.h"
#include "UnitUrge.h"
#include "UnitYears.h"
#include "WindowOutput.h"

namespace {

using namespace mx::assistant;

CURRENCY Cy(std::int64_t scaled)
{
    CURRENCY c{};
    c.int64 = scaled;
    return c;
}

// The pure rules, with 20.113's own cases and the zero-amount and
// all-debit edges.
TEST(MatchLinesTest, PairsThenTheBalancedGroup)
{
    using R = EMatchRule;
    struct Case
    {
        const char* name;
        std::vector<CMatchLine> lines;
        std::vector<R> rules;
    } const cases[] = {
        {"bill pair", {{1, true, Cy(1000000), "A1"}, {2, false, Cy(1000000), "A1"}}, {R::Bill, R::Bill}},
        {"bill against none", {{1, true, Cy(1000000), ""}, {2, false, Cy(1000000), "A1"}}, {R::Open, R::Open}},
        {"other bill", {{1, true, Cy(1000000), "A1"}, {2, false, Cy(1000000), "A2"}}, {R::Open, R::Open}},
        {"group of three",
         {{1, true, Cy(600000), ""}, {2, true, Cy(400000), ""}, {3, false, Cy(1000000), ""}},
         {R::Group, R::Group, R::Group}},
        {"first credit takes the pair",
         {{1, true, Cy(1000000), ""}, {2, false, Cy(1000000), ""}, {3, false, Cy(1000000), ""}},
         {R::Pair, R::Pair, R::Open}},
        {"same side never pairs", {{1, true, Cy(1000000), ""}, {2, true, Cy(1000000), ""}}, {R::Open, R::Open}},
        {"pair then group",
         {{1, true, Cy(500000), ""}, {2, false, Cy(500000), ""}, {3, true, Cy(300000), ""}, {4, true, Cy(200000), ""}, {5, false, Cy(500000), "X"}, {6, false, Cy(500000), ""}},
         {R::Pair, R::Pair, R::Group, R::Group, R::Open, R::Group}},
        {"zero amounts pair but join no group",
         {{1, true, Cy(0), ""}, {2, false, Cy(0), ""}, {3, true, Cy(0), ""}},
         {R::Pair, R::Pair, R::Open}},
        {"one cent apart", {{1, true, Cy(1000000), ""}, {2, false, Cy(999900), ""}}, {R::Open, R::Open}},
        {"one line", {{1, true, Cy(1000000), ""}}, {R::Open}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rules, MatchLines(c.lines));
    }
}

// The party kinds cleared and aged here are the kinds the kinds table marks
// as cleared item by item (the next year carries their items one by one).
TEST(ClearPartyTest, ThePartiesAreTheKindsClearedItemByItem)
{
    CAuxKindSet parties;
    for (const CClearParty* p : {&kPersonParty, &kUnitParty}) {
        EXPECT_TRUE(AuxKind(p->kind).bCleared) << AuxKind(p->kind).lpszName;
        EXPECT_STREQ(AuxKind(p->kind).lpszKeyColumn, p->PartyColumn());
        parties = parties | CAuxKindSet{p->kind};
    }
    EXPECT_EQ(AuxClearedKinds(), parties);
}

// Every clearing the rules make balances on both sides, and a rule list
// that clears unequal sides (or does not fit its lines) breaks the promise
// the run checks before it writes a mark.
TEST(MatchLinesTest, EachRulesLinesBalanceAndUnequalSidesBreakThePromise)
{
    using R = EMatchRule;
    const std::vector<CMatchLine> lines = {{1, true, Cy(500000), ""}, {2, false, Cy(500000), ""}, {3, true, Cy(300000), ""}, {4, true, Cy(200000), ""}, {5, false, Cy(500000), "X"}, {6, false, Cy(500000), ""}, {7, true, Cy(250000), "X"}, {8, false, Cy(100), "Y"}};
    EXPECT_TRUE(MatchBalances(lines, MatchLines(lines)));
    struct Case
    {
        const char* name;
        std::vector<R> rules;
        bool bBalances;
    } const cases[] = {
        {"nothing cleared", std::vector<R>(8, R::Open), true},
        {"a pair of equal sides", {R::Pair, R::Pair, R::Open, R::Open, R::Open, R::Open, R::Open, R::Open}, true},
        {"a pair of unequal sides", {R::Open, R::Pair, R::Pair, R::Open, R::Open, R::Open, R::Open, R::Open}, false},
        {"a group of one side", {R::Open, R::Open, R::Group, R::Group, R::Open, R::Open, R::Open, R::Open}, false},
        {"a bill pair of unequal sides", {R::Open, R::Open, R::Open, R::Open, R::Open, R::Open, R::Bill, R::Bill}, false},
        {"rules that do not fit the lines", {R::Pair, R::Pair}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bBalances, MatchBalances(lines, c.rules));
    }
}

TEST(AgePeriodsTest, EntriesAreCheckedAgainstTheirNeighbours)
{
    const CAgeLengths l = kDefaultAgeLengths;
    struct
    {
        int row;
        long v;
        const char* error;
    } const cases[] = {
        {0, 0, "帐龄区间的天数禁止输入零天"},
        {0, -5, "帐龄区间的天数不能小于一天"},
        {4, 1000, "输入位数大于3位"},
        {4, 999, ""},
        {1, 30, "第2帐龄区间的天数等于第1帐龄区间的天数，请重输!"},
        {1, 20, "比前一帐龄区间的天数小,请重输"},
        {0, 60, "第1帐龄区间的天数等于第2帐龄区间的天数，请重输!"},
        {0, 70, "第1帐龄区间的天数大于第2帐龄区间的天数，请重输!"},
        {2, 61, ""},
        {0, 1, ""},
        {5, 400, "该帐龄区间不能修改"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + ": " + std::to_string(c.v));
        EXPECT_STREQ(c.error, AgeEntryError(l, c.row, c.v).GetString());
    }
    const auto labels = AgeLabels(l);
    const char* const want[] = {"1-30天", "31-60天", "61-90天", "91-120天", "121-365天", "366天以上"};
    for (int i = 0; i < kAgeBuckets; ++i)
        EXPECT_STREQ(want[i], labels[static_cast<size_t>(i)].GetString());
}

class ClearingTest : public basetest::CSetTest
{
protected:
    void Fill() override
    {
        // Person subjects of the four amount kinds, two more for aging, and
        // two unit subjects, one kept in a currency.
        ASSERT_TRUE(m_set.AddAccount("1241", "个人往来甲", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("1242", "个人往来乙", "资产", true, "件"));
        ASSERT_TRUE(m_set.AddAccount("1243", "个人往来丙", "资产", true, "", 1));
        ASSERT_TRUE(m_set.AddAccount("1244", "个人往来丁", "资产", true, "件", 1));
        ASSERT_TRUE(m_set.AddAccount("1245", "个人帐龄", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("1246", "个人外币帐龄", "资产", true, "", 1));
        ASSERT_TRUE(m_set.AddAccount("1125", "单位往来", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("1126", "单位外币", "资产", true, "", 1));
        Exec("UPDATE Code SET sAssBook = 'A' WHERE sCode IN ('1241', '1242', '1243', '1244', '1245', '1246')");
        Exec("UPDATE Code SET sAssBook = 'B' WHERE sCode IN ('1125', '1126')");
    }

    // A posted voucher of one party line against cash; the party line's id.
    LONG Line(const std::string& date, const std::string& code, bool bDebit, const std::string& money,
              const std::string& tags, const std::string& bill = "")
    {
        const std::string text = date + " 记 " + code + (bDebit ? " 借 " : " 贷 ") + money + " " + tags +
                                 " / 1001 " + (bDebit ? "贷 " : "借 ") + money + " posted";
        std::string error;
        const LONG tie = m_set.AddVoucher(text, error);
        EXPECT_NE(0, tie) << text << ": " << error;
        const LONG id = std::atol(Cell("SELECT s.lId FROM RegSub s JOIN Code c ON c.lId = s.lCodeId WHERE s.lTieId = " +
                                       std::to_string(tie) + " AND c.sCode = '" + code + "'")
                                      .c_str());
        EXPECT_NE(0, id) << text;
        if (!bill.empty())
            Exec("UPDATE RegSub SET sBill = '" + bill + "' WHERE lId = " + std::to_string(id));
        return id;
    }
    int Flag(LONG id) { return std::atoi(Cell("SELECT byFlag FROM RegSub WHERE lId = " + std::to_string(id)).c_str()); }
    LONG CodeId(const std::string& code)
    {
        return std::atol(Cell("SELECT lId FROM Code WHERE sCode = '" + code + "'").c_str());
    }
    static const CMatchOutcome* Outcome(const CMatchRun& run, const char* code)
    {
        for (const CMatchOutcome& o : run.subjects)
            if (o.strCode == code)
                return &o;
        return nullptr;
    }
};

// The matching fixture: every case of the table in its own account.
class MatchTest : public ClearingTest
{
protected:
    void SetUpSet() override
    {
        struct
        {
            const char* key;
            const char* date;
            const char* code;
            bool bDebit;
            const char* money;
            const char* tags;
            const char* bill;
            int flag;  // after the run
        } const lines[] = {
            // 1241 张三 (01): a pair by document number, then a pair without
            // one whose second credit stays open, then a debit whose credit
            // was booked under another department.
            {"a1", "2003-01-05", "1241", true, "100", "个人=001", "A1", 2},
            {"a2", "2003-01-06", "1241", false, "100", "个人=001", "A1", 2},
            {"f1", "2003-01-07", "1241", true, "50", "个人=001", "", 2},
            {"f2", "2003-01-08", "1241", false, "50", "个人=001", "", 2},
            {"f3", "2003-01-09", "1241", false, "50", "个人=001", "", 0},
            {"h1", "2003-01-10", "1241", true, "70", "个人=001", "", 0},
            {"h2", "2003-01-11", "1241", false, "70", "部门=02 个人=001", "", 0},
            // 1241 李四 (02): no pair across a document number, a red-ink pair
            // never read, a debit whose credit was voided, a document pair.
            {"b1", "2003-02-05", "1241", true, "100", "个人=002", "", 0},
            {"b2", "2003-02-06", "1241", false, "100", "个人=002", "B1", 0},
            {"g1", "2003-02-07", "1241", true, "30", "个人=002", "", 0},
            {"g2", "2003-02-08", "1241", false, "30", "个人=002", "", 0},
            {"i1", "2003-02-09", "1241", true, "25", "个人=002", "", 0},
            {"i2", "2003-02-10", "1241", false, "25", "个人=002", "", 0},
            {"k1", "2003-02-11", "1241", true, "80", "个人=002", "K1", 2},
            {"k2", "2003-02-12", "1241", false, "80", "个人=002", "K1", 2},
            // 1242 (quantity): a balanced group of three.
            {"c1", "2003-03-05", "1242", true, "60", "个人=001 数量=1", "", 2},
            {"c2", "2003-03-06", "1242", true, "40", "个人=001 数量=2", "", 2},
            {"c3", "2003-03-07", "1242", false, "100", "个人=001 数量=3", "", 2},
            // 1243 (currency): paired on the foreign amount, money apart.
            {"d1", "2003-03-08", "1243", true, "100", "个人=001 外币=10", "", 2},
            {"d2", "2003-03-09", "1243", false, "90", "个人=001 外币=10", "", 2},
            // 1244 (both): money equal, foreign apart: nothing.
            {"e1", "2003-03-10", "1244", true, "100", "个人=002 数量=1 外币=15", "", 0},
            {"e2", "2003-03-11", "1244", false, "100", "个人=002 数量=1 外币=16", "", 0},
            // Units: a pair, a red-ink pair (read for units), a currency
            // subject left alone.
            {"u1", "2003-04-05", "1125", true, "100", "单位=001", "", 2},
            {"u2", "2003-04-06", "1125", false, "100", "单位=001", "", 2},
            {"u3", "2003-04-07", "1125", true, "30", "单位=002", "", 2},
            {"u4", "2003-04-08", "1125", false, "30", "单位=002", "", 2},
            {"u5", "2003-04-09", "1126", true, "100", "单位=001 外币=10", "", 0},
            {"u6", "2003-04-10", "1126", false, "100", "单位=001 外币=10", "", 0},
        };
        for (const auto& l : lines) {
            m_ids[l.key] = Line(l.date, l.code, l.bDebit, l.money, l.tags, l.bill);
            m_expected[l.key] = l.flag;
        }
        // Red ink; the voided credit.
        for (const char* k : {"g1", "g2", "u3", "u4"})
            Exec("UPDATE RegSub SET mMoney = -mMoney WHERE lId = " + std::to_string(m_ids[k]));
        Exec("UPDATE RegMain SET byFlag = 1 WHERE lTieId = (SELECT lTieId FROM RegSub WHERE lId = " +
             std::to_string(m_ids["i2"]) + ")");
    }
    void ExpectFlags(const std::map<std::string, int>& expected)
    {
        for (const auto& [key, flag] : expected)
            EXPECT_EQ(flag, Flag(m_ids[key])) << key;
    }
    std::map<std::string, LONG> m_ids;
    std::map<std::string, int> m_expected;
};

TEST_P(MatchTest, EveryLineEndsInTheStateOfTheTable)
{
    CMatchRun run;
    ASSERT_TRUE(RunAutoMatch(g_pDB, kPersonParty, {1, 2}, run));
    // The person run leaves unit lines alone.
    for (const char* k : {"u1", "u2"})
        EXPECT_EQ(0, Flag(m_ids[k]));
    ASSERT_TRUE(RunAutoMatch(g_pDB, kUnitParty, {1, 2}, run));
    ExpectFlags(m_expected);
    // A second run finds nothing more to clear.
    CMatchRun persons;
    ASSERT_TRUE(RunAutoMatch(g_pDB, kPersonParty, {1, 2}, persons));
    ExpectFlags(m_expected);
    EXPECT_TRUE(persons.failures.empty());
    const CMatchOutcome* o = Outcome(persons, "1241");
    ASSERT_NE(nullptr, o);
    EXPECT_EQ(0u, o->nBill + o->nPair + o->nGroup);
}

TEST_P(MatchTest, CountsPerSubjectAndRule)
{
    CMatchRun run;
    std::vector<CString> subjects;
    CMatchProgress progress;
    progress.onSubject = [&](int, int, const CString& s) { subjects.push_back(s); };
    ASSERT_TRUE(RunAutoMatch(g_pDB, kPersonParty, {1, 2}, run, progress));
    EXPECT_TRUE(run.failures.empty());
    struct
    {
        const char* code;
        unsigned bill, pair, group;
    } const counts[] = {{"1241", 4, 2, 0}, {"1242", 0, 0, 3}, {"1243", 0, 2, 0}, {"1244", 0, 0, 0}, {"1245", 0, 0, 0}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.code);
        const CMatchOutcome* o = Outcome(run, c.code);
        ASSERT_NE(nullptr, o);
        EXPECT_EQ(c.bill, o->nBill);
        EXPECT_EQ(c.pair, o->nPair);
        EXPECT_EQ(c.group, o->nGroup);
    }
    // Every person subject is listed, in code order, with its progress text.
    ASSERT_EQ(run.subjects.size(), subjects.size());
    for (size_t i = 1; i < run.subjects.size(); ++i)
        EXPECT_LT(std::string(run.subjects[i - 1].strCode.GetString()), run.subjects[i].strCode.GetString());
    EXPECT_NE(subjects.end(), std::find(subjects.begin(), subjects.end(), CString("个人往来甲(1241)")));
    // Units: the currency subject is listed with nothing cleared.
    CMatchRun units;
    ASSERT_TRUE(RunAutoMatch(g_pDB, kUnitParty, {1, 2}, units));
    const CMatchOutcome* u = Outcome(units, "1125");
    ASSERT_NE(nullptr, u);
    EXPECT_EQ(4u, u->nPair);
    u = Outcome(units, "1126");
    ASSERT_NE(nullptr, u);
    EXPECT_EQ(0u, u->nBill + u->nPair + u->nGroup);
    EXPECT_EQ(nullptr, Outcome(units, "1241"));
}

TEST_P(MatchTest, ALineChangedBeforeTheWriteKeepsItsAccountOpen)
{
    CMatchProgress progress;
    CString current;
    progress.onSubject = [&](int, int, const CString& s) { current = s; };
    progress.onParty = [&](LONG lParty) {
        // Another workstation clears k1 by hand after the run read it.
        if (lParty == 2 && current == "个人往来甲(1241)") {
            const std::string sql = "UPDATE RegSub SET byFlag = 1 WHERE lId = " + std::to_string(m_ids["k1"]);
            EXPECT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str()));
        }
    };
    CMatchRun run;
    ASSERT_TRUE(RunAutoMatch(g_pDB, kPersonParty, {1, 2}, run, progress));
    std::map<std::string, int> expected = m_expected;
    expected["k1"] = 1;
    expected["k2"] = 0;
    for (const char* k : {"u1", "u2", "u3", "u4"})
        expected[k] = 0;
    ExpectFlags(expected);
    ASSERT_EQ(1u, run.failures.size());
    EXPECT_EQ(CString("个人往来甲(1241)"), run.failures[0].strSubject);
    EXPECT_EQ(2, run.failures[0].keys[0]);
    EXPECT_EQ(2, run.failures[0].keys[1]);
    EXPECT_STREQ(kClearLineChanged, run.failures[0].strReason.GetString());
    // 张三's four are counted, 李四's pair is not.
    const CMatchOutcome* o = Outcome(run, "1241");
    ASSERT_NE(nullptr, o);
    EXPECT_EQ(2u, o->nBill);
    EXPECT_EQ(2u, o->nPair);
}

TEST_P(MatchTest, ARunWhoseWritesFailLeavesEveryLineAsItWas)
{
    const std::string before = basetest::TableRows(m_set, {"RegSub"});
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        CMatchRun run;
        const bool ok = RunAutoMatch(g_pDB, kPersonParty, {1, 2}, run);
        CMqCwTrans::FailStatement(0);
        ASSERT_TRUE(ok);
        EXPECT_EQ(before, basetest::TableRows(m_set, {"RegSub"}));
        EXPECT_FALSE(run.failures.empty());
        for (const CMatchOutcome& o : run.subjects)
            EXPECT_EQ(0u, o.nBill + o.nPair + o.nGroup) << o.strCode.GetString();
    }
}

TEST_P(MatchTest, TheClearingWindowsLinesWritesAndCheck)
{
    // 1241 张三 of department 01 up to the end of January, then of April
    // with a line of 30 April and one of 1 May.
    const LONG apr = Line("2003-04-30", "1241", true, "12.34", "个人=001");
    const LONG may = Line("2003-05-01", "1241", false, "12.34", "个人=001");
    CClearAccount account;
    account.lCodeId = CodeId("1241");
    account.keys[0] = 1;
    account.keys[1] = 1;
    std::vector<CClearLine> lines;
    ASSERT_TRUE(ReadClearLines(g_pDB, kPersonParty, account, COleDateTime(2003, 5, 1, 0, 0, 0), lines));
    std::vector<LONG> ids;
    for (const CClearLine& l : lines)
        ids.push_back(l.lId);
    const std::vector<LONG> want = {m_ids["a1"], m_ids["a2"], m_ids["f1"], m_ids["f2"], m_ids["f3"], m_ids["h1"], apr};
    EXPECT_EQ(want, ids);
    EXPECT_EQ(CString("2003-04-30"), lines.back().strDate);
    EXPECT_EQ(CString("A1"), lines[0].strBill.Trim());
    const CClearTotals totals = ClearLineTotals(lines);
    EXPECT_EQ(2323400, totals.debit.mMoney.int64);
    EXPECT_EQ(2000000, totals.credit.mMoney.int64);

    // Hand clearing: open → 1, a second write from the shown state is
    // refused, cleared → 0.
    EXPECT_EQ(EClearWrite::Stored, WriteClearFlags(g_pDB, {apr}, 0, ToggledClearFlag(0)));
    EXPECT_EQ(1, Flag(apr));
    EXPECT_EQ(EClearWrite::Changed, WriteClearFlags(g_pDB, {apr}, 0, 1));
    EXPECT_EQ(1, Flag(apr));
    // The check: the cleared debit 12.34 alone does not balance; with
    // a1/a2 cleared by matching still not; reopened, nothing cleared
    // balances.
    ASSERT_TRUE(ReadClearLines(g_pDB, kPersonParty, account, COleDateTime(2003, 5, 1, 0, 0, 0), lines));
    CClearCheck c = CheckClearLines(lines, 1);
    EXPECT_FALSE(c.bBalanced);
    EXPECT_EQ(123400, c.mDebit.int64);
    EXPECT_EQ(0, c.mCredit.int64);
    EXPECT_EQ(EClearWrite::Stored, WriteClearFlags(g_pDB, {apr}, 1, ToggledClearFlag(1)));
    EXPECT_EQ(0, Flag(apr));
    // Matching pairs 30 April with 1 May: the April listing does not
    // balance, the year's does.
    CMatchRun run;
    ASSERT_TRUE(RunAutoMatch(g_pDB, kPersonParty, {1, 2}, run));
    EXPECT_EQ(2, Flag(may));
    ASSERT_TRUE(ReadClearLines(g_pDB, kPersonParty, account, COleDateTime(2003, 5, 1, 0, 0, 0), lines));
    c = CheckClearLines(lines, 1);
    EXPECT_FALSE(c.bBalanced);
    EXPECT_EQ(1623400, c.mDebit.int64);
    EXPECT_EQ(1500000, c.mCredit.int64);
    ASSERT_TRUE(ReadClearLines(g_pDB, kPersonParty, account, COleDateTime(2004, 1, 1, 0, 0, 0), lines));
    c = CheckClearLines(lines, 1);
    EXPECT_TRUE(c.bBalanced);
    EXPECT_EQ(1623400, c.mCredit.int64);
    // A matched line reopens by hand (2 → 0).
    EXPECT_EQ(EClearWrite::Stored, WriteClearFlags(g_pDB, {m_ids["a1"]}, 2, ToggledClearFlag(2)));
    EXPECT_EQ(0, Flag(m_ids["a1"]));

    // 放弃: every person line open again, unit lines left; a failing
    // statement stores nothing.
    ASSERT_TRUE(RunAutoMatch(g_pDB, kUnitParty, {1, 2}, run));
    const std::string before = basetest::TableRows(m_set, {"RegSub"});
    for (int k = 1; k <= 2; ++k) {
        CMqCwTrans::FailStatement(k);
        CString error;
        EXPECT_FALSE(ReopenAllClearLines(g_pDB, kPersonParty, &error));
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(before, basetest::TableRows(m_set, {"RegSub"}));
    }
    ASSERT_TRUE(ReopenAllClearLines(g_pDB, kPersonParty));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM RegSub WHERE lPersonId > 0 AND byFlag <> 0"));
    EXPECT_EQ(2, Flag(m_ids["u1"]));
}

TEST(ClearCheckTest, KindsOneAndTwoOnMoneyThreeAndFourOnForeign)
{
    auto line = [](bool bDebit, std::int64_t money, std::int64_t foreign, int flag) {
        CClearLine l;
        l.bDebit = bDebit;
        l.a.mMoney = Cy(money);
        l.a.mFgn = Cy(foreign);
        l.nFlag = flag;
        return l;
    };
    const std::vector<CClearLine> none = {line(true, 1000000, 0, 0)};
    EXPECT_TRUE(CheckClearLines(none, 1).bBalanced);
    const std::vector<CClearLine> apart = {line(true, 1000000, 0, 1), line(false, 900000, 0, 2)};
    CClearCheck c = CheckClearLines(apart, 2);
    EXPECT_FALSE(c.bBalanced);
    EXPECT_EQ(1000000, c.mDebit.int64);
    EXPECT_EQ(900000, c.mCredit.int64);
    const std::vector<CClearLine> foreign = {line(true, 1000000, 100000, 1), line(false, 900000, 100000, 1)};
    EXPECT_TRUE(CheckClearLines(foreign, 4).bBalanced);
    EXPECT_TRUE(CheckClearLines(foreign, 3).bBalanced);
    EXPECT_FALSE(CheckClearLines(foreign, 1).bBalanced);
    // Exact: a tenth of a cent apart is apart.
    const std::vector<CClearLine> tiny = {line(true, 1000001, 0, 1), line(false, 1000000, 0, 1)};
    EXPECT_FALSE(CheckClearLines(tiny, 1).bBalanced);
}

DBTEST_ENGINES(MatchTest);

namespace t = mx::ui::test;

// A real double click on a grid cell.
void DoubleClickCell(CMxGrid& grid, LONG row, LONG col)
{
    auto* g = static_cast<CQuadrilleCtrl*>(mx::ui::GetControlWindow(grid.m_hWnd));
    CRect rc;
    g->GetCellRect(row, col, &rc);
    t::DoubleClick(g->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    mx::ui::PumpMessages();
}

// A real click on a tool bar button of a window.
template <class W>
void ClickToolButton(W& w, UINT nCommand)
{
    ASSERT_TRUE(w.m_pToolBar && w.m_pToolBar->GetSafeHwnd());
    const int at = w.m_pToolBar->CommandToIndex(nCommand);
    ASSERT_GE(at, 0) << nCommand;
    CRect rc;
    ASSERT_TRUE(w.m_pToolBar->GetItemRect(at, &rc));
    t::MouseClick(w.m_pToolBar->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    mx::ui::PumpMessages();
}

class ClearWindowTest : public MatchTest
{
protected:
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        MatchTest::SetUpSet();
        m_apr = Line("2003-04-30", "1241", true, "12.34", "个人=001");
        m_may = Line("2003-05-01", "1241", false, "12.34", "个人=001");
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        if (m_pWindow && m_pWindow->GetSafeHwnd())
            m_pWindow->DestroyWindow();
        if (g_pPersonRemainBranchResultDlg && g_pPersonRemainBranchResultDlg->GetSafeHwnd())
            g_pPersonRemainBranchResultDlg->DestroyWindow();
        mx::ui::PumpMessages();
    }
    static void Conditions(CWnd* d, const char* subject, const char* dept, const char* person, int month)
    {
        HWND h = d->m_hWnd;
        HWND s = ::GetDlgItem(h, CPersonClearQueryDlg::IDC_SUBJECT);
        const LRESULT at =
            ::SendMessage(s, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(subject));
        ASSERT_GE(at, 0) << subject;
        t::SelectItem(s, static_cast<int>(at));
        ::SetWindowText(::GetDlgItem(h, CPersonClearQueryDlg::IDC_DEPT), dept);
        ::SetWindowText(::GetDlgItem(h, CPersonClearQueryDlg::IDC_PERSON), person);
        HWND m = ::GetDlgItem(h, CPersonClearQueryDlg::IDC_MONTH);
        if (!m)
            return;
        const int n = static_cast<int>(::SendMessage(m, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            if (::SendMessage(m, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == month)
                t::SelectItem(m, i);
    }
    std::vector<LONG> Listed() const
    {
        std::vector<LONG> ids;
        for (const auto& l : m_pWindow->Lines())
            ids.push_back(l.lId);
        return ids;
    }
    LONG m_apr = 0, m_may = 0;
    CPersonClearResultDlg* m_pWindow = nullptr;
};

TEST_P(ClearWindowTest, HandClearingMatchingCheckReopeningAndTheJump)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string out = t::OutputFolder();
    // Cancelled from the navigator's runner: nothing opens.
    t::SetDialogScript(CPersonClearQueryDlg::IDD, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); });
    EXPECT_EQ(IDCANCEL, RunAssistantWindow(AssistantWindow::PersonClear));
    // The conditions' refusals, then 张三 of 行政部 to the end of April.
    t::SetDialogScript(CPersonClearQueryDlg::IDD, [&](CWnd* d) {
        Conditions(d, "个人往来甲(1241)", "", "张三", 4);
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        Conditions(d, "个人往来甲(1241)", "销售部", "张三", 4);
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        Conditions(d, "个人往来甲(1241)", "行政部", "王五", 4);
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        Conditions(d, "个人往来甲(1241)", "行政部", "张三", 4);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, (OpenBookWindow<CPersonClearResultDlg>(CPersonClearResultDlg::IDD, nullptr, g_pDlgWnd, &m_pWindow)));
    t::ClearDialogScripts();
    mx::ui::PumpMessages();
    ASSERT_NE(nullptr, m_pWindow);
    ASSERT_GE(boxes.Boxes().size(), 3u);
    EXPECT_STREQ("部门不能为空,请重新输入。", boxes.Boxes()[0].text.GetString());
    EXPECT_STREQ("该用户不属于该部门，请重新输入其他名字。", boxes.Boxes()[1].text.GetString());
    EXPECT_STREQ("非法的人员,请重新输入。", boxes.Boxes()[2].text.GetString());
    CPersonClearResultDlg& w = *m_pWindow;
    // 30 April listed, 1 May not; the totals row after the lines.
    EXPECT_EQ((std::vector<LONG>{m_ids["a1"], m_ids["a2"], m_ids["f1"], m_ids["f2"], m_ids["f3"], m_ids["h1"], m_apr}),
              Listed());
    ASSERT_EQ(8, w.m_grid.GetRowCount());
    EXPECT_EQ(6, w.ClearColumn());
    EXPECT_STREQ("合计", w.m_grid.GetCellText(7, 2).GetString());
    EXPECT_STREQ("232.34", w.m_grid.GetCellText(7, 4).GetString());
    EXPECT_STREQ("2003-04-30", w.m_grid.GetCellText(6, 0).GetString());

    // A double click clears by hand, a second reopens; other cells and the
    // totals row change nothing.
    DoubleClickCell(w.m_grid, 4, 6);
    EXPECT_EQ(1, Flag(m_ids["f3"]));
    EXPECT_STREQ("√", w.m_grid.GetCellText(4, 6).GetString());
    DoubleClickCell(w.m_grid, 4, 6);
    EXPECT_EQ(0, Flag(m_ids["f3"]));
    EXPECT_STREQ("", w.m_grid.GetCellText(4, 6).GetString());
    DoubleClickCell(w.m_grid, 4, 2);
    DoubleClickCell(w.m_grid, 7, 6);
    EXPECT_EQ(0, Flag(m_ids["f3"]));
    // Another workstation changed h1 since the listing: refused, listed again.
    Exec("UPDATE RegSub SET byFlag = 2 WHERE lId = " + std::to_string(m_ids["h1"]));
    boxes.Push(IDOK);
    DoubleClickCell(w.m_grid, 5, 6);
    EXPECT_STREQ("该分录已被其他用户修改", boxes.Boxes().back().text.GetString());
    EXPECT_EQ(2, Flag(m_ids["h1"]));
    EXPECT_STREQ("○", w.m_grid.GetCellText(5, 6).GetString());
    Exec("UPDATE RegSub SET byFlag = 0 WHERE lId = " + std::to_string(m_ids["h1"]));

    // 自动对帐 over the conditions' persons: the outcome table, then the
    // listing with the matched lines.
    int outcomeRows = 0;
    t::SetDialogScript(CAutoMatchOutcomeDlg::IDD, [&](CWnd* d) {
        auto* o = static_cast<CAutoMatchOutcomeDlg*>(d);
        outcomeRows = static_cast<int>(o->m_grid.GetRowCount());
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (out + "/AutoMatchOutcome.png").c_str()));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w.SendMessage(WM_COMMAND, 50061);
    t::ClearDialogScripts();
    mx::ui::PumpMessages();
    EXPECT_GT(outcomeRows, 0);
    EXPECT_EQ(2, Flag(m_ids["a1"]));
    EXPECT_EQ(2, Flag(m_apr));
    EXPECT_EQ(2, Flag(m_may));
    EXPECT_STREQ("○", w.m_grid.GetCellText(0, 6).GetString());
    EXPECT_TRUE(t::RenderToPng(w.m_hWnd, (out + "/PersonClear.png").c_str()));

    // 检查: 30 April's partner lies in May, so April's cleared lines do not
    // balance; by hand reopened they do.
    std::string shown[3];
    t::SetDialogScript(CClearCheckDlg::IDD, [&](CWnd* d) {
        auto* c = static_cast<CClearCheckDlg*>(d);
        for (int i = 0; i < 3; ++i)
            shown[i] = c->m_grid.GetCellText(0, i).GetString();
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    ClickToolButton(w, 50063);  // 检查 on the tool bar
    t::ClearDialogScripts();
    EXPECT_EQ("金额不平", shown[0]);
    EXPECT_EQ("162.34", shown[1]);
    EXPECT_EQ("150.00", shown[2]);
    DoubleClickCell(w.m_grid, 6, 6);
    EXPECT_EQ(0, Flag(m_apr));
    boxes.Push(IDOK);
    ClickToolButton(w, 50063);  // 检查 on the tool bar
    EXPECT_STREQ("往来两清检查平衡", boxes.Boxes().back().text.GetString());

    // 联查凭证 on the totals row; 联查总帐 opens 部门余额表 to the month.
    w.m_grid.SetCurrentRow(7);
    DoubleClickCell(w.m_grid, 7, 0);
    boxes.Push(IDOK);
    w.SendMessage(WM_COMMAND, 50054);
    EXPECT_STREQ("请选择凭证记录!", boxes.Boxes().back().text.GetString());
    w.SendMessage(WM_COMMAND, 50053);
    mx::ui::PumpMessages();
    ASSERT_NE(nullptr, g_pPersonRemainBranchResultDlg);
    EXPECT_EQ(1, g_pPersonRemainBranchResultDlg->m_nFirst);
    EXPECT_EQ(4, g_pPersonRemainBranchResultDlg->m_nLast);
    EXPECT_STREQ("行政部", g_pPersonRemainBranchResultDlg->m_strDept.GetString());
    EXPECT_STREQ("1241 个人往来甲", g_pPersonRemainBranchResultDlg->m_strSubject.GetString());

    // 放弃: asked, every person line of the set open again, unit lines kept.
    ASSERT_TRUE(RunAutoMatch(g_pDB, kUnitParty, {1, 2}, *std::make_unique<CMatchRun>()));
    boxes.Push(IDNO);
    w.SendMessage(WM_COMMAND, 50029);
    EXPECT_EQ(2, Flag(m_ids["a1"]));
    boxes.Push(IDYES);
    w.SendMessage(WM_COMMAND, 50029);
    EXPECT_STREQ("是否对所有个人往来业务进行反两清?", boxes.Boxes().back().text.GetString());
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM RegSub WHERE lPersonId > 0 AND byFlag <> 0"));
    EXPECT_EQ(2, Flag(m_ids["u1"]));
    EXPECT_STREQ("", w.m_grid.GetCellText(0, 6).GetString());
}


// The run starts once: a timer message arriving while it shows its outcome
// (its repaints pump messages) starts no second run.
TEST_P(ClearWindowTest, TheMatchingDialogRunsOnce)
{
    CAutoMatchDlg dlg(kPersonParty, {1, 2}, nullptr);
    int outcomes = 0;
    t::SetDialogScript(CAutoMatchOutcomeDlg::IDD, [&](CWnd* d) {
        ++outcomes;
        if (HWND run = ::FindWindow(nullptr, "自动勾对"))
            ::SendMessage(run, WM_TIMER, CAutoMatchDlg::kTimer, 0);
        mx::ui::PumpMessages();
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    t::ClearDialogScripts();
    EXPECT_EQ(1, dlg.Runs());
    EXPECT_EQ(1, outcomes);
    EXPECT_EQ(2, Flag(m_ids["a1"]));
}

// The check's dialog is the party's: the person's on money, the unit's
// caption and print texts on foreign amounts.
TEST_P(ClearWindowTest, TheCheckDialogFollowsItsPartyAndAmountKind)
{
    CClearCheckFacts facts;
    facts.strSubject = "单位往来(1125)";
    facts.strParty = "东方公司";
    facts.nAmountKind = 3;
    facts.check.mFDebit = Cy(100000);
    facts.check.mFCredit = Cy(90000);
    facts.check.bBalanced = false;
    std::string caption, row;
    t::SetDialogScript(CClearCheckDlg::IDD, [&](CWnd* d) {
        char text[64] = {};
        ::GetWindowText(d->m_hWnd, text, sizeof text);
        caption = text;
        auto* c = static_cast<CClearCheckDlg*>(d);
        row = std::string(c->m_grid.GetCellText(0, 0).GetString()) + "|" + c->m_grid.GetCellText(0, 1).GetString() +
              "|" + c->m_grid.GetCellText(0, 2).GetString();
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    RunClearCheck(nullptr, kUnitParty, facts);
    t::ClearDialogScripts();
    EXPECT_EQ("单位两清往来检查", caption);
    EXPECT_EQ("外币不平|10.00|9.00", row);
}

TEST_P(ClearWindowTest, TheDunningLetterChecksItsDateAndListsTheAccountUpToIt)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string out = t::OutputFolder();
    // A second 张三, of 销售部; a quantity of 2.5; a line after the cut-off.
    Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (3, 3, '003', '张三', 2, '')");
    const LONG half = Line("2003-04-10", "1242", true, "25", "个人=001 数量=2.5");
    Line("2003-05-02", "1242", false, "1", "个人=001 数量=1");
    const char* const hostile[] = {"2003-13-01", "2003.04.31", "'; DROP TABLE RegSub; --", "", "30/04/2003"};
    CPersonUrgeResultDlg* w = nullptr;
    t::SetDialogScript(CPersonUrgeQueryDlg::IDD, [&](CWnd* d) {
        HWND h = d->m_hWnd;
        // Today's date at every opening.
        char today[32] = {};
        ::GetWindowText(::GetDlgItem(h, CPersonLineQueryDlg::IDC_DATE), today, sizeof today);
        EXPECT_EQ(std::string(COleDateTime::GetCurrentTime().Format("%Y.%m.%d").GetString()), today);
        Conditions(d, "个人往来乙(1242)", "行政部", "张三", 0);
        for (const char* text : hostile) {
            ::SetWindowText(::GetDlgItem(h, CPersonLineQueryDlg::IDC_DATE), text);
            boxes.Push(IDOK);
            t::Click(::GetDlgItem(h, IDOK));
            EXPECT_STREQ("请输入合法的日期", boxes.Boxes().back().text.GetString()) << text;
        }
        ::SetWindowText(::GetDlgItem(h, CPersonLineQueryDlg::IDC_DATE), "2003-04-30");
        t::Click(::GetDlgItem(h, IDOK));
    });
    ASSERT_EQ(IDOK, (OpenBookWindow<CPersonUrgeResultDlg>(CPersonUrgeResultDlg::IDD, nullptr, g_pDlgWnd, &w)));
    t::ClearDialogScripts();
    mx::ui::PumpMessages();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM RegSub WHERE lId = " + std::to_string(half)));
    // c1 60, c2 40 and 25 debit, c3 100 credit; 1 May's line not listed.
    std::vector<LONG> ids;
    for (const auto& l : w->Lines())
        ids.push_back(l.lId);
    EXPECT_EQ((std::vector<LONG>{m_ids["c1"], m_ids["c2"], m_ids["c3"], half}), ids);
    const auto& c = w->Columns();
    ASSERT_EQ(6, w->m_grid.GetRowCount());
    EXPECT_DOUBLE_EQ(2.5, std::strtod(w->m_grid.GetCellText(3, c.nDebitQty).GetString(), nullptr));
    EXPECT_DOUBLE_EQ(5.5, std::strtod(w->m_grid.GetCellText(4, c.nDebitQty).GetString(), nullptr));
    EXPECT_STREQ("合计", w->m_grid.GetCellText(4, 2).GetString());
    EXPECT_STREQ("125.00", w->m_grid.GetCellText(4, c.nDebitMoney).GetString());
    EXPECT_STREQ("100.00", w->m_grid.GetCellText(4, c.nCreditMoney).GetString());
    EXPECT_STREQ("余额", w->m_grid.GetCellText(5, 2).GetString());
    EXPECT_STREQ("25.00", w->m_grid.GetCellText(5, c.nDebitMoney).GetString());
    EXPECT_STREQ("", w->m_grid.GetCellText(5, c.nCreditMoney).GetString());
    // The printed page.
    t::SetDialogScript(237, [&](CWnd* p) {
        EXPECT_TRUE(t::RenderToPng(p->m_hWnd, (out + "/PersonUrgePreview.png").c_str()));
        static_cast<CDialog*>(p)->EndDialog(IDCANCEL);
    });
    w->SendMessage(WM_COMMAND, 50001);
    t::ClearDialogScripts();
    // Both subtitle lines in the print: the date and the person.
    const std::string printed = auxtest::PrintedText(w, out + "/personurgeprint");
    for (const char* s : {"个人往来催帐单", "截止日期:2003-04-30", "姓名：张三", "行政部"})
        EXPECT_NE(printed.find(mx::ToUtf8(s)), std::string::npos) << s << "\n"
                                                                  << printed;
    // And on the page itself: the second line is inked, not clipped away.
    EXPECT_GT(auxtest::PrintedWordInk(out + "/personurgeprint", mx::ToUtf8("姓名")), 30);
    EXPECT_GT(auxtest::PrintedWordInk(out + "/personurgeprint", mx::ToUtf8("截止日期")), 30);

    // The other 张三, of 销售部: the first of that name in the department;
    // cleared lines left out when asked.
    Exec("UPDATE RegSub SET byFlag = 1 WHERE lId = " + std::to_string(m_ids["c1"]));
    t::SetDialogScript(CPersonUrgeQueryDlg::IDD, [&](CWnd* d) {
        Conditions(d, "个人往来乙(1242)", "销售部", "张三", 0);
        ::SetWindowText(::GetDlgItem(d->m_hWnd, CPersonLineQueryDlg::IDC_DATE), "2003.12.31");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, 50031);
    t::ClearDialogScripts();
    EXPECT_EQ(3, w->PersonId());
    EXPECT_TRUE(w->Lines().empty());
    t::SetDialogScript(CPersonUrgeQueryDlg::IDD, [&](CWnd* d) {
        Conditions(d, "个人往来乙(1242)", "行政部", "张三", 0);
        ::SetWindowText(::GetDlgItem(d->m_hWnd, CPersonLineQueryDlg::IDC_DATE), "2003.12.31");
        t::Click(::GetDlgItem(d->m_hWnd, CPersonLineQueryDlg::IDC_CLEARED));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, 50031);
    t::ClearDialogScripts();
    EXPECT_EQ(1, w->PersonId());
    ids.clear();
    for (const auto& l : w->Lines())
        ids.push_back(l.lId);
    EXPECT_EQ(4u, ids.size());
    EXPECT_EQ(m_ids["c2"], ids[0]);
    w->DestroyWindow();
    mx::ui::PumpMessages();
}

DBTEST_ENGINES(ClearWindowTest);

// Aging at cut-off 2003-06-30 with periods 10, 20, 30, 40, 50 days.
class AgingTest : public ClearingTest
{
protected:
    void SetUpSet() override
    {
        // 张三 (01): the cut-off day and 9 days before (bucket 0), exactly 10
        // (bucket 1) and 20 days (bucket 2), 49 days (bucket 4), exactly 50
        // (bucket 5), a later voucher (none), a credit in bucket 1.
        Line("2003-06-30", "1245", true, "1", "个人=001");
        Line("2003-06-21", "1245", true, "2", "个人=001");
        Line("2003-06-20", "1245", true, "4", "个人=001");
        Line("2003-06-10", "1245", true, "8", "个人=001");
        Line("2003-05-12", "1245", true, "16", "个人=001");
        Line("2003-05-11", "1245", true, "32", "个人=001");
        Line("2003-07-01", "1245", true, "64", "个人=001");
        Line("2003-06-19", "1245", false, "0.5", "个人=001");
        // 李四 (02): a credit-heavy bucket 3; cleared debit in bucket 0.
        Line("2003-06-29", "1245", true, "100", "个人=002");
        Line("2003-05-25", "1245", false, "30", "个人=002");
        m_cleared = Line("2003-06-28", "1245", true, "5", "个人=002");
        Exec("UPDATE RegSub SET byFlag = 1 WHERE lId = " + std::to_string(m_cleared));
        // 张三 under 02: credits exceed debits: no row.
        Line("2003-06-01", "1245", true, "10", "部门=02 个人=001");
        Line("2003-06-02", "1245", false, "10", "部门=02 个人=001");
        // A voided debit counts nowhere.
        const LONG v = Line("2003-06-15", "1245", true, "1000", "个人=002");
        Exec("UPDATE RegMain SET byFlag = 1 WHERE lTieId = (SELECT lTieId FROM RegSub WHERE lId = " +
             std::to_string(v) + ")");
        // Foreign: 1246 in USD at a rate of 7.5 in June.
        Line("2003-06-30", "1246", true, "75", "个人=001 外币=10");
        Line("2003-04-30", "1246", true, "150", "个人=001 外币=20");
        Line("2003-06-05", "1246", false, "37.5", "个人=001 外币=5");
        Exec("UPDATE ExchgFix SET dCount = 7.5 WHERE byExchId = 1 AND byPeroid = 6");
        Exec("UPDATE Cyrency SET bCal = 1 WHERE byExchId = 1");
    }
    CAgingQuery Query(const char* code)
    {
        CAgingQuery q;
        q.codes = {CodeId(code)};
        q.cutoff = COleDateTime(2003, 6, 30, 0, 0, 0);
        q.lengths = {10, 20, 30, 40, 50};
        return q;
    }
    LONG m_cleared = 0;
};

TEST_P(AgingTest, BucketsAtTheirEdgesSignedCellsAndTheSummary)
{
    struct Case
    {
        bool bUncleared;
        // per row: dept, person, six buckets, balance (1/10000)
        std::vector<std::array<std::int64_t, 9>> rows;
        std::array<int, 6> counts;
    } const cases[] = {
        {false,
         {{1, 1, 30000, 35000, 80000, 0, 160000, 320000, 625000}, {2, 2, 1050000, 0, 0, -300000, 0, 0, 750000}},
         {2, 1, 1, 1, 1, 1}},
        {true,
         {{1, 1, 30000, 35000, 80000, 0, 160000, 320000, 625000}, {2, 2, 1000000, 0, 0, -300000, 0, 0, 700000}},
         {2, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bUncleared ? "uncleared" : "all");
        CAgingQuery q = Query("1245");
        q.bUnclearedOnly = c.bUncleared;
        CAgingResult r;
        ASSERT_TRUE(RunAging(g_pDB, kPersonParty, q, r));
        ASSERT_EQ(c.rows.size(), r.rows.size());
        std::array<std::int64_t, 6> totals{};
        std::int64_t balance = 0;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.rows[i][0], r.rows[i].keys[0]);
            EXPECT_EQ(c.rows[i][1], r.rows[i].keys[1]);
            for (int b = 0; b < 6; ++b) {
                EXPECT_EQ(c.rows[i][static_cast<size_t>(b + 2)], r.rows[i].buckets[static_cast<size_t>(b)].int64) << b;
                totals[static_cast<size_t>(b)] += c.rows[i][static_cast<size_t>(b + 2)];
            }
            EXPECT_EQ(c.rows[i][8], r.rows[i].mBalance.int64);
            balance += c.rows[i][8];
        }
        EXPECT_EQ(balance, r.mBalance.int64);
        for (int b = 0; b < 6; ++b) {
            EXPECT_EQ(totals[static_cast<size_t>(b)], r.totals[static_cast<size_t>(b)].int64) << b;
            EXPECT_EQ(c.counts[static_cast<size_t>(b)], r.counts[static_cast<size_t>(b)]) << b;
        }
        ASSERT_TRUE(r.shares[3].has_value());
        EXPECT_DOUBLE_EQ(-300000.0 * 100.0 / static_cast<double>(balance), *r.shares[3]);
        EXPECT_FALSE(r.mHome.has_value());
    }
}

TEST_P(AgingTest, ForeignAnalysisAtTheCutOffPeriodsRate)
{
    CAgingQuery q = Query("1246");
    q.bForeign = true;
    CAgingResult r;
    ASSERT_TRUE(RunAging(g_pDB, kPersonParty, q, r));
    ASSERT_EQ(1u, r.rows.size());
    // 10 on the cut-off day, 5 credit 25 days before (bucket 2), 20 61 days
    // before (bucket 5).
    EXPECT_EQ(100000, r.rows[0].buckets[0].int64);
    EXPECT_EQ(-50000, r.rows[0].buckets[2].int64);
    EXPECT_EQ(200000, r.rows[0].buckets[5].int64);
    EXPECT_EQ(250000, r.rows[0].mBalance.int64);
    ASSERT_TRUE(r.dRate.has_value());
    EXPECT_DOUBLE_EQ(7.5, *r.dRate);
    ASSERT_TRUE(r.rows[0].mHome.has_value());
    EXPECT_EQ(1875000, r.rows[0].mHome->int64);
    ASSERT_TRUE(r.mHome.has_value());
    EXPECT_EQ(1875000, r.mHome->int64);
    ASSERT_TRUE(r.shares[5].has_value());
    EXPECT_DOUBLE_EQ(80.0, *r.shares[5]);
    // Without a rate for June the home-currency cells stay empty.
    Exec("DELETE FROM ExchgFix WHERE byExchId = 1 AND byPeroid = 6");
    Exec("DELETE FROM ExchgFlt WHERE byExchId = 1 AND byPeroid = 6");
    ASSERT_TRUE(RunAging(g_pDB, kPersonParty, q, r));
    ASSERT_EQ(1u, r.rows.size());
    EXPECT_FALSE(r.dRate.has_value());
    EXPECT_FALSE(r.rows[0].mHome.has_value());
    EXPECT_FALSE(r.mHome.has_value());
    // A subject kept in no currency gives no foreign rows.
    q = Query("1245");
    q.bForeign = true;
    ASSERT_TRUE(RunAging(g_pDB, kPersonParty, q, r));
    EXPECT_TRUE(r.rows.empty());
}

TEST_P(AgingTest, PeriodsAreRepairedReadAndWrittenWhole)
{
    auto rows = [&] { return basetest::TableRows(m_set, {"_Ages"}); };
    Exec("DELETE FROM _Ages");
    CAgeLengths l{};
    ASSERT_TRUE(ReadAgePeriods(g_pDB, kPersonParty, l));
    EXPECT_EQ(kDefaultAgeLengths, l);
    EXPECT_EQ("5", Cell("SELECT COUNT(*) FROM _Ages WHERE byType = 0"));
    // A second client cannot add a period of a number already there.
    EXPECT_NE(0, m_set.Year().ExecuteSQL("INSERT INTO _Ages (lId, byType, nNumber, lLength) VALUES (99, 0, 1, 30)"));
    // Ten rows left by two clients (numbers 1-3 twice over and beyond 5),
    // and a unit row: one per number, the lowest lId kept, defaults for the
    // missing numbers, the unit row untouched.
    Exec("DELETE FROM _Ages");
    const char* ten[] = {"(11, 0, 3, 33)", "(12, 0, 1, 11)", "(13, 0, 2, 22)", "(14, 0, 6, 66)", "(15, 0, 7, 77)",
                         "(16, 0, 8, 88)", "(17, 0, 9, 99)", "(18, 0, 10, 100)", "(19, 0, 0, 5)", "(20, 0, 11, 110)",
                         "(21, 1, 1, 45)"};
    for (const char* v : ten)
        Exec(std::string("INSERT INTO _Ages (lId, byType, nNumber, lLength) VALUES ") + v);
    const std::string messy = rows();
    for (int k = 1; k <= 3; ++k) {
        CMqCwTrans::FailStatement(k);
        EXPECT_FALSE(ReadAgePeriods(g_pDB, kPersonParty, l));
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(messy, rows());
    }
    ASSERT_TRUE(ReadAgePeriods(g_pDB, kPersonParty, l));
    EXPECT_EQ((CAgeLengths{11, 22, 33, 120, 365}), l);
    EXPECT_EQ("5", Cell("SELECT COUNT(*) FROM _Ages WHERE byType = 0"));
    EXPECT_EQ("45", Cell("SELECT lLength FROM _Ages WHERE byType = 1"));
    EXPECT_EQ("12", Cell("SELECT lId FROM _Ages WHERE byType = 0 AND nNumber = 1"));
    // The write: all five or none; an invalid five is refused.
    const std::string repaired = rows();
    CString error;
    EXPECT_FALSE(WriteAgePeriods(g_pDB, kPersonParty, {10, 20, 20, 40, 50}, &error));
    EXPECT_STREQ("第2帐龄区间的天数等于第3帐龄区间的天数，请重输!", error.GetString());
    EXPECT_FALSE(WriteAgePeriods(g_pDB, kPersonParty, {0, 20, 30, 40, 50}, &error));
    EXPECT_EQ(repaired, rows());
    for (int k = 1; k <= 6; ++k) {
        CMqCwTrans::FailStatement(k);
        EXPECT_FALSE(WriteAgePeriods(g_pDB, kPersonParty, {10, 20, 30, 40, 50}));
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(repaired, rows());
    }
    ASSERT_TRUE(WriteAgePeriods(g_pDB, kPersonParty, {10, 20, 30, 40, 999}));
    ASSERT_TRUE(ReadAgePeriods(g_pDB, kPersonParty, l));
    EXPECT_EQ((CAgeLengths{10, 20, 30, 40, 999}), l);
}

DBTEST_ENGINES(AgingTest);

CQuadrilleCtrl* GridOf(CMxGrid& grid) { return static_cast<CQuadrilleCtrl*>(mx::ui::GetControlWindow(grid.m_hWnd)); }

// Types a period's days into the editor's cell, ended with Enter.
void TypeDays(CMxGrid& grid, LONG row, const std::string& text)
{
    CRect rc;
    GridOf(grid)->GetCellRect(row, 1, &rc);
    t::MouseClick(GridOf(grid)->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    mx::ui::PumpMessages();
    t::TypeChars(GridOf(grid)->m_hWnd, text.substr(0, 1).c_str());
    if (text.size() > 1)
        t::TypeChars(::GetFocus(), text.substr(1).c_str());
    if (HWND focus = ::GetFocus())
        t::PressKey(focus, VK_RETURN);
    mx::ui::PumpMessages();
}

class AgingWindowTest : public AgingTest
{
protected:
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        AgingTest::SetUpSet();
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        if (m_pWindow && m_pWindow->GetSafeHwnd())
            m_pWindow->DestroyWindow();
        mx::ui::PumpMessages();
    }
    CPersonYearsResultDlg* m_pWindow = nullptr;
};

TEST_P(AgingWindowTest, ThePeriodsEditorChecksEachEntryAndTheWindowShowsTheBuckets)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Exec("DELETE FROM _Ages");
    const std::string out = t::OutputFolder();
    struct
    {
        LONG row;
        const char* text;
        const char* error;  // "" accepted
    } const entries[] = {
        {0, "0", "帐龄区间的天数禁止输入零天"},
        {4, "1000", "输入位数大于3位"},
        {1, "30", "第2帐龄区间的天数等于第1帐龄区间的天数，请重输!"},
        {2, "50", "比前一帐龄区间的天数小,请重输"},
        {0, "-5", "帐龄区间的天数不能小于一天"},
        {0, "10", ""},
        {1, "20", ""},
        {2, "30", ""},
        {3, "40", ""},
        {4, "50", ""},
    };
    // Cancelled after edits: nothing written.
    t::SetDialogScript(CPersonYearsQueryDlg::IDD, [&](CWnd* d) {
        auto* q = static_cast<CPersonYearsQueryDlg*>(d);
        EXPECT_STREQ("366天以上", q->m_grid.GetCellText(5, 0).GetString());
        TypeDays(q->m_grid, 0, "10");
        EXPECT_STREQ("1-10天", q->m_grid.GetCellText(0, 0).GetString());
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    CPersonYearsResultDlg* cancelled = nullptr;
    EXPECT_EQ(IDCANCEL,
              (OpenBookWindow<CPersonYearsResultDlg>(CPersonYearsResultDlg::IDD, nullptr, g_pDlgWnd, &cancelled)));
    EXPECT_EQ("30", Cell("SELECT lLength FROM _Ages WHERE byType = 0 AND nNumber = 1"));
    const std::string stored = basetest::TableRows(m_set, {"_Ages"});
    t::SetDialogScript(CPersonYearsQueryDlg::IDD, [&](CWnd* d) {
        auto* q = static_cast<CPersonYearsQueryDlg*>(d);
        HWND h = d->m_hWnd;
        HWND s = ::GetDlgItem(h, CPersonYearsQueryDlg::IDC_SUBJECT);
        const LRESULT at = ::SendMessage(s, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>("个人帐龄(1245)"));
        ASSERT_GE(at, 0);
        t::SelectItem(s, static_cast<int>(at));
        // A subject kept in no currency: 无, foreign analysis off.
        char currency[32] = {};
        ::GetWindowText(::GetDlgItem(h, CPersonYearsQueryDlg::IDC_CURRENCY), currency, sizeof currency);
        EXPECT_STREQ("无", currency);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, CPersonYearsQueryDlg::IDC_FOREIGN)));
        for (const auto& e : entries) {
            SCOPED_TRACE(e.text);
            const size_t before = boxes.Boxes().size();
            if (*e.error)
                boxes.Push(IDOK);
            // As the grid's GridEdited event hands over a committed cell.
            q->OnAgeCellEdited(e.row, 1, e.text);
            if (*e.error) {
                ASSERT_EQ(before + 1, boxes.Boxes().size());
                EXPECT_STREQ(e.error, boxes.Boxes().back().text.GetString());
            } else {
                EXPECT_EQ(before, boxes.Boxes().size());
                EXPECT_STREQ(e.text, q->m_grid.GetCellText(e.row, 1).GetString());
            }
        }
        // Not written before OK.
        EXPECT_EQ(stored, basetest::TableRows(m_set, {"_Ages"}));
        ::SetWindowText(::GetDlgItem(h, CPersonYearsQueryDlg::IDC_DATE), "2003-06-31");
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(h, IDOK));
        EXPECT_STREQ("请输入合法的日期", boxes.Boxes().back().text.GetString());
        ::SetWindowText(::GetDlgItem(h, CPersonYearsQueryDlg::IDC_DATE), "2003-06-30");
        t::Click(::GetDlgItem(h, IDOK));
    });
    ASSERT_EQ(IDOK, (OpenBookWindow<CPersonYearsResultDlg>(CPersonYearsResultDlg::IDD, nullptr, g_pDlgWnd, &m_pWindow)));
    t::ClearDialogScripts();
    mx::ui::PumpMessages();
    ASSERT_NE(nullptr, m_pWindow);
    EXPECT_EQ("50", Cell("SELECT lLength FROM _Ages WHERE byType = 0 AND nNumber = 5"));
    CMxGrid& g = m_pWindow->m_grid;
    ASSERT_EQ(5, g.GetRowCount());
    EXPECT_STREQ("行政部", g.GetCellText(0, 0).GetString());
    EXPECT_STREQ("张三", g.GetCellText(0, 1).GetString());
    EXPECT_STREQ("62.50", g.GetCellText(0, 2).GetString());
    const char* const zhang[] = {"3.00", "3.50", "8.00", "", "16.00", "32.00"};
    for (int b = 0; b < 6; ++b)
        EXPECT_STREQ(zhang[b], g.GetCellText(0, 3 + b).GetString()) << b;
    // 李四's credit-heavy bucket is signed.
    EXPECT_STREQ("-30.00", g.GetCellText(1, 6).GetString());
    EXPECT_STREQ("人数", g.GetCellText(2, 1).GetString());
    EXPECT_DOUBLE_EQ(2, std::strtod(g.GetCellText(2, 2).GetString(), nullptr));
    EXPECT_DOUBLE_EQ(2, std::strtod(g.GetCellText(2, 3).GetString(), nullptr));
    EXPECT_STREQ("合计", g.GetCellText(3, 1).GetString());
    EXPECT_STREQ("137.50", g.GetCellText(3, 2).GetString());
    EXPECT_STREQ("-30.00", g.GetCellText(3, 6).GetString());
    EXPECT_STREQ("百分比(%)", g.GetCellText(4, 1).GetString());
    EXPECT_STREQ("-21.82", g.GetCellText(4, 6).GetString());
    EXPECT_TRUE(t::RenderToPng(m_pWindow->m_hWnd, (out + "/PersonYears.png").c_str()));
}

DBTEST_ENGINES(AgingWindowTest);


// A money cell's text without thousands separators.
std::string NumberText(const CString& cell)
{
    std::string t;
    for (const char* p = cell.GetString(); *p; ++p)
        if (*p != ',')
            t += *p;
    return t;
}

// The unit aging against plain SQL: every posted unit line of the scope's
// subjects read with its header and its subject's side, aged and summed
// here; a unit's row when its signed total is not zero.
struct CUnitAgeRow
{
    std::array<std::int64_t, 6> buckets{};
    std::int64_t total = 0;
};
std::map<long, CUnitAgeRow> UnitAgingOracle(localsql::CSQLDB& year, const std::string& scope, const std::string& cutoff,
                                            const std::array<long, 5>& lengths, bool bOpenOnly)
{
    auto days = [](const std::string& d) {
        using namespace std::chrono;
        const year_month_day ymd{std::chrono::year{std::stoi(d.substr(0, 4))},
                                 month{static_cast<unsigned>(std::stoi(d.substr(5, 2)))},
                                 day{static_cast<unsigned>(std::stoi(d.substr(8, 2)))}};
        return sys_days(ymd).time_since_epoch().count();
    };
    const std::string sql = "SELECT s.lEnterId, m.dtBill, s.bDirect, s.mMoney, c.bDirect FROM RegSub s JOIN RegMain m ON "
                            "m.lTieId = s.lTieId JOIN Code c ON c.lId = s.lCodeId WHERE m.byFlag = 0 AND s.lEnterId > 0 "
                            "AND c.sAssBook LIKE '%B%' AND c.lId > 0 AND c.bEnd <> 0 AND " +
                            scope + (bOpenOnly ? " AND s.byFlag = 0" : "");
    char** cells = nullptr;
    int nc = 0, nr = 0;
    EXPECT_EQ(0, year.GetData(sql.c_str(), cells, nc, nr)) << sql;
    std::map<long, CUnitAgeRow> sums;
    for (int r = 0; r < nr; ++r) {
        char** row = cells + static_cast<std::size_t>(r) * static_cast<std::size_t>(nc);
        const long age = days(cutoff) - days(row[1]);
        if (age < 0)
            continue;
        int b = 0;
        while (b < 5 && age > lengths[static_cast<size_t>(b)])
            ++b;
        std::int64_t m = 0;
        EXPECT_TRUE(basetest::ParseMoney(row[3], m)) << row[3];
        const bool own = (std::string(row[2]) != "0") == (std::string(row[4]) != "0");
        CUnitAgeRow& u = sums[std::stol(row[0])];
        u.buckets[static_cast<size_t>(b)] += own ? m : -m;
        u.total += own ? m : -m;
    }
    year.ReleaseBuffer(cells, nc, nr);
    for (auto it = sums.begin(); it != sums.end();)
        it = it->second.total == 0 ? sums.erase(it) : std::next(it);
    return sums;
}

// Unit lines: on 1125 (a debit-side subject of no openings) the edges of the
// default periods — the cut-off day, exactly 30 days (1-30天) and 31 days
// (31-60天) — a credit, a later voucher, a voided one, a cleared line and a
// unit whose lines cancel; on 2202 (credit side, with its opening) a payable
// unit; on 1122 more receivable lines.
class UnitAgingTest : public ClearingTest
{
protected:
    void SetUpSet() override
    {
        Line("2003-06-30", "1125", true, "100", "单位=001");
        Line("2003-05-31", "1125", true, "200", "单位=001");
        Line("2003-05-30", "1125", true, "400", "单位=001");
        Line("2003-04-01", "1125", false, "50", "单位=001");
        Line("2003-07-01", "1125", true, "1000", "单位=001");
        const LONG v = Line("2003-06-10", "1125", true, "999", "单位=001");
        Exec("UPDATE RegMain SET byFlag = 1 WHERE lTieId = (SELECT lTieId FROM RegSub WHERE lId = " +
             std::to_string(v) + ")");
        Line("2003-01-15", "1125", true, "300", "单位=002");
        m_cleared = Line("2003-06-15", "1125", true, "70", "单位=002");
        Exec("UPDATE RegSub SET byFlag = 1 WHERE lId = " + std::to_string(m_cleared));
        Line("2003-06-02", "1125", true, "10", "单位=003");
        Line("2003-06-03", "1125", false, "10", "单位=003");
        Line("2003-06-01", "2202", false, "500", "单位=003");
        Line("2003-03-01", "2202", true, "120", "单位=003");
        Line("2003-06-20", "1122", true, "80.25", "单位=001");
        Line("2003-02-20", "1122", false, "30", "单位=002");
        // 1126 in USD at 7.5 in June.
        Line("2003-06-10", "1126", true, "75", "单位=002 外币=10");
        Exec("UPDATE ExchgFix SET dCount = 7.5 WHERE byExchId = 1 AND byPeroid = 6");
        Exec("UPDATE Cyrency SET bCal = 1 WHERE byExchId = 1");
    }
    // The engine over the subjects of a Code condition.
    CAgingResult Run(const std::string& subjects, bool bOpenOnly)
    {
        CAgingQuery q;
        char** cells = nullptr;
        int nc = 0, nr = 0;
        const std::string sql = "SELECT lId FROM Code c WHERE c.sAssBook LIKE '%B%' AND c.lId > 0 AND c.bEnd <> 0 AND " +
                                subjects + " ORDER BY sCode";
        EXPECT_EQ(0, m_set.Year().GetData(sql.c_str(), cells, nc, nr));
        for (int r = 0; r < nr; ++r)
            q.codes.push_back(std::atol(cells[r * nc]));
        m_set.Year().ReleaseBuffer(cells, nc, nr);
        q.cutoff = COleDateTime(2003, 6, 30, 0, 0, 0);
        q.bUnclearedOnly = bOpenOnly;
        CAgingResult out;
        EXPECT_TRUE(RunAging(g_pDB, kUnitParty, q, out));
        return out;
    }
    LONG m_cleared = 0;
};

TEST_P(UnitAgingTest, EveryScopeMatchesPlainSqlToTheCent)
{
    const std::string scopes[] = {"c.sCode = '1125'", "c.sCode = '2202'", "c.bDirect <> 0", "c.bDirect = 0",
                                  "c.sAssBook LIKE '%B%'"};
    for (const std::string& scope : scopes)
        for (bool open : {false, true}) {
            SCOPED_TRACE(scope + (open ? " open lines" : " all lines"));
            const auto want = UnitAgingOracle(m_set.Year(), scope, "2003-06-30", {30, 60, 90, 120, 365}, open);
            const CAgingResult got = Run(scope, open);
            ASSERT_EQ(want.size(), got.rows.size());
            std::array<std::int64_t, 6> totals{};
            std::array<int, 6> counts{};
            std::int64_t balance = 0;
            size_t i = 0;
            for (const auto& [unit, w] : want) {
                const CAgingRow& r = got.rows[i++];
                SCOPED_TRACE(unit);
                EXPECT_EQ(unit, r.keys[0]);
                for (size_t b = 0; b < 6; ++b) {
                    EXPECT_EQ(w.buckets[b], r.buckets[b].int64) << b;
                    totals[b] += w.buckets[b];
                    counts[b] += w.buckets[b] != 0 ? 1 : 0;
                }
                EXPECT_EQ(w.total < 0 ? -w.total : w.total, r.mBalance.int64);
                balance += w.total < 0 ? -w.total : w.total;
            }
            EXPECT_EQ(balance, got.mBalance.int64);
            for (size_t b = 0; b < 6; ++b) {
                EXPECT_EQ(totals[b], got.totals[b].int64) << b;
                EXPECT_EQ(counts[b], got.counts[b]) << b;
            }
        }
    // The edges by hand on 1125: 100 and 200 (30 days) in 1-30天, 400 (31
    // days) in 31-60天, the credit in 61-90天; 002's cleared 70 only among
    // all lines; 003's lines cancel.
    const CAgingResult all = Run("c.sCode = '1125'", false);
    ASSERT_EQ(2u, all.rows.size());
    EXPECT_EQ(3000000, all.rows[0].buckets[0].int64);
    EXPECT_EQ(4000000, all.rows[0].buckets[1].int64);
    EXPECT_EQ(-500000, all.rows[0].buckets[2].int64);
    EXPECT_EQ(6500000, all.rows[0].mBalance.int64);
    EXPECT_EQ(700000, all.rows[1].buckets[0].int64);
    EXPECT_EQ(3000000, all.rows[1].buckets[4].int64);
    const CAgingResult open = Run("c.sCode = '1125'", true);
    ASSERT_EQ(2u, open.rows.size());
    EXPECT_EQ(0, open.rows[1].buckets[0].int64);
    EXPECT_EQ(3000000, open.rows[1].mBalance.int64);
    // A payable unit on its own side: credits add.
    const CAgingResult payable = Run("c.sCode = '2202'", false);
    ASSERT_FALSE(payable.rows.empty());
    EXPECT_EQ(5000000, payable.rows.back().buckets[0].int64);
    // The foreign analysis of the receivable scope ages the subjects of
    // the currency alone, at the cut-off period's rate.
    {
        CAgingQuery q;
        q.codes = {CodeId("1122"), CodeId("1125"), CodeId("1126")};
        q.cutoff = COleDateTime(2003, 6, 30, 0, 0, 0);
        q.bForeign = true;
        CAgingResult f;
        ASSERT_TRUE(RunAging(g_pDB, kUnitParty, q, f));
        ASSERT_EQ(1u, f.rows.size());
        EXPECT_EQ(2, f.rows[0].keys[0]);
        EXPECT_EQ(100000, f.rows[0].buckets[0].int64);
        ASSERT_TRUE(f.rows[0].mHome.has_value());
        EXPECT_EQ(750000, f.rows[0].mHome->int64);
    }
    // No subject: nothing aged.
    CAgingResult none;
    ASSERT_TRUE(RunAging(g_pDB, kUnitParty, CAgingQuery(), none));
    EXPECT_TRUE(none.rows.empty());
}

// Every aging the engine gives keeps its promise (each row's buckets sum to
// its balance, the totals and the balance are the rows' sums); a result
// with one bucket, total or balance off breaks it.
TEST_P(UnitAgingTest, EveryAgingsBucketsSumToItsBalance)
{
    for (const std::string scope : {"c.sCode = '1125'", "c.sCode = '2202'", "c.sAssBook LIKE '%B%'"})
        for (bool open : {false, true}) {
            SCOPED_TRACE(scope + (open ? " open lines" : " all lines"));
            const CAgingResult got = Run(scope, open);
            ASSERT_FALSE(got.rows.empty());
            EXPECT_TRUE(AgingBalances(got));
            CAgingResult bucket = got;
            bucket.rows[0].buckets[1].int64 += 100;
            EXPECT_FALSE(AgingBalances(bucket));
            CAgingResult total = got;
            total.totals[0].int64 -= 1;
            EXPECT_FALSE(AgingBalances(total));
            CAgingResult balance = got;
            balance.mBalance.int64 += 100;
            EXPECT_FALSE(AgingBalances(balance));
        }
}

DBTEST_ENGINES(UnitAgingTest);

// A unit account whose items of several dates are partly cleared (by hand
// and by matching, each unit's last line among them) carried into the next
// year: each open item keeps its own date, so the new year's aging buckets
// every unit's balance by those dates (against plain SQL over the new year,
// and over the old year's uncleared lines at the same cut-off); a carried
// item cleared by the matching run against a payment of the new year
// leaves the aging.
class UnitAgingNextYearTest : public ClearingTest
{
protected:
    void SetUpSet() override
    {
        const LONG invoice = Line("2003-02-10", "1125", true, "400", "单位=001");
        Line("2003-09-15", "1125", true, "250.55", "单位=001");
        Line("2003-12-20", "1125", true, "99.99", "单位=001");
        const LONG paid = Line("2003-11-20", "1125", false, "400", "单位=001");
        Line("2003-03-01", "1125", true, "300", "单位=002");
        const LONG billed = Line("2003-10-01", "1125", true, "70.10", "单位=002");
        const LONG settled = Line("2003-12-05", "1125", false, "70.10", "单位=002");
        Exec("UPDATE RegSub SET byFlag = 1 WHERE lId IN (" + std::to_string(invoice) + ", " + std::to_string(paid) +
             ")");
        Exec("UPDATE RegSub SET byFlag = 2 WHERE lId IN (" + std::to_string(billed) + ", " + std::to_string(settled) +
             ")");
        m_nextName = m_set.YearName().substr(0, m_set.YearName().size() - 4) + "2004";
    }
    void TearDownSet() override
    {
        if (GetParam() == localsql::EngineKind::Postgres)
            dbtest::DropPostgresDatabase(m_nextName);
        else
            for (const char* tail : {".db", ".db-wal", ".db-shm"})
                std::filesystem::remove(m_set.Folder() + "/" + m_nextName + tail);
    }
    // The aging of 1125 on the database current in g_pDB.
    CAgingResult Aging(const COleDateTime& cutoff, bool bOpenOnly)
    {
        CAgingQuery q;
        q.codes = {CodeId("1125")};
        q.cutoff = cutoff;
        q.bUnclearedOnly = bOpenOnly;
        CAgingResult out;
        EXPECT_TRUE(RunAging(g_pDB, kUnitParty, q, out));
        return out;
    }
    // The plain-SQL aging of 1125 at the end of January 2004 over a year's
    // database, in the default periods.
    static std::map<long, CUnitAgeRow> Oracle(localsql::CSQLDB& year, bool bOpenOnly)
    {
        return UnitAgingOracle(year, "c.sCode = '1125'", "2004-01-31", {30, 60, 90, 120, 365}, bOpenOnly);
    }
    static void Expect(const std::map<long, CUnitAgeRow>& want, const CAgingResult& got)
    {
        ASSERT_EQ(want.size(), got.rows.size());
        size_t i = 0;
        for (const auto& [unit, w] : want) {
            SCOPED_TRACE(unit);
            const CAgingRow& r = got.rows[i++];
            EXPECT_EQ(unit, r.keys[0]);
            for (size_t b = 0; b < 6; ++b)
                EXPECT_EQ(w.buckets[b], r.buckets[b].int64) << b;
            EXPECT_EQ(w.total < 0 ? -w.total : w.total, r.mBalance.int64);
        }
    }
    LONG UnitId(const std::string& code)
    {
        return static_cast<LONG>(std::atol(Cell("SELECT lId FROM Enter WHERE sEnterId = '" + code + "'").c_str()));
    }
    std::string m_nextName;
};

TEST_P(UnitAgingNextYearTest, EachOpenItemAgesByItsOwnDateInTheNewYear)
{
    const COleDateTime newCutoff(2004, 1, 31, 0, 0, 0);
    // The old year's uncleared lines as they age at the new cut-off.
    const auto oldOpen = Oracle(m_set.Year(), true);
    ASSERT_EQ(2u, oldOpen.size());
    {
        const mx::MessageBoxPresenter previous =
            mx::SetMessageBoxPresenter([](HWND, const CString&, const CString&, UINT) { return IDOK; });
        CCreateNextAccount run;
        const int made = run.AddNewAccount();
        mx::SetMessageBoxPresenter(previous);
        ASSERT_EQ(1, made);
    }
    localsql::CSQLDB next;
    ASSERT_EQ(0, next.Open(m_nextName.c_str(), "", "", m_set.YearOptions().c_str())) << next.GetErrorInfo();
    const auto nextAll = Oracle(next, false), nextOpen = Oracle(next, true);
    next.Close();
    ASSERT_EQ(2u, nextAll.size());
    // 001: 250.55 of 09-15 is 138 days old (121-365天), 99.99 of 12-20 42
    // days (31-60天); 002: 300 of 03-01 336 days. Nothing in 1-30天, where
    // one line a unit dated 12-31 put everything.
    const LONG unit1 = UnitId("001"), unit2 = UnitId("002");
    EXPECT_EQ((std::array<std::int64_t, 6>{0, 999900, 0, 0, 2505500, 0}), nextAll.at(unit1).buckets);
    EXPECT_EQ((std::array<std::int64_t, 6>{0, 0, 0, 0, 3000000, 0}), nextAll.at(unit2).buckets);
    for (const auto* want : {&nextAll, &nextOpen})
        for (const auto& [unit, w] : *want)
            EXPECT_EQ(oldOpen.at(unit).buckets, w.buckets) << unit;

    // The new year's aging windows' engine agrees, of all lines and of the
    // uncleared ones.
    ASSERT_TRUE(m_set.NextYear());
    basetest::CLogIn how;
    how.month = 1;
    std::string why;
    ASSERT_TRUE(m_set.LogIn(how, why)) << why;
    Expect(nextAll, Aging(newCutoff, false));
    Expect(nextOpen, Aging(newCutoff, true));

    // 001 pays the invoice of 09-15 in January; the matching run clears the
    // carried item against the payment, and only 99.99 stays open.
    const LONG carried = std::atol(Cell("SELECT s.lId FROM RegSub s WHERE s.bBegin = 1 AND s.mMoney = 250.55").c_str());
    ASSERT_NE(0, carried);
    const LONG payment = Line("2004-01-15", "1125", false, "250.55", "单位=001");
    CMatchRun matched;
    ASSERT_TRUE(RunAutoMatch(g_pDB, kUnitParty, {unit1}, matched));
    EXPECT_TRUE(matched.failures.empty());
    EXPECT_EQ(2, Flag(carried));
    EXPECT_EQ(2, Flag(payment));
    const auto open = Oracle(m_set.Year(), true);
    Expect(open, Aging(newCutoff, true));
    ASSERT_EQ(1u, open.count(unit1));
    EXPECT_EQ((std::array<std::int64_t, 6>{0, 999900, 0, 0, 0, 0}), open.at(unit1).buckets);
}

DBTEST_ENGINES(UnitAgingNextYearTest);

class UnitAgingWindowTest : public UnitAgingTest
{
protected:
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        UnitAgingTest::SetUpSet();
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        if (HWND w = ::FindWindow(nullptr, "单位往来帐龄分析"))
            ::DestroyWindow(w);
        mx::ui::PumpMessages();
    }
};

// From the navigator's command: the scope's radios, the cut-off date and the
// unit periods through the controls; the grid against the engine, printed
// and exported; a payable scope without a payable subject refused.
TEST_P(UnitAgingWindowTest, ScopesPeriodsGridPrintAndExport)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Exec("DELETE FROM _Ages");
    // The person periods, repaired to their five defaults.
    CAgeLengths l{};
    ASSERT_TRUE(ReadAgePeriods(g_pDB, kPersonParty, l));
    auto personRows = [&] {
        std::string rows;
        for (int k = 1; k <= 5; ++k) {
            const std::string at = " FROM _Ages WHERE byType = 0 AND nNumber = " + std::to_string(k);
            rows += Cell("SELECT lId" + at) + ":" + Cell("SELECT lLength" + at) + " ";
        }
        return rows + Cell("SELECT COUNT(*) FROM _Ages WHERE byType = 0");
    };
    const std::string persons = personRows();
    std::string opened;
    t::SetDialogScript(CUnitYearsQueryDlg::IDD, [&](CWnd* d) {
        auto* q = static_cast<CUnitYearsQueryDlg*>(d);
        HWND h = d->m_hWnd;
        char date[32] = {};
        ::GetWindowText(::GetDlgItem(h, CUnitYearsQueryDlg::IDC_DATE), date, sizeof date);
        opened = date;
        t::Click(::GetDlgItem(h, CUnitYearsQueryDlg::IDC_SCOPE_RECEIVABLE));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, CUnitYearsQueryDlg::IDC_SUBJECT)));
        // 1126 is kept in USD: the receivable scope offers it.
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, CUnitYearsQueryDlg::IDC_FOREIGN)));
        // The unit periods: the first one 30 → 31 moves the 31-day line.
        q->OnAgeCellEdited(0, 1, "31");
        EXPECT_STREQ("1-31天", q->m_grid.GetCellText(0, 0).GetString());
        ::SetWindowText(::GetDlgItem(h, CUnitYearsQueryDlg::IDC_DATE), "2003.06.30");
        t::Click(::GetDlgItem(h, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(AssistantWindow::UnitYears));
    t::ClearDialogScripts();
    // The cut-off starts at the business date, not the computer's.
    EXPECT_EQ(COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0)
                  .Format("%Y.%m.%d")
                  .GetString(),
              opened);
    mx::ui::PumpMessages();
    HWND hw = ::FindWindow(nullptr, "单位往来帐龄分析");
    ASSERT_NE(nullptr, hw);
    auto* w = dynamic_cast<CUnitYearsResultDlg*>(CWnd::FromHandle(hw));
    ASSERT_NE(nullptr, w);
    // Written on OK to the unit rows; the person rows as they were.
    EXPECT_EQ("31", Cell("SELECT lLength FROM _Ages WHERE byType = 1 AND nNumber = 1"));
    EXPECT_EQ(persons, personRows());
    const auto want = UnitAgingOracle(m_set.Year(), "c.bDirect <> 0", "2003-06-30", {31, 60, 90, 120, 365}, false);
    const CAgingResult& r = w->Result();
    ASSERT_EQ(want.size(), r.rows.size());
    CMxGrid& g = w->m_grid;
    ASSERT_EQ(static_cast<LONG>(want.size() + 3), g.GetRowCount());
    EXPECT_STREQ("001", g.GetCellText(0, 0).GetString());
    EXPECT_STREQ("东方公司", g.GetCellText(0, 1).GetString());
    // 001 on 1125 and 1122: 100 + 200 + 400 (now 31 days is in 1-31天) +
    // 80.25.
    EXPECT_EQ(7802500, r.rows[0].buckets[0].int64);
    EXPECT_EQ(want.at(1).buckets[0], r.rows[0].buckets[0].int64);
    const LONG n = static_cast<LONG>(want.size());
    EXPECT_STREQ("客户数量", g.GetCellText(n, 1).GetString());
    // The counts are whole numbers, in the amount columns as well.
    EXPECT_EQ(std::to_string(want.size()), g.GetCellText(n, 2).GetString());
    for (int b = 0; b < kAgeBuckets; ++b) {
        if (r.counts[static_cast<size_t>(b)]) {
            EXPECT_EQ(std::to_string(r.counts[static_cast<size_t>(b)]), g.GetCellText(n, 3 + b).GetString()) << b;
        }
    }
    EXPECT_STREQ("合计", g.GetCellText(n + 1, 1).GetString());
    EXPECT_STREQ("百分比(%)", g.GetCellText(n + 2, 1).GetString());
    const std::string out = t::OutputFolder();
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (out + "/UnitYears.png").c_str()));
    const std::string text = auxtest::PrintedText(w, out + "/unityearsprint");
    for (const char* want : {"单位往来帐龄分析", "东方公司", "科目:应收科目", "1-31天"})
        EXPECT_NE(text.find(mx::ToUtf8(want)), std::string::npos) << want << "\n"
                                                                  << text;
    const std::string cells = auxtest::ExportedCells(w, out + "/UnitYears.xlsx");
    for (const char* want : {"单位编码", "东方公司", "客户数量"})
        EXPECT_NE(cells.find(mx::ToUtf8(want)), std::string::npos) << want << "\n"
                                                                   << cells;
    // 查询 opens the conditions on the cut-off taken.
    std::string again;
    t::SetDialogScript(CUnitYearsQueryDlg::IDD, [&](CWnd* d) {
        char date[32] = {};
        ::GetWindowText(::GetDlgItem(d->m_hWnd, CUnitYearsQueryDlg::IDC_DATE), date, sizeof date);
        again = date;
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    w->OnCommandQuery();
    t::ClearDialogScripts();
    EXPECT_EQ("2003.06.30", again);
    w->DestroyWindow();
    mx::ui::PumpMessages();

    // No payable subject: the payable scope is refused and ages nothing.
    Exec("UPDATE Code SET bDirect = 1 WHERE sAssBook LIKE '%B%'");
    bool refused = false;
    t::SetDialogScript(CUnitYearsQueryDlg::IDD, [&](CWnd* d) {
        HWND h = d->m_hWnd;
        t::Click(::GetDlgItem(h, CUnitYearsQueryDlg::IDC_SCOPE_PAYABLE));
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(h, IDOK));
        refused = ::IsWindow(h) && ::IsWindowVisible(h);
        EXPECT_STREQ("没有应付单位往来科目。", boxes.Boxes().back().text.GetString());
        t::Click(::GetDlgItem(h, IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, RunAssistantWindow(AssistantWindow::UnitYears));
    EXPECT_TRUE(refused);
    EXPECT_EQ(nullptr, ::FindWindow(nullptr, "单位往来帐龄分析"));
}

DBTEST_ENGINES(UnitAgingWindowTest);


// The unit statement against plain SQL: the unit's posted lines of the
// scope's subjects dated on or before the cut-off, the cleared ones when
// asked; their ids in date, voucher and line order and the two totals.
struct CStatementWant
{
    std::vector<long> ids;
    std::int64_t debit = 0, credit = 0;
};
CStatementWant StatementOracle(localsql::CSQLDB& year, const std::string& scope, long unit, const std::string& cutoff,
                               bool bIncludeCleared)
{
    const std::string sql = "SELECT s.lId, s.bDirect, s.mMoney FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId JOIN "
                            "Code c ON c.lId = s.lCodeId WHERE m.byFlag = 0 AND c.sAssBook LIKE '%B%' AND c.lId > 0 AND "
                            "c.bEnd <> 0 AND " +
                            scope + " AND s.lEnterId = " + std::to_string(unit) + " AND m.dtBill < '" + cutoff + "'" +
                            (bIncludeCleared ? "" : " AND s.byFlag = 0") +
                            " ORDER BY m.dtBill, m.sSign, m.lRegId, s.lTieId, s.nRow, s.lId";
    char** cells = nullptr;
    int nc = 0, nr = 0;
    EXPECT_EQ(0, year.GetData(sql.c_str(), cells, nc, nr)) << sql;
    CStatementWant w;
    for (int r = 0; r < nr; ++r) {
        char** row = cells + static_cast<std::size_t>(r) * static_cast<std::size_t>(nc);
        w.ids.push_back(std::stol(row[0]));
        std::int64_t m = 0;
        EXPECT_TRUE(basetest::ParseMoney(row[2], m)) << row[2];
        (std::string(row[1]) != "0" ? w.debit : w.credit) += m;
    }
    year.ReleaseBuffer(cells, nc, nr);
    return w;
}

using UnitStatementTest = UnitAgingWindowTest;

// From the navigator's command, conditions through the controls: a line on
// the cut-off day is in, a later one out; the receivable scope over every
// debit-side unit subject; cleared lines left out when asked; equal totals
// a zero balance on the credit side; a subject kept in a quantity (and one
// in a currency) shows money only. Unknown and empty units are refused;
// printed and exported.
TEST_P(UnitStatementTest, LinesTotalsAndBalanceMatchPlainSql)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Exec("UPDATE Code SET sMeasure = '件' WHERE sCode = '1125'");
    struct Case
    {
        const char* unit;
        long lUnit;
        UINT scope;
        const char* subject;  // scope 指定科目
        std::string where;    // the oracle's subjects
        bool bCleared;
        const char* balance;  // "debit 650.00", "credit 0.00"
    } const cases[] = {
        {"东方公司", 1, CUnitUrgeQueryDlg::IDC_SCOPE_ONE, "单位往来(1125)", "c.sCode = '1125'", true, "debit 650.00"},
        {"南方公司", 2, CUnitUrgeQueryDlg::IDC_SCOPE_RECEIVABLE, "", "c.bDirect <> 0", false, ""},
        {"南方公司", 2, CUnitUrgeQueryDlg::IDC_SCOPE_ONE, "单位往来(1125)", "c.sCode = '1125'", true, "debit 370.00"},
        {"北方工厂", 3, CUnitUrgeQueryDlg::IDC_SCOPE_ONE, "单位往来(1125)", "c.sCode = '1125'", true, "credit 0.00"},
        {"北方工厂", 3, CUnitUrgeQueryDlg::IDC_SCOPE_PAYABLE, "", "c.bDirect = 0", true, ""},
        {"南方公司", 2, CUnitUrgeQueryDlg::IDC_SCOPE_ONE, "单位外币(1126)", "c.sCode = '1126'", true, "debit 75.00"},
    };
    const std::string out = t::OutputFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.where);
        t::SetDialogScript(CUnitUrgeQueryDlg::IDD, [&](CWnd* d) {
            HWND h = d->m_hWnd;
            // Empty and unknown units first.
            boxes.Push(IDOK);
            t::Click(::GetDlgItem(h, IDOK));
            EXPECT_STREQ("单位不能为空", boxes.Boxes().back().text.GetString());
            ::SetWindowText(::GetDlgItem(h, CUnitUrgeQueryDlg::IDC_UNIT), "x' OR '1'='1");
            boxes.Push(IDOK);
            t::Click(::GetDlgItem(h, IDOK));
            EXPECT_STREQ("非法的单位", boxes.Boxes().back().text.GetString());
            ::SetWindowText(::GetDlgItem(h, CUnitUrgeQueryDlg::IDC_UNIT), c.unit);
            // The local date by default.
            char typed[32] = {};
            ::GetWindowText(::GetDlgItem(h, CUnitUrgeQueryDlg::IDC_DATE), typed, sizeof typed);
            EXPECT_STREQ(COleDateTime::GetCurrentTime().Format("%Y.%m.%d").GetString(), typed);
            ::SetWindowText(::GetDlgItem(h, CUnitUrgeQueryDlg::IDC_DATE), "2003.06.30");
            t::Click(::GetDlgItem(h, c.scope));
            HWND s = ::GetDlgItem(h, CUnitUrgeQueryDlg::IDC_SUBJECT);
            EXPECT_EQ(*c.subject != 0, ::IsWindowEnabled(s) != FALSE);
            if (*c.subject) {
                const LRESULT at =
                    ::SendMessage(s, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(c.subject));
                ASSERT_GE(at, 0);
                t::SelectItem(s, static_cast<int>(at));
            }
            if (!c.bCleared)
                t::Click(::GetDlgItem(h, CUnitUrgeQueryDlg::IDC_CLEARED));
            t::Click(::GetDlgItem(h, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(AssistantWindow::UnitUrge));
        t::ClearDialogScripts();
        mx::ui::PumpMessages();
        HWND hw = ::FindWindow(nullptr, "单位往来对帐单");
        ASSERT_NE(nullptr, hw);
        auto* w = dynamic_cast<CUnitUrgeResultDlg*>(CWnd::FromHandle(hw));
        ASSERT_NE(nullptr, w);
        const CStatementWant want = StatementOracle(m_set.Year(), c.where, c.lUnit, "2003-07-01", c.bCleared);
        std::vector<long> ids;
        for (const CClearLine& l : w->Lines())
            ids.push_back(l.lId);
        EXPECT_EQ(want.ids, ids);
        CMxGrid& g = w->m_grid;
        // Money only: 日期, 凭证号数, 摘要, 借方, 贷方, 两清.
        EXPECT_EQ(6, g.GetColCount());
        const CClearColumns& cols = w->Columns();
        ASSERT_EQ(static_cast<LONG>(want.ids.size() + 2), g.GetRowCount());
        const LONG total = static_cast<LONG>(want.ids.size());
        EXPECT_STREQ("合计", g.GetCellText(total, 2).GetString());
        auto money = [](std::int64_t v) {
            char b[32];
            std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v) / 10000.0);
            return std::string(v ? b : "");
        };
        EXPECT_EQ(money(want.debit), NumberText(g.GetCellText(total, cols.nDebitMoney)));
        EXPECT_EQ(money(want.credit), NumberText(g.GetCellText(total, cols.nCreditMoney)));
        EXPECT_STREQ("余额", g.GetCellText(total + 1, 2).GetString());
        const std::int64_t d = want.debit - want.credit;
        const std::string side = d > 0 ? "debit " : "credit ";
        const std::string shown = side + NumberText(g.GetCellText(total + 1, d > 0 ? cols.nDebitMoney : cols.nCreditMoney));
        if (*c.balance) {
            EXPECT_EQ(c.balance, shown);
        }
        EXPECT_EQ(side + (d ? money(d < 0 ? -d : d) : "0.00"), shown);
        for (size_t i = 0; i < w->Lines().size(); ++i)
            EXPECT_STREQ(w->Lines()[i].nFlag ? "√" : "", g.GetCellText(static_cast<LONG>(i), cols.nClear).GetString());
        if (&c == &cases[0]) {
            EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (out + "/UnitUrge.png").c_str()));
            const std::string text = auxtest::PrintedText(w, out + "/uniturgeprint");
            for (const char* s : {"单位往来对帐单", "截止日期:2003.06.30", "东方公司", "单位往来(1125)"})
                EXPECT_NE(text.find(mx::ToUtf8(s)), std::string::npos) << s << "\n"
                                                                       << text;
            const std::string cells = auxtest::ExportedCells(w, out + "/UnitUrge.xlsx");
            for (const char* s : {"合计", "余额", "650"})
                EXPECT_NE(cells.find(mx::ToUtf8(s)), std::string::npos) << s << "\n"
                                                                        << cells;
        }
        w->DestroyWindow();
        mx::ui::PumpMessages();
    }
}

DBTEST_ENGINES(UnitStatementTest);

// The calendar under the date pick button of the conditions with a cut-off
// date: it opens on the edit's date, on today when the edit holds none, and
// writes the chosen day back in the dialog's own form; Cancel leaves the edit.
TEST_P(UnitStatementTest, TheCalendarOpensOnTheEditsDateAndWritesTheChosenDayInTheDialogsForm)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct Dialog
    {
        UINT nTemplate;
        const char* chosen;  // 2003-06-15 in the dialog's form
        std::function<INT_PTR()> run;
    };
    const Dialog dialogs[] = {
        {CUnitUrgeQueryDlg::IDD, "2003.06.15", [] { return CUnitUrgeQueryDlg(nullptr).DoModal(); }},
        {CUnitYearsQueryDlg::IDD, "2003.06.15", [] { return CUnitYearsQueryDlg(nullptr).DoModal(); }},
        {CPersonUrgeQueryDlg::IDD, "2003-06-15", [] { return CPersonUrgeQueryDlg(nullptr).DoModal(); }},
    };
    struct Case
    {
        const char* typed;
        bool bToday;  // the calendar opens on today, else on 2003-04-30
        bool bOk;     // the calendar's OK with 2003-06-15, else Cancel
    };
    const Case cases[] = {
        {"2003-04-30", false, true},
        {"2003.04.30", false, false},
        {"不是日期", true, true},
        {"", true, false},
    };
    constexpr UINT kDate = 2101, kPick = 2001;
    for (const Dialog& d : dialogs)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(d.nTemplate) + " " + c.typed);
            COleDateTime opened;
            bool calendar = false;
            std::string after;
            t::SetDialogScript(CDlgMscal::IDD, [&](CWnd* cal) {
                calendar = true;
                auto* m = static_cast<CDlgMscal*>(cal);
                opened = m->m_dtDate;
                m->m_dtDate = COleDateTime(2003, 6, 15, 0, 0, 0);
                m->EndDialog(c.bOk ? IDOK : IDCANCEL);
            });
            t::SetDialogScript(d.nTemplate, [&](CWnd* q) {
                HWND h = q->m_hWnd;
                ::SetWindowText(::GetDlgItem(h, kDate), c.typed);
                t::Click(::GetDlgItem(h, kPick));
                char text[64] = {};
                ::GetWindowText(::GetDlgItem(h, kDate), text, sizeof text);
                after = text;
                static_cast<CDialog*>(q)->EndDialog(IDCANCEL);
            });
            EXPECT_EQ(IDCANCEL, d.run());
            t::ClearDialogScripts();
            ASSERT_TRUE(calendar);
            const COleDateTime today = COleDateTime::GetCurrentTime();
            const COleDateTime want = c.bToday ? today : COleDateTime(2003, 4, 30, 0, 0, 0);
            EXPECT_EQ(want.GetYear(), opened.GetYear());
            EXPECT_EQ(want.GetMonth(), opened.GetMonth());
            EXPECT_EQ(want.GetDay(), opened.GetDay());
            EXPECT_EQ(c.bOk ? std::string(d.chosen) : std::string(c.typed), after);
        }
    EXPECT_TRUE(boxes.Boxes().empty());
}


// The unit clearing window over the matching fixture's unit lines and a
// group of 0.10 + 0.20 against 0.30 (one with 行政部, one with a salesman).
class UnitClearWindowTest : public MatchTest
{
protected:
    // Rights from the login's rights string.
    const char* StartMode() const override { return nullptr; }
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        MatchTest::SetUpSet();
        m_ten = Line("2003-05-02", "1125", true, "0.10", "单位=001 部门=01");
        m_twenty = Line("2003-05-03", "1125", true, "0.20", "单位=001");
        m_thirty = Line("2003-05-31", "1125", false, "0.30", "单位=001");
        // After the cut-off; its document number keeps it out of the group.
        Line("2003-06-01", "1125", true, "9", "单位=001", "J1");
        Exec("UPDATE RegSub SET sName = '赵六' WHERE lId = " + std::to_string(m_twenty));
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        if (HWND w = ::FindWindow(nullptr, "单位往来_单位往来两清"))
            ::DestroyWindow(w);
        if (g_pUnitRemainSubjectResultDlg && g_pUnitRemainSubjectResultDlg->GetSafeHwnd())
            g_pUnitRemainSubjectResultDlg->DestroyWindow();
        mx::ui::PumpMessages();
    }
    // The plain-SQL listing: the unit's posted lines of 1125 before June.
    std::vector<LONG> Oracle()
    {
        const std::string sql = "SELECT s.lId FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId JOIN Code c ON c.lId = "
                                "s.lCodeId WHERE m.byFlag = 0 AND c.sCode = '1125' AND s.lEnterId = 1 AND m.dtBill < "
                                "'2003-06-01' ORDER BY m.dtBill, m.sSign, m.lRegId, s.lTieId, s.nRow, s.lId";
        char** cells = nullptr;
        int nc = 0, nr = 0;
        EXPECT_EQ(0, m_set.Year().GetData(sql.c_str(), cells, nc, nr));
        std::vector<LONG> ids;
        for (int r = 0; r < nr; ++r)
            ids.push_back(std::atol(cells[r * nc]));
        m_set.Year().ReleaseBuffer(cells, nc, nr);
        return ids;
    }
    static LONG RowOf(const CUnitClearResultDlg& w, LONG id)
    {
        for (size_t i = 0; i < w.Lines().size(); ++i)
            if (w.Lines()[i].lId == id)
                return static_cast<LONG>(i);
        return -1;
    }
    void RefuseUpdatesOf(LONG id)
    {
        const std::string n = std::to_string(id);
        if (GetParam() == localsql::EngineKind::Postgres) {
            Exec("CREATE FUNCTION refuse_flag() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                 "LANGUAGE plpgsql");
            Exec("CREATE TRIGGER refuse_flag BEFORE UPDATE ON RegSub FOR EACH ROW WHEN (OLD.lId = " + n +
                 ") EXECUTE FUNCTION refuse_flag()");
        } else {
            Exec("CREATE TRIGGER refuse_flag BEFORE UPDATE OF byFlag ON RegSub WHEN OLD.lId = " + n +
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
    }
    void AllowUpdates()
    {
        if (GetParam() == localsql::EngineKind::Postgres) {
            Exec("DROP TRIGGER refuse_flag ON RegSub");
            Exec("DROP FUNCTION refuse_flag()");
        } else {
            Exec("DROP TRIGGER refuse_flag");
        }
    }
    LONG m_ten = 0, m_twenty = 0, m_thirty = 0;
};

TEST_P(UnitClearWindowTest, FromItsCommandMarksChecksMatchesReopensAndJumps)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string out = t::OutputFolder();
    t::SetDialogScript(CUnitClearQueryDlg::IDD, [&](CWnd* d) {
        HWND h = d->m_hWnd;
        HWND s = ::GetDlgItem(h, CUnitClearQueryDlg::IDC_SUBJECT);
        const LRESULT at =
            ::SendMessage(s, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("单位往来(1125)"));
        ASSERT_GE(at, 0);
        t::SelectItem(s, static_cast<int>(at));
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(h, IDOK));
        EXPECT_STREQ("非法的单位", boxes.Boxes().back().text.GetString());
        ::SetWindowText(::GetDlgItem(h, CUnitClearQueryDlg::IDC_UNIT), "东方公司");
        HWND m = ::GetDlgItem(h, CUnitClearQueryDlg::IDC_MONTH);
        const int n = static_cast<int>(::SendMessage(m, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            if (::SendMessage(m, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 5)
                t::SelectItem(m, i);
        t::Click(::GetDlgItem(h, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(AssistantWindow::UnitClear));
    t::ClearDialogScripts();
    mx::ui::PumpMessages();
    HWND hw = ::FindWindow(nullptr, "单位往来_单位往来两清");
    ASSERT_NE(nullptr, hw);
    auto* pw = dynamic_cast<CUnitClearResultDlg*>(CWnd::FromHandle(hw));
    ASSERT_NE(nullptr, pw);
    CUnitClearResultDlg& w = *pw;
    CMxGrid& g = w.m_grid;
    std::vector<LONG> listed;
    for (const CClearLine& l : w.Lines())
        listed.push_back(l.lId);
    EXPECT_EQ(Oracle(), listed);
    ASSERT_EQ(5u, listed.size());
    const LONG total = static_cast<LONG>(listed.size());
    EXPECT_STREQ("合计", g.GetCellText(total, 2).GetString());
    EXPECT_EQ(6, w.ClearColumn());

    // A double click writes the mark, a second reopens it; the totals row
    // and other columns change nothing.
    const LONG u1 = RowOf(w, m_ids["u1"]);
    DoubleClickCell(g, u1, 6);
    EXPECT_EQ(1, Flag(m_ids["u1"]));
    EXPECT_STREQ("√", g.GetCellText(u1, 6).GetString());
    DoubleClickCell(g, u1, 6);
    EXPECT_EQ(0, Flag(m_ids["u1"]));
    DoubleClickCell(g, total, 6);
    DoubleClickCell(g, u1, 2);
    EXPECT_EQ(0, Flag(m_ids["u1"]));
    // Another connection marked u2 first: refused, the grid shows the mark.
    Exec("UPDATE RegSub SET byFlag = 2 WHERE lId = " + std::to_string(m_ids["u2"]));
    boxes.Push(IDOK);
    DoubleClickCell(g, RowOf(w, m_ids["u2"]), 6);
    EXPECT_STREQ("该分录已被其他用户修改", boxes.Boxes().back().text.GetString());
    EXPECT_EQ(2, Flag(m_ids["u2"]));
    EXPECT_STREQ("○", g.GetCellText(RowOf(w, m_ids["u2"]), 6).GetString());
    Exec("UPDATE RegSub SET byFlag = 0 WHERE lId = " + std::to_string(m_ids["u2"]));
    w.Refresh();

    // One marked debit: the unit's check dialog with the sides.
    DoubleClickCell(g, u1, 6);
    std::string caption, sides;
    t::SetDialogScript(CClearCheckDlg::IDD, [&](CWnd* d) {
        char text[64] = {};
        ::GetWindowText(d->m_hWnd, text, sizeof text);
        caption = text;
        auto* c = static_cast<CClearCheckDlg*>(d);
        sides = std::string(c->m_grid.GetCellText(0, 1).GetString()) + "|" + c->m_grid.GetCellText(0, 2).GetString();
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    ClickToolButton(w, 50063);  // 检查 on the tool bar
    t::ClearDialogScripts();
    EXPECT_EQ("单位两清往来检查", caption);
    EXPECT_EQ("100.00|", sides);
    DoubleClickCell(g, u1, 6);
    EXPECT_EQ(0, Flag(m_ids["u1"]));
    // 0.10 + 0.20 against 0.30 balances exactly.
    for (LONG id : {m_ten, m_twenty, m_thirty})
        DoubleClickCell(g, RowOf(w, id), 6);
    boxes.Push(IDOK);
    ClickToolButton(w, 50063);  // 检查 on the tool bar
    EXPECT_STREQ("往来两清检查平衡", boxes.Boxes().back().text.GetString());
    EXPECT_TRUE(t::RenderToPng(w.m_hWnd, (out + "/UnitClear.png").c_str()));

    // The tabs: the group column after 凭证号数 and its 小计; 查找.
    boxes.Push(IDOK);
    w.SendMessage(WM_COMMAND, ID_MXCMD_FIND);
    EXPECT_STREQ("无须执行定位功能", boxes.Boxes().back().text.GetString());
    w.SendMessage(WM_COMMAND, CUnitClearResultDlg::ID_TAB_DEPT);
    EXPECT_EQ(1, w.Tab());
    EXPECT_EQ(7, w.ClearColumn());
    EXPECT_STREQ("行政部", g.GetCellText(RowOf(w, m_ten), 2).GetString());
    EXPECT_STREQ("部门小计", g.GetCellText(total, 3).GetString());
    std::string values;
    t::SetDialogScript(CClearLocateDlg::IDD, [&](CWnd* d) {
        HWND c = ::GetDlgItem(d->m_hWnd, CClearLocateDlg::IDC_VALUE);
        values = std::to_string(::SendMessage(c, CB_GETCOUNT, 0, 0));
        t::SelectItem(c, 1);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w.SendMessage(WM_COMMAND, ID_MXCMD_FIND);
    t::ClearDialogScripts();
    EXPECT_EQ("2", values);  // the empty entry and 行政部
    w.SendMessage(WM_COMMAND, CUnitClearResultDlg::ID_TAB_SALESMAN);
    EXPECT_STREQ("赵六", g.GetCellText(RowOf(w, m_twenty), 2).GetString());
    EXPECT_STREQ("业务员小计", g.GetCellText(total, 3).GetString());
    w.SendMessage(WM_COMMAND, CUnitClearResultDlg::ID_TAB_PROJECT);
    EXPECT_STREQ("项目小计", g.GetCellText(total, 3).GetString());
    w.SendMessage(WM_COMMAND, CUnitClearResultDlg::ID_TAB_DATE);
    EXPECT_EQ(6, w.ClearColumn());

    // Printed and exported with the marks.
    const std::string text = auxtest::PrintedText(&w, out + "/unitclearprint");
    for (const char* want : {"单位往来两清", "东方公司", "单位往来(1125)", "√"})
        EXPECT_NE(text.find(mx::ToUtf8(want)), std::string::npos) << want << "\n"
                                                                  << text;
    const std::string cells = auxtest::ExportedCells(&w, out + "/UnitClear.xlsx");
    for (const char* want : {"两清", "合计", "√"})
        EXPECT_NE(cells.find(mx::ToUtf8(want)), std::string::npos) << want << "\n"
                                                                   << cells;

    // 反两清 with one unit line refused by a trigger: every mark as it was;
    // then every unit mark open, person marks kept.
    Exec("UPDATE RegSub SET byFlag = 1 WHERE lId = " + std::to_string(m_ids["a1"]));
    Exec("UPDATE RegSub SET byFlag = 2 WHERE lId = " + std::to_string(m_ids["u1"]));
    const std::string before = Cell("SELECT COUNT(*) FROM RegSub WHERE byFlag <> 0");
    RefuseUpdatesOf(m_ten);
    boxes.Push(IDYES);
    boxes.Push(IDOK);
    w.SendMessage(WM_COMMAND, 50029);
    EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("反两清失败"));
    EXPECT_EQ(before, Cell("SELECT COUNT(*) FROM RegSub WHERE byFlag <> 0"));
    EXPECT_EQ(2, Flag(m_ids["u1"]));
    EXPECT_EQ(1, Flag(m_ten));
    AllowUpdates();
    boxes.Push(IDYES);
    w.SendMessage(WM_COMMAND, 50029);
    EXPECT_STREQ("是否对所有单位往来业务进行反两清?", boxes.Boxes().back().text.GetString());
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM RegSub WHERE lEnterId > 0 AND byFlag <> 0"));
    EXPECT_EQ(1, Flag(m_ids["a1"]));

    // 自动对帐 over the units with lines: the unit pair and the group
    // matched, person lines left alone, the currency subject's lines open.
    t::SetDialogScript(CAutoMatchOutcomeDlg::IDD, [&](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDOK)); });
    w.SendMessage(WM_COMMAND, 50061);
    t::ClearDialogScripts();
    mx::ui::PumpMessages();
    for (const char* k : {"u1", "u2", "u3", "u4"})
        EXPECT_EQ(2, Flag(m_ids[k])) << k;
    for (LONG id : {m_ten, m_twenty, m_thirty})
        EXPECT_EQ(2, Flag(id));
    EXPECT_EQ(0, Flag(m_ids["u5"]));
    EXPECT_EQ(1, Flag(m_ids["a1"]));
    EXPECT_EQ(0, Flag(m_ids["a2"]));
    EXPECT_STREQ("○", g.GetCellText(RowOf(w, m_ten), 6).GetString());

    // 联查总帐: refused without right 77; then the subject balance table of
    // the subject to the month.
    char& right = g_lpLogonUserInfo->lpszAuth[mqcw::RightNumber(ERight::UnitBalances) - 1];
    right = 'N';
    boxes.Push(IDOK);
    w.SendMessage(WM_COMMAND, ID_MXCMD_LEDGER);
    EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限"));
    EXPECT_EQ(nullptr, g_pUnitRemainSubjectResultDlg);
    right = 'Y';
    w.SendMessage(WM_COMMAND, ID_MXCMD_LEDGER);
    mx::ui::PumpMessages();
    ASSERT_NE(nullptr, g_pUnitRemainSubjectResultDlg);
    EXPECT_STREQ("1125 单位往来", g_pUnitRemainSubjectResultDlg->m_strSubject.GetString());
    EXPECT_EQ(1, g_pUnitRemainSubjectResultDlg->m_nFirst);
    EXPECT_EQ(5, g_pUnitRemainSubjectResultDlg->m_nLast);
}

DBTEST_ENGINES(UnitClearWindowTest);

}  // namespace
