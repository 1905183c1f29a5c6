// Guards the keys around the in-cell editor, on both roads a key takes:
// typing on a cell that does not replace its text with the character, Enter
// that moves before an edit starts or does not commit and move after, Up on
// a second line that leaves the editor, and Ctrl+Enter that moves instead of
// breaking the line.
#include <gtest/gtest.h>

#include "CellMaskEdit.h"
#include "InputTestSupport.h"

namespace {

using namespace gridtest;

enum class EditorRoad { PreTranslate,
                        Direct };

// One key down and up on the window holding the focus (the pre-translated
// road) or sent to the grid's own handlers.
void Key(InputGrid& ig, EditorRoad road, UINT vk, UINT held = 0)
{
    t::HoldKeys(held);
    HWND target = road == EditorRoad::PreTranslate && ::GetFocus() ? ::GetFocus() : ig.h;
    if (road == EditorRoad::PreTranslate) {
        t::KeyDown(target, vk);
        t::KeyUp(target, vk);
    } else {
        ::SendMessage(ig.h, WM_KEYDOWN, vk, 1);
        if (vk >= 'A' && vk <= 'Z' && !held)
            ::SendMessage(ig.h, WM_CHAR, vk + 32, 1);
        ::SendMessage(ig.h, WM_KEYUP, vk, 0xC0000001);
    }
    t::HoldKeys(0);
    mx::ui::PumpMessages();
}

std::string EditorText(CQuadrilleCtrl& g)
{
    CString s;
    g.m_pEditWnd->GetWindowText(s);
    return s.str();
}

bool EditorShown(CQuadrilleCtrl& g) { return g.m_pEditWnd && g.m_pEditWnd->IsWindowVisible(); }

TEST(KeysEditor, TypingOnACellStartsItsEditWithTheCharacter)
{
    for (EditorRoad road : {EditorRoad::PreTranslate, EditorRoad::Direct}) {
        SCOPED_TRACE(road == EditorRoad::Direct ? "direct" : "pre-translated");
        InputGrid ig(6, 3);
        CQuadrilleCtrl& g = ig.G();
        g.SetCellText(2, 1, "旧的");
        g.SetFocusToCell(2, 1);
        Key(ig, road, 'K');
        ASSERT_TRUE(EditorShown(g));
        EXPECT_EQ(EditorText(g), "k");
        EXPECT_EQ(g.GetCellText(2, 1), CString("旧的"));  // stored at the commit only
    }
}

TEST(KeysEditor, EnterStartsTheEditThenCommitsAndMovesByEnterMoveWay)
{
    for (EditorRoad road : {EditorRoad::PreTranslate, EditorRoad::Direct}) {
        SCOPED_TRACE(road == EditorRoad::Direct ? "direct" : "pre-translated");
        InputGrid ig(6, 3);
        CQuadrilleCtrl& g = ig.G();
        g.SetEnterMoveWay(2);
        g.SetCellText(2, 1, "现金");
        g.SetFocusToCell(2, 1);
        Key(ig, road, VK_RETURN);
        EXPECT_TRUE(EditorShown(g));
        EXPECT_EQ(g.GetCurrentRow(), 2);  // an edit starts; nothing moves
        g.m_pEditWnd->SetWindowText("银行存款");
        Key(ig, road, VK_RETURN);
        EXPECT_EQ(g.GetCellText(2, 1), CString("银行存款"));
        EXPECT_EQ(g.GetCurrentRow(), 3);
        // On the last row of an unbound grid the commit happens and the cell stays.
        g.SetFocusToCell(5, 1);
        Key(ig, road, VK_RETURN);
        g.m_pEditWnd->SetWindowText("末行");
        Key(ig, road, VK_RETURN);
        EXPECT_EQ(g.GetCellText(5, 1), CString("末行"));
        EXPECT_EQ(g.GetCurrentRow(), 5);
    }
}

TEST(KeysEditor, UpOnTheSecondLineStaysInTheEditorAndCtrlEnterDoesNotMove)
{
    InputGrid ig(6, 3);
    CQuadrilleCtrl& g = ig.G();
    g.SetFocusToCell(3, 1);
    Key(ig, EditorRoad::PreTranslate, VK_RETURN);
    ASSERT_TRUE(EditorShown(g));
    g.m_pEditWnd->SetWindowText("第一行\n第二行");
    const int n = g.m_pEditWnd->GetWindowTextLength();
    g.m_pEditWnd->SendMessage(EM_SETSEL, static_cast<WPARAM>(n), n);
    Key(ig, EditorRoad::PreTranslate, VK_UP);
    EXPECT_EQ(g.GetCurrentRow(), 3);  // the caret moves up a line inside the editor
    EXPECT_TRUE(EditorShown(g));
    g.m_pEditWnd->SendMessage(EM_SETSEL, 0, 0);
    Key(ig, EditorRoad::PreTranslate, VK_UP);
    EXPECT_EQ(g.GetCurrentRow(), 2);  // from the first line the cell above
    EXPECT_EQ(g.GetCellText(3, 1), CString("第一行\n第二行"));

    ASSERT_TRUE(g.EndEdit());
    g.SetFocusToCell(4, 1);
    Key(ig, EditorRoad::PreTranslate, VK_RETURN);
    ASSERT_TRUE(EditorShown(g));
    Key(ig, EditorRoad::PreTranslate, VK_RETURN, MK_CONTROL);
    EXPECT_EQ(g.GetCurrentRow(), 4);
    EXPECT_TRUE(EditorShown(g));
}

}  // namespace
