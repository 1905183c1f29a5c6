// Guards the rules the start-up and the parameter pages share against a
// login month let through or refused wrongly, a wrong next allocation month
// and code levels accepted with a gap or a wrong length.
#include <gtest/gtest.h>

#include "AssetsBook.h"
#include "AssetsParams.h"

namespace {

using mxbase::EPeriodCheck;

// With a last closed month the first open month is the next one: 4 closed makes 5 open, so 6 is
// refused and the text names 5. With 0 closed it is the start month, so a start of 4 refuses 5.
// Closed months such as 3 stay open to login, and 12 closed still allows 12.
TEST(AssetsRules, LoginMonthFollowsTheStartAndTheFirstOpenMonth)
{
    struct Case
    {
        const char* what;
        assets::CPeriodFacts facts;  // ledger start, asset start, login, last closed
        EPeriodCheck want;
        const char* text;
    } const cases[] = {
        {"ledger not started", {0, 1, 5, 0}, EPeriodCheck::Stopped, "财务帐套还没有启用！"},
        {"no book yet: every month", {1, 0, 11, 0}, EPeriodCheck::Allowed, ""},
        {"before the start month", {1, 4, 3, 0}, EPeriodCheck::Refused, "本帐套启用月份是4月，不能在启用月份之前登录！"},
        {"the start month, nothing closed", {1, 4, 4, 0}, EPeriodCheck::Allowed, ""},
        {"after the start month, nothing closed", {1, 4, 5, 0}, EPeriodCheck::Refused, "4月份还没有结帐，不能在5月份登录！"},
        {"months 1-4 closed: 5 is the first open", {1, 1, 5, 4}, EPeriodCheck::Allowed, ""},
        {"months 1-4 closed: 6 is too far", {1, 1, 6, 4}, EPeriodCheck::Refused, "5月份还没有结帐，不能在6月份登录！"},
        {"months 1-4 closed: 3 is closed but allowed", {1, 1, 3, 4}, EPeriodCheck::Allowed, ""},
        {"December closed", {1, 1, 12, 12}, EPeriodCheck::Allowed, ""},
    };
    // Verdict and text are checked together, so an allowed month must also leave the text empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const assets::CPeriodVerdict v = assets::LoginPeriodVerdict(c.facts);
        EXPECT_EQ(c.want, v.check);
        EXPECT_STREQ(c.text, v.text.GetString());
    }
}

// The wanted month is the smallest multiple of the period that is not below the start month, and
// the start month itself counts: start 4 with period 1 gives 4, with period 3 gives 6, and start 7
// with period 4 gives 8.
TEST(AssetsRules, NextAllocationMonthIsTheFirstMultipleFromTheStart)
{
    struct Case
    {
        int start, period, want;
    } const cases[] = {
        {4, 1, 4},
        {4, 3, 6},
        {4, 6, 6},
        {4, 12, 12},
        {5, 1, 5},
        {5, 3, 6},
        {5, 6, 6},
        {5, 12, 12},
        {1, 2, 2},
        {7, 4, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, assets::NextAllocationMonth(c.start, c.period)) << c.start << "/" << c.period;
}

// The length is the sum of the levels: 4+4+2+1 is 11 and refused, and four empty levels make 0 and
// are refused too. An empty level before a filled one is a gap, even in first place.
TEST(AssetsRules, CodeLevelsAreConsecutiveAndOfOneToTenDigits)
{
    struct Case
    {
        CString levels[4];
        const char* refusal;
        const char* joined;
    } const cases[] = {
        {{"2", "", "1", ""}, "编码定义必须连续", ""},
        {{"4", "4", "2", "1"}, "编码长度必须在1~10之间", ""},
        {{"2", "2", "", ""}, "", "22"},
        {{"3", "", "", ""}, "", "3"},
        {{"2", "2", "1", "1"}, "", "2211"},
        {{"", "", "", ""}, "编码长度必须在1~10之间", ""},
        {{"", "2", "", ""}, "编码定义必须连续", ""},
    };
    for (const Case& c : cases) {
        const CString refusal = assets::CheckLevels(c.levels);
        EXPECT_STREQ(c.refusal, refusal.GetString()) << assets::JoinLevels(c.levels).GetString();
        // The joined form is compared for accepted levels only; a refused row leaves its joined
        // column empty in the table.
        if (refusal.IsEmpty()) {
            EXPECT_STREQ(c.joined, assets::JoinLevels(c.levels).GetString());
        }
    }
}

}  // namespace
