// Guards the masked edit's typing rules on a window-free surface: a mask that
// makes the wrong positions, a character that shifts another field, a number
// that slips past its check, a paste or undo that breaks the mask, or a
// password display that shows or removes the wrong characters.
#include <gtest/gtest.h>

#include "MaskEditFake.h"

using masktest::CFakeEdit;

namespace {

TEST(MaskEdit, TextMasksMakeTheirPositionsAndBlank)
{
    struct Case
    {
        const char* mask;
        const char* blank;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"(###)\\-##", "(___)-__", {15, 0, 0, 0, 15, 15, 0, 0}},
        {">AA<aa", "____", {3, 3, 4, 4}},
        {"9&C?", "____", {5, 2, 6, 7}},
        {"##\\", "__", {0, 0}},
        {"##年##", "__年__", {0, 0, 15, 15, 0, 0}},
    };
    for (const Case& c : cases) {
        CFakeEdit e;
        e.Masked(c.mask, 0);
        EXPECT_EQ(e.Shown(), c.blank) << c.mask;
        EXPECT_EQ(e.engine.m_pPosCodes, c.codes) << c.mask;
    }
}

TEST(MaskEdit, TypingUnderATextMask)
{
    struct Case
    {
        const char* mask;
        const char* value;
        int selStart, selEnd;
        bool overwrite;
        const char* typed;
        const char* shown;
        int caret;
    };
    const Case cases[] = {
        {">AA<aa", "", 0, 0, false, "bCDx", "BCdx", 4},
        {"###-#", "12_-5", 0, 0, false, "9", "912-5", 1},  // insert: the field's last character is lost
        {"###-#", "12_-5", 0, 0, true, "9", "92_-5", 1},   // the Insert toggle overwrites
        {"##-##", "12-34", 2, 2, false, "5", "12-34", 3},  // a literal steps the caret on
        {"##-##", "12-34", 1, 1, false, "7", "17-34", 3},  // the caret skips the literal after
        {"####", "1234", 1, 3, false, "9", "194_", 2},     // the selection's field closes up
        {"##-##", "12-34", 1, 4, false, "9", "19-4_", 3},  // closing up only in the last field
        {"##-##", "12-34", 0, 5, false, "9", "92-34", 1},  // selection to the field's end: nothing moves
        {"###", "___", 0, 0, false, "a", "___", 0},        // a digit position refuses a letter
        {"??", "__", 0, 0, false, "1x", "x_", 1},
        {"##年##", "12年34", 1, 1, false, "5", "15年34", 4},  // no caret inside a two-byte literal
    };
    for (const Case& c : cases) {
        CFakeEdit e;
        e.Masked(c.mask, 0, c.value);
        e.site.bOverwrite = c.overwrite;
        e.Sel(c.selStart, c.selEnd);
        e.Type(c.typed);
        EXPECT_EQ(e.Shown(), c.shown) << c.mask << " " << c.value << " " << c.typed;
        EXPECT_EQ(e.CaretPos(), c.caret) << c.mask << " " << c.value << " " << c.typed;
        EXPECT_EQ(e.engine.GetValueText().str(), c.shown);
    }
}

TEST(MaskEdit, TwoByteCharactersAreDroppedWhole)
{
    CFakeEdit e;
    e.Masked("&&&", 0);
    e.Type("中a");
    EXPECT_EQ(e.Shown(), "a__");
}

TEST(MaskEdit, BackspaceAndDeleteUnderATextMask)
{
    struct Case
    {
        const char* value;
        int selStart, selEnd;
        UINT key;
        const char* shown;
        int caret;
    };
    const Case cases[] = {
        {"123-5", 0, 0, VK_BACK, "123-5", 0},    // nothing at position 0
        {"123-5", 2, 2, VK_BACK, "13_-5", 1},    // the field closes up, its end cleared
        {"123-5", 1, 5, VK_BACK, "1__-_", 1},    // field by field
        {"123-5", 4, 4, VK_BACK, "123-5", 3},    // a literal is stepped over
        {"123-5", 0, 0, VK_DELETE, "23_-5", 0},  // Delete clears at the caret
        {"123-5", 5, 5, VK_DELETE, "123-5", 5},  // nothing at the end
    };
    for (const Case& c : cases) {
        CFakeEdit e;
        e.Masked("###-#", 0, c.value);
        e.Sel(c.selStart, c.selEnd);
        e.Key(c.key);
        EXPECT_EQ(e.Shown(), c.shown) << c.value << " " << c.selStart << " " << c.key;
        EXPECT_EQ(e.CaretPos(), c.caret) << c.value << " " << c.selStart << " " << c.key;
    }
}

TEST(MaskEdit, CutKeepsTheMaskLength)
{
    CFakeEdit e;
    e.Masked("###-#", 0, "123-5");
    e.Sel(0, 2);
    e.Key('X', true);
    EXPECT_EQ(e.site.clip, "12");
    EXPECT_EQ(e.Shown(), "3__-5");
    e.Caret(3);
    e.Type("77");  // the first steps over the literal, the second types into the last field
    EXPECT_EQ(e.Shown(), "3__-7");
}

TEST(MaskEdit, ArrowsAtTheEdgesGoToTheGrid)
{
    CFakeEdit e;
    e.Masked("##-##", 0, "12-34");
    e.Caret(0);
    e.Key(VK_LEFT);
    e.Caret(5);
    e.Key(VK_RIGHT);
    e.Key(VK_TAB);
    e.Key(VK_ESCAPE);
    EXPECT_EQ(e.site.parent, (std::vector<std::string>{"key 37", "key 39", "key 9"}));
    e.site.bVisible = false;
    e.Key('A');
    EXPECT_EQ(e.site.parent.back(), "key 65");  // a hidden editor passes every key on
}

TEST(MaskEdit, NumbersAreCheckedAfterEveryChange)
{
    struct Case
    {
        int kind;
        const char* value;
        int caret;
        int lower, upper;
        bool numeric;
        int decimals;
        const char* typed;
        const char* shown;
        int caretAfter;
    };
    const Case cases[] = {
        {1, "12", 1, 0, 1024, false, 0, "x", "12", 2},  // reverted, caret where the change left it
        {1, "", 0, 0, 100, true, 0, "101", "10", 2},
        {1, "", 0, 10, 100, true, 0, "5", "5", 1},  // a low value waits for the end of the edit
        {1, "", 0, -10, 100, true, 0, "-11", "-1", 2},
        {1, "", 0, 0, 1024, false, 0, "9999999999", "999999999", 9},
        {2, "", 0, 0, 1024, false, 2, "1.25", "1.25", 4},
        {2, "", 0, 0, 1024, false, 2, "1.255", "1.25", 4},
        {2, "", 0, 0, 1024, false, 0, "1.", "1", 1},
        {2, "", 0, 0, 1024, false, 2, "1e5", "1e5", 3},
        {2, "", 0, 0, 1024, false, 2, "1e99", "1e9", 3},  // beyond a single float
        {6, "", 0, 0, 1024, false, 2, "-3.141", "-3.14", 5},
        {6, "", 0, 0, 1024, false, 2, "3-", "3", 1},
    };
    for (const Case& c : cases) {
        CFakeEdit e;
        e.engine.m_nFloatDecimals = e.engine.m_nMoneyDecimals = static_cast<BYTE>(c.decimals);
        e.Number(c.kind, c.value, c.lower, c.upper, c.numeric);
        e.Caret(c.caret);
        e.Type(c.typed);
        EXPECT_EQ(e.Shown(), c.shown) << c.kind << " " << c.typed;
        EXPECT_EQ(e.CaretPos(), c.caretAfter) << c.kind << " " << c.typed;
    }
}

TEST(MaskEdit, NumberCheckCodes)
{
    CFakeEdit e;
    e.engine.m_nFloatDecimals = 2;
    e.engine.m_nMoneyDecimals = 2;
    struct Case
    {
        int check;  // 1 integer, 2 float, 6 currency
        const char* text;
        WORD code;
    };
    const Case cases[] = {
        {1, "", 0},
        {1, "-12", 0},
        {1, "1-2", 6},
        {1, "2147483648", 4},
        {1, "-2147483648", 0},
        {2, "0.e1", 7},
        {2, "-.e1", 7},
        {2, "1.5e-3", 5},
        {2, "1.2.3", 7},
        {2, "e5", 7},
        {2, "1e5e", 7},
        {2, "1.123", 5},
        {2, "1E-50", 5},
        {2, "0", 0},
        {6, "1.5", 0},
        {6, "1.555", 12},
        {6, "1e5", 13},
        {6, "1e999", 13},
        {6, "999999999999999999", 5},
    };
    for (const Case& c : cases) {
        const WORD got = c.check == 1   ? e.engine.CheckIntegerText(c.text)
                         : c.check == 2 ? e.engine.CheckFloatText(c.text)
                                        : e.engine.CheckCurrencyText(c.text);
        EXPECT_EQ(got, c.code) << c.check << " " << c.text;
    }
}

TEST(MaskEdit, ValidateInputCodes)
{
    {
        CFakeEdit e;
        e.Number(1, "5", 10, 100, true);
        EXPECT_EQ(e.engine.ValidateInput(), 31);
        e.engine.SetValueText("50", 0);
        EXPECT_EQ(e.engine.ValidateInput(), 0);
    }
    {
        CFakeEdit e;
        e.Number(1, "12345", 2, 4, false);  // without numeric limits: lengths
        EXPECT_EQ(e.engine.ValidateInput(), 32);
        e.engine.SetValueText("1", 0);
        EXPECT_EQ(e.engine.ValidateInput(), 31);
    }
    {
        CFakeEdit e;
        e.Masked("#a9&#", 0);
        e.Caret(0);
        e.Type("1");
        EXPECT_EQ(e.engine.ValidateInput(), 19);
        EXPECT_EQ(e.engine.m_nErrorPos, 4);
        EXPECT_EQ(e.Shown(), "1  __");  // code 4, 5 and 6 positions become spaces, & stays
    }
    {
        CFakeEdit e;
        e.engine.EnableMask(FALSE);
        e.engine.SetLimits(3, 10, FALSE);
        e.engine.SetValueText("ab", 0);
        EXPECT_EQ(e.engine.ValidateInput(), 31);
    }
}

TEST(MaskEdit, PasteIsCheckedByKind)
{
    struct Case
    {
        bool masked;
        int kind;
        const char* mask;
        const char* value;
        int selStart, selEnd;
        const char* clip;
        const char* shown;
    };
    const Case cases[] = {
        {true, 1, "", "7", 1, 1, "12a", "7"},  // refused
        {true, 1, "", "7", 1, 1, "12", "712"},
        {true, 1, "", "7", 0, 1, "-3", "-3"},
        {false, 0, "", "abc", 1, 1, "xy", "xy"},  // unmasked: the whole text is replaced
        {true, 0, "###-#", "123-4", 0, 2, "98", "983-4"},
        {true, 0, "###-#", "123-4", 0, 2, "9x", "123-4"},   // a letter in a digit position
        {true, 0, "###-#", "123-4", 0, 2, "987", "123-4"},  // the length would change
        {true, 0, ">??", "AB", 0, 1, "c", "AB"},            // lower case into an upper-case position
        {true, 0, "##", "12", 0, 1, "\t3\r", "32"},         // tabs and returns are dropped
    };
    for (const Case& c : cases) {
        CFakeEdit e;
        if (c.kind == 0 && c.masked)
            e.Masked(c.mask, 0, c.value);
        else if (c.masked)
            e.Number(c.kind, c.value);
        else {
            e.engine.EnableMask(FALSE);
            e.engine.SetLimits(0, 100, FALSE);
            e.engine.SetValueText(c.value, 0);
        }
        e.site.bClip = true;
        e.site.clip = c.clip;
        e.Sel(c.selStart, c.selEnd);
        EXPECT_TRUE(e.engine.OnPaste());
        EXPECT_EQ(e.Shown(), c.shown) << c.clip;
    }
    CFakeEdit none;
    none.Masked("##", 0, "12");
    EXPECT_FALSE(none.engine.OnPaste());
}

TEST(MaskEdit, CtrlVGoesThroughTheUpdateCheck)
{
    CFakeEdit e;
    e.Number(1, "12");
    e.site.bClip = true;
    e.site.clip = "3x";
    e.Caret(2);
    e.Key('V', true);
    EXPECT_EQ(e.Shown(), "12");
    e.site.clip = "3";
    e.Key('V', true);
    EXPECT_EQ(e.Shown(), "123");
    EXPECT_EQ(e.engine.m_strText.str(), "123");
}

TEST(MaskEdit, CtrlZReachesBackOneChange)
{
    CFakeEdit e;
    e.Masked("###", 0, "123");
    e.Caret(0);
    e.Type("9");
    ASSERT_EQ(e.Shown(), "912");
    e.Key('Z', true);
    EXPECT_EQ(e.Shown(), "123");
    e.Key('Z', true);
    EXPECT_EQ(e.Shown(), "912");
}

TEST(MaskEdit, PasswordDisplayAndTyping)
{
    CFakeEdit e;
    e.engine.m_bPassword = TRUE;
    CString opts("*#");
    e.engine.SetDateTimeOptions(opts);
    e.engine.SetLimits(0, 8, FALSE);
    e.engine.SetValueText("abcde", 0);
    EXPECT_EQ(e.Shown(), "*#*#*");
    e.Caret(5);
    e.Type("fgh");
    EXPECT_EQ(e.engine.GetValueText().str(), "abcdefgh");
    e.Type("i");  // the limit
    EXPECT_EQ(e.engine.GetValueText().str(), "abcdefgh");
    e.Sel(1, 3);
    e.Type("XY");  // typing over a selection keeps the typed order
    EXPECT_EQ(e.engine.GetValueText().str(), "aXYdefgh");
    EXPECT_EQ(e.Shown(), "*#*#*#*#");

    CString empty;
    CFakeEdit star;
    star.engine.m_bPassword = TRUE;
    star.engine.SetDateTimeOptions(empty);
    EXPECT_EQ(empty.str(), "*");

    CFakeEdit digits;
    digits.engine.m_bPassword = TRUE;
    digits.engine.m_nCharFilter = 26;
    digits.engine.SetDateTimeOptions(empty);
    digits.engine.SetLimits(0, 8, FALSE);
    digits.Type("1a2");
    EXPECT_EQ(digits.engine.GetValueText().str(), "12");
}

TEST(MaskEdit, PasswordBackspaceOverASelectionRemovesItOnce)
{
    for (bool bWin32 : {true, false}) {
        CFakeEdit e;
        e.bCharAfterHandledKey = bWin32;
        e.engine.m_bPassword = TRUE;
        CString opts("*");
        e.engine.SetDateTimeOptions(opts);
        e.engine.SetLimits(0, 20, FALSE);
        e.engine.SetValueText("abcdef", 0);
        e.Sel(2, 4);
        e.Key(VK_BACK);
        EXPECT_EQ(e.engine.GetValueText().str(), "abef") << bWin32;
        EXPECT_EQ(e.CaretPos(), 2);
        e.Key(VK_BACK);  // a plain Backspace afterwards removes one character
        EXPECT_EQ(e.engine.GetValueText().str(), "aef") << bWin32;
        e.Caret(1);
        e.Key(VK_DELETE);
        EXPECT_EQ(e.engine.GetValueText().str(), "af") << bWin32;
        EXPECT_EQ(e.Shown(), "**");
    }
}

TEST(MaskEdit, ExpandExponent)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1.25e1", "12.5"},
        {"-1.5e3", "-1500"},
        {"1.5e-3", "0.0015"},
        {"3.14", "3.14"},
        {"2E2", "200"},
        {"1.0e0", "1"},
        {"-2.5e-1", "-0.25"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CMaskEditEngine::ExpandExponent(in).str(), out) << in;
}

TEST(MaskEdit, DelimitedTokens)
{
    EXPECT_EQ(CMaskEditEngine::GetDelimitedToken("Now,24", ",", 0).str(), "Now");
    EXPECT_EQ(CMaskEditEngine::GetDelimitedToken("Now,24", ",", 1).str(), "24");
    EXPECT_EQ(CMaskEditEngine::GetDelimitedToken("Now,24,", ",", 2).str(), "");
    EXPECT_EQ(CMaskEditEngine::GetDelimitedToken("", ",", 0).str(), "");
}

TEST(MaskEdit, UnmaskedTextIsLimitedByLength)
{
    CFakeEdit e;
    e.engine.SetInputMode(0);  // no mask text: the mask goes off
    EXPECT_FALSE(e.engine.m_bMaskEnabled);
    e.engine.SetLimits(0, 5, FALSE);
    e.engine.SetValueText("", 0);
    e.Type("abcdef");
    EXPECT_EQ(e.Shown(), "abcde");
}

}  // namespace
