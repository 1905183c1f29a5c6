// Guards the stored server settings against encodings that other programs
// cannot read (the known vectors), hostile encoded input, products looked up
// under the wrong key, questions answered with the wrong result, and a
// settings library that loads its window layer by name.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
#include "MxOs.h"
#include "MxPath.h"
#include "MxRegistry.h"
#include "NetProductList.h"

namespace {

TEST(RegKeyEncoding, KnownVectorsAndRoundTrips)
{
    struct Case
    {
        const char* text;
        const char* encoded;
    } cases[] = {{"abc", "789C4B4C4A0600024D0127"}, {"", "789C030000000001"}};
    for (const Case& c : cases) {
        CString t = c.text;
        ASSERT_EQ(1, SetRegKey(t));
        EXPECT_STREQ(c.encoded, t.GetString());
        EXPECT_STREQ(c.text, GetRegKey(c.encoded).GetString());
    }
    EXPECT_STREQ("abc", GetRegKey("789c4b4c4a0600024d0127").GetString());
    for (const char* text : {"192.168.0.10", "服务器一号", "a;;b=c"}) {
        CString t = text;
        ASSERT_EQ(1, SetRegKey(t));
        EXPECT_STREQ(text, GetRegKey(t.GetString()).GetString());
    }
}

TEST(RegKeyEncoding, InvalidInputDecodesEmpty)
{
    for (const char* bad : {"", "7", "789C4B", "ZZZZZZZZ", "hello world", "789C4B4C4A0600024D01FF"})
        EXPECT_STREQ("", GetRegKey(bad).GetString()) << bad;
    EXPECT_STREQ("", GetRegKey(nullptr).GetString());
}

TEST(ServerSettings, ProductsByNameAndPosition)
{
    mx::ResetRegistryForTest();
    RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\MxErp");
    ::unlink((std::string(std::getenv("CORVENDA_REGISTRY")) + "/MxErp.key").c_str());
    AddProduct("MxErp", "财务,2,SOFTWARE\\Corvenda\\MxErp");
    AddProduct("Broken", "no commas here");
    AddProduct("MxPayroll", "工资,1,SOFTWARE\\Corvenda\\Pay,roll");

    HKEY root = nullptr;
    CString subkey;
    ASSERT_EQ(1, GetKeyInfoSz("MxErp", root, subkey));
    EXPECT_EQ(HKEY_LOCAL_MACHINE, root);
    EXPECT_STREQ("SOFTWARE\\Corvenda\\MxErp", subkey.GetString());
    ASSERT_EQ(1, GetKeyInfo(2, root, subkey));
    EXPECT_EQ(HKEY_CURRENT_USER, root);
    EXPECT_STREQ("SOFTWARE\\Corvenda\\Pay,roll", subkey.GetString());
    EXPECT_EQ(0, GetKeyInfoSz("Broken", root, subkey));
    EXPECT_EQ(0, GetKeyInfo(3, root, subkey));
    EXPECT_EQ(0, GetKeyInfoSz("Missing", root, subkey));

    CString host = "gw.example";
    ASSERT_EQ(1, SetRegKey(host));
    ASSERT_EQ(1, SetServerToRegSz("MxErp", host.GetString(), MXNET_DBSERVER));
    ASSERT_EQ(1, SetServerToReg(0, "8080", MXNET_DBPORT));
    EXPECT_STREQ(host.GetString(), GetServerFromReg(0, MXNET_DBSERVER).GetString());
    EXPECT_STREQ("8080", GetServerFromRegSz("MxErp", MXNET_DBPORT).GetString());
    EXPECT_STREQ("", GetServerFromRegSz("MxErp", 6).GetString());
    EXPECT_EQ(0, SetServerToRegSz("MxErp", "x", 6));
    EXPECT_EQ(0, SetServerToRegSz("MxErp", "x", -1));
    EXPECT_EQ(0, SetServerToRegSz("Broken", "x", MXNET_DBPORT));

    const MxNetServerInfo info = ReadServerInfo("MxErp");
    EXPECT_STREQ("http://gw.example:8080/", info.Url().GetString());
    EXPECT_STREQ("", ReadServerInfo("NoSuchProduct").Url().GetString()) << "no address: the relay in this process";
    EXPECT_STREQ("PROXYSERVER=;PROXYACCESS=0", info.ProxyText().GetString());
    CString proxy = "proxy.example";
    ASSERT_EQ(1, SetRegKey(proxy));
    ASSERT_EQ(1, SetServerToRegSz("MxErp", proxy.GetString(), MXNET_PROXYSERVER));
    CString access = "3";
    ASSERT_EQ(1, SetRegKey(access));
    ASSERT_EQ(1, SetServerToRegSz("MxErp", access.GetString(), MXNET_PROXYACCESS));
    EXPECT_STREQ("PROXYSERVER=proxy.example:80;PROXYACCESS=3", ReadServerInfo("MxErp").ProxyText().GetString());
    EXPECT_STREQ("", ReadServerInfo("MxErp").accessKey.GetString());

    // The access key is stored encoded, read back decoded, and never enters the proxy text.
    CString key = "k;e=y 密钥";
    ASSERT_EQ(1, SetRegKey(key));
    ASSERT_EQ(1, SetServerToRegSz("MxErp", key.GetString(), MXNET_ACCESSKEY));
    EXPECT_STREQ(key.GetString(), GetServerFromReg(0, MXNET_ACCESSKEY).GetString());
    const MxNetServerInfo keyed = ReadServerInfo("MxErp");
    EXPECT_STREQ("k;e=y 密钥", keyed.accessKey.GetString());
    EXPECT_STREQ("PROXYSERVER=proxy.example:80;PROXYACCESS=3", keyed.ProxyText().GetString());
}

std::string FileText(const std::string& path)
{
    std::string s;
    mx::ReadWholeFile(path, s);
    return s;
}

unsigned ModeOf(const std::string& path)
{
    struct stat st
    {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

// The access key lives in its key file, never in the registry that every
// user may read: written 0600, read back by name and position, a key of an
// older store still read from the registry and dropped from it once written.
TEST(AccessKeyStore, KeptInTheKeyFileNotInTheRegistry)
{
    mx::ResetRegistryForTest();
    AddProduct("Vesk2006", "网络版,2,SOFTWARE\\Corvenda\\Vesk2006");
    const std::string folder = std::getenv("CORVENDA_REGISTRY");
    const std::string file = folder + "/Vesk2006.key";
    ::unlink(file.c_str());

    CString old = "old-key";
    ASSERT_EQ(1, SetRegKey(old));
    HKEY k = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Vesk2006", 0, nullptr, 0,
                                            KEY_ALL_ACCESS, nullptr, &k, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(k, "ACCESSKEY", 0, REG_SZ, reinterpret_cast<const BYTE*>(old.GetString()),
                                           static_cast<DWORD>(old.GetLength())));
    RegCloseKey(k);
    EXPECT_STREQ("old-key", ReadServerInfo("Vesk2006").accessKey.GetString()) << "a store made before";

    CString key = "0f1e2d3c4b5a6978";
    ASSERT_EQ(1, SetRegKey(key));
    ASSERT_EQ(1, SetServerToRegSz("Vesk2006", key.GetString(), MXNET_ACCESSKEY));
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(FileText(file), std::string(key.GetString()) + "\n");
    const std::string machine = FileText(mx::RegistryStorePath(true));
    EXPECT_EQ(machine.find(key.GetString()), std::string::npos) << machine;
    EXPECT_EQ(machine.find(old.GetString()), std::string::npos) << "the older copy is gone:\n"
                                                                << machine;
    EXPECT_STREQ("0f1e2d3c4b5a6978", ReadServerInfo("Vesk2006").accessKey.GetString());
    int pos = 0;
    HKEY root = nullptr;
    CString subkey;
    while (GetKeyInfo(pos, root, subkey) && subkey != "SOFTWARE\\Corvenda\\Vesk2006")
        ++pos;
    EXPECT_STREQ(key.GetString(), GetServerFromReg(pos, MXNET_ACCESSKEY).GetString()) << "by position";

    // A replaced file keeps its mode, never with the others' bits.
    ::chmod(file.c_str(), 0644);
    ASSERT_EQ(1, SetServerToReg(pos, "", MXNET_ACCESSKEY));
    EXPECT_EQ(ModeOf(file), 0640u);
    EXPECT_STREQ("", ReadServerInfo("Vesk2006").accessKey.GetString());

    struct Name
    {
        const char* product;
        const char* file;
    } names[] = {{"MxErp", "MxErp.key"}, {"Vesk_2006-a.b", "Vesk_2006-a.b.key"}, {"../etc/passwd", ""}, {".hidden", ""}, {"a/b", ""}, {"", ""}, {"名", ""}};
    for (const Name& n : names)
        EXPECT_STREQ(n.file, AccessKeyFileName(n.product).GetString()) << n.product;
    EXPECT_STREQ("", AccessKeyFileName(nullptr).GetString());
}

TEST(ServerQuestions, AnswersMapToTheirResults)
{
    mx::CMessageBoxResponder responder([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    responder.Push(IDYES);
    responder.Push(IDNO);
    responder.Push(IDRETRY);
    responder.Push(IDCANCEL);
    EXPECT_EQ(1, DoModelConnectDlg("MxErp"));
    EXPECT_EQ(2, DoModelConnectDlg("MxErp"));
    EXPECT_EQ(1, DoModelLockMsgDlg("DB1_Code$@"));
    EXPECT_EQ(2, DoModelLockMsgDlg("DB1_Code$@"));
    ASSERT_EQ(4u, responder.Boxes().size());
    EXPECT_STREQ("服务器连接失败,重新连接服务器吗?", responder.Boxes()[0].text.GetString());
    EXPECT_STREQ("数据表正在锁定,请稍后重试!", responder.Boxes()[2].text.GetString());
    // Only a program with windows installs the dialogs; the questions never
    // bring the window library into a process themselves.
    const char* bin = std::getenv("MX_BIN_DIR");
    const std::string ui = std::string(bin ? bin : ".") + "/libMxNetServerRegOpUi.so";
    EXPECT_EQ(nullptr, dlopen(ui.c_str(), RTLD_NOW | RTLD_NOLOAD)) << ui;
}

// The cause of the failure is told under the question, once set on the
// asking thread, and no more once cleared.
TEST(ServerQuestions, TheConnectQuestionTellsTheCause)
{
    mx::CMessageBoxResponder responder([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    responder.Push(IDNO);
    responder.Push(IDNO);
    SetConnectCause("访问密钥不正确");
    EXPECT_EQ(2, DoModelConnectDlg("MxErp"));
    SetConnectCause(nullptr);
    EXPECT_EQ(2, DoModelConnectDlg("MxErp"));
    ASSERT_EQ(2u, responder.Boxes().size());
    EXPECT_STREQ("服务器连接失败,重新连接服务器吗?\n访问密钥不正确", responder.Boxes()[0].text.GetString());
    EXPECT_STREQ("服务器连接失败,重新连接服务器吗?", responder.Boxes()[1].text.GetString());
}

// A user who cannot write the machine folder reads the installation's key
// file and writes a key file of his own beside the overlay, read first; a
// program with a registry of its own reads neither. (Last: the questions
// name the server read last in the process.)
TEST(AccessKeyStore, UserOfAReadOnlyMachineStoreHasHisOwn)
{
    const std::string registry = std::getenv("CORVENDA_REGISTRY");
    const std::string tmp = std::getenv("MX_TEST_TMP");
    const std::string system = tmp + "/etc", home = tmp + "/xdg";
    for (const std::string& d : {system, home})
        ::mkdir(d.c_str(), 0755);
    ::unlink((home + "/corvenda/Vesk2006.key").c_str());
    ::unsetenv("CORVENDA_REGISTRY");
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    // An installed program: its program folder outside the build tree.
    const std::string installed = tmp + "/opt-bin";
    ::mkdir(installed.c_str(), 0755);
    mx::SetProgramFolderForTest(installed);
    mx::SetSystemRegistryForTest(system, 1);
    ASSERT_TRUE(mx::WriteFileAtomic(system + "/machine.reg", "", 0644));
    AddProduct("Vesk2006", "网络版,2,SOFTWARE\\Corvenda\\Vesk2006");
    CString machineKey = "machine-key";
    ASSERT_EQ(1, SetRegKey(machineKey));
    ASSERT_EQ(1, SetServerToRegSz("Vesk2006", machineKey.GetString(), MXNET_ACCESSKEY));
    ::chmod((system + "/Vesk2006.key").c_str(), 0640);

    mx::SetSystemRegistryForTest(system, 0);
    ASSERT_FALSE(mx::RegistryOverlayPath().empty());
    EXPECT_STREQ("machine-key", ReadServerInfo("Vesk2006").accessKey.GetString());
    CString own = "own-key";
    ASSERT_EQ(1, SetRegKey(own));
    ASSERT_EQ(1, SetServerToRegSz("Vesk2006", own.GetString(), MXNET_ACCESSKEY));
    EXPECT_EQ(ModeOf(home + "/corvenda/Vesk2006.key"), 0600u);
    EXPECT_STREQ("own-key", ReadServerInfo("Vesk2006").accessKey.GetString());
    EXPECT_EQ(FileText(system + "/Vesk2006.key"), std::string(machineKey.GetString()) + "\n");
    EXPECT_EQ(ModeOf(system + "/Vesk2006.key"), 0640u);

    // The client role's settings stay in the machine location; a program
    // pointed at a registry of its own uses its own server and key, and
    // none of the installation's.
    CString installedServer = "installed-gateway";
    ASSERT_EQ(1, SetRegKey(installedServer));
    mx::SetSystemRegistryForTest(system, 1);
    ASSERT_EQ(1, SetServerToRegSz("Vesk2006", installedServer.GetString(), MXNET_DBSERVER));
    ASSERT_EQ(1, SetServerToRegSz("Vesk2006", "8480", MXNET_DBPORT));
    EXPECT_STREQ("installed-gateway", ReadServerInfo("Vesk2006").server.GetString());
    const std::string ownFolder = tmp + "/own-registry";
    ::mkdir(ownFolder.c_str(), 0755);
    ::setenv("CORVENDA_REGISTRY", ownFolder.c_str(), 1);
    mx::SetSystemRegistryForTest(system, 0);
    MxNetServerInfo mine = ReadServerInfo("Vesk2006");
    EXPECT_STREQ("", mine.server.GetString());
    EXPECT_STREQ("", mine.accessKey.GetString());
    AddProduct("Vesk2006", "网络版,2,SOFTWARE\\Corvenda\\Vesk2006");
    CString ownServer = "127.0.0.1", ownKey = "own-registry-key";
    ASSERT_EQ(1, SetRegKey(ownServer));
    ASSERT_EQ(1, SetRegKey(ownKey));
    ASSERT_EQ(1, SetServerToRegSz("Vesk2006", ownServer.GetString(), MXNET_DBSERVER));
    ASSERT_EQ(1, SetServerToRegSz("Vesk2006", "18480", MXNET_DBPORT));
    ASSERT_EQ(1, SetServerToRegSz("Vesk2006", ownKey.GetString(), MXNET_ACCESSKEY));
    mine = ReadServerInfo("Vesk2006");
    EXPECT_STREQ("http://127.0.0.1:18480/", mine.Url().GetString());
    EXPECT_STREQ("own-registry-key", mine.accessKey.GetString());
    EXPECT_EQ(FileText(ownFolder + "/Vesk2006.key"), std::string(ownKey.GetString()) + "\n");
    EXPECT_EQ(FileText(system + "/Vesk2006.key"), std::string(machineKey.GetString()) + "\n");
    EXPECT_EQ(FileText(system + "/machine.reg").find("18480"), std::string::npos);

    // The questions name the server the program was using.
    {
        mx::CMessageBoxResponder responder([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        responder.Push(IDNO);
        responder.Push(IDCANCEL);
        EXPECT_EQ(2, DoModelConnectDlg("Vesk2006"));
        EXPECT_EQ(2, DoModelLockMsgDlg("DB1_Code$@"));
        ASSERT_EQ(2u, responder.Boxes().size());
        EXPECT_STREQ("服务器连接失败,重新连接服务器吗?\n数据服务器：127.0.0.1:18480", responder.Boxes()[0].text.GetString());
        EXPECT_STREQ("数据表正在锁定,请稍后重试!\n数据服务器：127.0.0.1:18480", responder.Boxes()[1].text.GetString());
    }

    mx::SetProgramFolderForTest("");
    mx::SetSystemRegistryForTest("", -1);
    ::setenv("CORVENDA_REGISTRY", registry.c_str(), 1);
    mx::ResetRegistryForTest();
}

}  // namespace
