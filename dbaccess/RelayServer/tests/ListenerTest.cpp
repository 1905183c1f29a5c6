// Guards the gateway's listener against connections that hold others out
// (idle, stalled, or many from one address), against memory taken for bytes
// that never arrived, and against kept connections that lose or mix up
// requests.
#include "DbTestSupport.h"
#include "PackStream.h"
#include "SQLDB.h"
#include "ZStream.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Bytes that arrived after a reply on a connection: the start of the next one
// (pipelined replies can come in one segment); clients of several threads
// share it.
std::map<int, std::string> g_pending;
std::mutex g_pendingLock;

// A connected socket from a loopback source address, or -1.
int Connect(int port, const char* from = "127.0.0.1")
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in src{};
    src.sin_family = AF_INET;
    inet_pton(AF_INET, from, &src.sin_addr);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    std::lock_guard<std::mutex> lk(g_pendingLock);
    g_pending.erase(fd);  // a number a closed connection had
    return fd;
}

bool SendText(int fd, const std::string& s)
{
    return send(fd, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
}

// The compressed request of one call on a session that does not exist, so
// the bridge answers at once; text, when given, is its one text argument.
std::string CallBody(const char* name, const std::string* text = nullptr)
{
    PackStream s;
    s.AppendText(name);
    s.AppendInt(PRK_INT);
    s.AppendInt(text ? 2 : 1);
    PackWriteValue(s, PIT_OUT | PIT_INTREF, 7);
    if (text)
        PackWriteString(s, text->c_str());
    s.AppendByte(0);
    CZStream z;
    void* out = nullptr;
    int n = 0;
    z.Compress(s.Data(), static_cast<int>(s.Length()), out, n, 6);
    std::string body(static_cast<char*>(out), static_cast<size_t>(n));
    std::free(out);
    return body;
}

// A small valid call (closing a session that does not exist): 200 and a reply.
std::string PingBody() { return CallBody("DBEClose"); }

std::string Request(const char* version = "HTTP/1.1", const char* extra = "")
{
    static const std::string body = PingBody();
    return std::string("POST / ") + version + "\r\nHost: x\r\n" + extra +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct Reply
{
    int status = 0;  // 0: closed or timed out before a whole reply
    std::string head;
    std::string body;
};

// Reads one reply: its head, then Content-Length bytes; waits at most ms.
// What follows the reply is kept for the next read on fd.
Reply ReadReply(int fd, int ms = 5000)
{
    Reply r;
    std::string all;
    {
        std::lock_guard<std::mutex> lk(g_pendingLock);
        all.swap(g_pending[fd]);
    }
    const auto end = Clock::now() + milliseconds(ms);
    char buf[4096];
    for (;;) {
        const size_t head = all.find("\r\n\r\n");
        if (head != std::string::npos) {
            const size_t field = all.find("Content-Length: ");
            const size_t length = field < head ? std::strtoull(all.c_str() + field + 16, nullptr, 10) : 0;
            if (all.size() >= head + 4 + length) {
                r.status = all.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(all.c_str() + 9) : -1;
                r.head = all.substr(0, head + 4);
                r.body = all.substr(head + 4, length);
                std::lock_guard<std::mutex> lk(g_pendingLock);
                g_pending[fd] = all.substr(head + 4 + length);
                return r;
            }
        }
        const int left = static_cast<int>(std::chrono::duration_cast<milliseconds>(end - Clock::now()).count());
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0)
            return r;
        const ssize_t k = recv(fd, buf, sizeof buf, 0);
        if (k <= 0)
            return r;
        all.append(buf, static_cast<size_t>(k));
    }
}

// True once the server has closed fd (end of stream or reset) within ms.
bool ClosedWithin(int fd, int ms)
{
    const auto end = Clock::now() + milliseconds(ms);
    char buf[256];
    for (;;) {
        const int left = static_cast<int>(std::chrono::duration_cast<milliseconds>(end - Clock::now()).count());
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0)
            return false;
        const ssize_t k = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (k == 0 || (k < 0 && errno != EAGAIN))
            return true;
    }
}

bool StillOpen(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 0;
}

long ResidentKb(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The relay's output once it holds every one of lines, two minutes at most
// (the listener writes a refusal before its answer, so this returns at once
// after the answer; it is a wait on the line, never on a time).
std::string LogOnceItHas(const dbtest::CTestRelay& relay, std::initializer_list<const char*> lines)
{
    std::string log;
    for (int i = 0; i < 12000; ++i) {
        log = relay.Output();
        if (std::all_of(lines.begin(), lines.end(), [&](const char* l) { return log.find(l) != std::string::npos; }))
            break;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return log;
}

void RaiseOpenFiles(rlim_t want)
{
    rlimit r{};
    getrlimit(RLIMIT_NOFILE, &r);
    if (r.rlim_cur < want) {
        r.rlim_cur = std::min(want, r.rlim_max);
        setrlimit(RLIMIT_NOFILE, &r);
    }
}

struct Sockets
{
    std::vector<int> fds;
    ~Sockets()
    {
        for (int fd : fds)
            if (fd >= 0)
                close(fd);
    }
};

TEST(RelayListener, AKeptConnectionCarriesManyRequestsInOrder)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "keep");
    relay.Set("IdleTimeoutSeconds", "1");
    ASSERT_TRUE(relay.Start());
    Sockets s;
    const int fd = Connect(relay.Port());
    s.fds.push_back(fd);
    ASSERT_GE(fd, 0);
    std::string first;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(SendText(fd, Request()));
        const Reply r = ReadReply(fd);
        ASSERT_EQ(r.status, 200) << "request " << i;
        EXPECT_EQ(r.head.find("Connection: close"), std::string::npos);
        if (i == 0)
            first = r.body;
        EXPECT_EQ(r.body, first);
    }
    // Three requests in one send, the last cut in two: three replies in order.
    const std::string three = Request() + Request() + Request();
    ASSERT_TRUE(SendText(fd, three.substr(0, three.size() - 5)));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ReadReply(fd).status, 200) << "pipelined " << i;
    EXPECT_EQ(ReadReply(fd, 300).status, 0);  // not complete yet
    ASSERT_TRUE(SendText(fd, three.substr(three.size() - 5)));
    EXPECT_EQ(ReadReply(fd).body, first);
    // Idle past IdleTimeoutSeconds: the server lets it go.
    EXPECT_TRUE(ClosedWithin(fd, 3000));
}

// A reply larger than the socket takes at once leaves partly from the worker
// and partly from the loop: it arrives whole, and the kept connection then
// carries the next query.
TEST(RelayListener, AReplyLargerThanTheSocketArrivesWholeOnAKeptConnection)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "large");
    ASSERT_TRUE(relay.Start());
    CSQLDB db;
    db.SetUrl(relay.Url().c_str());
    ASSERT_EQ(db.Open("large", "", "", "ODBC_CREATE=1"), 0) << db.GetErrorInfo();
    ASSERT_EQ(db.ExecuteSQL("CREATE TABLE T (lId INTEGER, sName VARCHAR(20))"), 0);
    ASSERT_EQ(db.ExecuteSQL("INSERT INTO T (lId, sName) VALUES (42, 'x')"), 0);
    for (int round = 0; round < 3; ++round) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        // Random hex: about 4 MB on the wire even after deflating.
        ASSERT_EQ(db.GetData("SELECT hex(randomblob(4000000))", cells, cols, rows), 0) << db.GetErrorInfo();
        ASSERT_EQ(rows, 1);
        ASSERT_NE(cells[0], nullptr);
        EXPECT_EQ(std::strlen(cells[0]), 8000000u) << "round " << round;
        db.ReleaseBuffer(cells, cols, rows);
        ASSERT_EQ(db.GetData("SELECT sName FROM T WHERE lId = 42", cells, cols, rows), 0) << db.GetErrorInfo();
        ASSERT_EQ(rows, 1);
        EXPECT_STREQ(cells[0], "x");
        db.ReleaseBuffer(cells, cols, rows);
    }
}

TEST(RelayListener, AOneRequestClientIsServedAndClosedAsBefore)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "once");
    ASSERT_TRUE(relay.Start());
    struct Case
    {
        const char* what;
        std::string request;
    };
    for (const Case& c : {Case{"HTTP/1.0", Request("HTTP/1.0")},
                          Case{"Connection: close", Request("HTTP/1.1", "Connection: close\r\n")},
                          Case{"connection: Close", Request("HTTP/1.1", "connection: Close\r\n")},
                          Case{"refused request", "POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\n"}}) {
        SCOPED_TRACE(c.what);
        Sockets s;
        const int fd = Connect(relay.Port());
        s.fds.push_back(fd);
        ASSERT_TRUE(SendText(fd, c.request));
        const Reply r = ReadReply(fd);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.head.find("Connection: close\r\n"), std::string::npos) << r.head;
        EXPECT_TRUE(ClosedWithin(fd, 1000));  // at once, not after the idle time-out
    }
}

// Connections that have not yet completed a request with the key hold their
// own caps (per address, in all), below the cap of all connections: past them
// a newcomer is still taken and the oldest of them gives way with 503, so that
// a keyed client always finds a place beside an address's idle connections.
// When kept connections hold every place, the one waiting longest of the
// address holding most gives way, without a reply; a connection with a
// request under way is never put out. Logged once per address and kind.
TEST(RelayListener, ConnectionsWithoutTheKeyGiveWayOldestFirstAndAreLoggedOncePerAddress)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "caps");
    relay.Set("MaxConnectionsPerAddress", "3");
    relay.Set("MaxUnkeyedConnections", "4");
    relay.Set("MaxKeptConnectionsPerAddress", "3");
    relay.Set("MaxConnections", "6");
    ASSERT_TRUE(relay.Start());
    const std::string once = Request("HTTP/1.1", "Connection: close\r\n");
    Sockets held;
    for (int i = 0; i < 3; ++i)
        held.fds.push_back(Connect(relay.Port(), "127.0.0.1"));
    ASSERT_EQ(ReadReply(held.fds[0], 200).status, 0);  // accepted: no refusal waiting
    // A client of the same address is served; the oldest idle one gave way.
    for (int i = 0; i < 8; ++i) {
        Sockets s;
        s.fds.push_back(Connect(relay.Port(), "127.0.0.1"));
        ASSERT_TRUE(SendText(s.fds[0], once));
        EXPECT_EQ(ReadReply(s.fds[0]).status, 200) << "client " << i;
    }
    EXPECT_EQ(ReadReply(held.fds[0]).status, 503);
    EXPECT_TRUE(ClosedWithin(held.fds[0], 1000));
    EXPECT_TRUE(StillOpen(held.fds[1]) && StillOpen(held.fds[2])) << "only the oldest gave way";
    // Two idle ones of another address fill the cap of four in all: a third
    // address's client is served, and the address holding most gives way.
    held.fds.push_back(Connect(relay.Port(), "127.0.0.2"));
    held.fds.push_back(Connect(relay.Port(), "127.0.0.2"));
    ASSERT_EQ(ReadReply(held.fds[3], 200).status, 0);
    {
        Sockets s;
        s.fds.push_back(Connect(relay.Port(), "127.0.0.3"));
        ASSERT_TRUE(SendText(s.fds[0], once));
        EXPECT_EQ(ReadReply(s.fds[0]).status, 200);
    }
    EXPECT_EQ(ReadReply(held.fds[1]).status, 503);
    // Kept keyed connections of two addresses take every place: the idle
    // ones give way to them.
    Sockets kept;
    for (const char* from : {"127.0.0.4", "127.0.0.6"})
        for (int i = 0; i < 3; ++i) {
            kept.fds.push_back(Connect(relay.Port(), from));
            ASSERT_TRUE(SendText(kept.fds.back(), Request()));
            EXPECT_EQ(ReadReply(kept.fds.back()).status, 200) << "kept " << from << " " << i;
        }
    for (size_t i : {size_t{2}, size_t{3}, size_t{4}})
        EXPECT_EQ(ReadReply(held.fds[i]).status, 503) << "idle " << i;
    // A newcomer is served: the kept one waiting longest gives way, closed
    // without a reply as at its idle time-out.
    Sockets late;
    late.fds.push_back(Connect(relay.Port(), "127.0.0.5"));
    ASSERT_TRUE(SendText(late.fds[0], Request()));
    EXPECT_EQ(ReadReply(late.fds[0]).status, 200);
    EXPECT_TRUE(ClosedWithin(kept.fds[0], 1000));
    for (size_t i = 1; i < kept.fds.size(); ++i)
        EXPECT_TRUE(StillOpen(kept.fds[i])) << "kept " << i;
    // Every place holds a request under way: the next one is refused, and
    // none of those requests is put out.
    std::vector<int> busy(kept.fds.begin() + 1, kept.fds.end());
    busy.push_back(late.fds[0]);
    const std::string request = Request();
    // (Loopback bytes are queued at the server before the send returns, so
    // the server sees them no later than the next connection.)
    for (int fd : busy)
        ASSERT_TRUE(SendText(fd, request.substr(0, request.size() - 5)));
    {
        Sockets s;
        s.fds.push_back(Connect(relay.Port(), "127.0.0.7"));
        EXPECT_EQ(ReadReply(s.fds[0]).status, 503);
    }
    for (int fd : busy) {
        ASSERT_TRUE(SendText(fd, request.substr(request.size() - 5)));
        EXPECT_EQ(ReadReply(fd).status, 200) << "a request under way is never put out";
    }
    // A freed place is taken again by the very next connection: at the cap
    // the server lets the connections their clients have closed go before it
    // decides (no time is given to it), and no kept one gives way for it.
    close(kept.fds[1]);
    kept.fds[1] = -1;
    Sockets again;
    again.fds.push_back(Connect(relay.Port(), "127.0.0.1"));
    ASSERT_TRUE(SendText(again.fds[0], Request()));
    EXPECT_EQ(ReadReply(again.fds[0]).status, 200);
    for (size_t i = 1; i < busy.size(); ++i)
        EXPECT_TRUE(StillOpen(busy[i])) << "busy " << i;

    const std::string log = LogOnceItHas(relay, {"too many connections without the key from one address (from 127.0.0.1)",
                                                 "every place is taken (from 127.0.0.4)",
                                                 "too many connections (from 127.0.0.7)"});
    EXPECT_EQ(CountOf(log, "too many connections without the key from one address (from 127.0.0.1)"), 1u) << log;
    EXPECT_EQ(CountOf(log, "kept connection closed for a newer one: every place is taken (from 127.0.0.4)"), 1u)
        << log;
    EXPECT_EQ(CountOf(log, "too many connections (from 127.0.0.7)"), 1u) << log;
    EXPECT_EQ(CountOf(log, "connection refused"), 1u) << log;
}

std::atomic<int> g_retries{0};
int CountRetry(CSQLDB*, int)
{
    ++g_retries;
    return 0;
}

TEST(RelayListener, IdleAndStalledConnectionsHoldNoClientOutAndEndAtTheirDeadline)
{
    RaiseOpenFiles(2048);
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "stall");
    relay.Set("MaxConnectionsPerAddress", "1000");
    relay.Set("ReadTimeoutSeconds", "4");
    relay.Set("IdleTimeoutSeconds", "3");
    ASSERT_TRUE(relay.Start());

    CSQLDB db;
    db.SetUrl(relay.Url().c_str());
    db.SetRetryConnectFunc(reinterpret_cast<void*>(CountRetry));
    ASSERT_EQ(db.Open("stall", "", "", "ODBC_CREATE=1"), 0) << db.GetErrorInfo();
    ASSERT_EQ(db.ExecuteSQL("CREATE TABLE T (lId INTEGER, sName VARCHAR(20))"), 0);
    ASSERT_EQ(db.ExecuteSQL("INSERT INTO T (lId, sName) VALUES (42, 'x')"), 0);

    const auto start = Clock::now();
    Sockets idle, slow;
    for (int i = 0; i < 500; ++i)
        idle.fds.push_back(Connect(relay.Port()));
    for (int i = 0; i < 100; ++i) {
        slow.fds.push_back(Connect(relay.Port()));
        SendText(slow.fds.back(), "P");
    }
    ASSERT_EQ(std::count(idle.fds.begin(), idle.fds.end(), -1) + std::count(slow.fds.begin(), slow.fds.end(), -1), 0);
    // One byte of a request every two seconds, from each stalled connection.
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        const std::string rest = "OST / HTTP/1.1\r\nContent-Length: 10\r\n\r\n";
        for (size_t i = 0; !stop && i < rest.size(); ++i) {
            for (int t = 0; t < 20 && !stop; ++t)
                std::this_thread::sleep_for(milliseconds(100));
            for (int fd : slow.fds)
                SendText(fd, rest.substr(i, 1));
        }
    });

    long long worstMs = 0;
    g_retries = 0;
    for (int i = 0; i < 100; ++i) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const auto t0 = Clock::now();
        const int rc = db.GetData("SELECT sName FROM T WHERE lId = 42", cells, cols, rows);
        worstMs = std::max<long long>(worstMs, std::chrono::duration_cast<milliseconds>(Clock::now() - t0).count());
        EXPECT_EQ(rc, 0) << "query " << i;
        EXPECT_EQ(rows, 1);
        db.ReleaseBuffer(cells, cols, rows);
        std::this_thread::sleep_for(milliseconds(30));
    }
    EXPECT_EQ(g_retries, 0);
    EXPECT_LT(worstMs, 1000) << "a query waited behind the stalled connections";
    if (Clock::now() < start + milliseconds(3800)) {
        int early = 0;  // a stalled request is not ended before its deadline
        for (int fd : slow.fds)
            early += StillOpen(fd) ? 0 : 1;
        EXPECT_EQ(early, 0);
    }

    // Idle ones end 3 s after they connected, stalled ones 4 s after their
    // first byte, although they still send; each within a generous margin.
    const auto closedBy = start + std::chrono::seconds(4) + std::chrono::milliseconds(2500);
    int open = 0;
    for (Sockets* group : {&slow, &idle})
        for (int fd : group->fds) {
            const auto left = std::chrono::duration_cast<milliseconds>(closedBy - Clock::now()).count();
            open += ClosedWithin(fd, static_cast<int>(std::max<long long>(left, 1))) ? 0 : 1;
        }
    stop = true;
    trickle.join();
    EXPECT_EQ(open, 0) << "connections still open after their deadline";
    // The server keeps serving after the flood.
    char** cells = nullptr;
    int cols = 0, rows = 0;
    EXPECT_EQ(db.GetData("SELECT sName FROM T WHERE lId = 42", cells, cols, rows), 0);
    db.ReleaseBuffer(cells, cols, rows);
}

// A key holder who sends a keyed head and then trickles its body keeps the
// connection no longer than ReadTimeoutSeconds from the request's first
// byte, however steadily the bytes come; a keyed request sent at once meanwhile
// is served.
TEST(RelayListener, ATrickledKeyedBodyEndsAtTheReadTimeout)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "trickle");
    relay.Set("AccessKey", "k3y");
    relay.Set("ReadTimeoutSeconds", "3");
    relay.Set("IdleTimeoutSeconds", "60");
    ASSERT_TRUE(relay.Start());
    Sockets slow;
    const auto start = Clock::now();
    for (int i = 0; i < 8; ++i) {
        slow.fds.push_back(Connect(relay.Port()));
        ASSERT_TRUE(SendText(slow.fds.back(), "POST / HTTP/1.1\r\nHost: x\r\nX-Mx-Access-Key: k3y\r\n"
                                              "Content-Length: 100000\r\n\r\n"));
    }
    // One body byte every 200 ms from each, well past the time-out.
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        for (int n = 0; !stop && n < 100; ++n) {
            for (int t = 0; t < 2 && !stop; ++t)
                std::this_thread::sleep_for(milliseconds(100));
            for (int fd : slow.fds)
                SendText(fd, "x");
        }
    });
    const std::string head = "POST / HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Mx-Access-Key: k3y\r\n"
                             "Content-Length: 0\r\n\r\n";
    EXPECT_NE(403, dbtest::RawPost(relay.Port(), head, {}).status);
    const auto closedBy = start + std::chrono::seconds(3) + milliseconds(2500);
    int open = 0;
    for (int fd : slow.fds) {
        const auto left = std::chrono::duration_cast<milliseconds>(closedBy - Clock::now()).count();
        open += ClosedWithin(fd, static_cast<int>(std::max<long long>(left, 1))) ? 0 : 1;
    }
    stop = true;
    trickle.join();
    EXPECT_EQ(open, 0) << "a trickled body outlived the read time-out";
}

// Workers live on from request to request: what a refused body leaves in a
// worker's state must not spoil the next request it runs.
TEST(RelayListener, AWorkerServesAGoodRequestAfterABadOne)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "reuse");
    relay.Set("WorkerThreads", "1");
    ASSERT_TRUE(relay.Start());
    std::string garbled(300, 0);
    for (size_t i = 0; i < garbled.size(); ++i)
        garbled[i] = static_cast<char>(i * 37 + 11);
    const std::string good = PingBody();
    struct Case
    {
        const char* what;
        std::string body;
        int status;  // each leaves input unread in the worker's inflater
    };
    for (const Case& c : {Case{"garbled", garbled, 400}, Case{"truncated", good.substr(0, good.size() / 2), 400},
                          Case{"bytes after the stream", good + std::string(64, 'j'), 200}}) {
        SCOPED_TRACE(c.what);
        Sockets s;
        s.fds.push_back(Connect(relay.Port()));
        ASSERT_TRUE(SendText(s.fds[0], "POST / HTTP/1.1\r\nContent-Length: " + std::to_string(c.body.size()) +
                                           "\r\n\r\n" + c.body));
        EXPECT_EQ(ReadReply(s.fds[0]).status, c.status);
        s.fds.push_back(Connect(relay.Port()));
        ASSERT_TRUE(SendText(s.fds[1], Request()));
        EXPECT_EQ(ReadReply(s.fds[1]).status, 200);
    }
}

TEST(RelayListener, MemoryFollowsTheBytesThatArrivedWithinOneBudget)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "memory");
    relay.Set("MaxBufferedBytes", std::to_string(4 << 20));
    ASSERT_TRUE(relay.Start());
    {
        Sockets s;
        s.fds.push_back(Connect(relay.Port()));
        ASSERT_TRUE(SendText(s.fds[0], Request()));
        ASSERT_EQ(ReadReply(s.fds[0]).status, 200);  // the relay is loaded
    }
    const long before = ResidentKb(relay.Pid());
    ASSERT_GT(before, 0);
    Sockets big;
    for (int i = 0; i < 20; ++i) {
        big.fds.push_back(Connect(relay.Port()));
        ASSERT_TRUE(SendText(big.fds.back(), "POST / HTTP/1.1\r\nContent-Length: 67108864\r\n\r\nx"));
    }
    std::this_thread::sleep_for(milliseconds(500));
    const long after = ResidentKb(relay.Pid());
    EXPECT_LT(after - before, 16 * 1024) << "resident kB before " << before << ", after " << after;

    // A body that would take more than the budget of all connections is refused.
    Sockets over;
    over.fds.push_back(Connect(relay.Port()));
    std::thread feed([fd = over.fds[0]] {
        SendText(fd, "POST / HTTP/1.1\r\nContent-Length: 8000000\r\n\r\n");
        const std::string block(1 << 16, 'z');
        for (int i = 0; i < 122 && SendText(fd, block); ++i) {
        }
    });
    const Reply r = ReadReply(over.fds[0]);
    feed.join();
    EXPECT_TRUE(r.status == 503 || r.status == 0) << r.status;  // 0: the reset overtook the reply
    EXPECT_TRUE(ClosedWithin(over.fds[0], 1000));
    const std::string log = LogOnceItHas(relay, {"request or inflation memory is used up"});
    EXPECT_NE(log.find("request or inflation memory is used up"), std::string::npos) << log;
    // Others are still served while the twenty wait.
    Sockets s;
    s.fds.push_back(Connect(relay.Port()));
    ASSERT_TRUE(SendText(s.fds[0], Request()));
    EXPECT_EQ(ReadReply(s.fds[0]).status, 200);
}

// Runs count small queries of db; the ones not answered with the row are
// counted in failed.
void RunQueries(CSQLDB& db, int count, int& failed)
{
    for (int i = 0; i < count; ++i) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const int rc = db.GetData("SELECT sName FROM T WHERE lId = 42", cells, cols, rows);
        failed += rc == 0 && rows == 1 ? 0 : 1;
        db.ReleaseBuffer(cells, cols, rows);
    }
}

// A client of relay with one table T holding the row (42, 'x').
void OpenWithTable(CSQLDB& db, const dbtest::CTestRelay& relay, const char* name, const char* key = nullptr)
{
    db.SetUrl(relay.Url().c_str());
    if (key)
        db.SetAccessKey(key);
    db.SetRetryConnectFunc(reinterpret_cast<void*>(CountRetry));
    ASSERT_EQ(db.Open(name, "", "", "ODBC_CREATE=1"), 0) << db.GetErrorInfo();
    ASSERT_EQ(db.ExecuteSQL("CREATE TABLE T (lId INTEGER, sName VARCHAR(20))"), 0) << db.GetErrorInfo();
    ASSERT_EQ(db.ExecuteSQL("INSERT INTO T (lId, sName) VALUES (42, 'x')"), 0) << db.GetErrorInfo();
}

// The key is compared exactly after blanks are trimmed from both of its
// ends, the header's and the configured one's alike: a key with trailing
// blanks is the key, a longer or shorter text is not.
TEST(RelayListener, AccessKeysCompareWithoutTheBlanksAtTheirEnds)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "trimkey");
    relay.Set("AccessKey", " k3y\t");
    ASSERT_TRUE(relay.Start());
    const struct
    {
        const char* header;
        bool keyed;
    } cases[] = {
        {"X-Mx-Access-Key: k3y\r\n", true},
        {"X-Mx-Access-Key: k3y  \r\n", true},
        {"X-Mx-Access-Key:\t k3y \t\r\n", true},
        {"X-Mx-Access-Key: k3y x\r\n", false},
        {"X-Mx-Access-Key: k3\r\n", false},
        {"X-Mx-Access-Key: k 3y\r\n", false},
        {"X-Mx-Access-Key:   \r\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const std::string head = std::string("POST / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n") + c.header +
                                 "Content-Length: 0\r\n\r\n";
        const int status = dbtest::RawPost(relay.Port(), head, {}).status;
        EXPECT_EQ(c.keyed, status != 403) << c.header << " answered " << status;
        EXPECT_NE(0, status);
    }
}

TEST(RelayListener, AKeylessSenderIsRefusedAtItsHeadAndCostsKeyedClientsNothing)
{
    RaiseOpenFiles(1024);
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "keyless");
    relay.Set("AccessKey", "k3y");
    relay.Set("MaxBufferedBytes", std::to_string(1 << 20));
    ASSERT_TRUE(relay.Start());

    // Refused as soon as the head is in: the announced body is not awaited.
    for (const char* key : {"", "X-Mx-Access-Key: k3x\r\n"}) {
        SCOPED_TRACE(key);
        Sockets s;
        s.fds.push_back(Connect(relay.Port()));
        ASSERT_TRUE(SendText(s.fds[0], std::string("POST / HTTP/1.1\r\nHost: x\r\n") + key +
                                           "Content-Length: 8000000\r\n\r\n"));
        EXPECT_EQ(ReadReply(s.fds[0], 2000).status, 403);
        EXPECT_TRUE(ClosedWithin(s.fds[0], 1000));
    }

    // Sixty heads that never end take nothing of the budget: a keyed body of
    // 600 kB still fits into the 1 MiB, a keyless one is refused.
    Sockets heads;
    for (int i = 0; i < 60; ++i) {
        heads.fds.push_back(Connect(relay.Port()));
        ASSERT_TRUE(SendText(heads.fds.back(), "POST / HTTP/1.1\r\nX-Pad: " + std::string(15000, 'h')));
    }
    std::string hex;
    uint32_t x = 2463534242u;
    for (int i = 0; i < 600000; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        hex += "0123456789abcdef"[x & 15];
    }
    const std::string big = CallBody("DBEExecuteSQL", &hex);
    ASSERT_GT(big.size(), 250000u);
    for (const bool keyed : {true, false}) {
        Sockets s;
        s.fds.push_back(Connect(relay.Port()));
        ASSERT_TRUE(SendText(s.fds[0], std::string("POST / HTTP/1.1\r\n") + (keyed ? "X-Mx-Access-Key: k3y\r\n" : "") +
                                           "Content-Length: " + std::to_string(big.size()) + "\r\n\r\n" + big) ||
                    !keyed);
        EXPECT_EQ(ReadReply(s.fds[0]).status, keyed ? 200 : 403);
    }
    for (int fd : heads.fds)
        EXPECT_TRUE(StillOpen(fd)) << "a head within its limit waits for its end";

    // A keyed client beside senders of large keyless bodies: every query of
    // it answered without a retry, within the gateway's memory (how long it
    // waits is the machine's).
    CSQLDB db;
    OpenWithTable(db, relay, "keyless", "k3y");
    g_retries = 0;
    int failed = 0;
    RunQueries(db, 20, failed);
    std::atomic<bool> stop{false};
    std::atomic<int> refused{0};
    std::vector<std::thread> senders;
    const std::string block(1 << 16, 'z');
    for (int i = 0; i < 4; ++i)
        senders.emplace_back([&] {
            while (!stop) {
                const int fd = Connect(relay.Port());
                SendText(fd, "POST / HTTP/1.1\r\nContent-Length: 33554432\r\n\r\n");
                for (int k = 0; k < 8 && SendText(fd, block); ++k) {
                }
                refused += ReadReply(fd, 1000).status == 403 ? 1 : 0;
                close(fd);
                std::this_thread::sleep_for(milliseconds(5));
            }
        });
    // The queries start once the senders are refused (two minutes at most),
    // so that they run beside them however slowly the senders start.
    for (int i = 0; i < 12000 && refused == 0; ++i)
        std::this_thread::sleep_for(milliseconds(10));
    const long before = ResidentKb(relay.Pid());
    RunQueries(db, 200, failed);
    const long after = ResidentKb(relay.Pid());
    stop = true;
    for (std::thread& t : senders)
        t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(g_retries, 0);
    EXPECT_GT(refused.load(), 0);
    EXPECT_LT(after - before, 16 * 1024) << "resident kB before " << before << ", after " << after;
}

// Connections that have completed a request with the key count against the
// global cap only; those that have not (stalled, idle, new) count against
// their address's.
TEST(RelayListener, AnOfficeBehindOneAddressIsServedBesideItsStalledConnections)
{
    RaiseOpenFiles(1024);
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "office");
    relay.Set("MaxConnectionsPerAddress", "40");
    ASSERT_TRUE(relay.Start());
    g_retries = 0;
    std::vector<std::unique_ptr<CSQLDB>> desks;
    for (int i = 0; i < 64; ++i) {
        desks.push_back(std::make_unique<CSQLDB>());
        CSQLDB& d = *desks.back();
        if (i == 0) {
            OpenWithTable(d, relay, "office");
            continue;
        }
        d.SetUrl(relay.Url().c_str());
        d.SetRetryConnectFunc(reinterpret_cast<void*>(CountRetry));
        ASSERT_EQ(d.Open("office", "", "", ""), 0) << "desktop " << i;
    }
    Sockets stalled;
    for (int i = 0; i < 32; ++i) {
        stalled.fds.push_back(Connect(relay.Port()));
        ASSERT_TRUE(SendText(stalled.fds.back(), "POST / HTTP/1.1\r\n"));
    }
    std::vector<int> failures(desks.size(), 0);
    std::vector<std::thread> work;
    for (size_t i = 0; i < desks.size(); ++i)
        work.emplace_back([&, i] { RunQueries(*desks[i], 10, failures[i]); });
    for (std::thread& t : work)
        t.join();
    EXPECT_EQ(std::count(failures.begin(), failures.end(), 0), 64);
    EXPECT_EQ(g_retries, 0);
    // One more desktop comes in beside the 32 stalled connections...
    CSQLDB late;
    late.SetUrl(relay.Url().c_str());
    late.SetRetryConnectFunc(reinterpret_cast<void*>(CountRetry));
    EXPECT_EQ(late.Open("office", "", "", ""), 0);
    // ...while eight more stalled ones fill the address's cap for new
    // connections: a desktop's new connection still gets in, and the oldest
    // stalled one gives way.
    for (int i = 0; i < 8; ++i) {
        stalled.fds.push_back(Connect(relay.Port()));
        ASSERT_TRUE(SendText(stalled.fds.back(), "POST / HTTP/1.1\r\n"));
    }
    // No wait for the relay to take the eight in: it accepts in the order
    // the connections were made, so the newcomer comes after them however
    // late the relay gets to its backlog.
    Sockets newcomer;
    newcomer.fds.push_back(Connect(relay.Port()));
    ASSERT_TRUE(SendText(newcomer.fds[0], Request()));
    EXPECT_EQ(ReadReply(newcomer.fds[0]).status, 200);
    EXPECT_EQ(ReadReply(stalled.fds[0]).status, 503);
    EXPECT_TRUE(StillOpen(stalled.fds[1]));
    int failed = 0;
    RunQueries(*desks[5], 5, failed);
    EXPECT_EQ(failed, 0) << "kept desktops are still served";
}

// The attack on an office: idle connections without the key, from the
// office's own address up to its cap and from many other addresses past the
// cap of all such connections, never keep a keyed desktop of that address,
// or of another, out; they hold no more places than their caps.
TEST(RelayListener, IdleConnectionsWithoutTheKeyNeverLockAnOfficeOut)
{
    RaiseOpenFiles(1024);
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "noslot");
    relay.Set("AccessKey", "office-key");
    relay.Set("MaxConnectionsPerAddress", "16");
    relay.Set("MaxUnkeyedConnections", "64");
    relay.Set("MaxConnections", "96");
    ASSERT_TRUE(relay.Start());
    Sockets idle;
    for (int i = 0; i < 40; ++i)
        idle.fds.push_back(Connect(relay.Port(), "127.0.0.1"));
    for (int a = 10; a < 30; ++a)
        for (int i = 0; i < 8; ++i)
            idle.fds.push_back(Connect(relay.Port(), ("127.0.0." + std::to_string(a)).c_str()));
    ASSERT_EQ(std::count(idle.fds.begin(), idle.fds.end(), -1), 0);
    g_retries = 0;
    CSQLDB office, other;
    OpenWithTable(office, relay, "noslot", "office-key");  // from 127.0.0.1, as the idle ones
    int failed = 0;
    RunQueries(office, 20, failed);
    other.SetUrl(relay.Url().c_str());
    other.SetAccessKey("office-key");
    other.SetRetryConnectFunc(reinterpret_cast<void*>(CountRetry));
    ASSERT_EQ(other.Open("noslot", "", "", ""), 0) << other.GetErrorInfo();
    RunQueries(other, 20, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(g_retries, 0);
    // The idle ones that gave way were told so; no more than the caps stayed.
    int open = 0, fromOffice = 0;
    for (size_t i = 0; i < idle.fds.size(); ++i)
        if (!ClosedWithin(idle.fds[i], 50)) {
            ++open;
            fromOffice += i < 40 ? 1 : 0;
        }
    EXPECT_LE(open, 64);
    EXPECT_LE(fromOffice, 16);
}

// The attack of a key holder: connections that each carried one keyed
// request and then wait, from the office's own address and from many
// others, past the cap of all connections. Each address keeps no more than
// its cap of them, the longest waiting giving way, and they never keep a
// desktop of the office, or of another address, out.
TEST(RelayListener, KeptConnectionsOfAKeyHolderNeverLockAnOfficeOut)
{
    RaiseOpenFiles(1024);
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "keptcap");
    relay.Set("AccessKey", "office-key");
    relay.Set("MaxConnectionsPerAddress", "16");
    relay.Set("MaxUnkeyedConnections", "64");
    relay.Set("MaxKeptConnectionsPerAddress", "24");
    relay.Set("MaxConnections", "96");
    ASSERT_TRUE(relay.Start());
    const std::string keyed = Request("HTTP/1.1", "X-Mx-Access-Key: office-key\r\n");
    // 40 from the office's address, 30 from each of four others: 160 in all.
    std::vector<int> froms(40, 1);
    for (int a = 20; a < 24; ++a)
        froms.insert(froms.end(), 30, a);
    Sockets attacker;
    for (int from : froms) {
        const int fd = Connect(relay.Port(), ("127.0.0." + std::to_string(from)).c_str());
        ASSERT_GE(fd, 0);
        attacker.fds.push_back(fd);
        ASSERT_TRUE(SendText(fd, keyed));
        ASSERT_EQ(ReadReply(fd).status, 200) << "connection " << attacker.fds.size() << " from 127.0.0." << from;
    }
    g_retries = 0;
    CSQLDB office, other;
    OpenWithTable(office, relay, "keptcap", "office-key");  // from 127.0.0.1
    int failed = 0;
    RunQueries(office, 20, failed);
    other.SetUrl(relay.Url().c_str());
    other.SetAccessKey("office-key");
    other.SetRetryConnectFunc(reinterpret_cast<void*>(CountRetry));
    ASSERT_EQ(other.Open("keptcap", "", "", ""), 0) << other.GetErrorInfo();
    RunQueries(other, 20, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(g_retries, 0);
    // Those that gave way were closed without a reply; the others keep
    // within the caps.
    std::map<int, int> open;
    int total = 0;
    for (size_t i = 0; i < attacker.fds.size(); ++i)
        if (!ClosedWithin(attacker.fds[i], 20)) {
            ++open[froms[i]];
            ++total;
        }
    for (const auto& [from, n] : open)
        EXPECT_LE(n, 24) << "from 127.0.0." << from;
    EXPECT_LE(total, 96 - 2);
    const std::string line = "too many kept connections from one address (from 127.0.0.1)";
    EXPECT_NE(LogOnceItHas(relay, {line.c_str()}).find(line), std::string::npos);
}

TEST(RelayListener, AClosedConnectionNeverCountsAgainstTheNextOneOfItsAddress)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "reopen");
    relay.Set("MaxConnectionsPerAddress", "1");
    ASSERT_TRUE(relay.Start());
    int refused = 0;
    for (int i = 0; i < 200; ++i) {
        close(Connect(relay.Port()));  // gone before the server has read anything of it
        Sockets s;
        s.fds.push_back(Connect(relay.Port()));
        ASSERT_TRUE(SendText(s.fds[0], Request("HTTP/1.1", "Connection: close\r\n")));
        refused += ReadReply(s.fds[0]).status == 200 ? 0 : 1;
    }
    EXPECT_EQ(refused, 0);
}

}  // namespace
