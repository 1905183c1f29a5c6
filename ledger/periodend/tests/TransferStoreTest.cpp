// Guards the transfer store against ids that do not come from the counters
// (or fall behind the table), a header whose lAutoId is not its own id, a
// number taken twice within a kind, marks held by two accounts, and any
// write that leaves part of itself behind when one of its statements fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "SetTest.h"
#include "TransferStore.h"

namespace {

using namespace mx::termdeal;
using basetest::TableRows;

class TransferStoreTest : public basetest::CSetTest
{
protected:
    LONG Id(const char* code) { return std::stol(Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'")); }
    CTransfer Custom(const char* number, std::initializer_list<std::pair<const char*, bool>> lines)
    {
        CTransfer t;
        t.strTranId = number;
        t.kind = ETransferKind::Custom;
        t.strSign = "转";
        t.strDigest = "结转制造费用";
        t.nDocu = 2;
        t.lUserId = 1;
        t.nInterval = static_cast<short>(EInterval::Monthly);
        for (const auto& [code, debit] : lines) {
            CTransferLine l;
            l.lCodeId = Id(code);
            l.strDigest = "结转";
            l.bDirect = debit;
            l.strFormula = "QM(5001,月)";
            t.lines.push_back(l);
        }
        return t;
    }
    CTransfer ProfitLoss(const char* number, const char* from, const char* to)
    {
        CTransfer t;
        t.strTranId = number;
        t.kind = ETransferKind::ProfitLoss;
        t.strSign = "转";
        t.strDigest = " ";
        for (const auto& [code, role] : {std::pair{from, true}, std::pair{to, false}}) {
            CTransferLine l;
            l.lCodeId = Id(code);
            l.strDigest = " ";
            l.bDirect = role;
            t.lines.push_back(l);
        }
        return t;
    }
    std::string Rows() { return TableRows(m_set, {"AutoMain", "AutoSub", "Code", "ABIdTable"}); }
    std::string Counter(const char* table)
    {
        return Cell(std::string("SELECT lLastId FROM ABIdTable WHERE sTable = '") + table + "'");
    }
    CTransferStore m_store{nullptr};
    void SetUpSet() override
    {
        ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
        m_store = CTransferStore(g_pDB);
    }
};

// A transfer and its lines: ids from the counters, the header's lAutoId its
// own id and its lines', read back as written; the same number is refused in
// its kind and allowed in another; a corresponding transfer's formulas NULL.
TEST_P(TransferStoreTest, AddTakesIdsFromTheCountersAndKeepsNumbersUniquePerKind)
{
    CTransfer a = Custom("001", {{"5001", true}, {"6602", false}});
    ASSERT_TRUE(m_store.Add(a)) << m_store.Error().GetString();
    EXPECT_EQ(a.lId, a.lAutoId);
    EXPECT_EQ(std::to_string(a.lId), Counter("AutoMain"));
    EXPECT_EQ(std::to_string(a.lines.back().lId), Counter("AutoSub"));
    EXPECT_EQ(a.lines[0].lId + 1, a.lines[1].lId);
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM AutoSub WHERE lAutoId = " + std::to_string(a.lId)));

    CTransfer twice = Custom("001", {{"5001", true}});
    EXPECT_FALSE(m_store.Add(twice));
    EXPECT_STREQ(kTransferNumberTaken, m_store.Error().GetString());

    CTransfer parallel;
    parallel.strTranId = "001";
    parallel.kind = ETransferKind::Corresponding;
    parallel.strDigest = "对应结转";
    for (bool out : {false, true}) {
        CTransferLine l;
        l.lCodeId = Id(out ? "5001" : "1405");
        l.strDigest = "对应结转";
        l.bDirect = out;
        l.bNullFormulas = true;
        parallel.lines.push_back(l);
    }
    ASSERT_TRUE(m_store.Add(parallel)) << m_store.Error().GetString();
    EXPECT_EQ(a.lId + 1, parallel.lId);
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM AutoSub WHERE sFormula IS NULL AND lAutoId = " +
                        std::to_string(parallel.lId)));

    std::vector<CTransfer> read;
    ASSERT_TRUE(m_store.Read(ETransferKind::Custom, read));
    ASSERT_EQ(1u, read.size());
    EXPECT_STREQ("结转制造费用", read[0].strDigest.GetString());
    EXPECT_EQ(2, read[0].nDocu);
    EXPECT_STREQ("每月一次", IntervalText(read[0].nInterval));
    EXPECT_STREQ("", read[0].strLast.GetString());
    ASSERT_EQ(2u, read[0].lines.size());
    EXPECT_EQ(Id("5001"), read[0].lines[0].lCodeId);
    EXPECT_TRUE(read[0].lines[0].bDirect);
    EXPECT_FALSE(read[0].lines[1].bDirect);
    EXPECT_STREQ("QM(5001,月)", read[0].lines[1].strFormula.GetString());

    // A counter behind the table's rows (a set written by hand): new ids go
    // past the rows, and the counter follows.
    Exec("UPDATE ABIdTable SET lLastId = 0 WHERE sTable = 'AutoMain'");
    CTransfer b = Custom("002", {});
    ASSERT_TRUE(m_store.Add(b));
    EXPECT_EQ(parallel.lId + 1, b.lId);
    EXPECT_EQ(std::to_string(b.lId), Counter("AutoMain"));

    // Quoted texts: a number with a quote is stored as typed.
    CTransfer quoted = Custom("9'9", {{"5001", true}});
    ASSERT_TRUE(m_store.Add(quoted)) << m_store.Error().GetString();
    bool taken = false;
    ASSERT_TRUE(m_store.NumberTaken(ETransferKind::Custom, "9'9", taken));
    EXPECT_TRUE(taken);
}

// The profit-and-loss save replaces the kind in list order with new ids and
// dtLast cleared, leaving the other kinds; a list with a number twice is
// refused before anything is written.
TEST_P(TransferStoreTest, ReplaceKindRewritesOnlyThatKind)
{
    CTransfer custom = Custom("001", {{"5001", true}});
    ASSERT_TRUE(m_store.Add(custom));
    CTransfer old = ProfitLoss("1", "6001", "4001");
    ASSERT_TRUE(m_store.Add(old));
    ASSERT_TRUE(m_store.StampLast(old.lAutoId, "2003-01-31"));

    std::vector<CTransfer> twice{ProfitLoss("1", "6001", "4001"), ProfitLoss("1", "6602", "4001")};
    const std::string before = Rows();
    EXPECT_FALSE(m_store.ReplaceKind(ETransferKind::ProfitLoss, twice));
    EXPECT_EQ(before, Rows());

    std::vector<CTransfer> all{ProfitLoss("2", "6602", "4001"), ProfitLoss("1", "6001", "4001")};
    ASSERT_TRUE(m_store.ReplaceKind(ETransferKind::ProfitLoss, all)) << m_store.Error().GetString();
    EXPECT_EQ(old.lId + 1, all[0].lId);
    EXPECT_EQ(old.lId + 2, all[1].lId);
    std::vector<CTransfer> read;
    ASSERT_TRUE(m_store.Read(ETransferKind::ProfitLoss, read));
    ASSERT_EQ(2u, read.size());
    EXPECT_STREQ("1", read[0].strTranId.GetString());
    EXPECT_EQ(all[1].lAutoId, read[0].lAutoId);
    EXPECT_STREQ("", read[0].strLast.GetString());
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AutoSub WHERE lAutoId = " + std::to_string(old.lAutoId)));
    ASSERT_TRUE(m_store.Read(ETransferKind::Custom, read));
    EXPECT_EQ(1u, read.size());
}

// Each mark is held by one account: setting it moves it; the sales-cost
// marks move together and leave marks 1 and 5 alone; exchange flags follow
// the list.
TEST_P(TransferStoreTest, MarksAreHeldByOneAccount)
{
    ASSERT_TRUE(m_store.SetMark(ETransMark::ExchangeAccount, Id("6602")));
    ASSERT_TRUE(m_store.SetMark(ETransMark::YearProfit, Id("4001")));
    ASSERT_TRUE(m_store.SetMark(ETransMark::ExchangeAccount, Id("6001")));
    LONG id = 0;
    ASSERT_TRUE(m_store.MarkedAccount(ETransMark::ExchangeAccount, id));
    EXPECT_EQ(Id("6001"), id);
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM Code WHERE byTrans = 5"));

    ASSERT_TRUE(m_store.SetSalesCostMarks(Id("140501"), Id("6001"), Id("6602")));
    ASSERT_TRUE(m_store.SetSalesCostMarks(Id("140502"), Id("6001"), Id("5001")));
    EXPECT_EQ("140502|1|5001", Cell("SELECT (SELECT sCode FROM Code WHERE byTrans = 2) || '|' || "
                                    "(SELECT COUNT(*) FROM Code WHERE byTrans = 3) || '|' || "
                                    "(SELECT sCode FROM Code WHERE byTrans = 4)"));
    EXPECT_EQ("4001", Cell("SELECT sCode FROM Code WHERE byTrans = 1"));
    // Mark 5 was on 6001, which now holds the revenue mark: it is gone.
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Code WHERE byTrans = 5"));

    ASSERT_TRUE(m_store.SetExchangeFlags({{Id("100202"), true}, {Id("1001"), false}}));
    EXPECT_EQ("100202", Cell("SELECT sCode FROM Code WHERE bExchange = 1"));
}

// Every write fails at each of its statements in turn and leaves every row
// as it was; then it succeeds and changes something.
TEST_P(TransferStoreTest, EveryWriteFailsAtEachStatementWithNothingChanged)
{
    CTransfer kept = Custom("001", {{"5001", true}, {"6602", false}});
    ASSERT_TRUE(m_store.Add(kept));
    CTransfer pl = ProfitLoss("1", "6001", "4001");
    ASSERT_TRUE(m_store.Add(pl));
    ASSERT_TRUE(m_store.SetMark(ETransMark::SalesCost, Id("6602")));

    struct CWrite
    {
        const char* name;
        std::function<bool()> run;
    };
    const CWrite writes[] = {
        {"add",
         [&] {
             CTransfer t = Custom("002", {{"5001", true}, {"1405", false}});
             return m_store.Add(t);
         }},
        {"replace",
         [&] {
             CTransfer t = Custom("003", {{"1405", true}});
             t.lAutoId = kept.lAutoId;
             return m_store.Replace(t);
         }},
        {"delete", [&] { return m_store.Delete(kept.lAutoId); }},
        {"replace kind",
         [&] {
             std::vector<CTransfer> all{ProfitLoss("1", "6602", "4001"), ProfitLoss("2", "6001", "4001")};
             return m_store.ReplaceKind(ETransferKind::ProfitLoss, all);
         }},
        {"replace kind and mark",
         [&] {
             std::vector<CTransfer> all{ProfitLoss("3", "6602", "4001")};
             return m_store.ReplaceKind(ETransferKind::ProfitLoss, all, ETransMark::YearProfit, Id("4001"));
         }},
        {"mark", [&] { return m_store.SetMark(ETransMark::YearProfit, Id("1001")); }},
        {"sales cost", [&] { return m_store.SetSalesCostMarks(Id("140501"), Id("6001"), Id("5001")); }},
        {"exchange", [&] { return m_store.SetExchangeFlags({{Id("100202"), true}, {Id("100201"), true}}); }},
    };
    for (const CWrite& w : writes) {
        SCOPED_TRACE(w.name);
        const std::string before = Rows();
        int k = 1;
        for (;; ++k) {
            CMqCwTrans::FailStatement(k);
            const bool ok = w.run();
            CMqCwTrans::FailStatement(0);
            if (ok)
                break;
            EXPECT_FALSE(m_store.Error().IsEmpty()) << k;
            ASSERT_EQ(before, Rows()) << "statement " << k;
            ASSERT_LT(k, 50);
        }
        EXPECT_GT(k, 1);
        EXPECT_NE(before, Rows());
    }
}

DBTEST_ENGINES(TransferStoreTest);

}  // namespace
