// The resource module of a scope.
#include "ResourceScope.h"

#include "MxResource.h"

namespace mxbase {

CResourceScope::CResourceScope(HINSTANCE hModule) : m_hOld(AfxGetResourceHandle()) { AfxSetResourceHandle(hModule); }

CResourceScope::~CResourceScope() { AfxSetResourceHandle(m_hOld); }

}  // namespace mxbase
