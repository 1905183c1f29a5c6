// Evaluating one term on the balances of the open account set (AccSum, or
// AssAcc for a department of an account kept by department) and checking a
// whole formula against the chart and the departments.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "AuxKinds.h"
#include "QueryCells.h"
#include "Formula.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"

namespace {

// Makes the account-set database of the session current; false when it
// cannot.
bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

struct CAccount
{
    LONG lId = 0;
    bool bDebit = true;
    bool bByDept = false;  // kept by department (its letter among the auxiliary letters)
};

std::optional<CAccount> ReadAccount(CMqCwDB* db, const CString& code)
{
    CString sql;
    sql.Format("SELECT lId, bDirect, sAssBook FROM Code WHERE sCode = %s", CMqCwDB::SQLQuote(code).GetString());
    CQueryCells q(db, sql);
    if (q.Rows() < 1)
        return std::nullopt;
    CAccount a;
    a.lId = static_cast<LONG>(std::atol(q.Cell(0, 0)));
    a.bDebit = std::atoi(q.Cell(0, 1)) != 0;
    a.bByDept = AuxHasKind(q.Cell(0, 2), EAuxKind::Dept);
    return a;
}

std::optional<LONG> ReadDept(CMqCwDB* db, const CString& name)
{
    CString sql;
    sql.Format("SELECT lDeptId FROM Dept WHERE sDeptName = %s", CMqCwDB::SQLQuote(name).GetString());
    CQueryCells q(db, sql);
    if (q.Rows() < 1)
        return std::nullopt;
    return static_cast<LONG>(std::atol(q.Cell(0, 0)));
}

// The begin, debit and credit columns of a family in AccSum and in AssAcc.
struct CColumns
{
    const char* accSum;
    const char* assAcc;
    bool bMoney;
};
const CColumns kColumns[] = {
    {"mBegin, mDebet, mCredit", "mBegin, mDebt, mCredit", true},
    {"mFgnBegin, mFgnDebet, mFgnCredit", "mFBegin, mFDebt, mFCredit", true},
    {"dAmtBegin, dAmtDebet, dAmtCredit", "dBegin, dDebt, dCredit", false},
};

// A sum of column values: money exactly in 1/10000 units, quantities as
// doubles.
class CSum
{
public:
    explicit CSum(bool bMoney) : m_bMoney(bMoney) {}
    void Add(const char* text, int sign = 1)
    {
        const double v = std::strtod(text, nullptr);
        std::int64_t scaled = 0;
        if (m_bMoney && mx::MoneyToScaled(v, &scaled))
            m_scaled += sign * scaled;
        else if (!m_bMoney)
            m_value += sign * v;
    }
    void Add(const CSum& other, int sign)
    {
        m_scaled += sign * other.m_scaled;
        m_value += sign * other.m_value;
    }
    double Value() const { return m_bMoney ? mx::CMoney::FromUnits(m_scaled).ToDouble() : m_value; }

private:
    bool m_bMoney;
    std::int64_t m_scaled = 0;
    double m_value = 0;
};

// The sums over the rows read: begin, debit, credit.
struct CBalance
{
    explicit CBalance(bool bMoney) : beg(bMoney), dr(bMoney), cr(bMoney) {}
    CSum beg, dr, cr;
};

bool ReadsPeriod(LONG kind)
{
    return kind == FORMULA_QM || kind == FORMULA_QC || kind == FORMULA_JE || kind == FORMULA_FS_DEBIT ||
           kind == FORMULA_FS_CREDIT;
}

// The period a term reads: its own, or the business month for none and "月";
// "年" of a closing is period 12.
int PeriodOf(const _GLOBALSTRUCT& term, int nMonth)
{
    if (term.strPeriod.IsEmpty() || term.strPeriod == "月")
        return nMonth;
    if (term.strPeriod == "年")
        return 12;
    return std::atoi(term.strPeriod);
}

// Reads the balance rows of a term and sums them. The year's opening is the
// first period's; a period or a department may have several rows (one per
// other object of the account), and they are summed.
bool ReadBalance(CMqCwDB* db, const _GLOBALSTRUCT& term, const CAccount& acc, std::optional<LONG> dept, int period,
                 int nFamily, CBalance& out)
{
    const CColumns& cols = kColumns[nFamily >= 0 && nFamily <= 2 ? nFamily : 0];
    CString sql;
    sql.Format("SELECT byPeroid, %s FROM %s WHERE lCodeId = %d", dept ? cols.assAcc : cols.accSum,
               dept ? "AssAcc" : "AccSum", static_cast<int>(acc.lId));
    if (dept)
        sql.AppendFormat(" AND lDeptId = %d", static_cast<int>(*dept));
    if (ReadsPeriod(term.lKind))
        sql.AppendFormat(" AND byPeroid = %d", period);
    sql += " ORDER BY byPeroid";
    CQueryCells q(db, sql);
    if (!q.Ok())
        return false;
    const bool firstPeriodOnly = term.lKind == FORMULA_QC_YEAR;
    for (int r = 0; r < q.Rows(); ++r) {
        if (firstPeriodOnly && std::atoi(q.Cell(r, 0)) != std::atoi(q.Cell(0, 0)))
            break;
        out.beg.Add(q.Cell(r, 1));
        out.dr.Add(q.Cell(r, 2));
        out.cr.Add(q.Cell(r, 3));
    }
    return true;
}

}  // namespace

double CalculateFormula(CString strDefaultCode, _GLOBALSTRUCT& term, int nFamily)
{
    if (term.lKind == FORMULA_CONST)
        return std::atof(term.strCode);
    if (term.lKind < 0 || term.lKind > FORMULA_CE)
        return 0;
    if (!SelectYear()) {
        AfxMessageBox("Cann't select database!", MB_OK);
        return 0;
    }
    const std::optional<CAccount> acc = ReadAccount(g_pDB, term.strCode.IsEmpty() ? strDefaultCode : term.strCode);
    if (!acc) {
        AfxMessageBox("科目错误", MB_OK);
        return 0;
    }
    double value = 0;
    if (term.lKind == FORMULA_JG) {
        value = 0.9999;
    } else if (term.lKind == FORMULA_CE) {
        value = 0.101;
    } else {
        std::optional<LONG> dept;
        if (acc->bByDept && !term.strDept.IsEmpty()) {
            dept = ReadDept(g_pDB, term.strDept);
            if (!dept)
                return 0;
        }
        const bool bMoney = kColumns[nFamily >= 0 && nFamily <= 2 ? nFamily : 0].bMoney;
        CBalance b(bMoney);
        if (!ReadBalance(g_pDB, term, *acc, dept, PeriodOf(term, g_tmLogonTime.wMonth), nFamily, b))
            return 0;
        const int s = acc->bDebit ? 1 : -1;
        CSum net(bMoney);
        net.Add(b.dr, s);
        net.Add(b.cr, -s);
        switch (term.lKind) {
        case FORMULA_QM:
            net.Add(b.beg, 1);
            value = net.Value();
            break;
        case FORMULA_QC_YEAR:
        case FORMULA_QC:
            value = b.beg.Value();
            break;
        case FORMULA_JE_YEAR:
        case FORMULA_JE:
            value = net.Value();
            break;
        case FORMULA_FS_DEBIT:
        case FORMULA_FS_YEAR_DEBIT:
            value = b.dr.Value();
            break;
        default:
            value = b.cr.Value();
            break;
        }
    }
    return mx::RoundCents(value);
}

BOOL IsFormulaValidate(CString strFormula, int nFamily)
{
    CStringArray operands;
    CString operators;
    if (!SplitStringToArray(strFormula, operands, operators))
        return FALSE;
    for (INT_PTR i = 0; i < operands.GetSize(); ++i) {
        _GLOBALSTRUCT term;
        if (!ConvertSingleStrToGlobalStruct(operands[i], term, nFamily))
            return FALSE;
        if (term.lKind == FORMULA_CONST)
            continue;
        if (term.lKind == FORMULA_CE &&
            (!term.strCode.IsEmpty() || !term.strDept.IsEmpty() || !term.strDirect.IsEmpty())) {
            AfxMessageBox("语法错", MB_OK);
            return FALSE;
        }
        if (!SelectYear())
            return FALSE;
        if (!term.strCode.IsEmpty() && !ReadAccount(g_pDB, term.strCode)) {
            AfxMessageBox("非法的科目", MB_OK);
            return FALSE;
        }
        if (!term.strDept.IsEmpty() && !ReadDept(g_pDB, term.strDept)) {
            AfxMessageBox("非法的部门", MB_OK);
            return FALSE;
        }
    }
    return TRUE;
}
