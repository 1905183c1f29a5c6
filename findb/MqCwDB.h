// The finance database object: the one class through which the accounting
// programs reach their databases. It keeps the list of open databases (each
// with its own gateway connection) and the current one, forwards
// pass-through queries, builds formatted statements, locks tables by name,
// calls server-side functions, and offers typed record access to the 64
// tables of the finance data model.
#pragma once

#include "CString.h"
#include "MqCwRecords.h"
#include "MqCwTableList.h"
#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"
#include "SQLDB.h"

struct tagVARIANT;

// One open database.
struct MqCwDBInfo {
    CSQLDB* lpDB;      // the connection; owned
    char* lpszPath;    // the database file of a local open (260 bytes), else NULL
    char szName[32];   // id: the database name, or "SADB_0001_<file>" for a local open
    int nNo;           // sequence number of a local open; 0 for gateway opens
};

// The eight operations of one table T over its record _TInfo.
#define MQCW_DECLARE_TABLE_OPS(T)                                  \
    int T##_GetInfo(char**& cells, LONG& rows, const char* where); \
    int T##_GetInfo(_##T##Info*& record, LONG id);                 \
    int T##_GetInfo(_##T##Info**& records, LONG& count, const char* where); \
    int T##_AddNew(_##T##Info* record, LONG& id);                  \
    int T##_Edit(_##T##Info* record);                              \
    int T##_Delete(LONG id);                                       \
    LONG T##_GetLastId();                                          \
    int T##_ReleaseAllBuffer();

class MX_API CMqCwDB {
public:
    CMqCwDB();
    explicit CMqCwDB(HWND hWndOwner);
    virtual ~CMqCwDB();
    CMqCwDB(const CMqCwDB&) = delete;
    CMqCwDB& operator=(const CMqCwDB&) = delete;

    // ---- opening, selecting, closing (1 success, 0 failure) ----
    // The database through the gateway whose settings are stored for product.
    int DBNetOpen(MqCwDBInfo*& info, const char* dbName, const char* product);
    // A server database of the product "MxErp" ("SERVER=<host>" option).
    int DBOpen(MqCwDBInfo*& info, const char* dbName);
    // The database file <folder>/<name>.db; create 1 makes a missing one.
    // A failed open reports the failure; it never replaces or creates a file.
    int DBOpen(MqCwDBInfo*& info, const char* folder, const char* name, int create);
    // Opens the file of an existing record again on its own connection.
    int DBOpen(MqCwDBInfo* info);
    int DBSelect(const char* id);
    int DBSelect(int no);
    int DBSelect(MqCwDBInfo* info);
    static MqCwDBInfo* DBCurrDB();
    CSQLDB* GetSpecSQLDB(char*& id);
    int GetSpecDBName(char*& path);
    int GetSpecDBPath(char*& id);
    int DBClose(MqCwDBInfo* info);
    int DBClose(const char* id);
    int DBClose(int no);

    // ---- the override connection ----
    static void SetOutSQLDB(CSQLDB* db);
    static void SetCurrDB(CSQLDB* db);
    static CSQLDB* GetOutSQLDB();
    // The connection queries run on: the override if set, else the current
    // database's; NULL when there is neither.
    static CSQLDB* QRY_CurrDB();
    static CSQLDB* SQL_CurrDB();

    // ---- pass-through queries (CSQLDB results; -8 without a connection) ----
    int QRYExecuteSQL(const char* sql);
    int QRYGetData(const char* sql, char**& cells, int& cols, int& rows);
    int QRYGetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows);
    int QRYGetDataWithTitle(const char* sql, char**& cells, int& cols, int& rows);
    int QRYGetLineData(const char* sql, char**& values, int& count);
    int QRYGetLineData(const char* sql, tagVARIANT**& values, int& count);
    int QRYGetTableInfo(char**& names, int& count);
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

    // ---- connection operations ----
    // Locks the space-separated tables under their lock names; the result of
    // CSQLDB::Lock (0 = not locked).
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
    void DBReleaseAllBuffer();

    // ---- typed record access, eight operations per table ----
    MQCW_TABLES(MQCW_DECLARE_TABLE_OPS)

private:
    int OpenGateway(MqCwDBInfo*& info, const char* dbName, const char* product, bool serverOption);
    void Append(MqCwDBInfo* info);
    MqCwDBInfo* Find(const char* id);

    HWND m_hWndOwner = nullptr;
    struct DBList;
    DBList* m_pDBList;

    static CSQLDB* m_lpDB;
    static MqCwDBInfo* m_lpCurrDB;
    static DWORD m_dwVersion;
};
