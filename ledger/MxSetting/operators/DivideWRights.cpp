// The rights catalogue, the rights string and the operator reads and writes
// of the division of labour. Operators and their rights rows pair by
// lUserId; a write runs only for the set's supervisor, under the exclusive
// lock on "Users UserAuth", in one transaction.
#include "DivideWRights.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <map>

#include "MqCwDB.h"
#include "MqCwSetCatalogue.h"
#include "MqCwTrans.h"
#include "MxERPLogin.h"
#include "MxbaseGlobals.h"
#include "TableLock.h"
#include "MqCwQuery.h"

namespace mx::setting {

namespace {

// A group's first right by its name.
constexpr int First(ERight right) { return mqcw::RightNumber(right); }

const CRightGroup kGroups[kRightGroups] = {
    {"个人往来", 8038, First(ERight::PersonDirectory), 7},
    {"部门核算", 8039, First(ERight::DeptDirectory), 5},
    {"项目核算", 8040, First(ERight::ProjectDirectory), 6},
    {"计划管理", 8041, First(ERight::PlanEntry), 4},
    {"月末处理", 8042, First(ERight::CustomTransferSetup), 12},
    {"帐套管理", 8043, First(ERight::RebuildBooks), 6},
    {"会计科目", 8044, First(ERight::ChartOfAccountsSetup), 2},
    {"期初余额", 8045, First(ERight::OpeningBalanceEntry), 3},
    {"外币", 8046, First(ERight::CurrencySetup), 2},
    {"凭证", 8056, First(ERight::VoucherEntry), 9},
    {"出纳", 8057, First(ERight::SettleMethods), 8},
    {"总帐", 8058, First(ERight::GeneralLedgerQuery), 2},
    {"明细帐", 8059, First(ERight::DetailLedgerQuery), 2},
    {"多栏帐", 8060, First(ERight::MultiColumnDefinition), 2},
    {"日记帐", 8061, First(ERight::JournalQuery), 2},
    {"日报表", 8062, First(ERight::DailyReport), 2},
    {"单位往来", 8063, First(ERight::UnitDirectory), 7},
    {"报表", 8064, First(ERight::ReportCompilation), 1},
};

constexpr const char* kTrans = "xiugai";
constexpr const char* kLockBoth = "Users UserAuth";

// Rows of a query as texts; false when it fails.
bool Rows(const CString& sql, std::vector<std::vector<CString>>& out)
{
    return MqCwQueryRows(g_pDB, sql, out);
}

LONG Number(const CString& sql)
{
    std::vector<std::vector<CString>> rows;
    if (!Rows(sql, rows) || rows.empty() || rows[0].empty())
        return 0;
    return static_cast<LONG>(std::atol(rows[0][0].GetString()));
}

bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

// Runs the statements in one transaction; false (rolled back) when one fails.
// The statements in one transaction; with pTyped, the gateway then sets
// lUserId's password inside it (the logged-on supervisor's right): the
// password never travels in the SQL.
// A rights call of the gateway (the year's Users rows are written by its
// calls only); call 0: none.
struct CRightsCall
{
    int call = 0;
    std::vector<std::string> fields;
};

bool Rights(CMqCwTrans& t, const CRightsCall& c, LONG* pNewId = nullptr)
{
    return c.call == 0 || t.Check(t.Ok() ? MxRightsWrite(t.Connection(), c.call, c.fields, pNewId) : -1);
}

bool InTransaction(const std::vector<CString>& statements, LONG lUserId = 0, const CString* pTyped = nullptr,
                   const CRightsCall& rights = {})
{
    if (!pTyped && rights.call == 0)
        return CMqCwTrans::Run(g_pDB, kTrans, statements);
    CMqCwTrans t(g_pDB, kTrans);
    Rights(t, rights);
    for (const CString& sql : statements)
        t.Exec(sql);
    if (!pTyped)
        return t.Commit();
    t.Check(t.Ok() && MxLoginSetPassword(t.Connection(), lUserId, pTyped->GetString()) == LOGIN_OK ? 0 : -1);
    return t.Commit();
}

// The checks every write makes first: the year database, the logged-on
// operator a supervisor by his row, the operator still there and not the
// supervisor.
OperatorRc WriteAllowed(LONG lUserId)
{
    if (!SelectYear())
        return OperatorRc::ReadFailed;
    if (!LogonIsSupervisor())
        return OperatorRc::NotMaster;
    if (lUserId <= 0)
        return OperatorRc::Ok;
    CString sql;
    sql.Format("SELECT bMaster FROM Users WHERE lUserId = %d", static_cast<int>(lUserId));
    std::vector<std::vector<CString>> rows;
    if (!Rows(sql, rows))
        return OperatorRc::ReadFailed;
    if (rows.empty())
        return OperatorRc::Gone;
    if (std::atoi(rows[0][0].GetString()) != 0)
        return OperatorRc::Supervisor;
    return OperatorRc::Ok;
}

bool NameTaken(const CString& name, LONG lExcept)
{
    CString sql;
    sql.Format("SELECT COUNT(*) FROM Users WHERE sUserName = %s AND lUserId <> %d",
               CMqCwDB::SQLQuote(name).GetString(), static_cast<int>(lExcept));
    return Number(sql) > 0;
}

// The operator's rows in the settings database, whose operators of a set
// the login offers, by the gateway's rights calls in one transaction: the
// one of his name there when id is his (OperatorIdFor), else a new one of
// id with the typed password; either way with the desktop's right in this
// set when he has no right in it yet.
bool SettingsOperator(const CString& name, const CString& typed, LONG id)
{
    if (!g_pDB || !g_lpszMqZwSetName || !g_pDB->DBSelect(g_lpszMqZwSetName))
        return false;
    CMqCwTrans t(g_pDB, g_lpszMqZwSetName, kTrans);
    LONG found = 0;
    bool have = false;
    t.QueryLong(CString("SELECT lUserId FROM Users WHERE lUserId > 0 AND sUserName = ") + CMqCwDB::SQLQuote(name),
                found, have);
    if (!have || found != id) {
        // The id the year's row takes, free in both databases (NextOperatorId).
        Rights(t, {RIGHTS_OPERATOR_ADD, {std::to_string(id), std::to_string(id), name.GetString(), "1", "0", ""}});
        t.Check(t.Ok() && MxLoginSetPassword(t.Connection(), id, typed.GetString()) == LOGIN_OK ? 0 : -1);
    }
    LONG rights = 0;
    CString sql;
    sql.Format("SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = %d AND lUserId = %d",
               static_cast<int>(g_lAccountId), static_cast<int>(id));
    t.QueryLong(sql, rights, have);
    if (t.Ok() && rights == 0)
        Rights(t, {RIGHTS_GRANT,
                   {std::to_string(g_lAccountId), std::to_string(id),
                    std::to_string(mqcw::SetRightId(mqcw::kModuleLedger, -1)), "0"}});
    return t.Commit();
}

// The operator's ledger rights in this set in the settings database, which
// the rights check reads where a program starts on its own or from the
// launcher: each right the division shows granted there when the string
// holds it, its row revoked when the string withdraws it, by the gateway's
// rights calls in one transaction. Rights the division does not show (and
// the desktop's right) stay as they are; an operator the settings database
// does not know by this id has nothing there to follow.
bool SettingsRights(const COperatorRec& rec)
{
    if (!g_pDB || !g_lpszMqZwSetName || !g_pDB->DBSelect(g_lpszMqZwSetName))
        return false;
    const int user = static_cast<int>(rec.lUserId);
    CMqCwTrans t(g_pDB, g_lpszMqZwSetName, kTrans);
    LONG known = 0;
    bool have = false;
    CString sql;
    sql.Format("SELECT COUNT(*) FROM Users WHERE lUserId = %d", user);
    t.QueryLong(sql, known, have);
    if (t.Ok() && known == 0)
        return t.Commit();
    CMqCwRows catalogue, held;
    sql.Format("SELECT lInAuthId, lAuthId FROM zAuth WHERE lModulId = %d AND lInAuthId > 0", mqcw::kModuleLedger);
    if (t.Ok())
        t.Query(sql, catalogue);
    sql.Format("SELECT z.lInAuthId, a.lId FROM AccountUserAuth a JOIN zAuth z ON z.lAuthId = a.lAuthId WHERE "
               "a.lAccountId = %d AND a.lUserId = %d AND a.bMaster = 0 AND z.lModulId = %d AND z.lInAuthId > 0",
               static_cast<int>(g_lAccountId), user, mqcw::kModuleLedger);
    if (t.Ok())
        t.Query(sql, held);
    std::map<int, std::string> authIds, rows;
    for (const auto& r : catalogue)
        if (r.size() == 2)
            authIds.emplace(std::atoi(r[0].c_str()), r[1]);
    for (const auto& r : held)
        if (r.size() == 2)
            rows.emplace(std::atoi(r[0].c_str()), r[1]);
    const CString rights = rec.Rights();
    for (const CRightGroup& g : kGroups)
        for (int n = g.nFirst; n < g.nFirst + g.nCount && t.Ok(); ++n) {
            const bool want = rights[n - 1] == 'Y';
            const auto row = rows.find(n);
            const auto id = authIds.find(n);
            if (want && row == rows.end() && id != authIds.end())
                Rights(t, {RIGHTS_GRANT, {std::to_string(g_lAccountId), std::to_string(user), id->second, "0"}});
            else if (!want && row != rows.end())
                Rights(t, {RIGHTS_REVOKE_ROW, {row->second}});
        }
    return t.Commit();
}

}  // namespace

const CRightGroup* RightGroups() { return kGroups; }

const char* RightName(int n) { return mqcw::RightName(n); }

void COperatorRec::SetRights(const char* auth)
{
    const std::size_t len = auth ? std::strlen(auth) : 0;
    for (int g = 0; g < kRightGroups; ++g) {
        for (int i = 0; i < kGroupSlots; ++i)
            bRight[g][i] = 0;
        for (int i = 0; i < kGroups[g].nCount; ++i) {
            const std::size_t at = static_cast<std::size_t>(kGroups[g].nFirst - 1 + i);
            bRight[g][i] = at < len && (auth[at] == 'Y' || auth[at] == 'y');
        }
        UpdateGroup(g);
    }
}

void COperatorRec::UpdateGroup(int g)
{
    int granted = 0;
    for (int i = 0; i < kGroups[g].nCount; ++i)
        granted += bRight[g][i] ? 1 : 0;
    nGroup[g] = granted == 0 ? 0 : granted == kGroups[g].nCount ? 1
                                                                : 2;
}

void COperatorRec::SetGroup(int g, bool bOn)
{
    for (int i = 0; i < kGroups[g].nCount; ++i)
        bRight[g][i] = bOn;
    nGroup[g] = bOn ? 1 : 0;
}

CString COperatorRec::Rights() const
{
    std::string s(kAuthLength, 'N');
    for (int g = 0; g < kRightGroups; ++g)
        for (int i = 0; i < kGroups[g].nCount; ++i) {
            const bool on = nGroup[g] == 1 || (nGroup[g] == 2 && bRight[g][i]);
            s[static_cast<std::size_t>(kGroups[g].nFirst - 1 + i)] = on ? 'Y' : 'N';
        }
    return CString(s.c_str());
}

CString OperatorMessage(OperatorRc rc, const CString& name)
{
    switch (rc) {
    case OperatorRc::Unpaired: return "系统安全出现故障!";
    case OperatorRc::NotMaster: return "只有帐套主管才能设置财务分工!";
    case OperatorRc::Gone: return "该操作员已经被删除了,不能修改。\n要重新读入操作员信息吗？";
    case OperatorRc::Supervisor: return "帐套主管不能在这里修改!";
    case OperatorRc::NameTaken: return name.IsEmpty() ? CString("该操作员已经存在。") : "操作员: " + name + " 已经存在！";
    case OperatorRc::Used: return "该用户已经使用,不能删除";
    case OperatorRc::WriteFailed: return "数据库操作失败!";
    default: return CString();
    }
}

OperatorRc LoadOperators(std::vector<COperatorRec>& out)
{
    out.clear();
    if (!SelectYear())
        return OperatorRc::ReadFailed;
    std::vector<std::vector<CString>> users, auths;
    if (!Rows("SELECT lId, lUserId, sUserName, bMaster FROM Users WHERE lId > 0 ORDER BY lUserId", users) ||
        !Rows("SELECT lUserId, sAuthId FROM UserAuth WHERE lId > 0 ORDER BY lUserId", auths))
        return OperatorRc::ReadFailed;
    if (users.size() != auths.size())
        return OperatorRc::Unpaired;
    std::map<LONG, CString> rights;
    for (const auto& a : auths)
        if (!rights.emplace(static_cast<LONG>(std::atol(a[0].GetString())), a[1]).second)
            return OperatorRc::Unpaired;
    for (const auto& u : users) {
        COperatorRec r;
        r.lId = static_cast<LONG>(std::atol(u[0].GetString()));
        r.lUserId = static_cast<LONG>(std::atol(u[1].GetString()));
        r.sName = u[2];
        r.bMaster = std::atoi(u[3].GetString()) != 0;
        const auto it = rights.find(r.lUserId);
        if (it == rights.end()) {
            out.clear();
            return OperatorRc::Unpaired;
        }
        r.SetRights(it->second);
        rights.erase(it);
        out.push_back(std::move(r));
    }
    return OperatorRc::Ok;
}

bool LogonIsSupervisor()
{
    if (!g_lpLogonUserInfo || !SelectYear())
        return false;
    CString sql;
    sql.Format("SELECT COUNT(*) FROM Users WHERE lUserId = %d AND bMaster <> 0",
               static_cast<int>(g_lpLogonUserInfo->lUserId));
    return Number(sql) > 0;
}

bool OperatorExists(LONG lUserId)
{
    if (!SelectYear())
        return false;
    CString sql;
    sql.Format("SELECT COUNT(*) FROM Users WHERE lUserId = %d", static_cast<int>(lUserId));
    return Number(sql) > 0;
}

bool OperatorUsed(LONG lUserId)
{
    if (!SelectYear())
        return false;
    const int id = static_cast<int>(lUserId);
    for (const char* table : {"UnregMain", "RegMain"}) {
        CString sql;
        sql.Format("SELECT 1 FROM %s WHERE lUBill = %d OR lUCheck = %d OR lUBook = %d LIMIT 1", table, id, id, id);
        if (Number(sql) > 0)
            return true;
    }
    return false;
}

LONG NextOperatorId()
{
    LONG top = 0;
    if (g_pDB && g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName))
        top = Number("SELECT MAX(lUserId) FROM Users");
    if (SelectYear()) {
        top = std::max(top, Number("SELECT MAX(lUserId) FROM Users"));
        top = std::max(top, Number("SELECT MAX(lUserId) FROM UserAuth"));
        top = std::max(top, Number("SELECT lLastId FROM ABIdTable WHERE sTable = 'Users'"));
    }
    return top + 1;
}

// An operator made in the account-set manager keeps his id here, so that
// the rights given here are his when he logs in.
LONG OperatorIdFor(const CString& name)
{
    LONG id = 0;
    CString sql;
    if (g_pDB && g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName)) {
        sql.Format("SELECT lUserId FROM Users WHERE sUserName = %s AND lUserId > 0",
                   CMqCwDB::SQLQuote(name).GetString());
        id = Number(sql);
    }
    if (id > 0 && SelectYear()) {
        sql.Format("SELECT (SELECT COUNT(*) FROM Users WHERE lUserId = %d) + (SELECT COUNT(*) FROM UserAuth WHERE "
                   "lUserId = %d)",
                   static_cast<int>(id), static_cast<int>(id));
        if (Number(sql) == 0)
            return id;
    }
    return NextOperatorId();
}

OperatorRc AddOperator(const CString& name, const CString& typed, COperatorRec& out)
{
    OperatorRc rc = WriteAllowed(0);
    if (rc != OperatorRc::Ok)
        return rc;
    CTableLock lock({{kLockBoth, 2}});
    if (!lock.Held())
        return OperatorRc::Locked;
    if (NameTaken(name, 0))
        return OperatorRc::NameTaken;
    LONG id = OperatorIdFor(name);
    // The login offers the settings database's operators of the set: he is
    // made there too (or the one of his name there takes the year's row),
    // with the desktop's right in this set.
    if (!SettingsOperator(name, typed, id))
        return OperatorRc::WriteFailed;
    SelectYear();
    const int n = static_cast<int>(id);
    const CString rights(std::string(kAuthLength, 'N').c_str());
    std::vector<CString> sql(2);
    sql[0].Format("INSERT INTO UserAuth (lId, lUserId, sAuthId) VALUES (%d, %d, %s)", n, n,
                  CMqCwDB::SQLQuote(rights).GetString());
    sql[1].Format("UPDATE ABIdTable SET lLastId = %d WHERE (sTable = 'UserAuth' OR sTable = 'Users') AND lLastId < %d",
                  n, n);
    if (!InTransaction(sql, id, &typed,
                       {RIGHTS_YEAR_OPERATOR_ADD, {std::to_string(id), name.GetString(), "0"}}))
        return OperatorRc::WriteFailed;
    out = COperatorRec();
    out.lId = out.lUserId = id;
    out.sName = name;
    out.SetRights(rights);
    return OperatorRc::Ok;
}

OperatorRc ModifyOperator(COperatorRec& rec, const CString& name, bool bNewPassword, const CString& typed)
{
    OperatorRc rc = WriteAllowed(rec.lUserId);
    if (rc != OperatorRc::Ok)
        return rc;
    CTableLock lock({{"Users", 2}});
    if (!lock.Held())
        return OperatorRc::Locked;
    if (NameTaken(name, rec.lUserId))
        return OperatorRc::NameTaken;
    // A used operator keeps his name: his vouchers show it.
    if (name != rec.sName && OperatorUsed(rec.lUserId))
        return OperatorRc::Used;
    if (!InTransaction({}, rec.lUserId, bNewPassword ? &typed : nullptr,
                       {RIGHTS_YEAR_OPERATOR_EDIT, {std::to_string(rec.lUserId), name.GetString()}}))
        return OperatorRc::WriteFailed;
    rec.sName = name;
    return OperatorRc::Ok;
}

OperatorRc DeleteOperator(const COperatorRec& rec)
{
    OperatorRc rc = WriteAllowed(rec.lUserId);
    if (rc != OperatorRc::Ok)
        return rc;
    CTableLock lock({{kLockBoth, 2}});
    if (!lock.Held())
        return OperatorRc::Locked;
    if (OperatorUsed(rec.lUserId))
        return OperatorRc::Used;
    std::vector<CString> sql(1);
    sql[0].Format("DELETE FROM UserAuth WHERE lUserId = %d", static_cast<int>(rec.lUserId));
    return InTransaction(sql, 0, nullptr, {RIGHTS_YEAR_OPERATOR_DELETE, {std::to_string(rec.lUserId)}})
               ? OperatorRc::Ok
               : OperatorRc::WriteFailed;
}

OperatorRc StoreRights(const COperatorRec& rec)
{
    OperatorRc rc = WriteAllowed(rec.lUserId);
    if (rc != OperatorRc::Ok)
        return rc;
    CTableLock lock({{kLockBoth, 2}});
    if (!lock.Held())
        return OperatorRc::Locked;
    CString sql;
    sql.Format("UPDATE UserAuth SET sAuthId = %s WHERE lUserId = %d", CMqCwDB::SQLQuote(rec.Rights()).GetString(),
               static_cast<int>(rec.lUserId));
    if (!InTransaction({sql}) || !SettingsRights(rec))
        return OperatorRc::WriteFailed;
    return OperatorRc::Ok;
}

}  // namespace mx::setting
