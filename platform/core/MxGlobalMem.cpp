// The global-memory handle table.
#include "MxGlobalMem.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "MxError.h"

namespace {

// Keeps heap blocks in a mutex-guarded map from handle number to Block, so the bytes can move
// while the handle stays the same. GlobalAlloc adds an entry, GlobalLock and GlobalUnlock count
// its users, GlobalReAlloc swaps the bytes beneath it and GlobalFree removes it. The mutex covers
// the table and not the contents: threads sharing a block's bytes must arrange their own order.
struct Block
{
    char* data = nullptr;
    SIZE_T size = 0;
    // Bytes really allocated: at least 1, never below size, and unchanged when the block shrinks.
    SIZE_T capacity = 0;
    UINT flags = 0;
    UINT locks = 0;
};

struct MemTable
{
    std::mutex mutex;
    std::map<std::uintptr_t, Block> blocks;
    // Handle numbers are multiples of 8 in their own range, never reused.
    std::uintptr_t next = 0x20000008;
};

MemTable& Table()
{
    static MemTable* t = new MemTable;  // outlives static destructors
    return *t;
}

// The block of a handle, or nullptr with ERROR_INVALID_HANDLE; call with
// the table locked.
Block* Find(MemTable& t, HGLOBAL h)
{
    auto it = t.blocks.find(reinterpret_cast<std::uintptr_t>(h));
    if (it == t.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Map entries stay put when others are added, so this pointer holds until the entry is erased;
    // it is used only under the table lock.
    return &it->second;
}

// Room for a zero-size block too, so every handle has a distinct address.
char* Allocate(SIZE_T n, bool zero)
{
    return static_cast<char*>(zero ? std::calloc(n ? n : 1, 1) : std::malloc(n ? n : 1));
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    // Allocated before the table is locked, so other threads do not wait on the heap.
    char* p = Allocate(dwBytes, uFlags & GMEM_ZEROINIT);
    if (!p) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    MemTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const std::uintptr_t n = t.next;
    t.next += 8;
    Block& b = t.blocks[n];
    b.data = p;
    b.size = dwBytes;
    b.capacity = dwBytes ? dwBytes : 1;
    b.flags = uFlags;
    return reinterpret_cast<HGLOBAL>(n);
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    MemTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    Block* b = Find(t, hMem);
    if (!b)
        return nullptr;
    // The count stops at 255 to fit the low byte GlobalFlags reports; further calls still return
    // the pointer but are not counted.
    if (b->locks < GMEM_LOCKCOUNT)
        ++b->locks;
    return b->data;
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    MemTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    Block* b = Find(t, hMem);
    if (!b)
        return FALSE;
    if (b->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--b->locks > 0)
        return TRUE;
    // FALSE also means failure here, so the last error is cleared to tell a final release from
    // ERROR_NOT_LOCKED.
    SetLastError(NO_ERROR);
    return FALSE;
}

SIZE_T GlobalSize(HGLOBAL hMem)
{
    MemTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    Block* b = Find(t, hMem);
    if (!b)
        return 0;
    return b->size;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags)
{
    MemTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    Block* b = Find(t, hMem);
    if (!b)
        return nullptr;
    // Changes attributes only: dwBytes is ignored and the bytes stay as they are.
    if (uFlags & GMEM_MODIFY) {
        b->flags = (b->flags & ~UINT(GMEM_MOVEABLE | GMEM_DISCARDABLE)) | (uFlags & (GMEM_MOVEABLE | GMEM_DISCARDABLE));
        return hMem;
    }
    // Compared with capacity, not size: a block of 100 cut to 40 grows back to 80 without moving.
    if (dwBytes > b->capacity) {
        if (b->locks > 0 && !(uFlags & GMEM_MOVEABLE)) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);  // would have to move a locked block
            return nullptr;
        }
        // Held in a separate pointer because a failed realloc leaves the old block alive and still
        // owned by the table.
        char* p = static_cast<char*>(std::realloc(b->data, dwBytes));
        if (!p) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        b->data = p;
        b->capacity = dwBytes;
    }
    // Starts at the old size, so in a regrowth from 40 to 80 bytes 40 to 79 are cleared, even if
    // they held earlier data.
    if ((uFlags & GMEM_ZEROINIT) && dwBytes > b->size)
        std::memset(b->data + b->size, 0, dwBytes - b->size);
    b->size = dwBytes;
    return hMem;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    MemTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    Block* b = Find(t, hMem);
    if (!b)
        return hMem;
    std::free(b->data);
    t.blocks.erase(reinterpret_cast<std::uintptr_t>(hMem));
    return nullptr;
}

UINT GlobalFlags(HGLOBAL hMem)
{
    MemTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const Block* b = Find(t, hMem);
    if (!b)
        return GMEM_INVALID_HANDLE;
    // The lock count fills the low byte and the discardable bit lies above it, so the two do not
    // overlap.
    return b->locks | (b->flags & GMEM_DISCARDABLE);
}

HGLOBAL GlobalHandle(LPCVOID pMem)
{
    MemTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    // A linear search matching only a block's first byte; a pointer further inside is not found.
    for (const auto& [n, b] : t.blocks)
        if (b.data == pMem)
            return reinterpret_cast<HGLOBAL>(n);
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}
