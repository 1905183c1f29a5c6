// The finance layer's one transaction over a connection of CMqCwDB, with the
// statement counter and the fault seam every multi-statement write shares.
#include "MqCwTrans.h"

#include <cstdlib>

#include "MqCwDB.h"
#include "SQLDB.h"

namespace {

constexpr int kFailedByCaller = -1;  // the code of Fail and of the seam
int g_nFailAt = 0;                   // test seam: the statement that fails, 0 none
// Shared by all transactions, not kept per object; every constructor sets it back to 0.
int g_nStatements = 0;               // statements of the running (or last) transaction

}  // namespace

void CMqCwTrans::FailStatement(int k) { g_nFailAt = k; }
int CMqCwTrans::Statements() { return g_nStatements; }

// The buffer is flat, row after row: with 3 columns, row 1 column 2 is cells[5]. Rows already in
// the vector stay, so Query clears it first.
void MqCwAppendRows(char** cells, int cols, int count, CMqCwRows& rows)
{
    for (int r = 0; r < count; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < cols; ++c) {
            const char* v = cells[r * cols + c];
            row.emplace_back(v ? v : "");
        }
        rows.push_back(std::move(row));
    }
}

CMqCwTrans::CMqCwTrans(CMqCwDB* pDB, const char* lpszName) : m_sName(lpszName ? lpszName : "")
{
    g_nStatements = 0;
    m_pConn = pDB ? CMqCwDB::QRY_CurrDB() : nullptr;
    if (!m_pConn)
        return;
    m_pConn->BeginTrans(m_sName.c_str());
    m_bOpen = m_bOk = true;
}

CMqCwTrans::CMqCwTrans(CMqCwDB* pDB, const char* lpszDatabase, const char* lpszName)
    : m_sName(lpszName ? lpszName : "")
{
    g_nStatements = 0;
    char* id = const_cast<char*>(lpszDatabase);
    m_pConn = pDB && id ? pDB->GetSpecSQLDB(id) : nullptr;
    if (!m_pConn)
        return;
    m_pConn->BeginTrans(m_sName.c_str());
    m_bOpen = m_bOk = true;
}

CMqCwTrans::CMqCwTrans(OnConnection conn, const char* lpszName) : m_sName(lpszName ? lpszName : "")
{
    g_nStatements = 0;
    m_pConn = conn.pConn;
    if (!m_pConn)
        return;
    m_pConn->BeginTrans(m_sName.c_str());
    m_bOpen = m_bOk = true;
}

CMqCwTrans::~CMqCwTrans()
{
    // m_bOpen is set only once a connection was found, and Commit and Rollback clear it, so a
    // finished transaction is not rolled back a second time.
    if (m_bOpen)
        m_pConn->Rollback();
}

void CMqCwTrans::Failed(int rc, const char* lpszError)
{
    // Keeps the code and text of the first failure when Rollback or a later Fail reports another.
    if (!m_bOk)
        return;
    m_bOk = false;
    m_nError = rc;
    m_sError = lpszError ? lpszError : "";
}

void CMqCwTrans::Fail(const char* lpszError) { Failed(kFailedByCaller, lpszError); }

bool CMqCwTrans::Counted(int rc)
{
    // Counting comes before the seam test, so the first statement is 1 and a g_nFailAt of 0 never
    // matches. A real engine error takes precedence over the seam.
    ++g_nStatements;
    if (rc != 0)
        Failed(rc, m_pConn->GetErrorInfo());
    else if (g_nStatements == g_nFailAt)
        Failed(kFailedByCaller, nullptr);
    return m_bOk;
}

bool CMqCwTrans::Exec(const char* sql)
{
    if (!m_bOk)
        return false;
    return Counted(m_pConn->ExecuteSQL(sql ? sql : ""));
}

bool CMqCwTrans::Query(const char* sql, CMqCwRows& rows)
{
    rows.clear();
    if (!m_bOk)
        return false;
    char** cells = nullptr;
    int cols = 0, count = 0;
    const int rc = m_pConn->GetData(sql ? sql : "", cells, cols, count);
    if (rc == 0 && cells)
        MqCwAppendRows(cells, cols, count, rows);
    // The cells were copied into strings above, so the buffer can go here, also when GetData
    // failed but handed one back.
    if (cells)
        m_pConn->ReleaseBuffer(cells, cols, count);
    return Counted(rc);
}

bool CMqCwTrans::QueryLong(const char* sql, LONG& value, bool& found)
{
    CMqCwRows rows;
    found = false;
    value = 0;
    if (!Query(sql, rows))
        return false;
    // NULL and empty text both arrive as "", so both leave found false; a cell "0" gives found
    // true with value 0.
    if (!rows.empty() && !rows[0].empty() && !rows[0][0].empty()) {
        value = static_cast<LONG>(std::atol(rows[0][0].c_str()));
        found = true;
    }
    return true;
}

bool CMqCwTrans::Check(int rc)
{
    if (!m_bOk)
        return false;
    return Counted(rc);
}

bool CMqCwTrans::Commit()
{
    if (!m_bOpen)
        return false;
    // Cleared before any outcome, so the destructor leaves the connection alone and a second
    // Commit returns false.
    m_bOpen = false;
    // Sends nothing to the engine; it gives the commit its number while a rollback is still
    // possible. After two Exec calls the commit is 3, so FailStatement(3) ends in the rollback
    // below.
    if (m_bOk)
        Counted(0);
    if (!m_bOk) {
        m_pConn->Rollback();
        return false;
    }
    const int rc = m_pConn->CommitTrans(m_sName.c_str());
    if (rc != 0) {
        // The error text is taken before Rollback makes another call on the connection.
        Failed(rc, m_pConn->GetErrorInfo());
        m_pConn->Rollback();
    }
    return m_bOk;
}

void CMqCwTrans::Rollback()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    // Clears m_bOk, so later Exec, Query and Check calls return false without counting.
    Failed(kFailedByCaller, nullptr);
    m_pConn->Rollback();
}

CString CMqCwTrans::ErrorOr(const char* lpszFallback) const
{
    return m_sError.IsEmpty() ? CString(lpszFallback ? lpszFallback : "") : m_sError;
}

bool CMqCwTrans::Run(CMqCwDB* pDB, const char* lpszName, const std::vector<CString>& statements)
{
    CMqCwTrans t(pDB, lpszName);
    for (const CString& s : statements)
        if (!t.Exec(s))
            break;
    // After a break m_bOk is false, so this call rolls back and returns false.
    return t.Commit();
}
