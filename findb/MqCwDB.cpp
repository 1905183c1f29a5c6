// CMqCwDB: opening, selecting and closing databases, the query connection,
// pass-through queries and formatted statements, table locks by name and
// server-side function calls.
#include "MqCwDB.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LocalSqlDialect.h"
#include "MqCwRetry.h"
#include "MxCodePage.h"
#include "MxNetServerRegOp.h"
#include "MxRegistry.h"

CSQLDB* CMqCwDB::m_lpDB = nullptr;
MqCwDBInfo* CMqCwDB::m_lpCurrDB = nullptr;
DWORD CMqCwDB::m_dwVersion = 0x10070001;

struct CMqCwDB::DBList {
    std::vector<MqCwDBInfo*> items;
};

namespace {

constexpr USHORT kEngineSA = 'S' | ('A' << 8);
constexpr std::size_t kPathMax = 260;

// Sequence number of the next local open (process-wide).
int g_nextLocalNo = 1;

// The engine login of local opens: a setting under the layer's registry key
// (the user as text, the password encoded like the server settings), with
// the values the delivered database files expect as defaults.
void EngineLogin(CString& user, CString& pwd)
{
    user = "CorvEnda12345";
    pwd = "KalvImoq480275319KalvImoq";
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\MqCwDB", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    char buf[1001] = {};
    DWORD size = sizeof buf - 1;
    if (RegQueryValueEx(key, "ENGINEUSER", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS)
        user = CString(buf, static_cast<int>(strnlen(buf, size)));
    char enc[1001] = {};
    size = sizeof enc - 1;
    if (RegQueryValueEx(key, "ENGINEPASSWORD", nullptr, nullptr, reinterpret_cast<BYTE*>(enc), &size) ==
        ERROR_SUCCESS)
        pwd = GetRegKey(CString(enc, static_cast<int>(strnlen(enc, size))).GetString());
    RegCloseKey(key);
}

MqCwDBInfo* NewInfo()
{
    MqCwDBInfo* info = new MqCwDBInfo();
    std::memset(info, 0, sizeof *info);
    return info;
}

void FreeInfo(MqCwDBInfo* info)
{
    if (!info)
        return;
    delete info->lpDB;
    delete[] info->lpszPath;
    delete info;
}

void SetId(MqCwDBInfo* info, const std::string& id)
{
    const std::string cut = mx::CutBytes(id, sizeof info->szName - 1);
    std::memset(info->szName, 0, sizeof info->szName);
    std::memcpy(info->szName, cut.data(), cut.size());
}

// A folder as the system writes it, without trailing backslashes or slashes.
std::string TrimFolder(const char* folder)
{
    std::string f = folder ? folder : "";
    while (!f.empty() && (f.back() == '\\' || f.back() == '/'))
        f.pop_back();
    return f;
}

}  // namespace

// ---- construction --------------------------------------------------------

CMqCwDB::CMqCwDB() : m_pDBList(new DBList)
{
    m_lpDB = nullptr;
    m_lpCurrDB = nullptr;
    m_dwVersion = (m_dwVersion & 0xFFFF0000u) | kEngineSA;
}

CMqCwDB::CMqCwDB(HWND hWndOwner) : CMqCwDB() { m_hWndOwner = hWndOwner; }

CMqCwDB::~CMqCwDB()
{
    DBReleaseAllBuffer();
    const std::vector<MqCwDBInfo*> all = m_pDBList->items;
    for (MqCwDBInfo* info : all) {
        m_lpCurrDB = info;
        DBClose(info);
    }
    delete m_pDBList;
}

// ---- opening --------------------------------------------------------------

void CMqCwDB::Append(MqCwDBInfo* info)
{
    m_pDBList->items.push_back(info);
    m_lpCurrDB = info;
}

int CMqCwDB::OpenGateway(MqCwDBInfo*& info, const char* dbName, const char* product, bool serverOption)
{
    info = nullptr;
    mqcw::SetRetryProduct(product);
    const MxNetServerInfo server = ReadServerInfo(product);
    MqCwDBInfo* rec = NewInfo();
    rec->lpDB = new CSQLDB;
    rec->lpDB->SetUrl(server.Url().GetString());
    rec->lpDB->SetProxyInfo(server.ProxyText().GetString());
    rec->lpDB->SetRetryOpenFunc(reinterpret_cast<void*>(&mqcw::OnRetryOpen));
    rec->lpDB->SetRetryConnectFunc(reinterpret_cast<void*>(&mqcw::OnRetryConnect));
    rec->lpDB->SetRetryLockFunc(reinterpret_cast<void*>(&mqcw::OnRetryLock));
    CString options;
    if (serverOption)
        options.Format("SERVER=%s", server.server.GetString());
    const int rc = serverOption ? rec->lpDB->Open(dbName, "", "", options.GetString())
                                : rec->lpDB->Open(dbName, nullptr, nullptr, nullptr);
    if (rc != 0) {
        FreeInfo(rec);
        return 0;
    }
    SetId(rec, dbName ? dbName : "");
    Append(rec);
    info = rec;
    return 1;
}

int CMqCwDB::DBNetOpen(MqCwDBInfo*& info, const char* dbName, const char* product)
{
    return OpenGateway(info, dbName, product, false);
}

int CMqCwDB::DBOpen(MqCwDBInfo*& info, const char* dbName) { return OpenGateway(info, dbName, "MxErp", true); }

// A file database of this machine through the in-process gateway. Only the
// file engine ("SA") exists here; the desktop-database codes open nothing.
int CMqCwDB::DBOpen(MqCwDBInfo*& info, const char* folder, const char* name, int create)
{
    info = nullptr;
    if ((m_dwVersion & 0xFFFF) != kEngineSA || !name || !*name)
        return 0;
    const std::string dir = TrimFolder(folder);
    CString options, user, pwd;
    options.Format("ODBC_PATH=%s;ODBC_EXT=.db;ODBC_DRIVER=Sybase SQL Anywhere 5.0;ODBC_CREATE=%d", dir.c_str(), create);
    EngineLogin(user, pwd);
    MqCwDBInfo* rec = NewInfo();
    rec->lpDB = new CSQLDB;
    if (rec->lpDB->Open(name, user.GetString(), pwd.GetString(), options.GetString()) != 0) {
        FreeInfo(rec);
        return 0;
    }
    const std::string path = mx::CutBytes(dir + "\\" + name + ".db", kPathMax - 1);
    rec->lpszPath = new char[kPathMax]();
    std::memcpy(rec->lpszPath, path.data(), path.size());
    rec->nNo = g_nextLocalNo++;
    char id[64];
    std::snprintf(id, sizeof id, "%c%cDB_%04d_", static_cast<char>(m_dwVersion & 0xFF),
                  static_cast<char>((m_dwVersion >> 8) & 0xFF), rec->nNo);
    SetId(rec, std::string(id) + name);
    Append(rec);
    info = rec;
    return 1;
}

int CMqCwDB::DBOpen(MqCwDBInfo* info)
{
    if (!info || !info->lpDB || !info->lpszPath || info->szName[0] != 'S' || info->szName[1] != 'A')
        return 0;
    const std::string path = info->lpszPath;
    const std::size_t slash = path.rfind('\\');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    file = file.substr(0, mx::FindChar(file, '.'));
    CString options, user, pwd;
    options.Format("ODBC_PATH=%s;ODBC_EXT=.db;ODBC_DRIVER=Sybase SQL Anywhere 5.0;", folder.c_str());
    EngineLogin(user, pwd);
    return info->lpDB->Open(file.c_str(), user.GetString(), pwd.GetString(), options.GetString()) == 0 ? 1 : 0;
}

// ---- selecting ------------------------------------------------------------

MqCwDBInfo* CMqCwDB::Find(const char* id)
{
    if (!id)
        return nullptr;
    if (m_lpCurrDB && std::strcmp(m_lpCurrDB->szName, id) == 0)
        return m_lpCurrDB;
    for (MqCwDBInfo* info : m_pDBList->items)
        if (mx::CompareNoCase(info->szName, id) == 0)
            return info;
    return nullptr;
}

int CMqCwDB::DBSelect(const char* id)
{
    MqCwDBInfo* info = Find(id);
    if (!info)
        return 0;
    m_lpCurrDB = info;
    return 1;
}

int CMqCwDB::DBSelect(int no)
{
    if (m_lpCurrDB && m_lpCurrDB->nNo == no)
        return 1;
    for (MqCwDBInfo* info : m_pDBList->items)
        if (info->nNo == no) {
            m_lpCurrDB = info;
            return 1;
        }
    return 0;
}

int CMqCwDB::DBSelect(MqCwDBInfo* info)
{
    if (!info)
        return 0;
    for (MqCwDBInfo* item : m_pDBList->items)
        if (item == info) {
            m_lpCurrDB = info;
            return 1;
        }
    return 0;
}

MqCwDBInfo* CMqCwDB::DBCurrDB() { return m_lpCurrDB; }

CSQLDB* CMqCwDB::GetSpecSQLDB(char*& id)
{
    MqCwDBInfo* info = Find(id);
    return info ? info->lpDB : nullptr;
}

int CMqCwDB::GetSpecDBName(char*& path)
{
    if (!path)
        return 0;
    for (MqCwDBInfo* info : m_pDBList->items)
        if (info->lpszPath && mx::CompareNoCase(info->lpszPath, path) == 0) {
            std::strcpy(path, info->szName);
            return 1;
        }
    return 0;
}

int CMqCwDB::GetSpecDBPath(char*& id)
{
    MqCwDBInfo* info = Find(id);
    if (!info || !info->lpszPath)
        return 0;
    std::strcpy(id, info->lpszPath);
    return 1;
}

// ---- closing --------------------------------------------------------------

int CMqCwDB::DBClose(MqCwDBInfo* info)
{
    if (!info)
        return 0;
    const bool hadConnection = info->lpDB != nullptr;
    if (hadConnection && info->lpDB->Close() != 0)
        return 0;
    std::erase(m_pDBList->items, info);
    m_lpCurrDB = m_pDBList->items.empty() ? nullptr : m_pDBList->items.back();
    FreeInfo(info);
    return hadConnection ? 1 : 0;
}

int CMqCwDB::DBClose(const char* id)
{
    if (!id)
        return 0;
    for (MqCwDBInfo* info : m_pDBList->items)
        if (mx::CompareNoCase(info->szName, id) == 0) {
            DBClose(info);
            return 1;
        }
    return 0;
}

int CMqCwDB::DBClose(int no)
{
    for (MqCwDBInfo* info : m_pDBList->items)
        if (info->nNo == no) {
            DBClose(info);
            return 1;
        }
    return 0;
}

// ---- the query connection -------------------------------------------------

void CMqCwDB::SetOutSQLDB(CSQLDB* db) { m_lpDB = db; }
void CMqCwDB::SetCurrDB(CSQLDB* db) { m_lpDB = db; }
CSQLDB* CMqCwDB::GetOutSQLDB() { return m_lpDB; }

CSQLDB* CMqCwDB::QRY_CurrDB()
{
    if (m_lpDB)
        return m_lpDB;
    return m_lpCurrDB ? m_lpCurrDB->lpDB : nullptr;
}

CSQLDB* CMqCwDB::SQL_CurrDB() { return QRY_CurrDB(); }

// ---- pass-through queries ---------------------------------------------------

namespace {
constexpr int kNoConnection = SQLDB_E_NOREPLY;
}

#define MQCW_ON_QUERY_DB(call)                     \
    CSQLDB* db = QRY_CurrDB();                     \
    return db ? db->call : kNoConnection

int CMqCwDB::QRYExecuteSQL(const char* sql) { MQCW_ON_QUERY_DB(ExecuteSQL(sql)); }
int CMqCwDB::QRYGetData(const char* sql, char**& cells, int& cols, int& rows)
{
    cells = nullptr, cols = rows = 0;
    MQCW_ON_QUERY_DB(GetData(sql, cells, cols, rows));
}
int CMqCwDB::QRYGetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows)
{
    cells = nullptr, cols = rows = 0;
    MQCW_ON_QUERY_DB(GetData(sql, cells, cols, rows));
}
int CMqCwDB::QRYGetDataWithTitle(const char* sql, char**& cells, int& cols, int& rows)
{
    cells = nullptr, cols = rows = 0;
    MQCW_ON_QUERY_DB(GetDataWithTitle(sql, cells, cols, rows));
}
int CMqCwDB::QRYGetLineData(const char* sql, char**& values, int& count)
{
    values = nullptr, count = 0;
    MQCW_ON_QUERY_DB(GetLineData(sql, values, count));
}
int CMqCwDB::QRYGetLineData(const char* sql, tagVARIANT**& values, int& count)
{
    values = nullptr, count = 0;
    MQCW_ON_QUERY_DB(GetLineData(sql, values, count));
}
int CMqCwDB::QRYGetTableInfo(char**& names, int& count)
{
    names = nullptr, count = 0;
    MQCW_ON_QUERY_DB(GetTableInfo(names, count));
}
int CMqCwDB::QRYGetTableSQL(const char* table, char* out) { MQCW_ON_QUERY_DB(GetTableSQL(table, out)); }
int CMqCwDB::QRYGetFieldInfo(const char* sql, tag_DB_FIELD_INFO*& fields, int& count)
{
    fields = nullptr, count = 0;
    MQCW_ON_QUERY_DB(GetFieldInfo(sql, fields, count));
}
int CMqCwDB::QRYReleaseFieldInfo(tag_DB_FIELD_INFO*& fields, int count)
{
    MQCW_ON_QUERY_DB(ReleaseFieldInfo(fields, count));
}
void CMqCwDB::QRYReleaseBuffer(char**& cells, int cols, int rows)
{
    if (CSQLDB* db = QRY_CurrDB())
        db->ReleaseBuffer(cells, cols, rows);
}
void CMqCwDB::QRYReleaseBuffer(tagVARIANT**& cells, int cols, int rows)
{
    if (CSQLDB* db = QRY_CurrDB())
        db->ReleaseBuffer(cells, cols, rows);
}
int CMqCwDB::QRYDelete(const char* table, const char* where) { MQCW_ON_QUERY_DB(Delete(table, where)); }
int CMqCwDB::QRYEditBySQL(const char* table, const char* where, const char* assignments)
{
    MQCW_ON_QUERY_DB(EditBySQL(table, where, assignments));
}
int CMqCwDB::QRYAddNew(const char* table, const tagVARIANT** row, int count)
{
    MQCW_ON_QUERY_DB(AddNew(table, row, count));
}
int CMqCwDB::QRYEdit(const char* table, const char* where, const tagVARIANT** row, const char** names, int count)
{
    MQCW_ON_QUERY_DB(Edit(table, where, row, names, count));
}
int CMqCwDB::QRYGetErrorCode() { MQCW_ON_QUERY_DB(GetErrorCode()); }
const char* CMqCwDB::QRYGetErrorInfo()
{
    CSQLDB* db = QRY_CurrDB();
    return db ? db->GetErrorInfo() : "";
}

#undef MQCW_ON_QUERY_DB

int CMqCwDB::QRYAddNew(const char* table, const char* format, ...)
{
    CString values;
    va_list args;
    va_start(args, format);
    values.FormatV(format, args);
    va_end(args);
    const CString sql = CString("INSERT INTO ") + table + "\n VALUES(" + values + ")";
    return QRYExecuteSQL(sql.GetString());
}

int CMqCwDB::QRYEdit(const char* table, const char* where, const char* format, ...)
{
    CString sets;
    va_list args;
    va_start(args, format);
    sets.FormatV(format, args);
    va_end(args);
    const CString sql = CString("UPDATE ") + table + " SET " + sets + " \nWHERE " + where;
    return QRYExecuteSQL(sql.GetString());
}

CString CMqCwDB::SQLQuote(const char* text) { return CString(localsql::QuoteText(text ? text : "")); }

// ---- connection operations --------------------------------------------------

// One lock name per table, separated by blanks, so that the gateway's lock
// table holds each table on its own and overlapping lists exclude each other.
CString CMqCwDB::SQLLockNames(const char* tables)
{
    const std::string list = tables ? tables : "";
    const std::string id = m_lpCurrDB ? m_lpCurrDB->szName : "";
    std::string names;
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::size_t end = mx::FindChar(list, ' ', pos);
        if (end == std::string::npos)
            end = list.size();
        if (end > pos)
            names += (names.empty() ? "" : " ") + id + "_" + list.substr(pos, end - pos) + "$@";
        pos = end + 1;
    }
    return CString(names);
}

int CMqCwDB::SQLLock(const char* tables, int mode, int reserved)
{
    CSQLDB* db = QRY_CurrDB();
    return db ? db->Lock(SQLLockNames(tables).GetString(), mode, reserved) : 0;
}

void CMqCwDB::SQLUnLock(const char* tables, int mode)
{
    if (CSQLDB* db = QRY_CurrDB())
        db->UnLock(SQLLockNames(tables).GetString(), mode);
}

const char* CMqCwDB::SQLCallDllFunc(const char* dll, const char* function, const char* param)
{
    CSQLDB* db = QRY_CurrDB();
    return db ? db->CallDllFunc(dll, function, param) : "";
}

int CMqCwDB::SQLGetErrorCode() { return QRYGetErrorCode(); }
const char* CMqCwDB::SQLGetErrorInfo() { return QRYGetErrorInfo(); }

DWORD CMqCwDB::DBVersion(USHORT* code)
{
    if (code)
        m_dwVersion = (m_dwVersion & 0xFFFF0000u) | *code;
    return m_dwVersion;
}
