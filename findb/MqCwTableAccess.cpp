// The record family over the descriptors: conversions between records and
// VARIANT rows, the queries and writes, the counter rule of new ids and the
// buffers the results live in until the caller releases them.
#include "MqCwTableAccess.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "MxCodePage.h"
#include "MxMoney.h"
#include "OleAuto.h"
#include "OleDateTime.h"

namespace mqcw {

// Results owned by the layer: connection results are copied at once and
// handed back to the connection that made them, so a buffer never outlives
// or depends on a connection (databases may close while it is held).
struct CTableStore::Buffers
{
    std::vector<unsigned char> recordBytes;  // count x recordSize, zeroed
    std::vector<void*> records;
    char* strings = nullptr;  // one block: cell pointers, then the bytes
    LONG stringRows = 0;

    void FreeStrings()
    {
        std::free(strings);
        strings = nullptr;
        stringRows = 0;
    }
};

namespace {

template <class T>
T& At(void* record, const FieldDesc& f)
{
    return *reinterpret_cast<T*>(static_cast<unsigned char*>(record) + f.offset);
}

template <class T>
const T& At(const void* record, const FieldDesc& f)
{
    return *reinterpret_cast<const T*>(static_cast<const unsigned char*>(record) + f.offset);
}

}  // namespace

// ---- reading a cell ---------------------------------------------------

// The bytes of a text cell (VT_BSTR or VT_BYREF|VT_I1); false for any other.
bool CellText(const tagVARIANT* v, const char*& text, std::size_t& len)
{
    if (v->vt == VT_BSTR) {
        text = v->bstrVal ? reinterpret_cast<const char*>(v->bstrVal) : "";
        len = v->bstrVal ? SysStringByteLen(v->bstrVal) : 0;
        len = strnlen(text, len);
        return true;
    }
    if (v->vt == (VT_BYREF | VT_I1)) {
        text = v->pcVal ? v->pcVal : "";
        len = std::strlen(text);
        return true;
    }
    return false;
}

// A number from a cell of any numeric kind, or from a text holding one (in
// the C locale). Connections report a column in the type the engine gives
// (a SMALLINT as VT_I2 or VT_I4, money as VT_R8 or VT_CY), so every field
// converts from whatever numeric form arrives; false leaves the field 0.
bool CellDouble(const tagVARIANT* v, double& d)
{
    switch (v->vt) {
    case VT_I1: d = v->cVal; return true;
    case VT_UI1: d = v->bVal; return true;
    case VT_I2: d = v->iVal; return true;
    case VT_UI2: d = v->uiVal; return true;
    case VT_I4:
    case VT_INT: d = v->lVal; return true;
    case VT_UI4:
    case VT_UINT: d = v->ulVal; return true;
    case VT_I8: d = static_cast<double>(v->llVal); return true;
    case VT_UI8: d = static_cast<double>(v->ullVal); return true;
    case VT_BOOL: d = v->boolVal ? 1 : 0; return true;
    case VT_R4: d = v->fltVal; return true;
    case VT_R8: d = v->dblVal; return true;
    case VT_DATE: d = v->date; return true;
    case VT_CY: d = mx::CMoney::FromUnits(v->cyVal.int64).ToDouble(); return true;
    case VT_DECIMAL: return VarR8FromDec(&v->decVal, &d) == S_OK;
    default: break;
    }
    const char* text = nullptr;
    std::size_t len = 0;
    if (!CellText(v, text, len))
        return false;
    while (len && *text == ' ')
        ++text, --len;
    return len && std::from_chars(text, text + len, d).ec == std::errc();
}

bool CellInteger(const tagVARIANT* v, std::int64_t& i)
{
    switch (v->vt) {
    case VT_I8: i = v->llVal; return true;
    case VT_UI8: i = static_cast<std::int64_t>(v->ullVal); return true;
    default: break;
    }
    double d = 0;
    if (!CellDouble(v, d) || !std::isfinite(d))
        return false;
    i = std::llround(d);
    return true;
}

bool CellDate(const tagVARIANT* v, DATE& dt)
{
    const char* text = nullptr;
    std::size_t len = 0;
    if (CellText(v, text, len)) {
        COleDateTime parsed;
        if (!parsed.ParseDateTime(std::string(text, len).c_str()) || parsed.GetStatus() != COleDateTime::valid)
            return false;
        dt = parsed.m_dt;
        return true;
    }
    double d = 0;
    if (!CellDouble(v, d))
        return false;
    dt = d;
    return true;
}

bool CellMoney(const tagVARIANT* v, CURRENCY& cy)
{
    if (v->vt == VT_CY) {
        cy = v->cyVal;
        return true;
    }
    double d = 0;
    return CellDouble(v, d) && mx::MoneyToScaled(d, &cy.int64);
}

namespace {

// One field from its cell; a NULL, empty or unreadable cell leaves the
// zeroed field as it is. Integers keep their low bytes as the field's width.
void ReadField(void* record, const FieldDesc& f, const tagVARIANT* v)
{
    if (!v || v->vt == VT_EMPTY || v->vt == VT_NULL)
        return;
    std::int64_t i = 0;
    double d = 0;
    switch (f.kind) {
    case FK_LONG:
        if (CellInteger(v, i))
            At<LONG>(record, f) = static_cast<LONG>(static_cast<std::uint32_t>(i));
        break;
    case FK_SHORT:
    case FK_BOOL:
        if (CellInteger(v, i))
            At<SHORT>(record, f) = static_cast<SHORT>(static_cast<std::uint16_t>(i));
        break;
    case FK_BYTE:
        if (CellInteger(v, i))
            At<BYTE>(record, f) = static_cast<BYTE>(i);
        break;
    case FK_DOUBLE:
        if (CellDouble(v, d))
            At<double>(record, f) = d;
        break;
    case FK_FLOAT:
        if (CellDouble(v, d))
            At<float>(record, f) = static_cast<float>(d);
        break;
    case FK_DATE: CellDate(v, At<DATE>(record, f)); break;
    case FK_MONEY: CellMoney(v, At<CURRENCY>(record, f)); break;
    case FK_TEXT: {
        const char* text = nullptr;
        std::size_t len = 0;
        if (CellText(v, text, len))
            StoreText(&At<char>(record, f), f.size, text, len);
        break;
    }
    }
}

// ---- writing a row ----------------------------------------------------

// The VARIANTs of a record, one per field, owning their texts.
class CRow
{
public:
    explicit CRow(const TableDesc& t) : m_vars(static_cast<std::size_t>(t.count)), m_ptrs(m_vars.size())
    {
        for (std::size_t i = 0; i < m_vars.size(); ++i) {
            VariantInit(&m_vars[i]);
            m_ptrs[i] = &m_vars[i];
        }
    }
    ~CRow()
    {
        for (tagVARIANT& v : m_vars)
            VariantClear(&v);
    }
    CRow(const CRow&) = delete;
    CRow& operator=(const CRow&) = delete;

    // False when a text could not be allocated.
    bool Fill(const TableDesc& t, const void* record)
    {
        for (int n = 0; n < t.count; ++n) {
            const FieldDesc& f = t.fields[n];
            tagVARIANT& v = m_vars[static_cast<std::size_t>(n)];
            switch (f.kind) {
            case FK_LONG: v.vt = VT_I4, v.lVal = At<LONG>(record, f); break;
            case FK_SHORT: v.vt = VT_I2, v.iVal = At<SHORT>(record, f); break;
            case FK_BOOL: v.vt = VT_BOOL, v.boolVal = At<SHORT>(record, f) ? VARIANT_TRUE : VARIANT_FALSE; break;
            case FK_BYTE: v.vt = VT_UI1, v.bVal = At<BYTE>(record, f); break;
            case FK_DOUBLE: v.vt = VT_R8, v.dblVal = At<double>(record, f); break;
            case FK_FLOAT: v.vt = VT_R4, v.fltVal = At<float>(record, f); break;
            case FK_DATE: v.vt = VT_DATE, v.date = At<DATE>(record, f); break;
            case FK_MONEY: v.vt = VT_CY, v.cyVal = At<CURRENCY>(record, f); break;
            case FK_TEXT: {
                const std::string text = FieldText(&At<char>(record, f), f.size);
                v.bstrVal = SysAllocStringByteLen(text.data(), static_cast<UINT>(text.size()));
                if (!v.bstrVal)
                    return false;
                v.vt = VT_BSTR;
                break;
            }
            }
        }
        return true;
    }

    const tagVARIANT** Values() { return const_cast<const tagVARIANT**>(m_ptrs.data()); }

private:
    std::vector<tagVARIANT> m_vars;
    std::vector<tagVARIANT*> m_ptrs;
};

std::string SelectSql(const TableDesc& t, const char* where)
{
    std::string sql = "SELECT DISTINCT * FROM " + std::string(t.name) + " ";
    if (where && *where)
        sql += "WHERE " + std::string(where);
    return sql;
}

std::string IdWhere(const char* format, LONG id)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, static_cast<int>(id));
    return buf;
}

std::string CounterWhere(const TableDesc& t) { return "sTable = '" + std::string(t.name) + "'"; }

// A string table of rows x fields cells copied from a connection result of
// rows x cols cells (columns beyond the fields are left out; missing ones
// read as NULL). One malloc block; NULL when it cannot be allocated.
char* CopyStrings(char** cells, int cols, int rows, int fields)
{
    const std::size_t n = static_cast<std::size_t>(rows) * static_cast<std::size_t>(fields);
    std::size_t bytes = n * sizeof(char*);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < fields && c < cols; ++c)
            if (const char* s = cells[r * cols + c])
                bytes += std::strlen(s) + 1;
    char* block = static_cast<char*>(std::malloc(bytes ? bytes : 1));
    if (!block)
        return nullptr;
    char** out = reinterpret_cast<char**>(block);
    char* p = block + n * sizeof(char*);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < fields; ++c) {
            const char* s = c < cols ? cells[r * cols + c] : nullptr;
            char*& cell = out[static_cast<std::size_t>(r) * static_cast<std::size_t>(fields) + static_cast<std::size_t>(c)];
            cell = nullptr;
            if (!s)
                continue;
            const std::size_t len = std::strlen(s) + 1;
            std::memcpy(p, s, len);
            cell = p;
            p += len;
        }
    return block;
}

}  // namespace

void StoreText(char* field, std::size_t size, const char* text, std::size_t len)
{
    std::memset(field, 0, size);
    if (size == 0 || !text)
        return;
    const std::size_t n = mx::CutLength(std::string_view(text, len), size - 1);
    std::memcpy(field, text, n);
}

std::string FieldText(const char* field, std::size_t size)
{
    const std::string_view text(field, strnlen(field, size));
    return std::string(text.substr(0, mx::CutLength(text, size ? size - 1 : 0)));
}

// ---- the store ------------------------------------------------------------

CTableStore::CTableStore() : m_buffers(new Buffers[MQCW_TABLE_COUNT]) {}

CTableStore::~CTableStore() { ReleaseAll(); }

int CTableStore::GetStrings(CTableConn* db, int table, char**& cells, LONG& rows, const char* where)
{
    if (!db)
        return MQCW_E_NOCONN;
    const TableDesc& t = Table(table);
    char** result = nullptr;
    int cols = 0, count = 0;
    if (int rc = db->GetData(SelectSql(t, where).c_str(), result, cols, count))
        return rc;
    if (!result || count <= 0) {
        db->ReleaseBuffer(result, cols, count);
        return MQCW_E_NO_STRINGS;
    }
    char* copy = CopyStrings(result, cols, count, t.count);
    db->ReleaseBuffer(result, cols, count);
    if (!copy)
        return MQCW_E_ALLOCRECORDS;
    Buffers& b = m_buffers[table];
    b.FreeStrings();  // the caller hands a table back before asking again
    b.strings = copy;
    b.stringRows = count;
    cells = reinterpret_cast<char**>(copy);
    rows = count;
    return 0;
}

namespace {

// Runs sql as a VARIANT query and turns its rows into records of t, replacing
// the table's records; maxRows > 0 refuses more rows with tooMany.
int QueryRecords(CTableConn& db, const TableDesc& t, CTableStore::Buffers& b, const std::string& sql, int maxRows,
                 int tooMany)
{
    tagVARIANT** cells = nullptr;
    int cols = 0, rows = 0;
    if (int rc = db.GetData(sql.c_str(), cells, cols, rows))
        return rc;
    if (!cells || rows <= 0) {
        db.ReleaseBuffer(cells, cols, rows);
        return MQCW_E_NO_RECORD;
    }
    if (maxRows > 0 && rows > maxRows) {
        db.ReleaseBuffer(cells, cols, rows);
        return tooMany;
    }
    try {
        b.recordBytes.assign(static_cast<std::size_t>(rows) * t.recordSize, 0);
        b.records.resize(static_cast<std::size_t>(rows));
    } catch (const std::bad_alloc&) {
        b.recordBytes.clear();
        b.records.clear();
        db.ReleaseBuffer(cells, cols, rows);
        return MQCW_E_ALLOCRECORDS;
    }
    for (int r = 0; r < rows; ++r) {
        void* rec = b.recordBytes.data() + static_cast<std::size_t>(r) * t.recordSize;
        b.records[static_cast<std::size_t>(r)] = rec;
        for (int c = 0; c < t.count && c < cols; ++c)
            ReadField(rec, t.fields[c], cells[r * cols + c]);
    }
    db.ReleaseBuffer(cells, cols, rows);
    return 0;
}

// lLastId of the counter row of t.
LONG ReadCounter(CTableConn& db, const TableDesc& t)
{
    tagVARIANT** cells = nullptr;
    int cols = 0, rows = 0;
    const std::string sql = "SELECT lLastId FROM ABIdTable WHERE " + CounterWhere(t);
    if (db.GetData(sql.c_str(), cells, cols, rows) != 0)
        return MQCW_E_COUNTER_READ;
    LONG value = MQCW_E_COUNTER_READ;
    std::int64_t last = 0;
    if (cells && rows > 1)
        value = MQCW_E_COUNTER_MANY;
    else if (cells && rows == 1 && cols >= 1)
        value = cells[0] && CellInteger(cells[0], last) ? static_cast<LONG>(last) : 0;
    db.ReleaseBuffer(cells, cols, rows);
    return value;
}

}  // namespace

int CTableStore::GetRecord(CTableConn* db, int table, void*& record, LONG id)
{
    if (!db)
        return MQCW_E_NOCONN;
    const TableDesc& t = Table(table);
    Buffers& b = m_buffers[table];
    const std::string sql = "SELECT DISTINCT * FROM " + std::string(t.name) + IdWhere(" WHERE lId=%d", id);
    if (int rc = QueryRecords(*db, t, b, sql, 1, MQCW_E_MANY_BY_ID))
        return rc;
    record = b.records[0];
    return 0;
}

int CTableStore::GetRecords(CTableConn* db, int table, void**& records, LONG& count, const char* where)
{
    if (!db)
        return MQCW_E_NOCONN;
    const TableDesc& t = Table(table);
    Buffers& b = m_buffers[table];
    if (int rc = QueryRecords(*db, t, b, SelectSql(t, where), 0, 0))
        return rc;
    records = b.records.data();
    count = static_cast<LONG>(b.records.size());
    return 0;
}

LONG CTableStore::GetLastId(CTableConn* db, int table)
{
    return db ? ReadCounter(*db, Table(table)) : MQCW_E_NOCONN;
}

// The connection runs the whole counter rule in one call: counter step,
// read, insert and commit (or, inside the caller's transaction, the counter
// put back on failure), so the gateway road costs one request per row.
int CTableStore::AddNew(CTableConn* db, int table, void* record, LONG& id)
{
    if (!db)
        return MQCW_E_NOCONN;
    const TableDesc& t = Table(table);
    CRow row(t);
    if (!row.Fill(t, record))
        return MQCW_E_ALLOCROW;
    int newId = 0;
    const int rc = db->AddNewCounted(t.name, row.Values(), t.count, "ABIdTable", "lLastId", CounterWhere(t).c_str(), newId);
    if (rc == MQCW_E_CONN_COUNTER)
        return MQCW_E_BAD_ID;
    if (rc)
        return rc;
    At<LONG>(record, t.fields[0]) = newId;
    id = newId;
    return 0;
}

int CTableStore::Edit(CTableConn* db, int table, const void* record)
{
    if (!db)
        return MQCW_E_NOCONN;
    const TableDesc& t = Table(table);
    CRow row(t);
    if (!row.Fill(t, record))
        return MQCW_E_ALLOCROW;
    std::vector<const char*> names(static_cast<std::size_t>(t.count));
    for (int i = 0; i < t.count; ++i)
        names[static_cast<std::size_t>(i)] = t.fields[i].column;
    const std::string where = IdWhere("lId=%d", At<LONG>(record, t.fields[0]));
    return db->Edit(t.name, where.c_str(), row.Values(), names.data(), t.count);
}

int CTableStore::Delete(CTableConn* db, int table, LONG id)
{
    if (!db)
        return MQCW_E_NOCONN;
    return db->Delete(Table(table).name, IdWhere("lId = %d", id).c_str());
}

int CTableStore::Release(int table)
{
    Buffers& b = m_buffers[table];
    b.recordBytes.clear();
    b.recordBytes.shrink_to_fit();
    b.records.clear();
    b.FreeStrings();
    return 0;
}

void CTableStore::ReleaseAll()
{
    for (int i = 0; i < MQCW_TABLE_COUNT; ++i)
        Release(i);
}

}  // namespace mqcw
