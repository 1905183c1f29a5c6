// CMqCwDB: the gateway opens with the retry callbacks installed, and the
// instantiation of the shared core over RemoteSql's connection class.
#include "MqCwDB.h"

#include <string>

#include "MqCwDBCore.inl"
#include "MqCwQueryCount.h"
#include "MqCwRetry.h"
#include "MxNetServerRegOp.h"

// ---- construction --------------------------------------------------------

CMqCwDB::CMqCwDB() = default;

CMqCwDB::CMqCwDB(HWND hWndOwner) { m_hWndOwner = hWndOwner; }

CMqCwDB::~CMqCwDB() { DBReleaseAllBuffer(); }

// ---- opening --------------------------------------------------------------

int CMqCwDB::OpenGateway(MqCwDBInfo*& info, const char* dbName, const char* product, bool serverOption)
{
    info = nullptr;
    mqcw::SetRetryProduct(product);
    const MxNetServerInfo server = ReadServerInfo(product);
    MqCwDBInfo* rec = NewInfo();
    rec->lpDB = new CSQLDB;
    rec->lpDB->SetUrl(server.Url().GetString());
    rec->lpDB->SetProxyInfo(server.ProxyText().GetString());
    rec->lpDB->SetAccessKey(server.accessKey.GetString());
    rec->lpDB->SetRetryOpenFunc(reinterpret_cast<void*>(&mqcw::OnRetryOpen));
    rec->lpDB->SetRetryConnectFunc(reinterpret_cast<void*>(&mqcw::OnRetryConnect));
    rec->lpDB->SetRetryLockFunc(reinterpret_cast<void*>(&mqcw::OnRetryLock));
    // A refused lock waits its pause on the gateway, queued behind earlier
    // waiters, instead of being asked again after a pause of the client's.
    rec->lpDB->SetLockWait(static_cast<int>(mqcw::kLockPauseMs));
    CString options;
    if (serverOption)
        options.Format("SERVER=%s", server.server.GetString());
    const int rc = serverOption ? rec->lpDB->Open(dbName, "", "", options.GetString())
                                : rec->lpDB->Open(dbName, nullptr, nullptr, nullptr);
    return FinishOpen(info, rec, rc, dbName);
}

const char* CMqCwDB::NetCallDllFunc(const char* product, const char* dll, const char* function, const char* param)
{
    static thread_local std::string answer;
    const MxNetServerInfo server = ReadServerInfo(product);
    CSQLDB db;
    db.SetUrl(server.Url().GetString());
    db.SetProxyInfo(server.ProxyText().GetString());
    db.SetAccessKey(server.accessKey.GetString());
    // The open of no database fails, but leaves the session for the call.
    db.Open("", nullptr, nullptr, nullptr);
    const char* r = db.GetSessionHandle() != 0 ? db.CallDllFunc(dll, function, param) : nullptr;
    answer = r ? r : "";
    return answer.c_str();
}

int CMqCwDB::DBNetOpen(MqCwDBInfo*& info, const char* dbName, const char* product)
{
    return OpenGateway(info, dbName, product, false);
}

int CMqCwDB::DBOpen(MqCwDBInfo*& info, const char* dbName) { return OpenGateway(info, dbName, "MxErp", true); }

template class TFinDBCore<CSQLDB, MqCwDBInfo>;

int mqcw::QueriesForTest() { return g_nQueries.load(); }

void mqcw::LocalEngineLogin(const char* defaultUser, CString& user, CString& pwd)
{
    EngineLogin(user, pwd, defaultUser ? defaultUser : "");
}
