// The person type wage summary.
#include "GzTypeSumDlg.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzWageReportRules.h"
#include "GzSkinValues.h"
#include "MqGzDB.h"

namespace {

// Builds one grid row per person type for the chosen month, with the head count, the item sums and
// a closing total row. The items read first fix both the grid columns and the SUM columns of the
// query; the type list fixes the rows, and a map joins the grouped results to them.
CString Fmt(const char* format, long a)
{
    CString s;
    s.Format(format, a);
    return s;
}

}  // namespace

IMPLEMENT_DYNAMIC(CGzTypeSumDlg, CGzReportDlg)

CGzTypeSumDlg::CGzTypeSumDlg(CWnd* pParent) : CGzReportDlg(IDD_GZ_TYPESUM, pParent)
{
    AddGzReportTemplate(IDD_GZ_TYPESUM, "人员类别汇总表");
}

CGzTypeSumDlg::~CGzTypeSumDlg() = default;

void CGzTypeSumDlg::BuildReport()
{
    const long set = static_cast<long>(g_lWageSetId);
    std::vector<gzrep::ReportItem> items;
    if (!gzrep::ReadReportItems(gzrep::ItemKinds::MoneyAndInteger, items))
        return;
    std::vector<GzReportColumn> columns = {{"类别", 80, 0}, {"人数", 80, 1, 38}};
    CString list;
    for (const gzrep::ReportItem& i : items) {
        // Heading and SUM are added in the same pass, so item i is column 2 + i in both the grid
        // and the query.
        columns.push_back({i.sName, GzItemColumnWidth(i.sName, i.lLength), i.iStyle});
        list += Fmt(", SUM(GzData.F_%ld)", static_cast<long>(i.lItemId));
    }
    // Laid out before the types and sums are read, so an early return below leaves the headings
    // over an empty grid.
    PrepareReportGrid(columns, TRUE);

    _GzPersonTypeInfo** types = nullptr;
    LONG typeCount = 0;
    if (g_pGzDB->GzPersonType_GetInfo("", types, typeCount) != 0 || typeCount == 0)
        return;
    // Hands the type buffer to a releasing object, which covers the early return below as well as
    // the normal end.
    CMqGzDBRelease releaseTypes(g_pGzDB, types);
    // Per type the month's persons not stopped and the items' sums.
    gzrep::CReportCells sums;
    if (!sums.Read("SELECT GzData.lTypeId, COUNT(*)" + list + " FROM GzData, GzPerson WHERE " +
                       Fmt("GzData.lAccountId=%ld AND ", set) + Fmt("GzPerson.lAccountId=%ld AND ", set) +
                       "GzData.lPersonId=GzPerson.lPersonId AND " + Fmt("GzData.iMonth=%ld", GetMonth()) +
                       " AND GzData.bStop=0 GROUP BY GzData.lTypeId",
                   TRUE))
        return;
    std::map<LONG, int> byType;  // the type's row of the sums
    for (int r = 0; r < sums.Rows(); ++r)
        byType[static_cast<LONG>(std::atol(sums.At(r, 0)))] = r;

    const std::size_t n = items.size();
    // Slot 0 is the head count and slot 1 + i is item i, which is grid column 2 + i.
    std::vector<CURRENCY> totals(n + 1, CURRENCY{});
    std::vector<bool> written(n + 1, false);
    m_grid.SetRowCount(typeCount + 1);
    for (LONG o = 0; o < typeCount; ++o) {
        m_grid.SetCellText(o, 0, types[o]->sType);
        const auto group = byType.find(types[o]->lTypeId);
        // A type with no persons this month keeps its named row with blank cells.
        if (group == byType.end())
            continue;
        const int q = group->second;
        m_grid.SetCellNumber(o, 1, std::atof(sums.At(q, 1)));
        // AddCell stands left of || so that it runs for each type; the other way round, adding
        // would stop after the first success.
        written[0] = gzrep::AddCell(totals[0], sums.At(q, 1)) || written[0];
        for (std::size_t i = 0; i < n; ++i) {
            CURRENCY sum{};
            // A NULL sum leaves its cell blank and does not mark the column as written.
            if (!gzrep::AddCell(sum, sums.At(q, static_cast<int>(2 + i))))
                continue;
            m_grid.SetCellNumber(o, static_cast<LONG>(2 + i), COleCurrency(sum).GetDouble());
            totals[1 + i].int64 += sum.int64;
            written[1 + i] = true;
        }
    }
    // Row typeCount is the extra last row, and totals start at column 1, the head count.
    gzrep::WriteTotalRow(m_grid, typeCount, 1, totals, written);
}
