// Guards the combo cell: list texts parsed wrongly (separators, empty lines,
// data after the last TAB), content options that take values off the list,
// a record or a copy that loses its list or index, and the shared drop-down
// window that does not narrow by typed initials or reports the wrong index.
#include <gtest/gtest.h>

#include <algorithm>

#include "ComboCell.h"
#include "FormTestSupport.h"
#include "KindTestSupport.h"
#include "PinyinComboBox.h"

namespace {

using Events = std::vector<std::string>;
const char kList[] = "A\t010\r\nB\t021\n\r\nC";

TEST(ComboCell, ListAndContentOptions)
{
    CComboCell c(nullptr, 1, "", CRect(0, 0, 100, 20));
    ASSERT_TRUE(c.SetContent(kList, CCO_COMBOBOX_LIST));
    ASSERT_EQ(c.m_arrText.GetSize(), 3);
    EXPECT_EQ(c.m_arrText[2], "C");
    EXPECT_EQ(c.m_arrData[0], "010");
    EXPECT_EQ(c.m_arrData[1], "021");
    EXPECT_EQ(c.m_arrData[2], "");
    struct Case
    {
        UINT option;
        const char* text;
        BOOL result;
        const char* content;
        const char* index;
    } cases[] = {
        {CCO_COMBOBOX_DATA, "021", TRUE, "B", "1"},
        {CCO_COMBOBOX_DATA, "999", FALSE, "B", "1"},
        {CCO_NORMAL, "C", TRUE, "C", "2"},
        {CCO_NORMAL, "D", FALSE, "C", "2"},  // not on the list, no typed input
        {CCO_COMBOBOX_INDEX, "0", TRUE, "A", "0"},
        {CCO_COMBOBOX_INDEX, "3", FALSE, "A", "0"},
        {CCO_COMBOBOX_INDEX, "-1", FALSE, "A", "0"},
        {CCO_COMBOBOX_LIST, "X\tx", TRUE, "", "-1"},
        {CCO_COMBOBOX_ADD, "Y\ty", TRUE, "", "-1"},
        {CCO_COMBOBOX_INDEX, "1", TRUE, "Y", "1"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.SetContent(k.text, k.option), k.result) << k.option << " " << k.text;
        EXPECT_EQ(c.GetContent(CCO_NORMAL), k.content) << k.text;
        EXPECT_EQ(c.GetContent(CCO_COMBOBOX_INDEX), k.index) << k.text;
    }
    EXPECT_EQ(c.GetContent(CCO_COMBOBOX_DATA), "y");
    EXPECT_EQ(c.GetContent(CCO_COMBOBOX_LIST), "X\tx\r\nY\ty");
    c.m_dwStyle = COMBOSTYLE_INPUT;  // typed input takes any text
    EXPECT_TRUE(c.SetContent("自由", CCO_NORMAL));
    EXPECT_EQ(c.GetContent(CCO_COMBOBOX_INDEX), "-1");
    EXPECT_EQ(CComboCell::DroppedHeight(20), 400);
    EXPECT_EQ(CComboCell::DroppedHeight(200), 600);
}

TEST(ComboCell, RecordAndCopiesKeepTheList)
{
    CComboCell c(nullptr, 1, "", CRect(0, 0, 100, 20));
    c.SetContent(kList, CCO_COMBOBOX_LIST);
    c.SetContent("B", CCO_NORMAL);
    c.m_dwStyle = COMBOSTYLE_BUTTON | COMBOSTYLE_GROUPMARK | COMBOSTYLE_PINYIN;
    auto back = kindtest::Read(CELLKIND_COMBO, kindtest::Write(c));
    ASSERT_TRUE(back);
    auto* r = static_cast<CComboCell*>(back.get());
    EXPECT_EQ(r->m_sList, kList);
    EXPECT_EQ(r->m_nIndex, 1);
    EXPECT_EQ(r->GetContent(CCO_COMBOBOX_DATA), "021");
    EXPECT_EQ(r->m_dwStyle, c.m_dwStyle);
    // A copy takes the style and the parsed list at once.
    for (int mode : {0, 1}) {
        CComboCell copy(c, mode);
        EXPECT_EQ(copy.m_dwStyle, c.m_dwStyle) << mode;
        EXPECT_EQ(copy.m_arrData.GetSize(), 3) << mode;
        EXPECT_EQ(copy.GetContent(CCO_COMBOBOX_INDEX), mode == 0 ? "1" : "-1") << mode;
    }
    CString error;
    const std::string cut = kindtest::Write(c).substr(0, kindtest::Write(c).size() - 3);
    EXPECT_FALSE(kindtest::Read(CELLKIND_COMBO, cut, FORM_VERSION_CURRENT, &error));
    EXPECT_FALSE(error.IsEmpty());
}

class ComboDrop : public CUiTest
{
protected:
    CComboCell* Add(formtest::CFormWindow& w, const char* name, DWORD style, const char* list, int x)
    {
        auto* c = new CComboCell(w.ctrl, w.ctrl->NextCellId(), "", CRect(x, 10, x + 120, 34));
        c->m_sName = name;
        c->m_dwStyle = style;
        c->SetContent(list, CCO_COMBOBOX_LIST);
        w.ctrl->AddCell(c);
        return c;
    }
    CPinyinComboBox* Box(formtest::CFormWindow& w) { return static_cast<CPinyinComboBox*>(w.ctrl->m_pDropList); }
};

TEST_F(ComboDrop, TypingNarrowsTheListByInitials)
{
    formtest::CFormWindow w;
    CComboCell* c = Add(w, "城市", COMBOSTYLE_INPUT | COMBOSTYLE_PINYIN, "北京\n上海\n广州", 10);
    w.AddEdit("E1", CRect(200, 10, 300, 34));
    w.ctrl->EnterRunMode();
    ASSERT_TRUE(w.ctrl->ChangeFocus(c));
    CPinyinComboBox* box = Box(w);
    ASSERT_TRUE(box && box->GetSafeHwnd());
    EXPECT_EQ(box->GetDlgCtrlID(), IDC_FORM_DROPLIST);
    EXPECT_EQ(box->GetCount(), 3);
    struct Step
    {
        const char* typed;
        std::vector<std::string> shown;
    } steps[] = {{"s", {"上海"}}, {"G", {"广州"}}, {"x", {}}, {"bj", {"北京"}}};
    for (const Step& s : steps) {
        mx::ui::test::TypeText(box->m_hWnd, s.typed);
        std::vector<std::string> shown;
        for (int i = 0; i < box->m_arrShown.GetSize(); ++i)
            shown.push_back(std::string(box->m_arrShown[i]));
        EXPECT_EQ(shown, s.shown) << s.typed;
        EXPECT_EQ(box->GetCount(), static_cast<int>(s.shown.size())) << s.typed;
        EXPECT_EQ(box->GetDroppedState(), !s.shown.empty()) << s.typed;
        EXPECT_TRUE(box->IsTyping());
    }
    // The typed text of the second item: leaving reports index -1 -> 1.
    mx::ui::test::TypeText(box->m_hWnd, "上海");
    w.events.clear();
    ASSERT_TRUE(w.ctrl->ChangeFocus(w.ctrl->FindCell("E1")));
    EXPECT_EQ(c->m_sContent, "上海");
    EXPECT_EQ(c->m_nIndex, 1);
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "ValueChanged 城市,-1,1"), 1) << w.events.size();
}

TEST_F(ComboDrop, AChoiceIsReportedAndCanBeRefused)
{
    formtest::CFormWindow w;
    CComboCell* c = Add(w, "K", COMBOSTYLE_BUTTON, "甲\t1\n乙\t2\n丙\t3", 10);
    w.ctrl->EnterRunMode();
    ASSERT_TRUE(w.ctrl->ChangeFocus(c));
    CPinyinComboBox* box = Box(w);
    ASSERT_TRUE(box && box->GetSafeHwnd());
    w.events.clear();
    mx::ui::test::SelectItem(box->m_hWnd, 2);
    EXPECT_EQ(c->m_nIndex, 2);
    EXPECT_EQ(w.events, (Events{"ValueChanging K,-1,2,?", "ValueChanged K,-1,2"}));
    EXPECT_EQ(c->GetContent(CCO_COMBOBOX_DATA), "3");

    w.allowValueChange = false;
    w.events.clear();
    mx::ui::test::SelectItem(box->m_hWnd, 0);
    EXPECT_EQ(c->m_nIndex, 2);
    EXPECT_EQ(box->GetCurSel(), 2);  // the old item comes back
    EXPECT_EQ(w.events, (Events{"ValueChanging K,2,0,!"}));
}

}  // namespace

namespace {

// A new list from the combo page reaches the arrays at once: the next
// drop-down shows it, and data follow the new list.
TEST(ComboCell, ThePageListTakesEffectAtOnce)
{
    CComboCell c(nullptr, 1, "", CRect(0, 0, 100, 20));
    c.SetContent("A\t1\nB\t2", CCO_COMBOBOX_LIST);
    c.SetContent("B", CCO_NORMAL);
    CComboCell::ComboPageValues v;
    c.FillComboPage(v);
    EXPECT_EQ(v.sList, "A\t1\nB\t2");
    v.sList = "B\t20\nC\t30";
    v.dwStyle = COMBOSTYLE_INPUT | COMBOSTYLE_PINYIN;
    c.ApplyComboPage(v, nullptr);
    EXPECT_EQ(c.m_arrText.GetSize(), 2);
    EXPECT_EQ(c.GetContent(CCO_COMBOBOX_INDEX), "0");  // B is now the first item
    EXPECT_EQ(c.GetContent(CCO_COMBOBOX_DATA), "20");
    EXPECT_EQ(c.m_dwStyle & COMBOSTYLE_ALL, static_cast<DWORD>(COMBOSTYLE_INPUT | COMBOSTYLE_PINYIN));
    // Several cells: the list only when the page changed it, and the content goes with it.
    const DWORD unchanged = 0, changed = CComboCell::CMPC_LIST;
    v.sList = "X";
    c.ApplyComboPage(v, &unchanged);
    EXPECT_EQ(c.m_sList, "B\t20\nC\t30");
    c.ApplyComboPage(v, &changed);
    EXPECT_EQ(c.m_sList, "X");
    EXPECT_TRUE(c.m_sContent.IsEmpty());
    EXPECT_EQ(c.GetContent(CCO_COMBOBOX_INDEX), "-1");
}

}  // namespace

// The dropped list asks its colours as a list box: the focus cell's text
// colour on a brush of its background; other list boxes get nothing here.
TEST_F(ComboDrop, DroppedListTakesTheCellColours)
{
    formtest::CFormWindow w;
    CComboCell* c = Add(w, "币种", 0, "人民币\n美元", 10);
    c->m_crBack = RGB(255, 255, 192);
    c->m_crText = RGB(0, 0, 160);
    w.ctrl->EnterRunMode();
    ASSERT_TRUE(w.ctrl->ChangeFocus(c));
    CPinyinComboBox* box = Box(w);
    ASSERT_TRUE(box && box->GetSafeHwnd());
    CClientDC dc(w.ctrl);
    for (int round = 0; round < 2; ++round) {  // one brush, replaced each time
        const auto hbr = reinterpret_cast<HGDIOBJ>(
            w.ctrl->SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(box->m_hWnd)));
        LOGBRUSH lb{};
        ASSERT_TRUE(hbr);
        ASSERT_EQ(static_cast<int>(sizeof lb), ::GetObject(hbr, sizeof lb, &lb));
        EXPECT_EQ(lb.lbColor, RGB(255, 255, 192));
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 160));
    }
    const auto other = reinterpret_cast<HGDIOBJ>(
        w.ctrl->SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(w.ctrl->m_hWnd)));
    LOGBRUSH lb{};
    if (other && ::GetObject(other, sizeof lb, &lb) == static_cast<int>(sizeof lb)) {
        EXPECT_NE(lb.lbColor, RGB(255, 255, 192));
    }
}
