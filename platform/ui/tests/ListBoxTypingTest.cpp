// Guards typing by code: a list box that does not select the next item
// beginning with a character sent to it (or wraps wrongly, or matches inside
// a Chinese character), an item height of 0, a point that finds no item, and
// an edit that ignores characters sent to it or splits a Chinese character.
#include "Controls.h"
#include "UiTestSupport.h"

namespace {

class ListBoxTyping : public CUiTest
{
};

TEST_F(ListBoxTyping, CharactersSelectTheNextItemThatBeginsWithThem)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 150, 150), &host, 7));
    for (const char* s : {"apple", "银行存款", "Avocado", "banana", "apricot"})
        list.AddString(s);
    struct Step
    {
        UINT ch;
        int selected;
    } steps[] = {{'a', 0}, {'a', 2}, {'A', 4}, {'a', 0}, {'b', 3}, {'z', 3}, {0xD2, 3}};
    for (const Step& s : steps) {
        list.SendMessage(WM_CHAR, s.ch, 1);
        EXPECT_EQ(list.GetCurSel(), s.selected) << static_cast<char>(s.ch);
    }
    EXPECT_GT(list.GetItemHeight(0), 0);
    BOOL bOutside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, list.GetItemHeight(0) + 2), bOutside), 1u);
    EXPECT_FALSE(bOutside);
    list.ItemFromPoint(CPoint(5, 140), bOutside);
    EXPECT_TRUE(bOutside);
    host.DestroyWindow();
}

// A set item height holds for the items there and those added later, and
// places the items by it.
TEST_F(ListBoxTyping, ASetItemHeightPlacesEveryItem)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 150, 150), &host, 7));
    list.AddString("月末余额");
    EXPECT_EQ(0, list.SetItemHeight(0, 30));
    list.AddString("年初余额");
    list.AddString("月初余额");
    EXPECT_EQ(30, list.GetItemHeight(0));
    BOOL bOutside = TRUE;
    EXPECT_EQ(2u, list.ItemFromPoint(CPoint(5, 65), bOutside));
    EXPECT_FALSE(bOutside);
    EXPECT_EQ(1u, list.ItemFromPoint(CPoint(5, 35), bOutside));
    EXPECT_EQ(LB_ERR, list.SetItemHeight(0, 0));
    EXPECT_EQ(30, list.GetItemHeight(0));
    host.DestroyWindow();
}

TEST_F(ListBoxTyping, AnEditTypesCharactersSentToItOverItsSelection)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 20), &host, 8));
    edit.SetWindowText("旧");
    edit.SetSel(0, -1);
    const char* typed = "a现b";
    for (const char* p = typed; *p; ++p)
        edit.SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
    edit.SendMessage(WM_CHAR, 0x01, 1);  // control characters type nothing
    EXPECT_EQ(WindowText(&edit), "a现b");
    // Backspace takes the character before the caret, a whole Chinese one,
    // then the selection.
    edit.SendMessage(WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(WindowText(&edit), "a现");
    edit.SendMessage(WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(WindowText(&edit), "a");
    edit.SetWindowText("旧现");
    edit.SetSel(0, -1);
    edit.SendMessage(WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(WindowText(&edit), "");
    edit.SetWindowText("a现b");
    edit.ModifyStyle(0, ES_READONLY);
    edit.SendMessage(WM_CHAR, 'z', 1);
    edit.SendMessage(WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(WindowText(&edit), "a现b");
    host.DestroyWindow();
}

}  // namespace
