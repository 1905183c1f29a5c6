// A printed grid of the print tests: a fixed column, twelve scrolling
// columns that make three column bands on A4, a two-level title, a foot, a
// page head and a page-number foot cell; and reading a printed PDF back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "GridPrintDlg.h"
#include "QuadrilleCtrl.h"
#include "ReportAlign.h"
#include "UiPrint.h"
#include "UiTestSupport.h"

namespace printtest {

inline void BuildGrid(CQuadrilleCtrl& g, LONG nRows)
{
    g.SetColCount(13);
    g.SetRowCount(nRows);
    g.SetFixedColCount(1);
    g.SetColumnWidth(0, 80);
    for (LONG c = 1; c < 13; ++c)
        g.SetColumnWidth(c, 120);
    for (LONG r = 0; r < nRows; ++r) {
        g.SetCellText(r, 0, ("R" + std::to_string(r + 1)).c_str());
        for (LONG c = 1; c < 13; ++c)
            g.SetCellText(r, c, ("c" + std::to_string(c) + "r" + std::to_string(r + 1)).c_str());
    }
    // Two levels: a band over the columns 1-6 and 7-12, then one head a column.
    g.SetOpFocus(TRUE);
    g.AddGridTitleCell("fix", 0, 0, 80, 40);
    g.SetGridTitleCellCaption("fix", "No.");
    g.AddGridTitleCell("left", 80, 0, 800, 20);
    g.SetGridTitleCellCaption("left", "GROUP-A");
    g.AddGridTitleCell("right", 800, 0, 1520, 20);
    g.SetGridTitleCellCaption("right", "GROUP-B");
    for (LONG c = 1; c < 13; ++c) {
        const std::string n = "h" + std::to_string(c);
        g.AddGridTitleCell(n.c_str(), 80 + (c - 1) * 120, 20, 80 + c * 120, 40);
        g.SetGridTitleCellCaption(n.c_str(), ("HEAD" + std::to_string(c)).c_str());
    }
    g.SetOpFocus(FALSE);
    g.AddGridFootCell("sum", 0, 20, 200, 0);  // y counts upward from the foot's bottom
    g.SetGridFootCellCaption("sum", "FOOTSUM");
    g.SetGridFootCellAlign("sum", static_cast<LONG>(RPT_ALIGN_CELL_FIXED | 0x25u));  // stays at the left on every page
    g.AddPageHeadCell("caption", 0, 30, 300, 0);
    g.SetPageHeadCellCaption("caption", "LEDGER-TITLE");
    g.SetPageHeadCellAlign("caption", 0x25);  // centred between the margins
    g.AddPageFootCell("page", 0, 0, 200, 20);
    g.SetPageFootCellCaption("page", "%P/%T");
    g.SetPageFootCellAlign("page", static_cast<LONG>(RPT_ALIGN_PAGE_PAGENO | 0x20000000u | 0x25u));
    g.SetReportHeight(false, 40);
    g.SetReportHeight(true, 20);
    g.m_bPrintPageWrap = FALSE;
}

// Runs a command and returns its standard output.
inline std::string Run(const std::string& cmd)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p.get())) > 0)
        out.append(buf, n);
    return out;
}

// The text of one page of a PDF (UTF-8).
inline std::string PageText(const std::string& pdf, int nPage)
{
    return Run("pdftotext -layout -f " + std::to_string(nPage) + " -l " + std::to_string(nPage) + " '" + pdf + "' -");
}

inline int PdfPages(const std::string& pdf)
{
    const std::string info = Run("pdfinfo '" + pdf + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The print tests write to the virtual PDF printer; a machine whose default
// printer is a real one is left alone.
inline bool VirtualPrinterIsDefault() { return mx::ui::DefaultPrinterName() == mx::ui::VirtualPrinterName(); }

}  // namespace printtest
