// Copying a form into a spreadsheet and building a form from one, through
// the host's cells object and one cell-transfer object per cell: edges of
// the cells become rows and columns, a cell's span its merge, and lines,
// colours, font, alignment and text travel with it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "FormSheetExchange.h"
#include "MxCodePage.h"
#include "MxMulDiv.h"
#include "OleDispatchDriver.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

// One line of a cell: its width nibble in the border word, its property
// numbers and the transfer object's DISPIDs.
struct LineField
{
    UINT widthProp;
    DISPID widthId;
    UINT colorProp;
    DISPID colorId;
};

const LineField kLines[] = {
    {CPI_BW_LEFT, FSX_CELL_WIDTH_LEFT, CPI_BC_LEFT, FSX_CELL_COLOR_LEFT},
    {CPI_BW_RIGHT, FSX_CELL_WIDTH_RIGHT, CPI_BC_RIGHT, FSX_CELL_COLOR_RIGHT},
    {CPI_BW_TOP, FSX_CELL_WIDTH_TOP, CPI_BC_TOP, FSX_CELL_COLOR_TOP},
    {CPI_BW_BOTTOM, FSX_CELL_WIDTH_BOTTOM, CPI_BC_BOTTOM, FSX_CELL_COLOR_BOTTOM},
    {CPI_BW_OBLIQUE135, FSX_CELL_WIDTH_OBLIQUE135, CPI_BC_OBLIQUE135, FSX_CELL_COLOR_OBLIQUE135},
    {CPI_BW_OBLIQUE45, FSX_CELL_WIDTH_OBLIQUE45, CPI_BC_OBLIQUE45, FSX_CELL_COLOR_OBLIQUE45},
};

// The font flags as BOOL properties of the transfer object.
struct FontFlag
{
    // Both are plain function pointers, so the lambdas in the table below must capture nothing.
    DISPID id;
    bool (*get)(const LOGFONTA& lf);
    void (*set)(LOGFONTA& lf, bool on);
};

// Bold is the one flag without a field of its own: any weight above FW_NORMAL (400) counts, so a
// weight of 600 is saved as TRUE and comes back as FW_BOLD, 700.
const FontFlag kFontFlags[] = {
    {FSX_CELL_BOLD, [](const LOGFONTA& lf) { return lf.lfWeight > FW_NORMAL; },
     [](LOGFONTA& lf, bool on) { lf.lfWeight = on ? FW_BOLD : FW_NORMAL; }},
    {FSX_CELL_ITALIC, [](const LOGFONTA& lf) { return lf.lfItalic != 0; },
     [](LOGFONTA& lf, bool on) { lf.lfItalic = on ? 1 : 0; }},
    {FSX_CELL_UNDERLINE, [](const LOGFONTA& lf) { return lf.lfUnderline != 0; },
     [](LOGFONTA& lf, bool on) { lf.lfUnderline = on ? 1 : 0; }},
    {FSX_CELL_STRIKEOUT, [](const LOGFONTA& lf) { return lf.lfStrikeOut != 0; },
     [](LOGFONTA& lf, bool on) { lf.lfStrikeOut = on ? 1 : 0; }},
};

// Position of an edge in the sorted edges, -1 when it is none of them.
int EdgeIndex(const std::vector<LONG>& edges, LONG v)
{
    // lower_bound gives the first edge not below v, so equality has to be tested as well. With
    // edges 100, 250, 400 the value 250 gives 1, while 300 lands on 400 and gives -1.
    auto it = std::lower_bound(edges.begin(), edges.end(), v);
    return it != edges.end() && *it == v ? static_cast<int>(it - edges.begin()) : -1;
}

// Row or column of a cell's left or top edge: 0 at the form's edge, else
// one past the edge's place; -1 when the edge is not an edge.
int BandOf(const std::vector<LONG>& edges, LONG v)
{
    // Edge i closes band i, so a cell starting at that edge lies in band i + 1: with edges 100,
    // 250, 400 a left side of 0 is column 0, 100 is column 1 and 250 is column 2. Zero is tested
    // first, as SortedEdges adds no starting edge of 0.
    if (v == 0)
        return 0;
    const int i = EdgeIndex(edges, v);
    return i < 0 ? -1 : i + 1;
}

// The edges strictly between a cell's two sides: the bands it spans
// beyond its first.
LONG SpanOf(const std::vector<LONG>& edges, LONG from, LONG to)
{
    // upper_bound skips an edge equal to from, and lower_bound stops before one equal to to, so
    // both sides are left out. With edges 100, 250, 400 a cell from 0 to 400 gives 2 and one from
    // 100 to 250 gives 0.
    const auto lo = std::upper_bound(edges.begin(), edges.end(), from);
    const auto hi = std::lower_bound(edges.begin(), edges.end(), to);
    return hi > lo ? static_cast<LONG>(hi - lo) : 0;
}

// side picks the RECT member to collect, right for columns and bottom for rows; first is the first
// cell's left or top. EdgeIndex and SpanOf search the result by bisection, so it must stay
// ascending and free of duplicates.
std::vector<LONG> SortedEdges(const std::vector<CTableCell*>& cells, LONG RECT::*side, LONG first)
{
    std::vector<LONG> edges;
    for (const CTableCell* p : cells)
        edges.push_back(p->m_rect.*side);
    // A form that does not start at 0 needs its first left or top as an edge, or BandOf would
    // answer -1 for the first cell. Left 50 with right sides 150 and 300 gives 50, 150, 300, and
    // the cell at 50 falls in column 1.
    if (first != 0)
        edges.push_back(first);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// A transfer object attached to the cells object; null when none could be
// made.
IDispatch* NewTransferCell(COleDispatchDriver& cells)
{
    IDispatch* pCell = nullptr;
    if (FAILED(mx::CreateComponent(FORM_PROGID_SHEETCELL, &pCell)) || !pCell)
        return nullptr;
    cells.InvokeHelper(FSX_CELLS_ADD, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_DISPATCH), pCell);
    return pCell;
}

void PutLong(COleDispatchDriver& d, DISPID id, LONG v) { d.SetProperty(id, VT_I4, v); }
void PutText(COleDispatchDriver& d, DISPID id, const char* psz) { d.SetProperty(id, VT_BSTR, psz); }
void PutBool(COleDispatchDriver& d, DISPID id, bool v) { d.SetProperty(id, VT_BOOL, v ? TRUE : FALSE); }

LONG GetLong(COleDispatchDriver& d, DISPID id)
{
    LONG v = 0;
    d.GetProperty(id, VT_I4, &v);
    return v;
}

CString GetText(COleDispatchDriver& d, DISPID id)
{
    CString s;
    d.GetProperty(id, VT_BSTR, &s);
    return s;
}

bool GetBool(COleDispatchDriver& d, DISPID id)
{
    BOOL v = FALSE;
    // The driver stores a VT_BOOL result as a four-byte BOOL, so v must not be narrowed to
    // VARIANT_BOOL.
    d.GetProperty(id, VT_BOOL, &v);
    return v != FALSE;
}

// The outside objects report failures by exceptions; they end the copy.
template <class F>
BOOL Guarded(F body)
{
    // Neither exception class derives from the other, so each needs its handler. Exceptions of
    // other types pass through to the caller.
    try {
        return body();
    } catch (COleDispatchException* e) {
        e->Delete();
    } catch (COleException* e) {
        e->Delete();
    }
    return FALSE;
}

// The form emptied before a sheet is read in, and told afterwards that a
// new form exists.
void ResetForExchange(CTableCtrl& ctrl) { ctrl.DeleteAllCells(); }
void ExchangeFormCreated(CTableCtrl& ctrl)
{
    if (ctrl.GetRuntimeState())
        ctrl.EnterRunMode();
    if (ctrl.GetSafeHwnd())
        ctrl.Invalidate();
}

}  // namespace

BOOL CTableCtrl::SaveTblToExcel(IDispatch* pCells)
{
    if (!pCells)
        return FALSE;
    // The sort reorders the control's own cell list, and firstLeft and firstTop below come from
    // its front, so it has to run before them.
    m_layout.SortReadingOrder();
    const std::vector<CTableCell*>& cells = m_layout.m_cells;
    COleDispatchDriver sheet(pCells, FALSE);
    return Guarded([&]() -> BOOL {
        const LONG firstLeft = cells.empty() ? 0 : cells.front()->m_rect.left;
        const LONG firstTop = cells.empty() ? 0 : cells.front()->m_rect.top;
        const std::vector<LONG> cols = SortedEdges(cells, &RECT::right, firstLeft);
        const std::vector<LONG> rows = SortedEdges(cells, &RECT::bottom, firstTop);
        // Spacers carry the width of the empty band before the first cell.
        if (firstLeft != 0)
            if (IDispatch* p = NewTransferCell(sheet)) {
                // The driver releases the transfer object at the end of the scope. A spacer that
                // could not be made is passed over, whereas a missing object for a real cell ends
                // the copy.
                COleDispatchDriver spacer(p);
                PutText(spacer, FSX_CELL_ADDRESS, "A1");
            }
        if (firstTop != 0)
            if (IDispatch* p = NewTransferCell(sheet)) {
                COleDispatchDriver spacer(p);
                PutText(spacer, FSX_CELL_ADDRESS, firstLeft != 0 ? "A2" : "A1");
            }
        PutLong(sheet, FSX_CELLS_COLS, static_cast<LONG>(cols.size()));
        PutLong(sheet, FSX_CELLS_ROWS, static_cast<LONG>(rows.size()));
        const BYTE* twoLongs = reinterpret_cast<const BYTE*>(VTS_I4 VTS_I4);
        // Each height is the distance from the edge before, the first being measured from 0: edges
        // 50, 150, 300 give 50, 100, 150. Rows and columns are numbered from 0 here.
        for (std::size_t i = 0; i < rows.size(); ++i)
            sheet.InvokeHelper(FSX_CELLS_ROWHEIGHT, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, twoLongs, static_cast<LONG>(i),
                               rows[i] - (i ? rows[i - 1] : 0));
        for (std::size_t j = 0; j < cols.size(); ++j)
            sheet.InvokeHelper(FSX_CELLS_COLWIDTH, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, twoLongs, static_cast<LONG>(j),
                               cols[j] - (j ? cols[j - 1] : 0));
        for (CTableCell* pCell : cells) {
            IDispatch* p = NewTransferCell(sheet);
            if (!p)
                return FALSE;
            COleDispatchDriver t(p);
            const RECT& rc = pCell->m_rect;
            const int col = BandOf(cols, rc.left), row = BandOf(rows, rc.top);
            // A left or top that matches no collected edge has no place in the grid. Cells added
            // before this one stay in the host's object.
            if (col < 0 || row < 0)
                return FALSE;
            PutText(t, FSX_CELL_ADDRESS, CTableLayout::CellAddress(row, col));
            t.InvokeHelper(FSX_CELL_SETRECT, DISPATCH_METHOD, VT_EMPTY, nullptr,
                           reinterpret_cast<const BYTE*>(VTS_I4 VTS_I4 VTS_I4 VTS_I4), rc.left, rc.top, rc.right,
                           rc.bottom);
            // The spans count the bands beyond the first, so an unmerged cell sends 0 and one over
            // three columns sends 2.
            PutLong(t, FSX_CELL_SPANCOLS, SpanOf(cols, rc.left, rc.right));
            PutLong(t, FSX_CELL_SPANROWS, SpanOf(rows, rc.top, rc.bottom));
            for (const LineField& f : kLines)
                PutLong(t, f.widthId, static_cast<LONG>(pCell->GetProperty(f.widthProp)));
            PutLong(t, FSX_CELL_BACKCOLOR, static_cast<LONG>(pCell->m_crBack));
            PutLong(t, FSX_CELL_TEXTCOLOR, static_cast<LONG>(pCell->m_crText));
            for (const LineField& f : kLines)
                PutLong(t, f.colorId, static_cast<LONG>(pCell->GetProperty(f.colorProp)));
            const LOGFONTA& lf = pCell->m_lfFont;
            PutText(t, FSX_CELL_FONTNAME, lf.lfFaceName);
            PutLong(t, FSX_CELL_FONTSIZE, std::abs(lf.lfHeight));
            for (const FontFlag& f : kFontFlags)
                PutBool(t, f.id, f.get(lf));
            PutLong(t, FSX_CELL_ESCAPEMENT, lf.lfEscapement);
            PutLong(t, FSX_CELL_ALIGN, static_cast<LONG>(pCell->GetTextFormat()));
            PutText(t, FSX_CELL_TEXT, pCell->GetContent(0));
        }
        return TRUE;
    });
}

BOOL CTableCtrl::SaveExcelToTbl(IDispatch* pCells, const char* pszFileName)
{
    if (!pCells)
        return FALSE;
    // The null test comes first, so a null object leaves the form untouched; from here on the old
    // cells are gone, even if the copy fails later.
    ResetForExchange(*this);
    COleDispatchDriver sheet(pCells, FALSE);
    const BOOL ok = Guarded([&]() -> BOOL {
        CClientDC screen(nullptr);
        const int dpiY = screen.GetDeviceCaps(LOGPIXELSY);
        const LONG count = GetLong(sheet, FSX_CELLS_COUNT);
        for (LONG i = 0; i < count; ++i) {
            IDispatch* p = nullptr;
            sheet.InvokeHelper(FSX_CELLS_ITEM, DISPATCH_PROPERTYGET, VT_DISPATCH, &p,
                               reinterpret_cast<const BYTE*>(VTS_I4), i);
            if (!p)
                continue;
            COleDispatchDriver t(p);
            const int nId = NextCellId();
            LONG l = 0, tp = 0, r = 0, b = 0;
            t.InvokeHelper(FSX_CELL_GETRECT, DISPATCH_METHOD, VT_EMPTY, nullptr,
                           reinterpret_cast<const BYTE*>(VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI4), &l, &tp, &r, &b);
            const RECT rc{l, tp, r, b};
            CTableCell* pCell = CTableCell::CreateKind(CELLKIND_EDIT, this, nId, GetText(t, FSX_CELL_TEXT), rc);
            if (!pCell)
                return FALSE;
            for (const LineField& f : kLines)
                pCell->SetProperty(static_cast<DWORD>(GetLong(t, f.widthId)), f.widthProp);
            pCell->SetProperty(static_cast<DWORD>(GetLong(t, FSX_CELL_BACKCOLOR)), CPI_BKCOLOR);
            pCell->SetProperty(static_cast<DWORD>(GetLong(t, FSX_CELL_TEXTCOLOR)), CPI_TEXTCOLOR);
            for (const LineField& f : kLines)
                pCell->SetProperty(static_cast<DWORD>(GetLong(t, f.colorId)), f.colorProp);
            // A point font: tenths of a point to the screen's height.
            LOGFONTA lf{};
            // 720 is 72 points to the inch times the ten of the tenths. At 96 dpi a size of 12
            // gives 120 * 96 / 720 = 16, stored as -16; MulDiv rounds, so 11 gives 15. The
            // negative sign asks for a character height.
            lf.lfHeight = -::MulDiv(GetLong(t, FSX_CELL_FONTSIZE) * 10, dpiY, 720);
            lf.lfWeight = FW_NORMAL;
            lf.lfCharSet = DEFAULT_CHARSET;
            const CString face = GetText(t, FSX_CELL_FONTNAME);
            const std::size_t n = mx::CutLength(std::string_view(face.GetString(), face.GetLength()), LF_FACESIZE - 1);
            // memcpy adds no terminator: the limit of LF_FACESIZE - 1 leaves the last byte of the
            // zeroed lf to end the name.
            std::memcpy(lf.lfFaceName, face.GetString(), n);
            for (const FontFlag& f : kFontFlags)
                f.set(lf, GetBool(t, f.id));
            lf.lfEscapement = GetLong(t, FSX_CELL_ESCAPEMENT);
            pCell->m_lfFont = lf;
            pCell->m_sName = GetText(t, FSX_CELL_ADDRESS);
            pCell->SetTextFormat(static_cast<UINT>(GetLong(t, FSX_CELL_ALIGN)));
            pCell->SetProperty(1, CPI_PRINTBACKGROUND);
            // Handed over last, when the cell is complete, since in run mode AddCell updates the
            // focus order with it at once.
            AddCell(pCell);
        }
        return TRUE;
    });
    // Runs after a failed copy too, so that the window shows whatever cells were read.
    ExchangeFormCreated(*this);
    (void)pszFileName;
    return ok;
}
