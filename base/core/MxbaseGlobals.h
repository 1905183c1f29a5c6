// The session state that every accounting module loaded into one process
// shares: the one finance database object, the module session, the logged-on
// operator, the business date, the names of the open databases, the root
// folder and the shared print-head description. CGlobals creates and
// releases it; the application keeps its one CGlobals in g_pGlobals.
#pragma once

#include "CString.h"
#include "MxClock.h"
#include "MxExport.h"
#include "MxWinGdi.h"
#include "MxWinTypes.h"
#include "RegisteInfo.h"

class CMqCwDB;
class CWinApp;
class CWnd;

// The logged-on operator. Every text is a heap buffer (new char[]) owned by
// the record and freed by CGlobals.
class MX_API CDivideWInfo
{
public:
    LONG lId = 0;                  // Users.lId
    LONG lUserId = 0;              // Users.lUserId
    char* lpszUserName = nullptr;  // user name
    SHORT nMaster = 0;             // nonzero: the accounting supervisor
    char* lpszPassWord = nullptr;  // the stored password hash, never the typed text
    char* lpszAuth = nullptr;      // 256 bytes: character n-1 is 'Y' when function n is granted
};

// The print-head description applied to grids and sheets by the head
// functions; the arrays belong to the module that sets them.
struct MX_API _HeadInfo
{
    BYTE byRowHeight;
    char szFontName[20];
    BYTE byFontSize;
    int nColCount;
    int* pnColWidth;
    char** ppszColTitle;
    unsigned int nHolderId;  // placeholder control the grid is fitted into (0: none)
    CWnd* pHolderDlg;        // the dialog holding it
};

namespace mxbase {
// Loads a control library of the build by its Windows name from the folder
// and keeps it loaded (its control factories register as it loads), calling
// its "DllRegisterServer" when it has one. FALSE when the file cannot be
// loaded, after message (when given) was shown.
MX_API BOOL LoadControlFile(const CString& folder, const char* name, const char* message);
}  // namespace mxbase

class MX_API CGlobals
{
public:
    explicit CGlobals(CWinApp* app);
    virtual ~CGlobals();
    CGlobals(const CGlobals&) = delete;
    CGlobals& operator=(const CGlobals&) = delete;

private:
    void InitGlobals();
    void UnInitGlobals();

    CWinApp* m_pApp;
};

extern MX_API CMqCwDB* g_pDB;
extern MX_API CRegisteInfo g_pRegisteInfo;  // an object despite its name
extern MX_API LONG g_lAccountId;
extern MX_API int g_nLine;         // 1: the networked edition, always
extern MX_API int g_bSybaseOrSql;  // 1, always
// "-ERPCONSOLE" or "-ERPSINGLE" (compared without case); NULL: neither.
extern MX_API const char* g_lpArgument;
extern MX_API CDivideWInfo* g_lpLogonUserInfo;
extern MX_API SYSTEMTIME g_tmLogonTime;  // business date; its year and month are the working period
// Names of the open settings, year and model databases; they point into the
// finance database object's records of those databases.
extern MX_API char* g_lpszMqZwSetName;
extern MX_API char* g_lpszMqZwDBName;
extern MX_API char* g_lpszMqModelName;
// The installation folder (parent of the program folder), 260 bytes.
extern MX_API char* g_lpszAppRootPath;
extern MX_API char* g_lpszMqZwSetPath;
extern MX_API char* g_lpszMqZwDBPath;
extern MX_API char* g_lpszMqModelPath;
extern MX_API _HeadInfo* g_lpHead;
extern MX_API HICON g_hIcon;
extern MX_API const char* const g_lpszVersion;  // "2.7"
extern MX_API CWnd* g_pDlgWnd;                  // parent of the module's modeless windows
extern MX_API CGlobals* g_pGlobals;

// Copies a text into a new heap buffer of at least minBytes bytes (zero
// filled), as the operator record's texts are held; NULL text gives "".
MX_API char* MxbaseNewText(const char* text, int minBytes = 0);
