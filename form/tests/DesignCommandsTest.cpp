// Guards the layout's cell property commands: both sheets over two cells
// applying only what was changed, a kind change through the cell sheet that
// keeps name, place, content and number and is undone, a special sheet
// refused for mixed kinds, a kind change by name, and the split dialog 207.
#include <gtest/gtest.h>

#include "CasePropSheet.h"
#include "CheckCell.h"
#include "ComboCell.h"
#include "CommonDialogs.h"
#include "FormDesignRes.h"
#include "LayoutMenu.h"
#include "LayoutTestSupport.h"
#include "SpecSheet.h"
#include "UiTest.h"
#include "UiTestSupport.h"

using namespace layouttest;
namespace t = mx::ui::test;

namespace {

HWND Item(CWnd* pPage, int nID) { return ::GetDlgItem(pPage->m_hWnd, nID); }

class DesignCommands : public LayoutTest
{
protected:
    void TearDown() override
    {
        t::SetCommonDialogAnswer(nullptr);
        t::ClearDialogScripts();
        LayoutTest::TearDown();
    }
};

}  // namespace

TEST_F(DesignCommands, CellSheetOnTwoCellsTakesOnlyTheChange)
{
    NewForm(1, 3);
    C("B0")->m_crBack = RGB(5, 5, 5);
    C("B0")->m_sContent = "乙";
    Select({"A0", "B0"});
    t::SetCommonDialogAnswer([](CCommonDialog* d) {
        dynamic_cast<CColorDialog*>(d)->m_cc.rgbResult = RGB(1, 2, 3);
        return static_cast<INT_PTR>(IDOK);
    });
    t::SetDialogScript("CCasePropSheet", [](CWnd* d) {
        auto* s = dynamic_cast<CCasePropSheet*>(d);
        ASSERT_TRUE(s);
        t::Click(Item(&s->m_pageNormal, IDC_CASE_BACK));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    const int undo = L().GetUndoCount();
    const COLORREF crOther = C("C0")->m_crBack;
    L().EditCellProperties();
    EXPECT_EQ(C("A0")->m_crBack, RGB(1, 2, 3));
    EXPECT_EQ(C("B0")->m_crBack, RGB(1, 2, 3));
    EXPECT_EQ(C("B0")->m_sContent, "乙");
    EXPECT_EQ(C("C0")->m_crBack, crOther);  // not selected
    EXPECT_EQ(L().GetUndoCount(), undo + 1);
    EXPECT_EQ(L().m_selection.size(), 2u);  // no kind change: the selection stays
    L().Undo();
    EXPECT_EQ(C("B0")->m_crBack, RGB(5, 5, 5));
}

TEST_F(DesignCommands, KindChangeKeepsTheCellAndIsUndone)
{
    NewForm(1, 2);
    CTableCell* b = C("B0");
    b->m_sContent = "内容";
    b->m_mapCode["Click"] = "x = 1";
    const CRect rect(b->m_rect);
    const int id = b->m_nId;
    Select({"B0"});
    t::SetDialogScript("CCasePropSheet", [](CWnd* d) {
        auto* s = dynamic_cast<CCasePropSheet*>(d);
        ASSERT_TRUE(s);
        t::SelectItem(Item(&s->m_pageNormal, IDC_CASE_KIND), CELLKIND_COMBO);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    L().EditCellProperties();
    auto* combo = dynamic_cast<CComboCell*>(L().FindCell("B0"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(CRect(combo->m_rect), rect);
    EXPECT_EQ(combo->m_sContent, "内容");
    EXPECT_EQ(combo->m_nId, id);
    EXPECT_EQ(combo->m_mapCode["Click"], "x = 1");
    EXPECT_EQ(L().IndexOf(combo), 1);  // its place in the tab order kept
    EXPECT_TRUE(L().m_selection.empty());
    EXPECT_TRUE(L().m_scratch.empty());
    L().Undo();
    EXPECT_EQ(L().FindCell("B0")->m_byKind, CELLKIND_EDIT);
}

TEST_F(DesignCommands, SpecialSheetForOneKindOnly)
{
    NewForm(1, 3);
    L().ChangeCellKind("A0", CELLKIND_CHECK);
    L().ChangeCellKind("b0", CELLKIND_CHECK);  // names without regard to case
    L().ChangeCellKind("C0", 9);               // no such kind: unchanged
    EXPECT_EQ(C("C0")->m_byKind, CELLKIND_EDIT);
    C("B0")->m_sDefault = "组";
    // Mixed kinds: the menu item is off and the sheet does not open.
    Select({"A0", "C0"});
    EXPECT_FALSE(L().CanEditSpecialProperties());
    t::SetDialogScript("CSpecSheet", [](CWnd*) { ADD_FAILURE() << "opened over mixed kinds"; });
    L().EditSpecialProperties();
    // Two check boxes: a new caption reaches both, the group stays.
    Select({"A0", "B0"});
    EXPECT_TRUE(L().CanEditSpecialProperties());
    t::SetDialogScript("CSpecSheet", [](CWnd* d) {
        auto* s = dynamic_cast<CSpecSheet*>(d);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetPageCount(), 1);  // no code page for two cells
        t::TypeText(Item(&s->m_pageCheck, IDC_KIND_CAPTION), "同意");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    const int undo = L().GetUndoCount();
    L().EditSpecialProperties();
    EXPECT_EQ(C("A0")->m_sContent, "同意");
    EXPECT_EQ(C("B0")->m_sContent, "同意");
    EXPECT_EQ(C("B0")->m_sDefault, "组");
    EXPECT_EQ(L().GetUndoCount(), undo + 1);
    EXPECT_EQ(L().m_selection.size(), 2u);
    EXPECT_EQ(L().SelectionNames(), "A0,B0");
}

TEST_F(DesignCommands, SplitThroughDialog207)
{
    mx::CMessageBoxResponder boxes(Fail());
    boxes.Push(IDOK);
    NewForm(1, 1);
    Select({"A0"});
    bool focusOnColumns = false;
    t::SetDialogScript(IDD_SPLIT_CELL, [&](CWnd* d) {
        EXPECT_EQ(ItemText(d, IDC_NEW_COLUMNS), "1");
        EXPECT_EQ(ItemText(d, IDC_NEW_ROWS), "1");
        focusOnColumns = ::GetFocus() == ::GetDlgItem(d->m_hWnd, IDC_NEW_COLUMNS);
        t::TypeText(::GetDlgItem(d->m_hWnd, IDC_NEW_COLUMNS), "6");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));  // refused: 1 to 5
        t::TypeText(::GetDlgItem(d->m_hWnd, IDC_NEW_COLUMNS), "3");
        t::TypeText(::GetDlgItem(d->m_hWnd, IDC_NEW_ROWS), "2");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    DesignCommandFn split = FindDesignCommand(ID_FORM_SPLIT);
    ASSERT_TRUE(split);
    split(*m_ctrl);
    EXPECT_TRUE(focusOnColumns);
    EXPECT_EQ(L().m_cells.size(), 6u);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}
