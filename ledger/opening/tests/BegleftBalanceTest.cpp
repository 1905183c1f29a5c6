// Guards the opening trial balance against class sums that miss, double or
// mis-sign a leaf's opening, against a sixth class counted, and against the
// dialog's or the leaving question's texts showing the wrong side or amount.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BalanceTestSupport.h"
#include "BegleftBalance.h"
#include "BegleftSheet.h"
#include "SqlTestSupport.h"
#include "TrialBalance.h"

namespace {

namespace t = mx::ui::test;
using namespace balancetest;
using mx::opening::BegleftLayout;
using mx::opening::CTrialBalance;

// Checks the opening trial balance from two sides. One test feeds hand-made sheet rows to the
// calculation and compares each text and the leaving question with written-out expectations. The
// other loads the account set's own openings into the sheet and compares the result with totals
// summed in SQL, then reads back what the dialog shows. Both run inside WithSheet, because the
// calculation reads a live sheet control, and both rely on the base fixture having created and
// logged in the set before the body starts.
class BegleftBalanceTest : public CBalanceDbTest
{
};

// A leaf row; mid-year rows carry the year's opening, the accumulated debit
// and credit, and the start month's opening.
CSheetRow Leaf(const char* code, const char* type, const char* dir, double amount)
{
    CSheetRow r;
    r.sCode = code;
    r.sName = code;
    r.sType = type;
    r.sDirect = dir;
    r.sUnit = "人民币";
    r.amounts[0] = amount;
    return r;
}

// The four figures fill consecutive amount columns, so their order must match the mid-year layout.
// FillSheet writes only as many as the layout has and skips zeros.
CSheetRow MidLeaf(const char* code, const char* type, const char* dir, double year, double debit, double credit,
                  double opening)
{
    CSheetRow r = Leaf(code, type, dir, year);
    r.amounts[1] = debit, r.amounts[2] = credit, r.amounts[3] = opening;
    return r;
}

struct TextCase
{
    const char* what;
    bool bMidYear;
    const char* extraClass;  // SQL run before the case (a sixth class), or null
    std::vector<CSheetRow> rows;
    // Compared character for character, including the tab before the amount and the blank line
    // after each class.
    const char *debitLines, *creditLines, *debitTotal, *creditTotal, *result;
    const char* question;  // empty when balanced
};

std::vector<TextCase> TextCases()
{
    // The 999 is there to be noticed: counted by mistake, it would lift the first case's debit
    // side from 100.00 to 1099.00.
    CSheetRow parent = Leaf("1002", "资产", "借", 999);
    parent.nLeaf = 0;
    // A sub-row has neither code nor class of its own; its kind is what marks it as no account
    // row.
    CSheetRow sub = Leaf("", "", "借", 5);
    sub.sUnit = "美元";
    sub.nKind = 3;
    // Amounts are signed by the class's own side. In the second case the first class nets 100 -
    // 150 = -50 and prints as 50.00 on the credit side, while a debit of 50 in a credit class is
    // also -50, so both totals agree. In the sixth-class case lNum 0 sorts the new class first and
    // pushes 损益 out; counting its 30 would make the credit total 50.00. In the cents case 0.30 -
    // 0.01 leaves 0.29 against 0.30.
    return {
        {"balanced; parents and currency rows do not count",
         false,
         nullptr,
         {Leaf("1001", "资产", "借", 100), parent, sub, Leaf("2202", "负债", "贷", 100)},
         "资产 = 借\t100.00\r\n\r\n成本 = 平\t0.00\r\n\r\n",
         "负债 = 贷\t100.00\r\n\r\n权益 = 平\t0.00\r\n\r\n损益 = 平\t0.00\r\n\r\n",
         "合计 = 借\t100.00",
         "合计 = 贷\t100.00",
         "试算结果平衡",
         ""},
        {"a debit class netting to -50",
         false,
         nullptr,
         {Leaf("1001", "资产", "借", 100), Leaf("1122", "资产", "贷", 150), Leaf("2202", "负债", "借", 50)},
         "资产 = 贷\t50.00\r\n\r\n成本 = 平\t0.00\r\n\r\n",
         "负债 = 借\t50.00\r\n\r\n权益 = 平\t0.00\r\n\r\n损益 = 平\t0.00\r\n\r\n",
         "合计 = 贷\t50.00",
         "合计 = 借\t50.00",
         "试算结果平衡",
         ""},
        {"unbalanced by 40",
         false,
         nullptr,
         {Leaf("1001", "资产", "借", 100), Leaf("2202", "负债", "贷", 60)},
         "资产 = 借\t100.00\r\n\r\n成本 = 平\t0.00\r\n\r\n",
         "负债 = 贷\t60.00\r\n\r\n权益 = 平\t0.00\r\n\r\n损益 = 平\t0.00\r\n\r\n",
         "合计 = 借\t100.00",
         "合计 = 贷\t60.00",
         "试算结果不平衡,差额为40.00",
         "期初余额试算不平衡,差额为40.00,是否退出?"},
        {"six classes: the last in lNum order is left out",
         false,
         "INSERT INTO zCodeClass (lId, byTrade, lNum, sClsName, bClsDirect, sCol6, bDebitSide, bCol8) "
         "VALUES (6, 0, 0, '其他', 1, '', 1, 0)",
         {Leaf("1901", "其他", "借", 20), Leaf("2202", "负债", "贷", 20), Leaf("6001", "损益", "贷", 30)},
         "其他 = 借\t20.00\r\n\r\n资产 = 平\t0.00\r\n\r\n成本 = 平\t0.00\r\n\r\n",
         "负债 = 贷\t20.00\r\n\r\n权益 = 平\t0.00\r\n\r\n",
         "合计 = 借\t20.00",
         "合计 = 贷\t20.00",
         "试算结果平衡",
         ""},
        {"cents add up exactly",
         false,
         nullptr,
         {Leaf("1001", "资产", "借", 0.10), Leaf("1002", "资产", "借", 0.20), Leaf("2202", "负债", "贷", 0.30),
          Leaf("4001", "权益", "借", 0.01)},
         "资产 = 借\t0.30\r\n\r\n成本 = 平\t0.00\r\n\r\n",
         "负债 = 贷\t0.30\r\n\r\n权益 = 借\t0.01\r\n\r\n损益 = 平\t0.00\r\n\r\n",
         "合计 = 借\t0.30",
         "合计 = 贷\t0.29",
         "试算结果不平衡,差额为0.01",
         "期初余额试算不平衡,差额为0.01,是否退出?"},
        {"mid-year: the start month's opening counts",
         true,
         nullptr,
         {MidLeaf("1001", "资产", "借", 500, 300, 100, 700), MidLeaf("2202", "负债", "贷", 9000, 0, 0, 700)},
         "资产 = 借\t700.00\r\n\r\n成本 = 平\t0.00\r\n\r\n",
         "负债 = 贷\t700.00\r\n\r\n权益 = 平\t0.00\r\n\r\n损益 = 平\t0.00\r\n\r\n",
         "合计 = 借\t700.00",
         "合计 = 贷\t700.00",
         "试算结果平衡",
         ""},
    };
}

TEST_P(BegleftBalanceTest, TheTextsShowEachClassOnItsSide)
{
    for (const TextCase& c : TextCases()) {
        SCOPED_TRACE(c.what);
        // The row must be in the table before the calculation runs, since the expected lines name
        // the new class.
        if (c.extraClass)
            Exec(c.extraClass);
        const auto& layout = BegleftLayout(c.bMidYear);
        WithSheet([&](CVCF1& sheet, CWnd*) {
            FillSheet(sheet, layout, c.rows);
            CTrialBalance tb;
            // A failed assertion leaves only this lambda; WithSheet still closes the dialog and
            // the class is still deleted below.
            ASSERT_TRUE(mx::opening::ComputeTrialBalance(sheet, layout, tb));
            EXPECT_EQ(std::string(c.debitLines), tb.strDebitLines.GetString());
            EXPECT_EQ(std::string(c.creditLines), tb.strCreditLines.GetString());
            EXPECT_EQ(std::string(c.debitTotal), tb.strDebitTotal.GetString());
            EXPECT_EQ(std::string(c.creditTotal), tb.strCreditTotal.GetString());
            EXPECT_EQ(std::string(c.result), tb.strResult.GetString());
            CString question;
            // An empty expected question stands for return value 1, a non-empty one for 0 with
            // that text filled in.
            EXPECT_EQ(*c.question ? 0 : 1, mx::opening::CheckOpeningBalance(sheet, layout, question));
            EXPECT_EQ(std::string(c.question), question.GetString());
        });
        // All cases share one database, so a class left behind would drop 损益 from the lines of the
        // cases that follow.
        if (c.extraClass)
            Exec("DELETE FROM zCodeClass WHERE lId = 6");
    }
}

// The class sums of the set's own openings, loaded as the entry window
// shows them, equal a plain SQL sum over the leaves' period-1 rows signed by
// account and class direction; the dialog shows the texts it is given.
TEST_P(BegleftBalanceTest, TheClassSumsEqualTheLeavesOpenings)
{
    // A leaf adds to its class when both have the same direction and subtracts otherwise. The left
    // joins keep a class without leaves or figures; its sum is NULL, which Query turns into an
    // empty text and Scaled into 0.
    const Rows sums =
        Query(m_set.Year(), "SELECT k.sClsName, k.bClsDirect, SUM(CASE WHEN (c.bDirect <> 0) = (k.bClsDirect = 1) "
                            "THEN a.mBegin ELSE -a.mBegin END) FROM zCodeClass k LEFT JOIN Code c ON c.sType = "
                            "k.sClsName AND c.bEnd <> 0 LEFT JOIN AccSum a ON a.lCodeId = c.lId AND a.byPeroid = 1 "
                            "GROUP BY k.sClsName, k.bClsDirect, k.lNum ORDER BY k.lNum");
    ASSERT_EQ(5u, sums.size());
    std::string debitLines, creditLines;
    std::int64_t debit = 0, credit = 0;
    int nonZero = 0;
    for (const auto& s : sums) {
        const bool bDebit = s[1] == "1";
        // Whole 1/10000 units keep the later comparisons exact, free of binary fractions.
        const std::int64_t v = Scaled(s[2]);
        nonZero += v != 0;
        (bDebit ? debit : credit) += v;
        char line[96];
        // The sign is relative to the class: -500000 gives 贷 50.00 in a debit class and 借 50.00 in
        // a credit class.
        const char* side = v == 0 ? "平" : ((v > 0) == bDebit ? "借" : "贷");
        std::snprintf(line, sizeof line, "%s = %s\t%.2f\r\n\r\n", s[0].c_str(), side, (v < 0 ? -v : v) / 10000.0);
        (bDebit ? debitLines : creditLines) += line;
    }
    // With nothing but zero sums, the comparison below would pass without testing any sign.
    ASSERT_GE(nonZero, 2) << "the set's openings should touch several classes";

    WithSheet([&](CVCF1& sheet, CWnd*) {
        sheet.SetMaxCol(BegleftLayout(false).nCols);
        ASSERT_TRUE(mx::opening::LoadBegleftSheet(sheet, BegleftLayout(false)));
        CTrialBalance tb;
        ASSERT_TRUE(mx::opening::ComputeTrialBalance(sheet, BegleftLayout(false), tb));
        EXPECT_EQ(debitLines, tb.strDebitLines.GetString());
        EXPECT_EQ(creditLines, tb.strCreditLines.GetString());
        // std::to_string prints six decimals, more than the four that Scaled keeps.
        EXPECT_EQ(debit, Scaled(std::to_string(tb.dDebit)));
        EXPECT_EQ(credit, Scaled(std::to_string(tb.dCredit)));
        EXPECT_EQ(debit == credit, tb.bBalanced);

        // Filled while the dialog is open, because its controls are gone once ShowTrialBalance
        // returns.
        std::map<int, std::string> shown;
        t::SetDialogScript(CBalanceTableDlg::IDD, [&](CWnd* d) {
            for (int id : {1002, 1001, 1003, 1004, 8033})
                shown[id] = ItemText(d, id);
            EXPECT_TRUE(t::RenderToPng(d->m_hWnd, OutPath("OpeningTrialBalance.png").c_str()));
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        mx::opening::ShowTrialBalance(nullptr, tb);
        // The ids do not follow the sides: 1002 holds the debit lines and 1001 the credit lines.
        EXPECT_EQ(tb.strDebitLines.GetString(), shown[1002]);
        EXPECT_EQ(tb.strCreditLines.GetString(), shown[1001]);
        EXPECT_EQ(tb.strDebitTotal.GetString(), shown[1003]);
        EXPECT_EQ(tb.strCreditTotal.GetString(), shown[1004]);
        EXPECT_EQ(tb.strResult.GetString(), shown[8033]);
    });
}

DBTEST_ENGINES(BegleftBalanceTest);

}  // namespace
