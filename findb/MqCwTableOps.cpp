// The eight operations of every table of CMqCwDB: each is a one-line
// forwarder to the record family (MqCwTableAccess), run on the query
// connection of the moment, with the results kept in the layer's buffers.
#include "MqCwDB.h"
#include "MqCwTableAccess.h"

namespace {

using mqcw::CTableConn;

mqcw::CTableStore& Store()
{
    static mqcw::CTableStore store;
    return store;
}

// Runs f on the query connection (NULL when there is none).
template <class F>
auto OnQueryConn(F f)
{
    CSQLDB* db = CMqCwDB::QRY_CurrDB();
    if (!db)
        return f(nullptr);
    mqcw::TTableConn<CSQLDB> conn(*db);
    return f(&conn);
}

int Strings(int t, char**& cells, LONG& rows, const char* where)
{
    return OnQueryConn([&](CTableConn* c) { return Store().GetStrings(c, t, cells, rows, where); });
}

template <class R>
int Record(int t, R*& record, LONG id)
{
    void* r = nullptr;
    const int rc = OnQueryConn([&](CTableConn* c) { return Store().GetRecord(c, t, r, id); });
    if (rc == 0)
        record = static_cast<R*>(r);
    return rc;
}

template <class R>
int Records(int t, R**& records, LONG& count, const char* where)
{
    void** r = nullptr;
    const int rc = OnQueryConn([&](CTableConn* c) { return Store().GetRecords(c, t, r, count, where); });
    if (rc == 0)
        records = reinterpret_cast<R**>(r);
    return rc;
}

int Add(int t, void* record, LONG& id)
{
    return OnQueryConn([&](CTableConn* c) { return Store().AddNew(c, t, record, id); });
}

int Change(int t, const void* record)
{
    return OnQueryConn([&](CTableConn* c) { return Store().Edit(c, t, record); });
}

int Remove(int t, LONG id)
{
    return OnQueryConn([&](CTableConn* c) { return Store().Delete(c, t, id); });
}

LONG LastId(int t)
{
    return OnQueryConn([&](CTableConn* c) { return Store().GetLastId(c, t); });
}

}  // namespace

#define MQCW_DEFINE_TABLE_OPS(T)                                                                              \
    int CMqCwDB::T##_GetInfo(char**& c, LONG& n, const char* w) { return Strings(MQCW_TBL_##T, c, n, w); }   \
    int CMqCwDB::T##_GetInfo(_##T##Info*& r, LONG id) { return Record(MQCW_TBL_##T, r, id); }                \
    int CMqCwDB::T##_GetInfo(_##T##Info**& r, LONG& n, const char* w) { return Records(MQCW_TBL_##T, r, n, w); } \
    int CMqCwDB::T##_AddNew(_##T##Info* r, LONG& id) { return Add(MQCW_TBL_##T, r, id); }                    \
    int CMqCwDB::T##_Edit(_##T##Info* r) { return Change(MQCW_TBL_##T, r); }                                 \
    int CMqCwDB::T##_Delete(LONG id) { return Remove(MQCW_TBL_##T, id); }                                    \
    LONG CMqCwDB::T##_GetLastId() { return LastId(MQCW_TBL_##T); }                                           \
    int CMqCwDB::T##_ReleaseAllBuffer() { return Store().Release(MQCW_TBL_##T); }

MQCW_TABLES(MQCW_DEFINE_TABLE_OPS)

void CMqCwDB::DBReleaseAllBuffer() { Store().ReleaseAll(); }
