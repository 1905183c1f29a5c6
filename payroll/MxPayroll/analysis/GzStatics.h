// Two small statics of the payroll windows. CGzWhiteStatic draws its text on
// white (the analysis choice window's sample heading on its white
// rectangle); CGzPaintStatic leaves painting and closing to the static's own
// procedure (the main window's caption-corner pictures).
#pragma once

#include "Controls.h"
#include "DC.h"

class CGzWhiteStatic : public CStatic
{
public:
    CGzWhiteStatic();
    ~CGzWhiteStatic() override;

protected:
    // The reflected control colour: white text background, the white brush.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

    CBrush m_brush;
    DECLARE_MESSAGE_MAP()
};

class CGzPaintStatic : public CStatic
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
