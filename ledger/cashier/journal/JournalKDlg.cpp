// The bank and cash journals: their book rows, templates 898 and 897, the
// query dialogs 892 and 891, the figures of the books' journal computation
// written to the sheet (a zero left empty, unposted lines marked in the
// hidden last column and shaded), the heads of each book format, the
// drill-downs through the frame, the current-window pointers and the
// outside entry of the voucher inquiry.
#include "JournalKDlg.h"
#include "GeneralDialog.h"

#include <set>

#include "BaseCommands.h"
#include "BookSheetPrint.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "CertificLedgerHooks.h"
#include "DC.h"
#include "GetData.h"
#include "JournalKPrint.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "ReportGlue.h"
#include "SheetControl.h"
#include "SumupDSumupDlg.h"
#include "UiResource.h"

CJournalKBankDlg* CGlobalsBankCash::g_pJournalKBankDlg = nullptr;
CJournalKCashDlg* CGlobalsBankCash::g_pJournalKCashDlg = nullptr;

namespace {

using D = CJournalKDlg;
using mx::books::CBookSheet;
using mx::books::CBookSheetLayout;
using mx::books::CJournalRow;
using mx::books::EBookFormat;
using mx::books::EBookRow;

constexpr COLORREF kHeadColour = RGB(113, 0, 113);

// The bank sheet: 1 date, 2 number, 3 summary, 4 settlement, 5 counter
// account, 6 rate, 7-8 debit foreign and money, 9-10 credit, 11 借/贷,
// 12-14 balance foreign, rate and money, 15 the unposted mark.
constexpr CBookSheetLayout kBankSheet = {15, {0, 7, 8}, {0, 9, 10}, 11, {0, 12, 14}, 0, 13, 0, 6, mx::books::EBookZero::Exact};
// The cash sheet: 1-3 as the bank's, 4 counter account, 5 rate, 6-8 debit
// quantity, foreign and money, 9-11 credit, 12 借/贷, 13-16 balance
// quantity, foreign, rate and money, 17 the unposted mark.
constexpr CBookSheetLayout kCashSheet = {17, {6, 7, 8}, {9, 10, 11}, 12, {13, 14, 16}, 0, 15, 0, 5, mx::books::EBookZero::Exact};

const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {318, D::ID_JCERTIF},
    {317, D::ID_JSUM},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

const CMenuBarInfo kMenuBar[] = {
    {"文件(&F)", 1},
    {"打印\tCtrl+P", 50000},
    {"打印预览", 50001},
    {"打印设置", 50056},
    {"", 0},
    {"退出", 50010},
    {"查看(&V)", 1},
    {"查询\tCtrl+K", 50031},
    {"", 0},
    {"联查凭证", 50054},
    {"联查总帐", 50053},
    {"帮助(&H)", 1},
    {"帮助主题", 50009},
    {"搜索", 50012},
    {"", 0},
    {"关于...", 50013},
};

const CBookFormat kBankFormats[] = {
    {EBookFormat::Money, "Normal.rpn", 22, true, false, 7, 1},
    {EBookFormat::QuantityMoney, "BankMoy.rpn", 23, true, false, 10, 1},
    {EBookFormat::ForeignMoney, "BankMoy.rpn", 23, true, false, 10, 1},
    {EBookFormat::QuantityForeign, "BankMoy.rpn", 23, true, false, 10, 1},
};
const CBookFormat kCashFormats[] = {
    {EBookFormat::Money, "Normal.rpn", 20, true, false, 6, 1},
    {EBookFormat::QuantityMoney, "DayFgnM.rpn", 21, true, false, 9, 1},
    {EBookFormat::ForeignMoney, "DayFgnM.rpn", 21, true, false, 9, 1},
    {EBookFormat::QuantityForeign, "DayFgnM.rpn", 21, true, false, 9, 1},
};

// The prints, a row per format: 金额式 on its layout's titles with the
// plain lines; the other formats on their template, the balance rate printed
// in its place, the cash journal's quantities left out. 外币金额式 prints
// one column fewer than its layout lists, on the layout's titles so that
// every line keeps its columns.
const LONG kBankTexts[] = {1, 2, 3, 4, 5, 11};
const LONG kCashTexts[] = {1, 2, 3, 4, 12};
const LONG kBankRate[] = {13};
const LONG kCashRate[] = {15};
const LONG kCashQuantities[] = {6, 9, 13};
const CBookColumnAlign kBankMoneyAligns[] = {{5, 2}, {6, 2}, {7, 1}, {8, 2}};
const CBookColumnAlign kBankOtherAligns[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {10, 1}};
const CBookColumnAlign kCashMoneyAligns[] = {{4, 2}, {5, 2}, {6, 1}, {7, 2}};
const CBookColumnAlign kCashOtherAligns[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {9, 1}};

constexpr CBookPrintRow Print(const char* pszTemplate, int nLayout, bool bMoney, bool bFewer, bool bBank)
{
    CBookPrintRow r{};
    r.pszTemplate = pszTemplate;
    r.nLayout = nLayout;
    r.bLayoutTitles = bMoney || bFewer;
    r.pTextCols = bBank ? kBankTexts : kCashTexts;
    r.nTextCols = bBank ? 6 : 5;
    if (!bMoney) {
        r.pAlwaysCols = bBank ? kBankRate : kCashRate;
        r.nAlwaysCols = 1;
    }
    if (!bBank) {
        r.pNeverCols = kCashQuantities;
        r.nNeverCols = 3;
    }
    r.pAligns = bMoney ? (bBank ? kBankMoneyAligns : kCashMoneyAligns) : (bBank ? kBankOtherAligns : kCashOtherAligns);
    r.nAligns = bMoney ? 4 : (bBank ? 6 : 5);
    r.bPlainLines = bMoney;
    r.pszTitleSuffix = bBank ? "银行日记帐" : "日记帐";
    r.nFewerCols = bFewer ? 1 : 0;
    return r;
}

const CBookPrintRow kBankPrints[] = {
    Print("Normal.rpn", 22, true, false, true),
    Print("BankMoy.rpn", 23, false, false, true),
    Print("BankMoy.rpn", 23, false, true, true),
    Print("BankMoy.rpn", 23, false, false, true),
};
const CBookPrintRow kCashPrints[] = {
    Print("Normal.rpn", 20, true, false, false),
    Print("DayFgnM.rpn", 21, false, false, false),
    Print("DayFgnM.rpn", 21, false, true, false),
    Print("DayFgnM.rpn", 21, false, false, false),
};

constexpr CBookRow Row(const char* pszCaption, UINT nTemplate, ERight nRight, const CBookFormat* pFormats,
                       const char* pszFilter, LONG nMarker, const CBookPrintRow* pPrints)
{
    CBookRow r{pszCaption,
               nTemplate,
               nRight,
               kToolBar,
               static_cast<int>(sizeof kToolBar / sizeof kToolBar[0]),
               kMenuBar,
               static_cast<int>(sizeof kMenuBar / sizeof kMenuBar[0]),
               D::IDC_SHEET,
               D::IDC_FRAME,
               nMarker,
               false,
               pFormats,
               4};
    r.pszAccountFilter = pszFilter;
    r.nMarkerCol = nMarker;
    r.pPrintRows = pPrints;
    r.nPrintRows = 4;
    return r;
}

const CBookRow kBankRow = Row("银行日记帐", CJournalKBankDlg::IDD, ERight::BankJournal, kBankFormats,
                              "bBank <> 0 ORDER BY sCode", 15, kBankPrints);
const CBookRow kCashRow = Row("现金日记帐", CJournalKCashDlg::IDD, ERight::CashJournal, kCashFormats,
                              "bCash <> 0 ORDER BY sCode", 17, kCashPrints);

const CJournalKKind kBankKind = {&kBankRow, &CJournalKBankQueryDlg::kKind, "银行日记帐", "科目", &kBankSheet, 4, 5, 0,
                                 true, &cashier::RunBankPrintDialog};
const CJournalKKind kCashKind = {&kCashRow, &CJournalKCashQueryDlg::kKind, "现金日记帐", "科目:", &kCashSheet, 0, 4, 192,
                                 false, &cashier::RunCashPrintDialog};

// The window template of a kind, once, in this module.
void RegisterTemplate(const CJournalKKind& kind)
{
    static std::set<const CJournalKKind*> done;
    if (!done.insert(&kind).second)
        return;
    DLGTEMPLATEDATA d;
    d.nID = kind.pRow->nTemplate;
    d.cx = 420, d.cy = 271;
    d.lpszCaption = kind.pRow->pszCaption;
    // The title band: the 32-pixel title alone on its row, the account,
    // 日期: with its period, currency, unit and format on the row under it,
    // then the sheet.
    d.items = {
        DlgControl(kind.pszAccountLabel, D::IDC_ACCOUNTLABEL, "Static", SS_LEFT, 8, 56, 20, 10),
        DlgComboBox(D::IDC_ACCOUNT, 30, 54, 130, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgControl(kind.pszTitle, D::IDC_TITLE, "Static", SS_LEFT, 170, 22, 90, 16),
        DlgControl("日期:", D::IDC_DATELABEL, "Static", SS_LEFT, 170, 58, 70, 10),
        DlgControl("外币名称:", D::IDC_EXCH, "Static", SS_LEFT, 250, 56, 64, 10),
        DlgControl("数量单位:", D::IDC_UNIT, "Static", SS_LEFT, 316, 56, 46, 10),
        DlgComboBox(D::IDC_FORMAT, 362, 54, 54, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
        DlgGroupBox("", D::IDC_FRAME, 4, 70, 412, 197),
        DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 78, 405, 185),
    };
    for (DLGITEMDATA& item : d.items)
        if (item.nID == D::IDC_ACCOUNTLABEL || item.nID == D::IDC_TITLE || item.nID == D::IDC_DATELABEL ||
            item.nID == D::IDC_EXCH || item.nID == D::IDC_UNIT)
            item.dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

BEGIN_MESSAGE_MAP(CJournalKDlg, CBookWindow)
ON_WM_PAINT()
ON_CBN_SELCHANGE(CJournalKDlg::IDC_ACCOUNT, OnSelchangeComboSubject)
ON_CBN_SELCHANGE(CJournalKDlg::IDC_FORMAT, OnSelchangeComboAmount)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(CJournalKDlg::ID_SETUP, OnMenuSetup)
ON_COMMAND(CJournalKDlg::ID_JCERTIF, OnMenuJcertif)
ON_COMMAND(CJournalKDlg::ID_JSUM, OnMenuJsum)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CJournalKDlg, CBookWindow)
ON_EVENT(CJournalKDlg, CJournalKDlg::IDC_SHEET, kSheetEvClick, OnClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CJournalKDlg, CJournalKDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CJournalKDlg, CJournalKDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveVcf1ctrlInfoitem,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

const CJournalQueryKind CJournalKBankQueryDlg::kKind = {CJournalKBankQueryDlg::IDD, "银行日记帐", "银行科目",
                                                        "bBank <> 0 ORDER BY sCode", "无银行日记帐科目!", nullptr, TRUE};
const CJournalQueryKind CJournalKCashQueryDlg::kKind = {CJournalKCashQueryDlg::IDD, "现金日记帐", "现金科目",
                                                        "bCash <> 0 ORDER BY sCode", "无现金日记帐科目!", nullptr, TRUE};

CJournalKBankQueryDlg::CJournalKBankQueryDlg(CWnd* pParent) : CJournalDQueryDlg(kKind, pParent)
{
    RegisterKindTemplate(kKind, MX_THIS_MODULE());
}

CJournalKCashQueryDlg::CJournalKCashQueryDlg(CWnd* pParent) : CJournalDQueryDlg(kKind, pParent)
{
    RegisterKindTemplate(kKind, MX_THIS_MODULE());
}

CJournalKDlg::CJournalKDlg(const CJournalKKind& kind, CWnd* pParent)
    : CBookWindow(*kind.pRow, pParent, kind.nBackground), m_kind(kind)
{
    RegisterTemplate(kind);
    m_nYear = g_tmLogonTime.wYear;
    m_nMonth = g_tmLogonTime.wMonth;
}

CJournalKDlg::~CJournalKDlg()
{
    delete m_pQueryDlg;
    m_pQueryDlg = nullptr;
}

void CJournalKDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACCOUNT, m_comboAccount);
    DDX_Control(pDX, IDC_FORMAT, m_comboFormat);
}

void CJournalKDlg::OnBookInit()
{
    if (!CJournalDQueryDlg::FillAccounts(m_comboAccount, Row().pszAccountFilter)) {
        BookMessage(this, "没有查到符合要求的科目。", nullptr);
        return;
    }
    if (m_nCodeIndex >= 0 && m_nCodeIndex < m_comboAccount.GetCount())
        m_comboAccount.SetCurSel(m_nCodeIndex);
    const LONG cols = m_kind.pLayout->nCols;
    CVCF1& s = m_vcf;
    s.SetMaxRow(2);
    s.SetMaxCol(cols);
    s.SetRowHidden(1, TRUE);
    s.SetRowHidden(2, TRUE);
    s.SetDefaultFont("宋体", 9);
    const LONG wide = 2 * s.GetColWidth(1) + 512;
    for (LONG c = 4; c < cols; ++c)
        s.SetColWidth(c, wide);
    s.SetColWidth(1, 3072);
    s.SetColWidth(2, 2048);
    s.SetColWidth(m_kind.pLayout->nDirection, 1408);
    s.SetAllowInCellEditing(FALSE);
    SheetSettingsAfterSetup();
    EnableCommand(ID_JCERTIF, FALSE);
}

BOOL CJournalKDlg::OnCommandQuery()
{
    if (!m_pQueryDlg)
        m_pQueryDlg = &m_kind == &kBankKind ? static_cast<CJournalDQueryDlg*>(new CJournalKBankQueryDlg(nullptr))
                                            : new CJournalKCashQueryDlg(nullptr);
    if (m_pQueryDlg->DoModal() != IDOK)
        return FALSE;
    m_nCodeIndex = m_pQueryDlg->m_nSubjectIndex;
    m_bIncludeUnreg = m_pQueryDlg->m_bIncludeUnposted ? 1 : 0;
    m_nYear = m_pQueryDlg->m_nYear;
    m_nMonth = m_pQueryDlg->m_nMonth;
    m_bByDay = m_pQueryDlg->m_nQueryMode != 0 ? 1 : 0;
    m_tmDate = m_pQueryDlg->m_dtDate;
    return TRUE;
}

void CJournalKDlg::RefreshDisplay()
{
    ShowCenterWindow();
    if (m_nCodeIndex >= 0 && m_nCodeIndex < m_comboAccount.GetCount())
        m_comboAccount.SetCurSel(m_nCodeIndex);
    InitAmountCombox();
    m_nCurCodeIndex = m_comboAccount.GetCurSel();
    InitVcfTable();
}

int CJournalKDlg::AccountIndex(const CString& strCode)
{
    for (int i = 0; i < m_comboAccount.GetCount(); ++i) {
        CString text, code;
        m_comboAccount.GetLBText(i, text);
        CGetData::GetCode_Separator(text, code);
        if (code == strCode)
            return i;
    }
    return -1;
}

CString CJournalKDlg::CurrentCode() { return ComboCode(m_comboAccount); }
CString CJournalKDlg::CurrentFormat() { return ComboFormat(m_comboFormat); }
void CJournalKDlg::InitAmountCombox() { FillFormatCombo(m_comboFormat, CurrentCode()); }

// The heads of a format: every format but 金额式 shows the foreign
// columns and the line's rate, the quantity formats the cash journal's
// quantity columns as well.
void CJournalKDlg::DrawVcfHead(const CString& strFormat)
{
    CVCF1& s = m_vcf;
    const CBookSheetLayout& l = *m_kind.pLayout;
    int qd = 0, pd = 0, rd = 0;
    CGetData::GetScalAndPrice(qd, pd);
    if (m_nExchId > 0)
        CGetData::GetCurrencybyDec(rd, m_nExchId);
    CancelMerge(1, 1, 2, l.nRate - 1);
    CreateText("日期", 1, kColDate, 2, kColDate);
    CreateText("凭证\n号数", 1, kColNumber, 2, kColNumber);
    CreateText("摘要", 1, kColSummary, 2, kColSummary);
    if (m_kind.nSettlementCol)
        CreateText("结算号", 1, m_kind.nSettlementCol, 2, m_kind.nSettlementCol);
    CreateText("对方科目", 1, m_kind.nOppositeCol, 2, m_kind.nOppositeCol);
    const mx::books::CBookFormatKind& format = Row().Format(strFormat).Kind();
    const mx::books::CBookFormatKind shown = {format.eFormat, format.pszName, format.bQuantity && l.debit.nQty > 0,
                                              format.eFormat != EBookFormat::Money};
    CBookSheet sheet(s, l);
    sheet.FormatMoney(s.GetMaxRow());
    mx::books::CBookNumberFormats formats;
    formats.strQuantity = CBookSheet::DecimalFormat(qd);
    formats.strPrice = CBookSheet::DecimalFormat(pd);
    formats.strRate = CBookSheet::DecimalFormat(rd);
    sheet.ShowFormat(shown, formats);
    s.SetColHidden(MarkerCol(), TRUE);
    CreateText("借/贷", 1, l.nDirection, 2, l.nDirection);
    s.SetSelection(1, 1, 2, l.nCols);
    s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, kHeadColour, FALSE, FALSE);
    for (LONG r = 1; r <= 3; ++r)
        s.SetRowHidden(r, FALSE);
}

void CJournalKDlg::OnSelchangeComboSubject()
{
    InitAmountCombox();
    OnSelchangeComboAmount();
    m_nCurCodeIndex = m_comboAccount.GetCurSel();
    InitVcfTable();
    if (m_pQueryDlg)
        m_pQueryDlg->m_nSavedSubject = m_nCurCodeIndex;
}

void CJournalKDlg::OnSelchangeComboAmount()
{
    DrawVcfHead(CurrentFormat());
    if (m_nRows < 3) {
        m_vcf.SetRowHidden(3, TRUE);
        return;
    }
    m_vcf.SetActiveCell(3, 1);
    m_vcf.ShowActiveCell();
}

int CJournalKDlg::InitVcfTable()
{
    const bool has = m_nCurCodeIndex >= 0 && m_nCurCodeIndex < m_comboAccount.GetCount();
    CString text, code;
    if (has)
        m_comboAccount.GetLBText(m_nCurCodeIndex, text);
    CGetData::GetCode_Separator(text, code);
    const LONG id = has ? static_cast<LONG>(m_comboAccount.GetItemData(m_nCurCodeIndex)) : 0;
    m_strExchLabel.Empty();
    m_strUnitLabel.Empty();
    m_nExchId = -1;
    if (mx::books::SelectAccountSet()) {
        _CodeInfo** rows = nullptr;
        LONG n = 0;
        if (!code.IsEmpty() && g_pDB->Code_GetInfo(rows, n, "sCode = " + CMqCwDB::SQLQuote(code)) == 0 && rows &&
            n > 0) {
            const _CodeInfo& c = *rows[0];
            CString name;
            if (c.bEnd && c.byExchId && CGetData::GetExchName(g_lpszMqZwDBName, c.byExchId, name)) {
                m_strExchLabel = "外币币名: " + name;
                m_nExchId = c.byExchId;
            }
            if (c.bEnd && c.sMeasure[0])
                m_strUnitLabel = CString("数量单位: ") + c.sMeasure;
        }
        g_pDB->Code_ReleaseAllBuffer();
    }
    if (!m_pQueryDlg)
        m_strPeriod.Format("%4d.%02d", m_nYear, m_nMonth);
    else if (m_bByDay)
        m_strPeriod.Format("%d.%02d.%02d", m_tmDate.GetYear(), m_tmDate.GetMonth(), m_tmDate.GetDay());
    else
        m_strPeriod = m_pQueryDlg->m_strMonth;
    Invalidate();

    CVCF1& s = m_vcf;
    const LONG cols = m_kind.pLayout->nCols;
    const LONG old = s.GetMaxRow() > 3 ? s.GetMaxRow() : 3;
    s.SetSelection(1, 1, old, cols);
    s.EditClear(1);
    s.SetMaxRow(3);
    m_journal = {};
    mx::books::CJournalQuery q;
    q.lCodeId = id;
    q.nQueryMode = m_bByDay;
    q.nYear = m_bByDay ? m_tmDate.GetYear() : m_nYear;
    q.nMonth = m_bByDay ? m_tmDate.GetMonth() : m_nMonth;
    q.nDay = m_bByDay ? m_tmDate.GetDay() : 1;
    q.bUnReg = m_bIncludeUnreg ? TRUE : FALSE;
    mx::books::CJournalKind kind;
    kind.bPeriodTotals = false;
    kind.bSettlement = m_kind.nSettlementCol != 0;
    mx::books::ELedgerResult rc = mx::books::ELedgerResult::NoAccount;
    if (id > 0) {
        CFillProgress progress(this);
        rc = mx::books::ComputeJournal(q, m_journal, kind);
    }
    // An account that cannot be read loads no lines (its direction is unknown).
    if (rc != mx::books::ELedgerResult::Ok) {
        m_journal.rows.clear();
        if (has)
            BookMessage(this, "读取帐簿数据失败", nullptr);
    }
    // The view follows the sheet once, after the whole journal is written
    // (each cell written with repainting on moved the scroll bars again).
    s.SetRepaint(FALSE);
    WriteRows();
    s.SetRepaint(TRUE);
    m_comboFormat.SetCurSel(0);
    DrawVcfHead(mx::books::BookFormat(EBookFormat::Money).pszName);
    if (m_nRows >= 3) {
        const LONG dir = m_kind.pLayout->nDirection;
        s.SetRowHidden(3, FALSE);
        s.SetSelection(3, 1, m_nRows, cols);
        s.SetBorder(7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0);
        s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
        s.SetSelection(3, dir, m_nRows, dir);
        s.SetAlignment(3, FALSE, 2, 0);
        s.SetColWidthAuto(3, kColSummary, m_nRows, kColSummary, FALSE);
        s.SetActiveCell(3, 1);
        s.ShowActiveCell();
        s.SetSelection(3, 1, 3, cols);
    } else {
        s.SetRowHidden(3, TRUE);
    }
    SheetSettingsAfterLoad();
    EnableVoucher(3);
    return 1;
}

void CJournalKDlg::WriteRows()
{
    CVCF1& s = m_vcf;
    const CBookSheetLayout& l = *m_kind.pLayout;
    const LONG n = static_cast<LONG>(m_journal.rows.size());
    m_nRows = 2 + static_cast<int>(n);
    s.SetMaxRow(m_nRows > 3 ? m_nRows : 3);
    CBookSheet sheet(s, l);
    for (LONG i = 0; i < n; ++i) {
        const CJournalRow& r = m_journal.rows[static_cast<size_t>(i)];
        const LONG row = 3 + i;
        if (!r.strDate.IsEmpty())
            s.SetTextRC(row, kColDate, r.strDate);
        if (!r.strNumber.IsEmpty())
            s.SetTextRC(row, kColNumber, r.strNumber);
        s.SetTextRC(row, kColSummary, r.strSummary);
        if (m_kind.nSettlementCol && !r.strSettlement.IsEmpty())
            s.SetTextRC(row, m_kind.nSettlementCol, r.strSettlement);
        if (!r.strOpposite.IsEmpty())
            s.SetTextRC(row, m_kind.nOppositeCol, r.strOpposite);
        sheet.WritePrice(row, l.nRate, r.dRate);
        sheet.WriteFigures(row, r.debit, r.credit, r.strDirection, r.balance);
        if (r.kind == EBookRow::Opening)
            sheet.WritePrice(row, l.nBalanceRate, mx::books::JournalRate(r.balance));
        if (r.kind == EBookRow::Line) {
            s.SetNumberRC(row, MarkerCol(), r.bUnposted ? 1 : 0);
            if (r.bUnposted) {
                s.SetSelection(row, 1, row, l.nCols);
                s.SetPattern(10, RGB(215, 255, 200), RGB(255, 255, 255));
            }
        }
    }
}

void CJournalKDlg::EnableVoucher(LONG nRow) { mx::books::EnableVoucherCommand(*this, ID_JCERTIF, nRow, kColDate, kColNumber); }

void CJournalKDlg::OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    m_vcf.SetActiveCell(nRow, nCol);
    EnableVoucher(nRow);
}

void CJournalKDlg::OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    m_vcf.SetActiveCell(nRow, nCol);
    if (mx::books::IsVoucherRow(*this, nRow, kColDate, kColNumber))
        OnMenuJcertif();
}

void CJournalKDlg::OnMouseMoveVcf1ctrlInfoitem(SHORT, SHORT, LONG x, LONG y) { HeadingDragFollowsPointer(x, y); }

void CJournalKDlg::OnMenuJcertif()
{
    LONG r = 0, c = 0;
    m_vcf.GetActiveCell(&r, &c);
    mx::books::ShowVoucherOfRow(*this, r, kColDate, kColNumber, m_vcf.GetNumberRC(r, MarkerCol()) == 1);
}

void CJournalKDlg::OnMenuJsum()
{
    const int unreg = m_pQueryDlg ? (m_pQueryDlg->m_bIncludeUnposted ? 1 : 0) : -1;
    CSumupDSumupDlg::ShowAccount(this, CurrentCode(), unreg);
}

void CJournalKDlg::OnMenuSetup()
{
    if (m_kind.pfnPrintSetup)
        m_kind.pfnPrintSetup();
}

void CJournalKDlg::OnMenuOutput() { ExportVcfToFile(m_vcf, this); }

void CJournalKDlg::OnMenuPrint() { PrintSheet(0); }
void CJournalKDlg::OnMenuPreview() { PrintSheet(1); }

// The rows from 3 on through the format's print row; the title the code
// path up to its first "/" and the journal's name, 科目 the whole path.
void CJournalKDlg::PrintSheet(int nPreview)
{
    m_nCurCodeIndex = m_comboAccount.GetCurSel();
    const CBookPrintRow* row = Row().PrintRow(CurrentFormat(), false);
    if (!row)
        return;
    CBookPrintJob job;
    job.pSheet = &m_vcf;
    job.nFirstRow = 3;
    job.nSheetCols = m_kind.pLayout->nCols;
    job.strCode = CurrentCode();
    CString path;
    GetCodePath(job.strCode, path);
    const int slash = path.Find('/');
    job.strName = slash >= 0 ? path.Left(slash) : path;
    job.strPeriod = m_strPeriod;
    job.nMode = nPreview;
    job.hOwner = m_hWnd;
    mx::books::PrintBookSheet(*row, job);
}

void CJournalKDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintBackground(dc);
    const auto label = [&](UINT nID, const CString& text, bool bRight = false) {
        const CRect rc = PaintText(dc, nID, text, "宋体", 12, 400, RGB(0, 0, 0), bRight);
        if (!rc.IsRectEmpty())
            m_rcLabels.push_back(rc);
    };
    m_rcLabels.clear();
    label(IDC_ACCOUNTLABEL, m_kind.pszAccountLabel);
    label(IDC_DATELABEL, "日期:");
    label(IDC_DATELABEL, m_strPeriod, true);
    label(IDC_EXCH, m_strExchLabel);
    if (m_kind.bUnitLabel)
        label(IDC_UNIT, m_strUnitLabel);
    m_rcTitle = PaintText(dc, IDC_TITLE, m_kind.pszTitle, "楷体_GB2312", 32, 700, RGB(255, 128, 128));
}

// ---- the two kinds ----

const CJournalKKind& CJournalKBankDlg::JournalKind() { return kBankKind; }
const CJournalKKind& CJournalKCashDlg::JournalKind() { return kCashKind; }

CJournalKBankDlg::CJournalKBankDlg(CWnd* pParent) : CJournalKDlg(kBankKind, pParent) {}
CJournalKCashDlg::CJournalKCashDlg(CWnd* pParent) : CJournalKDlg(kCashKind, pParent) {}

// A journal clears the pointer of its kind only when the pointer names it.
CJournalKBankDlg::~CJournalKBankDlg()
{
    if (CGlobalsBankCash::g_pJournalKBankDlg == this)
        CGlobalsBankCash::g_pJournalKBankDlg = nullptr;
}

CJournalKCashDlg::~CJournalKCashDlg()
{
    if (CGlobalsBankCash::g_pJournalKCashDlg == this)
        CGlobalsBankCash::g_pJournalKCashDlg = nullptr;
}

namespace {

template <class TWindow>
int RunJournal(const CCashierWindowCall& call, TWindow*& pointer)
{
    CCashierResources resources;
    return OpenBookWindow<TWindow>(TWindow::IDD, call.pParent, g_pDlgWnd, &pointer);
}

int RunBank(const CCashierWindowCall& call) { return RunJournal(call, CGlobalsBankCash::g_pJournalKBankDlg); }
int RunCash(const CCashierWindowCall& call) { return RunJournal(call, CGlobalsBankCash::g_pJournalKCashDlg); }

// The voucher inquiry's drill-down: the current window of the kind (a new
// one when there is none), the account and month of the voucher.
template <class TWindow>
BOOL OpenFromVoucher(const CCertificLedgerCall& call, TWindow*& pointer)
{
    CCashierResources resources;
    if (!pointer)
        pointer = new TWindow(call.pParent);
    TWindow* w = pointer;
    if (!w->GetSafeHwnd() && !w->CreateTheDialog(TWindow::IDD, g_pDlgWnd)) {
        delete w;
        return FALSE;
    }
    const int at = w->AccountIndex(call.strCode);
    w->m_nCodeIndex = at >= 0 ? at : 0;
    w->m_bByDay = 0;
    w->m_nYear = call.nYear;
    w->m_nMonth = call.nMonth;
    w->m_bIncludeUnreg = call.bUnposted ? 1 : 0;
    w->RefreshDisplay();
    return TRUE;
}

BOOL BankFromVoucher(const CCertificLedgerCall& call)
{
    return OpenFromVoucher(call, CGlobalsBankCash::g_pJournalKBankDlg);
}
BOOL CashFromVoucher(const CCertificLedgerCall& call)
{
    return OpenFromVoucher(call, CGlobalsBankCash::g_pJournalKCashDlg);
}

const CCashierWindowRegistrar g_bank(CashierWindow::BankJournal, &RunBank);
const CCashierWindowRegistrar g_cash(CashierWindow::CashJournal, &RunCash);

// Installed at load: the voucher inquiry drills into the journals.
const struct CInstallHooks
{
    CInstallHooks()
    {
        SetCertificLedgerHook(CertificLedger::BankJournal, &BankFromVoucher);
        SetCertificLedgerHook(CertificLedger::CashJournal, &CashFromVoucher);
    }
} g_hooks;

}  // namespace
