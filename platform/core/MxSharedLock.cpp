// Named mutexes over robust process-shared pthread mutexes.
#include "MxSharedLock.h"

#include <pthread.h>
#include <time.h>

#include <cerrno>

#include "MxError.h"
#include "MxNamedSegmentInt.h"

namespace {

// Gives Windows mutex calls over a pthread mutex that lies in a named shared segment. Creating and
// opening share one path, which attaches a MutexObject to the segment and registers it for a
// handle. Releasing finds the object again from that handle, while waiting enters through the
// overridden Wait. Errors from pthread calls are turned into Windows wait results and last-error
// codes.
class MutexObject : public mx::CKernelObject
{
public:
    bool Open(LPCTSTR lpName, bool bCreate, bool* pExisted)
    {
        // The lambda prepares a new segment's mutex. POSIX leaves initializing an already
        // initialized mutex undefined, so it must not run on one in use.
        return m_segment.Open("mutex", lpName ? lpName : "", sizeof(pthread_mutex_t), bCreate, pExisted, [](void* p) {
            pthread_mutexattr_t a;
            pthread_mutexattr_init(&a);
            pthread_mutexattr_setpshared(&a, PTHREAD_PROCESS_SHARED);
            // Without this attribute, waiters could block forever once an owner died holding the
            // mutex.
            pthread_mutexattr_setrobust(&a, PTHREAD_MUTEX_ROBUST);
            // A thread may take the mutex again while owning it, and must release it as many times
            // as it took it.
            pthread_mutexattr_settype(&a, PTHREAD_MUTEX_RECURSIVE);
            pthread_mutex_init(static_cast<pthread_mutex_t*>(p), &a);
            pthread_mutexattr_destroy(&a);
        });
    }

    DWORD Wait(DWORD dwMilliseconds) override
    {
        pthread_mutex_t* m = Mutex();
        int r;
        if (dwMilliseconds == INFINITE) {
            r = pthread_mutex_lock(m);
        } else if (dwMilliseconds == 0) {
            r = pthread_mutex_trylock(m);
            // A busy mutex on a zero wait is reported as a timeout, through the same case as an
            // expired deadline.
            if (r == EBUSY)
                r = ETIMEDOUT;
        } else {
            struct timespec until;
            // The deadline is absolute and on the monotonic clock, so setting the system time
            // neither shortens nor stretches the wait.
            clock_gettime(CLOCK_MONOTONIC, &until);
            until.tv_sec += dwMilliseconds / 1000;
            until.tv_nsec += static_cast<decltype(until.tv_nsec)>(dwMilliseconds % 1000) * 1000000;
            // One carry is enough, as both parts are below a second: 1500 ms added at 700000000 ns
            // gives 1200000000, which becomes one more second and 200000000 ns.
            if (until.tv_nsec >= 1000000000) {
                until.tv_sec += 1;
                until.tv_nsec -= 1000000000;
            }
            r = pthread_mutex_clocklock(m, CLOCK_MONOTONIC, &until);
        }
        switch (r) {
        case 0: return WAIT_OBJECT_0;
        case ETIMEDOUT: return WAIT_TIMEOUT;
        case EOWNERDEAD:
            // The owner died holding it: we own it now, and it is whole again.
            pthread_mutex_consistent(m);
            // The caller owns the mutex as after WAIT_OBJECT_0 and must release it, but the data
            // it guards may be half changed.
            return WAIT_ABANDONED;
        default:
            SetLastError(mx::ErrorFromErrno(r));
            return WAIT_FAILED;
        }
    }

    bool Release()
    {
        const int r = pthread_mutex_unlock(Mutex());
        if (r != 0)
            SetLastError(r == EPERM ? ERROR_NOT_OWNER : mx::ErrorFromErrno(r));
        return r == 0;
    }

private:
    pthread_mutex_t* Mutex() const { return static_cast<pthread_mutex_t*>(m_segment.Data()); }
    mx::CNamedSegment m_segment;
};

HANDLE OpenOrCreate(LPCTSTR lpName, bool bCreate, BOOL bInitialOwner)
{
    auto* obj = new MutexObject;
    bool existed = false;
    if (!obj->Open(lpName, bCreate, &existed)) {
        // Not yet registered for a handle, so the object is still ours to delete.
        delete obj;
        return nullptr;
    }
    // As on Windows, an existing mutex is not taken on behalf of bInitialOwner.
    if (bInitialOwner && !existed)
        obj->Wait(INFINITE);
    HANDLE h = mx::AddKernelObject(obj);
    // Set last, so that nothing done while registering the handle replaces the result callers
    // check.
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

}  // namespace

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCTSTR lpName)
{
    return OpenOrCreate(lpName, true, bInitialOwner);
}

HANDLE OpenMutex(DWORD, BOOL, LPCTSTR lpName)
{
    if (!lpName || !*lpName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HANDLE h = OpenOrCreate(lpName, false, FALSE);
    // Finding the mutex is the normal outcome here, so the ERROR_ALREADY_EXISTS left by
    // OpenOrCreate is cleared.
    if (h)
        SetLastError(ERROR_SUCCESS);
    return h;
}

BOOL ReleaseMutex(HANDLE hMutex)
{
    auto obj = mx::FindKernelObjectAs<MutexObject>(hMutex);
    if (!obj) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return obj->Release() ? TRUE : FALSE;
}
