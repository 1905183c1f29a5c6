// The detail ledger window: its book row, template 882, the combos, the
// head of each format, the figures written to the sheet, the drill-downs to
// the voucher inquiry and the general ledger, the sheet print through the
// print rows, the opener other windows drill in through and the navigator's
// runner.
#include "DetailDDetailDlg.h"
#include "GeneralDialog.h"

#include <cstdlib>
#include <cstring>

#include "AboutDlg.h"
#include "BaseCommands.h"
#include "BookBalance.h"
#include "BookSheet.h"
#include "BookSheetPrint.h"
#include "BookWindows.h"
#include "CertificInQuiryDlg.h"
#include "CertificLedgerHooks.h"
#include "CheckAuth.h"
#include "DC.h"
#include "DetailDFilterDlg.h"
#include "DetailDQueryDlg.h"
#include "GetData.h"
#include "GetDataText.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "SheetControl.h"
#include "SheetValue.h"
#include "SumupDSumupDlg.h"
#include "UiResource.h"

namespace {

using D = CDetailDDetailDlg;
using mx::books::CBookSheet;
using mx::books::CDetailLedgerRow;
using mx::books::EBookFormat;
using mx::books::EBookRow;
using mx::books::kDetailLedgerSheet;

// A COLORREF holds blue, green and red from the high byte down, so this is red 0x71, green 0, blue
// 0x71, a dark purple. DrawVcfHead gives it to the two heading rows.
constexpr COLORREF kHeadColour = 0x710071;

// The headings, widths and hidden columns below go by this class's column numbers, the figures by
// the sheet layout's. If one of the two is changed alone, the build stops here instead of amounts
// landing under the wrong heading.
static_assert(kDetailLedgerSheet.nCols == D::kCols && kDetailLedgerSheet.nPrice == D::kColPrice &&
              kDetailLedgerSheet.nRate == D::kColRate && kDetailLedgerSheet.debit.nQty == D::kColDebit &&
              kDetailLedgerSheet.credit.nQty == D::kColCredit && kDetailLedgerSheet.nDirection == D::kColDirection &&
              kDetailLedgerSheet.balance.nQty == D::kColBalQty &&
              kDetailLedgerSheet.nBalancePrice == D::kColBalPrice && kDetailLedgerSheet.balance.nFgn == D::kColBalFgn &&
              kDetailLedgerSheet.nBalanceRate == D::kColBalRate && kDetailLedgerSheet.balance.nMoney == D::kColBalance);
// COALESCE counts a null flag as 0, so an account whose cash or bank flag was never set stays in
// the list. The sort order matters beyond looks: callers of ShowAccount name an account by its
// position in the combo filled from this list.
constexpr const char kAccountFilter[] = "lId > 0 AND COALESCE(bCash, 0) = 0 AND COALESCE(bBank, 0) = 0 ORDER BY sCode";

const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {307, D::ID_SETUP},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {318, ID_MXCMD_VOUCHER},
    {317, ID_MXCMD_LEDGER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// The commands are plain numbers here, and 50013 is written as a number in the message map too, so
// a change to it has to be made in both places.
const CMenuBarInfo kMenuBar[] = {
    {"文件(&F)", 1},
    {"打印\tCtrl+P", 50000},
    {"打印预览", 50001},
    {"打印设置", 50056},
    {"数据输出", 50020},
    {"", 0},
    {"退出", 50010},
    {"查看(&V)", 1},
    {"查询\tCtrl+K", 50031},
    {"联查凭证", 50054},
    {"联查总帐", 50053},
    {"帮助(&H)", 1},
    {"帮助主题", 50009},
    {"搜索", 50012},
    {"", 0},
    {"关于...", 50013},
};

// The formats in the order the format combo offers them.
const CBookFormat kFormats[] = {
    {EBookFormat::Money, "Normal.rpn", 17, true, false, 5, 1},
    {EBookFormat::QuantityMoney, "DetMoyC.rpn", 18, false, false, 8, 1},
    {EBookFormat::ForeignMoney, "DetMoyC.rpn", 18, false, true, 8, 1},
    {EBookFormat::QuantityForeign, "DetFrgC.rpn", 19, false, false, 11, 1},
};

// The print rows, by date then by account, in the formats' order. A line is
// as wide as its layout; the balance unit price (15) and rate (17), hidden
// on screen, print in their places.
const LONG kTextCols[] = {D::kColDate, D::kColVoucher, D::kColAccount, D::kColSummary, D::kColDirection};
// These three lists name the hidden columns a format adds to its print: the balance price for
// quantities, the balance rate for foreign amounts, and both for the widest format.
const LONG kWithPrice[] = {D::kColBalPrice};
const LONG kWithRate[] = {D::kColBalRate};
const LONG kWithBoth[] = {D::kColBalPrice, D::kColBalRate};
// The foreign format prints on the same layout as the quantity format, so the layout's quantity
// and price headings are replaced from these lists. By account, each position is one higher (3
// becomes 4, 13 becomes 14), as the account column is printed ahead of the figures.
const CBookRetitle kForeignByDate[] = {{3, "汇率"}, {5, "外币"}, {8, "外币"}, {12, "外币"}, {13, "汇率"}};
const CBookRetitle kForeignByAccount[] = {{4, "汇率"}, {6, "外币"}, {9, "外币"}, {13, "外币"}, {14, "汇率"}};
// The by-account list holds the same entries moved one column to the right: 3, 4, 6 and 5 become
// 4, 5, 7 and 6, though they are not listed in the same order.
const CBookColumnAlign kMoneyByDate[] = {{3, 2}, {4, 2}, {6, 2}, {5, 1}};
const CBookColumnAlign kMoneyByAccount[] = {{5, 2}, {4, 2}, {7, 2}, {6, 1}};
// By account there is one more text column at the left, so the list gains an entry for column 3
// and its last entry moves from 8 to 9. The next pair does the same, from 11 to 12.
const CBookColumnAlign kTwoByDate[] = {{0, 0}, {1, 0}, {2, 0}, {8, 1}};
const CBookColumnAlign kTwoByAccount[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {9, 1}};
const CBookColumnAlign kThreeByDate[] = {{0, 0}, {1, 0}, {2, 0}, {11, 1}};
const CBookColumnAlign kThreeByAccount[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {12, 1}};

// This counts the elements of a true array. Given a pointer it would still compile and yield a
// wrong count, so use it only on the arrays declared above.
#define MX_N(a) static_cast<int>(sizeof(a) / sizeof((a)[0]))
// Each list is followed by its count, with nullptr and 0 where a format needs none. The quantity
// and foreign rows share a layout file and differ in the extra column, the replaced headings and
// the flags at the end, so a change to that layout touches both.
const CBookPrintRow kPrintRows[] = {
    // by date
    {"Normal.rpn", 17, true, kTextCols, MX_N(kTextCols), nullptr, 0, nullptr, 0, kMoneyByDate, MX_N(kMoneyByDate),
     true, "明细帐", false, false, false},
    {"DetMoyC.rpn", 18, false, kTextCols, MX_N(kTextCols), kWithPrice, 1, nullptr, 0, kTwoByDate, MX_N(kTwoByDate),
     false, "明细帐", true, false, false},
    {"DetMoyC.rpn", 18, false, kTextCols, MX_N(kTextCols), kWithRate, 1, kForeignByDate, MX_N(kForeignByDate),
     kTwoByDate, MX_N(kTwoByDate), false, "明细帐", false, true, false},
    {"DetFrgC.rpn", 19, false, kTextCols, MX_N(kTextCols), kWithBoth, 2, nullptr, 0, kThreeByDate,
     MX_N(kThreeByDate), false, "明细帐", true, true, true},
    // by account
    {"Normal.rpn", 32, true, kTextCols, MX_N(kTextCols), nullptr, 0, nullptr, 0, kMoneyByAccount,
     MX_N(kMoneyByAccount), true, "明细帐", false, false, false},
    {"DtMyCnt.Rpn", 34, false, kTextCols, MX_N(kTextCols), kWithPrice, 1, nullptr, 0, kTwoByAccount,
     MX_N(kTwoByAccount), false, "明细帐", true, false, false},
    {"DtMyCnt.Rpn", 34, false, kTextCols, MX_N(kTextCols), kWithRate, 1, kForeignByAccount,
     MX_N(kForeignByAccount), kTwoByAccount, MX_N(kTwoByAccount), false, "明细帐", false, true, false},
    {"DtCQFrg.rpn", 33, false, kTextCols, MX_N(kTextCols), kWithBoth, 2, nullptr, 0, kThreeByAccount,
     MX_N(kThreeByAccount), false, "明细帐", true, true, true},
};

// The detail ledger's row of the book frame; its right as the navigator's.
const CBookRow kRow = {
    "明细帐",
    D::IDD,
    ERight::DetailLedgerQuery,
    kToolBar,
    MX_N(kToolBar),
    kMenuBar,
    MX_N(kMenuBar),
    D::IDC_SHEET,
    D::IDC_FRAME,
    D::kCols,
    true,
    kFormats,
    MX_N(kFormats),
    kAccountFilter,
    D::kColMarker,
    34,
    38,
    kPrintRows,
    MX_N(kPrintRows),
};
#undef MX_N

// Adds the window's dialog template to this module's set, from which the dialog is later created
// by its IDD.
void RegisterTemplate()
{
    // Each window constructed comes through here, but the template is added on the first pass
    // only.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.cx = 395, d.cy = 271;
    d.lpszCaption = "明细帐";
    // Positions are in dialog units. The sheet, 6 to 390 across and 92 to 263 down, has to stay
    // inside its frame, 3 to 394 and 84 to 267, so move or resize the two together.
    d.items = {
        DlgControl("科目", D::IDC_SUBJECT, "Static", SS_LEFT, 24, 76, 16, 10),
        DlgComboBox(D::IDC_SUBJECT_COMBO, 40, 72, 128, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgControl("明  细  帐", D::IDC_TITLE, "Static", SS_LEFT, 160, 30, 80, 16),
        DlgControl("日期:", D::IDC_DATE, "Static", SS_LEFT, 24, 58, 30, 10),
        DlgControl("外币币名:", D::IDC_EXCH, "Static", SS_LEFT, 180, 76, 80, 10),
        DlgControl("数量单位:", D::IDC_UNIT, "Static", SS_LEFT, 270, 76, 70, 10),
        DlgComboBox(D::IDC_AMOUNT, 306, 31, 72, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
        DlgGroupBox("", D::IDC_FRAME, 3, 84, 391, 183),
        DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 6, 92, 384, 171),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

// Commands not listed here, such as the toolbar's query, help and exit, go on to CBookWindow's
// map.
BEGIN_MESSAGE_MAP(CDetailDDetailDlg, CBookWindow)
ON_WM_PAINT()
ON_CBN_SELCHANGE(CDetailDDetailDlg::IDC_SUBJECT_COMBO, OnSelchangeComboSubject)
ON_CBN_SELCHANGE(CDetailDDetailDlg::IDC_AMOUNT, OnSelchangeComboAmount)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(ID_MXCMD_VOUCHER, OnMenuJcertif)
ON_COMMAND(ID_MXCMD_LEDGER, OnMenuJsum)
ON_COMMAND(CDetailDDetailDlg::ID_SETUP, OnMenuSetup)
ON_COMMAND(ID_MXCMD_FILTER, OnMenuFilter)
ON_COMMAND(50013, OnMenuAbout)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CDetailDDetailDlg, CBookWindow)
ON_EVENT(CDetailDDetailDlg, CDetailDDetailDlg::IDC_SHEET, kSheetEvClick, OnClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CDetailDDetailDlg, CDetailDDetailDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickVcf1ctrlInfoitem,
         VTS_I4 VTS_I4)
ON_EVENT(CDetailDDetailDlg, CDetailDDetailDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveVcf1ctrlInfoitem,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

const CBookRow& CDetailDDetailDlg::BookRow() { return kRow; }

CDetailDDetailDlg::CDetailDDetailDlg(CWnd* pParent) : CBookWindow(kRow, pParent, 192)
{
    // The base class is constructed before this runs, so the dialog itself must not be created
    // until the constructor has finished.
    RegisterTemplate();
}

CDetailDDetailDlg::~CDetailDDetailDlg()
{
    // The query dialog exists only once a query has been asked for; deleting a null pointer does
    // nothing.
    delete m_pQueryDlg;
}

// The first exchange attaches the two combo members to their controls. They can't be used before
// that, and later exchanges, such as the one in InitVcfTable, leave them attached.
void CDetailDDetailDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SUBJECT_COMBO, m_comboSubject);
    DDX_Control(pDX, IDC_AMOUNT, m_comboAmount);
}

// Prepares an empty sheet once per window. The two heading rows stay hidden until DrawVcfHead
// shows them with a book.
void CDetailDDetailDlg::OnBookInit()
{
    InitCodeCombox(g_lpszMqZwDBName, kRow.pszAccountFilter, IDC_SUBJECT_COMBO);
    CVCF1& s = m_vcf;
    s.SetMaxRow(2);
    s.SetMaxCol(kCols);
    s.SetRowHidden(1, TRUE);
    s.SetRowHidden(2, TRUE);
    s.SetDefaultFont("宋体", 9);
    s.SetColWidthAuto(1, 1, 2, kCols, FALSE);
    // The column is measured right after the automatic sizing and before fixed widths are set. A
    // measured width of 1000 gives figure columns of 2512. The loop runs to the last column, so
    // the fixed widths have to come after it or it could overwrite them.
    const LONG wide = 2 * s.GetColWidth(1) + 512;
    for (LONG c = kColPrice; c <= kCols; ++c)
        s.SetColWidth(c, wide);
    s.SetColWidth(kColDate, 3072);
    s.SetColWidth(kColVoucher, 2048);
    s.SetColWidth(kColDirection, 1408);
    s.SetAllowInCellEditing(FALSE);
    SheetSettingsAfterSetup();
    EnableCommand(ID_MXCMD_VOUCHER, FALSE);
}

// Fills a combo with "code name" entries that carry the account id as item data. Answers 0 and
// leaves the combo as it was when the database can't be selected or read, and 1 otherwise, even
// for an empty list.
int CDetailDDetailDlg::InitCodeCombox(const char* pszDB, const char* pszFilter, UINT nID)
{
    if (!pszDB || !g_pDB || g_pDB->DBSelect(pszDB) != 1)
        return 0;
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    // The rows live in the database object's buffer, which is released on the failed path as well
    // as at the end.
    if (g_pDB->Code_GetInfo(rows, n, pszFilter) != 0) {
        g_pDB->Code_ReleaseAllBuffer();
        return 0;
    }
    // Any control other than the subject combo is taken to mean the format combo.
    CUsefulCombox& combo = nID == IDC_SUBJECT_COMBO ? m_comboSubject : m_comboAmount;
    combo.ResetContent();
    for (LONG i = 0; rows && i < n; ++i) {
        // The id is stored at the index AddString returns, so text and id stay together. The
        // template gives the combo no CBS_SORT style, which keeps the entries in the query's
        // order.
        const int k = combo.AddString(CString(rows[i]->sCode) + " " + rows[i]->sCodeName);
        combo.SetItemData(k, rows[i]->lId);
    }
    // On an empty combo this selects nothing.
    combo.SetCurSel(0);
    // The release has to wait until the loop is done, since the row pointers lead into this
    // buffer.
    g_pDB->Code_ReleaseAllBuffer();
    return 1;
}

// Opens the book for another window, through the shared window pointer. The call's nCurCode is a
// position in the subject combo, not an account id. Sorting by account isn't part of the call, so
// the window keeps the setting it has.
CDetailDDetailDlg* CDetailDDetailDlg::ShowAccount(const mx::books::CDetailLedgerCall& call)
{
    CDetailDDetailDlg* w = mx::books::OneBookWindow(CGlobalsDebtNote::g_pDetailDDetailDlg, call.pCaller);
    if (!w)
        return nullptr;
    // All of these are set before RefreshDisplay, which selects the account and computes the book
    // from them.
    w->m_nSubjectIndex = call.nCurCode;
    w->m_nStartMonth = call.nBeginMonth;
    w->m_nEndMonth = call.nEndMonth;
    w->m_bIncludeUnposted = call.bUnReg;
    w->RefreshDisplay();
    return w;
}

BOOL CDetailDDetailDlg::OnCommandQuery()
{
    // The dialog is created at the first query and kept, so its remembered period is still there
    // for UpdatePeriodText and for the next query.
    if (!m_pQueryDlg)
        m_pQueryDlg = new CDetailDQueryDlg(nullptr);
    m_pQueryDlg->m_pWindow = this;
    return m_pQueryDlg->DoModal() == IDOK;
}

// The order counts: the account is selected first, because the format combo is filled for the
// selected account, and the book is loaded last.
void CDetailDDetailDlg::RefreshDisplay()
{
    ShowCenterWindow();
    // An index outside the list leaves the combo without a selection, and m_nShownSubject then
    // becomes -1.
    m_comboSubject.SetCurSel(m_nSubjectIndex);
    InitAmountCombox();
    m_nShownSubject = m_comboSubject.GetCurSel();
    InitVcfTable();
}

CString CDetailDDetailDlg::CurrentCode() { return ComboCode(m_comboSubject); }

CString CDetailDDetailDlg::CurrentFormat() { return ComboFormat(m_comboAmount); }

void CDetailDDetailDlg::InitAmountCombox() { FillFormatCombo(m_comboAmount, CurrentCode()); }

// Draws the headings and sets number formats and visible columns for one format. The figures in
// the cells aren't touched, so switching the format needs no new reading.
void CDetailDDetailDlg::DrawVcfHead(const CString& strFormat)
{
    CVCF1& s = m_vcf;
    // The rate's decimals stay 0 when the account has no currency, that is when m_nExchId is
    // negative. InitVcfTable must therefore set m_nExchId before it calls this.
    int qd = 0, pd = 0, rd = 0;
    CGetData::GetScalAndPrice(qd, pd);
    if (m_nExchId >= 0)
        CGetData::GetCurrencybyDec(rd, m_nExchId);
    CreateText("日期", 1, kColDate, 2, kColDate);
    CreateText("凭证\n号数", 1, kColVoucher, 2, kColVoucher);
    CreateText("科目", 1, kColAccount, 2, kColAccount);
    CreateText("摘要", 1, kColSummary, 2, kColSummary);
    // The money format is laid over the whole block first and ShowFormat follows with the
    // quantity, price and rate formats; in the other order the money format would cover them.
    s.SetSelection(3, kColRate, s.GetMaxRow() > 3 ? s.GetMaxRow() : 3, 30);
    s.SetNumberFormat(CBookSheet::kMoneyFormat);
    // Which kinds the format shows; any other text shows both.
    const mx::books::CBookFormatKind* known = mx::books::FindBookFormat(strFormat);
    mx::books::CBookNumberFormats formats;
    formats.strQuantity = CBookSheet::DecimalFormat(qd);
    formats.strPrice = CBookSheet::DecimalFormat(pd);
    formats.strRate = CBookSheet::DecimalFormat(rd);
    CBookSheet(s, kDetailLedgerSheet)
        .ShowFormat(known ? *known : mx::books::BookFormat(EBookFormat::QuantityForeign), formats);
    CreateText("借/贷", 1, kColDirection, 2, kColDirection);
    CreateText("币别", 1, kColMarker, 2, kColMarker);
    // The marker column is hidden in every format, and the account column is seen only when the
    // book is sorted by account. Both are set after ShowFormat so that its choice of columns
    // doesn't decide them.
    s.SetColHidden(kColMarker, TRUE);
    s.SetColHidden(kColAccount, !m_bSortByCode);
    s.SetSelection(1, 1, 2, kCols);
    s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, kHeadColour, FALSE, FALSE);
    // This also shows row 3, the first row of figures. A caller with an empty book has to hide it
    // again afterwards, as InitVcfTable and OnSelchangeComboAmount do.
    for (LONG r = 1; r <= 3; ++r)
        s.SetRowHidden(r, FALSE);
}

// Loads and shows the book of the selected account. Answers 0, with the sheet unchanged, when no
// account is selected or its id can't be found. A failed reading of the book still answers 1, as
// FillVcfTable reports it and leaves an empty book.
int CDetailDDetailDlg::InitVcfTable()
{
    UpdateData(TRUE);
    const CString code = CurrentCode();
    LONG id = 0;
    if (code.IsEmpty() || !CGetData::GetCodeId(g_lpszMqZwDBName, "sCode = " + CMqCwDB::SQLQuote(code), id) || id <= 0)
        return 0;
    const mx::books::CAccountCaptions captions = mx::books::ReadAccountCaptions(code, true);
    const BOOL direct = captions.bDirect ? TRUE : FALSE;
    m_strExchCaption = captions.strExch;
    m_strUnitCaption = captions.strUnit;
    m_nExchId = captions.nExchId;
    // These texts are drawn by OnPaint, so a new account or period shows only once their areas are
    // invalidated. The period runs on past its small control, hence the 2000 pixels added at the
    // right.
    for (UINT nID : {UINT(IDC_UNIT), UINT(IDC_EXCH), UINT(IDC_DATE)})
        if (CWnd* w = GetDlgItem(static_cast<int>(nID))) {
            CRect rc;
            w->GetWindowRect(&rc);
            ScreenToClient(&rc);
            if (nID == IDC_DATE)
                rc.right += 2000;
            InvalidateRect(&rc);
        }
    UpdatePeriodText();
    // Row 2 is the last heading row, so 2 means a book without rows; WriteRows sets 2 plus the row
    // count, for example 7 for five rows.
    m_nLastRow = 2;
    // The filling clears the headings along with the old figures, so the head must be drawn after
    // it.
    FillVcfTable(g_lpszMqZwDBName, id, code, direct);
    CVCF1& s = m_vcf;
    DrawVcfHead(mx::books::BookFormat(EBookFormat::Money).pszName);
    if (m_nLastRow < 3) {
        s.SetRowHidden(3, TRUE);
    } else {
        s.SetRowHidden(3, FALSE);
        // The money columns took kMoneyFormat with the head's formats.
        s.SetSelection(3, kColDirection, m_nLastRow, kColDirection);
        s.SetAlignment(3, FALSE, 2, 0);
        s.SetActiveCell(3, 1);
        s.ShowActiveCell();
        s.SetSelection(3, 1, m_nLastRow, kCols);
        s.SetBorder(7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0);
        s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
        s.SetColHidden(kColAccount, !m_bSortByCode);
        if (m_bSortByCode)
            s.SetColWidthAuto(3, kColAccount, m_nLastRow, kColAccount, FALSE);
        s.SetColWidthAuto(3, kColSummary, m_nLastRow, kColSummary, FALSE);
        s.SetSelection(3, 1, 3, kCols);
    }
    SheetSettingsAfterLoad();
    // Decided last, because it depends on whether row 3 is hidden. When the first row is not a
    // voucher line, the command stays off until a line is clicked.
    UpdateVoucherButton(3);
    return 1;
}

// Only the account id is used from the parameters; months, sorting and unposted vouchers come from
// the window's members. Answers 1 on every path.
int CDetailDDetailDlg::FillVcfTable(const char*, LONG lCodeId, const CString&, BOOL)
{
    CVCF1& s = m_vcf;
    // Clear every row the last book wrote, then shrink to the head.
    const LONG old = s.GetMaxRow() > 3 ? s.GetMaxRow() : 3;
    s.SetSelection(1, 1, old, kCols);
    s.EditClear(1);  // values and formats
    s.SetMaxRow(3);
    for (LONG r = 1; r <= 3; ++r)
        s.SetRowHidden(r, TRUE);
    // Emptied before the reading, so RowAt can't hand out rows of the previous account.
    m_book = {};
    mx::books::CDetailLedgerQuery q;
    q.lCodeId = lCodeId;
    q.nStartMonth = m_nStartMonth;
    q.nEndMonth = m_nEndMonth;
    q.bSortByCode = m_bSortByCode;
    q.bUnReg = m_bIncludeUnposted;
    mx::books::EDetailResult rc;
    {
        // The inner block ends the progress display before a message box can come up.
        CFillProgress progress(this);
        rc = mx::books::ComputeDetailLedger(q, m_book);
    }
    // Any other result goes on to the size check, where a book of n rows needs n + 2 sheet rows
    // because of the two heading rows.
    if (rc == mx::books::EDetailResult::ReadFailed || rc == mx::books::EDetailResult::NoDatabase) {
        m_book.rows.clear();
        BookMessage(this, "读取帐簿数据失败");
    } else if (m_book.rows.size() + 2 > static_cast<size_t>(kSheetMaxRow)) {
        // A book the sheet cannot hold is refused whole, never cut.
        m_book.rows.clear();
        BookMessage(this, "帐簿行数超过表格的最大行数，无法显示");
    }
    // The view follows the sheet once, after the whole book is written.
    s.SetRepaint(FALSE);
    // This also runs for a refused or unread book: with no rows it resets m_nLastRow to 2.
    WriteRows();
    s.SetRepaint(TRUE);
    return 1;
}

// Writes book row i to sheet row 3 + i, which RowAt reverses. Figures for all the formats are
// written at once, and the format only decides which columns are seen. Empty texts are skipped,
// since the cells have just been cleared.
void CDetailDDetailDlg::WriteRows()
{
    CVCF1& s = m_vcf;
    const LONG n = static_cast<LONG>(m_book.rows.size());
    m_nLastRow = 2 + static_cast<int>(n);
    // The sheet keeps at least three rows, because row 3 is hidden and shown even for an empty
    // book.
    s.SetMaxRow(m_nLastRow > 3 ? m_nLastRow : 3);
    // The caller has repainting off: the cells go straight into the workbook.
    CBookSheet sheet(s, kDetailLedgerSheet);
    sheet.WriteInPlace();
    for (LONG i = 0; i < n; ++i) {
        const CDetailLedgerRow& r = m_book.rows[static_cast<size_t>(i)];
        const LONG row = 3 + i;
        if (!r.strDate.IsEmpty())
            sheet.WriteText(row, kColDate, r.strDate);
        if (!r.strVoucher.IsEmpty())
            sheet.WriteText(row, kColVoucher, r.strVoucher);
        if (!r.strAccount.IsEmpty() && r.kind != EBookRow::MonthTotal && r.kind != EBookRow::YearToDate)
            sheet.WriteText(row, kColAccount, r.strAccount);
        sheet.WriteText(row, kColSummary, r.strSummary);
        WriteFigures(sheet, row, r);
        if (r.nMarker)
            sheet.WriteNumber(row, kColMarker, r.nMarker);
        // Only an unposted voucher line gets the pale green ground; total rows never do.
        if (r.kind == EBookRow::Line && r.bUnposted) {
            s.SetSelection(row, 1, row, kCols);
            s.SetPattern(10, 0xC8FFD7, 0xFFFFFF);
        }
    }
}

void CDetailDDetailDlg::WriteFigures(CBookSheet& sheet, LONG nRow, const CDetailLedgerRow& r)
{
    // A unit price and a rate belong to one voucher line, so the other rows leave these cells
    // blank. The balance price and rate further down are written for every kind of row.
    if (r.kind == EBookRow::Line) {
        sheet.WritePrice(nRow, kColPrice, r.UnitPrice());
        sheet.WritePrice(nRow, kColRate, r.dRate);
    }
    sheet.WriteFigures(nRow, r.debit, r.credit, r.strDirection, r.balance);
    sheet.WritePrice(nRow, kColBalPrice, r.BalancePrice());
    sheet.WritePrice(nRow, kColBalRate, r.BalanceRate());
}

// Turns a sheet row into its book row: row 3 is the first, and the headings and rows past the end
// give null. The pointer leads into m_book and holds only until the book is filled again.
const CDetailLedgerRow* CDetailDDetailDlg::RowAt(LONG nRow) const
{
    const LONG i = nRow - 3;
    if (i < 0 || i >= static_cast<LONG>(m_book.rows.size()))
        return nullptr;
    return &m_book.rows[static_cast<size_t>(i)];
}

void CDetailDDetailDlg::UpdateVoucherButton(LONG nRow)
{
    const CDetailLedgerRow* r = RowAt(nRow);
    // A hidden row 3 stands for an empty book. Totals and other rows without a voucher switch the
    // command off.
    EnableCommand(ID_MXCMD_VOUCHER, r && r->kind == EBookRow::Line && !m_vcf.GetRowHidden(3));
}

// The formats offered depend on the account, so the format combo is refilled first, then the head
// is drawn and the book loaded.
void CDetailDDetailDlg::OnSelchangeComboSubject()
{
    InitAmountCombox();
    OnSelchangeComboAmount();
    m_nShownSubject = m_comboSubject.GetCurSel();
    InitVcfTable();
    // Keeps the query dialog's saved account in step with the one now shown.
    if (m_pQueryDlg)
        m_pQueryDlg->m_strSavedCode = CurrentCode();
}

void CDetailDDetailDlg::OnSelchangeComboAmount()
{
    DrawVcfHead(CurrentFormat());
    if (m_nLastRow < 3) {
        m_vcf.SetRowHidden(3, TRUE);
        return;
    }
    m_vcf.SetActiveCell(3, 1);
    m_vcf.ShowActiveCell();
}

void CDetailDDetailDlg::OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    m_vcf.SetActiveCell(nRow, nCol);
    UpdateVoucherButton(nRow);
}

void CDetailDDetailDlg::OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    const CDetailLedgerRow* r = RowAt(nRow);
    if (!r || r->kind != EBookRow::Line)
        return;
    // OnMenuJcertif works from the active cell, so the cell has to be set before the call.
    m_vcf.SetActiveCell(nRow, nCol);
    OnMenuJcertif();
}

void CDetailDDetailDlg::OnMouseMoveVcf1ctrlInfoitem(SHORT, SHORT, LONG x, LONG y) { HeadingDragFollowsPointer(x, y); }

void CDetailDDetailDlg::OnMenuOutput() { ExportVcfToFile(m_vcf, this); }

void CDetailDDetailDlg::OnMenuJcertif()
{
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    const CDetailLedgerRow* r = RowAt(row);
    // Checked again here because the command can also arrive from the menu or a double-click.
    if (!r || r->kind != EBookRow::Line || m_vcf.GetRowHidden(3))
        return;
    // The period is the row's own, as a book may span several months.
    mx::books::OpenVoucherInquiry(this, r->strVoucher, r->nPeriod, r->bUnposted);
}

void CDetailDDetailDlg::OnMenuJsum()
{
    const CString code = CurrentCode();
    if (code.IsEmpty())
        return;
    // The unposted setting goes along, so the general ledger is asked for the same choice of
    // vouchers.
    CSumupDSumupDlg::ShowAccount(this, code, m_bIncludeUnposted ? 1 : 0);
}

void CDetailDDetailDlg::OnMenuSetup()
{
    CBookWindowCall call;
    call.pParent = this;
    RunBookWindow(BookWindow::DetailPrint, call);
}

void CDetailDDetailDlg::OnMenuFilter()
{
    CDetailDFilterDlg dlg(this);
    dlg.DoModal();
}

void CDetailDDetailDlg::OnMenuAbout()
{
    CAboutDlg dlg(this);
    dlg.DoModal();
}

void CDetailDDetailDlg::PrintSheet(int nMode)
{
    const CString format = CurrentFormat();
    // The print row depends on both the format and the sorting, and without a match nothing is
    // printed.
    const CBookPrintRow* row = kRow.PrintRow(format, m_bSortByCode != FALSE);
    if (!row || !mx::books::SelectAccountSet())
        return;
    m_nShownSubject = m_comboSubject.GetCurSel();
    CString combo;
    if (m_nShownSubject >= 0)
        m_comboSubject.GetLBText(m_nShownSubject, combo);
    CBookPrintJob job;
    job.pSheet = &m_vcf;
    job.nSheetCols = kCols;
    job.strCode = CurrentCode();
    // The combo text is code, space, name: for "1131 ABC" the cut after four characters leaves "
    // ABC", and TrimLeft removes the space.
    job.strName = combo.Mid(job.strCode.GetLength());
    job.strName.TrimLeft();
    job.strPeriod = m_strPeriod;
    job.strUnit = m_strUnitCaption;
    job.strExch = m_strExchCaption;
    job.nMode = nMode;
    job.hOwner = m_hWnd;
    mx::books::PrintBookSheet(*row, job);
}

// The texts remembered by the query dialog win. Otherwise the months are joined with the logon
// year, so months 1 and 3 in 2024 give "2024.01--2024.03".
void CDetailDDetailDlg::UpdatePeriodText()
{
    if (m_pQueryDlg && m_pQueryDlg->HasRemembered()) {
        m_strPeriod = m_pQueryDlg->m_strFromText + "--" + m_pQueryDlg->m_strToText;
    } else {
        m_strPeriod.Format("%4d.%02d--%4d.%02d", g_tmLogonTime.wYear, m_nStartMonth, g_tmLogonTime.wYear,
                           m_nEndMonth);
    }
}

void CDetailDDetailDlg::OnPaint()
{
    // Constructing CPaintDC validates the invalid area; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    PaintBackground(dc);
    UpdatePeriodText();
    PaintText(dc, IDC_SUBJECT, "科目", "宋体", 12, 400, RGB(0, 0, 0));
    PaintText(dc, IDC_DATE, "日期:", "宋体", 12, 400, RGB(0, 0, 0));
    PaintText(dc, IDC_DATE, m_strPeriod, "宋体", 12, 400, RGB(0, 0, 0), 1);
    PaintText(dc, IDC_EXCH, m_strExchCaption, "宋体", 12, 400, RGB(0, 0, 0));
    PaintText(dc, IDC_UNIT, m_strUnitCaption, "宋体", 12, 400, RGB(0, 0, 0));
    // As a COLORREF this is red 0xFF with green and blue 0x80, a light red.
    PaintText(dc, IDC_TITLE, "明  细  帐", "楷体_GB2312", 32, 700, 0x8080FF);
}

namespace {

// The module's detail-ledger opener for the balance table and the general
// ledger.
bool OpenFromCall(const mx::books::CDetailLedgerCall& call) { return CDetailDDetailDlg::ShowAccount(call) != nullptr; }

// The voucher inquiry's drill-down from a line of an account that is
// neither cash nor bank.
BOOL OpenFromVoucher(const CCertificLedgerCall& call)
{
    mx::books::CDetailLedgerCall c;
    c.pCaller = call.pParent;
    c.nCurCode = call.nPosition;
    c.nYear = call.nYear;
    // The drill-down covers the voucher's month alone, so both ends of the range are the same.
    c.nBeginMonth = c.nEndMonth = call.nMonth;
    c.bUnReg = call.bUnposted;
    return CDetailDDetailDlg::ShowAccount(c) != nullptr;
}

// The navigator's 明细帐: a new window each time, recorded in the shared
// pointer before its query.
int RunDetailLedger(const CBookWindowCall& call)
{
    return OpenBookWindow<CDetailDDetailDlg>(CDetailDDetailDlg::IDD, call.pParent, g_pDlgWnd,
                                             &CGlobalsDebtNote::g_pDetailDDetailDlg);
}

const CBookWindowRegistrar g_detail(BookWindow::Detail, &RunDetailLedger);

// The comma expression gives the constant a value while its real work, installing the openers, is
// done during static initialisation.
const bool g_installed = (mx::books::InstallDetailLedger(), true);

}  // namespace

namespace mx::books {

// Hands out the two openers as function pointers, so the balance table, the general ledger and the
// voucher inquiry can open this window without knowing its class.
void InstallDetailLedger()
{
    SetDetailLedgerOpener(&OpenFromCall);
    SetCertificLedgerHook(CertificLedger::DetailLedger, &OpenFromVoucher);
}

}  // namespace mx::books
