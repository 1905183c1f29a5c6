// Guards what an edit cell shows outside editing (password patterns,
// separators, the currency-like form, dates laid out by masks) and the
// date reader of the form's cells.
#include <gtest/gtest.h>

#include "EditCell.h"
#include "OleDateTime.h"
#include "TableCtrl.h"

TEST(EditFormat, FormatDisplay)
{
    struct Case
    {
        const char* name;
        BYTE type;
        DWORD style;
        const char* mask;
        const char* def;
        const char* content;
        const char* expect;
    };
    const Case cases[] = {
        {"empty", CELLTYPE_FLOAT, CELLSTYLE_THOUSANDS, "", "", "", ""},
        {"text as is", CELLTYPE_TEXT, CELLSTYLE_THOUSANDS, "", "", "1234567", "1234567"},
        {"integer as is", CELLTYPE_INTEGER, CELLSTYLE_CURRENCY, "", "", "1234567", "1234567"},
        {"thousands", CELLTYPE_FLOAT, CELLSTYLE_THOUSANDS, "", "", "1234567.5", "1,234,567.5"},
        {"thousands negative", CELLTYPE_FLOAT, CELLSTYLE_THOUSANDS, "", "", "-123456", "-123,456"},
        {"thousands short negative", CELLTYPE_FLOAT, CELLSTYLE_THOUSANDS, "", "", "-123", "-123"},
        {"thousands three digits", CELLTYPE_FLOAT, CELLSTYLE_THOUSANDS, "", "", "123.456789", "123.456789"},
        {"currency-like", CELLTYPE_FLOAT, CELLSTYLE_CURRENCY, "", "", "1234.5", "1,234.50"},
        {"currency-like prefix", CELLTYPE_FLOAT, CELLSTYLE_CURRENCY | CELLSTYLE_THOUSANDS, "￥", "", "-1234567.456", "￥-1,234,567.46"},
        {"currency-like letters", CELLTYPE_FLOAT, CELLSTYLE_CURRENCY, "", "", "abc", "0.00"},
        {"password default", CELLTYPE_TEXT, CELLSTYLE_PASSWORD, "", "", "abc", "***"},
        {"password hash", CELLTYPE_TEXT, CELLSTYLE_PASSWORD, "", "#", "abc", "###"},
        {"password pattern", CELLTYPE_TEXT, CELLSTYLE_PASSWORD, "", "xy", "abcde", "xyxyx"},
        {"password of a date", CELLTYPE_DATE, CELLSTYLE_PASSWORD, "", "", "2003-5-7", "********"},
        {"password never half a character", CELLTYPE_TEXT, CELLSTYLE_PASSWORD, "", "密", "abc", "密"},
        {"date Y.M.D", CELLTYPE_DATE, 0, "Y.M.D", "", "2003-5-7", "03.05.07"},
        {"date YY-M-D", CELLTYPE_DATE, 0, "YY-M-D", "", "2003-5-7", "2003-05-07"},
        {"date lower-case letters", CELLTYPE_DATE, 0, "yy/m/d", "", "2003-5-7", "2003/05/07"},
        {"date empty mask", CELLTYPE_DATE, 0, "", "", "2003-5-7", "03.05.07"},
        {"date Chinese literals", CELLTYPE_DATE, 0, "YY年M月D日", "", "2003-5-7", "2003年05月07日"},
        {"date trail byte Y is no field", CELLTYPE_DATE, 0, "YY\x81\x59M", "", "2003-5-7", "2003\x81\x59"
                                                                                           "05"},
        {"date four-byte literal", CELLTYPE_DATE, 0, "YY\x95\x32\x82\x36M", "", "2003-5-7", "2003\x95\x32\x82\x36"
                                                                                            "05"},
        {"password four-byte pattern", CELLTYPE_TEXT, CELLSTYLE_PASSWORD, "", "\x95\x32\x82\x36", "abcdef", "\x95\x32\x82\x36"},
        {"date escaped letter", CELLTYPE_DATE, 0, "\\YY.M", "", "2003-5-7", "Y03.05"},
        {"date FM literals", CELLTYPE_DATE, 0, "YY FM", "", "2003-5-7", "2003 F05"},
        {"date impossible", CELLTYPE_DATE, 0, "Y.M.D", "", "2003-13-05", ""},
        {"date unreadable", CELLTYPE_DATE, 0, "Y.M.D", "", "xyz", ""},
        {"time 12-hour", CELLTYPE_TIME, 0, "", "", "2003-5-7 14:05:09", "02:05:09 PM"},
        {"time midnight", CELLTYPE_TIME, 0, "", "", "2003-5-7", "12:00:00 AM"},
        {"time noon", CELLTYPE_TIME, 0, "", "", "2003-5-7 12:30:00", "12:30:00 PM"},
        {"time 24-hour", CELLTYPE_TIME, 0, "", "24", "2003-5-7 14:05:09", "14:05:09"},
        {"time 24-hour midnight", CELLTYPE_TIME, 0, "", "24", "2003-5-7", "00:00:00"},
        {"date and time FM", CELLTYPE_DATETIME, 0, "YY-M-D H:T FM", "24", "2003-5-7 9:05:00", "2003-05-07 09:05 AM"},
        {"date and time default", CELLTYPE_DATETIME, 0, "", "", "2003-5-7 23:59:58", "03.05.07/11:59:58 PM"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CEditCell c(nullptr, 1, k.content, CRect(0, 0, 10, 10));
        c.m_dwPrint = (c.m_dwPrint & ~CELLPRINT_DATATYPE) | k.type;
        c.m_dwStyle = k.style;
        c.m_sMask = k.mask;
        c.m_sDefault = k.def;
        EXPECT_EQ(c.FormatDisplay(), k.expect);
        EXPECT_EQ(c.GetContent(CCO_EDIT_DISPLAY), k.expect);
        EXPECT_EQ(c.m_sContent, k.content);
    }
}

TEST(EditFormat, PasswordFillsInItsDefault)
{
    CEditCell c(nullptr, 1, "abc", CRect(0, 0, 10, 10));
    c.m_dwStyle = CELLSTYLE_PASSWORD;
    c.FormatDisplay();
    EXPECT_EQ(c.m_sDefault, "*");
}

TEST(EditFormat, DateTemplateCodes)
{
    CEditCell c(nullptr, 1, "", CRect(0, 0, 10, 10));
    c.m_dwPrint = (c.m_dwPrint & ~CELLPRINT_DATATYPE) | CELLTYPE_DATETIME;
    c.m_sMask = "YY-M H FM";
    CString t;
    std::vector<BYTE> codes;
    BOOL b24 = TRUE;
    c.BuildDateTimeTemplate(t, codes, b24);
    EXPECT_FALSE(b24);
    // The appended " FM" makes a second AM/PM position and a literal M.
    EXPECT_EQ(t, "____-__ __ AM AM");
    const std::vector<BYTE> expect = {8, 8, 8, 8, 15, 9, 9, 15, 11, 11, 15, 14, 15, 15, 14, 15};
    EXPECT_EQ(codes, expect);
    EXPECT_EQ(c.m_sMask, "YY-M H FM");
}

TEST(EditFormat, ParseCellDateTime)
{
    struct Case
    {
        const char* text;
        BOOL ok;
        int y, mo, d, h, mi, s;
    };
    const Case cases[] = {
        {"2003-5-7", TRUE, 2003, 5, 7, 0, 0, 0},
        {"2003-05-07 14:05:09", TRUE, 2003, 5, 7, 14, 5, 9},
        {"5/7/2003 8:30", TRUE, 2003, 5, 7, 8, 30, 0},
        {"2003.5.7 23:59:59", TRUE, 2003, 5, 7, 23, 59, 59},
        {"2003-13-05", FALSE, 0, 0, 0, 0, 0, 0},
        {"2003-2-30", FALSE, 0, 0, 0, 0, 0, 0},
        {"2003-2-0", FALSE, 0, 0, 0, 0, 0, 0},
        {"3000-1-1", FALSE, 0, 0, 0, 0, 0, 0},
        {"2999-12-31", TRUE, 2999, 12, 31, 0, 0, 0},
        {"2003-5-7 24:00:00", FALSE, 0, 0, 0, 0, 0, 0},
        {"2003-5-7 10:60:00", FALSE, 0, 0, 0, 0, 0, 0},
        {"2003-5-7 10:00:60", FALSE, 0, 0, 0, 0, 0, 0},
        {"-5-7", FALSE, 0, 0, 0, 0, 0, 0},
        {"2004-2-29", TRUE, 2004, 2, 29, 0, 0, 0},
        {"", FALSE, 0, 0, 0, 0, 0, 0},
        {"hello", FALSE, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        COleDateTime dt;
        EXPECT_EQ(ParseCellDateTime(k.text, dt), k.ok);
        if (!k.ok)
            continue;
        EXPECT_EQ(dt.GetYear(), k.y);
        EXPECT_EQ(dt.GetMonth(), k.mo);
        EXPECT_EQ(dt.GetDay(), k.d);
        EXPECT_EQ(dt.GetHour(), k.h);
        EXPECT_EQ(dt.GetMinute(), k.mi);
        EXPECT_EQ(dt.GetSecond(), k.s);
    }
}
