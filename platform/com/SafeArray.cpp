// One-dimensional safe arrays. Every index is checked against the bounds and
// every size product against overflow before memory is touched.
#include <cstdlib>
#include <cstring>
#include <limits>

#include "ComInt.h"

namespace {

// Element size for the types an array may hold; 0 when vt is not allowed
// (VT_EMPTY, VT_NULL, arrays of arrays, unknown codes).
ULONG ElementSize(VARTYPE vt)
{
    if (vt == VT_VARIANT)
        return sizeof(VARIANT);
    if (vt & (VT_ARRAY | VT_BYREF))
        return 0;
    return static_cast<ULONG>(mx::com::ValueSize(vt));
}

// Release and copy decisions are made from vt, not from these flags. A new owning type therefore
// needs a case here and also in ReleaseElement, CopyElement and SafeArrayPutElement.
USHORT FeaturesOf(VARTYPE vt)
{
    switch (vt) {
    case VT_BSTR:
        return FADF_BSTR | FADF_HAVEVARTYPE;
    case VT_DISPATCH:
        return FADF_DISPATCH | FADF_HAVEVARTYPE;
    case VT_UNKNOWN:
        return FADF_UNKNOWN | FADF_HAVEVARTYPE;
    case VT_VARIANT:
        return FADF_VARIANT | FADF_HAVEVARTYPE;
    default:
        return FADF_HAVEVARTYPE;
    }
}

// Bytes for n elements of size, or false when the product does not fit.
bool DataBytes(ULONG n, ULONG size, std::size_t* out)
{
    // Dividing the limit instead of multiplying keeps the test itself from overflowing. With a
    // 32-bit size_t and 16-byte elements, 268435455 elements pass and 268435456 are refused. Size
    // 0 is excluded first to avoid dividing by zero.
    if (size != 0 && n > std::numeric_limits<std::size_t>::max() / size)
        return false;
    *out = std::size_t(n) * size;
    return true;
}

// Frees what element i of psa owns and zeroes it.
void ReleaseElement(SAFEARRAY* psa, ULONG i)
{
    char* p = static_cast<char*>(psa->pvData) + std::size_t(i) * psa->cbElements;
    switch (psa->vt) {
    case VT_BSTR: {
        BSTR* pb = reinterpret_cast<BSTR*>(p);
        SysFreeString(*pb);
        *pb = nullptr;
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        IUnknown** pu = reinterpret_cast<IUnknown**>(p);
        if (*pu)
            (*pu)->Release();
        *pu = nullptr;
        break;
    }
    case VT_VARIANT:
        VariantClear(reinterpret_cast<VARIANT*>(p));
        break;
    default:
        break;
    }
}

// The range is half-open: shrinking 5 elements to 3 passes 3 and 5 and releases elements 3 and 4.
void ReleaseRange(SAFEARRAY* psa, ULONG from, ULONG to)
{
    if (!psa->pvData)
        return;
    for (ULONG i = from; i < to; ++i)
        ReleaseElement(psa, i);
}

// Copies element src (owned elsewhere) into dst as a new owned value.
HRESULT CopyElement(VARTYPE vt, void* dst, const void* src, ULONG size)
{
    // dst is treated as raw memory: whatever it held is overwritten without being released, so
    // callers pass a fresh slot or an output buffer that owns nothing.
    switch (vt) {
    case VT_BSTR: {
        BSTR s = *static_cast<const BSTR*>(src);
        BSTR copy = nullptr;
        if (s) {
            // Copying by byte length keeps embedded NULs, and a null string stays null rather than
            // becoming an empty one.
            copy = SysAllocStringByteLen(s, SysStringByteLen(s));
            if (!copy)
                return E_OUTOFMEMORY;
        }
        *static_cast<BSTR*>(dst) = copy;
        return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        IUnknown* u = *static_cast<IUnknown* const*>(src);
        if (u)
            u->AddRef();
        *static_cast<IUnknown**>(dst) = u;
        return S_OK;
    }
    case VT_VARIANT:
        VariantInit(static_cast<VARIANT*>(dst));
        return VariantCopy(static_cast<VARIANT*>(dst), static_cast<const VARIANT*>(src));
    default:
        std::memcpy(dst, src, size);
        return S_OK;
    }
}

// Position of index within psa, or DISP_E_BADINDEX.
HRESULT Offset(SAFEARRAY* psa, const LONG* rgIndices, ULONG* pos)
{
    if (!psa || !rgIndices)
        return E_INVALIDARG;
    // The subtraction is done in 64 bits because index minus lower bound can exceed LONG. With
    // lower bound -2 and 5 elements, index 2 gives position 4, and index 3 gives 5, which is
    // refused. An empty array refuses every index.
    LONGLONG rel = LONGLONG(rgIndices[0]) - psa->rgsabound[0].lLbound;
    if (rel < 0 || rel >= LONGLONG(psa->rgsabound[0].cElements))
        return DISP_E_BADINDEX;
    *pos = static_cast<ULONG>(rel);
    return S_OK;
}

// The upper bound lLbound + cElements - 1 must stay within LONG.
bool BoundsFit(const SAFEARRAYBOUND& b)
{
    // A lower bound of 2147483647 passes with one element and fails with two. The sum is formed in
    // 64 bits so that the check can see values past LONG.
    return LONGLONG(b.lLbound) + LONGLONG(b.cElements) - 1 <= std::numeric_limits<LONG>::max();
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound)
{
    if (cDims != 1 || !rgsabound || !BoundsFit(rgsabound[0]))
        return nullptr;
    ULONG size = ElementSize(vt);
    std::size_t bytes;
    if (size == 0 || !DataBytes(rgsabound[0].cElements, size, &bytes))
        return nullptr;
    auto* psa = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
    if (!psa)
        return nullptr;
    // Zeroed storage is a valid starting state for each element type: null strings, null objects,
    // VT_EMPTY variants and zero numbers. An empty array has no storage and keeps pvData null.
    if (bytes) {
        psa->pvData = std::calloc(1, bytes);
        if (!psa->pvData) {
            std::free(psa);
            return nullptr;
        }
    }
    psa->cDims = 1;
    psa->fFeatures = FeaturesOf(vt);
    psa->cbElements = size;
    psa->rgsabound[0] = rgsabound[0];
    psa->vt = vt;
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    SAFEARRAYBOUND b{cElements, lLbound};
    return SafeArrayCreate(vt, 1, &b);
}

// Leaves the descriptor alive as an empty array: the element count drops to 0, so later index
// lookups fail instead of reaching freed memory, and SafeArrayRedim can give it storage again. A
// second call finds nothing to release.
HRESULT SafeArrayDestroyData(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    if (psa->cLocks)
        return DISP_E_ARRAYISLOCKED;
    ReleaseRange(psa, 0, psa->rgsabound[0].cElements);
    std::free(psa->pvData);
    psa->pvData = nullptr;
    psa->rgsabound[0].cElements = 0;
    return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    HRESULT hr = SafeArrayDestroyData(psa);
    if (FAILED(hr))
        return hr;
    std::free(psa);
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }

UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt)
{
    if (!psa || !pvt)
        return E_INVALIDARG;
    *pvt = psa->vt;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound)
{
    if (!psa || !plLbound)
        return E_INVALIDARG;
    if (nDim != 1)
        return DISP_E_BADINDEX;
    *plLbound = psa->rgsabound[0].lLbound;
    return S_OK;
}

// The result is inclusive: lower bound 1 with 3 elements gives 3, and an empty array with lower
// bound 0 gives -1.
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound)
{
    if (!psa || !plUbound)
        return E_INVALIDARG;
    if (nDim != 1)
        return DISP_E_BADINDEX;
    *plUbound = static_cast<LONG>(LONGLONG(psa->rgsabound[0].lLbound) + psa->rgsabound[0].cElements - 1);
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    // Wrapping to 0 would make a locked array look free to resize or destroy.
    if (psa->cLocks == std::numeric_limits<ULONG>::max())
        return E_UNEXPECTED;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    if (psa->cLocks == 0)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

// Each success takes one lock that the caller returns with SafeArrayUnaccessData. Until then
// SafeArrayRedim and SafeArrayDestroyData refuse to move or free the storage. The pointer is null
// for an empty array.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData)
{
    if (!psa || !ppvData)
        return E_INVALIDARG;
    HRESULT hr = SafeArrayLock(psa);
    if (FAILED(hr))
        return hr;
    *ppvData = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }

// Takes no lock, so the pointer holds only until the storage is resized or destroyed.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData)
{
    if (!ppvData)
        return E_INVALIDARG;
    ULONG pos;
    HRESULT hr = Offset(psa, rgIndices, &pos);
    if (FAILED(hr))
        return hr;
    *ppvData = static_cast<char*>(psa->pvData) + std::size_t(pos) * psa->cbElements;
    return S_OK;
}

// The caller receives its own string, reference or variant and must release it. Old contents of pv
// are overwritten, not freed.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    void* p;
    if (!pv)
        return E_INVALIDARG;
    HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &p);
    if (FAILED(hr))
        return hr;
    return CopyElement(psa->vt, pv, p, psa->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    void* p;
    HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &p);
    if (FAILED(hr))
        return hr;
    if (psa->vt == VT_BSTR) {
        // The value is a plain string (not a BSTR pointer), as for the
        // platform's function.
        BSTR src = static_cast<BSTR>(pv);
        // The copy is made before the old string is freed, so a failed allocation leaves the slot
        // unchanged, and storing the slot's own string works.
        BSTR copy = nullptr;
        if (src) {
            copy = SysAllocStringByteLen(src, SysStringByteLen(src));
            if (!copy)
                return E_OUTOFMEMORY;
        }
        BSTR* slot = static_cast<BSTR*>(p);
        SysFreeString(*slot);
        *slot = copy;
        return S_OK;
    }
    if (psa->vt == VT_DISPATCH || psa->vt == VT_UNKNOWN) {
        // AddRef comes before Release because both may concern the same object, whose last
        // reference would otherwise go. A null pv empties the slot.
        auto* u = static_cast<IUnknown*>(pv);
        if (u)
            u->AddRef();
        auto** slot = static_cast<IUnknown**>(p);
        if (*slot)
            (*slot)->Release();
        *slot = u;
        return S_OK;
    }
    if (!pv)
        return E_INVALIDARG;
    if (psa->vt == VT_VARIANT)
        return VariantCopy(static_cast<VARIANT*>(p), static_cast<const VARIANT*>(pv));
    std::memcpy(p, pv, psa->cbElements);
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut)
{
    if (!ppsaOut)
        return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (!psa)
        return S_OK;
    SAFEARRAY* copy = SafeArrayCreate(psa->vt, 1, psa->rgsabound);
    if (!copy)
        return E_OUTOFMEMORY;
    for (ULONG i = 0; i < psa->rgsabound[0].cElements; ++i) {
        std::size_t off = std::size_t(i) * psa->cbElements;
        HRESULT hr = CopyElement(psa->vt, static_cast<char*>(copy->pvData) + off,
                                 static_cast<const char*>(psa->pvData) + off, psa->cbElements);
        if (FAILED(hr)) {
            // Elements not reached yet are still zero, so destroying the half-filled copy releases
            // just the values already copied.
            SafeArrayDestroy(copy);
            return hr;
        }
    }
    *ppsaOut = copy;
    return S_OK;
}

// Elements keep their positions, not their indices: moving the lower bound from 0 to 1 turns old
// index 0 into index 1.
HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* psaboundNew)
{
    if (!psa || !psaboundNew || !BoundsFit(*psaboundNew))
        return E_INVALIDARG;
    if (psa->cLocks)
        return DISP_E_ARRAYISLOCKED;
    ULONG oldCount = psa->rgsabound[0].cElements;
    ULONG newCount = psaboundNew->cElements;
    std::size_t newBytes;
    if (!DataBytes(newCount, psa->cbElements, &newBytes))
        return E_OUTOFMEMORY;
    // Elements past the new end must be released while the storage still holds them; realloc would
    // drop their pointers.
    if (newCount < oldCount)
        ReleaseRange(psa, newCount, oldCount);
    if (newBytes == 0) {
        std::free(psa->pvData);
        psa->pvData = nullptr;
    } else if (newCount != oldCount) {
        void* p = std::realloc(psa->pvData, newBytes);
        if (!p)
            return E_OUTOFMEMORY;  // the shrunk tail was released, the rest is intact
        // Grown slots need zeroing because realloc leaves them undefined. Going from 3 to 5
        // elements of 8 bytes clears bytes 24 to 39.
        if (newCount > oldCount)
            std::memset(static_cast<char*>(p) + std::size_t(oldCount) * psa->cbElements, 0,
                        std::size_t(newCount - oldCount) * psa->cbElements);
        psa->pvData = p;
    }
    psa->rgsabound[0] = *psaboundNew;
    return S_OK;
}
