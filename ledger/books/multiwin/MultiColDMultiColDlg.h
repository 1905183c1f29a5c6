// The multi-column ledger window (多栏帐查询, dialog 885): one ledger for a
// range of months on the grid, its head written by the multi-column head
// writer and its rows by the figures engine's texts, so that the window's
// month totals and balances are the engine's. The ledger combo switches
// ledgers under the same conditions; print and preview report the grid,
// 输出 writes it to a file, 打印设置 opens the multi-column print dialog.
// Each query of the selector opens a new window, which deletes itself with
// its window. A row of the book frame with a grid in place of the sheet.
#pragma once

#include <utility>
#include <vector>

#include "BookFrame.h"
#include "CString.h"
#include "ControlHost.h"
#include "MultiColFigures.h"
#include "MxExport.h"
#include "MxGrid.h"
#include "UsefulCombox.h"

class CMultiColDQueryDlg;

class MX_API CMultiColDMultiColDlg : public CBookWindow
{
public:
    enum { IDD = 885,
           IDC_LEDGER = 8012,
           IDC_GRID = 8214,
           IDC_LABEL = 1006,
           IDC_DATE = 1007,
           IDC_TITLE = 1010 };
    static constexpr UINT kBackground = 192;
    static constexpr UINT kSetup = 50056;

    explicit CMultiColDMultiColDlg(CWnd* pParent = nullptr);
    ~CMultiColDMultiColDlg() override;
    static const CBookRow& BookRow();

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    // Fills the ledger combo from sql; 0 when no ledger was found (the
    // message shown), 1 otherwise (also when the database cannot be made
    // current; the combo then stays as it was).
    int FillMultiCombo(const char* db, const char* sql, UINT nId);
    // Lays out and fills the grid for the ledger at index of the ledger
    // table with the query's months; FALSE when it has no definition or
    // no columns (the grid stays as it was).
    BOOL LoadLedger(int nIndex);

    // Objects alive, for the check that closed windows leave none.
    static int LiveCount();
    // The windows alive, oldest first.
    static const std::vector<CMultiColDMultiColDlg*>& Windows();

    CUsefulCombox m_comboLedger;
    CMxGrid m_grid;
    CMultiColDQueryDlg* m_pQueryDlg = nullptr;
    mx::books::CMultiColFigures m_figures;
    CString m_strMonth;                                  // "%s-%s" of the first and last month
    CString m_strCurrent;                                // the combo item of the ledger shown
    std::vector<std::pair<CString, CString>> m_ledgers;  // name, account code
    int m_nFills = 0;                                    // grids built, for the re-query check
    int m_nFirstMonth = 1;

    void OnMenuPrint();
    void OnMenuPreview();
    void OnMenuOutput();
    void OnMenuSetup();
    void OnMenuQuery();
    void OnMenuJcertif();
    void OnMenuAbout();
    void OnSelchangeMulti();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    void OnPaint();
    void OnSelectCell(LONG nRow, LONG nCol);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void EnableVoucher(BOOL bEnable);
    void WriteHead();
    void WriteRows();
    void Print(int nPreview);
};
