// The wizard driven through its controls on a medium whose path holds
// blanks: the system check over sample os-release files, the runtime check
// and its install step, the step texts and their tokens, a missing INI or
// help file, a step whose setup fails (its output and status shown), the
// questions and the connection file handed to the steps, pkexec when not
// root, and the trimming of the information area. Pictures of the states go
// to the kept output.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CommonDialogs.h"
#include "InstallWizardDlg.h"
#include "MxCodePage.h"
#include "MxOs.h"
#include "Menu.h"
#include "UiTestSupport.h"

namespace {

using D = CInstallWizardDlg;
using mx::ui::test::Click;

const char* const kDebian12 = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\nVERSION_ID=\"12\"\n";

void Put(const std::string& path, const std::string& bytes, mode_t mode = 0644)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(mx::WriteFileAtomic(path, bytes, mode)) << path;
    ::chmod(path.c_str(), mode);
}

// The status of the read is dropped, so a caller that compares with an empty string cannot tell a
// missing file from an empty one.
std::string Read(const std::string& path)
{
    std::string s;
    mx::ReadWholeFile(path, s);
    return s;
}

// A program of the medium or a tool: its arguments one a line into log,
// then the lines of its .out file, then its .rc status.
std::string StandIn(const std::string& log)
{
    // The log is opened for appending, so several runs pile up in it unless the test removes it in
    // between, and a run without arguments adds nothing. The .out and .rc files are looked up
    // beside the script through $0: with "7" in Server/Setup.rc, Server/Setup exits with 7;
    // without an .rc file it exits with 0.
    return "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >>'" + log +
           "'\nf=\"$0\"\n[ -f \"$f.out\" ] && cat \"$f.out\"\n[ -f \"$f.rc\" ] && exit \"$(cat \"$f.rc\")\"\nexit 0\n";
}

class Wizard : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        // The static runs the registration once per process, however many tests of this fixture
        // follow each other.
        static const bool registered = (InstallWizardRegisterResources(), true);
        (void)registered;
        const char* t = std::getenv("MX_TEST_TMP");
        base = std::string(t ? t : "/tmp") + "/wizard";
        std::filesystem::remove_all(base);
        medium = base + mx::ToUtf8("/安装 光盘");  // blanks and Chinese in the medium's path (an OS path)
        places.medium = medium;
        places.osRelease = base + "/os-release";
        Put(places.osRelease, kDebian12);
        Put(medium + "/_Config/UPRINFO.INI",
            "[INFOTEXT]\nSTEP00=欢迎使用<CR>请选择步骤\nSTEP01=服务端<CR><FULLSPACE>第二行<SPACE>在此\n"
            "STEP03=客户端\n");
        Put(medium + "/_Config/Vesk_Install.html", "<html><body>帮助</body></html>");
        Put(medium + "/payload/resources/setup/runtime-packages.txt", "# list\nzlib1g\nlibqt6gui6\n");
        for (const char* p : {"Server/Setup", "Client/Setup", "Prereq/Setup"})
            Put(medium + "/" + p, StandIn(base + "/args"), 0755);
        // This answers with both packages of the list written above, whatever it is asked, so the
        // runtime check passes unless a test replaces the script.
        Put(base + "/tools/dpkg-query",
            "#!/bin/sh\nprintf 'zlib1g install ok installed\\nlibqt6gui6 install ok installed\\n'\n", 0755);
        Put(base + "/tools/pkexec", StandIn(base + "/pkexec-args"), 0755);
        tools.SetPath("dpkg-query", base + "/tools/dpkg-query");
        tools.SetPath("pkexec", base + "/tools/pkexec");
    }

    // Runs the wizard with the script; the dialog's result.
    INT_PTR Run(std::function<void(D*)> script)
    {
        // The script has to be set before DoModal, which does not return until the dialog has
        // closed. The lambda holds the parameter by reference; it stays alive because Run is still
        // waiting in DoModal while the script works.
        mx::ui::test::SetDialogScript(D::IDD, [&](CWnd* w) { script(static_cast<D*>(w)); });
        D dlg(places, tools);
        const INT_PTR result = dlg.DoModal();
        EXPECT_NE(result, -1) << "the wizard's template";
        return result;
    }
    static bool Visible(D* d, int id) { return ::IsWindowVisible(::GetDlgItem(d->m_hWnd, id)); }
    static bool Enabled(D* d, int id) { return ::IsWindowEnabled(::GetDlgItem(d->m_hWnd, id)); }
    static void Picture(D* d, const char* name) { EXPECT_TRUE(mx::ui::test::RenderToPng(d->m_hWnd, OutPath(name).c_str())); }
    // Ends the modal dialog so that DoModal in Run can return. A script without this call depends
    // on the wizard closing by itself.
    static void Exit(D* d) { Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); }

    std::string base, medium;
    // Tests change places and tools before they call Run, which hands them to a new dialog each
    // time.
    CWizardPlaces places;
    setup::CTools tools;
};

TEST_F(Wizard, SystemCheckOverSampleFiles)
{
    // The derivative has no VERSION_ID and is accepted through the "debian" in its ID_LIKE, while
    // Debian 11 has the right ID and is refused for its version.
    struct Case
    {
        const char* what;
        const char* osRelease;  // nullptr: no file
        bool accepted;
        const char* picture;
    } cases[] = {
        {"Debian 12", kDebian12, true, "accepted.png"},
        {"Debian 13", "PRETTY_NAME=\"Debian GNU/Linux 13 (trixie)\"\nID=debian\nVERSION_ID=\"13\"\n", true, nullptr},
        {"a derivative", "PRETTY_NAME=\"Linux Mint 22\"\nID=linuxmint\nID_LIKE=\"ubuntu debian\"\n", true, nullptr},
        {"Debian 11", "PRETTY_NAME=\"Debian GNU/Linux 11 (bullseye)\"\nID=debian\nVERSION_ID=\"11\"\n", false,
         "refused.png"},
        {"no file", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        ::unlink(places.osRelease.c_str());
        // The file of the previous case is already removed here, so the nullptr case really runs
        // without one.
        if (c.osRelease)
            Put(places.osRelease, c.osRelease);
        Run([&](D* d) {
            EXPECT_EQ(Enabled(d, D::IDC_SERVER), c.accepted) << c.what;
            EXPECT_EQ(Enabled(d, D::IDC_CLIENT), c.accepted) << c.what;
            EXPECT_FALSE(Visible(d, IDOK)) << c.what << ": no step chosen";
            EXPECT_TRUE(Visible(d, D::IDC_HELPBTN)) << c.what;
            const std::string info = ItemText(d, D::IDC_INFO);
            if (c.accepted)
                EXPECT_EQ(info, "欢迎使用\r\n请选择步骤") << c.what;
            else
                EXPECT_NE(info.find("在这个操作系统下不能安装本系统!"), std::string::npos) << c.what;
            if (c.picture)
                Picture(d, c.picture);
            Exit(d);
        });
    }
    EXPECT_TRUE(std::filesystem::exists(OutPath("refused.png")));
}

TEST_F(Wizard, StepTextsMissingIniAndHelp)
{
    Run([&](D* d) {
        Click(::GetDlgItem(d->m_hWnd, D::IDC_SERVER));
        EXPECT_EQ(d->Step(), 1);
        // Traced from STEP01 of the INI: <CR> becomes a CR LF pair, <FULLSPACE> the wide blank
        // that opens the second line, and <SPACE> the plain blank inside it.
        EXPECT_EQ(ItemText(d, D::IDC_INFO), "服务端\r\n　第二行 在此") << "the second line begins with a full-width space";
        EXPECT_TRUE(Visible(d, IDOK));
        EXPECT_EQ(ItemText(d, IDOK), "开始执行  \"安装 Vesk SQL 服务端\"");
        Picture(d, "server-chosen.png");
        Click(::GetDlgItem(d->m_hWnd, D::IDC_CLIENT));
        // The client is step 3, not 2, and its text comes from the key STEP03.
        EXPECT_EQ(d->Step(), 3);
        EXPECT_EQ(ItemText(d, D::IDC_INFO), "客户端");
        EXPECT_EQ(ItemText(d, IDOK), "开始执行  \"安装 Vesk SQL 客户端\"");
        Exit(d);
    });
    ::unlink((medium + "/_Config/UPRINFO.INI").c_str());
    ::unlink((medium + "/_Config/Vesk_Install.html").c_str());
    // A second dialog is needed: the files are gone before it is built, so it meets their absence
    // at start-up.
    Run([&](D* d) {
        EXPECT_EQ(ItemText(d, D::IDC_INFO), "") << "no INI: an empty area";
        EXPECT_FALSE(Visible(d, D::IDC_HELPBTN)) << "no help file: no help button";
        Exit(d);
    });
}

TEST_F(Wizard, MissingRuntimeInstallsThemAndCloses)
{
    // Overwrites the script that tools already points to, so no new SetPath is needed. One of the
    // two listed packages is left out, and the status is 1, as the real tool gives when it does
    // not know a package.
    Put(base + "/tools/dpkg-query", "#!/bin/sh\nprintf 'zlib1g install ok installed\\n'\nexit 1\n", 0755);
    Put(medium + "/Prereq/Setup.out", "installing: libqt6gui6\n");
    const INT_PTR result = Run([&](D* d) {
        EXPECT_NE(ItemText(d, D::IDC_INFO).find("安装程序没有在您的系统中找到运行库：libqt6gui6"), std::string::npos);
        EXPECT_FALSE(Enabled(d, D::IDC_SERVER));
        EXPECT_TRUE(Visible(d, IDOK));
        EXPECT_EQ(ItemText(d, IDOK), "开始安装 运行库");
        Picture(d, "runtime-missing.png");
        Click(::GetDlgItem(d->m_hWnd, IDOK));
        EXPECT_NE(ItemText(d, D::IDC_INFO).find("installing: libqt6gui6"), std::string::npos);
        // The wizard closes by itself: the user starts it again afterwards.
    });
    EXPECT_EQ(result, IDCANCEL);
    // An empty log alone would not show that the program ran; the output found in the information
    // area does.
    EXPECT_EQ(Read(base + "/args"), "") << "Prereq/Setup takes no arguments";
}

TEST_F(Wizard, ServerStepAsksRunsAndReportsItsFailure)
{
    // The wizard has to convert this output for display: the check below compares with the
    // unconverted literal and expects each LF as CR LF.
    Put(medium + "/Server/Setup.out", mx::ToUtf8("复制程序文件\nuseradd failed\n"));  // tools speak UTF-8
    Put(medium + "/Server/Setup.rc", "7");
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << mx::ToUtf8(p.GetString()); });
    // The answers are queued in the order the questions come, which the box texts checked below
    // confirm. Yes to the first yields --with-postgresql; No to the second adds no argument.
    boxes.Push(IDYES);  // PostgreSQL here
    boxes.Push(IDNO);   // no other computers
    Run([&](D* d) {
        Click(::GetDlgItem(d->m_hWnd, D::IDC_SERVER));
        Click(::GetDlgItem(d->m_hWnd, IDOK));
        const std::string info = ItemText(d, D::IDC_INFO);
        EXPECT_NE(info.find("复制程序文件\r\nuseradd failed\r\n"), std::string::npos) << ::testing::PrintToString(info);
        EXPECT_NE(info.find("安装失败（代码 7）！"), std::string::npos) << mx::ToUtf8(info);
        EXPECT_TRUE(Enabled(d, IDOK)) << "the controls come back";
        EXPECT_TRUE(Enabled(d, D::IDC_SERVER));
        Picture(d, "server-failed.png");
        Exit(d);
    });
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_STREQ(boxes.Boxes()[0].text.GetString(), "是否在本机安装 PostgreSQL 数据库服务器？");
    EXPECT_STREQ(boxes.Boxes()[1].text.GetString(), "是否允许其他计算机连接本机的网络服务？");
    EXPECT_EQ(Read(base + "/args"), "--yes\n--with-postgresql\n");
}

TEST_F(Wizard, ClientStepHandsOnTheConnectionFileAndPkexecWhenNotRoot)
{
    // Set before Run, because the dialog is built from places there.
    places.asRoot = false;
    const std::string lok = base + mx::ToUtf8("/连接 文件.lok");
    Put(lok, "x");
    for (bool chosen : {true, false}) {
        ::unlink((base + "/pkexec-args").c_str());
        // The answer refers to the loop's variable and stays set after the dialog closes, so it is
        // cleared after the loop.
        mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* dlg) -> INT_PTR {
            if (!chosen)
                return IDCANCEL;
            // The cast holds because the dialog this step opens is the file chooser.
            static_cast<CFileDialog*>(dlg)->m_chosen = {CString(mx::FromUtf8(lok).c_str())};
            return IDOK;
        });
        Run([&](D* d) {
            Click(::GetDlgItem(d->m_hWnd, D::IDC_CLIENT));
            Click(::GetDlgItem(d->m_hWnd, IDOK));
            Exit(d);
        });
        // The first argument is the full path of the step's program. The log has one argument a
        // line, so a path with blanks that had been split would show as extra lines. Cancelling
        // the file chooser does not stop the step; it just runs without --connection.
        const std::string want = medium + "/Client/Setup\n--yes\n" + (chosen ? "--connection\n" + lok + "\n" : "");
        EXPECT_EQ(Read(base + "/pkexec-args"), want) << chosen;
    }
    mx::ui::test::SetCommonDialogAnswer(nullptr);
    // Without pkexec the wizard says it needs root.
    tools.SetPath("pkexec", base + "/no/pkexec");
    mx::ui::test::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDCANCEL; });
    Run([&](D* d) {
        Click(::GetDlgItem(d->m_hWnd, D::IDC_CLIENT));
        Click(::GetDlgItem(d->m_hWnd, IDOK));
        const std::string info = ItemText(d, D::IDC_INFO);
        EXPECT_NE(info.find("请以 root 身份运行本安装程序！"), std::string::npos) << mx::ToUtf8(info);
        // No program ran, so -1 stands where its exit status would be.
        EXPECT_NE(info.find("安装失败（代码 -1）！"), std::string::npos) << mx::ToUtf8(info);
        Exit(d);
    });
    mx::ui::test::SetCommonDialogAnswer(nullptr);
}

TEST_F(Wizard, InformationAreaIsTrimmedFromTheFront)
{
    Run([&](D* d) {
        ::SetDlgItemText(d->m_hWnd, D::IDC_INFO, "");
        std::string line(99, '0');
        for (int i = 0; i < 400; ++i) {
            // The size of 9 leaves room for eight digits and the closing NUL, which lands on index
            // 8 and is overwritten by the dot. With the newline each record is 100 bytes, so 400
            // of them make the 40000 counted below.
            std::snprintf(line.data(), 9, "%08d", i);
            line[8] = '.';
            d->Append((line + "\n").c_str());
            // Checked after each text, so the limit must hold all along and not just at the end.
            EXPECT_LE(ItemText(d, D::IDC_INFO).size(), size_t(D::kMaxInfo));
        }
        const std::string info = ItemText(d, D::IDC_INFO);
        // The last record starts 100 bytes before the end. This and the total size rely on Append
        // leaving a bare LF as one byte.
        EXPECT_EQ(info.substr(info.size() - 100, 9), "00000399.") << "the newest text at the end";
        EXPECT_EQ(info.find("00000000."), std::string::npos) << "the oldest texts dropped";
        // 40000 bytes in, trimmed by 16384 at a time: what is left ends at the last text.
        EXPECT_EQ(info.size(), 40000u - 16384u);
        // A text of more than 4095 bytes keeps its first 4095, whole characters only.
        ::SetDlgItemText(d->m_hWnd, D::IDC_INFO, "");
        // The 4094 dashes put the first byte of the next character at the limit, so the cut has to
        // step back to 4094.
        d->Append(CString(std::string(4094, '-').c_str()) + "汉字");
        EXPECT_EQ(ItemText(d, D::IDC_INFO).size(), 4094u) << "4095 would split a character";
        Exit(d);
    });
}

}  // namespace

namespace {

TEST_F(Wizard, ControlUnderTheMouseShowsTheSecondColour)
{
    Run([&](D* d) {
        // Sends what a window receives when the mouse moves over one of its children: the child's
        // handle, then the hit code and the mouse message. No real pointer is needed.
        const auto over = [d](HWND w) {
            d->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        };
        over(::GetDlgItem(d->m_hWnd, D::IDC_CLIENT));
        EXPECT_EQ(d->HotControl(), int(D::IDC_CLIENT));
        Picture(d, "client-hot.png");
        over(::GetDlgItem(d->m_hWnd, IDCANCEL));
        EXPECT_EQ(d->HotControl(), IDCANCEL);
        // Coming straight after a hot button, this shows that the mark is cleared and not merely
        // left unset.
        over(::GetDlgItem(d->m_hWnd, D::IDC_INFO));
        EXPECT_EQ(d->HotControl(), 0) << "the information area is no button";
        over(d->m_hWnd);
        EXPECT_EQ(d->HotControl(), 0);
        Exit(d);
    });
}

TEST_F(Wizard, SystemMenuShowsTheAboutBox)
{
    std::string seen;
    // Set before the wizard runs, because the box opens inside the SendMessage below. If it did
    // not open, seen would stay empty and the last check would fail.
    mx::ui::test::SetDialogScript(D::IDD_ABOUT, [&](CWnd* a) {
        seen = WindowText(a) + "|" + ItemText(a, IDOK);
        Click(::GetDlgItem(a->m_hWnd, IDOK));
    });
    Run([&](D* d) {
        // FALSE asks for the window's own copy of the menu; TRUE would reset it to the default one
        // and lose the added item.
        HMENU sys = ::GetSystemMenu(d->m_hWnd, FALSE);
        char text[64] = {};
        ::GetMenuString(sys, D::IDM_ABOUTBOX, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, "&About Vesk_Install...");
        d->SendMessage(WM_SYSCOMMAND, D::IDM_ABOUTBOX, 0);
        Exit(d);
    });
    EXPECT_EQ(seen, "关于 Vesk_Install|OK");
}

TEST_F(Wizard, DraggingAnywhereMovesTheWindow)
{
    Run([&](D* d) {
        RECT before{}, after{};
        ::GetWindowRect(d->m_hWnd, &before);
        // From (5,100) to (45,120) the pointer goes 40 right and 20 down, the shift expected of
        // the window.
        mx::ui::test::MouseDown(d->m_hWnd, 5, 100);
        mx::ui::test::MouseMoveTo(d->m_hWnd, 45, 120, MK_LBUTTON);
        mx::ui::test::MouseUp(d->m_hWnd, 45, 120);
        ::GetWindowRect(d->m_hWnd, &after);
        EXPECT_EQ(after.left - before.left, 40);
        EXPECT_EQ(after.top - before.top, 20);
        // An unchanged width shows that the drag moved the window and did not stretch it sideways.
        EXPECT_EQ(after.right - after.left, before.right - before.left);
        Exit(d);
    });
}

}  // namespace
