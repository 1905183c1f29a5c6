// Counted strings, string maps and the event-codes block.
#include "GridArchive.h"

#include <cstring>

#include "MxGlobalMem.h"

namespace mxgrid {

namespace {

void PutLE(std::string& out, DWORD v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void PutCountedString(std::string& out, std::string_view s)
{
    const std::size_t n = s.size();
    if (n < 0xFF)
        PutLE(out, static_cast<DWORD>(n), 1);
    else if (n < 0xFFFE) {
        PutLE(out, 0xFF, 1);
        PutLE(out, static_cast<DWORD>(n), 2);
    } else {
        PutLE(out, 0xFF, 1);
        PutLE(out, 0xFFFF, 2);
        PutLE(out, static_cast<DWORD>(n), 4);
    }
    out.append(s);
}

void PutStringMap(std::string& out, const std::map<std::string, std::string>& map)
{
    if (map.size() < 0xFFFF)
        PutLE(out, static_cast<DWORD>(map.size()), 2);
    else {
        PutLE(out, 0xFFFF, 2);
        PutLE(out, static_cast<DWORD>(map.size()), 4);
    }
    for (const auto& [key, value] : map) {
        PutCountedString(out, key);
        PutCountedString(out, value);
    }
}

bool CArchiveReader::Take(std::size_t n, const BYTE** p)
{
    if (!m_ok || n > m_n - m_at) {
        m_ok = false;
        return false;
    }
    *p = m_p + m_at;
    m_at += n;
    return true;
}

bool CArchiveReader::Byte(BYTE* v)
{
    const BYTE* p;
    if (!Take(1, &p))
        return false;
    *v = p[0];
    return true;
}

bool CArchiveReader::Word(WORD* v)
{
    const BYTE* p;
    if (!Take(2, &p))
        return false;
    *v = static_cast<WORD>(p[0] | (p[1] << 8));
    return true;
}

bool CArchiveReader::Dword(DWORD* v)
{
    const BYTE* p;
    if (!Take(4, &p))
        return false;
    *v = static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
    return true;
}

bool CArchiveReader::CountedString(std::string* s)
{
    BYTE b;
    if (!Byte(&b))
        return false;
    DWORD n = b;
    if (b == 0xFF) {
        WORD w;
        if (!Word(&w))
            return false;
        n = w;
        if (w == 0xFFFE) {  // a wide-text marker: not a form the grid writes
            m_ok = false;
            return false;
        }
        if (w == 0xFFFF && !Dword(&n))
            return false;
    }
    const BYTE* p;
    if (!Take(n, &p))
        return false;
    s->assign(reinterpret_cast<const char*>(p), n);
    return true;
}

bool CArchiveReader::StringMap(std::vector<std::pair<std::string, std::string>>* entries)
{
    WORD w;
    if (!Word(&w))
        return false;
    DWORD count = w;
    if (w == 0xFFFF && !Dword(&count))
        return false;
    // Each entry takes at least two bytes: a count past that is a lie.
    if (count > Left() / 2) {
        m_ok = false;
        return false;
    }
    std::vector<std::pair<std::string, std::string>> got;
    got.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        std::string key, value;
        if (!CountedString(&key) || !CountedString(&value))
            return false;
        got.emplace_back(std::move(key), std::move(value));
    }
    *entries = std::move(got);
    return true;
}

HGLOBAL MakeEventCodesBlock(const std::map<std::string, std::string>& map)
{
    std::string body;
    PutStringMap(body, map);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, body.size() + 4);
    if (!h)
        return nullptr;
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    const DWORD n = static_cast<DWORD>(body.size());
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>((n >> (8 * i)) & 0xFF);
    std::memcpy(p + 4, body.data(), body.size());
    GlobalUnlock(h);
    return h;
}

bool ReadEventCodesBlock(HGLOBAL hBlock, std::vector<std::pair<std::string, std::string>>* entries)
{
    const SIZE_T size = GlobalSize(hBlock);
    if (!hBlock || size < 4)
        return false;
    const auto* p = static_cast<const BYTE*>(GlobalLock(hBlock));
    if (!p)
        return false;
    CArchiveReader head(p, size);
    DWORD n = 0;
    bool ok = head.Dword(&n) && n <= size - 4;
    if (ok) {
        CArchiveReader body(p + 4, n);
        ok = body.StringMap(entries);
    }
    GlobalUnlock(hBlock);
    return ok;
}

}  // namespace mxgrid
