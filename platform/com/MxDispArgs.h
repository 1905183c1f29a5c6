// A dispatch member's arguments and result inside its thunk: arguments read
// by position (the first parameter is 0) in the type the member declares,
// VT_VARIANT parameters coerced here, the result and the by-reference
// outputs set as automation values. Every control's member table uses these.
#pragma once

#include <cassert>
#include <string>

#include "MxDispatch.h"

namespace mx {

// Whether parameter i was passed: false past the last argument and for an
// optional parameter the caller left out.
MX_API bool ArgGiven(const DispCall& c, UINT i);

// Parameter i in its declared type (the dispatcher has coerced it). The
// parameter must exist and have that type (asserted); otherwise the answer
// is 0, false or the empty text, never a read outside the arguments. The
// scalar ones are inline: a host that fills a grid cell by cell makes a
// call a cell.
inline const VARIANT* ArgTyped(const DispCall& c, UINT i, VARTYPE vt)
{
    assert(i < c.cArgs && c.args[i].vt == vt);
    return i < c.cArgs && c.args[i].vt == vt ? &c.args[i] : nullptr;
}
inline LONG ArgLong(const DispCall& c, UINT i)
{
    const VARIANT* v = ArgTyped(c, i, VT_I4);
    return v ? v->lVal : 0;
}
inline SHORT ArgShort(const DispCall& c, UINT i)
{
    const VARIANT* v = ArgTyped(c, i, VT_I2);
    return v ? v->iVal : SHORT(0);
}
inline bool ArgBool(const DispCall& c, UINT i)
{
    const VARIANT* v = ArgTyped(c, i, VT_BOOL);
    return v && v->boolVal != VARIANT_FALSE;
}
inline double ArgDouble(const DispCall& c, UINT i)
{
    const VARIANT* v = ArgTyped(c, i, VT_R8);
    return v ? v->dblVal : 0.0;
}
MX_API std::string ArgText(const DispCall& c, UINT i);  // the BSTR's bytes, NULs included

// A VT_VARIANT parameter coerced to the type: S_OK with *out set, or the
// failure (DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW, DISP_E_BADINDEX for a
// missing parameter...) with *out untouched.
MX_API HRESULT ArgAsLong(const DispCall& c, UINT i, LONG* out);
MX_API HRESULT ArgAsLongLong(const DispCall& c, UINT i, LONGLONG* out);
MX_API HRESULT ArgAsBool(const DispCall& c, UINT i, bool* out);

// The member's result; each answers S_OK.
inline HRESULT RetLong(DispCall& c, LONG v)
{
    c.result->vt = VT_I4;
    c.result->lVal = v;
    return S_OK;
}
inline HRESULT RetBool(DispCall& c, bool v)
{
    c.result->vt = VT_BOOL;
    c.result->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}
inline HRESULT RetDouble(DispCall& c, double v)
{
    c.result->vt = VT_R8;
    c.result->dblVal = v;
    return S_OK;
}
MX_API HRESULT RetText(DispCall& c, const std::string& s);

// The new value of a by-reference parameter, written only when the caller
// passed storage of that type for it.
MX_API void OutLong(DispCall& c, UINT i, LONG v);
MX_API void OutShort(DispCall& c, UINT i, SHORT v);
MX_API void OutBool(DispCall& c, UINT i, bool v);
MX_API void OutText(DispCall& c, UINT i, const std::string& s);

// Automation values for event arguments and option results.
inline VARIANT VariantLong(LONG v)
{
    VARIANT a;
    VariantInit(&a);
    a.vt = VT_I4;
    a.lVal = v;
    return a;
}

inline VARIANT VariantShort(SHORT v)
{
    VARIANT a;
    VariantInit(&a);
    a.vt = VT_I2;
    a.iVal = v;
    return a;
}

inline VARIANT VariantError(SCODE code)
{
    VARIANT a;
    VariantInit(&a);
    a.vt = VT_ERROR;
    a.scode = code;
    return a;
}

}  // namespace mx
