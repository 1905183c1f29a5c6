// The itemised house-sales detail: lists, statement and line list.
#include "SellDetailDlg.h"

#include <iterator>

#include "BaseCommands.h"
#include "BookFrame.h"
#include "Controls.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxbaseGlobals.h"
#include "SellCommon.h"
#include "SellFoundFilterDlg.h"
#include "SellWindows.h"

namespace {

using sellm::CSellHouse;
using sellm::CSellLine;
using D = CSellDetailDlg;

// The first item of each of the three lists. Chosen treats index 0 as no choice, so this text
// never gets into a condition.
constexpr const char* kAll = "全部";

const CToolBarInfo kBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {318, ID_MXCMD_VOUCHER},
    {0, 0},
    {322, ID_MXCMD_FILTER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
const CBookRow kRow = {"房屋销售分项明细表", D::IDD, ERight::None, kBar, static_cast<int>(std::size(kBar)), nullptr, 0,
                       0, CSellReportWnd::IDC_HOLDER, 0, false, nullptr, 0};

void RegisterTemplate()
{
    // CBS_DROPDOWNLIST allows no typing, so a selection is an entry of the list or nothing.
    const DWORD combo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    SellReportTemplate(D::IDD, "房屋销售分项明细表", 520, 310,
                       {
                           DlgLText("项目名称：", IDC_STATIC, 8, 52, 40, 9),
                           DlgComboBox(D::IDC_PROJ, 48, 50, 90, 120, combo),
                           DlgLText("房    号：", IDC_STATIC, 146, 52, 44, 9),
                           DlgComboBox(D::IDC_FOUND, 190, 50, 70, 120, combo),
                           DlgLText("户    名：", IDC_STATIC, 268, 52, 44, 9),
                           DlgComboBox(D::IDC_CLIENT, 312, 50, 70, 120, combo),
                           DlgLText("AREA", D::IDC_AREA, 8, 68, 124, 10),
                           DlgLText("DIFF", D::IDC_DIFF, 134, 68, 124, 10),
                           DlgLText("SHIJI", D::IDC_ACTUAL, 260, 68, 124, 10),
                           DlgLText("WFK", D::IDC_UNPAID, 386, 68, 124, 10),
                       },
                       80);
}

CString Quote(const CString& s) { return CMqCwDB::SQLQuote(s); }

void Fill(CComboBox& combo, const std::vector<std::vector<CString>>& rows)
{
    // Emptied first, then filled with each name once: a row whose text is already in the list is
    // passed over. SetCurSel sends no CBN_SELCHANGE, so whoever calls this must refresh the
    // dependent lists and the grid itself.
    combo.ResetContent();
    combo.AddString(kAll);
    for (const auto& r : rows)
        if (!r.empty() && combo.FindStringExact(-1, r[0]) < 0)
            combo.AddString(r[0]);
    combo.SetCurSel(0);
}

// The entry of exactly that text, or 全部 for an empty text.
void Position(CComboBox& combo, const CString& text)
{
    // A name that is no longer in the list gives -1, which clears the selection. Chosen then
    // returns an empty text, the same as for 全部.
    const int i = text.IsEmpty() ? 0 : combo.FindStringExact(-1, text);
    combo.SetCurSel(i);
}

CString Area(const char* label, double v)
{
    // Four decimals: 89.5 is shown as 89.5000(平方米) after its label.
    CString s;
    s.Format("%s%.4f(平方米)", label, v);
    return s;
}

CString Money(const char* label, mx::CMoney m)
{
    CString s;
    s.Format("%s%s(元)", label, sellm::MoneyText(m).GetString());
    return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSellDetailDlg, CSellReportWnd)
ON_COMMAND(ID_MXCMD_VOUCHER, OnMenuVoucher)
ON_COMMAND(ID_MXCMD_FILTER, OnMenuFilter)
ON_COMMAND(ID_MXCMD_QUERY, OnMenuQueryAgain)
ON_CBN_SELCHANGE(CSellDetailDlg::IDC_PROJ, OnSelProject)
ON_CBN_SELCHANGE(CSellDetailDlg::IDC_FOUND, OnSelHouse)
ON_CBN_SELCHANGE(CSellDetailDlg::IDC_CLIENT, OnSelClient)
END_MESSAGE_MAP()

CSellDetailDlg::CSellDetailDlg(CWnd* pParent) : CSellReportWnd(kRow, "房屋销售分项明细表", pParent) { RegisterTemplate(); }
CSellDetailDlg::~CSellDetailDlg() = default;

void CSellDetailDlg::DoDataExchange(CDataExchange* pDX)
{
    CSellReportWnd::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROJ, m_comboProj);
    DDX_Control(pDX, IDC_FOUND, m_comboFound);
    DDX_Control(pDX, IDC_CLIENT, m_comboClient);
}

BOOL CSellDetailDlg::OnInitDialog()
{
    // The combos must be attached through DoDataExchange before Fill can use them, so the base
    // goes first.
    CSellReportWnd::OnInitDialog();
    Fill(m_comboProj, sellm::QueryRows("SELECT sProjName FROM SellMProj WHERE lId > 0 ORDER BY sProjName"));
    // No project is chosen yet, so this leaves the house and client lists with 全部 alone.
    FillHouses();
    return TRUE;
}

BOOL CSellDetailDlg::OnCommandQuery()
{
    // Created on first use and kept, so a later query opens the same dialog object again. On
    // cancel the function returns before the assignments, and the remembered conditions stay as
    // they were.
    if (!m_pQuery)
        m_pQuery = std::make_unique<CSellQueryDlg>(kDetailQuery, nullptr);
    if (m_pQuery->DoModal() != IDOK)
        return FALSE;
    m_bUnposted = m_pQuery->m_bUnposted;
    m_strProjName = m_pQuery->m_strProjName;
    m_strFoundId = m_pQuery->m_strFoundId;
    m_strClientName = m_pQuery->m_strClientName;
    m_strFrom = m_pQuery->m_strFrom;
    m_strTo = m_pQuery->m_strTo;
    return TRUE;
}

void CSellDetailDlg::OnMenuQueryAgain()
{
    if (!OnCommandQuery())
        return;
    m_strDate = SellDateCaption(m_strFrom, m_strTo);
    Recompute();
}

// The lists on the remembered names, recomputed once at the end.
void CSellDetailDlg::RefreshDisplay()
{
    ShowCenterWindow();
    // Makes Recompute return at once while the lists are being set, so the ledger is not read for
    // a half-set choice.
    m_bPositioning = true;
    Position(m_comboProj, m_strProjName);
    // The order matters: FillHouses reads the chosen project and FillClients the chosen project
    // and house. Each list is therefore positioned before the one below it is filled, and filling
    // puts the lower list back to 全部.
    FillHouses();
    Position(m_comboFound, m_strFoundId);
    FillClients();
    Position(m_comboClient, m_strClientName);
    m_bPositioning = false;
    m_strDate = SellDateCaption(m_strFrom, m_strTo);
    Recompute();
}

CString CSellDetailDlg::Chosen(UINT nID) const
{
    const CComboBox& c = nID == IDC_PROJ ? m_comboProj : nID == IDC_FOUND ? m_comboFound
                                                                          : m_comboClient;
    const int sel = c.GetCurSel();
    CString text;
    // Leaves out both index 0, which is 全部, and -1, no selection; either way the text returned is
    // empty, which callers read as no restriction.
    if (sel > 0)
        c.GetLBText(sel, text);
    return text;
}

void CSellDetailDlg::FillHouses()
{
    // Without a project no query is run and the list holds 全部 alone.
    const CString proj = Chosen(IDC_PROJ);
    Fill(m_comboFound, proj.IsEmpty() ? std::vector<std::vector<CString>>{}
                                      : sellm::QueryRows("SELECT DISTINCT f.sFoundId FROM SellMProj p INNER JOIN "
                                                         "SellMFound f ON p.sProjId = f.sProjId WHERE p.sProjName = " +
                                                         Quote(proj) + " ORDER BY f.sFoundId"));
    // The house has just gone back to 全部, so the clients must be listed anew for the whole
    // project.
    FillClients();
}

void CSellDetailDlg::FillClients()
{
    const CString proj = Chosen(IDC_PROJ), house = Chosen(IDC_FOUND);
    // The text is built in any case but run only when a project is chosen. A chosen house narrows
    // the clients to those of that house; ORDER BY 1 sorts by the name, the one column selected.
    CString sql = "SELECT DISTINCT cl.sClientName FROM SellMProj p INNER JOIN SellMFound f ON p.sProjId = f.sProjId "
                  "INNER JOIN SellMClient cl ON cl.sProjId = f.sProjId AND cl.sClientId = f.sClientId WHERE "
                  "p.sProjName = " +
                  Quote(proj);
    if (!house.IsEmpty())
        sql += " AND f.sFoundId = " + Quote(house);
    Fill(m_comboClient, proj.IsEmpty() ? std::vector<std::vector<CString>>{} : sellm::QueryRows(sql + " ORDER BY 1"));
}

void CSellDetailDlg::OnSelProject()
{
    // The lower lists are rebuilt first, so that Recompute does not combine the new project with
    // the old house or client.
    FillHouses();
    Recompute();
}

void CSellDetailDlg::OnSelHouse()
{
    FillClients();
    Recompute();
}

void CSellDetailDlg::OnSelClient() { Recompute(); }

sellm::CSellWhere CSellDetailDlg::Where() const
{
    sellm::CSellWhere w;
    // 0 means no status condition; OnMenuFilter sets another value for the length of one
    // Recompute.
    if (m_nStatus)
        w.Number("f.lStatus", m_nStatus);
    COleDateTime from, to;
    // A date that cannot be parsed counts as an empty one: that end of the range is passed as
    // null.
    const bool hasFrom = !m_strFrom.IsEmpty() && ParseBookDate(m_strFrom, from);
    const bool hasTo = !m_strTo.IsEmpty() && ParseBookDate(m_strTo, to);
    w.Dates(hasFrom ? &from : nullptr, hasTo ? &to : nullptr);
    w.Project(Chosen(IDC_PROJ));
    // The house number is used only together with a project.
    if (!Chosen(IDC_PROJ).IsEmpty())
        w.House(Chosen(IDC_FOUND));
    w.Client(Chosen(IDC_CLIENT));
    return w;
}

void CSellDetailDlg::Recompute()
{
    // Nothing is done while RefreshDisplay is setting the lists, or before the grid has a window.
    if (m_bPositioning || !m_grid.GetSafeHwnd())
        return;
    const sellm::CSellWhere where = Where();
    const bool allClients = Chosen(IDC_CLIENT).IsEmpty();
    std::vector<CSellHouse> houses;
    std::vector<CSellLine> lines;
    // If the year database cannot be selected, both lists stay empty: the statement falls back to
    // m_fallback and the grid shows zero totals.
    if (sellm::SelectYearDB()) {
        sellm::CSellLedger ledger(g_pDB);
        ledger.Houses(where, m_bUnposted != FALSE, houses);
        ledger.Lines(where, m_bUnposted != FALSE, sellm::ESellLineOrder::ByVoucher, lines);
    }
    // The statement: every house of the chosen client, else current ones.
    sellm::CSellTotals t;
    // With a client chosen, each house found is added. With 全部, houses with statuses 1 and 3 add
    // just the first.
    for (const CSellHouse& h : houses)
        if (!allClients || h.lStatus == 1)
            t.Add(h);
    // The area decides for all four figures, so they come either all from the ledger or all from
    // m_fallback and are never mixed. The tolerance matches the four decimals shown: an area of
    // 0.00005 counts as none.
    const bool any = t.dArea >= 0.0001 || t.dArea <= -0.0001;
    m_strStatement[0] = Area("合同总面积:", any ? t.dArea : m_fallback.dArea);
    m_strStatement[1] = Area("面  积  差:", any ? t.dDiff : m_fallback.dDiff);
    m_strStatement[2] = Money("实际房款总额:", any ? t.mActual : m_fallback.mActual);
    // Unpaid is actual less received: 500000 and 300000 leave 200000.
    m_strStatement[3] = Money("未付款余额:", any ? t.mActual - t.mReceived : m_fallback.mUnpaid);
    // In the same order as m_strStatement, whose texts Print uses again.
    const UINT labels[] = {IDC_AREA, IDC_DIFF, IDC_ACTUAL, IDC_UNPAID};
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(static_cast<int>(labels[i]), m_strStatement[i]);

    // The client column stands last so that the count alone drops it, eight instead of nine, when
    // one client is chosen.
    HEADITEM items[] = {{"日期", 65, 0}, {"凭证号", 65, 0}, {"摘要", 120, 0}, {"付款方式", 60, 0}, {"收房款金额", 120, 8}, {"合同印花税", 120, 8}, {"代收款项", 120, 8}, {"状态", 60, 0}, {"户名", 120, 0}};
    SetHeader(items, allClients ? 9 : 8);
    m_grid.SetRowCount(0);
    // One sum for each of the money columns 4, 5 and 6, held at the column number less 4.
    mx::CMoney sums[3] = {};
    // The role's column: house price 4, collected on behalf 6, stamp duty 5.
    const int roleColumn[] = {0, 4, 6, 5};
    for (const CSellLine& l : lines) {
        std::vector<CString> cells(allClients ? 9 : 8);
        cells[0] = l.strDate, cells[1] = l.Voucher(), cells[2] = l.strDigest, cells[3] = l.strPayName;
        // Role 2 goes to column 6 and sums[2], role 3 to column 5 and sums[1]. A line with role 0
        // is still listed, but with its money columns blank and in no sum.
        if (const int role = l.Role()) {
            cells[static_cast<std::size_t>(roleColumn[role])] = sellm::MoneyText(l.Signed());
            sums[roleColumn[role] - 4] += l.Signed();
        }
        cells[7] = sellm::StatusText(l.lStatus);
        if (allClients)
            cells[8] = l.strClientName;
        AppendRow(cells, l.bPosted ? 1 : 0);
    }
    std::vector<CString> total(allClients ? 9 : 8);
    total[0] = "合计";
    for (int i = 0; i < 3; ++i)
        total[static_cast<std::size_t>(4 + i)] = sellm::MoneyText(sums[i]);
    AppendRow(total);
    Invalidate();
}

void CSellDetailDlg::OnMenuFilter()
{
    CSellFoundFilterDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    // Choices 0 to 3 become statuses 1 to 4, and a higher index becomes 0, no status condition.
    m_nStatus = dlg.m_nIndex < 4 ? dlg.m_nIndex + 1 : 0;
    Recompute();
    // The filter holds for this one Recompute; the next change in a list shows all statuses again.
    m_nStatus = 0;
}

void CSellDetailDlg::OnMenuVoucher() { ShowVoucher(m_grid.GetCurrentRow(), 0, 1); }

void CSellDetailDlg::OnGridDblClick(LONG lRow, LONG)
{
    // OnMenuVoucher opens the current row, so the row clicked must become current first.
    m_grid.SetCurrentRow(lRow);
    OnMenuVoucher();
}

void CSellDetailDlg::Print(int nPreview)
{
    CString left, right;
    // For a list on 全部 the label is printed with nothing after it.
    left.Format("项目名称:%s\r\n房    号:%s\r\n户    名:%s", Chosen(IDC_PROJ).GetString(), Chosen(IDC_FOUND).GetString(),
                Chosen(IDC_CLIENT).GetString());
    // Takes the texts of the last Recompute, so the printed figures are the ones on the screen.
    right.Format("%s\r\n%s\r\n%s\r\n%s", m_strStatement[0].GetString(), m_strStatement[1].GetString(),
                 m_strStatement[2].GetString(), m_strStatement[3].GetString());
    // These are static members shared by all grids, so they are set just before printing, and the
    // flag is cleared afterwards so that it does not carry over to another grid's printout.
    CMxGridControl::m_bFlag = 1;
    CMxGridControl::m_rectLeft = CRect(0, 55, 210, 3);
    CMxGridControl::m_rectRight = CRect(0, 55, 180, 3);
    CMxGridControl::PrintOrPreview(&m_grid, m_strTitle, "", left, right, nPreview);
    CMxGridControl::m_bFlag = 0;
}

int RunSellDetail()
{
    return RunSellReport(new CSellDetailDlg(nullptr), CSellDetailDlg::IDD);
}
