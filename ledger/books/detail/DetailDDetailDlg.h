// The detail ledger window (明细帐, template 882), a row of the book frame:
// one account and its sub-accounts over a period range, the opening, every
// voucher line with its running balance and a 本月合计 and 本年累计 after
// each month, in date or by-account order, unposted lines shaded. The
// account combo holds every account but cash and bank ones; the format
// combo only shows other columns of the same sheet. 凭证 opens the voucher
// inquiry at a line's voucher (ERight::VoucherQuery), 总帐 the general
// ledger at the account (ERight::GeneralLedgerQuery); 打印 and 预览 print the
// sheet as it shows it. Other windows drill in through the module's
// detail-ledger opener (ERight::DetailLedgerQuery).
#pragma once

#include "BookFrame.h"
#include "BookSheet.h"
#include "BooksShared.h"
#include "ControlHost.h"
#include "Controls.h"
#include "DetailLedgerFigures.h"
#include "MxExport.h"
#include "UsefulCombox.h"

class CDetailDQueryDlg;

class MX_API CDetailDDetailDlg : public CBookWindow
{
public:
    enum { IDD = 882,
           IDC_SUBJECT_COMBO = 2296,
           IDC_AMOUNT = 2201,
           IDC_FRAME = 8001,
           IDC_SUBJECT = 1006,
           IDC_DATE = 1007,
           IDC_EXCH = 1008,
           IDC_TITLE = 1010,
           IDC_UNIT = 1011,
           IDC_SHEET = 3000,
           ID_SETUP = 50056 };
    // The sheet's columns.
    enum { kColDate = 1,
           kColVoucher,
           kColAccount,
           kColSummary,
           kColPrice,
           kColRate,
           kColDebit,  // quantity, foreign, money
           kColCredit = 10,
           kColDirection = 13,
           kColBalQty,
           kColBalPrice,
           kColBalFgn,
           kColBalRate,
           kColBalance,
           kColMarker,
           kCols = 19 };

    static const CBookRow& BookRow();
    // The figures of one row on the detail ledger's sheet: a line's unit
    // price and rate, the sides and the direction, the balance unit price
    // and rate.
    static void WriteFigures(mx::books::CBookSheet& sheet, LONG nRow, const mx::books::CDetailLedgerRow& r);

    explicit CDetailDDetailDlg(CWnd* pParent = nullptr);
    ~CDetailDDetailDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    // A drill-down (ERight::DetailLedgerQuery checked first, with its
    // message): the window the shared pointer names, or a new one, shows the
    // account at its position in the account list over the months. NULL
    // when refused or not created.
    static CDetailDDetailDlg* ShowAccount(const mx::books::CDetailLedgerCall& call);

    CUsefulCombox m_comboSubject;
    CUsefulCombox m_comboAmount;
    CDetailDQueryDlg* m_pQueryDlg = nullptr;
    int m_nSubjectIndex = 0;
    int m_nStartMonth = 0;
    int m_nEndMonth = 0;
    BOOL m_bSortByCode = FALSE;
    BOOL m_bIncludeUnposted = FALSE;
    int m_nLastRow = 2;
    int m_nShownSubject = 0;
    CString m_strPeriod;
    CString m_strExchCaption;
    CString m_strUnitCaption;
    int m_nExchId = -1;
    // The figures last written to the sheet (row i at sheet row 3 + i).
    mx::books::CDetailLedger m_book;

    void DrawVcfHead(const CString& strFormat);
    int InitVcfTable();
    int InitCodeCombox(const char* pszDB, const char* pszFilter, UINT nID);
    void InitAmountCombox();
    int FillVcfTable(const char* pszDB, LONG lCodeId, const CString& strCode, BOOL bDirect);
    CString CurrentFormat();
    CString CurrentCode();
    // The figures row a sheet row shows; null for heads and rows past the book.
    const mx::books::CDetailLedgerRow* RowAt(LONG nRow) const;

    void OnMenuPrint() { PrintSheet(0); }
    void OnMenuPreview() { PrintSheet(1); }
    void OnMenuOutput();
    void OnMenuJcertif();
    void OnMenuJsum();
    void OnMenuSetup();
    void OnMenuFilter();
    void OnMenuAbout();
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
    void WriteRows();
    // m_strPeriod: the query's period texts, else the business year's months.
    void UpdatePeriodText();
    void PrintSheet(int nMode);
    void UpdateVoucherButton(LONG nRow);
};

namespace mx::books {
// Installs the detail ledger's opener and the voucher inquiry's drill-down
// hook (done when the module loads; callers that removed them put them back).
MX_API void InstallDetailLedger();
}  // namespace mx::books
