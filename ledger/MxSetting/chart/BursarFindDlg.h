// The find dialog "查找科目": one text, a code or a name, that the chart
// window then looks for.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"

class MX_API CBursarFindDlg : public CMxQueryDialog
{
public:
    enum { IDD = 941,
           IDC_FIND = 10331 };
    explicit CBursarFindDlg(CWnd* pParent = nullptr);
    CString m_strFind;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
