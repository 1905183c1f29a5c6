// The SQLite engine: one UTF-8 database file in WAL mode with a busy
// timeout. Statements and texts are converted from and to GB18030 here;
// dates are stored as 'YYYY-MM-DD HH:MM:SS' texts, money rounded to its
// declared scale. Statements are prepared once per text and kept per
// connection (a small LRU), dropped on a schema change and at close.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "LocalSqlInt.h"
#include "LocalSqlSqliteRulesInt.h"
#include "LocalSqlStatementCacheInt.h"
#include "MxCodePage.h"
#include "MxMoney.h"

namespace localsql {
namespace {

constexpr int kBusyTimeoutMs = 10000;
// The longest statement text kept prepared for its next use.
constexpr std::size_t kKeptTextBytes = 64 * 1024;
// The log's length, in pages, past which a commit copies it into the
// database file. Each copy syncs the file, and the next commit starts the
// log again with a synced header: at the library's 1,000 a posting run of
// 500 vouchers (about 166 pages) paid a copy every sixth run, 108 copies in
// a year of 1,000,000 lines. Every commit still syncs the log, so what is
// committed survives a power cut as before; the log file grows to about
// 32 MiB while the database is open and written to.
constexpr int kCheckpointFrames = 8192;
// Virtual machine steps between two looks at a statement's deadline.
constexpr int kProgressSteps = 10000;
// What a client is told of a statement the time bound stopped.
constexpr const char kTimeBoundText[] = "网关拒绝执行: 语句运行超过了时间限制 (MaxStatementSeconds)";
// ... and of a view refused after it was made.
constexpr const char kViewRefusedText[] = "not authorized: a view may not read a table with a secret column";
// ... and of a view or trigger whose reads cannot be checked when it is made.
constexpr const char kUncheckedText[] =
    "not authorized: a view or trigger may name only tables, columns and functions that exist when it is made";

using Clock = std::chrono::steady_clock;

std::string LastError(sqlite3* db) { return mx::FromUtf8(sqlite3_errmsg(db)); }

bool IsBlank(const char* p)
{
    for (; *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';')
            return false;
    return true;
}

// Whether text (NUL-terminated, length bytes) holds more than its first
// ';' and blanks: several statements, or a ';' inside a literal of one (then
// only the reuse of its prepared form is lost). Reads the first statement
// and what follows its ';' up to the next word, not the rest of a batch.
bool SeveralStatements(const char* text, std::size_t length)
{
    const void* semi = std::memchr(text, ';', length);
    return semi && !IsBlank(static_cast<const char*>(semi));
}

using CSqliteCache = TStatementCache<sqlite3_stmt*>;

// One statement in use: taken from the cache or prepared, and on leaving
// reset and given back when its text was a single statement, else finalized.
class CStmt
{
public:
    explicit CStmt(CSqliteCache& cache) : m_cache(cache) {}
    ~CStmt()
    {
        if (!m_st)
            return;
        if (m_keep) {
            sqlite3_reset(m_st);
            sqlite3_clear_bindings(m_st);
            m_cache.Give(m_key, m_st);
        } else {
            sqlite3_finalize(m_st);
        }
    }
    CStmt(const CStmt&) = delete;
    CStmt& operator=(const CStmt&) = delete;

    // The first statement of the UTF-8 text; tail: what follows it. A NULL
    // statement (only a comment or blanks) is SQLITE_OK with get() NULL.
    // kept false: prepared afresh and finalized after use. length: the
    // text's bytes. A text that cannot be a kept one -- longer than any, or
    // more than one statement (a batch's remainder) -- is neither copied nor
    // looked up: only its first statement is prepared, so a batch costs its
    // length once, not once per statement.
    int Prepare(sqlite3* db, const char* text, std::size_t length, const char*& tail, bool kept = true)
    {
        if (length > kKeptTextBytes || SeveralStatements(text, length)) {
            m_key.clear();
            m_keep = false;
            return sqlite3_prepare_v3(db, text, static_cast<int>(length + 1), SQLITE_PREPARE_PERSISTENT, &m_st,
                                      &tail);
        }
        m_key.assign(text, length);
        if (std::optional<sqlite3_stmt*> hit = kept ? m_cache.Take(m_key) : std::nullopt) {
            m_st = *hit;
            m_keep = true;
            tail = text + m_key.size();
            return SQLITE_OK;
        }
        const int rc = sqlite3_prepare_v3(db, text, static_cast<int>(m_key.size() + 1), SQLITE_PREPARE_PERSISTENT, &m_st,
                                          &tail);
        // A long text is a one-off (its values written out): kept, it would
        // hold its memory after the call.
        m_keep = kept && rc == SQLITE_OK && m_st && IsBlank(tail) && m_key.size() <= kKeptTextBytes;
        return rc;
    }

    sqlite3_stmt* get() const { return m_st; }

private:
    CSqliteCache& m_cache;
    std::string m_key;
    sqlite3_stmt* m_st = nullptr;
    bool m_keep = false;
};

// The names of the triggers that refuse an INSERT giving a secret column a
// value; no client statement makes or drops a trigger of this prefix.
constexpr const char kGuardPrefix[] = "localsql_secret_guard";

// The function the column guards ask whether the connection's own
// statement runs (CSQLDB::TrustedWrite); only their triggers call it.
constexpr const char kTrustedNow[] = "localsql_secret_guard_trusted";

bool SameName(const char* a, const std::string& b) { return a && sqlite3_stricmp(a, b.c_str()) == 0; }

bool GuardName(const char* name)
{
    return name && sqlite3_strnicmp(name, kGuardPrefix, static_cast<int>(sizeof kGuardPrefix - 1)) == 0;
}

// The engine's own names (its guards, its batch savepoint): no client object
// takes one, so that no view or trigger of a client passes for a guard.
constexpr const char kReservedPrefix[] = "localsql_";

bool ReservedName(const char* name)
{
    return name && sqlite3_strnicmp(name, kReservedPrefix, static_cast<int>(sizeof kReservedPrefix - 1)) == 0;
}

// The name text quoted as an identifier.
std::string QuotedName(const std::string& name)
{
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

class SqliteEngine final : public Engine
{
    // Marks the connection as stepping a statement for as long as it lives;
    // the statement's time bound counts from its first step.
    struct CStepping
    {
        explicit CStepping(SqliteEngine& e) : m_e(e)
        {
            if (m_e.m_stepping++ == 0 && m_e.m_rules.statementSeconds > 0)
                m_e.m_deadline = Clock::now() + std::chrono::seconds(m_e.m_rules.statementSeconds);
        }
        ~CStepping() { --m_e.m_stepping; }
        CStepping(const CStepping&) = delete;
        CStepping& operator=(const CStepping&) = delete;
        SqliteEngine& m_e;
    };

public:
    SqliteEngine(sqlite3* db, const Confinement& rules) : m_db(db), m_rules(rules) {}
    ~SqliteEngine() override
    {
        m_cache.Clear();
        sqlite3_close_v2(m_db);
    }

    // The authorizer of a confined connection: the engine rules (functions,
    // PRAGMAs, no other database file, no index on a guarded table), then the
    // rights and identity writes by the call's ticket, then the secret
    // columns' rules.
    static int Authorize(void* self, int action, const char* a1, const char* a2, const char* db, const char* inner)
    {
        auto* e = static_cast<SqliteEngine*>(self);
        if (e->m_ownPragma)
            return action == SQLITE_PRAGMA ? SQLITE_OK : SQLITE_DENY;
        if (e->m_probing) {
            // A view's reads, looked at after it was made (ViewsChecked).
            e->m_probeHit = e->m_probeHit || (action == SQLITE_READ && e->Guarded(a1));
            return SQLITE_OK;
        }
        if ((action == SQLITE_CREATE_VIEW || action == SQLITE_CREATE_TEMP_VIEW) && a1)
            e->m_viewsMade.emplace_back(db ? db : "main", a1);
        if ((action == SQLITE_CREATE_TRIGGER || action == SQLITE_CREATE_TEMP_TRIGGER) && a1 && a2 && !e->m_trusted)
            e->m_triggersMade.push_back({db ? db : "main", a1, a2});
        if (action == SQLITE_FUNCTION && a2 && sqlite3_stricmp(a2, kTrustedNow) == 0)
            return GuardName(inner) ? SQLITE_OK : SQLITE_DENY;
        const SqliteRuleState state{e->m_stepping > 0, &e->m_rules.secrets};
        if (const int rc = SqliteEngineRule(action, a1, a2, state); rc != SQLITE_OK)
            return rc;
        if (const int rights = e->GuardedWrites(action, a1, a2, db, inner); rights != SQLITE_OK)
            return rights;
        if (const int own = e->OwnNamesAndShapes(action, a1, a2); own != SQLITE_OK)
            return own;
        // A guarded table made now gets its column guards before the next statement.
        if (action == SQLITE_CREATE_TABLE)
            for (const auto& w : e->m_rules.guardedWrites)
                e->m_guardPending = e->m_guardPending || SameName(a1, w.table);
        return e->Secrets(action, a1, a2, inner);
    }

    // The progress handler of a bounded connection: a statement stepped past
    // its deadline is stopped (the engine's own statements are not bounded).
    static int Progress(void* self)
    {
        auto* e = static_cast<SqliteEngine*>(self);
        if (e->m_stepping == 0 || Clock::now() < e->m_deadline)
            return 0;
        e->m_timedOut = true;
        return 1;
    }

    void AllowGuardedWrites(int level) override
    {
        // A statement prepared at one level is never used at another.
        if (level != m_guardedLevel)
            m_cache.Clear();
        m_guardedLevel = level;
    }

    // The guarded rows and columns for one authorizer call (see
    // AddGuardedWrite): never written by client statements (a named column
    // only by a change of its value, which its guard trigger refuses), only
    // by the gateway's own (trusted, not from inside a trigger or view); the
    // table's schema changes only at its level, never from inside a trigger
    // or view, and no table or view takes its name.
    int GuardedWrites(int action, const char* a1, const char* a2, const char* dbName, const char* inner) const
    {
        if (m_trusted && !inner)
            return SQLITE_OK;
        const bool inMain = !dbName || sqlite3_stricmp(dbName, "main") == 0;
        const bool rowsBarred = m_guardedLevel < CSQLDB::kGuardedRowsLevel || inner;
        for (const auto& [table, column, level] : m_rules.guardedWrites) {
            const bool barred = m_guardedLevel < level || inner;
            switch (action) {
            case SQLITE_INSERT:
            case SQLITE_DELETE:
                if (column.empty() && SameName(a1, table) && inMain && rowsBarred)
                    return SQLITE_DENY;
                break;
            case SQLITE_UPDATE:
                if (column == "*" && SameName(a1, table) && inMain && rowsBarred)
                    return SQLITE_DENY;
                break;
            case SQLITE_CREATE_TABLE:
            case SQLITE_CREATE_TEMP_TABLE:
            case SQLITE_CREATE_VIEW:
            case SQLITE_CREATE_TEMP_VIEW:
            case SQLITE_DROP_TABLE:
            case SQLITE_DROP_VIEW:
            case SQLITE_DROP_TEMP_VIEW:
                if (column.empty() && SameName(a1, table) && barred)
                    return SQLITE_DENY;
                break;
            case SQLITE_ALTER_TABLE:  // a1 the database, a2 the table
                if (column.empty() && SameName(a2, table) && barred)
                    return SQLITE_DENY;
                break;
            default: break;
            }
        }
        return SQLITE_OK;
    }

    // The engine's names and the guarded tables' behaviour for one authorizer
    // call: no client object takes a reserved name, and no client puts a
    // trigger or an index on a table whose rows the login trusts (either
    // could refuse or change the writes of Admin's own calls).
    int OwnNamesAndShapes(int action, const char* a1, const char* a2) const
    {
        if (m_trusted)
            return SQLITE_OK;
        switch (action) {
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_CREATE_VIEW:
        case SQLITE_CREATE_TEMP_VIEW:
        case SQLITE_CREATE_VTABLE: return ReservedName(a1) ? SQLITE_DENY : SQLITE_OK;
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_TEMP_TRIGGER:
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TEMP_INDEX:
            if (ReservedName(a1))
                return SQLITE_DENY;
            for (const Confinement::GuardedWrite& w : m_rules.guardedWrites)
                if (SameName(a2, w.table))
                    return SQLITE_DENY;
            return SQLITE_OK;
        default: return SQLITE_OK;
        }
    }

    // Drops the views and triggers of the database file that carry a
    // reserved name: only a client could have made one there (the engine's
    // own are temporary), and such a view would read what the guards read.
    void DropReservedObjects()
    {
        sqlite3_stmt* st = nullptr;
        std::vector<std::pair<std::string, std::string>> found;
        if (sqlite3_prepare_v2(m_db,
                               "SELECT type, name FROM main.sqlite_master WHERE type IN ('view', 'trigger') AND "
                               "name LIKE 'localsql\\_%' ESCAPE '\\'",
                               -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        for (const auto& [type, name] : found) {
            const std::string sql = (type == "view" ? "DROP VIEW IF EXISTS main." : "DROP TRIGGER IF EXISTS main.") +
                                    QuotedName(name);
            sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
        }
    }

    static void TrustedNow(sqlite3_context* ctx, int, sqlite3_value**)
    {
        const auto* self = static_cast<const SqliteEngine*>(sqlite3_user_data(ctx));
        sqlite3_result_int(ctx, self->m_trusted || self->m_guardedLevel >= CSQLDB::kGuardedRowsLevel ? 1 : 0);
    }

    // The guard triggers of the guarded columns whose value no client
    // statement changes; like the secret guards, no client drops them.
    void GuardColumns()
    {
        sqlite3_create_function_v2(m_db, kTrustedNow, 0, SQLITE_UTF8, this, &SqliteEngine::TrustedNow, nullptr, nullptr,
                                   nullptr);
        for (size_t i = 0; i < m_rules.guardedWrites.size(); ++i) {
            const auto& [table, column, level] = m_rules.guardedWrites[i];
            if (column.empty() || column == "*")
                continue;
            const std::string sql = "CREATE TEMP TRIGGER IF NOT EXISTS " + std::string(kGuardPrefix) + "_col_" +
                                    std::to_string(i) + " BEFORE UPDATE OF \"" + column + "\" ON main.\"" + table +
                                    "\" WHEN NEW.\"" + column + "\" IS NOT OLD.\"" + column + "\" AND NOT " +
                                    kTrustedNow + "() BEGIN SELECT RAISE(ABORT, 'not authorized'); END";
            // A database without the table has no rows to guard.
            sqlite3_exec(m_db, mx::ToUtf8(sql).c_str(), nullptr, nullptr, nullptr);
        }
    }

    // Puts the guard triggers on the secret tables that exist; on a confined
    // connection right after its open and after a statement made such a table.
    void Guard()
    {
        m_guardPending = false;
        m_guarded.assign(m_rules.secrets.size(), false);
        const bool was = m_trusted;
        m_trusted = true;
        DropReservedObjects();
        for (size_t i = 0; i < m_rules.secrets.size(); ++i) {
            const auto& [table, column] = m_rules.secrets[i];
            const std::string sql = "CREATE TEMP TRIGGER IF NOT EXISTS " + std::string(kGuardPrefix) + "_" +
                                    std::to_string(i) + " BEFORE INSERT ON main.\"" + table + "\" WHEN NEW.\"" +
                                    column + "\" IS NOT NULL BEGIN SELECT RAISE(ABORT, 'not authorized'); END";
            m_guarded[i] = sqlite3_exec(m_db, mx::ToUtf8(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        GuardColumns();
        m_trusted = was;
    }

    void TrustSecrets(bool open) override
    {
        // A statement prepared on one side of the switch is never used on the other.
        m_cache.Clear();
        m_trusted = open;
    }

    // The library zeroes freed pages (secure delete on); FAST keeps the
    // zeroing inside the pages written anyway and leaves freed pages alone.
    void WipeFreedPages(bool wipe) override
    {
        if (!wipe && m_wipeWas < 0) {
            m_wipeWas = OwnPragmaValue("PRAGMA secure_delete");
            OwnPragmaValue("PRAGMA secure_delete = FAST");
        } else if (wipe && m_wipeWas >= 0) {
            OwnPragmaValue("PRAGMA secure_delete = " + std::to_string(m_wipeWas));
            m_wipeWas = -1;
        }
    }

    EngineKind Kind() const override { return EngineKind::Sqlite; }
    std::string Placeholder(int) const override { return "?"; }
    // The engine may roll a transaction back on its own (a conflict clause
    // or RAISE(ROLLBACK), and possibly SQLITE_FULL, IOERR, BUSY or NOMEM).
    TransState Transaction() const override { return sqlite3_get_autocommit(m_db) ? TRANS_NONE : TRANS_OPEN; }

    int Exec(const std::string& sql, std::string& err) override
    {
        const std::string utf = mx::ToUtf8(sql);
        const char* p = utf.c_str();
        const char* const end = p + utf.size();
        bool wrapped = false;
        while (*p && !IsBlank(p)) {
            if (ChangesSchema(p, true))
                m_cache.Clear();
            const char* tail = nullptr;
            GuardIfPending();
            if (RunOne(p, static_cast<std::size_t>(end - p), tail, wrapped) != SQLITE_DONE)
                return Fail(wrapped, err);  // the statement is reset: a batch can roll back
            p = tail;
        }
        if (wrapped && sqlite3_exec(m_db, "RELEASE localsql_batch", nullptr, nullptr, nullptr) != SQLITE_OK)
            return Fail(true, err);
        return 0;
    }

    int ExecParams(const std::string& sql, const std::vector<Param>& params, std::string& err) override
    {
        GuardIfPending();
        CStmt stmt(m_cache);
        if (Prepare(sql, stmt, err) != 0)
            return LSQL_E_SQL;
        sqlite3_stmt* st = stmt.get();
        for (std::size_t i = 0; i < params.size(); ++i) {
            const Param& p = params[i];
            const int n = static_cast<int>(i) + 1;
            switch (p.type) {
            case Param::INT: sqlite3_bind_int64(st, n, p.i); break;
            case Param::REAL: sqlite3_bind_double(st, n, p.d); break;
            case Param::TEXT: {
                const std::string u = mx::ToUtf8(p.s);
                sqlite3_bind_text(st, n, u.data(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
                break;
            }
            case Param::BLOB:
                sqlite3_bind_blob(st, n, p.s.data(), static_cast<int>(p.s.size()), SQLITE_TRANSIENT);
                break;
            default: sqlite3_bind_null(st, n); break;
            }
        }
        int rc;
        {
            CStepping stepping(*this);
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            rc = ViewsChecked(rc);
        }
        if (rc != SQLITE_DONE) {
            err = Error();
            return LSQL_E_SQL;
        }
        return 0;
    }

    int Query(const std::string& sql, ResultSet& out, std::string& err) override
    {
        GuardIfPending();
        CStmt stmt(m_cache);
        if (Prepare(sql, stmt, err) != 0)
            return LSQL_E_SQL;
        sqlite3_stmt* st = stmt.get();
        // The columns are read after the first step: a kept statement whose
        // tables another connection changed is prepared again by that step.
        CStepping stepping(*this);
        int rc = sqlite3_step(st);
        DescribeStmt(st, out.cols);
        const int n = static_cast<int>(out.cols.size());
        CResultRoom room;
        for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
            std::size_t bytes = 0;
            for (int c = 0; c < n; ++c) {
                out.cells.push_back(ReadCell(st, c, out.cols[c]));
                bytes += out.cells.back().data.size();
            }
            ++out.rows;
            if (!room.Take(bytes, static_cast<std::size_t>(n))) {
                err = kResultRoomText;
                out = ResultSet();
                return LSQL_E_SQL;
            }
        }
        rc = ViewsChecked(rc);
        if (rc != SQLITE_DONE) {
            err = Error();
            out = ResultSet();
            return LSQL_E_SQL;
        }
        return 0;
    }

    int Describe(const std::string& sql, std::vector<Column>& out, std::string& err) override
    {
        // Prepared afresh: a kept statement describes the columns it had when
        // it was prepared, which another connection may have changed since.
        CStmt st(m_cache);
        if (Prepare(sql, st, err, false) != 0)
            return LSQL_E_SQL;
        DescribeStmt(st.get(), out);
        return 0;
    }

    int Tables(std::vector<std::string>& out, std::string& err) override
    {
        ResultSet rs;
        int rc = Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                       "ESCAPE '\\' ORDER BY name",
                       rs, err);
        for (const Value& v : rs.cells)
            out.push_back(v.data);
        return rc;
    }

    int TableColumns(const std::string& table, std::vector<TableColumn>& out, std::string& err) override
    {
        // An INTEGER PRIMARY KEY is the row id: the engine numbers it.
        ResultSet rs;
        const int rc = Query("SELECT name, type, CASE WHEN pk = 1 AND upper(type) = 'INTEGER' THEN 1 ELSE 0 END "
                             "FROM pragma_table_info(" +
                                 QuoteText(table) + ")",
                             rs, err);
        return rc ? rc : ColumnsFromCatalog(rs, table, out, err);
    }

    int TableSql(const std::string& table, std::string& out, std::string& err) override
    {
        ResultSet rs;
        int rc = Query("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = " + QuoteText(table) +
                           " COLLATE NOCASE",
                       rs, err);
        if (rc != 0)
            return rc;
        if (rs.rows == 0) {
            err = "no such table: " + table;
            return LSQL_E_NOTFOUND;
        }
        out = rs.cells[0].data;
        return 0;
    }

    int Backup(const std::string& file, std::string& err) override { return Copy(file, true, err); }
    int Restore(const std::string& file, const Confinement&, std::string& err) override
    {
        return Copy(file, false, err);
    }

private:
    // Runs the first statement of text to its end; SQLITE_DONE also for a
    // comment or blanks. Opens the batch savepoint when more statements follow.
    int RunOne(const char* text, std::size_t length, const char*& tail, bool& wrapped)
    {
        ForgetMade();
        CStmt st(m_cache);
        if (st.Prepare(m_db, text, length, tail) != SQLITE_OK)
            return SQLITE_ERROR;
        if (!st.get())
            return SQLITE_DONE;
        if (!wrapped && !IsBlank(tail)) {
            // Several statements: all or none, inside a transaction or not.
            sqlite3_exec(m_db, "SAVEPOINT localsql_batch", nullptr, nullptr, nullptr);
            wrapped = true;
        }
        CStepping stepping(*this);
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        }
        return ViewsChecked(rc);
    }

    // The engine's message of the last failure, or the time bound's, or the
    // view rule's.
    std::string Error()
    {
        if (m_refusedText) {
            const char* text = m_refusedText;
            m_refusedText = nullptr;
            return text;
        }
        if (!m_timedOut)
            return LastError(m_db);
        m_timedOut = false;
        return kTimeBoundText;
    }

    bool Guarded(const char* table) const
    {
        for (const auto& [t, column] : m_rules.secrets)
            if (SameName(table, t))
                return true;
        return false;
    }

    // Drops a view or trigger a client statement has just made (the
    // statement then fails with text).
    int RefuseMade(const char* kind, const std::string& schema, const std::string& name, const char* text)
    {
        const bool was = m_trusted;
        m_trusted = true;
        sqlite3_exec(m_db, (std::string("DROP ") + kind + " IF EXISTS " + QuotedName(schema) + "." + QuotedName(name)).c_str(),
                     nullptr, nullptr, nullptr);
        m_trusted = was;
        m_cache.Clear();
        m_refusedText = text;
        return SQLITE_AUTH;
    }

    // Prepares sql only, in probing mode; false when it does not prepare.
    // refusedByKind: a failure that says the statement's kind does not apply
    // (a view without a trigger for it) counts as prepared.
    bool Probe(const std::string& sql, bool refusedByKind = false)
    {
        sqlite3_stmt* probe = nullptr;
        m_probing = true;
        m_probeHit = false;
        const int rc = sqlite3_prepare_v2(m_db, sql.c_str(), -1, &probe, nullptr);
        m_probing = false;
        sqlite3_finalize(probe);
        return rc == SQLITE_OK ||
               (refusedByKind && std::strncmp(sqlite3_errmsg(m_db), "cannot modify", 13) == 0);
    }

    // The schema that holds table for a trigger made in schema: a main
    // trigger's table is main's, a temporary one's the temporary table of
    // the name if there is one, else main's.
    std::string TableSchema(const std::string& schema, const std::string& table)
    {
        if (sqlite3_stricmp(schema.c_str(), "temp") != 0)
            return schema;
        sqlite3_stmt* st = nullptr;
        bool temp = false;
        if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM temp.sqlite_master WHERE type IN ('table', 'view') AND name = ?1 "
                                     "COLLATE NOCASE",
                               -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
            temp = sqlite3_step(st) == SQLITE_ROW;
        }
        sqlite3_finalize(st);
        return temp ? "temp" : "main";
    }

    // The statements that fire every trigger of a table: an insert, a
    // delete and an update of every column, prepared only.
    bool TriggersPrepare(const std::string& schema, const std::string& table)
    {
        const std::string name = QuotedName(schema) + "." + QuotedName(table);
        std::string set;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, ("SELECT name FROM " + QuotedName(schema) + ".pragma_table_info(?1)").c_str(), -1,
                               &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const std::string c = QuotedName(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                set += (set.empty() ? "" : ", ") + c + " = " + c;
            }
        }
        sqlite3_finalize(st);
        return Probe("INSERT INTO " + name + " DEFAULT VALUES", true) && Probe("DELETE FROM " + name, true) &&
               (set.empty() || Probe("UPDATE " + name + " SET " + set, true));
    }

    // What a statement made is checked right after it: its views are read
    // once (prepared only), and one that reads a guarded table's column, or
    // does not prepare (it names what does not exist yet, so its reads
    // cannot be known), is dropped again with the statement failing; a
    // trigger is refused the same way when the statements that fire it do
    // not prepare. rc: the statement's step result.
    int ViewsChecked(int rc)
    {
        std::vector<std::pair<std::string, std::string>> made;
        made.swap(m_viewsMade);
        std::vector<CMadeTrigger> triggers;
        triggers.swap(m_triggersMade);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            return rc;
        for (const auto& [schema, view] : made) {
            if (!Probe("SELECT * FROM " + QuotedName(schema) + "." + QuotedName(view)))
                return RefuseMade("VIEW", schema, view, kUncheckedText);
            if (m_probeHit)
                return RefuseMade("VIEW", schema, view, kViewRefusedText);
        }
        for (const CMadeTrigger& t : triggers)
            if (!TriggersPrepare(TableSchema(t.schema, t.table), t.table))
                return RefuseMade("TRIGGER", t.schema, t.name, kUncheckedText);
        return rc;
    }

    int Fail(bool wrapped, std::string& err)
    {
        err = Error();
        if (wrapped) {
            sqlite3_exec(m_db, "ROLLBACK TO localsql_batch", nullptr, nullptr, nullptr);
            sqlite3_exec(m_db, "RELEASE localsql_batch", nullptr, nullptr, nullptr);
        }
        return LSQL_E_SQL;
    }

    // What an earlier statement noted as made but never ran (its prepare
    // failed) is not this statement's.
    void ForgetMade()
    {
        m_viewsMade.clear();
        m_triggersMade.clear();
    }

    int Prepare(const std::string& sql, CStmt& st, std::string& err, bool kept = true)
    {
        ForgetMade();
        const std::string utf = mx::ToUtf8(sql);
        const char* tail = nullptr;
        if (st.Prepare(m_db, utf.c_str(), utf.size(), tail, kept) != SQLITE_OK) {
            err = Error();
            return LSQL_E_SQL;
        }
        if (!st.get()) {
            err = "empty statement";
            return LSQL_E_SQL;
        }
        return 0;
    }

    void DescribeStmt(sqlite3_stmt* st, std::vector<Column>& out)
    {
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) {
            Column col;
            const char* name = sqlite3_column_name(st, c);
            col.name = mx::FromUtf8(name ? name : "");
            const char* decl = sqlite3_column_decltype(st, c);
            if (decl)
                ClassifyDeclType(decl, col);
            ReadNullable(st, c, col);
            out.push_back(std::move(col));
        }
    }

    void ReadNullable(sqlite3_stmt* st, int c, Column& col)
    {
        const char* tab = sqlite3_column_table_name(st, c);
        const char* origin = sqlite3_column_origin_name(st, c);
        if (!tab || !origin)
            return;
        int notNull = 0, pk = 0;
        if (sqlite3_table_column_metadata(m_db, sqlite3_column_database_name(st, c), tab, origin, nullptr,
                                          nullptr, &notNull, &pk, nullptr) == SQLITE_OK)
            col.nullable = (notNull || pk) ? 0 : 1;
    }

    // A cell as the column's kind wants it: dates keep their text, money
    // is rounded to its scale, a blob stays bytes.
    static Value ReadCell(sqlite3_stmt* st, int c, const Column& col)
    {
        Value v;
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            v.type = Value::INT;
            v.data = FormatInt(sqlite3_column_int64(st, c));
            if (col.kind == KIND_MONEY || col.kind == KIND_REAL) {
                v.type = Value::REAL;
                v.data = col.kind == KIND_MONEY ? FormatFixed(static_cast<double>(sqlite3_column_int64(st, c)), col.scale)
                                                : v.data;
            }
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(st, c);
            v.type = Value::REAL;
            // 15 significant digits, as the engine itself shows a REAL.
            v.data = col.kind == KIND_MONEY ? FormatFixed(d, col.scale) : FormatSignificant(d, 15);
            break;
        }
        case SQLITE_TEXT: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            v.type = Value::TEXT;
            v.data = mx::FromUtf8(std::string_view(t, static_cast<std::size_t>(sqlite3_column_bytes(st, c))));
            break;
        }
        case SQLITE_BLOB: {
            const void* b = sqlite3_column_blob(st, c);
            v.type = Value::BLOB;
            v.data.assign(static_cast<const char*>(b), static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
            break;
        }
        default: break;
        }
        return v;
    }

    int Copy(const std::string& file, bool toFile, std::string& err)
    {
        m_cache.Clear();  // a restore replaces the schema
        sqlite3* other = nullptr;
        const int flags = toFile ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(mx::ToUtf8(file).c_str(), &other, flags, nullptr) != SQLITE_OK) {
            err = other ? LastError(other) : std::string("cannot open backup file");
            sqlite3_close_v2(other);
            return LSQL_E_OPEN;
        }
        sqlite3* dst = toFile ? other : m_db;
        sqlite3* src = toFile ? m_db : other;
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        int rc = SQLITE_ERROR;
        if (b) {
            rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
        }
        if (rc != SQLITE_DONE)
            err = LastError(dst);
        sqlite3_close_v2(other);
        return rc == SQLITE_DONE ? 0 : LSQL_E_SQL;
    }

    // The secret columns' rules for one authorizer call (see AddSecretColumn).
    int Secrets(int action, const char* a1, const char* a2, const char* inner)
    {
        for (size_t i = 0; i < m_rules.secrets.size(); ++i) {
            const auto& [table, column] = m_rules.secrets[i];
            switch (action) {
            case SQLITE_READ:
                // Blind, also for the caller's own statement inside a view or
                // trigger; the guard reads the value it checks.
                if (SameName(a1, table) && SameName(a2, column) && !GuardName(inner) && !(m_trusted && !inner))
                    return SQLITE_IGNORE;
                break;
            case SQLITE_UPDATE:
                if (SameName(a1, table) && SameName(a2, column) && !(m_trusted && !inner))
                    return SQLITE_DENY;
                break;
            case SQLITE_INSERT:
                if (SameName(a1, table) && !(i < m_guarded.size() && m_guarded[i]))
                    return SQLITE_DENY;
                break;
            case SQLITE_DROP_TABLE:
            case SQLITE_CREATE_TEMP_TABLE:
            case SQLITE_CREATE_TEMP_VIEW:
            case SQLITE_CREATE_VIEW:
                if (SameName(a1, table))
                    return SQLITE_DENY;
                break;
            case SQLITE_ALTER_TABLE:
                if (SameName(a2, table))
                    return SQLITE_DENY;
                break;
            case SQLITE_CREATE_TRIGGER:
            case SQLITE_CREATE_TEMP_TRIGGER:
                if (!m_trusted && (SameName(a2, table) || GuardName(a1)))
                    return SQLITE_DENY;
                break;
            case SQLITE_DROP_TRIGGER:
            case SQLITE_DROP_TEMP_TRIGGER:
                if (GuardName(a1) && !m_trusted)
                    return SQLITE_DENY;
                break;
            case SQLITE_CREATE_TABLE:
                if (SameName(a1, table))
                    m_guardPending = true;
                break;
            default: break;
            }
        }
        // The schema's text is the engine's to write.
        if (action == SQLITE_PRAGMA && a1 && sqlite3_stricmp(a1, "writable_schema") == 0)
            return SQLITE_DENY;
        return SQLITE_OK;
    }

    // A statement made a secret table: its guard comes before the next one.
    void GuardIfPending()
    {
        if (m_guardPending)
            Guard();
    }

    // Runs one of the engine's own PRAGMAs (past the client rules) and gives
    // its first value (-1 without one).
    int OwnPragmaValue(const std::string& sql)
    {
        m_ownPragma = true;
        sqlite3_stmt* st = nullptr;
        int value = -1;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        m_ownPragma = false;
        return value;
    }

    sqlite3* m_db;
    const Confinement& m_rules;
    bool m_ownPragma = false;      // OwnPragmaValue is preparing its statement
    int m_wipeWas = -1;            // secure_delete before WipeFreedPages(false); -1: not changed
    int m_stepping = 0;            // statements being stepped (CStepping)
    Clock::time_point m_deadline;  // of the statement being stepped, with a time bound
    bool m_timedOut = false;       // the progress handler stopped it
    // Views and triggers the statement being run made (schema, name), and
    // their check.
    std::vector<std::pair<std::string, std::string>> m_viewsMade;
    struct CMadeTrigger
    {
        std::string schema, name, table;
    };
    std::vector<CMadeTrigger> m_triggersMade;
    bool m_probing = false, m_probeHit = false;
    const char* m_refusedText = nullptr;  // why a view or trigger just made was dropped
    bool m_trusted = false;               // OpenSecrets: the connection's own statements
    int m_guardedLevel = 0;               // AllowGuardedWrites: the guarded schema changes client statements may make
    bool m_guardPending = false;          // a statement made a secret table
    std::vector<bool> m_guarded;          // per secret column: its guard trigger is in place
    CSqliteCache m_cache{kStatementCacheSize, [](sqlite3_stmt*& st) { sqlite3_finalize(st); }};
};

}  // namespace

void SetSqliteHeapLimit(LONGLONG bytes)
{
    const sqlite3_int64 hard = bytes > 0 ? bytes : 0;
    sqlite3_hard_heap_limit64(hard);
    sqlite3_soft_heap_limit64(hard / 2);
}

std::unique_ptr<Engine> OpenSqlite(const std::string& path, bool create, const Confinement& rules, std::string& err)
{
    sqlite3* db = nullptr;
    // A connection runs one call at a time, on whichever thread makes it (a
    // gateway's session under its call lock): the engine object's own state
    // asks that of every caller. SQLite's mutex of the connection would only
    // be taken and freed around each of its calls, every column read too.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(mx::ToUtf8(path).c_str(), &db, flags, nullptr) != SQLITE_OK) {
        err = db ? LastError(db) : std::string("out of memory");
        err += ": " + path;
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // No native code or pointers through SQL, on any connection.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    // A client's statements never write the file's structure itself (the
    // schema text, the schema cookie, the journal switched off, raw pages).
    if (rules.confined)
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    if (AddMoneySum(db) != SQLITE_OK) {
        err = LastError(db) + ": " + path;
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_wal_autocheckpoint(db, kCheckpointFrames);
    // A file that is not a database shows itself at the first read.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        err = LastError(db) + ": " + path;
        sqlite3_close_v2(db);
        return nullptr;
    }
    auto engine = std::make_unique<SqliteEngine>(db, rules);
    if (rules.statementSeconds > 0)
        sqlite3_progress_handler(db, kProgressSteps, SqliteEngine::Progress, engine.get());
    if (rules.maxValueBytes > 0)
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(std::min<long long>(rules.maxValueBytes, INT32_MAX)));
    if (rules.confined) {
        sqlite3_set_authorizer(db, SqliteEngine::Authorize, engine.get());
        engine->Guard();
    }
    return engine;
}

}  // namespace localsql
