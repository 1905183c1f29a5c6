// Guards the server-address tool against selecting or locking the wrong
// product, saving settings that fail their checks, losing or exposing the
// access key, a test that calls a refused key or a closed port a success,
// and a command-line form that takes a '-' in the program's path for a
// product name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CommonDialogs.h"
#include "DbTestSupport.h"
#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
#include "MxOs.h"
#include "MxProcess.h"
#include "MxRegistry.h"
#include "MxSetIpDlg.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

using namespace mx::ui::test;
using D = CMxSetIpDlg;

// Empties the product list. Each round asks for index 0 again because deleting a value moves the
// next one into its place; a counting index would skip every second product. With no list key
// there is nothing to clear.
void ClearProducts()
{
    HKEY list = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, MXNET_PRODUCT_KEY, 0, KEY_ALL_ACCESS, &list) == ERROR_SUCCESS) {
        for (;;) {
            char name[261] = {};
            // Reset on each round, since RegEnumValue replaces the buffer size with the length of
            // the name it found; a short name would otherwise shrink the room for the next one.
            DWORD n = sizeof name - 1;
            if (RegEnumValue(list, 0, name, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            RegDeleteValue(list, name);
        }
        RegCloseKey(list);
    }
}

// Adds one product-list value, creating the key when it is absent. A failed ASSERT leaves just
// this helper, not the test that called it, so the caller runs on with the product missing.
void AddProduct(const char* name, const char* data)
{
    HKEY list = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, MXNET_PRODUCT_KEY, 0, nullptr, 0, KEY_ALL_ACCESS,
                                            nullptr, &list, nullptr));
    // strlen leaves out the closing zero, so the value is stored without one and a reader has to
    // supply its own end.
    RegSetValueEx(list, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), static_cast<DWORD>(std::strlen(data)));
    RegCloseKey(list);
}

std::string ProductEntry(const char* name)
{
    HKEY list = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, MXNET_PRODUCT_KEY, 0, KEY_READ, &list) != ERROR_SUCCESS)
        return "<none>";
    // The value may come without a closing zero, so the buffer starts zeroed, its last byte is
    // held back, and strnlen stops at the size the query reported.
    char data[1000] = {};
    DWORD n = sizeof data - 1, type = 0;
    const bool ok = RegQueryValueEx(list, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &n) == ERROR_SUCCESS;
    RegCloseKey(list);
    return ok ? std::string(data, strnlen(data, n)) : "<none>";
}

// Three products, each with its own settings key that starts empty.
void ThreeProducts()
{
    // Deleting the settings keys as well as the list keeps one case's saved values out of the
    // next. The result of RegDeleteKey is ignored because the key need not exist yet.
    ClearProducts();
    for (const char* k : {"SOFTWARE\\Corvenda\\SetIpA", "SOFTWARE\\Corvenda\\SetIpB", "SOFTWARE\\Corvenda\\SetIpC"})
        RegDeleteKey(HKEY_LOCAL_MACHINE, k);
    // The tests rely on this order: MxErp is expected at combo index 0 and MxPay at index 1. The
    // entry names the registry key for the product's settings after its second comma.
    AddProduct("MxErp", "翎澈财务,2,SOFTWARE\\Corvenda\\SetIpA");
    AddProduct("MxPay", "翎澈工资,2,SOFTWARE\\Corvenda\\SetIpB");
    AddProduct("MxNoComma", "no comma");
}

// Fixture for the dialog tests: a fresh product list for each test, and Run to drive one modal
// dialog from start to close. The environment variable is cleared on both sides because it belongs
// to the whole process and would preselect a product in later tests.
class SetIpDlg : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        MxSetIpRegisterResources();
        ThreeProducts();
        SetEnvironmentVariable("Set_Key_Ip", nullptr);
    }
    void TearDown() override
    {
        CUiTest::TearDown();
        SetEnvironmentVariable("Set_Key_Ip", nullptr);
        // Checked after the base class has torn down, so that notes made during that step count
        // too. front() is evaluated just when the expectation fails, that is, when there is a note
        // to show.
        EXPECT_TRUE(Notes().empty()) << Notes().front();
        Notes().clear();
    }

    // Runs the dialog with a script; message boxes are answered OK and
    // recorded in boxes.
    INT_PTR Run(const std::function<void(CWnd*)>& script)
    {
        // Eight answers are queued, more than a script here uses, so complaints about answers that
        // were never used are expected and dropped. Other complaints from the responder fail the
        // test.
        mx::CMessageBoxResponder responder([](const CString& p) {
            if (!std::strstr(p.GetString(), "never used"))
                ADD_FAILURE() << p.GetString();
        });
        for (int i = 0; i < 8; ++i)
            responder.Push(IDOK);
        // Set before DoModal, which does not return until the dialog closes. The script must
        // therefore end with a click that closes it, IDOK or IDCANCEL, or the test hangs.
        SetDialogScript(D::IDD, [&](CWnd* dlg) { script(dlg); });
        CMxSetIpDlg dlg;
        const INT_PTR r = dlg.DoModal();
        // Replaced on every run, so a test that runs the dialog in a loop sees the messages of the
        // latest run alone.
        boxes.clear();
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
        return r;
    }
    std::vector<std::string> boxes;
};

HWND Item(CWnd* dlg, int id) { return ::GetDlgItem(dlg->m_hWnd, id); }

TEST_F(SetIpDlg, SetKeyIpSelectsAndLocksItsProduct)
{
    struct Case
    {
        const char* setKeyIp;
        int selected;
        bool locked;
    } cases[] = {
        {"MxPay", 1, true},
        {"mxpay", 0, false},  // letter case counts
        {"Nothing", 0, false},
        {nullptr, 0, false},
    };
    for (const Case& c : cases) {
        // A null value removes the variable, which makes the last case the unset one. The unknown
        // name "Nothing" must behave the same way: first product selected, list left enabled.
        SetEnvironmentVariable("Set_Key_Ip", c.setKeyIp);
        // Neither a valid index nor CB_ERR (-1), so a script that never ran cannot pass for a
        // result.
        int selected = -2;
        bool enabled = false;
        std::string shown;
        Run([&](CWnd* dlg) {
            selected = static_cast<int>(::SendMessage(Item(dlg, D::IDC_PRODUCT), CB_GETCURSEL, 0, 0));
            enabled = ::IsWindowEnabled(Item(dlg, D::IDC_PRODUCT));
            shown = WindowText(Item(dlg, D::IDC_PRODUCT));
            Click(Item(dlg, IDCANCEL));
        });
        EXPECT_EQ(selected, c.selected) << (c.setKeyIp ? c.setKeyIp : "(unset)");
        EXPECT_EQ(enabled, !c.locked);
        EXPECT_EQ(shown, c.selected == 1 ? "翎澈工资" : "翎澈财务");
    }
}

TEST_F(SetIpDlg, AProductWithoutSettingsShowsTheDefaults)
{
    // The texts are copied out while the dialog is open, because its windows are gone once Run
    // returns.
    struct Shown
    {
        std::string server, port, key, proxy, proxyPort;
        bool browser, proxyEnabled;
    } s;
    Run([&](CWnd* dlg) {
        s = {WindowText(Item(dlg, D::IDC_SERVERADDR)),
             WindowText(Item(dlg, D::IDC_SERVERPORT)),
             WindowText(Item(dlg, D::IDC_ACCESSKEY)),
             WindowText(Item(dlg, D::IDC_PROXYADDR)),
             WindowText(Item(dlg, D::IDC_PROXYPORT)),
             ::IsDlgButtonChecked(dlg->m_hWnd, D::IDC_RADIO_BROWSER) == BST_CHECKED,
             ::IsWindowEnabled(Item(dlg, D::IDC_PROXYADDR)) != FALSE};
        Click(Item(dlg, IDCANCEL));
    });
    EXPECT_EQ(s.server, "");
    // With no stored port the field shows 0, not the 80 that m_nServerPort starts with: loading
    // the product replaces the member's initial value. The proxy port does show 80.
    EXPECT_EQ(s.port, "0");
    EXPECT_EQ(s.key, "");
    EXPECT_EQ(s.proxy, "");
    EXPECT_EQ(s.proxyPort, "80");
    EXPECT_TRUE(s.browser);
    EXPECT_FALSE(s.proxyEnabled);
    EXPECT_EQ(boxes.size(), 0u);
}

TEST_F(SetIpDlg, OkChecksTheFieldsThenSavesEveryItem)
{
    const std::string host255(255, 'h');
    // One row of input with its expected outcome. The refused rows each break a single rule, and
    // ports 65536 and 65535 sit on either side of the limit, as the 255-byte host sits on its own.
    struct Case
    {
        const char* what;
        std::string server, port;
        int radio;
        const char* proxy;
        const char* proxyPort;
        const char* message;  // nullptr: saved and closed
    } cases[] = {
        {"empty server", "", "80", D::IDC_RADIO_NONE, "", "80", "请输入数据服务器的IP地址！"},
        {"port 65536", "gw", "65536", D::IDC_RADIO_NONE, "", "80", "请输入一个介于 0 和 65535 之间的整数。"},
        {"proxy port 65536", "gw", "80", D::IDC_RADIO_PROXY, "px", "65536", "请输入一个介于 0 和 65535 之间的整数。"},
        {"named proxy without address", "gw", "80", D::IDC_RADIO_PROXY, "", "80", "请输入代理服务器的IP地址！"},
        {"host of 255 bytes, port 65535", host255, "65535", D::IDC_RADIO_NONE, "", "80", nullptr},
        {"named proxy", "10.0.0.5", "8080", D::IDC_RADIO_PROXY, "proxy.example", "3128", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from empty settings; otherwise the check that a refused OK saved
        // nothing could read a server name left by an earlier case.
        ThreeProducts();
        const INT_PTR r = Run([&](CWnd* dlg) {
            ::SetWindowText(Item(dlg, D::IDC_SERVERADDR), c.server.c_str());
            TypeText(Item(dlg, D::IDC_SERVERPORT), c.port.c_str());
            TypeText(Item(dlg, D::IDC_ACCESSKEY), "钥;key");
            // The radio is clicked before the proxy texts are typed, because the default choice
            // leaves the proxy address disabled.
            Click(Item(dlg, c.radio));
            TypeText(Item(dlg, D::IDC_PROXYADDR), c.proxy);
            TypeText(Item(dlg, D::IDC_PROXYPORT), c.proxyPort);
            Click(Item(dlg, IDOK));
            if (c.message)
                Click(Item(dlg, IDCANCEL));  // it stayed open
        });
        const MxNetServerInfo saved = ReadServerInfo("MxErp");
        if (c.message) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], c.message);
            // IDCANCEL proves that the refused OK kept the dialog open: had OK closed it, the
            // result would be IDOK and the later cancel would have had no dialog to act on.
            EXPECT_EQ(r, IDCANCEL);
            EXPECT_STREQ(saved.server.GetString(), "");
            continue;
        }
        EXPECT_EQ(boxes.size(), 0u);
        EXPECT_EQ(r, IDOK);
        EXPECT_EQ(std::string(saved.server.GetString()), c.server);
        EXPECT_EQ(saved.port, std::atoi(c.port.c_str()));
        EXPECT_STREQ(saved.accessKey.GetString(), "钥;key");
        // Reads the registry value without decoding. ReadServerInfo gives the typed key back,
        // while the stored text must differ from it, so the key does not lie in the registry as
        // typed.
        EXPECT_STRNE(GetServerFromRegSz("MxErp", MXNET_ACCESSKEY).GetString(), "钥;key") << "stored encoded";
        // The radios are stored as numbers: 3 for a named proxy and 1 for no proxy. The proxy port
        // is saved in both cases, so the row without a proxy still expects 80.
        EXPECT_EQ(saved.proxyAccess, c.radio == D::IDC_RADIO_PROXY ? 3 : 1);
        EXPECT_STREQ(saved.proxyServer.GetString(), c.proxy);
        EXPECT_EQ(saved.proxyPort, std::atoi(c.proxyPort));
        EXPECT_STREQ(ReadServerInfo("MxPay").server.GetString(), "") << "only the selected product";
    }
}

// The field takes no more than 255 bytes, and the check refuses a longer
// text that reaches it another way.
TEST_F(SetIpDlg, AHostNameOfMoreThan255BytesIsNotTaken)
{
    const std::string host256(256, 'h');
    std::string typed;
    Run([&](CWnd* dlg) {
        TypeText(Item(dlg, D::IDC_SERVERADDR), host256.c_str());
        // Taken before the limit is lifted: 256 bytes were typed and 255 must have stayed. The
        // second half then puts all 256 into the field, so that the check behind OK has to refuse
        // them.
        typed = WindowText(Item(dlg, D::IDC_SERVERADDR));
        ::SendMessage(Item(dlg, D::IDC_SERVERADDR), EM_LIMITTEXT, 0, 0);
        ::SetWindowText(Item(dlg, D::IDC_SERVERADDR), host256.c_str());
        Click(Item(dlg, IDOK));
        Click(Item(dlg, IDCANCEL));
    });
    EXPECT_EQ(typed.size(), 255u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "输入的内容不能超过 255 个字节。");
    EXPECT_STREQ(ReadServerInfo("MxErp").server.GetString(), "");
}

TEST_F(SetIpDlg, SavedSettingsComeBackAndTheKeyStaysAPasswordField)
{
    CString host = "gw.example", access = "3", key = "s3cret";
    // SetRegKey turns each string, in place, into the encoded form the registry holds, so the test
    // stores what a save would have stored. The port is written as plain digits.
    SetRegKey(host);
    SetRegKey(access);
    SetRegKey(key);
    SetServerToRegSz("MxPay", host.GetString(), MXNET_DBSERVER);
    SetServerToRegSz("MxPay", "9090", MXNET_DBPORT);
    SetServerToRegSz("MxPay", access.GetString(), MXNET_PROXYACCESS);
    SetServerToRegSz("MxPay", key.GetString(), MXNET_ACCESSKEY);
    std::string server, port, keyText;
    bool proxyChecked = false, password = false;
    Run([&](CWnd* dlg) {
        // The dialog opens on MxErp, at index 0, so these values can appear only if the change of
        // selection loads MxPay's settings. Access 3 must then check the named-proxy radio.
        SelectItem(Item(dlg, D::IDC_PRODUCT), 1);
        server = WindowText(Item(dlg, D::IDC_SERVERADDR));
        port = WindowText(Item(dlg, D::IDC_SERVERPORT));
        keyText = WindowText(Item(dlg, D::IDC_ACCESSKEY));
        password = (::GetWindowLong(Item(dlg, D::IDC_ACCESSKEY), GWL_STYLE) & ES_PASSWORD) != 0;
        proxyChecked = ::IsDlgButtonChecked(dlg->m_hWnd, D::IDC_RADIO_PROXY) == BST_CHECKED;
        RenderToPng(dlg->m_hWnd, OutPath("MxSetIp.png").c_str());
        Click(Item(dlg, IDCANCEL));
    });
    EXPECT_EQ(server, "gw.example");
    EXPECT_EQ(port, "9090");
    EXPECT_EQ(keyText, "s3cret");
    EXPECT_TRUE(password);
    EXPECT_TRUE(proxyChecked);
}

// With an empty list there is no product to save for. OK must still close the dialog, and must not
// create a product entry on the way.
TEST_F(SetIpDlg, WithNoProductsOkWritesNothing)
{
    ClearProducts();
    int count = -1;
    const INT_PTR r = Run([&](CWnd* dlg) {
        count = static_cast<int>(::SendMessage(Item(dlg, D::IDC_PRODUCT), CB_GETCOUNT, 0, 0));
        TypeText(Item(dlg, D::IDC_SERVERADDR), "gw");
        Click(Item(dlg, IDOK));
    });
    EXPECT_EQ(count, 0);
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(ProductEntry("MxErp"), "<none>");
}

// A workstation's key comes with the server's connection file: the button
// fills address, port (8480 when the file names none) and key, and 确定
// saves them in this program's own registry; a file that is no connection
// file is refused and changes nothing.
TEST_F(SetIpDlg, TheConnectionFileGivesServerPortAndKey)
{
    const std::string dir = dbtest::TempFolder("setiplok");
    struct Case
    {
        const char* address;
        const char* server;
        int port;
    } cases[] = {{"192.0.2.7", "192.0.2.7", 8480}, {"gw.office:18480", "gw.office", 18480}};
    // The first address has no port and must give 8480; "gw.office:18480" must be split at the
    // colon into host and port. The settings are not reset between the rounds, so the second
    // round's values are still stored when the loop ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        MxClientFile file;
        file.address = c.address;
        file.user = "Corvenda12345";
        file.accessKey = "0123456789abcdef0123456789abcdef";
        const std::string lok = dir + "/MxErpSvr.lok";
        ASSERT_EQ(0, WriteClientFile(lok.c_str(), file));
        // Stands in for the user's choice in the file dialog. It has to be in place before the
        // button is clicked, and is removed after the run because it refers to lok, which lives
        // for just one round.
        SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
            static_cast<CFileDialog*>(d)->m_chosen = {CString(lok.c_str())};
            return IDOK;
        });
        std::string shownServer, shownPort, shownKey;
        const INT_PTR r = Run([&](CWnd* dlg) {
            Click(Item(dlg, D::IDC_READLOK));
            shownServer = WindowText(Item(dlg, D::IDC_SERVERADDR));
            shownPort = WindowText(Item(dlg, D::IDC_SERVERPORT));
            shownKey = WindowText(Item(dlg, D::IDC_ACCESSKEY));
            RenderToPng(dlg->m_hWnd, OutPath("MxSetIpFromConnectionFile.png").c_str());
            Click(Item(dlg, IDOK));
        });
        SetCommonDialogAnswer(nullptr);
        EXPECT_EQ(r, IDOK);
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(shownServer, c.server);
        EXPECT_EQ(shownPort, std::to_string(c.port));
        EXPECT_EQ(shownKey, "0123456789abcdef0123456789abcdef");
        // Read back through the registry, since the fields alone would show the file's values even
        // if OK had not saved them.
        const MxNetServerInfo saved = ReadServerInfo("MxErp");
        EXPECT_EQ(std::string(saved.server.GetString()), c.server);
        EXPECT_EQ(saved.port, c.port);
        EXPECT_STREQ(saved.accessKey.GetString(), "0123456789abcdef0123456789abcdef");
    }

    const std::string bad = dir + "/other.lok";
    ASSERT_TRUE(mx::WriteFileAtomic(bad, "not a connection file", 0600));
    SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
        static_cast<CFileDialog*>(d)->m_chosen = {CString(bad.c_str())};
        return IDOK;
    });
    std::string shownServer;
    Run([&](CWnd* dlg) {
        Click(Item(dlg, D::IDC_READLOK));
        shownServer = WindowText(Item(dlg, D::IDC_SERVERADDR));
        Click(Item(dlg, IDCANCEL));
    });
    SetCommonDialogAnswer(nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"该文件不是有效的客户端连接文件！"});
    // The dialog opened with the address saved by the last round above, so "gw.office" means the
    // refused file left the field as it was; an empty field would mean it had been cleared.
    EXPECT_EQ(shownServer, "gw.office");
}

TEST_F(SetIpDlg, TheTestReachesOnlyALiveGatewayWithTheRightKey)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "setip");
    relay.Set("AccessKey", "right-key");
    ASSERT_TRUE(relay.Start());
    // Started and stopped again just to obtain a port number on which nothing listens any more;
    // connecting there is refused at once instead of waiting for a timeout.
    dbtest::CTestRelay closed(dbtest::RelayEngine::Sqlite, "setip-closed");
    ASSERT_TRUE(closed.Start());
    const int closedPort = closed.Port();
    closed.Stop();
    struct Case
    {
        int port;
        const char* key;
        const char* message;
    } cases[] = {
        {relay.Port(), "right-key", "数据服务器连接成功！"},
        {relay.Port(), "wrong-key", "数据服务器连接失败！\n访问密钥不正确"},
        {relay.Port(), "", "数据服务器连接失败！\n访问密钥不正确"},
        {closedPort, "right-key", "数据服务器连接失败！\n该地址没有运行数据服务器（连接被拒绝）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.port) + " " + c.key);
        Run([&](CWnd* dlg) {
            TypeText(Item(dlg, D::IDC_SERVERADDR), "127.0.0.1");
            TypeText(Item(dlg, D::IDC_SERVERPORT), std::to_string(c.port).c_str());
            TypeText(Item(dlg, D::IDC_ACCESSKEY), c.key);
            Click(Item(dlg, D::IDC_TEST));
            Click(Item(dlg, IDCANCEL));
        });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.message);
        EXPECT_STREQ(GetServerFromRegSz("MxErp", MXNET_DBSERVER).GetString(), "") << "the test saves nothing";
    }
}

TEST(SetIpCommandLine, OnlyTheArgumentsFormTheProductEntry)
{
    // The first '-' starts the name and the first space after it ends it, so the later space and
    // the '-' of "Pay-roll" belong to the entry. Without a space, or with an empty name, the form
    // still counts as handled but writes nothing.
    struct Case
    {
        const char* args;
        bool handled;
        const char* name;
        const char* entry;
    } cases[] = {
        {"-MxErp x,2,SOFTWARE\\Corvenda\\MxErp", true, "MxErp", "x,2,SOFTWARE\\Corvenda\\MxErp"},
        {"-MxPay 翎澈 工资,2,SOFTWARE\\Corvenda\\Pay-roll", true, "MxPay", "翎澈 工资,2,SOFTWARE\\Corvenda\\Pay-roll"},
        {"-MxOnly", true, "MxOnly", "<none>"},
        {"- x,2,y", true, "", nullptr},
        {"", false, nullptr, nullptr},
        {"plain words", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ClearProducts();
        EXPECT_EQ(MxSetIpCommandLine(c.args), c.handled);
        // A case with an empty or null name has no value to look up, so just its return value is
        // checked.
        if (c.name && *c.name) {
            EXPECT_EQ(ProductEntry(c.name), c.entry);
        }
    }
}

// The real program, started from a folder whose name holds '-': the path is
// no part of the command, so the entry lands under the name given.
TEST(SetIpCommandLine, TheProgramUnderAPathWithADash)
{
    ClearProducts();
    const std::string dir = TmpDir("my-tools");
    const std::string link = dir + "/MxSetIp";
    ::unlink(link.c_str());
    // A link lets the real program start under a path with a dash without copying it. A link left
    // by an earlier run is removed first, because symlink fails when the name exists.
    ASSERT_EQ(::symlink(mx::FindProgram("MxSetIp.exe").c_str(), link.c_str()), 0);
    const pid_t pid = ::fork();
    // The child must not return into the test program. If execl fails it leaves through _exit with
    // 127, which skips the parent's exit handlers and shows up below as a wrong exit code.
    if (pid == 0) {
        ::execl(link.c_str(), link.c_str(), "-MxErp", "x,2,SOFTWARE\\Corvenda\\MxErp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ProductEntry("MxErp"), "x,2,SOFTWARE\\Corvenda\\MxErp");
    // This is the name that would result if the path were parsed too: the text between the dash in
    // "my-tools" and the next space.
    EXPECT_EQ(ProductEntry("tools/MxSetIp"), "<none>");
}

}  // namespace
