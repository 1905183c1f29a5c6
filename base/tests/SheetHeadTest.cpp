// Guards the shared head on a hosted spreadsheet against columns not sized from column 1's width, titles or heading
// formats that do not arrive, a control left outside its placeholder, and a head not cleared for the next window.
#include <gtest/gtest.h>

#include <cstring>

#include "MxGridControl.h"
#include "MxbaseGlobals.h"
#include "SheetHostSupport.h"

namespace sheettest {

// Defines the table that CSheetHostDlg declares in the shared header. It belongs in one source
// file only, as a second definition in the same program would not link. The VTS lists must match
// the handlers' parameters, for example VTS_PBSTR VTS_PI2 for BSTR* and SHORT*, because the
// arguments are passed on by these lists.
BEGIN_EVENTSINK_MAP(CSheetHostDlg, CDialog)
ON_EVENT(CSheetHostDlg, IDC_SHEET, kSheetEvStartEdit, OnStartEdit, VTS_PBSTR VTS_PI2)
ON_EVENT(CSheetHostDlg, IDC_SHEET, kSheetEvEndEdit, OnEndEdit, VTS_PBSTR VTS_PI2)
ON_EVENT(CSheetHostDlg, IDC_SHEET, kSheetEvCancelEdit, OnCancelEdit, VTS_NONE)
ON_EVENT(CSheetHostDlg, IDC_SHEET, kSheetEvSelChange, OnSelChange, VTS_NONE)
ON_EVENT(CSheetHostDlg, IDC_SHEET, kSheetEvClick, OnClick, VTS_I4 VTS_I4)
ON_EVENT(CSheetHostDlg, IDC_SHEET, kSheetEvDblClick, OnDblClick, VTS_I4 VTS_I4)
ON_EVENT(CSheetHostDlg, IDC_SHEET, kSheetEvMouseMove, OnMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

}  // namespace sheettest

namespace {

namespace t = mx::ui::test;
using namespace sheettest;

struct SheetHeadTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        AddTemplates();
    }
};

// Supplies the font and row height that the tests share, while each test adds the columns and
// placeholder it needs. The titles array points into the object's own buffers, so a copy would
// still refer to the original's texts.
struct Head
{
    int widths[3] = {15, 20, 10};
    char t0[16] = "期间", t1[16] = "浮动汇率", t2[16] = "币种";
    char* titles[3] = {t0, t1, t2};
    _HeadInfo info{};
    Head()
    {
        info.byRowHeight = 18;
        std::strcpy(info.szFontName, "宋体");
        info.byFontSize = 9;
    }
};

TEST_F(SheetHeadTest, HeadSizesTitlesAndFormatsTheSheetUnderBothClassIds)
{
    for (UINT id : {IDD_SHEET_TABLE, IDD_SHEET_BOOK}) {
        SCOPED_TRACE(id);
        WithSheet(id, [id](CSheetHostDlg& dlg) {
            CVCF1& v = dlg.m_vcf;
            // Measured before the call, because SetVCF1Hdr changes both values. Widths are in
            // tenths of column 1's old width: 15 gives one and a half times that width and 10
            // gives about the same width.
            const LONG unit = v.GetColWidth(1) / 10, rowHeight = v.GetRowHeightDefault();
            Head h;
            h.info.nColCount = 3, h.info.pnColWidth = h.widths, h.info.ppszColTitle = h.titles;
            h.info.nHolderId = IDC_HOLDER, h.info.pHolderDlg = &dlg;
            // A failing ASSERT leaves only this lambda, so WithSheet still closes the dialog.
            ASSERT_EQ(SetVCF1Hdr(&v, &h.info), 1);

            EXPECT_EQ(v.GetMaxCol(), 3);
            for (LONG c = 1; c <= 3; ++c) {
                EXPECT_EQ(v.GetColWidth(c), unit * h.widths[c - 1]) << c;
                EXPECT_EQ(v.GetColText(c), CString(h.titles[c - 1])) << c;
            }
            // The row height is also in tenths, so 18 makes the default row 1.8 times as high.
            EXPECT_EQ(v.GetRowHeightDefault(), rowHeight * 18 / 10);
            EXPECT_FALSE(v.GetDisplaySwitch(26));
            EXPECT_FALSE(v.GetDisplaySwitch(27));

            // The headings took the font, colour and white fill; the cells
            // the font face and size and the alignment.
            CSheetControl& ctl = dlg.Control();
            const CSheetCellFormat* heads = ctl.HeadingFormat(CSheetControl::kHeadCols);
            ASSERT_NE(heads, nullptr);
            EXPECT_EQ(heads->font.name, "宋体");
            EXPECT_EQ(heads->font.size, 9);
            EXPECT_EQ(heads->font.color, RGB(113, 0, 113));
            EXPECT_EQ(heads->pattern, 1);
            EXPECT_EQ(heads->patternFg, RGB(255, 255, 255));
            const CSheetCellFormat& cell = ctl.Book().CellFormat(4, 2);
            EXPECT_EQ(cell.font.name, "宋体");
            // The heading colour must not reach the cells, which keep colour 0.
            EXPECT_EQ(cell.font.color, 0u);
            EXPECT_EQ(cell.hAlign, kAlignGeneral);
            EXPECT_TRUE(cell.bWrap);
            EXPECT_EQ(cell.vAlign, kVAlignCenter);

            // Fitted into the placeholder; the head's columns cleared.
            CRect holder, site;
            dlg.GetDlgItem(IDC_HOLDER)->GetWindowRect(&holder);
            v.GetWindowRect(&site);
            // Both rectangles are in screen coordinates, so they compare directly. The control
            // sits inside the placeholder by 3 on the left, 8 at the top, 4 on the right and 3 at
            // the bottom.
            EXPECT_EQ(site, CRect(holder.left + 3, holder.top + 8, holder.right - 4, holder.bottom - 3));
            EXPECT_EQ(h.info.nColCount, 0);
            EXPECT_EQ(h.info.pnColWidth, nullptr);
            EXPECT_EQ(h.info.ppszColTitle, nullptr);
            EXPECT_EQ(h.info.pHolderDlg, nullptr);

            // Only one of the two class ids draws the picture, as both would write to the same
            // file name.
            if (id == IDD_SHEET_TABLE) {
                const char* rows[][3] = {{"2003年1月", "8.2770", "美元"}, {"2003年2月", "8.2765", "美元"}, {"2003年3月", "8.2773", "美元"}};
                for (LONG r = 0; r < 3; ++r)
                    for (LONG c = 0; c < 3; ++c)
                        v.SetTextRC(r + 1, c + 1, rows[r][c]);
                dlg.View()->Invalidate();
                EXPECT_TRUE(t::RenderToPng(dlg.m_hWnd, (t::OutputFolder() + "/head-sheet.png").c_str()));
            }
        });
    }
}

// Without titles the column limit and the heading format are still set, but the given widths are
// not applied, and the result is 0 as it is for a null control or head. A result of 0 therefore
// does not mean that the sheet is unchanged.
TEST_F(SheetHeadTest, HeadWithoutTitlesFormatsButReportsZero)
{
    WithSheet(IDD_SHEET_TABLE, [](CSheetHostDlg& dlg) {
        CVCF1& v = dlg.m_vcf;
        const LONG width = v.GetColWidth(1);
        Head h;
        h.info.nColCount = 3, h.info.pnColWidth = h.widths;
        EXPECT_EQ(SetVCF1Hdr(&v, &h.info), 0);
        EXPECT_EQ(v.GetMaxCol(), 3);
        EXPECT_EQ(v.GetColWidth(1), width);
        EXPECT_EQ(h.info.nColCount, 3);  // nothing applied, nothing cleared
        ASSERT_NE(dlg.Control().HeadingFormat(CSheetControl::kHeadCols), nullptr);
        EXPECT_EQ(SetVCF1Hdr(nullptr, &h.info), 0);
        EXPECT_EQ(SetVCF1Hdr(&v, nullptr), 0);
    });
}

}  // namespace
