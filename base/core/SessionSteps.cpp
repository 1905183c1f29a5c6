// The shared start-up steps of the accounting programs over g_pDB and the
// session globals.
#include "SessionSteps.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GetData.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxProcess.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"

namespace mxbase {

namespace {

void ReplaceText(char*& p, const char* text)
{
    delete[] p;
    p = MxbaseNewText(text);
}

// The cells of one query on the current database, released with the object.
class CRows
{
public:
    bool Read(const char* dbName, const char* sql)
    {
        m_read = g_pDB && dbName && g_pDB->DBSelect(dbName) && g_pDB->QRYGetData(sql, m_cells, m_cols, m_rows) == 0;
        return m_read;
    }
    ~CRows()
    {
        if (m_read)
            g_pDB->QRYReleaseBuffer(m_cells, m_cols, m_rows);
    }
    int Rows() const { return m_read ? m_rows : 0; }
    int Cols() const { return m_cols; }
    const char* Cell(int c) const { return m_cells[c] ? m_cells[c] : ""; }

private:
    bool m_read = false;
    char** m_cells = nullptr;
    int m_cols = 0, m_rows = 0;
};

}  // namespace

BOOL OpenSettingsDatabase(BOOL (*pfnMakeMissing)(const char* name))
{
    if (!g_pDB)
        return FALSE;
    if (g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName))
        return TRUE;
    const CString name = GetMqzwSetName();
    MqCwDBInfo* info = nullptr;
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
    if (!g_pDB || !g_lpszMqZwSetName || nt == 0 || nt >= sizeof token ||
        MxLoginTakeOver(g_pDB->GetSpecSQLDB(g_lpszMqZwSetName), token, tokenUser) != LOGIN_OK)
        return FALSE;
    char machine[261] = {};
    const DWORD n = ::GetEnvironmentVariable(kMachineVariable, machine, sizeof machine);
    if (n >= sizeof machine)
        machine[0] = 0;
    char computer[16] = {};
    DWORD cb = sizeof computer;
    ::GetComputerName(computer, &cb);

    const CString sql = "SELECT * FROM RegisterModul WHERE lModulId=0 AND sMachine=" + CMqCwDB::SQLQuote(machine);
    CRows row;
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
    info.sMachine.Format("%s 0x%0X", computer, static_cast<unsigned>(::GetTickCount()));
    info.sMemo = row.Cell(8);
    g_lAccountId = info.lAccountId;
    SetLogonDate(info.dtLoginTime);
    return TRUE;
}

BOOL LoadOperatorFromSettings(LONG lUserId, LONG lAccountId)
{
    char sql[512];
    std::snprintf(sql, sizeof sql,
                  "SELECT DISTINCT Users.lUserId, AccountUserAuth.bMaster, Users.sUserName, Users.sPassWord from "
                  "Users, AccountUserAuth WHERE AccountUserAuth.lUserId=%d AND Users.lUserId = "
                  "AccountUserAuth.lUserId AND AccountUserAuth.lAccountId=%d",
                  static_cast<int>(lUserId), static_cast<int>(lAccountId));
    CRows row;
    if (!row.Read(g_lpszMqZwSetName, sql) || row.Rows() < 1 || row.Cols() < 4 || !g_lpLogonUserInfo)
        return FALSE;
    CDivideWInfo* u = g_lpLogonUserInfo;
    u->lId = u->lUserId = std::atoi(row.Cell(0));
    u->nMaster = static_cast<SHORT>(std::atoi(row.Cell(1)));
    ReplaceText(u->lpszUserName, row.Cell(2));
    ReplaceText(u->lpszPassWord, row.Cell(3));
    return TRUE;
}

CString YearDatabaseName(LONG lAccountId, int nYear)
{
    _zAccountMInfo* row = nullptr;
    CString name;
    if (g_pDB && g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName) && g_pDB->zAccountM_GetInfo(row, lAccountId) == 0 &&
        row)
        name.Format(GetMqzwFormat(), row->sAccId, nYear);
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
    CGetData::LoadAllMemoryMapTable(g_lpszMqZwDBName);
    return TRUE;
}

}  // namespace mxbase
