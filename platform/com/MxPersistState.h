// A component's persistent state as bytes, in place of stream persistence:
// a component that keeps a state answers IMxPersistState; its container
// saves the bytes with its own file and hands them back on loading.
#pragma once

#include <cstddef>
#include <vector>

#include "OleAuto.h"

namespace mx {

MX_API extern const IID IID_IMxPersistState;

class IMxPersistState : public IUnknown
{
public:
    // Appends the whole state to out; with fClearDirty the component counts
    // as unchanged afterwards.
    virtual HRESULT SaveState(std::vector<BYTE>& out, BOOL fClearDirty) = 0;
    // Takes a state that SaveState wrote. A state that does not read whole
    // is refused (an error result) and changes nothing.
    virtual HRESULT LoadState(const BYTE* pData, std::size_t nBytes) = 0;
};

// The state of any component: E_NOINTERFACE when it keeps none (out stays
// empty), the component's own result otherwise; on failure out is empty.
MX_API HRESULT SaveComponentState(IUnknown* pComponent, std::vector<BYTE>& out, BOOL fClearDirty = TRUE);
// E_NOINTERFACE when the component keeps no state, E_POINTER for a null
// component or data with a non-zero count.
MX_API HRESULT LoadComponentState(IUnknown* pComponent, const BYTE* pData, std::size_t nBytes);

}  // namespace mx
