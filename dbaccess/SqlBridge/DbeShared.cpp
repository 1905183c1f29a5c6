// The bridge's shared tables in a named block of the platform's shared
// memory, guarded by the platform's robust named mutex. Both names carry a
// hash of the data folder, so two gateways on different data never share
// locks. The platform starts a block afresh when no live process holds it
// and removes the name with its last holder; a holder that died holding the
// guard leaves it whole for the next (WAIT_ABANDONED).
#include "DbeShared.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "MxSharedLock.h"
#include "MxSharedMemory.h"

struct DbeSharedBlock
{
    int32_t nProcesses;
    pid_t processes[kDbeMaxProcesses];
    int32_t nLocks;
    DbeTableLock locks[kDbeMaxLocks];
    int32_t nHandles;
    DbeHandleEntry handles[kDbeMaxHandles];
    int32_t nTickets;
    DbeTicket tickets[kDbeMaxTickets];
    uint64_t ticketSerial;
};

namespace {

// Heap objects: they must still be there when the library's destructor
// detaches, after static destruction.
mx::CSharedMemory* g_memory = nullptr;
HANDLE g_guard = nullptr;
DbeSharedBlock* g_pBlock = nullptr;
std::mutex g_attachLock;
std::atomic<int> g_ticketsPerOperator{0};
std::atomic<int> g_tokensPerOperator{0};

// Whether two tickets are of one operator: the same row of the same
// database (the settings database's, or a year's own, by its set).
bool SameOperator(const DbeTicket& a, const DbeTicket& b)
{
    constexpr int32_t kSettings = 8;  // kTicketSettings of SqlBridgeInt.h
    if (a.userId != b.userId || (a.flags & kSettings) != (b.flags & kSettings))
        return false;
    return (a.flags & kSettings) || (a.nSets > 0 && b.nSets > 0 && std::strcmp(a.sets[0], b.sets[0]) == 0) ||
           (a.nSets == 0 && b.nSets == 0);
}

std::string BlockName(const std::string& folder)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : folder)
        h = (h ^ c) * 1099511628211ull;
    char name[64];
    std::snprintf(name, sizeof name, "MX_DBE_SYNC_LOCK_EVENT.3.%016llx", static_cast<unsigned long long>(h));
    return name;
}

bool Alive(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

// An abandoned guard is ours and whole: the tables it guards are checked
// against live processes by every sweep.
void LockGuard() { WaitForSingleObject(g_guard, INFINITE); }
void UnlockGuard() { ReleaseMutex(g_guard); }

// Drops processes that have gone (and this one unless keepSelf) with their
// handles; when no process is left the lock table is emptied, since its
// holders died with their processes.
void Sweep(DbeSharedBlock* b, bool keepSelf)
{
    const pid_t self = getpid();
    int n = 0;
    for (int i = 0; i < b->nProcesses; ++i) {
        const pid_t p = b->processes[i];
        if (Alive(p) && (keepSelf || p != self))
            b->processes[n++] = p;
    }
    b->nProcesses = n;
    int m = 0;
    for (int i = 0; i < b->nHandles; ++i) {
        const pid_t p = b->handles[i].pid;
        if (n > 0 && Alive(p) && (keepSelf || p != self))
            b->handles[m++] = b->handles[i];
    }
    b->nHandles = m;
    if (n == 0) {
        b->nLocks = 0;
        b->nTickets = 0;  // a ticket lives no longer than the gateways that issued it
    }
}

}  // namespace

bool DbeSharedAttach(const std::string& dataFolder)
{
    std::lock_guard<std::mutex> lk(g_attachLock);
    if (g_pBlock)
        return true;
    const std::string name = BlockName(dataFolder);
    auto* memory = new mx::CSharedMemory();
    HANDLE guard = nullptr;
    if (memory->Create(name, sizeof(DbeSharedBlock)) && memory->Size() >= sizeof(DbeSharedBlock))
        guard = CreateMutex(nullptr, FALSE, name.c_str());
    if (!guard) {
        // Without shared memory the bridge still works inside this process.
        memory->Close();
        if (!memory->Create("", sizeof(DbeSharedBlock)) || !(guard = CreateMutex(nullptr, FALSE, nullptr))) {
            delete memory;
            return false;
        }
    }
    g_memory = memory;
    g_guard = guard;
    auto* b = static_cast<DbeSharedBlock*>(memory->Data());
    LockGuard();
    Sweep(b, false);
    if (b->nProcesses < kDbeMaxProcesses)
        b->processes[b->nProcesses++] = getpid();
    UnlockGuard();
    g_pBlock = b;
    return true;
}

void DbeSetTicketBounds(int ticketsPerOperator, int tokensPerOperator)
{
    g_ticketsPerOperator = ticketsPerOperator;
    g_tokensPerOperator = tokensPerOperator;
}

void DbeSharedDetach()
{
    std::lock_guard<std::mutex> lk(g_attachLock);
    DbeSharedBlock* b = g_pBlock;
    if (!b)
        return;
    LockGuard();
    Sweep(b, false);  // removes this process and its handles
    UnlockGuard();
    g_pBlock = nullptr;
    delete g_memory;  // the last holder's close removes the name
    g_memory = nullptr;
    CloseHandle(g_guard);
    g_guard = nullptr;
}

DbeGuard::DbeGuard() : m_p(g_pBlock) { LockGuard(); }
DbeGuard::~DbeGuard() { UnlockGuard(); }
int32_t& DbeGuard::LockCount() { return m_p->nLocks; }
DbeTableLock* DbeGuard::Locks() { return m_p->locks; }

bool DbeGuard::ClaimHandle(int32_t h)
{
    for (int i = 0; i < m_p->nHandles; ++i)
        if (m_p->handles[i].handle == h)
            return false;
    if (m_p->nHandles >= kDbeMaxHandles) {
        Sweep(m_p, true);
        if (m_p->nHandles >= kDbeMaxHandles)
            return false;
    }
    m_p->handles[m_p->nHandles++] = {h, getpid()};
    return true;
}

bool DbeGuard::HandlesFull() const { return m_p->nHandles >= kDbeMaxHandles; }

void DbeGuard::DropHandle(int32_t h)
{
    for (int i = 0; i < m_p->nHandles; ++i)
        if (m_p->handles[i].handle == h) {
            m_p->handles[i] = m_p->handles[--m_p->nHandles];
            return;
        }
}

int32_t& DbeGuard::TicketCount() { return m_p->nTickets; }
DbeTicket* DbeGuard::Tickets() { return m_p->tickets; }

namespace {

bool Older(const DbeTicket& a, const DbeTicket& b)
{
    return a.lastUse < b.lastUse || (a.lastUse == b.lastUse && a.serial < b.serial);
}

}  // namespace

void DbeGuard::TicketPut(const DbeTicket& t)
{
    DbeTicket* slot = TicketRoom(t);
    *slot = t;
    slot->serial = ++m_p->ticketSerial;
}

DbeTicket* DbeGuard::TicketRoom(const DbeTicket& t)
{
    DbeTicket* all = m_p->tickets;
    const int n = m_p->nTickets;
    const int bound = t.token ? g_tokensPerOperator.load() : g_ticketsPerOperator.load();
    // The operator's own of the same kind, and his oldest.
    int mine = 0;
    DbeTicket* oldest = nullptr;
    for (int i = 0; i < n; ++i)
        if (all[i].token == t.token && SameOperator(all[i], t)) {
            ++mine;
            if (!oldest || Older(all[i], *oldest))
                oldest = &all[i];
        }
    if (bound > 0 && mine >= bound && oldest)
        return oldest;
    if (n < kDbeMaxTickets)
        return &all[m_p->nTickets++];
    // A full table: the oldest ticket of the operator holding most gives way.
    DbeTicket* victim = &all[0];
    int most = 0;
    for (int i = 0; i < n; ++i) {
        int count = 0;
        for (int j = 0; j < n; ++j)
            count += SameOperator(all[i], all[j]) ? 1 : 0;
        if (count > most || (count == most && Older(all[i], *victim))) {
            most = count;
            victim = &all[i];
        }
    }
    return victim;
}
