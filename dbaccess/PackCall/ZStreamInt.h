// The one deflate loop of CZStream's memory and file forms: the source goes to
// zlib in 4096-byte steps, each followed by a deflate call, and the stream is
// finished only when no call failed.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstddef>

namespace zstream {

constexpr size_t kStep = 4096;

// run(flush) makes one deflate call and answers whether the stream may go
// on (Z_OK); it owns the output side and the status.
template <class Run>
void DeflateInSteps(z_stream& zs, const Bytef* src, size_t length, Run run)
{
    size_t pos = 0;
    for (;;) {
        if (zs.avail_in == 0) {
            if (pos >= length)
                break;
            const size_t n = std::min(kStep, length - pos);
            zs.next_in = const_cast<Bytef*>(src + pos);
            zs.avail_in = static_cast<uInt>(n);
            pos += n;
        }
        if (!run(Z_NO_FLUSH))
            return;
    }
    while (run(Z_FINISH)) {
    }
}

}  // namespace zstream
