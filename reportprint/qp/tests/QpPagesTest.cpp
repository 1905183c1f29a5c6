// Guards what a printed report shows page by page: rows per page, page
// numbers, the columns of each horizontal page and their titles, checked on
// the recording device context and again in the PDF the printer writes.
#include "MxCodePage.h"
#include "MxFormat.h"
#include "QpTemplate.h"
#include "QpTestSupport.h"
#include "RptPdfText.h"
#include "UiPrint.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

using namespace qptest;
using mx::qp::State;

namespace {

// Loads the Normal template, fills it with a table whose cells name their own row and column, and
// compares the pages drawn on the recording device context or read back from the PDF with row
// numbers worked out from the rows per page. Further tests cover the template reader's text and
// colour rules and the printer set for a run. The layout must be made by QPPrevScreenDisplay
// before page counts are read, a page readied or a job printed. The dialog hook and the run
// printer outlive a single call, so the tests that set them also clear them.
std::string Template(const char* name)
{
    const char* src = std::getenv("MX_SOURCE_DIR");
    return std::string(src ? src : ".") + "/resources/reports/" + name;
}

bool Has(const std::string& page, const char* gbText)
{
    return page.find(gbText) != std::string::npos;
}

}  // namespace

class QpPagesTest : public QpTest
{
protected:
    void LoadNormal(int nRows)
    {
        std::string t = Template("Normal.rpn");
        // The handler turns the text it is given into a test failure. The responder lives until
        // LoadNormal returns, so it does not cover what the test does afterwards.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << static_cast<const char*>(p); });
        ASSERT_EQ(1, DrawBody(t.c_str()));
        ASSERT_EQ(1, DirectDrawRpt(t.c_str()));
        SetPageLeftMargin(150);
        SetPageRightMargin(150);
        SetPageTopMargin(100);
        SetPageBottomMargin(100);
        SetTopTitleLineObt(0, "银行存款日记账");
        // With gaps of 18 the columns span 2-202, 220-720, 738-1038 and 1056-1356. The horizontal
        // page test builds its pieces from the same first two spans.
        MakeTable(nRows, {200, 500, 300, 300});
        // The page count and rows per page that the tests read next come from this layout, so
        // margins, title and table are all set before it.
        ASSERT_EQ(1, QPPrevScreenDisplay(m_dc.m_hDC));
    }

    // Readies page p and draws it on m_dc's cleared record, where Drawn()
    // then finds its texts; fails the test when the page cannot be readied.
    void DrawPage(int p)
    {
        m_dc.ClearRecord();
        int page = -1;
        ASSERT_EQ(1, DefinitePageReady(p, &page));
        ASSERT_EQ(1, QPScreenDisplay(m_dc.m_hDC));
    }
};

TEST_F(QpPagesTest, TemplateSettingsReachTheLayout)
{
    LoadNormal(3);
    mx::qp::PageEngineState& s = State();
    EXPECT_EQ(2030, s.nPageWidth);
    EXPECT_EQ(1, s.bShowPage);
    EXPECT_EQ(6, s.nBorderWidth);
    EXPECT_EQ(12, s.nLineDistance);
    // The title, the unit line and the line the books write their ranges on.
    ASSERT_EQ(3u, s.topTitles.size());
    EXPECT_EQ("单位：", s.topTitles[1].ZBT);
    EXPECT_EQ(11, s.topTitles[2].ZH);
    EXPECT_EQ(7, s.topTitles[0].ZH);
    ASSERT_EQ(1u, s.topPageLines.size());
    EXPECT_EQ("科维达财务软件", s.topPageLines[0].ZBT);
    EXPECT_EQ("宋体", s.szBaseFontFace);
}

TEST_F(QpPagesTest, RowsSplitIntoPagesWithNumbers)
{
    LoadNormal(120);
    int perPage = GetRowCountPerPage();
    // The two bounds make sure that 120 rows need at least two pages; otherwise the split would
    // not be tested.
    ASSERT_GT(perPage, 10);
    ASSERT_LT(perPage, 120);
    int pages = GetTottalPage();
    // Rounds up, so that a part page counts: with 50 rows a page, (120 + 49) / 50 = 3.
    EXPECT_EQ((120 + perPage - 1) / perPage, pages);
    for (int p = 0; p < pages; ++p) {
        DrawPage(p);
        // With 50 rows a page, page 2 starts at row 100 and ends at min(120, 150) - 1 = 119.
        int first = p * perPage, last = std::min(120, first + perPage) - 1;
        EXPECT_TRUE(Drawn(m_dc, "r" + std::to_string(first) + "c0")) << p;
        EXPECT_TRUE(Drawn(m_dc, "r" + std::to_string(last) + "c3")) << p;
        // The first row of the next page must not appear here. After the last page this asks for
        // r120, which the table does not have.
        EXPECT_FALSE(Drawn(m_dc, "r" + std::to_string(last + 1) + "c0")) << p;
        // Pages are counted from 0 in the calls and from 1 in the printed line.
        EXPECT_TRUE(Drawn(m_dc, mx::Format("共%05d页  第%05d页", pages, p + 1))) << p;
        EXPECT_TRUE(Drawn(m_dc, "列1"));
        EXPECT_TRUE(Drawn(m_dc, "银行存款日记账"));
        EXPECT_TRUE(Drawn(m_dc, "会计主管："));
    }
    // The loop ended on the last page, and the state still describes the page readied last.
    EXPECT_EQ(1, State().bLastPage);
}

TEST_F(QpPagesTest, HorizontalPagesShowTheirOwnColumns)
{
    LoadNormal(30);
    // Page 0 holds all four columns; pieces 1 and 2 repeat column 0.
    for (int piece = 1; piece <= 2; ++piece) {
        AddAHPage();
        // InsertCol adds to the horizontal page selected here, so the selection must follow
        // AddAHPage and come before the columns.
        SetSPInCurPage(piece);
        InsertCol(2, 202, 200, 1, "列0", 10, 1, 0);
        // The last argument of InsertCol is the column of the records to show. It has to agree
        // with the title: piece 2 is titled 列2 and reads cells r0c2, r1c2 and so on.
        int src = piece == 1 ? 1 : 2;
        InsertCol(220, 720, 500, 1, piece == 1 ? "列1" : "列2", 25, 0, src);
    }
    // Piece 2 is selected for drawing, and the layout is made again because columns were added
    // after LoadNormal made it.
    SetSPInCurPage(2);
    ASSERT_EQ(1, QPPrevScreenDisplay(m_dc.m_hDC));
    DrawPage(0);
    EXPECT_TRUE(Drawn(m_dc, "r0c0"));
    EXPECT_TRUE(Drawn(m_dc, "r0c2"));
    EXPECT_FALSE(Drawn(m_dc, "r0c1"));
    // The page line counts only the pieces after horizontal page 0: there are three horizontal
    // pages, yet it reads x2 and 2/2.
    EXPECT_TRUE(Drawn(m_dc, mx::Format("共%05dx2页  第00001(2/2)页", GetTottalPage())));
    EXPECT_TRUE(Drawn(m_dc, "列2"));
    EXPECT_FALSE(Drawn(m_dc, "列1"));
}

TEST_F(QpPagesTest, PrintedPdfHasTheSamePages)
{
    std::string dir = TestDir("print-pages");
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(dir).c_str(), 1);
    LoadNormal(120);
    int perPage = GetRowCountPerPage(), pages = GetTottalPage();
    // With 0 the job prints without asking; the run test that installs a dialog hook passes 1.
    SetNoPrintDlg(0);
    // The screen scale must neither change the number of printed pages, which was read before it
    // was set, nor be lost by printing.
    SetWinScale(150);
    ASSERT_EQ(1, QPPrint(nullptr));
    EXPECT_EQ(150, GetWinScale());
    std::string pdf = mx::qp::LastPrintFile();
    ASSERT_FALSE(pdf.empty());
    std::vector<std::string> text = rpttest::PdfPages(pdf);
    // Fatal, because the loop below indexes text by page number.
    ASSERT_EQ(static_cast<size_t>(pages), text.size());
    for (int p = 0; p < pages; ++p) {
        std::string first = "r" + std::to_string(p * perPage) + "c0";
        EXPECT_TRUE(Has(text[static_cast<size_t>(p)], first.c_str())) << p;
        EXPECT_TRUE(Has(text[static_cast<size_t>(p)], mx::Format("第%05d页", p + 1).c_str())) << p;
    }
}

TEST_F(QpPagesTest, PrintDialogChoosesPagesAndCancel)
{
    std::string dir = TestDir("print-range");
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(dir).c_str(), 1);
    LoadNormal(120);
    // The dialog below asks for pages 2 to 3, so the layout needs at least three.
    ASSERT_GE(GetTottalPage(), 3);
    mx::qp::SetPrintDialogHook([](HWND, int, DEVMODE*) {
        mx::qp::PrintChoice c;
        // The choice counts pages from 1 and the engine from 0: 2 to 3 becomes 1 to 2, and the PDF
        // holds two pages.
        c.nFromPage = 2;
        c.nToPage = 3;
        return c;
    });
    ASSERT_EQ(1, QPPrint(nullptr));
    EXPECT_EQ(1, GetStartPrtPage());
    EXPECT_EQ(2, GetEndPrtPage());
    EXPECT_EQ(2u, rpttest::PdfPages(mx::qp::LastPrintFile()).size());
    // A dialog that was cancelled makes QPPrint return 0.
    mx::qp::SetPrintDialogHook([](HWND, int, DEVMODE*) {
        mx::qp::PrintChoice c;
        c.bOk = false;
        return c;
    });
    EXPECT_EQ(0, QPPrint(nullptr));
    // The hook is not part of the fixture, so it is removed here to keep it out of later tests.
    mx::qp::SetPrintDialogHook(nullptr);
}

TEST(QpTemplateTest, ColoursAndTextRules)
{
    // The colour has red in the lowest byte, so blue 255 is 0xFF0000 and (1,2,3) is 0x030201. A
    // part above 255 keeps its low byte, 300 - 256 = 44. The word RGB may be missing, but without
    // both brackets the result is -1.
    struct Case
    {
        const char* text;
        int value;
    } cases[] = {{"RGB(255,0,0)", 255}, {"RGB(0,0,255)", 0xFF0000}, {"RGB(300,0,0)", 44}, {"(1,2,3)", 0x030201}, {"255,0,0", -1}, {"RGB(1,2,3", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.value, mx::qp::ParseRptColor(c.text)) << c.text;

    std::string dir = TestDir("template-rules");
    std::string f = dir + "/t.rpn";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first read.
    std::ofstream(f) << "[A]\nZBT=Report\nOBT='\nYBT=\nCOUNT=3\n";
    std::string t;
    ASSERT_TRUE(mx::qp::ReadRptText(f.c_str(), "A", "ZBT", 298, &t));
    // The reader drops the first character of a value, whatever it is; templates put a quote mark
    // there. A lone quote is therefore a present but empty text, while nothing after the equals
    // sign counts as missing, like an unknown key.
    EXPECT_EQ("eport", t);
    // Section and key are found without regard to case.
    ASSERT_TRUE(mx::qp::ReadRptText(f.c_str(), "a", "obt", 298, &t));
    EXPECT_EQ("", t);
    EXPECT_FALSE(mx::qp::ReadRptText(f.c_str(), "A", "YBT", 298, &t));
    EXPECT_FALSE(mx::qp::ReadRptText(f.c_str(), "A", "NONE", 298, &t));
    EXPECT_EQ(3, mx::qp::ReadRptInt(f.c_str(), "A", "COUNT"));
}

TEST_F(QpTest, ZeroBorderWidthStopsTheBodyReader)
{
    std::string f = TestDir("template-border") + "/b.rpn";
    std::ofstream(f) << "[BORDERSTYLE]\nSTYLE=0\nWIDTH=0\n[LINESTYLE]\nWIDTH=2\n[TOPPAGE]\nCOUNT=1\nZBT='x\n";
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << static_cast<const char*>(p); });
    // One answer is queued for the one box expected; the count below shows that no second box came
    // up.
    boxes.Push(IDOK);
    EXPECT_EQ(0, DrawBody(f.c_str()));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("Border line width must not EQ 0", boxes.Boxes()[0].text);
    // A head line without COLOR: made, with the colour message and -1.
    boxes.Push(IDOK);
    // The body reader has given up, yet the head lines are still read from the same template.
    DirectDrawRpt(f.c_str());
    ASSERT_EQ(1u, State().topPageLines.size());
    EXPECT_EQ(-1, State().topPageLines[0].COLOR);
    EXPECT_EQ(0, State().topPageLines[0].ZH);
    EXPECT_EQ(0, State().nSpaceToTitle);
}

// The printer of a run: jobs inside it go to the run's printer with its
// copies, a print dialog starts from its settings, and once the run ends the
// default printer and one copy are used again, also after an exception.
namespace {

// Builds a run's settings on top of the default ones, so that only the printer name, the copies
// and the orientation differ. DM_COPIES is added to the flags already set, which marks dmCopies as
// a member to be used.
DEVMODE RunDevMode(const char* lpszPrinter, short nCopies)
{
    DEVMODE dm;
    mx::ui::DefaultDevMode(&dm);
    std::strncpy(dm.dmDeviceName, lpszPrinter, CCHDEVICENAME - 1);
    dm.dmCopies = nCopies;
    dm.dmFields |= DM_COPIES;
    // The run's orientation must not turn a portrait layout.
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    return dm;
}

// The dialog hook captures nothing, so it leaves what it saw in these two for the test to check.
std::string g_dialogPrinter;
short g_dialogCopies = 0;

}  // namespace

TEST_F(QpPagesTest, JobsOfARunGoToItsPrinterWithItsCopies)
{
    std::string dir = TestDir("print-run");
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(dir).c_str(), 1);
    SetNoPrintDlg(0);
    const char* kPrinter = "RunPdf";  // no CUPS printer of this name: the virtual printer writes it
    std::vector<std::string> files;
    {
        DEVMODE dm = RunDevMode(kPrinter, 2);
        // The run's printer holds until the end of this block, across both jobs, and is gone at
        // the check after it.
        mx::qp::CRunPrinterScope run(&dm);
        for (int job = 0; job < 2; ++job) {
            // The jobs have 60 and 120 rows, so the second is laid out anew while the run goes on.
            LoadNormal(60 + 60 * job);
            int pages = GetTottalPage(), perPage = GetRowCountPerPage();
            ASSERT_EQ(1, QPPrint(nullptr)) << job;
            EXPECT_STREQ(kPrinter, mx::qp::LastPrintPrinter()) << job;
            std::string pdf = mx::qp::LastPrintFile();
            files.push_back(pdf);
            std::vector<std::string> text = rpttest::PdfPages(pdf);
            // Both copies are in one file, one after the other. With 50 rows a page, 60 rows make
            // 2 pages and 4 in the file: the second copy starts at index 2 and its last page,
            // index 3, starts at row 50.
            ASSERT_EQ(static_cast<size_t>(2 * pages), text.size()) << job;
            // The second copy starts again at the first row, on portrait pages.
            EXPECT_TRUE(Has(text[static_cast<size_t>(pages)], "r0c0")) << job;
            EXPECT_TRUE(Has(text[static_cast<size_t>(2 * pages - 1)],
                            ("r" + std::to_string((pages - 1) * perPage) + "c0").c_str()))
                << job;
            std::string info = rpttest::Run("pdfinfo '" + mx::ToUtf8(pdf) + "'");
            EXPECT_NE(std::string::npos, info.find("595 x 842 pts (A4)")) << info;  // A4 portrait
        }
    }
    ASSERT_EQ(2u, files.size());
    // Each job must get a file of its own and not overwrite the one before.
    EXPECT_NE(files[0], files[1]);
    EXPECT_FALSE(mx::qp::GetRunPrinter(nullptr));

    // A job after the run goes to the default printer, and a page count without a factor shows
    // that it is one copy.
    LoadNormal(60);
    ASSERT_EQ(1, QPPrint(nullptr));
    EXPECT_EQ(mx::ui::DefaultPrinterName(), mx::qp::LastPrintPrinter());
    EXPECT_EQ(static_cast<size_t>(GetTottalPage()), rpttest::PdfPages(mx::qp::LastPrintFile()).size());
}

TEST_F(QpPagesTest, APrintDialogInARunStartsFromItsPrinterAndDecides)
{
    std::string dir = TestDir("print-run-dialog");
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(dir).c_str(), 1);
    LoadNormal(60);
    SetNoPrintDlg(1);
    mx::qp::SetPrintDialogHook([](HWND, int, DEVMODE* pDevMode) {
        g_dialogPrinter = pDevMode->dmDeviceName;
        g_dialogCopies = pDevMode->dmCopies;
        mx::qp::PrintChoice c;
        // The run asks for 3 copies and the dialog answers 1. The dialog's number wins, while the
        // printer, which the choice leaves alone, stays the run's.
        c.nCopies = 1;
        return c;
    });
    DEVMODE dm = RunDevMode("RunPdf", 3);
    mx::qp::SetRunPrinter(&dm);
    // Not fatal on purpose: the run printer and the hook must be cleared below even when the job
    // fails.
    EXPECT_EQ(1, QPPrint(nullptr));
    mx::qp::ClearRunPrinter();
    mx::qp::SetPrintDialogHook(nullptr);
    EXPECT_EQ("RunPdf", g_dialogPrinter);
    EXPECT_EQ(3, g_dialogCopies);
    EXPECT_STREQ("RunPdf", mx::qp::LastPrintPrinter());
    EXPECT_EQ(static_cast<size_t>(GetTottalPage()), rpttest::PdfPages(mx::qp::LastPrintFile()).size());
    EXPECT_FALSE(mx::qp::GetRunPrinter(nullptr));
}

TEST(QpRunPrinterTest, ScopesRestoreWhatWasSetAlsoAfterAnException)
{
    DEVMODE outer = RunDevMode("Outer", 2), inner = RunDevMode("Inner", 4), got{};
    try {
        mx::qp::CRunPrinterScope a(&outer);
        try {
            // The inner scope hides the outer one. Unwinding destroys it before the handler is
            // entered, so Outer with 2 copies is back at the next check.
            mx::qp::CRunPrinterScope b(&inner);
            ASSERT_TRUE(mx::qp::GetRunPrinter(&got));
            EXPECT_STREQ("Inner", got.dmDeviceName);
            EXPECT_EQ(4, got.dmCopies);
            throw std::runtime_error("book failed");
        } catch (const std::runtime_error&) {
        }
        ASSERT_TRUE(mx::qp::GetRunPrinter(&got));
        EXPECT_STREQ("Outer", got.dmDeviceName);
        EXPECT_EQ(2, got.dmCopies);
        throw std::runtime_error("run failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(mx::qp::GetRunPrinter(&got));
    // A DEVMODE without a device name means the default printer.
    DEVMODE unnamed = RunDevMode("", 1);
    // The default printer's name is filled in when the settings are stored or read, so the caller
    // gets a real name back.
    mx::qp::SetRunPrinter(&unnamed);
    ASSERT_TRUE(mx::qp::GetRunPrinter(&got));
    EXPECT_EQ(mx::ui::DefaultPrinterName(), got.dmDeviceName);
    // Setting null ends the run, just as ClearRunPrinter does.
    mx::qp::SetRunPrinter(nullptr);
    EXPECT_FALSE(mx::qp::GetRunPrinter(nullptr));
}
