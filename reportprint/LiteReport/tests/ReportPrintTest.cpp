// Guards the pages a report prints: golden checks of the ledger's pages and
// title cells through the recording device context, the same pages in the
// printed PDF, horizontal pieces with their fixed columns, and the font
// shrunk to fit a wide table.
#include "ColumnLayout.h"
#include "ReportTestSupport.h"
#include "UiPrint.h"

#include <cstring>

using namespace rpttest;

namespace {

// The opening quote is part of the search but the closing one is not, so a text matches when the
// drawn string starts with it. A text in the middle of a longer string does not count.
bool Drawn(const CDC& dc, const std::string& text)
{
    for (const std::string& r : dc.GetRecord())
        if ((r.rfind("TextOut", 0) == 0 || r.rfind("DrawText", 0) == 0) && r.find("\"" + text) != std::string::npos)
            return true;
    return false;
}

// Clearing the record first makes Drawn see this page alone. Piece 0 means that the current
// horizontal piece is kept. A failed ASSERT leaves only this helper, and the calling test runs on.
void DrawPage(CDC& dc, int nPage, int nPiece)
{
    dc.ClearRecord();
    int page = 0;
    ASSERT_EQ(1, DefinitePageReady(nPage, &page));
    if (nPiece)
        SetSPInCurPage(nPiece);
    ASSERT_EQ(1, QPScreenDisplay(dc.m_hDC));
}

}  // namespace

class ReportPrintTest : public ReportTest
{
protected:
    // The alignments are queued here, so this has to run before InitDirect or PrintDirect, which
    // lay the table out. The fixed footer date gives the tests a known text to look for.
    void BuildLedger(CLedgerData& data)
    {
        ASSERT_TRUE(m_report.StructRpt(Template("Ledger.rpn").c_str(), data.Cells(), data.Count()));
        m_report.m_pBottomPage->YBT = "打印日期：2026-12-16";
        AlignLedgerColumns();
        IsShowPrintDlg(0);
    }
};

TEST_F(ReportPrintTest, LedgerPagesOnTheRecordAndInThePdf)
{
    CLedgerData data(100);
    BuildLedger(data);
    ASSERT_EQ(1, m_report.InitDirect(nullptr, 0));
    int perPage = GetRowCountPerPage(), pages = GetTottalPage();
    ASSERT_GT(perPage, 20);
    // This rounds up: 100 entries make 103 rows, and at 40 rows a page (103 + 39) / 40 gives 3
    // pages.
    EXPECT_EQ((data.Rows() + perPage - 1) / perPage, pages);
    EXPECT_EQ(2, SearchTitLine());
    EXPECT_EQ(2, GetColAlign(4));

    CDC dc;
    dc.CreateRecordingDC(800, 1130);
    for (int p = 0; p < pages; ++p) {
        DrawPage(dc, p, 0);
        // The last page may be short, so its end is cut to the ledger's last row. Finding both the
        // first and the last row catches a page that starts late or stops early.
        int first = p * perPage, last = std::min(data.Rows(), first + perPage) - 1;
        EXPECT_TRUE(Drawn(dc, data.Cell(first, 3))) << p;
        EXPECT_TRUE(Drawn(dc, data.Cell(last, 7))) << p;
        for (const char* t : {"2026年", "月", "日", "凭证号", "摘要", "金额", "借方", "贷方", "方向", "余额"})
            EXPECT_TRUE(Drawn(dc, t)) << p << t;
        EXPECT_TRUE(Drawn(dc, mx::Format("共%05d页  第%05d页", pages, p + 1)));
        EXPECT_TRUE(Drawn(dc, "打印日期：2026-12-16"));
    }
    // The record still holds the last page drawn, and the year's total is the ledger's last row.
    EXPECT_TRUE(Drawn(dc, "本年累计"));

    SetPrinterState(1);
    ASSERT_EQ(1, QPPrint(nullptr));
    std::string pdf = mx::qp::LastPrintFile();
    std::vector<std::string> text = PdfPages(pdf);
    ASSERT_EQ(static_cast<size_t>(pages), text.size());
    for (int p = 0; p < pages; ++p) {
        const std::string& t = text[static_cast<size_t>(p)];
        // The balance of the page's first row shows that the PDF breaks its pages at the same rows
        // as the recorded drawing.
        EXPECT_NE(std::string::npos, t.find(data.Cell(p * perPage, 7))) << p;
        EXPECT_NE(std::string::npos, t.find(mx::Format("第%05d页", p + 1))) << p;
    }
    // The printed example kept for a look: build*/testout/LiteReport/ledger.
    std::string out = OutDir("ledger");
    std::string cmd = "pdftoppm -r 110 -png '" + mx::ToUtf8(pdf) + "' '" + out + "/ledger-page'";
    EXPECT_EQ(0, std::system(cmd.c_str()));
}

TEST_F(ReportPrintTest, FixedColumnsRepeatOnEveryHorizontalPiece)
{
    const int nCols = 15, nRows = 60;
    std::vector<std::string> cells;
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c)
            cells.push_back(c == 0   ? mx::Format("12-%02d", r % 28 + 1)
                            : c == 1 ? mx::Format("报销第%d笔", r)
                                     : CLedgerData::Money(1000 + r * 10 + c));
    // Pointers are taken only once all strings are in place, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    std::vector<char*> ptrs;
    for (std::string& s : cells)
        ptrs.push_back(s.data());
    ASSERT_TRUE(m_report.StructRpt(Template("WideLedger.rpn").c_str(), ptrs.data(), static_cast<int>(ptrs.size())));
    EXPECT_EQ(0, m_report.m_pBody->bNoFixed);
    ASSERT_EQ(1, m_report.InitDirect(nullptr, 0));
    int H = GetSPInAllPages();
    // Index 0 is not one of the printed pieces; they run from 1 to H - 1. At least 3 therefore
    // means that the table was really split.
    ASSERT_GE(H, 3);
    EXPECT_EQ(1, GetSPInCurPage());
    std::vector<int> seen(nCols, 0);
    for (int k = 1; k < H; ++k) {
        const auto& cols = mx::qp::HPageColumns(k);
        // Two fixed columns and at least one other: a piece with the fixed columns alone would
        // carry nothing new.
        ASSERT_GE(cols.size(), 3u) << k;
        EXPECT_EQ(0, cols[0].nSourceCol) << k;
        EXPECT_EQ(1, cols[1].nSourceCol) << k;
        const auto& titleCells = mx::qp::HPageTitleCells(k);
        ASSERT_EQ(cols.size(), titleCells.size()) << k;
        for (size_t i = 0; i < cols.size(); ++i) {
            // Title cells are numbered by their place on the piece, not by source column, so each
            // piece starts again at 0.
            EXPECT_EQ(static_cast<int>(i), titleCells[i].STARTCOL) << k;
            EXPECT_EQ(cols[i].strTitle, titleCells[i].OBT) << k;
            if (i >= 2)
                ++seen[static_cast<size_t>(cols[i].nSourceCol)];
            EXPECT_LE(cols[i].nRight, GetPageWidthNoScale() - 30) << k;
        }
    }
    // The fixed columns 0 and 1 repeat, but every other column must appear on exactly one piece,
    // neither lost nor printed twice.
    for (int c = 2; c < nCols; ++c)
        EXPECT_EQ(1, seen[static_cast<size_t>(c)]) << c;

    CDC dc;
    dc.CreateRecordingDC(800, 1130);
    DrawPage(dc, 0, 2);
    const auto& piece2 = mx::qp::HPageColumns(2);
    EXPECT_TRUE(Drawn(dc, "报销第0笔"));
    // The source column serves directly as the index into cells because row 0 is meant.
    EXPECT_TRUE(Drawn(dc, cells[static_cast<size_t>(piece2[2].nSourceCol)]));
    EXPECT_FALSE(Drawn(dc, "工资"));
    EXPECT_TRUE(Drawn(dc, mx::Format("共%05dx%d页  第00001(2/%d)页", GetTottalPage(), H - 1, H - 1)));

    ASSERT_EQ(1, QPPrint(nullptr));
    std::vector<std::string> text = PdfPages(mx::qp::LastPrintFile());
    // Each page is printed once per piece: with H = 4 and 2 pages the PDF has 3 * 2 = 6 pages.
    EXPECT_EQ(static_cast<size_t>((H - 1) * GetTottalPage()), text.size());
    std::string out = OutDir("wide");
    EXPECT_EQ(0, std::system(("pdftoppm -r 60 -png -f 1 -l 2 '" + mx::ToUtf8(mx::qp::LastPrintFile()) + "' '" + out +
                              "/wide-page'")
                                 .c_str()));
}

TEST_F(ReportPrintTest, WideTableShrinksTheFontToFit)
{
    std::vector<int> widths(8, 14);
    std::vector<std::string> titles = {"一", "二", "三", "四", "五", "六", "七", "八"};
    std::vector<char*> tptr, cells(16, nullptr);
    for (std::string& t : titles)
        tptr.push_back(t.data());
    ASSERT_TRUE(
        m_report.StructTheRpt(Template("Normal.rpn").c_str(), cells.data(), 16, 8, tptr.data(), widths.data(), 0));
    ASSERT_EQ(1, m_report.InitDirect(nullptr, 0));
    int size = GetBaseFontSize();
    // The size number grows as the font shrinks. GetWordDim holds the difference from the starting
    // 11, so size 13 would give -2.
    EXPECT_GT(size, 11);
    EXPECT_LT(size, 15);
    EXPECT_EQ(11 - size, mx::qp::GetWordDim());
    EXPECT_EQ(1, GetIsHOnePage());
    // A table that fits has only the entry at index 0 and no further pieces.
    EXPECT_EQ(1, GetSPInAllPages());
    const auto& cols = mx::qp::HPageColumns(0);
    EXPECT_LE(cols.back().nRight, GetPageWidthNoScale() - 30);
    // The fit must come from the smaller font, not from hiding columns.
    for (const auto& c : cols)
        EXPECT_EQ(1, c.bVisible);
}

TEST_F(ReportPrintTest, TenThousandRowsPrintToPdf)
{
    CLedgerData data(10000);
    BuildLedger(data);
    ASSERT_EQ(1, m_report.PrintDirect(nullptr, 0));
    // The page count can still be read after PrintDirect, although the column layout is gone by
    // then.
    int pages = GetTottalPage();
    EXPECT_GT(pages, 200);
    std::string info = rpttest::Run("pdfinfo '" + mx::ToUtf8(mx::qp::LastPrintFile()) + "'");
    EXPECT_NE(std::string::npos, info.find("Pages:           " + std::to_string(pages))) << info;
    // PrintDirect frees the layout once the job is done.
    EXPECT_EQ(0, GetSPInAllPages());
}

TEST_F(ReportPrintTest, PixelWidthsAreMeasuredOnTheScreen)
{
    std::vector<int> pixels = {96, 192, 48};
    std::vector<std::string> titles = {"代码", "名称", "级"};
    std::vector<char*> tptr, cells(6, nullptr);
    for (std::string& t : titles)
        tptr.push_back(t.data());
    ASSERT_TRUE(
        m_report.StructTheRpt(Template("Normal.rpn").c_str(), cells.data(), 6, 3, tptr.data(), pixels.data(), 1));
    // The final 1 tells both calls that the widths are pixels; the other tests pass 0 for widths
    // in characters.
    ASSERT_EQ(1, m_report.InitDirect(nullptr, 1));
    const auto& cols = mx::qp::HPageColumns(0);
    ASSERT_EQ(3u, cols.size());
    // 96 screen pixels are an inch at 96 dpi: 254 tenths of a millimetre.
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    int dpi = screen.GetDeviceCaps(LOGPIXELSX);
    // The width is worked out from the screen's own dpi, so the check also holds on a display that
    // is not at 96. The tolerance of 2 absorbs rounding.
    EXPECT_NEAR(96 * 254 / dpi, cols[0].nWidth, 2);
    EXPECT_NEAR(2 * cols[0].nWidth, cols[1].nWidth, 2);
    // Neighbouring columns stand 18 units apart.
    EXPECT_EQ(cols[0].nRight + 18, cols[1].nLeft);
    EXPECT_GT(cols[1].nChars, cols[2].nChars);
}

// A direct print inside a run goes to the run's printer with its copies;
// after the run the default printer prints one copy again.
TEST_F(ReportPrintTest, DirectPrintUsesTheRunPrinterWhileSet)
{
    DEVMODE dm;
    mx::ui::DefaultDevMode(&dm);
    std::strncpy(dm.dmDeviceName, "BatchPdf", CCHDEVICENAME - 1);
    // dmCopies counts only when DM_COPIES is set in dmFields.
    dm.dmFields |= DM_COPIES;
    dm.dmCopies = 2;
    int pages = 0;
    {
        // The run printer applies for as long as this object lives, so the closing brace must come
        // before the second print.
        mx::qp::CRunPrinterScope run(&dm);
        CLedgerData data(80);
        BuildLedger(data);
        ASSERT_EQ(1, m_report.PrintDirect(nullptr, 0));
        pages = GetTottalPage();
        ASSERT_GT(pages, 1);
        EXPECT_STREQ("BatchPdf", mx::qp::LastPrintPrinter());
        // Copies are written out as repeated pages in the one file, hence twice the page count.
        EXPECT_EQ(static_cast<size_t>(2 * pages), rpttest::PdfPages(mx::qp::LastPrintFile()).size());
        m_report.DeStructRpt();
    }
    CLedgerData data(80);
    BuildLedger(data);
    ASSERT_EQ(1, m_report.PrintDirect(nullptr, 0));
    EXPECT_EQ(mx::ui::DefaultPrinterName(), mx::qp::LastPrintPrinter());
    EXPECT_EQ(static_cast<size_t>(GetTottalPage()), rpttest::PdfPages(mx::qp::LastPrintFile()).size());
}

// A report pages the same whatever was printed before it: the first report
// of the process, a report after a report without page head lines and a
// reprint all give the same rows per page and top margin.
TEST_F(ReportPrintTest, PagesDoNotDependOnTheReportBefore)
{
    std::vector<std::pair<int, int>> seen;
    // The rounds are a first report, the same report again, and one that follows a report built
    // without a template.
    for (bool bHeadlessBefore : {false, false, true}) {
        if (bHeadlessBefore) {
            std::vector<int> widths(3, 10);
            std::vector<char*> cells(3, nullptr);
            ASSERT_TRUE(m_report.StructTheRpt(nullptr, cells.data(), 3, 3, nullptr, widths.data(), 0));
            ASSERT_EQ(1, m_report.InitDirect(nullptr, 0));
            m_report.DeStructRpt();
        }
        CLedgerData data(80);
        BuildLedger(data);
        ASSERT_EQ(1, m_report.InitDirect(nullptr, 0));
        seen.emplace_back(GetRowCountPerPage(), GetPageTopMarginNoScale());
    }
    EXPECT_EQ(100, seen[0].second);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);
}
