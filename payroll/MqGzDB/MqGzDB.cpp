// CMqGzDB: the open databases, the generic calls with their wage-set scoping
// and error reporting, the error object, the error-mode guard and the
// buffer and lock guards.
#include "MqGzDB.h"

#include <cstring>

#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwRetry.h"
#include "MqCwTableAccess.h"
#include "MqGzSchema.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
#include "OleAuto.h"

namespace {

CMqGzDBErr g_error;

// The default engine user of the payroll's local opens; the installation's
// setting, when there is one, takes its place.
constexpr const char* kEngineUser = "Corvenda12345";

// Fills the error object and throws it while a TRYCOUNT lives.
int Report(int code, int type, const CString& text)
{
    g_error.m_nCode = code;
    g_error.m_nType = type;
    g_error.m_strText = text;
    if (TRYCOUNT::___DBLTRY > 0)
        throw &g_error;
    return code;
}

// The id text into the caller's buffer (the buffer's room is the caller's).
void CopyId(char*& id, const std::string& text)
{
    if (id)
        std::memcpy(id, text.c_str(), text.size() + 1);
}

// The result of a call made without a current database.
constexpr int kNoDatabase = SQLDB_E_NOREPLY;

}  // namespace

// ---- error object and guards ---------------------------------------------

CMqGzDBErr& GzDBError() { return g_error; }

int CMqGzDBErr::DBErrBox() const
{
    CString text;
    text.Format("数据库错误：%s", m_strText.GetString());
    return AfxMessageBox(text.GetString(), MB_OK);
}

LONG TRYCOUNT::___DBLTRY = 0;

TRYCOUNT::TRYCOUNT() { ++___DBLTRY; }

TRYCOUNT::~TRYCOUNT()
{
    if (--___DBLTRY == 0) {
        g_error.m_nCode = -1;
        g_error.m_nType = -1;
        g_error.m_strText.Empty();
    }
}

CMqGzDBRelease::CMqGzDBRelease(CMqGzDB* owner, void* rows) : m_pRows(rows), m_pOwner(owner) {}

CMqGzDBRelease::CMqGzDBRelease(CMqGzDB* owner, char**& cells, int cols, int rows)
    : m_pOwner(owner), m_pCells(cells), m_nCols(cols), m_nRows(rows)
{}

CMqGzDBRelease::CMqGzDBRelease(CMqGzDB* owner, tagVARIANT**& cells, int cols, int rows)
    : m_pOwner(owner), m_pVars(cells), m_nCols(cols), m_nRows(rows)
{}

CMqGzDBRelease::CMqGzDBRelease(CMqGzDB* owner, _GZDB_FIELD_INFO*& fields, int count)
    : m_pOwner(owner), m_pFields(fields), m_nFields(count)
{}

CMqGzDBRelease::CMqGzDBRelease(CMqGzDB* owner, char**& list, int count) : m_pOwner(owner), m_pList(list), m_nList(count)
{}

CMqGzDBRelease::~CMqGzDBRelease()
{
    if (!m_pOwner)
        return;
    if (m_pRows)
        m_pOwner->GzReleaseBuffer(m_pRows);
    if (m_pCells)
        m_pOwner->GzReleaseBuffer(m_pCells, m_nCols, m_nRows);
    if (m_pVars)
        m_pOwner->GzReleaseBuffer(m_pVars, m_nCols, m_nRows);
    if (m_pFields)
        m_pOwner->GzReleaseFieldInfo(m_pFields, m_nFields);
    if (m_pList)
        m_pOwner->GzReleaseBuffer(m_pList, 1, m_nList);
}

CGzDBLock::CGzDBLock(CMqGzDB* owner, const char* tables, int mode, int flag)
{
    if (CSQLDB* conn = owner ? owner->GetCurrentDB() : nullptr)
        m_pLocks = std::make_unique<CMqCwLocks>(conn, std::vector<CMqCwLocks::Entry>{{tables ? tables : "", mode}},
                                                flag);
}

CGzDBLock::~CGzDBLock() = default;

int CGzDBLock::IsLock() const { return m_pLocks && m_pLocks->Held() ? 1 : 0; }

// ---- life ---------------------------------------------------------------

namespace {
CString g_product;
}

CMqGzDB::CMqGzDB() = default;

CMqGzDB::~CMqGzDB()
{
    ReleaseAllBuffer();
    CloseAllDB();
}

CString CMqGzDB::RetryProduct() { return g_product; }

// ---- databases ------------------------------------------------------------

int CMqGzDB::NextNumber() const { return m_dbs.empty() ? 0 : m_dbs.rbegin()->second.number + 1; }

void CMqGzDB::MakeCurrent(const std::string& id)
{
    const auto it = m_dbs.find(id);
    m_pDB = it == m_dbs.end() ? nullptr : it->second.db.get();
    m_currentId = it == m_dbs.end() ? std::string() : id;
}

int CMqGzDB::OpenRemoteSql(const char* dbName, char*& id, const char* product)
{
    const std::string name = dbName ? dbName : "";
    g_product = product ? product : "";
    mqcw::SetRetryProduct(g_product.GetString());
    for (const auto& [key, e] : m_dbs)
        if (mx::CompareNoCase(e.path, name) == 0) {
            MakeCurrent(key);
            CopyId(id, key);
            return 1;
        }
    // The finance layer's reading of the product's gateway settings: an
    // empty server is the gateway in this process.
    const MxNetServerInfo server = ReadServerInfo(g_product.GetString());
    auto db = std::make_unique<CSQLDB>();
    db->SetUrl(server.Url().GetString());
    db->SetProxyInfo(server.ProxyText().GetString());
    db->SetAccessKey(server.accessKey.GetString());
    db->SetRetryOpenFunc(reinterpret_cast<void*>(&mqcw::OnRetryOpen));
    db->SetRetryConnectFunc(reinterpret_cast<void*>(&mqcw::OnRetryConnect));
    db->SetRetryLockFunc(reinterpret_cast<void*>(&mqcw::OnRetryLock));
    db->SetLockWait(static_cast<int>(mqcw::kLockPauseMs));
    CString failed;
    failed.Format("打开《 %s 》数据库错误！", name.c_str());
    int rc = db->Open(name.c_str(), nullptr, nullptr, nullptr);
    if (rc == 0)
        rc = mqgz::EnsurePayrollTables(*db, mqgz::EPayrollDb::Detect);
    if (rc != 0) {
        db->Close();
        Report(rc, kGzErrOpen, failed);
        return 0;
    }
    char text[16];
    const int number = NextNumber();
    std::snprintf(text, sizeof text, "GZDB%04d", number);
    GzDBEntry& e = m_dbs[text];
    e.number = number;
    e.path = mx::CutBytes(name, 263);
    e.db = std::move(db);
    MakeCurrent(text);
    CopyId(id, text);
    return 1;
}

int CMqGzDB::OpenDB(const char* folderArg, const char* dbName, char*& id, int reopen)
{
    std::string folder = folderArg ? folderArg : "";
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/'))
        folder += '\\';
    const std::string name = dbName ? dbName : "";
    if (!reopen)
        for (const auto& [key, e] : m_dbs)
            if (mx::CompareNoCase(e.path, folder) == 0) {
                MakeCurrent(key);
                CopyId(id, key);
                return 1;
            }
    MessageBox(nullptr, (folder + name).c_str(), nullptr, MB_OK);
    CString user, pwd, options, failed;
    mqcw::LocalEngineLogin(kEngineUser, user, pwd);
    std::string dir = folder;
    dir.pop_back();
    options.Format("ODBC_PATH=%s;ODBC_EXT=.db;ODBC_DRIVER=Sybase SQL Anywhere 5.0;ODBC_CREATE=1", dir.c_str());
    failed.Format("打开《 %s%s.db 》数据库错误！", folder.c_str(), name.c_str());
    auto db = std::make_unique<CSQLDB>();
    int rc = db->Open(name.c_str(), user.GetString(), pwd.GetString(), options.GetString());
    if (rc == 0)
        rc = mqgz::EnsurePayrollTables(*db, mqgz::EPayrollDb::Detect);
    if (rc != 0) {
        db->Close();
        Report(rc, kGzErrOpen, failed);
        return 0;
    }
    const std::string key = mx::CutBytes(name, 31);
    const int number = NextNumber();
    GzDBEntry& e = m_dbs[key];
    if (e.db) {
        // Reopened: the entry takes the new connection, the earlier one ends.
        if (m_pDB == e.db.get())
            m_pDB = nullptr;
        e.db->Close();
    } else {
        e.number = number;
    }
    e.path = mx::CutBytes(folder, 263);
    e.db = std::move(db);
    MakeCurrent(key);
    CopyId(id, key);
    return 1;
}

int CMqGzDB::SelectDB(const char* id)
{
    if (!id || !m_dbs.count(id))
        return -1;
    MakeCurrent(id);
    return 0;
}

int CMqGzDB::CloseDB(char* id)
{
    if (!id)
        return -1;
    const auto it = m_dbs.find(id);
    if (it == m_dbs.end())
        return -1;
    if (it->second.db.get() == m_pDB) {
        if (it->second.db->Close() != 0)
            return -1;
        m_pDB = nullptr;
        m_currentId.clear();
    } else {
        it->second.db->Close();
    }
    m_dbs.erase(it);
    id[0] = '\0';
    return 0;
}

int CMqGzDB::CloseAllDB()
{
    for (auto& [key, e] : m_dbs)
        e.db->Close();
    m_dbs.clear();
    m_pDB = nullptr;
    m_currentId.clear();
    return 0;
}

CString CMqGzDB::GetCurrentDBName() const { return CString(m_currentId.c_str()); }

CString CMqGzDB::GetCurrentDBPath() const
{
    const auto it = m_dbs.find(m_currentId);
    return it == m_dbs.end() ? CString() : CString(it->second.path.c_str());
}

CSQLDB* CMqGzDB::GetCurrentDB(const char* id) const
{
    const auto it = id ? m_dbs.find(id) : m_dbs.end();
    return it == m_dbs.end() ? nullptr : it->second.db.get();
}

CString CMqGzDB::GetDBPath(const char* id) const
{
    const auto it = id ? m_dbs.find(id) : m_dbs.end();
    return it == m_dbs.end() ? CString() : CString(it->second.path.c_str());
}

CString CMqGzDB::GetDBName(const char* path) const
{
    for (const auto& [key, e] : m_dbs)
        if (path && e.path == path)
            return CString(key.c_str());
    return CString();
}

// ---- generic calls ----------------------------------------------------------

int CMqGzDB::Fail(int code, int type, const CString& text) { return Report(code, type, text); }

int CMqGzDB::GzGetData(const char* sql, char**& cells, int& cols, int& rows)
{
    cells = nullptr, cols = 0, rows = 0;
    const CString scoped = AddAccountToSQL(sql, m_lAccountId);
    const int rc = m_pDB ? m_pDB->GetData(scoped.GetString(), cells, cols, rows) : kNoDatabase;
    if (rc == 0)
        return 0;
    CString text;
    text.Format("查询语句《 %s 》错误！", scoped.GetString());
    return Fail(rc, kGzErrQuery, text);
}

int CMqGzDB::GzGetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows)
{
    cells = nullptr, cols = 0, rows = 0;
    const CString scoped = AddAccountToSQL(sql, m_lAccountId);
    const int rc = m_pDB ? m_pDB->GetData(scoped.GetString(), cells, cols, rows) : kNoDatabase;
    // NULL cells read as 0 and as empty texts: a NULL the connection
    // delivers as a missing cell points at one zeroed VT_NULL cell, which
    // the block's release never frees (it frees by its own list).
    static tagVARIANT nullCell;
    nullCell = tagVARIANT{};
    nullCell.vt = VT_NULL;
    if (cells)
        for (int i = 0; i < cols * rows; ++i) {
            if (!cells[i])
                cells[i] = &nullCell;
            else if (cells[i]->vt == VT_NULL)
                cells[i]->llVal = 0;
        }
    if (rc == 0)
        return 0;
    CString text;
    text.Format("查询语句《 %s 》错误！", scoped.GetString());
    return Fail(rc, kGzErrQuery, text);
}

void CMqGzDB::GzReleaseBuffer(char**& cells, int cols, int rows)
{
    if (m_pDB && cells)
        m_pDB->ReleaseBuffer(cells, cols, rows);
}

void CMqGzDB::GzReleaseBuffer(tagVARIANT**& cells, int cols, int rows)
{
    if (m_pDB && cells)
        m_pDB->ReleaseBuffer(cells, cols, rows);
}

namespace {

// The wage set's condition on a table that carries the wage set.
CString ScopedCondition(const char* table, const char* where, LONG id)
{
    if (id < -1 || IsExemptTable(table))
        return CString(where ? where : "");
    CString out;
    out.Format("(%s) AND lAccountId = %d", where ? where : "", static_cast<int>(id));
    return out;
}

}  // namespace

int CMqGzDB::GzEdit(const char* table, const char* where, const char* assignments)
{
    const CString cond = ScopedCondition(table, where, m_lAccountId);
    const int rc = m_pDB ? m_pDB->EditBySQL(table, cond.GetString(), assignments) : kNoDatabase;
    if (rc == 0)
        return 0;
    CString text;
    text.Format("编辑表%s错误，条件:《 %s 》，值:《 %s 》！", table ? table : "", where ? where : "",
                assignments ? assignments : "");
    return Fail(rc, kGzErrEdit, text);
}

int CMqGzDB::GzAddNew(const char* table, const char* values)
{
    CString list = values ? values : "";
    if (m_lAccountId >= -1 && !IsExemptTable(table)) {
        CString scoped;
        scoped.Format("%d,%s", static_cast<int>(m_lAccountId), list.GetString());
        list = scoped;
    }
    CString sql;
    sql.Format("INSERT INTO %s\n VALUES(%s)", table ? table : "", list.GetString());
    const int rc = m_pDB ? m_pDB->ExecuteSQL(sql.GetString()) : kNoDatabase;
    if (rc == 0)
        return 0;
    CString text;
    text.Format("向表%s增加记录错误，值:《 %s 》！", table ? table : "", list.GetString());
    return Fail(rc, kGzErrAddNew, text);
}

int CMqGzDB::GzDelete(const char* table, const char* where)
{
    const CString cond = ScopedCondition(table, where, m_lAccountId);
    const int rc = m_pDB ? m_pDB->Delete(table, cond.GetString()) : kNoDatabase;
    if (rc == 0)
        return 0;
    CString text;
    text.Format("删除表%s记录错误，条件:《 %s 》！", table ? table : "", cond.GetString());
    return Fail(rc, kGzErrDelete, text);
}

int CMqGzDB::GzExecuteSQL(const char* sql)
{
    const CString scoped = AddAccountToSQL(sql, m_lAccountId);
    const int rc = m_pDB ? m_pDB->ExecuteSQL(scoped.GetString()) : kNoDatabase;
    if (rc == 0)
        return 0;
    CString text;
    text.Format("执行《 %s 》SQL语句错误！", scoped.GetString());
    return Fail(rc, kGzErrExec, text);
}

// The engine's catalogue through the connection's table list (no engine
// catalogue table exists on either engine); reported as a query.
int CMqGzDB::GetAllTableName(char**& names, int& count)
{
    names = nullptr, count = 0;
    const int rc = m_pDB ? m_pDB->GetTableInfo(names, count) : kNoDatabase;
    if (rc == 0)
        return 0;
    return Fail(rc, kGzErrQuery, "查询语句《 SELECT name FROM sysobjects WHERE type='U' ORDER BY name 》错误！");
}

namespace {

// The first cell of a query as a 32-bit number, straight on the
// connection: no scoping, no error object.
int FirstNumber(CSQLDB* db, const CString& sql, LONG& value)
{
    if (!db)
        return kNoDatabase;
    tagVARIANT** cells = nullptr;
    int cols = 0, rows = 0;
    const int rc = db->GetData(sql.GetString(), cells, cols, rows);
    if (rc == 0 && cells && cols > 0 && rows > 0) {
        std::int64_t i = 0;
        value = cells[0] && mqcw::CellInteger(cells[0], i) ? static_cast<LONG>(i) : 0;
    }
    if (cells)
        db->ReleaseBuffer(cells, cols, rows);
    return rc;
}

}  // namespace

int CMqGzDB::GetRowCount(const CString& table, LONG& count)
{
    CString sql;
    sql.Format("SELECT COUNT(lId) FROM %s WHERE lAccountId=%d", table.GetString(), static_cast<int>(m_lAccountId));
    return FirstNumber(m_pDB, sql, count);
}

int CMqGzDB::GetMaxId(const CString& table, LONG& id)
{
    LONG count = 0;
    int rc = GetRowCount(table, count);
    if (rc != 0)
        return rc;
    if (count == 0) {
        id = -1;
        return 0;
    }
    CString sql;
    sql.Format("SELECT MAX(lId) FROM %s WHERE lAccountId=%d ", table.GetString(), static_cast<int>(m_lAccountId));
    return FirstNumber(m_pDB, sql, id);
}

int CMqGzDB::GetMaxAccId(LONG& id)
{
    LONG count = 0;
    int rc = FirstNumber(m_pDB, "SELECT COUNT(lId) FROM GzAccount ", count);
    if (rc != 0)
        return rc;
    if (count == 0) {
        id = -1;
        return 0;
    }
    return FirstNumber(m_pDB, "SELECT MAX(lAccountId) FROM GzAccount", id);
}

int CMqGzDB::GetAccInfo(CMxArray<LONG>& ids, CStringArray& names, LONG erpAccount)
{
    if (!m_pDB)
        return kNoDatabase;
    CString sql;
    sql.Format("SELECT lAccountId,sName FROM GzAccount WHERE lERPAccId=%d", static_cast<int>(erpAccount));
    tagVARIANT** cells = nullptr;
    int cols = 0, rows = 0;
    const int rc = m_pDB->GetData(sql.GetString(), cells, cols, rows);
    if (rc == 0 && cells && cols >= 2)
        for (int r = 0; r < rows; ++r) {
            std::int64_t i = 0;
            const char* text = "";
            std::size_t len = 0;
            ids.Add(cells[r * cols] && mqcw::CellInteger(cells[r * cols], i) ? static_cast<LONG>(i) : 0);
            const bool named = cells[r * cols + 1] && mqcw::CellText(cells[r * cols + 1], text, len);
            names.Add(named ? CString(std::string(text, len).c_str()) : CString());
        }
    if (cells)
        m_pDB->ReleaseBuffer(cells, cols, rows);
    return rc;
}

int CMqGzDB::GzGetFieldInfo(const char* table, _GZDB_FIELD_INFO*& fields, int& count)
{
    _GZDB_FIELD_INFO* got = nullptr;
    int n = 0;
    const int rc = m_pDB ? m_pDB->GetFieldInfo(table, got, n) : kNoDatabase;
    if (rc == 0) {
        fields = got;
        count = n;
    }
    return rc;
}

void CMqGzDB::GzReleaseFieldInfo(_GZDB_FIELD_INFO*& fields, int count)
{
    if (m_pDB && fields)
        m_pDB->ReleaseFieldInfo(fields, count);
    fields = nullptr;
}

int CMqGzDB::GzGetTableSQL(const char* table, char* out)
{
    return m_pDB ? m_pDB->GetTableSQL(table, out) : kNoDatabase;
}

int CMqGzDB::GzLock(const char* tables, int mode, int flag) { return m_pDB ? m_pDB->Lock(tables, mode, flag) : 0; }

int CMqGzDB::GzUnLock(const char* tables, int mode) { return m_pDB ? m_pDB->UnLock(tables, mode) : 0; }

void CMqGzDB::GzBeginTrans(const char* name)
{
    if (m_pDB)
        m_pDB->BeginTrans(name);
}

int CMqGzDB::GzCommitTrans(const char* text) { return m_pDB ? m_pDB->CommitTrans(text) : kNoDatabase; }

void CMqGzDB::GzRollback()
{
    if (m_pDB)
        m_pDB->Rollback();
}

const char* CMqGzDB::GzCallDllFunc(const char* dll, const char* function, const char* param)
{
    return m_pDB ? m_pDB->CallDllFunc(dll, function, param) : nullptr;
}
