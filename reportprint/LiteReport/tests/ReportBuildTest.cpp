// Guards the build of a report description from templates and caller data:
// template types, the apostrophe rule, title cells, row counts and fixed
// columns, and that nothing of a failed report reaches the next one.
#include "ColumnLayout.h"
#include "ReportTestSupport.h"

#include <fstream>

using namespace rpttest;

// Only the apostrophe followed by WithMEM builds a body. The same word without the apostrophe, the
// WithDB type and an empty line are refused, and a refused template must leave m_pBody null.
TEST_F(ReportTest, TemplateTypeDecidesWhatIsBuilt)
{
    std::string dir = TestDir("types");
    struct Case
    {
        const char* text;
        BOOL ok;
    } cases[] = {
        {"TEMPLATTYPE='WithMEM", TRUE}, {"TEMPLATTYPE=WithMEM", FALSE}, {"TEMPLATTYPE='WithDB", FALSE}, {"", FALSE}};
    for (const Case& c : cases) {
        std::string f = dir + "/t.rpn";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // StructTheRpt reads it. A named stream would have to be closed first.
        std::ofstream(f) << "[TEMPLAT]\n"
                         << c.text << "\n[BORDERSTYLE]\nWIDTH=3\n[LINESTYLE]\nWIDTH=1\n";
        // This array is passed as the titles too, which gives the one column a null title.
        char* cells[1] = {nullptr};
        int w[1] = {4};
        EXPECT_EQ(c.ok, m_report.StructTheRpt(f.c_str(), cells, 1, 1, cells, w, 0)) << c.text;
        EXPECT_EQ(c.ok != FALSE, m_report.m_pBody != nullptr);
        m_report.DeStructRpt();
    }
    EXPECT_EQ(0, AccessDirectToDB(Template("Normal.rpn").c_str()));
}

TEST_F(ReportTest, BuildWithoutTemplateAndRowCounts)
{
    char* cells[7] = {};
    char* titles[3] = {};
    int widths[3] = {4, 4, 4};
    ASSERT_TRUE(m_report.StructTheRpt(nullptr, cells, 7, 3, titles, widths, 0));
    // Seven cells in three columns make 7 / 3 = 2 rows: StructTheRpt leaves the odd cell
    // uncounted, while StructRpt in the ledger test counts a short last row.
    EXPECT_EQ(2, m_report.m_pBody->nRows);
    EXPECT_EQ(10, m_report.m_pBody->nBaseSize);
    EXPECT_EQ(4, m_report.m_pBody->nBorderWidth);
    EXPECT_EQ(nullptr, m_report.m_pSpace);
    // Column 5 does not exist here. The call still creates pColFixed and clears bNoFixed, but none
    // of the three columns may become fixed.
    m_report.SetCelFixed(5, 1);
    ASSERT_NE(nullptr, m_report.m_pBody->pColFixed);
    EXPECT_EQ(0, m_report.m_pBody->bNoFixed);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, m_report.m_pBody->pColFixed[i]);
}

TEST_F(ReportTest, LedgerTemplateGivesColumnsAndTitleCells)
{
    CLedgerData data(15);
    // One opening row, 15 entries and two totals are 18 rows, or 144 cells. Handing over 143
    // leaves the last row one cell short, and the count must stay 18.
    ASSERT_TRUE(m_report.StructRpt(Template("Ledger.rpn").c_str(), data.Cells(), data.Count() - 1));
    RptBody* b = m_report.m_pBody;
    EXPECT_EQ(8, b->nCols);
    EXPECT_EQ(data.Rows(), b->nRows);  // the last, short row still counts
    EXPECT_EQ(10u, m_report.m_TitleCells.size());
    EXPECT_STREQ("月", b->ppColTitles[0]);
    EXPECT_STREQ("摘要", b->ppColTitles[3]);
    EXPECT_EQ(24, b->pColWidths[3]);
    EXPECT_EQ(1, b->bNoFixed);
    EXPECT_EQ(1, b->bShowPage);
    EXPECT_EQ(11, b->nBaseSize);
    ASSERT_EQ(3u, m_report.m_TopTitles.size());
    EXPECT_STREQ("明细分类账", m_report.m_TopTitles[0]->OBT);
    EXPECT_EQ(5, m_report.m_TopTitles[0]->ZH);
    ASSERT_NE(nullptr, m_report.m_pTopPage);
    EXPECT_EQ(1, m_report.m_pTopPage->LINESTYLE);
    // Texts are the report's own: a longer text than the template's is fine.
    m_report.m_TopTitles[2]->ZBT = "单位：科维达贸易有限公司华东分公司第三营业部";
    EXPECT_EQ(14, m_report.m_pSpace->INPAPER);
}

TEST_F(ReportTest, ColumnTitleErrorsAreShownAndTheBuildGoesOn)
{
    std::string f = TestDir("coltitle") + "/c.rpn";
    std::ofstream(f) << "[TEMPLAT]\nTEMPLATTYPE='WithMEM\n[BORDERSTYLE]\nWIDTH=3\n[LINESTYLE]\nWIDTH=1\n"
                        "[COLTITLE]\nTOTLECOL=3\nTOTLECELL=5\nOBT1='a\nSTARTCOL1=0\nINCOL1=1\nCOLWIDTH1=4\n"
                        "OBT2=bb\nSTARTCOL2=1\nINCOL2=1\nISSAP2=Y\nSAPINTO2=2\nYBT2='右\nFIX2=1\n"
                        "STARTCOL3=2\nINCOL3=0\n";
    // Just one answer is queued below, so a second message box fails the test.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << static_cast<const char*>(p); });
    boxes.Push(IDOK);
    char* cells[3] = {};
    ASSERT_TRUE(m_report.StructRpt(f.c_str(), cells, 3));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("A Title cell must include one or more than one colunm!", boxes.Boxes()[0].text);
    // Five cells are announced, but the third covers no column (INCOL3=0) and brings up the
    // message; the first two are kept.
    ASSERT_EQ(2u, m_report.m_TitleCells.size());
    EXPECT_EQ(1, m_report.m_TitleCells[1]->bSeparable);
    EXPECT_STREQ("右", m_report.m_pBody->ppColTitles[1]);
    EXPECT_EQ(0, m_report.m_pBody->bNoFixed);
    EXPECT_EQ(1, m_report.m_pBody->pColFixed[1]);
}

TEST_F(ReportTest, TitleCellsFromTheCallerNameTheColumns)
{
    auto cell = [](int col, int inCol, int row, const char* text) {
        auto* c = new RptTitleCell;
        c->pTexts = new RptCellTexts;
        c->pTexts->OBT = const_cast<char*>(text);
        c->pPos = new RptCellPos{col, inCol, row, 1, 0};
        return c;
    };
    // The first cell spans both columns in title row 1. The columns must take their names from the
    // cells of row 2 beneath it.
    CRptTitleCellList list = {cell(0, 2, 1, "日期"), cell(0, 1, 2, "月"), cell(1, 1, 2, "日")};
    char* cells[4] = {};
    int widths[2] = {3, 3};
    ASSERT_TRUE(m_report.RptDataWithTitle(nullptr, cells, 4, 2, list, widths, 0));
    EXPECT_STREQ("月", m_report.m_pBody->ppColTitles[0]);
    EXPECT_STREQ("日", m_report.m_pBody->ppColTitles[1]);
    EXPECT_EQ(3u, m_report.m_TitleCells.size());
    // Different pointers show that the report holds its own text. It has to, because the loop
    // below frees the caller's cells while the report lives on until TearDown.
    EXPECT_NE(list[0]->pTexts->OBT, m_report.m_TitleCells[0]->pTexts->OBT);
    for (RptTitleCell* c : list) {
        delete c->pTexts;
        delete c->pPos;
        delete c;
    }
}

TEST_F(ReportTest, FailedHandOverLeavesNothingForTheNextReport)
{
    // Thirty wide columns cannot fit A4 at any size.
    std::vector<int> widths(30, 40);
    std::vector<char*> titles(30, nullptr), cells(30, nullptr);
    ASSERT_TRUE(
        m_report.StructTheRpt(Template("Normal.rpn").c_str(), cells.data(), 30, 30, titles.data(), widths.data(), 0));
    // This alignment is queued before a layout that fails, so it is still waiting when the report
    // is dropped.
    SetColWordAlign(0, 2);
    EXPECT_EQ(0, m_report.InitDirect(nullptr, 0));
    m_report.DeStructRpt();

    std::vector<int> narrow = {4, 4};
    ASSERT_TRUE(
        m_report.StructTheRpt(Template("Normal.rpn").c_str(), cells.data(), 2, 2, titles.data(), narrow.data(), 0));
    ASSERT_EQ(1, m_report.InitDirect(nullptr, 0));
    // Alignment 2 here would mean that the failed report's queue had reached this one.
    EXPECT_EQ(0, GetColAlign(0));
}

TEST_F(ReportTest, QueuedAlignmentsApplyInOrderOnce)
{
    CLedgerData data(5);
    ASSERT_TRUE(m_report.StructRpt(Template("Ledger.rpn").c_str(), data.Cells(), data.Count()));
    SetColWordAlign(4, 1);
    // Column 4 is queued twice, and the later request must win.
    SetColWordAlign(4, 2);
    SetColWordAlign(7, 2);
    ASSERT_EQ(1, m_report.InitDirect(nullptr, 0));
    EXPECT_EQ(2, GetColAlign(4));
    EXPECT_EQ(2, GetColAlign(7));
    SetColAlign(4, 0);
    // The queue was used up by InitDirect. Were it kept, this second pass would set column 4 back
    // to 2.
    mx::lite::ApplyColumnAligns(true);
    EXPECT_EQ(0, GetColAlign(4));
}
