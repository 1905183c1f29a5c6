// The collected-on-behalf list and detail.
#include "SellCollectedDlg.h"

#include <iterator>

#include "BaseCommands.h"
#include "MxGridControl.h"
#include "MxbaseGlobals.h"
#include "SellCommon.h"

namespace {

using sellm::CSellLine;

const CToolBarInfo kListBar[] = {{307, ID_MXCMD_PRINT}, {306, ID_MXCMD_PREVIEW}, {0, 0}, {301, ID_MXCMD_EXIT}};
const CToolBarInfo kHouseBar[] = {{307, ID_MXCMD_PRINT}, {306, ID_MXCMD_PREVIEW}, {0, 0}, {318, ID_MXCMD_VOUCHER}, {0, 0}, {300, ID_MXCMD_HELP}, {301, ID_MXCMD_EXIT}};
const CBookRow kListRow = {"代收款项信息", CSellCollectedListDlg::IDD, ERight::None, kListBar,
                           static_cast<int>(std::size(kListBar)), nullptr, 0, 0, CSellReportWnd::IDC_HOLDER, 0,
                           false, nullptr, 0};
const CBookRow kHouseRow = {"代收款项信息", CSellCollectedHouseDlg::IDD, ERight::None, kHouseBar,
                            static_cast<int>(std::size(kHouseBar)), nullptr, 0, 0, CSellReportWnd::IDC_HOLDER, 0,
                            false, nullptr, 0};

// The collected-on-behalf lines of the condition (bS2 alone decides).
std::vector<CSellLine> Lines(sellm::CSellWhere where, bool bUnposted)
{
    where.Number("k.bS2", 1);
    // The condition was received by value, so the added bS2 test does not stay in the caller's
    // m_where when the grid is filled again. If the year database cannot be selected the list
    // stays empty, and the grid shows a total row alone.
    std::vector<CSellLine> lines;
    if (sellm::SelectYearDB())
        sellm::CSellLedger(g_pDB).Lines(where, bUnposted, sellm::ESellLineOrder::ByProject, lines,
                                        sellm::ESellLineColumns::Shown);
    return lines;
}

// The rows of the lines, with or without the project column, and the
// total row.
void Fill(CSellReportWnd& w, const std::vector<CSellLine>& lines, bool bProject)
{
    // The project column stands first so that it can be left out by starting at items + 1: six
    // columns with it, five without.
    HEADITEM items[] = {{"项目", 70, 0}, {"日期", 65, 0}, {"凭证号", 65, 0}, {"摘要", 120, 0}, {"名称", 120, 0}, {"金额", 120, 8}};
    w.SetHeader(bProject ? items : items + 1, bProject ? 6 : 5);
    // Removes the rows of an earlier fill, which AppendRow would otherwise add to.
    w.m_grid.SetRowCount(0);
    mx::CMoney total;
    for (const CSellLine& l : lines) {
        std::vector<CString> cells;
        if (bProject)
            cells.push_back(l.strProjName);
        // The order of these cells must follow the headings above, from the date to the amount.
        for (const CString& c : {l.strDate, l.Voucher(), l.strDigest, l.strCodeName, sellm::MoneyText(l.Signed())})
            cells.push_back(c);
        w.AppendRow(cells, l.bPosted ? 1 : 0);
        // Added with the sign shown in the row: lines of 500.00 and -200.00 give a total of
        // 300.00.
        total += l.Signed();
    }
    // As wide as the header, so the label falls in the first column and the sum under the amount
    // in both layouts.
    std::vector<CString> last(bProject ? 6 : 5);
    last[0] = "合计";
    last.back() = sellm::MoneyText(total);
    w.AppendRow(last);
}

}  // namespace

CSellCollectedListDlg::CSellCollectedListDlg(CWnd* pParent) : CSellReportWnd(kListRow, "代收款项信息", pParent)
{
    // Registered in the constructor, so the template is there before the dialog is created from
    // IDD.
    SellReportTemplate(IDD, "代收款项信息", 420, 240, {});
}

CSellCollectedListDlg::~CSellCollectedListDlg() = default;

BOOL CSellCollectedListDlg::OnInitDialog()
{
    // The base initialises the window before FillGrid writes to the grid. The caller must have set
    // m_where and m_bUnposted by now, since the fill reads them.
    CSellReportWnd::OnInitDialog();
    CenterWindow();
    FillGrid();
    return TRUE;
}

void CSellCollectedListDlg::FillGrid() { Fill(*this, Lines(m_where, m_bUnposted != FALSE), true); }

BEGIN_MESSAGE_MAP(CSellCollectedHouseDlg, CSellReportWnd)
ON_COMMAND(ID_MXCMD_VOUCHER, OnMenuVoucher)
END_MESSAGE_MAP()

CSellCollectedHouseDlg::CSellCollectedHouseDlg(CWnd* pParent) : CSellReportWnd(kHouseRow, "代收款项信息", pParent)
{
    SellReportTemplate(IDD, "代收款项信息", 380, 240, {});
}

CSellCollectedHouseDlg::~CSellCollectedHouseDlg() = default;

BOOL CSellCollectedHouseDlg::OnInitDialog()
{
    CSellReportWnd::OnInitDialog();
    FillGrid();
    return TRUE;
}

void CSellCollectedHouseDlg::FillGrid()
{
    // The three texts are compared for equality, so the caller passes the full names and the house
    // number. They name one project, which is why the project column is dropped.
    sellm::CSellWhere where;
    where.Equal("p.sProjName", m_strProjName).Equal("f.sFoundId", m_strFoundId).Equal("cl.sClientName", m_strClientName);
    Fill(*this, Lines(where, m_bUnposted != FALSE), false);
}

void CSellCollectedHouseDlg::OnMenuVoucher() { ShowVoucher(m_grid.GetCurrentRow(), 0, 1); }

void CSellCollectedHouseDlg::OnGridDblClick(LONG lRow, LONG)
{
    // The row is made current first, because OnMenuVoucher takes the line to open from the grid's
    // current row.
    m_grid.SetCurrentRow(lRow);
    OnMenuVoucher();
}
