// The 16-byte Win32 VARIANT image that wire and file formats store, written
// and read byte by byte (little-endian) so no in-memory layout leaks out.
#include <cstring>

#include "ComInt.h"

namespace mx {

namespace {

// Value bytes an image carries for vt: the scalar's width; none for
// VT_EMPTY, VT_NULL, pointers and references, whose data the format's owner
// carries itself.
int ImageWidth(VARTYPE vt)
{
    if (vt & (VT_BYREF | VT_ARRAY))
        return 0;
    switch (vt) {
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return 0;
    default:
        return com::ValueSize(vt);
    }
}

}  // namespace

void WriteVariantImage(const VARIANT& v, BYTE* out)
{
    std::memset(out, 0, kVariantImageSize);
    com::PutLE(out, v.vt, 2);
    if (v.vt == VT_DECIMAL) {
        out[2] = v.decVal.scale;
        out[3] = v.decVal.sign;
        com::PutLE(out + 4, v.decVal.Hi32, 4);
        com::PutLE(out + 8, v.decVal.Lo64, 8);
        return;
    }
    int n = ImageWidth(v.vt);
    ULONGLONG bits = 0;
    std::memcpy(&bits, &v.llVal, n);  // the low n bytes hold the value
    com::PutLE(out + 8, bits, n);
}

HRESULT ReadVariantImage(const BYTE* in, VARIANT* out)
{
    if (!in || !out)
        return E_INVALIDARG;
    VARTYPE vt = static_cast<VARTYPE>(com::GetLE(in, 2));
    if (!IsValidVarType(vt))
        return E_INVALIDARG;
    VARIANT v;
    VariantInit(&v);
    if (vt == VT_DECIMAL) {
        v.decVal.scale = in[2];
        v.decVal.sign = in[3];
        v.decVal.Hi32 = static_cast<ULONG>(com::GetLE(in + 4, 4));
        v.decVal.Lo64 = com::GetLE(in + 8, 8);
        if (v.decVal.scale > DECIMAL_MAX_SCALE || (v.decVal.sign & ~DECIMAL_NEG))
            return E_INVALIDARG;
    } else {
        int n = ImageWidth(vt);
        ULONGLONG bits = com::GetLE(in + 8, n);
        std::memcpy(&v.llVal, &bits, n);
    }
    v.vt = vt;
    *out = v;
    return S_OK;
}

}  // namespace mx
