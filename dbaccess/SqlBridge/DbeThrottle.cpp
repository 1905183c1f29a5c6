// The gateway's bounds and the throttle of password checks (see DbeThrottle.h).
// A failure counts for the operator and for the address it came from; after
// kFreeLoginFailures the next check of either waits a delay that doubles with
// each further failure up to its bound, and one check of each runs at a time,
// so that guesses sent at once queue behind one another instead of running
// together. An operator with MaxFailedLogins failures is locked out (his
// right password too) until the administrator sets his password or
// LoginLockoutSeconds pass; an address only slows down, so that an office
// behind one router is never locked out by one operator's typing. Failures
// are forgotten LoginLockoutSeconds after the last one.
#include "DbeThrottle.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "GatewayPlace.h"
#include "MxWinTypes.h"

namespace {

using Clock = std::chrono::steady_clock;

std::mutex g_boundsLock;
CGatewayBounds g_bounds;
void (*g_log)(int, const char*) = nullptr;

thread_local std::string t_address;

// How long a check waits for its turns and delay before it is refused.
constexpr int kTurnWaitMs = 20000;

struct Record
{
    int failures = 0;
    Clock::time_point lastFailure{};
    bool busy = false;  // a check of this key runs
    bool locked = false;
    Clock::time_point lockedAt{};
};

struct Throttle
{
    std::mutex lock;
    std::condition_variable changed;
    std::map<std::string, Record> records;
    // Hash turns, numbered in the order they were asked for.
    uint64_t issued = 0, done = 0;
    std::condition_variable hashDone;
};

Throttle& T()
{
    static auto* t = new Throttle();  // outlives static destruction order
    return *t;
}

void Log(int error, const std::string& text)
{
    void (*log)(int, const char*) = nullptr;
    {
        std::lock_guard<std::mutex> lk(g_boundsLock);
        log = g_log;
    }
    if (log)
        log(error, text.c_str());
}

int ReadSetting(const char* name, int fallback)
{
    const std::string v = gateway::ReadRegText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", name);
    const long long n = std::strtoll(v.c_str(), nullptr, 10);
    return n > 0 ? static_cast<int>(std::min<long long>(n, INT_MAX)) : fallback;
}

std::chrono::milliseconds Ms(int64_t ms) { return std::chrono::milliseconds(ms); }

// Forgets the failures of a record whose last one is older than the window.
void Age(Record& r, Clock::time_point now, const CGatewayBounds& b)
{
    const auto window = std::chrono::seconds(b.lockoutSeconds);
    if (r.failures > 0 && now - r.lastFailure > window && !r.locked)
        r.failures = 0;
    if (r.locked && now - r.lockedAt > window) {
        r.locked = false;
        r.failures = 0;
    }
}

// The delay after a key's failures.
int64_t DelayMs(const Record& r, const CGatewayBounds& b)
{
    if (r.failures <= kFreeLoginFailures)
        return 0;
    const int doublings = std::min(r.failures - kFreeLoginFailures - 1, 30);
    return std::min<int64_t>(static_cast<int64_t>(b.loginDelayMs) << doublings, b.maxLoginDelayMs);
}

// What is left of a key's delay now.
Clock::duration Remaining(const Record& r, Clock::time_point now, const CGatewayBounds& b)
{
    const Clock::time_point until = r.lastFailure + Ms(DelayMs(r, b));
    return until > now ? until - now : Clock::duration::zero();
}

// Drops records that hold nothing any more, once the table has grown.
void Prune(Throttle& t, Clock::time_point now, const CGatewayBounds& b)
{
    if (t.records.size() < 4096)
        return;
    for (auto it = t.records.begin(); it != t.records.end();) {
        Age(it->second, now, b);
        if (!it->second.busy && !it->second.locked && it->second.failures == 0)
            it = t.records.erase(it);
        else
            ++it;
    }
}

}  // namespace

void LoadGatewayBounds(void (*log)(int error, const char* text))
{
    CGatewayBounds b;
    b.ticketsPerOperator = ReadSetting("MaxTicketsPerOperator", b.ticketsPerOperator);
    b.tokensPerOperator = ReadSetting("MaxHandOverTokensPerOperator", b.tokensPerOperator);
    b.preLoginSessionsPerAddress = ReadSetting("MaxPreLoginSessionsPerAddress", b.preLoginSessionsPerAddress);
    b.preLoginSessions = std::max(ReadSetting("MaxPreLoginSessions", b.preLoginSessions), b.preLoginSessionsPerAddress);
    b.presenceTagsPerTicket = ReadSetting("MaxPresenceTagsPerTicket", b.presenceTagsPerTicket);
    b.loginDelayMs = ReadSetting("LoginDelayMilliseconds", b.loginDelayMs);
    b.maxLoginDelayMs = std::max(ReadSetting("MaxLoginDelayMilliseconds", b.maxLoginDelayMs), b.loginDelayMs);
    b.failedLogins = std::max(ReadSetting("MaxFailedLogins", b.failedLogins), kFreeLoginFailures + 1);
    b.lockoutSeconds = ReadSetting("LoginLockoutSeconds", b.lockoutSeconds);
    b.passwordHashes = ReadSetting("MaxPasswordHashes", b.passwordHashes);
    std::lock_guard<std::mutex> lk(g_boundsLock);
    g_bounds = b;
    g_log = log;
}

CGatewayBounds GatewayBounds()
{
    std::lock_guard<std::mutex> lk(g_boundsLock);
    return g_bounds;
}

void SetClientAddress(const char* address) { t_address = address ? address : ""; }
const std::string& ClientAddress() { return t_address; }

CHashTurn::CHashTurn()
{
    const int permits = std::max(1, GatewayBounds().passwordHashes);
    Throttle& t = T();
    std::unique_lock<std::mutex> lk(t.lock);
    m_number = t.issued++;
    t.hashDone.wait(lk, [&] { return m_number < t.done + static_cast<uint64_t>(permits); });
}

CHashTurn::~CHashTurn()
{
    Throttle& t = T();
    {
        std::lock_guard<std::mutex> lk(t.lock);
        ++t.done;
    }
    t.hashDone.notify_all();
}

std::string OperatorKey(bool settings, const std::string& yearSet, int userId)
{
    return (settings ? std::string("settings") : "year " + yearSet) + " operator " + std::to_string(userId);
}

CLoginAttempt::CLoginAttempt(const std::string& operatorKey)
    : m_operator("operator:" + operatorKey), m_address("address:" + ClientAddress())
{
    const CGatewayBounds b = GatewayBounds();
    Throttle& t = T();
    std::unique_lock<std::mutex> lk(t.lock);
    const Clock::time_point deadline = Clock::now() + Ms(kTurnWaitMs);
    const bool byAddress = !ClientAddress().empty();
    for (;;) {
        const Clock::time_point now = Clock::now();
        Record& op = t.records[m_operator];
        Age(op, now, b);
        if (op.locked) {
            m_locked = true;
            return;
        }
        Record* ad = byAddress ? &t.records[m_address] : nullptr;
        if (ad)
            Age(*ad, now, b);
        if (op.busy || (ad && ad->busy)) {
            if (t.changed.wait_until(lk, deadline) == std::cv_status::timeout) {
                m_locked = true;
                Log(1, "login refused: too many logins at once (" + m_operator.substr(9) + ")");
                return;
            }
            continue;
        }
        const Clock::duration wait = std::max(Remaining(op, now, b), ad ? Remaining(*ad, now, b) : Clock::duration::zero());
        if (now + wait > deadline) {
            m_locked = true;
            Log(1, "login refused: too many failed logins in a row (" + m_operator.substr(9) + ")");
            return;
        }
        op.busy = true;
        if (ad)
            ad->busy = true;
        m_holding = true;
        if (wait > Clock::duration::zero()) {
            Log(0, "login delayed after failed logins (" + m_operator.substr(9) + ", " +
                       std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) + " ms)");
            lk.unlock();
            std::this_thread::sleep_for(wait);
            lk.lock();
        }
        break;
    }
    if (!byAddress)
        m_address.clear();
    lk.unlock();
    m_hash = new CHashTurn();
}

void CLoginAttempt::Finish(bool failed, bool userUnknown)
{
    if (m_finished || m_locked)
        return;
    m_finished = true;
    const CGatewayBounds b = GatewayBounds();
    Throttle& t = T();
    std::string lockedNow;
    {
        std::lock_guard<std::mutex> lk(t.lock);
        const Clock::time_point now = Clock::now();
        if (failed || userUnknown) {
            if (!m_address.empty()) {
                Record& ad = t.records[m_address];
                ++ad.failures;
                ad.lastFailure = now;
            }
            if (failed) {
                Record& op = t.records[m_operator];
                ++op.failures;
                op.lastFailure = now;
                if (op.failures >= b.failedLogins && !op.locked) {
                    op.locked = true;
                    op.lockedAt = now;
                    lockedNow = m_operator.substr(9);
                }
            }
        } else {
            // A right password ends the operator's failures, not the address's.
            Record& op = t.records[m_operator];
            op.failures = 0;
        }
        Prune(t, now, b);
    }
    if (!lockedNow.empty())
        Log(1, "login locked out after " + std::to_string(b.failedLogins) + " failed logins (" + lockedNow + ")");
}

CLoginAttempt::~CLoginAttempt()
{
    delete m_hash;
    if (!m_holding)
        return;
    Throttle& t = T();
    {
        std::lock_guard<std::mutex> lk(t.lock);
        auto op = t.records.find(m_operator);
        if (op != t.records.end())
            op->second.busy = false;
        if (!m_address.empty()) {
            auto ad = t.records.find(m_address);
            if (ad != t.records.end())
                ad->second.busy = false;
        }
    }
    t.changed.notify_all();
}

void LiftLoginLock(const std::string& operatorKey)
{
    Throttle& t = T();
    bool lifted = false;
    {
        std::lock_guard<std::mutex> lk(t.lock);
        auto it = t.records.find("operator:" + operatorKey);
        if (it != t.records.end()) {
            lifted = it->second.locked;
            it->second.locked = false;
            it->second.failures = 0;
        }
    }
    if (lifted)
        Log(0, "login lockout lifted (" + operatorKey + ")");
}
