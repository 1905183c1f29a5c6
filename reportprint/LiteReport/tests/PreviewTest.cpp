// Guards the preview window: it opens on the first page with the page
// counts in its status text, pages vertically and over horizontal pieces,
// jumps through the page number dialog, zooms, prints, and frees the page
// engine's layout when it closes.
#include "Preview.h"

#include "LayoutDlg.h"
#include "ReportTestSupport.h"
#include "RptOdbcSource.h"
#include "UiTest.h"

using namespace rpttest;
namespace uit = mx::ui::test;

namespace {

CString Status(CWnd* pDlg)
{
    CString s;
    pDlg->GetDlgItemText(IDC_RPT_STATUS, s);
    return s;
}

// Sent, not posted: the command has been handled when this returns, so a test can read the status
// or the layout on its next line.
void Command(CWnd* pDlg, UINT nID)
{
    pDlg->SendMessage(WM_COMMAND, nID, 0);
}

}  // namespace

class PreviewTest : public ReportTest
{
protected:
    // Scripts capture the test's locals by reference and must not outlive it.
    void TearDown() override
    {
        uit::ClearDialogScripts();
        ReportTest::TearDown();
    }
};

TEST_F(PreviewTest, PagesZoomAndPrintFromThePreview)
{
    CLedgerData data(100);
    ASSERT_TRUE(m_report.StructRpt(Template("Ledger.rpn").c_str(), data.Cells(), data.Count()));
    AlignLedgerColumns();  // the kept pictures show the page as it prints
    IsShowPrintDlg(0);
    std::vector<CString> seen;
    int scaleAfterFit = 0, scaleBack = 0, scrolled = 0;
    uit::SetDialogScript(IDD_RPT_PAGENO, [](CWnd* pDlg) {
        // Page 3 is the last one, so the next command that follows the jump tests the end of the
        // report.
        uit::TypeText(pDlg->GetDlgItem(IDC_RPT_PAGE_EDIT)->m_hWnd, "3");
        uit::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
    });
    uit::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* pDlg) {
        // The pushes must keep the order of the expectations below: on opening page 1, next 2,
        // jump 3, next again 3, first 1, and still 1 after printing.
        seen.push_back(Status(pDlg));
        Command(pDlg, ID_RPT_NEXT);
        seen.push_back(Status(pDlg));
        Command(pDlg, ID_RPT_GOTO);
        seen.push_back(Status(pDlg));
        Command(pDlg, ID_RPT_NEXT);  // past the last page: stays
        seen.push_back(Status(pDlg));
        Command(pDlg, ID_RPT_FIRST);
        seen.push_back(Status(pDlg));
        auto* dlg = static_cast<CRptPreviewDlg*>(pDlg);
        // The command only arms the zoom; the click on the view carries it out, which is why the
        // scale is read after each click.
        Command(pDlg, ID_RPT_ZOOMOUT);
        dlg->View().Click();  // zoom mode 2 at 100: fits the page
        scaleAfterFit = GetWinScale();
        uit::RenderToPng(pDlg->m_hWnd, (OutDir("preview") + "/preview-fit.png").c_str());
        dlg->View().Click();  // mode 1: back to actual size
        scaleBack = GetWinScale();
        // At actual size the page is taller than the view: it scrolls.
        CWnd* pView = pDlg->GetDlgItem(IDC_RPT_VIEW);
        // This has to follow the second click, since a page fitted into the view leaves nothing to
        // scroll.
        pView->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        scrolled = pView->GetScrollPos(SB_VERT);
        uit::RenderToPng(pDlg->m_hWnd, (OutDir("preview") + "/preview-scrolled.png").c_str());
        Command(pDlg, ID_RPT_PRINT);
        seen.push_back(Status(pDlg));
        Command(pDlg, ID_RPT_CLOSE);
    });
    EXPECT_EQ(1, m_report.InitData(0));
    EXPECT_GT(scrolled, 0);
    ASSERT_EQ(6u, seen.size());
    EXPECT_STREQ("显示... 共00003页 第00001页 ", seen[0]);
    EXPECT_STREQ("显示... 共00003页 第00002页 ", seen[1]);
    EXPECT_STREQ("显示... 共00003页 第00003页 ", seen[2]);
    EXPECT_STREQ("显示... 共00003页 第00003页 ", seen[3]);
    EXPECT_STREQ("显示... 共00003页 第00001页 ", seen[4]);
    EXPECT_STREQ("显示... 共00003页 第00001页 ", seen[5]);
    EXPECT_GT(scaleAfterFit, 19);
    EXPECT_LT(scaleAfterFit, 100);
    EXPECT_EQ(100, scaleBack);
    // Printing from the preview covers the whole report, although page 1 was the one on show.
    EXPECT_EQ(3u, PdfPages(mx::qp::LastPrintFile()).size());
    // Closing the preview frees the layout.
    EXPECT_EQ(0, GetSPInAllPages());
}

TEST_F(PreviewTest, SplitReportPagesOverItsPieces)
{
    const int nCols = 15;
    std::vector<std::string> cells(static_cast<size_t>(nCols * 80), "1.00");
    // The pointers refer into the strings of cells, so cells must not grow or change after this
    // loop.
    std::vector<char*> ptrs;
    for (std::string& s : cells)
        ptrs.push_back(s.data());
    ASSERT_TRUE(m_report.StructRpt(Template("WideLedger.rpn").c_str(), ptrs.data(), static_cast<int>(ptrs.size())));
    std::vector<CString> seen;
    int H = 0;
    uit::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* pDlg) {
        // Read while the preview is open, because closing it frees the layout and the count with
        // it.
        H = GetSPInAllPages();
        Command(pDlg, ID_RPT_FIRST);
        seen.push_back(Status(pDlg));
        // The count H is one more than the pieces of a page. With H = 3 there are two pieces: from
        // 1(1/2), two next commands pass 1(2/2) and reach 2(1/2). The prior command then returns
        // to 1(2/2), the last piece of the page before.
        for (int i = 0; i < H - 1; ++i)
            Command(pDlg, ID_RPT_NEXT);
        seen.push_back(Status(pDlg));
        Command(pDlg, ID_RPT_PRIOR);
        seen.push_back(Status(pDlg));
        Command(pDlg, ID_RPT_CLOSE);
    });
    m_report.InitData(0);
    // Below 3 the page would not be split, and the piece numbers in the status text would not be
    // tested.
    ASSERT_GE(H, 3);
    ASSERT_EQ(3u, seen.size());
    int n = H - 1;
    EXPECT_STREQ(mx::Format("显示... 共%05d页 第00001(1/%d)页 ", 2, n).c_str(), seen[0]);
    EXPECT_STREQ(mx::Format("显示... 共%05d页 第00002(1/%d)页 ", 2, n).c_str(), seen[1]);
    EXPECT_STREQ(mx::Format("显示... 共%05d页 第00001(%d/%d)页 ", 2, n, n).c_str(), seen[2]);
}

TEST_F(PreviewTest, TemplateOnlyReportsShowTheirCells)
{
    std::vector<std::string> cells;
    for (int i = 0; i < 10; ++i)
        cells.push_back("c" + std::to_string(i));
    std::vector<char*> ptrs;
    for (std::string& s : cells)
        ptrs.push_back(s.data());
    // The start value is no possible row count, so a script that never ran cannot pass for a
    // result.
    int rows = -1;
    uit::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* pDlg) {
        rows = GetAllRowNumber();
        Command(pDlg, ID_RPT_CLOSE);
    });
    // The ledger template has 8 columns: 10 cells make 2 rows.
    EXPECT_EQ(1, DirectDrawQP(Template("Ledger.rpn").c_str(), ptrs.data(), 10));
    EXPECT_EQ(2, rows);
    // AccountList.rpn is the template that AccessDirectToDB shows in the last test; given to this
    // call it must be turned down with 0, even with cells at hand.
    EXPECT_EQ(0, DirectDrawQP(Template("AccountList.rpn").c_str(), ptrs.data(), 10));
}

TEST_F(PreviewTest, SaveOpenPrintRangeAndPaperFromThePreview)
{
    CLedgerData data(100);
    ASSERT_TRUE(m_report.StructRpt(Template("Ledger.rpn").c_str(), data.Cells(), data.Count()));
    std::string dir = TestDir("preview-files");
    std::string saved = dir + "/ledger.rpf";
    std::vector<std::string> asked;
    // One callback answers all the common dialogs and tells them apart by type. Save and open get
    // the same path, so the open reads back what was just saved.
    mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* pDlg) -> INT_PTR {
        if (auto* f = dynamic_cast<CFileDialog*>(pDlg)) {
            asked.push_back(f->IsOpen() ? "open" : "save");
            f->m_chosen = {CString(saved.c_str())};
        } else if (auto* p = dynamic_cast<CPrintDialog*>(pDlg)) {
            asked.push_back("print");
            // The from and to pages count only when PD_PAGENUMS is set. From 2 to 2 is a single
            // page, which the PDF check below expects.
            p->m_pd.Flags |= PD_PAGENUMS;
            p->m_pd.nFromPage = 2;
            p->m_pd.nToPage = 2;
        } else if (auto* s = dynamic_cast<CPageSetupDialog*>(pDlg)) {
            asked.push_back("paper");
            s->GetDevMode()->dmOrientation = DMORIENT_LANDSCAPE;
        }
        return IDOK;
    });
    int pagesBefore = 0, pagesAfterOpen = 0, widthLandscape = 0, rowsPortrait = 0, rowsLandscape = 0;
    CString cellAfterOpen;
    uit::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* pDlg) {
        pagesBefore = GetTottalPage();
        rowsPortrait = GetRowCountPerPage();
        Command(pDlg, ID_RPT_SAVE);
        // The engine is emptied between save and open, so the pages and the cell read afterwards
        // must come from the file.
        QPFreeAll();
        Command(pDlg, ID_RPT_OPEN);
        pagesAfterOpen = GetTottalPage();
        // Records are one flat array of cells, row after row. With 8 columns, row 1 and column 3
        // give index 1 * 8 + 3 = 11, the cell compared with data.Cell(1, 3) below.
        cellAfterOpen = mx::qp::GetRecords() ? mx::qp::GetRecords()[8 + 3] : "";
        Command(pDlg, ID_RPT_PRINT);
        Command(pDlg, ID_RPT_PRINTSETUP);
        widthLandscape = GetPageWidthNoScale();
        rowsLandscape = GetRowCountPerPage();
        Command(pDlg, ID_RPT_CLOSE);
    });
    EXPECT_EQ(1, m_report.InitData(0));
    // The list proves both that each dialog came up once and that they came in the order of the
    // commands.
    EXPECT_EQ((std::vector<std::string>{"save", "open", "print", "paper"}), asked);
    EXPECT_EQ(pagesBefore, pagesAfterOpen);
    EXPECT_STREQ(data.Cell(1, 3).c_str(), cellAfterOpen);
    EXPECT_EQ(1u, PdfPages(mx::qp::LastPrintFile()).size());
    EXPECT_EQ(2860, widthLandscape);
    // A landscape page is lower than a portrait one, so fewer rows fit on it.
    EXPECT_LT(rowsLandscape, rowsPortrait);
}

TEST_F(PreviewTest, PreviewSaysWhenNothingCouldBeShown)
{
    // Thirty cells over 30 columns make one whole row, with null for each title and cell. Building
    // the report still succeeds; it is InitData that answers 0, where a shown preview gives 1.
    std::vector<int> widths(30, 40);
    std::vector<char*> titles(30, nullptr), cells(30, nullptr);
    ASSERT_TRUE(
        m_report.StructTheRpt(Template("Normal.rpn").c_str(), cells.data(), 30, 30, titles.data(), widths.data(), 0));
    EXPECT_EQ(0, m_report.InitData(0));
}

TEST_F(PreviewTest, PageLayoutDialogSetsMarginsAndSwitches)
{
    CLedgerData data(100);
    ASSERT_TRUE(m_report.StructRpt(Template("Ledger.rpn").c_str(), data.Cells(), data.Count()));
    // The foot switch is expected to end at 0, so it starts at -1 to tell a real answer from a
    // script that did not run.
    int top = 0, foot = -1, rowsBefore = 0, rowsAfter = 0;
    uit::SetDialogScript(IDD_RPT_LAYOUT, [](CWnd* pDlg) {
        uit::TypeText(pDlg->GetDlgItem(1002)->m_hWnd, "300");
        uit::Click(pDlg->GetDlgItem(1037)->m_hWnd);  // page foot off
        uit::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
    });
    uit::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* pDlg) {
        rowsBefore = GetRowCountPerPage();
        // The layout dialog's script runs inside this command, so the new margin, switch and row
        // count can be read right after it.
        Command(pDlg, ID_RPT_LAYOUT);
        top = GetPageTopMarginNoScale();
        foot = GetDrawPageFoot();
        rowsAfter = GetRowCountPerPage();
        uit::RenderToPng(pDlg->m_hWnd, (OutDir("preview") + "/preview-layout.png").c_str());
        Command(pDlg, ID_RPT_CLOSE);
    });
    EXPECT_EQ(1, m_report.InitData(0));
    EXPECT_EQ(300, top);
    EXPECT_EQ(0, foot);
    // The larger top margin takes height from the table, so a drop in rows shows that the pages
    // were laid out again and not just the setting stored.
    EXPECT_LT(rowsAfter, rowsBefore);
}

TEST_F(PreviewTest, DatabaseTemplateShowsTheQueryRows)
{
    // The data source must exist before the template is run, so a failure here ends the test at
    // once.
    ASSERT_TRUE(rpttest::MakeOdbcSource(TestDir("odbc")));
    int rows = 0, fields = 0;
    std::string firstTitle;
    uit::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* pDlg) {
        rows = GetAllRowNumber();
        // The first piece is selected before the column count and title are read, since these are
        // asked of the current piece.
        SetSPInCurPage(0);
        fields = GetColumnNumber();
        // Kept as a std::string so that the title is still valid after the preview has closed and
        // freed the layout.
        firstTitle = GetColCellTitle(0);
        uit::RenderToPng(pDlg->m_hWnd, (OutDir("preview") + "/preview-database.png").c_str());
        Command(pDlg, ID_RPT_CLOSE);
    });
    EXPECT_EQ(1, AccessDirectToDB(Template("AccountList.rpn").c_str()));
    EXPECT_EQ(51, rows);
    EXPECT_EQ(4, fields);
    EXPECT_EQ("sCode", firstTitle);
    // The reverse of the earlier refusal: the ledger template, which is filled from the caller's
    // cells, must give 0 here.
    EXPECT_EQ(0, AccessDirectToDB(Template("Ledger.rpn").c_str()));
}
