// The analysis choice window and the table of the nine analyses.
#include "GzAnalysisSelectDlg.h"

#include <cstring>
#include <mutex>

#include "GzAnalysisDeptDlg.h"
#include "GzAnalysisOptionDlg.h"
#include "GzAnalysisRules.h"
#include "GzAnalysisSetupDlgs.h"
#include "GzAnalysisWnd.h"
#include "GzApp.h"
#include "GzDeptAnalyses.h"
#include "GzGlobals.h"
#include "GzGrowthAnalysis.h"
#include "GzGrowthSetupDlg.h"
#include "GzHelpers.h"
#include "GzItemSelectDlg.h"
#include "GzSkinValues.h"
#include "GzWindowTemplates.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxResource.h"
#include "OleVariant.h"
#include "UiResource.h"

namespace {

// Gives each window class a plain function of the same type, so the table can store a pointer to
// it. The window object is created only when that function is called.
template <class W>
INT_PTR OpenAnalysis()
{
    W w;
    return w.DoModal();
}

using S = EGzAnalysisStep;

}  // namespace

// The table drives the whole choice window: its strings, its samples, the setup steps and the
// window opened at the end. An entry's position matters, since the list box, the loaded names and
// descriptions and the samples all use the same index.
const std::vector<GzAnalysisKind>& GzAnalyses()
{
    static const char* const kRange = "XXXX 年 X 月到 X 月";
    static const char* const kRange2 = "XXXX年 X 月到 X 月";
    static const char* const kGrowth = "比上年同期增长额";
    static const char* const kRate = "比上年同期增长率（％）";
    // Each entry needs two string ids of its own. The names use 114 to 120, 122 and 123; 121 is
    // the first entry's description, and the other descriptions run from 124 to 131. The steps
    // listed run from left to right.
    static const std::vector<GzAnalysisKind> kinds = {
        {114,
         "工资项目分析(按部门)",
         121,
         "按部门对工资项目进行全年数据的统计分析。",
         {kRange, "部门：人事部", "", {"项目", "一月", "二月", "月平均", "年合计"}, 1, {{"应发合计"}, {"基本工资"}}, false},
         {S::Depts, S::MoneyItems},
         &OpenAnalysis<CGzItemAnalysisWnd>},
        {115,
         "员工工资汇总表(按月)",
         124,
         "员工工资中，某一工资项目数据的全年汇总分析。",
         {kRange,
          "部门：人事部",
          "分析项目：实发合计",
          {"编号", "姓名", "一月", "二月", "月平均", "年合计"},
          2,
          {{"001", "甲某某"}, {"002", "乙某"}, {"合计"}},
          false},
         {S::StaffSum},
         &OpenAnalysis<CGzStaffSumWnd>},
        {116,
         "各部门各月工资构成分析",
         125,
         "对某一工资项目的各月，不同部门的工资构成情况进行分析。",
         {kRange,
          "分析项目：实发合计",
          "",
          {"部门", "人月", "一月", "二月", "月人均", "年人均"},
          1,
          {{"人事部"}, {"财务部"}, {"合计"}},
          false},
         {S::Depts, S::Option},
         &OpenAnalysis<CGzDeptMonthAnalysisWnd>},
        {117,
         "工资增长情况分析",
         126,
         "对员工工资历年数据进行对比分析，进而了解其增长。",
         {"XXXX 年度",
          "部门：人事部",
          "",
          {"月份", "人月", "上年", "本年", kGrowth, kRate, "上年", "本年", kGrowth, kRate},
          1,
          {{"一月"}, {"二月"}, {"合计"}},
          true},
         {S::Growth},
         &OpenAnalysis<CGzGrowthAnalysisWnd>},
        {118,
         "部门工资项目构成分析",
         127,
         "在指定的分析区间对工资项目数据的部门构成情况进行分析。",
         {kRange2,
          "",
          "",
          {"部门", "人月", "应发合计", "扣款合计", "实发合计", "代扣税"},
          1,
          {{"人事部"}, {"财务部"}, {"合计"}},
          false},
         {S::Months, S::Depts, S::NumItems},
         &OpenAnalysis<CGzDeptItemAnalysisWnd>},
        {119,
         "员工工资项目统计分析",
         128,
         "在指定的分析区间对员工的工资项目数据进行统计分析。",
         {kRange2,
          "部门：人事部",
          "",
          {"编号", "姓名", "应发合计", "扣款合计", "实发合计", "代扣税"},
          2,
          {{"001", "甲某某"}, {"002", "乙某"}, {"合计"}},
          false},
         {S::MonthDept, S::NumItems},
         &OpenAnalysis<CGzStaffItemStatWnd>},
        {120,
         "分类统计表(按项目)",
         129,
         "在指定的分析区间统计整个单位各类人员的工资发放情况。",
         {kRange2,
          "",
          "",
          {"类别", "人月", "应发合计", "扣款合计", "实发合计", "代扣税", "所占比例[%]", "人均实发"},
          1,
          {{"正式员工"}, {"试用员工"}, {"合计"}},
          false},
         {S::Months, S::NumItems},
         &OpenAnalysis<CGzItemClassStatWnd>},
        {122,
         "分类统计表(按部门)",
         130,
         "在指定的分析区间统计各部门下各类人员的工资发放情况。",
         {kRange2,
          "",
          "",
          {"部门", "类别", "人月", "应发合计", "扣款合计", "实发合计", "代扣税"},
          2,
          {{"人事部", "正式员工"}, {"", "试用员工"}, {"财务部", "正式员工"}, {"", "试用员工"}, {"合计"}},
          false},
         {S::Months, S::Depts, S::NumItems},
         &OpenAnalysis<CGzDeptClassStatWnd>},
        {123,
         "分类统计表(按月)",
         131,
         "按月统计整个单位各类人员某一工资项目的发放情况。",
         {"",
          "分析项目：实发合计",
          "",
          {"类别", "人月", "一月", "二月", "月平均", "年合计", "年人均"},
          1,
          {{"正式员工"}, {"试用员工"}, {"合计"}},
          false},
         {S::Option},
         &OpenAnalysis<CGzMonthClassStatWnd>},
    };
    return kinds;
}

namespace {

// Registers the string table and the dialog template once. The strings are taken from GzAnalyses,
// so a new entry there gets its name and description registered without a change here.
void EnsureResources()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        std::vector<mx::StringEntry> strings;
        for (const GzAnalysisKind& k : GzAnalyses()) {
            strings.push_back({k.nNameId, k.lpszName});
            strings.push_back({k.nDescId, k.lpszDesc});
        }
        mx::RegisterStringTable(MX_THIS_MODULE(), strings.data(), strings.size());
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_ANALYSISSELECT;
        t.cx = 340;
        t.cy = 213;
        t.lpszCaption = "工资分析表";
        t.items = {
            DlgLText("请选择分析表(&S)：", -1, 7, 7, 71, 10),
            DlgListBox(IDC_GZ_ANALYSISSELECT_LIST, 7, 21, 107, 110, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgGroupBox("说明", -1, 7, 143, 110, 58),
            DlgLText("", IDC_GZ_ANALYSISSELECT_DESC, 15, 154, 94, 44),
            DlgLText("表样(&T):", -1, 124, 7, 36, 8),
            DlgControl("", IDC_GZ_ANALYSISSELECT_WHITE, "STATIC", SS_WHITERECT, 123, 21, 207, 33),
            DlgCText("工资分析表", IDC_GZ_ANALYSISSELECT_TITLE, 161, 24, 136, 11),
            DlgCText("2001年 1 月 到 2 月", IDC_GZ_ANALYSISSELECT_PERIOD, 182, 36, 92, 8),
            DlgLText("分析项目：应发合计", IDC_GZ_ANALYSISSELECT_ITEM, 131, 45, 88, 8),
            DlgRText("当前人数： 20 ", IDC_GZ_ANALYSISSELECT_COUNT, 243, 45, 79, 8),
            DlgControl("", IDC_GZ_ANALYSISSELECT_SAMPLE, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 124, 54, 205, 116),
            DlgDefPushButton("确定(&Y)", IDC_GZ_ANALYSISSELECT_OK, 214, 188, 56, 18),
            DlgPushButton("退出(&X)", IDCANCEL, 275, 188, 55, 18),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

// ---- the setup steps -----------------------------------------------------------

// A step that runs its dialog and, on OK, takes what was chosen in it.
template <class Dlg, void (*Take)(Dlg&, GzAnalysisChoices&)>
BOOL RunChoice(CWnd&, GzAnalysisChoices& c)
{
    // Cancelling returns FALSE before Take, so the choices stay untouched. Take reads the dialog
    // object after DoModal has ended, so it can only use what the dialog stored in its members,
    // not its controls.
    Dlg dlg;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    Take(dlg, c);
    return TRUE;
}

// A template because two dialogs offer the same pair of month members; TakeMonthDept uses it for
// its month part.
template <class Dlg>
void TakeMonths(Dlg& dlg, GzAnalysisChoices& c)
{
    c.m_nFromMonth = dlg.m_nFromMonth;
    c.m_nToMonth = dlg.m_nToMonth;
}

void TakeMonthDept(CGzMonthDeptDlg& dlg, GzAnalysisChoices& c)
{
    TakeMonths(dlg, c);
    c.m_strDept = dlg.m_strDept;
}

void TakeDepts(CGzAnalysisDeptDlg& dlg, GzAnalysisChoices& c)
{
    c.m_bAllDepts = dlg.m_bAllDepts;
    c.m_bSubDepts = dlg.m_bSubDepts;
    // The departments are passed on as a list here, so the single name used by other steps is
    // emptied.
    c.m_strDept.Empty();
    // The names are appended, not assigned; OnOK has to empty the list before the steps run, or
    // the departments of an earlier analysis would remain in it.
    c.m_csaDepts.insert(c.m_csaDepts.end(), dlg.m_csaDepts.begin(), dlg.m_csaDepts.end());
}

// The chosen names that are integer or amount items of the wage set (all of
// them when the items cannot be read), with their ids and the select list.
void KeepNumberItems(const std::vector<CString>& names, GzAnalysisChoices& c)
{
    _GzSetItemInfo** rows = nullptr;
    LONG n = 0;
    // A missing database and a failed read are treated alike: read is false and the style check is
    // left out.
    const bool read = g_pGzDB && g_pGzDB->GzSetItem_GetInfo("", rows, n) == 0;
    CMqGzDBRelease release(g_pGzDB, rows);
    for (const CString& name : names) {
        // When the items could not be read, number starts as true and the search loop does not
        // run, so each name goes straight to the id lookup.
        bool number = !read;
        for (LONG i = 0; read && i < n && !number; ++i)
            number = name == rows[i]->sName && (rows[i]->iStyle == 1 || rows[i]->iStyle == 8);
        // A name of another style is given -1 and dropped just like a name without an id.
        const LONG id = number ? GetItemIdByName(name) : -1;
        if (id < 0)
            continue;
        // Names and ids are added together, so the same index in both lists means the same item,
        // in the order chosen.
        c.m_csaItems.push_back(name);
        c.m_arItemIds.push_back(id);
    }
    // Built from the ids just kept: 5 and 9 give "SUM(F_5), SUM(F_9)".
    c.m_strSelect = gzan::ItemSelectList(c.m_arItemIds);
}

// Works with each item dialog that has GetItemNames; the result goes through KeepNumberItems
// whichever dialog it came from.
template <class Choice>
void TakeItems(Choice& dlg, GzAnalysisChoices& c)
{
    KeepNumberItems(dlg.GetItemNames(), c);
}

// m_strSelect holds an item's name here, but a list of SUM columns after the item steps. Which one
// it is depends on the steps of the analysis, so code reading it has to know the kind.
void TakeOption(CGzAnalysisOptionDlg& dlg, GzAnalysisChoices& c) { c.m_strSelect = dlg.m_strItem; }

// As with TakeOption, m_strSelect receives the item's name and not a select list.
void TakeStaffSum(CGzStaffSumSetupDlg& dlg, GzAnalysisChoices& c)
{
    c.m_strSelect = dlg.m_strItem;
    c.m_strDept = dlg.m_strDept;
}

// The growth setup, then last year's database looked for: without it the
// analysis cannot compare and nothing opens.
BOOL RunGrowth(CWnd& wnd, GzAnalysisChoices& c)
{
    if (c.m_csaAddItems.empty())
        c.m_csaAddItems.emplace_back("应发合计");
    CGzGrowthSetupDlg dlg;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The single item counts only in mode 1; in the other case m_strSelect is left empty, which
    // DrawSample also tests when it heads the grouped sample.
    c.m_strSelect = dlg.m_nItemMode == 1 ? dlg.m_strItem : CString();
    // Any mode other than 1 means all departments, expressed by the same name that the rules
    // compare with.
    c.m_strDept = dlg.m_nDeptMode == 1 ? dlg.m_strDept : CString(gzan::kAllDepts);
    // Both lists are replaced as a whole. OnOK does not empty them, so they last from one growth
    // analysis to the next.
    c.m_csaAddItems = dlg.m_csaAddItems;
    c.m_csaSubItems = dlg.m_csaSubItems;
    CString name;
    // Only whether the database is found matters here; the name is dropped. The choices above are
    // already stored when this fails, but the FALSE keeps OnOK from opening the window.
    if (GzFindLastYearDatabase(name))
        return TRUE;
    ::MessageBox(wnd.m_hWnd, "不能成功打开去年工资数据库。\n请检查是否存在或遭到破坏！", GzAppTitle(),
                 MB_OK | MB_ICONERROR);
    return FALSE;
}

using StepHook = BOOL (*)(CWnd& wnd, GzAnalysisChoices& choices);
// Ties a step to the function that runs it. The window and the choices are passed separately, so a
// step can store its results without knowing the dialog class.
struct StepRow
{
    EGzAnalysisStep step;
    StepHook run;
};
// Searched by the step's value, so the order of the rows is free. Each step named in GzAnalyses
// needs a row here: RunStep returns FALSE for one it cannot find, and the analysis would not open.
const StepRow kSteps[] = {
    {S::Depts, &RunChoice<CGzAnalysisDeptDlg, &TakeDepts>},
    {S::Months, &RunChoice<CGzMonthRangeDlg, &TakeMonths<CGzMonthRangeDlg>>},
    {S::MonthDept, &RunChoice<CGzMonthDeptDlg, &TakeMonthDept>},
    {S::NumItems, &RunChoice<CGzNumItemSelectDlg, &TakeItems<CGzNumItemSelectDlg>>},
    {S::MoneyItems, &RunChoice<CGzMoneyItemSelectDlg, &TakeItems<CGzMoneyItemSelectDlg>>},
    {S::Option, &RunChoice<CGzAnalysisOptionDlg, &TakeOption>},
    {S::StaffSum, &RunChoice<CGzStaffSumSetupDlg, &TakeStaffSum>},
    {S::Growth, &RunGrowth},
};

}  // namespace

// ---- the window ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGzAnalysisSelectDlg, CGzDialog)
ON_LBN_SELCHANGE(IDC_GZ_ANALYSISSELECT_LIST, OnSelChange)
END_MESSAGE_MAP()

CGzAnalysisSelectDlg::CGzAnalysisSelectDlg(CWnd* pParent) : CGzDialog(IDD_GZ_ANALYSISSELECT, pParent)
{
    // Has to come before the loop, because LoadString reads the strings registered here.
    EnsureResources();
    for (const GzAnalysisKind& k : GzAnalyses()) {
        CString name, desc;
        desc.LoadString(k.nDescId);
        name.LoadString(k.nNameId);
        // Both lists are filled in table order, so an index into either is also an index into
        // GzAnalyses.
        m_csaDescs.push_back(desc);
        m_csaNames.push_back(name);
    }
}

void CGzAnalysisSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_ANALYSISSELECT_ITEM, m_stItem);
    DDX_Control(pDX, IDC_GZ_ANALYSISSELECT_PERIOD, m_stPeriod);
    DDX_Control(pDX, IDC_GZ_ANALYSISSELECT_COUNT, m_stCount);
    DDX_Control(pDX, IDC_GZ_ANALYSISSELECT_TITLE, m_stTitle);
    DDX_Control(pDX, IDC_GZ_ANALYSISSELECT_DESC, m_stDesc);
    DDX_Control(pDX, IDC_GZ_ANALYSISSELECT_LIST, m_lbTables);
    DDX_Control(pDX, IDC_GZ_ANALYSISSELECT_SAMPLE, m_gridSample);
}

BOOL CGzAnalysisSelectDlg::OnInitDialog()
{
    // The base class goes first, because the control members used below are tied to their windows
    // through DoDataExchange.
    CGzDialog::OnInitDialog();
    m_strSelect.Empty();
    m_csaAddItems.clear();
    m_csaSubItems.clear();
    m_csaItems.clear();
    m_arItemIds.clear();
    m_csaDepts.clear();
    // The list box is created without LBS_SORT, so the entries keep this order and a selected
    // index can go straight to DrawSample.
    for (const CString& name : m_csaNames)
        m_lbTables.AddString(name);
    m_lbTables.SetCurSel(0);
    if (!m_csaDescs.empty())
        m_stDesc.SetWindowText(m_csaDescs[0]);
    m_gridSample.SetOption(20, COleVariant(GetCurrencySymbol()));
    m_gridSample.SetReadOnly(TRUE);
    // Setting the selection from code sends no LBN_SELCHANGE, so the first description and sample
    // are set here by hand.
    DrawSample(0);
    m_lbTables.SetFocus();
    return FALSE;  // the focus is on the list
}

BOOL CGzAnalysisSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The OK button has its own id, and a double click in the list counts as pressing it; the list
    // only reports that because its template has LBS_NOTIFY.
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == IDC_GZ_ANALYSISSELECT_OK && code == BN_CLICKED) ||
        (id == IDC_GZ_ANALYSISSELECT_LIST && code == LBN_DBLCLK)) {
        OnOK();
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

void CGzAnalysisSelectDlg::OnSelChange()
{
    const int k = m_lbTables.GetCurSel();
    // GetCurSel returns a negative value when nothing is selected; the description and sample then
    // stay as they are.
    if (k < 0)
        return;
    CString name;
    m_lbTables.GetText(k, name);
    // The description is looked up by name, while the sample below is taken by index; both lead to
    // the same entry because the list is unsorted.
    for (std::size_t i = 0; i < m_csaNames.size(); ++i)
        if (m_csaNames[i] == name)
            m_stDesc.SetWindowText(m_csaDescs[i]);
    DrawSample(k);
    m_lbTables.SetFocus();
}

// Rebuilds the sample grid and the texts around it from entry k. It reads m_csaNames at the same
// index, so the constructor must have filled that list.
void CGzAnalysisSelectDlg::DrawSample(int k)
{
    const std::vector<GzAnalysisKind>& kinds = GzAnalyses();
    if (k < 0 || k >= static_cast<int>(kinds.size()))
        return;
    const GzAnalysisSample& s = kinds[static_cast<std::size_t>(k)].sample;
    m_stTitle.SetWindowText(m_csaNames[static_cast<std::size_t>(k)]);
    m_stPeriod.SetWindowText(s.lpszPeriod);
    m_stItem.SetWindowText(s.lpszItem);
    m_stCount.SetWindowText(s.lpszCount);
    CMxGrid& g = m_gridSample;
    // Both counts go to zero first, so the columns and rows of the previous sample do not stay
    // when the new one is smaller.
    g.SetColCount(0);
    g.SetRowCount(0);
    g.SetColCount(static_cast<LONG>(s.columns.size()));
    // A single row for the headings; the sample rows are appended below it.
    g.SetRowCount(1);
    g.SetFixedColCount(s.nFixed);
    g.SetLeftFixedBkColor(static_cast<LONG>(GzColors().GRID_LEFTFIXED_BK));
    for (std::size_t i = 0; i < s.columns.size(); ++i) {
        // strlen counts bytes, not characters, at 8 units each. Headings of up to 7 bytes get the
        // minimum of 66; one of 10 bytes gets 80 + 2 = 82.
        const int width = 8 * static_cast<int>(std::strlen(s.columns[i]));
        g.SetColumnWidth(static_cast<LONG>(i), width > 56 ? width + 2 : 66);
        g.SetCellText(0, static_cast<LONG>(i), s.columns[i]);
    }
    for (const std::vector<const char*>& row : s.rows) {
        g.InsertRow(-1, 1);
        // The row was appended at the end, so its index is the new count less one.
        const LONG r = g.GetRowCount() - 1;
        // A sample row may have fewer texts than there are columns; the remaining cells are not
        // written.
        for (std::size_t i = 0; i < row.size(); ++i)
            g.SetCellText(r, static_cast<LONG>(i), row[i]);
    }
    g.SetOpFocus(TRUE);
    g.Operate(1);  // the earlier sample's title cells go
    // The second group heading is only set while m_strSelect is empty, so after a growth analysis
    // of a single item the sample shows it blank.
    if (s.bGrouped)
        GzBuildGroupedHeadCells(g, "工资总额", m_strSelect.IsEmpty() ? "平均工资" : "");
    else
        GzBuildHeadCells(g);
}

// The dialog is passed twice because it serves both as the window and as the choices that the step
// fills in.
BOOL CGzAnalysisSelectDlg::RunStep(EGzAnalysisStep step)
{
    for (const StepRow& row : kSteps)
        if (row.step == step)
            return row.run(*this, *this);
    return FALSE;
}

// Runs the steps of the selected analysis and then opens its window. The base OnOK is not called,
// so this window stays open and another analysis can follow; the exit button closes it through
// IDCANCEL.
void CGzAnalysisSelectDlg::OnOK()
{
    const int sel = m_lbTables.GetCurSel();
    if (sel >= 0) {
        CString name;
        m_lbTables.GetText(sel, name);
        // Needed on each run, since TakeDepts and KeepNumberItems append to these lists, and a
        // step that is not part of this analysis would leave the previous values in place.
        m_strSelect.Empty();
        m_strDept.Empty();
        m_csaItems.clear();
        m_arItemIds.clear();
        m_csaDepts.clear();
        const std::vector<GzAnalysisKind>& kinds = GzAnalyses();
        // Finds the table entry by its name; the index is valid for both lists because the
        // constructor filled the names from the same table.
        for (std::size_t i = 0; i < m_csaNames.size() && i < kinds.size(); ++i) {
            if (std::strcmp(name.GetString(), m_csaNames[i].GetString()) != 0)
                continue;
            bool ok = true;
            // The first step that is cancelled or fails ends the sequence. For entry 118, which
            // asks for months, departments and items, cancelling the departments skips the items
            // and opens nothing.
            for (EGzAnalysisStep step : kinds[i].steps)
                if (!(ok = RunStep(step) != FALSE))
                    break;
            if (ok)
                kinds[i].open();
            // The entry has been handled, whether or not it was opened, so the search stops.
            break;
        }
    }
    // Reached in every case, so the list has the focus again for the next choice.
    m_lbTables.SetFocus();
}
