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
// The template every new year is copied from (MxOperate's alone: no client
// session opens it).
const char* TemplateDbName();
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

// The rows and columns the login trusts, beside the password: the
// operators (Users: ids, names, flags), their rights and supervisor flags
// per account set (AccountUserAuth) and which set code an account-set row
// is (zAccountM: its rows, and a change of lId or sAccId; its other
// columns are the set's parameters, which the modules write). Column ""
// stands for the table's rows (inserts and deletes), "*" for an update of
// any column, a name for a change of that column's value. No client
// statement of a confined session writes them: the gateway's rights calls
// (DBERightsWrite) do, checked row by row. The level is the one at which a
// client's statements change the table's schema (a new column of an
// upgrade): the set's supervisor (kWritesManager) or Admin (kWritesAdmin).
// During the first start (served as the server's own) the client's
// statements write the rows too (kWritesFirstStart, the engine's
// CSQLDB::kGuardedRowsLevel).
enum : int { kWritesNone = 0,
             kWritesManager = 1,
             kWritesAdmin = 2,
             kWritesFirstStart = 1000 };
struct CGuardedWrite
{
    const char* table;
    const char* column;
    int level;
};
constexpr CGuardedWrite kGuardedWrites[] = {
    {"Users", "", kWritesManager},
    {"Users", "*", kWritesManager},
    {"AccountUserAuth", "", kWritesManager},
    {"AccountUserAuth", "*", kWritesManager},
    {"zAccountM", "", kWritesManager},
    {"zAccountM", "lId", kWritesManager},
    {"zAccountM", "sAccId", kWritesManager},
};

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

// The gateway's rights calls (DBERightsWrite): the writes of the rows the
// login trusts, each checked against the caller's ticket by one table
// (DbeRights.cpp). Fields are texts, numbers in decimal; the call answers a
// RIGHTS_ result and, where it makes a row, its new id.
enum : int {
    // settings database
    RIGHTS_OPERATOR_ADD = 1,     // lUserId (0: MAX + 1, at least 1), sUserId, sUserName, bUse, lDeptId, sMemo: a new operator
    RIGHTS_OPERATOR_EDIT = 2,    // lUserId, sUserId, sUserName: his code and name
    RIGHTS_OPERATOR_DELETE = 3,  // lUserId: the operator with his rights rows
    RIGHTS_GRANT = 4,            // lAccountId, lUserId, lAuthId, bMaster: one rights row (id: MAX + 1); a
                                 // supervisor's supervisor row only in a new set of his without rows yet
    RIGHTS_REVOKE_PAIR = 5,      // lAccountId, lUserId: every rights row of the operator in the set
    RIGHTS_REVOKE_ROW = 6,       // lId: one rights row
    RIGHTS_SET_ADD = 7,          // sAccId, sAccName: a new account set's row (id: MAX + 1)
    RIGHTS_SET_DELETE = 8,       // lAccountId: the set's row and every rights row of it
    RIGHTS_SET_REVOKE_ALL = 9,   // lAccountId: every rights row of the set (a restore over it)
    // year database
    RIGHTS_YEAR_OPERATOR_ADD = 11,     // lUserId, sUserName, bMaster: a year's operator (lId = lUserId)
    RIGHTS_YEAR_OPERATOR_EDIT = 12,    // lUserId, sUserName: his name
    RIGHTS_YEAR_OPERATOR_DELETE = 13,  // lUserId
    RIGHTS_YEAR_SET_ROW = 14,          // lId, sAccId, sAccName: the year's one account-set row, of the year's own
                                       // set code (its parameters are the row's other columns)
    RIGHTS_YEAR_SET_ID = 15,           // lId: the id of the year's account-set row (a restore's new set)
    RIGHTS_YEAR_REMAP_USERS = 16,      // "<old>:<new>;…": the year's operators' ids at once (a restore)
};
enum : int {
    RIGHTS_OK = 0,
    RIGHTS_E_REFUSED = 1,  // the caller's ticket may not write what the call names
    RIGHTS_E_FIELDS = 2,   // an unknown call, or fields missing or malformed for it
    RIGHTS_E_NOROW = 3,    // a row the call names does not exist, or one it makes exists already
    RIGHTS_E_DB = -1,      // no database open, or a statement failed
};

// Seconds a hand-over token lives.
constexpr int kLoginTokenSeconds = 60;
