// Guards the cell record of the form file: every field survives a write and
// a read (long GB18030 texts, colours in the record's order, ratios, code
// maps), older versions without a tip text read right, and a broken record
// is refused with a clear error and changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "EditCell.h"
#include "KindTestSupport.h"
#include "TableCtrl.h"

namespace {

// A GB18030 text of exactly n bytes: two-byte characters, a four-byte one
// when there is room, ASCII for the rest.
std::string GbText(std::size_t n)
{
    std::string s;
    if (n >= 4)
        s += "\x95\x32\x82\x36";
    while (s.size() + 2 <= n)
        s += "中";
    while (s.size() < n)
        s += 'a';
    return s;
}

using kindtest::Write;

std::unique_ptr<CTableCell> Read(const std::string& bytes, DWORD version, CString* pError = nullptr)
{
    CFormArchive ar(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), version);
    std::unique_ptr<CTableCell> cell(CTableCell::ReadNew(CELLKIND_EDIT, nullptr, ar, pError));
    if (cell) {
        EXPECT_EQ(ar.Left(), 0u) << "the record was not read to its end";
    }
    return cell;
}

// Every field of the record, for comparing two cells.
void ExpectSameRecord(CTableCell& a, CTableCell& b)
{
    EXPECT_EQ(a.m_sTipText, b.m_sTipText);
    EXPECT_EQ(a.m_byHAlign, b.m_byHAlign);
    EXPECT_EQ(a.m_byVAlign, b.m_byVAlign);
    EXPECT_EQ(a.m_byKind, b.m_byKind);
    EXPECT_EQ(a.m_byDBKeys, b.m_byDBKeys);
    EXPECT_EQ(a.m_sContent, b.m_sContent);
    EXPECT_EQ(a.m_sDefault, b.m_sDefault);
    EXPECT_EQ(a.m_sMask, b.m_sMask);
    EXPECT_EQ(a.m_sName, b.m_sName);
    EXPECT_EQ(a.m_sDBTable, b.m_sDBTable);
    EXPECT_EQ(a.m_dwBorders, b.m_dwBorders);
    EXPECT_EQ(a.m_dwPrint, b.m_dwPrint);
    EXPECT_EQ(a.m_dwStyle, b.m_dwStyle);
    EXPECT_EQ(a.m_dwOptions, b.m_dwOptions);
    EXPECT_EQ(a.m_nMaxLength, b.m_nMaxLength);
    EXPECT_EQ(a.m_nMinLength, b.m_nMinLength);
    EXPECT_EQ(0, std::memcmp(&a.m_lfFont, &b.m_lfFont, sizeof(LOGFONTA)));
    EXPECT_TRUE(CRect(a.m_rect) == CRect(b.m_rect));
    EXPECT_EQ(a.m_crBack, b.m_crBack);
    EXPECT_EQ(a.m_crText, b.m_crText);
    EXPECT_EQ(a.m_crLeft, b.m_crLeft);
    EXPECT_EQ(a.m_crTop, b.m_crTop);
    EXPECT_EQ(a.m_crRight, b.m_crRight);
    EXPECT_EQ(a.m_crBottom, b.m_crBottom);
    EXPECT_EQ(a.m_crOblique45, b.m_crOblique45);
    EXPECT_EQ(a.m_crOblique135, b.m_crOblique135);
    EXPECT_EQ(a.m_crHidden, b.m_crHidden);
    EXPECT_EQ(a.m_nOrder, b.m_nOrder);
    EXPECT_EQ(a.m_nPrintOffsetX, b.m_nPrintOffsetX);
    EXPECT_EQ(a.m_nPrintOffsetY, b.m_nPrintOffsetY);
    EXPECT_NEAR(a.m_fPrintRatioX, b.m_fPrintRatioX, 1e-4);
    EXPECT_NEAR(a.m_fPrintRatioY, b.m_fPrintRatioY, 1e-4);
    EXPECT_EQ(a.m_nId, b.m_nId);
    EXPECT_EQ(a.m_mapCode, b.m_mapCode);
}

// A cell with every field set to a value of its own.
std::unique_ptr<CEditCell> FullCell()
{
    auto c = std::make_unique<CEditCell>(nullptr, 77, "内容", CRect(10, 20, 110, 45));
    c->m_sTipText = "提示";
    c->m_byHAlign = 2;
    c->m_byVAlign = 1;
    c->m_byDBKeys = 0x05;
    c->m_sDefault = "缺省";
    c->m_sMask = "Y.M.D";
    c->m_sName = "A1";
    c->m_sDBTable = "UnregMain";
    c->m_dwBorders = 0x00321234;
    c->m_dwPrint = 0xB0000003;
    c->m_dwStyle = 0x00000E7C;
    c->m_dwOptions = 0x00000FF9;
    c->m_nMaxLength = 300;
    c->m_nMinLength = 2;
    c->m_lfFont = LOGFONTA{-15, 7, 1, 2, 700, 1, 1, 1, 134, 3, 2, 1, 0x22, "宋体"};
    c->m_crBack = 0x010203;
    c->m_crText = 0x040506;
    c->m_crLeft = 0x111111;
    c->m_crRight = 0x222222;
    c->m_crTop = 0x333333;
    c->m_crBottom = 0x444444;
    c->m_crOblique45 = 0x555555;
    c->m_crOblique135 = 0x666666;
    c->m_crHidden = 0x777777;
    c->m_nOrder = 9;
    c->m_nPrintOffsetX = -12;
    c->m_nPrintOffsetY = 34;
    c->m_fPrintRatioX = 1.2345f;
    c->m_fPrintRatioY = 0.5f;
    c->m_mapCode["Click"] = "msgbox \"点击\"";
    c->m_mapCode["ValueChanging"] = "x = 1";
    return c;
}

// Little-endian pieces of a hand-made record.
struct Bytes
{
    std::string s;
    Bytes& u8(unsigned v)
    {
        s += static_cast<char>(v);
        return *this;
    }
    Bytes& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    Bytes& u32(DWORD v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& str(const std::string& t)
    {
        u8(static_cast<unsigned>(t.size()));
        s += t;
        return *this;
    }
};

// The record of a version before 2.4 (no tip text) as an older writer made it.
std::string OldRecord()
{
    Bytes b;
    b.u8(0x12).u8(CELLKIND_EDIT).u8(0x01);                         // alignment (h 2, v 1), kind, keys
    b.str("旧").str("d").str("m").str("B7").str("Tbl");            // content, default, mask, name, table
    b.u32(0x1111).u32(0x30000002).u32(0x04).u32(0x10);             // frames, print, style, options
    b.u32(64).u32(1);                                              // max, min length
    b.u32(static_cast<DWORD>(-12)).u32(0).u32(0).u32(0).u32(400);  // font
    b.u8(0).u8(0).u8(0).u8(134).u8(0).u8(0).u8(0).u8(0);
    b.str("黑体");
    b.u32(5).u32(6).u32(105).u32(36);  // rectangle
    // background, text, left, top, right, bottom, 45, 135, hidden
    for (DWORD cr : {0xA0u, 0xA1u, 0xA2u, 0xA3u, 0xA4u, 0xA5u, 0xA6u, 0xA7u, 0xA8u})
        b.u32(cr);
    b.u16(3);                                                // tab order
    b.u32(7).u32(8);                                         // print offsets
    b.u32(15000).u32(10000).u32(5000).u32(10000);            // ratios 1.5, 0.5
    b.u32(42);                                               // cell number
    b.u32(0).u32(0).u32(0).str("").str("").str("").str("");  // reserved
    b.u16(1).str("SetFocus").str("a = 1");                   // code map
    return b.s;
}

}  // namespace

TEST(CellRecord, RoundTripKeepsEveryField)
{
    struct Case
    {
        const char* name;
        std::function<void(CTableCell&)> change;
    };
    const Case cases[] = {
        {"every field set", [](CTableCell&) {}},
        {"texts of 254 bytes", [](CTableCell& c) { c.m_sContent = GbText(254); c.m_sTipText = GbText(254); }},
        {"texts of 255 bytes", [](CTableCell& c) { c.m_sDefault = GbText(255); c.m_sName = GbText(255); }},
        {"texts of 65534 bytes", [](CTableCell& c) { c.m_sMask = GbText(65534); c.m_sDBTable = GbText(65533); }},
        {"empty texts and map", [](CTableCell& c) { c.m_sContent.Empty(); c.m_sTipText.Empty(); c.m_mapCode.clear(); }},
        {"ratios to 1/10000", [](CTableCell& c) { c.m_fPrintRatioX = 0.0001f; c.m_fPrintRatioY = 3.9999f; }},
        {"long code", [](CTableCell& c) { c.m_mapCode["KillFocus"] = GbText(70000); }},
        {"negative rectangle", [](CTableCell& c) { c.m_rect = CRect(-5, -6, -1, -2); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto cell = FullCell();
        k.change(*cell);
        const std::string bytes = Write(*cell);
        CString error;
        auto back = Read(bytes, FORM_VERSION_CURRENT, &error);
        ASSERT_TRUE(back) << error.GetString();
        ExpectSameRecord(*cell, *back);
        EXPECT_EQ(Write(*back), bytes);
    }
}

TEST(CellRecord, WriterLaysOutItemsAsTheFileFormat)
{
    // The old record with a tip text in front is what the writer makes for
    // the same cell today: this pins the item order, the colour order and
    // the integer ratios.
    auto cell = Read(OldRecord(), FORM_VERSION_23);
    ASSERT_TRUE(cell);
    cell->m_sTipText = "t";
    EXPECT_EQ(Write(*cell), std::string("\x01t", 2) + OldRecord());
}

TEST(CellRecord, OlderVersionsHaveNoTipText)
{
    for (DWORD version : {FORM_VERSION_20, FORM_VERSION_22, FORM_VERSION_23}) {
        SCOPED_TRACE(version);
        CString error;
        auto c = Read(OldRecord(), version, &error);
        ASSERT_TRUE(c) << error.GetString();
        EXPECT_TRUE(c->m_sTipText.IsEmpty());
        EXPECT_EQ(c->m_byHAlign, 2);
        EXPECT_EQ(c->m_byVAlign, 1);
        EXPECT_EQ(c->m_sContent, "旧");
        EXPECT_EQ(c->m_sName, "B7");
        EXPECT_STREQ(c->m_lfFont.lfFaceName, "黑体");
        EXPECT_EQ(c->m_lfFont.lfHeight, -12);
        EXPECT_EQ(c->m_crLeft, 0xA2u);
        EXPECT_EQ(c->m_crTop, 0xA3u);
        EXPECT_EQ(c->m_crRight, 0xA4u);
        EXPECT_EQ(c->m_crBottom, 0xA5u);
        EXPECT_EQ(c->m_crHidden, 0xA8u);
        EXPECT_FLOAT_EQ(c->m_fPrintRatioX, 1.5f);
        EXPECT_FLOAT_EQ(c->m_fPrintRatioY, 0.5f);
        EXPECT_EQ(c->m_nId, 42);
        EXPECT_EQ(c->m_nOrder, 3);
        EXPECT_EQ(c->m_mapCode.at("SetFocus"), "a = 1");
    }
}

TEST(CellRecord, BrokenRecordsAreRefusedAndChangeNothing)
{
    auto full = FullCell();
    const std::string good = Write(*full);
    // Every cut, at each item and inside each: refused with a reason.
    for (std::size_t n = 0; n < good.size(); ++n) {
        CString error;
        auto c = Read(good.substr(0, n), FORM_VERSION_CURRENT, &error);
        ASSERT_FALSE(c) << "a record cut to " << n << " bytes was read";
        ASSERT_FALSE(error.IsEmpty());
    }
    struct Case
    {
        const char* name;
        std::string bytes;
        DWORD version;
        const char* item;  // the item the error names
    };
    std::string longText = OldRecord();
    longText.replace(3, 1, "\xFF\xFD\xFF");  // content of 65533 bytes
    std::string hugeText = OldRecord();
    hugeText.replace(3, 1, "\xFF\xFF\xFF\xFF\xFF\xFF\x7F");  // a 2 GB text
    std::string manyCodes = OldRecord();
    const std::size_t mapAt = manyCodes.size() - (2 + 9 + 6);
    manyCodes[mapAt] = '\xFE';  // 65534 entries in a few bytes
    std::string hugeMap = OldRecord();
    hugeMap.replace(mapAt, 2, "\xFF\xFF\xFF\xFF\xFF\x0F");
    std::string otherKind = OldRecord();
    otherKind[1] = CELLKIND_BUTTON;
    const Case cases[] = {
        {"text length past the end", longText, FORM_VERSION_23, "content"},
        {"dword text length past the end", hugeText, FORM_VERSION_23, "content"},
        {"map count past the end", manyCodes, FORM_VERSION_23, "code map"},
        {"dword map count past the end", hugeMap, FORM_VERSION_23, "code map"},
        {"kind of another class", otherKind, FORM_VERSION_23, "kind"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CString error;
        EXPECT_FALSE(Read(k.bytes, k.version, &error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_EQ(error.Find(k.item), 0) << error.GetString();
    }
    // Reading over an existing cell: the error leaves it as it was.
    auto cell = FullCell();
    CFormArchive ar(reinterpret_cast<const BYTE*>(good.data()), good.size() - 1, FORM_VERSION_CURRENT);
    CFormArchiveException* pError = nullptr;
    try {
        cell->Serialize(ar);
    } catch (CFormArchiveException* e) {
        pError = e;
    }
    ASSERT_NE(pError, nullptr);
    pError->Delete();
    EXPECT_EQ(Write(*cell), good);
}
