// Drawing of a sheet onto any device context: the window, a memory image,
// a preview page or a printer page. One painter serves all of them, so a
// printed page looks like the screen (scaled to the device's resolution).
#pragma once

#include <string>
#include <vector>

#include "DC.h"
#include "SheetControl.h"

// Screen pixels of a column or row (hidden ones 0).
inline int SheetColPixels(const CSheetSheet& s, int col) { return s.ColHidden(col) ? 0 : SheetColWidthPixels(s.ColWidth(col)); }
inline int SheetRowPixels(const CSheetSheet& s, int row) { return s.RowHidden(row) ? 0 : SheetRowHeightPixels(s.RowHeight(row)); }
constexpr int kSheetHeadingWidth = 40;   // row heading band, screen pixels
constexpr int kSheetHeadingHeight = 20;  // column heading band (one line of title)
constexpr int kSheetHeadingLine = 14;    // each further line of a title written over lines

struct CSheetPaintArea
{
    int firstRow = 1, firstCol = 1;  // top-left cell of the scrolling part
    int lastRow = 0, lastCol = 0;    // last cell to draw (0: as far as the rectangle reaches)
    CRect rect;                      // device rectangle to fill
    double scale = 1.0;              // device pixels per screen pixel
    bool bRowHeadings = true;        // the row numbers left of the cells
    bool bColHeadings = true;        // the column letters above them
    bool bGridLines = true;
    bool bSelection = true;      // selection and active cell (screen only)
    std::vector<int> titleRows;  // rows drawn above the scrolling part (frozen rows, printed titles)
    std::vector<int> titleCols;  // columns drawn left of the scrolling part (frozen columns)
};

class MX_API CSheetPainter
{
public:
    explicit CSheetPainter(CSheetControl& ctl) : m_ctl(ctl), m_book(ctl.Book()) {}
    void Paint(CDC& dc, const CSheetPaintArea& area);
    // The cell under a device point of a painted area; false outside cells
    // (headings give row or column 0).
    bool HitTest(const CSheetPaintArea& area, CPoint pt, int& row, int& col) const;
    // The drop-down list, button or shape under a point (topmost), or 0.
    int ObjectAt(const CSheetPaintArea& area, CPoint pt) const;
    // Device rectangle of a cell (merges included) in a painted area.
    CRect CellRect(const CSheetPaintArea& area, int row, int col) const;

private:
    struct Layout
    {
        std::vector<int> rows, cols;  // sheet numbers in drawing order
        std::vector<int> y, x;        // device edges: y[i]..y[i+1] for rows[i]
        int left = 0, top = 0;        // start of the cells after the headings
    };
    Layout Lay(const CSheetPaintArea& a) const;
    // The column heading band: high enough for the title of most lines.
    int ColHeadingHeight() const;
    // The row heading band: the numbers' width, or wider for the widest of
    // the row titles (and the corner's) in the heading font.
    int RowHeadingWidth() const;
    // The rectangle of the visible cells of a range; false when none shows.
    static bool SpanRect(const Layout& l, const CSheetRange& span, CRect& rc);
    void DrawCell(CDC& dc, const CSheetPaintArea& a, const CRect& rc, int row, int col);
    void DrawBorders(CDC& dc, const CSheetPaintArea& a, const CRect& rc, const CSheetCellFormat& f);
    void DrawObjects(CDC& dc, const CSheetPaintArea& a, const Layout& l);
    CRect ObjectRect(const CSheetPaintArea& a, const Layout& l, const CSheetObject& o) const;
    void DrawHeadings(CDC& dc, const CSheetPaintArea& a, const Layout& l);
    void DrawHeadingCell(CDC& dc, const CSheetPaintArea& a, const CRect& rc, const std::string& text, int kind);

    CSheetControl& m_ctl;
    CSheetBook& m_book;
};
