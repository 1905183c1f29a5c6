// Guards the FastCGI responder against answering with anything but the
// relay's compressed reply: a packed call through it must come back whole,
// and a body that is no request must give an empty answer, not a crash.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PackStream.h"
#include "ZStream.h"

namespace {

void Record(std::string& out, int type, const std::string& content)
{
    const unsigned char h[8] = {1, static_cast<unsigned char>(type), 0, 1, static_cast<unsigned char>(content.size() >> 8),
                                static_cast<unsigned char>(content.size() & 0xff), 0, 0};
    out.append(reinterpret_cast<const char*>(h), 8);
    out += content;
}

std::string Pair(const std::string& n, const std::string& v)
{
    return std::string(1, static_cast<char>(n.size())) + std::string(1, static_cast<char>(v.size())) + n + v;
}

// One FastCGI request; returns what the responder wrote to its output.
std::string Exchange(int port, const std::vector<BYTE>& body)
{
    std::string req;
    Record(req, 1, std::string("\0\1\0\0\0\0\0\0", 8));
    Record(req, 4, Pair("REQUEST_METHOD", "POST") + Pair("CONTENT_LENGTH", std::to_string(body.size())));
    Record(req, 4, "");
    Record(req, 5, std::string(body.begin(), body.end()));
    Record(req, 5, "");
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        return {};
    (void)!send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    std::string in;
    char buf[4096];
    for (ssize_t k; (k = recv(fd, buf, sizeof buf, 0)) > 0;)
        in.append(buf, static_cast<size_t>(k));
    close(fd);
    std::string out;
    for (size_t p = 0; p + 8 <= in.size();) {
        const int type = static_cast<unsigned char>(in[p + 1]);
        const size_t len = static_cast<unsigned char>(in[p + 4]) << 8 | static_cast<unsigned char>(in[p + 5]);
        const size_t pad = static_cast<unsigned char>(in[p + 6]);
        if (type == 6)
            out += in.substr(p + 8, len);
        p += 8 + len + pad;
    }
    return out;
}

TEST(SqlRelayFcgi, AnswersPackedCallsAndRefusesGarbage)
{
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        const std::string exe = std::string(std::getenv("MX_BIN_DIR")) + "/SqlRelayFcgi";
        execl(exe.c_str(), exe.c_str(), "--listen", "127.0.0.1:0", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    std::fclose(f);
    const char* colon = std::strrchr(line, ':');
    ASSERT_NE(colon, nullptr);
    const int port = std::atoi(colon + 1);

    PackStream s;
    s.AppendText("DBECreateDB");
    s.AppendInt(PRK_INT);
    s.AppendInt(1);
    PackWriteValue(s, PIT_OUT | PIT_INTREF, 0);
    s.AppendByte(0);
    ASSERT_TRUE(s.Compress());
    const std::string answer =
        Exchange(port, std::vector<BYTE>(s.CompressedData(), s.CompressedData() + s.CompressedLength()));
    ASSERT_EQ(answer.rfind("Status: 200", 0), 0u) << answer;
    const size_t end = answer.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos);
    const std::string body = answer.substr(end + 4);
    PackReader r;
    ASSERT_TRUE(r.Fill(body.data(), static_cast<int>(body.size())));
    const BYTE* result = nullptr;
    const BYTE* handle = nullptr;
    ASSERT_TRUE(r.ReadItem(result));
    ASSERT_TRUE(r.ReadItem(handle));
    EXPECT_NE(PackItemValue(result), 0u);
    EXPECT_EQ(PackItemValue(result), PackItemValue(handle));

    const std::string garbage = Exchange(port, std::vector<BYTE>(100, 0x55));
    EXPECT_EQ(garbage.rfind("Status: 200", 0), 0u);
    EXPECT_NE(garbage.find("Content-Length: 0"), std::string::npos);

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace
