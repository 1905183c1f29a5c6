// Painting a hosted component into a device context at a rectangle, in
// place of the view interface: a component draws itself when it answers
// IMxViewObject, else the picture of its window is scaled into the rectangle.
#pragma once

#include "DC.h"
#include "OleAuto.h"

namespace mx::ui {

MX_API extern const IID IID_IMxViewObject;

class IMxViewObject : public IUnknown
{
public:
    // Draws the component's content into pDC within rcBounds (logical units of pDC).
    virtual HRESULT Draw(CDC* pDC, const RECT& rcBounds) = 0;
};

// Paints pComponent into pDC within rc. The window used, when the component
// does not draw itself, is the one of its site hSite, else its own control
// window. FALSE when there is nothing to paint it with (no component, no
// window, an empty rectangle) and nothing is drawn then.
MX_API BOOL DrawControl(IUnknown* pComponent, CDC* pDC, const RECT& rc, HWND hSite = nullptr);

}  // namespace mx::ui
