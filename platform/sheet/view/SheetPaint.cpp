// Painting of cells (fills, grid lines, texts in their fonts, alignment,
// number formats and colours, fill characters, borders), merges, headings,
// the selection and drawing objects, at any device scale.
#include "SheetPaint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "MxCodePage.h"

namespace {
constexpr COLORREF kGrid = RGB(208, 215, 229);
constexpr COLORREF kHeadingFace = RGB(236, 236, 236);
constexpr COLORREF kHeadingLine = RGB(160, 160, 160);

// Rounds to the nearest whole device pixel: Px(2, 1.25) is 2.5 and gives 3. At a small scale the
// result can be 0, as Px(1, 0.4) is, so callers that need a visible pen or font put std::max
// around it.
int Px(double v, double s) { return static_cast<int>(std::lround(v * s)); }

// Pen of a border style: width in screen pixels and line kind.
void BorderPen(short style, int& width, int& kind)
{
    switch (style) {
    case 2: width = 2, kind = PS_SOLID; break;
    case 3: width = 1, kind = PS_DASH; break;
    case 4:
    case 7: width = 1, kind = PS_DOT; break;
    case 5: width = 3, kind = PS_SOLID; break;
    case 8: width = 2, kind = PS_DASH; break;
    default: width = 1, kind = PS_SOLID; break;
    }
}

void Line(CDC& dc, int x1, int y1, int x2, int y2)
{
    // LineTo leaves out its end pixel with a thin pen, so x2, y2 is exclusive, like the right and
    // bottom of a CRect.
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void MakeFont(CFont& font, const CSheetFont& f, double s)
{
    LOGFONT lf{};
    // Points become pixels at 96 per inch, then device pixels: 9 pt is 12 at scale 1 and 24 at
    // scale 2. The minus sign asks GDI for character height instead of cell height, and the
    // minimum of 1 avoids 0, which GDI takes as "use a default height".
    lf.lfHeight = -std::max<LONG>(1, static_cast<LONG>(std::lround(f.size * 96.0 / 72.0 * s)));
    lf.lfWeight = f.bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = f.bItalic;
    lf.lfUnderline = f.bUnderline;
    lf.lfStrikeOut = f.bStrike;
    // The name is limited to LF_FACESIZE - 1 bytes, so the last byte of the zeroed array stays as
    // the terminator.
    const std::string face = mx::CutBytes(f.name.empty() ? std::string("宋体") : f.name, LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    font.CreateFontIndirect(&lf);
}
}  // namespace

// In screen pixels, which Lay scales. Titles of columns scrolled out of view count too, so the
// band keeps its height while scrolling. A title with two line breaks has 3 lines and gives 20 + 2
// * 14 = 48. The corner's text is not counted.
int CSheetPainter::ColHeadingHeight() const
{
    std::size_t lines = 1;
    for (const auto& [col, text] : m_ctl.ColHeadings())
        lines = std::max<std::size_t>(lines, 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    return kSheetHeadingHeight + static_cast<int>(lines - 1) * kSheetHeadingLine;
}

int CSheetPainter::RowHeadingWidth() const
{
    int width = kSheetHeadingWidth;
    std::vector<const std::string*> texts;
    for (const auto& [row, text] : m_ctl.RowHeadings())
        if (!text.empty())
            texts.push_back(&text);
    // Without any row title the default width stands, even if the corner has a text, and no device
    // context is needed.
    if (texts.empty())
        return width;
    // The titles measured in the font they are drawn in, with the room
    // DrawHeadingCell leaves at either side.
    if (!m_ctl.m_cornerHeading.empty())
        texts.push_back(&m_ctl.m_cornerHeading);
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return width;
    const CSheetCellFormat* f = m_ctl.HeadingFormat(CSheetControl::kHeadRows);
    CFont font;
    // Measured at scale 1.0 because the width is returned in screen pixels and Lay scales it
    // afterwards.
    MakeFont(font, f ? f->font : CSheetFont(), 1.0);
    HGDIOBJ old = dc.SelectObject(font.GetSafeHandle());
    for (const std::string* t : texts) {
        std::size_t start = 0;
        // Walks the lines of one title. For "ab\nc" it measures 0..2, then 3..4; find gives npos
        // on the last line, min turns that into the size, and start moves past the size to end the
        // loop. The 8 added covers the 2-pixel inset on both sides with a little to spare.
        for (std::size_t end; start <= t->size(); start = end + 1) {
            end = std::min(t->find('\n', start), t->size());
            width = std::max(width, static_cast<int>(dc.GetTextExtent(t->c_str() + start, static_cast<int>(end - start)).cx) + 8);
        }
    }
    // The font must be out of the device context before its CFont is destroyed at the end of the
    // method; GDI does not delete a selected object.
    dc.SelectObject(old);
    return width;
}

// Turns an area into the grid that painting, hit testing and object placement share, so all agree
// when given the same area. Title lines come first, then the scrolling ones. y always has one
// entry more than rows, and x one more than cols; the i + 1 lookups elsewhere depend on it. With
// 40 by 20 headings at the origin, scale 1 and rows of 20, y runs 20, 40, 60.
CSheetPainter::Layout CSheetPainter::Lay(const CSheetPaintArea& a) const
{
    const CSheetSheet& s = m_book.Sheet();
    Layout l;
    l.left = a.rect.left + (a.bRowHeadings ? Px(RowHeadingWidth(), a.scale) : 0);
    l.top = a.rect.top + (a.bColHeadings ? Px(ColHeadingHeight(), a.scale) : 0);
    // The first edge goes in before any row, as addRow reads y.back().
    l.y.push_back(l.top);
    auto addRow = [&](int r) {
        // Each row is rounded on its own and then added up, so neighbours share an exact edge.
        // Three 15-pixel rows at scale 1.5 take 23 each, 69 together.
        const int h = Px(SheetRowPixels(s, r), a.scale);
        // Hidden rows, and rows that a small scale rounds to nothing, are left out altogether. An
        // index into rows is therefore a position on the device, not a sheet row number.
        if (h <= 0)
            return;
        l.rows.push_back(r);
        l.y.push_back(l.y.back() + h);
    };
    for (int r : a.titleRows)
        addRow(r);
    // With lastRow 0, rows are added while the last edge is still above the bottom of the
    // rectangle, so the final row may overhang it. Hidden rows add no height and the loop simply
    // moves on. If the title rows already fill the rectangle, no scrolling row is added.
    for (int r = a.firstRow; r <= kSheetMaxRow && (a.lastRow ? r <= a.lastRow : l.y.back() < a.rect.bottom); ++r)
        addRow(r);
    l.x.push_back(l.left);
    for (int c : a.titleCols) {
        const int w = Px(SheetColPixels(s, c), a.scale);
        if (w <= 0)
            continue;
        l.cols.push_back(c);
        l.x.push_back(l.x.back() + w);
    }
    for (int c = a.firstCol; c <= kSheetMaxCol && (a.lastCol ? c <= a.lastCol : l.x.back() < a.rect.right); ++c) {
        const int w = Px(SheetColPixels(s, c), a.scale);
        if (w <= 0)
            continue;
        l.cols.push_back(c);
        l.x.push_back(l.x.back() + w);
    }
    return l;
}

// Joins the rectangles of the cells that are in the layout, so a merge that is partly scrolled
// away yields just its visible part. rc is zeroed first and stays empty when the result is false.
bool CSheetPainter::SpanRect(const Layout& l, const CSheetRange& span, CRect& rc)
{
    rc = CRect(0, 0, 0, 0);
    bool any = false;
    for (std::size_t i = 0; i < l.rows.size(); ++i)
        for (std::size_t j = 0; j < l.cols.size(); ++j)
            if (span.Contains(l.rows[i], l.cols[j])) {
                const CRect c(l.x[j], l.y[i], l.x[j + 1], l.y[i + 1]);
                if (!any)
                    rc = c, any = true;
                else
                    rc.UnionRect(rc, c);
            }
    return any;
}

// Any cell of a merge gives the rectangle of the whole visible merge. A cell that is not in the
// layout gives an empty rectangle, which callers can test for.
CRect CSheetPainter::CellRect(const CSheetPaintArea& a, int row, int col) const
{
    CSheetRange span{row, col, row, col};
    if (const CSheetRange* m = m_book.Sheet().MergeAt(row, col))
        span = *m;
    CRect rc;
    SpanRect(Lay(a), span, rc);
    return rc;
}

bool CSheetPainter::HitTest(const CSheetPaintArea& a, CPoint pt, int& row, int& col) const
{
    const Layout l = Lay(a);
    // -1 means not found yet, and stays if the point is past the last line. Both values are set
    // even when the result is false: with headings 40 wide, a point at x = 10 beside row 5 gives
    // row 5 and column 0. Edges are half-open, so a pixel on a shared edge belongs to the later
    // cell. Without a heading band its test can't match, as l.top equals the rectangle's top.
    row = col = -1;
    if (pt.y >= a.rect.top && pt.y < l.top)
        row = 0;
    for (std::size_t i = 0; i < l.rows.size() && row < 0; ++i)
        if (pt.y >= l.y[i] && pt.y < l.y[i + 1])
            row = l.rows[i];
    if (pt.x >= a.rect.left && pt.x < l.left)
        col = 0;
    for (std::size_t j = 0; j < l.cols.size() && col < 0; ++j)
        if (pt.x >= l.x[j] && pt.x < l.x[j + 1])
            col = l.cols[j];
    return row > 0 && col > 0;
}

// For a merge, rc is the merge's visible rectangle while row and col name its first cell. A cell
// with pattern 0 is not filled, so the grid lines Paint drew earlier stay visible in it; a fill
// covers those on its left and top edges.
void CSheetPainter::DrawCell(CDC& dc, const CSheetPaintArea& a, const CRect& rc, int row, int col)
{
    const CSheetCellFormat& f = m_book.CellFormat(row, col);
    if (f.pattern == 1) {
        dc.FillSolidRect(&rc, f.patternFg);
    } else if (f.pattern > 1) {
        dc.FillSolidRect(&rc, f.patternBg);
        CBrush hatch;
        // GDI has six hatches, numbered 0 to 5, so patterns 2 to 7 map onto them in order and
        // pattern 8 starts again at 0.
        hatch.CreateHatchBrush((f.pattern - 2) % 6, f.patternFg);
        dc.FillRect(&rc, &hatch);
    }
    CSheetFormatted t = m_book.GetFormatted(row, col);
    if (t.text.empty())
        return;
    CFont font;
    MakeFont(font, f.font, a.scale);
    HGDIOBJ old = dc.SelectObject(font.GetSafeHandle());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(t.bHasColor ? t.color : f.font.color);
    CRect in = rc;
    in.DeflateRect(Px(2, a.scale), Px(1, a.scale));
    const short type = m_book.GetType(row, col);
    // Numbers that do not fit show as "#", as spreadsheets do.
    if (type == kTypeNumber && !f.bWrap && dc.GetTextExtent(t.text.c_str(), static_cast<int>(t.text.size())).cx > in.Width()) {
        const int w = std::max(1, static_cast<int>(dc.GetTextExtent("#", 1).cx));
        t.text.assign(static_cast<std::size_t>(std::max(1, in.Width() / w)), '#');
        // The fill position refers to the text just replaced. Kept, it could lie past the end of
        // the marks and make the insert below throw.
        t.nFillPos = -1;
    }
    if (t.nFillPos >= 0 && !t.fillChar.empty()) {
        const int have = dc.GetTextExtent(t.text.c_str(), static_cast<int>(t.text.size())).cx;
        const int one = std::max(1, static_cast<int>(dc.GetTextExtent(t.fillChar.c_str(), static_cast<int>(t.fillChar.size())).cx));
        // Repeats the fill character over the room left: 100 pixels less 40 of text, at 7 each,
        // gives 60 / 7 = 8 copies. The minimum of 1 for the character's width prevents a division
        // by zero, and the loop stops at 1000 copies.
        const int n = std::max(0, (in.Width() - have) / one);
        std::string fill;
        for (int k = 0; k < n && k < 1000; ++k)
            fill += t.fillChar;
        t.text.insert(static_cast<std::size_t>(t.nFillPos), fill);
    }
    UINT fmt = DT_NOPREFIX;
    short h = f.hAlign;
    // General alignment follows the type of the value, not the look of its formatted text.
    if (h == kAlignGeneral)
        h = type == kTypeNumber ? kAlignRight : (type == kTypeLogical || type == kTypeError) ? kAlignCenter
                                                                                             : kAlignLeft;
    if (h == kAlignCenter || h == 7)
        fmt |= DT_CENTER;
    else if (h == kAlignRight)
        fmt |= DT_RIGHT;
    if (f.bWrap) {
        fmt |= DT_WORDBREAK;
        // DrawText honours DT_VCENTER and DT_BOTTOM only for a single line, so wrapped text is
        // measured first and its top moved. DT_CALCRECT changes the rectangle it is given, hence
        // the copy. With 40 of height and 24 of text, the top moves by 8 for centre or 16 for
        // bottom; text that is too tall starts at the top and is cut off below.
        CRect calc = in;
        dc.DrawText(t.text.c_str(), static_cast<int>(t.text.size()), &calc, fmt | DT_CALCRECT);
        const int extra = in.Height() - calc.Height();
        if (extra > 0 && f.vAlign == kVAlignCenter)
            in.top += extra / 2;
        else if (extra > 0 && f.vAlign == kVAlignBottom)
            in.top += extra;
    } else {
        fmt |= DT_SINGLELINE | (f.vAlign == kVAlignTop ? DT_TOP : f.vAlign == kVAlignCenter ? DT_VCENTER
                                                                                            : DT_BOTTOM);
    }
    // The saved state holds the clip region, so RestoreDC lifts this cell's clipping before the
    // next cell. The font was selected before the save and is put back separately.
    dc.SaveDC();
    dc.IntersectClipRect(&rc);
    dc.DrawText(t.text.c_str(), static_cast<int>(t.text.size()), &in, fmt);
    dc.RestoreDC(-1);
    dc.SelectObject(old);
}

// A cell's bottom line lies on the same coordinate as the top line of the row below, and right and
// left share likewise. When both cells have a border there, the one drawn later shows on top.
void CSheetPainter::DrawBorders(CDC& dc, const CSheetPaintArea& a, const CRect& rc, const CSheetCellFormat& f)
{
    const struct
    {
        const CSheetBorder& b;
        int x1, y1, x2, y2;
        // The direction into the cell, used to place the second line of a double border.
        int dx, dy;
    } sides[4] = {
        {f.top, rc.left, rc.top, rc.right, rc.top, 0, 1},
        {f.bottom, rc.left, rc.bottom, rc.right, rc.bottom, 0, -1},
        {f.left, rc.left, rc.top, rc.left, rc.bottom, 1, 0},
        {f.right, rc.right, rc.top, rc.right, rc.bottom, -1, 0},
    };
    for (const auto& sd : sides) {
        if (sd.b.style <= 0)
            continue;
        int width, kind;
        BorderPen(sd.b.style, width, kind);
        CPen pen;
        pen.CreatePen(kind, std::max(1, Px(width, a.scale)), sd.b.color);
        HGDIOBJ old = dc.SelectObject(pen.GetSafeHandle());
        Line(dc, sd.x1, sd.y1, sd.x2, sd.y2);
        if (sd.b.style == 6) {  // double: a second line inside
            // At least 2, so that a gap remains between the two lines at small scales: a top edge
            // at 20 gets lines at 20 and 22.
            const int d = std::max(2, Px(2, a.scale));
            Line(dc, sd.x1 + sd.dx * d, sd.y1 + sd.dy * d, sd.x2 + sd.dx * d, sd.y2 + sd.dy * d);
        }
        dc.SelectObject(old);
    }
    const struct
    {
        const CSheetBorder& b;
        int x1, y1, x2, y2;
    } diagonals[2] = {
        {f.diagUp, rc.left, rc.bottom, rc.right, rc.top},
        {f.diagDown, rc.left, rc.top, rc.right, rc.bottom},
    };
    for (const auto& d : diagonals) {
        if (d.b.style <= 0)
            continue;
        int width, kind;
        BorderPen(d.b.style, width, kind);
        CPen pen;
        pen.CreatePen(kind, std::max(1, Px(width, a.scale)), d.b.color);
        HGDIOBJ old = dc.SelectObject(pen.GetSafeHandle());
        Line(dc, d.x1, d.y1, d.x2, d.y2);
        dc.SelectObject(old);
    }
}

// One heading cell: the plain face and centred 9-point text, or the fill,
// font, colour and alignment that formatting calls gave this heading kind.
void CSheetPainter::DrawHeadingCell(CDC& dc, const CSheetPaintArea& a, const CRect& rc, const std::string& text, int kind)
{
    // A null format means this heading kind was not given one, and the plain look is used.
    const CSheetCellFormat* f = m_ctl.HeadingFormat(kind);
    if (!f) {
        dc.FillSolidRect(&rc, kHeadingFace);
        CFont font;
        CSheetFont plain;
        MakeFont(font, plain, a.scale);
        HGDIOBJ old = dc.SelectObject(font.GetSafeHandle());
        dc.SetTextColor(RGB(0, 0, 0));
        CRect t = rc;
        if (text.find('\n') == std::string::npos) {
            dc.DrawText(text.c_str(), static_cast<int>(text.size()), &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        } else {
            CRect calc = t;
            dc.DrawText(text.c_str(), static_cast<int>(text.size()), &calc, DT_CENTER | DT_NOPREFIX | DT_CALCRECT);
            // Centred by hand, since DT_VCENTER needs a single line. The offset is never negative,
            // so a title taller than the band still shows its first line.
            t.top += std::max<LONG>(0, (t.Height() - calc.Height()) / 2);
            dc.DrawText(text.c_str(), static_cast<int>(text.size()), &t, DT_CENTER | DT_NOPREFIX);
        }
        dc.SelectObject(old);
        return;
    }
    // Unlike a sheet cell, a heading is filled for every pattern value, so nothing painted earlier
    // shows through.
    dc.FillSolidRect(&rc, f->pattern == 1 ? f->patternFg : f->patternBg);
    if (f->pattern > 1) {
        CBrush hatch;
        hatch.CreateHatchBrush((f->pattern - 2) % 6, f->patternFg);
        CRect h = rc;
        dc.FillRect(&h, &hatch);
    }
    CFont font;
    MakeFont(font, f->font, a.scale);
    HGDIOBJ old = dc.SelectObject(font.GetSafeHandle());
    dc.SetTextColor(f->font.color);
    CRect in = rc;
    in.DeflateRect(Px(2, a.scale), Px(1, a.scale));
    // Headings read as titles: general alignment centres them.
    UINT fmt = DT_NOPREFIX;
    if (f->hAlign == kAlignLeft)
        fmt |= DT_LEFT;
    else if (f->hAlign == kAlignRight)
        fmt |= DT_RIGHT;
    else
        fmt |= DT_CENTER;
    // A title written over lines ("级\n次") keeps them, as a wrapped one does.
    if (f->bWrap || text.find('\n') != std::string::npos) {
        // Without bWrap, the text breaks only where the title has its own line breaks, and long
        // lines are clipped rather than wrapped.
        if (f->bWrap)
            fmt |= DT_WORDBREAK;
        CRect calc = in;
        dc.DrawText(text.c_str(), static_cast<int>(text.size()), &calc, fmt | DT_CALCRECT);
        const int extra = in.Height() - calc.Height();
        if (extra > 0 && f->vAlign == kVAlignCenter)
            in.top += extra / 2;
        else if (extra > 0 && f->vAlign == kVAlignBottom)
            in.top += extra;
    } else {
        // Any vertical alignment other than top or bottom is centred here, whereas DrawCell falls
        // back to the bottom.
        fmt |= DT_SINGLELINE | (f->vAlign == kVAlignTop ? DT_TOP : f->vAlign == kVAlignBottom ? DT_BOTTOM
                                                                                              : DT_VCENTER);
    }
    dc.SaveDC();
    dc.IntersectClipRect(&rc);
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &in, fmt);
    dc.RestoreDC(-1);
    dc.SelectObject(old);
}

void CSheetPainter::DrawHeadings(CDC& dc, const CSheetPaintArea& a, const Layout& l)
{
    // DrawHeadingCell relies on this mode and does not set it itself; an opaque background would
    // paint boxes behind the text. The pen selected below serves all the separator lines.
    dc.SetBkMode(TRANSPARENT);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, kHeadingLine);
    HGDIOBJ oldPen = dc.SelectObject(pen.GetSafeHandle());
    if (a.bRowHeadings && a.bColHeadings)
        DrawHeadingCell(dc, a, CRect(a.rect.left, a.rect.top, l.left, l.top), m_ctl.m_cornerHeading, CSheetControl::kHeadCorner);
    // Headings that carry a window's titles show no letters or numbers
    // beside them: a column (row) without a title of its own has none.
    const auto titled = [](const std::map<int, std::string>& h) {
        // Entries with empty text don't count, so a map holding only those leaves the letters or
        // numbers in place for the other lines.
        return std::any_of(h.begin(), h.end(), [](const auto& e) { return !e.second.empty(); });
    };
    const bool colTitles = titled(m_ctl.ColHeadings()), rowTitles = titled(m_ctl.RowHeadings());
    for (std::size_t j = 0; a.bColHeadings && j < l.cols.size(); ++j) {
        CRect rc(l.x[j], a.rect.top, l.x[j + 1], l.top);
        // An entry wins even if its text is empty. If only column 3 has a title, column 4 is
        // blank; if no column has one, column 4 shows its name.
        auto it = m_ctl.ColHeadings().find(l.cols[j]);
        const std::string text = it != m_ctl.ColHeadings().end() ? it->second
                                 : colTitles                     ? std::string()
                                                                 : SheetColumnName(l.cols[j]);
        DrawHeadingCell(dc, a, rc, text, CSheetControl::kHeadCols);
        // Drawn one pixel inside, because rc.right already belongs to the next heading, whose fill
        // would cover the line.
        Line(dc, rc.right - 1, rc.top, rc.right - 1, rc.bottom);
    }
    for (std::size_t i = 0; a.bRowHeadings && i < l.rows.size(); ++i) {
        CRect rc(a.rect.left, l.y[i], l.left, l.y[i + 1]);
        auto it = m_ctl.RowHeadings().find(l.rows[i]);
        const std::string text = it != m_ctl.RowHeadings().end() ? it->second
                                 : rowTitles                     ? std::string()
                                                                 : std::to_string(l.rows[i]);
        DrawHeadingCell(dc, a, rc, text, CSheetControl::kHeadRows);
        Line(dc, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1);
    }
    // These lines run the full length of the rectangle, past the last cell, to close off the
    // bands.
    if (a.bRowHeadings)
        Line(dc, l.left - 1, a.rect.top, l.left - 1, a.rect.bottom);
    if (a.bColHeadings)
        Line(dc, a.rect.left, l.top - 1, a.rect.right, l.top - 1);
    dc.SelectObject(oldPen);
}

CRect CSheetPainter::ObjectRect(const CSheetPaintArea& a, const Layout& l, const CSheetObject& o) const
{
    const CSheetSheet& s = m_book.Sheet();
    if (l.cols.empty() || l.rows.empty())
        return CRect(0, 0, 0, 0);
    // Positions in fractional columns and rows (0 = the left or top edge of
    // line 1), measured from the first scrolling line drawn.
    const std::size_t tc = std::min(a.titleCols.size(), l.cols.size() - 1), tr = std::min(a.titleRows.size(), l.rows.size() - 1);
    auto at = [&](double v, int first, int origin, bool rows) {
        // With 64-pixel columns, v = 2.5 is the middle of column 3. From first = 1 that is 64 + 64
        // + 32 = 160 to the right of the origin; from first = 5 it is -128 + 32 = -96, left of it.
        // Distances are summed in screen pixels and scaled once at the end.
        const int line = static_cast<int>(std::floor(v)) + 1;
        auto size = [&](int k) { return rows ? SheetRowPixels(s, k) : SheetColPixels(s, k); };
        double px = 0;
        if (line >= first)
            for (int k = first; k < line; ++k)
                px += size(k);
        else
            for (int k = line; k < first; ++k)
                px -= size(k);
        px += (v - std::floor(v)) * size(std::max(1, line));
        return origin + Px(px, a.scale);
    };
    CRect rc(at(o.x1, l.cols[tc], l.x[tc], false), at(o.y1, l.rows[tr], l.y[tr], true), at(o.x2, l.cols[tc], l.x[tc], false),
             at(o.y2, l.rows[tr], l.y[tr], true));
    // A drop-down list is a closed box one row high at the top of its
    // rectangle; the rest of the rectangle is where its entries open.
    if (o.kind == kObjDropDown) {
        const int row = std::max(1, static_cast<int>(std::floor(o.y1)) + 1);
        // min only ever shortens the box, so a rectangle lower than its row keeps its own height.
        // y1 = 2.0 takes the height of row 3.
        rc.bottom = std::min(rc.bottom, rc.top + Px(SheetRowPixels(s, row), a.scale));
    }
    return rc;
}

int CSheetPainter::ObjectAt(const CSheetPaintArea& a, CPoint pt) const
{
    const Layout l = Lay(a);
    // Searched backwards because DrawObjects paints forwards: the last object in the list lies on
    // top. Lines are passed over and can't be hit.
    for (auto it = m_book.Sheet().Objects().rbegin(); it != m_book.Sheet().Objects().rend(); ++it)
        if (it->kind != kObjLine && ObjectRect(a, l, *it).PtInRect(pt))
            return it->id;
    return 0;
}

void CSheetPainter::DrawObjects(CDC& dc, const CSheetPaintArea& a, const Layout& l)
{
    const CSheetSheet& s = m_book.Sheet();
    if (s.Objects().empty() || l.cols.empty() || l.rows.empty())
        return;
    // Objects move with the scrolling rows, so clipping starts at the first of those and keeps
    // objects off the title rows above.
    const int top = l.y[std::min(a.titleRows.size(), l.rows.size() - 1)];
    dc.SaveDC();
    dc.IntersectClipRect(l.left, top, a.rect.right, a.rect.bottom);
    for (const CSheetObject& o : s.Objects()) {
        const CRect rc = ObjectRect(a, l, o);
        CPen pen;
        pen.CreatePen(o.lineStyle == 1 ? PS_DASH : o.lineStyle == 2 ? PS_DOT
                                                                    : PS_SOLID,
                      std::max(1, Px(o.lineWeight, a.scale)),
                      o.lineColor);
        HGDIOBJ oldPen = dc.SelectObject(pen.GetSafeHandle());
        if (o.kind == kObjLine) {
            Line(dc, rc.left, rc.top, rc.right, rc.bottom);
        } else if (o.kind == kObjButton || o.kind == kObjDropDown || o.kind == kObjCheckBox) {
            dc.FillSolidRect(&rc, o.kind == kObjButton ? kHeadingFace : RGB(255, 255, 255));
            dc.Draw3dRect(&rc, RGB(255, 255, 255), kHeadingLine);
            std::string text = o.text;
            // The selection counts from 1, so 1 shows items[0]. With 0 or a number past the end
            // the box shows the object's own text.
            if (o.kind == kObjDropDown && o.selection >= 1 && o.selection <= static_cast<int>(o.items.size()))
                text = o.items[static_cast<std::size_t>(o.selection - 1)];
            CRect in = rc;
            if (o.kind == kObjDropDown) {
                // The arrow button is a square as wide as the box is high. At 20 pixels the
                // triangle has corners 5 in from either side and 8 down, and its tip 6 above the
                // bottom. The text then ends where the button starts.
                const CRect arrow(rc.right - rc.Height(), rc.top, rc.right, rc.bottom);
                dc.FillSolidRect(&arrow, kHeadingFace);
                const CPoint tri[3] = {{arrow.left + arrow.Width() / 4, arrow.top + arrow.Height() * 2 / 5},
                                       {arrow.right - arrow.Width() / 4, arrow.top + arrow.Height() * 2 / 5},
                                       {arrow.CenterPoint().x, arrow.bottom - arrow.Height() / 3}};
                dc.Polygon(tri, 3);
                in.right = arrow.left;
            }
            dc.SetBkMode(TRANSPARENT);
            dc.DrawText(text.c_str(), static_cast<int>(text.size()), &in,
                        (o.kind == kObjButton ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        } else if (o.kind == kObjOval) {
            dc.Ellipse(&rc);
        } else {
            dc.SelectObject(GetStockObject(NULL_BRUSH));
            dc.Rectangle(&rc);
        }
        dc.SelectObject(oldPen);
    }
    dc.RestoreDC(-1);
}

// Paints in layers, each over the last: white ground, grid, merges, single cells, borders,
// objects, selection, headings. The order matters, as fills would otherwise hide borders and grid
// lines would cross merges. One layout serves nearly all the layers.
void CSheetPainter::Paint(CDC& dc, const CSheetPaintArea& a)
{
    // Brings formulas up to date before any cell's value is read.
    m_book.RecalcIfNeeded();
    const CSheetSheet& s = m_book.Sheet();
    const Layout l = Lay(a);
    dc.FillSolidRect(&a.rect, RGB(255, 255, 255));
    const int right = l.x.back(), bottom = l.y.back();
    if (a.bGridLines && s.ShowGridLines()) {
        CPen grid;
        grid.CreatePen(PS_SOLID, 1, kGrid);
        HGDIOBJ old = dc.SelectObject(grid.GetSafeHandle());
        // The edges include the one after the last line, so the grid is closed at the right and
        // bottom.
        for (int x : l.x)
            Line(dc, x, l.top, x, bottom);
        for (int y : l.y)
            Line(dc, l.left, y, right, y);
        dc.SelectObject(old);
    }
    auto index = [](const std::vector<int>& v, int n) -> int {
        auto it = std::find(v.begin(), v.end(), n);
        return it == v.end() ? -1 : static_cast<int>(it - v.begin());
    };
    // Merges first: one rectangle over the visible part, blank inside.
    std::vector<CSheetRange> merges;
    for (const CSheetRange& m : s.Merges()) {
        CRect rc;
        if (!SpanRect(l, m, rc))
            continue;
        merges.push_back(m);
        CRect inner = rc;
        // Starting one pixel in keeps the grid lines on the merge's left and top edges while
        // wiping those inside it. Its right and bottom lines lie just outside the rectangle.
        inner.left += 1, inner.top += 1;
        dc.FillSolidRect(&inner, RGB(255, 255, 255));
        // The content comes from the merge's first cell, even when that cell itself is scrolled
        // out of view.
        DrawCell(dc, a, rc, m.row1, m.col1);
    }
    auto inMerge = [&](int r, int c) {
        for (const auto& m : merges)
            if (m.Contains(r, c))
                return true;
        return false;
    };
    for (std::size_t i = 0; i < l.rows.size(); ++i)
        for (std::size_t j = 0; j < l.cols.size(); ++j)
            if (!inMerge(l.rows[i], l.cols[j]))
                DrawCell(dc, a, CRect(l.x[j], l.y[i], l.x[j + 1], l.y[i + 1]), l.rows[i], l.cols[j]);
    // A separate pass after all the fills, since a neighbour's fill would cover a border on a
    // shared edge. Cells inside merges take part too, each with its own format.
    for (std::size_t i = 0; i < l.rows.size(); ++i)
        for (std::size_t j = 0; j < l.cols.size(); ++j) {
            const int r = l.rows[i], c = l.cols[j];
            const CRect rc(l.x[j], l.y[i], l.x[j + 1], l.y[i + 1]);
            DrawBorders(dc, a, rc, m_book.CellFormat(r, c));
        }
    DrawObjects(dc, a, l);
    if (a.bSelection && !l.rows.empty() && !l.cols.empty()) {
        const CSheetRange sel = m_book.Selection();
        // Maps a selection edge to a layout index, or -1 for no frame. With rows 5 to 20 shown, a
        // selection of 3 to 10 starts at index 0 and ends at row 10's index. One of 25 to 30 gets
        // -1 for its start, and one of 1 to 3 gets -1 for its end, so neither is framed.
        auto clampIdx = [&](const std::vector<int>& v, int n, bool low) {
            int k = index(v, n);
            if (k >= 0)
                return k;
            if (low)
                return n < v.front() ? 0 : -1;
            return n > v.back() ? static_cast<int>(v.size()) - 1 : -1;
        };
        const int i1 = clampIdx(l.rows, sel.row1, true), i2 = clampIdx(l.rows, std::min(sel.row2, l.rows.back()), false);
        const int j1 = clampIdx(l.cols, sel.col1, true), j2 = clampIdx(l.cols, std::min(sel.col2, l.cols.back()), false);
        if (i1 >= 0 && i2 >= i1 && j1 >= 0 && j2 >= j1) {
            CPen pen;
            pen.CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
            HGDIOBJ old = dc.SelectObject(pen.GetSafeHandle());
            dc.SelectObject(GetStockObject(NULL_BRUSH));
            dc.Rectangle(l.x[static_cast<std::size_t>(j1)], l.y[static_cast<std::size_t>(i1)], l.x[static_cast<std::size_t>(j2) + 1],
                         l.y[static_cast<std::size_t>(i2) + 1]);
            dc.SelectObject(old);
        }
        const CRect act = CellRect(a, m_book.ActiveRow(), m_book.ActiveCol());
        // Empty when the active cell is not in the layout. The thin frame is inset by one pixel so
        // that it stays apart from the cell's outer edge.
        if (!act.IsRectEmpty()) {
            CPen pen;
            pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
            HGDIOBJ old = dc.SelectObject(pen.GetSafeHandle());
            dc.SelectObject(GetStockObject(NULL_BRUSH));
            dc.Rectangle(act.left + 1, act.top + 1, act.right - 1, act.bottom - 1);
            dc.SelectObject(old);
        }
    }
    // Last, so the bands cover the part of the selection frame that its 2-pixel pen spreads over
    // their edge.
    if (a.bRowHeadings || a.bColHeadings)
        DrawHeadings(dc, a, l);
}
