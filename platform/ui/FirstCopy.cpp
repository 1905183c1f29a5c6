// The single-instance raise across processes: the platform's named mutex,
// and a Unix socket in a folder only the user may enter, served from the
// application's event loop. A request is the asked title (at most 1024
// bytes, length first); the answer one byte, the FIRSTCOPY_ result.
#include "FirstCopy.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "MxCodePage.h"
#include "MxError.h"
#include "MxSharedLock.h"
#include "MxWinUser.h"

namespace mx::ui {

namespace {

constexpr size_t kMaxTitle = 1024;
constexpr int kAnswerMs = 1000;

struct Listener
{
    int fd = -1;
    std::string path;
    std::unique_ptr<QSocketNotifier> notifier;
    HANDLE mutex = nullptr;  // kept here when the caller did not take it
};
Listener g_listener;

// A folder of the user's own, mode 0700: $XDG_RUNTIME_DIR when it is one,
// else /tmp/corvenda-<uid>. Empty when neither can be had safely.
std::string UserFolder()
{
    const uid_t uid = getuid();
    auto owned = [uid](const std::string& dir) {
        struct stat st
        {};
        return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0;
    };
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run && owned(run))
        return run;
    const std::string dir = "/tmp/corvenda-" + std::to_string(uid);
    mkdir(dir.c_str(), 0700);
    return owned(dir) ? dir : std::string();
}

// The socket's path: the mutex name with every byte outside [A-Za-z0-9._-]
// as '_', under the user's folder.
std::string SocketPath(const char* mutexName)
{
    const std::string folder = UserFolder();
    if (folder.empty())
        return std::string();
    std::string leaf;
    for (const char* p = mutexName ? mutexName : ""; *p; ++p) {
        const char c = *p;
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        leaf += ok ? c : '_';
    }
    const std::string path = folder + "/" + leaf + ".raise";
    return path.size() < sizeof(sockaddr_un::sun_path) ? path : std::string();
}

sockaddr_un Address(const std::string& path)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
    return a;
}

// Reads or writes n bytes within the deadline of the answer.
bool Transfer(int fd, void* data, size_t n, bool write)
{
    auto* p = static_cast<char*>(data);
    while (n > 0) {
        pollfd pf{fd, static_cast<short>(write ? POLLOUT : POLLIN), 0};
        if (poll(&pf, 1, kAnswerMs) <= 0)
            return false;
        const ssize_t r = write ? send(fd, p, n, MSG_NOSIGNAL) : recv(fd, p, n, 0);
        if (r <= 0)
            return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

// The first copy's side: raises its window of the asked title.
int Raise(const std::string& title)
{
    HWND h = FindWindow(nullptr, title.c_str());
    char text[kMaxTitle + 1] = {};
    if (!h || GetWindowText(h, text, sizeof text) < 0 || title != text)
        return FIRSTCOPY_NOWINDOW;
    SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    if (IsIconic(h))
        SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
    return FIRSTCOPY_RAISED;
}

void Serve()
{
    const int c = accept4(g_listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0)
        return;
    uint32_t n = 0;
    std::string title;
    if (Transfer(c, &n, sizeof n, false) && n <= kMaxTitle) {
        title.resize(n);
        if (n == 0 || Transfer(c, title.data(), n, false)) {
            const auto answer = static_cast<int8_t>(Raise(title));
            Transfer(c, const_cast<int8_t*>(&answer), 1, true);
        }
    }
    close(c);
}

bool Listen(const std::string& path)
{
    if (path.empty() || !QCoreApplication::instance())
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // A socket left by a copy that died is no one's: the mutex is ours.
    unlink(path.c_str());
    const sockaddr_un a = Address(path);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return false;
    }
    g_listener.fd = fd;
    g_listener.path = path;
    g_listener.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(g_listener.notifier.get(), &QSocketNotifier::activated, [] { Serve(); });
    return true;
}

int Ask(const std::string& path, const char* title)
{
    if (path.empty())
        return FIRSTCOPY_NOANSWER;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return FIRSTCOPY_NOANSWER;
    const sockaddr_un a = Address(path);
    const std::string t = title ? title : "";
    uint32_t n = static_cast<uint32_t>(t.size() > kMaxTitle ? kMaxTitle : t.size());
    int8_t answer = FIRSTCOPY_NOANSWER;
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
                    Transfer(fd, &n, sizeof n, true) && (n == 0 || Transfer(fd, const_cast<char*>(t.data()), n, true)) &&
                    Transfer(fd, &answer, 1, false);
    close(fd);
    if (!ok || (answer != FIRSTCOPY_RAISED && answer != FIRSTCOPY_NOWINDOW))
        return FIRSTCOPY_NOANSWER;
    return answer;
}

}  // namespace

std::string SessionMutexName(const char* lpszMutexName)
{
    std::string name = lpszMutexName ? lpszMutexName : "";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x = std::getenv("DISPLAY");
    const char* display = wayland && *wayland ? wayland : x && *x ? x
                                                                  : nullptr;
    if (display)
        name += std::string("@") + mx::FromUtf8(display);
    return name;
}

int TakeFirstCopy(const char* lpszMutexName, const char* lpszTitle, HANDLE* phMutex)
{
    const std::string session = SessionMutexName(lpszMutexName);
    HANDLE m = CreateMutex(nullptr, TRUE, session.c_str());
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    const std::string path = SocketPath(session.c_str());
    if (existed) {
        if (m)
            CloseHandle(m);
        return Ask(path, lpszTitle);
    }
    ReleaseFirstCopy();
    Listen(path);
    if (phMutex)
        *phMutex = m;
    else
        g_listener.mutex = m;
    return FIRSTCOPY_FIRST;
}

void ReleaseFirstCopy()
{
    g_listener.notifier.reset();
    if (g_listener.fd >= 0) {
        close(g_listener.fd);
        unlink(g_listener.path.c_str());
    }
    g_listener.fd = -1;
    g_listener.path.clear();
    if (g_listener.mutex) {
        ReleaseMutex(g_listener.mutex);
        CloseHandle(g_listener.mutex);
        g_listener.mutex = nullptr;
    }
}

}  // namespace mx::ui
