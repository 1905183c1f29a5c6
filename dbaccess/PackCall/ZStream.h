// zlib compression in 4096-byte steps, memory to memory or memory to file,
// with an optional progress callback and an optional ceiling on the inflated
// size that keeps a hostile stream (a "zip bomb") from taking the server's
// memory.
#pragma once

#include <zlib.h>

#include "MxWinTypes.h"

class CZStream
{
public:
    CZStream();
    virtual ~CZStream() = default;

    // Deflates source into a new malloc block of exactly outLength bytes.
    // 0 on success; else a zlib code with out NULL and outLength 0.
    int Compress(const void* source, int length, void*& out, int& outLength, int level);
    // Writes source as a zlib stream of stored blocks (no deflate pass, no
    // zlib state) into a new malloc block; any inflater reads it. 0 on
    // success, else Z_STREAM_ERROR or Z_MEM_ERROR with out NULL.
    static int Store(const void* source, int length, void*& out, int& outLength);
    // Inflates one zlib stream; bytes after its end are ignored. Empty or
    // truncated input fails (-5), corrupt input with the zlib code, output
    // beyond the ceiling with -4, each with out NULL and outLength 0.
    int Uncompress(const void* source, int length, void*& out, int& outLength);
    // Deflates source in 4096-byte steps straight into the file fileName (a
    // system path), calling OnProgress after every step when m_bProgress is
    // set. The stream goes into a temporary file beside the target, created
    // with mode (minus the umask), which replaces the target only when
    // complete, so a failure leaves an existing file as it was. 0 on success,
    // -9 when the file cannot be opened, -1 when writing or replacing fails,
    // else the zlib code of a compression error.
    int CompressToFile(const void* source, int length, const char* fileName, int level, unsigned mode = 0666);

    // Called with 0-100 during an operation when m_bProgress is set.
    virtual void OnProgress(int percent);

    // Largest inflated size accepted by Uncompress; 0 means no ceiling.
    void SetMaxOutput(int bytes) { m_nMaxOutput = bytes; }
    int GetStatus() const { return m_nStatus; }

    BOOL m_bProgress = FALSE;
    int m_nInflateRatio = 10;
    int m_nDeflateRatio = 2;

private:
    int Percent(uLong consumed) const;
    bool Grow(Bytef*& buf, size_t& capacity, size_t used, size_t first);

    z_stream m_z{};
    int m_nSourceLength = 0;
    int m_nStatus = 0;
    int m_nMaxOutput = 0;
};
