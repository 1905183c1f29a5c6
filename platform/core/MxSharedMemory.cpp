// Shared memory blocks and the file-mapping calls over them.
#include "MxSharedMemory.h"

#include <map>
#include <mutex>

#include "MxError.h"
#include "MxNamedSegmentInt.h"

namespace mx {

// Offers shared memory blocks as a C++ class and as Win32 file-mapping calls, both resting on
// CNamedSegment. The class forwards to its segment; the Win32 calls wrap that class in a kernel
// object reached by handle. Mapping a view adds a shared reference to a table keyed by address,
// and unmapping takes it out. A block therefore stays attached while a handle or a view still
// refers to it.
std::string SharedObjectName(std::string_view kind, std::string_view sysName)
{
    return CNamedSegment::ShmName(kind, sysName);
}

CSharedMemory::CSharedMemory() : m_segment(std::make_unique<CNamedSegment>()) {}
// Defined here because the header only declares CNamedSegment, and unique_ptr needs the complete
// type to delete it.
CSharedMemory::~CSharedMemory() = default;

bool CSharedMemory::Create(std::string_view sysName, size_t nSize)
{
    // The kind "map" is passed along with the name, as "mutex" is for mutexes. No initializer is
    // given, because a new block is simply zero bytes.
    return m_segment->Open("map", sysName, nSize, true, &m_bExisted, nullptr);
}

bool CSharedMemory::Open(std::string_view sysName)
{
    return m_segment->Open("map", sysName, 0, false, &m_bExisted, nullptr);
}

void CSharedMemory::Close() { m_segment->Close(); }
void* CSharedMemory::Data() const { return m_segment->Data(); }
size_t CSharedMemory::Size() const { return m_segment->Size(); }

}  // namespace mx

namespace {

class MappingObject : public mx::CKernelObject
{
public:
    mx::CSharedMemory memory;
};

// Views by address, each holding its mapping alive.
struct Views
{
    std::mutex mutex;
    std::map<const void*, std::shared_ptr<MappingObject>> byAddress;
};

Views& AllViews()
{
    static Views* v = new Views;  // outlives static destructors
    return *v;
}

HANDLE Publish(MappingObject* obj)
{
    // Read before the object is handed over, since from then on its lifetime follows the handle
    // and the references to it.
    const bool existed = obj->memory.Existed();
    HANDLE h = mx::AddKernelObject(obj);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

}  // namespace

HANDLE CreateFileMapping(HANDLE hFile, LPSECURITY_ATTRIBUTES, DWORD, DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow,
                         LPCTSTR lpName)
{
    if (hFile != INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The two halves form one 64-bit size: high 1 and low 0 ask for 4 GiB.
    const size_t size = (static_cast<size_t>(dwMaximumSizeHigh) << 32) | dwMaximumSizeLow;
    auto* obj = new MappingObject;
    if (!obj->memory.Create(lpName ? lpName : "", size)) {
        delete obj;
        return nullptr;
    }
    return Publish(obj);
}

HANDLE OpenFileMapping(DWORD, BOOL, LPCTSTR lpName)
{
    auto* obj = new MappingObject;
    // An empty name is refused before Open, as it would name no block that another process could
    // share.
    if (!lpName || !*lpName || !obj->memory.Open(lpName)) {
        delete obj;
        if (!lpName || !*lpName)
            SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HANDLE h = Publish(obj);
    // Replaces the ERROR_ALREADY_EXISTS from Publish, which is no news when opening.
    SetLastError(ERROR_SUCCESS);
    return h;
}

LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD, DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                     SIZE_T dwNumberOfBytesToMap)
{
    auto obj = mx::FindKernelObjectAs<MappingObject>(hFileMappingObject);
    if (!obj) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const size_t offset = (static_cast<size_t>(dwFileOffsetHigh) << 32) | dwFileOffsetLow;
    const size_t size = obj->memory.Size();
    // Comparing with size - offset avoids the overflow that offset plus count could have. For 4096
    // bytes and offset 4000, a count of 96 passes and 97 is refused.
    if (offset > size || dwNumberOfBytesToMap > size - offset) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // The view is an address inside the block already attached, so the byte count is only checked
    // and does not limit the view.
    void* p = static_cast<char*>(obj->memory.Data()) + offset;
    Views& v = AllViews();
    std::lock_guard<std::mutex> lock(v.mutex);
    // A second view of the same place shares the entry.
    v.byAddress.emplace(p, obj);
    return p;
}

BOOL UnmapViewOfFile(LPCVOID lpBaseAddress)
{
    // Declared outside the locked scope, so if this is the last reference, the block is released
    // after the table's mutex is free.
    std::shared_ptr<MappingObject> keep;
    Views& v = AllViews();
    {
        std::lock_guard<std::mutex> lock(v.mutex);
        auto it = v.byAddress.find(lpBaseAddress);
        if (it == v.byAddress.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        keep = std::move(it->second);
        v.byAddress.erase(it);
    }
    return TRUE;  // the block goes with the last of its handles and views
}
