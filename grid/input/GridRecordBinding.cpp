// The value a committed cell text takes in a bound field, one row per group
// of ODBC SQL types. A text that the field's type cannot hold is refused
// rather than cut to its low bits or read as 0.
#include "GridRecordBinding.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "MaskedDateTime.h"

namespace mx::grid {

namespace {

// A whole text as a number; an empty text is 0, as the field took it before.
bool ReadInteger(const CString& s, long long* pValue)
{
    if (s.IsEmpty()) {
        *pValue = 0;
        return true;
    }
    errno = 0;
    char* end = nullptr;
    *pValue = std::strtoll(s, &end, 10);
    return errno != ERANGE && end && *end == 0;
}

bool ReadDouble(const CString& s, double* pValue)
{
    if (s.IsEmpty()) {
        *pValue = 0.0;
        return true;
    }
    char* end = nullptr;
    *pValue = std::strtod(s, &end);
    return end && *end == 0 && std::isfinite(*pValue);
}

using MakeFn = bool (*)(const CString& strText, const CString& strMask, VARIANT* pv);

bool MakeText(const CString& s, const CString&, VARIANT* pv)
{
    pv->vt = VT_BSTR;
    pv->bstrVal = SysAllocStringByteLen(s, static_cast<UINT>(s.GetLength()));
    return pv->bstrVal != nullptr;
}

bool MakeDouble(const CString& s, const CString&, VARIANT* pv)
{
    double d = 0;
    if (!ReadDouble(s, &d))
        return false;
    pv->vt = VT_R8;
    pv->dblVal = d;
    return true;
}

bool MakeReal(const CString& s, const CString&, VARIANT* pv)
{
    double d = 0;
    if (!ReadDouble(s, &d) || std::fabs(d) > FLT_MAX)
        return false;
    pv->vt = VT_R4;
    pv->fltVal = static_cast<float>(d);
    return true;
}

template <long long Lo, long long Hi>
bool ReadRange(const CString& s, long long* p)
{
    return ReadInteger(s, p) && *p >= Lo && *p <= Hi;
}

bool MakeLong(const CString& s, const CString&, VARIANT* pv)
{
    long long v = 0;
    if (!ReadRange<-2147483648LL, 2147483647LL>(s, &v))
        return false;
    pv->vt = VT_I4;
    pv->lVal = static_cast<LONG>(v);
    return true;
}

bool MakeBigInt(const CString& s, const CString&, VARIANT* pv)
{
    long long v = 0;
    if (!ReadInteger(s, &v))
        return false;
    pv->vt = VT_I8;
    pv->llVal = v;
    return true;
}

bool MakeShort(const CString& s, const CString&, VARIANT* pv)
{
    long long v = 0;
    if (!ReadRange<-32768, 32767>(s, &v))
        return false;
    pv->vt = VT_I2;
    pv->iVal = static_cast<SHORT>(v);
    return true;
}

bool MakeBit(const CString& s, const CString&, VARIANT* pv)
{
    long long v = 0;
    if (!ReadRange<0, 1>(s, &v))
        return false;
    pv->vt = VT_BOOL;
    pv->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    return true;
}

bool MakeTinyInt(const CString& s, const CString&, VARIANT* pv)
{
    long long v = 0;
    if (!ReadRange<0, 255>(s, &v))
        return false;
    pv->vt = VT_UI1;
    pv->bVal = static_cast<BYTE>(v);
    return true;
}

bool MakeDate(const CString& s, const CString& strMask, VARIANT* pv)
{
    const double d = ParseMaskedDateTime(&s, strMask, &strMask, MASKKIND_DATETIME);
    if (d == 0.0)
        return false;
    pv->vt = VT_DATE;
    pv->date = d;
    return true;
}

struct SqlTypeRow
{
    SHORT nSqlType;
    MakeFn make;
};

constexpr SqlTypeRow kSqlTypes[] = {
    {1, &MakeText},
    {12, &MakeText},
    {-9, &MakeText},  // CHAR, VARCHAR, WVARCHAR
    {2, &MakeDouble},
    {3, &MakeDouble},
    {6, &MakeDouble},
    {8, &MakeDouble},  // NUMERIC, DECIMAL, FLOAT, DOUBLE
    {4, &MakeLong},
    {-5, &MakeBigInt},
    {5, &MakeShort},
    {7, &MakeReal},
    {9, &MakeDate},
    {10, &MakeDate},
    {11, &MakeDate},  // DATE, TIME, TIMESTAMP
    {-7, &MakeBit},
    {-6, &MakeTinyInt},
};

}  // namespace

BOOL MakeBoundValue(SHORT nSqlType, const CString& strText, const CString& strDateMask, VARIANT* pValue)
{
    if (!pValue)
        return FALSE;
    VariantInit(pValue);
    for (const SqlTypeRow& r : kSqlTypes) {
        if (r.nSqlType != nSqlType)
            continue;
        if (r.make(strText, strDateMask, pValue))
            return TRUE;
        VariantClear(pValue);
        return FALSE;
    }
    return TRUE;  // another type: VT_EMPTY
}

}  // namespace mx::grid
