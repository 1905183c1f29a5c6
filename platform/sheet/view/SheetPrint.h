// Printing of a sheet, page by page: the print area (or the used cells) is
// split into pages that fit the device, title rows repeat at the top of
// every page and title columns at the left of every page across, and the header and footer texts are printed with their page
// codes (&L &C &R sections, &P page, &N pages, && an ampersand). Preview
// draws the same pages.
#pragma once

#include <vector>

#include "SheetPaint.h"

class MX_API CSheetPrinter
{
public:
    explicit CSheetPrinter(CSheetControl& ctl) : m_ctl(ctl), m_painter(ctl) {}

    // Splits into pages for a device page of the given size in device
    // pixels at dpi dots per inch; returns the page count (at least 1).
    int Paginate(int pageWidth, int pageHeight, int dpi);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // Draws page (1-based) of the last pagination.
    void PrintPage(CDC& dc, int page);
    // StartDoc, the pages from..to (0, 0: all), EndDoc on a printer or PDF
    // device context.
    bool PrintDocument(CDC& dc, const char* docName, int from = 0, int to = 0);
    // The printed text of a header or footer code string, per section.
    static void HeaderSections(const std::string& codes, int page, int pages, std::string out[3]);

private:
    struct Page
    {
        int row1, row2, col1, col2;
    };
    std::vector<Page> m_pages;
    std::vector<int> m_titleRows, m_titleCols;
    int m_width = 0, m_height = 0, m_dpi = 96;
    double m_scale = 1;
    CSheetControl& m_ctl;
    CSheetPainter m_painter;
};
