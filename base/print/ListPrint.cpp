// The plain list print and the check of a print layout's table and column
// names against the account set's own tables.
#include "ListPrint.h"

#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "Report.h"
#include "ReportGlue.h"
#include "Wnd.h"

int PrintList(const CPrintList& list, int bPreview, CWnd* pOwner)
{
    const size_t nCols = list.titles.size();
    if (nCols < 1 || list.widths.size() != nCols || list.cells.size() % nCols != 0)
        return 0;
    // The report keeps pointers into these copies until it is freed.
    std::vector<CString> titles = list.titles, cells = list.cells;
    std::vector<char*> titlePtrs, cellPtrs;
    for (CString& t : titles)
        titlePtrs.push_back(t.GetBuffer());
    for (CString& c : cells)
        cellPtrs.push_back(c.GetBuffer());
    std::vector<int> widths = list.widths;
    CString path;
    GetPrintFile("Normal.rpn", path);
    CReport report;
    if (!report.StructTheRpt(path, cellPtrs.data(), static_cast<int>(cellPtrs.size()), static_cast<int>(nCols),
                             titlePtrs.data(), widths.data(), 0))
        return 0;
    StructRPTExt(report);
    report.m_pBody->nPaperSize = list.nPaper;
    report.m_pBody->nOrientation = list.nOrientation;
    report.m_pBody->nWordAlign = 0;
    for (const auto& [col, align] : list.colAligns)
        SetColWordAlign(col, align);
    if (!report.m_TopTitles.empty()) {
        RptTitleLine* first = report.m_TopTitles.front();
        first->OBT = list.sTitle;
        first->ZBT.Empty();
        first->YBT.Empty();
    }
    return CenRptSkill(report, bPreview, pOwner ? pOwner->m_hWnd : nullptr);
}

bool LayoutNamesExist(CMqCwDB& db, const CString& table, const std::vector<CString>& fields)
{
    if (table.IsEmpty() || fields.empty())
        return false;
    char** names = nullptr;
    int count = 0;
    if (db.QRYGetTableInfo(names, count) != 0) {
        db.QRYReleaseBuffer(names, count, 1);
        return false;
    }
    bool known = false;
    for (int i = 0; i < count && !known; ++i)
        known = names[i] && table.CompareNoCase(names[i]) == 0;
    db.QRYReleaseBuffer(names, count, 1);
    if (!known)
        return false;
    tag_DB_FIELD_INFO* info = nullptr;
    int nFields = 0;
    if (db.QRYGetFieldInfo("SELECT * FROM " + table + " WHERE 1 = 0", info, nFields) != 0)
        return false;
    bool all = true;
    for (const CString& f : fields) {
        bool found = false;
        for (int i = 0; i < nFields && !found; ++i)
            found = info[i].lpszName && f.CompareNoCase(info[i].lpszName) == 0;
        all = all && found;
    }
    db.QRYReleaseFieldInfo(info, nFields);
    return all;
}
