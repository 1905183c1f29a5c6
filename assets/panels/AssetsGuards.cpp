// The panel commands' checks.
#include "AssetsGuards.h"

#include <cstdlib>
#include <string>

#include "AssetsBook.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"

namespace assets {

namespace {

constexpr char kReadError[] = "数据库读取错误！";

// Midnight of the login day, so a date stored without a time for that same day does not count as
// later.
COleDateTime LoginDate() { return COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0); }

}  // namespace

// The start date must yield a month; zero from MonthOfDateText is taken as a book not yet set up.
CString GuardInitialised()
{
    bool ok = false, found = false;
    const std::string start = ReadCell("SELECT dStartDate FROM AS_AccInfo", ok, found);
    if (!ok)
        return kReadError;
    return MonthOfDateText(start) ? CString() : CString("请先初始化固定资产帐套！");
}

CString GuardMonthOpen(const char* text)
{
    CString sql;
    // The closed flags are one column per month, so the month becomes part of the column name:
    // March reads bMonth3.
    sql.Format("SELECT  bMonth%d FROM AS_Conclude", static_cast<int>(g_tmLogonTime.wMonth));
    bool ok = false, found = false;
    const std::string v = ReadCell(sql, ok, found);
    if (!ok)
        return kReadError;
    // A missing row counts as open, as does a zero flag.
    return found && std::atoi(v.c_str()) != 0 ? CString(text) : CString();
}

CString GuardCardOrder(const char* format)
{
    bool ok = false, found = false;
    const std::string latest = ReadCell("SELECT MAX(dInputDate) FROM AS_Cards", ok, found);
    if (!ok)
        return kReadError;
    COleDateTime t;
    // No cards, or a date that cannot be parsed, lets the command pass. With a login on 10 May and
    // a latest card of 12 May, the format receives 5 and 12, so it must take the month first and
    // then the day.
    if (latest.empty() || !t.ParseDateTime(latest.c_str()) || !(t > LoginDate()))
        return "";
    CString s;
    s.Format(format, t.GetMonth(), t.GetDay());
    return s;
}

CString GuardDepreciationDate()
{
    const int m = g_tmLogonTime.wMonth;
    CString sql;
    sql.Format("SELECT dblDepr%d FROM AS_DeprTransactions WHERE dblDepr%d != 0 ", m, m);
    bool ok = false, found = false;
    // Only whether a row exists matters here: without a nonzero amount this month there is no run
    // whose date could stand in the way.
    ReadCell(sql, ok, found);
    if (!ok)
        return kReadError;
    if (!found)
        return "";
    sql.Format("SELECT dDate FROM AS_DeprList WHERE iPeriod=%d ", m);
    const std::string date = ReadCell(sql, ok, found);
    if (!ok)
        return kReadError;
    COleDateTime t;
    // A run dated 20 March refuses a login on 15 March; one dated 15 March or earlier passes.
    if (date.empty() || !t.ParseDateTime(date.c_str()) || !(t > LoginDate()))
        return "";
    CString s;
    s.Format("不能在折旧日期(%04d-%02d-%02d)之前进行固定资产减少！", t.GetYear(), t.GetMonth(), t.GetDay());
    return s;
}

// Showing the box is part of the test, so guards can be chained with && and the chain stops after
// the first message.
bool Passes(const CString& refusal)
{
    if (refusal.IsEmpty())
        return true;
    AfxMessageBox(refusal, MB_OK);
    return false;
}

}  // namespace assets
