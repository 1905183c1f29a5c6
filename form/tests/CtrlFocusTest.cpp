// Guards run-mode input on a form window: typing into edit cells of every
// data type, the keys that move the focus (through the move-focus message),
// a value the edit or the host refuses keeping the focus with its text
// selected (so the next typing replaces it), a ValueChanging veto, the focus
// and selection events in their order, and the radio list.
#include <gtest/gtest.h>

#include "CellMaskEdit.h"
#include "FormTestSupport.h"
#include "FormTipWnd.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

using formtest::CFormWindow;
namespace t = mx::ui::test;

// Clicks a cell's middle and lets posted messages run.
void ClickCell(CFormWindow& w, CTableCell* c)
{
    const CRect r(c->m_rect);
    t::MouseClick(w.Hwnd(), r.CenterPoint().x + w.ctrl->m_layout.m_nScrollX, r.CenterPoint().y + w.ctrl->m_layout.m_nScrollY);
    mx::ui::PumpMessages();
}

HWND EditHwnd(CFormWindow& w) { return w.ctrl->GetMaskEdit()->m_hWnd; }

void Key(CFormWindow& w, UINT vk)
{
    t::PressKey(EditHwnd(w), vk);
    mx::ui::PumpMessages();
}

// A 3 x 3 form of edit cells A0..C2 (column letter, row digit), tab order
// by rows.
struct Grid3
{
    CFormWindow w;
    CEditCell* cell[3][3] = {};
    Grid3()
    {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const char name[3] = {static_cast<char>('A' + col), static_cast<char>('0' + row), 0};
                cell[row][col] = w.AddEdit(name, CRect(10 + col * 100, 10 + row * 40, 110 + col * 100, 50 + row * 40));
            }
        w.ctrl->EnterRunMode();
    }
    CString Focus() const { return w.ctrl->GetFocusCell() ? w.ctrl->GetFocusCell()->m_sName : CString("-"); }
};

}  // namespace

class CtrlFocus : public CUiTest
{
protected:
    void TearDown() override
    {
        t::HoldKeys(0);
        CUiTest::TearDown();
    }
};

TEST_F(CtrlFocus, TypingIntoEveryDataType)
{
    struct Case
    {
        BYTE type;
        const char* mask;
        const char* typed;
        const char* content;
    };
    const Case cases[] = {
        {CELLTYPE_TEXT, "", "中文abc", "中文abc"},
        {CELLTYPE_TEXT, "", "\x95\x32\x82\x36x", "\x95\x32\x82\x36x"},
        {CELLTYPE_INTEGER, "", "-1234", "-1234"},
        {CELLTYPE_FLOAT, "", "12.5", "12.5"},
        {CELLTYPE_DATE, "YY-M-D", "20030507", "05/07/2003"},
        {CELLTYPE_TIME, "H:T:S", "140509", "14:05:09"},
        {CELLTYPE_DATETIME, "YY-M-D H:T:S", "20030507140509", "05/07/2003 14:05:09"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        CFormWindow w;
        CEditCell* c = w.AddEdit("A", CRect(10, 10, 200, 40), k.type);
        c->m_sMask = k.mask;
        c->m_sDefault = "24";
        w.AddEdit("B", CRect(10, 60, 200, 90));
        w.ctrl->EnterRunMode();
        ClickCell(w, c);
        ASSERT_EQ(w.ctrl->GetFocusCell(), c);
        ASSERT_TRUE(c->IsEditing());
        t::TypeChars(EditHwnd(w), k.typed);
        Key(w, VK_TAB);
        EXPECT_EQ(w.ctrl->GetFocusCell()->m_sName, "B");
        EXPECT_FALSE(c->IsEditing());
        EXPECT_EQ(c->m_sContent, k.content);
    }
}

TEST_F(CtrlFocus, KeysMoveTheFocus)
{
    struct Step
    {
        UINT vk;
        UINT held;
        const char* focus;  // focus cell after the key
    };
    // From A0: Tab, Tab to C0, Tab wraps to A1, Down to A2, Up to A1,
    // Shift+Tab back to C0, Enter on to A1, Left to C0 (previous in order).
    const Step steps[] = {
        {VK_TAB, 0, "B0"},
        {VK_TAB, 0, "C0"},
        {VK_TAB, 0, "A1"},
        {VK_DOWN, 0, "A2"},
        {VK_UP, 0, "A1"},
        {VK_TAB, MK_SHIFT, "C0"},
        {VK_RETURN, 0, "A1"},
        {VK_LEFT, 0, "C0"},
        {VK_RIGHT, 0, "A1"},
    };
    Grid3 g;
    ClickCell(g.w, g.cell[0][0]);
    ASSERT_EQ(g.Focus(), "A0");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.focus);
        t::HoldKeys(s.held);
        Key(g.w, s.vk);
        t::HoldKeys(0);
        EXPECT_EQ(g.Focus(), s.focus);
        ASSERT_TRUE(g.w.ctrl->GetFocusCell());
        EXPECT_TRUE(static_cast<CEditCell*>(g.w.ctrl->GetFocusCell())->IsEditing());
    }
    // Shift+Tab from the first cell wraps to the last.
    ClickCell(g.w, g.cell[0][0]);
    t::HoldKeys(MK_SHIFT);
    Key(g.w, VK_TAB);
    t::HoldKeys(0);
    EXPECT_EQ(g.Focus(), "C2");
    // Without repetition Tab on the last cell does nothing.
    g.w.ctrl->m_bTabRepetition = FALSE;
    Key(g.w, VK_TAB);
    EXPECT_EQ(g.Focus(), "C2");
}

TEST_F(CtrlFocus, DirectMoveFocusMessage)
{
    Grid3 g;
    g.cell[1][1]->m_dwOptions |= CELLOPT_NOFOCUS;  // B1 is passed over
    ClickCell(g.w, g.cell[0][1]);
    struct Step
    {
        WPARAM dir;
        const char* focus;
    };
    const Step steps[] = {{NCO_DOWN, "B2"}, {NCO_UP, "B0"}, {NCO_RIGHT, "C0"}, {NCO_RIGHT, "A1"}, {NCO_RIGHT, "C1"}, {NCO_LEFT, "A1"}};
    for (const Step& s : steps) {
        g.w.ctrl->PostMessage(FORM_MSG_MOVEFOCUS, s.dir, 0);
        mx::ui::PumpMessages();
        EXPECT_EQ(g.Focus(), s.focus) << s.dir;
    }
    // In design mode the message is ignored.
    g.w.ctrl->SetRuntimeState(FALSE);
    g.w.ctrl->PostMessage(FORM_MSG_MOVEFOCUS, NCO_RIGHT, 0);
    mx::ui::PumpMessages();
    EXPECT_EQ(g.Focus(), "-");
}

TEST_F(CtrlFocus, RefusedValueKeepsTheFocusWithItsTextSelected)
{
    struct Case
    {
        const char* name;
        BYTE type;
        const char* mask;
        bool hostRefuses;  // the host's SelChanging refuses the move, not the edit
        const char* bad;   // typed first: the move at Tab is refused
        const char* more;  // typed next: it replaces the refused text and is taken
        const char* content;
    };
    const Case cases[] = {
        {"integer below its lower limit", CELLTYPE_INTEGER, "", false, "5", "50", "50"},
        {"incomplete date", CELLTYPE_DATE, "YY-M-D", false, "2003", "20030507", "05/07/2003"},
        {"text the host refuses", CELLTYPE_TEXT, "", true, "Deposit cash", "1001", "1001"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CFormWindow w;
        CEditCell* a = w.AddEdit("A", CRect(10, 10, 200, 40), k.type);
        a->m_sMask = k.mask;
        if (!k.hostRefuses) {
            a->m_nMinLength = 10;
            a->m_nMaxLength = 100;
            a->m_dwStyle |= CELLSTYLE_NUMERIC;
        }
        w.AddEdit("B", CRect(10, 60, 200, 90));
        w.ctrl->EnterRunMode();
        ClickCell(w, a);
        t::TypeChars(EditHwnd(w), k.bad);
        w.events.clear();
        w.allowSelChange = !k.hostRefuses;
        Key(w, VK_TAB);
        w.allowSelChange = true;
        EXPECT_EQ(w.ctrl->GetFocusCell(), a);
        EXPECT_TRUE(a->IsEditing());
        for (const std::string& e : w.events)
            EXPECT_NE(e.rfind("SelChanged", 0), 0u) << e;
        t::TypeChars(EditHwnd(w), k.more);
        Key(w, VK_TAB);
        EXPECT_EQ(w.ctrl->GetFocusCell()->m_sName, "B");
        EXPECT_EQ(a->m_sContent, k.content);
    }
}

TEST_F(CtrlFocus, EventsAndValueVeto)
{
    CFormWindow w;
    CEditCell* a = w.AddEdit("A", CRect(10, 10, 200, 40));
    CEditCell* b = w.AddEdit("B", CRect(10, 60, 200, 90));
    w.ctrl->EnterRunMode();
    ClickCell(w, a);
    t::TypeChars(EditHwnd(w), "x");
    w.allowValueChange = false;
    t::TypeChars(EditHwnd(w), "y");
    w.allowValueChange = true;
    Key(w, VK_TAB);
    ASSERT_EQ(w.ctrl->GetFocusCell(), b);
    EXPECT_EQ(a->m_sContent, "x") << "the refused change was reverted";
    const std::vector<std::string> expect = {
        "SelChanging ,A,?",
        "SetFocus A",
        "SelChanged ,A",
        "Click A",
        "ValueChanging A,,x,?",
        "ValueChanged A,,x",
        "ValueChanging A,x,xy,!",
        "SelChanging A,B,?",
        "KillFocus A",
        "SetFocus B",
        "SelChanged A,B",
    };
    EXPECT_EQ(w.events, expect);
    // A SelChanging handler that refuses keeps the focus.
    w.allowSelChange = false;
    Key(w, VK_TAB);
    EXPECT_EQ(w.ctrl->GetFocusCell(), b);
}

TEST_F(CtrlFocus, ReadOnlyAndHiddenCells)
{
    CFormWindow w;
    CEditCell* a = w.AddEdit("A", CRect(10, 10, 200, 40));
    CEditCell* ro = w.AddEdit("R", CRect(10, 60, 200, 90));
    ro->m_dwOptions |= CELLOPT_READONLY;
    CEditCell* hid = w.AddEdit("H", CRect(10, 110, 200, 140));
    hid->m_dwOptions |= CELLOPT_HIDDEN;
    w.ctrl->EnterRunMode();
    ClickCell(w, a);
    w.events.clear();
    ClickCell(w, ro);
    EXPECT_EQ(w.ctrl->GetFocusCell(), a);
    const std::vector<std::string> clickOnly = {"Click R"};
    EXPECT_EQ(w.events, clickOnly) << "a read-only cell neither takes the focus nor fires SelChanging";
    // Tab over the only other cells: nothing takes the focus but A.
    Key(w, VK_TAB);
    EXPECT_EQ(w.ctrl->GetFocusCell(), a);
    // A read-only cell told to take the focus fires the events but shows no edit.
    w.ctrl->SetFocusCell(nullptr);
    ro->OnSetFocus();
    EXPECT_FALSE(ro->IsEditing());
}

TEST_F(CtrlFocus, RadioListAndNames)
{
    CFormWindow w;
    w.AddEdit("A", CRect(10, 10, 100, 40));
    CEditCell* r1 = w.AddEdit("R1", CRect(10, 60, 100, 90));
    CEditCell* r2 = w.AddEdit("R2", CRect(110, 60, 200, 90));
    CEditCell* notRadio = w.AddEdit("C", CRect(10, 110, 100, 140));
    // Check-box cells: radio style 3 belongs to the list, style 1 does not.
    for (CEditCell* c : {r1, r2, notRadio})
        c->m_byKind = CELLKIND_CHECK;
    r1->m_dwStyle = 3;
    r2->m_dwStyle = 0x13;
    notRadio->m_dwStyle = 1;
    w.ctrl->EnterRunMode();
    const std::vector<CTableCell*> expect = {r1, r2};
    EXPECT_EQ(w.ctrl->m_layout.m_radioCells, expect);

    mx::CMessageBoxResponder boxes([](const CString& problem) { ADD_FAILURE() << problem.GetString(); });
    boxes.Push(IDOK);
    EXPECT_FALSE(w.ctrl->CheckNameAndOrder("r1", 0, TRUE));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "名字 \"r1\" 已经指定给了另外一个单元格。\n请选择一个新名字。");
    w.ctrl->m_variables["V"] = "1";
    EXPECT_FALSE(w.ctrl->CheckNameAndOrder("V", 0, FALSE));
    r1->m_nOrder = 5;
    EXPECT_FALSE(w.ctrl->CheckNameAndOrder("New", 5, FALSE));
    EXPECT_TRUE(w.ctrl->CheckNameAndOrder("New", 0, FALSE));
    EXPECT_TRUE(w.ctrl->CheckNameAndOrder("", 0xFFFF, FALSE));
    EXPECT_EQ(w.ctrl->FindCell("r2"), r2);
}

TEST_F(CtrlFocus, FocusScrollsTheCellIntoView)
{
    CFormWindow w(200, 100);
    CEditCell* top = w.AddEdit("T", CRect(10, 10, 100, 40));
    CEditCell* low = w.AddEdit("L", CRect(10, 300, 100, 330));
    CEditCell* right = w.AddEdit("R", CRect(400, 300, 480, 330));
    w.ctrl->EnterRunMode();
    struct Step
    {
        CEditCell* cell;
        int scrollX, scrollY;
    };
    // Below: its bottom meets the client's bottom; wholly right: its right
    // meets the client's right; back at the top: its top meets the top.
    const Step steps[] = {{low, 0, -230}, {right, -280, -230}, {top, -10, -10}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.cell->m_sName.GetString());
        ASSERT_TRUE(w.ctrl->ChangeFocus(s.cell));
        EXPECT_EQ(w.ctrl->m_layout.m_nScrollX, s.scrollX);
        EXPECT_EQ(w.ctrl->m_layout.m_nScrollY, s.scrollY);
        // The edit window sits over the cell at its scrolled place.
        CRect r;
        w.ctrl->GetMaskEdit()->GetWindowRect(&r);
        w.ctrl->ScreenToClient(&r);
        EXPECT_EQ(r.left, s.cell->m_rect.left + 1 + s.scrollX);
    }
}

TEST_F(CtrlFocus, TipFollowsTheMouse)
{
    CFormWindow w;
    CEditCell* a = w.AddEdit("A", CRect(10, 10, 200, 40));
    CEditCell* tip = w.AddEdit("T", CRect(10, 60, 200, 90));
    tip->m_dwOptions |= CELLOPT_SHOWTIP;
    tip->m_sTipText = "提示文字";
    w.ctrl->EnterRunMode();
    ClickCell(w, a);
    t::MouseMoveTo(w.Hwnd(), 50, 70);
    CFormTipWnd* pTip = w.ctrl->GetTipWnd();
    ASSERT_TRUE(pTip && pTip->IsWindowVisible());
    CRect r;
    pTip->GetWindowRect(&r);
    CPoint p(50, 70);
    w.ctrl->ClientToScreen(&p);
    EXPECT_EQ(r.left, p.x);
    EXPECT_EQ(r.top, p.y + 16);
    EXPECT_TRUE(mx::ui::test::RenderToPng(pTip->m_hWnd, OutPath("FormTip.png").c_str()));
    // Leaving the cell's area closes it.
    t::MouseMoveTo(pTip->m_hWnd, 5, -60);
    EXPECT_FALSE(pTip->IsWindowVisible());
    // The focus cell shows no tip.
    ClickCell(w, tip);
    t::MouseMoveTo(w.Hwnd(), 50, 70);
    EXPECT_FALSE(pTip->IsWindowVisible());
}

TEST_F(CtrlFocus, EditWindowShape)
{
    struct Case
    {
        const char* name;
        const char* mask;
        DWORD style;
        bool multiLine;
    };
    const Case cases[] = {
        {"plain multi-line text", "", CELLSTYLE_MULTILINE, true},
        {"multi-line with a mask", "999", CELLSTYLE_MULTILINE, false},
        {"multi-line password", "", CELLSTYLE_MULTILINE | CELLSTYLE_PASSWORD, false},
        {"one line", "", 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CFormWindow w;
        CEditCell* c = w.AddEdit("A", CRect(10, 10, 200, 90));
        c->m_sMask = k.mask;
        c->m_dwStyle = k.style;
        w.ctrl->EnterRunMode();
        ClickCell(w, c);
        CCellMaskEdit* e = w.ctrl->GetMaskEdit();
        EXPECT_EQ((e->GetStyle() & ES_MULTILINE) != 0, k.multiLine);
        CRect r;
        e->GetWindowRect(&r);
        if (k.multiLine) {
            EXPECT_EQ(r.Height(), c->GetContentRect().Height());
        } else {
            EXPECT_LT(r.Height(), 40);
        }
    }
}
