// BMP file images: decoding uncompressed 1-, 4-, 8- and 24-bit files into
// packed pixels, writing 24-bit files and file images, and the pixel-buffer
// helpers shared with the JPEG side. Every size a file announces is checked
// against the data before a byte is read or a buffer allocated.
#include <algorithm>
#include <cstring>
#include <string>

#include "MxFile.h"
#include "PictureFiles.h"

namespace mx::picture {

namespace {

// A 14-byte file header followed by a 40-byte info header. BmpDecode also takes the palette to
// start right here, at byte 54.
constexpr size_t kHeaderBytes = 54;

DWORD Dword(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD Word(const BYTE* p) { return WORD(p[0] | p[1] << 8); }

// Stores the low byte first whatever the host's byte order, the reverse of Dword: 0x01000000
// becomes 00 00 00 01.
void PutDword(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (8 * i));
}

void PutWord(BYTE* p, WORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}

// The 54 header bytes of a 24-bit bottom-up file of nRowBytes rows.
void WriteHeader(BYTE* p, LONG nWidth, LONG nHeight, DWORD nRowBytes)
{
    // The fields not set below stay zero. Among them is the compression field at offset 30, which
    // BmpDecode requires to be zero, and the image size at 34, which may be zero in an
    // uncompressed file.
    std::memset(p, 0, kHeaderBytes);
    p[0] = 'B';
    p[1] = 'M';
    // The whole file size: with rows of 12 bytes and a height of 2 it is 54 + 24 = 78. The sum is
    // formed in size_t and then cut to the 32 bits of the field.
    PutDword(p + 2, DWORD(kHeaderBytes + size_t(nRowBytes) * DWORD(nHeight)));
    PutDword(p + 10, kHeaderBytes);
    PutDword(p + 14, 40);
    PutDword(p + 18, DWORD(nWidth));
    PutDword(p + 22, DWORD(nHeight));
    PutWord(p + 26, 1);
    PutWord(p + 28, 24);
}

}  // namespace

BOOL PictureSizeAllowed(long long nWidth, long long nHeight)
{
    // The sign tests come first, so the casts to unsigned never see a negative value. The product
    // is formed in 64 bits because two large LONG values would overflow 32.
    return nWidth > 0 && nHeight > 0 && static_cast<unsigned long long>(nWidth) * static_cast<unsigned long long>(nHeight) <= kMaxPixels;
}

// The pixels come out as the file stores them: three bytes each in blue, green, red order, bottom
// row first, without row padding. The width and height are written on success and left alone on
// failure.
BOOL BmpDecode(const BYTE* pData, size_t nBytes, std::vector<BYTE>& pixels, LONG* pWidth, LONG* pHeight)
{
    pixels.clear();
    if (!pData || nBytes < kHeaderBytes || pData[0] != 'B' || pData[1] != 'M' || Dword(pData + 30) != 0)
        return FALSE;
    // Read as signed, so a top-down file, which has a negative height, is turned away by
    // PictureSizeAllowed.
    const LONG nWidth = static_cast<LONG>(Dword(pData + 18));
    const LONG nHeight = static_cast<LONG>(Dword(pData + 22));
    const WORD nBits = Word(pData + 28);
    const size_t nOffset = Dword(pData + 10);
    if (!PictureSizeAllowed(nWidth, nHeight) || (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 24))
        return FALSE;
    const size_t w = size_t(nWidth), h = size_t(nHeight);
    // File rows are padded to a multiple of 4 bytes. At 24 bits a width of 3 gives (72 + 31) / 32
    // = 3 double words, 12 bytes for 9 bytes of pixels.
    const size_t nRowBytes = ((w * nBits + 31) / 32) * 4;
    // Four bytes per palette entry, and the full table is demanded: an 8-bit file needs 256 * 4 =
    // 1024 bytes after the header.
    const size_t nPalette = nBits == 24 ? 0 : (size_t(1) << nBits) * 4;
    // The offset is compared before it is subtracted, so the unsigned difference cannot wrap.
    // Dividing the remaining bytes by the row size avoids a product that might overflow; the row
    // size is at least 4 because the width is positive.
    if (kHeaderBytes + nPalette > nBytes || nOffset > nBytes || (nBytes - nOffset) / nRowBytes < h)
        return FALSE;
    const BYTE* pRows = pData + nOffset;
    const BYTE* pPalette = pData + kHeaderBytes;
    pixels.resize(w * h * 3);
    BYTE* out = pixels.data();
    for (size_t y = 0; y < h; ++y) {
        const BYTE* row = pRows + y * nRowBytes;
        if (nBits == 24) {
            std::memcpy(out, row, w * 3);
            out += w * 3;
            continue;
        }
        const unsigned perByte = 8 / nBits, mask = (1u << nBits) - 1;
        for (size_t x = 0; x < w; ++x) {
            // The leftmost pixel sits in the highest bits. With 4 bits, x = 0 shifts by 4 and x =
            // 1 by 0; with 1 bit, x = 0 shifts by 7.
            const unsigned shift = 8 - nBits * (unsigned(x % perByte) + 1);
            const unsigned index = (row[x / perByte] >> shift) & mask;
            // A palette entry is blue, green, red and a fourth byte that is dropped, so the result
            // has the same layout as a 24-bit row.
            std::memcpy(out, pPalette + index * 4, 3);
            out += 3;
        }
    }
    if (pWidth)
        *pWidth = nWidth;
    if (pHeight)
        *pHeight = nHeight;
    return TRUE;
}

BOOL BmpReadFile(LPCSTR pszPath, std::vector<BYTE>& pixels, LONG* pWidth, LONG* pHeight)
{
    pixels.clear();
    std::string data;
    if (!pszPath || !mx::ReadFile(pszPath, data))
        return FALSE;
    return BmpDecode(reinterpret_cast<const BYTE*>(data.data()), data.size(), pixels, pWidth, pHeight);
}

// Expects the packed layout that BmpDecode produces. Negative sizes count as 0, and a null pPixels
// leaves the rows zero, which is black.
std::vector<BYTE> BmpFileImage(const BYTE* pPixels, LONG nWidth, LONG nHeight)
{
    nWidth = std::max<LONG>(nWidth, 0);
    nHeight = std::max<LONG>(nHeight, 0);
    const DWORD nRowBytes = PaddedRowBytes(DWORD(nWidth));
    // Zero filling also sets the padding bytes, since the copy below covers just the pixel bytes
    // of each row.
    std::vector<BYTE> image(kHeaderBytes + size_t(nRowBytes) * size_t(nHeight), 0);
    WriteHeader(image.data(), nWidth, nHeight, nRowBytes);
    for (LONG y = 0; pPixels && y < nHeight; ++y)
        std::memcpy(image.data() + kHeaderBytes + size_t(y) * nRowBytes, pPixels + size_t(y) * size_t(nWidth) * 3,
                    size_t(nWidth) * 3);
    return image;
}

BOOL BmpWriteFile24(LPCSTR pszPath, const BYTE* pPixels, LONG nWidth, LONG nHeight)
{
    // Null pixels are refused for a picture with an area; with a zero height the file is the 54
    // header bytes alone.
    if (!pszPath || (!pPixels && nWidth > 0 && nHeight > 0))
        return FALSE;
    const std::vector<BYTE> image = BmpFileImage(pPixels, nWidth, nHeight);
    return mx::WriteFile(pszPath, std::string_view(reinterpret_cast<const char*>(image.data()), image.size())) ? TRUE : FALSE;
}

// The caller owns the returned block and has to free it. It is null when the allocation or the
// lock fails.
HGLOBAL BmpToGlobalMemory(const BYTE* pPixels, LONG nWidth, LONG nHeight)
{
    const std::vector<BYTE> image = BmpFileImage(pPixels, nWidth, nHeight);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, image.size());
    if (!h)
        return nullptr;
    if (void* p = GlobalLock(h)) {
        std::memcpy(p, image.data(), image.size());
        GlobalUnlock(h);
        return h;
    }
    GlobalFree(h);
    return nullptr;
}

// ---- pixel buffers ---------------------------------------------------------------

BOOL FlipRows(BYTE* pBuffer, size_t nRowBytes, size_t nRows)
{
    if (!pBuffer)
        return FALSE;
    std::vector<BYTE> tmp(nRowBytes);
    // Rows are swapped from both ends inwards, and the middle row of an odd count stays in place.
    // Zero rows need their own case because nRows - 1 would wrap to a huge index.
    for (size_t top = 0, bottom = nRows ? nRows - 1 : 0; top < bottom; ++top, --bottom) {
        std::memcpy(tmp.data(), pBuffer + top * nRowBytes, nRowBytes);
        std::memcpy(pBuffer + top * nRowBytes, pBuffer + bottom * nRowBytes, nRowBytes);
        std::memcpy(pBuffer + bottom * nRowBytes, tmp.data(), nRowBytes);
    }
    return TRUE;
}

// Applying it twice restores the buffer, so the same call serves both directions between the
// codec's order and the BMP order.
void SwapRedBlue(BYTE* pBuffer, size_t nPixelsPerRow, size_t nRows)
{
    if (!pBuffer)
        return;
    for (size_t i = 0, n = nPixelsPerRow * nRows; i < n; ++i)
        std::swap(pBuffer[i * 3], pBuffer[i * 3 + 2]);
}

// The row size is reported even when the result is empty because of null pixels or a size that is
// not positive.
std::vector<BYTE> MakeAlignedRows(const BYTE* pPixels, LONG nWidth, LONG nHeight, DWORD* pRowBytes)
{
    const DWORD nRowBytes = PaddedRowBytes(DWORD(std::max<LONG>(nWidth, 0)));
    if (pRowBytes)
        *pRowBytes = nRowBytes;
    std::vector<BYTE> rows;
    if (!pPixels || nWidth <= 0 || nHeight <= 0)
        return rows;
    rows.assign(size_t(nRowBytes) * size_t(nHeight), 0);
    for (LONG y = 0; y < nHeight; ++y)
        std::memcpy(rows.data() + size_t(y) * nRowBytes, pPixels + size_t(y) * size_t(nWidth) * 3, size_t(nWidth) * 3);
    return rows;
}

void CopyRgbRowToPicture(BYTE* pPicture, const BYTE* pRow, DWORD nWidth, DWORD nRow)
{
    std::memcpy(pPicture + size_t(nRow) * nWidth * 3, pRow, size_t(nWidth) * 3);
}

// Repeats the grey sample in the three channels, so a one-component picture ends up in the same
// three-byte layout as a colour one.
void CopyGrayRowToPicture(BYTE* pPicture, const BYTE* pRow, DWORD nWidth, DWORD nRow)
{
    BYTE* out = pPicture + size_t(nRow) * nWidth * 3;
    for (DWORD x = 0; x < nWidth; ++x, out += 3)
        out[0] = out[1] = out[2] = pRow[x];
}

}  // namespace mx::picture
