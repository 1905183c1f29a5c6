// Guards the preview dialog driven headless: caption, page counter and
// navigation buttons, the paper label and its names, page set-up through the
// common dialog (margins in hundredths of a millimetre, user paper stored as
// 0 and offered again as 256), zoom by click, the orientation written back,
// and a second print run refused while the preview shows.
#include "PrintTestGrid.h"

#include "CommonDialogs.h"

namespace {

// Each preview test hands SetDialogScript a lambda for IDD_GRIDPRINT and then calls
// PrintGrid(TRUE, FALSE). The lambda runs inside that call, drives the open dialog with commands
// or clicks, and ends with ID_GRIDPRINT_EXIT so that PrintGrid can return. The print folder is set
// through the environment and removed again afterwards.
class PrintPreview : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        setenv("MX_PRINT_FOLDER", TmpDir("gridprint-preview").c_str(), 1);
        // Sixty rows at BuildGrid's widths give three column bands by two row bands, which is
        // where the 6 pages in the labels come from. Changing the row count changes those texts.
        printtest::BuildGrid(grid, 60);
    }
    void TearDown() override
    {
        // The page set-up test's answer captures its locals by reference, so it must be gone
        // before a later test opens a common dialog.
        mx::ui::test::SetCommonDialogAnswer(nullptr);
        unsetenv("MX_PRINT_FOLDER");
        CUiTest::TearDown();
    }
    // SendMessage returns after the command is handled, so a check on the next line sees its
    // effect.
    static void Command(CWnd* pDlg, UINT nID) { pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }
    static std::string Label(CGridPrintDlg& d) { return WindowText(d.ToolBar().m_wndPageLabel.m_hWnd); }
    static std::vector<bool> Buttons(CGridPrintDlg& d)
    {
        std::vector<bool> v;
        // The order is first, previous, next, last; the expected vectors rely on it. On page 1 of
        // 6 the result is {false, false, true, true}.
        for (UINT id : {ID_GRIDPRINT_FIRST, ID_GRIDPRINT_PREV, ID_GRIDPRINT_NEXT, ID_GRIDPRINT_LAST})
            v.push_back(d.ToolBar().IsButtonEnabled(static_cast<int>(id)) != FALSE);
        return v;
    }
    CQuadrilleCtrl grid;
};

}  // namespace

TEST_F(PrintPreview, NavigationLabelsAndPicture)
{
    grid.SetPreviewWndCaption("总账打印预览");
    // The checks inside the script would pass silently if the dialog never opened; this flag
    // catches that.
    bool ran = false;
    mx::ui::test::SetDialogScript(IDD_GRIDPRINT, [&](CWnd* pWnd) {
        ran = true;
        CGridPrintDlg& d = mx::grid::GridPrintDialog();
        EXPECT_EQ(WindowText(pWnd), "总账打印预览");
        EXPECT_EQ(Label(d), "第 1 页 共 6 页");
        EXPECT_EQ(Buttons(d), (std::vector<bool>{false, false, true, true}));
        EXPECT_EQ(WindowText(d.ToolBar().m_wndPaperLabel.m_hWnd), "纸张大小：A4 210 x 297 mm\t 打印方向：竖向");
        // Previous on the first page changes nothing.
        Command(pWnd, ID_GRIDPRINT_PREV);
        EXPECT_EQ(d.View().GetCurrentPage(), 1);
        Command(pWnd, ID_GRIDPRINT_LAST);
        EXPECT_EQ(Label(d), "第 6 页 共 6 页");
        EXPECT_EQ(Buttons(d), (std::vector<bool>{true, true, false, false}));
        // The command goes straight to the dialog, so the disabled button does not stop it; the
        // page must hold at 6 by the handler's own limit.
        Command(pWnd, ID_GRIDPRINT_NEXT);
        EXPECT_EQ(d.View().GetCurrentPage(), 6);
        Command(pWnd, ID_GRIDPRINT_PREV);
        EXPECT_EQ(Label(d), "第 5 页 共 6 页");
        Command(pWnd, ID_GRIDPRINT_FIRST);
        Command(pWnd, ID_GRIDPRINT_NEXT);
        EXPECT_EQ(Label(d), "第 2 页 共 6 页");
        // The options that report the running preview.
        EXPECT_EQ(grid.GetOption(13).lVal, 3);
        EXPECT_EQ(grid.GetOption(14).lVal, 2);
        EXPECT_GT(grid.GetOption(11).lVal, 0);
        // One print run at a time.
        EXPECT_FALSE(grid.PrintGrid(TRUE, FALSE));
        // A direct print is refused just like a second preview, and the running preview still
        // obeys the commands that follow.
        EXPECT_FALSE(grid.PrintGrid(FALSE, FALSE));
        Command(pWnd, ID_GRIDPRINT_FIRST);
        // Paints what is pending after the return to page 1, so that the picture shows that page.
        d.View().UpdateWindow();
        EXPECT_TRUE(mx::ui::test::RenderToPng(pWnd->m_hWnd, OutPath("print-preview.png").c_str()));
        Command(pWnd, ID_GRIDPRINT_EXIT);
    });
    EXPECT_TRUE(grid.PrintGrid(TRUE, FALSE));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(grid.m_bPreviewing);
    // The option has a value while the preview runs and is empty once it has closed.
    EXPECT_EQ(grid.GetOption(13).vt, VT_EMPTY);
}

TEST_F(PrintPreview, PageSetupThroughTheCommonDialog)
{
    // One entry is added per opening of the set-up dialog, recording what it was offered before
    // the answer overwrites it.
    std::vector<short> offeredPaper;
    std::vector<LONG> offeredLeft;
    mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
        auto* ps = dynamic_cast<CPageSetupDialog*>(d);
        if (!ps)
            return IDCANCEL;
        offeredPaper.push_back(ps->m_devMode.dmPaperSize);
        offeredLeft.push_back(ps->m_psd.rtMargin.left);
        ps->m_psd.rtMargin.left = 1550;  // 15.5 mm typed
        // Chosen to end in 9: the grid keeps tenths of a millimetre, and 1999 / 10 must be cut to
        // 199, not rounded to 200.
        ps->m_psd.rtMargin.top = 1999;
        ps->m_devMode.dmPaperSize = DMPAPER_USER;
        // DEVMODE sizes are in tenths of a millimetre, so this is 210 by 297 mm, the size of A4
        // under the user code.
        ps->m_devMode.dmPaperWidth = 2100;
        ps->m_devMode.dmPaperLength = 2970;
        ps->m_devMode.dmOrientation = DMORIENT_LANDSCAPE;
        return IDOK;
    });
    mx::ui::test::SetDialogScript(IDD_GRIDPRINT, [&](CWnd* pWnd) {
        CGridPrintDlg& d = mx::grid::GridPrintDialog();
        // Leaving page 1 first makes the later return to page 1 observable.
        Command(pWnd, ID_GRIDPRINT_LAST);
        const LONG before = d.View().GetPageCount();
        Command(pWnd, ID_GRIDPRINT_SETUP);
        EXPECT_EQ(grid.m_nPMarginLeft, 155);
        EXPECT_EQ(grid.m_nPMarginTop, 199);
        EXPECT_EQ(grid.m_nPrintPaperSize, 0);
        EXPECT_EQ(grid.m_nPaperWidth, 2100);
        // Landscape on a wider sheet: fewer column bands; page 1 again.
        EXPECT_LT(d.View().GetPageCount(), before);
        EXPECT_EQ(d.View().GetCurrentPage(), 1);
        EXPECT_EQ(Label(d), "第 1 页 共 " + std::to_string(d.View().GetPageCount()) + " 页");
        // The label follows the paper code, not the measurements: a sheet of A4 size still reads
        // as custom.
        EXPECT_EQ(WindowText(d.ToolBar().m_wndPaperLabel.m_hWnd), "纸张大小：自定义\t 打印方向：横向");
        // The next set-up offers the user paper as 256; Cancel changes nothing.
        Command(pWnd, ID_GRIDPRINT_SETUP);
        Command(pWnd, ID_GRIDPRINT_EXIT);
    });
    EXPECT_TRUE(grid.PrintGrid(TRUE, FALSE));
    // The second entry proves the round trip: the stored 0 comes back as 256, and the stored
    // margin 155 as 1550.
    EXPECT_EQ(offeredPaper, (std::vector<short>{DMPAPER_A4, DMPAPER_USER}));
    EXPECT_EQ(offeredLeft, (std::vector<LONG>{1000, 1550}));
    EXPECT_TRUE(grid.m_bPrintLandscape);
}

TEST_F(PrintPreview, ZoomByClickAndAOnePagePreview)
{
    // Two columns by three rows fit one page, so there is nowhere to go and the four buttons are
    // disabled.
    CQuadrilleCtrl small;
    small.SetColCount(2);
    small.SetRowCount(3);
    small.SetCellText(0, 0, "x");
    mx::ui::test::SetDialogScript(IDD_GRIDPRINT, [&](CWnd* pWnd) {
        CGridPrintDlg& d = mx::grid::GridPrintDialog();
        CGridPrintView& v = d.View();
        EXPECT_EQ(Buttons(d), (std::vector<bool>{false, false, false, false}));
        v.m_bActualSize = FALSE;
        // The flag was set directly, so the layout is run here; the page rectangle and the ratio
        // read next must belong to the fitted view.
        v.LayoutPreview();
        CRect page = v.PreviewPageRect();
        const float fit = v.m_fFitRatio;
        // A click outside the page does nothing.
        mx::ui::test::MouseClick(v.m_hWnd, 1, 1);
        EXPECT_FALSE(v.m_bActualSize);
        // A double click on the page toggles twice: back where it started.
        mx::ui::test::DoubleClick(v.m_hWnd, page.CenterPoint().x, page.CenterPoint().y);
        EXPECT_FALSE(v.m_bActualSize);
        EXPECT_FLOAT_EQ(v.m_fFitRatio, fit);
        // A click near the page's foot goes to actual size and scrolls there.
        mx::ui::test::MouseClick(v.m_hWnd, page.right - 2, page.bottom - 2);
        EXPECT_TRUE(v.m_bActualSize);
        EXPECT_GT(v.GetScrollPos(SB_VERT), 0);
        EXPECT_GT(v.PreviewPageRect().Width(), page.Width());
        Command(pWnd, ID_GRIDPRINT_EXIT);
    });
    EXPECT_TRUE(small.PrintGrid(TRUE, FALSE));
}

TEST(PrintPaper, LabelsAndNames)
{
    struct Case
    {
        short code, orientation;
        const char* want;
    };
    // Codes 256 and 69 read as custom, while 0 leaves the name empty. An orientation that is
    // neither portrait nor landscape, here 3, reads as unknown.
    const Case cases[] = {
        {9, DMORIENT_PORTRAIT, "纸张大小：A4 210 x 297 mm\t 打印方向：竖向"},
        {256, DMORIENT_LANDSCAPE, "纸张大小：自定义\t 打印方向：横向"},
        {0, 3, "纸张大小：\t 打印方向：不明"},
        {69, DMORIENT_PORTRAIT, "纸张大小：自定义\t 打印方向：竖向"},
        {22, DMORIENT_PORTRAIT, "纸张大小：Envelope #12 4 ¾ x 11\t 打印方向：竖向"},
        {56, DMORIENT_PORTRAIT, "纸张大小：Letter Extra Transverse 9½ x 12 in\t 打印方向：竖向"},
    };
    for (const Case& c : cases) {
        // Zeroed for each case, so nothing but the code and the orientation can influence the
        // text.
        DEVMODE dm{};
        dm.dmPaperSize = c.code;
        dm.dmOrientation = c.orientation;
        EXPECT_EQ(CGridPrintDlg::PaperLabelText(&dm).str(), c.want) << c.code;
    }
    // A null DEVMODE is accepted and gives custom paper with unknown orientation.
    EXPECT_EQ(CGridPrintDlg::PaperLabelText(nullptr).str(), "纸张大小：自定义\t 打印方向：不明");
    EXPECT_EQ(mx::grid::PaperName(12).str(), "B4 (JIS) 250 x 354");
    // Names are compared to the character, spacing included: two blanks follow C3 here, and code
    // 50 has a blank before ½ where code 56 has none.
    EXPECT_EQ(mx::grid::PaperName(29).str(), "Envelope C3  324 x 458 mm");
    EXPECT_EQ(mx::grid::PaperName(50).str(), "Letter Extra 9 ½ x 12 in");
}
