// Test support of the window tests (see UiTestSupport.h).
#include "UiTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "MxCodePage.h"
#include "MxGlobalMem.h"

void EnsureUiApp() { mx::ui::InitApplication(); }

std::string OutPath(const std::string& name) { return mx::ui::test::OutputFolder() + "/" + name; }

std::string TmpPath(const std::string& name)
{
    const char* t = std::getenv("MX_TEST_TMP");
    return std::string(t ? t : "/tmp") + "/" + name;
}

namespace {

std::string Made(const std::string& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(mx::ToUtf8(dir), ec);
    EXPECT_FALSE(ec) << dir << ": " << ec.message();
    return dir;
}

}  // namespace

std::string OutDir(const std::string& name) { return Made(OutPath(name)); }
std::string TmpDir(const std::string& name) { return Made(TmpPath(name)); }

std::string WindowText(HWND hWnd)
{
    std::string s(static_cast<size_t>(::GetWindowTextLength(hWnd)) + 1, '\0');
    s.resize(static_cast<size_t>(::GetWindowText(hWnd, s.data(), static_cast<int>(s.size()))));
    return s;
}

std::string ItemText(HWND hDlg, int nID) { return WindowText(::GetDlgItem(hDlg, nID)); }

std::string ClipboardText()
{
    std::string s;
    if (OpenClipboard(nullptr)) {
        if (HGLOBAL h = GetClipboardData(CF_TEXT)) {
            const char* p = static_cast<const char*>(GlobalLock(h));
            s.assign(p, strnlen(p, GlobalSize(h)));
            GlobalUnlock(h);
        }
        CloseClipboard();
    }
    return s;
}

void PutClipboardText(const std::string& gb)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL h = GlobalAlloc(GHND, gb.size() + 1);
    ASSERT_NE(h, nullptr);
    std::memcpy(GlobalLock(h), gb.c_str(), gb.size() + 1);
    GlobalUnlock(h);
    ASSERT_NE(SetClipboardData(CF_TEXT, h), nullptr);
    ASSERT_TRUE(CloseClipboard());
}
