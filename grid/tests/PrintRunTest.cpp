// Guards a direct print read back from the virtual PDF printer: page count
// and size, the fixed column and the title on every page, the page texts,
// the order of copies, a failing printer reported as a failure, and one print
// run at a time.
#include "PrintTestGrid.h"

#include <cstdlib>
#include <filesystem>

#include "CommonDialogs.h"
#include "MxCodePage.h"

namespace {

class PrintRun : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        if (!printtest::VirtualPrinterIsDefault())
            GTEST_SKIP() << "the default printer is a real one";
        folder = TmpDir("gridprint-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
        printtest::BuildGrid(grid, 60);
    }
    void TearDown() override
    {
        mx::ui::test::SetCommonDialogAnswer(nullptr);
        unsetenv("MX_PRINT_FOLDER");
        CUiTest::TearDown();
    }
    CGridPrintView& View() { return mx::grid::GridPrintDialog().View(); }
    static std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

    std::string folder;
    CQuadrilleCtrl grid;
};

}  // namespace

TEST_F(PrintRun, EveryPageToTheVirtualPrinter)
{
    ASSERT_TRUE(grid.PrintGrid(FALSE, FALSE));
    const std::string pdf = View().LastPrintFile();
    ASSERT_FALSE(pdf.empty());
    // Three column bands of two row bands, A4 portrait.
    EXPECT_EQ(View().Plan().nColPages, 3);
    EXPECT_EQ(View().Plan().nRowPages, 2);
    ASSERT_EQ(printtest::PdfPages(pdf), 6);
    EXPECT_NE(printtest::Run("pdfinfo '" + pdf + "'").find("595 x 842 pts (A4)"), std::string::npos);
    EXPECT_EQ(View().PrintedSheets(), (std::vector<LONG>{1, 2, 3, 4, 5, 6}));
    for (int p = 1; p <= 6; ++p) {
        const std::string text = printtest::PageText(pdf, p);
        // The fixed column, the title, the page cells and the foot on every page.
        const std::string firstRow = p <= 3 ? "R1 " : "R50";
        EXPECT_NE(text.find(firstRow), std::string::npos) << "page " << p << "\n"
                                                          << text;
        EXPECT_NE(text.find("No."), std::string::npos) << "page " << p;
        EXPECT_NE(text.find("LEDGER-TITLE"), std::string::npos) << "page " << p;
        EXPECT_NE(text.find(std::to_string(p) + "/6"), std::string::npos) << "page " << p;
        EXPECT_NE(text.find("FOOTSUM"), std::string::npos) << "page " << p;
    }
    // The column bands: page 2 shows columns 6 to 10, not the first ones.
    const std::string p2 = printtest::PageText(pdf, 2);
    EXPECT_EQ(p2.find("HEAD1 "), std::string::npos) << p2;
    EXPECT_NE(p2.find("HEAD6"), std::string::npos) << p2;
    EXPECT_NE(p2.find("c6r1"), std::string::npos) << p2;
    // A picture of the first printed page.
    const std::string png = OutPath("print-page1");
    printtest::Run("pdftoppm -png -r 50 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'");
    EXPECT_TRUE(std::filesystem::exists(png + ".png"));
}

TEST_F(PrintRun, PagesTwoToThreeInTwoCopies)
{
    struct Case
    {
        bool collate;
        std::vector<LONG> sheets;
    };
    for (const Case& c : {Case{true, {2, 3, 2, 3}}, Case{false, {2, 2, 3, 3}}}) {
        WORD offeredTo = 0;
        mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
            auto* pd = dynamic_cast<CPrintDialog*>(d);
            if (!pd)
                return IDCANCEL;
            offeredTo = pd->m_pd.nToPage;
            pd->m_pd.Flags |= PD_PAGENUMS;
            if (c.collate)
                pd->m_pd.Flags |= PD_COLLATE;
            else
                pd->m_pd.Flags &= ~static_cast<DWORD>(PD_COLLATE);
            pd->m_pd.nFromPage = 2;
            pd->m_pd.nToPage = 3;
            pd->m_pd.nCopies = 2;
            return IDOK;
        });
        ASSERT_TRUE(grid.PrintGrid(FALSE, TRUE));
        EXPECT_EQ(offeredTo, 6);
        EXPECT_EQ(View().PrintedSheets(), c.sheets);
        const std::string pdf = View().LastPrintFile();
        ASSERT_EQ(printtest::PdfPages(pdf), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_NE(printtest::PageText(pdf, i + 1).find(std::to_string(c.sheets[i]) + "/6"), std::string::npos)
                << "sheet " << i + 1;
    }
    // Cancel prints nothing and is no failure.
    mx::ui::test::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDCANCEL; });
    EXPECT_TRUE(grid.PrintGrid(FALSE, TRUE));
    EXPECT_TRUE(View().PrintedSheets().empty());
}

TEST_F(PrintRun, AFailingPrinterEndsTheDocumentAndReportsFailure)
{
    // A folder that cannot be made: the first page cannot start.
    setenv("MX_PRINT_FOLDER", "/proc/no-such-folder/print", 1);
    EXPECT_FALSE(grid.PrintGrid(FALSE, FALSE));
    EXPECT_TRUE(View().PrintedSheets().empty());
    EXPECT_FALSE(View().m_hWnd);
    // The next print works again.
    setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    EXPECT_TRUE(grid.PrintGrid(FALSE, FALSE));
}

TEST_F(PrintRun, RowHeightsAndLinesPerPage)
{
    // A wrapped text taller than 65535 pixels keeps its height.
    CQuadrilleCtrl tall;
    tall.SetColCount(1);
    tall.SetRowCount(1);
    tall.SetColumnWidth(0, 200);
    std::string text;
    for (int i = 0; i < 6000; ++i)
        text += "line\r\n";
    tall.SetCellText(0, 0, text.c_str());
    CGridPrintView& v = View();
    v.Bind(&tall);
    v.MeasureWrappedRows();
    ASSERT_EQ(v.RowHeights().size(), 1u);
    EXPECT_GT(v.RowHeights()[0], 65535);
    // A narrow string column keeps the base height.
    tall.SetColumnWidth(0, 4 * 16);
    v.MeasureWrappedRows();
    EXPECT_EQ(v.RowHeights()[0], tall.GetRowHeightPixels());
    // Twenty lines a page: 60 rows make three row bands.
    grid.SetPrintPageLineNum(20);
    ASSERT_TRUE(grid.PrintGrid(FALSE, FALSE));
    EXPECT_EQ(View().Plan().nRowPages, 3);
    EXPECT_EQ(printtest::PdfPages(View().LastPrintFile()), 9);
    grid.SetPrintPageLineNum(0);
}
