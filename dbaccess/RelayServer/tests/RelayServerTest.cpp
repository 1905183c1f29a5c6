// Guards RelayServer's start-up against serving the same data twice (two
// lock tables for one database), against skipping or misplacing the local
// engine set-up, against a stop signal that does not end it cleanly, and
// against a failed listen that the manager cannot tell from other failures.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "GatewayPlace.h"
#include "MxRegistry.h"

namespace {

std::string Env(const char* n) { return std::getenv(n) ? std::getenv(n) : ""; }

void SetValue(const char* name, const char* value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr),
              0);
    if (value)
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(std::strlen(value) + 1));
    else
        RegDeleteValue(key, name);
    RegCloseKey(key);
}

std::string GetValue(const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", 0, KEY_READ, &key) != 0)
        return {};
    char buf[1024] = {};
    DWORD type = 0, size = sizeof buf - 1;
    const bool ok = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == 0;
    RegCloseKey(key);
    return ok ? buf : "";
}

bool IsDir(const std::string& p)
{
    struct stat st
    {};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A server on an ephemeral port with its own data folder.
struct Server
{
    pid_t pid = -1;
    std::string firstLine;
    explicit Server(const std::string& home, const std::string& port = "0")
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            dup2(out[1], 2);
            setenv("CORVENDA_HOME", home.c_str(), 1);
            const std::string exe = Env("MX_BIN_DIR") + "/RelayServer";
            execl(exe.c_str(), exe.c_str(), "--port", port.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[512] = {};
        if (std::fgets(line, sizeof line, f))
            firstLine = line;
        std::fclose(f);
    }
    // Sends sig (0: none) and returns the exit code.
    int End(int sig)
    {
        if (pid <= 0)
            return -1;
        if (sig)
            kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    ~Server() { End(SIGKILL); }
};

std::string Home(const char* name)
{
    const std::string h = Env("MX_TEST_TMP") + "/" + name + "-" + std::to_string(getpid());
    std::system(("rm -rf '" + h + "'").c_str());
    return h;
}

TEST(RelayServerStart, ASecondInstanceOnTheSameDataIsRefused)
{
    const std::string home = Home("twice");
    Server first(home);
    ASSERT_NE(first.firstLine.find("listening on 127.0.0.1:"), std::string::npos) << first.firstLine;
    Server second(home);
    EXPECT_NE(second.firstLine.find("already serves"), std::string::npos) << second.firstLine;
    EXPECT_EQ(second.End(0), 2);
    EXPECT_EQ(first.End(SIGTERM), 0);
    Server again(home);  // the data is free again once the first has stopped
    EXPECT_NE(again.firstLine.find("listening"), std::string::npos);
    EXPECT_EQ(again.End(SIGINT), 0);
}

TEST(RelayServerStart, LocalEngineSetUpFollowsDbInfo)
{
    struct Case
    {
        const char* dbInfo;
        bool setUp;
    };
    for (const Case& c : {Case{"sybase", true}, Case{"SQLSERVER", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.dbInfo ? c.dbInfo : "(none)");
        SetValue("DBINFO", c.dbInfo);
        SetValue("DBPATH", nullptr);
        const std::string home = Home("setup");
        Server s(home);
        ASSERT_NE(s.firstLine.find("listening"), std::string::npos) << s.firstLine;
        EXPECT_EQ(IsDir(home + "/MqZwZt"), c.setUp);
        EXPECT_EQ(IsDir(home + "/Backup"), c.setUp);
        const std::string path = GetValue("DBPATH");
        if (c.setUp)
            EXPECT_EQ(path.back(), '\\') << path;
        else
            EXPECT_EQ(path, "");
        EXPECT_EQ(s.End(SIGTERM), 0);
    }
    SetValue("DBINFO", nullptr);
}

TEST(RelayServerStart, TheLockFileNamesTheRunningGatewayOfItsDataFolder)
{
    const std::string home = Home("pid"), other = Home("pid-other");
    const std::string saved = Env("CORVENDA_HOME");
    setenv("CORVENDA_HOME", home.c_str(), 1);
    EXPECT_EQ(gateway::RunningGatewayPid(), 0u);  // no file yet
    {
        Server s(home);
        ASSERT_NE(s.firstLine.find("listening"), std::string::npos) << s.firstLine;
        EXPECT_EQ(gateway::RunningGatewayPid(), DWORD(s.pid));
        setenv("CORVENDA_HOME", other.c_str(), 1);
        EXPECT_EQ(gateway::RunningGatewayPid(), 0u);  // another data folder has none
        setenv("CORVENDA_HOME", home.c_str(), 1);
        EXPECT_EQ(s.End(SIGTERM), 0);
    }
    EXPECT_EQ(gateway::RunningGatewayPid(), 0u);  // the file stays, its lock is gone
    {
        Server s(home);
        ASSERT_NE(s.firstLine.find("listening"), std::string::npos) << s.firstLine;
        EXPECT_EQ(s.End(SIGKILL), 128 + SIGKILL);  // a crash leaves the old id in the file
    }
    EXPECT_EQ(gateway::RunningGatewayPid(), 0u);
    setenv("CORVENDA_HOME", saved.c_str(), 1);
}

TEST(RelayServerStart, APortThatCannotBeHadEndsWithStatus123)
{
    const int taken = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(taken, 1), 0);
    socklen_t len = sizeof a;
    getsockname(taken, reinterpret_cast<sockaddr*>(&a), &len);
    Server s(Home("busy"), std::to_string(ntohs(a.sin_port)));
    EXPECT_EQ(s.End(0), 123) << s.firstLine;
    close(taken);
}

}  // namespace
