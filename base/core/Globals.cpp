// The session globals and their start-up and release by CGlobals, with the
// registration of the control files that lie beside the program and the
// report glue's reader of the session.
#include <cstring>

#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxbaseGlobals.h"
#include "ReportGlue.h"

CMqCwDB* g_pDB = nullptr;
CRegisteInfo g_pRegisteInfo;
LONG g_lAccountId = 0;
int g_nLine = 1;
int g_bSybaseOrSql = 1;
const char* g_lpArgument = nullptr;
CDivideWInfo* g_lpLogonUserInfo = nullptr;
SYSTEMTIME g_tmLogonTime = {};
char* g_lpszMqZwSetName = nullptr;
char* g_lpszMqZwDBName = nullptr;
char* g_lpszMqModelName = nullptr;
char* g_lpszAppRootPath = nullptr;
char* g_lpszMqZwSetPath = nullptr;
char* g_lpszMqZwDBPath = nullptr;
char* g_lpszMqModelPath = nullptr;
_HeadInfo* g_lpHead = nullptr;
HICON g_hIcon = nullptr;
const char* const g_lpszVersion = "2.7";
CWnd* g_pDlgWnd = nullptr;
CGlobals* g_pGlobals = nullptr;

namespace {

constexpr int kRootPathBytes = 260;

// The control files of the start-up, in their order. Files whose controls
// the platform provides itself (calendar, spreadsheet and the two outside
// controls) need nothing and register silently; the others are libraries of
// the build, loaded by their Windows name from the program folder and kept
// loaded, since their control factories register when they load.
struct ControlFile
{
    const char* name;
    bool platformCounterpart;
    const char* message;  // shown when the file cannot be loaded
};

const ControlFile kControlFiles[] = {
    {"Mscal.ocx", true, nullptr},
    {"Vcf132.ocx", true, nullptr},
    {"TTF16.ocx", true, nullptr},
    {"FormPrinter.dll", false, "加载文件:FORMPRINTER.DLL失败!\n\n程序运行时可能会导致不可预料的错误!"},
    {"MxForm.ocx", false, "加载文件:MXFORM.OCX失败!\n\n程序运行时可能会导致不可预料的错误!"},
    {"MxGrid.ocx", false, "加载文件:MXGRID.OCX失败!\n\n程序运行时可能会导致不可预料的错误!"},
    {"TTFI6.ocx", true, nullptr},
};

using RegisterFn = HRESULT (*)();

void RegisterControlFiles(const CString& folder)
{
    for (const ControlFile& f : kControlFiles)
        if (!f.platformCounterpart)
            mxbase::LoadControlFile(folder, f.name, f.message);
}

void FreeText(char*& p)
{
    delete[] p;
    p = nullptr;
}

// What the report glue reads of the session: the globals as they stand.
CReportSession ReportSession()
{
    CReportSession s;
    s.pDB = g_pDB;
    s.pszYearDb = g_lpszMqZwDBName;
    s.lAccountId = g_lAccountId;
    s.nBusinessYear = g_tmLogonTime.wYear;
    s.pszOperator = g_lpLogonUserInfo ? g_lpLogonUserInfo->lpszUserName : nullptr;
    s.pszRootPath = g_lpszAppRootPath;
    return s;
}

// Installed when the library loads, before any report can run.
const bool g_reportSessionRead = (SetReportSessionReader(&ReportSession), true);

}  // namespace

BOOL mxbase::LoadControlFile(const CString& folder, const char* name, const char* message)
{
    const CString path = mx::JoinPath(folder, name);
    HMODULE lib = LoadLibrary(path);
    if (!lib) {
        if (message)
            AfxMessageBox(message, MB_OK);
        return FALSE;
    }
    // A library without the entry point still counts as registered.
    if (auto fn = reinterpret_cast<RegisterFn>(GetProcAddress(lib, "DllRegisterServer")))
        fn();
    return TRUE;
}

char* MxbaseNewText(const char* text, int minBytes)
{
    const std::size_t len = text ? std::strlen(text) : 0;
    const std::size_t size = len + 1 > static_cast<std::size_t>(minBytes) ? len + 1 : static_cast<std::size_t>(minBytes);
    char* p = new char[size]();
    if (len)
        std::memcpy(p, text, len);
    return p;
}

CGlobals::CGlobals(CWinApp* app) : m_pApp(app) { InitGlobals(); }

CGlobals::~CGlobals() { UnInitGlobals(); }

void CGlobals::InitGlobals()
{
    // COM needs no start-up here: the dispatch model has no apartments.
    g_pDB = new CMqCwDB;
    g_lpHead = new _HeadInfo{};
    g_lpHead->byRowHeight = 18;
    std::strcpy(g_lpHead->szFontName, "宋体");
    g_lpHead->byFontSize = 9;
    g_lpLogonUserInfo = new CDivideWInfo;
    g_tmLogonTime = SYSTEMTIME{};

    // The program folder holds the control files; its parent is the root.
    const CString programFolder = mx::ProgramFolder();
    RegisterControlFiles(programFolder);
    g_lpszAppRootPath = new char[kRootPathBytes]();
    const CString root = mx::HasFolder(programFolder) ? mx::FolderOf(programFolder) : programFolder;
    const std::string cut = mx::CutBytes(root.str(), kRootPathBytes - 1);
    std::memcpy(g_lpszAppRootPath, cut.data(), cut.size());
}

void CGlobals::UnInitGlobals()
{
    delete g_pDB;
    g_pDB = nullptr;
    // The names pointed into the finance object's records.
    g_lpszMqZwSetName = g_lpszMqZwDBName = g_lpszMqModelName = nullptr;
    delete g_lpHead;
    g_lpHead = nullptr;
    if (g_lpLogonUserInfo) {
        FreeText(g_lpLogonUserInfo->lpszUserName);
        FreeText(g_lpLogonUserInfo->lpszPassWord);
        FreeText(g_lpLogonUserInfo->lpszAuth);
        delete g_lpLogonUserInfo;
        g_lpLogonUserInfo = nullptr;
    }
    FreeText(g_lpszMqZwSetPath);
    FreeText(g_lpszMqZwDBPath);
    FreeText(g_lpszMqModelPath);
    FreeText(g_lpszAppRootPath);
}
