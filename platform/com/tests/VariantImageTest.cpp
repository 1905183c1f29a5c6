// Guards against wire images of VARIANTs that depend on the in-memory
// layout (pointer width, padding) or accept malformed type codes.
#include <gtest/gtest.h>

#include <cstring>

#include "ComTestUtil.h"

using namespace comtest;

// Bytes 0 and 1 hold the type code and the value starts at byte 8, both little-endian, with zeros
// between. DECIMAL differs: byte 2 is the scale and byte 3 the sign, so -1.5 is written as 15 with
// scale 1 and sign 0x80.
TEST(VariantImage, RoundTripsAndExactBytes)
{
    struct
    {
        const char* name;
        COleVariant v;
        BYTE image[16];
    } cases[] = {
        {"I4", COleVariant(LONG(-2)), {3, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"I2", COleVariant(short(0x1234)), {2, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12, 0, 0, 0, 0, 0, 0}},
        {"UI1", COleVariant(BYTE(0xAB)), {17, 0, 0, 0, 0, 0, 0, 0, 0xAB, 0, 0, 0, 0, 0, 0, 0}},
        {"BOOL", Bool(true), {11, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}},
        {"R8 1.0", COleVariant(1.0), {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"R4 1.0", COleVariant(1.0f), {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0}},
        {"CY 1", Cy(10000), {6, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0}},
        {"DATE 2.0", Date(1900, 1, 1), {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40}},
        {"I8", COleVariant(LONGLONG(-1)), {20, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"I1", I1(-1), {16, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0}},
        {"EMPTY", COleVariant(), {0}},
        {"NULL", Null(), {1, 0}},
        {"DECIMAL -1.5", Dec("-1.5"), {14, 0, 1, 0x80, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BYTE image[16];
        // The filler exposes any byte the writer skips, since unused bytes must come out as zero.
        std::memset(image, 0xCC, sizeof image);
        mx::WriteVariantImage(c.v, image);
        EXPECT_EQ(0, std::memcmp(image, c.image, 16));
        COleVariant back;
        ASSERT_EQ(mx::ReadVariantImage(image, &back), S_OK);
        EXPECT_TRUE(back == c.v) << Show(back);
    }
}

TEST(VariantImage, PointersAreNotWritten)
{
    // An address means nothing to the reader of an image, so only the type code is written and the
    // string comes back null.
    COleVariant text("凭证号");
    BYTE image[16];
    mx::WriteVariantImage(text, image);
    EXPECT_EQ(image[0], VT_BSTR);
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(image[i], 0);
    COleVariant back;
    ASSERT_EQ(mx::ReadVariantImage(image, &back), S_OK);
    EXPECT_EQ(back.vt, VT_BSTR);
    EXPECT_EQ(back.bstrVal, nullptr);
    // The byref forms the wire uses keep their codes.
    BYTE ref[16] = {0x10, 0x40};
    VARIANT v;
    ASSERT_EQ(mx::ReadVariantImage(ref, &v), S_OK);
    EXPECT_EQ(v.vt, VT_BYREF | VT_I1);
    EXPECT_EQ(v.byref, nullptr);
}

TEST(VariantImage, HostileImagesRefused)
{
    // Each row breaks one rule: 0x8003 carries a flag that is not accepted, a reference needs a
    // type to refer to, a DECIMAL scale ends at 28, and its sign byte is either 0 or 0x80.
    struct
    {
        const char* name;
        BYTE image[16];
    } cases[] = {
        {"unknown type", {0x7F, 0}},
        {"VARIANT by value", {12, 0}},
        {"stray flag bits", {3, 0x80}},
        {"byref EMPTY", {0, 0x40}},
        {"DECIMAL scale 29", {14, 0, 29, 0}},
        {"DECIMAL sign bits", {14, 0, 0, 0x01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VARIANT v;
        // The preset value shows that the image is checked completely before the destination is
        // touched.
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = 99;
        EXPECT_EQ(mx::ReadVariantImage(c.image, &v), E_INVALIDARG);
        EXPECT_EQ(v.vt, VT_I4);
        EXPECT_EQ(v.lVal, 99);
    }
}
