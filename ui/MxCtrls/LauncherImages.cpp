// The command images of the picture desktops (ids 1352 and on): strips of two
// 64 x 64 frames, the normal look and the lit one, drawn in code so that each
// module is recognisable.
#include "LauncherImages.h"

#include "DC.h"
#include "PictureDrawInt.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

using namespace mxpic;

// Drawings at (ox, 0) in a 64 x 64 frame.
void Voucher(CDC& dc, int ox)
{
    // Draws the command pictures and registers a painter for each id while static objects are
    // being initialised. Each drawing function takes a horizontal offset, so PaintStrip can run
    // the same one twice: at 0 on the normal tile and at 64 on the lit tile. The kImages table
    // ties ids to drawings, and Registrar walks it to hand each pair to the resource layer as a
    // 128 x 64 bitmap painter. Later strokes cover earlier ones, so the order inside a drawing
    // matters.
    Box(dc, ox + 10, 14, ox + 54, 50, RGB(255, 244, 228), RGB(200, 40, 40));
    Line(dc, ox + 14, 24, ox + 50, 24, RGB(200, 40, 40));
    Line(dc, ox + 14, 33, ox + 50, 33, RGB(200, 40, 40));
    Line(dc, ox + 14, 42, ox + 50, 42, RGB(200, 40, 40));
    Line(dc, ox + 32, 18, ox + 32, 48, RGB(200, 40, 40));
    Disc(dc, ox + 40, 36, ox + 56, 52, RGB(220, 40, 40), RGB(150, 20, 20));
}

void Ledger(CDC& dc, int ox)
{
    Box(dc, ox + 14, 10, ox + 50, 54, RGB(32, 80, 160), kInk, 4);
    // The darker strip is drawn over the left 6 pixels of the cover just painted.
    Box(dc, ox + 14, 10, ox + 20, 54, RGB(20, 50, 110), kInk);
    Box(dc, ox + 25, 18, ox + 45, 30, RGB(255, 255, 240), kInk);
    Line(dc, ox + 28, 22, ox + 42, 22, RGB(120, 120, 140));
    Line(dc, ox + 28, 26, ox + 42, 26, RGB(120, 120, 140));
}

void Report(CDC& dc, int ox)
{
    Box(dc, ox + 10, 10, ox + 54, 54, RGB(255, 255, 255), kInk);
    Box(dc, ox + 16, 36, ox + 24, 50, RGB(40, 96, 200), kInk);
    Box(dc, ox + 28, 24, ox + 36, 50, RGB(32, 150, 64), kInk);
    Box(dc, ox + 40, 16, ox + 48, 50, RGB(230, 170, 30), kInk);
}

void Cashier(CDC& dc, int ox)
{
    // Tops run 40, 33, 26, 19, from the bottom up, so each disc overlaps the one below it.
    for (int i = 0; i < 4; ++i)
        Disc(dc, ox + 12, 40 - 7 * i, ox + 40, 52 - 7 * i, RGB(240, 196, 60), RGB(160, 110, 20));
    Box(dc, ox + 34, 16, ox + 56, 44, RGB(120, 190, 120), RGB(40, 110, 40), 4);
    Disc(dc, ox + 40, 24, ox + 50, 36, RGB(200, 235, 200), RGB(40, 110, 40));
}

void Payroll(CDC& dc, int ox)
{
    Disc(dc, ox + 18, 8, ox + 38, 28, RGB(250, 210, 170), kInk);
    Box(dc, ox + 12, 30, ox + 44, 56, RGB(60, 110, 190), kInk, 10);
    Disc(dc, ox + 36, 34, ox + 58, 56, RGB(240, 196, 60), RGB(160, 110, 20));
    // The three strokes meet at (47, 45) on the disc, which must already be there.
    Line(dc, ox + 42, 40, ox + 47, 45, kInk, 2);
    Line(dc, ox + 52, 40, ox + 47, 45, kInk, 2);
    Line(dc, ox + 47, 45, ox + 47, 52, kInk, 2);
}

void Assets(CDC& dc, int ox)
{
    POINT roof[3] = {{ox + 8, 26}, {ox + 32, 8}, {ox + 56, 26}};
    // Polygon fills with the selected brush, so one is selected by hand here and taken out again
    // before it is destroyed. The outline uses whatever pen the context holds.
    CBrush br(RGB(190, 70, 50));
    CBrush* ob = dc.SelectObject(&br);
    dc.Polygon(roof, 3);
    dc.SelectObject(ob);
    Box(dc, ox + 12, 26, ox + 52, 54, RGB(230, 220, 200), kInk);
    for (int i = 0; i < 3; ++i)
        Box(dc, ox + 16 + 12 * i, 32, ox + 24 + 12 * i, 40, RGB(170, 210, 250), kInk);
    Box(dc, ox + 28, 42, ox + 36, 54, RGB(140, 90, 50), kInk);
}

void Period(CDC& dc, int ox)
{
    Box(dc, ox + 10, 12, ox + 54, 54, RGB(255, 255, 255), kInk, 4);
    Box(dc, ox + 10, 12, ox + 54, 22, RGB(200, 40, 40), kInk);
    // Cells are 6 x 5 pixels in steps of 10 and 9: the left edges are 14, 24, 34, 44 and the tops
    // 26, 35, 44, which ends the grid at 50 and 49, inside the sheet.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            Box(dc, ox + 14 + 10 * c, 26 + 9 * r, ox + 20 + 10 * c, 31 + 9 * r, RGB(200, 210, 230), RGB(200, 210, 230));
    Line(dc, ox + 36, 40, ox + 41, 47, RGB(32, 150, 64), 3);
    Line(dc, ox + 41, 47, ox + 52, 32, RGB(32, 150, 64), 3);
}

void System(CDC& dc, int ox)
{
    Line(dc, ox + 32, 8, ox + 32, 56, kInk, 8);
    Line(dc, ox + 8, 32, ox + 56, 32, kInk, 8);
    Line(dc, ox + 15, 15, ox + 49, 49, kInk, 8);
    Line(dc, ox + 49, 15, ox + 15, 49, kInk, 8);
    // The discs come after the four crossing bars and hide their middle, leaving only the ends as
    // teeth.
    Disc(dc, ox + 14, 14, ox + 50, 50, RGB(150, 160, 185), kInk);
    Disc(dc, ox + 25, 25, ox + 39, 39, RGB(245, 245, 235), kInk);
}

using Drawing = void (*)(CDC&, int);

// Frame 0 on a light tile, frame 1 lit: a warm tile with a bright rim.
void PaintStrip(CDC& dc, Drawing draw)
{
    dc.FillSolidRect(0, 0, 128, 64, RGB(236, 240, 250));
    Box(dc, 2, 2, 62, 62, RGB(236, 240, 250), RGB(180, 190, 215), 12);
    draw(dc, 0);
    // The right half gets its ground again, so the lit frame does not depend on what the first
    // drawing left there.
    dc.FillSolidRect(64, 0, 64, 64, RGB(236, 240, 250));
    Box(dc, 64, 0, 128, 64, RGB(255, 236, 170), RGB(250, 150, 30), 12);
    // Inset by 2 pixels, this box leaves the outer one visible as the rim.
    Box(dc, 66, 2, 126, 62, RGB(255, 246, 210), RGB(255, 190, 60), 10);
    draw(dc, 64);
}

struct Image
{
    UINT nID;
    Drawing draw;
};

// A new picture needs its id and its drawing here; the registrar picks it up from the table.
const Image kImages[] = {
    {IDB_MXIMG_VOUCHER, &Voucher},
    {IDB_MXIMG_LEDGER, &Ledger},
    {IDB_MXIMG_REPORT, &Report},
    {IDB_MXIMG_CASHIER, &Cashier},
    {IDB_MXIMG_PAYROLL, &Payroll},
    {IDB_MXIMG_ASSETS, &Assets},
    {IDB_MXIMG_PERIOD, &Period},
    {IDB_MXIMG_SYSTEM, &System},
};

struct Registrar
{
    Registrar()
    {
        HINSTANCE h = MX_THIS_MODULE();
        for (const Image& im : kImages) {
            Drawing d = im.draw;
            // The painter ignores the size it is given, because PaintStrip always draws 128 x 64.
            // The function pointer is captured by value, so nothing refers back to the loop.
            mx::ui::AddBitmapPainter(h, im.nID, 128, 64, [d](CDC& dc, int, int) { PaintStrip(dc, d); });
        }
    }
};
// Its constructor runs during static initialisation, so AddBitmapPainter must already be usable
// then. kImages stands above it and is ready by that time.
const Registrar g_registrar;

}  // namespace
