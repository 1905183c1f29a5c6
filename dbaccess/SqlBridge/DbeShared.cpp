// POSIX shared memory (shm_open) with a robust process-shared mutex for the
// bridge's shared tables. The name carries a hash of the data folder, so two
// gateways on different data never share locks.
#include "DbeShared.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

struct DbeSharedBlock {
    uint32_t magic;
    pthread_mutex_t guard;
    int32_t nProcesses;
    pid_t processes[kDbeMaxProcesses];
    int32_t nLocks;
    DbeTableLock locks[kDbeMaxLocks];
    int32_t nHandles;
    DbeHandleEntry handles[kDbeMaxHandles];
};

namespace {

constexpr uint32_t kMagic = 0x4D584442;  // "MXDB"
DbeSharedBlock* g_pBlock = nullptr;
// Fallback when shared memory is unavailable: a private block, so the bridge
// still works inside one process.
DbeSharedBlock* g_pPrivate = nullptr;
char g_name[64];  // trivially destructible: read again at library unload
std::mutex g_attachLock;

std::string BlockName(const std::string& folder)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : folder)
        h = (h ^ c) * 1099511628211ull;
    char name[64];
    std::snprintf(name, sizeof name, "/MX_DBE_SYNC_LOCK_EVENT.%016llx", static_cast<unsigned long long>(h));
    return name;
}

bool Alive(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

void LockGuard(DbeSharedBlock* b)
{
    const int r = pthread_mutex_lock(&b->guard);
    if (r == EOWNERDEAD)
        pthread_mutex_consistent(&b->guard);
}

void InitMutex(DbeSharedBlock* b, bool shared)
{
    pthread_mutexattr_t a;
    pthread_mutexattr_init(&a);
    if (shared)
        pthread_mutexattr_setpshared(&a, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&a, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&b->guard, &a);
    pthread_mutexattr_destroy(&a);
}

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
    if (n == 0)
        b->nLocks = 0;
}

}  // namespace

bool DbeSharedAttach(const std::string& dataFolder)
{
    std::lock_guard<std::mutex> lk(g_attachLock);
    if (g_pBlock)
        return true;
    const std::string name = BlockName(dataFolder);
    std::snprintf(g_name, sizeof g_name, "%s", name.c_str());
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT, 0600);
    DbeSharedBlock* b = nullptr;
    if (fd >= 0) {
        struct stat st {};
        if (fstat(fd, &st) == 0 && (st.st_size >= static_cast<off_t>(sizeof(DbeSharedBlock)) ||
                                    ftruncate(fd, sizeof(DbeSharedBlock)) == 0)) {
            void* p = mmap(nullptr, sizeof(DbeSharedBlock), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (p != MAP_FAILED)
                b = static_cast<DbeSharedBlock*>(p);
        }
        // The first process initialises the mutex; a file lock on the
        // descriptor serialises that step between processes.
        if (b) {
            lockf(fd, F_LOCK, 0);
            if (b->magic != kMagic) {
                std::memset(b, 0, sizeof *b);
                InitMutex(b, true);
                b->magic = kMagic;
            }
            lockf(fd, F_ULOCK, 0);
        }
        close(fd);
    }
    if (!b) {
        b = g_pPrivate = new DbeSharedBlock();
        InitMutex(b, false);
        b->magic = kMagic;
    }
    LockGuard(b);
    Sweep(b, false);
    if (b->nProcesses < kDbeMaxProcesses)
        b->processes[b->nProcesses++] = getpid();
    pthread_mutex_unlock(&b->guard);
    g_pBlock = b;
    return true;
}

void DbeSharedDetach()
{
    std::lock_guard<std::mutex> lk(g_attachLock);
    DbeSharedBlock* b = g_pBlock;
    if (!b)
        return;
    LockGuard(b);
    Sweep(b, false);  // removes this process and its handles
    const bool last = b->nProcesses == 0;
    pthread_mutex_unlock(&b->guard);
    g_pBlock = nullptr;
    if (b == g_pPrivate) {
        pthread_mutex_destroy(&b->guard);
        delete g_pPrivate;
        g_pPrivate = nullptr;
    } else {
        munmap(b, sizeof *b);
        if (last)
            shm_unlink(g_name);  // a process attaching later makes a new one
    }
}

DbeGuard::DbeGuard() : m_p(g_pBlock) { LockGuard(m_p); }
DbeGuard::~DbeGuard() { pthread_mutex_unlock(&m_p->guard); }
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

void DbeGuard::DropHandle(int32_t h)
{
    for (int i = 0; i < m_p->nHandles; ++i)
        if (m_p->handles[i].handle == h) {
            m_p->handles[i] = m_p->handles[--m_p->nHandles];
            return;
        }
}
