// Drawing objects behind handles (pens, brushes, fonts with face
// substitution, bitmaps, regions), stock objects, the DC table and the free
// drawing calls over it.
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QCursor>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "GdiInt.h"
#include "MxCodePage.h"
#include "UiInt.h"
#include "UiTest.h"

namespace mx::ui {
namespace {

// Handles are keys into these maps, not addresses, so a bad handle is a failed lookup and not a
// bad pointer. Drawing objects and DCs have separate maps and counters. The two caches hold
// handles whose objects live in the objects map with the rest.
struct GdiState
{
    std::unordered_map<std::uintptr_t, GdiObj> objects;
    std::uintptr_t next = 0x20000;
    std::unordered_map<std::uintptr_t, std::unique_ptr<DCImpl>> dcs;
    std::uintptr_t nextDC = 0x30000;
    std::map<int, HGDIOBJ> stock;
    std::map<int, HGDIOBJ> sysBrushes;
};

GdiState& G()
{
    static auto* g = new GdiState;  // outlives static destructors
    return *g;
}

// The system's face names and the free fonts that stand for them (also set
// as fontconfig aliases by the set-up script).
const char* SubstituteFace(const std::string& face)
{
    struct F
    {
        const char* name;
        const char* face;
    } const faces[] = {
        {"宋体", "AR PL UMing CN"},
        {"新宋体", "AR PL UMing CN"},
        {"SimSun", "AR PL UMing CN"},
        {"NSimSun", "AR PL UMing CN"},
        {"仿宋_GB2312", "AR PL UMing CN"},
        {"仿宋", "AR PL UMing CN"},
        {"楷体", "AR PL UKai CN"},
        {"楷体_GB2312", "AR PL UKai CN"},
        {"KaiTi", "AR PL UKai CN"},
        {"华文行楷", "AR PL UKai CN"},
        {"黑体", "WenQuanYi Micro Hei"},
        {"SimHei", "WenQuanYi Micro Hei"},
        {"MS Sans Serif", "AR PL UMing CN"},
        {"System", "AR PL UMing CN"},
        {"", "AR PL UMing CN"},
    };
    // The match ignores letter case and takes the whole name. A face that isn't listed gives null,
    // which FontFromLog takes as leave to use the name as it came.
    for (const F& f : faces)
        if (mx::CompareNoCase(face, f.name) == 0)
            return f.face;
    return nullptr;
}

}  // namespace

// The pointer goes straight into the table. It survives later additions, since a rehash doesn't
// move the elements, but it dangles once DeleteObject erases the entry, so don't keep it across a
// deletion.
GdiObj* FindGdi(HGDIOBJ h)
{
    auto it = G().objects.find(reinterpret_cast<std::uintptr_t>(h));
    return it == G().objects.end() ? nullptr : &it->second;
}

HGDIOBJ AddGdi(GdiObj obj)
{
    // The counter only moves up, giving 0x20000, then 0x20004, and so on. The number of a deleted
    // object isn't handed out again, so a stale handle finds nothing and not somebody else's
    // object.
    std::uintptr_t k = G().next;
    G().next += 4;
    G().objects.emplace(k, std::move(obj));
    return reinterpret_cast<HGDIOBJ>(k);
}

DCImpl* ImplOf(HDC h)
{
    auto it = G().dcs.find(reinterpret_cast<std::uintptr_t>(h));
    return it == G().dcs.end() ? nullptr : it->second.get();
}

HDC AddDC(std::unique_ptr<DCImpl> impl)
{
    std::uintptr_t k = G().nextDC;
    G().nextDC += 4;
    // Only empty slots are filled, so a caller may preset its own pen, brush or font. The stock
    // objects are made here on first use.
    if (!impl->pen)
        impl->pen = GetStockObject(BLACK_PEN);
    if (!impl->brush)
        impl->brush = GetStockObject(WHITE_BRUSH);
    if (!impl->font)
        impl->font = GetStockObject(SYSTEM_FONT);
    G().dcs.emplace(k, std::move(impl));
    return reinterpret_cast<HDC>(k);
}

// Takes a DC out of the table in a fixed order: release the bitmap, end the drawing, then destroy
// the implementation. An unknown handle is ignored, so a second call does no harm.
void RemoveDC(HDC h)
{
    auto it = G().dcs.find(reinterpret_cast<std::uintptr_t>(h));
    if (it == G().dcs.end())
        return;
    // The mark is cleared only if it names this DC; a bitmap that is marked for another DC keeps
    // its mark.
    if (GdiObj* b = FindGdi(it->second->bitmap); b && b->selectedInto == h)
        b->selectedInto = nullptr;
    // End has to run while the implementation still exists, as the erase on the next line destroys
    // it.
    it->second->End();
    G().dcs.erase(it);
    ForgetTempDC(h);
}

int ScreenDpi() { return 96; }

QString ToQText(const char* p, int n)
{
    if (!p)
        return {};
    // A negative n means the text ends at its NUL. Otherwise exactly n bytes are taken, so the
    // text needs no terminator.
    size_t len = n < 0 ? std::strlen(p) : static_cast<size_t>(n);
    return ToQ(std::string_view(p, len));
}

// Turns a logical font into a Qt font sized in pixels. The sign of lfHeight picks the rule:
// negative is the character height and is used directly, positive is converted from the cell
// height, and zero gives 12 logical units. At scale 1, -12 gives 12 pixels.
QFont FontFromLog(const LOGFONT& lf, double pixelsPerLogical)
{
    // The name may fill the whole array without a NUL, so the length is bounded by LF_FACESIZE.
    std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    const char* sub = SubstituteFace(face);
    QFont f(sub ? QString::fromLatin1(sub) : ToQ(face));
    f.setStyleStrategy(QFont::PreferDefault);
    f.setHintingPreference(QFont::PreferFullHinting);
    double h = std::abs(static_cast<double>(lf.lfHeight)) * pixelsPerLogical;
    if (lf.lfHeight == 0)
        h = 12 * pixelsPerLogical;
    if (lf.lfHeight > 0) {
        // A positive height is the cell height (ascent + descent).
        QFont probe(f);
        // The ratio of cell to pixel size is measured at 100 pixels, where rounding matters
        // little. If the cell measures 125 there, a height of 16 becomes 16 * 100 / 125 = 12.8,
        // which the rounding below makes 13.
        probe.setPixelSize(100);
        QFontMetricsF fm(probe);
        double cell = fm.ascent() + fm.descent();
        if (cell > 0)
            h = h * 100.0 / cell;
    }
    // Qt refuses a pixel size of zero or less, so a tiny height at a small scale still gives 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(h))));
    // A weight of 0 leaves the choice to the system, so Qt's default stays.
    if (lf.lfWeight > 0)
        f.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(lf.lfWeight, 100, 900)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // Must come after size, weight and slant are set, since the average width is measured on the
    // font as built so far. The stretch is a percentage: a wanted width of 6 against an average of
    // 8 gives 75. Width 0 keeps the natural proportions.
    if (lf.lfWidth > 0) {
        QFontMetricsF fm(f);
        double avg = fm.averageCharWidth();
        if (avg > 0)
            f.setStretch(std::clamp(static_cast<int>(std::lround(lf.lfWidth * pixelsPerLogical * 100.0 / avg)), 1, 4000));
    }
    return f;
}

// The scale is relative to 96 dpi, so a height of -12 gives 12 pixels at 96 dpi and 24 at 192. A
// handle that isn't a font gets a 12-unit default and no error.
QFont QFontOf(HFONT h, int dpi)
{
    GdiObj* o = FindGdi(h);
    LOGFONT lf{};
    if (o && o->type == GdiType::Font)
        lf = o->font;
    else
        lf.lfHeight = -12;
    return FontFromLog(lf, dpi / 96.0);
}

// The colour alone doesn't tell whether to paint: an unknown handle gives white and a null brush
// gives its stored colour. Callers that must skip those have to pass pNull and test it.
QColor BrushColor(HBRUSH h, bool* pNull)
{
    GdiObj* o = FindGdi(h);
    if (pNull)
        *pNull = !o || o->type != GdiType::Brush || o->brush.lbStyle == BS_NULL;
    return o ? ToQColor(o->brush.lbColor) : QColor(Qt::white);
}

void FillWithBrush(QPainter& p, const QRect& r, HBRUSH h)
{
    GdiObj* o = FindGdi(h);
    if (!o || o->type != GdiType::Brush || o->brush.lbStyle == BS_NULL)
        return;
    // A pattern brush without a picture falls through to the last branch and fills with its plain
    // colour.
    if (o->brush.lbStyle == BS_PATTERN && o->pattern)
        p.fillRect(r, QBrush(*o->pattern));
    else if (o->brush.lbStyle == BS_HATCHED) {
        // The order must follow the HS_ constants, as lbHatch is used as the index.
        static const Qt::BrushStyle hs[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern, Qt::BDiagPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern};
        // Anything above 5 is held to the last entry. That covers a negative style too, which
        // CreateHatchBrush has turned into a huge unsigned number.
        p.fillRect(r, QBrush(ToQColor(o->brush.lbColor), hs[std::min<ULONG_PTR>(o->brush.lbHatch, 5)]));
    } else
        p.fillRect(r, ToQColor(o->brush.lbColor));
}

// The image stays owned by the bitmap object, so the caller must not delete it.
QImage* BitmapImage(HBITMAP h)
{
    GdiObj* o = FindGdi(h);
    return o && o->type == GdiType::Bitmap ? o->image.get() : nullptr;
}

HBITMAP CreateBitmapFromImage(const QImage& image)
{
    GdiObj o{GdiType::Bitmap};
    // Every bitmap made here has 32 bits per pixel, which is the depth GetObject reports.
    o.image = std::make_shared<QImage>(image.convertToFormat(QImage::Format_RGB32));
    return AddGdi(std::move(o));
}

void SetupDeviceCaps(DCImpl& d, QPaintDevice* dev)
{
    d.dpiX = dev->logicalDpiX();
    d.dpiY = dev->logicalDpiY();
    // Physical and drawable size are set alike, so no page margin comes from here.
    d.resX = d.physW = dev->width();
    d.resY = d.physH = dev->height();
}

}  // namespace mx::ui

using namespace mx::ui;

// Objects are made on first request and cached, so the same index gives the same handle each time.
// An unknown index returns null and adds nothing to either table.
HGDIOBJ GetStockObject(int i)
{
    auto& st = G().stock;
    auto it = st.find(i);
    if (it != st.end())
        return it->second;
    GdiObj o{GdiType::Brush};
    // The mark makes DeleteObject report success but keep the object, so the cached handle stays
    // valid. It also keeps the object out of GdiObjectCount.
    o.stock = true;
    switch (i) {
    case WHITE_BRUSH: o.brush = {BS_SOLID, RGB(255, 255, 255), 0}; break;
    case LTGRAY_BRUSH: o.brush = {BS_SOLID, RGB(192, 192, 192), 0}; break;
    case GRAY_BRUSH: o.brush = {BS_SOLID, RGB(128, 128, 128), 0}; break;
    case DKGRAY_BRUSH: o.brush = {BS_SOLID, RGB(64, 64, 64), 0}; break;
    case BLACK_BRUSH: o.brush = {BS_SOLID, RGB(0, 0, 0), 0}; break;
    case NULL_BRUSH: o.brush = {BS_NULL, 0, 0}; break;
    case WHITE_PEN:
        o.type = GdiType::Pen;
        o.pen = {PS_SOLID, {0, 0}, RGB(255, 255, 255)};
        break;
    case BLACK_PEN:
        o.type = GdiType::Pen;
        o.pen = {PS_SOLID, {0, 0}, RGB(0, 0, 0)};
        break;
    case NULL_PEN:
        o.type = GdiType::Pen;
        o.pen = {PS_NULL, {0, 0}, 0};
        break;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT:
        o.type = GdiType::Font;
        // The signs differ on purpose in FontFromLog: 16 is a cell height, while -12 is a
        // character height.
        o.font.lfHeight = i == SYSTEM_FONT ? 16 : -12;
        o.font.lfWeight = FW_NORMAL;
        o.font.lfCharSet = GB2312_CHARSET;
        std::strcpy(o.font.lfFaceName, "宋体");
        break;
    case SYSTEM_FIXED_FONT:  // every character one width, for dumps
        o.type = GdiType::Font;
        o.font.lfHeight = 16;
        o.font.lfWeight = FW_NORMAL;
        o.font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        std::strcpy(o.font.lfFaceName, "DejaVu Sans Mono");
        break;
    default: return nullptr;
    }
    HGDIOBJ h = AddGdi(std::move(o));
    st[i] = h;
    return h;
}

HBRUSH GetSysColorBrush(int nIndex)
{
    auto& sb = G().sysBrushes;
    auto it = sb.find(nIndex);
    if (it != sb.end())
        return it->second;
    GdiObj o{GdiType::Brush};
    o.stock = true;
    // The colour is read once for each index, when its brush is first made; later calls return the
    // cached brush.
    o.brush = {BS_SOLID, GetSysColor(nIndex), 0};
    HBRUSH h = AddGdi(std::move(o));
    sb[nIndex] = h;
    return h;
}

int mx::ui::test::GdiObjectCount()
{
    int n = 0;
    for (const auto& [h, o] : G().objects)
        n += o.stock ? 0 : 1;
    return n;
}

BOOL DeleteObject(HGDIOBJ h)
{
    GdiObj* o = FindGdi(h);
    if (!o)
        return FALSE;
    if (o->stock)
        return TRUE;
    // The DC must still be in the table: a mark left by a DC that is gone doesn't block the
    // deletion.
    if (o->selectedInto && ImplOf(o->selectedInto))
        return FALSE;  // still selected into a DC, as the window system refuses
    G().objects.erase(reinterpret_cast<std::uintptr_t>(h));
    return TRUE;
}

int GetObject(HGDIOBJ h, int c, LPVOID pv)
{
    GdiObj* o = FindGdi(h);
    if (!o)
        return 0;
    // At most c bytes are copied, but the structure's full size is returned, so a null pv serves
    // to ask for the size.
    auto copy = [&](const void* src, int n) {
        if (pv)
            std::memcpy(pv, src, static_cast<size_t>(std::min(c, n)));
        return n;
    };
    switch (o->type) {
    case GdiType::Pen: return copy(&o->pen, sizeof(LOGPEN));
    case GdiType::Brush: return copy(&o->brush, sizeof(LOGBRUSH));
    case GdiType::Font: return copy(&o->font, sizeof(LOGFONT));
    case GdiType::Bitmap: {
        // The bits pointer is null, so pixels can't be reached this way. A bitmap without an image
        // reports zero width, height and row length; one 10 pixels wide has rows of 40 bytes.
        BITMAP bm{0, o->image ? o->image->width() : 0, o->image ? o->image->height() : 0,
                  o->image ? static_cast<LONG>(o->image->bytesPerLine()) : 0, 1, 32, nullptr};
        return copy(&bm, sizeof(BITMAP));
    }
    default: return 0;
    }
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
    GdiObj o{GdiType::Pen};
    o.pen = {static_cast<UINT>(iStyle), {cWidth, 0}, color};
    return AddGdi(std::move(o));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    GdiObj o{GdiType::Brush};
    o.brush = {BS_SOLID, color, 0};
    return AddGdi(std::move(o));
}

HBRUSH CreateHatchBrush(int iHatch, COLORREF color)
{
    GdiObj o{GdiType::Brush};
    o.brush = {BS_HATCHED, color, static_cast<ULONG_PTR>(iHatch)};
    return AddGdi(std::move(o));
}

HFONT CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return nullptr;
    GdiObj o{GdiType::Font};
    o.font = *lf;
    // Forces a terminator, cutting a name that fills the array by one character.
    o.font.lfFaceName[LF_FACESIZE - 1] = 0;
    return AddGdi(std::move(o));
}

BOOL DeleteDC(HDC hdc)
{
    if (!ImplOf(hdc))
        return FALSE;
    // The wrapper lets go of the handle before the table entry disappears, or it would go on
    // holding a handle that no longer leads to a DC.
    if (CDC* p = CDC::FromHandle(hdc); p && p->m_hDC == hdc)
        p->Detach();
    RemoveDC(hdc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) { return CDC::FromHandle(hdc)->SelectObject(h); }
// The table is checked before the wrapper is asked, so an unknown handle gives 0. The calls below
// use the same guard with their own failure values.
int GetDeviceCaps(HDC hdc, int index) { return ImplOf(hdc) ? CDC::FromHandle(hdc)->GetDeviceCaps(index) : 0; }

int FillRect(HDC hDC, const RECT* r, HBRUSH hbr)
{
    if (!ImplOf(hDC) || !r)
        return 0;
    CDC::FromHandle(hDC)->FillRect(r, CBrush::FromHandle(hbr));
    return 1;
}

// Failure is CLR_INVALID because 0 would be a real colour, black.
COLORREF SetTextColor(HDC hdc, COLORREF c) { return ImplOf(hdc) ? CDC::FromHandle(hdc)->SetTextColor(c) : CLR_INVALID; }
COLORREF SetBkColor(HDC hdc, COLORREF c) { return ImplOf(hdc) ? CDC::FromHandle(hdc)->SetBkColor(c) : CLR_INVALID; }
int SetBkMode(HDC hdc, int m) { return ImplOf(hdc) ? CDC::FromHandle(hdc)->SetBkMode(m) : 0; }

BOOL TransparentBlt(HDC d, int xd, int yd, int wd, int hd, HDC s, int xs, int ys, int ws, int hs, UINT clr)
{
    if (!ImplOf(d) || !ImplOf(s))
        return FALSE;
    return CDC::FromHandle(d)->TransparentBlt(xd, yd, wd, hd, CDC::FromHandle(s), xs, ys, ws, hs, clr);
}

// The cast is there only because the CDC method takes a non-const pointer. SP_ERROR is negative,
// so a caller that tests for a result above zero sees the failure.
int StartDoc(HDC hdc, const DOCINFO* di) { return ImplOf(hdc) ? CDC::FromHandle(hdc)->StartDoc(const_cast<DOCINFO*>(di)) : SP_ERROR; }
int EndDoc(HDC hdc) { return ImplOf(hdc) ? CDC::FromHandle(hdc)->EndDoc() : SP_ERROR; }
int StartPage(HDC hdc) { return ImplOf(hdc) ? CDC::FromHandle(hdc)->StartPage() : SP_ERROR; }
int EndPage(HDC hdc) { return ImplOf(hdc) ? CDC::FromHandle(hdc)->EndPage() : SP_ERROR; }
int AbortDoc(HDC hdc) { return ImplOf(hdc) ? CDC::FromHandle(hdc)->AbortDoc() : SP_ERROR; }

namespace {
HCURSOR g_currentCursor = nullptr;
}

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR name)
{
    // A module's cursor is a drawn one; the system's cursors are their shape
    // numbers, which SetCursor maps to Qt's shapes.
    if (hInstance)
        return mx::ui::FindDrawnCursor(hInstance, name);
    // IDC_WAIT, for example, comes back as the number 32514 and meets the case for Qt's wait shape
    // in SetCursor.
    return reinterpret_cast<HCURSOR>(const_cast<char*>(name));
}

HCURSOR GetCursor() { return g_currentCursor; }

HCURSOR SetCursor(HCURSOR h)
{
    HCURSOR old = g_currentCursor;
    // Stored before the application check, so GetCursor answers with the last handle set even when
    // there is no Qt application.
    g_currentCursor = h;
    if (!qApp)
        return old;
    // Drawn cursors are tried first; only a handle that isn't one is read as a shape number below.
    if (QCursor drawn; mx::ui::MakeDrawnQCursor(h, &drawn)) {
        if (QWidget* w = QApplication::widgetAt(QCursor::pos()))
            w->setCursor(drawn);
        return old;
    }
    // A number without a case below, such as 32512 for IDC_ARROW, shows the arrow.
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (reinterpret_cast<ULONG_PTR>(h)) {
    case 32513: shape = Qt::IBeamCursor; break;
    case 32514: shape = Qt::WaitCursor; break;
    case 32515: shape = Qt::CrossCursor; break;
    case 32642: shape = Qt::SizeFDiagCursor; break;
    case 32643: shape = Qt::SizeBDiagCursor; break;
    case 32646: shape = Qt::SizeAllCursor; break;
    case 32644: shape = Qt::SizeHorCursor; break;
    case 32645: shape = Qt::SizeVerCursor; break;
    case 32649: shape = Qt::PointingHandCursor; break;
    default: break;
    }
    // The shape goes only to the widget now under the pointer. With none there, nothing changes on
    // screen, though the handle is still remembered.
    if (QWidget* w = QApplication::widgetAt(QCursor::pos()))
        w->setCursor(shape);
    return old;
}
