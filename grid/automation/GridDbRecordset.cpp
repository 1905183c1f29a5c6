// The recordset object on unixODBC. A query runs once and its whole result
// is kept: texts in the system code page, binary values as global blocks in
// the cell array. Edits go back to the table the query read, identified by
// its key fields, as statements with bound parameters and identifiers quoted
// with the driver's quote character. A typed query is read-only; a result
// read from a table with at least one key field may be changed, appended to
// and deleted from.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "GridDbInt.h"
#include "GridOdbcInt.h"
#include "MxCodePage.h"
#include "OleDateTime.h"

namespace mxgrid::db {
namespace {

using namespace mxgrid::odbc;

// Turns a query's result into rows held in memory and edits of one row at a time into INSERT,
// UPDATE or DELETE statements. Open builds or takes the SELECT, and Run fills the columns and rows
// from it. BuildCells then lays out the flat pointer array that GetData hands out, which must be
// rebuilt whenever rows are added, removed or read again. BeginEdit or AddNew must come before
// SetFieldValue, which changes the row in memory; Update compares that row with the copy taken at
// the start and writes the difference. Errors go to the attached connection, and the class factory
// entries at the end make both objects creatable by class id.
struct Column
{
    ColumnInfo info;  // as the driver described it (UTF-8 name)
    CString strName;
    LONG nType = 0;
    unsigned long nSize = 0;
    bool bMoney = false;
};

// Text in the system code page, or the raw bytes of a binary column.
using Value = Cell;

bool IsBinary(LONG t) { return IsBinaryType(int(t)); }

CString Text(BSTR b) { return CString(b ? b : ""); }

// Ignores case, so a key registered as "id" is matched with a column the driver reports as "ID".
bool SameName(const CString& a, const CString& b) { return mx::CompareNoCase(a.GetString(), b.GetString()) == 0; }

// A name as the statement needs it: quoted with the driver's character,
// which a name holding it gets doubled.
std::string Quoted(const CString& strName, const std::string& q)
{
    std::string name = mx::ToUtf8(strName.GetString());
    // Without a quote character the name enters the statement exactly as given.
    if (q.empty())
        return name;
    std::string out = q;
    for (char c : name) {
        out += c;
        // With the quote character " the name a"b becomes "a""b", so the quote inside does not end
        // the identifier. A quote string longer than one character is put around the name but not
        // doubled inside it.
        if (q.size() == 1 && c == q[0])
            out += c;
    }
    return out + q;
}

// A dotted table name quoted part by part (owner.table).
std::string QuotedTable(const CString& strTable, const std::string& q)
{
    std::string out, part, s = strTable.GetString();
    // The added dot flushes the last part through the same branch as the others: dbo.Orders gives
    // "dbo"."Orders". A dot is therefore always taken as a separator, never as part of a name.
    for (char c : s + ".") {
        if (c == '.') {
            if (!out.empty())
                out += ".";
            out += Quoted(part.c_str(), q);
            part.clear();
        } else {
            part += c;
        }
    }
    return out;
}

// Width in characters: the larger of a figure for the column's type and the length of its name. A
// small integer named ID gives 6, and one named Quantity gives 8.
int DisplayWidth(const Column& c)
{
    const int n = c.strName.GetLength();
    // The cap applies before the narrowing to int, so a huge declared size cannot turn negative: a
    // text column of size 4000 counts as 200. A name longer than that still widens the result.
    const int sz = static_cast<int>(std::min<unsigned long>(c.nSize, 200));
    switch (c.nType) {
    case kInteger:
    case kBigInt: return std::max(11, n);
    case kSmallInt:
    case kTinyInt:
    case kBit: return std::max(6, n);
    case kNumeric:
    case kDecimal:
    case kFloat:
    case kReal:
    case kDouble: return std::max(20, n);
    case kTypeDate:
    case kDate: return std::max(10, n);
    case kTypeTimestamp:
    case kTimestamp: return std::max(19, n);
    default: return std::max(sz, n);
    }
}

class CGridDbRecordset : public mx::CDispatchObject, public IGridDbRecordset
{
public:
    // Both bases bring their own IDispatch, so the cast picks the one of CDispatchObject; a direct
    // conversion would be ambiguous.
    static IDispatch* CreateInstance() { return static_cast<mx::CDispatchObject*>(new CGridDbRecordset); }

    // These forwards override the methods of both bases at once, so a caller holding either
    // interface pointer reaches the same reference count and the same dispatch table.
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return CDispatchObject::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return CDispatchObject::AddRef(); }
    ULONG Release() override { return CDispatchObject::Release(); }
    HRESULT GetIDsOfNames(LPOLESTR* n, UINT c, DISPID* d) override { return CDispatchObject::GetIDsOfNames(n, c, d); }
    HRESULT Invoke(DISPID id, WORD f, DISPPARAMS* p, VARIANT* r, EXCEPINFO* e, UINT* a) override
    {
        return CDispatchObject::Invoke(id, f, p, r, e, a);
    }
    const mx::DispTable* GetDispTable() const override;

    LONG Attach(IGridDbConnection* pConnection) override;
    LONG GetData(LPSTR** pppCells, LONG* plColumns, LONG* plRows) override;
    LONG GetRowCount() override { return static_cast<LONG>(m_rows.size()); }
    LONG GetCurrentRow() override { return m_nCurrent; }
    LONG MoveTo(LONG lRow) override;
    LONG Update() override;
    LONG BeginEdit() override;
    LONG CanUpdate() override;
    LONG Delete() override;
    LONG AddNew() override;
    LONG GetFieldData(LONG lCol, HGLOBAL* phBlock) override;
    LONG SetFieldValue(LONG lCol, VARIANT value) override;
    LONG Open(BSTR sql) override;
    LONG GetSqlType(LONG lCol) override { return Shown(lCol) ? m_cols[size_t(lCol)].nType : 0; }
    LONG GetFieldWidth(LONG lCol, LONG* plWidth) override;
    LONG Refresh() override;
    LONG GetFieldName(LONG lCol, BSTR* name) override;
    LONG SetTable(BSTR table) override;
    LONG AddKeyField(BSTR name, BSTR displayName) override;
    LONG AddField(BSTR name, BSTR displayName) override;
    LONG IsEditing() override { return m_bEditing; }
    LONG IsMoneyField(LONG lCol) override { return Shown(lCol) && m_cols[size_t(lCol)].bMoney; }
    LONG IsModified() override { return m_bEditing && m_bModified; }
    LONG IsNewRecord() override { return m_bEditing && m_bNew; }

protected:
    HRESULT QueryOtherInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IGridDbRecordset) {
            *ppv = static_cast<IGridDbRecordset*>(this);
            // The pointer handed out carries its own reference, which the caller releases.
            AddRef();
            return S_OK;
        }
        return CDispatchObject::QueryOtherInterface(riid, ppv);
    }
    ~CGridDbRecordset() override
    {
        FreeBlocks();
        if (m_pConn)
            m_pConn->Release();
    }

private:
    // The range check for column numbers coming from callers. Hidden key columns lie at or beyond
    // m_nShown, so callers can neither read nor set them.
    bool Shown(LONG lCol) const { return lCol >= 0 && lCol < m_nShown; }
    // Null without a connection and also for another implementation of the interface; the ODBC
    // handle and the quote character are reached through the concrete class alone.
    CGridDbConnection* Conn() const { return dynamic_cast<CGridDbConnection*>(m_pConn); }
    // The text is kept by the connection, where callers read it with GetLastErrorText; when Conn()
    // is null it is dropped.
    void Fail(const std::string& strText)  // UTF-8
    {
        if (CGridDbConnection* c = Conn())
            c->SetError(strText);
    }
    bool Run(const std::string& sql);
    bool Execute(const std::string& sql, const std::vector<const Value*>& params,
                 const std::vector<const Column*>& types, long* pnRows);
    bool KeyCondition(std::string& sql, std::vector<const Value*>& params, std::vector<const Column*>& types);
    void BuildCells();
    void SetCell(size_t nRow, size_t nCol);
    void FreeBlocks();
    void DropEdit();

    IGridDbConnection* m_pConn = nullptr;
    CString m_strTable;
    // m_fields and m_keys collect the choice for the next Open; m_keysInUse is the copy that
    // belongs to the present result, so keys added later do not alter how its records are found.
    std::vector<std::pair<CString, CString>> m_fields, m_keys, m_keysInUse;
    std::string m_strSelect;  // the statement of the result, UTF-8
    bool m_bTyped = true;     // the result of a query as typed, never changed here
    std::vector<Column> m_cols;
    std::vector<size_t> m_keyCols;  // result columns of the key fields
    LONG m_nShown = 0;
    // The visible column count set by Open. Refresh needs it because Run makes each column visible
    // again, and m_fields is empty by then.
    LONG m_nShownAtOpen = 0;
    std::vector<std::vector<Value>> m_rows;
    // Row r, column c is at r * m_nShown + c. Entries point into the strings of m_rows or hold
    // handles listed in m_blocks, so they are valid only while those stay unchanged.
    std::vector<LPSTR> m_cells;
    // Owns the blocks of the binary cells; callers of GetData must not free them.
    std::vector<HGLOBAL> m_blocks;
    // -1 when there is no current record; otherwise an index into m_rows.
    LONG m_nCurrent = -1;
    bool m_bEditing = false, m_bNew = false, m_bModified = false;
    // Taken by BeginEdit and AddNew. It supplies the old key values for the WHERE condition and
    // the old values Update compares with, and is empty outside an edit.
    std::vector<Value> m_original;  // the current record before its edit
};

HRESULT RowCountThunk(mx::CDispatchObject& self, mx::DispCall& call)
{
    call.result->vt = VT_I4;
    call.result->lVal = dynamic_cast<CGridDbRecordset&>(self).GetRowCount();
    return S_OK;
}

// Late-bound callers find just this member in the table; the rest of the interface is reached
// through IGridDbRecordset.
const mx::DispMember kMembers[] = {
    {"GetRowCount", 9, DISPATCH_METHOD, VT_I4, &RowCountThunk, {}, 0},
};
const mx::DispTable kTable = MX_DISP_TABLE(kMembers, nullptr);

const mx::DispTable* CGridDbRecordset::GetDispTable() const { return &kTable; }

LONG CGridDbRecordset::Attach(IGridDbConnection* pConnection)
{
    // The new reference is taken before the old one is given up, so attaching the same connection
    // again cannot destroy it in between. Null detaches. A result already read stays in memory.
    if (pConnection)
        pConnection->AddRef();
    if (m_pConn)
        m_pConn->Release();
    m_pConn = pConnection;
    return TRUE;
}

void CGridDbRecordset::FreeBlocks()
{
    for (HGLOBAL h : m_blocks)
        if (h)
            GlobalFree(h);
    m_blocks.clear();
}

void CGridDbRecordset::SetCell(size_t r, size_t c)
{
    Value& v = m_rows[r][c];
    LPSTR& entry = m_cells[r * size_t(m_nShown) + c];
    if (!IsBinary(m_cols[c].nType)) {
        // Points straight into the row's string, so the entry must be set again after the value is
        // replaced. A null text gives a pointer to its bytes, not a null pointer, and so looks
        // like an empty text here.
        entry = v.bytes.data();
        return;
    }
    entry = nullptr;
    if (v.bNull)
        return;
    // This block holds the bare bytes without the 4-byte length that GetFieldData puts in front. A
    // null value or a failed allocation leaves the entry null.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, v.bytes.size());
    if (!h)
        return;
    if (!v.bytes.empty())
        std::memcpy(GlobalLock(h), v.bytes.data(), v.bytes.size()), GlobalUnlock(h);
    m_blocks.push_back(h);
    entry = reinterpret_cast<LPSTR>(h);
}

void CGridDbRecordset::BuildCells()
{
    // Handles from an earlier GetData end here, which is why callers must fetch the array again
    // after a rebuild.
    FreeBlocks();
    m_cells.assign(m_rows.size() * size_t(m_nShown), nullptr);
    for (size_t r = 0; r < m_rows.size(); ++r)
        for (size_t c = 0; c < size_t(m_nShown); ++c)
            SetCell(r, c);
}

LONG CGridDbRecordset::GetData(LPSTR** pppCells, LONG* plColumns, LONG* plRows)
{
    if (pppCells)
        *pppCells = m_cells.empty() ? nullptr : m_cells.data();
    if (plColumns)
        *plColumns = m_nShown;
    if (plRows)
        *plRows = GetRowCount();
    return TRUE;
}

LONG CGridDbRecordset::MoveTo(LONG lRow)
{
    if (lRow < 0 || lRow >= GetRowCount())
        return FALSE;
    m_nCurrent = lRow;
    return TRUE;
}

LONG CGridDbRecordset::SetTable(BSTR table)
{
    m_strTable = Text(table);
    // Fields and keys belong to one table, so the order is SetTable, then AddKeyField and
    // AddField, then Open. Calling it after them would discard the choice.
    m_fields.clear();
    m_keys.clear();
    return TRUE;
}

LONG CGridDbRecordset::AddKeyField(BSTR name, BSTR displayName)
{
    if (!name || !*name)
        return FALSE;
    m_keys.emplace_back(Text(name), Text(displayName));
    return TRUE;
}

LONG CGridDbRecordset::AddField(BSTR name, BSTR displayName)
{
    if (!name || !*name)
        return FALSE;
    m_fields.emplace_back(Text(name), Text(displayName));
    return TRUE;
}

LONG CGridDbRecordset::CanUpdate()
{
    // Each key must have been found in the result. With keys OrderNo and LineNo and only OrderNo
    // among the columns, a WHERE on OrderNo alone could change several records, so the result
    // counts as read-only.
    return !m_bTyped && !m_strTable.IsEmpty() && !m_keyCols.empty() && m_keyCols.size() == m_keysInUse.size();
}

// Runs a SELECT and keeps its result: the described columns, every row.
bool CGridDbRecordset::Run(const std::string& sql)
{
    CGridDbConnection* c = Conn();
    // The old result is dropped before the query runs, so a failed query does not leave it behind.
    // m_keyCols is emptied too, and Open and Refresh fill it again.
    m_cols.clear();
    m_rows.clear();
    m_keyCols.clear();
    m_nShown = 0;
    std::vector<ColumnInfo> cols;
    std::string err;
    const bool ok = Query(c ? c->Dbc() : nullptr, sql, cols, m_rows, err);
    if (!ok)
        Fail(err);
    for (const ColumnInfo& info : cols) {
        Column col;
        col.info = info;
        col.strName = mx::FromUtf8(info.name).c_str();
        col.nType = info.nType;
        col.nSize = info.nSize;
        // Money: a money type, or a decimal of four places (the scale the
        // driver gives, else the one its declared type names).
        int nScale = info.nScale;
        // For a type name such as decimal(19,4) the text after the comma is "4)", from which atoi
        // reads 4, so the column counts as money. A scale the driver reports as non-zero takes
        // precedence.
        const size_t comma = info.typeName.find(',');
        if (nScale == 0 && comma != std::string::npos)
            nScale = std::atoi(info.typeName.c_str() + comma + 1);
        const bool bDecimal = info.nType == kNumeric || info.nType == kDecimal ||
                              info.typeName.rfind("numeric", 0) == 0 || info.typeName.rfind("decimal", 0) == 0;
        col.bMoney = info.typeName.find("money") != std::string::npos || (bDecimal && nScale == 4);
        m_cols.push_back(col);
    }
    for (auto& row : m_rows)
        for (size_t i = 0; i < row.size() && i < m_cols.size(); ++i)
            if (!IsBinary(m_cols[i].nType))
                row[i].bytes = mx::FromUtf8(row[i].bytes);
    m_nShown = static_cast<LONG>(m_cols.size());
    return ok;
}

LONG CGridDbRecordset::Open(BSTR sql)
{
    DropEdit();
    CGridDbConnection* c = Conn();
    const std::string q = c ? c->QuoteChar() : std::string();
    const CString strSql = Text(sql);
    m_bTyped = !strSql.IsEmpty();
    // An empty statement means the chosen table is read. A typed query gets no keys, which also
    // keeps CanUpdate false.
    m_keysInUse = m_bTyped ? decltype(m_keys)() : m_keys;
    std::vector<CString> hidden;  // key fields the chosen fields leave out
    if (m_bTyped) {
        m_strSelect = mx::ToUtf8(strSql.GetString());
    } else {
        std::string list;
        for (const auto& f : m_fields)
            list += (list.empty() ? "" : ",") + Quoted(f.first, q);
        // Keys missing from the chosen fields are appended at the end. Fields Name and City with
        // key ID select Name, City, ID: two columns are shown, and column 2 still identifies the
        // record. Without chosen fields the * brings the keys in itself.
        if (!m_fields.empty())
            for (const auto& k : m_keysInUse)
                if (std::none_of(m_fields.begin(), m_fields.end(), [&](const auto& f) { return SameName(f.first, k.first); })) {
                    list += "," + Quoted(k.first, q);
                    hidden.push_back(k.first);
                }
        m_strSelect = "SELECT " + (list.empty() ? std::string("*") : list) + " FROM " + QuotedTable(m_strTable, q);
        // Ordered by the keys, so that a refresh after an edit keeps every
        // record in its row (a table has no order of its own).
        std::string order;
        for (const auto& k : m_keysInUse)
            order += (order.empty() ? " ORDER BY " : ",") + Quoted(k.first, q);
        m_strSelect += order;
    }
    const bool ok = Run(m_strSelect);
    // The chosen fields come first in the list, so their count separates visible from hidden
    // columns. The minimum covers a failed query, which may have described fewer columns.
    if (!m_bTyped && !m_fields.empty())
        m_nShown = static_cast<LONG>(std::min(m_cols.size(), m_fields.size()));
    m_nShownAtOpen = m_nShown;
    for (const auto& k : m_keysInUse)
        for (size_t i = 0; i < m_cols.size(); ++i)
            if (SameName(m_cols[i].strName, k.first)) {
                m_keyCols.push_back(i);
                // At most one column per key, so that CanUpdate can compare the two counts.
                break;
            }
    // The field choice serves one Open, while the keys stay until SetTable; another Open of the
    // same table without AddField reads every column.
    m_fields.clear();
    m_nCurrent = m_rows.empty() ? -1 : 0;
    BuildCells();
    return ok;
}

void CGridDbRecordset::DropEdit()
{
    // Ends the edit without putting old values back into m_rows. Callers have either written the
    // row, are removing it, or run the query again.
    m_bEditing = m_bNew = m_bModified = false;
    m_original.clear();
}

LONG CGridDbRecordset::Refresh()
{
    DropEdit();
    // Nothing has been opened yet, so there is no statement to repeat.
    if (m_strSelect.empty())
        return FALSE;
    const LONG nWas = m_nCurrent;
    const bool ok = Run(m_strSelect);
    // Key columns the chosen fields left out stay hidden.
    m_nShown = std::min(m_nShown, m_nShownAtOpen);
    m_keyCols.clear();
    for (const auto& k : m_keysInUse)
        for (size_t i = 0; i < m_cols.size(); ++i)
            if (SameName(m_cols[i].strName, k.first)) {
                m_keyCols.push_back(i);
                break;
            }
    // Keeps the row number, not the record: if the current row was 9 and 5 rows come back, row 4
    // becomes current.
    m_nCurrent = m_rows.empty() ? -1 : std::clamp<LONG>(nWas, 0, GetRowCount() - 1);
    BuildCells();
    return ok;
}

LONG CGridDbRecordset::BeginEdit()
{
    if (!CanUpdate() || m_nCurrent < 0 || m_nCurrent >= GetRowCount())
        return FALSE;
    // A second call during an edit keeps the first snapshot; taking a new one would lose the
    // stored key values and hide the changes already made.
    if (!m_bEditing) {
        m_original = m_rows[size_t(m_nCurrent)];
        m_bEditing = true;
        m_bModified = false;
    }
    return TRUE;
}

LONG CGridDbRecordset::SetFieldValue(LONG lCol, VARIANT value)
{
    if (!m_bEditing || !Shown(lCol) || m_nCurrent < 0)
        return FALSE;
    const Column& col = m_cols[size_t(lCol)];
    Value v;
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_BOOL:
        v.bNull = false;
        v.bytes = value.boolVal ? "1" : "0";
        break;
    case VT_DATE: {
        v.bNull = false;
        const COleDateTime t(value.date);
        // The text follows the column's type, so a date column gets no time part and a time column
        // no date; other columns receive both.
        const char* fmt = col.nType == kTypeDate || col.nType == kDate   ? "%Y-%m-%d"
                          : col.nType == kTypeTime || col.nType == kTime ? "%H:%M:%S"
                                                                         : "%Y-%m-%d %H:%M:%S";
        v.bytes = t.Format(fmt).GetString();
        break;
    }
    default:
        // In a binary column a 32-bit integer is a block handle; in other columns it is converted
        // to text as a number. The block is copied and not freed, so it stays with the caller.
        if (IsBinary(col.nType) && value.vt == VT_I4) {
            // A global block: a 4-byte length, then the bytes.
            HGLOBAL h = reinterpret_cast<HGLOBAL>(static_cast<intptr_t>(value.lVal));
            const SIZE_T n = h ? GlobalSize(h) : 0;
            const BYTE* p = n ? static_cast<const BYTE*>(GlobalLock(h)) : nullptr;
            if (!p)
                return FALSE;
            DWORD len = 0;
            if (n >= 4)
                std::memcpy(&len, p, 4);
            // The size is tested first because n - 4 would wrap around for a smaller block. A
            // block of 10 bytes may announce at most 6; if it announces fewer, the remainder is
            // ignored.
            if (n < 4 || len > n - 4) {
                GlobalUnlock(h);
                return FALSE;
            }
            v.bNull = false;
            v.bytes.assign(reinterpret_cast<const char*>(p + 4), len);
            GlobalUnlock(h);
            break;
        }
        VARIANT text;
        VariantInit(&text);
        if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
            return FALSE;
        v.bNull = false;
        v.bytes.assign(text.bstrVal ? text.bstrVal : "", text.bstrVal ? SysStringByteLen(text.bstrVal) : 0);
        VariantClear(&text);
    }
    Value& cur = m_rows[size_t(m_nCurrent)][size_t(lCol)];
    // Compares with the value just before this call, so the flag stays set when a value is changed
    // and then changed back. Update compares with the snapshot instead and then sends no
    // statement.
    if (cur.bNull != v.bNull || cur.bytes != v.bytes)
        m_bModified = true;
    cur = std::move(v);
    if (IsBinary(col.nType)) {
        // m_blocks does not record which cell a block belongs to, so one changed binary value
        // means rebuilding them all. A text needs just its own entry renewed.
        BuildCells();
    } else {
        SetCell(size_t(m_nCurrent), size_t(lCol));
    }
    return TRUE;
}

// Runs a statement with its values bound as parameters: texts as UTF-8 of
// the column's type, binary values as bytes, absent values as NULL.
bool CGridDbRecordset::Execute(const std::string& sql, const std::vector<const Value*>& params,
                               const std::vector<const Column*>& types, long* pnRows)
{
    CGridDbConnection* c = Conn();
    // Holds the converted copies the parameters point to. Both vectors get their full size up
    // front, since growth would move the cells and leave those pointers dangling.
    std::vector<Cell> values(params.size());
    std::vector<Param> bound(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        values[i].bNull = params[i]->bNull;
        values[i].bytes = IsBinary(types[i]->nType) ? params[i]->bytes : mx::ToUtf8(params[i]->bytes);
        bound[i] = Param{&values[i], &types[i]->info};
    }
    std::string err;
    const bool ok = odbc::Execute(c ? c->Dbc() : nullptr, sql, bound, pnRows, err);
    if (!ok)
        Fail(err);
    return ok;
}

// " WHERE k1 = ? AND k2 IS NULL …" over the current record's stored keys.
bool CGridDbRecordset::KeyCondition(std::string& sql, std::vector<const Value*>& params,
                                    std::vector<const Column*>& types)
{
    const std::string q = Conn() ? Conn()->QuoteChar() : std::string();
    // During an edit the snapshot supplies the keys: if ID was changed from 7 to 8, the table
    // still has 7, and the condition must look for that.
    const std::vector<Value>& row = m_bEditing ? m_original : m_rows[size_t(m_nCurrent)];
    for (size_t i = 0; i < m_keyCols.size(); ++i) {
        const size_t c = m_keyCols[i];
        sql += (i ? " AND " : " WHERE ") + Quoted(m_cols[c].strName, q);
        // In SQL a comparison with NULL is never true, so a null key needs IS NULL and takes no
        // parameter.
        if (row[c].bNull) {
            sql += " IS NULL";
        } else {
            sql += " = ?";
            // The parameters point into the row itself, so the row and the snapshot must stay
            // untouched until the statement has run.
            params.push_back(&row[c]);
            types.push_back(&m_cols[c]);
        }
    }
    return !m_keyCols.empty();
}

LONG CGridDbRecordset::Update()
{
    if (!m_bEditing)
        return TRUE;
    if (!CanUpdate() || m_nCurrent < 0) {
        Fail("查询不能修改结果");
        return FALSE;
    }
    const std::string q = Conn() ? Conn()->QuoteChar() : std::string();
    const std::vector<Value>& row = m_rows[size_t(m_nCurrent)];
    std::vector<const Value*> params;
    std::vector<const Column*> types;
    std::string sql;
    if (m_bNew) {
        std::string names, marks;
        for (size_t c = 0; c < size_t(m_nShown); ++c) {
            // Columns without a value are left out of the INSERT, so the table's own defaults can
            // apply to them.
            if (row[c].bNull)
                continue;
            names += (names.empty() ? "" : ",") + Quoted(m_cols[c].strName, q);
            marks += marks.empty() ? "?" : ",?";
            params.push_back(&row[c]);
            types.push_back(&m_cols[c]);
        }
        if (params.empty()) {
            Fail("新记录没有输入任何值");
            return FALSE;
        }
        sql = "INSERT INTO " + QuotedTable(m_strTable, q) + " (" + names + ") VALUES (" + marks + ")";
    } else {
        std::string sets;
        for (size_t c = 0; c < size_t(m_nShown); ++c) {
            // The null flag is compared as well as the bytes, so a change between NULL and an
            // empty text is written.
            if (row[c].bNull == m_original[c].bNull && row[c].bytes == m_original[c].bytes)
                continue;
            sets += (sets.empty() ? "" : ",") + Quoted(m_cols[c].strName, q) + " = ?";
            params.push_back(&row[c]);
            types.push_back(&m_cols[c]);
        }
        if (sets.empty()) {
            DropEdit();
            return TRUE;
        }
        sql = "UPDATE " + QuotedTable(m_strTable, q) + " SET " + sets;
        // Appends the key values after those of SET, matching the order of the marks: with Name
        // changed the statement reads SET Name = ? WHERE ID = ?, bound to the new name and the old
        // ID.
        KeyCondition(sql, params, types);
    }
    long nRows = -1;
    // On failure the edit stays open with its values and snapshot, so the caller can correct the
    // record and call Update again.
    if (!Execute(sql, params, types, &nRows))
        return FALSE;
    // Zero means that no record has the old key any more. The starting value -1, a count that is
    // not known, passes as success.
    if (!m_bNew && nRows == 0) {
        Fail("记录已被修改或删除，没有写入");
        return FALSE;
    }
    // The key columns of the stored record are what the table now holds.
    DropEdit();
    return TRUE;
}

LONG CGridDbRecordset::Delete()
{
    if (!CanUpdate() || m_nCurrent < 0 || m_nCurrent >= GetRowCount())
        return FALSE;
    // A record still being added is not in the table yet, so its row is just dropped from memory
    // without a statement.
    if (!(m_bEditing && m_bNew)) {
        std::string sql = "DELETE FROM " + QuotedTable(m_strTable, Conn() ? Conn()->QuoteChar() : std::string());
        std::vector<const Value*> params;
        std::vector<const Column*> types;
        KeyCondition(sql, params, types);
        long nRows = -1;
        if (!Execute(sql, params, types, &nRows))
            return FALSE;
        if (nRows == 0) {
            Fail("记录已不存在");
            return FALSE;
        }
    }
    // Must follow KeyCondition, which still needs the snapshot when an edit is open.
    DropEdit();
    m_rows.erase(m_rows.begin() + m_nCurrent);
    // The following record moves up into the same row number. Deleting the last of 5 rows makes
    // row 3 current, and deleting the only row gives -1.
    m_nCurrent = std::min(m_nCurrent, GetRowCount() - 1);
    BuildCells();
    return TRUE;
}

LONG CGridDbRecordset::AddNew()
{
    if (!CanUpdate())
        return FALSE;
    if (m_bEditing) {
        Fail("当前记录的修改尚未保存");
        return FALSE;
    }
    // Sized for the hidden key columns too, because m_keyCols may point beyond the visible ones.
    m_rows.emplace_back(m_cols.size());
    m_nCurrent = GetRowCount() - 1;
    m_original = m_rows.back();
    m_bEditing = m_bNew = true;
    m_bModified = false;
    BuildCells();
    return TRUE;
}

LONG CGridDbRecordset::GetFieldData(LONG lCol, HGLOBAL* phBlock)
{
    if (!phBlock || !Shown(lCol) || m_nCurrent < 0 || m_nCurrent >= GetRowCount())
        return FALSE;
    const Value& v = m_rows[size_t(m_nCurrent)][size_t(lCol)];
    // The value "abc" gives a block of at least 7 bytes: the length 3, then the three bytes. A
    // value without bytes gives length 0, so null and empty look alike here. The caller owns the
    // block, and SetFieldValue accepts this layout for binary columns.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4 + v.bytes.size());
    if (!h)
        return FALSE;
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    const DWORD len = static_cast<DWORD>(v.bytes.size());
    std::memcpy(p, &len, 4);
    if (len)
        std::memcpy(p + 4, v.bytes.data(), len);
    GlobalUnlock(h);
    *phBlock = h;
    return TRUE;
}

LONG CGridDbRecordset::GetFieldWidth(LONG lCol, LONG* plWidth)
{
    if (!Shown(lCol) || !plWidth)
        return FALSE;
    *plWidth = DisplayWidth(m_cols[size_t(lCol)]);
    return TRUE;
}

LONG CGridDbRecordset::GetFieldName(LONG lCol, BSTR* name)
{
    if (!Shown(lCol) || !name)
        return FALSE;
    const CString& s = m_cols[size_t(lCol)].strName;
    *name = SysAllocStringByteLen(s.GetString(), static_cast<UINT>(s.GetLength()));
    return TRUE;
}

// The constructor of the global below runs during static initialisation and enters both classes in
// the factory; without it Create would find neither class id.
struct Registration
{
    Registration()
    {
        mx::RegisterClassFactory(GRIDDB_CONNECTION_CLSID, GRIDDB_CONNECTION_PROGID, &CGridDbConnection::CreateInstance);
        mx::RegisterClassFactory(GRIDDB_RECORDSET_CLSID, GRIDDB_RECORDSET_PROGID, &CGridDbRecordset::CreateInstance);
    }
} g_registration;

template <class I>
I* Create(const char* clsid, REFIID iid)
{
    IDispatch* p = nullptr;
    if (FAILED(mx::CreateComponent(clsid, &p)) || !p)
        return nullptr;
    void* q = nullptr;
    // The query takes its own reference before the factory's is released, so the caller ends up
    // with exactly one. If the interface is missing, that release gives up the object and the
    // result is null.
    p->QueryInterface(iid, &q);
    p->Release();
    return static_cast<I*>(q);
}

}  // namespace
}  // namespace mxgrid::db

namespace mxgrid {

IGridDbConnection* CreateGridDbConnection()
{
    return db::Create<IGridDbConnection>(GRIDDB_CONNECTION_CLSID, IID_IGridDbConnection);
}

IGridDbRecordset* CreateGridDbRecordset()
{
    return db::Create<IGridDbRecordset>(GRIDDB_RECORDSET_CLSID, IID_IGridDbRecordset);
}

}  // namespace mxgrid
