// While alive, one module's dialog templates, strings and pictures are found
// before other modules' of the same id: the current resource module is set to
// that module and the previous one put back at the end. A module derives its
// own scope whose constructor passes MX_THIS_MODULE() from the module's own
// code; a null module switches nothing.
#pragma once

#include "MxResource.h"
#include "MxWinTypes.h"

namespace mx {

class CResourceScope
{
public:
    explicit CResourceScope(HINSTANCE hModule) : m_hOld(hModule ? AfxGetResourceHandle() : nullptr)
    {
        if (hModule)
            AfxSetResourceHandle(hModule);
    }
    ~CResourceScope()
    {
        if (m_hOld)
            AfxSetResourceHandle(m_hOld);
    }
    CResourceScope(const CResourceScope&) = delete;
    CResourceScope& operator=(const CResourceScope&) = delete;

private:
    HINSTANCE m_hOld;
};

}  // namespace mx
