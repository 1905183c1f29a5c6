// Table locks of the bridge: all-or-nothing acquisition of a list of names
// in shared or exclusive mode, kept sorted in the shared block. Names follow
// the dialect's lock rule (sqldialect::LockName), the same as LocalSql's
// in-process locks: "Code" and "code" are one lock.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>
#include <vector>

#include "DbeShared.h"
#include "SqlBridgeInt.h"
#include "SqlDialect.h"

namespace {

// Every name of the shared table follows the dialect's lock rule, which is
// also what a name field holds.
static_assert(sizeof(DbeTableLock::name) == sqldialect::kLockNameMax + 1);

int Cmp(const char* a, const char* b) { return std::strcmp(a, b); }  // unsigned byte order

// Binary search, so it relies on the table staying sorted by Cmp. The pointer leads into the
// shared block: it holds only while g is held, and only until Take or RemoveIfFree shifts the
// entries.
DbeTableLock* Find(DbeGuard& g, const std::string& name)
{
    DbeTableLock* first = g.Locks();
    DbeTableLock* last = first + g.LockCount();
    auto* it = std::lower_bound(first, last, name,
                                [](const DbeTableLock& e, const std::string& n) { return Cmp(e.name, n.c_str()) < 0; });
    // lower_bound also stops at a greater name or at last, so the name is compared once more
    // before it counts as a hit.
    return it != last && Cmp(it->name, name.c_str()) == 0 ? it : nullptr;
}

// Tests one name against the table as it stands and changes nothing. Names taken earlier in the
// same list are not seen here, which is why BridgeLock adds two checks of its own.
bool MayTake(DbeGuard& g, const std::string& name, int32_t h, bool shared)
{
    const DbeTableLock* e = Find(g, name);
    if (!e || (e->exclusiveCount == 0 && e->sharedCount == 0))
        return e || g.LockCount() < kDbeMaxLocks;
    if (e->exclusiveCount > 0)
        return e->exclusiveHolder == h;
    // Only shared holds are left at this point. An exclusive request is refused even when h is the
    // sole shared holder, so a shared hold cannot be raised to an exclusive one.
    return shared && e->sharedCount < kDbeMaxShared;
}

// Records one hold. MayTake must have agreed under the same hold of the guard, since nothing is
// refused here.
void Take(DbeGuard& g, const std::string& name, int32_t h, bool shared)
{
    DbeTableLock* e = Find(g, name);
    if (!e) {
        int32_t& n = g.LockCount();
        assert(n < kDbeMaxLocks && name.size() < sizeof e->name && "checked by MayTake and LockName");
        DbeTableLock* first = g.Locks();
        DbeTableLock* at = std::lower_bound(first, first + n, name, [](const DbeTableLock& x, const std::string& s) {
            return Cmp(x.name, s.c_str()) < 0;
        });
        // Opens a gap at the sorted place: with 5 entries and at on index 2, entries 2 to 4 move
        // up by one.
        std::memmove(at + 1, at, static_cast<size_t>(first + n - at) * sizeof(DbeTableLock));
        // The gap still has the bytes of the entry that moved up. Zeroing clears its counts and
        // also ends the name, which is copied without its terminator.
        std::memset(at, 0, sizeof *at);
        std::memcpy(at->name, name.data(), name.size());
        ++n;
        e = at;
    }
    if (e->exclusiveCount > 0)
        ++e->exclusiveCount;  // the holder again, in either mode
    else if (shared) {
        assert(e->sharedCount < kDbeMaxShared && "checked by MayTake");
        e->sharedHolders[e->sharedCount++] = h;
    } else {
        e->exclusiveCount = 1;
        e->exclusiveHolder = h;
    }
}

void RemoveIfFree(DbeGuard& g, DbeTableLock* e)
{
    if (e->exclusiveCount > 0 || e->sharedCount > 0)
        return;
    int32_t& n = g.LockCount();
    DbeTableLock* end = g.Locks() + n;
    // Closes the gap: with 5 entries and e on index 2, entries 3 and 4 move down. Afterwards e
    // points at the following entry or past the end.
    std::memmove(e, e + 1, static_cast<size_t>(end - e - 1) * sizeof(DbeTableLock));
    --n;
}

}  // namespace

// Does not wait. Returns the number of names taken, or 0 when the list is empty or a name is
// refused. A mode other than 1 means exclusive.
int BridgeLock(int32_t h, const char* list, int mode)
{
    const std::vector<std::string> names = sqldialect::LockNames(list);
    if (names.empty())
        return 0;
    const bool shared = mode == 1;
    DbeGuard g;
    // Check and take under one hold of the guard: all or nothing. A name
    // listed twice needs room for two shared holds.
    for (size_t i = 0; i < names.size(); ++i) {
        if (!MayTake(g, names[i], h, shared))
            return 0;
        if (shared) {
            const auto dup = std::count(names.begin(), names.begin() + static_cast<long>(i), names[i]);
            const DbeTableLock* e = Find(g, names[i]);
            // With room for one more shared hold, a name listed twice passes MayTake both times;
            // at the second, dup is 1 and sharedCount + 1 reaches kDbeMaxShared, so the list is
            // refused. Under h's own exclusive hold no shared slot is used, so the limit does not
            // apply.
            if (dup && (!e || e->exclusiveCount == 0) && (e ? e->sharedCount : 0) + dup >= kDbeMaxShared)
                return 0;
        }
    }
    // MayTake asks for one free place per name. Three new names with one place left would each
    // pass, so the distinct missing names are counted together.
    size_t fresh = 0;
    for (size_t i = 0; i < names.size(); ++i)
        if (!Find(g, names[i]) && std::find(names.begin(), names.begin() + static_cast<long>(i), names[i]) ==
                                      names.begin() + static_cast<long>(i))
            ++fresh;
    if (g.LockCount() + static_cast<int32_t>(fresh) > kDbeMaxLocks)
        return 0;
    for (const std::string& n : names)
        Take(g, n, h, shared);
    return static_cast<int>(names.size());
}

// Gives back one hold per listed name and returns how many were given back; names h does not hold
// are passed over. An empty list releases everything of h and returns -1.
int BridgeUnLock(int32_t h, const char* list, int mode)
{
    const std::vector<std::string> names = sqldialect::LockNames(list);
    if (names.empty()) {
        BridgeReleaseAll(h);
        return -1;
    }
    // Locals are destroyed in reverse order, so wake has to stay declared above g for the waiters
    // to be woken after the guard is free.
    struct Wake
    {
        ~Wake() { BridgeLockQueue().Released(); }
    } wake;  // after the guard is given back
    DbeGuard g;
    int count = 0;
    for (const std::string& n : names) {
        DbeTableLock* e = Find(g, n);
        if (!e)
            continue;
        if (mode == 1) {
            for (int i = 0; i < e->sharedCount; ++i)
                if (e->sharedHolders[i] == h) {
                    // Keeps the holders packed in slots 0 to sharedCount - 1, which the other
                    // loops rely on. Only one hold goes, even if h has several.
                    std::memmove(e->sharedHolders + i, e->sharedHolders + i + 1,
                                 static_cast<size_t>(e->sharedCount - i - 1) * sizeof(int32_t));
                    --e->sharedCount;
                    ++count;
                    break;
                }
        } else if (e->exclusiveCount > 0 && e->exclusiveHolder == h) {
            if (--e->exclusiveCount == 0)
                e->exclusiveHolder = 0;
            ++count;
        }
        RemoveIfFree(g, e);
    }
    return count;
}

void BridgeReleaseAll(int32_t h)
{
    struct Wake
    {
        ~Wake() { BridgeLockQueue().Released(); }
    } wake;  // after the guard is given back
    DbeGuard g;
    for (int32_t i = 0; i < g.LockCount();) {
        DbeTableLock* e = g.Locks() + i;
        // Packs the other holders in place; k never passes j, so no unread slot is overwritten.
        // Holders 7, 3, 7, 5 with h = 7 become 3, 5 and k ends at 2.
        int k = 0;
        for (int j = 0; j < e->sharedCount; ++j)
            if (e->sharedHolders[j] != h)
                e->sharedHolders[k++] = e->sharedHolders[j];
        e->sharedCount = k;
        if (e->exclusiveCount > 0 && e->exclusiveHolder == h)
            e->exclusiveCount = e->exclusiveHolder = 0;
        if (e->exclusiveCount == 0 && e->sharedCount == 0)
            RemoveIfFree(g, e);  // the next entry moves into place i
        else
            ++i;
    }
}

std::vector<int32_t> BridgeHolders(const char* list)
{
    std::vector<int32_t> out;
    for (const std::string& n : sqldialect::LockNames(list)) {
        // The guard is taken anew for each name, so the result for several names is not one
        // snapshot, unlike BridgeAllHolders.
        DbeGuard g;
        const DbeTableLock* e = Find(g, n);
        if (!e)
            continue;
        if (e->exclusiveCount > 0)
            out.push_back(e->exclusiveHolder);
        for (int i = 0; i < e->sharedCount; ++i)
            out.push_back(e->sharedHolders[i]);
    }
    // unique drops only neighbouring duplicates, hence the sort first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<int32_t> BridgeAllHolders()
{
    std::vector<int32_t> out;
    {
        DbeGuard g;
        for (int32_t i = 0; i < g.LockCount(); ++i) {
            const DbeTableLock& e = g.Locks()[i];
            if (e.exclusiveCount > 0)
                out.push_back(e.exclusiveHolder);
            out.insert(out.end(), e.sharedHolders, e.sharedHolders + e.sharedCount);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// ---- waiting for locks ----

namespace {
// How often a waiter looks again without being woken.
constexpr auto kPollEvery = std::chrono::milliseconds(100);
}  // namespace

CLockQueue& BridgeLockQueue()
{
    static CLockQueue* q = new CLockQueue();  // outlives static destruction order
    return *q;
}

// The caller holds m_lock, as for First.
bool CLockQueue::Blocked(const std::vector<std::string>& names)
{
    for (const Waiter& w : m_waiters)
        for (const std::string& n : *w.names)
            if (std::find(names.begin(), names.end(), n) != names.end())
                return true;
    return false;
}

// True when no earlier waiter shares a name with w. With A waiting for x, B for x and y, and C for
// y, only A is first; C stays behind B although y may be free.
bool CLockQueue::First(std::list<Waiter>::iterator w)
{
    for (auto it = m_waiters.begin(); it != w; ++it)
        for (const std::string& n : *it->names)
            if (std::find(w->names->begin(), w->names->end(), n) != w->names->end())
                return false;
    return true;
}

// Returns what take returned, or 0 when the deadline passes or there is no room to wait. The three
// callbacks run without m_lock, so they may be slow or call Released.
int CLockQueue::Wait(const std::vector<std::string>& names, Clock::time_point deadline, int maxWaiters,
                     const std::function<int()>& take, const std::function<void()>& poll,
                     const std::function<void(int)>& queued)
{
    std::unique_lock<std::mutex> lk(m_lock);
    // A newcomer does not pass the waiters of its names; without room to
    // wait it is answered at once, as before.
    if (!Blocked(names) || static_cast<int>(m_waiters.size()) >= maxWaiters) {
        lk.unlock();
        if (const int n = take())
            return n;
        lk.lock();
        // Others may have queued while the lock was given back, so the room is checked again.
        if (static_cast<int>(m_waiters.size()) >= maxWaiters)
            return 0;
    }
    // The waiter keeps only a pointer to the caller's names. The list iterator stays valid while
    // other waiters come and go.
    const auto me = m_waiters.insert(m_waiters.end(), Waiter{&names});
    if (queued) {
        // A release meanwhile is not missed: the loop tries at once.
        const int waiting = static_cast<int>(m_waiters.size());
        lk.unlock();
        queued(waiting);
        lk.lock();
    }
    int taken = 0;
    for (;;) {
        // Read before the attempt: a release during take then makes m_events differ from seen, and
        // the wait below ends at once instead of missing it.
        const uint64_t seen = m_events;
        if (First(me)) {
            lk.unlock();
            poll();
            taken = take();
            lk.lock();
            if (taken)
                break;
        }
        // Checked after the attempt, so a first waiter gets one try even with a deadline already
        // past.
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            break;
        // Sleeps no longer than the time left: with 30 ms to the deadline it waits 30 ms, not
        // kPollEvery. The poll also notices changes that no Released announced.
        m_changed.wait_until(lk, std::min(deadline, now + kPollEvery), [&] { return m_events != seen; });
    }
    m_waiters.erase(me);
    // Needed on success and timeout alike: without a new event the other waiters' condition stays
    // false and they sleep on until their poll.
    ++m_events;
    lk.unlock();
    m_changed.notify_all();  // the next waiter of these names may try
    return taken;
}

void CLockQueue::Released()
{
    {
        std::lock_guard<std::mutex> lk(m_lock);
        // Counted under m_lock, so the event cannot fall between a waiter's test of the condition
        // and its sleep.
        ++m_events;
    }
    m_changed.notify_all();
}

int CLockQueue::Waiting()
{
    std::lock_guard<std::mutex> lk(m_lock);
    return static_cast<int>(m_waiters.size());
}
