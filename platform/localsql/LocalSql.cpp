// CSQLDB on the local engines: construction, the open options and the engine
// rule, the connection's state, and backup and restore. Writes, results and
// locks live in LocalSqlWrites.cpp, LocalSqlResults.cpp and LocalSqlLocks.cpp.
//
// The engine rule of Open is stated in LocalSql.h.
#include "LocalSql.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>

#include "LocalSqlStateInt.h"
#include "MxCodePage.h"
#include "MxOptionText.h"

namespace localsql {

namespace {

// Backslashes of a system path become '/', never inside a character.
std::string SlashPath(const std::string& p)
{
    std::string out;
    for (std::size_t i = 0; i < p.size();) {
        // In GB18030 the second byte of a two-byte character can equal a backslash. NextChar gives
        // the end of the whole character, so only a character one byte long is tested and longer
        // ones are copied untouched.
        const std::size_t next = mx::NextChar(p, i);
        if (next == i + 1 && p[i] == '\\')
            out += '/';
        else
            out.append(p, i, next - i);
        i = next;
    }
    return out;
}

// The file of a file database: <path>/<db><ext>. Without an extension a
// path that is not a folder names the database file itself (some callers
// pass the whole file name as the path).
std::string DatabaseFile(const std::string& db, const std::string& pathOption, const std::string& ext)
{
    std::string path = SlashPath(pathOption);
    // Without a path the file name stays relative to the working directory. Otherwise "D:\data",
    // "acc" and ".db" give "D:/data/acc.db".
    if (path.empty())
        return SlashPath(db) + ext;
    std::error_code ec;
    // The error_code form makes a path that does not exist count as "not a folder" instead of
    // throwing, so a database file still to be created can be named this way.
    if (ext.empty() && !std::filesystem::is_directory(mx::ToUtf8(path), ec))
        return path;
    if (path.back() != '/')
        path += '/';
    return path + SlashPath(db) + ext;
}

}  // namespace

// Guards names that are spliced into SQL text, where they cannot be bound as parameters. Null,
// empty and a leading digit fail; the dot is allowed so that a name can carry a qualifier.
// Non-ASCII letters are refused.
bool IsIdent(const char* s)
{
    if (!s || !*s || (*s >= '0' && *s <= '9'))
        return false;
    for (; *s; ++s) {
        const char c = *s;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#' ||
              c == '$' || c == '.'))
            return false;
    }
    return true;
}

bool IsBlankText(const char* s)
{
    if (!s)
        return true;
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n')
            return false;
    return true;
}

// ---- construction, open and state ------------------------------------------

CSQLDB::CSQLDB() : m_pImpl(new Impl) {}

CSQLDB::~CSQLDB()
{
    Close();
    ReleaseAllLocks(m_pImpl);
    // The loop ends only because Free takes the entry it is given out of blocks, so begin() is
    // looked up afresh each time.
    while (!m_pImpl->blocks.empty())  // results never handed back
        m_pImpl->Free(m_pImpl->blocks.begin()->first);
    delete m_pImpl;
}

int CSQLDB::Open(const char* db, const char* user, const char* pwd, const char* options)
{
    Impl& m = *m_pImpl;
    m.ClearError();
    // A null or empty db keeps all four remembered texts, and the other arguments are then
    // ignored. New texts are stored before the attempt, so a failed open can be repeated with
    // null.
    if (db && *db) {
        m.db = db;
        m.user = user ? user : "";
        m.pwd = pwd ? pwd : "";
        m.options = options ? options : "";
    }
    if (m.db.empty())
        return m.Fail(LSQL_E_ARG, "no database named");
    // The old connection goes before the new one is tried, so a failed open leaves the object
    // closed. The error is cleared again afterwards because Close may have rolled back a
    // transaction.
    Close();
    m.ClearError();
    const std::string server = mx::OptionValue(m.options, "SERVER");
    const bool create = mx::IsYesOption(mx::OptionValue(m.options, "ODBC_CREATE"));
    std::string err;
    if (!server.empty()) {
        m.engine = OpenPostgres(server, m.db, m.user, m.pwd, create, m.confinement, err);
    } else {
        const std::string file =
            DatabaseFile(m.db, mx::OptionValue(m.options, "ODBC_PATH"), mx::OptionValue(m.options, "ODBC_EXT"));
        m.engine = OpenSqlite(file, create, m.confinement, err);
    }
    // The level lives in the Impl, not the engine, so one set before the open or under an earlier
    // engine has to be handed to each new engine.
    if (m.engine)
        m.engine->AllowGuardedWrites(m.guardedWriteLevel);
    return m.engine ? 0 : m.Fail(LSQL_E_OPEN, err);
}

void CSQLDB::SetConfined(bool allowPrivilegedRole)
{
    m_pImpl->confinement.confined = true;
    m_pImpl->confinement.allowPrivilegedRole = allowPrivilegedRole;
}

void CSQLDB::AddSecretColumn(const char* table, const char* column, const char* rowKey)
{
    if (!table || !column)
        return;
    // The two lists run in parallel: entry i of secretRowKeys belongs to entry i of secrets, so
    // both must grow together, even when no row key is given.
    m_pImpl->confinement.secrets.emplace_back(table, column);
    m_pImpl->confinement.secretRowKeys.emplace_back(rowKey ? rowKey : "");
}

namespace {
std::atomic<bool (*)(size_t)> g_resultRoom{nullptr};
constexpr std::size_t kResultStep = std::size_t{1} << 20;
// A cell beside its value: the value's record, its text's pointer and end.
constexpr std::size_t kCellBytes = 48;
// The result's cells, the texts handed out from them, the packed reply.
constexpr std::size_t kResultCopies = 3;
}  // namespace

void SetResultRoom(bool (*take)(size_t bytes)) { g_resultRoom = take; }

// Adds a row's or value's estimated memory and asks the process-wide callback only when the room
// already granted runs out. From zero, 1000 bytes in 10 cells count as (1000 + 10 * 48) * 3 =
// 4440, so one step of 1048576 bytes is requested and later calls pass without asking until the
// sum exceeds it. A single need above that step is requested in full.
bool CResultRoom::Take(std::size_t valueBytes, std::size_t count)
{
    bool (*take)(size_t) = g_resultRoom.load();
    if (!take)
        return true;
    m_used += (valueBytes + count * kCellBytes) * kResultCopies;
    if (m_used <= m_taken)
        return true;
    const std::size_t step = std::max(kResultStep, m_used - m_taken);
    if (!take(step))
        return false;
    // Raised only after take agreed, so refused room is never counted as granted.
    m_taken += step;
    return true;
}

// Negative bounds are stored as 0, which means no bound.
void CSQLDB::SetStatementBounds(int seconds, int lockWaitSeconds, LONGLONG maxValueBytes)
{
    m_pImpl->confinement.statementSeconds = seconds > 0 ? seconds : 0;
    m_pImpl->confinement.lockWaitSeconds = lockWaitSeconds > 0 ? lockWaitSeconds : 0;
    m_pImpl->confinement.maxValueBytes = maxValueBytes > 0 ? maxValueBytes : 0;
}

void CSQLDB::SetClientLogin(const char* user, const char* pwd)
{
    m_pImpl->confinement.clientUser = user ? user : "";
    m_pImpl->confinement.clientPwd = pwd ? pwd : "";
}

int CSQLDB::ReadSecret(const char* table, const char* column, const char* rowKey, LONG id, std::string& value)
{
    Impl& m = *m_pImpl;
    // Emptied before the first check, so a caller who ignores the return code does not read an old
    // value.
    value.clear();
    if (int rc = m.Begin())
        return rc;
    if (!IsIdent(table) || !IsIdent(column) || !IsIdent(rowKey))
        return m.Fail(LSQL_E_ARG, "invalid table or column name");
    std::string e;
    const int rc = m.engine->ReadSecret(table, column, rowKey, id, value, e);
    return rc ? m.Fail(rc, e) : 0;
}

int CSQLDB::WriteSecret(const char* table, const char* column, const char* rowKey, LONG id, const char* value)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (!IsIdent(table) || !IsIdent(column) || !IsIdent(rowKey))
        return m.Fail(LSQL_E_ARG, "invalid table or column name");
    std::string e;
    // A null value is written as the empty text, not as NULL.
    const int rc = m.engine->WriteSecret(table, column, rowKey, id, value ? value : "", e);
    return rc ? m.Fail(rc, e) : 0;
}

void CSQLDB::AddGuardedWrite(const char* table, const char* column, int level)
{
    if (table)
        m_pImpl->confinement.guardedWrites.push_back({table, column ? column : "", level});
}

void CSQLDB::AllowGuardedWrites(int level)
{
    // Remembered as well as passed on, so the level survives a close and a later Open.
    m_pImpl->guardedWriteLevel = level;
    if (m_pImpl->engine)
        m_pImpl->engine->AllowGuardedWrites(level);
}

int CSQLDB::TrustedWrite(const char* sql, const std::vector<std::optional<std::string>>& values)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (!sql || !*sql)
        return m.Fail(LSQL_E_ARG, "no statement");
    // A nullopt leaves its Param in the default state, which stands for NULL; positions must match
    // the values one for one because they are bound by number.
    std::vector<Param> params(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i]) {
            params[i].type = Param::TEXT;
            params[i].s = *values[i];
        }
    // The engine's trust is raised for this one statement. No return may come between the two
    // TrustSecrets calls, or the caller's next statements would run with it.
    m.engine->TrustSecrets(true);
    std::string e;
    const int rc = m.engine->TrustedWrite(sql, params, e);
    m.engine->TrustSecrets(false);
    return rc ? m.Fail(rc, e) : 0;
}

// Goes straight to the engine and is not remembered: without an open database it has no effect,
// and a later Open does not pick it up.
void CSQLDB::OpenSecrets(bool open)
{
    if (m_pImpl->engine)
        m_pImpl->engine->TrustSecrets(open);
}

int CSQLDB::Close()
{
    Impl& m = *m_pImpl;
    // The rollback needs the engine, so it must precede the reset. Calling Close again is
    // harmless, as both conditions are then false.
    if (m.engine && m.transDepth > 0)
        Rollback();
    m.engine.reset();
    m.transDepth = 0;
    m.lost = false;
    m.columns.clear();
    return 0;
}

int CSQLDB::GetErrorCode() { return m_pImpl->errCode; }

const char* CSQLDB::GetErrorInfo()
{
    // Copied into a separate buffer, so the returned pointer does not depend on err being left
    // unchanged.
    m_pImpl->errOut = m_pImpl->err;
    return m_pImpl->errOut.c_str();
}

int CSQLDB::GetUseTransact() { return m_pImpl->transDepth > 0 ? 1 : 0; }
bool CSQLDB::HoldsTransaction()
{
    // transDepth counts only transactions begun through this class; the engine is asked as well
    // because a BEGIN sent as plain SQL opens one without raising the depth.
    return m_pImpl->transDepth > 0 || (m_pImpl->engine && m_pImpl->engine->Transaction() != Engine::TRANS_NONE);
}
int CSQLDB::GetDebugMode() { return m_pImpl->debug; }
void CSQLDB::SetDebugMode(int mode) { m_pImpl->debug = mode; }
void CSQLDB::SetUserInfo(const char* info) { m_pImpl->userInfo = info ? info : ""; }
void CSQLDB::SetRetryOpenFunc(void*) {}
void CSQLDB::SetRetryConnectFunc(void*) {}
void CSQLDB::SetRetryLockFunc(void*) {}
void CSQLDB::SetUrl(const char* url) { m_pImpl->url = url ? url : ""; }
const char* CSQLDB::GetUrl() { return m_pImpl->url.c_str(); }
void CSQLDB::SetProxyInfo(const char*) {}
const char* CSQLDB::CallDllFunc(const char*, const char*, const char*) { return ""; }
EngineKind CSQLDB::GetEngineKind() { return m_pImpl->engine ? m_pImpl->engine->Kind() : EngineKind::None; }

// ---- backup and restore -------------------------------------------------

namespace {

// Backup (restore false) or restore of the open database; a restore needs
// no open transaction, since it replaces what the transaction works on.
int CopyDatabase(CSQLDB::Impl& m, const char* file, bool restore)
{
    if (int rc = m.Begin())
        return rc;
    if (!file || !*file)
        return m.Fail(LSQL_E_ARG, "no backup file named");
    if (restore && m.transDepth > 0)
        return m.Fail(LSQL_E_ARG, "a transaction is open");
    // The remembered columns are dropped because a restore can bring back tables of a different
    // shape; they are gathered again when needed.
    m.columns.clear();
    std::string e;
    const int rc = restore ? m.engine->Restore(SlashPath(file), m.confinement, e) : m.engine->Backup(SlashPath(file), e);
    return rc ? m.Fail(rc, e) : 0;
}

}  // namespace

int BackupDatabase(CSQLDB& db, const char* file) { return CopyDatabase(*db.m_pImpl, file, false); }

int SecureDatabase(CSQLDB& db)
{
    CSQLDB::Impl& m = *db.m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (m.transDepth > 0)
        return m.Fail(LSQL_E_ARG, "a transaction is open");
    // Dropped for the same reason as in CopyDatabase, since securing may change the tables.
    m.columns.clear();
    std::string e;
    const int rc = m.engine->Secure(m.confinement, e);
    return rc ? m.Fail(rc, e) : 0;
}

// The plain forms of the secret calls, for engines without a layout.
int Engine::ReadSecret(const std::string& table, const std::string& column, const std::string& rowKey,
                       std::int64_t id, std::string& value, std::string& err)
{
    ResultSet rs;
    // Table, column and row key enter the text unquoted, so they must have passed IsIdent, as
    // CSQLDB::ReadSecret ensures. The id is formatted from an integer and can only add a number.
    const int rc =
        Query("SELECT " + column + " FROM " + table + " WHERE " + rowKey + " = " + FormatInt(id) + " LIMIT 1", rs, err);
    // The row count is tested before the first cell is touched. A missing row therefore gives an
    // empty value with return code 0, not an error.
    value = rc == 0 && rs.rows > 0 ? rs.cells[0].data : std::string();
    return rc;
}

int Engine::WriteSecret(const std::string& table, const std::string& column, const std::string& rowKey,
                        std::int64_t id, const std::string& value, std::string& err)
{
    Param p;
    p.type = Param::TEXT;
    p.s = value;
    // The value travels as a bound parameter, so quotes in it need no escaping; Placeholder
    // supplies the engine's own spelling of the first parameter. Without a LIMIT, every row with
    // this id is updated.
    return ExecParams("UPDATE " + table + " SET " + column + " = " + Placeholder(1) + " WHERE " + rowKey + " = " +
                          FormatInt(id),
                      {p}, err);
}
int RestoreDatabase(CSQLDB& db, const char* file) { return CopyDatabase(*db.m_pImpl, file, true); }

}  // namespace localsql
