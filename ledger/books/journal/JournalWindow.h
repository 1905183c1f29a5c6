// The journal frame: a row of the book frame that shows one account at a time
// on the sheet: its opening, the voucher lines of the month or the day with
// their running balance, a 本日合计 after every day (and, where the kind says
// so, 本月合计 and 本年累计), unposted lines marked in the hidden last column
// and shaded; the account and book-format combos, print and preview through
// the sheet printer, output to a file, 打印设置, and drill-downs to the voucher
// and to the general ledger. The books' journal and the cashier's bank and
// cash journals are kinds of it: a CJournalWindowKind row each.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "BaseCommands.h"
#include "BookFrame.h"
#include "BookSheet.h"
#include "BooksShared.h"
#include "Controls.h"
#include "JournalFigures.h"
#include "MxExport.h"
#include "OleDateTime.h"

class CJournalDQueryDlg;
class CJournalWindow;
struct CBookPrintJob;

// Where a kind's template puts its head: the title alone on its row, the
// account, 日期: with its period, currency, unit and format on the row under
// it, then the sheet's frame 14 units below that row down to the bottom.
struct CJournalBand
{
    int nTitleTop;
    int nTitleWidth;
    int nLabelTop;  // the labels; the combos 2 units above
    int nDateTop;
    const char* pszExchStatic;  // the currency label's own text
};

// What a journal kind differs in.
struct CJournalWindowKind
{
    const CBookRow* pRow;
    const mx::books::CBookSheetLayout* pLayout;
    mx::books::CJournalKind figures;
    UINT nAccountCombo;  // the id of the account combo
    CJournalBand band;
    const char* pszTitle;         // painted at 1010
    const char* pszAccountLabel;  // painted at 1006
    UINT nBackground;             // 0: none
    LONG nSettlementCol;          // 0: none
    LONG nOppositeCol;
    LONG nHeadClearFrom;  // the head cells emptied before a format's head
    LONG nHeadClearTo;
    bool bForeignBeyondMoney;       // every format but 金额式 shows the foreign amounts
    LONG nSummaryWidth;             // the summary column's first width; 0: the sheet's
    bool bWideMarker;               // the hidden marker column as wide as the figures
    bool bLeafLabels;               // currency and unit named only for a leaf account
    bool bUnitLabel;                // the unit of measure painted at 1011
    const char* pszMessageCaption;  // of the window's messages
    const char* pszNoAccounts;      // said after an empty account list; null: nothing
    LONG nPrintCols;                // the sheet columns the print reads
    // The kind's condition dialog, new.
    CJournalDQueryDlg* (*pfnNewQuery)();
    // 打印设置.
    int (*pfnPrintSetup)();
    // The account's name (and labels) on the printed pages.
    void (*pfnPrintHeading)(CJournalWindow& w, CBookPrintJob& job);
};

class MX_API CJournalWindow : public CBookWindow
{
public:
    enum { IDC_FORMAT = 2201,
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

    CJournalWindow(const CJournalWindowKind& kind, CWnd* pParent);
    ~CJournalWindow() override;

    // Makes the window template of a kind in the module given, once per kind
    // (a kind's constructor calls it with its own module).
    static void RegisterKindTemplate(const CJournalWindowKind& kind, HMODULE hModule);
    // The figures of one row on a journal's sheet: the line's rate, the sides
    // and the direction, the balance unit price of the opening and total rows
    // and the balance rate of the opening row (where the layout has them:
    // a column 0 is written nowhere).
    static void WriteFigures(mx::books::CBookSheet& sheet, LONG nRow, const mx::books::CJournalRow& r);

    const CJournalWindowKind& Kind() const { return m_kind; }
    LONG MarkerCol() const { return m_kind.pLayout->nCols; }

    // The kind's condition dialog (created on the first call, kept): true
    // when accepted, its conditions then copied into the members below.
    BOOL OnCommandQuery() override;
    // Shown centred; the account at m_nCodeIndex, its formats, the sheet.
    void RefreshDisplay() override;

    // The conditions, set by the condition dialog or an outside caller.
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

    // The position of an account in the account combo; -1 when it is not
    // one of its accounts.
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
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void WriteRows();
    void EnableVoucher(LONG nRow);
    const CJournalWindowKind& m_kind;
    int m_nExchId = -1;
};

// The journal kinds' bars. The tool bar and the menu bar list every journal
// command once; a kind takes them whole or without one command (the books'
// journal has no 打印设置 in its menu, the cashier's journals no set-up button).
namespace mx::books {

inline constexpr CToolBarInfo kJournalToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {307, CJournalWindow::ID_SETUP},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {318, CJournalWindow::ID_JCERTIF},
    {317, CJournalWindow::ID_JSUM},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

inline constexpr CMenuBarInfo kJournalMenuBar[] = {
    {"文件(&F)", 1},
    {"打印\tCtrl+P", 50000},
    {"打印预览", 50001},
    {"打印设置", CJournalWindow::ID_SETUP},
    {"", 0},
    {"退出", 50010},
    {"查看(&V)", 1},
    {"查询\tCtrl+K", 50031},
    {"", 0},
    {"联查凭证", CJournalWindow::ID_JCERTIF},
    {"联查总帐", CJournalWindow::ID_JSUM},
    {"帮助(&H)", 1},
    {"帮助主题", 50009},
    {"搜索", 50012},
    {"", 0},
    {"关于...", 50013},
};

}  // namespace mx::books
