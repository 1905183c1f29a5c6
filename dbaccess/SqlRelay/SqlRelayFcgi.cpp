// SqlRelayFcgi: the relay as a FastCGI responder for a web server in front
// (nginx, for example): each request body is a compressed packed request,
// the response body its compressed reply, status 200, or 500 when the reply
// cannot be written. It checks the gateway's access key like RelayServer.
// Run by the web server (socket on descriptor 0) or with "--listen
// 127.0.0.1:PORT" (PORT 0 picks one; the address is printed).
#include <arpa/inet.h>
#include <fcgiapp.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "GatewayPlace.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxPath.h"
#include "MxRegistry.h"
#include "PackStream.h"
#include "SqlRelay.h"

namespace {

struct Config
{
    std::string accessKey;
    long maxRequestBytes = 64 << 20;
    int lockHolderSeconds = 120;
    bool allowPrivilegedRole = false;
};

int (*g_call)(PackStream*, const BYTE*, int, const char*, int, const char*, int) = nullptr;
void (*g_clear)(PackStream*) = nullptr;

void Event(int error, const char* text) { syslog(error ? LOG_ERR : LOG_INFO, "%s", mx::ToUtf8(text).c_str()); }

// The gateway's settings that the responder shares with RelayServer.
Config Load()
{
    Config c;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", 0, KEY_READ, &key) != 0)
        return c;
    auto text = [key](const char* name) {
        char buf[512];
        DWORD type = 0, size = sizeof buf - 1;
        if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) != 0 || type != REG_SZ)
            return std::string();
        buf[std::min<DWORD>(size, sizeof buf - 1)] = 0;
        return std::string(buf);
    };
    c.accessKey = text("AccessKey");
    if (std::atol(text("MaxRequestBytes").c_str()) > 0)
        c.maxRequestBytes = std::atol(text("MaxRequestBytes").c_str());
    if (std::atoi(text("LockHolderSeconds").c_str()) > 0)
        c.lockHolderSeconds = std::atoi(text("LockHolderSeconds").c_str());
    c.allowPrivilegedRole = text("AllowPrivilegedRole") == "1";
    RegCloseKey(key);
    return c;
}


void Respond(FCGX_Request& r, int status, const BYTE* body, int n)
{
    char head[160];
    std::snprintf(head, sizeof head,
                  "Status: %d\r\nContent-Type: application/octet-stream\r\nContent-Length: %d\r\n\r\n", status, n);
    if (FCGX_PutS(head, r.out) < 0 || (n > 0 && FCGX_PutStr(reinterpret_cast<const char*>(body), n, r.out) != n))
        Event(1, "FastCGI reply could not be written");
}

void Serve(FCGX_Request& r, const Config& c)
{
    if (!c.accessKey.empty() && !gateway::SameAccessKey(FCGX_GetParam("HTTP_X_MX_ACCESS_KEY", r.envp), c.accessKey)) {
        Event(1, "request refused: missing or wrong access key");
        Respond(r, 403, nullptr, 0);
        return;
    }
    const char* lengthText = FCGX_GetParam("CONTENT_LENGTH", r.envp);
    const long length = lengthText ? std::atol(lengthText) : 0;
    if (length < 0 || length > c.maxRequestBytes) {
        Event(1, "request refused: body over the limit");
        Respond(r, 413, nullptr, 0);
        return;
    }
    std::vector<BYTE> body(static_cast<size_t>(length));
    // The web server may hand the body over in pieces: read all of it.
    long got = 0;
    while (got < length) {
        const int k = FCGX_GetStr(reinterpret_cast<char*>(body.data() + got), static_cast<int>(length - got), r.in);
        if (k <= 0)
            break;
        got += k;
    }
    body.resize(static_cast<size_t>(got));
    PackStream reply;
    // Its lock calls never wait; the operator's login ticket travels on to the bridge.
    const int rc = g_call(&reply, body.data(), static_cast<int>(body.size()), FCGX_GetParam("HTTP_X_MX_REQUEST_ID", r.envp),
                          0, FCGX_GetParam("HTTP_X_MX_LOGIN", r.envp), 0);
    if (rc == RELAY_DONE)
        Respond(r, 200, reply.CompressedData(), reply.CompressedLength());
    else if (rc == RELAY_BUSY)
        Respond(r, 503, nullptr, 0);  // no room to inflate it in time
    else
        Respond(r, 200, nullptr, 0);  // no reply: the client sees a failed call
    g_clear(&reply);
}

void Worker(int sock, const Config* c)
{
    FCGX_Request r;
    FCGX_InitRequest(&r, sock, 0);
    while (FCGX_Accept_r(&r) == 0) {
        Serve(r, *c);
        FCGX_Finish_r(&r);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    openlog("SqlRelayFcgi", LOG_PID, LOG_DAEMON);
    const Config config = Load();
    if (HMODULE lib = LoadLibrary("SqlRelay.DLL")) {
        g_call = reinterpret_cast<decltype(g_call)>(GetProcAddress(lib, "CallFuncLogin"));
        g_clear = reinterpret_cast<decltype(g_clear)>(GetProcAddress(lib, "ClearPackStream"));
        // Without its configuration the relay would not confine client opens.
        auto* configure = reinterpret_cast<void (*)(const RelayOptions*)>(GetProcAddress(lib, "RelayConfigure"));
        if (configure) {
            // No lock waits here: a waiting call would hold the responder.
            RelayOptions o{0, 7200, 4, Event, 1, 0, 0, config.allowPrivilegedRole ? 1 : 0, config.lockHolderSeconds, 0, 0, 0, 0, 0, 0};
            configure(&o);
        } else {
            g_call = nullptr;
        }
    }
    if (!g_call || !g_clear) {
        std::fprintf(stderr, "SqlRelayFcgi: SqlRelay cannot be loaded\n");
        return 1;
    }
    if (FCGX_Init() != 0)
        return 1;
    // Stop at once on SIGTERM/SIGINT; the library would wait for a request.
    signal(SIGTERM, [](int) { _exit(0); });
    signal(SIGINT, [](int) { _exit(0); });
    int sock = 0;  // the web server's socket
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--listen") == 0) {
            const std::string spec = argv[i + 1];
            const size_t colon = spec.rfind(':');
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(std::atoi(spec.c_str() + colon + 1)));
            if (colon == std::string::npos || inet_pton(AF_INET, spec.substr(0, colon).c_str(), &a.sin_addr) != 1)
                return 2;
            sock = socket(AF_INET, SOCK_STREAM, 0);
            const int one = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
            socklen_t len = sizeof a;
            if (sock < 0 || bind(sock, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(sock, SOMAXCONN) != 0 ||
                getsockname(sock, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
                std::fprintf(stderr, "SqlRelayFcgi: cannot listen on %s\n", spec.c_str());
                return 1;
            }
            std::printf("SqlRelayFcgi listening on %s:%d\n", spec.substr(0, colon).c_str(), ntohs(a.sin_port));
            std::fflush(stdout);
        }
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back(Worker, sock, &config);
    for (std::thread& t : workers)
        t.join();
    return 0;
}
