// The fixed-asset book's readers and the login-month rules.
#include "AssetsBook.h"

#include <cstdio>
#include <cstdlib>

#include "AssetsApp.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "MqCwQuery.h"

namespace assets {

// Reads single cells and month flags from the selected database and weighs them against the login
// month. CheckLoginPeriod gathers the four months, LoginPeriodVerdict picks the first matching
// rule without touching the database, and the message and any quit code follow from that verdict.
// The readers share the selection of g_pDB, so a reader that switches databases has to switch back
// before the next one runs.
std::string ReadCell(const CString& sql, bool& ok, bool& found)
{
    std::vector<std::string> row;
    ok = MqCwQueryRow(g_pDB, sql, row, &found);
    return found && !row.empty() ? row.front() : std::string();
}

int MonthOfDateText(const std::string& text)
{
    COleDateTime t;
    // The parse result and the status are both tested, so a month is taken only from a valid date;
    // 0 can then stand for no date, since real months start at 1.
    if (text.empty() || !t.ParseDateTime(text.c_str()) || t.GetStatus() != COleDateTime::valid)
        return 0;
    return t.GetMonth();
}

int AssetsStartMonth()
{
    bool ok = false, found = false;
    return MonthOfDateText(ReadCell("SELECT dStartDate FROM AS_AccInfo", ok, found));
}

int LedgerStartMonth(LONG lAccountId)
{
    CString sql;
    sql.Format("SELECT dtBegin FROM zAccountM WHERE lId=%d", static_cast<int>(lAccountId));
    bool ok = false, found = false;
    // zAccountM is read with the settings database selected; when its name is unset or the
    // selection fails, the query is skipped and the month is 0.
    const bool settings = g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName);
    const int month = settings ? MonthOfDateText(ReadCell(sql, ok, found)) : 0;
    // The year database is selected again whether or not the read worked, because AssetsStartMonth
    // and LastClosedMonth query whatever is current.
    if (g_lpszMqZwDBName)
        g_pDB->DBSelect(g_lpszMqZwDBName);
    return month;
}

int LastClosedMonth()
{
    std::vector<std::string> row;
    if (!MqCwQueryRow(g_pDB,
                      "SELECT  bMonth1, bMonth2, bMonth3, bMonth4, bMonth5, bMonth6, bMonth7, bMonth8, "
                      "bMonth9, bMonth10, bMonth11, bMonth12 FROM AS_Conclude",
                      row))
        return 0;
    int last = 0;
    // The scan runs from the last column down and stops at the first flag of 1, so gaps do not
    // matter: flags set for months 1, 2 and 4 give 4.
    for (int m = static_cast<int>(row.size()); m >= 1 && !last; --m)
        if (std::atoi(row[static_cast<size_t>(m - 1)].c_str()) == 1)
            last = m;
    return last;
}

namespace {

using mxbase::EPeriodCheck;

// With month 5 closed the first open month is 6; with none closed it is the book's start month.
int FirstOpen(const CPeriodFacts& f) { return f.nLastClosed > 0 ? f.nLastClosed + 1 : f.nAssetsStart; }

struct PeriodRule
{
    bool (*applies)(const CPeriodFacts& f);
    EPeriodCheck check;
    void (*say)(const CPeriodFacts& f, CString& text);
};

// The order carries meaning: the zero tests come first, so the later rules compare real months.
// With start 3 and month 5 closed, login 2 is refused by the third rule, 3 to 6 are allowed by the
// fourth, and 7 falls to the last, whose message names months 6 and 7.
const PeriodRule kRules[] = {
    {[](const CPeriodFacts& f) { return f.nLedgerStart == 0; }, EPeriodCheck::Stopped,
     [](const CPeriodFacts&, CString& t) { t = "财务帐套还没有启用！"; }},
    {[](const CPeriodFacts& f) { return f.nAssetsStart == 0; }, EPeriodCheck::Allowed, nullptr},
    {[](const CPeriodFacts& f) { return f.nLogin < f.nAssetsStart; }, EPeriodCheck::Refused,
     [](const CPeriodFacts& f, CString& t) {
         t.Format("本帐套启用月份是%d月，不能在启用月份之前登录！", f.nAssetsStart);
     }},
    {[](const CPeriodFacts& f) { return f.nLogin <= FirstOpen(f); }, EPeriodCheck::Allowed, nullptr},
    {[](const CPeriodFacts&) { return true; }, EPeriodCheck::Refused,
     [](const CPeriodFacts& f, CString& t) { t.Format("%d月份还没有结帐，不能在%d月份登录！", FirstOpen(f), f.nLogin); }},
};

}  // namespace

CPeriodVerdict LoginPeriodVerdict(const CPeriodFacts& facts)
{
    for (const PeriodRule& r : kRules)
        if (r.applies(facts)) {
            CPeriodVerdict v{r.check, CString()};
            if (r.say)
                r.say(facts, v.text);
            return v;
        }
    // The last rule applies to any facts, so the loop has returned before this point.
    return {EPeriodCheck::Allowed, CString()};
}

EPeriodCheck CheckLoginPeriod()
{
    CPeriodFacts f{};
    f.nLedgerStart = LedgerStartMonth(g_lAccountId);
    f.nAssetsStart = AssetsStartMonth();
    f.nLogin = g_tmLogonTime.wMonth;
    // Without a book the closing flags are not queried, as the second rule decides before they
    // would count.
    f.nLastClosed = f.nAssetsStart ? LastClosedMonth() : 0;
    const CPeriodVerdict v = LoginPeriodVerdict(f);
    if (!v.text.IsEmpty())
        AfxMessageBox(v.text, MB_OK);
    // Only a stop posts the quit code here; a refusal is just returned, and the caller decides
    // what follows.
    if (v.check == EPeriodCheck::Stopped)
        AssetsPostQuit(ASSETS_QUIT_REFUSED);
    return v.check;
}

}  // namespace assets
