// Guards radio menu items against a check that lands outside its range,
// leaves the old item checked, or spills into another pop-up's items.
#include "Menu.h"
#include "UiTestSupport.h"

namespace {

class MenuRadio : public CUiTest
{
};

TEST_F(MenuRadio, OneItemOfTheRangeCarriesTheRadioCheck)
{
    HMENU top = CreatePopupMenu();
    HMENU display = CreatePopupMenu();
    for (UINT id = 32800; id <= 32803; ++id)
        AppendMenu(display, MF_STRING, id, "显示");
    AppendMenu(display, MF_SEPARATOR, 0, nullptr);
    AppendMenu(display, MF_STRING | MF_CHECKED, 32900, "其他");
    AppendMenu(top, MF_POPUP, reinterpret_cast<UINT_PTR>(display), "显示方式");
    AppendMenu(top, MF_STRING | MF_CHECKED, 32802 + 1000, "外面");

    auto state = [&](UINT id) { return GetMenuState(top, id, MF_BYCOMMAND) & (MF_CHECKED | MFT_RADIOCHECK); };
    ASSERT_TRUE(CheckMenuRadioItem(top, 32800, 32803, 32801, MF_BYCOMMAND));  // found in the sub-menu
    EXPECT_EQ(state(32801), MF_CHECKED | MFT_RADIOCHECK);
    ASSERT_TRUE(CheckMenuRadioItem(top, 32800, 32803, 32803, MF_BYCOMMAND));
    EXPECT_EQ(state(32801), 0u);
    EXPECT_EQ(state(32803), MF_CHECKED | MFT_RADIOCHECK);
    EXPECT_EQ(state(32900), MF_CHECKED);         // outside the range: left alone
    EXPECT_EQ(state(32802 + 1000), MF_CHECKED);  // another menu's item too

    EXPECT_FALSE(CheckMenuRadioItem(top, 32800, 32803, 32804, MF_BYCOMMAND));  // outside the range
    EXPECT_FALSE(CheckMenuRadioItem(top, 32800, 32805, 32805, MF_BYCOMMAND));  // no such item
    EXPECT_EQ(state(32803), MF_CHECKED | MFT_RADIOCHECK);

    // By position within the sub-menu itself.
    CMenu* sub = CMenu::FromHandle(display);
    ASSERT_TRUE(sub->CheckMenuRadioItem(0, 3, 0, MF_BYPOSITION));
    EXPECT_EQ(state(32800), MF_CHECKED | MFT_RADIOCHECK);
    EXPECT_EQ(state(32803), 0u);
    DestroyMenu(top);
}

}  // namespace
