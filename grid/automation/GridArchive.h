// The grid's archive forms of texts and maps in its binary blocks: the
// counted string (one byte below 255, else 0xFF and a word below 0xFFFE,
// else 0xFF 0xFFFF and a dword, then the bytes) and the string map (a word
// count, or 0xFFFF and a dword, then key and value per entry). The reader
// checks every length and count against the bytes it has.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MxExport.h"
#include "MxGlobalMem.h"
#include "MxWinTypes.h"

namespace mxgrid {

MX_API void PutCountedString(std::string& out, std::string_view s);
MX_API void PutStringMap(std::string& out, const std::map<std::string, std::string>& map);

// Reads forward through a byte range; every read that would pass the end
// fails and leaves the reader failed.
class MX_API CArchiveReader
{
public:
    CArchiveReader(const BYTE* p, std::size_t n) : m_p(p), m_n(n) {}
    bool Byte(BYTE* v);
    bool Word(WORD* v);
    bool Dword(DWORD* v);
    bool CountedString(std::string* s);
    // The entries in their stored order (a later duplicate wins on merge).
    bool StringMap(std::vector<std::pair<std::string, std::string>>* entries);
    std::size_t Left() const { return m_ok ? m_n - m_at : 0; }
    bool Ok() const { return m_ok; }

private:
    bool Take(std::size_t n, const BYTE** p);
    const BYTE* m_p;
    std::size_t m_n;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// The event-codes block: a dword counting the bytes that follow, then the
// map. Make gives a new movable global block (the caller's); Read takes
// the entries of a block it only reads, false (and nothing) when the block
// is broken anywhere.
MX_API HGLOBAL MakeEventCodesBlock(const std::map<std::string, std::string>& map);
MX_API bool ReadEventCodesBlock(HGLOBAL hBlock, std::vector<std::pair<std::string, std::string>>* entries);

}  // namespace mxgrid
