// A named block of POSIX shared memory with Windows object lifetime: it
// lives while some process holds it. Each holder keeps a shared flock on the
// segment; a creator that finds no other holder (the last one may have
// died) starts the block afresh. Private to the platform.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "MxWinTypes.h"

namespace mx {

class CNamedSegment
{
public:
    CNamedSegment() = default;
    ~CNamedSegment();
    CNamedSegment(const CNamedSegment&) = delete;
    CNamedSegment& operator=(const CNamedSegment&) = delete;

    // Opens the segment "kind:name" (an empty name gives a private block).
    // bCreate false fails with ERROR_FILE_NOT_FOUND when no process holds it.
    // init runs on a fresh block (zeroed, nSize bytes) before anyone else
    // can see it. *pExisted tells whether another holder had it. On failure
    // the last error is set.
    bool Open(std::string_view kind, std::string_view sysName, size_t nSize, bool bCreate, bool* pExisted,
              const std::function<void(void*)>& init);
    void Close();
    void* Data() const { return m_data; }
    size_t Size() const { return m_size; }

    // The shm object name for a system name: "/corvenda.<uid>.<kind>.<escaped>",
    // without '/' inside and within NAME_MAX.
    static std::string ShmName(std::string_view kind, std::string_view sysName);

private:
    std::string m_name;
    int m_fd = -1;
    void* m_data = nullptr;
    size_t m_size = 0;
};

}  // namespace mx
