// The reconciliation's computations without a database: the pairing against
// hand-made pairings and against a plain walk of every pair (one-to-one, the
// earliest qualifying statement row, note numbers compared as texts or whole
// numbers, the day limit, the cut-off, the credit-side turn), the balance
// check, the setup's and the adjustment table's figures against tables
// computed by hand, the filter's row tests per window kind, the audit's age
// and the typed amounts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ReconValues.h"
#include "ReconFigures.h"

namespace {

using namespace mx::cashier;

using cashiertest::Day;
using cashiertest::Money;

// Amounts are given in cents, so 10000 stands for 100.00. The defaults make an open line of the
// current kind with no note and no settlement code, so a case spells out just the fields it is
// about. Fields not set here, such as bDelete, keep what CReconRow's constructor gives them.
CReconRow Row(const char* date, bool debit, long long cents, const char* note = "", const char* settle = "",
              BYTE flag = 0, BYTE kind = kReconCurrent)
{
    CReconRow r;
    r.dtDate = Day(date).m_dt;
    r.bDebit = debit;
    r.mMoney = Money(cents);
    r.strNote = note;
    r.strSettle = settle;
    r.byFlag = flag;
    r.byBegin = kind;
    return r;
}

using Pairs = std::vector<std::pair<size_t, size_t>>;

// Sets the three optional tests explicitly and leaves the cut-off fields as CMatchConditions
// builds them, so a case that needs a cut-off sets bCutOff and cutOff itself. The day limit has an
// effect only when date is true.
CMatchConditions Only(bool date, bool note, bool settle, int days = 12)
{
    CMatchConditions c;
    c.bByDate = date, c.bByNote = note, c.bBySettle = settle, c.nDays = days;
    return c;
}

// Each case hands MatchRows two small sheets and compares the whole list of pairs. A surplus pair,
// a missing one or the same pairs in another order all fail.
TEST(ReconMatch, PairsAsTheHandMadeTable)
{
    // With date, note and settlement off, just direction, amount and cut-off decide. The cut-off
    // day itself still counts: of the statement lines of 01-11 and 01-10 the first is passed over
    // and the second is paired, giving {0, 1}.
    CMatchConditions cut = Only(false, false, false);
    cut.bCutOff = true;
    cut.cutOff = Day("2003-01-10");
    struct Case
    {
        const char* what;
        std::vector<CReconRow> company, statement;
        CMatchConditions c;
        bool bBankDebit;
        // Zero-based positions in the two sheets, company first, statement second, in company
        // order. {{1, 1}} in the marked-rows case means that row 0 of both sheets was skipped,
        // because flags 10 and 1 both count as marked.
        Pairs expected;
    } cases[] = {
        {"one receipt of 100 takes one of two statement lines of 100",
         {Row("2003-01-05", true, 10000)},
         {Row("2003-01-05", true, 10000), Row("2003-01-06", true, 10000)},
         Only(false, false, false),
         true,
         {{0, 0}}},
        {"two receipts take the two lines in order",
         {Row("2003-01-05", true, 10000), Row("2003-01-07", true, 10000)},
         {Row("2003-01-05", true, 10000), Row("2003-01-06", true, 10000)},
         Only(false, false, false),
         true,
         {{0, 0}, {1, 1}}},
        {"A12 is not B34", {Row("2003-01-05", true, 10000, "A12")}, {Row("2003-01-05", true, 10000, "B34")}, Only(false, true, false), true, {}},
        {"007 is 7, trimmed", {Row("2003-01-05", true, 10000, "007")}, {Row("2003-01-05", true, 10000, " 7")}, Only(false, true, false), true, {{0, 0}}},
        {"A7 is not 7", {Row("2003-01-05", true, 10000, "A7")}, {Row("2003-01-05", true, 10000, "7")}, Only(false, true, false), true, {}},
        {"two empty notes are equal", {Row("2003-01-05", true, 10000)}, {Row("2003-01-05", true, 10000)}, Only(false, true, false), true, {{0, 0}}},
        {"12 days apart pair", {Row("2003-01-01", true, 10000)}, {Row("2003-01-13", true, 10000)}, Only(true, false, false), true, {{0, 0}}},
        {"13 days apart do not", {Row("2003-01-01", true, 10000)}, {Row("2003-01-14", true, 10000)}, Only(true, false, false), true, {}},
        {"12 days before pair too", {Row("2003-01-13", true, 10000)}, {Row("2003-01-01", true, 10000)}, Only(true, false, false), true, {{0, 0}}},
        {"a statement line after the cut-off is never paired", {Row("2003-01-05", true, 10000)}, {Row("2003-01-11", true, 10000), Row("2003-01-10", true, 10000)}, cut, true, {{0, 1}}},
        {"a company line after the cut-off is not compared", {Row("2003-01-11", true, 10000)}, {Row("2003-01-05", true, 10000)}, cut, true, {}},
        {"credit side: company debit takes the statement's credit",
         {Row("2003-01-05", true, 10000)},
         {Row("2003-01-05", true, 10000), Row("2003-01-05", false, 10000)},
         Only(false, false, false),
         false,
         {{0, 1}}},
        {"debit side: company debit takes the statement's debit",
         {Row("2003-01-05", true, 10000)},
         {Row("2003-01-05", false, 10000), Row("2003-01-05", true, 10000)},
         Only(false, false, false),
         true,
         {{0, 1}}},
        {"amounts must be equal to the cent", {Row("2003-01-05", true, 10000)}, {Row("2003-01-05", true, 10001)}, Only(false, false, false), true, {}},
        {"settlement must be equal", {Row("2003-01-05", true, 10000, "", "2")}, {Row("2003-01-05", true, 10000, "", "1"), Row("2003-01-05", true, 10000, "", "2")}, Only(false, false, true), true, {{0, 1}}},
        {"marked rows take no part", {Row("2003-01-05", true, 10000, "", "", 10), Row("2003-01-05", true, 10000)}, {Row("2003-01-05", true, 10000, "", "", 1), Row("2003-01-06", true, 10000)}, Only(false, false, false), true, {{1, 1}}},
        {"sheet order decides: an opening item before a current line of an earlier date",
         {Row("2003-01-05", true, 10000)},
         {Row("2003-01-04", true, 10000, "", "", 0, kReconOpening), Row("2003-01-02", true, 10000)},
         Only(true, false, false),
         true,
         {{0, 0}}},
        {"an empty company sheet", {}, {Row("2003-01-05", true, 10000)}, Only(false, false, false), true, {}},
        {"an empty statement sheet", {Row("2003-01-05", true, 10000)}, {}, Only(false, false, false), true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchRows(c.company, c.statement, c.c, c.bBankDebit), c.expected) << c.what;
}

// The rule walked plainly over every pair, to hold the index against.
Pairs PlainMatch(const std::vector<CReconRow>& company, const std::vector<CReconRow>& statement,
                 const CMatchConditions& c, bool bBankDebit)
{
    // One entry per statement row, in sheet order. It is what keeps the pairing one-to-one: a
    // statement row that has been given away is passed over for every later company row.
    std::vector<bool> taken(statement.size());
    Pairs out;
    // A DATE holds days in its whole part and the time of day in its fraction. Cutting the
    // fraction off makes all comparisons go by calendar day: 37631.75, the evening of 2003-01-10,
    // becomes 37631 and is not after a cut-off of 37631.0.
    const auto day = [](DATE d) { return static_cast<long long>(d); };
    // Company rows choose in sheet order and a choice is not taken back later, even if another
    // distribution would give more pairs. MatchRows must make the same greedy choice for the two
    // results to be equal.
    for (size_t i = 0; i < company.size(); ++i) {
        const CReconRow& e = company[i];
        if (e.byFlag || (c.bCutOff && day(e.dtDate) > day(c.cutOff.m_dt)))
            continue;
        for (size_t j = 0; j < statement.size(); ++j) {
            const CReconRow& s = statement[j];
            // Turns the statement's direction into the company's view. On a debit-side statement
            // the two directions must agree; on a credit-side one a statement credit (bDebit
            // false) gives true and so meets a company debit.
            const bool dir = bBankDebit ? s.bDebit : !s.bDebit;
            // Amounts are compared as scaled integers, so 100.00 and 100.01 differ and no rounding
            // comes in. The cheap tests stand first; the order of the tests does not change the
            // result, since each of them merely skips the row.
            if (taken[j] || s.byFlag || dir != e.bDebit || s.mMoney.int64 != e.mMoney.int64)
                continue;
            if (c.bCutOff && day(s.dtDate) > day(c.cutOff.m_dt))
                continue;
            // The distance counts in both directions and the limit is included. With nDays at 5 a
            // statement line five days before or after still pairs and one six days away does not;
            // with 0 just the same day is left.
            if (c.bByDate && std::llabs(day(s.dtDate) - day(e.dtDate)) > c.nDays)
                continue;
            if (c.bBySettle && s.strSettle != e.strSettle)
                continue;
            // Comparing through atoi is enough here because the random rows carry the notes 0, 1
            // and 2. Texts such as A12 and B34 would both read as 0, so notes with letters belong
            // in the hand-made table above and not in the random sheets.
            if (c.bByNote && std::atoi(s.strNote) != std::atoi(e.strNote))
                continue;
            // Marking the row and leaving the inner loop at once gives the earliest qualifying
            // statement row. Without the break one company row would take every statement row that
            // fits it.
            taken[j] = true;
            out.emplace_back(i, j);
            break;
        }
    }
    return out;
}

// Random sheets are paired twice, by MatchRows and by PlainMatch, and the two lists must be equal.
// The hand-made table shows that the rule is right for chosen cases; this one looks for
// combinations in which a faster search strays from the plain rule.
TEST(ReconMatch, TheIndexPairsAsThePlainWalk)
{
    // The fixed seed makes a failing round come back on the next run of the same build. Adding or
    // removing a draw anywhere below shifts all later rounds to other data.
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Values come from narrow ranges on purpose: two directions, four amounts from 1.00 to
        // 4.00, three notes and two settlement codes. Many rows therefore compete for the same
        // partner, which is where taking the earliest free row matters.
        const auto make = [&](int n, bool sorted) {
            std::vector<CReconRow> rows;
            int d = 0;
            for (int k = 0; k < n; ++k) {
                // A sorted sheet moves on by 0 to 2 days per row, so dates repeat but do not go
                // back. An unsorted one jumps freely within 40 days, so a search that counts on
                // date order would be caught.
                d = sorted ? d + static_cast<int>(rng() % 3) : static_cast<int>(rng() % 40);
                CReconRow r;
                r.dtDate = Day("2003-01-01").m_dt + d;
                r.bDebit = rng() % 2;
                r.mMoney = Money(100 * (1 + static_cast<int>(rng() % 4)));
                r.strNote = std::to_string(rng() % 3).c_str();
                r.strSettle = rng() % 2 ? "1" : "2";
                // About one row in nine is already marked. Such rows must neither be paired nor
                // block a later row that fits.
                r.byFlag = rng() % 9 == 0 ? 1 : 0;
                r.byBegin = kReconCurrent;
                rows.push_back(r);
            }
            return rows;
        };
        // Even rounds have the company sheet in date order, odd rounds do not. The statement is in
        // date order in all rounds, and each sheet has 30 to 59 rows.
        const auto company = make(30 + static_cast<int>(rng() % 30), round % 2 == 0);
        const auto statement = make(30 + static_cast<int>(rng() % 30), true);
        CMatchConditions c = Only(rng() % 2, rng() % 2, rng() % 2, static_cast<int>(rng() % 6));
        c.bCutOff = rng() % 3 == 0;
        // The date is filled in every round, but PlainMatch reads it only when bCutOff is set,
        // which happens in about a third of them. Day 30 after 2003-01-01 is 2003-01-31, inside
        // the spread of dates, so a cut-off usually leaves rows on both sides of it.
        c.cutOff = COleDateTime(Day("2003-01-01").m_dt + 30);
        const bool debit = rng() % 2;
        EXPECT_EQ(MatchRows(company, statement, c, debit), PlainMatch(company, statement, c, debit));
    }
}

// The sums take marked rows, whichever mark they carry: the flags 1 and 10 both count. The
// unmarked 999.00 and 777.00 are there to show up in a figure if the mark were ignored.
TEST(ReconCheck, TheBalanceCheckSumsMarkedRowsAndTheCreditSideCountsCreditsAsIncome)
{
    const std::vector<CReconRow> company = {Row("2003-01-05", true, 10000, "", "", 1), Row("2003-01-05", false, 3000, "", "", 10),
                                            Row("2003-01-05", true, 99900)};
    const std::vector<CReconRow> statement = {Row("2003-01-05", false, 10000, "", "", 1), Row("2003-01-05", true, 3000, "", "", 10),
                                              Row("2003-01-05", true, 77700)};
    const CBalanceCheck credit = CheckBalance(company, statement, false);
    EXPECT_EQ(credit.enterIncome.int64, Money(10000).int64);
    EXPECT_EQ(credit.enterExpense.int64, Money(3000).int64);
    EXPECT_EQ(credit.bankIncome.int64, Money(10000).int64) << "贷 is income on a credit-side statement";
    EXPECT_EQ(credit.bankExpense.int64, Money(3000).int64);
    // The same rows read as a debit-side statement swap the bank's two figures: the debit of 30.00
    // becomes income and the credit of 100.00 expense. The company's figures do not depend on the
    // side.
    const CBalanceCheck debit = CheckBalance(company, statement, true);
    EXPECT_EQ(debit.bankIncome.int64, Money(3000).int64);
    EXPECT_EQ(debit.bankExpense.int64, Money(10000).int64);
    const CBalanceCheck none = CheckBalance({Row("2003-01-05", true, 100)}, {}, true);
    EXPECT_EQ(none.enterIncome.int64 + none.enterExpense.int64 + none.bankIncome.int64 + none.bankExpense.int64, 0);
    // The reference turns the statement's direction round as the matching does.
    EXPECT_TRUE(ReferenceKeeps(Row("2003-01-05", true, 100), Row("2003-01-09", false, 100), false));
    // For a company debit of 1.00, a statement debit of 1.00 is dropped on the credit side and
    // kept on the debit side. The dates lie four days apart in these checks without a day limit
    // coming in, while one cent of difference is enough to drop the row.
    EXPECT_FALSE(ReferenceKeeps(Row("2003-01-05", true, 100), Row("2003-01-09", true, 100), false));
    EXPECT_TRUE(ReferenceKeeps(Row("2003-01-05", true, 100), Row("2003-01-09", true, 100), true));
    EXPECT_FALSE(ReferenceKeeps(Row("2003-01-05", true, 100), Row("2003-01-09", true, 101), true));
}

TEST(ReconFigures, TheSetupAndTheAdjustmentTableAsComputedByHand)
{
    // Credit side: a bank debit item of 100 is money the bank paid (8026);
    // on the debit side it is money received (8014), the company adjusted
    // balance 200 higher.
    const std::vector<CReconRow> bankItem = {Row("2003-01-01", true, 10000, "", "", 0, kReconOpening)};
    // The first amount is the statement's balance, the second the journal's, followed by the
    // bank's and the company's open items. Here the bank has paid 100.00 that the journal lacks,
    // so the journal's adjusted balance is 1000.00 - 100.00 = 900.00.
    const CSetupFigures credit = SetupFigures(Money(100000), Money(100000), bankItem, {}, false);
    EXPECT_EQ(credit.bankPaid.int64, Money(10000).int64);
    EXPECT_EQ(credit.bankRecv.int64, 0);
    const CSetupFigures debit = SetupFigures(Money(100000), Money(100000), bankItem, {}, true);
    EXPECT_EQ(debit.bankRecv.int64, Money(10000).int64);
    // Turning the side moves the item from one sign to the other: 1100.00 on the debit side
    // against 900.00 on the credit side. The gap is twice the item, 200.00, not the item itself.
    EXPECT_EQ(debit.enterAdjusted.int64 - credit.enterAdjusted.int64, Money(20000).int64);
    EXPECT_TRUE(SetupFigures(Money(100000), Money(100000), {}, {}, true).Balanced());
    EXPECT_FALSE(SetupFigures(Money(100000), Money(100001), {}, {}, true).Balanced());
    // A company item adjusts the statement's balance.
    const CSetupFigures item =
        SetupFigures(Money(100000), Money(110000), {}, {Row("2003-01-01", true, 10000, "", "", 0, kReconOpening)}, true);
    // The company has received 100.00 that the statement does not show yet, so 1000.00 becomes
    // 1100.00 and meets the journal's 1100.00.
    EXPECT_EQ(item.bankAdjusted.int64, Money(110000).int64);
    EXPECT_TRUE(item.Balanced());

    // All amounts are in cents. E and B are the two running balances; EA is E + BR - BP and BA is
    // B + CR - CP, and the table balances when EA equals BA. In the credit-side case B is 1000 +
    // 50 - 20 = 1030, BP is 20 + 7 = 27 because the opening item is open too, and EA is 1000 + 50
    // - 27 = 1023.
    struct Case
    {
        const char* what;
        long long S;
        std::vector<CReconRow> bank, enter;
        bool d;
        long long E, B, BR, BP, CR, CP, EA, BA;
        bool balanced;
    } cases[] = {
        {"1000 and 1000 with a receipt of 100", 100000, {}, {Row("2003-01-01", true, 100000, "", "", 0, kReconBalance), Row("2003-01-05", true, 10000)}, true, 110000, 100000, 0, 0, 10000, 0, 110000, 110000, true},
        {"the journal's balance 900", 100000, {}, {Row("2003-01-01", true, 90000, "", "", 0, kReconBalance), Row("2003-01-05", true, 10000)}, true, 100000, 100000, 0, 0, 10000, 0, 100000, 110000, false},
        {"a reconciled written-off line still moves B", 100000, {[] { CReconRow r = Row("2003-01-05", true, 10000, "", "", 1); r.bDelete = true; return r; }()}, {Row("2003-01-01", true, 100000, "", "", 0, kReconBalance), [] { CReconRow r = Row("2003-01-05", true, 10000, "", "", 1); r.bDelete = true; return r; }()}, true, 110000, 110000, 0, 0, 0, 0, 110000, 110000, true},
        {"credit side: a credit line raises B, a debit line lowers it", 100000, {Row("2003-01-05", false, 5000), Row("2003-01-06", true, 2000), Row("2003-01-01", true, 700, "", "", 0, kReconOpening)}, {Row("2003-01-01", true, 100000, "", "", 0, kReconBalance)}, false, 100000, 103000, 5000, 2700, 0, 0, 102300, 103000, false},
        {"the balance row read last still sets E", 0, {}, {Row("2003-01-05", false, 3000), Row("2003-01-01", true, 50000, "", "", 0, kReconBalance)}, true, 47000, 0, 0, 0, 0, 3000, 47000, -3000, false},
    };
    for (const Case& c : cases) {
        const CAdjustment a = Adjust(Money(c.S), c.bank, c.enter, c.d);
        const long long got[] = {a.E.int64, a.B.int64, a.BR.int64, a.BP.int64, a.CR.int64, a.CP.int64, a.EA.int64, a.BA.int64};
        // The figures are compared by position, so both arrays must list them in the same order. A
        // figure added to one has to be added to the other and to the loop's bound.
        const long long want[] = {c.E, c.B, c.BR, c.BP, c.CR, c.CP, c.EA, c.BA};
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(got[k], Money(want[k]).int64) << c.what << " figure "
                                                    << "E B BR BP CR CP EA BA"[k * 3];
        EXPECT_EQ(a.Balanced(), c.balanced) << c.what;
    }

    // The running balance by side.
    const std::vector<CReconRow> lines = {Row("2003-01-05", true, 10000), Row("2003-01-06", false, 3000)};
    // On the debit side a debit adds and a credit takes away: 1000 + 100 = 1100, then 1100 - 30 =
    // 1070. Each entry is the balance after its own line, so there is no entry for the starting
    // balance.
    const auto up = RunningBalance(Money(100000), lines, true);
    EXPECT_EQ(up.at(0).int64, Money(110000).int64);
    EXPECT_EQ(up.at(1).int64, Money(107000).int64);
    // On the credit side the signs turn round: 1000 - 100 = 900, then 900 + 30 = 930.
    const auto down = RunningBalance(Money(100000), lines, false);
    EXPECT_EQ(down.at(0).int64, Money(90000).int64);
    EXPECT_EQ(down.at(1).int64, Money(93000).int64);
}

TEST(ReconFilter, RowTestsPerKind)
{
    // An empty text or a direction of 0 means that the condition is not set. Dates and amount are
    // therefore converted only when there is text, and an amount that does not parse is reported
    // as a failure of the test's own data.
    const auto filter = [](const char* from, const char* to, const char* settle, const char* note, int dir,
                           const char* money) {
        CReconFilter f;
        f.strFrom = from, f.strTo = to, f.strSettle = settle, f.strNote = note, f.nDirect = dir, f.strMoney = money;
        if (*from)
            f.dtFrom = Day(from);
        if (*to)
            f.dtTo = Day(to);
        if (*money) {
            EXPECT_TRUE(ParseTypedAmount(money, f.mMoney));
        }
        return f;
    };
    // The two rows differ in every filtered respect: date, direction, amount, note and settlement.
    // They lie on either side of the end of January, so a date bound that leaves out its own day
    // would show.
    const CFilterCells debit100 = FilterCellsOf(Row("2006-01-31", true, 10000, "12", "2"));
    const CFilterCells credit50 = FilterCellsOf(Row("2006-02-01", false, 5000, "", "1"));
    CFilterCells total;  // a total row: no date, no settlement, both sums
    // Such a row has to pass a filter without conditions and has to go as soon as a settlement
    // code is asked for, since it carries none.
    total.debit = Money(10000), total.credit = Money(5000), total.bHasDirection = false;
    using K = EFilterMoney;
    struct Case
    {
        CReconFilter f;
        // The kind decides how direction and amount work together. Under AmountOnly direction 2
        // alone keeps the debit row and matters once an amount of 100 is given; under Direction
        // the same 2 drops the row even without an amount.
        K kind;
        const CFilterCells* cells;
        bool keeps;
    } cases[] = {
        {filter("2006-01-01", "2006-01-31", "", "", 0, ""), K::DebitCredit, &debit100, true},
        {filter("2006-01-01", "2006-01-31", "", "", 0, ""), K::DebitCredit, &credit50, false},
        {filter("2006-02-01", "", "", "", 0, ""), K::DebitCredit, &credit50, true},
        {filter("", "2006-01-31", "", "", 0, ""), K::DebitCredit, &credit50, false},
        {filter("", "", "", "", 1, ""), K::DebitCredit, &debit100, true},
        {filter("", "", "", "", 1, ""), K::DebitCredit, &credit50, false},
        {filter("", "", "", "", 0, "100"), K::DebitCredit, &debit100, true},
        {filter("", "", "", "", 0, "100"), K::DebitCredit, &credit50, false},
        {filter("", "", "", "", 2, "100"), K::DebitCredit, &debit100, false},
        {filter("", "", "2", "", 0, ""), K::DebitCredit, &debit100, true},
        {filter("", "", "2", "", 0, ""), K::DebitCredit, &credit50, false},
        {filter("", "", "2", "", 0, ""), K::DebitCredit, &total, false},
        {filter("", "", "", "", 0, ""), K::DebitCredit, &total, true},
        {filter("", "", "", "12", 0, ""), K::DebitCredit, &debit100, true},
        {filter("", "", "", "12", 0, ""), K::DebitCredit, &credit50, false},
        {filter("", "", "", "", 2, ""), K::AmountOnly, &debit100, true},
        {filter("", "", "", "", 2, "100"), K::AmountOnly, &debit100, false},
        {filter("", "", "", "", 1, "100"), K::AmountOnly, &debit100, true},
        {filter("", "", "", "", 1, ""), K::Direction, &debit100, true},
        {filter("", "", "", "", 2, ""), K::Direction, &debit100, false},
        {filter("", "", "", "", 0, "50"), K::Direction, &credit50, true},
        {filter("", "", "", "", 1, "50"), K::Direction, &credit50, false},
        {filter("", "", "", "", 2, ""), K::DirectionAndAmount, &credit50, true},
        {filter("", "", "", "", 1, "100"), K::DirectionAndAmount, &debit100, true},
        {filter("", "", "", "", 1, "50"), K::DirectionAndAmount, &debit100, false},
    };
    int k = 0;
    for (const Case& c : cases)
        EXPECT_EQ(FilterKeeps(c.f, c.kind, *c.cells), c.keeps) << "case " << k++;
    // Date, settlement and amount of this filter would each reject the debit row. It is kept all
    // the same, because a cancelled filter lets rows through whatever its other fields hold.
    CReconFilter cancelled = filter("2007-01-01", "", "9", "", 1, "1");
    cancelled.bCancel = true;
    EXPECT_TRUE(FilterKeeps(cancelled, K::DebitCredit, debit100));
}

TEST(ReconFigures, AgesTypedAmountsAndNoteKeys)
{
    // The age is the distance in days to the cut-off and the limit is included: 05-31 is 30 days
    // before 06-30, 06-01 only 29. A row dated after the cut-off is not old enough.
    const COleDateTime cut = Day("2003-06-30");
    EXPECT_TRUE(OldEnough(Day("2003-05-31").m_dt, cut, 30));
    EXPECT_FALSE(OldEnough(Day("2003-06-01").m_dt, cut, 30));
    EXPECT_TRUE(OldEnough(Day("2003-06-30").m_dt, cut, 0));
    EXPECT_FALSE(OldEnough(Day("2003-07-01").m_dt, cut, 1));

    struct Amount
    {
        const char* text;
        bool ok;
        // Ten-thousandths, the unit of CURRENCY, so 100 becomes 1000000. Input is rounded to cents
        // with halves away from zero: 12.345 gives 12.35 and -12.345 gives -12.35, while 0.000001
        // is accepted and becomes 0.
        long long scaled;
    } amounts[] = {{"100", true, 1000000}, {"-5", true, -50000}, {"12.345", true, 123500}, {"-12.345", true, -123500}, {"12.344", true, 123400}, {"0.000001", true, 0}, {".5", true, 5000}, {"1,000", false, 0}, {"1-0", false, 0}, {"", false, 0}, {"-", false, 0}, {"1.2.3", false, 0}};
    for (const Amount& a : amounts) {
        CURRENCY c{};
        EXPECT_EQ(ParseTypedAmount(a.text, c), a.ok) << a.text;
        // For refused text only the return value is checked; what the amount holds afterwards is
        // left open, and the zeros in the table are fillers.
        if (a.ok) {
            EXPECT_EQ(c.int64, a.scaled) << a.text;
        }
    }
    // A whole number loses its blanks and leading zeros, so 007 and 7 share a key, but 000 keeps
    // one zero. Text with letters stays as it is, and an empty note stays empty and so does not
    // equal the number 0.
    EXPECT_EQ(NoteKey(" 007 "), CString("7"));
    EXPECT_EQ(NoteKey("000"), CString("0"));
    EXPECT_EQ(NoteKey("A12"), CString("A12"));
    EXPECT_EQ(NoteKey(""), CString(""));
}

}  // namespace
