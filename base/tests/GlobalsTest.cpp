// Guards the session globals against wrong start values, a root folder that
// is not the program folder's parent, control files that fail silently or
// give the wrong message, and state left behind after CGlobals is deleted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

mx::CMessageBoxResponder::FailureCallback Fail()
{
    return [](const CString& p) { ADD_FAILURE() << p.GetString(); };
}

// MX_BIN_DIR takes precedence; without it the running program's own folder serves. The test has to
// call this before it sets the fake program folder, or the fallback would name the fake folder and
// the links would point at themselves.
std::string BinDir()
{
    const char* bin = std::getenv("MX_BIN_DIR");
    return bin ? bin : mx::OsPath(mx::ProgramFolder().GetString());
}

const char kFormPrinter[] = "加载文件:FORMPRINTER.DLL失败!\n\n程序运行时可能会导致不可预料的错误!";
const char kMxForm[] = "加载文件:MXFORM.OCX失败!\n\n程序运行时可能会导致不可预料的错误!";
const char kMxGrid[] = "加载文件:MXGRID.OCX失败!\n\n程序运行时可能会导致不可预料的错误!";

// messages is the complement of libraries, in the order FormPrinter, MxForm, MxGrid. With
// libMxGrid.so alone in the folder, the first two are reported. The texts name DLL and OCX files
// although the folder holds .so files.
struct FolderCase
{
    // Becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    std::vector<const char*> libraries;  // of the build, linked into the fake program folder
    std::vector<const char*> messages;   // in their order
};

class GlobalsTest : public ::testing::TestWithParam<FolderCase>
{
protected:
    // The folder override outlives the test object, so it is cleared here, where googletest also
    // comes after a failed ASSERT.
    void TearDown() override { mx::SetProgramFolderForTest(""); }
};

TEST(GlobalsStart, ValuesBeforeAnythingSetsThem)
{
    EXPECT_EQ(nullptr, g_pDB);
    // The ids in the session record start at -1, but g_lAccountId starts at 0, so one test for
    // "not set" does not fit both.
    EXPECT_EQ(-1, g_pRegisteInfo.lAccountId);
    EXPECT_EQ(-1, g_pRegisteInfo.lUserId);
    EXPECT_EQ(-1, g_pRegisteInfo.lModulId);
    EXPECT_EQ(-1, g_pRegisteInfo.lInAuthId);
    EXPECT_EQ(0, g_pRegisteInfo.nLogMode);
    EXPECT_TRUE(g_pRegisteInfo.sMachine.IsEmpty());
    EXPECT_EQ(0, g_lAccountId);
    EXPECT_EQ(1, g_nLine);
    EXPECT_EQ(1, g_bSybaseOrSql);
    EXPECT_STREQ("2.7", g_lpszVersion);
    EXPECT_EQ(nullptr, g_lpArgument);
    EXPECT_EQ(nullptr, g_lpLogonUserInfo);
    EXPECT_EQ(nullptr, g_lpHead);
    EXPECT_EQ(nullptr, g_lpszAppRootPath);
    EXPECT_EQ(nullptr, g_pGlobals);
}

// The program D:\A\B\Bin\MxErp.exe registers from D:\A\B\Bin and leaves
// D:\A\B as the root; missing libraries of the build each give their message
// and the start-up goes on.
TEST_P(GlobalsTest, RegistersFromTheProgramFolderAndKeepsItsParent)
{
    const FolderCase& c = GetParam();
    const std::string base = dbtest::TempFolder("globals");
    const std::string bin = base + "/A/B/Bin";
    std::filesystem::create_directories(bin);
    for (const char* lib : c.libraries)
        std::filesystem::create_symlink(BinDir() + "/" + lib, bin + "/" + lib);
    mx::SetProgramFolderForTest(mx::SysPath(bin).GetString());

    mx::CMessageBoxResponder responder(Fail());
    // The answers must be queued before the constructor runs, because it shows its boxes while
    // registering. A box beyond the expected number finds no answer and is reported through
    // Fail().
    for (size_t i = 0; i < c.messages.size(); ++i)
        responder.Push(IDOK);
    auto* globals = new CGlobals(nullptr);
    ASSERT_EQ(c.messages.size(), responder.Boxes().size());
    for (size_t i = 0; i < c.messages.size(); ++i)
        EXPECT_STREQ(c.messages[i], responder.Boxes()[i].text.GetString()) << i;

    EXPECT_STREQ(mx::SysPath(base + "/A/B").GetString(), g_lpszAppRootPath);
    ASSERT_NE(nullptr, g_pDB);
    // Constructing CGlobals creates g_pDB but selects no database; the user record below likewise
    // exists with its texts still null.
    EXPECT_EQ(nullptr, CMqCwDB::DBCurrDB());
    ASSERT_NE(nullptr, g_lpHead);
    EXPECT_EQ(18, g_lpHead->byRowHeight);
    EXPECT_STREQ("宋体", g_lpHead->szFontName);
    EXPECT_EQ(9, g_lpHead->byFontSize);
    EXPECT_EQ(0, g_lpHead->nColCount);
    EXPECT_EQ(nullptr, g_lpHead->pnColWidth);
    EXPECT_EQ(nullptr, g_lpHead->ppszColTitle);
    EXPECT_EQ(0u, g_lpHead->nHolderId);
    ASSERT_NE(nullptr, g_lpLogonUserInfo);
    EXPECT_EQ(nullptr, g_lpLogonUserInfo->lpszUserName);
    EXPECT_EQ(nullptr, g_lpLogonUserInfo->lpszPassWord);
    EXPECT_EQ(nullptr, g_lpLogonUserInfo->lpszAuth);
    EXPECT_EQ(0, g_tmLogonTime.wYear);

    // Fills in what a session would hold, so that the deletion is checked against set pointers and
    // not just against ones that were null already.
    g_lpLogonUserInfo->lpszUserName = MxbaseNewText("主管");
    g_lpLogonUserInfo->lpszAuth = MxbaseNewText("YN", 256);
    g_lpszMqZwDBPath = MxbaseNewText("x");
    // This name is a local array, not heap memory, so deleting CGlobals may clear the pointer but
    // must not free it.
    char name[] = "book";
    g_lpszMqZwDBName = name;
    delete globals;
    EXPECT_EQ(nullptr, g_lpszMqZwDBName);
    EXPECT_EQ(nullptr, g_pDB);
    EXPECT_EQ(nullptr, g_lpHead);
    EXPECT_EQ(nullptr, g_lpLogonUserInfo);
    EXPECT_EQ(nullptr, g_lpszMqZwDBPath);
    EXPECT_EQ(nullptr, g_lpszAppRootPath);
    EXPECT_EQ(1, g_nLine);
    EXPECT_STREQ("2.7", g_lpszVersion);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GlobalsTest,
    ::testing::Values(FolderCase{"grid", {"libMxGrid.so"}, {kFormPrinter, kMxForm}},
                      FolderCase{"printer", {"libFormPrinter.so", "libMxGrid.so"}, {kMxForm}},
                      FolderCase{"empty", {}, {kFormPrinter, kMxForm, kMxGrid}}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.what); });

TEST(GlobalsText, NewTextPadsToItsBufferSize)
{
    char* p = MxbaseNewText("YNY", 256);
    EXPECT_STREQ("YNY", p);
    EXPECT_EQ('\0', p[255]);
    delete[] p;
    // Null gives an allocated empty text, not a null pointer, so the caller owns a buffer here too
    // and releases it with delete[].
    p = MxbaseNewText(nullptr);
    EXPECT_STREQ("", p);
    delete[] p;
}

}  // namespace
