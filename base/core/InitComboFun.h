// CInitComboFun: fills the combo boxes of the condition and entry dialogs
// (a dialog window and a control id) with accounts, project classes and
// items, persons, departments, units, unit classes, ledger formats and
// period ranges from the finance database, and preselects an entry given as
// text. All members are static; 1 when the combo was filled, 0 otherwise.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "MxWinUser.h"

class CUsefulCombox;

class MX_API CInitComboFun
{
public:
    CInitComboFun() = default;

    // Accounts meeting the condition: "code name" / "name(code)" (item data lId).
    static int InitCodeComb_1Blank(const char* dbName, const char* condition, HWND hDlg, UINT nID, CString select);
    static int InitCodeComb_2Sep(const char* dbName, const char* condition, HWND hDlg, UINT nID, CString select);
    // The accounts linked to project classes by the ProjCodes rows meeting
    // the condition, by lId: "code name".
    static int InitCodeComb_2Tab(const char* dbName, const char* condition, HWND hDlg, UINT nID, CString select);
    // Project classes "code name"; column definitions "title code".
    static int InitItemClassCombox(const char* dbName, const char* unused, HWND hDlg, UINT nID, CString select);
    static int InitPartNameCombox(const char* dbName, const char* unused, HWND hDlg, UINT nID, CString select);
    // The items of one project class, by lId.
    static int InitPartNameCombox(const char* dbName, HWND hDlg, UINT nID, CString classCode, CString select);
    // The persons of a department; selects the first whose name begins with
    // name (else the first, whose text name then takes) and reports its id.
    static int InitNameCombox(const char* dbName, LONG deptId, CString& name, HWND hDlg, UINT nID, LONG& personId);
    // Persons, departments and units that occur in auxiliary balances or
    // unposted voucher lines.
    static int InitNameCombox_3Tab(const char* dbName, LONG deptId, HWND hDlg, UINT nID, CString select,
                                   LONG& personId);
    static int InitDeptCombox(const char* dbName, const char* condition, HWND hDlg, UINT nID, CString select);
    static int InitDeptComb_3Tab(const char* dbName, HWND hDlg, UINT nID, CString select);
    static int InitUnitCombox(const char* dbName, const char* condition, HWND hDlg, UINT nID, CString select);
    static int InitUnitCombox_3Tab(const char* dbName, HWND hDlg, UINT nID, CString select);
    // Unit classes, then "其它".
    static int InitEnterClassCombox(const char* dbName, const char* unused, HWND hDlg, UINT nID, CString select);
    // The ledger formats one account allows (by its quantity unit and
    // currency), with the unit and currency texts for the dialog.
    static int InitAmountCombox(const char* dbName, HWND hDlg, UINT nID, CString codeText, int& flag,
                                CString& unitText, CString& currencyText, int& currencyValue, CString& format);
    // The four ledger formats.
    static int InitAmountCombox(HWND hDlg, UINT nID, CString& format);

    // The twelve periods of the year in start, those from startMonth on in
    // end; texts "%Y.%m", item data the month.
    static void InitMonthCombox(CUsefulCombox* start, CUsefulCombox* end, int year, int startMonth, int endMonth);
    // end refilled with the periods from fromMonth to December.
    static void MonthEdComboReset(CUsefulCombox* end, int year, int fromMonth, int selectMonth);
};

// Checks, right before a module uses a code picked earlier, that its row
// still exists in the current database: 1 (after telling the user) when it
// is gone, 0 when it exists. Callers stop on 1.
MX_API int CodeIsExist(CString code);
MX_API int CyrencyIsExist(LONG id);
MX_API int SignIsExist(CString sign);
MX_API int SettleIsExist(CString code);
