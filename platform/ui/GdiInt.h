// Private to the window layer: drawing objects behind GDI handles and the
// state of a DC (surface, selected objects, attributes, mapping, clip).
#pragma once

#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QRegion>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DC.h"

namespace mx::ui {

enum class GdiType {
    Pen,
    Brush,
    Font,
    Bitmap,
    Region,
};

struct GdiObj
{
    GdiType type;
    bool stock = false;
    LOGPEN pen{};
    LOGBRUSH brush{};
    std::shared_ptr<QImage> pattern;
    LOGFONT font{};
    std::shared_ptr<QImage> image;  // bitmaps
    QRegion region;
    HDC selectedInto = nullptr;
};

GdiObj* FindGdi(HGDIOBJ h);
HGDIOBJ AddGdi(GdiObj obj);

// Surfaces a DC draws on.
enum class Surface {
    Borrowed,   // a painter owned by someone else (a paint event)
    Memory,     // a memory DC drawing on its selected bitmap
    Scratch,    // a window DC outside painting: measures, draws on a throw-away image
    Recording,  // an image plus a record of every call
    Preview,    // an image with a printer's capabilities
    Paged,      // a PDF file or a printer, page by page
};

class DCImpl
{
public:
    Surface surface = Surface::Scratch;
    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    QPaintDevice* device = nullptr;
    std::unique_ptr<QImage> ownImage;
    std::unique_ptr<QPagedPaintDevice> paged;
    std::string pagedPath;  // PDF output of a paged DC, for abort
    HWND hwnd = nullptr;
    POINT origin{0, 0};
    bool docStarted = false;
    bool pageOpen = false;
    bool aborted = false;
    int pageCount = 0;
    bool printer = false;

    // Device capabilities.
    int dpiX = 96, dpiY = 96;
    int resX = 0, resY = 0;    // printable area, device pixels
    int physW = 0, physH = 0;  // whole page, device pixels
    int offX = 0, offY = 0;    // printable area's corner on the page

    // Attributes.
    HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, bitmap = nullptr;
    COLORREF text = RGB(0, 0, 0), bk = RGB(255, 255, 255);
    int bkMode = OPAQUE, rop2 = R2_COPYPEN, stretch = BLACKONWHITE, charExtra = 0;
    UINT align = TA_LEFT | TA_TOP;
    int mapMode = MM_TEXT;
    POINT winOrg{0, 0}, vpOrg{0, 0};
    SIZE winExt{1, 1}, vpExt{1, 1};
    POINT cur{0, 0};
    std::optional<QRegion> clip;  // device coordinates

    struct Saved;
    std::vector<std::shared_ptr<Saved>> saved;

    bool recording = false;
    std::vector<std::string> record;

    // The last font made for this DC and its metrics, kept while the selected
    // font's description and the scale (and for the metrics the device's
    // resolution) stay the same: a report asks for them at every cell.
    struct FontMemo
    {
        bool valid = false;
        LOGFONT lf{};
        double scale = 0;
        QFont font;
        int metricsDpi = -1;
        std::optional<QFontMetrics> metrics;
    };
    mutable FontMemo fontMemo;

    // Mapping between logical and device units.
    QPointF ToDevF(double x, double y) const;
    QPoint ToDev(int x, int y) const;
    QRect ToDevRect(int l, int t, int r, int b) const;
    double ScaleX() const;
    double ScaleY() const;
    int LenToDevX(int n) const;
    int LenToDevY(int n) const;
    POINT ToLog(int x, int y) const;

    // Objects as Qt sees them on this device.
    QPen QtPen() const;
    QBrush QtBrush() const;
    QFont QtFont() const;
    QFontMetrics QtMetrics() const;  // of QtFont() on this device
    bool Raster() const;
    void Rec(const std::string& s);
    void ApplyClip();
    void BeginOn(QPaintDevice* dev);
    void End();
};

DCImpl* ImplOf(HDC h);
HDC AddDC(std::unique_ptr<DCImpl> impl);
void RemoveDC(HDC h);
void ForgetTempDC(HDC h);
QString ToQText(const char* p, int n);
QFont FontFromLog(const LOGFONT& lf, double pixelsPerLogical);
void SetupDeviceCaps(DCImpl& d, QPaintDevice* dev);
// Windows paper codes and page sizes (DMPAPER_USER takes dmPaperWidth/Length).
QPageSize PageSizeOf(const DEVMODE* pDevMode);
short PaperCodeOf(const QPageSize& size);

}  // namespace mx::ui
