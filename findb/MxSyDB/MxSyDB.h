// The database maintenance object: the finance database object's design
// over the local engine library directly, for the account-set management
// application on the server's own machine. Of the record family it offers
// the account-set catalogue zAccountM.
#pragma once

#include "LocalSql.h"
#include "MqCwDBCore.h"
#include "MqCwRecords.h"
#include "MqCwTableList.h"
#include "MxExport.h"

// One open database.
struct MX_API MxSyDBInfo
{
    localsql::CSQLDB* lpDB;  // the engine connection; owned
    char* lpszPath;          // the database file of a local open (260 bytes), else NULL
    char szName[32];         // id, as in MqCwDBInfo
    int nNo;                 // sequence number of a local open; 0 otherwise
};

class MX_API CMxSyDB : public TFinDBCore<localsql::CSQLDB, MxSyDBInfo>
{
public:
    CMxSyDB();
    explicit CMxSyDB(HWND hWndOwner);
    ~CMxSyDB() override;

    using TFinDBCore::DBOpen;
    // A database of this machine's database server, opened directly with the
    // administrator login (settings under "SOFTWARE\Corvenda\MxSyDB": SERVER,
    // ADMINUSER, ADMINPASSWORD encoded); the product is not used.
    int DBNetOpen(MxSyDBInfo*& info, const char* dbName, const char* product);
    // A server database of the product "MxErp" ("SERVER=<host>" option).
    int DBOpen(MxSyDBInfo*& info, const char* dbName);
    // Does nothing: callers release the zAccountM buffers themselves, also
    // after the object is gone (the buffers are process-wide).
    void DBReleaseAllBuffer() {}
    // The engine connection calls no server-side function: always "1".
    const char* SQLCallDllFunc(const char* dll, const char* function, const char* param);

    MQCW_DECLARE_TABLE_OPS(zAccountM)
};

extern template class TFinDBCore<localsql::CSQLDB, MxSyDBInfo>;
