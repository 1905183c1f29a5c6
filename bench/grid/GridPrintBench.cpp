// Prints a 10,000-row, 12-column table to the virtual PDF printer twice in
// one run: through the grid control (measuring, pagination and every page
// drawn by the grid's print view) and through the report library's CReport
// with the same cells (its built-in plain layout), then the pages, times and their ratio. A figure
// printer, not a test: nothing here fails on time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GridPrintDlg.h"
#include "MxCodePage.h"
#include "QuadrilleCtrl.h"
#include "Report.h"
#include "UiApp.h"
#include "qp.h"

namespace {

constexpr LONG kRows = 10000, kCols = 12;

double Secs(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

std::string CellText(LONG r, LONG c)
{
    if (c == 0)
        return std::to_string(r + 1);
    if (c % 3 == 2)
        return std::to_string((r * 7919 + c * 104729) % 1000000) + "." + std::to_string(r % 100);
    return "项目" + std::to_string(r % 97) + "-" + std::to_string(c);
}

}  // namespace

int main(int argc, char** argv)
{
    const LONG nRows = argc > 1 ? std::atoi(argv[1]) : kRows;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/grid-print-bench";
    std::system(("mkdir -p '" + folder + "'").c_str());
    setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    mx::ui::InitApplication();

    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(nRows * kCols));
    for (LONG r = 0; r < nRows; ++r)
        for (LONG c = 0; c < kCols; ++c)
            cells.push_back(CellText(r, c));

    // The grid: one fixed column, widths as the report gets them.
    CQuadrilleCtrl grid;
    grid.SetColCount(kCols);
    grid.SetRowCount(nRows);
    grid.SetFixedColCount(1);
    std::vector<int> widths(kCols, 90);
    widths[0] = 60;
    for (LONG c = 0; c < kCols; ++c)
        grid.SetColumnWidth(c, widths[c]);
    for (LONG r = 0; r < nRows; ++r)
        for (LONG c = 0; c < kCols; ++c)
            grid.SetCellText(r, c, cells[static_cast<size_t>(r * kCols + c)].c_str());
    grid.m_bPrintWrap = FALSE;

    auto t0 = std::chrono::steady_clock::now();
    const BOOL gridOk = grid.PrintGrid(FALSE, FALSE);
    auto t1 = std::chrono::steady_clock::now();
    const CGridPrintView& view = mx::grid::GridPrintDialog().View();
    const LONG gridPages = view.GetPageCount();
    const double gridSecs = Secs(t0, t1);

    // The same cells through the report library.
    std::vector<char*> ptrs;
    for (std::string& s : cells)
        ptrs.push_back(s.data());
    // The report measures its columns in characters.
    std::vector<int> chars(kCols, 10);
    chars[0] = 6;
    std::vector<std::string> titleTexts;
    std::vector<char*> titles;
    for (LONG c = 0; c < kCols; ++c)
        titleTexts.push_back("栏目" + std::to_string(c));
    for (std::string& s : titleTexts)
        titles.push_back(s.data());
    auto t2 = std::chrono::steady_clock::now();
    CReport report;
    int reportOk = report.StructTheRpt(nullptr, ptrs.data(), static_cast<int>(ptrs.size()), kCols, titles.data(), chars.data(), 0);
    report.SetCelFixed(0, 1);
    IsShowPrintDlg(0);
    if (reportOk)
        reportOk = report.PrintDirect(nullptr, 0);
    auto t3 = std::chrono::steady_clock::now();
    const int reportPages = GetTottalPage();
    const double reportSecs = Secs(t2, t3);
    report.DeStructRpt();

    std::printf("rows %d, columns %d\n", static_cast<int>(nRows), static_cast<int>(kCols));
    std::printf("grid   PrintGrid: %s, %d pages, %.2f s, %.1f pages/s (%s)\n", gridOk ? "printed" : "failed",
                static_cast<int>(gridPages), gridSecs, gridSecs > 0 ? gridPages / gridSecs : 0.0,
                mx::ToUtf8(view.LastPrintFile()).c_str());
    std::printf("report CReport:   %s, %d pages, %.2f s, %.1f pages/s (%s)\n", reportOk ? "printed" : "failed",
                reportPages, reportSecs, reportSecs > 0 ? reportPages / reportSecs : 0.0,
                mx::ToUtf8(mx::qp::LastPrintFile()).c_str());
    if (reportSecs > 0)
        std::printf("ratio grid / report: %.2f\n", gridSecs / reportSecs);
    return gridOk && reportOk ? 0 : 1;
}
