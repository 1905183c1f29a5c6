// Private helpers of the workbook's own file format: little-endian writers
// and bounds-checked readers, and the byte form of a cell format (which also
// serves as the key that interns formats).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "SheetBook.h"

struct CBinWriter
{
    std::string buf;
    void U8(std::uint8_t v) { buf += static_cast<char>(v); }
    void U16(std::uint16_t v) { U8(static_cast<std::uint8_t>(v)), U8(static_cast<std::uint8_t>(v >> 8)); }
    void U32(std::uint32_t v) { U16(static_cast<std::uint16_t>(v)), U16(static_cast<std::uint16_t>(v >> 16)); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F64(double d)
    {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        U32(static_cast<std::uint32_t>(u)), U32(static_cast<std::uint32_t>(u >> 32));
    }
    void Str(const std::string& s) { U32(static_cast<std::uint32_t>(s.size())), buf += s; }
};

// Every read checks the bytes left; after the first failure all reads fail
// and give zeros, and `ok` stays false.
struct CBinReader
{
    const char* p;
    std::size_t n;
    bool ok = true;
    CBinReader(const char* data, std::size_t size) : p(data), n(size) {}
    bool Need(std::size_t k)
    {
        if (!ok || n < k) {
            ok = false;
            return false;
        }
        return true;
    }
    std::uint8_t U8()
    {
        if (!Need(1))
            return 0;
        const std::uint8_t v = static_cast<std::uint8_t>(*p);
        ++p, --n;
        return v;
    }
    std::uint16_t U16()
    {
        const std::uint16_t a = U8();
        return static_cast<std::uint16_t>(a | (U8() << 8));
    }
    std::uint32_t U32()
    {
        const std::uint32_t a = U16();
        return a | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    double F64()
    {
        const std::uint64_t lo = U32();
        const std::uint64_t u = lo | (static_cast<std::uint64_t>(U32()) << 32);
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    std::string Str(std::size_t maxLen = 1u << 24)
    {
        const std::uint32_t len = U32();
        if (len > maxLen || !Need(len)) {
            ok = false;
            return std::string();
        }
        std::string s(p, len);
        p += len, n -= len;
        return s;
    }
};

void SheetEncodeFormat(CBinWriter& w, const CSheetCellFormat& f);
bool SheetDecodeFormat(CBinReader& r, CSheetCellFormat& f);
