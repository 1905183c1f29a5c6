// The collections summary (房屋销售收款汇总表, template 3009) and the list of
// earlier and returned sales over the same template (CSellHistoryDlg): one
// row per house row with its contract figures and what was collected, from
// the per-house aggregation of the sales ledger. The summary keeps current
// houses (status 1) and filters its rows by the collected and unpaid
// bounds; its 明细, 历史, 退房 and 代收款项 open the itemised detail, the
// history, the returned houses and the collected-on-behalf lines.
#pragma once

#include <vector>

#include "MxExport.h"
#include "SellQueryDlg.h"
#include "SellReportWnd.h"

class MX_API CSellGatherDlg : public CSellReportWnd
{
public:
    enum { IDD = 3009 };
    explicit CSellGatherDlg(CWnd* pParent = nullptr);
    ~CSellGatherDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    CSellQueryDlg m_query;
    // The houses shown (the total row after them).
    std::vector<sellm::CSellHouse> m_houses;

    void FillGrid();
    // The itemised detail of a data row, modeless under the navigator with
    // the row's house, this query's dates and the row's figures; null on
    // another row.
    class CSellDetailDlg* OpenDetail(LONG lRow);
    void OnMenuDetail() { OpenDetail(m_grid.GetCurrentRow()); }
    void OnMenuHistory();
    void OnMenuReturned();

protected:
    void Print(int nPreview) override;
    void OnGridDblClick(LONG lRow, LONG lCol) override;
    void OnMenuQueryAgain();
    DECLARE_MESSAGE_MAP()

private:
    bool DataRow(LONG lRow) const;
};

class MX_API CSellHistoryDlg : public CSellReportWnd
{
public:
    enum { IDD = 3009 };
    explicit CSellHistoryDlg(CWnd* pParent = nullptr);
    ~CSellHistoryDlg() override;

    // Set before DoModal: 0 the history of one house, 1 the returned houses.
    int m_nMode = 0;
    CString m_strProjName, m_strFoundId;
    BOOL m_bUnposted = FALSE;
    std::vector<sellm::CSellHouse> m_houses;

    void FillGrid();
    void OnMenuDetail();

protected:
    BOOL OnInitDialog() override;
    void OnGridDblClick(LONG lRow, LONG lCol) override;
    DECLARE_MESSAGE_MAP()
};

// The cells of a house row in the summary's columns (0-11).
MX_API std::vector<CString> SellHouseCells(const sellm::CSellHouse& h);
// The summary's and the history's columns.
MX_API void SellHouseHeader(CSellReportWnd& w, bool bStatus);
