// The general ledger window (总帐, template 592): the first row of the book
// frame. One account at a time on the sheet: the opening row and per month
// 本月合计 and 本年累计 with the running balance; an account combo over the
// chosen accounts (or the whole chart after a drill-down), a book-format
// combo, print and preview through the three templates, output to a file,
// the three-column print set-up and the drill-down to the detail ledger.
// 退出 and the close box hide it; drill-downs show it again.
#pragma once

#include "BookFrame.h"
#include "ControlHost.h"
#include "Controls.h"
#include "GeneralLedgerFigures.h"
#include "MxArray.h"
#include "MxExport.h"

class CSumupDQueryDlg;

class MX_API CSumupDSumupDlg : public CBookWindow
{
public:
    enum { IDD = 592,
           IDC_CODE = 2296,
           IDC_AMOUNT = 2201,
           IDC_FRAME = 8001,
           IDC_SUBJECT = 1006,
           IDC_EXCH = 1008,
           IDC_TITLE = 1010,
           IDC_UNIT = 1011,
           IDC_SHEET = 3000,
           ID_SETUP = 50056 };
    // The sheet's columns.
    enum { kColDate = 1,
           kColNumber,
           kColSummary,
           kColDebit,
           kColCredit = 7,
           kColDirection = 10,
           kColBalance,
           kCols = 13 };

    static const CBookRow& BookRow();

    explicit CSumupDSumupDlg(CWnd* pParent = nullptr);
    ~CSumupDSumupDlg() override;

    // A drill-down from another window (ERight::GeneralLedgerQuery checked):
    // the ledger the shared pointer names, or a new one under the caller,
    // created under g_pDlgWnd when it has no window; it shows the account
    // (its position among all accounts by code) from period 1 of the
    // business year.
    // nUnReg < 0 leaves the unposted setting as it is; bAllCodes FALSE
    // leaves the account list as it is. NULL when refused or not created.
    static CSumupDSumupDlg* ShowAccount(CWnd* pCaller, const CString& strCode, int nUnReg, BOOL bAllCodes = TRUE);

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    CSumupDQueryDlg* m_pQueryDlg = nullptr;
    CStringArray m_arrCodes;
    int m_nLastRow = 2;
    int m_nCodeSel = 0;
    CString m_strExchCaption, m_strUnitCaption;
    BOOL m_bAllCodes = FALSE;
    int m_nFirstCode = 0;
    int m_nYear = 0;
    int m_nStartMonth = 1;
    BOOL m_bUnReg = FALSE;
    CComboBox m_cbCode, m_cbAmount;
    // The figures last written to the sheet.
    mx::books::CGeneralLedger m_ledger;

    int InitCodeCombox();
    void InitAmountCombox();
    // 0 when the account's id is not found (the sheet keeps its contents).
    int InitVcfTable();
    void DrawVcfHead(const CString& strFormat);
    CString CurrentFormat();
    CString CurrentCode();

    void OnMenuPrint() { PrintSheet(0); }
    void OnMenuPreview() { PrintSheet(1); }
    void OnMenuOutput();
    void OnMenuDetail();
    void OnMenuSetup();
    void OnSelchangeComboSubject();
    void OnSelchangeComboAmount();
    void OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnMouseMoveVcf1ctrlInfoitem(SHORT nButton, SHORT nShift, LONG x, LONG y);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    void OnPaint();
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    BOOL FillVcfTable(LONG lCodeId);
    void WriteRows();
    void PrintSheet(int nPreview);
};
