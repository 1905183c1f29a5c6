// Guards RemoteSql against a gateway it cannot trust or keep: a forged or
// broken reply must be a failed call with its reason, never an overread, a
// crash or an unbounded allocation, and a kept connection that the gateway
// drops must be replaced without running any request twice.
#include "DbTestSupport.h"
#include "PackNative.h"
#include "SQLDB.h"
#include "ZStream.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A tiny HTTP/1.1 server that keeps connections alive and answers each POST
// body with what its answer function gives. closeAfter: the connection is
// closed silently after that many replies; dropAt: the request with that
// number on a connection is answered (so it ran) but the reply is never
// sent and the connection closes.
class CFakeGateway
{
public:
    using Answer = std::function<Bytes(const Bytes& body, const std::string& requestId)>;

    explicit CFakeGateway(Answer answer, int closeAfter = 0, int dropAt = 0)
        : m_answer(std::move(answer)), m_closeAfter(closeAfter), m_dropAt(dropAt)
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(m_listen, 64) == 0 &&
            getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            m_port = ntohs(a.sin_port);
        m_accepter = std::thread([this] { AcceptLoop(); });
    }

    ~CFakeGateway()
    {
        m_stop = true;
        m_accepter.join();
        for (std::thread& t : m_connections)
            t.join();
        close(m_listen);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    void SetAnswer(Answer a)
    {
        std::lock_guard<std::mutex> lk(m_lock);
        m_answer = std::move(a);
    }
    int Accepted() const { return m_accepted; }
    int Requests() const { return m_requests; }
    std::vector<std::string> Ids()
    {
        std::lock_guard<std::mutex> lk(m_lock);
        return m_ids;
    }

private:
    void AcceptLoop()
    {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            const int fd = accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            ++m_accepted;
            m_connections.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // Reads until the buffer holds n bytes; false when the peer closes or the
    // server stops.
    bool Fill(int fd, std::string& in, size_t n)
    {
        char buf[65536];
        while (in.size() < n) {
            if (m_stop)
                return false;
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t k = recv(fd, buf, sizeof buf, 0);
            if (k <= 0)
                return false;
            in.append(buf, static_cast<size_t>(k));
        }
        return true;
    }

    static std::string Header(const std::string& head, const char* name)
    {
        const size_t at = head.find(std::string("\r\n") + name + ": ");
        if (at == std::string::npos)
            return {};
        const size_t from = at + std::strlen(name) + 4;
        return head.substr(from, head.find("\r\n", from) - from);
    }

    void Serve(int fd)
    {
        std::string in;
        for (int served = 1;; ++served) {
            size_t end;
            while ((end = in.find("\r\n\r\n")) == std::string::npos)
                if (!Fill(fd, in, in.size() + 1))
                    return (void)close(fd);
            const std::string head = in.substr(0, end + 2);
            const size_t length = std::strtoul(Header(head, "Content-Length").c_str(), nullptr, 10);
            if (!Fill(fd, in, end + 4 + length))
                return (void)close(fd);
            const Bytes body(in.begin() + static_cast<long>(end) + 4, in.begin() + static_cast<long>(end + 4 + length));
            in.erase(0, end + 4 + length);
            const std::string id = Header(head, "X-Mx-Request-Id");
            Bytes reply;
            {
                std::lock_guard<std::mutex> lk(m_lock);
                m_ids.push_back(id);
                reply = m_answer(body, id);
            }
            ++m_requests;
            if (served == m_dropAt)
                return (void)close(fd);
            std::string out = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                              std::to_string(reply.size()) + "\r\n\r\n";
            out.append(reinterpret_cast<const char*>(reply.data()), reply.size());
            (void)!send(fd, out.data(), out.size(), MSG_NOSIGNAL);
            if (served == m_closeAfter)
                return (void)close(fd);
        }
    }

    std::mutex m_lock;
    Answer m_answer;
    std::vector<std::string> m_ids;
    const int m_closeAfter, m_dropAt;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0}, m_requests{0};
    std::thread m_accepter;
    std::vector<std::thread> m_connections;  // touched by the accept thread only, until it ends
};

// ---- replies built by hand ----

Bytes Deflate(const Bytes& raw)
{
    CZStream z;
    void* out = nullptr;
    int n = 0;
    z.Compress(raw.data(), static_cast<int>(raw.size()), out, n, 6);
    Bytes v(static_cast<BYTE*>(out), static_cast<BYTE*>(out) + n);
    std::free(out);
    return v;
}

Bytes Raw(const PackStream& s)
{
    return Bytes(s.Data(), s.Data() + s.Length());
}

Bytes Value(DWORD type, DWORD v)
{
    PackStream s;
    PackWriteValue(s, type, v);
    return Raw(s);
}

Bytes Text(const char* t)
{
    PackStream s;
    PackWriteString(s, t);
    return Raw(s);
}

Bytes Table(int cols, int rows, std::vector<const char*> cells)
{
    PackStream s;
    PackWriteStringTable(s, cols, rows, cells.data());
    return Raw(s);
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes Cut(Bytes b, size_t n)
{
    b.resize(b.size() - n);
    return b;
}

Bytes With(Bytes b, size_t at, BYTE v)
{
    b[at] = v;
    return b;
}

Bytes WithU32(Bytes b, size_t at, DWORD v)
{
    PackPutU32(b.data() + at, v);
    return b;
}

const Bytes kOk = Value(PIT_INT, 0);
const Bytes kHandle = Value(PIT_INTREF, 5);
const Bytes kGoodTable = Table(1, 1, {"ok"});

CFakeGateway::Answer Canned(Bytes body)
{
    return [body](const Bytes&, const std::string&) { return body; };
}

std::atomic<int> g_connects{0};
int CountAndGiveUp(CSQLDB*, int)
{
    ++g_connects;
    return 0;
}

// One query through the fake gateway; cells[0] when it succeeded.
int Query(CSQLDB& c, std::string& first)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int r = c.GetData("SELECT 1", cells, cols, rows);
    first = cells && cols > 0 && rows > 0 && cells[0] ? cells[0] : "";
    if (r != SQLDB_E_NOREPLY && rows > 0) {
        EXPECT_NE(cells, nullptr);
    }
    c.ReleaseBuffer(cells, cols, rows);
    return r;
}

TEST(FakeGatewayReplies, AHostileReplyIsAFailedCallAndTheConnectionStaysUsable)
{
    CFakeGateway gw(Canned(Deflate(Cat({kOk, kHandle, kGoodTable}))));
    CSQLDB c;
    c.SetUrl(gw.Url().c_str());
    c.SetRetryConnectFunc(reinterpret_cast<void*>(CountAndGiveUp));
    c.SetMaxReplyBytes(64 * 1024);
    std::string first;
    ASSERT_EQ(Query(c, first), 0) << c.GetTransportError();
    ASSERT_EQ(first, "ok");

    const std::string big(100 * 1024, 'x');
    Bytes noise(200 * 1024);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<BYTE>((i * 2654435761u) >> 13);
    struct Case
    {
        const char* what;
        Bytes body;  // as sent on the wire
    };
    const size_t cellByte = kGoodTable.size() - 1;  // the NUL of "ok"
    const std::vector<Case> cases = {
        {"garbage", Bytes(noise.begin(), noise.begin() + 300)},
        {"empty body", {}},
        {"a zlib stream cut short", Cut(Deflate(Cat({kOk, kHandle, kGoodTable})), 4)},
        {"only the result item", Deflate(kOk)},
        {"a cut handle item", Deflate(Cat({kOk, Cut(kHandle, 4)}))},
        {"a handle item of another type", Deflate(Cat({kOk, Value(PIT_INT, 5), kGoodTable}))},
        {"a text result on an integer call", Deflate(Cat({Text("x"), kHandle, kGoodTable}))},
        {"a result item of 9 bytes", Deflate(Cat({WithU32(Cut(kOk, 3), 0, 9), kHandle, kGoodTable}))},
        {"no table item", Deflate(Cat({kOk, kHandle}))},
        {"a cut table item", Deflate(Cat({kOk, kHandle, Cut(kGoodTable, 2)}))},
        {"a table with more rows than slots", Deflate(Cat({kOk, kHandle, WithU32(kGoodTable, 16, 1000)}))},
        {"a table of 2^31 columns", Deflate(Cat({kOk, kHandle, WithU32(kGoodTable, 12, 0x80000000u)}))},
        {"a table cell without its zero", Deflate(Cat({kOk, kHandle, With(kGoodTable, cellByte, 'x')}))},
        {"a table cell longer than the item", Deflate(Cat({kOk, kHandle, WithU32(kGoodTable, cellByte - 6, 99)}))},
        {"an integer array for a table", Deflate(Cat({kOk, kHandle, Value(PIT_INT_ARRAY, 0)}))},
        {"a reply that inflates past the ceiling", Deflate(Cat({kOk, kHandle, Table(1, 1, {big.c_str()})}))},
        {"a body larger than the ceiling", noise},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        gw.SetAnswer(Canned(k.body));
        g_connects = 0;
        EXPECT_EQ(Query(c, first), SQLDB_E_NOREPLY);
        EXPECT_EQ(first, "");
        EXPECT_STRNE(c.GetTransportError(), "");
        EXPECT_EQ(g_connects.load(), 1);  // a bad reply is a lost reply: the owner is asked once
        gw.SetAnswer(Canned(Deflate(Cat({kOk, kHandle, kGoodTable}))));
        EXPECT_EQ(Query(c, first), 0) << c.GetTransportError();
        EXPECT_EQ(first, "ok");
        EXPECT_STREQ(c.GetTransportError(), "");
    }
    // A call the gateway refused is answered with -1 and the handle alone:
    // the server's failure, not a lost reply.
    gw.SetAnswer(Canned(Deflate(Cat({Value(PIT_INT, static_cast<DWORD>(-1)), kHandle}))));
    g_connects = 0;
    EXPECT_EQ(Query(c, first), -1);
    EXPECT_EQ(g_connects.load(), 0);
    // The ceiling is the client's setting: the same big reply is taken once it is raised.
    gw.SetAnswer(Canned(Deflate(Cat({kOk, kHandle, Table(1, 1, {big.c_str()})}))));
    c.SetMaxReplyBytes(0);
    EXPECT_EQ(Query(c, first), 0) << c.GetTransportError();
    EXPECT_EQ(first, big);
}

TEST(FakeGatewayReplies, ATextResultWithoutItsZeroIsNeverReadAsAString)
{
    CFakeGateway gw(Canned(Deflate(Cat({Text("done"), kHandle}))));
    CSQLDB c;
    c.SetUrl(gw.Url().c_str());
    c.SetRetryConnectFunc(reinterpret_cast<void*>(CountAndGiveUp));
    EXPECT_STREQ(c.CallDllFunc("MxOperate", "MxDataFind", ""), "done");
    const Bytes text = Text("done");
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"no zero", Deflate(Cat({With(text, text.size() - 1, 'x'), kHandle}))},
        {"cut", Deflate(Cat({Cut(text, 2), kHandle}))},
        {"an integer", Deflate(Cat({kOk, kHandle}))},
        {"no handle", Deflate(text)},
    };
    for (const auto& [what, body] : cases) {
        SCOPED_TRACE(what);
        gw.SetAnswer(Canned(body));
        EXPECT_STREQ(c.CallDllFunc("MxOperate", "MxDataFind", ""), "");
        EXPECT_STREQ(c.GetErrorInfo(), "");
        EXPECT_STRNE(c.GetTransportError(), "");
    }
    gw.SetAnswer(Canned(Deflate(Cat({Text("done"), kHandle}))));
    EXPECT_STREQ(c.CallDllFunc("MxOperate", "MxDataFind", ""), "done");
}

// The name of the first call of a compressed request.
std::string CallName(const Bytes& body)
{
    PackReader r;
    const char* name = nullptr;
    return r.Fill(body.data(), static_cast<int>(body.size())) && r.ReadName(name) && name ? name : "";
}

TEST(FakeGatewayReplies, AnOpenCallbackThatCallsAndGivesUpLeavesTheServersResult)
{
    // Every call but GetErrorCode hears "unknown session" (-1, handle 0); the
    // open callback makes a call of its own, then gives up: the method
    // returns the server's -1 from its own reply, not the callback's.
    CFakeGateway gw([](const Bytes& body, const std::string&) {
        return CallName(body) == "DBEGetErrorCode"
                   ? Deflate(Cat({Value(PIT_INT, 77), kHandle}))
                   : Deflate(Cat({Value(PIT_INT, static_cast<DWORD>(-1)), Value(PIT_INTREF, 0), Table(0, 0, {})}));
    });
    CSQLDB c;
    c.SetUrl(gw.Url().c_str());
    c.SetRetryConnectFunc(reinterpret_cast<void*>(CountAndGiveUp));
    static int inner;
    inner = 0;
    c.SetRetryOpenFunc(reinterpret_cast<void*>(+[](CSQLDB* db, int, int, int) {
        inner = db->GetErrorCode();
        return 0;
    }));
    g_connects = 0;
    EXPECT_EQ(c.ExecuteSQL("SELECT 1"), -1);
    EXPECT_EQ(inner, 77);
    std::string first;
    EXPECT_EQ(Query(c, first), -1);
    EXPECT_EQ(g_connects.load(), 0);
}

// ---- kept connections against the real dispatcher ----

// The relay of this process answers for the fake gateway, with the request
// id, so that a resent request is answered from the bridge's kept reply.
struct Relay
{
    int (*callFuncEx)(PackStream*, const BYTE*, int, const char*) = nullptr;
    void (*clear)(PackStream*) = nullptr;
    Relay()
    {
        const char* bin = std::getenv("MX_BIN_DIR");
        void* lib = dlopen((std::string(bin ? bin : ".") + "/libSqlRelay.so").c_str(), RTLD_NOW);
        if (lib) {
            callFuncEx = reinterpret_cast<decltype(callFuncEx)>(dlsym(lib, "CallFuncEx"));
            clear = reinterpret_cast<decltype(clear)>(dlsym(lib, "ClearPackStream"));
        }
    }
};

CFakeGateway::Answer ThroughRelay()
{
    static Relay relay;
    return [](const Bytes& body, const std::string& id) {
        PackStream out;
        relay.callFuncEx(&out, body.data(), static_cast<int>(body.size()), id.c_str());
        Bytes reply(out.CompressedData(), out.CompressedData() + out.CompressedLength());
        relay.clear(&out);
        return reply;
    };
}

// Opens a fresh SQLite database through the gateway and inserts n rows, one
// call each; returns the rows read back as "count/distinct".
std::string InsertRows(CFakeGateway& gw, int n)
{
    CSQLDB c;
    c.SetUrl(gw.Url().c_str());
    g_connects = 0;
    c.SetRetryConnectFunc(reinterpret_cast<void*>(CountAndGiveUp));
    const std::string opts = "ODBC_PATH=" + dbtest::TempFolder("keep") + ";ODBC_EXT=.db;ODBC_CREATE=1";
    if (c.Open("keep", "", "", opts.c_str()) != 0 || c.ExecuteSQL("CREATE TABLE K (x INTEGER)") != 0)
        return std::string("open failed: ") + c.GetTransportError();
    for (int i = 0; i < n; ++i)
        if (c.ExecuteSQL(("INSERT INTO K (x) VALUES (" + std::to_string(i) + ")").c_str()) != 0)
            return std::string("insert failed: ") + c.GetTransportError();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (c.GetData("SELECT COUNT(*), COUNT(DISTINCT x) FROM K", cells, cols, rows) != 0 || rows != 1)
        return std::string("read failed: ") + c.GetTransportError();
    const std::string got = std::string(cells[0]) + "/" + cells[1];
    c.ReleaseBuffer(cells, cols, rows);
    return got;
}

TEST(FakeGatewayConnections, AKeptConnectionCarriesManyRequests)
{
    Relay probe;
    ASSERT_NE(probe.callFuncEx, nullptr);
    CFakeGateway gw(ThroughRelay());
    EXPECT_EQ(InsertRows(gw, 40), "40/40");
    EXPECT_GE(gw.Requests(), 44);  // create, open, table, 40 inserts, query, end
    EXPECT_EQ(gw.Accepted(), 1);
    EXPECT_EQ(g_connects.load(), 0);
}

TEST(FakeGatewayConnections, AConnectionClosedAfterItsReplyIsReplacedTransparently)
{
    CFakeGateway gw(ThroughRelay(), 3);
    EXPECT_EQ(InsertRows(gw, 30), "30/30");
    EXPECT_GE(gw.Accepted(), gw.Requests() / 3);
    EXPECT_EQ(g_connects.load(), 0);
    const std::vector<std::string> ids = gw.Ids();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());  // nothing sent twice
}

TEST(FakeGatewayConnections, AReplyLostWithItsConnectionIsFetchedAgainWithoutRunningTwice)
{
    // The third request on every connection runs, then the connection dies
    // before its reply: the client resends it on a new connection with the
    // same request id, and the bridge answers from the reply it kept.
    CFakeGateway gw(ThroughRelay(), 0, 3);
    EXPECT_EQ(InsertRows(gw, 30), "30/30");
    EXPECT_EQ(g_connects.load(), 0);
    const std::vector<std::string> ids = gw.Ids();
    const std::set<std::string> distinct(ids.begin(), ids.end());
    EXPECT_GT(ids.size(), distinct.size());  // resends happened
    EXPECT_GE(gw.Accepted(), 10);
}

}  // namespace
