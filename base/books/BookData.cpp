// The books' readers: each builds one SELECT of named columns in the
// engines' common dialect, reads it as texts (money through
// mx::MoneyFromText) and releases the buffer on every path. The voided rule
// and the opening rule live in MovementHeader and the openings' condition
// beside it, and nowhere else in the books.
#include "BookData.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxMoney.h"
#include "SqlDialect.h"

namespace mx::books {

namespace {

std::atomic<int> g_nRowsRead{0};

CString And(const CString& condition) { return condition.IsEmpty() ? CString() : " AND " + condition; }

// The condition on Code of the accounts of a range.
CString RangeCondition(const CChartRange& r)
{
    CString c;
    c.Format("byGrade BETWEEN %d AND %d AND sCode BETWEEN %s AND %s", r.nFirstGrade, r.nLastGrade,
             CMqCwDB::SQLQuote(r.strFirstCode).GetString(), CMqCwDB::SQLQuote(r.strLastCode).GetString());
    return c;
}

// The cells of one query, released with the object.
class CCells
{
public:
    explicit CCells(CMqCwDB* pDB) : m_pDB(pDB) {}
    ~CCells()
    {
        if (m_pDB)
            m_pDB->QRYReleaseBuffer(m_cells, m_cols, m_rows);
    }
    CCells(const CCells&) = delete;
    CCells& operator=(const CCells&) = delete;

    // false when the query fails or gives fewer than nCols columns; no row
    // is no failure.
    bool Read(const CString& sql, int nCols)
    {
        if (!m_pDB)
            return false;
        const int rc = m_pDB->QRYGetData(sql.GetString(), m_cells, m_cols, m_rows);
        if (rc == mqcw::MQCW_E_NO_RECORD) {
            m_rows = 0;
            return true;
        }
        return rc == 0 && (m_rows == 0 || (m_cells && m_cols >= nCols));
    }
    int Rows() const { return m_rows; }
    const char* Text(int r, int c) const
    {
        const char* p = m_cells[r * m_cols + c];
        return p ? p : "";
    }
    int Int(int r, int c) const { return std::atoi(Text(r, c)); }
    LONG Long(int r, int c) const { return static_cast<LONG>(std::atol(Text(r, c))); }
    double Number(int r, int c) const { return std::strtod(Text(r, c), nullptr); }
    CURRENCY Money(int r, int c) const { return BookMoneyText(Text(r, c)); }
    bool Flag(int r, int c) const { return Int(r, c) != 0; }

private:
    CMqCwDB* m_pDB;
    char** m_cells = nullptr;
    int m_cols = 0, m_rows = 0;
};

// "YYYY-MM-DD" of a stored date, whatever separator the engine gives.
CString DateText(const char* s)
{
    std::string d = std::string(s).substr(0, 10);
    std::replace(d.begin(), d.end(), '/', '-');
    return d.c_str();
}

// " AND col >= first" (when first lies above floor) and " AND col <= last"
// (when last bounds anything).
CString PeriodBounds(const char* col, int nFirst, int nLast, int nFloor)
{
    CString c, one;
    if (nFirst > nFloor) {
        one.Format(" AND %s >= %d", col, nFirst);
        c += one;
    }
    if (nLast < kAllPeriods) {
        one.Format(" AND %s <= %d", col, nLast);
        c += one;
    }
    return c;
}

// "WHERE byPeroid >= first [AND byPeroid <= last] [AND lCodeId IN (…)]" of a
// balance table.
CString SumWhere(const CSumFilter& f)
{
    CString w;
    w.Format(" WHERE byPeroid >= %d", std::max(f.nFirst, 0));
    return w + PeriodBounds("byPeroid", 0, f.nLast, 0) + And(f.accounts.Condition("lCodeId"));
}

// " AND <alias>.<key> = id" of an auxiliary object, or " AND <alias>.<key>
// IN (…)" of the listed ones; false for a kind whose lines and rows name no
// object.
bool AuxCondition(const std::optional<EAuxKind>& kind, LONG lId, const std::optional<std::vector<LONG>>& ids,
                  const char* alias, CString& out)
{
    out.Empty();
    if (!kind)
        return true;
    const CAuxKind& k = AuxKind(*kind);
    if (!k.lpszKeyColumn)
        return false;
    if (ids) {
        out = " AND " + CBookIds::Of(*ids).Condition(CString(alias) + "." + k.lpszKeyColumn);
        return true;
    }
    out.Format(" AND %s.%s = %d", alias, k.lpszKeyColumn, static_cast<int>(lId));
    return true;
}

const char* OrderBy(ELineOrder order)
{
    switch (order) {
    case ELineOrder::DateNumberId:
        return " ORDER BY m.dtBill, m.lRegId, s.lId";
    case ELineOrder::DateNumberRow:
        return " ORDER BY m.dtBill, m.lRegId, s.nRow";
    case ELineOrder::VoucherRow:
        return " ORDER BY m.lTieId, s.nRow, s.lId";
    case ELineOrder::DateNumberSign:
        return " ORDER BY m.dtBill, m.lRegId, m.sSign, s.lId";
    case ELineOrder::PeriodDateSignNumber:
        return " ORDER BY m.byPeroid, m.dtBill, m.sSign, m.lRegId, s.nRow, s.lId";
    case ELineOrder::None:
        break;
    }
    return "";
}

// The member of a line sum that holds a kind's object id, by kind in letter
// order (the journal and the bank name no object).
LONG CBookLineSum::*KindMember(EAuxKind kind)
{
    static constexpr LONG CBookLineSum::*kMembers[kAuxKindCount] = {
        &CBookLineSum::lPersonId, &CBookLineSum::lEnterId, &CBookLineSum::lDeptId, &CBookLineSum::lItemId, nullptr,
        nullptr};
    return kMembers[static_cast<int>(kind)];
}

// The three kinds of one side from a row's money, foreign and quantity cells.
CBookAmounts Amounts(const CCells& c, int r, int money, int fgn, int qty)
{
    CBookAmounts a;
    a.mMoney = c.Money(r, money);
    a.mFgn = c.Money(r, fgn);
    a.dAmt = c.Number(r, qty);
    return a;
}

}  // namespace

int RowsReadForTest() { return g_nRowsRead.load(); }

CBookIds CBookIds::All() { return CBookIds(); }

CBookIds CBookIds::Under(const char* pszCode)
{
    CBookIds ids;
    ids.m_bAll = false;
    ids.m_strSet = "SELECT lId FROM Code WHERE sCode LIKE " + CMqCwDB::SQLLikePrefix(pszCode ? pszCode : "");
    return ids;
}

size_t IdsOfGroup(size_t first, size_t count, const std::function<const std::vector<LONG>&(size_t)>& idsOf,
                  std::vector<LONG>& ids)
{
    ids.clear();
    std::set<LONG> seen;
    size_t j = first;
    for (; j < count; ++j) {
        const std::vector<LONG>& own = idsOf(j);
        size_t added = 0;
        for (LONG id : own)
            added += seen.count(id) == 0 ? 1 : 0;
        if (j > first && seen.size() + added > kIdsPerRead)
            break;
        for (LONG id : own)
            if (seen.insert(id).second)
                ids.push_back(id);
    }
    return j;
}

CBookIds CBookIds::Of(const std::vector<LONG>& list)
{
    CBookIds ids;
    ids.m_bAll = false;
    for (LONG id : list) {
        CString one;
        one.Format("%s%d", ids.m_strSet.IsEmpty() ? "" : ", ", static_cast<int>(id));
        ids.m_strSet += one;
    }
    if (ids.m_strSet.IsEmpty())
        ids.m_strSet = "NULL";
    return ids;
}

CBookIds CBookIds::LeavesUnder(const std::vector<LONG>& list)
{
    CBookIds ids;
    ids.m_bAll = false;
    ids.m_strSet = "SELECT c.lId FROM Code c WHERE c.bEnd <> 0 AND EXISTS (SELECT 1 FROM Code p WHERE p.lId IN (" +
                   Of(list).m_strSet + ") AND c.sCode LIKE p.sCode || '%')";
    return ids;
}

CBookIds CBookIds::InRange(const CChartRange& range)
{
    CBookIds ids;
    ids.m_bAll = false;
    ids.m_strSet = "SELECT lId FROM Code WHERE " + RangeCondition(range);
    return ids;
}

CString CBookIds::Condition(const char* pszColumn) const
{
    if (m_bAll)
        return CString();
    return CString(pszColumn) + " IN (" + m_strSet + ")";
}

CString CBookLine::Voucher() const
{
    CString s;
    s.Format("%s-%04d", strSign.GetString(), static_cast<int>(lRegId));
    return s;
}

CString CBookData::NotVoided(const char* pszAlias)
{
    CString s;
    s.Format("%s.byFlag = 0", pszAlias);
    return s;
}

CString CBookData::MovementHeader(const char* pszAlias)
{
    CString s;
    s.Format("%s AND %s.byPeroid <> 0", NotVoided(pszAlias).GetString(), pszAlias);
    return s;
}

namespace {

// The movement headers m of periods nFirst..nLast: the condition a period's
// tie-id span and every read within it share.
CString MovementPeriods(int nFirst, int nLast)
{
    return CBookData::MovementHeader("m") + PeriodBounds("m.byPeroid", nFirst, nLast, 1);
}

}  // namespace

CString CBookData::LinesWithHeaders(bool bUnposted, const char* pszLine, const char* pszHeader)
{
    CString s;
    s.Format("%s %s JOIN %s %s ON %s.lTieId = %s.lTieId", bUnposted ? "UnregSub" : "RegSub", pszLine,
             bUnposted ? "UnregMain" : "RegMain", pszHeader, pszHeader, pszLine);
    return s;
}

bool CBookData::ReadChart(const CString& where, std::vector<CBookAccount>& out) const
{
    out.clear();
    CCells c(m_pDB);
    if (!c.Read("SELECT lId, sCode, sCodeName, sType, byGrade, sMeasure, bEnd, byExchId, bDirect, bCash, bBank, "
                "sAssBook, sBookType FROM Code WHERE " +
                    where,
                13))
        return false;
    for (int r = 0; r < c.Rows(); ++r) {
        CBookAccount a;
        a.lId = c.Long(r, 0);
        a.strCode = c.Text(r, 1);
        a.strName = c.Text(r, 2);
        a.strType = c.Text(r, 3);
        a.nGrade = c.Int(r, 4);
        a.strMeasure = c.Text(r, 5);
        a.bLeaf = c.Flag(r, 6);
        a.nExchId = c.Int(r, 7);
        a.bDebit = c.Flag(r, 8);
        a.bCash = c.Flag(r, 9);
        a.bBank = c.Flag(r, 10);
        a.strAssBook = c.Text(r, 11);
        a.strBookType = c.Text(r, 12);
        out.push_back(std::move(a));
    }
    // Byte order of the codes, whatever the engine's collation.
    std::stable_sort(out.begin(), out.end(), [](const CBookAccount& a, const CBookAccount& b) {
        return std::strcmp(a.strCode.GetString(), b.strCode.GetString()) < 0;
    });
    return true;
}

bool CBookData::Chart(std::vector<CBookAccount>& out, const char* pszUnder) const
{
    CString where = "lId > 0";
    if (pszUnder && *pszUnder)
        where += " AND sCode LIKE " + CMqCwDB::SQLLikePrefix(pszUnder);
    return ReadChart(where, out);
}

bool CBookData::Chart(std::vector<CBookAccount>& out, const CChartRange& range) const
{
    return ReadChart("lId > 0 AND " + RangeCondition(range), out);
}

CBookData::EFound CBookData::Account(LONG lId, CBookAccount& out) const
{
    CString where;
    where.Format("lId = %d", static_cast<int>(lId));
    std::vector<CBookAccount> one;
    if (!ReadChart(where, one))
        return EFound::Failed;
    if (one.empty())
        return EFound::Missing;
    out = one.front();
    return EFound::Found;
}

bool CBookData::CurrencyNames(std::vector<std::pair<int, CString>>& out) const
{
    out.clear();
    CCells c(m_pDB);
    if (!c.Read("SELECT byExchId, sExchName FROM Cyrency", 2))
        return false;
    for (int r = 0; r < c.Rows(); ++r)
        out.emplace_back(c.Int(r, 0), c.Text(r, 1));
    return true;
}

namespace {

// The rows of a balance table read as lCodeId, byPeroid, nKeys columns of
// the row's own keys (readKeys from column 2), then the begin, debit and
// credit of money, of foreign money and of the quantity.
template <class Sum, class Keys>
bool ReadSumRows(CMqCwDB* pDB, const CString& sql, int nKeys, Keys readKeys, std::vector<Sum>& out)
{
    const int a = 2 + nKeys;
    CCells c(pDB);
    if (!c.Read(sql, a + 9))
        return false;
    for (int r = 0; r < c.Rows(); ++r) {
        Sum s;
        s.lCodeId = c.Long(r, 0);
        s.nPeriod = c.Int(r, 1);
        readKeys(c, r, s);
        s.begin = Amounts(c, r, a, a + 3, a + 6);
        s.debit = Amounts(c, r, a + 1, a + 4, a + 7);
        s.credit = Amounts(c, r, a + 2, a + 5, a + 8);
        out.push_back(s);
    }
    g_nRowsRead += c.Rows();
    return true;
}

}  // namespace

bool CBookData::Sums(const CSumFilter& f, std::vector<CBookSum>& out) const
{
    out.clear();
    if (f.auxKind)
        return false;  // AccSum has no object: AuxSums reads by object
    const CString sql = "SELECT lCodeId, byPeroid, mBegin, mDebet, mCredit, mFgnBegin, mFgnDebet, mFgnCredit, "
                        "dAmtBegin, dAmtDebet, dAmtCredit FROM AccSum" +
                        SumWhere(f) + " ORDER BY lCodeId, byPeroid, lId";
    return ReadSumRows(
        m_pDB, sql, 0, [](const CCells&, int, CBookSum&) {}, out);
}

bool CBookData::AuxSums(const CSumFilter& f, std::vector<CBookAuxSum>& out) const
{
    out.clear();
    CString aux;
    if (!AuxCondition(f.auxKind, f.lAuxId, f.auxIds, "AssAcc", aux))
        return false;
    const CString sql = "SELECT lCodeId, byPeroid, lDeptId, lPersonId, lEnterId, lItemId, sItemId, mBegin, mDebt, "
                        "mCredit, mFBegin, mFDebt, mFCredit, dBegin, dDebt, dCredit FROM AssAcc" +
                        SumWhere(f) + aux + " ORDER BY lCodeId, byPeroid, lId";
    return ReadSumRows(
        m_pDB, sql, 5,
        [](const CCells& c, int r, CBookAuxSum& s) {
            s.lDeptId = c.Long(r, 2);
            s.lPersonId = c.Long(r, 3);
            s.lEnterId = c.Long(r, 4);
            s.lItemId = c.Long(r, 5);
            s.strItemClass = c.Text(r, 6);
        },
        out);
}

namespace {

// The begin, debit and credit columns of each figure in AccSum and AssAcc.
struct CBalanceColumns
{
    const char *pszBegin, *pszDebit, *pszCredit;
};
constexpr CBalanceColumns kSumColumns[] = {
    {"mBegin", "mDebet", "mCredit"}, {"mFgnBegin", "mFgnDebet", "mFgnCredit"}, {"dAmtBegin", "dAmtDebet", "dAmtCredit"}};
constexpr CBalanceColumns kAuxSumColumns[] = {
    {"mBegin", "mDebt", "mCredit"}, {"mFBegin", "mFDebt", "mFCredit"}, {"dBegin", "dDebt", "dCredit"}};

CString ValueText(const CBalanceColumns& c, EBalanceValue v)
{
    auto col = [](const char* p) { return CString("COALESCE(") + p + ", 0)"; };
    switch (v) {
    case EBalanceValue::Begin: return col(c.pszBegin);
    case EBalanceValue::Debit: return col(c.pszDebit);
    case EBalanceValue::Credit: return col(c.pszCredit);
    case EBalanceValue::Net: return col(c.pszDebit) + " - " + col(c.pszCredit);
    case EBalanceValue::DebitClosing: return col(c.pszBegin) + " + " + col(c.pszDebit) + " - " + col(c.pszCredit);
    case EBalanceValue::CreditClosing: return col(c.pszBegin) + " - " + col(c.pszDebit) + " + " + col(c.pszCredit);
    }
    return col(c.pszBegin);
}

}  // namespace

namespace {

// A row's value of the kind from its begin, debit and credit, as ValueText
// writes it for the engine.
template <class T>
T ValueOf(EBalanceValue value, T b, T d, T c)
{
    switch (value) {
    case EBalanceValue::Begin: return b;
    case EBalanceValue::Debit: return d;
    case EBalanceValue::Credit: return c;
    case EBalanceValue::Net: return d - c;
    case EBalanceValue::DebitClosing: return b + d - c;
    case EBalanceValue::CreditClosing: return b - d + c;
    }
    return T{};
}

}  // namespace

namespace {

// BalanceSum's SQL: the sum of the filter's value over its rows, money and
// foreign amounts exact as a whole number of ten-thousandths.
CString BalanceSumSql(const CBalanceSumFilter& f)
{
    const CBalanceColumns& c = (f.bAux ? kAuxSumColumns : kSumColumns)[static_cast<int>(f.figure)];
    const CString value = ValueText(c, f.value);
    CString sql = "SELECT " +
                  (f.figure == EBookFigure::Quantity ? "SUM(" + value + ")"
                                                     : CString(sqldialect::MoneySum(value.GetString()).c_str())) +
                  " FROM " + (f.bAux ? "AssAcc" : "AccSum") + SumWhere(f);
    if (f.nBeginSign)
        sql += CString(" AND ") + c.pszBegin + (f.nBeginSign > 0 ? " > 0" : " < 0");
    if (f.bAux && !f.strAuxWhere.IsEmpty())
        sql += " AND " + f.strAuxWhere;
    return sql;
}

}  // namespace

bool CBookData::BalanceSum(const CBalanceSumFilter& f, mx::CMoney& sum) const
{
    sum = mx::CMoney();
    if (f.figure == EBookFigure::Quantity)
        return false;
    CCells cells(m_pDB);
    if (!cells.Read(BalanceSumSql(f), 1))
        return false;
    if (cells.Rows() > 0)
        sum = mx::CMoney::FromUnits(std::strtoll(cells.Text(0, 0), nullptr, 10));
    return true;
}

bool CBookData::QuantitySum(const CBalanceSumFilter& f, double& sum) const
{
    sum = 0;
    if (f.figure != EBookFigure::Quantity)
        return false;
    CCells cells(m_pDB);
    if (!cells.Read(BalanceSumSql(f), 1))
        return false;
    sum = cells.Rows() > 0 ? cells.Number(0, 0) : 0.0;
    return true;
}

void CBalanceSumOf::Add(int nPeriod, const CBookAmounts& begin, const CBookAmounts& debit, const CBookAmounts& credit)
{
    // SumWhere's periods: from nFirst (at least 0) up to nLast unless it
    // bounds nothing.
    if (nPeriod < std::max(m_f.nFirst, 0) || (m_f.nLast < kAllPeriods && nPeriod > m_f.nLast))
        return;
    if (m_f.figure == EBookFigure::Quantity) {
        const double b = begin.dAmt, d = debit.dAmt, c = credit.dAmt;
        if ((m_f.nBeginSign > 0 && !(b > 0)) || (m_f.nBeginSign < 0 && !(b < 0)))
            return;
        m_dQuantity += ValueOf(m_f.value, b, d, c);
        return;
    }
    const bool bFgn = m_f.figure == EBookFigure::Foreign;
    const std::int64_t b = (bFgn ? begin.mFgn : begin.mMoney).int64, d = (bFgn ? debit.mFgn : debit.mMoney).int64,
                       c = (bFgn ? credit.mFgn : credit.mMoney).int64;
    if ((m_f.nBeginSign > 0 && b <= 0) || (m_f.nBeginSign < 0 && b >= 0))
        return;
    m_nExact += ValueOf(m_f.value, b, d, c);
}

double CBalanceSumOf::Sum() const
{
    return m_f.figure == EBookFigure::Quantity ? m_dQuantity : Money().ToDouble();
}

bool CBookData::LineSums(const CLineSumFilter& f, std::vector<CBookLineSum>& out) const
{
    out.clear();
    if (f.lines == EBookLines::Both || (f.bWithOpenings && f.lines != EBookLines::Posted))
        return false;
    const bool bUnposted = f.lines == EBookLines::Unposted;
    // With the openings the opening voucher counts as period 0, else the
    // movement rule holds.
    const CString headers = f.bWithOpenings ? NotVoided("m") + PeriodBounds("m.byPeroid", f.nFirst, f.nLast, 0)
                                            : MovementPeriods(f.nFirst, f.nLast);
    CString from = LinesWithHeaders(bUnposted), where = headers;
    // One period's lines are read within the range of tie ids its headers
    // span, found first through the headers' period index: no plan then
    // reads every line of the year to hash them against the period's
    // headers, whatever the engine's statistics make of the period's share.
    // Where every tie id of the span is a header counted, all of one kind,
    // and no condition asks more of the headers, the lines of the span are
    // the period's own: they are read without the headers, whose period and
    // kind are the span's. Else the headers are joined, the CROSS JOIN
    // keeping them the outer loop where an engine honours its order (SQLite).
    CPeriodTieSpans::CSpan span;
    bool bHeaderless = false;
    if (f.nFirst == f.nLast) {
        if (!PeriodSpan(bUnposted, headers, f.nFirst, f.bWithOpenings ? nullptr : f.pSpans, f.bBySign, span))
            return false;
        if (span.count == 0)
            return true;  // no header, so no line
        bHeaderless = span.Whole() && f.strWhere.IsEmpty() && !f.before && (!f.bBySign || span.bOneKind);
        CString range;
        range.Format("s.lTieId >= %d AND s.lTieId <= %d", static_cast<int>(span.lo), static_cast<int>(span.hi));
        const char* main = bUnposted ? "UnregMain" : "RegMain";
        const char* sub = bUnposted ? "UnregSub" : "RegSub";
        if (bHeaderless) {
            from = CString(sub) + " s";
            where = range;
        } else {
            from = CString(main) + " m CROSS JOIN " + sub + " s";
            where = headers + " AND m.lTieId = s.lTieId AND " + range;
        }
    }
    // The header's keys come from the span on the road without headers.
    const bool bPeriodKey = f.bByPeriod && !bHeaderless, bSignKey = f.bBySign && !bHeaderless,
               bBucketKey = !f.periodEdges.empty() && !bHeaderless;
    int nBucket = static_cast<int>(f.periodEdges.size());
    for (size_t i = 0; i < f.periodEdges.size(); ++i)
        if (f.nFirst < f.periodEdges[i]) {
            nBucket = static_cast<int>(i);
            break;
        }
    CString keys = f.bByAux ? CString(", COALESCE(s.lDeptId, 0), COALESCE(s.lPersonId, 0), "
                                      "COALESCE(s.lEnterId, 0), COALESCE(s.lItemId, 0), COALESCE(s.sItemId, '')")
                            : CString();
    // The kinds grouped by, in letter order, each with its key column.
    std::vector<const CAuxKind*> kinds;
    for (const CAuxKind& k : AuxKinds())
        if (!f.bByAux && f.byKinds.Has(k.kind) && k.lpszKeyColumn) {
            kinds.push_back(&k);
            keys += CString(", COALESCE(s.") + k.lpszKeyColumn + ", 0)";
        }
    if (bPeriodKey)
        keys += ", m.byPeroid";
    if (bSignKey)
        keys += ", CAST(m.sSign AS TEXT)";
    if (bBucketKey) {
        CString bucket = ", CASE", one;
        for (size_t i = 0; i < f.periodEdges.size(); ++i) {
            one.Format(" WHEN m.byPeroid < %d THEN %d", f.periodEdges[i], static_cast<int>(i));
            bucket += one;
        }
        one.Format(" ELSE %d END", static_cast<int>(f.periodEdges.size()));
        keys += bucket + one;
    }
    // (text || '') compares by bytes on both engines, not by the column's
    // case-blind collation.
    if (f.bByName)
        keys += ", (COALESCE(s.sName, '') || '')";
    CString sql = "SELECT s.lCodeId, s.bDirect" + keys + ", " + sqldialect::MoneySum("s.mMoney").c_str() +
                  ", COUNT(*)" +
                  (f.bMoneyOnly ? CString()
                                : CString(", ") + sqldialect::MoneySum("s.mForeign").c_str() + ", SUM(s.dAmount)") +
                  (f.bBySign ? ", SUM(CASE WHEN s.nRow = 1 THEN 1 ELSE 0 END)" : "") +
                  (f.bFirstLineId ? ", MIN(s.lId)" : "") + " FROM " + from +
                  (f.bOwnSide ? " JOIN Code c ON c.lId = s.lCodeId" : "") + " WHERE " + where;
    sql += And(f.accounts.Condition("s.lCodeId"));
    if (f.bOwnSide)
        sql += " AND ((s.bDirect <> 0 AND c.bDirect <> 0) OR (s.bDirect = 0 AND c.bDirect = 0))";
    sql += And(f.strWhere);
    if (f.before)
        sql += " AND m.dtBill < '" + mx::DateLiteral(*f.before) + "'";
    sql += " GROUP BY s.lCodeId, s.bDirect" + keys + " ORDER BY s.lCodeId, s.bDirect" + keys;
    const int nKinds = static_cast<int>(kinds.size());
    const int k = 2 + (f.bByAux ? 5 : 0) + nKinds + (bPeriodKey ? 1 : 0) + (bSignKey ? 1 : 0) + (bBucketKey ? 1 : 0) +
                  (f.bByName ? 1 : 0);
    const int nSums = f.bMoneyOnly ? 2 : 4;  // money, lines, then foreign amount and quantity
    CCells c(m_pDB);
    if (!c.Read(sql, k + nSums + (f.bBySign ? 1 : 0) + (f.bFirstLineId ? 1 : 0)))
        return false;
    out.reserve(static_cast<size_t>(c.Rows()));
    for (int r = 0; r < c.Rows(); ++r) {
        CBookLineSum l;
        l.lCodeId = c.Long(r, 0);
        l.bDebit = c.Flag(r, 1);
        if (f.bByAux) {
            l.lDeptId = c.Long(r, 2);
            l.lPersonId = c.Long(r, 3);
            l.lEnterId = c.Long(r, 4);
            l.lItemId = c.Long(r, 5);
            l.strItemClass = c.Text(r, 6);
        }
        for (int i = 0; i < nKinds; ++i)
            l.*KindMember(kinds[static_cast<size_t>(i)]->kind) = c.Long(r, 2 + i);
        int next = 2 + (f.bByAux ? 5 : 0) + nKinds;
        if (f.bByPeriod)
            l.nPeriod = bPeriodKey ? c.Int(r, next++) : f.nFirst;
        if (f.bBySign)
            l.strSign = bSignKey ? CString(c.Text(r, next++)) : span.strSign;
        if (!f.periodEdges.empty())
            l.nBucket = bBucketKey ? c.Int(r, next++) : nBucket;
        if (f.bByName)
            l.strName = c.Text(r, next);
        l.mMoney.int64 = std::strtoll(c.Text(r, k), nullptr, 10);
        l.nLines = c.Int(r, k + 1);
        if (!f.bMoneyOnly) {
            l.mFgn.int64 = std::strtoll(c.Text(r, k + 2), nullptr, 10);
            l.dAmt = c.Number(r, k + 3);
        }
        if (f.bBySign)
            l.nFirstRows = c.Int(r, k + nSums);
        if (f.bFirstLineId)
            l.lFirstLineId = c.Long(r, k + nSums + (f.bBySign ? 1 : 0));
        out.push_back(l);
    }
    return true;
}

namespace {

// The columns of a line read: 15 always, the handler and the auxiliary keys,
// the account, the posted mark.
int LineColumns(const CLineFilter& f, bool bMarked)
{
    return 15 + (f.bWithAux ? 6 : 0) + (f.bWithAccount ? 2 : 0) + (f.bWithSettlement ? 3 : 0) + (bMarked ? 1 : 0);
}

}  // namespace

CString CBookData::LineSql(const CLineFilter& f, bool bUnposted, bool bOpening, bool bMarked, bool bOrdered)
{
    CString aux;
    if (!AuxCondition(f.auxKind, f.lAuxId, f.auxIds, "s", aux))
        return CString();
    CString sql;
    sql.Format("SELECT m.lTieId, m.dtBill, m.sSign, m.lRegId, m.byPeroid, s.lId, s.nRow, s.lCodeId, s.bDirect, "
               "s.mMoney, s.mForeign, s.dAmount, s.dFrat, s.sDigest, s.sCodeEqual%s%s%s%s FROM %s%s%s WHERE ",
               f.bWithAux ? ", s.sName, s.lDeptId, s.lPersonId, s.lEnterId, s.lItemId, s.sItemId" : "",
               f.bWithAccount ? ", c.sCode, c.sCodeName" : "", f.bWithSettlement ? ", s.sStlNum, t.sSettle, s.sStlId" : "",
               bMarked ? (bUnposted ? ", 0" : ", 1") : "", LinesWithHeaders(bUnposted).GetString(), f.bWithAccount ? " LEFT JOIN Code c ON c.lId = s.lCodeId" : "",
               f.bWithSettlement ? " LEFT JOIN Settle t ON t.sStlId = s.sStlId" : "");
    // The opening voucher's lines are the openings, and never a movement.
    sql += bOpening ? NotVoided("m") + " AND m.byPeroid = 0"
                    : MovementPeriods(f.nFirst, f.nLast);
    sql += And(f.accounts.Condition("s.lCodeId"));
    if (f.from)
        sql += " AND m.dtBill >= '" + mx::DateLiteral(*f.from) + "'";
    if (f.before)
        sql += " AND m.dtBill < '" + mx::DateLiteral(*f.before) + "'";
    return sql + aux + And(f.strWhere) + (bOrdered ? OrderBy(f.order) : "");
}

CString CBookData::LinesSql(const CLineFilter& f, bool bUnposted) { return LineSql(f, bUnposted, false, false, true); }

bool CBookData::ReadLinesSql(const CString& sql, const CLineFilter& f, bool bUnposted,
                             std::vector<CBookLine>& out) const
{
    return ReadSql(sql, f, bUnposted, false, out);
}

bool CBookData::ReadSql(const CString& sql, const CLineFilter& f, bool bUnposted, bool bMarked,
                        std::vector<CBookLine>& out) const
{
    if (sql.IsEmpty())
        return false;
    const int nCols = LineColumns(f, bMarked);
    CCells c(m_pDB);
    if (!c.Read(sql, nCols))
        return false;
    out.reserve(out.size() + static_cast<size_t>(c.Rows()));
    for (int r = 0; r < c.Rows(); ++r) {
        CBookLine l;
        l.bUnposted = bMarked ? c.Int(r, nCols - 1) == 0 : bUnposted;
        l.lTieId = c.Long(r, 0);
        l.strDate = DateText(c.Text(r, 1));
        l.strSign = c.Text(r, 2);
        l.lRegId = c.Long(r, 3);
        l.nPeriod = c.Int(r, 4);
        l.lId = c.Long(r, 5);
        l.nRow = c.Int(r, 6);
        l.lCodeId = c.Long(r, 7);
        l.bDebit = c.Flag(r, 8);
        l.a = Amounts(c, r, 9, 10, 11);
        l.dRate = c.Number(r, 12);
        l.strRate = c.Text(r, 12);
        l.strDigest = c.Text(r, 13);
        l.strCodeEqual = c.Text(r, 14);
        int k = 15;
        if (f.bWithAux) {
            l.strName = c.Text(r, k);
            l.lDeptId = c.Long(r, k + 1);
            l.lPersonId = c.Long(r, k + 2);
            l.lEnterId = c.Long(r, k + 3);
            l.lItemId = c.Long(r, k + 4);
            l.strItemClass = c.Text(r, k + 5);
            k += 6;
        }
        if (f.bWithAccount) {
            l.strCode = c.Text(r, k);
            l.strCodeName = c.Text(r, k + 1);
            k += 2;
        }
        if (f.bWithSettlement) {
            l.strStlNum = c.Text(r, k);
            l.strSettle = c.Text(r, k + 1);
            l.strStlId = c.Text(r, k + 2);
        }
        out.push_back(std::move(l));
    }
    g_nRowsRead += c.Rows();
    return true;
}

bool CBookData::ReadLines(bool bUnposted, bool bOpening, const CLineFilter& f, std::vector<CBookLine>& out) const
{
    return ReadSql(LineSql(f, bUnposted, bOpening, false, true), f, bUnposted, false, out);
}

bool CBookData::Lines(const CLineFilter& f, std::vector<CBookLine>& out) const
{
    if (f.lines == EBookLines::Both && f.order == ELineOrder::DateNumberSign) {
        // One read across both table pairs, ordered by the result's columns.
        const CString both = LineSql(f, false, false, true, false) + " UNION ALL " + LineSql(f, true, false, true, false);
        CString order;
        order.Format(" ORDER BY 2, 4, 3, %d DESC, 6", LineColumns(f, true));
        return ReadSql(both + order, f, false, true, out);
    }
    if (f.lines != EBookLines::Unposted && !ReadLines(false, false, f, out))
        return false;
    return f.lines == EBookLines::Posted || ReadLines(true, false, f, out);
}

bool CBookData::Openings(const CBookIds& accounts, std::vector<CBookLine>& out, bool bWithAux) const
{
    CLineFilter f;
    f.accounts = accounts;
    f.bWithAux = bWithAux;
    f.order = ELineOrder::VoucherRow;
    return ReadLines(false, true, f, out);
}

bool CBookData::LastPeriod(bool bUnposted, int& nPeriod) const
{
    nPeriod = 0;
    CCells c(m_pDB);
    if (!c.Read("SELECT MAX(m.byPeroid) FROM " + CString(bUnposted ? "UnregMain" : "RegMain") + " m WHERE " +
                    MovementHeader("m"),
                1))
        return false;
    if (c.Rows() > 0)
        nPeriod = c.Int(0, 0);
    return true;
}

// COUNT(*) keeps the bounds from being sought by a walk of the tie-id index.
// The kinds are compared as text (CAST), as the grouped sums group them.
bool CBookData::TieSpan(bool bUnposted, const CString& headers, bool bKinds, CPeriodTieSpans::CSpan& out) const
{
    out = CPeriodTieSpans::CSpan{};
    CCells bounds(m_pDB);
    if (!bounds.Read(CString("SELECT MIN(m.lTieId), MAX(m.lTieId), COUNT(*)") +
                         (bKinds ? ", COUNT(m.sSign), MIN(CAST(m.sSign AS TEXT)), MAX(CAST(m.sSign AS TEXT))" : "") +
                         " FROM " + (bUnposted ? "UnregMain" : "RegMain") + " m WHERE " + headers,
                     bKinds ? 6 : 3))
        return false;
    if (bounds.Rows() == 0 || bounds.Int(0, 2) == 0)
        return true;
    out.lo = bounds.Long(0, 0);
    out.hi = bounds.Long(0, 1);
    out.count = bounds.Long(0, 2);
    if (bKinds) {
        const LONG signed_ = bounds.Long(0, 3);
        out.bOneKind =
            signed_ == 0 || (signed_ == out.count && std::strcmp(bounds.Text(0, 4), bounds.Text(0, 5)) == 0);
        if (out.bOneKind)
            out.strSign = bounds.Text(0, 4);
    }
    return true;
}

bool CBookData::PeriodSpan(bool bUnposted, const CString& headers, int nPeriod, const CPeriodTieSpans* pKnown,
                           bool bKinds, CPeriodTieSpans::CSpan& out) const
{
    if (!pKnown || pKnown->nPeriod != nPeriod)
        return TieSpan(bUnposted, headers, bKinds, out);
    out = bUnposted ? pKnown->unposted : pKnown->posted;
    return true;
}

bool CBookData::PeriodTieSpans(int nPeriod, CPeriodTieSpans& out) const
{
    out = CPeriodTieSpans{};
    out.nPeriod = nPeriod;
    const CString headers = MovementPeriods(nPeriod, nPeriod);
    // The kinds of the posted span alone: the closing's line sums by kind
    // read posted lines; the unposted span serves the vouchers' probes.
    return TieSpan(false, headers, true, out.posted) && TieSpan(true, headers, false, out.unposted);
}

bool CBookData::VoucherWithEach(int nPeriod, const std::vector<std::vector<LONG>>& sets, bool& bFound,
                                const CPeriodTieSpans* pSpans) const
{
    bFound = false;
    for (const std::vector<LONG>& set : sets)
        if (set.empty())
            return true;
    // The lines of the smallest set are the ones walked; the other sets and
    // the header are tested per line on the voucher's own rows. LIMIT 1
    // OFFSET 0 keeps each test a probe of the voucher's key: without it
    // PostgreSQL may plan a test as a join over every line of the year.
    std::vector<const std::vector<LONG>*> order;
    for (const std::vector<LONG>& set : sets)
        order.push_back(&set);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->size() < b->size(); });
    const CString headers = MovementPeriods(nPeriod, nPeriod);
    for (const bool bUnposted : {false, true}) {
        CPeriodTieSpans::CSpan span;
        if (!PeriodSpan(bUnposted, headers, nPeriod, pSpans, false, span))
            return false;
        if (span.count == 0)
            continue;
        const char* main = bUnposted ? "UnregMain" : "RegMain";
        const char* sub = bUnposted ? "UnregSub" : "RegSub";
        CString sql;
        sql.Format("SELECT s.lTieId FROM %s s WHERE s.lTieId >= %d AND s.lTieId <= %d", sub, static_cast<int>(span.lo),
                   static_cast<int>(span.hi));
        if (!order.empty())
            sql += And(CBookIds::Of(*order.front()).Condition("s.lCodeId"));
        sql += CString(" AND EXISTS (SELECT 1 FROM ") + main + " m WHERE m.lTieId = s.lTieId AND " + headers +
               " LIMIT 1 OFFSET 0)";
        for (size_t i = 1; i < order.size(); ++i) {
            CString alias;
            alias.Format("t%d", static_cast<int>(i));
            sql += CString(" AND EXISTS (SELECT 1 FROM ") + sub + " " + alias + " WHERE " + alias +
                   ".lTieId = s.lTieId" + And(CBookIds::Of(*order[i]).Condition(alias + ".lCodeId")) +
                   " LIMIT 1 OFFSET 0)";
        }
        CCells c(m_pDB);
        if (!c.Read(sql + " LIMIT 1", 1))
            return false;
        if (c.Rows() > 0) {
            bFound = true;
            return true;
        }
    }
    return true;
}

}  // namespace mx::books
