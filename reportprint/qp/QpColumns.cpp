// Table columns and title cells of each horizontal page, the table settings,
// and the step that places a page's columns between the margins and fits
// them to the printable width (hiding and narrowing what crosses it).
#include "QpStateInt.h"

#include <algorithm>

namespace mx::qp {
namespace {

std::vector<ColumnRec> g_noColumns;

ColumnRec* Col(int i)
{
    std::vector<ColumnRec>& cols = CurColumns();
    if (i < 0 || static_cast<size_t>(i) >= cols.size())
        return nullptr;
    return &cols[static_cast<size_t>(i)];
}

// Looks at the first cell page whatever the current horizontal page is, unlike CurCells. Null
// means no such cell.
TitleCellRec* Cell0(int i)
{
    PageEngineState& s = State();
    if (s.cellPages.empty() || i < 0 || static_cast<size_t>(i) >= s.cellPages.front().size())
        return nullptr;
    return &s.cellPages.front()[static_cast<size_t>(i)];
}

// The right limit for columns. Column positions are compared with it directly, so they count from
// the left margin and not from the paper's edge.
int Avail()
{
    PageEngineState& s = State();
    return s.nPageWidth - s.nRightMargin - s.nLeftMargin;
}

// Characters that fit in width w, with two characters of padding counted in the column's width.
// For nWidth 240 and nChars 10, w = 100 gives 100 * 12 / 240 = 5, while w = 220 gives 11 and is
// capped at 10. The product is taken in long long so that it cannot overflow an int.
int Fit(const ColumnRec& c, int w)
{
    if (c.nWidth == 0)
        return 0;
    return std::min(c.nChars, static_cast<int>(static_cast<long long>(w) * (c.nChars + 2) / c.nWidth));
}

// A real change of the flag also sets the drawn right edge of all later columns back to their full
// one. Callers that narrow a column must therefore do so after the last call for a column before
// it.
void SetVisible(std::vector<ColumnRec>& cols, int i, int v)
{
    if (i < 0 || static_cast<size_t>(i) >= cols.size() || cols[static_cast<size_t>(i)].bVisible == v)
        return;
    cols[static_cast<size_t>(i)].bVisible = v;
    for (size_t k = static_cast<size_t>(i) + 1; k < cols.size(); ++k)
        cols[k].nDrawRight = cols[k].nRight;
}

void Shift(std::vector<ColumnRec>& cols, int s)
{
    for (ColumnRec& c : cols) {
        c.nLeft += s;
        c.nRight += s;
        c.nDrawRight = c.nRight;
    }
}

void FitToAvail(std::vector<ColumnRec>& cols, int avail)
{
    int L = LastVisibleColumn(cols);
    ColumnRec& cl = cols[static_cast<size_t>(L)];
    int d = cl.nLeft, e = cl.nRight;
    // The last visible column crosses the limit: it stays visible, but is drawn only up to the
    // limit with the characters that fit.
    if (d < avail && avail <= e) {
        cl.nDrawRight = avail;
        cl.nShownChars = Fit(cl, avail - d);
        return;
    }
    // A column that starts exactly at the limit has no width left and is hidden.
    if (d == avail) {
        SetVisible(cols, L, 0);
        cols[static_cast<size_t>(L)].nDrawRight = avail;
        return;
    }
    if (d > avail) {
        int i = L;
        // Hides columns from the right until one starts inside the limit. That one is narrowed
        // below if it reaches the limit, and left alone if it ends before it.
        do {
            cols[static_cast<size_t>(i)].nDrawRight = avail;
            SetVisible(cols, i, 0);
            --i;
        } while (i >= 0 && cols[static_cast<size_t>(i)].nLeft >= avail);
        if (i < 0 || cols[static_cast<size_t>(i)].nRight < avail)
            return;
        cols[static_cast<size_t>(i)].nDrawRight = avail;
        cols[static_cast<size_t>(i)].nShownChars =
            Fit(cols[static_cast<size_t>(i)], avail - cols[static_cast<size_t>(i)].nLeft);
        return;
    }
    // The last visible column ends inside: the paper may have grown.
    cl.nShownChars = cl.nChars;
    cl.nDrawRight = e;
    size_t i = static_cast<size_t>(L) + 1;
    // Brings back columns hidden on narrower paper, at full width, up to the first that crosses
    // the limit.
    for (; i < cols.size(); ++i) {
        SetVisible(cols, static_cast<int>(i), 1);
        cols[i].nShownChars = cols[i].nChars;
        cols[i].nDrawRight = cols[i].nRight;
        if (cols[i].nRight > avail)
            break;
    }
    if (i >= cols.size() || cols[i].nLeft >= avail)
        return;
    // The crossing column starts inside, so it is shown in part.
    cols[i].nDrawRight = avail;
    cols[i].nShownChars = Fit(cols[i], avail - cols[i].nLeft);
}

}  // namespace

std::vector<ColumnRec>& CurColumns()
{
    PageEngineState& s = State();
    if (s.nCurHPage < 0 || static_cast<size_t>(s.nCurHPage) >= s.hPages.size())
        return g_noColumns = {}, g_noColumns;
    return s.hPages[static_cast<size_t>(s.nCurHPage)];
}

// Uses the same index as CurColumns on a separate list, so AddAHPage and AddTittleCellInPage must
// be called in step. Callers have to check for null.
std::vector<TitleCellRec>* CurCells()
{
    PageEngineState& s = State();
    if (s.nCurHPage < 0 || static_cast<size_t>(s.nCurHPage) >= s.cellPages.size())
        return nullptr;
    return &s.cellPages[static_cast<size_t>(s.nCurHPage)];
}

int LastVisibleColumn(const std::vector<ColumnRec>& cols)
{
    // The loop stops at column 1. Column 0 is the answer even when it is hidden or the list is
    // empty, so a caller that indexes with the result must rule out an empty list first.
    for (size_t i = cols.size(); i-- > 1;)
        if (cols[i].bVisible)
            return static_cast<int>(i);
    return 0;
}

void RemoveAllTitleCells()
{
    State().cellPages.clear();
}

void PositionColumns()
{
    PageEngineState& s = State();
    std::vector<ColumnRec>& cols = CurColumns();
    if (cols.empty())
        return;
    // Moves the columns for nTablePos and then fits them. A table past the limit starts at 14
    // whatever the position, except that position 0 leaves it as inserted. Centring evens out both
    // sides: with avail 1800 and a table from 14 to 1214 the shift is (1800 - 1214 - 14) / 2 =
    // 286, giving 300 to 1500. A second call then shifts by 0.
    int avail = Avail();
    int d = cols.front().nLeft, f = cols.back().nRight;
    if (f > avail) {
        if (s.nTablePos == 0)
            return;
        Shift(cols, 14 - d);
    } else if (s.nTablePos == 0) {
        if (d == 14)
            return;
        Shift(cols, 14 - d);
    } else if (s.nTablePos == 1)
        Shift(cols, (avail - f - d) / 2);
    else if (s.nTablePos == 2)
        Shift(cols, avail - f);
    FitToAvail(cols, avail);
}

}  // namespace mx::qp

using namespace mx::qp;

extern "C" {

// The new page is not selected; SetSPInCurPage must do that before InsertCol can fill it.
int AddAHPage()
{
    State().hPages.emplace_back();
    return 1;
}

int AddTittleCellInPage()
{
    State().cellPages.emplace_back();
    return 1;
}

// An index out of range is ignored. The result is the previous page either way, so it does not
// tell whether the change was made.
int SetSPInCurPage(int nPage)
{
    PageEngineState& s = State();
    int old = s.nCurHPage;
    if (nPage >= 0 && static_cast<size_t>(nPage) < s.hPages.size())
        s.nCurHPage = nPage;
    return old;
}

int GetSPInCurPage()
{
    return State().nCurHPage;
}
int GetSPInAllPages()
{
    return static_cast<int>(State().hPages.size());
}

int SetIsHOnePage(int b)
{
    int old = State().bHOnePage;
    State().bHOnePage = b;
    return old;
}

int GetIsHOnePage()
{
    return State().bHOnePage;
}

// The current page index stays as it was, so InsertCol returns 0 until a page exists at that index
// again.
int RemoveColumnStruct()
{
    State().hPages.clear();
    return 1;
}

// Keeps the first page's cells, which GetTittleIntPras and its neighbours read;
// RemoveAllTitleCells drops those too.
int RemoveTitleCell()
{
    PageEngineState& s = State();
    if (s.cellPages.size() > 1)
        s.cellPages.resize(1);
    return 1;
}

int InsertCol(int nLeft, int nRight, int nWidth, int nReserved, const char* lpszTitle, int nChars, int bFixed,
              int nSourceCol)
{
    PageEngineState& s = State();
    if (s.nCurHPage < 0 || static_cast<size_t>(s.nCurHPage) >= s.hPages.size())
        return 0;
    ColumnRec c;
    c.nLeft = nLeft;
    c.nRight = c.nDrawRight = nRight;
    c.nWidth = c.nShownWidth = nWidth;
    c.nChars = c.nShownChars = nChars;
    c.nReserved1 = nReserved;
    c.strTitle = lpszTitle ? lpszTitle : "";
    c.nAlign = s.nWordAlign;
    c.bFixed = bFixed;
    c.nSourceCol = nSourceCol;
    int avail = Avail();
    // A column starting at or past the limit is kept but hidden, so PositionColumns can show it
    // again later.
    if (nLeft >= avail) {
        c.bVisible = 0;
        c.nDrawRight = avail;
    } else if (nRight >= avail) {
        int cw = nChars + 2 > 0 ? nWidth / (nChars + 2) : 0;
        if (cw == 0)
            return 1;
        c.nDrawRight = avail;
        c.nShownWidth = avail - nLeft;
        // Rounded down to an even number of characters. For nWidth 240 and nChars 10, cw is 20;
        // with 110 units left, 110 / 40 = 2 pairs, so 4 characters.
        c.nShownChars = 2 * ((avail - nLeft) / (2 * cw));
    }
    CurColumns().push_back(c);
    return 1;
}

int GetColumnNumber()
{
    return static_cast<int>(CurColumns().size());
}
// Answers 0 when the page has no columns and 1 when it has some, so it must not be read as its
// name suggests.
int ColIsEmpty()
{
    return CurColumns().empty() ? 0 : 1;
}

// Returns the previous alignment; 0 can also mean that there is no such column.
int SetColAlign(int i, int nAlign)
{
    ColumnRec* c = Col(i);
    if (!c)
        return 0;
    int old = c->nAlign;
    c->nAlign = nAlign;
    return old;
}

int GetColAlign(int i)
{
    ColumnRec* c = Col(i);
    return c ? c->nAlign : 0;
}

int GetColumnRealWidth(int i)
{
    ColumnRec* c = Col(i);
    return c ? c->nWidth : 0;
}

// The width in characters; GetColumnRealWidth gives the one in layout units.
int GetColWidth(int i)
{
    ColumnRec* c = Col(i);
    return c ? c->nChars : 0;
}

// The pointer belongs to the column record, so it must not be kept once the title or the column
// list changes.
const char* GetColCellTitle(int i)
{
    ColumnRec* c = Col(i);
    return c ? c->strTitle.c_str() : "";
}

int QPSetAFieldCapital(int i, const char* lpsz)
{
    ColumnRec* c = Col(i);
    if (!c)
        return 0;
    c->strTitle = lpsz ? lpsz : "";
    return 1;
}

int GetSPColFixed(int i)
{
    PageEngineState& s = State();
    if (s.hPages.empty() || i < 0 || static_cast<size_t>(i) >= s.hPages.front().size())
        return 0;
    return s.hPages.front()[static_cast<size_t>(i)].bFixed;
}

// pPos must hold five numbers in the order read here, the same order GetTittleIntPras gives back.
// Each of the three texts may be null and then becomes empty.
int SetTitleCell(const int* pPos, int bSeparable, char** ppTexts)
{
    std::vector<TitleCellRec>* cells = CurCells();
    if (!cells || !pPos)
        return 0;
    TitleCellRec c;
    c.STARTCOL = pPos[0];
    c.INCOL = pPos[1];
    c.STARTROW = pPos[2];
    c.INROW = pPos[3];
    c.SAPINTO = pPos[4];
    c.bSeparable = bSeparable;
    if (ppTexts) {
        c.OBT = ppTexts[0] ? ppTexts[0] : "";
        c.ZBT = ppTexts[1] ? ppTexts[1] : "";
        c.YBT = ppTexts[2] ? ppTexts[2] : "";
    }
    cells->push_back(c);
    return 1;
}

int SearchTitLine()
{
    std::vector<TitleCellRec>* cells = CurCells();
    int n = 0;
    if (cells)
        for (const TitleCellRec& c : *cells)
            n = std::max(n, c.STARTROW);
    return n;
}

// Returns the number of title cells on the first page, not a plain yes or no.
int IsTittleDBLine()
{
    PageEngineState& s = State();
    return s.cellPages.empty() ? 0 : static_cast<int>(s.cellPages.front().size());
}

int* GetTittleIntPras(int i)
{
    // One block shared by all calls: the next call overwrites it. An unknown index gives five
    // zeros.
    static int block[5];
    std::fill(block, block + 5, 0);
    if (TitleCellRec* c = Cell0(i)) {
        block[0] = c->STARTCOL;
        block[1] = c->INCOL;
        block[2] = c->STARTROW;
        block[3] = c->INROW;
        block[4] = c->SAPINTO;
    }
    return block;
}

int GetTittleBSeparable(int i)
{
    TitleCellRec* c = Cell0(i);
    return c ? c->bSeparable : 0;
}

char** GetTittleStrs(int i)
{
    static std::string texts[3];
    static char* ptrs[3];
    TitleCellRec* c = Cell0(i);
    texts[0] = c ? c->OBT : "";
    texts[1] = c ? c->ZBT : "";
    texts[2] = c ? c->YBT : "";
    // Pointers are taken after all three assignments, since an assignment may move a string's
    // buffer. They hold until the next call.
    for (int k = 0; k < 3; ++k)
        ptrs[k] = texts[k].data();
    return ptrs;
}

int SetBorderWidth(int nWidth, int nStyle, int cr)
{
    PageEngineState& s = State();
    int old = s.nBorderWidth;
    // A style outside 0 to 4 leaves both style and width unchanged, but the colour is still taken.
    if (nStyle >= 0 && nStyle <= 4) {
        s.nBorderStyle = nStyle;
        s.nBorderWidth = nWidth;
    }
    s.crBorder = cr;
    return old;
}

// Returns the new value, whereas SetLineDistance and SetColToBottom return the old one.
int SetLineWidth(int n)
{
    return State().nLineWidth = n;
}
int GetLineWidthNoScale()
{
    return State().nLineWidth;
}
int SetLineColor(int cr)
{
    return State().crLine = cr;
}
int SetTablePos(int n)
{
    return State().nTablePos = n;
}
int GetTablePos()
{
    return State().nTablePos;
}

int SetLineDistance(int n)
{
    int old = State().nLineDistance;
    State().nLineDistance = n;
    return old;
}

int SetColToBottom(int n)
{
    int old = State().nColToBottom;
    State().nColToBottom = n;
    return old;
}

int GetAllRowNumber()
{
    return State().nRowCount;
}

}  // extern "C"

// ---- read-back of the laid-out table ----------------------------------------

namespace mx::qp {

// Returns a copy, so later layout changes do not show in it. An index out of range gives an empty
// list.
std::vector<LaidColumn> HPageColumns(int nHPage)
{
    const PageEngineState& s = State();
    std::vector<LaidColumn> out;
    if (nHPage < 0 || static_cast<size_t>(nHPage) >= s.hPages.size())
        return out;
    for (const ColumnRec& c : s.hPages[static_cast<size_t>(nHPage)])
        out.push_back({c.nLeft, c.nRight, c.nWidth, c.nChars, c.nSourceCol, c.bVisible, c.bFixed, c.strTitle});
    return out;
}

std::vector<LaidTitleCell> HPageTitleCells(int nHPage)
{
    const PageEngineState& s = State();
    std::vector<LaidTitleCell> out;
    if (nHPage < 0 || static_cast<size_t>(nHPage) >= s.cellPages.size())
        return out;
    for (const TitleCellRec& c : s.cellPages[static_cast<size_t>(nHPage)])
        out.push_back({c.STARTCOL, c.OBT});
    return out;
}

int GetWordDim() { return State().nWordDim; }

char** GetRecords() { return State().ppCells; }

}  // namespace mx::qp
