// Private helpers of this library: the width of each automation value and
// little-endian byte access for the stored formats.
#pragma once

#include <bit>
#include <vector>

#include "OleAuto.h"

namespace mx::com {

static_assert(std::endian::native == std::endian::little,
              "VARIANT values are read and written as the low bytes of their union");

// Bytes a value of type vt occupies in a VARIANT's union (16 for DECIMAL,
// pointer size for texts, interfaces and arrays); 0 for VT_EMPTY, VT_NULL,
// VT_VARIANT and unknown codes.
inline int ValueSize(VARTYPE vt)
{
    if (vt & VT_ARRAY)
        return sizeof(SAFEARRAY*);
    switch (vt) {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        return 8;
    case VT_DECIMAL:
        return sizeof(DECIMAL);
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return sizeof(void*);
    default:
        return 0;
    }
}

inline void PutLE(BYTE* p, ULONGLONG v, int n)
{
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}

inline void AppendLE(std::vector<BYTE>& out, ULONGLONG v, int n)
{
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

inline ULONGLONG GetLE(const BYTE* p, int n)
{
    ULONGLONG v = 0;
    for (int i = 0; i < n; ++i)
        v |= ULONGLONG(p[i]) << (8 * i);
    return v;
}

}  // namespace mx::com
