// The payroll windows' shared templates: the grid control's library loaded once, the resizable grid
// window and the grid control the windows place in it.
#include "GzWindowTemplates.h"

#include "MxGrid.h"
#include "MxLibrary.h"

void GzLoadGridControl()
{
    static HMODULE grid = LoadLibrary("MxGrid.ocx");
    (void)grid;
}

DLGTEMPLATEDATA GzGridWindowTemplate(UINT nID, LPCSTR lpszCaption, short cx, short cy)
{
    DLGTEMPLATEDATA t;
    t.nID = nID;
    t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | DS_SETFONT;
    t.cx = cx;
    t.cy = cy;
    t.lpszCaption = lpszCaption;
    return t;
}

DLGITEMDATA GzGridControl(int nID, short x, short y, short cx, short cy)
{
    return DlgControl("", nID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, x, y, cx, cy);
}
