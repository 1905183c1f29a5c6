// The period-end windows' reads (see TermDealQuery.h).
#include "TermDealQuery.h"

#include <cstdlib>

#include "MqCwDB.h"
#include "MxbaseGlobals.h"

namespace mx::termdeal {

bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

bool QueryRows(const CString& sql, CQueryRows& out)
{
    out.clear();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (!g_pDB || g_pDB->QRYGetData(sql, cells, cols, rows) != 0)
        return false;
    for (int r = 0; r < rows; ++r) {
        std::vector<CString> row;
        for (int c = 0; c < cols; ++c)
            row.emplace_back(cells[r * cols + c] ? cells[r * cols + c] : "");
        out.push_back(row);
    }
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return true;
}

bool FlagCell(const CString& v) { return !(v.IsEmpty() || v == "0" || v == "f" || v == "false"); }

bool ProfitLossByClass()
{
    CQueryRows classes;
    return QueryRows("SELECT COUNT(*) FROM zCodeClass WHERE sClsName = " + CMqCwDB::SQLQuote("损益"), classes) &&
           !classes.empty() && std::atoi(classes[0][0]) > 0;
}

bool IsProfitLossType(const CString& strType, bool bByClass)
{
    return bByClass ? strType == "损益" : (strType == "收入" || strType == "支出");
}

}  // namespace mx::termdeal
