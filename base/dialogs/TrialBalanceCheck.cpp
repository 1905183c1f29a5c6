// What the trial balance computes and shows: the account classes with their
// balances, the verdict, the block and total lines, and the printed table.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "QueryCells.h"
#include "MqCwDB.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "TrialBalance.h"

namespace {

CMqCwDB* Db() { return g_pDB; }

CString Amount(double v)
{
    CString s;
    s.Format("%.2f", v);
    return s;
}

}  // namespace

BOOL ReadTrialClasses(std::vector<CTrialClass>& classes)
{
    classes.clear();
    CMqCwDB* db = Db();
    if (!db)
        return FALSE;
    CQueryCells q(db, "SELECT sClsName, bDebitSide FROM zCodeClass WHERE lId > 0 ORDER BY lNum");
    if (!q.Ok())
        return FALSE;
    for (int r = 0; r < q.Rows(); ++r) {
        CTrialClass c;
        c.strName = q.Cell(r, 0);
        c.bDebitSide = std::atoi(q.Cell(r, 1)) != 0;
        classes.push_back(c);
    }
    return TRUE;
}

// A debit-side class sums the debit balances of its first-grade accounts, a
// credit-side class their credit balances (the opening is held in the
// account's own direction).
BOOL SumTrialClasses(std::vector<CTrialClass>& classes, BYTE byPeriod)
{
    CMqCwDB* db = Db();
    if (!db)
        return FALSE;
    for (CTrialClass& c : classes) {
        CString sql;
        sql.Format(c.bDebitSide ? "SELECT SUM((Code.bDirect * 2 - 1) * AccSum.mBegin + AccSum.mDebet - AccSum.mCredit)"
                                : "SELECT SUM((1 - Code.bDirect * 2) * AccSum.mBegin - AccSum.mDebet + AccSum.mCredit)");
        sql.AppendFormat(" FROM Code INNER JOIN AccSum ON Code.lId = AccSum.lCodeId WHERE Code.sType = %s AND "
                         "Code.byGrade = 1 AND AccSum.byPeroid = %d",
                         CMqCwDB::SQLQuote(c.strName).GetString(), static_cast<int>(byPeriod));
        CQueryCells q(db, sql);
        if (q.Rows() < 1)
            return FALSE;
        c.dBalance = mx::RoundMoney(std::strtod(q.Cell(0, 0), nullptr));
    }
    return TRUE;
}

CString TrialVerdict(double dDebit, double dCredit)
{
    return std::fabs(dDebit - dCredit) >= 0.00001 ? "试算结果不平衡" : "试算结果平衡";
}

CString TrialSide(BOOL bDebitSide, double dBalance, double* pAmount)
{
    *pAmount = std::fabs(dBalance);
    if (mx::MoneyIsZero(dBalance)) {
        *pAmount = 0;
        return "平";
    }
    return (dBalance > 0) == (bDebitSide != FALSE) ? "借" : "贷";
}

CString TrialClassLine(const CTrialClass& c)
{
    double amount = 0;
    const CString side = TrialSide(c.bDebitSide, c.dBalance, &amount);
    CString s;
    s.Format("%s = %s\t  %.2f\r\n\r\n", c.strName.GetString(), side.GetString(), amount);
    return s;
}

CString TrialTotalLine(BOOL bDebitSide, double dTotal)
{
    double amount = 0;
    const CString side = TrialSide(bDebitSide, dTotal, &amount);
    CString s;
    s.Format("合计 = %s\t%.2f", side.GetString(), amount);
    return s;
}

std::vector<CString> TrialPrintCells(const std::vector<CTrialClass>& classes, const CString& strVerdict, int nCols)
{
    std::vector<const CTrialClass*> sides[2];
    double totals[2] = {0, 0};
    for (const CTrialClass& c : classes) {
        const int s = c.bDebitSide ? 0 : 1;
        sides[s].push_back(&c);
        totals[s] += c.dBalance;
    }
    std::vector<std::vector<CString>> rows;
    // Label, side and amount of one class or total into a row.
    auto put = [](std::vector<CString>& row, const CString& label, BOOL bDebitSide, double v) {
        double amount = 0;
        const CString side = TrialSide(bDebitSide, v, &amount);
        row.push_back(label + " = ");
        row.push_back(side);
        row.push_back(Amount(amount));
    };
    const size_t n = std::max<size_t>({sides[0].size(), sides[1].size(), 3});
    for (size_t i = 0; i < n; ++i) {
        std::vector<CString> row;
        for (int s = 0; s < 2; ++s) {
            if (i < sides[s].size())
                put(row, sides[s][i]->strName, sides[s][i]->bDebitSide, sides[s][i]->dBalance);
            else
                row.insert(row.end(), 3, CString());
        }
        rows.push_back(row);
    }
    rows.emplace_back(6);
    rows.emplace_back(6);
    std::vector<CString> total;
    put(total, "合计", TRUE, totals[0]);
    put(total, "合计", FALSE, totals[1]);
    rows.push_back(total);
    rows.emplace_back(6);
    std::vector<CString> verdict(6);
    verdict[2] = strVerdict;
    rows.push_back(verdict);

    std::vector<CString> cells;
    for (std::vector<CString>& row : rows) {
        row.resize(static_cast<size_t>(std::max(nCols, 0)));
        cells.insert(cells.end(), row.begin(), row.end());
    }
    return cells;
}
