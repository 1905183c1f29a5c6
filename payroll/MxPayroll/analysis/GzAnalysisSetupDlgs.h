// The analyses' setup dialogs: the month range (134 "选择分析月份"), the
// months with one department (135 "选择分析月份和部门", the range's check
// after its own) and the staff summary's item and department (346
// "员工工资汇总表"). Every one: 2013 and Enter check and end with IDOK,
// 2006 cancels.
#pragma once

#include "Controls.h"
#include "GzDialog.h"
#include "NControls.h"

enum : UINT {
    IDD_GZ_MONTHRANGE = 134,
    IDD_GZ_MONTHDEPT = 135,
    IDD_GZ_STAFFSUMSETUP = 346,
    IDC_GZ_SETUP_FROM = 1024,
    IDC_GZ_SETUP_TO = 1025,
    IDC_GZ_SETUP_MONTHDEPT = 1017,
    IDC_GZ_SETUP_STAFFITEM = 1006,
    IDC_GZ_SETUP_STAFFDEPT = 1007,
    IDC_GZ_SETUP_OK = 2013,
    IDC_GZ_SETUP_CANCEL = 2006,
};

// The common part: 2013 runs OnOK, 2006 cancels.
class CGzSetupDlg : public CGzDialog
{
public:
    using CGzDialog::CGzDialog;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // An error box with the program's title; the control focused (its text
    // selected for an edit).
    void Refuse(LPCSTR lpszText, UINT nIcon, UINT nFocus);
};

class CGzMonthRangeDlg : public CGzSetupDlg
{
public:
    explicit CGzMonthRangeDlg(CWnd* pParent = nullptr);

    int m_nFromMonth = 0;
    int m_nToMonth = 0;

protected:
    CGzMonthRangeDlg(UINT nIDTemplate, CWnd* pParent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // The checks before the months' (none here); FALSE refuses.
    virtual BOOL CheckFirst() { return TRUE; }

    CNEdit m_edTo, m_edFrom;
};

class CGzMonthDeptDlg : public CGzMonthRangeDlg
{
public:
    explicit CGzMonthDeptDlg(CWnd* pParent = nullptr);

    CString m_strDept;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL CheckFirst() override;

    CNComboBox m_cbDept;
};

class CGzStaffSumSetupDlg : public CGzSetupDlg
{
public:
    explicit CGzStaffSumSetupDlg(CWnd* pParent = nullptr);

    CString m_strDept;
    CString m_strItem;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
