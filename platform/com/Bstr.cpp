// Byte-length strings: a 4-byte byte count, the bytes, then two NUL bytes.
// The BSTR points at the first data byte; the count sits just before it.
#include <cstdlib>
#include <cstring>

#include "OleAuto.h"

namespace {

// Largest payload accepted, leaving room for the count and the terminator
// without overflowing 32-bit arithmetic.
constexpr UINT kMaxBstrBytes = 0x7FFFFFF0u;

BSTR AllocBytes(const char* src, UINT len)
{
    if (len > kMaxBstrBytes)
        return nullptr;
    auto* block = static_cast<char*>(std::malloc(sizeof(DWORD) + std::size_t(len) + 2));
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
    if (bstr)
        std::free(bstr - sizeof(DWORD));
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

UINT SysStringByteLen(BSTR bstr)
{
    if (!bstr)
        return 0;
    DWORD count;
    std::memcpy(&count, bstr - sizeof(DWORD), sizeof count);
    return count;
}

UINT SysStringLen(BSTR bstr) { return SysStringByteLen(bstr); }
