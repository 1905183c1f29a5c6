// The books' test account set and its independent figures.
//
// CBookFixture builds, on either engine, the base test set (code rule 4-2-2)
// grown by two currencies (ids 5 "EUR" and 2 "JPY", beside id 1 "USD"), a
// bank account in EUR (100203) and a credit account 2241 with two foreign
// leaves (224101 EUR, 224102 JPY), openings of both signs (an auxiliary one
// on 1122, a zero amount with quantity 5 on the quantity leaf 140501,
// foreign ones), vouchers posted in the first five months of the year's use
// (one of them voided), and unposted ones in its fourth to sixth month (one
// of them voided). Started in January the months
// are 1-5 and 4-6; started in April 4-8 and 7-9.
//
// CBookOracle computes the figures of an account (its sub-accounts by code
// prefix) from the voucher lines and the opening lines alone, in plain SQL
// (one text for both engines): posted lines of RegMain/RegSub, unposted ones
// of UnregMain/UnregSub, voided vouchers and opening lines never counted as
// movement. It shares no code with the books module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "SetTest.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"

namespace bookstest {

using basetest::EngineKind;

// One side of a figure: amount and foreign amount in 1/10000 units, quantity.
struct CSide
{
    std::int64_t mMoney = 0;
    double dQty = 0;
    std::int64_t mForeign = 0;
};

// Which lines a movement takes.
enum class Lines {
    Posted,
    Unposted,
    Both
};

// One voucher line of an account or its sub-accounts.
struct CVoucherLine
{
    int nPeriod = 0;
    std::string strDate;     // YYYY-MM-DD of its voucher
    std::string strVoucher;  // category and number, "记-0001"
    bool bDebit = true;
    bool bPosted = true;
    CSide side;
    double dRate = 0;  // the line's exchange rate
};

// An account of the chart.
struct CChartRow
{
    long long lId = 0;
    std::string strCode, strName;
    bool bLeaf = false, bDebit = true;
    int nGrade = 0;
};

// The figures of an account over months first..last (OracleRange).
// Openings and closings are signed in the account's own direction
// (positive: its own side).
struct CRangeFigures
{
    CSide opening;              // year opening + movement of months 1..first-1
    CSide debit, credit;        // movement of months first..last
    CSide ytdDebit, ytdCredit;  // movement of months 1..last
    CSide closing;              // opening + own-side movement - other-side movement
    bool bDebitAccount = true;
};

class CBookFixture
{
public:
    // The fixture's rows on the set CBookSetTest makes (through Recipe and
    // Fill).
    explicit CBookFixture(basetest::CAccountSet& set) : m_set(set) {}
    CBookFixture(const CBookFixture&) = delete;
    CBookFixture& operator=(const CBookFixture&) = delete;

    // The recipe of the set the choices below make, and its rows written on
    // the set being made (once per build; every case copies it).
    std::string Recipe() const;
    bool Fill(basetest::CAccountSet& set, std::string& error) const { return Fill(set, m_bJournal, m_bRemainder, error); }
    // Before the set is made (CBookSetTest's Prepare): the journal's book as well. A leaf 140503 in 吨 and
    // USD, opening 500.00 借 2 吨 USD 70; the journal mark R on 140501,
    // 140503, 2241 and its leaves and 4001; posted vouchers of several lines
    // a day on the 1st and the 10th of the second to fifth used months (one
    // voided), unposted ones on the 10th of the fourth and fifth.
    void WithJournalBook() { m_bJournal = true; }
    // Before the set is made, with the journal's book: a leaf 140504 in 吨 with the
    // journal mark whose quantities add and take away to nothing, 0.1 and
    // 0.2 in, 0.3 out: over the second to fourth used months (one line a
    // month), and again on the 12th of the fifth (three lines that day).
    void WithRemainderLeaf() { m_bRemainder = true; }
    basetest::CAccountSet& Set() { return m_set; }
    int StartMonth() const { return m_set.StartMonth(); }
    // Every account code of the chart, in code order.
    std::vector<std::string> Codes();

private:
    // The fixture's rows on a new set, written once per build (MadeWith).
    static bool Fill(basetest::CAccountSet& set, bool bJournal, bool bRemainder, std::string& error);

    basetest::CAccountSet& m_set;
    bool m_bJournal = false;
    bool m_bRemainder = false;
};

class CBookOracle
{
public:
    explicit CBookOracle(basetest::CAccountSet& set) : m_set(set) {}

    // The year's opening of the account and its sub-accounts (the opening
    // lines), signed in the account's direction.
    CSide YearOpening(const std::string& code);
    // Debit (bDebit) or credit movement of months first..last of the lines
    // (those that meet lineWhere too, a condition on the line s, when given).
    CSide Movement(const std::string& code, bool bDebit, int first, int last, Lines lines,
                   const std::string& lineWhere = "");
    // Every voucher line of months first..last that counts (voided vouchers
    // and opening lines never), in date, category and number order; those
    // that meet lineWhere too when given.
    std::vector<CVoucherLine> VoucherLines(const std::string& code, int first, int last, Lines lines,
                                           const std::string& lineWhere = "");
    // The account and its sub-accounts (every account for ""), in code order.
    std::vector<CChartRow> Chart(const std::string& code);
    // Everything the balance table and the general ledger show for months
    // first..last: posted lines, and unposted ones too when bUnposted (then
    // also in the opening, from the months before first).
    CRangeFigures Range(const std::string& code, int first, int last, bool bUnposted);
    // bDirect of the account.
    bool DebitAccount(const std::string& code);

private:
    basetest::CAccountSet& m_set;
};

// An amount in 1/10000 units as text with two places ("-12.30"), for
// messages.
std::string Yuan(std::int64_t scaled);

// A case of a test over the books' fixture: the engine, the first used
// month, and whether the set is the books' one (CBookFixture's rows) or the
// base set alone, for a fixture that writes its own rows (its Fill).
struct CBookCase
{
    EngineKind engine;
    int startMonth = 1;
    bool bBookRows = true;

    CBookCase(EngineKind e, int nStartMonth, bool bRows = true) : engine(e), startMonth(nStartMonth), bBookRows(bRows)
    {
    }
    // The case's engine, where a test asks for one.
    operator EngineKind() const { return engine; }
};

// The four cases: each engine, its set started in January and in April.
inline auto BookCases()
{
    return ::testing::Values(CBookCase{EngineKind::Sqlite, 1}, CBookCase{EngineKind::Sqlite, 4},
                             CBookCase{EngineKind::Postgres, 1}, CBookCase{EngineKind::Postgres, 4});
}

// A case's name: the engine's, then the word and the first month
// ("PostgresFrom4").
struct CBookCaseName
{
    const char* pszWord;
    std::string operator()(const ::testing::TestParamInfo<CBookCase>& i) const
    {
        const std::string engine = dbtest::EngineName({i.param.engine, i.index});
        return pszWord ? engine + pszWord + std::to_string(i.param.startMonth) : engine;
    }
};

// The books' tests' one fixture, in the base module's CSetTest form: the
// books' set (CBookFixture's rows, its choices made in Prepare) for the
// cases of BookCases and BOOKTEST_BOOKS, the base set and the fixture's own
// Fill for the cases of BOOKTEST_ENGINES; the window application is made
// before the set and no dialog script is left behind after the case. A suite whose set has rows
// of its own adds them in its Fill after this one's and names them in its
// FillRecipe after this one's, so that they too are made once.
class CBookSetTest : public basetest::CSetTestOf<CBookCase>
{
protected:
    CBookSetTest() { EnsureUiApp(); }
    std::string FillRecipe() const override { return GetParam().bBookRows ? m_fixture.Recipe() : std::string(); }
    void Fill() override
    {
        if (GetParam().bBookRows) {
            std::string error;
            ASSERT_TRUE(m_fixture.Fill(Filled(), error)) << error;
        }
    }
    void TearDownSet() override { mx::ui::test::ClearDialogScripts(); }

    CBookFixture m_fixture{m_set};
};

}  // namespace bookstest

// Instantiates a suite of CBookSetTest on each engine's base set used from
// January, the cases named .../Sqlite and .../Postgres as DBTEST_ENGINES
// names them (a fixture that writes its own rows in its Fill).
#define BOOKTEST_ENGINES(Suite)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                        \
                             ::testing::Values(::bookstest::CBookCase(::localsql::EngineKind::Sqlite, 1, false),    \
                                               ::bookstest::CBookCase(::localsql::EngineKind::Postgres, 1, false)), \
                             ::bookstest::CBookCaseName{nullptr})

// Instantiates a suite of CBookSetTest on each engine's books' set used from
// January (CBookFixture's rows, its choices made in the suite's Prepare), the
// cases named .../Sqlite and .../Postgres as DBTEST_ENGINES names them.
#define BOOKTEST_BOOKS(Suite)                                                                                \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                 \
                             ::testing::Values(::bookstest::CBookCase(::localsql::EngineKind::Sqlite, 1),    \
                                               ::bookstest::CBookCase(::localsql::EngineKind::Postgres, 1)), \
                             ::bookstest::CBookCaseName{nullptr})
