// The block that every gateway process serving one data folder shares: the
// table locks, the live session handles (so handles stay unique across
// processes), the operators' login tickets and the attached processes, guarded by one robust process-shared
// mutex. A process that dies holding the guard does not wedge the others.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

struct DbeTableLock
{
    char name[128];
    int32_t exclusiveCount;
    int32_t sharedCount;
    int32_t exclusiveHolder;
    int32_t sharedHolders[14];
};

constexpr int kDbeMaxLocks = 1024;
constexpr int kDbeMaxShared = 14;
constexpr int kDbeMaxHandles = 8192;
constexpr int kDbeMaxProcesses = 64;

struct DbeHandleEntry
{
    int32_t handle;
    pid_t pid;
};

// A login ticket or a one-time hand-over token: 32 random bytes with the
// operator and the account sets (codes, sAccId) it opens.
constexpr int kDbeMaxTickets = 4096;
constexpr int kDbeTicketSets = 48;
constexpr int kDbeTicketBytes = 32;

struct DbeTicket
{
    uint8_t key[kDbeTicketBytes];
    int32_t token;  // 1: a hand-over token, spent by its first use
    int32_t userId;
    int32_t flags;  // kTicket… of SqlBridgeInt.h
    int32_t nSets;
    char sets[kDbeTicketSets][9];
    int64_t lastUse;  // milliseconds of the tick count, shared by the processes
    uint64_t serial;  // the order of issue (TicketPut)
};

struct DbeSharedBlock;

// Attaches to (creating when needed) the block named after the data folder;
// a block whose attached processes have all gone is reset. Detach on exit.
bool DbeSharedAttach(const std::string& dataFolder);
void DbeSharedDetach();
// How many live tickets, and how many unspent hand-over tokens, one operator
// keeps (<= 0: no bound of their own); set by a confined bridge.
void DbeSetTicketBounds(int ticketsPerOperator, int tokensPerOperator);

// Scoped hold of the guard.
class DbeGuard
{
public:
    DbeGuard();
    ~DbeGuard();
    DbeGuard(const DbeGuard&) = delete;
    DbeGuard& operator=(const DbeGuard&) = delete;
    // The shared tables; valid while the guard is held.
    int32_t& LockCount();
    DbeTableLock* Locks();
    // Registers h as live for this process; false when it is in use or the
    // handle table is full (HandlesFull, after a sweep of gone processes).
    bool ClaimHandle(int32_t h);
    bool HandlesFull() const;
    void DropHandle(int32_t h);
    // The tickets (TicketCount() of them, unordered).
    int32_t& TicketCount();
    DbeTicket* Tickets();
    // Stores a new ticket (or token): past its operator's bound his oldest
    // of its kind (least recently used, then first issued) gives way, in a
    // full table the oldest of the operator holding most.
    void TicketPut(const DbeTicket& t);

private:
    DbeTicket* TicketRoom(const DbeTicket& t);
    DbeSharedBlock* m_p;
};
