// A small stand-in for the control in report-cell tests: columns with widths
// and hidden flags, a client rectangle, and counters of redraws, modified
// marks and SelectTitleCell events.
#pragma once

#include <vector>

#include "ReportCells.h"

// Answers the layout queries of CReportCells from public fields that a test sets beforehand, and
// counts the notifications coming back so the test can read them afterwards. Widths and hidden
// flags are parallel lists indexed by column, so a test that replaces one must give the other the
// same length.
class CTestReportHost : public mx::grid::CReportHost
{
public:
    // The parentheses matter: this makes five columns of 80, while braces would make two entries,
    // 5 and 80.
    std::vector<LONG> widths = std::vector<LONG>(5, 80);
    std::vector<bool> hidden = std::vector<bool>(5, false);
    int fixed = 0;
    int leftColumn = 0;
    int border = 2;
    CRect client{0, 0, 400, 300};
    LONG bodyBottom = 300;
    COLORREF gridBack = RGB(255, 255, 255);
    int redraws = 0;
    int modified = 0;
    int selectEvents = 0;

    int GetColumnCount() const override { return static_cast<int>(widths.size()); }
    void SetColumnCount(int n) override
    {
        // Both lists change together; added columns are 80 wide and visible.
        widths.resize(static_cast<size_t>(n), 80);
        hidden.resize(static_cast<size_t>(n), false);
    }
    // at() throws for an index out of range, negative ones included, since the cast makes them
    // huge.
    LONG GetColumnWidth(int c) const override { return widths.at(static_cast<size_t>(c)); }
    void StoreColumnWidth(int c, LONG w) override { widths.at(static_cast<size_t>(c)) = w; }
    bool IsColumnHidden(int c) const override { return hidden.at(static_cast<size_t>(c)); }
    int GetFixedColumnCount() const override { return fixed; }
    int GetLeftColumn() const override { return leftColumn; }
    int GetBorderWidth() const override { return border; }
    CRect GetReportClientRect() const override { return client; }
    LONG GetBodyBottom() const override { return bodyBottom; }
    COLORREF GetGridBackColor() const override { return gridBack; }
    void RedrawReport() override { ++redraws; }
    void SetReportModified() override { ++modified; }
    void FireSelectTitleCell() override { ++selectEvents; }
};
