// Guards against INI readers getting other answers than Windows gives them
// (truncation, lists, numbers, case, quotes) and against writes that lose
// comments or other sections.
#include <gtest/gtest.h>

#include <cstring>

#include "MxProfile.h"
#include "TestDir.h"

namespace {

// Keeps the NULs between list items, which a plain C string would stop at. Callers pass n + 1 to
// compare the NUL that closes the list as well.
std::string List(const char* buf, DWORD n) { return std::string(buf, n); }

// Writes the same Report.ini before each test, so a test may change or delete its contents without
// affecting the next one.
class Profile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = MakeTestDir("ini");
        file = dir + "/Report.ini";
        PutFile(file,
                "; header comment\r\n"
                "[Company]\r\n"
                "  Name = 中文公司  \r\n"
                "Quoted=\"  padded  \"\r\n"
                "Single='x'\r\n"
                "Half=\"x\r\n"
                "Empty=\r\n"
                "\r\n"
                "[Numbers]\r\n"
                "dec=42abc\r\n"
                "neg=-17\r\n"
                "hex=0x1F\r\n"
                "word=abc\r\n"
                "blank=\r\n");
    }
    CString dir, file;
};

}  // namespace

TEST_F(Profile, ValuesAreTrimmedUnquotedAndMatchedWithoutCase)
{
    char buf[64];
    // A key that is present but empty gives an empty text, not the default; the default is for a
    // missing key or section. A pair of quotes is removed and the blanks inside it stay, while a
    // lone opening quote belongs to the value.
    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"company", "NAME", "中文公司"},
        {"Company", "Quoted", "  padded  "},
        {"Company", "Single", "x"},
        {"Company", "Half", "\"x"},
        {"Company", "Empty", ""},
        {"Company", "Missing", "def"},
        {"Nosuch", "Name", "def"},
    };
    for (const Case& c : cases) {
        // The default loses its trailing blanks too: "def  " comes back as "def". The result is
        // the length without the NUL.
        const DWORD n = GetPrivateProfileString(c.section, c.key, "def  ", buf, sizeof buf, file);
        EXPECT_STREQ(buf, c.expected) << c.key;
        EXPECT_EQ(n, std::strlen(c.expected)) << c.key;
    }
}

TEST_F(Profile, BufferTruncationFollowsWindows)
{
    char buf[8];
    // The filler makes a missing terminator show up in the comparisons below.
    std::memset(buf, 'Z', sizeof buf);
    // Size 5 leaves 4 bytes for text, which is two characters of 2 bytes each, and size 1 leaves
    // room for the NUL alone.
    EXPECT_EQ(GetPrivateProfileString("Company", "Name", "", buf, 5, file), 4u);
    EXPECT_EQ(std::string(buf), "中文");
    EXPECT_EQ(GetPrivateProfileString("Company", "Name", "", buf, 1, file), 0u);
    EXPECT_EQ(buf[0], '\0');

    // Section names: full list, then cut to nSize - 2 with a double NUL.
    char names[64];
    // A null section name asks for the section names. Two names of 7 characters with their NULs
    // give n = 16, and the closing NUL is the 17th byte.
    DWORD n = GetPrivateProfileString(nullptr, nullptr, nullptr, names, sizeof names, file);
    EXPECT_EQ(List(names, n + 1), std::string("Company\0Numbers\0\0", 17));
    // The key is ignored when the section is null. Of 10 bytes, 8 hold "Company" and its NUL, and
    // the last two are the double NUL, so nothing of "Numbers" is left.
    n = GetPrivateProfileString(nullptr, "ignored", nullptr, names, 10, file);
    EXPECT_EQ(n, 8u);
    EXPECT_EQ(List(names, 10), std::string("Company\0N\0", 10).substr(0, 8) + std::string("\0\0", 2));
    // A null key asks for the key names of the section: 4 + 4 + 4 + 5 + 6 = 23 bytes, plus the
    // closing NUL.
    n = GetPrivateProfileString("Numbers", nullptr, nullptr, names, sizeof names, file);
    EXPECT_EQ(List(names, n + 1), std::string("dec\0neg\0hex\0word\0blank\0\0", 24));
    n = GetPrivateProfileString("None", nullptr, nullptr, names, sizeof names, file);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(List(names, 2), std::string("\0\0", 2));
}

TEST_F(Profile, IntegersParseAsWindowsDoes)
{
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "dec", 5, file), 42u);
    // The function returns an unsigned type, so a negative number has to be cast back.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Numbers", "neg", 5, file)), -17);
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "hex", 5, file), 31u);
    // Text without a leading number counts as 0, whereas an empty value, a missing key and a
    // missing file give the default.
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "word", 5, file), 0u);
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "blank", 5, file), 5u);
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "missing", 5, file), 5u);
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "missing", 5, dir + "/nofile.ini"), 5u);
}

TEST_F(Profile, WritesKeepCommentsAndOtherLines)
{
    // The line keeps the file's spelling "Name" although the call says "name", and loses the
    // blanks around the equals sign.
    EXPECT_TRUE(WritePrivateProfileString("company", "name", "新名", file));
    // A new key goes after the last key of its section, before the blank line that follows it.
    EXPECT_TRUE(WritePrivateProfileString("Company", "Added", "1", file));
    // A null value deletes one key; a null key, two calls further down, deletes the whole section
    // with its header.
    EXPECT_TRUE(WritePrivateProfileString("Numbers", "word", nullptr, file));
    EXPECT_TRUE(WritePrivateProfileString("New", "k", "v", file));
    EXPECT_TRUE(WritePrivateProfileString("Numbers", nullptr, nullptr, file));
    EXPECT_EQ(GetFile(file),
              "; header comment\r\n"
              "[Company]\r\n"
              "Name=新名\r\n"
              "Quoted=\"  padded  \"\r\n"
              "Single='x'\r\n"
              "Half=\"x\r\n"
              "Empty=\r\n"
              "Added=1\r\n"
              "\r\n"
              "[New]\r\n"
              "k=v\r\n");
}

TEST_F(Profile, SectionsReadAndReplaced)
{
    char buf[128];
    DWORD n = GetPrivateProfileSection("numbers", buf, sizeof buf, file);
    // The lines come back as key=value texts: 10 + 8 + 9 + 9 + 7 = 43 bytes with their NULs, and
    // the closing NUL makes 44.
    EXPECT_EQ(List(buf, n + 1), std::string("dec=42abc\0neg=-17\0hex=0x1F\0word=abc\0blank=\0\0", 44));
    // The list needs a double NUL at its end; the literal's own terminator supplies the second
    // one. All former keys of the section are replaced, not merged.
    EXPECT_TRUE(WritePrivateProfileSection("Numbers", "a=1\0b=2\0", file));
    n = GetPrivateProfileSection("Numbers", buf, sizeof buf, file);
    EXPECT_EQ(List(buf, n + 1), std::string("a=1\0b=2\0\0", 9));
    EXPECT_TRUE(WritePrivateProfileSection("Numbers", nullptr, file));
    EXPECT_EQ(GetPrivateProfileSection("Numbers", buf, sizeof buf, file), 0u);
    EXPECT_EQ(GetPrivateProfileInt("Company", "Missing", 3, file), 3u);
}

TEST(ProfileFile, NameWithoutFolderLiesInTheInstallationFolder)
{
    const CString dir = MakeTestDir("inst");
    // The file is expected in the parent of the program folder, so "Bin" itself must not receive
    // it. The override is cleared before the check so that it does not reach later tests.
    mx::SetProgramFolderForTest(dir + "/Bin");
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "V", "Template.ini"));
    mx::SetProgramFolderForTest("");
    EXPECT_EQ(GetFile(dir + "/Template.ini"), "[S]\r\nK=V\r\n");
}

TEST(ProfileFile, NewFileLineEndsFollowTheFile)
{
    const CString dir = MakeTestDir("eol");
    PutFile(dir + "/unix.ini", "[A]\nx=1\n");
    EXPECT_TRUE(WritePrivateProfileString("A", "y", "2", dir + "/unix.ini"));
    // The added line ends in LF because the lines already there do; a file made anew gets CR LF,
    // as the test above shows.
    EXPECT_EQ(GetFile(dir + "/unix.ini"), "[A]\nx=1\ny=2\n");
}

TEST(ProfileFile, ReadersSeeFilesReplacedBehindTheirBack)
{
    const CString dir = MakeTestDir("cache");
    const CString file = dir + "/Report.ini";
    char buf[8];
    // With equal sizes and rewrites in quick succession, a cache that compares sizes alone would
    // return the old value.
    for (const char* v : {"1", "2", "3"}) {
        PutFile(file, std::string("[A]\r\nk=") + v + "\r\n");  // same size each time
        GetPrivateProfileString("A", "k", "", buf, sizeof buf, file);
        EXPECT_STREQ(buf, v);
    }
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_EQ(GetPrivateProfileString("A", "k", "gone", buf, sizeof buf, file), 4u);
}

TEST(ProfileFile, FirstMatchingLineWins)
{
    const CString dir = MakeTestDir("first");
    const CString file = dir + "/Normal.rpn";
    // A key repeated within a section counts by its first line, so PAPERSIZE is 9 and not 8 or 7.
    // A key the first [PAPER] lacks is still looked up in the second.
    PutFile(file, "[PAPER]\r\nPAPERSIZE=9\r\npapersize=8\r\n[Other]\r\n[paper]\r\nORIENTATION=2\r\nPAPERSIZE=7\r\n");
    EXPECT_EQ(GetPrivateProfileInt("PAPER", "PAPERSIZE", 0, file), 9u);
    EXPECT_EQ(GetPrivateProfileInt("PAPER", "ORIENTATION", 0, file), 2u);  // in the second [paper]
    // The write changes the line that a read would find, in the second section, instead of adding
    // the key to the first.
    EXPECT_TRUE(WritePrivateProfileString("Paper", "Orientation", "1", file));
    EXPECT_EQ(GetFile(file), "[PAPER]\r\nPAPERSIZE=9\r\npapersize=8\r\n[Other]\r\n[paper]\r\nORIENTATION=1\r\nPAPERSIZE=7\r\n");
}
