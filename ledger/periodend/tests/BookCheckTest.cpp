// Guards the book check against a discrepancy it misses or invents: each side
// of a leaf against its vouchers, a summary account against its direct
// sub-accounts (never its grandchildren), every auxiliary row shape under the
// books it belongs to and no other, a voided voucher counted, a difference at
// the tolerance reported, a failed read taken as agreement, and the closing's
// chart rule. Every record's two figures are checked against plain SQL over
// AccSum, AssAcc and the voucher lines, which shares no code with the check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BookCheck.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SetTest.h"

namespace {

using namespace mx::termdeal;
using K = ECheckKind;
using S = ECheckSide;

// The four auxiliary books as the operator chooses them.
constexpr CAuxKindSet kAll{EAuxKind::Person, EAuxKind::Unit, EAuxKind::Dept, EAuxKind::Project};
constexpr CAuxKindSet kNone{};

// A record the case expects: kind, account, side, and for a record of one
// auxiliary row the condition on AssAcc that picks it.
struct CWant
{
    K kind;
    const char* code;
    S side;
    const char* auxRow = nullptr;
};

class BookCheckTest : public basetest::CSetTest
{
protected:
    std::string FillRecipe() const override { return "BookCheckTest"; }
    void Fill() override
    {
        for (const char* v : {
                 "2003-01-05 记 1001 借 500 / 6001 贷 500 posted",
                 "2003-01-08 记 1122 借 300 单位=001 / 6001 贷 300 posted",
                 "2003-01-12 记 6602 借 120.35 部门=01 / 1001 贷 120.35 posted",
                 "2003-02-03 记 1221 借 200 个人=001 / 1001 贷 200 posted",
                 "2003-02-09 记 5001 借 250 部门=01 项目=01:001 / 140502 贷 250 posted",
                 "2003-02-15 记 1122 借 999 单位=002 / 6001 贷 999 posted void",
                 "2003-02-20 记 2202 借 100 单位=003 / 100201 贷 100 posted",
                 "2003-03-02 记 1001 借 50 / 4001 贷 50",
             })
            Voucher(v);
    }
    void SetUpSet() override { ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName)); }

    std::string Id(const char* code) { return Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'"); }
    std::int64_t Money(const std::string& sql) { return m_set.MoneyCell(sql); }

    // ---- the oracle: plain SQL over the tables ----
    std::string Row(const char* code, int month)
    {
        return "FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND c.sCode = '" + std::string(code) +
               "' AND a.byPeroid = " + std::to_string(month);
    }
    std::int64_t Ledger(const char* code, S side, int month)
    {
        const char* v = side == S::Debit    ? "a.mDebet"
                        : side == S::Credit ? "a.mCredit"
                                            : "a.mBegin + (c.bDirect * 2 - 1) * (a.mDebet - a.mCredit)";
        return Money(std::string("SELECT ") + v + " " + Row(code, month));
    }
    // Posted lines of the month, voided vouchers and the opening voucher aside.
    std::int64_t Lines(const char* code, bool debit, int month)
    {
        return Money("SELECT COALESCE(SUM(s.mMoney), 0) FROM RegSub s, RegMain m WHERE s.lTieId = m.lTieId AND "
                     "m.byFlag = 0 AND m.byPeroid = " +
                     std::to_string(month) + " AND m.byPeroid > 0 AND s.bDirect = " + (debit ? "1" : "0") +
                     " AND s.lCodeId = " + Id(code));
    }
    // The direct sub-accounts' figure of a summary account.
    std::int64_t Children(const char* code, S side, int month)
    {
        const char* v = side == S::Debit    ? "a.mDebet"
                        : side == S::Credit ? "a.mCredit"
                                            : "a.mBegin + (c.bDirect * 2 - 1) * (a.mDebet - a.mCredit)";
        return Money(std::string("SELECT COALESCE(SUM(") + v +
                     "), 0) FROM AccSum a, Code c, Code p WHERE a.lCodeId = c.lId AND p.sCode = '" + code +
                     "' AND c.sCode LIKE p.sCode || '%' AND c.byGrade = p.byGrade + 1 AND a.byPeroid = " +
                     std::to_string(month));
    }
    // The AssAcc filter of the chosen books, written out as shapes.
    static std::string AuxFilter(CAuxKindSet books)
    {
        if (books == kAll)
            return "1 = 1";
        std::string f;
        const auto add = [&](const char* shape) { f += (f.empty() ? "(" : " OR (") + std::string(shape) + ")"; };
        if (books.Has(EAuxKind::Dept))
            add("lItemId = 0 AND lDeptId <> 0 AND lPersonId = 0 AND lEnterId = 0 AND sItemId = ''");
        if (books.Has(EAuxKind::Person))
            add("lItemId = 0 AND lDeptId <> 0 AND lPersonId <> 0 AND lEnterId = 0 AND sItemId = ''");
        if (books.Has(EAuxKind::Unit)) {
            add("lItemId = 0 AND lDeptId = 0 AND lPersonId = 0 AND lEnterId <> 0 AND sItemId = ''");
            add("lItemId = 0 AND lDeptId <> 0 AND lPersonId = 0 AND lEnterId <> 0 AND sItemId = ''");
            add("lItemId <> 0 AND lDeptId = 0 AND lPersonId = 0 AND lEnterId <> 0 AND sItemId <> ''");
        }
        if (books.Has(EAuxKind::Project)) {
            add("lItemId <> 0 AND lDeptId = 0 AND lPersonId = 0 AND lEnterId = 0 AND sItemId <> ''");
            add("lItemId <> 0 AND lDeptId <> 0 AND lPersonId = 0 AND lEnterId = 0 AND sItemId <> ''");
        }
        return f.empty() ? "1 = 0" : f;
    }
    std::int64_t AuxTotal(const char* code, CAuxKindSet books, int month)
    {
        return Money("SELECT COALESCE(SUM(x.mBegin + (c.bDirect * 2 - 1) * (x.mDebt - x.mCredit)), 0) FROM AssAcc x, "
                     "Code c WHERE x.lCodeId = c.lId AND c.sCode = '" +
                     std::string(code) + "' AND x.byPeroid = " + std::to_string(month) + " AND (" + AuxFilter(books) +
                     ")");
    }
    std::int64_t AuxRow(const char* code, const char* where, int month)
    {
        return Money("SELECT x.mBegin + (c.bDirect * 2 - 1) * (x.mDebt - x.mCredit) FROM AssAcc x, Code c WHERE "
                     "x.lCodeId = c.lId AND c.sCode = '" +
                     std::string(code) + "' AND x.byPeroid = " + std::to_string(month) + " AND " + where);
    }
    // Every posted line of the row's object up to the month, the opening's too.
    std::int64_t AuxLines(const char* code, const char* where, int month)
    {
        const std::string keys = "FROM AssAcc x WHERE x.lCodeId = " + Id(code) + " AND x.byPeroid = " +
                                 std::to_string(month) + " AND " + where;
        return Money("SELECT COALESCE(SUM((c.bDirect * 2 - 1) * (s.bDirect * 2 - 1) * s.mMoney), 0) FROM RegSub s, "
                     "RegMain m, Code c WHERE s.lTieId = m.lTieId AND m.byFlag = 0 AND m.byPeroid <= " +
                     std::to_string(month) + " AND c.lId = s.lCodeId AND s.lCodeId = " + Id(code) +
                     " AND s.lDeptId = (SELECT x.lDeptId " + keys + ") AND s.lPersonId = (SELECT x.lPersonId " + keys +
                     ") AND s.lEnterId = (SELECT x.lEnterId " + keys + ") AND s.lItemId = (SELECT x.lItemId " + keys +
                     ") AND COALESCE(s.sItemId, '') = (SELECT x.sItemId " + keys + ")");
    }
    std::pair<std::int64_t, std::int64_t> Figures(const CWant& w, CAuxKindSet books, int month)
    {
        if (w.kind == K::SummaryAgainstChildren)
            return {Ledger(w.code, w.side, month), Children(w.code, w.side, month)};
        if (w.side != S::Balance)
            return {Ledger(w.code, w.side, month), Lines(w.code, w.side == S::Debit, month)};
        if (w.auxRow)
            return {AuxRow(w.code, w.auxRow, month), AuxLines(w.code, w.auxRow, month)};
        return {Ledger(w.code, S::Balance, month), AuxTotal(w.code, books, month)};
    }

    // Runs the check and compares its records with the wanted ones, each
    // figure with the oracle's.
    // With ahead, the lines of those months are read at once first, as the
    // reconciliation window reads them for several marked months.
    void Expect(int month, const CBookCheckOptions& o, const std::vector<CWant>& want, const std::string& tag,
                const std::vector<int>& ahead = {})
    {
        std::vector<CCheckError> got;
        CBookCheck check(g_pDB);
        if (!ahead.empty()) {
            ASSERT_TRUE(check.ReadMonths(ahead)) << tag << " " << check.Error();
        }
        const EMonthCheck r = check.Month(month, "2003.0" + std::to_string(month), o, got);
        EXPECT_EQ(want.empty() ? EMonthCheck::Agrees : EMonthCheck::Differs, r) << tag << " " << check.Error();
        ASSERT_EQ(want.size(), got.size()) << tag;
        for (size_t i = 0; i < got.size(); ++i) {
            const std::string at = tag + " record " + std::to_string(i);
            EXPECT_EQ(want[i].kind, got[i].nKind) << at;
            EXPECT_STREQ(want[i].code, got[i].strCode.GetString()) << at;
            EXPECT_EQ(want[i].side, got[i].nSide) << at;
            EXPECT_EQ("2003.0" + std::to_string(month), got[i].strPeriod.GetString()) << at;
            const auto [ledger, detail] = Figures(want[i], o.aux, month);
            EXPECT_EQ(ledger, std::llround(got[i].dLedger * 10000)) << at << " ledger";
            EXPECT_EQ(detail, std::llround(got[i].dDetail * 10000)) << at << " detail";
            EXPECT_NE(ledger, detail) << at;
        }
    }
};

const char kUnit001[] = "lEnterId = (SELECT lId FROM Enter WHERE sEnterId = '001')";
const char kUnit003[] = "lEnterId = (SELECT lId FROM Enter WHERE sEnterId = '003')";
const char kPerson001[] = "lPersonId = (SELECT lId FROM Person WHERE sPersonId = '001')";
const char kDept01[] = "lDeptId = (SELECT lId FROM Dept WHERE sDeptId = '01')";
const char kItem[] = "lItemId = (SELECT lId FROM ProjItems01 WHERE Field0 = '001')";

// The posted set agrees with itself every month under every choice of checks
// (a voided voucher among the lines, the opening counted in the auxiliary
// rows); then each planted fault gives exactly its records.
TEST_P(BookCheckTest, PlantedDiscrepanciesGiveExactlyTheirRecords)
{
    for (int month = 1; month <= 3; ++month) {
        Expect(month, CBookCheckOptions::Reconciliation(true, kAll), {}, "clean " + std::to_string(month));
        Expect(month, CBookCheckOptions::Closing(), {}, "clean closing " + std::to_string(month));
    }

    const std::string c1001 = Id("1001"), c100201 = Id("100201"), c1002 = Id("1002"), c1122 = Id("1122"),
                      c1221 = Id("1221"), c6602 = Id("6602"), c5001 = Id("5001"), c22210101 = Id("22210101");
    const auto accSum = [](const std::string& id, const char* set, int month) {
        return "UPDATE AccSum SET " + std::string(set) + " WHERE lCodeId = " + id +
               " AND byPeroid = " + std::to_string(month);
    };
    // One auxiliary row: the account's row of the month that meets where.
    const auto assAcc = [](const std::string& id, const char* set, int month, const char* where) {
        return "UPDATE AssAcc SET " + std::string(set) + " WHERE lCodeId = " + id +
               " AND byPeroid = " + std::to_string(month) + " AND " + where;
    };
    struct Planted
    {
        std::string what, plant, unplant;
        int month;
        bool bLedgers;
        CAuxKindSet books;
        std::vector<CWant> want;
    };
    const std::vector<Planted> cases = {
        {"debit short by 0.01", accSum(c1001, "mDebet = mDebet - 0.01", 1), accSum(c1001, "mDebet = mDebet + 0.01", 1), 1, true, kNone, {{K::LedgerAgainstDetail, "1001", S::Debit}}},
        {"credit over by 0.0002", accSum(c1001, "mCredit = mCredit + 0.0002", 1), accSum(c1001, "mCredit = mCredit - 0.0002", 1), 1, true, kNone, {{K::LedgerAgainstDetail, "1001", S::Credit}}},
        {"a difference of 0.0001 is within", accSum(c1001, "mCredit = mCredit + 0.0001", 1), accSum(c1001, "mCredit = mCredit - 0.0001", 1), 1, true, kAll, {}},
        {"a leaf's credit, its parent's too", accSum(c100201, "mCredit = mCredit + 10", 2), accSum(c100201, "mCredit = mCredit - 10", 2), 2, true, kNone, {{K::SummaryAgainstChildren, "1002", S::Balance}, {K::SummaryAgainstChildren, "1002", S::Credit}, {K::LedgerAgainstDetail, "100201", S::Credit}}},
        {"a summary's own opening", accSum(c1002, "mBegin = mBegin + 1", 2), accSum(c1002, "mBegin = mBegin - 1", 2), 2, true, kNone, {{K::SummaryAgainstChildren, "1002", S::Balance}}},
        {"a grandchild: its parent only", accSum(c22210101, "mBegin = mBegin + 3", 1), accSum(c22210101, "mBegin = mBegin - 3", 1), 1, true, kNone, {{K::SummaryAgainstChildren, "222101", S::Balance}}},
        {"ledgers not chosen", accSum(c1001, "mDebet = mDebet - 5", 1), accSum(c1001, "mDebet = mDebet + 5", 1), 1, false, kAll, {}},
        {"unit row, unit book", assAcc(c1122, "mDebt = mDebt + 5", 1, kUnit001), assAcc(c1122, "mDebt = mDebt - 5", 1, kUnit001), 1, false, CAuxKindSet{EAuxKind::Unit}, {{K::LedgerAgainstDetail, "1122", S::Balance, kUnit001}, {K::LedgerAgainstDetail, "1122", S::Balance}}},
        {"unit row, department book", assAcc(c1122, "mDebt = mDebt + 5", 1, kUnit001), assAcc(c1122, "mDebt = mDebt - 5", 1, kUnit001), 1, false, CAuxKindSet{EAuxKind::Dept}, {}},
        {"unit row, every book", assAcc(c1122, "mDebt = mDebt + 5", 1, kUnit001), assAcc(c1122, "mDebt = mDebt - 5", 1, kUnit001), 1, true, kAll, {{K::LedgerAgainstDetail, "1122", S::Balance, kUnit001}, {K::LedgerAgainstDetail, "1122", S::Balance}}},
        {"person row, person book", assAcc(c1221, "mCredit = mCredit + 2", 2, kPerson001), assAcc(c1221, "mCredit = mCredit - 2", 2, kPerson001), 2, false, CAuxKindSet{EAuxKind::Person}, {{K::LedgerAgainstDetail, "1221", S::Balance, kPerson001}, {K::LedgerAgainstDetail, "1221", S::Balance}}},
        {"person row, unit and project books", assAcc(c1221, "mCredit = mCredit + 2", 2, kPerson001), assAcc(c1221, "mCredit = mCredit - 2", 2, kPerson001), 2, false, CAuxKindSet{EAuxKind::Unit, EAuxKind::Project}, {}},
        {"department row, department book", assAcc(c6602, "mDebt = mDebt + 1", 1, kDept01), assAcc(c6602, "mDebt = mDebt - 1", 1, kDept01), 1, false, CAuxKindSet{EAuxKind::Dept}, {{K::LedgerAgainstDetail, "6602", S::Balance, kDept01}, {K::LedgerAgainstDetail, "6602", S::Balance}}},
        {"department row, person book", assAcc(c6602, "mDebt = mDebt + 1", 1, kDept01), assAcc(c6602, "mDebt = mDebt - 1", 1, kDept01), 1, false, CAuxKindSet{EAuxKind::Person}, {}},
        {"department and project row, project book", assAcc(c5001, "mBegin = mBegin + 4", 2, kItem), assAcc(c5001, "mBegin = mBegin - 4", 2, kItem), 2, false, CAuxKindSet{EAuxKind::Project}, {{K::LedgerAgainstDetail, "5001", S::Balance, kItem}, {K::LedgerAgainstDetail, "5001", S::Balance}}},
        {"department and project row, department book", assAcc(c5001, "mBegin = mBegin + 4", 2, kItem), assAcc(c5001, "mBegin = mBegin - 4", 2, kItem), 2, false, CAuxKindSet{EAuxKind::Dept}, {}},
        {"a posted voucher voided",
         "UPDATE RegMain SET byFlag = 1 WHERE byPeroid = 2 AND lTieId IN (SELECT lTieId FROM RegSub WHERE lCodeId = " +
             Id("2202") + ")",
         "UPDATE RegMain SET byFlag = 0 WHERE byPeroid = 2 AND lTieId IN (SELECT lTieId FROM RegSub WHERE lCodeId = " +
             Id("2202") + ")",
         2,
         true,
         CAuxKindSet{EAuxKind::Unit},
         {{K::LedgerAgainstDetail, "100201", S::Credit},
          {K::LedgerAgainstDetail, "2202", S::Debit},
          {K::LedgerAgainstDetail, "2202", S::Balance, kUnit003}}},
    };
    for (const Planted& c : cases) {
        Exec(c.plant);
        Expect(c.month, CBookCheckOptions::Reconciliation(c.bLedgers, c.books), c.want, c.what);
        // The months' lines read at once give each month its own: the
        // month's records, and no ledger record in the months around it
        // (whose auxiliary balances run on from it).
        if (c.bLedgers) {
            for (int month = 1; month <= 3; ++month)
                if (month == c.month)
                    Expect(month, CBookCheckOptions::Reconciliation(true, c.books), c.want, c.what + " read at once",
                           {1, 2, 3});
                else
                    Expect(month, CBookCheckOptions::Reconciliation(true, kNone), {},
                           c.what + " read at once, month " + std::to_string(month), {1, 2, 3});
            // A month not read with the others reads its own: months 2 and
            // 3 (or 1 and 2) read at once, or 1 and 3 each alone.
            std::vector<int> others;
            for (int month = 1; month <= 3; ++month)
                if (month != c.month)
                    others.push_back(month);
            Expect(c.month, CBookCheckOptions::Reconciliation(true, c.books), c.want, c.what + " read apart", others);
        }
        Exec(c.unplant);
    }
    Expect(1, CBookCheckOptions::Reconciliation(true, kAll), {}, "unplanted");
}

// Shapes no voucher line makes (department and unit, project and unit): the
// row counts in the unit book's total and in no other; with no line of its
// object it is not compared alone.
TEST_P(BookCheckTest, RowsOfTheUnitShapesCountInTheUnitBook)
{
    const std::string unit = Cell("SELECT lId FROM Enter WHERE sEnterId = '002'");
    const std::string dept = Cell("SELECT lId FROM Dept WHERE sDeptId = '01'");
    const std::string item = Cell("SELECT lId FROM ProjItems01 WHERE Field0 = '001'");
    LONG next = std::stol(Cell("SELECT MAX(lId) FROM AssAcc")) + 1;
    for (const std::string& ids : {"0, " + dept + ", 0, " + unit + ", ''", item + ", 0, 0, " + unit + ", '01'"}) {
        Exec("INSERT INTO AssAcc (lId, byPeroid, lCodeId, lItemId, lDeptId, lPersonId, lEnterId, sItemId, mBegin, "
             "mDebt, mCredit) VALUES (" +
             std::to_string(next++) + ", 1, " + Id("1122") + ", " + ids + ", 7, 0, 0)");
        Expect(1, CBookCheckOptions::Reconciliation(false, CAuxKindSet{EAuxKind::Unit}),
               {{K::LedgerAgainstDetail, "1122", S::Balance}}, "unit book " + ids);
        Expect(1, CBookCheckOptions::Reconciliation(false, CAuxKindSet{EAuxKind::Dept, EAuxKind::Project}), {},
               "other books " + ids);
        Exec("DELETE FROM AssAcc WHERE lId = " + std::to_string(next - 1));
    }
}

// The closing's check stops at the first discrepancy and refuses a balance
// row of an account the chart lacks; the reconciliation passes such a row.
// A failed read gives no result and the engine's reason.
TEST_P(BookCheckTest, TheClosingStopsAtTheFirstAndAFailedReadGivesNoResult)
{
    Exec("UPDATE AccSum SET mDebet = mDebet - 0.01 WHERE byPeroid = 1 AND lCodeId IN (" + Id("1001") + ", " +
         Id("6602") + ")");
    std::vector<CCheckError> got;
    CBookCheck check(g_pDB);
    EXPECT_EQ(EMonthCheck::Differs, check.Month(1, "2003.01", CBookCheckOptions::Closing(), got));
    ASSERT_EQ(1u, got.size());
    EXPECT_STREQ("1001", got[0].strCode.GetString());
    got.clear();
    // 0.0002 lies within the closing's 0.001.
    Exec("UPDATE AccSum SET mDebet = mDebet + 0.0098 WHERE byPeroid = 1 AND lCodeId IN (" + Id("1001") + ", " +
         Id("6602") + ")");
    EXPECT_EQ(EMonthCheck::Agrees, check.Month(1, "2003.01", CBookCheckOptions::Closing(), got));
    EXPECT_EQ(EMonthCheck::Differs,
              check.Month(1, "2003.01", CBookCheckOptions::Reconciliation(true, kNone), got));
    got.clear();
    Exec("UPDATE AccSum SET mDebet = mDebet + 0.0002 WHERE byPeroid = 1 AND lCodeId IN (" + Id("1001") + ", " +
         Id("6602") + ")");

    const LONG lId = std::stol(Cell("SELECT MAX(lId) FROM AccSum")) + 1;
    Exec("INSERT INTO AccSum (lId, lCodeId, byPeroid, mBegin, mDebet, mCredit) VALUES (" + std::to_string(lId) +
         ", 99999, 1, 0, 0, 0)");
    EXPECT_EQ(EMonthCheck::Differs, check.Month(1, "2003.01", CBookCheckOptions::Closing(), got));
    EXPECT_STREQ("科目表内没有该科目--99999", check.Error().GetString());
    EXPECT_EQ(EMonthCheck::Agrees, check.Month(1, "2003.01", CBookCheckOptions::Reconciliation(true, kAll), got));
    EXPECT_TRUE(got.empty());
    Exec("DELETE FROM AccSum WHERE lCodeId = 99999");

    Exec("DROP TABLE AssAcc");
    EXPECT_EQ(EMonthCheck::Agrees, check.Month(1, "2003.01", CBookCheckOptions::Reconciliation(true, kNone), got));
    EXPECT_EQ(EMonthCheck::Failed, check.Month(1, "2003.01", CBookCheckOptions::Reconciliation(true, kAll), got));
    EXPECT_FALSE(check.Error().IsEmpty());
    Exec("DROP TABLE RegSub");
    EXPECT_EQ(EMonthCheck::Failed, check.Month(1, "2003.01", CBookCheckOptions::Closing(), got));
    EXPECT_TRUE(got.empty());
}

DBTEST_ENGINES(BookCheckTest);

}  // namespace
