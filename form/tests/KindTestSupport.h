// Writing a cell's record and reading it back as a new cell of its kind,
// for the tests of the button, check box, combo, money and control cells.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TableCell.h"

namespace kindtest {

inline std::string Write(CTableCell& cell, DWORD version = FORM_VERSION_CURRENT)
{
    CFormArchive ar(version);
    cell.Serialize(ar);
    return ar.Bytes();
}

// The cell read from bytes (every byte used), or nullptr with the error.
inline std::unique_ptr<CTableCell> Read(BYTE byKind, const std::string& bytes, DWORD version = FORM_VERSION_CURRENT,
                                        CString* pError = nullptr, CTableCtrl* pCtrl = nullptr)
{
    CFormArchive ar(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), version);
    std::unique_ptr<CTableCell> cell(CTableCell::ReadNew(byKind, pCtrl, ar, pError));
    if (cell) {
        EXPECT_EQ(ar.Left(), 0u) << "the record was not read to its end";
    }
    return cell;
}

// The bytes of the common record of a cell alone.
inline std::string CommonBytes(CTableCell& cell, DWORD version = FORM_VERSION_CURRENT)
{
    CFormArchive ar(version);
    cell.CTableCell::Serialize(ar);
    return ar.Bytes();
}

}  // namespace kindtest

#include <vector>

#include "PictureData.h"

namespace kindtest {

// A picture of w × h pixels of one colour, loaded from a 24-bit BMP image.
inline CPictureData SolidPicture(int w, int h, COLORREF cr)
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
            px[0] = GetBValue(cr);
            px[1] = GetGValue(cr);
            px[2] = GetRValue(cr);
        }
    CPictureData pic;
    EXPECT_TRUE(pic.LoadFromMemory(f.data(), f.size(), PICKIND_BMP));
    return pic;
}

inline std::string Counted(const std::string& s)
{
    std::string out(1, static_cast<char>(s.size()));
    return out + s;
}

inline std::string Dword(DWORD v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    return s;
}

inline std::string PictureRecord(const CPictureData& pic, int nKind)
{
    std::vector<BYTE> rec;
    pic.WriteRecord(rec, nKind);
    return std::string(rec.begin(), rec.end());
}

}  // namespace kindtest
