// Guards the client's account of a failed connection against one text for
// every cause: a gateway that refuses the access key, an address where no
// gateway runs and a gateway that does not answer in time must each be told
// as what they are, all as the transport failure.
#include "DbTestSupport.h"
#include "MxCodePage.h"
#include "SQLDB.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

int NoRetry(CSQLDB*, int) { return 0; }

// A socket that listens and never answers, and a port where nothing listens.
struct Ports
{
    int silentFd = -1, silent = 0, closed = 0;
    Ports()
    {
        for (int* port : {&silent, &closed}) {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t len = sizeof a;
            bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
            getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
            *port = ntohs(a.sin_port);
            if (port == &silent) {
                listen(fd, 4);
                silentFd = fd;
            } else {
                close(fd);
            }
        }
    }
    ~Ports() { close(silentFd); }
};

TEST(FailureCause, ARefusedKeyNoServerAndASilentServerAreToldApart)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "cause");
    relay.Set("AccessKey", "k3y");
    ASSERT_TRUE(relay.Start());
    Ports ports;
    struct Case
    {
        const char* what;
        std::string url;
        const char* key;
        const char* cause;
    } cases[] = {
        {"wrong key", relay.Url(), "k3x", "访问密钥不正确"},
        {"no key", relay.Url(), "", "访问密钥不正确"},
        {"nothing listens", "http://127.0.0.1:" + std::to_string(ports.closed) + "/", "k3y",
         "该地址没有运行数据服务器（连接被拒绝）"},
        {"no answer", "http://127.0.0.1:" + std::to_string(ports.silent) + "/", "k3y", "数据服务器没有在规定时间内回复"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSQLDB db;
        db.SetUrl(c.url.c_str());
        db.SetAccessKey(c.key);
        db.SetTimeouts(2000, 1500);
        db.SetRetryConnectFunc(reinterpret_cast<void*>(&NoRetry));
        EXPECT_EQ(db.Open("Testwww", "", "", ""), SQLDB_E_NOREPLY);
        EXPECT_EQ(std::string(db.GetTransportError()), c.cause) << mx::ToUtf8(db.GetTransportError());
    }
    // The right key reaches the gateway: no transport failure.
    CSQLDB db;
    db.SetUrl(relay.Url().c_str());
    db.SetAccessKey("k3y");
    db.SetRetryConnectFunc(reinterpret_cast<void*>(&NoRetry));
    EXPECT_NE(db.Open("Testwww", "", "", ""), SQLDB_E_NOREPLY) << db.GetErrorInfo();
}

}  // namespace
