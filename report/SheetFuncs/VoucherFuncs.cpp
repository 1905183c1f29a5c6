// The two functions over the voucher tables: ZC, an account's balance with
// its sub-accounts from the opening of the set's start month and the posted
// lines up to a period; XJLL, the amounts booked to one cash-flow item
// between two days of the report year. Vouchers count as the books count
// them (BookData's movement rule: not voided, not the opening voucher).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BookData.h"
#include "MxMoney.h"
#include "OleDateTime.h"
#include "SheetFuncsInt.h"
#include "SqlDialect.h"

namespace sheetfuncs {

namespace {

// ZC's period: a month, a quarter's first month, the year's last period.
int ZcPeriod(const CPeriodCode& p)
{
    switch (p.kind) {
    case EPeriodKind::Month: return p.nValue;
    case EPeriodKind::Quarter: return p.First();
    case EPeriodKind::Year: return 12;
    case EPeriodKind::None: break;
    }
    return 0;
}

// The month of the set's start date (first zAccountM row); 0 when none.
// False when the query failed.
bool StartMonth(CMqCwDB* pDB, int& nMonth)
{
    nMonth = 0;
    CCells c(pDB);
    if (!c.Read("SELECT dtBegin FROM zAccountM ORDER BY lId"))
        return false;
    COleDateTime d;
    if (c.Rows() > 0 && d.ParseDateTime(c.Cell(0, 0)))
        nMonth = d.GetMonth();
    return true;
}

// ZC's balance read for one cell: the start month's opening of the account,
// and the posted movement of the account and of every account its code
// begins, on the side of the first of them in code order (the account
// itself). False: no value.
bool ZcRead(CMqCwDB* pDB, const std::string& code, int nPeriod, double& value)
{
    int nStart = 0;
    StartMonth(pDB, nStart);
    if (nStart == 0)
        return false;
    const CString under = "c.sCode LIKE " + CMqCwDB::SQLLikePrefix(code.c_str());
    CString sql;
    sql.Format("SELECT SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END) FROM RegSub s JOIN RegMain m ON "
               "m.lTieId = s.lTieId JOIN Code c ON c.lId = s.lCodeId WHERE %s AND m.byPeroid <= %d AND %s AND "
               "COALESCE(s.byFlag, 0) <> 6",
               mx::books::CBookData::MovementHeader("m").GetString(), nPeriod, under.GetString());
    double movement = 0;
    {
        CCells c(pDB);
        if (c.Read(sql) && c.Rows() > 0)
            movement = c.Number(0, 0);
    }
    {
        CCells c(pDB);
        if (c.Read("SELECT c.bDirect FROM Code c WHERE " + under + " ORDER BY c.sCode") && c.Rows() > 0 &&
            std::atoi(c.Cell(0, 0)) == 0)
            movement = -movement;
    }
    double opening = 0;
    {
        CString q;
        q.Format("SELECT a.mBegin FROM AccSum a JOIN Code c ON a.lCodeId = c.lId WHERE a.byPeroid = %d AND c.sCode = %s",
                 nStart, CMqCwDB::SQLQuote(code.c_str()).GetString());
        CCells c(pDB);
        if (c.Read(q) && c.Rows() > 0)
            opening = c.Number(0, 0);
    }
    value = opening + movement;
    return true;
}

// What ZC reads of the book, kept for one recalculation: the start month;
// the chart in the engine's code order (codes with ASCII letters folded, as
// the engines' LIKE and = compare them; sides) with each account's posted
// movement by period, summed exactly; the start month's openings by folded
// code. Read when a cell first needs them, in four queries whatever the
// number of cells.
struct CZcAccount
{
    std::string strFolded;
    bool bCredit = false;
    std::vector<std::pair<int, std::int64_t>> net;  // period, signed ten-thousandths
};
struct CZcBook
{
    bool bStart = false;
    int nStart = 0;
    bool bRead = false, bFailed = false;
    std::vector<CZcAccount> chart;
    std::map<std::string, double> openings;
};
std::unique_ptr<CZcBook> g_pZc;

bool ReadZcBook(CMqCwDB* pDB, int nStart, CZcBook& book)
{
    std::unordered_map<LONG, std::size_t> byId;
    {
        CCells c(pDB);
        if (!c.Read("SELECT c.lId, c.sCode, c.bDirect FROM Code c ORDER BY c.sCode"))
            return false;
        for (int r = 0; r < c.Rows(); ++r) {
            CZcAccount a;
            a.strFolded = Folded(c.Cell(r, 1));
            a.bCredit = std::atoi(c.Cell(r, 2)) == 0;
            byId.emplace(static_cast<LONG>(std::atol(c.Cell(r, 0))), book.chart.size());
            book.chart.push_back(std::move(a));
        }
    }
    mx::books::CLineSumFilter f;
    f.bByPeriod = true;
    f.bMoneyOnly = true;
    f.strWhere = "COALESCE(s.byFlag, 0) <> 6";
    std::vector<mx::books::CBookLineSum> sums;
    if (!mx::books::CBookData(pDB).LineSums(f, sums))
        return false;
    for (const mx::books::CBookLineSum& l : sums) {
        const auto it = byId.find(l.lCodeId);
        if (it == byId.end())
            continue;  // a line of no account of the chart counts nowhere
        book.chart[it->second].net.emplace_back(l.nPeriod, l.bDebit ? l.mMoney.int64 : -l.mMoney.int64);
    }
    mx::books::CSumFilter o;
    o.nFirst = o.nLast = nStart;
    std::vector<mx::books::CBookSum> rows;
    if (!mx::books::CBookData(pDB).Sums(o, rows))
        return false;
    for (const mx::books::CBookSum& r : rows) {
        const auto it = byId.find(r.lCodeId);
        if (it != byId.end())
            book.openings.emplace(book.chart[it->second].strFolded, mx::CMoney::FromUnits(r.begin.mMoney.int64).ToDouble());
    }
    return true;
}

// ZC's balance from the kept reads (read on the first cell of the
// recalculation); the cell's own queries when the book could not be read.
bool ZcKept(CMqCwDB* pDB, const std::string& code, int nPeriod, double& value)
{
    if (!g_pZc)
        g_pZc = std::make_unique<CZcBook>();
    CZcBook& book = *g_pZc;
    if (!book.bStart)
        book.bStart = StartMonth(pDB, book.nStart);
    if (book.nStart == 0)
        return false;
    if (!book.bRead && !book.bFailed) {
        CZcBook read;
        if (ReadZcBook(pDB, book.nStart, read)) {
            book.chart = std::move(read.chart);
            book.openings = std::move(read.openings);
            book.bRead = true;
        } else {
            book.bFailed = true;
        }
    }
    if (!book.bRead)
        return ZcRead(pDB, code, nPeriod, value);
    const std::string key = Folded(code);
    const CZcAccount* pFirst = nullptr;
    std::int64_t net = 0;
    for (const CZcAccount& a : book.chart) {
        if (a.strFolded.compare(0, key.size(), key) != 0)
            continue;
        if (!pFirst)
            pFirst = &a;
        for (const auto& [nLinePeriod, n] : a.net)
            if (nLinePeriod <= nPeriod)
                net += n;
    }
    double movement = mx::CMoney::FromUnits(net).ToDouble();
    if (pFirst && pFirst->bCredit)
        movement = -movement;
    const auto it = book.openings.find(key);
    value = (it != book.openings.end() ? it->second : 0) + movement;
    return true;
}

// A day of XJLL: "MM-DD" of the report year, or a full "YYYY-MM-DD" taken
// as it stands. False for a text that is no day.
bool ReportDay(const std::string& text, int nYear, COleDateTime& out)
{
    const std::size_t dash = text.find('-');
    std::string full = text;
    if (dash == std::string::npos || dash < 4)
        full = std::to_string(nYear) + "-" + text;
    return out.ParseDateTime(full.c_str(), VAR_DATEVALUEONLY) && out.GetStatus() == COleDateTime::valid;
}

// One voucher table's cash-flow amounts between two days for one item, as
// the engine adds them (XJLL's read of one cell).
double CashRead(CMqCwDB* pDB, const char* pszTable, const char* pszColumn, const std::string& item,
                const COleDateTime& from, const COleDateTime& after)
{
    CString sql;
    sql.Format("SELECT SUM(i.%s) FROM %s m JOIN IoCashTable i ON m.lRegId = i.lRegId AND m.sSign = i.sSign AND "
               "m.byPeroid = i.lPeroid WHERE m.dtBill >= '%s' AND m.dtBill < '%s' AND i.%s <> 0 AND i.sItemCode = %s "
               "AND %s",
               pszColumn, pszTable, mx::DateLiteral(from).GetString(), mx::DateLiteral(after).GetString(), pszColumn,
               CMqCwDB::SQLQuote(item.c_str()).GetString(), mx::books::CBookData::MovementHeader("m").GetString());
    CCells c(pDB);
    return c.Read(sql) && c.Rows() > 0 ? c.Number(0, 0) : 0;
}

// What XJLL reads, kept for one recalculation: each voucher table's
// cash-flow amounts by item (ASCII letters folded, as the engines' =
// compares them) and voucher date, summed exactly; a table is read when a
// cell first needs it, in one query whatever the number of cells.
struct CCashDay
{
    COleDateTime dtBill;
    std::int64_t debit = 0, credit = 0;  // ten-thousandths
};
struct CCashTable
{
    bool bRead = false, bFailed = false;
    std::map<std::string, std::vector<CCashDay>> items;
};
struct CCashBook
{
    CCashTable posted, unposted;
};
std::unique_ptr<CCashBook> g_pCash;

bool ReadCashTable(CMqCwDB* pDB, const char* pszTable, CCashTable& out)
{
    CString sql;
    sql.Format("SELECT i.sItemCode, m.dtBill, %s, %s FROM %s m JOIN IoCashTable i ON m.lRegId = i.lRegId AND m.sSign = "
               "i.sSign AND m.byPeroid = i.lPeroid WHERE %s GROUP BY i.sItemCode, m.dtBill",
               sqldialect::MoneySum("i.mDebet").c_str(), sqldialect::MoneySum("i.mCredit").c_str(), pszTable,
               mx::books::CBookData::MovementHeader("m").GetString());
    CCells c(pDB);
    if (!c.Read(sql))
        return false;
    for (int r = 0; r < c.Rows(); ++r) {
        CCashDay d;
        // A date the parser does not take is left to the engine's own
        // comparison: the cells then read one by one.
        if (!d.dtBill.ParseDateTime(c.Cell(r, 1)) || d.dtBill.GetStatus() != COleDateTime::valid)
            return false;
        d.debit = std::strtoll(c.Cell(r, 2), nullptr, 10);
        d.credit = std::strtoll(c.Cell(r, 3), nullptr, 10);
        out.items[Folded(c.Cell(r, 0))].push_back(d);
    }
    return true;
}

// One table's amounts for a cell from the kept reads; false when the table
// could not be read (the cell then reads its own).
bool CashKept(CMqCwDB* pDB, bool bPosted, bool bDebit, const std::string& item, const COleDateTime& from,
              const COleDateTime& after, double& part)
{
    if (!g_pCash)
        g_pCash = std::make_unique<CCashBook>();
    CCashTable& t = bPosted ? g_pCash->posted : g_pCash->unposted;
    if (!t.bRead && !t.bFailed) {
        CCashTable read;
        if (ReadCashTable(pDB, bPosted ? "RegMain" : "UnregMain", read)) {
            t.items = std::move(read.items);
            t.bRead = true;
        } else {
            t.bFailed = true;
        }
    }
    if (!t.bRead)
        return false;
    std::int64_t sum = 0;
    const auto it = t.items.find(Folded(item));
    if (it != t.items.end())
        for (const CCashDay& d : it->second)
            if (d.dtBill >= from && d.dtBill < after)
                sum += bDebit ? d.debit : d.credit;
    part = mx::CMoney::FromUnits(sum).ToDouble();
    return true;
}

}  // namespace

void ForgetVoucherReads()
{
    g_pZc.reset();
    g_pCash.reset();
}

LONG ZcFunction(VARIANT* pResult, void*, LONG nArgs, VARIANT* pArgs)
{
    if (!CheckLedgerArgs(pResult, nArgs, pArgs, 2))
        return 0;
    const int nPeriod = ZcPeriod(ConvertPeriod(pArgs[1]));
    if (nPeriod == 0)
        return 0;
    CFuncDB db;
    if (!db.Ok())
        return 0;
    CMqCwDB* pDB = db.operator->();
    const std::string code = Text(pArgs[0]);
    double value = 0;
    if (!(InRecalc() ? ZcKept(pDB, code, nPeriod, value) : ZcRead(pDB, code, nPeriod, value)))
        return 0;
    SetNumber(pResult, value);
    return 0;
}

LONG XjllFunction(VARIANT* pResult, void*, LONG nArgs, VARIANT* pArgs)
{
    if (nArgs < 5) {
        SetError(pResult);
        return 0;
    }
    const int nYear = IniDate("Year");
    for (int i = 0; i < 5; ++i)
        if (!IsText(pArgs[i])) {
            SetTypeError(pResult);
            return 0;
        }
    COleDateTime from, to;
    if (!ReportDay(Text(pArgs[0]), nYear, from) || !ReportDay(Text(pArgs[1]), nYear, to))
        return 0;
    EDirection dir = EDirection::None;
    if (!MapDirection(Text(pArgs[2]), dir) || dir == EDirection::None)
        return 0;
    const char* pszColumn = dir == EDirection::Debit ? "mDebet" : "mCredit";
    CString flag(Text(pArgs[4]).c_str());
    flag.MakeUpper();
    if (!flag.IsEmpty() && flag != "Y")
        return 0;
    CFuncDB db;
    if (!db.Ok())
        return 0;

    // Both days are whole: the end day counts up to its last moment.
    const COleDateTime after = to + COleDateTimeSpan(1, 0, 0, 0);
    const std::string item = Text(pArgs[3]);
    double sum = 0;
    for (const bool bPosted : {false, true}) {
        if (!bPosted && flag.IsEmpty())
            continue;
        double part = 0;
        if (!InRecalc() || !CashKept(db.operator->(), bPosted, dir == EDirection::Debit, item, from, after, part))
            part = CashRead(db.operator->(), bPosted ? "RegMain" : "UnregMain", pszColumn, item, from, after);
        sum += part;
    }
    SetNumber(pResult, sum);
    return 0;
}

}  // namespace sheetfuncs
