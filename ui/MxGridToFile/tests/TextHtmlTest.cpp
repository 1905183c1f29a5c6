// Guards the text table and the web page against columns that shift (a type
// without a value dropping its field, a long value cutting the next one),
// titles taken from the wrong header cells, raw "<" and "&" in the page, and
// the width written as a formula instead of a percentage.
#include <gtest/gtest.h>

#include "GridExportSupport.h"
#include "RealGrid.h"

namespace {

std::string Pad(const std::string& s, size_t w) { return s.size() >= w ? s : s + std::string(w - s.size(), ' '); }

TEST(TextExport, TwoColumnsByteForByte)
{
    CGridHost h;
    h.FillFlat({"科目", "金额"}, {{DATATYPE_STR, {"现金", "一个很长的科目名称"}}, {DATATYPE_CURRENCY, {"12.50", ""}}});  // the grid keeps an empty amount as 0.00
    CGridToFile x(&h.m_grid, nullptr);
    const std::string path = TmpPath("two.txt");
    ASSERT_TRUE(ExportTo(x, path, 2));
    EXPECT_EQ(Slurp(path),
              "科目      金额\r\n"
              "现金      12.50     \r\n"
              "一个很长的科目名称0.00      \r\n");  // 18 bytes, written whole; the next column follows at once
}

TEST(TextExport, EveryTypeKeepsItsColumnUnderTheTwoLevelHeader)
{
    CGridHost h;
    h.Fill(kRealTitles, kRealColumns);
    CGridToFile x(&h.m_grid, nullptr);
    const std::string path = TmpPath("real.txt");
    ASSERT_TRUE(ExportTo(x, path, 2));
    const std::string head = "科目      金额      数量      金额      数量      undefined      日期      备注      "
                             "类别      字体      颜色      图片      附件\r\n";
    const std::vector<size_t> w = {10, 10, 10, 10, 10, 15, 10, 10, 10, 10, 10, 10, 10};
    const std::vector<std::vector<std::string>> rows = {
        {"他说\"好\"", "1234.50", "1234567.890000", "0.00", "3", "TRUE", h.m_grid.GetCellText(0, 6).str(), "<a&b>", "甲", "宋体", "255", "", ""},
        {"<现金&银行>", "-100.00", "-0.500000", "99.99", "-7", "FALSE", h.m_grid.GetCellText(1, 6).str(), "第二行备注", "乙", "黑体", "65280", "", ""},
    };
    std::string expected = head;
    for (const auto& r : rows) {
        for (size_t c = 0; c < r.size(); ++c)
            expected += Pad(r[c], w[c]);
        expected += "\r\n";
    }
    EXPECT_EQ(Slurp(path), expected);
}

TEST(TextExport, NoRowsStillGivesTheHeaderInTextAndPage)
{
    CGridHost h;
    h.FillFlat({"科目", ""}, {{DATATYPE_STR, {}}, {DATATYPE_INT, {}}});
    CGridToFile x(&h.m_grid, nullptr);
    const std::string path = TmpPath("empty.txt");
    ASSERT_TRUE(ExportTo(x, path, 2));
    EXPECT_EQ(Slurp(path), "科目      undefined\r\n");
    const std::string page = TmpPath("empty.htm");
    ASSERT_TRUE(ExportTo(x, page, 4));
    const std::string html = Slurp(page);
    EXPECT_NE(html.find("<td width='50%'>" + U("科目") + "</td> \r\n<td width='50%'>undefined</td> \r\n</table>"), std::string::npos);
    EXPECT_EQ(html.find("<tr>"), std::string::npos);
}

// The page read back by Python's HTML parser: the charset, the header cells,
// one row per grid row with a cell per column, texts as they were.
TEST(HtmlExport, ReadBackByPythonsParser)
{
    CGridHost h;
    h.Fill(kRealTitles, kRealColumns);
    CGridToFile x(&h.m_grid, &h.m_host);  // window mode: filter 3 is the web page
    const std::string path = TmpPath("real.htm");
    ASSERT_TRUE(ExportTo(x, path, 3));
    const std::string page = Slurp(path);
    EXPECT_NE(page.find("<td width='7%'>"), std::string::npos);  // 100 / 13 columns
    EXPECT_EQ(page.find("iColCount"), std::string::npos);
    const std::string out = RunPython(
        "import sys\n"
        "from html.parser import HTMLParser\n"
        "class P(HTMLParser):\n"
        "    def __init__(self):\n"
        "        super().__init__(); self.rows = [[]]; self.cell = None; self.meta = None\n"
        "    def handle_starttag(self, tag, attrs):\n"
        "        if tag == 'meta': self.meta = dict(attrs).get('content')\n"
        "        if tag == 'tr': self.rows.append([])\n"
        "        if tag == 'td': self.cell = ''\n"
        "    def handle_endtag(self, tag):\n"
        "        if tag == 'td': self.rows[-1].append(self.cell); self.cell = None\n"
        "    def handle_data(self, data):\n"
        "        if self.cell is not None: self.cell += data\n"
        "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read())\n"
        "print(p.meta)\n"
        "for r in p.rows: print('|'.join(r))\n",
        path);
    const std::string date0 = h.m_grid.GetCellText(0, 6).str(), date1 = h.m_grid.GetCellText(1, 6).str();
    EXPECT_EQ(out, U(("text/html; charset=utf-8\n"
                      "科目|金额|数量|金额|数量|undefined|日期|备注|类别|字体|颜色|图片|附件\n"
                      "他说\"好\"|￥1234.50|1234567.890000|￥0.00|3|TRUE|" +
                      date0 + "|<a&b>|甲|宋体|255||\n"
                              "<现金&银行>|￥-100.00|-0.500000|￥99.99|-7|FALSE|" +
                      date1 + "|第二行备注|乙|黑体|65280||\n")
                         .c_str()));
}

}  // namespace
