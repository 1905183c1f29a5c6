// The per-table record family implemented once over the table descriptors:
// queries into records or string tables, inserts with ids from the counter
// table, edits and deletes, and the buffers that keep results until the
// caller releases them. Works on any connection class of the CSQLDB
// contract through the small CTableConn seam.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "MqCwSchema.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"
#include "OleDateTime.h"

struct tagVARIANT;

namespace mqcw {

// Result codes of the family; connection codes pass through unchanged.
enum : int {
    MQCW_E_ALLOCROW = -257,      // the VARIANT row could not be allocated
    MQCW_E_ALLOCRECORDS = -258,  // the record array could not be allocated
    MQCW_E_COUNTER_READ = -261,  // GetLastId: no counter row (or the query failed)
    MQCW_E_COUNTER_MANY = -262,  // GetLastId: more than one counter row
    MQCW_E_NO_RECORD = -263,     // record query: no row matched
    MQCW_E_NO_STRINGS = -264,    // string query: no row matched
    MQCW_E_MANY_BY_ID = -265,    // record query by id: more than one row
    MQCW_E_BAD_ID = -268,        // AddNew: no usable new id; nothing inserted
    MQCW_E_NOCONN = -8,          // no connection to run on
    MQCW_E_CONN_COUNTER = -7,    // a connection's counted insert found no usable counter
};

// The calls the family makes on a connection.
class CTableConn
{
public:
    virtual ~CTableConn() = default;
    virtual int GetData(const char* sql, char**& cells, int& cols, int& rows) = 0;
    virtual int GetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows) = 0;
    virtual void ReleaseBuffer(char**& cells, int cols, int rows) = 0;
    virtual void ReleaseBuffer(tagVARIANT**& cells, int cols, int rows) = 0;
    virtual int AddNew(const char* table, const tagVARIANT** values, int count) = 0;
    // Counter step, counter read, insert and commit as one call of the
    // connection (one request on the gateway road); MQCW_E_CONN_COUNTER when
    // no single counter row gives a positive id.
    virtual int AddNewCounted(const char* table, const tagVARIANT** values, int count, const char* counterTable,
                              const char* counterColumn, const char* counterWhere, int& newId) = 0;
    virtual int Edit(const char* table, const char* where, const tagVARIANT** values, const char** fields,
                     int count) = 0;
    virtual int Delete(const char* table, const char* where) = 0;
    virtual int ExecuteSQL(const char* sql) = 0;
    virtual void BeginTrans(const char* name) = 0;
    virtual int CommitTrans(const char* name) = 0;
    virtual void Rollback() = 0;
    virtual int GetUseTransact() = 0;
};

// CTableConn over a connection object of either CSQLDB class.
template <class DB>
class TTableConn final : public CTableConn
{
public:
    explicit TTableConn(DB& db) : m_db(db) {}
    int GetData(const char* sql, char**& c, int& cols, int& rows) override { return m_db.GetData(sql, c, cols, rows); }
    int GetData(const char* sql, tagVARIANT**& c, int& cols, int& rows) override
    {
        return m_db.GetData(sql, c, cols, rows);
    }
    void ReleaseBuffer(char**& c, int cols, int rows) override { m_db.ReleaseBuffer(c, cols, rows); }
    void ReleaseBuffer(tagVARIANT**& c, int cols, int rows) override { m_db.ReleaseBuffer(c, cols, rows); }
    int AddNew(const char* t, const tagVARIANT** v, int n) override { return m_db.AddNew(t, v, n); }
    int AddNewCounted(const char* t, const tagVARIANT** v, int n, const char* ct, const char* cc, const char* cw,
                      int& id) override
    {
        return m_db.AddNewCounted(t, v, n, ct, cc, cw, id);
    }
    int Edit(const char* t, const char* w, const tagVARIANT** v, const char** f, int n) override
    {
        return m_db.Edit(t, w, v, f, n);
    }
    int Delete(const char* t, const char* w) override { return m_db.Delete(t, w); }
    int ExecuteSQL(const char* sql) override { return m_db.ExecuteSQL(sql); }
    void BeginTrans(const char* n) override { m_db.BeginTrans(n); }
    int CommitTrans(const char* n) override { return m_db.CommitTrans(n); }
    void Rollback() override { m_db.Rollback(); }
    int GetUseTransact() override { return m_db.GetUseTransact(); }

private:
    DB& m_db;
};

// The value of a result cell in the form a field needs, whatever form the
// connection delivered it in (a SMALLINT as VT_I2 or VT_I4, money as VT_R8,
// VT_CY or a decimal, a date as VT_DATE or its text, numbers also as texts
// in the C locale); false when the cell holds no such value.
bool CellText(const tagVARIANT* v, const char*& text, std::size_t& len);
bool CellDouble(const tagVARIANT* v, double& d);
bool CellInteger(const tagVARIANT* v, std::int64_t& i);
bool CellDate(const tagVARIANT* v, DATE& dt);
bool CellMoney(const tagVARIANT* v, CURRENCY& cy);

// Copies text into a char[size] field: at most size-1 bytes, cut before a
// character that would not fit whole, NUL-terminated and zero-filled.
void StoreText(char* field, std::size_t size, const char* text, std::size_t len);
// The text of a char[size] field as it is written: up to its NUL or size
// bytes, cut to size-1 bytes the same way.
std::string FieldText(const char* field, std::size_t size);

// The buffers of the 74 tables and the operations over them. One object per
// library (the buffers are process-wide), not re-entrant: one thread.
// A NULL connection makes every operation answer MQCW_E_NOCONN.
class CTableStore
{
public:
    CTableStore();
    ~CTableStore();
    CTableStore(const CTableStore&) = delete;
    CTableStore& operator=(const CTableStore&) = delete;

    // String table of the rows matching where (NULL or empty: all), one
    // column per field, kept until Release of the table.
    int GetStrings(CTableConn* db, int table, char**& cells, LONG& rows, const char* where);
    // The one row with that id as a record.
    int GetRecord(CTableConn* db, int table, void*& record, LONG id);
    // The rows matching where as records.
    int GetRecords(CTableConn* db, int table, void**& records, LONG& count, const char* where);
    // Inserts the record with the next id of the table's counter, counter and
    // row in one transaction: on failure neither changes.
    int AddNew(CTableConn* db, int table, void* record, LONG& id);
    // Writes every field of the record to the row of its lId.
    int Edit(CTableConn* db, int table, const void* record);
    int Delete(CTableConn* db, int table, LONG id);
    // The counter's last id, or MQCW_E_COUNTER_READ / MQCW_E_COUNTER_MANY.
    LONG GetLastId(CTableConn* db, int table);
    // Frees the table's records and string table; always 0.
    int Release(int table);
    void ReleaseAll();

    struct Buffers;

private:
    std::unique_ptr<Buffers[]> m_buffers;
};

}  // namespace mqcw
