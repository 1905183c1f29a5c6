// The cash and bank account dialog "指定科目": chooses the first-level cash
// and bank accounts and marks them with their sub-accounts.
#pragma once

#include "MxDialog.h"
#include "MxExport.h"

class MX_API CAppointCodeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1007,
           IDC_CASH = 8132,
           IDC_BANK = 8133 };
    explicit CAppointCodeDlg(CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
