// Guards the drive letters against letters that shift with unrelated mounts,
// "X:\…" paths that miss their mount point, and a medium that is gone being
// reported as a missing drive or as a success.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "MxDrives.h"
#include "MxError.h"
#include "MxFile.h"
#include "TestDir.h"

namespace {

// Feeds mount tables to the drive code and checks the letters, types, paths and volume data that
// come out. A test either passes the table text straight to DrivesFromMountTable or installs it
// through MountTableGuard, after which the Win32-style calls answer from it until the guard goes
// out of scope. Free space comes from a replaceable function, so Huge and NoMedium stand in for
// real media. The last test installs neither and asks the real root.
const char kTable[] =
    "sysfs /sys sysfs rw 0 0\n"
    "/dev/sda1 / ext4 rw 0 0\n"
    "tmpfs /run tmpfs rw 0 0\n"
    "/dev/sdb1 /media/u/KEY vfat rw 0 0\n"
    "server:/export /mnt/net nfs4 rw 0 0\n"
    "/dev/sr0 /media/u/CD\\040ROM iso9660 ro 0 0\n"
    "//pc/share /mnt/smb cifs rw 0 0\n"
    "garbage\n"
    "/dev/sdb1 /media/u/KEY vfat rw 0 0\n";

struct MountTableGuard
{
    explicit MountTableGuard(const char* text) { mx::SetMountTableForTest(text); }
    // Both settings outlive a test, so they are cleared here even when an ASSERT returns early;
    // RealRootHasSpace relies on neither being left behind.
    ~MountTableGuard()
    {
        mx::SetMountTableForTest(nullptr);
        mx::SetSpaceFnForTest(nullptr);
    }
};

TEST(Drive, LettersFollowTheMountTable)
{
    const auto drives = mx::DrivesFromMountTable(kTable);
    // Nine table lines give five drives: sysfs and tmpfs get no letter, the line without fields is
    // skipped and the repeated KEY mount counts once. The rest take letters in table order from
    // C:, and \040 is read back as a space.
    const struct
    {
        char letter;
        const char* mount;
        UINT type;
    } want[] = {{'C', "/", DRIVE_FIXED},
                {'D', "/media/u/KEY", DRIVE_REMOVABLE},
                {'E', "/mnt/net", DRIVE_REMOTE},
                {'F', "/media/u/CD ROM", DRIVE_CDROM},
                {'G', "/mnt/smb", DRIVE_REMOTE}};
    ASSERT_EQ(std::size(want), drives.size());
    for (size_t i = 0; i < drives.size(); ++i) {
        EXPECT_EQ(want[i].letter, drives[i].letter);
        EXPECT_EQ(want[i].mount, drives[i].mountPoint);
        EXPECT_EQ(want[i].type, drives[i].type) << drives[i].letter;
    }
    EXPECT_EQ("ext4", drives[0].fsType);
    EXPECT_EQ(1u, mx::DrivesFromMountTable("").size());  // C: is always there
}

TEST(Drive, TypesAndMask)
{
    MountTableGuard g(kTable);
    // Bit 0 is A:, so C: to G: are bits 2 to 6: 4 + 8 + 16 + 32 + 64 = 124 = 0x7C.
    EXPECT_EQ(0x7Cu, GetLogicalDrives());  // C..G
    // A root is a letter in either case and a colon, with or without one slash of either kind. A
    // longer path, an unassigned letter, an empty string and null all give DRIVE_NO_ROOT_DIR.
    const struct
    {
        const char* root;
        UINT type;
    } cases[] = {{"C:\\", DRIVE_FIXED}, {"c:", DRIVE_FIXED}, {"D:/", DRIVE_REMOVABLE}, {"F:\\", DRIVE_CDROM}, {"G:\\", DRIVE_REMOTE}, {"H:\\", DRIVE_NO_ROOT_DIR}, {"A:\\", DRIVE_NO_ROOT_DIR}, {"C:\\x", DRIVE_NO_ROOT_DIR}, {"", DRIVE_NO_ROOT_DIR}, {nullptr, DRIVE_NO_ROOT_DIR}};
    for (const auto& c : cases)
        EXPECT_EQ(c.type, GetDriveType(c.root)) << (c.root ? c.root : "null");
}

TEST(Drive, PathsMapToMountPoints)
{
    MountTableGuard g(kTable);
    // The rest of the path is appended to the mount point with runs of separators reduced to one
    // slash. A bare C: means the root, but C:x is refused because no separator follows the colon.
    const struct
    {
        const char* sys;
        bool ok;
        const char* os;
    } cases[] = {
        {"C:\\etc\\hosts", true, "/etc/hosts"},
        {"c:/etc", true, "/etc"},
        {"C:", true, "/"},
        {"D:\\a\\b.txt", true, "/media/u/KEY/a/b.txt"},
        {"e:\\\\x", true, "/mnt/net/x"},
        {"F:\\账套", true, "/media/u/CD ROM/\xE8\xB4\xA6\xE5\xA5\x97"},
        {"H:\\x", false, ""},
        {"CD:\\x", false, ""},
        {"1:\\x", false, ""},
        {"C:x", false, ""},
        {"/tmp", false, ""},
    };
    for (const auto& c : cases) {
        // The marker shows that a refused path leaves the output argument as it was.
        std::string os = "untouched";
        EXPECT_EQ(c.ok, mx::MapDrivePath(c.sys, os)) << c.sys;
        EXPECT_EQ(c.ok ? std::string(c.os) : std::string("untouched"), os) << c.sys;
    }
}

TEST(Drive, FilesOpenThroughDriveLetters)
{
    const CString dir = MakeTestDir("drive");
    const std::string osDir = mx::OsPath(dir);
    // The test folder itself becomes D:, because C: stays reserved for the root even when no line
    // names it.
    const std::string table = "/dev/sdb1 " + osDir + " vfat rw 0 0\n";
    MountTableGuard g(table.c_str());
    PutFile(dir + "/Report.INI", "x=1");
    std::string got;
    EXPECT_TRUE(mx::ReadFile("D:\\report.ini", got));
    EXPECT_EQ("x=1", got);
    // The result carries the letter case stored on disk, not the one asked for.
    EXPECT_EQ(osDir + "/Report.INI", mx::OsPath("d:\\REPORT.ini"));
}

// Fails the way a drive without a disc does; SpaceAndVolume expects this errno to surface as
// ERROR_NOT_READY.
bool NoMedium(const std::string&, mx::SpaceInfo*)
{
    errno = ENOMEDIUM;
    return false;
}

// The byte counts are all above 4294967295, so a value cut to 32 bits would not pass.
bool Huge(const std::string&, mx::SpaceInfo* p)
{
    *p = {5000000000ull, 9000000000ull, 6000000000ull, 255};
    return true;
}

TEST(Drive, SpaceAndVolume)
{
    MountTableGuard g(kTable);
    mx::SetSpaceFnForTest(&Huge);
    ULONGLONG freeToCaller = 0, total = 0, totalFree = 0;
    ASSERT_TRUE(GetDiskFreeSpaceEx("D:\\", &freeToCaller, &total, &totalFree));
    EXPECT_EQ(5000000000ull, freeToCaller);
    EXPECT_EQ(9000000000ull, total);
    char name[32] = "?", fs[8] = "?";
    DWORD maxLen = 0;
    ASSERT_TRUE(GetVolumeInformation("F:\\", name, sizeof name, nullptr, &maxLen, nullptr, fs, sizeof fs));
    // The volume name is the last part of the mount point, and the file system name is the table's
    // iso9660 in capitals.
    EXPECT_STREQ("CD ROM", name);
    EXPECT_STREQ("ISO9660", fs);
    EXPECT_EQ(255u, maxLen);
    // Four bytes hold EXT and the terminator, so EXT4 is cut short while the call still succeeds.
    char tiny[4];
    ASSERT_TRUE(GetVolumeInformation("C:\\", nullptr, 0, nullptr, nullptr, nullptr, tiny, sizeof tiny));
    EXPECT_STREQ("EXT", tiny);

    mx::SetSpaceFnForTest(&NoMedium);
    // D: is in the table, so its failed query means not ready; Q: has no entry and must give a
    // different error under the same space function.
    EXPECT_FALSE(GetDiskFreeSpaceEx("D:\\", &freeToCaller, &total, &totalFree));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_READY), GetLastError());
    EXPECT_FALSE(GetDiskFreeSpaceEx("Q:\\", &freeToCaller, &total, &totalFree));
    EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
}

TEST(Drive, RealRootHasSpace)
{
    ULONGLONG total = 0;
    EXPECT_TRUE(GetDiskFreeSpaceEx("C:\\", nullptr, &total, nullptr));
    EXPECT_GT(total, 0u);
    EXPECT_EQ(static_cast<UINT>(DRIVE_FIXED), GetDriveType("C:\\"));
}

}  // namespace
