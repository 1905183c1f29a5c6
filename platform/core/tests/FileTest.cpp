// Guards against names written for Windows (backslashes, other letter case,
// GB18030) missing existing files, and against replacing writes that leave a
// broken file when the disk fails.
#include <gtest/gtest.h>

#include <cerrno>

#include "MxCodePage.h"
#include "MxError.h"
#include "MxFile.h"
#include "MxOs.h"
#include "MxPath.h"
#include "TestDir.h"

// Runs path mapping, wildcard search, CFile and the Win32-style file calls against real folders
// made by MakeTestDir. Many checks create a file under one spelling and reach it under another.
// The test for failing writes swaps entries of the OS call table through mx::SetOsTable, so that
// an error strikes at a chosen step, and it puts the saved table back before reading the result.
TEST(Path, BackslashesAndCaseFindExistingFiles)
{
    const CString dir = MakeTestDir("path");
    ASSERT_TRUE(mx::CreateDirectories(dir + "/Bin/中文目录"));
    PutFile(dir + "/Bin/中文目录/Report.ini", "x");
    EXPECT_EQ(GetFile(dir + "\\BIN\\中文目录\\report.INI"), "x");
    EXPECT_EQ(GetFileAttributes(dir + "\\bin"), DWORD(FILE_ATTRIBUTE_DIRECTORY));
    // A new file in an existing folder named in another case lands in that folder.
    PutFile(dir + "\\bin\\New.txt", "y");
    EXPECT_EQ(GetFile(dir + "/Bin/New.txt"), "y");
    EXPECT_EQ(GetFileAttributes(dir + "\\nothere\\x"), INVALID_FILE_ATTRIBUTES);
    // The missing part is a folder, yet the error is file not found rather than path not found.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(Path, SeparatorsAreMappedOnlyAtCharacterStarts)
{
    // 0x5C is a trail byte in "\x81\x5C": it must stay, not become '/'.
    EXPECT_EQ(mx::NormalizeSlashes("a\\\\b\\\x81\x5C"
                                   "c"),
              "a/b/\x81\x5C"
              "c");
    // The last separator is the 0x5C before \x81; the one after it belongs to the name. Cutting at
    // the last backslash byte would leave just ".txt".
    EXPECT_EQ(mx::FileNameOf("c:\\x\\\x81\x5C.txt"), CString("\x81\x5C.txt"));
    EXPECT_EQ(mx::FolderOf("\\Bin\\a.ini"), CString("/Bin"));
    // Both parts bring a slash at the joint, and one remains.
    EXPECT_EQ(mx::JoinPath("/opt/x/", "\\Bin"), CString("/opt/x/Bin"));
}

TEST(Path, ProgramAndInstallationFolders)
{
    const CString exe = mx::ExecutablePath();
    EXPECT_EQ(mx::FileNameOf(exe), CString("PlatformCoreTest"));
    EXPECT_EQ(mx::ProgramFolder(), mx::FolderOf(exe));
    // The installation folder is the parent of the program's folder, and it also serves as the
    // data root while the environment variable is unset.
    EXPECT_EQ(mx::InstallFolder(), mx::FolderOf(mx::ProgramFolder()));
    const char* saved = std::getenv("CORVENDA_HOME");
    // Copied because the setenv below may invalidate the text that getenv returned.
    const std::string keep = saved ? saved : "";
    ::setenv("CORVENDA_HOME", mx::ToUtf8("/srv/数据").c_str(), 1);
    EXPECT_EQ(mx::DataRoot(), CString("/srv/数据"));
    ::unsetenv("CORVENDA_HOME");
    EXPECT_EQ(mx::DataRoot(), mx::InstallFolder());
    if (saved)
        ::setenv("CORVENDA_HOME", keep.c_str(), 1);
}

TEST(Wildcard, MatchesAsWindowsDoes)
{
    // "*.*" also matches a name without a dot, while "*." matches names without an extension. "?"
    // takes exactly one character, not one byte, so 中 fits it, 中中 does not, and an empty name
    // fails.
    struct Case
    {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "abc", true},
        {"*.*", "a.b.c", true},
        {"*", "", true},
        {"*.TXT", "read.txt", true},
        {"*.txt", "read.txt1", false},
        {"a?c", "abc", true},
        {"a?c", "a中c", true},
        {"a?c", "a中中c", false},
        {"报表*.ini", "报表1.INI", true},
        {"*.", "noext", true},
        {"*.", "has.ext", false},
        {"a*.*", "abc", true},
        {"?", "", false},
        {"\x81\x5C*", "\x81\x5C"
                      "x",
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mx::MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

TEST(FileFind, ListsMatchesIgnoringCaseAndEndsOnTheLast)
{
    const CString dir = MakeTestDir("find");
    for (const char* n : {"a.TXT", "b.txt", "c.dat", "中文.txt"})
        PutFile(dir + "/" + n, "12345");
    mx::CreateDirectories(dir + "/sub.txt");
    CFileFind ff;
    ASSERT_TRUE(ff.FindFile(dir + "\\*.txt"));
    std::vector<std::string> names;
    // FindNextFile moves to the next match and returns whether another follows. With four matches
    // it returns TRUE three times and then FALSE, so the name must be read after the call and
    // before testing the result; otherwise the last match is lost.
    BOOL more = TRUE;
    while (more) {
        more = ff.FindNextFile();
        names.push_back(std::string(ff.GetFileName()) + (ff.IsDirectory() ? "/" : ""));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a.TXT", "b.txt", "sub.txt/", "中文.txt"}));
    // The finder still stands on the last match, 中文.txt: the title drops the extension, and the
    // length is the five bytes of "12345".
    EXPECT_EQ(ff.GetFileTitle(), CString("中文"));
    EXPECT_EQ(ff.GetLength(), 5u);
    EXPECT_FALSE(ff.FindFile(dir + "/*.none"));
}

TEST(File, ReadWriteSeekRoundTrip)
{
    const CString dir = MakeTestDir("cfile");
    const CString name = dir + "\\数据.bin";
    {
        // No Close is called: leaving the scope normally must put the file in place. Leaving it by
        // an exception must not, as FailedReplacingWritesKeepTheOldFile checks.
        CFile f(name, CFile::modeCreate | CFile::modeWrite);
        f.Write("hello world", 11);
    }
    CFile f;
    ASSERT_TRUE(f.Open(name, CFile::modeReadWrite));
    EXPECT_EQ(f.GetLength(), 11u);
    // Skips "hello ", which leaves 5 of the 11 bytes. The 16-byte read returns those 5, and the
    // next one returns 0 at the end of the file instead of throwing.
    f.Seek(6, CFile::begin);
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
    f.SeekToEnd();
    f.Write("!", 1);
    f.Close();
    EXPECT_EQ(GetFile(name), "hello world!");

    CFileException e;
    CFile missing;
    EXPECT_FALSE(missing.Open(dir + "/none/x", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    // Open returns FALSE and fills in the exception object it is given, whereas the constructor
    // throws a pointer, which the catcher has to release with Delete.
    try {
        CFile thrown(dir + "/none/x", CFile::modeRead);
        ADD_FAILURE() << "no exception";
    } catch (CFileException* p) {
        EXPECT_EQ(p->m_cause, CFileException::fileNotFound);
        p->Delete();
    }
}

namespace {
// Renames still to be refused. FailingRename counts this down and afterwards reports success
// without renaming anything.
int g_failRenames = 0;
int FailingRename(const char*, const char*)
{
    if (g_failRenames > 0) {
        --g_failRenames;
        errno = EIO;
        return -1;
    }
    return 0;
}
// Acts as a full disk; the ENOSPC must reach the caller as ERROR_DISK_FULL.
ssize_t FailingWrite(int, const void*, size_t)
{
    errno = ENOSPC;
    return -1;
}
}  // namespace

TEST(File, FailedReplacingWritesKeepTheOldFile)
{
    const CString dir = MakeTestDir("torn");
    const CString name = dir + "/keep.txt";
    PutFile(name, "old");
    mx::OsTable t = {};
    t.write = FailingWrite;
    // SetOsTable returns the table it replaces, which is kept so that the real calls can be
    // brought back in the middle of the test.
    mx::OsTable saved = mx::SetOsTable(&t);
    EXPECT_FALSE(mx::WriteFile(name, "new contents"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DISK_FULL));
    {
        // A failed write caught by the caller: Close reports it, the old file stays.
        CFile f(name, CFile::modeCreate | CFile::modeWrite);
        try {
            f.Write("new", 3);
        } catch (CFileException* e) {
            e->Delete();
        }
        // With the real calls back, "more" can be written, but "new" is already lost. Close must
        // still throw, or a file missing its beginning would replace the old one.
        mx::SetOsTable(&saved);
        f.Write("more", 4);
        EXPECT_THROW(f.Close(), CFileException*);
        mx::SetOsTable(&t);
    }
    try {
        // An exception leaving the writer's scope: nothing is committed.
        CFile f(name, CFile::modeCreate | CFile::modeWrite);
        // The write itself works here, so it is the unwinding alone that must keep "half" from
        // replacing "old".
        mx::SetOsTable(&saved);
        f.Write("half", 4);
        throw 1;
    } catch (int) {
    }
    // Clearing the table drops the failing write, so the error now comes at the rename, the step
    // where the new contents would take over the name.
    t = {};
    t.rename = FailingRename;
    g_failRenames = 1;
    mx::SetOsTable(&t);
    {
        CFile f(name, CFile::modeCreate | CFile::modeWrite);
        f.Write("new", 3);
        try {
            f.Close();
            ADD_FAILURE() << "Close hid a failed rename";
        } catch (CFileException* e) {
            e->Delete();
        }
    }
    mx::SetOsTable(&saved);
    EXPECT_EQ(GetFile(name), "old");
    // No temporary is left behind.
    CFileFind ff;
    ASSERT_TRUE(ff.FindFile(dir + "/*"));
    int count = 0;
    for (BOOL more = TRUE; more;) {
        more = ff.FindNextFile();
        // Dot entries do not count, so the one entry expected is keep.txt; a temporary left by any
        // of the four failed attempts would raise the count.
        count += ff.IsDots() ? 0 : 1;
    }
    EXPECT_EQ(count, 1);
}

TEST(File, CopyMoveDeleteAndFolders)
{
    const CString dir = MakeTestDir("ops");
    PutFile(dir + "/a.txt", "A");
    PutFile(dir + "/b.txt", "B");
    // B.TXT reaches the existing b.txt, so TRUE, which forbids overwriting, makes the copy fail.
    // With FALSE the same call replaces the contents of b.txt.
    EXPECT_FALSE(CopyFile(dir + "/a.txt", dir + "/B.TXT", TRUE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
    EXPECT_EQ(GetFile(dir + "/b.txt"), "B");
    EXPECT_TRUE(CopyFile(dir + "/a.txt", dir + "/B.TXT", FALSE));
    EXPECT_EQ(GetFile(dir + "/b.txt"), "A");
    // MoveFile refuses an existing target and leaves the source alone, so a.txt is still there for
    // the next move.
    EXPECT_FALSE(MoveFile(dir + "/a.txt", dir + "/b.txt"));
    EXPECT_TRUE(MoveFile(dir + "/a.txt", dir + "/c.txt"));
    EXPECT_EQ(GetFileAttributes(dir + "/a.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(DeleteFile(dir + "/C.txt"));
    // The call above already removed c.txt under its other spelling.
    EXPECT_FALSE(DeleteFile(dir + "/c.txt"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    // CreateDirectory makes one level and needs the parent to exist. CreateDirectories makes x and
    // y together and also succeeds when they are already there.
    EXPECT_FALSE(CreateDirectory(dir + "/x/y", nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(mx::CreateDirectories(dir + "\\x\\y"));
    EXPECT_TRUE(mx::CreateDirectories(dir + "\\X\\y"));
    EXPECT_FALSE(CreateDirectory(dir + "/x", nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    // x still holds y, so it can be removed only after y has gone.
    EXPECT_FALSE(RemoveDirectory(dir + "/x"));
    EXPECT_TRUE(RemoveDirectory(dir + "/x/y"));
    EXPECT_TRUE(RemoveDirectory(dir + "/X"));

    char name[MAX_PATH];
    const UINT n = GetTempFileName(dir, "报表xyz", 0, name);
    EXPECT_NE(n, 0u);
    // Left counts bytes, and 报表 takes four of them in the system code page.
    EXPECT_EQ(mx::FileNameOf(name).Left(4), CString("报表"));
    EXPECT_NE(GetFileAttributes(name), INVALID_FILE_ATTRIBUTES);
    // The first call created its file, so the same prefix must get another number this time.
    EXPECT_NE(GetTempFileName(dir, "报表xyz", 0, name), n);
}
