// Paths of the system (GB18030, '\' or '/' separators) and the folders the
// programs live in. The program folder holds the executables; the
// installation folder is its parent; data folders lie under the installation
// folder, or under $CORVENDA_HOME when that is set.
#pragma once

#include <string>
#include <string_view>

#include "CString.h"
#include "MxExport.h"

namespace mx {

// '\' separators (at character starts only) become '/'; runs of separators
// collapse to one. The result is still a system string.
MX_API std::string NormalizeSlashes(std::string_view sysPath);

// The OS path (UTF-8) of a system path; "X:\…" of a drive (MxDrives.h)
// starts at the drive's mount point. Each component that does not exist
// with the exact letter case is matched, ignoring ASCII case, against the
// entries of its folder, so "\Bin\Report.ini" finds "bin/report.INI"; the
// first component found in neither form and the rest are kept as given.
MX_API std::string OsPath(std::string_view sysPath);
// The case-insensitive lookup on an OS path (UTF-8) that already uses '/'.
MX_API std::string ResolveCase(const std::string& osPath);
// System string (GB18030) of an OS path.
MX_API CString SysPath(const std::string& osPath);

// a + '/' + b, with one separator between them.
MX_API CString JoinPath(std::string_view a, std::string_view b);
// The part after the last separator, and the part before it.
MX_API CString FileNameOf(std::string_view sysPath);
MX_API CString FolderOf(std::string_view sysPath);
// True when the name carries a folder part.
MX_API bool HasFolder(std::string_view sysPath);

// Full path of the running executable (/proc/self/exe), as a system string.
MX_API CString ExecutablePath();
// Folders without a trailing separator, as system strings.
MX_API CString ProgramFolder();
MX_API CString InstallFolder();
// The folder under which data folders (MqZwZt, Backup, templates) lie:
// $CORVENDA_HOME when set, else the installation folder.
MX_API CString DataRoot();
// Test hook: pretend the program folder is sysFolder (empty restores it).
MX_API void SetProgramFolderForTest(std::string_view sysFolder);

}  // namespace mx
