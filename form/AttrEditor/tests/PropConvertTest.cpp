// Guards against value texts of the property list read or written wrongly
// (list items, colours, font descriptions, dates, leading zeros) and
// keystroke filters or commit checks that let a bad number in or keep a
// good one out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "PropEditorCtrl.h"
#include "PropEditorKindsInt.h"

namespace {

PropItemInfo Row(BYTE kind)
{
    PropItemInfo r{};
    r.byKind = kind;
    r.lMaxLen = -1;
    return r;
}

CY Cy(long long v)
{
    CY c;
    c.int64 = v;
    return c;
}

}  // namespace

TEST(PropConvert, ListItemsColoursAndZeros)
{
    struct ListCase
    {
        const char* list;
        int n;
        const char* item;
    };
    const ListCase lists[] = {
        {"X;Y;Z", 2, "Z"},
        {"X;Y;Z", 5, ""},
        {"X;Y;Z;", 0, "X"},
        {"X;;Z", 2, ""},  // ends at its first empty item
        {"男;女", 1, "女"},
        {"", 0, ""},
        {nullptr, 0, ""},
    };
    for (const ListCase& k : lists)
        EXPECT_STREQ(CPropEditorCtrl::GetListItem(k.list, ';', k.n), k.item) << (k.list ? k.list : "(null)") << k.n;

    struct ColorCase
    {
        const char* text;
        COLORREF color;
    };
    const ColorCase colors[] = {
        {"RGB(255,0,0)", RGB(255, 0, 0)},
        {"RGB(1,2,3)", RGB(1, 2, 3)},
        {"anything(10,20,30)", RGB(10, 20, 30)},
        {"RGB(256,257,-1)", RGB(0, 1, 255)},  // the low byte of each
        {"RGB(1,2)", static_cast<COLORREF>(-1)},
        {"红色", static_cast<COLORREF>(-1)},
        {"", static_cast<COLORREF>(-1)},
    };
    for (const ColorCase& k : colors)
        EXPECT_EQ(CPropEditorCtrl::TextToColor(k.text), k.color) << k.text;
    EXPECT_STREQ(CPropEditorCtrl::ColorToText(RGB(12, 34, 56)), "RGB(12,34,56)");

    struct ZeroCase
    {
        const char* in;
        const char* out;
    };
    const ZeroCase zeros[] = {{"00012.50", "12.50"}, {"0.00", "0.00"}, {"0", "0"}, {"000", "0"}, {"0.5", "0.5"}, {"12", "12"}, {"", ""}};
    for (const ZeroCase& k : zeros)
        EXPECT_STREQ(StripLeadingZeros(k.in), k.out) << k.in;
}

TEST(PropConvert, FontDescriptionsAndDates)
{
    LOGFONT lf{};
    lf.lfHeight = -16;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = 134;
    std::strcpy(lf.lfFaceName, "楷体");
    const CString desc = CPropEditorCtrl::FontToText(lf) + CPropEditorCtrl::ColorToText(RGB(0, 0, 255));
    EXPECT_STREQ(desc, "-16,0,0,0,700,1,0,0,134,0,0,0,0,楷体,RGB(0,0,255)");
    LOGFONT back;
    COLORREF cr = 0;
    CPropEditorCtrl::DescriptionToFont(desc, &back, &cr);
    EXPECT_EQ(back.lfHeight, -16);
    EXPECT_EQ(back.lfWeight, 700);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(back.lfCharSet, 134);
    EXPECT_STREQ(back.lfFaceName, "楷体");
    EXPECT_EQ(cr, RGB(0, 0, 255));

    // Without "RGB" the colour is the window text colour; a long face is cut.
    CPropEditorCtrl::DescriptionToFont("12,0,0,0,400,0,0,0,0,0,0,0,0,宋体,", &back, &cr);
    EXPECT_EQ(cr, GetSysColor(COLOR_WINDOWTEXT));
    CPropEditorCtrl::TextToFont("1,2,3", &back);
    EXPECT_EQ(back.lfEscapement, 3);
    EXPECT_STREQ(back.lfFaceName, "");
    const std::string longFace(40, 'A');
    CPropEditorCtrl::TextToFont(("0,0,0,0,0,0,0,0,0,0,0,0,0," + longFace + ",").c_str(), &back);
    EXPECT_EQ(std::strlen(back.lfFaceName), 31u);

    // Days below 10 get a zero, so characters 8-9 are the day.
    const CString d = CPropEditorCtrl::DateToText(2001, 5, 3);
    EXPECT_STREQ(d, "2001-05-03");
    EXPECT_EQ(std::atoi(d.Mid(8, 2)), 3);
}

TEST(PropConvert, KeystrokeFilterTable)
{
    PropItemInfo text = Row(PIK_TEXT);
    text.lMaxLen = 4;
    PropItemInfo digits = Row(PIK_TEXT);
    digits.dwFlags = PIF_DIGITSONLY;
    PropItemInfo integer = Row(PIK_INTEGER);
    integer.lMin = -100;
    integer.lMax = 100;
    PropItemInfo money = Row(PIK_MONEY);
    money.cyMin = Cy(0);
    money.cyMax = Cy(1000000LL * 10000);
    PropItemInfo signedMoney = money;
    signedMoney.cyMin = Cy(-1000000LL * 10000);
    PropItemInfo real = Row(PIK_REAL);
    real.dMin = -100;
    real.dMax = 100;
    PropItemInfo list = Row(PIK_LIST);
    const char lead = static_cast<char>(0xD6);  // first byte of "中"

    struct Case
    {
        const char* what;
        const PropItemInfo* item;
        const char* text;
        int selStart, selEnd;
        char ch;
        bool accepted;
    };
    const Case cases[] = {
        {"text under the limit", &text, "abc", 3, 3, 'd', true},
        {"text: a fifth byte", &text, "abcd", 4, 4, 'e', false},
        {"text: a lead byte at length 3", &text, "abc", 3, 3, lead, false},
        {"text: a lead byte at length 2", &text, "ab", 2, 2, lead, true},
        {"text: typing over the selection", &text, "abcd", 0, 4, 'x', true},
        {"digits only: a digit", &digits, "12", 2, 2, '3', true},
        {"digits only: a letter", &digits, "12", 2, 2, 'a', false},
        {"integer: a digit", &integer, "1", 1, 1, '2', true},
        {"integer: minus first", &integer, "", 0, 0, '-', true},
        {"integer: minus not first", &integer, "5", 1, 1, '-', false},
        {"integer: above the range", &integer, "10", 2, 2, '1', false},
        {"integer: below the range", &integer, "-10", 3, 3, '1', false},
        {"integer: a point", &integer, "1", 1, 1, '.', false},
        {"money: two decimals", &money, "12.5", 4, 4, '0', true},
        {"money: a third decimal", &money, "12.50", 5, 5, '1', false},
        {"money: a second point", &money, "12.5", 4, 4, '.', false},
        {"money: minus below the least", &money, "", 0, 0, '-', true},  // "-" alone passes
        {"money: -5 below the least", &money, "-", 1, 1, '5', false},
        {"money: -5 in range", &signedMoney, "-", 1, 1, '5', true},
        {"money: above the greatest", &money, "1000000", 7, 7, '0', false},
        {"money: at the greatest", &money, "100000", 6, 6, '0', true},
        {"money: a letter", &money, "1", 1, 1, 'a', false},
        {"real: 1e-5 step 1", &real, "", 0, 0, '1', true},
        {"real: 1e-5 step 2", &real, "1", 1, 1, 'e', true},
        {"real: 1e-5 step 3", &real, "1e", 2, 2, '-', true},
        {"real: 1e-5 step 4", &real, "1e-", 3, 3, '5', true},
        {"real: e first", &real, "", 0, 0, 'e', false},
        {"real: e after 0.", &real, "0.", 2, 2, 'e', false},
        {"real: a second e", &real, "1e5", 3, 3, 'E', false},
        {"real: point after e", &real, "1e", 2, 2, '.', false},
        {"real: plus in the middle", &real, "12", 1, 1, '+', false},
        {"real: above the greatest", &real, "10", 2, 2, '1', false},
        {"real: a tiny value", &real, "1e-4", 4, 4, '0', false},  // 1e-40 is below FLT_MIN
        {"list: any key", &list, "", 0, 0, 'z', true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CPropEditorCtrl::FilterAccepts(*k.item, k.text, k.selStart, k.selEnd, k.ch), k.accepted) << k.what;
}

TEST(PropConvert, CommittedNumberTexts)
{
    struct Case
    {
        BYTE kind;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {PIK_INTEGER, "", true},
        {PIK_INTEGER, "-12", true},
        {PIK_INTEGER, "-", true},
        {PIK_INTEGER, "1-2", false},
        {PIK_INTEGER, "2147483647", true},
        {PIK_INTEGER, "2147483648", false},
        {PIK_INTEGER, "-2147483648", true},
        {PIK_INTEGER, "99999999999", false},
        {PIK_INTEGER, "1.5", false},
        {PIK_REAL, "1.5e-3", true},
        {PIK_REAL, "-1E5", true},
        {PIK_REAL, "1e+5", true},
        {PIK_REAL, "+2", true},
        {PIK_REAL, ".e5", false},
        {PIK_REAL, "-0.E1", false},
        {PIK_REAL, "1.2.3", false},
        {PIK_REAL, "1e5e", false},
        {PIK_REAL, "e5", false},
        {PIK_REAL, "1e5.1", false},
        {PIK_REAL, "1e39", false},
        {PIK_REAL, "1e-39", false},
        {PIK_REAL, "0", true},
        {PIK_MONEY, "12.50", true},
        {PIK_MONEY, "12,50", false},
        {PIK_TEXT, "any text", true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CPropEditorCtrl::NumberTextValid(k.kind, k.text), k.valid) << int(k.kind) << " " << k.text;
}
