// Guards the picture holder and its BMP and JPEG helpers: palette pixels
// read from the wrong entry or bit, padded rows read or written short, grey
// JPEGs not spread to three bytes, unclamped quality, a PICTURE record that
// does not come back, and readers that go past their input or allocate what
// a hostile header announces. Hostile inputs lie flush against a page the
// process may not read, so a read past the end ends the test.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DC.h"
#include "MxMessageBox.h"
#include "PictureData.h"
#include "PictureFiles.h"
#include "UiTestSupport.h"

extern "C" {
#include <jpeglib.h>
}

using namespace mx::picture;
using Bytes = std::vector<BYTE>;

namespace {

void Put32(Bytes& b, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = BYTE(v >> (8 * i));
}

// A BMP file image: headers, palette (4 bytes an entry), rows as given.
Bytes Bmp(WORD bits, LONG w, LONG h, const Bytes& palette, const Bytes& rows, DWORD compression = 0, DWORD colours = 0)
{
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, DWORD(54 + palette.size() + rows.size()));
    Put32(b, 10, DWORD(54 + palette.size()));
    Put32(b, 14, 40);
    Put32(b, 18, DWORD(w));
    Put32(b, 22, DWORD(h));
    b[26] = 1;
    b[28] = BYTE(bits);
    Put32(b, 30, compression);
    Put32(b, 46, colours);
    b.insert(b.end(), palette.begin(), palette.end());
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// A copy of the bytes that ends where an unreadable page begins.
class Guarded
{
public:
    explicit Guarded(const Bytes& v)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        m_size = (v.size() + page - 1) / page * page + page;
        m_base = static_cast<BYTE*>(mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(m_base + m_size - page, page, PROT_NONE);
        m_data = m_base + m_size - page - v.size();
        if (!v.empty())
            std::memcpy(m_data, v.data(), v.size());
        m_len = v.size();
    }
    ~Guarded() { munmap(m_base, m_size); }
    const BYTE* data() const { return m_data; }
    size_t size() const { return m_len; }

private:
    BYTE* m_base;
    BYTE* m_data;
    size_t m_size, m_len;
};

// An 8 x 6 colour picture in codec layout (RGB, top row first).
Bytes Gradient(LONG w = 8, LONG h = 6)
{
    Bytes p(size_t(w * h * 3));
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            BYTE* q = &p[size_t((y * w + x) * 3)];
            q[0] = BYTE(x * 30);
            q[1] = BYTE(y * 40);
            q[2] = BYTE(200 - x * 10);
        }
    return p;
}

Bytes Jpeg(bool colour = true, int quality = 75)
{
    Bytes out;
    const Bytes px = Gradient();
    EXPECT_TRUE(JpegEncodeBytes(px.data(), 8, 6, colour, quality, out));
    return out;
}

// The number of components in a JPEG's frame header.
int FrameComponents(const Bytes& j)
{
    for (size_t i = 2; i + 9 < j.size(); ++i)
        if (j[i] == 0xFF && (j[i + 1] == 0xC0 || j[i + 1] == 0xC2))
            return j[i + 9];
    return -1;
}

// A four-component (CMYK) JPEG made with the codec directly.
Bytes CmykJpeg()
{
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buf = nullptr;
    unsigned long len = 0;
    jpeg_mem_dest(&c, &buf, &len);
    c.image_width = 4;
    c.image_height = 4;
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    BYTE row[16] = {};
    while (c.next_scanline < 4) {
        JSAMPROW r = row;
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    Bytes out(buf, buf + len);
    jpeg_destroy_compress(&c);
    free(buf);
    return out;
}

Bytes Block(HGLOBAL h)
{
    Bytes out;
    if (const BYTE* p = static_cast<const BYTE*>(GlobalLock(h))) {
        out.assign(p, p + GlobalSize(h));
        GlobalUnlock(h);
    }
    GlobalFree(h);
    return out;
}

class Picture : public CUiTest
{
protected:
    // Codec errors show "JPEG Fatal Error"; the boxes are answered and kept.
    mx::CMessageBoxResponder boxes{[](const CString&) {}};
};

TEST_F(Picture, PaletteAndTrueColourBmps)
{
    const Bytes pal2 = {255, 0, 0, 0, 0, 255, 255, 0};  // blue, yellow (blue green red)
    Bytes pal16, pal256;
    for (int i = 0; i < 16; ++i)
        pal16.insert(pal16.end(), {BYTE(i), BYTE(2 * i), BYTE(3 * i), 0});
    for (int i = 0; i < 256; ++i)
        pal256.insert(pal256.end(), {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0});
    const struct
    {
        const char* name;
        Bytes file;
        LONG w, h;
        Bytes pixels;  // packed: blue green red, bottom row first
    } cases[] = {
        {"1 bit", Bmp(1, 3, 2, pal2, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}), 3, 2, {0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0}},
        {"4 bit", Bmp(4, 3, 1, pal16, {0x1F, 0x70, 0, 0}), 3, 1, {1, 2, 3, 15, 30, 45, 7, 14, 21}},
        // The colour count says 16; the palette still has 256 entries.
        {"8 bit", Bmp(8, 2, 1, pal256, {3, 15, 0, 0}, 0, 16), 2, 1, {3, 252, 1, 15, 240, 7}},
        {"24 bit", Bmp(24, 2, 2, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}), 2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes px;
        LONG w = 0, h = 0;
        ASSERT_TRUE(BmpDecode(c.file.data(), c.file.size(), px, &w, &h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(px, c.pixels);
        CPictureData pic;
        ASSERT_TRUE(pic.LoadFromMemory(c.file.data(), c.file.size(), 0));
        EXPECT_EQ(pic.GetKind(), PICKIND_BMP);
        EXPECT_EQ(pic.Pixels(), c.pixels);
    }
}

TEST_F(Picture, WidthFiveRoundTripsWithSixteenByteRows)
{
    Bytes px(5 * 3 * 3);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = BYTE(i * 7 + 1);
    const Bytes file = BmpFileImage(px.data(), 5, 3);
    CPictureData pic;
    ASSERT_TRUE(pic.LoadFromMemory(file.data(), file.size(), PICKIND_BMP));
    EXPECT_EQ(pic.GetDisplayRowBytes(), 16u);
    EXPECT_EQ(pic.DisplayRows().size(), 48u);
    const Bytes saved = Block(pic.SaveToMemory(PICKIND_BMP));
    ASSERT_EQ(saved.size(), 54u + 16 * 3);
    EXPECT_EQ(saved, file);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(saved[54 + 16 * row + 15], 0) << "padding of row " << row;
    CPictureData back;
    ASSERT_TRUE(back.LoadFromMemory(saved.data(), saved.size()));
    EXPECT_EQ(back.Pixels(), px);

    // An empty holder gives a 54-byte image of 0 x 0, which loads nothing.
    CPictureData empty;
    const Bytes none = Block(empty.SaveToMemory(PICKIND_BMP));
    EXPECT_EQ(none.size(), 54u);
    EXPECT_FALSE(back.LoadFromMemory(none.data(), none.size()));
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_EQ(empty.SaveToMemory(PICKIND_JPG), nullptr);
}

TEST_F(Picture, JpegInMemoryGreyQualityAndFiles)
{
    // A grey file loads as three equal bytes a pixel, and is saved in colour.
    const Bytes grey = Jpeg(false);
    EXPECT_EQ(FrameComponents(grey), 1);
    CPictureData pic;
    ASSERT_TRUE(pic.LoadFromMemory(grey.data(), grey.size(), PICKIND_JPG));
    EXPECT_EQ(pic.GetWidth(), 8u);
    EXPECT_EQ(pic.GetHeight(), 6);
    for (size_t i = 0; i < pic.Pixels().size(); i += 3) {
        EXPECT_EQ(pic.Pixels()[i], pic.Pixels()[i + 1]);
        EXPECT_EQ(pic.Pixels()[i], pic.Pixels()[i + 2]);
    }
    Bytes again;
    ASSERT_TRUE(pic.SaveJpegBytes(again, 75, TRUE));
    EXPECT_EQ(FrameComponents(again), 3);

    // Colour survives a round trip closely; rows come back the right way up.
    CPictureData colour;
    const Bytes cj = Jpeg(true, 100);
    ASSERT_TRUE(colour.LoadFromMemory(cj.data(), cj.size(), PICKIND_JPG));
    const Bytes want = Gradient();
    const BYTE* topLeftPacked = &colour.Pixels()[size_t(5 * 8 * 3)];  // the top row is stored last
    EXPECT_NEAR(topLeftPacked[2], want[0], 30);                       // red
    EXPECT_NEAR(topLeftPacked[0], want[2], 30);                       // blue

    // Quality is clamped to 1..100.
    Bytes q0, q1, q150, q100;
    ASSERT_TRUE(colour.SaveJpegBytes(q0, 0, TRUE));
    ASSERT_TRUE(colour.SaveJpegBytes(q1, 1, TRUE));
    ASSERT_TRUE(colour.SaveJpegBytes(q150, 150, TRUE));
    ASSERT_TRUE(colour.SaveJpegBytes(q100, 100, TRUE));
    EXPECT_EQ(q0, q1);
    EXPECT_EQ(q150, q100);
    EXPECT_NE(q1, q100);

    // The byte store is the quality-75 colour encoding; files by extension.
    ASSERT_TRUE(colour.StoreAsJpegBytes());
    Bytes q75;
    colour.SaveJpegBytes(q75, 75, TRUE);
    EXPECT_EQ(colour.JpegBytes(), q75);
    const std::string jpg = TmpPath("pic-case.JpG"), jpeg = TmpPath("pic-case.jpeg"), bmp = TmpPath("pic-case.bmp");
    ASSERT_TRUE(colour.SaveToFile(jpg.c_str(), PICKIND_JPG));
    ASSERT_TRUE(colour.SaveToFile(jpeg.c_str(), PICKIND_JPG));
    ASSERT_TRUE(colour.SaveToFile(bmp.c_str(), PICKIND_BMP));
    CPictureData file;
    EXPECT_TRUE(file.LoadFromFile(jpg.c_str(), 0));
    EXPECT_EQ(file.GetKind(), PICKIND_JPG);
    EXPECT_FALSE(file.LoadFromFile(jpeg.c_str(), 0));  // ".jpeg": its last three characters are no kind
    EXPECT_FALSE(file.IsEmpty());                      // and the picture stays
    EXPECT_TRUE(file.LoadFromFile(bmp.c_str(), 0, TRUE));
    EXPECT_EQ(file.Pixels(), colour.Pixels());
    EXPECT_FALSE(file.JpegBytes().empty());
    EXPECT_FALSE(file.LoadFromFile(bmp.c_str(), PICKIND_GIF));
    EXPECT_FALSE(file.IsEmpty());
    EXPECT_FALSE(file.LoadFromMemory(cj.data(), cj.size(), PICKIND_GIF));
    EXPECT_TRUE(file.IsEmpty());
    // A file that cannot be written: FALSE, and the JPEG side says so.
    const std::string nowhere = TmpPath("no-such-folder/x.jpg");
    EXPECT_FALSE(colour.SaveToFile(nowhere.c_str(), PICKIND_BMP));
    EXPECT_FALSE(colour.SaveToFile(nowhere.c_str(), PICKIND_JPG));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(std::string(boxes.Boxes()[0].text.GetString()), "JpegFile :\nCan't open " + nowhere + "\n");
    EXPECT_EQ(CPictureData::KindFromExtension("tga"), PICKIND_TGA);
    EXPECT_EQ(CPictureData::KindFromExtension("png"), PICKIND_UNKNOWN);
}

TEST_F(Picture, PictureRecordRoundTrip)
{
    CPictureData pic;
    const Bytes cj = Jpeg();
    ASSERT_TRUE(pic.LoadFromMemory(cj.data(), cj.size(), PICKIND_JPG));
    pic.StoreAsJpegBytes();
    for (int kind : {PICKIND_BMP, PICKIND_JPG}) {
        Bytes rec;
        pic.WriteRecord(rec, kind);
        const std::string head(rec.begin(), rec.begin() + 8);
        EXPECT_EQ(head, std::string("\x07PICTURE"));
        EXPECT_EQ(rec[11], 0x01);  // version 0x01000000, little-endian
        CPictureData back;
        rec.push_back(0xEE);  // the next record's first byte stays unread
        EXPECT_EQ(back.ReadRecord(rec.data(), rec.size(), kind), rec.size() - 1) << kind;
        EXPECT_EQ(back.GetWidth(), pic.GetWidth());
        EXPECT_EQ(back.GetHeight(), pic.GetHeight());
        if (kind == PICKIND_BMP)
            EXPECT_EQ(back.Pixels(), pic.Pixels());
        else
            EXPECT_EQ(back.JpegBytes(), pic.JpegBytes());
    }
}

TEST_F(Picture, HostileInputIsRefusedWithinItsBytes)
{
    const Bytes good = Bmp(8, 4, 3, Bytes(1024, 9), Bytes(12, 1));
    auto patched = [&](size_t at, DWORD v, const Bytes& base) {
        Bytes b = base;
        Put32(b, at, v);
        return b;
    };
    Bytes wrongSig = good;
    wrongSig[1] = 'A';
    const Bytes bmpCases[] = {
        wrongSig,
        patched(30, 1, good),                            // RLE
        patched(18, 100000, patched(22, 100000, good)),  // 10^10 pixels
        patched(18, 0, good),
        patched(22, DWORD(-3), good),  // top-down rows
        patched(18, 0x80000000u, good),
        Bmp(16, 2, 2, {}, Bytes(16, 0)),
        Bmp(32, 2, 2, {}, Bytes(16, 0)),
        Bmp(8, 4, 3, Bytes(100, 0), {}),     // palette past the end
        patched(10, 0xFFFFFFF0u, good),      // rows start past the end
        Bmp(24, 4, 1000, {}, Bytes(48, 0)),  // rows past the end
    };
    for (size_t n = 0; n < good.size(); ++n) {
        const Guarded g(Bytes(good.begin(), good.begin() + std::ptrdiff_t(n)));
        CPictureData pic;
        EXPECT_FALSE(pic.LoadFromMemory(g.data(), g.size(), PICKIND_BMP)) << "cut at " << n;
        EXPECT_TRUE(pic.IsEmpty());
    }
    for (size_t i = 0; i < std::size(bmpCases); ++i) {
        const Guarded g(bmpCases[i]);
        CPictureData pic;
        EXPECT_FALSE(pic.LoadFromMemory(g.data(), g.size(), PICKIND_BMP)) << "case " << i;
        EXPECT_TRUE(pic.IsEmpty());
    }
    {
        const Guarded g(good);
        CPictureData pic;
        EXPECT_TRUE(pic.LoadFromMemory(g.data(), g.size(), PICKIND_BMP));
    }

    // JPEG: cut everywhere, not a JPEG, CMYK, frames announcing too much.
    const Bytes jpg = Jpeg();
    for (size_t n = 0; n < jpg.size(); ++n) {
        const Guarded g(Bytes(jpg.begin(), jpg.begin() + std::ptrdiff_t(n)));
        CPictureData pic;
        if (pic.LoadFromMemory(g.data(), g.size(), PICKIND_JPG)) {
            EXPECT_EQ(pic.GetWidth(), 8u) << "cut at " << n;  // the codec ends a short stream itself
            EXPECT_EQ(pic.Pixels().size(), 8u * 6 * 3);
        } else {
            EXPECT_TRUE(pic.IsEmpty()) << "cut at " << n;
        }
    }
    Bytes huge = jpg;
    for (size_t i = 2; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 6] = huge[i + 7] = huge[i + 8] = 0xFF;  // 65535 x 65535
            break;
        }
    const Bytes jpegCases[] = {Bytes{'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}, CmykJpeg(), huge, Bytes{0xFF, 0xD8}};
    for (size_t i = 0; i < std::size(jpegCases); ++i) {
        const Guarded g(jpegCases[i]);
        CPictureData pic;
        EXPECT_FALSE(pic.LoadFromMemory(g.data(), g.size(), PICKIND_JPG)) << "case " << i;
        EXPECT_TRUE(pic.IsEmpty());
    }
    for (const auto& b : boxes.Boxes())
        EXPECT_EQ(std::string(b.caption.GetString()), "JPEG Fatal Error");

    // The PICTURE record: cut everywhere, foreign tag or version, counts
    // that do not match the size or reach past the data.
    CPictureData src;
    src.LoadFromMemory(good.data(), good.size());
    Bytes rec;
    src.WriteRecord(rec, PICKIND_BMP);
    for (size_t n = 0; n < rec.size(); ++n) {
        const Guarded g(Bytes(rec.begin(), rec.begin() + std::ptrdiff_t(n)));
        CPictureData pic;
        EXPECT_EQ(pic.ReadRecord(g.data(), g.size(), PICKIND_BMP), 0u) << "cut at " << n;
        EXPECT_TRUE(pic.IsEmpty());
    }
    Bytes tag = rec, version = rec;
    tag[7] = 'X';
    version[8] = 2;
    const struct
    {
        Bytes rec;
        size_t used;
    } recCases[] = {
        {tag, 28},
        {version, 28},
        {patched(16, 5, rec), 28 + 5},               // 5 bytes are no 4 x 3 picture
        {patched(24, 0x7FFFFFFF, rec), rec.size()},  // height past the limit
        {patched(16, 0xFFFFFFFF, rec), 0},           // count past the data
    };
    for (size_t i = 0; i < std::size(recCases); ++i) {
        const Guarded g(recCases[i].rec);
        CPictureData pic;
        EXPECT_EQ(pic.ReadRecord(g.data(), g.size(), PICKIND_BMP), recCases[i].used) << "record case " << i;
        EXPECT_TRUE(pic.IsEmpty());
    }
    Bytes jrec;
    src.StoreAsJpegBytes();
    src.WriteRecord(jrec, PICKIND_JPG);
    for (size_t n = 0; n < jrec.size(); n += 7) {
        const Guarded g(Bytes(jrec.begin(), jrec.begin() + std::ptrdiff_t(n)));
        CPictureData pic;
        EXPECT_EQ(pic.ReadRecord(g.data(), g.size(), PICKIND_JPG), 0u) << "cut at " << n;
    }
}

TEST_F(Picture, DrawStretchesTheDisplayRows)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(40, 40));
    CPictureData pic;
    EXPECT_FALSE(pic.Draw(&dc, CRect(0, 0, 4, 3), CRect(0, 0, 8, 6)));
    EXPECT_TRUE(dc.GetRecord().empty());
    Bytes px(4 * 3 * 3, 0);
    for (int i = 0; i < 4; ++i) {
        px[size_t(i * 3 + 2)] = 255;   // bottom row red
        px[size_t(24 + i * 3)] = 255;  // top row blue
    }
    const Bytes file = BmpFileImage(px.data(), 4, 3);
    ASSERT_TRUE(pic.LoadFromMemory(file.data(), file.size()));
    ASSERT_TRUE(pic.Draw(&dc, CRect(0, 0, 4, 3), CRect(10, 10, 18, 16)));
    ASSERT_EQ(dc.GetRecord().size(), 1u);
    EXPECT_EQ(dc.GetRecord()[0], "StretchDIBits 10,10 8,6 from 0,0 4,3 00CC0020");
    EXPECT_EQ(dc.GetPixel(10, 10) & 0xFFFFFF, RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(17, 15) & 0xFFFFFF, RGB(255, 0, 0));
    // The source rectangle counts rows from the top; the call's y from the bottom.
    dc.ClearRecord();
    ASSERT_TRUE(pic.Draw(&dc, CRect(0, 0, 4, 1), CRect(20, 20, 24, 21)));
    EXPECT_EQ(dc.GetRecord()[0], "StretchDIBits 20,20 4,1 from 0,2 4,1 00CC0020");
    EXPECT_EQ(dc.GetPixel(21, 20) & 0xFFFFFF, RGB(0, 0, 255));
}

}  // namespace
