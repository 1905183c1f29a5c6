// The opening commands' transaction over the current account-set database.
#include "OpeningTrans.h"

#include "MqCwDB.h"
#include "MxFormat.h"
#include "MxbaseGlobals.h"

namespace mx::opening {

COpeningTrans::COpeningTrans() : CMqCwTrans(SelectAccountSet() ? g_pDB : nullptr, "qichu") {}

bool SelectAccountSet() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

CString SqlNumber(double v)
{
    CString s;
    s.Format("%lf", v);
    return s;
}

}  // namespace mx::opening
