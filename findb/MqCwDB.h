// The finance database object: the one class through which the accounting
// programs reach their databases. It keeps the list of open databases (each
// with its own gateway connection) and the current one, forwards
// pass-through queries, builds formatted statements, locks tables by name,
// calls server-side functions, and offers typed record access to the 74
// tables of the finance data model.
#pragma once

#include "CString.h"
#include "MqCwDBCore.h"
#include "MqCwRecords.h"
#include "MqCwTableList.h"
#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"
#include "SQLDB.h"

struct tagVARIANT;

// One open database.
struct MX_API MqCwDBInfo
{
    CSQLDB* lpDB;     // the connection; owned
    char* lpszPath;   // the database file of a local open (260 bytes), else NULL
    char szName[32];  // id: the database name, or "SADB_0001_<file>" for a local open
    int nNo;          // sequence number of a local open; 0 for gateway opens
};

// The finance database object over RemoteSql's connection class.
class MX_API CMqCwDB : public TFinDBCore<CSQLDB, MqCwDBInfo>
{
public:
    CMqCwDB();
    explicit CMqCwDB(HWND hWndOwner);
    ~CMqCwDB() override;

    using TFinDBCore::DBOpen;
    // The database through the gateway whose settings are stored for product.
    int DBNetOpen(MqCwDBInfo*& info, const char* dbName, const char* product);
    // A server-side function (SQLCallDllFunc) through the product's gateway
    // on a session of its own that opens no database: for the first start,
    // before any database exists. The answer is valid until the next call
    // on the thread; "" when the gateway did not answer.
    static const char* NetCallDllFunc(const char* product, const char* dll, const char* function, const char* param);
    // A server database of the product "MxErp" ("SERVER=<host>" option).
    int DBOpen(MqCwDBInfo*& info, const char* dbName);

    // Releases the buffers of all 74 tables.
    void DBReleaseAllBuffer();

    // ---- typed record access, eight operations per table ----
    MQCW_TABLES(MQCW_DECLARE_TABLE_OPS)

private:
    int OpenGateway(MqCwDBInfo*& info, const char* dbName, const char* product, bool serverOption);
};

extern template class TFinDBCore<CSQLDB, MqCwDBInfo>;

namespace mqcw {

// The engine login of local opens (the installation's settings of the
// finance layer), with defaultUser where no user is set.
MX_API void LocalEngineLogin(const char* defaultUser, CString& user, CString& pwd);

}  // namespace mqcw
