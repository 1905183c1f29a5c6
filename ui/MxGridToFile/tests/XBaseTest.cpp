// Guards the dBase and FoxPro tables against header and record lengths that
// disagree with the fields, memo blocks misnumbered or in the other format's
// layout, dates and money in the wrong form, numbers cut by narrow fields,
// wide grids overflowing the descriptors and duplicate field names that
// readers merge; dbfread reads every file back.
#include <gtest/gtest.h>

#include "GridExportSupport.h"
#include "MxClock.h"
#include "MxMessageBox.h"
#include "RealGrid.h"

namespace {

// What differs between the two tables: filter, memo file, version with a
// memo, the year byte for 2003, and the memo file's block size and first block.
struct XBaseCase
{
    // The label names the test instance and goes into the file name, so the runs for the two
    // formats do not overwrite each other's table.
    const char* label;
    DWORD nFilter;
    const char* memoExt;
    unsigned char byMemoVersion;
    unsigned char byYear;
    // The tests also tell the formats apart by this value: a block size of 64 selects the FoxPro
    // expectations.
    size_t nBlock;
    // The first block times the block size is the memo header's size, 512 bytes in both formats: 8
    // * 64 and 1 * 512.
    unsigned nFirstBlock;
};

// The year byte for 2003 is 3 (the year within its century) in one format and 103 (years since
// 1900) in the other.
const XBaseCase kXBase[] = {
    {"FoxPro", 5, ".FPT", 0xF5, 3, 64, 8},
    {"dBase", 6, ".DBT", 0x83, 103, 512, 1},
};

// The clock is fixed for each test because the table header carries the date, which the byte
// comparison would otherwise see change daily.
class XBaseTest : public ::testing::TestWithParam<XBaseCase>
{
protected:
    void SetUp() override
    {
        // SYSTEMTIME puts the day of the week before the day, so 3 is Wednesday and 31 the day;
        // the header then holds 0C 1F for month and day.
        const SYSTEMTIME st = {2003, 12, 3, 31, 10, 0, 0, 0};
        mx::SetClockForTest(&st);
    }
    void TearDown() override { mx::SetClockForTest(nullptr); }
    // The check is EXPECT_TRUE because gtest's ASSERT macros need a function returning void; after
    // a failed export the path still comes back and the caller's checks run on.
    std::string Export(CGridHost& h, const std::string& name)
    {
        CGridToFile x(&h.m_grid, nullptr);
        const std::string path = TmpPath(name + GetParam().label + ".dbf");
        EXPECT_TRUE(ExportTo(x, path, GetParam().nFilter));
        return path;
    }
    std::string MemoPath(const std::string& dbf) const { return dbf.substr(0, dbf.size() - 4) + GetParam().memoExt; }
};

// Lowest byte first: LE(65, 2) gives 41 00. Keep n at 4 or less, since shifting a 32-bit value
// further is undefined; eight-byte money values are therefore built from two halves.
std::string LE(unsigned v, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
std::string BE(unsigned v)
{
    std::string s;
    for (int i = 3; i >= 0; --i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
// Built by count because a string literal converted to std::string would end at its first zero
// byte.
std::string Z(size_t n) { return std::string(n, '\0'); }

TEST_P(XBaseTest, OneTextColumnByteForByte)
{
    CGridHost h;
    h.FillFlat({"科目"}, {{DATATYPE_STR, {"现金", "银行存款"}}});
    const std::string path = Export(h, "one");
    // The header is 32 bytes: version, three date bytes, record count 2, header length 65 (32 +
    // one 32-byte descriptor + the 0D mark), record length 21 (deletion flag + 20), then zeros
    // around the code page byte at offset 29.
    std::string head = std::string("\x03", 1) + static_cast<char>(GetParam().byYear) + "\x0C\x1F" + LE(2, 4) + LE(65, 2) + LE(21, 2) +
                       Z(17) + "\x7A" + Z(2);
    // The name takes 11 bytes (4 + 7 zeros), then come the type letter, 4 zeros, the length 0x14 =
    // 20 and 15 zeros, again 32 bytes in all.
    const std::string field = std::string("科目") + Z(7) + "C" + Z(4) + "\x14" + Z(15);
    // Each record opens with a blank, meaning not deleted, and fills its field to 20 bytes: 4 + 16
    // and 8 + 12.
    const std::string records = " 现金" + std::string(16, ' ') + " 银行存款" + std::string(12, ' ');
    EXPECT_EQ(Slurp(path), head + field + "\x0D" + records + "\x1A");
    // The memo file is always written: here only its header and the end mark.
    const std::string memo = Slurp(MemoPath(path));
    ASSERT_EQ(memo.size(), GetParam().nFirstBlock * GetParam().nBlock + 1);
    EXPECT_EQ(memo.back(), '\x1A');
}

TEST_P(XBaseTest, MemoBlocksStartAtTheFirstFreeBlockAndTakeWhatTheyNeed)
{
    CGridHost h;
    const std::string hundred(100, 'm');
    h.FillFlat({"备注"}, {{DATATYPE_MEMO, {hundred, "短"}}});
    const std::string path = Export(h, "memo");
    const std::string table = Slurp(path);
    ASSERT_GE(table.size(), 32u);
    EXPECT_EQ(static_cast<unsigned char>(table[0]), GetParam().byMemoVersion);
    const unsigned first = GetParam().nFirstBlock;
    const bool fox = GetParam().nBlock == 64;
    // FoxPro: 8 + 100 + 2 bytes take two blocks; dBase III: 100 + 2 take one.
    const unsigned second = first + (fox ? 2 : 1);
    // Block numbers stand right-aligned in ten characters; the largest 32-bit number has ten
    // digits, so the subtraction cannot wrap.
    auto num = [](unsigned v) { std::string s = std::to_string(v); return std::string(10 - s.size(), ' ') + s; };
    EXPECT_EQ(table.substr(32 + 32 + 1), " " + num(first) + " " + num(second) + "\x1A");

    std::string expected;
    const size_t B = GetParam().nBlock;
    // The outer remainder keeps an exact multiple from gaining an empty block: 110 bytes at block
    // size 64 get 18 zeros, while 64 bytes get none.
    auto pad = [&](std::string s) { return s + Z((B - s.size() % B) % B); };
    if (fox) {
        // The header names the next free block, 11 here, since the memos take blocks 8 to 9 and
        // 10. Each entry then holds type 1 and a text length that counts the line end: 100 + 2 =
        // 102.
        expected = BE(second + 1) + BE(64) + Z(504);
        expected += pad(BE(1) + BE(102) + hundred + "\r\n") + pad(BE(1) + BE(4) + "短\r\n");
    } else {
        // Here the numbers are lowest byte first and the next free block is 3; an entry has no
        // length and ends at its two 1A bytes.
        expected = LE(second + 1, 4) + LE(512, 2) + Z(506);
        expected += pad(hundred + "\x1A\x1A") + pad(std::string("短") + "\x1A\x1A");
    }
    EXPECT_EQ(Slurp(MemoPath(path)), expected + "\x1A");
}

// Each column kind in its field: letter, length, decimals and value bytes.
TEST_P(XBaseTest, FieldsByColumnType)
{
    struct Case
    {
        short type;
        const char* cell;
        char letter;
        int length, decimals;
        std::string value;
    };
    // Money is a 64-bit integer in ten-thousandths: 1234.56 becomes 12345600, and -0.01 becomes
    // -100, whose upper half is all FF. In the second text nine characters and the x fill 19
    // bytes, so the two-byte character that follows is dropped and a blank fills byte 20.
    const Case cases[] = {
        {DATATYPE_STR, "一二三四五六七八九十甲乙丙", 'C', 20, 0, "一二三四五六七八九十"},  // 26 bytes cut to 20
        {DATATYPE_STR, "一二三四五六七八九x十", 'C', 20, 0, "一二三四五六七八九x "},       // never inside a character
        {DATATYPE_INT, "3.9", 'N', 11, 0, "          3"},
        {DATATYPE_INT, "-2147483648", 'N', 11, 0, "-2147483648"},
        {DATATYPE_BOOL, "0", 'L', 1, 0, "F"},
        {DATATYPE_BOOL, "1", 'L', 1, 0, "T"},
        {DATATYPE_FLOAT, "1234.5", 'N', 20, 5, "          1234.50000"},
        {DATATYPE_FLOAT, "12345678.91", 'N', 20, 5, "      12345678.91000"},
        {DATATYPE_DATE, "2003年12月31日", 'D', 8, 0, "20031231"},
        {DATATYPE_DATE, "2003-01-05", 'D', 8, 0, "20030105"},
        {DATATYPE_CURRENCY, "1234.56", 'Y', 8, 0, LE(12345600, 4) + Z(4)},
        {DATATYPE_CURRENCY, "-0.01", 'Y', 8, 0, LE(0xFFFFFF9C, 4) + LE(0xFFFFFFFF, 4)},
        {DATATYPE_ENUM, "甲", 'C', 20, 0, "甲                  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        CGridHost h;
        h.FillFlat({"列"}, {{c.type, {c.cell}}});
        const std::string t = Slurp(Export(h, "field"));
        // The values begin at offset 65, after the header; stopping here keeps the reads below
        // inside the string.
        ASSERT_GE(t.size(), 67u);
        EXPECT_EQ(t[32 + 11], c.letter);
        EXPECT_EQ(static_cast<unsigned char>(t[32 + 16]), c.length);
        EXPECT_EQ(static_cast<unsigned char>(t[32 + 17]), c.decimals);
        EXPECT_EQ(t.substr(10, 2), LE(1 + c.length, 2));
        std::string v = c.value;
        // The test guards the unsigned subtraction, which would wrap for a value longer than its
        // field.
        if (v.size() < static_cast<size_t>(c.length))
            v += std::string(c.length - v.size(), ' ');
        EXPECT_EQ(t.substr(65), " " + v + "\x1A");
    }
}

// The real grid read back by dbfread: field names made unique, pictures and
// blobs left out, every value with its type, memos and dates.
TEST_P(XBaseTest, RealGridReadBackByDbfread)
{
    CGridHost h;
    h.Fill(kRealTitles, kRealColumns);
    const std::string path = Export(h, "real");
    // Records come back keyed by field name, so two columns with the same name would leave one
    // value; hence the expected 金额1 and 数量1.
    const std::string out = RunPython(
        "import sys\n"
        "from dbfread import DBF\n"
        "t = DBF(sys.argv[1], load=True)\n"
        "print(hex(t.header.dbversion), t.encoding)\n"
        "print(' '.join('%s:%s%d.%d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields))\n"
        "for r in t.records: print('|'.join(repr(v) for v in r.values()))\n",
        path);
    const bool fox = GetParam().nBlock == 64;
    // The backslashes are doubled because repr prints the line end as escapes. FoxPro's stored
    // length includes it, while the dBase text stops at the 1A mark.
    const std::string crlf = fox ? "\\r\\n" : "";
    EXPECT_EQ(out, U((std::string(fox ? "0xf5" : "0x83") + " cp936\n"
                                                           "科目:C20.0 金额:Y8.0 数量:N20.5 金额1:Y8.0 数量1:N11.0 undefined:L1.0 日期:D8.0 备注:M10.0 "
                                                           "类别:C20.0 字体:C20.0 颜色:C20.0\n"
                                                           "'他说\"好\"'|Decimal('1234.5')|1234567.89|Decimal('0')|3|True|datetime.date(2003, 12, 31)|'<a&b>" +
                      crlf +
                      "'|'甲'|'宋体'|'255'\n"
                      "'<现金&银行>'|Decimal('-100')|-0.5|Decimal('99.99')|-7|False|datetime.date(2003, 1, 5)|'第二行备注" +
                      crlf +
                      "'|'乙'|'黑体'|'65280'\n")
                         .c_str()));
}

// More than 30 columns get one descriptor each, read back whole.
TEST_P(XBaseTest, FortyColumnsReadBack)
{
    std::vector<std::string> titles;
    std::vector<ColumnDef> cols;
    for (int i = 0; i < 40; ++i) {
        titles.push_back("列" + std::to_string(i));
        // Ten times the index ties each value to its column: 列39 must read 390.
        cols.push_back({DATATYPE_INT, {std::to_string(i * 10)}});
    }
    CGridHost h;
    h.FillFlat(titles, cols);
    const std::string path = Export(h, "wide");
    const std::string t = Slurp(path);
    // 32 * 40 + 33 = 1313, stored as 21 05.
    EXPECT_EQ(t.substr(8, 2), LE(32 * 40 + 33, 2));
    const std::string out = RunPython("import sys\nfrom dbfread import DBF\nt = DBF(sys.argv[1])\n"
                                      "r = list(t)[0]\nprint(len(t.fields), r['列39'], r['列0'])\n",
                                      path);
    EXPECT_EQ(out, "40 390 0\n");
}

INSTANTIATE_TEST_SUITE_P(Tables, XBaseTest, ::testing::ValuesIn(kXBase), [](const auto& i) { return std::string(i.param.label); });

// Beyond the format's field count the export is refused with a message and
// the old table stays.
TEST(XBaseLimits, TooManyFieldsAreRefusedAndTheOldFileStays)
{
    struct Case
    {
        DWORD nFilter;
        int nOk, nRefused;
    };
    // Each pair straddles its limit: the last count accepted and the first refused.
    for (const Case c : {Case{6, 128, 129}, Case{5, 255, 256}}) {
        for (int n : {c.nOk, c.nRefused}) {
            SCOPED_TRACE(n);
            std::vector<std::string> titles;
            std::vector<ColumnDef> cols;
            // One-byte logical fields keep the record short, 256 bytes at 255 columns, so the
            // field count is what is tested.
            for (int i = 0; i < n; ++i)
                titles.push_back("c" + std::to_string(i)), cols.push_back({DATATYPE_BOOL, {"1"}});
            CGridHost h;
            h.FillFlat(titles, cols);
            const std::string path = TmpPath("limit.dbf");
            // The marker is written anew for each run, as all runs share one path.
            Spit(path, "old");
            mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
            if (n == c.nRefused)
                boxes.Push(IDOK);
            CGridToFile x(&h.m_grid, nullptr);
            EXPECT_EQ(ExportTo(x, path, c.nFilter), n == c.nOk);
            if (n == c.nRefused) {
                EXPECT_EQ(Slurp(path), "old");
                // Exactly one box is required before its text is read; that text must name the
                // limit, such as 128.
                ASSERT_EQ(boxes.Boxes().size(), 1u);
                EXPECT_NE(boxes.Boxes()[0].text.str().find(std::to_string(c.nOk)), std::string::npos);
            } else {
                // For 255 fields the length is 8193, stored as 01 20.
                EXPECT_EQ(Slurp(path).substr(8, 2), LE(32 * n + 33, 2));
            }
        }
    }
}

}  // namespace
