// The picture holder: loads through the BMP and JPEG helpers, keeps the
// packed pixels and the padded display rows together, draws through the
// device-independent stretch of the platform and reads and writes the
// "PICTURE" record within the bytes it is given.
#include "PictureData.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "DC.h"
#include "MxCodePage.h"
#include "PictureFiles.h"

using namespace mx::picture;

namespace {

constexpr DWORD kRecordVersion = 0x01000000;
constexpr char kRecordTag[] = "PICTURE";

void PutDword(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(v >> (8 * i)));
}

// Reads within [p, end); every read fails once the end is passed.
struct Reader
{
    const BYTE* p;
    const BYTE* end;
    bool Dword(DWORD* v)
    {
        // Compares the distance left instead of forming p + 4, which could point beyond the end of
        // the data. A failed read leaves p where it was.
        if (end - p < 4)
            return false;
        *v = DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
        p += 4;
        return true;
    }
    bool Word(DWORD* v)
    {
        if (end - p < 2)
            return false;
        *v = DWORD(p[0]) | DWORD(p[1]) << 8;
        p += 2;
        return true;
    }
    bool Bytes(size_t n, const BYTE** out)
    {
        if (static_cast<size_t>(end - p) < n)
            return false;
        *out = p;
        p += n;
        return true;
    }
    // A counted string: a byte below 255, else 0xFF and a word below
    // 0xFFFE, else 0xFF 0xFFFF and a double word, then the bytes.
    bool Counted(std::string_view* s)
    {
        if (p >= end)
            return false;
        DWORD n = *p++;
        if (n == 0xFF) {
            if (!Word(&n))
                return false;
            // The word 0xFFFE is treated like 0xFFFF, and the double word replaces the count. A
            // length of 300 is stored as FF 2C 01; the 7 letters of the tag need just the byte 07.
            if (n >= 0xFFFE && !Dword(&n))
                return false;
        }
        const BYTE* b = nullptr;
        // The count comes from the data, so it is held against the bytes that remain before the
        // view is made. The view points into the caller's data and is valid as long as that is.
        if (!Bytes(n, &b))
            return false;
        *s = std::string_view(reinterpret_cast<const char*>(b), n);
        return true;
    }
};

}  // namespace

// Empties the picture itself. m_nKind and m_jpegBytes are left alone, so stored JPEG bytes outlive
// a new load until something replaces them.
void CPictureData::Clear()
{
    m_pixels.clear();
    m_display.clear();
    m_nWidth = 0;
    m_nHeight = 0;
    m_nDisplayRowBytes = 0;
}

// Sets pixels, display rows and sizes together so that they agree. pixels must not be m_pixels
// itself, because Clear empties that first. After a refusal the holder is empty.
BOOL CPictureData::Adopt(std::vector<BYTE>&& pixels, LONG nWidth, LONG nHeight)
{
    Clear();
    // The buffer has to hold exactly width * height * 3 bytes: 2 by 2 pixels need 12. The drawing
    // and saving code relies on this and does not test it again.
    if (pixels.empty() || !PictureSizeAllowed(nWidth, nHeight) || pixels.size() != size_t(nWidth) * size_t(nHeight) * 3)
        return FALSE;
    // Built before the move, which leaves pixels without its data.
    m_display = MakeAlignedRows(pixels.data(), nWidth, nHeight, &m_nDisplayRowBytes);
    m_pixels = std::move(pixels);
    m_nWidth = DWORD(nWidth);
    m_nHeight = nHeight;
    return TRUE;
}

// Turns the codec's layout, red first and top row first, into the holder's, blue first and bottom
// row first. The buffer is changed before Adopt tests the size, so nWidth and nHeight must already
// match it.
BOOL CPictureData::AdoptCodec(std::vector<BYTE>&& pixels, LONG nWidth, LONG nHeight)
{
    if (pixels.empty())
        return FALSE;
    SwapRedBlue(pixels.data(), size_t(nWidth), size_t(nHeight));
    FlipRows(pixels.data(), size_t(nWidth) * 3, size_t(nHeight));
    return Adopt(std::move(pixels), nWidth, nHeight);
}

// Undoes AdoptCodec on a copy, so a const picture can be encoded. The order of flip and swap does
// not matter, as one moves whole rows and the other works inside a pixel.
std::vector<BYTE> CPictureData::CodecCopy() const
{
    std::vector<BYTE> copy = m_pixels;
    FlipRows(copy.data(), size_t(m_nWidth) * 3, size_t(m_nHeight));
    SwapRedBlue(copy.data(), m_nWidth, size_t(m_nHeight));
    return copy;
}

int CPictureData::KindFromExtension(LPCSTR pszExtension)
{
    static const struct
    {
        const char* ext;
        int kind;
    } kinds[] = {{"BMP", PICKIND_BMP}, {"JPG", PICKIND_JPG}, {"GIF", PICKIND_GIF}, {"PCX", PICKIND_PCX}, {"TIF", PICKIND_TIF}, {"TGA", PICKIND_TGA}};
    for (const auto& k : kinds)
        if (pszExtension && mx::CompareNoCase(pszExtension, k.ext) == 0)
            return k.kind;
    return PICKIND_UNKNOWN;
}

BOOL CPictureData::LoadFromFile(LPCSTR pszPath, int nKind, BOOL bStore)
{
    if (nKind == 0) {
        const std::string_view path(pszPath ? pszPath : "");
        // The last three bytes count as the extension only if they begin on a character, so half
        // of a multi-byte character is never compared. "photo.jpg" gives "jpg" and matches without
        // regard to case; "photo.jpeg" gives "peg" and matches nothing in the table.
        const bool whole = path.size() >= 3 && mx::IsCharBoundary(path, path.size() - 3);
        nKind = whole ? KindFromExtension(std::string(path.substr(path.size() - 3)).c_str()) : PICKIND_UNKNOWN;
    }
    BOOL bLoaded = FALSE;
    // The low four bits choose the format; higher bits in nKind are ignored here and in the other
    // load and save calls.
    switch (nKind & 0x0F) {
    case PICKIND_BMP:
        m_nKind = PICKIND_BMP;
        bLoaded = LoadBmpFile(pszPath);
        break;
    case PICKIND_JPG:
        m_nKind = PICKIND_JPG;
        bLoaded = LoadJpegFile(pszPath);
        break;
    default: break;
    }
    // Encodes whatever the holder contains at this point, whether or not the load succeeded, and
    // the return value reports the load alone. With an empty holder the stored bytes become empty.
    if (bStore)
        StoreAsJpegBytes();
    return bLoaded;
}

BOOL CPictureData::LoadBmpFile(LPCSTR pszPath)
{
    // A missing path returns before Clear, so the current picture survives; a file that cannot be
    // read or decoded leaves the holder empty.
    if (!pszPath || !*pszPath)
        return FALSE;
    Clear();
    std::vector<BYTE> pixels;
    LONG w = 0, h = 0;
    return BmpReadFile(pszPath, pixels, &w, &h) && Adopt(std::move(pixels), w, h);
}

BOOL CPictureData::LoadJpegFile(LPCSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    Clear();
    std::vector<BYTE> pixels;
    LONG w = 0, h = 0;
    // The decoder's pixels pass through AdoptCodec, while LoadBmpFile can use Adopt directly
    // because BMP data already has the holder's layout.
    return JpegReadFile(pszPath, pixels, &w, &h) && AdoptCodec(std::move(pixels), w, h);
}

BOOL CPictureData::LoadFromMemory(const void* pData, size_t nBytes, int nKind)
{
    Clear();
    // There is no file name to judge by, so kind 0 means BMP. The old picture is already cleared,
    // even if the kind then turns out to be one that is not handled.
    if (nKind == 0)
        nKind = PICKIND_BMP;
    std::vector<BYTE> pixels;
    LONG w = 0, h = 0;
    const BYTE* p = static_cast<const BYTE*>(pData);
    switch (nKind & 0x0F) {
    case PICKIND_BMP:
        m_nKind = PICKIND_BMP;
        return BmpDecode(p, nBytes, pixels, &w, &h) && Adopt(std::move(pixels), w, h);
    case PICKIND_JPG:
        m_nKind = PICKIND_JPG;
        return JpegDecodeMemory(p, nBytes, pixels, &w, &h) && AdoptCodec(std::move(pixels), w, h);
    default: return FALSE;
    }
}

BOOL CPictureData::SaveToFile(LPCSTR pszPath, int nKind) const
{
    switch (nKind & 0x0F) {
    case PICKIND_BMP: return SaveBmpFile(pszPath);
    case PICKIND_JPG: return SaveJpegFile(pszPath, 75, TRUE);
    default: return FALSE;
    }
}

BOOL CPictureData::SaveJpegBytes(std::vector<BYTE>& out, int nQuality, BOOL bColor) const
{
    out.clear();
    if (IsEmpty())
        return FALSE;
    const std::vector<BYTE> codec = CodecCopy();
    // The quality is brought into the range 1 to 100: 0 becomes 1 and 250 becomes 100.
    return JpegEncodeBytes(codec.data(), LONG(m_nWidth), m_nHeight, bColor, std::clamp(nQuality, 1, 100), out);
}

BOOL CPictureData::SaveJpegFile(LPCSTR pszPath, int nQuality, BOOL bColor) const
{
    if (IsEmpty())
        return FALSE;
    const std::vector<BYTE> codec = CodecCopy();
    return JpegWriteFile(pszPath, codec.data(), LONG(m_nWidth), m_nHeight, bColor, std::clamp(nQuality, 1, 100)) ? TRUE : FALSE;
}

BOOL CPictureData::SaveBmpFile(LPCSTR pszPath) const
{
    return IsEmpty() ? FALSE : BmpWriteFile24(pszPath, m_pixels.data(), LONG(m_nWidth), m_nHeight);
}

HGLOBAL CPictureData::SaveToMemory(int nKind) const
{
    switch (nKind & 0x0F) {
    // An empty holder still gives a block here, the 54 header bytes of a picture without rows,
    // whereas the JPEG case returns null.
    case PICKIND_BMP: return BmpToGlobalMemory(m_pixels.empty() ? nullptr : m_pixels.data(), LONG(m_nWidth), m_nHeight);
    case PICKIND_JPG: {
        if (IsEmpty())
            return nullptr;
        const std::vector<BYTE> codec = CodecCopy();
        return JpegEncodeMemory(codec.data(), LONG(m_nWidth), m_nHeight, TRUE, 75);
    }
    default: return nullptr;
    }
}

BOOL CPictureData::StoreAsJpegBytes()
{
    std::vector<BYTE> bytes;
    const BOOL ok = SaveJpegBytes(bytes, 75, TRUE);
    // Replaces the stored bytes on failure too, with an empty vector, so bytes of an earlier
    // picture do not stay behind.
    m_jpegBytes = std::move(bytes);
    return ok;
}

BOOL CPictureData::Draw(CDC* pDC, const CRect& rcSource, const CRect& rcDest) const
{
    if (!pDC || m_pixels.empty() || m_display.empty())
        return FALSE;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = LONG(m_nWidth);
    // A positive height tells the platform that the first row in memory is the bottom one, which
    // is how m_display is ordered.
    bmi.bmiHeader.biHeight = m_nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    // The padded rows are passed because the platform expects each row on a 4-byte boundary. The
    // source y counts from the bottom of the picture: at a height of 100, a source from 10 to 30
    // starts at 100 - 30 = 70.
    const int n = StretchDIBits(pDC->GetSafeHdc(), rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), rcSource.left,
                                m_nHeight - rcSource.bottom, rcSource.Width(), rcSource.Height(), m_display.data(), &bmi,
                                DIB_RGB_COLORS, SRCCOPY);
    return n != 0 && n != GDI_ERROR;
}

// ---- the PICTURE record ------------------------------------------------------------

void CPictureData::WriteRecord(std::vector<BYTE>& out, int nKind) const
{
    // The length byte and the tag without its terminating zero, the short form that
    // Reader::Counted reads back.
    out.push_back(BYTE(sizeof(kRecordTag) - 1));
    out.insert(out.end(), kRecordTag, kRecordTag + sizeof(kRecordTag) - 1);
    PutDword(out, kRecordVersion);
    PutDword(out, DWORD(nKind));
    // The JPEG form is the byte count and the stored bytes, so StoreAsJpegBytes or ReadRecord must
    // have filled them before. Any other kind gets the count, width, height and packed pixels.
    if (nKind == PICKIND_JPG) {
        PutDword(out, DWORD(m_jpegBytes.size()));
        out.insert(out.end(), m_jpegBytes.begin(), m_jpegBytes.end());
        return;
    }
    PutDword(out, GetPixelBytes());
    PutDword(out, m_nWidth);
    PutDword(out, DWORD(m_nHeight));
    out.insert(out.end(), m_pixels.begin(), m_pixels.end());
}

// Returns how many bytes were consumed, so the caller can go on behind the record, or 0 when the
// data is null or ends too early. A nonzero result does not mean that a picture was loaded; the
// holder may be empty.
size_t CPictureData::ReadRecord(const BYTE* pData, size_t nBytes, int nKind)
{
    Clear();
    if (!pData)
        return 0;
    Reader in{pData, pData + nBytes};
    std::string_view tag;
    DWORD version = 0, kind = 0, n = 0;
    // The part common to both forms, 20 bytes for a record written by WriteRecord: 8 for the tag
    // and 4 each for version, kind and count.
    if (!in.Counted(&tag) || !in.Dword(&version) || !in.Dword(&kind) || !in.Dword(&n))
        return 0;
    const bool ours = tag == std::string_view(kRecordTag) && version == kRecordVersion;
    const BYTE* bytes = nullptr;
    // The caller's nKind selects the layout. The stored kind is compared in the pixel form further
    // down, but not here.
    if (nKind == PICKIND_JPG) {
        // With another tag or version the count is not trusted: reading stops behind it, and the
        // earlier m_jpegBytes stay.
        if (!ours)
            return size_t(in.p - pData);
        if (!in.Bytes(n, &bytes))
            return 0;
        m_jpegBytes.assign(bytes, bytes + n);
        std::vector<BYTE> pixels;
        LONG w = 0, h = 0;
        // The bytes are kept even if they cannot be decoded; the record then counts as read and
        // the picture stays empty.
        if (!m_jpegBytes.empty() && JpegDecodeMemory(m_jpegBytes.data(), m_jpegBytes.size(), pixels, &w, &h))
            AdoptCodec(std::move(pixels), w, h);
        return size_t(in.p - pData);
    }
    DWORD w = 0, h = 0;
    if (!in.Dword(&w) || !in.Dword(&h))
        return 0;
    // The width and height have been read by now, so a record of another tag, version or kind is
    // left 8 bytes further on than in the JPEG form.
    if (!ours || kind != PICKIND_BMP)
        return size_t(in.p - pData);
    if (!in.Bytes(n, &bytes))
        return 0;
    // The count must be the pixels of the size given; otherwise nothing is kept.
    if (PictureSizeAllowed(w, LONG(h)) && LONG(h) > 0 && n == static_cast<unsigned long long>(w) * h * 3)
        Adopt(std::vector<BYTE>(bytes, bytes + n), LONG(w), LONG(h));
    // Reached with the pixel bytes consumed even when their count did not fit the size and nothing
    // was adopted.
    return size_t(in.p - pData);
}
