// The one balance rule of the books: an own-side opening, lines of either
// side and the shown direction with magnitudes, and the shown form read
// back, for accounts of both directions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBalance.h"

namespace {

using mx::books::BookMoney;
using mx::books::CBookAmounts;
using mx::books::CBookBalance;

// Foreign amount and quantity default to zero, so a case about money alone can leave them out.
CBookAmounts Amounts(double money, double fgn = 0, double qty = 0)
{
    CBookAmounts a;
    a.mMoney = BookMoney(money);
    a.mFgn = BookMoney(fgn);
    a.dAmt = qty;
    return a;
}

struct Line
{
    bool debit;
    double money, fgn, qty;
};

TEST(BookBalanceTest, OpeningsAndLinesShowTheirSideAndMagnitudes)
{
    struct Case
    {
        const char* what;
        bool debitSide;
        // Signed on the account's own side: for a debit account 100 is a debit balance, and -20 a
        // credit balance of 20.
        double openMoney, openFgn, openQty;  // own side
        std::vector<Line> lines;
        std::string direction;
        double money, fgn, qty;  // shown
    };
    // Trace of the fifth case: a credit account opens at 100, a debit line of 130 takes its own
    // side to -30, and that is shown as 借 30. In the 平 case foreign is 5 - 2 = 3 and quantity 2 -
    // 1 = 1, both kept although money is 0.
    const Case cases[] = {
        {"credit-side opening 500 shows 贷", false, 500, 0, 0, {}, "贷", 500, 0, 0},
        {"debit-side opening 500 shows 借", true, 500, 0, 0, {}, "借", 500, 0, 0},
        {"negative own opening shows the other side", true, -20, -2, -1, {}, "贷", 20, 2, 1},
        {"a credit line lowers a debit balance", true, 100, 0, 0, {{false, 30, 0, 0}}, "借", 70, 0, 0},
        {"a debit line lowers a credit balance", false, 100, 0, 0, {{true, 130, 0, 0}}, "借", 30, 0, 0},
        {"money balanced keeps quantity and foreign", true, 0, 0, 0, {{true, 50, 5, 2}, {false, 50, 2, 1}}, "平", 0, 3, 1},
        {"zero opening with a quantity", true, 0, 0, 4, {}, "平", 0, 0, 4},
        {"1/10000 is not balanced", true, 0.0001, 0, 0, {}, "借", 0.0001, 0, 0},
        {"below 1/20000 is balanced", true, 0.00004, 0, 0, {}, "平", 0, 0, 0},
        {"after 平 the next line counts on", true, 10, 0, 0, {{false, 10, 0, 0}, {false, 4, 0, 0}}, "贷", 4, 0, 0},
    };
    for (const Case& c : cases) {
        CBookBalance b = CBookBalance::FromOwn(c.debitSide, Amounts(c.openMoney, c.openFgn, c.openQty));
        for (const Line& l : c.lines)
            b.Post(l.debit, Amounts(l.money, l.fgn, l.qty));
        const auto shown = b.Shown();
        EXPECT_EQ(std::string(shown.strDirection.GetString()), c.direction) << c.what;
        // The scaled integers are compared, so equality is exact, and the expected figure passes
        // through the same BookMoney rounding as the input.
        EXPECT_EQ(shown.magnitude.mMoney.int64, BookMoney(c.money).int64) << c.what;
        EXPECT_EQ(shown.magnitude.mFgn.int64, BookMoney(c.fgn).int64) << c.what;
        EXPECT_DOUBLE_EQ(shown.magnitude.dAmt, c.qty) << c.what;
        // What was shown reads back as the same balance.
        const CBookBalance back =
            CBookBalance::FromShown(c.debitSide, shown.strDirection.GetString(), shown.magnitude);
        // The side must survive the round trip: 贷 20 on a debit account has to come back as -20,
        // not 20. Under 平 the foreign amount and quantity have to come back too.
        EXPECT_EQ(back.Own().mMoney.int64, b.Own().mMoney.int64) << c.what;
        EXPECT_EQ(back.Own().mFgn.int64, b.Own().mFgn.int64) << c.what;
        EXPECT_DOUBLE_EQ(back.Own().dAmt, b.Own().dAmt) << c.what;
        // Debit-positive and own-side agree with the direction.
        const CBookAmounts s = b.Signed();
        // Signed counts debit as positive whatever the account: a credit account holding 500 on
        // its own side gives -500.
        EXPECT_EQ(s.mMoney.int64, c.debitSide ? b.Own().mMoney.int64 : -b.Own().mMoney.int64) << c.what;
        EXPECT_EQ(CBookBalance::FromSigned(c.debitSide, s).Own().mMoney.int64, b.Own().mMoney.int64) << c.what;
    }
}

}  // namespace
