// The plan execution report windows: their rows of the frame, templates,
// the wizard runs, the fills from PlanReports.h and the drill from a
// department column or a project block into the subject report.
#include "PlanExecution.h"

#include <algorithm>

#include "AuxToolBars.h"
#include "AssistantWindows.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookData.h"
#include "BookWindows.h"
#include "CheckAuth.h"
#include "Dialog.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "PlanStore.h"
#include "UiResource.h"

namespace mx::assistant {

namespace {

using W = AssistantWindow;

// Both block windows' toolbar and message maps share this id. It opens the subject report for the
// current column in the department report and for the current row in the project report.
constexpr UINT kCmdStructure = 50066;
constexpr int kGridEventDblClick = 4;
const char kBoxTitle[] = "翎澈财务软件";

constexpr const auto& kSubjectBar = kAuxQueryBar;
// The entry count is passed by hand as the 9 in kBranchRow and kProjectRow, and the separators {0,
// 0} count too. Change that number whenever an entry is added or removed here.
const CToolBarInfo kBlockBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {320, kCmdStructure},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// The bar travels as a bare pointer, so n has to equal the number of its entries. The other fields
// are the same for every plan execution window.
constexpr CBookRow BookRow(const char* caption, UINT nTemplate, ERight right, const CToolBarInfo* bar, int n)
{
    return CBookRow{caption, nTemplate, right, bar, n, nullptr, 0, 0, 8001, 0, true, nullptr, 0};
}

const CAuxLabel kPeriodLabel[] = {{1011}};
constexpr CAuxLedgerRow Row(const char* caption, UINT nTemplate, ERight right, const CToolBarInfo* bar, int n,
                            const char* title, LONG fixed, bool landscape)
{
    return CAuxLedgerRow{BookRow(caption, nTemplate, right, bar, n),
                         192,
                         kPeriodLabel,
                         1,
                         1010,
                         title,
                         fixed,
                         landscape,
                         nullptr,
                         nullptr,
                         0,
                         nullptr,
                         0,
                         W::PlanSubject,
                         right};
}

// The index is m_nMode: 0 lists subjects for the whole set, 1 narrows them to one department and 2
// to one project item. All three share template 579, so OnLedgerInit hides or renames the controls
// a mode does not need.
const CAuxLedgerRow kSubjectRows[3] = {
    Row("科目计划执行报告", 579, ERight::AccountPlanReport, kSubjectBar, 8, "科目计划执行报告", 2, true),
    Row("部门计划执行报告(B)", 579, ERight::DeptPlanReport, kSubjectBar, 8, "部门计划执行报告", 2, true),
    Row("项目计划执行报告(B)", 579, ERight::ProjectPlanReport, kSubjectBar, 8, "项目计划执行报告", 2, true),
};
const CAuxLedgerRow kBranchRow =
    Row("部门计划执行报告(A)", 580, ERight::DeptPlanReport, kBlockBar, 9, "部门计划执行报告", 2, false);
const CAuxLedgerRow kProjectRow =
    Row("项目计划执行报告(A)", 581, ERight::ProjectPlanReport, kBlockBar, 9, "项目计划执行报告", 4, false);

const CBlockKeyColumn kCodeKeys[] = {{"科目编码", 80}, {"科目名称", 80}};
const CBlockKeyColumn kProductKey[] = {{"产品名称", 150}};
// Two key columns, then a label column 60 wide and a direction column 30 wide. The four execution
// labels give the rows their names, and each sub-column is 100 wide.
const CBlockLayout kBranchLayout{kCodeKeys, 2, 60, 30, false, kExecutionLabels, 4, 100};
// The zero direction width means this layout has no direction column, unlike the branch layout, so
// its groups start further left. Use BlockGroupColumn to find a group rather than a fixed column
// number.
const CBlockLayout kProjectLayout{kProductKey, 1, 80, 0, false, kExecutionLabels, 4, 100};

void RegisterTemplates()
{
    // The constructors of every window and of the query dialog call this function, so it is
    // entered many times. The templates are added only on the call where FirstCall answers true.
    if (!mx::FirstCall([] {}))
        return;
    const CAuxTemplateCombo combo[] = {{CPlanSubjectResultDlg::IDC_COMBO, 60, 74, 150}};
    const CAuxTemplateLabel subjectLabels[] = {
        {8070, "部    门:", 20, 76}, {1011, "", 260, 64}, {1010, "科目计划执行报告", 180, 36}};
    // 8070 and the combo serve the department and product modes only. 1010 is the title and 1011
    // the period, whose text comes from LabelText.
    RegisterLedgerTemplate(579, "科目计划执行报告", combo, 1, subjectLabels, 3);
    const CAuxTemplateLabel branchLabels[] = {{1011, "", 220, 64}, {1010, "部门计划执行报告", 180, 36}};
    RegisterLedgerTemplate(580, "部门计划执行报告", nullptr, 0, branchLabels, 2);
    const CAuxTemplateLabel projectLabels[] = {{1011, "", 220, 64}, {1010, "项目计划执行报告", 180, 36}};
    RegisterLedgerTemplate(581, "项目计划执行报告", nullptr, 0, projectLabels, 2);

    using Q = CPlanSubjectQueryDlg;
    // The button ids 2013, 2011, 8351 and 8054 are repeated in the dialog's message map and must
    // change together with it. Neither lists nor combos have a sort style, so entries stay in the
    // order they are added, and LBS_NOTIFY is what lets a double click reach the dialog.
    DLGTEMPLATEDATA d;
    d.nID = Q::IDD;
    d.cx = 361, d.cy = 211;
    d.lpszCaption = "科目计划执行报告条件";
    d.items = {DlgLText("月份范围:", IDC_STATIC, 10, 12, 40, 10),
               DlgComboBox(Q::IDC_START, 52, 10, 60, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
               DlgLText("至", IDC_STATIC, 118, 12, 10, 10),
               DlgComboBox(Q::IDC_END, 132, 10, 60, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
               DlgLText("表头名称:", IDC_STATIC, 200, 12, 40, 10),
               DlgEditText(Q::IDC_NAME, 242, 10, 110, 13),
               DlgGroupBox("选择科目", IDC_STATIC, 6, 30, 348, 150),
               DlgListBox(Q::IDC_AVAILABLE, 12, 42, 150, 132, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
               DlgPushButton(">", 2013, 166, 60, 26, 14),
               DlgPushButton(">>", 2011, 166, 82, 26, 14),
               DlgPushButton("<", 8351, 166, 104, 26, 14),
               DlgPushButton("<<", 8054, 166, 126, 26, 14),
               DlgListBox(Q::IDC_CHOSEN, 198, 42, 150, 132, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
               DlgDefPushButton("确定", IDOK, 240, 188, 50, 16),
               DlgPushButton("取消", IDCANCEL, 300, 188, 50, 16)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// Every read in these reports goes through this first, so the queries run against the current
// account set. It is false when there is no connection or no set name, and callers may use g_pDB
// only after it was true.
bool SelectSet() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

// The year is the one of the logon date, so a range cannot leave that year. Month 3 with a logon
// in 2024 gives "2024.03".
CString MonthText(int m)
{
    CString t;
    t.Format("%04d.%02d", static_cast<int>(g_tmLogonTime.wYear), m);
    return t;
}

// The chosen subjects found on the chart; the gone ones named.
std::vector<CPlanSubject> Resolve(const std::vector<CString>& entries, std::vector<CString>& missing, bool& ok)
{
    std::vector<CPlanSubject> out;
    // A subject that is gone lands in missing. When the set cannot be selected, missing stays
    // empty, so a lost connection is not reported as deleted subjects.
    ok = SelectSet() && ResolvePlanSubjects(*g_pDB, entries, out, missing);
    return out;
}

void NameMissing(CWnd* w, const std::vector<CString>& missing)
{
    if (missing.empty())
        return;
    CString text = "以下科目已不存在,未列入报告:";
    for (const CString& m : missing)
        text += "\n" + m;
    w->MessageBox(text, kBoxTitle, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// ---- the block window -------------------------------------------------------------

CPlanBlockWindow::CPlanBlockWindow(const CAuxLedgerRow& row, const CBlockLayout& layout, CWnd* pParent)
    : CAuxLedgerWindow(row, pParent), m_layout(layout)
{
    RegisterTemplates();
}

// Rebuilds the whole report from the members the wizard run left behind. Build supplies the table
// and, through Resolve, the names in m_missing, which is why that list is emptied first.
void CPlanBlockWindow::Refresh()
{
    m_missing.clear();
    CBlockTable table;
    if (!Build(table)) {
        BookMessage(this, kNoDatabase);
        // A build that failed half way may have left some blocks. An empty table makes the grid
        // show no figures rather than a partial report.
        table = CBlockTable();
    }
    // The table is kept after the grid is written because the drill into the subject report later
    // maps a clicked row or column back through it.
    m_table = std::move(table);
    WriteBlockTable(m_grid, m_layout, m_table);
    Invalidate();
    // The message box is modal, so it comes last, when the grid already holds the new report.
    NameMissing(this, m_missing);
}

void CPlanBlockWindow::Subtitle(const CString& from, const CString& to)
{
    // The branch and project windows hand this text on as the period of the subject report they
    // open, which uses the same layout, for example "    2024.01-2024.03".
    m_strSubtitle.Format("    %s-%s", from.GetString(), to.GetString());
}

void CPlanBlockWindow::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub = m_strSubtitle;
    strLeft.Empty();
    strRight.Empty();
}

CString CPlanBlockWindow::LabelText(UINT nID) { return nID == 1011 ? m_strSubtitle : CString(); }

// ---- the subject report's conditions -------------------------------------------

BEGIN_MESSAGE_MAP(CPlanSubjectQueryDlg, CBookQueryDialog)
ON_CBN_SELCHANGE(CPlanSubjectQueryDlg::IDC_START, OnStartChanged)
ON_BN_CLICKED(2013, OnOneTo)
ON_BN_CLICKED(2011, OnAllTo)
ON_BN_CLICKED(8351, OnOneBack)
ON_BN_CLICKED(8054, OnAllBack)
ON_LBN_DBLCLK(CPlanSubjectQueryDlg::IDC_AVAILABLE, OnOneTo)
ON_LBN_DBLCLK(CPlanSubjectQueryDlg::IDC_CHOSEN, OnOneBack)
END_MESSAGE_MAP()

CPlanSubjectQueryDlg::CPlanSubjectQueryDlg(CWnd* pParent) : CBookQueryDialog(IDD, pParent) { RegisterTemplates(); }

// Offers only months from nFrom to December, so the end can never lie before the start. The month
// is stored as item data because the index shifts: with nFrom 4, index 0 is April. If nSelect is
// outside the list, nothing was selected in the loop and the first month is taken.
void CPlanSubjectQueryDlg::FillEnd(int nFrom, int nSelect)
{
    m_end.ResetContent();
    for (int m = nFrom; m <= 12; ++m) {
        const int i = m_end.AddString(MonthText(m));
        m_end.SetItemData(i, static_cast<DWORD_PTR>(m));
        if (m == nSelect)
            m_end.SetCurSel(i);
    }
    if (m_end.GetCurSel() < 0)
        m_end.SetCurSel(0);
}

BOOL CPlanSubjectQueryDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    m_start.SubclassDlgItem(IDC_START, this);
    m_end.SubclassDlgItem(IDC_END, this);
    m_available.SubclassDlgItem(IDC_AVAILABLE, this);
    m_listChosen.SubclassDlgItem(IDC_CHOSEN, this);
    SetDlgItemText(IDC_NAME, m_strName);
    const int business = g_tmLogonTime.wMonth >= 1 && g_tmLogonTime.wMonth <= 12 ? g_tmLogonTime.wMonth : 1;
    // Zero means the dialog has not been confirmed yet, and the logon month is proposed. On later
    // runs of the same dialog object the last confirmed months come back.
    const int start = m_nStart ? m_nStart : business;
    for (int m = 1; m <= 12; ++m) {
        const int i = m_start.AddString(MonthText(m));
        m_start.SetItemData(i, static_cast<DWORD_PTR>(m));
        if (m == start)
            m_start.SetCurSel(i);
    }
    FillEnd(start, m_nEnd ? m_nEnd : start);
    // Subjects with plans and their ancestors.
    std::vector<CString> ids;
    std::vector<std::string> read;
    // If the set cannot be selected, read stays empty and the dialog ends below with the message
    // that no subject was found.
    if (SelectSet())
        MqCwQueryColumn(g_pDB, "SELECT DISTINCT lCodeId FROM Plan WHERE lCodeId > 0 AND mPPlan > 0 ORDER BY lCodeId", read);
    for (const std::string& id : read)
        ids.emplace_back(id.c_str());
    std::vector<mx::books::CBookAccount> chart;
    if (!ids.empty() && mx::books::CBookData(g_pDB).Chart(chart)) {
        std::vector<CString> listed;
        // Lists an account once, compared by its full "code name" text. It answers false if the
        // text was already there, which the climb to the ancestors uses as its stop sign.
        auto add = [&](const mx::books::CBookAccount& a) {
            CString t;
            t.Format("%s %s", a.strCode.GetString(), a.strName.GetString());
            if (std::find(listed.begin(), listed.end(), t) != listed.end())
                return false;
            listed.push_back(t);
            m_available.AddString(t);
            return true;
        };
        for (const CString& id : ids) {
            const LONG lId = std::atol(id);
            const auto it = std::find_if(chart.begin(), chart.end(), [&](const auto& a) { return a.lId == lId; });
            // A plan may refer to an account that is no longer on the chart; it has no name to
            // show and is passed over.
            if (it == chart.end())
                continue;
            // The result is ignored on purpose of the climb below: an account may already be
            // listed as the ancestor of an earlier one, and its own ancestors are then found
            // listed as well.
            add(*it);
            const std::string code = it->strCode.GetString();
            // Tries each shorter prefix of the code, longest first, so no fixed level lengths are
            // needed. For 100201 it looks up 10020, 1002, 100, 10 and 1, and adds those that are
            // accounts.
            for (size_t n = code.size() - 1; n > 0; --n) {
                const auto p = std::find_if(chart.begin(), chart.end(),
                                            [&](const auto& a) { return code.compare(0, n, a.strCode.GetString()) == 0 && a.strCode.GetLength() == static_cast<int>(n); });
                // An ancestor that is already listed had its own ancestors added at that time, so
                // the climb can end here. Prefixes that match no account do not end it.
                if (p != chart.end() && !add(*p))
                    break;
            }
        }
    }
    if (m_available.GetCount() <= 0) {
        MessageBox("没有查到符合要求的科目。", kBoxTitle, MB_OK | MB_ICONINFORMATION);
        // DoModal then returns IDCANCEL, so OnCommandQuery changes nothing in the report.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Brings back the subjects of the last confirmed run, in their order. One that no longer has a
    // plan is not in the available list and drops out of the choice.
    for (const CString& c : m_chosen)
        if (m_available.FindStringExact(-1, c) >= 0) {
            m_available.DeleteString(m_available.FindStringExact(-1, c));
            m_listChosen.AddString(c);
        }
    m_available.SetCurSel(0);
    m_available.SetFocus();
    CenterWindow();
    // FALSE tells the dialog manager to leave the focus on the list, where it was just set.
    return FALSE;
}

void CPlanSubjectQueryDlg::OnStartChanged()
{
    const int start = static_cast<int>(m_start.GetItemData(m_start.GetCurSel()));
    // The end month has to be read before FillEnd empties the combo. It is kept where it still
    // fits: start 2 with end 6 stays at 6, while start 5 with end 3 moves the end to 5.
    const int end = m_end.GetCurSel() >= 0 ? static_cast<int>(m_end.GetItemData(m_end.GetCurSel())) : start;
    FillEnd(start, end >= start ? end : start);
}

void CPlanSubjectQueryDlg::OnAllTo() { AddAllItem(&m_available, &m_listChosen); }
void CPlanSubjectQueryDlg::OnOneTo()
{
    // With nothing selected the first entry is taken, so the button works without a click in the
    // list. OnOneBack does the same for the other side.
    if (m_available.GetCurSel() < 0 && m_available.GetCount() > 0)
        m_available.SetCurSel(0);
    AddOneItem(&m_available, &m_listChosen);
}
void CPlanSubjectQueryDlg::OnOneBack()
{
    if (m_listChosen.GetCurSel() < 0 && m_listChosen.GetCount() > 0)
        m_listChosen.SetCurSel(0);
    DelOneItem(&m_available, &m_listChosen);
}
void CPlanSubjectQueryDlg::OnAllBack() { DelAllItem(&m_available, &m_listChosen); }

void CPlanSubjectQueryDlg::OnOK()
{
    // Returning without EndDialog keeps the dialog open for another try.
    if (m_listChosen.GetCount() <= 0) {
        MessageBox("请选择科目", kBoxTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    GetDlgItemText(IDC_NAME, m_strName);
    // The months are read from the item data, not the index, since the end list starts at the
    // chosen start month. The controls must be read here, while the window still exists.
    m_nStart = static_cast<int>(m_start.GetItemData(m_start.GetCurSel()));
    m_nEnd = static_cast<int>(m_end.GetItemData(m_end.GetCurSel()));
    m_start.GetLBText(m_start.GetCurSel(), m_strStart);
    m_end.GetLBText(m_end.GetCurSel(), m_strEnd);
    // The list is rebuilt in the order shown. The window passes it to Resolve, and the next
    // OnInitDialog uses it to restore the choice.
    m_chosen.clear();
    for (int i = 0; i < m_listChosen.GetCount(); ++i) {
        CString t;
        m_listChosen.GetText(i, t);
        m_chosen.push_back(t);
    }
    EndDialog(IDOK);
}

// ---- 科目计划执行报告 -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlanSubjectResultDlg, CAuxLedgerWindow)
ON_WM_HELPINFO()
ON_CBN_SELCHANGE(CPlanSubjectResultDlg::IDC_COMBO, OnComboChanged)
ON_COMMAND(ID_MXCMD_QUERY, OnMenuQueryAgain)
END_MESSAGE_MAP()

const CAuxLedgerRow& CPlanSubjectResultDlg::LedgerRow(int nMode) { return kSubjectRows[nMode < 0 || nMode > 2 ? 0 : nMode]; }

CPlanSubjectResultDlg::CPlanSubjectResultDlg(CWnd* pParent) : CAuxLedgerWindow(kSubjectRows[0], pParent)
{
    RegisterTemplates();
}

CPlanSubjectResultDlg::CPlanSubjectResultDlg(int nMode, const std::vector<CString>& subjects,
                                             const std::vector<CPlanObject>& entries, LONG lSelected, int nFirst,
                                             int nLast, const CString& strName, const CString& strPeriod, CWnd* pParent)
    : CAuxLedgerWindow(LedgerRow(nMode), pParent), m_nMode(nMode), m_subjects(subjects), m_entries(entries),
      m_lSelected(lSelected), m_nFirst(nFirst), m_nLast(nLast), m_strName(strName), m_strPeriod(strPeriod)
{
    RegisterTemplates();
}

CPlanSubjectResultDlg::~CPlanSubjectResultDlg() = default;

// Asks for new conditions and answers TRUE only if they were confirmed. The department and project
// modes get their conditions from the report that opened them and have no query of their own.
BOOL CPlanSubjectResultDlg::OnCommandQuery()
{
    if (m_nMode != 0)
        return FALSE;
    // The dialog object outlives its window, which is how the months, name and subjects chosen
    // last are offered again.
    if (!m_pQuery)
        m_pQuery = std::make_unique<CPlanSubjectQueryDlg>(nullptr);
    if (m_pQuery->DoModal() != IDOK)
        return FALSE;
    m_strName = m_pQuery->m_strName;
    m_strPeriod.Format("    %s-%s", m_pQuery->m_strStart.GetString(), m_pQuery->m_strEnd.GetString());
    m_subjects = m_pQuery->m_chosen;
    m_nFirst = m_pQuery->m_nStart;
    m_nLast = m_pQuery->m_nEnd;
    // The query can run before the report window is created; then only the members are set, as
    // there is no grid to fill.
    if (GetSafeHwnd())
        Refresh();
    return TRUE;
}

void CPlanSubjectResultDlg::OnLedgerInit()
{
    m_combo.SubclassDlgItem(IDC_COMBO, this);
    // The whole-set report has nothing to pick, so the label and combo are hidden. It also returns
    // without a fill, unlike the modal modes below.
    if (m_nMode == 0) {
        GetDlgItem(8070)->ShowWindow(SW_HIDE);
        m_combo.ShowWindow(SW_HIDE);
        return;
    }
    EnableCommand(ID_MXCMD_QUERY, FALSE);
    if (m_nMode == 2)
        SetDlgItemText(8070, "产品名称:");
    // The entries sorted by text with their ids as item data, so the sorted
    // combo and the ids cannot part.
    for (const CPlanObject& e : m_entries) {
        const int i = m_combo.AddString(e.strText);
        m_combo.SetItemData(i, static_cast<DWORD_PTR>(e.lId));
    }
    // The initial entry is found by its id, as its position in the combo may differ from its
    // position in m_entries.
    for (int i = 0; i < m_combo.GetCount(); ++i)
        if (static_cast<LONG>(m_combo.GetItemData(i)) == m_lSelected)
            m_combo.SetCurSel(i);
    // Run modally by the other reports: filled at once.
    Refresh();
}

void CPlanSubjectResultDlg::OnComboChanged()
{
    if (m_combo.GetCurSel() >= 0)
        m_lSelected = static_cast<LONG>(m_combo.GetItemData(m_combo.GetCurSel()));
    Refresh();
}

// Resolves the subjects again on every call, so deleted ones are noticed, then reads the figures
// and rebuilds the grid from nothing.
void CPlanSubjectResultDlg::Refresh()
{
    std::vector<CString> missing;
    bool ok = false;
    const std::vector<CPlanSubject> subjects = Resolve(m_subjects, missing, ok);
    // An unset value means no restriction. At most one of the two is set, and in mode 0 neither
    // is.
    std::optional<LONG> dept, item;
    if (m_nMode == 1)
        dept = m_lSelected;
    if (m_nMode == 2)
        item = m_lSelected;
    SetDlgItemText(1010, LabelText(1010));  // the painted title: the report's name
    m_rows.clear();
    m_total = CSubjectExecutionRow();
    // With no department or product selected, the figures are not read. ok stays true, so the grid
    // then shows the total row alone, as m_total was just reset.
    if (ok && !(m_nMode != 0 && m_combo.GetSafeHwnd() && m_combo.GetCurSel() < 0))
        ok = BuildSubjectExecution(*g_pDB, subjects, dept, item, m_nFirst, m_nLast, m_rows, m_total);
    // The second captions give the arithmetic of the columns: (1) is the actual figure, (2) the
    // plan, the difference is (2)-(1) and the rate (1)/(2)*100. The ten items make up the six
    // columns set below.
    HEADITEM items[] = {{"科目编码", 120, 0}, {"科目名称", 120, 0}, {"完成数", 0, 1}, {"（1）", 120, 8}, {"计划数", 0, 1}, {"（2）", 120, 8}, {"差额", 0, 1}, {"（2）-（1）", 120, 8}, {"完成率", 0, 1}, {"（1）/（2）*100", 120, 8}};
    m_grid.Operate(1);
    // Dropping all columns and rows first clears the old report, so the rows can be appended from
    // zero.
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    m_grid.SetReadOnly(TRUE);
    CMxGridControl::SetGridHeader(&m_grid, items, 10, 30);
    m_grid.SetColCount(6);
    auto row = [&](const CSubjectExecutionRow& r) {
        const LONG n = m_grid.GetRowCount();
        m_grid.SetRowCount(n + 1);
        m_grid.SetCellText(n, 0, r.strCode);
        m_grid.SetCellText(n, 1, r.strName);
        SetMoneyCell(m_grid, n, 2, r.actual);
        SetMoneyCell(m_grid, n, 3, r.plan);
        CURRENCY d;
        // CURRENCY holds ten-thousandths as an integer, so the subtraction is exact. A plan of
        // 100.00 and an actual of 80.50 are 1000000 and 805000, leaving 195000, or 19.50. A
        // negative result means the plan was exceeded.
        d.int64 = r.plan.int64 - r.actual.int64;
        SetMoneyCell(m_grid, n, 4, d);
        // A plan of 0 gives the text "--" instead of a number, so the cell has to be written by
        // kind. With 80.50 of 100.00 the rate is 80.5.
        const CBlockValue rate = CompletionRate(r.actual, r.plan);
        if (rate.kind == CBlockValue::Text)
            m_grid.SetCellText(n, 5, rate.strText);
        else
            m_grid.SetCellNumber(n, 5, rate.dRate);
    };
    // After a failed read only the header remains; a total of zeros would look like a real result.
    if (ok) {
        for (const CSubjectExecutionRow& r : m_rows)
            row(r);
        row(m_total);
    }
    Invalidate();
    NameMissing(this, missing);
}

void CPlanSubjectResultDlg::OnMenuQueryAgain()
{
    if (m_nMode == 0 && OnCommandQuery())
        Invalidate();
}

CString CPlanSubjectResultDlg::LabelText(UINT nID)
{
    if (nID == 1011)
        return m_strPeriod;
    // Only mode 0 shows the name typed in the query dialog; the other two have fixed titles.
    if (nID == 1010)
        return m_nMode == 0 ? m_strName : CString(m_nMode == 1 ? "部门计划执行报告" : "项目计划执行报告");
    return CString();
}

void CPlanSubjectResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub = m_strPeriod;
    strRight.Empty();
    // The entry picked in the combo is printed at the left, since the printed page has no combo to
    // show it.
    CString value;
    if (m_combo.GetSafeHwnd() && m_combo.GetCurSel() >= 0)
        m_combo.GetLBText(m_combo.GetCurSel(), value);
    if (m_nMode == 1)
        strLeft.Format("\n部  门：%s", value.GetString());
    else if (m_nMode == 2)
        strLeft.Format("\n产品名称：%s", value.GetString());
    else
        strLeft.Empty();
}

BOOL CPlanSubjectResultDlg::OnHelpInfo(HELPINFO*)
{
    // Indexed by m_nMode like kSubjectRows, with the same fallback to entry 0 for a mode out of
    // range.
    static const DWORD kTopics[3] = {579, 1580, 1581};
    ::WinHelp(m_hWnd, nullptr, HELP_CONTEXT, kTopics[m_nMode < 0 || m_nMode > 2 ? 0 : m_nMode]);
    return TRUE;
}

// ---- 部门计划执行报告 ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlanBranchResultDlg, CPlanBlockWindow)
ON_COMMAND(ID_MXCMD_QUERY, OnMenuQueryAgain)
ON_COMMAND(kCmdStructure, OnMenuStructure)
ON_COMMAND(ID_MXCMD_EXIT, OnMenuExitWizard)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPlanBranchResultDlg, CPlanBlockWindow)
ON_EVENT(CPlanBranchResultDlg, 8310, kGridEventDblClick, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

const CAuxLedgerRow& CPlanBranchResultDlg::LedgerRow() { return kBranchRow; }

CPlanBranchResultDlg::CPlanBranchResultDlg(CWnd* pParent) : CPlanBlockWindow(kBranchRow, kBranchLayout, pParent) {}
CPlanBranchResultDlg::~CPlanBranchResultDlg() = default;

// Copies the pages' choices into the window only when the wizard was finished. After a cancel the
// members still describe the report on screen, so the drill keeps matching it.
bool CPlanBranchResultDlg::TakeWizard()
{
    if (m_pWizard->DoModal() != ID_WIZFINISH)
        return false;
    m_subjects = m_pWizard->m_page1.m_chosen;
    m_depts = m_pWizard->m_page2.m_chosen;
    m_nFirst = m_pWizard->m_page3.m_nStart;
    m_nLast = m_pWizard->m_page3.m_nEnd;
    Subtitle(m_pWizard->m_page3.m_strStart, m_pWizard->m_page3.m_strEnd);
    return true;
}

BOOL CPlanBranchResultDlg::OnCommandQuery()
{
    if (!m_pWizard)
        m_pWizard = std::make_unique<CPlanMBranchSheet>();
    if (TakeWizard() && GetSafeHwnd())
        Refresh();
    return m_pWizard->m_bFinished ? TRUE : FALSE;
}

void CPlanBranchResultDlg::OnMenuQueryAgain()
{
    if (!m_pWizard)
        return;
    // Reopens the wizard at its third page, where the months are. The sheet object is the same
    // one, so the earlier pages still hold their choices.
    m_pWizard->SetActivePage(2);
    if (TakeWizard())
        Refresh();
}

void CPlanBranchResultDlg::OnMenuExitWizard()
{
    // The next run of the wizard starts at its first page again.
    if (m_pWizard)
        m_pWizard->SetActivePage(0);
    OnCancel();
}

bool CPlanBranchResultDlg::Build(CBlockTable& table)
{
    bool ok = false;
    const std::vector<CPlanSubject> subjects = Resolve(EntryTexts(m_subjects), m_missing, ok);
    std::vector<CPlanObject> depts;
    for (const CWizardEntry& d : m_depts)
        depts.push_back({d.lData, TextBeforeParenthesis(d.strText)});
    // The order of this test matters: ok is true only if SelectSet found g_pDB set, so the pointer
    // is not followed otherwise.
    return ok && BuildBranchPlanTable(*g_pDB, subjects, depts, m_nFirst, m_nLast, table);
}

void CPlanBranchResultDlg::OpenSubjectReport(LONG nCol)
{
    // Group 1 is the first department; the group before it belongs to no single department. From
    // there each grid column stands for one entry of m_depts in order: if group 1 starts at column
    // 6, column 8 is the third department.
    const LONG first = BlockGroupColumn(Layout(), Table(), 1);
    const LONG i = nCol - first;
    if (nCol < first || i >= static_cast<LONG>(m_depts.size())) {
        MessageBox("请将光标移至所查部门的那一列", kBoxTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The subject report of right 20.
    if (!CCheckAuth(ERight::AccountPlanReport, 1, nullptr))
        return;
    // The combo of the subject report shows the full entry text, whereas Build uses only the part
    // before the parenthesis.
    std::vector<CPlanObject> entries;
    for (const CWizardEntry& d : m_depts)
        entries.push_back({d.lData, d.strText});
    CPlanSubjectResultDlg dlg(1, EntryTexts(m_subjects), entries, m_depts[static_cast<size_t>(i)].lData, m_nFirst,
                              m_nLast, "部门计划执行报告", m_strSubtitle, nullptr);
    dlg.DoModal();
}

void CPlanBranchResultDlg::OnMenuStructure() { OpenSubjectReport(m_grid.GetCurrentColumn()); }

void CPlanBranchResultDlg::OnDblClickGrid(LONG, LONG, LONG lCol)
{
    // A double click left of the departments is ignored quietly, whereas the toolbar command
    // answers with a hint for the same column.
    if (lCol >= BlockGroupColumn(Layout(), Table(), 1))
        OpenSubjectReport(lCol);
}

// ---- 项目计划执行报告 ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlanProjectResultDlg, CPlanBlockWindow)
ON_COMMAND(ID_MXCMD_QUERY, OnMenuQueryAgain)
ON_COMMAND(kCmdStructure, OnMenuStructure)
ON_COMMAND(ID_MXCMD_EXIT, OnMenuExitWizard)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPlanProjectResultDlg, CPlanBlockWindow)
ON_EVENT(CPlanProjectResultDlg, 8310, kGridEventDblClick, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

const CAuxLedgerRow& CPlanProjectResultDlg::LedgerRow() { return kProjectRow; }

CPlanProjectResultDlg::CPlanProjectResultDlg(CWnd* pParent) : CPlanBlockWindow(kProjectRow, kProjectLayout, pParent) {}
CPlanProjectResultDlg::~CPlanProjectResultDlg() = default;

// The pages are in a different order from the department wizard: the items come from the first
// page and the subjects from the second. As there, nothing is taken over unless the wizard was
// finished.
bool CPlanProjectResultDlg::TakeWizard()
{
    if (m_pWizard->DoModal() != ID_WIZFINISH)
        return false;
    m_subjects = m_pWizard->m_page2.m_chosen;
    m_items = m_pWizard->m_page1.m_items;
    m_strClass = m_pWizard->m_page1.ClassCode();
    m_strCondition = m_pWizard->m_page1.m_strCondition;
    m_strTitle = m_pWizard->m_page1.m_strTitle;
    m_nFirst = m_pWizard->m_page3.m_nStart;
    m_nLast = m_pWizard->m_page3.m_nEnd;
    Subtitle(m_pWizard->m_page3.m_strStart, m_pWizard->m_page3.m_strEnd);
    return true;
}

BOOL CPlanProjectResultDlg::OnCommandQuery()
{
    if (!m_pWizard)
        m_pWizard = std::make_unique<CPlanMProjectSheet>();
    if (TakeWizard() && GetSafeHwnd())
        Refresh();
    return m_pWizard->m_bFinished ? TRUE : FALSE;
}

void CPlanProjectResultDlg::OnMenuQueryAgain()
{
    if (!m_pWizard)
        return;
    m_pWizard->SetActivePage(2);
    m_pWizard->m_bRefresh = true;
    if (TakeWizard())
        Refresh();
}

void CPlanProjectResultDlg::OnMenuExitWizard()
{
    if (m_pWizard) {
        m_pWizard->SetActivePage(0);
        // OnCommandQuery answers with this flag, so leaving the window clears the mark of the
        // finished run.
        m_pWizard->m_bFinished = 0;
    }
    OnCancel();
}

bool CPlanProjectResultDlg::Build(CBlockTable& table)
{
    bool ok = false;
    const std::vector<CPlanSubject> subjects = Resolve(EntryTexts(m_subjects), m_missing, ok);
    // The code below follows g_pDB, which is known to be set only when ok is true.
    if (!ok)
        return false;
    // m_shown holds the items in the order of their blocks, and OpenSubjectReport uses a block's
    // number as an index into it. It must be refilled whenever the table is rebuilt.
    m_shown.clear();
    if (m_strCondition.IsEmpty()) {
        m_shown = m_items;
    } else {
        // The items the condition selects, over the class's item table only.
        const CString tableName = PlanItemTable(*g_pDB, m_strClass);
        std::vector<LONG> ids;
        std::vector<std::string> read;
        // A class without an item table runs no query; ids then stays empty and the report ends as
        // one with no matching item.
        if (!tableName.IsEmpty())
            MqCwQueryColumn(g_pDB, "SELECT lId FROM " + tableName + " WHERE " + m_strCondition, read);
        for (const std::string& id : read)
            ids.push_back(std::atol(id.c_str()));
        if (ids.empty()) {
            // Selecting no item is a valid result, so true is returned and Refresh does not show
            // the database message.
            table = CBlockTable();
            return true;  // the header alone
        }
        // Walking m_items rather than ids keeps the wizard's order, and an id the wizard did not
        // list is left out.
        for (const CPlanObject& o : m_items)
            if (std::find(ids.begin(), ids.end(), o.lId) != ids.end())
                m_shown.push_back(o);
    }
    return BuildProjectPlanTable(*g_pDB, subjects, m_shown, m_nFirst, m_nLast, table);
}

void CPlanProjectResultDlg::OpenSubjectReport(LONG nRow)
{
    LONG first = 0;
    const int b = BlockOfRow(Table(), nRow, &first);
    // A block past the end of m_shown, such as a total, has no item to open. With four rows to a
    // block, row 9 lies in block 2 and opens the third item.
    if (nRow < 0 || b < 0 || b >= static_cast<int>(m_shown.size())) {
        MessageBox("请先选择一条项目记录!", kBoxTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!CCheckAuth(ERight::AccountPlanReport, 1, nullptr))
        return;
    // The combo gets all of m_items, so the user can switch there to items the condition left out
    // of this report. The clicked item is only the first selection.
    CPlanSubjectResultDlg dlg(2, EntryTexts(m_subjects), m_items, m_shown[static_cast<size_t>(b)].lId, m_nFirst,
                              m_nLast, m_strTitle, m_strSubtitle, nullptr);
    dlg.DoModal();
}

void CPlanProjectResultDlg::OnMenuStructure() { OpenSubjectReport(m_grid.GetCurrentRow()); }
void CPlanProjectResultDlg::OnDblClickGrid(LONG, LONG lRow, LONG) { OpenSubjectReport(lRow); }

// ---- the navigator's runners ----------------------------------------------------

namespace {

// These objects work through their constructors, which run when the module is loaded. Nothing else
// here refers to them, yet each ties a window class to its AssistantWindow value.
const CAuxWindowRegistrar<CPlanSubjectResultDlg> g_subject(W::PlanSubject, EAuxJump::None);
const CAuxWindowRegistrar<CPlanBranchResultDlg> g_branch(W::PlanBranch, EAuxJump::None);
const CAuxWindowRegistrar<CPlanProjectResultDlg> g_project(W::PlanProject, EAuxJump::None);

}  // namespace

}  // namespace mx::assistant
