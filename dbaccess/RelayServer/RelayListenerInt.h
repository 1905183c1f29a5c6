// The gateway's HTTP listener: one epoll loop accepts, reads and writes every
// connection without blocking; a complete request goes to a bounded pool of
// workers. Deadlines per request and per idle connection, a cap on
// connections in all, and caps of their own, below it, on the connections
// that have not yet completed a request with the key, per client address and
// in all: a new connection past them is taken and the oldest such connection
// (of its address, else of the address holding most) gives way, so that a
// keyed client always finds a place; kept connections (a keyed request
// answered) waiting between requests have a cap per address too, and past it,
// or when every place is taken, the oldest of them gives way (of its address,
// else of the address holding most), so that no one address can fill the
// gateway; the key checked as soon as a head is complete, and one bound on
// the memory of the requests that showed it; HTTP/1.1 connections are kept
// for further requests.
#pragma once

#include "RefusalLogInt.h"
#include "RequestReaderInt.h"
#include "WorkerPoolInt.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <optional>
#include <vector>

namespace relay {

struct ListenerSettings
{
    int maxConnections = 4096;
    int maxConnectionsPerAddress = 128;       // connections that have not yet completed a request with the key
    int maxUnkeyedConnections = 1024;         // such connections in all (below maxConnections)
    int maxKeptConnectionsPerAddress = 1024;  // kept connections between requests, per address
    int workerThreads = 32;
    int readTimeoutSeconds = 30;                  // from a request's first byte to its last, and for sending its reply
    int idleTimeoutSeconds = 15;                  // a connection without a request under way
    size_t maxBufferedBytes = size_t{256} << 20;  // requests being read or run, all connections together
    RequestLimits request;
    std::string accessKey;
    int maxLockWaitMs = 30000;  // the most a client's "X-Mx-Lock-Wait" is granted
    // Requests on one database that run at once (<= 0: any), the database
    // told by requestKey (may be null: none is told) from a request's body.
    int workersPerDatabase = 0;
    int (*requestKey)(const BYTE* body, size_t length) = nullptr;
    // Such requests of one login ticket, and of one client address, that run
    // at once across every database (<= 0: any).
    int workersPerTicket = 0;
    int workersPerAddress = 0;
};

// Runs one request body (nullptr with length 0 when empty); lockWaitMs is
// how long a busy lock of it may wait in the gateway, loginTicket the
// client's "X-Mx-Login" (NULL when absent), address the client's (host byte
// order). Returns the reply's status (200 with body bytes, else an empty body).
using RelayHandler = int (*)(const BYTE* body, size_t length, const char* requestId, int lockWaitMs,
                             const char* loginTicket, uint32_t address, std::vector<BYTE>& reply);

class CRelayListener
{
public:
    CRelayListener(const ListenerSettings& settings, RelayHandler handler, EventSink sink);
    ~CRelayListener();
    CRelayListener(const CRelayListener&) = delete;
    CRelayListener& operator=(const CRelayListener&) = delete;

    // Serves listenFd until stopFd turns readable, then lets the requests
    // under way finish (at most ReadTimeoutSeconds + 5 s). False when a
    // worker is still running at the end; the caller must then not unload
    // the code it runs.
    bool Run(int listenFd, int stopFd);

    // The budget of buffered request bytes (any thread).
    bool Take(size_t n);
    void Give(size_t n) { m_buffered -= n; }

private:
    struct Conn;
    using Clock = std::chrono::steady_clock;

    void AcceptAll(int listenFd, Clock::time_point now);
    void Refuse(int fd, uint32_t address, int kind, const char* text, Clock::time_point now);
    void OnEvent(Conn& c, uint32_t events, Clock::time_point now);
    void ReadSome(Conn& c, Clock::time_point now);
    bool Append(Conn& c, const BYTE* p, size_t n);
    void Advance(Conn& c, Clock::time_point now);
    bool ShowKey(Conn& c, Clock::time_point now);
    // Closes the connections of address (of every address when none; only
    // those counted against its cap, when countedOnly) whose clients have
    // closed them, waiting to be read.
    void ReapClosed(std::optional<uint32_t> address, bool countedOnly);
    void MakeRoom(uint32_t address, Clock::time_point now);
    void Evict(Conn& c, int kind, const char* text, Clock::time_point now);
    void Uncount(Conn& c);
    void Keep(Conn& c, Clock::time_point now);
    void Unkeep(Conn& c);
    bool EvictKept(Clock::time_point now);
    void ReadWaiting(Clock::time_point now);
    void Dispatch(Conn& c);
    void SettleReplies(Clock::time_point now);
    void FinishJobs(Clock::time_point now);
    void Answer(Conn& c, int status, std::vector<BYTE> body, Clock::time_point now);
    void Flush(Conn& c, Clock::time_point now);
    void ResumeReading(Conn& c, Clock::time_point now);
    void Watch(Conn& c, uint32_t events);
    void FreeInput(Conn& c);
    void Close(Conn& c);
    void Sweep(Clock::time_point now);
    void BeginStop(int listenFd, Clock::time_point now);

    const ListenerSettings m_settings;
    const RelayHandler m_handler;
    const EventSink m_sink;
    CRefusalLog m_refusals;
    std::atomic<size_t> m_buffered{0};
    int m_epoll = -1;
    int m_wake = -1;
    CWorkerPool* m_pool = nullptr;
    std::atomic<bool> m_stopping{false};  // read by workers that send their reply
    Clock::time_point m_acceptPausedUntil{};
    bool m_acceptPaused = false;
    int m_listenFd = -1;
    std::unordered_map<Conn*, std::unique_ptr<Conn>> m_conns;
    std::vector<std::unique_ptr<Conn>> m_closed;  // freed after the current batch of events
    // The connections without a keyed request yet, per address, oldest first.
    std::map<uint32_t, std::list<Conn*>> m_perAddress;
    int m_unkeyed = 0;
    // The kept connections waiting between requests (no key shown for the
    // next one yet), per address, longest waiting first.
    std::map<uint32_t, std::list<Conn*>> m_kept;
    // Numbers replies in the order they began to go out (worker or loop):
    // kept connections wait in that order, whenever the loop sees the job end.
    std::atomic<uint64_t> m_replies{0};
    std::vector<BYTE> m_scratch;
};

}  // namespace relay
