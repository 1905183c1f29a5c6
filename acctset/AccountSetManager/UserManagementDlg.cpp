// The operator list: its template, loading, the operator dialog's runs,
// deletion and printing.
#include "UserManagementDlg.h"

#include <cstdlib>
#include <iterator>

#include "AsmResource.h"
#include "ControlHost.h"
#include "GridRoutines.h"
#include "ManagerDb.h"
#include "MxFormat.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "OperatorEditDlg.h"
#include "OperatorStore.h"
#include "UiResource.h"

namespace {

// Shows the operators in a grid and starts their adding, editing, deletion and printing. Commands
// and grid events end in the same few methods, which take the operator's lUserId from the row data
// that LoadOperators stored. Whether the logged-on user may change an operator is decided by the
// operator store, not by the grid. After a deletion the list is read again from the database.
constexpr int kDblClick = 4;
constexpr int kKeyDown = -602;
constexpr COLORREF kDeregistered = RGB(230, 200, 200);

void RegisterTemplate()
{
    static const bool once = [] {
        asmgr::LoadGridControl();
        DLGTEMPLATEDATA d;
        d.nID = IDD_USER_MANAGEMENT;
        // Assigned, not or-ed in, so the template's default styles are dropped: the list is a
        // plain child placed inside the management window.
        d.dwStyle = WS_CHILD | DS_SETFONT;
        d.cx = 300;
        d.cy = 190;
        d.items = {DlgControl("", IDC_USER_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 0, 0, 300, 190)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

// The order must match the cells array in LoadOperators, which fills five columns by position.
const char* const kTitles[] = {"用户ID", "用户名", "登录密码", "部门", "状态"};

}  // namespace

BEGIN_EVENTSINK_MAP(CUserManagementDlg, CErpMagDialog)
ON_EVENT(CUserManagementDlg, IDC_USER_GRID, kDblClick, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CUserManagementDlg, IDC_USER_GRID, kKeyDown, OnKeyDownGrid, VTS_PI2 VTS_I2)
END_EVENTSINK_MAP()

CUserManagementDlg::CUserManagementDlg() : CErpMagDialog(IDD) { RegisterTemplate(); }

void CUserManagementDlg::DoDataExchange(CDataExchange* pDX)
{
    CErpMagDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_USER_GRID, m_grid);
}

BOOL CUserManagementDlg::OnInitDialog()
{
    CErpMagDialog::OnInitDialog();
    LoadOperators(false);
    return TRUE;
}

bool CUserManagementDlg::LoadOperators(bool bReload)
{
    m_grid.Operate(1);
    // Rows and columns are emptied first because this also serves as the reload; the title row and
    // the old operators would otherwise still be there.
    m_grid.SetRowCount(0);
    m_grid.SetColCount(0);
    m_grid.SetColCount(static_cast<LONG>(std::size(kTitles)));
    m_grid.SetRowCount(1);
    for (LONG c = 0; c < static_cast<LONG>(std::size(kTitles)); ++c) {
        m_grid.SetCellText(0, c, kTitles[c]);
        m_grid.SetColumnWidth(c, 80);
    }
    m_grid.SetRowSelectFlag(TRUE);
    m_grid.SetMultiSelFlag(FALSE);
    m_grid.SetReadOnly(TRUE);
    CMqCwRows rows;
    // Admin has the id -1 and is kept out by the first condition, the logged-on user by the
    // second. When Admin himself is logged on, the second condition removes nobody further.
    const bool ok = asmgr::Query(mx::Format("SELECT lUserId, sUserID, sUserName, lDeptId, bUse FROM Users WHERE lUserId "
                                            ">= 0 AND lUserId<>%d ORDER BY lUserId",
                                            static_cast<int>(asmgr::LogonUserId())),
                                 rows);
    if (!ok) {
        MessageBox(asmgr::ErrorText(), nullptr, MB_OK);
        MessageBox(bReload ? "数据重新载入时发生错误。" : "数据载入时发生错误。", nullptr, MB_OK);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        // Row 0 still holds the titles at this point, so record 0 goes to row 1. Once
        // MakeGridTitle has run, that record is row 0 for the other methods.
        const LONG row = static_cast<LONG>(i) + 1;
        m_grid.InsertRow(-1, 1);
        m_grid.SetRowData(row, static_cast<LONG>(std::atol(r[0].c_str())));
        const bool active = r[4] == "1";
        // The password column is a fixed mask; the stored value is not even queried, so it cannot
        // reach the screen or the printed list.
        const char* cells[] = {r[1].c_str(), r[2].c_str(), "******", "---", active ? "有效" : "注销"};
        for (LONG c = 0; c < 5; ++c)
            m_grid.SetCellText(row, c, cells[c]);
        if (!active)
            m_grid.SetRowBackColor(row, static_cast<LONG>(kDeregistered));
    }
    m_grid.SetFocusToCell(0, 0);
    asmgr::MakeGridTitle(&m_grid);
    return ok;
}

void CUserManagementDlg::AddOperator()
{
    // The dialog saves and updates this list through the pointer while it is open, so the result
    // of DoModal is not needed.
    COperatorEditDlg dlg(TRUE, this);
    dlg.DoModal();
}

void CUserManagementDlg::EditOperator()
{
    if (m_grid.GetRowCount() < 1)
        return;
    // Checked before the dialog opens, so nobody types changes that would be refused. A supervisor
    // of set 1 is turned away from an operator who also has a row in set 2.
    if (!asmgr::ManagesOperator(asmgr::LogonUserId(), m_grid.GetRowData(m_grid.GetCurrentRow()))) {
        MessageBox(asmgr::OperatorMessage(asmgr::EOperatorRc::OutOfScope), nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    COperatorEditDlg dlg(FALSE, this);
    dlg.DoModal();
}

// The question comes before the selection is looked at, so a Yes with nothing selected ends
// without a message. The ids go to the store in one call.
void CUserManagementDlg::DeleteSelected()
{
    if (MessageBox("您确实要删除当前选择的操作员吗？", nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<LONG> ids;
    for (LONG row = 0; row < m_grid.GetRowCount(); ++row)
        if (m_grid.IsRowSelected(row))
            ids.push_back(m_grid.GetRowData(row));
    if (ids.empty())
        return;
    const asmgr::EOperatorRc rc = asmgr::DeleteOperators(asmgr::LogonUserId(), ids);
    // A refusal for lack of authority is shown as information, any other failure as an error.
    if (rc != asmgr::EOperatorRc::Ok)
        MessageBox(asmgr::OperatorMessage(rc), nullptr,
                   MB_OK | (rc == asmgr::EOperatorRc::OutOfScope ? MB_ICONINFORMATION : MB_ICONERROR));
    // Runs after a failure too, so the grid shows what the table really holds.
    LoadOperators(true);
}

void CUserManagementDlg::Print(BOOL bPreview)
{
    const COleDateTime today = COleDateTime::GetCurrentTime();
    // The date is not padded: 1 March 2026 gives 2026年3月1日 followed by a colon.
    asmgr::PrintGridPages(&m_grid, "操作员列表",
                          mx::Format("%d年%d月%d日:", today.GetYear(), today.GetMonth(), today.GetDay()).c_str(), bPreview);
}

BOOL CUserManagementDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the command id is compared, not the notification code, so menu, tool bar and sent
    // messages are treated alike.
    switch (LOWORD(wParam)) {
    case ID_USER_REFRESH: LoadOperators(false); return TRUE;
    case ID_USER_ADD: AddOperator(); return TRUE;
    case ID_USER_DELETE: DeleteSelected(); return TRUE;
    case ID_USER_PRINT: Print(FALSE); return TRUE;
    case ID_USER_PREVIEW: Print(TRUE); return TRUE;
    default: return CErpMagDialog::OnCommand(wParam, lParam);
    }
}

void CUserManagementDlg::OnDblClickGrid(LONG, LONG lRow, LONG)
{
    // The row number only tells whether a data row was hit; EditOperator then works on the grid's
    // current row.
    if (lRow >= 0 && lRow < m_grid.GetRowCount())
        EditOperator();
}

void CUserManagementDlg::OnKeyDownGrid(short* pKey, short)
{
    if (pKey && *pKey == VK_DELETE)
        DeleteSelected();
}
