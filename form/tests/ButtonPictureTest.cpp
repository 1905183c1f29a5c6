// Guards the picture records of button cells: a record read by the kind its
// owner expects instead of its own kind word, and hostile records (a wrong
// tag, a count past the end, a width × height that overflows) that are taken
// half or crash instead of being refused.
#include <gtest/gtest.h>

#include <cstring>

#include "CellPictureRecord.h"
#include "MxGlobalMem.h"

namespace {

// A 24-bit BMP file of w × h pixels, each (x * 40, y * 40, 200).
std::vector<BYTE> BmpFile(int w, int h)
{
    const int row = (w * 3 + 3) / 4 * 4;
    std::vector<BYTE> f(54 + static_cast<size_t>(row * h));
    auto put = [&](size_t at, DWORD v, int n) {
        for (int i = 0; i < n; ++i)
            f[at + i] = BYTE(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put(2, DWORD(f.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, DWORD(w), 4);
    put(22, DWORD(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* px = &f[54 + static_cast<size_t>(y * row + x * 3)];
            px[0] = 200;
            px[1] = BYTE(y * 40);
            px[2] = BYTE(x * 40);
        }
    return f;
}

CPictureData Picture(int w, int h)
{
    CPictureData pic;
    std::vector<BYTE> f = BmpFile(w, h);
    EXPECT_TRUE(pic.LoadFromMemory(f.data(), f.size(), PICKIND_BMP));
    return pic;
}

void PutDword(std::vector<BYTE>& v, size_t at, DWORD d)
{
    for (int i = 0; i < 4; ++i)
        v[at + i] = BYTE(d >> (8 * i));
}

TEST(ButtonPicture, RecordsReadByTheirOwnKind)
{
    CPictureData pic = Picture(4, 3);
    ASSERT_TRUE(pic.StoreAsJpegBytes());
    for (int kind : {PICKIND_BMP, PICKIND_JPG}) {
        std::vector<BYTE> rec;
        pic.WriteRecord(rec, kind);
        rec.push_back(0xAB);  // what follows the record stays unread
        CPictureData back;
        int read = 0;
        const char* why = nullptr;
        ASSERT_EQ(ReadPictureRecord(rec.data(), rec.size(), back, &read, &why), rec.size() - 1) << kind;
        EXPECT_EQ(read, kind);
        EXPECT_EQ(back.GetWidth(), 4u);
        EXPECT_EQ(back.GetHeight(), 3);
        if (kind == PICKIND_BMP) {
            EXPECT_EQ(back.Pixels(), pic.Pixels());
        }
    }
    std::vector<BYTE> empty;
    CPictureData().WriteRecord(empty, PICKIND_BMP);
    CPictureData back = Picture(1, 1);
    EXPECT_EQ(ReadPictureRecord(empty.data(), empty.size(), back, nullptr, nullptr), empty.size());
    EXPECT_TRUE(back.IsEmpty());
}

TEST(ButtonPicture, HostileRecordsAreRefused)
{
    std::vector<BYTE> good;
    Picture(2, 2).WriteRecord(good, PICKIND_BMP);
    // Offsets: tag 0-7, version 8, kind 12, count 16, width 20, height 24, pixels 28.
    struct Case
    {
        const char* name;
        size_t cut;  // bytes kept (0: all)
        size_t at;   // dword patched (0: none)
        DWORD value;
    } cases[] = {
        {"wrong tag", 0, 1, 0x41424344},  // "DCBA" over "PICT"
        {"unknown version", 0, 8, 2},
        {"unknown kind", 0, 12, 3},
        {"count past the end", 0, 16, 1000},
        {"overflowing width and height", 0, 20, 0x80000000},
        {"size that does not give the count", 0, 24, 3},
        {"height past a LONG", 0, 24, 0xFFFFFFFF},
        {"cut in the header", 10, 0, 0},
        {"cut in the pixels", 30, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> rec = good;
        if (c.at)
            PutDword(rec, c.at, c.value);
        if (c.cut)
            rec.resize(c.cut);
        if (std::strcmp(c.name, "overflowing width and height") == 0) {
            // 0x80000000 × 2 × 3 is 0 in 32 bits: a count of 0 and no pixels.
            PutDword(rec, 16, 0);
            PutDword(rec, 24, 2);
            rec.resize(28);
        }
        CPictureData back = Picture(1, 1);
        const char* why = nullptr;
        EXPECT_EQ(ReadPictureRecord(rec.data(), rec.size(), back, nullptr, &why), 0u) << c.name;
        EXPECT_NE(why, nullptr) << c.name;
        EXPECT_TRUE(back.IsEmpty()) << c.name;
    }
}

}  // namespace
