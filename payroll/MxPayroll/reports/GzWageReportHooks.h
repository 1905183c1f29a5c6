// The wage table list's hooks of the department summary, the signature
// sheet, the pay slip, the wage card and the two change reports: the choice
// dialogs they run first and the report windows, each run modally with no
// parent window object.
#pragma once

#include "GzTableListDlg.h"

BOOL GzDeptSumFirst(CGzTableListDlg& list, GzTableHandOver& handOver);
INT_PTR GzDeptSumReport(CGzTableListDlg& list, const GzTableHandOver& handOver);
BOOL GzSignTableFirst(CGzTableListDlg& list, GzTableHandOver& handOver);
INT_PTR GzSignTableReport(CGzTableListDlg& list, const GzTableHandOver& handOver);
BOOL GzWageSlipFirst(CGzTableListDlg& list, GzTableHandOver& handOver);
INT_PTR GzWageSlipReport(CGzTableListDlg& list, const GzTableHandOver& handOver);
BOOL GzWageCardFirst(CGzTableListDlg& list, GzTableHandOver& handOver);
BOOL GzChangeSumFirst(CGzTableListDlg& list, GzTableHandOver& handOver);
INT_PTR GzChangeSumReport(CGzTableListDlg& list, const GzTableHandOver& handOver);
BOOL GzChangeDetailFirst(CGzTableListDlg& list, GzTableHandOver& handOver);
INT_PTR GzChangeDetailReport(CGzTableListDlg& list, const GzTableHandOver& handOver);
