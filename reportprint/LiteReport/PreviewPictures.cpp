// The preview's pictures, drawn in code in the sixteen colours of the
// classic palette: one 24 x 24 picture per tool-bar command so that each is
// recognisable without its tip, the showing and printing state icons, and
// the tool-tip strings, registered as this library's resources at load.
#include "PreviewPictures.h"

#include "MxLibrary.h"
#include "MxResource.h"
#include "Preview.h"
#include "UiResource.h"

#include <initializer_list>

namespace {

// The sixteen colours. Silver is the strip's background: the tool bar takes
// the colour of each picture's corner as transparent, so a picture uses it
// only where the bar is to show through.
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kMaroon = RGB(128, 0, 0);
const COLORREF kOlive = RGB(128, 128, 0);
const COLORREF kNavy = RGB(0, 0, 128);
const COLORREF kTeal = RGB(0, 128, 128);
const COLORREF kSilver = RGB(192, 192, 192);
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kLime = RGB(0, 255, 0);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kAqua = RGB(0, 255, 255);
const COLORREF kWhite = RGB(255, 255, 255);

// Drawing in one 24 x 24 cell of a strip: coordinates are the cell's own.
class CCell
{
public:
    CCell(CDC& dc, int x0) : m_dc(dc), m_x0(x0) {}

    void Fill(int l, int t, int r, int b, COLORREF c) { m_dc.FillSolidRect(m_x0 + l, t, r - l, b - t, c); }
    // A rectangle with a one-pixel edge; r and b are outside it.
    void Frame(int l, int t, int r, int b, COLORREF fill, COLORREF edge = kBlack)
    {
        Fill(l, t, r, b, edge);
        Fill(l + 1, t + 1, r - 1, b - 1, fill);
    }
    void Line(int x1, int y1, int x2, int y2, COLORREF c, int w = 1)
    {
        CPen pen(PS_SOLID, w, c);
        CPen* old = m_dc.SelectObject(&pen);
        m_dc.MoveTo(m_x0 + x1, y1);
        m_dc.LineTo(m_x0 + x2, y2);
        m_dc.SelectObject(old);
    }
    void Poly(std::initializer_list<POINT> pts, COLORREF fill, COLORREF edge = kBlack)
    {
        std::vector<POINT> at(pts);
        for (POINT& p : at)
            p.x += m_x0;
        Shaped(fill, edge, 1, [&] { m_dc.Polygon(at.data(), static_cast<int>(at.size())); });
    }
    void Ring(int l, int t, int r, int b, COLORREF fill, COLORREF edge, int w)
    {
        Shaped(fill, edge, w, [&] { m_dc.Ellipse(m_x0 + l, t, m_x0 + r, b); });
    }
    // A sheet of paper with ruled lines.
    void Sheet(int l, int t, int r, int b, COLORREF ink = kGrey)
    {
        Frame(l, t, r, b, kWhite);
        for (int y = t + 3; y < b - 2; y += 3)
            Line(l + 2, y, r - 3, y, ink);
    }
    // The body of a printer with a sheet going in above and one coming out.
    void Printer(int l, int t, int r, int b)
    {
        int mid = (l + r) / 2, half = (r - l) / 3;
        Frame(mid - half, t, mid + half, t + (b - t) / 2, kWhite);
        Frame(l, t + (b - t) / 3, r, b - (b - t) / 4, kGrey);
        Line(l + 1, t + (b - t) / 3 + 1, r - 2, t + (b - t) / 3 + 1, kWhite);
        Fill(r - 4, t + (b - t) / 3 + 3, r - 2, t + (b - t) / 3 + 5, kLime);
        Sheet(mid - half, b - (b - t) / 3, mid + half, b);
    }
    void Lens(bool bPlus)
    {
        Ring(2, 2, 16, 16, kAqua, kNavy, 2);
        Line(14, 14, 21, 21, kMaroon, 3);
        Fill(5, 8, 13, 10, kBlack);
        if (bPlus)
            Fill(8, 5, 10, 13, kBlack);
    }
    // A triangle pointing left or right, with a stop bar at its tip.
    void Arrow(bool bLeft, bool bBar)
    {
        int shift = bBar ? (bLeft ? 2 : -2) : 0;
        if (bLeft)
            Poly({{16 + shift, 5}, {16 + shift, 19}, {9 + shift, 12}}, kBlue, kNavy);
        else
            Poly({{8 + shift, 5}, {8 + shift, 19}, {15 + shift, 12}}, kBlue, kNavy);
        if (bBar)
            Frame(bLeft ? 6 : 16, 5, bLeft ? 9 : 19, 20, kNavy, kNavy);
    }

private:
    template <class Draw> void Shaped(COLORREF fill, COLORREF edge, int w, Draw draw)
    {
        CPen pen(PS_SOLID, w, edge);
        CBrush brush(fill);
        CPen* op = m_dc.SelectObject(&pen);
        CBrush* ob = m_dc.SelectObject(&brush);
        draw();
        m_dc.SelectObject(ob);
        m_dc.SelectObject(op);
    }

    CDC& m_dc;
    int m_x0;
};

// A folder opening, a sheet showing: open a saved report.
void Open(CCell& c)
{
    c.Poly({{2, 6}, {8, 6}, {10, 8}, {19, 8}, {19, 20}, {2, 20}}, kOlive);
    c.Sheet(5, 3, 16, 12);
    c.Poly({{2, 20}, {6, 11}, {23, 11}, {19, 20}}, kYellow);
}

// A diskette with its label and shutter.
void Save(CCell& c)
{
    c.Frame(3, 3, 21, 21, kNavy);
    c.Sheet(6, 4, 18, 12, kBlue);
    c.Frame(7, 15, 17, 21, kGrey);
    c.Fill(13, 16, 15, 20, kNavy);
}

void Print(CCell& c)
{
    c.Printer(2, 2, 22, 22);
}

// A printer with a spanner beside it: the printer's and paper's settings.
void PrintSetup(CCell& c)
{
    c.Printer(1, 7, 17, 23);
    c.Line(15, 21, 20, 9, kOlive, 3);
    c.Ring(16, 2, 23, 9, kOlive, kBlack, 1);
    c.Fill(18, 2, 21, 5, kSilver);
}

// A page with its margins drawn in and its head and foot lines.
void Layout(CCell& c)
{
    c.Frame(4, 1, 20, 23, kWhite);
    c.Frame(6, 5, 18, 19, kWhite, kBlue);
    c.Line(6, 3, 17, 3, kRed);
    c.Line(6, 20, 17, 20, kRed);
    for (int y = 8; y < 17; y += 3)
        c.Line(8, y, 15, y, kGrey);
}

void ZoomIn(CCell& c)
{
    c.Lens(true);
}

void ZoomOut(CCell& c)
{
    c.Lens(false);
}

void First(CCell& c)
{
    c.Arrow(true, true);
}

void Prior(CCell& c)
{
    c.Arrow(true, false);
}

void Next(CCell& c)
{
    c.Arrow(false, false);
}

void Last(CCell& c)
{
    c.Arrow(false, true);
}

// An arrow pointing at a marked place of a page: go to a given page.
void GoTo(CCell& c)
{
    c.Sheet(8, 1, 22, 23);
    c.Fill(10, 10, 19, 14, kYellow);
    c.Poly({{1, 9}, {6, 9}, {6, 6}, {12, 12}, {6, 18}, {6, 15}, {1, 15}}, kRed, kMaroon);
}

// A door with an arrow leaving through it.
void Exit(CCell& c)
{
    c.Frame(3, 2, 14, 22, kMaroon);
    c.Fill(10, 11, 12, 13, kYellow);
    c.Poly({{11, 9}, {17, 9}, {17, 5}, {23, 12}, {17, 19}, {17, 15}, {11, 15}}, kRed, kMaroon);
}

using Painter = void (*)(CCell&);

// The commands in the order of the strip, with their tool tips.
struct Command
{
    UINT nID;
    const char* pszTip;
    Painter paint;
};

const Command kCommands[RPT_BAR_COUNT] = {
    {ID_RPT_OPEN, "打开 ", &Open},
    {ID_RPT_SAVE, "保存文件", &Save},
    {ID_RPT_PRINT, "打印", &Print},
    {ID_RPT_PRINTSETUP, "打印设置", &PrintSetup},
    {ID_RPT_LAYOUT, "版面设置", &Layout},
    {ID_RPT_ZOOMIN, "放大", &ZoomIn},
    {ID_RPT_ZOOMOUT, "缩小", &ZoomOut},
    {ID_RPT_FIRST, "第一页", &First},
    {ID_RPT_PRIOR, "前一页", &Prior},
    {ID_RPT_NEXT, "下一页", &Next},
    {ID_RPT_LAST, "最后一页", &Last},
    {ID_RPT_GOTO, "指定页 ", &GoTo},
    {ID_RPT_CLOSE, "退出预览", &Exit},
};

void PaintStrip(CDC& dc, int nWidth, int nHeight)
{
    dc.FillSolidRect(0, 0, nWidth, nHeight, kSilver);
    for (int i = 0; i < RPT_BAR_COUNT; ++i) {
        CCell cell(dc, i * RPT_BAR_IMAGE);
        kCommands[i].paint(cell);
    }
}

// The state icons sit on the dialog's face beside the bar.
void PaintShowing(CDC& dc, int nWidth, int nHeight)
{
    dc.FillSolidRect(0, 0, nWidth, nHeight, ::GetSysColor(COLOR_3DFACE));
    CCell c(dc, 0);
    c.Frame(1, 3, 23, 18, kGrey);
    c.Frame(3, 5, 21, 16, kWhite, kBlack);
    c.Fill(5, 7, 19, 8, kNavy);
    for (int y = 10; y < 15; y += 2)
        c.Line(5, y, 18, y, kTeal);
    c.Fill(10, 18, 14, 20, kGrey);
    c.Frame(6, 20, 18, 23, kGrey);
}

void PaintPrinting(CDC& dc, int nWidth, int nHeight)
{
    dc.FillSolidRect(0, 0, nWidth, nHeight, ::GetSysColor(COLOR_3DFACE));
    CCell c(dc, 0);
    c.Printer(1, 1, 19, 23);
    for (int y = 15; y < 23; y += 3)
        c.Line(18, y, 23, y, kRed, 2);
}

struct CRegistrar
{
    CRegistrar()
    {
        HINSTANCE h = MX_THIS_MODULE();
        std::vector<mx::StringEntry> tips;
        for (const Command& c : kCommands)
            tips.push_back({c.nID, c.pszTip});
        mx::RegisterStringTable(h, tips.data(), tips.size());
        mx::ui::AddBitmapPainter(h, IDB_RPT_BAR, RPT_BAR_IMAGE * RPT_BAR_COUNT, RPT_BAR_IMAGE, &PaintStrip);
        mx::ui::AddBitmapPainter(h, IDB_RPT_SHOWING, RPT_BAR_IMAGE, RPT_BAR_IMAGE, &PaintShowing);
        mx::ui::AddBitmapPainter(h, IDB_RPT_PRINTING, RPT_BAR_IMAGE, RPT_BAR_IMAGE, &PaintPrinting);
    }
};
const CRegistrar g_registrar;

}  // namespace

namespace mx::lite {

HINSTANCE PreviewModule()
{
    return MX_THIS_MODULE();
}

HBITMAP LoadPreviewBitmap(UINT nID)
{
    if (nID != IDB_RPT_BAR && nID != IDB_RPT_SHOWING && nID != IDB_RPT_PRINTING)
        return nullptr;
    return mx::ui::LoadBitmapResource(PreviewModule(), nID);
}

}  // namespace mx::lite
