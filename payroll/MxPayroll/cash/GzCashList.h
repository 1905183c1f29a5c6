// The cash breakdown of the business month's net pay (F_12 of the persons
// not stopped) by denomination: the thirteen denominations and the
// selection mask, the greedy breakdown in cents, and the three tables the
// cash breakdown window shows (departments of a level, persons of a
// department, the withdrawal form), each as rows of texts and counts.
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

struct GzDenomination
{
    LONG lCents;
    const char* lpszTitle;  // column title
    UINT nCheckId;          // check box of the denomination dialog
    const char* lpszCheck;  // its text
};

// The thirteen denominations, 100 yuan first; order n uses mask bit 12 - n.
const std::vector<GzDenomination>& GzDenominations();
inline bool GzDenominationUsed(LONG mask, int order) { return (mask >> (12 - order)) & 1; }

// The counts of the selected denominations (in order, one per selected
// one) for an amount in cents; the cents left over in remainder.
std::vector<LONG> GzBreakDown(long long cents, LONG mask, long long& remainder);

// The month's mask: a month before the wage set's current month keeps its
// own (lSelectMoney of its GzMonthStatus row), any other the wage set's.
// FALSE when it cannot be read.
BOOL GzMonthCashMask(LONG& mask);

// One row of a table: its leading texts, the amount (when a value was
// found) and the counts of the selected denominations.
struct GzCashRow
{
    std::vector<CString> texts;
    bool bHas = false;
    long long cents = 0;
    std::vector<LONG> counts;
    bool bHighlight = false;  // a top-level department in level 全体
    bool bMoney = false;      // 金额合计数: the counts shown as their amounts
};

struct GzCashTable
{
    std::vector<CString> lead;    // titles of the leading columns
    bool bTotalFirst = false;     // the withdrawal form: 金额合计 before the counts
    std::vector<GzCashRow> rows;  // the closing rows included
    long long remainder = 0;      // cents the selected denominations could not make
};

// The departments of a level (0 全体) with their closing rows.
BOOL GzCashDeptTable(int level, LONG mask, GzCashTable& table);
// The persons of a department and below (0: every person of the wage set)
// with the closing rows.
BOOL GzCashPersonTable(LONG deptId, LONG mask, GzCashTable& table);
// The withdrawal form: the wage set's name and the breakdown of the total.
BOOL GzCashSlipTable(LONG mask, GzCashTable& table);
// "所选票面不能凑足金额，差额%.2f元未分配！" for a remainder, else "".
CString GzCashRemainderText(const GzCashTable& table);
