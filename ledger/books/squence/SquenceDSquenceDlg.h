// The chronological book window (序时帐, template 883): a row of the book
// frame. Every voucher line of the conditions in date and voucher-number
// order, one sheet row each, unposted lines shaded, then a debit and a
// credit total; print and preview through the sheet printer, output to a
// file, and the drill-down to the voucher of a line. Each navigator command
// opens a new window; closing it destroys it.
#pragma once

#include "BookFrame.h"
#include "ControlHost.h"
#include "Controls.h"
#include "MxExport.h"
#include "SquenceFigures.h"

class CSquenceDQueryDlg;
struct CBookPrintRow;

class MX_API CSquenceDSquenceDlg : public CBookWindow
{
public:
    enum { IDD = 883,
           IDC_DATELABEL = 1007,
           IDC_TITLE = 1010,
           IDC_FRAME = 8001,
           IDC_SHEET = 3000,
           ID_JCERTIF = 50054 };
    enum { kColDate = 1,
           kColNumber,
           kColCode,
           kColName,
           kColDigest,
           kColDirection,
           kColAmount,
           kColForeign,
           kColMoney,
           kColUnposted,
           kCols = 10 };

    static const CBookRow& BookRow();
    static const CBookPrintRow& PrintRow();

    explicit CSquenceDSquenceDlg(CWnd* pParent = nullptr);
    ~CSquenceDSquenceDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    CSquenceDQueryDlg* m_pQueryDlg = nullptr;
    CString m_strPeriod;
    int m_nRows = 0;  // the line rows written
    // The figures last written to the sheet.
    mx::books::CSquenceBook m_book;

    void OnMenuPrint() { PrintSheet(0); }
    void OnMenuPreview() { PrintSheet(1); }
    void OnMenuOutput();
    void OnMenuJcertif();
    void OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnMouseMoveVcf1ctrlInfoitem(SHORT nButton, SHORT nShift, LONG x, LONG y);

protected:
    void OnBookInit() override;
    void OnPaint();
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void FillVcfTable();
    void PrintSheet(int nMode);
    bool IsVoucherRow(LONG nRow);
};
