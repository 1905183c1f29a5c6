// The "SCROLLBAR" control and the scroll bars of windows: ranges, positions
// and the WM_HSCROLL/WM_VSCROLL a user's action sends.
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

// ---- Scroll bar ----

LRESULT ScrollBarProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(h, msg, wp, lp); }

// The bar's user actions become scroll messages to the parent. The lambda keeps the handle and not
// the Window reference, and looks the window up again on every action, so an action that comes
// after the window or its parent is gone ends without a message.
QWidget* CreateScrollBar(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* sb = new QScrollBar((w.style & SB_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    sb->setRange(0, 100);
    QObject::connect(sb, &QScrollBar::actionTriggered, sb, [h](int action) {
        Window* w = Find(h);
        if (!w || !Find(w->parent))
            return;
        auto* s = static_cast<QScrollBar*>(w->widget.data());
        const int code = ScrollCodeOfAction(action);
        if (code < 0)
            return;
        UINT m = s->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
        // Qt emits actionTriggered after moving sliderPosition but before value follows, so
        // value() would still give the old position here. The position travels in a 16-bit word:
        // 70000 arrives as 4464, while GetScrollInfo gives it in full through nTrackPos.
        SendMessage(w->parent, m, MAKEWPARAM(code, s->sliderPosition()), reinterpret_cast<LPARAM>(h));
    });
    return sb;
}

}  // namespace mx::ui

using namespace mx::ui;

namespace {
// May return null, for example when the SB_CTL window's widget is no QScrollBar, so callers test
// the result before using it.
QScrollBar* ScrollBarOf(HWND h, int nBar)
{
    return nBar == SB_CTL ? qobject_cast<QScrollBar*>(WidgetOf(h)) : HostScrollBar(h, nBar);
}
}  // namespace

// Returns the position held before the call, or 0 for an unknown window. A control keeps its
// position in its own widget, while a window's bars keep theirs in the Window arrays, index 1 for
// vertical and 0 for horizontal.
int SetScrollPos(HWND h, int nBar, int nPos, BOOL)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    if (nBar == SB_CTL) {
        QScrollBar* sb = ScrollBarOf(h, nBar);
        int old = sb ? sb->value() : 0;
        if (sb)
            sb->setValue(nPos);
        return old;
    }
    int b = nBar == SB_VERT ? 1 : 0;
    int old = w->scrollPos[b];
    // With the range 0 to 50, a request for 80 stores 50. The std::max guards against a reversed
    // range, for which std::clamp is undefined: minimum 10 and maximum 5 give 10.
    w->scrollPos[b] = std::clamp(nPos, w->scrollMin[b], std::max(w->scrollMin[b], w->scrollMax[b]));
    if (QScrollBar* sb = ScrollBarOf(h, nBar)) {
        // The widget only mirrors the stored position, so its valueChanged must not report a move
        // the program made itself.
        QSignalBlocker quiet(sb);
        sb->setValue(w->scrollPos[b]);
    }
    return old;
}

int GetScrollPos(HWND h, int nBar)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    if (nBar == SB_CTL) {
        QScrollBar* sb = ScrollBarOf(h, nBar);
        return sb ? sb->value() : 0;
    }
    // Read from the stored array, so the answer does not depend on a bar widget being there.
    return w->scrollPos[nBar == SB_VERT ? 1 : 0];
}

BOOL SetScrollRange(HWND h, int nBar, int nMin, int nMax, BOOL)
{
    Window* w = Find(h);
    if (!w)
        return FALSE;
    int b = nBar == SB_VERT ? 1 : 0;
    w->scrollMin[b] = nMin;
    w->scrollMax[b] = nMax;
    if (QScrollBar* sb = ScrollBarOf(h, nBar)) {
        QSignalBlocker quiet(sb);
        sb->setRange(nMin, nMax);
    }
    return TRUE;
}

BOOL GetScrollRange(HWND h, int nBar, LPINT pMin, LPINT pMax)
{
    Window* w = Find(h);
    if (!w)
        return FALSE;
    int b = nBar == SB_VERT ? 1 : 0;
    // The stored pair is the fallback; a control's own bar, when there is one, overrides it below.
    int mn = w->scrollMin[b], mx = w->scrollMax[b];
    if (nBar == SB_CTL)
        if (QScrollBar* sb = ScrollBarOf(h, nBar)) {
            mn = sb->minimum();
            mx = sb->maximum();
        }
    if (pMin)
        *pMin = mn;
    if (pMax)
        *pMax = mx;
    return TRUE;
}

// The range goes first because SetScrollPos clamps to it: on a bar of 0 to 100, asking for range 0
// to 200 and position 150 together would otherwise end at 100. The result is the position after
// clamping, not the previous one.
int SetScrollInfo(HWND h, int nBar, const SCROLLINFO* si, BOOL redraw)
{
    if (!si)
        return 0;
    if (si->fMask & SIF_RANGE)
        SetScrollRange(h, nBar, si->nMin, si->nMax, redraw);
    if (si->fMask & SIF_PAGE)
        if (QScrollBar* sb = ScrollBarOf(h, nBar))
            sb->setPageStep(static_cast<int>(si->nPage));
    if (si->fMask & SIF_POS)
        SetScrollPos(h, nBar, si->nPos, redraw);
    return GetScrollPos(h, nBar);
}

BOOL GetScrollInfo(HWND h, int nBar, LPSCROLLINFO si)
{
    if (!si || !Find(h))
        return FALSE;
    GetScrollRange(h, nBar, &si->nMin, &si->nMax);
    si->nPos = si->nTrackPos = GetScrollPos(h, nBar);
    QScrollBar* sb = ScrollBarOf(h, nBar);
    si->nPage = sb ? static_cast<UINT>(sb->pageStep()) : 0;
    // While the user drags, the slider position can be ahead of the value, so it replaces the copy
    // of nPos set above.
    if (sb)
        si->nTrackPos = sb->sliderPosition();
    return TRUE;
}

BOOL ShowScrollBar(HWND h, int nBar, BOOL bShow)
{
    if (nBar == SB_CTL) {
        if (QScrollBar* sb = ScrollBarOf(h, nBar))
            sb->setVisible(bShow);
        return Find(h) != nullptr;
    }
    Window* w = Find(h);
    if (!w)
        return FALSE;
    DWORD bits = (nBar == SB_VERT ? WS_VSCROLL : nBar == SB_HORZ ? WS_HSCROLL
                                                                 : (WS_VSCROLL | WS_HSCROLL));
    DWORD style = bShow ? (w->style | bits) : (w->style & ~bits);
    // WM_SIZE goes out only when a style bit really changes. A WM_SIZE handler may therefore call
    // ShowScrollBar with the same arguments without recursing for ever.
    if (style != w->style) {
        w->style = style;
        ScrollBarOf(h, SB_VERT);
        RECT rc;
        GetClientRect(h, &rc);
        SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    return TRUE;
}

namespace mx::ui {

// One table serves both directions, because the left and right codes have the same values as the
// up and down ones. An action without a counterpart gives -1, which the caller in CreateScrollBar
// drops without sending a message.
int ScrollCodeOfAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return -1;
    }
}

}  // namespace mx::ui
