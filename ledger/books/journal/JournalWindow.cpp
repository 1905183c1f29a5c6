// The journal frame: the template of each kind, the combos, the head of each
// book format, the figures of the journal computation written to the sheet
// (a zero left empty, unposted lines marked in the hidden last column and
// shaded), the print and preview through the sheet printer, the drill-downs.
#include "JournalWindow.h"
#include "GeneralDialog.h"

#include <set>

#include "BaseCommands.h"
#include "BookSheetPrint.h"
#include "BooksShared.h"
#include "DC.h"
#include "GetData.h"
#include "JournalDQueryDlg.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SheetControl.h"
#include "SumupDSumupDlg.h"
#include "UiResource.h"

namespace {

using D = CJournalWindow;
using mx::books::CBookSheet;
using mx::books::CBookSheetLayout;
using mx::books::CJournalRow;
using mx::books::EBookFormat;
using mx::books::EBookRow;

constexpr COLORREF kHeadColour = RGB(113, 0, 113);

}  // namespace

BEGIN_MESSAGE_MAP(CJournalWindow, CBookWindow)
ON_WM_PAINT()
ON_CBN_SELCHANGE(CJournalWindow::IDC_FORMAT, OnSelchangeComboAmount)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(CJournalWindow::ID_SETUP, OnMenuSetup)
ON_COMMAND(CJournalWindow::ID_JCERTIF, OnMenuJcertif)
ON_COMMAND(CJournalWindow::ID_JSUM, OnMenuJsum)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CJournalWindow, CBookWindow)
ON_EVENT(CJournalWindow, CJournalWindow::IDC_SHEET, kSheetEvClick, OnClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CJournalWindow, CJournalWindow::IDC_SHEET, kSheetEvDblClick, OnDblClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CJournalWindow, CJournalWindow::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveVcf1ctrlInfoitem,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

void CJournalWindow::RegisterKindTemplate(const CJournalWindowKind& kind, HMODULE hModule)
{
    // The set is keyed by the kind's address, so a kind must be one long-lived object. A second
    // window of the same kind returns here and adds no template, whatever module it passes.
    static std::set<const CJournalWindowKind*> done;
    if (!done.insert(&kind).second)
        return;
    const CJournalBand& b = kind.band;
    // With nLabelTop 40 the frame starts at 54 and is 213 high, ending at 267. The sheet then
    // starts at 62 and is 201 high, ending at 263, four units inside the frame.
    const int frameTop = b.nLabelTop + 14;
    DLGTEMPLATEDATA d;
    d.nID = kind.pRow->nTemplate;
    d.cx = 420, d.cy = 271;
    d.lpszCaption = kind.pRow->pszCaption;
    d.items = {
        DlgControl(kind.pszAccountLabel, D::IDC_ACCOUNTLABEL, "Static", SS_LEFT, 8, b.nLabelTop, 20, 10),
        DlgComboBox(static_cast<int>(kind.nAccountCombo), 30, b.nLabelTop - 2, 130, 120,
                    CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgControl(kind.pszTitle, D::IDC_TITLE, "Static", SS_LEFT, 170, b.nTitleTop, b.nTitleWidth, 16),
        DlgControl("日期:", D::IDC_DATELABEL, "Static", SS_LEFT, 170, b.nDateTop, 70, 10),
        DlgControl(b.pszExchStatic, D::IDC_EXCH, "Static", SS_LEFT, 250, b.nLabelTop, 64, 10),
        DlgControl("数量单位:", D::IDC_UNIT, "Static", SS_LEFT, 316, b.nLabelTop, 46, 10),
        DlgComboBox(D::IDC_FORMAT, 362, b.nLabelTop - 2, 54, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
        DlgGroupBox("", D::IDC_FRAME, 4, frameTop, 412, 267 - frameTop),
        DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, frameTop + 8, 405,
                   267 - frameTop - 12),
    };
    // The head's texts are painted; their statics only place them.
    for (DLGITEMDATA& item : d.items)
        if (item.nID == D::IDC_ACCOUNTLABEL || item.nID == D::IDC_TITLE || item.nID == D::IDC_DATELABEL ||
            item.nID == D::IDC_EXCH || item.nID == D::IDC_UNIT)
            item.dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
    mx::ui::AddDialogTemplate(hModule, d);
}

// The kind is held by reference and must outlive the window. Year and month start from the logon
// date, so a journal can be loaded before any condition dialog has run.
CJournalWindow::CJournalWindow(const CJournalWindowKind& kind, CWnd* pParent)
    : CBookWindow(*kind.pRow, pParent, kind.nBackground), m_kind(kind)
{
    m_nYear = g_tmLogonTime.wYear;
    m_nMonth = g_tmLogonTime.wMonth;
}

// The window owns the condition dialog that OnCommandQuery creates; if no query was ever run the
// pointer is null and the delete does nothing.
CJournalWindow::~CJournalWindow()
{
    delete m_pQueryDlg;
    m_pQueryDlg = nullptr;
}

void CJournalWindow::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(m_kind.nAccountCombo), m_comboAccount);
    DDX_Control(pDX, IDC_FORMAT, m_comboFormat);
}

// The account combo's id is the kind's.
BOOL CJournalWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the control's id and the high word its notification. The id is known only at
    // run time, so the static message map has no entry for it and the change is caught before the
    // base class routes the command.
    if (LOWORD(wParam) == m_kind.nAccountCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        OnSelchangeComboSubject();
        return TRUE;
    }
    return CBookWindow::OnCommand(wParam, lParam);
}

void CJournalWindow::OnBookInit()
{
    // Without accounts the sheet keeps its initial state: nothing below this branch runs, neither
    // the column widths nor the disabling of the voucher command.
    if (!CJournalDQueryDlg::FillAccounts(m_comboAccount, m_kind.pRow->pszAccountFilter)) {
        BookMessage(this, "没有查到符合要求的科目。", m_kind.pszMessageCaption);
        if (m_kind.pszNoAccounts)
            BookMessage(this, m_kind.pszNoAccounts, m_kind.pszMessageCaption);
        return;
    }
    // The index may come from an outside caller, so it is checked against the filled list. An
    // index out of range leaves the combo's selection as it was.
    if (m_nCodeIndex >= 0 && m_nCodeIndex < m_comboAccount.GetCount())
        m_comboAccount.SetCurSel(m_nCodeIndex);
    const CBookSheetLayout& l = *m_kind.pLayout;
    CVCF1& s = m_vcf;
    // Only the two head rows exist at first, and they stay hidden until DrawVcfHead has written
    // their texts.
    s.SetMaxRow(2);
    s.SetMaxCol(l.nCols);
    s.SetRowHidden(1, TRUE);
    s.SetRowHidden(2, TRUE);
    s.SetDefaultFont("宋体", 9);
    // This reads the sheet's own width of column 1 and must come before that column is set to 3072
    // below. A default of 2000 would give 4512 for each figure column.
    const LONG wide = 2 * s.GetColWidth(1) + 512;
    // The marker is the last column of the layout, so stopping at nCols - 1 leaves it at the
    // sheet's own width.
    const LONG lastWide = m_kind.bWideMarker ? l.nCols : l.nCols - 1;
    for (LONG c = 4; c <= lastWide; ++c)
        s.SetColWidth(c, wide);
    s.SetColWidth(1, 3072);
    s.SetColWidth(2, 2048);
    // The loop above starts at column 4, so a summary width of 0 really leaves column 3 as the
    // sheet made it.
    if (m_kind.nSummaryWidth)
        s.SetColWidth(kColSummary, m_kind.nSummaryWidth);
    // This comes after the loop because the direction column lies among the widened ones and has
    // to be narrowed again.
    s.SetColWidth(l.nDirection, 1408);
    s.SetAllowInCellEditing(FALSE);
    SheetSettingsAfterSetup();
    EnableCommand(ID_JCERTIF, FALSE);
}

BOOL CJournalWindow::OnCommandQuery()
{
    // The dialog is created once and kept, because later loads and the general-ledger drill-down
    // read its conditions again.
    if (!m_pQueryDlg)
        m_pQueryDlg = m_kind.pfnNewQuery();
    // Cancelling returns before any member is touched, so the journal on screen and its conditions
    // still agree.
    if (m_pQueryDlg->DoModal() != IDOK)
        return FALSE;
    m_nCodeIndex = m_pQueryDlg->m_nSubjectIndex;
    m_bIncludeUnreg = m_pQueryDlg->m_bIncludeUnposted ? 1 : 0;
    m_nYear = m_pQueryDlg->m_nYear;
    m_nMonth = m_pQueryDlg->m_nMonth;
    // Any non-zero mode counts as by day. InitVcfTable then takes year, month and day from
    // m_tmDate instead of m_nYear and m_nMonth.
    m_bByDay = m_pQueryDlg->m_nQueryMode != 0 ? 1 : 0;
    m_tmDate = m_pQueryDlg->m_dtDate;
    return TRUE;
}

// The order matters: the format list depends on the selected account, and InitVcfTable loads the
// account at m_nCurCodeIndex, so both must be set before it runs.
void CJournalWindow::RefreshDisplay()
{
    ShowCenterWindow();
    if (m_nCodeIndex >= 0 && m_nCodeIndex < m_comboAccount.GetCount())
        m_comboAccount.SetCurSel(m_nCodeIndex);
    InitAmountCombox();
    m_nCurCodeIndex = m_comboAccount.GetCurSel();
    InitVcfTable();
}

int CJournalWindow::AccountIndex(const CString& strCode)
{
    // Each combo text is cut down to its code and compared whole, so a parent's code doesn't match
    // its sub-accounts. The first match wins.
    for (int i = 0; i < m_comboAccount.GetCount(); ++i) {
        CString text, code;
        m_comboAccount.GetLBText(i, text);
        CGetData::GetCode_Separator(text, code);
        if (code == strCode)
            return i;
    }
    return -1;
}

CString CJournalWindow::CurrentCode() { return ComboCode(m_comboAccount); }
CString CJournalWindow::CurrentFormat() { return ComboFormat(m_comboFormat); }
void CJournalWindow::InitAmountCombox() { FillFormatCombo(m_comboFormat, CurrentCode()); }

// The heads of a format: what the format shows besides money on each side
// (the quantities only where the layout has them, the foreign amounts and
// the line's rate in every format but 金额式 where the kind says so); the
// balance unit price and rate stay hidden (the sheet prints put them in
// their places).
void CJournalWindow::DrawVcfHead(const CString& strFormat)
{
    CVCF1& s = m_vcf;
    const CBookSheetLayout& l = *m_kind.pLayout;
    int qd = 0, pd = 0, rd = 0;
    CGetData::GetScalAndPrice(qd, pd);
    // The rate keeps 0 decimals when the account has no currency. InitVcfTable stores the
    // account's m_nExchId before it draws the head, so the places belong to the account being
    // shown.
    if (m_nExchId > 0)
        CGetData::GetCurrencybyDec(rd, m_nExchId);
    // Each format merges head cells in its own way, so the former merges are undone before new
    // texts are placed.
    CancelMerge(1, m_kind.nHeadClearFrom, 2, m_kind.nHeadClearTo);
    CreateText("日期", 1, kColDate, 2, kColDate);
    CreateText("凭证\n号数", 1, kColNumber, 2, kColNumber);
    CreateText("摘要", 1, kColSummary, 2, kColSummary);
    if (m_kind.nSettlementCol)
        CreateText("结算号", 1, m_kind.nSettlementCol, 2, m_kind.nSettlementCol);
    CreateText("对方科目", 1, m_kind.nOppositeCol, 2, m_kind.nOppositeCol);
    const mx::books::CBookFormatKind& format = Row().Format(strFormat).Kind();
    // The quantity needs both the format and a quantity column in the layout (column 0 means
    // none). Where bForeignBeyondMoney is set, even a format with bForeign false shows foreign
    // amounts, unless it is the Money format.
    const mx::books::CBookFormatKind shown = {
        format.eFormat, format.pszName, format.bQuantity && l.debit.nQty > 0,
        format.bForeign || (m_kind.bForeignBeyondMoney && format.eFormat != EBookFormat::Money)};
    CBookSheet sheet(s, l);
    // The money format reaches down to the current last row, which is why InitVcfTable writes the
    // rows before it calls this method.
    sheet.FormatMoney(s.GetMaxRow());
    mx::books::CBookNumberFormats formats;
    formats.strQuantity = CBookSheet::DecimalFormat(qd);
    formats.strPrice = CBookSheet::DecimalFormat(pd);
    formats.strRate = CBookSheet::DecimalFormat(rd);
    sheet.ShowFormat(shown, formats);
    // The marker column carries data for the voucher drill-down and stays hidden in every format.
    s.SetColHidden(MarkerCol(), TRUE);
    CreateText("借/贷", 1, l.nDirection, 2, l.nDirection);
    s.SetSelection(1, 1, 2, l.nCols);
    s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, kHeadColour, FALSE, FALSE);
    // Row 3 is shown here even if it holds no figures; callers hide it again when m_nRows is below
    // 3.
    for (LONG r = 1; r <= 3; ++r)
        s.SetRowHidden(r, FALSE);
}

// The new account may offer other formats, so the format combo is refilled before the load. The
// chosen index is also handed to the condition dialog, if there is one.
void CJournalWindow::OnSelchangeComboSubject()
{
    InitAmountCombox();
    OnSelchangeComboAmount();
    m_nCurCodeIndex = m_comboAccount.GetCurSel();
    InitVcfTable();
    if (m_pQueryDlg)
        m_pQueryDlg->m_nSavedSubject = m_nCurCodeIndex;
}

void CJournalWindow::OnSelchangeComboAmount()
{
    DrawVcfHead(CurrentFormat());
    // m_nRows is the last used sheet row, head included, so 2 means an empty journal and row 3 is
    // only a placeholder.
    if (m_nRows < 3) {
        m_vcf.SetRowHidden(3, TRUE);
        return;
    }
    m_vcf.SetActiveCell(3, 1);
    m_vcf.ShowActiveCell();
}

// Loads the account at m_nCurCodeIndex from start to end: labels and period, emptied sheet,
// computed figures, written rows, then head and body formatting. The result is 1 whether or not
// the figures could be read.
int CJournalWindow::InitVcfTable()
{
    const bool has = m_nCurCodeIndex >= 0 && m_nCurCodeIndex < m_comboAccount.GetCount();
    CString text, code;
    if (has)
        m_comboAccount.GetLBText(m_nCurCodeIndex, text);
    CGetData::GetCode_Separator(text, code);
    // The combo keeps the account's id as item data. Without a valid selection the id is 0, the
    // computation is skipped and the sheet ends up empty.
    const LONG id = has ? static_cast<LONG>(m_comboAccount.GetItemData(m_nCurCodeIndex)) : 0;
    const mx::books::CAccountCaptions captions = mx::books::ReadAccountCaptions(code, m_kind.bLeafLabels);
    m_strExchLabel = captions.strExch;
    m_strUnitLabel = captions.strUnit;
    m_nExchId = captions.nExchId;
    // March 2024 gives "2024.03" and the fifth of that month by day gives "2024.03.05". By month,
    // once a dialog exists, its own month text is used.
    if (!m_pQueryDlg)
        m_strPeriod.Format("%4d.%02d", m_nYear, m_nMonth);
    else if (m_bByDay)
        m_strPeriod.Format("%d.%02d.%02d", m_tmDate.GetYear(), m_tmDate.GetMonth(), m_tmDate.GetDay());
    else
        m_strPeriod = m_pQueryDlg->m_strMonth;
    // The labels and the period are painted by OnPaint, not held by controls, so changing the
    // strings needs a repaint.
    Invalidate();

    CVCF1& s = m_vcf;
    const LONG cols = m_kind.pLayout->nCols;
    // Clear every row the last account wrote, then shrink to the head.
    const LONG old = s.GetMaxRow() > 3 ? s.GetMaxRow() : 3;
    // EditClear works on the selection, so the old extent has to be selected before SetMaxRow
    // shortens the sheet.
    s.SetSelection(1, 1, old, cols);
    s.EditClear(1);  // values and formats: no paint of the last account stays
    s.SetMaxRow(3);
    m_journal = {};
    mx::books::CJournalQuery q;
    q.lCodeId = id;
    q.nQueryMode = m_bByDay;
    q.nYear = m_bByDay ? m_tmDate.GetYear() : m_nYear;
    q.nMonth = m_bByDay ? m_tmDate.GetMonth() : m_nMonth;
    q.nDay = m_bByDay ? m_tmDate.GetDay() : 1;
    q.bUnReg = m_bIncludeUnreg ? TRUE : FALSE;
    // Starting from NoAccount sends a missing account down the same path as a failed read; the
    // message appears only if an account was actually selected.
    mx::books::ELedgerResult rc = mx::books::ELedgerResult::NoAccount;
    if (id > 0) {
        CFillProgress progress(this);
        rc = mx::books::ComputeJournal(q, m_journal, m_kind.figures);
    }
    // An account that cannot be read loads no lines (its direction is unknown).
    if (rc != mx::books::ELedgerResult::Ok) {
        m_journal.rows.clear();
        if (has)
            BookMessage(this, "读取帐簿数据失败", m_kind.pszMessageCaption);
    }
    // The view follows the sheet once, after the whole journal is written
    // (each cell written with repainting on moved the scroll bars again).
    s.SetRepaint(FALSE);
    WriteRows();
    s.SetRepaint(TRUE);
    // Each load returns to the first format, and the head is drawn for Money to go with it.
    m_comboFormat.SetCurSel(0);
    DrawVcfHead(mx::books::BookFormat(EBookFormat::Money).pszName);
    if (m_nRows >= 3) {
        const LONG dir = m_kind.pLayout->nDirection;
        s.SetRowHidden(3, FALSE);
        // DrawVcfHead leaves the head rows selected, so the body must be selected anew before
        // border and font are set.
        s.SetSelection(3, 1, m_nRows, cols);
        s.SetBorder(7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0);
        s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
        s.SetSelection(3, dir, m_nRows, dir);
        s.SetAlignment(3, FALSE, 2, 0);
        // The summary column is fitted to the loaded texts, which replaces the starting width
        // given in OnBookInit.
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

void CJournalWindow::WriteFigures(CBookSheet& sheet, LONG nRow, const CJournalRow& r)
{
    const CBookSheetLayout& l = sheet.Layout();
    sheet.WritePrice(nRow, l.nRate, r.dRate);
    sheet.WriteFigures(nRow, r.debit, r.credit, r.strDirection, r.balance);
    // Lines and day totals get no balance unit price. A line shows its own rate through dRate, and
    // only the opening row shows a balance rate.
    if (r.kind == EBookRow::Opening || r.kind == EBookRow::MonthTotal || r.kind == EBookRow::YearToDate)
        sheet.WritePrice(nRow, l.nBalancePrice, mx::books::JournalUnitPrice(r.balance));
    if (r.kind == EBookRow::Opening)
        sheet.WritePrice(nRow, l.nBalanceRate, mx::books::JournalRate(r.balance));
}

void CJournalWindow::WriteRows()
{
    CVCF1& s = m_vcf;
    const CBookSheetLayout& l = *m_kind.pLayout;
    const LONG n = static_cast<LONG>(m_journal.rows.size());
    // Figures start in row 3: five journal rows fill rows 3 to 7 and m_nRows is 7. With none it is
    // 2, while the sheet still keeps three rows.
    m_nRows = 2 + static_cast<int>(n);
    s.SetMaxRow(m_nRows > 3 ? m_nRows : 3);
    // The caller has repainting off: the cells go straight into the workbook.
    CBookSheet sheet(s, l);
    sheet.WriteInPlace();
    for (LONG i = 0; i < n; ++i) {
        const CJournalRow& r = m_journal.rows[static_cast<size_t>(i)];
        const LONG row = 3 + i;
        if (!r.strDate.IsEmpty())
            sheet.WriteText(row, kColDate, r.strDate);
        if (!r.strNumber.IsEmpty())
            sheet.WriteText(row, kColNumber, r.strNumber);
        sheet.WriteText(row, kColSummary, r.strSummary);
        if (m_kind.nSettlementCol && !r.strSettlement.IsEmpty())
            sheet.WriteText(row, m_kind.nSettlementCol, r.strSettlement);
        if (!r.strOpposite.IsEmpty())
            sheet.WriteText(row, m_kind.nOppositeCol, r.strOpposite);
        WriteFigures(sheet, row, r);
        if (r.kind == EBookRow::Line) {
            // Only voucher lines carry a marker. OnMenuJcertif reads it back and compares it with
            // 1 to tell whether the voucher is unposted.
            sheet.WriteNumber(row, MarkerCol(), r.bUnposted ? 1 : 0);
            if (r.bUnposted) {
                s.SetSelection(row, 1, row, l.nCols);
                s.SetPattern(10, RGB(215, 255, 200), RGB(255, 255, 255));
            }
        }
    }
}

void CJournalWindow::EnableVoucher(LONG nRow) { mx::books::EnableVoucherCommand(*this, ID_JCERTIF, nRow, kColDate, kColNumber); }

void CJournalWindow::OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    m_vcf.SetActiveCell(nRow, nCol);
    EnableVoucher(nRow);
}

void CJournalWindow::OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    // The cell is made active first because OnMenuJcertif takes its row from the active cell, not
    // from an argument. Head and total rows fail the voucher test and do nothing.
    m_vcf.SetActiveCell(nRow, nCol);
    if (mx::books::IsVoucherRow(*this, nRow, kColDate, kColNumber))
        OnMenuJcertif();
}

void CJournalWindow::OnMouseMoveVcf1ctrlInfoitem(SHORT, SHORT, LONG x, LONG y) { HeadingDragFollowsPointer(x, y); }

void CJournalWindow::OnMenuJcertif()
{
    LONG r = 0, c = 0;
    m_vcf.GetActiveCell(&r, &c);
    mx::books::ShowVoucherOfRow(*this, r, kColDate, kColNumber, m_vcf.GetNumberRC(r, MarkerCol()) == 1);
}

void CJournalWindow::OnMenuJsum()
{
    // Passes 1 or 0 as the dialog's unposted choice, or -1 when no dialog has been created and
    // there is no choice to hand on.
    const int unreg = m_pQueryDlg ? (m_pQueryDlg->m_bIncludeUnposted ? 1 : 0) : -1;
    CSumupDSumupDlg::ShowAccount(this, CurrentCode(), unreg);
}

void CJournalWindow::OnMenuSetup()
{
    if (m_kind.pfnPrintSetup)
        m_kind.pfnPrintSetup();
}

void CJournalWindow::OnMenuOutput() { ExportVcfToFile(m_vcf, this); }

void CJournalWindow::OnMenuPrint() { PrintSheet(0); }
void CJournalWindow::OnMenuPreview() { PrintSheet(1); }

// The rows from 3 on through the format's print row, headed as the kind says.
void CJournalWindow::PrintSheet(int nPreview)
{
    m_nCurCodeIndex = m_comboAccount.GetCurSel();
    // A format without a print row prints nothing and gives no message.
    const CBookPrintRow* row = Row().PrintRow(CurrentFormat(), false);
    if (!row)
        return;
    CBookPrintJob job;
    job.pSheet = &m_vcf;
    job.nFirstRow = 3;
    job.nSheetCols = m_kind.nPrintCols;
    job.strCode = CurrentCode();
    // The callback finds the sheet, first row and account code already filled in. Period, mode and
    // owner are set after it, so it can't change them.
    m_kind.pfnPrintHeading(*this, job);
    job.strPeriod = m_strPeriod;
    job.nMode = nPreview;
    job.hOwner = m_hWnd;
    mx::books::PrintBookSheet(*row, job);
}

void CJournalWindow::OnPaint()
{
    CPaintDC dc(this);
    PaintBackground(dc);
    const auto label = [&](UINT nID, const CString& text, bool bRight = false) {
        const CRect rc = PaintText(dc, nID, text, "宋体", 12, 400, RGB(0, 0, 0), bRight);
        if (!rc.IsRectEmpty())
            m_rcLabels.push_back(rc);
    };
    // The rectangles describe the last paint only; without clearing them the list would grow with
    // each repaint.
    m_rcLabels.clear();
    label(IDC_ACCOUNTLABEL, m_kind.pszAccountLabel);
    label(IDC_DATELABEL, "日期:");
    // Caption and period share one static as their place: the caption starts at its left edge and
    // the period is aligned to its right.
    label(IDC_DATELABEL, m_strPeriod, true);
    label(IDC_EXCH, m_strExchLabel);
    if (m_kind.bUnitLabel)
        label(IDC_UNIT, m_strUnitLabel);
    m_rcTitle = PaintText(dc, IDC_TITLE, m_kind.pszTitle, "楷体_GB2312", 32, 700, RGB(255, 128, 128));
}
