// INI files with the Windows profile semantics the system's readers rely on.
// Files are read and written as bytes (GB18030, no conversion); section and
// key names match without ASCII case; comment and blank lines survive writes.
// A file name without a folder lies in the installation folder (the parent of
// the program folder), where Windows would use its own folder.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

// The value of a key (quotes stripped), or the default. NULL section lists the
// section names, NULL key the key names, as NUL-separated lists ending in a
// double NUL. Returns the bytes copied without the final NUL: nSize - 1 when a
// value was cut (by bytes, as Windows cuts), nSize - 2 when a list was cut.
MX_API DWORD GetPrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpDefault,
                                     LPTSTR lpReturnedString, DWORD nSize, LPCTSTR lpFileName);
// Leading decimal digits with an optional sign, or hex after "0x"; 0 when the
// value is not a number, nDefault when the key is missing or empty.
MX_API UINT GetPrivateProfileInt(LPCTSTR lpAppName, LPCTSTR lpKeyName, INT nDefault, LPCTSTR lpFileName);
// Creates file, section and key as needed; NULL value deletes the key, NULL
// key deletes the section. The file is replaced atomically.
MX_API BOOL WritePrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpString, LPCTSTR lpFileName);
// The "key=value" lines of a section as a double-NUL list.
MX_API DWORD GetPrivateProfileSection(LPCTSTR lpAppName, LPTSTR lpReturnedString, DWORD nSize, LPCTSTR lpFileName);
// Replaces the keys of a section with the "key=value" entries of a double-NUL
// list; NULL deletes the section.
MX_API BOOL WritePrivateProfileSection(LPCTSTR lpAppName, LPCTSTR lpString, LPCTSTR lpFileName);
MX_API DWORD GetPrivateProfileSectionNames(LPTSTR lpszReturnBuffer, DWORD nSize, LPCTSTR lpFileName);
