// Guards against workbook files that lose properties on a round trip, readers that accept damaged files, and Excel, text and HTML exports that an outside reader would see differently (values, formats, merges, escaping, charset).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MxCodePage.h"
#include "SheetBook.h"

namespace {

// Scratch folder for this suite, under MX_TEST_TMP when it is set and under /tmp otherwise.
// create_directories accepts an existing folder, so repeated calls are harmless and files from an
// earlier run stay until a test writes them again.
std::string TempDir()
{
    const char* t = std::getenv("MX_TEST_TMP");
    std::string d = std::string(t ? t : "/tmp") + "/sheetfile";
    std::filesystem::create_directories(d);
    return d;
}

// Reads in binary so that the "\r\n" line ends of the text export reach the checks unchanged. A
// file that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A ledger-like book touching every stored property.
void Fill(CSheetBook& b)
{
    // The calls made through b act on the active sheet, and the format calls act on its current
    // selection. That is why each group below first selects its cells: moving a SetSelection
    // changes which cells get the format.
    b.SetSheetCount(2);
    b.SetActiveSheet(1);
    CSheetSheet& s = b.Sheet();
    s.SetName("明细账");
    s.SetMaxRow(30), s.SetMaxCol(6);
    s.SetPrintArea("A1:F30");
    s.SetHeader("&C明细账"), s.SetFooter("&C第&P页");
    s.SetPrintTitleRows("1:2");
    s.SetDefRowHeight(300);
    s.SetFrozenRows(2), s.SetFrozenCols(1);
    s.SetShowGridLines(false);
    b.SetText(1, 1, "现金日记账 <&>");
    // Ranges are given as first row, first column, last row, last column, counted from 1, so this
    // is A1:F1.
    b.MergeRange({1, 1, 1, 6});
    b.SetSelection(1, 1, 1, 6);
    CSheetFont f;
    f.name = "黑体", f.size = 16, f.bBold = true, f.bUnderline = true, f.color = 0x0000FF;
    b.SetFont(f);
    b.SetAlignment(kAlignCenter, true, kVAlignCenter, 0);
    b.SetSelection(2, 1, 4, 6);
    // On the selected A2:F4 the outer edge gets style 2 and colour 0, while the lines between
    // cells get style 1 and 0x808080. The round trip test relies on both: the left side of A2 is
    // an edge, the left side of B3 is an inner line.
    b.SetBorder(2, 1, 1, 1, 1, 0, 0x808080);
    b.SetPattern(10, 0xC8FFD7, 0xFFFFFF);
    // Cell flags: not locked, but hidden. They are separate from SetProtected below, which
    // protects the sheet as a whole.
    b.SetProtection(false, true);
    // The number format covers D3:F4, so the formula results in column F are formatted like the
    // amounts in column D.
    b.SetSelection(3, 4, 4, 6);
    b.SetNumberFormat("#,##0.00;[Red]-#,##0.00");
    b.SetNumber(3, 4, 1234.5);
    b.SetNumber(4, 4, -20);
    // Formulas are given without a leading equals sign. E3 and E4 stay empty and count as zero, so
    // F3 is 1234.5 and F4 is 1234.5 - 20 = 1214.5.
    b.SetFormula(3, 6, "D3-E3");
    b.SetFormula(4, 6, "F3+D4-E4");
    b.SetText(3, 2, "摘要");
    b.Sheet().SetRowHeight(1, 600);
    b.Sheet().SetColWidth(2, 256 * 30);
    b.Sheet().SetRowHidden(5, true);
    // An explicit false has to stay false. Column 7 lies beyond the last column set above (6), so
    // its hidden flag must survive outside the used area as well.
    b.Sheet().SetColHidden(6, false);
    b.Sheet().SetColHidden(7, true);
    b.SetProtected(true);
    b.SetSelection(3, 2, 4, 3);
    b.AddSelection(6, 1, 6, 1);
    b.SetActiveCell(3, 2);
    // The object's corners are in fractional cell units. The 2.5 shows that the file keeps the
    // fraction and does not round to whole cells.
    const int id = b.AddObject(kObjDropDown, 2.5, 3, 3.5, 4);
    b.Object(id)->items = {"借", "贷"};
    b.Object(id)->linkRow = 3, b.Object(id)->linkCol = 3, b.Object(id)->selection = 2;
    // A validation takes its range from the selection, here D3:D4. This discards the two-part
    // selection made above, so it is built again afterwards; the round trip test expects those two
    // ranges and the active cell B3.
    b.SetSelection(3, 4, 4, 4);
    b.SetValidation("D3<1000000", "数额过大");
    b.SetSelection(3, 2, 4, 3);
    b.AddSelection(6, 1, 6, 1);
    b.SetActiveCell(3, 2);
    // The second sheet needs some content to show that sheets are kept apart. The first is made
    // active again at the end because the active index is stored too and the tests read through
    // it.
    b.SetActiveSheet(2);
    b.SetText(1, 1, "second");
    b.SetActiveSheet(1);
}

// Writes the filled book to disk, reads it into an empty one and compares property by property,
// then byte by byte. Write, Read, SaveToBytes and LoadFromBytes return an empty string on success
// and an error text otherwise.
TEST(SheetFile, VtsRoundTripKeepsEveryProperty)
{
    CSheetBook a;
    Fill(a);
    const std::string path = TempDir() + "/报表.vts";
    ASSERT_EQ(a.Write(path, kFileVts), "");
    CSheetBook b;
    short type = 0;
    ASSERT_EQ(b.Read(path, &type), "");
    EXPECT_EQ(type, kFileVts);

    EXPECT_EQ(b.SheetCount(), 2);
    EXPECT_EQ(b.ActiveSheetIndex(), 1);
    const CSheetSheet& s = b.Sheet();
    EXPECT_EQ(s.Name(), "明细账");
    EXPECT_EQ(s.MaxRow(), 30);
    EXPECT_EQ(s.MaxCol(), 6);
    EXPECT_EQ(s.PrintArea(), "A1:F30");
    EXPECT_EQ(s.Header(), "&C明细账");
    EXPECT_EQ(s.Footer(), "&C第&P页");
    EXPECT_EQ(s.PrintTitleRows(), "1:2");
    EXPECT_EQ(s.DefRowHeight(), 300);
    EXPECT_EQ(s.FrozenRows(), 2);
    EXPECT_EQ(s.FrozenCols(), 1);
    EXPECT_FALSE(s.ShowGridLines());
    EXPECT_TRUE(s.IsProtected());
    EXPECT_EQ(s.RowHeight(1), 600);
    EXPECT_EQ(s.ColWidth(2), 256 * 30);
    EXPECT_TRUE(s.RowHidden(5));
    EXPECT_TRUE(s.ColHidden(7));
    EXPECT_FALSE(s.ColHidden(6));
    ASSERT_EQ(s.Merges().size(), 1u);
    EXPECT_EQ(s.Merges()[0], (CSheetRange{1, 1, 1, 6}));
    ASSERT_EQ(s.Selections().size(), 2u);
    EXPECT_EQ(s.Selections()[1], (CSheetRange{6, 1, 6, 1}));
    EXPECT_EQ(b.ActiveRow(), 3);
    EXPECT_EQ(b.ActiveCol(), 2);

    EXPECT_EQ(b.GetText(1, 1), "现金日记账 <&>");
    EXPECT_EQ(b.GetFormula(4, 6), "F3+D4-E4");
    // The value of a formula cell: 1234.5 from F3, plus -20 from D4, minus the empty E4.
    EXPECT_EQ(b.GetNumber(4, 6), 1214.5);
    // A negative number uses the second section of the format, which supplies its own minus sign
    // and the red colour checked on the next line.
    EXPECT_EQ(b.GetFormattedText(4, 4), "-20.00");
    EXPECT_TRUE(b.GetFormatted(4, 4).bHasColor);
    const CSheetCellFormat& title = b.CellFormat(1, 1);
    EXPECT_EQ(title.font.name, "黑体");
    EXPECT_EQ(title.font.size, 16);
    EXPECT_TRUE(title.font.bBold && title.font.bUnderline && !title.font.bItalic);
    EXPECT_EQ(title.font.color, 0x0000FFu);
    EXPECT_EQ(title.hAlign, kAlignCenter);
    EXPECT_TRUE(title.bWrap);
    const CSheetCellFormat& body = b.CellFormat(2, 1);
    EXPECT_EQ(body.top.style, 2);
    EXPECT_EQ(body.right.style, 1);
    EXPECT_EQ(body.left.color, 0u);  // the outline's colour on the edge
    EXPECT_EQ(b.CellFormat(3, 2).left.color, 0x808080u);
    EXPECT_EQ(body.pattern, 10);
    EXPECT_EQ(body.patternFg, 0xC8FFD7u);
    EXPECT_FALSE(body.bLocked);
    EXPECT_TRUE(body.bHidden);
    ASSERT_EQ(s.Objects().size(), 1u);
    EXPECT_EQ(s.Objects()[0].items, (std::vector<std::string>{"借", "贷"}));
    EXPECT_EQ(s.Objects()[0].selection, 2);
    EXPECT_EQ(s.Objects()[0].x1, 2.5);
    ASSERT_EQ(s.Validations().size(), 1u);
    EXPECT_EQ(s.Validations()[0].formula, "D3<1000000");
    EXPECT_EQ(s.Validations()[0].message, "数额过大");
    EXPECT_EQ(s.Validations()[0].range, (CSheetRange{3, 4, 4, 4}));
    b.SetActiveSheet(2);
    EXPECT_EQ(b.GetText(1, 1), "second");

    // Saving what was read gives the same bytes.
    std::string first, second;
    a.SaveToBytes(first);
    // The checks above left b on sheet 2. The active sheet is part of the saved bytes, so it must
    // match a again before the comparison.
    b.SetActiveSheet(1);
    b.SaveToBytes(second);
    EXPECT_EQ(first, second);
}

TEST(SheetFile, DamagedFilesAreRefusedAndChangeNothing)
{
    CSheetBook good;
    Fill(good);
    std::string bytes;
    ASSERT_EQ(good.SaveToBytes(bytes), "");
    // Works on a copy, so each case damages exactly one byte of an otherwise good file.
    auto patched = [&](std::size_t at, char c) {
        std::string s = bytes;
        s[at] = c;
        return s;
    };
    // An uncompressed body with a cell record outside any sheet, and with a
    // count that claims more cells than bytes.
    auto rawBody = [](const std::string& body) {
        // The header is 18 bytes: six of magic, four that start with the version at offset 6, the
        // body length at 10 and the checksum at 14. The patched cases below depend on these
        // offsets. The explicit lengths are needed because a plain literal would end at its first
        // zero byte.
        std::string h = std::string("MXVTS\x1A", 6) + std::string("\x01\x00\x00\x00", 4);
        const std::uint32_t n = static_cast<std::uint32_t>(body.size());
        // Little-endian, so a body of 10 bytes is written as 0A 00 00 00.
        h += std::string{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16), static_cast<char>(n >> 24)};
        // checksum of the body
        std::uint32_t crc = 0xFFFFFFFFu;
        // A bitwise CRC-32. It has to be right, or the reader would refuse the file for its
        // checksum and the record checks would never be reached. Taking the bytes as unsigned
        // keeps values from 0x80 up from spreading their sign into the upper bits.
        for (unsigned char ch : body) {
            crc ^= ch;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc = ~crc;
        h += std::string{static_cast<char>(crc), static_cast<char>(crc >> 8), static_cast<char>(crc >> 16), static_cast<char>(crc >> 24)};
        return h + body;
    };
    // A record is a two-byte kind, a four-byte length and the payload: here kind 6 with four zero
    // bytes.
    const std::string cellsOutside = std::string("\x06\x00\x04\x00\x00\x00\x00\x00\x00\x00", 10);
    // Kind 2 with a four-byte payload that claims 0x00FFFFFF, or 16777215, entries. The reader
    // must compare the count with the bytes left before it trusts it.
    const std::string hugeCount = std::string("\x02\x00\x04\x00\x00\x00\xFF\xFF\xFF\x00", 10);
    const struct
    {
        const char* what;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"other magic", "PK\x03\x04 something else entirely"},
        {"header only", bytes.substr(0, 18)},
        {"truncated body", bytes.substr(0, bytes.size() - 5)},
        {"later version", patched(6, '\x09')},
        {"body length beyond the limit", patched(13, '\x7F')},
        {"wrong checksum", patched(14, static_cast<char>(bytes[14] ^ 1))},
        {"flipped compressed byte", patched(bytes.size() / 2, static_cast<char>(bytes[bytes.size() / 2] ^ 0x55))},
        {"cells outside a sheet", rawBody(cellsOutside)},
        {"format count beyond the bytes", rawBody(hugeCount)},
        {"no records", rawBody("")},
    };
    for (const auto& c : cases) {
        CSheetBook b;
        // The text serves as a marker: a load that fails must leave it in place. The sheet count
        // is checked as well, because the good file has two sheets and a half-finished load could
        // show up there.
        b.SetText(1, 1, "kept");
        EXPECT_NE(b.LoadFromBytes(c.data), "") << c.what;
        EXPECT_EQ(b.GetText(1, 1), "kept") << c.what;
        EXPECT_EQ(b.SheetCount(), 1) << c.what;
    }
    CSheetBook b;
    EXPECT_NE(b.Read(TempDir() + "/no-such-file.vts"), "");
}

TEST(SheetFile, TextAndHtmlExports)
{
    CSheetBook b;
    Fill(b);
    const std::string txt = TempDir() + "/out.txt", htm = TempDir() + "/out.htm";
    ASSERT_EQ(b.Write(txt, kFileText), "");
    ASSERT_EQ(b.Write(htm, kFileHtml), "");
    const std::string t = Slurp(mx::ToUtf8(txt));
    // The title fills A1 and the other five cells of the merged row are empty, which leaves five
    // tabs for six columns.
    EXPECT_EQ(t.substr(0, t.find("\r\n")), "现金日记账 <&>\t\t\t\t\t");  // system code page, as shown
    // Row 3 exports what the cells display, not the stored 1234.5; F3 appears as its result and
    // not as a formula.
    EXPECT_NE(t.find("\t摘要\t\t1,234.50\t\t1,234.50\r\n"), std::string::npos);
    const std::string h = Slurp(mx::ToUtf8(htm));
    EXPECT_NE(h.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(h.find(mx::ToUtf8("现金日记账 &lt;&amp;&gt;")), std::string::npos);
    EXPECT_EQ(h.find("<&>"), std::string::npos);
    EXPECT_NE(h.find("colspan=\"6\""), std::string::npos);
    EXPECT_EQ(h.find(mx::ToUtf8("明细账").substr(0, 1) + "\xB0"), std::string::npos);  // no raw system bytes
}

TEST(SheetFile, XlsxReadsBackInAnIndependentReader)
{
    // Without python3 the test is skipped. If python3 is there but openpyxl is not, the script
    // fails and so does the test, with Python's message taken from the output file.
    if (!std::filesystem::exists("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed";
    CSheetBook b;
    Fill(b);
    const std::string path = TempDir() + "/out.xlsx";
    ASSERT_EQ(b.Write(path, kFileExcel), "");
    const std::string script = TempDir() + "/read.py";
    {
        // The inner block closes the stream, so the script is completely on disk before Python
        // starts.
        std::ofstream py(script);
        // Prints one fact per line in the order of the expected text below, so the two must be
        // changed together. load_workbook returns formulas as text by default, hence the
        // "=F3+D4-E4".
        py << "import sys, openpyxl\n"
              "wb = openpyxl.load_workbook(sys.argv[1])\n"
              "ws = wb.worksheets[0]\n"
              "print(ws.title)\n"
              "print(ws['A1'].value)\n"
              "print(ws['D3'].value, ws['D3'].number_format)\n"
              "print(ws['F4'].value)\n"
              "print(ws['B3'].value)\n"
              "print(sorted(str(m) for m in ws.merged_cells.ranges))\n"
              "print(ws['A1'].font.b, ws['A1'].font.name, ws['A1'].font.sz, ws['A1'].alignment.horizontal)\n"
              "print(ws['A2'].border.top.style, ws['A2'].fill.patternType)\n"
              "print(ws.row_dimensions[5].hidden, ws.column_dimensions['G'].hidden, round(ws.column_dimensions['B'].width))\n"
              "print(wb.worksheets[1]['A1'].value)\n";
    }
    const std::string out = TempDir() + "/read.txt";
    const std::string cmd = "/usr/bin/python3 " + script + " '" + mx::ToUtf8(path) + "' > " + out + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(out);
    // Border style 2 must arrive as medium and pattern 10 as darkTrellis. Column B was set to 256
    // * 30 and reads back as 31 after rounding, so the two width units differ by more than a
    // factor of 256.
    const std::string expected = mx::ToUtf8(
        "明细账\n"
        "现金日记账 <&>\n"
        "1234.5 #,##0.00;[Red]-#,##0.00\n"
        "=F3+D4-E4\n"
        "摘要\n"
        "['A1:F1']\n"
        "True 黑体 16.0 center\n"
        "medium darkTrellis\n"
        "True True 31\n"
        "second\n");
    EXPECT_EQ(Slurp(out), expected);
}

}  // namespace
