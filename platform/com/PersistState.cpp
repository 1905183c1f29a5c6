// Saving and loading a component's state through IMxPersistState.
#include "MxPersistState.h"

namespace mx {

// {3F6A21C4-5B07-4E93-8C2D-71A0E4B95D13}
const IID IID_IMxPersistState = {0x3F6A21C4, 0x5B07, 0x4E93, {0x8C, 0x2D, 0x71, 0xA0, 0xE4, 0xB9, 0x5D, 0x13}};

namespace {

// Saves or loads a component's state by querying it for IMxPersistState, forwarding one call and
// returning its result. StateOf hands back a counted reference, which both callers release
// straight after the call.
IMxPersistState* StateOf(IUnknown* p)
{
    void* pv = nullptr;
    if (!p || FAILED(p->QueryInterface(IID_IMxPersistState, &pv)) || !pv)
        return nullptr;
    return static_cast<IMxPersistState*>(pv);
}

}  // namespace

HRESULT SaveComponentState(IUnknown* pComponent, std::vector<BYTE>& out, BOOL fClearDirty)
{
    // Cleared before the checks, so early errors also leave no old bytes.
    out.clear();
    if (!pComponent)
        return E_POINTER;
    IMxPersistState* s = StateOf(pComponent);
    if (!s)
        return E_NOINTERFACE;
    const HRESULT hr = s->SaveState(out, fClearDirty);
    s->Release();
    // Drops whatever a failing component had already written.
    if (FAILED(hr))
        out.clear();
    return hr;
}

HRESULT LoadComponentState(IUnknown* pComponent, const BYTE* pData, std::size_t nBytes)
{
    // Null data is accepted when nBytes is 0.
    if (!pComponent || (!pData && nBytes))
        return E_POINTER;
    IMxPersistState* s = StateOf(pComponent);
    if (!s)
        return E_NOINTERFACE;
    const HRESULT hr = s->LoadState(pData, nBytes);
    s->Release();
    return hr;
}

}  // namespace mx
