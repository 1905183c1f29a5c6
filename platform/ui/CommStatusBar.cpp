// The status bar ("msctls_statusbar32"): parts with texts, borders and
// owner-drawn panes, the simple mode, kept to the bottom of its parent.
#include <QtGui/QPainter>

#include <algorithm>
#include <cstring>

#include "CommonControlsInt.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"

namespace mx::ui {
namespace {

// Keeps the panes of a status bar as data and paints them itself on a plain QWidget. StatusProc
// changes the data and asks for a repaint, and StatusWidget reads it back when it paints;
// PartRects gives both the same pane geometry. parts, texts and types run in parallel, one entry
// per pane, and must keep equal lengths because painting indexes all of them by the pane's number.
// Simple mode swaps the panes for one borderless-type-free line with its own text and leaves their
// data untouched.
struct StatusData : ControlData
{
    std::vector<int> parts{-1};
    std::vector<std::string> texts{""};
    std::vector<int> types{0};
    bool simple = false;
    std::string simpleText;
};

// Each part is given by its right edge and begins where the one before ended; a negative edge, or
// one past the bar, means the bar's width. At width 300, {100, 200, -1} gives three panes of 100
// each. An edge left of its predecessor yields width 0, not a negative one.
std::vector<QRect> PartRects(const StatusData& d, int width, int height)
{
    std::vector<QRect> r;
    int left = 0;
    for (int right : d.parts) {
        int e = right < 0 || right > width ? width : right;
        r.emplace_back(left, 0, std::max(0, e - left), height);
        left = e;
    }
    return r;
}

class StatusWidget : public QWidget
{
public:
    StatusWidget(HWND h, QWidget* parent) : QWidget(parent), m_h(h) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        Window* w = Find(m_h);
        if (!w)
            return;
        StatusData& d = Data<StatusData>(*w);
        QPainter p(this);
        p.fillRect(rect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
        if (w->font)
            p.setFont(QFontOf(w->font, ScreenDpi()));
        std::vector<QRect> rs = d.simple ? std::vector<QRect>{rect()} : PartRects(d, width(), height());
        for (size_t i = 0; i < rs.size(); ++i) {
            QRect r = rs[i].adjusted(1, 2, -1, -1);
            // Simple mode counts as type 0: sunken borders and no owner drawing, so the pane
            // arrays are not consulted.
            int type = d.simple ? 0 : d.types[i];
            if (!(type & SBT_NOBORDERS)) {
                // Shadow above and left with highlight below and right looks sunken; SBT_POPOUT
                // swaps the two colours and the pane looks raised.
                p.setPen(ToQColor(GetSysColor((type & SBT_POPOUT) ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW)));
                p.drawLine(r.topLeft(), r.topRight());
                p.drawLine(r.topLeft(), r.bottomLeft());
                p.setPen(ToQColor(GetSysColor((type & SBT_POPOUT) ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT)));
                p.drawLine(r.bottomLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomRight());
            }
            if (type & SBT_OWNERDRAW) {
                // The parent gets a pointer into the bar's own copy of the text, good only until
                // that pane's text changes.
                SendDrawItem(m_h, p, this, 0, static_cast<UINT>(i), 0, r, reinterpret_cast<ULONG_PTR>(d.texts[i].c_str()));
                continue;
            }
            p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
            QString t = ToQ(d.simple ? d.simpleText : d.texts[i]);
            Qt::Alignment a = Qt::AlignLeft;
            // Leading tabs choose the alignment and are not drawn: one centres the text, two put
            // it at the right, so "\t\tOK" shows OK at the right edge.
            if (t.startsWith(QLatin1Char('\t'))) {
                t.remove(0, 1);
                a = Qt::AlignHCenter;
                if (t.startsWith(QLatin1Char('\t'))) {
                    t.remove(0, 1);
                    a = Qt::AlignRight;
                }
            }
            p.drawText(r.adjusted(3, 0, -3, 0), a | Qt::AlignVCenter, t);
        }
    }

private:
    HWND m_h;
};

}  // namespace

LRESULT StatusProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    StatusData& d = Data<StatusData>(w);
    switch (msg) {
    case SB_SETPARTS: {
        // At least one pane remains, which WM_SETTEXT relies on when it writes to texts[0].
        int n = std::clamp(static_cast<int>(wp), 1, 256);
        auto* p = reinterpret_cast<int*>(lp);
        d.parts.assign(p, p + n);
        // Panes that persist keep their text and type; added ones start empty with type 0.
        d.texts.resize(static_cast<size_t>(n));
        d.types.resize(static_cast<size_t>(n));
        w.widget->update();
        return TRUE;
    }
    case SB_GETPARTS: {
        // The answer is the full count however few edges were copied, so a caller can pass a null
        // lp to learn the size first.
        int n = static_cast<int>(d.parts.size());
        if (lp)
            for (int i = 0; i < std::min<int>(n, static_cast<int>(wp)); ++i)
                reinterpret_cast<int*>(lp)[i] = d.parts[static_cast<size_t>(i)];
        return n;
    }
    case SB_SETTEXT: {
        // wp holds the pane in its low byte and the drawing type in the next: 0x0102 is pane 2
        // with type 0x0100. Pane 255 stands for the simple mode's text.
        int pane = static_cast<int>(wp & 0xFF);
        std::string t = lp ? reinterpret_cast<const char*>(lp) : "";
        if (pane == 255)
            d.simpleText = t;
        else if (pane < static_cast<int>(d.texts.size())) {
            d.texts[static_cast<size_t>(pane)] = t;
            d.types[static_cast<size_t>(pane)] = static_cast<int>(wp & 0xFF00);
        } else
            return FALSE;
        w.widget->update();
        return TRUE;
    }
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH: {
        int pane = static_cast<int>(wp);
        if (pane < 0 || pane >= static_cast<int>(d.texts.size()))
            return 0;
        const std::string& t = d.texts[static_cast<size_t>(pane)];
        // No buffer size is passed, so the caller's buffer must hold the text and its closing
        // zero; SB_GETTEXTLENGTH gives the length beforehand.
        if (msg == SB_GETTEXT && lp)
            std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
        // The length is in the low word and the type in the high word.
        return MAKELRESULT(t.size(), d.types[static_cast<size_t>(pane)]);
    }
    case SB_GETRECT: {
        RECT cr;
        GetClientRect(h, &cr);
        std::vector<QRect> rs = PartRects(d, cr.right, cr.bottom);
        int pane = static_cast<int>(wp);
        if (pane < 0 || pane >= static_cast<int>(rs.size()))
            return FALSE;
        *reinterpret_cast<RECT*>(lp) = {rs[static_cast<size_t>(pane)].left(), 0, rs[static_cast<size_t>(pane)].right() + 1, cr.bottom};
        return TRUE;
    }
    case SB_SIMPLE:
        d.simple = wp != 0;
        w.widget->update();
        return 0;
    case WM_SETTEXT:
        // Comes first because the next line copies w.text, which the default handling updates.
        DefWindowProc(h, msg, wp, lp);
        d.texts[0] = w.text;
        w.widget->update();
        return TRUE;
    case WM_SIZE:
    case WM_CREATE: {
        // The bar keeps to the bottom of its parent with one line's height.
        if (!(w.style & CCS_NORESIZE) && Find(w.parent)) {
            RECT pr;
            GetClientRect(w.parent, &pr);
            int height = GetSystemMetrics(SM_CYMENU) + 2;
            // In a parent 400 high, with a menu height of 20, the bar is 22 high and starts at
            // 378. The message's own parameters are not read.
            RECT want{0, pr.bottom - height, pr.right, pr.bottom};
            // SetWindowPos brings another WM_SIZE when the size changes; the comparison ends that
            // round once the bar is in place.
            if (w.rc.left != want.left || w.rc.top != want.top || w.rc.right != want.right || w.rc.bottom != want.bottom)
                SetWindowPos(h, nullptr, want.left, want.top, want.right - want.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    }
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateStatus(Window& w, QWidget* parent)
{
    Data<StatusData>(w);
    return new StatusWidget(w.h, parent);
}

}  // namespace mx::ui
