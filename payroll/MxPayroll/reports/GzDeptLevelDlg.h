// CGzDeptLevelDlg (341 "请选择部门范围"): the department levels the department
// wage summary shows, one check box per level of the wage set's code
// layout; the chosen levels as a mask (level 1 0x80 ... level 5 0x08).
#pragma once

#include "GzDialog.h"
#include "NControls.h"

enum : UINT {
    IDD_GZ_DEPTLEVEL = 341,
    IDC_GZ_DEPTLEVEL_1 = 2050,  // levels 2 to 5 follow
};

// The mask bit of level 1 to 5; 0 outside.
BYTE GzDeptLevelBit(int nLevel);

class CGzDeptLevelDlg : public CGzDialog
{
public:
    explicit CGzDeptLevelDlg(CWnd* pParent = nullptr);
    ~CGzDeptLevelDlg() override;

    int m_bLevel[5] = {TRUE, FALSE, FALSE, FALSE, FALSE};
    BYTE m_byLevelMask = 0;  // set on OK only

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CNButton m_btnLevel[5];  // bound to 2054 .. 2050
};
