// CSellFoundFilterDlg, the status filter of the itemised detail (过滤,
// template 3020): 正常状态, 过户（无资金往来）, 过户（有资金往来）, 退房 or
// 全部; index i filters status i + 1, index 4 nothing.
#pragma once

#include "MxDialog.h"
#include "MxExport.h"
#include "SellDialog.h"

class MX_API CSellFoundFilterDlg : public CSellDialog
{
public:
    enum { IDD = 3020,
           IDC_FIRST = 3060 };
    explicit CSellFoundFilterDlg(CWnd* pParent = nullptr);
    ~CSellFoundFilterDlg() override;
    int m_nIndex = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
