// Guards the date and time side of the masked edit: masks that make the wrong
// fields, field rules that let an impossible value in, completion and
// validation that leave a wrong date, a stored date that opens as another,
// and the form's copy behaving like the grid's where it must differ.
#include <gtest/gtest.h>

#include "MaskEditFake.h"
#include "MxClock.h"

using masktest::CFakeEdit;

namespace {

// Each mask is applied with an empty value, so the shown text is the blank that the mask produces.
// Kind 3 goes with date masks, 4 with time masks and 5 with both. A field letter outside the kind
// stays as plain text, which is why the H in "Y.M.D H" under kind 3 appears as itself.
TEST(MaskEditDate, MasksMakeFieldsAndBlank)
{
    struct Case
    {
        const char* mask;
        int kind;
        // When this is false, a mask with a time gains " FM" and its blank gains " AM". A mask
        // that already ends in FM is left as it is.
        bool b24;
        const char* blank;
        const char* maskAfter;
    };
    // Masks that repeat a letter come back in a regular form with separators: "YMYD" becomes
    // "Y.M.D" and "HMH" becomes "H:T:S".
    const Case cases[] = {
        {"Y.M.D", 3, true, "__.__.__", "Y.M.D"},
        {"yy.m.d", 3, true, "____.__.__", "yy.m.d"},
        {"YMYD", 3, true, "__.__.__", "Y.M.D"},
        {"Y.M.D H:T", 5, false, "__.__.__ __:__ AM", "Y.M.D H:T FM"},
        {"YY-M-D H:T", 5, true, "____-__-__ __:__", "YY-M-D H:T"},
        {"H:T:S", 4, true, "__:__:__", "H:T:S"},
        {"H:T FM", 4, false, "__:__ AM", "H:T FM"},  // no second marker
        {"Y.M.D H", 3, true, "__.__.__ H", "Y.M.D H"},
        {"YY年M月D日", 5, true, "____年__月__日", "YY年M月D日"},
        {"HMH", 4, true, "__:__:__", "H:T:S"},
    };
    for (const Case& c : cases) {
        CFakeEdit e;
        e.Masked(c.mask, c.kind, "", c.b24);
        EXPECT_EQ(e.Shown(), c.blank) << c.mask;
        EXPECT_EQ(e.engine.m_strMask.str(), c.maskAfter) << c.mask;
        // A date or time mask keeps one position code more than the blank has bytes: "__.__.__" is
        // 8 bytes long and needs 9 codes. The count is in bytes, so a literal such as 年 adds more
        // than one.
        EXPECT_EQ(e.engine.m_pPosCodes.size(), std::string(c.blank).size() + 1) << c.mask;
    }
}

// A digit is judged together with the other digit of its field. Typing 3 into "_2" would make
// month 32, so it is refused, while 5 into "__" is accepted and left for completion on leaving the
// field. A refused character must change neither the text nor the caret.
TEST(MaskEditDate, FieldRulesWhileTyping)
{
    struct Case
    {
        const char* mask;
        int kind;
        bool b24;
        const char* text;
        int caret;
        const char* typed;
        const char* shown;
        // An accepted digit also carries the caret over a following literal: typing 2 at offset 4
        // of "03.1_.05" ends at 6, not at 5.
        int caretAfter;
    };
    const Case cases[] = {
        {"Y.M.D", 3, true, "03._2.05", 3, "3", "03._2.05", 3},  // month's first digit only 0 or 1
        {"Y.M.D", 3, true, "03._2.05", 3, "1", "03.12.05", 4},
        {"Y.M.D", 3, true, "03.1_.05", 4, "3", "03.1_.05", 4},  // at most 12
        {"Y.M.D", 3, true, "03.1_.05", 4, "2", "03.12.05", 6},
        {"Y.M.D", 3, true, "03.__.05", 3, "5", "03.5_.05", 4},  // nothing to compare yet
        {"Y.M.D", 3, true, "03.05._5", 6, "4", "03.05._5", 6},  // day's first digit 0 to 3
        {"Y.M.D", 3, true, "03.05.3_", 7, "2", "03.05.3_", 7},  // at most 31
        {"H:T", 4, true, "2_:00", 1, "4", "2_:00", 1},
        {"H:T", 4, true, "2_:00", 1, "3", "23:00", 3},
        {"H:T", 4, false, "1_:00 AM", 1, "3", "1_:00 AM", 1},  // 12-hour: at most 12
        {"H:T", 4, false, "1_:00 AM", 1, "2", "12:00 AM", 3},
        {"H:T", 4, true, "10:_0", 3, "7", "10:_0", 3},  // minutes' first digit 0 to 5
        {"H:T", 4, true, "_5:00", 0, "9", "95:00", 1},  // no rule at the very start
        {"H:T", 4, false, "10:00 AM", 6, "p", "10:00 PM", 6},
        {"H:T", 4, false, "10:00 AM", 6, "x", "10:00 AM", 6},
        {"YY.M.D", 3, true, "____.__.__", 0, "2003", "2003.__.__", 5},
        {"Y.M.D", 3, true, "03.12.05", 0, "a", "03.12.05", 0},
    };
    for (const Case& c : cases) {
        CFakeEdit e;
        e.Masked(c.mask, c.kind, "", c.b24);
        // Put overwrites the blank that Masked has just shown, so it has to come after it. It does
        // not move the selection, hence the separate Caret call.
        e.Put(c.text);
        e.Caret(c.caret);
        e.Type(c.typed);
        EXPECT_EQ(e.Shown(), c.shown) << c.mask << " " << c.text << " " << c.typed;
        EXPECT_EQ(e.CaretPos(), c.caretAfter) << c.mask << " " << c.text << " " << c.typed;
    }
}

// A key that takes the caret out of a field must leave two valid digits there. A lone digit moves
// right behind a zero, month 00 becomes 01, and a value that is too large keeps only its first
// digit, so month 25 becomes 02 and minute 75 becomes 07. A four-digit year is filled in place
// instead: "2_3_" becomes 2030.
TEST(MaskEditDate, LeavingAFieldCompletesIt)
{
    struct Case
    {
        const char* mask;
        const char* text;
        int caret;
        UINT key;
        const char* shown;
        int caretAfter;
    };
    const Case cases[] = {
        {"Y.M.D", "03.5_.07", 3, VK_LEFT, "03.05.07", 2},
        {"Y.M.D", "03._5.07", 3, VK_LEFT, "03.05.07", 2},
        {"Y.M.D", "03.00.07", 3, VK_LEFT, "03.01.07", 2},
        {"Y.M.D", "03.25.07", 3, VK_LEFT, "03.02.07", 2},
        {"Y.M.D", "03.05.7_", 7, VK_RIGHT, "03.05.07", 8},
        {"Y.M.D", "03.05.7_", 6, VK_RIGHT, "03.05.7_", 7},  // inside the text: plain caret move
        {"H:T", "10:75", 3, VK_LEFT, "10:07", 2},
        {"M.D.YY", "05.07.2_3_", 9, VK_RIGHT, "05.07.2030", 10},
    };
    for (const Case& c : cases) {
        CFakeEdit e;
        // The kind follows from the mask's first letter, so a new row for a time mask has to start
        // with H.
        e.Masked(c.mask, c.mask[0] == 'H' ? 4 : 3, "", true);
        e.Put(c.text);
        e.Caret(c.caret);
        e.Key(c.key);
        EXPECT_EQ(e.Shown(), c.shown) << c.text;
        EXPECT_EQ(e.CaretPos(), c.caretAfter) << c.text;
    }
}

// Neither key closes up the field here, unlike under a text mask, because a shifted digit would
// change its meaning. Backspace at 5 turns the 2 of month 12 into 0, and Delete at 3 then blanks
// the 1.
TEST(MaskEditDate, BackspaceWritesZeroDeleteWritesBlank)
{
    CFakeEdit e;
    e.Masked("Y.M.D", 3);
    e.Put("03.12.05");
    e.Caret(5);
    // The fake sends character 8 after this key even if the key handler used it, so the two calls
    // together must change just one digit.
    e.Key(VK_BACK);
    EXPECT_EQ(e.Shown(), "03.10.05");
    EXPECT_EQ(e.CaretPos(), 4);
    e.Caret(3);
    e.Key(VK_DELETE);
    EXPECT_EQ(e.Shown(), "03._0.05");

    CFakeEdit t;
    t.Masked("H:T", 4, "", false);
    t.Put("10:00 PM");
    t.Sel(0, 8);
    t.Key(VK_DELETE);
    EXPECT_EQ(t.Shown(), "__:__ PM");  // the marker stays
}

// Code 0 does not mean that the text was left alone: year 0000 becomes 2000 and half-filled fields
// are completed without a report. The reverse also holds, as 30 February gives code 22 but stays
// on display.
TEST(MaskEditDate, ValidateCorrectsAndReports)
{
    struct Case
    {
        const char* mask;
        int kind;
        const char* text;
        WORD code;
        const char* shown;
    };
    const Case cases[] = {
        {"YY.M.D", 3, "2003.02.30", 22, "2003.02.30"},
        {"YY.M.D", 3, "2003.13.05", 21, "2003.12.05"},
        {"YY.M.D", 3, "0000.05.07", 0, "2000.05.07"},
        {"YY.M.D", 3, "2003.5_.1_", 0, "2003.05.01"},  // digits are read, then rewritten right-aligned
        {"H:T:S", 4, "25:10:70", 25, "23:10:59"},
        {"H:T:S", 4, "23:_9:00", 0, "23:09:00"},
        {"Y.M.D", 3, "03.00.00", 22, "03.01.01"},
    };
    for (const Case& c : cases) {
        CFakeEdit e;
        e.Masked(c.mask, c.kind, "", true);
        e.Put(c.text);
        // The call both returns the code and rewrites the text, so the shown text is compared only
        // afterwards.
        EXPECT_EQ(e.engine.ValidateInput(), c.code) << c.text;
        EXPECT_EQ(e.Shown(), c.shown) << c.text;
    }
    CFakeEdit pos;
    pos.Masked("YY.M.D", 3, "", true);
    pos.Put("2003.13.05");
    pos.engine.ValidateInput();
    // Month 13 occupies offsets 5 and 6, so the reported position is the one just after the field.
    EXPECT_EQ(pos.engine.m_nErrorPos, 7);
}

// Values with slashes are read as month, day, year, whatever order the mask has. In "13/7/2003"
// the 13 is therefore an impossible month and opens as 01. In 12-hour mode, hour 14 opens as 02 PM
// and hour 0 as 12 AM.
TEST(MaskEditDate, StoredValuesOpenAsTheirDate)
{
    struct Case
    {
        const char* mask;
        int kind;
        bool b24;
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {"YY.M.D H:T:S", 5, true, "5/7/2003 14:05:09", "2003.05.07 14:05:09"},
        {"YY.M.D H:T:S", 5, false, "5/7/2003 14:05:09", "2003.05.07 02:05:09 PM"},
        {"YY.M.D H:T:S", 5, false, "5/7/2003 00:05:09", "2003.05.07 12:05:09 AM"},
        {"H:T:S", 4, true, "10:20:30", "10:20:30"},
        {"YY.M.D", 3, true, "13/7/2003", "2003.01.07"},
        // what the grid and hosts store: its own committed text, and y-m-d
        {"YY年M月D日", 5, true, "2003年08月19日", "2003年08月19日"},
        {"YY年M月D日", 5, true, "2003-08-19", "2003年08月19日"},
        {"YY-M-D H:T:S", 5, true, "2003-08-19 10:20:30", "2003-08-19 10:20:30"},
        {"YY-M-D H:T", 5, false, "2003-08-19 03:20 PM", "2003-08-19 03:20 PM"},
        {"Y.M.D", 3, true, "", "__.__.__"},
    };
    for (const Case& c : cases) {
        CFakeEdit e;
        e.Masked(c.mask, c.kind, c.value, c.b24);
        EXPECT_EQ(e.Shown(), c.shown) << c.mask << " " << c.value;
        // Under the grid's row the value is the displayed text itself, so an empty date reads back
        // as "__.__.__" and not as an empty string.
        EXPECT_EQ(e.engine.GetValueText().str(), c.shown);
        EXPECT_EQ(e.engine.ShownValue().str(), c.shown);
    }
}

TEST(MaskEditDate, NowFillsAnEmptyCellInTwelveHourMode)
{
    struct Case
    {
        WORD hour;
        const char* shown;
    };
    const Case cases[] = {{0, "2026-12-17 12:30 AM"}, {12, "2026-12-17 12:30 PM"}, {15, "2026-12-17 03:30 PM"}};
    for (const Case& c : cases) {
        // SYSTEMTIME has the day of the week before the day of the month: 4 is Thursday and 17 is
        // the date.
        SYSTEMTIME st{2026, 12, 4, 17, c.hour, 30, 0, 0};
        mx::SetClockForTest(&st);
        CFakeEdit e;
        // The cell starts as empty, and filling in the current time must clear this flag, as
        // checked below.
        e.engine.m_bCellEmpty = TRUE;
        e.engine.SetInputMode(5);
        CString empty;
        e.engine.SetDateTimeOptions(empty);
        e.engine.SetDefaultNow(TRUE);
        CString now("Now");
        e.engine.SetDateTimeOptions(now);
        e.engine.m_strMask = "YY-M-D H:T";
        e.engine.ApplyMask();
        e.engine.SetLimits(0, 1024, FALSE);
        e.engine.SetValueText("", 0);
        EXPECT_EQ(e.Shown(), c.shown) << c.hour;
        EXPECT_FALSE(e.engine.m_bCellEmpty);
        // The fixed time is removed before st goes out of scope, so that later code does not run
        // on it.
        mx::SetClockForTest(nullptr);
    }
    SYSTEMTIME st{2026, 12, 4, 17, 9, 5, 7, 0};
    mx::SetClockForTest(&st);
    CFakeEdit e;
    e.engine.m_b24Hour = TRUE;
    // FormatNow takes its mask and kind as arguments, so only the 24-hour flag is set here and no
    // mask is applied.
    EXPECT_EQ(e.engine.FormatNow("YY年M月D日 H:T:S", 5).str(), "2026年12月17日 09:05:07");
    EXPECT_EQ(e.engine.FormatNow("Y.M.D H", 3).str(), "26.12.17 H");
    mx::SetClockForTest(nullptr);
}

// A paste is taken whole or not at all, so a refused one leaves the old date intact. It is
// stricter than ValidateInput, which turns year 0000 into 2000 where a paste refuses it.
TEST(MaskEditDate, PasteChecksFieldRanges)
{
    struct Case
    {
        const char* clip;
        const char* shown;
    };
    const Case cases[] = {
        {"2003.05.07", "2003.05.07"},
        {"2003.13.07", "2001.01.01"},  // month out of range: refused
        {"0000.05.07", "2001.01.01"},
        {"2003-05-07", "2001.01.01"},  // the literals must stay
    };
    for (const Case& c : cases) {
        CFakeEdit e;
        e.Masked("YY.M.D", 3, "2001.01.01");
        e.site.bClip = true;
        e.site.clip = c.clip;
        // The selection covers all ten characters, so the pasted dates keep the text's length and
        // are judged on their content alone.
        e.Sel(0, 10);
        e.engine.OnPaste();
        EXPECT_EQ(e.Shown(), c.shown) << c.clip;
    }
}

// The form control's copy: its row of differences.
TEST(MaskEditFormRow, ColoursKindsAndDecimals)
{
    CFakeEdit grid(g_maskRowGrid), form(g_maskRowForm);
    EXPECT_EQ(grid.engine.m_crText, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(grid.engine.m_crBack, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(form.engine.m_crText, RGB(255, 0, 100));
    EXPECT_EQ(form.engine.m_crBack, RGB(125, 125, 250));

    grid.engine.SetInputMode(6);
    // Kind 1 is set first so that the ignored request for kind 6 has a known kind to leave in
    // place.
    form.engine.SetInputMode(1);
    form.engine.SetInputMode(6);
    EXPECT_EQ(grid.engine.m_nInputKind, 6);
    EXPECT_EQ(form.engine.m_nInputKind, 1);  // no currency kind

    CFakeEdit f(g_maskRowForm);
    f.Number(2);
    f.Type("1.255");
    EXPECT_EQ(f.Shown(), "1.255");  // no decimal-places check

    CFakeEdit m(g_maskRowForm);
    // The mask text must be in place before the mode is set, because no ApplyMask call follows.
    m.engine.m_strMask = "##-#";
    m.engine.SetInputMode(0);  // applies the mask at once
    EXPECT_EQ(m.Shown(), "__-_");
}

TEST(MaskEditFormRow, ValueEventsOnAcceptedChanges)
{
    CFakeEdit f(g_maskRowForm);
    f.Number(1, "7");
    EXPECT_TRUE(f.site.events.empty());  // the program's change fires nothing
    f.Caret(1);
    f.Type("2");
    f.Type("x");
    // The refused "x" adds no entry, so an invalid character raises neither event.
    EXPECT_EQ(f.site.events, (std::vector<std::string>{"changing 7>72", "changed 7>72"}));
    f.site.bRefuseChange = true;
    f.Type("3");
    EXPECT_EQ(f.Shown(), "72");
    // When the site refuses, the changing event is still the last one: the text returns to 72 and
    // no changed event follows.
    EXPECT_EQ(f.site.events.back(), "changing 72>723");

    CFakeEdit g(g_maskRowGrid);
    g.Number(1, "7");
    g.Caret(1);
    g.Type("2");
    EXPECT_TRUE(g.site.events.empty());
}

// The posted number is an arrow key's code giving the direction: Tab and Return post 39 like
// Right, Shift+Tab posts 37 like Left. Left and Right do so only at the text's ends, 0 and 2 for
// "ab". In a multi-line edit, Return becomes a character for the edit itself.
TEST(MaskEditFormRow, FocusMovesArePosted)
{
    struct Case
    {
        UINT key;
        bool shift;
        int caret;
        bool multiLine;
        int caretLine, lineCount;
        const char* sent;
    };
    const Case cases[] = {
        {VK_TAB, false, 1, false, 0, 1, "post 1035 39"},
        {VK_TAB, true, 1, false, 0, 1, "post 1035 37"},
        {VK_RETURN, false, 1, false, 0, 1, "post 1035 39"},
        {VK_RETURN, false, 1, true, 0, 2, "char 13"},
        {VK_LEFT, false, 0, false, 0, 1, "post 1035 37"},
        {VK_RIGHT, false, 2, false, 0, 1, "post 1035 39"},
        {VK_UP, false, 1, false, 0, 1, "post 1035 38"},
        {VK_DOWN, false, 1, false, 0, 1, "post 1035 40"},
        {VK_DOWN, false, 1, true, 0, 2, "key 40"},
        {VK_PRIOR, false, 1, false, 0, 1, "key 33"},
    };
    for (const Case& c : cases) {
        CFakeEdit f(g_maskRowForm);
        f.engine.EnableMask(FALSE);
        f.engine.SetLimits(0, 10, FALSE);
        f.engine.SetValueText("ab", 0);
        f.site.bMultiLine = c.multiLine;
        f.site.nCaretLine = c.caretLine;
        f.site.nLineCount = c.lineCount;
        f.Caret(c.caret);
        f.Key(c.key, false, c.shift);
        // One key must cause exactly one message, and the assert also protects the read of the
        // first entry below.
        ASSERT_EQ(f.site.parent.size(), 1u) << c.key;
        EXPECT_EQ(f.site.parent[0], c.sent) << c.key;
    }
}

// The form's value does not depend on the mask's layout: dates come back as month/day/year and
// times on the 24-hour clock. Under "Y.M.D" the year shows only two digits, yet 1960 and 2003 both
// return with their century.
TEST(MaskEditFormRow, DateValuesAreMonthDayYearTexts)
{
    struct Case
    {
        const char* mask;
        int kind;
        bool b24;
        const char* value;
        const char* text;
    };
    const Case cases[] = {
        {"YY.M.D H:T:S", 5, true, "05/07/2003 14:05:09", "05/07/2003 14:05:09"},
        {"Y.M.D", 3, true, "05/07/2003", "05/07/2003"},
        {"Y.M.D", 3, true, "05/07/1960", "05/07/1960"},
        {"H:T:S", 4, true, "14:05:09", "14:05:09"},
        {"H:T:S", 4, false, "14:05:09", "14:05:09"},
        {"H:T:S", 4, false, "00:05:09", "00:05:09"},
        {"YY-M-D", 3, true, "2003-05-07", "05/07/2003"},
    };
    for (const Case& c : cases) {
        CFakeEdit f(g_maskRowForm);
        f.engine.m_strMask = c.mask;
        CString opts(c.b24 ? "24" : "");
        // The options come before the mode here, the reverse of the grid's order in Masked,
        // because this row applies the mask as soon as the mode is set.
        f.engine.SetDateTimeOptions(opts);
        f.engine.SetInputMode(c.kind);
        f.engine.SetValueText(c.value, 0);
        EXPECT_EQ(f.engine.GetValueText().str(), c.text) << c.mask << " " << c.value;
    }
}

}  // namespace
