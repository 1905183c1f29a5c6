// The modify dialog of a multi-column ledger: its template, the column form
// and its two-press commands, and the save of 返回.
#include "MultiModifyDlg.h"

#include "BooksShared.h"
#include "MultiColHead.h"
#include "MultiColTexts.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "UiResource.h"

namespace {

// The constructor calls this for each dialog object, but the template is registered on the first
// call only.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CMultiModifyDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 297;
    d.cy = 211;
    d.lpszCaption = "修改多栏帐";
    const DWORD tab = WS_TABSTOP;
    // The order of the items matters: it is the tab order, and WS_GROUP on the first radio button
    // of each set marks where a group starts. DDX_Radio counts buttons from there, and the
    // WS_GROUP on the first check box ends the second set.
    d.items = {
        DlgLText("编码：", IDC_STATIC, 8, 10, 26, 10),
        DlgEditText(D::IDC_LEDGER_CODE, 34, 8, 60, 13, ES_AUTOHSCROLL | tab),
        DlgLText("多栏帐名称：", IDC_STATIC, 100, 10, 50, 10),
        DlgEditText(D::IDC_LEDGER_NAME, 150, 8, 140, 13, ES_AUTOHSCROLL | tab),
        DlgLText("备注：", IDC_STATIC, 8, 28, 26, 10),
        DlgEditText(D::IDC_LEDGER_MEMO, 34, 26, 256, 13, ES_AUTOHSCROLL | tab),
        DlgGroupBox("多栏项目", IDC_STATIC, 4, 44, 289, 66),
        DlgLText("科目编码：", IDC_STATIC, 10, 58, 40, 10),
        DlgEditText(D::IDC_COL_CODE, 50, 56, 70, 13, ES_AUTOHSCROLL | tab),
        DlgPushButton("...", D::IDC_VIEW, 121, 56, 14, 13, tab),
        DlgLText("栏目名称：", IDC_STATIC, 142, 58, 40, 10),
        DlgEditText(D::IDC_COL_TITLE, 182, 56, 104, 13, ES_AUTOHSCROLL | tab),
        DlgGroupBox("分析方向", 1001, 10, 74, 62, 30),
        DlgAutoRadio("借", D::IDC_DEBIT, 16, 87, 24, 10, WS_GROUP | tab),
        DlgAutoRadio("贷", D::IDC_CREDIT, 42, 87, 24, 10),
        DlgGroupBox("分析方式", 8238, 78, 74, 76, 30),
        DlgAutoRadio("金额", D::IDC_BY_AMOUNT, 84, 87, 32, 10, WS_GROUP | tab),
        DlgAutoRadio("余额", D::IDC_BY_BALANCE, 118, 87, 32, 10),
        DlgGroupBox("输出内容", 8239, 160, 74, 126, 30),
        DlgCheckBox("金额", D::IDC_OUT_AMOUNT, 166, 87, 36, 10, WS_GROUP),
        DlgCheckBox("外币", D::IDC_OUT_FOREIGN, 206, 87, 36, 10, tab),
        DlgCheckBox("数量", D::IDC_OUT_QTY, 246, 87, 36, 10, tab),
        DlgControl("", D::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | tab, 4, 114, 265, 72),
        DlgPushButton("∧", D::IDC_UP, 273, 120, 20, 24, tab),
        DlgPushButton("∨", D::IDC_DOWN, 273, 152, 20, 24, tab),
        DlgPushButton("增加", D::IDC_ADD, 62, 192, 50, 14, tab),
        DlgPushButton("修改", D::IDC_MODIFY, 118, 192, 50, 14, tab),
        DlgPushButton("删除", D::IDC_DELETE, 174, 192, 50, 14, tab),
        DlgDefPushButton("返回", IDOK, 230, 192, 50, 14, tab),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The output words of the modify dialog from the two boxes and back.
int OutType(BOOL bQty, BOOL bForeign) { return (bQty ? 1 : 0) + (bForeign ? 2 : 0); }

}  // namespace

BEGIN_MESSAGE_MAP(CMultiModifyDlg, CMxMiddleDialog)
ON_BN_CLICKED(CMultiModifyDlg::IDC_ADD, OnAddColumn)
ON_BN_CLICKED(CMultiModifyDlg::IDC_MODIFY, OnModifyColumn)
ON_BN_CLICKED(CMultiModifyDlg::IDC_DELETE, OnDeleteColumn)
ON_BN_CLICKED(CMultiModifyDlg::IDC_UP, OnMoveUp)
ON_BN_CLICKED(CMultiModifyDlg::IDC_DOWN, OnMoveDown)
ON_BN_CLICKED(CMultiModifyDlg::IDC_VIEW, OnViewAccount)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CMultiModifyDlg, CMxMiddleDialog)
ON_EVENT(CMultiModifyDlg, CMultiModifyDlg::IDC_GRID, 7, OnSelectCell, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CMultiModifyDlg::CMultiModifyDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent) { RegisterTemplate(); }

// One exchange moves the ledger edits and the column form together. A handler that changes a few
// members must therefore call UpdateData(TRUE) first, or its UpdateData(FALSE) puts old values
// over what the user has typed elsewhere.
void CMultiModifyDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Text(pDX, IDC_LEDGER_CODE, m_strCode);
    DDX_Text(pDX, IDC_LEDGER_NAME, m_strName);
    DDX_Text(pDX, IDC_LEDGER_MEMO, m_strMemo);
    DDX_Text(pDX, IDC_COL_CODE, m_strColCode);
    DDX_Text(pDX, IDC_COL_TITLE, m_strColTitle);
    // The radio index runs opposite to the stored side: button 0 is 借, which is stored as 1.
    // ShowColumn and WriteColumnRow do the conversion.
    DDX_Radio(pDX, IDC_DEBIT, m_nDirect);
    DDX_Radio(pDX, IDC_BY_AMOUNT, m_nMethod);
    DDX_Check(pDX, IDC_OUT_AMOUNT, m_bOutAmount);
    DDX_Check(pDX, IDC_OUT_FOREIGN, m_bOutForeign);
    DDX_Check(pDX, IDC_OUT_QTY, m_bOutQty);
}

BOOL CMultiModifyDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    static_cast<CEdit*>(GetDlgItem(IDC_LEDGER_NAME))->SetLimitText(kMultiNameBytes);
    static_cast<CEdit*>(GetDlgItem(IDC_LEDGER_MEMO))->SetLimitText(kMultiMemoBytes);
    static_cast<CEdit*>(GetDlgItem(IDC_COL_TITLE))->SetLimitText(kMultiTitleBytes);
    const char* const captions[] = {"方\n向", "科目编码", "科目名称", "分析\n方式", "输出内容"};
    const int widths[] = {2, 15, 16, 9, 9};
    const DWORD formats[] = {kMultiHeadLines, kMultiHeadOneLine, kMultiHeadOneLine, kMultiHeadLines,
                             kMultiHeadOneLine};
    // The three arrays run parallel to the kColDirect to kColOut enum and need kColumns entries
    // each.
    CMultiColHead::SetUpGrid(this, m_grid, captions, widths, formats, kColumns, 0xC8FFFF);
    m_grid.SetReadOnly(TRUE);
    // The grid must have its columns before this call, which fills the cells.
    LoadColumns();
    m_bAddIdle = m_bModifyIdle = TRUE;
    m_bFormOpen = m_bColumnsChanged = FALSE;
    m_bOutAmount = 1;
    UpdateData(FALSE);
    EnableColumnFields(FALSE);
    // The move buttons start disabled even though the first row is selected; picking a cell or
    // storing a row enables them.
    Enable(IDC_UP, FALSE);
    Enable(IDC_DOWN, FALSE);
    return TRUE;
}

void CMultiModifyDlg::Enable(UINT nId, BOOL bEnable)
{
    if (CWnd* w = GetDlgItem(nId))
        w->EnableWindow(bEnable);
}

void CMultiModifyDlg::LoadColumns()
{
    m_grid.SetRowCount(0);
    m_nSelRow = -1;
    // A number takes precedence over the name, which may belong to several ledgers.
    const int rc = m_lMultiId ? CMultiColStore::ReadByMultiId(m_lMultiId, m_def)
                              : CMultiColStore::ReadByName(m_strName, m_def);
    // When nothing was read, the grid stays empty and OnOK closes without saving.
    m_bFound = rc == CMultiColStore::kOk;
    if (!m_bFound)
        return;
    // Opened by name, the dialog keeps the code and remark its caller set; only a ledger opened by
    // number fills them from the stored row.
    if (m_lMultiId) {
        m_strName = m_def.main.sMultiName;
        m_strMemo = m_def.main.sMemo;
        CMultiColStore::CodeOf(m_def.main.lCodeId, m_strCode);
        // The members must reach the edits now, because ShowColumn below begins with
        // UpdateData(TRUE) and would otherwise read the old edit texts back over them.
        UpdateData(FALSE);
    }
    const LONG n = static_cast<LONG>(m_def.columns.size());
    m_grid.SetRowCount(n);
    for (LONG r = 0; r < n; ++r) {
        const _MultiSubInfo& c = m_def.columns[static_cast<size_t>(r)];
        CString code;
        // An account that cannot be found leaves the code cell empty, and SaveColumns refuses a
        // row with an empty code.
        CMultiColStore::CodeOf(c.lCodeId, code);
        m_grid.SetCellText(r, kColDirect, g_tblMultiDirect.TextOf(c.bDirect ? 1 : 0));
        m_grid.SetCellText(r, kColCode, code);
        m_grid.SetCellText(r, kColTitle, c.sCode);
        m_grid.SetCellText(r, kColMethod, g_tblMultiMethod.TextOf(c.bBalance ? 1 : 0));
        m_grid.SetCellText(r, kColOut, g_tblMultiOutShort.TextOf(c.byStyle));
    }
    if (n > 0) {
        m_nSelRow = 0;
        ShowColumn(0);
        m_grid.EnsureVisible(0, 0);
        m_grid.SetCurrentRow(0);
    }
}

void CMultiModifyDlg::ShowColumn(LONG lRow)
{
    if (lRow < 0 || lRow >= m_grid.GetRowCount())
        return;
    // Picks up what the user has typed in the ledger edits, so that the UpdateData(FALSE) at the
    // end does not undo it.
    UpdateData(TRUE);
    m_strColCode = m_grid.GetCellText(lRow, kColCode);
    m_strColTitle = m_grid.GetCellText(lRow, kColTitle);
    m_nDirect = MultiDirectFromText(m_grid.GetCellText(lRow, kColDirect)) ? 0 : 1;
    m_nMethod = MultiByAmountFromText(m_grid.GetCellText(lRow, kColMethod)) ? 0 : 1;
    // Splits the output content into its two boxes: "数量外币" is 3 and ticks both, "外币" is 2 and
    // ticks only the foreign one. An empty or unknown word gives -1 and ticks neither.
    const int out = g_tblMultiOutShort.ValueOf(m_grid.GetCellText(lRow, kColOut));
    m_bOutQty = out == 1 || out == 3;
    m_bOutForeign = out == 2 || out == 3;
    m_bOutAmount = 1;
    UpdateData(FALSE);
}

// Writes the form's members, not its controls, so CheckForm must have run first to fetch them.
// With 贷 chosen, m_nDirect is 1, which becomes value 0 and the word "贷"; with both output boxes
// ticked, 1 + 2 = 3 gives "数量外币".
void CMultiModifyDlg::WriteColumnRow(LONG lRow)
{
    m_grid.SetCellText(lRow, kColDirect, g_tblMultiDirect.TextOf(m_nDirect == 0 ? 1 : 0));
    m_grid.SetCellText(lRow, kColCode, m_strColCode);
    // The title is cut here as it will be on saving, so the grid shows what gets stored.
    m_grid.SetCellText(lRow, kColTitle, CMultiColStore::Cut(m_strColTitle, kMultiTitleBytes));
    m_grid.SetCellText(lRow, kColMethod, g_tblMultiMethod.TextOf(m_nMethod == 0 ? 0 : 1));
    m_grid.SetCellText(lRow, kColOut, g_tblMultiOutShort.TextOf(OutType(m_bOutQty, m_bOutForeign)));
}

// The column form and the ledger edits are enabled in turn, so the ledger's code, name and remark
// cannot be edited while a column is being entered.
void CMultiModifyDlg::EnableColumnFields(BOOL bForm)
{
    for (UINT id : {IDC_COL_CODE, IDC_VIEW, IDC_COL_TITLE, IDC_DEBIT, IDC_CREDIT, IDC_BY_AMOUNT, IDC_BY_BALANCE,
                    IDC_OUT_FOREIGN, IDC_OUT_QTY})
        Enable(id, bForm);
    for (UINT id : {IDC_LEDGER_CODE, IDC_LEDGER_NAME, IDC_LEDGER_MEMO})
        Enable(id, !bForm);
    // The amount box is fixed: ShowColumn sets it to 1 and OutType does not look at it.
    Enable(IDC_OUT_AMOUNT, FALSE);
}

// The result is FALSE in every case, so a check can show its message and fail in one return
// statement.
BOOL CMultiModifyDlg::Refuse(const char* lpszText, UINT nFocus)
{
    AfxMessageBox(lpszText, MB_OK | MB_ICONINFORMATION);
    if (CWnd* w = GetDlgItem(nFocus))
        w->SetFocus();
    return FALSE;
}

// The tests that need only the form and the grid come before the database lookup. On success the
// members hold the form's current content, ready for WriteColumnRow.
BOOL CMultiModifyDlg::CheckForm(LONG lExcept)
{
    UpdateData(TRUE);
    if (m_strColCode.IsEmpty())
        return Refuse("科目编码不能为空，请重新输入。", IDC_COL_CODE);
    if (m_strColTitle.IsEmpty())
        return Refuse("栏目名称不能为空，请重新输入。", IDC_COL_TITLE);
    // An added row passes -1, which matches no row, so all codes are compared. A modified row
    // passes its own index, or keeping its code would count as a duplicate.
    for (LONG r = 0; r < m_grid.GetRowCount(); ++r)
        if (r != lExcept && m_grid.GetCellText(r, kColCode) == m_strColCode)
            return Refuse("科目编码不能重复，请重新输入。", IDC_COL_CODE);
    LONG id = 0;
    // ResolveCode needs the account set selected beforehand. The id found serves only as proof
    // that the code exists; SaveColumns looks it up again.
    if (!mx::books::SelectAccountSet() || !CMultiColStore::ResolveCode(m_strColCode, id))
        return Refuse("非法的科目编码,请重新输入！", IDC_COL_CODE);
    return TRUE;
}

// Back to the closed form: captions, buttons and flags as before either command.
void CMultiModifyDlg::CloseForm()
{
    // The move buttons are left to the caller: storing a row enables them, cancelling disables
    // them.
    SetDlgItemText(IDC_ADD, "增加");
    SetDlgItemText(IDC_MODIFY, "修改");
    SetDlgItemText(IDC_DELETE, "删除");
    Enable(IDC_ADD, TRUE);
    Enable(IDC_MODIFY, TRUE);
    EnableColumnFields(FALSE);
    m_bAddIdle = m_bModifyIdle = TRUE;
    m_bFormOpen = FALSE;
}

void CMultiModifyDlg::OnAddColumn()
{
    // The first press opens an empty form and returns; the grid changes only on the second press,
    // once the form passes its checks.
    if (m_bAddIdle) {
        UpdateData(TRUE);
        EnableColumnFields(TRUE);
        m_strColCode.Empty();
        m_strColTitle.Empty();
        UpdateData(FALSE);
        Enable(IDC_UP, FALSE);
        Enable(IDC_DOWN, FALSE);
        Enable(IDC_MODIFY, FALSE);
        // While the form is open the delete button serves as cancel; OnDeleteColumn tells the two
        // roles apart by m_bFormOpen.
        SetDlgItemText(IDC_DELETE, "取消");
        SetDlgItemText(IDC_ADD, "添加");
        m_bAddIdle = FALSE;
        m_bFormOpen = TRUE;
        GetDlgItem(IDC_COL_CODE)->SetFocus();
        return;
    }
    // A refused form stays open with its flags unchanged, so the next press checks it again.
    if (!CheckForm(-1))
        return;
    // The old row count is the index of the new row: with 3 rows, the count becomes 4 and the new
    // column goes into row 3.
    const LONG row = m_grid.GetRowCount();
    m_grid.SetRowCount(row + 1);
    WriteColumnRow(row);
    m_grid.EnsureVisible(row, 0);
    m_grid.SetCurrentRow(row);
    m_nSelRow = row;
    CloseForm();
    Enable(IDC_UP, TRUE);
    Enable(IDC_DOWN, TRUE);
    m_bColumnsChanged = TRUE;
}

void CMultiModifyDlg::OnModifyColumn()
{
    if (m_bModifyIdle) {
        if (m_nSelRow < 0 || m_nSelRow >= m_grid.GetRowCount())
            return;
        // The form is filled again from the grid, since a cancelled entry may have left other text
        // in it.
        ShowColumn(m_nSelRow);
        EnableColumnFields(TRUE);
        Enable(IDC_UP, FALSE);
        Enable(IDC_DOWN, FALSE);
        Enable(IDC_ADD, FALSE);
        SetDlgItemText(IDC_DELETE, "取消");
        SetDlgItemText(IDC_MODIFY, "确定");
        m_bModifyIdle = FALSE;
        m_bFormOpen = TRUE;
        return;
    }
    if (!CheckForm(m_nSelRow))
        return;
    // The selected row is still the one the form was opened for, because OnSelectCell closes the
    // form before it changes m_nSelRow.
    WriteColumnRow(m_nSelRow);
    CloseForm();
    Enable(IDC_UP, TRUE);
    Enable(IDC_DOWN, TRUE);
    m_bColumnsChanged = TRUE;
}

void CMultiModifyDlg::OnDeleteColumn()
{
    // Cancelling has nothing to undo in the grid, as rows are written only on the second press.
    if (m_bFormOpen) {
        CloseForm();
        Enable(IDC_UP, FALSE);
        Enable(IDC_DOWN, FALSE);
        return;
    }
    const LONG rows = m_grid.GetRowCount();
    if (m_nSelRow < 0 || m_nSelRow >= rows)
        return;
    m_grid.DeleteRow(m_nSelRow, 1);
    // After the last row is deleted the selection moves up: with 3 rows and row 2 selected it
    // becomes 1, and with a single row it becomes -1, no selection. Otherwise the index stays and
    // now means the row that followed.
    if (m_nSelRow >= rows - 1)
        m_nSelRow = rows - 2;
    if (m_nSelRow >= 0) {
        m_grid.SetCurrentRow(m_nSelRow);
        ShowColumn(m_nSelRow);
    }
    m_bColumnsChanged = TRUE;
}

// Only the cell texts change places. The selection goes to b, the target row, so pressing the
// button again moves the same column further. Callers must pass two existing rows.
void CMultiModifyDlg::SwapRows(LONG a, LONG b)
{
    for (LONG col = 0; col < kColumns; ++col) {
        const CString ta = m_grid.GetCellText(a, col);
        m_grid.SetCellText(a, col, m_grid.GetCellText(b, col));
        m_grid.SetCellText(b, col, ta);
    }
    m_nSelRow = b;
    m_grid.SetCurrentRow(b);
    m_grid.EnsureVisible(b, 0);
    m_bColumnsChanged = TRUE;
}

void CMultiModifyDlg::OnMoveUp()
{
    if (m_nSelRow > 0 && m_nSelRow < m_grid.GetRowCount())
        SwapRows(m_nSelRow, m_nSelRow - 1);
}

void CMultiModifyDlg::OnMoveDown()
{
    if (m_nSelRow >= 0 && m_nSelRow + 1 < m_grid.GetRowCount())
        SwapRows(m_nSelRow, m_nSelRow + 1);
}

void CMultiModifyDlg::OnSelectCell(LONG lRow, LONG)
{
    // Choosing a cell while the form is open drops the entry, exactly as cancel does.
    if (m_bFormOpen)
        CloseForm();
    if (lRow < 0 || lRow >= m_grid.GetRowCount())
        return;
    m_nSelRow = lRow;
    ShowColumn(lRow);
    Enable(IDC_UP, TRUE);
    Enable(IDC_DOWN, TRUE);
}

void CMultiModifyDlg::OnViewAccount()
{
    // Fetches the form before the account dialog opens, so a title already typed is still there if
    // that dialog is cancelled.
    UpdateData(TRUE);
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK) {
        m_strColCode = dlg.m_strCode;
        m_strColTitle = CMultiColStore::Cut(dlg.m_strCodeName, kMultiTitleBytes);
    }
    UpdateData(FALSE);
}

// Builds the rows from the grid alone, in display order. On FALSE, columns may already hold the
// rows before the failing one, so the caller must not store it.
BOOL CMultiModifyDlg::SaveColumns(std::vector<_MultiSubInfo>& columns)
{
    columns.clear();
    for (LONG r = 0; r < m_grid.GetRowCount(); ++r) {
        // lId and lMultiId stay 0 here; AddColumns assigns both when the row is written.
        _MultiSubInfo c{};
        if (!CMultiColStore::ResolveCode(m_grid.GetCellText(r, kColCode), c.lCodeId))
            return FALSE;
        c.bDirect = MultiDirectFromText(m_grid.GetCellText(r, kColDirect));
        CMultiColStore::CopyField(c.sCode, kMultiTitleBytes, m_grid.GetCellText(r, kColTitle));
        // The two flags are complements: one word in the grid sets exactly one of them.
        c.bAmount = MultiByAmountFromText(m_grid.GetCellText(r, kColMethod)) ? 1 : 0;
        c.bBalance = c.bAmount ? 0 : 1;
        // An empty or unknown word gives -1, which is raised to 0 before it goes into the byte.
        c.byStyle = static_cast<BYTE>(std::max(0, g_tblMultiOutShort.ValueOf(m_grid.GetCellText(r, kColOut))));
        columns.push_back(c);
    }
    return TRUE;
}

void CMultiModifyDlg::OnOK()
{
    UpdateData(TRUE);
    if (!m_bFound) {
        EndDialog(IDOK);
        return;
    }
    CString stored;
    // The stored row holds only the account's id, so its code is looked up to compare it with the
    // edited text.
    CMultiColStore::CodeOf(m_def.main.lCodeId, stored);
    const BOOL mainChanged = m_strCode != stored || m_strName != m_def.main.sMultiName || m_strMemo != m_def.main.sMemo;
    if (!mainChanged && !m_bColumnsChanged) {
        EndDialog(IDOK);
        return;
    }
    if (AfxMessageBox("是否保存当前修改？", MB_YESNO | MB_ICONINFORMATION) != IDYES) {
        // Declining to save still closes the dialog, with IDCANCEL, so the caller can tell it from
        // a saved or unchanged ledger.
        EndDialog(IDCANCEL);
        return;
    }
    // Starting from the row as read keeps the fields this dialog does not show, since the rewrite
    // writes the whole row.
    _MultiMainInfo main = m_def.main;
    if (mainChanged) {
        // The code is resolved only when it was changed; otherwise main keeps the id it was read
        // with.
        if (m_strCode != stored && !CMultiColStore::ResolveCode(m_strCode, main.lCodeId)) {
            Refuse("科目编码错误!", IDC_LEDGER_CODE);
            return;
        }
        // Names are unique: a new name that another ledger has is refused.
        const CString name = CMultiColStore::Cut(m_strName, kMultiNameBytes);
        BOOL taken = FALSE;
        // The comparison uses the cut name, so text added beyond 20 bytes does not count as a new
        // name. The ledger's own row is left out of the search by its lId.
        if (name != m_def.main.sMultiName && CMultiColStore::NameTaken(name, main.lId, taken) == CMultiColStore::kOk &&
            taken) {
            CString text;
            text.Format("名称为“%s”的多栏帐已经存在!", name.GetString());
            Refuse(text, IDC_LEDGER_NAME);
            return;
        }
        CMultiColStore::CopyField(main.sMultiName, kMultiNameBytes, name);
        CMultiColStore::CopyField(main.sMemo, kMultiMemoBytes, m_strMemo);
    }
    std::vector<_MultiSubInfo> columns;
    // Columns are rebuilt only after a change in the grid, so editing just the name or remark
    // leaves the MultiSub rows and their ids alone.
    if (m_bColumnsChanged && !SaveColumns(columns)) {
        Refuse("修改多栏帐子表出错！", IDC_GRID);
        return;
    }
    const int rc = CMultiColStore::Rewrite(mainChanged ? &main : nullptr, main.lMultiId,
                                           m_bColumnsChanged ? &columns : nullptr);
    if (rc != CMultiColStore::kOk) {
        // A failure that names neither table, such as kCommitFailed or kNoDatabase, is reported
        // against the columns if they were part of the rewrite, else against the main row.
        const bool mainFault = rc == CMultiColStore::kMainFailed || (rc != CMultiColStore::kColumnsFailed && !m_bColumnsChanged);
        Refuse(mainFault ? "修改多栏帐主表出错！" : "修改多栏帐子表出错！", IDC_GRID);
        return;
    }
    EndDialog(IDOK);
}
