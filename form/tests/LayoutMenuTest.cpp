// Guards the design menu 202 in design mode, headless: items enabled by the
// selection, the display mode checked, commands run at the right-button
// release point, refused when read-only, and commands bound from outside.
#include "FormDesignRes.h"
#include "FormTestSupport.h"
#include "LayoutMenu.h"
#include "LayoutTestSupport.h"
#include "Menu.h"

using namespace layouttest;
namespace t = mx::ui::test;

namespace {

class LayoutMenu : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        m_win = std::make_unique<formtest::CFormWindow>(400, 200);
        m_ctrl = m_win->ctrl;
        m_ctrl->SetRuntimeState(FALSE);
        NewForm(3, 3);
    }
    void TearDown() override
    {
        m_win.reset();
        LayoutTest::TearDown();
    }
    // Opens the menu by a right release at the form point and answers it.
    void Choose(UINT nID, CPoint pt = CPoint(100, 70))
    {
        t::QueuePopupMenuAnswer(nID);
        L().OnDesignRButtonDown(pt);
        L().OnDesignRButtonUp(pt);
    }
    UINT State(CMenu& menu, UINT nID) { return menu.GetSubMenu(0)->GetMenuState(nID, MF_BYCOMMAND); }
    std::unique_ptr<formtest::CFormWindow> m_win;
};

TEST_F(LayoutMenu, ItemsFollowTheSelectionAndTheDisplayMode)
{
    m_ctrl->m_nDisplayMode = 15;
    L().m_ptUp = CPoint(1000, 1000);  // no cell there for the special sheet
    CMenu menu;
    ASSERT_TRUE(L().BuildDesignMenu(menu));
    EXPECT_EQ(m_ctrl->m_nDisplayMode, 0);
    EXPECT_TRUE(State(menu, ID_FORM_DISPLAY_NORMAL) & MF_CHECKED);
    EXPECT_FALSE(State(menu, ID_FORM_DISPLAY_NAME) & MF_CHECKED);
    EXPECT_TRUE(State(menu, ID_FORM_DISPLAY_ORDER) & MF_GRAYED);
    for (UINT id : {ID_FORM_MERGE, ID_FORM_EQUALWIDTH, ID_FORM_EQUALHEIGHT, ID_FORM_SPECPROP})
        EXPECT_TRUE(State(menu, id) & MF_GRAYED) << id;
    Select({"A0", "B0"});
    L().m_ptUp = CPoint(10, 10);
    m_ctrl->m_nDisplayMode = 1;
    CMenu again;
    ASSERT_TRUE(L().BuildDesignMenu(again));
    EXPECT_TRUE(State(again, ID_FORM_DISPLAY_NAME) & MF_CHECKED);
    for (UINT id : {ID_FORM_MERGE, ID_FORM_EQUALWIDTH, ID_FORM_EQUALHEIGHT, ID_FORM_SPECPROP})
        EXPECT_FALSE(State(again, id) & MF_GRAYED) << id;
    Select({"A0", "B1"});
    CMenu corner;
    ASSERT_TRUE(L().BuildDesignMenu(corner));
    EXPECT_TRUE(State(corner, ID_FORM_MERGE) & MF_GRAYED);
    EXPECT_TRUE(t::RenderMenuToPng(corner.GetSubMenu(0)->GetSafeHmenu(), (t::OutputFolder() + "/LayoutDesignMenu.png").c_str()));
    EXPECT_TRUE(t::RenderMenuToPng(corner.GetSubMenu(0)->GetSubMenu(1)->GetSafeHmenu(), (t::OutputFolder() + "/LayoutDesignMenuEdit.png").c_str()));
}

TEST_F(LayoutMenu, CommandsActAtTheReleasePoint)
{
    Choose(ID_FORM_ADDROW);
    EXPECT_EQ(L().m_cells.size(), 12u);
    EXPECT_EQ(Rect("A21"), R(0, 90, 90, 120));
    EXPECT_EQ(L().m_ptUp, CPoint(100, 70));
    Choose(ID_FORM_ADDCOL, CPoint(10, 10));
    EXPECT_EQ(L().m_cells.size(), 16u);
    {
        mx::CMessageBoxResponder boxes(Fail());
        boxes.Push(IDYES);
        Choose(ID_FORM_DELROW, CPoint(10, 100));
        EXPECT_EQ(boxes.Boxes().size(), 1u);
    }
    EXPECT_EQ(L().m_cells.size(), 12u);
    Choose(ID_FORM_DISPLAY_NAME);
    EXPECT_EQ(m_ctrl->m_nDisplayMode, 1);
    Choose(ID_FORM_DISPLAY_NORMAL);
    EXPECT_EQ(m_ctrl->m_nDisplayMode, 0);
    Choose(0);
    Choose(ID_FORM_SAVEAS);
    EXPECT_EQ(L().m_cells.size(), 12u);
    // A0 and the new A01 beside it merge; the undo count shows every change.
    Select({"A0", "A01"});
    Choose(ID_FORM_MERGE);
    EXPECT_EQ(Rect("A0"), R(0, 0, 180, 30));
    EXPECT_EQ(L().GetUndoCount(), 4);
    // Read-only: band and merge commands do nothing.
    m_ctrl->m_bReadOnly = TRUE;
    Choose(ID_FORM_ADDROW);
    EXPECT_EQ(L().m_cells.size(), 11u);
}

TEST_F(LayoutMenu, NewFormThroughItsDialog)
{
    t::SetDialogScript(IDD_NEW_TABLE, [](CWnd* d) {
        t::TypeText(::GetDlgItem(d->m_hWnd, IDC_NEW_ROWS), "2");
        t::TypeText(::GetDlgItem(d->m_hWnd, IDC_NEW_COLUMNS), "4");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    L().PushCell(C("A0"));
    Choose(ID_FORM_NEW);
    EXPECT_EQ(L().m_cells.size(), 8u);
    EXPECT_EQ(L().m_cells[0]->m_nId, 1);
    EXPECT_EQ(L().GetUndoCount(), 0);
    t::SetDialogScript(IDD_NEW_TABLE, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); });
    Choose(ID_FORM_NEW);
    EXPECT_TRUE(L().m_cells.empty());
}

TEST_F(LayoutMenu, CommandsBoundElsewhere)
{
    static int calls = 0;
    const DesignCommandFn before = FindDesignCommand(ID_FORM_FORMPROP);
    RegisterDesignCommand(ID_FORM_FORMPROP, [](CTableCtrl&) { ++calls; });
    Choose(ID_FORM_FORMPROP);
    EXPECT_EQ(calls, 1);
    RegisterDesignCommand(ID_FORM_FORMPROP, before);
    EXPECT_FALSE(L().OnDesignCommand(1));
}

}  // namespace
