// The windows of the bank reconciliation, each a row of the books' frame
// over the reconciliation store, the rows of every sheet kept as records
// beside it in sheet order (the windows decide from the records, the marks
// on the sheet are only drawn): the statement entry (843), the
// reconciliation window (826), the balance adjustment table (808) with its
// detail (837), the status query (820), the long-outstanding audit (900)
// and the opening setup (811) with its two lists of opening items (947,
// 838). Their runners register for the navigator's commands.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "BaseCommands.h"
#include "BookFrame.h"
#include "ReconDialogs.h"
#include "ReconSheet.h"
#include "ReconStore.h"
#include "SheetConventions.h"

class CBitmapTabCtrl;

namespace mx::cashier {

// The tool bar of the statement and of the company side's opening items; the
// bank side's opening items take it without the export.
inline constexpr CToolBarInfo kReconLinesBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {304, ID_MXCMD_ADD},
    {315, ID_MXCMD_MODIFY},
    {302, ID_MXCMD_DELETE},
    {0, 0},
    {322, ID_MXCMD_FILTER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// A reconciliation window's one format: 金额式 on "Normal.rpn" and its layout.
constexpr CBookFormat ReconFormat(int nLayout)
{
    return {mx::books::EBookFormat::Money, "Normal.rpn", nLayout, true, false, 0, 1};
}

// A reconciliation window's book row: no menu bar, its one format, the
// headings dragged as on the reconciliation sheets.
inline CBookRow ReconBookRow(const char* pszCaption, UINT nTemplate, ERight eRight, const CToolBarInfo* pBar, int nBar,
                             UINT nSheet, UINT nFrame, LONG nCols, const CBookFormat& format)
{
    CBookRow r{pszCaption, nTemplate, eRight, pBar, nBar, nullptr, 0, nSheet, nFrame, nCols, false, &format, 1};
    r.nMouseTop = mx::sheet::kReconciliationHeadings.nTop;
    r.nMouseLeft = mx::sheet::kReconciliationHeadings.nLeft;
    return r;
}
template <std::size_t N>
CBookRow ReconBookRow(const char* pszCaption, UINT nTemplate, ERight eRight, const CToolBarInfo (&bar)[N], UINT nSheet,
                      UINT nFrame, LONG nCols, const CBookFormat& format)
{
    return ReconBookRow(pszCaption, nTemplate, eRight, bar, static_cast<int>(N), nSheet, nFrame, nCols, format);
}
template <std::size_t N>
CBookRow ReconBookRow(const char* pszCaption, UINT nTemplate, ERight eRight, const std::array<CToolBarInfo, N>& bar,
                      UINT nSheet, UINT nFrame, LONG nCols, const CBookFormat& format)
{
    return ReconBookRow(pszCaption, nTemplate, eRight, bar.data(), static_cast<int>(N), nSheet, nFrame, nCols, format);
}

// The template of a window listing one account's lines: 科目 and
// 调整前余额 above the sheet in its frame, as tall as the window allows.
DLGTEMPLATEDATA ReconListTemplate(UINT nID, short cy, const char* pszCaption);

}  // namespace mx::cashier

// 银行对帐单录入: the statement lines of one enabled account with the
// running balance from the statement's opening balance.
class MX_API CBankCheckBillDlg : public CBookWindow
{
public:
    enum { IDD = 843,
           IDC_FRAME = 8001,
           IDC_SHEET = 3000,
           IDC_ACCOUNT = 8023,
           IDC_OPENING = 8035 };
    static const mx::cashier::CReconSheet kSheet;
    explicit CBankCheckBillDlg(CWnd* pParent = nullptr);
    ~CBankCheckBillDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;
    void Load();

    CBankChoiceBillDlg* m_pChoice = nullptr;
    std::vector<mx::cashier::CReconRow> m_rows;
    CURRENCY m_open{};
    CString m_strAccount, m_strOpening;

    void OnMenuAdd();
    void OnMenuModify();
    void OnMenuDelete();
    void OnMenuFilter();
    void OnMenuOutput();
    void OnMenuPrint();
    void OnMenuPreview();
    void OnDblClickSheet(LONG nRow, LONG nCol);
    void OnSelChangeSheet();
    void OnMouseMoveSheet(SHORT nButton, SHORT nShift, LONG x, LONG y);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    LONG ActiveRow();
    void Balances();
    void States();
    int Print(int bPreview);
};

// 对帐: the company journal above, the statement below; the automatic run,
// the hand ticks, the cancel, the filter, the reference and the check.
class MX_API CBankCheckBankDlg : public CBookWindow
{
public:
    enum { IDD = 826,
           IDC_ENTERFRAME = 2,
           IDC_ENTERSHEET = 8024,
           IDC_BANKFRAME = 8042,
           IDC_BANKSHEET = 3001,
           IDC_ACCOUNT = 8225,
           ID_AUTO = 50061,
           ID_CANCELMARKS = 50029,
           ID_REFERENCE = 50062,
           ID_CHECK = 50063 };
    static const mx::cashier::CReconSheet kEnterSheet, kBankSheet;
    explicit CBankCheckBankDlg(CWnd* pParent = nullptr);
    ~CBankCheckBankDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;
    void Load();

    CBankChoiceReconDlg* m_pChoice = nullptr;
    CVCF1 m_vcfBank;
    std::vector<mx::cashier::CReconRow> m_enter, m_bank;
    int m_bEnterCurrent = 1;
    int m_bReference = 0;
    CString m_strAccount;

    void OnMenuAuto();
    void OnMenuCancelMarks();
    void OnMenuFilter();
    void OnMenuReference();
    void OnMenuCheck();
    void OnClickEnter(LONG nRow, LONG nCol);
    void OnClickBank(LONG nRow, LONG nCol);
    void OnDblClickEnter(LONG nRow, LONG nCol);
    void OnDblClickBank(LONG nRow, LONG nCol);
    void OnMouseMoveSheet(SHORT nButton, SHORT nShift, LONG x, LONG y);
    // The hand tick of one row of a side (0-based), as a double click on
    // its 两清 cell does.
    void Tick(mx::cashier::EReconSide side, size_t nIndex);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    // One side's sheet with the records kept beside it.
    struct CPane
    {
        std::vector<mx::cashier::CReconRow>& rows;
        CVCF1& vcf;
        const mx::cashier::CReconSheet& sheet;
    };
    CPane Pane(mx::cashier::EReconSide side);
};

// 余额调节表: one row per enabled account; the detail of the active row.
class MX_API CBankRemainDlg : public CBookWindow
{
public:
    enum { IDD = 808,
           IDC_FRAME = 8001,
           IDC_SHEET = 3000,
           ID_DETAIL = 50064 };
    static constexpr LONG kCols = 13;
    explicit CBankRemainDlg(CWnd* pParent = nullptr);

    BOOL OnCommandQuery() override { return TRUE; }
    void RefreshDisplay() override { Load(); }
    void Load();
    std::vector<mx::cashier::CAdjustmentRow> m_rows;

    void OnMenuDetail();
    void OnMenuPrint();
    void OnMenuPreview();
    void OnDblClickSheet(LONG nRow, LONG nCol);
    void OnMouseMoveSheet(SHORT nButton, SHORT nShift, LONG x, LONG y);

protected:
    void OnBookInit() override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void Print(int bPreview);
};

// The adjustment of one account in the classical two-column form.
class MX_API CBankRemainDetailDlg : public CBookWindow
{
public:
    enum { IDD = 837 };
    explicit CBankRemainDetailDlg(CWnd* pParent = nullptr);
    BOOL OnCommandQuery() override { return TRUE; }
    void RefreshDisplay() override {}

    CString m_strAccount, m_strCutoff;
    mx::cashier::CAdjustment m_a;
    // The report on "BgCheck.rpn"; 打印 prints what 预览 shows.
    int Print(int bPreview);
    void OnMenuPrint() { Print(0); }
    void OnMenuPreview() { Print(1); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    CString m_strE, m_strB, m_strBR, m_strBP, m_strCR, m_strCP, m_strEA, m_strBA;
};

// The two-column adjustment on "BgCheck.rpn": the company journal's balance,
// the bank's items, its adjusted balance beside the statement's; the head
// line under the title given.
MX_API int PrintAdjustmentReport(const CString& title, const CString& head, const mx::cashier::CAdjustment& a,
                                 int bPreview, CWnd* pOwner);

// 查询银行勾对情况 and 长期未达帐审计: one sheet, two tabs (the statement
// side, the company side), the rows of one side with a total row (status)
// or without (audit).
class MX_API CBankTabbedDlg : public CBookWindow
{
public:
    enum { IDC_FRAME = 8001,
           IDC_SHEET = 3000,
           IDC_HEAD1 = 8023,
           IDC_HEAD2 = 8024,
           ID_BANKTAB = 8050 };
    CBankTabbedDlg(const CBookRow& row, UINT nJournalTab, CWnd* pParent);
    ~CBankTabbedDlg() override;
    void RefreshDisplay() override;
    virtual void Load() = 0;

    mx::cashier::EReconSide m_side = mx::cashier::EReconSide::Bank;
    std::vector<mx::cashier::CReconRow> m_rows;
    std::vector<mx::cashier::CFilterCells> m_cells;
    const mx::cashier::CReconSheet& Sheet() const;
    void OnBankTab();
    void OnJournalTab();
    void OnMenuFilter();
    void OnMenuOutput();
    void OnMenuPrint() { Print(0); }
    void OnMenuPreview() { Print(1); }
    void OnMouseMoveSheet(SHORT nButton, SHORT nShift, LONG x, LONG y);

protected:
    void OnBookInit() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual const mx::cashier::CReconSheet& SheetOf(mx::cashier::EReconSide side) const = 0;
    virtual int Print(int bPreview) = 0;
    void Switch(mx::cashier::EReconSide side);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    UINT m_nJournalTab;
    CBitmapTabCtrl* m_pTab = nullptr;
    bool m_bSwitching = false;
    LONG m_nCol1Width = 0;
};

class MX_API CBankCheckClearDlg : public CBankTabbedDlg
{
public:
    enum { IDD = 820,
           ID_JOURNALTAB = 8007 };
    explicit CBankCheckClearDlg(CWnd* pParent = nullptr);
    ~CBankCheckClearDlg() override;
    BOOL OnCommandQuery() override;
    void Load() override;
    CBankChoiceQueryDlg* m_pChoice = nullptr;

protected:
    const mx::cashier::CReconSheet& SheetOf(mx::cashier::EReconSide side) const override;
    int Print(int bPreview) override;
};

class MX_API CBankNotExpressDlg : public CBankTabbedDlg
{
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 900,
           ID_JOURNALTAB = 8051 };
    explicit CBankNotExpressDlg(CWnd* pParent = nullptr);
    ~CBankNotExpressDlg() override;
    BOOL OnCommandQuery() override;
    void Load() override;
    CBankAuditCondDlg* m_pCondDlg = nullptr;
    // 50007 (no button sends it): the rows of the active tab's side that
    // match the statement find, in that tab's columns.
    void OnMenuFind();

protected:
    const mx::cashier::CReconSheet& SheetOf(mx::cashier::EReconSide side) const override;
    int Print(int bPreview) override;
};

namespace mx::cashier {
// What tells the two lists of opening items apart.
struct CItemListKind
{
    UINT nTemplate;
    const char* pszCaption;
    EReconSide eSide;
    int nLayout;
    const char* pszVanished;  // the changed-or-deleted message
    bool bExport;             // 输出 in its tool bar
    const CReconSheet* pSheet;
    // The side's rows under a condition, and the condition of an account's
    // opening items.
    bool (*pfnRead)(const CString& where, std::vector<CReconRow>& out);
    CString (*pfnItems)(LONG lCodeId);
    // The side's item dialog, to add (true) or change an item from start on.
    std::unique_ptr<CBankCheckItemDlg> (*pfnItemDialog)(bool bAdd, const COleDateTime& start, CWnd* pParent);
    // The print's number columns and alignments (0-based, print side).
    std::vector<int> printNumbers;
    std::vector<std::pair<int, int>> printAligns;
};
}  // namespace mx::cashier

// 单位方期初未达项 and 银行方期初未达项: the opening items of one side,
// added, changed and deleted through the store (refused once the setup is
// enabled, here or elsewhere), filtered and printed with their hidden rows.
class MX_API CBankCheckBeginListDlg : public CBookWindow
{
public:
    enum { IDC_FRAME = 8001,
           IDC_SHEET = 3000,
           IDC_ACCOUNT = 8023,
           IDC_BALANCE = 8035 };
    CBankCheckBeginListDlg(const mx::cashier::CItemListKind& kind, const CBookRow& row, BOOL bReadOnly, CWnd* pParent);
    BOOL OnCommandQuery() override { return TRUE; }
    void RefreshDisplay() override { Load(); }
    void Load();
    const mx::cashier::CReconSheet& Sheet() const;

    CString m_strAccount, m_strBalance;
    COleDateTime m_dtStart;
    LONG m_lCodeId = 0;
    BOOL m_bReadOnly;
    std::vector<mx::cashier::CReconRow> m_rows;

    void OnMenuAdd();
    void OnMenuModify();
    void OnMenuDelete();
    void OnMenuFilter();
    void OnMenuOutput();
    void OnMenuPrint() { Print(0); }
    void OnMenuPreview() { Print(1); }
    void OnDblClickSheet(LONG nRow, LONG nCol);
    void OnMouseMoveSheet(SHORT nButton, SHORT nShift, LONG x, LONG y);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    int Print(int bPreview);
    bool Refused(mx::cashier::EReconWrite rc, const CString& error);
    const mx::cashier::CItemListKind& m_kind;
};

class MX_API CBankCheckBeginEnterDlg : public CBankCheckBeginListDlg
{
public:
    enum { IDD = 947 };
    explicit CBankCheckBeginEnterDlg(BOOL bReadOnly, CWnd* pParent = nullptr);
};
class MX_API CBankCheckBeginBankDlg : public CBankCheckBeginListDlg
{
public:
    enum { IDD = 838 };
    explicit CBankCheckBeginBankDlg(BOOL bReadOnly, CWnd* pParent = nullptr);
};

// 银行对帐期初: the start date, both balances and the statement's side of
// one account, adjusted by the opening items; enable (stored and the posted
// lines taken over in one transaction, the state shown only after success)
// and disable.
class MX_API CBankCheckBeginDlg : public CBookWindow
{
public:
    enum { IDD = 811,
           IDC_ACCOUNT = 1077,
           IDC_START = 2101,
           IDC_STARTBTN = 2001,
           IDC_DIRECTION = 2127,
           IDC_ENTERBALANCE = 8025,
           IDC_BANKRECV = 8014,
           IDC_BANKPAID = 8026,
           IDC_ENTERADJ = 8028,
           IDC_BANKBALANCE = 8012,
           IDC_ENTERRECV = 8017,
           IDC_ENTERPAID = 8027,
           IDC_BANKADJ = 8029,
           IDC_BANKITEMS = 8009,
           IDC_ENTERITEMS = 1023,
           IDC_STAMP = 8289,
           ID_ENABLE = 50059,
           ID_DISABLE = 50060,
           ID_DIRECTION = 50004 };
    explicit CBankCheckBeginDlg(CWnd* pParent = nullptr);
    ~CBankCheckBeginDlg() override;
    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;
    // Reads the account's setup from the store and shows it.
    void Load();

    CBankChoiceBeginDlg* m_pAccountDlg = nullptr;
    CComboBox m_comboAccount;
    CString m_strStartDate;
    CString m_strEnterBalance, m_strBankBalance;  // as typed
    mx::cashier::CReconSetup m_setup;
    mx::cashier::CSetupFigures m_figures;
    int m_bEnabled = 0;
    int m_bBalanceChanged = 0;

    LONG CodeId();
    void OnMenuEnable();
    void OnMenuDisable();
    void OnMenuDirection();
    void OnBankItems();
    void OnEnterItems();
    void OnStartDate();
    void OnAccount();
    void OnChangeBalance();
    void OnLeaveBalance();
    void OnMenuPrint() { Print(0); }
    void OnMenuPreview() { Print(1); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    int Print(int bPreview);
    // The typed start date and balances; false (said) when the date is bad.
    bool Typed(COleDateTime& start, CURRENCY& S, CURRENCY& J);
    void ShowFigures();
    bool SaveTyped();
    bool m_bShowing = false;
    void OpenList(bool bBankSide);
    HBITMAP m_hStamp = nullptr;  // 1111, the window's own
};
