// The trial balance's printed copy: layout 11's title, paper and column
// widths, the computed classes, totals and verdict as six columns, through
// the template report "Normal.rpn" printed without preview.
#include <vector>

#include "MqCwDB.h"
#include "QueryCells.h"
#include "MxbaseGlobals.h"
#include "Report.h"
#include "ReportGlue.h"
#include "TrialBalance.h"

namespace {

const int kLayout = 11;

}  // namespace

void CBalanceTableDlg::OnPrint()
{
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return;
    CString sql;
    sql.Format("SELECT sTitle, nPaper, bPortrait FROM ZWPrintMain WHERE lId = %d", kLayout);
    CQueryCells head(g_pDB, sql);
    sql.Format("select byWidth from ZWPrintSub where lTieId = %d order by lId", kLayout);
    CQueryCells columns(g_pDB, sql);
    const int n = columns.Rows();
    if (head.Rows() < 1 || n < 1)
        return;

    std::vector<CString> titles(static_cast<size_t>(n), CString("  "));
    std::vector<char*> titlePtrs;
    std::vector<int> widths;
    for (int c = 0; c < n; ++c) {
        titlePtrs.push_back(titles[static_cast<size_t>(c)].GetBuffer());
        widths.push_back(std::atoi(columns.Cell(c, 0)));
    }
    std::vector<CString> cells = TrialPrintCells(m_classes, m_strResult, n);
    std::vector<char*> cellPtrs;
    for (CString& c : cells)
        cellPtrs.push_back(c.GetBuffer());

    CString path;
    GetPrintFile("Normal.rpn", path);
    CReport report;
    if (!report.StructTheRpt(path, cellPtrs.data(), static_cast<int>(cellPtrs.size()), n, titlePtrs.data(),
                             widths.data(), 0))
        return;
    StructRPTExt(report);
    report.m_pBody->nPaperSize = std::atoi(head.Cell(0, 1));
    report.m_pBody->nOrientation = std::atoi(head.Cell(0, 2)) ? 1 : 2;
    SetColWordAlign(2, 2);
    SetColWordAlign(5, 2);
    if (!report.m_TopTitles.empty()) {
        RptTitleLine* first = report.m_TopTitles.front();
        first->OBT = head.Cell(0, 0);
        first->ZBT.Empty();
        first->YBT.Empty();
        report.m_TopTitles.back()->ZBT.Empty();
        report.m_TopTitles.back()->YBT.Empty();
    }
    CenRptSkill(report, 0, this);
}
