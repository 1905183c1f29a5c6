// The conditional wage reports.
#include "GzCondReports.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "GzConditionDlg.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzReportSums.h"
#include "GzSkinValues.h"
#include "GzTableListDlg.h"
#include "MqGzDB.h"
#include "MxMessageBox.h"
#include "OleVariant.h"

namespace {

CString Fmt(const char* format, long a)
{
    CString s;
    s.Format(format, a);
    return s;
}

// The grid's field type of an item column: its style when 0, 1 or 8.
int FieldTypeOf(int iStyle) { return iStyle == 0 || iStyle == 1 || iStyle == 8 ? iStyle : 255; }

std::vector<GzReportColumn> ItemColumns(std::vector<GzReportColumn> fixed, const std::vector<GzCondItem>& items)
{
    for (const GzCondItem& i : items)
        fixed.push_back({i.sName, 80, FieldTypeOf(i.iStyle)});
    return fixed;
}

CURRENCY Count(std::size_t n)
{
    CURRENCY c{};
    c.int64 = static_cast<long long>(n) * 10000;
    return c;
}

// One row per department (by id) and person type (in table order) that has
// persons; the persons counted and every item summed; the total row.
void FillSummary(CGzCondReportDlg& dlg, const GzCondResult& result)
{
    CMxGrid& grid = dlg.Grid();
    std::map<LONG, CString> depts;
    _GzDept** deptRows = nullptr;
    LONG deptCount = 0;
    if (g_pGzDB->GzDept_GetInfo("", deptRows, deptCount) != 0)
        return;
    {
        CMqGzDBRelease release(g_pGzDB, deptRows);
        for (LONG i = 0; i < deptCount; ++i)
            depts.emplace(deptRows[i]->lDeptId, deptRows[i]->sDeptName);
    }
    std::vector<std::pair<LONG, CString>> types;
    _GzPersonTypeInfo** typeRows = nullptr;
    LONG typeCount = 0;
    if (g_pGzDB->GzPersonType_GetInfo("", typeRows, typeCount) != 0 || typeCount == 0)
        return;
    {
        CMqGzDBRelease release(g_pGzDB, typeRows);
        for (LONG i = 0; i < typeCount; ++i)
            types.emplace_back(typeRows[i]->lTypeId, typeRows[i]->sType);
    }
    // The persons of each department and type, in person order.
    std::map<LONG, std::map<LONG, std::vector<const GzCondPerson*>>> groups;
    for (const GzCondPerson& p : result.persons)
        groups[p.lDeptId][p.lTypeId].push_back(&p);
    const std::size_t n = result.items.size();
    std::vector<CURRENCY> totals(n + 1, CURRENCY{});
    std::vector<bool> written(n + 1, false);
    LONG r = 0;
    for (const auto& [deptId, byType] : groups) {
        const auto dept = depts.find(deptId);
        if (dept == depts.end())
            continue;
        for (const auto& [typeId, typeName] : types) {
            const auto group = byType.find(typeId);
            if (group == byType.end())
                continue;
            grid.SetRowCount(r + 1);
            grid.SetCellText(r, 0, dept->second);
            grid.SetCellText(r, 1, typeName);
            grid.SetCellNumber(r, 2, static_cast<double>(group->second.size()));
            totals[0].int64 += Count(group->second.size()).int64;
            written[0] = true;
            for (std::size_t i = 0; i < n; ++i) {
                CURRENCY sum{};
                bool any = false;
                for (const GzCondPerson* p : group->second)
                    if (p->present[i])
                        any = GzAddCellToSum(p->values[i].GetString(), sum) || any;
                if (!any)
                    continue;
                grid.SetCellNumber(r, static_cast<LONG>(3 + i), GzCurrencyNumber(sum));
                totals[i + 1].int64 += sum.int64;
                written[i + 1] = true;
            }
            ++r;
        }
    }
    grid.SetRowCount(r + 1);
    GzWriteTotalRow(grid, r, 2, totals, written);
}

std::vector<GzReportColumn> SummaryColumns(const std::vector<GzCondItem>& items)
{
    return ItemColumns({{"部门", 80, 0}, {"人员类别", 80, 0}, {"人数", 80, 1}}, items);
}

std::vector<GzReportColumn> DetailColumns(const std::vector<GzCondItem>& items)
{
    return ItemColumns({{"人员编号", 80, 0}, {"姓名", 80, 0}}, items);
}

// One row per person, and the total row after the last.
void FillDetail(CGzCondReportDlg& dlg, const GzCondResult& result)
{
    CMxGrid& grid = dlg.Grid();
    const std::size_t n = result.items.size();
    const LONG rows = static_cast<LONG>(result.persons.size());
    grid.SetRowCount(rows + 1);
    std::vector<CURRENCY> totals(n, CURRENCY{});
    std::vector<bool> written(n, false);
    for (LONG r = 0; r < rows; ++r) {
        const GzCondPerson& p = result.persons[static_cast<std::size_t>(r)];
        if (p.sCode.IsEmpty() || p.sName.IsEmpty())
            continue;
        grid.SetCellText(r, 0, p.sCode);
        grid.SetCellText(r, 1, p.sName);
        for (std::size_t i = 0; i < n; ++i) {
            if (!p.present[i])
                continue;
            grid.SetCellText(r, static_cast<LONG>(2 + i), p.values[i]);
            if (GzAddCellToSum(p.values[i].GetString(), totals[i]))
                written[i] = true;
        }
    }
    GzWriteTotalRow(grid, rows, 2, totals, written);
}

// One row per item: its total and its average over every person of the
// result, both with two decimals.
void FillStatistics(CGzCondReportDlg& dlg, const GzCondResult& result)
{
    CMxGrid& grid = dlg.Grid();
    const CString titles[3] = {"工资项目", "总额", "人均数"};
    SetGridTitleCells(&grid, titles, 3);
    grid.SetColCount(3);
    grid.SetRowCount(static_cast<LONG>(result.items.size()));
    grid.SetFieldType(1, 8);
    grid.SetFieldType(2, 8);
    const long persons = static_cast<long>(result.persons.size());
    for (std::size_t i = 0; i < result.items.size(); ++i) {
        const LONG r = static_cast<LONG>(i);
        grid.SetCellText(r, 0, result.items[i].sName);
        CURRENCY sum{};
        bool any = false;
        for (const GzCondPerson& p : result.persons)
            if (p.present[i])
                any = GzAddCellToSum(p.values[i].GetString(), sum) || any;
        if (!any)
            continue;
        grid.SetCellText(r, 1, GzTwoDecimals(sum));
        grid.SetCellText(r, 2, GzTwoDecimals(sum, persons));
    }
}

}  // namespace

const std::vector<GzCondReportKind>& GzCondReportKinds()
{
    static const std::vector<GzCondReportKind> kinds = {
        {IDD_GZ_CONDSUM, "条件汇总表", SummaryColumns, 3, FillSummary},
        {IDD_GZ_CONDDETAIL, "条件明细表", DetailColumns, 2, FillDetail},
        {IDD_GZ_CONDSTAT, "条件统计表", nullptr, 0, FillStatistics},
    };
    return kinds;
}

BOOL ReadGzCondPersons(int nMonth, const CString& condition, const std::vector<GzCondItem>& items, GzCondResult& out)
{
    out.items = items;
    out.persons.clear();
    if (!g_pGzDB)
        return FALSE;
    const long set = static_cast<long>(g_lWageSetId);
    CString sql = "SELECT GzPerson.lPersonId, GzPerson.sPersonId, GzPerson.sPersonName, GzData.lDeptId, GzData.lTypeId";
    for (const GzCondItem& i : items)
        sql += Fmt(", GzData.F_%ld", static_cast<long>(i.lItemId));
    sql += " FROM GzPerson, GzData";
    if (GzConditionNamesInfo(condition.GetString()))
        sql += " LEFT JOIN GzPsnAssMsg ON GzPsnAssMsg.lAccountId=GzData.lAccountId AND "
               "GzPsnAssMsg.lPersonId=GzData.lPersonId AND GzPsnAssMsg.iMonth=GzData.iMonth";
    sql += Fmt(" WHERE GzPerson.lAccountId=%ld", set) + Fmt(" AND GzData.lAccountId=%ld", set) +
           " AND GzPerson.lPersonId=GzData.lPersonId" + Fmt(" AND GzData.iMonth=%ld", nMonth) +
           " AND GzData.bStop=0" + condition + " ORDER BY GzPerson.lPersonId";
    CGzReportRows rows;
    if (!rows.Read(sql))
        return FALSE;
    const auto text = [](const char* c) { return CString(c ? c : ""); };
    const auto number = [](const char* c) { return c ? static_cast<LONG>(std::atol(c)) : 0; };
    out.persons.reserve(static_cast<std::size_t>(rows.Rows()));
    for (int r = 0; r < rows.Rows(); ++r) {
        GzCondPerson p{number(rows.At(r, 0)), number(rows.At(r, 3)), number(rows.At(r, 4)), text(rows.At(r, 1)), text(rows.At(r, 2)), {}, {}};
        for (std::size_t i = 0; i < items.size(); ++i) {
            const char* v = rows.At(r, static_cast<int>(5 + i));
            p.values.push_back(text(v));
            p.present.push_back(v != nullptr);
        }
        out.persons.push_back(std::move(p));
    }
    return TRUE;
}

IMPLEMENT_DYNAMIC(CGzCondReportDlg, CGzReportDlg)

CGzCondReportDlg::CGzCondReportDlg(const GzCondReportKind& kind, CWnd* pParent)
    : CGzReportDlg(kind.nTemplate, pParent), m_kind(kind)
{
    AddGzReportTemplate(kind.nTemplate, kind.lpszTitle);
}

CGzCondReportDlg::~CGzCondReportDlg() = default;

void CGzCondReportDlg::SetCondition(const CString& condition, const CString& description)
{
    m_strCondition = condition;
    m_strDescription = description;
}

CString CGzCondReportDlg::ReportTitle() { return m_kind.lpszTitle; }

BOOL CGzCondReportDlg::OnInitDialog()
{
    if (!CGzReportDlg::OnInitDialog())
        return FALSE;
    PaintLabel(80, "条件:" + m_strDescription);
    return TRUE;
}

void CGzCondReportDlg::BuildReport()
{
    // The chosen items, from the owning list, by name.
    std::vector<GzCondItem> items;
    if (CGzTableListDlg* list = OwningTableList(this)) {
        _GzSetItemInfo** rows = nullptr;
        LONG count = 0;
        if (g_pGzDB && g_pGzDB->GzSetItem_GetInfo("", rows, count) == 0) {
            CMqGzDBRelease release(g_pGzDB, rows);
            for (int k = 0; k < list->m_csaItemNames.GetSize(); ++k)
                for (LONG i = 0; i < count; ++i)
                    if (list->m_csaItemNames[k] == rows[i]->sName) {
                        items.push_back({rows[i]->lItemId, rows[i]->sName, rows[i]->iStyle});
                        break;
                    }
        }
    }
    m_grid.SetRowCount(0);
    if (m_kind.columns) {
        PrepareReportGrid(m_kind.columns(items), FALSE);
        m_grid.SetFixedColCount(m_kind.nFixedColumns);
        m_grid.SetLeftFixedBkColor(static_cast<LONG>(GzColors().GRID_LEFTFIXED_BK));
    }
    GzCondResult result;
    if (!ReadGzCondPersons(GetMonth(), m_strCondition, items, result))
        return;
    if (result.persons.empty()) {
        AfxMessageBox("不满足条件的数据!", MB_ICONINFORMATION);
        EndDialog(IDOK);
        return;
    }
    m_kind.fill(*this, result);
}

CGzCondSumDlg::CGzCondSumDlg(CWnd* pParent) : CGzCondReportDlg(GzCondReportKinds()[kGzCondSum], pParent) {}

CGzCondDetailDlg::CGzCondDetailDlg(CWnd* pParent) : CGzCondReportDlg(GzCondReportKinds()[kGzCondDetail], pParent) {}

CGzCondStatDlg::CGzCondStatDlg(CWnd* pParent) : CGzCondReportDlg(GzCondReportKinds()[kGzCondStat], pParent) {}
