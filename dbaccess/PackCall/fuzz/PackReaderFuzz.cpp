// libFuzzer driver of the packed-call reader: any bytes, read as a request
// stream the way the dispatcher reads it (call heads, items, resolution of
// arrays and tables, follow-up records), must never read past the data.
#include <cstddef>
#include <cstdint>

#include "PackNative.h"

namespace {

void Walk(PackReader& r)
{
    while (!r.AtEnd()) {
        const char* name = nullptr;
        DWORD rk = 0, n = 0;
        if (!r.ReadName(name) || !r.ReadInt(rk) || !r.ReadInt(n))
            return;
        for (DWORD i = 0; i < n && i < 1024; ++i) {
            const BYTE* item = nullptr;
            if (!r.ReadItem(item))
                return;
            int cols = 0, rows = 0, nb = 0, count = 0;
            int* bc = nullptr;
            void* cells = PackResolveCells(item, cols, rows, bc, nb);
            PackFreeCells(cells);
            PackFreeCells(PackResolveInts(item, count));
            (void)PackItemValue(item);
        }
        BYTE marker = 0;
        while (r.ReadByte(marker) && marker == 1) {
            DWORD k = 0, v = 0;
            if (!r.ReadName(name) || !r.ReadInt(rk) || !r.ReadInt(k))
                return;
            for (DWORD i = 0; i < k && i < 1024; ++i)
                if (!r.ReadInt(v))
                    return;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PackReader plain;
    plain.Attach(data, size);
    Walk(plain);
    // The same bytes as a compressed request, with the server's ceiling.
    PackReader packed;
    if (size > 0 && packed.Fill(data, static_cast<int>(size), 1 << 18))
        Walk(packed);
    return 0;
}
