// The collected-on-behalf lines (代收款项信息): the list over the houses of a
// summary's condition (template 3021, offered after the summary prints) and
// the lines of one house and client (template 3016, from the summary's and
// the history's 代收款项 column), each line once with its sign, posted lines
// first; the detail opens a line's voucher.
#pragma once

#include "MxExport.h"
#include "SellReportWnd.h"

class MX_API CSellCollectedListDlg : public CSellReportWnd
{
public:
    enum { IDD = 3021 };
    explicit CSellCollectedListDlg(CWnd* pParent = nullptr);
    ~CSellCollectedListDlg() override;
    sellm::CSellWhere m_where;
    BOOL m_bUnposted = FALSE;
    void FillGrid();

protected:
    BOOL OnInitDialog() override;
};

class MX_API CSellCollectedHouseDlg : public CSellReportWnd
{
public:
    enum { IDD = 3016 };
    explicit CSellCollectedHouseDlg(CWnd* pParent = nullptr);
    ~CSellCollectedHouseDlg() override;
    CString m_strProjName, m_strFoundId, m_strClientName;
    BOOL m_bUnposted = FALSE;
    void FillGrid();
    void OnMenuVoucher();

protected:
    BOOL OnInitDialog() override;
    void OnGridDblClick(LONG lRow, LONG) override;
    DECLARE_MESSAGE_MAP()
};
