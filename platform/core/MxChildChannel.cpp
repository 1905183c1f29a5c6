// The helper's channel is one end of a socket pair on its descriptors 0 and
// 1: a socket lets the parent send with MSG_NOSIGNAL, so a helper that ended
// gives an error instead of a SIGPIPE.
#include "MxChildChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "MxCodePage.h"
#include "MxError.h"
#include "MxProcess.h"

// Runs a helper program, trades lines with it over one descriptor and collects its exit status.
// Start sets m_fd and m_pid; Send writes to that descriptor, while ReadLine takes from it and
// parks bytes beyond the returned line in m_pending for its next call. IsRunning and Stop both
// learn of the helper's end through Reap, which records it once.
extern char** environ;

namespace mx {

CChildChannel::~CChildChannel() { Stop(0); }

bool CChildChannel::Start(std::string_view sysName, const std::vector<CString>& args)
{
    if (m_pid && !m_bEnded)
        Stop(0);
    m_pid = 0;
    m_bEnded = false;
    m_nExit = -1;
    m_pending.clear();
    const std::string exe = FindProgram(sysName);
    if (exe.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        SetLastErrorFromErrno();
        return false;
    }
    std::vector<std::string> argv8{exe};
    for (const auto& a : args)
        argv8.push_back(ToUtf8(a.str()));
    // These pointers refer into argv8, so it must be complete first: growing it later could move
    // its strings.
    std::vector<char*> argv;
    for (auto& a : argv8)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // dup2 leaves the copies on 0 and 1 without close-on-exec, so they survive in the helper while
    // both original descriptors close there. The parent closes its own sv[1] as well, or recv
    // would never report end of input.
    posix_spawn_file_actions_adddup2(&fa, sv[1], 0);
    posix_spawn_file_actions_adddup2(&fa, sv[1], 1);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(sv[1]);
    if (rc != 0) {
        ::close(sv[0]);
        // posix_spawn returns its error number instead of setting errno.
        SetLastError(ErrorFromErrno(rc));
        return false;
    }
    m_fd = sv[0];
    m_pid = static_cast<DWORD>(pid);
    return true;
}

bool CChildChannel::Reap(bool bWait)
{
    // Once reaped, the pid is not waited for again, since the system may give that number to
    // another process.
    if (!m_pid || m_bEnded)
        return m_bEnded;
    int status = 0;
    const pid_t r = waitpid(static_cast<pid_t>(m_pid), &status, bWait ? 0 : WNOHANG);
    if (r == static_cast<pid_t>(m_pid)) {
        m_bEnded = true;
        // Exit code 3 gives 3; a helper ended by SIGKILL (9) gives 137.
        m_nExit = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                                                                : -1;
    } else if (r < 0 && errno == ECHILD) {
        // No child is left to wait for, so it counts as ended and m_nExit stays -1.
        m_bEnded = true;
    }
    return m_bEnded;
}

bool CChildChannel::IsRunning() { return m_pid && !Reap(false); }

bool CChildChannel::Send(std::string_view bytes)
{
    if (m_fd < 0)
        return false;
    // A stream socket may take only part of the bytes, so the loop resumes after those accepted.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            SetLastErrorFromErrno();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool CChildChannel::ReadLine(std::string& line, int nTimeoutMs, size_t nMaxBytes)
{
    // One deadline covers the whole call, so bytes trickling in cannot extend it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    bool bDropping = false;
    for (;;) {
        // Buffered bytes are searched before the time is checked, so a waiting line is returned
        // even with a time-out of 0.
        const size_t nl = m_pending.find('\n');
        if (nl != std::string::npos) {
            const bool bTooLong = bDropping || nl > nMaxBytes;
            line = m_pending.substr(0, nl);
            m_pending.erase(0, nl + 1);
            if (!bTooLong)
                return true;
            bDropping = false;
            line.clear();
            return false;
        }
        // No newline is buffered here, so the line is already too long; discarding it keeps
        // m_pending bounded.
        if (m_pending.size() > nMaxBytes) {
            m_pending.clear();
            bDropping = true;
        }
        if (m_fd < 0)
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{m_fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        char buf[4096];
        const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;  // the helper closed its end
        m_pending.append(buf, static_cast<size_t>(n));
    }
}

int CChildChannel::Stop(int nGraceMs)
{
    // Closing first gives the helper end of input, its cue to finish within the grace time.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_pid)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nGraceMs);
    while (!Reap(false) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // SIGKILL cannot be caught, so the blocking Reap that follows collects the status.
    if (!m_bEnded) {
        ::kill(static_cast<pid_t>(m_pid), SIGKILL);
        Reap(true);
    }
    m_pending.clear();
    return m_nExit;
}

}  // namespace mx
