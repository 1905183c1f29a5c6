// The report glue of the base module: the print date, a template's path in
// the installation's "RpnFl" folder, the standard title, head and foot texts
// of a template report, running it as preview or direct print, an account's
// name path and two drawing helpers.
#pragma once

#include "CString.h"
#include "DC.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "Report.h"

class CMqCwDB;

// What the report glue reads of the process's session when it runs: the
// finance database object, the account-set database and its id, the business
// year, the operator's name and the installation folder. The base module's
// core installs the reader of its session globals when the library loads,
// so this layer never reaches up to them; NULL texts stand for none.
struct CReportSession
{
    CMqCwDB* pDB = nullptr;
    const char* pszYearDb = nullptr;
    LONG lAccountId = 0;
    int nBusinessYear = 0;
    const char* pszOperator = nullptr;
    const char* pszRootPath = nullptr;
};
using ReportSessionFn = CReportSession (*)();
// Installs the reader (inside the base module, by its core).
void SetReportSessionReader(ReportSessionFn fn);

// "year-month-day " of the local clock's date (2007-3-23 followed by a blank).
MX_API void GetPrintTime(CString& text);
// g_lpszAppRootPath + "\RpnFl\" + the template's file name.
MX_API void GetPrintFile(const char* pszFileName, CString& path);
// Writes the second and third title lines (the business year), the head
// line's unit name and print date and the foot line's operator and program
// title; 0 when the account-set database cannot be selected (the title
// lines already written), else 1.
MX_API int StructRPTExt(CReport& report);
// Previews (bPreview nonzero) or prints the built report, then frees its
// description; 1 when the preview or print succeeded.
MX_API int CenRptSkill(CReport& report, int bPreview, void* pPrinter);
// "name/…/name(code)": the names of the account's parents from the first
// level down, each followed by "/", then its own name and its code. A parent
// missing from Code is left out; an unknown account or an account-set
// database that cannot be selected gives an empty path.
MX_API void GetCodePath(CString code, CString& path);
// The average character width of the DC's font, and its height with the
// external leading.
MX_API void GetPureCxcharCychar(CDC* pDC, int& cxChar, int& cyChar);
// Copies the bitmap to the DC at (0, 0); 0 when no memory DC can be made or
// the bitmap cannot be selected.
MX_API int EraseBkgnd(CDC* pDC, HBITMAP hBitmap, BITMAP bm);
