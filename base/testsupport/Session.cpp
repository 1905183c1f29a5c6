// The account set's login: the base module's session globals set as the
// login and the application's start-up set them, on g_pDB through the
// gateway road the product's settings give.
#include <filesystem>

#include "BaseTestSupport.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "MxRegistry.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "SqlTestSupport.h"

namespace basetest {

namespace {

const char kGatewayKey[] = "SOFTWARE\\Corvenda\\RelayServer";

bool SetGatewayValue(const char* name, const std::string& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kGatewayKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LONG rc = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                  static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

std::string Quoted(LONG v) { return std::to_string(static_cast<int>(v)); }

}  // namespace

std::string CAccountSet::GatewayFolder()
{
    const std::string folder = dbtest::TempFolder("gateway") + "/MqZwZt";
    std::filesystem::create_directories(folder);
    return folder;
}

// The relay in this process reads the gateway's settings at every call: its
// file databases lie in DBPath's "MqZwZt", its server databases on DBSERVER.
bool CAccountSet::PointGatewayInProcess(std::string& error)
{
    if (m_engine == EngineKind::Postgres)
        return SetGatewayValue("DBINFO", "SQLSERVER") &&
               SetGatewayValue("DBSERVER", dbtest::PgConnInfo() ? dbtest::PgConnInfo() : "");
    const std::filesystem::path folder(m_folder);
    if (mx::CompareNoCase(folder.filename().string(), "MqZwZt") != 0) {
        error = "the set's folder is not a GatewayFolder()";
        return false;
    }
    return SetGatewayValue("DBINFO", "SYBASE") && SetGatewayValue("DBPath", folder.parent_path().string() + "/");
}

bool CAccountSet::LogIn(const CLogIn& how, std::string& error)
{
    LogOut();
    if (m_port == 0 && !PointGatewayInProcess(error))
        return false;
    m_bLoggedIn = true;
    if (!g_pGlobals) {
        // The start-up's boxes for control files the build does not make.
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 8; ++i)
            responder.Push(IDOK);
        m_pOwnGlobals = new CGlobals(nullptr);
        g_pGlobals = m_pOwnGlobals;
    }
    m_startMode = how.startMode ? how.startMode : "";
    g_lpArgument = how.startMode ? m_startMode.c_str() : nullptr;

    // The login opens the settings database, the application the year's.
    if (!g_pDB->DBNetOpen(m_pSetInfo, GetMqzwSetName().GetString(), GetProductKey().GetString()) ||
        !g_pDB->DBNetOpen(m_pYearInfo, m_yearName.c_str(), GetProductKey().GetString())) {
        error = "the gateway did not open the databases";
        LogOut();
        return false;
    }
    // The gateway checks the operator's password; a gateway child serves
    // the databases only after it did.
    const char* typed = how.password                           ? how.password
                        : how.userId == logintest::kSupervisor ? logintest::kSupervisorPassword
                                                               : "";
    const int login = MxLoginVerify(m_pSetInfo->lpDB, 1, how.userId, typed);
    if (login != LOGIN_OK && m_port != 0) {
        error = "the gateway refused the login (" + std::to_string(login) + ")";
        LogOut();
        return false;
    }
    g_lpszMqZwSetName = m_pSetInfo->szName;
    g_lpszMqZwDBName = m_pYearInfo->szName;
    g_pDB->DBSelect(m_pYearInfo);

    const std::string user = " WHERE lUserId = " + Quoted(how.userId);
    const std::string name = m_settings.Cell("SELECT sUserName FROM Users" + user);
    if (name == "?") {
        error = "no such operator";
        LogOut();
        return false;
    }
    const int month = how.month ? how.month : m_startMonth;
    const COleDateTime business(m_fiscalYear, month, 1, 0, 0, 0);
    g_pRegisteInfo = CRegisteInfo();
    g_pRegisteInfo.lAccountId = 1;
    g_pRegisteInfo.lUserId = how.userId;
    g_pRegisteInfo.dtLoginTime = business.m_dt;
    g_pRegisteInfo.lModulId = how.moduleId;
    g_pRegisteInfo.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    g_pRegisteInfo.sMachine = "basetest";

    CDivideWInfo* op = g_lpLogonUserInfo;
    for (char** text : {&op->lpszUserName, &op->lpszPassWord, &op->lpszAuth}) {
        delete[] * text;
        *text = nullptr;
    }
    op->lId = how.userId;
    op->lUserId = how.userId;
    op->lpszUserName = MxbaseNewText(name.c_str());
    op->lpszPassWord = MxbaseNewText("");  // as the programs' sessions: the password is the gateway's
    op->nMaster = m_settings.Cell("SELECT bMaster FROM AccountUserAuth WHERE lAccountId = 1 AND bMaster = 1 AND "
                                  "lUserId = " +
                                  Quoted(how.userId)) == "1";
    const std::string rights = Cell("SELECT sAuthId FROM UserAuth" + user);
    op->lpszAuth = MxbaseNewText(rights == "?" || rights == "NULL" ? "" : rights.c_str(), 256);

    g_tmLogonTime = SYSTEMTIME{};
    g_tmLogonTime.wYear = static_cast<WORD>(m_fiscalYear);
    g_tmLogonTime.wMonth = static_cast<WORD>(month);
    g_tmLogonTime.wDay = 1;
    g_lAccountId = 1;
    if (how.loadCache)
        CGetData::LoadAllMemoryMapTable(g_lpszMqZwDBName);
    return true;
}

void CAccountSet::LogOut()
{
    if (!m_bLoggedIn)
        return;
    m_bLoggedIn = false;
    CGetData::DestroyAllMemoryMapTable();
    // The login ends with the session; by name: code under test may have
    // closed either database already.
    if (g_pDB && m_pSetInfo) {
        std::string name = GetMqzwSetName().GetString();
        char* id = name.data();
        MxLogout(g_pDB->GetSpecSQLDB(id));
    }
    if (g_pDB) {
        if (m_pYearInfo)
            g_pDB->DBClose(m_yearName.c_str());
        if (m_pSetInfo)
            g_pDB->DBClose(GetMqzwSetName().GetString());
    }
    m_pYearInfo = m_pSetInfo = nullptr;
    g_lpszMqZwDBName = g_lpszMqZwSetName = nullptr;
    g_lpArgument = nullptr;
    if (m_pOwnGlobals) {
        if (g_pGlobals == m_pOwnGlobals)
            g_pGlobals = nullptr;
        delete m_pOwnGlobals;
        m_pOwnGlobals = nullptr;
    }
}

}  // namespace basetest
