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

int ErpFieldExists(const char* lpszTable, const char* lpszField)
{
    if (!g_pDB || !lpszTable || !lpszField)
        return -1;
    tag_DB_FIELD_INFO* fields = nullptr;
    int count = 0;
    const std::string sql = std::string("Select * From ") + lpszTable;
    if (g_pDB->QRYGetFieldInfo(sql.c_str(), fields, count) != 0 || !fields)
        return -1;
    int found = 0;
    for (int i = count - 1; i >= 0 && !found; --i)
        found = fields[i].lpszName && mx::CompareNoCase(fields[i].lpszName, lpszField) == 0;
    g_pDB->QRYReleaseFieldInfo(fields, count);
    return found;
}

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
