// The per-table operations of a database object class as one-line
// forwarders to the record family, run on the class's query connection with
// the results in the class's own buffers. Included by the sources that
// define a class's table operations (MQCW_DEFINE_TABLE_OPS).
#include <type_traits>

#include "MqCwTableAccess.h"

template <class Owner>
struct TTableOps
{
    // The buffers of Owner's tables, process-wide.
    static mqcw::CTableStore& Store()
    {
        static mqcw::CTableStore store;
        return store;
    }

    // Runs f on Owner's query connection (NULL when there is none).
    template <class F>
    static auto OnQueryConn(F f)
    {
        auto* db = Owner::QRY_CurrDB();
        if (!db)
            return f(nullptr);
        mqcw::TTableConn<std::remove_pointer_t<decltype(db)>> conn(*db);
        return f(&conn);
    }

    static int Strings(int t, char**& cells, LONG& rows, const char* where)
    {
        return OnQueryConn([&](mqcw::CTableConn* c) { return Store().GetStrings(c, t, cells, rows, where); });
    }

    template <class R>
    static int Record(int t, R*& record, LONG id)
    {
        void* r = nullptr;
        const int rc = OnQueryConn([&](mqcw::CTableConn* c) { return Store().GetRecord(c, t, r, id); });
        if (rc == 0)
            record = static_cast<R*>(r);
        return rc;
    }

    template <class R>
    static int Records(int t, R**& records, LONG& count, const char* where)
    {
        void** r = nullptr;
        const int rc = OnQueryConn([&](mqcw::CTableConn* c) { return Store().GetRecords(c, t, r, count, where); });
        if (rc == 0)
            records = reinterpret_cast<R**>(r);
        return rc;
    }

    static int Add(int t, void* record, LONG& id)
    {
        return OnQueryConn([&](mqcw::CTableConn* c) { return Store().AddNew(c, t, record, id); });
    }

    static int Change(int t, const void* record)
    {
        return OnQueryConn([&](mqcw::CTableConn* c) { return Store().Edit(c, t, record); });
    }

    static int Remove(int t, LONG id)
    {
        return OnQueryConn([&](mqcw::CTableConn* c) { return Store().Delete(c, t, id); });
    }

    static LONG LastId(int t)
    {
        return OnQueryConn([&](mqcw::CTableConn* c) { return Store().GetLastId(c, t); });
    }
};

#define MQCW_DEFINE_TABLE_OPS(C, T)                                                                                \
    int C::T##_GetInfo(char**& c, LONG& n, const char* w) { return TTableOps<C>::Strings(MQCW_TBL_##T, c, n, w); } \
    int C::T##_GetInfo(_##T##Info*& r, LONG id) { return TTableOps<C>::Record(MQCW_TBL_##T, r, id); }              \
    int C::T##_GetInfo(_##T##Info**& r, LONG& n, const char* w)                                                    \
    {                                                                                                              \
        return TTableOps<C>::Records(MQCW_TBL_##T, r, n, w);                                                       \
    }                                                                                                              \
    int C::T##_AddNew(_##T##Info* r, LONG& id) { return TTableOps<C>::Add(MQCW_TBL_##T, r, id); }                  \
    int C::T##_Edit(_##T##Info* r) { return TTableOps<C>::Change(MQCW_TBL_##T, r); }                               \
    int C::T##_Delete(LONG id) { return TTableOps<C>::Remove(MQCW_TBL_##T, id); }                                  \
    LONG C::T##_GetLastId() { return TTableOps<C>::LastId(MQCW_TBL_##T); }                                         \
    int C::T##_ReleaseAllBuffer() { return TTableOps<C>::Store().Release(MQCW_TBL_##T); }
