// The operator password functions and the database names the gateway's
// login rules depend on. The stored form of a password is a libsodium
// password hash (crypto_pwhash_str, interactive limits) of the typed text's
// system code-page bytes; a check verifies against it and never accepts a
// stored value that is not such a hash. The names are the product's: the
// login library's GetMqzwSetName, GetModelName, GetMqzwName and
// GetMqzwFormat answer these.
#pragma once

#include <string>

namespace gatewaylogin {

// The hash of the typed text (NULL: the empty text); "" when hashing failed.
std::string HashPassword(const char* typed);
// True when stored is a hash of the typed text (NULL: the empty text).
bool CheckPassword(const char* stored, const char* typed);

// The settings database, the model of new account-set databases and the
// base name of the year databases.
const char* SettingsDbName();
const char* ModelDbName();
const char* YearBaseName();
// "<base>_%s_%d": account-set code, year.
const char* YearFormat();
// True when name is exactly "<YearBaseName()>_<sAccId>_<4 digits>" with a
// non-empty set code of at most 8 bytes of letters and digits (letter case
// of the base ignored, as the engines compare names); sAccId and year get
// the parts.
bool ParseYearName(const std::string& name, std::string& sAccId, int& year);

// The operators' password column of the settings and year databases, and
// the column that picks an operator's row: out of reach of client
// statements on a confined gateway, read and written by its login calls.
constexpr const char* kSecretTable = "Users";
constexpr const char* kSecretColumn = "sPassWord";
constexpr const char* kSecretRowKey = "lUserId";

// The rows and columns the login trusts, beside the password: which
// operator a row is (Users.lUserId), whether he is active (bUse) or a year's
// supervisor (bMaster), his rights and supervisor flags per account set
// (AccountUserAuth) and which set code an account-set row is (zAccountM).
// Column "" stands for the table's rows (inserts and deletes), "*" for
// every column. A confined session's client statements write them only on
// the rights of the set's supervisor (kWritesManager) or Admin
// (kWritesAdmin); a supervisor's AccountUserAuth rows only in his own sets
// (kGuardedRowsTable).
enum : int { kWritesNone = 0,
             kWritesManager = 1,
             kWritesAdmin = 2 };
struct CGuardedWrite
{
    const char* table;
    const char* column;
    int level;
};
constexpr CGuardedWrite kGuardedWrites[] = {
    {"Users", "", kWritesManager},
    {"Users", "lUserId", kWritesManager},
    {"Users", "bUse", kWritesManager},
    {"Users", "bMaster", kWritesManager},
    {"AccountUserAuth", "", kWritesManager},
    {"AccountUserAuth", "*", kWritesManager},
    {"zAccountM", "", kWritesManager},
    {"zAccountM", "lId", kWritesManager},
    {"zAccountM", "sAccId", kWritesManager},
};
// The rows of the settings database a supervisor writes only for his own
// sets: the table, its column of zAccountM.lId, and the set code of such a
// number, when one row alone holds that code (tickets' sets go by code).
constexpr const char* kGuardedRowsTable = "AccountUserAuth";
constexpr const char* kGuardedRowsColumn = "lAccountId";
constexpr const char* kGuardedRowsName = "SELECT sAccId FROM zAccountM WHERE lId = ?1 AND sAccId IN (SELECT sAccId "
                                         "FROM zAccountM GROUP BY sAccId HAVING COUNT(*) = 1)";

}  // namespace gatewaylogin

// Results of the gateway's login calls (SqlBridge's DBELogin…), which the
// login library hands on to its callers.
enum : int {
    LOGIN_OK = 0,
    LOGIN_E_PASSWORD = 1,   // the password does not match
    LOGIN_E_UNUSED = 2,     // the operator is deregistered (bUse 0)
    LOGIN_E_NORIGHT = 3,    // the operator has no row in the account set (set 0: supervises none)
    LOGIN_CHANGE_ONLY = 4,  // accepted, but the ticket admits only the password change (an empty built-in password)
    LOGIN_E_TOKEN = 5,      // the hand-over token is unknown, spent or expired
    LOGIN_E_NOTICKET = 6,   // the call needs a login ticket the request does not carry
    LOGIN_E_REFUSED = 7,    // the caller may not change that operator's password
    LOGIN_E_NOUSER = 8,     // no such operator in the database
    LOGIN_E_LOCKED = 9,     // too many failed logins: the operator is locked out, or the gateway is busy with them
    LOGIN_E_DB = -1,        // no database open, or a statement failed
};

// What DBELoginList lists (never a password or hash).
enum : int {
    LOGINLIST_SETS = 1,       // settings database: lId, sAccId, sAccName of every account set
    LOGINLIST_OPERATORS = 2,  // settings database: lUserId, sUserId, sUserName of the active operators of set
    LOGINLIST_MANAGERS = 3,   // settings database: Admin (-1) and the active supervisors of any set
    LOGINLIST_YEAR = 4,       // year database: lUserId, sUserName, bMaster, "1" when the password is empty, lId
};

// Seconds a hand-over token lives.
constexpr int kLoginTokenSeconds = 60;
