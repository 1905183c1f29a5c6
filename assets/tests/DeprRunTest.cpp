// The depreciation run: the hand table's cases to the cent, each run also
// against a plain-SQL recomputation of the slots from the same rows; cards
// driven through their last month within value less salvage; the period,
// the start month and the next month; a rerun after a method change
// clearing the slot and its voucher; the run's checks as a table; and a
// fault after every statement of a run leaving nothing.
#include <cmath>
#include <map>
#include <string>

#include "AssetCardsFixture.h"
#include "AssetsChangeKinds.h"
#include "AssetsDeprRun.h"

namespace {

using namespace assetstest;
using namespace assets;

class DeprRun : public AssetCards
{
protected:
    // A card in use since start, with months and accumulated depreciation
    // at its entry in May.
    void MakeCard(const char* card, double value, double rate, LONG life, int sy, int sm, int sd, LONG months,
                  double accumulated, const char* method = "2", const char* status = "1")
    {
        CCardInput in = HandCard(false);
        in.sCardNum = card;
        in.sAssetNum = CString("A") + card;
        in.dblValue = value;
        in.dblBVRate = rate;
        in.dblBV = value * rate;
        in.lLife = life;
        in.start.SetDate(sy, sm, sd);
        in.lUsedMonths = months;
        in.dblAccumulated = accumulated;
        in.sDeprMethodID = method;
        in.sStatusID = status;
        CString error;
        ASSERT_TRUE(SaveNewCard(in, {2003, 5, 20}, error)) << error.GetString();
    }
    bool Run(int m, int period = 1, int day = 20)
    {
        CDeprRunResult r;
        CString error;
        const bool ok = RunDepreciation({2003, m, day, period}, r, error);
        EXPECT_TRUE(ok) << error.GetString();
        m_result = r;
        return ok;
    }
    long long Slot(const char* card, int m, const char* column = "dblDepr")
    {
        return Cents("SELECT " + std::string(column) + std::to_string(m) +
                     " FROM AS_DeprTransactions WHERE sCardNum = '" + card + "'");
    }
    // The card's depreciation asset voucher of the month in cents, -1 when
    // there is none.
    long long Voucher(const char* card, int m)
    {
        const std::string sql = std::string("SELECT COUNT(*), SUM(b.mMoney) FROM AS_CertificMain a, AS_CertificSub b, "
                                            "AS_CardCertificRelation c WHERE a.lTieId = b.lTieId AND a.lId = "
                                            "c.nMainId AND b.bDirect = 1 AND b.sDigest = '折旧计提' AND c.sCardNum = '") +
                                card + "' AND a.byPeroid = " + std::to_string(m);
        if (Cell(sql).substr(0, 1) == "0")
            return -1;
        return Cents("SELECT SUM(b.mMoney) FROM AS_CertificMain a, AS_CertificSub b, AS_CardCertificRelation c "
                     "WHERE a.lTieId = b.lTieId AND a.lId = c.nMainId AND b.bDirect = 1 AND b.sDigest = '折旧计提' "
                     "AND c.sCardNum = '" +
                     std::string(card) + "' AND a.byPeroid = " + std::to_string(m));
    }
    // The month's amounts of a monthly run recomputed in plain SQL from the
    // newest card versions and the records' entry figures (for cards
    // without earlier slots of the year).
    std::map<std::string, long long> Oracle(int m)
    {
        const std::string M = std::to_string(m);
        const std::string sql =
            "SELECT q.sCardNum, CASE WHEN q.skip = 1 THEN 0 "
            "WHEN q.dblValue - (q.a + q.e) < q.dblBV - 0.005 OR q.n >= q.lLife THEN "
            "CASE WHEN q.dblValue - q.e - q.dblBV < 0 THEN 0 ELSE q.dblValue - q.e - q.dblBV END "
            "ELSE q.a END FROM ("
            "SELECT p.*, ROUND(CAST((p.dblValue - p.inc) * (CASE WHEN p.n - p.pm > 0 THEN p.n - p.pm ELSE 0 END) "
            "* p.r AS NUMERIC), 2) AS a FROM ("
            "SELECT c.sCardNum, c.dblValue, c.dblBV, c.lLife, d.dblInputDeprTotal AS e, d.lInputDeprMonths AS pm, "
            "ROUND(CAST((1 - c.dblBVRate) / c.lLife AS NUMERIC), 5) AS r, "
            "12 * (2003 - CAST(substr(c.dStartdate, 1, 4) AS INTEGER)) + (" +
            M +
            " - CAST(substr(c.dStartdate, 6, 2) AS INTEGER)) AS n, "
            "COALESCE((SELECT SUM(CAST(v.sAfterVoucher AS NUMERIC) - CAST(v.sBeforeVoucher AS NUMERIC)) "
            "FROM AS_Vouchers v WHERE v.sCardNum = c.sCardNum AND v.iVoucherType = 0 AND v.iTransPeriod = " +
            M +
            "), 0) AS inc, "
            "CASE WHEN c.sDeprMethodID IN (SELECT sID FROM AS_Depreciations WHERE sName = '不提折旧') "
            "OR c.sStatusID IN (SELECT sID FROM AS_Status WHERE bNeedDepr = 0) "
            "OR substr(c.dStartdate, 1, 7) >= '2003/" +
            (m < 10 ? "0" + M : M) +
            "' THEN 1 ELSE 0 END AS skip "
            "FROM AS_Cards c, AS_DeprTransactions d WHERE d.sCardNum = c.sCardNum AND c.sCardID = "
            "(SELECT MAX(x.sCardID) FROM AS_Cards x WHERE x.sCardNum = c.sCardNum)) p) q";
        std::map<std::string, long long> out;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        EXPECT_EQ(0, g_pDB->QRYGetData(sql.c_str(), cells, cols, rows)) << g_pDB->QRYGetErrorInfo();
        for (int r = 0; r < rows; ++r)
            out[cells[r * cols]] = std::llround(std::atof(cells[r * cols + 1]) * 100);
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
        return out;
    }
    void ExpectOracle(int m)
    {
        const auto oracle = Oracle(m);
        ASSERT_FALSE(oracle.empty());
        long long sum = 0;
        for (const auto& [card, cents] : oracle) {
            EXPECT_EQ(cents, Slot(card.c_str(), m)) << card;
            EXPECT_EQ(cents == 0 ? -1 : cents, Voucher(card.c_str(), m)) << card;
            sum += cents;
        }
        EXPECT_EQ(sum, std::llround(m_result.total * 100));
    }
    CDeprRunResult m_result;
};

// The hand table in May 2003 (p = 1).
TEST_P(DeprRun, HandTableToTheCentAndAgainstPlainSql)
{
    MakeCard("C1", 100000, 0.05, 60, 2002, 3, 15, 13, 13 * 1583.0);  // 14 months in use
    MakeCard("C2", 100000, 0.05, 60, 1998, 5, 15, 59, 59 * 1583.0);  // its 60th month
    MakeCard("C3", 10000, 0, 64, 2002, 3, 15, 13, 13 * 156.3);
    MakeCard("C4", 10000, 0.05, 60, 2002, 3, 15, 20, 9800);         // already past value - salvage
    MakeCard("C5", 10000, 0.05, 60, 2003, 5, 15, 0, 0);             // starts in the login month
    MakeCard("C6", 10000, 0.05, 60, 2002, 3, 15, 13, 0, "1");       // "不提折旧"
    MakeCard("C7", 10000, 0.05, 60, 2002, 3, 15, 13, 0, "2", "2");  // a status without depreciation
    MakeCard("C8", 10000, 0.05, 60, 2002, 3, 15, 13, 13 * 158.3);
    // C8's value rises by 1000.00 this month: depreciated on 10000.00.
    CChangeInput up;
    up.kind = 0;
    up.sCardNum = "C8";
    up.sSheetNum = "00001";
    up.sReason = "调整";
    up.sOperator = "主管";
    up.sCurrencyName = "人民币";
    up.bvRatePct = 5;
    up.amount = 1000;
    up.bvChange = 50;
    CString sheet, error;
    ASSERT_TRUE(SaveChange(up, COleDateTime(2003, 5, 20, 0, 0, 0), sheet, error)) << error.GetString();

    ASSERT_TRUE(Run(5));
    const std::map<std::string, long long> hand = {{"C1", 158300}, {"C2", 160300}, {"C3", 15630}, {"C4", 0}, {"C5", 0}, {"C6", 0}, {"C7", 0}, {"C8", 15830}};
    for (const auto& [card, cents] : hand)
        EXPECT_EQ(cents, Slot(card.c_str(), 5)) << card;
    EXPECT_EQ(9500000, Slot("C2", 5, "dblDeprT"));
    EXPECT_EQ(60, Slot("C2", 5, "lDeprMonths") / 100);
    EXPECT_EQ("0.01583", Cell("SELECT dblDeprRate5 FROM AS_DeprTransactions WHERE sCardNum = 'C1'").substr(0, 7));
    EXPECT_EQ("0.01563", Cell("SELECT dblDeprRate5 FROM AS_DeprTransactions WHERE sCardNum = 'C3'").substr(0, 7));
    EXPECT_EQ(980000, Slot("C4", 5, "dblDeprT"));
    EXPECT_EQ(-1, Voucher("C4", 5));
    EXPECT_EQ(4, m_result.depreciated);
    EXPECT_EQ("2003-05-20", Cell("SELECT dDate FROM AS_DeprList WHERE iPeriod = 5"));
    ExpectOracle(5);

    // A rerun changes nothing; the vouchers are replaced, not doubled.
    const std::string vouchers = Cell("SELECT COUNT(*) FROM AS_CertificMain");
    ASSERT_TRUE(Run(5));
    EXPECT_EQ(vouchers, Cell("SELECT COUNT(*) FROM AS_CertificMain"));
    ExpectOracle(5);

    // C5 started in May: next month k = 1.
    ASSERT_TRUE(Run(6));
    EXPECT_EQ(15830, Slot("C5", 6));
    EXPECT_EQ(2057900 + 158300 + 158300, Slot("C1", 6, "dblDeprT"));
}

// Cards driven through their last month, a run a month: a month's amount is
// never negative and never takes the accumulated depreciation past value
// less salvage (plain SQL over the stored slots and cards); the life's last
// month takes exactly the rest, the months after it nothing.
TEST_P(DeprRun, ACardDrivenToItsLastMonthStopsAtValueLessSalvage)
{
    MakeCard("L1", 1000, 0, 7, 2002, 12, 15, 4, 4 * 142.86);         // 7 x 142.86 is past 1000.00
    MakeCard("L2", 100000, 0.05, 60, 1998, 8, 15, 56, 56 * 1583.0);  // its 60th month in August
    MakeCard("L3", 10000, 0.05, 60, 2002, 3, 15, 20, 9800);          // already past value - salvage
    MakeCard("L4", 10000, 0.05, 60, 2002, 3, 15, 13, 9400);          // 158.30 would pass it in May
    struct Month
    {
        int m;
        long long l1, l2, l3, l4;  // the month's amounts in cents
    } const months[] = {
        {5, 14286, 158300, 0, 10000},
        {6, 14286, 158300, 0, 0},
        {7, 14284, 158300, 0, 0},
        {8, 0, 160300, 0, 0},
        {9, 0, 0, 0, 0},
    };
    std::map<std::string, long long> total = {{"L1", 57144}, {"L2", 8864800}, {"L3", 980000}, {"L4", 940000}};
    for (const Month& w : months) {
        SCOPED_TRACE(w.m);
        ASSERT_TRUE(Run(w.m));
        const std::string M = std::to_string(w.m);
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AS_DeprTransactions d, AS_Cards c WHERE c.sCardNum = d.sCardNum AND "
                            "(d.dblDepr" +
                            M + " < 0 OR (d.dblDepr" + M + " > 0 AND d.dblDeprT" + M +
                            " > c.dblValue - c.dblBV))"));
        for (const auto& [card, cents] : std::map<std::string, long long>{
                 {"L1", w.l1}, {"L2", w.l2}, {"L3", w.l3}, {"L4", w.l4}}) {
            SCOPED_TRACE(card);
            total[card] += cents;
            EXPECT_EQ(cents, Slot(card.c_str(), w.m));
            EXPECT_EQ(total[card], Slot(card.c_str(), w.m, "dblDeprT"));
            EXPECT_EQ(cents == 0 ? -1 : cents, Voucher(card.c_str(), w.m));
        }
    }
    // At the end the total is the value less salvage to the cent.
    for (const char* card : {"L1", "L2", "L4"})
        EXPECT_EQ(Cents(std::string("SELECT dblValue - dblBV FROM AS_Cards WHERE sCardNum = '") + card + "'"),
                  Slot(card, 9, "dblDeprT"))
            << card;
}

// Period 3: nothing in months 1, 2, 4, 5; in March the three months of the
// year at once.
TEST_P(DeprRun, APeriodOfThreeMakesUpTheMonthsInItsMonth)
{
    MakeCard("P1", 100000, 0.05, 60, 2002, 3, 15, 9, 9 * 1583.0);
    ASSERT_TRUE(Exec("UPDATE AS_DeprTransactions SET dblDeprT0 = 14247, lDeprMonths0 = 9, dblDeprT5 = 0, "
                     "lDeprMonths5 = 0"));
    for (int m : {1, 2, 4, 5}) {
        SCOPED_TRACE(m);
        ASSERT_TRUE(Run(m, 3));
        EXPECT_EQ(0, Slot("P1", m));
        EXPECT_EQ(-1, Voucher("P1", m));
    }
    ASSERT_TRUE(Run(3, 3));
    EXPECT_EQ(474900, Slot("P1", 3));
    EXPECT_EQ(474900, Voucher("P1", 3));
    EXPECT_EQ(1424700 + 474900, Slot("P1", 3, "dblDeprT"));
}

// A method changed to "不提折旧" after the month's run: the rerun clears the
// month's amount and voucher, keeping the prior total in the slot.
TEST_P(DeprRun, ARerunAfterAMethodChangeClearsTheSlotAndTheVoucher)
{
    MakeCard("M1", 100000, 0.05, 60, 2002, 3, 15, 13, 13 * 1583.0);
    ASSERT_TRUE(Run(5));
    ASSERT_EQ(158300, Voucher("M1", 5));
    CChangeInput in;
    in.kind = 4;
    in.sCardNum = "M1";
    in.sSheetNum = "00001";
    in.sReason = "调整";
    in.sOperator = "主管";
    in.sNew = "不提折旧";
    CString sheet, error;
    ASSERT_TRUE(SaveChange(in, COleDateTime(2003, 5, 20, 0, 0, 0), sheet, error)) << error.GetString();
    ASSERT_TRUE(Run(5));
    EXPECT_EQ(0, Slot("M1", 5));
    EXPECT_EQ(-1, Voucher("M1", 5));
    EXPECT_EQ(2057900, Slot("M1", 5, "dblDeprT"));
    ExpectOracle(5);
}

// A fault after any statement of a run leaves the tables as they were.
TEST_P(DeprRun, AFaultAfterAnyStatementOfARunLeavesNothing)
{
    MakeCard("F1", 100000, 0.05, 60, 2002, 3, 15, 13, 13 * 1583.0);
    MakeCard("F2", 10000, 0.05, 60, 2002, 3, 15, 13, 0, "1");
    ASSERT_TRUE(Run(5));
    // A second run replaces the first one's voucher.
    EveryStatementFails([] {
        CDeprRunResult r;
        CString error;
        const bool ok = RunDepreciation({2003, 5, 21, 1}, r, error);
        EXPECT_TRUE(ok || !error.IsEmpty());
        return ok;
    });
    EXPECT_EQ("2003-05-21", Cell("SELECT dDate FROM AS_DeprList WHERE iPeriod = 5"));
}

// The checks in order with their messages (login 20 May 2003).
TEST_P(DeprRun, TheChecksAsATable)
{
    MakeCard("G1", 100000, 0.05, 60, 2002, 3, 15, 13, 13 * 1583.0);
    struct Case
    {
        const char* name;
        std::vector<std::string> setup;
        CDeprMonth when;
        const char* message;
    } cases[] = {
        {"open", {}, {2003, 5, 20, 1}, ""},
        {"not depreciating",
         {"UPDATE AS_AccInfo SET bCalcDepr = 0"},
         {2003, 5, 20, 1},
         "本帐套不计提折旧，不能计提折旧！"},
        {"closed months name the last",
         {"UPDATE AS_Conclude SET bMonth5 = 1, bMonth7 = 1",
          "UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 5"},
         {2003, 5, 20, 1},
         "您在7月份已经进行了结账，本月不能重新计提折旧！"},
        {"a later change", {}, {2003, 4, 20, 1}, "您在5月份已经进行了固定资产操作，不能重新计提本月（4月）折旧！"},
        {"ledger closed",
         {"UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 5"},
         {2003, 5, 20, 1},
         "财务已经结账，本月不能重新计提折旧！"},
        {"a made depreciation voucher",
         {"INSERT INTO AS_CertificMain (lTieId, lRegId, byPeroid, nFlag, sFlag) VALUES (900, 1, 5, 7, 'AS')",
          "INSERT INTO AS_CertificSub (lTieId, nRow, bDirect, mMoney, sDigest) VALUES (900, 1, 1, 1, '折旧计提')"},
         {2003, 5, 20, 1},
         "本月存在折旧凭证，不能重新计提折旧！\n如本月的折旧凭证生成后又增加了卡片，请先在“凭证查询”中删除本月的折旧凭证，再重新计提折旧并制单。"},
        {"a free depreciation voucher",
         {"INSERT INTO AS_CertificMain (lTieId, lRegId, byPeroid, nFlag, sFlag) VALUES (900, 1, 5, NULL, '')",
          "INSERT INTO AS_CertificSub (lTieId, nRow, bDirect, mMoney, sDigest) VALUES (900, 1, 1, 1, '折旧计提')"},
         {2003, 5, 20, 1},
         ""},
        {"reduction day 10 on day 10",
         {"UPDATE AS_Cards SET iOptType = 11, iTransPeriod = 5, dDisposeDate = '2003/05/10 00:00:00'"},
         {2003, 5, 10, 1},
         ""},
        {"reduction day 10 on day 11",
         {"UPDATE AS_Cards SET iOptType = 11, iTransPeriod = 5, dDisposeDate = '2003/05/10 00:00:00'"},
         {2003, 5, 11, 1},
         "您不能在本月10日之后计提本月折旧！"},
        {"a failing read", {"DROP TABLE AS_Conclude"}, {2003, 5, 20, 1}, "数据库读取错误！"},
    };
    const std::string cards = Cell("SELECT COUNT(*) FROM AS_Cards");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Exec("UPDATE AS_AccInfo SET bCalcDepr = 1"));
        ASSERT_TRUE(Exec("UPDATE AS_Conclude SET bMonth5 = 0, bMonth7 = 0"));
        ASSERT_TRUE(Exec("UPDATE zPeroid SET bConclude = 0"));
        ASSERT_TRUE(Exec("DELETE FROM AS_CertificSub WHERE lTieId = 900"));
        ASSERT_TRUE(Exec("DELETE FROM AS_CertificMain WHERE lTieId = 900"));
        ASSERT_TRUE(Exec("UPDATE AS_Cards SET iOptType = 9, iTransPeriod = 0, dDisposeDate = NULL"));
        for (const std::string& s : c.setup)
            ASSERT_TRUE(Exec(s)) << s;
        EXPECT_STREQ(c.message, DeprRunRefusal(c.when).GetString());
    }
    EXPECT_EQ("1", cards);
}

DBTEST_ENGINES(DeprRun);

}  // namespace
