// The system state view: its template, the two grids and the one-second
// refresh.
#include "RegisterView.h"

#include <algorithm>
#include <cstdlib>

#include "AsmResource.h"
#include "ControlHost.h"
#include "GridRoutines.h"
#include "ManagerDb.h"
#include "MxFormat.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr int kSelectCell = 7;
constexpr int kDblClick = 4;

void RegisterTemplate()
{
    static const bool once = [] {
        asmgr::LoadGridControl();
        DLGTEMPLATEDATA d;
        d.nID = IDD_REGISTER_VIEW;
        d.dwStyle = WS_CHILD | DS_SETFONT;
        d.cx = 419;
        d.cy = 252;
        d.items = {DlgControl("", IDC_STATE_MODULES, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 0, 0, 419, 135),
                   DlgControl("", IDC_STATE_DETAIL, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 0, 139, 419, 111)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

// A title of cells "WItem%d", 100 wide but the last (180), 23 high.
void BuildTitle(CMxGrid& g, std::initializer_list<const char*> titles)
{
    g.Operate(0);
    g.SetOpFocus(TRUE);
    g.SetColCount(0);
    g.SetRowCount(0);
    LONG left = 0;
    int i = 0;
    const int last = static_cast<int>(titles.size()) - 1;
    for (const char* t : titles) {
        const CString name = mx::Format("WItem%d", i);
        const LONG right = left + (i == last ? 180 : 100);
        g.AddGridTitleCell(name, left, 0, right, 23);
        g.SetGridTitleCellCaption(name, t);
        g.SetGridTitleCellSomeColor(name, 7, static_cast<LONG>(::GetSysColor(COLOR_BTNFACE)));
        left = right;
        ++i;
    }
    g.SetOpFocus(FALSE);
    g.SetReadOnly(TRUE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CRegisterView, CErpMagDialog)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CRegisterView, CErpMagDialog)
ON_EVENT(CRegisterView, IDC_STATE_MODULES, kSelectCell, OnSelectCell, VTS_I4 VTS_I4)
ON_EVENT(CRegisterView, IDC_STATE_MODULES, kDblClick, OnDblClick, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CRegisterView::CRegisterView() : CErpMagDialog(IDD) { RegisterTemplate(); }

void CRegisterView::DoDataExchange(CDataExchange* pDX)
{
    CErpMagDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATE_MODULES, m_modules);
    DDX_Control(pDX, IDC_STATE_DETAIL, m_detail);
}

BOOL CRegisterView::OnInitDialog()
{
    CErpMagDialog::OnInitDialog();
    BuildTitle(m_detail, {"帐套号", "年度", "操作员", "执行功能"});
    if (LoadModules())
        m_nTimer = SetTimer(kTimerId, 1000);
    return TRUE;
}

bool CRegisterView::LoadModules()
{
    BuildTitle(m_modules, {"子系统", "站点", "注册时间"});
    m_modules.SetRowSelectFlag(TRUE);
    CMqCwRows rows;
    if (!asmgr::Query("SELECT Moduls.sModulName,RegisterModul.sMachine,RegisterModul.dtRegTime FROM "
                      "RegisterModul,Moduls,zAccountM WHERE Moduls.lModulId=RegisterModul.lModulId AND "
                      "RegisterModul.lAccountId=zAccountM.lId",
                      rows))
        return false;
    // A program killed, or cut off, never removed its row: the gateway tells
    // which sessions it still hears, and the others are not shown.
    std::vector<std::string> present;
    if (asmgr::PresentMachines(present))
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const std::vector<std::string>& r) {
                                      return r.size() < 2 ||
                                             std::find(present.begin(), present.end(), r[1]) == present.end();
                                  }),
                   rows.end());
    m_modules.SetRowCount(static_cast<LONG>(rows.size()));
    m_modules.SetColCount(3);
    for (size_t r = 0; r < rows.size(); ++r)
        for (LONG c = 0; c < 3 && c < static_cast<LONG>(rows[r].size()); ++c)
            m_modules.SetCellText(static_cast<LONG>(r), c, rows[r][static_cast<size_t>(c)].c_str());
    return true;
}

bool CRegisterView::ShowDetails(const CString& module, const CString& machine)
{
    CMqCwRows ids;
    LONG modulId = -1;
    if (asmgr::Query("SELECT Moduls.lModulId FROM Moduls WHERE Moduls.sModulName=" + asmgr::Quote(module), ids) &&
        ids.size() == 1 && !ids[0].empty())
        modulId = static_cast<LONG>(std::atol(ids[0][0].c_str()));
    CMqCwRows rows;
    const CString sql = mx::Format(
        "SELECT zAccountM.sAccId, RegisterModul.dtLoginTime, Users.sUserName, zAuth.sAuthName FROM zAccountM, Users, "
        "zAuth, RegisterModul WHERE zAuth.lModulId = RegisterModul.lModulId AND Users.lUserId = RegisterModul.lUserId "
        "AND zAuth.lAuthId = RegisterModul.lAuthId AND RegisterModul.lAccountId = zAccountM.lId AND "
        "RegisterModul.lModulId = %d AND RegisterModul.sMachine = %s",
        static_cast<int>(modulId), asmgr::Quote(machine).GetString());
    if (!asmgr::Query(sql, rows)) {
        MessageBox(asmgr::ErrorText(), nullptr, MB_OK);
        return false;
    }
    m_detail.SetRowCount(static_cast<LONG>(rows.size()));
    m_detail.SetColCount(4);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() < 4)
            continue;
        const LONG row = static_cast<LONG>(r);
        m_detail.SetCellText(row, 0, rows[r][0].c_str());
        m_detail.SetCellText(row, 1, rows[r][1].substr(0, 4).c_str());
        m_detail.SetCellText(row, 2, rows[r][2].c_str());
        m_detail.SetCellText(row, 3, rows[r][3].c_str());
    }
    return true;
}

void CRegisterView::Refresh()
{
    if (!m_hWnd || !m_modules.m_hWnd)
        return;
    const auto stop = [this] {
        if (m_nTimer)
            KillTimer(m_nTimer);
        m_nTimer = 0;
    };
    // The reload empties the grid and with it the current row: the row the
    // administrator chose is found again by its module and machine, so that
    // its details stay while the session runs.
    const LONG chosen = m_modules.GetCurrentRow();
    const CString module = chosen >= 0 ? m_modules.GetCellText(chosen, 0) : CString();
    const CString machine = chosen >= 0 ? m_modules.GetCellText(chosen, 1) : CString();
    if (!LoadModules()) {
        stop();
        return;
    }
    LONG row = -1;
    for (LONG r = 0; chosen >= 0 && r < m_modules.GetRowCount() && row < 0; ++r)
        if (m_modules.GetCellText(r, 0) == module && m_modules.GetCellText(r, 1) == machine)
            row = r;
    if (row >= 0)
        m_modules.SetFocusToCell(row, 0);
    if (!ShowDetails(row >= 0 ? module : CString(), row >= 0 ? machine : CString()))
        stop();
}

void CRegisterView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerId)
        Refresh();
}

void CRegisterView::OnSelectCell(LONG lRow, LONG)
{
    ShowDetails(m_modules.GetCellText(lRow, 0), m_modules.GetCellText(m_modules.GetCurrentRow(), 1));
}

void CRegisterView::OnDblClick(LONG, LONG, LONG) {}

void CRegisterView::OnDestroy()
{
    if (m_nTimer)
        KillTimer(m_nTimer);
    m_nTimer = 0;
    CErpMagDialog::OnDestroy();
}
