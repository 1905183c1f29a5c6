// The exchange-rate window: its template and tool bar, the currency tree,
// the settings fields with their save, the fixed and floating rate views on
// the sheet with in-cell editing of the rates, and the two prints. Writes
// go through the currency rules under the currency locks.
#include "ExchangeDlg.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BaseCommands.h"
#include "Controls.h"
#include "CurrencyRules.h"
#include "GetData.h"
#include "Help.h"
#include "InitComboFun.h"
#include "ListPrint.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCommCtrl.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "OleDateTime.h"
#include "ReportGlue.h"
#include "TableLock.h"
#include "UiResource.h"

using namespace mx::setting;

namespace {

// Shows the currencies in a tree, and the selected one with its settings and rates, and saves
// changes to either. ShowCurrency and EnterAddMode switch the window between an existing currency
// and a new one; m_lId, m_bAddMode and m_bEditing hold that state and the handlers test it.
// ShowRates fills the sheet for the fixed or floating view and puts the row id of each rate in a
// hidden column. A cell edit passes from the key handler through the start and end events to
// StoreRate, while settings go through OnSave to the add or modify rules.
void RegisterTemplates()
{
    // The constructors of both dialogs call this, and both templates are added together, so later
    // calls return at once.
    if (!mx::FirstCall([] {}))
        return;
    using D = CExchangeDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 400;
    d.cy = 262;
    d.lpszCaption = "汇率管理";
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    d.items = {
        DlgControl("Tree Coin", D::IDC_TREE, WC_TREEVIEW,
                   TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 8, 42,
                   90, 212),
        DlgAutoRadio("固定汇率", D::IDC_FIXED, 106, 42, 50, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("浮动汇率", D::IDC_FLOATING, 160, 42, 50, 10),
        DlgComboBox(D::IDC_MONTH, 214, 40, 60, 120, CBS_DROPDOWNLIST | WS_TABSTOP),
        DlgLText("已使用", D::IDC_INUSE, 290, 42, 40, 10),
        DlgGroupBox("", D::IDC_HOLDER, 106, 56, 286, 118),
        DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 108, 60, 282, 112),
        DlgLText("币符", IDC_STATIC, 106, 184, 40, 10),
        DlgEditText(D::IDC_CODE, 150, 182, 80, 13, edit),
        DlgLText("币名", IDC_STATIC, 240, 184, 40, 10),
        DlgEditText(D::IDC_NAME, 284, 182, 106, 13, edit),
        DlgLText("汇率小数位", IDC_STATIC, 106, 204, 44, 10),
        DlgEditText(D::IDC_DEC, 150, 202, 80, 13, edit),
        DlgLText("外币最大误差", IDC_STATIC, 236, 204, 48, 10),
        DlgEditText(D::IDC_ERROR, 284, 202, 106, 13, edit),
        DlgAutoRadio("原币 * 汇率 = 本位币", D::IDC_MULTIPLY, 106, 224, 100, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("原币 / 汇率 = 本位币", D::IDC_DIVIDE, 210, 224, 100, 10),
        DlgDefPushButton("确定", D::IDC_SAVE, 340, 240, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);

    DLGTEMPLATEDATA r;
    r.nID = CExchangeRangeDlg::IDD;
    r.dwStyle |= DS_CENTER;
    r.cx = 150;
    r.cy = 80;
    r.lpszCaption = "选择范围";
    r.items = {
        DlgAutoRadio("外币一览表", CExchangeRangeDlg::IDC_CURRENCIES, 20, 14, 100, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("汇率一览表", CExchangeRangeDlg::IDC_RATES, 20, 32, 100, 10),
        DlgDefPushButton("确定", IDOK, 20, 56, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 80, 56, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), r);
}

CString Text(CWnd* w, UINT id)
{
    CString s;
    w->GetDlgItemText(static_cast<int>(id), s);
    return s;
}

// The cell text of a rate: empty for 0, else rounded to the decimals.
CString RateText(double v, int dec)
{
    // The rounded value is tested, not the raw one: 0.001 with 2 decimals rounds to 0 and gives an
    // empty cell.
    if (RoundRate(v, dec) == 0)
        return CString();
    CString s;
    s.Format("%.*f", dec, RoundRate(v, dec));
    return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CExchangeDlg, CMxMiddleDialog)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_ADD, OnMenuAdd)
ON_COMMAND(ID_MXCMD_DELETE, OnMenuDelete)
ON_COMMAND(ID_MXCMD_HELP, OnMenuHelp)
ON_COMMAND(ID_MXCMD_EXIT, OnMenuExit)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CExchangeDlg, CMxMiddleDialog)
ON_EVENT(CExchangeDlg, CExchangeDlg::IDC_SHEET, kSheetEvClick, OnClickSheet, VTS_I4 VTS_I4)
ON_EVENT(CExchangeDlg, CExchangeDlg::IDC_SHEET, kSheetEvStartEdit, OnStartEditSheet, VTS_PBSTR VTS_PI2)
ON_EVENT(CExchangeDlg, CExchangeDlg::IDC_SHEET, kSheetEvEndEdit, OnEndEditSheet, VTS_PBSTR VTS_PI2)
ON_EVENT(CExchangeDlg, CExchangeDlg::IDC_SHEET, kSheetEvCancelEdit, OnCancelEditSheet, VTS_NONE)
ON_EVENT(CExchangeDlg, CExchangeDlg::IDC_SHEET, kSheetEvKeyDown, OnKeyDownSheet, VTS_PI2 VTS_I2)
ON_EVENT(CExchangeDlg, CExchangeDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveSheet, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CExchangeDlg::CExchangeDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    // The template must be registered before the window is created; the constructor does it, ahead
    // of any use of the dialog.
    RegisterTemplates();
    SetCloseBoxResult(IDOK);
}

CExchangeDlg::~CExchangeDlg()
{
    // The other windows see the changed currencies.
    if (g_lpszMqZwDBName)
        CGetData::LoadCYRENCYINFOMemoryMapTable(g_lpszMqZwDBName);
}

void CExchangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_vcf);
    DDX_Control(pDX, IDC_TREE, m_tree);
}

BOOL CExchangeDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    DrawCommandBar({UINT(ID_MXCMD_PRINT), UINT(ID_MXCMD_PREVIEW), 0u, UINT(ID_MXCMD_ADD), UINT(ID_MXCMD_DELETE), 0u,
                    UINT(ID_MXCMD_HELP), UINT(ID_MXCMD_EXIT), 0u});

    // The head holds pointers to these local arrays, so they must stay alive until SetVCF1Hdr has
    // been called.
    int widths[4] = {13, 18, 18, 8};
    char t0[] = "月份", t1[] = "记帐汇率", t2[] = "调整汇率", t3[] = "";
    char* titles[4] = {t0, t1, t2, t3};
    _HeadInfo head{};
    head.byRowHeight = 18;
    std::strcpy(head.szFontName, "宋体");
    head.byFontSize = 9;
    head.nColCount = 4;
    head.pnColWidth = widths;
    head.ppszColTitle = titles;
    head.nHolderId = IDC_HOLDER;
    head.pHolderDlg = this;
    SetVCF1Hdr(&m_vcf, &head);
    m_vcf.SetMaxCol(4);
    // Column 4 holds the lId of each rate row. It is hidden from the operator but read by
    // OnEndEditSheet to find the row to update.
    m_vcf.SetColHidden(4, TRUE);
    // SetAlignment works on the current selection, so each call needs its SetSelection first; -1
    // as the row selects the whole column.
    m_vcf.SetSelection(-1, 1, -1, 1);
    m_vcf.SetAlignment(3, FALSE, 2, 0);
    m_vcf.SetSelection(-1, 2, -1, 3);
    m_vcf.SetAlignment(4, FALSE, 2, 0);

    // The year of the logon is used, or that of the clock when none is set. Month labels, row
    // labels and the rate rows of a new currency all take this year.
    m_nYear = g_tmLogonTime.wYear ? g_tmLogonTime.wYear : COleDateTime::GetCurrentTime().GetYear();
    auto* month = static_cast<CComboBox*>(GetDlgItem(IDC_MONTH));
    for (int m = 1; m <= 12; ++m) {
        CString s;
        s.Format("%d.%02d", m_nYear, m);
        // The month number is kept as item data, which ShowRates reads back instead of parsing the
        // label.
        month->SetItemData(month->AddString(s), static_cast<DWORD_PTR>(m));
    }
    // The index is the month less 1, so March selects index 2; a month outside 1 to 12 falls back
    // to the first entry.
    month->SetCurSel(g_tmLogonTime.wMonth >= 1 && g_tmLogonTime.wMonth <= 12 ? g_tmLogonTime.wMonth - 1 : 0);
    month->EnableWindow(FALSE);
    // The limits bound what can be typed; with one character the decimals field can hold a single
    // digit.
    static_cast<CEdit*>(GetDlgItem(IDC_CODE))->SetLimitText(8);
    static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetLimitText(16);
    static_cast<CEdit*>(GetDlgItem(IDC_DEC))->SetLimitText(1);
    static_cast<CEdit*>(GetDlgItem(IDC_ERROR))->SetLimitText(12);
    LoadTree();
    // Comes after LoadTree, since filling the fields raises EN_CHANGE, which OnCommand answers by
    // enabling the save button.
    GetDlgItem(IDC_SAVE)->EnableWindow(FALSE);
    return TRUE;
}

void CExchangeDlg::LoadTree()
{
    m_tree.DeleteAllItems();
    _CyrencyInfo** recs = nullptr;
    LONG n = 0;
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName) ||
        g_pDB->Cyrency_GetInfo(recs, n, "lId > 0 ORDER BY lId") != 0 || n == 0) {
        // A missing database, a failed read and an empty table all end here, so the window opens
        // ready for a first currency.
        EnterAddMode();
        return;
    }
    for (LONG i = 0; i < n; ++i) {
        char name[sizeof recs[i]->sExchName];
        std::memcpy(name, recs[i]->sExchName, sizeof name);
        m_tree.InsertLeafItem(TVI_ROOT, name, static_cast<ULONG>(recs[i]->lId));
    }
    // Released before ShowCurrency, which reads its record through the same database object.
    g_pDB->Cyrency_ReleaseAllBuffer();
    if (HTREEITEM first = m_tree.GetRootItem()) {
        m_tree.SelectItem(first);
        // The first currency is shown directly, so the display does not depend on a selection
        // notice arriving from the tree.
        ShowCurrency(static_cast<LONG>(m_tree.GetItemData(first)));
    }
}

bool CExchangeDlg::SelectCurrency(const CString& name)
{
    // Compares the whole item text, so the name must be given as stored, in upper case; the first
    // match is shown, and false leaves the window unchanged.
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h))
        if (m_tree.GetItemText(h) == name) {
            m_tree.SelectItem(h);
            ShowCurrency(static_cast<LONG>(m_tree.GetItemData(h)));
            return true;
        }
    return false;
}

void CExchangeDlg::EnterAddMode()
{
    m_bAddMode = TRUE;
    // An id of 0 marks that no stored currency is shown; editing of rates and deletion both test
    // it.
    m_lId = 0;
    m_bInUse = FALSE;
    // The sheet is cut to one row and that row cleared, so no rates of the previous currency
    // remain.
    m_vcf.SetMaxRow(1);
    m_vcf.SetSelection(1, 1, 1, 4);
    m_vcf.EditClear(3);
    SetDlgItemText(IDC_CODE, "");
    SetDlgItemText(IDC_NAME, "");
    // Code and name are already empty at this point, so the EN_CHANGE notices from these two
    // defaults leave the save button disabled.
    SetDlgItemText(IDC_ERROR, "0.00001");
    SetDlgItemText(IDC_DEC, "5");
    m_nDec = 5;
    CheckRadioButton(IDC_MULTIPLY, IDC_DIVIDE, IDC_MULTIPLY);
    GetDlgItem(IDC_INUSE)->ShowWindow(SW_HIDE);
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, ID_MXCMD_DELETE, MAKELPARAM(FALSE, 0));
    GotoDlgCtrl(GetDlgItem(IDC_CODE));
}

void CExchangeDlg::ShowCurrency(LONG lId)
{
    // Leaves add mode before the record is read, so a selection in the tree ends an unfinished
    // addition.
    m_bAddMode = FALSE;
    m_bEditing = FALSE;
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, ID_MXCMD_DELETE, MAKELPARAM(TRUE, 0));
    _CyrencyInfo* rec = nullptr;
    if (!g_pDB || g_pDB->Cyrency_GetInfo(rec, lId) != 0 || !rec)
        return;
    // Copied by value because rec points into the buffer that the next line releases.
    const _CyrencyInfo c = *rec;
    g_pDB->Cyrency_ReleaseAllBuffer();
    m_lId = lId;
    // Takes byExchId, not lId, since accounts refer to that number. The result is a snapshot for
    // the label and the first refusal in OnMenuDelete.
    m_bInUse = CurrencyUsed(c.byExchId);
    GetDlgItem(IDC_INUSE)->ShowWindow(m_bInUse ? SW_SHOW : SW_HIDE);
    SetDlgItemText(IDC_CODE, c.sExchCode);
    SetDlgItemText(IDC_NAME, c.sExchName);
    CString dec;
    dec.Format("%d", c.byDec);
    SetDlgItemText(IDC_DEC, dec);
    SetDlgItemText(IDC_ERROR, ErrorText(c.fError));
    m_nDec = c.byDec;
    CheckRadioButton(IDC_MULTIPLY, IDC_DIVIDE, c.bCal == 1 ? IDC_MULTIPLY : IDC_DIVIDE);
    // Each currency opens in the fixed view. CheckRadioButton sends no click notice, so m_nView
    // and the sheet are set by the lines that follow.
    CheckRadioButton(IDC_FIXED, IDC_FLOATING, IDC_FIXED);
    m_nView = 0;
    ShowRates();
    // Last on purpose: filling the fields above raised EN_CHANGE and may have enabled the button
    // although nothing was edited.
    GetDlgItem(IDC_SAVE)->EnableWindow(FALSE);
}

// The rates of the selected currency in the current view.
void CExchangeDlg::ShowRates()
{
    auto* month = static_cast<CComboBox*>(GetDlgItem(IDC_MONTH));
    month->EnableWindow(m_nView == 1);
    // Clears old content before any early return, so a sheet without a currency or month shows no
    // rates of an earlier one.
    m_vcf.SetMaxRow(1);
    m_vcf.SetSelection(1, 1, 1, 4);
    m_vcf.EditClear(3);
    if (!m_lId)
        return;
    _CyrencyInfo* rec = nullptr;
    // Rates are found by byExchId. The id is the fallback when the record cannot be read, and
    // AddCurrency gives both the same value.
    LONG number = m_lId;
    if (g_pDB->Cyrency_GetInfo(rec, m_lId) == 0 && rec) {
        number = rec->byExchId;
        g_pDB->Cyrency_ReleaseAllBuffer();
    }
    int rows = 12, m = 0;
    CString sql;
    if (m_nView == 0) {
        m_vcf.SetColText(1, "月份");
        sql.Format("SELECT lId, dCount, dAdjust FROM ExchgFix WHERE byExchId = %d ORDER BY byPeroid",
                   static_cast<int>(number));
    } else {
        const int sel = month->GetCurSel();
        if (sel < 0)
            return;
        m = static_cast<int>(month->GetItemData(sel));
        // The row count follows the month, so February has 28 or 29 rows depending on m_nYear.
        rows = mx::DaysInMonth(m_nYear, m);
        m_vcf.SetColText(1, "日期");
        sql.Format("SELECT lId, dCount, dAdjust FROM ExchgFlt WHERE byExchId = %d AND byPeroid = %d ORDER BY dtDate",
                   static_cast<int>(number), m);
    }
    m_vcf.SetMaxRow(rows);
    m_vcf.SetSelection(1, 2, rows, 3);
    // Applies to the selection made just above, columns 2 and 3 of every row.
    m_vcf.SetNumberFormat(RateFormat(m_nDec));
    // Labels are written for all rows first, so a month or day still shows when no rate record is
    // found for it.
    for (int r = 1; r <= rows; ++r) {
        CString label;
        if (m_nView == 0)
            label.Format("%d.%02d", m_nYear, r);
        else
            label.Format("%d.%02d.%02d", m_nYear, m, r);
        m_vcf.SetTextRC(r, 1, label);
    }
    CMqCwRows read;
    MqCwQueryRows(g_pDB, sql.GetString(), read);
    // Records are matched to rows by position, not by date: the record at index 0 goes to row 1,
    // index 1 to row 2. This relies on the ordering in the query and on one record per month or
    // day, as AddCurrency creates them.
    for (int r = 0; r < static_cast<int>(read.size()) && r < rows && read[r].size() >= 3; ++r) {
        for (int c = 1; c <= 2; ++c) {
            const double v = RoundRate(std::atof(read[r][c].c_str()), m_nDec);
            // A rate that rounds to 0 is shown as an empty cell.
            if (v == 0)
                m_vcf.SetTextRC(r + 1, c + 1, "");
            else
                m_vcf.SetNumberRC(r + 1, c + 1, v);
        }
        // Ties the sheet row to its database row; an edit in a row without this id is refused.
        m_vcf.SetTextRC(r + 1, 4, read[r][0].c_str());
    }
    m_vcf.SetSelection(1, 2, 1, 2);
    m_vcf.SetActiveCell(1, 2);
    // Kept in step with the active cell set above, as the edit handlers use these members.
    m_nRow = 1;
    m_nCol = 2;
}

void CExchangeDlg::EnableFields(BOOL bOn)
{
    for (UINT id : {UINT(IDC_TREE), UINT(IDC_CODE), UINT(IDC_NAME), UINT(IDC_DEC), UINT(IDC_ERROR), UINT(IDC_FIXED),
                    UINT(IDC_FLOATING), UINT(IDC_MULTIPLY), UINT(IDC_DIVIDE)})
        GetDlgItem(static_cast<int>(id))->EnableWindow(bOn);
    // The month box follows the view as well: it is enabled for floating rates alone, even when
    // all other fields are turned on.
    GetDlgItem(IDC_MONTH)->EnableWindow(bOn && m_nView == 1);
    // The save button is turned off here but never on; after a cell edit it stays disabled until a
    // setting changes.
    if (!bOn)
        GetDlgItem(IDC_SAVE)->EnableWindow(FALSE);
}

void CExchangeDlg::OnClickSheet(LONG nRow, LONG nCol)
{
    m_nRow = nRow;
    m_nCol = nCol;
}

// Only digits, the decimal point and F2 open the editor; never on the
// labels, and never on the adjustment rate of the floating view.
void CExchangeDlg::OnKeyDownSheet(SHORT* pKey, SHORT)
{
    if (!pKey)
        return;
    LONG row = 0, col = 0;
    // The active cell is asked for directly, since moving by keyboard raises no click to update
    // m_nRow and m_nCol.
    m_vcf.GetActiveCell(&row, &col);
    m_nRow = row;
    m_nCol = col;
    const int key = *pKey;
    // Enter walks down a column. In the fixed view row 12 of column 2 leads on to row 1 of column
    // 3; at the end of column 3, or of a floating month, the cell stays where it is. The key is
    // then set to 0 so the sheet does not act on it too.
    if (key == VK_RETURN && !m_bEditing) {
        const LONG last = m_vcf.GetMaxRow();
        if (row >= 1 && row < last)
            m_vcf.SetActiveCell(row + 1, col);
        else if (row == last && col == 2 && m_nView == 0)
            m_vcf.SetActiveCell(1, 3);
        *pKey = 0;
        return;
    }
    const bool digit = (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9);
    const bool point = key == VK_DECIMAL || key == 0xBE;
    const bool allowed = (digit || point || key == VK_F2) && !m_bAddMode && m_lId && (col == 2 || col == 3) &&
                         !(m_nView == 1 && col == 3);
    // Set anew on each key, so a permission given for one cell does not carry over to the next.
    m_vcf.SetAllowInCellEditing(allowed);
    // A digit or point replaces the value, so a zero is blanked before the editor opens; F2 keeps
    // the content for editing.
    if (allowed && key != VK_F2 && m_vcf.GetNumberRC(row, col) == 0)
        m_vcf.SetTextRC(row, col, "");
}

void CExchangeDlg::OnStartEditSheet(BSTR*, short* pCancel)
{
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    // Repeats the cell rules of the key handler, so that they also hold when editing starts
    // without one of its keys.
    if (m_bAddMode || !m_lId || (col != 2 && col != 3) || (m_nView == 1 && col == 3)) {
        *pCancel = 1;
        return;
    }
    // Remembers the cell being edited; OnEndEditSheet stores into this cell, not into whichever is
    // active by then.
    m_nRow = row;
    m_nCol = col;
    m_bEditing = TRUE;
    // The tree, the views and the settings are locked while a cell is open, so the currency and
    // sheet under the edit cannot change.
    EnableFields(FALSE);
}

void CExchangeDlg::OnEndEditSheet(BSTR* pText, short* pCancel)
{
    const CString text = pText && *pText ? static_cast<const char*>(*pText) : "";
    // The editing state ends before the write is tried, so a refusal below does not leave the
    // fields locked.
    m_bEditing = FALSE;
    EnableFields(TRUE);
    const LONG row = m_nRow, col = m_nCol;
    // An empty hidden cell gives 0, which the test below refuses.
    const LONG rowId = std::atol(m_vcf.GetTextRC(row, 4).GetString());
    // Rounded with the currency's decimals before storing; an emptied cell gives 0 and is stored
    // as such.
    const double v = RoundRate(std::atof(text.GetString()), m_nDec);
    {
        // StoreRate does not lock, so the lock is taken here, with the same tables and modes as in
        // the currency rules.
        CTableLock lock({{"Code", 1}, {"Cyrency ExchgFix ExchgFlt", 2}});
        // Tested from left to right, so nothing is written without the lock, or when
        // CyrencyIsExist returns nonzero, or without a row id. Any refusal cancels the end of the
        // edit.
        if (!lock.Held() || CyrencyIsExist(m_lId) || rowId <= 0 || StoreRate(m_nView == 1, rowId, col, v, m_nDec) != 0) {
            *pCancel = 1;
            return;
        }
    }
    // The cell shows the stored value: rounded, 0 as empty.
    if (pText) {
        // The string belongs to the event and is passed by reference, so the old one is freed
        // before the new one takes its place; otherwise it would leak.
        const CString shown = RateText(v, m_nDec);
        ::SysFreeString(*pText);
        *pText = ::SysAllocString(shown.GetString());
    }
}

void CExchangeDlg::OnCancelEditSheet()
{
    // Undoes what OnStartEditSheet set; nothing is written.
    m_bEditing = FALSE;
    EnableFields(TRUE);
}

// Selecting is switched off while the pointer is in the strip at the left or top and on again
// elsewhere: at x 60, y 100 it is off, at x 100, y 100 it is on.
void CExchangeDlg::OnMouseMoveSheet(SHORT, SHORT, LONG x, LONG y) { m_vcf.SetAllowSelections(!(x < 70 || y < 30)); }

// The in-cell editor takes digits, one point and backspace, with at most
// the currency's decimals after the point.
BOOL CExchangeDlg::PreTranslateMessage(MSG* pMsg)
{
    // The editor is a child window of the sheet, so the parent test limits this filter to
    // characters typed into a cell.
    if (m_bEditing && pMsg->message == WM_CHAR && ::GetParent(pMsg->hwnd) == m_vcf.m_hWnd) {
        const int ch = static_cast<int>(pMsg->wParam);
        // Backspace, Enter and Escape go through unfiltered, since they must work whatever the
        // text is.
        if (ch == VK_BACK || ch == VK_RETURN || ch == VK_ESCAPE)
            return CMxMiddleDialog::PreTranslateMessage(pMsg);
        char buf[64] = {};
        ::GetWindowText(pMsg->hwnd, buf, sizeof buf);
        DWORD start = 0, end = 0;
        ::SendMessage(pMsg->hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        std::string t(buf);
        start = std::min<DWORD>(start, static_cast<DWORD>(t.size()));
        end = std::min<DWORD>(std::max(end, start), static_cast<DWORD>(t.size()));
        // Builds the text as it would be after the key, with the selection replaced, and judges
        // that. With 2 decimals, a 3 typed after "6.12" would give "6.123" and is dropped; with
        // "12" selected it gives "6.3" and passes.
        t.replace(start, end - start, 1, static_cast<char>(ch));
        const std::size_t dot = t.find('.');
        // For a typed point, dot is the first one in the new text; finding another after it means
        // the text already had one.
        const bool ok = (ch >= '0' && ch <= '9') || (ch == '.' && t.find('.', dot + 1) == std::string::npos);
        const bool places = dot == std::string::npos || static_cast<int>(t.size() - dot - 1) <= m_nDec;
        // TRUE marks the message as handled, so the character never reaches the editor.
        if (!ok || !places)
            return TRUE;
    }
    // Enter outside the sheet works as the save button, if that is enabled, and is consumed in any
    // case. With the focus in the sheet it passes on, so that OnKeyDownSheet can move the cell.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && !m_bEditing &&
        ::GetFocus() != m_vcf.m_hWnd && ::GetParent(::GetFocus()) != m_vcf.m_hWnd) {
        if (GetDlgItem(IDC_SAVE)->IsWindowEnabled())
            OnSave();
        return TRUE;
    }
    return CMxMiddleDialog::PreTranslateMessage(pMsg);
}

BOOL CExchangeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_CHANGE && (id == IDC_NAME || id == IDC_CODE)) {
        // Saving needs both a name and a code; the same test follows each change of a setting,
        // whether by the operator or by the program filling a field.
        GetDlgItem(IDC_SAVE)->EnableWindow(!Text(this, IDC_NAME).IsEmpty() && !Text(this, IDC_CODE).IsEmpty());
        return TRUE;
    }
    if (code == EN_CHANGE && (id == IDC_DEC || id == IDC_ERROR)) {
        GetDlgItem(IDC_SAVE)->EnableWindow(!Text(this, IDC_NAME).IsEmpty() && !Text(this, IDC_CODE).IsEmpty());
        return TRUE;
    }
    if (code == BN_CLICKED && (id == IDC_MULTIPLY || id == IDC_DIVIDE)) {
        GetDlgItem(IDC_SAVE)->EnableWindow(!Text(this, IDC_NAME).IsEmpty() && !Text(this, IDC_CODE).IsEmpty());
        return TRUE;
    }
    if (code == BN_CLICKED && (id == IDC_FIXED || id == IDC_FLOATING)) {
        // The view is set before ShowRates, which chooses table, row count and labels by it.
        m_nView = id == IDC_FIXED ? 0 : 1;
        ShowRates();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == IDC_MONTH) {
        ShowRates();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_SAVE) {
        OnSave();
        return TRUE;
    }
    return CMxMiddleDialog::OnCommand(wParam, lParam);
}

BOOL CExchangeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->idFrom == IDC_TREE && hdr->code == TVN_SELCHANGED) {
        // Without a selected item nothing is shown, which lets OnMenuAdd clear the selection and
        // keep its empty fields.
        if (HTREEITEM h = m_tree.GetSelectedItem())
            ShowCurrency(static_cast<LONG>(m_tree.GetItemData(h)));
        return TRUE;
    }
    return CMxMiddleDialog::OnNotify(wParam, lParam, pResult);
}

void CExchangeDlg::OnSave()
{
    CCurrencyForm form;
    form.sCode = Text(this, IDC_CODE);
    form.sName = Text(this, IDC_NAME);
    form.sDec = Text(this, IDC_DEC);
    form.sError = Text(this, IDC_ERROR);
    form.bDivide = IsDlgButtonChecked(IDC_DIVIDE) == BST_CHECKED;
    // Off while the save runs; a refusal turns it on again further down.
    GetDlgItem(IDC_SAVE)->EnableWindow(FALSE);
    CCurrencyCheck check = CheckCurrency(form);
    // CheckCurrency has upper-cased both texts, so the fields are rewritten to show what is
    // checked and stored, even after a refusal.
    SetDlgItemText(IDC_CODE, form.sCode);
    SetDlgItemText(IDC_NAME, form.sName);
    if (check.sText.IsEmpty()) {
        if (m_bAddMode) {
            LONG id = 0;
            if (AddCurrency(form, m_nYear, id, check) == 0) {
                // A writable copy for the tree; the + 1 includes the terminating zero.
                std::vector<char> name(form.sName.GetString(), form.sName.GetString() + form.sName.GetLength() + 1);
                HTREEITEM item = m_tree.InsertLeafItem(TVI_ROOT, name.data(), static_cast<ULONG>(id));
                m_bAddMode = FALSE;
                m_tree.SelectItem(item);
                // Reads the new record back, so the sheet receives the ids of the rate rows just
                // created.
                ShowCurrency(id);
            }
        } else if (m_lId && ModifyCurrency(m_lId, form, check) == 0) {
            // The tree item is found by the currency's id, as the name in it may be the very thing
            // that changed.
            for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h))
                if (static_cast<LONG>(m_tree.GetItemData(h)) == m_lId)
                    m_tree.SetItemText(h, form.sName);
            ShowCurrency(m_lId);
        }
    }
    // Reached by refusals of the form check and of the writes alike, as both put their text in
    // check.
    if (!check.sText.IsEmpty()) {
        MessageBox(check.sText, nullptr, MB_OK | MB_ICONINFORMATION);
        if (check.nFocus)
            GotoDlgCtrl(GetDlgItem(static_cast<int>(check.nFocus)));
        // The typed values are kept, so the operator can correct them and save again.
        GetDlgItem(IDC_SAVE)->EnableWindow(TRUE);
        return;
    }
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, ID_MXCMD_DELETE, MAKELPARAM(TRUE, 0));
}

void CExchangeDlg::OnMenuAdd()
{
    // An open cell edit is dropped first, as it belongs to the currency about to leave the window.
    if (m_bEditing)
        m_vcf.CancelEdit();
    // Done before EnterAddMode, so the fields are emptied after any notice of the changed
    // selection.
    m_tree.SelectItem(nullptr);
    EnterAddMode();
}

void CExchangeDlg::OnMenuDelete()
{
    if (!m_lId || m_bAddMode)
        return;
    // Uses the state found when the currency was shown, which spares a needless question;
    // DeleteCurrency tests it again under the lock.
    if (m_bInUse) {
        MessageBox("外币已经使用,不能删除", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_bEditing)
        m_vcf.CancelEdit();
    CString ask;
    ask.Format("是否删除当前外币?\n\n币符:%s\n币名:%s", Text(this, IDC_CODE).GetString(),
               Text(this, IDC_NAME).GetString());
    if (MessageBox(ask, "删除信息", MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    CString error;
    // The window is changed after the deletion has succeeded; a refusal leaves the currency shown.
    if (DeleteCurrency(m_lId, error) != 0) {
        if (!error.IsEmpty())
            MessageBox(error, nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h))
        if (static_cast<LONG>(m_tree.GetItemData(h)) == m_lId) {
            // The loop must end here, because h is no longer valid for GetNextSiblingItem once the
            // item is deleted.
            m_tree.DeleteItem(h);
            break;
        }
    // Forgets the deleted id before another currency is shown; with none left the window turns to
    // add mode, as at the start.
    m_lId = 0;
    if (HTREEITEM first = m_tree.GetRootItem()) {
        m_tree.SelectItem(first);
        ShowCurrency(static_cast<LONG>(m_tree.GetItemData(first)));
    } else {
        EnterAddMode();
    }
}

void CExchangeDlg::OnMenuHelp() { SendMessage(WM_COMMAND, ID_HELP); }

void CExchangeDlg::OnMenuExit()
{
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    if (row == 1 || col == 2)
        m_vcf.SetActiveCell(2, 2);
    else
        m_vcf.SetActiveCell(1, 2);
    EndDialog(IDOK);
}

void CExchangeDlg::OnMenuPrint() { Print(0); }
void CExchangeDlg::OnMenuPreview() { Print(1); }

// The title and orientation (1 portrait, 2 landscape) of a print layout
// row; both stay as given when the row cannot be read.
static void LayoutRow(int lId, CString& title, int& orientation)
{
    CString sql;
    sql.Format("SELECT sTitle, bPortrait FROM ZWPrintMain WHERE lId = %d", lId);
    std::vector<std::string> row;
    bool bFound = false;
    // The row must have been found with both columns, else the caller's defaults stand. An empty
    // title keeps the default title, but the orientation is still taken: a nonzero bPortrait gives
    // 1, zero gives 2.
    if (MqCwQueryRow(g_pDB, sql.GetString(), row, &bFound) && bFound && row.size() == 2) {
        if (!row[0].empty())
            title = row[0].c_str();
        orientation = std::atoi(row[1].c_str()) ? 1 : 2;
    }
}

void CExchangeDlg::Print(int bPreview)
{
    CExchangeRangeDlg range(this);
    if (range.DoModal() != IDOK)
        return;
    CPrintList list;
    // 1 prints the rates from the sheet, in the view and month shown; otherwise the list of all
    // currencies is read from the database.
    if (range.m_nRange == 1) {
        const LONG last = m_vcf.GetMaxRow();
        list.titles = {m_nView == 0 ? "月份" : "日期", "记帐汇率", "调整汇率"};
        list.widths = {13, 18, 18};
        list.colAligns = {{0, 1}};
        // Cells are appended row by row, three to a row to match the titles, so the 12 months of
        // the fixed view give 36 cells. The hidden id column is left out.
        for (LONG r = 1; r <= last; ++r)
            for (LONG c = 1; c <= 3; ++c)
                list.cells.push_back(c == 1 ? m_vcf.GetTextRC(r, c) : RateText(m_vcf.GetNumberRC(r, c), m_nDec));
        CString title = m_nView == 0 ? "固定汇率一览表" : "浮动汇率一览表";
        // The fixed and floating lists have separate layout rows, and the title found there
        // replaces the default before the currency's name is put in front of it.
        LayoutRow(m_nView == 0 ? 3 : 4, title, list.nOrientation);
        list.sTitle = Text(this, IDC_NAME) + title;
    } else {
        list.titles = {"币符", "币名", "折算方式", "汇率小数位", "最大误差"};
        list.widths = {10, 16, 20, 10, 12};
        CMqCwRows rows;
        // The stored headings are used when there are exactly five, one for each cell a currency
        // adds below; otherwise the defaults stay, so titles and cells cannot fall out of step.
        if (MqCwQueryRows(g_pDB, "SELECT sColName, byWidth FROM ZWPrintSub WHERE lTieId = 2 ORDER BY lId", rows) &&
            rows.size() == 5 && rows.front().size() == 2)
            for (std::size_t r = 0; r < rows.size(); ++r) {
                list.titles[r] = rows[r][0].c_str();
                list.widths[r] = rows[r][1].empty() ? 10 : std::atoi(rows[r][1].c_str());  // a NULL width: 10
            }
        _CyrencyInfo** recs = nullptr;
        LONG n = 0;
        if (g_pDB->Cyrency_GetInfo(recs, n, "lId > 0 ORDER BY lId") == 0) {
            for (LONG i = 0; i < n; ++i) {
                CString dec;
                dec.Format("%d", recs[i]->byDec);
                // Five cells in the order of the titles; a nonzero bCal prints the multiplying
                // form, matching what AddCurrency stores.
                list.cells.insert(list.cells.end(), {recs[i]->sExchCode, recs[i]->sExchName,
                                                     recs[i]->bCal ? "原币*汇率 = 本位币" : "原币/汇率 = 本位币", dec,
                                                     ErrorText(recs[i]->fError)});
            }
            if (n > 0)
                g_pDB->Cyrency_ReleaseAllBuffer();
        }
        const int last = static_cast<int>(list.titles.size()) - 1;
        // The indexes count from 0: with five columns last is 4, so the entries are for columns 3
        // and 4.
        list.colAligns = {{last - 1, 1}, {last, 2}};
        CString title = "外币一览表";
        LayoutRow(2, title, list.nOrientation);
        list.sTitle = title;
    }
    if (!PrintList(list, bPreview, this))
        MessageBeep(MB_OK);
}

LRESULT CExchangeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CProcess sees each message first; what it handles does not reach the dialog base.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

// Both are empty so that the dialog's standard OK and cancel commands do not close the window;
// leaving goes through OnMenuExit, which calls EndDialog itself.
void CExchangeDlg::OnOK() {}
void CExchangeDlg::OnCancel() {}

CExchangeRangeDlg::CExchangeRangeDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

BOOL CExchangeRangeDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Starts from m_nRange, so a caller can preset the choice before DoModal.
    CheckRadioButton(IDC_CURRENCIES, IDC_RATES, m_nRange == 1 ? IDC_RATES : IDC_CURRENCIES);
    return TRUE;
}

void CExchangeRangeDlg::OnOK()
{
    // Read while the window still exists; Print takes the choice from m_nRange after DoModal has
    // returned.
    m_nRange = IsDlgButtonChecked(IDC_RATES) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}
