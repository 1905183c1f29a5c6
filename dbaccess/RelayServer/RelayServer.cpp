// RelayServer: the gateway program. It listens for HTTP on a loopback port
// (all addresses only when an access key is configured), hands each request
// body to SqlRelay in this process and answers with the compressed reply. A
// thread per connection, bounded headers, bodies and connection count, read
// time-outs; stops cleanly on SIGTERM or SIGINT. The commands "Service",
// "RegServer" and "UnregServer" install or remove its systemd unit.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxPath.h"
#include "MxRegistry.h"
#include "PackStream.h"
#include "SqlRelay.h"

namespace {

const char* const kKey = "SOFTWARE\\Corvenda\\RelayServer";

struct Settings {
    int port = 80;
    std::string dbInfo;
    std::string accessKey;
    int maxConnections = 64;
    int maxHeaderBytes = 16384;
    int maxRequestBytes = 64 << 20;
    int maxInflatedBytes = 256 << 20;
    int maxInflatedTotalBytes = 512 << 20;
    int readTimeoutSeconds = 30;
    int sessionIdleSeconds = 7200;
};

std::string ReadValue(HKEY key, const char* name)
{
    char buf[1024];
    DWORD type = 0, size = sizeof buf - 1;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) != 0 || type != REG_SZ)
        return {};
    buf[std::min<DWORD>(size, sizeof buf - 1)] = 0;
    return buf;
}

int ReadInt(HKEY key, const char* name, int fallback)
{
    const std::string v = ReadValue(key, name);
    const int n = std::atoi(v.c_str());
    return n > 0 ? n : fallback;
}

Settings LoadSettings()
{
    Settings s;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != 0)
        return s;
    s.port = ReadInt(key, "Port", 80);
    s.dbInfo = ReadValue(key, "DBINFO");
    s.accessKey = ReadValue(key, "AccessKey");
    s.maxConnections = ReadInt(key, "MaxConnections", s.maxConnections);
    s.maxHeaderBytes = ReadInt(key, "MaxHeaderBytes", s.maxHeaderBytes);
    s.maxRequestBytes = ReadInt(key, "MaxRequestBytes", s.maxRequestBytes);
    s.maxInflatedBytes = ReadInt(key, "MaxInflatedBytes", s.maxInflatedBytes);
    s.maxInflatedTotalBytes = ReadInt(key, "MaxInflatedTotalBytes", s.maxInflatedTotalBytes);
    s.readTimeoutSeconds = ReadInt(key, "ReadTimeoutSeconds", s.readTimeoutSeconds);
    s.sessionIdleSeconds = ReadInt(key, "SessionIdleSeconds", s.sessionIdleSeconds);
    RegCloseKey(key);
    return s;
}

// The event log: syslog under "RelayServer" (texts converted to UTF-8); a
// run outside systemd also writes each event to standard output.
void Event(int error, const char* text)
{
    const std::string utf8 = mx::ToUtf8(text);
    syslog(error ? LOG_ERR : LOG_INFO, "%s", utf8.c_str());
    static const bool service = std::getenv("INVOCATION_ID") != nullptr;
    if (!service) {
        std::printf("RelayServer: %s\n", utf8.c_str());
        std::fflush(stdout);
    }
}

// Local engine set-up: the data folders and DBPATH.
void PrepareLocalEngine()
{
    const std::string root = mx::OsPath(mx::DataRoot().GetString());
    for (const char* sub : {"/MqZwZt", "/Backup"}) {
        const std::string p = root + sub;
        mkdir(root.c_str(), 0755);
        mkdir(p.c_str(), 0755);
    }
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) == 0) {
        CString path = mx::DataRoot();
        path += "\\";
        RegSetValueEx(key, "DBPATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.GetString()),
                      static_cast<DWORD>(path.GetLength() + 1));
        RegCloseKey(key);
    }
}

bool SameKey(const std::string& a, const std::string& b)
{
    // Constant time in the length of the configured key.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < b.size(); ++i)
        diff |= static_cast<unsigned char>(b[i] ^ (i < a.size() ? a[i] : 0));
    return diff == 0;
}

// ---- the relay library ----

struct Relay {
    HMODULE lib = nullptr;
    int (*callFuncEx)(PackStream*, const BYTE*, int, const char*) = nullptr;
    void (*clear)(PackStream*) = nullptr;
    void (*configure)(const RelayOptions*) = nullptr;
};
Relay g_relay;

bool BindRelay(const Settings& s)
{
    g_relay.lib = LoadLibrary("SqlRelay.DLL");
    if (!g_relay.lib)
        return false;
    g_relay.callFuncEx = reinterpret_cast<decltype(g_relay.callFuncEx)>(GetProcAddress(g_relay.lib, "CallFuncEx"));
    g_relay.clear = reinterpret_cast<decltype(g_relay.clear)>(GetProcAddress(g_relay.lib, "ClearPackStream"));
    g_relay.configure = reinterpret_cast<decltype(g_relay.configure)>(GetProcAddress(g_relay.lib, "RelayConfigure"));
    // Without its configuration the relay would not confine client opens.
    if (!g_relay.callFuncEx || !g_relay.clear || !g_relay.configure) {
        FreeLibrary(g_relay.lib);
        g_relay = Relay{};
        return false;
    }
    // A request waits for room in the inflation budget at most as long as it may take to arrive.
    RelayOptions o{s.maxInflatedBytes, s.sessionIdleSeconds, 4, Event, 1, s.maxInflatedTotalBytes,
                   s.readTimeoutSeconds * 1000};
    g_relay.configure(&o);
    return true;
}

// ---- connections ----

std::atomic<int> g_live{0};
std::mutex g_liveLock;
std::condition_variable g_liveDone;

bool SendAll(int fd, const void* p, size_t n)
{
    const char* c = static_cast<const char*>(p);
    while (n > 0) {
        const ssize_t k = send(fd, c, n, MSG_NOSIGNAL);
        if (k <= 0)
            return false;
        c += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

void Answer(int fd, int status, const char* reason, const BYTE* body, size_t n)
{
    char head[256];
    const int len = std::snprintf(head, sizeof head,
                                  "HTTP/1.1 %d %s\r\nContent-Type: application/octet-stream\r\nContent-Length: %zu\r\n"
                                  "Connection: close\r\n\r\n",
                                  status, reason, n);
    if (SendAll(fd, head, static_cast<size_t>(len)) && n)
        SendAll(fd, body, n);
}

// Reads one request: header lines up to the empty line (LF ends a line, CR
// is dropped, names upper-cased, the first value of a name counts), then
// exactly Content-Length bytes.
int ReadRequest(int fd, const Settings& s, std::map<std::string, std::string>& headers, std::vector<BYTE>& body)
{
    std::string line;
    bool first = true;
    size_t headerBytes = 0;
    std::vector<char> buf(4096);
    size_t have = 0, pos = 0;
    for (;;) {
        if (pos == have) {
            const ssize_t k = recv(fd, buf.data(), buf.size(), 0);
            if (k <= 0)
                return 0;  // closed or timed out: no reply
            have = static_cast<size_t>(k);
            pos = 0;
        }
        const char c = buf[pos++];
        if (++headerBytes > static_cast<size_t>(s.maxHeaderBytes))
            return 431;
        if (c == '\r')
            continue;
        if (c != '\n') {
            line += c;
            continue;
        }
        if (first) {
            first = false;
            if (!line.empty()) {
                line.clear();
                continue;
            }
        }
        if (line.empty())
            break;
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            mx::MakeUpperAscii(name);
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ')
                ++v;
            headers.emplace(name, line.substr(v));
        }
        line.clear();
    }
    long long length = 0;
    if (auto it = headers.find("CONTENT-LENGTH"); it != headers.end() && !it->second.empty()) {
        char* end = nullptr;
        length = std::strtoll(it->second.c_str(), &end, 10);
        if (length < 0)
            return 400;
    }
    if (length > s.maxRequestBytes)
        return 413;
    body.assign(buf.begin() + static_cast<long>(pos), buf.begin() + static_cast<long>(have));
    if (body.size() > static_cast<size_t>(length))
        body.resize(static_cast<size_t>(length));
    while (body.size() < static_cast<size_t>(length)) {
        const size_t old = body.size();
        body.resize(static_cast<size_t>(length));
        const ssize_t k = recv(fd, body.data() + old, body.size() - old, 0);
        if (k <= 0)
            return 0;
        body.resize(old + static_cast<size_t>(k));
    }
    return 200;
}

void Serve(int fd, const Settings* s)
{
    timeval tv{s->readTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    std::map<std::string, std::string> headers;
    std::vector<BYTE> body;
    const int status = ReadRequest(fd, *s, headers, body);
    if (status == 431 || status == 413 || status == 400) {
        char text[128];
        std::snprintf(text, sizeof text, "request refused with status %d (over a limit or malformed)", status);
        Event(1, text);
        Answer(fd, status, status == 431 ? "Request Header Fields Too Large" : status == 413 ? "Payload Too Large" : "Bad Request",
               nullptr, 0);
    } else if (status == 200) {
        const auto key = headers.find("X-MX-ACCESS-KEY");
        if (!s->accessKey.empty() && (key == headers.end() || !SameKey(key->second, s->accessKey))) {
            Event(1, "request refused: missing or wrong access key");
            Answer(fd, 403, "Forbidden", nullptr, 0);
        } else {
            const auto id = headers.find("X-MX-REQUEST-ID");
            PackStream reply;
            const int ok = g_relay.callFuncEx(&reply, body.data(), static_cast<int>(body.size()),
                                              id == headers.end() ? nullptr : id->second.c_str());
            if (ok == RELAY_DONE && reply.CompressedLength() > 0)
                Answer(fd, 200, "OK", reply.CompressedData(), static_cast<size_t>(reply.CompressedLength()));
            else if (ok == RELAY_BUSY)
                Answer(fd, 503, "Service Unavailable", nullptr, 0);
            else
                Answer(fd, 400, "Bad Request", nullptr, 0);
            g_relay.clear(&reply);
        }
    }
    shutdown(fd, SHUT_RDWR);
    close(fd);
    std::lock_guard<std::mutex> lk(g_liveLock);
    if (--g_live == 0)
        g_liveDone.notify_all();
}

int g_stopPipe[2] = {-1, -1};

void AcceptLoop(int listenFd, const Settings* s)
{
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {g_stopPipe[0], POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        if (g_live.load() >= s->maxConnections) {
            Event(1, "connection refused: too many connections");
            Answer(fd, 503, "Service Unavailable", nullptr, 0);
            close(fd);
            continue;
        }
        ++g_live;
        try {
            std::thread(Serve, fd, s).detach();
        } catch (...) {
            close(fd);
            --g_live;
        }
    }
}

// ---- systemd unit commands ----

const char* const kUnit = "/etc/systemd/system/RelayServer.service";

bool RemoveUnit()
{
    if (access(kUnit, F_OK) != 0)
        return true;
    std::system("systemctl stop RelayServer.service >/dev/null 2>&1");
    std::system("systemctl disable RelayServer.service >/dev/null 2>&1");
    if (unlink(kUnit) != 0) {
        Event(1, "服务不能删除！");
        std::fprintf(stderr, "RelayServer: cannot remove %s (are you root?)\n", kUnit);
        return false;
    }
    std::system("systemctl daemon-reload >/dev/null 2>&1");
    return true;
}

int InstallUnit()
{
    if (access("/run/systemd/system", F_OK) != 0) {
        std::fprintf(stderr, "RelayServer: systemd is not running here; the service cannot be installed\n");
        return 1;
    }
    if (!RemoveUnit())
        return 1;
    HKEY key = nullptr;
    bool autoStart = false;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) == 0) {
        RegSetValueEx(key, "Auto", 0, REG_SZ, reinterpret_cast<const BYTE*>("TRUE"), 5);
        autoStart = ReadValue(key, "Auto") == "TRUE";
        RegCloseKey(key);
    }
    FILE* f = std::fopen(kUnit, "w");
    if (!f) {
        std::fprintf(stderr, "RelayServer: Couldn't create service (cannot write %s)\n", kUnit);
        return 1;
    }
    const std::string exe = mx::OsPath(mx::ExecutablePath().GetString());
    std::fprintf(f,
                 "[Unit]\nDescription=RelayServer\nAfter=network.target\n\n[Service]\nType=simple\nExecStart=%s\n"
                 "Restart=on-failure\nKillSignal=SIGTERM\n\n[Install]\nWantedBy=multi-user.target\n",
                 exe.c_str());
    std::fclose(f);
    std::system("systemctl daemon-reload >/dev/null 2>&1");
    if (autoStart && std::system("systemctl enable --now RelayServer.service >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "RelayServer: the unit was written but systemctl could not start it\n");
        return 1;
    }
    return 0;
}

// Finds a command word after '-' or '/', compared without letter case.
std::string CommandOf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (*a == '-' || *a == '/') {
            std::string w = a + 1;
            if (!w.empty() && w[0] == '-')
                w.erase(0, 1);
            mx::MakeUpperAscii(w);
            if (w == "SERVICE" || w == "REGSERVER" || w == "UNREGSERVER")
                return w;
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    openlog("RelayServer", LOG_PID, LOG_DAEMON);
    const std::string command = CommandOf(argc, argv);
    if (command == "UNREGSERVER")
        return RemoveUnit() ? 0 : 1;
    if (command == "REGSERVER")
        return RemoveUnit() ? 0 : 1;
    if (command == "SERVICE")
        return InstallUnit();

    Settings s = LoadSettings();
    bool portGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if ((std::strcmp(a, "--port") == 0 || std::strcmp(a, "-port") == 0) && i + 1 < argc)
            a = argv[++i];
        else if (std::strncmp(a, "--port=", 7) == 0)
            a += 7;
        char* end = nullptr;
        const long p = std::strtol(a, &end, 10);
        if (end && *end == 0 && p >= 0 && p < 65536) {
            s.port = static_cast<int>(p);
            portGiven = true;
        }
    }
    if (!portGiven && s.port <= 0)
        s.port = 80;

    // Only one gateway per data folder: its table locks live in this process.
    const std::string root = mx::OsPath(mx::DataRoot().GetString());
    mkdir(root.c_str(), 0755);
    const std::string lockPath = root + "/RelayServer.lock";
    const int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0 || flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "RelayServer: another RelayServer already serves %s\n", root.c_str());
        return 2;
    }

    std::string dbInfo = s.dbInfo;
    mx::MakeUpperAscii(dbInfo);
    if (dbInfo == "SYBASE")
        PrepareLocalEngine();

    // Signals are taken by sigwait in this thread only.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    signal(SIGPIPE, SIG_IGN);

    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Event(1, "创建Socket或听端口错误！");
        return 1;
    }
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(s.port));
    // Without an access key nobody else may reach the gateway.
    addr.sin_addr.s_addr = htonl(s.accessKey.empty() ? INADDR_LOOPBACK : INADDR_ANY);
    if (!BindRelay(s) || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, SOMAXCONN) != 0) {
        Event(1, "创建Socket或听端口错误！");
        std::fprintf(stderr, "RelayServer: cannot listen on port %d or load SqlRelay\n", s.port);
        close(fd);
        return 1;
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (pipe2(g_stopPipe, O_CLOEXEC) != 0)
        return 1;
    std::printf("RelayServer listening on %s:%d, data in %s\n", s.accessKey.empty() ? "127.0.0.1" : "0.0.0.0",
                ntohs(addr.sin_port), root.c_str());
    std::fflush(stdout);
    Event(0, "服务启动");

    std::thread acceptor(AcceptLoop, fd, &s);
    int sig = 0;
    sigwait(&stop, &sig);
    (void)!write(g_stopPipe[1], "x", 1);
    acceptor.join();
    close(fd);
    bool idle;
    {
        // Requests being served finish before the relay goes away.
        std::unique_lock<std::mutex> lk(g_liveLock);
        idle = g_liveDone.wait_for(lk, std::chrono::seconds(s.readTimeoutSeconds + 5),
                                   [] { return g_live.load() == 0; });
    }
    Event(0, "服务停止");
    closelog();
    close(lockFd);
    if (!idle)
        std::_Exit(0);  // a stuck connection must not run into unloaded code
    return 0;
}
