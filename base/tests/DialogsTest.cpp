// Guards the progress, wait and about windows against a progress window that
// stays behind or steals the focus, a second wait dialog or a changed
// caption on a second start, numbers and texts shown in the wrong field, and
// a wait helper left running after its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include "AboutDlg.h"
#include "AnimateCtrl.h"
#include "GeneralDialog.h"
#include "MxCommCtrl.h"
#include "MxbaseRes.h"
#include "UiTestSupport.h"
#include "WaitDlg.h"

namespace {

// Drives the progress window, the wait dialog and the about box through real window handles and
// reads the results back from their controls. The wait dialog gets its orders in three ways:
// messages sent straight to it, the free helper functions, and text lines written into a pipe. The
// helper functions share one running dialog for the whole process, so the test that starts it also
// ends it and checks the state before, between and after.
class Dialogs : public CUiTest
{
};

TEST_F(Dialogs, ProgressWindowShowsTextBarAndAnimation)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "#32770", "主窗口", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(100, 100, 700, 500),
                               nullptr, 0));
    CGeneralDialog dlg(&owner);
    dlg.Begin(&owner, 1);
    ASSERT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_TRUE(::IsWindowVisible(dlg.GetDlgItem(IDC_GENERAL_PROGRESS)->m_hWnd));
    EXPECT_TRUE(dlg.SendDlgItemMessage(IDC_GENERAL_ANIMATE, ACM_ISPLAYING));
    CRect rcOwner, rcDlg;
    owner.GetWindowRect(&rcOwner);
    dlg.GetWindowRect(&rcDlg);
    EXPECT_NEAR(rcOwner.CenterPoint().x, rcDlg.CenterPoint().x, 2);  // centred on its parent
    EXPECT_NEAR(rcOwner.CenterPoint().y, rcDlg.CenterPoint().y, 2);

    dlg.SetTextGeneral("正在生成下年帐套: 科目余额", 3);
    EXPECT_EQ("正在生成下年帐套: 科目余额", ItemText(&dlg, IDC_GENERAL_TEXT));
    // 150 lies inside the range 0 to 200. PBM_GETRANGE with FALSE returns the upper limit, hence
    // 200 and not 0.
    dlg.SetRange(0, 200);
    dlg.SetPos(150);
    EXPECT_EQ(150, dlg.SendDlgItemMessage(IDC_GENERAL_PROGRESS, PBM_GETPOS));
    EXPECT_EQ(200, dlg.SendDlgItemMessage(IDC_GENERAL_PROGRESS, PBM_GETRANGE, FALSE));
    const std::string png = OutPath("ProgressWindow.png");
    EXPECT_TRUE(mx::ui::test::RenderToPng(dlg.m_hWnd, png.c_str()));
    dlg.ShowProgress(0);
    EXPECT_FALSE(::IsWindowVisible(dlg.GetDlgItem(IDC_GENERAL_PROGRESS)->m_hWnd));

    // Both handles are copied while the window lives, because the checks after End need the old
    // values to prove that the dialog and its animation child are really destroyed.
    const HWND hDlg = dlg.m_hWnd;
    const HWND hAnim = dlg.GetDlgItem(IDC_GENERAL_ANIMATE)->m_hWnd;
    dlg.End();
    EXPECT_FALSE(::IsWindow(hDlg));
    EXPECT_FALSE(::IsWindow(hAnim));
    EXPECT_EQ(owner.m_hWnd, ::GetFocus());
    owner.DestroyWindow();
}

TEST_F(Dialogs, ProgressWindowWithoutParentOrBar)
{
    CGeneralDialog dlg(nullptr);
    dlg.Begin(nullptr, 0);
    ASSERT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(dlg.GetDlgItem(IDC_GENERAL_PROGRESS)->m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(dlg.GetDlgItem(IDC_GENERAL_TEXT)->m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(dlg.GetDlgItem(IDC_GENERAL_ANIMATE)->m_hWnd));
    const HWND hDlg = dlg.m_hWnd;
    dlg.End();
    EXPECT_FALSE(::IsWindow(hDlg));
}

TEST_F(Dialogs, WaitDialogFieldsByKind)
{
    CWaitDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_WAITDLG, nullptr));
    // The rows run in order on one dialog, so each row sees what the earlier ones left. The last
    // row depends on that: kind 9 is unknown and must change nothing, so the done field still
    // shows "第3页" from the kind 1 row. Negative numbers show as dots, as -1 and -5 do.
    const struct
    {
        int kind;
        LPARAM number;
        const char* text;  // for kinds 0 to 2
        int field;         // 0: the caption
        const char* shown;
    } cases[] = {
        {3, -1, nullptr, IDC_WAIT_DONE, "......"},
        {4, 250, nullptr, IDC_WAIT_TOTAL, "250"},
        {3, 17, nullptr, IDC_WAIT_DONE, "17"},
        {4, -5, nullptr, IDC_WAIT_TOTAL, "......"},
        {1, 0, "第3页", IDC_WAIT_DONE, "第3页"},
        {2, 0, "共10页", IDC_WAIT_TOTAL, "共10页"},
        {0, 0, "正在打印", 0, "正在打印"},
        {9, 1, nullptr, IDC_WAIT_DONE, "第3页"},
    };
    for (const auto& c : cases) {
        // One LPARAM carries either a text pointer or a number, and the kind tells the dialog
        // which. SendMessage returns after the message is handled, so the field can be read at
        // once.
        dlg.SendMessage(WM_WAITDLG_MSG, static_cast<WPARAM>(c.kind),
                        c.text ? reinterpret_cast<LPARAM>(c.text) : c.number);
        EXPECT_EQ(c.shown, c.field ? ItemText(&dlg, c.field) : WindowText(&dlg)) << c.kind;
    }
    EXPECT_TRUE(dlg.SendDlgItemMessage(IDC_WAIT_ANIMATE, ACM_ISPLAYING));  // plays by itself
    dlg.CenterWindow();
    const std::string png = OutPath("WaitDialog.png");
    EXPECT_TRUE(mx::ui::test::RenderToPng(dlg.m_hWnd, png.c_str()));
    dlg.DestroyWindow();
}

TEST_F(Dialogs, WaitHelperStartsOnceTakesTextsAndEnds)
{
    EndWaitDlg();  // nothing runs: only forgets
    EXPECT_FALSE(IsWaitDlgRunning());
    SetWaitDlgMsg(3, 5);  // before a start: nothing
    CString caption, done, total;
    EXPECT_FALSE(GetWaitDlgTexts(caption, done, total));

    StartWaitDlg(nullptr, "正在准备打印数据");
    ASSERT_TRUE(IsWaitDlgRunning());
    ASSERT_TRUE(GetWaitDlgTexts(caption, done, total));
    EXPECT_STREQ("正在准备打印数据", caption);
    // Six dashes stand in both fields until the first order for them arrives.
    EXPECT_STREQ("------", done);
    EXPECT_STREQ("------", total);

    StartWaitDlg(nullptr, "第二个");  // a second start changes nothing
    SetWaitDlgMsg(3, -1L);
    SetWaitDlgMsg(4, 250L);
    ASSERT_TRUE(GetWaitDlgTexts(caption, done, total));
    EXPECT_STREQ("正在准备打印数据", caption);
    EXPECT_STREQ("......", done);
    EXPECT_STREQ("250", total);

    SetWaitDlgMsg(1, "3\\10 页");  // texts go by value, trail bytes and backslashes included
    SetWaitDlgMsg(0, "预览");
    // The empty text clears the total, while the null text must leave the done field alone. The
    // text sent with kind 3 aims at the same field, so "3\10 页" surviving there proves that both
    // were dropped.
    SetWaitDlgMsg(2, "");
    SetWaitDlgMsg(1, static_cast<const char*>(nullptr));
    SetWaitDlgMsg(3, "不是数字");  // a text for a number kind is ignored
    ASSERT_TRUE(GetWaitDlgTexts(caption, done, total));
    EXPECT_STREQ("预览", caption);
    EXPECT_STREQ("3\\10 页", done);
    EXPECT_STREQ("", total);

    EndWaitDlg();
    EXPECT_FALSE(IsWaitDlgRunning());
    SetWaitDlgMsg(4, 1L);  // after the end: nothing
    EXPECT_FALSE(GetWaitDlgTexts(caption, done, total));

    StartWaitDlg(nullptr, nullptr);  // a later start makes a new one
    ASSERT_TRUE(IsWaitDlgRunning());
    ASSERT_TRUE(GetWaitDlgTexts(caption, done, total));
    EXPECT_STREQ("------", done);
    EndWaitDlg();
    EXPECT_FALSE(IsWaitDlgRunning());
}

TEST(WaitChannel, HexRoundTripAndHostileLines)
{
    // The last text is built with an explicit length of 3, since its leading NUL would otherwise
    // end it at once.
    const std::string texts[] = {"", "abc", "中文\\|", std::string("\0\n\xFF", 3)};
    for (const auto& t : texts) {
        // Starts non-empty so that the round trip of "" must clear it.
        std::string back = "x";
        ASSERT_TRUE(mxbase::BytesOfHex(mxbase::HexOf(t), back));
        EXPECT_EQ(t, back);
    }
    // An empty line is refused here although the empty text passes above, so HexOf must write
    // something for an empty text.
    for (const char* bad : {"", "A", "ABC", "GG", "0x12", " 41"}) {
        std::string back;
        EXPECT_FALSE(mxbase::BytesOfHex(bad, back)) << bad;
    }
    EXPECT_EQ("T 1 4142\n", mxbase::WaitTextLine(1, "AB"));
    EXPECT_EQ("N 4 -1\n", mxbase::WaitNumberLine(4, -1));
}

TEST_F(Dialogs, WaitDialogIgnoresMalformedOrders)
{
    int fds[2];
    ASSERT_EQ(0, ::pipe(fds));
    CWaitDialog dlg;
    dlg.SetChannel(fds[0], -1);
    ASSERT_TRUE(dlg.Create(IDD_WAITDLG, nullptr));
    // The first order sets 12. The following ones are bad by number size, trailing letter, hex
    // digit, kind, form and length, and must neither overwrite the 12 nor stop the reader before
    // the valid T 2 order.
    const std::string orders = "N 3 12\nN 3 99999999999\nN 4 7x\nT 1 4G\nT 7 41\nX\n" + std::string(9000, 'z') +
                               "\nT 2 CDEAB3C9\nN 3\n";
    ASSERT_EQ(static_cast<ssize_t>(orders.size()), ::write(fds[1], orders.data(), orders.size()));
    // Orders are handled in sequence, so once the total has changed, the bad lines before it have
    // been read too.
    EXPECT_TRUE(mx::ui::PumpUntil([&] { return ItemText(&dlg, IDC_WAIT_TOTAL) != "------"; }, 5000));
    EXPECT_EQ("12", ItemText(&dlg, IDC_WAIT_DONE));
    EXPECT_EQ("完成", ItemText(&dlg, IDC_WAIT_TOTAL));
    ::close(fds[1]);  // the starting program went away: the dialog ends
    dlg.DestroyWindow();
    ::close(fds[0]);
}

TEST_F(Dialogs, AboutBox)
{
    std::string caption;
    bool defaultFocused = false;
    // The script runs while DoModal is waiting, so it must be set first, and its click on OK is
    // what lets DoModal return.
    mx::ui::test::SetDialogScript(IDD_ABOUTBOX, [&](CWnd* pDlg) {
        caption = WindowText(pDlg);
        defaultFocused = ::GetFocus() == pDlg->GetDlgItem(IDOK)->m_hWnd;
        const std::string png = OutPath("AboutBox.png");
        EXPECT_TRUE(mx::ui::test::RenderToPng(pDlg->m_hWnd, png.c_str()));
        mx::ui::test::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
    });
    CAboutDlg dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("翎澈财务软件", caption);
    EXPECT_TRUE(defaultFocused);
    EXPECT_STREQ("翎澈财务软件", dlg.m_strCaption);
}

}  // namespace
