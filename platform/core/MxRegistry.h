// The registry: HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT (its
// "SOFTWARE\Classes" key) live in one machine store, HKEY_CURRENT_USER in a
// per-user store. Each store is a text file, one section per key path, names
// matched without ASCII case, values typed; every change rewrites the file
// atomically under a file lock, and readers pick up changes of other
// processes. The machine file of an installation serves installed programs
// only: a program with a registry of its own ($CORVENDA_REGISTRY, as
// scripts/run.sh and the tests set it) keeps both stores in that folder, and
// a program of a build tree (its installation folder holds CMakeCache.txt)
// keeps them in $XDG_CONFIG_HOME/corvenda; neither reads the machine file.
// Otherwise the user store is $XDG_CONFIG_HOME/corvenda/user.reg
// (~/.config/corvenda), and the machine store is /etc/corvenda/machine.reg
// whenever that file exists: a user who cannot replace it writes machine
// values into an overlay of the same name beside the user store, read over
// the file; a key or value the file holds cannot be deleted through the
// overlay (ERROR_ACCESS_DENIED). Without the file the machine store is made
// in /etc/corvenda when that folder is writable, else beside the user store.
#pragma once

#include <string>

#include "CString.h"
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
// The folder of this user's own state files (the folder of his registry
// store), as a system string, made when missing. Files a desktop program
// writes at run time live here, never below the installation folder, which
// an ordinary user cannot write and all users of a machine share.
MX_API CString UserStateFolder();
// The OS path of the per-user overlay of the machine store; empty when the
// machine store is written directly.
MX_API std::string RegistryOverlayPath();
// Puts both stores of this process in dir from now on, as $CORVENDA_REGISTRY
// does (empty: the usual locations); open handles are forgotten. For tools
// that write another installation's stores.
MX_API void UseRegistryFolder(const std::string& dir);
// Forgets the cached store locations, so a changed $CORVENDA_REGISTRY counts.
MX_API void ResetRegistryForTest();
// The machine location: the system folder of the machine file in place of
// /etc/corvenda (empty: that one again), and whether it counts as writable
// (1, 0; -1 as the file system says: a test run as root can write
// everything). A test that plays an installed program also points the
// program folder outside the build tree (mx::SetProgramFolderForTest).
MX_API void SetSystemRegistryForTest(const std::string& folder, int writable);

}  // namespace mx
