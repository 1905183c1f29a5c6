// The level-code edit control's entries in the process: its class and
// ProgID in the component factory with its window side for sites, made when
// the library loads and by DllRegisterServer; DllUnregisterServer takes
// them away again.
#include "LEdit.h"

#define SELFREG_E_CLASS static_cast<HRESULT>(0x80040201L)

namespace {

bool IsRegistered()
{
    CLSID clsid;
    return SUCCEEDED(CLSIDFromProgID(LEDIT_PROGID, &clsid));
}

const bool g_registered = LEdit::RegisterClass();

}  // namespace

bool LEdit::RegisterClass()
{
    return IsRegistered() || COleControl::RegisterControl(LEDIT_CLSID, LEDIT_PROGID, &LEdit::CreateInstance);
}

bool LEdit::UnregisterClass() { return COleControl::UnregisterControl(LEDIT_CLSID) || !IsRegistered(); }

MX_EXTERN_C HRESULT DllRegisterServer()
{
    (void)g_registered;
    return LEdit::RegisterClass() ? S_OK : SELFREG_E_CLASS;
}

MX_EXTERN_C HRESULT DllUnregisterServer() { return LEdit::UnregisterClass() ? S_OK : SELFREG_E_CLASS; }
