// The project class sheets: the column-definition page shared by the wizard
// and the modification sheet (mirroring project::CProjectColumns into its
// two grids), the modification's class step, the sheets' locks and Finish,
// which writes through project::WriteClass in one transaction.
#include "ProjectSheets.h"

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ProjectSteps.h"
#include "UiResource.h"

namespace {

// Runs the last step of the wizard and the modification sheet, where the columns of a class are
// edited and Finish writes the class. The column page keeps its rows in m_columns: grid events and
// buttons change that object first, then Mirror redraws both grids from it. In the modification,
// the first step must set the class code on the sheet before the column page can load the stored
// rows. Finish collects id, name and accounts through the sheet's virtual methods, so one page
// serves both sheets. Writes need HoldLocks first, then SelectYear.
const int kDefWidths[] = {20, 140, 50, 30};
const char* const kDefTitles[] = {"", "标题", "类型", "长度"};
const COLORREF kRowColour = 0xE0FFE0;
const char kReferenceTables[] = "Code";
const char kProjectTables[] = "ProjClass ProjCodes ProjItems";
const char kLocked[] = "数据表正在锁定,请稍后重试!";

bool AddTemplates()
{
    HINSTANCE module = MX_THIS_MODULE();
    // Both templates carry the same control ids, so one event map and one data exchange serve the
    // wizard page and the modification page. Only the id and the caption differ.
    for (UINT id : {2000u, 2022u}) {
        DLGTEMPLATEDATA d;
        d.nID = id;
        d.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
        d.cx = 260, d.cy = 170;
        d.lpszCaption = id == 2000 ? "增加项目大类" : "修改项目大类";
        d.items = {
            DlgControl("", IDC_PROJ_TITLES, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 8, 6, 244, 26),
            DlgControl("", IDC_PROJ_DEFS, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 8, 36, 244, 108),
            DlgPushButton("增加", IDC_PROJ_ADD, 140, 150, 50, 14, WS_TABSTOP),
            DlgPushButton("删除", IDC_PROJ_DELETE, 200, 150, 50, 14, WS_TABSTOP),
        };
        project::AddClassSteps(d);
        mx::ui::AddDialogTemplate(module, d);
    }
    DLGTEMPLATEDATA m;
    m.nID = CProjectModifyPage1::IDD;
    m.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    m.cx = 260, m.cy = 170;
    m.lpszCaption = "修改项目大类";
    m.items = {
        DlgLText("    用户可以在此选择需要修改的项目大类,对该项目大类的名称、核算科目和栏目结构进行调整。在调整栏目"
                 "结构时要注意，对栏目结构的调整，有可能造成数据的丢失。",
                 IDC_STATIC, 8, 6, 244, 40),
        DlgLText("需要修改的项目:", IDC_STATIC, 8, 60, 70, 10),
        DlgComboBox(IDC_PROJ_CLASSES, 80, 58, 160, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgLText("新项目大类名称:", IDC_STATIC, 8, 84, 70, 10),
        DlgEditText(IDC_PROJ_NEWNAME, 80, 82, 160, 14),
    };
    project::AddClassSteps(m);
    mx::ui::AddDialogTemplate(module, m);
    return true;
}

const bool g_templates = AddTemplates();

// Makes the database named by g_lpszMqZwDBName current on the shared connection before a group of
// queries. DBSelect reports success as nonzero, while ProjClass_GetInfo, DeleteColumn and
// WriteClass report it as 0, so the tests in this file point in opposite directions.
bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

// The drop-down of the type column: the six type names, the first selected.
void FillTypes(LONG hWndList, LONG, LONG)
{
    // The grid hands over the list box handle as a 32-bit LONG. Going through INT_PTR sign-extends
    // it to pointer width, which is the valid way to widen a window handle on 64-bit Windows.
    HWND h = reinterpret_cast<HWND>(static_cast<INT_PTR>(hWndList));
    ::SendMessage(h, LB_RESETCONTENT, 0, 0);
    for (const project::CFieldType& t : project::FieldTypes())
        ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.name));
    ::SendMessage(h, LB_SETCURSEL, 0, 0);
}

}  // namespace

// ---- the column page ----

BEGIN_EVENTSINK_MAP(CProjectColumnsPage, CMxPropertyPage)
ON_EVENT(CProjectColumnsPage, IDC_PROJ_DEFS, 1, OnGridEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CProjectColumnsPage, IDC_PROJ_DEFS, 7, OnSelectCell, VTS_I4 VTS_I4)
ON_EVENT(CProjectColumnsPage, IDC_PROJ_DEFS, 12, OnClickInCell, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CProjectColumnsPage::CProjectColumnsPage(UINT nTemplate, CProjectSheetBase* pSheet)
    : CMxPropertyPage(nTemplate), m_nTemplate(nTemplate), m_pSheet(pSheet)
{
    (void)g_templates;
}

void CProjectColumnsPage::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROJ_TITLES, m_gridTitles);
    DDX_Control(pDX, IDC_PROJ_DEFS, m_gridDefs);
}

BOOL CProjectColumnsPage::OnInitDialog()
{
    // The base call leads to DoDataExchange, which binds the two grid members; the grid calls
    // below depend on it.
    CMxPropertyPage::OnInitDialog();
    _HeadInfo head{};
    head.byRowHeight = 20;
    snprintf(head.szFontName, sizeof head.szFontName, "%s", "宋体");
    head.byFontSize = 9;
    int widths[4];
    char* titles[4];
    // texts owns the buffers that titles points into, so it has to stay in scope until SetGridHdr
    // has returned.
    CString texts[4];
    for (int i = 0; i < 4; ++i) {
        widths[i] = kDefWidths[i];
        texts[i] = kDefTitles[i];
        titles[i] = texts[i].GetBuffer();
    }
    head.nColCount = 4;
    head.pnColWidth = widths;
    head.ppszColTitle = titles;
    SetGridHdr(&m_gridDefs, &head);
    m_gridDefs.SetReadOnly(FALSE);
    m_gridDefs.SetRowSelectFlag(TRUE);
    m_gridDefs.SetAddListProc(&FillTypes);
    m_gridTitles.SetReadOnly(TRUE);
    m_gridTitles.SetRowSelectFlag(TRUE);
    Mirror();
    return TRUE;
}

BOOL CProjectColumnsPage::OnSetActive()
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    project::ShowClassSteps(this, 2);
    // The class may have been changed in the first step, so its definitions are loaded afresh and
    // replace what m_columns held. The wizard's page skips this and keeps its rows when the user
    // goes Back and returns.
    if (Modifying() && project::IsClassCode(m_pSheet->m_strClassCode)) {
        m_columns.Load(project::ClassColumns(m_pSheet->m_strClassCode));
        m_nPendingRow = -1;
        Mirror();
    }
    return CMxPropertyPage::OnSetActive();
}

// Both grids show the rows as m_columns holds them.
void CProjectColumnsPage::Mirror()
{
    // One definition is a row in the lower grid and a column in the title grid: the definition at
    // index 4 fills row 4 below and column 4 above.
    const auto& rows = m_columns.Rows();
    const LONG n = static_cast<LONG>(rows.size());
    m_gridDefs.SetRowCount(n);
    m_gridTitles.SetColCount(n);
    m_gridTitles.SetRowCount(1);
    for (LONG k = 0; k < n; ++k) {
        const project::CProjectColumns::CRow& r = rows[static_cast<size_t>(k)];
        CString number, length;
        number.Format("%d", r.nNumber);
        // A length is shown only for a text column that has one: 20 appears as "20", while 0 or
        // another type leaves the cell blank.
        if (r.def.sTypeName == "字符" && r.def.nLength > 0)
            length.Format("%d", r.def.nLength);
        m_gridDefs.SetCellText(k, 0, number);
        m_gridDefs.SetCellText(k, 1, r.def.sTitle);
        m_gridDefs.SetCellText(k, 2, r.def.sTypeName);
        m_gridDefs.SetCellText(k, 3, length);
        m_gridDefs.SetRowData(k, r.def.lId);
        // In the modification only stored rows, those with a nonzero lId, are given the colour; in
        // the wizard each row is.
        if (!Modifying() || r.def.lId != 0)
            m_gridDefs.SetRowBackColor(k, static_cast<LONG>(kRowColour));
        m_gridTitles.SetCellText(0, k, r.def.sTitle);
    }
    m_gridTitles.SetRowBackColor(0, static_cast<LONG>(kRowColour));
}

// Moves the focus and records the cell as the last position, which OnSelectCell returns to when a
// move is turned down. The editor opens only if bEdit is set and m_columns allows editing there.
void CProjectColumnsPage::FocusCell(LONG nRow, LONG nCol, bool bEdit)
{
    m_gridDefs.SetFocusToCell(nRow, nCol);
    m_nLastRow = nRow, m_nLastCol = nCol;
    if (bEdit && m_columns.Editable(static_cast<int>(nRow), static_cast<int>(nCol)))
        OnClickInCell(nRow, nCol);
}

void CProjectColumnsPage::OnClickInCell(LONG nRow, LONG nCol)
{
    if (!m_columns.Editable(static_cast<int>(nRow), static_cast<int>(nCol)))
        return;
    m_gridDefs.SetFieldType(2, 4);
    m_gridDefs.SetFieldType(3, 1);
    m_gridDefs.EditCell(nRow, nCol);
}

void CProjectColumnsPage::OnGridEdited(LONG nRow, LONG nCol, LPCSTR lpszText)
{
    // m_columns decides whether the text is accepted, and a null text counts as empty.
    const CString refusal = m_columns.SetCell(static_cast<int>(nRow), static_cast<int>(nCol), lpszText ? lpszText : "");
    Mirror();  // a refused or fixed cell shows what the rows hold
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        FocusCell(nRow, nCol, true);
        return;
    }
    const auto& rows = m_columns.Rows();
    // Choosing the text type in row 4 while its length is still 0 moves the editor straight to row
    // 4, column 3.
    if (nCol == 2 && nRow >= 0 && nRow < static_cast<LONG>(rows.size())) {
        const project::CColumnDef& d = rows[static_cast<size_t>(nRow)].def;
        if (d.sTypeName == "字符" && d.nLength <= 0)
            FocusCell(nRow, 3, true);  // a text column needs its length
    }
    // Once the added row is no longer pending, the selection may leave it without a question.
    if (!m_columns.Pending())
        m_nPendingRow = -1;
}

void CProjectColumnsPage::OnSelectCell(LONG nRow, LONG nCol)
{
    // The move is free when no added row is waiting or when it stays inside that row. With row 5
    // pending, going from column 1 to column 2 of row 5 passes, but a click on row 2 asks first.
    if (m_nPendingRow < 0 || !m_columns.Pending() || nRow == m_nPendingRow) {
        m_nLastRow = nRow, m_nLastCol = nCol;
        return;
    }
    if (AfxMessageBox("是否放弃增加当前行？", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        m_columns.DropPending();
        m_nPendingRow = -1;
        Mirror();
        m_nLastRow = nRow, m_nLastCol = nCol;
        return;
    }
    // The refused move was not recorded, so the last position is still the cell the user tried to
    // leave.
    FocusCell(m_nLastRow, m_nLastCol, true);
}

BOOL CProjectColumnsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_PROJ_ADD) {
        OnButtonAdd();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_PROJ_DELETE) {
        OnButtonDelete();
        return TRUE;
    }
    return CMxPropertyPage::OnCommand(wParam, lParam);
}

void CProjectColumnsPage::OnButtonAdd()
{
    const project::CProjectColumns::CRefusal r = m_columns.AddRow();
    // A refusal names the cell at fault, and the user is taken there to complete it before another
    // row can be added.
    if (!r.sText.IsEmpty()) {
        AfxMessageBox(r.sText);
        FocusCell(r.nRow, r.nColumn, true);
        return;
    }
    Mirror();
    // The new row is the last one: if the rows grow from 3 to 4, the pending index is 3.
    m_nPendingRow = static_cast<LONG>(m_columns.Rows().size()) - 1;
    FocusCell(m_nPendingRow, 1, false);
}

// A stored column goes at once with its item-table column (modification);
// a row added in this sheet only leaves the grid.
void CProjectColumnsPage::OnButtonDelete()
{
    const LONG row = m_gridDefs.GetCurrentRow();
    const auto& rows = m_columns.Rows();
    // Rows 0 to 2 cannot be deleted; index 3, the fourth row, is the first that can.
    if (row < 3 || row >= static_cast<LONG>(rows.size()))
        return;
    // Copied by value, so the title and lId do not depend on the vector, which DeleteRow changes
    // later.
    const project::CColumnDef def = rows[static_cast<size_t>(row)].def;
    CString ask;
    ask.Format("真的要删除栏目 '%s'吗？该操作将删除掉与该栏目相关的信息。 ", def.sTitle.GetString());
    if (AfxMessageBox(ask, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // The stored column is deleted before the row leaves m_columns, so a refused lock or a failed
    // delete returns with the grid still showing it. A row with lId 0 has nothing stored and skips
    // this.
    if (Modifying() && def.lId != 0) {
        CString error;
        if (!m_pSheet->HoldLocks()) {
            AfxMessageBox(kLocked);
            return;
        }
        if (!SelectYear() ||
            project::DeleteColumn(m_pSheet->m_strClassCode, static_cast<int>(row), def.lId, error) != 0) {
            AfxMessageBox(error.IsEmpty() ? CString("栏目删除失败") : error);
            return;
        }
    }
    m_columns.DeleteRow(static_cast<int>(row));
    m_nPendingRow = -1;
    Mirror();
    FocusCell(static_cast<LONG>(m_columns.Rows().size()) - 1, 1, false);
}

BOOL CProjectColumnsPage::OnWizardFinish()
{
    const project::CProjectColumns::CRefusal r = m_columns.CheckAll();
    if (!r.sText.IsEmpty()) {
        AfxMessageBox(r.sText);
        FocusCell(r.nRow, r.nColumn, true);
        return FALSE;
    }
    project::CClassWrite w;
    // ClassId is 0 for the wizard and the chosen class's lId for the modification; this value
    // tells a new class from a changed one.
    w.lClassId = m_pSheet->ClassId();
    w.sName = m_pSheet->ClassName();
    w.accounts = m_pSheet->ClassAccounts();
    w.columns = m_columns.Definitions();
    CString code, error;
    if (!m_pSheet->HoldLocks()) {
        AfxMessageBox(kLocked);
        return FALSE;  // nothing written; the sheet stays
    }
    if (!SelectYear() || project::WriteClass(w, code, error) != 0) {
        // When SelectYear fails, WriteClass is not called and error stays empty, so the general
        // text is shown instead.
        AfxMessageBox(error.IsEmpty() ? CString("数据库没有打开!") : error);
        return FALSE;  // nothing stayed written; the sheet stays
    }
    // WriteClass fills in code, which lets the owner of the sheet read the class written after the
    // sheet closes.
    m_pSheet->m_strClassCode = code;
    return CMxPropertyPage::OnWizardFinish();
}

// ---- the sheets ----

CProjectSheetBase::CProjectSheetBase(const char* lpszCaption, CWnd* pParent) : CMxPropertySheet(lpszCaption, pParent)
{
    SetWizardMode();
    // The result can be ignored here because deleting a stored column and Finish both call
    // HoldLocks again before they write.
    HoldLocks();
}

CProjectSheetBase::~CProjectSheetBase() = default;

bool CProjectSheetBase::HoldLocks()
{
    // Locks already held are not taken twice, so this may be called before each write.
    if (!m_locks.Held() && SelectYear())
        m_locks.Take(g_pDB, {{kReferenceTables, CMqCwLocks::kShared}, {kProjectTables, CMqCwLocks::kExclusive}});
    return m_locks.Held();
}

CProjectSetupSheet::CProjectSetupSheet(const char* lpszCaption, CWnd* pParent, UINT)
    : CProjectSheetBase(lpszCaption, pParent), m_page3(this)
{
    // The order of the AddPage calls is the order of the steps; the column page, added third,
    // marks itself as step 2, counting from 0.
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
}

CProjectModifySheet::CProjectModifySheet(const char* lpszCaption, CWnd* pParent, UINT)
    : CProjectSheetBase(lpszCaption, pParent), m_page1(this), m_page3(this)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
}

// ---- the modification's class step ----

CProjectModifyPage1::CProjectModifyPage1(CProjectModifySheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet) {}

BOOL CProjectModifyPage1::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PROJ_CLASSES));
    if (combo && SelectYear()) {
        _ProjClassInfo** rows = nullptr;
        LONG count = 0;
        // The combo box has no sort style, so its entries stay in lId order. m_nClassIndex comes
        // from the caller's list, which must have the same order for the right class to be
        // selected.
        if (g_pDB->ProjClass_GetInfo(rows, count, "lId > 0 ORDER BY lId") == 0)
            for (LONG i = 0; i < count; ++i) {
                const int at = combo->AddString(rows[i]->sItemName);
                combo->SetItemData(at, static_cast<DWORD_PTR>(rows[i]->lId));
            }
        combo->SetCurSel(m_pSheet->m_nClassIndex);
        CString text;
        // With no class selected the text stays empty, and GetLBText is not called with an invalid
        // index.
        if (combo->GetCurSel() != CB_ERR)
            combo->GetLBText(combo->GetCurSel(), text);
        SetDlgItemText(IDC_PROJ_NEWNAME, text);
    }
    if (CEdit* e = static_cast<CEdit*>(GetDlgItem(IDC_PROJ_NEWNAME)))
        e->SetLimitText(project::kClassNameMax);
    return TRUE;
}

BOOL CProjectModifyPage1::OnSetActive()
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(PSWIZB_NEXT);
    project::ShowClassSteps(this, 0);
    return CMxPropertyPage::OnSetActive();
}

BOOL CProjectModifyPage1::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PROJ_CLASSES && HIWORD(wParam) == CBN_SELCHANGE) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PROJ_CLASSES));
        CString text;
        // Choosing another class replaces whatever was typed as the new name with that class's
        // current name.
        if (combo->GetCurSel() != CB_ERR)
            combo->GetLBText(combo->GetCurSel(), text);
        SetDlgItemText(IDC_PROJ_NEWNAME, text);
        return TRUE;
    }
    return CMxPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CProjectModifyPage1::OnWizardNext()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PROJ_CLASSES));
    // Without a chosen class there is nothing to modify, and the sheet stays on this step.
    if (!combo || combo->GetCurSel() == CB_ERR)
        return -1;
    m_lClassId = static_cast<LONG>(combo->GetItemData(combo->GetCurSel()));
    GetDlgItemText(IDC_PROJ_NEWNAME, m_strName);
    CString refusal = project::CheckClassName(m_strName);
    if (refusal.IsEmpty() && SelectYear()) {
        CString sql;
        // The class itself is left out of the duplicate search, so it may keep its name: for lId 7
        // the condition is " AND lId <> 7", and only other classes can match.
        sql.Format(" AND lId <> %d", static_cast<int>(m_lClassId));
        std::vector<std::string> row;
        bool bFound = false;
        if (MqCwQueryRow(g_pDB, "SELECT lId FROM ProjClass WHERE sItemName = " + CMqCwDB::SQLQuote(m_strName) + sql, row,
                         &bFound) &&
            bFound)
            refusal = "项目名称不能重复，请重新输入。";
    }
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        GetDlgItem(IDC_PROJ_NEWNAME)->SetFocus();
        return -1;
    }
    // The class code of the row chosen, for the accounts and columns steps.
    _ProjClassInfo* rec = nullptr;
    // Cleared before the lookup, so that a failed one does not leave the code of a class chosen
    // earlier.
    m_pSheet->m_strClassCode.Empty();
    if (SelectYear() && g_pDB->ProjClass_GetInfo(rec, m_lClassId) == 0 && rec)
        m_pSheet->m_strClassCode = rec->sItemId;
    // The accounts page has its own copy of the code, which must be set before the base call lets
    // the sheet move on to it.
    m_pSheet->m_page2.m_strClassCode = m_pSheet->m_strClassCode;
    return CMxPropertyPage::OnWizardNext();
}
