// The file form of CZStream: deflate straight into a file in 4096-byte steps,
// through the platform's file seam so that tests can make writes fail. Kept
// apart from ZStream.cpp, which the reader's fuzzer builds on zlib alone.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "MxOs.h"
#include "MxPath.h"
#include "ZStream.h"
#include "ZStreamInt.h"

namespace {
using zstream::kStep;
constexpr int kOpenFailed = -9;
constexpr int kWriteFailed = -1;
}  // namespace

int CZStream::CompressToFile(const void* source, int length, const char* fileName, int level, unsigned mode)
{
    if (length < 0 || (length > 0 && !source) || !fileName || !*fileName)
        return Z_STREAM_ERROR;
    m_nSourceLength = length;
    m_nStatus = 0;
    z_stream zs{};
    if ((m_nStatus = deflateInit2(&zs, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY)) != Z_OK)
        return m_nStatus;
    // The temporary name lies beside the target so that the final rename stays within one file
    // system and swaps the file in a single step. O_EXCL makes the open fail if that name already
    // exists, so no other file gets overwritten.
    const std::string target = mx::OsPath(fileName);
    const std::string temp = mx::TempNameBeside(target);
    const int fd = mx::Os().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        deflateEnd(&zs);
        return m_nStatus = kOpenFailed;
    }

    const auto* src = static_cast<const Bytef*>(source);
    Bytef step[kStep];
    // Set apart from m_nStatus because deflate may have just returned Z_OK when a write fails.
    // Without the flag, that Z_OK is 0 and would pass for success.
    bool written = true;
    auto run = [&](int flush) {
        zs.next_out = step;
        zs.avail_out = kStep;
        m_nStatus = deflate(&zs, flush);
        if (m_nStatus != Z_OK && m_nStatus != Z_STREAM_END && m_nStatus != Z_BUF_ERROR)
            return false;
        const size_t produced = kStep - zs.avail_out;
        if (produced && !mx::WriteAll(fd, step, produced)) {
            written = false;
            return false;
        }
        // With 4096 of 10000 bytes consumed this reports 40. An empty source reports 100 and
        // avoids the division by zero.
        if (m_bProgress)
            OnProgress(static_cast<int>(length > 0 ? zs.total_in * 100 / static_cast<uLong>(length) : 100));
        return m_nStatus == Z_OK;
    };
    zstream::DeflateInSteps(zs, src, static_cast<size_t>(length), run);
    deflateEnd(&zs);
    int result = m_nStatus == Z_STREAM_END ? 0 : m_nStatus;
    if (!written)
        result = kWriteFailed;
    // The data is flushed to disk before the rename, so the target's name is not moved to content
    // still waiting to be written. The close below runs even after a failure, but its error counts
    // only if nothing failed earlier.
    if (result == 0 && mx::Os().fsync(fd) != 0)
        result = kWriteFailed;
    if (mx::Os().close(fd) != 0 && result == 0)
        result = kWriteFailed;
    if (result == 0 && mx::Os().rename(temp.c_str(), target.c_str()) != 0)
        result = kWriteFailed;
    if (result != 0)
        mx::Os().unlink(temp.c_str());
    return m_nStatus = result;
}
