// Guards against keyed updates that give a row another row's value, miss
// the rows past a statement's share, write rows the condition leaves out,
// lose the first of two assignments of one key, or break on a quote; on
// both engines, the rows checked with plain SQL.
#include "GzSqlText.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;
using gzsql::CKeyedSet;
using gzsql::CKeyedUpdates;

constexpr int kRows = 1201;  // past two statements' share

class PayrollKeyedUpdates : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(set.AddItem(15, "基本工资") && set.AddItem(16, "备注", 0));
        // Persons 1 .. kRows in month 4 with F_15 = the person's id; every
        // tenth person stopped.
        std::string rows;
        for (int p = 1; p <= kRows; ++p)
            rows += (p > 1 ? ", (1, " : "(1, ") + std::to_string(p) + ", 4, " + std::to_string(p) + ", " +
                    (p % 10 == 0 ? "1" : "0") + ", " + std::to_string(p) + ")";
        ASSERT_TRUE(Unscoped("INSERT INTO GzData1 (lAccountId, lId, iMonth, lPersonId, bStop, F_15) VALUES " + rows));
    }
    bool Unscoped(const std::string& sql)
    {
        set.Db().ClearAccount();
        const bool ok = set.Db().GzExecuteSQL(sql.c_str()) == 0;
        set.Db().SetAccount(payrolltest::kWageSet);
        return ok;
    }
    std::string Count(const std::string& where)
    {
        return set.YearCell("SELECT COUNT(*) FROM GzData1 WHERE lAccountId=1 AND iMonth=4 AND (" + where + ")");
    }
};

TEST_P(PayrollKeyedUpdates, EachRowGetsItsOwnAssignments)
{
    static const struct
    {
        const char* what;
        // The rows to add: for person p, its assignments (none: not added).
        std::vector<CKeyedSet> (*row)(int p);
        bool twice;  // every row added a second time
        size_t statements;
        const char* rowsMeant;  // plain SQL: the rows the updates must leave so
    } kCases[] = {
        {"a value each",
         [](int p) { return std::vector<CKeyedSet>{{"F_15", "", std::to_string(p) + ".25"}}; },
         false, 3, "(bStop=0 AND F_15=lPersonId+0.25) OR (bStop=1 AND F_15=lPersonId)"},
        {"a constant text for the odd persons",
         [](int p) { return p % 2 ? std::vector<CKeyedSet>{{"F_16", "'O''Brien'", ""}} : std::vector<CKeyedSet>{}; },
         false, 2,
         "(bStop=0 AND lPersonId - 2 * (lPersonId / 2) = 1 AND F_16='O''Brien') OR "
         "((bStop=1 OR lPersonId - 2 * (lPersonId / 2) = 0) AND F_16 IS NULL)"},
        {"added to twice, in two shapes",
         [](int p) {
             return p <= 600 ? std::vector<CKeyedSet>{{"F_15", "COALESCE(F_15, 0)+", "1"}}
                             : std::vector<CKeyedSet>{{"F_16", "'二'", ""}, {"F_15", "", std::to_string(p) + ".5"}};
         },
         true, 8,
         "(bStop=0 AND lPersonId<=600 AND F_15=lPersonId+2.25) OR "
         "(bStop=0 AND lPersonId>600 AND F_15=lPersonId+0.5 AND F_16='二') OR (bStop=1 AND F_15=lPersonId)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        CKeyedUpdates updates("GzData1", "lPersonId", "lAccountId=1 AND iMonth=4 AND bStop=0");
        for (int round = 0; round < (c.twice ? 2 : 1); ++round)
            for (int p = 1; p <= kRows; ++p)
                updates.Add(p, c.row(p));
        const std::vector<std::string> statements = updates.Statements();
        EXPECT_EQ(statements.size(), c.statements);
        CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "KeyedUpdates");
        for (const std::string& s : statements)
            trans.Exec(s);
        ASSERT_TRUE(trans.Commit()) << trans.ErrorOr("");
        EXPECT_EQ(Count(c.rowsMeant), std::to_string(kRows));
    }
}

DBTEST_ENGINES(PayrollKeyedUpdates);

}  // namespace
