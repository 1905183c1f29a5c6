// Guards against temporary wrappers (FromHandle) that crash the program when it ends or delete what they only wrap.
#include <cstdlib>

#include "Controls.h"
#include "DC.h"
#include "Menu.h"
#include "UiTestSupport.h"

namespace {

// Leaves a temporary wrapper of every kind behind, with windows still open
// and the Qt application alive, as a program that simply returns from main.
[[noreturn]] void LeaveTemporariesAndExit()
{
    EnsureUiApp();
    HWND h = CreateWindowEx(0, "#32770", "退出", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr, nullptr, nullptr);
    CWnd::FromHandle(h);
    CDC* dc = CDC::FromHandle(GetDC(h));
    CPen::FromHandle(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc->SelectObject(CBrush::FromHandle(CreateSolidBrush(RGB(255, 0, 0))));
    CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    CBitmap bm;
    bm.CreateCompatibleBitmap(dc, 8, 8);
    CBitmap::FromHandle(static_cast<HBITMAP>(bm.Detach()));
    CMenu::FromHandle(CreatePopupMenu());
    CImageList::FromHandle(ImageList_Create(16, 16, ILC_COLOR24, 0, 4));
    std::exit(0);  // static destructors run now
}

}  // namespace

TEST(TempObjects, AProgramLeavingTemporaryWrappersEndsNormally)
{
    // The child is this test program run again for this test alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LeaveTemporariesAndExit(), ::testing::ExitedWithCode(0), "");
}

TEST(TempObjects, DeletingAnObjectThatHasATemporaryWrapperSucceedsOnce)
{
    EnsureUiApp();
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ h = pen.m_hObject;
    CGdiObject* temp = CGdiObject::FromHandle(h);
    ASSERT_NE(temp, &pen);
    EXPECT_FALSE(temp->DeleteObject());  // a wrapper of the moment owns nothing
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_FALSE(::DeleteObject(h));  // already gone
}
