// The "STATIC" control: texts, frames, pictures and owner-drawn statics.
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <cstring>

#include "MxCodePage.h"
#include "StdControlsInt.h"

namespace mx::ui {

// ---- Static ----

namespace {

// Created by the first STM_SETIMAGE, so a static without data has had no image set. The handle is
// only borrowed: nothing in this control deletes the bitmap.
struct StaticData : ControlData
{
    HBITMAP image = nullptr;
};

// Holds the window handle and looks the Window up in each event, so the style in force at that
// moment decides what is drawn and whether the parent is notified.
class StaticWidget : public QLabel
{
public:
    StaticWidget(HWND h, QWidget* parent) : QLabel(parent), m_h(h) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Window* w = Find(m_h);
        if (!w)
            return;
        // The type is a number within the masked bits, not a set of flags, so it is compared for
        // equality and never tested bit by bit.
        DWORD type = w->style & SS_TYPEMASK;
        if (type == SS_OWNERDRAW) {
            QPainter p(this);
            SendDrawItem(m_h, p, this, ODT_STATIC, 0, isEnabled() ? 0 : ODS_DISABLED, rect(), 0);
            return;
        }
        QPicture* overlay = ApplyCtlColor(m_h, WM_CTLCOLORSTATIC, this);
        {
            // The inner scope ends this painter before PaintCtlColorOverlay runs, as Qt allows
            // only one active painter on a widget at a time.
            QPainter p(this);
            switch (type) {
            case SS_BLACKRECT: p.fillRect(rect(), Qt::black); break;
            case SS_GRAYRECT: p.fillRect(rect(), ToQColor(GetSysColor(COLOR_BTNSHADOW))); break;
            case SS_WHITERECT: p.fillRect(rect(), Qt::white); break;
            case SS_BLACKFRAME:
                p.setPen(Qt::black);
                // drawRect with a thin pen covers one pixel more than the rectangle's width and
                // height. For a control 100 pixels wide, the adjusted width of 99 covers columns 0
                // to 99; unadjusted, the right and bottom edges would fall outside.
                p.drawRect(rect().adjusted(0, 0, -1, -1));
                break;
            case SS_GRAYFRAME:
                p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
                p.drawRect(rect().adjusted(0, 0, -1, -1));
                break;
            case SS_WHITEFRAME:
                p.setPen(Qt::white);
                p.drawRect(rect().adjusted(0, 0, -1, -1));
                break;
            case SS_ETCHEDHORZ:
                p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
                p.drawLine(0, 0, width(), 0);
                p.setPen(Qt::white);
                p.drawLine(0, 1, width(), 1);
                break;
            case SS_ETCHEDVERT:
                p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
                p.drawLine(0, 0, 0, height());
                p.setPen(Qt::white);
                p.drawLine(1, 0, 1, height());
                break;
            case SS_ETCHEDFRAME:
                p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
                // Two frames offset by one pixel give the etched look: at a width of 100 the
                // shadow covers columns 0 to 98 and the white one 1 to 99.
                p.drawRect(rect().adjusted(0, 0, -2, -2));
                p.setPen(Qt::white);
                p.drawRect(rect().adjusted(1, 1, -1, -1));
                break;
            case SS_BITMAP:
            case SS_ICON:
                if (w->data)
                    if (QImage* img = BitmapImage(static_cast<StaticData&>(*w->data).image)) {
                        // A 32-pixel image in a control 100 wide starts at x = 34. A larger image
                        // gets a negative offset, 120 pixels giving -10, and is cropped equally on
                        // both sides.
                        if (w->style & SS_CENTERIMAGE)
                            p.drawImage(QPoint((width() - img->width()) / 2, (height() - img->height()) / 2), *img);
                        else
                            p.drawImage(QPoint(0, 0), *img);
                    }
                break;
            default:
                if (autoFillBackground())
                    p.fillRect(rect(), palette().color(QPalette::Window));
                // QLabel::paintEvent opens its own painter on this widget, so p has to be ended
                // first. The background is filled before that, while p is still active.
                p.end();
                QLabel::paintEvent(e);
                break;
            }
        }
        PaintCtlColorOverlay(this, overlay);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        // The notification comes last, so nothing here touches the widget after the parent's
        // handler has run.
        if (Window* w = Find(m_h); w && (w->style & SS_NOTIFY))
            NotifyParent(m_h, STN_CLICKED);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QLabel::mouseDoubleClickEvent(e);
        if (Window* w = Find(m_h); w && (w->style & SS_NOTIFY))
            NotifyParent(m_h, STN_DBLCLK);
    }

private:
    HWND m_h;
};

}  // namespace

// Derives every setting from the current style bits and adds nothing to earlier ones, so it can be
// called again after a style change. It reads w.widget, which must already be set.
void ApplyStaticStyle(Window& w)
{
    auto* l = qobject_cast<QLabel*>(w.widget.data());
    if (!l)
        return;
    DWORD type = w.style & SS_TYPEMASK;
    Qt::Alignment a = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight
                                                                              : Qt::AlignLeft;
    a |= (w.style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    l->setAlignment(a);
    // Only the three plain alignment types wrap; text of any other type stays on one line unless
    // it has line breaks of its own.
    l->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    // The sunken styles are tested first and win over WS_BORDER when both are set.
    l->setFrameStyle((w.style & SS_SUNKEN) || (w.exStyle & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE)) ? (QFrame::Panel | QFrame::Sunken)
                     : (w.style & WS_BORDER)                                                      ? QFrame::Box
                                                                                                  : QFrame::NoFrame);
    // Without SS_NOTIFY the mouse goes through to whatever lies beneath. This has to agree with
    // the WM_NCHITTEST answer in StaticProc, which tests the same bit.
    l->setAttribute(Qt::WA_TransparentForMouseEvents, !(w.style & SS_NOTIFY));
}

LRESULT StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    switch (msg) {
    case STM_SETIMAGE: {
        // The data is allocated here as StaticData, which is what makes the casts in this
        // procedure and in paintEvent valid.
        if (!w->data)
            w->data = std::make_unique<StaticData>();
        auto& d = static_cast<StaticData&>(*w->data);
        HBITMAP old = d.image;
        d.image = reinterpret_cast<HBITMAP>(lp);
        if (w->widget)
            w->widget->update();
        // The previous handle goes back to the sender, which can then delete it; null means there
        // was none.
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE: return w->data ? reinterpret_cast<LRESULT>(static_cast<StaticData&>(*w->data).image) : 0;
    case WM_NCHITTEST: return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateStatic(Window& w, QWidget* parent)
{
    auto* l = new StaticWidget(w.h, parent);
    // QLabel would otherwise guess the format, and a caption such as "<b>x</b>" would be shown as
    // bold text instead of literally.
    l->setTextFormat(Qt::PlainText);
    // Set before ApplyStaticStyle, which finds the label through this member and would return
    // without doing anything.
    w.widget = l;
    ApplyStaticStyle(w);
    return l;
}

}  // namespace mx::ui
