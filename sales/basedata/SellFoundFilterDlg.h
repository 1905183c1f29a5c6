// CSellFoundFilterDlg, the status filter of the itemised detail (过滤,
// template 3020): 正常状态, 过户（无资金往来）, 过户（有资金往来）, 退房 or
// 全部; index i filters status i + 1, index 4 nothing.
#pragma once

#include "MxDialog.h"
#include "MxExport.h"

class MX_API CSellFoundFilterDlg : public CMxQueryDialog
{
public:
    enum { IDD = 3020,
           IDC_FIRST = 3060 };
    explicit CSellFoundFilterDlg(CWnd* pParent = nullptr);
    ~CSellFoundFilterDlg() override;
    INT_PTR DoModal() override;
    int m_nIndex = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
