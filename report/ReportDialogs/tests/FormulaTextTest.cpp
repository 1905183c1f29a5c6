// Guards the formula storage form: texts with Chinese words survive the
// round trip byte for byte, the direction words take the forms the ledger
// functions compare, and hostile storage texts (a trailing or short "~",
// non-hex digits, units the encoder never writes) decode without reading
// past the end or making bytes that were never there.
#include <gtest/gtest.h>

#include <string>

#include "FormulaText.h"

namespace {

TEST(FormulaText, RoundTripOfMixedTexts)
{
    struct R
    {
        const char* display;
        const char* storage;
    };
    const R cases[] = {
        {"QC(\"1001\",\"年\",\"借\",\"\",\"\")", "QC(\"1001\",\"~c4ea\",\"~bde8\",\"\",\"\")"},
        {"贷", "~b4fb"},
        {"FS(\"1001\",\"季\",\"贷\")+A1", "FS(\"1001\",\"~bcbe\",\"~b4fb\")+A1"},
        {"月", "~d4c2"},
        {"A1+B2*3", "A1+B2*3"},
        {"", ""},
        {"\x81\x30\x81\x30", "~8130~8130"},  // a four-byte character: two units
        {"x\x82\x35\x8f\x33y", "x~8235~8f33y"},
    };
    for (const R& r : cases) {
        EXPECT_EQ(EncodeFormulaText(r.display), CString(r.storage)) << r.storage;
        EXPECT_EQ(DecodeFormulaText(r.storage), CString(r.display)) << r.storage;
    }
}

TEST(FormulaText, HostileStorageTextsDecodeSafely)
{
    struct H
    {
        const char* storage;
        const char* display;
    };
    const H cases[] = {
        {"~", "~"},
        {"A~", "A~"},
        {"~12", "~12"},
        {"~bde", "~bde"},
        {"~zzzz", "~zzzz"},
        {"~bdeg", "~bdeg"},
        {"~0041", "~0041"},  // not a unit the encoder writes: kept as typed
        {"~0000x", "~0000x"},
        {"~BDE8", "借"},  // hex digits in either case
        {"~bde8~", "借~"},
        {"~~bde8", "~借"},
    };
    for (const H& h : cases)
        EXPECT_EQ(DecodeFormulaText(h.storage), CString(h.display)) << h.storage;
    // A raw double-byte character whose trail byte is "~" is copied whole.
    EXPECT_EQ(DecodeFormulaText("\x81\x7e"
                                "bde8"),
              CString("\x81\x7e"
                      "bde8"));
    EXPECT_EQ(DecodeFormulaText(nullptr), CString(""));
    EXPECT_EQ(EncodeFormulaText("\xbd"), CString("\xbd"));  // a lone lead byte at the end
}

TEST(FormulaText, HelpersOfTheFunctionDialogs)
{
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(HexDigitValue(static_cast<char>('0' + i)), i);
    EXPECT_EQ(HexDigitValue('a'), 10);
    EXPECT_EQ(HexDigitValue('F'), 15);
    EXPECT_EQ(HexDigitValue('g'), -1);
    EXPECT_EQ(ReplaceFirst("QC(<科目>,<科目>)", "<科目>", "\"%s\""), CString("QC(\"%s\",<科目>)"));
    EXPECT_EQ(ReplaceFirst("QC()", "<方向>", "x"), CString("QC()"));
    EXPECT_EQ(ReplaceFirst("abc", "", "x"), CString("abc"));
    CString code;
    EXPECT_TRUE(SplitCodeName("01 行政部", code));
    EXPECT_EQ(code, CString("01"));
    SplitCodeName("华东组", code);
    EXPECT_EQ(code, CString("华东组"));
}

}  // namespace
