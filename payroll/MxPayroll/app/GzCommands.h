// The main window's fourteen commands as one table: the hot area's skin
// stem, its two keys, the right that guards it and its action. A row whose
// window another part of the payroll brings is greyed (no action) until that
// part fills it; the business date (F5, the status bar) is one more such
// action.
#pragma once

#include <functional>

#include "MqCwSetCatalogue.h"
#include "MxWinTypes.h"

class CGzMainDlg;

// What a command does; its result is the window's or box's result.
using GzCommandAction = std::function<INT_PTR(CGzMainDlg&)>;

struct GzMainCommand
{
    UINT nIndex;
    const char* lpszStem;  // skin keys "BK_<stem>", "<stem>_X", "<stem>_Y"
    UINT nKey, nPadKey;    // main keyboard and number pad (0: none)
    int nRight;            // EPayrollRight checked around it, -1 none
    const char* lpszName;
    GzCommandAction action;  // empty: greyed
};

enum : UINT {
    kGzCmdSettings = 0,
    kGzCmdPersons,
    kGzCmdProcess,
    kGzCmdTax,
    kGzCmdAllocation,
    kGzCmdAnalysis,
    kGzCmdPaySheets,
    kGzCmdBank,
    kGzCmdCash,
    kGzCmdMonthEnd,
    kGzCmdHelp,
    kGzCmdWageSet,
    kGzCmdExit,
    kGzCmdAbout,
    kGzCmdCount
};

// The row of a command, NULL for another index.
const GzMainCommand* FindGzMainCommand(UINT nIndex);
// The row whose key (either) is nVirtKey, NULL when none is.
const GzMainCommand* FindGzMainCommandByKey(UINT nVirtKey);
// Fills (or, with an empty action, greys) a row; answers the action before.
GzCommandAction SetGzMainCommandAction(UINT nIndex, GzCommandAction action);

// The business date window (F5 in the main window, a click on the status
// bar's business period); greyed while empty. Answers the window's result,
// or 0 when there is none.
using GzBusinessDateAction = std::function<INT_PTR()>;
GzBusinessDateAction SetGzBusinessDateAction(GzBusinessDateAction action);
INT_PTR RunBusinessDate();
