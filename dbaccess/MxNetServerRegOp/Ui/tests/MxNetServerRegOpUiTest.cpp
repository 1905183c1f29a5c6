// Guards the reconnect and lock dialogs against wrong results for a button,
// key or close, templates taken from another module, a "重新设置(&S)" that
// does not hand the product to the tool or does not wait for it, and dialogs
// shown where no user can answer them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
#include "MxNetServerRegOpUi.h"
#include "MxProcess.h"
#include "MxResource.h"
#include "NetProductList.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

using namespace mx::ui::test;

// Most cases ask about this product. Its name is not ASCII, so the reset test also carries such
// bytes through "Set_Key_Ip" to the tool and back.
const char* const kProduct = "翎澈财务";

// The windows are installed directly, not through MxNetServerRegOpUiInit, because that function
// declines in a process without a display, which is how these tests run. A test that needs the
// message boxes has to take the windows out again itself.
class ServerDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        SetServerDialogs(&ShowConnectDlg, &ShowLockMsgDlg);
    }
    // The installed dialogs and the tool's name are process-wide, so they are reset here for the
    // next test.
    void TearDown() override
    {
        ClearDialogScripts();
        SetServerDialogs(nullptr, nullptr);
        SetSetIpProgram(nullptr);
        // front() is evaluated only when the check fails, so an empty list is never read.
        EXPECT_TRUE(Notes().empty()) << Notes().front();
        Notes().clear();
    }
};

enum class Act { Click,
                 Enter,
                 Escape,
                 Close };

// Runs inside a dialog script, while DoModal is waiting. The id matters only for Act::Click; the
// other acts address the dialog itself.
void Perform(CWnd* pDlg, Act act, int id)
{
    switch (act) {
    case Act::Click: Click(::GetDlgItem(pDlg->m_hWnd, id)); break;
    case Act::Enter: PressKey(pDlg->m_hWnd, VK_RETURN); break;
    case Act::Escape: PressKey(pDlg->m_hWnd, VK_ESCAPE); break;
    case Act::Close:  // the caption's close button
        ::PostMessage(pDlg->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        // The close command above is only queued, so the queue is pumped to have it handled before
        // the script returns.
        mx::ui::PumpMessages();
        break;
    }
}

// Enter takes the default button and gives 1. Escape and the close button end the dialog with
// something other than IDOK, which RunInOwnResources turns into 2, the same answer as a click on
// IDCANCEL.
TEST_F(ServerDialogs, EachButtonKeyAndCloseGivesItsResult)
{
    struct Case
    {
        bool connect;
        Act act;
        int id;
        int expected;
    } cases[] = {
        {true, Act::Click, IDOK, 1},
        {true, Act::Click, IDCANCEL, 2},
        {true, Act::Enter, 0, 1},
        {true, Act::Escape, 0, 2},
        {true, Act::Close, 0, 2},
        {false, Act::Click, IDOK, 1},
        {false, Act::Click, IDCANCEL, 2},
        {false, Act::Enter, 0, 1},
        {false, Act::Escape, 0, 2},
        {false, Act::Close, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.connect ? "connect" : "lock") << " act " << static_cast<int>(c.act)
                                        << " id " << c.id);
        // The two IDDs belong to different enum types; the casts give the conditional one type.
        const UINT idd = c.connect ? UINT(CConnectDlg::IDD) : UINT(CLockMsgDlg::IDD);
        // Shows that the answer came from the dialog. Without it, a 1 or 2 from elsewhere, such as
        // a message box, would pass unnoticed.
        bool ran = false;
        SetDialogScript(idd, [&](CWnd* d) {
            ran = true;
            Perform(d, c.act, c.id);
        });
        EXPECT_EQ(c.expected, c.connect ? DoModelConnectDlg(kProduct) : DoModelLockMsgDlg("DB1_Code$@"));
        EXPECT_TRUE(ran);
        EXPECT_TRUE(Notes().empty()) << Notes().front();
        Notes().clear();
        // The script holds references to ran and c, which end with this iteration, so it must not
        // outlive it.
        ClearDialogScripts();
    }
}

// The texts as the user sees them, and one picture of each dialog.
TEST_F(ServerDialogs, CaptionsTextsAndPictures)
{
    struct Case
    {
        UINT idd;
        const char* caption;
        int textId;
        const char* text;
        std::vector<std::pair<int, const char*>> buttons;
        const char* png;
    } cases[] = {
        {CConnectDlg::IDD,
         "连接",
         CConnectDlg::IDC_CONNECT_TEXT,
         "服务器连接失败,重新连接服务器吗?",
         {{IDOK, "是(&Y)"}, {IDCANCEL, "否(&N)"}, {CConnectDlg::IDC_RESETIP, "重新设置(&S)"}},
         "connect-dialog.png"},
        {CLockMsgDlg::IDD,
         "翎澈软件",
         CLockMsgDlg::IDC_LOCK_TEXT,
         "数据表正在锁定,请稍后重试!",
         {{IDOK, "重试"}, {IDCANCEL, "取消"}},
         "lock-dialog.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        SetDialogScript(c.idd, [&](CWnd* d) {
            EXPECT_STREQ(c.caption, WindowText(d->m_hWnd).c_str());
            EXPECT_STREQ(c.text, ItemText(d, c.textId).c_str());
            // The texts are compared with their "&" marks, so a lost or changed access letter also
            // fails.
            for (const auto& [id, text] : c.buttons)
                EXPECT_STREQ(text, ItemText(d, id).c_str());
            // The low four bits of a button's style hold its type. IDOK must be the default push
            // button, since Enter is expected to answer 1.
            const DWORD okStyle = static_cast<DWORD>(::GetWindowLong(::GetDlgItem(d->m_hWnd, IDOK), GWL_STYLE));
            EXPECT_EQ(static_cast<DWORD>(BS_DEFPUSHBUTTON), okStyle & 0x0F);
            EXPECT_TRUE(RenderToPng(d->m_hWnd, (OutputFolder() + "/" + c.png).c_str()));
            // The script has to end the dialog itself; otherwise DoModal would keep waiting and
            // the test would hang. IDCANCEL gives the 2 expected below.
            Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        EXPECT_EQ(2, c.idd == CConnectDlg::IDD ? DoModelConnectDlg(kProduct) : DoModelLockMsgDlg("T1"));
    }
}

// A program that uses the client role's settings is told which server it
// cannot reach or whose tables are locked.
TEST_F(ServerDialogs, BothQuestionsNameTheServer)
{
    // The 2 in the product's text selects the root key 0x80000000 + 2 = 0x80000002, which is
    // HKEY_LOCAL_MACHINE; the rest names the settings key below it.
    AddProduct("UiServerLine", "网络版,2,SOFTWARE\\Corvenda\\UiServerLine");
    CString server = "192.0.2.9";
    // Encodes in place: from here on server holds the hexadecimal text and no longer the address.
    // The port below is stored as plain decimal text, because only the address items are encoded.
    ASSERT_EQ(1, SetRegKey(server));
    ASSERT_EQ(1, SetServerToRegSz("UiServerLine", server.GetString(), MXNET_DBSERVER));
    ASSERT_EQ(1, SetServerToRegSz("UiServerLine", "8480", MXNET_DBPORT));
    // Besides checking the stored address, this read makes the product the last one read in the
    // process. The lock dialog calls ServerLine(nullptr) and has no product of its own, so it
    // depends on that.
    ASSERT_STREQ("192.0.2.9", ReadServerInfo("UiServerLine").server.GetString());
    // The texts are copied out while each dialog is open, because its controls are gone once the
    // question has returned.
    std::string shown[2];
    SetDialogScript(CConnectDlg::IDD, [&](CWnd* d) {
        shown[0] = ItemText(d, CConnectDlg::IDC_CONNECT_SERVER);
        EXPECT_TRUE(RenderToPng(d->m_hWnd, (OutputFolder() + "/connect-dialog-server.png").c_str()));
        Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    SetDialogScript(CLockMsgDlg::IDD, [&](CWnd* d) {
        shown[1] = ItemText(d, CLockMsgDlg::IDC_LOCK_SERVER);
        EXPECT_TRUE(RenderToPng(d->m_hWnd, (OutputFolder() + "/lock-dialog-server.png").c_str()));
        Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    SetConnectCause("该地址没有运行数据服务器（连接被拒绝）");
    EXPECT_EQ(2, DoModelConnectDlg("UiServerLine"));
    // The cause stays with the thread until it is replaced, so it is cleared to keep it out of
    // later reconnect questions.
    SetConnectCause(nullptr);
    EXPECT_EQ(2, DoModelLockMsgDlg("T1"));
    EXPECT_EQ(shown[0], "数据服务器：192.0.2.9:8480");
    EXPECT_EQ(shown[1], "数据服务器：192.0.2.9:8480");
}

// A program's own templates 133 and 32217 must not replace the dialogs, and
// the program's resource module is current again afterwards.
TEST_F(ServerDialogs, TemplatesComeFromTheLibrary)
{
    // Plants templates with the same ids under the null module, the program's own. If the dialogs
    // ran without switching to the library's resources, they would show this caption and lack the
    // cause line.
    for (UINT idd : {static_cast<UINT>(CConnectDlg::IDD), static_cast<UINT>(CLockMsgDlg::IDD)}) {
        DLGTEMPLATEDATA t;
        t.nID = idd;
        t.cx = 100;
        t.cy = 40;
        t.lpszCaption = "程序的对话框";
        t.items = {DlgDefPushButton("确定", IDOK, 25, 20, 50, 14)};
        mx::ui::AddDialogTemplate(nullptr, t);
    }
    // Taken before any dialog runs, to compare with the handle that the resource scope puts back
    // after DoModal.
    const HINSTANCE before = AfxGetResourceHandle();
    CString seen[2], cause;
    SetDialogScript(CConnectDlg::IDD, [&](CWnd* d) {
        seen[0] = WindowText(d->m_hWnd);
        cause = WindowText(::GetDlgItem(d->m_hWnd, CConnectDlg::IDC_CONNECT_CAUSE));
        Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    SetConnectCause("该地址没有运行数据服务器（连接被拒绝）");
    SetDialogScript(CLockMsgDlg::IDD, [&](CWnd* d) {
        seen[1] = WindowText(d->m_hWnd);
        Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(1, DoModelConnectDlg(kProduct));
    EXPECT_EQ(1, DoModelLockMsgDlg("T1"));
    SetConnectCause(nullptr);
    EXPECT_STREQ("连接", seen[0].GetString());
    EXPECT_STREQ("该地址没有运行数据服务器（连接被拒绝）", cause.GetString()) << "the cause under the question";
    EXPECT_STREQ("翎澈软件", seen[1].GetString());
    EXPECT_EQ(before, AfxGetResourceHandle());
    // Outside the dialogs the same id finds the program's template, so the planted one really was
    // there to be picked by mistake.
    EXPECT_STREQ("程序的对话框", mx::ui::FindDialogTemplate(CConnectDlg::IDD)->lpszCaption);
}

// "重新设置(&S)" then "是(&Y)": the tool got the product through "Set_Key_Ip",
// had saved its settings before the dialog answered again, and the dialog
// stayed open meanwhile.
TEST_F(ServerDialogs, ResetStartsTheToolForTheProductAndWaits)
{
    AddProduct(kProduct, "翎澈财务,2,SOFTWARE\\Corvenda\\NetDlgTest");
    SetSetIpProgram("MxNetServerRegOpUiTestSetIp.exe");
    CString urlAfterTool;
    bool openAfterTool = false;
    SetDialogScript(CConnectDlg::IDD, [&](CWnd* d) {
        Click(::GetDlgItem(d->m_hWnd, CConnectDlg::IDC_RESETIP));
        openAfterTool = ::IsWindow(d->m_hWnd) && ::IsWindowVisible(d->m_hWnd);
        urlAfterTool = ReadServerInfo(kProduct).Url();
        Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(1, DoModelConnectDlg(kProduct));
    EXPECT_TRUE(openAfterTool);
    EXPECT_STREQ("http://10.1.2.3:9090/", urlAfterTool.GetString());
    // Read again after the answer: "是(&Y)" must leave the saved settings as they were.
    EXPECT_STREQ("http://10.1.2.3:9090/", ReadServerInfo(kProduct).Url().GetString());
    // OnResetIp sets the variable in this process for the tool to inherit, and it is still set
    // after the dialog has closed.
    char env[64] = {};
    ASSERT_GT(GetEnvironmentVariable("Set_Key_Ip", env, sizeof env), 0u);
    EXPECT_STREQ(kProduct, env);
}

// A tool that cannot be started: no message, no change, the dialog stays.
TEST_F(ServerDialogs, MissingToolChangesNothing)
{
    AddProduct("Missing", "Missing,2,SOFTWARE\\Corvenda\\NetDlgMissing");
    SetSetIpProgram("MxSetIpNotThere.exe");
    // The callback turns a message box nobody expected into a test failure that shows its text.
    mx::CMessageBoxResponder responder([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    bool open = false;
    SetDialogScript(CConnectDlg::IDD, [&](CWnd* d) {
        Click(::GetDlgItem(d->m_hWnd, CConnectDlg::IDC_RESETIP));
        open = ::IsWindow(d->m_hWnd) && ::IsWindowVisible(d->m_hWnd);
        Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(2, DoModelConnectDlg("Missing"));
    EXPECT_TRUE(open);
    EXPECT_TRUE(responder.Boxes().empty());
    // No address was ever stored for this product, so its URL is still empty after the failed
    // start.
    EXPECT_STREQ("", ReadServerInfo("Missing").Url().GetString());
}

// The busy wait is one window for all its attempts: shown at the first,
// the same window kept by the next, its owner taking no input meanwhile;
// closed by the end, the owner enabled again. 取消 during a wait answers 0.
TEST_F(ServerDialogs, TheBusyWaitIsOneWindowKeptUntilItsEnd)
{
    DLGTEMPLATEDATA t;  // the program's window in front
    t.nID = 4711;
    t.cx = 200;
    t.cy = 100;
    t.lpszCaption = "向导";
    t.items = {DlgDefPushButton("下一步", IDOK, 75, 60, 50, 14)};
    mx::ui::AddDialogTemplate(nullptr, t);
    CDialog owner(4711);
    ASSERT_TRUE(owner.Create(4711));
    owner.ShowWindow(SW_SHOW);
    ::SetActiveWindow(owner.m_hWnd);
    ASSERT_EQ(nullptr, BusyWaitWindow());
    // Nobody cancels, so the pump runs out its 10 ms and the answer is 1; the window stays up for
    // the next attempt.
    EXPECT_EQ(1, ShowBusyWait(10));
    CBusyWaitDlg* first = BusyWaitWindow();
    ASSERT_NE(nullptr, first);
    const HWND box = first->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(box));
    EXPECT_STREQ("翎澈软件", WindowText(box).c_str());
    EXPECT_STREQ("服务忙, 请稍后!", ItemText(first, CBusyWaitDlg::IDC_BUSY_TEXT).c_str());
    EXPECT_STREQ("取消", ItemText(first, IDCANCEL).c_str());
    EXPECT_FALSE(::IsWindowEnabled(owner.m_hWnd)) << "the program takes no input while it waits";
    EXPECT_TRUE(RenderToPng(box, (OutputFolder() + "/busy-wait.png").c_str()));
    // Both the object and its window handle are compared, so closing and reopening between
    // attempts would be noticed.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(1, ShowBusyWait(10));
        EXPECT_EQ(first, BusyWaitWindow());
        EXPECT_EQ(box, BusyWaitWindow()->m_hWnd);
    }
    EndBusyWaitWindow();
    EXPECT_EQ(nullptr, BusyWaitWindow());
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));

    // 取消, clicked while the wait pumps the program's messages.
    EXPECT_EQ(1, ShowBusyWait(10));
    ::PostMessage(BusyWaitWindow()->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(BusyWaitWindow()->m_hWnd, IDCANCEL)));
    // The click above was only posted, so it is handled when this call pumps messages. OnCancel
    // then sets m_bCancelled, which ends the pump early; 5000 ms is just the upper limit.
    EXPECT_EQ(0, ShowBusyWait(5000));
    // Cancelling only marks the window, so it is still up and its owner still disabled until this
    // call.
    EndBusyWaitWindow();
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
    owner.DestroyWindow();
}

// Without a display the library declines, and the questions stay message
// boxes.
TEST_F(ServerDialogs, NoDisplayKeepsTheMessageBoxes)
{
    // The case means something only without a display; with one, the init function would install
    // the windows and return 1.
    ASSERT_FALSE(mx::ui::HasDisplay());
    // Takes out the windows that SetUp installed, so that the questions fall back to message
    // boxes.
    SetServerDialogs(nullptr, nullptr);
    EXPECT_EQ(0, MxNetServerRegOpUiInit());
    mx::CMessageBoxResponder responder([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // The answers are used in the order of the questions: IDYES gives 1 for the reconnect,
    // IDCANCEL gives 2 for the lock.
    responder.Push(IDYES);
    responder.Push(IDCANCEL);
    EXPECT_EQ(1, DoModelConnectDlg(kProduct));
    EXPECT_EQ(2, DoModelLockMsgDlg("T1"));
    // Asserted rather than expected, because the lines below index both boxes.
    ASSERT_EQ(2u, responder.Boxes().size());
    EXPECT_STREQ("连接", responder.Boxes()[0].caption.GetString());
    EXPECT_STREQ("翎澈软件", responder.Boxes()[1].caption.GetString());
}

}  // namespace
