// Column layout: measures the columns in the base font, fits them to the
// printable width (smaller font sizes, then growing by tenths of a
// millimetre), places them by the table position, and, for reports with
// fixed columns, spreads them over horizontal pages with their title cells.
#include "ColumnLayout.h"

#include "MxCodePage.h"
#include "Report.h"
#include "qp.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace mx::lite {
namespace {

// Gap added after each column in the totals, the last one included, so three columns of 100 come
// to 354.
const int kGap = 18;

// Pairs of column and alignment, kept in call order from SetColWordAlign until ClearColumnAligns
// empties them; one queue serves the whole process.
std::vector<std::pair<int, int>>& AlignQueue()
{
    static std::vector<std::pair<int, int>> q;
    return q;
}

int Avail()
{
    return GetPageWidthNoScale() - GetPageLeftMarginNoScale() - GetPageRightMarginNoScale();
}

// Character heights of the size numbers the shrinking passes (1 to 16).
int HeightOf(int nSize)
{
    return FontSizeHeight(nSize);
}

// The width comes back in the DC's current map mode, which FitColumns sets to tenths of a
// millimetre first. The font is deselected before each return, so calls never nest.
int Measure(CDC* pDC, int nSize, const std::string& text)
{
    SetDispWordNo(pDC, nSize, GetBaseFontFace());
    int w = text.empty() ? 0 : pDC->GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    DeselectWordNo(pDC);
    return w;
}

// Measures every column's text at a size; answers the total with gaps.
int MeasureAll(CDC* pDC, int nSize, const std::vector<std::string>& texts, int* pOut)
{
    // pOut receives the bare widths and needs one entry per text; only the total carries the gaps.
    int total = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        pOut[i] = Measure(pDC, nSize, texts[i]);
        total += pOut[i] + kGap;
    }
    return total;
}

// Makes a sample text of n bytes to measure. A null title starts as "D", so n = 4 gives "DAAA"; a
// negative n gives an empty text.
std::string PadText(const char* lpsz, int n)
{
    std::string s = lpsz ? lpsz : "D";
    if (n < 0)
        n = 0;
    if (static_cast<int>(s.size()) > n)
        s = mx::CutBytes(s, static_cast<size_t>(n));
    while (static_cast<int>(s.size()) < n)
        s += 'A';
    return s;
}

// Pixel width of one character of the system's default GUI font.
int GuiCharWidth(CDC* pDC)
{
    LOGFONT lf{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    if (lf.lfWidth > 0)
        return lf.lfWidth;
    CFont f;
    f.CreateFontIndirect(&lf);
    // The average width must be in pixels because FitColumns divides pixel widths by it, and the
    // caller's map mode is metric at this point.
    int mode = pDC->SetMapMode(MM_TEXT);
    HGDIOBJ old = ::SelectObject(pDC->m_hDC, f.m_hObject);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    ::SelectObject(pDC->m_hDC, old);
    pDC->SetMapMode(mode);
    // Never answers 0, since FitColumns uses the result as a divisor.
    return tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 6;
}

// Shrinks the base font until the total fits, then grows it back in steps of
// 0.1 mm; answers the fitted total or 0 when the limit is reached.
int Shrink(CDC* pDC, const std::vector<std::string>& texts, int* pOut, bool bPixel, int avail)
{
    int base = GetBaseFontSize();
    int limit = bPixel ? 14 : 15;
    int size = base, total = 0;
    // The base size itself was already found too wide, so the search starts one number higher.
    // With base 10 and a limit of 15 it tries 11 to 14.
    for (size = base + 1;; ++size) {
        if (size >= limit) {
            // The widths are still filled in at the fallback size, but the 0 returned makes
            // FitColumns give up before it touches the existing columns.
            if (!bPixel)
                MeasureAll(pDC, Layout().nFallbackSize, texts, pOut);
            return 0;
        }
        total = MeasureAll(pDC, size, texts, pOut);
        if (total <= avail)
            break;
    }
    int special = 0;
    if (total < avail) {
        if (!bPixel) {
            // With widths given in characters, the growth also stops once the height is back at
            // that of the base size. The loop after it undoes the step that went past the
            // available width.
            while (HeightOf(size) + special < HeightOf(base)) {
                SetSpecialWid(++special);
                total = MeasureAll(pDC, size, texts, pOut);
                if (total >= avail)
                    break;
            }
            while (total > avail) {
                SetSpecialWid(--special);
                total = MeasureAll(pDC, size, texts, pOut);
            }
        } else {
            // With pixel widths no height caps the growth: it runs until the width is reached,
            // then goes back at least one step and on until the total fits or no extra is left.
            while (total < avail) {
                SetSpecialWid(++special);
                total = MeasureAll(pDC, size, texts, pOut);
            }
            if (special > 0)
                do {
                    SetSpecialWid(--special);
                    total = MeasureAll(pDC, size, texts, pOut);
                } while (total > avail && special > 0);
        }
    }
    // Must run before size replaces the base size. From base 10 to size 12 the value recorded is
    // -2.
    Setworddim(base - size);
    SetBaseFontSize(size);
    SetIsHOnePage(1);
    return total;
}

// The estimate of the width with the fixed columns repeated on every page.
int SplitTotal(int total, const int* w, int nCount, int avail)
{
    int fixed = 0;
    for (int i = 0; i < nCount; ++i)
        if (Layout().pFixedCols && Layout().pFixedCols[i])
            fixed += w[i];
    for (int guard = 0; guard < 1000; ++guard) {
        int pages = (total + avail - 1) / avail;
        if (total <= pages * avail)
            break;
        total += fixed;
    }
    SetIsHOnePage(0);
    return total;
}

// A title cell of horizontal page 0, copied before the pages are made.
struct CellCopy
{
    // STARTCOL counts from 0 and STARTROW from 1, row 1 being the top of the title. INCOL is the
    // number of columns the cell spans.
    int bSeparable = 0, SAPINTO = 0, STARTROW = 0, INROW = 0, STARTCOL = 0, INCOL = 0;
    std::string OBT, ZBT, YBT;
};

// Title-cell walks over the copied title cells of page 0.
struct Walk
{
    // Points at the caller's vector, which has to outlive the walk. maxrow is the title row in
    // which a single-column cell belongs to one column only.
    std::vector<CellCopy>* pT;
    int maxrow;

    void Set(const CellCopy& c, int startCol, int inCol) const
    {
        // Same order as the numbers GetTittleIntPras hands out in SplitColumns. The texts are
        // copied because SetTitleCell takes writable pointers and the cells are used again on
        // later pages.
        int pos[5] = {startCol, inCol, c.STARTROW, c.INROW, c.SAPINTO};
        std::string o = c.OBT, z = c.ZBT, y = c.YBT;
        char* texts[3] = {o.data(), z.data(), y.data()};
        SetTitleCell(pos, c.bSeparable, texts);
    }

    // Writes cells from p on for column r in slot m, and answers the first cell left over. With a
    // top cell over columns 1 and 2 and two cells below it, column 1 takes the top cell and its
    // own lower cell; the call for column 2 starts at the remaining one.
    size_t Forward(size_t p, int r, int s, int m) const
    {
        std::vector<CellCopy>& T = *pT;
        for (; p < T.size(); ++p) {
            const CellCopy& c = T[p];
            if (c.STARTROW == 1 && c.STARTCOL != s)
                break;
            if (c.INCOL == 1 && c.STARTROW == maxrow && c.STARTCOL != r)
                break;
            Set(c, c.STARTCOL <= r ? m : c.STARTCOL - r, c.INCOL);
        }
        return p;
    }

    // Used when a page opens inside a title group: goes back from cell p to the group's top cell
    // and repeats the headings, cut to the columns from t on. A top cell at column 2 spanning 4
    // has 4 - 4 + 2 = 2 columns left when t is 4.
    size_t Backward(size_t p, int t, int m) const
    {
        std::vector<CellCopy>& T = *pT;
        size_t i = p;
        for (;; --i) {
            const CellCopy& c = T[i];
            if (c.STARTROW == 1) {
                if (c.INCOL > 1 && c.STARTCOL <= t)
                    Set(c, m, c.INCOL - t + c.STARTCOL);
                else
                    Set(c, c.STARTCOL, c.INCOL);
                break;
            }
            // Columns of this cell still at or after t; a neighbour that ends before t gets 0 or
            // less and is left out.
            int span = c.STARTCOL + c.INCOL - t;
            if (span > 0)
                Set(c, c.STARTCOL <= t ? m : c.STARTCOL - t, span);
            // The index is unsigned, so stepping below 0 would wrap round.
            if (i == 0)
                break;
        }
        return p + 1;
    }
};

}  // namespace

// One state for all layouts. A null pFixedCols means no fixed columns; otherwise it is read once
// per column and needs that many entries.
LayoutState& Layout()
{
    static LayoutState s;
    return s;
}

void ClearColumnAligns()
{
    AlignQueue().clear();
}

// Works on page 0, then returns to the page that was current. Pairs go in call order, so the last
// one queued for a column is set last; without bClear they stay for another run.
void ApplyColumnAligns(bool bClear)
{
    int saved = SetSPInCurPage(0);
    for (const auto& [col, align] : AlignQueue())
        SetColAlign(col, align);
    SetSPInCurPage(saved);
    if (bClear)
        ClearColumnAligns();
}

// In width mode 0 pWidths holds character counts and pOut1 gets the measured widths, pOut2 staying
// untouched. In the other modes pWidths holds pixels, pOut1 gets character counts and pOut2 the
// widths. Answers the total with gaps, or 0 for no layout, also when there are no columns.
int FitColumns(CDC* pDC, char** ppTitles, int nCount, const int* pWidths, int* pOut1, int* pOut2, int nWidthMode)
{
    // Clears what an earlier Shrink left behind, which would otherwise distort the first
    // measurement.
    Setworddim(0);
    SetSpecialWid(0);
    int mode = pDC->SetMapMode(MM_LOMETRIC);
    int avail = Avail();
    int total = 0;
    std::vector<std::string> texts(static_cast<size_t>(std::max(0, nCount)));
    int* measured = pOut1;
    bool bPixel = nWidthMode != 0;
    if (!bPixel) {
        for (int i = 0; i < nCount; ++i)
            texts[static_cast<size_t>(i)] = std::string(static_cast<size_t>(std::max(0, pWidths[i])), 'A');
        total = MeasureAll(pDC, GetBaseFontSize(), texts, pOut1);
    } else {
        int cw = GuiCharWidth(pDC);
        measured = pOut2;
        for (int i = 0; i < nCount; ++i) {
            // Rounds down: 80 pixels at 6 per character count as 13 characters.
            pOut1[i] = pWidths[i] / cw;
            SIZE sz = {pWidths[i], 0};
            pDC->DPtoLP(&sz);
            pOut2[i] = std::abs(sz.cx);
            total += pOut2[i] + kGap;
            // These texts matter only if Shrink has to measure; the first total rests on the pixel
            // widths.
            texts[static_cast<size_t>(i)] = PadText(ppTitles ? ppTitles[i] : nullptr, pOut1[i]);
        }
    }
    if (total <= avail) {
        Setworddim(0);
        SetIsHOnePage(1);
    } else if (Layout().bShrinkToFit)
        total = Shrink(pDC, texts, measured, bPixel, avail);
    else {
        int need = 0, widest = 0;
        for (int i = 0; i < nCount; ++i) {
            if (Layout().pFixedCols && Layout().pFixedCols[i])
                need += measured[i] + kGap;
            else
                widest = std::max(widest, measured[i] + kGap);
        }
        // Each page must hold the fixed columns and at least the widest other one. An exact fit is
        // refused too: 1500 + 400 against 1900 gives 0.
        if (!bPixel && need + widest >= avail)
            total = 0;
        else
            total = SplitTotal(total, measured, nCount, avail);
    }
    pDC->SetMapMode(mode);
    if (total == 0)
        return 0;
    // Reached only on success, so a failed fit leaves the previous columns and titles in place.
    // The new page is the page 0 that PlaceColumns fills.
    RemoveColumnStruct();
    RemoveTitleCell();
    AddAHPage();
    return total;
}

int PlaceColumns(char** ppTitles, int nCount, const int* pChars, int nTotal, const int* pWidths)
{
    int avail = Avail();
    int pos = GetTablePos();
    // With 1900 available and a total of 1500, the table starts at 2, 200 or 400 for left, centre
    // and right; a table that is too wide starts at 2.
    int x0 = pos == 0   ? 2
             : pos == 1 ? (avail >= nTotal ? (avail - nTotal) / 2 : 2)
                        : (avail >= nTotal ? avail - nTotal : 2);
    SetSPInCurPage(0);
    int x = x0;
    for (int i = 0; i < nCount; ++i) {
        // Shrinking puts everything on one page, so no column needs to be marked for repeating.
        int fixed = Layout().bShrinkToFit ? 0 : (Layout().pFixedCols ? Layout().pFixedCols[i] : 0);
        InsertCol(x, x + pWidths[i], pWidths[i], 1, ppTitles ? ppTitles[i] : nullptr, pChars[i], fixed, i);
        x += pWidths[i] + kGap;
    }
    return 1;
}

int LayoutColumns(CDC* pDC, char** ppTitles, int nCount, const int* pWidths, int nWidthMode)
{
    std::vector<int> out1(static_cast<size_t>(std::max(0, nCount))), out2(out1.size());
    int total = FitColumns(pDC, ppTitles, nCount, pWidths, out1.data(), out2.data(), nWidthMode);
    if (total == 0)
        return 0;
    // The two modes swap roles: character counts come from pWidths or out1, drawn widths from out1
    // or out2.
    if (nWidthMode == 0)
        PlaceColumns(ppTitles, nCount, pWidths, total, out1.data());
    else
        PlaceColumns(ppTitles, nCount, out1.data(), total, out2.data());
    return 1;
}

int SplitColumns(CDC*)
{
    // Everything needed is read from page 0 before any other page is selected. Page 0 keeps the
    // full table; the split pages start at 1.
    SetSPInCurPage(0);
    int n = GetColumnNumber();
    std::vector<int> fixed(static_cast<size_t>(n)), w(fixed.size()), chars(fixed.size());
    std::vector<std::string> title(fixed.size());
    int fixedWidth = 0;
    for (int i = 0; i < n; ++i) {
        fixed[static_cast<size_t>(i)] = GetSPColFixed(i);
        w[static_cast<size_t>(i)] = GetColumnRealWidth(i);
        chars[static_cast<size_t>(i)] = GetColWidth(i);
        title[static_cast<size_t>(i)] = GetColCellTitle(i);
        if (fixed[static_cast<size_t>(i)])
            fixedWidth += w[static_cast<size_t>(i)] + kGap;
    }
    int cells = IsTittleDBLine();
    // Fixed columns, each with the index of its title cell in T; without title cells the index is
    // 0 and is not used.
    std::vector<std::pair<int, size_t>> F;
    std::vector<CellCopy> T;
    int maxrow = 0;
    if (cells == 0) {
        for (int i = 0; i < n; ++i)
            if (fixed[static_cast<size_t>(i)])
                F.emplace_back(i, 0);
    } else {
        maxrow = SearchTitLine();
        for (int d = 0; d < cells; ++d) {
            CellCopy c;
            c.bSeparable = GetTittleBSeparable(d);
            int* pos = GetTittleIntPras(d);
            c.STARTCOL = pos[0];
            c.INCOL = pos[1];
            c.STARTROW = pos[2];
            c.INROW = pos[3];
            c.SAPINTO = pos[4];
            char** s = GetTittleStrs(d);
            c.OBT = s[0];
            c.ZBT = s[1];
            c.YBT = s[2];
            T.push_back(c);
            // Only a cell one column wide identifies a fixed column; a heading spanning several
            // does not.
            if (c.INCOL == 1 && c.STARTCOL >= 0 && c.STARTCOL < n && fixed[static_cast<size_t>(c.STARTCOL)])
                F.emplace_back(c.STARTCOL, static_cast<size_t>(d));
        }
    }
    Walk walk{&T, maxrow};
    int avail = Avail();
    // j is the next column to count into a page, c the next to place, fi the fixed columns already
    // passed in their own position, and p the next title cell to write.
    int j = 0, c = 0, fi = 0;
    size_t p = 0;
    for (int k = 1; c < n && k < 1000; ++k) {
        AddAHPage();
        if (cells)
            AddTittleCellInPage();
        SetSPInCurPage(k);
        // Fixed columns are charged to every page up front. With 1000 available, 200 fixed and
        // others of 300, two others fit (800); the third makes 1100 and is handed back for the
        // next page.
        int used = fixedWidth;
        int slots = static_cast<int>(F.size());
        if (used <= avail) {
            while (j < n) {
                if (!fixed[static_cast<size_t>(j)]) {
                    ++slots;
                    used += w[static_cast<size_t>(j)] + kGap;
                }
                ++j;
                if (used > avail)
                    break;
            }
            if (used > avail && j <= n) {
                --j;
                --slots;
                used -= w[static_cast<size_t>(j)] + kGap;
            }
        }
        int pos = GetTablePos();
        int x0 = pos == 0 ? 2 : pos == 1 ? (avail - used) / 2
                                         : avail - used;
        int x = x0, placed = 0;
        size_t a = 0;
        std::pair<int, size_t> cur{-1, 0};
        if (!F.empty()) {
            cur = F[0];
            a = F[0].first >= c ? 1 : 0;
        }
        // Here the gap goes before every slot but the first, and x moves on with each column.
        auto place = [&](int m, int col) {
            if (m > 0)
                x += kGap;
            size_t u = static_cast<size_t>(col);
            InsertCol(x, x + w[u], w[u], 1, title[u].c_str(), chars[u], fixed[u], col);
            x += w[u];
        };
        bool bProgress = false;
        for (int m = 0; m < slots; ++m) {
            if (!F.empty() && cur.first < c && a < F.size())
                cur = F[a++];
            // When all fixed columns have had their turn, c + 1 makes the test below true, so the
            // remaining slots go to column c.
            int curCol = F.empty() || static_cast<size_t>(placed) >= F.size() ? c + 1 : cur.first;
            bool bFixedPlaced = false;
            int fixedCol = -1;
            size_t fixedCell = 0;
            if (c < curCol) {
                // Column c may take the slot only if the slots after it cover the fixed columns
                // still in F. With 5 slots and 2 such columns, m = 2 passes (2 left) and m = 3
                // does not.
                if (F.empty() || slots - m - 1 >= static_cast<int>(F.size() - a)) {
                    if (c >= n)
                        break;
                    place(m, c);
                    bProgress = true;
                    if (cells && p < T.size()) {
                        int t = T[p].STARTCOL;
                        // The first slot after the fixed columns on a later page may fall inside a
                        // title group, whose upper headings must then be repeated.
                        if (k > 1 && m == fi && T[p].STARTROW > 1 && c == t)
                            p = walk.Backward(p, t, m);
                        else if (!(k > 1 && m == fi && T[p].STARTROW > 1))
                            p = walk.Forward(p, t, c, m);
                    }
                    ++c;
                    continue;
                }
                cur = F[a++];
                bFixedPlaced = true;
            } else {
                ++placed;
                bFixedPlaced = true;
            }
            if (bFixedPlaced) {
                fixedCol = cur.first;
                fixedCell = cur.second;
                place(m, fixedCol);
                size_t end = fixedCell;
                if (cells && fixedCell < T.size()) {
                    const CellCopy& td = T[fixedCell];
                    if (m == 0 && td.STARTROW > 1 && td.STARTCOL == fixedCol)
                        end = walk.Backward(fixedCell, fixedCol, 0);
                    else
                        end = walk.Forward(fixedCell, fixedCol, td.STARTROW == 1 ? td.STARTCOL : fixedCol, m);
                }
                // The fixed column stands at its own position here, so the column and title cell
                // counters move past it; a mere repeat leaves them alone.
                if (fixedCol == c) {
                    ++c;
                    ++fi;
                    p = std::max(end, fixedCell);
                    bProgress = true;
                }
            }
        }
        // A page that took no new column would be followed by others just like it, up to the page
        // cap.
        if (!bProgress)
            break;
    }
    SetSPInCurPage(1);
    return 1;
}

}  // namespace mx::lite

// Only queues the setting; it reaches the columns when ApplyColumnAligns runs, so it may be called
// before they exist.
extern "C" void SetColWordAlign(int nCol, int nAlign)
{
    mx::lite::AlignQueue().emplace_back(nCol, nAlign);
}
