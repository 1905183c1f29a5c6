// The sheet printer of the books: cells from the sheet, the template and
// layout of the print row, the titles, then the page engine.
#include "BookSheetPrint.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "BooksShared.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "Report.h"
#include "ReportGlue.h"
#include "SheetControl.h"
#include "VCF1.h"

namespace mx::books {

namespace {

// Decimals after the "." of a number format; keep when it has none.
int FormatDecimals(const CString& format, int keep)
{
    // Counts the run of zeros right after the first point: "#,##0.00" gives 2, "0.0#" gives 1, and
    // "0." gives 0. Without a point the caller's fallback is returned.
    const int dot = format.Find('.');
    if (dot < 0)
        return keep;
    int n = 0;
    for (int i = dot + 1; i < format.GetLength() && format[i] == '0'; ++i)
        ++n;
    return n;
}

bool Listed(const LONG* cols, int n, LONG c)
{
    // A null list holds no column, so a print row may leave out a list it does not use.
    return cols && std::find(cols, cols + n, c) != cols + n;
}

// A text the report owns (freed with delete[]).
char* DupText(const char* s)
{
    // The extra byte takes the terminating zero, which memcpy carries over with the text.
    const size_t n = std::strlen(s);
    char* p = new char[n + 1];
    std::memcpy(p, s, n + 1);
    return p;
}

}  // namespace

bool ReadBookLayout(int nLayout, CBookLayout& out)
{
    // Emptied before anything can fail, so a failed read does not hand on an earlier layout's
    // titles. BuildBookReport ignores the result and goes by whether titles is empty.
    out = CBookLayout{};
    return g_pDB && SelectAccountSet() && ReadPrintLayout(nLayout, out);
}

std::vector<LONG> BookPrintColumns(CVCF1& sheet, const CBookPrintRow& row, LONG nSheetCols, size_t nWidth)
{
    // The never-printed list wins over the always-printed one: a column in both is left out.
    std::vector<LONG> cols;
    for (LONG c = 1; c <= nSheetCols; ++c)
        if ((!sheet.GetColHidden(c) || Listed(row.pAlwaysCols, row.nAlwaysCols, c)) &&
            !Listed(row.pNeverCols, row.nNeverCols, c))
            cols.push_back(c);
    // The cut comes off the right end. A width of 0 means no limit, and a width beyond the columns
    // found adds none.
    if (nWidth > 0 && nWidth < cols.size())
        cols.resize(nWidth);
    return cols;
}

std::vector<CString> BookPrintCells(CVCF1& sheet, const CBookPrintRow& row, const std::vector<LONG>& cols,
                                    LONG nFirstRow)
{
    std::vector<CString> texts;
    const LONG n = sheet.GetMaxRow();
    // Carried from cell to cell along the rows, so the loop order affects the result: after a
    // "0.000" cell, a number whose format has no point prints 3 decimals too, unless the row sets
    // bNoPointNoDecimals.
    int decimals = 2;
    for (LONG r = nFirstRow; r <= n; ++r)
        for (LONG c : cols) {
            CString text;
            if (Listed(row.pTextCols, row.nTextCols, c)) {
                text = sheet.GetTextRC(r, c);
            } else {
                const double v = sheet.GetNumberRC(r, c);
                if (v != 0) {
                    // GetNumberFormat takes no cell and answers for the active one, so the cell is
                    // made active first. The sheet's active cell is therefore moved by a print.
                    sheet.SetActiveCell(r, c);
                    decimals = FormatDecimals(sheet.GetNumberFormat(), row.bNoPointNoDecimals ? 0 : decimals);
                    ftoa(v, text, decimals);
                }
            }
            // Zero cells are pushed as empty texts as well. The result is a flat list in which a
            // cell's place follows from its row and column, and a skipped entry would shift all
            // later cells.
            texts.push_back(text);
        }
    return texts;
}

bool BuildBookReport(const CBookPrintRow& row, const CBookPrintJob& job, CReport& report, CBookReportData& data)
{
    if (!job.pSheet)
        return false;
    CVCF1& s = *job.pSheet;
    CString tmpl;
    GetPrintFile(row.pszTemplate, tmpl);
    CBookLayout& layout = data.layout;
    ReadBookLayout(row.nLayout, layout);
    // With 8 layout columns and nFewerCols 2 a line holds 6. When nothing would be left the width
    // is 1 and not 0, since BookPrintColumns takes 0 as no limit; the comparison also keeps the
    // unsigned subtraction from wrapping.
    size_t width = layout.titles.size();
    if (width > 0 && row.nFewerCols > 0)
        width = width > static_cast<size_t>(row.nFewerCols) ? width - static_cast<size_t>(row.nFewerCols) : 1;
    const std::vector<LONG> cols = BookPrintColumns(s, row, job.nSheetCols, width);
    data.texts = BookPrintCells(s, row, cols, job.nFirstRow);
    std::vector<char*>& cells = data.cells;
    cells.clear();
    cells.reserve(data.texts.size());
    // The pointers lead into the strings of data.texts, so that vector must not grow or be
    // refilled while the report is in use. An empty cell is passed as a null pointer.
    for (CString& t : data.texts)
        cells.push_back(t.IsEmpty() ? nullptr : t.GetBuffer());
    std::vector<char*>& titles = data.titles;
    titles.clear();
    for (CString& t : layout.titles)
        titles.push_back(t.GetBuffer());
    const int count = static_cast<int>(cells.size());
    const int printed = static_cast<int>(cols.size());
    // Only the layout-titled build is told the columns per line, the titles and the widths; the
    // other takes just the flat cells with the template. A layout without titles falls back to the
    // second.
    const BOOL built = row.bLayoutTitles && !titles.empty()
                           ? report.StructTheRpt(tmpl, cells.data(), count, printed, titles.data(),
                                                 layout.widths.data(), 0)
                           : report.StructRpt(tmpl, cells.data(), count);
    if (!built)
        return false;
    StructRPTExt(report);
    for (int i = 0; i < row.nRetitles; ++i) {
        // A negative nCell turns into a huge unsigned value and fails the range check below, so it
        // is skipped like one past the end.
        const size_t k = static_cast<size_t>(row.pRetitles[i].nCell);
        if (k < report.m_TitleCells.size() && report.m_TitleCells[k]->pTexts) {
            delete[] report.m_TitleCells[k]->pTexts->OBT;
            report.m_TitleCells[k]->pTexts->OBT = DupText(row.pRetitles[i].pszText);
        }
    }
    if (report.m_pBody) {
        report.m_pBody->nPaperSize = layout.nPaper;
        report.m_pBody->nOrientation = layout.bPortrait ? 1 : 2;
        if (row.bPlainLines) {
            report.m_pBody->nLineWidth = 1;
            report.m_pBody->nBorderWidth = 2;
            report.m_pBody->nWordAlign = 0;
        }
    }
    // Runs after the plain-line settings so that the row's own alignment replaces their 0; -1
    // leaves whatever stands.
    if (report.m_pBody && row.nWordAlign >= 0)
        report.m_pBody->nWordAlign = row.nWordAlign;
    for (int i = 0; i < row.nAligns; ++i)
        SetColWordAlign(row.pAligns[i].nCol, row.pAligns[i].nAlign);
    auto& top = report.m_TopTitles;
    if (row.bLayoutTitle) {
        if (!top.empty()) {
            top[0]->OBT = layout.strTitle;
            top[0]->ZBT.Empty();
            top[0]->YBT.Empty();
        }
        if (top.size() > 1 && !job.strPeriod.IsEmpty()) {
            top[1]->ZBT.Empty();
            top[1]->OBT = job.strPeriod;
        }
        return true;
    }
    size_t line = 1;
    for (const auto& [shown, caption] : {std::pair{row.bUnitCaption, &job.strUnit},
                                         std::pair{row.bExchCaption, &job.strExch}}) {
        if (!shown)
            continue;
        if (line < top.size() && !caption->IsEmpty())
            top[line]->YBT = *caption;
        // A shown caption uses up its line even when its text is empty, so the currency does not
        // move up.
        ++line;
    }
    if (!top.empty()) {
        top[0]->ZH = 9;
        top[0]->OBT = job.strName + (row.pszTitleSuffix ? row.pszTitleSuffix : "");
        top[0]->ZBT.Empty();
        top[0]->YBT.Empty();
    }
    CString path;
    GetCodePath(job.strCode, path);
    if (!top.empty()) {
        top.back()->ZBT = "科目：" + path;
        // With more than two title lines and a period given, this blank is replaced by the period
        // below.
        if (row.bBlankLastMiddle)
            top.back()->OBT = CString(" ");
    }
    // The period in the middle of the last title line (the third of the
    // three-line templates), below the unit and currency lines.
    if (top.size() > 2 && !job.strPeriod.IsEmpty())
        top.back()->OBT = CString("时间：") + job.strPeriod;
    return true;
}

bool PrintBookSheet(const CBookPrintRow& row, const CBookPrintJob& job)
{
    CReport report;
    CBookReportData data;  // the texts the report points to, alive until it is printed
    if (!BuildBookReport(row, job, report, data))
        return false;
    // Building the report resets the switch; it is set for this print.
    if (job.bNoPrintDialog && job.nMode == 0)
        IsShowPrintDlg(0);
    return CenRptSkill(report, job.nMode, job.hOwner) != 0;
}

}  // namespace mx::books

const CBookPrintRow* CBookRow::PrintRow(const char* pszFormat, bool bByAccount) const
{
    // The rows for the by-account order follow those of all formats: with 3 formats, format 1 by
    // account is row 4. A book with fewer rows gets a null pointer there.
    const int i = FormatIndex(pszFormat) + (bByAccount ? nFormats : 0);
    return pPrintRows && i < nPrintRows ? &pPrintRows[i] : nullptr;
}
