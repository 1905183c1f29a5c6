// Guards the check box cell: content options that fire events or read
// texts wrongly, toggles that report a change of a checked dot box that
// cannot change, radio groups compared with letter case, Space's Click lost
// after a refused change, and marks drawn at the wrong edge.
#include <gtest/gtest.h>

#include "CheckCell.h"
#include "FormTestSupport.h"
#include "KindTestSupport.h"

namespace {

using Events = std::vector<std::string>;

CCheckCell* AddCheck(formtest::CFormWindow& w, const char* name, DWORD style, const char* group, int x)
{
    auto* c = new CCheckCell(w.ctrl, w.ctrl->NextCellId(), name, CRect(x, 10, x + 80, 34));
    c->m_sName = name;
    c->m_dwStyle = style;
    c->m_sDefault = group;
    w.ctrl->AddCell(c);
    return c;
}

TEST(CheckCell, ContentOptions)
{
    CCheckCell c(nullptr, 1, "同意", CRect(0, 0, 80, 20));
    EXPECT_EQ(c.GetContent(CCO_NORMAL), "1");  // a new box: a checked tick
    EXPECT_EQ(c.GetMarkStyle(), static_cast<DWORD>(CHECKSTYLE_TICK));
    struct Case
    {
        const char* text;
        const char* content;
    } cases[] = {{"5", "1"}, {"0", "0"}, {"abc", "0"}, {"-1", "1"}};
    for (const Case& k : cases) {
        EXPECT_TRUE(c.SetContent(k.text, CCO_NORMAL));
        EXPECT_EQ(c.GetContent(CCO_NORMAL), k.content) << k.text;
    }
    EXPECT_TRUE(c.SetContent("标题", CCO_CHECKBOX_DISPLAY));
    EXPECT_EQ(c.GetContent(CCO_CHECKBOX_DISPLAY), "标题");
    // A copy of another kind starts as a new box; a check box copy keeps its style.
    c.m_dwStyle = CHECKSTYLE_DOT;
    c.m_byHAlign = 2;
    CCheckCell copy(c, 0);
    EXPECT_EQ(copy.m_dwStyle, static_cast<DWORD>(CHECKSTYLE_DOT));
    EXPECT_EQ(copy.m_byHAlign, 2);
    auto back = kindtest::Read(CELLKIND_CHECK, kindtest::Write(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_dwStyle, static_cast<DWORD>(CHECKSTYLE_DOT));
}

TEST(CheckCell, ClicksSpaceAndVetoes)
{
    formtest::CFormWindow w;
    CCheckCell* c = AddCheck(w, "C1", CHECKSTYLE_CROSS, "", 10);
    w.ctrl->EnterRunMode();
    ASSERT_TRUE(w.ctrl->ChangeFocus(c));
    c->SetChecked(FALSE);
    w.events.clear();
    c->OnLButtonDown(MK_LBUTTON, 20, 20);
    EXPECT_TRUE(c->m_bPressed);
    c->OnLButtonUp(0, 20, 20);
    EXPECT_TRUE(c->IsChecked());
    EXPECT_EQ(w.events, (Events{"ValueChanging C1,0,1,?", "ValueChanged C1,0,1"}));

    // A refused change keeps the value; Space still clicks.
    w.events.clear();
    w.allowValueChange = false;
    c->OnKeyDown(VK_SPACE, 1, 0);
    c->OnKeyUp(VK_SPACE, 1, 0);
    EXPECT_TRUE(c->IsChecked());
    EXPECT_EQ(w.events, (Events{"ValueChanging C1,1,0,!", "Click C1"}));
}

TEST(CheckCell, RadioGroups)
{
    formtest::CFormWindow w;
    CCheckCell* a = AddCheck(w, "A", CHECKSTYLE_DOT | CHECKSTYLE_CHECKED, "g", 10);
    CCheckCell* b = AddCheck(w, "B", CHECKSTYLE_DOT, "G", 100);                      // the same group: case does not matter
    CCheckCell* c = AddCheck(w, "C", CHECKSTYLE_DOT | CHECKSTYLE_CHECKED, "", 190);  // the empty group
    CCheckCell* d = AddCheck(w, "D", CHECKSTYLE_DOT, "", 280);
    w.ctrl->EnterRunMode();
    ASSERT_EQ(w.ctrl->m_layout.m_radioCells.size(), 4u);

    ASSERT_TRUE(w.ctrl->ChangeFocus(b));
    w.events.clear();
    b->OnLButtonUp(0, 110, 20);
    EXPECT_TRUE(b->IsChecked());
    EXPECT_FALSE(a->IsChecked());
    EXPECT_TRUE(c->IsChecked());  // another group
    EXPECT_EQ(w.events, (Events{"ValueChanging B,0,1,?", "ValueChanged B,0,1"}));

    // A checked dot box cannot be unchecked: no value events for it.
    w.events.clear();
    b->OnLButtonUp(0, 110, 20);
    EXPECT_TRUE(b->IsChecked());
    EXPECT_TRUE(w.events.empty());
    b->OnKeyDown(VK_SPACE, 1, 0);
    b->OnKeyUp(VK_SPACE, 1, 0);
    EXPECT_EQ(w.events, (Events{"Click B"}));

    ASSERT_TRUE(w.ctrl->ChangeFocus(d));
    d->OnLButtonUp(0, 290, 20);
    EXPECT_TRUE(d->IsChecked());
    EXPECT_FALSE(c->IsChecked());
    EXPECT_TRUE(b->IsChecked());
}

TEST(CheckCell, MarkPlacement)
{
    CCheckCell c(nullptr, 1, "", CRect(0, 0, 100, 30));
    const CRect content(0, 0, 100, 30);
    CRect mark, label;
    c.m_byHAlign = 2;
    c.Layout(content, 14, 1, 2, &mark, &label);
    EXPECT_EQ(mark, CRect(84, 8, 98, 22));  // 2 pixels inside the right edge
    EXPECT_EQ(label.right, 83);
    c.m_byHAlign = 0;
    c.Layout(content, 14, 1, 2, &mark, &label);
    EXPECT_EQ(mark, CRect(2, 8, 16, 22));
    EXPECT_EQ(label.left, 17);
}

}  // namespace
