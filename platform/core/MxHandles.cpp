// The table of kernel-object handles: numbers handed out to the system's
// code, mapped to the objects behind them.
#include "MxHandles.h"

#include <map>
#include <mutex>

#include "MxError.h"

namespace mx {

CKernelObject::~CKernelObject() = default;

DWORD CKernelObject::Wait(DWORD)
{
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

namespace {

struct HandleTable
{
    std::mutex mutex;
    std::map<std::uintptr_t, std::shared_ptr<CKernelObject>> objects;
    std::uintptr_t next = 4;
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable;  // outlives static destructors
    return *table;
}

}  // namespace

HANDLE AddKernelObject(CKernelObject* pObject)
{
    std::shared_ptr<CKernelObject> p(pObject);
    HandleTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const std::uintptr_t n = t.next;
    t.next += 4;
    t.objects.emplace(n, std::move(p));
    return reinterpret_cast<HANDLE>(n);
}

std::shared_ptr<CKernelObject> FindKernelObject(HANDLE h)
{
    HandleTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(h));
    return it == t.objects.end() ? nullptr : it->second;
}

}  // namespace mx

BOOL CloseHandle(HANDLE hObject)
{
    std::shared_ptr<mx::CKernelObject> p;
    {
        mx::HandleTable& t = mx::Table();
        std::lock_guard<std::mutex> lock(t.mutex);
        auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(hObject));
        if (it == t.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        p = std::move(it->second);
        t.objects.erase(it);
    }
    // The object dies here, outside the table lock (a process handle may reap).
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
    std::shared_ptr<mx::CKernelObject> p = mx::FindKernelObject(hHandle);
    if (!p) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return p->Wait(dwMilliseconds);
}
