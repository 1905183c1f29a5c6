// The daily report window (日报表, template 886): a row of the book frame.
// For one business day every account other than cash and bank accounts
// with voucher lines that day and its parents: 昨日余额, the day's debit and
// credit totals, 今日余额 and the line counts, a foreign-currency row after
// an account whose lines carry a foreign amount.
#pragma once

#include <vector>

#include "BookFrame.h"
#include "ControlHost.h"
#include "Controls.h"
#include "DailyReportFigures.h"
#include "MxExport.h"

class CDailyDQueryDlg;
struct CBookPrintRow;
struct CDailyQueryKind;

// What a daily report differs in: its book row (template, caption, right),
// the title it paints, its condition dialog and the accounts it lists.
struct CDailyKind
{
    const CBookRow* pRow;
    const char* pszTitle;
    const CDailyQueryKind* pQuery;
    bool bCashAndBank;
};

class MX_API CDailyDReportDlg : public CBookWindow
{
public:
    enum { IDD = 886,
           IDC_DATELABEL = 1007,
           IDC_TITLE = 1010,
           IDC_FRAME = 8001,
           IDC_SHEET = 3000 };
    enum { kColCode = 1,
           kColName,
           kColCurrency,
           kColBeforeDirection,
           kColBefore,
           kColDebit,
           kColCredit,
           kColTodayDirection,
           kColToday,
           kColDebitLines,
           kColCreditLines,
           kColExchName,
           kColExchId,
           kColCodeId,
           kCols = 14 };

    static const CBookRow& BookRow();
    // The books' row with another caption, template and right (a report of
    // another kind keeps it for its life).
    static CBookRow RowFor(const char* pszCaption, UINT nTemplate, ERight nRight);
    // Makes the window template of a kind in the module given, once.
    static void RegisterKindTemplate(const CDailyKind& kind, HMODULE hModule);
    // The sheet printer's row of the print (0) or the preview (1).
    static const CBookPrintRow& PrintRow(int nMode);

    explicit CDailyDReportDlg(CWnd* pParent = nullptr);
    CDailyDReportDlg(const CDailyKind& kind, CWnd* pParent);
    const CDailyKind& Kind() const { return m_kind; }
    ~CDailyDReportDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    CDailyDQueryDlg* m_pQueryDlg = nullptr;
    CString m_strGrade;
    CString m_strDate;
    int m_nRows = 0;
    // The figures last written to the sheet.
    std::vector<mx::books::CDailyRow> m_rows;

    void OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnMouseMoveVcf1ctrlInfoitem(SHORT nButton, SHORT nShift, LONG x, LONG y);
    void OnMenuOutput();
    void OnMenuPrint() { PrintSheet(0); }
    void OnMenuPreview() { PrintSheet(1); }

protected:
    void OnBookInit() override;
    void OnPaint();
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void FillVcfTable();
    void PrintSheet(int nMode);

private:
    const CDailyKind& m_kind;
};
