// The right check around a payroll function and the current wage set.
#include "GzRights.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "GzGlobals.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"

namespace {

std::unique_ptr<_GzAccountInfo> g_pCurAccount;

// The scoping of g_pGzDB switched off while one lives.
class CUnscoped
{
public:
    // Both guard classes use g_pGzDB unchecked, so functions test it for null before creating one.
    CUnscoped() : m_id(g_pGzDB->GetAccount()) { g_pGzDB->ClearAccount(); }
    ~CUnscoped() { g_pGzDB->SetAccount(m_id); }
    CUnscoped(const CUnscoped&) = delete;
    CUnscoped& operator=(const CUnscoped&) = delete;

private:
    LONG m_id;
};

// The settings database current while one lives; the one before after it.
class COnSettings
{
public:
    COnSettings() : m_before(g_pGzDB->GetCurrentDBName()) { g_pGzDB->SelectDB(g_lpszSetDBId); }
    ~COnSettings()
    {
        // An empty name means no database was current before, so there is nothing to go back to
        // and the settings database stays selected.
        if (!m_before.IsEmpty())
            g_pGzDB->SelectDB(m_before);
    }
    COnSettings(const COnSettings&) = delete;
    COnSettings& operator=(const COnSettings&) = delete;

private:
    CString m_before;
};

}  // namespace

INT_PTR GzRunChecked(int nRight, const std::function<INT_PTR()>& run)
{
    if (!g_pGzDB)
        return -1;
    g_RegisteInfo.lInAuthId = nRight;
    g_RegisteInfo.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    g_RegisteInfo.nLogMode = 0;
    CSQLDB* settings = g_pGzDB->GetCurrentDB(g_lpszSetDBId);
    const LONG rc = MxRegisterModule(settings, g_RegisteInfo);
    if (rc == MXREG_E_NORIGHT) {
        AfxMessageBox("你没有此项权限，请和帐套主管联系！", MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    if (rc != MXREG_OK)
        return -1;
    // The function runs only past both tests above; an empty one counts as a result of 0.
    const INT_PTR result = run ? run() : 0;
    // The time of leaving closes the usage-log row; its result changes nothing.
    g_RegisteInfo.nLogMode = 1;
    g_RegisteInfo.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    // The settings database is fetched again because the function has run since the first fetch.
    MxRegisterModule(g_pGzDB->GetCurrentDB(g_lpszSetDBId), g_RegisteInfo);
    g_RegisteInfo.nLogMode = 0;
    return result;
}

LONG GzDeptOrderOf(const char* lpszDept)
{
    char digits[16] = {};
    std::snprintf(digits, sizeof digits, "%d", lpszDept ? std::atoi(lpszDept) : 0);
    std::size_t n = std::strlen(digits);
    // Zeros are added as text on the right: "22a" reads as 22 and becomes 22000, while 0 becomes
    // "00000" and reads as 0 again.
    while (n < 5)
        digits[n++] = '0';
    return std::atoi(digits);
}

_GzAccountInfo* GetCurrentWageSet()
{
    if (!g_pGzDB || g_lWageSetId < 0)
        return nullptr;
    // Declared before the other guards and so destroyed after them: on every return the account
    // filter is restored first, then the database that was current.
    COnSettings onSettings;
    _GzAccountInfo** rows = nullptr;
    LONG count = 0;
    CString where;
    where.Format("lAccountId=%d", static_cast<int>(g_lWageSetId));
    int rc;
    {
        // The inner block limits the lifted filter to this one query; a second guard lifts it
        // again for the zAccountM query below.
        CUnscoped unscoped;
        rc = g_pGzDB->GzAccount_GetInfo(where, rows, count);
    }
    // Frees the rows on every path out, which is why the record is copied into g_pCurAccount
    // before use.
    CMqGzDBRelease release(g_pGzDB, rows);
    if (rc != 0 || count < 1 || !rows)
        return nullptr;
    // One block for every call: callers may hold the address.
    if (!g_pCurAccount)
        g_pCurAccount = std::make_unique<_GzAccountInfo>();
    *g_pCurAccount = *rows[0];
    _GzAccountInfo* a = g_pCurAccount.get();
    // Replaces the folder that came with the record by that of the ledger account set.
    std::snprintf(a->sPath, sizeof a->sPath, "%s", g_lpszAccPath);

    // The department levels are the ledger account set's, in the settings
    // database whichever database the caller had current.
    char sql[96];
    std::snprintf(sql, sizeof sql, "SELECT sDept From zAccountM Where lId=%d", static_cast<int>(g_lErpAccountId));
    char** cells = nullptr;
    int cols = 0, n = 0;
    CUnscoped unscoped;
    // If this query fails or finds no row, the levels stay as the wage set's record had them.
    if (g_pGzDB->GzGetData(sql, cells, cols, n) == 0) {
        if (n > 0 && cols > 0)
            a->lDeptOrder = GzDeptOrderOf(cells[0]);
        g_pGzDB->GzReleaseBuffer(cells, cols, n);
    }
    return a;
}

void FreeCurrentWageSet() { g_pCurAccount.reset(); }

bool GzLedgerSetReadable(const char* lpszColumn)
{
    if (!g_pGzDB || !lpszColumn)
        return false;
    COnSettings onSettings;
    CUnscoped unscoped;
    char sql[96];
    std::snprintf(sql, sizeof sql, "SELECT %s FROM zAccountM Where lId=%d", lpszColumn,
                  static_cast<int>(g_lErpAccountId));
    char** cells = nullptr;
    int cols = 0, n = 0;
    if (g_pGzDB->GzGetData(sql, cells, cols, n) != 0)
        return false;
    // The cells are released unread, since only the success of the query counts.
    g_pGzDB->GzReleaseBuffer(cells, cols, n);
    return true;
}

bool GzMonthBeforeOperating(const _GzAccountInfo& wageSet, int nYear, int nMonth)
{
    const COleDateTime open(wageSet.dOperateTime);
    // With an operating month of March 2005, February 2005 and December 2004 lie before it; March
    // 2005 itself does not.
    return nYear < open.GetYear() || (nYear == open.GetYear() && nMonth < open.GetMonth());
}

bool GzBusinessMonthClosed()
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    return !a || GzMonthBeforeOperating(*a, g_nYear, g_nMonth);
}
