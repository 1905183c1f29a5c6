// CDC over QPainter: the surfaces (window paint, memory bitmap, scratch,
// recording, preview, PDF file and printer pages), attributes, mapping modes
// applied point by point (so text stays upright in y-up modes), clipping,
// lines, shapes, blits with raster operations and device capabilities. The
// drawing objects are in GdiObjects.cpp, text in DCText.cpp.
#include <QtCore/QFile>
#include <QtGui/QFontMetrics>
#include <QtGui/QPaintEngine>
#include <QtGui/QPdfWriter>
#include <QtGui/QPicture>
#include <QtGui/QTextLayout>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "DCInt.h"
#include "GdiInt.h"
#include "MxCodePage.h"
#include "MxFormat.h"
#include "UiInt.h"
#include "UiTest.h"
#include "Wnd.h"

namespace mx::ui {

// Snapshot of the attributes that SaveDC pushes and RestoreDC puts back. SaveDC fills it by
// position, so the field order must match that initialiser list; swapping two fields of the same
// type, such as winOrg and vpOrg, would still compile and silently exchange their values.
struct DCImpl::Saved
{
    HGDIOBJ pen, brush, font;
    COLORREF text, bk;
    int bkMode, rop2, mapMode, charExtra;
    UINT align;
    POINT winOrg, vpOrg;
    SIZE winExt, vpExt;
    POINT cur;
    // No value means that nothing is clipped; an empty region means that everything is clipped
    // away.
    std::optional<QRegion> clip;
};

// Device pixels per logical unit. The sign carries the axis direction and is negative where y
// grows upwards, so code that needs a length takes the absolute value. A zero window extent counts
// as 1 to keep the division defined. With 254 units against 96 pixels the scale is about 0.378.
double DCImpl::ScaleX() const { return static_cast<double>(vpExt.cx) / (winExt.cx ? winExt.cx : 1); }
double DCImpl::ScaleY() const { return static_cast<double>(vpExt.cy) / (winExt.cy ? winExt.cy : 1); }

// The window origin is in logical units and is subtracted before scaling; the viewport origin is
// in pixels and is added afterwards. With winOrg.x 10, a scale of 2 and vpOrg.x 5, x = 20 lands on
// 25. The painter's own translation by the DC origin is not part of the result.
QPointF DCImpl::ToDevF(double x, double y) const
{
    return QPointF((x - winOrg.x) * ScaleX() + vpOrg.x, (y - winOrg.y) * ScaleY() + vpOrg.y);
}

QPoint DCImpl::ToDev(int x, int y) const
{
    QPointF p = ToDevF(x, y);
    return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

// Accepts corners in either order, which y-up modes and negative sizes produce, and leaves out the
// right and bottom edge as Win32 rectangles do. QRect's corner constructor includes its second
// point, hence the - 1: 10 to 20 becomes pixels 10 to 19, width 10, and equal edges give width 0.
QRect DCImpl::ToDevRect(int l, int t, int r, int b) const
{
    QPoint a = ToDev(l, t), c = ToDev(r, b);
    return QRect(QPoint(std::min(a.x(), c.x()), std::min(a.y(), c.y())),
                 QPoint(std::max(a.x(), c.x()) - 1, std::max(a.y(), c.y()) - 1));
}

// Lengths ignore the origins and drop the sign, so a y-up mode still yields a positive size.
int DCImpl::LenToDevX(int n) const { return static_cast<int>(std::lround(std::abs(n * ScaleX()))); }
int DCImpl::LenToDevY(int n) const { return static_cast<int>(std::lround(std::abs(n * ScaleY()))); }

// Inverse of ToDev, rounded to the nearest logical unit. It divides by the scale, so the viewport
// extents must not be zero. Where one pixel covers several units a round trip through ToDev does
// not return the exact starting value.
POINT DCImpl::ToLog(int x, int y) const
{
    double lx = (x - vpOrg.x) / ScaleX() + winOrg.x;
    double ly = (y - vpOrg.y) / ScaleY() + winOrg.y;
    return POINT{static_cast<LONG>(std::lround(lx)), static_cast<LONG>(std::lround(ly))};
}

QPen DCImpl::QtPen() const
{
    // The DC keeps only the handle and looks the object up at each use; when none is found,
    // nothing is stroked.
    GdiObj* o = FindGdi(pen);
    if (!o || o->pen.lopnStyle == PS_NULL)
        return QPen(Qt::NoPen);
    // The width follows the horizontal scale alone and never falls below one pixel, so width 0 and
    // thin pens in fine mapping modes stay visible.
    int w = std::max(1, LenToDevX(o->pen.lopnWidth.x));
    QPen p(ToQColor(o->pen.lopnColor), w);
    // Indexed by the pen style, so the order must stay that of PS_SOLID to PS_DASHDOTDOT (0 to 4).
    // Styles beyond the table keep the solid line of the constructor.
    static const Qt::PenStyle st[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    if (o->pen.lopnStyle <= PS_DASHDOTDOT)
        p.setStyle(st[o->pen.lopnStyle]);
    // Wide pens get round ends and joins, as GDI draws them; one-pixel lines stay flat so that
    // they do not grow past their end points.
    if (w > 1) {
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    } else {
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
    }
    return p;
}

QBrush DCImpl::QtBrush() const
{
    GdiObj* o = FindGdi(brush);
    if (!o || o->brush.lbStyle == BS_NULL)
        return QBrush(Qt::NoBrush);
    // A pattern brush without a pattern image falls through to the solid colour at the end.
    if (o->brush.lbStyle == BS_PATTERN && o->pattern)
        return QBrush(*o->pattern);
    if (o->brush.lbStyle == BS_HATCHED) {
        // Ordered like HS_HORIZONTAL to HS_DIAGCROSS (0 to 5); larger hatch values are clamped to
        // the last entry so the index stays inside the table.
        static const Qt::BrushStyle hs[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern, Qt::BDiagPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(ToQColor(o->brush.lbColor), hs[std::min<ULONG_PTR>(o->brush.lbHatch, 5)]);
    }
    return QBrush(ToQColor(o->brush.lbColor));
}

// Builds the Qt font for the selected LOGFONT at the current vertical scale and keeps it in
// fontMemo, since text calls ask for it again and again. The scale is part of the key because a
// new mapping mode changes the pixel height of the same logical font.
QFont DCImpl::QtFont() const
{
    GdiObj* o = FindGdi(font);
    LOGFONT lf{};
    // Without a usable font object a zeroed LOGFONT of height 16 stands in, so there is a font to
    // draw and measure with in either case.
    if (o && o->type == GdiType::Font)
        lf = o->font;
    else
        lf.lfHeight = 16;
    const double scale = std::abs(ScaleY());
    FontMemo& m = fontMemo;
    // Compares the raw bytes of the whole structure. Leftover bytes behind the end of the face
    // name can count as a difference, which costs a rebuild but does not pick a wrong font.
    if (!m.valid || m.scale != scale || std::memcmp(&m.lf, &lf, sizeof lf) != 0) {
        m.font = FontFromLog(lf, scale);
        m.lf = lf;
        m.scale = scale;
        // The metrics belong to the previous font; without the reset QtMetrics would go on
        // measuring with it.
        m.metrics.reset();
        m.valid = true;
    }
    return m.font;
}

QFontMetrics DCImpl::QtMetrics() const
{
    // Must come first: QtFont drops the stored metrics when the font or the scale has changed, and
    // the test below relies on that.
    const QFont f = QtFont();
    const int dpi = device ? device->logicalDpiY() : 0;
    FontMemo& m = fontMemo;
    // The same font measures differently on a device of another resolution, so the device's dpi is
    // checked as well.
    if (!m.metrics || m.metricsDpi != dpi) {
        m.metrics.emplace(device ? QFontMetrics(f, device) : QFontMetrics(f));
        m.metricsDpi = dpi;
    }
    return *m.metrics;
}

// Tells whether the RasterOp composition modes can be used. Qt's raster engine carries them out,
// while engines such as the PDF one do not, so the drawing methods fall back to plain painting
// there.
bool DCImpl::Raster() const
{
    return painter && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster;
}

void DCImpl::Rec(const std::string& s)
{
    if (recording)
        record.push_back(s);
}

// Copies the stored clip to the painter. It has to run after each change of clip and after a new
// painter begins, because the painter holds its own clip and knows nothing of this field.
void DCImpl::ApplyClip()
{
    if (!painter)
        return;
    if (clip)
        painter->setClipRegion(*clip);
    else
        painter->setClipping(false);
}

// Moves the DC to another paint device. The old painter is ended first, since its image may be
// about to be replaced and Qt lets one painter at a time draw on an image. A null device leaves
// the DC without a painter; calls then still keep attributes and records.
void DCImpl::BeginOn(QPaintDevice* dev)
{
    End();
    device = dev;
    if (!dev)
        return;
    ownPainter = std::make_unique<QPainter>();
    // If Qt refuses the device the painter is dropped, so the drawing methods see a null pointer
    // and skip the painting.
    if (!ownPainter->begin(dev)) {
        ownPainter.reset();
        painter = nullptr;
        return;
    }
    painter = ownPainter.get();
    // The translation precedes the clip because setClipRegion takes the painter's own coordinates:
    // the stored clip is relative to origin, like the results of ToDev.
    painter->translate(origin.x, origin.y);
    ApplyClip();
}

void DCImpl::End()
{
    if (ownPainter && ownPainter->isActive())
        ownPainter->end();
    ownPainter.reset();
    // A borrowed painter belongs to the caller of CreatePainterDC and stays set; clearing it would
    // keep ReleasePainterDC from restoring its state.
    if (surface != Surface::Borrowed)
        painter = nullptr;
}

// Wraps a painter that is already active, without taking it over. The save() here is matched by
// the restore() in ReleasePainterDC, so each handle must be released that way, and while the
// painter is still active, or the caller's painter keeps the translation, clip and pen of this DC.
HDC CreatePainterDC(QPainter* p, QPaintDevice* dev, HWND hWnd, POINT origin)
{
    auto d = std::make_unique<DCImpl>();
    d->surface = Surface::Borrowed;
    d->painter = p;
    d->device = dev;
    d->hwnd = hWnd;
    d->origin = origin;
    p->save();
    p->translate(origin.x, origin.y);
    d->dpiX = d->dpiY = ScreenDpi();
    d->resX = d->physW = dev->width();
    d->resY = d->physH = dev->height();
    // Text starts in the window's own font if it has one; otherwise the default of DCImpl stays.
    if (Window* w = Find(hWnd); w && w->font)
        d->font = w->font;
    return AddDC(std::move(d));
}

void ReleasePainterDC(HDC h)
{
    DCImpl* d = ImplOf(h);
    if (!d)
        return;
    if (d->surface == Surface::Borrowed && d->painter)
        d->painter->restore();
    // Any CDC still bound to the handle is detached before the DC goes, so that its pointer does
    // not outlive the DC. FromHandle may create a temporary wrapper just for this.
    if (CDC* c = CDC::FromHandle(h); c && c->m_hDC == h)
        c->Detach();
    RemoveDC(h);
}

// Gives a DC over a white image of the window's client size, or 1 x 1 without a window. Drawing
// lands in that image and not on the window, while measuring and reading pixels back work as
// usual.
HDC CreateScratchDC(HWND hWnd)
{
    auto d = std::make_unique<DCImpl>();
    d->surface = Surface::Scratch;
    RECT rc{0, 0, 1, 1};
    if (hWnd)
        GetClientRect(hWnd, &rc);
    // At least one pixel each way: a QImage of size zero is null and a painter could not begin on
    // it.
    d->ownImage = std::make_unique<QImage>(std::max<LONG>(1, rc.right), std::max<LONG>(1, rc.bottom), QImage::Format_RGB32);
    d->ownImage->fill(Qt::white);
    // 3780 dots per metre is 96 per inch (3780 x 0.0254 = 96.01).
    d->ownImage->setDotsPerMeterX(3780);
    d->ownImage->setDotsPerMeterY(3780);
    d->hwnd = hWnd;
    d->BeginOn(d->ownImage.get());
    d->dpiX = d->dpiY = ScreenDpi();
    d->resX = d->physW = d->ownImage->width();
    d->resY = d->physH = d->ownImage->height();
    if (Window* w = Find(hWnd); w && w->font)
        d->font = w->font;
    return AddDC(std::move(d));
}

}  // namespace mx::ui

using namespace mx::ui;

namespace {

// A length of the device in whole millimetres (HORZSIZE, VERTSIZE).
int SizeInMm(int nPixels, int nDpi) { return static_cast<int>(std::lround(nPixels * 25.4 / nDpi)); }

// The colour depth a test pretends the screen has (0: true colour).
int g_screenBits = 0;

}  // namespace

// Values outside 1 to 31 switch back to true colour. The setting is global and changes what
// GetDeviceCaps reports for non-printer DCs; the surfaces themselves keep their format.
void mx::ui::test::SetScreenColorBits(int nBits) { g_screenBits = nBits > 0 && nBits < 32 ? nBits : 0; }

namespace {

// Wrappers that FromHandle made for handles without a CDC of their own. The map owns them, so
// erasing an entry invalidates pointers FromHandle returned for that handle.
std::unordered_map<std::uintptr_t, std::unique_ptr<CDC>>& TempDCs()
{
    static auto* m = new std::unordered_map<std::uintptr_t, std::unique_ptr<CDC>>;  // outlives static destructors
    return *m;
}
// CDC objects bound by Attach, looked up by handle. The map does not own them; Detach must take
// the entry out before the object dies, which the destructor sees to.
std::unordered_map<std::uintptr_t, CDC*>& PermanentDCs()
{
    static auto* m = new std::unordered_map<std::uintptr_t, CDC*>;  // outlives static destructors
    return *m;
}

}  // namespace

// Formats into a fixed buffer: vsnprintf cuts longer text to 511 characters and still terminates
// it.
std::string mx::ui::Fmt(const char* f, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}

namespace {

// Translates a Win32 raster operation into a Qt composition mode. *fill is set for operations that
// need no source bitmap, which the blits use to hand over to PatBlt. *ok is false for an unknown
// code, and the mode is then a plain copy.
QPainter::CompositionMode RopMode(DWORD rop, bool* fill, bool* ok)
{
    *fill = false;
    *ok = true;
    switch (rop) {
    case SRCCOPY: return QPainter::CompositionMode_Source;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case SRCERASE: return QPainter::RasterOp_SourceAndNotDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    case NOTSRCERASE: return QPainter::RasterOp_NotSourceAndNotDestination;
    case MERGEPAINT: return QPainter::RasterOp_NotSourceOrDestination;
    case PATCOPY: *fill = true; return QPainter::CompositionMode_Source;
    // In Qt's terms the brush is the source here, so the pattern xor uses the source xor mode.
    case PATINVERT: *fill = true; return QPainter::RasterOp_SourceXorDestination;
    case DSTINVERT: *fill = true; return QPainter::RasterOp_NotDestination;
    // Both are plain fills; the choice between black and white is made in PatBlt.
    case BLACKNESS:
    case WHITENESS: *fill = true; return QPainter::CompositionMode_Source;
    default: *ok = false; return QPainter::CompositionMode_Source;
    }
}

}  // namespace

void mx::ui::ForgetTempDC(HDC h) { TempDCs().erase(reinterpret_cast<std::uintptr_t>(h)); }

// ---- CDC: handles ----

CDC::~CDC()
{
    // A temporary wrapper does not own its handle and leaves it alone. For the others the handle
    // is copied first, because Detach clears m_hDC, and it is deleted only if this object created
    // it.
    if (m_hDC && !m_bTemporary) {
        HDC h = m_hDC;
        Detach();
        if (m_bOwnHandle)
            ::DeleteDC(h);
    }
}

// Returns the CDC attached to the handle if there is one, else a temporary wrapper that is made
// once and reused. Looking at the permanent map first ensures that callers get the program's own
// object back. A handle without a DC behind it gives null.
CDC* CDC::FromHandle(HDC h)
{
    if (!h || !ImplOf(h))
        return nullptr;
    auto k = reinterpret_cast<std::uintptr_t>(h);
    if (auto it = PermanentDCs().find(k); it != PermanentDCs().end())
        return it->second;
    auto& m = TempDCs();
    auto it = m.find(k);
    if (it != m.end())
        return it->second.get();
    auto d = std::make_unique<CDC>();
    d->m_hDC = d->m_hAttribDC = h;
    d->m_bTemporary = TRUE;
    CDC* p = d.get();
    m.emplace(k, std::move(d));
    return p;
}

BOOL CDC::Attach(HDC h)
{
    if (!h)
        return FALSE;
    m_hDC = m_hAttribDC = h;
    // A later Attach of the same handle replaces the entry, so FromHandle returns the CDC attached
    // last.
    PermanentDCs()[reinterpret_cast<std::uintptr_t>(h)] = this;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h) {
        auto k = reinterpret_cast<std::uintptr_t>(h);
        // The owner is compared because another CDC may have attached the same handle since; its
        // entry must survive.
        if (auto it = PermanentDCs().find(k); it != PermanentDCs().end() && it->second == this)
            PermanentDCs().erase(it);
        // A temporary CDC is itself stored in TempDCs under this key, so erasing the entry would
        // destroy the object while its own method is running.
        if (!m_bTemporary)
            TempDCs().erase(k);
    }
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detached before the deletion, so that no map still leads to this object through a dead
    // handle.
    HDC h = Detach();
    return ::DeleteDC(h);
}

DCImpl* CDC::Impl() const { return ImplOf(m_hDC); }

CWnd* CDC::GetWindow() const
{
    DCImpl* d = Impl();
    return d && d->hwnd ? CWnd::FromHandle(d->hwnd) : nullptr;
}

// A new memory DC has no painter: drawing leaves no pixels until a bitmap is selected. It takes
// the resolution of pDC, or the screen's when there is none, so fixed mapping modes scale alike on
// both.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    auto d = std::make_unique<DCImpl>();
    d->surface = Surface::Memory;
    d->dpiX = d->dpiY = pDC && pDC->Impl() ? pDC->Impl()->dpiX : ScreenDpi();
    d->resX = d->resY = d->physW = d->physH = 1;
    d->bitmap = nullptr;
    m_bOwnHandle = TRUE;
    return Attach(AddDC(std::move(d)));
}

// Logs the calls as text, in logical coordinates, and paints them on a white image as well, so
// GetRecord and SaveImage or GetPixel can be used on the same DC.
BOOL CDC::CreateRecordingDC(int w, int h)
{
    auto d = std::make_unique<DCImpl>();
    d->surface = Surface::Recording;
    d->recording = true;
    d->ownImage = std::make_unique<QImage>(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    d->ownImage->fill(Qt::white);
    d->ownImage->setDotsPerMeterX(3780);
    d->ownImage->setDotsPerMeterY(3780);
    d->BeginOn(d->ownImage.get());
    d->dpiX = d->dpiY = ScreenDpi();
    d->resX = d->physW = w;
    d->resY = d->physH = h;
    m_bOwnHandle = TRUE;
    return Attach(AddDC(std::move(d)));
}

// Builds a page image with the geometry of the printer DC, scaled to nDpi, so that a print routine
// finds the same proportions. For a 600 dpi printer shown at 100 dpi, k is 1/6 and 5100 pixels of
// page width become 850. The printer DC is only read.
BOOL CDC::CreatePreviewDC(HDC hPrinterDC, int nDpi)
{
    DCImpl* p = ImplOf(hPrinterDC);
    if (!p || nDpi <= 0)
        return FALSE;
    double k = static_cast<double>(nDpi) / p->dpiX;
    auto d = std::make_unique<DCImpl>();
    d->surface = Surface::Preview;
    d->dpiX = d->dpiY = nDpi;
    d->physW = static_cast<int>(std::lround(p->physW * k));
    d->physH = static_cast<int>(std::lround(p->physH * k));
    d->resX = static_cast<int>(std::lround(p->resX * k));
    d->resY = static_cast<int>(std::lround(p->resY * k));
    d->offX = static_cast<int>(std::lround(p->offX * k));
    d->offY = static_cast<int>(std::lround(p->offY * k));
    // Makes GetDeviceCaps answer as a printer, including the physical page size and offsets.
    d->printer = true;
    d->ownImage = std::make_unique<QImage>(std::max(1, d->physW), std::max(1, d->physH), QImage::Format_RGB32);
    d->ownImage->fill(Qt::white);
    // Dots per inch to dots per metre: 100 / 0.0254 gives 3937.
    d->ownImage->setDotsPerMeterX(static_cast<int>(std::lround(nDpi / 0.0254)));
    d->ownImage->setDotsPerMeterY(static_cast<int>(std::lround(nDpi / 0.0254)));
    // Device point 0,0 is the corner of the printable area, so the painter is shifted by the
    // unprintable margin. It must be set before BeginOn, which applies it.
    d->origin = {d->offX, d->offY};
    d->BeginOn(d->ownImage.get());
    m_bOwnHandle = TRUE;
    m_bPrinting = TRUE;
    return Attach(AddDC(std::move(d)));
}

const std::vector<std::string>& CDC::GetRecord() const
{
    // Static because a reference is returned, which has to stay valid for a DC without an
    // implementation.
    static const std::vector<std::string> none;
    DCImpl* d = Impl();
    return d ? d->record : none;
}

void CDC::ClearRecord()
{
    if (DCImpl* d = Impl())
        d->record.clear();
}

BOOL CDC::SaveImage(LPCSTR path) const
{
    DCImpl* d = Impl();
    if (!d || !path)
        return FALSE;
    QImage* img = d->ownImage.get();
    // A memory DC draws into the selected bitmap's image and has none of its own.
    if (d->surface == Surface::Memory)
        img = BitmapImage(d->bitmap);
    if (!img)
        return FALSE;
    if (d->painter && d->painter->isActive() && d->painter->device() == img) {
        // The raster engine draws straight into the image; a copy is safe to write.
        QImage copy = img->copy();
        return copy.save(ToQ(path), "PNG");
    }
    return img->save(ToQ(path), "PNG");
}

// ---- Objects and attributes ----

HGDIOBJ CDC::SelectObject(HGDIOBJ h)
{
    DCImpl* d = Impl();
    GdiObj* o = FindGdi(h);
    if (!d || !o)
        return nullptr;
    HGDIOBJ old = nullptr;
    switch (o->type) {
    case GdiType::Pen:
        old = d->pen;
        d->pen = h;
        break;
    case GdiType::Brush:
        old = d->brush;
        d->brush = h;
        break;
    case GdiType::Font:
        old = d->font;
        d->font = h;
        break;
    case GdiType::Region:
        d->clip = o->region;
        d->ApplyClip();
        // A region is copied into the clip and has no previous object to return, so the result is
        // the region kind disguised as a handle.
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(SIMPLEREGION));
    case GdiType::Bitmap: {
        // Bitmaps go into memory DCs, and into one at a time. The last test lets a bitmap be
        // selected again when the DC it was marked with no longer exists.
        if (d->surface != Surface::Memory || (o->selectedInto && o->selectedInto != m_hDC && ImplOf(o->selectedInto)))
            return nullptr;
        old = d->bitmap;
        // The old mark is cleared before the new one is set. If the same bitmap is selected again,
        // the reverse order would wipe its mark.
        if (GdiObj* ob = FindGdi(old))
            ob->selectedInto = nullptr;
        d->bitmap = h;
        o->selectedInto = m_hDC;
        // Ends the painter on the old image and starts one on the new; the DC then reports the
        // size of the bitmap as its resolution.
        d->BeginOn(o->image.get());
        d->resX = d->physW = o->image->width();
        d->resY = d->physH = o->image->height();
        // The first selection has no predecessor, so a 1 x 1 bitmap is returned that callers can
        // select later to free their own.
        if (!old) {
            // The 1 x 1 bitmap of a new memory DC, as the window system hands one out.
            static HBITMAP stockBitmap = CreateBitmapFromImage(QImage(1, 1, QImage::Format_RGB32));
            old = stockBitmap;
        }
        break;
    }
    }
    return old;
}

CGdiObject* CDC::SelectStockObject(int i) { return CGdiObject::FromHandle(SelectObject(GetStockObject(i))); }
CPen* CDC::SelectObject(CPen* p) { return CPen::FromHandle(SelectObject(p ? p->m_hObject : nullptr)); }
CBrush* CDC::SelectObject(CBrush* p) { return CBrush::FromHandle(SelectObject(p ? p->m_hObject : nullptr)); }
CFont* CDC::SelectObject(CFont* p) { return CFont::FromHandle(SelectObject(p ? p->m_hObject : nullptr)); }
CBitmap* CDC::SelectObject(CBitmap* p) { return CBitmap::FromHandle(SelectObject(p ? p->m_hObject : nullptr)); }
int CDC::SelectObject(CRgn* p) { return SelectClipRgn(p); }
CGdiObject* CDC::SelectObject(CGdiObject* p) { return CGdiObject::FromHandle(SelectObject(p ? p->m_hObject : nullptr)); }
CPen* CDC::GetCurrentPen() const { return Impl() ? CPen::FromHandle(Impl()->pen) : nullptr; }
CBrush* CDC::GetCurrentBrush() const { return Impl() ? CBrush::FromHandle(Impl()->brush) : nullptr; }
CFont* CDC::GetCurrentFont() const { return Impl() ? CFont::FromHandle(Impl()->font) : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const { return Impl() ? CBitmap::FromHandle(Impl()->bitmap) : nullptr; }

// Defines a setter that returns the previous value and a getter. Both give a zero value without a
// DC, which for these types cannot be told apart from a stored zero.
#define MX_DC_ATTR(Set, Get, T, field) \
    T CDC::Set(T v)                    \
    {                                  \
        DCImpl* d = Impl();            \
        if (!d)                        \
            return T{};                \
        T old = d->field;              \
        d->field = v;                  \
        return old;                    \
    }                                  \
    T CDC::Get() const { return Impl() ? Impl()->field : T{}; }
MX_DC_ATTR(SetTextColor, GetTextColor, COLORREF, text)
MX_DC_ATTR(SetBkColor, GetBkColor, COLORREF, bk)
MX_DC_ATTR(SetBkMode, GetBkMode, int, bkMode)
MX_DC_ATTR(SetTextAlign, GetTextAlign, UINT, align)
MX_DC_ATTR(SetROP2, GetROP2, int, rop2)
#undef MX_DC_ATTR

int CDC::SetStretchBltMode(int m)
{
    DCImpl* d = Impl();
    if (!d)
        return 0;
    int o = d->stretch;
    d->stretch = m;
    return o;
}

int CDC::SetTextCharacterExtra(int n)
{
    DCImpl* d = Impl();
    if (!d)
        return 0;
    int o = d->charExtra;
    d->charExtra = n;
    return o;
}

// Pushes the current attributes and returns the new depth, counted from 1, which RestoreDC accepts
// as a level. Without a DC the result is 0.
int CDC::SaveDC()
{
    DCImpl* d = Impl();
    if (!d)
        return 0;
    d->saved.push_back(std::make_shared<DCImpl::Saved>(DCImpl::Saved{d->pen, d->brush, d->font, d->text, d->bk, d->bkMode,
                                                                     d->rop2, d->mapMode, d->charExtra, d->align, d->winOrg,
                                                                     d->vpOrg, d->winExt, d->vpExt, d->cur, d->clip}));
    return static_cast<int>(d->saved.size());
}

BOOL CDC::RestoreDC(int n)
{
    DCImpl* d = Impl();
    if (!d || d->saved.empty())
        return FALSE;
    // Positive n is a level counted from 1, negative n counts back from the top: with three
    // entries, 3 and -1 both give index 2. For 0, or a negative n beyond the stack, the unsigned
    // arithmetic wraps to a huge index that the next test rejects.
    size_t idx = n < 0 ? d->saved.size() + static_cast<size_t>(n) : static_cast<size_t>(n - 1);
    if (idx >= d->saved.size())
        return FALSE;
    // Copied before the resize, which drops this entry and the ones above it. Restoring level 1 of
    // three empties the stack.
    DCImpl::Saved s = *d->saved[idx];
    d->saved.resize(idx);
    d->pen = s.pen;
    d->brush = s.brush;
    d->font = s.font;
    d->text = s.text;
    d->bk = s.bk;
    d->bkMode = s.bkMode;
    d->rop2 = s.rop2;
    d->mapMode = s.mapMode;
    d->charExtra = s.charExtra;
    d->align = s.align;
    d->winOrg = s.winOrg;
    d->vpOrg = s.vpOrg;
    d->winExt = s.winExt;
    d->vpExt = s.vpExt;
    d->cur = s.cur;
    d->clip = s.clip;
    // The restored clip has to be passed on, since the painter still holds the one set after
    // SaveDC.
    d->ApplyClip();
    return TRUE;
}

int CDC::GetDeviceCaps(int i) const
{
    DCImpl* d = Impl();
    if (!d)
        return 0;
    switch (i) {
    case TECHNOLOGY: return d->printer ? DT_RASPRINTER : DT_RASDISPLAY;
    // Derived from pixels and resolution: 816 pixels at 96 dpi are 215.9 mm, reported as 216.
    case HORZSIZE: return SizeInMm(d->resX, d->dpiX);
    case VERTSIZE: return SizeInMm(d->resY, d->dpiY);
    case HORZRES: return d->resX;
    case VERTRES: return d->resY;
    case BITSPIXEL: return d->printer ? 24 : (g_screenBits ? g_screenBits : 32);
    case PLANES: return 1;
    // The size of the colour table for depths up to 8 bits, so 8 gives 256; -1 stands for more
    // colours than that.
    case NUMCOLORS: return !d->printer && g_screenBits > 0 && g_screenBits <= 8 ? 1 << g_screenBits : -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX: return d->dpiX;
    case LOGPIXELSY: return d->dpiY;
    case PHYSICALWIDTH: return d->printer ? d->physW : 0;
    case PHYSICALHEIGHT: return d->printer ? d->physH : 0;
    case PHYSICALOFFSETX: return d->printer ? d->offX : 0;
    case PHYSICALOFFSETY: return d->printer ? d->offY : 0;
    default: return 0;
    }
}

// ---- Mapping ----

namespace {

// The extents MM_ISOTROPIC starts from: the device's size in 0.1 mm against
// its size in pixels, y up (the scale of MM_LOMETRIC, in whole millimetres).
void SetDeviceMetricExtents(mx::ui::DCImpl& d)
{
    const int mmX = SizeInMm(d.resX, d.dpiX), mmY = SizeInMm(d.resY, d.dpiY);
    // Both sizes must round to at least 1 mm. At 96 dpi a screen 1920 pixels wide is 508 mm, which
    // sets 5080 units against 1920 pixels, whereas the 1 x 1 memory DC rounds to 0 and takes the
    // other branch.
    if (mmX > 0 && mmY > 0) {
        d.winExt = {mmX * 10, mmY * 10};
        d.vpExt = {d.resX, -d.resY};
    } else  // a device too small for a millimetre: the scale alone
    {
        d.winExt = {254, 254};
        d.vpExt = {d.dpiX, -d.dpiY};
    }
}

}  // namespace

// Returns the previous mode, or 0 for an unknown one, which leaves the mapping as it was. The
// window and viewport origins are not touched by a change of mode.
int CDC::SetMapMode(int m)
{
    DCImpl* d = Impl();
    if (!d)
        return 0;
    int old = d->mapMode;
    d->mapMode = m;
    // Logical units per inch of the fixed modes; y grows upward in all of them.
    int perInch = 0;
    switch (m) {
    case MM_TEXT:
        d->winExt = {1, 1};
        d->vpExt = {1, 1};
        return old;
    case MM_LOMETRIC: perInch = 254; break;
    case MM_HIMETRIC: perInch = 2540; break;
    case MM_LOENGLISH: perInch = 100; break;
    case MM_HIENGLISH: perInch = 1000; break;
    case MM_TWIPS: perInch = 1440; break;
    case MM_ISOTROPIC:
        // Entering the mode starts from the device's extents in 0.1 mm
        // (window) and in pixels with y up (viewport), as the window system
        // does; setting it again keeps what the program set.
        if (old != MM_ISOTROPIC)
            SetDeviceMetricExtents(*d);
        return old;
    case MM_ANISOTROPIC:
        return old;  // the previous mode's extents stay, as the window system keeps them
    default: d->mapMode = old; return 0;
    }
    // One inch in logical units against one inch in pixels. In MM_LOMETRIC at 96 dpi that is 254
    // to 96, so y = 100 maps to -38 with both origins at 0: drawing below the top edge needs
    // negative y or a moved origin.
    d->winExt = {perInch, perInch};
    d->vpExt = {d->dpiX, -d->dpiY};
    return old;
}

int CDC::GetMapMode() const { return Impl() ? Impl()->mapMode : 0; }

CPoint CDC::SetWindowOrg(int x, int y)
{
    DCImpl* d = Impl();
    if (!d)
        return CPoint(0, 0);
    CPoint o(d->winOrg);
    d->winOrg = {x, y};
    return o;
}

CPoint CDC::GetWindowOrg() const { return Impl() ? CPoint(Impl()->winOrg) : CPoint(0, 0); }
CPoint CDC::OffsetWindowOrg(int w, int h)
{
    CPoint o = GetWindowOrg();
    SetWindowOrg(o.x + w, o.y + h);
    return o;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    DCImpl* d = Impl();
    if (!d || cx == 0 || cy == 0)
        return CSize(0, 0);
    CSize o(d->winExt);
    // In the fixed modes and MM_TEXT the extents belong to the mode; the call then changes nothing
    // and returns the current ones.
    if (d->mapMode == MM_ISOTROPIC || d->mapMode == MM_ANISOTROPIC)
        d->winExt = {cx, cy};
    return o;
}

CSize CDC::GetWindowExt() const { return Impl() ? CSize(Impl()->winExt) : CSize(0, 0); }

CPoint CDC::SetViewportOrg(int x, int y)
{
    DCImpl* d = Impl();
    if (!d)
        return CPoint(0, 0);
    CPoint o(d->vpOrg);
    d->vpOrg = {x, y};
    return o;
}

CPoint CDC::GetViewportOrg() const { return Impl() ? CPoint(Impl()->vpOrg) : CPoint(0, 0); }
CPoint CDC::OffsetViewportOrg(int w, int h)
{
    CPoint o = GetViewportOrg();
    SetViewportOrg(o.x + w, o.y + h);
    return o;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    DCImpl* d = Impl();
    // Zero extents are refused because they would end up as divisors, in ToLog and in the
    // isotropic calculation below.
    if (!d || cx == 0 || cy == 0)
        return CSize(0, 0);
    CSize o(d->vpExt);
    if (d->mapMode == MM_ANISOTROPIC)
        d->vpExt = {cx, cy};
    else if (d->mapMode == MM_ISOTROPIC) {
        // Equal units on both axes: the smaller scale wins, signs are kept.
        double sx = std::abs(static_cast<double>(cx) / d->winExt.cx), sy = std::abs(static_cast<double>(cy) / d->winExt.cy);
        // With a window of 100 x 100 and a request of 300 x -200 the scales are 3 and 2, so the
        // viewport becomes 200 x -200. The result depends on the window extents at this moment, so
        // in MM_ISOTROPIC these have to be set first.
        double s = std::min(sx, sy);
        d->vpExt = {static_cast<LONG>(std::lround((cx < 0 ? -1 : 1) * s * std::abs(d->winExt.cx))),
                    static_cast<LONG>(std::lround((cy < 0 ? -1 : 1) * s * std::abs(d->winExt.cy)))};
    }
    return o;
}

CSize CDC::GetViewportExt() const { return Impl() ? CSize(Impl()->vpExt) : CSize(0, 0); }

void CDC::LPtoDP(LPPOINT p, int n) const
{
    if (DCImpl* d = Impl())
        for (int i = 0; i < n; ++i) {
            QPoint q = d->ToDev(p[i].x, p[i].y);
            p[i] = {q.x(), q.y()};
        }
}

// Treats the RECT as two adjacent points, left/top and right/bottom, which its four LONG members
// allow. The corners are not sorted: in a y-up mode a rectangle with top above bottom in value
// comes out with top smaller.
void CDC::LPtoDP(LPRECT r) const { LPtoDP(reinterpret_cast<LPPOINT>(r), 2); }

// Sizes are scaled without the origins and keep their own sign, whichever way the axes run.
void CDC::LPtoDP(LPSIZE s) const
{
    if (DCImpl* d = Impl())
        *s = {static_cast<LONG>(std::lround(s->cx * std::abs(d->ScaleX()))), static_cast<LONG>(std::lround(s->cy * std::abs(d->ScaleY())))};
}

void CDC::DPtoLP(LPPOINT p, int n) const
{
    if (DCImpl* d = Impl())
        for (int i = 0; i < n; ++i)
            p[i] = d->ToLog(p[i].x, p[i].y);
}

void CDC::DPtoLP(LPRECT r) const { DPtoLP(reinterpret_cast<LPPOINT>(r), 2); }

void CDC::DPtoLP(LPSIZE s) const
{
    if (DCImpl* d = Impl())
        *s = {static_cast<LONG>(std::lround(s->cx / std::abs(d->ScaleX()))), static_cast<LONG>(std::lround(s->cy / std::abs(d->ScaleY())))};
}

// HIMETRIC means 2540 units per inch and is converted by the resolution alone, independent of the
// mapping mode: at 96 dpi 2540 becomes 96.
void CDC::HIMETRICtoDP(LPSIZE s) const
{
    if (DCImpl* d = Impl())
        *s = {static_cast<LONG>(std::lround(s->cx * d->dpiX / 2540.0)), static_cast<LONG>(std::lround(s->cy * d->dpiY / 2540.0))};
}

void CDC::DPtoHIMETRIC(LPSIZE s) const
{
    if (DCImpl* d = Impl())
        *s = {static_cast<LONG>(std::lround(s->cx * 2540.0 / d->dpiX)), static_cast<LONG>(std::lround(s->cy * 2540.0 / d->dpiY))};
}

// ---- Clipping ----

int CDC::SelectClipRgn(CRgn* pRgn)
{
    DCImpl* d = Impl();
    if (!d)
        return ERROR;
    // No region removes the clip altogether, which differs from an empty region, where nothing is
    // drawn any more.
    if (!pRgn || !pRgn->m_hObject) {
        d->clip.reset();
        d->ApplyClip();
        return SIMPLEREGION;
    }
    GdiObj* o = FindGdi(pRgn->m_hObject);
    if (!o || o->type != GdiType::Region)
        return ERROR;
    // The region is taken as it is, in device coordinates, without the mapping that the clip
    // rectangle methods apply.
    d->clip = o->region;
    d->ApplyClip();
    return o->region.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    DCImpl* d = Impl();
    if (!d)
        return ERROR;
    QRegion r(d->ToDevRect(x1, y1, x2, y2));
    // Without a clip the whole surface is visible, so the rectangle itself is the intersection.
    d->clip = d->clip ? d->clip->intersected(r) : r;
    d->ApplyClip();
    return d->clip->isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    DCImpl* d = Impl();
    if (!d)
        return ERROR;
    // Something must exist to subtract from, so a missing clip is replaced by the whole physical
    // surface. It starts at minus origin because clip coordinates are relative to the printable
    // corner, while the page begins further up and left.
    QRegion all = d->clip ? *d->clip : QRegion(QRect(-d->origin.x, -d->origin.y, d->physW + 1, d->physH + 1));
    d->clip = all.subtracted(QRegion(d->ToDevRect(x1, y1, x2, y2)));
    d->ApplyClip();
    return d->clip->isEmpty() ? NULLREGION : COMPLEXREGION;
}

int CDC::GetClipBox(LPRECT r) const
{
    DCImpl* d = Impl();
    if (!d || !r)
        return ERROR;
    QRect b = d->clip ? d->clip->boundingRect() : QRect(0, 0, d->resX, d->resY);
    // QRect's right and bottom name the last pixel inside, so 1 is added to get the exclusive
    // edges of a RECT.
    POINT a = d->ToLog(b.left(), b.top()), c = d->ToLog(b.right() + 1, b.bottom() + 1);
    *r = {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    // Where y grows upwards the top edge has the larger value, so top and bottom are exchanged to
    // keep top the upper edge on the device.
    if (d->mapMode != MM_TEXT && d->ScaleY() < 0)
        *r = {std::min(a.x, c.x), std::max(a.y, c.y), std::max(a.x, c.x), std::min(a.y, c.y)};
    return d->clip && d->clip->isEmpty() ? NULLREGION : SIMPLEREGION;
}

BOOL CDC::PtVisible(int x, int y) const
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    QPoint p = d->ToDev(x, y);
    return d->clip ? d->clip->contains(p) : (p.x() >= 0 && p.y() >= 0 && p.x() < d->resX && p.y() < d->resY);
}

BOOL CDC::RectVisible(LPCRECT r) const
{
    DCImpl* d = Impl();
    if (!d || !r)
        return FALSE;
    QRect q = d->ToDevRect(r->left, r->top, r->right, r->bottom);
    return d->clip ? d->clip->intersects(q) : q.intersects(QRect(0, 0, d->resX, d->resY));
}

// ---- Lines and shapes ----

namespace {
// Sets the painter's pen, brush and raster mode for a shape; false without a painter.
bool Prepare(DCImpl* d, bool withBrush)
{
    if (!d || !d->painter)
        return false;
    d->painter->setRenderHint(QPainter::Antialiasing, false);
    d->painter->setPen(d->QtPen());
    d->painter->setBrush(withBrush ? d->QtBrush() : QBrush(Qt::NoBrush));
    QPainter::CompositionMode m = QPainter::CompositionMode_SourceOver;
    // Raster pens need the raster engine; elsewhere, and for modes not listed, the pen simply
    // paints over.
    if (d->Raster())
        switch (d->rop2) {
        case R2_XORPEN: m = QPainter::RasterOp_SourceXorDestination; break;
        case R2_NOT: m = QPainter::RasterOp_NotDestination; break;
        case R2_MASKPEN: m = QPainter::RasterOp_SourceAndDestination; break;
        case R2_MERGEPEN: m = QPainter::RasterOp_SourceOrDestination; break;
        default: break;
        }
    d->painter->setCompositionMode(m);
    // R2_NOP must leave the pixels alone, so the pen is taken away again.
    if (d->rop2 == R2_NOP)
        d->painter->setPen(Qt::NoPen);
    return true;
}
}  // namespace

CPoint CDC::MoveTo(int x, int y)
{
    DCImpl* d = Impl();
    if (!d)
        return CPoint(0, 0);
    CPoint o(d->cur);
    d->cur = {x, y};
    return o;
}

BOOL CDC::LineTo(int x, int y)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    // Recorded before the painter is tested, so a recording does not depend on painting; the
    // coordinates are the logical ones of the caller.
    d->Rec(Fmt("LineTo %d,%d %d,%d", d->cur.x, d->cur.y, x, y));
    if (Prepare(d, false))
        d->painter->drawLine(d->ToDev(d->cur.x, d->cur.y), d->ToDev(x, y));
    // The position moves on even without a painter, so a chain of LineTo calls stays connected in
    // the record.
    d->cur = {x, y};
    return TRUE;
}

CPoint CDC::GetCurrentPosition() const { return Impl() ? CPoint(Impl()->cur) : CPoint(0, 0); }

BOOL CDC::Polyline(const POINT* pts, int n)
{
    DCImpl* d = Impl();
    if (!d || n < 2)
        return FALSE;
    d->Rec(Fmt("Polyline %d", n));
    // A DC without a painter is no error: the call is recorded and reports success. The other
    // shapes do the same.
    if (!Prepare(d, false))
        return TRUE;
    QPolygon poly;
    for (int i = 0; i < n; ++i)
        poly << d->ToDev(pts[i].x, pts[i].y);
    d->painter->drawPolyline(poly);
    return TRUE;
}

BOOL CDC::PolyPolyline(const POINT* pts, const DWORD* counts, int n)
{
    // The comma operator works from left to right, so pts advances by the count of the line just
    // drawn before i moves on.
    for (int i = 0; i < n; pts += counts[i], ++i)
        Polyline(pts, static_cast<int>(counts[i]));
    return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int n)
{
    DCImpl* d = Impl();
    if (!d || n < 2)
        return FALSE;
    d->Rec(Fmt("Polygon %d", n));
    if (!Prepare(d, true))
        return TRUE;
    QPolygon poly;
    for (int i = 0; i < n; ++i)
        poly << d->ToDev(pts[i].x, pts[i].y);
    d->painter->drawPolygon(poly);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    d->Rec(Fmt("Rectangle %d,%d %d,%d", x1, y1, x2, y2));
    if (!Prepare(d, true))
        return TRUE;
    QRect r = d->ToDevRect(x1, y1, x2, y2);
    QBrush b = d->QtBrush();
    // Fill and outline are painted separately, so that each can be fitted to the exact pixels of
    // the rectangle.
    if (b.style() != Qt::NoBrush)
        d->painter->fillRect(r, b);
    QPen pen = d->QtPen();
    if (pen.style() != Qt::NoPen) {
        d->painter->setBrush(Qt::NoBrush);
        int w = pen.width();
        // With a one-pixel pen Qt's drawRect covers one column and one row more than the
        // rectangle's size, hence the - 1: for pixels 0 to 9 the outline runs on 0 and 9. The
        // branch for wider pens moves the path inwards by about half the pen width, since Qt
        // centres the stroke on the path.
        if (w <= 1)
            d->painter->drawRect(r.adjusted(0, 0, -1, -1).normalized().adjusted(0, 0, 0, 0));
        else
            d->painter->drawRect(QRectF(r).adjusted(w / 2.0, w / 2.0, -w / 2.0 + 1, -w / 2.0 + 1));
    }
    return TRUE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    d->Rec(Fmt("RoundRect %d,%d %d,%d", x1, y1, x2, y2));
    // Win32 passes the width and height of the corner ellipse, Qt expects its radii, hence the
    // halves.
    if (Prepare(d, true))
        d->painter->drawRoundedRect(d->ToDevRect(x1, y1, x2, y2), d->LenToDevX(x3) / 2.0, d->LenToDevY(y3) / 2.0);
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    d->Rec(Fmt("Ellipse %d,%d %d,%d", x1, y1, x2, y2));
    if (Prepare(d, true))
        d->painter->drawEllipse(d->ToDevRect(x1, y1, x2, y2));
    return TRUE;
}

namespace {
// Angles (Qt's 1/16 degrees, counter-clockwise) of a Win32 arc's radials.
void ArcAngles(const QRect& r, QPoint a, QPoint b, int* start, int* span)
{
    QPointF c = QRectF(r).center();
    auto ang = [&](QPoint p) { return std::atan2(-(p.y() - c.y()), p.x() - c.x()) * 180.0 / M_PI; };
    double s = ang(a), e = ang(b);
    double sp = e - s;
    // The arc runs counter-clockwise from start to end, so the span must be positive. From 90 to 0
    // degrees the difference is -90, which becomes 270, or 4320 in Qt's units; two equal
    // directions give the full ellipse.
    if (sp <= 0)
        sp += 360;
    *start = static_cast<int>(std::lround(s * 16));
    *span = static_cast<int>(std::lround(sp * 16));
}
}  // namespace

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    d->Rec(Fmt("Arc %d,%d %d,%d", x1, y1, x2, y2));
    if (!Prepare(d, false))
        return TRUE;
    QRect r = d->ToDevRect(x1, y1, x2, y2);
    int s, sp;
    ArcAngles(r, d->ToDev(x3, y3), d->ToDev(x4, y4), &s, &sp);
    d->painter->drawArc(r, s, sp);
    return TRUE;
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    d->Rec(Fmt("Pie %d,%d %d,%d", x1, y1, x2, y2));
    if (!Prepare(d, true))
        return TRUE;
    QRect r = d->ToDevRect(x1, y1, x2, y2);
    int s, sp;
    ArcAngles(r, d->ToDev(x3, y3), d->ToDev(x4, y4), &s, &sp);
    d->painter->drawPie(r, s, sp);
    return TRUE;
}

void CDC::FillRect(LPCRECT r, CBrush* pBrush)
{
    DCImpl* d = Impl();
    if (!d || !r || !pBrush)
        return;
    d->Rec(Fmt("FillRect %d,%d %d,%d", r->left, r->top, r->right, r->bottom));
    if (!d->painter)
        return;
    d->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    FillWithBrush(*d->painter, d->ToDevRect(r->left, r->top, r->right, r->bottom), pBrush->m_hObject);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF c)
{
    DCImpl* d = Impl();
    if (!d || !r)
        return;
    d->Rec(Fmt("FillSolidRect %d,%d %d,%d #%06X", r->left, r->top, r->right, r->bottom, c));
    // As in Win32, the colour stays behind as the DC's background colour and affects text drawn
    // later in opaque mode. Draw3dRect and DrawEdge change it too, since they paint through this
    // method.
    d->bk = c;
    if (d->painter) {
        d->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        d->painter->fillRect(d->ToDevRect(r->left, r->top, r->right, r->bottom), ToQColor(c));
    }
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c)
{
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, c);
}

void CDC::FrameRect(LPCRECT r, CBrush* pBrush)
{
    if (!r || !pBrush)
        return;
    // Four strips, one logical unit thick, that lie inside the rectangle: top, bottom, left,
    // right. A recording shows them as four FillRect entries.
    RECT e[4] = {{r->left, r->top, r->right, r->top + 1}, {r->left, r->bottom - 1, r->right, r->bottom}, {r->left, r->top, r->left + 1, r->bottom}, {r->right - 1, r->top, r->right, r->bottom}};
    for (RECT& x : e)
        FillRect(&x, pBrush);
}

void CDC::InvertRect(LPCRECT r)
{
    DCImpl* d = Impl();
    if (!d || !r || !d->painter)
        return;
    if (d->Raster()) {
        d->painter->setCompositionMode(QPainter::RasterOp_NotDestination);
        // The operation inverts what is there and ignores the colour; black just supplies a solid
        // fill. Inverting the same rectangle twice brings the old pixels back.
        d->painter->fillRect(d->ToDevRect(r->left, r->top, r->right, r->bottom), Qt::black);
        d->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    DCImpl* d = Impl();
    GdiObj* o = pRgn ? FindGdi(pRgn->m_hObject) : nullptr;
    if (!d || !o || !pBrush || !d->painter)
        return FALSE;
    // A region is a set of rectangles that do not overlap, so no pixel is filled twice.
    for (const QRect& r : o->region)
        FillWithBrush(*d->painter, r, pBrush->m_hObject);
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int, int)
{
    RECT b;
    if (!pRgn || pRgn->GetRgnBox(&b) == ERROR)
        return FALSE;
    FrameRect(&b, pBrush);
    return TRUE;
}

void CDC::Draw3dRect(LPCRECT r, COLORREF tl, COLORREF br) { Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, tl, br); }

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br)
{
    FillSolidRect(x, y, cx - 1, 1, tl);
    FillSolidRect(x, y, 1, cy - 1, tl);
    // The negative width makes a strip that ends at the right edge: from x + cx to x + cx - 1,
    // which ToDevRect sorts into the last column inside. The bottom row works the same way.
    FillSolidRect(x + cx, y, -1, cy, br);
    FillSolidRect(x, y + cy, cx, -1, br);
}

BOOL CDC::DrawEdge(LPRECT r, UINT edge, UINT flags)
{
    if (!r)
        return FALSE;
    COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), sh = GetSysColor(COLOR_BTNSHADOW), dk = GetSysColor(COLOR_3DDKSHADOW),
             lt = GetSysColor(COLOR_3DLIGHT);
    CRect rc(r);
    // Draws one ring, with a for the top and left sides and b for the bottom and right, then
    // shrinks rc by one unit so that the next ring falls inside it. The later sides win at shared
    // corners.
    auto frame = [&](COLORREF a, COLORREF b) {
        if (flags & BF_TOP)
            FillSolidRect(rc.left, rc.top, rc.Width(), 1, a);
        if (flags & BF_LEFT)
            FillSolidRect(rc.left, rc.top, 1, rc.Height(), a);
        if (flags & BF_BOTTOM)
            FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, b);
        if (flags & BF_RIGHT)
            FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), b);
        rc.DeflateRect(1, 1);
    };
    // The outer ring has to be drawn before the inner one because frame moves rc. If both raised
    // and sunken bits are set for a ring, raised wins; with neither, the ring is left out and rc
    // keeps its size.
    if (edge & BDR_RAISEDOUTER)
        frame(lt, dk);
    else if (edge & BDR_SUNKENOUTER)
        frame(sh, hi);
    if (edge & BDR_RAISEDINNER)
        frame(hi, sh);
    else if (edge & BDR_SUNKENINNER)
        frame(dk, lt);
    return TRUE;
}

void CDC::DrawFocusRect(LPCRECT r)
{
    DCImpl* d = Impl();
    if (!d || !r || !d->painter)
        return;
    QPen pen(Qt::gray, 1, Qt::DotLine);
    d->painter->setPen(pen);
    d->painter->setBrush(Qt::NoBrush);
    d->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    d->painter->drawRect(d->ToDevRect(r->left, r->top, r->right, r->bottom).adjusted(0, 0, -1, -1));
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    DCImpl* d = Impl();
    // The icon handle goes through the bitmap lookup, so it has to refer to an image there. The
    // picture keeps its pixel size; the mapping mode affects the position alone.
    QImage* img = BitmapImage(reinterpret_cast<HBITMAP>(hIcon));
    if (!d || !img || !d->painter)
        return FALSE;
    d->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    d->painter->drawImage(d->ToDev(x, y), *img);
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c)
{
    DCImpl* d = Impl();
    if (!d || !d->painter)
        return CLR_INVALID;
    d->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Exactly one device pixel, whatever the scale of the mapping mode.
    d->painter->fillRect(QRect(d->ToDev(x, y), QSize(1, 1)), ToQColor(c));
    return c;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    DCImpl* d = Impl();
    if (!d)
        return CLR_INVALID;
    QImage* img = d->surface == Surface::Memory ? BitmapImage(d->bitmap) : d->ownImage.get();
    // The image is read directly, past the painter and its translation, so the origin has to be
    // added by hand. A borrowed painter has no image to read and yields CLR_INVALID.
    QPoint p = d->ToDev(x, y) + QPoint(d->origin.x, d->origin.y);
    if (!img || !img->rect().contains(p))
        return CLR_INVALID;
    return FromQColor(img->pixelColor(p));
}

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    d->Rec(Fmt("PatBlt %d,%d %d,%d %08X", x, y, w, h, rop));
    if (!d->painter)
        return TRUE;
    bool fill, ok;
    QPainter::CompositionMode m = RopMode(rop, &fill, &ok);
    QRect r = d->ToDevRect(x, y, x + w, y + h);
    // Relies on the RasterOp modes following the ordinary ones in Qt's enumeration, with
    // SourceOrDestination as the first of them.
    if (!d->Raster() && m >= QPainter::RasterOp_SourceOrDestination)
        m = QPainter::CompositionMode_SourceOver;
    d->painter->setCompositionMode(m);
    if (rop == BLACKNESS)
        d->painter->fillRect(r, Qt::black);
    else if (rop == WHITENESS)
        d->painter->fillRect(r, Qt::white);
    else
        d->painter->fillRect(r, rop == DSTINVERT ? QBrush(Qt::black) : d->QtBrush());
    d->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

// ---- Blits ----

namespace {
// Finds the image behind a source DC and sets *pRect to the area in that image's own pixels, which
// includes the DC origin. It returns null for a DC without an image, such as one over a borrowed
// painter.
QImage* SourceImage(CDC* src, QRect* pRect, int x, int y, int w, int h)
{
    DCImpl* s = src ? src->Impl() : nullptr;
    if (!s)
        return nullptr;
    QImage* img = s->surface == Surface::Memory ? BitmapImage(s->bitmap) : s->ownImage.get();
    if (!img)
        return nullptr;
    *pRect = s->ToDevRect(x, y, x + w, y + h).translated(s->origin.x, s->origin.y);
    return img;
}
}  // namespace

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* pSrc, int xs, int ys, DWORD rop)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    bool fill, ok;
    RopMode(rop, &fill, &ok);
    if (fill || !pSrc)
        return PatBlt(x, y, w, h, rop);
    QRect dr = d->ToDevRect(x, y, x + w, y + h);
    // BitBlt copies without scaling, so the source size is derived from the destination's device
    // pixels: 100 units in MM_LOENGLISH at 96 dpi cover 96 pixels, and a source in MM_TEXT then
    // supplies 96. In a recording the call appears as StretchBlt, or as PatBlt when no source is
    // used.
    return StretchBlt(x, y, w, h, pSrc, xs, ys, static_cast<int>(std::lround(dr.width() / std::abs(pSrc->Impl() ? pSrc->Impl()->ScaleX() : 1.0))),
                      static_cast<int>(std::lround(dr.height() / std::abs(pSrc->Impl() ? pSrc->Impl()->ScaleY() : 1.0))), rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* pSrc, int xs, int ys, int ws, int hs, DWORD rop)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    d->Rec(Fmt("StretchBlt %d,%d %d,%d %08X", x, y, w, h, rop));
    bool fill, ok;
    QPainter::CompositionMode m = RopMode(rop, &fill, &ok);
    if (fill || !pSrc)
        return PatBlt(x, y, w, h, rop);
    if (!d->painter)
        return TRUE;
    QRect sr;
    QImage* img = SourceImage(pSrc, &sr, xs, ys, ws, hs);
    if (!img)
        return FALSE;
    // A separate copy, so that source and destination may overlap in the same image. From here on
    // pSrc->Impl() is known to exist, as SourceImage has succeeded.
    QImage part = img->copy(sr);
    // Mirrored where the device extents of source and destination point
    // opposite ways: a mapping mode whose y grows upwards turns a negative
    // logical height into an upright picture, as the window system does.
    const QPoint d0 = d->ToDev(x, y), d1 = d->ToDev(x + w, y + h);
    const QPoint s0 = pSrc->Impl()->ToDev(xs, ys), s1 = pSrc->Impl()->ToDev(xs + ws, ys + hs);
    // A height of 100 in a y-up destination runs upwards on the device while an MM_TEXT source
    // runs downwards, so the picture is flipped; with -100 both run downwards and it is not.
    const bool flipX = ((d1.x() - d0.x()) < 0) != ((s1.x() - s0.x()) < 0);
    const bool flipY = ((d1.y() - d0.y()) < 0) != ((s1.y() - s0.y()) < 0);
    if (flipX || flipY)
        part = part.mirrored(flipX, flipY);
    QRect dr = d->ToDevRect(x, y, x + w, y + h);
    // Other engines can copy but not combine with the pixels below, so the remaining operations
    // become plain painting.
    if (!d->Raster() && m != QPainter::CompositionMode_Source)
        m = QPainter::CompositionMode_SourceOver;
    d->painter->setCompositionMode(m);
    d->painter->setRenderHint(QPainter::SmoothPixmapTransform, d->stretch == HALFTONE);
    d->painter->drawImage(dr, part);
    d->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int w, int h, CDC* pSrc, int xs, int ys, int ws, int hs, UINT key)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    d->Rec(Fmt("TransparentBlt %d,%d %d,%d #%06X", x, y, w, h, key));
    if (!d->painter)
        return TRUE;
    QRect sr;
    QImage* img = SourceImage(pSrc, &sr, xs, ys, ws, hs);
    if (!img)
        return FALSE;
    // The format needs an alpha channel, and not a premultiplied one, so that the colours compare
    // unchanged with the key.
    QImage part = img->copy(sr).convertToFormat(QImage::Format_ARGB32);
    // A COLORREF has red in the lowest byte, QRgb has blue there, so the key is repacked:
    // 0x0000FF, pure red, becomes 0xFFFF0000. Alpha is left out of the comparison below.
    QRgb k = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
    for (int yy = 0; yy < part.height(); ++yy) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(yy));
        for (int xx = 0; xx < part.width(); ++xx)
            if ((line[xx] & 0x00FFFFFF) == (k & 0x00FFFFFF))
                line[xx] = 0;
    }
    d->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    d->painter->drawImage(d->ToDevRect(x, y, x + w, y + h), part);
    return TRUE;
}

// ---- Window DCs ----

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    HDC h = ::BeginPaint(m_hWnd, &m_ps);
    if (h) {
        // Removes a wrapper that FromHandle may have made for the handle earlier; this object
        // takes its place.
        TempDCs().erase(reinterpret_cast<std::uintptr_t>(h));
        Attach(h);
    }
}

CPaintDC::~CPaintDC()
{
    // Stays null if BeginPaint gave no DC, and EndPaint is then not called. Detach comes first
    // because EndPaint ends the life of the handle, and it leaves the base destructor nothing to
    // do.
    if (m_hDC) {
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC()
{
    // Detached before the release, so the handle is given back once and the base destructor finds
    // none.
    HDC h = Detach();
    ::ReleaseDC(m_hWnd, h);
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC()
{
    HDC h = Detach();
    ::ReleaseDC(m_hWnd, h);
}

// Each call creates a new scratch DC, so nothing drawn through an earlier one is seen in it. A
// null window is allowed and gives a 1 x 1 surface; a handle that matches no window gives null.
HDC GetDC(HWND hWnd)
{
    if (hWnd && !Find(hWnd))
        return nullptr;
    return CreateScratchDC(hWnd);
}

HDC GetWindowDC(HWND hWnd) { return GetDC(hWnd); }

int ReleaseDC(HWND, HDC hDC)
{
    // Returns 0 for a handle that is not a DC. The window argument is ignored, since the DC itself
    // is what gets removed.
    if (!ImplOf(hDC))
        return 0;
    RemoveDC(hDC);
    return 1;
}
