// The opening commands' transaction over the current account-set database.
#include "OpeningTrans.h"

#include "MqCwDB.h"
#include "MxFormat.h"
#include "MxbaseGlobals.h"

namespace mx::opening {

namespace {
constexpr const char* kTransName = "qichu";
}

COpeningTrans::COpeningTrans()
{
    if (!SelectAccountSet())
        return;
    m_pDb = CMqCwDB::QRY_CurrDB();
    if (!m_pDb)
        return;
    m_pDb->BeginTrans(kTransName);
    m_bOpen = true;
    m_bOk = true;
}

COpeningTrans::~COpeningTrans()
{
    if (m_bOpen)
        m_pDb->Rollback();
}

bool COpeningTrans::Exec(const char* sql)
{
    if (!m_bOk)
        return false;
    if (g_pDB->QRYExecuteSQL(sql) != 0)
        m_bOk = false;
    return m_bOk;
}

bool COpeningTrans::Exec(const CString& sql) { return Exec(sql.GetString()); }

bool COpeningTrans::Commit()
{
    if (!m_bOpen)
        return false;
    m_bOpen = false;
    if (!m_bOk) {
        m_pDb->Rollback();
        return false;
    }
    if (m_pDb->CommitTrans(kTransName) != 0) {
        m_pDb->Rollback();
        m_bOk = false;
    }
    return m_bOk;
}

bool SelectAccountSet() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

CString SqlNumber(double v)
{
    CString s;
    s.Format("%lf", v);
    return s;
}

}  // namespace mx::opening
