// The gateway's rights calls: the only writes of the rows the login trusts
// (operators, their rights per account set, the account sets' codes), each
// checked field by field against one table of call, database, caller and
// what every field may name, then run as the gateway's own statements
// (bound values) in the caller's session and transaction.
#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "GatewayLogin.h"
#include "LocalSql.h"
#include "SqlBridgeInt.h"

using localsql::CSQLDB;

namespace {

// Who a row of the table is for; an ordinary operator has no row.
enum class Caller { Admin,         // Admin, by the gateway's settings database
                    Supervisor };  // settings: a supervisor the settings database made; year: the set's supervisor

// What a field must name for the caller.
enum class Field { Text,           // any text (a code or name)
                   OptText,        // any text or none
                   Int,            // any number
                   Flag,           // 0 or 1
                   Zero,           // 0
                   Auth,           // a right's number, 0 or more
                   Right,          // a right's number above 0 (not the supervisor row's)
                   NewUser,        // 0 (the next id), or an id above 0 no operator holds
                   Operator,       // an operator of the settings database other than Admin
                   OwnOperator,    // such an operator whose every rights row lies in the caller's sets and
                                   // who supervises none
                   Set,            // an account set's row
                   OwnSet,         // an account set the caller's ticket opens (its code held by this row alone)
                   NewSet,         // such a set without any rights row yet (one he just made)
                   SelfOrOwn,      // the caller himself, or an OwnOperator
                   NewSetCode,     // a set code no account-set row holds
                   RightsRow,      // a rights row
                   OwnRightsRow,   // a rights row of an own set, no supervisor row, of an own operator
                   NewYearUser,    // an id above 0 that the year's Users do not hold
                   YearUser,       // an operator of the year other than id <= 0
                   OwnYearUser,    // such an operator who is not the year's supervisor, or the caller himself
                   PlainYearUser,  // such an operator who is not the year's supervisor
                   MasterFlag,     // 0, or 1 for the caller's own id (field 0)
                   YearCode,       // the set code of the year database itself
                   IdPairs };      // "<old>:<new>;…", ids above 0, each old and each new once

struct CRightsCall
{
    int call;
    DbKind db;
    Caller caller;
    std::vector<Field> fields;
};

// The one table: a call is made when a row of its code, database and the
// caller's kind holds for every field; else it is refused.
const std::vector<CRightsCall>& RightsCalls()
{
    using F = Field;
    static const std::vector<CRightsCall> t = {
        {RIGHTS_OPERATOR_ADD, DbKind::Settings, Caller::Admin, {F::NewUser, F::Text, F::Text, F::Flag, F::Int, F::OptText}},
        {RIGHTS_OPERATOR_ADD, DbKind::Settings, Caller::Supervisor, {F::NewUser, F::Text, F::Text, F::Flag, F::Int, F::OptText}},
        {RIGHTS_OPERATOR_EDIT, DbKind::Settings, Caller::Admin, {F::Operator, F::Text, F::Text}},
        {RIGHTS_OPERATOR_EDIT, DbKind::Settings, Caller::Supervisor, {F::OwnOperator, F::Text, F::Text}},
        {RIGHTS_OPERATOR_DELETE, DbKind::Settings, Caller::Admin, {F::Operator}},
        {RIGHTS_OPERATOR_DELETE, DbKind::Settings, Caller::Supervisor, {F::OwnOperator}},
        {RIGHTS_GRANT, DbKind::Settings, Caller::Admin, {F::Set, F::Operator, F::Auth, F::Flag}},
        {RIGHTS_GRANT, DbKind::Settings, Caller::Supervisor, {F::OwnSet, F::OwnOperator, F::Right, F::Zero}},
        // The supervisor of a set a supervisor just made (its year made for his ticket).
        {RIGHTS_GRANT, DbKind::Settings, Caller::Supervisor, {F::NewSet, F::SelfOrOwn, F::Zero, F::Flag}},
        {RIGHTS_REVOKE_PAIR, DbKind::Settings, Caller::Admin, {F::Set, F::Operator}},
        {RIGHTS_REVOKE_PAIR, DbKind::Settings, Caller::Supervisor, {F::OwnSet, F::OwnOperator}},
        {RIGHTS_REVOKE_ROW, DbKind::Settings, Caller::Admin, {F::RightsRow}},
        {RIGHTS_REVOKE_ROW, DbKind::Settings, Caller::Supervisor, {F::OwnRightsRow}},
        {RIGHTS_SET_ADD, DbKind::Settings, Caller::Admin, {F::NewSetCode, F::Text}},
        {RIGHTS_SET_ADD, DbKind::Settings, Caller::Supervisor, {F::NewSetCode, F::Text}},
        {RIGHTS_SET_DELETE, DbKind::Settings, Caller::Admin, {F::Set}},
        {RIGHTS_SET_DELETE, DbKind::Settings, Caller::Supervisor, {F::OwnSet}},
        {RIGHTS_SET_REVOKE_ALL, DbKind::Settings, Caller::Admin, {F::Set}},
        {RIGHTS_SET_REVOKE_ALL, DbKind::Settings, Caller::Supervisor, {F::OwnSet}},
        {RIGHTS_YEAR_OPERATOR_ADD, DbKind::Year, Caller::Admin, {F::NewYearUser, F::Text, F::Flag}},
        {RIGHTS_YEAR_OPERATOR_ADD, DbKind::Year, Caller::Supervisor, {F::NewYearUser, F::Text, F::MasterFlag}},
        {RIGHTS_YEAR_OPERATOR_EDIT, DbKind::Year, Caller::Admin, {F::YearUser, F::Text}},
        {RIGHTS_YEAR_OPERATOR_EDIT, DbKind::Year, Caller::Supervisor, {F::OwnYearUser, F::Text}},
        {RIGHTS_YEAR_OPERATOR_DELETE, DbKind::Year, Caller::Admin, {F::YearUser}},
        {RIGHTS_YEAR_OPERATOR_DELETE, DbKind::Year, Caller::Supervisor, {F::PlainYearUser}},
        {RIGHTS_YEAR_SET_ROW, DbKind::Year, Caller::Admin, {F::Int, F::YearCode, F::Text}},
        {RIGHTS_YEAR_SET_ROW, DbKind::Year, Caller::Supervisor, {F::Int, F::YearCode, F::Text}},
        {RIGHTS_YEAR_SET_ID, DbKind::Year, Caller::Admin, {F::Int}},
        {RIGHTS_YEAR_SET_ID, DbKind::Year, Caller::Supervisor, {F::Int}},
        {RIGHTS_YEAR_REMAP_USERS, DbKind::Year, Caller::Admin, {F::IdPairs}},
        {RIGHTS_YEAR_REMAP_USERS, DbKind::Year, Caller::Supervisor, {F::IdPairs}},
    };
    return t;
}

// The pairs of an IdPairs field; false when malformed.
bool Pairs(const std::string& v, std::vector<std::pair<long long, long long>>& out)
{
    out.clear();
    size_t at = 0;
    while (at < v.size()) {
        const size_t end = std::min(v.find(';', at), v.size());
        const std::string item = v.substr(at, end - at);
        const size_t colon = item.find(':');
        char* a = nullptr;
        char* b = nullptr;
        if (colon == std::string::npos || colon == 0 || colon + 1 >= item.size() || item.size() > 23)
            return false;
        const long long from = std::strtoll(item.c_str(), &a, 10), to = std::strtoll(item.c_str() + colon + 1, &b, 10);
        if (a != item.c_str() + colon || *b != 0 || from <= 0 || to <= 0 || from > INT32_MAX || to > INT32_MAX)
            return false;
        for (const auto& [f, t] : out)
            if (f == from || t == to)
                return false;
        out.emplace_back(from, to);
        at = end + 1;
    }
    return !out.empty() && out.size() <= 1000;
}

// The first cell of each row of a query of the gateway's own (search path
// fixed, never a client's temporary table); false when it failed.
bool Column(CSQLDB& db, const std::string& sql, std::vector<std::string>& out)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    out.clear();
    db.OpenSecrets(true);
    const int rc = db.GetData(sql.c_str(), cells, cols, rows);
    db.OpenSecrets(false);
    if (rc == 0 && cells)
        for (int r = 0; r < rows; ++r)
            out.emplace_back(cells[r * cols] ? cells[r * cols] : "");
    db.ReleaseBuffer(cells, cols, rows);
    return rc == 0;
}

// A number field in decimal, within the 32 bits of a system long.
bool Number(const std::string& v, long long& n)
{
    if (v.empty() || v.size() > 11)
        return false;
    char* end = nullptr;
    n = std::strtoll(v.c_str(), &end, 10);
    return end && *end == 0 && n >= INT32_MIN && n <= INT32_MAX;
}

std::string Int(long long v) { return std::to_string(v); }

bool Exists(CSQLDB& db, const std::string& sql, bool& ok)
{
    std::vector<std::string> r;
    ok = Column(db, sql, r);
    return ok && !r.empty();
}

// The set code of an account-set row when that row alone holds it ("" when not).
std::string OwnCode(CSQLDB& db, long long setId, bool& ok)
{
    std::vector<std::string> r;
    ok = Column(db,
                "SELECT sAccId FROM zAccountM WHERE lId = " + Int(setId) +
                    " AND sAccId IN (SELECT sAccId FROM zAccountM GROUP BY sAccId HAVING COUNT(*) = 1)",
                r);
    return ok && r.size() == 1 ? r[0] : std::string();
}

struct CCheck
{
    CSQLDB& db;
    DbKind kind;
    const std::string& yearSet;
    const CLoginGrant& g;
    bool failed = false;  // a check's query failed
};

bool Holds(CCheck& c, Field rule, const std::string& v, const std::string& first)
{
    long long n = 0;
    bool ok = true;
    const bool num = Number(v, n);
    auto seen = [&](bool found) {
        c.failed = c.failed || !ok;
        return ok && found;
    };
    switch (rule) {
    case Field::Text: return !v.empty();
    case Field::OptText: return true;
    case Field::Int: return num;
    case Field::Flag: return num && (n == 0 || n == 1);
    case Field::Zero: return num && n == 0;
    case Field::Auth: return num && n >= 0;
    case Field::Right: return num && n > 0;
    case Field::Operator: return num && n > 0 && seen(Exists(c.db, "SELECT lUserId FROM Users WHERE lUserId = " + Int(n), ok));
    case Field::OwnOperator:
        if (!num || n <= 0 || !seen(Exists(c.db, "SELECT lUserId FROM Users WHERE lUserId = " + Int(n), ok)))
            return false;
        return LoginSupervises(c.db, c.kind, c.yearSet, c.g, static_cast<int>(n));
    case Field::NewSet:
        return Holds(c, Field::OwnSet, v, first) &&
               !Exists(c.db, "SELECT lId FROM AccountUserAuth WHERE lAccountId = " + Int(n), ok) && seen(true);
    case Field::SelfOrOwn: return (num && n == c.g.userId && n > 0) || Holds(c, Field::OwnOperator, v, first);
    case Field::Set: return num && seen(Exists(c.db, "SELECT lId FROM zAccountM WHERE lId = " + Int(n), ok));
    case Field::OwnSet: {
        if (!num)
            return false;
        const std::string code = OwnCode(c.db, n, ok);
        return seen(!code.empty()) && c.g.Opens(code);
    }
    case Field::NewSetCode: {
        std::vector<std::string> codes;
        ok = Column(c.db, "SELECT sAccId FROM zAccountM", codes);
        if (!seen(true) || v.empty())
            return false;
        for (const std::string& code : codes)
            if (strcasecmp(code.c_str(), v.c_str()) == 0)
                return false;
        return true;
    }
    case Field::RightsRow: return num && seen(Exists(c.db, "SELECT lId FROM AccountUserAuth WHERE lId = " + Int(n), ok));
    case Field::OwnRightsRow: {
        if (!num)
            return false;
        std::vector<std::string> set, user;
        const std::string where = " FROM AccountUserAuth WHERE bMaster = 0 AND lId = " + Int(n);
        ok = Column(c.db, "SELECT lAccountId" + where, set) && Column(c.db, "SELECT lUserId" + where, user);
        return seen(set.size() == 1 && user.size() == 1) && Holds(c, Field::OwnSet, set[0], first) &&
               Holds(c, Field::OwnOperator, user[0], first);
    }
    case Field::NewUser:
        return num && n >= 0 &&
               (n == 0 || (!Exists(c.db, "SELECT lUserId FROM Users WHERE lUserId = " + Int(n), ok) && seen(true)));
    case Field::NewYearUser:
        return num && n > 0 && !Exists(c.db, "SELECT lUserId FROM Users WHERE lUserId = " + Int(n), ok) && seen(true);
    case Field::YearUser: return num && n > 0 && seen(Exists(c.db, "SELECT lUserId FROM Users WHERE lUserId = " + Int(n), ok));
    case Field::OwnYearUser:
    case Field::PlainYearUser: {
        if (!num || n <= 0)
            return false;
        std::vector<std::string> master;
        ok = Column(c.db, "SELECT bMaster FROM Users WHERE lUserId = " + Int(n), master);
        if (!seen(!master.empty()))
            return false;
        bool supervisor = false;
        for (const std::string& m : master)
            supervisor = supervisor || (!m.empty() && m != "0");
        return !supervisor || (rule == Field::OwnYearUser && n == c.g.userId);
    }
    case Field::IdPairs: {
        std::vector<std::pair<long long, long long>> pairs;
        return Pairs(v, pairs);
    }
    case Field::YearCode: return c.kind == DbKind::Year && strcasecmp(v.c_str(), c.yearSet.c_str()) == 0;
    case Field::MasterFlag: {
        long long id = 0;
        return num && (n == 0 || (n == 1 && Number(first, id) && id == c.g.userId));
    }
    }
    return false;
}

// The caller's kinds on the session's database.
bool IsCaller(Caller who, DbKind kind, const std::string& yearSet, const CLoginGrant& g)
{
    if (who == Caller::Admin)
        return g.Admin();
    if (kind == DbKind::Settings)
        return g.Manager() && !g.Admin();
    return kind == DbKind::Year && g.Admits() && (g.flags & kTicketSupervisor) && g.Opens(yearSet) && !g.Admin();
}

using Values = std::vector<std::optional<std::string>>;

int Run(CSQLDB& db, const char* sql, const Values& v) { return db.TrustedWrite(sql, v) == 0 ? RIGHTS_OK : RIGHTS_E_DB; }

// The largest value of a column plus one (at least 1).
bool NextId(CSQLDB& db, const char* table, const char* column, int& id)
{
    std::vector<std::string> r;
    if (!Column(db, std::string("SELECT MAX(") + column + ") FROM " + table, r))
        return false;
    long long n = 0;
    id = !r.empty() && Number(r[0], n) && n > 0 ? static_cast<int>(n) + 1 : 1;
    return true;
}

// The call's statements, once it was admitted. f: its fields.
int Write(CSQLDB& db, const CLoginGrant* caller, int call, const std::vector<std::string>& f, int& newId)
{
    auto opt = [](const std::string& s) { return s.empty() ? std::optional<std::string>() : std::optional<std::string>(s); };
    switch (call) {
    case RIGHTS_OPERATOR_ADD:
        newId = std::atoi(f[0].c_str());
        if (newId <= 0 && !NextId(db, "Users", "lUserId", newId))
            return RIGHTS_E_DB;
        return Run(db,
                   "INSERT INTO Users (lUserId, sUserId, sUserName, bUse, lDeptId, sMemo) VALUES (CAST(?1 AS INTEGER), ?2, "
                   "?3, CAST(?4 AS INTEGER), CAST(?5 AS INTEGER), ?6)",
                   {Int(newId), f[1], f[2], f[3], f[4], opt(f[5])});
    case RIGHTS_OPERATOR_EDIT:
        return Run(db, "UPDATE Users SET sUserId = ?2, sUserName = ?3 WHERE lUserId = CAST(?1 AS INTEGER)",
                   {f[0], f[1], f[2]});
    case RIGHTS_OPERATOR_DELETE:
        if (int r = Run(db, "DELETE FROM AccountUserAuth WHERE lUserId = CAST(?1 AS INTEGER)", {f[0]}))
            return r;
        return Run(db, "DELETE FROM Users WHERE lUserId = CAST(?1 AS INTEGER)", {f[0]});
    case RIGHTS_GRANT:
        if (!NextId(db, "AccountUserAuth", "lId", newId))
            return RIGHTS_E_DB;
        return Run(db,
                   "INSERT INTO AccountUserAuth (lId, lAccountId, lUserId, lAuthId, bMaster) VALUES (CAST(?1 AS INTEGER), "
                   "CAST(?2 AS INTEGER), CAST(?3 AS INTEGER), CAST(?4 AS INTEGER), CAST(?5 AS INTEGER))",
                   {Int(newId), f[0], f[1], f[2], f[3]});
    case RIGHTS_REVOKE_PAIR:
        return Run(db,
                   "DELETE FROM AccountUserAuth WHERE lAccountId = CAST(?1 AS INTEGER) AND lUserId = CAST(?2 AS INTEGER)",
                   {f[0], f[1]});
    case RIGHTS_REVOKE_ROW: return Run(db, "DELETE FROM AccountUserAuth WHERE lId = CAST(?1 AS INTEGER)", {f[0]});
    case RIGHTS_SET_ADD:
        if (!NextId(db, "zAccountM", "lId", newId))
            return RIGHTS_E_DB;
        return Run(db, "INSERT INTO zAccountM (lId, sAccId, sAccName) VALUES (CAST(?1 AS INTEGER), ?2, ?3)",
                   {Int(newId), f[0], f[1]});
    case RIGHTS_SET_DELETE:
        if (int r = Run(db, "DELETE FROM AccountUserAuth WHERE lAccountId = CAST(?1 AS INTEGER)", {f[0]}))
            return r;
        return Run(db, "DELETE FROM zAccountM WHERE lId = CAST(?1 AS INTEGER)", {f[0]});
    case RIGHTS_SET_REVOKE_ALL:
        // A supervisor's restore keeps the set's supervisor rows (he grants none).
        return Run(db,
                   caller && !caller->Admin()
                       ? "DELETE FROM AccountUserAuth WHERE lAccountId = CAST(?1 AS INTEGER) AND bMaster = 0"
                       : "DELETE FROM AccountUserAuth WHERE lAccountId = CAST(?1 AS INTEGER)",
                   {f[0]});
    case RIGHTS_YEAR_OPERATOR_ADD:
        newId = std::atoi(f[0].c_str());
        return Run(db,
                   "INSERT INTO Users (lId, lUserId, sUserName, bMaster) VALUES (CAST(?1 AS INTEGER), CAST(?1 AS INTEGER), ?2, "
                   "CAST(?3 AS INTEGER))",
                   {f[0], f[1], f[2]});
    case RIGHTS_YEAR_OPERATOR_EDIT:
        return Run(db, "UPDATE Users SET sUserName = ?2 WHERE lUserId = CAST(?1 AS INTEGER)", {f[0], f[1]});
    case RIGHTS_YEAR_OPERATOR_DELETE: return Run(db, "DELETE FROM Users WHERE lUserId = CAST(?1 AS INTEGER)", {f[0]});
    case RIGHTS_YEAR_SET_ID: return Run(db, "UPDATE zAccountM SET lId = CAST(?1 AS INTEGER)", {f[0]});
    case RIGHTS_YEAR_REMAP_USERS: {
        std::vector<std::pair<long long, long long>> pairs;
        if (!Pairs(f[0], pairs))
            return RIGHTS_E_FIELDS;
        // One statement, so that ids that cross are not changed twice.
        std::string cases, olds;
        Values v;
        for (const auto& [from, to] : pairs) {
            const std::string a = std::to_string(v.size() + 1), b = std::to_string(v.size() + 2);
            cases += " WHEN CAST(?" + a + " AS INTEGER) THEN CAST(?" + b + " AS INTEGER)";
            olds += (olds.empty() ? "CAST(?" : ", CAST(?") + a + " AS INTEGER)";
            v.emplace_back(Int(from));
            v.emplace_back(Int(to));
        }
        const std::string sql = "UPDATE Users SET lUserId = CASE lUserId" + cases + " ELSE lUserId END WHERE lUserId IN (" + olds + ")";
        return Run(db, sql.c_str(), v);
    }
    case RIGHTS_YEAR_SET_ROW:
        if (int r = Run(db, "DELETE FROM zAccountM", {}))
            return r;
        return Run(db, "INSERT INTO zAccountM (lId, sAccId, sAccName) VALUES (CAST(?1 AS INTEGER), ?2, ?3)",
                   {f[0], f[1], f[2]});
    default: break;
    }
    return RIGHTS_E_FIELDS;
}

// The number of fields a call takes (0: no such call).
size_t FieldCount(int call, DbKind kind)
{
    for (const CRightsCall& row : RightsCalls())
        if (row.call == call && row.db == kind)
            return row.fields.size();
    return 0;
}

}  // namespace

int RightsAdmitted(CSQLDB& db, DbKind kind, const std::string& yearSet, const CLoginGrant* caller, int call,
                   const std::vector<std::string>& fields)
{
    if (FieldCount(call, kind) != fields.size())
        return RIGHTS_E_FIELDS;
    if (!caller || !caller->Admits())
        return RIGHTS_E_REFUSED;
    CCheck c{db, kind, yearSet, *caller};
    for (const CRightsCall& row : RightsCalls()) {
        if (row.call != call || row.db != kind || !IsCaller(row.caller, kind, yearSet, *caller))
            continue;
        bool ok = true;
        for (size_t i = 0; ok && i < row.fields.size(); ++i)
            ok = Holds(c, row.fields[i], fields[i], fields[0]);
        if (c.failed)
            return RIGHTS_E_DB;
        if (ok)
            return RIGHTS_OK;
    }
    return RIGHTS_E_REFUSED;
}

int RightsWrite(CSQLDB& db, DbKind kind, const std::string& yearSet, const CLoginGrant* caller, bool unchecked, int call,
                const std::vector<std::string>& fields, int& newId)
{
    newId = 0;
    if (kind != DbKind::Settings && kind != DbKind::Year)
        return RIGHTS_E_DB;
    if (FieldCount(call, kind) != fields.size())
        return RIGHTS_E_FIELDS;
    if (!unchecked)
        if (int r = RightsAdmitted(db, kind, yearSet, caller, call, fields))
            return r;
    return Write(db, caller, call, fields, newId);
}
