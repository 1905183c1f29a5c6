// Guards the currency rules against settings accepted that the window must
// refuse, symbols that differ only in letter case, a currency left without
// its rate rows, and a currency deleted while an account uses it.
#include <gtest/gtest.h>

#include <string>

#include "ChartTestSupport.h"
#include "CurrencyRules.h"
#include "OleDateTime.h"
#include "SqlTestSupport.h"

namespace {

using charttest::CChartDbTest;
using namespace mx::setting;

TEST(CurrencyRules, SettingsAreCheckedInTheWindowsOrder)
{
    struct Case
    {
        const char *code, *name, *dec, *error;
        const char* message;  // "" accepted
    };
    const Case cases[] = {
        {"", "欧元", "4", "0", "外币符号不能为空!"},
        {"EUR", "", "4", "0", "外币名称不能为空!"},
        {"EUR", "欧元", "1", "0", "汇率小数位只能是2-9之间的整数!"},
        {"EUR", "欧元", "10", "0", "汇率小数位只能是2-9之间的整数!"},
        {"EUR", "欧元", "x", "0", "汇率小数位只能是2-9之间的整数!"},
        {"EUR", "欧元", "9", "0", ""},
        {"EUR", "欧元", "2", "", ""},
        {"EUR", "欧元", "4", "0.0", "最大误差应该输入正数或零,请重新输入。"},
        {"EUR", "欧元", "4", "abc", "最大误差应该输入正数或零,请重新输入。"},
        {"EUR", "欧元", "4", "0.00000009", "最大误差应该不小于0.0000001,请重新输入。"},
        {"EUR", "欧元", "4", "-1", "最大误差应该不小于0.0000001,请重新输入。"},
        {"EUR", "欧元", "4", "0.0000001", ""},
        {"EUR", "欧元", "4", "100000", ""},
        {"EUR", "欧元", "4", "100001", "最大误差应该不大于100000,请重新输入。"},
    };
    for (const Case& c : cases) {
        CCurrencyForm f{c.code, c.name, c.dec, c.error, FALSE};
        EXPECT_STREQ(c.message, CheckCurrency(f).sText.GetString()) << c.dec << " " << c.error;
    }
    // Letters are upper-cased, Chinese characters untouched.
    CCurrencyForm f{"eur", "欧元eu", "4", "0", FALSE};
    CheckCurrency(f);
    EXPECT_STREQ("EUR", f.sCode.GetString());
    EXPECT_STREQ("欧元EU", f.sName.GetString());
}

TEST(CurrencyRules, CalendarRoundingAndFormats)
{
    EXPECT_EQ(29, mx::DaysInMonth(2004, 2));
    EXPECT_EQ(28, mx::DaysInMonth(1900, 2));
    EXPECT_EQ(29, mx::DaysInMonth(2000, 2));
    EXPECT_EQ(30, mx::DaysInMonth(2003, 11));
    EXPECT_DOUBLE_EQ(8.2765, RoundRate(8.27653, 4));
    EXPECT_DOUBLE_EQ(8.2766, RoundRate(8.27655, 4));
    EXPECT_STREQ("#,##0.0000", RateFormat(4).GetString());
    EXPECT_STREQ("0.00001", ErrorText(0.00001f).GetString());
    EXPECT_STREQ("0", ErrorText(0).GetString());
}

class CurrencyDbTest : public CChartDbTest
{
};

TEST_P(CurrencyDbTest, ANewCurrencyComesWithItsRatesOfTheYear)
{
    CCurrencyForm f{"eur", "欧元", "4", "0.00001", FALSE};
    ASSERT_TRUE(CheckCurrency(f).sText.IsEmpty());
    LONG id = 0;
    CCurrencyCheck check;
    ASSERT_EQ(0, AddCurrency(f, 2004, id, check)) << check.sText.GetString();
    EXPECT_EQ(2, id);
    EXPECT_EQ("EUR", Cell("SELECT sExchCode FROM Cyrency WHERE lId = 2"));
    EXPECT_EQ("2", Cell("SELECT byExchId FROM Cyrency WHERE lId = 2"));
    EXPECT_EQ("12", Cell("SELECT COUNT(*) FROM ExchgFix WHERE byExchId = 2"));
    EXPECT_EQ("366", Cell("SELECT COUNT(*) FROM ExchgFlt WHERE byExchId = 2"));
    EXPECT_EQ("29", Cell("SELECT COUNT(*) FROM ExchgFlt WHERE byExchId = 2 AND byPeroid = 2"));
    EXPECT_EQ(Cell("SELECT MAX(lId) FROM ExchgFlt"), Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'ExchgFlt'"));
    EXPECT_EQ(Cell("SELECT MAX(lId) FROM ExchgFix"), Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'ExchgFix'"));
    EXPECT_EQ("2", Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'Cyrency'"));
    // The same symbol in other letters, the same name: refused, nothing added.
    for (auto [code, name, text] : {std::tuple{"Eur", "欧洲元", "币符不唯一!"}, std::tuple{"GBP", "欧元", "币名不唯一"}}) {
        CCurrencyForm g{code, name, "4", "0", FALSE};
        CheckCurrency(g);
        EXPECT_EQ(-1, AddCurrency(g, 2004, id, check));
        EXPECT_STREQ(text, check.sText.GetString());
    }
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM Cyrency"));
}

TEST_P(CurrencyDbTest, ChangeDeleteAndRates)
{
    CCurrencyCheck check;
    CCurrencyForm usd{"USD", "美圆", "5", "0.001", TRUE};
    ASSERT_EQ(0, ModifyCurrency(1, usd, check)) << check.sText.GetString();
    EXPECT_EQ("美圆", Cell("SELECT sExchName FROM Cyrency WHERE lId = 1"));
    EXPECT_EQ("0", Cell("SELECT bCal FROM Cyrency WHERE lId = 1"));
    CString error;
    EXPECT_TRUE(CurrencyUsed(1));  // 100202 美元户
    EXPECT_EQ(-1, DeleteCurrency(1, error));
    EXPECT_STREQ("该外币已经使用,不能删除!", error.GetString());
    EXPECT_EQ("12", Cell("SELECT COUNT(*) FROM ExchgFix WHERE byExchId = 1"));
    ASSERT_EQ(0, StoreRate(false, 1, 2, 8.27653, 4));
    EXPECT_DOUBLE_EQ(8.2765, std::stod(Cell("SELECT dCount FROM ExchgFix WHERE lId = 1")));
    ASSERT_EQ(0, StoreRate(true, 1, 3, 7.1, 4));
    EXPECT_DOUBLE_EQ(7.1, std::stod(Cell("SELECT dAdjust FROM ExchgFlt WHERE lId = 1")));
    Exec("UPDATE Code SET byExchId = 0");
    ASSERT_EQ(0, DeleteCurrency(1, error)) << error.GetString();
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM ExchgFix"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM ExchgFlt"));
}

DBTEST_ENGINES(CurrencyDbTest);

}  // namespace
