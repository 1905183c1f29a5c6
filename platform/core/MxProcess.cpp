// Process start with posix_spawn, waits through a pidfd and poll, and the
// environment and computer name at the UTF-8 boundary.
#include "MxProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include "MxClock.h"
#include "MxCodePage.h"
#include "MxError.h"
#include "MxPath.h"

// Starts child processes and puts Windows-style handles over POSIX process ids. CreateProcess,
// StartProgram and StartDetached find the file with FindProgram, convert the arguments to UTF-8
// and meet in Spawn, which wraps the child in a ProcessObject; RunSystemTool instead spawns, reads
// the output and waits by itself. The handle functions look the object up again and ask it for its
// state or to kill, and Reap is where it records how the child ended. g_envMutex is held over the
// spawns and the Windows environment calls, because setenv may move environ.
extern char** environ;

namespace {

std::mutex g_envMutex;

// One child process behind a handle. m_mutex guards the reaped, terminated and exit code fields;
// once m_reaped is set the pid is not waited for again, because the kernel may give the number to
// another process.
class ProcessObject : public mx::CKernelObject
{
public:
    ProcessObject(pid_t pid) : m_pid(pid)
    {
#ifdef SYS_pidfd_open
        // The result is -1 where the kernel lacks the call, and Wait then falls back to short
        // sleeps.
        m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
    }
    ~ProcessObject() override
    {
        if (m_pidfd >= 0)
            ::close(m_pidfd);
        if (!Reap(false)) {
            // Still running: reap it when it ends so it leaves no zombie.
            const pid_t pid = m_pid;
            std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
        }
    }

    // Alternates between Reap and a bounded sleep until the child is collected or the time is up.
    // A timeout of 0 returns at the top of the loop without sleeping.
    DWORD Wait(DWORD dwMilliseconds) override
    {
        if (Reap(false))
            return WAIT_OBJECT_0;
        const ULONGLONG start = GetTickCount64();
        for (;;) {
            const ULONGLONG elapsed = GetTickCount64() - start;
            if (dwMilliseconds != INFINITE && elapsed >= dwMilliseconds)
                return Reap(false) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
            const ULONGLONG left = dwMilliseconds == INFINITE ? ULONGLONG(INT_MAX) : dwMilliseconds - elapsed;
            // poll takes an int, so longer waits are cut into slices and the loop goes round;
            // INFINITE is slices of INT_MAX milliseconds without an end.
            const int slice = static_cast<int>(left > INT_MAX ? INT_MAX : left);
            if (m_pidfd >= 0) {
                pollfd p = {m_pidfd, POLLIN, 0};
                const int r = ::poll(&p, 1, slice);
                if (r < 0 && errno != EINTR)
                    return WAIT_FAILED;
            } else {
                // No pidfd (old kernel): look again every few milliseconds.
                const int step = slice < 5 ? slice : 5;
                struct timespec ts = {0, static_cast<decltype(ts.tv_nsec)>(step) * 1000000};
                ::nanosleep(&ts, nullptr);
            }
            if (Reap(false))
                return WAIT_OBJECT_0;
        }
    }

    // True once the process has ended and its status is known.
    bool Reap(bool block)
    {
        // The lock spans waitpid and the fields it fills, so two threads cannot both try to
        // collect the child and the loser mistake ECHILD for a lost status.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_reaped)
            return true;
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
        if (r == m_pid) {
            m_reaped = true;
            // A normal exit keeps its own code even after Terminate was called, as the child may
            // have finished first. Death by a signal without Terminate gives 128 plus the signal,
            // so SIGSEGV (11) reads as 139.
            if (WIFEXITED(status))
                m_exitCode = static_cast<DWORD>(WEXITSTATUS(status));
            else if (m_terminated)
                m_exitCode = m_terminateCode;
            else if (WIFSIGNALED(status))
                m_exitCode = 128 + static_cast<DWORD>(WTERMSIG(status));
        } else if (r < 0 && errno == ECHILD) {
            m_reaped = true;  // reaped elsewhere; the status is lost
        }
        return m_reaped;
    }

    DWORD ExitCode()
    {
        if (!Reap(false))
            return STILL_ACTIVE;
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_exitCode;
    }

    bool Terminate(UINT code)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_reaped)
                return false;
            // Recorded before the signal is sent: a Reap in another thread may collect the child
            // at once and needs the requested code instead of 128 + 9.
            m_terminated = true;
            m_terminateCode = code;
        }
        return ::kill(m_pid, SIGKILL) == 0;
    }

    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid;
    int m_pidfd = -1;
    std::mutex m_mutex;
    bool m_reaped = false;
    bool m_terminated = false;
    DWORD m_exitCode = 0;
    DWORD m_terminateCode = 0;
};

// Stands for the primary thread handle that CreateProcess also returns.
class ThreadObject : public mx::CKernelObject
{
};

bool IsRunnable(const std::string& p)
{
    struct stat st;
    // Folders carry execute bits too, so the regular-file test keeps out a folder of the same
    // name.
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

std::string DropExe(std::string name)
{
    for (const char* ext : {".exe", ".com"}) {
        const size_t n = std::strlen(ext);
        if (name.size() > n && mx::CompareNoCase(std::string_view(name).substr(name.size() - n), ext) == 0)
            return name.substr(0, name.size() - n);
    }
    return name;
}

// Runs program with its own path as argument 0 and returns a handle for the caller to close, or
// null with the last error set. utf8Args leaves the program out; a null envp passes on this
// process's environment; cwd is a system path and is converted here.
HANDLE Spawn(const std::string& program, const std::vector<std::string>& utf8Args, char** envp, const char* cwd,
             DWORD* pid, bool newSession = false)
{
    std::vector<char*> argv;
    // argv borrows the strings' storage, so program and utf8Args must stay unchanged until
    // posix_spawn returns.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : utf8Args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string cwdUtf8;
    if (cwd && *cwd) {
        cwdUtf8 = mx::OsPath(cwd);
        posix_spawn_file_actions_addchdir_np(&actions, cwdUtf8.c_str());
    }
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A detached program keeps neither the caller's terminal nor its pipes, so
    // nothing waiting on the caller's output waits on the program too.
    if (newSession) {
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t child = 0;
    int r;
    {
        std::lock_guard<std::mutex> lock(g_envMutex);
        r = ::posix_spawn(&child, program.c_str(), &actions, &attr, argv.data(), envp ? envp : environ);
    }
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) {
        // posix_spawn returns its error number instead of setting errno.
        SetLastError(mx::ErrorFromErrno(r));
        return nullptr;
    }
    if (pid)
        *pid = static_cast<DWORD>(child);
    return mx::AddKernelObject(new ProcessObject(child));
}

void AddAddress(std::vector<CString>& out, const in_addr& a)
{
    if ((ntohl(a.s_addr) >> 24) == 127)
        return;
    char text[INET_ADDRSTRLEN] = {};
    if (!::inet_ntop(AF_INET, &a, text, sizeof text))
        return;
    for (const CString& have : out)
        if (have == text)
            return;
    out.push_back(CString(text));
}

}  // namespace

namespace mx {

// Splits by the Windows C runtime's rules, stepping with NextChar so that a '\' inside a
// multi-byte character is not taken for an escape. The first word is treated apart, as its
// backslashes are path separators. An unclosed quote runs to the end of the text; a blank line
// gives no words.
std::vector<std::string> SplitCommandLine(std::string_view s)
{
    std::vector<std::string> out;
    size_t i = 0;
    auto blank = [&](size_t at) { return at < s.size() && (s[at] == ' ' || s[at] == '\t'); };
    while (blank(i))
        ++i;
    if (i >= s.size())
        return out;
    // The program name: no escapes, quotes only group.
    std::string first;
    bool quoted = false;
    while (i < s.size() && (quoted || !blank(i))) {
        const size_t next = NextChar(s, i);
        if (next == i + 1 && s[i] == '"')
            quoted = !quoted;
        else
            first.append(s.substr(i, next - i));
        i = next;
    }
    out.push_back(first);
    for (;;) {
        while (blank(i))
            ++i;
        if (i >= s.size())
            break;
        std::string arg;
        quoted = false;
        while (i < s.size() && (quoted || !blank(i))) {
            const size_t next = NextChar(s, i);
            if (next == i + 1 && s[i] == '\\') {
                size_t n = 0;
                while (i < s.size() && s[i] == '\\') {
                    ++n;
                    ++i;
                }
                // Backslashes are escapes only before a quote: three and a quote give one
                // backslash and a literal quote, while two and a quote give one backslash and
                // leave the quote to switch quoting on the next pass.
                if (i < s.size() && s[i] == '"') {
                    arg.append(n / 2, '\\');
                    if (n % 2) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(n, '\\');
                }
                continue;
            }
            if (next == i + 1 && s[i] == '"') {
                // Inside quotes a doubled quote is one literal quote and quoting goes on: "a""b" c
                // yields a"b and then c.
                if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg.append(s.substr(i, next - i));
            i = next;
        }
        // Pushed even when empty, so "" on the command line stays an argument.
        out.push_back(arg);
    }
    return out;
}

// Looks in the folder the name gives, then in the program folder, so C:\Old\report.exe can still
// resolve to report beside the running executable. A bare name goes straight to the program
// folder; PATH is not searched. The result is empty when nothing runnable is found.
std::string FindProgram(std::string_view sysName)
{
    const CString base = mx::FileNameOf(sysName);
    const std::string name = DropExe(std::string(base));
    if (name.empty())
        return std::string();
    if (HasFolder(sysName)) {
        const std::string p = OsPath(std::string(JoinPath(FolderOf(sysName), name)));
        if (IsRunnable(p))
            return p;
    }
    const std::string p = OsPath(std::string(JoinPath(ProgramFolder(), name)));
    return IsRunnable(p) ? p : std::string();
}

// Each element of args reaches the program as one argument, without quoting or splitting. The
// caller closes the returned handle.
HANDLE StartProgram(std::string_view sysName, const std::vector<CString>& args)
{
    const std::string program = FindProgram(sysName);
    if (program.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    std::vector<std::string> utf8;
    for (const CString& a : args)
        utf8.push_back(ToUtf8(a));
    return Spawn(program, utf8, nullptr, nullptr, nullptr);
}

bool StartDetached(std::string_view sysName, const std::vector<CString>& args, DWORD* pid)
{
    const std::string program = FindProgram(sysName);
    if (program.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    std::vector<std::string> utf8;
    for (const CString& a : args)
        utf8.push_back(ToUtf8(a));
    DWORD child = 0;
    HANDLE h = Spawn(program, utf8, nullptr, nullptr, &child, true);
    if (!h)
        return false;
    // Closing the handle leaves the reaping to a thread of its own.
    CloseHandle(h);
    if (pid)
        *pid = child;
    return true;
}

// Runs a tool found through PATH and blocks until it ends, returning its exit status, 128 plus the
// number of the signal that killed it, or -1 when it could not be started. Standard output is
// captured; standard error stays the caller's.
int RunSystemTool(std::string_view name, const std::vector<CString>& args, std::string* output)
{
    const std::string tool = ToUtf8(name);
    std::vector<std::string> utf8{tool};
    for (const CString& a : args)
        utf8.push_back(ToUtf8(a));
    std::vector<char*> argv;
    // The pointers are taken once utf8 is complete, because a growing vector would move the
    // strings they point into.
    for (std::string& a : utf8)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        SetLastErrorFromErrno();
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    int r;
    {
        std::lock_guard<std::mutex> lock(g_envMutex);
        r = ::posix_spawnp(&child, tool.c_str(), &actions, nullptr, argv.data(), environ);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (r != 0) {
        ::close(out[0]);
        SetLastError(r == ENOENT ? ERROR_FILE_NOT_FOUND : mx::ErrorFromErrno(r));
        return -1;
    }
    std::string text;
    char buf[4096];
    // End of file comes only after every write end is closed, which is why the parent gave up its
    // copy first. Reading goes before waitpid, since a tool blocked on a full pipe would never
    // exit.
    for (;;) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n > 0)
            text.append(buf, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Converted in one piece, since a read may end in the middle of a UTF-8 character.
    if (output)
        *output = FromUtf8(text);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The order of names outranks the order of folders: with kcalc in the first folder and
// gnome-calculator in the last, the list gnome-calculator, kcalc gives gnome-calculator.
std::string FindOnSearchPath(const std::vector<std::string>& names, std::string_view searchPath)
{
    for (const std::string& name : names) {
        if (name.empty() || name.find('/') != std::string::npos)
            continue;
        std::string_view rest = searchPath;
        for (;;) {
            const size_t colon = rest.find(':');
            const std::string_view folder = rest.substr(0, colon);
            if (!folder.empty()) {
                std::string p(folder);
                if (p.back() != '/')
                    p += '/';
                p += name;
                if (IsRunnable(p))
                    return p;
            }
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
    }
    return std::string();
}

const std::vector<std::string>& DesktopCalculators()
{
    static const std::vector<std::string> names{"gnome-calculator", "kcalc", "galculator"};
    return names;
}

// Starts a calculator unless the one started before still runs. The lock covers both the check and
// the start, so two callers at once cannot open two. A failed start is reported as NotFound too,
// and s_pid then stays 0 so that the next call tries again.
ECalculatorRun RunDesktopCalculator(std::string_view searchPath, DWORD* pid)
{
    // The calculator this process started last; one at a time.
    static std::mutex s_mutex;
    static DWORD s_pid = 0;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_pid && IsProcessAlive(s_pid)) {
        if (pid)
            *pid = s_pid;
        return ECalculatorRun::StillRunning;
    }
    s_pid = 0;
    const std::string program = FindOnSearchPath(DesktopCalculators(), searchPath);
    if (program.empty())
        return ECalculatorRun::NotFound;
    DWORD child = 0;
    HANDLE h = Spawn(program, {}, nullptr, nullptr, &child, true);
    if (!h)
        return ECalculatorRun::NotFound;
    // Closing the handle leaves the reaping to a thread of its own.
    CloseHandle(h);
    s_pid = child;
    if (pid)
        *pid = child;
    return ECalculatorRun::Started;
}

bool IsProcessAlive(DWORD pid)
{
    // kill reads 0 and negative numbers as process groups, and a value above INT_MAX would turn
    // negative in pid_t.
    if (pid == 0 || pid > DWORD(INT_MAX))
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    // A process that has ended but is not yet collected still answers kill.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    // In a line such as 42 (my) app) S 1 the name itself may hold ')' and spaces, so the last ')'
    // is sought and the state letter stands two places on. Z is a zombie, X a dead process.
    const size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() || (line[close + 2] != 'Z' && line[close + 2] != 'X');
}

bool SignalProcess(DWORD pid, int signalNumber)
{
    if (pid == 0 || pid > DWORD(INT_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (::kill(static_cast<pid_t>(pid), signalNumber) != 0) {
        SetLastErrorFromErrno();
        return false;
    }
    return true;
}

// Collects what the host name resolves to first, then the addresses of interfaces that are up,
// without loopback or repeats. When one source fails the result is what the other gave, possibly
// nothing.
std::vector<CString> HostIPv4Addresses()
{
    std::vector<CString> out;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        if (::getaddrinfo(host, nullptr, &hints, &list) == 0) {
            for (const addrinfo* a = list; a; a = a->ai_next)
                if (a->ai_family == AF_INET && a->ai_addr)
                    AddAddress(out, reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr);
            ::freeaddrinfo(list);
        }
    }
    ifaddrs* ifs = nullptr;
    if (::getifaddrs(&ifs) == 0) {
        for (const ifaddrs* i = ifs; i; i = i->ifa_next)
            if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET && (i->ifa_flags & IFF_UP))
                AddAddress(out, reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr);
        ::freeifaddrs(ifs);
    }
    return out;
}

}  // namespace mx

// The unnamed parameters (security, inheritance, flags, startup info) have no effect, and
// lpCommandLine is only read. When lpProcessInformation is given, the caller has two handles to
// close after a success.
BOOL CreateProcess(LPCTSTR lpApplicationName, LPTSTR lpCommandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                   BOOL, DWORD, LPVOID lpEnvironment, LPCTSTR lpCurrentDirectory, LPSTARTUPINFO,
                   LPPROCESS_INFORMATION lpProcessInformation)
{
    std::vector<std::string> words = mx::SplitCommandLine(lpCommandLine ? lpCommandLine : "");
    // The application name wins for finding the file, but the first word of the command line is
    // left out of the arguments either way.
    std::string name = lpApplicationName ? std::string(lpApplicationName) : words.empty() ? std::string()
                                                                                          : words[0];
    const std::string program = mx::FindProgram(name);
    if (program.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    std::vector<std::string> args;
    for (size_t i = 1; i < words.size(); ++i)
        args.push_back(mx::ToUtf8(words[i]));
    // An environment block of system strings becomes UTF-8 "name=value" entries.
    std::vector<std::string> env;
    std::vector<char*> envp;
    if (lpEnvironment) {
        // The block is a run of terminated strings closed by an empty one: after A=1 and B=2 a
        // lone zero byte stops the loop.
        for (const char* p = static_cast<const char*>(lpEnvironment); *p; p += std::strlen(p) + 1)
            env.push_back(mx::ToUtf8(p));
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
    }
    DWORD pid = 0;
    HANDLE h = Spawn(program, args, lpEnvironment ? envp.data() : nullptr, lpCurrentDirectory, &pid);
    if (!h)
        return FALSE;
    if (lpProcessInformation) {
        lpProcessInformation->hProcess = h;
        lpProcessInformation->hThread = mx::AddKernelObject(new ThreadObject);
        lpProcessInformation->dwProcessId = pid;
        lpProcessInformation->dwThreadId = pid;
    } else {
        CloseHandle(h);
    }
    return TRUE;
}

// Results above 31 mean success to Windows callers; 2 tells of a missing file and 0 covers the
// other failures.
UINT WinExec(LPCSTR lpCmdLine, UINT)
{
    PROCESS_INFORMATION pi = {};
    if (!CreateProcess(nullptr, const_cast<LPSTR>(lpCmdLine), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi))
        return GetLastError() == ERROR_FILE_NOT_FOUND ? 2 : 0;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 33;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode)
{
    auto p = mx::FindKernelObjectAs<ProcessObject>(hProcess);
    if (!p || !lpExitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *lpExitCode = p->ExitCode();
    return TRUE;
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode)
{
    auto p = mx::FindKernelObjectAs<ProcessObject>(hProcess);
    if (!p) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Fails also for a process already collected, since its pid may by then belong to another.
    if (!p->Terminate(uExitCode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

DWORD GetProcessId(HANDLE hProcess)
{
    auto p = mx::FindKernelObjectAs<ProcessObject>(hProcess);
    return p ? static_cast<DWORD>(p->Pid()) : 0;
}

// Returns the length without the terminator when the value fits, else the size needed with it: abc
// in a buffer of 4 returns 3, in one of 3 returns 4 and leaves the buffer alone.
DWORD GetEnvironmentVariable(LPCTSTR lpName, LPTSTR lpBuffer, DWORD nSize)
{
    std::string value;
    {
        std::lock_guard<std::mutex> lock(g_envMutex);
        const char* v = lpName ? std::getenv(mx::ToUtf8(lpName).c_str()) : nullptr;
        if (!v) {
            SetLastError(ERROR_ENVVAR_NOT_FOUND);
            return 0;
        }
        // Copied under the lock, because a later setenv or unsetenv may invalidate what getenv
        // returned.
        value = mx::FromUtf8(v);
    }
    if (!lpBuffer || nSize <= value.size())
        return static_cast<DWORD>(value.size() + 1);
    std::memcpy(lpBuffer, value.c_str(), value.size() + 1);
    return static_cast<DWORD>(value.size());
}

BOOL SetEnvironmentVariable(LPCTSTR lpName, LPCTSTR lpValue)
{
    if (!lpName || !*lpName || mx::FindChar(lpName, '=') != std::string_view::npos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string name = mx::ToUtf8(lpName);
    std::lock_guard<std::mutex> lock(g_envMutex);
    // A null value removes the variable; an empty one keeps it with no text.
    const int r = lpValue ? ::setenv(name.c_str(), mx::ToUtf8(lpValue).c_str(), 1) : ::unsetenv(name.c_str());
    if (r != 0) {
        mx::SetLastErrorFromErrno();
        return FALSE;
    }
    return TRUE;
}

BOOL GetComputerName(LPTSTR lpBuffer, LPDWORD nSize)
{
    if (!nSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        std::strcpy(host, "localhost");
    // The name as the administrator gave it (hostname), so that the sites of
    // the running-module views are the machines' own names.
    std::string name = mx::FromUtf8(host);
    const size_t dot = mx::FindChar(name, '.');
    if (dot != std::string::npos)
        name.resize(dot);
    name = mx::CutBytes(name, MAX_COMPUTERNAME_LENGTH);
    // The size must cover the terminator: pc7 in 3 bytes fails and sets *nSize to 4, in 4 bytes it
    // succeeds and sets 3.
    if (!lpBuffer || *nSize <= name.size()) {
        *nSize = static_cast<DWORD>(name.size() + 1);
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    std::memcpy(lpBuffer, name.c_str(), name.size() + 1);
    *nSize = static_cast<DWORD>(name.size());
    return TRUE;
}

namespace mx::ui {

ECalculatorRun RunDesktopCalculator()
{
    // Without PATH the search text is empty, so no folder is looked in and nothing is started.
    const char* path = std::getenv("PATH");
    return mx::RunDesktopCalculator(path ? path : "");
}

}  // namespace mx::ui
