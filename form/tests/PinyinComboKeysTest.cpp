// Guards the pinyin drop-down's keys: = and - that open the list instead of
// stepping it (or step without the value events), arrows that move the
// caret where they should move the focus, and a refused choice that leaves
// the new item shown.
#include <gtest/gtest.h>

#include "ComboCell.h"
#include "FormTestSupport.h"
#include "PinyinComboBox.h"

namespace {

using Events = std::vector<std::string>;

class PinyinComboKeys : public CUiTest
{
};

TEST_F(PinyinComboKeys, EqualsAndMinusStepTheClosedList)
{
    formtest::CFormWindow w;
    auto* c = new CComboCell(w.ctrl, w.ctrl->NextCellId(), "", CRect(10, 10, 130, 34));
    c->m_sName = "P";
    c->SetContent("北京\n上海\n广州", CCO_COMBOBOX_LIST);
    w.ctrl->AddCell(c);
    w.ctrl->EnterRunMode();
    ASSERT_TRUE(w.ctrl->ChangeFocus(c));
    auto* box = static_cast<CPinyinComboBox*>(w.ctrl->m_pDropList);
    ASSERT_TRUE(box && box->GetSafeHwnd());
    w.events.clear();
    box->SendMessage(WM_KEYDOWN, 187, 1);  // =
    EXPECT_EQ(box->GetCurSel(), 0);
    box->SendMessage(WM_KEYDOWN, 187, 1);
    EXPECT_EQ(box->GetCurSel(), 1);
    EXPECT_FALSE(box->GetDroppedState());
    box->SendMessage(WM_KEYDOWN, 189, 1);  // -
    EXPECT_EQ(box->GetCurSel(), 0);
    EXPECT_EQ(c->m_nIndex, 0);
    EXPECT_EQ(w.events, (Events{"ValueChanging P,-1,0,?", "ValueChanged P,-1,0", "ValueChanging P,0,1,?", "ValueChanged P,0,1",
                                "ValueChanging P,1,0,?", "ValueChanged P,1,0"}));

    // Refused: the old item is shown again.
    w.allowValueChange = false;
    box->SendMessage(WM_KEYDOWN, 187, 1);
    EXPECT_EQ(box->GetCurSel(), 0);
    EXPECT_EQ(c->m_nIndex, 0);
}

TEST_F(PinyinComboKeys, ArrowsAndTabMoveTheFocus)
{
    formtest::CFormWindow w;
    auto* c = new CComboCell(w.ctrl, w.ctrl->NextCellId(), "", CRect(10, 10, 130, 34));
    c->m_sName = "P";
    c->SetContent("甲\n乙", CCO_COMBOBOX_LIST);
    w.ctrl->AddCell(c);
    auto* below = w.AddEdit("Below", CRect(10, 50, 130, 74));
    auto* right = w.AddEdit("Right", CRect(150, 10, 270, 34));
    w.ctrl->EnterRunMode();
    struct Case
    {
        UINT key;
        CTableCell* next;
    } cases[] = {{VK_DOWN, below}, {VK_TAB, right}, {VK_RIGHT, right}};
    for (const Case& k : cases) {
        ASSERT_TRUE(w.ctrl->ChangeFocus(c));
        auto* box = static_cast<CPinyinComboBox*>(w.ctrl->m_pDropList);
        box->SendMessage(WM_KEYDOWN, k.key, 1);
        mx::ui::PumpMessages();
        EXPECT_EQ(w.ctrl->GetFocusCell(), k.next) << k.key;
    }
}

}  // namespace
