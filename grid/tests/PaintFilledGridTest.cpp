// Guards the look of a whole filled grid through the double-buffered paint:
// button-style fixed rows and columns, a two-level title whose bottom line
// gives the column widths, money columns with their mark and red negatives,
// a BOOL column and the grid's own scroll bar, and in its window the current
// cell's editor open, written to testout/MxGrid/filled-grid.png for a look.
#include <gtest/gtest.h>

#include <string>

#include "CellMaskEdit.h"
#include "DC.h"
#include "GridLayout.h"
#include "QuadrilleCtrl.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

class PaintFilledGrid : public CUiTest
{
};

TEST_F(PaintFilledGrid, FilledGridPicture)
{
    CQuadrilleCtrl grid;
    grid.ResetState();
    grid.SetGridBackColor(RGB(255, 255, 255));
    grid.SetTextColor(RGB(0, 0, 0));
    grid.SetColCount(0);
    // Two levels: groups above, column captions below; the fixed column's
    // caption spans both.
    const struct
    {
        const char* name;
        LONG l, t, r, b;
    } title[] = {
        {"序号", 0, 0, 44, 44},
        {"凭证", 44, 0, 244, 22},
        {"日期", 44, 22, 124, 44},
        {"摘要", 124, 22, 244, 44},
        {"金额", 244, 0, 444, 22},
        {"借方", 244, 22, 344, 44},
        {"贷方", 344, 22, 444, 44},
        {"已记账", 444, 0, 504, 44},
    };
    for (const auto& t : title)
        ASSERT_TRUE(grid.AddGridTitleCell(t.name, t.l, t.t, t.r, t.b));
    grid.SetColCount(6);
    grid.SetOpFocus(TRUE);
    for (const auto& t : title)
        grid.SetGridTitleCellCaption(t.name, t.name);
    ASSERT_EQ(grid.GetColumnWidth(3), 100);

    grid.SetRowCount(16);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    grid.SetTopFixedButtonStyle(TRUE);
    grid.SetLeftFixedButtonStyle(TRUE);
    grid.SetFieldType(1, DATATYPE_STR);
    grid.SetFieldType(3, DATATYPE_CURRENCY);
    grid.SetFieldType(4, DATATYPE_CURRENCY);
    grid.SetFieldFloatPrecision(3, 2);
    grid.SetFieldFloatPrecision(4, 2);
    grid.SetFieldType(5, DATATYPE_BOOL);
    const char* heads[] = {"", "A", "B", "C", "D", "E"};
    for (LONG c = 0; c < 6; ++c)
        grid.SetCellText(0, c, heads[c]);
    const char* memo[] = {"收到投资款", "购买办公用品", "支付房租", "销售商品", "预收货款", "冲销多记金额"};
    const char* debit[] = {"500000.00", "1260.50", "", "35100.00", "", "-300.00"};
    const char* credit[] = {"", "", "8000.00", "", "-1200.00", ""};
    for (LONG r = 1; r < 16; ++r) {
        const int i = int(r - 1) % 6;
        grid.SetCellText(r, 0, std::to_string(r).c_str());
        grid.SetCellText(r, 1, ("2024-03-" + std::to_string(10 + r)).c_str());
        grid.SetCellText(r, 2, memo[i]);
        if (*debit[i])
            grid.SetCellText(r, 3, debit[i]);
        if (*credit[i])
            grid.SetCellText(r, 4, credit[i]);
        grid.SetCellText(r, 5, r % 3 ? "1" : "0");
    }
    grid.m_nCurrentRow = 3;
    grid.m_nCurrentCol = 2;

    const CRect client(0, 0, 560, 300);
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(client.Width(), client.Height()));
    grid.OnDraw(&dc, client);
    ASSERT_TRUE(dc.SaveImage(OutPath("filled-grid.png").c_str()));

    const GridLayout& lay = grid.m_layout;
    EXPECT_EQ(lay.nTitleHeight, 44);
    EXPECT_TRUE(lay.bVScroll);
    EXPECT_EQ(lay.rcData.left, 2 + 44);
    EXPECT_EQ(lay.rcData.top, 2 + 44 + lay.nRowHeight);
    // A negative amount is red, a positive one is not.
    auto reds = [&](LONG r, LONG c) {
        const CRect rc = CGridLayout::DataCellRect(grid, r, c);
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                const COLORREF px = dc.GetPixel(x, y);
                n += GetRValue(px) > 180 && GetGValue(px) < 90 && GetBValue(px) < 90;
            }
        return n;
    };
    EXPECT_GT(reds(6, 3), 3);
    EXPECT_EQ(reds(1, 3), 0);
    EXPECT_GT(reds(5, 4), 3);

    // The same grid in its window with the current cell's editor open.
    ASSERT_TRUE(grid.CreateControlWindow(WS_VISIBLE, client, nullptr));
    CCellMaskEdit own;
    if (!grid.CellEditor()) {
        ASSERT_TRUE(own.CreateEditor(&grid, IDC_CELLMASKEDIT));
        grid.m_pEditWnd = &own;
    }
    ASSERT_TRUE(grid.EditCell(3, 2));
    ASSERT_TRUE(grid.CellEditor()->IsWindowVisible());
    ASSERT_TRUE(mx::ui::test::RenderToPng(grid.m_hWnd, OutPath("filled-grid.png").c_str()));
    CRect rcEdit;
    grid.CellEditor()->GetWindowRect(&rcEdit);
    grid.ScreenToClient(&rcEdit);
    const CRect rcCell = CGridLayout::DataCellRect(grid, 3, 2);
    EXPECT_TRUE(CRect().IntersectRect(rcEdit, rcCell));
    EXPECT_GE(rcEdit.left, rcCell.left);
    EXPECT_LE(rcEdit.right, rcCell.right + 1);
    grid.HideCellEditors();
    if (grid.m_pEditWnd == &own)
        grid.m_pEditWnd = nullptr;
    grid.DestroyWindow();
}

}  // namespace
