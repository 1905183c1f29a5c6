// The usage log: its template, refresh, output and deletion.
#include "LogDlg.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "AsmResource.h"
#include "ControlHost.h"
#include "GridRoutines.h"
#include "GridToFile.h"
#include "ManagerDb.h"
#include "MxFormat.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

constexpr int kKeyDown = -602;

struct Column
{
    const char* title;
    LONG width;
};
const Column kColumns[] = {{"用户名", 90}, {"帐套", 90}, {"功能名", 90}, {"登录时间", 130}, {"退出时间", 130}, {"登录机器名", 90}, {"备注", 90}};

void RegisterTemplate()
{
    static const bool once = [] {
        asmgr::LoadGridControl();
        DLGTEMPLATEDATA d;
        d.nID = IDD_LOG;
        d.dwStyle = WS_CHILD | DS_SETFONT;
        d.cx = 419;
        d.cy = 252;
        d.items = {DlgControl("", IDC_LOG_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 0, 0, 417, 250)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

}  // namespace

BEGIN_EVENTSINK_MAP(CLogDlg, CErpMagDialog)
ON_EVENT(CLogDlg, IDC_LOG_GRID, kKeyDown, OnKeyDownGrid, VTS_PI2 VTS_I2)
END_EVENTSINK_MAP()

CLogDlg::CLogDlg() : CErpMagDialog(IDD) { RegisterTemplate(); }

void CLogDlg::DoDataExchange(CDataExchange* pDX)
{
    CErpMagDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOG_GRID, m_grid);
}

BOOL CLogDlg::OnInitDialog()
{
    CErpMagDialog::OnInitDialog();
    Refresh();
    return TRUE;
}

void CLogDlg::Refresh()
{
    m_grid.Operate(1);
    m_grid.SetRowCount(0);
    m_grid.SetColCount(0);
    m_grid.SetColCount(static_cast<LONG>(std::size(kColumns)));
    m_grid.SetRowCount(1);
    for (LONG c = 0; c < static_cast<LONG>(std::size(kColumns)); ++c) {
        m_grid.SetCellText(0, c, kColumns[c].title);
        m_grid.SetColumnWidth(c, kColumns[c].width);
    }
    m_grid.SetRowSelectFlag(TRUE);
    m_grid.SetMultiSelFlag(TRUE);
    CMqCwRows rows;
    if (!asmgr::Query("SELECT _Log.lId, Users.sUserName, zAccountM.sAccName, zAuth.sAuthName, _Log.dtIn, _Log.dtOut, "
                      "_Log.sComputer,_Log.sMemo FROM _Log, Users, zAccountM, zAuth  WHERE zAuth.lAuthId = "
                      "_Log.lAuthId AND _Log.lUserId=Users.lUserId AND _Log.lAccountId=zAccountM.lId AND (1=1) ",
                      rows)) {
        MessageBox(asmgr::ErrorText(), nullptr, MB_OK);
        MessageBox("数据载入时发生错误。", nullptr, MB_OK);
        return;
    }
    // A session still running has no exit time yet, though each command it
    // checks writes one on its login row: the login row (the first of its
    // machine tag, which is one program's run) of every session the gateway
    // still hears shows none.
    std::vector<std::string> present;
    std::map<std::string, LONG> loginRow;  // running tag -> least lId
    if (asmgr::PresentMachines(present))
        for (const auto& r : rows)
            if (r.size() > 6 && std::find(present.begin(), present.end(), r[6]) != present.end()) {
                const LONG id = static_cast<LONG>(std::atol(r[0].c_str()));
                const auto it = loginRow.find(r[6]);
                if (it == loginRow.end() || id < it->second)
                    loginRow[r[6]] = id;
            }
    for (size_t i = 0; i < rows.size(); ++i) {
        const LONG row = static_cast<LONG>(i) + 1;
        m_grid.InsertRow(-1, 1);
        m_grid.SetRowData(row, static_cast<LONG>(std::atol(rows[i][0].c_str())));
        for (LONG c = 0; c < 7 && c + 1 < static_cast<LONG>(rows[i].size()); ++c)
            m_grid.SetCellText(row, c, rows[i][static_cast<size_t>(c) + 1].c_str());
        // The login library writes a row's exit time as its login time and
        // sets it when the session leaves: until then it has none to show.
        if (rows[i].size() > 5 && rows[i][5] == rows[i][4])
            m_grid.SetCellText(row, 4, "");
        const auto running = rows[i].size() > 6 ? loginRow.find(rows[i][6]) : loginRow.end();
        if (running != loginRow.end() && running->second == static_cast<LONG>(std::atol(rows[i][0].c_str())))
            m_grid.SetCellText(row, 4, "");
    }
    asmgr::MakeGridTitle(&m_grid);
}

void CLogDlg::DeleteSelected()
{
    if (MessageBox("您确实要删除当前选择的日志信息吗？", nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The selected rows from the last to the first; they leave the grid
    // only once the one delete is stored, so a failure shows every row the
    // table still holds.
    std::vector<LONG> rows, ids;
    for (LONG row = m_grid.GetRowCount() - 1; row >= 0; --row)
        if (m_grid.IsRowSelected(row)) {
            rows.push_back(row);
            ids.push_back(m_grid.GetRowData(row));
        }
    if (!ids.empty() && !CMqCwTrans::Run(g_pCwDB, "AsmLogDelete", {"DELETE FROM _Log WHERE lId IN (" + asmgr::IdList(ids) + ")"})) {
        MessageBox("删除日志记录出错！", nullptr, MB_OK | MB_ICONERROR);
        return;
    }
    for (LONG row : rows)
        m_grid.DeleteRow(row, 1);
    MessageBox(mx::Format("共有%d条日志记录被删除。", static_cast<int>(ids.size())).c_str(), nullptr, MB_OK | MB_ICONINFORMATION);
}

BOOL CLogDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_LOG_REFRESH: Refresh(); return TRUE;
    case ID_LOG_PRINT: asmgr::PrintGridPages(&m_grid, "上机日志", "", FALSE); return TRUE;
    case ID_LOG_PREVIEW: asmgr::PrintGridPages(&m_grid, "上机日志", "", TRUE); return TRUE;
    case ID_LOG_OUTPUT: Output(); return TRUE;
    case ID_LOG_DELETE: DeleteSelected(); return TRUE;
    default: return CErpMagDialog::OnCommand(wParam, lParam);
    }
}

BOOL CLogDlg::Output()
{
    CGridToFile out(&m_grid, nullptr);
    out.SetFileName("上机日志");
    return out.CreateFileA();
}

void CLogDlg::OnKeyDownGrid(short* pKey, short)
{
    if (pKey && *pKey == VK_DELETE)
        DeleteSelected();
}
