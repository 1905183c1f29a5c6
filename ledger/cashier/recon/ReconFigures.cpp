// The reconciliation's computations over row records.
#include "ReconFigures.h"

#include "CertificSql.h"
#include "MqCwDB.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace mx::cashier {

namespace {

// The whole day of a date (dates before 1899-12-30 count backwards, as the
// date type does; the reconciliation's dates are all later).
long long DayOf(DATE d) { return static_cast<long long>(std::floor(d)); }

CString Trimmed(const CString& s)
{
    CString t = s;
    t.TrimLeft();
    t.TrimRight();
    return t;
}

}  // namespace

// Reads an optional leading minus, digits and at most one point; blanks, a plus sign or thousands
// separators make it fail. The amount is rounded to cents, half away from zero: "-12.345" gives
// whole 12, frac 34 and a round-up, so 1235 cents and int64 -123500, that is -12.35. The out value
// is zero whenever the answer is false, a null text included.
bool ParseTypedAmount(const char* pszText, CURRENCY& out)
{
    out = CURRENCY{};
    const char* p = pszText ? pszText : "";
    const bool negative = *p == '-';
    if (negative)
        ++p;
    long long whole = 0;
    int digits = 0, frac = 0, fracDigits = 0;
    bool point = false, roundUp = false;
    for (; *p; ++p) {
        if (*p == '.') {
            if (point)
                return false;
            point = true;
        } else if (*p >= '0' && *p <= '9') {
            ++digits;
            if (!point) {
                if (whole > 99999999999999LL)  // beyond what a 14-byte field holds
                    return false;
                whole = whole * 10 + (*p - '0');
            } else if (fracDigits < 2) {
                frac = frac * 10 + (*p - '0');
                ++fracDigits;
            } else if (fracDigits == 2) {
                // The third decimal alone decides the rounding; later ones are still checked to be
                // digits but change nothing, so 1.2349 becomes 1.23.
                roundUp = *p >= '5';
                ++fracDigits;
            }
        } else {
            return false;
        }
    }
    // Refuses "", "-" and ".", while "5." and ".5" pass, having a digit on one side of the point.
    if (digits == 0)
        return false;
    // Pads to two places, so that the 5 of "1.5" counts as 50 cents.
    while (fracDigits < 2)
        frac *= 10, ++fracDigits;
    long long cents = whole * 100 + frac + (roundUp ? 1 : 0);
    // CURRENCY counts ten-thousandths, hence 100 to the cent.
    out.int64 = (negative ? -cents : cents) * 100;
    return true;
}

// Each side's balance is corrected by the other side's opening items. With S 1200, J 1000, 300
// received in bankItems and 100 received in enterItems, both adjusted balances come to 1300. Rows
// that are not opening ones are passed over.
CSetupFigures SetupFigures(CURRENCY S, CURRENCY J, const std::vector<CReconRow>& bankItems,
                           const std::vector<CReconRow>& enterItems, bool bBankDebit)
{
    CSetupFigures f;
    f.bankBalance = S;
    f.enterBalance = J;
    for (const CReconRow& r : bankItems)
        if (r.byBegin == kReconOpening)
            (BankReceived(r, bBankDebit) ? f.bankRecv : f.bankPaid).int64 += r.mMoney.int64;
    for (const CReconRow& r : enterItems)
        if (r.byBegin == kReconOpening)
            (r.bDebit ? f.enterRecv : f.enterPaid).int64 += r.mMoney.int64;
    f.enterAdjusted.int64 = J.int64 + f.bankRecv.int64 - f.bankPaid.int64;
    f.bankAdjusted.int64 = S.int64 + f.enterRecv.int64 - f.enterPaid.int64;
    return f;
}

// The answer has one balance per line, the one after that line, so it depends on the order of the
// lines; no lines give an empty list.
std::vector<CURRENCY> RunningBalance(CURRENCY open, const std::vector<CReconRow>& lines, bool bBankDebit)
{
    std::vector<CURRENCY> out;
    out.reserve(lines.size());
    CURRENCY b = open;
    for (const CReconRow& r : lines) {
        b.int64 += BankReceived(r, bBankDebit) ? r.mMoney.int64 : -r.mMoney.int64;
        out.push_back(b);
    }
    return out;
}

// Makes numbers written with different zero padding equal: "00123" and " 123 " both give "123". A
// note with anything but digits is only trimmed, so "A012" keeps its zero.
CString NoteKey(const CString& strNote)
{
    CString t = Trimmed(strNote);
    if (t.IsEmpty())
        return t;
    for (int i = 0; i < t.GetLength(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return t;
    // Stops before the last character, so "000" gives "0" and not an empty key, which would match
    // rows without a note.
    int z = 0;
    while (z + 1 < t.GetLength() && t[z] == '0')
        ++z;
    return t.Mid(z);
}

namespace {

// The statement rows of one key: runs of rows in sheet order whose dates
// do not fall, each with a skip list over the rows already taken.
struct CRun
{
    // The three vectors run in parallel: rows holds statement indices in rising order, days their
    // whole days, never falling, which the binary search in MatchRows needs.
    std::vector<size_t> rows;
    std::vector<long long> days;
    // An entry equal to its own position is untaken; a taken one points further on, at the end
    // possibly to next.size().
    std::vector<size_t> next;  // next[k]: the first untaken position >= k (path-compressed)

    // Answers next.size() when nothing from k on is left. The first loop finds the answer, the
    // second points the entries it passed straight at it, so that long stretches of taken rows are
    // not walked again.
    size_t Untaken(size_t k)
    {
        size_t r = k;
        while (r < next.size() && next[r] != r)
            r = next[r];
        while (k < next.size() && next[k] != k) {
            const size_t n = next[k];
            next[k] = r;
            k = n;
        }
        return r;
    }
};

using CKey = std::tuple<bool, long long, std::string, std::string>;

}  // namespace

// Pairs company rows with statement rows, each used at most once. Company rows choose in their own
// order, and each takes the untaken statement row that stands first in the sheet among those with
// its key and, when asked, within nDays of its date. An earlier company row can thus take the row
// a later one would also fit. The pairs are (company index, statement index), in rising company
// order.
std::vector<std::pair<size_t, size_t>> MatchRows(const std::vector<CReconRow>& company,
                                                 const std::vector<CReconRow>& statement, const CMatchConditions& c,
                                                 bool bBankDebit)
{
    // Compared as whole days, so rows of any hour on the cut-off day still take part.
    const long long cut = c.bCutOff ? DayOf(c.cutOff.m_dt) : 0;
    // Direction and amount are always part of the key. A condition switched off puts an empty
    // string there, so it separates no rows; one switched on lets two blank values match each
    // other.
    const auto keyOf = [&](bool debit, const CReconRow& r) {
        return CKey(debit, r.mMoney.int64, c.bBySettle ? Trimmed(r.strSettle).str() : std::string(),
                    c.bByNote ? NoteKey(r.strNote).str() : std::string());
    };
    std::map<CKey, std::vector<CRun>> index;
    for (size_t j = 0; j < statement.size(); ++j) {
        const CReconRow& s = statement[j];
        const long long day = DayOf(s.dtDate);
        if (s.Reconciled() || (c.bCutOff && day > cut))
            continue;
        // On a credit-side statement its debit lines are the company's credits.
        std::vector<CRun>& runs = index[keyOf(bBankDebit ? s.bDebit : !s.bDebit, s)];
        // A date that falls starts a new run: days 5, 7, 6, 9 of one key give the runs (5, 7) and
        // (6, 9). Sheets need not be sorted by date for the search to hold.
        if (runs.empty() || runs.back().days.back() > day)
            runs.emplace_back();
        CRun& run = runs.back();
        // A new row points at itself, that is, untaken; this must come before rows grows, while
        // its size is still the new position.
        run.next.push_back(run.rows.size());
        run.rows.push_back(j);
        run.days.push_back(day);
    }
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t i = 0; i < company.size(); ++i) {
        const CReconRow& e = company[i];
        const long long day = DayOf(e.dtDate);
        if (e.Reconciled() || (c.bCutOff && day > cut))
            continue;
        auto it = index.find(keyOf(e.bDebit, e));
        if (it == index.end())
            continue;
        CRun* best = nullptr;
        size_t bestPos = 0;
        for (CRun& run : it->second) {
            size_t from = 0;
            // With day 10 and nDays 3 the search starts at the first row of day 7 or later, and
            // below a row after day 13 is refused.
            if (c.bByDate)
                from = static_cast<size_t>(std::lower_bound(run.days.begin(), run.days.end(), day - c.nDays) -
                                           run.days.begin());
            const size_t k = run.Untaken(from);
            // As the days never fall within a run, a first untaken row past the window means that
            // the run has nothing later to offer either.
            if (k >= run.rows.size() || (c.bByDate && run.days[k] > day + c.nDays))
                continue;
            // Within a run the first fitting position is also the first in the sheet, so comparing
            // one candidate per run is enough.
            if (!best || run.rows[k] < best->rows[bestPos])
                best = &run, bestPos = k;
        }
        if (!best)
            continue;
        pairs.emplace_back(i, best->rows[bestPos]);
        // Marks the row taken for the company rows still to come.
        best->next[bestPos] = bestPos + 1;
    }
    return pairs;
}

// Totals the reconciled rows alone, of any period. The statement's are sorted by BankReceived and
// not by their debit flag, so bank income stands against company debits whichever side the
// statement is kept on.
CBalanceCheck CheckBalance(const std::vector<CReconRow>& company, const std::vector<CReconRow>& statement,
                           bool bBankDebit)
{
    CBalanceCheck b;
    for (const CReconRow& r : company)
        if (r.Reconciled())
            (r.bDebit ? b.enterIncome : b.enterExpense).int64 += r.mMoney.int64;
    for (const CReconRow& r : statement)
        if (r.Reconciled())
            (BankReceived(r, bBankDebit) ? b.bankIncome : b.bankExpense).int64 += r.mMoney.int64;
    return b;
}

// Only the amount and the direction count here; date, settlement method and note may differ.
bool ReferenceKeeps(const CReconRow& company, const CReconRow& statement, bool bBankDebit)
{
    return statement.mMoney.int64 == company.mMoney.int64 && BankReceived(statement, bBankDebit) == company.bDebit;
}

// Sorts the rows into sums by direction, period and reconciled state and leaves the arithmetic to
// the other overload. J comes from the company's balance row, the last one if there are several,
// and is zero without one; the bank's balance rows are skipped because S is passed in.
CAdjustment Adjust(CURRENCY S, const std::vector<CReconRow>& bankRows, const std::vector<CReconRow>& enterRows,
                   bool bBankDebit)
{
    CAdjustmentSums bank, enter;
    CURRENCY J{};
    for (const CReconRow& r : bankRows)
        if (r.byBegin != kReconBalance)
            bank.Add(r.bDebit, r.byBegin == kReconCurrent, r.Reconciled(), r.mMoney);
    for (const CReconRow& r : enterRows) {
        if (r.byBegin == kReconBalance)
            J = r.mMoney;
        else
            enter.Add(r.bDebit, r.byBegin == kReconCurrent, r.Reconciled(), r.mMoney);
    }
    return Adjust(S, J, bank, enter, bBankDebit);
}

// Current items move the book balances, reconciled or not; unreconciled items of either period
// correct the other side. With S and J 1000, 200 received and reconciled on both sides, and
// unreconciled current receipts of 50 at the bank and 30 in the company's books, B is 1250, E
// 1230, and EA and BA are both 1280.
CAdjustment Adjust(CURRENCY S, CURRENCY J, const CAdjustmentSums& bank, const CAdjustmentSums& enter, bool bBankDebit)
{
    CAdjustment a;
    a.B = S;
    a.E = J;
    for (int debit = 0; debit < 2; ++debit)
        for (int current = 0; current < 2; ++current)
            for (int reconciled = 0; reconciled < 2; ++reconciled) {
                const long long b = bank.m[debit][current][reconciled].int64;
                const long long e = enter.m[debit][current][reconciled].int64;
                // Only the bank's sums depend on the statement's side; the company's debits are
                // always receipts.
                const bool up = (debit != 0) == bBankDebit;  // BankReceived
                if (current) {
                    a.B.int64 += up ? b : -b;
                    a.E.int64 += debit ? e : -e;
                }
                // Opening items that are already reconciled enter none of the figures.
                if (!reconciled) {
                    (up ? a.BR : a.BP).int64 += b;
                    (debit ? a.CR : a.CP).int64 += e;
                }
            }
    a.EA.int64 = a.E.int64 + a.BR.int64 - a.BP.int64;
    a.BA.int64 = a.B.int64 + a.CR.int64 - a.CP.int64;
    return a;
}

// Looks at the texts as typed and not at the parsed values, so an amount typed as 0 is a
// condition. bCancel is not considered here.
bool CReconFilter::Empty() const
{
    return strFrom.IsEmpty() && strTo.IsEmpty() && strSettle.IsEmpty() && strNote.IsEmpty() && strMoney.IsEmpty() &&
           nDirect == 0;
}

// The amount goes into the column of its direction and into amount as well, so that each kind of
// money test finds its cell. A date of 0 stands for no date.
CFilterCells FilterCellsOf(const CReconRow& r)
{
    CFilterCells c;
    c.bHasDate = r.dtDate != 0;
    c.dtDate = r.dtDate;
    c.strSettle = r.strSettle;
    c.strNote = r.strNote;
    (r.bDebit ? c.debit : c.credit) = r.mMoney;
    c.bDebit = r.bDebit;
    c.amount = r.mMoney;
    return c;
}

// All conditions must hold, but a cancelled or empty filter keeps every row. Both ends of the date
// range are included, by whole days.
bool FilterKeeps(const CReconFilter& f, EFilterMoney kind, const CFilterCells& x)
{
    if (f.bCancel || f.Empty())
        return true;
    // A row without a date passes whatever range is set.
    if (x.bHasDate) {
        const long long day = DayOf(x.dtDate);
        if (!f.strFrom.IsEmpty() && day < DayOf(f.dtFrom.m_dt))
            return false;
        if (!f.strTo.IsEmpty() && day > DayOf(f.dtTo.m_dt))
            return false;
    }
    if (!f.strSettle.IsEmpty() && Trimmed(x.strSettle) != Trimmed(f.strSettle))
        return false;
    // Notes are compared trimmed but with their zeros, unlike in NoteKey: "0012" does not find
    // "12".
    if (!f.strNote.IsEmpty() && Trimmed(x.strNote) != Trimmed(f.strNote))
        return false;
    const bool amount = !f.strMoney.IsEmpty();
    const long long m = f.mMoney.int64, d = x.debit.int64, c = x.credit.int64, a = x.amount.int64;
    // A row without a direction is neither debit nor credit, so in the two Direction kinds
    // choosing a side leaves it out.
    const bool debit = x.bHasDirection && x.bDebit, credit = x.bHasDirection && !x.bDebit;
    switch (kind) {
    case EFilterMoney::DebitCredit:
        if (!amount)
            return f.nDirect == 1 ? d != 0 : f.nDirect == 2 ? c != 0
                                                            : true;
        // With a side chosen, an empty column never matches, even for an amount of 0; with none
        // chosen, either column may hold the amount.
        return f.nDirect == 1 ? d == m && d != 0 : f.nDirect == 2 ? c == m && c != 0
                                                                  : d == m || c == m;
    case EFilterMoney::AmountOnly:
        // Here the direction only selects the column to compare, so without an amount it has no
        // effect.
        if (!amount)
            return true;
        return f.nDirect == 1 ? d == m : f.nDirect == 2 ? c == m
                                                        : d == m || c == m;
    case EFilterMoney::Direction:
        if (!amount)
            return f.nDirect == 1 ? debit : f.nDirect == 2 ? credit
                                                           : true;
        return a == m && (f.nDirect == 1 ? debit : f.nDirect == 2 ? credit
                                                                  : true);
    case EFilterMoney::DirectionAndAmount:
        if ((f.nDirect == 1 && !debit) || (f.nDirect == 2 && !credit))
            return false;
        return !amount || a == m;
    }
    return true;
}

// Builds the text of a WHERE condition. The first term is always there, so each further one can
// simply begin with AND.
CString FindCondition(const CReconFind& f)
{
    // Drops the time of day, then moves on by the given days, so both limits fall on midnight.
    const auto day = [](const COleDateTime& d, int plus) {
        const COleDateTime midnight(d.GetYear(), d.GetMonth(), d.GetDay(), 0, 0, 0);
        return "'" + mx::DateLiteral(midnight + COleDateTimeSpan(plus, 0, 0, 0)) + "'";
    };
    CString where = "byBegin <> 0";
    if (f.bFrom)
        where += " AND dtDate >= " + day(f.dtFrom, 0);
    // Below the next midnight, so that rows with a time on the last day are found: up to the 30th
    // means before the 31st at 0:00.
    if (f.bTo)
        where += " AND dtDate < " + day(f.dtTo, 1);
    // Both tests are needed, since in SQL a comparison with '' is not true for NULL.
    if (f.eSettle == CReconFind::NoSettle)
        where += " AND (sNoteMethod IS NULL OR sNoteMethod = '')";
    else if (f.eSettle == CReconFind::OneSettle)
        where += " AND sNoteMethod = " + CMqCwDB::SQLQuote(f.strSettle);
    if (f.nDirect == 1)
        where += " AND bDirect <> 0";
    else if (f.nDirect == 2)
        where += " AND bDirect = 0";
    // Zero means that no amount was asked for, so rows of amount zero cannot be searched for.
    if (f.mMoney.int64 != 0)
        where += " AND mMoney = " + mx::certific::MoneySql(f.mMoney);
    return where;
}

// Zero days switches the test off, even for rows dated after the cut-off.
bool OldEnough(DATE dtDate, const COleDateTime& cutOff, LONG nDays)
{
    if (nDays == 0)
        return true;
    // Counts full 24-hour days, not calendar days: from 70.5 to a cut-off of 100.0 is 29.5, cut to
    // 29, which is not enough for 30.
    const double age = std::trunc(cutOff.m_dt - dtDate);
    return age >= static_cast<double>(nDays);
}

}  // namespace mx::cashier
