// The network implementation of the database connection class CSQLDB: every
// method becomes one packed call of the bridge function DBE + its name,
// posted over HTTP to the gateway (one kept connection per object) or handed
// to SqlRelay in this process when no URL is set. Every reply item is checked
// before use. Results are native blocks handed back with ReleaseBuffer.
#pragma once

#include <string>
#include <vector>

#include "MxExport.h"
#include "MxWinTypes.h"

struct tagVARIANT;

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

class CSQLDB;

// Retry callbacks (installed through untyped pointers). Non-zero: resend.
// reason 0: the server no longer knows the session; 1: its engine is locked;
// 2: a call that met a locked engine has ended, answered or given up (the
// callback's wait may end; its answer is not used).
typedef int (*RetryOpenFunc)(CSQLDB* db, int heldLocks, int reason, int attempt);
typedef int (*RetryConnectFunc)(CSQLDB* db, int attempt);
typedef int (*RetryLockFunc)(CSQLDB* db, const char* tables, int attempt);

// Result of a call that got no usable reply.
constexpr int SQLDB_E_NOREPLY = -8;
// AddNewCounted: no single counter row gave a positive id (the gateway's
// engine code for it).
constexpr int SQLDB_E_COUNTER = -7;

class MX_API CSQLDB
{
public:
    CSQLDB();
    ~CSQLDB();
    CSQLDB(const CSQLDB&) = delete;
    CSQLDB& operator=(const CSQLDB&) = delete;

    int Open(const char* db, const char* user, const char* pwd, const char* options);
    int Close();
    int GetErrorCode();
    const char* GetErrorInfo();
    int GetUseTransact();
    int GetDebugMode();
    void SetDebugMode(int mode);

    void SetRetryOpenFunc(void* fn);
    void SetRetryConnectFunc(void* fn);
    void SetRetryLockFunc(void* fn);
    // Gateway URL "http://host:port/path"; empty: the gateway in this process.
    void SetUrl(const char* url);
    const char* GetUrl();
    // "PROXYSERVER=host:port;PROXYACCESS=n" read by mx::OptionValue (a
    // doubled ";;" stays in a value); an "ACCESSKEY=" entry gives the
    // gateway's access key.
    void SetProxyInfo(const char* info);
    // The gateway's access key, sent in the "X-Mx-Access-Key" header.
    void SetAccessKey(const char* key);
    // Connect and transfer time-outs of the HTTP transport in milliseconds.
    void SetTimeouts(int connectMs, int transferMs);
    // How long a refused Lock may wait on the gateway, queued behind earlier
    // waiters for the same tables, before it is answered (milliseconds,
    // sent as "X-Mx-Lock-Wait"; default 0: answered at once). In-process
    // locks never wait.
    void SetLockWait(int ms);
    // Whether a refused Lock has already waited on the gateway (a lock wait
    // set and a gateway address): a retry need not pause again before asking.
    bool LockWaitsOnGateway();
    // While the object holds locks, a light call every ms milliseconds
    // without other calls keeps its session from the gateway's lock-holder
    // time-out, so a desktop waiting on its user keeps its locks (default
    // 30000; <= 0: none).
    void SetLockKeepAlive(int ms);
    // Tells the gateway that a module session registered under the machine
    // tag runs over this object, and keeps telling it while the owner is
    // silent, every SetLockKeepAlive milliseconds; sent again when the
    // session is opened again. 1 when the gateway recorded it, 0 in process
    // or when it did not.
    int SetPresence(const char* tag);
    // The machine tags of the module sessions whose clients the gateway still
    // hears (SetPresence); their number, or -1 when that is not known (the
    // gateway in this process, or one that cannot tell).
    int GetPresentSessions(std::vector<std::string>& tags);
    // Largest decompressed reply accepted from the gateway over HTTP
    // (default 256 MiB); a larger reply is no usable reply. A non-positive
    // value restores the default.
    void SetMaxReplyBytes(int bytes);
    // Why the last call got no usable reply: the transport's error, a reply
    // that does not decompress or passes the ceiling, or an item that does
    // not check. Empty after a call that was answered.
    const char* GetTransportError() const;

    // Operator logins, checked by the gateway (GatewayLogin.h has the
    // LOGIN_ results and the LOGINLIST_ kinds). The login ticket is the
    // process's: every object sends it ("X-Mx-Login") once it is set, and a
    // confined gateway runs the calls of a session only under a ticket that
    // admits its database. Tickets and tokens come as "<ticket>;<lUserId>".
    static void SetLoginTicket(const char* ticket);
    static std::string GetLoginTicket();
    // A pre-login list of the open database into cells (ReleaseBuffer).
    int LoginList(int what, int set, char**& cells, int& cols, int& rows);
    int Login(int set, int userId, const char* typed, std::string& ticket);
    // A one-time token for the process's ticket, and its take-over.
    int LoginHandOver(std::string& token);
    int LoginToken(const char* token, std::string& ticket);
    int Logout();
    // Changes an operator's password in the open database: with the old one,
    // or on a ticket of Admin or of the operator's supervisor.
    int LoginPassword(int userId, const char* oldTyped, const char* newTyped);
    // Sets another operator's password without the old one (a new operator,
    // a reset), on a ticket of Admin or of the operator's supervisor.
    int LoginSetPassword(int userId, const char* typed);
    // Copies an operator's stored password from the settings database open on
    // settings (a connection to the same gateway) into this year database's
    // Users row, on a ticket of Admin or of a supervisor of the year's set.
    int LoginCopyPassword(const CSQLDB& settings, int userId);
    // A rights call of the gateway (RIGHTS_ codes): the only write of the
    // rows the login trusts, checked there against the process's ticket;
    // newId the row it made. A RIGHTS_ result.
    int RightsWrite(int call, const std::vector<std::string>& fields, int& newId);

    const char* CallDllFunc(const char* dll, const char* function, const char* param);
    int Lock(const char* tables, int mode, int reserved);
    int UnLock(const char* tables, int mode);

    int AddNew(const char* table, const tagVARIANT** values, int count);
    int AddNewSkipID(const char* table, const tagVARIANT** values, int count);
    // A row numbered from a counter row in one request: the gateway advances
    // counterColumn of the counterTable row matching counterWhere, inserts
    // the values with the first one replaced by it and commits both, or on
    // failure changes neither (joining an open transaction of the session,
    // which stays open). newId gets the id; it is unchanged on failure.
    // SQLDB_E_COUNTER when no single counter row gives a positive id.
    int AddNewCounted(const char* table, const tagVARIANT** values, int count, const char* counterTable,
                      const char* counterColumn, const char* counterWhere, int& newId);
    int Delete(const char* table, const char* where);
    int Edit(const char* table, const char* where, const tagVARIANT** values, const char** fields, int count);
    int EditBySQL(const char* table, const char* where, const char* assignments);
    int ExecuteSQL(const char* sql);
    void BeginTrans(const char* name);
    int CommitTrans(const char* name);
    void Rollback();
    // The open transaction's freed pages are not zeroed on the engine
    // (localsql::CSQLDB::SkipFreedPageWipe); nothing on PostgreSQL.
    int SkipFreedPageWipe();
    // The planner's statistics of the space-separated tables gathered again
    // where they lag the rows, and their dead row versions vacuumed where
    // they pile up (localsql::CSQLDB::RefreshStatistics); nothing on SQLite
    // or inside a transaction.
    int RefreshStatistics(const char* tables);

    int GetData(const char* sql, char**& cells, int& cols, int& rows);
    int GetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows);
    int GetData(const char* sql, char**& cells, int& cols, int& rows, int& inout, int a, int b);
    int GetData(const char* sql, char**& cells, int& cols, int& rows, int*& binaryCols, int& binaryCount);
    int GetDataWithTitle(const char* sql, char**& cells, int& cols, int& rows);
    int GetLineData(const char* sql, char**& values, int& count);
    int GetLineData(const char* sql, tagVARIANT**& values, int& count);
    int GetTableInfo(char**& names, int& count);
    int GetTableSQL(const char* table, char* out);
    int GetFieldInfo(const char* tableOrSelect, tag_DB_FIELD_INFO*& fields, int& count);

    void ReleaseBuffer(char**& cells, int cols, int rows);
    void ReleaseBuffer(tagVARIANT**& cells, int cols, int rows);
    void ReleaseBuffer(char**& cells, int cols, int rows, int*& binaryCols, int binaryCount);
    int ReleaseFieldInfo(tag_DB_FIELD_INFO*& fields, int count);

    // The session handle (0: none); for the owner's diagnostics and tests.
    int GetSessionHandle() const;
    // Bytes of the last request and reply on the wire (compressed).
    void GetWireBytes(int& request, int& reply) const;
    // Requests this object has sent (HTTP posts or in-process relay calls,
    // every attempt counted), for the owner's diagnostics and benchmarks.
    long long GetRequestCount() const;

    struct Impl;

private:
    Impl* m_pImpl;
};
