// CSQLDB on the local engines: option parsing and the engine rule, the
// writes built from table, field and value arguments (values always bound),
// transactions, the result blocks handed to callers and their release, and
// named locks inside the process.
//
// The engine rule of Open is stated in LocalSql.h.
#include "LocalSql.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

#include "LocalSqlInt.h"
#include "MxCodePage.h"
#include "MxMoney.h"
#include "MxOptionText.h"
#include "OleAuto.h"

namespace localsql {

namespace {

constexpr std::size_t kTableSqlMax = 65535;

// Backslashes of a system path become '/', never inside a character.
std::string SlashPath(const std::string& p)
{
    std::string out;
    for (std::size_t i = 0; i < p.size();) {
        const std::size_t next = mx::NextChar(p, i);
        if (next == i + 1 && p[i] == '\\')
            out += '/';
        else
            out.append(p, i, next - i);
        i = next;
    }
    return out;
}

// The file of a file database: <path>/<db><ext>. Without an extension a
// path that is not a folder names the database file itself (some callers
// pass the whole file name as the path).
std::string DatabaseFile(const std::string& db, const std::string& pathOption, const std::string& ext)
{
    std::string path = SlashPath(pathOption);
    if (path.empty())
        return SlashPath(db) + ext;
    std::error_code ec;
    if (ext.empty() && !std::filesystem::is_directory(mx::ToUtf8(path), ec))
        return path;
    if (path.back() != '/')
        path += '/';
    return path + SlashPath(db) + ext;
}

// A table or column name as the system's code writes them: letters, digits,
// '_', '#', '$' and '.', not starting with a digit. Anything else would let
// an argument change the statement, so it is refused.
bool IsIdent(const char* s)
{
    if (!s || !*s || (*s >= '0' && *s <= '9'))
        return false;
    for (; *s; ++s) {
        const char c = *s;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#' ||
              c == '$' || c == '.'))
            return false;
    }
    return true;
}

bool IsBlankText(const char* s)
{
    if (!s)
        return true;
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n')
            return false;
    return true;
}

std::string Upper(std::string s)
{
    mx::MakeUpperAscii(s);
    return s;
}

// ---- named locks of the process ------------------------------------------

struct LockEntry {
    const void* exclusive = nullptr;
    int exclusiveCount = 0;
    std::vector<const void*> shared;
};

std::mutex g_lockMutex;
std::map<std::string, LockEntry> g_locks;

std::vector<std::string> LockNames(const char* list)
{
    std::vector<std::string> out;
    const std::string s = list ? list : "";
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = mx::FindChar(s, ' ', pos);
        if (end == std::string::npos)
            end = s.size();
        if (end > pos)
            out.push_back(s.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

bool MayLock(const std::string& name, const void* owner, bool shared)
{
    auto it = g_locks.find(name);
    if (it == g_locks.end())
        return true;
    const LockEntry& e = it->second;
    if (e.exclusiveCount > 0)
        return e.exclusive == owner;
    return shared || e.shared.empty();
}

void TakeLock(const std::string& name, const void* owner, bool shared)
{
    LockEntry& e = g_locks[name];
    if (e.exclusiveCount > 0 || !shared) {
        e.exclusive = owner;
        ++e.exclusiveCount;
    } else {
        e.shared.push_back(owner);
    }
}

void ReleaseAllLocks(const void* owner)
{
    std::lock_guard<std::mutex> g(g_lockMutex);
    for (auto it = g_locks.begin(); it != g_locks.end();) {
        LockEntry& e = it->second;
        std::erase(e.shared, owner);
        if (e.exclusive == owner)
            e.exclusiveCount = 0, e.exclusive = nullptr;
        it = (e.exclusiveCount == 0 && e.shared.empty()) ? g_locks.erase(it) : std::next(it);
    }
}

}  // namespace

// ---- the object's state ---------------------------------------------------

struct CSQLDB::Impl {
    std::unique_ptr<Engine> engine;
    std::string db, user, pwd, options;  // the texts of the last Open
    int errCode = 0;
    std::string err, errOut;
    int debug = 0;
    std::string userInfo, url;
    int transDepth = 0;
    // Results handed out and not yet back, with what their release must undo.
    enum BlockKind { PLAIN, VARIANTS, FIELDS };
    struct BlockInfo {
        BlockKind kind;
        int count;  // FIELDS: entries
    };
    std::unordered_map<void*, BlockInfo> blocks;
    std::map<std::string, std::vector<TableColumn>> columns;  // by upper-case table name

    void ClearError()
    {
        errCode = 0;
        err.clear();
    }

    int Fail(int code, const std::string& text)
    {
        errCode = code;
        err = text;
        if (debug)
            std::fprintf(stderr, "LocalSql error %d: %s\n", code, mx::ToUtf8(text).c_str());
        return code;
    }

    void Trace(const std::string& sql) const
    {
        if (debug)
            std::fprintf(stderr, "LocalSql [%s]: %s\n", mx::ToUtf8(userInfo).c_str(), mx::ToUtf8(sql).c_str());
    }

    // Starts a data call: clears the last error and checks the connection.
    int Begin()
    {
        ClearError();
        if (!engine)
            return Fail(LSQL_E_NOTOPEN, "no database is open");
        std::string e;
        if (int rc = engine->Revive(transDepth > 0, e)) {
            transDepth = 0;
            return Fail(rc, e);
        }
        return 0;
    }

    int Exec(const std::string& sql)
    {
        Trace(sql);
        std::string e;
        const int rc = engine->Exec(sql, e);
        return rc ? Fail(rc, e) : 0;
    }

    int Query(const char* sql, ResultSet& rs)
    {
        if (int rc = Begin())
            return rc;
        if (IsBlankText(sql))
            return Fail(LSQL_E_ARG, "empty statement");
        Trace(sql);
        std::string e;
        const int rc = engine->Query(sql, rs, e);
        return rc ? Fail(rc, e) : 0;
    }

    const std::vector<TableColumn>* Columns(const std::string& table)
    {
        const std::string key = Upper(table);
        auto it = columns.find(key);
        if (it != columns.end())
            return &it->second;
        std::vector<TableColumn> cols;
        std::string e;
        if (int rc = engine->TableColumns(table, cols, e)) {
            Fail(rc, e);
            return nullptr;
        }
        return &(columns[key] = std::move(cols));
    }

    int Write(const std::string& sql, const std::vector<Param>& params)
    {
        Trace(sql);
        std::string e;
        const int rc = engine->ExecParams(sql, params, e);
        return rc ? Fail(rc, e) : 0;
    }

    void* Keep(void* block, BlockKind kind = PLAIN, int count = 0)
    {
        if (block)
            blocks[block] = BlockInfo{kind, count};
        return block;
    }

    // Frees a block this object handed out, with the byte arrays of a VARIANT
    // table and the texts of field information; anything else is left alone.
    bool Free(void* block);
};

namespace {

// A caller's VARIANT as a parameter for a column of the given kind. Money
// bound to SQLite is rounded to its scale here (PostgreSQL's NUMERIC does it
// itself); VT_BOOL true (-1) is stored as 1.
int ToParam(const tagVARIANT* v, const TableColumn* col, EngineKind engine, Param& p)
{
    p = Param();
    if (!v)
        return 0;
    switch (v->vt) {
    case VT_EMPTY:
    case VT_NULL: return 0;
    case VT_I1: p.type = Param::INT, p.i = v->cVal; break;
    case VT_UI1: p.type = Param::INT, p.i = v->bVal; break;
    case VT_I2: p.type = Param::INT, p.i = v->iVal; break;
    case VT_UI2: p.type = Param::INT, p.i = v->uiVal; break;
    case VT_I4:
    case VT_INT: p.type = Param::INT, p.i = v->lVal; break;
    case VT_UI4:
    case VT_UINT: p.type = Param::INT, p.i = v->ulVal; break;
    case VT_I8: p.type = Param::INT, p.i = v->llVal; break;
    case VT_BOOL: p.type = Param::INT, p.i = v->boolVal ? 1 : 0; break;
    case VT_R4: p.type = Param::REAL, p.d = v->fltVal; break;
    case VT_R8: p.type = Param::REAL, p.d = v->dblVal; break;
    case VT_CY: p.type = Param::REAL, p.d = static_cast<double>(v->cyVal.int64) / 10000.0; break;
    case VT_DECIMAL: {
        const DECIMAL& dec = v->decVal;
        if (dec.scale > DECIMAL_MAX_SCALE)
            return LSQL_E_VALUE;
        const double mant = static_cast<double>(dec.Hi32) * 18446744073709551616.0 + static_cast<double>(dec.Lo64);
        p.type = Param::REAL;
        p.d = (dec.sign & DECIMAL_NEG ? -mant : mant) / std::pow(10.0, dec.scale);
        break;
    }
    case VT_DATE: {
        COleDateTime dt(v->date);
        if (dt.GetStatus() != COleDateTime::valid)
            return LSQL_E_VALUE;
        p.type = Param::TEXT;
        p.s = static_cast<const char*>(mx::DateLiteral(dt));
        break;
    }
    case VT_BSTR:
        p.type = Param::TEXT;
        if (v->bstrVal)
            p.s.assign(v->bstrVal, SysStringByteLen(v->bstrVal));
        break;
    case VT_BYREF | VT_I1:
        p.type = Param::TEXT;
        if (v->pcVal)
            p.s = v->pcVal;
        break;
    case VT_BYREF | VT_UI1: {
        p.type = Param::BLOB;
        const SAFEARRAY* a = v->parray;
        if (a && a->pvData)
            p.s.assign(static_cast<const char*>(a->pvData), a->rgsabound[0].cElements * a->cbElements);
        break;
    }
    default: return LSQL_E_VALUE;
    }
    if (p.type == Param::TEXT)
        p.s = p.s.substr(0, p.s.find('\0'));
    if (col && p.type == Param::REAL) {
        if (col->kind == KIND_INT || col->kind == KIND_SMALL) {
            p.type = Param::INT;
            p.i = std::llround(p.d);
        } else if (col->kind == KIND_MONEY && engine == EngineKind::Sqlite) {
            p.d = col->scale == 4 ? mx::RoundMoney(p.d) : std::round(p.d * std::pow(10.0, col->scale)) /
                                                                 std::pow(10.0, col->scale);
        }
    }
    return 0;
}

const TableColumn* FindColumn(const std::vector<TableColumn>& cols, const char* name)
{
    for (const TableColumn& c : cols)
        if (mx::CompareNoCase(c.name, name) == 0)
            return &c;
    return nullptr;
}

std::size_t Align(std::size_t n) { return (n + 7) & ~std::size_t(7); }

// The text a cell shows in a string table (a blob reads as hexadecimal).
const std::string* CellText(const Value& v, std::string& scratch)
{
    if (v.type == Value::NUL)
        return nullptr;
    if (v.type == Value::BLOB) {
        scratch = HexText(v.data);
        return &scratch;
    }
    return &v.data;
}

// One block: cols x rows cell pointers, then the cell bytes. Cells of the
// columns flagged in binary hold {32-bit length, bytes}; others a text.
char** BuildStrings(const ResultSet& rs, int firstRow, int rowCount, bool titles, const std::vector<bool>& binary)
{
    const std::size_t cols = rs.cols.size();
    const std::size_t n = cols * static_cast<std::size_t>(rowCount + (titles ? 1 : 0));
    if (n == 0)
        return nullptr;
    std::vector<const std::string*> texts;
    std::vector<bool> isBin;
    std::vector<std::string> scratch(n);
    texts.reserve(n);
    if (titles)
        for (std::size_t c = 0; c < cols; ++c) {
            texts.push_back(&rs.cols[c].name);
            isBin.push_back(false);
        }
    for (int r = firstRow; r < firstRow + rowCount; ++r)
        for (std::size_t c = 0; c < cols; ++c) {
            const Value& v = rs.cells[static_cast<std::size_t>(r) * cols + c];
            const bool b = !binary.empty() && binary[c];
            isBin.push_back(b);
            texts.push_back(b ? (v.type == Value::NUL ? nullptr : &v.data) : CellText(v, scratch[texts.size()]));
        }
    std::size_t bytes = Align(n * sizeof(char*));
    for (std::size_t i = 0; i < n; ++i)
        if (texts[i])
            bytes += Align(texts[i]->size() + (isBin[i] ? sizeof(LONG) : 1));
    char** cells = static_cast<char**>(std::malloc(bytes));
    if (!cells)
        return nullptr;
    char* p = reinterpret_cast<char*>(cells) + Align(n * sizeof(char*));
    for (std::size_t i = 0; i < n; ++i) {
        if (!texts[i]) {
            cells[i] = nullptr;
            continue;
        }
        cells[i] = p;
        const std::string& t = *texts[i];
        if (isBin[i]) {
            const LONG len = static_cast<LONG>(t.size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + sizeof len, t.data(), t.size());
            p += Align(t.size() + sizeof len);
        } else {
            std::memcpy(p, t.data(), t.size());
            p[t.size()] = '\0';
            p += Align(t.size() + 1);
        }
    }
    return cells;
}

// True for the text of a date literal, 'YYYY-MM-DD HH:MM:SS' without the
// quotes: how SQLite returns a date computed by an expression (MAX(dtDate)).
bool IsDateLiteral(const std::string& t)
{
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
        v.dblVal = (col.kind == KIND_MONEY && col.scale == 4) ? mx::RoundMoney(d) : d;
        return true;
    }
    case Value::BLOB: {
        SAFEARRAY* a = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(val.data.size()));
        if (!a)
            return false;
        if (!val.data.empty())
            std::memcpy(a->pvData, val.data.data(), val.data.size());
        v.vt = VT_BYREF | VT_UI1;
        v.parray = a;
        return true;
    }
    default:
        v.vt = VT_BYREF | VT_I1;
        wantsText = true;
        return true;
    }
}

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
    const std::size_t cols = rs.cols.size();
    const std::size_t n = cols * static_cast<std::size_t>(rowCount);
    if (n == 0)
        return nullptr;
    std::size_t bytes = Align(sizeof(std::size_t)) + Align(n * sizeof(tagVARIANT*)) + n * sizeof(tagVARIANT);
    const std::size_t first = static_cast<std::size_t>(firstRow) * cols;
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
        cells[i] = &vars[i];
    }
    return cells;
}

char* BlockOf(tagVARIANT** cells) { return reinterpret_cast<char*>(cells) - Align(sizeof(std::size_t)); }

char* CopyText(const std::string& s)
{
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    if (p)
        std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

}  // namespace

bool CSQLDB::Impl::Free(void* block)
{
    auto it = block ? blocks.find(block) : blocks.end();
    if (it == blocks.end())
        return false;
    const BlockInfo info = it->second;
    blocks.erase(it);
    if (info.kind == VARIANTS) {
        char* b = static_cast<char*>(block);
        DestroyVariantArrays(reinterpret_cast<tagVARIANT**>(b + Align(sizeof(std::size_t))),
                             *reinterpret_cast<std::size_t*>(b));
    } else if (info.kind == FIELDS) {
        tag_DB_FIELD_INFO* f = static_cast<tag_DB_FIELD_INFO*>(block);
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
    cols = cells || !lineOnly ? static_cast<int>(rs.cols.size()) : 0;
    rows = cells ? n : 0;
    return 0;
}

}  // namespace

// ---- construction, open and state ------------------------------------------

CSQLDB::CSQLDB() : m_pImpl(new Impl) {}

CSQLDB::~CSQLDB()
{
    Close();
    ReleaseAllLocks(m_pImpl);
    while (!m_pImpl->blocks.empty())  // results never handed back
        m_pImpl->Free(m_pImpl->blocks.begin()->first);
    delete m_pImpl;
}

int CSQLDB::Open(const char* db, const char* user, const char* pwd, const char* options)
{
    Impl& m = *m_pImpl;
    m.ClearError();
    if (db && *db) {
        m.db = db;
        m.user = user ? user : "";
        m.pwd = pwd ? pwd : "";
        m.options = options ? options : "";
    }
    if (m.db.empty())
        return m.Fail(LSQL_E_ARG, "no database named");
    Close();
    m.ClearError();
    const std::string server = mx::OptionValue(m.options, "SERVER");
    const bool create = mx::IsYesOption(mx::OptionValue(m.options, "ODBC_CREATE"));
    std::string err;
    if (!server.empty()) {
        m.engine = OpenPostgres(server, m.db, m.user, m.pwd, create, err);
    } else {
        const std::string file =
            DatabaseFile(m.db, mx::OptionValue(m.options, "ODBC_PATH"), mx::OptionValue(m.options, "ODBC_EXT"));
        m.engine = OpenSqlite(file, create, err);
    }
    return m.engine ? 0 : m.Fail(LSQL_E_OPEN, err);
}

int CSQLDB::Close()
{
    Impl& m = *m_pImpl;
    if (m.engine && m.transDepth > 0)
        Rollback();
    m.engine.reset();
    m.transDepth = 0;
    m.columns.clear();
    return 0;
}

int CSQLDB::GetErrorCode() { return m_pImpl->errCode; }

const char* CSQLDB::GetErrorInfo()
{
    m_pImpl->errOut = m_pImpl->err;
    return m_pImpl->errOut.c_str();
}

int CSQLDB::GetUseTransact() { return m_pImpl->transDepth > 0 ? 1 : 0; }
int CSQLDB::GetDebugMode() { return m_pImpl->debug; }
void CSQLDB::SetDebugMode(int mode) { m_pImpl->debug = mode; }
void CSQLDB::SetUserInfo(const char* info) { m_pImpl->userInfo = info ? info : ""; }
void CSQLDB::SetRetryOpenFunc(void*) {}
void CSQLDB::SetRetryConnectFunc(void*) {}
void CSQLDB::SetRetryLockFunc(void*) {}
void CSQLDB::SetUrl(const char* url) { m_pImpl->url = url ? url : ""; }
const char* CSQLDB::GetUrl() { return m_pImpl->url.c_str(); }
void CSQLDB::SetProxyInfo(const char*) {}
const char* CSQLDB::CallDllFunc(const char*, const char*, const char*) { return ""; }
EngineKind CSQLDB::GetEngineKind() { return m_pImpl->engine ? m_pImpl->engine->Kind() : EngineKind::None; }

// ---- locks -------------------------------------------------------------

int CSQLDB::Lock(const char* tables, int mode, int)
{
    const std::vector<std::string> names = LockNames(tables);
    const bool shared = mode == 1;
    std::lock_guard<std::mutex> g(g_lockMutex);
    if (names.empty())
        return 0;
    for (const std::string& n : names)
        if (!MayLock(n, m_pImpl, shared))
            return 0;
    for (const std::string& n : names)
        TakeLock(n, m_pImpl, shared);
    return static_cast<int>(names.size());
}

int CSQLDB::UnLock(const char* tables, int mode)
{
    const std::vector<std::string> names = LockNames(tables);
    if (names.empty()) {
        ReleaseAllLocks(m_pImpl);
        return -1;
    }
    std::lock_guard<std::mutex> g(g_lockMutex);
    int count = 0;
    for (const std::string& n : names) {
        auto it = g_locks.find(n);
        if (it == g_locks.end())
            continue;
        LockEntry& e = it->second;
        if (mode == 1) {
            auto s = std::find(e.shared.begin(), e.shared.end(), m_pImpl);
            if (s != e.shared.end()) {
                e.shared.erase(s);
                ++count;
            }
        } else if (e.exclusive == m_pImpl && e.exclusiveCount > 0) {
            --e.exclusiveCount;
            ++count;
        }
        if (e.exclusiveCount == 0 && e.shared.empty())
            g_locks.erase(it);
    }
    return count;
}

// ---- writes -------------------------------------------------------------

namespace {

// INSERT of count values into the table's columns in order, leaving out the
// identity column when skipIdentity is set (the engine numbers it).
int Insert(CSQLDB::Impl& m, const char* table, const tagVARIANT** values, int count, bool skipIdentity)
{
    if (int rc = m.Begin())
        return rc;
    if (!IsIdent(table) || count < 0 || (count > 0 && !values))
        return m.Fail(LSQL_E_ARG, "invalid table name or values");
    const std::vector<TableColumn>* all = m.Columns(table);
    if (!all)
        return m.errCode;
    std::vector<const TableColumn*> cols;
    bool skipped = !skipIdentity;
    for (const TableColumn& c : *all)
        if (!skipped && c.identity)
            skipped = true;
        else
            cols.push_back(&c);
    if (!skipped && !cols.empty())  // no identity column known: the system's tables number their first column
        cols.erase(cols.begin());
    if (count > static_cast<int>(cols.size()) || count == 0)
        return m.Fail(LSQL_E_ARG, "wrong number of values for " + std::string(table));
    std::string names, marks;
    std::vector<Param> params(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        names += (i ? ", " : "") + cols[i]->name;
        marks += (i ? ", " : "") + m.engine->Placeholder(i + 1);
        if (ToParam(values[i], cols[i], m.engine->Kind(), params[i]) != 0)
            return m.Fail(LSQL_E_VALUE, "value of a kind the engine cannot store: " + cols[i]->name);
    }
    return m.Write("INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + marks + ")", params);
}

std::string WhereClause(const char* where) { return IsBlankText(where) ? std::string() : " WHERE " + std::string(where); }

}  // namespace

int CSQLDB::AddNew(const char* table, const tagVARIANT** values, int count)
{
    return Insert(*m_pImpl, table, values, count, false);
}

int CSQLDB::AddNewSkipID(const char* table, const tagVARIANT** values, int count)
{
    return Insert(*m_pImpl, table, values, count, true);
}

int CSQLDB::Delete(const char* table, const char* where)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (!IsIdent(table))
        return m.Fail(LSQL_E_ARG, "invalid table name");
    return m.Exec("DELETE FROM " + std::string(table) + WhereClause(where));
}

int CSQLDB::Edit(const char* table, const char* where, const tagVARIANT** values, const char** fields, int count)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (!IsIdent(table) || count <= 0 || !values || !fields)
        return m.Fail(LSQL_E_ARG, "invalid table name, fields or values");
    const std::vector<TableColumn>* cols = m.Columns(table);
    if (!cols)
        return m.errCode;
    std::string sets;
    std::vector<Param> params(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!IsIdent(fields[i]))
            return m.Fail(LSQL_E_ARG, "invalid field name");
        sets += (i ? ", " : "") + std::string(fields[i]) + " = " + m.engine->Placeholder(i + 1);
        if (ToParam(values[i], FindColumn(*cols, fields[i]), m.engine->Kind(), params[i]) != 0)
            return m.Fail(LSQL_E_VALUE, "value of a kind the engine cannot store: " + std::string(fields[i]));
    }
    return m.Write("UPDATE " + std::string(table) + " SET " + sets + WhereClause(where), params);
}

int CSQLDB::EditBySQL(const char* table, const char* where, const char* assignments)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (!IsIdent(table) || IsBlankText(assignments))
        return m.Fail(LSQL_E_ARG, "invalid table name or assignments");
    return m.Exec("UPDATE " + std::string(table) + " SET " + assignments + WhereClause(where));
}

int CSQLDB::ExecuteSQL(const char* sql)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (IsBlankText(sql))
        return m.Fail(LSQL_E_ARG, "empty statement");
    m.columns.clear();  // the statement may change a table's columns
    return m.Exec(sql);
}

// ---- transactions -------------------------------------------------------

void CSQLDB::BeginTrans(const char*)
{
    Impl& m = *m_pImpl;
    if (m.Begin() != 0)
        return;
    if (m.transDepth++ == 0 && m.Exec("BEGIN") != 0)
        m.transDepth = 0;
}

int CSQLDB::CommitTrans(const char*)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (m.transDepth == 0)
        return m.Fail(LSQL_E_ARG, "no transaction is open");
    if (--m.transDepth > 0)
        return 0;
    return m.Exec("COMMIT");
}

void CSQLDB::Rollback()
{
    Impl& m = *m_pImpl;
    if (m.Begin() != 0 || m.transDepth == 0)
        return;
    m.transDepth = 0;
    m.columns.clear();
    m.Exec("ROLLBACK");
}

// ---- queries --------------------------------------------------------------

int CSQLDB::GetData(const char* sql, char**& cells, int& cols, int& rows)
{
    return QueryRows(*m_pImpl, sql, cells, cols, rows, false);
}

int CSQLDB::GetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows)
{
    return QueryRows(*m_pImpl, sql, cells, cols, rows, false);
}

int CSQLDB::GetData(const char* sql, char**& cells, int& cols, int& rows, int& total, int skip, int maxRows)
{
    cells = nullptr;
    cols = rows = total = 0;
    ResultSet rs;
    if (int rc = m_pImpl->Query(sql, rs))
        return rc;
    cols = static_cast<int>(rs.cols.size());
    total = rs.rows;
    const int first = std::clamp(skip, 0, rs.rows);
    const int count = maxRows > 0 ? std::min(maxRows, rs.rows - first) : rs.rows - first;
    cells = static_cast<char**>(m_pImpl->Keep(BuildStrings(rs, first, count, false, {})));
    rows = cells ? count : 0;
    return 0;
}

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
    rows = cells ? rs.rows + 1 : 0;
    return 0;
}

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
    rs.cols.resize(list.size());
    rs.rows = 1;
    for (std::string& t : list)
        rs.cells.push_back(Value{Value::TEXT, std::move(t)});
    names = static_cast<char**>(m.Keep(BuildStrings(rs, 0, 1, false, {})));
    count = names ? static_cast<int>(rs.cols.size()) : 0;
    return 0;
}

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
    const std::size_t n = mx::CutLength(text, kTableSqlMax);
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
    if (IsIdent(tableOrSelect))
        sql = "SELECT * FROM " + sql;
    std::vector<Column> cols;
    std::string e;
    if (int rc = m.engine->Describe(sql, cols, e))
        return m.Fail(rc, e);
    if (cols.empty())
        return 0;
    fields = static_cast<tag_DB_FIELD_INFO*>(std::calloc(cols.size(), sizeof(tag_DB_FIELD_INFO)));
    if (!fields)
        return m.Fail(LSQL_E_VALUE, "out of memory");
    m.Keep(fields, Impl::FIELDS, static_cast<int>(cols.size()));
    for (std::size_t i = 0; i < cols.size(); ++i) {
        fields[i].lpszName = CopyText(cols[i].name);
        fields[i].nType = cols[i].odbcType;
        fields[i].lWidth = cols[i].width;
        fields[i].lAttr2 = cols[i].scale;
        fields[i].lAttr3 = cols[i].nullable;
        fields[i].lpszAttrText = cols[i].typeName.empty() ? nullptr : CopyText(cols[i].typeName);
    }
    count = static_cast<int>(cols.size());
    return 0;
}

// ---- hand-backs -----------------------------------------------------------

void CSQLDB::ReleaseBuffer(char**& cells, int, int) { m_pImpl->Free(cells); }

void CSQLDB::ReleaseBuffer(tagVARIANT**& cells, int, int)
{
    if (cells)
        m_pImpl->Free(BlockOf(cells));
}

void CSQLDB::ReleaseBuffer(char**& cells, int, int, int*& binaryCols, int)
{
    if (!cells)
        return;
    m_pImpl->Free(cells);
    m_pImpl->Free(binaryCols);
}

int CSQLDB::ReleaseFieldInfo(tag_DB_FIELD_INFO*& fields, int)
{
    m_pImpl->Free(fields);
    fields = nullptr;
    return 0;
}

// ---- backup and restore -------------------------------------------------

namespace {

// Backup (restore false) or restore of the open database; a restore needs
// no open transaction, since it replaces what the transaction works on.
int CopyDatabase(CSQLDB::Impl& m, const char* file, bool restore)
{
    if (int rc = m.Begin())
        return rc;
    if (!file || !*file)
        return m.Fail(LSQL_E_ARG, "no backup file named");
    if (restore && m.transDepth > 0)
        return m.Fail(LSQL_E_ARG, "a transaction is open");
    m.columns.clear();
    std::string e;
    const int rc = restore ? m.engine->Restore(SlashPath(file), e) : m.engine->Backup(SlashPath(file), e);
    return rc ? m.Fail(rc, e) : 0;
}

}  // namespace

int BackupDatabase(CSQLDB& db, const char* file) { return CopyDatabase(*db.m_pImpl, file, false); }
int RestoreDatabase(CSQLDB& db, const char* file) { return CopyDatabase(*db.m_pImpl, file, true); }

}  // namespace localsql
