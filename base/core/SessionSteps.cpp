// The shared start-up steps of the accounting programs over g_pDB and the
// session globals.
#include "SessionSteps.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwRetry.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxProcess.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"

namespace mxbase {

namespace {

// The old buffer is freed before the copy is made, so text must not point into p itself; a null
// text leaves p holding "".
void ReplaceText(char*& p, const char* text)
{
    delete[] p;
    p = MxbaseNewText(text);
}

// The first row of one query in the database selected first.
class CSettingsRow
{
public:
    // Any failing step, a missing database object or name included, leaves m_read false, and
    // Rows() then reports 0 whatever m_row holds.
    bool Read(const char* dbName, const char* sql)
    {
        m_read = g_pDB && dbName && g_pDB->DBSelect(dbName) && MqCwQueryRow(g_pDB, sql, m_row);
        return m_read;
    }
    int Rows() const { return m_read && !m_row.empty() ? 1 : 0; }
    int Cols() const { return static_cast<int>(m_row.size()); }
    // Unchecked access: callers test Rows() and Cols() first, and c must be below Cols().
    const char* Cell(int c) const { return m_row[static_cast<size_t>(c)].c_str(); }

private:
    bool m_read = false;
    std::vector<std::string> m_row;
};

}  // namespace

BOOL OpenSettingsDatabase(BOOL (*pfnMakeMissing)(const char* name))
{
    if (!g_pDB)
        return FALSE;
    // On a later round of RunSessionSteps the settings database is still open, so selecting it is
    // enough and nothing is opened or created.
    if (g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName))
        return TRUE;
    const CString name = GetMqzwSetName();
    MqCwDBInfo* info = nullptr;
    // The maker runs only after a failed open, and the second open's result shows in info alone,
    // which the next test reads. Without a maker, as in console mode, a failed open is final.
    if (!g_pDB->DBNetOpen(info, name, GetProductKey()) && pfnMakeMissing && pfnMakeMissing(name))
        g_pDB->DBNetOpen(info, name, GetProductKey());
    if (!info)
        return FALSE;
    g_lpszMqZwSetName = info->szName;
    // A settings database of an older start lacks catalogue rows that later
    // modules brought; the gateway adds them, changing no existing row.
    CMqCwDB::NetCallDllFunc(GetProductKey(), "MxOperate", "MxDataOperate", ("6;" + std::string(name.GetString())).c_str());
    return TRUE;
}

// Sets only year, month and day; the other fields of g_tmLogonTime keep their values.
// RunSessionSteps later takes the year from here to choose the year database.
void SetLogonDate(DATE dt)
{
    const COleDateTime t(dt);
    g_tmLogonTime.wYear = static_cast<WORD>(t.GetYear());
    g_tmLogonTime.wMonth = static_cast<WORD>(t.GetMonth());
    g_tmLogonTime.wDay = static_cast<WORD>(t.GetDay());
}

BOOL ReadLauncherHandOver(CRegisteInfo& info)
{
    char token[128] = {};
    const DWORD nt = ::GetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, token, sizeof token);
    LONG tokenUser = 0;
    // GetEnvironmentVariable returns 0 for a missing variable and the needed size when the buffer
    // is too small, so both are refused before the token is used; at most 127 characters fit.
    if (!g_pDB || !g_lpszMqZwSetName || nt == 0 || nt >= sizeof token ||
        MxLoginTakeOver(g_pDB->GetSpecSQLDB(g_lpszMqZwSetName), token, tokenUser) != LOGIN_OK)
        return FALSE;
    char machine[261] = {};
    const DWORD n = ::GetEnvironmentVariable(kMachineVariable, machine, sizeof machine);
    // When the value does not fit, the buffer's contents are not defined, so it is emptied before
    // it goes into the query.
    if (n >= sizeof machine)
        machine[0] = 0;
    char computer[16] = {};
    DWORD cb = sizeof computer;
    ::GetComputerName(computer, &cb);

    const CString sql = "SELECT * FROM RegisterModul WHERE lModulId=0 AND sMachine=" + CMqCwDB::SQLQuote(machine);
    CSettingsRow row;
    // Cells are read by position from SELECT *, so the table's column order matters, and nine
    // columns are needed because cell 8 is read. The row must also belong to the user the token
    // was issued for.
    if (!row.Read(g_lpszMqZwSetName, sql) || row.Rows() < 1 || row.Cols() < 9 ||
        std::atoi(row.Cell(3)) != static_cast<int>(tokenUser))
        return FALSE;
    COleDateTime t;
    info.dtLoginTime = t.ParseDateTime(row.Cell(2)) ? t.m_dt : 0;
    info.dtRegTime = t.ParseDateTime(row.Cell(4)) ? t.m_dt : 0;
    info.lAccountId = std::atoi(row.Cell(1));
    info.lInAuthId = -1;
    info.lModulId = std::atoi(row.Cell(5));
    info.lUserId = std::atoi(row.Cell(3));
    // The module session gets its own name, not the launcher's: computer PC1 at tick count 255
    // gives "PC1 0xFF".
    info.sMachine.Format("%s 0x%0X", computer, static_cast<unsigned>(::GetTickCount()));
    info.sMemo = row.Cell(8);
    g_lAccountId = info.lAccountId;
    SetLogonDate(info.dtLoginTime);
    return TRUE;
}

// The join needs an AccountUserAuth row for this account, so a user who exists but has none there
// gives FALSE.
BOOL LoadOperatorFromSettings(LONG lUserId, LONG lAccountId)
{
    char sql[512];
    std::snprintf(sql, sizeof sql,
                  "SELECT DISTINCT Users.lUserId, AccountUserAuth.bMaster, Users.sUserName from "
                  "Users, AccountUserAuth WHERE AccountUserAuth.lUserId=%d AND Users.lUserId = "
                  "AccountUserAuth.lUserId AND AccountUserAuth.lAccountId=%d",
                  static_cast<int>(lUserId), static_cast<int>(lAccountId));
    CSettingsRow row;
    // Everything is checked before the shared operator record is touched, so a failure leaves its
    // earlier values in place.
    if (!row.Read(g_lpszMqZwSetName, sql) || row.Rows() < 1 || row.Cols() < 3 || !g_lpLogonUserInfo)
        return FALSE;
    CDivideWInfo* u = g_lpLogonUserInfo;
    u->lId = u->lUserId = std::atoi(row.Cell(0));
    u->nMaster = static_cast<SHORT>(std::atoi(row.Cell(1)));
    ReplaceText(u->lpszUserName, row.Cell(2));
    ReplaceText(u->lpszPassWord, "");  // only the gateway reads the password
    return TRUE;
}

// Returns an empty name when the account cannot be read, which OpenYearDatabase refuses.
CString YearDatabaseName(LONG lAccountId, int nYear)
{
    _zAccountMInfo* row = nullptr;
    CString name;
    if (g_pDB && g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName) && g_pDB->zAccountM_GetInfo(row, lAccountId) == 0 &&
        row)
        name.Format(GetMqzwFormat(), row->sAccId, nYear);
    // Runs whether or not the account was found, and only after Format has copied sAccId into
    // name; row must not be used past this point.
    if (g_pDB)
        g_pDB->zAccountM_ReleaseAllBuffer();
    return name;
}

BOOL OpenYearDatabase(const CString& name)
{
    MqCwDBInfo* info = nullptr;
    if (!g_pDB || name.IsEmpty() || !g_pDB->DBNetOpen(info, name, GetProductKey()) || !info)
        return FALSE;
    g_lpszMqZwDBName = info->szName;
    // The year's session is the module session's too: the gateway hears it
    // while the program runs and ends it soon after the program is gone.
    if (!g_pRegisteInfo.sMachine.IsEmpty())
        info->lpDB->SetPresence(g_pRegisteInfo.sMachine.GetString());
    // Must follow the assignment of g_lpszMqZwDBName, which names the database to load from.
    CGetData::LoadAllMemoryMapTable(g_lpszMqZwDBName);
    return TRUE;
}

namespace {

bool g_bRegistered = false;  // a registration was made (and must be removed)

CSQLDB* SettingsConnection()
{
    char* name = g_lpszMqZwSetName;
    return g_pDB && name ? g_pDB->GetSpecSQLDB(name) : nullptr;
}

// After the gateway forgot the login (its restart): the operator types his
// password again in place, his windows stay open, and his module session is
// heard again under the new login.
int LogInAgainInPlace()
{
    CSQLDB* settings = SettingsConnection();
    const char* name = g_lpLogonUserInfo && g_lpLogonUserInfo->lpszUserName ? g_lpLogonUserInfo->lpszUserName : "";
    if (!settings || MxReLogin(settings, g_pRegisteInfo.lAccountId, g_pRegisteInfo.lUserId, name) != IDOK)
        return 0;
    settings->SetPresence(g_pRegisteInfo.sMachine.GetString());
    // No year database is open between registration and OpenYearDatabase, nor after a refused
    // period; then only the settings connection is renewed.
    if (CSQLDB* year = g_lpszMqZwDBName ? g_pDB->GetSpecSQLDB(g_lpszMqZwDBName) : nullptr)
        year->SetPresence(g_pRegisteInfo.sMachine.GetString());
    return 1;
}

// Always returns false, so a failed step can report, post the quit and leave in one return
// statement.
bool Fail(const SessionProgram& p, const char* text, UINT type)
{
    AfxMessageBox(text, type);
    p.pfnPostQuit(p.nQuitCode);
    return false;
}

// Login mode up to the business date; false when it stopped.
bool Login(const SessionProgram& p)
{
    if (p.pfnBeforeLogin && !p.pfnBeforeLogin())
        return false;
    // Only IDCANCEL counts as giving up; after any other result the account and date in
    // g_pRegisteInfo are taken as the login.
    if (p.pfnLogin(g_pRegisteInfo) == IDCANCEL) {
        p.pfnPostQuit(p.nQuitCode);
        return false;
    }
    g_lAccountId = g_pRegisteInfo.lAccountId;
    SetLogonDate(g_pRegisteInfo.dtLoginTime);
    return true;
}

bool Register(const SessionProgram& p)
{
    const int rc = RegisterSession(p.lModule);
    if (rc == MXREG_OK)
        return true;
    AfxMessageBox(rc == MXREG_E_NORIGHT ? NoModuleRightText(p.lpszNoRight) : CString(p.lpszRegisterFailed), MB_OK);
    p.pfnEndAsCancel();
    return false;
}

}  // namespace

CString NoModuleRightText(const char* lpszNoRight)
{
    return CString(lpszNoRight ? lpszNoRight : "") +
           "\n\n该操作员没有本帐套中此模块的权限：登录和模块的权限由帐套管理(AccountSetManager)授予，"
           "财务分工只在本帐套中增加操作员和分配功能。\n请系统管理员在帐套管理的\"操作员\"中建立该操作员，"
           "在\"权限\"中授予他本帐套的权限，然后再登录。程序将退出。";
}

int RegisterSession(LONG lModule)
{
    g_pRegisteInfo.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    g_pRegisteInfo.lModulId = lModule;
    if (g_pDB && g_lpszMqZwSetName)
        g_pDB->DBSelect(g_lpszMqZwSetName);
    // Set before the attempt, so UnregisterSession also sends a removal when the registration did
    // not return MXREG_OK.
    g_bRegistered = true;
    const LONG rc = MxRegisterModule(SettingsConnection(), g_pRegisteInfo);
    if (rc == MXREG_OK)
        mqcw::SetReloginFunc(&LogInAgainInPlace);
    return static_cast<int>(rc);
}

void UnregisterSession()
{
    if (!g_bRegistered)
        return;
    // Cleared first, so a second call does nothing. The removal below passes g_pRegisteInfo, which
    // must still describe the registered session.
    g_bRegistered = false;
    if (g_pDB && g_lpszMqZwSetName)
        g_pDB->DBSelect(g_lpszMqZwSetName);
    UnMxRegisterModule(SettingsConnection(), g_pRegisteInfo);
    mqcw::SetReloginFunc(nullptr);
}

// Each step relies on the one before: the settings database serves the login, the login gives the
// user and account to register and load, and its date gives the year to open. The loop repeats
// only when an interactive login chose a period that the check refuses without stopping.
bool RunSessionSteps(const SessionProgram& p, bool console)
{
    for (;;) {
        if (!OpenSettingsDatabase(console ? nullptr : p.pfnMakeSettings))
            return Fail(p, kNoSettingsText, MB_OK);
        if (console ? !ReadLauncherHandOver(g_pRegisteInfo) : !Login(p))
            return console ? Fail(p, kNoHandOverText, MB_OK | MB_ICONINFORMATION) : false;
        if (!Register(p))
            return false;
        if (!LoadOperatorFromSettings(g_pRegisteInfo.lUserId, g_lAccountId)) {
            UnregisterSession();
            return Fail(p, p.lpszNoOperator, MB_OK | MB_ICONINFORMATION);
        }
        if (!OpenYearDatabase(YearDatabaseName(g_lAccountId, g_tmLogonTime.wYear)))
            return Fail(p, kNoYearText, MB_OK | MB_ICONINFORMATION);
        if (p.pfnYearOpened && !p.pfnYearOpened())
            return false;
        const EPeriodCheck period = p.pfnCheckPeriod ? p.pfnCheckPeriod() : EPeriodCheck::Allowed;
        if (period == EPeriodCheck::Allowed)
            return true;
        // The name points into the database object's record, so it is passed to DBClose first and
        // then cleared, which keeps later code from using it. The settings database stays open for
        // the next round.
        g_pDB->DBClose(g_lpszMqZwDBName);
        g_lpszMqZwDBName = nullptr;
        UnregisterSession();
        if (period == EPeriodCheck::Stopped)
            return false;
        // Another round would only read the same hand-over from the environment, so console mode
        // ends here, while interactive mode returns to the login.
        if (console) {
            p.pfnPostQuit(p.nQuitCode);
            return false;
        }
    }
}

}  // namespace mxbase
