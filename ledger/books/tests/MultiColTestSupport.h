// Multi-column ledger definitions for the tests: rows written in plain SQL,
// the stored tables as text for before-and-after comparisons, and a trigger
// that refuses one column title on either engine.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "MqCwDB.h"

namespace multicoltest {

// The rows of a query, each row's cells joined by "|" (NULL as "~").
inline std::vector<std::string> Rows(localsql::CSQLDB& db, const std::string& sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    std::vector<std::string> out;
    EXPECT_EQ(0, db.GetData(sql.c_str(), cells, cols, rows)) << sql << ": " << db.GetErrorInfo();
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < cols; ++c)
            line += std::string(c ? "|" : "") + (cells[r * cols + c] ? cells[r * cols + c] : "~");
        out.push_back(line);
    }
    db.ReleaseBuffer(cells, cols, rows);
    return out;
}

// Both definition tables and their counters, row by row.
inline std::vector<std::string> Snapshot(localsql::CSQLDB& db)
{
    std::vector<std::string> out = Rows(db, "SELECT * FROM MultiMain ORDER BY lId");
    out.push_back("--");
    for (const std::string& r : Rows(db, "SELECT * FROM MultiSub ORDER BY lId"))
        out.push_back(r);
    out.push_back("--");
    for (const std::string& r :
         Rows(db, "SELECT sTable, lLastId FROM ABIdTable WHERE sTable IN ('MultiMain', 'MultiSub') ORDER BY sTable"))
        out.push_back(r);
    return out;
}

// A MultiMain row on the account code, in plain SQL.
inline std::string MainRow(int lId, int lMultiId, const std::string& name, const std::string& code,
                           const std::string& memo = "", int debit = 1, int credit = 1, int balance = 1)
{
    return "INSERT INTO MultiMain (lId, lMultiId, sMultiName, lCodeId, sMemo, bDebet, bCredit, bBalance) SELECT " +
           std::to_string(lId) + ", " + std::to_string(lMultiId) + ", " + CMqCwDB::SQLQuote(name.c_str()).GetString() +
           ", lId, " + CMqCwDB::SQLQuote(memo.c_str()).GetString() + ", " + std::to_string(debit) + ", " +
           std::to_string(credit) + ", " + std::to_string(balance) + " FROM Code WHERE sCode = '" + code + "'";
}

// A MultiSub row (title in sCode) on the account code.
inline std::string SubRow(int lId, int lMultiId, int direct, const std::string& code, const std::string& title,
                          int byBalance = 0, int style = 0)
{
    return "INSERT INTO MultiSub (lId, lMultiId, bDirect, lCodeId, sCode, bBalance, bAmount, byStyle) SELECT " +
           std::to_string(lId) + ", " + std::to_string(lMultiId) + ", " + std::to_string(direct) + ", lId, " +
           CMqCwDB::SQLQuote(title.c_str()).GetString() + ", " + std::to_string(byBalance) + ", " +
           std::to_string(byBalance ? 0 : 1) + ", " + std::to_string(style) + " FROM Code WHERE sCode = '" + code +
           "'";
}

// Counters of both tables set to last.
inline std::string Counters(int last)
{
    return "UPDATE ABIdTable SET lLastId = " + std::to_string(last) + " WHERE sTable IN ('MultiMain', 'MultiSub')";
}

// A trigger that refuses the rows matching a condition, e.g. timing
// "BEFORE INSERT ON MultiSub" with "NEW.sCode = '拒绝'".
inline std::vector<std::string> RefusingTrigger(localsql::EngineKind engine, const std::string& name,
                                                const std::string& timing, const std::string& condition)
{
    if (engine == localsql::EngineKind::Sqlite)
        return {"CREATE TRIGGER " + name + " " + timing + " WHEN " + condition +
                " BEGIN SELECT RAISE(ABORT, 'refused'); END"};
    return {"CREATE FUNCTION " + name + "() RETURNS trigger AS $$ BEGIN IF " + condition +
                " THEN RAISE EXCEPTION 'refused'; END IF; RETURN COALESCE(NEW, OLD); END $$ LANGUAGE plpgsql",
            "CREATE TRIGGER " + name + " " + timing + " FOR EACH ROW EXECUTE FUNCTION " + name + "()"};
}

// Refuses every MultiSub row titled title.
inline std::vector<std::string> RefuseTitle(localsql::EngineKind engine, const std::string& title)
{
    return RefusingTrigger(engine, "MultiSubRefuse", "BEFORE INSERT ON MultiSub",
                           "NEW.sCode = " + std::string(CMqCwDB::SQLQuote(title.c_str()).GetString()));
}

}  // namespace multicoltest
