// The form printer's resources, registered under this library's module when
// it loads: the templates of the preview (101), the settings dialog (102)
// and the progress dialog (103), its strings, the two tool-bar strips and
// the two zoom cursors, all drawn in code.
#include "DC.h"
#include "FrmPrtProfile.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "UiResource.h"

namespace {

// Files the three templates under module h, the handle a caller must pass to find them. Positions
// and sizes are in dialog units, not pixels.
void RegisterTemplates(HINSTANCE h)
{
    DLGTEMPLATEDATA preview;
    preview.nID = IDD_FPRINT_PREVIEW;
    preview.dwStyle = WS_POPUP | WS_THICKFRAME | DS_SETFONT;
    preview.cx = 400;
    preview.cy = 260;
    preview.items = {DlgLText("", 0xFFFF, 0, 0, 10, 8, 0)};
    // The preview's single item is a placeholder with no text; its visible bit is taken off so
    // that nothing appears in the window.
    preview.items.back().dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
    mx::ui::AddDialogTemplate(h, preview);

    DLGTEMPLATEDATA param;
    param.nID = IDD_FPRINT_PARAM;
    param.cx = 180;
    param.cy = 110;
    param.lpszCaption = "设置参数";
    const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
    // UDS_AUTOBUDDY ties a spin control to the window just before it, so each one must directly
    // follow its edit box in this list. The binding width lacks ES_NUMBER and so lets a minus sign
    // be typed, while the spacing takes digits alone. WS_GROUP on the first radio button starts
    // the group in which the two clear each other.
    param.items = {
        DlgLText("(&Z)装订边宽:", 0xFFFF, 10, 12, 56, 10),
        DlgEditText(IDC_FPRINT_PAGELINE, 68, 10, 50, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgControl("", IDC_FPRINT_PAGELINE_SPIN, UPDOWN_CLASS, spin, 118, 10, 10, 13),
        DlgLText("(0.1mm)", 0xFFFF, 132, 12, 40, 10),
        DlgLText("(&D)单据间距:", 0xFFFF, 10, 32, 56, 10),
        DlgEditText(IDC_FPRINT_SEPLINE, 68, 30, 50, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
        DlgControl("", IDC_FPRINT_SEPLINE_SPIN, UPDOWN_CLASS, spin, 118, 30, 10, 13),
        DlgLText("(0.1mm)", 0xFFFF, 132, 32, 40, 10),
        DlgGroupBox("装订线", 0xFFFF, 10, 50, 160, 28),
        DlgAutoRadio("(&L)居左", IDC_FPRINT_ALIGNLEFT, 20, 62, 60, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("(&T)居上", IDC_FPRINT_ALIGNTOP, 95, 62, 60, 10),
        DlgDefPushButton("(&O)确定", IDOK, 40, 88, 50, 14),
        DlgPushButton("(&C)取消", IDCANCEL, 100, 88, 50, 14),
    };
    mx::ui::AddDialogTemplate(h, param);

    // The run can be cancelled: the dialog carries a Cancel button.
    DLGTEMPLATEDATA progress;
    progress.nID = IDD_FPRINT_PROGRESS;
    progress.dwStyle = WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_SETFONT;
    progress.cx = 200;
    progress.cy = 58;
    progress.items = {
        DlgLText("打印处理进度：", IDC_FPRINT_PROGRESSTEXT, 10, 8, 180, 10),
        DlgControl("", IDC_FPRINT_PROGRESSBAR, PROGRESS_CLASS, WS_VISIBLE | WS_BORDER, 10, 20, 180, 12),
        DlgPushButton("取消", IDCANCEL, 75, 38, 50, 14),
    };
    mx::ui::AddDialogTemplate(h, progress);
}

// ---------------------------------------------------------------- pictures

const COLORREF kBlack = RGB(0, 0, 0), kGrey = RGB(128, 128, 128), kBlue = RGB(0, 0, 160), kRed = RGB(192, 0, 0),
               kWhite = RGB(255, 255, 255), kGreen = RGB(0, 128, 0), kGold = RGB(200, 160, 0);

// Draws in one 24-pixel cell of a strip whose left edge is x0. Coordinates are edges within the
// cell, with right and bottom exclusive. Nothing is clipped, so a value beyond 24 would run into
// the next picture.
struct CPicture
{
    CDC& dc;
    int x0;
    // Turns edges into the position and size FillSolidRect wants: 7, 2, 17, 10 in the third cell
    // (x0 = 48) becomes x 55, y 2, width 10, height 8.
    void Fill(int l, int t, int r, int b, COLORREF c) const { dc.FillSolidRect(x0 + l, t, r - l, b - t, c); }
    // Four one-pixel lines just inside the edges. For 3, 10, 21, 18 the bottom line is row 17 and
    // the right one column 20.
    void Frame(int l, int t, int r, int b, COLORREF c) const
    {
        Fill(l, t, r, t + 1, c);
        Fill(l, b - 1, r, b, c);
        Fill(l, t, l + 1, b, c);
        Fill(r - 1, t, r, b, c);
    }
    // The white goes first; filled afterwards it would cover the frame.
    void Sheet(int l, int t, int r, int b) const
    {
        Fill(l, t, r, b, kWhite);
        Frame(l, t, r, b, kBlack);
    }
    // A triangle pointing left (dir -1) or right (+1) with its tip at x.
    void Arrow(int x, int dir, COLORREF c) const
    {
        // Seven columns centred on row 12, growing from 1 to 13 pixels high. Pointing left, x is
        // the tip's own column: 8 covers columns 8 to 14. Pointing right, x is the edge past the
        // tip: 16 covers 9 to 15.
        for (int i = 0; i < 7; ++i)
            Fill(x - dir * i - (dir < 0 ? 0 : 1), 12 - i, x - dir * i + (dir < 0 ? 1 : 0), 13 + i, c);
    }
    void Bar(int x, COLORREF c) const { Fill(x, 5, x + 2, 20, c); }
    // Two rows drawn, two left out. A dash is not cut at b: from 3 to 21 the last one starts at 19
    // and ends exactly at 21, but with b at 20 it would still reach 21.
    void Dashes(int l, int t, int r, int b, COLORREF c) const
    {
        for (int y = t; y < b; y += 4)
            Fill(l, y, r, y + 2, c);
    }
};

// One picture of the strip by its kind.
enum PictureKind { kPrint,
                   kSetup,
                   kFirst,
                   kPrev,
                   kNext,
                   kLast,
                   kBinding,
                   kSeparator,
                   kParams,
                   kExit,
                   kMoney,
                   kPreprint,
                   kName,
                   kBlank };

// Paints over a background that PaintStrip has already laid, so kBlank has nothing to do. Later
// shapes cover earlier ones, which makes the order within a case part of the picture.
void PaintPicture(CDC& dc, int x0, PictureKind kind)
{
    const CPicture p{dc, x0};
    switch (kind) {
    case kPrint:
        p.Sheet(7, 2, 17, 10);
        p.Fill(3, 10, 21, 18, kGrey);
        p.Frame(3, 10, 21, 18, kBlack);
        // Drawn after the grey body so that the lower sheet lies on top of it.
        p.Sheet(7, 15, 17, 22);
        p.Fill(17, 12, 19, 14, kGreen);
        break;
    case kSetup:
        p.Sheet(5, 2, 19, 22);
        p.Frame(8, 5, 16, 19, kBlue);
        break;
    case kFirst: p.Bar(6, kBlue), p.Arrow(9, -1, kBlue); break;
    case kPrev: p.Arrow(8, -1, kBlue); break;
    case kNext: p.Arrow(16, 1, kBlue); break;
    case kLast: p.Arrow(15, 1, kBlue), p.Bar(16, kBlue); break;
    case kBinding:
        p.Sheet(4, 2, 20, 22);
        p.Dashes(8, 3, 9, 21, kBlue);
        break;
    case kSeparator:
        p.Sheet(4, 2, 20, 22);
        p.Dashes(11, 3, 12, 21, kBlue);
        p.Fill(5, 11, 19, 12, kBlue);
        break;
    case kParams:
        p.Sheet(4, 2, 20, 22);
        for (int y = 6; y < 20; y += 4)
            p.Fill(7, y, 17, y + 1, kBlack);
        p.Fill(13, 5, 15, 8, kRed);
        break;
    case kExit:
        p.Fill(5, 3, 15, 21, kGold);
        p.Frame(5, 3, 15, 21, kBlack);
        p.Fill(15, 11, 21, 13, kRed);
        p.Arrow(21, 1, kRed);
        break;
    case kMoney:
        p.Sheet(3, 4, 21, 20);
        // Lines at 6, 9, 12, 15 and 18; the odd ones, 9 and 15, are red and the others blue.
        for (int x = 6; x < 20; x += 3)
            p.Fill(x, 5, x + 1, 19, x % 2 ? kRed : kBlue);
        break;
    case kPreprint:
        p.Sheet(4, 2, 20, 22);
        p.Frame(6, 5, 18, 19, kRed);
        p.Fill(8, 8, 16, 9, kBlack);
        p.Fill(8, 12, 14, 13, kBlack);
        break;
    case kName:
        p.Sheet(4, 2, 20, 22);
        p.Fill(7, 5, 17, 8, kBlue);
        p.Fill(7, 11, 17, 12, kBlack);
        p.Fill(7, 15, 13, 16, kBlack);
        break;
    case kBlank: break;
    }
}

// The position in the array is the picture's index in the strip, so reordering entries changes
// which picture a button shows. The registrar repeats the lengths, 10 here and 11 below, as the
// bitmap widths, and they must change together.
const PictureKind kSecondStrip[] = {kPrint, kSetup, kFirst, kPrev, kNext, kLast, kBinding, kSeparator, kParams, kExit};
const PictureKind kFirstStrip[] = {kPrint, kSetup, kFirst, kPrev, kNext, kLast, kMoney, kPreprint, kName, kExit, kBlank};

template <size_t N>
void PaintStrip(CDC& dc, const PictureKind (&kinds)[N], int nHeight)
{
    // Lays the button face colour over the whole strip before any picture. N comes from the array,
    // giving 240 or 264 pixels. nHeight affects just this background; the pictures keep fixed rows
    // meant for a height of 24.
    dc.FillSolidRect(0, 0, static_cast<int>(24 * N), nHeight, ::GetSysColor(COLOR_3DFACE));
    for (size_t i = 0; i < N; ++i)
        PaintPicture(dc, static_cast<int>(24 * i), kinds[i]);
}

// A magnifier with a plus (enlarge) or a minus (reduce), hot spot at the
// centre of its glass.
const char* const kEnlarge[] = {
    "....XXXX........",
    "..XXooooXX......",
    ".XooooooooX.....",
    ".XoooXXoooX.....",
    "XooooXXooooX....",
    "XoXXXXXXXXoX....",
    "XoXXXXXXXXoX....",
    "XooooXXooooX....",
    ".XoooXXoooX.....",
    ".XooooooooXX....",
    "..XXooooXXXXX...",
    "....XXXX..XXXX..",
    "...........XXXX.",
    "............XXXX",
    ".............XXX",
    "..............X.",
};
// Differs from the enlarging glass in four rows, where the upright stroke of the plus is missing.
// Both need 16 strings of 16 characters, the size passed at registration.
const char* const kReduce[] = {
    "....XXXX........",
    "..XXooooXX......",
    ".XooooooooX.....",
    ".XooooooooX.....",
    "XooooooooooX....",
    "XoXXXXXXXXoX....",
    "XoXXXXXXXXoX....",
    "XooooooooooX....",
    ".XooooooooX.....",
    ".XooooooooXX....",
    "..XXooooXXXXX...",
    "....XXXX..XXXX..",
    "...........XXXX.",
    "............XXXX",
    ".............XXX",
    "..............X.",
};

// Does all its work in the constructor. The painters it hands over capture nothing and refer to
// constants of this namespace, so they can be called long after it has run.
struct CRegistrar
{
    CRegistrar()
    {
        HINSTANCE h = MX_THIS_MODULE();
        RegisterTemplates(h);
        // The page text takes two integers, the page and then the total, and the progress text
        // takes one. Whoever formats them must pass arguments to match.
        mx::RegisterStringTable(h, {{IDS_FPRINT_PAGETEXT, "第 %d 页 共 %d 页"},
                                    {IDS_FPRINT_NOPRINTER, "您的系统尚未安装打印机\r\n请安装完打印机后重试"},
                                    {IDS_FPRINT_PROGRESS, "打印处理进度:%d"}});
        mx::ui::AddBitmapPainter(h, IDB_FPRINT_BAR, 24 * 10, 24,
                                 [](CDC& dc, int, int nHeight) { PaintStrip(dc, kSecondStrip, nHeight); });
        mx::ui::AddBitmapPainter(h, IDB_FPRINT_BAR_FIRST, 24 * 11, 24,
                                 [](CDC& dc, int, int nHeight) { PaintStrip(dc, kFirstStrip, nHeight); });
        // The hot spot is column 5, row 6. The glass spans columns and rows 0 to 11, so this is
        // one of the pixels at its middle.
        mx::ui::AddCursorPicture(h, IDC_FPRINT_ENLARGE, kEnlarge, 16, POINT{5, 6});
        mx::ui::AddCursorPicture(h, IDC_FPRINT_REDUCE, kReduce, 16, POINT{5, 6});
    }
};
// Nothing refers to this object by name; constructing it while the library loads is what registers
// the resources. It stands after the tables it uses.
const CRegistrar g_registrar;

}  // namespace

// Gives other code the same module handle the registrar used, which is needed to look up these
// templates, strings, strips and cursors.
HINSTANCE mx::fprint::FormPrinterModule() { return MX_THIS_MODULE(); }
