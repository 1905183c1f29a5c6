// The form control's entries in the process: its class in the component
// factory with its window side for sites, made when the library is loaded
// and by DllRegisterServer (programs load the control's file by name and
// call it), which also registers the control's property page class;
// DllUnregisterServer takes both away again. Also the control's numbers in the table of live
// dispatch objects, which a print component's form request answers with.
#include "MxLiveDispatch.h"
#include "PropertyFrame.h"
#include "TablePropSheet.h"
#include "TableCtrl.h"

#define SELFREG_E_CLASS static_cast<HRESULT>(0x80040201L)

namespace {

bool IsFormRegistered()
{
    CLSID clsid;
    return SUCCEEDED(CLSIDFromProgID(MXFORM_PROGID, &clsid));
}

const bool g_registered = CTableCtrl::RegisterFormClass();

}  // namespace

IDispatch* CTableCtrl::CreateInstance() { return static_cast<IDispatch*>(new CTableCtrl); }

bool CTableCtrl::RegisterFormClass()
{
    return IsFormRegistered() || COleControl::RegisterControl(MXFORM_CLSID, MXFORM_PROGID, &CTableCtrl::CreateInstance);
}

bool CTableCtrl::UnregisterFormClass() { return COleControl::UnregisterControl(MXFORM_CLSID) || !IsFormRegistered(); }

std::vector<CLSID> CTableCtrl::GetPropPageIDs() const
{
    CLSID id{};
    if (FAILED(CLSIDFromString(MXFORM_PROPPAGE_CLSID, &id)))
        return {};
    return {id};
}

LONG CTableCtrl::GetDispatchNumber()
{
    if (!m_nDispatchNumber)
        m_nDispatchNumber = mx::AddLiveDispatch(static_cast<IDispatch*>(this));
    return m_nDispatchNumber;
}

CTableCtrl* CTableCtrl::FromDispatchNumber(LONG nNumber)
{
    IDispatch* p = mx::FindLiveDispatch(nNumber);
    if (!p)
        return nullptr;
    // Only a form control is a form: another object of the table is none.
    return dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(p));
}

// The page class may be there from an earlier registration.
MX_EXTERN_C HRESULT DllRegisterServer()
{
    (void)g_registered;
    if (!CTableCtrl::RegisterFormClass())
        return SELFREG_E_CLASS;
    CTablePropPage::Register();  // false when it is there already
    return S_OK;
}

MX_EXTERN_C HRESULT DllUnregisterServer()
{
    CTablePropPage::Unregister();
    return CTableCtrl::UnregisterFormClass() ? S_OK : SELFREG_E_CLASS;
}
