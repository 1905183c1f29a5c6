// Definitions of TFinDBCore (MqCwDBCore.h), included by the one source of
// each library that instantiates it for its connection class.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MqCwDBCore.h"
#include "MqCwLockNames.h"
#include "MxCodePage.h"
#include "MxFile.h"
#include "MxRegistry.h"
#include "MxNetServerRegOp.h"
#include "SqlDialect.h"

namespace mqcw {

// The result of a query without a connection to run on.
constexpr int kNoConnection = -8;
constexpr USHORT kEngineSA = 'S' | ('A' << 8);

// The engines of local opens, by the two-letter code of the version's low
// word: the file's extension, the driver text and whether the open may
// create the file. Each is a database file of the local engine under its
// code's extension (this system's file databases are SQLite files).
struct CLocalEngine
{
    USHORT code;
    const char* ext;
    const char* driver;
    bool create;
};
inline const CLocalEngine* LocalEngine(USHORT code)
{
    static const CLocalEngine engines[] = {
        {kEngineSA, ".db", "Sybase SQL Anywhere 5.0", true},
        {'M' | ('A' << 8), ".mdb", "Microsoft Access Driver (*.mdb)", true},
        {'M' | ('B' << 8), ".dbf", "Microsoft dBase Driver (*.dbf)", false},
        {'M' | ('F' << 8), ".dbf", "Microsoft FoxPro Driver (*.dbf)", false},
    };
    for (const CLocalEngine& e : engines)
        if (e.code == code)
            return &e;
    return nullptr;
}
constexpr std::size_t kPathMax = 260;

// The engine login of local opens: a setting under the layer's registry key
// (the user as text, the password encoded like the server settings), with
// the values the delivered database files expect as defaults.
inline void EngineLogin(CString& user, CString& pwd, const char* defaultUser = "CorvEnda12345")
{
    user = defaultUser;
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

// A folder as the system writes it, without trailing backslashes or slashes.
inline std::string TrimFolder(const char* folder)
{
    std::string f = folder ? folder : "";
    while (!f.empty() && (f.back() == '\\' || f.back() == '/'))
        f.pop_back();
    return f;
}

// Position of the last '\\' of a system path (never a trail byte), or npos.
inline std::size_t LastBackslash(const std::string& s)
{
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < s.size(); i = mx::NextChar(s, i))
        if (s[i] == '\\')
            last = i;
    return last;
}

// Sequence number of the next local open, one counter per object class.
template <class DB>
int& NextLocalNo()
{
    static int next = 1;
    return next;
}

}  // namespace mqcw

template <class DB, class Info>
DB* TFinDBCore<DB, Info>::m_lpDB = nullptr;
template <class DB, class Info>
Info* TFinDBCore<DB, Info>::m_lpCurrDB = nullptr;
template <class DB, class Info>
DWORD TFinDBCore<DB, Info>::m_dwVersion = 0x10070001;

template <class DB, class Info>
TFinDBCore<DB, Info>::TFinDBCore() : m_pDBList(new std::vector<Info*>)
{
    m_lpDB = nullptr;
    m_lpCurrDB = nullptr;
    m_dwVersion = (m_dwVersion & 0xFFFF0000u) | mqcw::kEngineSA;
}

template <class DB, class Info>
TFinDBCore<DB, Info>::~TFinDBCore()
{
    const std::vector<Info*> all = *m_pDBList;
    for (Info* info : all) {
        m_lpCurrDB = info;
        DBClose(info);
    }
    delete m_pDBList;
}

template <class DB, class Info>
Info* TFinDBCore<DB, Info>::NewInfo()
{
    Info* info = new Info();
    std::memset(info, 0, sizeof *info);
    return info;
}

template <class DB, class Info>
void TFinDBCore<DB, Info>::FreeInfo(Info* info)
{
    if (!info)
        return;
    delete info->lpDB;
    delete[] info->lpszPath;
    delete info;
}

template <class DB, class Info>
void TFinDBCore<DB, Info>::SetId(Info* info, const char* id)
{
    const std::string cut = mx::CutBytes(id ? id : "", sizeof info->szName - 1);
    std::memset(info->szName, 0, sizeof info->szName);
    std::memcpy(info->szName, cut.data(), cut.size());
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::FinishOpen(Info*& info, Info* rec, int rc, const char* id)
{
    info = nullptr;
    if (rc != 0) {
        FreeInfo(rec);
        return 0;
    }
    SetId(rec, id);
    Append(rec);
    info = rec;
    return 1;
}

template <class DB, class Info>
void TFinDBCore<DB, Info>::Append(Info* info)
{
    m_pDBList->push_back(info);
    m_lpCurrDB = info;
}

// A file database of this machine through the in-process gateway, of the
// engine the version's code names; an unknown code opens nothing.
template <class DB, class Info>
int TFinDBCore<DB, Info>::DBOpen(Info*& info, const char* folder, const char* name, int create)
{
    info = nullptr;
    const mqcw::CLocalEngine* engine = mqcw::LocalEngine(static_cast<USHORT>(m_dwVersion & 0xFFFF));
    if (!engine || !name || !*name)
        return 0;
    const std::string dir = mqcw::TrimFolder(folder);
    CString options, user, pwd;
    options.Format("ODBC_PATH=%s;ODBC_EXT=%s;ODBC_DRIVER=%s;", dir.c_str(), engine->ext, engine->driver);
    if (engine->create)
        options.AppendFormat("ODBC_CREATE=%d", create);
    mqcw::EngineLogin(user, pwd);
    Info* rec = NewInfo();
    rec->lpDB = new DB;
    if (rec->lpDB->Open(name, user.GetString(), pwd.GetString(), options.GetString()) != 0) {
        FreeInfo(rec);
        return 0;
    }
    const std::string path = mx::CutBytes(dir + "\\" + name + engine->ext, mqcw::kPathMax - 1);
    rec->lpszPath = new char[mqcw::kPathMax]();
    std::memcpy(rec->lpszPath, path.data(), path.size());
    rec->nNo = mqcw::NextLocalNo<DB>()++;
    char id[64];
    std::snprintf(id, sizeof id, "%c%cDB_%04d_", static_cast<char>(m_dwVersion & 0xFF),
                  static_cast<char>((m_dwVersion >> 8) & 0xFF), rec->nNo);
    SetId(rec, (std::string(id) + name).c_str());
    Append(rec);
    info = rec;
    return 1;
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::DBOpen(Info* info)
{
    const mqcw::CLocalEngine* engine =
        info ? mqcw::LocalEngine(static_cast<USHORT>(static_cast<BYTE>(info->szName[0]) |
                                                     (static_cast<BYTE>(info->szName[1]) << 8)))
             : nullptr;
    if (!engine || !info->lpDB || !info->lpszPath)
        return 0;
    const std::string path = info->lpszPath;
    const std::size_t slash = mqcw::LastBackslash(path);
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    file = file.substr(0, mx::FindChar(file, '.'));
    CString options, user, pwd;
    options.Format("ODBC_PATH=%s;ODBC_EXT=%s;ODBC_DRIVER=%s;", folder.c_str(), engine->ext, engine->driver);
    mqcw::EngineLogin(user, pwd);
    return info->lpDB->Open(file.c_str(), user.GetString(), pwd.GetString(), options.GetString()) == 0 ? 1 : 0;
}

// ---- selecting ------------------------------------------------------------

template <class DB, class Info>
Info* TFinDBCore<DB, Info>::Find(const char* id)
{
    if (!id)
        return nullptr;
    if (m_lpCurrDB && std::strcmp(m_lpCurrDB->szName, id) == 0)
        return m_lpCurrDB;
    for (Info* info : (*m_pDBList))
        if (mx::CompareNoCase(info->szName, id) == 0)
            return info;
    return nullptr;
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::DBSelect(const char* id)
{
    Info* info = Find(id);
    if (!info)
        return 0;
    m_lpCurrDB = info;
    return 1;
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::DBSelect(int no)
{
    if (m_lpCurrDB && m_lpCurrDB->nNo == no)
        return 1;
    for (Info* info : (*m_pDBList))
        if (info->nNo == no) {
            m_lpCurrDB = info;
            return 1;
        }
    return 0;
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::DBSelect(Info* info)
{
    if (!info)
        return 0;
    for (Info* item : (*m_pDBList))
        if (item == info) {
            m_lpCurrDB = info;
            return 1;
        }
    return 0;
}

template <class DB, class Info>
Info* TFinDBCore<DB, Info>::DBCurrDB() { return m_lpCurrDB; }

template <class DB, class Info>
DB* TFinDBCore<DB, Info>::GetSpecSQLDB(char*& id)
{
    Info* info = Find(id);
    return info ? info->lpDB : nullptr;
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::GetSpecDBName(char*& path)
{
    if (!path)
        return 0;
    for (Info* info : (*m_pDBList))
        if (info->lpszPath && mx::CompareNoCase(info->lpszPath, path) == 0) {
            std::strcpy(path, info->szName);
            return 1;
        }
    return 0;
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::GetSpecDBPath(char*& id)
{
    Info* info = Find(id);
    if (!info || !info->lpszPath)
        return 0;
    std::strcpy(id, info->lpszPath);
    return 1;
}

// ---- closing --------------------------------------------------------------

template <class DB, class Info>
int TFinDBCore<DB, Info>::DBClose(Info* info)
{
    if (!info)
        return 0;
    const bool hadConnection = info->lpDB != nullptr;
    if (hadConnection && info->lpDB->Close() != 0)
        return 0;
    std::erase((*m_pDBList), info);
    m_lpCurrDB = (*m_pDBList).empty() ? nullptr : (*m_pDBList).back();
    FreeInfo(info);
    return hadConnection ? 1 : 0;
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::CloseListed(Info* info)
{
    const bool connected = info->lpDB != nullptr;
    const int closed = DBClose(info);
    return connected ? closed : 1;
}

// By name or number: 1 when the database was found and is no longer listed
// (also an entry without a connection), 0 when none matches or its
// connection refused to close, which leaves it listed and current as it was.
template <class DB, class Info>
int TFinDBCore<DB, Info>::DBClose(const char* id)
{
    if (!id)
        return 0;
    for (Info* info : (*m_pDBList))
        if (mx::CompareNoCase(info->szName, id) == 0)
            return CloseListed(info);
    return 0;
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::DBClose(int no)
{
    for (Info* info : (*m_pDBList))
        if (info->nNo == no)
            return CloseListed(info);
    return 0;
}

// ---- the query connection -------------------------------------------------

template <class DB, class Info>
void TFinDBCore<DB, Info>::SetOutSQLDB(DB* db) { m_lpDB = db; }
template <class DB, class Info>
void TFinDBCore<DB, Info>::SetCurrDB(DB* db) { m_lpDB = db; }
template <class DB, class Info>
DB* TFinDBCore<DB, Info>::GetOutSQLDB() { return m_lpDB; }

template <class DB, class Info>
DB* TFinDBCore<DB, Info>::QRY_CurrDB()
{
    if (m_lpDB)
        return m_lpDB;
    return m_lpCurrDB ? m_lpCurrDB->lpDB : nullptr;
}

template <class DB, class Info>
DB* TFinDBCore<DB, Info>::SQL_CurrDB() { return QRY_CurrDB(); }

// ---- pass-through queries ---------------------------------------------------


namespace mqcw {
namespace {
// The statements this library's query calls handed to a connection
// (QueriesForTest of MqCwQueryCount.h reads the finance layer's).
std::atomic<int> g_nQueries{0};
}  // namespace
}  // namespace mqcw

#define MQCW_ON_QUERY_DB(call) \
    DB* db = QRY_CurrDB();     \
    if (db)                    \
        ++mqcw::g_nQueries;    \
    return db ? db->call : mqcw::kNoConnection

template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYExecuteSQL(const char* sql)
{
    MQCW_ON_QUERY_DB(ExecuteSQL(sql));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYRefreshStatistics(const char* tables)
{
    MQCW_ON_QUERY_DB(RefreshStatistics(tables));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYGetData(const char* sql, char**& cells, int& cols, int& rows)
{
    cells = nullptr, cols = rows = 0;
    MQCW_ON_QUERY_DB(GetData(sql, cells, cols, rows));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYGetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows)
{
    cells = nullptr, cols = rows = 0;
    MQCW_ON_QUERY_DB(GetData(sql, cells, cols, rows));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYGetDataWithTitle(const char* sql, char**& cells, int& cols, int& rows)
{
    cells = nullptr, cols = rows = 0;
    MQCW_ON_QUERY_DB(GetDataWithTitle(sql, cells, cols, rows));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYGetLineData(const char* sql, char**& values, int& count)
{
    values = nullptr, count = 0;
    MQCW_ON_QUERY_DB(GetLineData(sql, values, count));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYGetLineData(const char* sql, tagVARIANT**& values, int& count)
{
    values = nullptr, count = 0;
    MQCW_ON_QUERY_DB(GetLineData(sql, values, count));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYGetTableInfo(char**& names, int& count)
{
    names = nullptr, count = 0;
    MQCW_ON_QUERY_DB(GetTableInfo(names, count));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYTableExists(const char* table)
{
    char** names = nullptr;
    int count = 0;
    const int rc = QRYGetTableInfo(names, count);
    if (rc != 0) {
        QRYReleaseBuffer(names, count, 1);
        return rc < 0 ? rc : -1;
    }
    int found = 0;
    for (int i = 0; table && names && i < count && !found; ++i)
        found = names[i] && mx::CompareNoCase(names[i], table) == 0 ? 1 : 0;
    QRYReleaseBuffer(names, count, 1);
    return found;
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYGetTableSQL(const char* table, char* out) { MQCW_ON_QUERY_DB(GetTableSQL(table, out)); }
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYGetFieldInfo(const char* sql, tag_DB_FIELD_INFO*& fields, int& count)
{
    fields = nullptr, count = 0;
    MQCW_ON_QUERY_DB(GetFieldInfo(sql, fields, count));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYReleaseFieldInfo(tag_DB_FIELD_INFO*& fields, int count)
{
    MQCW_ON_QUERY_DB(ReleaseFieldInfo(fields, count));
}
template <class DB, class Info>
void TFinDBCore<DB, Info>::QRYReleaseBuffer(char**& cells, int cols, int rows)
{
    if (DB* db = QRY_CurrDB())
        db->ReleaseBuffer(cells, cols, rows);
}
template <class DB, class Info>
void TFinDBCore<DB, Info>::QRYReleaseBuffer(tagVARIANT**& cells, int cols, int rows)
{
    if (DB* db = QRY_CurrDB())
        db->ReleaseBuffer(cells, cols, rows);
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYDelete(const char* table, const char* where) { MQCW_ON_QUERY_DB(Delete(table, where)); }
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYEditBySQL(const char* table, const char* where, const char* assignments)
{
    MQCW_ON_QUERY_DB(EditBySQL(table, where, assignments));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYAddNew(const char* table, const tagVARIANT** row, int count)
{
    MQCW_ON_QUERY_DB(AddNew(table, row, count));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYEdit(const char* table, const char* where, const tagVARIANT** row, const char** names, int count)
{
    MQCW_ON_QUERY_DB(Edit(table, where, row, names, count));
}
template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYGetErrorCode() { MQCW_ON_QUERY_DB(GetErrorCode()); }
template <class DB, class Info>
const char* TFinDBCore<DB, Info>::QRYGetErrorInfo()
{
    DB* db = QRY_CurrDB();
    return db ? db->GetErrorInfo() : "";
}

#undef MQCW_ON_QUERY_DB

template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYAddNew(const char* table, const char* format, ...)
{
    CString values;
    va_list args;
    va_start(args, format);
    values.FormatV(format, args);
    va_end(args);
    const CString sql = CString("INSERT INTO ") + table + "\n VALUES(" + values + ")";
    return QRYExecuteSQL(sql.GetString());
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::QRYEdit(const char* table, const char* where, const char* format, ...)
{
    CString sets;
    va_list args;
    va_start(args, format);
    sets.FormatV(format, args);
    va_end(args);
    const CString sql = CString("UPDATE ") + table + " SET " + sets + " \nWHERE " + where;
    return QRYExecuteSQL(sql.GetString());
}

template <class DB, class Info>
CString TFinDBCore<DB, Info>::SQLQuote(const char* text) { return CString(sqldialect::QuoteText(text ? text : "")); }

namespace mqcw {
// The text with its own "%", "_" and "!" escaped by "!", walked by
// characters so that a trail byte of a Chinese character is never escaped.
inline std::string LikeEscaped(std::string_view s)
{
    std::string out;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t len = mx::CharLen(s.data() + pos, s.size() - pos);
        if (len == 1 && (s[pos] == '%' || s[pos] == '_' || s[pos] == '!'))
            out += '!';
        out.append(s.data() + pos, len);
        pos += len;
    }
    return out;
}
}  // namespace mqcw

template <class DB, class Info>
CString TFinDBCore<DB, Info>::SQLLikeContains(const char* text)
{
    const std::string pattern = "%" + mqcw::LikeEscaped(text ? text : "") + "%";
    return CString((sqldialect::QuoteText(pattern) + " ESCAPE '!'").c_str());
}

template <class DB, class Info>
CString TFinDBCore<DB, Info>::SQLLikePrefix(const char* text)
{
    const std::string pattern = mqcw::LikeEscaped(text ? text : "") + "%";
    return CString((sqldialect::QuoteText(pattern) + " ESCAPE '!'").c_str());
}

// ---- transactions -------------------------------------------------------------

template <class DB, class Info>
int TFinDBCore<DB, Info>::DBBeginTrans(const char* name)
{
    DB* db = QRY_CurrDB();
    if (!db)
        return mqcw::kNoConnection;
    db->BeginTrans(name);
    return 0;
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::DBCommitTrans(const char* name)
{
    DB* db = QRY_CurrDB();
    return db ? db->CommitTrans(name) : mqcw::kNoConnection;
}

template <class DB, class Info>
void TFinDBCore<DB, Info>::DBRollback()
{
    if (DB* db = QRY_CurrDB())
        db->Rollback();
}

// ---- connection operations --------------------------------------------------

// One lock name per table, separated by blanks, so that the gateway's lock
// table holds each table on its own and overlapping lists exclude each other.
template <class DB, class Info>
CString TFinDBCore<DB, Info>::SQLLockNames(const char* tables)
{
    return CString(MqCwLockNames(m_lpCurrDB ? m_lpCurrDB->szName : "", tables));
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::SQLLock(const char* tables, int mode, int reserved)
{
    DB* db = QRY_CurrDB();
    return db ? db->Lock(SQLLockNames(tables).GetString(), mode, reserved) : 0;
}

template <class DB, class Info>
void TFinDBCore<DB, Info>::SQLUnLock(const char* tables, int mode)
{
    if (DB* db = QRY_CurrDB())
        db->UnLock(SQLLockNames(tables).GetString(), mode);
}

template <class DB, class Info>
const char* TFinDBCore<DB, Info>::SQLCallDllFunc(const char* dll, const char* function, const char* param)
{
    DB* db = QRY_CurrDB();
    return db ? db->CallDllFunc(dll, function, param) : "";
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::SQLGetErrorCode() { return QRYGetErrorCode(); }
template <class DB, class Info>
const char* TFinDBCore<DB, Info>::SQLGetErrorInfo() { return QRYGetErrorInfo(); }

template <class DB, class Info>
DWORD TFinDBCore<DB, Info>::DBVersion(USHORT* code)
{
    if (code)
        m_dwVersion = (m_dwVersion & 0xFFFF0000u) | *code;
    return m_dwVersion;
}

// ---- the "rbk" copy -------------------------------------------------------

namespace mqcw {

// A system path with '/' for '\\', for the engine (never inside a character).
inline std::string EnginePath(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t next = mx::NextChar(s, i);
        if (next == i + 1 && s[i] == '\\')
            out += '/';
        else
            out.append(s, i, next - i);
        i = next;
    }
    return out;
}

// A table name of the copy as the system's tables are named; anything else
// in a copy is not put into a statement.
inline bool IsTableName(const std::string& t)
{
    if (t.empty() || (t[0] >= '0' && t[0] <= '9'))
        return false;
    for (char c : t)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

}  // namespace mqcw

template <class DB, class Info>
CString TFinDBCore<DB, Info>::BackupCopyName(const char* file)
{
    const std::string f = file ? file : "";
    std::size_t dot = std::string::npos, sep = std::string::npos;
    for (std::size_t i = 0; i < f.size(); i = mx::NextChar(f, i)) {
        if (f[i] == '.')
            dot = i;
        else if (f[i] == '\\' || f[i] == '/')
            sep = i;
    }
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
        return CString();
    return CString(f.substr(0, dot + 1) + "rbk");
}

template <class DB, class Info>
Info* TFinDBCore<DB, Info>::FindFile(const char* file)
{
    if (!file)
        return m_lpCurrDB && m_lpCurrDB->lpszPath ? m_lpCurrDB : nullptr;
    for (Info* info : *m_pDBList)
        if (info->lpszPath && mx::CompareNoCase(info->lpszPath, file) == 0)
            return info;
    return nullptr;
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::DBBackupDatabase(char* file, int)
{
    Info* info = FindFile(file);
    if (!info || !info->lpDB)
        return 0;
    const CString copy = BackupCopyName(info->lpszPath);
    if (copy.IsEmpty())
        return 0;
    const std::string target = mqcw::EnginePath(copy.GetString());
    const CString temp = CString(target) + ".tmp";
    DeleteFile(temp.GetString());
    const CString sql = "VACUUM INTO " + SQLQuote(temp.GetString());
    if (info->lpDB->ExecuteSQL(sql.GetString()) != 0)
        return 0;
    DeleteFile(target.c_str());
    return MoveFile(temp.GetString(), target.c_str()) ? 1 : 0;
}

template <class DB, class Info>
int TFinDBCore<DB, Info>::DBRestoreDatabase(char* file)
{
    Info* info = FindFile(file);
    if (!info || !info->lpDB)
        return 0;
    const CString copy = BackupCopyName(info->lpszPath);
    const std::string source = mqcw::EnginePath(copy.GetString());
    if (copy.IsEmpty() || GetFileAttributes(source.c_str()) == INVALID_FILE_ATTRIBUTES)
        return 0;
    DB& db = *info->lpDB;
    if (db.ExecuteSQL(("ATTACH DATABASE " + SQLQuote(source.c_str()) + " AS mqcw_rbk").GetString()) != 0)
        return 0;
    char** names = nullptr;
    int cols = 0, rows = 0;
    int rc = db.GetData("SELECT name FROM mqcw_rbk.sqlite_master WHERE type = 'table'", names, cols, rows);
    db.BeginTrans("MqCwRestore");
    for (int r = 0; rc == 0 && r < rows; ++r) {
        const std::string t = names[r * cols] ? names[r * cols] : "";
        if (!mqcw::IsTableName(t) || t.compare(0, 7, "sqlite_") == 0)
            continue;
        rc = db.ExecuteSQL(("DELETE FROM main." + t).c_str());
        if (rc == 0)
            rc = db.ExecuteSQL(("INSERT INTO main." + t + " SELECT * FROM mqcw_rbk." + t).c_str());
    }
    db.ReleaseBuffer(names, cols, rows);
    if (rc == 0)
        rc = db.CommitTrans("MqCwRestore");
    else
        db.Rollback();
    db.ExecuteSQL("DETACH DATABASE mqcw_rbk");
    return rc == 0 ? 1 : 0;
}
