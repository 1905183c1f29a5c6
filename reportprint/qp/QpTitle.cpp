// Title lines above and below the table: their two lists, the heights they
// reserve for the page count, and their drawing aligned to the table's edges,
// with the rule under the first line and the page number on the last.
#include "MxFormat.h"
#include "QpStateInt.h"

#include <algorithm>

namespace mx::qp {
namespace {

using TitleList = std::vector<TitleLineRec>;

TitleList& Tops()
{
    return State().topTitles;
}
TitleList& Bottoms()
{
    return State().bottomTitles;
}

TitleLineRec* Line(TitleList& l, int i, int nError)
{
    return LineAt(l, i, nError);
}
int Create(TitleList& l, int i)
{
    return CreateLineAt(l, i);
}
int Remove(TitleList& l, int i)
{
    return RemoveLineAt(l, i);
}

int SetText(TitleList& l, int i, int nError, std::string TitleLineRec::*f, const char* p)
{
    TitleLineRec* r = Line(l, i, nError);
    if (!r)
        return 0;
    r->*f = p ? p : "";
    return 1;
}

int SetZH(TitleList& l, int i, int nError, int n)
{
    TitleLineRec* r = Line(l, i, nError);
    if (!r)
        return 0;
    r->ZH = n;
    return 1;
}

// The table edges of the current horizontal page in device units.
struct Edges
{
    int X, XR, W;
};

Edges TableEdges()
{
    PageEngineState& s = State();
    int lm = ScaleLen(s.nLeftMargin);
    std::vector<ColumnRec>& cols = CurColumns();
    if (cols.empty()) {
        int w = s.nPageWidth - s.nLeftMargin - s.nRightMargin;
        return {lm, lm + s.nWinScale * w / 100, s.nWinScale * w / 100 + 1};
    }
    const ColumnRec& c0 = cols.front();
    const ColumnRec& cl = cols[static_cast<size_t>(LastVisibleColumn(cols))];
    return {s.nWinScale * c0.nLeft / 100 + lm, s.nWinScale * cl.nDrawRight / 100 + lm,
            (cl.nDrawRight - c0.nLeft) * s.nWinScale / 100 + 1};
}

int Len(const std::string& t)
{
    return static_cast<int>(t.size());
}

void Out(CDC* pDC, const std::string& t, int x, int y)
{
    DrawTextOut(pDC, Len(t), t.c_str(), x, y, 0xFFFFFF, 0);
}

// After a text drawn at x: where the next may start (one average character on).
int NextAfter(int x, int w, const std::string& t)
{
    return t.empty() ? x + w : x + w + w / Len(t);
}

int SelectLine(CDC* pDC, const TitleLineRec& L)
{
    SetDispWordNo(pDC, L.ZH - State().nWordDim, L.ZT.c_str());
    int H = 0;
    GetTextHeight(pDC, nullptr, &H);
    return H;
}

void DrawTitleRule(CDC* pDC, const TitleLineRec& L, bool bFirst, const Edges& e)
{
    PageEngineState& s = State();
    int ld = ScaleLen(s.nLineDistance);
    int y = ScaleLen(s.nCurY);
    int H = SelectLine(pDC, L);
    Out(pDC, L.ZBT, e.X, y);
    int wl = TextExtent(pDC, L.ZBT);
    int wc = TextExtent(pDC, L.OBT);
    int x = std::max(e.X + CenterOffset(wc, e.W), e.X + wl + 10);
    Out(pDC, L.OBT, x, y);
    bool bRule = s.bDrawLine && bFirst && !L.OBT.empty();
    if (bRule) {
        DrawPlainLine(pDC, x + ScaleLen(5), y + H, x + wc - ScaleLen(5), y + H, 1);
        DrawPlainLine(pDC, x + ScaleLen(5), y + H + ScaleLen(5), x + wc - ScaleLen(5), y + H + ScaleLen(5), 1);
    }
    int wr = TextExtent(pDC, L.YBT);
    Out(pDC, L.YBT, std::max(e.XR - wr, x + wc + 10), y);
    DeselectWordNo(pDC);
    int g = y + H + (ld + 1) / 2 + ScaleLen(s.nTitleCySpace);
    if (bFirst && s.bDrawLine)
        g += 10;
    s.nCurY = UnscaleLen(g);
}

void DrawPageNumberRule(CDC* pDC, const TitleLineRec& L, const Edges& e)
{
    PageEngineState& s = State();
    int ld = ScaleLen(s.nLineDistance);
    int y = ScaleLen(s.nCurY);
    int H = SelectLine(pDC, L);
    Out(pDC, L.ZBT, e.X, y);
    int wl = TextExtent(pDC, L.ZBT);
    int next = NextAfter(e.X, wl, L.ZBT);
    int wc = TextExtent(pDC, L.OBT);
    int x = std::max(e.X + CenterOffset(wc, e.W), next);
    Out(pDC, L.OBT, x, y);
    next = NextAfter(x, wc, L.OBT);
    int hp = static_cast<int>(s.hPages.size());
    char buf[50];
    if (hp < 2)
        mx::FormatBuf(buf, sizeof buf, "共%05d页  第%05d页", s.nTotalPages, s.nCurrentPage + 1);
    else
        mx::FormatBuf(buf, sizeof buf, "共%05dx%d页  第%05d(%d/%d)页", s.nTotalPages, hp - 1, s.nCurrentPage + 1,
                      s.nCurHPage, hp - 1);
    std::string pg = buf;
    Out(pDC, pg, std::max(e.XR - TextExtent(pDC, pg), next), y);
    DeselectWordNo(pDC);
    s.nCurY = UnscaleLen(y + H + (ld + 1) / 2 + ScaleLen(s.nTitleToCol));
}

}  // namespace

void DrawTopTitles(CDC* pDC)
{
    PageEngineState& s = State();
    s.nCurY = s.nTopMargin + s.nTopPageLineHeight + s.nSpaceToTitle;
    PositionColumns();
    Edges e = TableEdges();
    size_t n = s.topTitles.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 1 == n && s.bShowPage)
            DrawPageNumberRule(pDC, s.topTitles[i], e);
        else
            DrawTitleRule(pDC, s.topTitles[i], i == 0, e);
    }
    s.nCurY = UnscaleLen(ScaleLen(s.nCurY) + 2 * ScaleLen(s.nLineDistance));
}

void DrawBottomTitles(CDC* pDC)
{
    PageEngineState& s = State();
    Edges e = TableEdges();
    int ld = ScaleLen(s.nLineDistance);
    for (const TitleLineRec& L : s.bottomTitles) {
        int H = SelectLine(pDC, L);
        int y = ScaleLen(s.nCurY);
        Out(pDC, L.ZBT, e.X, y);
        int next = NextAfter(e.X, TextExtent(pDC, L.ZBT), L.ZBT);
        int wc = TextExtent(pDC, L.OBT);
        int x = std::max(e.X + CenterOffset(wc, e.W), next);
        Out(pDC, L.OBT, x, y);
        next = NextAfter(x, wc, L.OBT);
        Out(pDC, L.YBT, std::max(e.XR - TextExtent(pDC, L.YBT), next), y);
        DeselectWordNo(pDC);
        s.nCurY = UnscaleLen(y + H + (ld + 1) / 2 + ScaleLen(s.nBottomCySpace));
    }
}

// Heights that the page count reserves: head and foot blocks, title lines
// measured in their own fonts, and the double border.
int PageFixedHeight(CDC* pDC)
{
    PageEngineState& s = State();
    int ld = ScaleLen(s.nLineDistance);
    int f = ScaleLen(s.nTopMargin) + ScaleLen(s.nSpaceToTitle) + ScaleLen(s.nTopPageLineHeight);
    f += ScaleLen(s.nBottomMargin) + ScaleLen(s.nSpaceToBottom) + ScaleLen(s.nBottomPageLineHeight);
    for (const TitleLineRec& L : s.topTitles)
        f += FontLineHeight(pDC, L.ZH, L.ZT) + ld;
    if (!s.topTitles.empty())
        f += ld + ScaleLen(s.nTitleToCol);
    f += ScaleLen(s.nColToBottom);
    for (const TitleLineRec& L : s.bottomTitles)
        f += FontLineHeight(pDC, L.ZH, L.ZT) + ld;
    if (!s.bottomTitles.empty())
        f += ld + ScaleLen(s.nColToBottom);
    return f + 2 * ScaleLen(s.nBorderWidth);
}

}  // namespace mx::qp

using namespace mx::qp;

extern "C" {

int AppendTopTitleLine()
{
    return Create(Tops(), static_cast<int>(Tops().size()));
}
int AppendBottomTitleLine()
{
    return Create(Bottoms(), static_cast<int>(Bottoms().size()));
}
int CreateTopTitleLine(int i)
{
    return Create(Tops(), i);
}
int CreateBottomTitleLine(int i)
{
    return Create(Bottoms(), i);
}
int RemoveTopTitleLine(int i)
{
    return Remove(Tops(), i);
}
int RemoveBottomTitleLine(int i)
{
    return Remove(Bottoms(), i);
}

int RemoveAllTopTitleLines()
{
    Tops().clear();
    return 1;
}

int RemoveAllBottomTitleLines()
{
    Bottoms().clear();
    return 1;
}

int SetTopTitleLineZH(int i, int n)
{
    return SetZH(Tops(), i, 35, n);
}
int SetBottomTitleLineZH(int i, int n)
{
    return SetZH(Bottoms(), i, 36, n);
}
int SetTopTitleLineFontface(int i, const char* p)
{
    return SetText(Tops(), i, 35, &TitleLineRec::ZT, p);
}
int SetBottomTitleLineFontface(int i, const char* p)
{
    return SetText(Bottoms(), i, 36, &TitleLineRec::ZT, p);
}
int SetTopTitleLineZbt(int i, const char* p)
{
    return SetText(Tops(), i, 35, &TitleLineRec::ZBT, p);
}
int SetTopTitleLineObt(int i, const char* p)
{
    return SetText(Tops(), i, 35, &TitleLineRec::OBT, p);
}
int SetTopTitleLineYbt(int i, const char* p)
{
    return SetText(Tops(), i, 35, &TitleLineRec::YBT, p);
}
int SetBottomTitleLineZbt(int i, const char* p)
{
    return SetText(Bottoms(), i, 36, &TitleLineRec::ZBT, p);
}
int SetBottomTitleLineObt(int i, const char* p)
{
    return SetText(Bottoms(), i, 36, &TitleLineRec::OBT, p);
}
int SetBottomTitleLineYbt(int i, const char* p)
{
    return SetText(Bottoms(), i, 36, &TitleLineRec::YBT, p);
}

int SetTitleCySpace(int n)
{
    int old = State().nTitleCySpace;
    State().nTitleCySpace = n;
    return old;
}

int SetTitleToCol(int n)
{
    int old = State().nTitleToCol;
    State().nTitleToCol = n;
    return old;
}

int SetBottomCySpace(int n)
{
    int old = State().nBottomCySpace;
    State().nBottomCySpace = n;
    return old;
}

int SetIsShowPage(int b)
{
    return State().bShowPage = b;
}
int GetbShowPage()
{
    return State().bShowPage;
}
int SetDrawLine(int b)
{
    return State().bDrawLine = b;
}
int GetTitleLine()
{
    return State().bDrawLine;
}

}  // extern "C"
