// The plain list print and the check of a print layout's table and column
// names against the account set's own tables.
#include "ListPrint.h"

#include <cstdlib>

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "Report.h"
#include "ReportGlue.h"
#include "Wnd.h"
#include "qp.h"

// Builds the report from local copies of the list, overwrites the template's paper, alignment and
// title settings, then hands it to CenRptSkill, whose result is returned. The settings follow
// StructTheRpt because they write into the body and title lines it has built.
int PrintList(const CPrintList& list, int bPreview, CWnd* pOwner)
{
    const size_t nCols = list.titles.size();
    // The column test comes first so that the remainder is never taken by zero. With 3 titles, 7
    // cells leave 1 over and give 0, while 6 cells make two rows; a list without cells passes.
    if (nCols < 1 || list.widths.size() != nCols || list.cells.size() % nCols != 0)
        return 0;
    // The report keeps pointers into these copies until it is freed.
    std::vector<CString> titles = list.titles, cells = list.cells;
    // These vectors and the copies behind them are declared before the report, so they are
    // destroyed after it. Resizing titles or cells once the pointers are taken would leave the
    // pointers dangling.
    std::vector<char*> titlePtrs, cellPtrs;
    for (CString& t : titles)
        titlePtrs.push_back(t.GetBuffer());
    for (CString& c : cells)
        cellPtrs.push_back(c.GetBuffer());
    std::vector<int> widths = list.widths;
    CString path;
    GetPrintFile(list.pszTemplate ? list.pszTemplate : "Normal.rpn", path);
    CReport report;
    if (!report.StructTheRpt(path, cellPtrs.data(), static_cast<int>(cellPtrs.size()), static_cast<int>(nCols),
                             titlePtrs.data(), widths.data(), 0))
        return 0;
    StructRPTExt(report);
    report.m_pBody->nPaperSize = list.nPaper;
    report.m_pBody->nOrientation = list.nOrientation;
    report.m_pBody->nWordAlign = list.nWordAlign;
    for (const auto& [col, align] : list.colAligns)
        SetColWordAlign(col, align);
    if (!report.m_TopTitles.empty()) {
        RptTitleLine* first = report.m_TopTitles.front();
        first->OBT = list.sTitle;
        first->ZBT.Empty();
        first->YBT.Empty();
        if (list.nTitleSize > 0)
            first->ZH = list.nTitleSize;
    }
    // A negative line counts from the last title line (-1).
    const int nLines = static_cast<int>(report.m_TopTitles.size());
    // With 3 title lines, -1 becomes 2 and -3 becomes 0; -4 becomes -1, which the range checks
    // below skip.
    auto lineAt = [nLines](int line) { return line < 0 ? nLines + line : line; };
    for (const auto& [line, text] : list.headLefts)
        if (lineAt(line) > 0 && lineAt(line) < nLines) {
            report.m_TopTitles[static_cast<size_t>(lineAt(line))]->ZBT = text;
            report.m_TopTitles[static_cast<size_t>(lineAt(line))]->OBT.Empty();
        }
    for (const auto& [line, text] : list.headRights)
        if (lineAt(line) >= 0 && lineAt(line) < nLines)
            report.m_TopTitles[static_cast<size_t>(lineAt(line))]->YBT = text;
    if (!list.bPageNumbers)
        report.m_pBody->bShowPage = 0;
    // The print-dialog switch as it was before, whatever the print gives.
    const int dialogBefore = GetIsNoPrintDlg();
    if (!list.bPrintDialog && !bPreview)
        IsShowPrintDlg(0);
    const int shown = CenRptSkill(report, bPreview, pOwner ? pOwner->m_hWnd : nullptr);
    IsShowPrintDlg(dialogBefore);
    return shown;
}

// The result depends on the column rows alone: a layout without a main row keeps the default
// paper, orientation and empty title but still succeeds if it has columns.
bool ReadPrintLayout(int nLayout, CPrintLayout& out)
{
    out = CPrintLayout{};
    if (!g_pDB)
        return false;
    _ZWPrintMainInfo* main = nullptr;
    if (g_pDB->ZWPrintMain_GetInfo(main, nLayout) == 0 && main)
        out.nPaper = main->nPaper, out.bPortrait = main->bPortrait, out.strTitle = main->sTitle;
    // Called whether or not the row was found, and only after its values have been copied out.
    g_pDB->ZWPrintMain_ReleaseAllBuffer();
    CString sql;
    sql.Format("select sColName, byWidth from ZWPrintSub where lTieId = %d ORDER BY lId", nLayout);
    CMqCwRows rows;
    MqCwQueryRows(g_pDB, sql, rows);
    for (const auto& r : rows)
        if (r.size() >= 2) {
            out.titles.emplace_back(r[0].c_str());
            out.widths.push_back(r[1].empty() ? 10 : std::atoi(r[1].c_str()));  // a NULL width prints 10 wide
        }
    return !out.titles.empty();
}

// The list is taken by value, so the caller's own stays unchanged. Its cells are kept and must
// fill the layout's columns; a layout without columns leaves no titles, and PrintList then returns
// 0.
int PrintLayoutList(int nLayout, CPrintList list, int bPreview, CWnd* pOwner)
{
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName)) {
        ::MessageBox(pOwner ? pOwner->m_hWnd : nullptr, "Select DB Error!", nullptr, MB_OK);
        return 0;
    }
    CPrintLayout layout;
    ReadPrintLayout(nLayout, layout);
    list.sTitle = layout.strTitle;
    list.titles = layout.titles;
    list.widths = layout.widths;
    list.nPaper = layout.nPaper;
    list.nOrientation = layout.bPortrait ? 1 : 2;
    return PrintList(list, bPreview, pOwner);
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
    // The condition is never true, so the query describes the table's columns without fetching
    // rows. The name is joined into the text only after it matched an existing table above.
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
