// The department composition analyses.
#include "GzDeptAnalyses.h"

#include <cstdio>
#include <map>

#include "GzAnalysisChoices.h"
#include "GzDepts.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzItemSelectDlg.h"
#include "MqGzDB.h"
#include "MxMessageBox.h"
#include "MxMoney.h"

// Fills the grids of a family of wage analysis windows, by department, person type, person or
// month. InitAnalysis sets titles and period and has to run before LoadAnalysis, which builds the
// columns, appends rows and writes the sums of running persons. Choices come from the window that
// opened the analysis; CGzItemAnalysisWnd and CGzDeptClassStatWnd read some of them in
// LoadAnalysis instead. Sums are CURRENCY integers of 1/10000, so adding them loses nothing; they
// become cents or doubles for per-person figures and display. Column positions follow from the
// order in which a loader pushes its columns.
GzAnalysisChoices* OpenerChoices(CWnd* pWnd)
{
    // For an owned popup window ::GetParent gives the owner, which is how an analysis finds its
    // opener. A window not yet created has no handle and yields no owner.
    HWND owner = pWnd && pWnd->m_hWnd ? ::GetParent(pWnd->m_hWnd) : nullptr;
    // A cross cast: it succeeds when the opener's class derives from GzAnalysisChoices as well as
    // CWnd. For a handle without a permanent MFC object FromHandle gives a temporary plain CWnd,
    // so the cast yields null and callers must test for it.
    return owner ? dynamic_cast<GzAnalysisChoices*>(CWnd::FromHandle(owner)) : nullptr;
}

namespace {

// The grid's field type of a wage item's column.
int FieldTypeOf(const CString& name)
{
    // Maps the three known styles to themselves and folds any other into 255, so an unexpected
    // style never reaches the grid as a field type.
    switch (GetItemStyleByName(name)) {
    case 8: return 8;
    case 1: return 1;
    case 0: return 0;
    default: return 255;
    }
}

using gzan::CentsOf;
using gzan::Number;

// The per-person columns' type: amount for an amount item, decimal for an
// integer one.
int PerPersonTypeOf(const CString& name)
{
    // An average of whole numbers has a fraction, so style 1 becomes 3 here and not 1 as in
    // FieldTypeOf. Style 0 has no case of its own and ends as 255.
    switch (GetItemStyleByName(name)) {
    case 8: return 8;
    case 1: return 3;
    default: return 255;
    }
}

}  // namespace

// Windows that call this show the period of the wage data and disregard the months held in the
// opener's choices. It has to precede PaintPeriod and any column built from the months.
void CGzPeriodAnalysisWnd::TakeAnalysisPeriod()
{
    const gzan::Period p = gzan::AnalysisPeriod();
    m_nFromMonth = p.nFirst;
    m_nToMonth = p.nLast;
}

// Names and ids are parallel lists: item k heads its column through m_items and is summed through
// m_itemIds, so they must be replaced together. Both are copied, and the opener keeps its own.
void CGzPeriodAnalysisWnd::TakePeriodAndItems(const GzAnalysisChoices& c)
{
    m_nFromMonth = c.m_nFromMonth;
    m_nToMonth = c.m_nToMonth;
    m_items = c.m_csaItems;
    m_itemIds = c.m_arItemIds;
}

void CGzPeriodAnalysisWnd::PaintPeriod()
{
    char text[64];
    // Reads the month fields as they stand, so they must be set before the call. snprintf cuts a
    // text that is too long and still ends it with a zero.
    std::snprintf(text, sizeof text, "%d年 %d月 到 %d月", g_nYear, m_nFromMonth, m_nToMonth);
    PaintText(250, 125, text);
}

std::vector<int> CGzPeriodAnalysisWnd::AppendDeptRows(const std::vector<gzan::DeptRow>& rows)
{
    // Entry i of the result is the grid row of rows[i]. Callers append 合计 right after this, which
    // keeps it last while the figures are filled in later through these indexes.
    std::vector<int> at;
    for (const gzan::DeptRow& r : rows)
        at.push_back(AppendRow(r.sName));
    return at;
}

std::map<LONG, std::pair<CString, CString>> CGzPeriodAnalysisWnd::PersonNames()
{
    std::map<LONG, std::pair<CString, CString>> names;
    _GzPerson** p = nullptr;
    LONG n = 0;
    // A missing database or a failed read gives an empty map, and the analysis then shows its
    // figures without names.
    if (g_pGzDB && g_pGzDB->GzPerson_GetInfo("", p, n) == 0) {
        // The guard returns the array to the database object when the block ends, so number and
        // name have to be stored in the map within it. If an id came twice, the later entry would
        // win.
        CMqGzDBRelease release(g_pGzDB, p);
        for (LONG i = 0; i < n; ++i)
            names[p[i]->lPersonId] = {p[i]->sPersonId, p[i]->sPersonName};
    }
    return names;
}

void CGzPeriodAnalysisWnd::SetPersonCells(int row, const std::map<LONG, std::pair<CString, CString>>& names,
                                          LONG lPersonId)
{
    // A person missing from the map keeps two empty cells; the row and its sums stay.
    auto it = names.find(lPersonId);
    if (it == names.end())
        return;
    m_grid.SetCellText(row, 0, it->second.first);
    m_grid.SetCellText(row, 1, it->second.second);
}

void CGzDeptItemAnalysisWnd::InitAnalysis()
{
    SetWindowText("部门工资项目构成分析");
    PaintTitle("部门工资项目构成分析");
    HideControls({IDC_GZ_ANALYSIS_DEPT, IDC_GZ_ANALYSIS_DEPTLABEL, IDC_GZ_ANALYSIS_SECOND, IDC_GZ_ANALYSIS_SECONDLABEL});
    if (GzAnalysisChoices* c = OpenerChoices(this)) {
        m_bSubDepts = c->m_bSubDepts;
        m_bAllDepts = c->m_bAllDepts;
        m_strSelect = c->m_strSelect;
        TakePeriodAndItems(*c);
        // The department names must be copied before the opener's list is cleared below, since
        // LoadAnalysis works from m_choice alone.
        m_choice.names = c->m_csaDepts;
        m_choice.bAll = m_bAllDepts != FALSE;
        m_choice.bSub = m_bSubDepts != FALSE;
        // Read once: the next analysis starts from a new choice.
        c->m_csaDepts.clear();
    }
    PaintPeriod();
}

BOOL CGzDeptItemAnalysisWnd::LoadAnalysis(LPCSTR)
{
    // Two fixed columns come first, so item k stands in column k + 2. The cell writes below depend
    // on that offset.
    std::vector<GzAnalysisColumn> cols = {{"部门", 0}, {"人月", 1}};
    for (const CString& name : m_items)
        cols.push_back({name, FieldTypeOf(name)});
    // The second argument equals the number of leading text columns, here one; the loaders with
    // two text columns pass 2.
    PrepareColumns(cols, 1);
    const std::vector<gzan::DeptRow> rows = gzan::DepartmentRows(m_choice);
    std::vector<CURRENCY> total(m_itemIds.size(), CURRENCY{});
    LONG totalMonths = 0;
    const std::vector<int> at = AppendDeptRows(rows);
    const int sumRow = AppendRow("合计");
    // The period read once by department; stopped persons are left out of
    // every row, parents' too.
    std::vector<gzan::DeptKeySums> groups;
    // With no rows the query is skipped and counts as complete, so 合计 shows zeros. After a failed
    // query the department names and 合计 stay without figures, which keeps a failure distinct from
    // a true 0.
    const bool complete =
        rows.empty() || gzan::SumByDeptAlone(m_nFromMonth, m_nToMonth, m_itemIds, "GzData.bStop=0", groups);
    for (std::size_t i = 0; i < rows.size() && complete; ++i) {
        gzan::Sums s;
        // Zeros for each item are set first, so a department with no group in the period shows 0
        // in its columns. A group found replaces the whole set.
        s.items.assign(m_itemIds.size(), CURRENCY{});
        for (gzan::DeptKeySums& g : gzan::SumOfRow(rows[i], groups))
            s = std::move(g.sums);
        m_grid.SetCellNumber(at[i], 1, s.lPersonMonths);
        totalMonths += s.lPersonMonths;
        for (std::size_t k = 0; k < s.items.size(); ++k) {
            m_grid.SetCellNumber(at[i], static_cast<LONG>(k + 2), Number(s.items[k]));
            // Adds the raw integers and not the displayed doubles, so 合计 carries no rounding from
            // the rows.
            total[k].int64 += s.items[k].int64;
        }
    }
    if (complete) {
        m_grid.SetCellNumber(sumRow, 1, totalMonths);
        for (std::size_t k = 0; k < total.size(); ++k)
            m_grid.SetCellNumber(sumRow, static_cast<LONG>(k + 2), Number(total[k]));
    }
    BuildHeadCells();
    return TRUE;
}

void CGzDeptMonthAnalysisWnd::InitAnalysis()
{
    SetWindowText("各部门各月工资构成分析");
    PaintTitle("各部门各月工资构成分析表");
    HideControls({IDC_GZ_ANALYSIS_DEPT, IDC_GZ_ANALYSIS_DEPTLABEL});
    TakeAnalysisPeriod();
    if (GzAnalysisChoices* c = OpenerChoices(this)) {
        m_bAllDepts = c->m_bAllDepts;
        m_bSubDepts = c->m_bSubDepts;
        // The single item's name arrives in the opener's m_strSelect. It is needed before the 项目
        // text below and again in LoadAnalysis, which looks up the id and field type by it.
        m_strItem = c->m_strSelect;
        m_csaDepts = c->m_csaDepts;
        c->m_csaDepts.clear();
    }
    PaintPeriod();
    PaintText(100, 145, "项目:" + m_strItem);
    m_strSecondLabel = "当前分析项目";
    SetDlgItemText(IDC_GZ_ANALYSIS_SECONDLABEL, m_strSecondLabel);
}

BOOL CGzDeptMonthAnalysisWnd::LoadAnalysis(LPCSTR)
{
    ShowOnly(m_cbSecond, m_strItem);
    const LONG itemId = GetItemIdByName(m_strItem);
    // Both ends count: months 3 to 5 give 3.
    const int months = m_nToMonth - m_nFromMonth + 1;
    const int perPerson = PerPersonTypeOf(m_strItem);
    std::vector<GzAnalysisColumn> cols = {{"部门", 0}, {"人月", 1}};
    for (int m = m_nFromMonth; m <= m_nToMonth; ++m)
        cols.push_back({MonthName(m), FieldTypeOf(m_strItem)});
    // Taken before the three per-person columns are pushed, so it is the index of the first of
    // them. With three months the months fill columns 2 to 4, avgCol is 5, and 年合计 and 年人均 are 6
    // and 7.
    const LONG avgCol = static_cast<LONG>(cols.size());
    cols.push_back({"月人均", perPerson});
    cols.push_back({"年合计", perPerson});
    cols.push_back({"年人均", perPerson});
    PrepareColumns(cols, 1);
    gzan::DeptChoice choice;
    choice.names = m_csaDepts;
    choice.bAll = m_bAllDepts != FALSE;
    choice.bSub = m_bSubDepts != FALSE;
    const std::vector<gzan::DeptRow> rows = gzan::DepartmentRows(choice);
    const std::vector<int> at = AppendDeptRows(rows);
    const int sumRow = AppendRow("合计");
    // Column sums in 1/10000 (months and the total) and cents (per person).
    std::vector<long long> total(cols.size(), 0);
    // The period read once by department and month.
    std::vector<gzan::DeptKeySums> groups;
    // A negative item id stops the query from being run and leaves the figures blank, as a failed
    // query does. With no rows neither matters.
    bool complete = rows.empty() ||
                    (itemId >= 0 && gzan::SumByDeptAndMonth(m_nFromMonth, m_nToMonth, {itemId}, "GzData.bStop=0", groups));
    for (std::size_t i = 0; i < rows.size() && complete; ++i) {
        LONG personMonths = 0;
        long long sum = 0;
        int empty = 0;
        std::map<int, gzan::Sums> byMonth;
        // Regroups the department's sums by month number, carried in lOrder, so the loop below can
        // tell a month without data from one with a sum.
        for (gzan::DeptKeySums& g : gzan::SumOfRow(rows[i], groups))
            byMonth[static_cast<int>(g.lOrder)] = std::move(g.sums);
        for (int m = m_nToMonth; m >= m_nFromMonth; --m) {
            gzan::Sums s;
            s.items.assign(1, CURRENCY{});
            if (auto it = byMonth.find(m); it != byMonth.end())
                s = it->second;
            const LONG col = m - m_nFromMonth + 2;
            // A month with person months but a sum of 0 shows 0, while a month with nobody stays
            // blank.
            if (s.lPersonMonths > 0)
                m_grid.SetCellNumber(at[i], col, Number(s.items[0]));
            // Counts both kinds of month without pay, nobody present or a sum of 0; they are taken
            // out of the 年人均 factor below.
            if (s.lPersonMonths == 0 || s.items[0].int64 == 0)
                ++empty;
            personMonths += s.lPersonMonths;
            sum += s.items[0].int64;
            total[static_cast<std::size_t>(col)] += s.items[0].int64;
            // Written on each pass with the running count, so the last pass leaves the full person
            // months of the period.
            m_grid.SetCellNumber(at[i], 1, personMonths);
        }
        total[1] += personMonths;
        // Without person months the averages would divide by 0; the last three cells stay blank
        // and add nothing to 合计.
        if (!complete || personMonths == 0)
            continue;
        // Cents of the row's figures, each rounded once.
        const long long avg = CentsOf(static_cast<double>(sum) / 100.0 / personMonths);
        const long long year = CentsOf(static_cast<double>(sum) / 100.0);
        // The average per person month times the months that had pay. Example: a sum of 12000000
        // (1200.00) over 4 person months in a period of 3 months with 1 empty gives 120000 * 2 / 4
        // = 60000 cents, shown as 600.00, beside a 月人均 of 300.00.
        const long long perYear = CentsOf(static_cast<double>(sum) / 100.0 * (months - empty) / personMonths);
        m_grid.SetCellNumber(at[i], avgCol, avg / 100.0);
        m_grid.SetCellNumber(at[i], avgCol + 1, year / 100.0);
        m_grid.SetCellNumber(at[i], avgCol + 2, perYear / 100.0);
        // Cents times 100 are 1/10000 again, the unit of the other slots. In these three columns
        // 合计 is thus the sum of the rounded row figures and is not computed anew from the overall
        // sum.
        total[static_cast<std::size_t>(avgCol)] += avg * 100;
        total[static_cast<std::size_t>(avgCol + 1)] += year * 100;
        total[static_cast<std::size_t>(avgCol + 2)] += perYear * 100;
    }
    if (complete) {
        // Column 1 is written apart because it is a count; the loop from column 2 on converts
        // money units.
        m_grid.SetCellNumber(sumRow, 1, static_cast<double>(total[1]));
        for (std::size_t c = 2; c < total.size(); ++c)
            m_grid.SetCellNumber(sumRow, static_cast<LONG>(c), mx::CMoney::FromUnits(total[c]).ToDouble());
    }
    BuildHeadCells();
    return TRUE;
}

void CGzItemAnalysisWnd::InitAnalysis()
{
    SetWindowText("工资项目分析");
    PaintTitle("工资项目分析(按部门)");
    HideControls({IDC_GZ_ANALYSIS_SECOND, IDC_GZ_ANALYSIS_SECONDLABEL});
    TakeAnalysisPeriod();
    PaintPeriod();
    // Painted without a name at first; OnDeptChanged paints at the same point again once a
    // department is known.
    PaintText(m_ptDeptLabel.x, m_ptDeptLabel.y, "部门:");
}

BOOL CGzItemAnalysisWnd::LoadAnalysis(LPCSTR)
{
    GzAnalysisChoices* c = OpenerChoices(this);
    if (!c)
        return FALSE;
    m_items = c->m_csaItems;
    m_itemIds = c->m_arItemIds;
    // 全体部门 can also arrive as the first chosen name, without the flag m_bAllDepts; together with
    // sub-departments it has the same effect as the flag.
    const bool firstAll = !c->m_csaDepts.empty() && c->m_csaDepts.front() == gzan::kAllDepts;
    m_cbDept.ResetContent();
    if (c->m_bAllDepts && !c->m_bSubDepts) {
        m_cbDept.AddString(gzan::kAllDepts);
    } else if (c->m_bSubDepts && (c->m_bAllDepts || firstAll)) {
        m_cbDept.AddString(gzan::kAllDepts);
        // A failed fill is only reported. The box still holds 全体部门, and the analysis goes on with
        // it.
        if (!FillDeptCombo(&m_cbDept))
            AfxMessageBox("装入部门信息到组合框失败！");
    } else {
        // Each chosen department, with sub-departments its direct ones after it.
        CGzDepts depts;
        // The departments are read only when sub-departments are wanted. If that read fails the
        // box lists just the chosen names.
        const bool read = c->m_bSubDepts && depts.Read();
        for (const CString& name : c->m_csaDepts) {
            m_cbDept.AddString(name);
            if (read)
                for (const CString& sub : gzan::DirectSubDepts(name, depts))
                    m_cbDept.AddString(sub);
        }
        c->m_csaDepts.clear();
    }
    // Setting the selection from code raises no change notification, so OnDeptChanged is called
    // directly at the end to fill the grid.
    m_cbDept.SetCurSel(0);
    std::vector<GzAnalysisColumn> cols = {{"项目", 0}};
    for (int m = m_nFromMonth; m <= m_nToMonth; ++m)
        cols.push_back({MonthName(m), 8});
    cols.push_back({"月平均", 8});
    cols.push_back({"年合计", 8});
    // Columns and head are built once here. OnDeptChanged replaces only the rows and relies on
    // this layout: month m in column m - m_nFromMonth + 1, then 月平均 and 年合计.
    PrepareColumns(cols, 1);
    BuildHeadCells();
    if (m_cbDept.GetCount() > 0)
        m_cbDept.GetLBText(0, m_strDept);
    return OnDeptChanged();
}

BOOL CGzItemAnalysisWnd::OnDeptChanged()
{
    const int sel = m_cbDept.GetCurSel();
    // With nothing selected GetCurSel gives -1 and the last department name is kept.
    if (sel >= 0)
        m_cbDept.GetLBText(sel, m_strDept);
    // Going through 0 rows discards the former department's cells. Months without data are not
    // written below and would otherwise go on showing its figures.
    m_grid.SetRowCount(0);
    m_grid.SetRowCount(static_cast<LONG>(m_items.size()));
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_grid.SetCellText(static_cast<LONG>(i), 0, m_items[i]);
    const gzan::DeptRow row = gzan::DepartmentRow(m_strDept);
    const int months = m_nToMonth - m_nFromMonth + 1;
    bool ok = true;
    for (int m = m_nFromMonth; m <= m_nToMonth && ok; ++m) {
        gzan::Sums s;
        // One query per month; the first failure ends the loop, leaves the later months blank and
        // also holds back the period query.
        ok = gzan::SumRow(row, m, m, m_itemIds, "GzData.bStop=0", s) != FALSE;
        if (ok && s.lPersonMonths > 0)
            for (std::size_t i = 0; i < s.items.size(); ++i)
                m_grid.SetCellNumber(static_cast<LONG>(i), m - m_nFromMonth + 1, Number(s.items[i]));
    }
    gzan::Sums period;
    // The total comes from a query over the whole period and not from adding the month cells.
    // Without person months the average and total stay blank.
    if (ok && gzan::SumRow(row, m_nFromMonth, m_nToMonth, m_itemIds, "GzData.bStop=0", period) &&
        period.lPersonMonths > 0) {
        for (std::size_t i = 0; i < period.items.size(); ++i) {
            // The average over every month of the period, those without data too.
            const double total = Number(period.items[i]);
            // Turns the total into cents before dividing, then rounds. Example: 1000.00 over 3
            // months is 100000 / 3, which becomes 33333 cents and shows as 333.33.
            m_grid.SetCellNumber(static_cast<LONG>(i), months + 1, CentsOf(total * 100 / months) / 100.0);
            m_grid.SetCellNumber(static_cast<LONG>(i), months + 2, total);
        }
    }
    PaintText(m_ptDeptLabel.x, m_ptDeptLabel.y, "部门：" + m_strDept, TRUE);
    return TRUE;
}

void CGzItemClassStatWnd::InitAnalysis()
{
    SetWindowText("按项目分类统计");
    PaintTitle("分类统计表(按项目)");
    HideControls({IDC_GZ_ANALYSIS_DEPT, IDC_GZ_ANALYSIS_DEPTLABEL, IDC_GZ_ANALYSIS_SECOND, IDC_GZ_ANALYSIS_SECONDLABEL});
    if (GzAnalysisChoices* c = OpenerChoices(this)) {
        m_strSelect = c->m_strSelect;
        TakePeriodAndItems(*c);
    }
    // The count is right only after TakePeriodAndItems has filled m_items.
    m_nItemCount = static_cast<int>(m_items.size());
    PaintPeriod();
}

BOOL CGzItemClassStatWnd::LoadAnalysis(LPCSTR)
{
    LONG netCol = -1;
    std::vector<GzAnalysisColumn> cols = {{"类别", 0}, {"人月", 1}};
    for (std::size_t k = 0; k < m_items.size(); ++k) {
        // Keeps the first column named 实发合计. The value is a grid column, so netCol - 2 is the
        // item's index in the sums; -1 means the item was not chosen.
        if (netCol < 0 && m_items[k] == "实发合计")
            netCol = static_cast<LONG>(k + 2);
        cols.push_back({m_items[k], GetItemStyleByName(m_items[k]) == 8 ? 8 : 1});
    }
    // Index of the share column, taken before it is pushed. 人均实发, when present, is the next one,
    // shareCol + 1.
    const LONG shareCol = static_cast<LONG>(cols.size());
    cols.push_back({"所占比例[%]", 3, 98, 1});
    // Net pay per person month only when 实发合计 is among the items.
    if (netCol >= 0)
        cols.push_back({"人均实发", 8});
    PrepareColumns(cols, 1);
    gzan::DeptRow all;
    // With bAll set the row covers all departments, so the types are summed over the whole wage
    // set.
    all.bAll = true;
    std::vector<gzan::TypeSums> types;
    const BOOL read = gzan::SumRowByType(all, m_nFromMonth, m_nToMonth, m_itemIds, "GzData.bStop=0", types);
    std::vector<int> rows;
    LONG months = 0;
    std::vector<long long> total(m_itemIds.size(), 0);
    for (const gzan::TypeSums& t : types) {
        const int row = AppendRow(t.sType);
        rows.push_back(row);
        m_grid.SetCellNumber(row, 1, t.sums.lPersonMonths);
        months += t.sums.lPersonMonths;
        for (std::size_t k = 0; k < t.sums.items.size(); ++k) {
            m_grid.SetCellNumber(row, static_cast<LONG>(k + 2), Number(t.sums.items[k]));
            total[k] += t.sums.items[k].int64;
        }
    }
    const int sumRow = AppendRow("合计");
    if (read) {
        m_grid.SetCellNumber(sumRow, 1, months);
        for (std::size_t k = 0; k < total.size(); ++k)
            m_grid.SetCellNumber(sumRow, static_cast<LONG>(k + 2), mx::CMoney::FromUnits(total[k]).ToDouble());
        // 合计 goes last in the list, so the loop can use i + 1 < rows.size() to tell a type row,
        // whose figures are in types[i], from the total row, which uses months and total.
        rows.push_back(sumRow);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LONG v = i + 1 < rows.size() ? types[i].sums.lPersonMonths : months;
            // Guards both divisions: the share divides by months and the net pay by v. A row
            // without person months leaves those cells blank.
            if (v == 0 || months == 0)
                continue;
            // Per mille rounded half up, shown as a percentage with one decimal.
            const long long perMille = static_cast<long long>(static_cast<double>(v) * 1000 / months + 0.5);
            // Example: 1 of 3 person months gives 333.33 + 0.5, cut to 333 and shown as 33.3; 2 of
            // 3 gives 667 and 66.7. Each row is rounded alone, so three equal types show 99.9
            // together while 合计 shows 100.0.
            m_grid.SetCellNumber(rows[i], shareCol, static_cast<double>(perMille) / 10.0);
            if (netCol >= 0) {
                const long long net = i + 1 < rows.size()
                                          ? types[i].sums.items[static_cast<std::size_t>(netCol - 2)].int64
                                          : total[static_cast<std::size_t>(netCol - 2)];
                // Net pay in cents per person month, rounded once. Example: 100000000 (10000.00)
                // over 3 person months is 1000000 / 3, which becomes 333333 cents and shows as
                // 3333.33.
                m_grid.SetCellNumber(rows[i], shareCol + 1,
                                     CentsOf(static_cast<double>(net) / 100.0 / v) / 100.0);
            }
        }
    }
    BuildHeadCells();
    return TRUE;
}

void CGzMonthClassStatWnd::InitAnalysis()
{
    SetWindowText("按月分类统计");
    PaintTitle("分类统计表(按月)");
    HideControls({IDC_GZ_ANALYSIS_DEPT, IDC_GZ_ANALYSIS_DEPTLABEL, IDC_GZ_ANALYSIS_SECOND, IDC_GZ_ANALYSIS_SECONDLABEL});
    if (GzAnalysisChoices* c = OpenerChoices(this))
        m_strItem = c->m_strSelect;
    TakeAnalysisPeriod();
    PaintText(100, 145, "项目:" + m_strItem);
}

BOOL CGzMonthClassStatWnd::LoadAnalysis(LPCSTR)
{
    // One type serves the month columns and the per-person columns alike; an item that is not an
    // amount gets 3 even for its monthly sums.
    const int type = GetItemStyleByName(m_strItem) == 8 ? 8 : 3;
    const LONG itemId = GetItemIdByName(m_strItem);
    const int months = m_nToMonth - m_nFromMonth + 1;
    std::vector<GzAnalysisColumn> cols = {{"人员类别", 0}, {"人月", 1}};
    for (int m = m_nFromMonth; m <= m_nToMonth; ++m)
        cols.push_back({MonthName(m), type});
    const LONG avgCol = static_cast<LONG>(cols.size());
    cols.push_back({"月人均", type});
    cols.push_back({"年合计", type});
    cols.push_back({"年人均", type});
    PrepareColumns(cols, 1);
    // Every type of the wage data, stopped persons and other months too.
    gzan::DeptRow all;
    all.bAll = true;
    std::vector<gzan::TypeSums> types;
    // Asks for no items, since only the type names are needed. A type with no running persons in
    // the period therefore still gets a row, with 0 person months.
    if (!gzan::SumRowByType(all, 1, 12, {}, "", types))
        return FALSE;
    std::vector<int> rows;
    for (const gzan::TypeSums& t : types)
        rows.push_back(AppendRow(t.sType));
    const int sumRow = AppendRow("合计");
    // The per-person figures of a total over person months, rounded once.
    const auto perPerson = [&](int row, long long total, LONG personMonths) {
        // 年合计 is written before the test for 0, so it appears even when the averages, which divide
        // by person months, cannot be formed.
        m_grid.SetCellNumber(row, avgCol + 1, mx::CMoney::FromUnits(total).ToDouble());
        if (personMonths == 0)
            return;
        m_grid.SetCellNumber(row, avgCol, CentsOf(static_cast<double>(total) / 100.0 / personMonths) / 100.0);
        // Multiplies by every month of the period, with or without data. Example: 24000.00 over 6
        // person months in 3 months gives a 月人均 of 4000.00 and a 年人均 of 12000.00.
        m_grid.SetCellNumber(row, avgCol + 2,
                             CentsOf(static_cast<double>(total) / 100.0 * months / personMonths) / 100.0);
    };
    std::vector<long long> monthTotals(static_cast<std::size_t>(months), 0);
    LONG allMonths = 0;
    // A type's rows are those of the first type of its name; the period's
    // running rows read once by type and month, not a query a type and month.
    std::map<CString, LONG> typeIds;
    _GzPersonTypeInfo** t = nullptr;
    LONG n = 0;
    if (g_pGzDB && g_pGzDB->GzPersonType_GetInfo("", t, n) == 0) {
        CMqGzDBRelease release(g_pGzDB, t);
        // emplace leaves an existing key alone, which is what keeps the first id when a type name
        // comes twice.
        for (LONG k = 0; k < n; ++k)
            typeIds.emplace(t[k]->sType, t[k]->lTypeId);
    }
    std::vector<gzan::TypeMonthSums> groups;
    if (!types.empty() && !gzan::SumByTypeIdAndMonth(m_nFromMonth, m_nToMonth, {itemId}, "GzData.bStop=0", groups))
        return TRUE;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto id = typeIds.find(types[i].sType);
        // A name without an id is looked up as -1. If the types could not be read at all, this
        // holds for every row.
        const LONG typeId = id == typeIds.end() ? -1 : id->second;
        std::map<int, const gzan::Sums*> byMonth;
        gzan::Sums period;
        period.items.assign(1, CURRENCY{});
        for (const gzan::TypeMonthSums& g : groups)
            if (g.lTypeId == typeId) {
                // The map keeps pointers into groups, so groups must not change while they are in
                // use. One item was asked for, hence its sum is at index 0.
                byMonth[g.nMonth] = &g.sums;
                period.lPersonMonths += g.sums.lPersonMonths;
                period.items[0].int64 += g.sums.items[0].int64;
            }
        m_grid.SetCellNumber(rows[i], 1, period.lPersonMonths);
        allMonths += period.lPersonMonths;
        // Stays false when no month has person months; the row then shows 0 person months and
        // blank cells in the per-person columns.
        bool any = false;
        for (int m = m_nFromMonth; m <= m_nToMonth; ++m) {
            const auto it = byMonth.find(m);
            if (it == byMonth.end() || it->second->lPersonMonths == 0)
                continue;
            const gzan::Sums& s = *it->second;
            any = true;
            m_grid.SetCellNumber(rows[i], m - m_nFromMonth + 2, Number(s.items[0]));
            monthTotals[static_cast<std::size_t>(m - m_nFromMonth)] += s.items[0].int64;
        }
        if (any)
            perPerson(rows[i], period.items[0].int64, period.lPersonMonths);
    }
    m_grid.SetCellNumber(sumRow, 1, allMonths);
    long long total = 0;
    for (int k = 0; k < months; ++k) {
        m_grid.SetCellNumber(sumRow, k + 2, mx::CMoney::FromUnits(monthTotals[static_cast<std::size_t>(k)]).ToDouble());
        total += monthTotals[static_cast<std::size_t>(k)];
    }
    // Uses the overall sum and all person months, so the averages of 合计 are weighted by person
    // months and are not sums of the rows' averages.
    perPerson(sumRow, total, allMonths);
    BuildHeadCells();
    return TRUE;
}

void CGzDeptClassStatWnd::InitAnalysis()
{
    SetWindowText("按部门分类统计");
    PaintTitle("分类统计表(按部门)");
    HideControls({IDC_GZ_ANALYSIS_SECOND, IDC_GZ_ANALYSIS_SECONDLABEL});
    SetDlgItemText(IDC_GZ_ANALYSIS_DEPTLABEL, "选择的父部门");
    m_cbDept.ResetContent();
    if (GzAnalysisChoices* c = OpenerChoices(this)) {
        // Only months and flags are taken here; items and departments are picked up in
        // LoadAnalysis, straight from the opener.
        m_nFromMonth = c->m_nFromMonth;
        m_nToMonth = c->m_nToMonth;
        m_bAllDepts = c->m_bAllDepts;
        m_bSubDepts = c->m_bSubDepts;
    }
    PaintPeriod();
}

BOOL CGzDeptClassStatWnd::LoadAnalysis(LPCSTR)
{
    GzAnalysisChoices* c = OpenerChoices(this);
    if (!c)
        return FALSE;
    // Copies, because the opener's item list is cleared a few lines on while names and ids are
    // still needed for columns and sums.
    const std::vector<CString> items = c->m_csaItems;
    const std::vector<LONG> ids = c->m_arItemIds;
    m_strSelect = gzan::ItemSelectList(ids);
    m_nItemCount = static_cast<int>(items.size());
    c->m_csaItems.clear();
    std::vector<GzAnalysisColumn> cols = {{"部门", 0}, {"类别", 0}, {"人月", 1}};
    for (const CString& name : items)
        cols.push_back({name, GetItemStyleByName(name) == 8 ? 8 : 1});
    // Department and type are both text columns, so person months move to column 2 and item k to
    // column k + 3.
    PrepareColumns(cols, 2);
    gzan::DeptChoice choice;
    choice.names = c->m_csaDepts;
    choice.bAll = m_bAllDepts != FALSE;
    choice.bSub = m_bSubDepts != FALSE;
    c->m_csaDepts.clear();
    // The departments read once for the box and the rows.
    CGzDepts depts;
    const bool deptsRead = depts.Read() != FALSE;
    // The box: the departments replaced by their leaves, or 全体部门.
    const bool firstAll = !choice.names.empty() && choice.names.front() == gzan::kAllDepts;
    // The box gets 全体部门 when all departments are used, by flag or by first chosen name with
    // sub-departments. Otherwise only chosen departments that have direct sub-departments are
    // listed, and without sub-departments none.
    if ((choice.bAll && !choice.bSub) || (choice.bSub && (choice.bAll || firstAll))) {
        m_cbDept.AddString(gzan::kAllDepts);
    } else if (choice.bSub) {
        for (const CString& name : choice.names)
            if (!gzan::DirectSubDepts(name, depts).empty())
                m_cbDept.AddString(name);
    }
    // Gives the box an entry to select when no case above added one.
    if (m_cbDept.GetCount() == 0)
        m_cbDept.AddString("没有父部门");
    m_cbDept.SetCurSel(0);
    std::vector<long long> total(ids.size(), 0);
    LONG months = 0;
    // The period read once by department and person type.
    std::vector<gzan::DeptKeySums> groups;
    const bool read = gzan::SumByDeptAndType(m_nFromMonth, m_nToMonth, ids, "GzData.bStop=0", groups) != FALSE;
    // Uses the departments already read for the box. If that read failed there are no department
    // rows, and 合计 stands alone.
    const std::vector<gzan::DeptRow> deptRows = deptsRead ? gzan::DepartmentRows(choice, depts) : std::vector<gzan::DeptRow>();
    for (const gzan::DeptRow& r : deptRows) {
        // The first type shares this row with the name and further types append their own. A
        // department without running persons keeps a row that holds just its name.
        int row = AppendRow(r.sName);
        if (!read)
            continue;
        const std::vector<gzan::DeptKeySums> types = gzan::SumOfRow(r, groups);
        for (std::size_t t = 0; t < types.size(); ++t) {
            if (t > 0)
                row = AppendRow();  // the department's name on its first row only
            m_grid.SetCellText(row, 1, types[t].sKey);
            m_grid.SetCellNumber(row, 2, types[t].sums.lPersonMonths);
            months += types[t].sums.lPersonMonths;
            for (std::size_t k = 0; k < types[t].sums.items.size(); ++k) {
                m_grid.SetCellNumber(row, static_cast<LONG>(k + 3), Number(types[t].sums.items[k]));
                total[k] += types[t].sums.items[k].int64;
            }
        }
    }
    // Appended after the loop, as the number of rows is known only once each department's types
    // have been written.
    const int sumRow = AppendRow("合计");
    m_grid.SetCellNumber(sumRow, 2, months);
    for (std::size_t k = 0; k < total.size(); ++k)
        m_grid.SetCellNumber(sumRow, static_cast<LONG>(k + 3), mx::CMoney::FromUnits(total[k]).ToDouble());
    BuildHeadCells();
    return TRUE;
}

void CGzStaffItemStatWnd::InitAnalysis()
{
    SetWindowText("员工工资项目统计");
    PaintTitle("员工工资项目统计分析");
    HideControls({IDC_GZ_ANALYSIS_SECOND, IDC_GZ_ANALYSIS_SECONDLABEL});
    if (GzAnalysisChoices* c = OpenerChoices(this)) {
        // The department arrives as a display text; LoadAnalysis turns it into a department row by
        // name.
        m_strDeptText = c->m_strDept;
        m_strSelect = c->m_strSelect;
        TakePeriodAndItems(*c);
    }
    PaintPeriod();
    PaintText(100, 140, "部门:" + m_strDeptText);
}

BOOL CGzStaffItemStatWnd::LoadAnalysis(LPCSTR)
{
    ShowOnly(m_cbDept, m_strDeptText);
    std::vector<GzAnalysisColumn> cols = {{"编号", 0}, {"姓名", 0}};
    for (const CString& name : m_items)
        cols.push_back({name, FieldTypeOf(name)});
    PrepareColumns(cols, 2);
    std::vector<gzan::PersonSums> persons;
    const BOOL read = gzan::SumRowByPerson(gzan::DepartmentRow(m_strDeptText), m_nFromMonth, m_nToMonth, m_itemIds,
                                           "GzData.bStop=0", persons);
    std::map<LONG, std::pair<CString, CString>> names;
    // The names are a separate read of all persons, skipped when there is no row to label.
    if (read && !persons.empty())
        names = PersonNames();
    std::vector<long long> total(m_itemIds.size(), 0);
    for (const gzan::PersonSums& ps : persons) {
        const int row = AppendRow();
        SetPersonCells(row, names, ps.lPersonId);
        for (std::size_t k = 0; k < ps.sums.items.size(); ++k) {
            m_grid.SetCellNumber(row, static_cast<LONG>(k + 2), Number(ps.sums.items[k]));
            total[k] += ps.sums.items[k].int64;
        }
    }
    const int sumRow = AppendRow("合计");
    // After a failed query 合计 is left without figures, so zeros are not taken for a result.
    if (read)
        for (std::size_t k = 0; k < total.size(); ++k)
            m_grid.SetCellNumber(sumRow, static_cast<LONG>(k + 2), mx::CMoney::FromUnits(total[k]).ToDouble());
    BuildHeadCells();
    return TRUE;
}

void CGzStaffSumWnd::InitAnalysis()
{
    SetWindowText("员工工资汇总表");
    PaintTitle("员工工资汇总表(按月)");
    m_strSecondLabel = "当前分析项目";
    SetDlgItemText(IDC_GZ_ANALYSIS_SECONDLABEL, m_strSecondLabel);
    TakeAnalysisPeriod();
    if (GzAnalysisChoices* c = OpenerChoices(this)) {
        m_strItem = c->m_strSelect;
        m_strDeptText = c->m_strDept;
    }
    PaintPeriod();
    PaintText(100, 145, "项目:" + m_strItem);
    PaintText(445, 145, "部门:" + m_strDeptText);
}

BOOL CGzStaffSumWnd::LoadAnalysis(LPCSTR)
{
    ShowOnly(m_cbSecond, m_strItem);
    ShowOnly(m_cbDept, m_strDeptText);
    const bool amount = GetItemStyleByName(m_strItem) == 8;
    const LONG itemId = GetItemIdByName(m_strItem);
    const int months = m_nToMonth - m_nFromMonth + 1;
    std::vector<GzAnalysisColumn> cols = {{"编号", 0}, {"姓名", 0}};
    for (int m = m_nFromMonth; m <= m_nToMonth; ++m)
        cols.push_back({MonthName(m), amount ? 8 : 1});
    const LONG avgCol = static_cast<LONG>(cols.size());
    cols.push_back({"月平均", amount ? 8 : 3});
    cols.push_back({"年合计", amount ? 8 : 3});
    PrepareColumns(cols, 2);
    const gzan::DeptRow dept = gzan::DepartmentRow(m_strDeptText);
    // Values by person and month (1/10000), persons in the order of their ids.
    std::map<LONG, std::vector<std::pair<bool, long long>>> values;
    // One query per month. All months are collected before any row is appended, so a failure in
    // one of them returns without a partly filled person list.
    for (int m = m_nFromMonth; m <= m_nToMonth; ++m) {
        std::vector<gzan::PersonSums> persons;
        if (!gzan::SumRowByPerson(dept, m, m, {itemId}, "GzData.bStop=0", persons))
            return FALSE;
        for (const gzan::PersonSums& ps : persons) {
            auto& row = values[ps.lPersonId];
            // Pads new cells with {false, 0}; later calls change nothing. Example: in months 1 to
            // 3 a person with 500.00 in month 2 only holds {false, 0}, {true, 5000000}, {false,
            // 0}.
            row.resize(static_cast<std::size_t>(months));
            row[static_cast<std::size_t>(m - m_nFromMonth)] = {true, ps.sums.items[0].int64};
        }
    }
    // Without persons only the head is built; there is no 合计 row, and the names are not read.
    if (values.empty()) {
        BuildHeadCells();
        return TRUE;
    }
    const std::map<LONG, std::pair<CString, CString>> names = PersonNames();
    // The average over the months that hold a value other than 0.
    const auto figures = [&](int row, const std::vector<std::pair<bool, long long>>& cells) {
        long long sum = 0;
        int withValue = 0;
        // Example: months of 1000.00, 0 and 2000.00 sum to 3000.00 with two values, so the average
        // is 1500.00 and not 1000.00.
        for (const auto& [shown, v] : cells)
            if (shown && v != 0) {
                sum += v;
                ++withValue;
            }
        // Dividing by 1 when no month has a value gives an average of 0 and avoids a division by
        // 0.
        const int d = withValue ? withValue : 1;
        m_grid.SetCellNumber(row, avgCol, CentsOf(static_cast<double>(sum) / 100.0 / d) / 100.0);
        m_grid.SetCellNumber(row, avgCol + 1, mx::CMoney::FromUnits(sum).ToDouble());
    };
    // The totals have the shape of a person's cells, marked as shown, so the same lambda can work
    // out the average and sum of 合计.
    std::vector<std::pair<bool, long long>> total(static_cast<std::size_t>(months), {true, 0});
    for (const auto& [id, cells] : values) {
        const int row = AppendRow();
        SetPersonCells(row, names, id);
        for (int k = 0; k < months; ++k) {
            const auto& [shown, v] = cells[static_cast<std::size_t>(k)];
            // A month in which the person had no row stays blank; a recorded 0 is shown as 0.
            if (!shown)
                continue;
            m_grid.SetCellNumber(row, k + 2, mx::CMoney::FromUnits(v).ToDouble());
            total[static_cast<std::size_t>(k)].second += v;
        }
        figures(row, cells);
    }
    const int sumRow = AppendRow("合计");
    for (int k = 0; k < months; ++k)
        m_grid.SetCellNumber(sumRow, k + 2, mx::CMoney::FromUnits(total[static_cast<std::size_t>(k)].second).ToDouble());
    // Here a month counts when its total over all persons is not 0, so the average of 合计 need not
    // equal the sum of the persons' averages.
    figures(sumRow, total);
    BuildHeadCells();
    return TRUE;
}
