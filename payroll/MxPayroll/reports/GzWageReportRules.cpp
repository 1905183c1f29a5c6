// The fixed wage reports' shared rules.
#include "GzWageReportRules.h"

#include <cstdlib>

#include "GzCalc.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "MqCwDB.h"
#include "MqGzDB.h"

namespace gzrep {

BOOL ReadReportItems(ItemKinds kinds, std::vector<ReportItem>& items)
{
    items.clear();
    CString sql = "SELECT GzSetItem.lItemId,GzSetItem.sName,GzSetItem.iStyle,GzSetItem.lLength, GzSetItem.iProp FROM "
                  "GzItemOrder,GzSetItem WHERE GzItemOrder.lItemId=GzSetItem.lItemId";
    sql += kinds == ItemKinds::MoneyAndInteger ? " and (GzSetItem.iStyle=8 or GzSetItem.iStyle=1)"
                                               : " and GzSetItem.iStyle<>0";
    sql += " ORDER by GzItemOrder.lOrder";
    CReportCells c;
    if (!c.Read(sql))
        return FALSE;
    for (int r = 0; r < c.Rows(); ++r) {
        ReportItem item;
        item.lItemId = std::atol(c.Text(r, 0));
        item.sName = c.Text(r, 1);
        item.iStyle = std::atoi(c.Text(r, 2));
        item.lLength = std::atol(c.Text(r, 3));
        items.push_back(item);
    }
    return TRUE;
}

CString ItemColumns(const std::vector<ReportItem>& items, BOOL bLead)
{
    CString out;
    for (const ReportItem& item : items) {
        CString part;
        part.Format(",GzData.F_%d", static_cast<int>(item.lItemId));
        out += part;
    }
    if (!bLead && !out.IsEmpty())
        out = CString(out.str().substr(1).c_str());
    return out;
}

CReportCells::~CReportCells() { Free(); }

void CReportCells::Free()
{
    if (m_cells && g_pGzDB)
        g_pGzDB->GzReleaseBuffer(m_cells, m_cols, m_rows);
    m_cells = nullptr;
    m_cols = m_rows = 0;
}

BOOL CReportCells::Read(CString sql, BOOL bUnscoped)
{
    Free();
    if (!g_pGzDB)
        return FALSE;
    ReplaceDataTable(sql);
    const LONG account = g_pGzDB->GetAccount();
    if (bUnscoped)
        g_pGzDB->ClearAccount();
    const int rc = g_pGzDB->GzGetData(sql, m_cells, m_cols, m_rows);
    if (bUnscoped)
        g_pGzDB->SetAccount(account);
    if (rc != 0) {
        m_cells = nullptr;
        m_cols = m_rows = 0;
        return FALSE;
    }
    if (!m_cells)
        m_rows = 0;
    return TRUE;
}

const char* CReportCells::At(int row, int col) const
{
    if (!m_cells || row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return nullptr;
    return m_cells[static_cast<std::ptrdiff_t>(row) * m_cols + col];
}

CString CReportCells::Text(int row, int col) const
{
    const char* t = At(row, col);
    return CString(t ? t : "");
}

CURRENCY Amount(const char* text)
{
    CURRENCY c{0};
    if (!text || !*text)
        return c;
    if (ParseCurrencyText(text, &c))
        return c;
    // A number the plain form does not read ("1e+06"): through its double,
    // rounded to the currency's four places.
    return COleCurrency(std::strtod(text, nullptr));
}

void AddAmount(COleCurrency& sum, const char* text) { sum += COleCurrency(Amount(text)); }

CString AmountText(const COleCurrency& value)
{
    const long long v = value.m_cur.int64;
    return CentsText(v >= 0 ? (v + 50) / 100 : -((-v + 50) / 100));
}

CString Quoted(const char* text) { return CMqCwDB::SQLQuote(text ? text : ""); }

CString QuotedList(const std::vector<CString>& names)
{
    CString out = "(";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i)
            out += ",";
        out += Quoted(names[i]);
    }
    if (names.empty())
        out += "''";
    return out + ")";
}

CString LikePrefix(const char* column, const char* code)
{
    return CString(column) + " LIKE " + CMqCwDB::SQLLikePrefix(code ? code : "");
}

}  // namespace gzrep
