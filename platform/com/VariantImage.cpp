// The 16-byte Win32 VARIANT image that wire and file formats store, written
// and read byte by byte (little-endian) so no in-memory layout leaks out.
#include <cstring>

#include "OleAuto.h"

namespace {

void Put(BYTE* p, ULONGLONG v, int n)
{
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}

ULONGLONG Get(const BYTE* p, int n)
{
    ULONGLONG v = 0;
    for (int i = 0; i < n; ++i)
        v |= ULONGLONG(p[i]) << (8 * i);
    return v;
}

ULONGLONG Bits(double d)
{
    ULONGLONG v;
    std::memcpy(&v, &d, sizeof v);
    return v;
}

double Real(ULONGLONG v)
{
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

}  // namespace

namespace mx {

void WriteVariantImage(const VARIANT& v, BYTE* out)
{
    std::memset(out, 0, kVariantImageSize);
    Put(out, v.vt, 2);
    if (v.vt == VT_DECIMAL) {
        out[2] = v.decVal.scale;
        out[3] = v.decVal.sign;
        Put(out + 4, v.decVal.Hi32, 4);
        Put(out + 8, v.decVal.Lo64, 8);
        return;
    }
    BYTE* val = out + 8;
    if (v.vt & (VT_BYREF | VT_ARRAY))
        return;  // pointers carry no meaning outside the process
    switch (v.vt) {
    case VT_I1:
    case VT_UI1:
        Put(val, v.bVal, 1);
        break;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        Put(val, v.uiVal, 2);
        break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
        Put(val, v.ulVal, 4);
        break;
    case VT_R4: {
        DWORD bits;
        std::memcpy(&bits, &v.fltVal, sizeof bits);
        Put(val, bits, 4);
        break;
    }
    case VT_R8:
        Put(val, Bits(v.dblVal), 8);
        break;
    case VT_DATE:
        Put(val, Bits(v.date), 8);
        break;
    case VT_I8:
    case VT_UI8:
        Put(val, v.ullVal, 8);
        break;
    case VT_CY:
        Put(val, static_cast<ULONGLONG>(v.cyVal.int64), 8);
        break;
    default:
        break;  // EMPTY, NULL and the pointer types: no value bytes
    }
}

HRESULT ReadVariantImage(const BYTE* in, VARIANT* out)
{
    if (!in || !out)
        return E_INVALIDARG;
    VARTYPE vt = static_cast<VARTYPE>(Get(in, 2));
    if (!IsValidVarType(vt))
        return E_INVALIDARG;
    VARIANT v;
    VariantInit(&v);
    const BYTE* val = in + 8;
    if (vt == VT_DECIMAL) {
        v.decVal.scale = in[2];
        v.decVal.sign = in[3];
        v.decVal.Hi32 = static_cast<ULONG>(Get(in + 4, 4));
        v.decVal.Lo64 = Get(in + 8, 8);
        if (v.decVal.scale > DECIMAL_MAX_SCALE || (v.decVal.sign & ~DECIMAL_NEG))
            return E_INVALIDARG;
    } else if (!(vt & (VT_BYREF | VT_ARRAY))) {
        switch (vt) {
        case VT_I1:
        case VT_UI1:
            v.bVal = static_cast<BYTE>(Get(val, 1));
            break;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
            v.uiVal = static_cast<USHORT>(Get(val, 2));
            break;
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_ERROR:
            v.ulVal = static_cast<ULONG>(Get(val, 4));
            break;
        case VT_R4: {
            DWORD bits = static_cast<DWORD>(Get(val, 4));
            std::memcpy(&v.fltVal, &bits, sizeof bits);
            break;
        }
        case VT_R8:
            v.dblVal = Real(Get(val, 8));
            break;
        case VT_DATE:
            v.date = Real(Get(val, 8));
            break;
        case VT_I8:
        case VT_UI8:
            v.ullVal = Get(val, 8);
            break;
        case VT_CY:
            v.cyVal.int64 = static_cast<LONGLONG>(Get(val, 8));
            break;
        default:
            break;
        }
    }
    v.vt = vt;
    *out = v;
    return S_OK;
}

}  // namespace mx
