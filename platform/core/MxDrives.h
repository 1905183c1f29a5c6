// Drive letters over the Linux mount table: C: is the root file system, D:
// onward the mounted removable, optical and network file systems in
// mount-table order, each typed by its file-system kind. "X:\rest" names
// rest under the drive's mount point (OsPath maps it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MxExport.h"
#include "MxWinTypes.h"

#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

#define ERROR_NOT_READY 21

// Bit n set when drive 'A' + n exists.
MX_API DWORD GetLogicalDrives();
// DRIVE_NO_ROOT_DIR for a root that names no drive ("C:\", "c:" and "C:/"
// are accepted).
MX_API UINT GetDriveType(LPCTSTR lpRootPathName);
// Free bytes for the caller, total and free bytes of the drive's file
// system; FALSE with ERROR_NOT_READY when its medium cannot be read, with
// ERROR_PATH_NOT_FOUND when the drive does not exist.
MX_API BOOL GetDiskFreeSpaceEx(LPCTSTR lpRootPathName, ULONGLONG* pFreeToCaller, ULONGLONG* pTotal,
                               ULONGLONG* pTotalFree);
// Volume name (the mount point's last folder name, empty for C:), serial 0,
// the longest name part, flags 0 and the file-system kind in upper case.
MX_API BOOL GetVolumeInformation(LPCTSTR lpRootPathName, LPTSTR lpVolumeNameBuffer, DWORD nVolumeNameSize,
                                 LPDWORD lpVolumeSerialNumber, LPDWORD lpMaximumComponentLength,
                                 LPDWORD lpFileSystemFlags, LPTSTR lpFileSystemNameBuffer,
                                 DWORD nFileSystemNameSize);

namespace mx {

struct DriveEntry
{
    char letter;             // 'C' ..
    std::string mountPoint;  // OS path (UTF-8)
    std::string fsType;      // as the mount table gives it ("ext4", "vfat", "nfs4")
    UINT type;               // DRIVE_FIXED, DRIVE_REMOVABLE, DRIVE_CDROM, DRIVE_REMOTE
};

// Space figures of one mounted file system; false with errno set.
struct SpaceInfo
{
    std::uint64_t freeToCaller, total, totalFree, maxNameLength;
};
using SpaceFn = bool(const std::string& osMountPoint, SpaceInfo* pInfo);

// The drives of a mount table text (the format of /proc/self/mounts).
MX_API std::vector<DriveEntry> DrivesFromMountTable(std::string_view text);
// The drives of this machine now.
MX_API std::vector<DriveEntry> ListDrives();
// The drive of a letter (either case); false when there is none.
MX_API bool FindDrive(char letter, DriveEntry* pEntry);
// "X:", "X:\rest" or "X:/rest" of an existing drive: its mount point followed
// by rest as an OS path (UTF-8, '/' separators, not yet case-resolved).
// False, out untouched, for any other text.
MX_API bool MapDrivePath(std::string_view sysPath, std::string& osPath);

// Test seams: a mount table text in place of /proc/self/mounts, and a space
// query in place of statvfs (nullptr restores each).
MX_API void SetMountTableForTest(const char* text);
MX_API void SetSpaceFnForTest(SpaceFn* fn);

}  // namespace mx
