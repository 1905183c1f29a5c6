// RelayServer: the gateway program. It listens for HTTP on a loopback port
// (all addresses only when an access key is configured), hands each request
// body to SqlRelay in this process and answers with the compressed reply
// (the listener itself is RelayListener.cpp); stops cleanly on SIGTERM or
// SIGINT. The commands "Service", "RegServer" and "UnregServer" install or
// remove its systemd unit (the one unit text of GatewayPlace: the service
// user, its data root and its settings folder); --help prints the usage, and
// any argument it does not name is refused with it.
#include "GatewayPlace.h"
#include "MxCodePage.h"
#include "MxEventLog.h"
#include "MxLibrary.h"
#include "MxPath.h"
#include "MxRegistry.h"
#include "PackStream.h"
#include "RelayListenerInt.h"
#include "SqlRelay.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <syslog.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* const kKey = "SOFTWARE\\Corvenda\\RelayServer";
// Exit status when no socket, relay or listener could be had: the manager
// reads it from the service's status and names the socket as the cause.
constexpr int kListenFailed = 123;

struct Settings
{
    int port = gateway::kDefaultPort;
    std::string dbInfo;
    std::string accessKey;
    int maxConnections = 4096;
    int maxConnectionsPerAddress = 128;
    int maxUnkeyedConnections = 0;         // 0: a quarter of MaxConnections, at least MaxConnectionsPerAddress
    int maxKeptConnectionsPerAddress = 0;  // 0: a quarter of MaxConnections
    int workerThreads = 32;
    int idleTimeoutSeconds = 15;
    long long maxBufferedBytes = 256LL << 20;
    int maxHeaderBytes = 16384;
    int maxRequestBytes = 64 << 20;
    // The largest real call is far smaller (see the README); a request
    // that inflates past this is refused before anything of it is kept.
    int maxInflatedBytes = 64 << 20;
    int maxInflatedTotalBytes = 512 << 20;
    int readTimeoutSeconds = 30;
    int sessionIdleSeconds = 7200;
    int lockHolderSeconds = 120;
    int maxLockWaiters = 0;  // 0: half the workers
    bool logLockWaits = false;
    bool allowPrivilegedRole = false;
    // Bounds on one statement (0: SqlRelay's defaults).
    int maxStatementSeconds = 0;
    int lockTimeoutSeconds = 0;
    long long maxValueBytes = 0;
    long long sqliteHeapBytes = 0;
    int maxWorkersPerDatabase = 0;  // 0: all workers but a quarter (at least two)
    int maxWorkersPerTicket = 0;    // 0: a quarter of the workers (at least two)
    int maxWorkersPerAddress = 0;   // 0: all workers but a quarter (at least two), as per database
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

long long ReadCount(HKEY key, const char* name, long long fallback)
{
    const std::string v = ReadValue(key, name);
    const long long n = std::strtoll(v.c_str(), nullptr, 10);
    return n > 0 ? n : fallback;
}

int ReadInt(HKEY key, const char* name, int fallback)
{
    return static_cast<int>(std::min<long long>(ReadCount(key, name, fallback), INT_MAX));
}

Settings LoadSettings()
{
    Settings s;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != 0)
        return s;
    s.port = ReadInt(key, "Port", gateway::kDefaultPort);
    s.dbInfo = ReadValue(key, "DBINFO");
    s.accessKey = ReadValue(key, "AccessKey");
    s.maxConnections = ReadInt(key, "MaxConnections", s.maxConnections);
    s.maxConnectionsPerAddress = ReadInt(key, "MaxConnectionsPerAddress", s.maxConnectionsPerAddress);
    s.maxUnkeyedConnections = ReadInt(key, "MaxUnkeyedConnections", s.maxUnkeyedConnections);
    s.maxKeptConnectionsPerAddress = ReadInt(key, "MaxKeptConnectionsPerAddress", s.maxKeptConnectionsPerAddress);
    s.workerThreads = ReadInt(key, "WorkerThreads", s.workerThreads);
    s.idleTimeoutSeconds = ReadInt(key, "IdleTimeoutSeconds", s.idleTimeoutSeconds);
    s.maxBufferedBytes = ReadCount(key, "MaxBufferedBytes", s.maxBufferedBytes);
    s.maxHeaderBytes = ReadInt(key, "MaxHeaderBytes", s.maxHeaderBytes);
    s.maxRequestBytes = ReadInt(key, "MaxRequestBytes", s.maxRequestBytes);
    s.maxInflatedBytes = ReadInt(key, "MaxInflatedBytes", s.maxInflatedBytes);
    s.maxInflatedTotalBytes = ReadInt(key, "MaxInflatedTotalBytes", s.maxInflatedTotalBytes);
    s.readTimeoutSeconds = ReadInt(key, "ReadTimeoutSeconds", s.readTimeoutSeconds);
    s.sessionIdleSeconds = ReadInt(key, "SessionIdleSeconds", s.sessionIdleSeconds);
    s.allowPrivilegedRole = ReadInt(key, "AllowPrivilegedRole", 0) == 1;
    s.lockHolderSeconds = ReadInt(key, "LockHolderSeconds", s.lockHolderSeconds);
    s.maxLockWaiters = ReadInt(key, "MaxLockWaiters", s.maxLockWaiters);
    s.logLockWaits = ReadInt(key, "LogLockWaits", 0) == 1;
    s.maxStatementSeconds = ReadInt(key, "MaxStatementSeconds", s.maxStatementSeconds);
    s.lockTimeoutSeconds = ReadInt(key, "LockTimeoutSeconds", s.lockTimeoutSeconds);
    s.maxValueBytes = ReadCount(key, "MaxValueBytes", s.maxValueBytes);
    s.sqliteHeapBytes = ReadCount(key, "SqliteHeapBytes", s.sqliteHeapBytes);
    s.maxWorkersPerDatabase = ReadInt(key, "MaxWorkersPerDatabase", s.maxWorkersPerDatabase);
    s.maxWorkersPerTicket = ReadInt(key, "MaxWorkersPerTicket", s.maxWorkersPerTicket);
    s.maxWorkersPerAddress = ReadInt(key, "MaxWorkersPerAddress", s.maxWorkersPerAddress);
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

// ---- the relay library ----

struct Relay
{
    HMODULE lib = nullptr;
    int (*callFuncLogin)(PackStream*, const BYTE*, int, const char*, int, const char*, int) = nullptr;
    void (*clear)(PackStream*) = nullptr;
    void (*configure)(const RelayOptions*) = nullptr;
    int (*requestKey)(const BYTE*, int) = nullptr;
    void (*setAddress)(const char*) = nullptr;
};
Relay g_relay;

bool BindRelay(const Settings& s)
{
    g_relay.lib = LoadLibrary("SqlRelay.DLL");
    if (!g_relay.lib)
        return false;
    g_relay.callFuncLogin =
        reinterpret_cast<decltype(g_relay.callFuncLogin)>(GetProcAddress(g_relay.lib, "CallFuncLogin"));
    g_relay.clear = reinterpret_cast<decltype(g_relay.clear)>(GetProcAddress(g_relay.lib, "ClearPackStream"));
    g_relay.configure = reinterpret_cast<decltype(g_relay.configure)>(GetProcAddress(g_relay.lib, "RelayConfigure"));
    g_relay.requestKey = reinterpret_cast<decltype(g_relay.requestKey)>(GetProcAddress(g_relay.lib, "RelayRequestKey"));
    g_relay.setAddress =
        reinterpret_cast<decltype(g_relay.setAddress)>(GetProcAddress(g_relay.lib, "RelaySetClientAddress"));
    // Without its configuration the relay would not confine client opens,
    // and without the login entry it could not check the operator's login.
    if (!g_relay.callFuncLogin || !g_relay.clear || !g_relay.configure) {
        FreeLibrary(g_relay.lib);
        g_relay = Relay{};
        return false;
    }
    // A request waits for room in the inflation budget at most as long as it may take to arrive.
    // Lock waits never take more than half the workers unless told so.
    const int waiters = s.maxLockWaiters > 0 ? s.maxLockWaiters : std::max(1, s.workerThreads / 2);
    RelayOptions o{s.maxInflatedBytes,
                   s.sessionIdleSeconds,
                   4,
                   Event,
                   1,
                   s.maxInflatedTotalBytes,
                   s.readTimeoutSeconds * 1000,
                   s.allowPrivilegedRole ? 1 : 0,
                   s.lockHolderSeconds,
                   waiters,
                   s.logLockWaits ? 1 : 0,
                   s.maxStatementSeconds,
                   s.lockTimeoutSeconds,
                   s.maxValueBytes,
                   s.sqliteHeapBytes};
    g_relay.configure(&o);
    return true;
}

// ---- requests ----

// Runs one request body through the relay; the worker threads call it.
int RunRelay(const BYTE* body, size_t length, const char* requestId, int lockWaitMs, const char* ticket,
             uint32_t address, std::vector<BYTE>& out)
{
    // The bridge's bounds per address go by the client's.
    if (g_relay.setAddress) {
        char text[INET_ADDRSTRLEN] = {};
        const in_addr a{htonl(address)};
        g_relay.setAddress(inet_ntop(AF_INET, &a, text, sizeof text));
    }
    PackStream reply;
    const int ok = g_relay.callFuncLogin(&reply, body, static_cast<int>(length), requestId, lockWaitMs, ticket, 0);
    const int status = ok == RELAY_DONE && reply.CompressedLength() > 0 ? 200 : ok == RELAY_BUSY ? 503
                                                                                                 : 400;
    if (status == 200)
        out.assign(reply.CompressedData(), reply.CompressedData() + reply.CompressedLength());
    g_relay.clear(&reply);
    return status;
}

// The database of a request's session (the relay's number for it).
int RequestKeyOf(const BYTE* body, size_t length)
{
    return g_relay.requestKey && length <= INT_MAX ? g_relay.requestKey(body, static_cast<int>(length)) : 0;
}

relay::ListenerSettings ListenerSettingsOf(const Settings& s)
{
    relay::ListenerSettings l;
    l.maxConnections = s.maxConnections;
    // Connections without the key keep below the cap of all connections, so
    // that keyed clients always find places.
    const int unkeyed =
        s.maxUnkeyedConnections > 0 ? s.maxUnkeyedConnections : std::max(s.maxConnectionsPerAddress, s.maxConnections / 4);
    l.maxUnkeyedConnections = std::max(1, std::min(unkeyed, s.maxConnections - 1));
    l.maxConnectionsPerAddress = std::max(1, std::min(s.maxConnectionsPerAddress, l.maxUnkeyedConnections));
    // Nor do the kept connections of one address fill them.
    const int kept = s.maxKeptConnectionsPerAddress > 0 ? s.maxKeptConnectionsPerAddress : s.maxConnections / 4;
    l.maxKeptConnectionsPerAddress = std::max(1, std::min(kept, s.maxConnections - 1));
    l.workerThreads = s.workerThreads;
    l.readTimeoutSeconds = s.readTimeoutSeconds;
    l.idleTimeoutSeconds = s.idleTimeoutSeconds;
    l.maxBufferedBytes = static_cast<size_t>(s.maxBufferedBytes);
    l.request.maxHeaderBytes = static_cast<size_t>(s.maxHeaderBytes);
    l.request.maxRequestBytes = s.maxRequestBytes;
    l.accessKey = s.accessKey;
    // A lock wait ends well before the client's request would be given up.
    l.maxLockWaitMs = std::max(0, s.readTimeoutSeconds - 1) * 1000;
    // Requests waiting on one database leave workers to the others.
    const int workers = std::max(1, s.workerThreads);
    l.workersPerDatabase = s.maxWorkersPerDatabase > 0 ? std::min(s.maxWorkersPerDatabase, workers)
                                                       : std::max(1, workers - std::max(2, workers / 4));
    l.requestKey = RequestKeyOf;
    // Nor do one client's requests, whatever databases they name.
    l.workersPerTicket = std::min(s.maxWorkersPerTicket > 0 ? s.maxWorkersPerTicket : std::max(2, workers / 4), workers);
    l.workersPerAddress = s.maxWorkersPerAddress > 0 ? std::min(s.maxWorkersPerAddress, workers)
                                                     : std::max(1, workers - std::max(2, workers / 4));
    return l;
}

// Room for every allowed connection, as far as the hard limit lets.
void RaiseOpenFileLimit(int connections)
{
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0)
        return;
    const rlim_t want = static_cast<rlim_t>(connections) + 256;
    if (r.rlim_cur != RLIM_INFINITY && r.rlim_cur < want) {
        r.rlim_cur = r.rlim_max == RLIM_INFINITY ? want : std::min(want, r.rlim_max);
        setrlimit(RLIMIT_NOFILE, &r);
    }
}

int g_stopPipe[2] = {-1, -1};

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
    // The service runs as its own user, never as root: that user must exist
    // and own the data root (the installer makes both).
    if (!getpwnam(gateway::kServiceUser)) {
        std::fprintf(stderr, "RelayServer: the service user %s does not exist; the installer makes it\n",
                     gateway::kServiceUser);
        return 1;
    }
    HKEY key = nullptr;
    bool autoStart = false;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) == 0) {
        RegSetValueEx(key, "Auto", 0, REG_SZ, reinterpret_cast<const BYTE*>("TRUE"), 5);
        autoStart = ReadValue(key, "Auto") == "TRUE";
        if (ReadValue(key, "Port").empty()) {
            const std::string port = std::to_string(gateway::kDefaultPort);
            RegSetValueEx(key, "Port", 0, REG_SZ, reinterpret_cast<const BYTE*>(port.c_str()),
                          static_cast<DWORD>(port.size() + 1));
        }
        RegCloseKey(key);
    }
    FILE* f = std::fopen(kUnit, "w");
    if (!f) {
        std::fprintf(stderr, "RelayServer: Couldn't create service (cannot write %s)\n", kUnit);
        return 1;
    }
    const std::string exe = mx::OsPath(mx::ExecutablePath().GetString());
    const std::string store = mx::RegistryStorePath(true);
    const std::string unit = gateway::ServiceUnitText(exe, mx::OsPath(mx::DataRoot().GetString()),
                                                      store.substr(0, store.rfind('/')));
    std::fputs(unit.c_str(), f);
    std::fclose(f);
    std::system("systemctl daemon-reload >/dev/null 2>&1");
    if (autoStart && std::system("systemctl enable --now RelayServer.service >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "RelayServer: the unit was written but systemctl could not start it\n");
        return 1;
    }
    return 0;
}

// The command word of a command line that is that word alone, after '-' or
// '/' (or "--") and compared without letter case; with anything more on the
// line it is no command and the line is refused as a whole.
std::string CommandOf(int argc, char** argv)
{
    if (argc != 2 || (argv[1][0] != '-' && argv[1][0] != '/'))
        return {};
    std::string w = argv[1] + 1;
    if (!w.empty() && w[0] == '-')
        w.erase(0, 1);
    mx::MakeUpperAscii(w);
    return w == "SERVICE" || w == "REGSERVER" || w == "UNREGSERVER" ? w : std::string();
}

const char* const kUsage =
    "usage: RelayServer [--port N]\n"
    "       RelayServer -Service | -RegServer | -UnregServer | --help\n"
    "Runs the gateway in the foreground until SIGTERM or SIGINT, serving the data\n"
    "under $CORVENDA_HOME (else the installation folder) with the settings of\n"
    "its registry store ($CORVENDA_REGISTRY).\n"
    "  --port N      listen on port N (0: any free port); without it the Port\n"
    "                setting, 8480 when that is unset or 0\n"
    "  -Service      write the systemd unit RelayServer.service and start it\n"
    "  -RegServer, -UnregServer\n"
    "                stop and remove that unit\n"
    "  --help        print this text and exit\n";

enum class EArgs { Run,
                   Help,
                   Refused };

// A port number as the command line gives it: decimal, 0 to 65535.
bool PortText(const char* text, int& port)
{
    char* end = nullptr;
    errno = 0;
    const long p = std::strtol(text, &end, 10);
    if (!*text || !end || *end || errno || p < 0 || p > 65535)
        return false;
    port = static_cast<int>(p);
    return true;
}

// The options of a gateway run: --port N (also -port N, --port=N or the
// number alone) and --help; anything else is refused, so that a mistyped
// option never starts a gateway with settings nobody asked for.
EArgs ParseRunArgs(int argc, char** argv, int& port, bool& portGiven, std::string& why)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-help" || a == "-h" || a == "-?" || a == "/?")
            return EArgs::Help;
        const char* value = nullptr;
        if (a == "--port" || a == "-port") {
            if (i + 1 >= argc) {
                why = a + " needs a port number";
                return EArgs::Refused;
            }
            value = argv[++i];
        } else if (a.compare(0, 7, "--port=") == 0) {
            value = argv[i] + 7;
        } else if (!a.empty() && a[0] >= '0' && a[0] <= '9') {
            value = argv[i];
        } else {
            why = "unknown option " + a;
            return EArgs::Refused;
        }
        if (!PortText(value, port)) {
            why = std::string("not a port number: ") + value;
            return EArgs::Refused;
        }
        portGiven = true;
    }
    return EArgs::Run;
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

    // A large block (a request's statement, its values) is a mapping of its
    // own whose pages go back when it is freed: the inflation budget then
    // bounds what the gateway holds, rather than what each worker's heap kept
    // of the largest request it ever ran.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    Settings s = LoadSettings();
    bool portGiven = false;
    std::string why;
    switch (ParseRunArgs(argc, argv, s.port, portGiven, why)) {
    case EArgs::Help:
        std::fputs(kUsage, stdout);
        return 0;
    case EArgs::Refused:
        std::fprintf(stderr, "RelayServer: %s\n%s", why.c_str(), kUsage);
        return 2;
    case EArgs::Run:
        break;
    }
    if (!portGiven && s.port <= 0)
        s.port = gateway::kDefaultPort;

    // Only one gateway per data folder: its table locks live in this process.
    // The lock file also names this process, so that the manager finds the
    // gateway of its own installation and no other.
    const std::string root = mx::OsPath(mx::DataRoot().GetString());
    mkdir(root.c_str(), 0755);
    const std::string lockPath = gateway::GatewayLockFile();
    // Readable by the service's group, so that its administrators' manager
    // and command find the running gateway.
    const int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0640);
    // A manager looking for the running gateway holds a shared lock for a
    // moment: only a lock still held after a second belongs to a gateway.
    bool locked = lockFd >= 0 && flock(lockFd, LOCK_EX | LOCK_NB) == 0;
    for (int tries = 0; lockFd >= 0 && !locked && tries < 50; ++tries) {
        usleep(20000);
        locked = flock(lockFd, LOCK_EX | LOCK_NB) == 0;
    }
    if (!locked) {
        std::fprintf(stderr, "RelayServer: another RelayServer already serves %s\n", root.c_str());
        return 2;
    }
    if (fchmod(lockFd, 0640) != 0)
        std::fprintf(stderr, "RelayServer: cannot make %s readable by its group\n", lockPath.c_str());
    const std::string pidText = std::to_string(getpid()) + "\n";
    if (ftruncate(lockFd, 0) != 0 || pwrite(lockFd, pidText.data(), pidText.size(), 0) != ssize_t(pidText.size()))
        std::fprintf(stderr, "RelayServer: cannot write the process id into %s\n", lockPath.c_str());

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

    RaiseOpenFileLimit(s.maxConnections);
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Event(1, "创建Socket或听端口错误！");
        return kListenFailed;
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
        return kListenFailed;
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (pipe2(g_stopPipe, O_CLOEXEC) != 0)
        return 1;
    std::printf("RelayServer listening on %s:%d, data in %s\n", s.accessKey.empty() ? "127.0.0.1" : "0.0.0.0",
                ntohs(addr.sin_port), root.c_str());
    std::fflush(stdout);
    // The libraries' own events (the engine's layout notes) go where the gateway's go.
    mx::SetEventSink([](const std::string& source, WORD type, const std::string& text) {
        Event(type == EVENTLOG_ERROR_TYPE ? 1 : 0, (source + ": " + text).c_str());
    });
    Event(0, "服务启动");

    // Requests being served finish before the relay goes away.
    auto* listener = new relay::CRelayListener(ListenerSettingsOf(s), RunRelay, Event);
    bool idle = true;
    std::thread loop([&] { idle = listener->Run(fd, g_stopPipe[0]); });
    int sig = 0;
    sigwait(&stop, &sig);
    (void)!write(g_stopPipe[1], "x", 1);
    loop.join();
    close(fd);
    if (idle)
        delete listener;
    Event(0, "服务停止");
    closelog();
    close(lockFd);
    if (!idle)
        std::_Exit(0);  // a stuck connection must not run into unloaded code
    return 0;
}
