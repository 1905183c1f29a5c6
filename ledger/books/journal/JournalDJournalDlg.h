// The journal window (日记帐, template 884): a row of the book frame. One
// journal account at a time on the sheet: its opening, the voucher lines of
// the month or the day with their running balance, a 本日合计 after every day,
// 本月合计 and 本年累计; the account and book-format combos, print and preview
// through the sheet printer, output to a file, the range print set-up, and
// drill-downs to the voucher and to the general ledger. 退出 and the close
// box hide it.
#pragma once

#include "BookFrame.h"
#include "BookSheet.h"
#include "ControlHost.h"
#include "Controls.h"
#include "JournalFigures.h"
#include "MxExport.h"

class CJournalDQueryDlg;
struct CBookPrintRow;

class MX_API CJournalDJournalDlg : public CBookWindow
{
public:
    enum { IDD = 884,
           IDC_SUBJECT_COMBO = 2296,
           IDC_AMOUNT = 2201,
           IDC_FRAME = 8001,
           IDC_SUBJECT = 1006,
           IDC_DATELABEL = 1007,
           IDC_EXCH = 1008,
           IDC_TITLE = 1010,
           IDC_UNIT = 1011,
           IDC_SHEET = 3000,
           ID_SETUP = 50056,
           ID_JCERTIF = 50054,
           ID_JSUM = 50053 };
    // The sheet's columns.
    enum { kColDate = 1,
           kColNumber,
           kColSummary,
           kColOpposite,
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
           kColUnposted,
           kCols = 19 };

    static const CBookRow& BookRow();
    // The print row of a book format (the first format's when unknown).
    static const CBookPrintRow& PrintRow(const CString& strFormat);
    // The figures of one row on the journal's sheet: the line's rate, the
    // sides and the direction, the balance unit price of the opening and
    // total rows and the balance rate of the opening row.
    static void WriteFigures(mx::books::CBookSheet& sheet, LONG nRow, const mx::books::CJournalRow& r);

    explicit CJournalDJournalDlg(CWnd* pParent = nullptr);
    ~CJournalDJournalDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    CComboBox m_comboSubject;
    CComboBox m_comboAmount;
    CJournalDQueryDlg* m_pQueryDlg = nullptr;
    int m_nLastRow = 2;
    int m_nShownSubject = 0;
    CString m_strPeriod;
    CString m_strExchLabel;
    CString m_strUnitLabel;
    int m_nExchId = -1;
    // The figures last written to the sheet.
    mx::books::CJournal m_journal;

    int InitCodeCombox();
    void InitAmountCombox();
    int InitVcfTable();
    void DrawVcfHead(const CString& strFormat);
    CString CurrentFormat();
    CString CurrentCode();

    void OnMenuPrint() { PrintSheet(0); }
    void OnMenuPreview() { PrintSheet(1); }
    void OnMenuOutput();
    void OnMenuSetup();
    void OnMenuJcertif();
    void OnMenuJsum();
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
    void FillVcfTable(LONG lCodeId);
    void WriteRows();
    void PrintSheet(int nPreview);
    void EnableVoucher(LONG nRow);
};
