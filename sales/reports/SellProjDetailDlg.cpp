// The project detail: two lists, the condition and the line list.
#include "SellProjDetailDlg.h"

#include <iterator>

#include "BaseCommands.h"
#include "BookFrame.h"
#include "Controls.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxbaseGlobals.h"
#include "SellCommon.h"
#include "SellWindows.h"

namespace {

using sellm::CSellLine;
using D = CSellProjDetailDlg;

// Fill puts this entry first in both lists, and ApplyCombos compares the selected text with it:
// while it is chosen, that list adds no condition.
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
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
const CBookRow kRow = {"房屋销售项目明细表", D::IDD, ERight::None, kBar, static_cast<int>(std::size(kBar)), nullptr, 0,
                       0, CSellReportWnd::IDC_HOLDER, 0, false, nullptr, 0};

// Runs from the constructor, so the template is handed over before RunSellReport gets the window
// and its IDD.
void RegisterTemplate()
{
    // CBS_DROPDOWNLIST allows choosing but no typing, so Selected returns a text that Fill has
    // added. CBS_SORT is left out: AddString then appends, which keeps kAll at index 0 and the
    // names in the order of their query.
    const DWORD combo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    SellReportTemplate(D::IDD, "房屋销售项目明细表", 500, 300,
                       {
                           DlgLText("项目名称：", IDC_STATIC, 8, 52, 40, 9),
                           DlgComboBox(D::IDC_PROJ, 48, 50, 100, 120, combo),
                           DlgLText("付款方式：", IDC_STATIC, 156, 52, 40, 9),
                           DlgComboBox(D::IDC_PAY, 196, 50, 90, 120, combo),
                       });
}

CString Quote(const CString& s) { return CMqCwDB::SQLQuote(s); }

// The lists hold names only, taken from the first column. Even without rows the list has kAll,
// selected at index 0, and RefreshDisplay relies on that index as its fallback.
void Fill(CComboBox& combo, const std::vector<std::vector<CString>>& rows)
{
    combo.ResetContent();
    combo.AddString(kAll);
    for (const auto& r : rows)
        if (!r.empty())
            combo.AddString(r[0]);
    combo.SetCurSel(0);
}

// GetCurSel is negative when nothing is selected; the text then stays empty, and ApplyCombos
// treats that like kAll.
CString Selected(const CComboBox& combo)
{
    CString text;
    const int sel = combo.GetCurSel();
    if (sel >= 0)
        combo.GetLBText(sel, text);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSellProjDetailDlg, CSellReportWnd)
ON_COMMAND(ID_MXCMD_VOUCHER, OnMenuVoucher)
ON_COMMAND(ID_MXCMD_QUERY, OnMenuQueryAgain)
ON_CBN_SELCHANGE(CSellProjDetailDlg::IDC_PROJ, OnSelCombo)
ON_CBN_SELCHANGE(CSellProjDetailDlg::IDC_PAY, OnSelCombo)
END_MESSAGE_MAP()

CSellProjDetailDlg::CSellProjDetailDlg(CWnd* pParent) : CSellReportWnd(kRow, "房屋销售项目明细表", pParent)
{
    RegisterTemplate();
}

CSellProjDetailDlg::~CSellProjDetailDlg() = default;

void CSellProjDetailDlg::DoDataExchange(CDataExchange* pDX)
{
    CSellReportWnd::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROJ, m_comboProj);
    DDX_Control(pDX, IDC_PAY, m_comboPay);
}

BOOL CSellProjDetailDlg::OnInitDialog()
{
    // The base call comes first because the exchange it triggers attaches m_comboProj and
    // m_comboPay to their controls; Fill needs both attached.
    CSellReportWnd::OnInitDialog();
    Fill(m_comboProj, sellm::QueryRows("SELECT sProjName FROM SellMProj WHERE lId > 0 ORDER BY sProjName"));
    Fill(m_comboPay, sellm::QueryRows("SELECT sPayName FROM SellMPay WHERE lId > 0 ORDER BY sPayId"));
    return TRUE;
}

BOOL CSellProjDetailDlg::OnCommandQuery()
{
    // The dialog object is kept between calls, so its members still hold the last texts when it is
    // opened again.
    if (!m_pQuery)
        m_pQuery = std::make_unique<CSellQueryDlg>(kProjQuery, nullptr);
    if (m_pQuery->DoModal() != IDOK)
        return FALSE;
    // These names are the ones Accept looked up, so a project typed by its code still matches a
    // list entry. The dialog's own m_where is not taken over: ApplyCombos builds its condition
    // anew, since the lists may change afterwards.
    m_strProjName = m_pQuery->m_strProjName;
    m_strPayName = m_pQuery->m_strPayName;
    m_strFrom = m_pQuery->m_strFrom;
    m_strTo = m_pQuery->m_strTo;
    m_bUnposted = m_pQuery->m_bUnposted;
    m_bHistory = m_pQuery->m_bHistory;
    return TRUE;
}

void CSellProjDetailDlg::RefreshDisplay()
{
    ShowCenterWindow();
    // The pairs hold pointers, so the loop works on the members themselves. FindStringExact
    // searches the whole list from -1 and is negative for a missing name, which selects entry 0.
    for (auto [combo, name] : {std::pair{&m_comboProj, &m_strProjName}, std::pair{&m_comboPay, &m_strPayName}}) {
        const int i = name->IsEmpty() ? 0 : combo->FindStringExact(-1, *name);
        combo->SetCurSel(i >= 0 ? i : 0);
    }
    // SetCurSel sends no CBN_SELCHANGE, so the lines have to be read here; this also means one
    // read for both lists.
    ApplyCombos();
}

void CSellProjDetailDlg::OnMenuQueryAgain()
{
    if (OnCommandQuery())
        RefreshDisplay();
}

void CSellProjDetailDlg::OnSelCombo() { ApplyCombos(); }

// Common end of the query and of a change in either list: it builds the condition from nothing,
// reads the lines and refills the grid. Both false returns come before the grid is touched, so the
// earlier rows stay on display.
bool CSellProjDetailDlg::ApplyCombos()
{
    sellm::CSellWhere where;
    if (!m_bHistory)
        where.Number("f.lStatus", 1);
    COleDateTime from, to;
    // Only a bound that is given and can be parsed reaches Dates. With "2024-03-01" and an empty
    // end, Dates gets &from and a null pointer, and the caption is "日期：2024-03-01".
    const bool hasFrom = !m_strFrom.IsEmpty() && ParseBookDate(m_strFrom, from);
    const bool hasTo = !m_strTo.IsEmpty() && ParseBookDate(m_strTo, to);
    where.Dates(hasFrom ? &from : nullptr, hasTo ? &to : nullptr);
    m_strDate = SellDateCaption(m_strFrom, m_strTo);
    const CString proj = Selected(m_comboProj), pay = Selected(m_comboPay);
    if (!proj.IsEmpty() && proj != kAll) {
        // The list was filled when the window opened, so the record may have been deleted or
        // renamed since; the table is asked again.
        if (sellm::FirstValue("SELECT sProjName FROM SellMProj WHERE sProjId = " + Quote(proj) + " OR sProjName = " +
                              Quote(proj))
                .IsEmpty()) {
            sellm::SayDefault(this, "该项目不存在，请重新输入！");
            return false;
        }
        where.Project(proj);
    }
    if (!pay.IsEmpty() && pay != kAll) {
        // The ledger join carries the payment code but not its name, so the name from the list is
        // turned into sPayId, the second column selected.
        const auto rows = sellm::QueryRows("SELECT sPayName, sPayId FROM SellMPay WHERE sPayId = " + Quote(pay) +
                                           " OR sPayName = " + Quote(pay));
        if (rows.empty()) {
            sellm::SayDefault(this, "该付款方式不存在，请重新输入！");
            return false;
        }
        where.Equal("t.sPayId", rows[0][1]);
    }
    // ESellLineColumns::Shown leaves the identity, period and payment members at their defaults.
    // The loop below reads none of them; a new cell that needs one must ask for All. Lines sorts
    // within each book, so unposted lines follow all posted ones and a project can appear in both
    // parts.
    std::vector<CSellLine> lines;
    if (sellm::SelectYearDB())
        sellm::CSellLedger(g_pDB).Lines(where, m_bUnposted != FALSE, sellm::ESellLineOrder::ByProject, lines,
                                        sellm::ESellLineColumns::Shown);
    HEADITEM items[] = {{"项目名称", 70, 0}, {"日期", 65, 0}, {"房号", 65, 0}, {"凭证号", 65, 0}, {"摘要", 120, 0}, {"收房款金额", 120, 8}, {"合同印花税", 120, 8}, {"代收款项", 120, 8}};
    SetHeader(items, 8);
    m_grid.SetRowCount(0);
    mx::CMoney sums[3] = {};
    // The role's column: house price 5, collected on behalf 7, stamp duty 6.
    const int roleColumn[] = {0, 5, 7, 6};
    for (const CSellLine& l : lines) {
        std::vector<CString> cells(8);
        cells[0] = l.strProjName, cells[1] = l.strDate, cells[2] = l.strFoundId, cells[3] = l.Voucher();
        cells[4] = l.strDigest;
        // A role 2 line of 500.00 on the side opposite to its account gives -500.00 in cell 7 and
        // in sums[7 - 5], that is sums[2]. A line without a role still gets its row, but with
        // empty money cells, and adds to no sum.
        if (const int role = l.Role()) {
            cells[static_cast<std::size_t>(roleColumn[role])] = sellm::MoneyText(l.Signed());
            sums[roleColumn[role] - 5] += l.Signed();
        }
        AppendRow(cells, l.bPosted ? 1 : 0);
    }
    std::vector<CString> total(8);
    total[0] = "合计";
    // sums[i] belongs to column 5 + i, the same offset as in the loop above; the two must change
    // together.
    for (int i = 0; i < 3; ++i)
        total[static_cast<std::size_t>(5 + i)] = sellm::MoneyText(sums[i]);
    AppendRow(total);
    Invalidate();
    return true;
}

// 1 and 3 match the date and voucher cells filled in ApplyCombos; moving those columns means
// changing the numbers here.
void CSellProjDetailDlg::OnMenuVoucher() { ShowVoucher(m_grid.GetCurrentRow(), 1, 3); }

void CSellProjDetailDlg::OnGridDblClick(LONG lRow, LONG)
{
    // OnMenuVoucher works on the current row, so the clicked row must become current first.
    m_grid.SetCurrentRow(lRow);
    OnMenuVoucher();
}

void CSellProjDetailDlg::Print(int nPreview)
{
    CString left;
    // Format takes variable arguments, hence GetString; the temporary strings live until the
    // statement ends.
    left.Format("项目名称:%s\r\n付款方式:%s", Selected(m_comboProj).GetString(), Selected(m_comboPay).GetString());
    CMxGridControl::PrintOrPreview(&m_grid, m_strTitle, "", left, m_strDate, nPreview);
}

int RunSellProjDetail()
{
    return RunSellReport(new CSellProjDetailDlg(nullptr), CSellProjDetailDlg::IDD);
}
