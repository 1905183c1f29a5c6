// The payroll window base and the display test.
#include "GzDialog.h"

#include "DC.h"

IMPLEMENT_DYNAMIC(CGzDialog, CNDialog)

CGzDialog::CGzDialog(UINT nIDTemplate, CWnd* pParentWnd) : CNDialog(nIDTemplate, pParentWnd) {}

CGzDialog::~CGzDialog() = default;

BOOL CGzDialog::PrepareGrid() { return TRUE; }

BOOL CGzDialog::OnInitDialog()
{
    CNDialog::OnInitDialog();
    return TRUE;
}

void CGzDialog::DoDataExchange(CDataExchange*) {}

BOOL IsHighColorDisplay()
{
    // A palette display answers its colour count; a true-colour one -1.
    HDC hdc = ::GetDC(nullptr);
    const int colours = ::GetDeviceCaps(hdc, NUMCOLORS);
    ::ReleaseDC(nullptr, hdc);
    return colours == -1;
}
