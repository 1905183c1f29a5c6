// The sales roles of accounts: the chart's leaves, their roles, the write.
#include "SellCodeRoleDlg.h"

#include <cstdlib>
#include <map>

#include "BookData.h"
#include "MqCwTrans.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "SellCommon.h"
#include "SellWindows.h"
#include "UiResource.h"

namespace {

using D = CSellCodeRoleDlg;
constexpr const char* kCheck = "√";

void RegisterTemplate()
{
    // The constructor calls this for each dialog made, so the guard keeps template 3024 from being
    // added again.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 330, d.cy = 230;
    d.lpszCaption = "科目销售属性";
    d.items = {
        DlgControl("", D::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 6, 6, 318, 194),
        DlgDefPushButton("确定", IDOK, 212, 208, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 270, 208, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

BEGIN_EVENTSINK_MAP(CSellCodeRoleDlg, CMxQueryDialog)
ON_EVENT(CSellCodeRoleDlg, CSellCodeRoleDlg::IDC_GRID, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CSellCodeRoleDlg::CSellCodeRoleDlg(CWnd* pParent) : CSellDialog(IDD, pParent) { RegisterTemplate(); }
CSellCodeRoleDlg::~CSellCodeRoleDlg() = default;

void CSellCodeRoleDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
}

BOOL CSellCodeRoleDlg::OnInitDialog()
{
    // The base call comes first because its data exchange attaches m_grid; the grid calls below
    // need a live control.
    CMxQueryDialog::OnInitDialog();
    HEADITEM items[] = {{"科目编码", 90, 0}, {"科目名称", 150, 0}, {"收房款", 60, 0}, {"代收款项", 60, 0}, {"合同印花税", 70, 0}};
    CMxGridControl::SetGridHeader(&m_grid, items, 5, 30);
    m_grid.SetReadOnly(TRUE);
    std::vector<mx::books::CBookAccount> chart;
    std::map<LONG, std::vector<CString>> roles;
    // When the year database cannot be selected, chart and roles both stay empty. The dialog still
    // opens, with no rows, and OnOK then finds nothing to write.
    if (sellm::SelectYearDB()) {
        mx::books::CBookData(g_pDB).Chart(chart);
        for (const auto& r : sellm::QueryRows("SELECT lId, bS1, bS2, bS3 FROM SellMCode"))
            roles[static_cast<LONG>(std::atol(r[0]))] = r;
    }
    // A row's index in m_rows is also its grid row. Toggle relies on that, so both must grow
    // together and skip the same accounts.
    m_rows.clear();
    for (const auto& a : chart) {
        if (!a.bLeaf)
            continue;
        CRow row;
        row.lId = a.lId;
        // An account without a SellMCode row keeps the false defaults of CRow. In a row that was
        // read, column 0 is lId, so role i sits in column i + 1.
        if (auto it = roles.find(a.lId); it != roles.end())
            for (int i = 0; i < 3; ++i)
                row.roles[i] = row.wanted[i] = std::atoi(it->second[static_cast<std::size_t>(i + 1)]) != 0;
        const LONG r = static_cast<LONG>(m_rows.size());
        m_grid.SetRowCount(r + 1);
        m_grid.SetCellText(r, 0, a.strCode);
        m_grid.SetCellText(r, 1, a.strName);
        for (int i = 0; i < 3; ++i)
            m_grid.SetCellText(r, 2 + i, row.wanted[i] ? kCheck : "");
        m_rows.push_back(row);
    }
    return TRUE;
}

// Grid columns 2 to 4 map to wanted[0] to wanted[2], so column 3 turns wanted[1] over. Clicks on
// the code, the name or outside the rows are ignored. The value as read in roles stays untouched,
// so turning a mark over twice leaves the account unchanged for OnOK.
void CSellCodeRoleDlg::Toggle(LONG lRow, LONG lCol)
{
    if (lRow < 0 || lRow >= static_cast<LONG>(m_rows.size()) || lCol < 2 || lCol > 4)
        return;
    bool& v = m_rows[static_cast<std::size_t>(lRow)].wanted[lCol - 2];
    v = !v;
    m_grid.SetCellText(lRow, lCol, v ? kCheck : "");
}

void CSellCodeRoleDlg::OnDblClickGrid(LONG, LONG lRow, LONG lCol) { Toggle(lRow, lCol); }

void CSellCodeRoleDlg::OnOK()
{
    std::vector<CString> sql;
    // A changed account is deleted and, if a role is left, inserted again, so one path serves both
    // new and existing rows. Read as 1,0,0 and shown as 1,1,0, it gives a DELETE and an INSERT
    // with 1, 1, 0; shown as 0,0,0, it gives the DELETE alone.
    for (const CRow& r : m_rows) {
        if (r.roles[0] == r.wanted[0] && r.roles[1] == r.wanted[1] && r.roles[2] == r.wanted[2])
            continue;
        CString s;
        s.Format("DELETE FROM SellMCode WHERE lId = %d", static_cast<int>(r.lId));
        sql.push_back(s);
        if (r.wanted[0] || r.wanted[1] || r.wanted[2]) {
            s.Format("INSERT INTO SellMCode (lId, bS1, bS2, bS3) VALUES (%d, %d, %d, %d)", static_cast<int>(r.lId),
                     r.wanted[0] ? 1 : 0, r.wanted[1] ? 1 : 0, r.wanted[2] ? 1 : 0);
            sql.push_back(s);
        }
    }
    // With no changes the database is not touched and the dialog closes with IDOK. After a failure
    // it stays open with the marks in place, so the user can try again.
    if (!sql.empty() && (!sellm::SelectYearDB() || !CMqCwTrans::Run(g_pDB, "SellCodeRole", sql))) {
        sellm::Say(this, "保存科目销售属性失败，数据没有改变！");
        return;
    }
    EndDialog(IDOK);
}

int RunSellCodeRoles()
{
    CSellCodeRoleDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}
