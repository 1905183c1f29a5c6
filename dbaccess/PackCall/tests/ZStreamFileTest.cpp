// Guards the file form of the compressor against streams that do not inflate
// back to their source, wrong result codes, progress that skips or runs
// backwards, and failures that leave a half-written or replaced file behind.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "MxOs.h"
#include "ZStream.h"

namespace {

// Each test compresses memory into a file inside one shared folder, then checks the file's
// content, its mode or the result code. ReadAll and Inflate form the way back: the file's bytes go
// through a fresh CZStream, so a stream passes only when it yields the exact source. Probe
// collects the progress values through the virtual callback. The failure test installs a table
// with one failing OS call at a time and removes it before it looks at the disk.
std::string TestFolder()
{
    const char* tmp = std::getenv("MX_TEST_TMP");
    std::string dir = std::string(tmp ? tmp : "/tmp") + "/zfile";
    ::mkdir(dir.c_str(), 0700);
    return dir;
}

std::string ReadAll(const std::string& path)
{
    std::string s;
    mx::ReadWholeFile(path, s);
    return s;
}

// Uncompress hands over a buffer that is copied and then released with free. A failing call gives
// a marker text that equals none of the sources used here, so the comparison fails instead of the
// test crashing.
std::string Inflate(const std::string& z)
{
    CZStream c;
    void* out = nullptr;
    int n = 0;
    if (c.Uncompress(z.data(), static_cast<int>(z.size()), out, n) != 0)
        return "<corrupt>";
    std::string s(static_cast<const char*>(out), static_cast<size_t>(n));
    std::free(out);
    return s;
}

struct Probe : CZStream
{
    std::vector<int> seen;
    void OnProgress(int p) override { seen.push_back(p); }
};

// Random bytes do not shrink, so each 4096-byte input step yields output.
std::string Noise(size_t n)
{
    std::string s(n, '\0');
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    unsigned x = 12345;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return s;
}

TEST(ZStreamFile, WritesOneStreamThatInflatesToTheSource)
{
    const std::string dir = TestFolder();
    struct Case
    {
        std::string source;
        int level;
        // Lower bound for the number of progress calls: 20000 bytes in steps of 4096 need five,
        // since four steps cover only 16384.
        size_t minSteps;
    } cases[] = {
        {"", 6, 1},
        {"\xA1\xDA"
         "10.0.0.5\xA1\xAA",
         6, 1},
        {Noise(20000), 6, 5},
        {std::string(100000, 'a'), 9, 1},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/out.lok";
        Probe p;
        p.m_bProgress = TRUE;
        ASSERT_EQ(p.CompressToFile(c.source.data(), static_cast<int>(c.source.size()), path.c_str(), c.level), 0);
        EXPECT_EQ(Inflate(ReadAll(path)), c.source);
        // This has to be an ASSERT: back() below is undefined on an empty vector.
        ASSERT_GE(p.seen.size(), c.minSteps);
        for (size_t i = 1; i < p.seen.size(); ++i)
            EXPECT_LE(p.seen[i - 1], p.seen[i]);
        EXPECT_EQ(p.seen.back(), 100);
    }
}

TEST(ZStreamFile, ModeOfTheNewFile)
{
    // A file left by an earlier run is removed first, so the first call has to create it and the
    // second one has to replace it.
    const std::string path = TestFolder() + "/secret.lok";
    ::unlink(path.c_str());
    CZStream z;
    ASSERT_EQ(z.CompressToFile("abc", 3, path.c_str(), 6, 0600), 0);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A replaced file takes the new mode too: it may have been readable before.
    ::chmod(path.c_str(), 0644);
    ASSERT_EQ(z.CompressToFile("abcd", 4, path.c_str(), 6, 0600), 0);
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Inflate(ReadAll(path)), "abcd");
}

ssize_t FailingWrite(int, const void*, size_t)
{
    errno = ENOSPC;
    return -1;
}
int FailingRename(const char*, const char*)
{
    errno = EIO;
    return -1;
}

TEST(ZStreamFile, FailuresGiveTheirCodeAndLeaveTheOldFile)
{
    const std::string dir = TestFolder();
    const std::string path = dir + "/keep.lok";
    CZStream z;
    ASSERT_EQ(z.CompressToFile("old", 3, path.c_str(), 6), 0);
    const std::string before = ReadAll(path);
    const std::string src = Noise(10000);

    mx::OsTable writes{};
    writes.write = FailingWrite;
    mx::OsTable renames{};
    renames.rename = FailingRename;
    struct Case
    {
        const char* what;
        std::string file;
        int level;
        const mx::OsTable* table;
        int result;
    } cases[] = {
        {"missing folder", dir + "/no/such/folder/x.lok", 6, nullptr, -9},
        {"write fails", path, 6, &writes, -1},
        {"rename fails", path, 6, &renames, -1},
        {"bad level", path, 42, nullptr, Z_STREAM_ERROR},
    };
    for (const Case& c : cases) {
        mx::SetOsTable(c.table);
        const int r = z.CompressToFile(src.data(), static_cast<int>(src.size()), c.file.c_str(), c.level);
        // The real calls come back before the checks, so neither ReadAll nor the next case runs on
        // a failing table.
        mx::SetOsTable(nullptr);
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(ReadAll(path), before) << c.what;
    }
    // No temporary is left beside the target.
    int temporaries = 0;
    // rfind with start 0 matches only at the front of a name, so keep.lok itself is not counted.
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d))
            temporaries += std::string(e->d_name).rfind(".keep.lok.", 0) == 0;
        ::closedir(d);
    }
    EXPECT_EQ(temporaries, 0);
    EXPECT_EQ(z.CompressToFile(nullptr, 5, path.c_str(), 6), Z_STREAM_ERROR);
}

}  // namespace
