// Guards against sheet copies that never reach the desktop clipboard, and pastes that ignore text another program put there or lose the formulas of a sheet's own copy.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "MxGlobalMem.h"
#include "SheetView.h"
#include "UiTestSupport.h"

namespace {

// Invokes a member that takes no arguments by its name and returns the raw HRESULT, so a test can
// check a refused command as well as a successful one.
HRESULT Call(CSheetView& v, const char* member) { return mx::DispInvoke(&v.Control(), member, DISPATCH_METHOD, nullptr, 0, nullptr); }

struct SheetClipboardTest : ::testing::Test
{
    static void SetUpTestSuite() { EnsureUiApp(); }
    void SetUp() override
    {
        for (auto* v : {&a, &b}) {
            *v = std::make_unique<CSheetView>();
            ASSERT_TRUE((*v)->Create(WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        }
    }
    void TearDown() override
    {
        a->DestroyWindow();
        b->DestroyWindow();
    }
    std::unique_ptr<CSheetView> a, b;
};

TEST_F(SheetClipboardTest, CopyGoesToTheDesktopAndPastesIntoAnotherSheet)
{
    CSheetBook& src = a->Book();
    src.SetText(1, 1, "现金");
    src.SetNumber(1, 2, 1200.5);
    src.SetText(2, 1, "银行存款");
    ASSERT_TRUE(src.SetFormula(2, 2, "B1*2"));
    src.SetSelection(1, 1, 2, 2);
    ASSERT_EQ(Call(*a, "EditCopy"), S_OK);
    // The text form carries values, not formulas: B2 goes out as 1200.5 * 2 = 2401. Tabs separate
    // columns, and each row ends in CRLF, the last one included.
    EXPECT_EQ(ClipboardText(), "现金\t1200.5\r\n银行存款\t2401\r\n");

    COleVariant can;
    ASSERT_EQ(mx::DispGetProperty(&b->Control(), "CanEditPaste", &can), S_OK);
    EXPECT_TRUE(can.boolVal);
    // A single selected cell is the top left corner of the paste, so the 2x2 block lands on rows
    // 3-4, columns 2-3. The formula moves from (2,2) to (4,3), two rows down and one column right,
    // which turns B1 into C3.
    b->Book().SetSelection(3, 2, 3, 2);
    ASSERT_EQ(Call(*b, "EditPaste"), S_OK);
    CSheetBook& dst = b->Book();
    EXPECT_EQ(dst.GetText(3, 2), "现金");
    EXPECT_EQ(dst.GetNumber(3, 3), 1200.5);
    EXPECT_EQ(dst.GetText(4, 2), "银行存款");
    EXPECT_EQ(dst.GetFormula(4, 3), "C3*2");  // the sheet's own copy keeps its formula, shifted
}

TEST_F(SheetClipboardTest, PasteTakesTextAnotherProgramPutThere)
{
    a->Book().SetText(1, 1, "旧内容");
    a->Book().SetSelection(1, 1, 1, 1);
    // The cut leaves a sheet's own copy on the clipboard first, so the paste further down must
    // prefer the newer outside text over it.
    ASSERT_EQ(Call(*a, "EditCut"), S_OK);
    EXPECT_EQ(a->Book().GetText(1, 1), "");
    EXPECT_EQ(ClipboardText(), "旧内容\r\n");

    PutClipboardText("摘要\t金额\r\n收到货款\t350\r\n");
    b->Book().SetSelection(1, 1, 1, 1);
    ASSERT_EQ(Call(*b, "EditPaste"), S_OK);
    EXPECT_EQ(b->Book().GetText(1, 2), "金额");
    EXPECT_EQ(b->Book().GetText(2, 1), "收到货款");
    // The outside text holds only characters, so reading 350 as a number shows that the paste
    // converts numeric fields.
    EXPECT_EQ(b->Book().GetNumber(2, 2), 350);

    // Nothing a sheet can paste: the paste fails and changes nothing.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    COleVariant can;
    ASSERT_EQ(mx::DispGetProperty(&b->Control(), "CanEditPaste", &can), S_OK);
    EXPECT_FALSE(can.boolVal);
    // Row 5 lies below the block pasted earlier, so an empty cell there shows that the failed
    // paste wrote nothing.
    b->Book().SetSelection(5, 1, 5, 1);
    EXPECT_NE(Call(*b, "EditPaste"), S_OK);
    EXPECT_EQ(b->Book().GetText(5, 1), "");
}

}  // namespace
