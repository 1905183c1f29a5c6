// The voucher text must read exactly what it says, to the cent, and refuse
// anything else with a reason, so a fixture never posts a voucher by mistake.
#include <gtest/gtest.h>

#include "BaseTestSupport.h"

using basetest::CVoucherText;
using basetest::ParseMoney;
using basetest::ParseVoucherText;

// Checks the voucher text parser and its money helpers on fixed inputs, with no database. Money is
// held as a whole number of ten-thousandths, and the voucher cases compare parsed lines against
// figures in that scale. Accepted texts are checked field by field; refused ones must give the
// expected reason and leave the caller's voucher as it was.
TEST(VoucherText, MoneyTable)
{
    struct Case
    {
        const char* text;
        bool ok;
        // Ten-thousandths of a unit: 0.01 is 100 and -12.3456 is -123456. A fifth decimal, as in
        // 0.12345, cannot be held and is refused rather than rounded.
        std::int64_t scaled;
    } cases[] = {
        {"500", true, 5000000},
        {"500.00", true, 5000000},
        {"0.01", true, 100},
        {"-12.3456", true, -123456},
        {".5", true, 5000},
        {"1234567890.12", true, 12345678901200},
        {"0.12345", false, 0},
        {"1e3", false, 0},
        {"", false, 0},
        {"12.3.4", false, 0},
        {"-", false, 0},
        {"123456789012345", false, 0},
    };
    for (const Case& c : cases) {
        std::int64_t v = 0;
        EXPECT_EQ(ParseMoney(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.scaled) << c.text;
            // Writing the value out and reading it again must give the same number, since an
            // amount that changed on the way through its literal would falsify a fixture.
            std::int64_t back = 0;
            ASSERT_TRUE(ParseMoney(basetest::MoneyLiteral(v), back)) << c.text;
            EXPECT_EQ(back, v) << c.text;
        }
    }
    // The literal carries four decimals even when the last ones are zero.
    EXPECT_EQ(basetest::MoneyLiteral(-123456), "-12.3456");
    EXPECT_EQ(basetest::MoneyLiteral(100), "0.0100");
}

TEST(VoucherText, ReadsDateCategoryLinesTagsAndFlags)
{
    CVoucherText v;
    std::string error;
    // The second and third lines meet at a slash with no space around it, so the parser must split
    // there without relying on blanks.
    ASSERT_TRUE(ParseVoucherText("2003-03-05 记 1122 借 300.10 单位=001 / 6001 贷 300.10 项目=01:002/"
                                 "140501 借 2 数量=1.5 外币=0.3 部门=01 个人=002 / 1001 贷 2 posted void",
                                 v, error))
        << error;
    EXPECT_EQ(v.nYear, 2003);
    EXPECT_EQ(v.nMonth, 3);
    EXPECT_EQ(v.nDay, 5);
    EXPECT_EQ(v.sSign, "记");
    EXPECT_TRUE(v.bPosted);
    EXPECT_TRUE(v.bVoid);
    ASSERT_EQ(v.lines.size(), 4u);
    EXPECT_EQ(v.lines[0].sCode, "1122");
    EXPECT_TRUE(v.lines[0].bDebit);
    EXPECT_EQ(v.lines[0].mMoney, 3001000);
    EXPECT_EQ(v.lines[0].sEnter, "001");
    EXPECT_FALSE(v.lines[1].bDebit);
    // The item tag splits at its colon: the part before it goes to sItemId, the part after it to
    // sItem.
    EXPECT_EQ(v.lines[1].sItemId, "01");
    EXPECT_EQ(v.lines[1].sItem, "002");
    EXPECT_DOUBLE_EQ(v.lines[2].dAmount, 1.5);
    EXPECT_EQ(v.lines[2].mForeign, 3000);
    EXPECT_EQ(v.lines[2].sDept, "01");
    EXPECT_EQ(v.lines[2].sPerson, "002");
    EXPECT_FALSE(v.lines[3].bDebit);
}

// A red-ink line keeps its side with every figure negative; the sides balance
// signed, so a red line against a plain one of the same side is refused.
TEST(VoucherText, RedInkLinesAreNegative)
{
    CVoucherText v;
    std::string error;
    // The quantity of the first line comes after the red-ink mark and must still turn negative, so
    // the order of the tags does not matter.
    ASSERT_TRUE(ParseVoucherText("2003-03-05 记 6602 借 30.5 部门=01 红字 数量=2 / 1001 贷 30.5 红字", v, error)) << error;
    ASSERT_EQ(v.lines.size(), 2u);
    EXPECT_TRUE(v.lines[0].bDebit);
    EXPECT_EQ(v.lines[0].mMoney, -305000);
    EXPECT_DOUBLE_EQ(v.lines[0].dAmount, -2.0);
    EXPECT_EQ(v.lines[0].sDept, "01");
    EXPECT_EQ(v.lines[1].mMoney, -305000);
    // Signed, the debit side is -30 and the credit side 30, so the sides differ although the
    // figures look alike.
    EXPECT_FALSE(ParseVoucherText("2003-03-05 记 6602 借 30 红字 / 1001 贷 30", v, error));
    EXPECT_EQ(error, "借贷不平衡");
}

TEST(VoucherText, RefusesWithReason)
{
    // A typed minus sign is refused in a voucher line although ParseMoney reads one; a negative
    // line is written with the red-ink mark instead.
    struct Case
    {
        const char* text;
        const char* reason;  // the start of the error text
    } cases[] = {
        {"2003-03-05 记 1001 借 500.00 / 6001 贷 499.99", "借贷不平衡"},
        {"2003-02-30 记 1001 借 1 / 6001 贷 1", "凭证日期不正确"},
        {"2003-13-01 记 1001 借 1 / 6001 贷 1", "凭证日期不正确"},
        {"2003/03/05 记 1001 借 1 / 6001 贷 1", "凭证日期不正确"},
        {"2003-03-05", "凭证日期不正确"},
        {"2003-03-05 记 posted", "凭证没有分录"},
        {"2003-03-05 记 1001 借 1 / 6001 出 1", "方向必须是借或贷"},
        {"2003-03-05 记 1001 借 0 / 6001 贷 0", "金额不正确"},
        {"2003-03-05 记 1001 借 -5 / 6001 贷 -5", "金额不正确"},
        {"2003-03-05 记 1001 借 1.00001 / 6001 贷 1.00001", "金额不正确"},
        {"2003-03-05 记 1001 借 1 / 6001 贷", "凭证分录不完整"},
        {"2003-03-05 记 1001 借 1 /", "凭证分录不完整"},
        {"2003-03-05 记 1001 借 1 颜色=红 / 6001 贷 1", "分录标记不正确"},
        {"2003-03-05 记 1001 借 1 项目=01 / 6001 贷 1", "分录标记不正确"},
        {"2003-03-05 记 1001 借 1 数量=x / 6001 贷 1", "分录标记不正确"},
    };
    for (const Case& c : cases) {
        CVoucherText v;
        // A marker value: if a refused text had written any part of its result before failing, the
        // category would show it.
        v.sSign = "unchanged";
        std::string error;
        EXPECT_FALSE(ParseVoucherText(c.text, v, error)) << c.text;
        EXPECT_EQ(error.compare(0, std::string(c.reason).size(), c.reason), 0) << c.text << " -> " << error;
        EXPECT_EQ(v.sSign, "unchanged") << c.text;
    }
}
