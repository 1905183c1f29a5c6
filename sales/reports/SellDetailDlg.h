// The itemised house-sales detail (房屋销售分项明细表, template 3010): the
// sales lines of the project, house and client chosen in the window's three
// lists, each line once with its payment mode, its amount in the column of
// its role and the house's status, and above them the statement of the
// houses shown (contract area, area difference, actual house price, unpaid
// balance). The summary's 明细 and the history open it with their row; its
// 过滤 shows one status for one recomputation.
#pragma once

#include <memory>

#include "MxExport.h"
#include "SellQueryDlg.h"
#include "SellReportWnd.h"

class MX_API CSellDetailDlg : public CSellReportWnd
{
public:
    enum { IDD = 3010,
           IDC_PROJ = 3035,
           IDC_FOUND = 3036,
           IDC_CLIENT = 3037,
           IDC_AREA = 3038,
           IDC_DIFF = 3039,
           IDC_ACTUAL = 3040,
           IDC_UNPAID = 3041 };
    explicit CSellDetailDlg(CWnd* pParent = nullptr);
    ~CSellDetailDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    // The remembered conditions (set by the query or a drill-down).
    CString m_strProjName, m_strFoundId, m_strClientName, m_strFrom, m_strTo;
    BOOL m_bUnposted = FALSE;
    // The summary row's figures, shown when no house has lines.
    struct CFallback
    {
        double dArea = 0, dDiff = 0;
        mx::CMoney mActual, mUnpaid;
    } m_fallback;
    // The one-shot status filter (1-4; 0 none).
    LONG m_nStatus = 0;

    // The statement's four lines as shown.
    CString m_strStatement[4];

    void Recompute();
    void OnMenuVoucher();
    void OnMenuFilter();
    void OnMenuQueryAgain();
    void OnSelProject();
    void OnSelHouse();
    void OnSelClient();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Print(int nPreview) override;
    void OnGridDblClick(LONG lRow, LONG) override;
    DECLARE_MESSAGE_MAP()

private:
    CString Chosen(UINT nID) const;
    void FillHouses();
    void FillClients();
    sellm::CSellWhere Where() const;
    std::unique_ptr<CSellQueryDlg> m_pQuery;
    CComboBox m_comboProj, m_comboFound, m_comboClient;
    bool m_bPositioning = false;
};
