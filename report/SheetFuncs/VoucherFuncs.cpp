// The two functions over the voucher tables: ZC, an account's balance with
// its sub-accounts from the opening of the set's start month and the posted
// lines up to a period; XJLL, the amounts booked to one cash-flow item
// between two days of the report year. Vouchers count as the books count
// them (BookData's movement rule: not voided, not the opening voucher).
#include <cstdlib>
#include <cstring>
#include <string>

#include "BookData.h"
#include "OleDateTime.h"
#include "SheetFuncsInt.h"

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
int StartMonth(CMqCwDB* pDB)
{
    CCells c(pDB);
    if (!c.Read("SELECT dtBegin FROM zAccountM ORDER BY lId") || c.Rows() == 0)
        return 0;
    COleDateTime d;
    if (!d.ParseDateTime(c.Cell(0, 0)))
        return 0;
    return d.GetMonth();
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

}  // namespace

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
    const int nStart = StartMonth(pDB);
    if (nStart == 0)
        return 0;

    // The movement of the account and every account its code begins, on
    // the side of the first of them in code order (the account itself).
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
    SetNumber(pResult, opening + movement);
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
    double sum = 0;
    for (const char* pszTable : {"UnregMain", "RegMain"}) {
        if (std::strcmp(pszTable, "UnregMain") == 0 && flag.IsEmpty())
            continue;
        CString sql;
        sql.Format("SELECT SUM(i.%s) FROM %s m JOIN IoCashTable i ON m.lRegId = i.lRegId AND m.sSign = i.sSign AND "
                   "m.byPeroid = i.lPeroid WHERE m.dtBill >= '%s' AND m.dtBill < '%s' AND i.%s <> 0 AND i.sItemCode = %s "
                   "AND %s",
                   pszColumn, pszTable, mx::DateLiteral(from).GetString(), mx::DateLiteral(after).GetString(), pszColumn,
                   CMqCwDB::SQLQuote(Text(pArgs[3]).c_str()).GetString(),
                   mx::books::CBookData::MovementHeader("m").GetString());
        CCells c(db.operator->());
        if (c.Read(sql) && c.Rows() > 0)
            sum += c.Number(0, 0);
    }
    SetNumber(pResult, sum);
    return 0;
}

}  // namespace sheetfuncs
