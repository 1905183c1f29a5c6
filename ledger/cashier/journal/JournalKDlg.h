// The bank and cash journals (银行日记帐, template 898; 现金日记帐, 897): two
// rows of the books' frame over one body. One bank or cash account at a time
// on the sheet, with its sub-accounts: the opening (上年结转 / 月初余额 /
// 昨日余额), the voucher lines of the month or the day with the running
// balance and its direction, a 本日合计 after every day, unposted lines shaded
// and marked in the hidden last column. The figures are the books' journal
// computation with the cashier's differences (no month or year totals, the
// bank line's settlement text). Outside callers (the voucher inquiry) reach
// the newest window of a kind through CGlobalsBankCash.
#pragma once

#include "BookFrame.h"
#include "BookSheet.h"
#include "CashierWindows.h"
#include "Controls.h"
#include "JournalDQueryDlg.h"
#include "JournalFigures.h"
#include "MxExport.h"
#include "OleDateTime.h"

#include <vector>

class CJournalDQueryDlg;
class CJournalKBankDlg;
class CJournalKCashDlg;
struct CJournalQueryKind;

// The holder of the current-window pointers of the two journals.
class MX_API CGlobalsBankCash
{
public:
    CGlobalsBankCash() = default;
    CGlobalsBankCash(const CGlobalsBankCash&) = default;
    CGlobalsBankCash& operator=(const CGlobalsBankCash&) = default;
    virtual ~CGlobalsBankCash() = default;

    static CJournalKBankDlg* g_pJournalKBankDlg;
    static CJournalKCashDlg* g_pJournalKCashDlg;
};

// What the two journals differ in.
struct CJournalKKind
{
    const CBookRow* pRow;
    const CJournalQueryKind* pQuery;
    const char* pszTitle;         // painted at 1010
    const char* pszAccountLabel;  // painted at 1006
    const mx::books::CBookSheetLayout* pLayout;
    LONG nSettlementCol;  // 0: none
    LONG nOppositeCol;
    UINT nBackground;        // 0: none
    bool bUnitLabel;         // the unit of measure painted at 1011
    int (*pfnPrintSetup)();  // 打印设置: the journal's print dialog
};

class MX_API CJournalKDlg : public CBookWindow
{
public:
    enum { IDC_ACCOUNT = 2206,
           IDC_FORMAT = 2201,
           IDC_FRAME = 8001,
           IDC_SHEET = 3000,
           IDC_ACCOUNTLABEL = 1006,
           IDC_DATELABEL = 1007,
           IDC_EXCH = 1008,
           IDC_TITLE = 1010,
           IDC_UNIT = 1011,
           ID_SETUP = 50056,
           ID_JCERTIF = 50054,
           ID_JSUM = 50053 };
    static constexpr LONG kColDate = 1, kColNumber = 2, kColSummary = 3;

    CJournalKDlg(const CJournalKKind& kind, CWnd* pParent);
    ~CJournalKDlg() override;

    const CJournalKKind& Kind() const { return m_kind; }
    LONG MarkerCol() const { return Row().nMarkerCol; }

    // The query dialog (created on the first call, kept): true when accepted,
    // its conditions then copied into the members below.
    BOOL OnCommandQuery() override;
    // Shown centred; the account at m_nCodeIndex, its formats, the sheet.
    void RefreshDisplay() override;

    // The conditions, set by the query dialog or an outside caller.
    int m_nCodeIndex = 0;
    int m_bByDay = 0;
    int m_nYear = 0;
    int m_nMonth = 1;
    int m_bIncludeUnreg = 0;
    COleDateTime m_tmDate;  // the day of a by-day query

    int m_nCurCodeIndex = 0;
    int m_nRows = 2;
    CString m_strPeriod;
    CString m_strExchLabel;
    CString m_strUnitLabel;
    CJournalDQueryDlg* m_pQueryDlg = nullptr;
    // Where the last paint put the title and the texts of the label row
    // (account, date and period, currency, unit) under it.
    CRect m_rcTitle;
    std::vector<CRect> m_rcLabels;
    CComboBox m_comboAccount;
    CComboBox m_comboFormat;
    // The figures last written to the sheet.
    mx::books::CJournal m_journal;

    // The position of an account among the accounts of the kind (code
    // order); -1 when it is not one of them.
    int AccountIndex(const CString& strCode);
    CString CurrentCode();
    CString CurrentFormat();

    void InitAmountCombox();
    int InitVcfTable();
    void DrawVcfHead(const CString& strFormat);
    void OnSelchangeComboSubject();
    void OnSelchangeComboAmount();
    void OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnMouseMoveVcf1ctrlInfoitem(SHORT nButton, SHORT nShift, LONG x, LONG y);
    void OnMenuSetup();
    void OnMenuJcertif();
    void OnMenuJsum();
    void OnMenuOutput();
    void OnMenuPrint();
    void OnMenuPreview();
    // Prints (0) or previews (1) the sheet through the format's print row.
    void PrintSheet(int nPreview);
    void OnPaint();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void WriteRows();
    void EnableVoucher(LONG nRow);
    const CJournalKKind& m_kind;
    int m_nExchId = -1;
};

class MX_API CJournalKBankDlg : public CJournalKDlg
{
public:
    enum { IDD = 898 };
    static const CJournalKKind& JournalKind();
    explicit CJournalKBankDlg(CWnd* pParent = nullptr);
    ~CJournalKBankDlg() override;
};

class MX_API CJournalKCashDlg : public CJournalKDlg
{
public:
    enum { IDD = 897 };
    static const CJournalKKind& JournalKind();
    explicit CJournalKCashDlg(CWnd* pParent = nullptr);
    ~CJournalKCashDlg() override;
};

// The query dialogs of the two journals: the books' journal conditions with
// the bank (template 892) or cash (891) accounts.
class MX_API CJournalKBankQueryDlg : public CJournalDQueryDlg
{
public:
    enum { IDD = 892 };
    static const CJournalQueryKind kKind;
    explicit CJournalKBankQueryDlg(CWnd* pParent = nullptr);
};

class MX_API CJournalKCashQueryDlg : public CJournalDQueryDlg
{
public:
    enum { IDD = 891 };
    static const CJournalQueryKind kKind;
    explicit CJournalKCashQueryDlg(CWnd* pParent = nullptr);
};
