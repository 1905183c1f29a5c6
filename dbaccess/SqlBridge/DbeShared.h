// The block that every gateway process serving one data folder shares: the
// table locks, the live session handles (so handles stay unique across
// processes) and the attached processes, guarded by one robust process-shared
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

struct DbeSharedBlock;

// Attaches to (creating when needed) the block named after the data folder;
// a block whose attached processes have all gone is reset. Detach on exit.
bool DbeSharedAttach(const std::string& dataFolder);
void DbeSharedDetach();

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
    // handle table is full.
    bool ClaimHandle(int32_t h);
    void DropHandle(int32_t h);

private:
    DbeSharedBlock* m_p;
};
