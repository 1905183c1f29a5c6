// Form files over the network against throw-away loopback servers: a web
// server (OpenFile of a URL; a 404, redirects out of http(s) and a body past
// 64 MiB refused; saving refused) and an FTP server without anonymous access
// (the login dialog driven, a wrong password asked again, Cancel leaving the
// form modified, the user name remembered and the password not).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "EditCell.h"
#include "FormNetLogin.h"
#include "MxMessageBox.h"
#include "TableCtrl.h"
#include "UiTest.h"
#include "UiTestSupport.h"

extern char** environ;

namespace {

namespace t = mx::ui::test;

// A child process that prints "PORT <n>" once it listens; killed at the end.
class CLoopbackServer
{
public:
    explicit CLoopbackServer(const std::vector<std::string>& argv)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        FILE* out = fdopen(fds[0], "r");
        char line[256];
        while (out && m_pid > 0 && std::fgets(line, sizeof line, out)) {
            if (std::sscanf(line, "PORT %d", &m_port) == 1)
                break;
        }
        m_out = out;
    }
    ~CLoopbackServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out)
            std::fclose(m_out);
    }
    CLoopbackServer(const CLoopbackServer&) = delete;
    CLoopbackServer& operator=(const CLoopbackServer&) = delete;
    int Port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
    FILE* m_out = nullptr;
};

const char kHttpScript[] =
    "import http.server, functools, sys\n"
    "class H(http.server.SimpleHTTPRequestHandler):\n"
    "    def log_message(self, *a): pass\n"
    "    def do_GET(self):\n"
    "        moves = {'/moved.tbl': '/web.tbl', '/tofile': 'file:///etc/hostname', '/toftp': 'ftp://127.0.0.1:1/x'}\n"
    "        if self.path in moves:\n"
    "            self.send_response(302)\n"
    "            self.send_header('Location', moves[self.path])\n"
    "            self.end_headers()\n"
    "            return\n"
    "        super().do_GET()\n"
    "h = functools.partial(H, directory=sys.argv[1])\n"
    "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), h)\n"
    "print('PORT', s.server_address[1], flush=True)\n"
    "s.serve_forever()\n";

const char kFtpScript[] =
    "import sys, logging\n"
    "from pyftpdlib.authorizers import DummyAuthorizer\n"
    "from pyftpdlib.handlers import FTPHandler\n"
    "from pyftpdlib.servers import FTPServer\n"
    "logging.disable(logging.CRITICAL)\n"
    "a = DummyAuthorizer()\n"
    "a.add_user('form', 'secret', sys.argv[1], perm='elradfmw')\n"
    "FTPHandler.authorizer = a\n"
    "FTPHandler.auth_failed_timeout = 0\n"
    "s = FTPServer(('127.0.0.1', 0), FTPHandler)\n"
    "print('PORT', s.address[1], flush=True)\n"
    "s.serve_forever()\n";

struct NetForm
{
    CTableCtrl* ctrl = new CTableCtrl;
    ~NetForm() { ctrl->Release(); }
    CTableCtrl* operator->() const { return ctrl; }
    void Fill()
    {
        ctrl->m_formCode["Load"] = "x = 1";
        for (int i = 0; i < 3; ++i) {
            auto* c = new CEditCell(ctrl, ctrl->NextCellId(), "网络", CRect(90 * i, 0, 90 * (i + 1), 30));
            c->m_sName.Format("A%d", i);
            ctrl->AddCell(c);
        }
    }
};

class FormNetTest : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        m_dir = TmpDir("formnet");
    }
    std::string m_dir;
};

TEST_F(FormNetTest, WebServerFormOpensWithoutItsCodeAndBadAnswersAreRefused)
{
    NetForm src;
    src.Fill();
    ASSERT_TRUE(src->SaveFile((m_dir + "/web.tbl").c_str()));
    std::ofstream(m_dir + "/data.txt") << "A0=甲\r\n\r\nA2 =丙\n";
    std::ofstream(m_dir + "/huge.tbl") << "";
    CLoopbackServer server({"/usr/bin/python3", "-c", kHttpScript, m_dir});
    ASSERT_GT(server.Port(), 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";

    NetForm f;
    ASSERT_TRUE(f->OpenFile((base + "web.tbl").c_str()));
    ASSERT_EQ(f->m_layout.m_cells.size(), 3u);
    EXPECT_EQ(f->m_layout.m_cells[2]->m_sName, "A2");
    EXPECT_EQ(f->m_strFileName, base + "web.tbl");
    EXPECT_FALSE(f->m_bExecScript) << "a form from a URL runs none of its code";
    EXPECT_EQ(f->m_formCode["Load"], "x = 1");

    EXPECT_EQ(f->ReadDataFromFile((base + "data.txt").c_str()), 1);
    EXPECT_EQ(f->m_layout.m_cells[0]->m_sContent, "甲");
    EXPECT_EQ(f->m_layout.m_cells[2]->m_sContent, "丙");

    // A 404 page is a body too: it is not a form.
    std::string bytes;
    EXPECT_EQ(CTableCtrl::LoadFileOrUrl((base + "missing.tbl").c_str(), bytes), 0u);
    EXPECT_FALSE(f->OpenFile((base + "missing.tbl").c_str()));
    EXPECT_TRUE(f->m_layout.m_cells.empty());
    EXPECT_EQ(f->ReadDataFromFile((base + "missing.txt").c_str()), 0);

    // Redirects are followed within http(s) only; a body past 64 MiB is not taken.
    EXPECT_GT(CTableCtrl::LoadFileOrUrl((base + "moved.tbl").c_str(), bytes), 0u);
    EXPECT_EQ(CTableCtrl::LoadFileOrUrl((base + "tofile").c_str(), bytes), 0u);
    EXPECT_EQ(CTableCtrl::LoadFileOrUrl((base + "toftp").c_str(), bytes), 0u);
    ASSERT_EQ(truncate((m_dir + "/huge.tbl").c_str(), 0), 0);
    ASSERT_EQ(truncate((m_dir + "/huge.tbl").c_str(), 64 * 1024 * 1024 + 1), 0);
    EXPECT_EQ(CTableCtrl::LoadFileOrUrl((base + "huge.tbl").c_str(), bytes), 0u);
    EXPECT_TRUE(bytes.empty());

    // Schemes other than the four are not fetched.
    EXPECT_EQ(CTableCtrl::LoadFileOrUrl(("file://" + m_dir + "/web.tbl").c_str(), bytes), 0u);

    mx::CMessageBoxResponder boxes([](const CString& why) { ADD_FAILURE() << LPCSTR(why); });
    boxes.Push(IDOK);
    src->m_layout.m_nUndoDepth = 1;  // as after one edit
    EXPECT_FALSE(src->SaveFile((base + "web.tbl").c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Not Support Save File To Http Server");
    EXPECT_TRUE(src->IsFormModified());
}

TEST_F(FormNetTest, FtpSaveAsksForTheLoginUntilItSucceedsOrIsCancelled)
{
    const std::string root = TmpDir("formnet-ftp");
    std::remove((root + "/up.tbl").c_str());
    CLoopbackServer server({"/usr/bin/python3", "-c", kFtpScript, root});
    ASSERT_GT(server.Port(), 0);
    const std::string url = "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/up.tbl";
    CFtpLoginDlg::ForgetUser();

    NetForm src;
    src.Fill();

    // Cancel: nothing written, the form stays modified.
    {
        mx::CMessageBoxResponder boxes([](const CString& why) { ADD_FAILURE() << LPCSTR(why); });
        boxes.Push(IDOK);  // the anonymous login's error
        int shown = 0;
        t::SetDialogScript(IDD_FTP_LOGIN, [&](CWnd* d) {
            ++shown;
            t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        src->m_layout.m_nUndoDepth = 1;  // as after one edit
        EXPECT_FALSE(src->SaveFile(url.c_str()));
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(src->IsFormModified());
        t::ClearDialogScripts();
    }
    std::ifstream none(root + "/up.tbl");
    EXPECT_FALSE(none.good());

    // A wrong password, then the right one.
    {
        mx::CMessageBoxResponder boxes([](const CString& why) { ADD_FAILURE() << LPCSTR(why); });
        boxes.Push(IDOK);  // anonymous refused
        boxes.Push(IDOK);  // wrong password refused
        std::vector<std::string> captions;
        const char* passwords[] = {"wrong", "secret"};
        t::SetDialogScript(IDD_FTP_LOGIN, [&](CWnd* d) {
            captions.push_back(WindowText(d));
            d->SetDlgItemText(IDC_FTP_USER, "form");
            d->SetDlgItemText(IDC_FTP_PASSWORD, passwords[std::min<size_t>(captions.size() - 1, 1)]);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        EXPECT_TRUE(src->SaveFile(url.c_str()));
        ASSERT_EQ(captions.size(), 2u);
        EXPECT_EQ(captions[0], "登录 FTP 服务器 127.0.0.1");
        EXPECT_FALSE(src->IsFormModified());
        EXPECT_EQ(boxes.Remaining(), 0u);
        t::ClearDialogScripts();
    }
    NetForm back;
    ASSERT_TRUE(back->OpenFile((root + "/up.tbl").c_str()));
    EXPECT_EQ(back->m_layout.m_cells.size(), 3u);
    // Fetched back over FTP as well.
    NetForm fetched;
    ASSERT_TRUE(fetched->OpenFile(("ftp://form:secret@127.0.0.1:" + std::to_string(server.Port()) + "/up.tbl").c_str()));
    EXPECT_EQ(fetched->m_layout.m_cells.size(), 3u);

    // The user name is offered again, the password is not.
    CFtpLoginDlg again("127.0.0.1");
    EXPECT_EQ(again.m_strUser, "form");
    EXPECT_TRUE(again.m_strPassword.IsEmpty());
}

}  // namespace
