// Guards the saved report file: a layout written and read back is the same
// layout, the encodings keep their bytes, and a short or corrupt file is
// refused without reading past its end or changing the layout.
#include "QpTestSupport.h"
#include "RptArchive.h"

#include <fstream>

using namespace qptest;
using mx::qp::State;

namespace {

std::string Slurp(const std::string& f)
{
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(RptArchiveTest, StringPrefixesAndCounts)
{
    struct Case
    {
        size_t len;
        std::string prefix;
    } cases[] = {{0, std::string(1, '\0')},
                 {254, "\xFE"},
                 {255, std::string("\xFF\xFF\x00", 3)},
                 {300, std::string("\xFF\x2C\x01", 3)}};
    for (const Case& c : cases) {
        CRptArchive ar;
        ar.WriteString(std::string(c.len, 'x'));
        EXPECT_EQ(c.prefix, ar.Bytes().substr(0, c.prefix.size())) << c.len;
        CRptArchive in(ar.Bytes());
        EXPECT_EQ(c.len, in.ReadString().size());
        EXPECT_EQ(0u, in.Remaining());
    }
    // A UTF-16 string is read into the system code page.
    std::string wide("\xFF\xFE\xFF\x02\xA5\x62\x68\x88", 8);
    CRptArchive in(wide);
    EXPECT_EQ("报表", in.ReadString());
}

TEST(RptArchiveTest, HostileInputIsRefused)
{
    const std::string cases[] = {
        std::string("\x05"
                    "ab",
                    3),                                  // string longer than the data
        std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7),  // huge 32-bit length
        std::string("\x01\x00", 2),                      // int cut short
        std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6),      // count of 2^31 elements
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CRptArchive ar(cases[i]);
        bool bThrown = false;
        try {
            if (i == 2)
                ar.ReadInt();
            else if (i == 3)
                ar.ReadCount();
            else
                ar.ReadString();
        } catch (CRptArchiveException* e) {
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown) << i;
    }
}

TEST_F(QpTest, SavedReportReadsBackTheSameLayout)
{
    MakeTable(2, {300, 400, 500});
    m_cells[4] = "";          // an empty cell comes back as one blank
    m_cells[1] = "甲\r\n乙";  // a line break never moves the cells after it
    m_ptrs[4] = m_cells[4].data();
    m_ptrs[1] = m_cells[1].data();
    AppendTopTitleLine();
    SetTopTitleLineObt(0, "现金日记账");
    AppendTopPageLine();
    AppendTopPageLine();
    SetTopPageLineZbt(1, "第二行");
    AppendBottomTitleLine();
    SetBottomTitleLineYbt(0, "制表：");
    SetPageTopMargin(123);
    SetBorderWidth(7, 0, 0x00FF00);
    std::string dir = TestDir("saved-report");
    std::string f = dir + "/a.rpf";
    CString err;
    ASSERT_TRUE(mx::qp::SaveReportFile(f.c_str(), &err)) << static_cast<const char*>(err);
    std::string bytes = Slurp(f);
    // P = 1, then k = 3 columns and m = 0 title cells after ten ints.
    EXPECT_EQ(1, bytes[0]);
    EXPECT_EQ(3, bytes[40]);
    EXPECT_EQ(0, bytes[44]);

    QPInitAll();
    QPFreeAll();
    AppendTopPageLine();
    AppendTopPageLine();
    AppendTopPageLine();
    ASSERT_TRUE(mx::qp::LoadReportFile(f.c_str(), &err)) << static_cast<const char*>(err);
    mx::qp::PageEngineState& s = State();
    EXPECT_EQ(1, s.bFileIsOpened);
    ASSERT_EQ(1u, s.hPages.size());
    ASSERT_EQ(3u, s.hPages[0].size());
    EXPECT_EQ("列2", s.hPages[0][2].strTitle);
    EXPECT_EQ(2, s.nRowCount);
    EXPECT_STREQ("r0c0", s.ppCells[0]);
    EXPECT_STREQ("甲  乙", s.ppCells[1]);
    EXPECT_STREQ("r0c2", s.ppCells[2]);
    EXPECT_STREQ(" ", s.ppCells[4]);
    EXPECT_STREQ("r1c2", s.ppCells[5]);
    EXPECT_EQ(2u, s.topPageLines.size());
    EXPECT_EQ("第二行", s.topPageLines[1].ZBT);
    EXPECT_EQ("现金日记账", s.topTitles[0].OBT);
    EXPECT_EQ("制表：", s.bottomTitles[0].YBT);
    EXPECT_EQ(123, s.nTopMargin);
    EXPECT_EQ(0x00FF00, s.crBorder);
    EXPECT_EQ(0, s.nBorderStyle);

    // Every cut of the file is refused and leaves the loaded layout alone.
    for (size_t cut : {size_t(0), size_t(3), size_t(41), bytes.size() / 2, bytes.size() - 1}) {
        std::string g = dir + "/cut.rpf";
        std::ofstream(g, std::ios::binary) << bytes.substr(0, cut);
        EXPECT_FALSE(mx::qp::LoadReportFile(g.c_str(), &err)) << cut;
        EXPECT_EQ(3u, s.hPages[0].size()) << cut;
        EXPECT_STREQ("r1c2", s.ppCells[5]) << cut;
        EXPECT_EQ(2u, s.topPageLines.size()) << cut;
    }
    // A column count far beyond the file's size is refused before any use.
    std::string bad = bytes;
    bad[40] = '\xFF';
    bad[41] = '\xFF';
    bad[42] = '\xFF';
    bad[43] = '\x0F';
    std::string g = dir + "/bad.rpf";
    std::ofstream(g, std::ios::binary) << bad;
    EXPECT_FALSE(mx::qp::LoadReportFile(g.c_str(), &err));
    EXPECT_FALSE(mx::qp::LoadReportFile((dir + "/missing.rpf").c_str(), &err));
}
