// Guards against caption strips and dialog bases that lay a dialog out wrongly,
// send the wrong system commands, or lose the dialog's own messages.
#include "MxResource.h"
#include "MxWndTestSupport.h"
#include "RealInput.h"

namespace {

using mx::ui::PumpMessages;

// Base for the expected strip heights: a query strip is exactly this high, a result strip 2 pixels
// higher and a plain one 6 higher.
int Cap() { return ::GetSystemMetrics(SM_CYCAPTION); }

class Caption : public MxWndFixture
{
};

using QueryDlg = CRecordingDialog<CMxQueryDialog>;
using MiddleDlg = CRecordingDialog<CMxMiddleDialog>;
using ResultDlg = CRecordingDialog<CMxResultDialog>;

// Takes positions after Create and again after the first show, because the layout waits for that
// show.
TEST_F(Caption, QueryDialogIsLaidOutOnceBelowItsStrip)
{
    QueryDlg dlg(IDD_TQUERY, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_TQUERY));
    // Both rectangles have to be read before ShowWindow, since showing moves the controls and
    // resizes the window.
    CRect before, okBefore = ChildRectOf(&dlg, IDOK);
    dlg.GetWindowRect(&before);
    dlg.ShowWindow(SW_SHOW);
    PumpMessages();

    CRect after;
    dlg.GetWindowRect(&after);
    // The window grows by one pixel at the top and its bottom edge stays: top 100 and height 200
    // become 99 and 201, so the bottom is 300 both times.
    EXPECT_EQ(after.top, before.top - 1);
    EXPECT_EQ(after.Height(), before.Height() + 1);
    EXPECT_EQ(ChildRectOf(&dlg, IDOK).top, okBefore.top + Cap());
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so equality with WS_BORDER proves that
    // only the dialog-frame half was removed.
    EXPECT_EQ(dlg.GetStyle() & WS_CAPTION, WS_BORDER);  // thin border, no caption

    HWND strip = StripOf(&dlg, "MxLTitleWnd");
    ASSERT_TRUE(strip);
    CRect rs = ChildRectOf(&dlg, strip), client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(rs, CRect(0, 0, client.right, Cap()));
    // The default push button of a condition dialog is owner-drawn now.
    EXPECT_EQ(dlg.GetDlgItem(IDOK)->GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);

    // Showing again changes nothing more.
    dlg.ShowWindow(SW_HIDE);
    // A second layout would put the button 2 * Cap() below its template position, which the next
    // check would catch.
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(ChildRectOf(&dlg, IDOK).top, okBefore.top + Cap());
    mx::ui::test::RenderToPng(dlg.m_hWnd, OutPath("QueryDialog.png").c_str());
    dlg.DestroyWindow();
}

// In a dialog, WM_USER and WM_USER + 1 are DM_GETDEFID and DM_SETDEFID. The query strip swallows
// both and answers 0, so neither the dialog's own handlers nor the default-button handling of
// Windows runs.
TEST_F(Caption, DialogNeverSeesDefaultIdMessages)
{
    QueryDlg dlg(IDD_TQUERY, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_TQUERY));
    // Creation already sent messages to the dialog, so the log starts empty for the checks that
    // follow.
    dlg.m_log.clear();
    EXPECT_EQ(dlg.SendMessage(WM_USER + 1, IDOK, 0), 0);
    EXPECT_EQ(dlg.SendMessage(WM_USER, 0, 0), 0);
    EXPECT_FALSE(dlg.Saw(WM_USER + 1));
    EXPECT_FALSE(dlg.Saw(WM_USER));
    // Other messages still reach it.
    dlg.SendMessage(WM_USER + 50, 0, 0);
    EXPECT_TRUE(dlg.Saw(WM_USER + 50));
    dlg.DestroyWindow();
}

TEST_F(Caption, ClicksOnTheStripBecomeSystemCommandsOrDragging)
{
    struct Case
    {
        const char* what;
        int x, y;
        UINT message;
        WPARAM wParam;
    };
    QueryDlg q(IDD_TQUERY, nullptr);
    ASSERT_TRUE(q.Create(IDD_TQUERY));
    q.ShowWindow(SW_SHOW);
    auto* strip = static_cast<CMxCaptionWnd*>(q.GetCaptionWnd());
    ASSERT_TRUE(strip && strip->m_hWnd);
    const CRect close = strip->CloseRect();
    EXPECT_FALSE(close.IsRectEmpty());
    EXPECT_TRUE(strip->MinimizeRect().IsRectEmpty());
    // On a query strip the icon drags the window just as the title does, while on a middle strip
    // it opens the system menu. The title point at x = 100 relies on a strip wide enough to keep
    // it clear of the buttons.
    const Case cases[] = {
        {"close button", close.left + 8, 8, WM_SYSCOMMAND, SC_CLOSE},
        {"title", 100, 8, WM_NCLBUTTONDOWN, HTCAPTION},
        {"icon", 8, 8, WM_NCLBUTTONDOWN, HTCAPTION},
    };
    for (const Case& c : cases) {
        q.m_log.clear();
        strip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        // The log is read only after the queue is drained, because a posted message has not
        // reached the dialog when SendMessage returns.
        PumpMessages();
        EXPECT_TRUE(q.Saw(c.message, c.wParam)) << c.what;
    }
    q.DestroyWindow();

    MiddleDlg m(IDD_TMIDDLE, nullptr);
    ASSERT_TRUE(m.Create(IDD_TMIDDLE));
    m.ShowWindow(SW_SHOW);
    CMxCaptionWnd* ms = m.GetCaptionWnd();
    ASSERT_FALSE(ms->MinimizeRect().IsRectEmpty());
    // The right edge of a CRect is exclusive, so one free pixel column lies between the buttons:
    // with the close button at 380, minimize ends before 379.
    EXPECT_EQ(ms->MinimizeRect().right, ms->CloseRect().left - 1);
    m.m_log.clear();
    ms->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ms->MinimizeRect().left + 4, 6));
    PumpMessages();
    EXPECT_TRUE(m.Saw(WM_SYSCOMMAND, SC_MINIMIZE));
    m.m_log.clear();
    // The double click is sent without the single click that precedes it in real input, so the
    // icon's menu does not open in between.
    ms->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 6));
    PumpMessages();
    EXPECT_TRUE(m.Saw(WM_SYSCOMMAND, SC_CLOSE));
    m.DestroyWindow();
}

TEST_F(Caption, IconOfMiddleWindowOpensTheTrimmedSystemMenuEveryOtherClick)
{
    MiddleDlg m(IDD_TMIDDLE, nullptr);
    ASSERT_TRUE(m.Create(IDD_TMIDDLE));
    m.ShowWindow(SW_SHOW);
    CMxCaptionWnd* s = m.GetCaptionWnd();
    // The toggle is shared by all middle strips of the process, so an earlier click in another
    // window could have left it set. FALSE makes the next icon click open the menu.
    CMxCaptionWnd::MenuToggle(MxCaptionKind::Middle) = FALSE;
    m.m_log.clear();
    // The queued answer stands for the user's choice, so the popup menu does not wait for input.
    mx::ui::test::QueuePopupMenuAnswer(SC_MINIMIZE);
    s->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
    PumpMessages();
    EXPECT_TRUE(m.Saw(WM_SYSCOMMAND, SC_MINIMIZE));
    HMENU sys = ::GetSystemMenu(m.m_hWnd, FALSE);
    ASSERT_TRUE(sys);
    // GetMenuState returns -1 for an item that does not exist. GetSystemMenu with FALSE hands out
    // the window's own copy of the menu, so the trimming is still visible after the popup has
    // closed.
    EXPECT_EQ(::GetMenuState(sys, SC_MAXIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));

    // The second click shows nothing; the third shows the menu again.
    m.m_log.clear();
    // This answer is queued once but serves two clicks: the second click opens no menu and leaves
    // it in the queue, and the third one uses it up.
    mx::ui::test::QueuePopupMenuAnswer(SC_CLOSE);
    s->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
    PumpMessages();
    EXPECT_FALSE(m.Saw(WM_SYSCOMMAND, SC_CLOSE));
    s->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
    PumpMessages();
    EXPECT_TRUE(m.Saw(WM_SYSCOMMAND, SC_CLOSE));
    m.DestroyWindow();
}

TEST_F(Caption, MiddleWindowKeepsHorizontalProportions)
{
    MiddleDlg m(IDD_TMIDDLE, nullptr);
    ASSERT_TRUE(m.Create(IDD_TMIDDLE));
    m.SetWindowPos(nullptr, 10, 10, 400, 300, SWP_NOZORDER);
    m.ShowWindow(SW_SHOW);
    PumpMessages();
    CWnd* list = m.GetDlgItem(IDC_TLIST);
    CRect lr = ChildRectOf(&m, IDC_TLIST);
    // Moved only after the first layout, so that the list starts from a known left edge of 100
    // when the window is resized.
    list->MoveWindow(100, lr.top, lr.Width(), lr.Height());
    CRect bar = ChildRectOf(&m, IDC_TBAR);
    CRect wr;
    m.GetWindowRect(&wr);
    // The width is read back and not assumed to be 400, because the first layout may change the
    // window's size. Doubling it moves the list's left edge from 100 to 200, while its width and
    // top stay as they were.
    m.SetWindowPos(nullptr, 0, 0, wr.Width() * 2, wr.Height(), SWP_NOMOVE | SWP_NOZORDER);
    CRect nr = ChildRectOf(&m, IDC_TLIST);
    EXPECT_EQ(nr.left, 200);
    EXPECT_EQ(nr.Width(), lr.Width());
    EXPECT_EQ(nr.top, lr.top);
    // The bar keeps its whole rectangle, so proportional moving must leave this child out.
    EXPECT_EQ(ChildRectOf(&m, IDC_TBAR), bar);
    m.DestroyWindow();
}

TEST_F(Caption, ResultWindowFillsTheScreenAndStretchesItsGrid)
{
    // A window class can be registered only once per process, so the flag lets the test run
    // repeatedly in the same process.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = &CMxKrnl::MxKnrlWndProc;
        wc.lpszClassName = "AfxOleControl42";
        ASSERT_NE(::RegisterClass(&wc), 0);
        registered = true;
    }
    ResultDlg r(IDD_TRESULT, nullptr);
    ASSERT_TRUE(r.Create(IDD_TRESULT));
    // Created before the first show, so that the one-time layout already finds the grid among the
    // dialog's children.
    HWND grid = ::CreateWindowEx(0, "AfxOleControl42", "", WS_CHILD | WS_VISIBLE, 10, 100, 300, 200, r.m_hWnd, nullptr,
                                 nullptr, nullptr);
    r.ShowWindow(SW_SHOW);
    PumpMessages();
    CRect wr;
    r.GetWindowRect(&wr);
    const int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
    // On a 1920 x 1080 screen this is (-1, -1, 1919, 1059): as wide as the screen and 20 pixels
    // less high.
    EXPECT_EQ(wr, CRect(-1, -1, sx - 1, sy - 21)) << wr.left << ',' << wr.top << ',' << wr.right << ',' << wr.bottom;
    EXPECT_TRUE(r.IsWindowVisible());

    const CRect g0 = ChildRectOf(&r, grid);
    r.SetWindowPos(nullptr, 0, 0, wr.Width() + 100, wr.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
    const CRect g1 = ChildRectOf(&r, grid);
    EXPECT_EQ(g1.left, g0.left);
    EXPECT_EQ(g1.Width(), g0.Width() + 100);
    // The grid may not begin above a line three strip heights down, and what it is pushed down is
    // lost from its growth. With a caption of 20 the line is at 66: a grid at 122 gains the full
    // 50, one at 40 would gain 50 - 26 = 24. The max keeps a grid below the line from gaining more
    // than 50.
    EXPECT_EQ(g1.Height(), g0.Height() + 50 - std::max(0, 3 * (Cap() + 2) - g0.top));
    // A push button above the line moves down to it, keeping its height.
    const CRect b = ChildRectOf(&r, IDOK);
    EXPECT_EQ(b.top, 3 * (Cap() + 2));

    // Minimised while its owner is shown again, it stays minimised.
    r.ShowWindow(SW_MINIMIZE);
    // Sent by hand, this is the message Windows sends when an owner window is restored. Its wParam
    // is TRUE and not kMxShowFullScreen, so it must not bring the window back to full screen.
    r.SendMessage(WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
    EXPECT_TRUE(r.IsIconic());
    // Alt+Space on a window that is not minimised opens the trimmed system menu.
    r.ShowWindow(SW_RESTORE);
    CMxCaptionWnd::MenuToggle(MxCaptionKind::Result) = FALSE;
    r.m_log.clear();
    mx::ui::test::QueuePopupMenuAnswer(SC_MINIMIZE);
    r.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, ' ');
    PumpMessages();
    EXPECT_TRUE(r.Saw(WM_SYSCOMMAND, SC_MINIMIZE));
    // A result strip also removes the move item from the system menu.
    EXPECT_EQ(::GetMenuState(::GetSystemMenu(r.m_hWnd, FALSE), SC_MOVE, MF_BYCOMMAND), static_cast<UINT>(-1));
    r.DestroyWindow();
}

// The dialog and caption objects outlive the window. Destroying the window must arm the layout
// again, and the second Create must reuse the same caption object on the new window handle.
TEST_F(Caption, RecreatedWindowIsLaidOutAgainAndCaptionIsKept)
{
    QueryDlg dlg(IDD_TQUERY, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_TQUERY));
    CMxCaptionWnd* first = dlg.GetCaptionWnd();
    const CRect ok0 = ChildRectOf(&dlg, IDOK);
    dlg.ShowWindow(SW_SHOW);
    dlg.DestroyWindow();
    EXPECT_TRUE(first->IsMovePending());
    ASSERT_TRUE(dlg.Create(IDD_TQUERY));
    EXPECT_EQ(dlg.GetCaptionWnd(), first);
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(ChildRectOf(&dlg, IDOK).top, ok0.top + Cap());
    // An answer of 0 shows that the new window is subclassed again, not just laid out.
    EXPECT_EQ(dlg.SendMessage(WM_USER + 1, 0, 0), 0);
    dlg.DestroyWindow();
}

// Here the caption object is deleted when its strip window no longer exists, so its cleanup must
// not depend on a live handle.
TEST_F(Caption, ObjectDestroyedAfterItsWindowDeletesTheCaptionQuietly)
{
    auto* dlg = new QueryDlg(IDD_TQUERY, nullptr);
    ASSERT_TRUE(dlg->Create(IDD_TQUERY));
    dlg->ShowWindow(SW_SHOW);
    dlg->DestroyWindow();
    delete dlg;  // no WM_CLOSE to a strip that is gone, no crash
    SUCCEED();
}

// A dialog with its own WM_CREATE handler that calls the base first.
class COwnCreateDialog : public CMxQueryDialog
{
public:
    COwnCreateDialog() : CMxQueryDialog(IDD_TQUERY, nullptr) {}
    int m_nCreates = 0;
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        // The base handler has to succeed first; returning -1 makes window creation fail, and then
        // the create is not counted.
        if (CMxQueryDialog::OnCreate(lpCreateStruct) == -1)
            return -1;
        ++m_nCreates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// MFC runs only the first matching entry, starting from the most derived map. This entry therefore
// hides the base's WM_CREATE handler, which runs only through the explicit call in OnCreate.
BEGIN_MESSAGE_MAP(COwnCreateDialog, CMxQueryDialog)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(Caption, DerivedCreateHandlerGetsTheCaptionOnce)
{
    COwnCreateDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TQUERY));
    EXPECT_EQ(dlg.m_nCreates, 1);
    ASSERT_TRUE(dlg.GetCaptionWnd());
    int strips = 0;
    // Walks the direct children only; a caption attached twice would show up as a second strip.
    for (HWND h = ::GetWindow(dlg.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        strips += MxIsClass(h, "MxLTitleWnd");
    EXPECT_EQ(strips, 1);
    dlg.DestroyWindow();
}

TEST_F(Caption, StripFollowsTitleChanges)
{
    MiddleDlg m(IDD_TMIDDLE, nullptr);
    ASSERT_TRUE(m.Create(IDD_TMIDDLE));
    m.ShowWindow(SW_SHOW);
    // WM_SETTEXT passes through the strip's subclass procedure, and the text must still arrive in
    // the window itself.
    m.SetWindowText("部门目录 - 修改");
    char buf[64] = {};
    m.GetWindowText(buf, sizeof buf);
    EXPECT_STREQ(buf, "部门目录 - 修改");
    m.DestroyWindow();
}

TEST_F(Caption, PlainCaptionStripOnAWindow)
{
    CMxWnd host;
    ASSERT_TRUE(host.CreateMxWnd(CRect(20, 20, 420, 220), "工具窗口", 0, WS_POPUP | WS_CAPTION | WS_SYSMENU, nullptr, nullptr));
    // Declared after the host, so the strip object is destructed first; both windows are already
    // gone by then, as the host is destroyed explicitly at the end.
    CMxTitleWnd strip;
    ASSERT_TRUE(strip.CreateMxTitleWnd(&host));
    // The host was created without a maximize box, so this expects caption and system menu to be
    // gone and the maximize box to be added.
    EXPECT_EQ(host.GetStyle() & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), WS_MAXIMIZEBOX);
    CRect rc;
    strip.GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), Cap() + 6);
    // It follows the parent's width and passes the parent's messages on.
    host.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    host.GetClientRect(&client);
    strip.GetWindowRect(&rc);
    // Compared with the client width and not with 300, because any frame left on the host takes
    // its share of the window width.
    EXPECT_EQ(rc.Width(), client.Width());
    host.SetWindowText("新的标题");
    char buf[32] = {};
    host.GetWindowText(buf, sizeof buf);
    EXPECT_STREQ(buf, "新的标题");
    host.DestroyWindow();
}

TEST(MxKrnl, RegistrationAndChildCreation)
{
    EnsureUiApp();
    // Copying an unknown class must return null and must leave nothing registered under the new
    // name.
    EXPECT_EQ(CMxKrnl::RegisterMxKnrlClass("NoSuchClass", "MxNoSuchCopy"), nullptr);
    WNDCLASS wc{};
    EXPECT_FALSE(::GetClassInfo(nullptr, "MxNoSuchCopy", &wc));
    EXPECT_STREQ(CMxKrnl::RegisterMxKnrlClass("Mx#32770"), "Mx#32770");
    EXPECT_TRUE(::GetClassInfo(nullptr, "Mx#32770", &wc));

    CMxWnd parent, child;
    ASSERT_TRUE(parent.CreateMxWnd(CRect(0, 0, 200, 100), "主窗口", 0, WS_POPUP, nullptr, nullptr));
    // Asks for a popup but passes a parent, which must turn the window into a child. The mask in
    // the next check covers both bits, so WS_POPUP has to be cleared as well.
    ASSERT_TRUE(child.CreateMxWnd(CRect(5, 5, 50, 50), "子窗口", 0, WS_POPUP | WS_VISIBLE, &parent, nullptr));
    EXPECT_EQ(child.GetStyle() & (WS_POPUP | WS_CHILD), WS_CHILD);
    EXPECT_EQ(child.GetParent(), &parent);
    child.DestroyWindow();
    parent.DestroyWindow();
}

// The class registration is not counted per object: when b ends, the class is gone although a
// still lives, and constructing c registers it again.
TEST(MxKrnl, DialogClassRegisteredOnceAndDroppedAtDestruction)
{
    EnsureUiApp();
    WNDCLASS wc{};
    {
        CMxDialog a;
        EXPECT_STREQ(CMxDialog::m_lpszClassName, "MxDialog");
        {
            CMxDialog b;
            EXPECT_TRUE(::GetClassInfo(nullptr, "MxDialog", &wc));
        }
        EXPECT_FALSE(::GetClassInfo(nullptr, "MxDialog", &wc));
    }
    CMxDialog c;
    EXPECT_TRUE(::GetClassInfo(nullptr, "MxDialog", &wc));
}

TEST(MxKrnl, CaptionButtonBitmapsAreLoaded)
{
    EnsureUiApp();
    // Loading the bitmaps may switch the current resource module, so the handle is noted first and
    // compared at the end.
    const HINSTANCE before = AfxGetResourceHandle();
    BITMAP bm{};
    for (CBitmap* b : {&mx::wnd::CloseBitmap(), &mx::wnd::MinimizeBitmap(), &mx::wnd::MaximizeBitmap()}) {
        ASSERT_TRUE(b->GetSafeHandle());
        b->GetBitmap(&bm);
        EXPECT_EQ(bm.bmWidth, 16);
        EXPECT_EQ(bm.bmHeight, 16);
    }
    EXPECT_EQ(AfxGetResourceHandle(), before);  // the current resource module is put back
}

}  // namespace

// A click into an underlined edit of a condition dialog (its border taken
// away by the skin, the underline drawn by the dialog's colour answer)
// focuses that edit, so that what is typed next lands there and not in the
// field before; played as a display delivers the input.
TEST_F(Caption, AClickIntoAnUnderlinedEditFocusesIt)
{
    QueryDlg dlg(IDD_TQUERY, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_TQUERY));
    dlg.ShowWindow(SW_SHOW);
    PumpMessages();
    EXPECT_EQ(dlg.GetDlgItem(IDC_TCODE)->GetStyle() & WS_BORDER, 0u) << "the skin's underlined edit";
    dlg.GetDlgItem(IDC_TCODE)->SetFocus();
    // Focus starts in the code field, so each of the three clicks has to move it to the other
    // edit, and a click without effect cannot pass.
    for (int id : {IDC_TSUMMARY, IDC_TCODE, IDC_TSUMMARY}) {
        SCOPED_TRACE(id);
        CRect rc = ChildRectOf(&dlg, id);
        realinput::MouseClick(dlg.m_hWnd, rc.left + 20, rc.top + rc.Height() / 2);
        PumpMessages();
        EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(id)->m_hWnd);
        // The third round returns to the summary field, which still holds 101 from the first, so
        // without clearing it the text would not be exactly 101.
        dlg.GetDlgItem(id)->SetWindowText("");
        realinput::KeyClicks("101");
        PumpMessages();
        EXPECT_EQ(WindowText(dlg.GetDlgItem(id)), "101");
    }
    mx::ui::test::RenderToPng(dlg.m_hWnd, OutPath("QueryDialogTyped.png").c_str());
    dlg.DestroyWindow();
}
