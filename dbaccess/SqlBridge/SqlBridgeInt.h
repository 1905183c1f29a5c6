// Private parts of SqlBridge shared between its sources.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <vector>

// Table locks (DbeLocks.cpp); the shared block must be attached.
int BridgeLock(int32_t h, const char* list, int mode);
int BridgeUnLock(int32_t h, const char* list, int mode);
void BridgeReleaseAll(int32_t h);
// Every session holding one of the names, each once.
std::vector<int32_t> BridgeHolders(const char* list);
// Every session holding a lock, each once, sorted.
std::vector<int32_t> BridgeAllHolders();

// The waiters of this process for table locks, served first come first
// served per name: a waiter tries only when no earlier waiter wants one of
// its names, and tries again whenever a lock is let go (and every poll
// interval, for releases by other processes and expiring holders).
class CLockQueue
{
public:
    using Clock = std::chrono::steady_clock;

    // take() until it gives a non-zero count or the deadline passes; between
    // tries poll() runs. A caller that finds maxWaiters waiting already
    // tries once, as without a wait.
    int Wait(const std::vector<std::string>& names, Clock::time_point deadline, int maxWaiters,
             const std::function<int()>& take, const std::function<void()>& poll);
    // A lock was let go: the waiters try again.
    void Released();
    int Waiting();

private:
    struct Waiter
    {
        const std::vector<std::string>* names;
    };
    bool First(std::list<Waiter>::iterator w);
    bool Blocked(const std::vector<std::string>& names);

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::list<Waiter> m_waiters;
    uint64_t m_events = 0;  // locks let go and waiters gone
};
CLockQueue& BridgeLockQueue();
