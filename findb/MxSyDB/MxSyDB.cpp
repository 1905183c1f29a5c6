// CMxSyDB: the shared core over LocalSql's connection class, the direct
// server opens with the administrator login setting, and zAccountM.
#include "MxSyDB.h"

#include "MqCwDBCore.inl"
#include "MqCwTableOps.inl"

namespace {

// The administrator login of the database server: settings with the values
// the installer gives the instance as defaults (the password stored encoded).
void AdminLogin(CString& server, CString& user, CString& pwd)
{
    server = "(local)\\MX_VESK";
    user = "sa";
    pwd = "Tolvik_Brenna";
    const char* key = "SOFTWARE\\Corvenda\\MxSyDB";
    HKEY h = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return;
    auto read = [h](const char* name, CString& out) {
        char buf[1001] = {};
        DWORD size = sizeof buf - 1;
        if (RegQueryValueEx(h, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS)
            out = CString(buf, static_cast<int>(strnlen(buf, size)));
    };
    read("SERVER", server);
    read("ADMINUSER", user);
    CString encoded;
    read("ADMINPASSWORD", encoded);
    if (!encoded.IsEmpty())
        pwd = GetRegKey(encoded.GetString());
    RegCloseKey(h);
}

}  // namespace

CMxSyDB::CMxSyDB() = default;

CMxSyDB::CMxSyDB(HWND hWndOwner) { m_hWndOwner = hWndOwner; }

CMxSyDB::~CMxSyDB() = default;

int CMxSyDB::DBNetOpen(MxSyDBInfo*& info, const char* dbName, const char*)
{
    info = nullptr;
    CString server, user, pwd, options;
    AdminLogin(server, user, pwd);
    options.Format("SERVER=%s;ODBC_DRIVER=SQL Server;NETWORK=dbmssocn", server.GetString());
    MxSyDBInfo* rec = NewInfo();
    rec->lpDB = new localsql::CSQLDB;
    return FinishOpen(info, rec, rec->lpDB->Open(dbName, user.GetString(), pwd.GetString(), options.GetString()),
                      dbName);
}

int CMxSyDB::DBOpen(MxSyDBInfo*& info, const char* dbName)
{
    info = nullptr;
    const MxNetServerInfo server = ReadServerInfo("MxErp");
    CString options;
    options.Format("SERVER=%s", server.server.GetString());
    MxSyDBInfo* rec = NewInfo();
    rec->lpDB = new localsql::CSQLDB;
    return FinishOpen(info, rec, rec->lpDB->Open(dbName, "", "", options.GetString()), dbName);
}

const char* CMxSyDB::SQLCallDllFunc(const char*, const char*, const char*) { return "1"; }

MQCW_DEFINE_TABLE_OPS(CMxSyDB, zAccountM)

template class TFinDBCore<localsql::CSQLDB, MxSyDBInfo>;
