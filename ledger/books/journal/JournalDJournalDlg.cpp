// The journal window: its book row and print rows, template 884, the combos,
// the head of each book format, the figures written to every cell of the
// sheet (hidden columns included, a zero left empty, unposted lines marked
// in the hidden column 19 and painted), the print and preview through the
// sheet printer, the drill-downs and the navigator's runner.
#include "JournalDJournalDlg.h"
#include "GeneralDialog.h"

#include <cstdlib>

#include "BaseCommands.h"
#include "BookSheet.h"
#include "BookSheetPrint.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "CertificInQuiryDlg.h"
#include "CheckAuth.h"
#include "DC.h"
#include "GetData.h"
#include "GetDataText.h"
#include "JournalDQueryDlg.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "SheetControl.h"
#include "SumupDSumupDlg.h"
#include "UiResource.h"

namespace {

using D = CJournalDJournalDlg;
using mx::books::CBookSheet;
using mx::books::CJournalRow;
using mx::books::EBookFormat;
using mx::books::EBookRow;
using mx::books::kJournalSheet;

constexpr COLORREF kHeadColour = RGB(113, 0, 113);

static_assert(kJournalSheet.nCols == D::kCols && kJournalSheet.nPrice == D::kColPrice &&
              kJournalSheet.nRate == D::kColRate && kJournalSheet.debit.nQty == D::kColDebit &&
              kJournalSheet.credit.nQty == D::kColCredit && kJournalSheet.nDirection == D::kColDirection &&
              kJournalSheet.balance.nQty == D::kColBalQty && kJournalSheet.nBalancePrice == D::kColBalPrice &&
              kJournalSheet.balance.nFgn == D::kColBalFgn && kJournalSheet.nBalanceRate == D::kColBalRate &&
              kJournalSheet.balance.nMoney == D::kColBalance);

const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {307, D::ID_SETUP},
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

// The journal's formats, in the order the format combo offers them.
const CBookFormat kFormats[] = {
    {EBookFormat::Money, "Normal.rpn", 13, true, false, 6, 1},
    {EBookFormat::QuantityMoney, "DayFgnM.rpn", 14, false, false, 9, 1},
    {EBookFormat::ForeignMoney, "DayFgnM.rpn", 14, false, true, 9, 1},
    {EBookFormat::QuantityForeign, "DayFgnC.rpn", 15, false, false, 12, 1},
};

const CBookRow kRow = {
    "日记帐",
    D::IDD,
    ERight::JournalQuery,
    kToolBar,
    static_cast<int>(sizeof kToolBar / sizeof kToolBar[0]),
    kMenuBar,
    static_cast<int>(sizeof kMenuBar / sizeof kMenuBar[0]),
    D::IDC_SHEET,
    D::IDC_FRAME,
    D::kCols,
    true,
    kFormats,
    static_cast<int>(sizeof kFormats / sizeof kFormats[0]),
};

// The print of each format: the sheet's text columns, the hidden balance
// unit price (15) and rate (17) printed in their places where the layout's
// line is that wide, the template cells the quantity print retitles.
const LONG kTextCols[] = {1, 2, 3, 4, 13};
const LONG kPriceCol[] = {15};
const LONG kRateCol[] = {17};
const LONG kPriceAndRate[] = {15, 17};
const CBookRetitle kQuantityTitles[] = {{4, "单价"}, {6, "数量"}, {9, "数量"}, {13, "数量"}, {14, "单价"}};
const CBookColumnAlign kMoneyAligns[] = {{4, 2}, {5, 2}, {7, 2}, {6, 1}};
const CBookColumnAlign kTwoKindAligns[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {9, 1}};
const CBookColumnAlign kThreeKindAligns[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {12, 1}};
constexpr int kTexts = static_cast<int>(sizeof kTextCols / sizeof kTextCols[0]);

const CBookPrintRow kPrintRows[] = {
    {"Normal.rpn", 13, true, kTextCols, kTexts, nullptr, 0, nullptr, 0, kMoneyAligns, 4, true, "日记帐", false, false,
     false, true},
    {"DayFgnM.rpn", 14, false, kTextCols, kTexts, kPriceCol, 1, kQuantityTitles, 5, kTwoKindAligns, 5, false, "日记帐",
     true, false, false, true},
    {"DayFgnM.rpn", 14, false, kTextCols, kTexts, kRateCol, 1, nullptr, 0, kTwoKindAligns, 5, false, "日记帐", false,
     true, false, true},
    {"DayFgnC.rpn", 15, false, kTextCols, kTexts, kPriceAndRate, 2, nullptr, 0, kThreeKindAligns, 5, false, "日记帐",
     true, true, false, true},
};

void RegisterTemplate()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.cx = 420, d.cy = 271;
    d.lpszCaption = "日记帐";
    d.items = {
        DlgControl("科目", D::IDC_SUBJECT, "Static", SS_LEFT, 8, 40, 20, 10),
        DlgComboBox(D::IDC_SUBJECT_COMBO, 30, 38, 130, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgControl("日  记  帐", D::IDC_TITLE, "Static", SS_LEFT, 170, 26, 80, 16),
        DlgControl("日期:", D::IDC_DATELABEL, "Static", SS_LEFT, 170, 44, 70, 10),
        DlgControl("外币币名:", D::IDC_EXCH, "Static", SS_LEFT, 250, 40, 64, 10),
        DlgControl("数量单位:", D::IDC_UNIT, "Static", SS_LEFT, 316, 40, 46, 10),
        DlgComboBox(D::IDC_AMOUNT, 362, 38, 54, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
        DlgGroupBox("", D::IDC_FRAME, 4, 54, 412, 213),
        DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 62, 405, 201),
    };
    for (DLGITEMDATA& item : d.items)
        if (item.nID == D::IDC_SUBJECT || item.nID == D::IDC_TITLE || item.nID == D::IDC_DATELABEL ||
            item.nID == D::IDC_EXCH || item.nID == D::IDC_UNIT)
            item.dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

BEGIN_MESSAGE_MAP(CJournalDJournalDlg, CBookWindow)
ON_WM_PAINT()
ON_CBN_SELCHANGE(CJournalDJournalDlg::IDC_SUBJECT_COMBO, OnSelchangeComboSubject)
ON_CBN_SELCHANGE(CJournalDJournalDlg::IDC_AMOUNT, OnSelchangeComboAmount)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(CJournalDJournalDlg::ID_SETUP, OnMenuSetup)
ON_COMMAND(CJournalDJournalDlg::ID_JCERTIF, OnMenuJcertif)
ON_COMMAND(CJournalDJournalDlg::ID_JSUM, OnMenuJsum)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CJournalDJournalDlg, CBookWindow)
ON_EVENT(CJournalDJournalDlg, CJournalDJournalDlg::IDC_SHEET, kSheetEvClick, OnClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CJournalDJournalDlg, CJournalDJournalDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickVcf1ctrlInfoitem,
         VTS_I4 VTS_I4)
ON_EVENT(CJournalDJournalDlg, CJournalDJournalDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveVcf1ctrlInfoitem,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

const CBookRow& CJournalDJournalDlg::BookRow() { return kRow; }

const CBookPrintRow& CJournalDJournalDlg::PrintRow(const CString& strFormat)
{
    for (int i = 0; i < kRow.nFormats; ++i)
        if (strFormat == kFormats[i].Name())
            return kPrintRows[i];
    return kPrintRows[0];
}

CJournalDJournalDlg::CJournalDJournalDlg(CWnd* pParent) : CBookWindow(kRow, pParent, 192)
{
    RegisterTemplate();
}

CJournalDJournalDlg::~CJournalDJournalDlg()
{
    delete m_pQueryDlg;
    m_pQueryDlg = nullptr;
}

void CJournalDJournalDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SUBJECT_COMBO, m_comboSubject);
    DDX_Control(pDX, IDC_AMOUNT, m_comboAmount);
}

void CJournalDJournalDlg::OnBookInit()
{
    if (!InitCodeCombox()) {
        BookMessage(this, "无日记帐科目!");
        return;
    }
    CVCF1& s = m_vcf;
    s.SetMaxRow(2);
    s.SetMaxCol(kCols);
    s.SetRowHidden(1, TRUE);
    s.SetRowHidden(2, TRUE);
    s.SetDefaultFont("宋体", 9);
    s.SetColWidthAuto(1, 1, 2, kCols, FALSE);
    const LONG wide = 2 * s.GetColWidth(1) + 512;
    for (LONG c = 4; c <= kCols; ++c)
        s.SetColWidth(c, wide);
    s.SetColWidth(1, 3072);
    s.SetColWidth(2, 2048);
    s.SetColWidth(3, 5120);
    s.SetColWidth(kColDirection, 1408);
    s.SetAllowInCellEditing(FALSE);
    SheetSettingsAfterSetup();
    EnableCommand(ID_JCERTIF, FALSE);
}

BOOL CJournalDJournalDlg::OnCommandQuery()
{
    if (!m_pQueryDlg)
        m_pQueryDlg = new CJournalDQueryDlg(nullptr);
    return m_pQueryDlg->DoModal() == IDOK;
}

void CJournalDJournalDlg::RefreshDisplay()
{
    ShowCenterWindow();
    if (m_pQueryDlg && m_pQueryDlg->m_nSubjectIndex >= 0 && m_pQueryDlg->m_nSubjectIndex < m_comboSubject.GetCount())
        m_comboSubject.SetCurSel(m_pQueryDlg->m_nSubjectIndex);
    InitAmountCombox();
    m_nShownSubject = m_comboSubject.GetCurSel();
    InitVcfTable();
}

int CJournalDJournalDlg::InitCodeCombox()
{
    if (!CJournalDQueryDlg::FillAccounts(m_comboSubject)) {
        BookMessage(this, "没有查到符合要求的科目。");
        return 0;
    }
    if (m_pQueryDlg && m_pQueryDlg->m_nSubjectIndex >= 0 && m_pQueryDlg->m_nSubjectIndex < m_comboSubject.GetCount())
        m_comboSubject.SetCurSel(m_pQueryDlg->m_nSubjectIndex);
    return 1;
}

CString CJournalDJournalDlg::CurrentCode() { return ComboCode(m_comboSubject); }

CString CJournalDJournalDlg::CurrentFormat() { return ComboFormat(m_comboAmount); }

void CJournalDJournalDlg::InitAmountCombox() { FillFormatCombo(m_comboAmount, CurrentCode()); }

void CJournalDJournalDlg::DrawVcfHead(const CString& strFormat)
{
    CVCF1& s = m_vcf;
    int qd = 0, pd = 0, rd = 0;
    CGetData::GetScalAndPrice(qd, pd);
    if (m_nExchId > 0)
        CGetData::GetCurrencybyDec(rd, m_nExchId);
    CancelMerge(1, 4, 2, 18);
    CreateText("日期", 1, 1, 2, 1);
    CreateText("凭证\n号数", 1, 2, 2, 2);
    CreateText("摘要", 1, 3, 2, 3);
    CreateText("对方科目", 1, 4, 2, 4);
    // What the format shows besides money on each side; the balance unit
    // price and rate stay hidden (the sheet prints put them in their places).
    CBookSheet sheet(s, kJournalSheet);
    sheet.FormatMoney(s.GetMaxRow());
    mx::books::CBookNumberFormats formats;
    formats.strQuantity = CBookSheet::DecimalFormat(qd);
    formats.strPrice = CBookSheet::DecimalFormat(pd);
    formats.strRate = CBookSheet::DecimalFormat(rd);
    sheet.ShowFormat(kRow.Format(strFormat).Kind(), formats);
    s.SetColHidden(kColUnposted, TRUE);
    CreateText("借/贷", 1, kColDirection, 2, kColDirection);
    s.SetSelection(1, 1, 2, kCols);
    s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, kHeadColour, FALSE, FALSE);
    for (LONG r = 1; r <= 3; ++r)
        s.SetRowHidden(r, FALSE);
}

void CJournalDJournalDlg::OnSelchangeComboSubject()
{
    InitAmountCombox();
    OnSelchangeComboAmount();
    m_nShownSubject = m_comboSubject.GetCurSel();
    InitVcfTable();
    if (m_pQueryDlg)
        m_pQueryDlg->m_nSavedSubject = m_nShownSubject;
}

void CJournalDJournalDlg::OnSelchangeComboAmount()
{
    DrawVcfHead(CurrentFormat());
    m_vcf.SetActiveCell(3, 1);
    m_vcf.ShowActiveCell();
}

int CJournalDJournalDlg::InitVcfTable()
{
    CString text, code;
    if (m_nShownSubject >= 0 && m_nShownSubject < m_comboSubject.GetCount())
        m_comboSubject.GetLBText(m_nShownSubject, text);
    CGetData::GetCode_Separator(text, code);
    const LONG id = m_nShownSubject >= 0 && m_nShownSubject < m_comboSubject.GetCount()
                        ? static_cast<LONG>(m_comboSubject.GetItemData(m_nShownSubject))
                        : 0;
    if (mx::books::SelectAccountSet()) {
        _CodeInfo** rows = nullptr;
        LONG n = 0;
        if (!code.IsEmpty() && g_pDB->Code_GetInfo(rows, n, "sCode = " + CMqCwDB::SQLQuote(code)) == 0 && rows &&
            n > 0) {
            const _CodeInfo& c = *rows[0];
            CString name;
            m_strExchLabel.Empty();
            m_nExchId = -1;
            if (c.byExchId && CGetData::GetExchName(g_lpszMqZwDBName, c.byExchId, name)) {
                m_strExchLabel = "外币币名: " + name;
                m_nExchId = c.byExchId;
            }
            m_strUnitLabel = c.sMeasure[0] ? CString("数量单位: ") + c.sMeasure : CString();
        }
        g_pDB->Code_ReleaseAllBuffer();
    }
    for (UINT nID : {UINT(IDC_UNIT), UINT(IDC_EXCH), UINT(IDC_DATELABEL)})
        if (CWnd* w = GetDlgItem(static_cast<int>(nID))) {
            CRect rc;
            w->GetWindowRect(&rc);
            ScreenToClient(&rc);
            if (nID == IDC_DATELABEL)
                rc.right += 2000;
            InvalidateRect(&rc);
        }
    m_nLastRow = 2;
    FillVcfTable(id);
    CVCF1& s = m_vcf;
    m_comboAmount.SetCurSel(0);
    DrawVcfHead(mx::books::BookFormat(EBookFormat::Money).pszName);
    if (m_nLastRow >= 3) {
        s.SetRowHidden(3, FALSE);
        s.SetSelection(3, kColDirection, m_nLastRow, kColDirection);
        s.SetAlignment(3, FALSE, 2, 0);
        s.SetSelection(3, 1, m_nLastRow, kCols);
        s.SetBorder(7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0);
        s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
        s.SetColWidthAuto(3, kColSummary, m_nLastRow, kColSummary, FALSE);
        s.SetActiveCell(3, 1);
        s.ShowActiveCell();
        s.SetSelection(3, 1, 3, kCols);
    } else {
        s.SetRowHidden(3, TRUE);
    }
    SheetSettingsAfterLoad();
    EnableVoucher(3);
    return 1;
}

void CJournalDJournalDlg::FillVcfTable(LONG lCodeId)
{
    CVCF1& s = m_vcf;
    // Clear every row the last account wrote, then shrink to the head.
    const LONG old = s.GetMaxRow() > 3 ? s.GetMaxRow() : 3;
    s.SetSelection(1, 1, old, kCols);
    s.EditClear(1);  // values and formats: no paint of the last account stays
    s.SetMaxRow(3);
    m_journal = {};
    mx::books::CJournalQuery q;
    q.lCodeId = lCodeId;
    if (m_pQueryDlg) {
        q.nQueryMode = m_pQueryDlg->m_nQueryMode;
        q.bUnReg = m_pQueryDlg->m_bIncludeUnposted;
        q.nYear = m_pQueryDlg->m_nYear;
        q.nMonth = m_pQueryDlg->m_nMonth;
        if (q.nQueryMode != 0) {
            q.nYear = m_pQueryDlg->m_dtDate.GetYear();
            q.nMonth = m_pQueryDlg->m_dtDate.GetMonth();
            q.nDay = m_pQueryDlg->m_dtDate.GetDay();
            m_strPeriod.Format("%d.%02d.%02d", q.nYear, q.nMonth, q.nDay);
        } else {
            m_strPeriod = m_pQueryDlg->m_strMonth;
        }
    }
    mx::books::ELedgerResult rc = mx::books::ELedgerResult::NoAccount;
    if (lCodeId > 0) {
        CFillProgress progress(this);
        rc = mx::books::ComputeJournal(q, m_journal);
    }
    if (rc != mx::books::ELedgerResult::Ok) {
        m_journal.rows.clear();
        BookMessage(this, "读取帐簿数据失败");
    }
    // The view follows the sheet once, after the whole journal is written.
    m_vcf.SetRepaint(FALSE);
    WriteRows();
    m_vcf.SetRepaint(TRUE);
}

void CJournalDJournalDlg::WriteRows()
{
    CVCF1& s = m_vcf;
    const LONG n = static_cast<LONG>(m_journal.rows.size());
    m_nLastRow = 2 + static_cast<int>(n);
    s.SetMaxRow(m_nLastRow > 3 ? m_nLastRow : 3);
    CBookSheet sheet(s, kJournalSheet);
    for (LONG i = 0; i < n; ++i) {
        const CJournalRow& r = m_journal.rows[static_cast<size_t>(i)];
        const LONG row = 3 + i;
        if (!r.strDate.IsEmpty())
            s.SetTextRC(row, kColDate, r.strDate);
        if (!r.strNumber.IsEmpty())
            s.SetTextRC(row, kColNumber, r.strNumber);
        s.SetTextRC(row, kColSummary, r.strSummary);
        if (!r.strOpposite.IsEmpty())
            s.SetTextRC(row, kColOpposite, r.strOpposite);
        WriteFigures(sheet, row, r);
        if (r.kind == EBookRow::Line) {
            s.SetNumberRC(row, kColUnposted, r.bUnposted ? 1 : 0);
            if (r.bUnposted) {
                s.SetSelection(row, 1, row, kCols);
                s.SetPattern(10, RGB(215, 255, 200), RGB(255, 255, 255));
            }
        }
    }
}

void CJournalDJournalDlg::WriteFigures(CBookSheet& sheet, LONG nRow, const CJournalRow& r)
{
    sheet.WritePrice(nRow, kColRate, r.dRate);
    sheet.WriteFigures(nRow, r.debit, r.credit, r.strDirection, r.balance);
    if (r.kind == EBookRow::Opening || r.kind == EBookRow::MonthTotal || r.kind == EBookRow::YearToDate)
        sheet.WritePrice(nRow, kColBalPrice, mx::books::JournalUnitPrice(r.balance));
    if (r.kind == EBookRow::Opening)
        sheet.WritePrice(nRow, kColBalRate, mx::books::JournalRate(r.balance));
}

void CJournalDJournalDlg::EnableVoucher(LONG nRow) { mx::books::EnableVoucherCommand(*this, ID_JCERTIF, nRow, kColDate, kColNumber); }

void CJournalDJournalDlg::OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    m_vcf.SetActiveCell(nRow, nCol);
    EnableVoucher(nRow);
}

void CJournalDJournalDlg::OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    m_vcf.SetActiveCell(nRow, nCol);
    if (mx::books::IsVoucherRow(*this, nRow, kColDate, kColNumber))
        OnMenuJcertif();
}

void CJournalDJournalDlg::OnMouseMoveVcf1ctrlInfoitem(SHORT, SHORT, LONG x, LONG y)
{
    if (m_vcf.GetSafeHwnd())
        m_vcf.SetDisplaySwitch(kSheetDispAllowSelections, !(y <= 33 || x <= 37));
}

void CJournalDJournalDlg::OnMenuJcertif()
{
    LONG r = 0, c = 0;
    m_vcf.GetActiveCell(&r, &c);
    mx::books::ShowVoucherOfRow(*this, r, kColDate, kColNumber, m_vcf.GetNumberRC(r, kColUnposted) == 1);
}

void CJournalDJournalDlg::OnMenuJsum()
{
    const int unreg = m_pQueryDlg ? (m_pQueryDlg->m_bIncludeUnposted ? 1 : 0) : -1;
    CSumupDSumupDlg::ShowAccount(this, CurrentCode(), unreg);
}

void CJournalDJournalDlg::OnMenuOutput() { ExportVcfToFile(m_vcf, this); }

void CJournalDJournalDlg::OnMenuSetup()
{
    CBookWindowCall call;
    RunBookWindow(BookWindow::JournalPrint, call);
}

void CJournalDJournalDlg::PrintSheet(int nPreview)
{
    const CString format = CurrentFormat();
    m_nShownSubject = m_comboSubject.GetCurSel();
    CString combo;
    if (m_nShownSubject >= 0)
        m_comboSubject.GetLBText(m_nShownSubject, combo);
    CBookPrintJob job;
    job.pSheet = &m_vcf;
    job.nFirstRow = 3;
    job.nSheetCols = kColBalance;
    job.strCode = CurrentCode();
    job.strName = combo.Mid(job.strCode.GetLength());
    job.strName.TrimLeft();
    job.strPeriod = m_strPeriod;
    job.strUnit = m_strUnitLabel;
    job.strExch = m_strExchLabel;
    job.nMode = nPreview;
    job.hOwner = m_hWnd;
    mx::books::PrintBookSheet(PrintRow(format), job);
}

void CJournalDJournalDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintBackground(dc);
    PaintText(dc, IDC_SUBJECT, "科目", "宋体", 12, 400, RGB(0, 0, 0));
    PaintText(dc, IDC_DATELABEL, "日期:", "宋体", 12, 400, RGB(0, 0, 0));
    PaintText(dc, IDC_DATELABEL, m_strPeriod, "宋体", 12, 400, RGB(0, 0, 0), true);
    PaintText(dc, IDC_EXCH, m_strExchLabel, "宋体", 12, 400, RGB(0, 0, 0));
    PaintText(dc, IDC_UNIT, m_strUnitLabel, "宋体", 12, 400, RGB(0, 0, 0));
    PaintText(dc, IDC_TITLE, "日  记  帐", "楷体_GB2312", 32, 700, RGB(255, 128, 128));
}

namespace {

// The navigator's 日记帐: a new window each time.
int RunJournal(const CBookWindowCall& call)
{
    return OpenBookWindow<CJournalDJournalDlg>(CJournalDJournalDlg::IDD, call.pParent, g_pDlgWnd);
}

const CBookWindowRegistrar g_daily(BookWindow::Daily, &RunJournal);

}  // namespace
