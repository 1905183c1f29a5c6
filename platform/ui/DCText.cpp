// Text on a CDC: text out in the DC's alignment and colours, DrawText with
// its formats, text metrics and extents counted in system-code-page bytes.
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

// Device advance of a text, with the character extra of the DC.
int Advance(const DCImpl* d, const QFontMetrics& fm, const QString& s)
{
    // Charges the extra once per UTF-16 unit, the last one included, just as PaintText steps
    // through s; the two must agree or background and alignment drift from the glyphs.
    return fm.horizontalAdvance(s) + d->LenToDevX(d->charExtra) * static_cast<int>(s.size());
}

// Draws a text at a device point (left, top) with the DC's colours.
void PaintText(DCImpl* d, QPoint topLeft, const QString& s, const QFont& f, const QFontMetrics& fm, int width)
{
    QPainter* p = d->painter;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The box uses the caller's width, not a fresh measurement, so it also covers character extra
    // or the advances given to ExtTextOut.
    if (d->bkMode == OPAQUE)
        p->fillRect(QRect(topLeft, QSize(width, fm.height())), ToQColor(d->bk));
    p->setFont(f);
    p->setPen(ToQColor(d->text));
    GdiObj* fo = FindGdi(d->font);
    int esc = fo && fo->type == GdiType::Font ? fo->font.lfEscapement : 0;
    QPoint base(topLeft.x(), topLeft.y() + fm.ascent());
    if (esc != 0) {
        p->save();
        p->translate(topLeft);
        // lfEscapement is in tenths of a degree counterclockwise and Qt turns clockwise, hence the
        // sign: 900 becomes -90. Translating first makes the text's top-left the pivot.
        p->rotate(-esc / 10.0);
        p->drawText(QPoint(0, fm.ascent()), s);
        p->restore();
        return;
    }
    if (d->charExtra == 0)
        p->drawText(base, s);
    else {
        int x = base.x();
        int extra = d->LenToDevX(d->charExtra);
        for (QChar c : s) {
            p->drawText(QPoint(x, base.y()), QString(c));
            x += fm.horizontalAdvance(c) + extra;
        }
    }
}

// The device top-left of a text drawn at logical (x, y) under the alignment.
QPoint AlignedTopLeft(DCImpl* d, int x, int y, int width, const QFontMetrics& fm)
{
    QPoint p = d->ToDev(x, y);
    // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the masked value
    // is compared whole; a plain bit test would take centred text for right-aligned.
    UINT h = d->align & (TA_RIGHT | TA_CENTER);
    if (h == TA_CENTER)
        p.rx() -= width / 2;
    else if (h == TA_RIGHT)
        p.rx() -= width;
    UINT v = d->align & (TA_BOTTOM | TA_BASELINE);
    if (v == TA_BASELINE)
        p.ry() -= fm.ascent();
    else if (v == TA_BOTTOM)
        p.ry() -= fm.height();
    return p;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, LPCSTR s, int n)
{
    DCImpl* d = Impl();
    if (!d || !s)
        return FALSE;
    if (n < 0)
        n = static_cast<int>(std::strlen(s));
    // With TA_UPDATECP the caller's x and y are ignored, and the recorded line shows the current
    // position instead.
    if (d->align & TA_UPDATECP) {
        x = d->cur.x;
        y = d->cur.y;
    }
    d->Rec(Fmt("TextOut %d,%d \"", x, y) + std::string(s, static_cast<size_t>(n)) + "\"");
    QString q = ToQText(s, n);
    QFont f = d->QtFont();
    QFontMetrics fm = d->QtMetrics();
    int width = Advance(d, fm, q);
    if (d->painter)
        PaintText(d, AlignedTopLeft(d, x, y, width, fm), q, f, fm, width);
    // Moves even without a painter. Dividing by the signed ScaleX turns pixels back into logical
    // units, 30 pixels at a scale of 2 being 15.
    if (d->align & TA_UPDATECP)
        d->cur.x += static_cast<LONG>(std::lround(width / d->ScaleX()));
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT opt, LPCRECT r, LPCSTR s, UINT n, LPINT dx)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    d->Rec(Fmt("ExtTextOut %d,%d %u \"", x, y, opt) + std::string(s ? s : "", s ? n : 0) + "\"");
    if (!d->painter)
        return TRUE;
    QRect dr = r ? d->ToDevRect(r->left, r->top, r->right, r->bottom) : QRect();
    // Comes before the test for empty text, so a call with no string can still fill a rectangle.
    if (r && (opt & ETO_OPAQUE)) {
        d->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        d->painter->fillRect(dr, ToQColor(d->bk));
    }
    if (!s || n == 0)
        return TRUE;
    d->painter->save();
    if (r && (opt & ETO_CLIPPED))
        d->painter->setClipRect(dr, Qt::IntersectClip);
    QFont f = d->QtFont();
    QFontMetrics fm = d->QtMetrics();
    int savedMode = d->bkMode;
    // ETO_OPAQUE paints its background through the rectangle above, so PaintText must not add its
    // own boxes. The mode belongs to the DC, so no return may come before it is put back.
    if (opt & ETO_OPAQUE)
        d->bkMode = TRANSPARENT;
    if (!dx) {
        QString q = ToQText(s, static_cast<int>(n));
        int width = Advance(d, fm, q);
        PaintText(d, AlignedTopLeft(d, x, y, width, fm), q, f, fm, width);
    } else {
        // One advance per byte; a character takes the sum of its bytes' advances.
        std::string_view text(s, n);
        // The sum has to be known before drawing, since right and centre alignment shift the start
        // by it.
        int total = 0;
        for (UINT i = 0; i < n; ++i)
            total += d->LenToDevX(dx[i]);
        QPoint tl = AlignedTopLeft(d, x, y, total, fm);
        int xx = tl.x();
        for (size_t i = 0; i < text.size();) {
            size_t next = mx::NextChar(text, i);
            QString ch = ToQ(text.substr(i, next - i));
            int adv = 0;
            // A double-byte character with advances 7 and 7 moves on by 14. Scaling byte by byte,
            // as in the total, keeps both sums equal.
            for (size_t k = i; k < next; ++k)
                adv += d->LenToDevX(dx[k]);
            PaintText(d, QPoint(xx, tl.y()), ch, f, fm, adv);
            xx += adv;
            i = next;
        }
    }
    d->bkMode = savedMode;
    d->painter->restore();
    return TRUE;
}

// Works in device pixels and converts the results back. With DT_CALCRECT it changes right and
// bottom of r and returns before recording or drawing.
int CDC::DrawText(LPCSTR s, int n, LPRECT r, UINT fmt)
{
    DCImpl* d = Impl();
    if (!d || !s || !r)
        return 0;
    if (n < 0)
        n = static_cast<int>(std::strlen(s));
    QString q = ToQText(s, n);
    if (fmt & DT_EXPANDTABS)
        q.replace(QLatin1Char('\t'), QLatin1String("        "));
    QFont f = d->QtFont();
    QFontMetrics fm = d->QtMetrics();
    QRect dr = d->ToDevRect(r->left, r->top, r->right, r->bottom);
    int qf = 0;
    qf |= (fmt & DT_CENTER) ? Qt::AlignHCenter : (fmt & DT_RIGHT) ? Qt::AlignRight
                                                                  : Qt::AlignLeft;
    // Vertical centring and bottom alignment count just for a single line; several lines start at
    // the top.
    if (fmt & DT_SINGLELINE) {
        qf |= Qt::TextSingleLine;
        qf |= (fmt & DT_VCENTER) ? Qt::AlignVCenter : (fmt & DT_BOTTOM) ? Qt::AlignBottom
                                                                        : Qt::AlignTop;
    } else
        qf |= Qt::AlignTop;
    if (fmt & DT_WORDBREAK)
        qf |= Qt::TextWordWrap;
    if (!(fmt & DT_NOPREFIX))
        qf |= Qt::TextShowMnemonic;
    // Shortened before the measuring below, so DT_CALCRECT reports the size of the text with its
    // ellipsis.
    if (fmt & DT_END_ELLIPSIS)
        q = fm.elidedText(q, Qt::ElideRight, dr.width());
    else if (fmt & DT_PATH_ELLIPSIS)
        q = fm.elidedText(q, Qt::ElideMiddle, dr.width());
    // The text's own box is laid out only where it is asked for or gives the
    // height: a single line drawn is laid out once, by the drawing.
    QRect bound;
    // Without word break the box is in effect unlimited, so the width does not wrap the text.
    // Width and height are what counts here, not the position.
    if ((fmt & DT_CALCRECT) || !(fmt & DT_SINGLELINE))
        bound = fm.boundingRect(QRect(dr.left(), dr.top(), (fmt & DT_WORDBREAK) ? dr.width() : 100000, 100000),
                                qf & ~(Qt::AlignVCenter | Qt::AlignBottom | Qt::AlignHCenter | Qt::AlignRight), q);
    // An empty text still takes one line's height.
    int height = (fmt & DT_SINGLELINE) ? fm.height() : std::max(fm.height(), bound.height());
    if (fmt & DT_CALCRECT) {
        int w = q.isEmpty() ? 0 : bound.width();
        POINT br = d->ToLog(dr.left() + w, dr.top() + height);
        r->right = br.x;
        r->bottom = br.y;
        return static_cast<int>(std::lround(height / std::abs(d->ScaleY())));
    }
    d->Rec(Fmt("DrawText %d,%d %d,%d %X \"", r->left, r->top, r->right, r->bottom, fmt) + std::string(s, static_cast<size_t>(n)) + "\"");
    if (!d->painter)
        return height;
    QPainter* p = d->painter;
    const bool opaque = d->bkMode == OPAQUE;
    // Measured with the real alignment flags, unlike bound, because the background has to lie
    // where the text will be drawn.
    const QRect box = opaque ? fm.boundingRect(dr, qf, q) : QRect();
    // The text's drawing clips itself to the rectangle where it does not fit
    // (unless DT_NOCLIP); the background box is clipped here only where it
    // sticks out: on a PDF page every clip set and restored writes the
    // page's graphics state and the clip path again.
    if (fmt & DT_NOCLIP)
        qf |= Qt::TextDontClip;
    const bool clip = opaque && !(fmt & DT_NOCLIP) && !dr.contains(box);
    if (clip) {
        p->save();
        p->setClipRect(dr, Qt::IntersectClip);
    }
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setFont(f);
    if (opaque)
        p->fillRect(box, ToQColor(d->bk));
    p->setPen(ToQColor(d->text));
    p->drawText(dr, qf, q);
    if (clip)
        p->restore();
    return static_cast<int>(std::lround(height / std::abs(d->ScaleY())));
}

// Rounds pixels back to logical units: 15 pixels at a scale of 2 give 8. The absolute scale keeps
// sizes positive when an axis is flipped.
CSize CDC::GetTextExtent(LPCSTR s, int n) const
{
    DCImpl* d = Impl();
    if (!d || !s)
        return CSize(0, 0);
    QString q = ToQText(s, n);
    QFont f = d->QtFont();
    QFontMetrics fm = d->QtMetrics();
    int w = Advance(d, fm, q);
    return CSize(static_cast<int>(std::lround(w / std::abs(d->ScaleX()))),
                 static_cast<int>(std::lround(fm.height() / std::abs(d->ScaleY()))));
}

CSize CDC::GetTabbedTextExtent(LPCSTR s, int n, int, LPINT) const
{
    std::string t(s ? s : "", s ? static_cast<size_t>(n < 0 ? std::strlen(s) : n) : 0);
    for (char& c : t)
        if (c == '\t')
            c = ' ';
    return GetTextExtent(t.c_str(), static_cast<int>(t.size()));
}

// Measures the prefix up to each character's end, so alpDx holds running widths from the start of
// the text, one per byte, the bytes of a character sharing a value.
BOOL CDC::GetTextExtentExPoint(LPCSTR s, int n, int nMax, LPINT pFit, LPINT alpDx, LPSIZE pSize) const
{
    DCImpl* d = Impl();
    if (!d || !s)
        return FALSE;
    std::string_view text(s, static_cast<size_t>(n < 0 ? std::strlen(s) : n));
    int fit = 0;
    bool stopped = false;
    for (size_t i = 0; i < text.size();) {
        size_t next = mx::NextChar(text, i);
        int w = GetTextExtent(text.data(), static_cast<int>(next)).cx;
        for (size_t k = i; k < next && alpDx; ++k)
            alpDx[k] = w;
        // fit is a byte count that ends at a character boundary. After the first prefix wider than
        // nMax it stays fixed, while alpDx is filled to the end.
        if (!stopped && w <= nMax)
            fit = static_cast<int>(next);
        else
            stopped = true;
        i = next;
    }
    if (pFit)
        *pFit = fit;
    if (pSize)
        *pSize = GetTextExtent(text.data(), static_cast<int>(text.size()));
    return TRUE;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const
{
    DCImpl* d = Impl();
    if (!d || !tm)
        return FALSE;
    QFont f = d->QtFont();
    QFontMetrics fm = d->QtMetrics();
    double sy = std::abs(d->ScaleY()), sx = std::abs(d->ScaleX());
    auto ly = [&](int v) { return static_cast<LONG>(std::lround(v / sy)); };
    auto lx = [&](int v) { return static_cast<LONG>(std::lround(v / sx)); };
    std::memset(tm, 0, sizeof(*tm));
    tm->tmAscent = ly(fm.ascent());
    tm->tmDescent = ly(fm.descent());
    // Adds the rounded parts instead of rounding the sum, so that height equals ascent plus
    // descent: 13 and 3 pixels at a scale of 2 give 7 + 2 = 9, not 8.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - ly(f.pixelSize()));
    tm->tmExternalLeading = std::max<LONG>(0, ly(fm.leading()));
    tm->tmAveCharWidth = lx(fm.horizontalAdvance(QLatin1Char('x')));
    tm->tmMaxCharWidth = lx(fm.maxWidth());
    tm->tmWeight = f.weight();
    tm->tmItalic = f.italic();
    tm->tmUnderlined = f.underline();
    tm->tmStruckOut = f.strikeOut();
    // Constants from here to the pitch, not asked of the font.
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmCharSet = GB2312_CHARSET;
    tm->tmPitchAndFamily = 0x06;  // variable pitch, TrueType
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = d->dpiX;
    return TRUE;
}

int CDC::GetTextFace(int n, LPSTR face) const
{
    DCImpl* d = Impl();
    GdiObj* o = d ? FindGdi(d->font) : nullptr;
    if (!o || !face || n <= 0)
        return 0;
    // n includes the terminator, so at most n - 1 bytes of the name are kept and the copy with its
    // zero byte fits in face.
    std::string f = mx::CutBytes(o->font.lfFaceName, static_cast<size_t>(n - 1));
    std::memcpy(face, f.c_str(), f.size() + 1);
    return static_cast<int>(f.size());
}

BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT buf) const
{
    if (!buf || last < first)
        return FALSE;
    // buf needs last - first + 1 entries. A code is measured as a single byte, so the range means
    // byte values, not characters of two bytes.
    for (UINT c = first; c <= last; ++c) {
        char s[2] = {static_cast<char>(c), 0};
        buf[c - first] = GetTextExtent(s, 1).cx;
    }
    return TRUE;
}
