// Printer and PDF surfaces of CDC: CUPS printers through QPrinter, and a
// virtual default printer that writes PDF files when there is none, so that
// printing always works; Windows paper codes mapped to page sizes; the
// document, page and abort calls.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <cmath>
#include <cstring>

#include "GdiInt.h"
#include "MxCodePage.h"
#include "UiInt.h"
#include "UiPrint.h"

namespace mx::ui {

// The paper code counts only when DM_PAPERSIZE is set in dmFields. A null structure, an unflagged
// code or an unlisted one gives A4.
QPageSize PageSizeOf(const DEVMODE* dm)
{
    if (!dm || !(dm->dmFields & DM_PAPERSIZE))
        return QPageSize(QPageSize::A4);
    switch (dm->dmPaperSize) {
    case DMPAPER_LETTER: return QPageSize(QPageSize::Letter);
    case DMPAPER_LEGAL: return QPageSize(QPageSize::Legal);
    case DMPAPER_A3: return QPageSize(QPageSize::A3);
    case DMPAPER_A4: return QPageSize(QPageSize::A4);
    case DMPAPER_A5: return QPageSize(QPageSize::A5);
    case DMPAPER_B4: return QPageSize(QPageSize::JisB4);
    case DMPAPER_B5: return QPageSize(QPageSize::JisB5);
    case DMPAPER_USER:
        // Custom sizes are in tenths of a millimetre: 2100 by 2970 becomes 210.0 by 297.0 mm. Both
        // must be positive, or A4 is used.
        if (dm->dmPaperWidth > 0 && dm->dmPaperLength > 0)
            return QPageSize(QSizeF(dm->dmPaperWidth / 10.0, dm->dmPaperLength / 10.0), QPageSize::Millimeter);
        return QPageSize(QPageSize::A4);
    default: return QPageSize(QPageSize::A4);
    }
}

// The reverse of PageSizeOf for the listed sizes. Others give DMPAPER_USER, which PageSizeOf can
// turn back into a size only if the width and length are filled in as well.
short PaperCodeOf(const QPageSize& ps)
{
    switch (ps.id()) {
    case QPageSize::Letter: return DMPAPER_LETTER;
    case QPageSize::Legal: return DMPAPER_LEGAL;
    case QPageSize::A3: return DMPAPER_A3;
    case QPageSize::A4: return DMPAPER_A4;
    case QPageSize::A5: return DMPAPER_A5;
    case QPageSize::JisB4: return DMPAPER_B4;
    case QPageSize::JisB5: return DMPAPER_B5;
    default: return DMPAPER_USER;
    }
}

namespace {

// The settings chosen when a paged DC is created, kept until StartDoc opens the real output device
// from them.
struct PagedConfig
{
    bool virtualPdf = true;
    std::string printer;  // CUPS name
    std::string pdfPath;  // system code page
    QPageSize size{QPageSize::A4};
    bool landscape = false;
    int copies = 1;
    int dpi = 600;
};

// Keyed by DC handle. A handle without an entry is not a paged DC, and StartDoc refuses it.
std::map<HDC, PagedConfig>& Configs()
{
    static auto* m = new std::map<HDC, PagedConfig>;  // outlives static destructors
    return *m;
}

// Capabilities of a page (printable area = whole page for PDF files).
void SetPageCaps(DCImpl& d, const PagedConfig& c, QMarginsF marginsMm)
{
    QSizeF mm = c.size.size(QPageSize::Millimeter);
    // Page sizes are stored upright, so landscape swaps the sides: A4 becomes 297 by 210 mm.
    if (c.landscape)
        mm.transpose();
    d.dpiX = d.dpiY = c.dpi;
    // Millimetres to device pixels, rounded. At 600 dpi an A4 page of 210 by 297 mm is 4961 by
    // 7016 pixels.
    auto px = [&](double v) { return static_cast<int>(std::lround(v * c.dpi / 25.4)); };
    d.physW = px(mm.width());
    d.physH = px(mm.height());
    d.offX = px(marginsMm.left());
    d.offY = px(marginsMm.top());
    // The printable size is the page less the margins on both sides; with zero margins it equals
    // the physical size.
    d.resX = d.physW - d.offX - px(marginsMm.right());
    d.resY = d.physH - d.offY - px(marginsMm.bottom());
    d.printer = true;
    // Text is measured on an image of the printer's resolution until the job starts.
    d.ownImage = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    // QImage takes dots per metre, so 600 dpi is set as 600 / 0.0254, rounded to 23622.
    d.ownImage->setDotsPerMeterX(static_cast<int>(std::lround(c.dpi / 0.0254)));
    d.ownImage->setDotsPerMeterY(static_cast<int>(std::lround(c.dpi / 0.0254)));
    d.device = d.ownImage.get();
}

}  // namespace

// Creates the folder if needed and returns the first name not in use there. A null or empty
// document name becomes "print".
std::string NextVirtualPdfName(const char* docName)
{
    std::string dir = VirtualPrinterFolder();
    QDir().mkpath(ToQ(dir));
    std::string base = docName && *docName ? docName : "print";
    for (char& ch : base)
        if (ch == '/' || ch == '\\' || ch == ':' || ch == '*' || ch == '?' || ch == '"' || ch == '<' || ch == '>' || ch == '|')
            ch = '_';
    // The first try has no number: if report.pdf exists, the next is report-2.pdf, then
    // report-3.pdf.
    for (int i = 1;; ++i) {
        std::string p = dir + "/" + base + (i == 1 ? "" : "-" + std::to_string(i)) + ".pdf";
        if (!QFile::exists(ToQ(p)))
            return p;
    }
}

// The virtual printer is appended last, so the list is not empty even without installed printers.
std::vector<std::string> PrinterNames()
{
    std::vector<std::string> v;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        v.push_back(FromQ(p.printerName()));
    v.push_back(VirtualPrinterName());
    return v;
}

std::string DefaultPrinterName()
{
    QPrinterInfo def = QPrinterInfo::defaultPrinter();
    if (!def.isNull() && !def.printerName().isEmpty())
        return FromQ(def.printerName());
    return VirtualPrinterName();
}

std::string VirtualPrinterName() { return "PDF"; }

// The first variable that is set and not empty wins. MX_PRINT_FOLDER is used as it stands, while
// the other two roots get a subfolder appended.
std::string VirtualPrinterFolder()
{
    QByteArray out = qgetenv("MX_PRINT_FOLDER");
    if (!out.isEmpty())
        return mx::FromUtf8(out.toStdString());
    QByteArray home = qgetenv("CORVENDA_HOME");
    if (!home.isEmpty())
        return mx::FromUtf8(home.toStdString()) + "/print";
    return mx::FromUtf8(QDir::homePath().toStdString()) + "/corvenda-print";
}

// Empty for a handle that is not a paged DC, and while no output path has been given or chosen.
// The path stays in the settings after the document ends.
std::string LastPrintedFile(HDC hdc)
{
    auto it = Configs().find(hdc);
    return it == Configs().end() ? std::string() : it->second.pdfPath;
}

std::string PrinterOfDC(HDC hdc)
{
    auto it = Configs().find(hdc);
    return it == Configs().end() ? std::string() : it->second.printer;
}

void DefaultDevMode(DEVMODE* dm)
{
    // Zeroing first leaves the last byte of dmDeviceName as terminator, since the copy below stops
    // one short of the array.
    std::memset(dm, 0, sizeof(*dm));
    std::strncpy(dm->dmDeviceName, mx::CutBytes(DefaultPrinterName(), CCHDEVICENAME - 1).c_str(), CCHDEVICENAME - 1);
    dm->dmSize = sizeof(DEVMODE);
    // CreateDC and PageSizeOf ignore orientation, paper and copies unless these bits are set.
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    dm->dmOrientation = DMORIENT_PORTRAIT;
    dm->dmPaperSize = DMPAPER_A4;
    dm->dmCopies = 1;
    dm->dmPrintQuality = 600;
}

}  // namespace mx::ui

using namespace mx::ui;

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init)
{
    // The display driver gives a scratch DC with no paged settings, so StartDoc fails on it.
    if (driver && mx::CompareNoCase(driver, "DISPLAY") == 0) {
        m_bOwnHandle = TRUE;
        return Attach(CreateScratchDC(nullptr));
    }
    const auto* dm = static_cast<const DEVMODE*>(init);
    PagedConfig c;
    // The device argument comes first, then the name in the DEVMODE, then the default printer.
    std::string name = device && *device ? device : (dm && dm->dmDeviceName[0] ? dm->dmDeviceName : DefaultPrinterName());
    // A name that matches no installed printer falls back to PDF, so creation doesn't fail for a
    // missing printer.
    c.virtualPdf = mx::CompareNoCase(name, VirtualPrinterName()) == 0 || QPrinterInfo::printerInfo(ToQ(name)).isNull();
    c.printer = name;
    c.size = PageSizeOf(dm);
    c.landscape = dm && (dm->dmFields & DM_ORIENTATION) && dm->dmOrientation == DMORIENT_LANDSCAPE;
    c.copies = dm && (dm->dmFields & DM_COPIES) && dm->dmCopies > 0 ? dm->dmCopies : 1;
    // An output file (a print to a file) is written as PDF, whatever the printer.
    if (output && *output) {
        // Set before the printer is probed below, so a print to a file keeps 600 dpi and zero
        // margins.
        c.pdfPath = output;
        c.virtualPdf = true;
    }
    auto d = std::make_unique<DCImpl>();
    d->surface = Surface::Paged;
    QMarginsF margins(0, 0, 0, 0);
    if (!c.virtualPdf) {
        // This printer object is only asked for its resolution and margins; StartDoc makes the one
        // that prints. Page size and orientation are set first because the margins belong to that
        // layout.
        QPrinter probe(QPrinterInfo::printerInfo(ToQ(name)), QPrinter::HighResolution);
        probe.setPageSize(c.size);
        probe.setPageOrientation(c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        c.dpi = probe.resolution();
        margins = probe.pageLayout().margins(QPageLayout::Millimeter);
    }
    // Must follow the probe, as every pixel measure is worked out from c.dpi and the margins.
    SetPageCaps(*d, c, margins);
    m_bOwnHandle = TRUE;
    m_bPrinting = TRUE;
    HDC h = AddDC(std::move(d));
    // Stored under the handle that AddDC returned, before attaching, so StartDoc can find the
    // settings by m_hDC.
    Configs()[h] = c;
    return Attach(h);
}

// An information context is a full DC here; no output is opened until StartDoc.
BOOL CDC::CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) { return CreateDC(driver, device, output, init); }

// Like CreateDC for a known file, without looking at any printer. A null or empty path fails
// before the object is changed, dm may be null, and a resolution of zero or less becomes 600.
BOOL CDC::CreatePdfDC(LPCSTR path, const DEVMODE* dm, int nDpi)
{
    if (!path || !*path)
        return FALSE;
    PagedConfig c;
    c.virtualPdf = true;
    c.pdfPath = path;
    c.size = PageSizeOf(dm);
    c.landscape = dm && (dm->dmFields & DM_ORIENTATION) && dm->dmOrientation == DMORIENT_LANDSCAPE;
    c.dpi = nDpi > 0 ? nDpi : 600;
    auto d = std::make_unique<DCImpl>();
    d->surface = Surface::Paged;
    SetPageCaps(*d, c, QMarginsF(0, 0, 0, 0));
    m_bOwnHandle = TRUE;
    m_bPrinting = TRUE;
    HDC h = AddDC(std::move(d));
    Configs()[h] = c;
    return Attach(h);
}

// Wraps the name in a DOCINFO without an output file, so the path chosen at creation stays in
// force.
int CDC::StartDoc(LPCSTR name)
{
    DOCINFO di{sizeof(DOCINFO), name, nullptr, nullptr, 0};
    return StartDoc(&di);
}

int CDC::StartDoc(LPDOCINFO di)
{
    DCImpl* d = Impl();
    auto it = Configs().find(m_hDC);
    // Fails on a DC without paged settings and on one whose document is still open.
    if (!d || it == Configs().end() || d->docStarted)
        return SP_ERROR;
    PagedConfig& c = it->second;
    // An output file named here turns even a real printer's job into a PDF.
    if (di && di->lpszOutput && *di->lpszOutput) {
        c.virtualPdf = true;
        c.pdfPath = di->lpszOutput;
    }
    QPageLayout layout(c.size, c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    if (c.virtualPdf) {
        // A name is made up only when neither creation nor this call gave one, and it is kept so
        // that LastPrintedFile can report it.
        if (c.pdfPath.empty())
            c.pdfPath = NextVirtualPdfName(di ? di->lpszDocName : nullptr);
        auto pdf = std::make_unique<QPdfWriter>(ToQ(c.pdfPath));
        // The resolution from creation is used again, so text measured on the stand-by image has
        // the same scale on the page.
        pdf->setResolution(c.dpi);
        pdf->setPageLayout(layout);
        pdf->setCreator(QStringLiteral("Corvenda"));
        if (di && di->lpszDocName)
            pdf->setTitle(ToQ(di->lpszDocName));
        d->paged = std::move(pdf);
    } else {
        auto pr = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(ToQ(c.printer)), QPrinter::HighResolution);
        pr->setPageSize(c.size);
        pr->setPageOrientation(c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        pr->setCopyCount(c.copies);
        if (di && di->lpszDocName)
            pr->setDocName(ToQ(di->lpszDocName));
        d->paged = std::move(pr);
    }
    // AbortDoc deletes this path; it is empty for a job sent to a real printer.
    d->pagedPath = c.pdfPath;
    d->docStarted = true;
    d->pageOpen = false;
    // Zero tells StartPage to start the painter and EndDoc that nothing has been printed yet.
    d->pageCount = 0;
    d->aborted = false;
    return 1;
}

int CDC::StartPage()
{
    DCImpl* d = Impl();
    if (!d || !d->docStarted || d->pageOpen)
        return SP_ERROR;
    // A paged device already has its first page once painting begins, so newPage is called only
    // from the second page on. Calling it at the start would leave a blank sheet.
    if (d->pageCount == 0) {
        d->BeginOn(d->paged.get());
        if (!d->painter)
            return SP_ERROR;
    } else if (!d->paged->newPage())
        return SP_ERROR;
    // Set only after the page was really obtained, so a failed call leaves the count and the open
    // state alone.
    d->pageOpen = true;
    d->pageCount++;
    // Each page starts with the default attributes, as a printer DC resets them.
    d->ApplyClip();
    return 1;
}

// Only marks the page as closed. The device moves on in the next StartPage, so no empty page
// follows the last one.
int CDC::EndPage()
{
    DCImpl* d = Impl();
    if (!d || !d->pageOpen)
        return SP_ERROR;
    d->pageOpen = false;
    return 1;
}

int CDC::EndDoc()
{
    DCImpl* d = Impl();
    if (!d || !d->docStarted)
        return SP_ERROR;
    if (d->pageCount == 0) {
        // A document without pages still makes a valid file of one empty page.
        d->BeginOn(d->paged.get());
    }
    // The painter must stop before the device it paints on is destroyed in the next step.
    d->End();
    d->paged.reset();
    d->docStarted = false;
    d->pageOpen = false;
    // Drawing goes back to the measuring image, so the DC doesn't point at the freed device and
    // can start another document.
    d->device = d->ownImage.get();
    return 1;
}

int CDC::AbortDoc()
{
    DCImpl* d = Impl();
    if (!d || !d->docStarted)
        return SP_ERROR;
    d->End();
    // Only a QPrinter has a job to abort; for a PDF writer the cast gives null.
    if (auto* pr = dynamic_cast<QPrinter*>(d->paged.get()))
        pr->abort();
    d->paged.reset();
    // The device is destroyed first, so the file is closed when it is removed.
    if (!d->pagedPath.empty())
        QFile::remove(ToQ(d->pagedPath));
    d->docStarted = false;
    d->pageOpen = false;
    d->aborted = true;
    d->device = d->ownImage.get();
    return 1;
}
