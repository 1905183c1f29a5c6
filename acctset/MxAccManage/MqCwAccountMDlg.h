// CMqCwAccountMDlg, the account-set maintenance navigator: a navigator
// without a face. In both start modes of the shell its initialisation runs
// the roll-back command "恢复记帐前状态" (right 36, then CRstFormerDlg) and
// ends with IDCANCEL before the window is shown. The shell's desktop
// command 32780 runs it through the exported entry MxRunAccManageNavigator.
#pragma once

#include "MxExport.h"
#include "NavigatorDlg.h"

class MX_API CMqCwAccountMDlg : public CNavigatorDlg
{
public:
    enum { IDD = 1170,
           ID_RSTFORMER = 4465,
           kBackground = 170 };
    explicit CMqCwAccountMDlg(CWnd* pParent = nullptr);
    ~CMqCwAccountMDlg() override;

    void OnMxAccManageRstFormer();

protected:
    BOOL OnInitDialog() override;
};

// The shell's entry for command 32780: runs the navigator modally, no parent.
MX_EXTERN_C INT_PTR MxRunAccManageNavigator();
