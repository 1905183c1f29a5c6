// The payroll window base and the display test.
#include "GzDialog.h"

#include "DC.h"

IMPLEMENT_DYNAMIC(CGzDialog, CNDialog)

namespace {

GzSharedCommandHandler g_sharedCommands = nullptr;

}  // namespace

GzSharedCommandHandler SetGzSharedCommandHandler(GzSharedCommandHandler handler)
{
    const GzSharedCommandHandler old = g_sharedCommands;
    g_sharedCommands = handler;
    return old;
}

CGzDialog::CGzDialog(UINT nIDTemplate, CWnd* pParentWnd) : CNDialog(nIDTemplate, pParentWnd) {}

CGzDialog::~CGzDialog() = default;

BOOL CGzDialog::PrepareGrid() { return TRUE; }

BOOL CGzDialog::OnInitDialog()
{
    CNDialog::OnInitDialog();
    return TRUE;
}

void CGzDialog::DoDataExchange(CDataExchange*) {}

BOOL CGzDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menu, accelerator and tool-bar commands only; control notifications
    // carry a code.
    if (g_sharedCommands && HIWORD(wParam) == 0 && g_sharedCommands(this, LOWORD(wParam)))
        return TRUE;
    return CNDialog::OnCommand(wParam, lParam);
}

BOOL IsHighColorDisplay()
{
    // A palette display answers its colour count; a true-colour one -1.
    HDC hdc = ::GetDC(nullptr);
    const int colours = ::GetDeviceCaps(hdc, NUMCOLORS);
    ::ReleaseDC(nullptr, hdc);
    return colours == -1;
}
