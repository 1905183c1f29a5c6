// Guards the file, registry and folder utilities against lost or wrapped
// byte counts, reads that leak or overrun, registry values read as something
// else, folder creation that moves the current folder, and file searches that
// match the wrong names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "Drive.h"
#include "FileUtil.h"
#include "KeyRun.h"
#include "MxDrives.h"
#include "MxFile.h"
#include "MxPath.h"

namespace {

// A fresh folder for one test, as a system string.
CString TestFolder()
{
    // An unset or empty MX_TEST_TMP falls back to /tmp. The test's name and the process number go
    // into the folder name, as in "/tmp/util_KeyRunValues_1234", so tests and runs side by side
    // don't share files. Call this from inside a running test, because googletest has no current
    // test info outside one.
    const char* base = std::getenv("MX_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = std::string(base && *base ? base : "/tmp") + "/util_" + info->name() + "_" +
                            std::to_string(::getpid());
    const CString sys = mx::SysPath(dir);
    mx::CreateDirectories(sys);
    return sys;
}

TEST(UtilFile, ReadAndWriteBuffers)
{
    const CString dir = TestFolder();
    const CString path = dir + "\\数据.bin";
    const unsigned char bytes[] = {1, 0, 2, 0xFF, 'x'};
    // The result is the number of bytes written, and 0 when the file can't be opened in the way
    // asked. CREATE_ALWAYS starts the file anew with 5 bytes and OPEN_ALWAYS adds 3, which makes
    // the 8 read back below.
    EXPECT_EQ(5u, WriteBuffer(bytes, 5, path, CREATE_ALWAYS));
    EXPECT_EQ(3u, WriteBuffer(bytes, 3, path, OPEN_ALWAYS));  // appends at the end
    EXPECT_EQ(0u, WriteBuffer(bytes, 3, path, CREATE_NEW));   // exists already
    EXPECT_EQ(0u, WriteBuffer(bytes, 3, dir + "\\none.bin", OPEN_EXISTING));

    // The pointer starts as 1, neither null nor usable, so the call has to set it: a value left
    // alone would show, and an attempt to free it would crash. The buffer handed back belongs to
    // the caller, who frees it with delete[].
    unsigned char* buf = reinterpret_cast<unsigned char*>(1);
    ASSERT_EQ(8u, ReadBuffer(buf, path));
    ASSERT_NE(nullptr, buf);
    const unsigned char want[] = {1, 0, 2, 0xFF, 'x', 1, 0, 2};
    EXPECT_EQ(0, std::memcmp(want, buf, 8));
    delete[] buf;

    // Overwrites the 8 bytes with 2. ReadStringBuffer must report 2, leaving out the zero byte it
    // adds, and the string comparison depends on that byte.
    EXPECT_EQ(2u, WriteBuffer(reinterpret_cast<const unsigned char*>("ab"), 2, path, CREATE_ALWAYS));
    char* text = nullptr;
    ASSERT_EQ(2u, ReadStringBuffer(text, path));
    EXPECT_STREQ("ab", text);
    delete[] text;

    // A failed read must set the pointer to null, both for a missing file and for a null path. A
    // caller that then calls delete[] does no harm.
    buf = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(0u, ReadBuffer(buf, dir + "\\missing.bin"));
    EXPECT_EQ(nullptr, buf);
    text = reinterpret_cast<char*>(1);
    EXPECT_EQ(0u, ReadStringBuffer(text, nullptr));
    EXPECT_EQ(nullptr, text);

    // Both an empty file and a failed read return 0; the pointer tells them apart. It is null from
    // the check above, so a value other than null shows that this call set it.
    const CString empty = dir + "\\empty.bin";
    EXPECT_EQ(0u, WriteBuffer(nullptr, 0, empty, CREATE_ALWAYS));
    ASSERT_EQ(0u, ReadStringBuffer(text, empty));
    ASSERT_NE(nullptr, text);  // an empty file still gives its zero byte
    EXPECT_EQ(0, text[0]);
    delete[] text;
}

TEST(UtilFile, ExistsAndMakeDirectory)
{
    const CString dir = TestFolder();
    char before[1024];
    ASSERT_NE(nullptr, ::getcwd(before, sizeof before));

    // The part after the last backslash counts as a file name and isn't created: "\X\Y\Z" makes X
    // and Y. With a backslash at the end, as in "\P\Q\R\", the last folder is made as well. The
    // third row repeats the first and must succeed with the folders already there.
    const struct
    {
        const char* rel;  // under dir ("" for the cases that stand alone)
        int result;
        const char* made;  // folder that must exist afterwards
    } cases[] = {
        {"\\X\\Y\\Z", 1, "\\X\\Y"},
        {"\\P\\Q\\R\\", 1, "\\P\\Q\\R"},
        {"\\X\\Y\\Z", 1, "\\X\\Y"},  // existing folders are fine
        {"\\帐套\\备份\\a.db", 1, "\\帐套\\备份"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, MakeDirectory(dir + c.rel)) << c.rel;
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributes(dir + c.made)) << c.made;
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributes(dir + "\\X\\Y\\Z"));
    // None of these names a folder to create: they are a bare root, a file directly in a root, a
    // file name alone, and nothing at all.
    for (const char* bad : {"\\", "\\file.txt", "C:\\file.txt", "file.txt", ""})
        EXPECT_EQ(0, MakeDirectory(bad)) << bad;
    EXPECT_EQ(0, MakeDirectory(nullptr));

    char after[1024];
    ASSERT_NE(nullptr, ::getcwd(after, sizeof after));
    // The current folder belongs to the whole process, so making folders by stepping into them
    // would upset other code that uses relative paths.
    EXPECT_STREQ(before, after);

    // Folders count as existing too, and a pattern counts when at least one entry matches it.
    EXPECT_EQ(1, IsFileExist(dir + "\\X"));
    EXPECT_EQ(1, IsFileExist(dir + "\\x\\y"));  // letter case of Windows names
    EXPECT_EQ(1, IsFileExist(dir + "\\*"));
    EXPECT_EQ(0, IsFileExist(dir + "\\nothing*"));
    EXPECT_EQ(0, IsFileExist(""));
}

TEST(UtilFile, KeyRunValues)
{
    CKeyRun key;
    // Open must not create the key it fails to find, and the object then holds no key, so the read
    // that follows fails as well.
    EXPECT_EQ(0, key.Open(HKEY_CURRENT_USER, "SOFTWARE\\Corvenda\\UtilTestMissing"));
    std::string text = "keep";
    EXPECT_EQ(0, key.GetStringValue(text, "Name"));  // no key held
    ASSERT_EQ(1, key.Create(HKEY_CURRENT_USER, "SOFTWARE\\Corvenda\\UtilTest"));
    EXPECT_EQ(1, key.SetStringValue("甲公司", "Name"));
    text = "old";
    EXPECT_EQ(1, key.GetStringValue(text, "Name"));
    EXPECT_EQ("甲公司", text);
    text = "old";
    // A failed read empties the text, so a caller never takes the old content for the value.
    EXPECT_EQ(0, key.GetStringValue(text, "Missing"));
    EXPECT_EQ("", text);

    // Zeros at the start and in the middle show that the length is carried as a number and not
    // found by looking for a terminator.
    const unsigned char bin[] = {0, 1, 2, 0, 250};
    EXPECT_EQ(1, key.SetBinData(bin, sizeof bin, "Blob"));
    unsigned char* data = nullptr;
    DWORD length = 0;
    ASSERT_EQ(1, key.GetBinData(data, length, "Blob"));
    ASSERT_EQ(5u, length);
    EXPECT_EQ(0, std::memcmp(bin, data, 5));
    delete[] data;
    EXPECT_EQ(1, key.SetBinData(reinterpret_cast<const unsigned char*>("ab\0cd"), 5, "Cut"));
    EXPECT_EQ(1, key.GetStringValue(text, "Cut"));
    EXPECT_EQ("ab", text);  // up to the first zero
    // Here data still holds the address freed above and length is still 5. The failed call must
    // reset both, or a caller would use or free the old block again.
    EXPECT_EQ(0, key.GetBinData(data, length, "Missing"));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0u, length);
    key.Close();

    // A second object shows that the value was stored under the key and not just kept in the first
    // object.
    CKeyRun again;
    ASSERT_EQ(1, again.Open(HKEY_CURRENT_USER, "SOFTWARE\\Corvenda\\UtilTest"));
    EXPECT_EQ(1, again.GetStringValue(text, "Name"));
    EXPECT_EQ("甲公司", text);
}

// Cuts the test folder's path off each name and returns a set, since the order of a listing isn't
// part of what is checked. With n at 0 or below the array isn't touched, so the pointer may then
// be null or unusable.
std::set<std::string> Names(char** names, LONG n, size_t cut)
{
    std::set<std::string> out;
    for (LONG i = 0; i < n; ++i)
        out.insert(std::string(names[i]).substr(cut));
    return out;
}

TEST(UtilFile, DirectoryListingAndSearch)
{
    const CString dir = TestFolder();
    // The name lists are chosen for the patterns below: mixed letter case, two dots, no dot,
    // nested folders and Chinese characters. MakeDirectory gets the file's full path and makes
    // just the folders before it.
    for (const char* f : {"\\a.rpn", "\\B.RPN", "\\a.b.rpn", "\\report.ini", "\\sub\\c.rpn", "\\sub\\deep\\d.Rpn",
                          "\\sub\\report.txt", "\\noext", "\\中文.rpn"}) {
        ASSERT_EQ(1, MakeDirectory(dir + f));
        ASSERT_EQ(1u, WriteBuffer(reinterpret_cast<const unsigned char*>("x"), 1, dir + f, CREATE_ALWAYS)) << f;
    }
    const size_t cut = static_cast<size_t>(dir.GetLength());
    CDrive drive;
    char** entries = nullptr;
    LONG count = -1;
    ASSERT_EQ(1, drive.GetDirectory(dir, entries, count, 0));
    const std::set<std::string> all = Names(entries, count, cut);
    // The listing goes down into subfolders, and folders carry a backslash at the end to tell them
    // from files. "\" is what remains of the starting folder itself.
    EXPECT_EQ((std::set<std::string>{"\\", "\\a.rpn", "\\B.RPN", "\\a.b.rpn", "\\report.ini", "\\sub\\",
                                     "\\sub\\c.rpn", "\\sub\\deep\\", "\\sub\\deep\\d.Rpn", "\\sub\\report.txt",
                                     "\\noext", "\\中文.rpn"}),
              all);
    EXPECT_EQ(std::string(dir) + "\\", entries[0]);  // the folder itself comes first

    // A path that is a file succeeds with no entries, while a path that doesn't exist fails.
    EXPECT_EQ(1, drive.GetDirectory(dir + "\\a.rpn", entries, count, 0));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, entries);
    EXPECT_EQ(0, drive.GetDirectory(dir + "\\none", entries, count, 0));

    const struct
    {
        const char* pattern;
        int result;
        std::set<std::string> found;
    } cases[] = {
        {"*.rpn", 1, {"\\a.rpn", "\\B.RPN", "\\sub\\c.rpn", "\\sub\\deep\\d.Rpn", "\\中文.rpn"}},
        {"re?ort.ini", 1, {"\\report.ini"}},
        {"REPORT.INI", 1, {"\\report.ini"}},
        {"report.*", 1, {"\\report.ini", "\\sub\\report.txt"}},
        {"rep*.txt", 1, {"\\sub\\report.txt"}},
        {"*", 1, {"\\a.rpn", "\\B.RPN", "\\a.b.rpn", "\\report.ini", "\\sub\\c.rpn", "\\sub\\deep\\d.Rpn", "\\sub\\report.txt", "\\noext", "\\中文.rpn"}},
        {"?.rpn", 1, {"\\a.rpn", "\\B.RPN", "\\sub\\c.rpn", "\\sub\\deep\\d.Rpn"}},
        {"??.rpn", 1, {"\\中文.rpn"}},
        {"noext", 1, {"\\noext"}},
        {"zzz.rpn", 1, {}},
        {"a.b.c", 0, {}},
        {"", 0, {}},
    };
    for (const auto& c : cases) {
        char** names = reinterpret_cast<char**>(1);
        LONG n = -1;
        EXPECT_EQ(c.result, drive.GetTheFile(dir, c.pattern, names, n)) << c.pattern;
        EXPECT_EQ(c.found, Names(names, n, cut)) << c.pattern;
    }
    // 261 characters are more than a Windows path may hold, so the pattern must be refused, not
    // copied into a buffer too short for it.
    const std::string tooLong(261, 'a');
    char** names = nullptr;
    LONG n = 0;
    EXPECT_EQ(0, drive.GetTheFile(dir, tooLong.c_str(), names, n));
    // Unlike the buffers from ReadBuffer, the name arrays aren't deleted by the caller; the drive
    // object releases them.
    drive.ReleaseAllBuffer();
}

TEST(UtilFile, CanWriteAndOpreateDir)
{
    const CString dir = TestFolder();
    CDrive drive;
    // Here the last part is created as a folder too, where MakeDirectory would take "o" for a file
    // name.
    EXPECT_EQ(1, drive.OpreateDir(dir + "\\m\\n\\o"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributes(dir + "\\m\\n\\o"));
    EXPECT_EQ(0, drive.OpreateDir(std::string(260, 'a').c_str()));

    EXPECT_EQ(1, drive.CanWrite(dir));
    // With a folder already under that name the answer must still be 1, and nothing may be left
    // inside it.
    ASSERT_TRUE(CreateDirectory(dir + "\\TEMPA", nullptr));  // a probe name taken already
    EXPECT_EQ(1, drive.CanWrite(dir));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributes(dir + "\\TEMPA\\TEMPA"));

    if (::geteuid() != 0) {  // root writes everywhere
        const CString ro = dir + "\\ro";
        ASSERT_TRUE(CreateDirectory(ro, nullptr));
        ::chmod(mx::OsPath(ro).c_str(), 0555);
        // Mode 0555 lets the folder be read and entered but not written. The mode is set back
        // afterwards so that the folder can be changed and removed again.
        EXPECT_EQ(0, drive.CanWrite(ro));
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributes(ro + "\\TEMPA"));
        ::chmod(mx::OsPath(ro).c_str(), 0755);
    }
}

struct DriveCase
{
    const char* root;
    const char* type;
};

// Stands in for a drive with no disk in it. The errno value is what separates this case, reported
// as 2, from an unknown drive, reported as 0.
bool NoMedium(const std::string&, mx::SpaceInfo*)
{
    errno = ENOMEDIUM;
    return false;
}

// Figures above 32 bits. The total is the telling one: 0x300000000 cut to its low 32 bits would be
// 0, so reading 0xFFFFFFFF shows that it was held at the limit.
bool Big(const std::string&, mx::SpaceInfo* p)
{
    *p = {0x1FFFFFFFFull, 0x300000000ull, 0x1FFFFFFFFull, 255};
    return true;
}

// The first and third figures differ on purpose: the free space expected below is 1000, not 1200.
bool Small(const std::string&, mx::SpaceInfo* p)
{
    *p = {1000, 5000, 1200, 12};
    return true;
}

TEST(UtilFile, DriveTypesAndSpace)
{
    mx::SetMountTableForTest(
        "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/KEY vfat rw 0 0\nsrv:/x /mnt/n nfs rw 0 0\n"
        "/dev/sr0 /media/cd iso9660 ro 0 0\n");
    {
        // Drive letters follow the order of the mount table, starting at C, so the four mounts
        // become C to F and G doesn't exist. The block ends the object's life before the table is
        // taken away.
        CDrive drive;
        const DriveCase cases[] = {{"C:\\", "HARD DISK"}, {"D:\\", "FLOPPY"}, {"E:\\", "NETWORK"}, {"F:\\", "CDROM"}};
        for (const auto& c : cases) {
            CString t;
            EXPECT_EQ(1, drive.GetDriverType(c.root, t)) << c.root;
            EXPECT_STREQ(c.type, t) << c.root;
        }
        // A refused root leaves the text as it was, unlike the registry read, which empties it.
        CString t = "keep";
        EXPECT_EQ(0, drive.GetDriverType("G:\\", t));
        EXPECT_EQ(0, drive.GetDriverType("c:\\", t));  // the root text must match exactly
        EXPECT_EQ(0, drive.GetDriverType("C:", t));
        EXPECT_STREQ("keep", t);

        char buf[16] = "zzzz";
        char* letters = buf;
        // Writes the letters of the drives of that type; E is the one network mount in the table.
        EXPECT_EQ(1, drive.GetDriverName("NETWORK", letters));
        EXPECT_STREQ("E", buf);
        std::strcpy(buf, "zzzz");
        EXPECT_EQ(1, drive.GetDriverName("RAMDISK", letters));
        EXPECT_STREQ("zzzz", buf);  // no match leaves the buffer alone

        DWORD freeBytes = 7, total = 7;
        mx::SetSpaceFnForTest(&Big);
        EXPECT_EQ(1, drive.GetDriverSpace("D:\\", freeBytes, total));
        EXPECT_EQ(0xFFFFFFFFu, freeBytes);  // stops instead of wrapping to 0xFFFFFFFF mod 2^32
        EXPECT_EQ(0xFFFFFFFFu, total);
        mx::SetSpaceFnForTest(&Small);
        EXPECT_EQ(1, drive.GetDriverSpace("D:\\", freeBytes, total));
        EXPECT_EQ(1000u, freeBytes);
        EXPECT_EQ(5000u, total);
        CString vol, fs;
        int longNames = -5;
        // Success is 0 here and an unknown drive is -1, not the 1 and 0 of GetDriverType. The
        // volume name "KEY" is the last part of the mount point /media/KEY, and the file system
        // name comes back in capitals.
        EXPECT_EQ(0, drive.GetDriverFormat("D:\\", vol, fs, longNames));
        EXPECT_STREQ("KEY", vol);
        EXPECT_STREQ("VFAT", fs);
        EXPECT_EQ(0, longNames);
        EXPECT_EQ(-1, drive.GetDriverFormat("Q:\\", vol, fs, longNames));
        mx::SetSpaceFnForTest(&NoMedium);
        EXPECT_EQ(2, drive.GetDriverSpace("D:\\", freeBytes, total));  // empty floppy drive
        EXPECT_EQ(0, drive.GetDriverSpace("Q:\\", freeBytes, total));
    }
    // Both settings reach beyond this test, so they are taken out before another test can meet
    // them.
    mx::SetSpaceFnForTest(nullptr);
    mx::SetMountTableForTest(nullptr);
}

}  // namespace
