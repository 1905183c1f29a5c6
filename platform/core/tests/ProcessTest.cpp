// Guards against programs of the program folder not being found under their
// Windows names, arguments or environment arriving changed, and waits that
// hang, return early or report the wrong exit code.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "MxCodePage.h"
#include "MxError.h"
#include "MxProcess.h"
#include "TestDir.h"

namespace coretest {
// This test program as the system would name it.
const char* const kSelfExe = "platformcoretest.EXE";
}  // namespace coretest

namespace {

// The child role runs in a static constructor, before main has received argv, so the arguments are
// read from /proc. The kernel ends each argument with a NUL, hence the getline delimiter. Element
// 0 is the program name, and an empty argument stays in the list as an empty string.
std::vector<std::string> OwnArgs()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    std::string a;
    while (std::getline(in, a, '\0'))
        args.push_back(a);
    return args;
}

// Does nothing when MX_CORE_TEST_OUT is not set. Opening the file truncates it, so a second call
// replaces the text of the first. The stream is closed on return, which matters because the roles
// leave through _exit and nothing would flush it later.
void WriteOut(const std::string& text)
{
    const char* out = std::getenv("MX_CORE_TEST_OUT");
    if (out) {
        std::ofstream f(out, std::ios::binary);
        f << text;
    }
}

// Lets this program stand in for another one: started with
// MX_CORE_TEST_CHILD set, it does that job before any test runs and exits.
struct ChildRole
{
    // Runs during static initialization through s_childRole. Without the variable it returns and
    // the tests run as usual; with it the process ends here, so a child does not start the test
    // suite again. A role that matches no branch exits with 99, a code the tests do not expect.
    ChildRole()
    {
        const char* role = std::getenv("MX_CORE_TEST_CHILD");
        if (!role)
            return;
        const std::vector<std::string> args = OwnArgs();
        // With {"7"} as arguments, args is {program, "7"} and the process ends with code 7.
        // Without an argument the code is 0.
        if (!std::strcmp(role, "exit"))
            ::_exit(args.size() > 1 ? std::atoi(args[1].c_str()) : 0);
        if (!std::strcmp(role, "args")) {
            std::string all;
            for (size_t i = 1; i < args.size(); ++i)
                all += args[i] + "\n";
            WriteOut(all);
            ::_exit(0);
        }
        if (!std::strcmp(role, "env")) {
            // An unset variable is reported as a marker text, so that it differs from one that is
            // set but empty.
            const char* v = args.size() > 1 ? std::getenv(args[1].c_str()) : nullptr;
            WriteOut(v ? v : "<unset>");
            ::_exit(0);
        }
        if (!std::strcmp(role, "block")) {
            // pause returns after a signal handler has run, so the loop keeps the process waiting
            // until it is killed.
            for (;;)
                ::pause();
        }
        if (!std::strcmp(role, "signal")) {
            // Reports the first SIGUSR1 in its output file, then ends.
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGUSR1);
            // The signal must be blocked before "ready" is written. By default SIGUSR1 would end
            // the process; while blocked it stays pending, so one sent right after "ready" is
            // still there for sigwait to take.
            sigprocmask(SIG_BLOCK, &set, nullptr);
            WriteOut("ready");
            int sig = 0;
            sigwait(&set, &sig);
            WriteOut("got " + std::to_string(sig));
            ::_exit(0);
        }
        ::_exit(99);
    }
} s_childRole;

std::string ReadOut(const CString& file) { return GetFile(file); }

}  // namespace

TEST(CommandLine, SplitsWithTheWindowsRules)
{
    // Worked cases: in d\\"e f" the two backslashes before the quote give one backslash and the
    // quote opens a quoted part, so the word is d\e f. In \"q\" each quote is literal, and in x\y
    // the backslash stays since no quote follows. Inside quotes a doubled quote gives one quote.
    // An empty line gives no words, not one empty word.
    struct Case
    {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"MxSetIp.exe", {"MxSetIp.exe"}},
        {"  \"C:\\Program Files\\a.exe\" -x  y", {"C:\\Program Files\\a.exe", "-x", "y"}},
        {"a \"b c\" d\\\\\"e f\"", {"a", "b c", "d\\e f"}},
        {"a \\\"q\\\" x\\y", {"a", "\"q\"", "x\\y"}},
        {"a \"say \"\"hi\"\"\"", {"a", "say \"hi\""}},
        {"a 报表\x81\\\"x y\"", {"a", "报表\x81\\x y"}},  // the trail byte '\' escapes no quote
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mx::SplitCommandLine(c.line), c.words) << c.line;
}

TEST(Process, StartsByWindowsNameAndReportsTheExitCode)
{
    ASSERT_NE(mx::FindProgram(coretest::kSelfExe), "");
    // A folder in the Windows form and another letter case must both lead to the same program, so
    // just the file name counts here.
    EXPECT_EQ(mx::FindProgram("C:\\Elsewhere\\Bin\\PlatformCoreTest.exe"), mx::FindProgram(coretest::kSelfExe));
    EXPECT_EQ(mx::FindProgram("NoSuchProgram.exe"), "");

    // The child takes its role from the inherited environment, so the variable is set just before
    // the start. It is cleared before the ASSERT, because a failed ASSERT leaves the test at once
    // and later children would still get the role.
    SetEnvironmentVariable("MX_CORE_TEST_CHILD", "exit");
    HANDLE h = mx::StartProgram(coretest::kSelfExe, {"7"});
    SetEnvironmentVariable("MX_CORE_TEST_CHILD", nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(WaitForSingleObject(h, INFINITE), DWORD(WAIT_OBJECT_0));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(h, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(WaitForSingleObject(h, 0), DWORD(WAIT_OBJECT_0));  // stays signalled
    EXPECT_TRUE(CloseHandle(h));
    // The closed handle must be rejected as invalid instead of being waited on.
    EXPECT_EQ(WaitForSingleObject(h, 0), DWORD(WAIT_FAILED));

    // WinExec reports errors as values below 32; 2 is ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(WinExec("NoSuchProgram.exe -x", SW_SHOW), 2u);
    PROCESS_INFORMATION pi = {};
    // CreateProcess takes the command line as a writable buffer, so an array is passed and not a
    // literal.
    char line[] = "NoSuchProgram.exe";
    EXPECT_FALSE(CreateProcess(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(Process, ArgumentsAndEnvironmentArriveUnchanged)
{
    const CString dir = MakeTestDir("proc");
    const CString out = dir + "/out.txt";
    // Arguments through a command line, with Chinese text and quoting.
    std::string env = "MX_CORE_TEST_CHILD=args";
    // An environment block is a run of NUL-ended strings closed by one more NUL. The NUL is added
    // as a char because appending the literal "\0" would append nothing.
    env += '\0';
    env += "MX_CORE_TEST_OUT=" + std::string(out);
    env += '\0';
    env += '\0';
    // The quoted part has to arrive as one argument with its blank, and a\"b as a"b. The child
    // writes one argument per line, without the program name.
    std::string cmd = std::string(coretest::kSelfExe) + " -ERPCONSOLE \"中文 参数\" a\\\"b";
    STARTUPINFO si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // With no application name given, the first word of the command line names the program. The
    // block passed in env supplies the role, so this process's own environment stays as it is.
    ASSERT_TRUE(CreateProcess(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, env.data(), nullptr, &si, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(GetProcessId(pi.hProcess), pi.dwProcessId);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // The child writes the bytes it received, which are UTF-8, while the literals here are in the
    // system code page; hence the conversion before comparing.
    EXPECT_EQ(mx::FromUtf8(ReadOut(out)), "-ERPCONSOLE\n中文 参数\na\"b\n");

    // An inherited variable set through SetEnvironmentVariable, in GB18030.
    EXPECT_TRUE(SetEnvironmentVariable("ERPVER", "____ERPCONSOLE中"));
    char buf[64];
    // On success the result leaves out the NUL: 14 ASCII bytes plus 2 for the Chinese character
    // make 16. A buffer of 16 has no room for the NUL, so the call below returns 17, which
    // includes it.
    EXPECT_EQ(GetEnvironmentVariable("ERPVER", buf, sizeof buf), 16u);
    EXPECT_STREQ(buf, "____ERPCONSOLE中");
    EXPECT_EQ(GetEnvironmentVariable("ERPVER", buf, 16), 17u);  // too small: size needed
    // The C environment holds UTF-8, although the Win32 calls take and return text of the system
    // code page.
    EXPECT_STREQ(std::getenv("ERPVER"), mx::ToUtf8("____ERPCONSOLE中").c_str());
    SetEnvironmentVariable("MX_CORE_TEST_CHILD", "env");
    SetEnvironmentVariable("MX_CORE_TEST_OUT", out);
    HANDLE h = mx::StartProgram(coretest::kSelfExe, {"ERPVER"});
    SetEnvironmentVariable("MX_CORE_TEST_CHILD", nullptr);
    SetEnvironmentVariable("MX_CORE_TEST_OUT", nullptr);
    ASSERT_NE(h, nullptr);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    EXPECT_EQ(mx::FromUtf8(ReadOut(out)), "____ERPCONSOLE中");
    EXPECT_TRUE(SetEnvironmentVariable("ERPVER", nullptr));
    EXPECT_EQ(GetEnvironmentVariable("ERPVER", buf, sizeof buf), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ENVVAR_NOT_FOUND));
}

TEST(Process, WaitTimesOutAndTerminateSetsTheCode)
{
    SetEnvironmentVariable("MX_CORE_TEST_CHILD", "block");
    HANDLE h = mx::StartProgram(coretest::kSelfExe, {});
    SetEnvironmentVariable("MX_CORE_TEST_CHILD", nullptr);
    ASSERT_NE(h, nullptr);
    // A timeout of 0 polls: it must return at once and report that the child still runs.
    EXPECT_EQ(WaitForSingleObject(h, 0), DWORD(WAIT_TIMEOUT));
    EXPECT_EQ(WaitForSingleObject(h, 30), DWORD(WAIT_TIMEOUT));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(h, &code));
    // STILL_ACTIVE stands in for the exit code until the process ends.
    EXPECT_EQ(code, DWORD(STILL_ACTIVE));
    EXPECT_TRUE(TerminateProcess(h, 42));
    EXPECT_EQ(WaitForSingleObject(h, INFINITE), DWORD(WAIT_OBJECT_0));
    EXPECT_TRUE(GetExitCodeProcess(h, &code));
    EXPECT_EQ(code, 42u);
    // A process that has already ended cannot be terminated again.
    EXPECT_FALSE(TerminateProcess(h, 1));
    CloseHandle(h);
}

TEST(Process, IdentityOfThisMachineAndProcess)
{
    EXPECT_EQ(GetCurrentProcessId(), DWORD(::getpid()));
    char name[MAX_COMPUTERNAME_LENGTH + 1];
    // On entry n is the buffer size including the NUL; on return it is the length without it.
    DWORD n = sizeof name;
    ASSERT_TRUE(GetComputerName(name, &n));
    EXPECT_EQ(n, std::strlen(name));
    EXPECT_LE(n, DWORD(MAX_COMPUTERNAME_LENGTH));
    // The machine's own name, as hostname gives it (a site "VM" for the
    // machine "vm" is no name its administrator knows).
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    std::string expected = host;
    // Keeps the part before the first dot: "vm.site" gives "vm". Without a dot, find returns npos
    // and substr keeps the whole name.
    expected = expected.substr(0, expected.find('.'));
    const bool plain =
        expected.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") == std::string::npos;
    // Other host names, longer ones or ones with further characters, are not compared, since the
    // reported name may then have to differ.
    if (plain && expected.size() <= MAX_COMPUTERNAME_LENGTH) {
        EXPECT_EQ(std::string(name), expected);
    }
    // One byte holds just the NUL, so the call fails and stores the size needed: for a name of 2
    // characters, 3.
    DWORD small = 1;
    EXPECT_FALSE(GetComputerName(name, &small));
    EXPECT_EQ(small, n + 1);
}

namespace {

// Waits for a condition that another process brings about, two minutes at
// most (a busy machine may start or end a process late).
template <class F>
bool Eventually(F done)
{
    // 12000 rounds of 10 ms make 120 seconds, not counting the time that done() takes. The
    // condition is tested once more after the last sleep.
    for (int i = 0; i < 12000; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace

TEST(Process, DetachedStartOutlivesItsHandleInASessionOfItsOwn)
{
    const CString out = MakeTestDir("detach") + "/out.txt";
    SetEnvironmentVariable("MX_CORE_TEST_CHILD", "signal");
    SetEnvironmentVariable("MX_CORE_TEST_OUT", out);
    DWORD pid = 0;
    const bool started = mx::StartDetached(coretest::kSelfExe, {}, &pid);
    SetEnvironmentVariable("MX_CORE_TEST_CHILD", nullptr);
    SetEnvironmentVariable("MX_CORE_TEST_OUT", nullptr);
    ASSERT_TRUE(started);
    ASSERT_NE(pid, 0u);
    EXPECT_TRUE(mx::IsProcessAlive(pid));
    // A different session id shows that the child has left the caller's session, so a hangup of
    // that session's terminal does not reach it.
    EXPECT_NE(::getsid(static_cast<pid_t>(pid)), ::getsid(0));
    // Signalling has to wait for "ready": before that the child may not have blocked SIGUSR1 yet
    // and would die of it.
    ASSERT_TRUE(Eventually([&] { return ReadOut(out) == "ready"; }));
    // It holds none of the caller's pipes: a reader of our output never waits on it.
    for (int fd = 0; fd < 3; ++fd) {
        // readlink adds no NUL, so the buffer starts zeroed and its last byte is kept out of the
        // call.
        char target[64] = {};
        const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
        EXPECT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0) << fd;
        EXPECT_STREQ(target, "/dev/null") << fd;
    }
    EXPECT_TRUE(mx::SignalProcess(pid, SIGUSR1));
    EXPECT_TRUE(Eventually([&] { return ReadOut(out) == "got " + std::to_string(SIGUSR1); }));
    // Ended and collected by the reaper: no longer alive, signals refused.
    EXPECT_TRUE(Eventually([&] { return !mx::IsProcessAlive(pid); }));
    // Signal 0 delivers nothing and just tests whether the process can be signalled.
    EXPECT_TRUE(Eventually([&] { return !mx::SignalProcess(pid, 0); }));

    EXPECT_FALSE(mx::StartDetached("NoSuchProgram.exe", {}, &pid));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(Process, LiveCheckAndSignalTakeOnlyOneRealProcess)
{
    // A process that has ended and been collected.
    SetEnvironmentVariable("MX_CORE_TEST_CHILD", "exit");
    HANDLE h = mx::StartProgram(coretest::kSelfExe, {"0"});
    SetEnvironmentVariable("MX_CORE_TEST_CHILD", nullptr);
    ASSERT_NE(h, nullptr);
    // The id is read while the handle is open, and the wait below makes sure that the process has
    // ended before the id is used as a dead one.
    const DWORD dead = GetProcessId(h);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);

    struct Case
    {
        DWORD pid;
        bool alive;
    } cases[] = {
        {GetCurrentProcessId(), true},
        {dead, false},
        {0, false},            // would signal our own process group
        {DWORD(-1), false},    // would signal every process
        {0x80000001u, false},  // a negative pid_t names a group
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mx::IsProcessAlive(c.pid), c.alive) << c.pid;
        // With signal 0, an id that is wrongly accepted fails the test without sending anything to
        // a whole process group.
        EXPECT_EQ(mx::SignalProcess(c.pid, 0), c.alive) << c.pid;
    }
}

TEST(Process, HostAddressesAreDistinctDottedIPv4WithoutLoopback)
{
    // An empty list passes, as a machine may have no address besides loopback.
    const std::vector<CString> all = mx::HostIPv4Addresses();
    for (size_t i = 0; i < all.size(); ++i) {
        in_addr a{};
        ASSERT_EQ(::inet_pton(AF_INET, all[i], &a), 1) << all[i].GetString();
        // In host byte order the top 8 bits are the first number of the address, and 127 marks the
        // loopback range.
        EXPECT_NE(ntohl(a.s_addr) >> 24, 127u) << all[i].GetString();
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(all[i], all[j]);
    }
}

TEST(Process, SystemToolsRunFromTheSearchPathWithTheirStatusAndOutput)
{
    // With sh -c the argument after the script becomes $0, so "x y" must arrive as one word to
    // print as "x y|". A tool ended by a signal reports 128 plus the signal number, 143 for
    // SIGTERM, and one that cannot be started reports -1.
    struct Case
    {
        const char* tool;
        std::vector<CString> args;
        int status;
        std::string output;
    } cases[] = {
        {"sh", {"-c", "printf '%s|' \"$0\" 中文; exit 3", "x y"}, 3, "x y|中文|"},
        {"true", {}, 0, ""},
        {"sh", {"-c", "kill -TERM $$"}, 128 + SIGTERM, ""},
        {"no-such-tool-here", {}, -1, ""},
    };
    for (const Case& c : cases) {
        // The text put in beforehand shows that a tool without output still empties the string.
        // For a tool that did not start, the content is not checked.
        std::string out = "unchanged";
        EXPECT_EQ(mx::RunSystemTool(c.tool, c.args, &out), c.status) << c.tool;
        if (c.status >= 0) {
            EXPECT_EQ(out, c.output) << c.tool;
        }
    }
    // Reads the error left by the last case, so the missing tool must stay at the end of the
    // table.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}
