// The PostgreSQL engine over libpq. The connection's client encoding is
// GB18030, so the system's bytes pass unchanged in both directions; dates
// come back in ISO form. Databases created here use the C collation (codes
// sort in byte order) and have the citext extension for texts that compare
// without ASCII case. Writes with bound values run as statements prepared
// once per text on the connection (a small LRU), dropped on a schema change
// and forgotten when the connection is made again.
#include <libpq-fe.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/random.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "MxFormat.h"
#include "LocalSqlInt.h"
#include "LocalSqlStatementCacheInt.h"
#include "MxCodePage.h"
#include "MxEventLog.h"

extern char** environ;

namespace localsql {
namespace {

// Type oids of the catalog that decide a column's kind.
enum : Oid {
    OID_BOOL = 16,
    OID_BYTEA = 17,
    OID_INT8 = 20,
    OID_INT2 = 21,
    OID_INT4 = 23,
    OID_TEXT = 25,
    OID_FLOAT4 = 700,
    OID_FLOAT8 = 701,
    OID_BPCHAR = 1042,
    OID_VARCHAR = 1043,
    OID_DATE = 1082,
    OID_TIMESTAMP = 1114,
    OID_TIMESTAMPTZ = 1184,
    OID_NUMERIC = 1700,
};

std::string ConnError(PGconn* c)
{
    std::string e = c ? PQerrorMessage(c) : "out of memory";
    while (!e.empty() && (e.back() == '\n' || e.back() == ' '))
        e.pop_back();
    return e;
}

// bytea's text output "\x0a1b..." back to bytes.
std::string DecodeBytea(const char* t, int len)
{
    std::string out;
    if (len >= 2 && t[0] == '\\' && t[1] == 'x') {
        out.reserve(static_cast<std::size_t>(len - 2) / 2);
        for (int i = 2; i + 1 < len; i += 2)
            out.push_back(static_cast<char>(mx::HexDigitValue(t[i]) * 16 + mx::HexDigitValue(t[i + 1])));
        return out;
    }
    out.assign(t, static_cast<std::size_t>(len));
    return out;
}

// Connection keywords for libpq. server is host[:port] ("(local)", "." or
// an empty host mean libpq's default, which may name a local socket; an SQL
// Server instance suffix "\NAME" is ignored), or a whole conninfo text when
// it contains '='. dbname (when not empty) overrides a conninfo's database.
struct ConnParams
{
    std::vector<std::string> keys, values;
    void Add(const char* k, const std::string& v)
    {
        keys.push_back(k);
        values.push_back(v);
    }
};

ConnParams BuildParams(const std::string& server, const std::string& dbname, const std::string& user,
                       const std::string& pwd, const std::string& moreOptions = std::string())
{
    ConnParams p;
    if (server.find('=') != std::string::npos) {
        p.Add("dbname", server);  // expanded by libpq as a conninfo
    } else {
        std::string host = server.substr(0, mx::FindChar(server, '\\'));
        std::string port;
        const std::size_t colon = mx::FindChar(host, ':');
        if (colon != std::string::npos) {
            port = host.substr(colon + 1);
            host.resize(colon);
        }
        if (!host.empty() && host != "(local)" && host != ".")
            p.Add("host", mx::ToUtf8(host));
        if (!port.empty())
            p.Add("port", port);
    }
    if (!dbname.empty())
        p.Add("dbname", mx::ToUtf8(dbname));
    if (!user.empty())
        p.Add("user", mx::ToUtf8(user));
    if (!pwd.empty())
        p.Add("password", pwd);
    p.Add("client_encoding", "GB18030");
    p.Add("options", "-c DateStyle=ISO,YMD -c client_min_messages=warning" + moreOptions);
    p.Add("connect_timeout", "15");
    return p;
}

PGconn* Connect(const ConnParams& p, std::string& err)
{
    std::vector<const char*> k, v;
    for (std::size_t i = 0; i < p.keys.size(); ++i) {
        k.push_back(p.keys[i].c_str());
        v.push_back(p.values[i].c_str());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* c = PQconnectdbParams(k.data(), v.data(), 1);
    if (!c || PQstatus(c) != CONNECTION_OK) {
        err = ConnError(c);
        PQfinish(c);
        return nullptr;
    }
    return c;
}

// Runs a program found on PATH with the given arguments and one extra
// environment entry (the password never appears on a command line), and
// waits for it. 0 when it exited with status 0; otherwise err holds the end
// of what it wrote to its error stream.
int RunTool(const std::vector<std::string>& args, const std::string& extraEnv, std::string& err)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "PGPASSWORD=", 11) != 0)
            envp.push_back(*e);
    std::string envCopy = extraEnv;
    if (!envCopy.empty())
        envp.push_back(envCopy.data());
    envp.push_back(nullptr);
    int pipeFd[2];
    if (pipe2(pipeFd, O_CLOEXEC) != 0) {
        err = "cannot start " + args[0];
        return LSQL_E_OPEN;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    std::string messages;
    char buf[4096];
    ssize_t n;
    while (spawned == 0 && ((n = read(pipeFd[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)))
        if (n > 0 && messages.size() < 65536)
            messages.append(buf, static_cast<std::size_t>(n));
    close(pipeFd[0]);
    if (spawned != 0) {
        err = "cannot start " + args[0];
        return LSQL_E_OPEN;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        while (!messages.empty() && (messages.back() == '\n' || messages.back() == ' '))
            messages.pop_back();
        err = args[0] + " failed: " + mx::FromUtf8(messages.substr(messages.size() > 1000 ? messages.size() - 1000 : 0));
        return LSQL_E_SQL;
    }
    return 0;
}

// ---- the secret layout -----------------------------------------------------
//
// A confined session with a client login reaches the database under that
// login, acting as the one data role it belongs to. The gateway's owner
// login keeps each secret table in its private schema, in the public
// schema a view of the same name and columns in which the secret reads as
// NULL and is not writable, and per secret a read and a write function
// (SECURITY DEFINER, owned by the owner, fixed search path) that refuse
// unless passed the database's gateway key, which lies in a table of the
// private schema only the owner reads. Function texts are readable by
// every role, so the key is never in one; the gateway binds it as a value.

constexpr const char kSecretSchema[] = "mx_secret";

// A role, table or column name the layout's SQL may carry quoted: ASCII
// letters, digits and '_'.
bool PlainName(const std::string& s)
{
    if (s.empty() || s.size() > 63)
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

std::string Lower(std::string s)
{
    mx::MakeLowerAscii(s);
    return s;
}

// A quoted identifier, its own quotes doubled.
std::string Ident(const std::string& s)
{
    std::string out = "\"";
    for (char c : s)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The secrets that have a row key, as the server names them (lower case).
struct SecretName
{
    std::string table, column, rowKey;
    std::string ReadFn() const { return std::string(kSecretSchema) + ".read_" + table + "_" + column; }
    std::string WriteFn() const { return std::string(kSecretSchema) + ".write_" + table + "_" + column; }
};

std::vector<SecretName> KeyedSecrets(const Confinement& rules)
{
    std::vector<SecretName> out;
    for (size_t i = 0; i < rules.secrets.size(); ++i) {
        const std::string key = i < rules.secretRowKeys.size() ? rules.secretRowKeys[i] : "";
        SecretName n{Lower(rules.secrets[i].first), Lower(rules.secrets[i].second), Lower(key)};
        if (PlainName(n.table) && PlainName(n.column) && PlainName(n.rowKey))
            out.push_back(n);
    }
    return out;
}

// What an owner's statement that found a client session (or another
// gateway's layout) holding its tables past its wait is told.
constexpr const char kLayoutBusyText[] =
    "网关暂时不能布置这个数据库: 它的表正被其他会话使用, 或另一个网关正在布置它; 请稍后重试";

// Runs a statement on a bare connection; rows into out when given.
int PgRun(PGconn* c, const std::string& sql, const std::vector<std::string>& params,
          std::vector<std::vector<std::string>>* out, std::string& err)
{
    std::vector<const char*> values;
    for (const std::string& p : params)
        values.push_back(p.c_str());
    PGresult* r = PQexecParams(c, sql.c_str(), static_cast<int>(values.size()), nullptr,
                               values.empty() ? nullptr : values.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        // 55P03: lock_not_available, the lock wait's bound.
        err = state && std::strcmp(state, "55P03") == 0 ? std::string(kLayoutBusyText) : ConnError(c);
        PQclear(r);
        return LSQL_E_SQL;
    }
    if (out) {
        out->clear();
        for (int row = 0; row < PQntuples(r); ++row) {
            out->emplace_back();
            for (int col = 0; col < PQnfields(r); ++col)
                out->back().emplace_back(PQgetisnull(r, row, col) ? "" : PQgetvalue(r, row, col));
        }
    }
    PQclear(r);
    return 0;
}

// The data role of the client login on the owner connection c: the one role
// it is a member of, which the owner belongs to and which neither it nor
// the client login can turn into the owner. Else err says what is wrong.
bool DataRole(PGconn* c, const std::string& client, std::string& role, std::string& err)
{
    if (!PlainName(client)) {
        err = "网关的客户端登录名不合法 (DBCLIENTUSERNAME)";
        return false;
    }
    std::vector<std::vector<std::string>> rows;
    if (PgRun(c,
              "SELECT r.rolname::text, r.rolcanlogin, pg_has_role(r.oid, current_user, 'MEMBER'), "
              "pg_has_role(current_user, r.oid, 'MEMBER'), pg_has_role($1, current_user, 'MEMBER'), "
              "u.rolsuper OR u.rolcreaterole OR u.rolcreatedb OR u.rolbypassrls, "
              "r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolbypassrls "
              "FROM pg_catalog.pg_roles u JOIN pg_catalog.pg_auth_members m ON m.member = u.oid "
              "JOIN pg_catalog.pg_roles r ON r.oid = m.roleid WHERE u.rolname = $1",
              {client}, &rows, err) != 0)
        return false;
    if (rows.size() != 1) {
        err = "网关的客户端登录 \"" + client + "\" 必须只属于一个数据角色";
        return false;
    }
    const std::vector<std::string>& r = rows[0];
    if (r[1] != "f" || r[2] != "f" || r[3] != "t" || r[4] != "f" || r[5] != "f" || r[6] != "f" || !PlainName(r[0])) {
        err = "网关的客户端登录 \"" + client + "\" 或其数据角色 \"" + r[0] +
              "\" 不合要求: 数据角色不能登录, 不属于网关的登录而网关的登录属于它; 客户端登录不能成为网关的登录; "
              "两者都不能是超级用户或建立角色、数据库";
        return false;
    }
    role = r[0];
    return true;
}

// The kind of relation schema.name ("" when there is none).
std::string RelKind(PGconn* c, const char* schema, const std::string& name, std::string& err)
{
    std::vector<std::vector<std::string>> rows;
    if (PgRun(c,
              "SELECT c.relkind::text FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
              "c.relnamespace WHERE n.nspname = $1 AND c.relname = $2",
              {schema, name}, &rows, err) != 0)
        return "?";
    return rows.empty() ? "" : rows[0][0];
}

// ---- the guard of the rows and columns the login trusts ---------------------
//
// With a client login every ticket's session acts as the same data role.
// The guarded tables (Confinement::guardedWrites) therefore belong to the
// owner, and the data role holds SELECT alone on them (so no write, lock,
// trigger, rule or reference of its own): only the gateway's own calls
// write their rows, through the owner's key-checked function
// (mx_secret.gateway_write) inside the client's transaction. A table of
// which only a change of some columns' values is guarded (the set codes of
// zAccountM) also gives the data role UPDATE of its columns, and the
// owner's trigger refuses any change of those values.

constexpr const char kGuardTrigger[] = "mx_guard";
// The level of the gateway's own statements (CSQLDB::OpenSecrets).
constexpr int kTrustedLevel = CSQLDB::kGuardedRowsLevel;

// One guarded table as the server names it: the level its schema changes
// need, and the columns whose values no client changes (none when its
// every column is guarded).
struct GuardedTable
{
    std::string table;
    int rowsLevel = -1;
    bool everyColumn = false;
    std::vector<std::string> changes;
};

std::vector<GuardedTable> GuardedTables(const Confinement& rules)
{
    std::vector<GuardedTable> out;
    for (const Confinement::GuardedWrite& w : rules.guardedWrites) {
        const std::string t = Lower(w.table), col = Lower(w.column);
        if (!PlainName(t) || (!col.empty() && col != "*" && !PlainName(col)))
            continue;
        GuardedTable* g = nullptr;
        for (GuardedTable& o : out)
            if (o.table == t)
                g = &o;
        if (!g) {
            out.push_back(GuardedTable{t, -1, false, {}});
            g = &out.back();
        }
        if (col.empty())
            g->rowsLevel = w.level;
        else if (col == "*")
            g->everyColumn = true;
        else
            g->changes.push_back(col);
    }
    for (GuardedTable& g : out)
        if (g.everyColumn)
            g.changes.clear();
    return out;
}

// The SQL list of the guarded tables' names ('a', 'b').
std::string GuardedNameList(const Confinement& rules)
{
    std::string list;
    for (const GuardedTable& g : GuardedTables(rules))
        list += (list.empty() ? "'" : ", '") + g.table + "'";
    return list.empty() ? "''" : list;
}

// Where a guarded table's rows lie: its private copy (a secret table) or the
// public schema; "" when the database has no such table.
std::string GuardedTarget(PGconn* c, const std::string& table, std::string& err)
{
    const std::string hidden = RelKind(c, kSecretSchema, table, err);
    if (hidden == "r")
        return std::string(kSecretSchema) + "." + Ident(table);
    const std::string pub = RelKind(c, "public", table, err);
    return pub == "r" ? "public." + Ident(table) : std::string();
}

// The function of a guarded table's trigger.
std::string GuardFunction(const GuardedTable& g) { return std::string(kSecretSchema) + ".guard_" + g.table; }

// Its text: a client's update that changes a guarded column's value is
// refused (the owner's own sessions lay out and restore; the gateway's own
// statements run at the trusted level).
std::string GuardFunctionSql(const GuardedTable& g, const std::vector<std::string>& has)
{
    std::string changed;
    for (const std::string& col : g.changes)
        for (const std::string& h : has)
            if (h == col)
                changed += (changed.empty() ? "" : " OR ") + std::string("NEW.") + Ident(col) + " IS DISTINCT FROM OLD." +
                           Ident(col);
    if (changed.empty())
        changed = "false";
    return "CREATE OR REPLACE FUNCTION " + GuardFunction(g) +
           "() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp SET "
           "client_min_messages = warning AS $mx$ BEGIN "
           "IF session_user = current_user OR (SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = session_user) "
           "THEN RETURN NEW; END IF; IF (SELECT l.lv FROM " +
           std::string(kSecretSchema) + ".current_level() l) >= " + FormatInt(kTrustedLevel) +
           " THEN RETURN NEW; END IF; IF " + changed +
           " THEN RAISE EXCEPTION '网关拒绝执行: 登录所依据的行和列只能由网关的权限调用写入 (%)', TG_TABLE_NAME USING "
           "ERRCODE = '42501'; END IF; RETURN NEW; END $mx$";
}

// A new column of a guarded table (a schema upgrade): added by the owner for
// a session of the level that writes the table's rows, in one of the forms
// the system's own column definitions take on this engine, nothing else.
std::string AddColumnFunction(const GuardedTable& g) { return std::string(kSecretSchema) + ".add_column_" + g.table; }

std::string AddColumnFunctionSql(const GuardedTable& g, const std::string& role)
{
    const std::string schema = kSecretSchema;
    return "CREATE OR REPLACE FUNCTION " + AddColumnFunction(g) +
           "(p_key text, p_column text, p_type text) RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path "
           "= " +
           schema + ", pg_temp SET client_min_messages = warning AS $mx$ DECLARE lv integer; def text; BEGIN "
                    "IF p_key IS NULL OR p_key IS DISTINCT FROM (SELECT k FROM " +
           schema + ".gateway_key LIMIT 1) THEN RAISE "
                    "EXCEPTION 'refused' USING ERRCODE = '42501'; END IF; "
                    "SELECT l.lv INTO lv FROM " +
           schema + ".current_level() l; "
                    "IF lv < " +
           FormatInt(g.rowsLevel) + " THEN RAISE EXCEPTION '网关拒绝执行: 登录所依据的表只能由相应的权限修改 "
                                    "(%)', '" +
           g.table + "' USING ERRCODE = '42501'; END IF; "
                     "IF p_column !~ '^[a-z_][a-z0-9_]{0,62}$' THEN RAISE EXCEPTION 'invalid column name' USING ERRCODE = '42602'; "
                     "END IF; "
                     "def := CASE WHEN p_type IN ('integer', 'smallint', 'numeric(19,4)', 'double precision', 'timestamp', 'bytea') "
                     "THEN p_type WHEN p_type ~ '^citext:[0-9]{1,5}$' THEN pg_catalog.quote_ident((SELECT n.nspname FROM "
                     "pg_catalog.pg_type t JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace JOIN pg_catalog.pg_depend e "
                     "ON e.classid = 'pg_catalog.pg_type'::pg_catalog.regclass AND e.objid = t.oid AND e.deptype = 'e' WHERE "
                     "t.typname = 'citext' LIMIT 1)) || '.citext CHECK (char_length(' || "
                     "pg_catalog.quote_ident(p_column) || ') <= ' || pg_catalog.substr(p_type, 8) || ')' END; "
                     "IF def IS NULL THEN RAISE EXCEPTION 'invalid column type' USING ERRCODE = '42601'; END IF; "
                     "EXECUTE pg_catalog.format('ALTER TABLE public.%I ADD COLUMN %I ', '" +
           g.table + "', p_column) || def; " +
           (g.changes.empty() ? std::string()
                              : "EXECUTE pg_catalog.format('GRANT UPDATE (%I) ON public.%I TO %I', p_column, '" + g.table +
                                    "', '" + role + "'); ") +
           "RETURN 1; END $mx$";
}

// The column a text "ALTER TABLE t ADD [COLUMN] c <definition>" adds to a
// guarded table of tables, and its definition as AddColumnFunctionSql takes
// it; false for any other text.
bool GuardedAddColumn(const std::string& sql, const std::vector<std::string>& tables, std::string& table,
                      std::string& column, std::string& type)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (words.size() < 6) {
        while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at])))
            ++at;
        std::size_t end = at;
        while (end < sql.size() && !std::isspace(static_cast<unsigned char>(sql[end])))
            ++end;
        if (end == at)
            return false;
        words.push_back(sql.substr(at, end - at));
        at = end;
        if (words.size() == 5 && Lower(words[4]) != "column")
            break;
    }
    if (words.size() == 6)
        words.erase(words.begin() + 4);
    if (words.size() != 5 || Lower(words[0]) != "alter" || Lower(words[1]) != "table" || Lower(words[3]) != "add")
        return false;
    table = Lower(words[2]);
    column = Lower(words[4]);
    bool guarded = false;
    for (const std::string& t : tables)
        guarded = guarded || t == table;
    if (!guarded || !PlainName(column))
        return false;
    std::string rest;
    for (std::size_t i = at; i < sql.size(); ++i)
        if (!std::isspace(static_cast<unsigned char>(sql[i])))
            rest += static_cast<char>(std::tolower(static_cast<unsigned char>(sql[i])));
    while (!rest.empty() && rest.back() == ';')
        rest.pop_back();
    for (const char* plain : {"integer", "smallint", "numeric(19,4)", "timestamp", "bytea"})
        if (rest == plain) {
            type = plain;
            return true;
        }
    if (rest == "doubleprecision") {
        type = "double precision";
        return true;
    }
    const std::string head = "citextcheck(char_length(" + column + ")<=", tail = ")";
    if (rest.compare(0, head.size(), head) == 0 && rest.size() > head.size() + 1 && rest.back() == ')') {
        const std::string n = rest.substr(head.size(), rest.size() - head.size() - 1);
        if (!n.empty() && n.size() <= 5 && n.find_first_not_of("0123456789") == std::string::npos) {
            type = "citext:" + n;
            return true;
        }
    }
    return false;
}

// What a client may have left on a guarded table before the owner took it:
// its triggers, rules, row security and the defaults, checks and indexes
// that call a function of no extension (they would run inside every
// session that writes the table). A column of a client's own type refuses
// the layout.
int StripGuarded(PGconn* c, const std::string& target, std::string& err)
{
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> rel = {target};
    if (PgRun(c,
              "SELECT 'DROP TRIGGER ' || pg_catalog.quote_ident(tgname) || ' ON ' || $1 FROM pg_catalog.pg_trigger WHERE "
              "tgrelid = $1::pg_catalog.regclass AND NOT tgisinternal UNION ALL "
              "SELECT 'DROP RULE ' || pg_catalog.quote_ident(rulename) || ' ON ' || $1 FROM pg_catalog.pg_rewrite WHERE "
              "ev_class = $1::pg_catalog.regclass AND rulename <> '_RETURN' UNION ALL "
              "SELECT 'DROP POLICY ' || pg_catalog.quote_ident(polname) || ' ON ' || $1 FROM pg_catalog.pg_policy WHERE "
              "polrelid = $1::pg_catalog.regclass UNION ALL "
              "SELECT DISTINCT CASE d.classid WHEN 'pg_catalog.pg_attrdef'::pg_catalog.regclass THEN 'ALTER TABLE ' || $1 "
              "|| ' ALTER COLUMN ' || pg_catalog.quote_ident((SELECT a.attname FROM pg_catalog.pg_attrdef ad JOIN "
              "pg_catalog.pg_attribute a ON a.attrelid = ad.adrelid AND a.attnum = ad.adnum WHERE ad.oid = d.objid)) || "
              "' DROP DEFAULT' WHEN 'pg_catalog.pg_constraint'::pg_catalog.regclass THEN 'ALTER TABLE ' || $1 || ' DROP "
              "CONSTRAINT ' || pg_catalog.quote_ident((SELECT conname FROM pg_catalog.pg_constraint WHERE oid = d.objid)) "
              "ELSE 'DROP INDEX ' || (d.objid::pg_catalog.regclass)::text END FROM pg_catalog.pg_depend d JOIN "
              "pg_catalog.pg_depend o ON o.classid = d.classid AND o.objid = d.objid AND o.refclassid = "
              "'pg_catalog.pg_class'::pg_catalog.regclass AND o.refobjid = $1::pg_catalog.regclass WHERE d.refclassid = "
              "'pg_catalog.pg_proc'::pg_catalog.regclass AND d.classid IN ('pg_catalog.pg_attrdef'::pg_catalog.regclass, "
              "'pg_catalog.pg_constraint'::pg_catalog.regclass, 'pg_catalog.pg_class'::pg_catalog.regclass) AND "
              "(SELECT pronamespace FROM pg_catalog.pg_proc WHERE oid = d.refobjid) <> "
              "'pg_catalog'::pg_catalog.regnamespace AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e WHERE e.classid "
              "= 'pg_catalog.pg_proc'::pg_catalog.regclass AND e.objid = d.refobjid AND e.deptype = 'e')",
              rel, &rows, err) != 0)
        return LSQL_E_SQL;
    for (const auto& r : rows)
        if (PgRun(c, r[0], {}, nullptr, err) != 0)
            return LSQL_E_SQL;
    if (PgRun(c, "ALTER TABLE " + target + " NO FORCE ROW LEVEL SECURITY", {}, nullptr, err) != 0 ||
        PgRun(c, "ALTER TABLE " + target + " DISABLE ROW LEVEL SECURITY", {}, nullptr, err) != 0 ||
        PgRun(c,
              "SELECT a.attname::text FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
              "WHERE a.attrelid = $1::pg_catalog.regclass AND a.attnum > 0 AND NOT a.attisdropped AND NOT "
              "(t.typnamespace = 'pg_catalog'::pg_catalog.regnamespace OR EXISTS (SELECT 1 FROM pg_catalog.pg_depend e "
              "WHERE e.classid = 'pg_catalog.pg_type'::pg_catalog.regclass AND e.objid = t.oid AND e.deptype = 'e'))",
              rel, &rows, err) != 0)
        return LSQL_E_SQL;
    if (!rows.empty()) {
        err = "表 " + target + " 的列 " + rows[0][0] + " 类型不合要求";
        return LSQL_E_SQL;
    }
    return 0;
}

int MakeSecretTable(PGconn* c, const char* schema, const std::string& name, const char* toSchema, std::string& list,
                    std::string& err, const std::string& toName = std::string());

// What the layout transaction under way has to say in the log, once it is
// committed (EndLayout).
thread_local std::vector<std::string> t_layoutNotes;

// A guarded table of the public schema that is not the owner's (a client
// made it, or a restore's archive did) is never taken over: an index,
// default or check of it would run as the owner. It is renamed aside, and
// when it is a plain table of built-in or extension types its rows go into
// a new table of the owner's with the same columns, types and primary key,
// nothing else (a secret table's rows never: they would decide the logins).
// After a restore the one set aside is dropped (it came from
// the archive and its rows are the owner's now) where nothing depends on
// it; otherwise it is kept for the administrator to look at. Logged once
// the layout is committed.
int SetClientTableAside(PGconn* c, const std::string& table, bool fromRestore, bool secret, std::string& err)
{
    std::vector<std::vector<std::string>> rows;
    if (PgRun(c,
              "SELECT c.relowner <> (SELECT oid FROM pg_catalog.pg_roles WHERE rolname = current_user) FROM "
              "pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
              "'public' AND c.relname = $1 AND c.relkind = 'r'",
              {table}, &rows, err) != 0)
        return LSQL_E_SQL;
    if (rows.empty() || rows[0][0] != "t")
        return 0;
    std::string aside;
    for (int n = 0; aside.empty(); ++n) {
        const std::string candidate = table + "_aside" + (n ? "_" + std::to_string(n) : std::string());
        const std::string kind = RelKind(c, "public", candidate, err);
        if (kind == "?" || n > 99) {
            err = kind == "?" ? err : "表 public." + table + " 没有可以改用的名字";
            return LSQL_E_SQL;
        }
        if (kind.empty())
            aside = candidate;
    }
    const std::string from = "public." + Ident(aside), to = "public." + Ident(table);
    if (PgRun(c, "ALTER TABLE " + to + " RENAME TO " + Ident(aside), {}, nullptr, err) != 0)
        return LSQL_E_SQL;
    std::string list, why = "它是存放口令的表";
    bool copied = false;
    if (secret) {
        // A client's rows of the login's own table (its hashes) decide no login.
    } else if (MakeSecretTable(c, "public", aside, "public", list, why, table) == 0) {
        if (PgRun(c, "INSERT INTO " + to + " (" + list + ") SELECT " + list + " FROM ONLY " + from, {}, nullptr, err) != 0)
            return LSQL_E_SQL;
        copied = true;
    } else if (PQtransactionStatus(c) == PQTRANS_INERROR) {
        err = why;
        return LSQL_E_SQL;
    }
    bool dropped = false;
    if (fromRestore) {
        std::string ignored;
        dropped = PgRun(c, "SAVEPOINT mx_aside", {}, nullptr, err) == 0 &&
                  PgRun(c, "DROP TABLE " + from, {}, nullptr, ignored) == 0;
        if (!dropped && PgRun(c, "ROLLBACK TO SAVEPOINT mx_aside", {}, nullptr, err) != 0)
            return LSQL_E_SQL;
        if (PgRun(c, "RELEASE SAVEPOINT mx_aside", {}, nullptr, err) != 0)
            return LSQL_E_SQL;
    }
    const char* db = PQdb(c);
    // A restore's archive table whose rows the owner's now holds is the
    // restore's ordinary road; anything left aside or not copied is told.
    if (!(dropped && copied))
        t_layoutNotes.push_back("数据库 " + std::string(db ? db : "") + " 的表 public." + table + " 不是网关的登录建立的, 网关没有接管它: " + (dropped ? std::string("它来自恢复的备份, 已删除") : "已改名为 public." + aside) + (copied ? std::string("; 它的行已复制到网关的新表 public.") + table : "; 它的行没有复制 (" + why + ")"));
    return 0;
}

// A guarded table taken by the owner, cleared of what a client left on it
// (the guard of an earlier layout too), the data role given SELECT alone
// (and UPDATE of the columns where only a change is guarded, with the
// trigger that refuses the change).
int LayOutGuard(PGconn* c, const GuardedTable& g, const std::string& role, std::string& err)
{
    const std::string target = GuardedTarget(c, g.table, err);
    if (target.empty())
        return 0;  // no such table here
    const bool pub = target.compare(0, 7, "public.") == 0;
    if (pub) {
        std::vector<std::vector<std::string>> seqs;
        if (PgRun(c, "ALTER TABLE " + target + " OWNER TO CURRENT_USER", {}, nullptr, err) != 0 ||
            PgRun(c, "REVOKE ALL ON TABLE " + target + " FROM PUBLIC, " + Ident(role), {}, nullptr, err) != 0 ||
            PgRun(c, "GRANT SELECT ON TABLE " + target + " TO " + Ident(role), {}, nullptr, err) != 0 ||
            PgRun(c,
                  "SELECT (d.objid::pg_catalog.regclass)::text FROM pg_catalog.pg_depend d JOIN pg_catalog.pg_class s ON "
                  "s.oid = d.objid WHERE d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND s.relkind = 'S' AND "
                  "d.refobjid = $1::pg_catalog.regclass AND d.deptype IN ('a', 'i')",
                  {target}, &seqs, err) != 0)
            return LSQL_E_SQL;
        for (const auto& q : seqs)
            if (PgRun(c, "REVOKE ALL ON SEQUENCE " + q[0] + " FROM " + Ident(role), {}, nullptr, err) != 0 ||
                PgRun(c, "GRANT USAGE, SELECT ON SEQUENCE " + q[0] + " TO " + Ident(role), {}, nullptr, err) != 0)
                return LSQL_E_SQL;
    }
    if (int rc = StripGuarded(c, target, err))
        return rc;
    std::vector<std::vector<std::string>> cols;
    if (PgRun(c,
              "SELECT attname::text FROM pg_catalog.pg_attribute WHERE attrelid = $1::pg_catalog.regclass AND attnum > 0 "
              "AND NOT attisdropped",
              {target}, &cols, err) != 0)
        return LSQL_E_SQL;
    std::vector<std::string> has;
    std::string list;
    for (const auto& col : cols) {
        has.push_back(col[0]);
        list += (list.empty() ? "" : ", ") + Ident(col[0]);
    }
    std::vector<std::string> sql;
    if (pub && !g.changes.empty()) {
        sql.push_back("GRANT UPDATE (" + list + ") ON TABLE " + target + " TO " + Ident(role));
        sql.push_back(GuardFunctionSql(g, has));
        sql.push_back("REVOKE ALL ON FUNCTION " + GuardFunction(g) + "() FROM PUBLIC");
        sql.push_back(std::string("CREATE TRIGGER ") + kGuardTrigger + " BEFORE UPDATE ON " + target +
                      " FOR EACH ROW EXECUTE FUNCTION " + GuardFunction(g) + "()");
    } else {
        sql.push_back("DROP FUNCTION IF EXISTS " + GuardFunction(g) + "()");
    }
    if (pub && g.rowsLevel >= 0) {
        const std::string fn = AddColumnFunction(g) + "(text, text, text)";
        sql.push_back(AddColumnFunctionSql(g, role));
        sql.push_back("REVOKE ALL ON FUNCTION " + fn + " FROM PUBLIC");
        sql.push_back("GRANT EXECUTE ON FUNCTION " + fn + " TO " + Ident(role));
    }
    for (const std::string& q : sql)
        if (PgRun(c, q, {}, nullptr, err) != 0)
            return LSQL_E_SQL;
    return 0;
}

// The gateway's write of the guarded rows: its fixed statement text with
// the values as $1[1], $1[2] ..., run as the owner for the caller who holds
// the database's key, inside the client's transaction; names resolve in the
// system catalog and the public schema only (never a client's temporary
// object), and the statements touch only the owner's tables.
int LayOutGatewayWrite(PGconn* c, const std::string& role, std::string& err)
{
    const std::string schema = kSecretSchema;
    const std::vector<std::string> sql = {
        "CREATE OR REPLACE FUNCTION " + schema +
            ".gateway_write(p_key text, p_sql text, p_args text[]) RETURNS integer LANGUAGE plpgsql SECURITY DEFINER "
            "SET search_path = pg_catalog, public, pg_temp SET client_min_messages = warning AS $mx$ DECLARE n "
            "integer; BEGIN IF p_key IS NULL OR p_key IS DISTINCT FROM (SELECT k FROM " +
            schema +
            ".gateway_key LIMIT 1) THEN RAISE EXCEPTION 'refused' USING ERRCODE = '42501'; END IF; EXECUTE p_sql "
            "USING p_args; GET DIAGNOSTICS n = ROW_COUNT; RETURN n; END $mx$",
        "REVOKE ALL ON FUNCTION " + schema + ".gateway_write(text, text, text[]) FROM PUBLIC",
        "GRANT EXECUTE ON FUNCTION " + schema + ".gateway_write(text, text, text[]) TO " + Ident(role),
    };
    for (const std::string& q : sql)
        if (PgRun(c, q, {}, nullptr, err) != 0)
            return LSQL_E_SQL;
    return 0;
}

// The table of the sessions' levels and the key-checked function by which
// the gateway sets its session's.
int LayOutLevels(PGconn* c, const std::string& role, std::string& err)
{
    const std::string schema = kSecretSchema;
    const std::string check = "IF p_key IS NULL OR p_key IS DISTINCT FROM (SELECT k FROM " + schema +
                              ".gateway_key LIMIT 1) THEN RAISE EXCEPTION 'refused' USING ERRCODE = '42501'; END IF;";
    // A session's row carries a stamp that its own sequence (which no
    // rollback winds back) holds as well: a row a rollback put back to an
    // earlier level no longer matches, and counts as no level at all.
    const std::string self = "pg_catalog.pg_backend_pid()";
    const std::string mine = "'lvl_' || " + self;
    const std::string attrs = " LANGUAGE plpgsql SECURITY DEFINER SET search_path = " + schema +
                              ", pg_temp SET client_min_messages = warning AS $mx$ ";
    const std::vector<std::string> sql = {
        "CREATE UNLOGGED TABLE IF NOT EXISTS " + schema +
            ".session_level (pid integer PRIMARY KEY, started timestamptz, level integer NOT NULL, all_rows boolean "
            "NOT NULL, names text[])",
        "ALTER TABLE " + schema + ".session_level ADD COLUMN IF NOT EXISTS stamp bigint",
        "REVOKE ALL ON TABLE " + schema + ".session_level FROM PUBLIC, " + Ident(role),
        "CREATE SEQUENCE IF NOT EXISTS " + schema + ".level_stamp",
        "REVOKE ALL ON SEQUENCE " + schema + ".level_stamp FROM PUBLIC, " + Ident(role),
        "CREATE OR REPLACE FUNCTION " + schema +
            ".set_level(p_key text, p_level integer, p_all boolean, p_names text[]) RETURNS integer" + attrs +
            "DECLARE st bigint; r record; BEGIN " + check + " st := pg_catalog.nextval('" + schema +
            ".level_stamp'); IF pg_catalog.to_regclass('" + schema + ".' || " + mine +
            ") IS NULL THEN "
            // A new server session first clears what ended ones left here.
            "BEGIN FOR r IN SELECT c.relname::text AS n FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace ns ON "
            "ns.oid = c.relnamespace WHERE ns.nspname = '" +
            schema + "' AND c.relkind = 'S' AND c.relname ~ "
                     "'^lvl_[0-9]{1,10}$' AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a WHERE a.pid = "
                     "pg_catalog.substr(c.relname, 5)::bigint AND a.datname = pg_catalog.current_database()) LOOP EXECUTE "
                     "pg_catalog.format('DROP SEQUENCE IF EXISTS " +
            schema + ".%I', r.n); END LOOP; DELETE FROM " + schema +
            ".session_level s WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a WHERE a.pid = s.pid AND "
            "a.datname = pg_catalog.current_database()); EXCEPTION WHEN OTHERS THEN NULL; END; "
            "EXECUTE pg_catalog.format('CREATE SEQUENCE " +
            schema + ".%I', " + mine +
            "); END IF; PERFORM pg_catalog.setval(pg_catalog.to_regclass('" + schema + ".' || " + mine +
            "), st); INSERT INTO " + schema + ".session_level AS s VALUES (" + self +
            ", (SELECT a.backend_start FROM pg_catalog.pg_stat_activity a WHERE a.pid = " + self +
            "), p_level, p_all, p_names, st) ON CONFLICT (pid) DO UPDATE SET started = EXCLUDED.started, level = "
            "EXCLUDED.level, all_rows = EXCLUDED.all_rows, names = EXCLUDED.names, stamp = EXCLUDED.stamp; RETURN 1; "
            "END $mx$",
        "REVOKE ALL ON FUNCTION " + schema + ".set_level(text, integer, boolean, text[]) FROM PUBLIC",
        "GRANT EXECUTE ON FUNCTION " + schema + ".set_level(text, integer, boolean, text[]) TO " + Ident(role),
        // The level in force for this server session (0 without one).
        "CREATE OR REPLACE FUNCTION " + schema +
            ".current_level(OUT lv integer, OUT every boolean, OUT names text[])" + attrs +
            "DECLARE st bigint; now bigint; BEGIN SELECT s.level, s.all_rows, s.names, s.stamp INTO lv, every, names, st "
            "FROM " +
            schema + ".session_level s WHERE s.pid = " + self +
            " AND s.started IS NOT DISTINCT FROM (SELECT a.backend_start FROM pg_catalog.pg_stat_activity a WHERE "
            "a.pid = " +
            self + "); IF lv IS NOT NULL AND pg_catalog.to_regclass('" + schema + ".' || " + mine +
            ") IS NOT NULL THEN EXECUTE pg_catalog.format('SELECT last_value FROM " + schema + ".%I', " + mine +
            ") INTO now; END IF; IF lv IS NULL OR st IS NULL OR now IS DISTINCT FROM st THEN lv := 0; every := false; "
            "names := NULL; END IF; END $mx$",
        "REVOKE ALL ON FUNCTION " + schema + ".current_level() FROM PUBLIC",
    };
    for (const std::string& q : sql)
        if (PgRun(c, q, {}, nullptr, err) != 0)
            return LSQL_E_SQL;
    return 0;
}

// True when every guarded table of the database is the owner's with its
// guard and nothing else a client could have left on it, and the data role
// holds no right on it beyond SELECT (and UPDATE of its columns where only
// a change is guarded); the gateway's write function is there.
bool GuardsCurrent(PGconn* c, const Confinement& rules, const std::string& role, std::string& err)
{
    std::vector<std::vector<std::string>> rows;
    if (PgRun(c,
              "SELECT pg_catalog.to_regprocedure('" + std::string(kSecretSchema) +
                  ".current_level()') IS NOT NULL AND pg_catalog.to_regprocedure('" + kSecretSchema +
                  ".gateway_write(text, text, text[])') IS NOT NULL",
              {}, &rows, err) != 0 ||
        rows[0][0] != "t")
        return false;
    for (const GuardedTable& g : GuardedTables(rules)) {
        const std::string target = GuardedTarget(c, g.table, err);
        if (target.empty())
            continue;
        const bool pub = target.compare(0, 7, "public.") == 0;
        const bool trigger = pub && !g.changes.empty();
        if (PgRun(c,
                  "SELECT (SELECT relowner = (SELECT oid FROM pg_catalog.pg_roles WHERE rolname = current_user) AND NOT "
                  "relrowsecurity FROM pg_catalog.pg_class WHERE oid = $1::pg_catalog.regclass) AND (SELECT "
                  "pg_catalog.count(*) FROM pg_catalog.pg_trigger WHERE tgrelid = $1::pg_catalog.regclass AND NOT "
                  "tgisinternal) = $5::integer AND ($5::integer = 0 OR EXISTS (SELECT 1 FROM pg_catalog.pg_trigger WHERE "
                  "tgrelid = $1::pg_catalog.regclass AND tgname = $2 AND tgfoid = pg_catalog.to_regprocedure($3) AND "
                  "tgenabled = 'O')) AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_rewrite WHERE ev_class = "
                  "$1::pg_catalog.regclass AND rulename <> '_RETURN') AND NOT pg_catalog.has_table_privilege($4, "
                  "$1::pg_catalog.regclass, 'INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER')",
                  {target, kGuardTrigger, GuardFunction(g) + "()", role, trigger ? "1" : "0"}, &rows, err) != 0 ||
            rows[0][0] != "t")
            return false;
    }
    return true;
}

// Relations of the public schema the owner still owns that are no view of
// a secret table nor a guarded table: name and kind (tables, views,
// sequences no table owns).
std::string OwnedByOwnerSql(const Confinement& rules)
{
    return "SELECT c.relname::text, c.relkind::text FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
           "n.oid = c.relnamespace WHERE n.nspname = 'public' AND c.relowner = (SELECT oid FROM pg_catalog.pg_roles "
           "WHERE rolname = current_user) AND c.relkind IN ('r', 'p', 'v', 'm', 'S') AND NOT (c.relkind = 'r' AND "
           "c.relname IN (" +
           GuardedNameList(rules) + ")) AND NOT (c.relkind = 'v' AND "
                                    "EXISTS (SELECT 1 FROM pg_catalog.pg_class s JOIN pg_catalog.pg_namespace sn ON sn.oid = s.relnamespace "
                                    "WHERE sn.nspname = '" +
           std::string(kSecretSchema) +
           "' AND s.relname = c.relname)) AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d WHERE d.classid = "
           "'pg_catalog.pg_class'::pg_catalog.regclass AND d.objid = c.oid AND d.deptype IN ('a', 'i')) ORDER BY 1";
}

// True when the database has the layout for the rules' secrets and data
// role: the key, each secret table behind its view with its functions, no
// relation of the public schema left to the owner.
bool LayoutCurrent(PGconn* c, const Confinement& rules, const std::string& role, std::string& err)
{
    std::vector<std::vector<std::string>> rows;
    if (PgRun(c,
              "SELECT pg_catalog.to_regclass('" + std::string(kSecretSchema) +
                  ".gateway_key') IS NOT NULL AND pg_catalog.has_schema_privilege($1, 'public', 'CREATE') AND "
                  "(SELECT nspowner FROM pg_catalog.pg_namespace WHERE nspname = '" +
                  std::string(kSecretSchema) + "') = (SELECT oid FROM pg_catalog.pg_roles WHERE rolname = current_user)",
              {role}, &rows, err) != 0 ||
        rows[0][0] != "t")
        return false;
    for (const SecretName& s : KeyedSecrets(rules)) {
        const std::string view = RelKind(c, "public", s.table, err), hidden = RelKind(c, kSecretSchema, s.table, err);
        if (view == "?" || hidden == "?")
            return false;
        if (hidden.empty() && view != "r" && view != "p")
            continue;  // no such table in this database
        if (view != "v" || hidden != "r" ||
            PgRun(c,
                  "SELECT pg_catalog.to_regprocedure('" + s.ReadFn() +
                      "(text, integer)') IS NOT NULL AND pg_catalog.has_table_privilege($1, 'public." + s.table +
                      "', 'SELECT') AND NOT pg_catalog.has_table_privilege($1, 'public." + s.table +
                      "', 'INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER')",
                  {role}, &rows, err) != 0 ||
            rows[0][0] != "t")
            return false;
    }
    return PgRun(c, OwnedByOwnerSql(rules), {}, &rows, err) == 0 && rows.empty() && GuardsCurrent(c, rules, role, err);
}

// The statements that put one secret table behind its view and functions.
int LayOutSecret(PGconn* c, const SecretName& s, const std::string& role, std::string& err)
{
    const std::string view = RelKind(c, "public", s.table, err), hidden = RelKind(c, kSecretSchema, s.table, err);
    if (view == "?" || hidden == "?")
        return LSQL_E_SQL;
    if (hidden.empty() && view != "r" && view != "p")
        return 0;  // no such table here (a client's own view of the name is left alone)
    const std::string priv = std::string(kSecretSchema) + "." + Ident(s.table), pub = "public." + Ident(s.table);
    std::vector<std::vector<std::string>> cols;
    if (view == "r" || view == "p") {
        if (!hidden.empty()) {
            err = "表 " + s.table + " 在两个模式中都存在";
            return LSQL_E_SQL;
        }
        if (PgRun(c, "ALTER TABLE " + pub + " SET SCHEMA " + kSecretSchema, {}, nullptr, err) != 0)
            return LSQL_E_SQL;
    } else if (!view.empty() && view != "v") {
        err = "public." + s.table + " 不是表或视图";
        return LSQL_E_SQL;
    }
    if (PgRun(c,
              "SELECT a.attname::text, pg_catalog.format_type(a.atttypid, a.atttypmod) FROM pg_catalog.pg_attribute a "
              "WHERE a.attrelid = pg_catalog.to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY "
              "a.attnum",
              {std::string(kSecretSchema) + "." + s.table}, &cols, err) != 0)
        return LSQL_E_SQL;
    std::string list;
    bool hasColumn = false, hasKey = false;
    for (const auto& col : cols) {
        const bool secret = col[0] == s.column;
        hasColumn = hasColumn || secret;
        hasKey = hasKey || col[0] == s.rowKey;
        list += (list.empty() ? "" : ", ") +
                (secret ? "NULL::" + col[1] + " AS " + Ident(col[0]) : "t." + Ident(col[0]));
    }
    if (!hasColumn || !hasKey) {
        err = "表 " + s.table + " 没有列 " + s.column + " 或 " + s.rowKey;
        return LSQL_E_SQL;
    }
    const std::string check = "IF p_key IS NULL OR p_key IS DISTINCT FROM (SELECT k FROM " + std::string(kSecretSchema) +
                              ".gateway_key LIMIT 1) THEN RAISE EXCEPTION 'refused' USING ERRCODE = '42501'; END IF;";
    const std::string attrs = " LANGUAGE plpgsql SECURITY DEFINER SET search_path = " + std::string(kSecretSchema) +
                              ", pg_temp SET client_min_messages = warning AS $mx$ ";
    const std::vector<std::string> sql = {
        "ALTER TABLE " + priv + " OWNER TO CURRENT_USER",
        "REVOKE ALL ON TABLE " + priv + " FROM PUBLIC, " + Ident(role),
        "CREATE OR REPLACE VIEW " + pub + " WITH (security_barrier) AS SELECT " + list + " FROM " + priv + " t",
        "ALTER VIEW " + pub + " OWNER TO CURRENT_USER",
        "REVOKE ALL ON TABLE " + pub + " FROM PUBLIC, " + Ident(role),
        "GRANT SELECT ON TABLE " + pub + " TO " + Ident(role),
        "CREATE OR REPLACE FUNCTION " + s.ReadFn() + "(p_key text, p_id integer) RETURNS text" + attrs + "BEGIN " +
            check + " RETURN (SELECT " + Ident(s.column) + "::text FROM " + priv + " WHERE " + Ident(s.rowKey) +
            " = p_id LIMIT 1); END $mx$",
        "CREATE OR REPLACE FUNCTION " + s.WriteFn() + "(p_key text, p_id integer, p_value text) RETURNS integer" +
            attrs + "DECLARE n integer; BEGIN " + check + " UPDATE " + priv + " SET " + Ident(s.column) +
            " = p_value WHERE " + Ident(s.rowKey) + " = p_id; GET DIAGNOSTICS n = ROW_COUNT; RETURN n; END $mx$",
        "REVOKE ALL ON FUNCTION " + s.ReadFn() + "(text, integer) FROM PUBLIC",
        "REVOKE ALL ON FUNCTION " + s.WriteFn() + "(text, integer, text) FROM PUBLIC",
        "GRANT EXECUTE ON FUNCTION " + s.ReadFn() + "(text, integer) TO " + Ident(role),
        "GRANT EXECUTE ON FUNCTION " + s.WriteFn() + "(text, integer, text) TO " + Ident(role),
    };
    for (const std::string& q : sql)
        if (PgRun(c, q, {}, nullptr, err) != 0)
            return LSQL_E_SQL;
    return 0;
}

// The longest a layout's statement waits for a lock: a client session's
// open transaction (or another gateway's layout) holding a table past it
// fails the layout with kLayoutBusyText, never keeps the owner waiting
// inside the server for as long as the client sleeps. The clients' own
// bound (LockTimeoutSeconds) when shorter.
constexpr int kLayoutLockWaitSeconds = 10;

int LayoutLockWaitMs(const Confinement& rules)
{
    const int seconds = rules.lockWaitSeconds > 0 ? std::min(rules.lockWaitSeconds, kLayoutLockWaitSeconds)
                                                  : kLayoutLockWaitSeconds;
    return seconds * 1000;
}

// Opens a transaction of the owner connection c for work on the layout and
// gives the data role: the owner's statements resolve nothing in the
// schemas the data role writes to and wait for no lock past their bound;
// two gateways at work at once take turns, the second finding the first
// one's work. Rolled back on failure.
int BeginLayout(PGconn* c, const Confinement& rules, std::string& role, std::string& err)
{
    t_layoutNotes.clear();
    if (PgRun(c, "BEGIN", {}, nullptr, err) != 0)
        return LSQL_E_SQL;
    int rc = PgRun(c, "SET LOCAL search_path TO pg_catalog, pg_temp", {}, nullptr, err);
    if (rc == 0)
        rc = PgRun(c, "SET LOCAL lock_timeout = " + FormatInt(LayoutLockWaitMs(rules)), {}, nullptr, err);
    if (rc == 0)
        rc = PgRun(c, "SELECT pg_advisory_xact_lock(hashtext('mx_secret layout'))", {}, nullptr, err);
    if (rc == 0 && !DataRole(c, rules.clientUser, role, err))
        rc = LSQL_E_OPEN;
    if (rc != 0)
        PQclear(PQexec(c, "ROLLBACK"));
    return rc;
}

// Commits the transaction of BeginLayout when rc is 0 and logs its notes,
// else rolls it back.
int EndLayout(PGconn* c, int rc, std::string& err)
{
    if (rc == 0)
        rc = PgRun(c, "COMMIT", {}, nullptr, err);
    if (rc != 0)
        PQclear(PQexec(c, "ROLLBACK"));
    if (rc == 0)
        for (const std::string& note : t_layoutNotes)
            mx::CEventLog("LocalSql").Warning(note);
    t_layoutNotes.clear();
    return rc;
}

// The layout's statements inside a transaction of BeginLayout; the key is
// made once, so that sessions holding it keep working.
int LayOutSteps(PGconn* c, const Confinement& rules, const std::string& role, std::string& err, bool fromRestore = false)
{
    uint8_t raw[32];
    if (getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw)) {
        err = "no random bytes for the gateway key";
        return LSQL_E_OPEN;
    }
    const std::string key = HexText(std::string(reinterpret_cast<const char*>(raw), sizeof raw));
    int rc = 0;
    const std::string schema = kSecretSchema;
    // A private schema someone else owns is never taken over.
    std::vector<std::vector<std::string>> owner;
    if (PgRun(c, "CREATE SCHEMA IF NOT EXISTS " + schema, {}, nullptr, err) != 0 ||
        PgRun(c,
              "SELECT n.nspowner = r.oid FROM pg_catalog.pg_namespace n, pg_catalog.pg_roles r WHERE n.nspname = $1 "
              "AND r.rolname = current_user",
              {schema}, &owner, err) != 0)
        return LSQL_E_SQL;
    if (owner.size() != 1 || owner[0][0] != "t") {
        err = "模式 " + schema + " 不属于网关的登录";
        return LSQL_E_SQL;
    }
    std::vector<std::string> head = {
        "REVOKE ALL ON SCHEMA " + schema + " FROM PUBLIC",
        "GRANT USAGE ON SCHEMA " + schema + " TO " + Ident(role),
        "CREATE TABLE IF NOT EXISTS " + schema + ".gateway_key (k text NOT NULL)",
        "REVOKE ALL ON TABLE " + schema + ".gateway_key FROM PUBLIC, " + Ident(role),
    };
    for (const std::string& q : head)
        if (rc == 0)
            rc = PgRun(c, q, {}, nullptr, err);
    if (rc == 0)
        rc = PgRun(c,
                   "INSERT INTO " + schema + ".gateway_key SELECT $1 WHERE NOT EXISTS (SELECT 1 FROM " + schema +
                       ".gateway_key)",
                   {key}, nullptr, err);
    // No table the owner did not make is laid out.
    for (const SecretName& s : KeyedSecrets(rules))
        if (rc == 0)
            rc = SetClientTableAside(c, s.table, fromRestore, true, err);
    for (const GuardedTable& g : GuardedTables(rules))
        if (rc == 0)
            rc = SetClientTableAside(c, g.table, fromRestore, false, err);
    for (const SecretName& s : KeyedSecrets(rules))
        if (rc == 0)
            rc = LayOutSecret(c, s, role, err);
    if (rc == 0)
        rc = LayOutLevels(c, role, err);
    if (rc == 0)
        rc = LayOutGatewayWrite(c, role, err);
    for (const GuardedTable& g : GuardedTables(rules))
        if (rc == 0)
            rc = LayOutGuard(c, g, role, err);
    // The data role owns what it may create, so it needs the schema first.
    if (rc == 0)
        rc = PgRun(c, "GRANT USAGE, CREATE ON SCHEMA public TO " + Ident(role), {}, nullptr, err);
    std::vector<std::vector<std::string>> owned;
    if (rc == 0)
        rc = PgRun(c, OwnedByOwnerSql(rules), {}, &owned, err);
    for (const auto& o : owned) {
        if (rc != 0)
            break;
        const char* kind = o[1] == "v" ? "VIEW" : o[1] == "m" ? "MATERIALIZED VIEW"
                                              : o[1] == "S"   ? "SEQUENCE"
                                                              : "TABLE";
        rc = PgRun(c, std::string("ALTER ") + kind + " public." + Ident(o[0]) + " OWNER TO " + Ident(role), {}, nullptr,
                   err);
    }
    return rc;
}

// The layout in one transaction on the owner connection c; fromRestore:
// after the data role's restore, whose archive made the guarded tables.
int LayOut(PGconn* c, const Confinement& rules, std::string& err, bool fromRestore = false)
{
    std::string role;
    if (int rc = BeginLayout(c, rules, role, err))
        return rc;
    return EndLayout(c, LayOutSteps(c, rules, role, err, fromRestore), err);
}

// A temporary file of this process's own (an archive's folder may not be
// writable); the caller removes it.
bool TempFile(std::string& path, std::string& err)
{
    const char* tmp = std::getenv("TMPDIR");
    path = std::string(tmp && *tmp ? tmp : "/tmp") + "/mx_toc_XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        err = "cannot make a temporary file for the archive's contents";
        return false;
    }
    close(fd);
    return true;
}

// The entries of an archive's table of contents (pg_restore -l), its
// comment lines left out.
int ArchiveToc(const std::string& archive, const std::string& env, std::vector<std::string>& lines, std::string& err)
{
    std::string list;
    if (!TempFile(list, err))
        return LSQL_E_SQL;
    const int rc = RunTool({"pg_restore", "-l", "-f", list, archive}, env, err);
    if (FILE* f = rc == 0 ? std::fopen(list.c_str(), "r") : nullptr) {
        std::vector<char> line(65536);
        while (std::fgets(line.data(), static_cast<int>(line.size()), f))
            if (line[0] != ';' && line[0] != '\n')
                lines.emplace_back(line.data());
        std::fclose(f);
    }
    std::remove(list.c_str());
    return rc;
}

// What an entry "n; a b <kind> <schema> <name> <owner>" of a table of
// contents describes: the text from its kind on.
std::string TocEntry(std::string line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    std::size_t at = line.find("; ");
    if (at == std::string::npos)
        return std::string();
    at += 2;
    for (int i = 0; i < 2; ++i) {
        at = line.find(' ', at);
        if (at == std::string::npos)
            return std::string();
        ++at;
    }
    return line.substr(at);
}

// The secret tables an archive holds in the private schema, from entries
// "TABLE mx_secret name owner".
std::vector<std::string> ArchiveSecrets(const std::vector<std::string>& toc)
{
    std::vector<std::string> out;
    const std::string marker = std::string("TABLE ") + kSecretSchema + " ";
    for (const std::string& l : toc) {
        const std::string e = TocEntry(l);
        if (e.compare(0, marker.size(), marker) != 0)
            continue;
        const std::size_t to = e.find(' ', marker.size());
        const std::string name = e.substr(marker.size(), to == std::string::npos ? std::string::npos : to - marker.size());
        if (name != "gateway_key" && PlainName(name))
            out.push_back(name);
    }
    return out;
}

// Before a restore replaces the database: each secret table in the form the
// archive has it, behind a view in the private schema or a plain table of
// the public schema, so that the archive's own clean-up finds the kinds it
// drops; an archive without the layout takes the private schema with its key
// and functions too. Rows are moved, never dropped. One transaction.
int ShapeForArchive(PGconn* c, const std::vector<std::string>& archived, std::string& err)
{
    std::vector<std::vector<std::string>> tables, schema;
    if (PgRun(c,
              "SELECT c.relname::text FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
              "c.relnamespace WHERE n.nspname = $1 AND c.relkind = 'r' AND c.relname <> 'gateway_key'",
              {kSecretSchema}, &tables, err) != 0 ||
        PgRun(c, "SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = $1", {kSecretSchema}, &schema, err) != 0)
        return LSQL_E_SQL;
    auto inArchive = [&archived](const std::string& t) {
        for (const std::string& a : archived)
            if (a == t)
                return true;
        return false;
    };
    const std::string priv = std::string(kSecretSchema) + ".";
    int rc = PgRun(c, "BEGIN", {}, nullptr, err);
    if (rc == 0)
        rc = PgRun(c, "SET LOCAL search_path TO pg_catalog, pg_temp", {}, nullptr, err);
    for (const auto& t : tables) {
        if (rc != 0 || inArchive(t[0]))
            continue;
        // The restore replaces what was made over the view as well.
        if (RelKind(c, "public", t[0], err) == "v")
            rc = PgRun(c, "DROP VIEW public." + Ident(t[0]) + " CASCADE", {}, nullptr, err);
        if (rc == 0)
            rc = PgRun(c, "ALTER TABLE " + priv + Ident(t[0]) + " SET SCHEMA public", {}, nullptr, err);
    }
    for (const std::string& t : archived) {
        const std::string kind = rc == 0 ? RelKind(c, "public", t, err) : "";
        if (rc != 0 || (kind != "r" && kind != "p") || !RelKind(c, kSecretSchema, t, err).empty())
            continue;
        rc = PgRun(c, std::string("CREATE SCHEMA IF NOT EXISTS ") + kSecretSchema, {}, nullptr, err);
        if (rc == 0)
            rc = PgRun(c, "ALTER TABLE public." + Ident(t) + " SET SCHEMA " + kSecretSchema, {}, nullptr, err);
        if (rc == 0)
            rc = PgRun(c, "CREATE VIEW public." + Ident(t) + " AS SELECT * FROM " + priv + Ident(t), {}, nullptr, err);
    }
    if (rc == 0 && archived.empty() && !schema.empty())
        rc = PgRun(c, std::string("DROP SCHEMA ") + kSecretSchema + " CASCADE", {}, nullptr, err);
    if (rc == 0)
        rc = PgRun(c, "COMMIT", {}, nullptr, err);
    if (rc != 0) {
        PQclear(PQexec(c, "ROLLBACK"));
        return LSQL_E_SQL;
    }
    return 0;
}

// ---- a restore under the data role -------------------------------------------
//
// With a client login nothing of an archive runs under the owner login: its
// definitions (check constraints, index expressions, defaults, views) and
// its data are the clients' own, and a restore that ran them as the owner
// would lend them the owner's rights. So pg_restore connects as the client
// login acting as the data role, the owner's private schema set aside under
// kPriorSchema and an empty one of the data role's in its place for the
// archive's secret tables; afterwards the owner copies the secret tables'
// plain values into tables of its own and lays the secrets out again with a
// new key, never running or adopting anything the archive made.

constexpr const char kPriorSchema[] = "mx_secret_prior";
constexpr const char kRestoredSchema[] = "mx_secret_restored";

// The archive's entries pg_restore may run as the data role: not the
// schemas and extensions (the owner's), nor the archive's key.
bool DataRoleEntry(const std::string& line)
{
    const std::string e = TocEntry(line);
    for (const char* owners : {"SCHEMA ", "EXTENSION ", "COMMENT - EXTENSION ", "COMMENT - SCHEMA "})
        if (e.compare(0, std::strlen(owners), owners) == 0)
            return false;
    return e.find(std::string(" ") + kSecretSchema + " gateway_key ") == std::string::npos;
}

// Drops public.name whatever kind of relation it is ("" kind: none).
int DropPublic(PGconn* c, const std::string& name, std::string& err)
{
    const std::string kind = RelKind(c, "public", name, err);
    if (kind == "?")
        return LSQL_E_SQL;
    if (kind.empty())
        return 0;
    const char* what = kind == "v" ? "VIEW" : kind == "m" ? "MATERIALIZED VIEW"
                                          : kind == "f"   ? "FOREIGN TABLE"
                                          : kind == "S"   ? "SEQUENCE"
                                                          : "TABLE";
    return PgRun(c, std::string("DROP ") + what + " public." + Ident(name) + " CASCADE", {}, nullptr, err);
}

// Before the data role's restore (owner, one transaction): the layout made
// sure of, its secret views dropped, the private schema set aside and an
// empty schema of the data role's in its place.
int SetSecretsAside(PGconn* c, const Confinement& rules, std::string& role, std::string& err)
{
    if (int rc = LayOut(c, rules, err))
        return rc;
    if (int rc = BeginLayout(c, rules, role, err))
        return rc;
    int rc = 0;
    for (const SecretName& n : KeyedSecrets(rules))
        if (rc == 0 && RelKind(c, kSecretSchema, n.table, err) == "r" && RelKind(c, "public", n.table, err) == "v")
            rc = PgRun(c, "DROP VIEW public." + Ident(n.table) + " CASCADE", {}, nullptr, err);
    // The archive's clean-up drops and makes the guarded tables as the data
    // role; the layout after it takes them again.
    for (const GuardedTable& g : GuardedTables(rules))
        if (rc == 0 && RelKind(c, "public", g.table, err) == "r") {
            rc = PgRun(c, std::string("DROP TRIGGER IF EXISTS ") + kGuardTrigger + " ON public." + Ident(g.table), {},
                       nullptr, err);
            if (rc == 0)
                rc = PgRun(c, "ALTER TABLE public." + Ident(g.table) + " OWNER TO " + Ident(role), {}, nullptr, err);
        }
    if (rc == 0)
        rc = PgRun(c, std::string("ALTER SCHEMA ") + kSecretSchema + " RENAME TO " + kPriorSchema, {}, nullptr, err);
    if (rc == 0)
        rc = PgRun(c, std::string("CREATE SCHEMA ") + kSecretSchema + " AUTHORIZATION " + Ident(role), {}, nullptr, err);
    return EndLayout(c, rc, err);
}

// After a failed restore (owner): the archive's secrets dropped and the
// private schema set aside put back, laid out again.
int PutSecretsBack(PGconn* c, const Confinement& rules, std::string& err)
{
    std::string role;
    if (int rc = BeginLayout(c, rules, role, err))
        return rc;
    int rc = 0;
    for (const char* gone : {kSecretSchema, kRestoredSchema})
        if (rc == 0)
            rc = PgRun(c, std::string("DROP SCHEMA IF EXISTS ") + gone + " CASCADE", {}, nullptr, err);
    for (const SecretName& n : KeyedSecrets(rules))
        if (rc == 0 && !RelKind(c, kPriorSchema, n.table, err).empty())
            rc = DropPublic(c, n.table, err);
    if (rc == 0)
        rc = PgRun(c, std::string("ALTER SCHEMA ") + kPriorSchema + " RENAME TO " + kSecretSchema, {}, nullptr, err);
    if ((rc = EndLayout(c, rc, err)) != 0)
        return rc;
    return LayOut(c, rules, err, true);
}

// A table of the owner's at mx_secret.name holding the plain values of
// schema.name: its columns' names, types (built-in or an extension's),
// NOT NULL and primary key, nothing else of it (no default, check,
// trigger, index expression or rule). The source must be a plain table
// without row security or children, so that reading it runs nothing of
// the data role's.
int MakeSecretTable(PGconn* c, const char* schema, const std::string& name, const char* toSchema, std::string& list,
                    std::string& err, const std::string& toName)
{
    std::vector<std::vector<std::string>> rel, cols, key;
    if (PgRun(c,
              "SELECT c.oid::text, c.relkind::text, (c.relrowsecurity OR c.relforcerowsecurity OR c.relhassubclass)::text "
              "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = $1 "
              "AND c.relname = $2",
              {schema, name}, &rel, err) != 0)
        return LSQL_E_SQL;
    if (rel.size() != 1 || rel[0][1] != "r" || rel[0][2] != "false") {
        err = std::string("备份中的 ") + schema + "." + name + " 不是普通的表";
        return LSQL_E_SQL;
    }
    if (PgRun(c,
              "SELECT a.attname::text, pg_catalog.format_type(a.atttypid, a.atttypmod), a.attnotnull::text, "
              "(t.typtype = 'b' AND (t.typnamespace = 'pg_catalog'::pg_catalog.regnamespace OR EXISTS (SELECT 1 FROM "
              "pg_catalog.pg_depend d WHERE d.classid = 'pg_catalog.pg_type'::pg_catalog.regclass AND d.objid = t.oid "
              "AND d.deptype = 'e')))::text FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_type t ON t.oid = "
              "a.atttypid WHERE a.attrelid = $1::pg_catalog.oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY "
              "a.attnum",
              {rel[0][0]}, &cols, err) != 0 ||
        PgRun(c,
              "SELECT a.attname::text FROM pg_catalog.pg_constraint k CROSS JOIN LATERAL pg_catalog.unnest(k.conkey) "
              "WITH ORDINALITY u(n, i) JOIN pg_catalog.pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = u.n "
              "WHERE k.conrelid = $1::pg_catalog.oid AND k.contype = 'p' ORDER BY u.i",
              {rel[0][0]}, &key, err) != 0)
        return LSQL_E_SQL;
    std::string defs, pk;
    list.clear();
    for (const auto& col : cols) {
        if (col[3] != "true") {
            err = std::string("备份中的 ") + schema + "." + name + " 的列 " + col[0] + " 类型不合要求";
            return LSQL_E_SQL;
        }
        defs += (defs.empty() ? "" : ", ") + Ident(col[0]) + " " + col[1] + (col[2] == "true" ? " NOT NULL" : "");
        list += (list.empty() ? "" : ", ") + Ident(col[0]);
    }
    for (const auto& k : key)
        pk += (pk.empty() ? "" : ", ") + Ident(k[0]);
    if (!pk.empty())
        defs += ", PRIMARY KEY (" + pk + ")";
    return PgRun(c, std::string("CREATE TABLE ") + toSchema + "." + Ident(toName.empty() ? name : toName) + " (" + defs + ")",
                 {}, nullptr, err);
}

// MakeSecretTable into the private schema, with the source's rows.
int CopySecretTable(PGconn* c, const char* schema, const std::string& name, std::string& err)
{
    std::string list;
    if (int rc = MakeSecretTable(c, schema, name, kSecretSchema, list, err))
        return rc;
    return PgRun(c,
                 "INSERT INTO " + std::string(kSecretSchema) + "." + Ident(name) + " (" + list + ") SELECT " + list +
                     " FROM ONLY " + schema + "." + Ident(name),
                 {}, nullptr, err);
}

// The secret tables whose rows an archive holds, and where: the private
// schema, or the public one of an archive before the layout.
using HeldSecrets = std::vector<std::pair<std::string, const char*>>;

const char* HeldIn(const HeldSecrets& held, const std::string& table)
{
    for (const auto& h : held)
        if (h.first == table)
            return h.second;
    return nullptr;
}

// Between the data role's two runs (owner, one transaction): the archive's
// private schema and its secret tables of the public schema moved aside
// into kRestoredSchema, and in their places empty tables of the owner's,
// of the same columns, into which the data role may only insert: the
// second run fills them with the archive's rows, which no code of the
// archive or of the clients sees.
int MakeSecretTargets(PGconn* c, const Confinement& rules, const HeldSecrets& held, std::string& err)
{
    std::string role;
    if (int rc = BeginLayout(c, rules, role, err))
        return rc;
    const std::string restored = kRestoredSchema;
    int rc = PgRun(c, std::string("ALTER SCHEMA ") + kSecretSchema + " RENAME TO " + restored, {}, nullptr, err);
    if (rc == 0)
        rc = PgRun(c, std::string("CREATE SCHEMA ") + kSecretSchema, {}, nullptr, err);
    if (rc == 0)
        rc = PgRun(c, std::string("GRANT USAGE ON SCHEMA ") + kSecretSchema + " TO " + Ident(role), {}, nullptr, err);
    for (const auto& [table, at] : held) {
        if (rc != 0)
            break;
        if (std::strcmp(at, "public") == 0)
            rc = PgRun(c, "ALTER TABLE public." + Ident(table) + " SET SCHEMA " + restored, {}, nullptr, err);
        std::string list;
        if (rc == 0)
            rc = MakeSecretTable(c, kRestoredSchema, table, at, list, err);
        if (rc == 0)
            rc = PgRun(c, std::string("GRANT INSERT ON TABLE ") + at + "." + Ident(table) + " TO " + Ident(role), {},
                       nullptr, err);
    }
    return EndLayout(c, rc, err);
}

// After the data role's restore (owner, one transaction): the secret tables
// the second run filled moved into the private schema (without the
// archive's rows, the ones set aside copied), the archive's relations of
// their names dropped, the layout made with a new key, the archive's
// private schema and the one set aside dropped.
int TakeSecretsBack(PGconn* c, const Confinement& rules, const HeldSecrets& held, std::string& err)
{
    std::string role;
    if (int rc = BeginLayout(c, rules, role, err))
        return rc;
    int rc = 0;
    for (const SecretName& n : KeyedSecrets(rules)) {
        if (rc != 0)
            break;
        const char* at = HeldIn(held, n.table);
        const bool prior = !at && !RelKind(c, kPriorSchema, n.table, err).empty();
        if (at) {
            rc = PgRun(c, std::string("REVOKE ALL ON TABLE ") + at + "." + Ident(n.table) + " FROM " + Ident(role), {},
                       nullptr, err);
            if (rc == 0 && std::strcmp(at, "public") == 0)
                rc = PgRun(c, "ALTER TABLE public." + Ident(n.table) + " SET SCHEMA " + kSecretSchema, {}, nullptr, err);
        } else if (prior) {
            rc = CopySecretTable(c, kPriorSchema, n.table, err);
        }
        if (rc == 0 && (at || prior))
            rc = DropPublic(c, n.table, err);
    }
    if (rc == 0)
        rc = LayOutSteps(c, rules, role, err, true);
    for (const char* gone : {kRestoredSchema, kPriorSchema})
        if (rc == 0)
            rc = PgRun(c, std::string("DROP SCHEMA IF EXISTS ") + gone + " CASCADE", {}, nullptr, err);
    return EndLayout(c, rc, err);
}

// What a client is told of a statement the gateway's own watch stopped.
constexpr const char kTimeBoundText[] = "网关拒绝执行: 语句运行超过了时间限制 (MaxStatementSeconds)";
constexpr const char kValueBoundText[] = "网关拒绝执行: 结果中的一个值超过了大小限制 (MaxValueBytes)";

// The gateway's own watch over the statements of bounded sessions: one past
// its deadline is cancelled on the server, whatever the session set (a
// client may lift its own statement_timeout, never this). One thread for the
// process, started with the first watch.
class CPgWatchdog
{
public:
    using Clock = std::chrono::steady_clock;

    static CPgWatchdog& Get()
    {
        static CPgWatchdog* w = new CPgWatchdog();  // outlives static destruction order
        return *w;
    }

    uint64_t Watch(PGconn* c, Clock::time_point deadline, std::atomic<bool>* fired)
    {
        PGcancel* cancel = PQgetCancel(c);
        if (!cancel)
            return 0;
        std::lock_guard<std::mutex> lk(m_lock);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
        const uint64_t id = ++m_next;
        m_watched[id] = Entry{deadline, cancel, fired};
        m_changed.notify_one();
        return id;
    }

    void Unwatch(uint64_t id)
    {
        PGcancel* cancel = nullptr;
        {
            std::lock_guard<std::mutex> lk(m_lock);
            auto it = m_watched.find(id);
            if (it == m_watched.end())
                return;
            cancel = it->second.cancel;
            m_watched.erase(it);
        }
        PQfreeCancel(cancel);
    }

private:
    struct Entry
    {
        Clock::time_point deadline;
        PGcancel* cancel = nullptr;
        std::atomic<bool>* fired = nullptr;
    };

    void Run()
    {
        std::unique_lock<std::mutex> lk(m_lock);
        for (;;) {
            Clock::time_point next = Clock::now() + std::chrono::seconds(60);
            const Clock::time_point now = Clock::now();
            for (auto& [id, e] : m_watched) {
                if (e.cancel && e.deadline <= now) {
                    e.fired->store(true);
                    char why[256];
                    PQcancel(e.cancel, why, sizeof why);
                    e.deadline = Clock::time_point::max();  // once
                } else if (e.deadline < next) {
                    next = e.deadline;
                }
            }
            m_changed.wait_until(lk, next);
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<uint64_t, Entry> m_watched;
    uint64_t m_next = 0;
    std::thread m_thread;
};

// A statement of a bounded session under the watch while it lives.
class CPgWatch
{
public:
    CPgWatch(PGconn* c, int seconds, std::atomic<bool>& fired)
    {
        if (seconds > 0)
            m_id = CPgWatchdog::Get().Watch(c, CPgWatchdog::Clock::now() + std::chrono::seconds(seconds), &fired);
    }
    ~CPgWatch()
    {
        if (m_id)
            CPgWatchdog::Get().Unwatch(m_id);
    }
    CPgWatch(const CPgWatch&) = delete;
    CPgWatch& operator=(const CPgWatch&) = delete;

private:
    uint64_t m_id = 0;
};

class PgEngine final : public Engine
{
public:
    // key: the database's gateway key for the secrets of laid (their read
    // and write functions exist), on a session of the client login.
    PgEngine(PGconn* c, std::string pwd, bool confined, std::string key = std::string(),
             std::vector<SecretName> laid = {})
        : m_conn(c), m_pwd(std::move(pwd)), m_confined(confined), m_key(std::move(key)), m_laid(std::move(laid))
    {
        ResultSet rs;
        std::string err;
        if (Run("SELECT oid FROM pg_type WHERE typname = 'citext'", {}, &rs, err) == 0 && rs.rows == 1)
            m_citext = static_cast<Oid>(std::stoul(rs.cells[0].data));
    }
    ~PgEngine() override
    {
        m_cache.Forget();  // the server drops them with the connection
        PQfinish(m_conn);
    }

    EngineKind Kind() const override { return EngineKind::Postgres; }

    int Revive(bool inTrans, std::string& err) override
    {
        if (PQstatus(m_conn) == CONNECTION_OK && !EndedWhileIdle())
            return 0;
        PQreset(m_conn);
        m_cache.Forget();  // prepared statements died with the old connection
        m_dropped.clear();
        if (PQstatus(m_conn) != CONNECTION_OK) {
            err = ConnError(m_conn);
            return LSQL_E_OPEN;
        }
        m_sentLevel = -1;  // a new server session has no level yet
        SendLevel();
        if (inTrans) {
            err = "the connection to the server was lost and the transaction rolled back";
            return LSQL_E_SQL;
        }
        return 0;
    }
    std::string Placeholder(int n) const override { return "$" + FormatInt(n); }

    // A connection the server ended while it was idle (a restart of the
    // server, a terminated backend) still says it is fine until it is used,
    // but its farewell or its closed socket already waits to be read: read
    // it before a statement is sent, so that the statement runs on a new
    // connection instead of failing, and its caller never takes the failure
    // for an empty result.
    bool EndedWhileIdle()
    {
        // The farewell message and the end of the stream may come in two
        // reads; a few reads of what is already there tell.
        for (int reads = 0; reads < 4 && PQstatus(m_conn) == CONNECTION_OK; ++reads) {
            const int fd = PQsocket(m_conn);
            if (fd < 0)
                return true;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0)
                return false;
            PQconsumeInput(m_conn);
            while (PGnotify* n = PQnotifies(m_conn))
                PQfreemem(n);
        }
        return PQstatus(m_conn) != CONNECTION_OK;
    }

    // On a confined connection its own statements name the database's own
    // tables, never a temporary table or a schema of the same name that a
    // client made: the search path is the public schema's (the temporary one
    // last) until they end, then the client's again.
    void TrustSecrets(bool open) override
    {
        if (!m_confined)
            return;
        m_trusted = open;
        SendLevel();
        // The client's message level goes to warning too: no plan or parse
        // tree of the gateway's own statements (which carry the key as a
        // value) reaches the client as a log message.
        if (open) {
            PGresult* r = PQexec(m_conn, "SELECT current_setting('search_path'), current_setting('client_min_messages')");
            const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
            m_clientPath = ok ? PQgetvalue(r, 0, 0) : "";
            m_clientMessages = ok ? PQgetvalue(r, 0, 1) : "";
            PQclear(r);
            PQclear(PQexec(m_conn, "SET client_min_messages TO warning"));
            PQclear(PQexec(m_conn, "SET search_path TO public, pg_temp"));
            return;
        }
        const char* values[] = {m_clientPath.c_str(), m_clientMessages.c_str()};
        PQclear(m_clientPath.empty()
                    ? PQexec(m_conn, "RESET search_path")
                    : PQexecParams(m_conn, "SELECT set_config('search_path', $1, false)", 1, nullptr, values, nullptr,
                                   nullptr, 0));
        if (!m_clientMessages.empty())
            PQclear(PQexecParams(m_conn, "SELECT set_config('client_min_messages', $1, false)", 1, nullptr, values + 1,
                                 nullptr, nullptr, 0));
    }

    // On a session of the client login the level of the guarded writes and
    // the row guard's names live on the server, where the guard triggers
    // read them (set by the key, so never by a client's statement).
    void AllowGuardedWrites(int level) override
    {
        m_level = level;
        SendLevel();
    }

    // Each table as the session's statements name it (to_regclass follows
    // their search path): its statistics gathered when the rows changed
    // since the last gathering reach 1,000 and a twentieth of its live rows,
    // and its dead row versions vacuumed with them when they reach 1,000 and
    // a fifth of the live rows (a table whose rows are rewritten in place).
    // The name is the catalog's own, quoted. A table another session is
    // vacuuming or gathering (the server's autovacuum) is skipped, never
    // waited for; one the login does not own is left to the server (ANALYZE
    // and VACUUM only warn).
    int RefreshStatistics(const std::vector<std::string>& tables, std::string& err) override
    {
        // A table skipped for a lock another holds (the server's own
        // autovacuum at work on it) is the rule working, not news: while the
        // work runs the session's message level is lowered, so the server's
        // warning stays off the program's error output; it is given back at
        // the end. was: the level before, empty while not lowered.
        std::string was;
        int rc = 0;
        ResultSet none;
        for (const std::string& t : tables) {
            ResultSet rs;
            if ((rc = Run("SELECT c.oid::pg_catalog.regclass::pg_catalog.text, CASE WHEN s.n_dead_tup >= 1000 + "
                          "GREATEST(s.n_live_tup, 0) / 5 THEN 1 ELSE 0 END, CASE WHEN s.n_mod_since_analyze >= "
                          "1000 + GREATEST(s.n_live_tup, 0) / 20 THEN 1 ELSE 0 END, "
                          "pg_catalog.current_setting('client_min_messages') FROM pg_catalog.pg_class c JOIN "
                          "pg_catalog.pg_stat_all_tables s ON s.relid = c.oid WHERE c.oid = "
                          "pg_catalog.to_regclass($1) AND c.relkind = 'r'",
                          {t}, &rs, err)) != 0)
                break;
            if (rs.rows != 1)
                continue;
            const bool vacuum = rs.cells[1].data == "1", gather = rs.cells[2].data == "1";
            if (!vacuum && !gather)
                continue;
            if (was.empty()) {
                if ((rc = Run("SET client_min_messages = error", {}, &none, err)) != 0)
                    break;
                was = rs.cells[3].data;
            }
            const std::string sql = (vacuum ? "VACUUM (ANALYZE, SKIP_LOCKED) " : "ANALYZE (SKIP_LOCKED) ") + rs.cells[0].data;
            if ((rc = Run(sql, {}, &none, err)) != 0)
                break;
        }
        if (!was.empty()) {
            std::string resetErr;
            const int reset = Run("SELECT pg_catalog.set_config('client_min_messages', $1, false)", {was}, &none, resetErr);
            if (rc == 0 && reset != 0) {
                err = resetErr;
                rc = reset;
            }
        }
        return rc;
    }

    // The gateway's write of guarded rows: on a session with the layout
    // through the owner's function with the key (the values as one text
    // array, $1[n]); else as a plain bound statement ($n).
    int TrustedWrite(const std::string& sql, const std::vector<Param>& values, std::string& err) override
    {
        std::string text;
        for (std::size_t i = 0; i < sql.size(); ++i) {
            if (sql[i] == '?' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
                std::size_t end = i + 1;
                while (end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end])))
                    ++end;
                const std::string n = sql.substr(i + 1, end - i - 1);
                text += m_key.empty() ? "$" + n : "$1[" + n + "]";
                i = end - 1;
            } else {
                text += sql[i];
            }
        }
        if (m_key.empty())
            return ExecParams(text, values, err);
        std::string array = "{";
        for (const Param& v : values) {
            array += array.size() > 1 ? "," : "";
            if (v.type == Param::NUL) {
                array += "NULL";
                continue;
            }
            array += '"';
            for (char ch : v.s)
                array += ch == '"' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch);
            array += '"';
        }
        array += "}";
        ResultSet rs;
        return Run(std::string("SELECT ") + kSecretSchema + ".gateway_write($1, $2, $3)", {m_key, text, array}, &rs, err);
    }

    // Sends the level now in force when it differs from the one last sent.
    // One set inside the client's transaction goes or stays with it, so it
    // is sent again at the next call until one is sent outside a transaction.
    void SendLevel()
    {
        if (m_key.empty())
            return;
        const int level = m_trusted ? kTrustedLevel : m_level;
        if (!m_levelDirty && level == m_sentLevel)
            return;
        const bool inTrans = PQtransactionStatus(m_conn) != PQTRANS_IDLE;
        ResultSet rs;
        std::string err;
        const int rc = Run(std::string("SELECT ") + kSecretSchema + ".set_level($1, $2, $3, $4)",
                           {m_key, FormatInt(level), "true", "{}"}, &rs, err);
        m_sentLevel = level;
        m_levelDirty = rc != 0 || inTrans;
        m_levelFailed = rc != 0;
    }

    // While the level could not be sent (the client's transaction failed,
    // so the server keeps the one before) only the end of that transaction
    // runs; then the level is sent again. Else err says why not.
    bool LevelHolds(const std::string& sql, std::string& err)
    {
        if (m_key.empty() || !m_levelFailed)
            return true;
        SendLevel();
        if (!m_levelFailed)
            return true;
        std::string word;
        for (char ch : sql)
            if (!std::isspace(static_cast<unsigned char>(ch)) && ch != ';')
                word += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (word == "ROLLBACK" || word == "ABORT" || word == "COMMIT" || word == "END")
            return true;
        err = "网关拒绝执行: 失败的事务结束之前，会话只能回滚 (ROLLBACK)";
        return false;
    }

    // On a session of the client login the secrets of the layout are read
    // and written by their functions, with the key bound as a value.
    const SecretName* Laid(const std::string& table, const std::string& column) const
    {
        if (m_key.empty())
            return nullptr;
        for (const SecretName& n : m_laid)
            if (n.table == Lower(table) && n.column == Lower(column))
                return &n;
        return nullptr;
    }

    int ReadSecret(const std::string& table, const std::string& column, const std::string& rowKey, std::int64_t id,
                   std::string& value, std::string& err) override
    {
        const SecretName* n = Laid(table, column);
        if (!n || n->rowKey != Lower(rowKey))
            return Engine::ReadSecret(table, column, rowKey, id, value, err);
        ResultSet rs;
        const int rc = Run("SELECT " + n->ReadFn() + "($1, $2)", {m_key, FormatInt(id)}, &rs, err);
        value = rc == 0 && rs.rows > 0 ? rs.cells[0].data : std::string();
        return rc;
    }

    int WriteSecret(const std::string& table, const std::string& column, const std::string& rowKey, std::int64_t id,
                    const std::string& value, std::string& err) override
    {
        const SecretName* n = Laid(table, column);
        if (!n || n->rowKey != Lower(rowKey))
            return Engine::WriteSecret(table, column, rowKey, id, value, err);
        ResultSet rs;
        return Run("SELECT " + n->WriteFn() + "($1, $2, $3)", {m_key, FormatInt(id), value}, &rs, err);
    }

    int Secure(const Confinement& rules, std::string& err) override
    {
        if (rules.clientUser.empty())
            return 0;
        m_cache.Clear();
        return LayOut(m_conn, rules, err);
    }

    TransState Transaction() const override
    {
        switch (PQtransactionStatus(m_conn)) {
        case PQTRANS_ACTIVE:
        case PQTRANS_INTRANS: return TRANS_OPEN;
        case PQTRANS_INERROR: return TRANS_ABORTED;
        default: return TRANS_NONE;  // idle, or the connection is gone
        }
    }

    int Exec(const std::string& text, std::string& err) override
    {
        std::string mapped;
        const std::string& sql = MapMoneySum(text, mapped) ? mapped : text;
        // A multi-statement text runs as one implicit transaction.
        if (ChangesSchema(sql.c_str()))
            m_cache.Clear();
        if (!LevelHolds(sql, err))
            return LSQL_E_SQL;
        CPgWatch watch(m_conn, m_watchSeconds, m_watchFired);
        // A guarded table is the owner's: a new column of the system's own
        // kinds is added by the owner's function, on the session's level.
        std::string gTable, gColumn, gType;
        if (!m_key.empty() && GuardedAddColumn(sql, m_guardedTables, gTable, gColumn, gType)) {
            ResultSet rs;
            return Watched(Run(std::string("SELECT ") + kSecretSchema + ".add_column_" + gTable + "($1, $2, $3)",
                               {m_key, gColumn, gType}, &rs, err),
                           err);
        }
        PGresult* r = PQexec(m_conn, sql.c_str());
        if (sql == "COMMIT" && PQresultStatus(r) == PGRES_COMMAND_OK && std::strcmp(PQcmdStatus(r), "ROLLBACK") == 0) {
            // The engine ends a failed transaction with ROLLBACK and calls it success.
            PQclear(r);
            err = "the transaction failed and was rolled back";
            if (m_levelFailed)
                SendLevel();
            return LSQL_E_SQL;
        }
        const int rc = Watched(Check(r, err), err);
        if (m_levelFailed)
            SendLevel();
        return rc;
    }

    int ExecParams(const std::string& text, const std::vector<Param>& params, std::string& err) override
    {
        std::string mapped;
        const std::string& sql = MapMoneySum(text, mapped) ? mapped : text;
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size());
        std::vector<int> lengths(params.size()), formats(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            const Param& p = params[i];
            switch (p.type) {
            case Param::INT: texts[i] = FormatInt(p.i); break;
            case Param::REAL: texts[i] = FormatReal(p.d); break;
            case Param::TEXT: texts[i] = p.s.substr(0, p.s.find('\0')); break;
            case Param::BLOB:
                texts[i] = p.s;
                formats[i] = 1;
                break;
            default: break;
            }
            values[i] = p.type == Param::NUL ? nullptr : texts[i].data();
            lengths[i] = static_cast<int>(texts[i].size());
        }
        std::string name;
        if (!LevelHolds(sql, err))
            return LSQL_E_SQL;
        CPgWatch watch(m_conn, m_watchSeconds, m_watchFired);
        if (PGresult* refused = Prepared(sql, static_cast<int>(params.size()), name))
            return Watched(Check(refused, err), err);
        PGresult* r = name.empty() ? PQexecParams(m_conn, sql.c_str(), static_cast<int>(params.size()), nullptr,
                                                  values.data(), lengths.data(), formats.data(), 0)
                                   : PQexecPrepared(m_conn, name.c_str(), static_cast<int>(params.size()), values.data(),
                                                    lengths.data(), formats.data(), 0);
        return Watched(Check(r, err), err);
    }

    int Query(const std::string& text, ResultSet& out, std::string& err) override
    {
        std::string mapped;
        const std::string& sql = MapMoneySum(text, mapped) ? mapped : text;
        if (!LevelHolds(sql, err))
            return LSQL_E_SQL;
        CPgWatch watch(m_conn, m_watchSeconds, m_watchFired);
        return Watched(Run(sql, {}, &out, err), err);
    }

    // The watch of the statements of a session bounded to seconds (0: none).
    void SetWatch(int seconds) { m_watchSeconds = seconds; }
    // The guarded tables of the public schema (their new columns are the owner's to add).
    void SetGuardedTables(std::vector<std::string> tables) { m_guardedTables = std::move(tables); }
    // The largest value a result may bring (0: any).
    void SetMaxValue(long long bytes) { m_maxValue = bytes; }

    int Describe(const std::string& text, std::vector<Column>& out, std::string& err) override
    {
        std::string mapped;
        const std::string& sql = MapMoneySum(text, mapped) ? mapped : text;
        PGresult* r = PQprepare(m_conn, "", sql.c_str(), 0, nullptr);
        if (Check(r, err) != 0)
            return LSQL_E_SQL;
        r = PQdescribePrepared(m_conn, "");
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            err = ConnError(m_conn);
            PQclear(r);
            return LSQL_E_SQL;
        }
        DescribeResult(r, out);
        std::vector<std::pair<Oid, int>> origin;
        for (int c = 0; c < PQnfields(r); ++c)
            origin.emplace_back(PQftable(r, c), PQftablecol(r, c));
        PQclear(r);
        AddTableFacts(origin, out);
        return 0;
    }

    int Tables(std::vector<std::string>& out, std::string& err) override
    {
        ResultSet rs;
        // A secret table's view stands for the table.
        int rc = Run("SELECT table_name::text FROM information_schema.tables WHERE table_schema = current_schema() "
                     "AND (table_type = 'BASE TABLE' OR (table_type = 'VIEW' AND EXISTS (SELECT 1 FROM pg_class c "
                     "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = '" +
                         std::string(kSecretSchema) + "' AND c.relname = table_name))) ORDER BY 1",
                     {}, &rs, err);
        for (const Value& v : rs.cells)
            out.push_back(v.data);
        return rc;
    }

    int TableColumns(const std::string& table, std::vector<TableColumn>& out, std::string& err) override
    {
        ResultSet rs;
        int rc = Run("SELECT a.attname::text, format_type(a.atttypid, a.atttypmod), "
                     "CASE WHEN a.attidentity <> '' OR COALESCE(pg_get_expr(d.adbin, d.adrelid), '') LIKE 'nextval(%' "
                     "THEN 1 ELSE 0 END "
                     "FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                     "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
                     {table}, &rs, err);
        return rc ? rc : ColumnsFromCatalog(rs, table, out, err);
    }

    // A CREATE TABLE text rebuilt from the catalog (the engine keeps none).
    int TableSql(const std::string& table, std::string& out, std::string& err) override
    {
        ResultSet cols, cons;
        int rc = Run("SELECT a.attname::text, format_type(a.atttypid, a.atttypmod), "
                     "CASE WHEN a.attidentity <> '' THEN ' GENERATED BY DEFAULT AS IDENTITY' ELSE '' END || "
                     "CASE WHEN a.attnotnull THEN ' NOT NULL' ELSE '' END || "
                     "COALESCE(' DEFAULT ' || pg_get_expr(d.adbin, d.adrelid), '') "
                     "FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                     "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
                     {table}, &cols, err);
        if (rc == 0)
            rc = Run("SELECT conname::text, pg_get_constraintdef(oid) FROM pg_constraint "
                     "WHERE conrelid = to_regclass($1) ORDER BY conname",
                     {table}, &cons, err);
        if (rc != 0)
            return rc;
        if (cols.rows == 0) {
            err = "no such table: " + table;
            return LSQL_E_NOTFOUND;
        }
        out = "CREATE TABLE " + table + " (";
        for (int r = 0; r < cols.rows; ++r)
            out += std::string(r ? ",\n  " : "\n  ") + cols.cells[r * 3].data + " " + cols.cells[r * 3 + 1].data +
                   cols.cells[r * 3 + 2].data;
        for (int r = 0; r < cons.rows; ++r)
            out += ",\n  CONSTRAINT " + cons.cells[r * 2].data + " " + cons.cells[r * 2 + 1].data;
        out += "\n)";
        return 0;
    }

    int Backup(const std::string& file, std::string& err) override
    {
        // Without owners and privileges: the roles of one server mean nothing
        // on another, and the gateway lays the privileges out again.
        return RunTool({"pg_dump", "-Fc", "--no-owner", "--no-privileges", "-f", mx::ToUtf8(file),
                        "--dbname=" + ConnText()},
                       PasswordEnv(), err);
    }

    int Restore(const std::string& file, const Confinement& rules, std::string& err) override
    {
        m_cache.Clear();
        std::vector<std::string> toc;
        if (int rc = ArchiveToc(mx::ToUtf8(file), PasswordEnv(), toc, err))
            return rc;
        if (!rules.clientUser.empty())
            return RestoreAsDataRole(file, toc, rules, err);
        if (int rc = ShapeForArchive(m_conn, ArchiveSecrets(toc), err))
            return rc;
        return RunTool({"pg_restore", "--clean", "--if-exists", "--no-owner", "--no-privileges",
                        "--single-transaction", "--dbname=" + ConnText(), mx::ToUtf8(file)},
                       PasswordEnv(), err);
    }

private:
    // The restore of a gateway with a client login: the archive's entries
    // run by pg_restore as the client login acting as the data role, the
    // secrets set aside before and taken back by the owner after it.
    int RestoreAsDataRole(const std::string& file, const std::vector<std::string>& toc, const Confinement& rules,
                          std::string& err)
    {
        // The first run makes everything but the secret tables' rows, the
        // second loads those alone into the owner's tables.
        std::vector<std::string> first, second;
        HeldSecrets held;
        for (const std::string& line : toc) {
            if (!DataRoleEntry(line))
                continue;
            const std::string e = TocEntry(line);
            bool secret = false;
            for (const SecretName& n : KeyedSecrets(rules))
                for (const char* at : {kSecretSchema, "public"})
                    if (!secret && e.compare(0, std::string("TABLE DATA ").size(), "TABLE DATA ") == 0 &&
                        e.compare(11, std::strlen(at) + n.table.size() + 2, std::string(at) + " " + n.table + " ") == 0 &&
                        !HeldIn(held, n.table)) {
                        held.emplace_back(n.table, at);
                        secret = true;
                    }
            (secret ? second : first).push_back(line);
        }
        std::string lists[2], role;
        int rc = 0;
        for (int i = 0; i < 2 && rc == 0; ++i) {
            FILE* f = TempFile(lists[i], err) ? std::fopen(lists[i].c_str(), "w") : nullptr;
            bool written = f != nullptr;
            for (const std::string& line : i == 0 ? first : second)
                written = written && std::fputs(line.c_str(), f) >= 0;
            if ((f && std::fclose(f) != 0) || !written) {
                err = "cannot write the archive's list of entries";
                rc = LSQL_E_SQL;
            }
        }
        const std::string env = rules.clientPwd.empty() ? std::string() : "PGPASSWORD=" + rules.clientPwd;
        auto run = [&](const std::string& list, bool clean) {
            std::vector<std::string> args = {"pg_restore", "--no-owner", "--no-privileges", "--single-transaction",
                                             "--role=" + role, "-L", list, "--dbname=" + ConnText(rules.clientUser),
                                             mx::ToUtf8(file)};
            if (clean)
                args.insert(args.begin() + 1, {"--clean", "--if-exists"});
            else
                args.insert(args.begin() + 1, "--data-only");
            return RunTool(args, env, err);
        };
        if (rc == 0 && (rc = SetSecretsAside(m_conn, rules, role, err)) == 0) {
            rc = run(lists[0], true);
            if (rc == 0)
                rc = MakeSecretTargets(m_conn, rules, held, err);
            if (rc == 0 && !second.empty())
                rc = run(lists[1], false);
            if (rc == 0)
                rc = TakeSecretsBack(m_conn, rules, held, err);
            std::string undo;
            if (rc != 0 && PutSecretsBack(m_conn, rules, undo) != 0)
                err += "; " + undo;
        }
        for (const std::string& l : lists)
            if (!l.empty())
                std::remove(l.c_str());
        return rc;
    }

    // The name of the statement prepared for sql on this connection, preparing
    // it on first use. An empty name (a transaction the engine has aborted)
    // runs the text unprepared as before; a refused prepare is returned, its
    // error being the one the unprepared text gets.
    PGresult* Prepared(const std::string& sql, int nParams, std::string& name)
    {
        if (PQtransactionStatus(m_conn) == PQTRANS_INERROR)
            return nullptr;
        for (const std::string& gone : m_dropped)
            PQclear(PQexec(m_conn, ("DEALLOCATE " + gone).c_str()));
        m_dropped.clear();
        if (std::optional<std::string> kept = m_cache.Take(sql)) {
            name = *kept;
            m_cache.Give(sql, std::move(*kept));
            return nullptr;
        }
        const std::string fresh = "mx_ps_" + FormatInt(++m_prepared);
        PGresult* r = PQprepare(m_conn, fresh.c_str(), sql.c_str(), nParams, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            return r;
        PQclear(r);
        name = fresh;
        m_cache.Give(sql, fresh);
        return nullptr;
    }

    // A statement no longer kept: deallocated now, or once the engine takes
    // commands again when its transaction is aborted.
    void Drop(std::string& name)
    {
        if (PQtransactionStatus(m_conn) == PQTRANS_INERROR)
            m_dropped.push_back(name);
        else
            PQclear(PQexec(m_conn, ("DEALLOCATE " + name).c_str()));
    }

    std::string PasswordEnv() const { return m_pwd.empty() ? std::string() : "PGPASSWORD=" + m_pwd; }

    // The live connection's settings as a conninfo, without the password
    // (another login's when user is given).
    std::string ConnText(const std::string& user = std::string()) const
    {
        std::string s;
        auto add = [&s](const char* k, const char* v) {
            if (!v || !*v)
                return;
            s += std::string(s.empty() ? "" : " ") + k + "='";
            for (const char* p = v; *p; ++p) {
                if (*p == '\'' || *p == '\\')
                    s += '\\';
                s += *p;
            }
            s += "'";
        };
        add("host", PQhost(m_conn));
        add("port", PQport(m_conn));
        add("user", user.empty() ? PQuser(m_conn) : mx::ToUtf8(user).c_str());
        add("dbname", PQdb(m_conn));
        return s;
    }

    // A failure the gateway's watch caused says so.
    int Watched(int rc, std::string& err)
    {
        if (m_watchFired.exchange(false) && rc != 0)
            err = kTimeBoundText;
        return rc;
    }

    int Check(PGresult* r, std::string& err)
    {
        const ExecStatusType st = PQresultStatus(r);
        const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY;
        if (!ok)
            err = r ? ConnError(m_conn) : std::string("no result");
        PQclear(r);
        return ok ? 0 : LSQL_E_SQL;
    }

    // Runs a query whose rows arrive one at a time (libpq's single-row
    // mode): each is copied into out and let go, so the result is held once,
    // and its memory is asked of the process's result room as it grows. A
    // value past the bound or a result without room is refused with its
    // error; the rows still to come are read and dropped (a cancel could
    // reach the session's next statement instead).
    int Run(const std::string& sql, const std::vector<std::string>& params, ResultSet* out, std::string& err)
    {
        std::vector<const char*> values;
        for (const std::string& p : params)
            values.push_back(p.c_str());
        if (!PQsendQueryParams(m_conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                               values.empty() ? nullptr : values.data(), nullptr, nullptr, 0)) {
            err = ConnError(m_conn);
            return LSQL_E_SQL;
        }
        PQsetSingleRowMode(m_conn);
        CResultRoom room;
        const char* refused = nullptr;
        int rc = 0;
        bool described = false;
        while (PGresult* r = PQgetResult(m_conn)) {
            const ExecStatusType st = PQresultStatus(r);
            if ((st == PGRES_SINGLE_TUPLE || st == PGRES_TUPLES_OK) && !described) {
                DescribeResult(r, out->cols);
                described = true;
            }
            if (st == PGRES_SINGLE_TUPLE && !refused && rc == 0)
                refused = TakeRow(r, room, *out);
            else if (st != PGRES_SINGLE_TUPLE && st != PGRES_TUPLES_OK && rc == 0 && !refused) {
                rc = Check(r, err);  // an error, or a statement without rows
                continue;
            }
            PQclear(r);
        }
        if (refused) {
            err = refused;
            rc = LSQL_E_SQL;
        }
        if (rc != 0) {
            out->cells.clear();
            out->rows = 0;
        }
        return rc;
    }

    // Copies the one row of r into out; the refusal's text when a value
    // passes the bound or the room is refused.
    const char* TakeRow(PGresult* r, CResultRoom& room, ResultSet& out) const
    {
        const int n = PQnfields(r);
        std::size_t bytes = 0;
        for (int c = 0; c < n; ++c) {
            const int len = PQgetlength(r, 0, c);
            if (m_maxValue > 0 && len > m_maxValue)
                return kValueBoundText;
            bytes += static_cast<std::size_t>(len);
        }
        if (!room.Take(bytes, static_cast<std::size_t>(n)))
            return kResultRoomText;
        for (int c = 0; c < n; ++c)
            out.cells.push_back(ReadCell(r, 0, c, PQftype(r, c)));
        ++out.rows;
        return nullptr;
    }

    static Value ReadCell(PGresult* r, int row, int c, Oid type)
    {
        Value v;
        if (PQgetisnull(r, row, c))
            return v;
        const char* t = PQgetvalue(r, row, c);
        const int len = PQgetlength(r, row, c);
        switch (type) {
        case OID_INT2:
        case OID_INT4:
        case OID_INT8:
            v.type = Value::INT;
            v.data.assign(t, static_cast<std::size_t>(len));
            break;
        case OID_BOOL:
            v.type = Value::INT;
            v.data = t[0] == 't' ? "1" : "0";
            break;
        case OID_FLOAT4:
        case OID_FLOAT8:
        case OID_NUMERIC:
            v.type = Value::REAL;
            v.data.assign(t, static_cast<std::size_t>(len));
            break;
        case OID_BYTEA:
            v.type = Value::BLOB;
            v.data = DecodeBytea(t, len);
            break;
        default:
            v.type = Value::TEXT;
            v.data.assign(t, static_cast<std::size_t>(len));
            break;
        }
        return v;
    }

    void DescribeResult(PGresult* r, std::vector<Column>& out) const
    {
        const int n = PQnfields(r);
        for (int c = 0; c < n; ++c) {
            Column col;
            col.name = PQfname(r, c);
            const Oid t = PQftype(r, c);
            const int mod = PQfmod(r, c);
            switch (t) {
            case OID_BOOL: Set(col, KIND_SMALL, ODBC_BIT, 1, "boolean"); break;
            case OID_INT2: Set(col, KIND_SMALL, ODBC_SMALLINT, 5, "smallint"); break;
            case OID_INT4: Set(col, KIND_INT, ODBC_INTEGER, 10, "integer"); break;
            case OID_INT8: Set(col, KIND_INT, ODBC_BIGINT, 19, "bigint"); break;
            case OID_FLOAT4: Set(col, KIND_REAL, ODBC_REAL, 7, "real"); break;
            case OID_FLOAT8: Set(col, KIND_REAL, ODBC_DOUBLE, 15, "double precision"); break;
            case OID_NUMERIC:
                Set(col, KIND_MONEY, ODBC_NUMERIC, mod >= 4 ? ((mod - 4) >> 16) & 0xffff : 38, "numeric");
                col.scale = mod >= 4 ? (mod - 4) & 0xffff : 0;
                break;
            case OID_DATE: Set(col, KIND_DATE, ODBC_DATE, 10, "date"); break;
            case OID_TIMESTAMP:
            case OID_TIMESTAMPTZ: Set(col, KIND_DATE, ODBC_TIMESTAMP, 19, "timestamp"); break;
            case OID_BYTEA: Set(col, KIND_BLOB, ODBC_LONGVARBINARY, 0x7fffffff, "bytea"); break;
            case OID_VARCHAR: Set(col, KIND_TEXT, ODBC_VARCHAR, mod >= 4 ? mod - 4 : 0, "varchar"); break;
            case OID_BPCHAR: Set(col, KIND_TEXT, ODBC_CHAR, mod >= 4 ? mod - 4 : 0, "char"); break;
            default:
                Set(col, KIND_TEXT, ODBC_LONGVARCHAR, 0x7fffffff, t == m_citext ? "citext" : "text");
                break;
            }
            out.push_back(std::move(col));
        }
    }

    // Nullability of columns that come straight from a table, and the
    // length of citext columns from their "char_length(col) <= n" check.
    void AddTableFacts(const std::vector<std::pair<Oid, int>>& origin, std::vector<Column>& out)
    {
        std::string rels;
        for (const auto& o : origin)
            if (o.first != InvalidOid)
                rels += (rels.empty() ? "" : ",") + FormatInt(o.first);
        if (rels.empty())
            return;
        ResultSet rs;
        std::string err;
        if (Run("SELECT a.attrelid::int8, a.attnum::int4, CASE WHEN a.attnotnull THEN 0 ELSE 1 END, "
                "(SELECT pg_get_constraintdef(c.oid) FROM pg_constraint c WHERE c.conrelid = a.attrelid "
                "AND c.contype = 'c' AND c.conkey = ARRAY[a.attnum] LIMIT 1) "
                "FROM pg_attribute a WHERE a.attrelid IN (" +
                    rels + ") AND a.attnum > 0",
                {}, &rs, err) != 0)
            return;
        for (std::size_t c = 0; c < origin.size() && c < out.size(); ++c)
            for (int r = 0; r < rs.rows; ++r) {
                const Value* row = &rs.cells[static_cast<std::size_t>(r) * 4];
                if (row[0].data != FormatInt(origin[c].first) || row[1].data != FormatInt(origin[c].second))
                    continue;
                out[c].nullable = row[2].data == "1" ? 1 : 0;
                const std::size_t le = row[3].data.find("<= ");
                if (out[c].typeName == "citext" && row[3].data.find("char_length(") != std::string::npos &&
                    le != std::string::npos) {
                    out[c].odbcType = ODBC_VARCHAR;
                    out[c].width = std::atoi(row[3].data.c_str() + le + 3);
                }
            }
    }

    static void Set(Column& c, int kind, SHORT odbc, LONG width, const char* name)
    {
        c.kind = kind;
        c.odbcType = odbc;
        c.width = width;
        c.typeName = name;
    }

    PGconn* m_conn;
    int m_watchSeconds = 0;                 // SetWatch
    long long m_maxValue = 0;               // SetMaxValue
    std::atomic<bool> m_watchFired{false};  // the watch stopped the statement
    std::string m_pwd;
    bool m_confined = false;
    std::string m_clientPath;      // the search path TrustSecrets replaced
    std::string m_clientMessages;  // and the client's message level
    std::string m_key;             // the gateway key of the database (client-login sessions)
    std::vector<SecretName> m_laid;
    std::vector<std::string> m_guardedTables;
    bool m_trusted = false;  // TrustSecrets: the gateway's own statements
    int m_level = 0;         // AllowGuardedWrites
    int m_sentLevel = -1;    // what the server has (-1: nothing yet)
    bool m_levelDirty = true;
    bool m_levelFailed = false;  // the last send failed: the server may hold an earlier level
    Oid m_citext = 0;
    std::int64_t m_prepared = 0;  // names are never reused on a connection
    std::vector<std::string> m_dropped;
    TStatementCache<std::string> m_cache{kStatementCacheSize, [this](std::string& name) { Drop(name); }};
};

// A confined connection may not run as a role that could reach beyond its
// own databases: a superuser or one that may create roles. True when the
// role of c passes; else err says why.
bool RoleAllowed(PGconn* c, const Confinement& rules, std::string& err)
{
    if (!rules.confined || rules.allowPrivilegedRole)
        return true;
    PGresult* r = PQexec(c, "SELECT rolname, rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = current_user");
    bool ok = false;
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) {
        err = "the gateway cannot read its PostgreSQL role: " + ConnError(c);
    } else if (std::strcmp(PQgetvalue(r, 0, 1), "f") != 0) {
        err = std::string("网关拒绝服务: PostgreSQL 角色 \"") + PQgetvalue(r, 0, 0) +
              "\" 是超级用户或可以建立角色; 请让网关以只拥有其数据库的角色登录, 或设置 AllowPrivilegedRole";
    } else {
        ok = true;
    }
    PQclear(r);
    return ok;
}

// Creates database db (C collation, UTF-8 storage) through the server's
// maintenance database; an existing database is left as it is.
int CreateDatabase(const std::string& server, const std::string& db, const std::string& user, const std::string& pwd,
                   const Confinement& rules, std::string& err)
{
    const bool conninfo = server.find('=') != std::string::npos;
    PGconn* c = Connect(BuildParams(server, conninfo ? std::string() : std::string("postgres"), user, pwd), err);
    if (!c)
        return LSQL_E_OPEN;
    if (!RoleAllowed(c, rules, err)) {
        PQfinish(c);
        return LSQL_E_OPEN;
    }
    std::string sql = "CREATE DATABASE \"" + db + "\" TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'";
    PGresult* r = PQexec(c, sql.c_str());
    int rc = 0;
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        if (!state || std::strcmp(state, "42P04") != 0) {  // 42P04: it exists already
            err = ConnError(c);
            rc = LSQL_E_OPEN;
        }
    }
    PQclear(r);
    PQfinish(c);
    return rc;
}


// The session settings that bound one statement of a client session: the
// server stops it past its time, or past its wait for a lock.
std::string BoundOptions(const Confinement& rules)
{
    std::string o;
    if (rules.statementSeconds > 0)
        o += " -c statement_timeout=" + FormatInt(int64_t{rules.statementSeconds} * 1000);
    if (rules.lockWaitSeconds > 0)
        o += " -c lock_timeout=" + FormatInt(int64_t{rules.lockWaitSeconds} * 1000);
    return o;
}

}  // namespace

std::unique_ptr<Engine> OpenPostgres(const std::string& server, const std::string& db, const std::string& user,
                                     const std::string& pwd, bool create, const Confinement& rules,
                                     std::string& err)
{
    // A name that could leave its quotes is refused before it reaches SQL.
    if (db.empty() || db.size() > 63 || db.find('"') != std::string::npos) {
        err = "invalid database name";
        return nullptr;
    }
    if (create && CreateDatabase(server, db, user, pwd, rules, err) != 0)
        return nullptr;
    // Without a client login this connection serves the client's statements;
    // with one it is the owner's alone, whose statements resolve nothing in
    // the schemas clients write to.
    const bool serves = !rules.confined || rules.clientUser.empty();
    PGconn* c = Connect(
        BuildParams(server, db, user, pwd, serves ? BoundOptions(rules) : std::string(" -c search_path=pg_catalog,pg_temp")),
        err);
    if (!c)
        return nullptr;
    if (!RoleAllowed(c, rules, err)) {
        PQfinish(c);
        return nullptr;
    }
    if (create) {
        PGresult* r = PQexec(c, "CREATE EXTENSION IF NOT EXISTS citext");
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            err = ConnError(c);
            PQclear(r);
            PQfinish(c);
            return nullptr;
        }
        PQclear(r);
    }
    // The gateway's own watch comes a second after the server's time-out.
    const int watch = rules.statementSeconds > 0 ? rules.statementSeconds + 1 : 0;
    if (serves) {
        auto engine = std::make_unique<PgEngine>(c, pwd, rules.confined);
        engine->SetWatch(watch);
        engine->SetMaxValue(rules.maxValueBytes);
        return engine;
    }
    // A client login: the owner connection makes sure of the layout and reads
    // the key, then the session runs as the client login acting as its data
    // role (also after a reconnect, through the connection's options).
    std::string role, key;
    std::vector<std::vector<std::string>> rows;
    bool ok = PgRun(c, "SET search_path TO pg_catalog, pg_temp", {}, nullptr, err) == 0 &&
              DataRole(c, rules.clientUser, role, err);
    if (ok && !LayoutCurrent(c, rules, role, err))
        ok = LayOut(c, rules, err) == 0;
    ok = ok && PgRun(c, std::string("SELECT k FROM ") + kSecretSchema + ".gateway_key LIMIT 1", {}, &rows, err) == 0;
    if (ok && (rows.empty() || rows[0][0].empty())) {
        err = "the database has no gateway key";
        ok = false;
    }
    if (ok)
        key = rows[0][0];
    std::vector<SecretName> laid;
    for (const SecretName& n : KeyedSecrets(rules))
        if (ok && PgRun(c, "SELECT pg_catalog.to_regprocedure('" + n.ReadFn() + "(text, integer)') IS NOT NULL", {}, &rows, err) == 0 &&
            rows[0][0] == "t")
            laid.push_back(n);
    PQfinish(c);
    if (!ok)
        return nullptr;
    c = Connect(BuildParams(server, db, rules.clientUser, rules.clientPwd, " -c role=" + role + BoundOptions(rules)), err);
    if (!c)
        return nullptr;
    if (!RoleAllowed(c, rules, err)) {
        PQfinish(c);
        return nullptr;
    }
    auto engine = std::make_unique<PgEngine>(c, rules.clientPwd, true, key, std::move(laid));
    // (A secret table's own columns stay behind its view, as before.)
    std::vector<std::string> guarded;
    for (const GuardedTable& g : GuardedTables(rules)) {
        bool secret = false;
        for (const SecretName& n : KeyedSecrets(rules))
            secret = secret || n.table == g.table;
        if (!secret)
            guarded.push_back(g.table);
    }
    engine->SetGuardedTables(std::move(guarded));
    engine->SetWatch(watch);
    engine->SetMaxValue(rules.maxValueBytes);
    return engine;
}

}  // namespace localsql
