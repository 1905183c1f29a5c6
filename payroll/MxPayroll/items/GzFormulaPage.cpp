// The formula page over GzFormulaOps.
#include "GzFormulaPage.h"

#include <cctype>
#include <map>
#include <mutex>

#include "GzFormulaOps.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzItemOps.h"
#include "GzWageSetupDlg.h"
#include "GzWindowTemplates.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// The keypad: twelve keys in two sets, and three keys of each mode.
constexpr UINT kFirstKey = 1131;
// Runs the formula page: a grid of formula rows, an editor that is either one free edit or three
// edits for condition, then-part and else-part, and a keypad and pick lists that type into the
// editor. Insertions go to the window in g_pFormulaTarget. A grid row's number serves as its
// lOrder, and after a change to the rows PrepareGrid reads them again from the table. m_nPending
// is the number of a row that so far exists only in the grid, or -1; while it is set, formulas are
// not loaded and rows are neither moved nor added.
const char* const kSets[2][12] = {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "00", "."},
                                  {"+", "-", "*", "/", "=", ">", "<", "<>", ">=", "<=", "(", ")"}};
constexpr UINT kModeKeys[3] = {1144, 1145, 1146};
// Row 0 serves the free edit, row 1 the three IF edits. OnKey inserts the caption itself between
// blanks, so "且" arrives as " 且 ", the form the formula language joins conditions with.
const char* const kModeCaptions[2][3] = {{"IF( , , )", "AND", "OR"}, {"如 果", "且", "或"}};
// The twelve keys' ids from left to right, row by row.
constexpr UINT kKeyIds[12] = {1131, 1132, 1135, 1133, 1136, 1137, 1138, 1139, 1141, 1140, 1142, 1143};

// The keys' own procedures: a backspace pressed on a key goes to the target
// edit as its character, then takes the key's own course.
std::map<HWND, WNDPROC>& KeyProcs()
{
    // Keyed by window: HookKeyButton adds an entry and KeyButtonProc removes it when the window is
    // destroyed.
    static std::map<HWND, WNDPROC> procs;
    return procs;
}

// The backspace goes to the target once the key's press is through: one
// press reaches the key once per window above it as well.
constexpr UINT WM_GZ_KEYBACK = WM_USER + 0x1F0;
// Shared by all the keys, so at most one backspace is under way at a time.
bool g_bBackPending = false;

// Replaces the window procedure of each keypad button. It turns a backspace into a message posted
// to the key itself, and hands other messages to the procedure the button had before.
LRESULT KeyButtonProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto it = KeyProcs().find(hWnd);
    const WNDPROC next = it != KeyProcs().end() ? it->second : nullptr;
    // The flag takes the result of the post, so a failed post leaves it false and the next press
    // can try again.
    if (message == WM_KEYDOWN && wParam == VK_BACK && g_pFormulaTarget && !g_bBackPending)
        g_bBackPending = ::PostMessage(hWnd, WM_GZ_KEYBACK, 0, 0) != FALSE;
    if (message == WM_GZ_KEYBACK) {
        g_bBackPending = false;
        // Tested again because the target may have been cleared between the post and its arrival.
        if (g_pFormulaTarget)
            ::SendMessage(g_pFormulaTarget, WM_CHAR, VK_BACK, 0);
        return 0;
    }
    // The last message a window receives. The old procedure is put back and the entry dropped, so
    // a later window given the same handle can be hooked afresh; next was read beforehand and
    // still serves the call below.
    if (message == WM_NCDESTROY && it != KeyProcs().end()) {
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
        KeyProcs().erase(it);
    }
    // CallWindowProc is required here: the value SetWindowLongPtr returned may be a special handle
    // instead of a callable address.
    return next ? ::CallWindowProc(next, hWnd, message, wParam, lParam) : ::DefWindowProc(hWnd, message, wParam, lParam);
}

void HookKeyButton(HWND hWnd)
{
    // Hooking a key twice would store KeyButtonProc as its own predecessor, and each message would
    // then call itself without end.
    if (!hWnd || KeyProcs().count(hWnd))
        return;
    KeyProcs()[hWnd] = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeyButtonProc)));
}

// Registers the dialog template once per process. The constructor calls it, so the template is
// there before the dialog can be created.
void EnsureTemplate()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_FORMULA;
        t.dwStyle = WS_CHILD | DS_SETFONT;
        t.cx = 300;
        t.cy = 210;
        // The free edit covers the same area as the three IF rows, y 12 to 50, so only one group
        // may be visible at a time; SetMode sees to that.
        t.items = {
            DlgGroupBox("工资项名称(&N):", -1, 4, 2, 84, 204),
            GzGridControl(IDC_GZ_FML_ROWS, 8, 12, 76, 150),
            DlgPushButton("上移", IDC_GZ_FML_UP, 8, 166, 36, 14, WS_TABSTOP),
            DlgPushButton("下移", IDC_GZ_FML_DOWN, 48, 166, 36, 14, WS_TABSTOP),
            DlgPushButton("增加(&A)", IDC_GZ_FML_ADD, 8, 186, 36, 14, WS_TABSTOP),
            DlgPushButton("删除(&D)", IDC_GZ_FML_DELETE, 48, 186, 36, 14, WS_TABSTOP),
            DlgGroupBox("公式表达式", IDC_GZ_FML_GROUP, 92, 2, 204, 70),
            DlgEditText(IDC_GZ_FML_FREE, 96, 12, 196, 38, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP),
            DlgLText("如果(&I)", 1158, 96, 14, 28, 10),
            DlgEditText(IDC_GZ_FML_IF, 126, 12, 166, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("那么(&S)", 1159, 96, 27, 28, 10),
            DlgEditText(IDC_GZ_FML_THEN, 126, 25, 166, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("否则(&E)", 1160, 96, 40, 28, 10),
            DlgEditText(IDC_GZ_FML_ELSE, 126, 38, 166, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgPushButton("公式输入(&I)", IDC_GZ_FML_STORE, 236, 54, 56, 14, WS_TABSTOP),
            DlgGroupBox("公式输入常用项", -1, 92, 74, 204, 132),
            DlgGroupBox("数学符号", -1, 96, 82, 128, 38),
            DlgPushButton("▲", IDC_GZ_FML_SET, 228, 88, 20, 28),
            DlgPushButton("", kModeKeys[0], 252, 82, 40, 12),
            DlgPushButton("", kModeKeys[1], 252, 95, 40, 12),
            DlgPushButton("", kModeKeys[2], 252, 108, 40, 12),
            DlgPushButton("模式", IDC_GZ_FML_MODE, 228, 122, 64, 12),
            DlgGroupBox("工资项目", -1, 96, 136, 96, 70),
            DlgControl("", IDC_GZ_FML_NAMES, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 100, 146, 88, 56),
            DlgGroupBox("项目内容", -1, 196, 136, 96, 70),
            DlgControl("", IDC_GZ_FML_VALUES, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 200, 146, 88, 56),
        };
        // Two rows of six keys: k = 7 lands at x 120, y 105. The captions are empty here because
        // OnInitDialog and the key set button fill them in.
        for (int k = 0; k < 12; ++k)
            t.items.push_back(DlgPushButton("", static_cast<int>(kKeyIds[k]), static_cast<short>(100 + (k % 6) * 20),
                                            static_cast<short>(92 + (k / 6) * 13), 19, 12));
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

void Info(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// The drop-down of the row grid: the user items.
void FillUserItemList(LONG hWndList, LONG, LONG)
{
    // The grid passes the list's window handle as a LONG. Window handles have 32 significant bits,
    // so widening through INT_PTR restores it on 64-bit Windows too.
    HWND h = reinterpret_cast<HWND>(static_cast<INT_PTR>(hWndList));
    ::SendMessage(h, LB_RESETCONTENT, 0, 0);
    std::vector<GzItem> items;
    // System items are left out, so the list never offers one for a formula row. When the read
    // fails the list stays empty.
    if (GzReadItems(items))
        for (const GzItem& i : items)
            if (!IsGzSystemItem(i.lItemId))
                ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(i.sName.GetString()));
}

}  // namespace

// The name grid uses two events: 7 fills the value list for the name, 12 inserts the name into the
// formula.
BEGIN_EVENTSINK_MAP(CGzFormulaDlg, CGzDialog)
ON_EVENT(CGzFormulaDlg, IDC_GZ_FML_ROWS, 7, OnSelectRow, VTS_I4 VTS_I4)
ON_EVENT(CGzFormulaDlg, IDC_GZ_FML_ROWS, 4, OnDblClickRow, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CGzFormulaDlg, IDC_GZ_FML_ROWS, 1, OnRowEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CGzFormulaDlg, IDC_GZ_FML_NAMES, 7, OnSelectName, VTS_I4 VTS_I4)
ON_EVENT(CGzFormulaDlg, IDC_GZ_FML_NAMES, 12, OnClickName, VTS_I4 VTS_I4)
ON_EVENT(CGzFormulaDlg, IDC_GZ_FML_VALUES, 12, OnClickValue, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CGzFormulaDlg::CGzFormulaDlg(CWnd* pParent) : CGzDialog(IDD_GZ_FORMULA, pParent) { EnsureTemplate(); }

void CGzFormulaDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_FML_ROWS, m_rows);
    DDX_Control(pDX, IDC_GZ_FML_NAMES, m_names);
    DDX_Control(pDX, IDC_GZ_FML_VALUES, m_values);
    DDX_Control(pDX, IDC_GZ_FML_FREE, m_free);
    DDX_Control(pDX, IDC_GZ_FML_IF, m_if);
    DDX_Control(pDX, IDC_GZ_FML_THEN, m_then);
    DDX_Control(pDX, IDC_GZ_FML_ELSE, m_else);
}

BOOL CGzFormulaDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pGrid = &m_rows;
    // The handle is global and could still name an edit of an earlier page, so nothing can be
    // inserted until a new target is set.
    g_pFormulaTarget = nullptr;
    for (CMxGrid* g : {&m_rows, &m_names, &m_values}) {
        g->SetColCount(1);
        g->SetReadOnly(TRUE);
    }
    // The list comes into play when OnDblClickRow opens a cell for editing; until then the grids
    // are read-only.
    m_rows.SetAddListProc(&FillUserItemList);
    for (int k = 0; k < 12; ++k)
        SetDlgItemText(static_cast<int>(kKeyIds[k]), kSets[0][k]);
    for (UINT id : kKeyIds)
        HookKeyButton(::GetDlgItem(m_hWnd, static_cast<int>(id)));
    for (UINT id : kModeKeys)
        HookKeyButton(::GetDlgItem(m_hWnd, static_cast<int>(id)));
    SetMode(false);
    PrepareGrid();
    FillNames();
    // Done last, because filling the edits during the steps above can enable the button through
    // EN_CHANGE.
    if (CWnd* store = GetDlgItem(IDC_GZ_FML_STORE))
        store->EnableWindow(FALSE);
    return TRUE;
}

// Rebuilds the row grid from the table and drops a pending row. Each row shows its item's name and
// carries the item id as row data, which the system item checks read. When the formula read fails,
// the grid and the pending mark stay as they were.
BOOL CGzFormulaDlg::PrepareGrid()
{
    std::vector<GzItem> items;
    GzReadItems(items);
    _GzFormulaInfo** rows = nullptr;
    LONG count = 0;
    if (g_pGzDB->GzFormula_GetInfo("ORDER by lOrder", rows, count) != 0)
        return FALSE;
    m_rows.SetRowCount(count);
    for (LONG r = 0; r < count; ++r) {
        // Stays blank when no item has the row's id.
        CString name;
        for (const GzItem& i : items)
            if (i.lItemId == rows[r]->lItemId)
                name = i.sName;
        m_rows.SetCellText(r, 0, name);
        m_rows.SetRowData(r, rows[r]->lItemId);
    }
    g_pGzDB->GzReleaseBuffer(rows);
    // Cleared before the focus moves: OnSelectRow returns early while a row is pending, so a
    // selection event raised by the next call would load no formula.
    m_nPending = -1;
    if (count > 0)
        m_rows.SetFocusToCell(0, 0);
    return TRUE;
}

// Lists what a formula can name: the two fixed names in rows 0 and 1, then the wage items, then
// the information fields. OnSelectName relies on the fixed names keeping those two rows.
BOOL CGzFormulaDlg::FillNames()
{
    std::vector<GzItem> items;
    if (!GzReadItems(items))
        return FALSE;
    _GzPsnAssProp** fields = nullptr;
    LONG count = 0;
    g_pGzDB->GzPsnAssProp_GetInfo("", fields, count);
    // 30 items and 8 fields make 40 rows; the two loops below fill exactly those after the fixed
    // names.
    m_names.SetRowCount(static_cast<LONG>(items.size()) + count + 2);
    m_names.SetCellText(0, 0, "部门");
    m_names.SetRowData(0, 0);
    m_names.SetCellText(1, 0, "人员类别");
    m_names.SetRowData(1, 1);
    LONG r = 2;
    for (const GzItem& i : items) {
        m_names.SetCellText(r, 0, i.sName);
        // The offsets keep the kinds apart in the row data: item 5 becomes 10005, field 5 becomes
        // 20005.
        m_names.SetRowData(r++, i.lItemId + 10000);
    }
    for (LONG i = 0; i < count; ++i) {
        m_names.SetCellText(r, 0, fields[i]->sMsgName);
        m_names.SetRowData(r++, fields[i]->lId + 20000);
    }
    g_pGzDB->GzReleaseBuffer(fields);
    return TRUE;
}

// Shows one editor and hides the other, and relabels the three mode keys to match. No text is
// carried across, so each editor keeps its own, and OnStore uses m_bIfMode to decide which one to
// read.
void CGzFormulaDlg::SetMode(bool bIfMode)
{
    m_bIfMode = bIfMode;
    GetDlgItem(IDC_GZ_FML_FREE)->ShowWindow(bIfMode ? SW_HIDE : SW_SHOW);
    for (UINT id : {1158u, 1159u, 1160u, static_cast<UINT>(IDC_GZ_FML_IF), static_cast<UINT>(IDC_GZ_FML_THEN),
                    static_cast<UINT>(IDC_GZ_FML_ELSE)})
        GetDlgItem(static_cast<int>(id))->ShowWindow(bIfMode ? SW_SHOW : SW_HIDE);
    for (int k = 0; k < 3; ++k)
        SetDlgItemText(static_cast<int>(kModeKeys[k]), kModeCaptions[bIfMode ? 1 : 0][k]);
}

void CGzFormulaDlg::OnSelectRow(LONG nRow, LONG)
{
    // Ends the editing state that OnDblClickRow opened on the grid.
    m_rows.SetReadOnly(TRUE);
    GetDlgItem(IDC_GZ_FML_STORE)->EnableWindow(FALSE);
    // A pending row shifts those below it: with one at row 3, the formula of order 3 stands in
    // grid row 4, so the query by row number would load the wrong text.
    if (m_nPending >= 0)
        return;
    m_rows.SetFieldType(0, 0);
    CString caption;
    caption.Format("%s项公式表达式", m_rows.GetCellText(nRow, 0).GetString());
    SetDlgItemText(IDC_GZ_FML_GROUP, caption);
    _GzFormulaInfo** rows = nullptr;
    LONG count = 0;
    CString where;
    where.Format("lOrder=%d", static_cast<int>(nRow));
    // On failure the edits keep their earlier text and the store button stays disabled.
    if (g_pGzDB->GzFormula_GetInfo(where, rows, count) != 0 || count < 1) {
        g_pGzDB->GzReleaseBuffer(rows);
        return;
    }
    // Taken into a CString before the buffer holding the row is released.
    const CString formula = rows[0]->sFormula;
    g_pGzDB->GzReleaseBuffer(rows);
    CString parts[3];
    // "IF(a>1,2,3)" gives "a>1", "2" and "3" and opens the IF editor. Plain arithmetic or nested
    // IF calls open the free edit, which receives the whole text in either case.
    const bool single = !formula.IsEmpty() && SplitSingleIf(formula, parts);
    SetDlgItemText(IDC_GZ_FML_FREE, formula);
    SetDlgItemText(IDC_GZ_FML_IF, single ? parts[0] : CString());
    SetDlgItemText(IDC_GZ_FML_THEN, single ? parts[1] : CString());
    SetDlgItemText(IDC_GZ_FML_ELSE, single ? parts[2] : CString());
    SetMode(single);
    // Filling the edits raises EN_CHANGE, which OnCommand answers by enabling the button; it is
    // disabled again so that only a later change counts.
    GetDlgItem(IDC_GZ_FML_STORE)->EnableWindow(FALSE);
}

void CGzFormulaDlg::OnDblClickRow(LONG, LONG nRow, LONG)
{
    // The item of a system row is fixed. A pending row is let through whatever its row data, as it
    // has no item yet.
    if (m_nPending < 0 && IsGzSystemItem(m_rows.GetRowData(nRow)))
        return;
    m_rows.SetFieldType(0, 4);
    // EditCell needs a writable grid; OnSelectRow makes it read-only again and resets the field
    // type.
    m_rows.SetReadOnly(FALSE);
    SetDlgItemText(IDC_GZ_FML_GROUP, "改变项公式表达式");
    m_rows.EditCell(nRow, 0);
}

// Handles a finished cell edit in two ways: a pending row is added to the table under the item
// chosen, while an existing row gets its item changed. Either way the grid is refilled, so after a
// refusal the typed name gives way to the stored one.
void CGzFormulaDlg::OnRowEdited(LONG nRow, LONG, LPCSTR lpszText)
{
    CString error;
    const CString name = lpszText ? lpszText : "";
    if (m_nPending >= 0 && nRow == m_nPending) {
        std::vector<GzItem> items;
        GzReadItems(items);
        LONG id = -1;
        for (const GzItem& i : items)
            if (i.sName == name)
                id = i.lItemId;
        // An unknown name leaves id at -1 and GzAddFormulaRow is not called; error is then empty,
        // so the row disappears without a message.
        if (id < 0 || !GzAddFormulaRow(id, nRow, error)) {
            if (!error.IsEmpty())
                Info(error);
        }
        // The list shows what the table holds, the pending row added or gone.
        PrepareGrid();
        return;
    }
    if (!GzChangeFormulaItem(nRow, name, error) && !error.IsEmpty())
        Info(error);
    PrepareGrid();
}

// Fills the value list for the chosen name: departments and person types come from their tables,
// other names from the content list of an information field. Any name without such values leaves
// the list empty.
void CGzFormulaDlg::OnSelectName(LONG nRow, LONG)
{
    m_values.SetRowCount(0);
    const CString name = m_names.GetCellText(nRow, 0);
    std::vector<CString> values;
    if (nRow == 0 || nRow == 1) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        // The cells come as one flat array, so r * cols is the first column of row r; a null cell
        // becomes an empty text.
        if (g_pGzDB->GzGetData(nRow == 0 ? "SELECT sDeptName FROM GzDept" : "SELECT sType FROM GzPersonType", cells,
                               cols, rows) == 0)
            for (int r = 0; r < rows; ++r)
                values.emplace_back(cells[r * cols] ? cells[r * cols] : "");
        g_pGzDB->GzReleaseBuffer(cells, cols, rows);
    } else {
        _GzPsnAssProp** fields = nullptr;
        LONG count = 0;
        if (g_pGzDB->GzPsnAssProp_GetInfo("", fields, count) == 0)
            for (LONG i = 0; i < count; ++i)
                if (name == fields[i]->sMsgName && fields[i]->iMsgStyle == 1) {
                    std::vector<int> positions;
                    // "A;B" gives two values. A closing ";" adds an empty one, and an empty
                    // content gives a single empty value.
                    SplitByText(fields[i]->sContent, ";", positions, values);
                }
        g_pGzDB->GzReleaseBuffer(fields);
    }
    m_values.SetRowCount(static_cast<LONG>(values.size()));
    for (std::size_t r = 0; r < values.size(); ++r) {
        m_values.SetCellText(static_cast<LONG>(r), 0, values[r]);
        m_values.SetRowData(static_cast<LONG>(r), 0);
    }
}

// Sends text to the target edit, moves the focus there and enables the store button. The message
// carries a bare pointer, so it must be sent and not posted: the text has to live until the target
// has handled it.
void CGzFormulaDlg::Insert(const CString& text, bool bConditionOnly)
{
    if (!g_pFormulaTarget)
        return;
    // Text for conditions is accepted by the condition edit and the free edit only; with the
    // then-part or else-part as target nothing happens.
    if (bConditionOnly && g_pFormulaTarget != m_if.m_hWnd && g_pFormulaTarget != m_free.m_hWnd)
        return;
    ::SendMessage(g_pFormulaTarget, WM_GZ_INSERTTEXT, reinterpret_cast<WPARAM>(text.GetString()), 0);
    ::SetFocus(g_pFormulaTarget);
    GetDlgItem(IDC_GZ_FML_STORE)->EnableWindow(TRUE);
}

void CGzFormulaDlg::OnClickName(LONG nRow, LONG)
{
    const CString name = m_names.GetCellText(nRow, 0);
    CString value;
    // Text names belong in conditions only.
    const bool anywhere = TestFormulaName(name, value) != -1;
    Insert(name, !anywhere);
}

// The brackets turn the value into a text literal of the formula language, which is why it is
// limited to conditions.
void CGzFormulaDlg::OnClickValue(LONG nRow, LONG) { Insert("[" + m_values.GetCellText(nRow, 0) + "]", true); }

void CGzFormulaDlg::OnKey(UINT nID)
{
    CString caption;
    GetDlgItemText(static_cast<int>(nID), caption);
    // Digits and the point join the text without blanks, so "1" followed by "00" makes 100. Other
    // captions get a blank on each side: "+" goes in as " + ".
    const bool plain = caption.GetLength() <= 2 && (std::isdigit(static_cast<unsigned char>(caption[0])) || caption == ".");
    Insert(plain ? caption : " " + caption + " ", false);
}

void CGzFormulaDlg::OnStore()
{
    const LONG r = m_rows.GetCurrentRow();
    CString text;
    if (m_bIfMode) {
        CString c, t, e;
        GetDlgItemText(IDC_GZ_FML_IF, c);
        GetDlgItemText(IDC_GZ_FML_THEN, t);
        GetDlgItemText(IDC_GZ_FML_ELSE, e);
        // The inverse of the split in OnSelectRow: "a>1", "2" and "3" become "IF(a>1,2,3)", which
        // opens in the IF editor again when the row is next selected.
        text = "IF(" + c + "," + t + "," + e + ")";
    } else
        GetDlgItemText(IDC_GZ_FML_FREE, text);
    CString error;
    if (!GzStoreFormula(r, text, error) && !error.IsEmpty()) {
        // A failed test evaluation is reported with a message starting "表达式" and gets the plain
        // box; other refusals get the information icon.
        if (error.Find("表达式") == 0)
            AfxMessageBox(error);
        else
            Info(error);
    }
    // Disabled whether or not the text was stored; the next change in an edit or the next
    // insertion enables it again.
    GetDlgItem(IDC_GZ_FML_STORE)->EnableWindow(FALSE);
}

// Opens an empty row in the grid only. The table is untouched until OnRowEdited receives the
// item's name, and a second empty row is refused until then.
void CGzFormulaDlg::OnAdd()
{
    const LONG rows = m_rows.GetRowCount();
    LONG cur = m_rows.GetCurrentRow();
    if (m_nPending >= 0 || (rows > 0 && cur >= 0 && cur < rows && m_rows.GetCellText(cur, 0).IsEmpty())) {
        Info("你必须设置空行的内容!");
        return;
    }
    // Without a valid current row the new one goes to the end; in an empty grid cur becomes -1 and
    // the pending row is row 0.
    if (cur < 0 || cur >= rows)
        cur = rows - 1;
    m_rows.InsertRow(cur, 1);
    // The new row stands after the current one: with row 2 current, row 3 is pending.
    m_nPending = cur + 1;
    m_rows.SetFocusToCell(m_nPending, 0);
}

void CGzFormulaDlg::OnDelete()
{
    const LONG r = m_rows.GetCurrentRow();
    if (r < 0 || r >= m_rows.GetRowCount())
        return;
    // A pending row is not in the table, so it is taken off the grid without a question or a
    // database call.
    if (r == m_nPending) {
        m_rows.DeleteRow(r, 1);
        m_nPending = -1;
        return;
    }
    // Tested before the question so the user is not asked to confirm a deletion that
    // GzDeleteFormulaRow would refuse.
    if (IsGzSystemItem(m_rows.GetRowData(r))) {
        AfxMessageBox("系统项目不能删除！");
        return;
    }
    if (AfxMessageBox("你是否真的要删除该项!", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    CString error;
    if (!GzDeleteFormulaRow(r, error) && !error.IsEmpty())
        AfxMessageBox(error);
    PrepareGrid();
}

void CGzFormulaDlg::OnMove(bool bUp)
{
    if (m_nPending >= 0)
        return;
    const LONG r = m_rows.GetCurrentRow();
    CString error;
    // Also FALSE at either end of the list, where there is no neighbour; the grid then stays as it
    // is.
    if (!GzMoveFormulaRow(r, bUp, error))
        return;
    PrepareGrid();
    // PrepareGrid puts the focus on row 0, so it is moved to the row's new place and repeated
    // presses keep moving the same formula.
    m_rows.SetFocusToCell(bUp ? r - 1 : r + 1, 0);
}

BOOL CGzFormulaDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // The key ids are matched through the tables that also set their captions.
    for (UINT k : kKeyIds)
        if (id == k) {
            OnKey(id);
            return TRUE;
        }
    for (UINT k : kModeKeys)
        if (id == k) {
            OnKey(id);
            return TRUE;
        }
    switch (id) {
    case IDC_GZ_FML_ADD: OnAdd(); return TRUE;
    case IDC_GZ_FML_DELETE: OnDelete(); return TRUE;
    case IDC_GZ_FML_UP: OnMove(true); return TRUE;
    case IDC_GZ_FML_DOWN: OnMove(false); return TRUE;
    case IDC_GZ_FML_STORE: OnStore(); return TRUE;
    case IDC_GZ_FML_MODE: SetMode(!m_bIfMode); return TRUE;
    case IDC_GZ_FML_SET:
        // Only the captions change: OnKey reads the caption at each press, so the same button
        // types "1" in one set and "+" in the other.
        m_bSecondSet = !m_bSecondSet;
        for (int k = 0; k < 12; ++k)
            SetDlgItemText(static_cast<int>(kKeyIds[k]), kSets[m_bSecondSet ? 1 : 0][k]);
        return TRUE;
    case IDC_GZ_FML_FREE:
    case IDC_GZ_FML_IF:
    case IDC_GZ_FML_THEN:
    case IDC_GZ_FML_ELSE:
        // Other notifications of the edits are absorbed without effect.
        if (code == EN_CHANGE)
            GetDlgItem(IDC_GZ_FML_STORE)->EnableWindow(TRUE);
        return TRUE;
    case IDOK:
    case IDCANCEL:
        // The page is a child window, so OK and Cancel close the window two levels up. The message
        // is posted, so this handler returns before the closing starts.
        if (CWnd* top = GetParent() ? GetParent()->GetParent() : nullptr)
            top->PostMessage(WM_CLOSE);
        return TRUE;
    default: return CGzDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CGzFormulaDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Names and item names in the rows both depend on the item table, so both grids are refilled.
    // If FillNames fails, PrepareGrid is not run and the sender gets -1.
    if (message == WM_GZ_ITEMSCHANGED)
        return FillNames() && PrepareGrid() ? 0 : -1;
    return CGzDialog::WindowProc(message, wParam, lParam);
}
