// The exchange gain and loss calculation (see ExchangeCalc.h).
#include "ExchangeCalc.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "BookData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "TransferBuild.h"
#include "VCF1.h"
#include "MxMoney.h"

namespace mx::termdeal {

namespace {

using mx::books::CBookAccount;
using mx::books::CBookData;
using mx::books::CBookIds;
using mx::books::CBookSum;
using mx::books::CSumFilter;

// CURRENCY is a 64-bit integer scaled by 10,000; the balances are worked out in double from here
// on and brought back to cents by Rounded.
double Money(const CURRENCY& c) { return mx::CMoney::Of(c).ToDouble(); }

double Rounded(double v)
{
    return mx::RoundCents(v);
}

// An adjusted month-end rate and how it converts.
struct CRate
{
    double dAdjust = 0;
    bool bMultiply = true;
};

// The adjusted rates of the month by currency name (the last row wins).
bool ReadRates(CMqCwDB* pDB, int nMonth, std::map<CString, CRate>& out)
{
    CString sql;
    // Leaving out rates of 0 also protects the division in FillExchangeTable. Ordering by lId
    // settles which row wins when a currency has several for the month.
    sql.Format("SELECT sExchName, dAdjust, bCal FROM ExchgFix INNER JOIN Cyrency ON ExchgFix.byExchId = "
               "Cyrency.byExchId WHERE ExchgFix.byPeroid = %d AND dAdjust <> 0 ORDER BY ExchgFix.lId",
               nMonth);
    CMqCwRows rows;
    if (!MqCwQueryRows(pDB, sql, rows))
        return false;
    for (const auto& r : rows) {
        if (r.size() < 3)
            return false;
        const auto cell = [&](size_t c) { return r[c].c_str(); };
        CRate rate;
        rate.dAdjust = std::atof(cell(1));
        const CString cal = cell(2);
        // The flag arrives as text: "0", "f", "false" and an empty cell mean that the foreign
        // balance is divided by the rate, and other text means that it is multiplied.
        rate.bMultiply = !(cal == "0" || cal == "f" || cal == "false" || cal.IsEmpty());
        out[cell(0)] = rate;
    }
    return true;
}

// Leaves the sheet as one cleared, hidden row. That hidden row 1 is the mark by which
// BuildExchangeVoucher knows an empty table.
void HideAll(CVCF1& sheet)
{
    sheet.SetSelection(-1, -1, -1, -1);
    sheet.EditClear(1);
    sheet.SetMaxRow(1);
    sheet.SetRowHidden(1, TRUE);
}

}  // namespace

CString NoRateMessage(const std::vector<CString>& noRate)
{
    CString names;
    for (const CString& n : noRate)
        names += (names.IsEmpty() ? "" : "、") + n;
    CString text;
    text.Format("%s本月没有调整汇率", names.GetString());
    return text;
}

int FillExchangeTable(CMqCwDB* pDB, CVCF1& sheet, const std::vector<LONG>& ids, const std::vector<CString>& names,
                      std::vector<CString>& noRate)
{
    noRate.clear();
    sheet.SetSelection(-1, -1, -1, -1);
    sheet.EditClear(1);
    // An earlier run may have ended in HideAll; with row 1 still hidden, a newly filled table
    // would be taken for an empty one.
    sheet.SetRowsHidden(-1, -1, FALSE);
    const int month = g_tmLogonTime.wMonth;
    std::map<CString, CRate> rates;
    if (ids.empty() || !pDB || !pDB->DBSelect(g_lpszMqZwDBName) || !ReadRates(pDB, month, rates)) {
        HideAll(sheet);
        return 0;
    }
    CBookData data(pDB);
    LONG row = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        const CString name = i < names.size() ? names[i] : CString();
        CBookAccount a;
        CSumFilter f;
        f.accounts = CBookIds::One(ids[i]);
        f.nFirst = f.nLast = month;
        std::vector<CBookSum> sums;
        const CBookData::EFound found = data.Account(ids[i], a);
        // A failed read drops the rows already written too, so a partly filled table cannot be
        // posted. An account that is missing, not a leaf or without sums is merely passed over
        // below.
        if (found == CBookData::EFound::Failed || !data.Sums(f, sums)) {
            HideAll(sheet);
            return 0;
        }
        if (found != CBookData::EFound::Found || !a.bLeaf || sums.empty())
            continue;
        // The opening balance counts on the account's own side, so only the movements take the
        // sign. A credit account opening at 500 with 100 debit and 300 credit gives 500 - (100 -
        // 300) = 700.
        const double s = a.bDebit ? 1 : -1;
        double local = 0, foreign = 0;
        for (const CBookSum& r : sums) {
            local += Money(r.begin.mMoney) + s * (Money(r.debit.mMoney) - Money(r.credit.mMoney));
            foreign += Money(r.begin.mFgn) + s * (Money(r.debit.mFgn) - Money(r.credit.mFgn));
        }
        // Both balances have to be zero to skip the account. With foreign 0 and local 12.50 the
        // row stays and gives a difference of -12.50. Testing this before the rate keeps settled
        // accounts out of noRate.
        if (std::fabs(local) < 0.00001 && std::fabs(foreign) < 0.00001)
            continue;
        const auto rate = rates.find(name);
        if (rate == rates.end()) {
            // Revaluing without a rate would write off the whole balance.
            bool named = false;
            for (const CString& n : noRate)
                named = named || n == name;
            if (!named)
                noRate.push_back(name);
            continue;
        }
        // Foreign 1000 at a multiplying rate of 7.1 gives 7100, and against a local balance of
        // 7000 the difference is 100. At a dividing rate of 0.14 the same 1000 gives 7142.86.
        const double revalued = Rounded(rate->second.bMultiply ? foreign * rate->second.dAdjust
                                                               : foreign / rate->second.dAdjust);
        const double difference = Rounded(revalued - local);
        if (std::fabs(difference) <= 0.00001)
            continue;
        // The row number grows only for an account that is kept, so the table has no gaps and the
        // final row is also the count.
        ++row;
        sheet.SetMaxRow(row);
        CString text;
        text.Format("%s(%s)", a.strCode.GetString(), a.strName.GetString());
        sheet.SetTextRC(row, exchcol::kAccount, text);
        sheet.SetTextRC(row, exchcol::kCurrency, name);
        sheet.SetNumberRC(row, exchcol::kForeign, foreign);
        sheet.SetNumberRC(row, exchcol::kLocal, local);
        sheet.SetNumberRC(row, exchcol::kRate, rate->second.dAdjust);
        sheet.SetNumberRC(row, exchcol::kRevalued, revalued);
        sheet.SetNumberRC(row, exchcol::kDifference, difference);
        sheet.SetNumberRC(row, exchcol::kId, a.lId);
        sheet.SetTextRC(row, exchcol::kType, a.strType);
        sheet.SetNumberRC(row, exchcol::kDirect, a.bDebit ? 1 : 0);
    }
    if (row == 0) {
        HideAll(sheet);
        return 0;
    }
    return static_cast<int>(row);
}

// A positive difference lies on the account's own balance side (for an
// account of its class's usual direction this is the class rule; a
// credit-side asset account moves the right way too).
bool BuildExchangeVoucher(CMqCwDB* pDB, CVCF1& sheet, const char* pszSign, DATE dtBill, const char* pszDigest,
                          int nDocu, CTransferVouchers& out)
{
    out.Clear();
    if (!pDB || !pDB->DBSelect(g_lpszMqZwDBName))
        return false;
    // The gain and loss account is looked up before the table is tested, so a missing one gives
    // false even for an empty table. With several marked accounts the query's order by code
    // decides.
    LONG posting = 0;
    if (!MqCwQueryNumber(pDB, "SELECT lId FROM Code WHERE byTrans = 5 ORDER BY sCode", posting))
        return false;
    if (!posting)
        return false;
    // Nothing to post is a success with out left empty; OnWizardFinish then closes without running
    // the voucher view.
    if (sheet.GetMaxRow() < 1 || sheet.GetRowHidden(1))
        return true;

    const int month = g_tmLogonTime.wMonth;
    // The same tie number goes to each line and to the header, which is what joins them into one
    // voucher.
    const LONG tie = pDB->UnregMain_GetLastId() + 1;
    double balance = 0;
    int n = 0;
    for (LONG r = 1; r <= sheet.GetMaxRow(); ++r) {
        const double h = Rounded(sheet.GetNumberRC(r, exchcol::kDifference));
        const bool debitSide = sheet.GetNumberRC(r, exchcol::kDirect) != 0;
        const LONG id = static_cast<LONG>(sheet.GetNumberRC(r, exchcol::kId));
        AddTransferLine(out, tie, ++n, id, h > 0 ? debitSide : !debitSide, std::fabs(h), pszDigest, dtBill);
        // balance is debits less credits. A debit account with +100 and a credit account with +30
        // leave 70, so the closing line credits 70 and both sides total 100. A negative balance
        // puts the closing line on the debit side.
        balance += debitSide ? h : -h;
    }
    AddTransferLine(out, tie, ++n, posting, balance < 0, std::fabs(balance), pszDigest, dtBill);
    // The voucher number is one above the highest that GetMaxRegId finds for this category and
    // month.
    AddTransferHeader(out, tie, GetMaxRegId(pDB, pszSign, month) + 1, month, dtBill, pszSign, nDocu);
    return true;
}

}  // namespace mx::termdeal
