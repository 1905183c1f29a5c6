// The project detail (房屋销售项目明细表, template 3013): the sales lines of
// the project and payment mode chosen in the window's two lists (or all),
// each line once, the amount in the column of its role; current houses
// only unless 包含历史信息 was asked. 查询 positions both lists on the names
// it returns.
#pragma once

#include <memory>

#include "MxExport.h"
#include "SellQueryDlg.h"
#include "SellReportWnd.h"

class MX_API CSellProjDetailDlg : public CSellReportWnd
{
public:
    enum { IDD = 3013,
           IDC_PROJ = 3035,
           IDC_PAY = 3036 };
    explicit CSellProjDetailDlg(CWnd* pParent = nullptr);
    ~CSellProjDetailDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    CString m_strProjName, m_strPayName, m_strFrom, m_strTo;
    BOOL m_bUnposted = FALSE, m_bHistory = FALSE;

    // Builds the condition from the lists and fills the grid; false (with
    // the message) when a list names a record that is gone.
    bool ApplyCombos();
    void OnMenuVoucher();
    void OnMenuQueryAgain();
    void OnSelCombo();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Print(int nPreview) override;
    void OnGridDblClick(LONG lRow, LONG) override;
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CSellQueryDlg> m_pQuery;
    CComboBox m_comboProj, m_comboPay;
};
