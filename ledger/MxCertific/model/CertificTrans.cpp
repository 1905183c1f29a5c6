// The voucher writes' transaction over the current account-set connection.
#include "CertificTrans.h"

#include <cstdlib>

#include "MqCwDB.h"
#include "SQLDB.h"

namespace {
constexpr const char* kTransName = "Certific";
int g_nFailAt = 0;      // test seam: the statement that fails, 0 none
int g_nStatements = 0;  // statements of the running (or last) transaction
}  // namespace

void CCertificTrans::FailStatement(int k) { g_nFailAt = k; }
int CCertificTrans::Statements() { return g_nStatements; }

CCertificTrans::CCertificTrans(CMqCwDB* pDB) : m_pDB(pDB)
{
    g_nStatements = 0;
    m_pConn = pDB ? CMqCwDB::QRY_CurrDB() : nullptr;
    if (!m_pConn)
        return;
    m_pConn->BeginTrans(kTransName);
    m_bOpen = m_bOk = true;
}

CCertificTrans::~CCertificTrans()
{
    if (m_bOpen)
        m_pConn->Rollback();
}

bool CCertificTrans::Counted(int rc)
{
    ++g_nStatements;
    if (rc != 0 || g_nStatements == g_nFailAt)
        m_bOk = false;
    return m_bOk;
}

bool CCertificTrans::Exec(const CString& sql)
{
    if (!m_bOk)
        return false;
    return Counted(m_pDB->QRYExecuteSQL(sql.GetString()));
}

bool CCertificTrans::Query(const CString& sql, CCertificRows& rows)
{
    rows.clear();
    if (!m_bOk)
        return false;
    char** cells = nullptr;
    int cols = 0, count = 0;
    const int rc = m_pDB->QRYGetData(sql.GetString(), cells, cols, count);
    if (rc == 0 && cells) {
        for (int r = 0; r < count; ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < cols; ++c) {
                const char* v = cells[r * cols + c];
                row.emplace_back(v ? v : "");
            }
            rows.push_back(std::move(row));
        }
    }
    if (cells)
        m_pDB->QRYReleaseBuffer(cells, cols, count);
    return Counted(rc);
}

bool CCertificTrans::QueryLong(const CString& sql, LONG& value, bool& found)
{
    CCertificRows rows;
    found = false;
    value = 0;
    if (!Query(sql, rows))
        return false;
    if (!rows.empty() && !rows[0].empty() && !rows[0][0].empty()) {
        value = static_cast<LONG>(std::atol(rows[0][0].c_str()));
        found = true;
    }
    return true;
}

bool CCertificTrans::Commit()
{
    if (!m_bOpen)
        return false;
    m_bOpen = false;
    if (m_bOk) {
        ++g_nStatements;
        if (g_nStatements == g_nFailAt)
            m_bOk = false;
    }
    if (!m_bOk) {
        m_pConn->Rollback();
        return false;
    }
    if (m_pConn->CommitTrans(kTransName) != 0) {
        m_pConn->Rollback();
        m_bOk = false;
    }
    return m_bOk;
}
