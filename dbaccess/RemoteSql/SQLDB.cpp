// RemoteSql's CSQLDB: builds the packed call of each method, sends it with
// the retry loop (re-open on a lost session, wait on a locked engine,
// reconnect on a lost or unusable reply), checks every reply item as the
// gateway checks request items and turns them into native results.
#include "SQLDB.h"

#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "HttpPost.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxOptionText.h"
#include "PackNative.h"

namespace {

// A call to the gateway starts a request with Begin, appends its arguments in order and goes
// through Send, which carries it over HTTP when a URL is set and otherwise to a relay loaded into
// this process. The reply is read as a result, a session handle and then the out items, which the
// method takes in the order it asked for them. One request buffer and one reply buffer serve the
// whole object, so calls made from inside a retry callback run under Aside, which puts both away
// and back. Locks, transactions and presence tags start a second thread that pings a silent
// session over its own connection, sharing only atomics and a copied target. Tables handed to the
// caller go back through the ReleaseBuffer overloads, field lists through ReleaseFieldInfo.
int DefaultOpen(CSQLDB* db, int, int reason, int)
{
    usleep(1000);
    // Reason 0 is a lost session. The null arguments make Open reuse the values cached by the last
    // real open; for reason 1 (busy) the short sleep is all that happens before the retry.
    if (reason == 0)
        db->Open(nullptr, nullptr, nullptr, nullptr);
    // Nonzero asks Send to go round again, so with this default a busy engine is waited on without
    // a limit.
    return 1;
}
// Nonzero means send again, so without a callback of its own a program keeps retrying a failed
// transport, one millisecond apart.
int DefaultConnect(CSQLDB*, int)
{
    usleep(1000);
    return 1;
}
// Lock repeats its request as long as this returns nonzero, so by default it returns only once
// locks were granted.
int DefaultLock(CSQLDB*, const char*, int)
{
    usleep(1000);
    return 1;
}

// The relay in this process, loaded by name on first use and kept.
struct InProcessRelay
{
    // Guards the three pointers below, which are written once and afterwards read without a lock
    // by owners and keep-alive threads.
    std::once_flag once;
    int (*callFunc)(PackStream*, const BYTE*, int) = nullptr;
    // May stay null: BindRelay does not require it, and CallInProcess then falls back to callFunc,
    // which takes no ticket.
    int (*callLogin)(PackStream*, const BYTE*, int, const char*, int, const char*, int) = nullptr;
    void (*clear)(PackStream*) = nullptr;
};
InProcessRelay g_relay;

// The process's login ticket (SetLoginTicket), sent with every request.
std::mutex g_ticketLock;
// Shared by all connection objects of the process; read and written under g_ticketLock.
std::string g_ticket;

// Returns a copy made under the lock, so a request can use the ticket while another thread
// replaces it.
std::string LoginTicket()
{
    std::lock_guard<std::mutex> lk(g_ticketLock);
    return g_ticket;
}

// Runs a request on the relay of this process under the process's ticket;
// the reply is left uncompressed where the relay can (CallFuncLogin's
// stored 2), else stored.
void CallInProcess(PackStream& out, const BYTE* request, int length)
{
    // BindRelay must have returned true before this point, since callFunc is not tested here.
    if (g_relay.callLogin) {
        const std::string ticket = LoginTicket();
        g_relay.callLogin(&out, request, length, nullptr, 0, ticket.c_str(), 2);
    } else {
        g_relay.callFunc(&out, request, length);
    }
}

// An in-process reply's stream, handed back to the relay that filled it.
void ReleaseInProcessReply(void* stream)
{
    auto* out = static_cast<PackStream*>(stream);
    // The contents go back to the relay first, because it allocated them; only the PackStream
    // object itself was created by new in Transport.
    g_relay.clear(out);
    delete out;
}

// Loads the relay on the first call and reports whether it can be used. A failed load is not tried
// again, because the once flag counts the lambda as done even when it returned early.
bool BindRelay()
{
    std::call_once(g_relay.once, [] {
        HMODULE lib = LoadLibrary("SqlRelay.DLL");
        if (!lib)
            return;
        g_relay.callFunc = reinterpret_cast<int (*)(PackStream*, const BYTE*, int)>(GetProcAddress(lib, "CallFunc"));
        g_relay.callLogin = reinterpret_cast<decltype(g_relay.callLogin)>(GetProcAddress(lib, "CallFuncLogin"));
        g_relay.clear = reinterpret_cast<void (*)(PackStream*)>(GetProcAddress(lib, "ClearPackStream"));
    });
    // The clear function is as necessary as the call itself: without it a reply filled by the
    // relay could not be given back.
    return g_relay.callFunc && g_relay.clear;
}

// One checked out item of a reply: a resolved block (tables, arrays) or the
// item itself (integers, texts).
struct ReplyOut
{
    // Points into the reply buffer, so it is valid only until the reply is emptied or replaced by
    // the next call.
    const BYTE* item = nullptr;
    // Owned by the outs list until NextOut hands it over; FreeOuts releases what was not taken.
    void* block = nullptr;
    int cols = 0, rows = 0, nBin = 0;
    int* bin = nullptr;
};

// A text item as a C string: PIT_STRING whose last byte is its NUL, or PIT_NULL.
bool IsTextItem(const BYTE* item)
{
    const DWORD size = PackItemSize(item);
    const DWORD type = PackItemType(item);
    // An item has an 8-byte header, so the shortest text is 9 bytes, the header and a NUL. "abc"
    // takes 8 + 3 + 1 = 12 bytes and its NUL is item[11]. The NUL test is what lets later code use
    // the text as a C string.
    return (type == PIT_STRING && size >= 9 && item[size - 1] == 0) || (type == PIT_NULL && size == 12);
}

// A 12-byte by-value item of one of the types a result of kind none or
// integer is written with.
bool IsValueItem(const BYTE* item)
{
    const DWORD type = PackItemType(item);
    return PackItemSize(item) == 12 && (type == PIT_INT || type == PIT_NULL);
}

// Checks one out item of the expected kind and resolves tables and arrays;
// a PIT_NULL table or array is a NULL result, as the gateway writes one.
bool TakeOut(const BYTE* item, DWORD kind, ReplyOut& out)
{
    out = ReplyOut{};
    // Integers and texts are read from the item itself, so they leave block null; for those two
    // kinds a null block is no error.
    out.item = item;
    const DWORD type = PackItemType(item);
    switch (kind) {
    case PIT_INTREF: return type == PIT_INTREF && PackItemSize(item) == 12;
    case PIT_STRING: return IsTextItem(item);
    default: break;
    }
    // Accepted with block left null, which the caller sees as a NULL result rather than as a
    // malformed reply.
    if (type == PIT_NULL)
        return PackItemSize(item) == 12;
    if (type != kind)
        return false;
    if (kind == PIT_INT_ARRAY) {
        // An integer array has one dimension: its element count goes into cols, and rows is fixed
        // at 1.
        out.block = PackResolveInts(item, out.cols);
        out.rows = 1;
    } else {
        out.block = PackResolveCells(item, out.cols, out.rows, out.bin, out.nBin);
    }
    // For a table or array that is not PIT_NULL, a null block means that the data did not resolve,
    // and the whole reply is rejected.
    return out.block != nullptr;
}

// Largest decompressed reply a connection accepts unless told otherwise.
constexpr int kDefaultMaxReply = 256 << 20;

// Uses the steady clock, so a change of the system time can neither trigger nor hold back a
// keep-alive ping.
int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Where a light call of a lock-holding session goes: the transport of the
// object as it was when the locks were taken.
struct KeepAliveTarget
{
    // Values are held by copy, so that the thread never reads the owner's strings while the owner
    // changes them.
    bool http = false;
    std::string host, path, proxy, accessKey;
    int port = 80, proxyAccess = 0, connectMs = 10000;
    int handle = 0;
    std::string presence;  // a machine tag registered over the session, or empty
};

// The light call of a lock-holding session, or of one that registered a
// module session, when its owner is silent (its reply is not needed): its own
// request and connection, so it never meets a call of the object's owner.
class CKeepAlive
{
public:
    ~CKeepAlive() { Stop(); }

    // Starts the thread once; target is taken under the lock.
    // It pings while the session holds locks or a transaction, or has a
    // presence to keep.
    void Hold(const KeepAliveTarget& target, const std::atomic<int>* heldLocks, const std::atomic<int>* transDepth,
              std::atomic<int64_t>* lastSend, const std::atomic<int>* everyMs)
    {
        std::lock_guard<std::mutex> lk(m_lock);
        // The target is replaced even when the thread already runs, so a new session handle or
        // address is used from the next ping on.
        m_target = target;
        if (m_thread.joinable())
            return;
        // The thread keeps these pointers for its whole life, so what they point to must outlive
        // it. In Impl this holds because keepAlive is the last member and is therefore destroyed,
        // and its thread joined, first.
        m_thread = std::thread([this, heldLocks, transDepth, lastSend, everyMs] {
            Run(*heldLocks, *transDepth, *lastSend, *everyMs);
        });
    }
    // Ends the thread for good, since m_stop is never cleared. If a ping is under way, the join
    // waits for that ping to end.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lk(m_lock);
            // Set under the lock so that Run cannot test the flag and then start waiting between
            // this write and the notify.
            m_stop = true;
        }
        m_wake.notify_all();
        // Joined outside the lock, because Run has to take the lock again before it can leave.
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void Run(const std::atomic<int>& heldLocks, const std::atomic<int>& transDepth, std::atomic<int64_t>& lastSend,
             const std::atomic<int>& everyMs)
    {
        // Held for the whole loop except while waiting and while pinging.
        std::unique_lock<std::mutex> lk(m_lock);
        while (!m_stop) {
            // Read again in each round, so that SetLockKeepAlive works on a running thread.
            const int every = everyMs.load();
            // Wakes at a quarter of the interval, kept between 20 ms and 5 s: 30000 gives 7500 and
            // so 5000, 400 gives 100, and 40 gives 10 and so 20. With the default interval a ping
            // therefore starts about 30 to 35 seconds after the last send.
            m_wake.wait_for(lk, std::chrono::milliseconds(std::clamp(every / 4, 20, 5000)));
            const bool holding = heldLocks.load() > 0 || transDepth.load() > 0;
            // A ping needs the feature on, something to keep, a session, and silence for a full
            // interval. Requests of the owner set lastSend as well, so a busy owner causes no
            // pings.
            if (m_stop || every <= 0 || (!holding && m_target.presence.empty()) || m_target.handle == 0 ||
                NowMs() - lastSend.load() < every)
                continue;
            // The copy allows the lock to be dropped during the network call; otherwise HoldLocks
            // on the owner's thread would block until the ping was over.
            const KeepAliveTarget t = m_target;
            lk.unlock();
            // While locks or a transaction are held the tag is left out, which makes Ping send the
            // call that keeps the session in use; the presence call is for sessions holding
            // nothing.
            Ping(t, holding ? std::string() : t.presence, every);
            lk.lock();
            // Set whether or not the ping succeeded, so a gateway that does not answer is tried
            // once per interval and not at each wake-up.
            lastSend = NowMs();
        }
    }

    // A holder's call keeps its session in use; a presence call only says
    // that the client is still there.
    void Ping(const KeepAliveTarget& t, const std::string& presence, int every)
    {
        // Builds by hand the layout that Begin and Send produce, because the owner's request
        // buffer must not be touched from this thread.
        PackStream req;
        req.AppendText(presence.empty() ? "DBEGetDebugMode" : "DBESetPresence");
        req.AppendInt(PRK_INT);
        // The argument count includes the session handle: the handle alone, or handle, tag and
        // interval.
        req.AppendInt(presence.empty() ? 1 : 3);
        PackWriteValue(req, PIT_OUT | PIT_INTREF, static_cast<DWORD>(t.handle));
        if (!presence.empty()) {
            PackWriteString(req, presence.c_str());
            PackWriteValue(req, PIT_INT, static_cast<DWORD>(every));
        }
        // Ends the list of calls; a 1 here would announce a follow-up call, as in FollowUp.
        req.AppendByte(0);
        if (!req.Compress(t.http ? PACK_LEVEL_AUTO : PACK_STORED))
            return;
        if (t.http) {
            // No request id (nothing to resend), a reply of a few bytes and a
            // short transfer, so that the owner's end never waits long for it.
            const std::string noId;
            HttpPostRequest p{t.host, t.path, t.port, t.proxyAccess, t.proxy, t.accessKey, noId,
                              t.connectMs, 10000, 4096};
            std::vector<BYTE> body;
            std::string why;
            // The outcome is ignored. Whether the session still exists is found out by the owner's
            // next call.
            m_conn.Post(p, req.CompressedData(), req.CompressedLength(), body, why);
        } else if (BindRelay()) {
            PackStream out;
            CallInProcess(out, req.CompressedData(), req.CompressedLength());
            // Frees only the contents; the stream object is on this stack.
            g_relay.clear(&out);
        }
    }

    // Protects m_stop and m_target.
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stop = false;
    KeepAliveTarget m_target;
    // Used by the thread alone, so it needs no lock.
    CHttpConnection m_conn;
};

}  // namespace

struct CSQLDB::Impl
{
    // 0 means no session. It is set by Open from the result of DBECreateDB, and cleared when a
    // reply reports the session as lost or the address changes.
    int handle = 0;
    // Result of the last answered call that returned a value and not a text; a failed call leaves
    // the older value here, so test Send first.
    int lastInt = 0;
    // Points into reply and dies with it, which is why GetErrorInfo and CallDllFunc copy the text
    // before returning.
    const char* lastText = nullptr;
    // Offset of the session handle item in req, kept so that Aside can write a new handle into a
    // request that is already built.
    size_t handlePos = 0;
    DWORD returnKind = PRK_INT;
    int proxyAccess = 0;
    // True while a callback runs. Calls sent in that time get one try and start no callbacks,
    // which keeps retries from nesting.
    bool inRetry = false;
    std::atomic<int> heldLocks{0};   // read by the keep-alive thread
    std::atomic<int> transDepth{0};  // BeginTrans not yet ended; read by it too
    RetryOpenFunc openFn = DefaultOpen;
    RetryConnectFunc connectFn = DefaultConnect;
    RetryLockFunc lockFn = DefaultLock;
    std::string url, host, path = "/", proxy;
    int port = 80;
    bool http = false;
    std::string errorText, dllText;
    // Database, user, password and options of the last Open that named a database.
    std::string cached[4];
    PackStream req;
    PackReader reply;
    std::vector<ReplyOut> outs;
    size_t nextOut = 0;
    // Returned by GetTransportError and cleared again by a call that succeeds.
    std::string failure;  // why the last call got no usable reply
    CHttpConnection conn;
    std::string accessKey;
    int connectMs = 10000, transferMs = 600000;
    int maxReply = kDefaultMaxReply;
    // Lives across the tries of one Send, so the same call can be sent again under the same id.
    std::string requestId;
    uint64_t clientId = 0;
    uint64_t counter = 0;
    int wireRequest = 0, wireReply = 0;
    long long requests = 0;
    int lockWaitMs = 0;    // SetLockWait
    int sendLockWait = 0;  // of the request being sent
    // Zero or less turns pings off and also makes SetPresence refuse.
    std::atomic<int> keepAliveMs{30000};
    std::atomic<int64_t> lastSend{0};
    std::vector<std::string> presence;  // SetPresence, sent again after a re-open
    // Must stay the last member: its destructor joins the thread, which reads heldLocks,
    // transDepth, lastSend and keepAliveMs above.
    CKeepAlive keepAlive;

    ~Impl() { FreeOuts(); }

    // Keeps the session alive while it holds locks or a transaction and its
    // owner is silent (the gateway ends a silent holder's session).
    void HoldLocks()
    {
        // Without a session there is nothing to ping; a thread that is already running then keeps
        // its former target.
        if (keepAliveMs.load() <= 0 || handle == 0)
            return;
        KeepAliveTarget t;
        t.http = http;
        t.host = host;
        t.path = path;
        t.proxy = proxy;
        t.accessKey = accessKey;
        t.port = port;
        t.proxyAccess = proxyAccess;
        t.connectMs = connectMs;
        t.handle = handle;
        // One tag is enough for the ping; the whole list is registered again only by Open.
        t.presence = presence.empty() ? std::string() : presence.front();
        keepAlive.Hold(t, &heldLocks, &transDepth, &lastSend, &keepAliveMs);
    }

    void NewRequestId()
    {
        // 40 bytes suffice: 16 hex digits, a dash, at most 20 decimal digits and the NUL make 38.
        // Client id 0x1f and a first request give 000000000000001f-1.
        char id[40];
        std::snprintf(id, sizeof id, "%016llx-%llu", static_cast<unsigned long long>(clientId),
                      static_cast<unsigned long long>(++counter));
        requestId = id;
    }

    // Starts a new request, discarding the old one. argc counts the session handle written here,
    // so the caller must append exactly argc - 1 more arguments before Send.
    void Begin(const char* name, DWORD rk, int argc)
    {
        req.Clear();
        req.AppendText(name);
        req.AppendInt(rk);
        req.AppendInt(static_cast<DWORD>(argc));
        returnKind = rk;
        // Must be taken before the handle item is written, since Aside patches relative to the
        // start of that item.
        handlePos = req.Length();
        PackWriteValue(req, PIT_OUT | PIT_INTREF, static_cast<DWORD>(handle));
    }

    // Adds a second call to the same request, to run after the first. The numbers are zero-based
    // argument positions of the first call: in {0, 2}, 0 is the session handle and 2 the out table
    // to release. It has to come after all arguments of the first call.
    void FollowUp(const char* name, std::initializer_list<int> args)
    {
        req.AppendByte(1);
        req.AppendText(name);
        req.AppendInt(PRK_NONE);
        req.AppendInt(static_cast<DWORD>(args.size()));
        for (int a : args)
            req.AppendInt(static_cast<DWORD>(a));
    }

    // Records the reason and returns false, so that a check can end with a single return
    // statement.
    bool Fail(std::string why)
    {
        failure = std::move(why);
        return false;
    }

    // Inflates a received reply into the reader, within ceiling (0: none).
    bool Inflate(const BYTE* bytes, size_t n, int ceiling)
    {
        // Checked apart from Fill to tell an empty reply from a damaged one in the error text.
        if (n == 0)
            return Fail("网关的回复为空");
        int status = 0;
        // Fill takes an int length, so a larger size is refused before the cast could change it.
        if (n > 0x7fffffff || !reply.Fill(bytes, static_cast<int>(n), ceiling, &status))
            return Fail(status == -4 ? "网关的回复解压后超过 " + std::to_string(maxReply) + " 字节的上限"
                                     : std::string("网关的回复无法解压"));
        return true;
    }

    // A request that stays in the process is stored, not deflated.
    int WireLevel() const { return http ? PACK_LEVEL_AUTO : PACK_STORED; }

    bool Transport()
    {
        // From here on, lastText and item pointers of the previous call are no longer valid.
        reply.Empty();
        ++requests;
        // Stamped at the start of the transfer, so the silence seen by the keep-alive thread is
        // counted from the sending and not from the reply.
        lastSend = NowMs();
        wireRequest = req.CompressedLength();
        wireReply = 0;
        if (http) {
            // The limit on the compressed body allows for data that does not shrink: with the
            // default of 268435456 bytes it is 268435456 + 4194304 + 4096 = 272633856. The exact
            // limit on the content is applied by Inflate.
            std::vector<BYTE> body;
            // A compressed reply is never much larger than what it inflates to.
            const size_t maxBody = static_cast<size_t>(maxReply) + static_cast<size_t>(maxReply) / 64 + 4096;
            // Read for each transfer, so a retry after a new login already carries the new ticket.
            const std::string ticket = LoginTicket();
            HttpPostRequest p{host, path, port, proxyAccess, proxy, accessKey,
                              requestId, connectMs, transferMs, maxBody, sendLockWait, ticket};
            std::string why;
            if (!conn.Post(p, req.CompressedData(), req.CompressedLength(), body, why))
                return Fail(why);
            wireReply = static_cast<int>(body.size());
            return Inflate(body.data(), body.size(), maxReply);
        }
        if (!BindRelay())
            return Fail("无法加载 SqlRelay");
        // The reply stays in the relay's stream, read in place until the
        // reader lets it go; a relay that compressed it is inflated as
        // before. The relay of this process is the program's own code: no
        // ceiling.
        auto* out = new PackStream;
        CallInProcess(*out, req.CompressedData(), req.CompressedLength());
        // Content without a compressed form means that the relay left the reply plain, so it can
        // be read in place with no copy.
        if (out->CompressedLength() == 0 && out->Length() > 0) {
            wireReply = static_cast<int>(std::min<size_t>(out->Length(), 0x7fffffff));
            // Ownership of out passes to the reader, which calls ReleaseInProcessReply when it
            // lets the data go; deleting it here would leave the items dangling.
            reply.Attach(out->Data(), out->Length(), ReleaseInProcessReply, out);
            return true;
        }
        wireReply = out->CompressedLength();
        const bool ok = Inflate(out->CompressedData(), static_cast<size_t>(out->CompressedLength()), 0);
        // Fill has finished with the compressed bytes, so the stream can be released at once. This
        // path also takes a wholly empty reply, which Inflate turns into a failure.
        ReleaseInProcessReply(out);
        return ok;
    }

    // Runs a callback with the request and its reply set aside; the callback
    // may send calls of its own. patch: write the (new) session handle into
    // the request.
    template <class F>
    int Aside(bool patch, F&& callback)
    {
        // The bytes include the closing 0 that Send has already appended, so the restored request
        // is complete and must not be terminated again.
        std::vector<BYTE> copy(req.Data(), req.Data() + req.Length());
        const size_t pos = handlePos;
        const DWORD rk = returnKind;
        PackReader kept;
        // Swapped out rather than dropped: when the open callback declines a retry, Send goes on
        // reading this very reply through pointers it already holds.
        kept.Swap(reply);
        inRetry = true;
        req.Clear();
        const int r = callback();
        // Drops out items left by calls of the callback; they belong to the reply that the next
        // line puts away.
        FreeOuts();
        reply.Swap(kept);
        req.Clear();
        req.Append(copy.data(), copy.size());
        handlePos = pos;
        returnKind = rk;
        // The value follows the 8-byte item header, so for a handle item at offset 30 the four
        // bytes at 38 are replaced.
        if (patch)
            req.PatchInt(pos + 8, static_cast<DWORD>(handle));
        // Calls made by the callback have overwritten the compressed form, and a patched handle
        // changes it as well.
        req.Compress(WireLevel());
        inRetry = false;
        return r;
    }

    // Releases blocks that no caller has taken. Blocks handed out by NextOut are not affected,
    // because their entry was set to null.
    void FreeOuts()
    {
        for (ReplyOut& o : outs)
            PackFreeCells(o.block);
        outs.clear();
        nextOut = 0;
    }

    // The result and session items at the head of the reply; false when
    // either is missing or malformed.
    bool ReadHead(const BYTE*& res, int& hv)
    {
        const BYTE* h = nullptr;
        if (!reply.ReadItem(res) || !reply.ReadItem(h))
            return Fail("网关的回复缺少结果项或会话项");
        // The expected form depends on what Begin asked for; a text result and a by-value result
        // are never accepted in place of each other.
        if (!(returnKind == PRK_TEXT ? IsTextItem(res) : IsValueItem(res)))
            return Fail("网关的回复的结果项格式错误");
        if (PackItemType(h) != PIT_INTREF || PackItemSize(h) != 12)
            return Fail("网关的回复的会话项格式错误");
        // Send treats 0 as a lost session and 1 as a busy engine. Other values are not stored: the
        // handle is changed by Open, not by replies.
        hv = static_cast<int>(PackItemValue(h));
        return true;
    }

    // Checks and resolves the out items that follow the head, one per kind.
    // A reply that ends after a negative integer result is a call the
    // gateway refused: it carries no out items, and its results are NULL.
    bool ReadOuts(std::initializer_list<DWORD> kinds, const BYTE* res)
    {
        FreeOuts();
        // A result of -1 with nothing after the head is accepted with an empty outs list. NextOut
        // then returns empty entries, and a query ends with null cells and 0 rows. With a result
        // of 0 or more the same reply is an error.
        if (kinds.size() > 0 && reply.AtEnd() && returnKind == PRK_INT && static_cast<int>(PackItemValue(res)) < 0)
            return true;
        int k = 0;
        for (DWORD kind : kinds) {
            ++k;
            const BYTE* item = nullptr;
            ReplyOut o;
            if (!reply.ReadItem(item)) {
                FreeOuts();
                return Fail("网关的回复缺少第 " + std::to_string(k) + " 个输出项");
            }
            const bool ok = TakeOut(item, kind, o);
            // Stored before ok is tested, so that FreeOuts covers this item together with the
            // earlier ones.
            outs.push_back(o);
            if (!ok) {
                FreeOuts();
                return Fail("网关的回复的第 " + std::to_string(k) + " 个输出项格式错误");
            }
        }
        return true;
    }

    // Sends the request with the retry loop. outKinds: the kinds of the out
    // items the reply carries after the result and the session handle; a
    // reply whose items do not check is no usable reply.
    bool Send(CSQLDB* self, std::initializer_list<DWORD> outKinds = {})
    {
        FreeOuts();
        failure.clear();
        // Closes the call list. It stands outside the loop because a retry reuses the same bytes.
        req.AppendByte(0);
        if (!req.Compress(WireLevel()))
            return Fail("请求无法压缩");
        // Drawn once before the loop; going round after a transport failure does not draw another.
        NewRequestId();
        int attempts = 0;
        // Once the engine was busy, the callback hears (reason 2) when the
        // call ends, answered or given up, so that its wait can end.
        bool busy = false;
        // Reports the end of a wait, once and only after a busy reply: a callback may see the
        // reasons 1, 1, 2. It runs outside Aside while res still points into the reply, so the
        // callback must not send calls for reason 2.
        const auto waitOver = [&] {
            if (busy && openFn)
                openFn(self, heldLocks, 2, attempts);
            busy = false;
        };
        for (;;) {
            const BYTE* res = nullptr;
            int hv = 0;
            if (Transport() && ReadHead(res, hv)) {
                // Cleared before the callback runs, since Open creates a new session only when the
                // handle is 0.
                if (hv == 0)
                    handle = 0;
                // A nested call skips this and takes the reply as it is; otherwise an Open inside
                // the callback could start the callback again.
                if ((hv == 0 || hv == 1) && openFn && !inRetry) {
                    ++attempts;
                    busy = busy || hv == 1;
                    // Taken beforehand because Open sets heldLocks to 0 for a new session; the
                    // callback is to hear how many locks were held when the reply came.
                    const int held = heldLocks;
                    // Nonzero sends the request again with the current handle patched in. Zero
                    // accepts the present reply as the answer, and control falls through to the
                    // normal reading.
                    if (Aside(true, [&] { return openFn(self, held, hv, attempts); })) {
                        NewRequestId();  // a new request, not a resend of the old one
                        continue;
                    }
                }
                waitOver();
                // A failure here is handled like a lost reply: control drops out of the block to
                // the reconnect path below.
                if (ReadOuts(outKinds, res)) {
                    if (PackItemType(res) & PIT_BYPTR) {
                        // Skips the 8-byte header. ReadHead has already made sure that a text
                        // result ends in a NUL.
                        lastText = reinterpret_cast<const char*>(res + 8);
                    } else {
                        lastText = nullptr;
                        lastInt = static_cast<int>(PackItemValue(res));
                    }
                    // Earlier tries of this call may have left a reason behind.
                    failure.clear();
                    return true;
                }
            }
            // Reached when the transfer failed or the reply was unusable; nothing may point into
            // the rejected reply any more.
            reply.Empty();
            // With no callback, or inside one, the first failure is final, and failure still holds
            // its reason.
            if (!connectFn || inRetry) {
                waitOver();
                return false;
            }
            ++attempts;
            // The handle is not patched here: the same request goes out again, so that it counts
            // as a resend and not as a new call.
            if (!Aside(false, [&] { return connectFn(self, attempts); })) {
                waitOver();
                return false;
            }
        }
    }

    // Callers that cannot use an error code pass their own fallback, as GetDebugMode does with 0.
    int SendInt(CSQLDB* self, int fail = SQLDB_E_NOREPLY) { return Send(self) ? lastInt : fail; }

    // Records a machine tag as present on the gateway session (1: recorded).
    int SendPresence(CSQLDB* self, const std::string& tag)
    {
        Begin("DBESetPresence", PRK_INT, 3);
        PackWriteString(req, tag.c_str());
        PackWriteValue(req, PIT_INT, static_cast<DWORD>(keepAliveMs.load()));
        return SendInt(self, 0) == 1 ? 1 : 0;
    }

    // The next out item of the reply, checked by Send; its block now
    // belongs to the caller.
    ReplyOut NextOut()
    {
        // A refused call has no out items, so callers must expect a null item and a null block
        // even after Send returned true.
        if (nextOut >= outs.size())
            return {};
        ReplyOut o = outs[nextOut];
        // Gives up ownership; without this the next FreeOuts would free a block that the caller
        // still uses.
        outs[nextOut++].block = nullptr;
        return o;
    }

    // Sends a call whose one out item is the id of the row it made: the
    // call's result, newId set when it succeeded.
    int SendForId(CSQLDB* self, int& newId)
    {
        if (!Send(self, {PIT_INTREF}))
            return SQLDB_E_NOREPLY;
        const BYTE* out = NextOut().item;
        // newId keeps the caller's value unless the result is 0, so it means something only after
        // success.
        if (lastInt == 0 && out)
            newId = static_cast<int>(PackItemValue(out));
        return lastInt;
    }

    // The next out table or array; NULL for a NULL result.
    void* NextCells(int& cols, int& rows, int*& bin, int& nBin)
    {
        const ReplyOut o = NextOut();
        cols = o.cols;
        rows = o.rows;
        bin = o.bin;
        nBin = o.nBin;
        return o.block;
    }
};

CSQLDB::CSQLDB() : m_pImpl(new Impl())
{
    uint64_t r = 0;
    // If the system gives fewer bytes than asked for, the object's address combined with the
    // process id still tells concurrent clients apart.
    if (getrandom(&r, sizeof r, 0) != static_cast<ssize_t>(sizeof r))
        r = reinterpret_cast<uintptr_t>(this) ^ static_cast<uint64_t>(getpid());
    m_pImpl->clientId = r;
}

CSQLDB::~CSQLDB()
{
    // The thread has to be gone before the session is ended, so that no ping is sent for a
    // destroyed session.
    m_pImpl->keepAlive.Stop();
    if (m_pImpl->handle != 0) {
        m_pImpl->connectFn = nullptr;  // the end of a session is not retried
        m_pImpl->openFn = nullptr;
        m_pImpl->Begin("DBEDestoryDB", PRK_INT, 1);
        m_pImpl->Send(this);
    }
    delete m_pImpl;
}

int CSQLDB::GetSessionHandle() const { return m_pImpl->handle; }
long long CSQLDB::GetRequestCount() const { return m_pImpl->requests; }
// Sizes of the last transfer as sent and received. The reply size is 0 when nothing arrived.
void CSQLDB::GetWireBytes(int& request, int& reply) const
{
    request = m_pImpl->wireRequest;
    reply = m_pImpl->wireReply;
}

int CSQLDB::Open(const char* db, const char* user, const char* pwd, const char* options)
{
    Impl& d = *m_pImpl;
    if (d.handle == 0) {
        // Locks belong to a session, so those of a lost one are gone.
        d.heldLocks = 0;
        d.Begin("DBECreateDB", PRK_INT, 1);
        // The result of this call is the new handle, and 0 means that no session was made.
        if (!d.Send(this) || d.lastInt == 0)
            return SQLDB_E_NOREPLY;
        d.handle = d.lastInt;
    }
    // An empty database name keeps the cached values. After Open("a", "u", "p", null), an Open
    // with four nulls sends a, u, p and an empty text again.
    if (db && *db) {
        const char* v[4] = {db, user, pwd, options};
        for (int i = 0; i < 4; ++i)
            d.cached[i] = v[i] ? v[i] : "";
    }
    d.Begin("DBEOpen", PRK_INT, 5);
    for (const std::string& s : d.cached)
        PackWriteString(d.req, s.c_str());
    const int r = d.SendInt(this);
    // A session opened again (after a gateway restart) is still the
    // registered modules' session.
    if (r == 0 && !d.presence.empty()) {
        // Copied because SendPresence can run callbacks, and one that calls SetPresence could
        // reallocate the list during the loop.
        const std::vector<std::string> tags = d.presence;
        for (const std::string& tag : tags)
            d.SendPresence(this, tag);
        // Gives the keep-alive thread the handle of the new session in place of the old one.
        d.HoldLocks();
    }
    return r;
}

int CSQLDB::SetPresence(const char* tag)
{
    Impl& d = *m_pImpl;
    // Presence is kept only over HTTP, and only with pings on, because the ping is what renews it.
    if (!d.http || !tag || !*tag || d.keepAliveMs.load() <= 0)
        return 0;
    // The list holds a tag once, however often it is set; the call below is sent each time.
    if (std::find(d.presence.begin(), d.presence.end(), tag) == d.presence.end())
        d.presence.emplace_back(tag);
    const int r = d.SendPresence(this, tag);
    d.HoldLocks();
    return r;
}

#define SIMPLE_INT(method, name)          \
    int CSQLDB::method()                  \
    {                                     \
        m_pImpl->Begin(name, PRK_INT, 1); \
        return m_pImpl->SendInt(this);    \
    }
SIMPLE_INT(Close, "DBEClose")
SIMPLE_INT(GetErrorCode, "DBEGetErrorCode")
#undef SIMPLE_INT

int CSQLDB::GetUseTransact()
{
    m_pImpl->Begin("DBEGetUseTransact", PRK_INT, 1);
    return m_pImpl->SendInt(this, 0);
}

int CSQLDB::GetDebugMode()
{
    m_pImpl->Begin("DBEGetDebugMode", PRK_INT, 1);
    return m_pImpl->SendInt(this, 0);
}

void CSQLDB::SetDebugMode(int mode)
{
    m_pImpl->Begin("DBESetDebugMode", PRK_INT, 2);
    PackWriteValue(m_pImpl->req, PIT_INT, static_cast<DWORD>(mode));
    m_pImpl->Send(this);
}

// Asks the gateway for its error text. The pointer stays valid until the next GetErrorInfo on this
// object; a missing reply gives an empty text, and GetTransportError then has the reason.
const char* CSQLDB::GetErrorInfo()
{
    Impl& d = *m_pImpl;
    d.Begin("DBEGetErrorInfo", PRK_TEXT, 1);
    d.errorText = d.Send(this) && d.lastText ? d.lastText : "";
    return d.errorText.c_str();
}

void CSQLDB::SetRetryOpenFunc(void* fn) { m_pImpl->openFn = reinterpret_cast<RetryOpenFunc>(fn); }
// Passing null makes Send give up after the first failed transfer.
void CSQLDB::SetRetryConnectFunc(void* fn) { m_pImpl->connectFn = reinterpret_cast<RetryConnectFunc>(fn); }
void CSQLDB::SetRetryLockFunc(void* fn) { m_pImpl->lockFn = reinterpret_cast<RetryLockFunc>(fn); }

// Ends the session at the old address and splits the new one. An empty or null url selects the
// relay in this process.
void CSQLDB::SetUrl(const char* url)
{
    Impl& d = *m_pImpl;
    if (d.handle != 0) {
        d.Begin("DBEDestoryDB", PRK_INT, 1);
        const bool was = d.inRetry;
        d.inRetry = true;  // the old gateway may be gone: one try only
        d.Send(this);
        d.inRetry = was;
        d.handle = 0;
    }
    // Must come after the closing call above, which still travels over the old connection.
    d.conn.Reset();  // a kept connection belongs to the old address
    d.url = url ? url : "";
    d.http = !d.url.empty();
    d.host.clear();
    d.path = "/";
    d.port = 80;
    if (!d.http)
        return;
    std::string rest = d.url;
    if (const size_t s = rest.find("://"); s != std::string::npos)
        rest = rest.substr(s + 3);
    // Without a slash the whole rest is host and port, and the path stays "/". For example,
    // gate:8080/sql gives host gate, port 8080 and path /sql.
    const size_t slash = rest.find('/');
    std::string hostport = rest.substr(0, slash);
    if (slash != std::string::npos)
        d.path = rest.substr(slash);
    // A closing bracket marks a host that contains colons itself, so it is not split at the last
    // one.
    if (const size_t colon = hostport.rfind(':'); colon != std::string::npos && hostport.find(']') == std::string::npos) {
        d.port = std::atoi(hostport.c_str() + colon + 1);
        hostport.resize(colon);
    }
    d.host = hostport;
}

const char* CSQLDB::GetUrl() { return m_pImpl->url.c_str(); }

// Proxy address and mode are overwritten by each call, while the access key changes only if the
// text contains one; a key given to SetAccessKey therefore survives a text without it.
void CSQLDB::SetProxyInfo(const char* info)
{
    const std::string s = info ? info : "";
    constexpr mx::OptionSplit split = mx::OptionSplit::KeepDoubled;
    m_pImpl->proxy = mx::OptionValue(s, "PROXYSERVER", split);
    m_pImpl->proxyAccess = std::atoi(mx::OptionValue(s, "PROXYACCESS", split).c_str());
    if (std::optional<std::string> key = mx::FindOption(s, "ACCESSKEY", split))
        m_pImpl->accessKey = std::move(*key);
}

void CSQLDB::SetAccessKey(const char* key) { m_pImpl->accessKey = key ? key : ""; }

void CSQLDB::SetMaxReplyBytes(int bytes) { m_pImpl->maxReply = bytes > 0 ? bytes : kDefaultMaxReply; }

const char* CSQLDB::GetTransportError() const { return m_pImpl->failure.c_str(); }

void CSQLDB::SetLockWait(int ms) { m_pImpl->lockWaitMs = ms > 0 ? ms : 0; }
// Both are needed: the wait is carried in an HTTP header, so the in-process relay does not receive
// it.
bool CSQLDB::LockWaitsOnGateway() { return m_pImpl->lockWaitMs > 0 && !m_pImpl->url.empty(); }
void CSQLDB::SetLockKeepAlive(int ms) { m_pImpl->keepAliveMs = ms; }

void CSQLDB::SetTimeouts(int connectMs, int transferMs)
{
    m_pImpl->connectMs = connectMs;
    m_pImpl->transferMs = transferMs;
}

const char* CSQLDB::CallDllFunc(const char* dll, const char* function, const char* param)
{
    Impl& d = *m_pImpl;
    d.Begin("DBECallDllFunc", PRK_TEXT, 4);
    PackWriteString(d.req, dll);
    PackWriteString(d.req, function);
    PackWriteString(d.req, param);
    d.dllText = d.Send(this) && d.lastText ? d.lastText : "";
    return d.dllText.c_str();
}

// Returns the number of locks taken, or 0 when the lock callback gives up.
int CSQLDB::Lock(const char* tables, int mode, int reserved)
{
    Impl& d = *m_pImpl;
    for (int tries = 1;; ++tries) {
        // Built anew for each try, since Send has closed the previous request and a callback may
        // have used the buffer.
        d.Begin("DBELock", PRK_INT, 4);
        PackWriteString(d.req, tables);
        PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(mode));
        PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(reserved));
        d.sendLockWait = d.lockWaitMs;
        const bool sent = d.Send(this);
        // Cleared at once, so that later calls do not carry the lock wait.
        d.sendLockWait = 0;
        if (sent && d.lastInt != 0) {
            d.heldLocks += d.lastInt;
            d.HoldLocks();
            return d.lastInt;
        }
        // A refused lock and a missing reply both end up here. No request is pending at this
        // point, so the callback may send calls of its own.
        if (!d.lockFn || !d.lockFn(this, tables, tries))
            return 0;
    }
}

int CSQLDB::UnLock(const char* tables, int mode)
{
    Impl& d = *m_pImpl;
    d.Begin("DBEUnLock", PRK_INT, 3);
    PackWriteString(d.req, tables);
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(mode));
    // Without a reply the count stays as it was, and the pings continue for locks that may still
    // be held.
    if (!d.Send(this))
        return 0;
    // A negative result ends all locks of the session; otherwise it is the number released, so 3
    // held and a result of 2 leave 1.
    if (d.lastInt < 0)
        d.heldLocks = 0;
    else
        d.heldLocks -= d.lastInt;
    return d.lastInt;
}

namespace {
// A null array is sent as an empty one, whatever count says.
int CountOf(const tagVARIANT** values, int count) { return values ? count : 0; }
}  // namespace

namespace {
int Insert(CSQLDB* self, CSQLDB::Impl& d, const char* fn, const char* table, const tagVARIANT** values, int count)
{
    d.Begin(fn, PRK_INT, 3);
    PackWriteString(d.req, table);
    PackWriteVariantArray(d.req, CountOf(values, count), values);
    return d.SendInt(self);
}
}  // namespace

int CSQLDB::AddNew(const char* table, const tagVARIANT** values, int count)
{
    return Insert(this, *m_pImpl, "DBEAddNew", table, values, count);
}

int CSQLDB::AddNewSkipID(const char* table, const tagVARIANT** values, int count)
{
    return Insert(this, *m_pImpl, "DBEAddNewSkipID", table, values, count);
}

int CSQLDB::AddNewCounted(const char* table, const tagVARIANT** values, int count, const char* counterTable,
                          const char* counterColumn, const char* counterWhere, int& newId)
{
    Impl& d = *m_pImpl;
    d.Begin("DBEAddNewCounted", PRK_INT, 7);
    PackWriteString(d.req, table);
    PackWriteVariantArray(d.req, CountOf(values, count), values);
    PackWriteString(d.req, counterTable);
    PackWriteString(d.req, counterColumn);
    PackWriteString(d.req, counterWhere);
    PackWriteValue(d.req, PIT_OUT | PIT_INTREF, static_cast<DWORD>(newId));
    // The id comes back through newId only when the result is 0.
    return d.SendForId(this, newId);
}

int CSQLDB::Delete(const char* table, const char* where)
{
    Impl& d = *m_pImpl;
    d.Begin("DBEDelete", PRK_INT, 3);
    PackWriteString(d.req, table);
    PackWriteString(d.req, where);
    return d.SendInt(this);
}

int CSQLDB::Edit(const char* table, const char* where, const tagVARIANT** values, const char** fields, int count)
{
    Impl& d = *m_pImpl;
    d.Begin("DBEEdit", PRK_INT, 5);
    PackWriteString(d.req, table);
    PackWriteString(d.req, where);
    PackWriteVariantArray(d.req, CountOf(values, count), values);
    // Values and column names share one count, and each array falls back to 0 on its own when its
    // pointer is null.
    PackWriteStringArray(d.req, fields ? count : 0, fields);
    return d.SendInt(this);
}

int CSQLDB::EditBySQL(const char* table, const char* where, const char* assignments)
{
    Impl& d = *m_pImpl;
    d.Begin("DBEEditBySQL", PRK_INT, 4);
    PackWriteString(d.req, table);
    PackWriteString(d.req, where);
    PackWriteString(d.req, assignments);
    return d.SendInt(this);
}

int CSQLDB::ExecuteSQL(const char* sql)
{
    Impl& d = *m_pImpl;
    d.Begin("DBEExecuteSQL", PRK_INT, 2);
    PackWriteString(d.req, sql);
    return d.SendInt(this);
}

void CSQLDB::BeginTrans(const char* name)
{
    Impl& d = *m_pImpl;
    d.Begin("DBEBeginTrans", PRK_NONE, 2);
    PackWriteString(d.req, name);
    d.Send(this);
    // Counted without regard to the outcome, as this call has no result to test. The count makes
    // the keep-alive thread treat the session as a holder.
    ++d.transDepth;
    d.HoldLocks();
}

int CSQLDB::SkipFreedPageWipe()
{
    m_pImpl->Begin("DBESkipFreedPageWipe", PRK_INT, 1);
    return m_pImpl->SendInt(this);
}

int CSQLDB::RefreshStatistics(const char* tables)
{
    Impl& d = *m_pImpl;
    d.Begin("DBERefreshStatistics", PRK_INT, 2);
    PackWriteString(d.req, tables);
    return d.SendInt(this);
}

int CSQLDB::CommitTrans(const char* name)
{
    Impl& d = *m_pImpl;
    d.Begin("DBECommitTrans", PRK_INT, 2);
    PackWriteString(d.req, name);
    const int r = d.SendInt(this);
    // Lowered whatever the result is, but never below 0, so an extra commit does no harm to the
    // count.
    if (d.transDepth > 0)
        --d.transDepth;
    return r;
}

void CSQLDB::Rollback()
{
    m_pImpl->Begin("DBERollback", PRK_NONE, 1);
    m_pImpl->Send(this);
    // One rollback ends the count at all levels, while CommitTrans lowers it by one.
    m_pImpl->transDepth = 0;
}

namespace {

// Sends a query whose third item is an out table, then hands back its block.
// keepEmpty: line and table-list results always keep their block.
template <class Cell>
int Query(CSQLDB* self, CSQLDB::Impl& d, const char* fn, const char* release, DWORD placeholder, const char* sql,
          Cell**& cells, int& cols, int& rows, bool keepEmpty)
{
    cells = nullptr;
    rows = 0;
    d.Begin(fn, PRK_INT, 3);
    PackWriteString(d.req, sql);
    PackWritePlaceholder(d.req, placeholder);
    // The release travels in the same request, so the gateway's buffer is freed without a second
    // round trip. Position 2 is the table, after the handle and the SQL text.
    d.FollowUp(release, {0, 2});
    // The expected kind is the placeholder without its out flag.
    if (!d.Send(self, {placeholder & ~PIT_OUT})) {
        cols = 0;
        return SQLDB_E_NOREPLY;
    }
    int* bin;
    int nBin;
    void* block = d.NextCells(cols, rows, bin, nBin);
    // An empty table is freed here and reported as null cells and 0 rows, but cols is kept: 5
    // columns without rows still give cols 5.
    if (block && !keepEmpty && (cols == 0 || rows == 0)) {
        PackFreeCells(block);
        block = nullptr;
        rows = 0;
    }
    // The caller owns the block from here on and returns it through ReleaseBuffer.
    cells = static_cast<Cell**>(block);
    if (!block)
        rows = 0;
    return d.lastInt;
}

}  // namespace

int CSQLDB::GetData(const char* sql, char**& cells, int& cols, int& rows)
{
    return Query(this, *m_pImpl, "DBEGetDataB", "DBEReleaseBufferB", PIT_OUT | PIT_STRING_TABLE, sql, cells, cols, rows,
                 false);
}

int CSQLDB::GetData(const char* sql, tagVARIANT**& cells, int& cols, int& rows)
{
    return Query(this, *m_pImpl, "DBEGetDataA", "DBEReleaseBufferA", PIT_OUT | PIT_VARIANT_TABLE, sql, cells, cols,
                 rows, false);
}

int CSQLDB::GetDataWithTitle(const char* sql, char**& cells, int& cols, int& rows)
{
    return Query(this, *m_pImpl, "DBEGetDataWithTitle", "DBEReleaseBufferB", PIT_OUT | PIT_STRING_TABLE, sql, cells,
                 cols, rows, false);
}

int CSQLDB::GetLineData(const char* sql, char**& values, int& count)
{
    int rows = 0;
    // The values of the line are the columns of the table, so count receives cols and the row
    // count is dropped.
    return Query(this, *m_pImpl, "DBEGetLineDataB", "DBEReleaseBufferB", PIT_OUT | PIT_STRING_TABLE, sql, values,
                 count, rows, true);
}

int CSQLDB::GetLineData(const char* sql, tagVARIANT**& values, int& count)
{
    int rows = 0;
    return Query(this, *m_pImpl, "DBEGetLineDataA", "DBEReleaseBufferA", PIT_OUT | PIT_VARIANT_TABLE, sql, values,
                 count, rows, true);
}

int CSQLDB::GetData(const char* sql, char**& cells, int& cols, int& rows, int& inout, int a, int b)
{
    Impl& d = *m_pImpl;
    cells = nullptr;
    rows = 0;
    d.Begin("DBEGetDataC", PRK_INT, 6);
    PackWriteString(d.req, sql);
    PackWritePlaceholder(d.req, PIT_OUT | PIT_STRING_TABLE);
    PackWriteValue(d.req, PIT_OUT | PIT_INTREF, static_cast<DWORD>(inout));
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(a));
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(b));
    d.FollowUp("DBEReleaseBufferB", {0, 2});
    if (!d.Send(this, {PIT_STRING_TABLE, PIT_INTREF})) {
        cols = 0;
        inout = 0;
        return SQLDB_E_NOREPLY;
    }
    int* bin;
    int nBin;
    void* block = d.NextCells(cols, rows, bin, nBin);
    if (block && (cols == 0 || rows == 0)) {
        PackFreeCells(block);
        block = nullptr;
    }
    if (!block)
        rows = 0;
    cells = static_cast<char**>(block);
    // The integer follows the table in the reply, so it has to be taken after NextCells.
    const BYTE* io = d.NextOut().item;
    inout = io ? static_cast<int>(PackItemValue(io)) : 0;
    return d.lastInt;
}

int CSQLDB::GetData(const char* sql, char**& cells, int& cols, int& rows, int*& binaryCols, int& binaryCount)
{
    Impl& d = *m_pImpl;
    cells = nullptr;
    rows = 0;
    binaryCols = nullptr;
    binaryCount = 0;
    d.Begin("DBEGetDataD", PRK_INT, 3);
    PackWriteString(d.req, sql);
    PackWritePlaceholder(d.req, PIT_OUT | PIT_MIXED_TABLE);
    d.FollowUp("DBEReleaseBufferC", {0, 2});
    if (!d.Send(this, {PIT_MIXED_TABLE})) {
        cols = 0;
        return SQLDB_E_NOREPLY;
    }
    void* block = d.NextCells(cols, rows, binaryCols, binaryCount);
    if (block && (cols == 0 || rows == 0)) {
        PackFreeCells(block);
        block = nullptr;
    }
    // The list of binary columns belongs to the block, so it must not outlive it.
    if (!block) {
        rows = 0;
        binaryCols = nullptr;
        binaryCount = 0;
    }
    cells = static_cast<char**>(block);
    return d.lastInt;
}

int CSQLDB::GetTableInfo(char**& names, int& count)
{
    Impl& d = *m_pImpl;
    names = nullptr;
    count = 0;
    d.Begin("DBEGetTableInfo", PRK_INT, 2);
    PackWritePlaceholder(d.req, PIT_OUT | PIT_STRING_TABLE);
    d.FollowUp("DBEReleaseBufferB", {0, 1});
    if (!d.Send(this, {PIT_STRING_TABLE}))
        return SQLDB_E_NOREPLY;
    int rows, *bin, nBin;
    // The names are the columns of the table. An empty list keeps its block, which still has to be
    // released.
    names = static_cast<char**>(d.NextCells(count, rows, bin, nBin));
    if (!names)
        count = 0;
    return d.lastInt;
}

int CSQLDB::GetTableSQL(const char* table, char* out)
{
    Impl& d = *m_pImpl;
    d.Begin("DBEGetTableSQL", PRK_INT, 3);
    PackWriteString(d.req, table);
    PackWritePlaceholder(d.req, PIT_OUT | PIT_STRING);
    if (!d.Send(this, {PIT_STRING}))
        return SQLDB_E_NOREPLY;
    const BYTE* item = d.NextOut().item;
    // out must have room for 65536 bytes, as up to 65535 characters and a NUL are written and
    // longer texts are cut. When no reply came, it is left untouched.
    if (out) {
        out[0] = 0;
        if (item && PackItemType(item) == PIT_STRING) {
            // 9 is the 8-byte header plus the NUL: an item of 12 bytes holds 3 characters.
            const size_t n = std::min<size_t>(PackItemSize(item) - 9, 65535);
            std::memcpy(out, item + 8, n);
            out[n] = 0;
        }
    }
    return d.lastInt;
}

int CSQLDB::GetFieldInfo(const char* what, tag_DB_FIELD_INFO*& fields, int& count)
{
    Impl& d = *m_pImpl;
    fields = nullptr;
    count = 0;
    d.Begin("DBEGetFieldInfo", PRK_INT, 8);
    PackWriteString(d.req, what);
    PackWritePlaceholder(d.req, PIT_OUT | PIT_STRING_TABLE);
    for (int i = 0; i < 4; ++i)
        PackWritePlaceholder(d.req, PIT_OUT | PIT_INT_ARRAY);
    PackWritePlaceholder(d.req, PIT_OUT | PIT_STRING_TABLE);
    // Positions 2 to 7 are the six out items: names, four integer arrays and the attribute texts.
    // NextCells below must take them in this order.
    d.FollowUp("DBEReleaseFieldInfo", {0, 2, 3, 4, 5, 6, 7});
    if (!d.Send(this, {PIT_STRING_TABLE, PIT_INT_ARRAY, PIT_INT_ARRAY, PIT_INT_ARRAY, PIT_INT_ARRAY, PIT_STRING_TABLE}))
        return SQLDB_E_NOREPLY;
    int cols = 0, rows = 0, *bin, nBin, tcols = 0;
    char** names = static_cast<char**>(d.NextCells(cols, rows, bin, nBin));
    int* ints[4] = {};
    int counts[4] = {};
    for (int i = 0; i < 4; ++i)
        ints[i] = static_cast<int*>(d.NextCells(counts[i], rows, bin, nBin));
    char** texts = static_cast<char**>(d.NextCells(tcols, rows, bin, nBin));
    if (names && cols > 0) {
        // Zero-filled memory from the C heap, because ReleaseFieldInfo returns it with free.
        fields = static_cast<tag_DB_FIELD_INFO*>(std::calloc(static_cast<size_t>(cols), sizeof(tag_DB_FIELD_INFO)));
        if (fields) {
            count = cols;
            // An array that is null or shorter than the name list gives 0 for the missing entries,
            // so reading never runs past its end.
            auto at = [&](int a, int i) { return ints[a] && i < counts[a] ? ints[a][i] : 0; };
            for (int i = 0; i < cols; ++i) {
                // Duplicated because the name and text blocks are freed before this method
                // returns.
                fields[i].lpszName = names[i] ? strdup(names[i]) : nullptr;
                fields[i].lpszAttrText = texts && i < tcols && texts[i] ? strdup(texts[i]) : nullptr;
                fields[i].nType = static_cast<SHORT>(at(0, i));
                fields[i].lWidth = at(1, i);
                fields[i].lAttr2 = at(2, i);
                fields[i].lAttr3 = at(3, i);
            }
        }
    }
    PackFreeCells(names);
    PackFreeCells(texts);
    for (int* p : ints)
        PackFreeCells(p);
    return d.lastInt;
}

void CSQLDB::ReleaseBuffer(char**& cells, int, int)
{
    // The table is one block, so the sizes the caller passes are not needed.
    PackFreeCells(cells);
    cells = nullptr;
}

void CSQLDB::ReleaseBuffer(tagVARIANT**& cells, int, int)
{
    PackFreeCells(cells);
    cells = nullptr;
}

void CSQLDB::ReleaseBuffer(char**& cells, int, int, int*& binaryCols, int)
{
    PackFreeCells(cells);
    cells = nullptr;
    // Only cleared: the list was part of the block just freed.
    binaryCols = nullptr;
}

// count must be the one GetFieldInfo returned, as it decides how many names and texts are freed.
// The pointer is then cleared, so a second call does nothing.
int CSQLDB::ReleaseFieldInfo(tag_DB_FIELD_INFO*& fields, int count)
{
    if (fields) {
        for (int i = 0; i < count; ++i) {
            std::free(fields[i].lpszName);
            std::free(fields[i].lpszAttrText);
        }
        std::free(fields);
    }
    fields = nullptr;
    return 0;
}

// ---- operator logins ----

void CSQLDB::SetLoginTicket(const char* ticket)
{
    // Takes effect for all connection objects of the process from their next request on.
    std::lock_guard<std::mutex> lk(g_ticketLock);
    g_ticket = ticket ? ticket : "";
}

std::string CSQLDB::GetLoginTicket() { return LoginTicket(); }

int CSQLDB::LoginList(int what, int set, char**& cells, int& cols, int& rows)
{
    Impl& d = *m_pImpl;
    cells = nullptr;
    cols = rows = 0;
    d.Begin("DBELoginList", PRK_INT, 4);
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(what));
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(set));
    PackWritePlaceholder(d.req, PIT_OUT | PIT_STRING_TABLE);
    // The table is argument 3 here, after the handle, what and set.
    d.FollowUp("DBEReleaseLoginList", {0, 3});
    if (!d.Send(this, {PIT_STRING_TABLE}))
        return SQLDB_E_NOREPLY;
    int* bin;
    int nBin;
    void* block = d.NextCells(cols, rows, bin, nBin);
    if (block && (cols == 0 || rows == 0)) {
        PackFreeCells(block);
        block = nullptr;
    }
    if (!block)
        rows = 0;
    cells = static_cast<char**>(block);
    return d.lastInt;
}

namespace {
// The out text of a login call, copied before the next call.
std::string OutText(CSQLDB::Impl& d);
}  // namespace

int CSQLDB::Login(int set, int userId, const char* typed, std::string& ticket)
{
    Impl& d = *m_pImpl;
    ticket.clear();
    d.Begin("DBELogin", PRK_INT, 5);
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(set));
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(userId));
    PackWriteString(d.req, typed ? typed : "");
    PackWritePlaceholder(d.req, PIT_OUT | PIT_STRING);
    if (!d.Send(this, {PIT_STRING}))
        return SQLDB_E_NOREPLY;
    // The ticket is only returned; later requests carry it once it has been passed to
    // SetLoginTicket.
    ticket = OutText(d);
    return d.lastInt;
}

// On a missing reply token is left empty, and the text is copied out of the reply before another
// call can replace it.
int CSQLDB::LoginHandOver(std::string& token)
{
    Impl& d = *m_pImpl;
    token.clear();
    d.Begin("DBELoginHandOver", PRK_INT, 2);
    PackWritePlaceholder(d.req, PIT_OUT | PIT_STRING);
    if (!d.Send(this, {PIT_STRING}))
        return SQLDB_E_NOREPLY;
    token = OutText(d);
    return d.lastInt;
}

// Takes a token in place of a user and password, and gives back a ticket in the same way as Login.
int CSQLDB::LoginToken(const char* token, std::string& ticket)
{
    Impl& d = *m_pImpl;
    ticket.clear();
    d.Begin("DBELoginToken", PRK_INT, 3);
    PackWriteString(d.req, token ? token : "");
    PackWritePlaceholder(d.req, PIT_OUT | PIT_STRING);
    if (!d.Send(this, {PIT_STRING}))
        return SQLDB_E_NOREPLY;
    ticket = OutText(d);
    return d.lastInt;
}

// Leaves g_ticket as it is; the process's ticket is changed only by SetLoginTicket.
int CSQLDB::Logout()
{
    Impl& d = *m_pImpl;
    d.Begin("DBELogout", PRK_INT, 1);
    return d.SendInt(this);
}

int CSQLDB::LoginPassword(int userId, const char* oldTyped, const char* newTyped)
{
    Impl& d = *m_pImpl;
    d.Begin("DBELoginPassword", PRK_INT, 4);
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(userId));
    PackWriteString(d.req, oldTyped ? oldTyped : "");
    PackWriteString(d.req, newTyped ? newTyped : "");
    return d.SendInt(this);
}

int CSQLDB::LoginSetPassword(int userId, const char* typed)
{
    Impl& d = *m_pImpl;
    d.Begin("DBELoginSetPassword", PRK_INT, 3);
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(userId));
    PackWriteString(d.req, typed ? typed : "");
    return d.SendInt(this);
}

int CSQLDB::LoginCopyPassword(const CSQLDB& settings, int userId)
{
    Impl& d = *m_pImpl;
    d.Begin("DBELoginCopyPassword", PRK_INT, 3);
    // The other connection is named by its session number, so settings must have an open session;
    // without one, 0 is sent.
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(settings.GetSessionHandle()));
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(userId));
    return d.SendInt(this);
}

int CSQLDB::RightsWrite(int call, const std::vector<std::string>& fields, int& newId)
{
    Impl& d = *m_pImpl;
    std::vector<const char*> texts;
    // Borrowed pointers into fields, which the caller's vector keeps valid for the duration of the
    // call.
    for (const std::string& f : fields)
        texts.push_back(f.c_str());
    d.Begin("DBERightsWrite", PRK_INT, 4);
    PackWriteValue(d.req, PIT_INT, static_cast<DWORD>(call));
    PackWriteStringArray(d.req, static_cast<int>(texts.size()), texts.data());
    PackWriteValue(d.req, PIT_OUT | PIT_INTREF, 0);
    // Reset after the request is built, so a failed call leaves 0 here, whereas AddNewCounted
    // keeps the caller's value.
    newId = 0;
    return d.SendForId(this, newId);
}

namespace {
std::string OutText(CSQLDB::Impl& d)
{
    const BYTE* item = d.NextOut().item;
    // A PIT_NULL text and the missing item of a refused call both become an empty string.
    if (!item || PackItemType(item) != PIT_STRING || PackItemSize(item) < 9)
        return std::string();
    // Ends at the first NUL; IsTextItem has made sure that there is one within the item.
    return std::string(reinterpret_cast<const char*>(item + 8), std::strlen(reinterpret_cast<const char*>(item + 8)));
}
}  // namespace

int CSQLDB::GetPresentSessions(std::vector<std::string>& tags)
{
    Impl& d = *m_pImpl;
    tags.clear();
    // Sessions are listed only over HTTP; -1 keeps that case apart from an empty list, which gives
    // 0.
    if (!d.http)
        return -1;
    d.Begin("DBEPresentSessions", PRK_INT, 2);
    PackWritePlaceholder(d.req, PIT_OUT | PIT_STRING);
    if (!d.Send(this, {PIT_STRING}) || d.lastInt < 0)
        return -1;
    const std::string text = OutText(d);
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        // Each tag has to end in a newline: "a\nb\n" gives a and b, while in "a\nb" the unfinished
        // b is dropped.
        if (end == std::string::npos)
            break;
        tags.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return static_cast<int>(tags.size());
}
