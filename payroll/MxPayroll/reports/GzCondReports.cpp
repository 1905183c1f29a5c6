// The conditional wage reports.
#include "GzCondReports.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "GzConditionDlg.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzWageReportRules.h"
#include "GzSkinValues.h"
#include "GzTableListDlg.h"
#include "MqGzDB.h"
#include "MxMessageBox.h"

namespace {

// The value travels through varargs as a long, so the format must hold one "%ld" and nothing else
// that consumes an argument.
CString Fmt(const char* format, long a)
{
    CString s;
    s.Format(format, a);
    return s;
}

// A null cell counts as 0, so callers can use the result as a key or a count without testing the
// cell first.
LONG Number(const char* cell) { return cell ? static_cast<LONG>(std::atol(cell)) : 0; }

// The title alignment of the count and item columns (one line, centred
// vertically, at the right).
constexpr LONG kNumberTitle = 38;

// The grid's field type of an item column: its style when 0, 1 or 8.
int FieldTypeOf(int iStyle) { return iStyle == 0 || iStyle == 1 || iStyle == 8 ? iStyle : 255; }

// The fixed columns arrive by value, so appending works on a private copy. Items are appended in
// the same order in which GzCondReportSql writes them, which lets the fills find both by one
// index.
std::vector<GzReportColumn> ItemColumns(std::vector<GzReportColumn> fixed, const std::vector<GzCondItem>& items)
{
    for (const GzCondItem& i : items)
        fixed.push_back({i.sName, 80, FieldTypeOf(i.iStyle), kNumberTitle});
    return fixed;
}

// There are three leading columns here and three in the query, so item i sits at column 3 + i in
// both the grid and the query rows.
std::vector<GzReportColumn> SummaryColumns(const std::vector<GzCondItem>& items)
{
    return ItemColumns({{"部门", 80, 0}, {"人员类别", 80, 0}, {"人数", 80, 1, kNumberTitle}}, items);
}

// There are only two leading columns, while the query returns three because the person id comes
// first and is not shown. Item i is therefore query column 3 + i but grid column 2 + i.
std::vector<GzReportColumn> DetailColumns(const std::vector<GzCondItem>& items)
{
    return ItemColumns({{"人员编号", 80, 0}, {"姓名", 80, 0}}, items);
}

// Rows (department, type, count, the items' sums): one grid row per
// department (by id) and person type (in table order) with persons, and the
// total row.
BOOL FillSummary(CGzCondReportDlg& dlg, const std::vector<GzCondItem>& items, const gzrep::CReportCells& rows)
{
    // FALSE makes BuildReport show its message and close the window, so it is returned only here,
    // before anything is written. The failed lookups below return TRUE and leave the grid without
    // rows.
    if (rows.Rows() == 0)
        return FALSE;
    CMxGrid& grid = dlg.Grid();
    std::map<LONG, CString> depts;
    _GzDept** deptRows = nullptr;
    LONG deptCount = 0;
    if (g_pGzDB->GzDept_GetInfo("", deptRows, deptCount) != 0)
        return TRUE;
    {
        // The names are copied into the map inside this block, because the rows are held only as
        // long as the guard lives.
        CMqGzDBRelease release(g_pGzDB, deptRows);
        for (LONG i = 0; i < deptCount; ++i)
            depts.emplace(deptRows[i]->lDeptId, deptRows[i]->sDeptName);
    }
    // A vector rather than a map, because its order decides the order of the types within each
    // department.
    std::vector<std::pair<LONG, CString>> types;
    _GzPersonTypeInfo** typeRows = nullptr;
    LONG typeCount = 0;
    if (g_pGzDB->GzPersonType_GetInfo("", typeRows, typeCount) != 0 || typeCount == 0)
        return TRUE;
    {
        CMqGzDBRelease release(g_pGzDB, typeRows);
        for (LONG i = 0; i < typeCount; ++i)
            types.emplace_back(typeRows[i]->lTypeId, typeRows[i]->sType);
    }
    // The summary query has no ORDER BY, so the order is made here: the outer map sorts by
    // department id, and the type loop below looks up each department's query row.
    std::map<LONG, std::map<LONG, int>> groups;  // department, type: the query's row
    for (int r = 0; r < rows.Rows(); ++r)
        groups[Number(rows.At(r, 0))][Number(rows.At(r, 1))] = r;
    const std::size_t n = items.size();
    // Slot 0 is the number of persons and slot i + 1 belongs to item i. The flags tell a column
    // whose total is 0 from one that never received a value.
    std::vector<CURRENCY> totals(n + 1, CURRENCY{});
    std::vector<bool> written(n + 1, false);
    LONG r = 0;
    for (const auto& [deptId, byType] : groups) {
        const auto dept = depts.find(deptId);
        // A group whose department has no name row is left out of both the grid and the totals, so
        // the total row matches the rows shown.
        if (dept == depts.end())
            continue;
        for (const auto& [typeId, typeName] : types) {
            const auto group = byType.find(typeId);
            if (group == byType.end())
                continue;
            const int q = group->second;
            grid.SetRowCount(r + 1);
            grid.SetCellText(r, 0, dept->second);
            grid.SetCellText(r, 1, typeName);
            grid.SetCellNumber(r, 2, static_cast<double>(Number(rows.At(q, 2))));
            // AddCell must stand first in the "||". With the flag first, the call would be skipped
            // after the first success and the total would stop growing.
            written[0] = gzrep::AddCell(totals[0], rows.At(q, 2)) || written[0];
            for (std::size_t i = 0; i < n; ++i) {
                // Each cell is read into a fresh sum. CURRENCY counts ten-thousandths in int64, so
                // 1234.5 is held as 12345000 and adding the integers loses nothing; the double is
                // only for the grid cell.
                CURRENCY sum{};
                if (!gzrep::AddCell(sum, rows.At(q, static_cast<int>(3 + i))))
                    continue;
                grid.SetCellNumber(r, static_cast<LONG>(3 + i), COleCurrency(sum).GetDouble());
                totals[i + 1].int64 += sum.int64;
                written[i + 1] = true;
            }
            ++r;
        }
    }
    // r now equals the number of rows written, so it is also the index of the total row: after
    // three groups the grid gets four rows and the total goes to row 3.
    grid.SetRowCount(r + 1);
    gzrep::WriteTotalRow(grid, r, 2, totals, written);
    return TRUE;
}

// Rows (person id, number, name, the items' values): one grid row per
// person, and the total row after the last.
BOOL FillDetail(CGzCondReportDlg& dlg, const std::vector<GzCondItem>& items, const gzrep::CReportCells& rows)
{
    if (rows.Rows() == 0)
        return FALSE;
    CMxGrid& grid = dlg.Grid();
    const std::size_t n = items.size();
    const LONG count = rows.Rows();
    // The grid is sized once, because grid row r is query row r. A person without a number or name
    // keeps a blank row and adds nothing to the totals.
    grid.SetRowCount(count + 1);
    std::vector<CURRENCY> totals(n, CURRENCY{});
    std::vector<bool> written(n, false);
    for (LONG r = 0; r < count; ++r) {
        const char *code = rows.At(r, 1), *name = rows.At(r, 2);
        if (!code || !name)
            continue;
        grid.SetCellText(r, 0, code);
        grid.SetCellText(r, 1, name);
        for (std::size_t i = 0; i < n; ++i) {
            const char* v = rows.At(r, static_cast<int>(3 + i));
            if (!v)
                continue;
            // The cell shows the database's text unchanged, while the total is added up separately
            // from the same text. A null value has already been passed over and stays blank.
            grid.SetCellText(r, static_cast<LONG>(2 + i), v);
            written[i] = gzrep::AddCell(totals[i], v) || written[i];
        }
    }
    gzrep::WriteTotalRow(grid, count, 2, totals, written);
    return TRUE;
}

// One row (count, the items' sums): one grid row per item with its total
// and its average over every person, both with two decimals.
BOOL FillStatistics(CGzCondReportDlg& dlg, const std::vector<GzCondItem>& items, const gzrep::CReportCells& rows)
{
    // COUNT(*) without GROUP BY returns one row even when nobody matches, so the count inside the
    // row decides, not the number of rows.
    const long persons = rows.Rows() > 0 ? static_cast<long>(Number(rows.At(0, 0))) : 0;
    if (persons == 0)
        return FALSE;
    CMxGrid& grid = dlg.Grid();
    const CString titles[3] = {"工资项目", "总额", "人均数"};
    // This report's kind has no columns function, so BuildReport has not laid out the grid;
    // titles, column count and field types must all be set here.
    SetGridTitleCells(&grid, titles, 3);
    grid.SetColCount(3);
    grid.SetRowCount(static_cast<LONG>(items.size()));
    grid.SetFieldType(1, 8);
    grid.SetFieldType(2, 8);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const LONG r = static_cast<LONG>(i);
        grid.SetCellText(r, 0, items[i].sName);
        CURRENCY sum{};
        // SQL's SUM is NULL when no person has a value for the item. Such an item keeps its name
        // with both amounts blank.
        if (!gzrep::AddCell(sum, rows.At(0, static_cast<int>(1 + i))))
            continue;
        grid.SetCellText(r, 1, gzrep::AmountText(sum));
        // The divisor cannot be 0 because of the early return above. It also counts persons whose
        // value is empty: a sum of 3000 with 4 persons gives 750.00 even if one of them has none.
        grid.SetCellText(r, 2, gzrep::AmountText(sum, persons));
    }
    return TRUE;
}

}  // namespace

// The order must match kGzCondSum, kGzCondDetail and kGzCondStat, which index this table. Each
// dialog keeps a reference to its row, so the table is a static that is built once and not changed
// afterwards.
const std::vector<GzCondReportKind>& GzCondReportKinds()
{
    static const std::vector<GzCondReportKind> kinds = {
        {IDD_GZ_CONDSUM, "条件汇总表", SummaryColumns, 3, "GzData.lDeptId, GzData.lTypeId, COUNT(*)",
         ", SUM(GzData.F_%ld)", " GROUP BY GzData.lDeptId, GzData.lTypeId", FillSummary},
        {IDD_GZ_CONDDETAIL, "条件明细表", DetailColumns, 2, "GzPerson.lPersonId, GzPerson.sPersonId, GzPerson.sPersonName",
         ", GzData.F_%ld", " ORDER BY GzPerson.lPersonId", FillDetail},
        {IDD_GZ_CONDSTAT, "条件统计表", nullptr, 0, "COUNT(*)", ", SUM(GzData.F_%ld)", "", FillStatistics},
    };
    return kinds;
}

CString GzCondReportSql(const GzCondReportKind& kind, int nMonth, const CString& condition,
                        const std::vector<GzCondItem>& items)
{
    const long set = static_cast<long>(g_lWageSetId);
    CString sql = CString("SELECT ") + kind.lpszSelect;
    // With items 5 and 9 the summary gets ", SUM(GzData.F_5), SUM(GzData.F_9)". The leading comma
    // in each item column also makes an empty item list valid.
    for (const GzCondItem& i : items)
        sql += Fmt(kind.lpszItemColumn, static_cast<long>(i.lItemId));
    sql += " FROM GzPerson, GzData";
    // GzData must stay last in the FROM list: JOIN binds tighter than the comma, so the ON clause
    // can refer to GzData but not to GzPerson.
    if (GzConditionNamesInfo(condition.GetString()))
        sql += " LEFT JOIN GzPsnAssMsg ON GzPsnAssMsg.lAccountId=GzData.lAccountId AND "
               "GzPsnAssMsg.lPersonId=GzData.lPersonId AND GzPsnAssMsg.iMonth=GzData.iMonth";
    // The condition brings its own leading " and", so it can follow the last test directly. The
    // grouping or ordering has to come after it.
    sql += Fmt(" WHERE GzPerson.lAccountId=%ld", set) + Fmt(" AND GzData.lAccountId=%ld", set) +
           " AND GzPerson.lPersonId=GzData.lPersonId" + Fmt(" AND GzData.iMonth=%ld", nMonth) +
           " AND GzData.bStop=0" + condition + kind.lpszEnd;
    return sql;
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
            // The names form the outer loop so that the columns follow the list's order, not the
            // table's. The first item with an equal name is taken, and a name that no longer
            // exists gets no column.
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
        // Columns and query are built from the same items vector; changing it between the two
        // would put values under the wrong titles.
        PrepareReportGrid(m_kind.columns(items), FALSE);
        m_grid.SetFixedColCount(m_kind.nFixedColumns);
        m_grid.SetLeftFixedBkColor(static_cast<LONG>(GzColors().GRID_LEFTFIXED_BK));
    }
    gzrep::CReportCells rows;
    // A failed read leaves the grid without rows and the window open; the message below is only
    // for a query that worked but found nobody.
    if (!rows.Read(GzCondReportSql(m_kind, GetMonth(), m_strCondition, items), TRUE))
        return;
    if (!m_kind.fill(*this, items, rows)) {
        AfxMessageBox("不满足条件的数据!", MB_ICONINFORMATION);
        EndDialog(IDOK);
    }
}

CGzCondSumDlg::CGzCondSumDlg(CWnd* pParent) : CGzCondReportDlg(GzCondReportKinds()[kGzCondSum], pParent) {}

CGzCondDetailDlg::CGzCondDetailDlg(CWnd* pParent) : CGzCondReportDlg(GzCondReportKinds()[kGzCondDetail], pParent) {}

CGzCondStatDlg::CGzCondStatDlg(CWnd* pParent) : CGzCondReportDlg(GzCondReportKinds()[kGzCondStat], pParent) {}
