// Private to LocalSql: the engine seam between CSQLDB and the two engines.
// Every text crossing it is GB18030; the engines convert at their own edge
// (SQLite files are UTF-8, PostgreSQL runs with client encoding GB18030).
#pragma once

#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LocalSql.h"
#include "LocalSqlDialect.h"
#include "MxWinTypes.h"

namespace localsql {

// What a result column holds, decided from the engine's column type.
enum ColumnKind : int {
    KIND_UNKNOWN = 0,  // an expression without a declared type: cells decide
    KIND_INT,
    KIND_SMALL,
    KIND_REAL,
    KIND_MONEY,  // fixed decimals (scale in Column::scale)
    KIND_TEXT,
    KIND_DATE,
    KIND_BLOB,
};

// ODBC type codes reported in tag_DB_FIELD_INFO::nType.
enum : SHORT {
    ODBC_CHAR = 1,
    ODBC_NUMERIC = 2,
    ODBC_INTEGER = 4,
    ODBC_SMALLINT = 5,
    ODBC_REAL = 7,
    ODBC_DOUBLE = 8,
    ODBC_DATE = 91,
    ODBC_TIMESTAMP = 93,
    ODBC_VARCHAR = 12,
    ODBC_LONGVARCHAR = -1,
    ODBC_LONGVARBINARY = -4,
    ODBC_BIGINT = -5,
    ODBC_BIT = -7,
};

struct Column
{
    std::string name;
    int kind = KIND_UNKNOWN;
    SHORT odbcType = ODBC_VARCHAR;
    LONG width = 0;
    LONG scale = 0;
    LONG nullable = 2;  // 0 no, 1 yes, 2 unknown
    std::string typeName;
};

// One cell: the kind of its value and its bytes. Numbers and dates are their
// C-locale text; texts are GB18030; blobs are raw bytes.
struct Value
{
    enum : std::uint8_t { NUL,
                          INT,
                          REAL,
                          TEXT,
                          BLOB } type = NUL;
    std::string data;
};

struct ResultSet
{
    std::vector<Column> cols;
    std::vector<Value> cells;  // row-major
    int rows = 0;
};

// A bound parameter of a write.
struct Param
{
    enum : std::uint8_t { NUL,
                          INT,
                          REAL,
                          TEXT,
                          BLOB } type = NUL;
    std::int64_t i = 0;
    double d = 0;
    std::string s;  // TEXT (GB18030) or BLOB bytes
};

// A column of a stored table, as the writes need it.
struct TableColumn
{
    std::string name;
    int kind = KIND_UNKNOWN;
    LONG scale = 0;
    bool identity = false;
};

// The engine seam. Methods answer 0 or a negative LSQL_E_ code, with the
// engine's message in err (GB18030).
class Engine
{
public:
    virtual ~Engine() = default;
    virtual EngineKind Kind() const = 0;
    // Called before every call: a server connection that broke is opened
    // again. When a transaction was open on it, its work is lost: the answer
    // is then LSQL_E_SQL with err set, and the caller's transaction is lost.
    virtual int Revive(bool inTrans, std::string& err)
    {
        (void)inTrans;
        (void)err;
        return 0;
    }
    // What the engine says of its transaction: none, open and usable, or
    // aborted by an error (it takes nothing but a ROLLBACK). A connection
    // that is gone has none.
    enum TransState { TRANS_NONE,
                      TRANS_OPEN,
                      TRANS_ABORTED };
    virtual TransState Transaction() const = 0;
    // Placeholder of the n-th (1-based) bound parameter.
    virtual std::string Placeholder(int n) const = 0;
    // Runs a statement or a ';'-separated batch; a batch is all or nothing.
    virtual int Exec(const std::string& sql, std::string& err) = 0;
    virtual int ExecParams(const std::string& sql, const std::vector<Param>& params, std::string& err) = 0;
    virtual int Query(const std::string& sql, ResultSet& out, std::string& err) = 0;
    // Result columns of a statement without running it.
    virtual int Describe(const std::string& sql, std::vector<Column>& out, std::string& err) = 0;
    virtual int Tables(std::vector<std::string>& out, std::string& err) = 0;
    virtual int TableColumns(const std::string& table, std::vector<TableColumn>& out, std::string& err) = 0;
    virtual int TableSql(const std::string& table, std::string& out, std::string& err) = 0;
    // Copies the whole database to a file or from one (see LocalSqlDialect.h).
    virtual int Backup(const std::string& file, std::string& err) = 0;
    // rules: the open's confinement (a PostgreSQL client login restores
    // under its data role).
    virtual int Restore(const std::string& file, const struct Confinement& rules, std::string& err) = 0;
    // The connection's own statements reach the secret columns while open
    // (CSQLDB::OpenSecrets); an engine without that rule ignores it.
    virtual void TrustSecrets(bool open) { (void)open; }
    // Whether the pages a transaction frees are overwritten with zeros
    // (CSQLDB::SkipFreedPageWipe): false until true comes again; an engine
    // that never overwrites them ignores it.
    virtual void WipeFreedPages(bool wipe) { (void)wipe; }
    // Gathers the planner's statistics of the tables (plain names, checked by
    // the caller) whose rows changed much since they were last gathered, and
    // vacuums those with many dead row versions (CSQLDB::RefreshStatistics);
    // an engine that plans without them does nothing.
    virtual int RefreshStatistics(const std::vector<std::string>& tables, std::string& err)
    {
        (void)tables;
        (void)err;
        return 0;
    }
    // The level of the guarded tables' schema changes client statements may
    // make now (CSQLDB::AllowGuardedWrites); an engine without that rule
    // ignores it.
    virtual void AllowGuardedWrites(int level) { (void)level; }
    // The gateway's own write of guarded rows (CSQLDB::TrustedWrite): sql
    // takes its values as ?1, ?2 ...; plain bound statements here.
    virtual int TrustedWrite(const std::string& sql, const std::vector<Param>& values, std::string& err)
    {
        return ExecParams(sql, values, err);
    }
    // One secret of a row picked by an integer column (CSQLDB::ReadSecret,
    // WriteSecret): plain statements here; names are checked by the caller.
    virtual int ReadSecret(const std::string& table, const std::string& column, const std::string& rowKey,
                           std::int64_t id, std::string& value, std::string& err);
    virtual int WriteSecret(const std::string& table, const std::string& column, const std::string& rowKey,
                            std::int64_t id, const std::string& value, std::string& err);
    // SecureDatabase on this connection; engines without the layout do nothing.
    virtual int Secure(const struct Confinement& rules, std::string& err)
    {
        (void)rules;
        (void)err;
        return 0;
    }
};

// What an open of a gateway's client session may not do (CSQLDB::SetConfined).
struct Confinement
{
    bool confined = false;
    bool allowPrivilegedRole = false;
    // Columns (table, column) a client statement neither reads (they read
    // as NULL) nor writes (CSQLDB::AddSecretColumn).
    std::vector<std::pair<std::string, std::string>> secrets;
    std::vector<std::string> secretRowKeys;  // per secret, "" when none was given
    // The rows and columns the login trusts (CSQLDB::AddGuardedWrite): no
    // client statement writes them ("" column: the table's inserts and
    // deletes, "*": an update of any column, a named column: a change of
    // its value); the table's schema (its name, new columns) changes only at
    // level or more (AllowGuardedWrites).
    struct GuardedWrite
    {
        std::string table, column;
        int level;  // the least AllowGuardedWrites level that changes the table's schema
    };
    std::vector<GuardedWrite> guardedWrites;
    // PostgreSQL: the login client statements run under (SetClientLogin).
    std::string clientUser, clientPwd;
    // Bounds on one statement (SetStatementBounds); 0: none.
    int statementSeconds = 0;
    int lockWaitSeconds = 0;
    long long maxValueBytes = 0;
};

// The memory one query's result takes as its rows arrive, asked in steps of
// the room SetResultRoom gave (none given: no bound). It counts the copies
// the result is made into on its way out (cells, their texts, the reply).
class CResultRoom
{
public:
    // A row of count cells with valueBytes of values; false once the room
    // is refused.
    bool Take(std::size_t valueBytes, std::size_t count);

private:
    std::size_t m_used = 0, m_taken = 0;
};
// What a result without room fails with.
inline constexpr char kResultRoomText[] = "网关拒绝执行: 查询结果超过了网关可用的内存 (MaxInflatedTotalBytes)";

// Opens the file database path (GB18030), creating it only when create is set.
std::unique_ptr<Engine> OpenSqlite(const std::string& path, bool create, const Confinement& rules, std::string& err);
// Opens database db on the server text (host[:port] or a libpq conninfo),
// creating it (with citext) when create is set.
std::unique_ptr<Engine> OpenPostgres(const std::string& server, const std::string& db, const std::string& user,
                                     const std::string& pwd, bool create, const Confinement& rules,
                                     std::string& err);

// Kind, ODBC code, width and scale of a declared column type ("VARCHAR(20)",
// "NUMERIC(19,4)", "TIMESTAMP TEXT" ...), the rules shared by both engines.
void ClassifyDeclType(const std::string& decl, Column& col);

// Table columns from a catalog result of rows (name, declared type, 1 when
// the engine numbers the column); LSQL_E_NOTFOUND when there are none.
int ColumnsFromCatalog(const ResultSet& rs, const std::string& table, std::vector<TableColumn>& out, std::string& err);

// The statements of sql with the run-time DDL type words (INTEGER, DOUBLE,
// VARCHAR(n), DATE, BIT, MONEY of CREATE TABLE and ALTER TABLE ... ADD) as
// the engine's column definitions of those kinds; everything else unchanged.
// ALTER TABLE t ALTER COLUMN c VARCHAR(n) becomes the engine's length change
// (on SQLite the table made again from its definition: lookup gives its
// CREATE TABLE text, then the texts of its indexes; false when there is
// none).
using TableDefinition = std::function<bool(const std::string& table, std::vector<std::string>& definition)>;
std::string MapDdlTypes(EngineKind engine, const std::string& sql, const TableDefinition& lookup = {});

// MX_MONEYSUM(expr) (sqldialect::MoneySum): on PostgreSQL the statement's
// calls rewritten to CAST(SUM(expr)*10000 AS BIGINT), false (out untouched)
// when it has none; outside quoted texts and names only. On SQLite the
// aggregate is added to each connection (an SQLite result code).
bool MapMoneySum(const std::string& sql, std::string& out);
int AddMoneySum(struct sqlite3* db);

// C-locale texts of numbers: shortest round trip, and fixed decimals.
std::string FormatInt(std::int64_t v);
std::string FormatReal(double v);
std::string FormatFixed(double v, int scale);
std::string FormatSignificant(double v, int digits);
// Hexadecimal text of bytes (how a blob reads in a plain string table).
std::string HexText(const std::string& bytes);

}  // namespace localsql
