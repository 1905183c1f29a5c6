// The multi-column ledger's report: title cells copied into the engine's
// list, fixed date and voucher columns, landscape, word alignment 2.
#include "MultiColPrint.h"

#include <cstring>
#include <memory>

#include "BooksShared.h"
#include "ReportGlue.h"
#include "MxbaseGlobals.h"
#include "Report.h"

namespace mx::books {

// Turns a ledger's figures into column widths, and a filled job into a report for the print
// engine. MultiColWidths gives one width per table column by its kind, a list that fits the job's
// widths. RunMultiColReport copies the job's texts, lends the engine raw pointers into those
// copies, builds the report on the template, then sets alignment and page titles before
// CenRptSkill runs it. The copies are locals of that function, so they outlive each engine call
// made there.
std::vector<int> MultiColWidths(const CMultiColFigures& f, bool bDialog)
{
    std::vector<int> w;
    for (int col = 0; col < f.TableColumns(); ++col) {
        switch (f.KindOf(col)) {
        case EMultiColKind::Fixed:
            // The date takes 10 in both prints: at 8 a full date ("2003-01-10")
            // was cut to "2003-01-".
            w.push_back(bDialog ? (col == 0 ? 10 : col == 1 ? 7
                                                            : 24)
                                : (col == 0 ? 10 : col == 1 ? 8
                                                            : 30));
            break;
        case EMultiColKind::Direction:
            w.push_back(bDialog ? 4 : 5);
            break;
        default:
            w.push_back(bDialog ? 17 : 18);
        }
    }
    return w;
}

BOOL RunMultiColReport(const CMultiColReportJob& job, int nPreview, HWND hWnd)
{
    if (job.nCols <= 0)
        return FALSE;
    // The job is const and GetBuffer needs a writable string, hence the copy. An empty text goes
    // in as a null pointer.
    std::vector<CString> texts = job.cells;
    std::vector<char*> cells;
    for (CString& t : texts)
        cells.push_back(t.IsEmpty() ? nullptr : t.GetBuffer());
    // The engine copies the title cells; these live until the build ends.
    std::vector<std::unique_ptr<RptTitleCell>> owned;
    std::vector<std::unique_ptr<RptCellTexts>> ownedTexts;
    std::vector<std::unique_ptr<RptCellPos>> ownedPos;
    std::vector<CString> titleTexts;
    // Reserving for all titles keeps the vector from reallocating while OBT pointers into its
    // strings are already handed out.
    titleTexts.reserve(job.titles.size());
    CRptTitleCellList list;
    for (const CMultiColTitle& t : job.titles) {
        titleTexts.push_back(t.strText);
        auto c = std::make_unique<RptTitleCell>();
        auto x = std::make_unique<RptCellTexts>();
        auto p = std::make_unique<RptCellPos>();
        x->OBT = titleTexts.back().GetBuffer();
        p->STARTCOL = t.nCol;
        p->INCOL = t.nSpan;
        p->STARTROW = t.nRow;
        p->INROW = t.nRows;
        c->pTexts = x.get();
        c->pPos = p.get();
        list.push_back(c.get());
        owned.push_back(std::move(c));
        ownedTexts.push_back(std::move(x));
        ownedPos.push_back(std::move(p));
    }
    std::vector<int> widths = job.widths;
    // The engine gets exactly nCols widths: with 5 columns and 3 widths given, the last two become
    // 10, and surplus widths are dropped.
    widths.resize(static_cast<size_t>(job.nCols), 10);
    CString tmpl;
    GetPrintFile("Normal.rpn", tmpl);
    CReport report;
    if (!report.RptDataWithTitle(tmpl, cells.data(), static_cast<int>(cells.size()), job.nCols, list, widths.data(),
                                 0))
        return FALSE;
    report.SetCelFixed(0, 1);
    report.SetCelFixed(1, 1);
    StructRPTExt(report);
    if (report.m_pBody) {
        report.m_pBody->nOrientation = 2;
        report.m_pBody->nWordAlign = 2;
    }
    SetColWordAlign(0, 0);
    SetColWordAlign(1, 0);
    SetColWordAlign(2, 0);
    if (job.nDirectionCol >= 0)
        SetColWordAlign(job.nDirectionCol, 1);
    auto& top = report.m_TopTitles;
    if (!top.empty()) {
        top[0]->ZH = 7;
        top[0]->OBT = job.strTitle;
        top[0]->ZBT.Empty();
        top[0]->YBT.Empty();
    }
    if (top.size() > 1)
        top[1]->OBT.Format("月份:%s", job.strMonths.GetString());
    // With a single title line this is top[0] again, so it has to follow the Empty calls above or
    // the text would be lost.
    if (!top.empty())
        top.back()->ZBT = job.strLastLine;
    return CenRptSkill(report, nPreview, hWnd) != 0;
}

}  // namespace mx::books
