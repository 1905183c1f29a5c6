// Drive letters from the mount table. The table is read at each call (mounts
// come and go); a file-system kind decides a drive's type, and kinds that
// are none of removable, optical or network get no letter beyond C:.
#include "MxDrives.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "MxCodePage.h"
#include "MxError.h"
#include "MxOs.h"
#include "MxPath.h"

namespace mx {
namespace {

// Turns a mount table into a list of lettered drives and answers the Windows-style drive calls
// from it. Each lookup by letter builds the list anew and copies out the matching entry, whose
// mount point then serves path mapping and space queries. Failed space and volume queries leave
// their reason in the thread's last error. The replacement table, its flag and the space function
// are shared between threads, so they are read and set only under the one mutex.
std::mutex g_seamMutex;
std::string g_testMounts;
bool g_bTestMounts = false;
SpaceFn* g_spaceFn = nullptr;

struct KindRow
{
    const char* fsType;
    UINT type;
};
// File-system kinds that get a letter, and their drive types.
const KindRow kKinds[] = {
    {"vfat", DRIVE_REMOVABLE},
    {"msdos", DRIVE_REMOVABLE},
    {"exfat", DRIVE_REMOVABLE},
    {"fat", DRIVE_REMOVABLE},
    {"iso9660", DRIVE_CDROM},
    {"udf", DRIVE_CDROM},
    {"nfs", DRIVE_REMOTE},
    {"nfs4", DRIVE_REMOTE},
    {"cifs", DRIVE_REMOTE},
    {"smb3", DRIVE_REMOTE},
    {"smbfs", DRIVE_REMOTE},
    {"fuse.sshfs", DRIVE_REMOTE},
    {"afs", DRIVE_REMOTE},
    {"ceph", DRIVE_REMOTE},
    {"glusterfs", DRIVE_REMOTE},
    {"fuse.davfs", DRIVE_REMOTE},
};

// The match is exact and case-sensitive. DRIVE_UNKNOWN, as for "ext4", tells the table parser to
// give the mount no letter.
UINT TypeOfKind(const std::string& fsType)
{
    for (const auto& k : kKinds)
        if (fsType == k.fsType)
            return k.type;
    return DRIVE_UNKNOWN;
}

// The mount table escapes blanks, tabs, line feeds and backslashes as \ooo.
std::string Unescape(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // All three octal digits must be there, and a first digit of at most 3 keeps the value
        // within one byte. "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank; any other backslash is
        // copied as it stands.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3' && s[i + 2] >= '0' && s[i + 2] <= '7' && s[i + 3] >= '0' &&
            s[i + 3] <= '7') {
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Runs of blanks and tabs count as one separator, so no field is empty. The views point into the
// caller's text and must not outlive it. Splitting has to come before Unescape, or a mount point
// containing a blank would fall into two fields.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        if (j > i)
            out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string MountTableText()
{
    {
        // The block ends the lock before the file is read; the replacement text is copied while
        // the lock is still held.
        std::lock_guard<std::mutex> lock(g_seamMutex);
        if (g_bTestMounts)
            return g_testMounts;
    }
    std::string text;
    ReadWholeFile("/proc/self/mounts", text);
    return text;
}

bool StatvfsSpace(const std::string& osMountPoint, SpaceInfo* pInfo)
{
    struct statvfs st;
    if (statvfs(osMountPoint.c_str(), &st) != 0)
        return false;
    // statvfs counts blocks in f_frsize units; f_bsize steps in only when that is zero. The counts
    // are widened to 64 bits before multiplying. f_bavail leaves out blocks reserved for
    // privileged users, which f_bfree includes.
    const std::uint64_t unit = st.f_frsize ? st.f_frsize : st.f_bsize;
    pInfo->freeToCaller = static_cast<std::uint64_t>(st.f_bavail) * unit;
    pInfo->total = static_cast<std::uint64_t>(st.f_blocks) * unit;
    pInfo->totalFree = static_cast<std::uint64_t>(st.f_bfree) * unit;
    pInfo->maxNameLength = st.f_namemax;
    return true;
}

// The drive a root text names: "C:", "c:\", "C:/".
bool DriveOfRoot(LPCTSTR root, DriveEntry* pEntry)
{
    // The tests run left to right and stop at the terminator, so a short text is not read past its
    // end. "C:\dir" fails because root[3] is not the end.
    if (!root || !root[0] || root[1] != ':' || (root[2] && ((root[2] != '\\' && root[2] != '/') || root[3])))
        return false;
    return FindDrive(root[0], pEntry);
}

void CopyOut(const std::string& s, LPTSTR buf, DWORD size)
{
    if (!buf || size == 0)
        return;
    // One byte is kept for the terminator, and the cut falls between characters: with size 4, two
    // two-byte characters shrink to one plus the NUL. The caller is not told of the shortening.
    const std::string cut = CutBytes(s, size - 1);
    std::memcpy(buf, cut.c_str(), cut.size() + 1);
}

}  // namespace

std::vector<DriveEntry> DrivesFromMountTable(std::string_view text)
{
    std::vector<DriveEntry> out;
    // C: comes first whatever the table holds, so out[0] and out.back() below are valid even for
    // an empty text.
    out.push_back({'C', "/", "", DRIVE_FIXED});
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const auto f = Fields(text.substr(pos, end - pos));
        pos = end + 1;
        if (f.size() < 3)
            continue;
        const std::string mount = Unescape(f[1]);
        const std::string kind(f[2]);
        // A later line for "/" replaces the kind of an earlier one; the type stays DRIVE_FIXED.
        if (mount == "/") {
            out[0].fsType = kind;
            continue;
        }
        const UINT type = TypeOfKind(kind);
        if (type == DRIVE_UNKNOWN)
            continue;
        bool bSeen = false;
        // A mount point listed again keeps its letter and takes the kind and type of the later
        // line.
        for (auto& d : out)
            if (d.mountPoint == mount) {
                d.fsType = kind;
                d.type = type;
                bSeen = true;
            }
        // Letters run from D to Z in order of first appearance; once Z is given, further mounts
        // are left out.
        if (!bSeen && out.back().letter < 'Z')
            out.push_back({static_cast<char>(out.back().letter + 1), mount, kind, type});
    }
    return out;
}

std::vector<DriveEntry> ListDrives() { return DrivesFromMountTable(MountTableText()); }

// A null pEntry just asks whether the drive exists; on failure the entry is left unchanged.
bool FindDrive(char letter, DriveEntry* pEntry)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    for (const auto& d : ListDrives())
        if (d.letter == letter) {
            if (pEntry)
                *pEntry = d;
            return true;
        }
    return false;
}

bool MapDrivePath(std::string_view sysPath, std::string& osPath)
{
    if (sysPath.size() < 2 || sysPath[1] != ':')
        return false;
    const char c = sysPath[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return false;
    // A text such as "C:file", with no separator after the colon, is refused.
    if (sysPath.size() > 2 && sysPath[2] != '\\' && sysPath[2] != '/')
        return false;
    DriveEntry d;
    if (!FindDrive(c, &d))
        return false;
    std::string rest = ToUtf8(NormalizeSlashes(sysPath.substr(2)));
    // Leading separators go, so that the join below controls the slash: "D:\a\b" on "/media/usb"
    // becomes "/media/usb/a/b".
    while (!rest.empty() && rest[0] == '/')
        rest.erase(0, 1);
    std::string out = d.mountPoint;
    if (!rest.empty()) {
        // The root mount point already ends in a slash; adding another would turn "C:\etc" into
        // "//etc".
        if (out.back() != '/')
            out += '/';
        out += rest;
    }
    osPath = out;
    return true;
}

void SetMountTableForTest(const char* text)
{
    std::lock_guard<std::mutex> lock(g_seamMutex);
    // The flag, not the text, says whether a replacement is active, so a table without lines can
    // be used too.
    g_bTestMounts = text != nullptr;
    g_testMounts = text ? text : "";
}

void SetSpaceFnForTest(SpaceFn* fn)
{
    std::lock_guard<std::mutex> lock(g_seamMutex);
    g_spaceFn = fn;
}

}  // namespace mx

DWORD GetLogicalDrives()
{
    DWORD mask = 0;
    // With C: and D: present the mask is 4 + 8 = 12.
    for (const auto& d : mx::ListDrives())
        mask |= 1u << (d.letter - 'A');
    return mask;
}

UINT GetDriveType(LPCTSTR lpRootPathName)
{
    mx::DriveEntry d;
    return mx::DriveOfRoot(lpRootPathName, &d) ? d.type : DRIVE_NO_ROOT_DIR;
}

namespace {

bool QuerySpace(LPCTSTR root, mx::SpaceInfo* pInfo)
{
    mx::DriveEntry d;
    if (!mx::DriveOfRoot(root, &d)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    mx::SpaceFn* fn = nullptr;
    {
        // Only the pointer is fetched under the lock. The query itself runs unlocked, so a slow
        // drive does not hold up other threads.
        std::lock_guard<std::mutex> lock(mx::g_seamMutex);
        fn = mx::g_spaceFn;
    }
    if (!(fn ? fn : &mx::StatvfsSpace)(d.mountPoint, pInfo)) {
        // errno is saved before any other call can change it, so a replacement space function must
        // set it when it returns false.
        const int e = errno;
        // A drive whose medium is gone or unreadable is "not ready".
        SetLastError(e == ENOMEDIUM || e == EIO || e == ENXIO || e == ENODEV || e == EHOSTDOWN ||
                             e == ESTALE || e == ETIMEDOUT
                         ? ERROR_NOT_READY
                         : mx::ErrorFromErrno(e));
        return false;
    }
    return true;
}

}  // namespace

BOOL GetDiskFreeSpaceEx(LPCTSTR lpRootPathName, ULONGLONG* pFreeToCaller, ULONGLONG* pTotal, ULONGLONG* pTotalFree)
{
    // The output values are written only after the query succeeds, and each pointer may be null.
    mx::SpaceInfo info{};
    if (!QuerySpace(lpRootPathName, &info))
        return FALSE;
    if (pFreeToCaller)
        *pFreeToCaller = info.freeToCaller;
    if (pTotal)
        *pTotal = info.total;
    if (pTotalFree)
        *pTotalFree = info.totalFree;
    return TRUE;
}

BOOL GetVolumeInformation(LPCTSTR lpRootPathName, LPTSTR lpVolumeNameBuffer, DWORD nVolumeNameSize,
                          LPDWORD lpVolumeSerialNumber, LPDWORD lpMaximumComponentLength, LPDWORD lpFileSystemFlags,
                          LPTSTR lpFileSystemNameBuffer, DWORD nFileSystemNameSize)
{
    mx::DriveEntry d;
    if (!mx::DriveOfRoot(lpRootPathName, &d)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    mx::SpaceInfo info{};
    // QuerySpace looks the drive up again and sets the last error itself. A drive that cannot be
    // queried therefore fails here, before any output buffer is touched.
    if (!QuerySpace(lpRootPathName, &info))
        return FALSE;
    std::string label;
    // For "/media/usb" the last slash is at 6, so the label starts at 7 and is "usb".
    if (d.mountPoint != "/")
        label = mx::FromUtf8(d.mountPoint.substr(d.mountPoint.rfind('/') + 1));
    std::string kind = d.fsType;
    mx::MakeUpperAscii(kind);
    mx::CopyOut(label, lpVolumeNameBuffer, nVolumeNameSize);
    mx::CopyOut(kind, lpFileSystemNameBuffer, nFileSystemNameSize);
    if (lpVolumeSerialNumber)
        *lpVolumeSerialNumber = 0;
    // The 64-bit length is capped at the largest DWORD instead of wrapping round.
    if (lpMaximumComponentLength)
        *lpMaximumComponentLength = static_cast<DWORD>(info.maxNameLength > 0xFFFFFFFFu ? 0xFFFFFFFFu : info.maxNameLength);
    if (lpFileSystemFlags)
        *lpFileSystemFlags = 0;
    return TRUE;
}
