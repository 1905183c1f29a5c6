// Small makers of typed VARIANT values shared by the tests of this folder.
#pragma once

#include "OleVariant.h"

namespace comtest {

inline COleVariant I1(signed char c)
{
    COleVariant v;
    v.vt = VT_I1;
    v.cVal = static_cast<CHAR>(c);
    return v;
}
inline COleVariant UI2(USHORT n)
{
    COleVariant v;
    v.vt = VT_UI2;
    v.uiVal = n;
    return v;
}
inline COleVariant UI4(ULONG n)
{
    COleVariant v;
    v.vt = VT_UI4;
    v.ulVal = n;
    return v;
}
inline COleVariant Cy(LONGLONG tenThousandths) { return COleVariant(CY{tenThousandths}); }
inline COleVariant Bool(bool b) { return COleVariant(static_cast<short>(b), VT_BOOL); }
inline COleVariant Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleVariant(COleDateTime(y, mo, d, h, mi, s));
}
// A text of n bytes, NULs included.
inline COleVariant Bytes(const char* p, UINT n)
{
    COleVariant v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(p, n);
    return v;
}
inline COleVariant Null()
{
    COleVariant v;
    v.vt = VT_NULL;
    return v;
}
inline COleVariant Dec(const char* text)
{
    COleVariant v;
    DECIMAL d;
    if (SUCCEEDED(VarDecFromStr(text, 0, 0, &d))) {
        v.decVal = d;
        v.vt = VT_DECIMAL;
    }
    return v;
}
// Text of any value for failure messages.
inline std::string Show(const VARIANT& v)
{
    COleVariant t;
    if (FAILED(VariantChangeType(&t, &v, VARIANT_ALPHABOOL, VT_BSTR)))
        return "<vt " + std::to_string(v.vt) + ">";
    return "vt " + std::to_string(v.vt) + " \"" + std::string(t.bstrVal, SysStringByteLen(t.bstrVal)) + "\"";
}

}  // namespace comtest
