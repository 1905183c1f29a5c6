// The month end (GzRunMonthEnd) of 10,000 staff with 40 amount items beside
// the same copy as plain INSERT ... SELECT statements over the same rows on
// the same connection in the same run; the ratio is the figure (target at
// most 5 on SQLite in process). SQLite in process; PostgreSQL in process
// when CORVENDA_TEST_PG is set.
#include <string>

#include "GzMonthEnd.h"
#include "PayrollBench.h"

namespace {

using namespace gzbench;

constexpr int kItems = 40, kFirst = 15;

// The staff's rows of April only (month end April into May), in batches.
bool Fill(payrolltest::CPayrollSet& set, int staff)
{
    CMqGzDB& db = set.Db();
    for (int i = 0; i < kItems; ++i)
        if (!set.AddItem(kFirst + i, "项" + std::to_string(i + 1), 8))
            return false;
    if (!Unscoped(db, "DELETE FROM " + set.DataTable()) || !Unscoped(db, "DELETE FROM GzPsnAssMsg"))
        return false;
    db.GzBeginTrans("fill");
    CBatch rows(db, "INSERT INTO " + set.DataTable() + " (" + kDataColumns + Fields(kFirst, kItems) + ")", 200);
    CBatch messages(db, "INSERT INTO GzPsnAssMsg (lAccountId, lId, iMonth, lPersonId)", 200);
    for (int p = 1; p <= staff; ++p) {
        const std::string id = std::to_string(p);
        std::string v = "1, " + id + ", 4, " + id + ", 1, 1, '62220" + id + "', 0, 1, 1, 0, 0.3, 0.45, 0, 0, 0";
        for (int i = 0; i < kItems; ++i)
            v += ", " + std::to_string(50 + (p * 7 + i * 13) % 400) + "." + std::to_string(10 + (p + i) % 90);
        if (!rows.Add(v) || !messages.Add("1, " + id + ", 4, " + id))
            return false;
    }
    if (!rows.Flush() || !messages.Flush())
        return false;
    return db.GzCommitTrans("fill") == 0;
}

// The same copy (April into June) as plain statements, in one transaction.
double PlainSql(payrolltest::CPayrollSet& set)
{
    CMqGzDB& db = set.Db();
    const std::string t = set.DataTable(), from = " WHERE lAccountId = 1 AND iMonth = 4";
    const std::string statements[] = {
        "INSERT INTO " + t + " (" + kDataColumns + Fields(kFirst, kItems) + ") SELECT lAccountId, lId + 100000, 6, lPersonId, lDeptId, lTypeId, sAccounts, bStop, "
                                                                            "bTax, bCountry, F_1, F_3, 0, F_10, F_11, F_12" +
            Fields(kFirst, kItems) + " FROM " + t + from,
        "INSERT INTO GzPsnAssMsg (lAccountId, lId, iMonth, lPersonId) SELECT lAccountId, lId + 100000, 6, lPersonId "
        "FROM GzPsnAssMsg" +
            from,
        "INSERT INTO GzFtSum (lAccountId, lId, iGZSumGrd, iPlusMinus, lGZItemId, iMonth) SELECT lAccountId, lId + "
        "100000, iGZSumGrd, iPlusMinus, lGZItemId, 6 FROM GzFtSum" +
            from,
    };
    const auto t0 = Clock::now();
    db.GzBeginTrans("plain");
    for (const std::string& s : statements)
        if (!Unscoped(db, s))
            return -1;
    db.GzCommitTrans("plain");
    return Ms(t0);
}

void Run(localsql::EngineKind engine, const char* label, int staff)
{
    payrolltest::CPayrollSet set;
    if (!Open(set, engine, label, 24))
        return;
    set.Set().Settings().Exec("UPDATE GzAccount SET bKoul = 1, lKouVal = 1 WHERE lAccountId = 1");
    if (!Fill(set, staff)) {
        std::printf("%-24s the staff could not be written\n", label);
        return;
    }
    const double plain = PlainSql(set);
    CString why;
    const auto t0 = Clock::now();
    const BOOL ok = GzRunMonthEnd(2003, 4, {kFirst, kFirst + 1}, why);
    const double end = Ms(t0);
    std::printf("%-24s plain INSERT ... SELECT %9.1f ms   GzRunMonthEnd %9.1f ms  ratio %6.2f%s  (target at most 5 "
                "on SQLite in process)\n",
                label, plain, end, plain > 0 ? end / plain : 0.0, ok ? "" : "  FAILED");
    if (!ok)
        std::printf("  %s\n", why.GetString());
    Close();
}

}  // namespace

int main(int argc, char** argv)
{
    const int staff = Staff(argc, argv, "PayrollMonthEndBench");
    if (staff < 0)
        return 2;
    Start("payrollmonthend");
    std::printf("GzRunMonthEnd over %d staff and 40 items against plain INSERT ... SELECT of the same rows\n", staff);
    OnEngines([staff](localsql::EngineKind engine, const char* label) { Run(engine, label, staff); });
    return 0;
}
