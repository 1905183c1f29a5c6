// The collections summary and the history and returned-house list.
#include "SellGatherDlg.h"

#include <cstdlib>
#include <iterator>

#include "BaseCommands.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "OleCurrency.h"
#include "MxbaseGlobals.h"
#include "SellCollectedDlg.h"
#include "SellCommon.h"
#include "SellDetailDlg.h"
#include "SellWindows.h"

namespace {

using sellm::CSellHouse;

// The areas keep the four places written in their cells: text columns.
constexpr LONG kText = 0, kNumber = 0, kMoney = 8;

// The ids 50093 and 50095 must stay equal to the ones in the summary's message map, which lead to
// OnMenuHistory and OnMenuReturned.
const CToolBarInfo kGatherBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {316, ID_MXCMD_DETAIL},
    {0, 50093},
    {0, 0},
    {0, 50095},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
const CToolBarInfo kHistoryBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {0, 0},
    {316, ID_MXCMD_DETAIL},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

const CBookRow kGatherRow = {"房屋销售收款汇总表", CSellGatherDlg::IDD, ERight::None, kGatherBar,
                             static_cast<int>(std::size(kGatherBar)), nullptr, 0, 0, CSellReportWnd::IDC_HOLDER, 0,
                             false, nullptr, 0};
const CBookRow kHistoryRow = {"房屋销售收款历史汇总表", CSellHistoryDlg::IDD, ERight::None, kHistoryBar,
                              static_cast<int>(std::size(kHistoryBar)), nullptr, 0, 0, CSellReportWnd::IDC_HOLDER, 0,
                              false, nullptr, 0};

// Both constructors call this, since the two windows share template 3009 and either one may be
// built first.
void RegisterTemplate() { SellReportTemplate(CSellGatherDlg::IDD, "房屋销售收款汇总表", 520, 300, {}); }

CString Four(double v)
{
    CString s;
    s.Format("%.4f", v);
    return s;
}

// A house's status in the history's column: 退户 for a returned one.
const char* HistoryStatus(LONG s) { return s == 4 ? "退户" : s == 1 ? ""
                                                                    : sellm::StatusText(s); }

// The data rows' figure in column c as money (the total row excluded).
bool InBounds(mx::CMoney v, const CString& low, const CString& high)
{
    // An empty bound, or one that Parse rejects, leaves its side open. Both bounds are inclusive:
    // with a lower bound of 1000 a figure of 1000.00 stays and 999.99 goes.
    mx::CMoney bound;
    if (!low.IsEmpty() && mx::CMoney::Parse(low, bound) && v < bound)
        return false;
    if (!high.IsEmpty() && mx::CMoney::Parse(high, bound) && v > bound)
        return false;
    return true;
}

}  // namespace

// The order must follow SellHouseHeader's items. FillGrid's total row and the double-click
// handlers count on it too: 6 to 11 are the money sums, and 11 is the collected-on-behalf amount.
// The unit price stays blank when the house has none, so that it is not read as a price of zero.
std::vector<CString> SellHouseCells(const CSellHouse& h)
{
    return {h.strProjName,
            h.strFoundId,
            h.strClientName,
            h.HasUnitPrice() ? SellMoney(h.UnitPrice()) : CString(),
            Four(h.AreaRounded()),
            Four(h.DiffRounded()),
            SellMoney(h.ContractTotal()),
            SellMoney(h.ActualTotal()),
            SellMoney(h.ReceivedCents()),
            SellMoney(h.Unpaid()),
            SellMoney(h.StampCents()),
            SellMoney(h.BehalfCents())};
}

void SellHouseHeader(CSellReportWnd& w, bool bStatus)
{
    HEADITEM items[] = {
        {"项目名称", 65, kText},
        {"房号", 65, kText},
        {"户名", 60, kText},
        {"单价", 60, kMoney},
        {"合同总面积", 80, kNumber},
        {"面积差", 60, kNumber},
        {"合同房款总额", 120, kMoney},
        {"实际房款总额", 80, kMoney},
        {"收款总额", 100, kMoney},
        {"未付款余额", 100, kMoney},
        {"合同印花税", 100, kMoney},
        {"代收款项", 100, kMoney},
        {"状态", 60, kText},
    };
    // The status stands last so that the count alone can cut it off; a column inserted further
    // left shifts the indexes used for the total row and the double-clicks.
    w.SetHeader(items, bStatus ? 13 : 12);
}

// ---- the summary ----

BEGIN_MESSAGE_MAP(CSellGatherDlg, CSellReportWnd)
ON_COMMAND(ID_MXCMD_QUERY, OnMenuQueryAgain)
ON_COMMAND(ID_MXCMD_DETAIL, OnMenuDetail)
ON_COMMAND(50093, OnMenuHistory)
ON_COMMAND(50095, OnMenuReturned)
END_MESSAGE_MAP()

CSellGatherDlg::CSellGatherDlg(CWnd* pParent)
    : CSellReportWnd(kGatherRow, "房屋销售收款汇总表", pParent), m_query(kGatherQuery, nullptr)
{
    RegisterTemplate();
}

CSellGatherDlg::~CSellGatherDlg() = default;

BOOL CSellGatherDlg::OnCommandQuery() { return m_query.DoModal() == IDOK; }

void CSellGatherDlg::RefreshDisplay()
{
    ShowCenterWindow();
    FillGrid();
}

void CSellGatherDlg::OnMenuQueryAgain()
{
    if (OnCommandQuery())
        FillGrid();
}

// Reads the houses again with the query's conditions, keeps those within the bounds and rebuilds
// the grid from them. Row i of the grid is m_houses[i], which OpenDetail and the menu handlers
// rely on, so the two must be filled together and in the same order.
void CSellGatherDlg::FillGrid()
{
    m_strDate = SellDateCaption(m_query.m_strFrom, m_query.m_strTo);
    std::vector<CSellHouse> all;
    // Emptied before the database is selected, so when that fails the grid shows a lone total row
    // and not the houses of the last query.
    m_houses.clear();
    if (sellm::SelectYearDB())
        sellm::CSellLedger(g_pDB).Houses(m_query.m_where, m_query.m_bUnposted != FALSE, all);
    // The bounds apply to figures that exist only once a house's lines are summed over the books,
    // so they are tested here and not in the SQL conditions.
    for (const CSellHouse& h : all)
        if (InBounds(h.Unpaid(), m_query.m_strUnpaidLow, m_query.m_strUnpaidHigh) &&
            InBounds(h.ReceivedCents(), m_query.m_strPaidLow, m_query.m_strPaidHigh))
            m_houses.push_back(h);
    if (!m_grid.GetSafeHwnd())
        return;
    SellHouseHeader(*this, false);
    m_grid.SetRowCount(0);
    sellm::CSellTotals t;
    for (const CSellHouse& h : m_houses) {
        AppendRow(SellHouseCells(h), static_cast<LONG>(h.lId));
        t.Add(h);
    }
    // Columns 1 to 5 stay blank: a sum of unit prices would mean nothing, and the area sums that t
    // also gathers are not shown.
    std::vector<CString> total(12);
    total[0] = "合计";
    total[6] = SellMoney(t.mContract), total[7] = SellMoney(t.mActual), total[8] = SellMoney(t.mReceived);
    total[9] = SellMoney(t.mUnpaid), total[10] = SellMoney(t.mStamp), total[11] = SellMoney(t.mBehalf);
    // Comes last, at index m_houses.size(), which is the first index DataRow refuses.
    AppendRow(total);
    if (CWnd* w = GetDlgItem(IDC_DATE))
        w->Invalidate();
    Invalidate();
}

// With three houses the rows 0 to 2 pass; the total row 3 and a negative row do not.
bool CSellGatherDlg::DataRow(LONG lRow) const
{
    return lRow >= 0 && lRow < static_cast<LONG>(m_houses.size());
}

void CSellGatherDlg::Print(int nPreview)
{
    CSellReportWnd::Print(nPreview);
    if (::MessageBox(m_hWnd, "是否打印代收款项？", sellm::kTitle, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    CSellCollectedListDlg list;
    list.m_where = m_query.m_where;
    list.m_bUnposted = m_query.m_bUnposted;
    list.DoModal();
}

// The window is created first, then given its conditions, and RefreshDisplay comes last so that it
// works with the values set here.
CSellDetailDlg* CSellGatherDlg::OpenDetail(LONG r)
{
    if (!DataRow(r))
        return nullptr;
    const CSellHouse& h = m_houses[static_cast<std::size_t>(r)];
    auto* detail = new CSellDetailDlg(this);
    if (!CreateSellReport(detail, CSellDetailDlg::IDD))
        return nullptr;
    detail->m_strProjName = h.strProjName;
    detail->m_strFoundId = h.strFoundId;
    detail->m_strClientName = h.strClientName;
    detail->m_strFrom = m_query.m_strFrom;
    detail->m_strTo = m_query.m_strTo;
    detail->m_bUnposted = m_query.m_bUnposted;
    // Filled by position, so the order must match CFallback: area, difference, actual price,
    // unpaid balance.
    detail->m_fallback = {h.AreaRounded(), h.DiffRounded(), h.ActualTotal(), h.Unpaid()};
    detail->RefreshDisplay();
    return detail;
}

void CSellGatherDlg::OnMenuHistory()
{
    const LONG r = m_grid.GetCurrentRow();
    if (!DataRow(r))
        return;
    // The client is not passed on: the history covers the house's earlier sales, whoever the buyer
    // was. The fields must be set before DoModal, because OnInitDialog reads them.
    CSellHistoryDlg dlg;
    dlg.m_nMode = 0;
    dlg.m_strProjName = m_houses[static_cast<std::size_t>(r)].strProjName;
    dlg.m_strFoundId = m_houses[static_cast<std::size_t>(r)].strFoundId;
    dlg.m_bUnposted = m_query.m_bUnposted;
    dlg.DoModal();
}

void CSellGatherDlg::OnMenuReturned()
{
    CSellHistoryDlg dlg;
    // Neither project nor house is set, as mode 1 lists the returned houses of all projects.
    dlg.m_nMode = 1;
    dlg.m_bUnposted = m_query.m_bUnposted;
    dlg.DoModal();
}

void CSellGatherDlg::OnGridDblClick(LONG lRow, LONG lCol)
{
    if (!DataRow(lRow))
        return;
    // Column 11 opens the collected-on-behalf lines; a double-click in another column opens the
    // detail. The row is made current first, because OnMenuDetail takes its row from the grid.
    if (lCol != 11) {
        m_grid.SetCurrentRow(lRow);
        OnMenuDetail();
        return;
    }
    const CSellHouse& h = m_houses[static_cast<std::size_t>(lRow)];
    CSellCollectedHouseDlg dlg;
    dlg.m_strProjName = h.strProjName;
    dlg.m_strFoundId = h.strFoundId;
    dlg.m_strClientName = h.strClientName;
    dlg.m_bUnposted = m_query.m_bUnposted;
    dlg.DoModal();
}

int RunSellGather()
{
    return RunSellReport(new CSellGatherDlg(nullptr), CSellGatherDlg::IDD);
}

// ---- history and returned houses ----

BEGIN_MESSAGE_MAP(CSellHistoryDlg, CSellReportWnd)
ON_COMMAND(ID_MXCMD_DETAIL, OnMenuDetail)
END_MESSAGE_MAP()

CSellHistoryDlg::CSellHistoryDlg(CWnd* pParent) : CSellReportWnd(kHistoryRow, "房屋销售收款历史汇总表", pParent)
{
    RegisterTemplate();
}

CSellHistoryDlg::~CSellHistoryDlg() = default;

BOOL CSellHistoryDlg::OnInitDialog()
{
    // The title is changed before the base class sets up the window, and the grid is filled after
    // it.
    if (m_nMode == 1)
        m_strTitle = "房屋销售收款退房汇总表";
    CSellReportWnd::OnInitDialog();
    SetWindowText(m_strTitle);
    FillGrid();
    return TRUE;
}

void CSellHistoryDlg::FillGrid()
{
    sellm::CSellWhere where;
    // Mode 0 leaves out the current sale and the returned one, so of the statuses 1 to 4 it shows
    // 2 and 3, the transfers.
    if (m_nMode == 1) {
        where.Number("f.lStatus", 4);
    } else {
        where.NotNumber("f.lStatus", 1).NotNumber("f.lStatus", 4);
        where.Equal("p.sProjName", m_strProjName).Equal("f.sFoundId", m_strFoundId);
    }
    m_houses.clear();
    if (sellm::SelectYearDB())
        sellm::CSellLedger(g_pDB).Houses(where, m_bUnposted != FALSE, m_houses);
    SellHouseHeader(*this, true);
    m_grid.SetRowCount(0);
    // No total row is added, so each grid row has its house and a check against the size of
    // m_houses is enough.
    for (const CSellHouse& h : m_houses) {
        std::vector<CString> cells = SellHouseCells(h);
        cells.emplace_back(HistoryStatus(h.lStatus));
        AppendRow(cells, static_cast<LONG>(h.lId));
    }
}

void CSellHistoryDlg::OnMenuDetail()
{
    const LONG r = m_grid.GetCurrentRow();
    if (r < 0 || r >= static_cast<LONG>(m_houses.size()))
        return;
    const CSellHouse& h = m_houses[static_cast<std::size_t>(r)];
    auto* detail = new CSellDetailDlg(this);
    if (!CreateSellReport(detail, CSellDetailDlg::IDD))
        return;
    // No dates and no fallback figures are handed over here, unlike in the summary's OpenDetail,
    // so those fields keep their defaults.
    detail->m_strProjName = h.strProjName;
    detail->m_strFoundId = h.strFoundId;
    detail->m_strClientName = h.strClientName;
    detail->m_bUnposted = m_bUnposted;
    detail->RefreshDisplay();
}

void CSellHistoryDlg::OnGridDblClick(LONG lRow, LONG lCol)
{
    if (lRow < 0 || lRow >= static_cast<LONG>(m_houses.size()))
        return;
    // The same column rule as in the summary; 11 holds because both grids take their cells from
    // SellHouseCells.
    if (lCol != 11) {
        m_grid.SetCurrentRow(lRow);
        OnMenuDetail();
        return;
    }
    const CSellHouse& h = m_houses[static_cast<std::size_t>(lRow)];
    CSellCollectedHouseDlg dlg;
    dlg.m_strProjName = h.strProjName;
    dlg.m_strFoundId = h.strFoundId;
    dlg.m_strClientName = h.strClientName;
    dlg.m_bUnposted = m_bUnposted;
    dlg.DoModal();
}
