// CRgnStatic: a hot area of a picture window. It shows its normal picture,
// the highlighted one while the mouse is over it, and on a click sends its
// message with its index (wParam) to its parent.
#pragma once

#include "DC.h"
#include "Wnd.h"

class MX_API CRgnStatic : public CWnd
{
    DECLARE_DYNAMIC(CRgnStatic)
public:
    CRgnStatic();
    ~CRgnStatic() override;

    // Makes the area at (x, y) of pParent, of the normal picture's size. The
    // area takes both pictures over (the CBitmaps are left empty) and frees
    // them with itself. FALSE, taking nothing, without a normal picture.
    BOOL Create(CBitmap* pNormal, CWnd* pParent, int x, int y, CBitmap* pHot, UINT nMessage, int nIndex);
    // The pressed picture is drawn n pixels right and down of its place.
    void SetTraslFocus(int n) { m_nFocus = n; }
    BOOL IsHot() const { return m_bHot; }
    int GetIndex() const { return m_nIndex; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    void PostNcDestroy() override;

    void SetHot(BOOL bHot);
    BOOL Inside(CPoint point) const;

    CBitmap m_normal, m_hot;
    UINT m_nMessage = 0;
    int m_nIndex = 0;
    int m_nFocus = 0;
    BOOL m_bHot = FALSE;
    BOOL m_bPressed = FALSE;
    DECLARE_MESSAGE_MAP()
};
