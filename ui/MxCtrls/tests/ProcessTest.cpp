// Guards against a command processor whose tool bar, window behaviour or
// picture-button model sends the wrong commands or loses its state.
#include <fstream>
#include <iterator>

#include "BaseCommands.h"
#include "MxCtrlsTestSupport.h"
#include "MxOnce.h"

namespace {

// Drives a host dialog that mixes in the command processor and checks what comes back from its
// tool bars, window messages, picture buttons, popup menu and status bar. The fixture registers
// the host's dialog and popup menu before a test creates its CHostDialog from them. A test then
// acts by simulated clicks, sent messages or direct calls to the processor, and reads the result
// from the dialog's public members and its list of received commands. Where a command comes from a
// simulated click or a popup menu, the message queue has to be pumped before that list is read.
enum : UINT {
    IDD_HOST = 7201,
    IDC_PIC1 = 1301,
    IDC_PIC2 = 1302,
    IDC_PIC3 = 1303,
    IDC_STATUS = 1310,
    IDC_MENUBTN = 1311,
    IDR_POPUP = 7290,
    ID_POP_A = 7291,
};

void RegisterHost()
{
    // SetUp comes here before each test, but the templates stay registered for the whole run, so
    // later calls must return before adding them again.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA t;
    t.nID = IDD_HOST;
    t.cx = 300, t.cy = 180;
    t.lpszCaption = "科目余额表";
    t.items = {
        DlgControl("", IDC_PIC1, "STATIC", SS_NOTIFY, 10, 40, 40, 20),
        DlgControl("", IDC_PIC2, "STATIC", SS_NOTIFY, 60, 40, 40, 20),
        DlgControl("", IDC_PIC3, "STATIC", SS_NOTIFY, 110, 40, 40, 20),
        DlgPushButton("菜单", IDC_MENUBTN, 160, 40, 40, 14),
        DlgLText("", IDC_STATUS, 0, 160, 300, 12),
    };
    mx::ui::AddDialogTemplate(nullptr, t);
    MENUTEMPLATEDATA m;
    m.nID = IDR_POPUP;
    m.items = {MENUITEMDATA{"弹出", 0, MF_POPUP, {MENUITEMDATA{"甲", ID_POP_A, 0, {}}}}};
    mx::ui::AddMenuTemplate(nullptr, m);
}

class Process : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        RegisterHost();
    }
};

// Each entry pairs a picture number with a command id, and {0, 0} is a separator. Separators take
// up an index too, which puts Print at 1 and Export at 4; the click positions below depend on
// that.
CToolBarInfo kBar[] = {{0, 0},
                       {307, ID_MXCMD_PRINT},
                       {306, ID_MXCMD_PREVIEW},
                       {0, 0},
                       {305, ID_MXCMD_EXPORT},
                       {308, ID_MXCMD_QUERY},
                       {0, 0},
                       {300, ID_MXCMD_HELP},
                       {301, ID_MXCMD_EXIT},
                       {0, 0}};

TEST_F(Process, ToolBarButtonsCommandsAndStates)
{
    CHostDialog dlg(IDD_HOST, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_HOST));
    ASSERT_TRUE(dlg.DrawAToolBar(kBar, std::size(kBar)));
    CUsefulToolBar* bar = dlg.m_pToolBar;
    ASSERT_TRUE(bar && bar->GetSafeHwnd());
    EXPECT_EQ(bar->GetDlgCtrlID(), 0xE800);
    // Separators count as buttons, so the ten entries give ten buttons.
    EXPECT_EQ(bar->GetButtonCount(), static_cast<int>(std::size(kBar)));
    EXPECT_EQ(bar->CommandToIndex(ID_MXCMD_PRINT), 1);
    CRect r0;
    bar->GetItemRect(0, &r0);
    EXPECT_EQ(bar->FittingHeight(), r0.bottom + 4);  // the bar starts with a separator

    // The low word of the parameter carries the new state, and the button is addressed by its
    // command id rather than its index.
    dlg.m_pToolBar->SendMessage(TB_ENABLEBUTTON, ID_MXCMD_EXPORT, MAKELPARAM(FALSE, 0));
    EXPECT_FALSE(bar->IsButtonEnabled(ID_MXCMD_EXPORT));
    EXPECT_TRUE(bar->IsButtonEnabled(ID_MXCMD_PRINT));
    dlg.m_pToolBar->SendMessage(TB_CHECKBUTTON, ID_MXCMD_QUERY, MAKELPARAM(TRUE, 0));
    EXPECT_TRUE(bar->IsButtonChecked(ID_MXCMD_QUERY));

    // The clicks below use button rectangles of a window that is shown and has handled its pending
    // messages.
    dlg.ShowWindow(SW_SHOW);
    mx::ui::PumpMessages();
    CRect rp;
    bar->GetItemRect(1, &rp);
    mx::ui::test::MouseClick(bar->m_hWnd, rp.CenterPoint().x, rp.CenterPoint().y);
    mx::ui::PumpMessages();
    EXPECT_TRUE(dlg.Got(ID_MXCMD_PRINT));
    // Index 4 is Export, disabled above, so this click must leave no command behind.
    bar->GetItemRect(4, &rp);
    mx::ui::test::MouseClick(bar->m_hWnd, rp.CenterPoint().x, rp.CenterPoint().y);
    mx::ui::PumpMessages();
    EXPECT_FALSE(dlg.Got(ID_MXCMD_EXPORT));  // disabled

    NMTTDISPINFO tip{};
    // The handler finds the text by the command id in idFrom and reports through res that it has
    // answered.
    tip.hdr.idFrom = ID_MXCMD_EXPORT;
    LRESULT res = 0;
    bar->OnNeedText(&tip.hdr, &res);
    EXPECT_STREQ(tip.szText, "输出项目");
    EXPECT_EQ(res, 1);
    // The bar's own tooltip request reaches the handler through its parent.
    NMTTDISPINFO asked{};
    // Find is not a button of kBar, so the text has to come from the command id alone. The
    // notification goes to the dialog, as a child control's would, and the answer is written into
    // the caller's structure.
    asked.hdr = NMHDR{bar->m_hWnd, ID_MXCMD_FIND, TTN_NEEDTEXT};
    dlg.SendMessage(WM_NOTIFY, ID_MXCMD_FIND, reinterpret_cast<LPARAM>(&asked));
    EXPECT_STREQ(asked.szText, "查找项目");
    mx::ui::test::RenderToPng(dlg.m_hWnd, OutPath("ResultWithToolBar.png").c_str());
    dlg.DestroyWindow();
}

// A tool bar from a tool-bar resource: its buttons in the resource's order
// with the pictures of its strip and the labels of their commands; a
// resource that no module has, or a name that is not an id, loads nothing.
TEST_F(Process, ToolBarFromAResource)
{
    constexpr UINT IDR_BAR = 7295;
    TOOLBARDATA t;
    t.nID = IDR_BAR;
    // A 0 entry is a separator and takes no picture, so these four entries need a strip of only
    // three.
    t.items = {ID_MXCMD_PRINT, 0, ID_MXCMD_EXPORT, ID_MXCMD_EXIT};
    mx::ui::AddToolBarTemplate(nullptr, t);
    // The strip is 48 by 15 pixels, three pictures of 16 each. Picture 1, for example, is filled
    // from x = 18 for 12 pixels, which leaves a gap of 2 on either side.
    mx::ui::AddBitmapPainter(nullptr, IDR_BAR, 3 * 16, 15, [](CDC& dc, int w, int h) {
        for (int i = 0; i < 3; ++i)
            dc.FillSolidRect(i * w / 3 + 2, 2, w / 3 - 4, h - 4, RGB(40 * i, 80, 160));
    });
    CHostDialog dlg(IDD_HOST, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_HOST));
    ASSERT_TRUE(dlg.DrawAToolBar(IDR_BAR));
    CUsefulToolBar* bar = dlg.m_pToolBar;
    ASSERT_TRUE(bar && bar->GetSafeHwnd());
    ASSERT_EQ(4, bar->GetButtonCount());
    EXPECT_EQ(0, bar->CommandToIndex(ID_MXCMD_PRINT));
    EXPECT_EQ(2, bar->CommandToIndex(ID_MXCMD_EXPORT));
    TBBUTTON b{};
    ASSERT_TRUE(bar->GetButton(1, &b));
    EXPECT_TRUE(b.fsStyle & TBSTYLE_SEP);
    // Exit has button index 3 but picture index 2, because the separator at index 1 uses up a
    // button position and no picture.
    ASSERT_TRUE(bar->GetButton(3, &b));
    EXPECT_EQ(2, b.iBitmap) << "the third picture of the strip";
    dlg.ShowWindow(SW_SHOW);
    mx::ui::PumpMessages();
    CRect r;
    bar->GetItemRect(2, &r);
    mx::ui::test::MouseClick(bar->m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
    mx::ui::PumpMessages();
    EXPECT_TRUE(dlg.Got(ID_MXCMD_EXPORT));
    mx::ui::test::RenderToPng(dlg.m_hWnd, OutPath("ToolBarFromAResource.png").c_str());

    EXPECT_FALSE(bar->LoadToolBar(IDR_BAR + 1));
    EXPECT_FALSE(bar->LoadToolBar("IDR_BAR"));
    // The two failed loads must leave the existing buttons as they were.
    EXPECT_EQ(4, bar->GetButtonCount());
    // A successful load appends to the bar instead of replacing its contents, so four buttons
    // become eight.
    EXPECT_TRUE(bar->LoadToolBar(MAKEINTRESOURCE(IDR_BAR)));
    EXPECT_EQ(8, bar->GetButtonCount());
    dlg.DestroyWindow();
}

// The margin under the buttons depends on the first entry: 12 pixels when it is a command, as
// here, against 4 when it is a separator.
TEST_F(Process, ToolBarStartingWithAButtonAddsTwelve)
{
    CHostDialog dlg(IDD_HOST, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_HOST));
    CToolBarInfo bar[] = {{307, ID_MXCMD_PRINT}, {301, ID_MXCMD_EXIT}};
    ASSERT_TRUE(dlg.DrawAToolBar(bar, 2));
    CRect r0;
    dlg.m_pToolBar->GetItemRect(0, &r0);
    EXPECT_EQ(dlg.m_pToolBar->FittingHeight(), r0.bottom + 12);
    // A null table with a count of 0 is accepted and still reports success.
    EXPECT_TRUE(dlg.DrawAMenuBar(nullptr, 0));
    dlg.DestroyWindow();
}

// A bar made from the commands alone looks as the bar of their pictures:
// each command its own picture, 0 a separator, in the order given.
TEST_F(Process, CommandBarShowsEachCommandsOwnPicture)
{
    // This table builds the first bar and is also the expected command order for both bars.
    CToolBarInfo pairs[] = {{307, ID_MXCMD_PRINT}, {0, 0}, {304, ID_MXCMD_ADD}, {315, ID_MXCMD_MODIFY}, {0, 0}, {301, ID_MXCMD_EXIT}};
    std::vector<std::string> pictures;
    // Each pass has its own dialog, destroyed before the next pass, so both bars are drawn from
    // the same starting state.
    for (int made = 0; made < 2; ++made) {
        CHostDialog dlg(IDD_HOST, nullptr);
        ASSERT_TRUE(dlg.Create(IDD_HOST));
        if (made == 0)
            ASSERT_TRUE(dlg.DrawAToolBar(pairs, std::size(pairs)));
        else
            ASSERT_TRUE(dlg.DrawCommandBar({ID_MXCMD_PRINT, 0, ID_MXCMD_ADD, ID_MXCMD_MODIFY, 0, ID_MXCMD_EXIT}));
        CUsefulToolBar* bar = dlg.m_pToolBar;
        ASSERT_TRUE(bar && bar->GetSafeHwnd());
        ASSERT_EQ(bar->GetButtonCount(), static_cast<int>(std::size(pairs)));
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            TBBUTTON b{};
            ASSERT_TRUE(bar->GetButton(i, &b));
            // A separator must carry command id 0, so the comparison holds for these entries too.
            EXPECT_EQ(static_cast<UINT>(b.idCommand), pairs[i].nCommandID) << i;
        }
        dlg.ShowWindow(SW_SHOW);
        mx::ui::PumpMessages();
        const std::string png = OutPath(made == 0 ? "PairsToolBar.png" : "CommandToolBar.png");
        // Only the bar is rendered, not the dialog, so nothing else in the window can affect the
        // comparison of the files.
        mx::ui::test::RenderToPng(bar->m_hWnd, png.c_str());
        std::ifstream in(png, std::ios::binary);
        pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        dlg.DestroyWindow();
    }
    // Two files that could not be read would both be empty and compare equal, so the first must
    // have content.
    ASSERT_FALSE(pictures[0].empty());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two binary files into the test
    // log.
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST_F(Process, WindowBehaviour)
{
    CHostDialog dlg(IDD_HOST, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_HOST));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_FALSE(dlg.DoPostNcDestroy(&dlg));  // not created through CreateTheDialog

    // A caption double-click minimises; on a minimised window it is not handled.
    EXPECT_TRUE(dlg.ProcessWindowProc(WM_NCLBUTTONDBLCLK, HTCAPTION, 0));
    EXPECT_TRUE(dlg.IsIconic());
    // The window is minimised at this point. A false return means the processor leaves the message
    // to the dialog, whose WindowProc then passes it on to its base class.
    EXPECT_FALSE(dlg.ProcessWindowProc(WM_NCLBUTTONDBLCLK, HTCAPTION, 0));
    EXPECT_FALSE(dlg.ProcessWindowProc(WM_NCLBUTTONDBLCLK, HTCLIENT, 0));

    // After SC_CLOSE the owner's showing is not followed.
    dlg.ProcessWindowProc(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(dlg.m_bCanRestore);
    // Restoring first and then minimising gives a known minimised state whatever the window was in
    // before.
    dlg.ShowWindow(SW_RESTORE);
    dlg.ShowWindow(SW_MINIMIZE);
    // With m_bCanRestore false, the parent's opening must not bring the window back, so it is
    // still minimised afterwards.
    EXPECT_FALSE(dlg.ProcessWindowProc(WM_SHOWWINDOW, TRUE, SW_PARENTOPENING));
    EXPECT_TRUE(dlg.IsIconic());
    // SC_RESTORE sets the flag again, which undoes the effect of SC_CLOSE.
    dlg.ProcessWindowProc(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(dlg.m_bCanRestore);
    // The window is still minimised here, so ShowCenterWindow has to restore it as well as show
    // it.
    dlg.ShowCenterWindow();
    EXPECT_FALSE(dlg.IsIconic());
    EXPECT_TRUE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

// The dialog must come from new, because DoPostNcDestroy deletes it once CreateTheDialog has
// marked it modeless. The pointer is dead after the last call, which is why no DestroyWindow
// follows, unlike in the other tests.
TEST_F(Process, ModelessWindowDeletesItself)
{
    auto* dlg = new CHostDialog(IDD_HOST, nullptr);
    ASSERT_TRUE(dlg->CreateTheDialog(IDD_HOST, nullptr));
    EXPECT_TRUE(dlg->m_bModeless);
    EXPECT_TRUE(dlg->DoPostNcDestroy(dlg));  // deletes the object
}

// Picture ids of the host's statics and their centres.
CStaticCtrlID kPics[] = {{IDC_PIC1}, {IDC_PIC2}, {IDC_PIC3}};

// Converts the control's screen rectangle to the dialog's client coordinates, which is what the
// processor's mouse methods are given here. The id must belong to an existing child, since the
// result of GetDlgItem is used directly.
CPoint Centre(CWnd* dlg, UINT id)
{
    CRect rc;
    dlg->GetDlgItem(id)->GetWindowRect(&rc);
    dlg->ScreenToClient(&rc);
    return rc.CenterPoint();
}

// Fills in only the message and its key code. The window handle, lParam, time and point stay zero,
// so the message suits a direct call to ProcessPreTransMsg rather than dispatching.
MSG Key(UINT msg, UINT key) { return MSG{nullptr, msg, key, 0, 0, {0, 0}}; }

// Walks the three pictures four steps in each direction, so the fourth step shows the wrap: Down
// goes 1, 2, 3, 1 and Up goes 3, 2, 1, 3.
TEST_F(Process, KeyboardWalkWrapsBothWays)
{
    CHostDialog dlg(IDD_HOST, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_HOST));
    struct Case
    {
        UINT key;
        std::vector<UINT> steps;
    } cases[] = {{VK_DOWN, {IDC_PIC1, IDC_PIC2, IDC_PIC3, IDC_PIC1}}, {VK_UP, {IDC_PIC3, IDC_PIC2, IDC_PIC1, IDC_PIC3}}};
    for (const Case& c : cases) {
        // An id of 0 means that nothing is selected. From there the first Down lands on the first
        // picture and the first Up on the last, so the second case must not inherit the position
        // of the first.
        dlg.m_nCommandID = dlg.m_nLightID = 0;
        for (UINT want : c.steps) {
            MSG down = Key(WM_KEYDOWN, c.key);
            dlg.ProcessPreTransMsg(kPics, 3, &down);
            EXPECT_EQ(dlg.m_nCommandID, want);
            EXPECT_EQ(dlg.m_nLightID, want);
        }
        // Pointer moves are ignored until a key is released.
        dlg.ProcessMouseMove(kPics, 3, Centre(&dlg, IDC_PIC2));
        // Neither walk ends on the second picture, so a pointer move that was not ignored would
        // show up as a changed id.
        EXPECT_EQ(dlg.m_nCommandID, c.steps.back());
        MSG up = Key(WM_KEYUP, VK_RETURN);
        // The list grows over both cases; clearing it ties the command found below to this key
        // release.
        dlg.m_commands.clear();
        dlg.ProcessPreTransMsg(kPics, 3, &up);
        EXPECT_FALSE(dlg.m_bKeyMode);
        // Releasing Enter sends the command of the picture the walk stopped on, IDC_PIC1 after
        // Down and IDC_PIC3 after Up, and ends key mode.
        EXPECT_TRUE(dlg.Got(c.steps.back()));
    }
    dlg.DestroyWindow();
}

// Feeds pointer positions straight into the processor, without real mouse input, and follows the
// hover id, the lit id and the commands sent.
TEST_F(Process, PointerHighlightAndClicks)
{
    CHostDialog dlg(IDD_HOST, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_HOST));
    dlg.ProcessMouseMove(kPics, 3, Centre(&dlg, IDC_PIC2));
    EXPECT_EQ(dlg.m_nHoverID, static_cast<UINT>(IDC_PIC2));
    EXPECT_EQ(dlg.m_nLightID, static_cast<UINT>(IDC_PIC2));
    // The highlight colour is answered for the lit picture only.
    CDC dc;
    // A recording device context keeps the background colour that is set on it, so the colour
    // answer can be read without painting the dialog.
    dc.CreateRecordingDC(4, 4);
    dlg.ProcessCtlColor(&dc, dlg.GetDlgItem(IDC_PIC2), CTLCOLOR_STATIC, nullptr);
    EXPECT_EQ(dc.GetBkColor(), static_cast<COLORREF>(0x3FFFFF));
    dlg.ProcessCtlColor(&dc, dlg.GetDlgItem(IDC_PIC1), CTLCOLOR_STATIC, nullptr);
    EXPECT_EQ(dc.GetBkColor(), static_cast<COLORREF>(0x8894C0));
    // The point (1, 1) lies outside all three pictures, so the highlight must go out and not stay
    // on the last one.
    dlg.ProcessMouseMove(kPics, 3, CPoint(1, 1));
    EXPECT_EQ(dlg.m_nLightID, 0u);

    // A press and release on the same picture commands it; across two, nothing.
    dlg.ProcessLButtonDown(kPics, 3, Centre(&dlg, IDC_PIC1));
    dlg.ProcessLButtonUp(kPics, 3, Centre(&dlg, IDC_PIC3));
    // The press on the first picture must also be forgotten by now, or it could disturb the next
    // press and release.
    EXPECT_TRUE(dlg.m_commands.empty());
    dlg.ProcessLButtonDown(kPics, 3, Centre(&dlg, IDC_PIC3));
    dlg.ProcessLButtonUp(kPics, 3, Centre(&dlg, IDC_PIC3));
    EXPECT_TRUE(dlg.Got(IDC_PIC3));
    // The edge of a picture is not inside it.
    CRect rc;
    dlg.GetDlgItem(IDC_PIC1)->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    // PtInRect would count the top left corner as inside, so this point tells the processor's
    // stricter test from the usual one.
    dlg.ProcessMouseMove(kPics, 3, rc.TopLeft());
    EXPECT_EQ(dlg.m_nHoverID, 0u);
    dlg.DestroyWindow();
}

TEST_F(Process, PopupMenuAndStatusBar)
{
    CHostDialog dlg(IDD_HOST, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_HOST));
    dlg.m_ptCursor = CPoint(123, 45);
    // The answer must be queued before the menu opens, as it takes the place of a user's choice.
    mx::ui::test::QueuePopupMenuAnswer(ID_POP_A);
    // With control id 0 the menu uses the stored cursor point and leaves it unchanged.
    dlg.PopupAMenu(0, IDR_POPUP, 0);
    mx::ui::PumpMessages();
    EXPECT_TRUE(dlg.Got(ID_POP_A));
    EXPECT_EQ(dlg.m_ptCursor, CPoint(123, 45));
    // An answer of 0 stands for a menu closed without a choice.
    mx::ui::test::QueuePopupMenuAnswer(0);
    dlg.PopupAMenu(IDC_MENUBTN, IDR_POPUP, 0);
    CRect rb;
    dlg.GetDlgItem(IDC_MENUBTN)->GetWindowRect(&rb);
    // With a control id the stored point moves to the control's top right corner, in screen
    // coordinates.
    EXPECT_EQ(dlg.m_ptCursor, CPoint(rb.right, rb.top));

    // The array has one element more than the count passed to DrawAStatusBar; the rendered window
    // below does the same with three elements and a count of 2.
    int parts[2] = {200, 0};
    ASSERT_TRUE(dlg.DrawAStatusBar(IDC_STATUS, parts, 1));
    auto* sb = static_cast<CStatusBarCtrl*>(dlg.m_pStatusBar);
    EXPECT_STREQ(sb->GetText(0), "Ready");
    CRect client, rs;
    dlg.GetClientRect(&client);
    sb->GetWindowRect(&rs);
    dlg.ScreenToClient(&rs);
    EXPECT_EQ(rs.bottom, client.bottom);
    dlg.DestroyWindow();
}

}  // namespace

namespace {

// A result window as a module would build it: tool bar, a grid of balances
// and a status bar, rendered for a look.
TEST_F(Process, RenderedResultWindow)
{
    // SetUp has already run the FirstCall in RegisterHost, so this call must count separately for
    // its own place in the code, or template 7202 would not be registered.
    if (mx::FirstCall([] {})) {
        DLGTEMPLATEDATA t;
        t.nID = 7202;
        t.cx = 400, t.cy = 240;
        t.lpszCaption = "科目余额表 - 2024年12月";
        t.items = {
            DlgLText("会计期间: 2024年12月   币种: 人民币   单位: 元", 1401, 8, 40, 300, 10),
            DlgControl("", 1402, "SysListView32", LVS_REPORT | WS_BORDER | WS_VISIBLE, 8, 54, 384, 160),
            DlgLText("", IDC_STATUS, 0, 228, 400, 12),
        };
        mx::ui::AddDialogTemplate(nullptr, t);
    }
    CHostDialog dlg(7202, nullptr);
    ASSERT_TRUE(dlg.Create(7202));
    CToolBarInfo bar[] = {{0, 0}, {307, ID_MXCMD_PRINT}, {306, ID_MXCMD_PREVIEW}, {305, ID_MXCMD_EXPORT}, {0, 0}, {308, ID_MXCMD_QUERY}, {303, ID_MXCMD_FIND}, {0, 0}, {318, ID_MXCMD_VOUCHER}, {317, ID_MXCMD_LEDGER}, {0, 0}, {300, ID_MXCMD_HELP}, {301, ID_MXCMD_EXIT}};
    ASSERT_TRUE(dlg.DrawAToolBar(bar, std::size(bar)));
    auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(1402));
    ASSERT_TRUE(list);
    list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    const char* heads[] = {"科目编码", "科目名称", "期初余额", "本期借方", "本期贷方", "期末余额"};
    const int widths[] = {90, 160, 150, 150, 150, 150};
    // The first two columns hold the code and name and are aligned left; the amounts from index 2
    // on are aligned right.
    for (int i = 0; i < 6; ++i)
        list->InsertColumn(i, heads[i], i >= 2 ? LVCFMT_RIGHT : LVCFMT_LEFT, widths[i]);
    // In each row the closing balance is opening plus debit minus credit, for example 12,500 +
    // 38,000 - 41,200 = 9,300. Credit balances are negative.
    const char* rows[][6] = {
        {"1001", "库存现金", "12,500.00", "38,000.00", "41,200.00", "9,300.00"},
        {"1002", "银行存款", "856,230.45", "1,204,000.00", "987,450.20", "1,072,780.25"},
        {"1122", "应收账款", "230,000.00", "150,000.00", "95,000.00", "285,000.00"},
        {"2202", "应付账款", "-180,400.00", "60,000.00", "72,300.00", "-192,700.00"},
        {"6001", "主营业务收入", "0.00", "0.00", "520,000.00", "-520,000.00"},
    };
    for (int r = 0; r < 5; ++r) {
        // InsertItem creates the row together with its first column, so it must come before
        // SetItemText, and the inner loop starts at column 1.
        list->InsertItem(r, rows[r][0]);
        for (int c = 1; c < 6; ++c)
            list->SetItemText(r, c, rows[r][c]);
    }
    dlg.ShowWindow(SW_SHOW);
    mx::ui::PumpMessages();
    int parts[3] = {300, 600, 0};
    ASSERT_TRUE(dlg.DrawAStatusBar(IDC_STATUS, parts, 2));
    // The grid fills the window between the title line and the status bar,
    // as the module windows size theirs.
    CRect client, lr, sr;
    dlg.GetClientRect(&client);
    list->GetWindowRect(&lr);
    dlg.ScreenToClient(&lr);
    dlg.m_pStatusBar->GetWindowRect(&sr);
    dlg.ScreenToClient(&sr);
    // The status bar has to exist by now, because its top sets the grid's height, with a gap of 6
    // pixels. Taking the left margin off twice leaves the same margin on the right.
    list->MoveWindow(lr.left, lr.top, client.right - 2 * lr.left, sr.top - lr.top - 6);
    mx::ui::PumpMessages();
    EXPECT_TRUE(mx::ui::test::RenderToPng(dlg.m_hWnd, OutPath("ResultWindow.png").c_str()));
    dlg.DestroyWindow();
}

}  // namespace
