// The payroll windows' two small statics.
#include "GzStatics.h"


// Gives one static a white background by answering its reflected colour message with a brush it
// owns, and has the other send two messages straight to the default procedure.
BEGIN_MESSAGE_MAP(CGzWhiteStatic, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CGzWhiteStatic::CGzWhiteStatic() { m_brush.CreateSolidBrush(RGB(255, 255, 255)); }

CGzWhiteStatic::~CGzWhiteStatic() { m_brush.DeleteObject(); }

HBRUSH CGzWhiteStatic::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkColor(RGB(255, 255, 255));
    // The brush is a member because it must outlive this call.
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

LRESULT CGzPaintStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT || message == WM_CLOSE)
        return DefWindowProc(message, wParam, lParam);
    return CStatic::WindowProc(message, wParam, lParam);
}
