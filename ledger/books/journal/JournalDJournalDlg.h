// The journal window (日记帐, template 884): the books' row of the journal
// frame. One journal account at a time on the sheet: its opening, the voucher
// lines of the month or the day with their running balance, a 本日合计 after
// every day, 本月合计 and 本年累计; the account and book-format combos, print
// and preview through the sheet printer, output to a file, the range print
// set-up, and drill-downs to the voucher and to the general ledger. 退出 and
// the close box hide it.
#pragma once

#include "JournalWindow.h"
#include "MxExport.h"

struct CBookPrintRow;

class MX_API CJournalDJournalDlg : public CJournalWindow
{
public:
    enum { IDD = 884,
           IDC_SUBJECT_COMBO = 2296,
           IDC_AMOUNT = 2201,
           IDC_SUBJECT = 1006 };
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

    explicit CJournalDJournalDlg(CWnd* pParent = nullptr);

    // The frame's combos and last row under their names in this window.
    CComboBox& m_comboSubject = m_comboAccount;
    CComboBox& m_comboAmount = m_comboFormat;
    int& m_nLastRow = m_nRows;
};
