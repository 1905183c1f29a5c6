// The column test over the field information of a query, and the added
// RecpEnter column.
#include "ErpSchema.h"

#include <string>

#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxErpApp.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ShellSql.h"
#include "TableUpgrade.h"

int ErpFieldExists(const char* lpszTable, const char* lpszField) { return mxbase::FieldExists(lpszTable, lpszField); }

BOOL ErpAddRecpEnterRow()
{
    if (ErpFieldExists("RecpEnter", "nRow") != 0)
        return TRUE;
    // The column takes the type of its description (a short: SMALLINT).
    if (g_pDB->QRYExecuteSQL(shellsql::AddColumnSql("RecpEnter", "nRow").c_str()) == 0)
        return TRUE;
    ::MessageBox(nullptr, "更新字段失败", "翎澈财务软件", MB_OK | MB_ICONERROR);
    ErpPostQuit(ERP_QUIT_SCHEMA);
    return FALSE;
}
