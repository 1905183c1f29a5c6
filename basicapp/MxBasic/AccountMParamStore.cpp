// The parameter sheet's checks and its save into both zAccountM rows.
#include "AccountMParamStore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwTrans.h"
#include "MxERPLogin.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"

namespace mxbasic {

namespace {

// The tables whose rows fix the start period.
const char* const kBookingTables[] = {"RegMain", "UnregMain", "Cheque", "AccSum", "AssAcc", "RecpBank", "RecpEnter"};

// Empty or non-numeric text counts as 0, which lets CheckLevels add up unused levels without a
// special case.
int Number(const std::string& s) { return std::atoi(s.c_str()); }

// Levels are contiguous when no filled level follows an empty one; the
// total of their values lies in 1..max.
const char* CheckLevels(const std::string* levels, int n, int max, const char* gap, const char* range)
{
    // 4, 2, 2 and three empty levels add up to 8 and pass; 4, empty, 2 returns the gap text. All
    // levels empty pass the gap test but add up to 0 and return the range text.
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && !levels[i].empty() && levels[i - 1].empty())
            return gap;
        sum += Number(levels[i]);
    }
    return sum < 1 || sum > max ? range : nullptr;
}

template <std::size_t N>
void Put(char (&field)[N], const std::string& text)
{
    // N comes from the field's own array size, so longer text is cut to N - 1 bytes and always
    // terminated.
    std::snprintf(field, N, "%s", text.c_str());
}

std::string Joined(const std::string* levels, int n)
{
    // Levels 4, 2, 2 become "422". The pages read this back one character per level, so it only
    // works while each level is a single digit, as their one-character boxes ensure.
    std::string out;
    for (int i = 0; i < n; ++i)
        out += levels[i];
    return out;
}

// What the save changes in the year database, read before it writes.
struct CYearState
{
    _zAccountMInfo row{};
    LONG lMasterId = -1;  // the supervisor's Users row (lUserId), -1 without one
    std::string sMaster;
    CMqCwRows periods;  // byPeroid, bConclude
};

bool ReadRow(const char* db, LONG lAccountId, _zAccountMInfo& out)
{
    _zAccountMInfo* row = nullptr;
    const bool ok = g_pDB->DBSelect(db) && g_pDB->zAccountM_GetInfo(row, lAccountId) == 0 && row;
    if (ok)
        out = *row;
    g_pDB->zAccountM_ReleaseAllBuffer();
    return ok;
}

// The year's row, name and period marks as the transaction writes them.
bool WriteYear(CMqCwTrans& t, _zAccountMInfo row, const CYearState& st, const std::string& master,
               const CMqCwRows* periods, int nStartPeriod)
{
    // The row is taken by value because the edit call wants a non-const pointer. Each step reports
    // to the transaction, and the rights call is skipped, with -1 recorded, once an earlier step
    // has failed.
    t.Check(g_pDB->zAccountM_Edit(&row));
    // The supervisor's name by the gateway's rights call (the year's Users
    // rows are written by its calls only).
    if (st.lMasterId >= 0 && master != st.sMaster)
        t.Check(t.Ok() ? MxRightsWrite(t.Connection(), RIGHTS_YEAR_OPERATOR_EDIT, {std::to_string(st.lMasterId), master})
                       : -1);
    char sql[160];
    // Two ways to set the marks: given rows are written back one by one, which the restore uses;
    // otherwise start period 3 clears all marks and then concludes periods 1 and 2. A start period
    // of 0 leaves them alone.
    if (periods) {
        for (const auto& p : *periods) {
            std::snprintf(sql, sizeof sql, "UPDATE zPeroid SET bConclude = %d WHERE byPeroid = %d", Number(p[1]),
                          Number(p[0]));
            t.Exec(sql);
        }
    } else if (nStartPeriod > 0) {
        std::snprintf(sql, sizeof sql, "UPDATE zPeroid SET bConclude = 0;\r\nUPDATE zPeroid SET bConclude = 1 WHERE byPeroid < %d;\r\n",
                      nStartPeriod);
        t.Exec(sql);
    }
    return t.Commit();
}

CString Failure(const CMqCwTrans& t) { return "保存帐套参数失败！\n" + t.ErrorOr("数据库写入失败"); }

}  // namespace

const char* CheckCodeSchemes(const CCodeSchemes& s)
{
    // The first failing rule wins. The texts are literals, so the caller may keep the pointer;
    // null means accepted.
    if (const char* m = CheckLevels(s.account, 6, 15, "科目编码定义必须连续", "科目编码长度必须在1~15之间"))
        return m;
    if (const char* m = CheckLevels(s.dept, 5, 10, "部门编码定义必须连续", "部门编码长度必须在1~10之间"))
        return m;
    if (s.person.empty())
        return "个人编码长度不能为空";
    if (Number(s.person) < 1 || Number(s.person) > 10)
        return "个人编码长度必须在1~10之间";
    return nullptr;
}

int LockedAccountLevels(int nMaxGrade) { return nMaxGrade >= 1 && nMaxGrade <= 6 ? nMaxGrade : 0; }

int LockedDeptLevels(int nMaxLength, const std::string dept[5])
{
    // Looks for the level at which the running total meets the longest code: lengths 2, 2, 3 and a
    // longest code of 7 give 3. A length that ends on no level boundary gives 0, so nothing is
    // locked.
    int sum = 0;
    for (int i = 0; i < 5; ++i) {
        sum += Number(dept[i]);
        if (sum == nMaxLength)
            return i + 1;
    }
    return 0;
}

void ApplyParams(const CParamValues& v, _zAccountMInfo& row)
{
    // Overwrites only what the sheet edits. Other fields, such as byTrade and sAccPath, keep the
    // row's values, so the row passed in must have been read first.
    row.byAmtDec = v.byNumDec;
    row.byPriceDec = v.byPriceDec;
    row.bDateOrder = v.bDateOrder;
    row.bDeficit = v.bDeficit;
    row.bPlanCtrl = v.bPlanCtrl;
    row.bFormPrint = v.bPrePrint;
    row.bVoice = v.bVoice;
    row.bPrintName = v.bFootName;
    row.bForeign = v.bForeign;
    row.bFloatRate = v.nExchMode;
    row.bByYear = v.nOutOrder;
    row.dtBegin = COleDateTime(v.nYear, v.nPeriod, 1, 0, 0, 0).m_dt;
    Put(row.sAccName, v.sAccName);
    Put(row.sUnitName, v.sUnitName);
    Put(row.sGrade, Joined(v.schemes.account, 6));
    Put(row.sMoneyId, v.sMoneyId);
    Put(row.sMoneyName, v.sMoneyName);
    Put(row.sDept, Joined(v.schemes.dept, 5));
    row.lPerson = Number(v.schemes.person);
}

bool YearHoldsBookings(const char* lpszYearDb)
{
    if (!g_pDB || !lpszYearDb || !g_pDB->DBSelect(lpszYearDb))
        return false;
    for (const char* table : kBookingTables) {
        char sql[64];
        std::snprintf(sql, sizeof sql, "SELECT lId FROM %s LIMIT 1", table);
        CMqCwRows rows;
        if (MqCwQueryRows(g_pDB, sql, rows) && !rows.empty())
            return true;
    }
    return false;
}

CString SaveParams(const CParamValues& v, const char* lpszSetDb, const char* lpszYearDb, LONG lAccountId)
{
    CYearState before;
    _zAccountMInfo setRow{};
    // Both rows are read before anything is written, so a failed read leaves both databases
    // unchanged.
    if (!ReadRow(lpszYearDb, lAccountId, before.row) || !ReadRow(lpszSetDb, lAccountId, setRow))
        return "保存帐套参数失败！\n没有读到帐套的参数。";
    const bool bookings = YearHoldsBookings(lpszYearDb);
    {
        g_pDB->DBSelect(lpszYearDb);
        std::vector<std::string> master;
        bool found = false;
        if (MqCwQueryRow(g_pDB, "SELECT lUserId, sUserName FROM Users WHERE bMaster = 1 ORDER BY lId", master, &found) &&
            found && master.size() >= 2) {
            before.lMasterId = master[0].empty() ? -1 : std::atoi(master[0].c_str());  // a NULL id: none
            before.sMaster = master[1];
        }
        MqCwQueryRows(g_pDB, "SELECT byPeroid, bConclude FROM zPeroid ORDER BY byPeroid", before.periods);
    }

    _zAccountMInfo yearRow = before.row;
    ApplyParams(v, yearRow);
    {
        g_pDB->DBSelect(lpszYearDb);
        CMqCwTrans t(g_pDB, lpszYearDb, "AccountMParam");
        // The year is committed on its own before the settings row is touched. With bookings
        // present the start period is passed as 0, so the period marks stay as they are.
        if (!WriteYear(t, yearRow, before, v.sMaster, nullptr, bookings ? 0 : v.nPeriod))
            return Failure(t);
    }
    ApplyParams(v, setRow);
    g_pDB->DBSelect(lpszSetDb);
    CMqCwTrans s(g_pDB, lpszSetDb, "AccountMParam");
    s.Check(g_pDB->zAccountM_Edit(&setRow));
    if (s.Commit())
        return "";
    // Built before the restore starts, so the first cause stays at the head of the message even if
    // the restore fails as well.
    CString error = Failure(s);
    // The year's row goes back to what it was, so that both rows still agree.
    g_pDB->DBSelect(lpszYearDb);
    CMqCwTrans back(g_pDB, lpszYearDb, "AccountMParamBack");
    CYearState now = before;
    // WriteYear writes the name only when it differs from the state it is given. That state must
    // therefore hold the name just saved, or the old name would look unchanged and not be put
    // back.
    now.sMaster = v.sMaster;
    if (!WriteYear(back, before.row, now, before.sMaster, &before.periods, 0))
        error += "\n年度帐套的参数未能恢复：" + back.ErrorOr("数据库写入失败");
    return error;
}

}  // namespace mxbasic
