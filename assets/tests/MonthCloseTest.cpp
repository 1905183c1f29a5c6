// Reconciliation with the ledger and the month-end close: one entry per
// asset, reduced assets left out, the accounts' balances by direction, a
// cent of difference; the close's checks in order, the carry-forward into
// the next month (none after December), a fault after any statement of the
// close leaving nothing, the undo's rules; a year of runs and closes.
#include <string>

#include "AssetCardsFixture.h"
#include "AssetsDeprRun.h"
#include "AssetsMonthClose.h"
#include "AssetsRecords.h"
#include "CreateNextAccount.h"
#include "MqCwTrans.h"

namespace {

using namespace assetstest;
using namespace assets;

class MonthClose : public AssetCards
{
protected:
    void MakeCard(const char* card, double value, double accumulated, LONG months, CSaveDate date = {2003, 5, 20})
    {
        CCardInput in = HandCard(false);
        in.sCardNum = card;
        in.sAssetNum = CString("A") + card;
        in.dblValue = value;
        in.dblBV = value * 0.05;
        in.lUsedMonths = months;
        in.dblAccumulated = accumulated;
        in.input.SetDate(date.y, date.m, date.d);
        CString error;
        ASSERT_TRUE(SaveNewCard(in, date, error)) << error.GetString();
    }
    void Run(int m)
    {
        CDeprRunResult r;
        CString error;
        ASSERT_TRUE(RunDepreciation({2003, m, 28, 1}, r, error)) << error.GetString();
    }
    // The month's balance of an account as AccSum holds it.
    void SetBalance(const char* code, int m, double begin, double debit, double credit)
    {
        const std::string id = Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'");
        ASSERT_FALSE(id.empty());
        ASSERT_TRUE(Exec("DELETE FROM AccSum WHERE lCodeId = " + id + " AND byPeroid = " + std::to_string(m)));
        ASSERT_TRUE(Exec("INSERT INTO AccSum (lId, lCodeId, byPeroid, mBegin, mDebet, mCredit) VALUES (" +
                         std::to_string(90000 + m * 10 + std::atoi(code) % 10) + ", " + id + ", " + std::to_string(m) +
                         ", " + std::to_string(begin) + ", " + std::to_string(debit) + ", " + std::to_string(credit) +
                         ")"));
    }
    CReconcileFigures Figures()
    {
        CReconcileFigures f;
        CString error;
        EXPECT_TRUE(Reconcile(5, f, error)) << error.GetString();
        return f;
    }
};

TEST_P(MonthClose, ReconciliationCountsEachAssetOnceAndLeavesReducedOnesOut)
{
    ASSERT_TRUE(Exec("UPDATE AS_AccInfo SET sFixedAssetsSubjectNum = '1601', sDeprTotalSubjectNum = '1602'"));
    MakeCard("R1", 100000, 13 * 1583.0, 13);
    MakeCard("R2", 10000, 1000, 13);
    // The debit account: opening + debits - credits; the credit account:
    // opening - debits + credits.
    SetBalance("1601", 5, 100000, 12000, 2000);
    SetBalance("1602", 5, 21529, 0, 50);
    CReconcileFigures f = Figures();
    EXPECT_EQ(11000000, std::llround(f.assetValue * 100));
    EXPECT_EQ(11000000, std::llround(f.ledgerValue * 100));
    EXPECT_EQ(2157900, std::llround(f.assetDepr * 100));
    EXPECT_EQ(2157900, std::llround(f.ledgerDepr * 100));
    EXPECT_TRUE(f.balanced);
    EXPECT_STREQ("结果：平衡", VerdictText(f.balanced));

    // A second card number of asset R1 counts once.
    {
        CAssetsCard c;
        ASSERT_EQ(1, c.LoadByCardNum("R1"));
        c.sCardNum = "R1B";
        CMqCwTrans t(g_pDB);
        ASSERT_TRUE(c.Insert(t) && t.Commit());
    }
    EXPECT_TRUE(Figures().balanced);

    // A cent of difference.
    SetBalance("1602", 5, 21529.01, 0, 50);
    EXPECT_FALSE(Figures().balanced);
    EXPECT_STREQ("结果：不平衡", VerdictText(false));

    // R2 reduced in May: neither its value nor its depreciation.
    ASSERT_TRUE(Exec("UPDATE AS_Cards SET iOptType = 11, iTransPeriod = 5 WHERE sCardNum = 'R2'"));
    f = Figures();
    EXPECT_EQ(10000000, std::llround(f.assetValue * 100));
    EXPECT_EQ(2057900, std::llround(f.assetDepr * 100));

    // A value change of R1 made in June: May counts the version valid in May.
    {
        CAssetsCard c;
        ASSERT_EQ(1, c.LoadByCardNum("R1"));
        c.dblValue = 150000;
        c.iOptType = 0;
        c.iTransPeriod = 6;
        CMqCwTrans t(g_pDB);
        ASSERT_TRUE(c.Insert(t) && t.Commit());
    }
    f = Figures();
    EXPECT_EQ(10000000, std::llround(f.assetValue * 100));
    EXPECT_EQ(2057900, std::llround(f.assetDepr * 100));
}

TEST_P(MonthClose, TheClosesChecksInOrder)
{
    MakeCard("K1", 100000, 13 * 1583.0, 13);
    struct Case
    {
        const char* name;
        std::vector<std::string> setup;
        bool run;
        int m;
        const char* message;
    } cases[] = {
        {"a later month closed", {"UPDATE AS_Conclude SET bMonth3 = 1, bMonth5 = 1"}, true, 4, "您在5月份已经进行了结账，本月不能重新结账！"},
        {"the month closed", {"UPDATE AS_Conclude SET bMonth5 = 1"}, true, 5, "您在5月份已经进行了结账，本月不能重新结账！"},
        {"a card of June", {"UPDATE AS_Cards SET dInputDate = '2003/06/02 00:00:00'"}, true, 5, "您在6月份已经进行了固定资产操作，不能重新结账！"},
        {"a card of the year before", {"UPDATE AS_Cards SET dInputDate = '2002/12/02 00:00:00'"}, true, 5, ""},
        {"no depreciation run", {}, false, 5, "本月计提折旧未完成，不能进行此项操作！"},
        {"an exempt card needs none", {"UPDATE AS_Cards SET sStatusID = '2'"}, false, 5, ""},
        // A card without the month's depreciation while a ledger voucher of
        // the month's depreciation stands: the run refuses, so the way out is said.
        {"a card after the voucher went to the ledger",
         {"INSERT INTO AS_CertificMain (lTieId, lRegId, byPeroid, nFlag, sFlag) VALUES (900, 1, 5, 7, 'AS')",
          "INSERT INTO AS_CertificSub (lTieId, nRow, bDirect, mMoney, sDigest) VALUES (900, 1, 1, 1, '折旧计提')"},
         false,
         5,
         "本月计提折旧未完成，不能进行此项操作！\n如本月的折旧凭证生成后又增加了卡片，请先在“凭证查询”中删除本月的折旧凭证，再重新计提折旧并制单。"},
        {"vouchers still to make", {"UPDATE AS_AccInfo SET bWriteZWBeforeEnd = 1"}, true, 5, "制单尚未完成，不能进行结账！"},
        {"vouchers made", {"UPDATE AS_AccInfo SET bWriteZWBeforeEnd = 1", "UPDATE AS_CertificMain SET nFlag = 4, sFlag = 'AS'"}, true, 5, ""},
        {"a failing read", {"DROP TABLE AS_Conclude"}, true, 5, "数据库读取错误！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Exec("UPDATE AS_Conclude SET bMonth3 = 0, bMonth5 = 0"));
        ASSERT_TRUE(Exec("UPDATE AS_AccInfo SET bWriteZWBeforeEnd = 0"));
        ASSERT_TRUE(Exec("UPDATE AS_Cards SET dInputDate = '2003/05/20 00:00:00', sStatusID = '1'"));
        ASSERT_TRUE(Exec("DELETE FROM AS_CertificSub"));
        ASSERT_TRUE(Exec("DELETE FROM AS_CertificMain"));
        ASSERT_TRUE(Exec("DELETE FROM AS_CardCertificRelation"));
        ASSERT_TRUE(Exec("UPDATE AS_DeprTransactions SET dblDepr5 = 0"));
        if (c.run)
            Run(5);
        for (const std::string& s : c.setup)
            ASSERT_TRUE(Exec(s)) << s;
        EXPECT_STREQ(c.message, CloseRefusal({2003, c.m, 28, 1}).GetString());
    }
}

TEST_P(MonthClose, TheCloseCarriesForwardAndAFaultLeavesNothing)
{
    MakeCard("C1", 100000, 13 * 1583.0, 13);
    Run(5);
    EveryStatementFails([this] {
        CString error;
        const bool ok = CloseMonth({2003, 5, 28, 1}, error);
        if (!ok) {
            EXPECT_EQ("0", Cell("SELECT bMonth5 FROM AS_Conclude"));
        }
        return ok;
    });
    EXPECT_EQ("1", Cell("SELECT bMonth5 FROM AS_Conclude"));
    EXPECT_EQ(2057900 + 158300, Cents("SELECT dblDeprT6 FROM AS_DeprTransactions WHERE sCardNum = 'C1'"));
    EXPECT_EQ(10000000 - 2057900 - 158300,
              Cents("SELECT dblMonthValue5 FROM AS_DeprTransactions WHERE sCardNum = 'C1'"));

    // The undo's rules.
    const struct
    {
        const char* name;
        const char* sql;
        int m;
        const char* message;
    } undo[] = {
        {"another month", "", 6, "本月还没有结账，不能撤销！"},
        {"a card of June", "UPDATE AS_Cards SET dTransDate = '2003/06/01 00:00:00'", 5,
         "您在6月份已经进行了固定资产操作，不能撤销本月（5月）的结账！"},
        {"the ledger closed", "UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 5", 5,
         "财务已经结账，不能撤销固定资产结账！"},
        {"allowed", "", 5, ""},
    };
    for (const auto& u : undo) {
        SCOPED_TRACE(u.name);
        ASSERT_TRUE(Exec("UPDATE AS_Cards SET dTransDate = NULL"));
        ASSERT_TRUE(Exec("UPDATE zPeroid SET bConclude = 0"));
        if (*u.sql) {
            ASSERT_TRUE(Exec(u.sql));
        }
        EXPECT_STREQ(u.message, UndoCloseRefusal({2003, u.m, 28, 1}).GetString());
    }
    CString error;
    ASSERT_TRUE(UndoClose({2003, 5, 28, 1}, error)) << error.GetString();
    EXPECT_EQ("0", Cell("SELECT bMonth5 FROM AS_Conclude"));
    EXPECT_STREQ("还没有结账，不能撤销结账！", UndoCloseRefusal({2003, 5, 28, 1}).GetString());
}

// January to December: each month's run continues from the month before,
// each close carries it forward; December's close writes no record. Then the
// new year's copy and its January.
TEST_P(MonthClose, AYearOfRunsAndCloses)
{
    ASSERT_TRUE(Exec("UPDATE AS_Conclude SET bMonth1 = 0, bMonth2 = 0, bMonth3 = 0, bMonth4 = 0"));
    MakeCard("Y1", 100000, 9 * 1583.0, 9, {2003, 1, 10});
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        Run(m);
        EXPECT_EQ(158300, Cents("SELECT dblDepr" + std::to_string(m) + " FROM AS_DeprTransactions"));
        ASSERT_STREQ("", CloseRefusal({2003, m, 28, 1}).GetString());
        const std::string before = Tables();
        CString error;
        ASSERT_TRUE(CloseMonth({2003, m, 28, 1}, error)) << error.GetString();
        if (m == 12) {
            EXPECT_EQ(before, Tables());
        }
    }
    EXPECT_EQ((9 + 12) * 158300LL, Cents("SELECT dblDeprT12 FROM AS_DeprTransactions"));
    long long sum = 0;
    for (int m = 1; m <= 12; ++m)
        sum += Cents("SELECT dblDepr" + std::to_string(m) + " FROM AS_DeprTransactions");
    EXPECT_EQ(12 * 158300LL, sum);
    EXPECT_EQ("1", Cell("SELECT bMonth12 FROM AS_Conclude"));

    // The real carry-forward into 2004, and January's run there continuing
    // from slot 0, against the straight-line arithmetic in plain SQL over
    // the carried row; the new year's start date is the text "2004-01-01"
    // (a date-time literal once broke the text column's length check on
    // PostgreSQL and the copy failed).
    {
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);  // "是否结转本年余额"
        CCreateNextAccount next;
        const int made = next.AddNewAccount();
        std::string shown;
        for (const auto& b : boxes.Boxes())
            shown += std::string(b.text.GetString()) + "; ";
        ASSERT_EQ(1, made) << shown;
    }
    ASSERT_TRUE(m_set.NextYear());
    EXPECT_EQ("2004-01-01", Cell("SELECT dStartDate FROM AS_AccInfo"));
    basetest::CLogIn how;
    how.month = 1;
    std::string why;
    ASSERT_TRUE(m_set.LogIn(how, why)) << why;
    ASSERT_EQ((9 + 12) * 158300LL, Cents("SELECT dblDeprT0 FROM AS_DeprTransactions"));
    ASSERT_EQ("21", Cell("SELECT lDeprMonths0 FROM AS_DeprTransactions"));
    CDeprRunResult r;
    CString error;
    ASSERT_TRUE(RunDepreciation({2004, 1, 28, 1}, r, error)) << error.GetString();
    const char* const plain =
        "SELECT ROUND(CAST(c.dblValue * (12 * (2004 - CAST(substr(c.dStartdate, 1, 4) AS INTEGER)) + (1 - "
        "CAST(substr(c.dStartdate, 6, 2) AS INTEGER)) - d.lDeprMonths0) * ROUND(CAST((1 - c.dblBVRate) / c.lLife AS "
        "NUMERIC), 5) AS NUMERIC), 2) FROM AS_Cards c, AS_DeprTransactions d WHERE c.sCardNum = d.sCardNum";
    const long long month = Cents(plain);
    EXPECT_EQ(158300, month);
    EXPECT_EQ(month, Cents("SELECT dblDepr1 FROM AS_DeprTransactions"));
    EXPECT_EQ((9 + 12) * 158300LL + month, Cents("SELECT dblDeprT1 FROM AS_DeprTransactions"));
    EXPECT_EQ("22", Cell("SELECT lDeprMonths1 FROM AS_DeprTransactions"));
    EXPECT_EQ(month, std::llround(r.total * 100));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_CertificMain WHERE byPeroid = 1"));
}

DBTEST_ENGINES(MonthClose);

}  // namespace
