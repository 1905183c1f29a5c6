// The balance table's figures, computed in memory from the book data layer:
// the chart read once into an id -> row map, AccSum read once for periods 1
// to the last month, the unposted lines (when asked for) with their headers and
// added to their account and, amounts only, to its parents by code prefix.
// Money is summed exactly as CURRENCY.
#include "LeftItemFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include "BookBalance.h"
#include "BookData.h"
#include "MqCwDB.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "VCF1.h"

namespace mx::books {

namespace {

void AddTo(CURRENCY& to, CURRENCY x, int sign = 1) { to.int64 += sign * x.int64; }

int TypeNumber(const char* type)
{
    static const char* const kTypes[] = {"资产", "负债", "权益", "成本"};
    for (int i = 0; i < 4; ++i)
        if (type && std::strcmp(type, kTypes[i]) == 0)
            return i + 1;
    return 5;
}

// A chart account and where its figures go.
struct CAccount
{
    CLeftItemRow row;
    CString strType;           // sType
    int nSheetRow = -1;        // index among the chosen rows, -1 when not chosen
    std::vector<int> targets;  // chosen rows its unposted lines reach: itself and its parents
};

// A side's three figures, signed in the account's direction, placed on the
// side the amount gives (a zero amount: the account's own side).
void Place(CLeftItemRow& r, ELeftItemGroup own, ELeftItemGroup other, double qty, CURRENCY fgn, CURRENCY money)
{
    const bool bOwn = money.int64 >= 0;
    CLeftItemFigure& f = r.g[bOwn ? own : other];
    const int sign = bOwn ? 1 : -1;
    f.dQty = sign * qty;
    f.mFgn.int64 = sign * fgn.int64;
    f.mMoney.int64 = sign * money.int64;
}

bool AllAmountsZero(const CLeftItemRow& r)
{
    for (const CLeftItemFigure& f : r.g)
        if (f.mMoney.int64 != 0)
            return false;
    return true;
}

// The closing-balance bounds kept: a row stays when its closing debit or
// credit amount lies in the range.
bool InBalanceRange(const CLeftItemRow& r, double dLower, double dUpper, bool bLower, bool bUpper)
{
    const double delta = 0.0001;
    const double x = std::fabs(mx::CMoney::FromUnits(r.g[kCloseDebit].mMoney.int64).ToDouble());
    const double y = std::fabs(mx::CMoney::FromUnits(r.g[kCloseCredit].mMoney.int64).ToDouble());
    if (bLower && bUpper)
        return (dLower <= x && x <= dUpper) || (dLower <= y && y <= dUpper);
    if (bLower)
        return x >= dLower || y >= dLower;
    return (delta < x && x <= dUpper) || (delta < y && y <= dUpper);
}

}  // namespace

CString LeftItemIndentedName(const char* pszName, int nGrade)
{
    CString s;
    if (nGrade >= 2 && nGrade <= 6)
        s = CString(' ', nGrade - 1);
    s += pszName ? pszName : "";
    return s;
}

ELeftItemLoad LoadLeftItemRows(const CLeftItemQuery& q, const char* pszDatabase, std::vector<CLeftItemRow>& out)
{
    out.clear();
    if (!g_pDB || !pszDatabase || !g_pDB->DBSelect(pszDatabase))
        return ELeftItemLoad::NoDatabase;

    // The chart, once, in byte order of the codes.
    const CBookData db(g_pDB);
    std::vector<CBookAccount> chart;
    if (!db.Chart(chart))
        return ELeftItemLoad::ReadFailed;
    std::vector<CAccount> accounts(chart.size());
    for (size_t i = 0; i < chart.size(); ++i) {
        const CBookAccount& c = chart[i];
        CLeftItemRow& r = accounts[i].row;
        r.lId = c.lId;
        r.strCode = c.strCode;
        r.nType = TypeNumber(c.strType);
        r.nGrade = c.nGrade;
        r.strName = LeftItemIndentedName(c.strName, r.nGrade);
        r.strMeasure = c.strMeasure;
        r.bEnd = c.bLeaf;
        r.nExchId = c.nExchId;
        r.bDirect = c.bDebit;
        accounts[i].strType = c.strType;
    }

    // The chosen accounts.
    const bool bAllTypes = q.strType == "全部";
    const bool bAllExch = q.strExchName == "全部";
    std::vector<int> chosen;  // indices into accounts, in code order
    for (size_t i = 0; i < accounts.size(); ++i) {
        const CLeftItemRow& r = accounts[i].row;
        const char* code = r.strCode.GetString();
        bool take = q.bAllEnd ? bool(r.bEnd)
                              : std::strcmp(q.strFirstCode.GetString(), code) <= 0 &&
                                    std::strcmp(code, q.strLastCode.GetString()) <= 0 && q.nBeginGrade <= r.nGrade &&
                                    r.nGrade <= q.nEndGrade;
        if (take && !bAllTypes)
            take = accounts[i].strType == q.strType;
        if (take && !bAllExch)
            take = r.nExchId == q.nExchId;
        if (take) {
            accounts[i].nSheetRow = static_cast<int>(chosen.size());
            chosen.push_back(static_cast<int>(i));
        }
    }
    std::unordered_map<LONG, int> byId;  // lId -> index into accounts
    std::map<std::string, int> byCode;
    for (size_t i = 0; i < accounts.size(); ++i) {
        byId[accounts[i].row.lId] = static_cast<int>(i);
        byCode[accounts[i].row.strCode.GetString()] = static_cast<int>(i);
    }
    std::vector<CLeftItemRow> rows;
    rows.reserve(chosen.size() + 1);
    for (int i : chosen)
        rows.push_back(accounts[static_cast<size_t>(i)].row);

    const int first = q.nBeginMonth, last = q.nEndMonth;
    // Signed openings in the account's direction, before they take a side.
    std::vector<CLeftItemFigure> opening(rows.size());

    // Posted figures: AccSum once for periods 1 to the last month.
    std::vector<CBookSum> sums;
    CSumFilter sumFilter;
    sumFilter.nFirst = 1;
    sumFilter.nLast = last;
    if (!db.Sums(sumFilter, sums))
        return ELeftItemLoad::ReadFailed;
    for (const CBookSum& s : sums) {
        const auto it = byId.find(s.lCodeId);
        if (it == byId.end() || accounts[static_cast<size_t>(it->second)].nSheetRow < 0)
            continue;
        const size_t n = static_cast<size_t>(accounts[static_cast<size_t>(it->second)].nSheetRow);
        CLeftItemRow& r = rows[n];
        const int period = s.nPeriod;
        auto add = [&](ELeftItemGroup d, ELeftItemGroup c) {
            AddTo(r.g[d].mMoney, s.debit.mMoney);
            AddTo(r.g[c].mMoney, s.credit.mMoney);
            if (r.bEnd) {
                r.g[d].dQty += s.debit.dAmt;
                r.g[c].dQty += s.credit.dAmt;
                AddTo(r.g[d].mFgn, s.debit.mFgn);
                AddTo(r.g[c].mFgn, s.credit.mFgn);
            }
        };
        add(kYearDebit, kYearCredit);
        if (period >= first)
            add(kPeriodDebit, kPeriodCredit);
        if (period == first) {
            opening[n].mMoney = s.begin.mMoney;
            if (r.bEnd) {
                opening[n].dQty = s.begin.dAmt;
                opening[n].mFgn = s.begin.mFgn;
            }
        }
    }

    // Unposted lines: their sums by account, side and period in one grouped
    // query over the headers and their lines (money and foreign amounts
    // exact); each sum reaches its account (all three figures for a
    // lowest-level one) and, amounts only, every parent by code prefix. Sums
    // of the months before the first move the opening.
    if (q.bUnReg) {
        CLineSumFilter f;
        f.lines = EBookLines::Unposted;
        f.nLast = last;
        f.bByPeriod = true;
        std::vector<CBookLineSum> sums;
        if (!db.LineSums(f, sums))
            return ELeftItemLoad::ReadFailed;
        std::vector<bool> resolved(accounts.size(), false);
        for (const CBookLineSum& l : sums) {
            const auto it = byId.find(l.lCodeId);
            if (it == byId.end())
                continue;
            CAccount& a = accounts[static_cast<size_t>(it->second)];
            if (!resolved[static_cast<size_t>(it->second)]) {
                resolved[static_cast<size_t>(it->second)] = true;
                const std::string code = a.row.strCode.GetString();
                if (a.nSheetRow >= 0)
                    a.targets.push_back(a.nSheetRow);
                for (size_t len = 1; len < code.size(); ++len) {
                    const auto p = byCode.find(code.substr(0, len));
                    if (p != byCode.end() && accounts[static_cast<size_t>(p->second)].nSheetRow >= 0)
                        a.targets.push_back(accounts[static_cast<size_t>(p->second)].nSheetRow);
                }
            }
            if (a.targets.empty())
                continue;
            const int period = l.nPeriod;
            const bool bDebit = l.bDebit;
            const CURRENCY money = l.mMoney, fgn = l.mFgn;
            const double qty = l.dAmt;
            for (int n : a.targets) {
                CLeftItemRow& r = rows[static_cast<size_t>(n)];
                const bool bOwnLeaf = n == a.nSheetRow && r.bEnd;
                if (period < first) {
                    const int sign = bDebit == bool(r.bDirect) ? 1 : -1;
                    AddTo(opening[static_cast<size_t>(n)].mMoney, money, sign);
                    if (bOwnLeaf) {
                        opening[static_cast<size_t>(n)].dQty += sign * qty;
                        AddTo(opening[static_cast<size_t>(n)].mFgn, fgn, sign);
                    }
                }
                for (ELeftItemGroup g : {bDebit ? kYearDebit : kYearCredit, bDebit ? kPeriodDebit : kPeriodCredit}) {
                    if (g == (bDebit ? kPeriodDebit : kPeriodCredit) && period < first)
                        continue;
                    AddTo(r.g[g].mMoney, money);
                    if (bOwnLeaf) {
                        r.g[g].dQty += qty;
                        AddTo(r.g[g].mFgn, fgn);
                    }
                }
            }
        }
    }
    // Openings on their sides, closings from the signed figures: a zero
    // opening amount keeps its quantity and foreign amount on the account's
    // own side.
    for (size_t n = 0; n < rows.size(); ++n) {
        CLeftItemRow& r = rows[n];
        const ELeftItemGroup ownOpen = r.bDirect ? kOpenDebit : kOpenCredit;
        const ELeftItemGroup otherOpen = r.bDirect ? kOpenCredit : kOpenDebit;
        Place(r, ownOpen, otherOpen, opening[n].dQty, opening[n].mFgn, opening[n].mMoney);
        const int s = r.bDirect ? 1 : -1;
        const CLeftItemFigure& d = r.g[kPeriodDebit];
        const CLeftItemFigure& c = r.g[kPeriodCredit];
        CURRENCY money = opening[n].mMoney, fgn = opening[n].mFgn;
        money.int64 += s * (d.mMoney.int64 - c.mMoney.int64);
        fgn.int64 += s * (d.mFgn.int64 - c.mFgn.int64);
        const double qty = opening[n].dQty + s * (d.dQty - c.dQty);
        Place(r, r.bDirect ? kCloseDebit : kCloseCredit, r.bDirect ? kCloseCredit : kCloseDebit, qty, fgn, money);
    }

    // Types in order, codes within a type.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CLeftItemRow& a, const CLeftItemRow& b) { return a.nType < b.nType; });

    // The total over the lowest-level rows and those at the last chosen
    // level, so no amount counts twice.
    CLeftItemRow total;
    total.strCode = "合计";
    for (const CLeftItemRow& r : rows)
        if (r.bEnd || r.nGrade == q.nEndGrade)
            for (int g = 0; g < kLeftItemGroups; ++g)
                AddTo(total.g[g].mMoney, r.g[g].mMoney);
    rows.push_back(total);

    if (q.bOnlyLeft)
        rows.erase(std::remove_if(rows.begin(), rows.end(), AllAmountsZero), rows.end());
    const double lower = std::fabs(mx::RoundMoney(std::atof(q.strBeginMoney.GetString())));
    const double upper = std::fabs(mx::RoundMoney(std::atof(q.strEndMoney.GetString())));
    const bool bLower = lower >= 0.0001, bUpper = upper >= 0.0001;
    if (bLower || bUpper)
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const CLeftItemRow& r) { return !InBalanceRange(r, lower, upper, bLower, bUpper); }),
                   rows.end());
    out.swap(rows);
    return ELeftItemLoad::Done;
}

LONG WriteLeftItemRows(CVCF1& sheet, const std::vector<CLeftItemRow>& rows)
{
    const LONG last = 2 + static_cast<LONG>(rows.size());
    sheet.SetMaxRow(std::max<LONG>(last, 3));
    for (size_t i = 0; i < rows.size(); ++i) {
        const CLeftItemRow& r = rows[i];
        const LONG row = 3 + static_cast<LONG>(i);
        sheet.SetTextRC(row, 1, r.strCode.GetString());
        if (!r.strName.IsEmpty())
            sheet.SetTextRC(row, 2, r.strName.GetString());
        for (int g = 0; g < kLeftItemGroups; ++g) {
            const LONG col = 3 + 3 * g;
            if (r.g[g].dQty != 0)
                sheet.SetNumberRC(row, col, r.g[g].dQty);
            if (r.g[g].mFgn.int64 != 0)
                sheet.SetNumberRC(row, col + 1, mx::CMoney::FromUnits(r.g[g].mFgn.int64).ToDouble());
            if (r.g[g].mMoney.int64 != 0)
                sheet.SetNumberRC(row, col + 2, mx::CMoney::FromUnits(r.g[g].mMoney.int64).ToDouble());
        }
        if (!r.lId)
            continue;
        if (r.nExchId)
            sheet.SetNumberRC(row, kLeftItemColExch, r.nExchId);
        if (!r.strMeasure.IsEmpty())
            sheet.SetTextRC(row, kLeftItemColMeasure, r.strMeasure.GetString());
        sheet.SetNumberRC(row, kLeftItemColType, r.nType);
        sheet.SetNumberRC(row, kLeftItemColEnd, r.bEnd ? 1 : 0);
        sheet.SetNumberRC(row, kLeftItemColDirect, r.bDirect ? 1 : 0);
        sheet.SetNumberRC(row, kLeftItemColGrade, r.nGrade);
    }
    return last;
}

}  // namespace mx::books
