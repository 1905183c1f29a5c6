// The information fields window and the value rules editor over
// GzInfoFieldOps.
#include "GzPersonInfoSetDlg.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "GzApp.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzSkinValues.h"
#include "GzStaffOps.h"
#include "GzWindowTemplates.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleVariant.h"
#include "UiResource.h"

namespace {

// Registers the fields window and the three layouts of the value editor together, once. Both
// dialog constructors call it, so it does not matter which is made first.
void EnsureTemplates()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_PERSONINFO;
        t.cx = 300;
        t.cy = 180;
        t.lpszCaption = "人员附加信息设置";
        t.items = {
            GzGridControl(IDC_GZ_INFO_GRID, 8, 8, 200, 164),
            DlgLText("参考(&C)：", -1, 216, 8, 76, 10),
            DlgComboBox(IDC_GZ_INFO_REFERENCE, 216, 20, 76, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("移动", -1, 216, 40, 76, 10),
            DlgPushButton("上移", IDC_GZ_INFO_UP, 216, 52, 36, 14, WS_TABSTOP),
            DlgPushButton("下移", IDC_GZ_INFO_DOWN, 256, 52, 36, 14, WS_TABSTOP),
            DlgPushButton("增加(&A)", IDC_GZ_INFO_ADD, 216, 76, 76, 14, WS_TABSTOP),
            DlgPushButton("删除(&D)", IDC_GZ_INFO_DELETE, 216, 96, 76, 14, WS_TABSTOP),
            DlgDefPushButton("返回(&R)", IDOK, 216, 158, 76, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);

        DLGTEMPLATEDATA c;
        c.nID = IDD_GZ_VALUES_CHOICE;
        c.cx = 200;
        c.cy = 130;
        c.lpszCaption = "数据输入";
        c.items = {
            DlgLText("内容(&C)：", -1, 8, 10, 40, 10),
            DlgEditText(IDC_GZ_VALUES_EDIT, 50, 8, 80, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgListBox(IDC_GZ_VALUES_LIST, 8, 28, 122, 94, WS_VSCROLL | WS_BORDER | LBS_NOTIFY | WS_TABSTOP),
            DlgPushButton("增加(&A)", IDC_GZ_VALUES_ADD, 138, 8, 56, 14, WS_TABSTOP),
            DlgPushButton("删除(&D)", IDC_GZ_VALUES_DELETE, 138, 28, 56, 14, WS_TABSTOP),
            DlgDefPushButton("确定(&Y)", IDOK, 138, 88, 56, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 138, 108, 56, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), c);

        DLGTEMPLATEDATA n;
        n.nID = IDD_GZ_VALUES_NUMBER;
        n.cx = 180;
        n.cy = 70;
        n.lpszCaption = "数据输入";
        n.items = {
            DlgLText("最小值(&S):", -1, 8, 10, 44, 10),
            DlgEditText(IDC_GZ_VALUES_MIN, 54, 8, 60, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("最大值(&B):", -1, 8, 30, 44, 10),
            DlgEditText(IDC_GZ_VALUES_MAX, 54, 28, 60, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("确定(&Y)", IDOK, 120, 8, 52, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 120, 28, 52, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), n);

        DLGTEMPLATEDATA x;
        x.nID = IDD_GZ_VALUES_TEXT;
        x.cx = 180;
        x.cy = 70;
        x.lpszCaption = "数据输出";
        x.items = {
            DlgLText("设置字符长度:", -1, 8, 10, 52, 10),
            DlgEditText(IDC_GZ_VALUES_LENGTH, 62, 8, 52, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("设置字符：", -1, 8, 30, 52, 10),
            DlgEditText(IDC_GZ_VALUES_CHARS, 62, 28, 52, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 120, 8, 52, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 120, 28, 52, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), x);
    });
}

// Picks the editor layout for a kind; whatever is neither choice nor text gets the number layout.
// The editor's other methods branch on m_nKind the same way, since each layout has only its own
// controls.
UINT TemplateOf(int kind)
{
    return kind == kGzInfoChoice ? IDD_GZ_VALUES_CHOICE : kind == kGzInfoText ? IDD_GZ_VALUES_TEXT
                                                                              : IDD_GZ_VALUES_NUMBER;
}

// The grid calls this to fill the drop-down list of a cell. Only column 1, the type, has entries;
// for other columns the list is just emptied. The texts must be ones GzInfoKindOf knows, because
// StorePending turns the cell's text back into a kind.
void FillInfoTypeList(LONG hWndList, LONG, LONG lCol)
{
    HWND h = reinterpret_cast<HWND>(static_cast<INT_PTR>(hWndList));
    ::SendMessage(h, LB_RESETCONTENT, 0, 0);
    if (lCol != 1)
        return;
    for (const char* k : {"数字框", "字符框", "可选框"})
        ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(k));
}

}  // namespace

// ---- value rules editor ----------------------------------------------------

CGzValueListDlg::CGzValueListDlg(int nKind, CWnd* pParent) : CGzDialog(TemplateOf(nKind), pParent), m_nKind(nKind)
{
    EnsureTemplates();
}

BOOL CGzValueListDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    // Only the choice layout has the list box, so m_values is tied to it by hand here and stays
    // without a window for the other kinds.
    if (m_nKind == kGzInfoChoice)
        m_values.Attach(::GetDlgItem(m_hWnd, IDC_GZ_VALUES_LIST));
    // A field not stored yet has no row to load from, so its length starts at 0.
    if (m_nKind == kGzInfoText)
        SetDlgItemText(IDC_GZ_VALUES_LENGTH, "0");
    std::vector<GzInfoField> fields;
    if (!GzReadInfoFields(fields))
        return FALSE;
    // Looks up the stored rules by field id. A new field is passed as -1, which matches no stored
    // field, so its editor opens without stored values.
    for (const GzInfoField& f : fields) {
        if (f.lId != m_lFieldId)
            continue;
        if (m_nKind == kGzInfoChoice && !f.sContent.IsEmpty()) {
            std::vector<int> at;
            std::vector<CString> pieces;
            // Undoes the joining GzChoiceRules does: "男;女" becomes the two entries 男 and 女.
            SplitByText(f.sContent, ";", at, pieces);
            for (const CString& p : pieces)
                m_values.AddString(p);
        } else if (m_nKind == kGzInfoNumber) {
            CString lo, hi;
            GzSplitRangeRules(f.sContent, lo, hi);
            SetDlgItemText(IDC_GZ_VALUES_MIN, lo);
            SetDlgItemText(IDC_GZ_VALUES_MAX, hi);
            // Filter puts these texts back when a later change to the bound is refused, so they
            // have to match what the edits were given.
            m_accepted[0] = lo;
            m_accepted[1] = hi;
        } else if (m_nKind == kGzInfoText) {
            CString len;
            len.Format("%d", static_cast<int>(f.lLen));
            SetDlgItemText(IDC_GZ_VALUES_CHARS, f.sContent);
            SetDlgItemText(IDC_GZ_VALUES_LENGTH, len);
            m_accepted[2] = len;
        }
    }
    return TRUE;
}

// Keeps an edit to acceptable text by comparing after the change: accepted text is remembered,
// refused text is replaced by the last accepted one. If "12" was accepted and the edit now reads
// "12x", it returns to "12". Putting text back raises EN_CHANGE again and so re-enters this
// method; that ends because the remembered text is accepted.
void CGzValueListDlg::Filter(UINT nId, bool (*accept)(const CString&))
{
    // Slot 0 is the minimum, 1 the maximum and 2 the text length; each edit has its own last
    // accepted text.
    CString& last = m_accepted[nId == IDC_GZ_VALUES_MIN ? 0 : nId == IDC_GZ_VALUES_MAX ? 1
                                                                                       : 2];
    CString text;
    GetDlgItemText(nId, text);
    if (accept(text))
        last = text;
    else
        SetDlgItemText(nId, last);
}

BOOL CGzValueListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Change notices are dealt with before the buttons and do not reach the base class, whether or
    // not the edit has a filter.
    if (HIWORD(wParam) == EN_CHANGE) {
        if (m_nKind == kGzInfoNumber && (id == IDC_GZ_VALUES_MIN || id == IDC_GZ_VALUES_MAX))
            Filter(id, &GzAcceptRangeText);
        else if (m_nKind == kGzInfoText && id == IDC_GZ_VALUES_LENGTH)
            Filter(id, &GzAcceptLengthText);
        return TRUE;
    }
    if (m_nKind == kGzInfoChoice && id == IDC_GZ_VALUES_ADD) {
        OnAdd();
        return TRUE;
    }
    if (m_nKind == kGzInfoChoice && id == IDC_GZ_VALUES_DELETE) {
        OnDelete();
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

// Adds the trimmed text to the list, refusing empty text and duplicates. Since the comparison uses
// the trimmed value, " a " is refused when "a" is listed. Nothing is stored until OnOK joins the
// list.
void CGzValueListDlg::OnAdd()
{
    CString typed;
    GetDlgItemText(IDC_GZ_VALUES_EDIT, typed);
    const CString value = TrimmedText(typed);
    if (value.IsEmpty()) {
        AfxMessageBox("请输入数据名称");
        return;
    }
    for (int i = 0; i < m_values.GetCount(); ++i) {
        CString t;
        m_values.GetText(i, t);
        if (t == value) {
            AfxMessageBox("已经添加了该数据名称!");
            return;
        }
    }
    m_values.AddString(value);
}

void CGzValueListDlg::OnDelete()
{
    const int sel = m_values.GetCurSel();
    if (sel < 0) {
        AfxMessageBox("请选择一数据!");
        return;
    }
    m_values.DeleteString(static_cast<UINT>(sel));
}

// Turns the controls into the rule text of the kind and leaves it in m_strResult, with the length
// in m_nLength for a text field. It does not write to the database; the caller reads the members
// after DoModal. A refusal keeps the dialog and its entries.
void CGzValueListDlg::OnOK()
{
    CString refusal;
    if (m_nKind == kGzInfoChoice) {
        std::vector<CString> values;
        for (int i = 0; i < m_values.GetCount(); ++i) {
            CString t;
            m_values.GetText(i, t);
            values.push_back(t);
        }
        refusal = GzChoiceRules(values, m_strResult);
    } else if (m_nKind == kGzInfoNumber) {
        CString lo, hi;
        GetDlgItemText(IDC_GZ_VALUES_MIN, lo);
        GetDlgItemText(IDC_GZ_VALUES_MAX, hi);
        refusal = GzRangeRules(lo, hi, m_strResult);
    } else {
        CString len, chars;
        GetDlgItemText(IDC_GZ_VALUES_LENGTH, len);
        GetDlgItemText(IDC_GZ_VALUES_CHARS, chars);
        // An empty length edit gives 0 here, as atoi finds no digits.
        m_nLength = std::atoi(len.GetString());
        refusal = GzTextRules(m_nLength, chars, m_strResult);
    }
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    // m_values was attached by hand, so it lets go of the list box before the dialog closes. The
    // other kinds never attached it, hence the test.
    if (m_values.m_hWnd)
        m_values.Detach();
    EndDialog(IDOK);
}

// ---- information fields ----------------------------------------------------------

BEGIN_EVENTSINK_MAP(CGzPersonInfoSetDlg, CGzDialog)
ON_EVENT(CGzPersonInfoSetDlg, IDC_GZ_INFO_GRID, 1, OnGridEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CGzPersonInfoSetDlg, IDC_GZ_INFO_GRID, 4, OnGridDblClick, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CGzPersonInfoSetDlg, IDC_GZ_INFO_GRID, 7, OnGridSelectCell, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CGzPersonInfoSetDlg::CGzPersonInfoSetDlg(CWnd* pParent) : CGzDialog(IDD_GZ_PERSONINFO, pParent) { EnsureTemplates(); }

void CGzPersonInfoSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_INFO_GRID, m_grid);
    DDX_Control(pDX, IDC_GZ_INFO_REFERENCE, m_reference);
}

BOOL CGzPersonInfoSetDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pGrid = &m_grid;
    for (const char* r : {"性别", "婚否", "技术职称", "学历", "职务", "出生年月", "年龄", "身份证号", "民族"})
        m_reference.AddString(r);
    m_reference.SetCurSel(0);
    // The list callback is set before the rows are filled, so the type column can offer its kinds
    // from the start.
    m_grid.SetAddListProc(&FillInfoTypeList);
    FillGrid();
    m_grid.SetOption(0x30000, COleVariant(static_cast<LONG>(19)));
    return TRUE;
}

// Rebuilds the whole grid, titles and rows, from the stored fields. Deleting and moving call it
// again, so anything not stored is lost, and callers have to set the current row or focus
// afterwards.
BOOL CGzPersonInfoSetDlg::FillGrid()
{
    static const struct
    {
        const char* caption;
        LONG width;
    } kColumns[] = {{"名称", 70}, {"类型", 60}, {"内容", 100}};
    m_grid.Operate(0);
    m_grid.SetOpFocus(TRUE);
    // Drops the old columns and rows first, since the titles below are added anew under the same
    // names.
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    const GzSkinColors& sc = GzColors();
    LONG left = 0;
    // Lays the titles side by side, with left carrying the running edge: the widths 70, 60 and 100
    // give 0 to 70, 70 to 130 and 130 to 230. The names WItem0 to WItem2 are how the caption and
    // colour calls find their title cell.
    for (int c = 0; c < 3; ++c) {
        char name[16];
        std::snprintf(name, sizeof name, "WItem%d", c);
        m_grid.AddGridTitleCell(name, left, 0, left + kColumns[c].width, 20);
        m_grid.SetGridTitleCellCaption(name, kColumns[c].caption);
        m_grid.SetGridTitleCellSomeColor(name, 7, static_cast<LONG>(sc.GRID_TITLE_BK));
        m_grid.SetGridTitleCellSomeColor(name, 3, static_cast<LONG>(sc.GRID_TITLE_UPLINE));
        m_grid.SetGridTitleCellSomeColor(name, 1, static_cast<LONG>(sc.GRID_TITLE_LEFTLINE));
        m_grid.SetGridTitleCellSomeColor(name, 2, static_cast<LONG>(sc.GRID_TITLE_RIGHTLINE));
        m_grid.SetColCount(c + 1);
        m_grid.SetColumnWidth(c, kColumns[c].width);
        left += kColumns[c].width;
    }
    m_grid.SetOpFocus(FALSE);
    std::vector<GzInfoField> fields;
    if (!GzReadInfoFields(fields))
        return FALSE;
    m_grid.SetRowCount(static_cast<LONG>(fields.size()));
    for (LONG r = 0; r < static_cast<LONG>(fields.size()); ++r) {
        m_grid.SetCellText(r, 0, fields[r].sName);
        m_grid.SetCellText(r, 1, GzInfoKindText(fields[r].nKind));
        m_grid.SetCellText(r, 2, fields[r].sContent);
        // The field id travels with the row. Renaming, changing rules, deleting and moving take it
        // from here, as a row number changes with the order.
        m_grid.SetRowData(r, fields[r].lId);
    }
    // All rows now come from the store, so none is waiting to be added.
    m_nPending = -1;
    return TRUE;
}

// Runs the value editor for one field, with -1 for a field not stored yet. On cancel it returns
// FALSE and leaves rules and length untouched, so the caller's own values stand.
BOOL CGzPersonInfoSetDlg::EditRules(int nKind, LONG lFieldId, CString& rules, int& length)
{
    CGzValueListDlg dlg(nKind, this);
    dlg.m_lFieldId = lFieldId;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    rules = dlg.m_strResult;
    length = dlg.m_nLength;
    return TRUE;
}

// Opens an empty row for a new field without storing it; StorePending does that once the type or
// content is edited. m_nPending can name just one such row, so a second is refused until the first
// is stored or deleted.
void CGzPersonInfoSetDlg::OnAdd()
{
    if (m_nPending >= 0) {
        AfxMessageBox("名称，类型，长度不能为空!");
        return;
    }
    m_grid.InsertRow(-1, 1);
    // The new row is taken to be the last one.
    m_nPending = m_grid.GetRowCount() - 1;
    // -1 marks a row without a stored field; StorePending replaces it with the real id.
    m_grid.SetRowData(m_nPending, -1);
    m_grid.SetFocusToCell(m_nPending, 0);
}

// Stores the pending row as a new field: type first, then name, then rules, then the add itself.
// TRUE means that no row is pending any more. On failure the row stays pending with its texts, so
// the next edit of its type or content tries again.
BOOL CGzPersonInfoSetDlg::StorePending()
{
    if (m_nPending < 0)
        return TRUE;
    GzInfoField field;
    field.sName = m_grid.GetCellText(m_nPending, 0);
    field.nKind = GzInfoKindOf(m_grid.GetCellText(m_nPending, 1));
    if (field.nKind < 0) {
        AfxMessageBox("你必须设置类型!");
        m_grid.SetFocusToCell(m_nPending, 1);
        return FALSE;
    }
    // The name is checked before the editor opens, so the user does not enter rules for a name
    // that will be refused. GzAddInfoField checks it once more when storing.
    CString refusal = GzCheckInfoName(field.sName, -1);
    if (refusal.IsEmpty()) {
        int length = 0;
        CString rules = m_grid.GetCellText(m_nPending, 2);
        // Number and text fields always go through the editor; a choice does so only when its
        // content cell is empty. A choice with "A;B" already typed is stored with that text as it
        // stands.
        if (field.nKind != kGzInfoChoice || rules.IsEmpty()) {
            if (field.nKind == kGzInfoChoice)
                AfxMessageBox("类型是可选框时，内容不能为空!");
            // Cancelling does not stop the add. A number field is then stored without a range, and
            // a text field with length 0 and no characters.
            if (!EditRules(field.nKind, -1, rules, length))
                rules.Empty();
            if (field.nKind == kGzInfoChoice && rules.IsEmpty()) {
                // A choice without values becomes a number field.
                field.nKind = kGzInfoNumber;
                m_grid.SetCellText(m_nPending, 1, GzInfoKindText(kGzInfoNumber));
            }
        }
        field.sContent = rules;
        field.lLen = length;
        refusal = GzAddInfoField(field);
    }
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        m_grid.SetFocusToCell(m_nPending, 0);
        return FALSE;
    }
    m_grid.SetCellText(m_nPending, 0, field.sName);
    m_grid.SetCellText(m_nPending, 2, field.sContent);
    // With the id from GzAddInfoField the row becomes an ordinary stored one, and later edits of
    // its name are renames.
    m_grid.SetRowData(m_nPending, field.lId);
    m_nPending = -1;
    return TRUE;
}

// Handles a finished cell edit. In the pending row a name is only kept, while an edit of the type
// or content tries to store the field. In a stored row only the name counts, and it is renamed at
// once.
void CGzPersonInfoSetDlg::OnGridEdited(LONG nRow, LONG nCol, LPCSTR lpszText)
{
    const CString text = lpszText ? lpszText : "";
    // The text goes into the cell first because StorePending reads the row back from the grid, not
    // from the arguments.
    m_grid.SetCellText(nRow, nCol, text);
    if (nRow == m_nPending) {
        if (nCol >= 1)
            StorePending();
        return;
    }
    if (nCol != 0 || nRow < 0)
        return;
    m_strNameError = GzRenameInfoField(m_grid.GetRowData(nRow), text);
    // A refused name stays visible in the cell while the store keeps the old one. The row is
    // remembered so that OnGridSelectCell can send the user back; a successful rename clears it.
    m_nNameRow = m_strNameError.IsEmpty() ? -1 : nRow;
}

void CGzPersonInfoSetDlg::OnGridSelectCell(LONG nRow, LONG nCol)
{
    // Stored rows can be typed into only in the name column; the pending row is open in all three.
    // This is set again at each selection because it applies to the grid, not to a cell.
    m_grid.SetReadOnly(nCol != 0 && nRow != m_nPending);
    // A refused rename is shown at every move until the name is mended.
    if (m_nNameRow >= 0 && !m_strNameError.IsEmpty() && !(nRow == m_nNameRow && nCol == 0)) {
        AfxMessageBox(m_strNameError);
        m_grid.SetFocusToCell(m_nNameRow, 0);
    }
}

// Double-clicking the content of a stored field opens its rules editor. The name cell becomes
// editable, the type is refused, and the pending row is opened for typing.
void CGzPersonInfoSetDlg::OnGridDblClick(LONG, LONG nRow, LONG nCol)
{
    if (nRow < 0)
        return;
    if (nRow == m_nPending) {
        m_grid.SetFieldType(1, 4);
        m_grid.SetReadOnly(FALSE);
        return;
    }
    if (nCol == 1) {
        AfxMessageBox("信息类型不可以改变");
        m_grid.SetReadOnly(TRUE);
        return;
    }
    if (nCol != 2) {
        m_grid.SetReadOnly(FALSE);
        return;
    }
    m_grid.SetReadOnly(TRUE);
    const int kind = GzInfoKindOf(m_grid.GetCellText(nRow, 1));
    CString rules;
    int length = 0;
    // An unknown kind text or a cancelled editor ends here, with neither store nor cell changed.
    if (kind < 0 || !EditRules(kind, m_grid.GetRowData(nRow), rules, length))
        return;
    const CString refusal = GzSetInfoRules(m_grid.GetRowData(nRow), kind, length, rules);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    // The cell is changed only after the store took the rules, so the grid does not show rules
    // that were refused.
    m_grid.SetCellText(nRow, 2, rules);
}

void CGzPersonInfoSetDlg::OnDelete()
{
    const LONG r = m_grid.GetCurrentRow();
    if (r < 0 || r >= m_grid.GetRowCount())
        return;
    // A pending row has nothing in the store, so it is removed from the grid without a question.
    if (r == m_nPending) {
        m_grid.DeleteRow(r, 1);
        m_nPending = -1;
        return;
    }
    if (AfxMessageBox("你是否真的要删除此项?", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    const CString refusal = GzDeleteInfoField(m_grid.GetRowData(r));
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    // The rows are about to be renumbered, so a remembered row of a refused name would point at
    // another field. The reload also brings back the stored names.
    m_strNameError.Empty();
    m_nNameRow = -1;
    FillGrid();
    // Focus goes to the row above the deleted one: deleting row 3 selects row 2, and deleting row
    // 0 stays at row 0.
    m_grid.SetFocusToCell(r > 0 ? r - 1 : 0, 0);
}

void CGzPersonInfoSetDlg::OnMove(bool bUp)
{
    const LONG r = m_grid.GetCurrentRow();
    // Moving is blocked while a row is pending, because the FillGrid below would drop it. The
    // first row cannot go up nor the last one down, as neither has a neighbour to swap with.
    if (m_nPending >= 0 || r < 0 || (bUp && r == 0) || (!bUp && r + 1 >= m_grid.GetRowCount()))
        return;
    const CString refusal = GzMoveInfoField(m_grid.GetRowData(r), bUp);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    FillGrid();
    // The selection follows the moved field, so pressing the button again moves the same field on:
    // row 2 moved up is selected as row 1.
    m_grid.SetCurrentRow(bUp ? r - 1 : r + 1);
}

BOOL CGzPersonInfoSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_GZ_INFO_ADD:
        OnAdd();
        return TRUE;
    case IDC_GZ_INFO_DELETE:
        OnDelete();
        return TRUE;
    case IDC_GZ_INFO_UP:
    case IDC_GZ_INFO_DOWN:
        OnMove(LOWORD(wParam) == IDC_GZ_INFO_UP);
        return TRUE;
    case IDC_GZ_INFO_REFERENCE:
        // A reference name is taken over only while the current cell is in the name column;
        // otherwise the choice has no effect on the grid.
        if (HIWORD(wParam) == CBN_SELCHANGE && m_grid.GetCurrentColumn() == 0) {
            CString name;
            m_reference.GetLBText(m_reference.GetCurSel(), name);
            const LONG row = m_grid.GetCurrentRow();
            // The current row is left out of the search, so choosing the name it already has is
            // not reported as a duplicate.
            for (LONG r = 0; r < m_grid.GetRowCount(); ++r)
                if (r != row && m_grid.GetCellText(r, 0) == name) {
                    AfxMessageBox("本项目名称已存在，请重新命名!");
                    return TRUE;
                }
            // Takes the same path as typing the name: a pending row just receives it, a stored
            // field is renamed at once and may be refused.
            if (row >= 0)
                OnGridEdited(row, 0, name);
        }
        return TRUE;
    default:
        return CGzDialog::OnCommand(wParam, lParam);
    }
}

// Nothing is written on closing; adds, renames, rules, deletions and moves each went to the store
// when they were made.
void CGzPersonInfoSetDlg::OnOK()
{
    EndDialog(IDOK);
}
