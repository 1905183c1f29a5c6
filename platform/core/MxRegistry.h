// The registry: HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT (its
// "SOFTWARE\Classes" key) live in one machine store, HKEY_CURRENT_USER in a
// per-user store. Each store is a text file, one section per key path, names
// matched without ASCII case, values typed; every change rewrites the file
// atomically under a file lock, and readers pick up changes of other
// processes. Stores lie in $CORVENDA_REGISTRY when set, else the machine
// store in /etc/corvenda when that is writable, else both in
// $XDG_CONFIG_HOME/corvenda (~/.config/corvenda).
#pragma once

#include <string>

#include "MxError.h"
#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

using REGSAM = DWORD;
using LSTATUS = LONG;
struct _FILETIME;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

// Access masks are accepted and not checked: the store files' own
// permissions decide who may read or write.
MX_API LSTATUS RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
MX_API LSTATUS RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD Reserved, LPTSTR lpClass, DWORD dwOptions,
                              REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                              LPDWORD lpdwDisposition);
MX_API LSTATUS RegCloseKey(HKEY hKey);
MX_API LSTATUS RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                               LPDWORD lpcbData);
MX_API LSTATUS RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                             DWORD cbData);
MX_API LSTATUS RegDeleteValue(HKEY hKey, LPCTSTR lpValueName);
// Fails with ERROR_ACCESS_DENIED while the key has subkeys, as on Windows NT.
MX_API LSTATUS RegDeleteKey(HKEY hKey, LPCTSTR lpSubKey);
// Subkeys in the order of the text order (ASCII case folded).
MX_API LSTATUS RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPTSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                            LPTSTR lpClass, LPDWORD lpcchClass, _FILETIME* lpftLastWriteTime);
// Values in the order they were first set.
MX_API LSTATUS RegEnumValue(HKEY hKey, DWORD dwIndex, LPTSTR lpValueName, LPDWORD lpcchValueName,
                            LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

namespace mx {

// OS paths of the two store files (machine first), for tools and tests.
MX_API std::string RegistryStorePath(bool bMachine);
// Forgets the cached store locations, so a changed $CORVENDA_REGISTRY counts.
MX_API void ResetRegistryForTest();

}  // namespace mx
