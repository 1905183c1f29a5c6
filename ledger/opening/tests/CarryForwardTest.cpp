// Guards the carry-forward of the previous year's closings against wrong or
// unrounded figures, a sign lost when an account's direction changed
// between the years, a carry over a chart that does not match or into a
// non-empty AccSum, and a failed save that leaves part of its rows or a
// moved counter behind.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "BalanceTestSupport.h"
#include "BegleftBalance.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

using namespace balancetest;
using mx::opening::CarryForwardPreviousYear;
using mx::opening::ECarry;

class CarryForwardTest : public CBalanceDbTest
{
protected:
    void Shape(basetest::CAccountSet& set) override { set.WithoutOpenings(); }

    // The year before the set's, beside it, with the December rows below.
    void MakePreviousYear()
    {
        m_prev.YearOnly();
        ASSERT_TRUE(m_prev.Create(GetParam(), m_folder, 2002)) << m_prev.Year().GetErrorInfo();
        ASSERT_EQ(0, m_prev.Year().ExecuteSQL("DELETE FROM AccSum"));
        struct December
        {
            const char* code;
            const char *begin, *debit, *credit;     // money
            const char *qBegin, *qDebit, *qCredit;  // quantity
            const char *fBegin, *fDebit, *fCredit;  // foreign
        };
        const December rows[] = {
            {"1001", "1000", "234.565", "0", "0", "0", "0", "0", "0", "0"},     // 1,234.565
            {"2202", "500", "100", "300", "0", "0", "0", "0", "0", "0"},        // credit account
            {"4001", "300", "0", "0", "0", "0", "0", "0", "0", "0"},            // debit last year
            {"1122", "100", "0", "100", "0", "0", "0", "40", "0", "0"},         // nothing in money
            {"140501", "50", "0", "0", "5", "2", "0", "0", "0", "0"},           // with quantity
            {"100202", "800", "0", "0", "0", "0", "0", "100.005", "20", "10"},  // with foreign
            {"6602", "-0.004", "0", "0", "0", "0", "0", "0", "0", "0"},         // rounds to zero
        };
        int id = 0;
        for (const December& d : rows)
            ASSERT_EQ(0, m_prev.Year().ExecuteSQL(("INSERT INTO AccSum VALUES (" + std::to_string(++id) + ", " +
                                                   IdOf(d.code) + ", 12, " + d.begin + ", " + d.debit + ", " +
                                                   d.credit + ", " + d.qBegin + ", " + d.qDebit + ", " + d.qCredit +
                                                   ", " + d.fBegin + ", " + d.fDebit + ", " + d.fCredit + ")")
                                                      .c_str()));
        // 4001 kept its balance on the debit side last year.
        ASSERT_EQ(0, m_prev.Year().ExecuteSQL("UPDATE Code SET bDirect = 1 WHERE sCode = '4001'"));
    }
    std::string IdOf(const char* code) { return Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'"); }
    std::string PrevName() const { return m_prev.YearName().empty() ? PrevNameOf() : m_prev.YearName(); }
    std::string PrevNameOf() const
    {
        CString n;
        n.Format(GetMqzwFormat().GetString(), "001", 2002);
        return n.GetString();
    }
    // The closings expected from the previous year's rows alone: in 1/10000
    // units on this year's side of each account, rounded to the cent.
    struct Closing
    {
        std::int64_t money = 0, foreign = 0;
        double qty = 0;
    };
    std::map<std::string, Closing> Expected()
    {
        std::map<std::string, bool> debitNow;
        for (const auto& r : Query(m_set.Year(), "SELECT lId, bDirect FROM Code"))
            debitNow[r[0]] = r[1] != "0";
        const auto cents = [](std::int64_t v) { return (v + (v < 0 ? -50 : 50)) / 100 * 100; };
        std::map<std::string, Closing> out;
        for (const auto& r : Query(m_prev.Year(), "SELECT a.lCodeId, c.bDirect, a.mBegin, a.mDebet, a.mCredit, "
                                                  "a.dAmtBegin, a.dAmtDebet, a.dAmtCredit, a.mFgnBegin, "
                                                  "a.mFgnDebet, a.mFgnCredit FROM AccSum a JOIN Code c ON c.lId = "
                                                  "a.lCodeId WHERE a.byPeroid = 12")) {
            // Last year's closing on last year's side of the account, turned
            // over when this year's account keeps the other side.
            const int was = r[1] != "0" ? 1 : -1;
            const int turn = (r[1] != "0") == debitNow[r[0]] ? 1 : -1;
            Closing c;
            c.money = turn * cents(Scaled(r[2]) + was * (Scaled(r[3]) - Scaled(r[4])));
            c.qty = turn * (std::stod(r[5]) + was * (std::stod(r[6]) - std::stod(r[7])));
            c.foreign = turn * cents(Scaled(r[8]) + was * (Scaled(r[9]) - Scaled(r[10])));
            if (c.money != 0)
                out[r[0]] = c;
        }
        return out;
    }
    std::string Count(const char* where = "1 = 1")
    {
        return Cell(std::string("SELECT COUNT(*) FROM AccSum WHERE ") + where);
    }
    std::string Counter() { return Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'AccSum'"); }
    // The current year is current, the previous year no longer open.
    void ExpectOnlyCurrentOpen(bool prevOpen = false)
    {
        ASSERT_NE(nullptr, CMqCwDB::DBCurrDB());
        EXPECT_STREQ(g_lpszMqZwDBName, CMqCwDB::DBCurrDB()->szName);
        EXPECT_EQ(prevOpen ? 1 : 0, g_pDB->DBSelect(PrevName().c_str()));
        g_pDB->DBSelect(g_lpszMqZwDBName);
    }

    basetest::CAccountSet m_prev;
};

TEST_P(CarryForwardTest, TheDecemberClosingsAreCarriedIntoEveryPeriod)
{
    ASSERT_NO_FATAL_FAILURE(MakePreviousYear());
    Exec("UPDATE ABIdTable SET lLastId = 40 WHERE sTable = 'AccSum'");
    const auto expected = Expected();
    CString message;
    ASSERT_EQ(ECarry::Done, CarryForwardPreviousYear(message));
    EXPECT_TRUE(message.IsEmpty());
    ExpectOnlyCurrentOpen();

    // The cases as the previous year's rows put them.
    const std::map<std::string, std::int64_t> literal = {
        {"1001", 12345700}, {"2202", 7000000}, {"4001", -3000000}, {"140501", 500000}, {"100202", 8000000}};
    ASSERT_EQ(literal.size(), expected.size());
    for (const auto& [code, money] : literal)
        EXPECT_EQ(money, expected.at(IdOf(code.c_str())).money) << code;
    EXPECT_EQ(1100100, expected.at(IdOf("100202")).foreign);  // 100.005 + 20 - 10, rounded
    EXPECT_DOUBLE_EQ(7, expected.at(IdOf("140501")).qty);

    EXPECT_EQ(std::to_string(12 * expected.size()), Count());
    for (const auto& [id, c] : expected) {
        SCOPED_TRACE(id);
        const Rows rows = Query(m_set.Year(), "SELECT lId, byPeroid, mBegin, mDebet, mCredit, dAmtBegin, dAmtDebet, "
                                              "dAmtCredit, mFgnBegin, mFgnDebet, mFgnCredit FROM AccSum WHERE "
                                              "lCodeId = " +
                                                  id + " ORDER BY byPeroid");
        ASSERT_EQ(12u, rows.size());
        for (int p = 0; p < 12; ++p) {
            const auto& r = rows[static_cast<size_t>(p)];
            EXPECT_EQ(std::to_string(p + 1), r[1]);
            EXPECT_EQ(std::stol(rows[0][0]) + p, std::stol(r[0]));  // consecutive ids
            EXPECT_EQ(c.money, Scaled(r[2]));
            EXPECT_NEAR(c.qty, std::stod(r[5]), 1e-6);
            EXPECT_EQ(c.foreign, Scaled(r[8]));
            for (int k : {3, 4, 6, 7, 9, 10})
                EXPECT_EQ(0, Scaled(r[static_cast<size_t>(k)])) << k;
        }
    }
    // Ids continue above the counter, which ends at the last one used.
    EXPECT_EQ("41", Cell("SELECT MIN(lId) FROM AccSum"));
    EXPECT_EQ(std::to_string(40 + 12 * expected.size()), Cell("SELECT MAX(lId) FROM AccSum"));
    EXPECT_EQ(std::to_string(40 + 12 * expected.size()), Counter());

    // A second carry finds AccSum filled and changes nothing.
    ASSERT_EQ(ECarry::NotEmpty, CarryForwardPreviousYear(message));
    EXPECT_EQ("结转上年余额不成功", std::string(message.GetString()));
    EXPECT_EQ(std::to_string(12 * expected.size()), Count());
    ExpectOnlyCurrentOpen();
}

// Accounts the charts are not compared on (income and expense types) may
// differ; any other difference refuses the carry, and the previous year
// keeps its rows and its file.
TEST_P(CarryForwardTest, AChartMismatchIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(MakePreviousYear());
    struct Case
    {
        const char *code, *type;
        ECarry result;
    };
    const Case cases[] = {{"1009", "资产", ECarry::ChartMismatch}, {"6009", "收入", ECarry::Done}};
    int extra = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_EQ(0, m_prev.Year().ExecuteSQL(
                         ("INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, "
                          "sBookType, sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, "
                          "byTrans, bExchange, bIoCash) SELECT " +
                          std::to_string(++extra) + ", '" + c.code + "', sCodeName, sCodeFgn, '" + c.type +
                          "', sCol6, byGrade, sHelp, sAssBook, sBookType, sMeasure, bEnd, bCol13, bCol14, byExchId, "
                          "bCash, bBank, bDirect, bCol19, byTrans, bExchange, bIoCash FROM Code WHERE sCode = '1221'")
                             .c_str()));
        const std::string before = dbtest::FirstCell(m_prev.Year(), "SELECT COUNT(*) || ':' || SUM(mBegin) FROM AccSum");
        CString message;
        ASSERT_EQ(c.result, CarryForwardPreviousYear(message));
        ExpectOnlyCurrentOpen();
        EXPECT_EQ(before, dbtest::FirstCell(m_prev.Year(), "SELECT COUNT(*) || ':' || SUM(mBegin) FROM AccSum"));
        if (c.result == ECarry::ChartMismatch) {
            EXPECT_EQ("上年科目信息和本年科目信息不一致,不能结转期初余额!", std::string(message.GetString()));
            EXPECT_EQ("0", Count());
            ASSERT_EQ(0, m_prev.Year().ExecuteSQL("DELETE FROM Code WHERE sCode = '1009'"));
        } else {
            EXPECT_NE("0", Count());
        }
    }
    const char* found = g_pDB->SQLCallDllFunc("MxOperate", "MxDataFind", ("0;" + PrevName()).c_str());
    EXPECT_TRUE(found && *found);
}

// A previous year that some window has open stays open after the carry.
TEST_P(CarryForwardTest, AnOpenPreviousYearIsReusedAndLeftOpen)
{
    ASSERT_NO_FATAL_FAILURE(MakePreviousYear());
    MqCwDBInfo* info = nullptr;
    ASSERT_TRUE(g_pDB->DBNetOpen(info, PrevName().c_str(), GetProductKey().GetString()));
    g_pDB->DBSelect(g_lpszMqZwDBName);
    CString message;
    EXPECT_EQ(ECarry::Done, CarryForwardPreviousYear(message));
    ExpectOnlyCurrentOpen(true);
    g_pDB->DBClose(PrevName().c_str());
    g_pDB->DBSelect(g_lpszMqZwDBName);
}

TEST_P(CarryForwardTest, WithoutThePreviousYearNothingIsWritten)
{
    const std::string counter = Counter();
    CString message;
    ASSERT_EQ(ECarry::NoPrevious, CarryForwardPreviousYear(message));
    EXPECT_EQ("上年帐套不存在", std::string(message.GetString()));
    EXPECT_EQ("0", Count());
    EXPECT_EQ(counter, Counter());
    ExpectOnlyCurrentOpen();
}

// A previous year that exists but cannot be opened: on SQLite a file in its
// place that is no database, on PostgreSQL a database that accepts no
// connections (as an administrator closes one).
TEST_P(CarryForwardTest, APreviousYearThatCannotBeOpenedWritesNothing)
{
    struct CDropLater
    {
        std::string name;
        ~CDropLater() { dbtest::DropPostgresDatabase(name); }
    } closed;
    if (GetParam() == EngineKind::Sqlite) {
        std::ofstream(mx::ToUtf8(m_folder + "/" + PrevName() + ".db")) << "this is not a database";
    } else {
        closed.name = PrevName();
        dbtest::DropPostgresDatabase(closed.name);
        localsql::CSQLDB admin;
        ASSERT_EQ(0, admin.Open("postgres", "", "", dbtest::PgServerOption().c_str()));
        ASSERT_EQ(0, admin.ExecuteSQL(("CREATE DATABASE \"" + closed.name + "\" ALLOW_CONNECTIONS false").c_str()))
            << admin.GetErrorInfo();
    }
    CString message;
    ASSERT_EQ(ECarry::OpenFailed, CarryForwardPreviousYear(message));
    EXPECT_EQ("打开上年帐套失败", std::string(message.GetString()));
    EXPECT_EQ("0", Count());
    ExpectOnlyCurrentOpen();
}

// A trigger refuses the rows of one account, carried after others: nothing
// of the carry stays, the counter keeps its value, and once the cause is
// gone the carry succeeds.
TEST_P(CarryForwardTest, AFailedSaveLosesNothing)
{
    ASSERT_NO_FATAL_FAILURE(MakePreviousYear());
    Exec("UPDATE ABIdTable SET lLastId = 40 WHERE sTable = 'AccSum'");
    const std::string refused = IdOf("4001");
    if (GetParam() == EngineKind::Sqlite) {
        Exec("CREATE TRIGGER refuse_carry BEFORE INSERT ON AccSum WHEN NEW.lCodeId = " + refused +
             " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        Exec("CREATE FUNCTION refuse_carry() RETURNS trigger AS $$ BEGIN IF NEW.lCodeId = " + refused +
             " THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        Exec("CREATE TRIGGER refuse_carry BEFORE INSERT ON AccSum FOR EACH ROW EXECUTE FUNCTION refuse_carry()");
    }
    const std::string abIds = dbtest::FirstCell(m_set.Year(), "SELECT COUNT(*) || ':' || SUM(lLastId) FROM ABIdTable");
    CString message;
    ASSERT_EQ(ECarry::SaveFailed, CarryForwardPreviousYear(message));
    EXPECT_EQ("期初数据保存失败,数据库未作修改!", std::string(message.GetString()));
    EXPECT_EQ("0", Count());
    EXPECT_EQ("40", Counter());
    EXPECT_EQ(abIds, dbtest::FirstCell(m_set.Year(), "SELECT COUNT(*) || ':' || SUM(lLastId) FROM ABIdTable"));
    ExpectOnlyCurrentOpen();

    Exec("DROP TRIGGER refuse_carry" + std::string(GetParam() == EngineKind::Sqlite ? "" : " ON AccSum"));
    ASSERT_EQ(ECarry::Done, CarryForwardPreviousYear(message));
    EXPECT_EQ("12", Count(("lCodeId = " + refused).c_str()));
}

DBTEST_ENGINES(CarryForwardTest);

}  // namespace
