// The wage table list CGzTableListDlg (dialog 301 "工资发放表"): the entry
// window of the fixed and conditional wage reports, opened by the main
// window's wage table command. Its view is a table with one row per entry:
// the entry's text, the choice dialogs that run first, what they hand over
// and the report window, looked up by the entry's text. The list also keeps
// the item names chosen for the report being opened (m_csaItemNames), which
// the conditional and change reports read through their owner.
//
// Adding a report: fill its row of the table in GzTableListDlg.cpp (the rows
// stand in the list's order, one per entry): `first` runs the choice dialogs
// and fills the hand-over (FALSE when the user cancelled one, so no report
// opens), `report` constructs the report window with no parent, gives it
// the hand-over and runs it modally. A row without hooks opens nothing.
#pragma once

#include <vector>

#include "CString.h"
#include "Controls.h"
#include "GzDialog.h"
#include "MxArray.h"

enum : UINT {
    IDD_GZ_TABLELIST = 301,
    IDC_GZ_TABLELIST = 2000,
    IDC_GZ_TABLELIST_VIEW = 2001,
    IDC_GZ_TABLELIST_EXIT = 2002,
};

class CGzTableListDlg;

// What the first dialogs of an entry hand to its report window.
struct GzTableHandOver
{
    BYTE byLevelMask = 0;            // the department level dialog's mask
    std::vector<LONG> deptIds;       // the chosen departments' ids
    std::vector<CString> deptNames;  // the chosen departments' names
    BOOL bAllDepts = FALSE;          // every department chosen
    BOOL bSubDepts = FALSE;          // with their sub-departments
    CString strDeptText;             // the department choice's text
    CString strCondition;            // "" or " and" + the additional condition
    CString strDescription;          // the condition as the user built it
};

// One entry of the wage table list.
struct GzTableEntry
{
    const char* lpszText;        // the list's entry
    const char* lpszFirst;       // the choice dialogs run first ("" none)
    const char* lpszHandedOver;  // what they hand over
    const char* lpszReport;      // the report window ("" none: the choice opens its own windows)
    BOOL(*first)
    (CGzTableListDlg& list, GzTableHandOver& handOver);  // nullptr: none
    INT_PTR(*report)
    (CGzTableListDlg& list, const GzTableHandOver& handOver);  // nullptr: none
};

// The entries in the list's order.
const std::vector<GzTableEntry>& GzTableEntries();
// The entry whose text is lpszText byte for byte; nullptr when none is.
const GzTableEntry* FindGzTableEntry(const char* lpszText);

class CGzTableListDlg : public CGzDialog
{
    DECLARE_DYNAMIC(CGzTableListDlg)
public:
    explicit CGzTableListDlg(CWnd* pParent = nullptr);
    ~CGzTableListDlg() override;

    // The wage items chosen for the report being opened, read by the report
    // windows through their owner.
    CStringArray m_csaItemNames;
    CString m_strSelected;
    CListBox m_list;

    // Views the selected entry: its first dialogs, then its report; the
    // focus goes back to the list.
    void OnView();
    // Replaces m_csaItemNames by names, in order.
    void TakeItemNames(const std::vector<CString>& names);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter views, as 查看 does.
    void OnOK() override;
    void OnExit();
    DECLARE_MESSAGE_MAP()
};

// The list's owner as the report windows find it: the wage table list that
// owns pWnd, nullptr when another window does.
CGzTableListDlg* OwningTableList(CWnd* pWnd);
