// The shared database object and the dialogs' one read helper.
#include "ReportDB.h"

#include "MqCwDB.h"
#include "ReportDialogsInt.h"
#include "MqCwQuery.h"

CMqCwDB* g_pReportDB = nullptr;

namespace reportdlg {

bool ReadRows(const CString& sql, std::vector<std::vector<std::string>>& rows)
{
    return MqCwQueryRows(g_pReportDB, sql, rows);
}

}  // namespace reportdlg
