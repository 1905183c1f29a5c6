// Guards the column heads' texts: a head set on a number column after its
// type was turned into a number ("C" stored as "0.00") while the same head
// set before the type kept its text.
#include <gtest/gtest.h>

#include "QuadrilleCtrl.h"

namespace {

TEST(HeadText, FixedRowsOfTypedColumnsKeepTheirText)
{
    struct Case
    {
        SHORT type;
        LONG row;
        const char* text;
        const char* stored;
    };
    const Case cases[] = {
        {DATATYPE_CURRENCY, 0, "C", "C"},
        {DATATYPE_FLOAT, 1, "金额", "金额"},
        {DATATYPE_INT, 0, "数量", "数量"},
        {DATATYPE_CURRENCY, 2, "C", "0.00"},
        {DATATYPE_INT, 2, "12ab", "12"},
        {DATATYPE_STR, 0, "Head", "Head"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CQuadrilleCtrl g;
        g.SetColCount(2);
        g.SetRowCount(4);
        g.SetFixedRowCount(2);
        g.SetFieldType(1, c.type);
        g.SetFieldFloatPrecision(1, 2);
        ASSERT_TRUE(g.SetCellText(c.row, 1, c.text));
        EXPECT_STREQ(static_cast<LPCSTR>(g.GetCellText(c.row, 1)), c.stored);
    }
}

}  // namespace
