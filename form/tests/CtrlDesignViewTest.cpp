// Guards the design view of a form as the designer sees it: the selection
// and the display modes must show on the picture, and a mode must not leak
// into run mode. The pictures land in the test output folder to be looked at.
#include <gtest/gtest.h>

#include "FormTestSupport.h"
#include "TableCell.h"
#include "UiTest.h"

namespace {

using formtest::CFormWindow;

struct CtrlDesignViewTest : ::testing::Test
{
    CFormWindow form{380, 150};
    void SetUp() override
    {
        const char* names[3][3] = {{"日期", "凭证号", "附件"}, {"摘要", "科目", "金额"}, {"合计", "记账", "制单"}};
        const char* texts[3][3] = {{"2026-12-17", "记-0012", "3"}, {"提现金", "库存现金", "5,000.00"}, {"", "张三", "李四"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                CTableCell* cell = form.AddEdit(names[r][c], CRect(10 + c * 120, 10 + r * 40, 130 + c * 120, 50 + r * 40), CELLTYPE_TEXT,
                                                texts[r][c]);
                cell->m_nOrder = static_cast<WORD>(r * 3 + c + 1);
            }
        form.ctrl->SetRuntimeState(FALSE);
    }
};

TEST_F(CtrlDesignViewTest, SelectionAndDisplayModesArePictured)
{
    CTableCtrl& c = *form.ctrl;
    EXPECT_EQ(c.SetSelectedCell("摘要", 0), 0);
    EXPECT_EQ(c.SetSelectedCell("科目", 1), 0);
    EXPECT_EQ(c.SetSelectedCell("科目", 1), 0);  // selected already: not twice
    EXPECT_EQ(c.GetSelectedCells(), CString("摘要,科目"));
    c.UpdateWindow();
    EXPECT_TRUE(mx::ui::test::RenderToPng(form.Hwnd(), OutPath("FormDesignSelection.png").c_str()));
    EXPECT_EQ(c.SetDisplay(DO_NAME), DO_NAME);
    c.UpdateWindow();
    EXPECT_TRUE(mx::ui::test::RenderToPng(form.Hwnd(), OutPath("FormDesignNames.png").c_str()));
    EXPECT_EQ(c.SetDisplay(DO_ORDER), DO_ORDER);
    c.UpdateWindow();
    EXPECT_TRUE(mx::ui::test::RenderToPng(form.Hwnd(), OutPath("FormDesignOrder.png").c_str()));

    // Run mode: the focus cell is the selection.
    c.SetRuntimeState(TRUE);
    EXPECT_EQ(c.GetSelectedCells(), CString(""));
    EXPECT_TRUE(c.SetCellFocus("金额"));
    EXPECT_EQ(c.GetSelectedCells(), CString("金额"));
}

}  // namespace
