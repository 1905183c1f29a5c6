// String resources per module and the resource-module chain. A module
// registers its string table (usually from a static initializer, with
// MX_THIS_MODULE()); lookups search the current resource module first, then
// the program, then the other modules in the order they registered.
#pragma once

#include <initializer_list>

#include "CString.h"
#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

namespace mx {

struct StringEntry
{
    UINT nID;
    const char* pszText;  // copied on registration
};

// Adds (or replaces, by id) strings of a module.
MX_API void RegisterStringTable(HINSTANCE hModule, std::initializer_list<StringEntry> entries);
MX_API void RegisterStringTable(HINSTANCE hModule, const StringEntry* pEntries, size_t nCount);
// Finds a string along the chain; false when no module has it.
MX_API bool FindString(UINT nID, CString& out);
// Forgets every resource of a module (called when a library is freed).
MX_API void DropModuleResources(HINSTANCE hModule);

}  // namespace mx

// The program's module handle.
MX_API HINSTANCE AfxGetInstanceHandle();
// The module searched first; the program's until changed.
MX_API HINSTANCE AfxGetResourceHandle();
MX_API void AfxSetResourceHandle(HINSTANCE hInstResource);
// The module whose string table holds nID along the chain, or NULL.
MX_API HINSTANCE AfxFindStringResourceHandle(UINT nID);
// Copies the string nID of that one module into the buffer (cut to
// nBufferMax - 1 bytes without splitting a character); 0 when missing.
MX_API int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int nBufferMax);
