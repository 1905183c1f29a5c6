// VARIANT coercion. A source value is first read into one numeric form
// (integer, real, currency or decimal), then written in the target type:
// integers round half to even and overflow gives DISP_E_OVERFLOW; money
// rounds half away from zero to 4 places; texts are read and written in the
// C locale (doubles with up to 15 significant digits, floats 7); dates go
// through COleDateTime's parser and its default format. VT_BOOL is -1 or 0;
// as text it is "-1"/"0", or "True"/"False" with VARIANT_ALPHABOOL (or
// VARIANT_LOCALBOOL). VT_EMPTY reads as 0, "" or FALSE; VT_NULL converts
// only to VT_NULL or VT_EMPTY. An object converts through its value
// property (DISPID_VALUE) unless VARIANT_NOVALUEPROP is given.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "CString.h"
#include "DecimalInt.h"
#include "MxCodePage.h"
#include "MxMoney.h"

using namespace mx::dec;

namespace {

// kind names the field that counts: Int uses i, UInt uses u, Real uses r and Dec uses dec. Cy also
// uses i, but as ten-thousandths, so 1.5 is stored as 15000; code that reads i has to look at kind
// first.
struct Number
{
    enum Kind { Int,
                UInt,
                Real,
                Cy,
                Dec } kind = Int;
    LONGLONG i = 0;
    ULONGLONG u = 0;
    double r = 0.0;
    DECIMAL dec{};
    bool fromBool = false;  // VARIANT_TRUE: unsigned targets take its bits
    bool hasReal = false;   // r holds the nearest double of a text
};

// Reads a text as a number: exact DECIMAL when it fits, else only a double.
HRESULT NumberFromText(BSTR b, Number* out)
{
    NumberText t;
    if (!ParseNumberText(std::string_view(b ? b : "", SysStringByteLen(b)), &t))
        return DISP_E_TYPEMISMATCH;
    double r;
    HRESULT hr = DoubleFromText(t, &r);
    if (FAILED(hr))
        return hr;
    // The double is kept beside the decimal so that ToReal returns the value read straight from
    // the text instead of rounding a second time through DECIMAL. Whole-number, currency and
    // decimal targets use the exact decimal when there is one.
    out->r = r;
    out->hasReal = true;
    if (SUCCEEDED(DecimalFromText(t, &out->dec)))
        out->kind = Number::Dec;
    else
        out->kind = Number::Real;
    return S_OK;
}

// Builds the result in a local and stores it only on success, so a failure leaves the caller's
// Number alone. VT_NULL, VT_ERROR, objects and arrays have no numeric form and end in the default
// case.
HRESULT ToNumber(const VARIANT& s, Number* out)
{
    Number n;
    switch (s.vt) {
    case VT_EMPTY: n.i = 0; break;
    case VT_I1: n.i = s.cVal; break;
    case VT_I2: n.i = s.iVal; break;
    case VT_I4: n.i = s.lVal; break;
    case VT_INT: n.i = s.intVal; break;
    case VT_I8: n.i = s.llVal; break;
    case VT_BOOL:
        // VARIANT_TRUE reads as -1, so signed and real targets get -1. fromBool lets ToUnsigned
        // tell it from an ordinary negative number, which it refuses.
        n.i = s.boolVal;
        n.fromBool = true;
        break;
    case VT_UI1:
        n.kind = Number::UInt;
        n.u = s.bVal;
        break;
    case VT_UI2:
        n.kind = Number::UInt;
        n.u = s.uiVal;
        break;
    case VT_UI4:
        n.kind = Number::UInt;
        n.u = s.ulVal;
        break;
    case VT_UINT:
        n.kind = Number::UInt;
        n.u = s.uintVal;
        break;
    case VT_UI8:
        n.kind = Number::UInt;
        n.u = s.ullVal;
        break;
    case VT_R4:
        n.kind = Number::Real;
        n.r = s.fltVal;
        break;
    case VT_R8:
        n.kind = Number::Real;
        n.r = s.dblVal;
        break;
    case VT_DATE:
        n.kind = Number::Real;
        n.r = s.date;
        break;
    case VT_CY:
        n.kind = Number::Cy;
        n.i = s.cyVal.int64;
        break;
    case VT_DECIMAL:
        if (!IsValid(s.decVal))
            return E_INVALIDARG;
        n.kind = Number::Dec;
        n.dec = s.decVal;
        break;
    case VT_BSTR: {
        HRESULT hr = NumberFromText(s.bstrVal, &n);
        if (FAILED(hr))
            return hr;
        break;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
    *out = n;
    return S_OK;
}

// Whole number of a real, half to even; false when not finite.
bool RoundReal(double v, I128* out)
{
    // The limit keeps the cast to I128 in range and lies far above any 64-bit target, so nothing
    // convertible is lost. nearbyint follows the current rounding mode, half to even by default:
    // 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(v) || std::fabs(v) > 1e30)
        return false;
    *out = static_cast<I128>(std::nearbyint(v));
    return true;
}

// Division truncates toward zero and the remainder takes the sign of cy, hence the two mirrored
// tests. 25000 (2.5) has q 2 and stays 2, 35000 (3.5) goes to 4, and -15000 (-1.5) has q -1, which
// is odd, and goes to -2.
I128 RoundCy(LONGLONG cy)
{
    I128 q = cy / 10000, r = cy % 10000;
    if (r > 5000 || (r == 5000 && (q & 1)))
        ++q;
    else if (r < -5000 || (r == -5000 && (q & 1)))
        --q;
    return q;
}

// The number as a whole number rounded half to even.
HRESULT ToWhole(const Number& n, I128* out)
{
    switch (n.kind) {
    case Number::Int: *out = n.i; return S_OK;
    case Number::UInt: *out = static_cast<I128>(n.u); return S_OK;
    case Number::Real: return RoundReal(n.r, out) ? S_OK : DISP_E_OVERFLOW;
    case Number::Cy: *out = RoundCy(n.i); return S_OK;
    case Number::Dec: *out = RoundToInteger(n.dec, true); return S_OK;
    }
    return E_UNEXPECTED;
}

// The range is tested after rounding: for -128 to 127, 127.4 becomes 127 and passes, 127.5 becomes
// 128 and overflows, and -128.5 becomes -128 and passes.
HRESULT ToSigned(const Number& n, LONGLONG lo, LONGLONG hi, LONGLONG* out)
{
    I128 v;
    HRESULT hr = ToWhole(n, &v);
    if (FAILED(hr))
        return hr;
    if (v < lo || v > hi)
        return DISP_E_OVERFLOW;
    *out = static_cast<LONGLONG>(v);
    return S_OK;
}

// hi serves as both limit and bit mask, so it must be a run of ones such as 0xFF. A small negative
// fraction still passes when it rounds to zero: -0.5 gives 0, while -0.6 gives -1 and overflows.
HRESULT ToUnsigned(const Number& n, ULONGLONG hi, ULONGLONG* out)
{
    if (n.fromBool) {  // VARIANT_TRUE keeps its bits: 0xFF, 0xFFFF, ...
        *out = static_cast<ULONGLONG>(n.i) & hi;
        return S_OK;
    }
    I128 v;
    HRESULT hr = ToWhole(n, &v);
    if (FAILED(hr))
        return hr;
    if (v < 0 || static_cast<U128>(v) > hi)
        return DISP_E_OVERFLOW;
    *out = static_cast<ULONGLONG>(v);
    return S_OK;
}

HRESULT ToReal(const Number& n, double* out)
{
    if (n.hasReal) {
        *out = n.r;
        return S_OK;
    }
    switch (n.kind) {
    case Number::Int: *out = static_cast<double>(n.i); return S_OK;
    case Number::UInt: *out = static_cast<double>(n.u); return S_OK;
    case Number::Real: *out = n.r; return S_OK;
    case Number::Cy: return VarR8FromCy(CY{n.i}, out);
    case Number::Dec: return VarR8FromDec(&n.dec, out);
    }
    return E_UNEXPECTED;
}

HRESULT ToCy(const Number& n, CY* out)
{
    // Largest whole amount whose ten-thousandths fit in 64 bits: 922337203685477. The product is
    // formed in I128 and narrowed only after the check.
    const I128 limit = I128(std::numeric_limits<LONGLONG>::max()) / 10000;
    switch (n.kind) {
    case Number::Int:
    case Number::UInt: {
        I128 v = n.kind == Number::Int ? I128(n.i) : I128(n.u);
        if (v > limit || v < -limit)
            return DISP_E_OVERFLOW;
        out->int64 = static_cast<LONGLONG>(v * 10000);
        return S_OK;
    }
    case Number::Real: return VarCyFromR8(n.r, out);
    case Number::Cy: out->int64 = n.i; return S_OK;
    case Number::Dec: return VarCyFromDec(&n.dec, out);
    }
    return E_UNEXPECTED;
}

HRESULT ToDec(const Number& n, DECIMAL* out)
{
    switch (n.kind) {
    case Number::Int: return VarDecFromI8(n.i, out);
    case Number::UInt: return Make(n.u, 0, false, out) ? S_OK : E_UNEXPECTED;
    case Number::Real: return VarDecFromR8(n.r, out);
    case Number::Cy: return VarDecFromCy(CY{n.i}, out);
    case Number::Dec: *out = n.dec; return S_OK;
    }
    return E_UNEXPECTED;
}

// Tests the value without rounding, so 0.3 counts as true although it would become 0 as an
// integer. For a decimal the mantissa decides; sign and scale cannot make a zero non-zero.
bool IsNonZero(const Number& n)
{
    switch (n.kind) {
    case Number::Int:
    case Number::Cy: return n.i != 0;
    case Number::UInt: return n.u != 0;
    case Number::Real: return n.r != 0.0;
    case Number::Dec: return Mantissa(n.dec) != 0;
    }
    return false;
}

// The upper end is exclusive: 2958465.5 is noon on the last day of year 9999, and 2958466 would be
// the first day of year 10000. NaN and infinities are refused.
bool InDateRange(double d)
{
    // 100-01-01 .. 9999-12-31 23:59:59.999
    return std::isfinite(d) && d >= -657434.0 && d < 2958466.0;
}

HRESULT MakeText(const std::string& s, VARIANT* out)
{
    BSTR b = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    if (!b)
        return E_OUTOFMEMORY;
    out->vt = VT_BSTR;
    out->bstrVal = b;
    return S_OK;
}

// Works from the source type rather than from Number, because the type decides the form: the digit
// count for floats, words or numbers for booleans, and the money and date layouts.
HRESULT ToText(const VARIANT& s, USHORT wFlags, VARIANT* out)
{
    switch (s.vt) {
    case VT_EMPTY: return MakeText("", out);
    // The cast makes the byte print as a signed number even where plain char is unsigned.
    case VT_I1: return MakeText(std::to_string(static_cast<signed char>(s.cVal)), out);
    case VT_I2: return MakeText(std::to_string(s.iVal), out);
    case VT_I4: return MakeText(std::to_string(s.lVal), out);
    case VT_INT: return MakeText(std::to_string(s.intVal), out);
    case VT_I8: return MakeText(std::to_string(s.llVal), out);
    case VT_UI1: return MakeText(std::to_string(s.bVal), out);
    case VT_UI2: return MakeText(std::to_string(s.uiVal), out);
    case VT_UI4: return MakeText(std::to_string(s.ulVal), out);
    case VT_UINT: return MakeText(std::to_string(s.uintVal), out);
    case VT_UI8: return MakeText(std::to_string(s.ullVal), out);
    case VT_R4: return MakeText(FormatReal(s.fltVal, 7), out);
    case VT_R8: return MakeText(FormatReal(s.dblVal, 15), out);
    case VT_BOOL:
        if (wFlags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL))
            return MakeText(s.boolVal ? "True" : "False", out);
        return MakeText(s.boolVal ? "-1" : "0", out);
    case VT_CY: {
        COleCurrency cur(s.cyVal);
        CString t = cur.Format();
        return MakeText(t.GetString(), out);
    }
    case VT_DATE: {
        if (!InDateRange(s.date))
            return DISP_E_OVERFLOW;
        COleDateTime dt(s.date);
        if (dt.GetStatus() != COleDateTime::valid)
            return DISP_E_OVERFLOW;
        CString t = dt.Format();
        return MakeText(t.GetString(), out);
    }
    case VT_DECIMAL: {
        BSTR b;
        HRESULT hr = VarBstrFromDec(&s.decVal, 0, 0, &b);
        if (FAILED(hr))
            return hr;
        out->vt = VT_BSTR;
        out->bstrVal = b;
        return S_OK;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

HRESULT ToBool(const VARIANT& s, VARIANT_BOOL* out)
{
    if (s.vt == VT_BSTR) {
        std::string_view t(s.bstrVal ? s.bstrVal : "", SysStringByteLen(s.bstrVal));
        std::size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
        // Blank text has no first non-blank position, and then core is empty. For " true " a is 1
        // and b is 4, so four characters are taken.
        std::string_view core = a == std::string_view::npos ? std::string_view() : t.substr(a, b - a + 1);
        if (mx::CompareNoCase(core, "True") == 0) {
            *out = VARIANT_TRUE;
            return S_OK;
        }
        if (mx::CompareNoCase(core, "False") == 0) {
            *out = VARIANT_FALSE;
            return S_OK;
        }
    }
    Number n;
    HRESULT hr = ToNumber(s, &n);
    if (FAILED(hr))
        return hr;
    *out = IsNonZero(n) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// Text goes only to the date parser and is never tried as a plain number. Other sources are read
// as a day count, so a VT_I4 of 2 becomes the date 2.0, and that count must lie within
// InDateRange.
HRESULT ToDate(const VARIANT& s, DATE* out)
{
    if (s.vt == VT_BSTR) {
        const char* text = s.bstrVal ? s.bstrVal : "";
        if (std::strlen(text) != SysStringByteLen(s.bstrVal))
            return DISP_E_TYPEMISMATCH;  // an embedded NUL would hide the rest from the parser
        COleDateTime dt;
        if (!dt.ParseDateTime(text) || dt.GetStatus() != COleDateTime::valid)
            return DISP_E_TYPEMISMATCH;
        *out = dt.m_dt;
        return S_OK;
    }
    Number n;
    HRESULT hr = ToNumber(s, &n);
    if (FAILED(hr))
        return hr;
    double d = 0.0;
    hr = ToReal(n, &d);
    if (FAILED(hr))
        return hr;
    if (!InDateRange(d))
        return DISP_E_OVERFLOW;
    *out = d;
    return S_OK;
}

// Scalar target from a scalar (non-object, non-array, non-reference) source.
HRESULT ChangeScalar(const VARIANT& s, USHORT wFlags, VARTYPE vt, VARIANT* out)
{
    if (vt == VT_BSTR)
        return ToText(s, wFlags, out);
    if (vt == VT_BOOL) {
        HRESULT hr = ToBool(s, &out->boolVal);
        if (SUCCEEDED(hr))
            out->vt = VT_BOOL;
        return hr;
    }
    if (vt == VT_DATE) {
        HRESULT hr = ToDate(s, &out->date);
        if (SUCCEEDED(hr))
            out->vt = VT_DATE;
        return hr;
    }
    if (vt == VT_ERROR) {
        if (s.vt != VT_I4)
            return DISP_E_TYPEMISMATCH;
        out->scode = s.lVal;
        out->vt = VT_ERROR;
        return S_OK;
    }
    Number n;
    HRESULT hr = ToNumber(s, &n);
    if (FAILED(hr))
        return hr;
    LONGLONG i = 0;
    ULONGLONG u = 0;
    switch (vt) {
    case VT_I1:
        hr = ToSigned(n, -128, 127, &i);
        out->cVal = static_cast<CHAR>(i);
        break;
    case VT_I2:
        hr = ToSigned(n, -32768, 32767, &i);
        out->iVal = static_cast<SHORT>(i);
        break;
    case VT_I4:
    case VT_INT:
        hr = ToSigned(n, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(), &i);
        out->lVal = static_cast<LONG>(i);
        break;
    case VT_I8:
        hr = ToSigned(n, std::numeric_limits<LONGLONG>::min(), std::numeric_limits<LONGLONG>::max(), &i);
        out->llVal = i;
        break;
    case VT_UI1:
        hr = ToUnsigned(n, 0xFF, &u);
        out->bVal = static_cast<BYTE>(u);
        break;
    case VT_UI2:
        hr = ToUnsigned(n, 0xFFFF, &u);
        out->uiVal = static_cast<USHORT>(u);
        break;
    case VT_UI4:
    case VT_UINT:
        hr = ToUnsigned(n, 0xFFFFFFFFu, &u);
        out->ulVal = static_cast<ULONG>(u);
        break;
    case VT_UI8:
        hr = ToUnsigned(n, std::numeric_limits<ULONGLONG>::max(), &u);
        out->ullVal = u;
        break;
    case VT_R4: {
        // Stored only on success: a failed ToReal leaves d unset, and a double
        // beyond FLT_MAX has no float (the conversion would be undefined).
        double d = 0.0;
        hr = ToReal(n, &d);
        if (SUCCEEDED(hr) && std::isfinite(d) && std::fabs(d) > FLT_MAX)
            hr = DISP_E_OVERFLOW;
        if (SUCCEEDED(hr))
            out->fltVal = static_cast<float>(d);
        break;
    }
    case VT_R8: hr = ToReal(n, &out->dblVal); break;
    case VT_CY: hr = ToCy(n, &out->cyVal); break;
    case VT_DECIMAL: {
        DECIMAL d;
        hr = ToDec(n, &d);
        if (SUCCEEDED(hr))
            out->decVal = d;
        break;
    }
    default:
        return DISP_E_BADVARTYPE;
    }
    // vt is set last and only on success. Until then out is VT_EMPTY, so a payload written by a
    // failed case is ignored and clearing out frees nothing. For VT_DECIMAL the order matters too:
    // in the platform's layout decVal covers vt, so storing it overwrites the type.
    if (SUCCEEDED(hr))
        out->vt = vt;
    return hr;
}

// VT_EMPTY, VT_NULL and the object types are absent because VariantChangeType lists them itself. A
// code with VT_ARRAY or VT_BYREF matches no case and is refused. A type added here needs a case in
// ChangeScalar as well, or it ends there as DISP_E_BADVARTYPE.
bool IsScalarTarget(VARTYPE vt)
{
    switch (vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
    case VT_UI8:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_BOOL:
    case VT_DECIMAL:
    case VT_ERROR:
        return true;
    default:
        return false;
    }
}

// Reads an object's value property into *out.
HRESULT ValueOf(IDispatch* pdisp, VARIANT* out)
{
    // A null object has no value to read. This returns before out is initialised, so callers must
    // not touch out after a failure.
    if (!pdisp)
        return DISP_E_TYPEMISMATCH;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VariantInit(out);
    HRESULT hr = pdisp->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, &none, out, nullptr, nullptr);
    if (FAILED(hr))
        return DISP_E_TYPEMISMATCH;
    if (out->vt == VT_DISPATCH || out->vt == VT_UNKNOWN) {  // one level only
        VariantClear(out);
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

// Coerces src (a value, not a reference) into a fresh *out.
HRESULT Change(const VARIANT& src, USHORT wFlags, VARTYPE vt, VARIANT* out)
{
    VariantInit(out);
    // Equal types are copied before other rules apply, which is how arrays and VT_NULL convert to
    // themselves. An array never changes its element type: any other pair involving one, except to
    // VT_EMPTY, ends in a mismatch.
    if (vt == src.vt)
        return VariantCopy(out, &src);
    if (vt == VT_EMPTY)
        return S_OK;
    if (vt == VT_NULL) {
        if (src.vt != VT_EMPTY)
            return DISP_E_TYPEMISMATCH;
        out->vt = VT_NULL;
        return S_OK;
    }
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
        if (src.vt != VT_DISPATCH && src.vt != VT_UNKNOWN)
            return DISP_E_TYPEMISMATCH;
        if (!src.punkVal) {
            out->vt = vt;
            return S_OK;
        }
        void* p = nullptr;
        // QueryInterface is needed because the two interface pointers may differ for one object.
        // The reference it returns is passed on to out, so no AddRef follows.
        if (FAILED(src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &p)))
            return DISP_E_TYPEMISMATCH;
        out->vt = vt;
        out->byref = p;
        return S_OK;
    }
    if ((vt & VT_ARRAY) || (src.vt & VT_ARRAY) || src.vt == VT_NULL ||
        (src.vt == VT_ERROR && vt != VT_I4))
        return DISP_E_TYPEMISMATCH;
    if (src.vt == VT_ERROR) {  // an error code reads as its number
        out->vt = VT_I4;
        out->lVal = src.scode;
        return S_OK;
    }
    if (src.vt == VT_DISPATCH || src.vt == VT_UNKNOWN) {
        if (wFlags & VARIANT_NOVALUEPROP)
            return DISP_E_TYPEMISMATCH;
        IDispatch* pdisp = nullptr;
        // With a null object the query is skipped and pdisp stays null, which ValueOf turns into a
        // type mismatch.
        if (src.punkVal && FAILED(src.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pdisp))))
            return DISP_E_TYPEMISMATCH;
        VARIANT value;
        HRESULT hr = ValueOf(pdisp, &value);
        if (pdisp)
            pdisp->Release();
        if (FAILED(hr))
            return hr;
        // A value already of the target type is copied, since ChangeScalar would refuse some such
        // pairs, VT_ERROR to VT_ERROR for one. Both ways out gets its own data, so value can be
        // cleared afterwards.
        hr = vt == value.vt ? VariantCopy(out, &value) : ChangeScalar(value, wFlags, vt, out);
        VariantClear(&value);
        return hr;
    }
    return ChangeScalar(src, wFlags, vt, out);
}

}  // namespace

HRESULT VarCyFromR8(DOUBLE dblIn, CY* pcyOut)
{
    if (!pcyOut)
        return E_INVALIDARG;
    std::int64_t scaled;
    if (!mx::MoneyToScaled(dblIn, &scaled))
        return DISP_E_OVERFLOW;
    pcyOut->int64 = scaled;
    return S_OK;
}

HRESULT VarR8FromCy(CY cyIn, DOUBLE* pdblOut)
{
    if (!pdblOut)
        return E_INVALIDARG;
    *pdblOut = mx::CMoney::Of(cyIn).ToDouble();
    return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt)
{
    if (!pvargDest || !pvarSrc)
        return E_INVALIDARG;
    if (vt & VT_BYREF)
        return DISP_E_BADVARTYPE;
    // An array target passes here when its type is valid, but Change then accepts it only from a
    // value of exactly the same type. VT_VARIANT alone is refused.
    if (vt != VT_EMPTY && vt != VT_NULL && vt != VT_DISPATCH && vt != VT_UNKNOWN && !IsScalarTarget(vt) &&
        !((vt & VT_ARRAY) && mx::IsValidVarType(vt)))
        return DISP_E_BADVARTYPE;
    if (!mx::IsValidVarType(pvarSrc->vt))
        return DISP_E_BADVARTYPE;
    VARIANT value;
    VariantInit(&value);
    // Gives an independent value with one level of reference resolved, so the destination may be
    // the source itself or own what the source refers to.
    HRESULT hr = VariantCopyInd(&value, pvarSrc);
    if (FAILED(hr))
        return hr;
    VARIANT result;
    // The result is complete before the destination is touched. A reference to a VT_I4 of 300 with
    // target VT_UI1 yields the value 300, which exceeds 255 in ToUnsigned, so DISP_E_OVERFLOW
    // comes back and pvargDest keeps its old content.
    hr = Change(value, wFlags, vt, &result);
    VariantClear(&value);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    // Clearing can fail; the finished result is then freed so that it does not leak.
    hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    // The byte copy moves ownership to the destination, so result must not be cleared after this.
    std::memcpy(pvargDest, &result, sizeof result);
    return S_OK;
}

// The locale argument is unnamed and ignored; conversions behave the same for each LCID.
HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID, USHORT wFlags, VARTYPE vt)
{
    return VariantChangeType(pvargDest, pvarSrc, wFlags, vt);
}
