// The account-set parameters apart from their window: the checks of the code
// schemes, the levels the stored data locks, and the save into the two
// zAccountM rows (year database first, then the settings database; a failed
// second write puts the year's row back as it was read).
#pragma once

#include <string>

#include "CString.h"
#include "MqCwRecords.h"

namespace mxbasic {

// The code schemes as the sheet's edits hold them: account levels 1 to 6,
// department levels 1 to 5 (one digit each, empty for none), the person
// code length.
struct CCodeSchemes
{
    std::string account[6];
    std::string dept[5];
    std::string person;
};

// The first refusal of the schemes, or null: levels must be contiguous, the
// account levels add up to 1..15 (Code.sCode holds 15 bytes), the
// department levels to 1..10, the person length 1..10. A level counts its
// decimal value; an empty text 0.
const char* CheckCodeSchemes(const CCodeSchemes& s);

// How many account levels from the first the chart's deepest grade locks
// (0 when it is outside 1..6).
int LockedAccountLevels(int nMaxGrade);
// How many department levels from the first the longest department code
// locks: the levels whose running sum of lengths equals it; 0 for none.
int LockedDeptLevels(int nMaxLength, const std::string dept[5]);

// What the sheet's four pages hold, written into both rows.
struct CParamValues
{
    BYTE byNumDec = 0, byPriceDec = 0;
    SHORT bDateOrder = 0, bDeficit = 0, bPlanCtrl = 0, bPrePrint = 0, bVoice = 0, bFootName = 0;
    SHORT bForeign = 0, nExchMode = 0, nOutOrder = 0;
    int nYear = 0, nPeriod = 1;
    std::string sAccName, sUnitName, sMoneyId, sMoneyName;
    CCodeSchemes schemes;
    std::string sMaster;  // the supervisor's name in the year database
};

// The page values over a stored row; sAccPath, byTrade and byPrintRows keep
// their stored values.
void ApplyParams(const CParamValues& v, _zAccountMInfo& row);

// The year database holds vouchers, cheques, balances or reconciliation rows
// (then its start period and period marks stay as they are).
bool YearHoldsBookings(const char* lpszYearDb);

// Saves the values of account set lAccountId: in the year database its
// zAccountM row, the supervisor's name and, while the year holds no
// bookings, the period marks (periods before the start period closed, the
// others open) in one transaction; then the settings database's row. When
// the settings write fails, the year's row, name and marks are put back from
// what was read before. "" when both are stored, else the error to show.
CString SaveParams(const CParamValues& v, const char* lpszSetDb, const char* lpszYearDb, LONG lAccountId);

}  // namespace mxbasic
