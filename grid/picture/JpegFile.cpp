// JPEG through the IJG 6 interface of libjpeg-turbo, with the picture
// holder's own memory source and destination. The codec reports fatal errors
// by a long jump, so every call into it runs in a small function below that
// holds no object with a destructor; the C++ side checks sizes, allocates
// and shows the codec's message after the jump has landed.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "MxFile.h"
#include "MxMessageBox.h"
#include "PictureFiles.h"

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace mx::picture {

namespace {

constexpr size_t kSourceChunk = 4096;
constexpr size_t kDestChunk = 4096;
constexpr size_t kBlockGrowth = 32768;

// The error manager extended by the return point and the codec's message.
struct ErrorJump
{
    // Has to stay the first member: JpegErrorExit casts the codec's pointer to this manager back
    // to the whole ErrorJump.
    jpeg_error_mgr mgr;
    jmp_buf ret;
    char message[JMSG_LENGTH_MAX];
};

// The codec expects its error exit not to return. The text is formatted into the structure before
// the jump, so the caller can still show it after the codec object has been destroyed.
void JpegErrorExit(j_common_ptr cinfo)
{
    ErrorJump* e = reinterpret_cast<ErrorJump*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    longjmp(e->ret, 1);
}

// Warnings (a premature end of the data among them) are not shown.
void JpegQuiet(j_common_ptr, int) {}

// ---- memory source: the block in steps of 4096 bytes, then an end marker ----

struct MemorySource
{
    // First member for the same reason as in ErrorJump: the callbacks cast cinfo->src back to
    // MemorySource.
    jpeg_source_mgr pub;
    const JOCTET* data;
    size_t size;
    // Bytes already handed to the codec, not bytes it has consumed; what it has not used yet is
    // counted in pub.bytes_in_buffer.
    size_t pos;
    bool started;
    JOCTET eoi[2];
};

void SourceInit(j_decompress_ptr cinfo) { reinterpret_cast<MemorySource*>(cinfo->src)->started = true; }

// Hands out the next piece of the block without copying. A block of 10000 bytes is given as 4096,
// 4096 and 1808 bytes, and each later call supplies the end marker.
boolean SourceFill(j_decompress_ptr cinfo)
{
    MemorySource* s = reinterpret_cast<MemorySource*>(cinfo->src);
    if (s->pos >= s->size) {
        // ERREXIT ends in JpegErrorExit and does not come back, so empty input never reaches the
        // end marker below.
        if (s->size == 0)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // A made-up end-of-image marker lets the codec finish a picture whose data stops early
        // instead of asking for more. The two bytes live in the structure because the codec keeps
        // a pointer to them.
        s->eoi[0] = 0xFF;
        s->eoi[1] = JPEG_EOI;
        s->pub.next_input_byte = s->eoi;
        s->pub.bytes_in_buffer = 2;
        return TRUE;
    }
    const size_t n = std::min(kSourceChunk, s->size - s->pos);
    s->pub.next_input_byte = s->data + s->pos;
    s->pub.bytes_in_buffer = n;
    s->pos += n;
    return TRUE;
}

// Skips across refills. With 1000 bytes left, a skip of 5000 uses those up, refills with 4096 and
// moves 4000 into them. A zero or negative count does nothing.
void SourceSkip(j_decompress_ptr cinfo, long nBytes)
{
    MemorySource* s = reinterpret_cast<MemorySource*>(cinfo->src);
    while (nBytes > 0) {
        if (static_cast<size_t>(nBytes) <= s->pub.bytes_in_buffer) {
            s->pub.next_input_byte += nBytes;
            s->pub.bytes_in_buffer -= static_cast<size_t>(nBytes);
            return;
        }
        nBytes -= static_cast<long>(s->pub.bytes_in_buffer);
        s->pub.bytes_in_buffer = 0;
        // Past the end of the block each refill gives the two marker bytes, so a skip longer than
        // the data still comes to an end.
        SourceFill(cinfo);
    }
}

void SourceTerm(j_decompress_ptr) {}

// ---- memory destination: 4096-byte steps into a block grown by 32768 ----

struct MemoryDest
{
    jpeg_destination_mgr pub;
    JOCTET buffer[kDestChunk];
    JOCTET* block;  // malloc'd; the caller frees it
    size_t capacity;
    size_t used;
};

// Moves n bytes from the fixed buffer to the block. The first 4096 bytes allocate 32768, eight
// full buffers fill that, and the ninth grows it to 65536.
void DestAppend(j_compress_ptr cinfo, size_t n)
{
    MemoryDest* d = reinterpret_cast<MemoryDest*>(cinfo->dest);
    if (d->used + n > d->capacity) {
        const size_t cap = d->capacity + std::max(kBlockGrowth, n);
        // The result goes to a separate pointer because realloc leaves the old block allocated
        // when it fails. d->block then still refers to it, and EncodeRelease frees it after the
        // jump.
        JOCTET* p = static_cast<JOCTET*>(std::realloc(d->block, cap));
        if (!p)
            ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
        d->block = p;
        d->capacity = cap;
    }
    std::memcpy(d->block + d->used, d->buffer, n);
    d->used += n;
}

void DestInit(j_compress_ptr cinfo)
{
    MemoryDest* d = reinterpret_cast<MemoryDest*>(cinfo->dest);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = kDestChunk;
}

boolean DestEmpty(j_compress_ptr cinfo)
{
    // The whole buffer is taken without looking at free_in_buffer: under the codec's contract the
    // buffer is full at this call, and the two pub fields need not be up to date.
    DestAppend(cinfo, kDestChunk);
    DestInit(cinfo);
    return TRUE;
}

// Writes out the part of the last buffer that was used: with 4000 bytes still free, 96 are
// appended. The codec calls this from jpeg_finish_compress, so without that call the tail would be
// missing.
void DestTerm(j_compress_ptr cinfo)
{
    MemoryDest* d = reinterpret_cast<MemoryDest*>(cinfo->dest);
    DestAppend(cinfo, kDestChunk - d->pub.free_in_buffer);
}

// ---- decoding: header first, then the rows into the caller's buffer ----

struct DecodeState
{
    jpeg_decompress_struct cinfo;
    ErrorJump err;
    MemorySource src;
    // Set once the codec object exists, so DecodeRelease does not destroy one that was never
    // created.
    bool created;
};

// Reads the header; FALSE after a codec error (the message is in err).
bool DecodeHeader(DecodeState* st, const BYTE* pData, size_t nBytes)
{
    // Zeroing also gives the source its starting state, position 0 with no bytes in the buffer, so
    // the codec's first read calls SourceFill. It leaves the message empty as well, which callers
    // test before showing it.
    std::memset(st, 0, sizeof(*st));
    st->cinfo.err = jpeg_std_error(&st->err.mgr);
    st->err.mgr.error_exit = JpegErrorExit;
    st->err.mgr.emit_message = JpegQuiet;
    // The return point must be set before the first codec call that can fail. It holds for this
    // function's frame alone, which is why DecodeRows sets its own before going on with the same
    // state.
    if (setjmp(st->err.ret))
        return false;
    jpeg_create_decompress(&st->cinfo);
    st->created = true;
    st->src.pub.init_source = SourceInit;
    st->src.pub.fill_input_buffer = SourceFill;
    st->src.pub.skip_input_data = SourceSkip;
    st->src.pub.resync_to_restart = jpeg_resync_to_restart;
    st->src.pub.term_source = SourceTerm;
    st->src.data = pData;
    st->src.size = nBytes;
    // The source is attached after jpeg_create_decompress, because that call clears the structure
    // except for the error manager and would wipe an earlier pointer.
    st->cinfo.src = &st->src.pub;
    jpeg_read_header(&st->cinfo, TRUE);
    return true;
}

// Decompresses into pOut (width x height x 3, codec layout) using pRow as
// one row of width x components samples.
bool DecodeRows(DecodeState* st, BYTE* pOut, BYTE* pRow)
{
    // Replaces the return point left by DecodeHeader, whose frame is gone by now; a jump to the
    // old one would be undefined.
    if (setjmp(st->err.ret))
        return false;
    jpeg_start_decompress(&st->cinfo);
    // The output size and component count are valid from jpeg_start_decompress on, so they are
    // read after it.
    const DWORD w = st->cinfo.output_width;
    const int comps = st->cinfo.output_components;
    while (st->cinfo.output_scanline < st->cinfo.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline and the row
        // would otherwise land one line too low.
        const DWORD y = st->cinfo.output_scanline;
        JSAMPROW row = pRow;
        if (jpeg_read_scanlines(&st->cinfo, &row, 1) != 1)
            return false;
        if (comps == 3)
            CopyRgbRowToPicture(pOut, pRow, w, y);
        else
            CopyGrayRowToPicture(pOut, pRow, w, y);
    }
    jpeg_finish_decompress(&st->cinfo);
    return true;
}

void DecodeRelease(DecodeState* st)
{
    if (st->created)
        jpeg_destroy_decompress(&st->cinfo);
    st->created = false;
}

// ---- encoding into the memory destination ----

struct EncodeState
{
    jpeg_compress_struct cinfo;
    ErrorJump err;
    MemoryDest dest;
    bool created;
};

// Compresses h packed rows of w * comps bytes into st->dest. The block stays with the state on
// success and on failure, so EncodeRelease must follow either way.
bool EncodeRows(EncodeState* st, const BYTE* pRows, DWORD w, DWORD h, int comps, int quality)
{
    std::memset(st, 0, sizeof(*st));
    st->cinfo.err = jpeg_std_error(&st->err.mgr);
    st->err.mgr.error_exit = JpegErrorExit;
    st->err.mgr.emit_message = JpegQuiet;
    if (setjmp(st->err.ret))
        return false;
    jpeg_create_compress(&st->cinfo);
    st->created = true;
    st->dest.pub.init_destination = DestInit;
    st->dest.pub.empty_output_buffer = DestEmpty;
    st->dest.pub.term_destination = DestTerm;
    st->cinfo.dest = &st->dest.pub;
    st->cinfo.image_width = w;
    st->cinfo.image_height = h;
    st->cinfo.input_components = comps;
    // Must be set before jpeg_set_defaults, which chooses the file's colour space and sampling
    // from it. The quality comes afterwards because the defaults would overwrite it.
    st->cinfo.in_color_space = comps == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&st->cinfo);
    jpeg_set_quality(&st->cinfo, quality, TRUE);
    jpeg_start_compress(&st->cinfo, TRUE);
    while (st->cinfo.next_scanline < h) {
        JSAMPROW row = const_cast<BYTE*>(pRows) + size_t(st->cinfo.next_scanline) * w * size_t(comps);
        jpeg_write_scanlines(&st->cinfo, &row, 1);
    }
    jpeg_finish_compress(&st->cinfo);
    return true;
}

void EncodeRelease(EncodeState* st)
{
    if (st->created)
        jpeg_destroy_compress(&st->cinfo);
    st->created = false;
    // Freed here and not by the codec, which does not know about the block. After a failed
    // encoding it may hold part of a file or be null, and free accepts both.
    std::free(st->dest.block);
    st->dest.block = nullptr;
}

void ShowCodecError(const char* pszMessage) { MessageBox(nullptr, pszMessage, "JPEG Fatal Error", MB_OK | MB_ICONERROR); }

}  // namespace

// Gives packed red, green, blue pixels, top row first, which is the reverse of the BMP layout in
// both respects. On failure the sizes are 0 and the pixels empty.
BOOL JpegDecodeMemory(const BYTE* pData, size_t nBytes, std::vector<BYTE>& pixels, LONG* pWidth, LONG* pHeight)
{
    pixels.clear();
    if (pWidth)
        *pWidth = 0;
    if (pHeight)
        *pHeight = 0;
    if (!pData)
        return FALSE;
    // The state lives on the heap, outside the frames that the jump drops, so its message and
    // flags can be read afterwards.
    auto st = std::make_unique<DecodeState>();
    bool ok = DecodeHeader(st.get(), pData, nBytes);
    // Only grey and colour files, within the picture limit, get a buffer.
    const J_COLOR_SPACE space = st->cinfo.jpeg_color_space;
    // Tested between header and rows, so an unsupported or oversized picture costs no pixel
    // buffer. It is refused without a message box.
    if (ok && (space == JCS_CMYK || space == JCS_YCCK || (st->cinfo.num_components != 1 && st->cinfo.num_components != 3) ||
               !PictureSizeAllowed(st->cinfo.image_width, st->cinfo.image_height))) {
        DecodeRelease(st.get());
        return FALSE;
    }
    if (ok) {
        // Three bytes per pixel are enough for both accepted component counts. The image size can
        // be used before decompression starts because no scaling is requested, so the output has
        // the same size.
        std::vector<BYTE> row(size_t(st->cinfo.image_width) * 3);
        pixels.resize(size_t(st->cinfo.image_width) * st->cinfo.image_height * 3);
        ok = DecodeRows(st.get(), pixels.data(), row.data());
    }
    // Copied before the release, which destroys the codec object they belong to.
    const DWORD w = st->cinfo.output_width, h = st->cinfo.output_height;
    DecodeRelease(st.get());
    if (!ok) {
        pixels.clear();
        // A failure without a codec error, such as a row read that returns no line, leaves the
        // message empty and shows nothing.
        if (st->err.message[0])
            ShowCodecError(st->err.message);
        return FALSE;
    }
    if (pWidth)
        *pWidth = static_cast<LONG>(w);
    if (pHeight)
        *pHeight = static_cast<LONG>(h);
    return TRUE;
}

BOOL JpegReadFile(LPCSTR pszPath, std::vector<BYTE>& pixels, LONG* pWidth, LONG* pHeight)
{
    pixels.clear();
    std::string data;
    if (!pszPath || !mx::ReadFile(pszPath, data))
        return FALSE;
    return JpegDecodeMemory(reinterpret_cast<const BYTE*>(data.data()), data.size(), pixels, pWidth, pHeight);
}

// Takes packed pixels in red, green, blue order with the top row first; a null pointer or a size
// outside the limit is refused before the codec runs.
BOOL JpegEncodeBytes(const BYTE* pPixels, LONG nWidth, LONG nHeight, BOOL bColor, int nQuality, std::vector<BYTE>& out)
{
    out.clear();
    if (!pPixels || !PictureSizeAllowed(nWidth, nHeight))
        return FALSE;
    const size_t n = size_t(nWidth) * size_t(nHeight);
    std::vector<BYTE> grey;
    if (!bColor) {
        grey.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const BYTE* p = pPixels + i * 3;
            // The usual luma weights with the fraction cut off: pure red, 255 0 0, gives 76.245
            // and is stored as 76.
            grey[i] = static_cast<BYTE>(0.587 * p[1] + 0.299 * p[0] + 0.114 * p[2]);
        }
    }
    auto st = std::make_unique<EncodeState>();
    const bool ok = EncodeRows(st.get(), bColor ? pPixels : grey.data(), DWORD(nWidth), DWORD(nHeight), bColor ? 3 : 1, nQuality);
    // Copied out before EncodeRelease frees the block.
    if (ok)
        out.assign(st->dest.block, st->dest.block + st->dest.used);
    EncodeRelease(st.get());
    if (!ok && st->err.message[0])
        ShowCodecError(st->err.message);
    return ok ? TRUE : FALSE;
}

int JpegWriteFile(LPCSTR pszPath, const BYTE* pPixels, LONG nWidth, LONG nHeight, BOOL bColor, int nQuality)
{
    std::vector<BYTE> bytes;
    if (!pszPath || !JpegEncodeBytes(pPixels, nWidth, nHeight, bColor, nQuality, bytes))
        return 0;
    if (!mx::WriteFile(pszPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        char text[600];
        // snprintf cuts the text to the buffer, so a very long path is shortened and still
        // terminated.
        std::snprintf(text, sizeof(text), "JpegFile :\nCan't open %s\n", pszPath);
        MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONERROR);
        return 0;
    }
    return 1;
}

HGLOBAL JpegEncodeMemory(const BYTE* pPixels, LONG nWidth, LONG nHeight, BOOL bColor, int nQuality)
{
    std::vector<BYTE> bytes;
    if (!JpegEncodeBytes(pPixels, nWidth, nHeight, bColor, nQuality, bytes))
        return nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* p = h ? GlobalLock(h) : nullptr;
    // Covers a failed allocation and a failed lock together; in the second case the handle exists
    // and is released.
    if (!p) {
        if (h)
            GlobalFree(h);
        return nullptr;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

}  // namespace mx::picture
