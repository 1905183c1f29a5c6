// Guards RelayServer's start-up against serving the same data twice (two
// lock tables for one database), against skipping or misplacing the local
// engine set-up, against a stop signal that does not end it cleanly, and
// against a failed listen that the manager cannot tell from other failures,
// and against a command line that starts a gateway nobody asked for (--help,
// a mistyped option) or one on a port the service user cannot have.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "GatewayPlace.h"
#include "MxCodePage.h"
#include "MxProcess.h"
#include "MxRegistry.h"

namespace {

// An unset variable comes back as an empty string, because building a std::string from a null
// pointer is undefined. Callers therefore cannot tell unset from empty.
std::string Env(const char* n) { return std::getenv(n) ? std::getenv(n) : ""; }

// A null value deletes the setting, which is how the tests get back to "not configured". ASSERT_EQ
// returns only from this helper, so the calling test carries on after a failure here.
void SetValue(const char* name, const char* value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr),
              0);
    // A REG_SZ size counts the closing zero byte, so "0" is written as 2 bytes.
    if (value)
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(std::strlen(value) + 1));
    else
        RegDeleteValue(key, name);
    RegCloseKey(key);
}

// A missing key, a missing value and an empty value all give an empty string, so a test can only
// check for "nothing set".
std::string GetValue(const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", 0, KEY_READ, &key) != 0)
        return {};
    // The buffer is zeroed and one byte is held back from size, so a value stored without its
    // closing zero still ends inside buf. Up to 1023 bytes fit.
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
    // -1 means there is no child to signal or wait for: the pipe failed, fork failed, or End has
    // already reaped it.
    pid_t pid = -1;
    std::string firstLine;
    // Blocks until the child prints a line or closes its output. Once this returns with a
    // "listening" line, the start-up is over and a test may look at folders, settings and the lock
    // without polling.
    explicit Server(const std::string& home, const std::string& port = "0")
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            // Both streams go into one pipe, so firstLine catches the "listening" line as well as
            // a refusal, whichever stream it is written to.
            dup2(out[1], 1);
            dup2(out[1], 2);
            setenv("CORVENDA_HOME", home.c_str(), 1);
            const std::string exe = Env("MX_BIN_DIR") + "/RelayServer";
            execl(exe.c_str(), exe.c_str(), "--port", port.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl failed. _exit keeps the forked copy of the test program from
            // running on into the remaining tests or its exit handlers.
            _exit(127);
        }
        // The parent must drop its write end, or fgets would wait forever on a child that died
        // without printing.
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[512] = {};
        if (std::fgets(line, sizeof line, f))
            firstLine = line;
        // The child did not close its copy of out[0] before execl, so the pipe still has a reader
        // after this, and later server output goes to the pipe's buffer instead of raising
        // SIGPIPE.
        std::fclose(f);
    }
    // Sends sig (0: none) and returns the exit code.
    int End(int sig)
    {
        // Guards kill as well as waitpid: kill with pid -1 would signal every process the user may
        // signal.
        if (pid <= 0)
            return -1;
        if (sig)
            kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        // Makes a second End a no-op, so the destructor cannot signal a process id that has been
        // reaped and perhaps reused.
        pid = -1;
        // Death by signal is folded into the shell's form: SIGKILL is 9, so a killed server gives
        // 128 + 9 = 137, apart from its own exit codes 0, 2 and 123.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // An ASSERT that leaves a test early still takes its server down here; after an explicit End
    // it does nothing.
    ~Server() { End(SIGKILL); }
};

// Gives a path that does not exist yet: leftovers are removed and nothing is created, so a folder
// found there later was made by the program under test. The test's process id keeps parallel runs
// apart, as in "twice-4242".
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
    // No signal is sent, so the status is the refused instance's own; End waits without a time
    // limit for it to leave by itself.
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
        // Cleared in each round, because the "sybase" round leaves a DBPATH behind that would fail
        // the empty check of the next one.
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
    // The registry outlives the test, so the setting is removed for those that follow.
    SetValue("DBINFO", nullptr);
}

TEST(RelayServerStart, TheLockFileNamesTheRunningGatewayOfItsDataFolder)
{
    const std::string home = Home("pid"), other = Home("pid-other");
    const std::string saved = Env("CORVENDA_HOME");
    // RunningGatewayPid runs in the test process and follows this process's CORVENDA_HOME, while
    // the servers get theirs in the child. Both must name the same folder for the lookup to find
    // the gateway.
    setenv("CORVENDA_HOME", home.c_str(), 1);
    EXPECT_EQ(gateway::RunningGatewayPid(), 0u);  // no file yet
    {
        Server s(home);
        ASSERT_NE(s.firstLine.find("listening"), std::string::npos) << s.firstLine;
        EXPECT_EQ(gateway::RunningGatewayPid(), DWORD(s.pid));
        struct stat st
        {};
        ASSERT_EQ(stat(gateway::GatewayLockFile().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << "the service's group finds the running gateway";
        setenv("CORVENDA_HOME", other.c_str(), 1);
        EXPECT_EQ(gateway::RunningGatewayPid(), 0u);  // another data folder has none
        // Points back at the first folder before the stop, so the checks after this block ask
        // about the file that was really used.
        setenv("CORVENDA_HOME", home.c_str(), 1);
        EXPECT_EQ(s.End(SIGTERM), 0);
    }
    EXPECT_EQ(gateway::RunningGatewayPid(), 0u);  // the file stays, its lock is gone
    {
        Server s(home);
        ASSERT_NE(s.firstLine.find("listening"), std::string::npos) << s.firstLine;
        EXPECT_EQ(s.End(SIGKILL), 128 + SIGKILL);  // a crash leaves the old id in the file
    }
    // The killed server had no chance to tidy up, so 0 here shows that the id written in the file
    // does not count without a held lock.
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
    // The socket was bound to port 0, so the kernel chose the number; getsockname writes it back
    // into a, from where it goes to the server in host byte order.
    socklen_t len = sizeof a;
    getsockname(taken, reinterpret_cast<sockaddr*>(&a), &len);
    Server s(Home("busy"), std::to_string(ntohs(a.sin_port)));
    EXPECT_EQ(s.End(0), 123) << s.firstLine;
    // Closed only after End has returned, so the port stays taken for the server's whole run.
    close(taken);
}

// A run of RelayServer that ends by itself: its exit status and output
// (standard output, then standard error). One still running after 10 s is
// killed and reported as -1.
struct Ended
{
    // Also stays -1 when the pipes could not be made, and is -1 for a program ended by a signal,
    // so any value from 0 up is a real exit status.
    int status = -1;
    std::string out, err;
};

// Takes over fd and closes it. On a pipe it returns only once every write end is closed, so a
// process that outlives the program and keeps one open would hold it up.
std::string ReadAll(int fd)
{
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(fd);
    return text;
}

// An empty home leaves CORVENDA_HOME as inherited, for the command, which brings its own. Output
// is read only after the program has ended, so it must fit into the pipes' buffers; a program
// blocked on a full pipe would run into the time limit.
Ended RunToEnd(const std::string& home, const std::vector<std::string>& args,
               const std::string& program = Env("MX_BIN_DIR") + "/RelayServer")
{
    Ended e;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return e;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        // After dup2 the program needs only descriptors 1 and 2; leaving the others open would
        // hand them on to whatever it starts.
        for (const int fd : {out[0], out[1], err[0], err[1]})
            close(fd);
        if (!home.empty())
            setenv("CORVENDA_HOME", home.c_str(), 1);
        const std::string& exe = program;
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    int status = 0;
    bool ended = false;
    // Polls 1000 times at 10 ms, which makes the 10 s limit.
    for (int waited = 0; waited < 10000 && !ended; waited += 10) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended)
            usleep(10000);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        // Reaps the killed child, which also closes its write ends so that ReadAll can finish.
        waitpid(pid, &status, 0);
    }
    e.out = ReadAll(out[0]);
    e.err = ReadAll(err[0]);
    e.status = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return e;
}

TEST(RelayServerStart, HelpPrintsTheUsageAndUnknownArgumentsAreRefusedWithIt)
{
    struct Case
    {
        std::vector<std::string> args;
        int status;
        bool usageOnOut;  // else on standard error, after the reason
        const char* why;
    };
    const Case cases[] = {
        {{"--help"}, 0, true, ""},
        {{"-h"}, 0, true, ""},
        {{"--port", "0", "--help"}, 0, true, ""},
        {{"--bogus"}, 2, false, "unknown option --bogus"},
        {{"start"}, 2, false, "unknown option start"},
        {{"--port"}, 2, false, "--port needs a port number"},
        {{"--port", "70000"}, 2, false, "not a port number: 70000"},
        {{"--port=8x"}, 2, false, "not a port number: 8x"},
        {{"-Service", "now"}, 2, false, "unknown option -Service"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        const std::string home = Home("args");
        const Ended e = RunToEnd(home, c.args);
        EXPECT_EQ(e.status, c.status) << e.out << e.err;
        const std::string& usage = c.usageOnOut ? e.out : e.err;
        // Help output must begin with the usage. For refused arguments both operands are the same
        // search, so its position is left free and the next check requires it to be present.
        EXPECT_EQ(usage.find("usage: RelayServer"), c.usageOnOut ? 0u : usage.find("usage: RelayServer"));
        EXPECT_NE(usage.find("usage: RelayServer [--port N]"), std::string::npos) << usage;
        EXPECT_NE(e.err.find(c.why), std::string::npos) << e.err;
        // Nothing was started: no gateway made its data folder or lock.
        EXPECT_FALSE(IsDir(home)) << "a gateway was started";
    }
}

TEST(RelayServerStart, WithoutAPortSettingItListensOn8480NotOnAPrivilegedPort)
{
    // The port is taken here, so the gateway that tries it cannot listen.
    const int taken = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(gateway::kDefaultPort);
    // Someone else holding the port is no fault of the gateway, so the test is skipped. Holding it
    // here makes each run end by itself with 123 and name the port it tried.
    if (bind(taken, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(taken, 1) != 0) {
        close(taken);
        GTEST_SKIP() << "port 8480 is in use on this machine";
    }
    EXPECT_GT(gateway::kDefaultPort, 1024);
    for (const char* port : {static_cast<const char*>(nullptr), "0"}) {
        SCOPED_TRACE(port ? port : "(none)");
        SetValue("Port", port);
        // No --port is passed, so the stored setting alone decides; absent and "0" must both lead
        // to the default.
        const Ended e = RunToEnd(Home("default-port"), {});
        EXPECT_EQ(e.status, 123) << e.out << e.err;
        EXPECT_NE(e.err.find("port 8480"), std::string::npos) << e.err;
    }
    SetValue("Port", nullptr);
    close(taken);
}

// A port no one listens on now.
int FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    close(fd);
    return ok ? ntohs(a.sin_port) : 0;
}

// A file that cannot be opened reads as empty. Reading up to end of file, not up to a stat size,
// also suits /proc files, which report size 0.
std::string ReadFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd < 0 ? std::string() : ReadAll(fd);
}

// The gateway's command installed into a throw-away root for the user
// running the test (the service user of that installation): it must start
// the installation's own RelayServer with the unit's environment and umask,
// find it again, refuse a second one and stop it, and say why a start failed.
TEST(GatewayCommand, StartsStopsAndTellsTheStateOfTheGatewayUnderItsRoot)
{
    const std::string root = Home("command-root");
    const std::string prefix = "/opt/corvenda", bin = root + prefix + "/bin";
    ASSERT_EQ(std::system(("mkdir -p '" + bin + "' '" + root + "/var/lib/corvenda' '" + root + "/etc/corvenda/gateway'").c_str()), 0);
    const passwd* me = getpwuid(getuid());
    ASSERT_NE(me, nullptr);
    const std::string command = bin + "/" + gateway::kGatewayCommand;
    {
        // The text gets the paths without the root, as on a real installation; the command file
        // itself lies below the root and has to work that out when run.
        const std::string text = gateway::GatewayCommandText(prefix, "/var/lib/corvenda", "/etc/corvenda/gateway", me->pw_name);
        FILE* f = std::fopen(command.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
        chmod(command.c_str(), 0755);
    }
    ASSERT_EQ(symlink((Env("MX_BIN_DIR") + "/RelayServer").c_str(), (bin + "/RelayServer").c_str()), 0);
    const int port = FreePort();
    ASSERT_GT(port, 0);
    // Sends SetValue to the registry folder of this installation, the one the started gateway is
    // later shown to have in CORVENDA_REGISTRY.
    mx::UseRegistryFolder(root + "/etc/corvenda/gateway");
    SetValue("Port", std::to_string(port).c_str());
    mx::UseRegistryFolder("");

    const std::string data = root + "/var/lib/corvenda";
    EXPECT_EQ(RunToEnd("", {"status"}, command).status, 3);
    Ended e = RunToEnd("", {"start"}, command);
    // Stands before the first ASSERT on the start, so a gateway left running by an early return is
    // still stopped. On the normal path it stops an already stopped one, which is expected to
    // succeed.
    struct Stopper
    {
        std::string command;
        ~Stopper() { RunToEnd("", {"stop"}, command); }
    } stopper{command};
    ASSERT_EQ(e.status, 0) << e.out << e.err;
    EXPECT_NE(e.out.find(mx::ToUtf8("网关已启动")), std::string::npos) << e.out;
    EXPECT_NE(ReadFile(data + "/RelayServer.log").find("RelayServer listening on 127.0.0.1:" + std::to_string(port)),
              std::string::npos);
    const std::string saved = Env("CORVENDA_HOME");
    setenv("CORVENDA_HOME", data.c_str(), 1);
    const DWORD pid = gateway::RunningGatewayPid();
    setenv("CORVENDA_HOME", saved.c_str(), 1);
    ASSERT_NE(pid, 0u) << "the gateway holds the lock of the root's data folder";
    // As the unit runs it: its environment only, and its umask.
    std::string environ = ReadFile("/proc/" + std::to_string(pid) + "/environ");
    // Entries in environ end with a zero byte. As newlines they let the searches match a whole
    // entry, so a longer path with the same beginning does not pass.
    for (char& c : environ)
        if (c == 0)
            c = '\n';
    EXPECT_NE(environ.find("CORVENDA_HOME=" + data + "\n"), std::string::npos) << environ;
    EXPECT_NE(environ.find("CORVENDA_REGISTRY=" + root + "/etc/corvenda/gateway\n"), std::string::npos) << environ;
    // Home built the root from MX_TEST_TMP, so the test process has it; finding it in the gateway
    // would mean the caller's environment was passed on.
    EXPECT_EQ(environ.find("MX_TEST_TMP="), std::string::npos) << "the caller's environment stays out";
    EXPECT_NE(ReadFile("/proc/" + std::to_string(pid) + "/status").find("Umask:\t0007\n"), std::string::npos);

    e = RunToEnd("", {"status"}, command);
    EXPECT_EQ(e.status, 0);
    EXPECT_NE(e.out.find(std::to_string(pid)), std::string::npos) << e.out;
    e = RunToEnd("", {"start"}, command);
    EXPECT_EQ(e.status, 0);
    EXPECT_NE(e.out.find(mx::ToUtf8("网关已在运行")), std::string::npos) << "no second gateway: " << e.out;
    e = RunToEnd("", {"stop"}, command);
    EXPECT_EQ(e.status, 0) << e.out << e.err;
    // Checked without waiting: stop may return only when the process is gone.
    EXPECT_FALSE(mx::IsProcessAlive(pid));
    EXPECT_EQ(RunToEnd("", {"status"}, command).status, 3);
    EXPECT_EQ(RunToEnd("", {"stop"}, command).status, 0) << "stopping a stopped gateway is no failure";
    EXPECT_EQ(RunToEnd("", {"restart"}, command).status, 2);

    // A port taken: the start fails and says so with the gateway's status.
    const int taken = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The same port the registry setting names, free again since the stop. The command ends with
    // its own status 1 and reports the gateway's 123 in its text.
    a.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(taken, 1), 0);
    e = RunToEnd("", {"start"}, command);
    EXPECT_EQ(e.status, 1);
    EXPECT_NE(e.out.find(mx::ToUtf8("网关启动失败（代码 123）")), std::string::npos) << e.out;
    close(taken);
}

}  // namespace
