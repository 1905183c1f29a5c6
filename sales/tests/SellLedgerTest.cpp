// Guards the sales figures against a line counted twice or merged with an
// equal one, two houses merged by a cut house number, a sign taken from the
// wrong direction, a role counted in the wrong sum, unposted or voided lines
// leaking into the posted figures, a WHERE text that lets a typed quote,
// "%" or "_" change what is matched, and an end date that drops its own day:
// every figure is checked against a plain computation over the raw rows and
// against the worked cases, to the cent, on both engines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "SalesFixture.h"
#include "SellLedger.h"

namespace salestest {

namespace {

using sellm::CSellHouse;
using sellm::CSellLedger;
using sellm::CSellLine;
using sellm::CSellWhere;

class SellLedgerTest : public CSalesTest
{
protected:
    void SetUpSet() override { SalesYear(); }

    std::map<LONG, CSellHouse> Houses(const CSellWhere& where, bool unposted)
    {
        std::vector<CSellHouse> v;
        EXPECT_TRUE(CSellLedger(g_pDB).Houses(where, unposted, v));
        std::map<LONG, CSellHouse> m;
        for (const CSellHouse& h : v)
            EXPECT_TRUE(m.emplace(h.lId, h).second) << "house " << h.lId << " twice";
        return m;
    }
};

// The aggregation and the oracle agree house by house, with and without the
// unposted book.
TEST_P(SellLedgerTest, HouseSumsMatchThePlainComputationToTheCent)
{
    for (bool unposted : {false, true}) {
        SCOPED_TRACE(unposted ? "with unposted" : "posted only");
        const auto oracle = Oracle(unposted);
        const auto houses = Houses(CSellWhere(), unposted);
        ASSERT_EQ(oracle.size(), houses.size());
        for (const auto& [id, o] : oracle) {
            ASSERT_TRUE(houses.count(id)) << "house " << id;
            const CSellHouse& h = houses.at(id);
            EXPECT_EQ(o.received, h.mReceived.Units()) << id;
            EXPECT_EQ(o.behalf, h.mBehalf.Units()) << id;
            EXPECT_EQ(o.stamp, h.mStamp.Units()) << id;
            EXPECT_EQ(o.lines, h.nLines) << id;
        }
    }
}

// A payment code listed twice (two modes' rows with one code) neither
// doubles a line nor a house's sums.
TEST_P(SellLedgerTest, APaymentCodeListedTwiceCountsEachLineOnce)
{
    Exec("INSERT INTO SellMPay (lId, sPayId, sPayName) VALUES (901, '01', '现金')");
    Exec("INSERT INTO SellMPay (lId, sPayId, sPayName) VALUES (902, '01', '现金支票')");
    const auto oracle = Oracle(false);
    const auto houses = Houses(CSellWhere(), false);
    ASSERT_TRUE(houses.count(m_h3));
    EXPECT_EQ(oracle.at(m_h3).received, houses.at(m_h3).mReceived.Units());
    EXPECT_EQ(oracle.at(m_h3).lines, houses.at(m_h3).nLines);
    std::vector<CSellLine> lines;
    CSellWhere w;
    w.House("A103");
    ASSERT_TRUE(CSellLedger(g_pDB).Lines(w, false, sellm::ESellLineOrder::ByProject, lines));
    EXPECT_EQ(4u, lines.size());
}

// The worked cases: totals, unit prices, signs, roles, equal instalments.
TEST_P(SellLedgerTest, FiguresFollowTheWorkedCases)
{
    auto houses = Houses(CSellWhere(), true);
    const CSellHouse& h1 = houses.at(m_h1);
    EXPECT_EQ("840.00", std::string(sellm::MoneyText(h1.ContractTotal())));
    EXPECT_EQ("820.00", std::string(sellm::MoneyText(h1.ActualTotal())));
    EXPECT_EQ("620.00", std::string(sellm::MoneyText(h1.Unpaid())));
    const CSellHouse& h3 = houses.at(m_h3);
    EXPECT_EQ("800.00", std::string(sellm::MoneyText(h3.ContractTotal())));
    EXPECT_EQ("840.00", std::string(sellm::MoneyText(h3.ActualTotal())));
    EXPECT_EQ("140.00", std::string(sellm::MoneyText(h3.Unpaid())));
    EXPECT_EQ("100.00", std::string(sellm::MoneyText(h3.StampCents()))) << "two equal instalments count twice";
    const CSellHouse& h2 = houses.at(m_h2);
    EXPECT_EQ("5000.00", std::string(sellm::MoneyText(h2.UnitPrice())));
    EXPECT_EQ("500000.00", std::string(sellm::MoneyText(h2.ContractTotal())));
    EXPECT_EQ("500000.00", std::string(sellm::MoneyText(h2.ActualTotal()))) << "a whole unit ignores its difference";
    EXPECT_EQ("8590.00", std::string(sellm::MoneyText(h2.ReceivedCents()))) << "10000 - 1500 + 90";
    EXPECT_EQ("20.00", std::string(sellm::MoneyText(h2.BehalfCents())));
    // The old owner of a transferred house keeps its money, the new one has none.
    EXPECT_EQ("600.00", std::string(sellm::MoneyText(houses.at(m_old).ReceivedCents())));
    EXPECT_FALSE(houses.count(m_new));
    // Two 12-byte house numbers differing in the last byte stay apart.
    EXPECT_EQ("7.00", std::string(sellm::MoneyText(houses.at(m_long1).ReceivedCents())));
    EXPECT_EQ("8.00", std::string(sellm::MoneyText(houses.at(m_long2).ReceivedCents())));
    EXPECT_EQ("B-1234567891", std::string(houses.at(m_long2).strFoundId.GetString()));
    // Without the unposted book A101 has nothing.
    EXPECT_FALSE(Houses(CSellWhere(), false).count(m_h1));
    // A whole unit of area 0 has no unit price.
    CSellHouse zero;
    zero.lMode = 1;
    zero.mPrice = mx::CMoney::FromUnits(5000000000);
    EXPECT_FALSE(zero.HasUnitPrice());
    zero.dArea = 120;
    zero.mPrice = mx::CMoney::FromUnits(3600000000);  // 360000.00
    EXPECT_EQ("3000.00", std::string(sellm::MoneyText(zero.UnitPrice())));
}

// The lines: every line once with its identity, signed, in its role; the
// posted book first.
TEST_P(SellLedgerTest, EveryLineCountsOnceWithItsSign)
{
    std::vector<CSellLine> lines;
    CSellWhere w;
    w.House("A103");
    ASSERT_TRUE(CSellLedger(g_pDB).Lines(w, true, sellm::ESellLineOrder::ByVoucher, lines));
    ASSERT_EQ(4u, lines.size()) << "the voided voucher stays out";
    int stamps = 0;
    for (const CSellLine& l : lines) {
        EXPECT_TRUE(l.bPosted);
        stamps += l.Role() == 3;
    }
    EXPECT_EQ(2, stamps) << "two equal instalments are two lines";
    EXPECT_EQ("2003-01-10", std::string(lines[0].strDate.GetString()));
    w = CSellWhere();
    w.House("A102");
    ASSERT_TRUE(CSellLedger(g_pDB).Lines(w, false, sellm::ESellLineOrder::ByVoucher, lines));
    ASSERT_EQ(4u, lines.size());
    EXPECT_TRUE(lines[0].bOpening);
    EXPECT_EQ("-1500.00", std::string(sellm::MoneyText(lines[1].Signed())));
    EXPECT_EQ(1, lines[3].Role()) << "both roles: house price";
    w = CSellWhere();
    w.House("A101");
    ASSERT_TRUE(CSellLedger(g_pDB).Lines(w, true, sellm::ESellLineOrder::ByVoucher, lines));
    ASSERT_EQ(1u, lines.size());
    EXPECT_FALSE(lines[0].bPosted);
    // The house's texts come with each line: client C01 of project 002, not
    // C01 of another project.
    w = CSellWhere();
    w.House("B-1234567890");
    ASSERT_TRUE(CSellLedger(g_pDB).Lines(w, false, sellm::ESellLineOrder::ByProject, lines));
    ASSERT_FALSE(lines.empty());
    for (const CSellLine& l : lines) {
        EXPECT_EQ(m_long1, l.lHouseId);
        EXPECT_STREQ("赵六", l.strClientName.GetString());
        EXPECT_STREQ("O'Brien苑", l.strProjName.GetString());
        EXPECT_STREQ("B-1234567890", l.strFoundId.GetString());
        EXPECT_EQ(1, l.lStatus);
        EXPECT_FALSE(l.strCodeName.IsEmpty());
    }
}

// The project order is the texts' own order without case (SQLite's NOCASE,
// PostgreSQL's citext): "a苑" before "B一期" and house "a103" between
// "A102" and "A104", which a sort by the bytes would put elsewhere.
TEST_P(SellLedgerTest, ProjectOrderIsTheTextsOrderWithoutCase)
{
    Exec("UPDATE SellMProj SET sProjName = 'B一期' WHERE sProjId = '001'");
    Exec("UPDATE SellMProj SET sProjName = 'a苑' WHERE sProjId = '002'");
    Exec("UPDATE SellMFound SET sFoundId = 'a103' WHERE lId = " + std::to_string(m_h3));
    for (bool unposted : {false, true}) {
        SCOPED_TRACE(unposted ? "with unposted" : "posted only");
        std::vector<CSellLine> lines;
        ASSERT_TRUE(CSellLedger(g_pDB).Lines(CSellWhere(), unposted, sellm::ESellLineOrder::ByProject, lines));
        // The columns' own comparison orders the same join.
        std::vector<LONG> expected;
        for (const sellm::CSellBook* book : sellm::SellBooks(unposted)) {
            const CString sql = "SELECT t.lId " + sellm::SellJoin(*book) +
                                " ORDER BY p.sProjName, m.dtBill, f.sFoundId, m.sSign, m.lRegId, s.nRow, t.lId";
            char** cells = nullptr;
            int cols = 0, rows = 0;
            ASSERT_EQ(0, g_pDB->QRYGetData(sql, cells, cols, rows));
            for (int r = 0; r < rows; ++r)
                expected.push_back(static_cast<LONG>(std::atol(cells[r * cols])));
            g_pDB->QRYReleaseBuffer(cells, cols, rows);
        }
        std::vector<LONG> got;
        for (const CSellLine& l : lines)
            got.push_back(l.lLinkId);
        EXPECT_EQ(expected, got);
        const auto first = [&](const char* name) {
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i].strProjName == name)
                    return i;
            return lines.size();
        };
        EXPECT_LT(first("a苑"), first("B一期"));
    }
}

// The lists' read of the shown columns: the same lines in the same order as
// the whole read, each with the same members the lists show, in both
// orders, with and without the unposted book; the members it leaves out at
// their defaults.
TEST_P(SellLedgerTest, TheShownColumnsReadTheSameLinesAsTheWholeRead)
{
    Exec("UPDATE SellMProj SET sProjName = 'B一期' WHERE sProjId = '001'");
    for (const auto order : {sellm::ESellLineOrder::ByProject, sellm::ESellLineOrder::ByVoucher})
        for (bool unposted : {false, true}) {
            SCOPED_TRACE(std::string(order == sellm::ESellLineOrder::ByProject ? "by project" : "by voucher") +
                         (unposted ? ", with unposted" : ", posted only"));
            std::vector<CSellLine> whole, shown;
            ASSERT_TRUE(CSellLedger(g_pDB).Lines(CSellWhere(), unposted, order, whole));
            ASSERT_TRUE(
                CSellLedger(g_pDB).Lines(CSellWhere(), unposted, order, shown, sellm::ESellLineColumns::Shown));
            ASSERT_EQ(whole.size(), shown.size());
            ASSERT_FALSE(whole.empty());
            for (std::size_t i = 0; i < whole.size(); ++i) {
                const CSellLine &w = whole[i], &l = shown[i];
                const std::string at = "line " + std::to_string(i);
                EXPECT_EQ(w.bPosted, l.bPosted) << at;
                EXPECT_STREQ(w.strDate, l.strDate) << at;
                EXPECT_STREQ(w.Voucher(), l.Voucher()) << at;
                EXPECT_STREQ(w.strDigest, l.strDigest) << at;
                EXPECT_EQ(w.lCodeId, l.lCodeId) << at;
                EXPECT_STREQ(w.strCodeName, l.strCodeName) << at;
                EXPECT_EQ(w.Role(), l.Role()) << at;
                EXPECT_EQ(w.Signed(), l.Signed()) << at;
                EXPECT_EQ(w.mMoney, l.mMoney) << at;
                EXPECT_EQ(w.lHouseId, l.lHouseId) << at;
                EXPECT_EQ(w.lStatus, l.lStatus) << at;
                EXPECT_STREQ(w.strProjName, l.strProjName) << at;
                EXPECT_STREQ(w.strFoundId, l.strFoundId) << at;
                EXPECT_STREQ(w.strClientName, l.strClientName) << at;
                EXPECT_EQ(0, l.lTieId) << at;
                EXPECT_EQ(0, l.lLinkId) << at;
                EXPECT_STREQ("", l.strPayId) << at;
                EXPECT_FALSE(l.bOpening) << at;
            }
        }
}

// Conditions as a table: what each keeps.
TEST_P(SellLedgerTest, ConditionsKeepExactlyTheirRows)
{
    COleDateTime d0331(2003, 3, 31, 0, 0, 0), d0101(2003, 1, 1, 0, 0, 0), bad;
    bad.SetStatus(COleDateTime::invalid);
    struct Case
    {
        const char* name;
        std::function<void(CSellWhere&)> build;
        bool unposted;
        std::vector<LONG> houses;
    };
    const std::vector<LONG> posted{m_h2, m_h3, m_old, m_long1, m_long2, m_quote, m_pct};
    std::vector<LONG> all = posted;
    all.push_back(m_h1);
    const Case cases[] = {
        {"no field", [](CSellWhere&) {}, false, posted},
        {"no field with unposted", [](CSellWhere&) {}, true, all},
        {"end date only covers its day", [&](CSellWhere& w) { w.Dates(nullptr, &d0331); }, true, {m_h2, m_h3, m_h1}},
        {"start date", [&](CSellWhere& w) { w.Dates(&d0101, nullptr); }, true, all},
        {"an invalid date does not limit", [&](CSellWhere& w) { w.Dates(&bad, &bad); }, true, all},
        {"project by name with a quote", [](CSellWhere& w) { w.Project("O'Brien苑"); }, false, {m_long1, m_quote}},
        {"project by code", [](CSellWhere& w) { w.Project("003"); }, false, {m_pct}},
        {"% and _ matched literally", [](CSellWhere& w) { w.Project("100%_苑"); }, false, {m_pct}},
        {"% is no wildcard", [](CSellWhere& w) { w.Project("100%"); }, false, {}},
        {"house of another project", [](CSellWhere& w) { w.Project("002").House("A103"); }, false, {}},
        {"client by name", [](CSellWhere& w) { w.Project("001").Client("王五"); }, false, {m_h3}},
        {"status", [](CSellWhere& w) { w.Number("f.lStatus", 3); }, false, {m_old}},
        {"area bounds", [](CSellWhere& w) { w.Between("f.dArea", "10", "10.5"); }, true, {m_h3, m_h1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSellWhere w;
        c.build(w);
        auto got = Houses(w, c.unposted);
        std::set<LONG> want(c.houses.begin(), c.houses.end()), have;
        for (const auto& [id, h] : got)
            have.insert(id);
        EXPECT_EQ(want, have);
    }
}

DBTEST_ENGINES(SellLedgerTest);

}  // namespace

}  // namespace salestest
