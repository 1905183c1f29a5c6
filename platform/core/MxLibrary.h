// Modules: the program and the shared libraries it loads by Windows name.
// LoadLibrary("SqlRelay.DLL") opens libSqlRelay.so from the program folder
// (letter case ignored) with RTLD_NOW | RTLD_LOCAL. Module handles are
// numbers from a table; the program itself and libraries it links are
// modules too, so that each can own resources.
#pragma once

#include <string>

#include "CString.h"
#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

// A library already loaded returns the same handle and counts one more use.
MX_API HMODULE LoadLibrary(LPCTSTR lpLibFileName);
// Drops one use; the library is closed after its last one.
MX_API BOOL FreeLibrary(HMODULE hLibModule);
MX_API FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// NULL names the program; a name finds a library loaded by LoadLibrary.
MX_API HMODULE GetModuleHandle(LPCTSTR lpModuleName);
// Full path of the module (NULL: the running executable), as a system string.
MX_API DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize);

namespace mx {

// OS path of the library file a Windows library name stands for, or "".
MX_API std::string FindLibrary(std::string_view sysName);
// The module containing a code or data address (see MX_THIS_MODULE).
MX_API HMODULE ModuleOfAddress(const void* p);
// Called with the module just before a library is closed (resource tables
// drop what it registered). Installed once by the resource layer.
MX_API void SetModuleUnloadHook(void (*hook)(HMODULE));

// A module-private marker: its address lies inside the library that
// compiles this header, whichever library that is.
namespace detail {
static const char s_moduleMarker = 0;
}

}  // namespace mx

// The module of the code that uses it.
#define MX_THIS_MODULE() (::mx::ModuleOfAddress(&::mx::detail::s_moduleMarker))
