// The sales ledger join, the WHERE builder, the per-house aggregation and
// the line reader. The figures are integer money: sums come back from the
// engine as decimal texts read exactly, products of price and area are
// taken in 1/10000 units and rounded once to the cent.
#include "SellLedger.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "BookData.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxFormat.h"
#include "MxMoney.h"
#include "OleCurrency.h"
#include "OleDateTime.h"
#include "MqCwQuery.h"

namespace sellm {

const CSellBook kPostedBook{"RegMain", "RegSub", true};
const CSellBook kUnpostedBook{"UnregMain", "UnregSub", false};

// The posted book comes first, and Lines appends in this order, so the unposted lines follow all
// the posted ones instead of being sorted in among them. The pointers refer to the constants above
// and need no freeing.
std::vector<const CSellBook*> SellBooks(bool bUnposted)
{
    std::vector<const CSellBook*> books{&kPostedBook};
    if (bUnposted)
        books.push_back(&kUnpostedBook);
    return books;
}

// Ends in a WHERE clause, so callers add their conditions with AND. The OR of movements and
// opening entries stands in its own brackets, without which such an AND would bind to the opening
// half only. The inner joins drop a line whose account is missing from SellMCode or whose house
// has no matching project or client; a client is matched by its id and project together.
CString SellJoin(const CSellBook& book)
{
    CString s;
    s.Format("FROM SellMTable t INNER JOIN %s m ON m.lTieId = t.lTieId AND m.byPeroid = t.lPeroid AND m.sSign = t.sSign "
             "AND m.lRegId = t.lRegId "
             "INNER JOIN %s s ON s.lTieId = m.lTieId AND s.nRow = t.nRow "
             "INNER JOIN Code c ON c.lId = s.lCodeId INNER JOIN SellMCode k ON k.lId = c.lId "
             "INNER JOIN SellMFound f ON f.lId = t.lLink INNER JOIN SellMProj p ON p.sProjId = f.sProjId "
             "INNER JOIN SellMClient cl ON cl.sClientId = f.sClientId AND cl.sProjId = p.sProjId "
             "WHERE ((%s) OR (m.byFlag = %d AND m.byPeroid = 0))",
             book.pszMain, book.pszSub, mx::books::CBookData::MovementHeader("m").GetString(), kOpeningFlag);
    return s;
}

// ---- the WHERE builder ----

namespace {

CString Quote(const char* text) { return CMqCwDB::SQLQuote(text ? text : ""); }

bool Given(const char* text) { return text && *text; }

// A bound typed as a number in the C locale; false for an empty text.
bool Bound(const char* text, CString& out)
{
    if (!Given(text))
        return false;
    // Formatting the parsed value puts a number into the SQL and not the typed text itself: 1200.5
    // becomes 1200.500000.
    out = mx::Format("%.6f", std::atof(text)).c_str();
    return true;
}

void Replace(CString& s, const char* from, const char* to)
{
    std::string t = s.GetString();
    const std::string f(from), r(to);
    for (std::size_t at = t.find(f); at != std::string::npos; at = t.find(f, at + r.size()))
        t.replace(at, f.size(), r);
    s = t.c_str();
}

}  // namespace

CSellWhere& CSellWhere::Add(const char* pszCondition)
{
    m_conditions.emplace_back(pszCondition);
    return *this;
}

CSellWhere& CSellWhere::Equal(const char* pszColumn, const char* pszText)
{
    return Add(CString(pszColumn) + " = " + Quote(pszText));
}

CSellWhere& CSellWhere::CodeOrName(const char* pszCode, const char* pszName, const char* pszText)
{
    const CString q = Quote(pszText);
    // The brackets keep the OR together when Text joins this condition to others with AND.
    return Add("(" + CString(pszCode) + " = " + q + " OR " + pszName + " = " + q + ")");
}

CSellWhere& CSellWhere::Number(const char* pszColumn, LONG n)
{
    CString s;
    s.Format("%s = %d", pszColumn, static_cast<int>(n));
    return Add(s);
}

CSellWhere& CSellWhere::NotNumber(const char* pszColumn, LONG n)
{
    CString s;
    s.Format("%s <> %d", pszColumn, static_cast<int>(n));
    return Add(s);
}

CSellWhere& CSellWhere::Between(const char* pszColumn, const char* pszLower, const char* pszUpper)
{
    // Each end is optional and inclusive; 100 with an empty upper end adds just the condition >=
    // 100.000000.
    CString v;
    if (Bound(pszLower, v))
        Add(CString(pszColumn) + " >= " + v);
    if (Bound(pszUpper, v))
        Add(CString(pszColumn) + " <= " + v);
    return *this;
}

CSellWhere& CSellWhere::Dates(const COleDateTime* pFrom, const COleDateTime* pTo)
{
    // The time of day is cut off, so bills from the very start of the first day count. A null or
    // invalid date leaves its side open.
    if (pFrom && pFrom->GetStatus() == COleDateTime::valid) {
        const COleDateTime day(pFrom->GetYear(), pFrom->GetMonth(), pFrom->GetDay(), 0, 0, 0);
        Add("{M}.dtBill >= '" + mx::DateLiteral(day) + "'");
    }
    // The upper end is the start of the following day, excluded, so a bill at 15:30 on the last
    // day still counts. Adding a span of one day also carries correctly over the end of a month or
    // year.
    if (pTo && pTo->GetStatus() == COleDateTime::valid) {
        COleDateTime next(pTo->GetYear(), pTo->GetMonth(), pTo->GetDay(), 0, 0, 0);
        next += COleDateTimeSpan(1, 0, 0, 0);
        Add("{M}.dtBill < '" + mx::DateLiteral(next) + "'");
    }
    return *this;
}

CSellWhere& CSellWhere::Project(const char* pszText)
{
    // An empty choice adds no condition and so means all projects; House and Client treat theirs
    // the same way.
    return Given(pszText) ? CodeOrName("p.sProjId", "p.sProjName", pszText) : *this;
}

CSellWhere& CSellWhere::House(const char* pszText) { return Given(pszText) ? Equal("f.sFoundId", pszText) : *this; }

CSellWhere& CSellWhere::Client(const char* pszText)
{
    return Given(pszText) ? CodeOrName("cl.sClientId", "cl.sClientName", pszText) : *this;
}

CString CSellWhere::Text(const CSellBook& book) const
{
    // The SQL builders put AND before this text, so it may not be empty; 1 = 1 holds for each row.
    if (m_conditions.empty())
        return "1 = 1";
    CString s;
    for (const CString& c : m_conditions)
        s += (s.IsEmpty() ? "" : " AND ") + c;
    // The book's own table names where the condition names the header or
    // line; the join names them m and s, and a condition may use either.
    Replace(s, "{M}", "m");
    Replace(s, "{S}", "s");
    (void)book;
    return s;
}

// ---- figures ----

namespace {

// An area or a difference in 1/10000 of its unit, half away from zero at the
// fifth place as amounts are read (0 when it does not fit).
std::int64_t Scaled4(double v) { return mx::CMoney::FromDouble(v).Units(); }

// The price to the cent times a scaled area, to the cent.
mx::CMoney PriceTimes(mx::CMoney price, std::int64_t area)
{
    // Both factors are in 1/10000, so their product is in units of 1/100000000 and is divided by
    // that. A price of 5000.00 and an area of 100.5 give 50000000 * 1005000 / 100000000 =
    // 502500.00. The product is taken in 128 bits, since large prices and areas can exceed 64.
    return mx::CMoney::ToCent(static_cast<__int128>(price.ToCent().Units()) * area, static_cast<__int128>(100000000));
}

}  // namespace

double CSellHouse::AreaRounded() const { return mx::RoundMoney(dArea); }
double CSellHouse::DiffRounded() const { return mx::RoundMoney(dDiff); }

// In mode 0 the price is per unit of area; in other modes it is the total, and a unit price needs
// an area that is not zero after scaling. An area of 0.00004 counts as zero here.
bool CSellHouse::HasUnitPrice() const { return lMode == 0 || Scaled4(dArea) != 0; }

mx::CMoney CSellHouse::UnitPrice() const
{
    if (lMode == 0)
        return mPrice.ToCent();
    const std::int64_t area = Scaled4(dArea);
    if (area == 0)
        return mx::CMoney();
    // price / area to the cent, half away from zero (both in 1/10000 units).
    const __int128 p = mPrice.Units();
    // The signs are swapped for a negative area so that ToCent gets a positive divisor. The
    // 1/10000 scales cancel out: 502500.00 over 100.5 is 5025000000 / 1005000 = 5000.00.
    return area > 0 ? mx::CMoney::ToCent(p, static_cast<__int128>(area)) : mx::CMoney::ToCent(-p, -static_cast<__int128>(area));
}

mx::CMoney CSellHouse::ContractTotal() const
{
    if (lMode != 0)
        return mPrice.ToCent();
    return PriceTimes(mPrice, Scaled4(dArea));
}

mx::CMoney CSellHouse::ActualTotal() const
{
    if (lMode != 0)
        return mPrice.ToCent();
    // The areas are added before the multiplication, so the product is rounded once and not twice.
    // At 1000.00 with an area of 100 and a difference of 1.5 this gives 101500.00. With a total
    // price the area difference changes nothing.
    return PriceTimes(mPrice, Scaled4(dArea) + Scaled4(dDiff));
}

mx::CMoney CSellHouse::ReceivedCents() const { return mReceived.ToCent(); }
// Taken from the two figures already rounded to the cent, so each row adds up as shown. It goes
// negative when more was received than the house cost: 101500.00 less 102000.00 is -500.00.
mx::CMoney CSellHouse::Unpaid() const { return ActualTotal() - ReceivedCents(); }
mx::CMoney CSellHouse::StampCents() const { return mStamp.ToCent(); }
mx::CMoney CSellHouse::BehalfCents() const { return mBehalf.ToCent(); }

// Sums the rounded figures of each house and not the raw ones, so that the totals agree with what
// a reader gets by adding up the rows.
void CSellTotals::Add(const CSellHouse& h)
{
    dArea += h.AreaRounded();
    dDiff += h.DiffRounded();
    mContract += h.ContractTotal();
    mActual += h.ActualTotal();
    mReceived += h.ReceivedCents();
    mUnpaid += h.Unpaid();
    mStamp += h.StampCents();
    mBehalf += h.BehalfCents();
}

CString CSellLine::Voucher() const
{
    CString s;
    s.Format("%s-%d", strSign.GetString(), static_cast<int>(lRegId));
    return s;
}

CString MoneyText(mx::CMoney m) { return m.Text().c_str(); }

const char* StatusText(LONG lStatus)
{
    switch (lStatus) {
    case 1:
        return "正常";
    case 2:
        return "过户（无资金往来）";
    case 3:
        return "过户（有资金往来）";
    case 4:
        return "退房";
    default:
        return "";
    }
}

// ---- the reads ----

namespace {

// The signed money of the line s on account c (its balance side).
constexpr const char* kSigned =
    "CASE WHEN (s.bDirect <> 0 AND c.bDirect <> 0) OR (s.bDirect = 0 AND c.bDirect = 0) THEN s.mMoney "
    "ELSE -s.mMoney END";

bool Read(CMqCwDB* pDB, const CString& sql, CMqCwRows& rows)
{
    return MqCwQueryRows(pDB, sql, rows);
}

LONG Long(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

}  // namespace

// Adds up the lines of each house into received, on-behalf and stamp amounts. The flags are tested
// in order, so an account with both bS1 and bS2 counts as received only and no line enters two
// sums. A line whose account has none of the flags adds nothing to the sums, but it still counts
// in COUNT(*) and brings its house into the result.
CString CSellLedger::HousesSql(const CSellBook& book, const CSellWhere& where)
{
    CString s;
    // kSigned is positive when line and account are on the same side and negative otherwise, so on
    // a credit account a credit of 1000 and a debit of 200 sum to 800.
    s.Format("SELECT f.lId, p.sProjId, p.sProjName, f.sFoundId, cl.sClientId, cl.sClientName, f.mPrice, f.dArea, "
             "f.dDiff, f.lStatus, f.lMode, "
             "SUM(CASE WHEN k.bS1 <> 0 THEN %s ELSE 0 END), "
             "SUM(CASE WHEN k.bS1 = 0 AND k.bS2 <> 0 THEN %s ELSE 0 END), "
             "SUM(CASE WHEN k.bS1 = 0 AND k.bS2 = 0 AND k.bS3 <> 0 THEN %s ELSE 0 END), COUNT(*) "
             "%s AND %s "
             "GROUP BY f.lId, p.sProjId, p.sProjName, f.sFoundId, cl.sClientId, cl.sClientName, f.mPrice, f.dArea, "
             "f.dDiff, f.lStatus, f.lMode ORDER BY p.sProjName, f.sFoundId, f.lId",
             kSigned, kSigned, kSigned, SellJoin(book).GetString(), where.Text(book).GetString());
    return s;
}

bool CSellLedger::Houses(const CSellWhere& where, bool bUnposted, std::vector<CSellHouse>& out) const
{
    out.clear();
    // Maps a house id to its index in out. An index is kept and not a pointer, because push_back
    // may move the elements.
    std::map<LONG, std::size_t> at;
    for (const CSellBook* book : SellBooks(bUnposted)) {
        CMqCwRows rows;
        if (!Read(m_pDB, HousesSql(*book, where), rows))
            return false;
        for (const auto& r : rows) {
            // Matches the fifteen columns of HousesSql, read below by position; a column inserted
            // there shifts these indexes.
            if (r.size() < 15)
                return false;
            const LONG id = Long(r[0]);
            auto found = at.find(id);
            // The house's own fields come from the first book that has it, and only the sums are
            // added up over the books. With 60000 received in the posted book and 5000 in the
            // unposted one, the house appears once with 65000.
            if (found == at.end()) {
                CSellHouse h;
                h.lId = id;
                h.strProjId = r[1].c_str();
                h.strProjName = r[2].c_str();
                h.strFoundId = r[3].c_str();
                h.strClientId = r[4].c_str();
                h.strClientName = r[5].c_str();
                h.mPrice = mx::CMoney::Of(r[6].c_str());
                h.dArea = std::atof(r[7].c_str());
                h.dDiff = std::atof(r[8].c_str());
                h.lStatus = Long(r[9]);
                h.lMode = Long(r[10]);
                found = at.emplace(id, out.size()).first;
                out.push_back(h);
            }
            CSellHouse& h = out[found->second];
            h.mReceived += mx::CMoney::Of(r[11].c_str());
            h.mBehalf += mx::CMoney::Of(r[12].c_str());
            h.mStamp += mx::CMoney::Of(r[13].c_str());
            h.nLines += static_cast<int>(Long(r[14]));
        }
    }
    return true;
}

namespace {

// A null cell reads as an empty text, and so as 0 in Num.
const char* Cell(const char* t) { return t ? t : ""; }
LONG Num(const char* t) { return static_cast<LONG>(std::atol(Cell(t))); }

// A column of the line read: its expression, whether the line lists read
// it, and what its cell sets on the line.
struct CLineColumn
{
    // The place in the select list is also the place in the row, as LinesSql and Lines both go
    // through LineColumns. A new table entry is therefore read and stored without further changes.
    const char* pszSql;
    // A column that is not shown leaves its field at the default unless All is asked for; the
    // payment id is one of these, and Lines needs it to look up the payment name. c.lId and f.lId
    // must stay shown, because Lines finds the account and the house by them.
    bool bShown;
    void (*take)(CSellLine& l, const char* cell);
};
// The line's own columns only: the account's, the payment's and the
// house's texts repeat on every line and are read once (Lines).
constexpr CLineColumn kLineColumns[] = {
    {"m.lTieId", false, [](CSellLine& l, const char* t) { l.lTieId = Num(t); }},
    {"s.lId", false, [](CSellLine& l, const char* t) { l.lLineId = Num(t); }},
    {"t.lId", false, [](CSellLine& l, const char* t) { l.lLinkId = Num(t); }},
    {"s.nRow", false, [](CSellLine& l, const char* t) { l.nRow = static_cast<int>(Num(t)); }},
    {"m.byPeroid", false, [](CSellLine& l, const char* t) { l.nPeriod = static_cast<int>(Num(t)); }},
    {"m.dtBill", true, [](CSellLine& l, const char* t) { l.strDate = CString(Cell(t), static_cast<int>(strnlen(Cell(t), 10))); }},
    {"m.sSign", true, [](CSellLine& l, const char* t) { l.strSign = Cell(t); }},
    {"m.lRegId", true, [](CSellLine& l, const char* t) { l.lRegId = Num(t); }},
    {"s.sDigest", true, [](CSellLine& l, const char* t) { l.strDigest = Cell(t); }},
    {"c.lId", true, [](CSellLine& l, const char* t) { l.lCodeId = Num(t); }},
    {"s.bDirect", true, [](CSellLine& l, const char* t) { l.bLineDebit = Num(t) != 0; }},
    {"s.mMoney", true, [](CSellLine& l, const char* t) { l.mMoney = mx::CMoney::Of(Cell(t)); }},
    {"t.sPayId", false, [](CSellLine& l, const char* t) { l.strPayId = Cell(t); }},
    {"f.lId", true, [](CSellLine& l, const char* t) { l.lHouseId = Num(t); }},
    {"m.byFlag", false, [](CSellLine& l, const char* t) { l.bOpening = Num(t) == kOpeningFlag; }},
};

std::vector<const CLineColumn*> LineColumns(ESellLineColumns columns)
{
    std::vector<const CLineColumn*> out;
    for (const CLineColumn& c : kLineColumns)
        if (columns == ESellLineColumns::All || c.bShown)
            out.push_back(&c);
    return out;
}

}  // namespace

CString CSellLedger::LinesSql(const CSellBook& book, const CSellWhere& where, ESellLineOrder order,
                              ESellLineColumns columns)
{
    // The closing s.nRow and t.lId settle the order of the lines within one voucher, so repeated
    // reads come out alike.
    const char* by = order == ESellLineOrder::ByVoucher
                         ? "m.dtBill, m.sSign, m.lRegId, f.lStatus, s.nRow, t.lId"
                         : "p.sProjName, m.dtBill, f.sFoundId, m.sSign, m.lRegId, s.nRow, t.lId";
    CString list;
    for (const CLineColumn* c : LineColumns(columns))
        list += (list.IsEmpty() ? "" : ", ") + CString(c->pszSql);
    CString s;
    s.Format("SELECT %s %s AND %s ORDER BY %s", list.GetString(), SellJoin(book).GetString(),
             where.Text(book).GetString(), by);
    return s;
}

namespace {

// Runs sql and hands each row's cells to take, in place (the lines come
// without a copy of the whole result); false when the query fails or a row
// is shorter than cols.
template <class Take>
bool EachRow(CMqCwDB* pDB, const CString& sql, int cols, Take take, std::vector<CSellLine>* pReserve = nullptr)
{
    bool ok = true;
    // The cells lie row after row in one array with c per row, so row i begins at i * c. c may be
    // larger than cols, and stepping by cols would then drift into other rows' cells. An empty
    // result passes whatever its width.
    const bool read = MqCwQueryCells(pDB, sql, [&](const char* const* cells, int c, int n) {
        ok = n == 0 || c >= cols;
        if (ok && pReserve)
            pReserve->reserve(pReserve->size() + static_cast<std::size_t>(n));
        for (int i = 0; ok && i < n; ++i)
            take(cells + static_cast<std::ptrdiff_t>(i) * c);
    });
    return read && ok;
}

struct CLineAccount
{
    CString strName;
    bool bDebit = false, bS1 = false, bS2 = false, bS3 = false;
};
struct CLineHouse
{
    LONG lStatus = 0;
    CString strProjName, strFoundId, strClientId, strClientName;
};

// The texts of the houses named by lines, joined as the report joins them:
// the named ones when they are few, else all.
constexpr std::size_t kNamedHouses = 500;
using CLineHouses = std::unordered_map<LONG, CLineHouse>;
// A null pNamed reads all houses. The list must not be empty, as IN () is not valid standard SQL;
// Lines makes sure of that by calling this only when there are lines.
bool ReadLineHouses(CMqCwDB* pDB, const std::vector<LONG>* pNamed, CLineHouses& out)
{
    CString sql = "SELECT f.lId, f.lStatus, p.sProjName, f.sFoundId, cl.sClientId, cl.sClientName FROM SellMFound f "
                  "INNER JOIN SellMProj p ON p.sProjId = f.sProjId "
                  "INNER JOIN SellMClient cl ON cl.sClientId = f.sClientId AND cl.sProjId = p.sProjId";
    if (pNamed) {
        CString in;
        for (LONG id : *pNamed)
            in += mx::Format("%s%d", in.IsEmpty() ? "" : ", ", static_cast<int>(id)).c_str();
        sql += " WHERE f.lId IN (" + in + ")";
    }
    out.reserve(pNamed ? pNamed->size() : kNamedHouses);
    return EachRow(pDB, sql, 6, [&](const char* const* r) {
        CLineHouse h;
        h.lStatus = Num(r[1]);
        h.strProjName = Cell(r[2]);
        h.strFoundId = Cell(r[3]);
        h.strClientId = Cell(r[4]);
        h.strClientName = Cell(r[5]);
        out.emplace(Num(r[0]), h);
    });
}

}  // namespace

// Reads the accounts and payments into maps, then the lines of each book with their own columns,
// then the houses those lines name, and last fills in the texts by id. When it returns false after
// the first lines were read, out can hold lines without these texts, so callers must not use it
// then.
bool CSellLedger::Lines(const CSellWhere& where, bool bUnposted, ESellLineOrder order, std::vector<CSellLine>& out,
                        ESellLineColumns columns) const
{
    out.clear();
    if (!m_pDB)
        return false;
    std::map<LONG, CLineAccount> accounts;
    std::map<CString, CString> pays;
    const bool dims =
        EachRow(m_pDB,
                "SELECT c.lId, c.sCodeName, c.bDirect, k.bS1, k.bS2, k.bS3 FROM Code c INNER JOIN SellMCode k ON "
                "k.lId = c.lId",
                6,
                [&](const char* const* r) {
                    CLineAccount a;
                    a.strName = Cell(r[1]);
                    a.bDebit = Num(r[2]) != 0;
                    a.bS1 = Num(r[3]) != 0;
                    a.bS2 = Num(r[4]) != 0;
                    a.bS3 = Num(r[5]) != 0;
                    accounts.emplace(Num(r[0]), a);
                }) &&
        EachRow(m_pDB, "SELECT sPayId, sPayName FROM SellMPay", 2,
                [&](const char* const* r) { pays.emplace(CString(Cell(r[0])), CString(Cell(r[1]))); });
    if (!dims)
        return false;
    // The lines as they come, without a copy of the whole result between.
    const std::vector<const CLineColumn*> read = LineColumns(columns);
    const int nCols = static_cast<int>(read.size());
    for (const CSellBook* book : SellBooks(bUnposted)) {
        const bool ok = EachRow(
            m_pDB, LinesSql(*book, where, order, columns), nCols, [&](const char* const* r) {
                // The reference is good for this row only; a later emplace_back may move the
                // elements.
                CSellLine& l = out.emplace_back();
                l.bPosted = book->bPosted;
                for (int i = 0; i < nCols; ++i)
                    read[static_cast<std::size_t>(i)]->take(l, r[i]);
            },
            &out);
        if (!ok)
            return false;
    }
    // The distinct houses, counted only until they are too many to name.
    std::unordered_set<LONG> named;
    bool all = false;
    // The size is tested only when a new id went in, so the loop stops at the 501st distinct
    // house. Up to 500 houses are named in the query; beyond that all are read.
    for (const auto& l : out)
        if (named.insert(l.lHouseId).second && named.size() > kNamedHouses) {
            all = true;
            break;
        }
    std::vector<LONG> ids(named.begin(), named.end());
    // The set has no fixed order; sorting gives the same SQL text for the same houses.
    std::sort(ids.begin(), ids.end());
    CLineHouses houses;
    if (!out.empty() && !ReadLineHouses(m_pDB, all ? nullptr : &ids, houses))
        return false;
    for (auto& l : out) {
        // Every line passed the joins, so its account and house exist.
        if (const auto a = accounts.find(l.lCodeId); a != accounts.end()) {
            l.strCodeName = a->second.strName;
            l.bCodeDebit = a->second.bDebit;
            l.bS1 = a->second.bS1;
            l.bS2 = a->second.bS2;
            l.bS3 = a->second.bS3;
        }
        // An id without a payment record leaves strPayName as it was, and the line is still kept.
        if (const auto p = pays.find(l.strPayId); p != pays.end())
            l.strPayName = p->second;
        if (const auto h = houses.find(l.lHouseId); h != houses.end()) {
            l.lStatus = h->second.lStatus;
            l.strProjName = h->second.strProjName;
            l.strFoundId = h->second.strFoundId;
            l.strClientId = h->second.strClientId;
            l.strClientName = h->second.strClientName;
        }
    }
    return true;
}

}  // namespace sellm
