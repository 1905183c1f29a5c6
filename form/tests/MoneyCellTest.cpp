// Guards the money cell: settings lost in its record, column counts that
// divide by zero or pass the 64-bit limit taken from a file, typing that
// puts digits in the wrong column or fires no value events, a refused
// change that comes back when the cell is left, and a fixed text that still
// takes input.
#include <gtest/gtest.h>

#include <algorithm>

#include "FormTestSupport.h"
#include "KindTestSupport.h"
#include "MoneyCell.h"
#include "RealInput.h"

namespace {

using Events = std::vector<std::string>;

TEST(MoneyCell, RecordKeepsTheSettings)
{
    CMoneyCell m(nullptr, 1, "", CRect(0, 0, 241, 30));
    ASSERT_TRUE(m.SetColumns(14));
    ASSERT_TRUE(m.SetContent("-1234.5", CCO_NORMAL));
    m.SetProperty(0x111111, CPI_MONEY_NORMALCOLOR);
    m.SetProperty(0x222222, CPI_MONEY_DECIMALCOLOR);
    m.SetProperty(0x333333, CPI_MONEY_THOUSANDSCOLOR);
    m.m_sDefault = "￥";
    auto back = kindtest::Read(CELLKIND_MONEY, kindtest::Write(m));
    ASSERT_TRUE(back);
    auto* r = static_cast<CMoneyCell*>(back.get());
    EXPECT_EQ(r->GetColumns(), 14);
    EXPECT_EQ(r->m_crNormal, 0x111111u);
    EXPECT_EQ(r->m_crDecimal, 0x222222u);
    EXPECT_EQ(r->m_crThousands, 0x333333u);
    EXPECT_EQ(r->m_sContent, "-1234.50");
    EXPECT_EQ(r->m_digits.IntegerDigits(), "1234");
    EXPECT_TRUE(r->m_digits.IsNegative());
    EXPECT_EQ(r->m_sDefault, "￥");
    EXPECT_EQ(r->m_nColWidth, 240 / 14);  // content width 240 (left frame 1)
    EXPECT_EQ(r->m_nSpare, 240 % 14);
    EXPECT_FALSE(r->IsReadOnly());
    m.m_sMask = "作废";
    back = kindtest::Read(CELLKIND_MONEY, kindtest::Write(m));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsReadOnly());  // a fixed text takes no input
}

TEST(MoneyCell, ColumnCountsOutsideTheLimitsAreRefused)
{
    CMoneyCell m(nullptr, 1, "", CRect(0, 0, 120, 30));
    const std::string good = kindtest::Write(m);
    for (WORD columns : {WORD(0), WORD(19), WORD(65535), WORD(1), WORD(18)}) {
        std::string bytes = good;
        bytes[bytes.size() - 2] = static_cast<char>(columns & 0xFF);
        bytes[bytes.size() - 1] = static_cast<char>(columns >> 8);
        CString error;
        auto cell = kindtest::Read(CELLKIND_MONEY, bytes, FORM_VERSION_CURRENT, &error);
        EXPECT_EQ(cell != nullptr, columns >= 1 && columns <= 18) << columns;
        if (!cell) {
            EXPECT_NE(std::string(error).find("money columns"), std::string::npos) << error;
        }
    }
    EXPECT_FALSE(kindtest::Read(CELLKIND_MONEY, good.substr(0, good.size() - 1)));
    EXPECT_FALSE(m.SetColumns(0));
    EXPECT_FALSE(m.SetColumns(19));
    EXPECT_TRUE(m.SetContent("9999999999.99", CCO_NORMAL));
    EXPECT_FALSE(m.SetContent("10000000000", CCO_NORMAL));
    EXPECT_EQ(m.m_sContent, "9999999999.99");
    EXPECT_TRUE(m.SetContent("0.00", CCO_NORMAL));
    EXPECT_TRUE(m.m_sContent.IsEmpty());
}

class MoneyTyping : public CUiTest
{
protected:
    CMoneyCell* Add(formtest::CFormWindow& w, const char* name, int x)
    {
        auto* m = new CMoneyCell(w.ctrl, w.ctrl->NextCellId(), "", CRect(x, 10, x + 121, 40));
        m->m_sName = name;
        w.ctrl->AddCell(m);
        return m;
    }
};

TEST_F(MoneyTyping, KeyByKeyWithValueEvents)
{
    formtest::CFormWindow w;
    CMoneyCell* m = Add(w, "M1", 10);
    w.AddEdit("E1", CRect(200, 10, 300, 40));
    w.ctrl->EnterRunMode();
    ASSERT_TRUE(w.ctrl->ChangeFocus(m));
    EXPECT_TRUE(m->m_bCaret);
    EXPECT_EQ(m->m_digits.Caret(), 10);
    w.events.clear();
    mx::ui::test::TypeText(w.Hwnd(), "12");
    EXPECT_EQ(m->m_sContent, "12.00");
    EXPECT_EQ(w.events, (Events{"ValueChanging M1,,1.00,?", "ValueChanged M1,,1.00", "ValueChanging M1,1.00,12.00,?",
                                "ValueChanged M1,1.00,12.00"}));
    mx::ui::test::TypeText(w.Hwnd(), "3.4");
    EXPECT_EQ(m->m_sContent, "123.40");
    EXPECT_EQ(m->m_digits.Caret(), 12);
    // The caret stands under the hundredths column: 10 pixels a column.
    EXPECT_EQ(m->m_rcCaret.left, 1 + (10 - 9) / 2 + 10 + 110 + 1);
    POINT caret{0, 0};
    ASSERT_TRUE(::GetCaretPos(&caret));
    EXPECT_EQ(caret.x, m->m_rcCaret.left);
    EXPECT_EQ(caret.y, m->m_rcCaret.top);
    mx::ui::test::PressKey(w.Hwnd(), VK_LEFT);
    mx::ui::test::PressKey(w.Hwnd(), VK_LEFT);
    mx::ui::test::PressKey(w.Hwnd(), VK_BACK);
    EXPECT_EQ(m->m_sContent, "13.40");
    mx::ui::test::TypeText(w.Hwnd(), "--");
    EXPECT_EQ(m->m_sContent, "13.40");
    EXPECT_FALSE(m->m_digits.IsNegative());

    // A refused change keeps the content, also after leaving.
    w.allowValueChange = false;
    mx::ui::test::TypeText(w.Hwnd(), "9");
    EXPECT_EQ(m->m_sContent, "13.40");
    ASSERT_TRUE(w.ctrl->ChangeFocus(w.ctrl->FindCell("E1")));
    EXPECT_FALSE(m->m_bCaret);
    EXPECT_EQ(m->m_sContent, "13.40");
    EXPECT_EQ(m->m_digits.IntegerDigits(), "13");
}

// An amount typed on a filled cell the user clicked into (or moved into by
// the keyboard) replaces it, as in a grid's cell: 3000, then 3200 typed,
// holds 3200.00, not the digits put among the old ones; BackSpace on arrival
// clears the amount and then edits it; a click in the focused cell places
// the caret among the digits. Played as a display delivers the input.
TEST_F(MoneyTyping, TypingOnArrivalReplacesTheAmount)
{
    formtest::CFormWindow w;
    CMoneyCell* m = Add(w, "M1", 10);
    CMoneyCell* other = Add(w, "M2", 150);
    w.AddEdit("E1", CRect(290, 10, 390, 40));
    w.ctrl->EnterRunMode();
    ::SetActiveWindow(w.Hwnd());
    for (int column : {3, 7, 10}) {  // a click left of the digits, on them, on the units
        SCOPED_TRACE(column);
        ASSERT_TRUE(w.ctrl->ChangeFocus(w.ctrl->FindCell("E1")));
        ASSERT_TRUE(m->SetContent("3000", CCO_NORMAL));
        realinput::MouseClick(w.Hwnd(), 10 + 1 + column * 10 + 5, 25);
        mx::ui::PumpMessages();
        ASSERT_EQ(w.ctrl->m_layout.m_pFocusCell, m);
        realinput::KeyClicks("3200");
        mx::ui::PumpMessages();
        EXPECT_EQ(m->m_sContent, "3200.00");
    }
    realinput::KeyClick(VK_BACK);
    EXPECT_EQ(m->m_sContent, "320.00") << "BackSpace edits after typing";

    // Arrival by the keyboard: BackSpace clears, the next digits start anew.
    ASSERT_TRUE(other->SetContent("1500.25", CCO_NORMAL));
    ASSERT_TRUE(w.ctrl->ChangeFocus(other));
    realinput::KeyClick(VK_BACK);
    mx::ui::PumpMessages();
    EXPECT_TRUE(other->m_sContent.IsEmpty() || other->m_sContent == "0.00") << other->m_sContent.GetString();
    realinput::KeyClicks("42");
    EXPECT_EQ(other->m_sContent, "42.00");

    // A click in the focused cell places the caret: the digits go in there.
    ASSERT_TRUE(w.ctrl->ChangeFocus(m));
    realinput::MouseClick(w.Hwnd(), 10 + 1 + 9 * 10 + 5, 25);
    mx::ui::PumpMessages();
    EXPECT_FALSE(m->m_digits.HasSelection());
    realinput::KeyClicks("1");
    EXPECT_NE(m->m_sContent, "1.00");
}

TEST_F(MoneyTyping, LeavingZeroEmptiesAndAFixedTextTakesNoInput)
{
    formtest::CFormWindow w;
    CMoneyCell* m = Add(w, "M1", 10);
    CMoneyCell* fixed = Add(w, "M2", 140);
    fixed->m_sMask = "作废";
    w.AddEdit("E1", CRect(280, 10, 380, 40));
    w.ctrl->EnterRunMode();
    ASSERT_TRUE(w.ctrl->ChangeFocus(m));
    mx::ui::test::TypeText(w.Hwnd(), "0.00");
    EXPECT_EQ(m->m_sContent, "0.00");
    ASSERT_TRUE(w.ctrl->ChangeFocus(w.ctrl->FindCell("E1")));
    EXPECT_TRUE(m->m_sContent.IsEmpty());
    EXPECT_TRUE(m->m_digits.DecimalDigits().empty());

    fixed->OnSetFocus();
    fixed->OnChar('5', 1, 0);
    EXPECT_TRUE(fixed->m_sContent.IsEmpty());
    EXPECT_FALSE(fixed->m_bCaret);
}

}  // namespace
