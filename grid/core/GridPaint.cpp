// The grid's painter: lays the control out with CGridLayout, then draws the
// fixed rows and columns, the background picture, grid lines, row tints,
// data cells with the current cell's button, its own scroll bars, the title
// and foot bands and a sunken edge into one off-screen bitmap, and copies it
// to the screen in one block. Also the background-picture members.
#include <algorithm>
#include <cstring>

#include "DC.h"
#include "GridLayout.h"
#include "MxCodePage.h"
#include "MxGlobalMem.h"
#include "QuadrilleCtrl.h"
#include "Wnd.h"

// Paints the grid into a cached bitmap and copies it to the screen, and manages the picture behind
// the cells. OnDraw readies the background and the buffer, then PaintGrid computes the layout and
// runs a short-lived Painter over it, layer by layer: later layers rely on what earlier ones left,
// such as row tints under unfilled cells. Painting also writes state that input uses: the scroll
// origin, edit mode, the drop button and the editor windows' visibility. The picture setters only
// store a source and clear the ready flag; the next paint builds the device bitmap.
class CQuadrilleCtrl::PaintSurfaces
{
public:
    CDC background;            // the background picture as a device bitmap
    CBitmap backgroundBitmap;  // drawn from the holder; SetBitmap's bitmap is only selected
    CSize backgroundSize{0, 0};
    CDC buffer;  // the double buffer, kept while the client size stays
    CBitmap bufferBitmap;
    CBitmap* pOldBufferBitmap = nullptr;
    CSize bufferSize{0, 0};

    // The double buffer of this size, made again only when the size changes.
    CDC* Buffer(CDC* pDC, CSize size)
    {
        // A matching size is enough to reuse the buffer; its old content does not matter, because
        // PaintGrid fills the whole bounds first.
        if (buffer.GetSafeHdc() && size == bufferSize)
            return &buffer;
        DropBuffer();
        if (!buffer.CreateCompatibleDC(pDC) || !bufferBitmap.CreateCompatibleBitmap(pDC, size.cx, size.cy)) {
            // Clears a half-made pair, so the next paint starts afresh while this one draws
            // directly.
            DropBuffer();
            return nullptr;
        }
        pOldBufferBitmap = buffer.SelectObject(&bufferBitmap);
        bufferSize = size;
        return &buffer;
    }
    void DropBuffer()
    {
        // GDI does not delete a bitmap that is selected into a DC, so the old one goes back before
        // the deletes below.
        if (pOldBufferBitmap && buffer.GetSafeHdc())
            buffer.SelectObject(pOldBufferBitmap);
        pOldBufferBitmap = nullptr;
        buffer.DeleteDC();
        bufferBitmap.DeleteObject();
        bufferSize = CSize(0, 0);
    }

    void DropBackground()
    {
        // Deleting the DC first releases whichever bitmap it holds. The host's bitmap is thereby
        // only let go, while backgroundBitmap is deleted.
        background.DeleteDC();
        backgroundBitmap.DeleteObject();
        backgroundSize = CSize(0, 0);
    }
    ~PaintSurfaces()
    {
        DropBuffer();
        DropBackground();
    }
};

// The holder owns p. Creation and deletion stand here, where PaintSurfaces is a complete type, so
// that its destructor runs.
CQuadrilleCtrl::PaintSurfacesHolder::PaintSurfacesHolder() : p(new PaintSurfaces) {}
CQuadrilleCtrl::PaintSurfacesHolder::~PaintSurfacesHolder() { delete p; }

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kTrack = RGB(222, 222, 222);

// A set high bit marks a system colour whose index is in the low byte: 0x8000000F asks for index
// 15, the button face. Other values are plain RGB.
COLORREF Color(OLE_COLOR c) { return (c & 0x80000000u) ? GetSysColor(static_cast<int>(c & 0xFF)) : (c & 0xFFFFFF); }

// Accepts a null pointer or a control without a window, so callers need no test of their own.
void Hide(CWnd* pWnd)
{
    if (pWnd && pWnd->GetSafeHwnd() && pWnd->IsWindowVisible())
        pWnd->ShowWindow(SW_HIDE);
}

BOOL Visible(CWnd* pWnd) { return pWnd && pWnd->GetSafeHwnd() && pWnd->IsWindowVisible(); }

// Everything one paint shares.
struct Painter
{
    // Not const: painting the cells may switch on edit mode and records the drop button.
    CQuadrilleCtrl& g;
    CDC& dc;
    // Refers to g.m_layout itself, so button fields written during the paint show up here too.
    const GridLayout& lay;
    BOOL bPicture;  // a background picture shows through unselected cells
    // Null when there is no picture; Background then draws nothing.
    CDC* pBackground;
    CSize backgroundSize;

    LONG Width(LONG c) const { return CGridLayout::ColumnWidth(g, c); }
    BOOL HasRows() const { return !g.m_rows.empty(); }
    // Null for a row without stored data, in which case RowBack and RowText fall back to the
    // grid's own colours.
    const GridRow* Row(LONG r) const { return r >= 0 && r < static_cast<LONG>(g.m_rows.size()) ? &g.m_rows[size_t(r)] : nullptr; }
    BOOL Selected(LONG r) const { return Row(r) && Row(r)->bSelected; }
    COLORREF RowBack(LONG r) const { return Row(r) ? Color(Row(r)->crRowBack) : Color(g.m_crGridBackColor); }
    COLORREF RowText(LONG r) const { return Row(r) ? Color(Row(r)->crRowText) : Color(g.m_crTextColor); }
    CString Text(LONG r, LONG c) const { return g.GetCellText(r, c); }

    void Line(int x1, int y1, int x2, int y2)
    {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    }
    void Centred(const CString& s, CRect rc, COLORREF cr)
    {
        if (s.IsEmpty())
            return;
        dc.SetTextColor(cr);
        dc.DrawText(s, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // A fixed cell in button style or with grid lines; returns the inside.
    CRect FixedCell(CRect rc, BOOL bButton, BOOL bPushed, COLORREF crBack, BOOL bLeftLine)
    {
        // The push-button frame takes two pixels on each side, and the fill covers only what is
        // inside it.
        if (bButton) {
            dc.DrawFrameControl(rc, DFC_BUTTON, DFCS_BUTTONPUSH | (bPushed ? DFCS_PUSHED : 0));
            CRect in = rc;
            in.DeflateRect(2, 2);
            dc.FillSolidRect(in, crBack);
            return in;
        }
        // The lines lie on the cell's own last pixel row and column and use the grid pen that
        // PaintGrid selected. The right and bottom edges of the fill stop short of them.
        Line(rc.left, rc.bottom - 1, rc.right, rc.bottom - 1);
        Line(rc.right - 1, rc.top, rc.right - 1, rc.bottom);
        if (bLeftLine)
            Line(rc.left, rc.top, rc.left, rc.bottom);
        CRect in(rc.left + (bLeftLine ? 1 : 0), rc.top, rc.right - 1, rc.bottom - 1);
        dc.FillSolidRect(in, crBack);
        return in;
    }

    void FixedRows();
    void FixedColumns();
    void Background();
    void Lines();
    void Cells();
    void Cell(CRect rc, LONG r, LONG c);
    void CurrentButton(const CRect& rcCell, LONG r, LONG c);
    void CurrentMarks();
    void ScrollBars();
    void BoolMark(int x, int y, BOOL bTrue);
};

// Headings scroll sideways with the data but stay put vertically, so the columns are walked from
// the left edge while the rows ignore the scroll origin.
void Painter::FixedRows()
{
    const LONG nRowH = lay.nRowHeight;
    const LONG nLeft = lay.rcBody.left + lay.nBorder;
    const LONG nRight = lay.rcBody.right - lay.nBorder;
    for (LONG r = 0; r < g.m_nFixedRowCount; ++r) {
        const LONG top = lay.rcClient.top + lay.nTitleHeight + r * nRowH + lay.nBorder;
        if (top >= lay.rcData.bottom)
            break;
        LONG x = nLeft;
        BOOL bFirst = TRUE;
        for (LONG c = 0; c < g.m_nColCount; ++c) {
            // After the fixed columns the loop jumps to the scroll origin: with 2 fixed columns
            // and the origin at 7, it visits 0, 1, 7, 8. Without fixed columns the jump comes at
            // once.
            if (c == g.m_nFixedColCount)
                c = std::max(c, g.m_nCurrentMinCol);
            if (c >= g.m_nColCount)
                break;
            const LONG w = Width(c);
            if (w == 0)
                continue;
            if (x > nRight)
                break;
            CRect rc(x, top, x + w, top + nRowH);
            // Button-style cells move one pixel right, in step with the grid lines, which lie on
            // the first pixel of the next column.
            if (g.m_bTopFixedButtonStyle)
                rc.OffsetRect(1, 0);
            // The first visible cell is stretched back to the edge, or the shift would leave a
            // one-pixel gap.
            if (g.m_bTopFixedButtonStyle && bFirst)
                rc.left = nLeft;
            const BOOL bPushed = g.m_nPressedRow == r && g.m_nPressedCol == c;
            // A left line is needed only where no fixed column stands before the first cell.
            const CRect in = FixedCell(rc, g.m_bTopFixedButtonStyle, bPushed, Color(g.m_crTopFixedBkColor),
                                       bFirst && g.m_nFixedColCount == 0);
            Centred(Text(r, c), in, Color(g.m_crTopFixedTextColor));
            x += w;
            bFirst = FALSE;
        }
    }
}

// The counterpart of FixedRows: rows follow the vertical scroll origin, columns do not scroll.
void Painter::FixedColumns()
{
    const LONG nRowH = lay.nRowHeight;
    // Zero images switches off both the drawing and the text indent below.
    const int nImages = g.m_hImageList && HasRows() ? ImageList_GetImageCount(g.m_hImageList) : 0;
    int cxImage = 0, cyImage = 0;
    if (nImages > 0)
        ImageList_GetIconSize(g.m_hImageList, &cxImage, &cyImage);
    for (LONG r = g.m_nCurrentMinRow; r <= lay.nLastVisibleRow; ++r) {
        const LONG top = lay.rcData.top + (r - g.m_nCurrentMinRow) * nRowH;
        LONG x = lay.rcBody.left + lay.nBorder;
        for (LONG c = 0; c < g.m_nFixedColCount && c < g.m_nColCount; ++c) {
            const LONG w = Width(c);
            if (w == 0)
                continue;
            const CRect rc(x, top, x + w, top + nRowH);
            x += w;
            const BOOL bPushed = g.m_nPressedRow == r && g.m_nPressedCol == c;
            CRect in = FixedCell(rc, g.m_bLeftFixedButtonStyle, bPushed, Color(g.m_crLeftFixedBkColor), FALSE);
            in.DeflateRect(1, 1);
            if (nImages > 0) {
                // A valid selected-row image wins over the row's own; an index outside the list
                // falls back to image 0. With 3 images, a row index of 5 draws image 0.
                int index = Row(r) ? Row(r)->nImage : 0;
                if (Selected(r) && g.m_nSelectedImageIndex >= 0 && g.m_nSelectedImageIndex < nImages)
                    index = g.m_nSelectedImageIndex;
                else if (index < 0 || index >= nImages)
                    index = 0;
                ImageList_Draw(g.m_hImageList, index, dc.GetSafeHdc(), in.left, in.top + (in.Height() - cyImage) / 2, ILD_TRANSPARENT);
                // The text gets what is right of the image; the cap keeps the width from going
                // negative in a narrow column.
                in.left = std::min<LONG>(in.right, in.left + cxImage);
            }
            if (in.Width() > 0)
                Centred(Text(r, c), in, Color(g.m_crLeftFixedTextColor));
        }
    }
}

// Tiles of the picture's own size from the data area's corner, or one
// stretch, over the visible data width and height.
void Painter::Background()
{
    const LONG w = lay.nVisibleDataWidth, h = lay.nVisibleDataHeight;
    if (!pBackground || w <= 0 || h <= 0 || backgroundSize.cx <= 0 || backgroundSize.cy <= 0)
        return;
    const LONG x0 = lay.rcData.left, y0 = lay.rcData.top;
    // The last tile in each direction is cut to fit: a visible width of 250 with a picture 100
    // wide gives tiles of 100, 100 and 50.
    if (g.m_bTile) {
        for (LONG y = 0; y < h; y += backgroundSize.cy)
            for (LONG x = 0; x < w; x += backgroundSize.cx)
                dc.BitBlt(x0 + x, y0 + y, std::min(backgroundSize.cx, w - x), std::min(backgroundSize.cy, h - y), pBackground, 0, 0,
                          SRCCOPY);
    } else {
        dc.StretchBlt(x0, y0, w, h, pBackground, 0, 0, backgroundSize.cx, backgroundSize.cy, SRCCOPY);
    }
}

// Runs after the background and before the cells, so the lines lie over the picture and the tints
// lie under the text.
void Painter::Lines()
{
    const CRect& d = lay.rcData;
    const LONG nRowH = lay.nRowHeight;
    const BOOL bMoreRows = lay.nLastVisibleRow + 1 < g.m_nRowCount;
    const LONG nRows = lay.nLastVisibleRow - g.m_nCurrentMinRow + 1;
    const LONG nRowsBottom = d.top + std::max<LONG>(nRows, 0) * nRowH;
    LONG run = 0;
    for (LONG c = g.m_nCurrentMinCol; c < g.m_nColCount; ++c) {
        const LONG w = Width(c);
        if (w == 0)
            continue;
        run += w;
        // LineTo leaves out its end point, so the extra pixel makes the vertical line meet the
        // line under the last row.
        Line(d.left + run, d.top, d.left + run, bMoreRows ? d.bottom : nRowsBottom + 1);
        if (run > d.Width())
            break;
    }
    // Tests the picture's file name, not bPicture, so pictures set by handle or data still get the
    // plain fill beside and below the cells.
    const BOOL bFill = g.m_strBkgrndMap.IsEmpty();
    if (bFill && lay.nVisibleDataWidth < d.Width())
        dc.FillSolidRect(CRect(d.left + lay.nVisibleDataWidth + 1, d.top, d.right, d.bottom), Color(g.m_crGridBackColor));

    // Row tints (AND with a row of SelBkColor) and the line under each row.
    CDC tint;
    CBitmap tintBitmap;
    // Without the tint bitmap the rows are merely left untinted; the lines are drawn all the same.
    const BOOL bTint = g.m_bRowSelectFlag && lay.nVisibleDataWidth > 0 && tint.CreateCompatibleDC(&dc) &&
                       tintBitmap.CreateCompatibleBitmap(&dc, lay.nVisibleDataWidth, nRowH);
    if (bTint) {
        tint.SelectObject(&tintBitmap);
        tint.FillSolidRect(0, 0, lay.nVisibleDataWidth, nRowH, Color(g.m_crSelBkColor));
    }
    for (LONG i = 1; i <= nRows; ++i) {
        const LONG r = g.m_nCurrentMinRow + i - 1;
        const LONG top = d.top + (i - 1) * nRowH;
        // AND turns white pixels into the selection colour and leaves black ones black, so a
        // picture stays visible through the tint. Cell does not fill these rows, which lets the
        // result show.
        if (bTint && (Selected(r) || r == g.m_nCurrentRow))
            dc.BitBlt(d.left, top, lay.nVisibleDataWidth, nRowH, &tint, 0, 0, SRCAND);
        // This line lies on the first pixel row of the next row, which Cell leaves free.
        Line(d.left, top + nRowH, d.left + lay.nVisibleDataWidth + 1, top + nRowH);
    }
    // Starts one pixel lower to spare the line under the last row.
    if (bFill && nRowsBottom < d.bottom)
        dc.FillSolidRect(CRect(d.left, nRowsBottom + 1, d.right, d.bottom), Color(g.m_crGridBackColor));
}

void Painter::Cells()
{
    const CRect& d = lay.rcData;
    dc.SetBkMode(TRANSPARENT);
    // An ENUM column enters edit mode just by being current, so its drop button appears without a
    // further action. This has to happen before the cells are drawn, since Cell tests the flag.
    if (g.GetFieldType(g.m_nCurrentCol) == DATATYPE_ENUM && !g.m_bReadOnly)
        g.m_bEditMode = TRUE;
    for (LONG r = g.m_nCurrentMinRow; r <= lay.nLastVisibleRow; ++r) {
        const LONG top = d.top + (r - g.m_nCurrentMinRow) * lay.nRowHeight;
        LONG run = 0;
        for (LONG c = g.m_nCurrentMinCol; c < g.m_nColCount; ++c) {
            const LONG w = Width(c);
            if (w == 0)
                continue;
            // Stops as soon as the width is used up, so a column starting exactly at the right
            // edge is not drawn, although its line was considered in Lines.
            if (run >= d.Width())
                break;
            Cell(CRect(d.left + run, top, std::min<LONG>(d.left + run + w, d.right), top + lay.nRowHeight), r, c);
            run += w;
        }
    }
    const BOOL bShown = g.m_nCurrentRow >= g.m_nCurrentMinRow && g.m_nCurrentRow <= lay.nLastVisibleRow &&
                        g.m_nCurrentCol >= g.m_nCurrentMinCol && g.m_nCurrentCol <= lay.nLastVisibleCol;
    // CurrentButton places or hides these windows only when the current cell is drawn. Once that
    // cell is scrolled away they must be hidden here, or they would float over other cells.
    if (!bShown) {
        Hide(g.m_pEditWnd);
        Hide(g.m_pDropListWnd);
    }
}

// The red tick and cross drawn in code when the host gave no icons.
void Painter::BoolMark(int x, int y, BOOL bTrue)
{
    // The points below assume a 16-pixel box with x and y as its top left corner, the same space
    // an icon gets.
    CPen pen(PS_SOLID, 2, kRed);
    CPen* pOld = dc.SelectObject(&pen);
    if (bTrue) {
        const POINT tick[3] = {{x + 3, y + 8}, {x + 6, y + 12}, {x + 13, y + 3}};
        dc.Polyline(tick, 3);
    } else {
        const POINT a[2] = {{x + 4, y + 4}, {x + 12, y + 12}}, b[2] = {{x + 12, y + 4}, {x + 4, y + 12}};
        dc.Polyline(a, 2);
        dc.Polyline(b, 2);
    }
    // The pen goes back before its destructor runs, since GDI will not delete a selected pen.
    dc.SelectObject(pOld);
}

// Draws background, content and button in that order. Background and text colour are chosen
// together, from row selection, the current cell, the editor and the picture.
void Painter::Cell(CRect rc, LONG r, LONG c)
{
    // Only the left and top pixels are given up, as the neighbours' lines lie there: a cell from 0
    // to 100 fills pixels 1 to 99, and 100 already belongs to the next cell.
    rc.DeflateRect(1, 1);
    rc.right += 1;
    rc.bottom += 1;
    const BOOL bCurrent = r == g.m_nCurrentRow && c == g.m_nCurrentCol;
    const BOOL bEditorShown = g.m_bEditMode && Visible(g.m_pEditWnd);
    COLORREF crText;
    // With row selection, plain rows get their own colour unless a picture shows through, and
    // selected or current rows stay unfilled for the tint from Lines.
    if (g.m_bRowSelectFlag) {
        if (!Selected(r) && r != g.m_nCurrentRow) {
            if (!bPicture && !rc.IsRectEmpty())
                dc.FillSolidRect(rc, RowBack(r));
            crText = RowText(r);
        } else if (bCurrent && g.m_bEditMode && !g.m_bReadOnly) {
            // A cell being edited covers the tint with a plain background, so its text looks like
            // ordinary text.
            dc.FillSolidRect(rc, bPicture ? Color(g.m_crGridBackColor) : RowBack(r));
            crText = Color(g.m_crTextColor);
        } else {
            crText = Color(g.m_crSelTextColor);
        }
    } else if (bCurrent) {
        crText = Color(g.m_crSelTextColor);
        // Without row selection only the current cell is highlighted; while the edit window is
        // open it takes the grid's back colour instead.
        dc.FillSolidRect(rc, bPicture || bEditorShown ? Color(g.m_crGridBackColor) : Color(g.m_crSelBkColor));
    } else {
        if (!bPicture && !rc.IsRectEmpty())
            dc.FillSolidRect(rc, RowBack(r));
        crText = RowText(r);
    }

    const GridField& f = g.m_fields[size_t(c)];
    const CString stored = Text(r, c);
    const BOOL bHandle = f.nType == DATATYPE_BLOB || f.nType == DATATYPE_PIC;
    // Picture and blob cells may hold a handle without any text, so empty text alone does not mean
    // an empty cell.
    if (!stored.IsEmpty() || (bHandle && g.GetCellHandle(r, c))) {
        UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        UINT align = DT_LEFT;
        switch (f.nType) {
        case DATATYPE_INT:
        case DATATYPE_FLOAT:
        case DATATYPE_DATE:
        case DATATYPE_CURRENCY: align = DT_RIGHT; break;
        case DATATYPE_BLOB:
        case DATATYPE_PIC:
        case DATATYPE_MEMO: align = DT_CENTER; break;
        default: break;
        }
        static const UINT byBits[4] = {0, DT_LEFT, DT_CENTER, DT_RIGHT};
        // The column's alignment bits override the type's default: 1 is left, 2 centre, 3 right,
        // and 0 keeps the default. The shifted value must stay below 4, the size of the table.
        if (const DWORD bits = (f.dwFlags & GF_ALIGN) >> 10)
            align = byBits[bits];
        fmt |= align;
        dc.SetTextColor(crText);
        CRect rt = rc;
        switch (f.nType) {
        case DATATYPE_BOOL: {
            const CString raw = Text(r, c);
            if (!raw.IsEmpty()) {
                // Any text other than exactly "0" counts as true; empty text draws no mark at all.
                const BOOL bTrue = raw != "0";
                const int x = rc.left + 1, y = rc.top + (rc.Height() - 16) / 2;
                HICON h = bTrue ? g.m_hIconTrue : g.m_hIconFalse;
                // The drawn mark also steps in when the icon exists but cannot be drawn.
                if (!h || !dc.DrawIcon(x, y, h))
                    BoolMark(x, y, bTrue);
            }
            break;
        }
        case DATATYPE_INT:
        case DATATYPE_FLOAT:
        case DATATYPE_CURRENCY:
            // Looks at the stored text, not the formatted one, so the format cannot hide the sign.
            // Red replaces the selection text colour as well.
            if (stored.GetLength() > 0 && stored[0] == '-')
                dc.SetTextColor(kRed);
            rt.right -= 2;
            dc.DrawText(g.FormatCellText(r, c), rt, fmt);
            break;
        case DATATYPE_DATE:
            rt.right -= 2;
            dc.DrawText(g.FormatCellText(r, c), rt, fmt);
            break;
        case DATATYPE_BLOB:
        case DATATYPE_PIC:
        case DATATYPE_MEMO: dc.DrawText(g.FormatCellText(r, c), rt, fmt); break;
        default: {
            int nMissing = 0;
            const CString shown = g.FormatCellText(r, c, &nMissing);
            if (f.nType == DATATYPE_STR && (f.dwFlags & GF_DECIMALPOINT) && (f.nDecimals & 0xFF) != 0) {
                // Decimal points line up: the places missing are left as room.
                const std::string_view s(stored.GetString(), size_t(stored.GetLength()));
                // If two places are missing and the text has no point, the right edge moves in by
                // two zeros and one point. Only the right edge moves, so the effect shows in
                // right-aligned text.
                rt.right -= nMissing * dc.GetTextExtent("0", 1).cx;
                if (mx::ReverseFindChar(s, '.') == std::string_view::npos)
                    rt.right -= dc.GetTextExtent(".", 1).cx;
                dc.DrawText(shown, rt, fmt);
            } else {
                rt.OffsetRect(1, 1);
                dc.DrawText(shown, rt, (fmt & ~(DT_SINGLELINE | DT_VCENTER)) | DT_SINGLELINE | DT_VCENTER | DT_EDITCONTROL);
            }
            break;
        }
        }
    }
    // Stands outside the content test, so an empty cell gets its button or editor too.
    if (g.m_bEditMode && bCurrent)
        CurrentButton(rc, r, c);
}

// Settles which editing aid belongs to the current cell: a drop button, the edit window or none.
// The button's place is stored for input to read later.
void Painter::CurrentButton(const CRect& rcCell, LONG r, LONG c)
{
    GridLayout& out = g.m_layout;
    const SHORT nType = g.m_fields[size_t(c)].nType;
    switch (nType) {
    case DATATYPE_BOOL: return;
    case DATATYPE_ENUM:
    case DATATYPE_FONT:
    case DATATYPE_COLOR: {
        // The drop list is left alone for an ENUM column, because it may be open on this very
        // cell.
        Hide(g.m_pEditWnd);
        if (nType != DATATYPE_ENUM)
            Hide(g.m_pDropListWnd);
        // Preset, because ButtonRect does not write the kind when it returns early with an empty
        // rectangle.
        LONG nKind = 0;
        CRect rc = CGridLayout::ButtonRect(g, r, c, &nKind);
        g.m_rcDropButton = rc;
        out.nButtonRow = r;
        out.nButtonCol = c;
        out.nButtonKind = nKind;
        // The row, column and empty rectangle are recorded before leaving, so no earlier button
        // position stays behind.
        if (rc.IsRectEmpty())
            return;
        const UINT pushed = out.bButtonPressed ? DFCS_PUSHED : 0;
        if (nKind == 0) {
            dc.DrawFrameControl(rc, DFC_SCROLL, DFCS_SCROLLDOWN | pushed);
        } else {
            dc.DrawFrameControl(rc, DFC_BUTTON, DFCS_BUTTONPUSH | pushed);
            // The caption moves with the pressed button face.
            if (pushed)
                rc.OffsetRect(1, 1);
            dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
            dc.DrawText("...", 3, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        return;
    }
    case DATATYPE_BLOB:
    case DATATYPE_PIC:
    case DATATYPE_MEMO:
        // These types have no drop button, and the emptied rectangle keeps an old one from being
        // hit.
        g.m_rcDropButton.SetRectEmpty();
        Hide(g.m_pEditWnd);
        Hide(g.m_pDropListWnd);
        return;
    default:
        Hide(g.m_pDropListWnd);
        // An edit window that is already open follows its cell after scrolling or resizing; it is
        // not opened here. FALSE leaves out the immediate repaint, as a paint is already running.
        if (Visible(g.m_pEditWnd))
            g.m_pEditWnd->MoveWindow(rcCell.left, rcCell.top, rcCell.Width(), rcCell.Height(), FALSE);
        return;
    }
}

// With row selection: a focus rectangle around the current row and an
// inverted outline around the current cell.
void Painter::CurrentMarks()
{
    const LONG r = g.m_nCurrentRow;
    if (!g.m_bRowSelectFlag || r < g.m_nCurrentMinRow || r > lay.nLastVisibleRow)
        return;
    const CRect& d = lay.rcData;
    const LONG top = d.top + (r - g.m_nCurrentMinRow) * lay.nRowHeight;
    if (g.m_nCurrentMinCol < g.m_nCurrentCol) {
        const CRect row(d.left, top, d.left + lay.nVisibleDataWidth, top + lay.nRowHeight);
        dc.DrawFocusRect(row);
    }
    if (g.m_nCurrentCol >= g.m_nCurrentMinCol && g.m_nCurrentCol <= lay.nLastVisibleCol) {
        CRect rc = CGridLayout::DataCellRect(g, r, g.m_nCurrentCol);
        rc.DeflateRect(2, 2);
        // Polyline does not close a figure, so the first corner is repeated as the fifth point.
        const POINT pts[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}};
        CPen pen(PS_SOLID, 1, Color(g.m_crSelBkColor));
        CPen* pOld = dc.SelectObject(&pen);
        // R2_NOT inverts the pixels below and ignores the pen colour, so the outline shows on
        // light and dark cells. The old mode is restored because the buffer's DC is kept for later
        // paints.
        const int nOldRop = dc.SetROP2(R2_NOT);
        dc.Polyline(pts, 5);
        dc.SetROP2(nOldRop);
        dc.SelectObject(pOld);
    }
}

// Layers each bar as track, held page area, thumb and arrows, straight from the layout's
// rectangles. Input tests the same rectangles, so what is drawn and what reacts agree.
void Painter::ScrollBars()
{
    auto pushed = [&](LONG code) { return g.m_nPressedPart == code ? DFCS_PUSHED : 0u; };
    // A page area held down shows black until the button is released.
    auto held = [&](LONG mode, int part) {
        const CRect& page = lay.rcHit[part];
        if (g.m_nPressedPart == mode && !page.IsRectEmpty())
            dc.FillSolidRect(page, RGB(0, 0, 0));
    };
    const CRect* h = lay.rcHit;
    // The rectangle is empty when the layout decided against the bar, so no separate flag is
    // needed.
    if (!h[GRIDHIT_VBAR].IsRectEmpty()) {
        CRect up = h[GRIDHIT_UPARROW], down = h[GRIDHIT_DOWNARROW];
        // Spans arrow to arrow, so the track is also filled when there was no room for a thumb. It
        // is empty when the two arrows share a short bar.
        const CRect track(up.left, up.bottom, up.right, down.top);
        if (!track.IsRectEmpty())
            dc.FillSolidRect(track, kTrack);
        held(CQuadrilleCtrl::MM_PAGEUP, GRIDHIT_VTRACKUP);
        held(CQuadrilleCtrl::MM_PAGEDOWN, GRIDHIT_VTRACKDOWN);
        if (!h[GRIDHIT_VTHUMB].IsRectEmpty()) {
            CRect thumb = h[GRIDHIT_VTHUMB];
            dc.DrawFrameControl(thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
        }
        dc.DrawFrameControl(up, DFC_SCROLL, DFCS_SCROLLUP | pushed(16));
        dc.DrawFrameControl(down, DFC_SCROLL, DFCS_SCROLLDOWN | pushed(17));
    }
    if (!h[GRIDHIT_HBAR].IsRectEmpty()) {
        CRect left = h[GRIDHIT_LEFTARROW], right = h[GRIDHIT_RIGHTARROW];
        const CRect track(left.right, left.top, right.left, left.bottom);
        if (!track.IsRectEmpty())
            dc.FillSolidRect(track, kTrack);
        held(CQuadrilleCtrl::MM_PAGELEFT, GRIDHIT_HTRACKLEFT);
        held(CQuadrilleCtrl::MM_PAGERIGHT, GRIDHIT_HTRACKRIGHT);
        if (!h[GRIDHIT_HTHUMB].IsRectEmpty()) {
            CRect thumb = h[GRIDHIT_HTHUMB];
            dc.DrawFrameControl(thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
        }
        dc.DrawFrameControl(left, DFC_SCROLL, DFCS_SCROLLLEFT | pushed(5));
        dc.DrawFrameControl(right, DFC_SCROLL, DFCS_SCROLLRIGHT | pushed(6));
    }
    if (!lay.rcSizeGrip.IsRectEmpty()) {
        CRect grip = lay.rcSizeGrip;
        dc.DrawFrameControl(grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
}

}  // namespace

// The background device bitmap, once per picture: drawn from the holder,
// or SetBitmap's bitmap attached. FALSE when its DC cannot be made.
BOOL CQuadrilleCtrl::PrepareBackground(CDC* pDC)
{
    // The setters clear this flag; until then repeated paints reuse the bitmap.
    if (m_bBackgroundReady)
        return TRUE;
    PaintSurfaces& ps = *m_paint.p;
    // The old DC and bitmap must go before new ones are created in the same objects.
    ps.DropBackground();
    if (!m_bUseAttachedBitmap && !m_picture.IsEmpty()) {
        const CSize size(LONG(m_picture.GetWidth()), m_picture.GetHeight());
        if (!ps.background.CreateCompatibleDC(pDC) || !ps.backgroundBitmap.CreateCompatibleBitmap(pDC, size.cx, size.cy)) {
            // The ready flag stays FALSE, so the next paint tries again.
            ps.DropBackground();
            return FALSE;
        }
        ps.background.SelectObject(&ps.backgroundBitmap);
        m_picture.Draw(&ps.background, CRect(0, 0, size.cx, size.cy), CRect(0, 0, size.cx, size.cy));
        ps.backgroundSize = size;
    } else if (m_bUseAttachedBitmap && m_hAttachedBitmap) {
        BITMAP bm{};
        if (!ps.background.CreateCompatibleDC(pDC) || !::GetObject(m_hAttachedBitmap, sizeof(bm), &bm)) {
            ps.DropBackground();
            return FALSE;
        }
        ps.background.SelectObject(static_cast<HGDIOBJ>(m_hAttachedBitmap));
        ps.backgroundSize = CSize(bm.bmWidth, bm.bmHeight);
    }
    // Also reached without any picture; backgroundSize is then 0 by 0, which PaintGrid takes as no
    // picture.
    m_bBackgroundReady = TRUE;
    return TRUE;
}

void CQuadrilleCtrl::OnDraw(CDC* pDC, const CRect& rcBounds)
{
    // Nothing is drawn while the draw flag is off or the background cannot be prepared, and the
    // old screen content stays.
    MakeCurrentCtrl();
    if (!pDC || !m_bDrawFlag || !PrepareBackground(pDC))
        return;
    // The double buffer; without it the paint goes straight to pDC.
    CDC* pBuffer = m_paint.p->Buffer(pDC, CSize(std::max(1, rcBounds.right), std::max(1, rcBounds.bottom)));
    if (!pBuffer) {
        PaintGrid(*pDC, rcBounds);
        return;
    }
    PaintGrid(*pBuffer, rcBounds);
    // The buffer is as large as the right and bottom bounds, so it shares the control's
    // coordinates and needs no offset. Copying it in one go avoids flicker.
    pDC->BitBlt(0, 0, rcBounds.right, rcBounds.bottom, pBuffer, 0, 0, SRCCOPY);
}

// Can be called with any DC, not only from OnDraw, so it repeats the checks; a background that is
// already prepared costs nothing.
BOOL CQuadrilleCtrl::PaintGrid(CDC& dc, const CRect& rcBounds)
{
    if (!m_bDrawFlag || !PrepareBackground(&dc))
        return FALSE;
    PaintSurfaces& ps = *m_paint.p;
    // The font comes before the metrics: the text height measured with it sets the row height and
    // thereby the whole layout.
    CFont* pOldFont = SelectStockFont(&dc);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // Must precede all drawing, as it may move the scroll origin and fills the layout that the
    // painter reads.
    CGridLayout::Compute(*this, rcBounds, tm.tmHeight, CGridLayout::SystemScrollSize());
    const GridLayout& lay = m_layout;

    dc.FillSolidRect(rcBounds, Color(m_crGridBackColor));
    const BOOL bPicture = ps.backgroundSize.cx > 0 && ps.background.GetSafeHdc();
    Painter paint{*this, dc, lay, bPicture, bPicture ? &ps.background : nullptr, ps.backgroundSize};
    // Values 0 to 5 are the GDI pen styles from PS_SOLID to PS_NULL; anything else becomes a solid
    // line.
    CPen gridPen(m_nGridLineType >= 0 && m_nGridLineType <= 5 ? static_cast<int>(m_nGridLineType) : PS_SOLID, 1,
                 Color(m_crGridLineColor));
    CPen* pOldPen = dc.SelectObject(&gridPen);
    dc.SetBkMode(TRANSPARENT);
    // The fixed parts and data layers need the grid pen and transparent text set above. The
    // background comes before lines and cells, and the marks come last so that cell fills do not
    // cover them.
    paint.FixedRows();
    paint.FixedColumns();
    if (bPicture)
        paint.Background();
    paint.Lines();
    paint.Cells();
    paint.CurrentMarks();
    // gridPen is destroyed at the end of this method and must be out of the DC by then.
    dc.SelectObject(pOldPen);
    paint.ScrollBars();
    DrawTitleBand(dc);
    DrawFootBand(dc);
    CRect edge = rcBounds;
    // Drawn last, over the outer pixels of the bands and scroll bars.
    dc.DrawEdge(edge, EDGE_SUNKEN, BF_RECT);
    if (pOldFont)
        dc.SelectObject(pOldFont);
    return TRUE;
}

// Only marks the cell's area for repainting, using the positions of the last layout. Without a
// window, or for a cell off screen or in the fixed part, it does nothing.
void CQuadrilleCtrl::RedrawCell(LONG lRow, LONG lCol)
{
    if (!GetSafeHwnd() || lRow < m_nCurrentMinRow || lRow > m_layout.nLastVisibleRow || lCol < m_nCurrentMinCol ||
        lCol > m_layout.nLastVisibleCol)
        return;
    CRect rc = CGridLayout::DataCellRect(*this, lRow, lCol);
    if (rc.IsRectEmpty())
        return;
    InvalidateControl(&rc);
}

// ---- background picture -----------------------------------------------------------

void CQuadrilleCtrl::SetBkgrndMap(LPCSTR pszNew)
{
    // A null pointer counts as an empty name.
    const CString strNew(pszNew ? pszNew : "");
    if (strNew.IsEmpty()) {
        m_strBkgrndMap.Empty();
        return;
    }
    // The same name in other letter case, or a file that does not exist, leaves the present
    // picture as it is.
    if (mx::CompareNoCase(strNew.GetString(), m_strBkgrndMap.GetString()) == 0 || !FileExists(strNew))
        return;
    // Stored early and emptied again on each failure below, so a name that remains means a loaded
    // picture.
    m_strBkgrndMap = strNew;
    // The extension follows the last "." of the file name, not of the path.
    const std::string_view path(strNew.GetString(), size_t(strNew.GetLength()));
    // A missing separator gives npos, and npos + 1 wraps to 0, so max picks the position after the
    // later separator, or 0 without one.
    const size_t slash = std::max(mx::ReverseFindChar(path, '\\') + 1, mx::ReverseFindChar(path, '/') + 1);
    const size_t dot = mx::ReverseFindChar(path, '.');
    // In C:\my.dir\pic the last point is at 5 but the file name starts at 10, so the file has no
    // extension and is refused.
    if (dot == std::string_view::npos || (slash != 0 && dot < slash)) {
        m_strBkgrndMap.Empty();
        return;
    }
    const std::string ext(path.substr(dot + 1));
    int nKind = 0;
    if (mx::CompareNoCase(ext, "bmp") == 0)
        nKind = PICKIND_BMP;
    else if (mx::CompareNoCase(ext, "jpg") == 0 || mx::CompareNoCase(ext, "jpeg") == 0)
        nKind = PICKIND_JPG;
    if (nKind == 0 || !m_picture.LoadFromFile(strNew, nKind))
        m_strBkgrndMap.Empty();
    // Cleared after a failed load too, so the next paint rebuilds from whatever the picture holder
    // contains.
    m_bBackgroundReady = FALSE;
    m_bUseAttachedBitmap = FALSE;
    if (!m_strBkgrndMap.IsEmpty())
        InvalidateControl();
    SetModifiedFlag();
}

// Builds a movable block of a 4-byte length followed by the picture as BMP data, the form
// SetPictureData reads. The caller owns it and can free it through ReleasePicData; it is null if
// the allocation fails.
HGLOBAL CQuadrilleCtrl::GetPictureData() const
{
    HGLOBAL hImage = m_picture.IsEmpty() ? nullptr : m_picture.SaveToMemory(PICKIND_BMP);
    const SIZE_T n = hImage ? GlobalSize(hImage) : 0;
    // An image of 1000 bytes gives a block of 1004. Without a picture the block still holds a
    // length of 0, and the zero fill covers the case that the image cannot be locked.
    HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4 + n);
    BYTE* p = hBlock ? static_cast<BYTE*>(GlobalLock(hBlock)) : nullptr;
    if (p) {
        const DWORD len = DWORD(n);
        std::memcpy(p, &len, 4);
        if (n)
            if (const void* src = GlobalLock(hImage)) {
                std::memcpy(p + 4, src, n);
                GlobalUnlock(hImage);
            }
        GlobalUnlock(hBlock);
    }
    // The intermediate image block belongs to this method; its bytes have been copied by now.
    if (hImage)
        GlobalFree(hImage);
    return hBlock;
}

// Reads the block without taking ownership, so the caller still has to free it.
void CQuadrilleCtrl::SetPictureData(HGLOBAL hData)
{
    const SIZE_T nSize = hData ? GlobalSize(hData) : 0;
    // Too short for the length word. This also keeps nSize - 4 below from wrapping around.
    if (nSize < 4)
        return;
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(hData));
    if (!p)
        return;
    DWORD n = 0;
    // Copied bytewise, so the block needs no particular alignment.
    std::memcpy(&n, p, 4);
    // The length word never reaches past the block.
    if (n > 0 && n <= nSize - 4)
        m_picture.LoadFromMemory(p + 4, n, PICKIND_BMP);
    GlobalUnlock(hData);
    // The picture now comes from data, so a file name would no longer describe it.
    m_strBkgrndMap.Empty();
    m_bBackgroundReady = FALSE;
    m_bUseAttachedBitmap = FALSE;
    SetModifiedFlag();
    InvalidateControl();
}

// Keeps only the handle and never deletes it. The host must keep the bitmap alive while it is in
// use, because the next paint selects it directly.
BOOL CQuadrilleCtrl::SetBitmap(HBITMAP hBitmap)
{
    m_strBkgrndMap.Empty();
    m_hAttachedBitmap = hBitmap;
    m_bUseAttachedBitmap = TRUE;
    m_bBackgroundReady = FALSE;
    InvalidateControl();
    return TRUE;
}

// Frees a block such as GetPictureData returns; the handle must not be used afterwards. Null is
// answered with FALSE.
BOOL CQuadrilleCtrl::ReleasePicData(HGLOBAL hData)
{
    if (!hData)
        return FALSE;
    GlobalFree(hData);
    return TRUE;
}
