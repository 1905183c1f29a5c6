// The computations of the bank reconciliation as plain functions over row
// records, so that the windows only show what these give: the setup's
// adjusted balances, the statement's running balance, the automatic
// pairing, the balance check, the adjustment table, the filter's row tests,
// the audit's age test and the typed amounts.
#pragma once

#include <utility>
#include <vector>

#include "ReconRecords.h"

namespace mx::cashier {

// A typed amount: '-', '.' and digits, exactly, rounded half away from
// zero to two places. false for anything else or an empty text.
MX_API bool ParseTypedAmount(const char* pszText, CURRENCY& out);
// |amount| below 0.00001 (a millionth rounds to 0 at two places).
inline bool AmountIsZero(CURRENCY c) { return c.int64 == 0; }

// Whether a statement line raises the statement's balance: a debit line on
// a debit-side statement, a credit line on a credit-side one (money the
// bank received).
inline bool BankReceived(const CReconRow& r, bool bBankDebit) { return r.bDebit == bBankDebit; }

// ---- the opening setup ----

struct MX_API CSetupFigures
{
    CURRENCY bankBalance{}, enterBalance{};  // S and J
    CURRENCY bankRecv{}, bankPaid{};         // bank items: bank received / paid, company not
    CURRENCY enterRecv{}, enterPaid{};       // company items: company received / paid, bank not
    CURRENCY enterAdjusted{}, bankAdjusted{};
    bool Balanced() const { return enterAdjusted.int64 == bankAdjusted.int64; }
};
// The figures from the two balances and the opening items of both sides
// (kind 1 rows; others are ignored).
MX_API CSetupFigures SetupFigures(CURRENCY S, CURRENCY J, const std::vector<CReconRow>& bankItems,
                                  const std::vector<CReconRow>& enterItems, bool bBankDebit);

// ---- the statement ----

// The running balance after each line, from the opening balance.
MX_API std::vector<CURRENCY> RunningBalance(CURRENCY open, const std::vector<CReconRow>& lines, bool bBankDebit);

// ---- matching ----

struct CMatchConditions
{
    bool bCutOff = false;
    COleDateTime cutOff;
    bool bByDate = true;
    int nDays = 12;
    bool bByNote = true;
    bool bBySettle = true;
};

// A note number as compared: the trimmed text, a digits-only one as its
// whole number ("007" as "7"); two empty ones are equal.
MX_API CString NoteKey(const CString& strNote);

// The pairs (company index, statement index) of one automatic run: company
// rows in their order, each taking the earliest unmarked statement row of
// the same direction (the statement's turned round on a credit-side
// statement) and amount that meets the conditions; one-to-one. Marked rows
// take no part; a company row after the cut-off is not compared, a
// statement row after it never paired. Indexed by direction and amount,
// with the note and settlement in the key when they are conditions.
MX_API std::vector<std::pair<size_t, size_t>> MatchRows(const std::vector<CReconRow>& company,
                                                        const std::vector<CReconRow>& statement,
                                                        const CMatchConditions& c, bool bBankDebit);

// ---- the reconciliation window ----

struct CBalanceCheck
{
    CURRENCY enterIncome{}, enterExpense{}, bankIncome{}, bankExpense{};
};
// Sums of the marked rows, hidden or not: company debits as income; the
// statement's received lines as income.
MX_API CBalanceCheck CheckBalance(const std::vector<CReconRow>& company, const std::vector<CReconRow>& statement,
                                  bool bBankDebit);
// The reference keeps a statement row of the company row's amount whose
// direction, turned round on a credit-side statement, is the company row's.
MX_API bool ReferenceKeeps(const CReconRow& company, const CReconRow& statement, bool bBankDebit);

// ---- the balance adjustment table ----

struct CAdjustment
{
    CURRENCY E{}, B{}, BR{}, BP{}, CR{}, CP{}, EA{}, BA{};
    bool Balanced() const { return EA.int64 == BA.int64; }
};
// One account: S the statement's balance row, bankRows its other RecpBank
// rows, enterRows all its RecpEnter rows (written-off ones included, which
// still move E and B and never count as outstanding).
MX_API CAdjustment Adjust(CURRENCY S, const std::vector<CReconRow>& bankRows, const std::vector<CReconRow>& enterRows,
                          bool bBankDebit);
// One side's rows of an account other than its balance row, summed by what
// the table tells apart: [debit][a current line][reconciled].
struct CAdjustmentSums
{
    CURRENCY m[2][2][2]{};
    void Add(bool bDebit, bool bCurrent, bool bReconciled, CURRENCY c) { m[bDebit][bCurrent][bReconciled].int64 += c.int64; }
};
// The same figures from the sums of each side, S and J the two balance rows.
MX_API CAdjustment Adjust(CURRENCY S, CURRENCY J, const CAdjustmentSums& bank, const CAdjustmentSums& enter,
                          bool bBankDebit);

// ---- the statement filter ----

struct MX_API CReconFilter
{
    bool bCancel = false;
    CString strFrom, strTo;  // as typed
    COleDateTime dtFrom, dtTo;
    CString strSettle;  // "" any
    CString strNote;
    int nDirect = 0;   // 0 any, 1 debit, 2 credit
    CString strMoney;  // as typed
    CURRENCY mMoney{};
    // Nothing given: every row stays.
    bool Empty() const;
};

// How a window's amount and direction columns are tested.
enum class EFilterMoney {
    DebitCredit,         // two amount columns, the direction names the column
    AmountOnly,          // two amount columns, tested only with an amount
    Direction,           // one amount and a direction column, the two together
    DirectionAndAmount,  // one amount and a direction column, each on its own
};

// The cells of one sheet row the filter looks at.
struct CFilterCells
{
    bool bHasDate = false;
    DATE dtDate = 0;
    CString strSettle, strNote;
    CURRENCY debit{}, credit{};  // the two amount columns (0 empty)
    bool bDebit = true;          // the direction column
    CURRENCY amount{};
    bool bHasDirection = true;  // a row without a direction text (a total row)
};
MX_API CFilterCells FilterCellsOf(const CReconRow& r);

// Whether the row stays shown.
MX_API bool FilterKeeps(const CReconFilter& f, EFilterMoney kind, const CFilterCells& cells);

// ---- the statement find ----

// What the find dialog collected, the texts already parsed.
struct CReconFind
{
    bool bFrom = false, bTo = false;
    COleDateTime dtFrom, dtTo;
    enum ESettle { AnySettle,
                   NoSettle,
                   OneSettle } eSettle = AnySettle;
    CString strSettle;  // the code for OneSettle
    int nDirect = 0;    // 0 any, 1 debit, 2 credit
    CURRENCY mMoney{};  // 0: any amount
};
// The WHERE condition on either table: days as [D, D+1) ranges of date
// literals, a code quoted, "no method" NULL or empty, the amount exact.
MX_API CString FindCondition(const CReconFind& f);

// ---- the audit ----

// Whether a row outstanding since dtDate is at least nDays whole days old
// at the cut-off (0 days: every row).
MX_API bool OldEnough(DATE dtDate, const COleDateTime& cutOff, LONG nDays);

}  // namespace mx::cashier
