// Reading a thunk's arguments by position and setting its result (see
// MxDispArgs.h).
#include "MxDispArgs.h"

#include <cassert>

namespace mx {

namespace {

// Parameter i coerced to vt into *v (S_OK) or the failure.
HRESULT Coerced(const DispCall& c, UINT i, VARTYPE vt, VARIANT* v)
{
    VariantInit(v);
    if (!ArgGiven(c, i))
        return DISP_E_BADINDEX;
    // The conversion goes into a separate VARIANT, so the argument itself keeps its type and
    // value. The callers ask for plain scalars, which leave nothing to free.
    return VariantChangeType(v, &c.args[i], 0, vt);
}

// By-reference storage of parameter i when the caller passed it as vt.
VARIANT* Out(DispCall& c, UINT i, VARTYPE vt)
{
    // The type must match exactly: storage passed as VT_BYREF|VT_I2 is not used for a VT_I4
    // output, because writing four bytes there would overrun the caller's two.
    return i < c.cArgs && c.args[i].vt == (VT_BYREF | vt) && c.args[i].byref ? &c.args[i] : nullptr;
}

}  // namespace

bool ArgGiven(const DispCall& c, UINT i)
{
    // The index test comes first, so args[i] is not read past the end.
    return i < c.cArgs && !(c.args[i].vt == VT_ERROR && c.args[i].scode == DISP_E_PARAMNOTFOUND);
}

std::string ArgText(const DispCall& c, UINT i)
{
    const VARIANT* v = ArgTyped(c, i, VT_BSTR);
    const BSTR b = v ? v->bstrVal : nullptr;
    // The length comes from the BSTR's byte count, not from a terminator; a null BSTR becomes
    // empty text.
    return b ? std::string(b, SysStringByteLen(b)) : std::string();
}

HRESULT ArgAsLong(const DispCall& c, UINT i, LONG* out)
{
    VARIANT v;
    const HRESULT hr = Coerced(c, i, VT_I4, &v);
    if (hr == S_OK)
        *out = v.lVal;
    return hr;
}

HRESULT ArgAsLongLong(const DispCall& c, UINT i, LONGLONG* out)
{
    VARIANT v;
    const HRESULT hr = Coerced(c, i, VT_I8, &v);
    if (hr == S_OK)
        *out = v.llVal;
    return hr;
}

HRESULT ArgAsBool(const DispCall& c, UINT i, bool* out)
{
    VARIANT v;
    const HRESULT hr = Coerced(c, i, VT_BOOL, &v);
    if (hr == S_OK)
        *out = v.boolVal != VARIANT_FALSE;
    return hr;
}

HRESULT RetText(DispCall& c, const std::string& s)
{
    c.result->vt = VT_BSTR;
    // Passing the length keeps embedded NULs. The new string belongs to the result.
    c.result->bstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    return S_OK;
}

void OutLong(DispCall& c, UINT i, LONG v)
{
    if (VARIANT* p = Out(c, i, VT_I4))
        *p->plVal = v;
}

void OutShort(DispCall& c, UINT i, SHORT v)
{
    if (VARIANT* p = Out(c, i, VT_I2))
        *p->piVal = v;
}

void OutBool(DispCall& c, UINT i, bool v)
{
    if (VARIANT* p = Out(c, i, VT_BOOL))
        *p->pboolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
}

void OutText(DispCall& c, UINT i, const std::string& s)
{
    if (VARIANT* p = Out(c, i, VT_BSTR)) {
        // The storage owns its old string, which is freed before the pointer is overwritten. The
        // caller must therefore initialise it to null or a real BSTR.
        SysFreeString(*p->pbstrVal);
        *p->pbstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    }
}

}  // namespace mx
