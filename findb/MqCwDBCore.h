// What the finance database object and the maintenance object share, over
// either connection class: the list of open databases and the current one,
// local file opens, the override connection, pass-through queries,
// formatted statements, the quoting helper and table locks by name. Each
// instantiation has its own statics (the finance layer's and the
// maintenance object's are separate); the definitions live in
// MqCwDBCore.inl, instantiated once in each library.
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

struct tagVARIANT;
struct tag_DB_FIELD_INFO;

// The eight operations of one table T over its record _TInfo.
#define MQCW_DECLARE_TABLE_OPS(T)                                           \
    int T##_GetInfo(char**& cells, LONG& rows, const char* where);          \
    int T##_GetInfo(_##T##Info*& record, LONG id);                          \
    int T##_GetInfo(_##T##Info**& records, LONG& count, const char* where); \
    int T##_AddNew(_##T##Info* record, LONG& id);                           \
    int T##_Edit(_##T##Info* record);                                       \
    int T##_Delete(LONG id);                                                \
    LONG T##_GetLastId();                                                   \
    int T##_ReleaseAllBuffer();

template <class DB, class Info>
class MX_API TFinDBCore
{
public:
    TFinDBCore();
    virtual ~TFinDBCore();
    TFinDBCore(const TFinDBCore&) = delete;
    TFinDBCore& operator=(const TFinDBCore&) = delete;

    // The database file <folder>\<name>.db; create 1 makes a missing one.
    // A failed open reports the failure; it never replaces or creates a file.
    int DBOpen(Info*& info, const char* folder, const char* name, int create);
    // Opens the file of an existing record again on its own connection.
    int DBOpen(Info* info);
    int DBSelect(const char* id);
    int DBSelect(int no);
    int DBSelect(Info* info);
    static Info* DBCurrDB();
    DB* GetSpecSQLDB(char*& id);
    int GetSpecDBName(char*& path);
    int GetSpecDBPath(char*& id);
    int DBClose(Info* info);
    int DBClose(const char* id);
    int DBClose(int no);

    static void SetOutSQLDB(DB* db);
    static void SetCurrDB(DB* db);
    static DB* GetOutSQLDB();
    // The connection queries run on: the override if set, else the current
    // database's; NULL when there is neither.
    static DB* QRY_CurrDB();
    static DB* SQL_CurrDB();

    // Pass-through queries: the connection's results; -8 without one.
    int QRYExecuteSQL(const char* sql);
    // The planner's statistics of the space-separated tables gathered again
    // on the query connection where many rows changed since they were last
    // gathered, their dead row versions vacuumed where they pile up
    // (CSQLDB::RefreshStatistics); for a writer that has just moved or
    // rewritten many rows, so that the next reads are planned for them.
    int QRYRefreshStatistics(const char* tables);
    int QRYGetData(const char* sql, char**& cells, int& cols, int& rows);
    int QRYGetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows);
    int QRYGetDataWithTitle(const char* sql, char**& cells, int& cols, int& rows);
    int QRYGetLineData(const char* sql, char**& values, int& count);
    int QRYGetLineData(const char* sql, tagVARIANT**& values, int& count);
    int QRYGetTableInfo(char**& names, int& count);
    // Whether the query connection's database has the table, matched without
    // letter case as the engines' catalog look-up does: 1 yes, 0 no, a
    // negative code when the catalog could not be read.
    int QRYTableExists(const char* table);
    int QRYGetTableSQL(const char* table, char* out);
    int QRYGetFieldInfo(const char* sql, tag_DB_FIELD_INFO*& fields, int& count);
    int QRYReleaseFieldInfo(tag_DB_FIELD_INFO*& fields, int count);
    void QRYReleaseBuffer(char**& cells, int cols, int rows);
    void QRYReleaseBuffer(tagVARIANT**& cells, int cols, int rows);
    int QRYDelete(const char* table, const char* where);
    int QRYEditBySQL(const char* table, const char* where, const char* assignments);
    int QRYAddNew(const char* table, const tagVARIANT** row, int count);
    int QRYEdit(const char* table, const char* where, const tagVARIANT** row, const char** names, int count);
    int QRYGetErrorCode();
    const char* QRYGetErrorInfo();

    // "INSERT INTO <table>\n VALUES(<formatted>)" and "UPDATE <table> SET
    // <formatted> \nWHERE <where>", run on the query connection. The formats
    // are for numbers and for texts that went through SQLQuote.
    int QRYAddNew(const char* table, const char* format, ...) __attribute__((format(printf, 3, 4)));
    int QRYEdit(const char* table, const char* where, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    // The one way a text from a user or a file reaches SQL: the text as a
    // string literal, in quotes, with every quote doubled.
    static CString SQLQuote(const char* text);
    // The pattern "contains the text" for LIKE: the text between two "%" as
    // a quoted literal with its own "%", "_" and "!" escaped, followed by
    // ESCAPE '!', so what the user typed matches only itself.
    static CString SQLLikeContains(const char* text);
    // The pattern "begins with the text" for LIKE, escaped the same way:
    // the text followed by "%", quoted, then ESCAPE '!'.
    static CString SQLLikePrefix(const char* text);

    // A transaction on the query connection, so that several table writes
    // stay or go together; transactions nest, the outermost commit keeps
    // them. DBBeginTrans and DBCommitTrans answer 0 on success (-8 without
    // a connection); a failed commit keeps nothing of the transaction.
    int DBBeginTrans(const char* name = "MqCwTrans");
    int DBCommitTrans(const char* name = "MqCwTrans");
    void DBRollback();

    // Locks the space-separated tables under their lock names; the
    // connection's Lock result (0 = not locked).
    int SQLLock(const char* tables, int mode, int reserved);
    void SQLUnLock(const char* tables, int mode);
    // The lock names of a table list: "<id>_<table>$@" per table, separated
    // by blanks, with the current database's id (empty without one).
    static CString SQLLockNames(const char* tables);
    const char* SQLCallDllFunc(const char* dll, const char* function, const char* param);
    int SQLGetErrorCode();
    const char* SQLGetErrorInfo();
    int SQLOpen(const char*, const char*, const char*, const char*, const char*, const char*, int) { return 0; }
    int SQLClose() { return 0; }
    int QRYAddNewSkipID(const char*, const tagVARIANT**, int) { return 0; }
    int QRYDeleteField(const char*, const char*) { return 0; }
    void QRYReleasePtr(void*) {}

    // High word 0x1007; low word the engine code of local opens ("SA").
    DWORD DBVersion(USHORT* code);

    // The copy of a database file beside it, named with the extension "rbk"
    // ("D:\Data\Books.db" -> "D:\Data\Books.rbk"); a name without a dot has
    // none. file NULL: the current database's. Only databases this object has
    // open by file: the copy is the engine's own consistent one made on the
    // open connection (VACUUM INTO), so the database stays open either way.
    int DBBackupDatabase(char* file, int keepOpen);
    // Puts the tables of the "rbk" copy back into the open database, all in
    // one transaction on its connection, so other connections see the whole
    // restore or none of it. 1 success, 0 failure (nothing changed).
    int DBRestoreDatabase(char* file);
    // The "rbk" name of a database file, or empty when it has no dot.
    static CString BackupCopyName(const char* file);

protected:
    // Makes info current and the last of the list.
    void Append(Info* info);
    Info* Find(const char* id);
    // The record open on that database file (the current one for NULL).
    Info* FindFile(const char* file);
    // A new zeroed record, and the release of one with its connection.
    static Info* NewInfo();
    static void FreeInfo(Info* info);
    static void SetId(Info* info, const char* id);
    // Ends an open of rec: on rc 0 the record gets its id, becomes current
    // and is handed out (1); otherwise it is freed and info is NULL (0).
    int FinishOpen(Info*& info, Info* rec, int rc, const char* id);
    // Closes a listed record for DBClose by name or number: 1 when it is
    // no longer listed, 0 when its connection refused to close.
    int CloseListed(Info* info);

    HWND m_hWndOwner = nullptr;
    std::vector<Info*>* m_pDBList;

    static DB* m_lpDB;
    static Info* m_lpCurrDB;
    static DWORD m_dwVersion;
};
