// Guards the SQLite database and the workbook against columns misnamed or
// mistyped (group titles, empty titles, duplicate names), texts that change a
// statement or lose their quotes, money and dates written as texts, doubles
// cut to single precision, and formats of the wrong mode; the sqlite3 shell
// and openpyxl read the files back.
#include <gtest/gtest.h>

#include <functional>

#include "GridExportSupport.h"
#include "RealGrid.h"

namespace {

// The expected dump pins how the header becomes column names. An ID column comes first, a group
// title is joined to its first child only (借方（金额）, then plain 数量), the second 数量 becomes 数量2, and
// the empty title becomes 空白.
TEST(AccessExport, RealGridReadBackBySqlite3)
{
    CGridHost h;
    h.Fill(kRealTitles, kRealColumns);
    CGridToFile x(&h.m_grid, nullptr);
    const std::string path = TmpPath("凭证.db");
    // Without a window, filter 1 starts the database writer. ASSERT stops here on failure, so the
    // shell is not run on a path that was never written.
    ASSERT_TRUE(ExportTo(x, path, 1));
    // RunSqlite writes its statements as given, so the system text must pass through U first. The
    // table is named after the file without its extension.
    const std::string out = RunSqlite(path, U("SELECT name || ' ' || type FROM pragma_table_info('凭证');\n"
                                              "SELECT * FROM \"凭证\" ORDER BY ID;\n"
                                              "SELECT typeof(\"借方（金额）\"), typeof(\"数量\"), typeof(\"空白\") FROM \"凭证\";\n"));
    // The last two lines show storage, not declaration: in the NUMERIC column 1234.5 stays real
    // while -100 is stored as integer, but REAL columns give real for whole values too. Cut to
    // single precision, 1234567.89 would read 1234567.875.
    EXPECT_EQ(out, U("ID INTEGER\n科目 TEXT\n借方（金额） NUMERIC\n数量 REAL\n贷方（金额） NUMERIC\n数量2 INTEGER\n空白 REAL\n"
                     "日期 TEXT\n备注 TEXT\n类别 TEXT\n字体 TEXT\n颜色 TEXT\n图片 BLOB\n附件 REAL\n"
                     "1|他说\"好\"|1234.5|1234567.89|0|3|1.0|2003-12-31|<a&b>|甲|宋体|255||\n"
                     "2|<现金&银行>|-100|-0.5|99.99|-7|0.0|2003-01-05|第二行备注|乙|黑体|65280||\n"
                     "real|real|real\ninteger|real|real\n"));
}

// Titles and texts that would end a quoted name or literal stay data.
TEST(AccessExport, QuotesInNamesAndTextsChangeNoStatement)
{
    CGridHost h;
    // The title "id" meets the added ID column. SQLite compares column names without regard to
    // case, so it has to come out as id2.
    h.FillFlat({"摘要\"]", "id", "金额"},
               {{DATATYPE_STR, {"O'Brien", "'); DROP TABLE t; --"}}, {DATATYPE_STR, {"a", "b"}}, {DATATYPE_CURRENCY, {"1.25", "2"}}});
    CGridToFile x(&h.m_grid, nullptr);
    const std::string path = TmpPath("引\"号'表.db");
    ASSERT_TRUE(ExportTo(x, path, 1));
    const std::string out = RunSqlite(path, U("SELECT group_concat(name, ',') FROM pragma_table_info('引\"号''表');\n"
                                              "SELECT * FROM \"引\"\"号'表\" ORDER BY ID;\n"));
    EXPECT_EQ(out, U("ID,摘要\"],id2,金额\n1|O'Brien|a|1.25\n2|'); DROP TABLE t; --|b|2\n"));
}

// The workbook in each mode, read back by openpyxl: the header in row 1,
// grid rows from row 2, values typed, number formats of the mode.
struct WorkbookCase
{
    // Serves as both test name suffix and part of the file name, so it must be unique and made of
    // letters, digits or underscores, as gtest demands.
    const char* label;
    // Takes the host by reference because the exporter keeps pointers into it; the host must
    // outlive what this returns.
    std::function<std::unique_ptr<CGridToFile>(CGridHost&)> make;
    // The number depends on the mode: the workbook is 3 without a parent window and 1 with one.
    DWORD nFilter;
    const char* expected;
};

// Cells are printed with %r, so the text '255' can be told from the number 255 and an empty cell
// shows as None.
const char kXlsxReader[] =
    "import sys, openpyxl\n"
    "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
    "print(ws.title, ws.max_row, ws.max_column)\n"
    "print('|'.join(str(c.value) for c in ws[1]))\n"
    "for row in ws.iter_rows(min_row=2):\n"
    "    print('|'.join('%r %s' % (c.value, c.number_format) for c in row))\n"
    "print(ws['A2'].font.name, ws['A2'].font.sz, ws.column_dimensions['A'].width > 8)\n";

// Thirteen columns come from fifteen title cells, since the two group titles take no column.
// Unlike the database, the workbook drops group titles, keeps duplicate names and writes
// "undefined" for the empty one. Booleans are the texts TRUE and FALSE without a window, but 1 and
// 0 with one.
const WorkbookCase kWorkbooks[] = {
    {"Automation", [](CGridHost& h) {
         auto x = std::make_unique<CGridToFile>();  // the default money mark ￥
         // The default constructor leaves the grid pointer null, so it is set before the export.
         x->m_pGrid = &h.m_grid;
         return x;
     },
     3, "Sheet1 3 13\n"
        "科目|金额|数量|金额|数量|undefined|日期|备注|类别|字体|颜色|图片|附件\n"
        "'他说\"好\"' # ??|1234.5 ￥#,##0.00;￥-#,##0.00|1234567.89 General|0 ￥#,##0.00;￥-#,##0.00|3 General|'TRUE' General|"
        "datetime.datetime(2003, 12, 31, 0, 0) yyyy-m-d|'<a&b>' General|'甲' General|'宋体' General|'255' General|None General|None General\n"
        "'<现金&银行>' # ??|-100 ￥#,##0.00;￥-#,##0.00|-0.5 General|99.99 ￥#,##0.00;￥-#,##0.00|-7 General|'FALSE' General|"
        "datetime.datetime(2003, 1, 5, 0, 0) yyyy-m-d|'第二行备注' General|'乙' General|'黑体' General|'65280' General|None General|None General\n"
        "Calibri 11.0 True\n"},
    {"HostWithoutWindow", [](CGridHost& h) { return std::make_unique<CGridToFile>(&h.m_grid, nullptr); }, 3, "Sheet1 3 13\n"
                                                                                                             "科目|金额|数量|金额|数量|undefined|日期|备注|类别|字体|颜色|图片|附件\n"
                                                                                                             "'他说\"好\"' # ??|1234.5 #,##0.00;-#,##0.00|1234567.89 General|0 #,##0.00;-#,##0.00|3 General|'TRUE' General|"
                                                                                                             "datetime.datetime(2003, 12, 31, 0, 0) yyyy-m-d|'<a&b>' General|'甲' General|'宋体' General|'255' General|None General|None General\n"
                                                                                                             "'<现金&银行>' # ??|-100 #,##0.00;-#,##0.00|-0.5 General|99.99 #,##0.00;-#,##0.00|-7 General|'FALSE' General|"
                                                                                                             "datetime.datetime(2003, 1, 5, 0, 0) yyyy-m-d|'第二行备注' General|'乙' General|'黑体' General|'65280' General|None General|None General\n"
                                                                                                             "Calibri 11.0 True\n"},
    {"Window", [](CGridHost& h) { return std::make_unique<CGridToFile>(&h.m_grid, &h.m_host); }, 1, "Sheet1 3 13\n"
                                                                                                    "科目|金额|数量|金额|数量|undefined|日期|备注|类别|字体|颜色|图片|附件\n"
                                                                                                    "'他说\"好\"' General|1234.5 #,##0.00|1234567.89 General|0 #,##0.00|3 General|1 General|"
                                                                                                    "datetime.datetime(2003, 12, 31, 0, 0) mm-dd-yy|'<a&b>' General|'甲' General|'宋体' General|'255' General|None General|None General\n"
                                                                                                    "'<现金&银行>' General|-100 #,##0.00|-0.5 General|99.99 #,##0.00|-7 General|0 General|"
                                                                                                    "datetime.datetime(2003, 1, 5, 0, 0) mm-dd-yy|'第二行备注' General|'乙' General|'黑体' General|'65280' General|None General|None General\n"
                                                                                                    "宋体 9.0 True\n"},
};

class WorkbookTest : public ::testing::TestWithParam<WorkbookCase>
{
};

TEST_P(WorkbookTest, ReadBackByOpenpyxl)
{
    CGridHost h;
    h.Fill(kRealTitles, kRealColumns);
    // Declared after the host, so it is destroyed before the grid it points to.
    std::unique_ptr<CGridToFile> x = GetParam().make(h);
    const std::string path = TmpPath(std::string("real") + GetParam().label + ".xlsx");
    ASSERT_TRUE(ExportTo(*x, path, GetParam().nFilter));
    // Only the expected text needs U, because RunPython converts the script itself.
    EXPECT_EQ(RunPython(kXlsxReader, path), U(GetParam().expected));
}

// The generator puts the label in the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Modes, WorkbookTest, ::testing::ValuesIn(kWorkbooks), [](const auto& i) { return std::string(i.param.label); });

// Dates that do not read as a day stay texts; amounts and large doubles
// arrive whole (the grid keeps a money text it cannot read as 0.00).
TEST(WorkbookExport, DatesThatAreNoDayStayTextsAndNumbersArriveWhole)
{
    CGridHost h;
    // February 30 has the form of a date but is no day, while 今天 lacks even the form.
    h.FillFlat({"日期", "金额", "数值"}, {{DATATYPE_DATE, {"2003-02-30", "今天"}},
                                          {DATATYPE_CURRENCY, {"12345678.91", "abc"}},
                                          {DATATYPE_FLOAT, {"12345678.91", "0.1"}}});
    CGridToFile x(&h.m_grid, nullptr);
    const std::string path = TmpPath("texts.xlsx");
    ASSERT_TRUE(ExportTo(x, path, 3));
    const std::string out = RunPython("import sys, openpyxl\n"
                                      "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                      "for row in ws.iter_rows(min_row=2): print('|'.join(repr(c.value) for c in row))\n",
                                      path);
    // The quotes printed by repr prove the dates are texts. In single precision 12345678.91 would
    // arrive as 12345679.0 and 0.1 as 0.10000000149011612.
    EXPECT_EQ(out, U("'2003-02-30'|12345678.91|12345678.91\n'今天'|0|0.1\n"));
}

}  // namespace
