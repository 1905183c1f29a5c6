// The table of the current page and horizontal page: the row pitch, the
// column title row or title cells, border and grid lines, and the cell texts
// of the page's rows from the caller's cells or from fetched ODBC rows.
#include "QpStateInt.h"

#include <algorithm>

namespace mx::qp {
namespace {

struct Geo
{
    int lw, bw, ld, lm, h14, H, aw, T, N, e, P;
    int V, L, XL, XR;
};

int Xl(const ColumnRec& c)
{
    return State().nWinScale * c.nLeft / 100 + ScaleLen(State().nLeftMargin);
}
int Xr(const ColumnRec& c)
{
    return State().nWinScale * c.nRight / 100 + ScaleLen(State().nLeftMargin);
}
int Xd(const ColumnRec& c)
{
    return State().nWinScale * c.nDrawRight / 100 + ScaleLen(State().nLeftMargin);
}

const COLORREF kWhite = 0xFFFFFF, kBlack = 0;

void Pen(CDC* pDC, int x1, int y1, int x2, int y2, int w, int kind, int cr)
{
    DrawPenLine(pDC, x1, y1, x2, y2, w, kind, static_cast<COLORREF>(cr));
}

// The column title row and the grid of a table without title cells. The
// titles go first so that the lines are drawn over their opaque boxes.
void DrawPlainTitles(CDC* pDC, const std::vector<ColumnRec>& cols, const Geo& g)
{
    PageEngineState& s = State();
    for (const ColumnRec& c : cols)
        if (c.bVisible)
            DrawCellText(pDC, c.strTitle.c_str(), 1, Xl(c), g.e - g.ld / 2, Xd(c), g.e - g.ld / 2 + g.P, kWhite,
                         kBlack);
    int top = g.e - g.ld / 2 - g.bw / 2, bottom = g.e + (g.N + 1) * g.P - g.ld / 2 - g.bw / 2;
    if (s.nBorderStyle == 0)
        Pen(pDC, g.XL - g.h14, top, g.XR + g.h14 + 1, bottom, g.bw, 4, s.crBorder);
    else if (s.nBorderStyle == 1) {
        int w = (g.bw + 1) / 2;
        Pen(pDC, g.XL - g.h14, top, g.XR + g.h14 + 1, bottom, w, 4, s.crBorder);
        Pen(pDC, g.XL - g.h14 - ScaleLen(7), top - ScaleLen(7), g.XR + g.h14 + 1 + ScaleLen(7), bottom + ScaleLen(8), w,
            4, s.crBorder);
    }
    for (int i = 1; i <= g.N; ++i) {
        int y = g.e + i * g.P - g.ld / 2 - g.lw / 2;
        Pen(pDC, g.XL - g.h14, y, g.XR + g.h14 + 1, y, g.lw, 1, s.crLine);
    }
    int vt = g.e - g.ld / 2, vb = g.e + (g.N + 1) * g.P - g.ld / 2 - g.lw / 2;
    for (int i = 1; i <= g.L - 1; ++i)
        if (cols[static_cast<size_t>(i)].bVisible)
            Pen(pDC, Xl(cols[static_cast<size_t>(i)]) - g.aw / 2, vt, Xl(cols[static_cast<size_t>(i)]) - g.aw / 2, vb,
                g.lw, 1, s.crLine);
    if (g.L >= 1) {
        int x = Xr(cols[static_cast<size_t>(g.L - 1)]) + g.aw / 2 + 1;
        Pen(pDC, x, vt, x, vb, g.lw, 1, s.crLine);
    }
}

// Draws the title cells; answers the bottom of the title area.
int DrawTitleCells(CDC* pDC, const std::vector<ColumnRec>& cols, std::vector<TitleCellRec>& cells, const Geo& g)
{
    PageEngineState& s = State();
    int areaBottom = g.e;
    auto col = [&](int i) -> const ColumnRec& {
        return cols[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(cols.size()) - 1))];
    };
    for (TitleCellRec& c : cells) {
        int left, right;
        if (c.STARTCOL == g.L) {
            left = (g.L >= 1 ? Xr(col(g.L - 1)) : Xl(col(g.L))) + g.h14 + 1;
            right = Xd(col(g.L)) + g.h14 + 1;
        } else {
            left = Xl(col(c.STARTCOL)) - g.h14;
            int cc = c.STARTCOL + c.INCOL;
            right = cc < g.L    ? Xl(col(cc)) - g.h14
                    : cc == g.L ? Xd(col(g.L - 1)) + g.h14 + 1
                                : Xd(col(g.L)) + g.h14 + 1;
        }
        c.INROW = std::min(c.INROW, g.T);
        int top =
            c.STARTROW == 1 ? g.e - g.bw / 2 - g.ld / 2 : g.e + (c.STARTROW - 1) * g.P - g.ld / 2 - (g.lw + 1) / 2;
        int bottom = g.e + (c.STARTROW + c.INROW - 1) * g.P - g.ld / 2 - (g.lw + 1) / 2;
        areaBottom = std::max(areaBottom, bottom);
        if (!c.bSeparable)
            DrawCellText(pDC, c.OBT.c_str(), 1, left, top, right, bottom, kWhite, kBlack);
        else if (c.SAPINTO == 2) {
            Pen(pDC, left + g.lw, top + g.lw, right - g.lw, bottom - g.lw, g.lw, 1, s.crLine);
            DrawCellText(pDC, c.ZBT.c_str(), 2, left, top, right, bottom, kWhite, kBlack);
            DrawCellText(pDC, c.YBT.c_str(), 0, left, top, right, bottom, kWhite, kBlack);
        } else if (c.SAPINTO == 3) {
            Pen(pDC, left + (right - left) / 3, top + g.lw, right - g.lw, bottom - g.lw, g.lw, 1, s.crLine);
            Pen(pDC, left + g.lw, top + (bottom - top) / 3, right - g.lw, bottom - g.lw, g.lw, 1, s.crLine);
            DrawCellText(pDC, c.ZBT.c_str(), 2, left, top, right, top + g.P, kWhite, kBlack);
            DrawCellText(pDC, c.OBT.c_str(), 0, left, top, right, top + g.P, kWhite, kBlack);
            DrawCellText(pDC, c.YBT.c_str(), 0, left, bottom - g.P, right, bottom, kWhite, kBlack);
        }
        Pen(pDC, left, top, right, bottom, g.lw, 4, s.crLine);
    }
    return areaBottom;
}

void DrawCellGrid(CDC* pDC, const std::vector<ColumnRec>& cols, const Geo& g, int f, int gy)
{
    PageEngineState& s = State();
    for (int i = 1; i <= g.N - 1; ++i) {
        int y = gy + i * g.P - (g.lw + 1) / 2 - g.ld / 2;
        Pen(pDC, g.XL - g.h14, y, g.XR + g.h14 + 1, y, g.lw, 1, s.crLine);
    }
    int vt = gy - g.ld / 2, vb = gy + g.N * g.P - g.lw / 2 - g.ld / 2;
    for (int i = 1; i <= g.L - 1; ++i)
        if (cols[static_cast<size_t>(i)].bVisible)
            Pen(pDC, Xl(cols[static_cast<size_t>(i)]) - g.h14, vt, Xl(cols[static_cast<size_t>(i)]) - g.h14, vb, g.lw,
                1, s.crLine);
    if (g.L >= 1) {
        int x = Xr(cols[static_cast<size_t>(g.L - 1)]) + g.h14 + 1;
        Pen(pDC, x, vt, x, vb, g.lw, 1, s.crLine);
    }
    int top = f - g.bw / 2 - g.ld / 2, bottom = gy + g.N * g.P - g.ld / 2 - g.lw / 2;
    if (s.nBorderStyle == 0)
        Pen(pDC, g.XL - g.h14, top, g.XR + g.h14 + 1, bottom, g.bw, 4, s.crBorder);
    else if (s.nBorderStyle == 1) {
        int w = (g.bw + 1) / 2;
        Pen(pDC, g.XL - g.h14, top, g.XR + g.h14 + 1, bottom, w, 4, s.crBorder);
        Pen(pDC, g.XL - g.h14 - ScaleLen(8), top - ScaleLen(7), g.XR + g.h14 + 1 + ScaleLen(8), gy + g.N * g.P + g.bw,
            w, 4, s.crBorder);
    }
}

const char* CellText(int r, int c)
{
    PageEngineState& s = State();
    if (!s.ppCells || s.hPages.empty())
        return nullptr;
    size_t nCols = s.hPages.front().size();
    if (c < 0 || static_cast<size_t>(c) >= nCols)
        return nullptr;
    return s.ppCells[static_cast<size_t>(r) * nCols + static_cast<size_t>(c)];
}

int DrawCellRows(CDC* pDC, const std::vector<ColumnRec>& cols, const Geo& g, int Y0)
{
    PageEngineState& s = State();
    const std::vector<ColumnRec>& page0 = s.hPages.front();
    bool bSplit = s.hPages.size() > 1;
    int drawn = 0;
    for (int r = s.nFirstRow; r < s.nFirstRow + g.N && r < s.nRowCount; ++r, ++drawn) {
        int top = Y0 + (r - s.nFirstRow) * g.P - g.ld / 3;
        for (size_t i = 0; i < cols.size(); ++i) {
            const ColumnRec& c = cols[i];
            if (!c.bVisible)
                continue;
            int src = bSplit ? c.nSourceCol : static_cast<int>(i);
            int align =
                src >= 0 && static_cast<size_t>(src) < page0.size() ? page0[static_cast<size_t>(src)].nAlign : 0;
            if (align < 0 || align > 2)
                continue;
            s.nWordAlign = align;
            DrawCellText(pDC, CellText(r, src), align, Xl(c), top, Xd(c), top + g.P, kWhite, kBlack);
        }
    }
    return drawn;
}

int DrawOdbcRows(CDC* pDC, const std::vector<ColumnRec>& cols, const Geo& g, int Y0)
{
    PageEngineState& s = State();
    int drawn = 0;
    for (int r = s.nFirstRow; r < s.nFirstRow + g.N && r < static_cast<int>(s.odbcRows.size()); ++r, ++drawn) {
        const std::string& row = s.odbcRows[static_cast<size_t>(r)];
        int y = Y0 + (r - s.nFirstRow) * g.P + (g.lw + 1) / 2 + g.P / 2 + g.bw - (g.H + g.ld) / 2;
        size_t off = 1;
        const ColumnRec* prev = nullptr;
        for (const ColumnRec& c : cols) {
            if (!c.bVisible)
                continue;
            if (prev)
                off += static_cast<size_t>(prev->nShownChars) + 1;
            prev = &c;
            std::string t = off < row.size() ? row.substr(off, static_cast<size_t>(std::max(0, c.nShownChars))) : "";
            if (s.nWordAlign == 0)
                DrawTextOut(pDC, c.nShownChars, t.c_str(), Xl(c), y, kWhite, kBlack);
            else if (s.nWordAlign == 1) {
                t = TrimBlanks(t);
                int x = Xl(c) + CenterByExtent(pDC, t.c_str(), s.nWinScale * (c.nDrawRight - c.nLeft) / 100);
                DrawTextOut(pDC, static_cast<int>(t.size()), t.c_str(), x, y, kWhite, kBlack);
            } else if (s.nWordAlign == 2) {
                t = TrimBlanks(t);
                if (!t.empty())
                    DrawTextOut(pDC, static_cast<int>(t.size()), t.c_str(), Xd(c) - TextExtent(pDC, t), y, kWhite,
                                kBlack);
            }
        }
    }
    return drawn;
}

}  // namespace

void DrawTable(CDC* pDC)
{
    PageEngineState& s = State();
    std::vector<ColumnRec>& cols = CurColumns();
    Geo g{};
    g.T = SearchTitLine();
    g.N = s.nRowsOnPage;
    if (g.T + g.N == 0 || cols.empty())
        return;
    g.lw = ScaleLen(s.nLineWidth);
    g.bw = ScaleLen(s.nBorderWidth);
    g.ld = ScaleLen(s.nLineDistance);
    g.lm = ScaleLen(s.nLeftMargin);
    g.h14 = ScaleLen(14) / 2;
    g.e = ScaleLen(s.nCurY);
    int avail = ScaleLen(s.nPageHeight) - PageFixedHeight(pDC);
    SetDispWordNo(pDC, s.nBaseFontSize, s.szBaseFontFace.c_str());
    GetTextHeight(pDC, &g.aw, &g.H);
    g.P = g.T > 0 ? avail / (g.T + g.N) : avail / (g.N + 1);
    if (s.bLastPage)
        g.P = g.H + g.ld + g.lw;
    g.L = LastVisibleColumn(cols);
    g.V = 0;
    while (static_cast<size_t>(g.V) < cols.size() && !cols[static_cast<size_t>(g.V)].bVisible)
        ++g.V;
    if (static_cast<size_t>(g.V) >= cols.size())
        g.V = 0;
    g.XL = Xl(cols[static_cast<size_t>(g.V)]);
    g.XR = Xd(cols[static_cast<size_t>(g.L)]);

    // The texts are drawn before the grid and border: a text's opaque box
    // spans its whole row band, in which the row's closing line lies, and
    // where the device rounds the font up (a screen at a small zoom) the box
    // would cut that line wherever a text stands.
    std::vector<TitleCellRec>* cells = CurCells();
    bool bCells = cells && !cells->empty();
    int Y0 = g.e + g.H + g.ld;
    if (bCells) {
        int bottom = DrawTitleCells(pDC, cols, *cells, g);
        s.nCurY = UnscaleLen(g.ld / 2 + bottom + (g.bw + 1) / 2 + g.lw);
        Y0 = ScaleLen(s.nCurY);
    }
    int n = g.N - 1;
    if (s.bDispWord)
        n = !s.odbcRows.empty() ? DrawOdbcRows(pDC, cols, g, Y0) : DrawCellRows(pDC, cols, g, Y0);
    if (bCells)
        DrawCellGrid(pDC, cols, g, g.e, Y0);
    else
        DrawPlainTitles(pDC, cols, g);
    DeselectWordNo(pDC);
    s.nCurY = UnscaleLen(Y0 + ScaleLen(s.nColToBottom) + g.bw + n * g.P + g.ld);
}

}  // namespace mx::qp
