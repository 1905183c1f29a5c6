// Guards the posting run against a half-done posting (a failure at any
// statement must leave every table as it was), vouchers posted that another
// workstation changed, unbalanced or erroneous vouchers posted, a wrong
// poster, openings out of balance at the first posting, later periods
// touched in December, duplicated bank-journal rows, and a posting report
// that takes voided lines or loses ancestors.
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "MqCwQuery.h"
#include "PostingReport.h"
#include "PostingTestSupport.h"
#include "SqlTestSupport.h"

namespace {

using namespace posttest;
using savetest::Rows;

// A report's reader on the test's connection, as the posting run's reads.
bool ReadRows(const CString& sql, CCertificRows& rows) { return MqCwQueryRows(g_pDB, sql.GetString(), rows); }

constexpr const char* kFailed = "记帐失败,所选凭证均未记帐!";
constexpr const char* kChanged = "凭证已被修改,请重新选择记帐范围!";

// ---- the report ----

TEST_P(PostingTest, ReportMergesAncestorsAndLeavesVoidedLinesOut)
{
    const DWORD a = Voucher("2003-01-05 记 22210101 借 30.00 / 22210102 贷 10.00 / 1001 贷 20.00");
    const DWORD b = Voucher("2003-01-06 记 140501 借 12.50 数量=2.5 / 100202 贷 12.50 外币=1.8 / 1122 借 1 单位=001 / "
                            "1122 贷 1 单位=002");
    const DWORD voided = Voucher("2003-01-07 记 1001 借 999 / 4001 贷 999 void");
    g_pDB->DBSelect(g_lpszMqZwDBName);
    CPostingReport report;
    ASSERT_EQ(CPostingReport::ReportOk, report.Build(g_pDB, {a, b, voided}));
    std::vector<std::string> got;
    for (const CPostingRow& r : report.Posting()) {
        CString s;
        s.Format("%s %lld %lld %lld %lld %lld %lld %d", r.sCode.GetString(),
                 static_cast<long long>(r.mDebit.int64 / 100), static_cast<long long>(r.mCredit.int64 / 100),
                 static_cast<long long>(r.mFDebit.int64 / 100), static_cast<long long>(r.mFCredit.int64 / 100),
                 r.qDebit, r.qCredit, r.bLeaf ? 1 : 0);
        got.push_back(s.GetString());
    }
    const std::vector<std::string> want = {
        "1001 0 2000 0 0 0 0 1",
        "1002 0 1250 0 0 0 0 0",
        "100202 0 1250 0 180 0 0 1",
        "1122 100 100 0 0 0 0 1",
        "1405 1250 0 0 0 0 0 0",
        "140501 1250 0 0 0 2500000 0 1",
        "2221 3000 1000 0 0 0 0 0",
        "222101 3000 1000 0 0 0 0 0",
        "22210101 3000 0 0 0 0 0 1",
        "22210102 0 1000 0 0 0 0 1",
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(report.PostingDebit().int64, 435000);
    EXPECT_EQ(report.PostingCredit().int64, 435000);
    // One auxiliary row per key; the voided voucher's lines in neither report.
    ASSERT_EQ(report.Auxiliary().size(), 7u);
    std::map<LONG, std::int64_t> units;
    for (const CPostingRow& r : report.Auxiliary())
        if (r.lEnterId)
            units[r.lEnterId] = r.mDebit.int64 - r.mCredit.int64;
    EXPECT_EQ(units, (std::map<LONG, std::int64_t>{{1, 10000}, {2, -10000}}));
    EXPECT_EQ(report.Lines(), 7);
    EXPECT_NE(std::string(report.AccountList().GetString()).find(" lCodeId IN ("), std::string::npos);

    // The chart is read for the lines' accounts and their ancestors alone.
    size_t chartRows = 0;
    const CPostingReport::CReader counting = [&chartRows](const CString& sql, CCertificRows& rows) {
        const bool ok = ReadRows(sql, rows);
        if (std::string(sql.GetString()).find(" FROM Code ") != std::string::npos)
            chartRows += rows.size();
        return ok;
    };
    CPostingReport again;
    ASSERT_EQ(CPostingReport::ReportOk, again.Build(counting, {a, b, voided}));
    EXPECT_EQ(again.Posting().size(), want.size());
    EXPECT_EQ(chartRows, want.size());
    EXPECT_LT(want.size(), static_cast<size_t>(Num("SELECT COUNT(*) FROM Code")));

    // An account gone from the chart stops the report.
    Exec("DELETE FROM Code WHERE sCode = '2221'");
    EXPECT_EQ(CPostingReport::ReportNoAccount, report.Build(g_pDB, {a}));
    EXPECT_FALSE(report.Complete());
    EXPECT_EQ(std::string(report.Message().GetString()), "科目表内没有该科目!");
}

// The run's report from the engine's grouped lines is the report of the
// lines themselves: quantities, foreign amounts, repeated amounts, classes
// that differ only in case, voided lines left out. The lines tell which
// optional keys they use; grouped on those alone, or on every key, the
// report is the same.
struct GroupedCase
{
    const char* name;
    std::vector<const char*> vouchers;  // a voucher ending " void" is read by the lines' report only
    unsigned used;                      // the optional keys the lines use
};

const GroupedCase kGrouped[] = {
    {"quantities, units, items and classes",
     {"2003-01-06 记 140501 借 12.50 数量=2.5 / 140501 借 12.50 数量=2.5 / 100202 贷 25.00 外币=1.8 / 1122 借 1 "
      "单位=001 / 1122 贷 1 单位=002",
      "2003-01-07 记 6001 借 0.0001 项目=01:001 / 6001 借 0.0002 项目=01:001 / 1001 贷 0.0003",
      "2003-01-08 记 1001 借 999 / 4001 贷 999 void"},
     1u | 2u | 16u | 32u},
    {"departments only", {"2003-01-09 记 6602 借 30 部门=01 / 6602 借 20 部门=02 / 6602 借 5 部门=01 / 1001 贷 55"}, 4u},
    // A person's line carries the person's department too.
    {"persons", {"2003-01-09 记 1221 借 5 个人=001 / 1221 借 6 个人=001 / 1001 贷 11"}, 4u | 8u},
    {"no key but account and side", {"2003-01-10 记 1001 借 7 / 1001 借 3 / 4001 贷 10 外币=2", "2003-01-11 记 4001 借 4 / 1001 贷 4"}, 0u},
};

TEST_P(PostingTest, GroupedLinesMakeTheReportTheLinesMake)
{
    const CPostingReport::CReader read = ReadRows;
    auto text = [](const std::vector<CPostingRow>& rows) {
        std::vector<std::string> out;
        for (const CPostingRow& r : rows) {
            CString s;
            s.Format("%s %d %d %d %d %s|%lld %lld %lld %lld %lld %lld", r.sCode.GetString(), static_cast<int>(r.lItemId),
                     static_cast<int>(r.lDeptId), static_cast<int>(r.lPersonId), static_cast<int>(r.lEnterId),
                     r.sItemId.GetString(), static_cast<long long>(r.mDebit.int64),
                     static_cast<long long>(r.mCredit.int64), static_cast<long long>(r.mFDebit.int64),
                     static_cast<long long>(r.mFCredit.int64), r.qDebit, r.qCredit);
            out.push_back(s.GetString());
        }
        return out;
    };
    bool first = true;
    for (const GroupedCase& c : kGrouped) {
        SCOPED_TRACE(c.name);
        std::vector<DWORD> all;
        CString counted;
        for (const char* v : c.vouchers) {
            all.push_back(Voucher(v));
            if (!std::string(v).ends_with(" void"))
                counted += CString(counted.IsEmpty() ? "" : ",") + std::to_string(all.back()).c_str();
        }
        if (first) {
            // Classes that differ only in case stay apart.
            Exec("UPDATE UnregSub SET sItemId = 'ab' WHERE nRow = 1 AND lTieId = " + std::to_string(all[1]));
            Exec("UPDATE UnregSub SET sItemId = 'AB' WHERE nRow = 2 AND lTieId = " + std::to_string(all[1]));
        }
        g_pDB->DBSelect(g_lpszMqZwDBName);
        const CString from = " FROM UnregSub WHERE lTieId IN (" + counted + ")";
        CCertificRows flags;
        ASSERT_TRUE(read("SELECT " + CPostingReport::KeysUsedColumns() + from, flags));
        ASSERT_EQ(flags.size(), 1u);
        ASSERT_EQ(flags[0].size(), static_cast<size_t>(CPostingReport::kOptionalKeys));
        const unsigned used = CPostingReport::KeysUsed(flags[0], 0);
        EXPECT_EQ(used, c.used);

        CPostingReport lines;
        ASSERT_EQ(CPostingReport::ReportOk, lines.Build(g_pDB, all));
        for (unsigned keys : {used, CPostingReport::kAllKeys}) {
            SCOPED_TRACE(keys);
            CCertificRows groups;
            ASSERT_TRUE(read(CPostingReport::GroupedSql(keys, from), groups));
            CPostingReport grouped;
            ASSERT_EQ(CPostingReport::ReportOk, grouped.BuildGrouped(read, groups));
            EXPECT_EQ(text(grouped.Posting()), text(lines.Posting()));
            EXPECT_EQ(text(grouped.Auxiliary()), text(lines.Auxiliary()));
            EXPECT_EQ(grouped.Lines(), lines.Lines());
            EXPECT_EQ(grouped.PostingDebit().int64, lines.PostingDebit().int64);
            EXPECT_EQ(grouped.PostingCredit().int64, lines.PostingCredit().int64);
        }
        if (first) {
            EXPECT_EQ(lines.Lines(), 8);
            EXPECT_EQ(lines.Auxiliary().size(), 7u);  // 'ab' and 'AB' apart
        }
        first = false;
    }
}

// ---- what a run leaves ----

TEST_P(PostingTest, MovesEveryColumnRecordsThePosterAndTheRun)
{
    const DWORD a = Voucher("2003-01-05 收 1001 借 100.25 / 6001 贷 100.25 项目=01:001");
    const DWORD v = Voucher("2003-01-06 记 1122 借 7 单位=001 / 4001 贷 7 void", false);
    const std::string lines = "SELECT lId, lTieId, nRow, sStlNum, lCodeId, bDirect, mMoney, sDigest, sStlId, dtDate, "
                              "lDeptId, lPersonId, lEnterId, lItemId, sBill, sName, dAmount, mForeign, dFrat, byFlag, "
                              "bBegin, sCodeEqual, sItemId FROM ";
    const auto before = Rows(m_set, lines + "UnregSub ORDER BY lId");
    const auto heads = Rows(m_set, "SELECT lId, lTieId, lRegId, byPeroid, dtBill, sSign, lUBill, lUCheck, byFlag "
                                   "FROM UnregMain ORDER BY lId");
    Exec("INSERT INTO Postcond (lId, sSign, byPeroid, lRegId, lIdexId) VALUES (900, '记', 1, 1, 1)");
    // The same voucher chosen twice (a range "2,2") is posted once.
    ASSERT_EQ(CCertificPostRun::PostDone, Post({a, v, a}, 1, 7)) << m_run.Message().GetString();
    EXPECT_EQ(m_run.Posted(), 2);
    EXPECT_EQ(Rows(m_set, lines + "RegSub WHERE lTieId IN (" + std::to_string(a) + "," + std::to_string(v) +
                              ") ORDER BY lId"),
              before);
    EXPECT_EQ(Rows(m_set, "SELECT lId, lTieId, lRegId, byPeroid, dtBill, sSign, lUBill, lUCheck, byFlag FROM RegMain "
                          "WHERE byPeroid > 0 ORDER BY lId"),
              heads);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RegMain WHERE byPeroid > 0 AND lUBook = 7"), "2");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM UnregMain"), "0");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM UnregSub"), "0");
    // Postcond describes this run only, its counter its largest id.
    EXPECT_EQ(Rows(m_set, "SELECT lId, sSign, byPeroid, lRegId, lIdexId FROM Postcond ORDER BY lId"),
              (std::vector<std::string>{std::to_string(a) + "|收|1|1|" + std::to_string(a),
                                        std::to_string(v) + "|记|1|1|" + std::to_string(v)}));
    EXPECT_EQ(Num("SELECT lLastId FROM ABIdTable WHERE sTable = 'Postcond'"), static_cast<LONG>(std::max(a, v)));
    // The voided voucher counts in no balance: 1122 has no movement at all.
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND c.sCode = '1122' AND "
                   "(a.mDebet <> 0 OR a.mCredit <> 0)"),
              "0");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM AssAcc WHERE mDebt <> 0 OR mCredit <> 0"), "1");
    EXPECT_EQ(m_set.BookedClosing("6001", 1), m_set.ExpectedClosing("6001", 1));
    EXPECT_EQ(m_set.BookedClosing("1001", 12), m_set.ExpectedClosing("1001", 12));
}

// A selection names its vouchers: those entered between them stay unposted,
// whether the gap is in the vouchers or only in the ids of their lines (a
// voucher edited after the next was entered took new line ids).
TEST_P(PostingTest, OnlyTheChosenVouchersMoveAcrossGaps)
{
    std::vector<DWORD> v;
    for (const char* amount : {"10", "20", "40", "80", "160"})
        v.push_back(Voucher(std::string("2003-01-05 记 1001 借 ") + amount + " / 4001 贷 " + amount));
    // The first voucher's lines take ids past the last's: the first two are
    // neighbours whose lines are not.
    const LONG past = Num("SELECT MAX(lId) FROM UnregSub") + 10;
    Exec("UPDATE UnregSub SET lId = lId + " + std::to_string(past) + " WHERE lTieId = " + std::to_string(v[0]));
    const std::string unposted = "SELECT lTieId FROM UnregSub ORDER BY lTieId, nRow";
    const std::string posted =
        "SELECT lTieId FROM RegSub WHERE lTieId >= " + std::to_string(v[0]) + " ORDER BY lTieId, nRow";
    auto lines = [&v](std::initializer_list<int> which) {
        std::vector<std::string> out;
        for (int i : which)
            out.insert(out.end(), 2, std::to_string(v[static_cast<size_t>(i)]));
        return out;
    };
    const std::string debit = "SELECT a.mDebet FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND c.sCode = '1001' "
                              "AND a.byPeroid = 1";
    const std::int64_t before = m_set.MoneyCell(debit);

    ASSERT_EQ(CCertificPostRun::PostDone, Post({v[0], v[1]}, 1)) << m_run.Message().GetString();
    EXPECT_EQ(Rows(m_set, unposted), lines({2, 3, 4}));
    EXPECT_EQ(Rows(m_set, posted), lines({0, 1}));
    // A gap in the vouchers chosen.
    ASSERT_EQ(CCertificPostRun::PostDone, Post({v[2], v[4]}, 1)) << m_run.Message().GetString();
    EXPECT_EQ(Rows(m_set, unposted), lines({3}));
    EXPECT_EQ(Rows(m_set, posted), lines({0, 1, 2, 4}));
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM UnregMain"), "1");
    EXPECT_EQ(m_set.MoneyCell(debit) - before, 2300000);

    ASSERT_EQ(CCertificPostRun::PostDone, Post({v[3]}, 1)) << m_run.Message().GetString();
    EXPECT_EQ(Rows(m_set, posted), lines({0, 1, 2, 3, 4}));
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM UnregSub"), "0");
    EXPECT_EQ(m_set.MoneyCell(debit) - before, 3100000);
    EXPECT_EQ(m_set.BookedClosing("1001", 12), m_set.ExpectedClosing("1001", 12));
}

// ---- refusals: nothing moves ----

struct RefusalCase
{
    const char* name;
    const char* change;  // SQL applied after the choice, %d the voucher's lTieId
    int period;
    CCertificPostRun::Result result;
    const char* message;
};

const RefusalCase kRefusals[] = {
    {"unaudited since", "UPDATE UnregMain SET lUCheck = 0 WHERE lTieId = %d", 2,
     CCertificPostRun::PostSelectionChanged, kChanged},
    {"marked erroneous", "UPDATE UnregMain SET byFlag = 2 WHERE lTieId = %d", 2,
     CCertificPostRun::PostSelectionChanged, kChanged},
    {"deleted", "DELETE FROM UnregMain WHERE lTieId = %d", 2, CCertificPostRun::PostSelectionChanged, kChanged},
    {"of another period", "UPDATE UnregMain SET byPeroid = 3 WHERE lTieId = %d", 2,
     CCertificPostRun::PostSelectionChanged, kChanged},
    {"not the first open period", "SELECT %d", 3, CCertificPostRun::PostSelectionChanged, kChanged},
    {"unbalanced", "UPDATE UnregSub SET mMoney = 60 WHERE lTieId = %d AND nRow = 1", 2,
     CCertificPostRun::PostUnbalancedVoucher, "付 - 1 号凭证借贷不平,所选凭证均未记帐!"},
    {"a hundredth of a cent off", "UPDATE UnregSub SET mMoney = 50.0001 WHERE lTieId = %d AND nRow = 2", 2,
     CCertificPostRun::PostUnbalancedVoucher, "付 - 1 号凭证借贷不平,所选凭证均未记帐!"},
    {"debits only", "UPDATE UnregSub SET bDirect = 1 WHERE lTieId = %d", 2, CCertificPostRun::PostUnbalancedVoucher,
     "付 - 1 号凭证借贷不平,所选凭证均未记帐!"},
    {"an account gone from the chart", "UPDATE UnregSub SET lCodeId = 987654 WHERE lTieId = %d AND nRow = 2", 2,
     CCertificPostRun::PostFailed, "记帐失败,所选凭证均未记帐!\n科目表内没有该科目!"},
};

TEST_P(PostingTest, RefusedSelectionsMoveNothing)
{
    Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 1");
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.name);
        const DWORD good = Voucher("2003-02-03 记 1001 借 5 / 4001 贷 5");
        const DWORD bad = Voucher("2003-02-04 付 6602 借 50 部门=01 / 1001 贷 50");
        // What page 2 showed before another workstation changed the voucher.
        g_pDB->DBSelect(g_lpszMqZwDBName);
        CPostingReport shown;
        ASSERT_EQ(CPostingReport::ReportOk, shown.Build(g_pDB, {good, bad}));
        char sql[256];
        std::snprintf(sql, sizeof sql, c.change, static_cast<int>(bad));
        if (std::strncmp(sql, "SELECT", 6) != 0)
            Exec(sql);
        const std::string before = Dump();
        EXPECT_EQ(c.result, Post({good, bad}, c.period));
        EXPECT_EQ(std::string(m_run.Message().GetString()), c.message);
        EXPECT_EQ(Dump(), before);
        Exec("DELETE FROM UnregSub");
        Exec("DELETE FROM UnregMain");
    }
    // A voided voucher needs no audit and may be unbalanced: it counts nowhere.
    const DWORD voided = Voucher("2003-02-05 记 1001 借 5 / 4001 贷 5 void", false);
    Exec("UPDATE UnregSub SET mMoney = 9 WHERE nRow = 1 AND lTieId = " + std::to_string(voided));
    EXPECT_EQ(CCertificPostRun::PostDone, Post({voided}, 2)) << m_run.Message().GetString();
    EXPECT_EQ(m_set.BookedClosing("1001", 12), 10000000);
}

// A run whose lines fail the chart in two ways is refused with the fault of
// its first line, in voucher and line order.
TEST_P(PostingTest, RefusalNamesTheFirstLineAtFault)
{
    struct Case
    {
        const char* voucher;
        const char* message;
    };
    const Case cases[] = {
        {"2003-01-05 记 1001 借 5 / 100202 贷 5 外币=1.8", "记帐失败,所选凭证均未记帐!\n科目表内没有该科目!"},
        {"2003-01-05 记 100202 借 5 外币=1.8 / 1001 贷 5", "记帐失败,所选凭证均未记帐!\n科目的外币不存在!"},
    };
    const std::string exch = Cell("SELECT byExchId FROM Code WHERE sCode = '100202'");
    ASSERT_NE(exch, "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voucher);
        const DWORD first = Voucher(c.voucher);
        const DWORD second = Voucher("2003-01-06 记 1001 借 3 / 4001 贷 3");
        // The line of 1001 in the first voucher points nowhere; the
        // foreign account's currency is gone.
        Exec("UPDATE UnregSub SET lCodeId = 987654 WHERE lTieId = " + std::to_string(first) +
             " AND lCodeId = (SELECT lId FROM Code WHERE sCode = '1001')");
        Exec("UPDATE Code SET byExchId = 77 WHERE sCode = '100202'");
        const std::string before = Dump();
        EXPECT_EQ(CCertificPostRun::PostFailed, Post({first, second}, 1));
        EXPECT_EQ(std::string(m_run.Message().GetString()), c.message);
        EXPECT_EQ(Dump(), before);
        Exec("UPDATE Code SET byExchId = " + exch + " WHERE sCode = '100202'");
        Exec("DELETE FROM UnregSub");
        Exec("DELETE FROM UnregMain");
    }
}

// The year's first posting needs the openings in balance; once a voucher of
// a period is posted the check is over.
TEST_P(PostingTest, FirstPostingChecksTheOpenings)
{
    Exec("UPDATE AccSum SET mBegin = mBegin + 3400.0001 WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '4001')");
    const DWORD a = Voucher("2003-01-05 记 1001 借 5 / 4001 贷 5");
    const std::string before = Dump();
    EXPECT_EQ(CCertificPostRun::PostOpeningUnbalanced, Post({a}, 1));
    EXPECT_EQ(std::string(m_run.Message().GetString()),
              "试算结果不平衡, 差额为-3400.00!\n请到\"期初余额\"中调整后再记帐!");
    EXPECT_EQ(Dump(), before);
    // A hundredth of a cent is a difference too.
    Exec("UPDATE AccSum SET mBegin = mBegin - 3400 WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '4001')");
    EXPECT_EQ(CCertificPostRun::PostOpeningUnbalanced, Post({a}, 1));
    EXPECT_EQ(std::string(m_run.Message().GetString()),
              "试算结果不平衡, 差额为0.00!\n请到\"期初余额\"中调整后再记帐!");
    Exec("UPDATE AccSum SET mBegin = mBegin - 0.0001 WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '4001')");
    ASSERT_EQ(CCertificPostRun::PostDone, Post({a}, 1)) << m_run.Message().GetString();
    Exec("UPDATE AccSum SET mBegin = mBegin + 1 WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '4001')");
    EXPECT_EQ(CCertificPostRun::PostDone, Post({Voucher("2003-01-06 记 1001 借 1 / 4001 贷 1")}, 1));
}

// December has no later period; an account new there gets its one row.
TEST_P(PostingTest, DecemberTouchesNoLaterPeriod)
{
    Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid < 12");
    const DWORD a = Voucher("2003-12-31 记 6602 借 8.88 部门=02 / 1001 贷 8.88");
    ASSERT_EQ(CCertificPostRun::PostDone, Post({a}, 12)) << m_run.Message().GetString();
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND c.sCode = '6602'"), "1");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM AssAcc a, Code c WHERE a.lCodeId = c.lId AND c.sCode = '6602'"), "1");
    EXPECT_EQ(m_set.MoneyCell("SELECT a.mDebet FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND c.sCode = '6602' "
                              "AND a.byPeroid = 12"),
              88800);
    EXPECT_EQ(Cell("SELECT byPeroid FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND c.sCode = '6602'"), "12");
    EXPECT_EQ(m_set.BookedClosing("1001", 12), m_set.ExpectedClosing("1001", 12));
    EXPECT_EQ(m_set.BookedAuxClosing("6602", {"02", "", "", "", ""}), 88800);
}

// The bank journal gets a row per posted line of a marked bank account and
// never a second one; voided vouchers give none.
TEST_P(PostingTest, BankJournalAddsOnlyMissingRows)
{
    MarkBank();
    const DWORD a = Voucher("2003-01-05 收 100201 借 300 / 6001 贷 300 项目=01:001");
    const DWORD v = Voucher("2003-01-06 收 100201 借 5 / 4001 贷 5 void", false);
    ASSERT_EQ(CCertificPostRun::PostDone, Post({a, v}, 1)) << m_run.Message().GetString();
    const std::string entry = "SELECT lCodeId, dtDate, sSign, lCertifId, bDirect, mMoney, byBegin, nRow FROM RecpEnter "
                              "ORDER BY lCertifId, nRow";
    const auto first = Rows(m_set, entry);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("|收|1|1|300"), std::string::npos) << first[0];
    EXPECT_NE(first[0].find("|2|1"), std::string::npos) << first[0];
    const DWORD b = Voucher("2003-01-07 付 6602 借 40 部门=01 / 100201 贷 40");
    ASSERT_EQ(CCertificPostRun::PostDone, Post({b}, 1)) << m_run.Message().GetString();
    const auto second = Rows(m_set, entry);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(Num("SELECT lLastId FROM ABIdTable WHERE sTable = 'RecpEnter'"), Num("SELECT MAX(lId) FROM RecpEnter"));
    // A row lost since is made again by the next run, the others stay.
    Exec("DELETE FROM RecpEnter WHERE sSign = '收'");
    ASSERT_EQ(CCertificPostRun::PostDone, Post({Voucher("2003-01-08 记 1001 借 1 / 4001 贷 1")}, 1));
    EXPECT_EQ(Rows(m_set, entry), second);
}

// ---- one transaction ----

// A fault at any statement of the run (the opening check, the re-read,
// headers, each line batch, AssAcc, AccSum, RecpEnter, the counters, the
// commit) leaves every table as it was and the vouchers unposted.
TEST_P(PostingTest, AFaultAnywhereLeavesEverythingAsItWas)
{
    MarkBank();
    std::vector<DWORD> ties;
    for (int v = 0; v < 4; ++v) {
        std::string text = "2003-01-1" + std::to_string(v) + " 记 100201 借 300 / 1122 贷 300 单位=001";
        for (int l = 0; l < 150; ++l)
            text += " / 140501 借 1.01 数量=0.5 / 1001 贷 1.01";
        ties.push_back(Voucher(text));
    }
    ASSERT_GT(Num("SELECT COUNT(*) FROM UnregSub"), 1001);
    const std::string before = Dump();
    std::set<std::string> failedAt;
    int lineBatches = 0;
    int k = 1;
    for (;; ++k) {
        CCertificTrans::FailStatement(k);
        const CCertificPostRun::Result r = Post(ties, 1);
        if (r == CCertificPostRun::PostDone)
            break;
        ASSERT_EQ(CCertificPostRun::PostFailed, r) << k;
        EXPECT_EQ(std::string(m_run.Message().GetString()).compare(0, std::strlen(kFailed), kFailed), 0);
        ASSERT_EQ(Dump(), before) << "statement " << k;
        std::string step;
        for (const auto& s : m_run.Steps())
            if (s.second <= k)
                step = s.first.GetString();
        failedAt.insert(step);
        lineBatches += step == "lines";
        ASSERT_LT(k, 500);
    }
    CCertificTrans::FailStatement(0);
    for (const char* step : {"check", "headers", "lines", "AssAcc", "AccSum", "RecpEnter", "counters", "commit"})
        EXPECT_EQ(failedAt.count(step), 1u) << step;
    EXPECT_EQ(lineBatches, 2);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM UnregMain"), "0");
    EXPECT_EQ(m_set.BookedClosing("140501", 12), m_set.ExpectedClosing("140501", 12));
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpEnter"), "4");
}

DBTEST_ENGINES(PostingTest);

}  // namespace
