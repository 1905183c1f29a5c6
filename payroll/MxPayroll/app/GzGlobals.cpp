// The payroll program's process state and its set-up.
#include "GzGlobals.h"

#include <cstring>

#include "GzRights.h"
#include "MxCodePage.h"
#include "MxPath.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"

// Defines the state shared by the payroll windows and fills it in the CGzGlobals constructor:
// today's date, the business period, the cleared ids and the folder paths. The destructor needs
// the settings database id to close that database, so it closes first, then deletes the database
// object and blanks the ids. Two small readers build a section name and an operator name from the
// state at the time of the call.
CMqGzDB* g_pGzDB = nullptr;
LONG g_lWageSetId = -1;
LONG g_lErpAccountId = -1;
LONG g_lUserId = -1;
int g_nYear = 0, g_nMonth = 0;
int g_nSysYear = 0, g_nSysMonth = 0, g_nSysDay = 0;
char g_lpszRootPath[260] = {};
char g_lpszSetDBFile[260] = {};
char g_lpszAccPath[260] = {};
char g_lpszSetDBId[300] = {};
char g_lpszDataDBId[300] = {};
CString g_strDBKind;
CString g_strDataTable;
CRegisteInfo g_RegisteInfo;
HWND g_hMainWnd = nullptr;
CGzGlobals* g_pGzGlobals = nullptr;

namespace {

// Cuts to size - 1 bytes so that the zero fill leaves a terminator; size must be at least 1, or
// the subtraction wraps.
void CopyText(char* field, std::size_t size, const CString& text)
{
    const std::string cut = mx::CutBytes(text.str(), size - 1);
    std::memset(field, 0, size);
    std::memcpy(field, cut.data(), cut.size());
}

}  // namespace

CGzGlobals::CGzGlobals()
{
    // Today and the first business period from the local clock: the UTC
    // date is yesterday in China before 08:00.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    g_nSysYear = g_nYear = now.GetYear();
    g_nSysMonth = g_nMonth = now.GetMonth();
    g_nSysDay = now.GetDay();
    g_lWageSetId = -1;
    g_lErpAccountId = -1;
    g_lUserId = -1;
    g_RegisteInfo = CRegisteInfo();
    g_strDataTable.Empty();
    g_lpszAccPath[0] = g_lpszSetDBId[0] = g_lpszDataDBId[0] = 0;

    const CString programFolder = mx::ProgramFolder();
    // Without a parent folder the program folder itself serves as the root.
    const CString root = mx::HasFolder(programFolder) ? mx::FolderOf(programFolder) : programFolder;
    CopyText(g_lpszRootPath, sizeof g_lpszRootPath, root);
    CopyText(g_lpszSetDBFile, sizeof g_lpszSetDBFile, root + "\\MqZwSet.db");
}

CGzGlobals::~CGzGlobals()
{
    if (g_pGzDB) {
        if (g_lpszSetDBId[0])
            g_pGzDB->CloseDB(g_lpszSetDBId);
        delete g_pGzDB;
        g_pGzDB = nullptr;
    }
    FreeCurrentWageSet();
    g_lpszSetDBId[0] = g_lpszDataDBId[0] = 0;
    g_lWageSetId = -1;
    g_hMainWnd = nullptr;
}

CString GzWageSetSection()
{
    CString s;
    // With no wage set open the id is -1 and the section reads GZT-1.
    s.Format("GZT%d", static_cast<int>(g_lWageSetId));
    return s;
}

CString GzOperatorName()
{
    return g_lpLogonUserInfo && g_lpLogonUserInfo->lpszUserName ? CString(g_lpLogonUserInfo->lpszUserName) : CString();
}
