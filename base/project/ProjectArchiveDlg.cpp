// The project item archive: columns and formats from the class's
// definitions, items from its item table, each accepted cell stored through
// the project table helpers (a new item's id worked out inside its insert).
// "保存修改数据成功" only follows a store that succeeded; a failed one shows
// the database's text and puts the cell's stored value back.
#include "ProjectArchiveDlg.h"

#include <cstdlib>

#include "BaseCommands.h"
#include "ListPrint.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "PickEditors.h"
#include "ProjectTables.h"
#include "UiResource.h"

namespace {

// WM_ARCHIVE_EDITAT is the dialog's message to itself, with the row in wParam and the column in
// lParam. The sheet's event handlers post it when a cell must be edited next, so that the new edit
// starts after the running event has returned.
enum { IDC_ARCHIVE_SHEET = 3000,
       IDC_ARCHIVE_HOLDER = 8001,
       WM_ARCHIVE_EDITAT = WM_APP + 21 };

const char kMark[] = "√";

// Registers the dialog template from code under IDD. The group box and the sheet take the same
// rectangle, so a change to one's size has to be made to the other.
bool AddTemplate()
{
    DLGTEMPLATEDATA d;
    d.nID = CProjectArchiveDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 360, d.cy = 220;
    d.lpszCaption = "项目目录";
    d.items = {
        DlgGroupBox("", IDC_ARCHIVE_HOLDER, 4, 30, 352, 184),
        DlgControl("", IDC_ARCHIVE_SHEET, SHEET_CLSID_BOOK, WS_TABSTOP | WS_VISIBLE, 4, 30, 352, 184),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    return true;
}

// Runs while the module's statics are initialised, so the template is registered before a dialog
// of this class can be shown.
const bool g_template = AddTemplate();

// Makes the current year's database the selected one. False when there is no connection, no
// database name or the selection fails; callers run their table statements only after it answered
// true.
bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

// The archive is the project picker's "编辑" window.
INT_PTR OpenArchive(const CPickEditContext& context)
{
    CProjectArchiveDlg dlg(context.strClassCode, "");
    return dlg.DoModal();
}

// Also done at static initialisation: the picker reaches the archive through this function
// pointer.
const bool g_installed = [] {
    SetPickEditor(PickEditorKind::ProjectItems, &OpenArchive);
    return true;
}();

}  // namespace

BEGIN_EVENTSINK_MAP(CProjectArchiveDlg, CMxMiddleDialog)
ON_EVENT(CProjectArchiveDlg, IDC_ARCHIVE_SHEET, kSheetEvStartEdit, OnStartEdit, VTS_PBSTR VTS_PI2)
ON_EVENT(CProjectArchiveDlg, IDC_ARCHIVE_SHEET, kSheetEvEndEdit, OnEndEdit, VTS_PBSTR VTS_PI2)
ON_EVENT(CProjectArchiveDlg, IDC_ARCHIVE_SHEET, kSheetEvCancelEdit, OnCancelEdit, VTS_NONE)
ON_EVENT(CProjectArchiveDlg, IDC_ARCHIVE_SHEET, kSheetEvSelChange, OnSelChange, VTS_NONE)
ON_EVENT(CProjectArchiveDlg, IDC_ARCHIVE_SHEET, kSheetEvDblClick, OnDblClick, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CProjectArchiveDlg::CProjectArchiveDlg(const char* lpszClassCode, const char* lpszTitle, CWnd* pParent)
    : CMxMiddleDialog(IDD, pParent), CProcess(this), m_strClassCode(lpszClassCode ? lpszClassCode : ""),
      m_strTitle(lpszTitle ? lpszTitle : "")
{
    (void)g_template;
    (void)g_installed;
    // The code becomes part of the item table's name and of the lookups below, so blanks around it
    // are taken off once here.
    m_strClassCode.Trim();
}

CProjectArchiveDlg::~CProjectArchiveDlg() = default;

void CProjectArchiveDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ARCHIVE_SHEET, m_vcf);
}

// The order matters: the base call runs DoDataExchange, which attaches m_vcf, and the command bar
// has to exist before LoadItems switches its buttons.
BOOL CProjectArchiveDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    DrawCommandBar({UINT(ID_MXCMD_PRINT), UINT(ID_MXCMD_PREVIEW), 0u, UINT(ID_MXCMD_ADD), UINT(ID_MXCMD_DELETE), 0u, UINT(ID_MXCMD_HELP), UINT(ID_MXCMD_EXIT)});
    m_bEditing = 0;
    LoadItems();
    return TRUE;
}

// Sheet columns count from 1 and m_columns from 0, so column 3 reads m_columns[2]. A column
// outside the definitions, the hidden id column among them, answers "3", which LoadItems writes as
// plain text.
CString CProjectArchiveDlg::TypeOf(LONG nCol) const
{
    return nCol >= 1 && nCol <= static_cast<LONG>(m_columns.size()) ? m_columns[static_cast<size_t>(nCol - 1)].sType
                                                                    : CString("3");
}

CString CProjectArchiveDlg::Heading(LONG nCol) const
{
    return nCol >= 1 && nCol <= static_cast<LONG>(m_columns.size()) ? m_columns[static_cast<size_t>(nCol - 1)].sTitle
                                                                    : CString();
}

// The hidden last column holds each item's lId as text. An empty cell gives 0, which is how a line
// without an item is recognised.
LONG CProjectArchiveDlg::RowId(LONG nRow) { return static_cast<LONG>(std::atol(m_vcf.GetTextRC(nRow, m_nIdCol))); }

// Builds the columns from the class's definitions, then the rows from its item table. It appends
// the title to the window's caption, so it is meant for the single call from OnInitDialog.
void CProjectArchiveDlg::LoadItems()
{
    CString caption;
    GetWindowText(caption);
    SetWindowText(caption + m_strTitle);
    m_columns.clear();
    // A class code names a table only when it is two digits.
    if (!project::IsClassCode(m_strClassCode) || !SelectYear()) {
        // One row that is hidden stands for "no items". Adding, deleting, printing and
        // EnableAddDelete all test for exactly this state.
        m_vcf.SetMaxRow(1);
        m_vcf.SetRowHidden(1, TRUE);
        EnableCommand(ID_MXCMD_DELETE, FALSE);
        EnableCommand(ID_MXCMD_ADD, FALSE);
        return;
    }
    for (const project::CColumnDef& d : project::ClassColumns(m_strClassCode)) {
        const project::CFieldType* t = project::FieldTypeByName(d.sTypeName);
        CColumn c;
        c.sTitle = d.sTitle;
        // A type name that is not known is treated as "3", plain text.
        c.sType = t ? t->code : "3";
        c.nLength = d.nLength;
        // The type's own width wins. Otherwise the width is twice the text length, with 10 assumed
        // where the definition has none: length 8 gives 16, length 0 gives 20.
        c.nWidth = t && t->archiveWidth ? t->archiveWidth : 2 * (d.nLength > 0 ? d.nLength : 10);
        m_columns.push_back(c);
    }
    // The id column follows the last defined one: three definitions give columns 1 to 3 and the id
    // in column 4. Loops over the visible columns therefore run while c < m_nIdCol.
    m_nIdCol = static_cast<int>(m_columns.size()) + 1;
    // Protection is off while the sheet is built, because locked cells are written too; it comes
    // back on at the end.
    m_vcf.SetEnableProtection(FALSE);
    m_vcf.SetMaxCol(m_nIdCol);
    m_vcf.SetSelection(-1, -1, -1, -1);
    // Unlocks the whole sheet first, then the loop locks single columns again.
    m_vcf.SetProtection(FALSE, FALSE);
    for (LONG c = 1; c < m_nIdCol; ++c) {
        const CColumn& col = m_columns[static_cast<size_t>(c - 1)];
        const project::CFieldType* t = project::FieldTypeByCode(col.sType);
        // The factor belongs to the sheet alone; Print hands on the unscaled nWidth.
        m_vcf.SetColWidth(c, col.nWidth * 256);
        m_vcf.SetColText(c, col.sTitle);
        // Number format, alignment and protection act on the selection, so the whole column is
        // selected before they are set.
        m_vcf.SetSelection(-1, c, -1, c);
        if (t && t->numberFormat && *t->numberFormat)
            m_vcf.SetNumberFormat(t->numberFormat);
        if (t && t->centred)
            m_vcf.SetAlignment(3, FALSE, 2, 0);
        // A locked column takes no typing while protection is on; OnDblClick switches its mark
        // instead.
        m_vcf.SetProtection(t && t->locked, FALSE);
    }
    CMqCwRows rows;
    // "Select *" ties the sheet to the table's field order: field 0 is lId and field c belongs to
    // sheet column c. A definition out of step with the table's fields would show values under the
    // wrong heading.
    const CString sql = "Select * From " + project::ItemTable(m_strClassCode) + " Where lId > 0 ORDER BY lId";
    MqCwQueryRows(g_pDB, sql.GetString(), rows);
    if (rows.empty()) {
        m_vcf.SetMaxRow(1);
        m_vcf.SetRowHidden(1, TRUE);
        EnableCommand(ID_MXCMD_DELETE, FALSE);
    } else {
        m_vcf.SetMaxRow(static_cast<LONG>(rows.size()));
        m_vcf.SetRowHidden(1, FALSE);
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::vector<std::string>& row = rows[r];
            const LONG line = static_cast<LONG>(r) + 1;
            // Bounded by the row's size as well, so a table with fewer fields than definitions
            // leaves the remaining cells blank.
            for (LONG c = 1; c < m_nIdCol && c < static_cast<LONG>(row.size()); ++c) {
                // An empty cell (NULL: the numbers and dates are never stored
                // as empty text) leaves the sheet's cell blank.
                const char* v = row[static_cast<size_t>(c)].c_str();
                // The type code decides how the text goes in: 1 as an integer, 2 and 6 as floating
                // numbers, 4 as a date, 5 as a mark for any nonzero value, the rest as text.
                const int kind = std::atoi(TypeOf(c));
                if (!*v)
                    continue;
                if (kind == 1)
                    m_vcf.SetNumberRC(line, c, std::atoi(v));
                else if (kind == 2 || kind == 6)
                    m_vcf.SetNumberRC(line, c, std::atof(v));
                else if (kind == 4) {
                    // Dates are brought to the form 2024-03-05 whatever form the database
                    // returned; a value that cannot be parsed leaves the cell blank.
                    COleDateTime d;
                    m_vcf.SetTextRC(line, c, d.ParseDateTime(v) ? d.Format("%Y-%m-%d").GetString() : "");
                } else if (kind == 5)
                    m_vcf.SetTextRC(line, c, std::atoi(v) ? kMark : "");
                else
                    m_vcf.SetTextRC(line, c, v);
            }
            // RowId reads this back whenever the row is updated or deleted.
            m_vcf.SetTextRC(line, m_nIdCol, row.empty() ? "" : row.front().c_str());
        }
        EnableCommand(ID_MXCMD_DELETE, TRUE);
    }
    m_vcf.SetColHidden(m_nIdCol, TRUE);
    // The remembered position and the sheet's active cell start out the same.
    m_nCurRow = m_nCurCol = 1;
    m_vcf.SetActiveCell(1, 1);
    m_vcf.SetEnableProtection(TRUE);
}

// Does nothing as long as the toolbar has no window.
void CProjectArchiveDlg::EnableCommand(UINT nCommand, BOOL bEnable)
{
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, nCommand, MAKELPARAM(bEnable, 0));
}

// Allows adding again after an edit has ended, but keeps deleting off while the sheet holds only
// its hidden row, even when bEnable is TRUE.
void CProjectArchiveDlg::EnableAddDelete(BOOL bEnable)
{
    EnableCommand(ID_MXCMD_ADD, bEnable);
    EnableCommand(ID_MXCMD_DELETE, bEnable && !(m_vcf.GetMaxRow() == 1 && m_vcf.GetRowHidden(1)));
}

int CProjectArchiveDlg::Say(const char* text, UINT type, const char* caption) { return MessageBox(text, caption, type); }

// The cell is made active first, since StartEdit opens the active cell and OnStartEdit reads its
// position from there.
void CProjectArchiveDlg::EditAt(LONG nRow, LONG nCol)
{
    m_vcf.SetActiveCell(nRow, nCol);
    m_vcf.StartEdit(FALSE, TRUE, FALSE);
}

LRESULT CProjectArchiveDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled before CProcess and the base class see the message.
    if (message == WM_ARCHIVE_EDITAT) {
        EditAt(static_cast<LONG>(wParam), static_cast<LONG>(lParam));
        return 0;
    }
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

BOOL CProjectArchiveDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == 0 || HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case ID_MXCMD_PRINT: Print(0); return TRUE;
        case ID_MXCMD_PREVIEW: Print(1); return TRUE;
        case ID_MXCMD_ADD: OnMenuInsert(); return TRUE;
        case ID_MXCMD_DELETE: OnMenuDelete(); return TRUE;
        case ID_MXCMD_HELP: return TRUE;
        case ID_MXCMD_EXIT: Close(IDOK); return TRUE;
        default: break;
        }
    }
    return CMxMiddleDialog::OnCommand(wParam, lParam);
}

// Asks before unfinished work is lost and answers false when the user stays. A row being added is
// asked about first, so at most one question appears.
bool CProjectArchiveDlg::Close(int nResult)
{
    if (m_bAdding && Say("是否放弃增加当前记录？", MB_YESNO | MB_ICONINFORMATION, nullptr) != IDYES)
        return false;
    if (!m_bAdding && m_bChanged && Say("是否放弃修改当前记录？", MB_YESNO | MB_ICONINFORMATION, nullptr) != IDYES)
        return false;
    EndDialog(nResult);
    return true;
}

// Enter reaches a dialog as OnOK. While the focus is in the sheet or in one of its child windows
// it must not close the archive, so it is ignored there.
void CProjectArchiveDlg::OnOK()
{
    CWnd* focus = GetFocus();
    if (focus && (focus == &m_vcf || m_vcf.IsChild(focus)))
        return;
    Close(IDOK);
}

void CProjectArchiveDlg::OnCancel() { Close(IDCANCEL); }

// Uses the hidden row 1 when the list is empty, otherwise appends: with 5 rows the new item goes
// to row 6. Nothing is stored yet; CheckEditedCell does that once code and name are there.
void CProjectArchiveDlg::OnMenuInsert()
{
    if (m_columns.empty())
        return;
    LONG row = 1;
    if (m_vcf.GetMaxRow() == 1 && m_vcf.GetRowHidden(1))
        m_vcf.SetRowHidden(1, FALSE);
    else
        m_vcf.SetMaxRow(row = m_vcf.GetMaxRow() + 1);
    // Set before EditAt, because OnStartEdit would otherwise take the edit for a change to a
    // stored item.
    m_bAdding = 1;
    EnableCommand(ID_MXCMD_ADD, FALSE);
    EnableCommand(ID_MXCMD_DELETE, FALSE);
    EditAt(row, 1);
}

void CProjectArchiveDlg::OnStartEdit(BSTR* pText, SHORT*)
{
    m_bEditing = 1;
    // The edited position is kept because the later events may arrive when the active cell has
    // already moved on.
    m_vcf.GetActiveCell(&m_nCurRow, &m_nCurCol);
    // SaveCurrentRow puts this text back when the update fails.
    m_strStored = m_vcf.GetTextRC(m_nCurRow, m_nCurCol);
    (void)pText;
    // Typing into a line that holds no item (the empty list's line, a line
    // past the last item) begins a new item there, stored once it has its
    // code and name: an update of no row would say it was saved.
    if (!m_bAdding && m_nCurRow >= 1 && RowId(m_nCurRow) <= 0) {
        if (m_nCurRow > m_vcf.GetMaxRow())
            m_vcf.SetMaxRow(m_nCurRow);
        if (m_vcf.GetRowHidden(m_nCurRow))
            m_vcf.SetRowHidden(m_nCurRow, FALSE);
        m_bAdding = 1;
        m_bChanged = 0;
    }
    // Set when the edit begins, not when the text differs. It makes Close ask and sends
    // SaveCurrentRow down its update path.
    if (!m_bAdding)
        m_bChanged = 1;
    // Both commands stay off until the edit is stored or given up, so no second row is begun and
    // no row deleted in between.
    EnableCommand(ID_MXCMD_ADD, FALSE);
    EnableCommand(ID_MXCMD_DELETE, FALSE);
}

void CProjectArchiveDlg::OnEndEdit(BSTR* pText, SHORT* pCancel)
{
    const CString text = pText && *pText ? static_cast<const char*>(*pText) : "";
    // With m_bEditing cleared, a selection change that follows the refusal passes OnSelChange
    // without any checks.
    if (!CheckEditedCell(text)) {
        m_bEditing = 0;
        *pCancel = 1;
    }
}

bool CProjectArchiveDlg::CheckEditedCell(const CString& text)
{
    const LONG row = m_nCurRow, col = m_nCurCol;
    // During this event the sheet may still hold the old text, so the edited cell's value comes
    // from the argument and the other one from the sheet.
    const CString code = col == 1 ? text : m_vcf.GetTextRC(row, 1);
    const CString name = col == 2 ? text : m_vcf.GetTextRC(row, 2);
    if ((col == 1 || col == 2) && text.IsEmpty()) {
        CString msg;
        msg.Format("%s不能为空", Heading(col).GetString());
        Say(msg);
        return false;
    }
    // A stored row passes its own id so that its present code can be told from another item's; a
    // new row has none and passes 0.
    if (col == 1 && project::ItemCodeUsed(m_strClassCode, text, m_bAdding ? 0 : RowId(row))) {
        Say("编码不可以重复");
        return false;
    }
    // The cell holds the accepted text before the row is stored.
    m_vcf.SetTextRC(row, col, text);
    if (m_bAdding) {
        // A new item is stored once it has both code and name.
        if (code.IsEmpty() || name.IsEmpty()) {
            // After the code of a new row the edit jumps to the name. Example: "01" typed into
            // column 1 finds column 2 empty, so an edit of column 2 is posted; once the name is
            // typed both are present and the row is inserted.
            if (col == 1 && name.IsEmpty())
                PostMessage(WM_ARCHIVE_EDITAT, static_cast<WPARAM>(row), 2);
            return true;
        }
        // When the insert fails, m_bAdding stays set and the row stays as a new one, so a later
        // edit or leaving the row tries again.
        if (SaveCurrentRow()) {
            m_bAdding = 0;
            EnableAddDelete(TRUE);
        }
        return true;
    }
    // The result is kept for OnSelChange, which reports the success when the row is left.
    m_bLastSaveOk = SaveCurrentRow();
    // Cleared only after the store, because SaveCurrentRow chooses between update and insert by
    // this flag.
    m_bChanged = 0;
    EnableAddDelete(TRUE);
    return m_bLastSaveOk;  // a failed store leaves the cell as the table holds it
}

bool CProjectArchiveDlg::SaveCurrentRow()
{
    if (!SelectYear() || m_columns.empty())
        return false;
    CString error;
    if (m_bChanged && !m_bAdding) {
        const CString text = m_vcf.GetTextRC(m_nCurRow, m_nCurCol);
        // The helper counts the defined columns from 0, the sheet from 1, so sheet column 1 is
        // passed as 0.
        if (project::UpdateItemCell(m_strClassCode, RowId(m_nCurRow), static_cast<int>(m_nCurCol - 1), TypeOf(m_nCurCol),
                                    text, error) == 0)
            return true;
        Say(error);
        m_vcf.SetTextRC(m_nCurRow, m_nCurCol, m_strStored);  // what the table still holds
        return false;
    }
    // An insert takes the whole row: types and values run in parallel, one entry per defined
    // column, without the id column.
    std::vector<CString> types, values;
    for (LONG c = 1; c < m_nIdCol; ++c) {
        types.push_back(TypeOf(c));
        values.push_back(m_vcf.GetTextRC(m_nCurRow, c));
    }
    // An id of 0 means the insert failed and the text is in error.
    const LONG id = project::InsertItem(m_strClassCode, types, values, error);
    if (id == 0) {
        Say(error);
        return false;
    }
    CString idText;
    idText.Format("%d", static_cast<int>(id));
    // From here on the row counts as stored: RowId is above 0, and its next edit becomes an
    // update.
    m_vcf.SetTextRC(m_nCurRow, m_nIdCol, idText);
    return true;
}

// For a stored row only the flag and the buttons are reset. For a new row the user is asked, and
// the row is then taken off the sheet; nothing has to be undone in the database.
void CProjectArchiveDlg::OnCancelEdit()
{
    m_bEditing = 0;
    if (m_bAdding) {
        if (Say("是否放弃增加当前行", MB_YESNO | MB_ICONQUESTION, "提示信息") != IDYES) {
            // The user keeps the row, so the same cell is opened again after this event.
            PostMessage(WM_ARCHIVE_EDITAT, static_cast<WPARAM>(m_nCurRow), static_cast<LPARAM>(m_nCurCol));
            return;
        }
        // Includes the id column, so that the line cannot pass for a stored item when it is used
        // again.
        for (LONG c = 1; c <= m_nIdCol; ++c)
            m_vcf.SetTextRC(m_nCurRow, c, "");
        m_bAdding = 0;
        // Row 1 cannot be removed, so it is hidden and the list is in its empty state again. A
        // later row is the last one and goes by lowering the row count.
        if (m_nCurRow == 1) {
            m_vcf.SetRowHidden(1, TRUE);
        } else {
            m_vcf.SetMaxRow(m_vcf.GetMaxRow() - 1);
            m_vcf.SetActiveCell(m_nCurRow - 1, 1);
        }
        EnableAddDelete(TRUE);
        return;
    }
    m_bChanged = 0;
    EnableAddDelete(TRUE);
}

// Does its work only after an edit. It keeps a new row from being left without code and name,
// stores it if that has not happened yet, and confirms a stored change.
void CProjectArchiveDlg::OnSelChange()
{
    if (!m_bEditing)
        return;
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    const LONG was = m_nCurRow;
    if (m_bAdding) {
        if (row == was && (col == 1 || col == 2) && (m_nCurCol == 1 || m_nCurCol == 2))
            return;  // between the new row's code and name
        // The first empty cell of the two is named and opened again, so the user is led back to
        // the row just left.
        for (LONG c = 1; c <= 2; ++c)
            if (m_vcf.GetTextRC(was, c).IsEmpty()) {
                CString msg;
                msg.Format("%s 不能为空!", Heading(c).GetString());
                Say(msg);
                m_bEditing = 0;
                PostMessage(WM_ARCHIVE_EDITAT, static_cast<WPARAM>(was), static_cast<LPARAM>(c));
                return;
            }
        // This row has no id yet, so 0 is passed and any item holding the code counts as a
        // duplicate.
        if (project::ItemCodeUsed(m_strClassCode, m_vcf.GetTextRC(was, 1), 0)) {
            Say("数据不可以重复");
            return;
        }
        if (SaveCurrentRow()) {
            m_bAdding = 0;
            EnableAddDelete(TRUE);
        }
    } else if ((m_nCurCol == 1 || m_nCurCol == 2) && m_bLastSaveOk && row != was) {
        // Shown only when a stored item's code or name was changed and the row is left; moving
        // within the row stays silent. An inserted row sets no m_bLastSaveOk and brings no
        // message.
        Say("保存修改数据成功", MB_OK, nullptr);
    }
    m_bEditing = 0;
    // Reset so that one store is confirmed once at most.
    m_bLastSaveOk = false;
    m_nCurRow = row, m_nCurCol = col;
}

// Opens an ordinary cell for editing, but switches the mark of a locked column on or off and
// stores it at once. The heading row and the hidden id column are left alone.
void CProjectArchiveDlg::OnDblClick(LONG nRow, LONG nCol)
{
    if (nRow == 0 || nCol < 1 || nCol >= m_nIdCol)
        return;
    m_nCurRow = nRow;
    const project::CFieldType* t = project::FieldTypeByCode(TypeOf(nCol));
    if (!t || !t->locked) {
        m_vcf.StartEdit(FALSE, TRUE, FALSE);
        return;
    }
    // Read before the cell is written: an empty cell is about to be marked, a marked one cleared.
    const bool set = m_vcf.GetTextRC(nRow, nCol).IsEmpty();
    const CString before = m_vcf.GetTextRC(nRow, nCol);
    m_vcf.SetTextRC(nRow, nCol, set ? kMark : "");
    // A new row without an id has nothing to update. Its mark stays in the sheet and goes along
    // with the other cells when the row is inserted.
    if (m_vcf.GetTextRC(nRow, 1).IsEmpty() || m_vcf.GetTextRC(nRow, 2).IsEmpty() || RowId(nRow) <= 0 || !SelectYear())
        return;
    CString error;
    // Marks are stored as "1" and "0"; LoadItems turns a nonzero value back into the mark.
    if (project::UpdateItemCell(m_strClassCode, RowId(nRow), static_cast<int>(nCol - 1), t->code, set ? "1" : "0",
                                error) != 0) {
        Say(error);
        m_vcf.SetTextRC(nRow, nCol, before);
    }
}

// Works on the active row, not on the row last edited.
void CProjectArchiveDlg::OnMenuDelete()
{
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    if (row < 1 || (m_vcf.GetMaxRow() == 1 && m_vcf.GetRowHidden(1)))
        return;
    if (Say("确实要删除该条记录吗？", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Locked cells are cleared or moved below; every branch runs on to the last line, which
    // protects the sheet again.
    m_vcf.SetEnableProtection(FALSE);
    CString error;
    if (!SelectYear() || project::DeleteItem(m_strClassCode, RowId(row), error) != 0) {
        // When the year could not be selected no database text exists, so a general one is shown.
        Say(error.IsEmpty() ? CString("删除失败") : error);
    } else if (m_vcf.GetMaxRow() == 1) {
        // The last item's row is emptied, id included, and hidden instead of removed, which gives
        // the state OnMenuInsert expects.
        for (LONG c = 1; c <= m_nIdCol; ++c)
            m_vcf.SetTextRC(1, c, "");
        m_vcf.SetRowHidden(1, TRUE);
        EnableCommand(ID_MXCMD_DELETE, FALSE);
    } else {
        // The range reaches through the id column, so each remaining row keeps the id of its own
        // item.
        m_vcf.DeleteRange(row, 1, row, m_nIdCol, 2);
        m_vcf.SetMaxRow(m_vcf.GetMaxRow() - 1);
    }
    m_vcf.SetEnableProtection(TRUE);
}

void CProjectArchiveDlg::Print(int bPreview)
{
    CPrintList list;
    list.sTitle = m_strTitle;
    for (LONG c = 1; c < m_nIdCol; ++c) {
        list.titles.push_back(Heading(c));
        list.widths.push_back(m_columns[static_cast<size_t>(c - 1)].nWidth);
    }
    if (list.titles.empty() || (m_vcf.GetMaxRow() == 1 && m_vcf.GetRowHidden(1)))
        return;
    // The cells go in one flat list, row after row: 2 rows of 3 columns give 6 entries, in the
    // order of the titles. The id column is left out.
    for (LONG r = 1; r <= m_vcf.GetMaxRow(); ++r)
        for (LONG c = 1; c < m_nIdCol; ++c)
            list.cells.push_back(m_vcf.GetTextRC(r, c));
    PrintList(list, bPreview, this);
}
