// Guards the printer's stored settings against values lost or mixed up on
// the way to the registry and back, and against a damaged "Print Settings"
// text being taken for settings.
#include "FormPrinterTestSupport.h"

#include <cctype>
#include <vector>

namespace {

using namespace fptest;

// The helpers use the registry calls directly, so a save and a load that are wrong in the same way
// cannot cover for each other.
class SettingsStore : public CFormPrinterTest
{
protected:
    // Creates the key when it is absent. A failed ASSERT returns from this helper only; the
    // calling test runs on.
    static void PutText(const char* key, const char* name, const std::string& text)
    {
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
                  ERROR_SUCCESS);
        // REG_SZ data counts its closing zero, hence size() + 1.
        RegSetValueEx(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1));
        RegCloseKey(h);
    }
    // The result in out counts only when this returns true: a missing key, a missing value,
    // another type or another length all give false.
    static bool ReadDword(const char* name, DWORD* out)
    {
        HKEY h = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, FPRINT_MODULE_KEY, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return false;
        // size goes in as the room available and comes back as the length stored, so it can be
        // checked after the call.
        DWORD type = 0, size = sizeof *out;
        const bool ok = RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<BYTE*>(out), &size) == ERROR_SUCCESS &&
                        type == REG_DWORD && size == 4;
        RegCloseKey(h);
        return ok;
    }
};

// The numbers all differ from one another, so two values stored under each other's names show up
// in the comparison.
CFormPrintSettings Distinct()
{
    CFormPrintSettings s;
    s.bPortrait = FALSE;
    s.nPaperSize = 11;
    s.bPageLine = TRUE;
    s.bSepLine = TRUE;
    s.nPageLineWidth = 77;
    s.nSepLineWidth = 33;
    s.bAlignLeft = FALSE;
    s.nMarginLeft = 101;
    s.nMarginTop = 102;
    s.nMarginRight = 103;
    s.nMarginBottom = 104;
    return s;
}

}  // namespace

// Eleven values come from the settings and two, paperwidth and paperheight, from the right and
// bottom of the page. The stored names are checked first, then the way back through
// LoadModuleSettings.
TEST_F(SettingsStore, TheThirteenValuesRoundTrip)
{
    CFormPrintPage page;
    page.right = 1990;
    page.bottom = 2870;
    mx::fprint::SaveModuleSettings(Distinct(), page);
    const struct
    {
        const char* name;
        DWORD value;
    } stored[] = {{"orientation", 0}, {"papersize", 11}, {"PrintPageLine", 1}, {"PrintSepLine", 1}, {"paperwidth", 1990}, {"paperheight", 2870}, {"PageLineWidth", 77}, {"SepLineWidth", 33}, {"AlignLeft", 0}, {"Marginleft", 101}, {"Margintop", 102}, {"Marginright", 103}, {"Marginbottom", 104}};
    for (const auto& v : stored) {
        // 0xDEAD equals none of the expected values, so a read that leaves got untouched fails the
        // comparison too.
        DWORD got = 0xDEAD;
        EXPECT_TRUE(ReadDword(v.name, &got)) << v.name;
        EXPECT_EQ(got, v.value) << v.name;
    }
    CFormPrintSettings back;
    CFormPrintPage backPage;
    mx::fprint::LoadModuleSettings(back, backPage);
    const CFormPrintSettings want = Distinct();
    // Only the eleven stored settings are listed, as numbers in a vector, so that one comparison
    // covers them and a failure prints both sides. A setting newly stored in the registry has to
    // be added here and in the table above.
    const auto fields = [](const CFormPrintSettings& x) {
        return std::vector<LONG>{x.bPortrait, x.nPaperSize, x.bPageLine, x.bSepLine,
                                 x.nPageLineWidth, x.nSepLineWidth, x.bAlignLeft, x.nMarginLeft,
                                 x.nMarginTop, x.nMarginRight, x.nMarginBottom};
    };
    EXPECT_EQ(fields(back), fields(want));
    EXPECT_EQ(backPage.right, 1990);
    EXPECT_EQ(backPage.bottom, 2870);
}

TEST_F(SettingsStore, MissingOrMistypedValuesKeepTheDefaults)
{
    // PutText creates the key as well, so opening it succeeds and each value has to fall back to
    // its default by itself.
    PutText(FPRINT_MODULE_KEY, "Marginleft", "55");  // a text, not a DWORD
    CFormPrintSettings s;
    CFormPrintPage page;
    mx::fprint::LoadModuleSettings(s, page);
    EXPECT_EQ(s.nMarginLeft, 0);
    EXPECT_EQ(s.nPaperSize, 9);
    EXPECT_EQ(s.nPageLineWidth, 50);
    EXPECT_TRUE(s.bPortrait);
    EXPECT_EQ(page.right, 2100);
}

// Settings are loaded when a component is made and saved when it is destroyed. Objects alive
// together share one place in the registry, so each save replaces the one before.
TEST_F(SettingsStore, TheObjectReadsWhenMadeAndWritesWhenGone)
{
    CVoucherHost host(1);
    {
        Component first(mx::fprint::SecondBuildProfile());
        Component second(mx::fprint::SecondBuildProfile());
        // Both objects exist before either margin is set, so neither can have loaded the other's
        // value.
        first->Engine()->m_set.nMarginTop = 11;
        second->Engine()->m_set.nMarginTop = 22;
    }  // second goes first, first last: the last one wins
    DWORD top = 0;
    ASSERT_TRUE(ReadDword("Margintop", &top));
    EXPECT_EQ(top, 11u);
    Component again(mx::fprint::SecondBuildProfile());
    EXPECT_EQ(again->Engine()->m_set.nMarginTop, 11);
}

// The first build keeps its settings as one text of hex digits, two to a byte: 208 digits are 104
// bytes. Byte offsets therefore double to become positions in the text.
TEST_F(SettingsStore, FirstBuildBlockRoundTrip)
{
    CFormPrintSettings s;
    CFormPrintPage page;
    mx::fprint::FirstBuildDefaults(s, page);
    EXPECT_EQ(s.nPaperSize, 256);
    s.bPortrait = FALSE;
    s.bPageLine = s.bMoneyLine = s.bCompanyName = TRUE;
    s.nMarginLeft = 12;
    s.nMarginBottom = 34;
    s.nHostKind = 17;
    s.nPageLineWidth = 60;
    s.nSepLineWidth = 70;
    page.right = 2159;
    page.bottom = 2794;
    page.nLastPage = page.nPageCount = 3;
    const std::string text = mx::fprint::EncodeFirstBlock(s, page);
    ASSERT_EQ(text.size(), 208u);
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // The layout: paper code at byte 28, host kind at byte 92, little-endian.
    EXPECT_EQ(text.substr(56, 8), "00010000");
    // Byte 92 is digit 184, and 17 is 0x11, so the low byte comes first as 11 followed by three
    // zero bytes. Likewise the paper code 256, 0x100, reads 00 01 00 00 at digit 56.
    EXPECT_EQ(text.substr(184, 8), "11000000");
    EXPECT_EQ(text.substr(8, 8), "00000000");  // top of the page area
    // Lower-case digits read as well.
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& t : {text, lower}) {
        CFormPrintSettings back;
        CFormPrintPage backPage;
        ASSERT_TRUE(mx::fprint::DecodeFirstBlock(t, back, backPage));
        // Encoding the decoded values again compares everything the block holds without naming
        // each field. The lower-case text must also come back in capitals, since the encoder
        // writes those.
        EXPECT_EQ(mx::fprint::EncodeFirstBlock(back, backPage), text);
        EXPECT_EQ(back.nHostKind, 17);
        EXPECT_FALSE(back.bPortrait);
        EXPECT_EQ(backPage.right, 2159);
    }
    // Through the registry: taken, with the binding width and spacing cleared.
    mx::fprint::SaveFirstSettings(s, page);
    CFormPrintSettings loaded;
    CFormPrintPage loadedPage;
    mx::fprint::FirstBuildDefaults(loaded, loadedPage);
    mx::fprint::LoadFirstSettings(loaded, loadedPage);
    EXPECT_TRUE(loaded.bMoneyLine);
    EXPECT_EQ(loaded.nMarginBottom, 34);
    // 60 and 70 were set before saving. LoadModuleSettings, by contrast, gives back the widths it
    // was stored with, 77 and 33 in the test above.
    EXPECT_EQ(loaded.nPageLineWidth, 0);
    EXPECT_EQ(loaded.nSepLineWidth, 0);
}

// Damaged text must be refused as a whole, both by the decoder and on the way through the
// registry, with no field taken from the part that still reads well.
TEST_F(SettingsStore, ADamagedBlockLeavesTheDefaults)
{
    CFormPrintSettings s;
    CFormPrintPage page;
    mx::fprint::FirstBuildDefaults(s, page);
    // 99 differs from the default 0, so a margin taken from any damaged copy of this block would
    // be seen.
    s.nMarginLeft = 99;
    const std::string good = mx::fprint::EncodeFirstBlock(s, page);
    std::string gbInside = good;
    // The character's two bytes replace two digits, so the length stays 208 and only the check of
    // the digits can refuse the text.
    gbInside.replace(100, 2, "编");  // a GB18030 character in place of two digits
    // Some texts have good digits but a wrong length, such as 207, 209 or 416; others keep the 208
    // and hold one bad character. Neither check alone would refuse them all.
    const struct
    {
        const char* name;
        std::string text;
    } hostile[] = {
        {"207 digits", good.substr(0, 207)},
        {"209 digits", good + "0"},
        {"a letter that is no digit", good.substr(0, 100) + "G" + good.substr(101)},
        {"a blank", good.substr(0, 10) + " " + good.substr(11)},
        {"a Chinese character", gbInside},
        {"empty", ""},
        {"416 digits", good + good},
    };
    for (const auto& h : hostile) {
        CFormPrintSettings back;
        CFormPrintPage backPage;
        mx::fprint::FirstBuildDefaults(back, backPage);
        EXPECT_FALSE(mx::fprint::DecodeFirstBlock(h.text, back, backPage)) << h.name;
        PutText(FPRINT_FIRST_KEY, FPRINT_FIRST_VALUE, h.text);
        // back is the same object the failed decode was given, so the defaults expected below also
        // show that neither call left a margin or paper code half read.
        mx::fprint::LoadFirstSettings(back, backPage);
        EXPECT_EQ(back.nMarginLeft, 0) << h.name;
        EXPECT_EQ(back.nPaperSize, 256) << h.name;
    }
    // No key at all: nothing read, and nothing created by reading.
    RegDeleteKey(HKEY_LOCAL_MACHINE, FPRINT_FIRST_KEY);
    CFormPrintSettings none;
    CFormPrintPage nonePage;
    mx::fprint::FirstBuildDefaults(none, nonePage);
    mx::fprint::LoadFirstSettings(none, nonePage);
    EXPECT_EQ(none.nPaperSize, 256);
    HKEY h = nullptr;
    // RegOpenKeyEx does not create a key, unlike RegCreateKeyEx, so this look at the registry
    // cannot itself bring back what was deleted.
    EXPECT_NE(RegOpenKeyEx(HKEY_LOCAL_MACHINE, FPRINT_FIRST_KEY, 0, KEY_READ, &h), ERROR_SUCCESS);
}
