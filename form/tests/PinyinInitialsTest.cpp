// Guards the pinyin initials of the combo cell's drop-down list: boundaries
// of the code table read one off, a four-byte character split into two
// letters, upper-case typing that finds nothing, and a filter that matches
// inside the initials instead of at their start.
#include <gtest/gtest.h>

#include "PinyinComboBox.h"

namespace {

TEST(PinyinInitials, InitialsOfTexts)
{
    struct Case
    {
        const char* text;
        const char* initials;
    } cases[] = {
        {"北京", "bj"},
        {"上海", "sh"},
        {"广州", "gz"},
        {"Apple 苹果", "apple pg"},
        {"啊芭擦搭蛾发噶哈击喀垃妈拿哦啪期然撒塌挖昔压匝", "abcdefghjklmnopqrstwxyz"},
        {"座", "z"},                // the last level-1 character
        {"亍", "z"},                // level 2
        {"（", "z"},                // a full-width symbol
        {"\x81\x30\x81\x30", "z"},  // a four-byte character is one character
        {"A\x81\x30\x81\x30"
         "b",
         "azb"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CPinyinComboBox::GetInitials(c.text)), c.initials) << c.text;
}

TEST(PinyinInitials, TheBoundaryTable)
{
    struct Case
    {
        WORD code;
        char initial;
    } cases[] = {{0xB0A0, 'z'}, {0xB0A1, 'a'}, {0xB0C4, 'a'}, {0xB0C5, 'b'}, {0xBBF6, 'h'}, {0xBBF7, 'j'}, {0xCDD9, 't'}, {0xCDDA, 'w'}, {0xD4D0, 'y'}, {0xD4D1, 'z'}, {0xF7FE, 'z'}, {0x8140, 'z'}};
    for (const Case& c : cases)
        EXPECT_EQ(CPinyinComboBox::InitialOf(c.code), c.initial) << std::hex << c.code;
}

TEST(PinyinInitials, Filtering)
{
    const char* items[] = {"北京", "上海", "广州", "保定", "Beijing"};
    struct Case
    {
        const char* typed;
        std::vector<int> listed;
    } cases[] = {
        {"", {0, 1, 2, 3, 4}},
        {"b", {0, 3, 4}},
        {"BJ", {0}},
        {"bj", {0}},
        {"s", {1}},
        {"g", {2}},
        {"x", {}},
        {"j", {}},
        {"bei", {4}},
    };
    for (const Case& c : cases) {
        const CString typed = CPinyinComboBox::LowerTyped(c.typed);
        std::vector<int> listed;
        for (int i = 0; i < 5; ++i)
            if (CPinyinComboBox::MatchesInitials(CPinyinComboBox::GetInitials(items[i]), typed))
                listed.push_back(i);
        EXPECT_EQ(listed, c.listed) << c.typed;
    }
    const std::string longText(300, 'a');
    EXPECT_EQ(std::string(CPinyinComboBox::LowerTyped(longText.c_str())).size(), 256u);
}

}  // namespace
