// The few automation functions the reader calls, for the fuzz build only:
// the fuzzer is built with clang apart from the main build and links none of
// the project's libraries.
#include <cstdlib>
#include <cstring>

#include "OleAuto.h"

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    auto* sa = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
    if (!sa)
        return nullptr;
    sa->cDims = 1;
    sa->cbElements = 1;
    sa->vt = vt;
    sa->rgsabound[0] = {cElements, lLbound};
    sa->pvData = std::calloc(cElements ? cElements : 1, 1);
    return sa;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (psa)
        std::free(psa->pvData);
    std::free(psa);
    return S_OK;
}

namespace mx {

void WriteVariantImage(const VARIANT& v, BYTE* out16)
{
    std::memset(out16, 0, 16);
    std::memcpy(out16, &v.vt, 2);
    std::memcpy(out16 + 8, &v.llVal, 8);
}

HRESULT ReadVariantImage(const BYTE* in16, VARIANT* out)
{
    std::memset(out, 0, sizeof *out);
    std::memcpy(&out->vt, in16, 2);
    std::memcpy(&out->llVal, in16 + 8, 8);
    return S_OK;
}

}  // namespace mx
