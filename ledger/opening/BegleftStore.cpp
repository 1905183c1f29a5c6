// The entry window's writes into AccSum and Code. The account row of the
// sheet maps to the money columns, its foreign-currency row to the foreign
// columns and its quantity row to the quantity columns (one table below);
// every statement runs in the caller's transaction, numbers in the C locale.
#include "BegleftStore.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "BegleftSheet.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxbaseGlobals.h"
#include "OpeningTrans.h"
#include "VCF1.h"

namespace mx::opening {

namespace {

// Edited or rolled-up sheet rows become SQL on AccSum, AssAcc and Code. An account with figures is
// kept as twelve period rows: period 1 holds the begin figure and the movements, and periods 2 to
// 12 repeat one begin figure without movements. If exactly twelve rows exist they are updated in
// place; otherwise they are deleted and inserted anew with ids from the counter table. Parent rows
// are taken from the totals on the sheet, so RollUpParents has to run before they are stored. A
// read that fails during a write is reported through trans.Fail(), because reads do not pass
// through the transaction object.
constexpr double kZero = 0.00001;

// The AccSum columns a sheet row writes: begin, debit, credit.
struct CFigureCols
{
    const char* begin;
    const char* debit;
    const char* credit;
    int nDecimals;
};
// Slot recognises these objects by their address, so they must be handed on by reference; a copy
// would fall through to the money columns.
const CFigureCols kMoneyCols{"mBegin", "mDebet", "mCredit", 2};
const CFigureCols kFgnCols{"mFgnBegin", "mFgnDebet", "mFgnCredit", 2};
const CFigureCols kQtyCols{"dAmtBegin", "dAmtDebet", "dAmtCredit", 5};

const CFigureCols& ColsOf(const CBegleftRow& row)
{
    // An account row means money whatever its kind says, since its kind only announces the
    // sub-rows below it. The kind selects the columns on sub-rows alone.
    if (!row.IsSubRow())
        return kMoneyCols;
    return row.nKind == kRowFgn ? kFgnCols : row.nKind == kRowQty ? kQtyCols
                                                                  : kMoneyCols;
}

CString Fixed(double v, int dec)
{
    // Rounds to the column's decimals before the number becomes text: 1234.567 with two decimals
    // is scaled to 123456.7, rounded to 123457 and stored as 1234.57.
    const double scale = std::pow(10.0, dec);
    return SqlNumber(std::round(v * scale) / scale);
}

// One number of a query; false when the read fails or gives no single cell.
bool ReadNumber(const CString& sql, double& out)
{
    CMqCwRows rows;
    if (!MqCwQueryRows(g_pDB, sql.GetString(), rows))
        return false;
    // Zero rows or several rows count as a failure, and out is then 0. When the query itself
    // fails, out keeps its earlier value.
    const bool ok = rows.size() == 1 && !rows[0].empty();
    out = ok ? std::strtod(rows[0][0].c_str(), nullptr) : 0;
    return ok;
}

// The attribute lets the compiler check the arguments against the format. This is why ids are cast
// to int for %d and texts are passed through GetString().
CString Statement(const char* format, ...) __attribute__((format(printf, 1, 2)));
CString Statement(const char* format, ...)
{
    CString s;
    va_list args;
    va_start(args, format);
    s.FormatV(format, args);
    va_end(args);
    return s;
}

bool DeleteAccount(LONG id, COpeningTrans& trans)
{
    // Removes the account's rows of every period, period 0 included, and with them the money,
    // foreign and quantity figures together.
    return trans.Exec(Statement("DELETE FROM AccSum WHERE lCodeId = %d", static_cast<int>(id)));
}

// The 12 rows of an account: the period-1 figures and the begin figures of
// periods 2-12, per column set; ids above the counter, which ends at the last.
struct CTwelve
{
    double money1[3] = {}, qty1[3] = {}, fgn1[3] = {};
    // One begin figure per column set is enough for periods 2 to 12, since all of them store the
    // same value.
    double moneyLater = 0, qtyLater = 0, fgnLater = 0;
};

bool InsertTwelve(LONG id, const CTwelve& t, COpeningTrans& trans)
{
    double last = 0;
    // The counter is read anew for every account, so a second account in the same transaction
    // depends on seeing the update made for the first one.
    if (!trans.Ok() || !ReadNumber("SELECT lLastId FROM ABIdTable WHERE sTable = 'AccSum'", last)) {
        trans.Fail();
        return false;
    }
    const LONG n = static_cast<LONG>(last);
    for (int p = 1; p <= 12; ++p) {
        const bool first = p == 1;
        // Debit and credit belong to period 1 alone; the later periods get 0 for both and the
        // later begin figure.
        const double m[3] = {first ? t.money1[0] : t.moneyLater, first ? t.money1[1] : 0, first ? t.money1[2] : 0};
        const double q[3] = {first ? t.qty1[0] : t.qtyLater, first ? t.qty1[1] : 0, first ? t.qty1[2] : 0};
        const double f[3] = {first ? t.fgn1[0] : t.fgnLater, first ? t.fgn1[1] : 0, first ? t.fgn1[2] : 0};
        CString sql;
        sql.Format("INSERT INTO AccSum (lId, lCodeId, byPeroid, mBegin, mDebet, mCredit, dAmtBegin, dAmtDebet, "
                   "dAmtCredit, mFgnBegin, mFgnDebet, mFgnCredit) VALUES (%d, %d, %d, %s, %s, %s, %s, %s, %s, %s, "
                   "%s, %s)",
                   static_cast<int>(n + p), static_cast<int>(id), p, Fixed(m[0], 2).GetString(),
                   Fixed(m[1], 2).GetString(), Fixed(m[2], 2).GetString(), Fixed(q[0], 5).GetString(),
                   Fixed(q[1], 5).GetString(), Fixed(q[2], 5).GetString(), Fixed(f[0], 2).GetString(),
                   Fixed(f[1], 2).GetString(), Fixed(f[2], 2).GetString());
        if (!trans.Exec(sql))
            return false;
    }
    // The counter is moved on only after all twelve inserts succeeded. From a counter of 240 the
    // new ids are 241 to 252, and 252 is stored as the last one used.
    return trans.Exec(Statement("UPDATE ABIdTable SET lLastId = %d WHERE sTable = 'AccSum'", static_cast<int>(n + 12)));
}

double* Slot(CTwelve& t, const CFigureCols& cols, bool bLater, int k)
{
    // The index k matters only for period 1; with bLater set, the single begin figure of the later
    // periods is returned.
    if (&cols == &kFgnCols)
        return bLater ? &t.fgnLater : &t.fgn1[k];
    if (&cols == &kQtyCols)
        return bLater ? &t.qtyLater : &t.qty1[k];
    return bLater ? &t.moneyLater : &t.money1[k];
}

}  // namespace

int AccountPeriodRows(LONG lCodeId)
{
    double n = 0;
    // Period 0 is left out, so a complete account gives 12 whether or not it has such a row. The
    // answer -1 keeps a failed read apart from an account without rows.
    if (!ReadNumber(Statement("SELECT COUNT(*) FROM AccSum WHERE byPeroid <> 0 AND lCodeId = %d",
                              static_cast<int>(lCodeId)),
                    n))
        return -1;
    return static_cast<int>(n);
}

bool CreateAccountRows(CVCF1& sheet, const CBegleftLayout& L, LONG nRow, LONG nCol, double dValue,
                       COpeningTrans& trans)
{
    // The row is read from the sheet, so in the mid-year layout the edit and the recalculated
    // amounts must already stand in the cells when this is called.
    const CBegleftRow row = ReadBegleftRow(sheet, L, nRow);
    const CFigureCols& cols = ColsOf(row);
    if (!DeleteAccount(row.lId, trans))
        return false;
    // Everything starts at 0, so the column sets that the edited row does not belong to are stored
    // as 0.
    CTwelve t;
    if (!L.bMidYear) {
        *Slot(t, cols, false, 0) = dValue;
        *Slot(t, cols, true, 0) = dValue;
    } else {
        // With the amounts 100, 30, 0 and 130 after a debit of 30 was typed, period 1 gets begin
        // 100 and debit 30, and periods 2 to 12 begin with 130. An edit of another column sets the
        // begin figures only.
        if (nCol == L.nFirstAmount + 1 || nCol == L.nFirstAmount + 2)
            *Slot(t, cols, false, nCol - L.nFirstAmount) = dValue;
        *Slot(t, cols, false, 0) = row.amounts[0];
        *Slot(t, cols, true, 0) = row.amounts[L.nOpening - L.nFirstAmount];
    }
    return InsertTwelve(row.lId, t, trans);
}

bool UpdateAccountRows(CVCF1& sheet, const CBegleftLayout& L, LONG nRow, LONG nCol, double dValue,
                       COpeningTrans& trans, bool* pDeleted)
{
    if (pDeleted)
        *pDeleted = false;
    const CBegleftRow row = ReadBegleftRow(sheet, L, nRow);
    bool zero = std::fabs(dValue) < kZero;
    // In the mid-year layout a typed 0 is not enough: all amounts of the row must be below the
    // limit as well, or clearing one movement would remove an account that still has a balance.
    if (L.bMidYear)
        for (int k = 0; k <= L.nLastAmount - L.nFirstAmount; ++k)
            zero = zero && std::fabs(row.amounts[k]) < kZero;
    // A zero on a sub-row does not delete anything; it goes on to the update below and clears only
    // the foreign or quantity columns.
    if (zero && !row.IsSubRow()) {
        // A zero on the account row removes all its figures.
        if (pDeleted)
            *pDeleted = true;
        return DeleteAccount(row.lId, trans);
    }
    const int count = AccountPeriodRows(row.lId);
    if (count < 0) {
        trans.Fail();
        return false;
    }
    // Updating in place would leave gaps if periods were missing, so any other number of rows
    // leads to a complete new set.
    if (count != 12)
        return CreateAccountRows(sheet, L, nRow, nCol, dValue, trans);
    const CFigureCols& cols = ColsOf(row);
    const int id = static_cast<int>(row.lId);
    // Without movements every period opens with the same figure, so one statement covers all
    // twelve.
    if (!L.bMidYear)
        return trans.Exec(Statement("UPDATE AccSum SET %s = %s WHERE lCodeId = %d AND byPeroid <> 0", cols.begin,
                                    Fixed(dValue, cols.nDecimals).GetString(), id));
    CString first = Statement("UPDATE AccSum SET %s = %s", cols.begin, Fixed(row.amounts[0], cols.nDecimals).GetString());
    // Only the edited movement is added to the statement; the other movement column keeps its
    // stored value. An edit of the opening column changes no movement at all.
    if (nCol == L.nFirstAmount + 1 || nCol == L.nFirstAmount + 2)
        first += Statement(", %s = %s", nCol == L.nFirstAmount + 1 ? cols.debit : cols.credit,
                           Fixed(dValue, cols.nDecimals).GetString());
    first += Statement(" WHERE lCodeId = %d AND byPeroid = 1", id);
    // The later periods begin with the opening column, which already includes the period-1
    // movements. The statement is skipped when the first one fails.
    return trans.Exec(first) &&
           trans.Exec(Statement("UPDATE AccSum SET %s = %s WHERE lCodeId = %d AND byPeroid > 1", cols.begin,
                                Fixed(row.amounts[L.nOpening - L.nFirstAmount], cols.nDecimals).GetString(), id));
}

bool StoreParentRows(CVCF1& sheet, const CBegleftLayout& L, COpeningTrans& trans)
{
    std::map<LONG, int> counts;
    CMqCwRows rows;
    // One grouped query replaces a count per parent. Unlike AccountPeriodRows it includes period
    // 0, so an account with such a row beside its twelve does not count as 12 and is rebuilt.
    if (!trans.Ok() || !MqCwQueryRows(g_pDB, "SELECT lCodeId, COUNT(*) FROM AccSum GROUP BY lCodeId", rows)) {
        trans.Fail();
        return false;
    }
    for (const auto& r : rows)
        if (r.size() >= 2 && !r[0].empty())
            counts[std::atol(r[0].c_str())] = std::atoi(r[1].c_str());

    const LONG n = sheet.GetMaxRow();
    // The results of the single statements are not tested in the loop; the check of trans.Ok()
    // before each row ends it after a failure.
    for (LONG r = 1; r <= n && trans.Ok(); ++r) {
        const CBegleftRow row = ReadBegleftRow(sheet, L, r);
        if (row.bLeaf || row.IsSubRow() || row.lId <= 0)
            continue;
        const int id = static_cast<int>(row.lId);
        const int count = counts.count(row.lId) ? counts[row.lId] : 0;
        const double* a = row.amounts;
        if (count == 12) {
            // Without mid-year figures the sums go into the begin columns of all periods, and the
            // foreign and quantity totals come from the total columns, not from the parent's
            // sub-rows.
            if (!L.bMidYear) {
                trans.Exec(Statement("UPDATE AccSum SET mBegin = %s, mFgnBegin = %s, dAmtBegin = %s WHERE lCodeId = %d",
                                     Fixed(a[0], 2).GetString(), Fixed(row.dFgnTotal, 2).GetString(),
                                     Fixed(row.dQtyTotal, 5).GetString(), id));
            } else {
                trans.Exec(Statement("UPDATE AccSum SET mBegin = %s, mDebet = %s, mCredit = %s WHERE lCodeId = %d AND "
                                     "byPeroid = 1",
                                     Fixed(a[0], 2).GetString(), Fixed(a[1], 2).GetString(), Fixed(a[2], 2).GetString(),
                                     id));
                trans.Exec(Statement("UPDATE AccSum SET mBegin = %s WHERE lCodeId = %d AND byPeroid > 1",
                                     Fixed(a[3], 2).GetString(), id));
            }
            continue;
        }
        // InsertTwelve checks the transaction first, so a failed delete is not followed by
        // inserts.
        if (count > 0)
            DeleteAccount(row.lId, trans);
        CTwelve t;
        bool any = false;
        if (!L.bMidYear) {
            // Money alone decides here: a parent whose money sum is 0 gets no new rows, even if it
            // has a foreign or quantity total.
            any = a[0] != 0;
            t.money1[0] = t.moneyLater = a[0];
            t.qty1[0] = t.qtyLater = row.dQtyTotal;
            t.fgn1[0] = t.fgnLater = row.dFgnTotal;
        } else {
            // Mid-year parents store no foreign or quantity totals.
            any = a[0] != 0 || a[1] != 0 || a[2] != 0 || a[3] != 0;
            t.money1[0] = a[0], t.money1[1] = a[1], t.money1[2] = a[2];
            // Index 3 is the opening, so the mid-year layout must keep it as the fourth amount
            // column.
            t.moneyLater = a[3];
        }
        if (any)
            InsertTwelve(row.lId, t, trans);
    }
    return trans.Ok();
}

bool DeleteEmptyBalances(COpeningTrans& trans)
{
    // Absolute values are added so that 5 and -5 do not cancel out. The sum runs over all rows of
    // an account, so one non-zero figure in any period keeps the whole account.
    trans.Exec("DELETE FROM AccSum WHERE lCodeId IN (SELECT lCodeId FROM AccSum GROUP BY lCodeId HAVING "
               "SUM(ABS(COALESCE(mBegin, 0)) + ABS(COALESCE(mDebet, 0)) + ABS(COALESCE(mCredit, 0)) + "
               "ABS(COALESCE(dAmtBegin, 0)) + ABS(COALESCE(dAmtDebet, 0)) + ABS(COALESCE(dAmtCredit, 0)) + "
               "ABS(COALESCE(mFgnBegin, 0)) + ABS(COALESCE(mFgnDebet, 0)) + ABS(COALESCE(mFgnCredit, 0))) = 0)");
    CMqCwRows rows;
    if (!trans.Ok() ||
        !MqCwQueryRows(g_pDB,
                       "SELECT COALESCE(lCodeId, 0), COALESCE(lItemId, 0), COALESCE(lDeptId, 0), "
                       "COALESCE(lPersonId, 0), COALESCE(lEnterId, 0), COALESCE(sItemId, '') FROM AssAcc "
                       "GROUP BY COALESCE(lCodeId, 0), COALESCE(lItemId, 0), COALESCE(lDeptId, 0), "
                       "COALESCE(lPersonId, 0), COALESCE(lEnterId, 0), COALESCE(sItemId, '') HAVING "
                       "SUM(ABS(COALESCE(mBegin, 0)) + ABS(COALESCE(mDebt, 0)) + ABS(COALESCE(mCredit, 0)) + "
                       "ABS(COALESCE(dBegin, 0)) + ABS(COALESCE(dDebt, 0)) + ABS(COALESCE(dCredit, 0)) + "
                       "ABS(COALESCE(mFBegin, 0)) + ABS(COALESCE(mFDebt, 0)) + ABS(COALESCE(mFCredit, 0))) = 0",
                       rows)) {
        trans.Fail();
        return false;
    }
    std::vector<CString> deletes;
    for (const auto& r : rows) {
        if (r.size() < 6)
            break;
        const auto key = [&](size_t k) { return std::atoi(r[k].c_str()); };
        // The key is compared with the same COALESCE as in the grouping, so a NULL and a 0 fall
        // into one group and are deleted together. The quoted text is appended after formatting,
        // so a percent sign in it is not read as a conversion.
        deletes.push_back(Statement("DELETE FROM AssAcc WHERE COALESCE(lCodeId, 0) = %d AND COALESCE(lItemId, 0) = %d "
                                    "AND COALESCE(lDeptId, 0) = %d AND COALESCE(lPersonId, 0) = %d AND "
                                    "COALESCE(lEnterId, 0) = %d AND COALESCE(sItemId, '') = ",
                                    key(0), key(1), key(2), key(3), key(4)) +
                          CMqCwDB::SQLQuote(r[5].c_str()));
    }
    for (const CString& d : deletes)
        trans.Exec(d);
    return trans.Ok();
}

bool SubtreeHasOpenings(const CString& strCode, bool* pFailed)
{
    if (pFailed)
        *pFailed = false;
    // Compares the leading characters of the code: for 1002 it matches 1002 and 100201 but not
    // 1001.
    const CString prefix =
        Statement("SUBSTR(c.sCode, 1, %d) = ", strCode.GetLength()) + CMqCwDB::SQLQuote(strCode.GetString());
    // Each read stops at its first row: a count would read every line.
    double one = 0;
    bool figures = false, lines = false;
    // The flags tell whether a row was found, and the value read into one is not used. The second
    // query is not run if the first one fails.
    const bool ok =
        MqCwQueryNumber(g_pDB,
                        "SELECT 1 FROM AccSum a JOIN Code c ON a.lCodeId = c.lId WHERE " + prefix +
                            " AND ABS(COALESCE(a.mBegin, 0)) + ABS(COALESCE(a.mDebet, 0)) + ABS(COALESCE(a.mCredit, 0)) + "
                            "ABS(COALESCE(a.dAmtBegin, 0)) + ABS(COALESCE(a.dAmtDebet, 0)) + ABS(COALESCE(a.dAmtCredit, 0)) + "
                            "ABS(COALESCE(a.mFgnBegin, 0)) + ABS(COALESCE(a.mFgnDebet, 0)) + ABS(COALESCE(a.mFgnCredit, 0)) <> 0 "
                            "LIMIT 1",
                        one, &figures) &&
        MqCwQueryNumber(g_pDB,
                        "SELECT 1 FROM RegSub r JOIN Code c ON r.lCodeId = c.lId WHERE " + prefix +
                            " AND r.bBegin <> 0 LIMIT 1",
                        one, &lines);
    if (!ok) {
        if (pFailed)
            *pFailed = true;
        return false;
    }
    return figures || lines;
}

bool StoreDirection(const std::vector<LONG>& ids, bool bDebit, COpeningTrans& trans)
{
    // No account to change counts as a failure of the transaction, and an IN list without entries
    // is never built.
    if (ids.empty()) {
        trans.Fail();
        return false;
    }
    CString list;
    // The separator is left out before the first id, so 12, 15 and 18 become "12, 15, 18".
    for (LONG id : ids)
        list += Statement(list.IsEmpty() ? "%d" : ", %d", static_cast<int>(id));
    return trans.Exec(Statement("UPDATE Code SET bDirect = %d WHERE lId IN (", bDebit ? 1 : 0) + list + ")");
}

}  // namespace mx::opening
