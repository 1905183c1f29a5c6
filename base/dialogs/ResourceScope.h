// While alive, a module's dialog templates and pictures are found before
// other modules' of the same id: the resource module set to the module's
// handle and put back at the end. A module derives its own scope whose
// constructor passes MX_THIS_MODULE() from the module's own code.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

namespace mxbase {

class MX_API CResourceScope
{
public:
    explicit CResourceScope(HINSTANCE hModule);
    ~CResourceScope();
    CResourceScope(const CResourceScope&) = delete;
    CResourceScope& operator=(const CResourceScope&) = delete;

private:
    HINSTANCE m_hOld;
};

}  // namespace mxbase
