// Guards against help requests (the help command, the help button, F1, WinHelp and HtmlHelp calls) that open the wrong
// page, no page, or a page outside the help folder, and a help window that does not close or navigate.
#include "Help.h"

#include "Controls.h"
#include "Dialog.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "UiTestSupport.h"

#include <filesystem>

namespace {

using mx::ui::test::HelpPage;
using mx::ui::test::HelpWindow;

enum : UINT {
    IDD_SERVER = 1312,  // mapped in the help folder's map.ini
    IDD_UNMAPPED = 3190,
    IDC_ADDR = 1007,
};

void AddTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    for (UINT id : {IDD_SERVER, IDD_UNMAPPED}) {
        DLGTEMPLATEDATA t;
        t.nID = id;
        t.cx = 200;
        t.cy = 80;
        t.lpszCaption = "设置";
        t.items = {
            DlgEditText(IDC_ADDR, 8, 8, 120, 14),
            DlgDefPushButton("确定", IDOK, 8, 60, 50, 14),
            DlgPushButton("取消", IDCANCEL, 70, 60, 50, 14),
            DlgPushButton("帮助", IDHELP, 132, 60, 50, 14),
        };
        mx::ui::AddDialogTemplate(nullptr, t);
    }
}

class HelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        AddTemplates();
        WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    }
    void TearDown() override
    {
        WinHelp(nullptr, nullptr, HELP_QUIT, 0);
        mx::ui::test::ClearDialogScripts();
    }

    // Runs the dialog, lets `ask` make the help request inside it, and
    // answers the page the help window showed while the dialog was open.
    static std::string PageFromDialog(UINT nTemplate, const std::function<void(CWnd*)>& ask)
    {
        std::string page;
        mx::ui::test::SetDialogScript(nTemplate, [&](CWnd* dlg) {
            WinHelp(nullptr, nullptr, HELP_QUIT, 0);
            ask(dlg);
            page = HelpPage();
            mx::ui::test::Click(dlg->GetDlgItem(IDOK)->m_hWnd);
        });
        CDialog d(nTemplate);
        EXPECT_EQ(d.DoModal(), IDOK);
        return page;
    }
};

TEST_F(HelpTest, EveryWayOfAskingFromADialogOpensThePageOfItsContext)
{
    struct Case
    {
        const char* how;
        UINT nTemplate;
        std::function<void(CWnd*)> ask;
        const char* page;
    };
    auto command = [](CWnd* d) { d->SendMessage(WM_COMMAND, ID_HELP, 0); };
    auto button = [](CWnd* d) { mx::ui::test::Click(d->GetDlgItem(IDHELP)->m_hWnd); };
    auto f1 = [](CWnd* d) { mx::ui::test::PressKey(d->GetDlgItem(IDC_ADDR)->m_hWnd, VK_F1); };
    const Case cases[] = {
        {"help command", IDD_SERVER, command, "admin.html"},
        {"help button", IDD_SERVER, button, "admin.html"},
        {"F1 in an edit", IDD_SERVER, f1, "admin.html"},
        {"help command, unmapped id", IDD_UNMAPPED, command, "index.html"},
        {"F1, unmapped id", IDD_UNMAPPED, f1, "index.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageFromDialog(c.nTemplate, c.ask), c.page) << c.how;
}

TEST_F(HelpTest, WinHelpAndHtmlHelpCommands)
{
    EXPECT_TRUE(WinHelp(nullptr, "Vesk2003.hlp", HELP_CONTEXT, HID_BASE_RESOURCE + IDD_SERVER));
    HWND h = HelpWindow();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(HelpPage(), "admin.html");

    // One window per process: the next request reuses it.
    EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_CONTEXT, 0x7FFFFFF0u));
    EXPECT_EQ(HelpWindow(), h);
    EXPECT_EQ(HelpPage(), "index.html");

    EXPECT_EQ(HtmlHelp(nullptr, nullptr, HH_DISPLAY_TOPIC, reinterpret_cast<DWORD_PTR>("cashier.html")), h);
    EXPECT_EQ(HelpPage(), "cashier.html");
    // A topic outside the help folder or missing shows the default page.
    for (const char* bad : {"../ui/map.ini", "/etc/passwd", "nosuch.html"}) {
        HtmlHelp(nullptr, nullptr, HH_DISPLAY_TOPIC, reinterpret_cast<DWORD_PTR>(bad));
        EXPECT_EQ(HelpPage(), "index.html") << bad;
    }
    HtmlHelp(nullptr, nullptr, HH_DISPLAY_TOPIC, reinterpret_cast<DWORD_PTR>("books.html"));
    EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_FINDER, 0));
    EXPECT_EQ(HelpPage(), "index.html");

    EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
    EXPECT_EQ(HelpWindow(), nullptr);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(HelpPage(), "");
    // Closed by its user, it opens again on the next request.
    ASSERT_TRUE(WinHelp(nullptr, nullptr, HELP_CONTENTS, 0));
    ::SendMessage(HelpWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(HelpWindow(), nullptr);
    EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_CONTENTS, 0));
    EXPECT_NE(HelpWindow(), nullptr);
}

TEST_F(HelpTest, KeywordRequestsOpenThePageOfTheirKeyword)
{
    // The payroll windows ask by their title; a title the map does not know,
    // an empty one and none at all open the contents page.
    const struct
    {
        const char* keyword;
        const char* page;
    } cases[] = {
        {"工资管理", "payroll.html"},
        {"  基础设置 ", "payroll-settings.html"},
        {"工资处理", "payroll-monthly.html"},
        {" << 请从以下索引列表中选择，或输入您想要查询的主题 >>", "index.html"},
        {"工资", "index.html"},
        {"", "index.html"},
        {nullptr, "index.html"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WinHelp(nullptr, "Vesk2003.hlp", HELP_KEY, reinterpret_cast<ULONG_PTR>(c.keyword)))
            << (c.keyword ? c.keyword : "NULL");
        EXPECT_EQ(HelpPage(), c.page) << (c.keyword ? c.keyword : "NULL");
    }
    // Context ids keep their own section: a keyword line is no context.
    EXPECT_EQ(mx::ui::HelpPageOf(HID_BASE_RESOURCE + IDD_SERVER), "admin.html");
}

TEST_F(HelpTest, LinksNavigateInsideTheHelpFolderWithBackAndForward)
{
    ASSERT_TRUE(WinHelp(nullptr, nullptr, HELP_FINDER, 0));
    mx::ui::test::FollowHelpLink("voucher.html");
    EXPECT_EQ(HelpPage(), "voucher.html");
    // Links that leave the folder or the machine go nowhere.
    for (const char* out : {"../ui/x.html", "file:///etc/hostname", "http://127.0.0.1:1/x.html"}) {
        mx::ui::test::FollowHelpLink(out);
        EXPECT_EQ(HelpPage(), "voucher.html") << out;
    }
    mx::ui::test::FollowHelpLink("index.html");
    EXPECT_EQ(HelpPage(), "index.html");
    mx::ui::test::HelpBack();
    EXPECT_EQ(HelpPage(), "voucher.html");
    mx::ui::test::HelpForward();
    EXPECT_EQ(HelpPage(), "index.html");
    mx::ui::test::FollowHelpLink("cashier.html");
    mx::ui::test::HelpHome();
    EXPECT_EQ(HelpPage(), "index.html");
}

TEST_F(HelpTest, OverriddenWinHelpSeesTheContextOfTheHelpCommand)
{
    // An application that raises every context by its own base overrides WinHelp.
    struct CRaisingDlg : CDialog
    {
        using CDialog::CDialog;
        DWORD_PTR seen = 0;
        void WinHelp(DWORD_PTR dwData, UINT nCmd) override
        {
            seen = dwData;
            CDialog::WinHelp(dwData + 0x400000, nCmd);
        }
    };
    CRaisingDlg d(IDD_SERVER);
    mx::ui::test::SetDialogScript(IDD_SERVER, [](CWnd* dlg) {
        dlg->SendMessage(WM_COMMAND, ID_HELP, 0);
        mx::ui::test::Click(dlg->GetDlgItem(IDOK)->m_hWnd);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.seen, HID_BASE_RESOURCE + IDD_SERVER);
    EXPECT_EQ(HelpPage(), "index.html");  // 0x420520 is not mapped
}

TEST_F(HelpTest, HelpWindowPicture)
{
    ASSERT_TRUE(WinHelp(nullptr, nullptr, HELP_CONTEXT, HID_BASE_RESOURCE + IDD_SERVER));
    std::string png = OutPath("HelpWindow.png");
    ASSERT_TRUE(mx::ui::test::RenderToPng(HelpWindow(), png.c_str()));
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
}

}  // namespace

namespace {

// A help folder of the test's own, named by $CORVENDA_RESOURCES while it lives.
class OwnHelpFolder
{
public:
    OwnHelpFolder()
    {
        root_ = TmpPath("help-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ + "/help/sub");
        const char* old = std::getenv("CORVENDA_RESOURCES");
        had_ = old != nullptr;
        old_ = old ? old : "";
        setenv("CORVENDA_RESOURCES", root_.c_str(), 1);
    }
    ~OwnHelpFolder()
    {
        if (had_)
            setenv("CORVENDA_RESOURCES", old_.c_str(), 1);
        else
            unsetenv("CORVENDA_RESOURCES");
    }
    void Write(const std::string& name, const std::string& text) const
    {
        FILE* f = std::fopen((root_ + "/help/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    const std::string& Root() const { return root_; }

private:
    std::string root_, old_;
    bool had_ = false;
};

TEST(HelpMapTest, MapLinesDefaultAndPagesThatLeaveTheFolder)
{
    EnsureUiApp();
    OwnHelpFolder f;
    for (const char* page : {"start.html", "one.html", "two.html", "sub/three.html", "index.html"})
        f.Write(page, "<html><head><meta charset=\"UTF-8\"></head><body>页</body></html>");
    f.Write("../outside.html", "<html><body>outside</body></html>");
    f.Write("map.ini", "; comment=one.html\n"
                       "[Context]\n"
                       "Default = start.html\n"
                       "0x20001=one.html\n"
                       "131074 = two.html\r\n"
                       "0x20003=sub/three.html#part\n"
                       "0x20004=../outside.html\n"
                       "0x20005=\n"
                       "garbage line\n"
                       "=one.html\n"
                       "0xZZ=one.html\n");
    const struct
    {
        DWORD id;
        const char* page;
    } cases[] = {
        {0x20001, "one.html"},
        {0x20002, "two.html"},
        {0x20003, "sub/three.html#part"},
        {0x20004, "start.html"},  // leaves the folder: the default page
        {0x20005, "start.html"},
        {12345, "start.html"},
        {0, "start.html"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WinHelp(nullptr, nullptr, HELP_CONTEXT, c.id)) << c.id;
        EXPECT_EQ(HelpPage(), c.page) << c.id;
    }
    // A relative link of a page in a subfolder resolves against that page.
    f.Write("sub/four.html", "<html><body>四</body></html>");
    ASSERT_TRUE(WinHelp(nullptr, nullptr, HELP_CONTEXT, 0x20003));
    mx::ui::test::FollowHelpLink("four.html");
    EXPECT_EQ(HelpPage(), "sub/four.html");
    WinHelp(nullptr, nullptr, HELP_QUIT, 0);

    // Without a map file every id opens the contents page.
    std::filesystem::remove(f.Root() + "/help/map.ini");
    ASSERT_TRUE(WinHelp(nullptr, nullptr, HELP_CONTEXT, 0x20001));
    EXPECT_EQ(HelpPage(), "index.html");
    WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    // Without any page there is nothing to show, and no window.
    std::filesystem::remove(f.Root() + "/help/index.html");
    std::filesystem::remove(f.Root() + "/help/start.html");
    EXPECT_FALSE(WinHelp(nullptr, nullptr, HELP_CONTEXT, 0x20001));
    EXPECT_EQ(HelpWindow(), nullptr);
}

}  // namespace
