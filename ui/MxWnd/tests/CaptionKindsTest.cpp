// Guards against a caption kind's row that says the wrong thing: a strip of
// one kind that takes another kind's buttons, parent styles, height, message
// handling or click behaviour. Every kind is attached to the same dialog and
// checked against this test's own table.
#include "MxWndTestSupport.h"

namespace {

using mx::ui::PumpMessages;

// What one kind must do, written independently of the library's table.
struct KindCase
{
    MxCaptionKind kind;
    const char* lpszClass;
    int nExtra;           // strip height above SM_CYCAPTION
    DWORD dwParentStyle;  // parent style & kStyleMask right after attaching
    bool bClose, bMinimize;
    bool bToolWindow;      // the strip is a tool window
    bool bSwallowsUser;    // WM_USER + 1 never reaches the dialog
    bool bTitleDrags;      // a click on the title drags the dialog
    WPARAM nIconDblClk;    // system command of a double click on the icon
    WPARAM nTitleDblClk;   // ... on the title
    bool bSystemMenu;      // a right click opens the dialog's system menu
    bool bRightTrimsMove;  // ... without its move item
};

constexpr DWORD kStyleMask = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;

// The test dialog is the middle template: caption, system menu, both boxes
// and a sizing frame.
const KindCase kCases[] = {
    {MxCaptionKind::Query, "MxLTitleWnd", 0, WS_BORDER, true, false, false, true, true, 0, 0, false, false},
    {MxCaptionKind::Middle, "MxMTitleWnd", 1, WS_BORDER | WS_THICKFRAME, true, true, false, true, true, SC_CLOSE, 0,
     true, false},
    {MxCaptionKind::Result, "MxRTitleWnd", 2, WS_BORDER | WS_THICKFRAME, true, true, false, true, false, SC_CLOSE,
     SC_MINIMIZE, true, true},
    {MxCaptionKind::Sheet, "MxSTitleWnd", 1, WS_BORDER, false, false, false, true, true, 0, 0, false, false},
    {MxCaptionKind::Plain, "MxTitleWnd", 6, WS_THICKFRAME | WS_MAXIMIZEBOX, false, false, true, false, false, 0, 0,
     false, false},
};

using HostDlg = CRecordingDialog<CDialog>;

class CaptionKinds : public MxWndFixture
{
};

// Sends a click to the strip and answers the system command or drag that
// reached the dialog (0 when none did).
UINT Sent(HostDlg& dlg, CMxCaptionWnd* strip, UINT message, int x, UINT expect, WPARAM wParam)
{
    dlg.m_log.clear();
    strip->SendMessage(message, MK_LBUTTON, MAKELPARAM(x, 8));
    PumpMessages();
    return dlg.Saw(expect, wParam) ? 1 : 0;
}

TEST_F(CaptionKinds, EveryKindDoesWhatItsRowSays)
{
    static_assert(std::size(kCases) == kMxCaptionKinds, "one case per kind");
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.lpszClass);
        HostDlg dlg(IDD_TMIDDLE, nullptr);
        ASSERT_TRUE(dlg.Create(IDD_TMIDDLE));
        CMxCaptionWnd* strip = nullptr;
        MxAttachCaption(strip, c.kind, &dlg);
        ASSERT_TRUE(strip && strip->m_hWnd);
        EXPECT_EQ(strip->Kind(), c.kind);
        EXPECT_EQ(dlg.GetStyle() & kStyleMask, c.dwParentStyle);
        EXPECT_EQ(StripOf(&dlg, c.lpszClass), strip->m_hWnd);
        EXPECT_EQ((strip->GetExStyle() & WS_EX_TOOLWINDOW) != 0, c.bToolWindow);

        dlg.ShowWindow(SW_SHOW);
        PumpMessages();
        CRect rc;
        strip->GetWindowRect(&rc);
        EXPECT_EQ(rc.Height(), ::GetSystemMetrics(SM_CYCAPTION) + c.nExtra);
        EXPECT_EQ(!strip->CloseRect().IsRectEmpty(), c.bClose);
        EXPECT_EQ(!strip->MinimizeRect().IsRectEmpty(), c.bMinimize);
        EXPECT_TRUE(strip->MaximizeRect().IsRectEmpty());

        dlg.m_log.clear();
        dlg.SendMessage(WM_USER + 1, 0, 0);
        EXPECT_EQ(!dlg.Saw(WM_USER + 1), c.bSwallowsUser);

        EXPECT_EQ(Sent(dlg, strip, WM_LBUTTONDOWN, 100, WM_NCLBUTTONDOWN, HTCAPTION) != 0, c.bTitleDrags);
        for (WPARAM cmd : {SC_CLOSE, SC_MINIMIZE}) {
            EXPECT_EQ(Sent(dlg, strip, WM_LBUTTONDBLCLK, 8, WM_SYSCOMMAND, cmd) != 0, cmd == c.nIconDblClk) << cmd;
            EXPECT_EQ(Sent(dlg, strip, WM_LBUTTONDBLCLK, 100, WM_SYSCOMMAND, cmd) != 0, cmd == c.nTitleDblClk) << cmd;
        }
        if (c.bSystemMenu) {
            mx::ui::test::QueuePopupMenuAnswer(SC_MINIMIZE);
            EXPECT_EQ(Sent(dlg, strip, WM_RBUTTONUP, 100, WM_SYSCOMMAND, SC_MINIMIZE), 1u);
            HMENU sys = ::GetSystemMenu(dlg.m_hWnd, FALSE);
            EXPECT_EQ(::GetMenuState(sys, SC_MOVE, MF_BYCOMMAND) == static_cast<UINT>(-1), c.bRightTrimsMove);
        }
        dlg.DestroyWindow();
        MxDropCaption(strip);
    }
}

}  // namespace
