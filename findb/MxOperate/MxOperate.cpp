// The server-side data operations on the gateway's data folder. Account-set
// databases are SQLite files in <DBPath>MqZwZt (data sources registered as
// the system's tools expect) or, with DBINFO "SQLSERVER", PostgreSQL
// databases on DBSERVER. Copies are the engines' own consistent ones (the
// SQLite online backup API, PostgreSQL template copies and pg_dump
// archives), never copies of open files; work that replaces or removes a
// database runs under the gateway's engine lock (handed over by SqlBridge
// through MxOperateInit) or is refused. Names from clients that reach paths
// are checked first.
#include "MxOperate.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <set>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <strings.h>
#include <unistd.h>

#include "GatewayLogin.h"
#include "GatewayPlace.h"
#include "LocalSql.h"
#include "MqCwSchemaDDL.h"
#include "MxFile.h"
#include "MxPath.h"
#include "MxRegistry.h"

namespace {

const char kOdbcIni[] = "SOFTWARE\\ODBC\\ODBC.INI\\";
const char kOdbcList[] = "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources";
const char kDriverKey[] = "SOFTWARE\\ODBC\\ODBCINST.INI\\Sybase SQL Anywhere 5.0";
const char kDriverName[] = "Sybase SQL Anywhere 5.0";
const char* const kTemplate = gatewaylogin::TemplateDbName();

thread_local std::string t_result;

const char* Answer(std::string text)
{
    t_result = std::move(text);
    return t_result.c_str();
}

std::string ReadValue(HKEY root, const char* path, const char* name) { return gateway::ReadRegText(root, path, name); }

void WriteValue(HKEY key, const char* name, const std::string& value)
{
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
}

// Where the account sets live, read at every call (an unset DBPath is the
// data root, never the gateway's current folder).
using Place = gateway::CGatewayPlace;
using gateway::ValidName;
using gateway::ValidPattern;

Place ReadPlace() { return gateway::ReadGatewayPlace(); }

// The fields of a parameter text, split at ';' (after a third ';' ignored).
std::vector<std::string> Fields(const char* param)
{
    std::vector<std::string> f(3);
    const std::string s = param ? param : "";
    std::size_t pos = 0;
    for (int i = 0; i < 3 && pos <= s.size(); ++i) {
        const std::size_t end = s.find(';', pos);
        f[static_cast<std::size_t>(i)] = s.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return f;
}

bool Exists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string DbFile(const Place& p, const std::string& name) { return p.dbPath + "MqZwZt\\" + name + ".db"; }
std::string BackupFolder(const Place& p, const std::string& folder) { return p.dbPath + "Backup\\" + folder; }

// ---- the engine lock of the gateway ---------------------------------------

// The gateway's engine lock and forced unlock, as SqlBridge hands them over.
struct CEngineCalls
{
    int (*lockEng)() = nullptr;
    int (*unlockEng)() = nullptr;
    void (*forceUnlock)(const char* names) = nullptr;
};

std::mutex g_callsMutex;
CEngineCalls g_calls;

CEngineCalls EngineCalls()
{
    std::lock_guard<std::mutex> lk(g_callsMutex);
    return g_calls;
}

// Holds the gateway's engine lock while it lives; held() is false when the
// lock could not be taken (not initialised by a gateway, or locked by other
// work).
class CEngineLock
{
public:
    CEngineLock() : m_calls(EngineCalls())
    {
        m_held = m_calls.lockEng && m_calls.unlockEng && m_calls.lockEng() != 0;
    }
    ~CEngineLock()
    {
        if (m_held)
            m_calls.unlockEng();
    }
    CEngineLock(const CEngineLock&) = delete;
    CEngineLock& operator=(const CEngineLock&) = delete;
    bool held() const { return m_held; }
    // Another call holds it (a create or restore of the same database).
    bool refused() const { return m_calls.lockEng && m_calls.unlockEng && !m_held; }

private:
    CEngineCalls m_calls;
    bool m_held = false;
};

// ---- data sources of file databases ------------------------------------------

void WriteDataSource(const std::string& name, const std::string& file, bool engineName)
{
    HKEY key = nullptr;
    const std::string path = kOdbcIni + name;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        WriteValue(key, "AutoStop", "yes");
        WriteValue(key, "DatabaseFile", file);
        WriteValue(key, "DatabaseName", name);
        if (engineName)
            WriteValue(key, "EngineName", name);
        WriteValue(key, "Driver", ReadValue(HKEY_LOCAL_MACHINE, kDriverKey, "Driver"));
        RegCloseKey(key);
    }
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kOdbcList, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        WriteValue(key, name.c_str(), kDriverName);
        RegCloseKey(key);
    }
}

// The database file of a data source; false when the source does not exist.
bool DataSourceFile(const std::string& name, std::string& file)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, (kOdbcIni + name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    file = ReadValue(HKEY_LOCAL_MACHINE, (kOdbcIni + name).c_str(), "DatabaseFile");
    return true;
}

void DeleteDataSource(const std::string& name)
{
    RegDeleteKey(HKEY_LOCAL_MACHINE, (kOdbcIni + name).c_str());
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kOdbcList, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValue(key, name.c_str());
        RegCloseKey(key);
    }
}

// ---- engine connections ---------------------------------------------------------

// Opens a file database (SQLite) by its whole path.
bool OpenFile(localsql::CSQLDB& db, const std::string& file, bool create)
{
    const std::string options = "ODBC_PATH=" + file + (create ? ";ODBC_CREATE=1" : "");
    return db.Open(file.c_str(), "", "", options.c_str()) == 0;
}

bool OpenServer(localsql::CSQLDB& db, const Place& p, const std::string& name, bool create)
{
    const std::string options = "SERVER=" + p.serverText + (create ? ";ODBC_CREATE=1" : "");
    return db.Open(name.c_str(), p.user.c_str(), p.pwd.c_str(), options.c_str()) == 0;
}

// Whether the gateway confines its clients to a login of their own.
bool ClientLogin(const Place& p) { return p.server && !p.clientUser.empty(); }

// The secret column, the guarded tables and the client login on a
// connection of this library, as the bridge names them on its sessions: a
// layout made here is then the one every client open finds current (it
// never lays a database out again, nor waits on a client doing so); a
// restore on it runs the archive under the client login's data role.
void NameSecrets(localsql::CSQLDB& db, const Place& p)
{
    db.AddSecretColumn(gatewaylogin::kSecretTable, gatewaylogin::kSecretColumn, gatewaylogin::kSecretRowKey);
    for (const gatewaylogin::CGuardedWrite& w : gatewaylogin::kGuardedWrites)
        db.AddGuardedWrite(w.table, w.column, w.level);
    db.SetClientLogin(p.clientUser.c_str(), p.clientPwd.c_str());
}

// A database the gateway made or restored gets, in the same step, the
// layout that keeps the password column from the client login (nothing
// without one).
bool SecureServerDb(const Place& p, const std::string& name)
{
    if (!ClientLogin(p))
        return true;
    localsql::CSQLDB db;
    NameSecrets(db, p);
    return OpenServer(db, p, name, false) && localsql::SecureDatabase(db) == 0;
}

// Opens a database for work on its data tables: with a client login, as
// that login acting as its data role, so that nothing a client made of those
// tables ever runs under the owner login.
bool OpenForData(localsql::CSQLDB& db, const Place& p, const std::string& name)
{
    if (ClientLogin(p)) {
        db.SetConfined(true);
        NameSecrets(db, p);
    }
    return OpenServer(db, p, name, false);
}

bool ServerDbExists(const Place& p, const std::string& name)
{
    localsql::CSQLDB admin;
    if (!OpenServer(admin, p, "postgres", false))
        return false;
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const std::string sql = "SELECT 1 FROM pg_database WHERE datname = " + localsql::QuoteText(name);
    const bool found = admin.GetData(sql.c_str(), cells, cols, rows) == 0 && rows == 1;
    admin.ReleaseBuffer(cells, cols, rows);
    return found;
}

// Whether other sessions have the database open (a template copy would wait
// for them and fail). The server's autovacuum workers do not count: a copy
// or a drop ends them itself.
bool ServerDbInUse(const Place& p, const std::string& name)
{
    localsql::CSQLDB admin;
    if (!OpenServer(admin, p, "postgres", false))
        return true;
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const std::string sql = "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = " + localsql::QuoteText(name) +
                            " AND COALESCE(backend_type, '') <> 'autovacuum worker'";
    const bool used = admin.GetData(sql.c_str(), cells, cols, rows) != 0 || rows != 1 || !cells[0] ||
                      std::strcmp(cells[0], "0") != 0;
    admin.ReleaseBuffer(cells, cols, rows);
    return used;
}

// A session just closed lingers on the server for a little while (a year
// closed a moment ago, a template just made): it is given up to `tries`
// looks 50 ms apart to go. True when the database has no session left.
bool LeftByItsSessions(const Place& p, const std::string& name, int tries = 40)
{
    for (int i = 0; i < tries && ServerDbInUse(p, name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return !ServerDbInUse(p, name);
}

bool ServerExec(const Place& p, const std::string& sql)
{
    localsql::CSQLDB admin;
    return OpenServer(admin, p, "postgres", false) && admin.ExecuteSQL(sql.c_str()) == 0;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// ---- the four operations ------------------------------------------------------

// Copies a server database that others have open: a dump of the source
// restored into a new empty target, through a work file in the backup folder
// that is removed afterwards. A failed copy leaves no target behind.
bool DumpCopy(const Place& p, const std::string& target, const std::string& source)
{
    const std::string dir = p.dbPath + "Backup";
    const std::string work = dir + "\\~copy_" + target + ".dump";
    bool ok = mx::CreateDirectories(dir.c_str());
    {
        localsql::CSQLDB src;
        ok = ok && OpenServer(src, p, source, false) && localsql::BackupDatabase(src, work.c_str()) == 0;
    }
    if (ok) {
        localsql::CSQLDB dst;
        NameSecrets(dst, p);
        ok = OpenServer(dst, p, target, true) && localsql::RestoreDatabase(dst, work.c_str()) == 0;
    }
    DeleteFile(work.c_str());
    if (!ok && ServerDbExists(p, target))
        ServerExec(p, "DROP DATABASE " + Quoted(target));
    return ok;
}

// The template database of new account sets, made from the finance tables'
// descriptions when the data folder has none yet. False when it cannot be made.
bool EnsureTemplate(const Place& p)
{
    localsql::CSQLDB db;
    if (p.server) {
        if (ServerDbExists(p, kTemplate))
            return true;
        if (!OpenServer(db, p, kTemplate, true))
            return false;
    } else {
        const std::string file = DbFile(p, kTemplate);
        if (Exists(file))
            return true;
        if (!mx::CreateDirectories((p.dbPath + "MqZwZt").c_str()) || !OpenFile(db, file, true))
            return false;
    }
    if (mqcw::CreateFinTables(db) == 0)
        return true;
    db.Close();
    if (p.server)
        ServerExec(p, "DROP DATABASE " + std::string("\"") + kTemplate + "\"");
    else
        DeleteFile(DbFile(p, kTemplate).c_str());
    return false;
}

const char* Create(const Place& p, const std::string& target, std::string source)
{
    if (source.empty()) {
        source = kTemplate;
        if (!EnsureTemplate(p))
            return "-1";
    }
    if (!ValidName(target) || !ValidName(source) || target == source)
        return "-1";
    if (p.server) {
        if (!ServerDbExists(p, source))
            return "-1";
        // Two makers of one database take turns: the second is refused
        // while the first holds it, so that it never drops what the first made.
        CEngineLock lock;
        if (lock.refused())
            return "-1";
        if (ServerDbExists(p, target) && (!lock.held() || !ServerExec(p, "DROP DATABASE " + Quoted(target))))
            return "-1";
        // A template copy is refused while the source has sessions (an open
        // year being carried forward): then the copy goes by dump and restore.
        const bool made = (LeftByItsSessions(p, source) &&
                           ServerExec(p, "CREATE DATABASE " + Quoted(target) + " TEMPLATE " + Quoted(source))) ||
                          DumpCopy(p, target, source);
        if (made && SecureServerDb(p, target))
            return "0";
        if (made)
            ServerExec(p, "DROP DATABASE " + Quoted(target));
        return "-1";
    }
    const std::string from = DbFile(p, source), to = DbFile(p, target);
    if (!Exists(from))
        return "-1";
    CEngineLock lock;
    if (lock.refused() || (Exists(to) && !lock.held()))
        return "-1";
    localsql::CSQLDB src;
    if (!OpenFile(src, from, false) || localsql::BackupDatabase(src, to.c_str()) != 0)
        return "-1";
    WriteDataSource(target, to, true);
    return "0";
}

// A random suffix for a database made under a name of its own ("" when no
// random bytes are to be had).
std::string WorkSuffix()
{
    unsigned char r[8] = {};
    if (sodium_init() < 0)
        return "";
    randombytes_buf(r, sizeof r);
    std::string out = "_new_";
    for (unsigned char c : r)
        out += "0123456789abcdef"[c >> 4], out += "0123456789abcdef"[c & 15];
    return out;
}

// A new settings database file: made under a name of its own beside it and
// linked into its place only when complete (never over a file that is
// there), so that two makers at once never remove each other's.
const char* CreateFileSettings(const Place& p, const std::string& name)
{
    const std::string file = DbFile(p, name), suffix = WorkSuffix();
    if (suffix.empty() || Exists(file) || !mx::CreateDirectories((p.dbPath + "MqZwZt").c_str()))
        return "-1";
    const std::string work = file + suffix;
    bool ok = false;
    {
        localsql::CSQLDB db;
        ok = OpenFile(db, work, true) && mqcw::CreateSetTables(db) == 0;
    }
    ok = ok && ::link(mx::OsPath(work).c_str(), mx::OsPath(file).c_str()) == 0;
    for (const char* tail : {"", "-wal", "-shm"})
        DeleteFile((work + tail).c_str());
    if (!ok)
        return "-1";
    WriteDataSource(name, file, true);
    return "0";
}

// A new settings database on the server: made under a name of its own,
// given its tables and layout, and only then renamed to its name, so that
// no client session ever opens it half made or waits inside it on the
// layout, and two makers at once never drop each other's (the second's
// rename finds the name taken and its copy goes).
const char* CreateServerSettings(const Place& p, const std::string& name)
{
    // Makers take turns, on a session of the maintenance database that holds
    // their lock until it ends (never longer than a minute's wait): the one
    // that comes second finds the database made, and under the lock the work
    // copies an interrupted maker left are nobody's.
    localsql::CSQLDB turn;
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const bool held = OpenServer(turn, p, "postgres", false) && turn.ExecuteSQL("SET lock_timeout = 60000") == 0 &&
                      turn.GetData("SELECT 1 FROM (SELECT pg_advisory_lock(hashtext('mx settings making'))) t", cells,
                                   cols, rows) == 0;
    turn.ReleaseBuffer(cells, cols, rows);
    if (!held || ServerDbExists(p, name))
        return "-1";
    const std::string left = "SELECT datname FROM pg_database WHERE datname LIKE " +
                             localsql::QuoteText(name + "\\_new\\_%") + " ESCAPE '\\'";
    std::vector<std::string> stale;
    if (turn.GetData(left.c_str(), cells, cols, rows) == 0)
        for (int r = 0; r < rows; ++r)
            stale.emplace_back(cells[r * cols] ? cells[r * cols] : "");
    turn.ReleaseBuffer(cells, cols, rows);
    for (const std::string& gone : stale)
        ServerExec(p, "DROP DATABASE IF EXISTS " + Quoted(gone));
    const std::string suffix = WorkSuffix();
    if (suffix.empty())
        return "-1";
    const std::string work = name + suffix;
    bool ok = false;
    {
        localsql::CSQLDB db;
        ok = OpenServer(db, p, work, true) && mqcw::CreateSetTables(db) == 0;
    }
    ok = ok && SecureServerDb(p, work) && LeftByItsSessions(p, work) &&
         ServerExec(p, "ALTER DATABASE " + Quoted(work) + " RENAME TO " + Quoted(name));
    if (!ok)
        ServerExec(p, "DROP DATABASE IF EXISTS " + Quoted(work));
    return ok ? "0" : "-1";
}

// A new settings database with its tables (CreateSetTables). Refused when the
// name is not valid or the database exists already (it is never replaced);
// a failed creation leaves no database behind.
const char* CreateSettings(const Place& p, const std::string& name)
{
    if (!ValidName(name))
        return "-1";
    return p.server ? CreateServerSettings(p, name) : CreateFileSettings(p, name);
}

// The module and rights catalogue's missing rows added to an existing
// settings database (AddSetCatalogue): one transaction, no row changed.
const char* AddCatalogue(const Place& p, const std::string& name)
{
    if (!ValidName(name))
        return "-1";
    localsql::CSQLDB db;
    const bool open = p.server ? ServerDbExists(p, name) && OpenForData(db, p, name)
                               : Exists(DbFile(p, name)) && OpenFile(db, DbFile(p, name), false);
    return open && mqcw::AddSetCatalogue(db) == 0 ? "0" : "-1";
}

const char* Erase(const Place& p, const std::string& name)
{
    if (!ValidName(name))
        return "-1";
    CEngineLock lock;
    if (p.server) {
        if (!ServerDbExists(p, name))
            return "0";
        // The server refuses to drop a database with sessions; one its user
        // has just closed is waited for, up to 10 s on a busy server (a year
        // erased right after it was closed), one still open is not ended.
        return lock.held() && LeftByItsSessions(p, name, 200) && ServerExec(p, "DROP DATABASE " + Quoted(name)) ? "0"
                                                                                                                : "-1";
    }
    std::string file;
    if (!DataSourceFile(name, file))
        return "0";
    if (!Exists(file) || !lock.held())
        return "-1";
    if (!DeleteFile(file.c_str()))
        return "-1";
    DeleteFile((file + "-wal").c_str());
    DeleteFile((file + "-shm").c_str());
    DeleteDataSource(name);
    return "0";
}

const char* Backup(const Place& p, const std::string& folder, const std::string& name)
{
    if (!ValidName(folder) || !ValidName(name))
        return "-1";
    localsql::CSQLDB db;
    std::string out;
    if (p.server) {
        if (!ServerDbExists(p, name) || !OpenServer(db, p, name, false))
            return "-1";
        out = name + ".db";
    } else {
        std::string file;
        if (!DataSourceFile(name, file) || !Exists(file) || !OpenFile(db, file, false))
            return "-1";
        out = mx::FileNameOf(file).GetString();
    }
    const std::string dir = BackupFolder(p, folder);
    if (!mx::CreateDirectories(dir.c_str()))
        return "-1";
    return localsql::BackupDatabase(db, (dir + "\\" + out).c_str()) == 0 ? "0" : "-1";
}

const char* Restore(const Place& p, const std::string& name, const std::string& folder)
{
    if (!ValidName(name) || !ValidName(folder))
        return "-1";
    const std::string from = BackupFolder(p, folder) + "\\" + name + ".db";
    if (!Exists(from))
        return "-1";
    CEngineLock lock;
    if (!lock.held())
        return "-1";
    localsql::CSQLDB db;
    if (p.server) {
        NameSecrets(db, p);
        if (!OpenServer(db, p, name, true) || localsql::RestoreDatabase(db, from.c_str()) != 0)
            return "-1";
        db.Close();
        return SecureServerDb(p, name) ? "0" : "-1";
    }
    const std::string to = DbFile(p, name);
    if (!mx::CreateDirectories((p.dbPath + "MqZwZt").c_str()) || !OpenFile(db, to, true) ||
        localsql::RestoreDatabase(db, from.c_str()) != 0)
        return "-1";
    WriteDataSource(name, to, false);
    return "0";
}

// The folder named by a client as a system path, or "" when the name is
// not a plain name below Backup.
std::string BackupFile(const Place& p, const std::string& folder, const std::string& name)
{
    if (!ValidName(folder) || !ValidName(name))
        return "";
    return mx::NormalizeSlashes(BackupFolder(p, folder) + "\\" + name);
}

// A decimal offset of at most 18 digits; false for anything else.
bool ParseOffset(const std::string& text, long long& offset)
{
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    offset = std::atoll(text.c_str());
    return true;
}

// The years of account set sAccId: the databases named exactly by the year
// rule, the set's number compared as the login compares it.
std::string Years(const Place& p, const std::string& sAccId)
{
    std::vector<std::string> names;
    if (p.server) {
        localsql::CSQLDB admin;
        if (!OpenServer(admin, p, "postgres", false))
            return "";
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (admin.GetData("SELECT datname FROM pg_database", cells, cols, rows) == 0)
            for (int r = 0; r < rows; ++r)
                names.emplace_back(cells[r * cols] ? cells[r * cols] : "");
        admin.ReleaseBuffer(cells, cols, rows);
    } else {
        CFileFind find;
        BOOL more = find.FindFile((p.dbPath + "MqZwZt\\*.db").c_str());
        while (more) {
            more = find.FindNextFile();
            std::string file = find.GetFileName().GetString();
            if (file.size() > 3)
                names.push_back(file.substr(0, file.size() - 3));
        }
    }
    std::set<int> years;
    for (const std::string& n : names) {
        std::string set;
        int year = 0;
        if (gatewaylogin::ParseYearName(n, set, year) && strcasecmp(set.c_str(), sAccId.c_str()) == 0)
            years.insert(year);
    }
    std::string out;
    for (int y : years)
        out += (out.empty() ? "" : ";") + std::to_string(y);
    return out;
}

constexpr long long kChunk = 1 << 20;

// "0;" and the base64 text of at most 1 MiB of the file from offset ("0;"
// alone at the end), or "-1".
std::string ReadChunk(const Place& p, const std::vector<std::string>& f)
{
    const std::string file = BackupFile(p, f[0], f[1]);
    long long offset = 0;
    if (file.empty() || !ParseOffset(f[2], offset))
        return "-1";
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return "-1";
    std::vector<unsigned char> buf(static_cast<size_t>(kChunk));
    size_t got = 0;
    const bool ok = fseeko(in, static_cast<off_t>(offset), SEEK_SET) == 0 &&
                    ((got = std::fread(buf.data(), 1, buf.size(), in)) > 0 || !std::ferror(in));
    std::fclose(in);
    if (!ok)
        return "-1";
    std::string text(sodium_base64_encoded_len(got, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), buf.data(), got, sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    return "0;" + text;
}

// Writes the decoded chunk at offset: 0 starts the file anew, any other
// offset must be the file's present length, so pieces go in order and a
// piece sent twice is refused.
std::string WriteChunk(const Place& p, const std::vector<std::string>& f, const std::string& base64)
{
    const std::string file = BackupFile(p, f[0], f[1]);
    long long offset = 0;
    if (file.empty() || !ParseOffset(f[2], offset) || base64.size() > static_cast<size_t>(kChunk / 3 * 4 + 8))
        return "-1";
    std::vector<unsigned char> bin(base64.size() / 4 * 3 + 3);
    size_t n = 0;
    if (sodium_base642bin(bin.data(), bin.size(), base64.data(), base64.size(), nullptr, &n, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        n > static_cast<size_t>(kChunk))
        return "-1";
    if (!mx::CreateDirectories(BackupFolder(p, f[0]).c_str()))
        return "-1";
    std::error_code ec;
    const auto size = std::filesystem::exists(file, ec) ? std::filesystem::file_size(file, ec) : 0;
    if (ec || (offset != 0 && static_cast<unsigned long long>(offset) != size))
        return "-1";
    FILE* out = std::fopen(file.c_str(), offset == 0 ? "wb" : "ab");
    if (!out)
        return "-1";
    const bool ok = std::fwrite(bin.data(), 1, n, out) == n;
    return std::fclose(out) == 0 && ok ? "0" : "-1";
}

// Removes a backup work folder and everything in it (a link is removed,
// never followed).
const char* RemoveFolder(const Place& p, const std::string& folder)
{
    if (!ValidName(folder))
        return "-1";
    std::error_code ec;
    std::filesystem::remove_all(mx::NormalizeSlashes(BackupFolder(p, folder)), ec);
    return ec ? "-1" : "0";
}

}  // namespace

extern "C" {

const char* MxDataFind(const char* param)
{
    const Place p = ReadPlace();
    const std::vector<std::string> f = Fields(param);
    const int kind = std::atoi(f[0].c_str());
    bool found = false;
    if (kind == 0)
        found = ValidName(f[1]) && (p.server ? ServerDbExists(p, f[1]) : Exists(DbFile(p, f[1])));
    else if (kind == 1)
        found = ValidName(f[1]) && ValidName(f[2]) && Exists(BackupFolder(p, f[2]) + "\\" + f[1] + ".db");
    else
        found = Exists(p.dbPath);
    return found ? Answer(param ? param : "") : nullptr;
}

const char* MxDataOperate(const char* param)
{
    const Place p = ReadPlace();
    const std::vector<std::string> f = Fields(param);
    switch (std::atoi(f[0].c_str())) {
    case 1: return Answer(Create(p, f[1], f[2]));
    case 2: return Answer(Erase(p, f[1]));
    case 3: return Answer(Backup(p, f[1], f[2]));
    case 4: return Answer(Restore(p, f[1], f[2]));
    case 5: return Answer(CreateSettings(p, f[1]));
    case 6: return Answer(AddCatalogue(p, f[1]));
    case 7: return Answer(RemoveFolder(p, f[1]));
    default: return Answer("-1");
    }
}

const char* MxDataDefend(const char* param)
{
    const CEngineCalls calls = EngineCalls();
    const bool gateway = calls.lockEng && calls.unlockEng && calls.forceUnlock;
    const char* result = Answer(gateway ? "1" : "0");
    if (gateway && calls.lockEng() != 0) {
        calls.forceUnlock(param ? param : "");
        calls.unlockEng();
    }
    return result;
}

void MxOperateInit(int (*lockEng)(), int (*unlockEng)(), void (*forceUnlock)(const char* names))
{
    std::lock_guard<std::mutex> lk(g_callsMutex);
    g_calls = CEngineCalls{lockEng, unlockEng, forceUnlock};
}

const char* MxDataBkGet(const char* param)
{
    const std::string pattern = param ? param : "";
    if (!ValidPattern(pattern))
        return nullptr;
    const Place p = ReadPlace();
    CFileFind find;
    std::string names;
    BOOL more = find.FindFile((p.dbPath + pattern).c_str());
    while (more) {
        more = find.FindNextFile();
        if (find.IsDots())
            continue;
        names += (names.empty() ? "" : ";") + std::string(find.GetFileName().GetString());
    }
    return names.empty() ? nullptr : Answer(names);
}

const char* MxDataYears(const char* param)
{
    const std::string set = param ? param : "";
    if (!ValidName(set))
        return nullptr;
    return Answer(Years(ReadPlace(), set));
}

const char* MxDataBkRead(const char* param) { return Answer(ReadChunk(ReadPlace(), Fields(param))); }

const char* MxDataBkWrite(const char* param)
{
    // The fourth field, the base64 text, holds no ';'.
    const std::string s = param ? param : "";
    size_t cut = std::string::npos, from = 0;
    for (int i = 0; i < 3 && from <= s.size(); ++i) {
        cut = s.find(';', from);
        if (cut == std::string::npos)
            break;
        from = cut + 1;
    }
    if (cut == std::string::npos)
        return Answer("-1");
    return Answer(WriteChunk(ReadPlace(), Fields(s.substr(0, cut).c_str()), s.substr(cut + 1)));
}

}  // extern "C"
