// The upgrade steps of older databases. Each multi-statement step runs in one
// transaction on the database's own connection, so a failure leaves the
// database as it was and the step runs again at the next opening.
#include "DatabaseUpgrade.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "MqCwCatalogues.h"
#include "MqCwDB.h"
#include "MqCwSchema.h"
#include "MqCwTableList.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ModelDatabase.h"
#include "MxErpApp.h"
#include "ShellSql.h"
#include "TableUpgrade.h"

using shellsql::Cell;
using shellsql::Exec;
using shellsql::Query;
using shellsql::Rows;

namespace {

// The name of the current database, whose connection carries a transaction.
std::string CurrentName()
{
    MqCwDBInfo* info = CMqCwDB::DBCurrDB();
    return info ? info->szName : "";
}

LONG Num(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

// Adds the described column when the table lacks it. false when the ALTER
// failed.
bool EnsureColumn(const char* table, const char* column, bool& added)
{
    added = false;
    bool known = false;
    if (shellsql::HasColumn(table, column, &known) || !known)
        return true;
    if (Exec(shellsql::AddColumnSql(table, column)) != 0)
        return false;
    added = true;
    return true;
}

int ColumnStep(const char* table, const char* column, const char* caption)
{
    bool added = false;
    if (EnsureColumn(table, column, added))
        return 0;
    if (*caption)
        MessageBox(nullptr, "更新字段失败", caption, MB_OK | MB_ICONERROR);
    else
        AfxMessageBox("更新字段失败", MB_OK | MB_ICONERROR);
    return kUpgradeQuitCode;
}

// Rows of a mapping sent in one UPDATE … FROM (VALUES …).
constexpr std::size_t kMappingRows = 500;

// The mapping's rows (each "(a, b, …)") as UPDATE statements of at most
// kMappingRows rows: "UPDATE table SET set FROM (VALUES rows) AS v WHERE
// match", the VALUES columns named v.column1, v.column2, …
void MappingStatements(const std::string& table, const std::string& set, const std::string& match,
                       const std::vector<std::string>& rows, std::vector<std::string>& sql)
{
    for (std::size_t from = 0; from < rows.size(); from += kMappingRows) {
        std::string values;
        for (std::size_t i = from; i < rows.size() && i < from + kMappingRows; ++i)
            values += (i > from ? ", " : "") + rows[i];
        sql.push_back("UPDATE " + table + " SET " + set + " FROM (VALUES " + values + ") AS v WHERE " + match);
    }
}

// One renumbered voucher table pair: headers in bill-date order get the ids
// first + 1, first + 2, ... (held negative until the end so keys stay
// unique), their lines follow their header, a header without lines becomes a
// voided voucher of its own unless it holds the last number of its period
// and category (then it is deleted), and the lines are numbered densely in
// voucher order from lineFirst + 1. The new ids go out as mappings of a few
// hundred rows a statement. Counts of headers and lines out.
bool RenumberPair(const std::string& main, const std::string& sub, LONG first, LONG lineFirst, LONG& headers,
                  LONG& lines)
{
    headers = lines = 0;
    Rows rows;
    if (!Query("SELECT lId, byFlag FROM " + main + " WHERE lId <> 0 ORDER BY dtBill, lId", rows))
        return false;
    if (rows.empty())
        return true;
    std::vector<std::string> sql, mapping;
    for (std::size_t i = 0; i < rows.size(); ++i)
        mapping.push_back("(" + std::to_string(Num(rows[i][0])) + ", " +
                          std::to_string(-(first + static_cast<LONG>(i) + 1)) + ")");
    MappingStatements(main, "lId = v.column2", main + ".lId = v.column1", mapping, sql);
    // Lines follow their header's new id; the header ties itself to it.
    sql.push_back("UPDATE " + sub + " SET lTieId = (SELECT m.lId FROM " + main + " m WHERE m.lTieId = " + sub +
                  ".lTieId AND m.lId < 0) WHERE EXISTS (SELECT 1 FROM " + main + " m WHERE m.lTieId = " + sub +
                  ".lTieId AND m.lId < 0)");
    sql.push_back("UPDATE " + main + " SET lTieId = lId WHERE lId < 0 AND (byFlag = 1 OR EXISTS (SELECT 1 FROM " +
                  sub + " s WHERE s.lTieId = " + main + ".lId))");
    // Headers left without lines: the one holding the last number of its
    // period and category goes, the others become voided vouchers of their
    // own (the last numbers read before either change).
    sql.push_back("UPDATE " + main + " SET lTieId = lId, byFlag = 1 FROM (SELECT byPeroid AS p, sSign AS s, " +
                  "MAX(lRegId) AS top FROM " + main + " GROUP BY byPeroid, sSign) AS g WHERE " + main +
                  ".lId < 0 AND " + main + ".lTieId <> " + main + ".lId AND " + main + ".byPeroid = g.p AND " + main +
                  ".sSign = g.s AND CASE WHEN " + main + ".lRegId = g.top THEN 0 ELSE 1 END = 1");
    sql.push_back("DELETE FROM " + main + " WHERE lId < 0 AND lTieId <> lId");
    if (shellsql::ExecAll(sql) != 0)
        return false;
    sql.clear();
    headers = static_cast<LONG>(rows.size());

    if (!Query("SELECT lId, lTieId, nRow FROM " + sub +
                   " WHERE lId <> 0 ORDER BY CASE WHEN lTieId < 0 THEN 0 ELSE 1 END, ABS(lTieId), nRow, lId",
               rows))
        return false;
    // A line is found by its id, voucher and row; when two lines share all
    // three, both take the first one's new id.
    std::set<std::string> seen;
    mapping.clear();
    for (std::size_t j = 0; j < rows.size(); ++j) {
        const std::string key = std::to_string(Num(rows[j][0])) + ", " + std::to_string(Num(rows[j][1])) + ", " +
                                std::to_string(Num(rows[j][2]));
        if (seen.insert(key).second)
            mapping.push_back("(" + key + ", " + std::to_string(-(lineFirst + static_cast<LONG>(j) + 1)) + ")");
    }
    MappingStatements(sub, "lId = v.column4",
                      sub + ".lId = v.column1 AND " + sub + ".lTieId = v.column2 AND " + sub + ".nRow = v.column3",
                      mapping, sql);
    lines = static_cast<LONG>(rows.size());
    return shellsql::ExecAll(sql) == 0;
}

bool FlipNegative(const std::string& table)
{
    return Exec("UPDATE " + table + " SET lId = -lId WHERE lId < 0") == 0 &&
           Exec("UPDATE " + table + " SET lTieId = -lTieId WHERE lTieId < 0") == 0;
}

}  // namespace

namespace upgrade {

bool AccountColumns()
{
    bool known = false;
    if (shellsql::HasColumn("zAccountM", "sEmbassy", &known) || !known)
        return false;
    std::vector<std::string> sql;
    for (const char* c : {"sDept", "lPerson", "bDeduct", "lDeduct", "bTax", "bBank", "lAccount", "sEmbassy"})
        if (!shellsql::HasColumn("zAccountM", c))
            sql.push_back(shellsql::AddColumnSql("zAccountM", c));
    const std::string db = CurrentName();
    shellsql::CTransaction tx(db.c_str(), "xiugai");
    if (shellsql::ExecAll(sql) != 0 || !tx.Commit())
        return false;
    if (Exec("UPDATE zAccountM SET sDept = '3', lPerson = 3, bDeduct = 0, lDeduct = 0, bTax = 0, bBank = 0, "
             "lAccount = 0, sEmbassy = ''") != 0)
        AfxMessageBox("数据更新失败", MB_OK | MB_ICONINFORMATION);
    return true;
}

bool AccountClasses(BYTE trade)
{
    Rows rows;
    if (Query("SELECT COUNT(*) FROM zCodeClass WHERE lId > 0", rows) && !rows.empty() && Num(rows[0][0]) > 0)
        return false;
    const std::string target = CurrentName();
    Rows classes;
    if (!ReadModelRows("zCodeClass", "byTrade = " + std::to_string(trade) + " ORDER BY lNum", classes)) {
        shellsql::Select(target.c_str());
        AfxMessageBox("系统异常:模板库没有打开!", MB_OK);
        return false;
    }
    if (!shellsql::Select(target.c_str()) || classes.empty())
        return false;
    // Every field but the id, the new ids from the counter.
    shellsql::CTransaction tx(target.c_str(), "xiugai");
    LONG id = Num(Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'zCodeClass'", "0"));
    std::vector<std::string> sql;
    for (const auto& r : classes) {
        if (r.size() < 8)
            return false;
        sql.push_back("INSERT INTO zCodeClass (lId, byTrade, lNum, sClsName, bClsDirect, sCol6, bDebitSide, bCol8) "
                      "VALUES (" +
                      std::to_string(++id) + ", " + std::to_string(Num(r[1])) + ", " + std::to_string(Num(r[2])) +
                      ", " + CMqCwDB::SQLQuote(r[3].c_str()).GetString() + ", " + std::to_string(Num(r[4])) + ", " +
                      CMqCwDB::SQLQuote(r[5].c_str()).GetString() + ", " + std::to_string(Num(r[6])) + ", " +
                      std::to_string(Num(r[7])) + ")");
    }
    sql.push_back("UPDATE ABIdTable SET lLastId = " + std::to_string(id) + " WHERE sTable = 'zCodeClass'");
    return shellsql::ExecAll(sql) == 0 && tx.Commit();
}

bool RenumberRights()
{
    const LONG last = Num(Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'zAuth'", "0"));
    if (last >= 1 && last <= 84)
        return false;
    Rows users;
    if (!Query("SELECT lId, sAuthId FROM UserAuth ORDER BY lId", users)) {
        AfxMessageBox("\n数据库取数错误,\n", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const std::string db = CurrentName();
    shellsql::CTransaction tx(db.c_str(), "xiugai");
    // The old catalogue lacks the last right, 报表编制, which the upgrade adds.
    const int added = mqcw::RightNumber(ERight::ReportCompilation);
    const std::string number = std::to_string(added);
    std::vector<std::string> sql{"UPDATE ABIdTable SET lLastId = " + number + " WHERE sTable = 'zAuth'"};
    // Deleted from the highest down; the rest move down through negative ids
    // so that no two rows ever share a key.
    for (int n : {89, 85, 46, 45, 44, 20, 13, 5}) {
        const std::string k = std::to_string(n);
        sql.push_back("DELETE FROM zAuth WHERE lId = " + k);
        sql.push_back("UPDATE zAuth SET lId = 1 - lId, byAuthId = byAuthId - 1 WHERE lId > " + k);
        sql.push_back("UPDATE zAuth SET lId = -lId WHERE lId < 0");
    }
    sql.push_back("INSERT INTO zAuth (lId, byAuthId, sAuthName) VALUES (" + number + ", " + number + ", " +
                  std::string(CMqCwDB::SQLQuote(mqcw::RightName(added)).GetString()) + ")");
    // Every operator's rights text loses the removed positions and keeps its
    // length with an "N" appended for each.
    for (const auto& u : users) {
        std::string text = u[1];
        for (int p : {85, 46, 45, 44, 20, 13, 5})
            if (static_cast<int>(text.size()) >= p) {
                text.erase(static_cast<std::size_t>(p - 1), 1);
                text += 'N';
            }
        sql.push_back("UPDATE UserAuth SET sAuthId = " + std::string(CMqCwDB::SQLQuote(text.c_str()).GetString()) +
                      " WHERE lId = " + u[0]);
    }
    return shellsql::ExecAll(sql) == 0 && tx.Commit();
}

bool VoucherNumbering()
{
    Rows rows;
    if (Query("SELECT COUNT(*) FROM zVersion", rows) && !rows.empty() && Num(rows[0][0]) > 0)
        return false;
    const std::string db = CurrentName();
    shellsql::CTransaction tx(db.c_str(), "xiugai");
    if (!tx.Started())
        return false;
    std::vector<std::string> sql{"DELETE FROM ZWPrintMain", "DELETE FROM ZWPrintSub"};
    for (std::string& s : mqcw::PrintLayoutStatements())
        sql.push_back(std::move(s));
    if (shellsql::ExecAll(sql) != 0)
        return false;
    LONG posted = 0, postedLines = 0, open = 0, openLines = 0;
    if (!RenumberPair("RegMain", "RegSub", 0, 0, posted, postedLines))
        return false;
    if (posted > 0 && Exec("DELETE FROM Postcond") != 0)
        return false;
    if (!RenumberPair("UnRegMain", "UnRegSub", posted, postedLines, open, openLines))
        return false;
    for (const char* t : {"RegMain", "RegSub", "UnRegMain", "UnRegSub"})
        if (!FlipNegative(t))
            return false;
    const LONG m = posted + open, l = postedLines + openLines;
    const LONG p = Num(Cell("SELECT MAX(lId) FROM Postcond", "0"));
    sql = {"INSERT INTO zVersion (lId, sVerText, nVerFlag, sVersion) VALUES (1, '', 1, 'V2.6')"};
    const std::pair<const char*, LONG> counters[] = {
        {"RegMain", m}, {"RegSub", l}, {"UnRegMain", m}, {"UnRegSub", l}, {"Postcond", p}};
    for (const auto& [table, value] : counters)
        sql.push_back("UPDATE ABIdTable SET lLastId = " + std::to_string(value) + " WHERE sTable = '" + table + "'");
    return shellsql::ExecAll(sql) == 0 && tx.Commit();
}

}  // namespace upgrade

void UpgradeSettingsDatabase(const char* dbName)
{
    if (shellsql::Select(dbName))
        upgrade::AccountColumns();
}

int UpgradeAccountSetDatabase(const char* dbName, BYTE trade)
{
    if (!shellsql::Select(dbName))
        return 0;
    upgrade::MissingTables();
    shellsql::Select(dbName);
    upgrade::AccountColumns();
    // Both columns with the description's types (RecpEnter.nRow is a short).
    int quit = ColumnStep("Dept", "lLinkId", "");
    if (ColumnStep("RecpEnter", "nRow", "翎澈财务软件") != 0)
        quit = kUpgradeQuitCode;
    shellsql::Select(dbName);
    upgrade::AccountClasses(trade);
    shellsql::Select(dbName);
    upgrade::RenumberRights();
    shellsql::Select(dbName);
    upgrade::VoucherNumbering();
    shellsql::Select(dbName);
    if (quit)
        ErpPostQuit(quit);
    return quit;
}
