// The range print dialogs of the journal (打印日记帐, 1046) and of the detail
// ledger (明细帐打印, 1043): an account range, a month range (or a date range,
// or a page range), one of the four book formats, whether the accounts' own
// format filters them, and print or preview. One dialog design; what the two
// differ in is one row of a table (CRangePrintKind; the cashier adds the
// cash and bank journals' dialogs 1050 and 1052 as rows). The dialog builds the
// print list and the opening rows and hands them to the book print run, a
// settable hook (SetPrintAccountsHook).
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "OleDateTime.h"
#include "UsefulCombox.h"

namespace mx::books {

// The books' own two runs (PrintRunKind).
enum class ERangeRun {
    Journal,
    Detail
};
struct CPrintRunKind;

// One account of the print list, in code order.
struct PrintCodeItem
{
    int bDirect = 1;  // nonzero: a debit-side account
    LONG lId = 0;
    CString sCode, sCodeName;
    CString sMeasure;  // unit of quantity (formats 1 to 3)
    CString sFgnName;  // currency name (formats 2 and 3)
};

// What a print or preview hands to the book print run: the dialog's choices,
// the print list and the opening rows (account id, period, the format's
// opening values; ordered by account id and period).
struct CBookPrintRequest
{
    const CPrintRunKind* pRun = nullptr;  // none: the journal's
    int nFormat = 0;                      // the number of a book format (BookKinds.h)
    BOOL bPreview = FALSE;
    BOOL bLastPage = FALSE;  // 最后一页未满也打印
    BOOL bByDate = FALSE;    // journal: 按日期打印, from dtStart to dtEnd
    BOOL bByPage = FALSE;    // detail ledger: 按页打印
    int nFirstMonth = 1, nLastMonth = 1;
    COleDateTime dtStart, dtEnd;
    std::vector<PrintCodeItem> items;
    char** ppOpening = nullptr;
    int nCols = 0, nRows = 0;
    CWnd* pDialog = nullptr;  // the status label 8160 and the head texts live there
};

// The book print run; none installed: a print does nothing after its checks.
using PrintAccountsHook = void (*)(CBookPrintRequest& request);
MX_API void SetPrintAccountsHook(PrintAccountsHook hook);
MX_API PrintAccountsHook GetPrintAccountsHook();

// The names of the four book formats, in the combo's order.
MX_API const char* BookFormatName(int nFormat);

// The differences between the two dialogs.
struct CRangePrintKind
{
    const CPrintRunKind* pRun;
    UINT nIDD;
    const char* pszCaption;
    const char* pszComboWhere;  // the accounts of the two account combos
    bool bNoAccountMessage;     // "没有查到符合要求的科目。" when the combos stay empty
    // Whether the print list takes an account by its cash and bank marks.
    bool (*pfnTakes)(bool bCash, bool bBank);
    bool bJournalMark;             // the print list takes only accounts marked R
    bool bOpeningOfPostedPeriods;  // opening rows only of periods with a posted voucher
    int nFormats;                  // the format combo: these book formats, in order
    int formats[4];
    bool bFirstFormatTakesAll;  // the first format prints every account, whatever 8201 says
    bool bLeafOption;           // 只打印末级科目 (8200) is there
    UINT nModeRadio;            // the second range radio: 8206 dates or 8195 pages
    const char* pszModeText;
    UINT nModeFrom, nModeTo;  // its two edits
};
MX_API const CRangePrintKind& JournalPrintKind();
MX_API const CRangePrintKind& DetailPrintKind();

// What a print reads from the dialog.
struct CRangeChoice
{
    CString strFirstCode, strLastCode;
    int nFormat = 0;
    bool bOwnFormatOnly = true;  // 8201 (not for the first format where the kind says so)
    bool bLeafOnly = false;      // 8200 (detail ledger)
};

// The print list: accounts of the chart in code order whose code lies between
// the two codes (byte-wise, both included), taken by their cash and bank
// marks, marked R (journal), last-level (when asked) and of the chosen format
// (when asked).
// false when the chart cannot be read.
MX_API bool BuildPrintList(const CRangePrintKind& kind, const CRangeChoice& choice, std::vector<PrintCodeItem>& out);
// The opening rows' query of the print list over months first..last.
MX_API std::string OpeningQuery(const CRangePrintKind& kind, int nFormat, int nFirstMonth, int nLastMonth,
                                const std::vector<PrintCodeItem>& items);

}  // namespace mx::books

class MX_API CRangePrintDlg : public CMxQueryDialog
{
public:
    enum { IDC_FIRST_CODE = 8192,
           IDC_LAST_CODE = 8193,
           IDC_BY_MONTH = 8194,
           IDC_BY_PAGE = 8195,
           IDC_FIRST_PAGE = 8197,
           IDC_LAST_PAGE = 8198,
           IDC_BY_DATE = 8206,
           IDC_START_DATE = 8207,
           IDC_END_DATE = 8208,
           IDC_FIRST_MONTH = 8050,
           IDC_LAST_MONTH = 8051,
           IDC_FORMAT = 8157,
           IDC_OWN_FORMAT = 8201,
           IDC_ALL_FORMAT = 8202,
           IDC_LAST_PAGE_TOO = 8199,
           IDC_LEAF_ONLY = 8200,
           IDC_STATUS = 8160,
           IDC_PRINT = 8155,
           IDC_PREVIEW = 8156 };

    // The template is registered for hTemplateModule (none: the books'
    // module), the module whose templates are found first while it runs.
    CRangePrintDlg(const mx::books::CRangePrintKind& kind, CWnd* pParent, HMODULE hTemplateModule = nullptr);

    CUsefulCombox m_comboLastCode, m_comboFirstCode;
    CComboBox m_comboLastMonth, m_comboFirstMonth;
    COleDateTime m_dtStart, m_dtEnd;         // journal
    UINT m_nFirstPage = 1, m_nLastPage = 1;  // detail ledger
    CString m_strFirstCode, m_strLastCode;
    CString m_strUnit, m_strCurrency;  // head texts, set by the detail ledger run
    int m_nFirstMonth = 1, m_nLastMonth = 1;

    BOOL FillCodeCombo(const char* pszDbName, const char* pszWhere, CUsefulCombox* pCombo);
    void FillMonthCombo(int nFirstMonth, int nComboId);
    BOOL GetPrintRange();
    void OnSelchangeMonthFrom();
    void OnByMonth();
    void OnByOther();
    void OnPreview() { PrintOrPreview(TRUE); }
    void OnPrint() { PrintOrPreview(FALSE); }

    // The book print run over the print list and the opening rows (the
    // installed PrintAccountsHook), one account's report from its cells, and
    // the id list of the print list for the opening query.
    std::vector<mx::books::PrintCodeItem> m_printList;
    void PrintAccounts(char** ppOpening, int nCols, int nRows, BOOL bPreview);
    BOOL RunReport(char** ppCells, int nCellsPerLine, int nLines, CString strCode, BOOL bPreview);
    void BuildCodeCondition(CString& text);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    void PrintOrPreview(BOOL bPreview);
    int FormatChoice();
    bool ReadDates();
    const mx::books::CRangePrintKind& m_kind;
    int m_bFilling = 0;
};

// 打印日记帐 (1046): journals of the accounts marked R, neither cash nor bank.
class MX_API CJournalDPrintDlg : public CRangePrintDlg
{
public:
    enum { IDD = 1046 };
    explicit CJournalDPrintDlg(CWnd* pParent = nullptr);
};

// 明细帐打印 (1043): detail ledgers of the accounts neither cash nor bank.
class MX_API CDetailDPrintDlg : public CRangePrintDlg
{
public:
    enum { IDD = 1043 };
    explicit CDetailDPrintDlg(CWnd* pParent = nullptr);
};

// 打印设置 of the journal and the detail ledger windows.
MX_API int RunJournalPrintDialog(CWnd* pParent);
MX_API int RunDetailPrintDialog(CWnd* pParent);
