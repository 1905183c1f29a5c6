// Byte-length strings: a 4-byte byte count, the bytes, then two NUL bytes.
// The BSTR points at the first data byte; the count sits just before it.
#include <pthread.h>

#include <cstdlib>
#include <cstring>

#include "OleAuto.h"

namespace {

// Largest payload accepted, leaving room for the count and the terminator
// without overflowing 32-bit arithmetic.
constexpr UINT kMaxBstrBytes = 0x7FFFFFF0u;

// Short strings live in blocks of one size, and each thread keeps a few
// freed ones for its next strings: a host makes and frees a BSTR for many a
// call (a grid filled cell by cell, a call a cell). The block is the size
// malloc would give such a string anyway. A block freed on another thread
// joins that thread's cache; a thread's cache is freed when it ends. Under
// the address sanitizer every block goes back to malloc, so that a use
// after free is still caught.
constexpr UINT kShortBytes = 18;  // payload of a short block
constexpr std::size_t kShortBlock = sizeof(DWORD) + kShortBytes + 2;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kCached = 0;
#else
constexpr int kCached = 32;
#endif

// Plain data, so that the cache is read without a guard or a call: the
// blocks go back to malloc through a thread key when the thread ends.
struct ShortBlocks
{
    void* blocks[kCached > 0 ? kCached : 1];
    int count;
    bool registered;
};

// Initial-exec: the library is loaded with the program.
[[gnu::tls_model("initial-exec")]] thread_local ShortBlocks shortBlocks{};

void FreeCachedBlocks(void* cache)
{
    auto* c = static_cast<ShortBlocks*>(cache);
    while (c->count > 0)
        std::free(c->blocks[--c->count]);
    c->registered = false;  // a string freed later in the thread's end registers again
}

pthread_key_t CacheKey()
{
    static const pthread_key_t key = [] {
        pthread_key_t k;
        pthread_key_create(&k, FreeCachedBlocks);
        return k;
    }();
    return key;
}

void* TakeBlock(UINT len)
{
    if (len > kShortBytes)
        return std::malloc(sizeof(DWORD) + std::size_t(len) + 2);
    ShortBlocks& cache = shortBlocks;
    if (cache.count > 0)
        return cache.blocks[--cache.count];
    return std::malloc(kShortBlock);
}

BSTR AllocBytes(const char* src, UINT len)
{
    if (len > kMaxBstrBytes)
        return nullptr;
    auto* block = static_cast<char*>(TakeBlock(len));
    if (!block)
        return nullptr;
    DWORD count = len;
    std::memcpy(block, &count, sizeof count);
    char* data = block + sizeof(DWORD);
    if (src)
        std::memcpy(data, src, len);
    else
        std::memset(data, 0, len);
    data[len] = 0;
    data[len + 1] = 0;
    return data;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz)
{
    if (!psz)
        return nullptr;
    std::size_t n = std::strlen(psz);
    if (n > kMaxBstrBytes)
        return nullptr;
    return AllocBytes(psz, static_cast<UINT>(n));
}

BSTR SysAllocStringLen(const OLECHAR* pch, UINT len) { return AllocBytes(pch, len); }

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) { return AllocBytes(psz, len); }

void SysFreeString(BSTR bstr)
{
    if (!bstr)
        return;
    char* block = bstr - sizeof(DWORD);
    if (SysStringByteLen(bstr) <= kShortBytes) {
        ShortBlocks& cache = shortBlocks;
        if (cache.count < kCached) {
            if (!cache.registered) {
                cache.registered = true;
                pthread_setspecific(CacheKey(), &cache);
            }
            cache.blocks[cache.count++] = block;
            return;
        }
    }
    std::free(block);
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len)
{
    if (!pbstr)
        return FALSE;
    // psz may point into *pbstr, so copy before freeing.
    BSTR fresh = AllocBytes(psz, len);
    if (!fresh)
        return FALSE;
    SysFreeString(*pbstr);
    *pbstr = fresh;
    return TRUE;
}

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz)
{
    if (!pbstr)
        return FALSE;
    if (!psz) {
        SysFreeString(*pbstr);
        *pbstr = nullptr;
        return TRUE;
    }
    std::size_t n = std::strlen(psz);
    if (n > kMaxBstrBytes)
        return FALSE;
    return SysReAllocStringLen(pbstr, psz, static_cast<UINT>(n));
}
