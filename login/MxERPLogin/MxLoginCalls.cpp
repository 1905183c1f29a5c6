// The login library's client side of the gateway's sign-in: the pre-login
// lists, the password check that gives the process its login ticket, the
// password change and the one-time hand-over to a program the holder
// starts. The gateway checks every one of them; no hash reaches a client.
#include <cstdlib>
#include <string>

#include "GatewayLogin.h"
#include "MxERPLogin.h"
#include "SQLDB.h"

namespace {

// The ticket part and the operator of a "<ticket>;<lUserId>" text.
std::string TicketOf(const std::string& out) { return out.substr(0, out.find(';')); }
// Reads the decimal number behind the first semicolon: "abc;17" gives 17. Without a semicolon, or
// with no digits after it, the result is 0, while TicketOf then still returns the whole text.
LONG UserOf(const std::string& out)
{
    const size_t cut = out.find(';');
    return cut == std::string::npos ? 0 : static_cast<LONG>(std::atol(out.c_str() + cut + 1));
}

}  // namespace

int MxLoginList(CSQLDB* db, int what, LONG lSet, std::vector<MxLoginRow>& rows)
{
    // Cleared before the first return, so a failed call leaves no rows of an earlier list with the
    // caller.
    rows.clear();
    if (!db)
        return LOGIN_E_DB;
    char** cells = nullptr;
    int cols = 0, count = 0;
    const int r = db->LoginList(what, static_cast<int>(lSet), cells, cols, count);
    // The first three columns are read unchecked below, so a narrower result adds no rows, though
    // the call still returns LOGIN_OK.
    if (r == LOGIN_OK && cells && cols >= 3)
        for (int i = 0; i < count; ++i) {
            // The cells form one flat array, row after row: with 5 columns, column 1 of row 2 is
            // element 11. A null cell reads as an empty text.
            auto cell = [&](int c) { return cells[static_cast<size_t>(i) * cols + c] ? cells[i * cols + c] : ""; };
            MxLoginRow row;
            row.lId = static_cast<LONG>(std::atol(cell(0)));
            // This list has a layout of its own: column 1 is the name, and sCode stays empty.
            // Columns 3 and 4 are optional and count as FALSE and 0 when absent.
            if (what == LOGINLIST_YEAR) {
                row.sName = cell(1);
                row.bMaster = std::atoi(cell(2)) != 0;
                row.bEmptyPassword = cols > 3 && std::atoi(cell(3)) != 0;
                row.lRowId = cols > 4 ? static_cast<LONG>(std::atol(cell(4))) : 0;
            } else {
                row.sCode = cell(1);
                row.sName = cell(2);
            }
            rows.push_back(row);
        }
    // Reached after a failed call as well as a good one. The rows hold their own copies of the
    // texts, so they outlive the buffer.
    db->ReleaseBuffer(cells, cols, count);
    return r;
}

int MxLoginVerify(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszTyped)
{
    if (!db)
        return LOGIN_E_DB;
    std::string out;
    const int r = db->Login(static_cast<int>(lSet), static_cast<int>(lUserId), lpszTyped, out);
    // Both results carry a ticket, and the restricted one is needed for the password change that
    // must follow. Any other result leaves the ticket the process already had.
    if (r == LOGIN_OK || r == LOGIN_CHANGE_ONLY)
        CSQLDB::SetLoginTicket(TicketOf(out).c_str());
    return r;
}

// The result is passed on unchanged, so LOGIN_CHANGE_ONLY can come back here too and the caller
// must decide about it.
int MxLoginCheck(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszTyped)
{
    if (!db)
        return LOGIN_E_DB;
    // The ticket the check gives is not taken; unused, it expires.
    std::string out;
    return db->Login(static_cast<int>(lSet), static_cast<int>(lUserId), lpszTyped, out);
}

int MxLoginChangePassword(CSQLDB* db, LONG lUserId, const char* lpszOld, const char* lpszNew)
{
    return db ? db->LoginPassword(static_cast<int>(lUserId), lpszOld, lpszNew) : LOGIN_E_DB;
}

int MxLoginSetPassword(CSQLDB* db, LONG lUserId, const char* lpszNew)
{
    return db ? db->LoginSetPassword(static_cast<int>(lUserId), lpszNew) : LOGIN_E_DB;
}

int MxLoginCopyPassword(CSQLDB* db, CSQLDB* settings, LONG lUserId)
{
    // db is the database written to and settings the one copied from; both connections are
    // required.
    return db && settings ? db->LoginCopyPassword(*settings, static_cast<int>(lUserId)) : LOGIN_E_DB;
}

int MxRightsWrite(CSQLDB* db, int call, const std::vector<std::string>& fields, LONG* pNewId)
{
    // Zeroed before the connection is checked, so the caller does not read an old id after an
    // early return. It also stays 0 when the call reports no new row.
    if (pNewId)
        *pNewId = 0;
    if (!db)
        return RIGHTS_E_DB;
    int id = 0;
    const int r = db->RightsWrite(call, fields, id);
    if (pNewId)
        *pNewId = id;
    return r;
}

int MxLoginHandOver(CSQLDB* db, CString& token)
{
    token.Empty();
    if (!db)
        return LOGIN_E_DB;
    std::string out;
    const int r = db->LoginHandOver(out);
    // Only the part before the semicolon is the token; token stays empty on failure.
    if (r == LOGIN_OK)
        token = TicketOf(out).c_str();
    return r;
}

int MxLoginTakeOver(CSQLDB* db, const char* lpszToken, LONG& lUserId)
{
    if (!db)
        return LOGIN_E_DB;
    std::string out;
    const int r = db->LoginToken(lpszToken, out);
    // The ticket and lUserId change together and only on success, so the caller's variable keeps
    // its value when the token is refused.
    if (r == LOGIN_OK) {
        CSQLDB::SetLoginTicket(TicketOf(out).c_str());
        lUserId = UserOf(out);
    }
    return r;
}

int MxLogout(CSQLDB* db)
{
    // The gateway is told first, while the process still holds its ticket. The local ticket is
    // then dropped even when db is null or the call failed.
    const int r = db ? db->Logout() : LOGIN_E_DB;
    CSQLDB::SetLoginTicket("");
    return r;
}

extern "C" {
int MxLoginVerifyA(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszTyped)
{
    return MxLoginVerify(db, lSet, lUserId, lpszTyped);
}
int MxLoginCheckA(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszTyped)
{
    return MxLoginCheck(db, lSet, lUserId, lpszTyped);
}
int MxLoginChangePasswordA(CSQLDB* db, LONG lUserId, const char* lpszOld, const char* lpszNew)
{
    return MxLoginChangePassword(db, lUserId, lpszOld, lpszNew);
}
int MxLoginSetPasswordA(CSQLDB* db, LONG lUserId, const char* lpszNew) { return MxLoginSetPassword(db, lUserId, lpszNew); }
int MxLoginCopyPasswordA(CSQLDB* db, CSQLDB* settings, LONG lUserId) { return MxLoginCopyPassword(db, settings, lUserId); }
// The token is stored whatever the result, so after a failure the caller's string is empty rather
// than stale. A null pToken is accepted.
int MxLoginHandOverA(CSQLDB* db, CString* pToken)
{
    CString token;
    const int r = MxLoginHandOver(db, token);
    if (pToken)
        *pToken = token;
    return r;
}
int MxLoginTakeOverA(CSQLDB* db, const char* lpszToken, LONG* pUserId)
{
    LONG user = 0;
    const int r = MxLoginTakeOver(db, lpszToken, user);
    // The caller's variable is written only on success, as in the C++ form. With a null pUserId
    // the process still takes over the login.
    if (pUserId && r == LOGIN_OK)
        *pUserId = user;
    return r;
}
int MxLogoutA(CSQLDB* db) { return MxLogout(db); }
}
