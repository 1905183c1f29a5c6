// The person type wage summary.
#include "GzTypeSumDlg.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzReportSums.h"
#include "GzSkinValues.h"
#include "MqGzDB.h"

namespace {

struct Item
{
    LONG lItemId;
    CString sName;
    int iStyle;
    LONG lLength;
};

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
    CGzReportRows itemRows;
    if (!itemRows.Read("SELECT GzSetItem.lItemId, GzSetItem.sName, GzSetItem.iStyle, GzSetItem.lLength FROM "
                       "GzItemOrder, GzSetItem WHERE " +
                       Fmt("GzItemOrder.lAccountId=%ld AND ", set) + Fmt("GzSetItem.lAccountId=%ld AND ", set) +
                       "GzItemOrder.lItemId=GzSetItem.lItemId AND (GzSetItem.iStyle=8 OR GzSetItem.iStyle=1) "
                       "ORDER BY GzItemOrder.lOrder"))
        return;
    std::vector<Item> items;
    for (int r = 0; r < itemRows.Rows(); ++r)
        items.push_back({static_cast<LONG>(std::atol(itemRows.At(r, 0))), itemRows.At(r, 1) ? itemRows.At(r, 1) : "",
                         std::atoi(itemRows.At(r, 2)), itemRows.At(r, 3) ? static_cast<LONG>(std::atol(itemRows.At(r, 3))) : 0});
    std::vector<GzReportColumn> columns = {{"类别", 80, 0}, {"人数", 80, 1}};
    CString list;
    for (const Item& i : items) {
        columns.push_back({i.sName, static_cast<int>(i.lLength * 10), i.iStyle});
        list += Fmt(", SUM(GzData.F_%ld)", static_cast<long>(i.lItemId));
    }
    PrepareReportGrid(columns, TRUE);

    _GzPersonTypeInfo** types = nullptr;
    LONG typeCount = 0;
    if (g_pGzDB->GzPersonType_GetInfo("", types, typeCount) != 0 || typeCount == 0)
        return;
    CMqGzDBRelease releaseTypes(g_pGzDB, types);
    // Per type the month's persons not stopped and the items' sums.
    CGzReportRows sums;
    if (!sums.Read("SELECT GzData.lTypeId, COUNT(*)" + list + " FROM GzData, GzPerson WHERE " +
                   Fmt("GzData.lAccountId=%ld AND ", set) + Fmt("GzPerson.lAccountId=%ld AND ", set) +
                   "GzData.lPersonId=GzPerson.lPersonId AND " + Fmt("GzData.iMonth=%ld", GetMonth()) +
                   " AND GzData.bStop=0 GROUP BY GzData.lTypeId"))
        return;
    std::map<LONG, int> byType;  // the type's row of the sums
    for (int r = 0; r < sums.Rows(); ++r)
        byType[static_cast<LONG>(std::atol(sums.At(r, 0)))] = r;

    const std::size_t n = items.size();
    std::vector<CURRENCY> totals(n + 1, CURRENCY{});
    std::vector<bool> written(n + 1, false);
    m_grid.SetRowCount(typeCount + 1);
    for (LONG o = 0; o < typeCount; ++o) {
        m_grid.SetCellText(o, 0, types[o]->sType);
        const auto group = byType.find(types[o]->lTypeId);
        if (group == byType.end())
            continue;
        const int q = group->second;
        m_grid.SetCellNumber(o, 1, std::atof(sums.At(q, 1)));
        written[0] = GzAddCellToSum(sums.At(q, 1), totals[0]) || written[0];
        for (std::size_t i = 0; i < n; ++i) {
            CURRENCY sum{};
            if (!GzAddCellToSum(sums.At(q, static_cast<int>(2 + i)), sum))
                continue;
            m_grid.SetCellNumber(o, static_cast<LONG>(2 + i), GzCurrencyNumber(sum));
            totals[1 + i].int64 += sum.int64;
            written[1 + i] = true;
        }
    }
    GzWriteTotalRow(m_grid, typeCount, 1, totals, written);
}
