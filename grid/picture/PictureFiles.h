// The BMP and JPEG file helpers of the picture holder and the pixel-buffer
// helpers between their layouts. Every reader checks the sizes its input
// announces against the input and against the picture limit before it
// allocates anything; a failed decode hands back nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "MxGlobalMem.h"
#include "MxWinTypes.h"

namespace mx::picture {

// The largest picture accepted: width x height at most 100 million pixels.
constexpr unsigned long long kMaxPixels = 100000000ULL;

// Bytes of a display row of a 24-bit picture: width x 3 padded to 4.
inline DWORD PaddedRowBytes(DWORD nWidth) { return ((nWidth * 24 + 31) / 32) * 4; }

// TRUE when width and height are positive and within kMaxPixels.
BOOL PictureSizeAllowed(long long nWidth, long long nHeight);

// ---- BMP -----------------------------------------------------------------------
// Uncompressed 1-, 4-, 8- and 24-bit files with rows bottom-up; 16- and
// 32-bit files, RLE, top-down rows and data shorter than its headers,
// palette or rows claim are refused. Pixels come out packed (blue, green,
// red, bottom row first, width x 3 bytes a row).
BOOL BmpDecode(const BYTE* pData, size_t nBytes, std::vector<BYTE>& pixels, LONG* pWidth, LONG* pHeight);
BOOL BmpReadFile(LPCSTR pszPath, std::vector<BYTE>& pixels, LONG* pWidth, LONG* pHeight);
// The file image of a 24-bit BMP (54-byte header, rows padded with zeros).
std::vector<BYTE> BmpFileImage(const BYTE* pPixels, LONG nWidth, LONG nHeight);
BOOL BmpWriteFile24(LPCSTR pszPath, const BYTE* pPixels, LONG nWidth, LONG nHeight);
// The same image in new movable, zero-initialised global memory.
HGLOBAL BmpToGlobalMemory(const BYTE* pPixels, LONG nWidth, LONG nHeight);

// ---- JPEG ----------------------------------------------------------------------
// Pixels in codec layout: red, green, blue, top row first. Grey files come
// out as three equal bytes a pixel; four-component (CMYK, YCCK) files are
// refused. A fatal codec error shows "JPEG Fatal Error" with the codec's
// message once the codec has been left.
BOOL JpegDecodeMemory(const BYTE* pData, size_t nBytes, std::vector<BYTE>& pixels, LONG* pWidth, LONG* pHeight);
BOOL JpegReadFile(LPCSTR pszPath, std::vector<BYTE>& pixels, LONG* pWidth, LONG* pHeight);
// Encodes in memory (colour: 3 RGB components, else 1 grey component made
// as 0.587 G + 0.299 R + 0.114 B); quality as given to the codec, baseline.
BOOL JpegEncodeBytes(const BYTE* pPixels, LONG nWidth, LONG nHeight, BOOL bColor, int nQuality, std::vector<BYTE>& out);
int JpegWriteFile(LPCSTR pszPath, const BYTE* pPixels, LONG nWidth, LONG nHeight, BOOL bColor, int nQuality);
// New movable global memory of exactly the encoded length, or NULL.
HGLOBAL JpegEncodeMemory(const BYTE* pPixels, LONG nWidth, LONG nHeight, BOOL bColor, int nQuality);

// ---- pixel buffers ---------------------------------------------------------------
BOOL FlipRows(BYTE* pBuffer, size_t nRowBytes, size_t nRows);
void SwapRedBlue(BYTE* pBuffer, size_t nPixelsPerRow, size_t nRows);
// A copy with every row padded to a multiple of 4 bytes; *pRowBytes gets the padded length.
std::vector<BYTE> MakeAlignedRows(const BYTE* pPixels, LONG nWidth, LONG nHeight, DWORD* pRowBytes);
// One decoded row into row nRow of a packed buffer (width x 3 bytes a row).
void CopyRgbRowToPicture(BYTE* pPicture, const BYTE* pRow, DWORD nWidth, DWORD nRow);
void CopyGrayRowToPicture(BYTE* pPicture, const BYTE* pRow, DWORD nWidth, DWORD nRow);

}  // namespace mx::picture
