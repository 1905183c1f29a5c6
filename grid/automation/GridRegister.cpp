// The grid's entry in the component factory and the window factory: made
// when the library is loaded (programs load "MxGrid.ocx" by name) and by
// DllRegisterServer; DllUnregisterServer takes both away.
#include "MxGrid.h"
#include "QuadrilleCtrl.h"

#define SELFREG_E_CLASS static_cast<HRESULT>(0x80040201L)

namespace {

bool RegisterGrid() { return COleControl::RegisterControl(MXGRID_CLSID, MXGRID_PROGID, &CQuadrilleCtrl::CreateInstance); }

bool IsGridRegistered()
{
    CLSID clsid;
    return SUCCEEDED(CLSIDFromProgID(MXGRID_PROGID, &clsid));
}

const bool g_registered = RegisterGrid();

}  // namespace

MX_EXTERN_C HRESULT DllRegisterServer() { return IsGridRegistered() || RegisterGrid() ? S_OK : SELFREG_E_CLASS; }

MX_EXTERN_C HRESULT DllUnregisterServer()
{
    (void)g_registered;
    return COleControl::UnregisterControl(MXGRID_CLSID) || !IsGridRegistered() ? S_OK : SELFREG_E_CLASS;
}
