// CPictureData, the picture holder of the grid and the form's picture cells:
// one picture as packed 24-bit pixels with a display copy of padded rows, the
// kind it came from (1 BMP, 2 JPEG), an optional JPEG encoding of it for the
// owner's storage, loading, saving, drawing and the "PICTURE" record.
#pragma once

#include <cstddef>
#include <vector>

#include "MxGeometry.h"
#include "MxGlobalMem.h"
#include "MxWinTypes.h"

class CDC;

// Kind codes of CPictureData::KindFromExtension.
enum : int {
    PICKIND_BMP = 1,
    PICKIND_JPG = 2,
    PICKIND_GIF = 3,
    PICKIND_PCX = 4,
    PICKIND_TIF = 5,
    PICKIND_TGA = 6,
    PICKIND_UNKNOWN = 0xFFFF
};

class CPictureData
{
public:
    CPictureData() = default;
    virtual ~CPictureData() = default;
    CPictureData(const CPictureData&) = default;
    CPictureData& operator=(const CPictureData&) = default;

    // Kind 0 takes the kind from the last three characters of the path; only
    // the low four bits of a kind are read. With bStore the JPEG byte store
    // is refreshed whatever the load gave.
    BOOL LoadFromFile(LPCSTR pszPath, int nKind = 0, BOOL bStore = FALSE);
    BOOL LoadBmpFile(LPCSTR pszPath);
    BOOL LoadJpegFile(LPCSTR pszPath);
    // Empties the holder first, so a failed load leaves it empty; kind 0 is BMP.
    BOOL LoadFromMemory(const void* pData, size_t nBytes, int nKind = 0);

    BOOL SaveToFile(LPCSTR pszPath, int nKind) const;
    // New movable global memory owned by the caller: a BMP file image (kind
    // 1; 54 bytes for an empty holder) or a JPEG file (kind 2, quality 75).
    HGLOBAL SaveToMemory(int nKind) const;
    // Quality clamped to 1..100.
    BOOL SaveJpegFile(LPCSTR pszPath, int nQuality, BOOL bColor) const;
    BOOL SaveJpegBytes(std::vector<BYTE>& out, int nQuality, BOOL bColor) const;
    BOOL SaveBmpFile(LPCSTR pszPath) const;

    // Stretches the source rectangle (picture pixels, top-down) onto the
    // destination rectangle; FALSE when empty or the drawing call fails.
    BOOL Draw(CDC* pDC, const CRect& rcSource, const CRect& rcDest) const;

    // Encodes the picture as JPEG (quality 75, colour) into the byte store.
    BOOL StoreAsJpegBytes();

    static int KindFromExtension(LPCSTR pszExtension);
    DWORD GetPixelBytes() const { return static_cast<DWORD>(m_pixels.size()); }
    void Clear();

    // The "PICTURE" record of form files: kind 2 stores the byte store, kind 1
    // the packed pixels with width and height. ReadRecord empties the holder
    // first, reads only inside the nBytes given and returns the bytes used
    // (0 when the record is cut short: the holder keeps what was read).
    void WriteRecord(std::vector<BYTE>& out, int nKind) const;
    size_t ReadRecord(const BYTE* pData, size_t nBytes, int nKind);

    BOOL IsEmpty() const { return m_pixels.empty(); }
    DWORD GetWidth() const { return m_nWidth; }
    LONG GetHeight() const { return m_nHeight; }
    int GetKind() const { return m_nKind; }
    DWORD GetDisplayRowBytes() const { return m_nDisplayRowBytes; }
    const std::vector<BYTE>& Pixels() const { return m_pixels; }
    const std::vector<BYTE>& DisplayRows() const { return m_display; }
    const std::vector<BYTE>& JpegBytes() const { return m_jpegBytes; }

private:
    // Takes packed pixels (BMP layout) and makes the display rows.
    BOOL Adopt(std::vector<BYTE>&& pixels, LONG nWidth, LONG nHeight);
    // Takes codec pixels (RGB, top row first) as packed pixels.
    BOOL AdoptCodec(std::vector<BYTE>&& pixels, LONG nWidth, LONG nHeight);
    std::vector<BYTE> CodecCopy() const;

    DWORD m_nWidth = 0;
    LONG m_nHeight = 0;
    DWORD m_nDisplayRowBytes = 0;
    std::vector<BYTE> m_pixels;
    std::vector<BYTE> m_display;
    std::vector<BYTE> m_jpegBytes;
    int m_nKind = 0;
};
