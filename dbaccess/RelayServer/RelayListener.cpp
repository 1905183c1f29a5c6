// The gateway's event-loop listener (see RelayListenerInt.h).
#include "RelayListenerInt.h"

#include <algorithm>
#include <atomic>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include "GatewayPlace.h"

namespace relay {

namespace {

// epoll tags of the loop's own descriptors; connections are tagged by address.
constexpr uint64_t kListenTag = 1, kStopTag = 2, kWakeTag = 3;
constexpr size_t kReadBlock = 64 * 1024;
constexpr size_t kFirstBuffer = 4096;
constexpr uint32_t kReadEvents = EPOLLIN | EPOLLRDHUP;
constexpr auto kSweepEvery = std::chrono::milliseconds(250);
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

// Kinds of refusal, logged apart per address.
enum Refusal {
    kTooMany = 1,
    kTooManyFromAddress,
    kNoMemory,
    kMalformed,
    kKey,
    kReadTimeout,
    kWriteTimeout,
    kTooManyKept,
    kTooManyKeptFromAddress
};

struct Status
{
    int code;
    const char* reason;
    const char* logText;  // nullptr: not logged
};
const Status kStatuses[] = {
    {200, "OK", nullptr},
    {400, "Bad Request", "request refused with status 400 (over a limit or malformed)"},
    {403, "Forbidden", "request refused: missing or wrong access key"},
    {413, "Payload Too Large", "request refused with status 413 (over a limit or malformed)"},
    {431, "Request Header Fields Too Large", "request refused with status 431 (over a limit or malformed)"},
    {503, "Service Unavailable", "request refused: the gateway's request or inflation memory is used up"},
};

const Status& StatusOf(int code)
{
    for (const Status& s : kStatuses)
        if (s.code == code)
            return s;
    return kStatuses[1];
}

std::string Head(int status, size_t length, bool close)
{
    char head[256];
    std::snprintf(head, sizeof head,
                  "HTTP/1.1 %d %s\r\nContent-Type: application/octet-stream\r\nContent-Length: %zu\r\n%s\r\n", status,
                  StatusOf(status).reason, length, close ? "Connection: close\r\n" : "");
    return head;
}

// One sendmsg of what is left of head and body after sent bytes.
ssize_t SendPart(int fd, const std::string& head, const std::vector<BYTE>& body, size_t sent)
{
    iovec parts[2];
    int count = 0;
    if (sent < head.size())
        parts[count++] = {const_cast<char*>(head.data()) + sent, head.size() - sent};
    const size_t bodyFrom = sent > head.size() ? sent - head.size() : 0;
    if (bodyFrom < body.size())
        parts[count++] = {const_cast<BYTE*>(body.data()) + bodyFrom, body.size() - bodyFrom};
    msghdr m{};
    m.msg_iov = parts;
    m.msg_iovlen = static_cast<size_t>(count);
    return sendmsg(fd, &m, MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Sends head and body from sent on until done or the socket takes no more;
// the bytes sent in all. An error stops it: the loop finds it again.
size_t SendSome(int fd, const std::string& head, const std::vector<BYTE>& body, size_t sent)
{
    const size_t total = head.size() + body.size();
    while (sent < total) {
        const ssize_t k = SendPart(fd, head, body, sent);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            break;
        sent += static_cast<size_t>(k);
    }
    return sent;
}

// What a worker runs: the request's bytes, whose budget share returns when
// the worker lets them go.
struct Request
{
    CRelayListener* owner = nullptr;
    std::vector<BYTE> data;
    size_t charge = 0;
    size_t offset = 0, length = 0;
    bool hasId = false;
    std::string id;
    int lockWaitMs = 0;
    bool hasTicket = false;
    std::string ticket;
    ~Request() { owner->Give(charge); }
};

}  // namespace

struct CRelayListener::Conn
{
    enum class State {
        Reading,
        Working,
        Writing,
        Closed
    };
    int fd = -1;
    uint32_t address = 0;
    State state = State::Reading;
    std::vector<BYTE> in;  // bytes from the start of the current request
    size_t charged = 0;    // share of the budget that in holds
    CRequestReader reader;
    // The current request's head was complete and carried the key: only then
    // do its bytes count against the budget (before, they are capped at the
    // head's size).
    bool keyShown = false;
    // Counts against the caps of connections without the key: it has not yet
    // completed a request with the key (its place in its address's list).
    bool counted = true;
    std::list<Conn*>::iterator place;
    // Kept, waiting between requests: its place in its address's list of them.
    bool kept = false;
    std::list<Conn*>::iterator keptPlace;
    bool requestStarted = false;  // the deadline counts a request, not idleness
    Clock::time_point deadline{};
    std::string head;
    std::vector<BYTE> body;
    size_t sent = 0;
    bool closeAfter = false;
    uint32_t watched = 0;
    // Set by the worker just before it sends a reply of its own: the client
    // may hold the reply before the loop has seen the job finish.
    std::atomic<bool> replying{false};
    // When its last reply began to go out (CRelayListener::m_replies).
    uint64_t replyOrder = 0;
};

CRelayListener::CRelayListener(const ListenerSettings& settings, RelayHandler handler, EventSink sink)
    : m_settings(settings), m_handler(handler), m_sink(sink), m_refusals(sink), m_scratch(kReadBlock)
{
}

CRelayListener::~CRelayListener()
{
    for (auto& [p, c] : m_conns)
        if (c->fd >= 0)
            close(c->fd);
    if (m_epoll >= 0)
        close(m_epoll);
    if (m_wake >= 0)
        close(m_wake);
}

bool CRelayListener::Take(size_t n)
{
    size_t cur = m_buffered.load();
    do {
        if (cur + n > m_settings.maxBufferedBytes)
            return false;
    } while (!m_buffered.compare_exchange_weak(cur, cur + n));
    return true;
}

bool CRelayListener::Run(int listenFd, int stopFd)
{
    m_listenFd = listenFd;
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_epoll < 0 || m_wake < 0)
        return true;
    for (auto [fd, tag] : {std::pair{listenFd, kListenTag}, {stopFd, kStopTag}, {m_wake, kWakeTag}}) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = tag;
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev);
    }
    m_pool = new CWorkerPool(std::max(1, m_settings.workerThreads), m_wake,
                             WorkerShares{m_settings.workersPerDatabase, m_settings.workersPerTicket,
                                          m_settings.workersPerAddress},
                             m_sink);
    Clock::time_point graceEnd{}, lastSweep = Clock::now();
    epoll_event events[256];
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (m_stopping && (m_conns.empty() || now >= graceEnd))
            break;
        const int n = epoll_wait(m_epoll, events, 256, static_cast<int>(kSweepEvery.count()));
        if (n < 0 && errno != EINTR)
            break;
        const Clock::time_point at = Clock::now();
        // New connections last: a client's closed connection is seen closed
        // before its next one is counted.
        bool accept = false;
        for (int i = 0; i < n; ++i) {
            const uint64_t tag = events[i].data.u64;
            if (tag == kListenTag)
                accept = true;
            else if (tag == kStopTag && !m_stopping) {
                BeginStop(listenFd, at);
                graceEnd = at + std::chrono::seconds(m_settings.readTimeoutSeconds + 5);
            } else if (tag == kWakeTag)
                FinishJobs(at);
            else if (tag > kWakeTag)
                OnEvent(*static_cast<Conn*>(events[i].data.ptr), events[i].events, at);
        }
        m_closed.clear();
        if (accept && !m_stopping) {
            AcceptAll(listenFd, at);
            m_closed.clear();
        }
        if (at - lastSweep >= kSweepEvery) {
            Sweep(at);
            lastSweep = at;
        }
    }
    const bool idle = m_pool->Busy() == 0;
    std::vector<Conn*> left;
    for (auto& [p, c] : m_conns)
        if (c->state != Conn::State::Working)
            left.push_back(p);
    for (Conn* c : left)
        Close(*c);
    m_closed.clear();
    if (!idle)
        return false;  // the pool and the working connections stay: their code may still run
    delete m_pool;
    m_pool = nullptr;
    return true;
}

void CRelayListener::BeginStop(int listenFd, Clock::time_point now)
{
    m_stopping = true;
    epoll_ctl(m_epoll, EPOLL_CTL_DEL, listenFd, nullptr);
    std::vector<Conn*> idle;
    for (auto& [p, c] : m_conns)
        if (c->state == Conn::State::Reading && !c->requestStarted)
            idle.push_back(p);
    for (Conn* c : idle)
        Close(*c);
    m_refusals.Prune(now);
}

void CRelayListener::AcceptAll(int listenFd, Clock::time_point now)
{
    for (;;) {
        sockaddr_in a{};
        socklen_t len = sizeof a;
        const int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&a), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors: stop polling the backlog for a moment rather than spin.
                epoll_event ev{};
                ev.data.u64 = kListenTag;
                epoll_ctl(m_epoll, EPOLL_CTL_MOD, listenFd, &ev);
                m_acceptPaused = true;
                m_acceptPausedUntil = now + kAcceptPause;
            }
            return;
        }
        const uint32_t address = ntohl(a.sin_addr.s_addr);
        MakeRoom(address, now);
        if (static_cast<int>(m_conns.size()) >= m_settings.maxConnections) {
            Refuse(fd, address, kTooMany, "connection refused: too many connections", now);
            continue;
        }
        // A reply leaves in one write; no waiting for the client's ACK of the last.
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto c = std::make_unique<Conn>();
        c->fd = fd;
        c->address = address;
        c->deadline = now + std::chrono::seconds(m_settings.idleTimeoutSeconds);
        Conn* p = c.get();
        std::list<Conn*>& mine = m_perAddress[address];
        p->place = mine.insert(mine.end(), p);
        ++m_unkeyed;
        m_conns.emplace(p, std::move(c));
        Watch(*p, kReadEvents);
    }
}

// Closes the connections of an address whose peer has already closed them,
// which the loop has not yet read: a client's earlier connection must not
// count against its next one.
void CRelayListener::ReapClosed(std::optional<uint32_t> address, bool countedOnly)
{
    std::vector<Conn*> gone;
    for (auto& [p, c] : m_conns) {
        if ((address && c->address != *address) || (countedOnly && !c->counted) || c->state != Conn::State::Reading)
            continue;
        char byte = 0;
        const ssize_t k = recv(c->fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (k == 0 || (k < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            gone.push_back(p);
    }
    for (Conn* c : gone)
        Close(*c);
}

// Room for a new connection from address. Connections without a keyed
// request give way, oldest first: of the same address past its cap, else of
// the address holding most of them when they fill their own cap or every
// connection. Keyed connections never give way; when they alone fill every
// place the newcomer is refused.
void CRelayListener::MakeRoom(uint32_t address, Clock::time_point now)
{
    auto it = m_perAddress.find(address);
    if (it != m_perAddress.end() && static_cast<int>(it->second.size()) >= m_settings.maxConnectionsPerAddress)
        ReapClosed(address, true);
    it = m_perAddress.find(address);
    if (it != m_perAddress.end() && static_cast<int>(it->second.size()) >= m_settings.maxConnectionsPerAddress) {
        Evict(*it->second.front(), kTooManyFromAddress,
              "connection closed for a newer one: too many connections without the key from one address", now);
        return;
    }
    if (m_unkeyed < m_settings.maxUnkeyedConnections && static_cast<int>(m_conns.size()) < m_settings.maxConnections)
        return;
    // Connections their clients have closed, not yet read by the loop, go
    // before anyone is put out: a client that closes and connects again
    // keeps the place it has just given up.
    SettleReplies(now);
    ReapClosed(std::nullopt, false);
    if (m_unkeyed < m_settings.maxUnkeyedConnections && static_cast<int>(m_conns.size()) < m_settings.maxConnections)
        return;
    auto most = m_perAddress.end();
    for (auto a = m_perAddress.begin(); a != m_perAddress.end(); ++a)
        if (!a->second.empty() && (most == m_perAddress.end() || a->second.size() > most->second.size()))
            most = a;
    if (most != m_perAddress.end()) {
        Evict(*most->second.front(), kTooMany,
              "connection closed for a newer one: too many connections without the key", now);
        return;
    }
    if (static_cast<int>(m_conns.size()) >= m_settings.maxConnections) {
        ReadWaiting(now);
        EvictKept(now);
    }
}

// Kept connections whose clients have begun their next request, not yet
// read by the loop, read it now: a request under way never gives way.
void CRelayListener::ReadWaiting(Clock::time_point now)
{
    std::vector<Conn*> waiting;
    for (auto& [address, list] : m_kept)
        for (Conn* c : list) {
            char byte = 0;
            if (recv(c->fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0)
                waiting.push_back(c);
        }
    for (Conn* c : waiting)
        if (c->state == Conn::State::Reading)
            ReadSome(*c, now);
}

// Every place is taken and none by a connection without a keyed request: the
// kept connection waiting longest of the address holding most of them gives
// way. False when there is none (every place holds a request under way).
bool CRelayListener::EvictKept(Clock::time_point now)
{
    auto most = m_kept.end();
    for (auto a = m_kept.begin(); a != m_kept.end(); ++a)
        if (most == m_kept.end() || a->second.size() > most->second.size())
            most = a;
    if (most == m_kept.end())
        return false;
    Conn& c = *most->second.front();
    m_refusals.Refused(c.address, kTooManyKept, "kept connection closed for a newer one: every place is taken", now);
    Close(c);
    return true;
}

// A kept connection begins to wait for its next request, in the order its
// reply began to go out: a worker that sent first may post its job after a
// later one, and its client has been waiting longer. Past its address's
// cap the one of that address waiting longest gives way. It is closed as the
// idle time-out closes one, without a reply: an HTTP client opens a new
// connection for its next request.
void CRelayListener::Keep(Conn& c, Clock::time_point now)
{
    std::list<Conn*>& list = m_kept[c.address];
    auto before = list.end();
    while (before != list.begin() && (*std::prev(before))->replyOrder > c.replyOrder)
        --before;
    c.keptPlace = list.insert(before, &c);
    c.kept = true;
    if (static_cast<int>(list.size()) <= std::max(1, m_settings.maxKeptConnectionsPerAddress))
        return;
    Conn& oldest = *list.front();
    m_refusals.Refused(oldest.address, kTooManyKeptFromAddress,
                       "kept connection closed for a newer one: too many kept connections from one address", now);
    Close(oldest);
}

void CRelayListener::Unkeep(Conn& c)
{
    c.kept = false;
    auto it = m_kept.find(c.address);
    it->second.erase(c.keptPlace);
    if (it->second.empty())
        m_kept.erase(it);
}

// Ends a connection without a keyed request in favour of a newer one, as a
// refusal for a cap (503).
void CRelayListener::Evict(Conn& c, int kind, const char* text, Clock::time_point now)
{
    const std::string head = Head(503, 0, true);
    (void)!send(c.fd, head.data(), head.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    m_refusals.Refused(c.address, kind, text, now);
    Close(c);
}

void CRelayListener::Refuse(int fd, uint32_t address, int kind, const char* text, Clock::time_point now)
{
    const std::string head = Head(503, 0, true);
    (void)!send(fd, head.data(), head.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    close(fd);
    m_refusals.Refused(address, kind, text, now);
}

void CRelayListener::OnEvent(Conn& c, uint32_t events, Clock::time_point now)
{
    if (c.state == Conn::State::Writing && (events & (EPOLLOUT | EPOLLERR | EPOLLHUP)))
        Flush(c, now);
    else if (c.state == Conn::State::Reading)
        ReadSome(c, now);
}

void CRelayListener::ReadSome(Conn& c, Clock::time_point now)
{
    // Until the key is shown, no more than a head's bytes are taken in.
    size_t room = m_scratch.size();
    if (!c.keyShown) {
        const size_t cap = m_settings.request.maxHeaderBytes + 1;
        room = std::min(room, c.in.size() < cap ? cap - c.in.size() : size_t{1});
    }
    const ssize_t k = recv(c.fd, m_scratch.data(), room, 0);
    if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (k <= 0) {
        Close(c);  // closed or failed: a request not complete gets no reply
        return;
    }
    if (!Append(c, m_scratch.data(), static_cast<size_t>(k))) {
        m_refusals.Refused(c.address, kNoMemory, StatusOf(503).logText, now);
        Answer(c, 503, {}, now);
        return;
    }
    if (!c.requestStarted) {
        c.requestStarted = true;
        c.deadline = now + std::chrono::seconds(m_settings.readTimeoutSeconds);
    }
    Advance(c, now);
}

// The buffer grows with the bytes that arrived, never past the request's
// announced end, and only within the budget of all connections once the key
// has been shown (a head before it is capped by ReadSome instead).
bool CRelayListener::Append(Conn& c, const BYTE* p, size_t n)
{
    const size_t need = c.in.size() + n;
    if (!c.keyShown) {
        c.in.insert(c.in.end(), p, p + n);
        return true;
    }
    if (need > c.in.capacity()) {
        size_t cap = std::max({need, c.in.capacity() * 2, kFirstBuffer});
        const size_t whole = c.reader.WholeLength();
        if (whole >= need && cap > whole)
            cap = whole;
        if (cap > c.charged) {
            if (!Take(cap - c.charged))
                return false;
            c.charged = cap;
        }
        c.in.reserve(cap);
    }
    c.in.insert(c.in.end(), p, p + n);
    return true;
}

void CRelayListener::Advance(Conn& c, Clock::time_point now)
{
    const int status = c.reader.Scan(c.in, m_settings.request);
    // The key is checked as soon as the head is complete, before anything
    // of the body is read or reserved.
    if (c.reader.HeadDone() && !c.keyShown && !ShowKey(c, now))
        return;
    if (status == CRequestReader::kMore)
        return;
    if (status != CRequestReader::kComplete) {
        m_refusals.Refused(c.address, kMalformed * 1000 + status, StatusOf(status).logText, now);
        Answer(c, status, {}, now);
        return;
    }
    Dispatch(c);
}

// A head with the right key (or none configured): from now on the request's
// bytes count against the budget. Otherwise 403 and the connection ends.
bool CRelayListener::ShowKey(Conn& c, Clock::time_point now)
{
    if (!m_settings.accessKey.empty()) {
        const std::string* key = c.reader.Header("X-MX-ACCESS-KEY");
        if (!key || !gateway::SameAccessKey(key->c_str(), m_settings.accessKey)) {
            m_refusals.Refused(c.address, kKey, StatusOf(403).logText, now);
            Answer(c, 403, {}, now);
            return false;
        }
    }
    c.keyShown = true;
    if (c.kept)
        Unkeep(c);
    if (c.in.capacity() > c.charged) {
        if (!Take(c.in.capacity() - c.charged)) {
            m_refusals.Refused(c.address, kNoMemory, StatusOf(503).logText, now);
            Answer(c, 503, {}, now);
            return false;
        }
        c.charged = c.in.capacity();
    }
    return true;
}

void CRelayListener::Dispatch(Conn& c)
{
    auto r = std::make_shared<Request>();
    r->owner = this;
    r->offset = c.reader.HeadEnd();
    r->length = c.reader.BodyLength();
    if (const std::string* id = c.reader.Header("X-MX-REQUEST-ID")) {
        r->hasId = true;
        r->id = *id;
    }
    // The operator's login ticket, which the bridge checks.
    if (const std::string* ticket = c.reader.Header("X-MX-LOGIN")) {
        r->hasTicket = true;
        r->ticket = *ticket;
    }
    // How long the client is willing to wait for a busy lock, within the gateway's bound.
    if (const std::string* wait = c.reader.Header("X-MX-LOCK-WAIT"))
        r->lockWaitMs = static_cast<int>(
            std::clamp<long long>(std::strtoll(wait->c_str(), nullptr, 10), 0, m_settings.maxLockWaitMs));
    // Bytes after this request (pipelined) stay for the next round.
    const size_t whole = c.reader.WholeLength();
    std::vector<BYTE> rest(c.in.begin() + static_cast<long>(whole), c.in.end());
    r->data = std::move(c.in);
    r->charge = c.charged;
    c.in = std::move(rest);
    c.charged = c.in.capacity();
    m_buffered += c.charged;
    c.closeAfter = !c.reader.KeepAlive();
    // A connection that completed a request with the key counts against the
    // global cap only.
    if (c.counted)
        Uncount(c);
    c.state = Conn::State::Working;
    c.replying.store(false, std::memory_order_relaxed);
    Watch(c, 0);
    Conn* const conn = &c;
    const RelayHandler handler = m_handler;
    const int fd = c.fd;
    const bool closeAfter = c.closeAfter;
    // A reply of 200 is sent by the worker as far as the socket takes it, so
    // the client need not wait for the loop to wake; the loop sends the rest
    // and decides what follows (Answer). The connection stays Working, and
    // its descriptor open, until the loop has seen the job finish.
    // The database of the request's session, for its share of the workers.
    const int key = m_settings.requestKey && r->length ? m_settings.requestKey(r->data.data() + r->offset, r->length) : 0;
    // The client, for the shares of one ticket and one address.
    const uint32_t address = c.address;
    const uint64_t ticket = r->hasTicket && !r->ticket.empty() ? std::hash<std::string>{}(r->ticket) | 1 : 0;
    m_pool->Post(Job{&c, [this, r, handler, fd, closeAfter, conn, address](Done& done) {
                         const BYTE* body = r->length ? r->data.data() + r->offset : nullptr;
                         done.status =
                             handler(body, r->length, r->hasId ? r->id.c_str() : nullptr, r->lockWaitMs,
                                     r->hasTicket ? r->ticket.c_str() : nullptr, address, done.body);
                         if (done.status != 200)
                             return;
                         done.closing = closeAfter || m_stopping;
                         done.head = Head(200, done.body.size(), done.closing);
                         conn->replyOrder = ++m_replies;
                         conn->replying.store(true, std::memory_order_release);
                         done.sent = SendSome(fd, done.head, done.body, 0);
                     },
                     key, address, ticket});
}

// The jobs whose workers have begun sending their replies are finished
// first: their clients may already have read the reply, closed and come
// again, and a connection whose reply is out must not take a newcomer's
// place. The wait is short: such a worker only ends a non-blocking send.
void CRelayListener::SettleReplies(Clock::time_point now)
{
    std::vector<void*> replying;
    for (auto& [p, c] : m_conns)
        if (c->state == Conn::State::Working && c->replying.load(std::memory_order_acquire))
            replying.push_back(p);
    if (replying.empty())
        return;
    m_pool->WaitDone(replying);
    FinishJobs(now);
}

void CRelayListener::FinishJobs(Clock::time_point now)
{
    uint64_t count = 0;
    (void)!read(m_wake, &count, sizeof count);
    for (Done& d : m_pool->TakeDone()) {
        Conn& c = *static_cast<Conn*>(d.owner);
        if (d.head.empty()) {
            Answer(c, d.status, std::move(d.body), now);
            continue;
        }
        // The worker began the reply: the loop sends what is left.
        c.closeAfter = c.closeAfter || d.closing || m_stopping;
        c.head = std::move(d.head);
        c.body = std::move(d.body);
        c.sent = d.sent;
        c.state = Conn::State::Writing;
        c.deadline = now + std::chrono::seconds(m_settings.readTimeoutSeconds);
        Flush(c, now);
    }
}

// Sends a reply; anything but 200 ends the connection, as does a request
// that asked for that or a gateway that is stopping.
void CRelayListener::Answer(Conn& c, int status, std::vector<BYTE> body, Clock::time_point now)
{
    if (status != 200) {
        body.clear();
        c.closeAfter = true;
        FreeInput(c);
    }
    c.closeAfter = c.closeAfter || m_stopping;
    c.head = Head(status, body.size(), c.closeAfter);
    c.body = std::move(body);
    c.sent = 0;
    c.replyOrder = ++m_replies;
    c.state = Conn::State::Writing;
    c.deadline = now + std::chrono::seconds(m_settings.readTimeoutSeconds);
    Flush(c, now);
}

void CRelayListener::Flush(Conn& c, Clock::time_point now)
{
    const size_t total = c.head.size() + c.body.size();
    while (c.sent < total) {
        const ssize_t k = SendPart(c.fd, c.head, c.body, c.sent);
        if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            Watch(c, EPOLLOUT);
            return;
        }
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0) {
            Close(c);
            return;
        }
        c.sent += static_cast<size_t>(k);
    }
    c.head.clear();
    c.body = {};
    if (c.closeAfter) {
        shutdown(c.fd, SHUT_RDWR);
        Close(c);
        return;
    }
    ResumeReading(c, now);
}

void CRelayListener::ResumeReading(Conn& c, Clock::time_point now)
{
    c.state = Conn::State::Reading;
    c.reader.Reset();
    c.keyShown = false;
    Keep(c, now);
    c.requestStarted = !c.in.empty();
    c.deadline =
        now + std::chrono::seconds(c.requestStarted ? m_settings.readTimeoutSeconds : m_settings.idleTimeoutSeconds);
    Watch(c, kReadEvents);
    if (c.requestStarted)
        Advance(c, now);
    else
        ReadSome(c, now);  // what the client sent while its reply was out
}

void CRelayListener::Watch(Conn& c, uint32_t events)
{
    if (events == c.watched)
        return;
    epoll_event ev{};
    ev.events = events;
    ev.data.ptr = &c;
    const int op = events == 0 ? EPOLL_CTL_DEL : c.watched == 0 ? EPOLL_CTL_ADD
                                                                : EPOLL_CTL_MOD;
    epoll_ctl(m_epoll, op, c.fd, &ev);
    c.watched = events;
}

void CRelayListener::FreeInput(Conn& c)
{
    Give(c.charged);
    c.charged = 0;
    c.in = {};
}

void CRelayListener::Close(Conn& c)
{
    if (c.state == Conn::State::Closed)
        return;
    Watch(c, 0);
    close(c.fd);
    c.fd = -1;
    FreeInput(c);
    c.state = Conn::State::Closed;
    if (c.counted)
        Uncount(c);
    if (c.kept)
        Unkeep(c);
    auto it = m_conns.find(&c);
    m_closed.push_back(std::move(it->second));
    m_conns.erase(it);
}

void CRelayListener::Uncount(Conn& c)
{
    c.counted = false;
    --m_unkeyed;
    auto it = m_perAddress.find(c.address);
    it->second.erase(c.place);
    if (it->second.empty())
        m_perAddress.erase(it);
}

// Ends connections past their deadline (silently when idle), resumes
// accepting after a shortage of descriptors and flushes the refusal counts.
void CRelayListener::Sweep(Clock::time_point now)
{
    std::vector<Conn*> late;
    for (auto& [p, c] : m_conns)
        if (c->state != Conn::State::Working && now >= c->deadline)
            late.push_back(p);
    for (Conn* c : late) {
        if (c->state == Conn::State::Writing)
            m_refusals.Refused(c->address, kWriteTimeout, "connection closed: the reply was not taken in time", now);
        else if (c->requestStarted)
            m_refusals.Refused(c->address, kReadTimeout, "connection closed: the request was not complete in time",
                               now);
        Close(*c);
    }
    m_closed.clear();
    if (m_acceptPaused && now >= m_acceptPausedUntil && !m_stopping) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = kListenTag;
        epoll_ctl(m_epoll, EPOLL_CTL_MOD, m_listenFd, &ev);
        m_acceptPaused = false;
    }
    m_refusals.Prune(now);
}

}  // namespace relay
