// The drawing objects of CDC: CGdiObject and its pens, brushes, fonts,
// bitmaps, palettes and regions over the GDI handle table, with the
// temporary wrappers FromHandle gives.
#include <QtGui/QPainterPath>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "DCInt.h"
#include "GdiInt.h"
#include "MxCodePage.h"
#include "MxFormat.h"
#include "UiInt.h"
#include "Wnd.h"

using namespace mx::ui;

namespace {

// Wraps GDI handles in C++ objects: the Create functions build a pen, brush, font, bitmap or
// region, pass its handle to Attach, and the destructor ends it through DeleteObject. FromHandle
// lends wrappers for handles owned elsewhere and keeps them in one process-wide map keyed by
// handle value. DeleteObject consults that map, so an owner's delete also ends the borrowed
// wrapper. The region methods find their Qt region in the handle table again on each call.
std::unordered_map<std::uintptr_t, std::unique_ptr<CGdiObject>>& TempObjects()
{
    static auto* m = new std::unordered_map<std::uintptr_t, std::unique_ptr<CGdiObject>>;  // outlives static destructors
    return *m;
}

}  // namespace

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

// The same handle gives the same wrapper until its owner is deleted, after which the pointer is
// dangling. The wrapper is a plain CGdiObject whatever kind of object the handle names.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    auto& m = TempObjects();
    auto k = reinterpret_cast<std::uintptr_t>(h);
    auto it = m.find(k);
    if (it != m.end())
        return it->second.get();
    auto o = std::make_unique<CGdiObject>();
    o->m_hObject = h;
    CGdiObject* p = o.get();
    m.emplace(k, std::move(o));
    return p;
}

// Overwrites the held handle without deleting it, so a wrapper that already holds an object needs
// DeleteObject or Detach first. A null handle changes nothing, which lets the Create functions
// pass a failed creation straight through as FALSE.
BOOL CGdiObject::Attach(HGDIOBJ h)
{
    if (!h)
        return FALSE;
    m_hObject = h;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

// A temporary wrapper owns nothing and deletes nothing. The owner's delete
// also drops the object's temporary wrapper, which lets go of the handle
// first so that the object is not deleted twice.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    auto& temps = TempObjects();
    auto it = temps.find(reinterpret_cast<std::uintptr_t>(m_hObject));
    if (it != temps.end()) {
        if (it->second.get() == this)
            return FALSE;
        // The wrapper is taken out of the map and emptied before it dies: its destructor calls
        // this method again, and with a null handle that call returns at the first test.
        std::unique_ptr<CGdiObject> temp = std::move(it->second);
        temps.erase(it);
        temp->m_hObject = nullptr;
    }
    // Detach runs first, so this object is empty afterwards whatever the delete answers, and a
    // second call returns FALSE.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int n, LPVOID p) const { return ::GetObject(m_hObject, n, p); }
BOOL CGdiObject::CreateStockObject(int i) { return Attach(GetStockObject(i)); }

CPen::CPen(int s, int w, COLORREF c) { CreatePen(s, w, c); }
BOOL CPen::CreatePen(int s, int w, COLORREF c) { return Attach(::CreatePen(s, w, c)); }
// Only the x part of the width counts.
BOOL CPen::CreatePenIndirect(const LOGPEN* lp) { return lp && Attach(::CreatePen((int)lp->lopnStyle, lp->lopnWidth.x, lp->lopnColor)); }

CBrush::CBrush(COLORREF c) { CreateSolidBrush(c); }
CBrush::CBrush(int i, COLORREF c) { CreateHatchBrush(i, c); }
BOOL CBrush::CreateSolidBrush(COLORREF c) { return Attach(::CreateSolidBrush(c)); }
BOOL CBrush::CreateHatchBrush(int i, COLORREF c) { return Attach(::CreateHatchBrush(i, c)); }
BOOL CBrush::CreateSysColorBrush(int i) { return CreateSolidBrush(GetSysColor(i)); }

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    QImage* img = pBitmap ? BitmapImage(pBitmap->m_hObject) : nullptr;
    if (!img)
        return FALSE;
    GdiObj o{GdiType::Brush};
    o.brush = {BS_PATTERN, 0, 0};
    // The brush gets its own QImage, so it keeps the picture as it is now, even if the bitmap is
    // later drawn on or deleted.
    o.pattern = std::make_shared<QImage>(*img);
    return Attach(AddGdi(std::move(o)));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb)
        return FALSE;
    GdiObj o{GdiType::Brush};
    o.brush = *lb;
    return Attach(AddGdi(std::move(o)));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) { return Attach(::CreateFontIndirect(lf)); }

BOOL CFont::CreateFont(int h, int w, int esc, int ori, int weight, BYTE it, BYTE ul, BYTE so, BYTE cs, BYTE op,
                       BYTE cp, BYTE q, BYTE pf, LPCSTR face)
{
    LOGFONT lf{h, w, esc, ori, weight, it, ul, so, cs, op, cp, q, pf, {}};
    // The copy stops one byte short of the field, and the zeroed last byte stays as the
    // terminator.
    if (face)
        std::strncpy(lf.lfFaceName, mx::CutBytes(face, LF_FACESIZE - 1).c_str(), LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR face, CDC* pDC)
{
    LOGFONT lf{};
    // The size is in tenths of a point and stays so only until CreatePointFontIndirect replaces it
    // with a real height.
    lf.lfHeight = nPointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (face)
        std::strncpy(lf.lfFaceName, mx::CutBytes(face, LF_FACESIZE - 1).c_str(), LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, pDC);
}

// Reads lfHeight as tenths of a point and needs a non-null plf. With 720 tenths to the inch, 120
// at 96 dpi gives 96 * 120 / 720 = 16 device pixels.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* plf, CDC* pDC)
{
    LOGFONT lf = *plf;
    int dpi = pDC && pDC->m_hDC ? pDC->GetDeviceCaps(LOGPIXELSY) : ScreenDpi();
    POINT pt{0, static_cast<LONG>(std::lround(dpi * lf.lfHeight / 720.0))};
    // Converting the origin as well and subtracting it leaves a pure length: a shifted window or
    // viewport origin moves both points alike and cancels out.
    POINT org{0, 0};
    if (pDC && pDC->m_hDC) {
        pDC->DPtoLP(&pt);
        pDC->DPtoLP(&org);
    }
    // A negative height asks for character height rather than cell height. The abs keeps the sign
    // right in mapping modes whose y axis points up.
    lf.lfHeight = -std::abs(pt.y - org.y);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* p) const { return GetObject(sizeof(LOGFONT), p); }

BOOL CBitmap::LoadOEMBitmap(UINT) { return FALSE; }

BOOL CBitmap::LoadFromFile(LPCSTR path)
{
    if (!path)
        return FALSE;
    QImage img(ToQ(path));
    if (img.isNull())
        return FALSE;
    return Attach(CreateBitmapFromImage(img));
}

// The plane count is ignored, and bits are read for depths 1 and 32 only; with another depth or
// null bits the bitmap stays black.
BOOL CBitmap::CreateBitmap(int w, int h, UINT, UINT nBitcount, const void* bits)
{
    if (w <= 0 || h <= 0)
        return FALSE;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    if (bits && nBitcount == 1) {
        const auto* b = static_cast<const BYTE*>(bits);
        // For a width of 17 this is (32 / 16) * 2 = 4 bytes a row. The leftmost pixel is the
        // highest bit, so x = 10 is tested in byte 1 with mask 0x20.
        int stride = ((w + 15) / 16) * 2;  // rows are WORD aligned
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, (b[y * stride + x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFF : 0xFF000000);
    } else if (bits && nBitcount == 32)
        std::memcpy(img.bits(), bits, static_cast<size_t>(w) * h * 4);
    return Attach(CreateBitmapFromImage(img));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int w, int h)
{
    // The DC has no influence on the format, and a zero or negative size becomes one pixel.
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    if (img.isNull())
        return FALSE;  // the pixels could not be allocated
    img.fill(Qt::black);
    return Attach(CreateBitmapFromImage(img));
}

int CBitmap::GetBitmap(BITMAP* p) const { return GetObject(sizeof(BITMAP), p); }

CSize CBitmap::GetBitmapDimension() const
{
    QImage* i = BitmapImage(m_hObject);
    return i ? CSize(i->width(), i->height()) : CSize(0, 0);
}

BOOL CBitmap::SaveToPng(LPCSTR path) const
{
    QImage* i = BitmapImage(m_hObject);
    // The format is fixed, so the file holds PNG data whatever extension the path has.
    return i && path && i->save(ToQ(path), "PNG");
}

namespace {
// Null for a handle of another kind, which the region methods turn into FALSE, ERROR or no action.
GdiObj* Rgn(HGDIOBJ h)
{
    GdiObj* o = FindGdi(h);
    return o && o->type == GdiType::Region ? o : nullptr;
}
BOOL NewRgn(CRgn& r, const QRegion& q)
{
    GdiObj o{GdiType::Region};
    o.region = q;
    return r.Attach(AddGdi(std::move(o)));
}
}  // namespace

// Right and bottom are exclusive, while a QRect built from two points includes both; hence the -
// 1. (0, 0, 10, 5) covers x 0 to 9 and y 0 to 4. Equal or reversed edges still make a region, but
// an empty one.
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return NewRgn(*this, QRegion(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)))); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT r) { return CreateRectRgn(r->left, r->top, r->right, r->bottom); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return NewRgn(*this, QRegion(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), QRegion::Ellipse)); }
// Corners are quarter ellipses of width x3 and height y3, as the window
// system rounds them; the outline is flattened to whole pixels.
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    const QRect box(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    if (x3 <= 0 || y3 <= 0 || box.isEmpty())
        return CreateRectRgn(x1, y1, x2, y2);
    QPainterPath path;
    // The path takes radii, so a corner width of 20 becomes 10.
    path.addRoundedRect(QRectF(box.x(), box.y(), box.width(), box.height()), x3 / 2.0, y3 / 2.0);
    return NewRgn(*this, QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill));
}

// The mode matters where the outline crosses itself: the middle of a five-pointed star is filled
// with WINDING and a hole otherwise.
BOOL CRgn::CreatePolygonRgn(const POINT* pts, int n, int mode)
{
    QPolygon poly;
    for (int i = 0; i < n; ++i)
        poly << QPoint(pts[i].x, pts[i].y);
    return NewRgn(*this, QRegion(poly, mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

// Writes into the region this object already holds, so one must have been created before. It may
// be the same region as a or b, since the result is complete before it is assigned. Only RGN_COPY
// may go without b.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    GdiObj* me = Rgn(m_hObject);
    GdiObj* ra = a ? Rgn(a->m_hObject) : nullptr;
    GdiObj* rb = b ? Rgn(b->m_hObject) : nullptr;
    if (!me || !ra || (mode != RGN_COPY && !rb))
        return ERROR;
    switch (mode) {
    case RGN_AND: me->region = ra->region.intersected(rb->region); break;
    case RGN_OR: me->region = ra->region.united(rb->region); break;
    case RGN_XOR: me->region = ra->region.xored(rb->region); break;
    case RGN_DIFF: me->region = ra->region.subtracted(rb->region); break;
    default: me->region = ra->region; break;
    }
    return me->region.isEmpty() ? NULLREGION : me->region.rectCount() == 1 ? SIMPLEREGION
                                                                           : COMPLEXREGION;
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    GdiObj* o = Rgn(m_hObject);
    return o && o->region.contains(QPoint(x, y));
}

int CRgn::GetRgnBox(LPRECT r) const
{
    GdiObj* o = Rgn(m_hObject);
    if (!o || !r)
        return ERROR;
    // Qt's right and bottom are the last pixels inside, so one is added to return to exclusive
    // edges. An empty region gives 0, 0, 0, 0.
    QRect b = o->region.boundingRect();
    *r = {b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return o->region.isEmpty() ? NULLREGION : SIMPLEREGION;
}

// Replaces the shape in place, so the handle stays the same; without a region nothing happens.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    if (GdiObj* o = Rgn(m_hObject))
        o->region = QRegion(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

int CRgn::OffsetRgn(int x, int y)
{
    GdiObj* o = Rgn(m_hObject);
    if (!o)
        return ERROR;
    o->region.translate(x, y);
    return SIMPLEREGION;
}
