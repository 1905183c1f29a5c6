// Guards against libraries named the Windows way not loading, functions not
// found, use counts that close a library too early, and string resources
// looked up in the wrong module or after their library is gone.
#include <gtest/gtest.h>

#include "MxError.h"
#include "MxLibrary.h"
#include "MxPath.h"
#include "MxResource.h"
#include "MxResourceScope.h"

namespace {

struct ProgramStrings
{
    ProgramStrings() { mx::RegisterStringTable(MX_THIS_MODULE(), {{100, "程序的文字"}, {300, "程序独有"}}); }
} s_programStrings;

using AddFn = int (*)(int, int);

}  // namespace

TEST(Library, LoadsByWindowsNameAndCountsUses)
{
    HMODULE h = LoadLibrary("mxcoretestlib.DLL");
    ASSERT_NE(h, nullptr) << GetLastError();
    EXPECT_EQ(GetModuleHandle("MxCoreTestLib.dll"), h);
    EXPECT_EQ(LoadLibrary("MXCORETESTLIB.dll"), h);
    EXPECT_EQ(LoadLibrary("MxCoreTestLib.ocx"), h);  // a control library by its Windows name
    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(mx::FindLibrary("MxCoreTestLib.OCX"), mx::FindLibrary("MxCoreTestLib.dll"));
    auto add = reinterpret_cast<AddFn>(GetProcAddress(h, "MxCoreTestAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(GetProcAddress(h, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileName(h, path, sizeof path), 0u);
    EXPECT_EQ(mx::FileNameOf(path), CString("libMxCoreTestLib.so"));
    EXPECT_EQ(mx::FolderOf(path), mx::ProgramFolder());
    char tiny[4];
    EXPECT_EQ(GetModuleFileName(nullptr, tiny, sizeof tiny), 4u);
    EXPECT_EQ(tiny[3], '\0');

    EXPECT_TRUE(FreeLibrary(h));  // one use left: still loaded
    auto calls = reinterpret_cast<int (*)()>(GetProcAddress(h, "MxCoreTestCalls"));
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(calls(), 1);
    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(GetModuleHandle("MxCoreTestLib.dll"), nullptr);
    EXPECT_FALSE(FreeLibrary(h));
    EXPECT_EQ(LoadLibrary("NoSuchLib.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST(Library, LinkedLibrariesAreModulesToo)
{
    // PlatformCore is linked, not loaded by name: it still has a handle,
    // the same one its own code gets, and FreeLibrary cannot close it.
    HMODULE core = GetModuleHandle("PlatformCore.dll");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(mx::ModuleOfAddress(reinterpret_cast<const void*>(&GetLastError)), core);
    EXPECT_NE(core, GetModuleHandle(nullptr));
    EXPECT_FALSE(FreeLibrary(core));
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileName(core, path, sizeof path), 0u);
    EXPECT_EQ(mx::FileNameOf(path), CString("libPlatformCore.so"));
    EXPECT_EQ(GetProcAddress(core, "NoSuchFunction"), nullptr);
}

TEST(Resource, ChainSearchesCurrentThenProgramThenLibraries)
{
    EXPECT_EQ(MX_THIS_MODULE(), AfxGetInstanceHandle());
    CString s;
    EXPECT_TRUE(s.LoadString(100));
    EXPECT_EQ(s, CString("程序的文字"));
    EXPECT_FALSE(s.LoadString(200));

    HMODULE lib = LoadLibrary("MxCoreTestLib.dll");
    ASSERT_NE(lib, nullptr);
    EXPECT_TRUE(s.LoadString(200));  // found further down the chain
    EXPECT_EQ(s, CString("只在库里"));
    EXPECT_TRUE(s.LoadString(100));
    EXPECT_EQ(s, CString("程序的文字"));  // the program comes first

    AfxSetResourceHandle(lib);
    EXPECT_EQ(AfxGetResourceHandle(), lib);
    EXPECT_TRUE(s.LoadString(100));
    EXPECT_EQ(s, CString("库里的文字"));
    EXPECT_TRUE(s.LoadString(300));  // then the program
    EXPECT_EQ(AfxFindStringResourceHandle(300), AfxGetInstanceHandle());

    char buf[5];
    EXPECT_EQ(LoadString(lib, 100, buf, sizeof buf), 4);  // cut on a character boundary
    EXPECT_STREQ(buf, "库里");
    EXPECT_EQ(LoadString(lib, 300, buf, sizeof buf), 0);

    FreeLibrary(lib);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_FALSE(s.LoadString(200));
    AfxSetResourceHandle(nullptr);
}

// A scope searches its module first while it lives and then puts back the
// module that was current before it, a nested scope's included; a null
// module switches nothing.
TEST(Resource, AScopeSearchesItsModuleFirstAndPutsThePreviousBack)
{
    HMODULE lib = LoadLibrary("MxCoreTestLib.dll");
    ASSERT_NE(lib, nullptr);
    CString s;
    {
        const mx::CResourceScope scope(lib);
        EXPECT_EQ(AfxGetResourceHandle(), lib);
        EXPECT_TRUE(s.LoadString(100));
        EXPECT_EQ(s, CString("库里的文字"));
        {
            const mx::CResourceScope inner(AfxGetInstanceHandle());
            EXPECT_TRUE(s.LoadString(100));
            EXPECT_EQ(s, CString("程序的文字"));
            const mx::CResourceScope none(nullptr);
            EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
        }
        EXPECT_EQ(AfxGetResourceHandle(), lib);
    }
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_TRUE(s.LoadString(100));
    EXPECT_EQ(s, CString("程序的文字"));
    FreeLibrary(lib);
    AfxSetResourceHandle(nullptr);
}
