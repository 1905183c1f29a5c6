// Title and foot blobs: a 32-bit byte count, an 18-byte tag, the cell count,
// the band height and the 408-byte records in set order; the blob of an empty
// set is the count 0 alone. Readers check every length and count before they
// touch a band, so a refused blob changes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "GridTitleCell.h"
#include "MxExport.h"
#include "MxGlobalMem.h"
#include "MxWinTypes.h"
#include "ReportBand.h"

namespace mx::grid {

inline constexpr std::string_view kTitleBlobTag = "Corvenda grid head";
inline constexpr std::string_view kFootBlobTag = "Corvenda grid foot";
inline constexpr size_t kBlobTagSize = 18;
// Bytes after the length field before the first record: tag, count, height.
inline constexpr size_t kBlobHeaderSize = kBlobTagSize + 8;
static_assert(kTitleBlobTag.size() == kBlobTagSize && kFootBlobTag.size() == kBlobTagSize);

enum class BlobRead {
    Empty,       // length 0: a blob of an empty set, nothing to change
    ForeignTag,  // another kind of blob, ignored
    Refused,     // lengths or count do not fit the bytes
    Ok,
};

struct BandBlob
{
    DWORD dwLength = 0;
    LONG nHeight = 0;
    std::vector<GridTitleCell> cells;
};

// The blob bytes of a band.
MX_API std::string WriteBandBlob(const CReportBand& band, std::string_view tag);
// A new moveable global-memory block holding the bytes; 0 when memory cannot be had.
MX_API HGLOBAL BytesToGlobal(std::string_view bytes);
// The bytes of a global-memory block (empty for 0 or a bad handle).
MX_API std::string GlobalToBytes(HGLOBAL hMem);
// Parses a blob of the given tag from bytes that may carry more after it.
MX_API BlobRead ParseBandBlob(std::string_view bytes, std::string_view tag, BandBlob& out);

}  // namespace mx::grid
