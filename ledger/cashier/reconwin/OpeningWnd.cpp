// The reconciliation opening setup (银行对帐期初, 811) and the two lists of
// opening items (947, 838) with their runner.
#include <cstring>

#include "BaseCommands.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "CashierBookWindows.h"
#include "CashierTemplates.h"
#include "CashierWindows.h"
#include "ChequeDialogs.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ReconWindows.h"
#include "SheetConventions.h"
#include "SheetControl.h"
#include "UiResource.h"
#include "MxMoney.h"

using namespace mx::cashier;

namespace {

using O = CBankCheckBeginDlg;
using L = CBankCheckBeginListDlg;

constexpr const char* kDebitText = "对帐单余额方向为借方";
constexpr const char* kCreditText = "对帐单余额方向为贷方";
constexpr const char* kInUse = "银行对帐期初已使用,不能添加或修改期初未达项!";

const CToolBarInfo kSetupBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {0, 0},
    {814, O::ID_ENABLE},
    {856, O::ID_DISABLE},
    {0, 0},
    {315, O::ID_DIRECTION},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
// The bank side's list offers no export. kBankList says the same with bExport false, so
// OnMenuOutput does nothing there even if the command arrives; the two must agree.
constexpr auto kBankBar = mx::books::WithoutCommand(kReconLinesBar, ID_MXCMD_EXPORT);
const CBookFormat kFormat = ReconFormat(25);
const CBookRow kSetupRow = ReconBookRow("银行对帐期初", O::IDD, ERight::BankReconciliation, kSetupBar, 0, 0, 0, kFormat);
// The numbers 947 and 10 repeat the template in kEnterList and the length of kEnterCols; the bank
// row does the same with 838 and 6. A column added to an array has to be counted here as well.
const CBookRow kEnterRow = ReconBookRow("单位方期初未达项", 947, ERight::BankReconciliation, kReconLinesBar, L::IDC_SHEET,
                                        L::IDC_FRAME, 10, kFormat);
const CBookRow kBankRow = ReconBookRow("银行方期初未达项", 838, ERight::BankReconciliation, kBankBar, L::IDC_SHEET,
                                       L::IDC_FRAME, 6, kFormat);


// Other code goes by position in this array, counted from 0: kEnterList prints columns 5 and 6 as
// amounts, and OnMenuDelete takes the last column to be the id. A column inserted before the
// amounts shifts those numbers.
const CReconColumn kEnterCols[] = {
    {"凭证日期", 12, ECell::Date},
    {"凭证\n类别", 8, ECell::Sign},
    {"凭证号", 10, ECell::Number},
    {"结算\n方式", 10, ECell::Settle},
    {"票号", 15, ECell::Note},
    {"借方金额", 26, ECell::Debit},
    {"贷方金额", 26, ECell::Credit},
    {"票据日期", 12, ECell::NoteDate},
    {"摘要", 36, ECell::Digest},
    {"lId", 10, ECell::Id},
};
const CReconColumn kBankCols[] = {
    {"日期", 15, ECell::Date},
    {"结算\n方式", 10, ECell::Settle},
    {"票号", 15, ECell::Note},
    {"借方金额", 26, ECell::Debit},
    {"贷方金额", 26, ECell::Credit},
    {"lId", 10, ECell::Id},
};
const CReconSheet kEnterSheet(kEnterCols, EFilterMoney::AmountOnly);
const CReconSheet kBankSheet(kBankCols, EFilterMoney::AmountOnly);

// Gives each list a maker of its item dialog with one common signature, so that the kind can hold
// it as a plain function pointer. The caller owns the dialog through the base type; MFC's virtual
// destructor makes deleting it that way proper.
template <class TDialog>
std::unique_ptr<CBankCheckItemDlg> NewItemDialog(bool bAdd, const COleDateTime& start, CWnd* pParent)
{
    return std::make_unique<TDialog>(bAdd, start, pParent);
}

// What sets one list apart from the other is in these two records; the shared dialog class reads
// them and does not ask which side it serves. The values are matched to the fields by position, so
// their order counts.
const CItemListKind kEnterList{947,
                               "单位方期初未达项",
                               EReconSide::Enter,
                               25,
                               "该单位方期初末达项已被修改或删除!",
                               true,
                               &kEnterSheet,
                               &CReconStore::Enter,
                               &recon::EnterItems,
                               &NewItemDialog<CBankCheckEnterItemDlg>,
                               {5, 6},
                               {{0, 0}, {7, 0}, {8, 0}, {5, 2}, {6, 2}}};
const CItemListKind kBankList{838,
                              "银行方期初未达项",
                              EReconSide::Bank,
                              26,
                              "该银行方期初末达项已被修改或删除!",
                              false,
                              &kBankSheet,
                              &CReconStore::Bank,
                              &recon::BankItems,
                              &NewItemDialog<CBankCheckBankItemDlg>,
                              {3, 4},
                              {{3, 2}, {4, 2}}};

// The eight amounts: control, label, left or right group, row.
struct CAmountField
{
    UINT nID;
    const char* pszLabel;
    bool bRight;
    int nRow;
};
// nRow sets the height as 72 + 22 * nRow, so row 3 lands at 138. The left group is the journal,
// adjusted by what the bank has booked and the company has not; the right group is the statement,
// adjusted the other way round.
const CAmountField kAmounts[] = {
    {O::IDC_ENTERBALANCE, "调整前余额", false, 0},
    {O::IDC_BANKRECV, "加:银行已收 单位未收", false, 1},
    {O::IDC_BANKPAID, "减:银行已付 单位未付", false, 2},
    {O::IDC_ENTERADJ, "调整后余额", false, 3},
    {O::IDC_BANKBALANCE, "调整前余额", true, 0},
    {O::IDC_ENTERRECV, "加:单位已收 银行未收", true, 1},
    {O::IDC_ENTERPAID, "减:单位已付 银行未付", true, 2},
    {O::IDC_BANKADJ, "调整后余额", true, 3},
};

void RegisterTemplates()
{
    // The setup and both lists share this function, so constructing whichever comes first adds all
    // three templates, and later calls return here.
    if (!mx::FirstCall([] {}))
        return;
    HMODULE h = MX_THIS_MODULE();
    {
        DLGTEMPLATEDATA d = WindowTemplate(O::IDD, 420, 200, "银行对帐期初");
        d.items = {
            DlgLText("科目:", IDC_STATIC, 10, 36, 24, 10),
            DlgComboBox(O::IDC_ACCOUNT, 36, 34, 130, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("启用日期", IDC_STATIC, 180, 36, 34, 10),
            DlgEditText(O::IDC_START, 216, 34, 64, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgPushButton("DATE", O::IDC_STARTBTN, 282, 34, 18, 13, WS_TABSTOP),
            DlgEditText(O::IDC_DIRECTION, 306, 34, 104, 13, ES_READONLY | WS_BORDER),
            DlgCText("单位日记帐", IDC_STATIC, 6, 56, 200, 12),
            DlgCText("银行对帐单", IDC_STATIC, 214, 56, 200, 12),
            DlgPushButton("对帐单期初未达项", O::IDC_BANKITEMS, 40, 172, 110, 16, WS_TABSTOP),
            DlgPushButton("日记单期初未达项", O::IDC_ENTERITEMS, 266, 172, 110, 16, WS_TABSTOP),
            DlgControl("", O::IDC_STAMP, "STATIC", SS_BITMAP, 180, 168, 60, 26),
            DlgLText("", 8023, 0, 0, 1, 1),
        };
        for (const CAmountField& f : kAmounts) {
            const short x = f.bRight ? 222 : 14, y = static_cast<short>(72 + 22 * f.nRow);
            // The two opening balances are the user's to type and get a tab stop. The other six
            // are results: created disabled, and written by ShowFigures.
            const bool typed = f.nID == O::IDC_ENTERBALANCE || f.nID == O::IDC_BANKBALANCE;
            d.items.push_back(DlgLText(f.pszLabel, IDC_STATIC, x, static_cast<short>(y + 2), 88, 10));
            d.items.push_back(DlgEditText(static_cast<int>(f.nID), static_cast<short>(x + 90), y, 92, 13,
                                          ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | (typed ? WS_TABSTOP : WS_DISABLED)));
        }
        mx::ui::AddDialogTemplate(h, d);
    }
    for (const CItemListKind* k : {&kEnterList, &kBankList}) {
        mx::ui::AddDialogTemplate(h, ReconListTemplate(k->nTemplate, 240, k->pszCaption));
    }
}

// For the fields that are typed in and parsed again, hence without separators: 1234.5 reads
// "1234.50". Results that are only shown go through Separated.
CString Amount(CURRENCY c)
{
    CString s;
    s.Format("%.2f", ReconAmount(c));
    return s;
}

// CURRENCY counts ten-thousandths in int64, so 1234.5 arrives as 12345000. Working from the
// integer avoids a detour through floating point.
CString Separated(CURRENCY c) { return CString(mx::CMoney::FromUnits(c.int64).Text(true).c_str()); }

}  // namespace

// ---- the lists of opening items ----

BEGIN_MESSAGE_MAP(CBankCheckBeginListDlg, CBookWindow)
ON_COMMAND(ID_MXCMD_ADD, OnMenuAdd)
ON_COMMAND(ID_MXCMD_MODIFY, OnMenuModify)
ON_COMMAND(ID_MXCMD_DELETE, OnMenuDelete)
ON_COMMAND(ID_MXCMD_FILTER, OnMenuFilter)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBankCheckBeginListDlg, CBookWindow)
ON_EVENT(CBankCheckBeginListDlg, CBankCheckBeginListDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickSheet, VTS_I4 VTS_I4)
ON_EVENT(CBankCheckBeginListDlg, CBankCheckBeginListDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveSheet, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CBankCheckBeginListDlg::CBankCheckBeginListDlg(const CItemListKind& kind, const CBookRow& row, BOOL bReadOnly,
                                               CWnd* pParent)
    : CBookWindow(row, pParent), m_bReadOnly(bReadOnly), m_kind(kind)
{
    RegisterTemplates();
}

// Kind and window row are fixed together here, so a list cannot be opened with one side's columns
// and the other side's store calls.
CBankCheckBeginEnterDlg::CBankCheckBeginEnterDlg(BOOL bReadOnly, CWnd* pParent)
    : CBankCheckBeginListDlg(kEnterList, kEnterRow, bReadOnly, pParent)
{
}
CBankCheckBeginBankDlg::CBankCheckBeginBankDlg(BOOL bReadOnly, CWnd* pParent)
    : CBankCheckBeginListDlg(kBankList, kBankRow, bReadOnly, pParent)
{
}

const CReconSheet& CBankCheckBeginListDlg::Sheet() const { return *m_kind.pSheet; }

void CBankCheckBeginListDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    // OpenList sets both texts before DoModal; the exchange at the end of Load puts them on the
    // screen.
    DDX_Text(pDX, IDC_ACCOUNT, m_strAccount);
    DDX_Text(pDX, IDC_BALANCE, m_strBalance);
}

void CBankCheckBeginListDlg::OnBookInit()
{
    ReconHead(m_vcf, this, IDC_FRAME, Sheet());
    Load();
}

// Reads the account's items afresh and sets the commands to match. Sheet row r is m_rows[r - 1],
// which Modify and Delete rely on. It runs after each attempted write, refused ones too, so the
// list shows what is stored rather than what was typed.
void CBankCheckBeginListDlg::Load()
{
    m_kind.pfnRead(m_kind.pfnItems(m_lCodeId), m_rows);
    ReconFill(m_vcf, Sheet(), m_rows);
    // Modify and Delete need a row to work on, Add does not. In a list opened read-only all three
    // are off, and the handlers test m_bReadOnly again.
    const bool any = !m_rows.empty() && !m_bReadOnly;
    EnableCommand(ID_MXCMD_ADD, !m_bReadOnly);
    EnableCommand(ID_MXCMD_MODIFY, any);
    EnableCommand(ID_MXCMD_DELETE, any);
    if (m_hWnd)
        UpdateData(FALSE);
}

// The store's refusals as this list says them; true when refused.
bool CBankCheckBeginListDlg::Refused(EReconWrite rc, const CString& error)
{
    switch (rc) {
    case EReconWrite::Ok:
        return false;
    case EReconWrite::InUse:
        ReconSay(this, kInUse);
        break;
    // To the user both mean that the row is no longer as the list showed it, so they share one
    // message, worded for the side. The reload that follows shows the present state.
    case EReconWrite::Vanished:
    case EReconWrite::Changed:
        ReconSay(this, m_kind.pszVanished);
        break;
    default:
        ReconSay(this, error);
    }
    return true;
}

void CBankCheckBeginListDlg::OnMenuAdd()
{
    if (m_bReadOnly)
        return;
    CCashierResources resources;
    const std::unique_ptr<CBankCheckItemDlg> dlg = m_kind.pfnItemDialog(true, m_dtStart, this);
    if (dlg->DoModal() != IDOK)
        return;
    // The dialog supplies what was typed; the account and the mark of an opening item are set
    // here. Add writes the new id into this local copy, which is then dropped, since Load reads
    // the id back.
    CReconRow r = dlg->m_row;
    r.lCodeId = m_lCodeId;
    r.byBegin = kReconOpening;
    CString error;
    Refused(CReconStore::Add(m_kind.eSide, r, error), error);
    Load();
}

void CBankCheckBeginListDlg::OnMenuModify()
{
    LONG r = 0, c = 0;
    m_vcf.GetActiveCell(&r, &c);
    if (m_bReadOnly || r < 1 || r > static_cast<LONG>(m_rows.size()))
        return;
    CCashierResources resources;
    const std::unique_ptr<CBankCheckItemDlg> dlg = m_kind.pfnItemDialog(false, m_dtStart, this);
    // The dialog edits a copy, so cancelling leaves m_rows untouched. The copy goes to Edit, which
    // reads the stored row again under the locks before it changes it.
    dlg->m_row = m_rows[static_cast<size_t>(r - 1)];
    if (dlg->DoModal() != IDOK)
        return;
    CString error;
    Refused(CReconStore::Edit(m_kind.eSide, dlg->m_row, error), error);
    Load();
}

void CBankCheckBeginListDlg::OnMouseMoveSheet(SHORT, SHORT, LONG x, LONG y) { HeadingDragFollowsPointer(x, y); }

void CBankCheckBeginListDlg::OnDblClickSheet(LONG nRow, LONG nCol)
{
    m_vcf.SetActiveCell(nRow, nCol);
    if (!m_bReadOnly)
        OnMenuModify();
}

void CBankCheckBeginListDlg::OnMenuDelete()
{
    LONG r = 0, c = 0;
    m_vcf.GetActiveCell(&r, &c);
    if (m_bReadOnly || r < 1 || r > static_cast<LONG>(m_rows.size()))
        return;
    // Marks the row while the question is open. The object lies at height r - 0.5, for row 3 at
    // 2.5 and so through its middle, and stops before the id column: the bank list has 6 columns,
    // which makes last 5.
    const LONG last = Sheet().nCols - 1;
    const LONG mark = m_vcf.ObjCreate(1, 0, r - 0.5, last, r - 0.5);
    m_vcf.ObjSelect(mark);
    const bool yes = ReconAsk(this, "是否删除当前行", MB_YESNO | MB_ICONQUESTION) == IDYES;
    // Both corners move to one point beyond the last data column, which takes the mark off the
    // row. It comes before the answer is looked at, so a "no" clears it too.
    m_vcf.ObjPos(mark, last + 1, r, last + 1, r);
    if (!yes)
        return;
    CString error;
    // The kind goes along with the id, so the store deletes the row only if it still is an opening
    // item.
    Refused(CReconStore::Delete(m_kind.eSide, m_rows[static_cast<size_t>(r - 1)].lId, kReconOpening, error), error);
    Load();
}

void CBankCheckBeginListDlg::OnMenuFilter()
{
    CCashierResources resources;
    CBankCheckBillFilterDlg dlg(this);
    // The filter works on the sheet and leaves m_rows whole, so row numbers still lead to the
    // right record.
    if (dlg.DoModal() == IDOK)
        ReconApplyFilter(m_vcf, Sheet(), ReconFilterCells(m_rows), dlg.m_filter);
}

void CBankCheckBeginListDlg::OnMenuOutput()
{
    if (m_kind.bExport)
        ExportVcfToFile(m_vcf, this);
}

// Every row, the hidden ones too; the amounts with two decimals.
int CBankCheckBeginListDlg::Print(int bPreview)
{
    CReconPrint how;
    how.nLayout = m_kind.nLayout;
    how.bHidden = true;
    how.numberCols = m_kind.printNumbers;
    how.extras.colAligns = m_kind.printAligns;
    how.extras.headLefts = {{2, "银行科目：" + m_strAccount}};
    return ReconPrintSheet(m_vcf, how, bPreview, this);
}

// ---- the setup ----

BEGIN_MESSAGE_MAP(CBankCheckBeginDlg, CBookWindow)
ON_COMMAND(CBankCheckBeginDlg::ID_ENABLE, OnMenuEnable)
ON_COMMAND(CBankCheckBeginDlg::ID_DISABLE, OnMenuDisable)
ON_COMMAND(CBankCheckBeginDlg::ID_DIRECTION, OnMenuDirection)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_BN_CLICKED(CBankCheckBeginDlg::IDC_BANKITEMS, OnBankItems)
ON_BN_CLICKED(CBankCheckBeginDlg::IDC_ENTERITEMS, OnEnterItems)
ON_BN_CLICKED(CBankCheckBeginDlg::IDC_STARTBTN, OnStartDate)
ON_CBN_SELCHANGE(CBankCheckBeginDlg::IDC_ACCOUNT, OnAccount)
ON_EN_CHANGE(CBankCheckBeginDlg::IDC_ENTERBALANCE, OnChangeBalance)
ON_EN_CHANGE(CBankCheckBeginDlg::IDC_BANKBALANCE, OnChangeBalance)
ON_EN_KILLFOCUS(CBankCheckBeginDlg::IDC_ENTERBALANCE, OnLeaveBalance)
ON_EN_KILLFOCUS(CBankCheckBeginDlg::IDC_BANKBALANCE, OnLeaveBalance)
END_MESSAGE_MAP()

CBankCheckBeginDlg::CBankCheckBeginDlg(CWnd* pParent) : CBookWindow(kSetupRow, pParent)
{
    RegisterTemplates();
    // The logon day is just the proposal; Load replaces it when the account has a stored start
    // date.
    m_strStartDate = COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0).Format("%Y-%m-%d");
}

CBankCheckBeginDlg::~CBankCheckBeginDlg()
{
    // The window owns the account dialog and the bitmap. Deleting a null pointer does nothing, but
    // the handle is tested because it is loaded on first need. The static control shows the bitmap
    // without taking it over.
    delete m_pAccountDlg;
    if (m_hStamp)
        ::DeleteObject(m_hStamp);
}

void CBankCheckBeginDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACCOUNT, m_comboAccount);
    DDX_Text(pDX, IDC_START, m_strStartDate);
    DDX_Text(pDX, IDC_ENTERBALANCE, m_strEnterBalance);
    // Must directly follow its DDX_Text, since it applies to the control exchanged last. The limit
    // counts the point and decimals too: 12345678901.00 just fits in 14.
    DDV_MaxChars(pDX, m_strEnterBalance, 14);
    DDX_Text(pDX, IDC_BANKBALANCE, m_strBankBalance);
    DDV_MaxChars(pDX, m_strBankBalance, 14);
}

BOOL CBankCheckBeginDlg::OnCommandQuery()
{
    return RunKeptDialog(m_pAccountDlg);
}

void CBankCheckBeginDlg::OnBookInit()
{
    if (!FillBankAccountList(g_lpszMqZwDBName, BankAccountsCondition(), m_comboAccount)) {
        ReconSay(this, "没有符合条件的科目，不能查询");
        // Posted, not sent, so the window finishes its setup before the exit command is handled.
        PostMessage(WM_COMMAND, ID_MXCMD_EXIT);
        return;
    }
    // Takes over the account chosen in the query. Selecting by code raises no CBN_SELCHANGE, so
    // OnAccount does not run; the setup is read by the Load in RefreshDisplay.
    if (m_pAccountDlg)
        m_comboAccount.SelectString(-1, m_pAccountDlg->m_strAccount);
    if (!m_hStamp)
        m_hStamp = mx::ui::LoadBitmapResource(1111);
    if (CWnd* stamp = GetDlgItem(IDC_STAMP))
        stamp->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hStamp));
}

void CBankCheckBeginDlg::RefreshDisplay()
{
    ShowCenterWindow();
    Load();
}

LONG CBankCheckBeginDlg::CodeId()
{
    // Gives 0 while the combo box has no window yet or nothing is selected. WindowProc can be
    // called that early and relies on the 0 to skip saving.
    const int sel = m_comboAccount.GetSafeHwnd() ? m_comboAccount.GetCurSel() : -1;
    return sel >= 0 ? static_cast<LONG>(m_comboAccount.GetItemData(sel)) : 0;
}

// Brings the whole window in line with the stored setup of the chosen account: texts, enabled
// state, commands, stamp and figures. Balances typed but not stored are replaced, so callers that
// must keep them use ShowFigures instead.
void CBankCheckBeginDlg::Load()
{
    // A failed read falls back to an empty setup, so no half-read values or another account's
    // items are shown.
    if (!CReconStore::ReadSetup(CodeId(), m_setup))
        m_setup = CReconSetup{};
    // Without a stored start the date in the field stays: after a change of account it is the date
    // last shown.
    if (m_setup.bHasStart)
        m_strStartDate = m_setup.dtStart.Format("%Y-%m-%d");
    m_strEnterBalance = Amount(m_setup.J);
    // An account whose company balance was never stored starts from the
    // books' opening, which is stored as typed when the setup is saved.
    CURRENCY book{};
    if (!m_setup.bEnterSaved && CReconStore::BookOpening(CodeId(), book))
        m_strEnterBalance = Amount(book);
    m_strBankBalance = Amount(m_setup.S);
    m_bEnabled = m_setup.bEnabled ? 1 : 0;
    m_bBalanceChanged = 0;
    // UpdateData writes the balance fields, which raises EN_CHANGE just as typing does. Without
    // this flag OnChangeBalance would take the loaded amounts for typed ones, and leaving the
    // field would store them.
    m_bShowing = true;
    // Once enabled, the start date and balances are fixed until the setup is disabled again. The
    // item buttons stay usable, as OpenList then opens its lists read-only.
    for (UINT id : {IDC_START, IDC_STARTBTN, IDC_ENTERBALANCE, IDC_BANKBALANCE})
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->EnableWindow(!m_bEnabled);
    EnableCommand(ID_ENABLE, !m_bEnabled);
    EnableCommand(ID_DIRECTION, !m_bEnabled);
    EnableCommand(ID_DISABLE, m_bEnabled);
    if (CWnd* stamp = GetDlgItem(IDC_STAMP))
        stamp->ShowWindow(m_bEnabled ? SW_SHOW : SW_HIDE);
    UpdateData(FALSE);
    m_bShowing = false;
    ShowFigures();
}

// The adjusted balances from the typed balances and the stored items.
void CBankCheckBeginDlg::ShowFigures()
{
    // Starts from the stored balances and lets the typed ones take their place, so the figures
    // follow the typing before anything is saved. The items always come from m_setup, which
    // therefore has to be read again after an item list has changed them.
    CURRENCY S = m_setup.S, J = m_setup.J;
    ParseTypedAmount(m_strBankBalance, S);
    ParseTypedAmount(m_strEnterBalance, J);
    m_figures = SetupFigures(S, J, m_setup.bankItems, m_setup.enterItems, m_setup.bDebitSide);
    SetDlgItemText(IDC_DIRECTION, m_setup.bDebitSide ? kDebitText : kCreditText);
    const std::pair<UINT, CURRENCY> shown[] = {{IDC_BANKRECV, m_figures.bankRecv}, {IDC_BANKPAID, m_figures.bankPaid}, {IDC_ENTERADJ, m_figures.enterAdjusted}, {IDC_ENTERRECV, m_figures.enterRecv}, {IDC_ENTERPAID, m_figures.enterPaid}, {IDC_BANKADJ, m_figures.bankAdjusted}};
    // The results read as the books' money, with thousands separators; the
    // two typed balances stay as they are typed.
    for (const auto& [id, v] : shown)
        SetDlgItemText(static_cast<int>(id), Separated(v));
}

// Takes the fields over and checks them in order: exchange, date present, date valid, amounts
// valid. The first failure is told to the user and ends it. The three results count only when it
// returns true, and nothing is stored here.
bool CBankCheckBeginDlg::Typed(COleDateTime& start, CURRENCY& S, CURRENCY& J)
{
    // A failed exchange has already been reported by MFC's own validation message, so no second
    // one is shown.
    if (!UpdateData(TRUE))
        return false;
    if (m_strStartDate.IsEmpty()) {
        ReconSay(this, "启用日期不能为空", IDC_START);
        return false;
    }
    if (!ParseBookDate(m_strStartDate, start)) {
        ReconSay(this, "启用日期非法", IDC_START);
        return false;
    }
    if (!ParseTypedAmount(m_strBankBalance, S) || !ParseTypedAmount(m_strEnterBalance, J)) {
        ReconSay(this, "输入数据不合法", IDC_ENTERBALANCE);
        return false;
    }
    return true;
}

// The typed setup stored as not enabled; false (said) when it was not.
bool CBankCheckBeginDlg::SaveTyped()
{
    COleDateTime start;
    CURRENCY S{}, J{};
    if (!Typed(start, S, J))
        return false;
    CString error;
    // The direction is not typed; it comes from m_setup, where OnMenuDirection keeps the stored
    // value.
    const EReconWrite rc = CReconStore::SaveSetup(CodeId(), start, S, J, m_setup.bDebitSide, error);
    if (rc == EReconWrite::InUse)
        return true;  // enabled elsewhere meanwhile: nothing of it changes
    if (rc != EReconWrite::Ok) {
        ReconSay(this, error);
        return false;
    }
    return true;
}

// A balance typed (not one the window writes itself) is stored when its
// field is left; the adjusted balances follow each change.
void CBankCheckBeginDlg::OnChangeBalance()
{
    if (m_bShowing)
        return;
    // Set before the exchange, so the change is remembered even when the text cannot be taken over
    // yet.
    m_bBalanceChanged = 1;
    if (!UpdateData(TRUE))
        return;
    ShowFigures();
}

void CBankCheckBeginDlg::OnLeaveBalance()
{
    if (!m_bBalanceChanged || m_bEnabled)
        return;
    // Cleared before saving, because a refusal shows a message, which can take the focus and bring
    // this handler up again; the second call then returns at once. After a refusal the next try
    // comes with the next change or on closing.
    m_bBalanceChanged = 0;
    if (SaveTyped())
        CReconStore::ReadSetup(CodeId(), m_setup);
    ShowFigures();
}

void CBankCheckBeginDlg::OnAccount()
{
    // Dropped first so nothing of the previous account survives. A balance typed for that account
    // has been through OnLeaveBalance already, since its field loses the focus before the choice
    // in the combo box changes.
    m_setup = CReconSetup{};
    Load();
}

void CBankCheckBeginDlg::OnStartDate() { PickDateInto(*this, IDC_STARTBTN, m_strStartDate); }

// Stored and taken over in one transaction; the state shows only what the
// store holds afterwards.
void CBankCheckBeginDlg::OnMenuEnable()
{
    COleDateTime start;
    CURRENCY S{}, J{};
    // The typed values are handed over directly, so a balance that was not saved yet takes part in
    // the check and is stored in the same transaction.
    if (!Typed(start, S, J))
        return;
    CString error;
    switch (CReconStore::Enable(CodeId(), start, S, J, m_setup.bDebitSide, error)) {
    case EReconWrite::Ok:
    // Another session was quicker: the account is enabled, which is what was asked for. The reload
    // then shows that session's balances and date, not the ones typed here.
    case EReconWrite::InUse:
        break;
    // For instance 1150.00 against 1100.00 after adjustment. It returns without Load, so the typed
    // values stay in the fields to be corrected.
    case EReconWrite::Unbalanced:
        ReconSay(this, "调整后余额不平,不能启用");
        return;
    default:
        ReconSay(this, error);
        return;
    }
    Load();
}

void CBankCheckBeginDlg::OnMenuDisable()
{
    CString error;
    const EReconWrite rc = CReconStore::Disable(CodeId(), error);
    if (rc == EReconWrite::Reconciled)
        return ReconSay(this, "已经对帐,不能反启用");
    if (rc != EReconWrite::Ok)
        return ReconSay(this, error);
    // Brings back the editable fields and the enable command. After a refusal above nothing has
    // changed, so no reload is needed.
    Load();
}

void CBankCheckBeginDlg::OnMenuDirection()
{
    const bool debit = m_setup.bDebitSide;
    const char* q = debit ? "是否改变银行对帐单的余额方向?\n\n\n   借方 ---> 贷方"
                          : "是否改变银行对帐单的余额方向?\n\n\n   贷方 ---> 借方";
    if (ReconAsk(this, q, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CString error;
    if (CReconStore::SetDirection(CodeId(), !debit, error) != EReconWrite::Ok)
        return ReconSay(this, error);
    // The store has accepted the change, so the copy held here may follow. Only the figures are
    // redrawn; a Load would overwrite balances typed but not yet stored.
    m_setup.bDebitSide = !debit;
    ShowFigures();
}

void CBankCheckBeginDlg::OpenList(bool bBankSide)
{
    COleDateTime start;
    CURRENCY S{}, J{};
    // The list needs a valid start date to hand to its item dialogs, so it does not open while the
    // date or an amount is wrong. The values are checked here, not saved.
    if (!Typed(start, S, J))
        return;
    CCashierResources resources;
    std::unique_ptr<CBankCheckBeginListDlg> list;
    if (bBankSide)
        list = std::make_unique<CBankCheckBeginBankDlg>(m_bEnabled, this);
    else
        list = std::make_unique<CBankCheckBeginEnterDlg>(m_bEnabled, this);
    m_comboAccount.GetLBText(m_comboAccount.GetCurSel(), list->m_strAccount);
    // These have to be set before DoModal: the list reads its items by m_lCodeId as soon as it
    // initializes.
    list->m_lCodeId = CodeId();
    list->m_dtStart = start;
    list->m_strBalance = Separated(bBankSide ? J : S);
    if (list->DoModal() == IDOK) {
        // Takes in the items as they now stand. ShowFigures then puts the typed balances over the
        // stored ones, so unsaved typing survives the visit to the list.
        CReconStore::ReadSetup(CodeId(), m_setup);
        ShowFigures();
    }
}

void CBankCheckBeginDlg::OnBankItems() { OpenList(true); }
void CBankCheckBeginDlg::OnEnterItems() { OpenList(false); }

int CBankCheckBeginDlg::Print(int bPreview)
{
    UpdateData(TRUE);
    CString account;
    if (m_comboAccount.GetCurSel() >= 0)
        m_comboAccount.GetLBText(m_comboAccount.GetCurSel(), account);
    const CSetupFigures& f = m_figures;
    // Filled by position: both balances first, then the two bank sums, the two company sums and
    // the two adjusted balances. Swapping a pair would still compile and print the amounts under
    // the wrong labels.
    const CAdjustment a{f.enterBalance, f.bankBalance, f.bankRecv, f.bankPaid, f.enterRecv, f.enterPaid,
                        f.enterAdjusted, f.bankAdjusted};
    return PrintAdjustmentReport("银行对帐期初", "银行科目：" + account + "    启用日期: " + m_strStartDate, a, bPreview, this);
}

// The close box stores a setup not enabled first; an enabled one writes
// nothing. A refused save keeps the window open. The title bar's close box
// arrives as SC_CLOSE, which the result window closes on without a
// WM_CLOSE, so both are caught here.
LRESULT CBankCheckBeginDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of the WM_SYSCOMMAND parameter for itself, so they are masked
    // off: 0xF063 still counts as SC_CLOSE, 0xF060.
    const bool closing = message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE);
    // The order matters: SaveTyped runs last, once the setup is known to be open for changes and
    // an account is chosen. With no account the window can close without a complaint about its
    // fields. Returning 0 swallows the message, which keeps the window open.
    if (closing && !m_bEnabled && CodeId() && !SaveTyped())
        return 0;
    return CBookWindow::WindowProc(message, wParam, lParam);
}

namespace {

const CCashierBookRegistrar<CBankCheckBeginDlg> g_register(CashierWindow::ReconOpening);

}  // namespace
