// The payroll database object: the one class through which the payroll
// program reaches its databases. It keeps any number of open databases, each
// over a gateway connection of its own, one of them current, and the current
// wage set, which every statement of its generic calls is scoped to
// (AddAccountToSQL). Typed record access to the 26 payroll tables is built
// on those calls. A failing call fills the one error object of the process;
// while a TRYCOUNT lives it throws a pointer to that object instead.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CString.h"
#include "MqGzRecords.h"
#include "MqGzTableList.h"
#include "MxArray.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "SQLDB.h"

class CMqCwLocks;
struct tagVARIANT;

// The column description of this layer: the connection's own record.
using _GZDB_FIELD_INFO = tag_DB_FIELD_INFO;

// The error object of the process: filled by every failing call.
class MX_API CMqGzDBErr
{
public:
    int m_nCode = 0;  // the connection's result
    int m_nType = 0;  // which call failed (kGzErr...)
    CString m_strText;

    // "数据库错误：%s" with the text, in a box with an OK button.
    int DBErrBox() const;
    int GetDBErrCode() const { return m_nCode; }
    int GetDBErrType() const { return m_nType; }
    CString GetDBErrorInfo() const { return m_strText; }
};

// Error types of CMqGzDBErr.
enum : int {
    kGzErrQuery = 1,   // GzGetData and the typed reads
    kGzErrAddNew = 2,  // GzAddNew and the typed inserts
    kGzErrDelete = 3,  // GzDelete and the typed deletes
    kGzErrEdit = 4,    // GzEdit and the typed updates
    kGzErrOpen = 5,    // OpenRemoteSql, OpenDB
    kGzErrExec = 8,    // GzExecuteSQL
};

// The error object of the process.
MX_API CMqGzDBErr& GzDBError();

// While one lives anywhere in the process, failing calls throw the address
// of the error object (CMqGzDBErr*). When the outermost ends, the error
// object reads code -1, type -1 and an empty text.
class MX_API TRYCOUNT
{
public:
    TRYCOUNT();
    ~TRYCOUNT();
    TRYCOUNT(const TRYCOUNT&) = delete;
    TRYCOUNT& operator=(const TRYCOUNT&) = delete;
    static LONG ___DBLTRY;
};

// The wage-set scoping of one statement: the statement restricted to the
// rows of wage set id through lAccountId; unchanged for an id below -1.
MX_API CString AddAccountToSQL(const char* sql, LONG id);
// The parts of AddAccountToSQL, for its users and tests.
MX_API BOOL IsExemptTable(const char* table);
MX_API BOOL HasExemptTable(const std::vector<CString>& tables);
MX_API CString ScopeSelect(const char* sql, LONG id);
MX_API CString ScopeUpdate(const char* sql, LONG id);
MX_API CString ScopeDelete(const char* sql, LONG id);
MX_API CString ScopeInsertInto(const char* sql, LONG id);
MX_API CString ScopeInsert(const char* sql, LONG id);
// The partner of the bracket at pos: 1 with pos moved to it and inner the
// text between the two; 0 when it has none.
MX_API int MatchBracket(const char* text, int& pos, CString& inner);

namespace mqgz {

// The statements of the typed operations of table no (MqGzTableNo) before
// the wage-set scoping: the read "SELECT * FROM <table> " with " WHERE "
// and the condition (an ORDER BY alone is appended as it stands); the value
// list of an insert (one value per record field: integers in decimal, rates
// with six decimals and money as plain decimal text, in the C locale; dates
// as quoted date literals; texts as quoted literals); the assignments of an
// update, by column name. Clear-text password columns are kept in the row
// layout but always written empty.
MX_API CString RecordQuery(int table, const char* condition);
MX_API CString RecordValues(int table, const void* record);
MX_API CString RecordAssignments(int table, const void* record);

}  // namespace mqgz

class MX_API CMqGzDB
{
public:
    CMqGzDB();
    ~CMqGzDB();
    CMqGzDB(const CMqGzDB&) = delete;
    CMqGzDB& operator=(const CMqGzDB&) = delete;

    // ---- wage set -------------------------------------------------------
    void SetAccount(LONG id) { m_lAccountId = id; }
    LONG GetAccount() const { return m_lAccountId; }
    void ClearAccount() { m_lAccountId = -2; }

    // ---- databases -------------------------------------------------------
    // The database of that name through the product's gateway; its id
    // ("GZDB%04d") copied into id (room for 9 bytes). 1 when it is open and
    // current, 0 on failure (or the error thrown). The payroll tables the
    // database lacks are made first.
    int OpenRemoteSql(const char* dbName, char*& id, const char* product);
    // The local database file <folder><name>.db on the gateway in this
    // process; its id is the name (room for 32 bytes). reopen: a new
    // connection even when the folder is open, replacing the earlier one.
    int OpenDB(const char* folder, const char* dbName, char*& id, int reopen);
    int SelectDB(const char* id);
    int CloseDB(char* id);
    int CloseAllDB();
    CString GetCurrentDBName() const;
    CString GetCurrentDBPath() const;
    CSQLDB* GetCurrentDB() const { return m_pDB; }
    CSQLDB* GetCurrentDB(const char* id) const;
    CSQLDB* GetSQLDB(const char* id) const { return GetCurrentDB(id); }
    CString GetDBPath(const char* id) const;
    CString GetDBName(const char* path) const;

    // ---- generic calls on the current database ---------------------------
    int GzGetData(const char* sql, char**& cells, int& cols, int& rows);
    // Every cell is there: a NULL reads VT_NULL with a zero value (0 as a
    // number, an empty text).
    int GzGetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows);
    void GzReleaseBuffer(char**& cells, int cols, int rows);
    void GzReleaseBuffer(tagVARIANT**& cells, int cols, int rows);
    int GzEdit(const char* table, const char* where, const char* assignments);
    int GzAddNew(const char* table, const char* values);
    int GzDelete(const char* table, const char* where);
    int GzExecuteSQL(const char* sql);
    int GetAllTableName(char**& names, int& count);
    int GetRowCount(const CString& table, LONG& count);
    int GetMaxId(const CString& table, LONG& id);
    int GetMaxAccId(LONG& id);
    // The wage sets of the finance account set, appended.
    int GetAccInfo(CMxArray<LONG>& ids, CStringArray& names, LONG erpAccount);
    int GzGetFieldInfo(const char* table, _GZDB_FIELD_INFO*& fields, int& count);
    void GzReleaseFieldInfo(_GZDB_FIELD_INFO*& fields, int count);
    int GzGetTableSQL(const char* table, char* out);
    int GzLock(const char* tables, int mode, int flag);
    int GzUnLock(const char* tables, int mode);
    void GzBeginTrans(const char* name);
    int GzCommitTrans(const char* text);
    void GzRollback();
    const char* GzCallDllFunc(const char* dll, const char* function, const char* param);
    int GzAddCol(const char*, _GZDB_FIELD_INFO*) { return 0; }
    int GzDeleteCol(const char*, const char*) { return 0; }

    // ---- typed record access ----------------------------------------------
    // Frees one record array of a typed read (nothing for NULL or an array
    // this object did not hand out), or all of them.
    void GzReleaseBuffer(void* rows);
    void ReleaseAllBuffer();

#define MQGZ_DECLARE_TABLE_OPS(T, R, P)                     \
    int P##_GetInfo(CString where, R**& rows, LONG& count); \
    int P##_AddNew(R* record, LONG& unused);                \
    int P##_Edit(R* record);                                \
    int P##_Delete(LONG id);
    MQGZ_RECORD_TABLES(MQGZ_DECLARE_TABLE_OPS)
#undef MQGZ_DECLARE_TABLE_OPS

    // The product of the latest OpenRemoteSql.
    static CString RetryProduct();

private:
    struct GzDBEntry
    {
        int number = 0;
        std::string path;  // the database name, or the folder of a local file
        std::unique_ptr<CSQLDB> db;
    };
    struct GzBufferEntry
    {
        void** rows;
        int table;
        int count;
    };

    // The typed family over the descriptors.
    int GetInfo(int table, const CString& where, void**& rows, LONG& count);
    int AddNewRecord(int table, const void* record);
    int EditRecord(int table, const void* record);
    int DeleteRecord(int table, LONG id);

    int Fail(int code, int type, const CString& text);
    int NextNumber() const;
    void MakeCurrent(const std::string& id);

    std::vector<GzBufferEntry> m_buffers;
    std::map<std::string, GzDBEntry> m_dbs;
    CSQLDB* m_pDB = nullptr;
    std::string m_currentId;
    LONG m_lAccountId = -2;
};

// Frees a guarded buffer through its owner when the guard ends.
class MX_API CMqGzDBRelease
{
public:
    CMqGzDBRelease(CMqGzDB* owner, void* rows);
    CMqGzDBRelease(CMqGzDB* owner, char**& cells, int cols, int rows);
    CMqGzDBRelease(CMqGzDB* owner, tagVARIANT**& cells, int cols, int rows);
    CMqGzDBRelease(CMqGzDB* owner, _GZDB_FIELD_INFO*& fields, int count);
    CMqGzDBRelease(CMqGzDB* owner, char**& list, int count);
    ~CMqGzDBRelease();
    CMqGzDBRelease(const CMqGzDBRelease&) = delete;
    CMqGzDBRelease& operator=(const CMqGzDBRelease&) = delete;

private:
    void* m_pRows = nullptr;
    CMqGzDB* m_pOwner = nullptr;
    char** m_pCells = nullptr;
    char** m_pList = nullptr;
    tagVARIANT** m_pVars = nullptr;
    int m_nCols = 0;
    int m_nRows = 0;
    _GZDB_FIELD_INFO* m_pFields = nullptr;
    int m_nFields = 0;
    int m_nList = 0;
};

// A table lock on the owner's current connection, released when the guard
// ends if it was granted: the connection form of the finance layer's lock
// list (CMqCwLocks).
class MX_API CGzDBLock
{
public:
    // The modes of the lock list (CMqCwLocks::kShared, kExclusive).
    enum EMode : int { kShared = 1,
                       kExclusive = 2 };
    // The connection's wait flag: refuse at once, or ask the operator
    // (through the connection's retry question) while another holds them.
    enum EWait : int { kNoWait = 0,
                       kAskToWait = 1 };
    CGzDBLock(CMqGzDB* owner, const char* tables, int mode, int flag);
    ~CGzDBLock();
    CGzDBLock(const CGzDBLock&) = delete;
    CGzDBLock& operator=(const CGzDBLock&) = delete;
    int IsLock() const;
    bool Held() const { return IsLock() != 0; }

private:
    std::unique_ptr<CMqCwLocks> m_pLocks;
};
