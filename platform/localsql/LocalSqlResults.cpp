// Results of CSQLDB: the blocks of texts, VARIANTs and field information
// handed to callers (each one malloc block), the queries that fill them, and
// their release.
#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "LocalSqlStateInt.h"
#include "MxMoney.h"
#include "OleAuto.h"

namespace localsql {

namespace {

// Turns a ResultSet into memory a caller can hold: tables of text or VARIANT cells, lists of
// names, and field descriptions. A query method runs the statement through Impl, has BuildStrings
// or BuildVariants copy the wanted rows into one block, and registers that block with Keep. The
// caller gives the pointer back through ReleaseBuffer or ReleaseFieldInfo, which lead to Free.
// Free looks the pointer up in the shared registry, so what Keep recorded there, kind and count,
// decides how the block is taken apart. Output parameters are cleared before the work starts, so a
// failed call leaves null pointers and zero counts.
constexpr std::size_t kTableSqlMax = 65535;  // GetTableSQL's buffer holds this many bytes and a NUL

// Rounds up to a multiple of 8, so that what follows in a block starts aligned: 13 becomes 16,
// while 0 and 16 stay as they are.
std::size_t Align(std::size_t n) { return (n + 7) & ~std::size_t(7); }

// One block: cols x rows cell pointers, then the cell bytes. Cells of the
// columns flagged in binary hold {32-bit length, bytes}; others a text (a
// blob reads as hexadecimal). Two passes over the cells, sizes then bytes:
// only a blob's hexadecimal text is made on the side.
char** BuildStrings(const ResultSet& rs, int firstRow, int rowCount, bool titles, const std::vector<bool>& binary)
{
    assert(firstRow >= 0 && rowCount >= 0 &&
           (static_cast<std::size_t>(firstRow) + static_cast<std::size_t>(rowCount)) * rs.cols.size() <= rs.cells.size());
    const std::size_t cols = rs.cols.size();
    // The title line counts as one more row of cells. Without columns, or without rows and titles,
    // n is 0 and no block is made.
    const std::size_t n = cols * static_cast<std::size_t>(rowCount + (titles ? 1 : 0));
    if (n == 0)
        return nullptr;
    std::vector<std::string> hex;  // the blobs' texts, in cell order
    // An empty vector means that no column is binary; otherwise it needs one entry per column, as
    // it is indexed by column number.
    const auto isBin = [&](std::size_t c) { return !binary.empty() && binary[c]; };
    // Calls f(text or null, binary) for every cell in order.
    const auto each = [&](auto&& f) {
        if (titles)
            for (std::size_t c = 0; c < cols; ++c)
                f(&rs.cols[c].name, false);
        // The counter starts again at 0 on each pass, so the sizing pass and the copying pass meet
        // the same hexadecimal texts in the same order.
        std::size_t blob = 0;
        const Value* v = rs.cells.data() + static_cast<std::size_t>(firstRow) * cols;
        for (int r = 0; r < rowCount; ++r)
            for (std::size_t c = 0; c < cols; ++c, ++v) {
                const bool b = isBin(c);
                // A NULL cell becomes a null pointer and takes no bytes, which keeps it apart from
                // an empty text, whose pointer leads to a lone NUL.
                if (v->type == Value::NUL)
                    f(nullptr, b);
                else if (v->type == Value::BLOB && !b)
                    f(&hex[blob++], false);
                else
                    f(&v->data, b);
            }
    };
    // Collects the hexadecimal texts before the first pass, since the passes index into them. The
    // test must match the one inside the pass exactly, or the counter there would run out of step.
    // Cells lie row by row, so the offset modulo cols is the column: with 3 columns, offset 7 is
    // column 1.
    for (const Value *v = rs.cells.data() + static_cast<std::size_t>(firstRow) * cols,
                     *e = v + cols * static_cast<std::size_t>(rowCount);
         v != e; ++v)
        if (v->type == Value::BLOB && !isBin(static_cast<std::size_t>(v - rs.cells.data()) % cols))
            hex.push_back(HexText(v->data));
    std::size_t bytes = Align(n * sizeof(char*));
    each([&](const std::string* t, bool b) {
        // A text needs its length plus a NUL, a binary cell its length plus the 32-bit prefix,
        // each rounded up: "abc" takes 4 bytes, so 8, and 5 binary bytes take 9, so 16. The
        // copying pass must advance by the same amounts, or it would write past the block.
        if (t)
            bytes += Align(t->size() + (b ? sizeof(LONG) : 1));
    });
    char** cells = static_cast<char**>(std::malloc(bytes));
    if (!cells)
        return nullptr;
    char* p = reinterpret_cast<char*>(cells) + Align(n * sizeof(char*));
    std::size_t i = 0;
    each([&](const std::string* t, bool b) {
        if (!t) {
            cells[i++] = nullptr;
            return;
        }
        cells[i++] = p;
        // The flag belongs to the column, not to the value: a text or number in a binary column
        // also gets the length prefix and no closing NUL.
        if (b) {
            const LONG len = static_cast<LONG>(t->size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + sizeof len, t->data(), t->size());
            p += Align(t->size() + sizeof len);
        } else {
            std::memcpy(p, t->data(), t->size());
            p[t->size()] = '\0';
            p += Align(t->size() + 1);
        }
    });
    return cells;
}

// True for the text of a date literal, 'YYYY-MM-DD HH:MM:SS' without the
// quotes: how SQLite returns a date computed by an expression (MAX(dtDate)).
bool IsDateLiteral(const std::string& t)
{
    // A 9 stands for any digit, and other characters must match as they are. This checks the shape
    // alone, so 2024-99-99 00:00:00 passes here and is left to ParseDateTime in FillVariant.
    static const char pattern[] = "9999-99-99 99:99:99";
    if (t.size() != sizeof pattern - 1)
        return false;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (pattern[i] == '9' ? (t[i] < '0' || t[i] > '9') : t[i] != pattern[i])
            return false;
    return true;
}

// Fills v from a cell of a column: numbers as VT_I2/VT_I4/VT_R8, dates as
// VT_DATE, texts as VT_BYREF|VT_I1 pointing at text (copied there by the
// caller), blobs as VT_BYREF|VT_UI1 with a SAFEARRAY of bytes.
bool FillVariant(const Value& val, const Column& col, tagVARIANT& v, bool& wantsText)
{
    VariantInit(&v);
    wantsText = false;
    const char* b = val.data.data();
    const char* e = b + val.data.size();
    // In a date column any text is tried as a date. In a column of unknown kind the exact shape is
    // required first, so that ordinary text is not taken for a date. A text that does not parse
    // falls through to the switch and is handed out as text.
    if (val.type == Value::TEXT && (col.kind == KIND_DATE || (col.kind == KIND_UNKNOWN && IsDateLiteral(val.data)))) {
        COleDateTime dt;
        if (dt.ParseDateTime(val.data.c_str()) && dt.GetStatus() == COleDateTime::valid) {
            v.vt = VT_DATE;
            v.date = dt.m_dt;
            return true;
        }
    }
    switch (val.type) {
    case Value::INT: {
        std::int64_t i = 0;
        std::from_chars(b, e, i);
        // The type is chosen per value, so one column can mix types: in a small integer column
        // 1200 gives VT_I2 and 40000 gives VT_I4. 3000000000 does not fit 32 bits and gives VT_R8,
        // as does any integer in a real or money column.
        if (col.kind == KIND_SMALL && i >= -32768 && i <= 32767) {
            v.vt = VT_I2;
            v.iVal = static_cast<SHORT>(i);
        } else if (i >= INT32_MIN && i <= INT32_MAX && col.kind != KIND_REAL && col.kind != KIND_MONEY) {
            v.vt = VT_I4;
            v.lVal = static_cast<LONG>(i);
        } else {
            v.vt = VT_R8;
            v.dblVal = static_cast<double>(i);
        }
        return true;
    }
    case Value::REAL: {
        double d = 0;
        std::from_chars(b, e, d);
        v.vt = VT_R8;
        // Rounds again after the text has been read back into a double, for money of scale 4
        // alone; other scales keep the parsed value.
        v.dblVal = (col.kind == KIND_MONEY && col.scale == 4) ? mx::RoundMoney(d) : d;
        return true;
    }
    case Value::BLOB: {
        SAFEARRAY* a = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(val.data.size()));
        if (!a)
            return false;
        if (!val.data.empty())
            std::memcpy(a->pvData, val.data.data(), val.data.size());
        // With VT_BYREF set, VariantClear does not free the array. DestroyVariantArrays recognises
        // it by exactly this type, so the two must change together.
        v.vt = VT_BYREF | VT_UI1;
        v.parray = a;
        return true;
    }
    // NULL cells do not get here, because BuildVariants skips them. The text pointer is still
    // unset on return; wantsText tells the caller to copy the text and set pcVal.
    default:
        v.vt = VT_BYREF | VT_I1;
        wantsText = true;
        return true;
    }
}

// Frees the byte arrays, which live outside the block, and leaves the block itself to the caller.
// The first n pointers must have been set, to null or to a filled VARIANT.
void DestroyVariantArrays(tagVARIANT** cells, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (cells[i] && cells[i]->vt == (VT_BYREF | VT_UI1) && cells[i]->parray)
            SafeArrayDestroy(cells[i]->parray);
}

// One block: cell pointers, the VARIANTs, then their texts. The number of
// cells is stored in front so that release finds every byte array.
tagVARIANT** BuildVariants(const ResultSet& rs, int firstRow, int rowCount)
{
    assert(firstRow >= 0 && rowCount >= 0 &&
           (static_cast<std::size_t>(firstRow) + static_cast<std::size_t>(rowCount)) * rs.cols.size() <= rs.cells.size());
    const std::size_t cols = rs.cols.size();
    const std::size_t n = cols * static_cast<std::size_t>(rowCount);
    if (n == 0)
        return nullptr;
    std::size_t bytes = Align(sizeof(std::size_t)) + Align(n * sizeof(tagVARIANT*)) + n * sizeof(tagVARIANT);
    const std::size_t first = static_cast<std::size_t>(firstRow) * cols;
    // Reserves room for the data of every cell plus a NUL, whatever its type. Numbers, dates and
    // blobs do not use their share, so this is an upper bound and the text pointer cannot run past
    // the end.
    for (std::size_t i = 0; i < n; ++i)
        bytes += rs.cells[first + i].data.size() + 1;
    char* block = static_cast<char*>(std::malloc(bytes));
    if (!block)
        return nullptr;
    *reinterpret_cast<std::size_t*>(block) = n;
    tagVARIANT** cells = reinterpret_cast<tagVARIANT**>(block + Align(sizeof(std::size_t)));
    tagVARIANT* vars = reinterpret_cast<tagVARIANT*>(reinterpret_cast<char*>(cells) + Align(n * sizeof(tagVARIANT*)));
    char* text = reinterpret_cast<char*>(vars + n);
    for (std::size_t i = 0; i < n; ++i) {
        const Value& val = rs.cells[first + i];
        cells[i] = nullptr;
        if (val.type == Value::NUL)
            continue;
        bool wantsText = false;
        if (!FillVariant(val, rs.cols[i % cols], vars[i], wantsText)) {
            // The block comes from malloc and the pointers after i are not set yet, so the
            // clean-up must stop at i and not run to n.
            DestroyVariantArrays(cells, i);
            std::free(block);
            return nullptr;
        }
        if (wantsText) {
            std::memcpy(text, val.data.data(), val.data.size());
            text[val.data.size()] = '\0';
            vars[i].pcVal = text;
            text += val.data.size() + 1;
        }
        // Set last, once the VARIANT is complete. VARIANTs of NULL cells stay uninitialised behind
        // their null pointer.
        cells[i] = &vars[i];
    }
    return cells;
}

// Goes from the pointer a caller holds back to the start of the malloc block, where the cell count
// lies. It must not be given null, as the subtraction would yield a meaningless address.
char* BlockOf(tagVARIANT** cells) { return reinterpret_cast<char*>(cells) - Align(sizeof(std::size_t)); }

// Copies with malloc because Free releases these texts with std::free. The result is null when
// memory runs out.
char* CopyText(const std::string& s)
{
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    if (p)
        std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

}  // namespace

// Releases a block found in the registry and returns true. For null, or a pointer not registered,
// it returns false without touching the memory.
bool CSQLDB::Impl::Free(void* block)
{
    auto it = block ? blocks.find(block) : blocks.end();
    if (it == blocks.end())
        return false;
    // Copied out because erasing the entry ends the life of what the iterator refers to.
    const BlockInfo info = it->second;
    blocks.erase(it);
    if (info.kind == VARIANTS) {
        char* b = static_cast<char*>(block);
        // Uses the same layout as BuildVariants: the count at the start, the cell pointers after
        // the aligned count. The arrays must go before the block that holds their pointers.
        DestroyVariantArrays(reinterpret_cast<tagVARIANT**>(b + Align(sizeof(std::size_t))),
                             *reinterpret_cast<std::size_t*>(b));
    } else if (info.kind == FIELDS) {
        tag_DB_FIELD_INFO* f = static_cast<tag_DB_FIELD_INFO*>(block);
        // The names are separate allocations. One that could not be copied is null, which
        // std::free accepts.
        for (int i = 0; i < info.count; ++i) {
            std::free(f[i].lpszName);
            std::free(f[i].lpszAttrText);
        }
    }
    std::free(block);
    return true;
}

namespace {

// Builds the block of rows [first, first + count) of rs and keeps it for its
// release; NULL when there is nothing to hand out.
char** HandOut(CSQLDB::Impl& m, const ResultSet& rs, int first, int count, char**)
{
    return static_cast<char**>(m.Keep(BuildStrings(rs, first, count, false, {})));
}

// The unnamed last parameter does nothing but pick the overload by cell type. The block is
// registered under its start, while the caller gets the pointer behind the count; ReleaseBuffer
// makes the same step back before it calls Free.
tagVARIANT** HandOut(CSQLDB::Impl& m, const ResultSet& rs, int first, int count, tagVARIANT**)
{
    tagVARIANT** v = BuildVariants(rs, first, count);
    if (v)
        m.Keep(BlockOf(v), CSQLDB::Impl::VARIANTS);
    return v;
}

// The table of a query (or only its first row, counted in cols, when
// lineOnly is set); a query without rows gives cells NULL and rows 0.
template <class Cell>
int QueryRows(CSQLDB::Impl& m, const char* sql, Cell**& cells, int& cols, int& rows, bool lineOnly)
{
    cells = nullptr;
    cols = rows = 0;
    ResultSet rs;
    if (int rc = m.Query(sql, rs))
        return rc;
    if (lineOnly && rs.rows == 0)
        return 0;
    const int n = lineOnly ? 1 : rs.rows;
    cells = HandOut(m, rs, 0, n, cells);
    // A table query without rows still reports its columns, so a caller can tell its width. A line
    // query reports the number of values handed out, which is 0 when there is no line.
    cols = cells || !lineOnly ? static_cast<int>(rs.cols.size()) : 0;
    rows = cells ? n : 0;
    return 0;
}

}  // namespace

// ---- queries --------------------------------------------------------------

int CSQLDB::GetData(const char* sql, char**& cells, int& cols, int& rows)
{
    return QueryRows(*m_pImpl, sql, cells, cols, rows, false);
}

int CSQLDB::GetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows)
{
    return QueryRows(*m_pImpl, sql, cells, cols, rows, false);
}

// Hands out one page of the result. The query is still read whole, which is how total gets the
// full row count; paging limits what is copied.
int CSQLDB::GetData(const char* sql, char**& cells, int& cols, int& rows, int& total, int skip, int maxRows)
{
    cells = nullptr;
    cols = rows = total = 0;
    ResultSet rs;
    if (int rc = m_pImpl->Query(sql, rs))
        return rc;
    cols = static_cast<int>(rs.cols.size());
    total = rs.rows;
    // A negative skip starts at the first row, and one past the end leaves nothing to hand out. A
    // maxRows of 0 or less means the rest. With 10 rows, skip 8 and maxRows 5, first is 8, count
    // is 2 and total is 10.
    const int first = std::clamp(skip, 0, rs.rows);
    const int count = maxRows > 0 ? std::min(maxRows, rs.rows - first) : rs.rows - first;
    cells = static_cast<char**>(m_pImpl->Keep(BuildStrings(rs, first, count, false, {})));
    rows = cells ? count : 0;
    return 0;
}

// Hands blobs out as raw bytes with a length in front, and lists the numbers of the columns
// treated so. That list is a block of its own, released together with the cells by the
// five-argument ReleaseBuffer.
int CSQLDB::GetData(const char* sql, char**& cells, int& cols, int& rows, int*& binaryCols, int& binaryCount)
{
    cells = nullptr;
    binaryCols = nullptr;
    cols = rows = binaryCount = 0;
    ResultSet rs;
    if (int rc = m_pImpl->Query(sql, rs))
        return rc;
    cols = static_cast<int>(rs.cols.size());
    std::vector<bool> binary(rs.cols.size());
    std::vector<int> list;
    for (std::size_t c = 0; c < rs.cols.size(); ++c) {
        // A column declared as blob is binary even when it holds no blob. A column of unknown kind
        // is searched down to its first blob. In columns of other kinds a stray blob comes out as
        // hexadecimal text.
        bool b = rs.cols[c].kind == KIND_BLOB;
        for (int r = 0; !b && rs.cols[c].kind == KIND_UNKNOWN && r < rs.rows; ++r)
            b = rs.cells[static_cast<std::size_t>(r) * rs.cols.size() + c].type == Value::BLOB;
        binary[c] = b;
        if (b)
            list.push_back(static_cast<int>(c));
    }
    cells = static_cast<char**>(m_pImpl->Keep(BuildStrings(rs, 0, rs.rows, false, binary)));
    if (!cells)
        return 0;
    rows = rs.rows;
    if (!list.empty()) {
        binaryCols = static_cast<int*>(m_pImpl->Keep(std::malloc(list.size() * sizeof(int))));
        if (binaryCols) {
            std::memcpy(binaryCols, list.data(), list.size() * sizeof(int));
            binaryCount = static_cast<int>(list.size());
        }
    }
    return 0;
}

int CSQLDB::GetDataWithTitle(const char* sql, char**& cells, int& cols, int& rows)
{
    cells = nullptr;
    cols = rows = 0;
    ResultSet rs;
    if (int rc = m_pImpl->Query(sql, rs))
        return rc;
    cols = static_cast<int>(rs.cols.size());
    cells = static_cast<char**>(m_pImpl->Keep(BuildStrings(rs, 0, rs.rows, true, {})));
    // The title line is counted, so a query that finds nothing still gives rows 1, and data starts
    // at row 1.
    rows = cells ? rs.rows + 1 : 0;
    return 0;
}

// The count takes the place of the column number in QueryRows. The local row count is dropped, as
// null values and a count of 0 already say that there was no row.
int CSQLDB::GetLineData(const char* sql, char**& values, int& count)
{
    int rows = 0;
    return QueryRows(*m_pImpl, sql, values, count, rows, true);
}

int CSQLDB::GetLineData(const char* sql, tagVARIANT**& values, int& count)
{
    int rows = 0;
    return QueryRows(*m_pImpl, sql, values, count, rows, true);
}

int CSQLDB::GetTableInfo(char**& names, int& count)
{
    Impl& m = *m_pImpl;
    names = nullptr;
    count = 0;
    if (int rc = m.Begin())
        return rc;
    std::vector<std::string> list;
    std::string e;
    if (int rc = m.engine->Tables(list, e))
        return m.Fail(rc, e);
    ResultSet rs;
    // Presents the names as one row with a column per table, so that BuildStrings can lay them
    // out: three tables make 3 columns and 1 row. The columns themselves stay blank because titles
    // are not asked for. Without tables there are no cells, and names stays null with count 0.
    rs.cols.resize(list.size());
    rs.rows = 1;
    for (std::string& t : list)
        rs.cells.push_back(Value{Value::TEXT, std::move(t)});
    names = static_cast<char**>(m.Keep(BuildStrings(rs, 0, 1, false, {})));
    count = names ? static_cast<int>(rs.cols.size()) : 0;
    return 0;
}

// The caller's buffer must hold 65536 bytes, the longest text plus its NUL; nothing here can check
// its size. It is emptied first, so it reads as an empty text after an error.
int CSQLDB::GetTableSQL(const char* table, char* out)
{
    Impl& m = *m_pImpl;
    if (out)
        out[0] = '\0';
    if (int rc = m.Begin())
        return rc;
    if (!out || !IsIdent(table))
        return m.Fail(LSQL_E_ARG, "invalid table name or buffer");
    std::string text, e;
    if (int rc = m.engine->TableSql(table, text, e))
        return m.Fail(rc, e);
    // A longer definition is cut to at most 65535 bytes and the call still returns 0, so a result
    // of that length may be incomplete.
    const std::size_t n = mx::CutLength(text, kTableSqlMax);
    assert(n <= kTableSqlMax);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return 0;
}

int CSQLDB::GetFieldInfo(const char* tableOrSelect, tag_DB_FIELD_INFO*& fields, int& count)
{
    Impl& m = *m_pImpl;
    fields = nullptr;
    count = 0;
    if (int rc = m.Begin())
        return rc;
    if (IsBlankText(tableOrSelect))
        return m.Fail(LSQL_E_ARG, "no table or statement");
    std::string sql = tableOrSelect;
    // A bare name is turned into a statement, so that Orders is described as SELECT * FROM Orders;
    // other text goes to the engine as it is.
    if (IsIdent(tableOrSelect))
        sql = "SELECT * FROM " + sql;
    std::vector<Column> cols;
    std::string e;
    if (int rc = m.engine->Describe(sql, cols, e))
        return m.Fail(rc, e);
    if (cols.empty())
        return 0;
    // Zeroed memory matters: members not assigned below read as 0, and name pointers not yet
    // filled are null, so Free can take the array at any point.
    fields = static_cast<tag_DB_FIELD_INFO*>(std::calloc(cols.size(), sizeof(tag_DB_FIELD_INFO)));
    if (!fields)
        return m.Fail(LSQL_E_VALUE, "out of memory");
    // Registered with its length before the names are copied, because Free needs the number of
    // entries to release their texts.
    m.Keep(fields, Impl::FIELDS, static_cast<int>(cols.size()));
    for (std::size_t i = 0; i < cols.size(); ++i) {
        fields[i].lpszName = CopyText(cols[i].name);
        fields[i].nType = cols[i].odbcType;
        fields[i].lWidth = cols[i].width;
        fields[i].lAttr2 = cols[i].scale;
        fields[i].lAttr3 = cols[i].nullable;
        // A column without a declared type gets a null pointer, not an empty text.
        fields[i].lpszAttrText = cols[i].typeName.empty() ? nullptr : CopyText(cols[i].typeName);
    }
    count = static_cast<int>(cols.size());
    return 0;
}

// ---- hand-backs -----------------------------------------------------------

void CSQLDB::ReleaseBuffer(char**& cells, int, int) { m_pImpl->Free(cells); }

// The null test must come before BlockOf, which does arithmetic on the pointer. The sizes passed
// in are ignored, since the count is stored in the block.
void CSQLDB::ReleaseBuffer(tagVARIANT**& cells, int, int)
{
    if (cells)
        m_pImpl->Free(BlockOf(cells));
}

// Returning early on null cells leaves nothing behind, because GetData makes the column list only
// after the cells exist. Without binary columns the list is null, and Free ignores it.
void CSQLDB::ReleaseBuffer(char**& cells, int, int, int*& binaryCols, int)
{
    if (!cells)
        return;
    m_pImpl->Free(cells);
    m_pImpl->Free(binaryCols);
}

// Also sets the caller's pointer to null, which the ReleaseBuffer forms do not do. It returns 0
// whether or not the pointer was registered.
int CSQLDB::ReleaseFieldInfo(tag_DB_FIELD_INFO*& fields, int)
{
    m_pImpl->Free(fields);
    fields = nullptr;
    return 0;
}

}  // namespace localsql
