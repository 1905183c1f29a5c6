// The period-end windows' reads (see TermDealQuery.h).
#include "TermDealQuery.h"

#include <cstdlib>

#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "MqCwQuery.h"

namespace mx::termdeal {

// The null tests run first, so DBSelect is reached only with a connection and a database name
// present.
bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

bool QueryRows(const CString& sql, CQueryRows& out)
{
    return MqCwQueryRows(g_pDB, sql, out);
}

// A NULL cell arrives as "" and counts as clear; whatever is not listed counts as set.
bool FlagCell(const CString& v) { return !(v.IsEmpty() || v == "0" || v == "f" || v == "false"); }

bool ProfitLossByClass()
{
    CQueryRows classes;
    // A failed read or an empty result stops the chain before classes[0][0] is touched.
    return QueryRows("SELECT COUNT(*) FROM zCodeClass WHERE sClsName = " + CMqCwDB::SQLQuote("损益"), classes) &&
           !classes.empty() && std::atoi(classes[0][0]) > 0;
}

bool IsProfitLossType(const CString& strType, bool bByClass)
{
    return bByClass ? strType == "损益" : (strType == "收入" || strType == "支出");
}

}  // namespace mx::termdeal
