// The dispatch client: builds the argument array from a VTS_ list and the
// variable arguments, calls Invoke, converts the result, and turns failures
// into the framework's exceptions.
#include <cstdarg>
#include <cstring>
#include <vector>

#include "MxDispatch.h"
#include "MxFormat.h"
#include "OleDispatchDriver.h"

// The help context is written before the buffer check, so it comes back as 0 even when the result
// is FALSE for want of a buffer. With m_sc at DISP_E_TYPEMISMATCH the text is "OLE error
// 0x80020005".
BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    mx::FormatBuf(lpszError, nMaxError, "OLE error 0x%08X", static_cast<unsigned>(m_sc));
    return TRUE;
}

// A caller that wants only the help context may pass a null buffer: *pnHelpContext is filled in
// and the result is FALSE.
BOOL COleDispatchException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = m_dwHelpContext;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    mx::FormatBuf(lpszError, nMaxError, "%s", m_strDescription.GetString());
    return TRUE;
}

// Throws a pointer to a heap object, so handlers catch COleException* and not a reference.
void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }

void AfxThrowOleDispatchException(WORD wCode, LPCTSTR lpszDescription, UINT nHelpID)
{
    throw new COleDispatchException(lpszDescription, nHelpID, wCode);
}

// The copy shares the object and takes a reference of its own, which it later releases even when
// src merely borrowed its pointer.
COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& src) : m_lpDispatch(src.m_lpDispatch)
{
    if (m_lpDispatch)
        m_lpDispatch->AddRef();
    m_bAutoRelease = TRUE;
}

COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& src)
{
    // Without this test a self-assignment would lose the pointer, because ReleaseDispatch nulls
    // m_lpDispatch before it is read from src.
    if (this != &src) {
        // AddRef comes before the release because both drivers may hold the same object, and
        // releasing first could destroy it.
        if (src.m_lpDispatch)
            src.m_lpDispatch->AddRef();
        ReleaseDispatch();
        m_lpDispatch = src.m_lpDispatch;
        m_bAutoRelease = TRUE;
    }
    return *this;
}

namespace {

// Attaches what a creation gave, or reports its code.
BOOL Created(COleDispatchDriver& driver, HRESULT hr, IDispatch* p, COleException* pError)
{
    // Both callers have already released the old object, so a failure leaves the driver empty. The
    // code is reported through pError only if one was given.
    if (FAILED(hr)) {
        if (pError)
            pError->m_sc = hr;
        return FALSE;
    }
    driver.AttachDispatch(p, TRUE);
    return TRUE;
}

}  // namespace

BOOL COleDispatchDriver::CreateDispatch(LPCTSTR lpszProgID, COleException* pError)
{
    ReleaseDispatch();
    IDispatch* p = nullptr;
    HRESULT hr = mx::CreateComponent(lpszProgID, &p);
    return Created(*this, hr, p, pError);
}

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, COleException* pError)
{
    ReleaseDispatch();
    IDispatch* p = nullptr;
    HRESULT hr = mx::CreateComponent(clsid, &p);
    return Created(*this, hr, p, pError);
}

// Takes the pointer without AddRef. With bAutoRelease TRUE the caller's reference passes to the
// driver; with FALSE the pointer is borrowed and must outlive its use here.
void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = lpDispatch;
    m_bAutoRelease = bAutoRelease;
}

// No Release is made: a reference the driver held now belongs to the caller.
LPDISPATCH COleDispatchDriver::DetachDispatch()
{
    LPDISPATCH p = m_lpDispatch;
    m_lpDispatch = nullptr;
    return p;
}

void COleDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch && m_bAutoRelease)
        m_lpDispatch->Release();
    // Nulling the pointer makes a second call harmless, whether the reference was owned or
    // borrowed.
    m_lpDispatch = nullptr;
}

namespace {

// Reads one argument of list code `code` from args into *v. Texts become
// BSTRs that *v owns; everything else is borrowed.
void ReadArgument(BYTE code, va_list* args, VARIANT* v)
{
    VariantInit(v);
    // The list's one-byte flag is swapped for VT_BYREF, so VT_MFCBYREF with VT_I4 becomes 0x4003.
    // The variable stays the caller's, and the called object may write through the pointer.
    if (code & VT_MFCBYREF) {
        v->vt = static_cast<VARTYPE>((code & ~VT_MFCBYREF) | VT_BYREF);
        v->byref = va_arg(*args, void*);
        return;
    }
    v->vt = code;
    switch (code) {
    // Variable arguments are promoted: short and BYTE arrive as int, float as double. They must be
    // read in the promoted type and then narrowed.
    case VT_I2: v->iVal = static_cast<SHORT>(va_arg(*args, int)); break;
    case VT_I4: v->lVal = va_arg(*args, LONG); break;
    case VT_UI1: v->bVal = static_cast<BYTE>(va_arg(*args, int)); break;
    case VT_ERROR: v->scode = va_arg(*args, SCODE); break;
    case VT_BOOL: v->boolVal = va_arg(*args, BOOL) ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_R4: v->fltVal = static_cast<float>(va_arg(*args, double)); break;
    case VT_R8: v->dblVal = va_arg(*args, double); break;
    case VT_DATE: v->date = va_arg(*args, double); break;
    case VT_CY: v->cyVal = va_arg(*args, CY); break;
    case VT_BSTR: {
        const char* s = va_arg(*args, const char*);
        // A null text is sent as an allocated empty BSTR, not as a null one.
        v->bstrVal = SysAllocString(s ? s : "");
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: v->punkVal = va_arg(*args, IUnknown*); break;
    case VT_VARIANT: {
        const VARIANT* p = va_arg(*args, const VARIANT*);
        if (p)
            *v = *p;  // borrowed
        else
            v->vt = VT_EMPTY;
        break;
    }
    default:
        // The size of an unknown argument can't be told, so the rest of the list could not be read
        // either.
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
}

// Stores result, converted to vtRet, at pvRet; throws when it will not convert.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet)
{
    if (vtRet == VT_EMPTY || !pvRet)
        return;
    if (vtRet == VT_VARIANT) {
        *static_cast<VARIANT*>(pvRet) = result;
        // The bitwise copy handed the contents to the caller, so result is emptied to keep the
        // later VariantClear from freeing them. The old value at pvRet is overwritten without
        // being cleared.
        VariantInit(&result);
        return;
    }
    // Converts in place; on failure result keeps its old value, which InvokeHelperV then clears.
    HRESULT hr = VariantChangeType(&result, &result, 0, vtRet);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    switch (vtRet) {
    case VT_I2: *static_cast<SHORT*>(pvRet) = result.iVal; break;
    case VT_I4: *static_cast<LONG*>(pvRet) = result.lVal; break;
    case VT_UI1: *static_cast<BYTE*>(pvRet) = result.bVal; break;
    case VT_ERROR: *static_cast<SCODE*>(pvRet) = result.scode; break;
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = result.boolVal != VARIANT_FALSE; break;
    case VT_R4: *static_cast<float*>(pvRet) = result.fltVal; break;
    case VT_R8: *static_cast<double*>(pvRet) = result.dblVal; break;
    case VT_DATE: *static_cast<DATE*>(pvRet) = result.date; break;
    case VT_CY: *static_cast<CY*>(pvRet) = result.cyVal; break;
    // The length comes from the BSTR's byte count, so NUL bytes inside the text survive. A null
    // BSTR gives an empty string.
    case VT_BSTR:
        *static_cast<CString*>(pvRet) =
            CString(std::string(result.bstrVal ? result.bstrVal : "", SysStringByteLen(result.bstrVal)));
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        *static_cast<IUnknown**>(pvRet) = result.punkVal;  // the caller takes the reference
        VariantInit(&result);
        break;
    default:
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
}

}  // namespace

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list* argList) const
{
    if (!m_lpDispatch)
        AfxThrowOleException(E_POINTER);
    // The list ends at its first zero byte; a null list or null argList means no arguments.
    std::size_t count = pbParamInfo && argList ? std::strlen(reinterpret_cast<const char*>(pbParamInfo)) : 0;
    // The arguments on the stack for the usual few (a window that fills a
    // sheet cell by cell makes a call a cell), on the heap past that.
    constexpr std::size_t kOnStack = 16;
    VARIANT argsOnStack[kOnStack];
    // Marks the cells that freeArgs may clear. Cells not yet read hold garbage on the stack, and
    // borrowed ones belong to the caller, so both must stay 0.
    unsigned char ownedOnStack[kOnStack] = {};
    std::vector<VARIANT> argsOnHeap;
    std::vector<unsigned char> ownedOnHeap;
    VARIANT* args = argsOnStack;
    unsigned char* owned = ownedOnStack;
    if (count > kOnStack) {
        argsOnHeap.resize(count);
        ownedOnHeap.assign(count, 0);
        args = argsOnHeap.data();
        owned = ownedOnHeap.data();
    }
    auto freeArgs = [&]() {
        for (std::size_t i = 0; i < count; ++i)
            if (owned[i])
                VariantClear(&args[i]);
    };
    // Natural order in the list, reverse order for the call.
    try {
        for (std::size_t i = 0; i < count; ++i) {
            // With three arguments, the first listed goes to args[2] and the last to args[0].
            ReadArgument(pbParamInfo[i], argList, &args[count - 1 - i]);
            // Only a plain VT_BSTR was allocated here; a by-reference string carries the flag bit,
            // fails the comparison and stays the caller's.
            owned[count - 1 - i] = pbParamInfo[i] == VT_BSTR;
        }
    } catch (...) {
        freeArgs();
        throw;
    }
    // A property put must name its new value DISPID_PROPERTYPUT. Named arguments come first in
    // rgvarg, so the value has to be the last one listed: for index then value, args[0] is the
    // value.
    DISPID named = DISPID_PROPERTYPUT;
    bool put = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    DISPPARAMS dp{count ? args : nullptr, put ? &named : nullptr, static_cast<UINT>(count),
                  put ? 1u : 0u};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO excep;
    std::memset(&excep, 0, sizeof excep);
    UINT argErr = 0;
    HRESULT hr = m_lpDispatch->Invoke(dwDispID, wFlags, &dp, vtRet == VT_EMPTY ? nullptr : &result, &excep, &argErr);
    // Freed before hr is examined, so that success and failure both pass through it.
    freeArgs();
    if (FAILED(hr)) {
        VariantClear(&result);
        if (hr == DISP_E_EXCEPTION) {
            // The texts go into the exception before their BSTRs are freed; the caller of Invoke
            // owns the three strings.
            auto* e = new COleDispatchException(excep.bstrDescription, excep.dwHelpContext, excep.wCode);
            e->m_scError = excep.scode;
            e->m_strSource = excep.bstrSource;
            e->m_strHelpFile = excep.bstrHelpFile;
            SysFreeString(excep.bstrSource);
            SysFreeString(excep.bstrDescription);
            SysFreeString(excep.bstrHelpFile);
            throw e;
        }
        AfxThrowOleException(hr);
    }
    // StoreResult throws when the conversion fails, while result may still own a string or an
    // interface.
    try {
        StoreResult(result, vtRet, pvRet);
    } catch (...) {
        VariantClear(&result);
        throw;
    }
    VariantClear(&result);
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    // Failures leave InvokeHelperV as exceptions, so va_end is needed on both ways out.
    try {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, &args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    InvokeHelperV(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr, nullptr);
}

void COleDispatchDriver::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    // A one-entry list with its terminating zero; vtProp must therefore be a code that fits in one
    // byte.
    BYTE list[2] = {static_cast<BYTE>(vtProp), 0};
    // Interface values are assigned by reference, all others by value.
    WORD flags = (vtProp == VT_DISPATCH || vtProp == VT_UNKNOWN) ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    va_list args;
    va_start(args, vtProp);
    try {
        InvokeHelperV(dwDispID, flags, VT_EMPTY, nullptr, list, &args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}
