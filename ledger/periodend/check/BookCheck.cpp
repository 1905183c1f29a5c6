// The book check: the month's chart, AccSum and AssAcc rows and grouped
// voucher sums through the book data layer, compared in 1/10000 units.
#include "BookCheck.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "BookData.h"
#include "MqCwDB.h"
#include "MxMoney.h"

namespace mx::termdeal {

namespace {

using mx::books::CBookAccount;
using mx::books::CBookAuxSum;
using mx::books::CBookData;
using mx::books::CBookLineSum;
using mx::books::CBookSum;

// The shapes of AssAcc rows (which ids a row carries) and the book each
// belongs to; a row of no shape belongs to none.
struct CAuxShape
{
    bool bItem, bDept, bPerson, bEnter;
    EAuxKind book;
};
constexpr CAuxShape kShapes[] = {
    {false, true, false, false, EAuxKind::Dept},     // department
    {false, true, true, false, EAuxKind::Person},    // person
    {false, false, false, true, EAuxKind::Unit},     // unit
    {false, true, false, true, EAuxKind::Unit},      // department and unit
    {true, false, false, true, EAuxKind::Unit},      // project and unit
    {true, false, false, false, EAuxKind::Project},  // project
    {true, true, false, false, EAuxKind::Project},   // department and project
};
constexpr CAuxKindSet kAuxBooks{EAuxKind::Person, EAuxKind::Unit, EAuxKind::Dept, EAuxKind::Project};

// Whether an AssAcc row is compared under the chosen books: every row with
// all four, else a row of a shape of a chosen book.
bool Compared(const CBookAuxSum& r, CAuxKindSet chosen)
{
    if ((chosen & kAuxBooks) == kAuxBooks)
        return true;
    const bool bItem = r.lItemId != 0 && !r.strItemClass.IsEmpty();
    const bool bNoItem = r.lItemId == 0 && r.strItemClass.IsEmpty();
    for (const CAuxShape& s : kShapes)
        if ((s.bItem ? bItem : bNoItem) && s.bDept == (r.lDeptId != 0) && s.bPerson == (r.lPersonId != 0) &&
            s.bEnter == (r.lEnterId != 0) && chosen.Has(s.book))
            return true;
    return false;
}

using CAuxKey = std::tuple<LONG, LONG, LONG, LONG, LONG, std::string>;
CAuxKey KeyOf(LONG lCodeId, LONG dept, LONG person, LONG enter, LONG item, const CString& cls)
{
    return {lCodeId, dept, person, enter, item, cls.GetString()};
}

// A balance on the account's own side from AccSum's own-side begin.
LONGLONG Own(bool bDebit, CURRENCY begin, CURRENCY debit, CURRENCY credit)
{
    return begin.int64 + (bDebit ? 1 : -1) * (debit.int64 - credit.int64);
}

double Yuan(LONGLONG units) { return mx::CMoney::FromUnits(units).ToDouble(); }

struct CMoved
{
    LONGLONG debit = 0, credit = 0;
};

// The comparisons of one month: each adds its discrepancy, and tells the
// caller to stop once the options say so.
class CMonth
{
public:
    CMonth(const CString& label, const CBookCheckOptions& o, std::vector<CCheckError>& errors)
        : m_label(label), m_o(o), m_errors(errors)
    {
    }
    // false: stop here.
    bool Compare(ECheckKind kind, const CString& code, ECheckSide side, LONGLONG ledger, LONGLONG detail)
    {
        if (std::llabs(ledger - detail) <= m_o.nTolerance)
            return true;
        CCheckError e;
        e.nKind = kind;
        e.strPeriod = m_label;
        e.strCode = code;
        e.dLedger = Yuan(ledger);
        e.dDetail = Yuan(detail);
        e.nSide = side;
        m_errors.push_back(e);
        ++m_nFound;
        return !m_o.bStopAtFirst;
    }
    int Found() const { return m_nFound; }

private:
    const CString& m_label;
    const CBookCheckOptions& m_o;
    std::vector<CCheckError>& m_errors;
    int m_nFound = 0;
};

}  // namespace

const char* CheckKindText(ECheckKind kind)
{
    return kind == ECheckKind::SummaryAgainstChildren ? "总帐--上下级" : "总帐--明细帐";
}

const char* CheckSideText(ECheckSide side)
{
    switch (side) {
    case ECheckSide::Debit:
        return "借方金额不平";
    case ECheckSide::Credit:
        return "贷方金额不平";
    default:
        return "金额余额不平";
    }
}

CBookCheckOptions CBookCheckOptions::Closing()
{
    CBookCheckOptions o;
    o.nTolerance = 10;
    o.bStopAtFirst = true;
    o.bChartRequired = true;
    return o;
}

CBookCheckOptions CBookCheckOptions::Reconciliation(bool bLedgers, CAuxKindSet aux)
{
    CBookCheckOptions o;
    o.nTolerance = 1;
    o.bLedgers = bLedgers;
    o.aux = aux & kAuxBooks;
    return o;
}

bool CBookCheck::ReadMonths(const std::vector<int>& months)
{
    m_moved.clear();
    std::vector<int> asked(months);
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    // Each run of consecutive months is read a quarter at most at a time
    // (SQLite groups by sorting, and sorts a year's lines at once slower
    // than a quarter's four times); a month alone is left to its own read,
    // which costs no more.
    constexpr size_t kMonthsARead = 3;
    for (size_t first = 0; first < asked.size();) {
        size_t last = first;
        while (last + 1 < asked.size() && asked[last + 1] == asked[last] + 1 && last + 1 - first < kMonthsARead)
            ++last;
        if (last > first) {
            mx::books::CLineSumFilter lf;
            lf.nFirst = asked[first];
            lf.nLast = asked[last];
            lf.bByPeriod = true;
            lf.bMoneyOnly = true;
            std::vector<CBookLineSum> lines;
            if (!CBookData(m_pDB).LineSums(lf, lines)) {
                m_moved.clear();
                return false;
            }
            for (size_t k = first; k <= last; ++k)
                m_moved[asked[k]];  // a month without lines moved nothing
            for (const CBookLineSum& l : lines) {
                auto& dc = m_moved[l.nPeriod][l.lCodeId];
                (l.bDebit ? dc.first : dc.second) += l.mMoney.int64;
            }
        }
        first = last + 1;
    }
    return true;
}

EMonthCheck CBookCheck::Month(int nMonth, const CString& strLabel, const CBookCheckOptions& o,
                              std::vector<CCheckError>& errors, const std::vector<CBookLineSum>* pMonthLines)
{
    m_strError.Empty();
    const auto failed = [this] {
        m_strError = m_pDB ? CString(m_pDB->QRYGetErrorInfo()) : CString("Can not select database");
        if (m_strError.IsEmpty())
            m_strError = "读数据库失败!";
        return EMonthCheck::Failed;
    };
    CBookData data(m_pDB);
    std::vector<CBookAccount> chart;
    std::vector<CBookSum> sums;
    mx::books::CSumFilter sf;
    sf.nFirst = sf.nLast = nMonth;
    if (!data.Chart(chart) || !data.Sums(sf, sums))
        return failed();
    std::map<LONG, const CBookAccount*> accounts;
    for (const CBookAccount& a : chart)
        accounts[a.lId] = &a;

    // The month's rows in code order, with their accounts.
    struct CRow
    {
        const CBookAccount* a;
        const CBookSum* s;
    };
    std::vector<CRow> rows;
    for (const CBookSum& s : sums) {
        auto it = accounts.find(s.lCodeId);
        if (it != accounts.end()) {
            rows.push_back({it->second, &s});
        } else if (o.bChartRequired) {
            m_strError.Format("科目表内没有该科目--%d", static_cast<int>(s.lCodeId));
            return EMonthCheck::Differs;
        }
    }
    if (rows.empty())
        return EMonthCheck::Agrees;
    std::stable_sort(rows.begin(), rows.end(), [](const CRow& x, const CRow& y) {
        return std::strcmp(x.a->strCode.GetString(), y.a->strCode.GetString()) < 0;
    });

    // The month's posted lines by account and side.
    std::map<LONG, CMoved> moved;
    const auto read = m_moved.find(nMonth);
    if (o.bLedgers && !pMonthLines && read != m_moved.end()) {
        for (const auto& [id, dc] : read->second)
            moved[id] = {dc.first, dc.second};
    } else if (o.bLedgers) {
        mx::books::CLineSumFilter lf;
        lf.nFirst = lf.nLast = nMonth;
        lf.bMoneyOnly = true;
        std::vector<CBookLineSum> lines;
        if (!pMonthLines && !data.LineSums(lf, lines))
            return failed();
        for (const CBookLineSum& l : pMonthLines ? *pMonthLines : lines)
            (l.bDebit ? moved[l.lCodeId].debit : moved[l.lCodeId].credit) += l.mMoney.int64;
    }
    // The auxiliary rows of the month and every posted line up to it, the
    // opening voucher's too, by object.
    std::map<LONG, std::vector<const CBookAuxSum*>> auxRows;
    std::vector<CBookAuxSum> auxSums;
    std::map<CAuxKey, std::pair<LONGLONG, int>> auxLines;  // debit-positive sum, lines
    // Only the lowest-level accounts that keep objects are compared by
    // object: the reads take those accounts alone (none, no read).
    std::vector<LONG> objectAccounts;
    if (!o.aux.Empty())
        for (const CRow& r : rows)
            if (r.a->bLeaf && !(AuxKindsOf(r.a->strAssBook) & AuxObjectKinds()).Empty())
                objectAccounts.push_back(r.a->lId);
    if (!objectAccounts.empty()) {
        mx::books::CLineSumFilter lf;
        lf.nFirst = 0;
        lf.nLast = nMonth;
        lf.bWithOpenings = true;
        lf.bByAux = true;
        lf.bMoneyOnly = true;
        lf.accounts = mx::books::CBookIds::Of(objectAccounts);
        mx::books::CSumFilter af = sf;
        af.accounts = lf.accounts;
        std::vector<CBookLineSum> lines;
        if (!data.AuxSums(af, auxSums) || !data.LineSums(lf, lines))
            return failed();
        for (const CBookAuxSum& r : auxSums)
            auxRows[r.lCodeId].push_back(&r);
        for (const CBookLineSum& l : lines) {
            auto& v = auxLines[KeyOf(l.lCodeId, l.lDeptId, l.lPersonId, l.lEnterId, l.lItemId, l.strItemClass)];
            v.first += (l.bDebit ? 1 : -1) * l.mMoney.int64;
            v.second += l.nLines;
        }
    }

    CMonth m(strLabel, o, errors);
    const auto stop = [&] { return o.bStopAtFirst && m.Found() > 0; };
    for (size_t i = 0; i < rows.size() && !stop(); ++i) {
        const CBookAccount& a = *rows[i].a;
        const CBookSum& s = *rows[i].s;
        const LONGLONG balance = Own(a.bDebit, s.begin.mMoney, s.debit.mMoney, s.credit.mMoney);
        if (a.bLeaf) {
            if (o.bLedgers) {
                const CMoved& v = moved[a.lId];
                if (!m.Compare(ECheckKind::LedgerAgainstDetail, a.strCode, ECheckSide::Debit, s.debit.mMoney.int64,
                               v.debit) ||
                    !m.Compare(ECheckKind::LedgerAgainstDetail, a.strCode, ECheckSide::Credit,
                               s.credit.mMoney.int64, v.credit))
                    break;
            }
            if (o.aux.Empty() || (AuxKindsOf(a.strAssBook) & AuxObjectKinds()).Empty())
                continue;
            LONGLONG total = 0;
            bool bAny = false;
            for (const CBookAuxSum* r : auxRows[a.lId]) {
                if (!Compared(*r, o.aux))
                    continue;
                bAny = true;
                const LONGLONG own = Own(a.bDebit, r->begin.mMoney, r->debit.mMoney, r->credit.mMoney);
                total += own;
                auto it = auxLines.find(KeyOf(a.lId, r->lDeptId, r->lPersonId, r->lEnterId, r->lItemId,
                                              r->strItemClass));
                if (it != auxLines.end() && it->second.second > 0 &&
                    !m.Compare(ECheckKind::LedgerAgainstDetail, a.strCode, ECheckSide::Balance, own,
                               (a.bDebit ? 1 : -1) * it->second.first))
                    break;
            }
            if (bAny && !stop())
                m.Compare(ECheckKind::LedgerAgainstDetail, a.strCode, ECheckSide::Balance, balance, total);
            continue;
        }
        if (!o.bLedgers)
            continue;
        // A summary account against its direct sub-accounts (the rows after
        // it that its code begins, one level down).
        LONGLONG childBalance = 0, childDebit = 0, childCredit = 0;
        const int len = a.strCode.GetLength();
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const CBookAccount& c = *rows[j].a;
            if (std::strncmp(c.strCode.GetString(), a.strCode.GetString(), static_cast<size_t>(len)) != 0)
                break;
            if (c.nGrade != a.nGrade + 1)
                continue;
            const CBookSum& cs = *rows[j].s;
            childBalance += Own(c.bDebit, cs.begin.mMoney, cs.debit.mMoney, cs.credit.mMoney);
            childDebit += cs.debit.mMoney.int64;
            childCredit += cs.credit.mMoney.int64;
        }
        if (!m.Compare(ECheckKind::SummaryAgainstChildren, a.strCode, ECheckSide::Balance, balance, childBalance) ||
            !m.Compare(ECheckKind::SummaryAgainstChildren, a.strCode, ECheckSide::Debit, s.debit.mMoney.int64,
                       childDebit) ||
            !m.Compare(ECheckKind::SummaryAgainstChildren, a.strCode, ECheckSide::Credit, s.credit.mMoney.int64,
                       childCredit))
            break;
    }
    return m.Found() ? EMonthCheck::Differs : EMonthCheck::Agrees;
}

}  // namespace mx::termdeal
