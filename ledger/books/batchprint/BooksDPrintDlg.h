// The batch book printing dialog (帐簿打印, dialog 30731): the general-ledger
// or detail books of every account of a code range, level range or leaf
// selection, for a range of periods, one report per account, to the printer
// chosen in the print dialog. Each book is laid on the working sheet, a
// spreadsheet that is never shown, and printed from it. During a run 取 消
// stops after the current book; the dialog stays open for another run.
#pragma once

#include <vector>

#include "CString.h"
#include "Controls.h"
#include "GeneralDialog.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "UsefulCombox.h"
#include "VCF1.h"

class CBooksDPrintDlg;
namespace mx::books {
class CDetailLedgerBatch;
}

// An account of the chart as a run takes it (the chart is read once).
struct CBooksPrintAccount
{
    LONG lId = 0;
    CString strCode, strName, strFormat, strMeasure;
    BOOL bDirect = TRUE;
    int nExchId = 0;
    int nGrade = 0;
    BOOL bEnd = FALSE;
};

// Called before each book of a run is made (0-based index, the account's
// code); tests inject failures and press buttons here. Null: none.
using BooksPrintStepHook = void (*)(CBooksDPrintDlg& dlg, int nIndex, const CString& strCode);
MX_API BooksPrintStepHook SetBooksPrintStepHook(BooksPrintStepHook hook);

class MX_API CBooksDPrintDlg : public CMxQueryDialog, public CProcess
{
public:
    enum { IDD = 30731,
           IDC_KIND_SUMUP = 1005,
           IDC_KIND_DETAIL = 1006,
           IDC_FIRST_CODE = 1007,
           IDC_LAST_CODE = 1008,
           IDC_PICK_FIRST = 1009,
           IDC_PICK_LAST = 2009,
           IDC_BEGIN_MONTH = 2341,
           IDC_END_MONTH = 2359,
           IDC_FORMAT = 8029,
           IDC_FROM_GRADE = 2128,
           IDC_SPIN_FROM = 2391,
           IDC_TO_GRADE = 2129,
           IDC_SPIN_TO = 2392,
           IDC_LEAF = 1010,
           IDC_SOURCE_OWN = 1012,
           IDC_SOURCE_COMBO = 1013,
           IDC_SHEET = 3000,
           IDC_SHEET_FRAME = 8001 };
    // The working sheet's columns of each book.
    enum { kSumupCols = 13,
           kDetailCols = 19 };

    explicit CBooksDPrintDlg(CWnd* pParent = nullptr);
    ~CBooksDPrintDlg() override;

    // Run state.
    int m_nBookKind = 0;  // 0 general ledger, 1 detail ledger
    CString m_strFirstCode, m_strLastCode;
    CString m_strBookFormat;  // 8029; under format source 0 each account's own
    CString m_strFromGrade, m_strToGrade;
    int m_bLeafOnly = FALSE;
    int m_nFormatSource = 0;  // 0 each account's own format, 1 the combo's
    CString m_strBeginMonth, m_strEndMonth;
    int m_nLastRow = 2;
    int m_nStartMonth = 1, m_nEndMonth = 12;
    int m_nGradeCount = 0;
    CString m_strUnitCaption;  // "数量单位: " and the account's unit
    CString m_strExchCaption;  // "外币币名: " and the account's currency
    CString m_strPeriod;       // "%s--%s" of the two period texts
    int m_nExchId = -1;
    int m_nRateDecimals = 0;  // of the account's currency

    // What the last run did (read by the caller and tests).
    int m_nPrinted = 0;
    std::vector<CString> m_arrFailed;  // accounts whose read failed
    bool m_bRunning = false;
    bool m_bStopAsked = false;

    CVCF1 m_vcf;  // the working sheet: the model without a view, never shown
    CSpinButtonCtrl m_spinFrom, m_spinTo;
    CUsefulCombox m_comboBeginMonth, m_comboEndMonth, m_comboFormat;
    CGeneralDialog m_progress;

    void OnViewBeginCode();
    void OnViewEndCode();
    void OnSelchangeBeginMonth();
    void OnTakeData();
    void OnDeltaposBeginGrade(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeltaposEndGrade(NMHDR* pNMHDR, LRESULT* pResult);
    void OnCheckEndCode();
    void InitGradeSpin();

    // One account's book on the working sheet; false when its figures
    // could not be read (the sheet then holds no book).
    bool MakeSumupBook(const CString& strCode);
    bool MakeDetailBook(const CString& strCode);
    // The head rows, visible columns and number formats of a format.
    void DrawSumupHead(const CString& strFormat);
    void DrawDetailHead(const CString& strFormat);
    // Prints the book on the sheet; false when it has no rows to print.
    bool PrintSumupBook(const CString& strCode);
    bool PrintDetailBook(const CString& strCode);
    void CreateText(const char* pszText, LONG r1, LONG c1, LONG r2, LONG c2);
    void CancelMerge(LONG r1, LONG c1, LONG r2, LONG c2);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void Run();
    // Looks the account up for its book: labels, currency, format; false
    // when the chart of the run has no such code.
    bool TakeAccount(const CString& strCode, CBooksPrintAccount& out);
    void ClearSheet(LONG nCols);
    void EnableForRun(bool bRunning);
    std::vector<CBooksPrintAccount> m_chart;  // the chart of the run, in code order
    CString m_strAccountName;                 // the current book's account
    // During a run of detail books: their figures, read for many books at once.
    mx::books::CDetailLedgerBatch* m_pDetailBatch = nullptr;
};
