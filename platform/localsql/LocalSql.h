// The local engine library: the database connection class CSQLDB run directly
// on an engine of this machine (SQLite files or a PostgreSQL server). Texts
// in and out are GB18030 bytes; results keep the shapes callers of the
// connection contract rely on (0 = success, negative = failure, tables
// row-major as (cols, rows), NULL cells as NULL pointers).
#pragma once

#include <optional>
#include <string>

#include "LocalSqlDialect.h"
#include "MxExport.h"
#include "MxWinTypes.h"

struct tagVARIANT;

// One description of a result column; an array of them is contiguous. The
// same record is produced by every implementation of the connection class,
// so it is defined once under this guard.
#ifndef MX_TAG_DB_FIELD_INFO_DEFINED
#define MX_TAG_DB_FIELD_INFO_DEFINED
struct tag_DB_FIELD_INFO
{
    char* lpszName;      // column name, or NULL
    SHORT nType;         // the engine's data type code (ODBC SQL_* numbering)
    LONG lWidth;         // column width; callers use it as the column length
    LONG lAttr2;         // LocalSql: decimal digits (scale) of the column
    LONG lAttr3;         // LocalSql: nullable (0 no, 1 yes, 2 unknown)
    char* lpszAttrText;  // LocalSql: the engine's type name, or NULL
};
#endif

namespace localsql {

class CSQLDB;

// Retry callbacks of the connection contract. LocalSql stores them and never
// calls them: a local engine has no session to lose and no gateway to miss.
typedef int (*RetryOpenFunc)(CSQLDB* db, int heldLocks, int reason, int attempt);
typedef int (*RetryConnectFunc)(CSQLDB* db, int attempt);
typedef int (*RetryLockFunc)(CSQLDB* db, const char* tables, int attempt);

// Error codes of GetErrorCode and of the failing methods.
enum : int {
    LSQL_OK = 0,
    LSQL_E_NOTOPEN = -1,   // no database is open on the object
    LSQL_E_OPEN = -2,      // the database could not be opened or created
    LSQL_E_SQL = -3,       // the engine refused a statement
    LSQL_E_ARG = -4,       // a missing or malformed argument
    LSQL_E_VALUE = -5,     // a value of a kind the engine cannot take
    LSQL_E_NOTFOUND = -6,  // the named table does not exist
    LSQL_E_COUNTER = -7,   // AddNewCounted: no single counter row gives a positive id
};

class MX_API CSQLDB
{
public:
    CSQLDB();
    ~CSQLDB();
    CSQLDB(const CSQLDB&) = delete;
    CSQLDB& operator=(const CSQLDB&) = delete;

    // Opens a database; options are "KEY=value;..." read by mx::OptionValue
    // (keys without case, spaces around keys and values and empty items
    // allowed; the gateway reads them the same way).
    // A non-empty SERVER selects PostgreSQL on that server: "host[:port]",
    // "(local)" for libpq's default, or a whole libpq conninfo ("host=...
    // port=... user=..."); the database is named as given, user and password
    // are the engine login. Without SERVER the database is the SQLite file
    // <ODBC_PATH>/<db><ODBC_EXT> (without ODBC_EXT an ODBC_PATH that is not a
    // folder is the file itself). ODBC_CREATE (1, TRUE, YES, Y) creates a
    // missing database; otherwise a missing one fails and nothing is created.
    // ODBC_DRIVER and NETWORK are accepted and not needed. Open(NULL, ...)
    // re-opens with the last texts.
    int Open(const char* db, const char* user, const char* pwd, const char* options);
    int Close();
    // Confines every later open of this object, as a gateway does for the
    // sessions of network clients: on SQLite the engine runs in its defensive
    // mode and a statement may not attach a database file (whatever the
    // argument's form), detach one or copy the database out (ATTACH, DETACH,
    // VACUUM INTO), call a function off the allow-list (fts3_tokenizer,
    // load_extension ...), run a PRAGMA other than the listed reads, nor put
    // an index or a view on a table with a secret column; each is refused as an error
    // of the statement ("not authorized"); on PostgreSQL the open is refused
    // while the login role is a superuser or may create roles, unless
    // allowPrivilegedRole is set.
    void SetConfined(bool allowPrivilegedRole);
    // On a confined SQLite connection, a column no client statement reaches:
    // it reads as NULL (also through SELECT *, views and triggers), and
    // writing it (UPDATE, an INSERT naming a value for it) is refused, as are
    // statements that would lift the rule (renaming or dropping the table, a
    // trigger on it, a temporary table or view of its name). For later opens.
    // rowKey names the integer column that picks a row for ReadSecret and
    // WriteSecret (on PostgreSQL the secret's gateway functions need it).
    void AddSecretColumn(const char* table, const char* column, const char* rowKey = nullptr);
    // On a confined PostgreSQL open: client statements run under this login
    // (a member of one data role only, which it acts as), never the open's
    // own login. That one, the owner, first gives the database the secret
    // layout when it lacks it (SecureDatabase) and reads its gateway key;
    // the secret columns are then out of the client login's reach by the
    // server's own privileges. Empty: the open's login serves the client
    // and the columns are not confined on PostgreSQL. For later opens.
    void SetClientLogin(const char* user, const char* pwd);
    // Bounds on one statement of every later open, as a gateway sets them on
    // its client sessions (0: none): its time in seconds (SQLite: the engine
    // stops it, PostgreSQL: statement_timeout), how long it may wait for a
    // row lock (PostgreSQL lock_timeout; SQLite waits its busy time-out) and
    // the largest text or blob it may make (SQLite). A statement past a bound
    // fails as an error of the statement; the connection stays usable.
    void SetStatementBounds(int seconds, int lockWaitSeconds, LONGLONG maxValueBytes);
    // On a confined open: rows and columns the login trusts, which no
    // client statement writes (refused as an error of the statement): table
    // with column NULL or "" its inserts and deletes, "*" an update of any
    // of its columns, a named column a change of that column's value (an
    // update that leaves it as it is writes the other columns). Only the
    // gateway's own calls write them (TrustedWrite). The table's schema (a
    // table or view taking its name, a rename, a drop, a new column) changes
    // only while AllowGuardedWrites gave level or more, never from inside a
    // trigger or view. SQLite: the authorizer and temporary guard triggers;
    // PostgreSQL with a client login: the tables are the owner's and the
    // data role holds only SELECT on them (UPDATE of the columns where only
    // a change is guarded, which the owner's trigger refuses). For later opens.
    void AddGuardedWrite(const char* table, const char* column, int level = 1);
    // The level of guarded schema changes client statements may make now
    // (default 0: none); the gateway sets it by the ticket of each call.
    // kGuardedRowsLevel lets them write the guarded rows too (a gateway's
    // first start, served as the server's own).
    static constexpr int kGuardedRowsLevel = 1000;
    void AllowGuardedWrites(int level);
    // The gateway's own write of guarded rows, inside the session's
    // transaction: sql (the gateway's fixed text, never a client's) takes its
    // values bound as ?1, ?2 ... (nullopt: NULL; a value meant as a number
    // is written CAST(?n AS INTEGER)). On a session with the PostgreSQL
    // layout it runs as the owner through the database's key-checked
    // function (fixed search path); elsewhere as a plain statement past the
    // guards. Its name resolution never meets a client's temporary table.
    int TrustedWrite(const char* sql, const std::vector<std::optional<std::string>>& values);
    // The caller's own statements reach the secret columns until
    // OpenSecrets(false): the gateway's login code, never a client's text.
    void OpenSecrets(bool open);
    // The secret column of the first row of table whose rowKey is id (""
    // for NULL or no row), and its new value for every such row: on a
    // session with the PostgreSQL layout through the gateway functions with
    // the database's key, else as plain statements (on a confined SQLite
    // session only while OpenSecrets is on).
    int ReadSecret(const char* table, const char* column, const char* rowKey, LONG id, std::string& value);
    int WriteSecret(const char* table, const char* column, const char* rowKey, LONG id, const char* value);

    int GetErrorCode();
    // Text of the last error; valid until the next call on this object.
    const char* GetErrorInfo();
    // 1 while a transaction is open on the connection, else 0.
    int GetUseTransact();
    // Whether the engine holds a transaction open, begun by BeginTrans or by
    // a statement of the caller's (BEGIN, or a write inside one).
    bool HoldsTransaction();
    int GetDebugMode();
    // Mode 1 writes every statement and error to the standard error stream.
    void SetDebugMode(int mode);
    // Name of the operator working on the connection (shown in debug output).
    void SetUserInfo(const char* info);

    // Accepted for the contract; they change nothing on a local engine.
    void SetRetryOpenFunc(void* fn);
    void SetRetryConnectFunc(void* fn);
    void SetRetryLockFunc(void* fn);
    void SetUrl(const char* url);
    const char* GetUrl();
    void SetProxyInfo(const char* info);
    // No server-side library calls exist locally: always the empty text.
    const char* CallDllFunc(const char* dll, const char* function, const char* param);
    // The engine of the open database (None when closed), for the schema
    // layer's choice of column types.
    EngineKind GetEngineKind();

    // Named locks inside this process (mode 1 shared, else exclusive): all
    // names of the space-separated list or none. Names follow
    // sqldialect::LockName, as the gateway's locks do: without ASCII letter
    // case, cut at 127 bytes. Returns the number taken,
    // 0 when any name is busy. UnLock returns the number released; an empty
    // list releases every lock of this object and returns -1.
    int Lock(const char* tables, int mode, int reserved);
    int UnLock(const char* tables, int mode);

    // Writes. Values go to the engine as bound parameters.
    int AddNew(const char* table, const tagVARIANT** values, int count);
    int AddNewSkipID(const char* table, const tagVARIANT** values, int count);
    int Delete(const char* table, const char* where);
    int Edit(const char* table, const char* where, const tagVARIANT** values, const char** fields, int count);
    int EditBySQL(const char* table, const char* where, const char* assignments);
    // Runs one statement or a batch separated by ';' (a batch is atomic).
    int ExecuteSQL(const char* sql);
    // A row numbered from a counter row, in one call: advances counterColumn
    // of the counterTable row matching counterWhere by one, reads it back,
    // inserts the values with the first one replaced by it and sets newId.
    // Counter and row change together: outside a transaction the work is
    // its own transaction and a failure rolls it back; inside one it joins
    // it and a failure puts the counter back, leaving the caller's
    // transaction open. newId is unchanged on failure.
    int AddNewCounted(const char* table, const tagVARIANT** values, int count, const char* counterTable,
                      const char* counterColumn, const char* counterWhere, int& newId);

    // One level of transaction; nested Begin/Commit pairs join the outer one
    // and a Rollback undoes the whole of it. A transaction is lost when its
    // PostgreSQL connection breaks, when an error aborts it (PostgreSQL: any
    // error) or when SQLite rolls it back on its own; from then on every call
    // fails ("事务已中断，请重新开始: " and the cause) and reaches no engine,
    // every CommitTrans fails, and the outermost CommitTrans or a Rollback
    // ends it. A failed SQLite statement that leaves the transaction open
    // does not lose it. A failed outermost commit keeps nothing.
    void BeginTrans(const char* name);
    int CommitTrans(const char* name);
    void Rollback();
    // For the open transaction only: the pages it frees are not overwritten
    // with zeros (SQLite's secure delete, which the platform's library has on,
    // set to FAST until the transaction ends). For a transaction that empties
    // tables whose rows live on elsewhere, where the zeroing protects nothing
    // and writes every freed page again. Nothing on PostgreSQL. Fails when no
    // transaction is open.
    int SkipFreedPageWipe();
    // The planner's statistics of the space-separated tables gathered again
    // where many of their rows changed since they were last gathered (1,000
    // and a twentieth of the table), and a table's dead row versions
    // vacuumed where they pile up (1,000 and a fifth). PostgreSQL plans every
    // statement from those statistics, and its autovacuum gathers them only
    // after a tenth of a table changed, a while later: the rows of a month
    // just posted would be unknown to the plans that read that month, and
    // the balance rows a posting rewrites in place would drag their dead
    // versions along. Nothing on SQLite, whose plans take no gathered
    // statistics, and nothing inside a transaction (a failure would end it,
    // and VACUUM runs outside one only). A table the session does not know
    // is skipped; a name that is not a plain table name (ASCII letters,
    // digits and '_', not a digit first) fails before anything runs.
    int RefreshStatistics(const char* tables);

    // Queries. A query without rows gives cells NULL and rows 0.
    int GetData(const char* sql, char**& cells, int& cols, int& rows);
    int GetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows);
    // Paged form: skips `skip` rows, returns at most `maxRows` rows (<= 0:
    // all) and sets total to the number of rows the query yields.
    int GetData(const char* sql, char**& cells, int& cols, int& rows, int& total, int skip, int maxRows);
    // Binary columns hold a pointer to {32-bit length, bytes}; binaryCols
    // lists their 0-based indexes.
    int GetData(const char* sql, char**& cells, int& cols, int& rows, int*& binaryCols, int& binaryCount);
    // Row 0 holds the column titles; rows counts it.
    int GetDataWithTitle(const char* sql, char**& cells, int& cols, int& rows);
    // First result row; values NULL and count 0 when there is none.
    int GetLineData(const char* sql, char**& values, int& count);
    int GetLineData(const char* sql, tagVARIANT**& values, int& count);
    int GetTableInfo(char**& names, int& count);
    // Definition text of a table into a caller buffer of 65536 bytes.
    int GetTableSQL(const char* table, char* out);
    // Columns of a table, or of the result of a SELECT.
    int GetFieldInfo(const char* tableOrSelect, tag_DB_FIELD_INFO*& fields, int& count);

    // Hand a result back to the object that produced it; counts are informative.
    void ReleaseBuffer(char**& cells, int cols, int rows);
    void ReleaseBuffer(tagVARIANT**& cells, int cols, int rows);
    void ReleaseBuffer(char**& cells, int cols, int rows, int*& binaryCols, int binaryCount);
    int ReleaseFieldInfo(tag_DB_FIELD_INFO*& fields, int count);

    struct Impl;

private:
    friend int BackupDatabase(CSQLDB& db, const char* file);
    friend int SecureDatabase(CSQLDB& db);
    friend int RestoreDatabase(CSQLDB& db, const char* file);
    Impl* m_pImpl;
};

// The memory the SQLite engine may take in this process in all (<= 0: no
// bound): allocations past it fail and the statement with them, its caches
// shrink before half of it is used. A gateway sets it once.
MX_API void SetSqliteHeapLimit(LONGLONG bytes);

// The room query results may take in this process: take is asked for each
// step of a result's memory as its rows arrive, and a result it refuses
// fails with its error (null: no bound). A gateway sets it once.
MX_API void SetResultRoom(bool (*take)(size_t bytes));

}  // namespace localsql
