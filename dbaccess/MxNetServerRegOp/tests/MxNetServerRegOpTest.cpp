// Guards the stored server settings against encodings that other programs
// cannot read (the known vectors), hostile encoded input, products looked up
// under the wrong key, questions answered with the wrong result, and a
// settings library that loads its window layer by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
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

}  // namespace
