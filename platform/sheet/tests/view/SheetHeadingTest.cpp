// Guards against formatting calls that miss the headings once [218] chose them (font, fill and alignment landing on
// the cells, or the headings keeping their plain look), against the choice outliving the next selection, and against
// hidden headings that still take room or clicks, and against spreadsheet letters and numbers beside a window's own
// heading titles.
#include <gtest/gtest.h>

#include <string>

#include "OleDispatchDriver.h"
#include "SheetView.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

struct HeadingTest : ::testing::Test
{
    static void SetUpTestSuite() { mx::ui::InitApplication(); }
    void SetUp() override
    {
        view = std::make_unique<CSheetView>();
        ASSERT_TRUE(view->Create(WS_VISIBLE, CRect(0, 0, 420, 160), nullptr, 1035));
        drv.AttachDispatch(&view->Control(), FALSE);
    }
    void TearDown() override
    {
        drv.DetachDispatch();
        view->DestroyWindow();
        view.reset();
    }
    void ChooseHeadings(BOOL corner, BOOL rows, BOOL cols)
    {
        static const BYTE p[] = VTS_BOOL VTS_BOOL VTS_BOOL;
        drv.InvokeHelper(218, DISPATCH_METHOD, VT_EMPTY, nullptr, p, corner, rows, cols);
    }
    void SetFont(const char* face, short size, COLORREF color)
    {
        static const BYTE p[] = VTS_BSTR VTS_I2 VTS_BOOL VTS_BOOL VTS_BOOL VTS_BOOL VTS_I4 VTS_BOOL VTS_BOOL;
        drv.InvokeHelper(217, DISPATCH_METHOD, VT_EMPTY, nullptr, p, face, size, FALSE, FALSE, FALSE, FALSE,
                         static_cast<LONG>(color), FALSE, FALSE);
    }
    void SetPattern(short pattern, COLORREF fg, COLORREF bg)
    {
        static const BYTE p[] = VTS_I2 VTS_I4 VTS_I4;
        drv.InvokeHelper(221, DISPATCH_METHOD, VT_EMPTY, nullptr, p, pattern, static_cast<LONG>(fg), static_cast<LONG>(bg));
    }
    void SetAlignment(short h, BOOL wrap, short v)
    {
        static const BYTE p[] = VTS_I2 VTS_BOOL VTS_I2 VTS_I2;
        drv.InvokeHelper(212, DISPATCH_METHOD, VT_EMPTY, nullptr, p, h, wrap, v, 0);
    }
    void SelectAll()
    {
        static const BYTE p[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        drv.InvokeHelper(228, DISPATCH_METHOD, VT_EMPTY, nullptr, p, -1, -1, -1, -1);
    }
    std::string Painted()
    {
        CDC dc;
        EXPECT_TRUE(dc.CreateRecordingDC(420, 160));
        CSheetPainter(view->Control()).Paint(dc, view->ScreenArea());
        std::string all;
        for (const auto& line : dc.GetRecord())
            all += line + "\n";
        return all;
    }
    std::unique_ptr<CSheetView> view;
    COleDispatchDriver drv;
};

TEST_F(HeadingTest, ChosenColumnHeadingsTakeFontFillAndAlignmentUntilTheNextSelection)
{
    CSheetControl& ctl = view->Control();
    ctl.ColHeadings()[1] = "科目名称";
    ctl.ColHeadings()[2] = "期末余额";
    const CSheetCellFormat before = ctl.Book().CellFormat(1, 1);

    ChooseHeadings(FALSE, FALSE, TRUE);
    SetPattern(1, RGB(255, 255, 255), RGB(255, 255, 255));
    SetFont("宋体", 9, RGB(113, 0, 113));
    SelectAll();  // the body again
    SetAlignment(kAlignLeft, TRUE, kVAlignCenter);

    const CSheetCellFormat* cols = ctl.HeadingFormat(CSheetControl::kHeadCols);
    ASSERT_NE(cols, nullptr);
    EXPECT_EQ(cols->font.color, RGB(113, 0, 113));
    EXPECT_EQ(cols->font.name, "宋体");
    EXPECT_EQ(cols->patternFg, RGB(255, 255, 255));
    EXPECT_EQ(cols->hAlign, kAlignCenter);  // the alignment went to the cells
    EXPECT_EQ(ctl.HeadingFormat(CSheetControl::kHeadRows), nullptr);
    EXPECT_EQ(ctl.HeadingFormat(CSheetControl::kHeadCorner), nullptr);
    const CSheetCellFormat& cell = ctl.Book().CellFormat(3, 2);
    EXPECT_EQ(cell.font, before.font);  // the font did not reach the cells
    EXPECT_EQ(cell.hAlign, kAlignLeft);
    EXPECT_TRUE(cell.bWrap);

    // Painted: the column headings on white with their titles, the row
    // headings still in the plain face.
    const std::string all = Painted();
    // The first column heading and the first row heading, as filled.
    auto fill = [&](const std::string& at) {
        const std::size_t p = all.find("FillSolidRect " + at + " ");
        return p == std::string::npos ? std::string() : all.substr(p, all.find('\n', p) - p);
    };
    const std::string col1 = fill(std::to_string(kSheetHeadingWidth) + ",0");
    const std::string row1 = fill("0," + std::to_string(kSheetHeadingHeight));
    EXPECT_EQ(col1.substr(col1.size() < 7 ? 0 : col1.size() - 7), "#FFFFFF") << col1;
    EXPECT_EQ(row1.substr(row1.size() < 7 ? 0 : row1.size() - 7), "#ECECEC") << row1;
    EXPECT_NE(all.find("\"科目名称\""), std::string::npos);

    ChooseHeadings(FALSE, TRUE, FALSE);
    SetAlignment(kAlignRight, FALSE, kVAlignBottom);
    ASSERT_NE(ctl.HeadingFormat(CSheetControl::kHeadRows), nullptr);
    EXPECT_EQ(ctl.HeadingFormat(CSheetControl::kHeadRows)->hAlign, kAlignRight);
    EXPECT_EQ(ctl.HeadingFormat(CSheetControl::kHeadCols)->hAlign, kAlignCenter);  // not chosen this time
}

TEST_F(HeadingTest, HiddenHeadingsGiveTheirBandToTheCells)
{
    CSheetControl& ctl = view->Control();
    ctl.ColHeadings()[1] = "科目名称";
    auto put = [&](DISPID id, BOOL on) {
        drv.SetProperty(id, VT_BOOL, on);
    };
    auto cellAt = [&](CPoint pt) {
        int row = -1, col = -1;
        CSheetPainter(ctl).HitTest(view->ScreenArea(), pt, row, col);
        return std::make_pair(row, col);
    };
    const CPoint corner(2, 2);
    EXPECT_EQ(cellAt(corner), std::make_pair(0, 0));

    put(kSheetDispShowRowHeading, FALSE);  // the numbers go, the letters stay
    EXPECT_EQ(cellAt(corner), std::make_pair(0, 1));
    std::string all = Painted();
    EXPECT_NE(all.find("\"科目名称\""), std::string::npos);
    EXPECT_EQ(all.find("\"1\""), std::string::npos);

    put(kSheetDispShowColHeading, FALSE);
    EXPECT_EQ(cellAt(corner), std::make_pair(1, 1));
    all = Painted();
    EXPECT_EQ(all.find("\"科目名称\""), std::string::npos);
    EXPECT_EQ(all.find("\"B\""), std::string::npos);

    put(kSheetDispShowColHeading, TRUE);
    BOOL shown = FALSE;
    drv.GetProperty(kSheetDispShowColHeading, VT_BOOL, &shown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(cellAt(corner), std::make_pair(0, 1));
}

// Headings that carry titles show no letters (numbers) beside them: the untitled columns stay blank, reading a title
// adds none, and a sheet without titles keeps its letters. Row titles widen their band.
TEST_F(HeadingTest, TitledHeadingsShowNoLettersBesideTheTitles)
{
    CSheetControl& ctl = view->Control();
    const auto colText = [&](LONG col) {
        static const BYTE p[] = VTS_I4;
        CString r;
        drv.InvokeHelper(kSheetDispColText, DISPATCH_PROPERTYGET, VT_BSTR, &r, p, col);
        return r;
    };
    std::string all = Painted();
    EXPECT_NE(all.find("\"A\""), std::string::npos);
    EXPECT_NE(all.find("\"3\""), std::string::npos);
    EXPECT_TRUE(colText(3).IsEmpty());
    EXPECT_TRUE(ctl.ColHeadings().empty());  // reading made no heading
    all = Painted();
    EXPECT_NE(all.find("\"C\""), std::string::npos);

    static const BYTE p2[] = VTS_I4 VTS_BSTR;
    drv.InvokeHelper(kSheetDispColText, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, p2, 1, "科目名称");
    drv.InvokeHelper(kSheetDispColText, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, p2, 2, "期末余额");
    drv.InvokeHelper(kSheetDispRowText, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, p2, 1, "收入合计");
    all = Painted();
    EXPECT_NE(all.find("\"科目名称\""), std::string::npos);
    EXPECT_NE(all.find("\"收入合计\""), std::string::npos);
    for (const char* letter : {"\"A\"", "\"C\"", "\"D\"", "\"2\"", "\"3\""})
        EXPECT_EQ(all.find(letter), std::string::npos) << letter;
    // The row heading band is as wide as its widest title: "收入合计" is
    // not cut at the numbers' width.
    int row = -1, col = -1;
    const CPoint pastNumbers(kSheetHeadingWidth + 4, kSheetHeadingHeight + 5);
    CSheetPainter(ctl).HitTest(view->ScreenArea(), pastNumbers, row, col);
    EXPECT_EQ(std::make_pair(1, 0), std::make_pair(row, col));
    EXPECT_TRUE(t::RenderToPng(view->GetSafeHwnd(), (t::OutputFolder() + "/titled-headings.png").c_str()));
    drv.InvokeHelper(kSheetDispRowText, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, p2, 1, "");
    CSheetPainter(ctl).HitTest(view->ScreenArea(), pastNumbers, row, col);
    EXPECT_EQ(std::make_pair(1, 1), std::make_pair(row, col));
}

}  // namespace
