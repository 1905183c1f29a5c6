// DrawControl: a component's own drawing through IMxViewObject, or its
// window rendered off the screen (hidden windows too) and scaled into the
// rectangle on the device context's painter; a recording DC notes the call.
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include "ControlDraw.h"
#include "ControlHost.h"
#include "DCInt.h"
#include "GdiInt.h"
#include "OleControl.h"
#include "UiInt.h"

namespace mx::ui {

// {8B2E4D17-3C95-4A61-B07F-5E1D2C9A6F40}
const IID IID_IMxViewObject = {0x8B2E4D17, 0x3C95, 0x4A61, {0xB0, 0x7F, 0x5E, 0x1D, 0x2C, 0x9A, 0x6F, 0x40}};

namespace {

// The window that shows the component: its site's component window, the site
// itself, or the control's own window.
HWND WindowOf(IUnknown* pComponent, HWND hSite)
{
    if (hSite && ::IsWindow(hSite)) {
        if (CWnd* w = GetControlWindow(hSite); w && w->GetSafeHwnd())
            return w->GetSafeHwnd();
        return hSite;
    }
    void* pv = nullptr;
    if (FAILED(pComponent->QueryInterface(IID_IDispatch, &pv)) || !pv)
        return nullptr;
    auto* disp = static_cast<IDispatch*>(pv);
    COleControl* ctl = COleControl::FromDispatch(disp);
    disp->Release();
    return ctl ? ctl->GetSafeHwnd() : nullptr;
}

}  // namespace

BOOL DrawControl(IUnknown* pComponent, CDC* pDC, const RECT& rc, HWND hSite)
{
    if (!pComponent || !pDC || rc.right <= rc.left || rc.bottom <= rc.top)
        return FALSE;
    DCImpl* d = ImplOf(pDC->GetSafeHdc());
    if (!d)
        return FALSE;
    void* pv = nullptr;
    if (SUCCEEDED(pComponent->QueryInterface(IID_IMxViewObject, &pv)) && pv) {
        auto* view = static_cast<IMxViewObject*>(pv);
        d->Rec(Fmt("DrawControl %d,%d %d,%d view", rc.left, rc.top, rc.right, rc.bottom));
        const HRESULT hr = view->Draw(pDC, rc);
        view->Release();
        return SUCCEEDED(hr);
    }
    QWidget* w = WidgetOf(WindowOf(pComponent, hSite));
    if (!w || w->width() <= 0 || w->height() <= 0)
        return FALSE;
    d->Rec(Fmt("DrawControl %d,%d %d,%d window", rc.left, rc.top, rc.right, rc.bottom));
    // render() paints a hidden widget as well; grab() would need it shown.
    QPixmap picture(w->size());
    picture.fill(Qt::white);
    w->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (d->painter)
        d->painter->drawPixmap(d->ToDevRect(rc.left, rc.top, rc.right, rc.bottom), picture);
    return TRUE;
}

}  // namespace mx::ui
