// Printing and preview of the entry sheet's rows: the range rules over the
// sheet's code, level and amount cells, and the report through "Normal.rpn"
// with the title and paper of print layout 10.
#include "BegleftPrint.h"

#include <cmath>
#include <cstring>

#include "BegleftRangeDlg.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "OpeningTrans.h"
#include "Report.h"
#include "ReportGlue.h"
#include "VCF1.h"

namespace mx::opening {

namespace {

constexpr LONG kCode = 1, kName = 2, kDirection = 3, kUnit = 4;
constexpr LONG kPrintLayout = 10;

bool Nonzero(double v, double limit) { return std::fabs(v) >= limit; }

// A row with opening figures: the start month's opening, or in the mid-year
// layout also any of the year's opening and the accumulated columns.
bool HasFigures(CVCF1& sheet, const CBegleftLayout& layout, LONG r)
{
    if (Nonzero(sheet.GetNumberRC(r, layout.nOpening), 0.00001))
        return true;
    for (LONG c = layout.nFirstAmount; c < layout.nOpening; ++c)
        if (Nonzero(sheet.GetNumberRC(r, c), 0.0001))
            return true;
    return false;
}

std::vector<CString> RowCells(CVCF1& sheet, const CBegleftLayout& layout, LONG r)
{
    std::vector<CString> cells;
    for (LONG c : {kCode, kName, kDirection, kUnit}) {
        CString t = sheet.GetTextRC(r, c);
        cells.push_back(t == "0" ? CString() : t);
    }
    for (LONG c = layout.nFirstAmount; c <= layout.nLastAmount; ++c) {
        const double v = sheet.GetNumberRC(r, c);
        CString t;
        if (Nonzero(v, 0.00001))
            ftoaWithSap(v, 2, t);
        cells.push_back(t);
    }
    return cells;
}

// The code of the last row, or of the one or two rows above it when the
// last rows are sub-rows.
CString LastCode(CVCF1& sheet, LONG rows)
{
    for (LONG r = rows; r >= 1 && r >= rows - 2; --r) {
        CString code = sheet.GetTextRC(r, kCode);
        if (!code.IsEmpty())
            return code;
    }
    return CString();
}

}  // namespace

std::vector<std::vector<CString>> BegleftReportRows(CVCF1& sheet, const CBegleftLayout& layout,
                                                    const CBegleftRange& range)
{
    std::vector<std::vector<CString>> out;
    const LONG rows = sheet.GetMaxRow();
    const CString from = range.strFromCode.IsEmpty() ? sheet.GetTextRC(1, kCode) : range.strFromCode;
    const CString to = range.strToCode.IsEmpty() ? LastCode(sheet, rows) : range.strToCode;
    CString code;
    int level = 0;
    for (LONG r = 1; r <= rows; ++r) {
        // A sub-row belongs to the account row above it.
        const CString own = sheet.GetTextRC(r, kCode);
        if (!own.IsEmpty() || r == 1) {
            code = own;
            level = static_cast<int>(sheet.GetNumberRC(r, layout.nLevel));
        }
        const bool inRange = std::strcmp(from, code) <= 0 && std::strcmp(code, to) <= 0 &&
                             range.nFromLevel <= level && level <= range.nToLevel;
        if (inRange && (!range.bOnlyWithFigures || HasFigures(sheet, layout, r)))
            out.push_back(RowCells(sheet, layout, r));
        if (std::strcmp(to, code) < 0)
            break;
    }
    return out;
}

void PrintBegleft(CWnd* pOwner, CVCF1& sheet, const CBegleftLayout& layout, bool bPreview)
{
    CBegleftRangeDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    CBegleftRange range;
    range.strFromCode = dlg.m_strFromCode;
    range.strToCode = dlg.m_strToCode;
    range.nFromLevel = dlg.m_nFromLevel;
    range.nToLevel = dlg.m_nToLevel;
    range.bOnlyWithFigures = dlg.m_bOnlyWithFigures != 0;

    // The title and paper of layout 10; A4 without a title when it is missing.
    CString title;
    int paper = 9;
    if (SelectAccountSet()) {
        _ZWPrintMainInfo* main = nullptr;
        if (g_pDB->ZWPrintMain_GetInfo(main, kPrintLayout) == 0 && main) {
            title = main->sTitle;
            paper = main->nPaper;
        }
        g_pDB->ZWPrintMain_ReleaseAllBuffer();
    }

    const int cols = layout.nPrintCols;
    std::vector<std::string> titleTexts, cellTexts;
    std::vector<int> widths;
    for (int c = 0; c < cols; ++c) {
        titleTexts.emplace_back(layout.titles[c]);
        widths.push_back(static_cast<int>(sheet.GetColWidth(c + 1) / 256));
    }
    for (const auto& row : BegleftReportRows(sheet, layout, range))
        for (const CString& cell : row)
            cellTexts.emplace_back(cell.GetString());
    // An empty range still prints the column titles over one blank row.
    if (cellTexts.empty())
        cellTexts.resize(static_cast<std::size_t>(cols));
    std::vector<char*> titles, cells;
    for (std::string& t : titleTexts)
        titles.push_back(t.data());
    for (std::string& t : cellTexts)
        cells.push_back(t.data());

    CString tmpl;
    GetPrintFile("Normal.rpn", tmpl);
    CReport report;
    if (!report.StructTheRpt(tmpl, cells.data(), static_cast<int>(cells.size()), cols, titles.data(), widths.data(),
                             0))
        return;
    if (report.m_pBody) {
        report.m_pBody->nPaperSize = paper;
        report.m_pBody->nOrientation = layout.nOrientation;
        report.m_pBody->nWordAlign = 1;
    }
    SetColWordAlign(0, 0);
    SetColWordAlign(1, 0);
    for (int c = 4; c < cols; ++c)
        SetColWordAlign(c, 2);
    StructRPTExt(report);
    if (!report.m_TopTitles.empty()) {
        report.m_TopTitles[0]->OBT = title;
        if (bPreview && report.m_TopTitles.size() > 1)
            report.m_TopTitles[1]->ZBT.Format("会计年度:%d", static_cast<int>(g_tmLogonTime.wYear));
    }
    CenRptSkill(report, bPreview ? 1 : 0, pOwner ? pOwner->m_hWnd : nullptr);
}

}  // namespace mx::opening
