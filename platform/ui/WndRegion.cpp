// Window regions: the shape SetWindowRgn gives a window, kept in the window
// table and shown as a mask on its widget, so that painting is clipped to it
// and the mouse outside it reaches nothing.
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

#include "DC.h"
#include "GdiInt.h"
#include "UiInt.h"
#include "Wnd.h"

using namespace mx::ui;

namespace {

// Window coordinates to the widget's: a top-level widget is the client
// area, a child's widget starts at the window's corner.
QPoint WidgetOffset(const Window& w)
{
    if (w.style & WS_CHILD)
        return {0, 0};
    RECT m = NonClientMargins(w);
    return {-m.left, -m.top};
}

void ApplyMask(Window& w)
{
    // The offscreen platform cannot shape a top-level window; the region
    // kept in the table still clips input and rendering there.
    if (!w.widget || (!(w.style & WS_CHILD) && QGuiApplication::platformName() == QLatin1String("offscreen")))
        return;
    if (w.hasRegion)
        w.widget->setMask(w.region.translated(WidgetOffset(w)));
    else
        w.widget->clearMask();
}

}  // namespace

int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw)
{
    Window* w = Find(hWnd);
    if (!w)
        return 0;
    if (hRgn) {
        GdiObj* o = FindGdi(hRgn);
        if (!o || o->type != GdiType::Region)
            return 0;
        w->region = o->region;
        w->hasRegion = true;
    } else {
        w->region = QRegion();
        w->hasRegion = false;
    }
    ApplyMask(*w);
    if (bRedraw && w->widget)
        w->widget->update();
    return 1;
}

int GetWindowRgn(HWND hWnd, HRGN hRgn)
{
    Window* w = Find(hWnd);
    GdiObj* o = hRgn ? FindGdi(hRgn) : nullptr;
    if (!w || !w->hasRegion || !o || o->type != GdiType::Region)
        return ERROR;
    o->region = w->region;
    return w->region.isEmpty() ? NULLREGION : w->region.rectCount() == 1 ? SIMPLEREGION
                                                                         : COMPLEXREGION;
}

namespace mx::ui {

bool OutsideWindowRegion(HWND h, POINT pt)
{
    Window* w = Find(h);
    while (w && (w->style & WS_CHILD) && w->parent)
        w = Find(w->parent);
    if (!w || !w->hasRegion)
        return false;
    return !w->region.contains(QPoint(pt.x - w->rc.left, pt.y - w->rc.top));
}

}  // namespace mx::ui

int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
int CWnd::GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }
