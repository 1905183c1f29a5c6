// The depreciation detail table CAssetsDeprDetailDlg (174,
// "固定资产折旧明细表") per asset type: value and depreciation of the month
// before and of the month, with the value increases and decreases of the
// month before, of one department or of all; and its conditions
// CAssetsDeprDetailQueryDlg (188, "折旧明细查询").
#pragma once

#include "AssetsReportFrame.h"
#include "AssetsReportIds.h"
#include "MxDialog.h"
#include "UsefulCombox.h"

enum : UINT {
    IDC_DQ_DEPT = 1084,
    IDC_DQ_PICK = 1018,
    IDC_DD_DEPTLABEL = 1083,
};

inline constexpr char kDeptNotFound[] = "部门不存在！";

class CAssetsDeprDetailQueryDlg : public CMxQueryDialog
{
public:
    explicit CAssetsDeprDetailQueryDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    int m_nPeriod = 0;  // 1-12
    CString m_strDept;  // code, empty for all
    CString m_strDeptName;
    CUsefulCombox m_period;
};

class CAssetsDeprDetailDlg : public CAssetsReportDlg
{
public:
    CAssetsDeprDetailDlg(int period, const CString& dept, const CString& deptName, CWnd* pParent = nullptr);
    void FillTable();

    CUsefulCombox m_period;
    int m_nPeriod;
    CString m_strDept, m_strDeptName;

protected:
    void Start() override;
    BOOL OnWindowCommand(UINT nId, UINT nCode) override;
};
