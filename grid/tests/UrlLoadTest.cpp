// Guards the URL loader against loopback servers the test starts: only a
// successful status gives bytes, a login is asked once per server and never
// offered to another, Cancel ends the load, the size ceiling holds, and a
// template fetched over HTTP loads without its event codes.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "FtpLoginDlg.h"
#include "LoadFileOrUrl.h"
#include "MxFile.h"
#include "QuadrilleCtrl.h"
#include "TitleBlob.h"
#include "UiTestSupport.h"

// Runs the grid's loader against HTTP and FTP servers that a script provides as child processes.
// CServer spawns the script and learns its port from a file; the fixture writes the files to be
// served into a temporary folder that also holds the port file. Its scripted login dialog counts
// each appearance, so a test can tell a kept login from a newly typed one. Kept logins and load
// limits live outside the fixture object and are reset around each test, since a login left by one
// test would suppress a dialog the next one expects.
extern char** environ;

namespace {

// A server child of the test; stopped when the fixture ends.
class CServer
{
public:
    // True only once the child has reported a positive port. A false answer after a successful
    // spawn leaves the child running until the destructor stops it.
    bool Start(const char* mode, const std::string& root)
    {
        const std::string portFile = root + "/." + mode + ".port";
        // A port file left by an earlier run would be read at once and give a port on which this
        // child does not listen, so it is removed before the spawn.
        unlink(portFile.c_str());
        // The bare name works as a fallback because posix_spawnp searches PATH for it.
        const char* py = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
        // MX_SOURCE_DIR must be set, as the script's path is built from it.
        const std::string script = std::string(std::getenv("MX_SOURCE_DIR")) + "/grid/tests/data/url_servers.py";
        const char* argv[] = {py, script.c_str(), mode, portFile.c_str(), root.c_str(), nullptr};
        if (posix_spawnp(&m_pid, py, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return false;
        // Its port, once it listens: two minutes at most.
        for (int i = 0; i < 2400; ++i) {
            std::string text;
            // The file can exist before its text is written, so an empty one means another wait of
            // 50 ms.
            if (mx::ReadFile(portFile.c_str(), text) && !text.empty()) {
                // Text that is no number becomes 0 in atoi, and Start then fails.
                m_port = std::atoi(text.c_str());
                return m_port > 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    ~CServer()
    {
        // The pid stays -1 when nothing was started, and kill with -1 would signal every process
        // the user may signal.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            // Waiting reaps the child, so that it does not remain as a zombie.
            waitpid(m_pid, nullptr, 0);
        }
    }
    int Port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

class UrlLoad : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        mx::grid::ForgetUrlLogins();
        root = TmpDir("urlload");
        // A failed assertion in SetUp makes gtest skip the test body, so no test runs without its
        // files.
        ASSERT_TRUE(mx::WriteFile((root + "/a.txt").c_str(), "hello"));
        ASSERT_TRUE(mx::WriteFile((root + "/big.bin").c_str(), std::string(300, 'x')));
    }
    void TearDown() override
    {
        // The limits are reached through a shared reference; without this reset the ceiling of 100
        // bytes set by one test would also apply to later ones.
        mx::grid::LoadLimits() = mx::grid::UrlLimits{};
        mx::grid::ForgetUrlLogins();
        CUiTest::TearDown();
    }
    // Answers the login dialog: the user and password typed, or Cancel when
    // user is null; counts the dialogs and keeps the last caption and user shown.
    void Answer(const char* user, const char* password)
    {
        // The lambda keeps the two pointers, not copies of the text, so they must stay valid until
        // the dialog runs; the tests pass literals. The dialog count carries on across calls,
        // which is why tests compare running totals.
        mx::ui::test::SetDialogScript(CFtpLoginDlg::IDD, [this, user, password](CWnd* dlg) {
            ++dialogs;
            caption = WindowText(dlg);
            // Read before anything is typed, so it holds what the dialog itself offered.
            shownUser = ItemText(dlg, CFtpLoginDlg::IDC_USER);
            if (!user) {
                mx::ui::test::Click(::GetDlgItem(dlg->m_hWnd, IDCANCEL));
                return;
            }
            mx::ui::test::TypeText(::GetDlgItem(dlg->m_hWnd, CFtpLoginDlg::IDC_USER), user);
            mx::ui::test::TypeText(::GetDlgItem(dlg->m_hWnd, CFtpLoginDlg::IDC_PASSWORD), password);
            mx::ui::test::Click(::GetDlgItem(dlg->m_hWnd, IDOK));
        });
    }
    std::string Url(const char* scheme, const char* host, int port, const char* path)
    {
        return std::string(scheme) + "://" + host + ":" + std::to_string(port) + path;
    }
    std::string root, caption, shownUser;
    int dialogs = 0;
};

TEST_F(UrlLoad, HttpUsesOnlyASuccessfulStatus)
{
    CServer http;
    ASSERT_TRUE(http.Start("http", root));
    struct
    {
        const char* path;
        bool ok;
        const char* bytes;
    } cases[] = {{"/a.txt", true, "hello"}, {"/nothing", false, ""}, {"/status/404", false, ""}, {"/status/500", false, ""}, {"/status/302", false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The old text and the emptiness expected later show that a failed load also clears the
        // output.
        std::string out = "stale";
        bool fetched = false;
        EXPECT_EQ(mx::grid::LoadFileOrUrl(Url("http", "127.0.0.1", http.Port(), c.path).c_str(), out, &fetched), c.ok);
        EXPECT_EQ(out, c.bytes);
        EXPECT_EQ(fetched, c.ok);
    }
    // Lowered only after the loop: big.bin has 300 bytes, so a ceiling of 100 must refuse the
    // whole file and leave no partial bytes.
    mx::grid::LoadLimits().nMaxBytes = 100;
    std::string out;
    EXPECT_FALSE(mx::grid::LoadFileOrUrl(Url("http", "127.0.0.1", http.Port(), "/big.bin").c_str(), out));
    EXPECT_TRUE(out.empty());
    // A scheme the loader does not handle is refused as well.
    EXPECT_FALSE(mx::grid::LoadFileOrUrl("gopher://127.0.0.1/x", out));
}

TEST_F(UrlLoad, HttpAsksOnlyAfterA401AndKeepsTheLoginForThatServer)
{
    CServer http;
    ASSERT_TRUE(http.Start("http", root));
    Answer(nullptr, nullptr);
    std::string out;
    EXPECT_FALSE(mx::grid::LoadFileOrUrl(Url("http", "127.0.0.1", http.Port(), "/auth").c_str(), out));
    EXPECT_EQ(dialogs, 1);
    EXPECT_NE(caption.find("127.0.0.1"), std::string::npos);
    // The cancelled dialog must leave no login behind: the next load asks again, which brings the
    // total to 2.
    Answer("u", "p");
    EXPECT_TRUE(mx::grid::LoadFileOrUrl(Url("http", "127.0.0.1", http.Port(), "/auth").c_str(), out));
    EXPECT_EQ(out, "secret");
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(mx::grid::LoadFileOrUrl(Url("http", "127.0.0.1", http.Port(), "/auth").c_str(), out));
    EXPECT_EQ(dialogs, 2);  // the kept login, no dialog
    // Another server (another host name) is not offered the login.
    Answer(nullptr, nullptr);
    // The same child answers on the same port, so the host name alone makes this another server.
    EXPECT_FALSE(mx::grid::LoadFileOrUrl(Url("http", "localhost", http.Port(), "/auth").c_str(), out));
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(shownUser, "");
}

TEST_F(UrlLoad, FtpTriesTheServersLoginAndAsksWhenRefused)
{
    CServer ftp;
    ASSERT_TRUE(ftp.Start("ftp", root));
    std::string out;
    Answer(nullptr, nullptr);
    EXPECT_FALSE(mx::grid::LoadFileOrUrl(Url("ftp", "127.0.0.1", ftp.Port(), "/a.txt").c_str(), out));
    EXPECT_EQ(dialogs, 1);  // anonymous refused, then Cancel
    Answer("u", "p");
    EXPECT_TRUE(mx::grid::LoadFileOrUrl(Url("ftp", "127.0.0.1", ftp.Port(), "/a.txt").c_str(), out));
    EXPECT_EQ(out, "hello");
    EXPECT_EQ(dialogs, 2);
    // The total stays at 2 because the accepted login is used again without asking.
    EXPECT_TRUE(mx::grid::LoadFileOrUrl(Url("ftp", "127.0.0.1", ftp.Port(), "/a.txt").c_str(), out));
    EXPECT_EQ(dialogs, 2);
    Answer(nullptr, nullptr);
    EXPECT_FALSE(mx::grid::LoadFileOrUrl(Url("ftp", "localhost", ftp.Port(), "/a.txt").c_str(), out));
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(shownUser, "");
}

// One grid makes the template, a second loads it over HTTP and a third loads the same file from
// disk, so the source is the only difference between the two loads.
TEST_F(UrlLoad, TemplateFetchedOverHttpLoadsWithoutItsEventCodes)
{
    CQuadrilleCtrl a;
    a.SetColCount(1);
    ASSERT_TRUE(a.AddGridTitleCell("T", 0, 0, 80, 20));
    ASSERT_TRUE(a.SetEventCode("Click", "z = 3"));
    HGLOBAL h = a.GetReportTemplateData();
    const std::string bytes = mx::grid::GlobalToBytes(h);
    ::GlobalFree(h);
    ASSERT_TRUE(mx::WriteFile((root + "/t.rtm").c_str(), bytes));
    CServer http;
    ASSERT_TRUE(http.Start("http", root));
    CQuadrilleCtrl b;
    // The receiving grid has its own code first, so the empty result shows that the load drops the
    // old code besides ignoring the template's.
    ASSERT_TRUE(b.SetEventCode("Click", "old = 1"));
    ASSERT_TRUE(b.LoadReportTemplateFromFile(Url("http", "127.0.0.1", http.Port(), "/t.rtm").c_str()));
    EXPECT_TRUE(b.GetEventCode("Click").IsEmpty());
    // The cell name shows that the rest of the template did arrive.
    EXPECT_EQ(b.GetGridTitleCellName(0).str(), "T");
    CQuadrilleCtrl c;
    ASSERT_TRUE(c.LoadReportTemplateFromFile((root + "/t.rtm").c_str()));
    EXPECT_EQ(c.GetEventCode("Click").str(), "z = 3");  // a local file keeps them
}

}  // namespace
