// Guards against a sheet that cuts a long book: 100,000 lines must fill, read
// back and survive a file round trip; the last row (1,048,576) holds a value
// through the model, references and the control, and a row past it is refused
// everywhere, a file that names one included.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SheetBook.h"
#include "SheetControl.h"

namespace {

constexpr int kLines = 100000;

std::string RowLimitTempDir()
{
    const char* t = std::getenv("MX_TEST_TMP");
    std::string d = std::string(t ? t : "/tmp") + "/sheetrows";
    std::filesystem::create_directories(d);
    return d;
}

// A book of kLines rows: a date text, a summary and an amount in cents.
void FillLines(CSheetBook& b)
{
    CSheetSheet& s = b.Sheet();
    s.SetMaxCol(3);
    s.SetMaxRow(kLines);
    for (int r = 1; r <= kLines; ++r) {
        ASSERT_TRUE(b.SetText(r, 1, "2003-" + std::to_string(1 + r % 12)));
        ASSERT_TRUE(b.SetText(r, 2, "摘要" + std::to_string(r)));
        ASSERT_TRUE(b.SetNumber(r, 3, r / 100.0));
    }
}

void ExpectLines(CSheetBook& b, const char* what)
{
    EXPECT_EQ(kLines, b.Sheet().MaxRow()) << what;
    EXPECT_EQ(kLines, b.Sheet().LastRowWithData()) << what;
    int wrong = 0;
    for (int r = 1; r <= kLines; ++r)
        wrong += b.GetText(r, 2) != "摘要" + std::to_string(r) || b.GetNumber(r, 3) != r / 100.0;
    EXPECT_EQ(0, wrong) << what;
    EXPECT_EQ("2003-" + std::to_string(1 + kLines % 12), b.GetText(kLines, 1)) << what;
}

TEST(SheetRowLimit, HundredThousandLinesFillReadBackAndRoundTrip)
{
    CSheetBook a;
    FillLines(a);
    ExpectLines(a, "filled");

    const std::string path = RowLimitTempDir() + "/lines.vts";
    ASSERT_EQ("", a.Write(path, kFileVts));
    CSheetBook fromFile;
    short type = 0;
    ASSERT_EQ("", fromFile.Read(path, &type));
    EXPECT_EQ(kFileVts, type);
    ExpectLines(fromFile, "file");

    std::string bytes;
    ASSERT_EQ("", a.SaveToBytes(bytes));
    CSheetBook fromBytes;
    ASSERT_EQ("", fromBytes.LoadFromBytes(bytes));
    ExpectLines(fromBytes, "bytes");
}

TEST(SheetRowLimit, LastRowHoldsAndThePastRowIsRefused)
{
    struct Case
    {
        int row;
        bool onSheet;
    };
    const Case cases[] = {{65536, true}, {65537, true}, {kSheetMaxRow, true}, {kSheetMaxRow + 1, false}};
    static_assert(kSheetMaxRow == 1048576);
    for (const Case& c : cases) {
        CSheetBook b;
        EXPECT_EQ(c.onSheet, b.SetNumber(c.row, 2, 7)) << c.row;
        EXPECT_EQ(c.onSheet ? 7 : 0, b.GetNumber(c.row, 2)) << c.row;
        CSheetRange r;
        EXPECT_EQ(c.onSheet, SheetParseRange("B" + std::to_string(c.row), r)) << c.row;
        if (c.onSheet) {
            EXPECT_EQ(c.row, r.row1) << c.row;
        }
        // Formulas reach the row too: a reference and a whole-column sum.
        EXPECT_EQ(c.onSheet, b.SetFormula(1, 1, "B" + std::to_string(c.row) + "*2")) << c.row;
        if (c.onSheet) {
            EXPECT_EQ(14, b.GetNumber(1, 1)) << c.row;
            ASSERT_TRUE(b.SetFormula(1, 3, "SUM(B2:B" + std::to_string(kSheetMaxRow) + ")"));
            EXPECT_EQ(7, b.GetNumber(1, 3)) << c.row;
        }
    }
}

// Inserting lines never pushes a value off the sheet: the insert is refused
// and the book stays as it was; lines that only make room go in.
TEST(SheetRowLimit, InsertThatWouldPushValuesOffIsRefused)
{
    struct Case
    {
        const char* what;
        int valueRow, valueCol;  // the value near the end
        CSheetRange insert;
        short kind;
        bool ok;
        int row, col;  // where the value is afterwards
    };
    const Case cases[] = {
        {"row on the last row", kSheetMaxRow, 2, {1, 1, 1, kSheetMaxCol}, kShiftRows, false, kSheetMaxRow, 2},
        {"three rows, value 3 from the end", kSheetMaxRow - 3, 2, {5, 1, 7, kSheetMaxCol}, kShiftRows, true, kSheetMaxRow, 2},
        {"four rows, value 3 from the end", kSheetMaxRow - 3, 2, {5, 1, 8, kSheetMaxCol}, kShiftRows, false, kSheetMaxRow - 3, 2},
        {"cells down in another column", kSheetMaxRow, 2, {1, 1, 1, 1}, kShiftVertical, true, kSheetMaxRow, 2},
        {"cells down in its column", kSheetMaxRow, 2, {1, 2, 1, 2}, kShiftVertical, false, kSheetMaxRow, 2},
        {"column on the last column", 3, kSheetMaxCol, {1, 1, kSheetMaxRow, 1}, kShiftCols, false, 3, kSheetMaxCol},
        {"column, value before the last", 3, kSheetMaxCol - 1, {1, 1, kSheetMaxRow, 1}, kShiftCols, true, 3, kSheetMaxCol},
    };
    for (const Case& c : cases) {
        CSheetBook b;
        ASSERT_TRUE(b.SetNumber(c.valueRow, c.valueCol, 42)) << c.what;
        ASSERT_TRUE(b.SetText(1, 1, "head")) << c.what;
        EXPECT_EQ(c.ok, b.InsertRange(c.insert.row1, c.insert.col1, c.insert.row2, c.insert.col2, c.kind)) << c.what;
        EXPECT_EQ(42, b.GetNumber(c.row, c.col)) << c.what;
        if (!c.ok) {
            EXPECT_EQ("head", b.GetText(1, 1)) << c.what;
        }
    }
}

// The control: the table size takes the last row, refuses one past it and
// keeps what it had; a cell past the last row is not written.
TEST(SheetRowLimit, ControlTakesTheLastRowAndRefusesThePast)
{
    SheetRegisterControls();
    IDispatch* d = nullptr;
    ASSERT_EQ(mx::CreateComponent(SHEET_CLSID_BOOK, &d), S_OK);
    auto call = [&](DISPID id, WORD flags, std::vector<COleVariant> args, VARIANT* result) {
        std::vector<VARIANT> rev(args.rbegin(), args.rend());
        DISPID named = DISPID_PROPERTYPUT;
        const bool put = flags == DISPATCH_PROPERTYPUT;
        DISPPARAMS dp{rev.data(), put ? &named : nullptr, static_cast<UINT>(rev.size()), put ? 1u : 0u};
        COleVariant scratch;
        return d->Invoke(id, flags, &dp, result ? result : &scratch, nullptr, nullptr);
    };
    constexpr DISPID kMaxRow = 19, kNumberRC = 279;
    COleVariant v;
    EXPECT_EQ(S_OK, call(kMaxRow, DISPATCH_PROPERTYPUT, {COleVariant(LONG(kSheetMaxRow))}, nullptr));
    EXPECT_NE(S_OK, call(kMaxRow, DISPATCH_PROPERTYPUT, {COleVariant(LONG(kSheetMaxRow + 1))}, nullptr));
    ASSERT_EQ(S_OK, call(kMaxRow, DISPATCH_PROPERTYGET, {}, &v));
    EXPECT_EQ(kSheetMaxRow, v.lVal);
    EXPECT_EQ(S_OK, call(kNumberRC, DISPATCH_PROPERTYPUT,
                         {COleVariant(LONG(kSheetMaxRow)), COleVariant(LONG(1)), COleVariant(12.5)}, nullptr));
    EXPECT_NE(S_OK, call(kNumberRC, DISPATCH_PROPERTYPUT,
                         {COleVariant(LONG(kSheetMaxRow + 1)), COleVariant(LONG(1)), COleVariant(1.0)}, nullptr));
    COleVariant last;
    ASSERT_EQ(S_OK, call(kNumberRC, DISPATCH_PROPERTYGET, {COleVariant(LONG(kSheetMaxRow)), COleVariant(LONG(1))}, &last));
    EXPECT_EQ(12.5, last.dblVal);
    d->Release();
}

// A file whose cell lies one row past the end is refused, the book kept; the
// same file with the cell on the last row reads.
TEST(SheetRowLimit, FileWithARowPastTheEndIsRefused)
{
    CSheetBook a;
    ASSERT_TRUE(a.SetNumber(kSheetMaxRow, 3, 7));
    std::string bytes;
    ASSERT_EQ("", a.SaveToBytes(bytes));
    ASSERT_GT(bytes.size(), 18u);
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    uLongf bodyLen = u32(10);
    std::string body(bodyLen, '\0');
    ASSERT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(body.data()), &bodyLen,
                               reinterpret_cast<const Bytef*>(bytes.data() + 18), bytes.size() - 18));
    // Rebuilt as an uncompressed file (flags 0) with its checksum.
    auto file = [](const std::string& b) {
        std::string h = std::string("MXVTS\x1A", 6) + std::string("\x01\x00\x00\x00", 4);
        auto put = [&h](std::uint32_t n) {
            for (int k = 0; k < 4; ++k)
                h += static_cast<char>(n >> (8 * k));
        };
        put(static_cast<std::uint32_t>(b.size()));
        put(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(b.data()), static_cast<uInt>(b.size()))));
        return h + b;
    };
    const std::string lastCell("\x00\x00\x10\x00\x03\x00\x00\x00", 8);  // row 1048576, column 3
    const std::size_t at = body.find(lastCell);
    ASSERT_NE(std::string::npos, at);
    std::string past = body;
    past[at] = '\x01';  // row 1048577

    CSheetBook ok;
    ASSERT_EQ("", ok.LoadFromBytes(file(body)));
    EXPECT_EQ(7, ok.GetNumber(kSheetMaxRow, 3));
    CSheetBook refused;
    refused.SetText(1, 1, "kept");
    EXPECT_NE("", refused.LoadFromBytes(file(past)));
    EXPECT_EQ("kept", refused.GetText(1, 1));
}

}  // namespace
