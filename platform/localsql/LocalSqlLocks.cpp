// Named locks inside the process: all-or-nothing acquisition of a list of
// table names in shared or exclusive mode. Names follow the dialect's lock
// rule (sqldialect::LockName), so "Code" and "CODE" are one lock, as they
// are in the gateway's shared lock table.
#include <algorithm>
#include <map>
#include <mutex>

#include "LocalSqlStateInt.h"
#include "SqlDialect.h"

namespace localsql {

namespace {

// At most one side is in use: while exclusiveCount is above zero, shared stays empty.
struct LockEntry
{
    const void* exclusive = nullptr;
    int exclusiveCount = 0;
    // One element per hold, so an owner that locks twice appears twice and must unlock twice.
    std::vector<const void*> shared;
};

// Guards g_locks. MayLock and TakeLock do not take it themselves; Lock holds it across both.
std::mutex g_lockMutex;
std::map<std::string, LockEntry> g_locks;

bool MayLock(const std::string& name, const void* owner, bool shared)
{
    auto it = g_locks.find(name);
    if (it == g_locks.end())
        return true;
    const LockEntry& e = it->second;
    if (e.exclusiveCount > 0)
        return e.exclusive == owner;
    // The caller's own shared hold also blocks an exclusive request; there is no upgrade.
    return shared || e.shared.empty();
}

void TakeLock(const std::string& name, const void* owner, bool shared)
{
    LockEntry& e = g_locks[name];
    // A shared request from the exclusive holder is counted as one more exclusive hold.
    if (e.exclusiveCount > 0 || !shared) {
        e.exclusive = owner;
        ++e.exclusiveCount;
    } else {
        e.shared.push_back(owner);
    }
}

}  // namespace

void ReleaseAllLocks(const void* owner)
{
    std::lock_guard<std::mutex> g(g_lockMutex);
    for (auto it = g_locks.begin(); it != g_locks.end();) {
        LockEntry& e = it->second;
        // Drops all of the owner's shared holds, where UnLock drops one per name.
        std::erase(e.shared, owner);
        if (e.exclusive == owner)
            e.exclusiveCount = 0, e.exclusive = nullptr;
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = (e.exclusiveCount == 0 && e.shared.empty()) ? g_locks.erase(it) : std::next(it);
    }
}

int CSQLDB::Lock(const char* tables, int mode, int)
{
    const std::vector<std::string> names = sqldialect::LockNames(tables);
    const bool shared = mode == 1;
    std::lock_guard<std::mutex> g(g_lockMutex);
    if (names.empty())
        return 0;
    // Check all names before taking any, under one mutex hold: if the second of two is refused,
    // the first was never taken and nothing needs undoing.
    for (const std::string& n : names)
        if (!MayLock(n, m_pImpl, shared))
            return 0;
    for (const std::string& n : names)
        TakeLock(n, m_pImpl, shared);
    return static_cast<int>(names.size());
}

int CSQLDB::UnLock(const char* tables, int mode)
{
    const std::vector<std::string> names = sqldialect::LockNames(tables);
    if (names.empty()) {
        // Must run before this method locks g_lockMutex: ReleaseAllLocks locks it too, and
        // std::mutex is not recursive.
        ReleaseAllLocks(m_pImpl);
        return -1;
    }
    std::lock_guard<std::mutex> g(g_lockMutex);
    int count = 0;
    for (const std::string& n : names) {
        auto it = g_locks.find(n);
        if (it == g_locks.end())
            continue;
        LockEntry& e = it->second;
        if (mode == 1) {
            auto s = std::find(e.shared.begin(), e.shared.end(), m_pImpl);
            if (s != e.shared.end()) {
                e.shared.erase(s);
                ++count;
            }
        } else if (e.exclusive == m_pImpl && e.exclusiveCount > 0) {
            --e.exclusiveCount;
            ++count;
        }
        if (e.exclusiveCount == 0 && e.shared.empty())
            g_locks.erase(it);
    }
    // Counts holds released, so names the caller does not hold in this mode add nothing.
    return count;
}

}  // namespace localsql
