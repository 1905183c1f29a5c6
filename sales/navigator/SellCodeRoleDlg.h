// CSellCodeRoleDlg, the sales roles of accounts (科目销售属性, template
// 3024): every detail account of the chart (read through the book data
// layer) with three check columns, 收房款 (bS1), 代收款项 (bS2) and
// 合同印花税 (bS3); a double click on a check cell turns it over. OK writes
// the rows of the accounts that changed in one transaction: an account with
// a role has its SellMCode row, one without loses it. Voucher entry asks
// for the sales link of every account with a role.
#pragma once

#include <vector>

#include "ControlHost.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxGrid.h"
#include "SellDialog.h"

class MX_API CSellCodeRoleDlg : public CSellDialog
{
public:
    enum { IDD = 3024,
           IDC_GRID = 3025 };
    explicit CSellCodeRoleDlg(CWnd* pParent = nullptr);
    ~CSellCodeRoleDlg() override;

    struct CRow
    {
        LONG lId = 0;
        bool roles[3] = {};   // as read
        bool wanted[3] = {};  // as shown
    };
    std::vector<CRow> m_rows;
    CMxGrid m_grid;

    // Turns the role of a grid row over (col 2, 3 or 4).
    void Toggle(LONG lRow, LONG lCol);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDblClickGrid(LONG lFlags, LONG lRow, LONG lCol);
    DECLARE_EVENTSINK_MAP()
};
