// Named shared memory blocks (file mappings backed by no file): a block
// lives while some process holds it and starts zeroed. CSharedMemory is the
// C++ form; CreateFileMapping/MapViewOfFile the Win32 one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define FILE_MAP_WRITE 0x0002
#define FILE_MAP_READ 0x0004
#define FILE_MAP_ALL_ACCESS 0xF001F

namespace mx {

class CNamedSegment;

// The POSIX shm name for a named object of a kind ("map", "mutex"): one
// leading '/', the name's bytes escaped, within NAME_MAX.
MX_API std::string SharedObjectName(std::string_view kind, std::string_view sysName);

class MX_API CSharedMemory
{
public:
    CSharedMemory();
    ~CSharedMemory();
    CSharedMemory(const CSharedMemory&) = delete;
    CSharedMemory& operator=(const CSharedMemory&) = delete;

    // Opens the block of that name or creates it with nSize zero bytes;
    // Existed() tells which. An empty name gives a block of this process.
    bool Create(std::string_view sysName, size_t nSize);
    // Opens a block that a live process holds.
    bool Open(std::string_view sysName);
    void Close();
    void* Data() const;
    size_t Size() const;
    bool Existed() const { return m_bExisted; }

private:
    std::unique_ptr<CNamedSegment> m_segment;
    bool m_bExisted = false;
};

}  // namespace mx

// Only hFile == INVALID_HANDLE_VALUE (memory not backed by a file) is
// supported; the last error is ERROR_ALREADY_EXISTS for an existing name.
MX_API HANDLE CreateFileMapping(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes, DWORD flProtect,
                                DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCTSTR lpName);
MX_API HANDLE OpenFileMapping(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCTSTR lpName);
// A view keeps its block alive after the mapping handle is closed, until
// UnmapViewOfFile.
MX_API LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                            DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap);
MX_API BOOL UnmapViewOfFile(LPCVOID lpBaseAddress);
