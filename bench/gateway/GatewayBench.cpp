// Prints what the gateway road costs beside its floor, measured in the same
// run: a bare HTTP exchange (a minimal server and libcurl client in this
// program, a new connection each time and a kept one), then a small query on
// the engine directly, through RemoteSql with the relay in-process and over
// HTTP to RelayServer, for 1, 4 and 16 clients at once, with throughput,
// p50 and p99 latency and the ratio to the floor; and ids allocated from a
// counter row under a table lock of the gateway (refused locks retried at
// once, or waiting in the gateway's queue) beside the same allocation under
// SQLite's own BEGIN IMMEDIATE, with the refused attempts of each. SQLite
// always, PostgreSQL when CORVENDA_TEST_PG names a test server. Figures
// only; never fails on time.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DbTestSupport.h"
#include "LocalSql.h"
#include "SQLDB.h"

namespace {

using Clock = std::chrono::steady_clock;
using Op = std::function<bool()>;

// Matches exactly one of the rows FillCodes inserts ('name 42', 42.5). The clients take any other
// row count as a failure.
const char* const kQuery = "SELECT sName, mMoney FROM Code WHERE lId = 42";
// Row::f and the loops over k have a fixed length of 3, so a change in the number of entries here
// must be made there too.
const int kClients[] = {1, 4, 16};

struct Figures
{
    // The rate covers every operation that ended, whether it succeeded or not; failed tells how
    // many of them did not. The latencies are in microseconds.
    double perSecond = 0;
    double p50us = 0, p99us = 0;
    long long failed = 0;
    long long refused = -1;  // refused attempts, where the road counts them
};

// Runs one operation per client thread for the given time; makeOp(i) builds
// client i's operation (its own connection) before the clock starts.
Figures Measure(int clients, double seconds, const std::function<Op(int)>& makeOp)
{
    // Operations are built one after another on the calling thread, so opening connections stays
    // out of the figures. They die when this function returns, and the objects they hold go with
    // them.
    std::vector<Op> ops;
    for (int i = 0; i < clients; ++i)
        ops.push_back(makeOp(i));
    // Both vectors get their full size before a thread starts, and each thread touches only its
    // own element, so no lock is needed.
    std::vector<std::vector<float>> lat(static_cast<std::size_t>(clients));
    std::vector<long long> fails(static_cast<std::size_t>(clients));
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    Clock::time_point end;
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            // end is a plain variable. It may be read here only because the main thread writes it
            // before it sets go; swapping those two lines would be a data race.
            while (!go)
                std::this_thread::yield();
            auto& mine = lat[static_cast<std::size_t>(i)];
            // Room for 100000 latencies is taken before the first operation is timed, so that a
            // short run does not stop to grow the vector.
            mine.reserve(100000);
            while (true) {
                const auto t0 = Clock::now();
                // The time is checked only before an operation. One that began before end runs to
                // its finish and is counted.
                if (t0 >= end)
                    break;
                if (!ops[static_cast<std::size_t>(i)]())
                    ++fails[static_cast<std::size_t>(i)];
                // The latency is computed before it is stored, so the cost of push_back falls
                // between two operations and not into one.
                mine.push_back(std::chrono::duration<float, std::micro>(Clock::now() - t0).count());
            }
        });
    while (ready < clients)
        std::this_thread::yield();
    const auto start = Clock::now();
    end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    go = true;
    for (std::thread& t : threads)
        t.join();
    // The rate divides by the time really taken up to the last join, not by the time asked for:
    // 700 operations in a 0.3 s run whose last one ends at 0.35 s give 2000 per second.
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<float> all;
    Figures f;
    for (int i = 0; i < clients; ++i) {
        all.insert(all.end(), lat[static_cast<std::size_t>(i)].begin(), lat[static_cast<std::size_t>(i)].end());
        f.failed += fails[static_cast<std::size_t>(i)];
    }
    // Nothing is measured when the time is 0, for instance; the percentiles below need at least
    // one element.
    if (all.empty())
        return f;
    std::sort(all.begin(), all.end());
    f.perSecond = static_cast<double>(all.size()) / took;
    // Indexes into the sorted latencies: with 200 of them p50 is element 100 and p99 is element
    // 198.
    f.p50us = all[all.size() / 2];
    f.p99us = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    return f;
}

// ---- the floor: a minimal HTTP server ---------------------------------------

// Answers every POST with 55 bytes, on connections kept as HTTP/1.1 asks; a
// thread per connection, blocking sockets.
class CBareServer
{
public:
    CBareServer()
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        // sin_port stays 0, which lets the system choose a free port; getsockname then reads back
        // the one it chose for Url().
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(m_listen, 512) == 0 &&
            getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            m_port = ntohs(a.sin_port);
        // Started last, when the socket is set up. m_stop and m_open are declared after the
        // thread, but all member initialisers have run before the constructor's body begins.
        m_accepter = std::thread([this] { Accept(); });
    }
    ~CBareServer()
    {
        // The order matters: the flag is set before shutdown wakes the blocked accept, and the
        // socket is closed only after the join, so the accepting thread never uses a descriptor
        // number that was given away.
        m_stop = true;
        shutdown(m_listen, SHUT_RDWR);
        m_accepter.join();
        close(m_listen);
        // Detached threads still touch m_open, so the object must outlive them. A kept connection
        // stays in recv until its client closes it, so the clients must be gone before the server
        // is destroyed, or this wait does not end.
        while (m_open > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    void Accept()
    {
        while (!m_stop) {
            const int c = accept(m_listen, nullptr, nullptr);
            // Also the way out: after the destructor's shutdown accept fails, and the loop test
            // then sees m_stop.
            if (c < 0)
                continue;
            const int one = 1;
            // Turns Nagle's algorithm off, so that a small reply is not held back waiting for an
            // acknowledgement. The client does the same on its side.
            setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            // Counted here and not in the new thread: the destructor joins this thread first, so
            // it cannot see 0 while a connection is just starting.
            ++m_open;
            std::thread([this, c] {
                Serve(c);
                close(c);
                // The last use of this object in the thread; once the count reaches 0 the
                // destructor may finish.
                --m_open;
            }).detach();
        }
    }

    static void Serve(int c)
    {
        static const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                         "Content-Length: 55\r\n\r\n" +
                                         std::string(55, 'r');
        // Lives as long as the connection: one recv may bring part of a request or reach into the
        // next one, and the rest is kept for the next turn.
        std::string in;
        char buf[4096];
        for (;;) {
            std::size_t head;
            while ((head = in.find("\r\n\r\n")) == std::string::npos) {
                const ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    return;
                in.append(buf, static_cast<std::size_t>(n));
            }
            std::size_t length = 0;
            // The header is looked for in this one spelling and accepted only inside the head, not
            // in the body. 15 is the length of the searched text, and strtoul skips the space
            // after it. Without the header the body counts as empty.
            const std::size_t cl = in.find("Content-Length:");
            if (cl != std::string::npos && cl < head)
                length = std::strtoul(in.c_str() + cl + 15, nullptr, 10);
            // 4 is the length of the blank line's \r\n\r\n: a head ending at 120 with a body of
            // 125 bytes needs 249 bytes in the buffer.
            while (in.size() < head + 4 + length) {
                const ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    return;
                in.append(buf, static_cast<std::size_t>(n));
            }
            // A text that is not found gives npos, which is larger than any head, so it counts as
            // absent.
            const bool close = in.find("Connection: close") < head || in.find("HTTP/1.0") < head;
            in.erase(0, head + 4 + length);
            // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
            // SIGPIPE would end the whole program.
            if (send(c, reply.data(), reply.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(reply.size()) || close)
                return;
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::thread m_accepter;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_open{0};
};

// Reports all bytes as taken, since libcurl treats a smaller count as a write error and fails the
// transfer.
size_t Sink(char*, size_t size, size_t n, void*) { return size * n; }

// A libcurl client posting 125 bytes; fresh: a new connection every time.
Op BareClient(const std::string& url, bool fresh)
{
    auto state = std::shared_ptr<CURL>(curl_easy_init(), curl_easy_cleanup);
    // A header with a name and no value makes libcurl leave that header out, so no 100-continue
    // step can enter the exchange; Serve does not answer one.
    auto headers = std::shared_ptr<curl_slist>(curl_slist_append(nullptr, "Expect:"), curl_slist_free_all);
    auto body = std::make_shared<std::string>(125, 'q');
    CURL* h = state.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // libcurl keeps only the pointers to the post data and the header list, so the returned
    // operation holds both beside the handle. They are shared pointers because a std::function
    // must be copyable.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Sink);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TCP_NODELAY, 1L);
    // 1 closes the connection after the transfer, so the next one has to connect again, and Serve
    // ends when its recv returns 0.
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, fresh ? 1L : 0L);
    return [state, headers, body] { return curl_easy_perform(state.get()) == CURLE_OK; };
}

// ---- the roads ------------------------------------------------------------

bool RemoteRound(CSQLDB& db)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int r = db.GetData(kQuery, cells, cols, rows);
    const bool ok = r == 0 && cells && rows == 1;
    // Runs on failure as well, so every way out hands the buffer back.
    db.ReleaseBuffer(cells, cols, rows);
    return ok;
}

Op RemoteClient(const std::string& url, const std::string& db, const std::string& options)
{
    auto c = std::make_shared<CSQLDB>();
    if (!url.empty())
        c->SetUrl(url.c_str());
    // The + turns the captureless lambda into a plain function pointer, which the cast to void*
    // needs.
    c->SetRetryConnectFunc(reinterpret_cast<void*>(+[](CSQLDB*, int) { return 0; }));
    if (c->Open(db.c_str(), "", "", options.c_str()) != 0)
        std::fprintf(stderr, "open failed: %s %s\n", c->GetErrorInfo(), c->GetTransportError());
    // One round outside the clock, its result ignored, so that the cost of a first query does not
    // fall into the figures.
    RemoteRound(*c);
    return [c] { return RemoteRound(*c); };
}

Op LocalClient(const std::string& db, const std::string& options)
{
    auto c = std::make_shared<localsql::CSQLDB>();
    if (c->Open(db.c_str(), "", "", options.c_str()) != 0)
        std::fprintf(stderr, "open failed: %s\n", c->GetErrorInfo());
    return [c] {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const bool ok = c->GetData(kQuery, cells, cols, rows) == 0 && rows == 1;
        c->ReleaseBuffer(cells, cols, rows);
        return ok;
    };
}

// The query on the SQLite API itself, prepared once per client.
Op SqliteClient(const std::string& file)
{
    sqlite3* raw = nullptr;
    // NOMUTEX drops SQLite's own locking of the connection. That holds here because each client
    // has its own connection and only one thread at a time uses it.
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(raw, 10000);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, kQuery, -1, &st, nullptr);
    // The statement must be finalized before the close: sqlite3_close refuses a connection that
    // still has statements. One deleter does both, in that order.
    auto keep = std::shared_ptr<sqlite3_stmt>(st, [raw](sqlite3_stmt* s) {
        sqlite3_finalize(s);
        sqlite3_close(raw);
    });
    return [keep] {
        int rows = 0;
        while (sqlite3_step(keep.get()) == SQLITE_ROW) {
            (void)sqlite3_column_text(keep.get(), 0);
            ++rows;
        }
        // The reset ends the read and makes the prepared statement ready for the next round.
        sqlite3_reset(keep.get());
        return rows == 1;
    };
}

bool FillCodes(const std::string& db, const std::string& options)
{
    localsql::CSQLDB setup;
    if (setup.Open(db.c_str(), "", "", options.c_str()) != 0) {
        std::fprintf(stderr, "cannot create the database: %s\n", setup.GetErrorInfo());
        return false;
    }
    setup.ExecuteSQL("CREATE TABLE Code (lId INTEGER PRIMARY KEY, sName VARCHAR(40), mMoney DOUBLE PRECISION)");
    setup.ExecuteSQL("CREATE TABLE Counter (lId INTEGER PRIMARY KEY, lNext INTEGER)");
    setup.ExecuteSQL("INSERT INTO Counter (lId, lNext) VALUES (1, 1)");
    // One transaction for all 1000 rows spares a commit for each of them.
    setup.BeginTrans("fill");
    for (int i = 1; i <= 1000; ++i) {
        char sql[160];
        std::snprintf(sql, sizeof sql, "INSERT INTO Code (lId, sName, mMoney) VALUES (%d, 'name %d', %d.5)", i, i, i);
        setup.ExecuteSQL(sql);
    }
    return setup.CommitTrans("fill") == 0;
}

struct Row
{
    // f[k] holds the figures for kClients[k] clients.
    std::string road;
    Figures f[3];
};

void PrintRow(const Row& r, const Row* floor)
{
    std::printf("  %-32s", r.road.c_str());
    for (int k = 0; k < 3; ++k) {
        const Figures& f = r.f[k];
        std::printf(" | %8.0f/s %7.0f %7.0f", f.perSecond, f.p50us, f.p99us);
        // Compared with the floor at the same number of clients: 0.25x means a quarter of the bare
        // exchange's rate. Without a floor, blanks fill the column.
        if (floor && floor->f[k].perSecond > 0)
            std::printf(" %5.2fx", f.perSecond / floor->f[k].perSecond);
        else
            std::printf("       ");
        if (f.failed)
            std::printf(" (%lld failed)", f.failed);
        if (f.refused >= 0)
            std::printf(" %7lld refused", f.refused);
    }
    std::printf("\n");
}

void PrintHead(const char* what)
{
    std::printf("\n%s\n  %-32s", what, "road");
    for (int clients : kClients)
        std::printf(" | %2d client%s: rate  p50us   p99us  floor", clients, clients == 1 ? " " : "s");
    std::printf("\n");
}

Row MeasureRow(const std::string& name, double seconds, const std::function<Op(int)>& makeOp)
{
    Row r{name, {}};
    // The client counts run one after another, each with newly built clients, so they do not
    // compete with each other.
    for (int k = 0; k < 3; ++k)
        r.f[k] = Measure(kClients[k], seconds, makeOp);
    return r;
}

// ---- ids from a counter row under a lock ------------------------------------

std::atomic<long long> g_refused{0};

int RetryAtOnce(CSQLDB*, const char*, int)
{
    // The callback is a plain function without client data, so the count is global, and atomic
    // because all client threads add to it.
    ++g_refused;
    return 1;
}

// One id under the gateway's table lock: lock, read, advance, unlock, as the
// desktops number their rows; waitMs: how long a busy lock waits in the
// gateway (0: refused at once and asked again by the client).
Op LockedIdClient(const std::string& url, const std::string& db, const std::string& options, int waitMs)
{
    auto c = std::make_shared<CSQLDB>();
    c->SetUrl(url.c_str());
    c->SetRetryConnectFunc(reinterpret_cast<void*>(+[](CSQLDB*, int) { return 0; }));
    c->SetRetryLockFunc(reinterpret_cast<void*>(RetryAtOnce));
    c->SetLockWait(waitMs);
    if (c->Open(db.c_str(), "", "", options.c_str()) != 0)
        std::fprintf(stderr, "open failed: %s %s\n", c->GetErrorInfo(), c->GetTransportError());
    return [c] {
        if (c->Lock("bench_Counter$@", 0, 0) != 1)
            return false;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        // The table lock covers both the read and the update, so no other client that takes it can
        // read the same number in between.
        bool ok = c->GetData("SELECT lNext FROM Counter WHERE lId = 1", cells, cols, rows) == 0 && rows == 1;
        c->ReleaseBuffer(cells, cols, rows);
        ok = ok && c->ExecuteSQL("UPDATE Counter SET lNext = lNext + 1 WHERE lId = 1") == 0;
        // UnLock stands left of the && so that it runs even when the read or the update failed;
        // the other way round, a failure would leave the lock held.
        return c->UnLock("bench_Counter$@", 0) == 1 && ok;
    };
}

// The same id under SQLite's own write lock; a busy database counts as a
// refused attempt and is tried again at once.
Op ImmediateIdClient(const std::string& file)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_handler(
        raw,
        [](void*, int) {
            // Returning 1 makes SQLite try again, without a limit; 0 would hand SQLITE_BUSY to the
            // caller.
            ++g_refused;
            std::this_thread::yield();
            return 1;
        },
        nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* next = nullptr;
    sqlite3_prepare_v2(raw, "SELECT lNext FROM Counter WHERE lId = 1", -1, &read, nullptr);
    sqlite3_prepare_v2(raw, "UPDATE Counter SET lNext = lNext + 1 WHERE lId = 1", -1, &next, nullptr);
    auto keep = std::shared_ptr<sqlite3>(raw, [read, next](sqlite3* db) {
        sqlite3_finalize(read);
        sqlite3_finalize(next);
        sqlite3_close(db);
    });
    return [keep, read, next] {
        sqlite3* db = keep.get();
        // IMMEDIATE takes the write lock before the read, so no other connection can advance the
        // counter between the two statements. If it fails, no transaction is open and there is
        // nothing to roll back.
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        const bool ok = sqlite3_step(read) == SQLITE_ROW && sqlite3_step(next) == SQLITE_DONE;
        // The SELECT is stepped only once and still stands on its row. Both statements are reset
        // before the transaction ends, as an open read would keep its lock past the COMMIT.
        sqlite3_reset(read);
        sqlite3_reset(next);
        return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    };
}

Row MeasureRefusals(const std::string& name, double seconds, const std::function<Op(int)>& makeOp)
{
    Row r{name, {}};
    for (int k = 0; k < 3; ++k) {
        // Zeroed for each client count. The total is read after Measure has joined its threads, so
        // it is final, and it replaces the -1 that would keep PrintRow from showing it.
        g_refused = 0;
        r.f[k] = Measure(kClients[k], seconds, makeOp);
        r.f[k].refused = g_refused;
    }
    return r;
}

void LockedIds(const char* title, double seconds, const std::string& relayUrl, const std::string& db,
               const std::string& options, const std::string& sqliteFile)
{
    std::printf("\n%s: ids from one counter row (lock, read, advance, unlock); rate = ids per second, "
                "refused = refused lock attempts\n",
                title);
    PrintHead("id allocation");
    // The SQLite road is run only when a file is given. All roads here advance the same Counter
    // row, which is not set back between them, and they have no floor because an id takes several
    // steps.
    if (!sqliteFile.empty())
        PrintRow(MeasureRefusals("SQLite BEGIN IMMEDIATE (own API)", seconds,
                                 [&](int) { return ImmediateIdClient(sqliteFile); }),
                 nullptr);
    PrintRow(MeasureRefusals("DBELock, refused and asked again", seconds,
                             [&](int) { return LockedIdClient(relayUrl, db, options, 0); }),
             nullptr);
    PrintRow(MeasureRefusals("DBELock, waiting in the gateway", seconds,
                             [&](int) { return LockedIdClient(relayUrl, db, options, 5000); }),
             nullptr);
}

// The roads of one engine; the HTTP road is compared with the kept floor
// (RemoteSql keeps its connection) and the others with it too, to show how
// far below one bare HTTP exchange they stay.
void EngineRoads(const char* title, double seconds, const Row& keptFloor, const std::string& db,
                 const std::string& localOptions, const std::string& relayUrl, const std::string& relayOptions,
                 const std::function<Op(int)>& direct)
{
    // Each road runs the same query on the same database. An empty direct function or an empty
    // relay address leaves its road out of the table.
    PrintHead(title);
    if (direct)
        PrintRow(MeasureRow("engine directly (its own API)", seconds, direct), &keptFloor);
    PrintRow(MeasureRow("LocalSql CSQLDB", seconds, [&](int) { return LocalClient(db, localOptions); }), &keptFloor);
    PrintRow(MeasureRow("RemoteSql in-process", seconds, [&](int) { return RemoteClient("", db, localOptions); }),
             &keptFloor);
    if (!relayUrl.empty())
        PrintRow(MeasureRow("RemoteSql HTTP to RelayServer", seconds,
                            [&](int) { return RemoteClient(relayUrl, db, relayOptions); }),
                 &keptFloor);
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.3;
    // Has to come before the first libcurl handle and, like setenv below, runs while the program
    // has no other threads.
    curl_global_init(CURL_GLOBAL_ALL);
    char tmpl[] = "/tmp/gwbench-XXXXXX";
    const std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    setenv("CORVENDA_HOME", dir.c_str(), 1);
    setenv("CORVENDA_REGISTRY", (dir + "/registry").c_str(), 1);

    std::printf("small query \"%s\", %.2f s per figure (argument: seconds per figure)\n", kQuery, seconds);
    std::printf("rate: round trips per second of all clients together; p50/p99: latency in microseconds;\n"
                "floor: rate / the bare HTTP exchange on a kept connection with as many clients\n");

    Row fresh, kept;
    {
        // The server lives only in this block, so its threads are gone before the engines are
        // measured. Each MeasureRow has dropped its clients by then, which lets the destructor's
        // wait end.
        CBareServer bare;
        const std::string url = bare.Url();
        fresh = MeasureRow("bare HTTP, new connection", seconds, [&](int) { return BareClient(url, true); });
        kept = MeasureRow("bare HTTP, kept connection", seconds, [&](int) { return BareClient(url, false); });
    }
    PrintHead("floor: POST of 125 bytes answered with 55 bytes (libcurl client, C server in this program)");
    PrintRow(fresh, &kept);
    // Measured against itself, the kept connection shows 1.00x.
    PrintRow(kept, &kept);

    {
        // The database lies in the gateway's own folder, where HTTP clients may open it.
        dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "gwbench");
        // Without a relay the HTTP road and the id allocation are left out; the direct and
        // in-process roads still run.
        const bool started = relay.Start();
        const std::string folder = relay.DatabaseFolder();
        std::filesystem::create_directories(folder);
        const std::string opts = "ODBC_PATH=" + folder + ";ODBC_EXT=.db;ODBC_CREATE=1";
        if (!FillCodes("bench", opts))
            return 1;
        const std::string file = folder + "/bench.db";
        EngineRoads("SQLite", seconds, kept, "bench", opts, started ? relay.Url() : "", opts,
                    [&](int) { return SqliteClient(file); });
        if (started)
            LockedIds("SQLite", seconds, relay.Url(), "bench", opts, file);
        relay.Stop();
        std::filesystem::remove_all(relay.Home());
    }

    if (dbtest::PgConnInfo()) {
        dbtest::CTestRelay relay(dbtest::RelayEngine::Postgres, "gwbench-pg");
        const bool started = relay.Start();
        const std::string db = dbtest::UniqueName("gwbench");
        const std::string opts = dbtest::PgServerOption() + ";ODBC_CREATE=1";
        if (FillCodes(db, opts)) {
            EngineRoads("PostgreSQL (no own-API road: LocalSql is the direct road)", seconds, kept, db, opts,
                        started ? relay.Url() : "", "", nullptr);
            if (started)
                LockedIds("PostgreSQL", seconds, relay.Url(), db, "", "");
        }
        relay.Stop();
        std::filesystem::remove_all(relay.Home());
        // Dropped only after the relay has stopped, as PostgreSQL refuses a plain DROP DATABASE
        // while sessions are connected to it.
        dbtest::DropPostgresDatabase(db);
    } else {
        std::printf("\nPostgreSQL: not measured (CORVENDA_TEST_PG is not set)\n");
    }
    std::filesystem::remove_all(dir);
    curl_global_cleanup();
    return 0;
}
