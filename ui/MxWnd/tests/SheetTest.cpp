// Guards against a skinned property sheet that keeps the system caption or
// leaves its own and its pages' push buttons system-drawn.
#include "MxPropertySheet.h"
#include "MxWndTestSupport.h"

namespace {

class MxSheet : public MxWndFixture
{
};

TEST_F(MxSheet, SheetGetsItsStripAndOwnerDrawnButtons)
{
    DLGTEMPLATEDATA t;
    t.nID = 7110;
    t.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    t.cx = 200, t.cy = 100;
    t.lpszCaption = "基本信息";
    t.items = {DlgLText("单位名称:", -1, 10, 12, 50, 10), DlgEditText(1201, 64, 10, 120, 12),
               DlgPushButton("选择", 1202, 64, 30, 40, 14), DlgControl("", 1203, "BUTTON", BS_OWNERDRAW, 110, 30, 40, 14)};
    mx::ui::AddDialogTemplate(nullptr, t);

    CMxPropertyPage page(7110);
    CMxPropertySheet sheet("帐套参数");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    mx::ui::PumpMessages();
    ASSERT_TRUE(sheet.GetCaptionWnd());
    EXPECT_TRUE(StripOf(&sheet, "MxSTitleWnd"));
    EXPECT_EQ(sheet.GetStyle() & WS_CAPTION, WS_BORDER);
    CWnd* ok = sheet.GetDlgItem(IDOK);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    ASSERT_TRUE(page.GetSafeHwnd());
    EXPECT_EQ(page.GetDlgItem(1202)->GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_NE(page.GetDlgItem(1203)->GetStyle() & BS_BITMAP, 0u);
    EXPECT_TRUE(CMxPropertyPage::classCMxPropertyPage.IsDerivedFrom(RUNTIME_CLASS(CPropertyPage)));
    sheet.DestroyWindow();
}

}  // namespace
