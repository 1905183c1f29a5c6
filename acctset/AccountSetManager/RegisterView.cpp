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

// The station of a machine tag as the administrator knows it: the computer's
// name without the tag's " 0x…" instance number, and the operator working
// there.
CString Station(const std::string& tag, const std::string& user)
{
    std::string machine = tag;
    const size_t at = tag.rfind(" 0x");
    if (at != std::string::npos && at + 3 < tag.size() &&
        tag.find_first_not_of("0123456789ABCDEFabcdef", at + 3) == std::string::npos)
        machine = tag.substr(0, at);
    return user.empty() ? CString(machine.c_str()) : CString((machine + "（" + user + "）").c_str());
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
    m_tags.clear();
    CMqCwRows rows;
    if (!asmgr::Query("SELECT Moduls.sModulName, RegisterModul.sMachine, RegisterModul.dtRegTime, Users.sUserName FROM "
                      "RegisterModul INNER JOIN Moduls ON Moduls.lModulId = RegisterModul.lModulId INNER JOIN zAccountM "
                      "ON RegisterModul.lAccountId = zAccountM.lId LEFT JOIN Users ON Users.lUserId = "
                      "RegisterModul.lUserId",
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
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const LONG at = static_cast<LONG>(r);
        m_tags.push_back(row[1]);
        m_modules.SetCellText(at, 0, row[0].c_str());
        m_modules.SetCellText(at, 1, Station(row[1], row.size() > 3 ? row[3] : std::string()));
        if (row.size() > 2)
            m_modules.SetCellText(at, 2, row[2].c_str());
    }
    return true;
}

CString CRegisterView::TagOf(LONG lRow) const
{
    return lRow >= 0 && static_cast<size_t>(lRow) < m_tags.size() ? CString(m_tags[static_cast<size_t>(lRow)].c_str())
                                                                  : CString();
}

bool CRegisterView::ShowDetails(const CString& module, const CString& machine)
{
    CMqCwRows ids;
    LONG modulId = -1;
    if (asmgr::Query("SELECT Moduls.lModulId FROM Moduls WHERE Moduls.sModulName=" + asmgr::Quote(module), ids) &&
        ids.size() == 1 && !ids[0].empty())
        modulId = static_cast<LONG>(std::atol(ids[0][0].c_str()));
    CMqCwRows rows;
    // A session whose right the catalogue does not name (its row holds -1),
    // or whose operator is gone, is still shown: its function or name empty.
    const CString sql = mx::Format(
        "SELECT zAccountM.sAccId, RegisterModul.dtLoginTime, Users.sUserName, zAuth.sAuthName FROM RegisterModul "
        "INNER JOIN zAccountM ON RegisterModul.lAccountId = zAccountM.lId LEFT JOIN Users ON Users.lUserId = "
        "RegisterModul.lUserId LEFT JOIN zAuth ON zAuth.lModulId = RegisterModul.lModulId AND zAuth.lAuthId = "
        "RegisterModul.lAuthId WHERE RegisterModul.lModulId = %d AND RegisterModul.sMachine = %s",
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
    const CString machine = TagOf(chosen);
    if (!LoadModules()) {
        stop();
        return;
    }
    LONG row = -1;
    for (LONG r = 0; chosen >= 0 && r < m_modules.GetRowCount() && row < 0; ++r)
        if (m_modules.GetCellText(r, 0) == module && TagOf(r) == machine)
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
    ShowDetails(m_modules.GetCellText(lRow, 0), TagOf(m_modules.GetCurrentRow()));
}

void CRegisterView::OnDblClick(LONG, LONG, LONG) {}

void CRegisterView::OnDestroy()
{
    if (m_nTimer)
        KillTimer(m_nTimer);
    m_nTimer = 0;
    CErpMagDialog::OnDestroy();
}
