// Picture files for the file-preview tests: a JPEG of a given size written
// by the grid's picture holder into the test's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PictureData.h"
#include "UiTestSupport.h"

// A 24-bit BMP file image of w x h black pixels: its header and rows.
inline std::string BmpFileBytes(int w, int h)
{
    const int pad = (4 - (w * 3) % 4) % 4;
    std::string b(54 + size_t(h) * size_t(w * 3 + pad), '\0');
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, uint32_t(b.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(w), 4);
    put(22, uint32_t(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    return b;
}

// A JPEG file of w x h pixels written by the picture holder.
inline std::string JpegFile(const char* name, int w, int h)
{
    CPictureData pic;
    std::string bmp = BmpFileBytes(w, h);
    for (size_t i = 54; i < bmp.size(); i += 3)
        bmp[i] = char(0x80);
    EXPECT_TRUE(pic.LoadFromMemory(bmp.data(), bmp.size(), 1));
    const std::string path = TmpPath(name);
    EXPECT_TRUE(pic.SaveJpegFile(path.c_str(), 75, TRUE));
    return path;
}
