// The gateway's side of operator logins: tickets and hand-over tokens in
// the shared block, the password check against a database's Users rows,
// the pre-login lists (which never carry a hash), the password change and
// the password an operator with the right sets for another.
// The hashes are read and written here only, through the one hash pair.
#include <sys/random.h>

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DbeShared.h"
#include "GatewayLogin.h"
#include "LocalSql.h"
#include "SqlBridgeInt.h"

using localsql::CSQLDB;

bool CLoginGrant::Opens(const std::string& sAccId) const
{
    if (flags & kTicketAll)
        return true;
    for (const std::string& s : sets)
        if (strcasecmp(s.c_str(), sAccId.c_str()) == 0)
            return true;
    return false;
}

namespace {

std::string Hex(const uint8_t* key)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < kDbeTicketBytes; ++i) {
        s += digits[key[i] >> 4];
        s += digits[key[i] & 15];
    }
    return s;
}

bool Unhex(const std::string& hex, uint8_t* key)
{
    if (hex.size() != 2 * kDbeTicketBytes)
        return false;
    for (int i = 0; i < kDbeTicketBytes; ++i) {
        int v = 0;
        for (int j = 0; j < 2; ++j) {
            const char c = hex[static_cast<size_t>(2 * i + j)];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                                : -1;
            if (d < 0)
                return false;
            v = v * 16 + d;
        }
        key[i] = static_cast<uint8_t>(v);
    }
    return true;
}

// The slot of a key; comparison runs over every byte.
DbeTicket* FindSlot(DbeGuard& g, const uint8_t* key)
{
    DbeTicket* t = g.Tickets();
    for (int i = 0; i < g.TicketCount(); ++i) {
        uint8_t diff = 0;
        for (int k = 0; k < kDbeTicketBytes; ++k)
            diff |= static_cast<uint8_t>(t[i].key[k] ^ key[k]);
        if (diff == 0)
            return &t[i];
    }
    return nullptr;
}

void Remove(DbeGuard& g, DbeTicket* t) { *t = g.Tickets()[--g.TicketCount()]; }

void Fill(const DbeTicket& t, CLoginGrant& g)
{
    g.userId = t.userId;
    g.flags = t.flags;
    g.sets.clear();
    for (int i = 0; i < t.nSets; ++i)
        g.sets.emplace_back(t.sets[i]);
}

void SweepLocked(DbeGuard& g, int64_t now, int64_t idleMs, int64_t lifeMs)
{
    DbeTicket* t = g.Tickets();
    for (int i = 0; i < g.TicketCount();) {
        const int64_t limit = t[i].token ? lifeMs : idleMs;
        if (limit > 0 && now - t[i].lastUse > limit)
            Remove(g, &t[i]);
        else
            ++i;
    }
}

// ---- queries on the session's database ----

// The login code's own statements reach the password column, which a
// confined session's client statements never do.
class CSecretsOpen
{
public:
    explicit CSecretsOpen(CSQLDB& db) : m_db(db) { m_db.OpenSecrets(true); }
    ~CSecretsOpen() { m_db.OpenSecrets(false); }
    CSecretsOpen(const CSecretsOpen&) = delete;
    CSecretsOpen& operator=(const CSecretsOpen&) = delete;

private:
    CSQLDB& m_db;
};

struct Rows
{
    std::vector<std::string> cells;
    int cols = 0, rows = 0;
    const std::string& At(int r, int c) const { return cells[static_cast<size_t>(r * cols + c)]; }
};

bool Query(CSQLDB& db, const std::string& sql, Rows& out)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (db.GetData(sql.c_str(), cells, cols, rows) != 0) {
        db.ReleaseBuffer(cells, cols, rows);
        return false;
    }
    out.cols = cols;
    out.rows = cells ? rows : 0;
    out.cells.clear();
    for (int i = 0; i < out.cols * out.rows; ++i)
        out.cells.emplace_back(cells[i] ? cells[i] : "");
    db.ReleaseBuffer(cells, cols, rows);
    return true;
}

std::string Int(int v) { return std::to_string(v); }

// The operator's stored hash ("" for none): through the engine's secret
// call, which on a PostgreSQL client login goes by the gateway's key.
bool ReadHash(CSQLDB& db, int userId, std::string& hash)
{
    return db.ReadSecret(gatewaylogin::kSecretTable, gatewaylogin::kSecretColumn, gatewaylogin::kSecretRowKey, userId,
                         hash) == 0;
}

// A set code that one account-set row alone holds: a ticket's sets go by
// code, so a code that a second row was given opens nothing.
const char* const kOneRowCode = " AND sAccId IN (SELECT sAccId FROM zAccountM GROUP BY sAccId HAVING COUNT(*) = 1)";

// The set codes of the settings database's account sets with the given
// condition on AccountUserAuth rows of the operator (empty: every set);
// granting: only the codes one row holds.
bool SetCodes(CSQLDB& db, const std::string& authCondition, int userId, std::vector<std::string>& out,
              bool granting = false)
{
    std::string sql = "SELECT sAccId FROM zAccountM WHERE 1 = 1";
    if (!authCondition.empty())
        sql += " AND lId IN (SELECT lAccountId FROM AccountUserAuth WHERE lUserId = " + Int(userId) + " AND " +
               authCondition + ")";
    if (granting)
        sql += kOneRowCode;
    Rows r;
    if (!Query(db, sql, r))
        return false;
    for (int i = 0; i < r.rows; ++i)
        out.push_back(r.At(i, 0));
    return true;
}

int SettingsLogin(CSQLDB& db, int set, int userId, const char* typed, CLoginGrant& g)
{
    Rows u;
    std::string hash;
    if (!Query(db, "SELECT bUse FROM Users WHERE lUserId = " + Int(userId), u))
        return LOGIN_E_DB;
    if (u.rows != 1)
        return LOGIN_E_NOUSER;
    if (!ReadHash(db, userId, hash))
        return LOGIN_E_DB;
    if (!gatewaylogin::CheckPassword(hash.c_str(), typed))
        return LOGIN_E_PASSWORD;
    if (userId != -1 && u.At(0, 0) != "1")
        return LOGIN_E_UNUSED;
    g = CLoginGrant{};
    g.userId = userId;
    g.flags = kTicketSettings;
    if (userId == -1) {
        g.flags |= kTicketAll | kTicketSupervisor;
        // The built-in password opens nothing until it is changed.
        if (gatewaylogin::CheckPassword(hash.c_str(), ""))
            g.flags |= kTicketChangeOnly;
        return g.Admits() ? LOGIN_OK : LOGIN_CHANGE_ONLY;
    }
    std::vector<std::string> supervised;
    if (!SetCodes(db, "bMaster = 1", userId, supervised, true))
        return LOGIN_E_DB;
    if (set == 0) {
        if (supervised.empty())
            return LOGIN_E_NORIGHT;
        g.flags |= kTicketSupervisor;
        g.sets = supervised;
        return LOGIN_OK;
    }
    Rows s;
    if (!Query(db,
               "SELECT sAccId FROM zAccountM WHERE lId = " + Int(set) +
                   " AND lId IN (SELECT lAccountId FROM AccountUserAuth WHERE lUserId = " + Int(userId) + ")" +
                   kOneRowCode,
               s))
        return LOGIN_E_DB;
    if (s.rows < 1)
        return LOGIN_E_NORIGHT;
    g.sets.push_back(s.At(0, 0));
    // A login to one set carries the supervisor's rights only for a set he
    // supervises, never those of another set he supervises.
    for (const std::string& code : supervised)
        if (strcasecmp(code.c_str(), g.sets[0].c_str()) == 0)
            g.flags |= kTicketSupervisor;
    return LOGIN_OK;
}

int YearLogin(CSQLDB& db, const std::string& yearSet, int userId, const char* typed, CLoginGrant& g)
{
    Rows u;
    std::string hash;
    if (!Query(db, "SELECT bMaster FROM Users WHERE lUserId = " + Int(userId), u))
        return LOGIN_E_DB;
    if (u.rows < 1)
        return LOGIN_E_NOUSER;
    if (!ReadHash(db, userId, hash))
        return LOGIN_E_DB;
    if (!gatewaylogin::CheckPassword(hash.c_str(), typed))
        return LOGIN_E_PASSWORD;
    g = CLoginGrant{};
    g.userId = userId;
    g.flags = u.At(0, 0) == "1" ? kTicketSupervisor : 0;
    g.sets.push_back(yearSet);
    return LOGIN_OK;
}

// Whether a supervisor's grant covers the operator: every rights row of the
// operator lies in the grant's sets and the operator supervises none.
bool Supervises(CSQLDB& db, DbKind kind, const std::string& yearSet, const CLoginGrant& caller, int userId)
{
    if (!(caller.flags & kTicketSupervisor))
        return false;
    if (kind == DbKind::Year)
        return caller.Opens(yearSet) && userId != -1;
    // On the settings database only a supervisor the settings database made.
    if (kind != DbKind::Settings || !(caller.flags & kTicketSettings))
        return false;
    std::vector<std::string> all, supervised;
    if (!SetCodes(db, "1 = 1", userId, all) || !SetCodes(db, "bMaster = 1", userId, supervised))
        return false;
    if (!supervised.empty() || userId == -1)
        return false;
    for (const std::string& s : all)
        if (!caller.Opens(s))
            return false;
    return true;
}

// Stores the hash of typed as the operator's password.
int WriteHash(CSQLDB& db, int userId, const char* typed)
{
    const std::string hash = gatewaylogin::HashPassword(typed ? typed : "");
    if (hash.empty())
        return LOGIN_E_DB;
    return db.WriteSecret(gatewaylogin::kSecretTable, gatewaylogin::kSecretColumn, gatewaylogin::kSecretRowKey, userId,
                          hash.c_str()) == 0
               ? LOGIN_OK
               : LOGIN_E_DB;
}

}  // namespace

bool LoginSupervises(CSQLDB& db, DbKind kind, const std::string& yearSet, const CLoginGrant& caller, int userId)
{
    // The gateway's own reads: never a client's temporary table of the names.
    CSecretsOpen secrets(db);
    return userId > 0 && Supervises(db, kind, yearSet, caller, userId);
}

std::string TicketIssue(const CLoginGrant& grant, bool token, int64_t now)
{
    DbeTicket t{};
    if (getrandom(t.key, sizeof t.key, 0) != static_cast<ssize_t>(sizeof t.key))
        return std::string();
    t.token = token ? 1 : 0;
    t.userId = grant.userId;
    t.flags = grant.flags;
    // A grant of more sets than a ticket holds opens the first of them only.
    for (const std::string& s : grant.sets) {
        if (t.nSets >= kDbeTicketSets)
            break;
        std::snprintf(t.sets[t.nSets++], sizeof t.sets[0], "%s", s.c_str());
    }
    t.lastUse = now;
    DbeGuard g;
    g.TicketPut(t);  // an older one of the operator's gives way
    return Hex(t.key);
}

bool TicketLookup(const std::string& hex, int64_t now, int64_t idleMs, CLoginGrant& grant)
{
    uint8_t key[kDbeTicketBytes];
    if (!Unhex(hex, key))
        return false;
    DbeGuard g;
    DbeTicket* t = FindSlot(g, key);
    if (!t || t->token)
        return false;
    if (idleMs > 0 && now - t->lastUse > idleMs) {
        Remove(g, t);
        return false;
    }
    t->lastUse = now;
    Fill(*t, grant);
    return true;
}

bool TicketSpend(const std::string& hex, int64_t now, int64_t lifeMs, CLoginGrant& grant)
{
    uint8_t key[kDbeTicketBytes];
    if (!Unhex(hex, key))
        return false;
    DbeGuard g;
    DbeTicket* t = FindSlot(g, key);
    if (!t || !t->token)
        return false;
    const bool live = now - t->lastUse <= lifeMs;
    Fill(*t, grant);
    Remove(g, t);
    return live;
}

void TicketDrop(const std::string& hex)
{
    uint8_t key[kDbeTicketBytes];
    if (!Unhex(hex, key))
        return;
    DbeGuard g;
    if (DbeTicket* t = FindSlot(g, key))
        Remove(g, t);
}

void TicketClearFlags(const std::string& hex, int32_t flags)
{
    uint8_t key[kDbeTicketBytes];
    if (!Unhex(hex, key))
        return;
    DbeGuard g;
    if (DbeTicket* t = FindSlot(g, key))
        t->flags &= ~flags;
}

bool TicketAddSet(const std::string& hex, const std::string& sAccId)
{
    uint8_t key[kDbeTicketBytes];
    if (!Unhex(hex, key) || sAccId.empty() || sAccId.size() >= sizeof(DbeTicket::sets[0]))
        return false;
    DbeGuard g;
    DbeTicket* t = FindSlot(g, key);
    if (!t || t->token)
        return false;
    for (int i = 0; i < t->nSets; ++i)
        if (strcasecmp(t->sets[i], sAccId.c_str()) == 0)
            return true;
    if (t->nSets >= kDbeTicketSets)
        return false;
    std::snprintf(t->sets[t->nSets++], sizeof t->sets[0], "%s", sAccId.c_str());
    return true;
}

void TicketSweep(int64_t now, int64_t idleMs, int64_t lifeMs)
{
    DbeGuard g;
    SweepLocked(g, now, idleMs, lifeMs);
}

int LoginCheck(CSQLDB& db, DbKind kind, const std::string& yearSet, int set, int userId, const char* typed,
               CLoginGrant& g)
{
    CSecretsOpen secrets(db);
    switch (kind) {
    case DbKind::Settings: return SettingsLogin(db, set, userId, typed, g);
    case DbKind::Year: return YearLogin(db, yearSet, userId, typed, g);
    case DbKind::None:
    case DbKind::Other: break;  // no password of another database opens anything
    }
    return LOGIN_E_DB;
}

int LoginListRows(CSQLDB& db, DbKind kind, int what, int set, std::vector<std::string>& cells, int& cols)
{
    CSecretsOpen secrets(db);
    std::string sql;
    if (kind == DbKind::Settings && what == LOGINLIST_SETS)
        sql = "SELECT lId, sAccId, sAccName FROM zAccountM ORDER BY sAccId";
    else if (kind == DbKind::Settings && what == LOGINLIST_OPERATORS)
        sql = "SELECT lUserId, sUserId, sUserName FROM Users WHERE bUse = 1 AND lUserId IN (SELECT lUserId FROM "
              "AccountUserAuth WHERE lAccountId = " +
              Int(set) + ") ORDER BY sUserId";
    else if (kind == DbKind::Settings && what == LOGINLIST_MANAGERS)
        sql = "SELECT lUserId, sUserId, sUserName FROM Users WHERE lUserId = -1 OR (bUse = 1 AND lUserId IN (SELECT "
              "lUserId FROM AccountUserAuth WHERE bMaster = 1)) ORDER BY lUserId = -1 DESC, sUserId";
    else if (kind == DbKind::Year && what == LOGINLIST_YEAR)
        sql = "SELECT lUserId, sUserName, bMaster, 0, lId FROM Users ORDER BY lId";
    else
        return LOGIN_E_DB;
    Rows r;
    if (!Query(db, sql, r))
        return LOGIN_E_DB;
    cells.clear();
    cols = what == LOGINLIST_YEAR ? 5 : 3;
    for (int i = 0; i < r.rows; ++i)
        for (int c = 0; c < cols; ++c) {
            if (what == LOGINLIST_YEAR && c == 3) {
                std::string hash;
                if (!ReadHash(db, std::atoi(r.At(i, 0).c_str()), hash))
                    return LOGIN_E_DB;
                cells.push_back(gatewaylogin::CheckPassword(hash.c_str(), "") ? "1" : "0");
            } else if (what == LOGINLIST_MANAGERS && r.At(i, 0) == "-1" && c > 0)
                cells.push_back("Admin");
            else
                cells.push_back(r.At(i, c));
        }
    return LOGIN_OK;
}

int LoginChangePassword(CSQLDB& db, DbKind kind, const std::string& yearSet, const CLoginGrant* caller, int userId,
                        const char* oldTyped, const char* newTyped)
{
    CSecretsOpen secrets(db);
    if (kind != DbKind::Settings && kind != DbKind::Year)
        return LOGIN_E_DB;
    Rows u;
    std::string hash;
    if (!Query(db, "SELECT lUserId FROM Users WHERE lUserId = " + Int(userId), u))
        return LOGIN_E_DB;
    if (u.rows < 1)
        return LOGIN_E_NOUSER;
    if (!ReadHash(db, userId, hash))
        return LOGIN_E_DB;
    // A caller on a password-change-only ticket changes only his own.
    const bool other = caller && caller->Admits() && caller->userId != userId;
    const bool byRight = other && (caller->Admin() || Supervises(db, kind, yearSet, *caller, userId));
    if (!byRight && !gatewaylogin::CheckPassword(hash.c_str(), oldTyped))
        return other ? LOGIN_E_REFUSED : LOGIN_E_PASSWORD;
    return WriteHash(db, userId, newTyped);
}

int LoginSetPassword(CSQLDB& db, DbKind kind, const std::string& yearSet, const CLoginGrant* caller, bool unchecked,
                     int userId, const char* typed)
{
    CSecretsOpen secrets(db);
    if (kind != DbKind::Settings && kind != DbKind::Year)
        return LOGIN_E_DB;
    Rows u;
    if (!Query(db, "SELECT lUserId FROM Users WHERE lUserId = " + Int(userId), u))
        return LOGIN_E_DB;
    if (u.rows < 1)
        return LOGIN_E_NOUSER;
    // The own password changes only against the old one.
    const bool byRight = caller && caller->Admits() && caller->userId != userId &&
                         (caller->Admin() || Supervises(db, kind, yearSet, *caller, userId));
    if (!unchecked && !byRight)
        return LOGIN_E_REFUSED;
    return WriteHash(db, userId, typed);
}

int LoginCopyPassword(CSQLDB& settings, CSQLDB& year, int userId)
{
    std::string hash;
    {
        CSecretsOpen secrets(settings);
        Rows u;
        if (!Query(settings, "SELECT lUserId FROM Users WHERE lUserId = " + Int(userId), u))
            return LOGIN_E_DB;
        if (u.rows != 1 || userId < 0)
            return LOGIN_E_NOUSER;
        if (!ReadHash(settings, userId, hash))
            return LOGIN_E_DB;
    }
    CSecretsOpen secrets(year);
    Rows y;
    if (!Query(year, "SELECT lUserId FROM Users WHERE lUserId = " + Int(userId), y))
        return LOGIN_E_DB;
    if (y.rows < 1)
        return LOGIN_E_NOUSER;
    // Through the engine's secret call: on a PostgreSQL client login the
    // owner's write function, since the clients' view takes no hash.
    return year.WriteSecret(gatewaylogin::kSecretTable, gatewaylogin::kSecretColumn, gatewaylogin::kSecretRowKey, userId,
                            hash.c_str()) == 0
               ? LOGIN_OK
               : LOGIN_E_DB;
}

bool LoginHoldsSets(CSQLDB& settings)
{
    Rows r;
    return Query(settings, "SELECT COUNT(*) FROM zAccountM", r) && r.rows == 1 && std::atoi(r.At(0, 0).c_str()) > 0;
}

int LoginSetKnown(CSQLDB& settings, const std::string& sAccId)
{
    Rows r;
    if (!Query(settings, "SELECT sAccId FROM zAccountM", r))
        return -1;
    for (int i = 0; i < r.rows; ++i)
        if (strcasecmp(r.At(i, 0).c_str(), sAccId.c_str()) == 0)
            return 1;
    return 0;
}

int LoginFirstStart(CSQLDB& settings)
{
    Rows r;
    if (!Query(settings, "SELECT COUNT(*) FROM zAccountM", r) || r.rows != 1)
        return -1;
    if (std::atoi(r.At(0, 0).c_str()) > 0)
        return 0;
    CSecretsOpen secrets(settings);
    std::string hash;
    if (!ReadHash(settings, -1, hash) || hash.empty())
        return -1;
    return gatewaylogin::CheckPassword(hash.c_str(), "") ? 1 : 0;
}
