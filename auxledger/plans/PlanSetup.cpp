// The plan setup window, the generation dialog and the subjects-with-plans
// list: templates in code, the line's look-ups (the item table only of a
// two-digit class that exists), the checked stores of PlanStore.h with
// their errors said and the stored line shown again.
#include "PlanSetup.h"

#include <algorithm>
#include <cstring>

#include "AssistantWindows.h"
#include "AuxKinds.h"
#include "AuxLedgerFrame.h"
#include "BaseCommands.h"
#include "Dialog.h"
#include "GetData.h"
#include "GridToFile.h"
#include "MqCwDB.h"
#include "MxCommCtrl.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "PlanSetupReport.h"
#include "ReferenceDlgs.h"
#include "UiResource.h"
#include "MqCwQuery.h"

namespace mx::assistant {

namespace {

// The toolbar in OnInitDialog and the message map both use these ids, so a button and its handler
// stay joined as long as both take the number from here.
constexpr UINT kCmdGenerate = 50082, kCmdStructure = 50066;
// The event numbers the sink map matches against what the grid control fires. Select and click
// both lead to OnSelectCell, so a cell's read-only state is settled whichever of the two arrives.
constexpr int kGridEventEdited = 1, kGridEventSelect = 7, kGridEventClick = 12, kGridEventBeforePrint = 14;
const char kNoClass[] = "此科目没有定义项目大类，不能进行计划编制！";

// Returns void, which lets the void handlers below write "return Say(...)" to give a message and
// leave in one statement.
void Say(CWnd* w, const char* text) { w->MessageBox(text, "翎澈财务软件", MB_OK | MB_ICONINFORMATION); }

// Tests the connection and the database name before using them, and makes the ledger's database
// the current one. The look-ups in this file go through it first, so they don't depend on which
// database was selected before.
bool SelectSet() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

// Reads one number. When the database can't be selected the result is 0 with found false, so
// callers must test found and not the value: 0 may also be a real answer, such as a COUNT of no
// rows.
LONG FirstLong(const CString& sql, bool& found)
{
    found = false;
    LONG v = 0;
    if (SelectSet())
        MqCwQueryNumber(g_pDB, sql, v, &found);
    return v;
}

// Builds the three dialog templates of this file in memory. Each of the three constructors calls
// it, because a template has to be registered under its IDD before DoModal creates the window; the
// guard makes later calls return at once.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    using S = CPlanSetupDlg;
    DLGTEMPLATEDATA d;
    d.nID = S::IDD;
    d.cx = 383, d.cy = 213;
    d.lpszCaption = "计划编制";
    d.items = {DlgGroupBox("选择", IDC_STATIC, 4, 30, 110, 178),
               DlgLText("科  目", IDC_STATIC, 10, 46, 30, 10),
               DlgEditText(S::IDC_SUBJECT, 40, 44, 56, 13),
               DlgPushButton("…", S::IDC_PICK_SUBJECT, 98, 44, 12, 13),
               DlgLText("", S::IDC_NAME, 40, 60, 70, 10),
               DlgLText("部  门", S::IDC_DEPT_LABEL, 10, 80, 30, 10),
               DlgEditText(S::IDC_DEPT, 40, 78, 56, 13),
               DlgPushButton("…", S::IDC_PICK_DEPT, 98, 78, 12, 13),
               DlgLText("项  目", S::IDC_ITEM_LABEL, 10, 104, 30, 10),
               DlgEditText(S::IDC_ITEM, 40, 102, 56, 13),
               DlgPushButton("…", S::IDC_PICK_ITEM, 98, 102, 12, 13),
               DlgDefPushButton("确定", IDOK, 34, 180, 50, 16),
               DlgGroupBox("", S::IDC_HOLDER, 118, 30, 261, 178),
               DlgControl("", S::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 121, 38, 255, 166)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);

    using G = CPlanGenerateDlg;
    // The two radio groups are split by WS_GROUP on their first button: scope runs from IDC_ALL to
    // IDC_CURRENT, basis from IDC_FACT to IDC_LAST. Without the second WS_GROUP, choosing a basis
    // would clear the scope.
    DLGTEMPLATEDATA g;
    g.nID = G::IDD;
    g.cx = 228, g.cy = 119;
    g.lpszCaption = "自动编制计划";
    g.items = {DlgGroupBox("编制范围", IDC_STATIC, 6, 6, 100, 50),
               DlgAutoRadio("所有科目", G::IDC_ALL, 14, 20, 80, 10, WS_GROUP | WS_TABSTOP),
               DlgAutoRadio("当前科目", G::IDC_CURRENT, 14, 36, 80, 10),
               DlgGroupBox("编制依据", IDC_STATIC, 112, 6, 110, 50),
               DlgAutoRadio("按上年实际数", G::IDC_FACT, 120, 20, 90, 10, WS_GROUP | WS_TABSTOP),
               DlgAutoRadio("按上年计划数", G::IDC_LAST, 120, 36, 90, 10),
               DlgLText("比例数(%)", IDC_STATIC, 14, 68, 44, 10),
               DlgEditText(G::IDC_PERCENT, 60, 66, 40, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
               DlgControl("", G::IDC_SPIN, UPDOWN_CLASS,
                          UDS_WRAP | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | WS_VISIBLE, 100,
                          66, 10, 13),
               DlgDefPushButton("确定", IDOK, 110, 96, 50, 16),
               DlgPushButton("取消", IDCANCEL, 168, 96, 50, 16)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), g);

    // The list has a template of its own here and is filled in CPlanSubjectListDlg::OnInitDialog,
    // which closes the dialog again when there is nothing to show.
    DLGTEMPLATEDATA l;
    l.nID = CPlanSubjectListDlg::IDD;
    l.cx = 180, l.cy = 160;
    l.lpszCaption = "有计划科目";
    l.items = {DlgListBox(CPlanSubjectListDlg::IDC_LIST, 6, 6, 168, 124, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
               DlgDefPushButton("确定", IDOK, 60, 138, 50, 16), DlgPushButton("取消", IDCANCEL, 120, 138, 50, 16)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), l);
}

}  // namespace

// ---- the plan setup window --------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlanSetupDlg, CMxMiddleDialog)
ON_EN_CHANGE(CPlanSetupDlg::IDC_SUBJECT, OnSubjectChanged)
ON_EN_CHANGE(CPlanSetupDlg::IDC_DEPT, OnDeptChanged)
ON_EN_CHANGE(CPlanSetupDlg::IDC_ITEM, OnItemChanged)
ON_BN_CLICKED(CPlanSetupDlg::IDC_PICK_SUBJECT, OnPickSubject)
ON_BN_CLICKED(CPlanSetupDlg::IDC_PICK_DEPT, OnPickDept)
ON_BN_CLICKED(CPlanSetupDlg::IDC_PICK_ITEM, OnPickItem)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(kCmdGenerate, OnMenuGenerate)
ON_COMMAND(ID_MXCMD_ADD, OnMenuAdd)
ON_COMMAND(ID_MXCMD_QUERY, OnMenuQuery)
ON_COMMAND(kCmdStructure, OnMenuStructure)
ON_COMMAND(ID_MXCMD_HELP, OnMenuHelp)
ON_COMMAND(ID_MXCMD_EXIT, OnMenuExit)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPlanSetupDlg, CMxMiddleDialog)
ON_EVENT(CPlanSetupDlg, CPlanSetupDlg::IDC_GRID, kGridEventEdited, OnGridEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CPlanSetupDlg, CPlanSetupDlg::IDC_GRID, kGridEventSelect, OnSelectCell, VTS_I4 VTS_I4)
ON_EVENT(CPlanSetupDlg, CPlanSetupDlg::IDC_GRID, kGridEventClick, OnSelectCell, VTS_I4 VTS_I4)
ON_EVENT(CPlanSetupDlg, CPlanSetupDlg::IDC_GRID, kGridEventBeforePrint, OnBeforePrintPage,
         VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2)
END_EVENTSINK_MAP()

CPlanSetupDlg::CPlanSetupDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this) { RegisterTemplates(); }
CPlanSetupDlg::~CPlanSetupDlg() = default;

void CPlanSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    // Ties m_grid to the ActiveX control of the template. Until this has run m_grid has no window,
    // so grid calls belong after the base class's OnInitDialog.
    DDX_Control(pDX, IDC_GRID, m_grid);
}

BOOL CPlanSetupDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    // A pair of zeros stands between groups of buttons. The 12 passed to DrawAToolBar counts those
    // pairs too and must be changed with the array.
    CToolBarInfo bar[] = {{307, ID_MXCMD_PRINT}, {306, ID_MXCMD_PREVIEW}, {305, ID_MXCMD_EXPORT}, {0, 0}, {963, kCmdGenerate}, {0, 0}, {304, ID_MXCMD_ADD}, {308, ID_MXCMD_QUERY}, {320, kCmdStructure}, {0, 0}, {300, ID_MXCMD_HELP}, {301, ID_MXCMD_EXIT}};
    DrawAToolBar(bar, 12);
    HEADITEM head[] = {{"日期", 70, 0}, {"上年实际数", 90, 8}, {"上年计划数", 90, 8}, {"计划数", 90, 8}};
    CMxGridControl::SetGridHeader(&m_grid, head, 4, 30);
    m_grid.SetColCount(4);
    // The grid starts read-only. OnSelectCell opens it for a single column, and then only once
    // OnOK has accepted a line.
    m_grid.SetReadOnly(TRUE);
    // Columns 1 to 3 hold the amounts (last year's actual, last year's plan, this year's plan) and
    // get the same type 8 as in the headings. Column 0 is the month's text and is left out.
    for (LONG c = 1; c < 4; ++c)
        m_grid.SetFieldType(c, 8);
    // No subject has been entered yet, so Resolve fails and this draws just the twelve month
    // labels.
    FillPlanGrid();
    // Locks last as long as the window is open: a subject generated in an earlier run of the same
    // object can be chosen again.
    m_locked.clear();
    EnableRows();
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

LRESULT CPlanSetupDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CProcess sees each message first. One it reports as handled ends here with result 0 and
    // doesn't reach the MFC message map.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

// Greys the department and item rows by the two flags that OnSubjectChanged derives from the
// subject. Code that changes a flag has to call this afterwards, as the flags alone alter nothing
// on screen.
void CPlanSetupDlg::EnableRows()
{
    for (UINT id : {IDC_DEPT_LABEL, IDC_DEPT, IDC_PICK_DEPT})
        GetDlgItem(static_cast<int>(id))->EnableWindow(m_bDeptApplies);
    for (UINT id : {IDC_ITEM_LABEL, IDC_ITEM, IDC_PICK_ITEM})
        GetDlgItem(static_cast<int>(id))->EnableWindow(m_bItemApplies);
}

// Gives the project class of a subject from its ProjCodes row with the lowest lId, so with several
// rows the first one counts. An empty result covers both no row and a failed read; with bTell set,
// either is announced as a missing class.
CString CPlanSetupDlg::ItemClass(LONG lCodeId, bool bTell)
{
    CString sql;
    sql.Format("SELECT sItemId FROM ProjCodes WHERE lCodeId = %d ORDER BY lId", static_cast<int>(lCodeId));
    std::string text;
    if (SelectSet())
        MqCwQueryText(g_pDB, sql, text);
    const CString code = text.c_str();
    if (code.IsEmpty() && bTell)
        Say(this, kNoClass);
    return code;
}

// Turns the three texts into ids, using the current flags to decide which are needed. For a
// subject with a department but no items, lItemId and strItemClass keep the defaults of a new
// CPlanLine. After false the line may be half filled and must not be used. The change handlers and
// FillPlanGrid pass bTell false, since they run while the user is still typing.
bool CPlanSetupDlg::Resolve(CPlanLine& line, bool bTell)
{
    line = CPlanLine();
    const _CodeInfo* code = CGetData::GetCODEINFOByCode(m_strCode);
    // Plans are kept on leaf subjects, so a subject with others below it doesn't resolve even
    // though its code exists.
    if (!code || !code->bEnd)
        return false;
    line.lCodeId = code->lId;
    bool found = false;
    if (m_bDeptApplies) {
        if (m_strDept.IsEmpty())
            return false;
        // The name is typed text and has to go through SQLQuote; an apostrophe in it would
        // otherwise end the literal early.
        line.lDeptId = FirstLong("SELECT lId FROM Dept WHERE sDeptName = " + CMqCwDB::SQLQuote(m_strDept), found);
        if (!found)
            return false;
    }
    if (m_bItemApplies) {
        if (m_strItem.IsEmpty())
            return false;
        line.strItemClass = ItemClass(line.lCodeId, bTell);
        // An item lives in the table of its class, so the class must be known before the name can
        // be looked up. An empty table name means there is nothing to query, and the method stops
        // before building a statement with no table in it.
        const CString table = PlanItemTable(*g_pDB, line.strItemClass);
        if (table.IsEmpty()) {
            // With an empty class ItemClass has already spoken, so this message is kept for a
            // class that has a code but no table. The user gets one message, not two.
            if (bTell && !line.strItemClass.IsEmpty())
                Say(this, "请先设置该项目大类的项目目录");
            return false;
        }
        line.lItemId = FirstLong("SELECT lId FROM " + table + " WHERE Field1 = " + CMqCwDB::SQLQuote(m_strItem), found);
        if (!found) {
            if (bTell)
                Say(this, "非法的项目");
            return false;
        }
    }
    return true;
}

// Redraws the grid from what is stored for the current texts, not from what the cells held before.
// It never gives a message: when the line doesn't resolve or can't be read, the month labels stay
// with no amounts beside them. That lets it serve both as the display after a change and as the
// way back after a refused edit.
void CPlanSetupDlg::FillPlanGrid()
{
    // The rows made anew: a money cell given "" would show 0.00.
    m_grid.SetRowCount(0);
    m_grid.SetRowCount(12);
    for (int m = 1; m <= 12; ++m) {
        CString t;
        // Labels carry the year of the login date: with a login in 2024, row 2 is month 3 and
        // reads "2024.03".
        t.Format("%4d.%02d", static_cast<int>(g_tmLogonTime.wYear), m);
        m_grid.SetCellText(m - 1, 0, t);
    }
    CPlanLine line;
    if (!Resolve(line, false))
        return;
    // The array is indexed from 0, as the grid's rows are, so months[0] is January and goes to row
    // 0.
    CPlanMonth months[12];
    if (!ReadPlanLine(*g_pDB, line, months))
        return;
    for (LONG m = 0; m < 12; ++m) {
        SetMoneyCell(m_grid, m, 1, months[m].mFact);
        SetMoneyCell(m_grid, m, 2, months[m].mLast);
        SetMoneyCell(m_grid, m, 3, months[m].mPlan);
    }
}

// Runs on each change of the subject text, including changes made by SetDlgItemText from the other
// handlers. It derives the two flags from the subject's auxiliary kinds; Resolve, OnOK and the
// generation dialog rely on them.
void CPlanSetupDlg::OnSubjectChanged()
{
    // Any change of the subject takes back the right to edit, because m_line still names the line
    // confirmed before and an edit would be stored there.
    m_bEditable = false;
    GetDlgItemText(IDC_SUBJECT, m_strCode);
    const _CodeInfo* code = m_strCode.IsEmpty() ? nullptr : CGetData::GetCODEINFOByCode(m_strCode);
    m_bDeptApplies = code && AuxHasKind(code->sAssBook, EAuxKind::Dept);
    m_bItemApplies = code && AuxHasKind(code->sAssBook, EAuxKind::Project);
    SetDlgItemText(IDC_NAME, code ? code->sCodeName : "");
    GetDlgItem(IDC_NAME)->ShowWindow(code ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDOK)->EnableWindow(code != nullptr);
    // A department left over from the former subject is removed when the new one keeps none, so it
    // can't show up in the printed heading or be handed to the generation dialog.
    if (!m_bDeptApplies && !m_strDept.IsEmpty()) {
        m_strDept.Empty();
        SetDlgItemText(IDC_DEPT, "");
    }
    if (!m_bItemApplies && !m_strItem.IsEmpty()) {
        m_strItem.Empty();
        SetDlgItemText(IDC_ITEM, "");
    }
    EnableRows();
    if (code)
        FillPlanGrid();
}

void CPlanSetupDlg::OnDeptChanged()
{
    m_bEditable = false;
    GetDlgItemText(IDC_DEPT, m_strDept);
    bool found = false;
    // FirstLong is called for found alone; the id itself is looked up again by Resolve. An empty
    // text skips the query and counts as not found.
    if (!m_strDept.IsEmpty())
        FirstLong("SELECT lId FROM Dept WHERE sDeptName = " + CMqCwDB::SQLQuote(m_strDept), found);
    GetDlgItem(IDOK)->EnableWindow(found);
    if (found)
        FillPlanGrid();
}

void CPlanSetupDlg::OnItemChanged()
{
    m_bEditable = false;
    GetDlgItemText(IDC_ITEM, m_strItem);
    // OK is switched off first and comes back only if the whole line resolves, so the early
    // returns below leave it off.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    const _CodeInfo* code = CGetData::GetCODEINFOByCode(m_strCode);
    if (m_strItem.IsEmpty() || !code)
        return;
    CPlanLine line;
    // Resolve checks the department as well, so on a subject that keeps both, a valid item with no
    // department yet doesn't enable OK here.
    if (Resolve(line, false)) {
        GetDlgItem(IDOK)->EnableWindow(TRUE);
        FillPlanGrid();
    }
}

void CPlanSetupDlg::OnPickSubject()
{
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_SUBJECT, dlg.m_strCode);
    // Also runs after a cancelled choice. The text is then the same, but m_bEditable is dropped
    // and the line has to be confirmed again before it can be edited.
    OnSubjectChanged();
}

void CPlanSetupDlg::OnPickDept()
{
    CDeptReferenceDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    SetDlgItemText(IDC_DEPT, dlg.m_strDeptName);
    // A picked department makes a different line, so both marks fall: the grid can't be edited and
    // generation for the current subject is refused until OK is pressed again.
    m_bConfirmed = m_bEditable = false;
    GetDlgItem(IDOK)->EnableWindow(TRUE);
}

void CPlanSetupDlg::OnPickItem()
{
    const _CodeInfo* code = CGetData::GetCODEINFOByCode(m_strCode);
    // The class decides which items the reference dialog offers. An unknown subject gives an empty
    // class and ends quietly; a known subject without a class gets the message from ItemClass.
    const CString cls = code ? ItemClass(code->lId, true) : CString();
    if (cls.IsEmpty())
        return;
    CProjectReferenceDlg dlg(cls, this);
    if (dlg.DoModal() != IDOK)
        return;
    SetDlgItemText(IDC_ITEM, dlg.m_strItemName);
    m_bConfirmed = m_bEditable = false;
    GetDlgItem(IDOK)->EnableWindow(TRUE);
}

// 确定: the line is checked and shown, and may be edited.
void CPlanSetupDlg::OnOK()
{
    // The texts are read again from the controls, so the checks below judge what is on screen at
    // this moment.
    GetDlgItemText(IDC_SUBJECT, m_strCode);
    GetDlgItemText(IDC_DEPT, m_strDept);
    GetDlgItemText(IDC_ITEM, m_strItem);
    // Records that OK was pressed, not that the line passed: it is set before the checks. Whether
    // the line resolves reaches the generation dialog separately, as bLineResolved.
    m_bConfirmed = true;
    if (m_strCode.IsEmpty())
        return Say(this, "请先输入科目");
    // Subjects generated singly in this window are refused here, so their new plans can't be
    // opened for editing until the window is opened again.
    if (std::find(m_locked.begin(), m_locked.end(), m_strCode) != m_locked.end())
        return Say(this, "科目被锁定,不能使用!");
    const _CodeInfo* code = CGetData::GetCODEINFOByCode(m_strCode);
    if (!code)
        return Say(this, "没有该科目，请重新输入。");
    if (!code->bEnd)
        return Say(this, "请输入末级科目");
    if (m_bDeptApplies && m_strDept.IsEmpty())
        return Say(this, "请先输入部门");
    if (m_bItemApplies && m_strItem.IsEmpty())
        return Say(this, "请先输入项目");
    CPlanLine line;
    // The checks above ensure that a leaf subject and the required texts are present, so what can
    // still fail is a name that isn't on file, a class without a table or a failed read.
    if (!Resolve(line, true)) {
        // The department is looked up once more to learn which part failed. A department that
        // exists is kept, so the user has to enter just the item again.
        if (m_bDeptApplies) {
            bool found = false;
            FirstLong("SELECT lId FROM Dept WHERE sDeptName = " + CMqCwDB::SQLQuote(m_strDept), found);
            if (!found)
                SetDlgItemText(IDC_DEPT, "");
        }
        if (m_bItemApplies)
            SetDlgItemText(IDC_ITEM, "");
        return;
    }
    // m_line is the key OnGridEdited stores under. It changes here alone, after a full check, so a
    // failed confirmation leaves the former key in place.
    m_line = line;
    FillPlanGrid();
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    // Set last, as the change handlers that run whenever a text is set would turn it off again.
    m_bEditable = true;
}

void CPlanSetupDlg::OnCancel() { EndDialog(IDCANCEL); }
void CPlanSetupDlg::OnMenuExit() { EndDialog(IDCANCEL); }

// Column 3, this year's plan, opens for typing when a line is confirmed; moving to another column
// closes the grid again. The state belongs to the whole grid, so it must be set anew with each
// selection.
void CPlanSetupDlg::OnSelectCell(LONG, LONG lCol) { m_grid.SetReadOnly(lCol == 3 && m_bEditable ? FALSE : TRUE); }

// Stores one month as soon as its cell is left: row 0 is saved as month 1, row 11 as month 12. The
// guard repeats the test for column and m_bEditable, so an event that arrives after the line was
// changed stores nothing.
void CPlanSetupDlg::OnGridEdited(LONG lRow, LONG lCol, BSTR)
{
    if (lCol != 3 || lRow < 0 || lRow > 11 || !m_bEditable)
        return;
    CURRENCY v{};
    // The amount is taken from the cell's own text, not from the event's argument. Text that isn't
    // a number is thrown away by redrawing the stored values.
    if (!mx::MoneyFromText(m_grid.GetCellText(lRow, 3), v)) {
        Say(this, "计划数必须是数字");
        FillPlanGrid();
        return;
    }
    CString error;
    if (!SavePlanMonth(*g_pDB, m_line, static_cast<int>(lRow) + 1, v, error)) {
        Say(this, error);
        FillPlanGrid();  // what is stored, so an unsaved plan never looks saved
    }
}

void CPlanSetupDlg::OnMenuGenerate()
{
    GetDlgItemText(IDC_SUBJECT, m_strCode);
    GetDlgItemText(IDC_DEPT, m_strDept);
    GetDlgItemText(IDC_ITEM, m_strItem);
    CPlanLine line;
    // The result is passed on and not acted on here, because generation for all subjects needs no
    // resolved line. The dialog looks at it only for the current subject.
    const bool resolved = Resolve(line, false);
    // The dialog gets copies of the settings, so cancelling it leaves this window's percentage,
    // scope and basis as they were.
    CPlanGenerateDlg dlg(m_strCode, m_bDeptApplies, m_strDept, m_bItemApplies, m_strItem, m_bConfirmed, m_strPercent,
                         m_nScope, m_nBasis, line, resolved, this);
    // Must come after the dialog object has been built, since its constructor takes the value of
    // m_bConfirmed. Cleared any earlier, the current subject would be refused each time.
    m_bConfirmed = m_bEditable = false;
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    if (dlg.DoModal() != IDOK)
        return;
    m_strPercent = dlg.m_strPercent;
    m_nScope = dlg.m_nScope;
    m_nBasis = dlg.m_nBasis;
    // Scope 1 is the current subject, whose code is locked once; a run for all subjects locks
    // none.
    if (m_nScope == 1 && std::find(m_locked.begin(), m_locked.end(), m_strCode) == m_locked.end())
        m_locked.push_back(m_strCode);
    FillPlanGrid();
    m_bEditable = false;
}

void CPlanSetupDlg::OnMenuAdd()
{
    // Emptying the subject below also runs OnSubjectChanged, which finds no subject, clears both
    // flags and removes a department still standing.
    m_strClass.Empty();
    SetDlgItemText(IDC_ITEM, "");
    SetDlgItemText(IDC_SUBJECT, "");
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    m_bDeptApplies = m_bItemApplies = false;
    EnableRows();
    GetDlgItem(IDC_NAME)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_SUBJECT)->SetFocus();
}

void CPlanSetupDlg::OnMenuQuery()
{
    SetDlgItemText(IDC_SUBJECT, "");
    CPlanSubjectListDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // The list's entries read "code name", so the code is cut off the front before it goes into
    // the subject box. Setting that text runs OnSubjectChanged, which gives FillPlanGrid its
    // subject.
    CString code;
    CGetData::GetCode_Separator(dlg.m_strValue, code);
    SetDlgItemText(IDC_SUBJECT, code);
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    m_bConfirmed = m_bEditable = false;
    FillPlanGrid();
}

void CPlanSetupDlg::OnMenuStructure()
{
    m_bEditable = false;
    bool found = false;
    FirstLong("SELECT COUNT(*) FROM Plan WHERE mPPlan > 0", found);
    // The first call above tells whether the count could be read at all, the second gives its
    // value. A failed read and a count of 0 both end in the message that there is no report.
    if (!found || FirstLong("SELECT COUNT(*) FROM Plan WHERE mPPlan > 0", found) == 0) {
        Say(this, "无《计划编制报告》");
        return;
    }
    CPlanSetupResultDlg report(nullptr);
    report.DoModal();
}

// Builds the left heading from the parts that are filled in, a line for each, then prints (0) or
// previews (1). The month column is fixed for the length of the call and released afterwards, so
// the grid on screen is as before.
void CPlanSetupDlg::Print(int nPreview)
{
    CString left;
    if (!m_strCode.IsEmpty())
        left.Format("科目：%s", m_strCode.GetString());
    if (!m_strDept.IsEmpty())
        left += "\n部门：" + m_strDept;
    if (!m_strItem.IsEmpty())
        left += "\n项目：" + m_strItem;
    m_grid.SetPrintLandscape(FALSE);
    m_grid.SetFixedColCount(1);
    CMxGridControl::PrintOrPreview(&m_grid, "计划编制报告", "", left, "", nPreview);
    m_grid.SetFixedColCount(0);
}

void CPlanSetupDlg::OnMenuPrint() { Print(0); }
void CPlanSetupDlg::OnMenuPreview() { Print(1); }
void CPlanSetupDlg::OnMenuOutput()
{
    CGridToFile out(&m_grid, this);
    out.CreateFileA();
}
void CPlanSetupDlg::OnMenuHelp() { SendMessage(WM_COMMAND, 57670); }
void CPlanSetupDlg::OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT) { CMxGridControl::BeforePrintGrid(&m_grid); }

// ---- generation ------------------------------------------------------------------

CPlanGenerateDlg::CPlanGenerateDlg(const CString& strCode, bool bDeptApplies, const CString& strDept, bool bItemApplies,
                                   const CString& strItem, bool bConfirmed, const CString& strPercent, int nScope,
                                   int nBasis, const CPlanLine& line, bool bLineResolved, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_strCode(strCode), m_strDept(strDept), m_strItem(strItem),
      m_strPercent(strPercent), m_bDeptApplies(bDeptApplies), m_bItemApplies(bItemApplies), m_bConfirmed(bConfirmed),
      m_nScope(nScope), m_nBasis(nBasis), m_line(line), m_bLineResolved(bLineResolved)
{
    RegisterTemplates();
}

BOOL CPlanGenerateDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    SetWindowText("自动编制计划");
    CheckRadioButton(IDC_ALL, IDC_CURRENT, m_nScope == 0 ? IDC_ALL : IDC_CURRENT);
    CheckRadioButton(IDC_FACT, IDC_LAST, m_nBasis == 0 ? IDC_FACT : IDC_LAST);
    SetDlgItemText(IDC_PERCENT, m_strPercent);
    if (CWnd* spin = GetDlgItem(IDC_SPIN)) {
        // The spin control has no UDS_AUTOBUDDY, so its edit box must be named by hand. The range
        // goes in before the position because a position outside the current range is cut to it.
        spin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(IDC_PERCENT)->m_hWnd), 0);
        spin->SendMessage(UDM_SETRANGE32, 5, 200);
        int p = 0;
        spin->SendMessage(UDM_SETPOS32, 0, ParsePlanPercent(m_strPercent, p) ? p : 100);
        // Setting the position makes UDS_SETBUDDYINT write the number into the edit box. The text
        // is put back so that the user sees the former entry, even one that didn't parse and left
        // the arrows at 100.
        SetDlgItemText(IDC_PERCENT, m_strPercent);
    }
    return TRUE;
}

void CPlanGenerateDlg::OnCancel() { EndDialog(IDCANCEL); }

// Checks the percentage, then takes one of two paths. For all subjects, a problem leaves the
// dialog open to choose again. For the current subject, a missing or unconfirmed line closes it
// with IDCANCEL, as that can be put right only in the setup window.
void CPlanGenerateDlg::OnOK()
{
    GetDlgItemText(IDC_PERCENT, m_strPercent);
    m_nScope = IsDlgButtonChecked(IDC_ALL) ? 0 : 1;
    m_nBasis = IsDlgButtonChecked(IDC_FACT) ? 0 : 1;
    int percent = 0;
    if (!ParsePlanPercent(m_strPercent, percent)) {
        Say(this, kPlanPercentRefused);
        return;
    }
    const EPlanBasis basis = m_nBasis == 0 ? EPlanBasis::LastYearActual : EPlanBasis::LastYearPlan;
    CString error;
    if (m_nScope == 0) {
        bool has = false;
        // A failed read is treated like having no figures to start from: both stop before anything
        // is written.
        if (!HasPlanBasis(*g_pDB, basis, has) || !has) {
            Say(this, m_nBasis == 1 ? "所有科目均无上年计划数，不能根据此自动编制计划!"
                                    : "所有科目均无上年实际数，不能根据此自动编制计划!");
            return;
        }
        // No doesn't cancel the run. Generation goes ahead either way, and the answer is passed on
        // as the update argument.
        const bool update = MessageBox("对所有科目进行自动编制会改动手动添加的部分科目的计划，确实要这样做吗？",
                                       "翎澈财务软件", MB_YESNO | MB_ICONINFORMATION) == IDYES;
        if (!GenerateAllPlans(*g_pDB, basis, percent, update, error)) {
            Say(this, error);
            return;
        }
        EndDialog(IDOK);
        return;
    }
    if (m_strCode.IsEmpty()) {
        Say(this, "请先显示出需\"自动编制\"的计划内容");
        EndDialog(IDCANCEL);
        return;
    }
    if (!m_bConfirmed) {
        Say(this, "请按\"确定\"键后,再进行\"自动编制\"");
        EndDialog(IDCANCEL);
        return;
    }
    if ((m_bDeptApplies && m_strDept.IsEmpty()) || (m_bItemApplies && m_strItem.IsEmpty())) {
        Say(this, m_bDeptApplies && m_strDept.IsEmpty() ? "请先输入部门" : "请先输入项目");
        Say(this, "没有可编制的数据");
        EndDialog(IDCANCEL);
        return;
    }
    if (!m_bLineResolved) {
        EndDialog(IDCANCEL);
        return;
    }
    int rows = 0;
    if (!GeneratePlanLine(*g_pDB, m_line, basis, percent, rows, error)) {
        Say(this, error);
        return;
    }
    // No rows is not an error: the store call succeeded but last year had nothing to work from.
    // The dialog says so in words that fit the subject's kinds and still closes with IDOK.
    if (rows == 0)
        Say(this, m_bDeptApplies && m_bItemApplies ? "与当前项目和部门相关的当前科目上年无计划，不能自动编制!"
                  : m_bDeptApplies                 ? "与当前部门相关的当前科目上年无计划，不能自动编制!"
                  : m_bItemApplies                 ? "与当前项目相关的当前科目上年无计划，不能自动编制!"
                                                   : "此科目上年无计划，不能自动编制!");
    EndDialog(IDOK);
}

// ---- the subjects with plans -------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlanSubjectListDlg, CMxQueryDialog)
ON_WM_HELPINFO()
ON_LBN_DBLCLK(CPlanSubjectListDlg::IDC_LIST, OnDblClk)
END_MESSAGE_MAP()

CPlanSubjectListDlg::CPlanSubjectListDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

BOOL CPlanSubjectListDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    std::vector<std::string> ids;
    if (SelectSet())
        MqCwQueryColumn(g_pDB, "SELECT DISTINCT lCodeId FROM Plan WHERE lCodeId > 0 AND mPPlan > 0 ORDER BY lCodeId", ids);
    // Ids whose subject is no longer known are passed over, so the list can be shorter than the
    // query's result, or empty.
    for (const std::string& id : ids)
        if (const _CodeInfo* code = CGetData::GetCODEINFOByID(std::atol(id.c_str()))) {
            CString t;
            t.Format("%s %s", code->sCode, code->sCodeName);
            list->AddString(t);
        }
    if (list->GetCount() <= 0) {
        Say(this, "没有查到符合要求的科目。");
        // Ending the dialog during its own initialisation makes DoModal return IDCANCEL, which
        // OnMenuQuery takes as no choice.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    list->SetCurSel(0);
    list->GetText(0, m_strValue);
    list->SetFocus();
    // FALSE tells Windows that the focus was set by hand; TRUE would move it to the first control
    // in tab order.
    return FALSE;
}

void CPlanSubjectListDlg::OnOK()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    // With nothing selected, m_strValue keeps the first entry stored at the start. A double click
    // comes through here too.
    if (list->GetCurSel() >= 0)
        list->GetText(list->GetCurSel(), m_strValue);
    EndDialog(IDOK);
}

// ---- the navigator's runner -------------------------------------------------------

namespace {

// The result is IDOK however the window was closed, as edits are stored one by one and there is
// nothing left to accept or discard.
int RunSetup(const CAssistantWindowCall&)
{
    CPlanSetupDlg dlg(nullptr);
    dlg.DoModal();
    return IDOK;
}
// Built during static initialisation, so the link from the window's kind to RunSetup exists
// without any call from this file.
const CAssistantWindowRegistrar g_setup(AssistantWindow::PlanSetup, &RunSetup);

}  // namespace

}  // namespace mx::assistant
