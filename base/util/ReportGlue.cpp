// Report glue over the session, read through the reader the base module's
// core installs, and the finance database object. Texts from the database
// reach SQL only quoted; the print date is the local clock's, so a report
// printed before 08:00 in China bears today.
#include "ReportGlue.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "MqCwDB.h"
#include "MxClock.h"
#include "WinApp.h"

namespace {

ReportSessionFn g_readSession = nullptr;

// The session as it stands now; an empty one before a reader is installed.
CReportSession Session() { return g_readSession ? g_readSession() : CReportSession(); }

}  // namespace

void SetReportSessionReader(ReportSessionFn fn) { g_readSession = fn; }

void GetPrintTime(CString& text)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    text.Format("%d-%d-%d ", st.wYear, st.wMonth, st.wDay);
}

void GetPrintFile(const char* pszFileName, CString& path)
{
    const char* root = Session().pszRootPath;
    path.Format("%s\\%s\\%s", root ? root : "", "RpnFl", pszFileName ? pszFileName : "");
}

namespace {

// Makes the account-set database current; false when it is not open.
bool SelectYear(const CReportSession& s) { return s.pDB && s.pszYearDb && s.pDB->DBSelect(s.pszYearDb) == 1; }

void ClearTexts(RptTitleLine* line)
{
    if (!line)
        return;
    line->ZBT.Empty();
    line->OBT.Empty();
    line->YBT.Empty();
}

// The running program's title: the application's name, else the program's
// file name.
CString ProgramTitle()
{
    if (CWinApp* app = AfxGetApp(); app && app->m_pszAppName)
        return app->m_pszAppName;
    return CString();
}

}  // namespace

int StructRPTExt(CReport& report)
{
    const CReportSession s = Session();
    auto& titles = report.m_TopTitles;
    if (titles.size() > 1)
        ClearTexts(titles[1]);
    if (titles.size() > 2 && titles[2]) {
        titles[2]->ZBT.Format("会计年度:%d", s.nBusinessYear);
        titles[2]->OBT.Empty();
    }
    if (!SelectYear(s))
        return 0;
    _zAccountMInfo* rec = nullptr;
    if (s.pDB->zAccountM_GetInfo(rec, s.lAccountId) == 0 && rec && report.m_pTopPage)
        report.m_pTopPage->ZBT = CString("核算单位:") + rec->sUnitName;
    s.pDB->zAccountM_ReleaseAllBuffer();
    CString printTime;
    GetPrintTime(printTime);
    if (report.m_pTopPage)
        report.m_pTopPage->YBT = "打印时间:" + printTime;
    if (RptPageLine* foot = report.m_pBottomPage) {
        foot->ZBT.Format("制表:%s", s.pszOperator ? s.pszOperator : "");
        foot->OBT.Empty();
        foot->YBT.Format("[%s]", ProgramTitle().GetString());
    }
    return 1;
}

int CenRptSkill(CReport& report, int bPreview, void* pPrinter)
{
    const int rc = bPreview ? report.InitData(0) : report.PrintDirect(static_cast<HWND>(pPrinter), 0);
    report.DeStructRpt();
    return rc != 0 ? 1 : 0;
}

namespace {

// Name and level of the account with this code; false when there is none.
bool ReadAccount(CMqCwDB& db, const CString& code, CString& name, int& level)
{
    char** values = nullptr;
    int count = 0;
    const CString sql = "SELECT sCodeName, byGrade FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(code);
    const bool ok = db.QRYGetLineData(sql, values, count) == 0 && values && count >= 2 && values[0];
    if (ok) {
        name = values[0];
        level = values[1] ? std::atoi(values[1]) : 0;
    }
    if (values)
        db.QRYReleaseBuffer(values, count, 1);
    return ok;
}

// Code characters per level from the account set's level scheme ("422").
std::vector<int> LevelLengths(CMqCwDB& db, LONG lAccountId)
{
    std::vector<int> lengths;
    char** values = nullptr;
    int count = 0;
    CString sql;
    sql.Format("SELECT sGrade FROM zAccountM WHERE lId = %d", lAccountId);
    if (db.QRYGetLineData(sql, values, count) == 0 && values && count >= 1 && values[0])
        for (const char* p = values[0]; *p; ++p)
            if (*p >= '1' && *p <= '9')
                lengths.push_back(*p - '0');
    if (values)
        db.QRYReleaseBuffer(values, count, 1);
    return lengths;
}

}  // namespace

void GetCodePath(CString code, CString& path)
{
    path.Empty();
    const CReportSession s = Session();
    if (!SelectYear(s))
        return;
    CMqCwDB& db = *s.pDB;
    const std::vector<int> lengths = LevelLengths(db, s.lAccountId);
    CString name;
    int level = 0;
    if (!ReadAccount(db, code, name, level))
        return;
    path = name + "(" + code + ")";
    if (level <= 1 || level > static_cast<int>(lengths.size()))
        return;
    CString rest = code;
    for (int g = level; g > 1; --g) {
        const int cut = lengths[static_cast<size_t>(g - 1)];
        if (cut >= rest.GetLength())
            break;
        rest = rest.Left(rest.GetLength() - cut);
        CString parentName;
        int parentLevel = 0;
        if (ReadAccount(db, rest, parentName, parentLevel))
            path = parentName + "/" + path;
        if (rest.GetLength() <= lengths[0])
            break;
    }
}

void GetPureCxcharCychar(CDC* pDC, int& cxChar, int& cyChar)
{
    TEXTMETRIC tm{};
    if (!pDC || !pDC->GetTextMetrics(&tm))
        return;
    cxChar = tm.tmAveCharWidth;
    cyChar = tm.tmHeight + tm.tmExternalLeading;
}

int EraseBkgnd(CDC* pDC, HBITMAP hBitmap, BITMAP bm)
{
    if (!pDC || !hBitmap)
        return 0;
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC))
        return 0;
    const HGDIOBJ old = mem.SelectObject(static_cast<HGDIOBJ>(hBitmap));
    if (!old)
        return 0;
    pDC->BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
    return 1;
}
