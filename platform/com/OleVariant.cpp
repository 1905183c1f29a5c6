// COleVariant and CComBSTR: owning wrappers over VARIANT and BSTR.
#include <cstring>
#include <memory>

#include "OleVariant.h"

namespace {

// Gives each VARIANT value and each BSTR one owner that frees it. Constructors start from
// VariantInit, assignments release the old value first, and text assignments go through SetText.
// Moves, Attach and Detach transfer the raw value and reset the source, so one resource is not
// freed twice. Comparison works on the stored type and bytes, without conversion.
void SetText(VARIANT* v, const char* p, std::size_t n)
{
    VariantClear(v);
    v->bstrVal = SysAllocStringLen(p ? p : "", static_cast<UINT>(n));
    // The type follows the allocation result, so a failed allocation leaves VT_EMPTY rather than a
    // VT_BSTR with a null pointer.
    v->vt = v->bstrVal ? VT_BSTR : VT_EMPTY;
}

}  // namespace

COleVariant::COleVariant(const VARIANT& varSrc)
{
    // VariantCopy clears its destination first, so the raw memory must hold a valid VT_EMPTY
    // before the call.
    VariantInit(this);
    VariantCopy(this, &varSrc);
}

COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc)) {}

COleVariant::COleVariant(COleVariant&& varSrc) noexcept
{
    std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&varSrc), sizeof(VARIANT));
    // The bytes now belong to this object; resetting the source keeps its destructor from freeing
    // the same string, array or interface.
    VariantInit(&varSrc);
}

COleVariant::COleVariant(const VARIANT* pSrc)
{
    VariantInit(this);
    // A null pointer gives VT_EMPTY.
    if (pSrc)
        VariantCopy(this, pSrc);
}

COleVariant::COleVariant(const char* lpszSrc)
{
    VariantInit(this);
    *this = lpszSrc;
}

COleVariant::COleVariant(const char* lpszSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    SetString(lpszSrc, vtSrc);
}

COleVariant::COleVariant(const CString& strSrc)
{
    VariantInit(this);
    *this = strSrc;
}

COleVariant::COleVariant(BYTE nSrc)
{
    VariantInit(this);
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    // A nonzero number is normalised: 5 becomes VARIANT_TRUE (-1), so two true values compare
    // equal in operator==. A vtSrc other than VT_BOOL gives VT_I2.
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(LONG lSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        // Types other than VT_BOOL and VT_ERROR fall back to VT_I4.
        vt = vtSrc == VT_ERROR ? VT_ERROR : VT_I4;
        lVal = lSrc;
    }
}

COleVariant::COleVariant(LONGLONG nSrc)
{
    VariantInit(this);
    vt = VT_I8;
    llVal = nSrc;
}

COleVariant::COleVariant(ULONGLONG nSrc)
{
    VariantInit(this);
    vt = VT_UI8;
    ullVal = nSrc;
}

COleVariant::COleVariant(float fltSrc)
{
    VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc)
{
    VariantInit(this);
    vt = VT_R8;
    dblVal = dblSrc;
}

COleVariant::COleVariant(const COleCurrency& curSrc)
{
    VariantInit(this);
    *this = curSrc;
}

COleVariant::COleVariant(CY cySrc)
{
    VariantInit(this);
    vt = VT_CY;
    cyVal = cySrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc)
{
    VariantInit(this);
    *this = dateSrc;
}

COleVariant::COleVariant(const BYTE* pData, UINT nBytes)
{
    VariantInit(this);
    // The type is set only once the array exists and is filled, so a failed allocation leaves
    // VT_EMPTY. With nBytes 0 the result is an empty array and pData is not read.
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, nBytes);
    if (!psa)
        return;
    if (nBytes)
        std::memcpy(psa->pvData, pData, nBytes);
    vt = VT_ARRAY | VT_UI1;
    parray = psa;
}

COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    VariantCopy(this, &varSrc);
    return *this;
}

COleVariant& COleVariant::operator=(COleVariant&& varSrc) noexcept
{
    // Without this test a self-move would clear the value and then copy the emptied bytes back.
    if (this != &varSrc) {
        VariantClear(this);
        std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&varSrc), sizeof(VARIANT));
        VariantInit(&varSrc);
    }
    return *this;
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    VariantCopy(this, &varSrc);
    return *this;
}

COleVariant& COleVariant::operator=(const char* lpszSrc)
{
    SetText(this, lpszSrc, lpszSrc ? std::strlen(lpszSrc) : 0);
    return *this;
}

COleVariant& COleVariant::operator=(const CString& strSrc)
{
    // The length comes from the CString, so embedded zero bytes are kept, whereas the const char*
    // overload stops at the first one.
    SetText(this, strSrc.GetString(), static_cast<std::size_t>(strSrc.GetLength()));
    return *this;
}

COleVariant& COleVariant::operator=(BYTE nSrc)
{
    // Must come before vt changes, because VariantClear uses the old type to decide what to free.
    // The other scalar assignments follow the same order.
    VariantClear(this);
    vt = VT_UI1;
    bVal = nSrc;
    return *this;
}

COleVariant& COleVariant::operator=(short nSrc)
{
    VariantClear(this);
    vt = VT_I2;
    iVal = nSrc;
    return *this;
}

COleVariant& COleVariant::operator=(LONG lSrc)
{
    VariantClear(this);
    vt = VT_I4;
    lVal = lSrc;
    return *this;
}

COleVariant& COleVariant::operator=(float fltSrc)
{
    VariantClear(this);
    vt = VT_R4;
    fltVal = fltSrc;
    return *this;
}

COleVariant& COleVariant::operator=(double dblSrc)
{
    VariantClear(this);
    vt = VT_R8;
    dblVal = dblSrc;
    return *this;
}

COleVariant& COleVariant::operator=(const COleCurrency& curSrc)
{
    VariantClear(this);
    vt = VT_CY;
    cyVal = curSrc.m_cur;
    return *this;
}

COleVariant& COleVariant::operator=(const COleDateTime& dateSrc)
{
    VariantClear(this);
    vt = VT_DATE;
    date = dateSrc.m_dt;
    return *this;
}

bool COleVariant::operator==(const VARIANT& v) const
{
    // No conversion is tried: a VT_I2 of 5 and a VT_I4 of 5 are unequal.
    if (vt != v.vt)
        return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        return true;
    case VT_I1:
    case VT_UI1:
        // Signed and unsigned types of one width share storage, and with equal types comparing the
        // bits is enough.
        return bVal == v.bVal;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return uiVal == v.uiVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
        return ulVal == v.ulVal;
    case VT_I8:
    case VT_UI8:
    case VT_CY:
        return ullVal == v.ullVal;
    case VT_R4:
        // Floating-point rules apply here and for VT_R8 and VT_DATE: a NaN is unequal even to
        // itself.
        return fltVal == v.fltVal;
    case VT_R8:
        return dblVal == v.dblVal;
    case VT_DATE:
        return date == v.date;
    case VT_DECIMAL:
        return VarDecCmp(&decVal, &v.decVal) == VARCMP_EQ;
    case VT_BSTR: {
        UINT n = SysStringByteLen(bstrVal);
        // A null BSTR has length 0, so it equals an empty one and memcmp never sees a null
        // pointer.
        return n == SysStringByteLen(v.bstrVal) && (n == 0 || std::memcmp(bstrVal, v.bstrVal, n) == 0);
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return punkVal == v.punkVal;
    case VT_ARRAY | VT_UI1: {
        // A missing array equals only another missing array.
        if (!parray || !v.parray)
            return parray == v.parray;
        ULONG n = parray->rgsabound[0].cElements;
        return n == v.parray->rgsabound[0].cElements && parray->rgsabound[0].lLbound == v.parray->rgsabound[0].lLbound &&
               (n == 0 || std::memcmp(parray->pvData, v.parray->pvData, n) == 0);
    }
    default:
        // Remaining types compare the pointer member, so two separate arrays with the same
        // contents are unequal.
        return byref == v.byref;
    }
}

HRESULT COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    // Null means convert in place; another source is left alone and the result replaces this
    // value.
    if (!pSrc)
        pSrc = this;
    if (pSrc == this && vt == vartype)
        return S_OK;
    return VariantChangeType(this, pSrc, 0, vartype);
}

void COleVariant::Attach(VARIANT& varSrc)
{
    VariantClear(this);
    std::memcpy(static_cast<VARIANT*>(this), &varSrc, sizeof(VARIANT));
    // Changing the type alone is enough to give up ownership, since clearing a VT_EMPTY frees
    // nothing.
    varSrc.vt = VT_EMPTY;
}

VARIANT COleVariant::Detach()
{
    VARIANT v;
    std::memcpy(&v, static_cast<VARIANT*>(this), sizeof(VARIANT));
    // VariantInit rather than VariantClear: clearing would free what the returned copy now holds.
    // The caller must clear that copy.
    VariantInit(this);
    return v;
}

// The type argument is ignored, because VT_BSTR and VT_BSTRT are the same value and there is one
// text form.
void COleVariant::SetString(const char* lpszSrc, VARTYPE)
{
    *this = lpszSrc;
}

CComBSTR& CComBSTR::operator=(const CComBSTR& src)
{
    // std::addressof is needed because the class overloads operator& to return the address of
    // m_str.
    if (this != std::addressof(src)) {
        BSTR copy = src.Copy();
        SysFreeString(m_str);
        m_str = copy;
    }
    return *this;
}

CComBSTR& CComBSTR::operator=(CComBSTR&& src) noexcept
{
    if (this != std::addressof(src)) {
        SysFreeString(m_str);
        m_str = src.m_str;
        src.m_str = nullptr;
    }
    return *this;
}

CComBSTR& CComBSTR::operator=(const char* psz)
{
    // Copying before freeing lets psz point into the string this object already holds.
    BSTR copy = SysAllocString(psz);
    SysFreeString(m_str);
    m_str = copy;
    return *this;
}

void CComBSTR::Attach(BSTR src)
{
    // Attaching the pointer already held does nothing; otherwise it would be freed and then kept.
    if (src != m_str) {
        SysFreeString(m_str);
        m_str = src;
    }
}

BSTR CComBSTR::Detach()
{
    // Ownership passes to the caller, who must free the string with SysFreeString.
    BSTR s = m_str;
    m_str = nullptr;
    return s;
}

void CComBSTR::Empty()
{
    SysFreeString(m_str);
    // The destructor frees m_str again, which is harmless only when it is null.
    m_str = nullptr;
}

bool CComBSTR::operator==(const CComBSTR& other) const
{
    UINT n = Length();
    // Null and empty strings are equal; otherwise the comparison is byte for byte and
    // case-sensitive.
    return n == other.Length() && (n == 0 || std::memcmp(m_str, other.m_str, n) == 0);
}
