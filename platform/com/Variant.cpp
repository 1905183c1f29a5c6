// VARIANT life cycle: initialise, free what a value owns, deep copies, and
// copies that resolve one level of VT_BYREF.
#include <cstring>

#include "ComInt.h"

namespace {

// Whether vt (without VT_BYREF/VT_ARRAY) is a type a VARIANT may hold.
bool IsValueType(VARTYPE t)
{
    switch (t) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_VARIANT:
    case VT_UNKNOWN:
    case VT_DECIMAL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
        return true;
    default:
        return false;
    }
}

}  // namespace

namespace mx {

// A VARIANT's vt is valid: a value type, an array of one, or a reference to
// either. VT_VARIANT alone and VT_EMPTY/VT_NULL by reference are not.
bool IsValidVarType(VARTYPE vt)
{
    VARTYPE base = vt & VT_TYPEMASK;
    if ((vt & ~(VT_TYPEMASK | VT_ARRAY | VT_BYREF)) != 0 || !IsValueType(base))
        return false;
    if (base == VT_VARIANT && !(vt & (VT_BYREF | VT_ARRAY)))
        return false;
    if ((vt & VT_BYREF) && (base == VT_EMPTY || base == VT_NULL))
        return false;
    if ((vt & VT_ARRAY) && (base == VT_EMPTY || base == VT_NULL))
        return false;
    return true;
}

}  // namespace mx

HRESULT mx::VariantClearOwned(VARIANTARG* pvarg)
{
    if (!pvarg)
        return E_INVALIDARG;
    VARTYPE vt = pvarg->vt;
    if (!(vt & VT_BYREF)) {
        if (vt & VT_ARRAY) {
            HRESULT hr = SafeArrayDestroy(pvarg->parray);
            if (FAILED(hr))
                return hr;
        } else if (vt == VT_BSTR) {
            SysFreeString(pvarg->bstrVal);
        } else if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
            if (pvarg->punkVal)
                pvarg->punkVal->Release();
        } else if (!mx::IsValidVarType(vt)) {
            return DISP_E_BADVARTYPE;
        }
    } else if (!mx::IsValidVarType(vt)) {
        return DISP_E_BADVARTYPE;
    }
    VariantInit(pvarg);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc)
{
    if (!pvargDest || !pvargSrc)
        return E_INVALIDARG;
    if (pvargDest == pvargSrc)
        return S_OK;
    VARTYPE vt = pvargSrc->vt;
    if (!mx::IsValidVarType(vt) && vt != VT_EMPTY && vt != VT_NULL)
        return DISP_E_BADVARTYPE;
    VARIANT copy;
    std::memcpy(&copy, pvargSrc, sizeof copy);
    if (!(vt & VT_BYREF)) {
        if (vt & VT_ARRAY) {
            HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
            if (FAILED(hr))
                return hr;
        } else if (vt == VT_BSTR && pvargSrc->bstrVal) {
            copy.bstrVal = SysAllocStringByteLen(pvargSrc->bstrVal, SysStringByteLen(pvargSrc->bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        } else if ((vt == VT_DISPATCH || vt == VT_UNKNOWN) && pvargSrc->punkVal) {
            pvargSrc->punkVal->AddRef();
        }
    }
    HRESULT hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    std::memcpy(pvargDest, &copy, sizeof copy);
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc)
{
    if (!pvarDest || !pvargSrc)
        return E_INVALIDARG;
    VARTYPE vt = pvargSrc->vt;
    if (!(vt & VT_BYREF))
        return VariantCopy(pvarDest, pvargSrc);
    if (!mx::IsValidVarType(vt))
        return DISP_E_BADVARTYPE;
    if (!pvargSrc->byref)
        return E_INVALIDARG;
    VARTYPE base = vt & ~VT_BYREF;
    VARIANT value;
    VariantInit(&value);
    if (base == VT_VARIANT) {
        const VARIANT* inner = pvargSrc->pvarVal;
        if (inner->vt & VT_BYREF)
            return E_INVALIDARG;  // one level only
        std::memcpy(&value, inner, sizeof value);
    } else if (base == VT_DECIMAL) {
        std::memcpy(&value.decVal, pvargSrc->pdecVal, sizeof(DECIMAL));
    } else {
        std::memcpy(&value.llVal, pvargSrc->byref, mx::com::ValueSize(base));
    }
    if (base != VT_VARIANT)
        value.vt = base;
    // value borrows what the reference points at; VariantCopy duplicates it.
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = VariantCopy(&result, &value);
    if (FAILED(hr))
        return hr;
    // A reference owns nothing, so a destination that is the source itself
    // needs no clearing.
    if (pvarDest != pvargSrc) {
        hr = VariantClear(pvarDest);
        if (FAILED(hr)) {
            VariantClear(&result);
            return hr;
        }
    }
    std::memcpy(pvarDest, &result, sizeof result);
    return S_OK;
}
