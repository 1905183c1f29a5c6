// Page geometry of the layout: paper codes and orientation, margins, the
// page head and foot lines (three texts and an optional rule), the heights
// they reserve and how they are drawn at the top and bottom of every page.
#include "QpBitmaps.h"
#include "QpStateInt.h"

namespace mx::qp {
namespace {

// A paper code with its width and height for orientation 1, in the same unscaled units as
// nPageWidth and nPageHeight.
struct Paper
{
    int code, w, h;
};

// Searched by code, so the order of entries does not matter. Keep codes unique: the search in
// RptSetPage runs to the end and a later duplicate would win.
const Paper kPapers[] = {
    {1, 2080, 2680},
    {2, 2080, 2680},
    {18, 2080, 2680},
    {3, 2720, 4200},
    {4, 4240, 2680},
    {5, 2080, 3440},
    {6, 1320, 2040},
    {7, 1760, 2550},
    {8, 2900, 4090},
    {11, 1410, 1990},
    {12, 2430, 3430},
    {13, 1750, 2460},
    {14, 2080, 3180},
    {41, 2080, 3180},
    {15, 2080, 2640},
    {16, 2460, 3440},
    {17, 2460, 3440},
    {19, 910, 2140},
    {20, 970, 2290},
    {21, 1070, 2520},
    {22, 1130, 2680},
    {23, 1198, 2800},
    {24, 4240, 5470},
    {25, 5510, 8510},
    {26, 8550, 11040},
    {27, 1030, 1890},
    {28, 1550, 2180},
    {29, 3170, 4470},
    {30, 2220, 3130},
    {31, 1070, 1510},
    {32, 1070, 2180},
    {33, 2430, 3420},
    {34, 1690, 2390},
    {35, 1690, 1140},
    {36, 1030, 2190},
    {37, 910, 1790},
    {38, 910, 1530},
    {39, 3700, 2680},
    {40, 2080, 2890},
};

using LineList = std::vector<PageLineRec>;

LineList& Heads()
{
    return State().topPageLines;
}
LineList& Foots()
{
    return State().bottomPageLines;
}

// The pointer points into the list, so use it before any line is inserted or removed.
PageLineRec* Line(LineList& l, int i, int nError)
{
    return LineAt(l, i, nError);
}

// Adding a line this way also switches drawing of the head or foot on; Create leaves that flag as
// it is.
int Append(LineList& l, int* pFlag)
{
    *pFlag = 1;
    return CreateLineAt(l, static_cast<int>(l.size()));
}

int Create(LineList& l, int i)
{
    return CreateLineAt(l, i);
}
int Remove(LineList& l, int i)
{
    return RemoveLineAt(l, i);
}

// The member pointer chooses which text of the record is written, so one function serves the font
// face and all three texts. Null is stored as an empty text; a bad index reports nError and
// answers 0.
int SetText(LineList& l, int i, int nError, std::string PageLineRec::*field, const char* lpsz)
{
    PageLineRec* r = Line(l, i, nError);
    if (!r)
        return 0;
    r->*field = lpsz ? lpsz : "";
    return 1;
}

int SetInt(LineList& l, int i, int nError, int PageLineRec::*field, int v)
{
    PageLineRec* r = Line(l, i, nError);
    if (!r)
        return 0;
    r->*field = v;
    return 1;
}

// Checks the index itself instead of using Line, so that an nError of 0 can mean a silent nullptr.
// The answered pointer lasts only until that text is changed or the list is altered.
const char* GetText(LineList& l, int i, int nError, std::string PageLineRec::*field)
{
    if (i < 0 || static_cast<size_t>(i) >= l.size()) {
        if (nError)
            ReportError(nError);
        return nullptr;
    }
    return (l[static_cast<size_t>(i)].*field).c_str();
}

// Answers the value before the change, so a caller can put it back later. No range is checked.
int Exchange(int& field, int v)
{
    int old = field;
    field = v;
    return old;
}

// The left, centre and right texts of a page line at height y (device units).
void DrawThreeTexts(CDC* pDC, const PageLineRec& L, int y)
{
    PageEngineState& s = State();
    int lm = ScaleLen(s.nLeftMargin), rm = ScaleLen(s.nRightMargin), pw = ScaleLen(s.nPageWidth);
    // Distance of the outer texts from the margins, scaled like the margins themselves.
    int ten = ScaleLen(10);
    int xl = lm + ten;
    DrawTextOut(pDC, static_cast<int>(L.ZBT.size()), L.ZBT.c_str(), xl, y, 0xFFFFFF, 0);
    int wl = TextExtent(pDC, L.ZBT);
    // Centres the text between the margins but pushes it right if it would touch the left one.
    // With lengths unscaled, a left margin of 100 and a left text 900 wide, the centre text starts
    // no earlier than 110 + 900 + 10 = 1020, even if centring gives 950.
    int xc = std::max(lm + CenterByCharWidths(pDC, L.OBT.c_str(), pw - lm - rm), xl + wl + 10);
    DrawTextOut(pDC, static_cast<int>(L.OBT.size()), L.OBT.c_str(), xc, y, 0xFFFFFF, 0);
    int wc = TextExtent(pDC, L.OBT);
    int wr = TextExtent(pDC, L.YBT);
    // Right-aligned unless the centre text is in the way. With page width 2100, margin 100,
    // lengths unscaled and a text 300 wide, it starts at 2100 - (300 + 10 + 100) = 1690. If the
    // centre text ends at 1720, it moves to 1730 and runs past the right margin's edge at 2000.
    int xr = std::max(pw - (wr + ten + rm), xc + wc + 10);
    DrawTextOut(pDC, static_cast<int>(L.YBT.size()), L.YBT.c_str(), xr, y, 0xFFFFFF, 0);
}

// The rule of a page line; nDir is +1 below the texts (head), -1 above (foot).
void DrawRule(CDC* pDC, const PageLineRec& L, int y0, int nDir)
{
    PageEngineState& s = State();
    int x1 = ScaleLen(s.nLeftMargin) + ScaleLen(10);
    int x2 = ScaleLen(s.nPageWidth) - ScaleLen(10) - ScaleLen(s.nRightMargin);
    // Half the thickness, rounded up, for each stroke of the double rule: 5 gives 3, and 1 still
    // gives 1.
    int u = (L.LINE + 1) / 2;
    switch (L.LINESTYLE) {
    case 0:
        DrawPenLine(pDC, x1, y0, x2, y0, ScaleLen(L.LINE), 1, static_cast<COLORREF>(L.COLOR));
        break;
    case 1:
        DrawPenLine(pDC, x1, y0, x2, y0, ScaleLen(u), 1, static_cast<COLORREF>(L.COLOR));
        // The second stroke lies on the side away from the texts, so the double rule grows outward
        // from them in both head and foot.
        DrawPenLine(pDC, x1, y0 + nDir * ScaleLen(7), x2, y0 + nDir * ScaleLen(7), ScaleLen(u), 1,
                    static_cast<COLORREF>(L.COLOR));
        break;
    case 2:
        // The pattern styles take neither LINE nor COLOR; there LINE only decides, in the callers,
        // whether a rule is drawn.
        FillPatternBand(pDC, x1, y0, x2, kBandBitmap134);
        break;
    case 3:
        FillPatternBand(pDC, x1, y0, x2, kBandBitmap131);
        break;
    case 4:
        FillPatternBand(pDC, x1, y0, x2, kBandBitmap130);
        break;
    default:
        break;
    }
}

}  // namespace

// Draws only the first line of the list, however many it holds, and needs both the flag and a
// line. The font set by SetDispWordNo must stay in place until the texts and rule are done;
// DeselectWordNo then ends its use.
void DrawPageHead(CDC* pDC)
{
    PageEngineState& s = State();
    if (!s.bDrawPageHead || s.topPageLines.empty())
        return;
    const PageLineRec& L = s.topPageLines.front();
    SetDispWordNo(pDC, L.ZH - s.nWordDim, L.ZT.c_str());
    int H = 0;
    // Measured after SetDispWordNo because the rule's position below the texts depends on this
    // line's font.
    GetTextHeight(pDC, nullptr, &H);
    // nCurY is shared engine state and stays unscaled; only the local y is scaled for drawing. The
    // default margin 0 and indent 50 give 50.
    s.nCurY = s.nTopMargin + s.nTopPageLineIndent;
    int y = ScaleLen(s.nCurY);
    DrawThreeTexts(pDC, L, y);
    // Below the text height plus half the line distance, rounded up. With y 50, a scaled distance
    // of 10 and H 40, the rule is at 50 + 5 + 40 = 95.
    if (L.LINE)
        DrawRule(pDC, L, y + (ScaleLen(s.nLineDistance) + 1) / 2 + H, 1);
    DeselectWordNo(pDC);
}

void DrawPageFoot(CDC* pDC)
{
    PageEngineState& s = State();
    if (!s.bDrawPageFoot || s.bottomPageLines.empty())
        return;
    const PageLineRec& L = s.bottomPageLines.front();
    SetDispWordNo(pDC, L.ZH - s.nWordDim, L.ZT.c_str());
    // Counts up from the lower page edge, taking off the height of the base font. A page of 2970
    // with indent 50, margin 0 and a font height of 40 gives 2880.
    s.nCurY = s.nPageHeight - s.nBottomPageLineIndent - FontSizeHeight(s.nBaseFontSize) - s.nBottomMargin;
    int y = ScaleLen(s.nCurY);
    DrawThreeTexts(pDC, L, y);
    if (L.LINE)
        DrawRule(pDC, L, y - ScaleLen(s.nLineDistance) - 1, -1);
    DeselectWordNo(pDC);
}

}  // namespace mx::qp

using namespace mx::qp;

extern "C" {

// Takes unscaled units and answers the previous width, also unscaled, so the answer can be passed
// back here; GetPageWidth answers a scaled length and is no match for it.
int SetPageWidth(int n)
{
    return Exchange(State().nPageWidth, n);
}
int SetPageHeight(int n)
{
    return Exchange(State().nPageHeight, n);
}
int GetPageWidth()
{
    return ScaleLen(State().nPageWidth);
}
int GetPageHeight()
{
    return ScaleLen(State().nPageHeight);
}
int GetPageWidthNoScale()
{
    return State().nPageWidth;
}
int GetPageHeightNoScale()
{
    return State().nPageHeight;
}
// Only stores the code. RptSetPage works from its own argument and does not read this value.
int SetPgSize(int n)
{
    return Exchange(State().nPgSize, n);
}
int GetPgSize()
{
    return State().nPgSize;
}
// Does not turn the page by itself; the width and height change only when RptSetPage runs
// afterwards.
int SetOrientation(int n)
{
    return Exchange(State().nOrientation, n);
}
int GetOrientation()
{
    return State().nOrientation;
}

// Sets the page size from a paper code and the stored orientation, so call SetOrientation first; a
// value other than 1 or 2 leaves the page unchanged.
void RptSetPage(int nCode)
{
    PageEngineState& s = State();
    if (s.nOrientation != 1 && s.nOrientation != 2)
        return;
    // Used for codes that are not in the table, such as 9. It equals the default page of 2100 by
    // 2970 less the 70 and 110 taken off below.
    int w = 2030, h = 2860;
    if (nCode == 0) {
        // Code 0 keeps a custom size and takes 70 off the width and 110 off the height. For 2100
        // by 2970, orientation 1 gives 2030 by 2860 and orientation 2 gives 2860 by 2030. The
        // result replaces the input, so set the full upright size again before each such call.
        int cw = s.nPageWidth, ch = s.nPageHeight;
        if (s.nOrientation == 1)
            s.nPageWidth = cw - 70, s.nPageHeight = ch - 110;
        else
            s.nPageWidth = ch - 110, s.nPageHeight = cw - 70;
        return;
    }
    for (const Paper& p : kPapers)
        if (p.code == nCode)
            w = p.w, h = p.h;
    if (s.nOrientation == 2)
        std::swap(w, h);
    s.nPageWidth = w;
    s.nPageHeight = h;
}

int SetPageLeftMargin(int n)
{
    return Exchange(State().nLeftMargin, n);
}
int SetPageRightMargin(int n)
{
    return Exchange(State().nRightMargin, n);
}
int SetPageTopMargin(int n)
{
    return Exchange(State().nTopMargin, n);
}
int SetPageBottomMargin(int n)
{
    return Exchange(State().nBottomMargin, n);
}
int GetPageLeftMarginNoScale()
{
    return State().nLeftMargin;
}
int GetPageRightMarginNoScale()
{
    return State().nRightMargin;
}
int GetPageTopMarginNoScale()
{
    return State().nTopMargin;
}
int GetPageBottomMarginNoScale()
{
    return State().nBottomMargin;
}
int SetSpaceToTitle(int n)
{
    return Exchange(State().nSpaceToTitle, n);
}
int SetSpaceToBottom(int n)
{
    return Exchange(State().nSpaceToBottom, n);
}
// A setter despite its name, and it answers the new value, not the previous one as the Exchange
// setters do.
int IsDrawPageHead(int b)
{
    return State().bDrawPageHead = b;
}
int IsDrawPageFoot(int b)
{
    return State().bDrawPageFoot = b;
}
int GetDrawPageHead()
{
    return State().bDrawPageHead;
}
int GetDrawPageFoot()
{
    return State().bDrawPageFoot;
}
// The height is only stored here; DrawPageHead places its texts by the top margin and the indent.
int SetTopPageLineHeight(int n)
{
    return Exchange(State().nTopPageLineHeight, n);
}
int SetBottomPageLineHeight(int n)
{
    return Exchange(State().nBottomPageLineHeight, n);
}
int SetTopPageLineIndent(int n)
{
    return Exchange(State().nTopPageLineIndent, n);
}
int SetBottomPageLineIndent(int n)
{
    return Exchange(State().nBottomPageLineIndent, n);
}
int GetTopPageLineHeight()
{
    return ScaleLen(State().nTopPageLineHeight);
}
int GetBottomPageLineHeight()
{
    return ScaleLen(State().nBottomPageLineHeight);
}
int GetTopPageLineIndent()
{
    return ScaleLen(State().nTopPageLineIndent);
}
int GetBottomPageLineIndent()
{
    return ScaleLen(State().nBottomPageLineIndent);
}
int GetTopPageLineHeightNoScale()
{
    return State().nTopPageLineHeight;
}
int GetBottomPageLineHeightNoScale()
{
    return State().nBottomPageLineHeight;
}
int GetTopPageLineIndentNoScale()
{
    return State().nTopPageLineIndent;
}
int GetBottomPageLineIndentNoScale()
{
    return State().nBottomPageLineIndent;
}

int AppendTopPageLine()
{
    return Append(Heads(), &State().bDrawPageHead);
}
int AppendBottomPageLine()
{
    return Append(Foots(), &State().bDrawPageFoot);
}
// Since only the first line is drawn, inserting at 0 replaces what appears on the page. Drawing is
// not switched on; that takes AppendTopPageLine or IsDrawPageHead.
int CreateTopPageLine(int i)
{
    return Create(Heads(), i);
}
int CreateBottomPageLine(int i)
{
    return Create(Foots(), i);
}
int RemoveTopPageLine(int i)
{
    return Remove(Heads(), i);
}
int RemoveBottomPageLine(int i)
{
    return Remove(Foots(), i);
}

// Clears the flag as well, which RemoveTopPageLine does not do even when it removes the last line.
int RemoveAllTopPageLines()
{
    Heads().clear();
    State().bDrawPageHead = 0;
    return 1;
}

int RemoveAllBottomPageLines()
{
    Foots().clear();
    State().bDrawPageFoot = 0;
    return 1;
}

// Throughout these accessors a bad index is reported as 33 for head lines and 34 for foot lines.
int SetTopPageLineZH(int i, int n)
{
    return SetInt(Heads(), i, 33, &PageLineRec::ZH, n);
}
int SetBottomPageLineZH(int i, int n)
{
    return SetInt(Foots(), i, 34, &PageLineRec::ZH, n);
}
int SetTopPageFontface(int i, const char* p)
{
    return SetText(Heads(), i, 33, &PageLineRec::ZT, p);
}
int SetBottomPageFontface(int i, const char* p)
{
    return SetText(Foots(), i, 34, &PageLineRec::ZT, p);
}
int SetTopPageLineZbt(int i, const char* p)
{
    return SetText(Heads(), i, 33, &PageLineRec::ZBT, p);
}
int SetTopPageLineObt(int i, const char* p)
{
    return SetText(Heads(), i, 33, &PageLineRec::OBT, p);
}
int SetTopPageLineYbt(int i, const char* p)
{
    return SetText(Heads(), i, 33, &PageLineRec::YBT, p);
}
int SetBottomPageLineZbt(int i, const char* p)
{
    return SetText(Foots(), i, 34, &PageLineRec::ZBT, p);
}
int SetBottomPageLineObt(int i, const char* p)
{
    return SetText(Foots(), i, 34, &PageLineRec::OBT, p);
}
int SetBottomPageLineYbt(int i, const char* p)
{
    return SetText(Foots(), i, 34, &PageLineRec::YBT, p);
}
// The value is both switch and thickness: 0 draws no rule.
int SetTopPageLineLine(int i, int n)
{
    return SetInt(Heads(), i, 33, &PageLineRec::LINE, n);
}
int SetBottomPageLineLine(int i, int n)
{
    return SetInt(Foots(), i, 34, &PageLineRec::LINE, n);
}

// Style and colour have no visible effect while the line's LINE is 0.
void SetTopPageLineStyles(int i, int nStyle, int cr)
{
    if (PageLineRec* r = Line(Heads(), i, 33))
        r->LINESTYLE = nStyle, r->COLOR = cr;
}

void SetBottomPageLineStyles(int i, int nStyle, int cr)
{
    if (PageLineRec* r = Line(Foots(), i, 34))
        r->LINESTYLE = nStyle, r->COLOR = cr;
}

const char* GetTopPageLineObt(int i)
{
    return GetText(Heads(), i, 33, &PageLineRec::OBT);
}
const char* GetTopPageLineYbt(int i)
{
    return GetText(Heads(), i, 33, &PageLineRec::YBT);
}
const char* GetBottomPageLineZbt(int i)
{
    return GetText(Foots(), i, 34, &PageLineRec::ZBT);
}
const char* GetBottomPageLineObt(int i)
{
    // Passes 0, so a missing line answers nullptr without an error report, unlike the neighbouring
    // getters.
    return GetText(Foots(), i, 0, &PageLineRec::OBT);
}
const char* GetBottomPageLineYbt(int i)
{
    return GetText(Foots(), i, 34, &PageLineRec::YBT);
}

// Answers -1 for a missing line, after error 34 is reported.
int GetBottomPageLineZH(int i)
{
    PageLineRec* r = Line(Foots(), i, 34);
    return r ? r->ZH : -1;
}

int GetBottomPageLineLine(int i)
{
    PageLineRec* r = Line(Foots(), i, 34);
    return r ? r->LINE : -1;
}

}  // extern "C"
