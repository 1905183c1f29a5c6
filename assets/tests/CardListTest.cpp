// The card list's rules and writes: the lock of a card as a table of cases,
// a deletion taking the card's versions, record, totals and addition voucher
// in one transaction (a stale selection deletes nothing, a fault after any
// statement leaves nothing), and the undoing of the month's depreciation,
// which changes nothing the second time.
#include <string>

#include "AssetCardsFixture.h"
#include "AssetsCardList.h"
#include "AssetsChangeKinds.h"
#include "AssetsDeprRun.h"

namespace {

using namespace assetstest;
using namespace assets;

class CardList : public AssetCards
{
protected:
    void MakeCard(const char* card, bool addition)
    {
        CCardInput in = HandCard(addition);
        in.sCardNum = card;
        in.sAssetNum = CString("A") + card;
        CString error;
        ASSERT_TRUE(SaveNewCard(in, {2003, 5, 20}, error)) << error.GetString();
    }
    void RunMay()
    {
        CDeprRunResult r;
        CString error;
        ASSERT_TRUE(RunDepreciation({2003, 5, 20, 1}, r, error)) << error.GetString();
    }
    std::string Count(const std::string& table, const char* card)
    {
        return Cell("SELECT COUNT(*) FROM " + table + " WHERE sCardNum = '" + card + "'");
    }
};

TEST_P(CardList, TheLockOfACardAsATable)
{
    struct Case
    {
        const char* name;
        const char* sql;  // "": none
        bool run;         // May's depreciation run
        bool locked;
    } cases[] = {
        {"an original card of the month", "", false, false},
        {"an addition of the month", "", false, false},
        {"depreciated this month", "", true, true},
        {"closed month", "UPDATE AS_Conclude SET bMonth5 = 1", false, true},
        {"entered in April", "UPDATE AS_Cards SET iInputPeriod = 4", false, true},
        {"changed since entry", "UPDATE AS_Cards SET iOptType = 2", false, true},
        {"an addition whose voucher was made", "UPDATE AS_CertificMain SET nFlag = 3, sFlag = 'AS'", false, true},
        {"a failing read", "DROP TABLE AS_Conclude", false, true},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an open month and a card of its own.
        ASSERT_TRUE(Exec("UPDATE AS_Conclude SET bMonth5 = 0"));
        ASSERT_TRUE(Exec("DELETE FROM AS_Cards"));
        ASSERT_TRUE(Exec("DELETE FROM AS_DeprTransactions"));
        const std::string card = "L" + std::to_string(i);
        MakeCard(card.c_str(), i == 1 || i == 6);  // the two additions
        ASSERT_FALSE(IsCardLocked(card.c_str(), 5));
        if (c.run)
            RunMay();
        if (*c.sql) {
            ASSERT_TRUE(Exec(c.sql));
        }
        EXPECT_EQ(c.locked, IsCardLocked(card.c_str(), 5));
        ++i;
    }
    EXPECT_TRUE(IsCardLocked("missing", 5));
}

TEST_P(CardList, ADeletionTakesTheCardWholeAndAStaleSelectionNothing)
{
    MakeCard("D1", true);
    MakeCard("D2", false);
    ASSERT_EQ("1", Cell("SELECT COUNT(*) FROM AS_CardCertificRelation WHERE sCardNum = 'D1'"));
    CString error;
    ASSERT_TRUE(DeleteListedCard("D1", 5, error)) << error.GetString();
    for (const char* table : {"AS_Cards", "AS_DeprTransactions", "AS_CardCertificRelation"})
        EXPECT_EQ("0", Count(table, "D1")) << table;
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AS_CertificMain"));
    EXPECT_EQ("1", Count("AS_Cards", "D2"));
    // The month's totals hold D2 alone.
    EXPECT_EQ(1, std::atoi(Cell("SELECT SUM(lCount) FROM AS_Total WHERE iPeriod = 5").c_str()));
    EXPECT_EQ(10000000, Cents("SELECT SUM(dblValue) FROM AS_Total WHERE iPeriod = 5"));

    // Selected while deletable, depreciated before the delete: refused.
    MakeCard("D3", false);
    ASSERT_FALSE(IsCardLocked("D3", 5));
    RunMay();
    const std::string before = Tables();
    EXPECT_FALSE(DeleteListedCard("D3", 5, error));
    EXPECT_STREQ(kCardDepreciated, error.GetString());
    EXPECT_EQ(before, Tables());
}

TEST_P(CardList, AFaultAfterAnyStatementOfADeletionLeavesNothing)
{
    MakeCard("F1", true);
    EveryStatementFails([] {
        CString error;
        return DeleteListedCard("F1", 5, error);
    });
    EXPECT_EQ("0", Count("AS_Cards", "F1"));
}

TEST_P(CardList, UndoingTheMonthsDepreciationTwiceChangesNothingTheSecondTime)
{
    MakeCard("U1", false);
    MakeCard("U2", false);
    const long long entered = Cents("SELECT dblDeprT5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'");
    RunMay();
    ASSERT_EQ(158300, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'"));
    int undone = 0;
    CString error;
    ASSERT_TRUE(UndoDepreciation({"U1"}, 5, undone, error)) << error.GetString();
    EXPECT_EQ(1, undone);
    EXPECT_EQ(0, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'"));
    EXPECT_EQ(entered, Cents("SELECT dblDeprT5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'"));
    EXPECT_EQ("13", Cell("SELECT lDeprMonths5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'"));
    EXPECT_EQ(10000000, Cents("SELECT dblMonthValue5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'"));
    // U2 keeps its depreciation and voucher.
    EXPECT_EQ(158300, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE sCardNum = 'U2'"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_CertificMain"));
    const std::string once = Tables();
    ASSERT_TRUE(UndoDepreciation({"U1"}, 5, undone, error)) << error.GetString();
    EXPECT_EQ(0, undone);
    EXPECT_EQ(once, Tables());

    // A made depreciation voucher and a closed month refuse, in this order.
    ASSERT_TRUE(Exec("UPDATE AS_CertificMain SET nFlag = 3, sFlag = 'AS'"));
    EXPECT_FALSE(UndoDepreciation({"U2"}, 5, undone, error));
    EXPECT_STREQ(kUndoMadeVoucher, error.GetString());
    ASSERT_TRUE(Exec("UPDATE AS_Conclude SET bMonth5 = 1"));
    EXPECT_FALSE(UndoDepreciation({"U2"}, 5, undone, error));
    EXPECT_STREQ(kUndoClosed, error.GetString());
    EXPECT_EQ(158300, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE sCardNum = 'U2'"));
}

INSTANTIATE_TEST_SUITE_P(Engines, CardList, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Postgres" : "Sqlite"; });

}  // namespace
