// The rights window: its template, the account sets, operators and rights,
// and the grant, revoke and supervisor commands.
#include "AuthManagementDlg.h"

#include <cstdlib>

#include "AsmResource.h"
#include "GridRoutines.h"
#include "ManagerDb.h"
#include "MxFormat.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "RightsStore.h"
#include "UiResource.h"
#include "UserAuthorizeDlg.h"

namespace {

// Shows and changes the rights an operator holds in an account set. The chosen set and the current
// operator row together select what LoadRights puts in the rights grid, so it runs again after
// either changes and after a grant or a supervisor change. Database ids travel as item data and
// row data from the queries to the commands that change them. LoadRights also sets m_bMaster,
// which decides what kind of id the rights rows carry and makes Grant and Revoke do nothing for a
// supervisor.
constexpr int kSelectCell = 7;
constexpr int kDblClick = 4;
// This is the standard dispatch id of the KeyDown event, DISPID_KEYDOWN; standard events have
// negative ids, unlike the two above.
constexpr int kKeyDown = -602;

void RegisterTemplate()
{
    static const bool once = [] {
        // The template names the grid by its class id, so the control is loaded before a dialog
        // can be built from it.
        asmgr::LoadGridControl();
        DLGTEMPLATEDATA d;
        d.nID = IDD_AUTH_MANAGEMENT;
        d.dwStyle = WS_CHILD | DS_SETFONT;
        d.cx = 316;
        d.cy = 186;
        const DWORD grid = WS_BORDER | WS_VISIBLE | WS_TABSTOP;
        d.items = {
            DlgLText("帐套", IDC_STATIC, 4, 6, 24, 10),
            DlgComboBox(IDC_AUTH_SETS, 30, 4, 150, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgCheckBox("帐套主管(&M)", IDC_AUTH_MASTER, 200, 5, 80, 10, WS_TABSTOP),
            DlgGroupBox("操作员", IDC_STATIC, 2, 20, 112, 164),
            DlgControl("", IDC_AUTH_USERS, MXGRID_CLSID, grid, 6, 30, 104, 150),
            DlgGroupBox("操作权限", IDC_STATIC, 118, 20, 196, 164),
            DlgControl("", IDC_AUTH_RIGHTS, MXGRID_CLSID, grid, 122, 30, 188, 150),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

// Two columns and their title row; whole-row selection and read-only.
void SetColumns(CMxGrid& g, const char* t0, LONG w0, const char* t1, LONG w1)
{
    g.Operate(1);
    // Dropping all rows and columns clears the previous load, so a refresh starts from the title
    // row alone. Titles take row 0, and data starts at row 1.
    g.SetRowCount(0);
    g.SetColCount(0);
    g.SetColCount(2);
    g.SetRowCount(1);
    g.SetCellText(0, 0, t0);
    g.SetCellText(0, 1, t1);
    g.SetColumnWidth(0, w0);
    g.SetColumnWidth(1, w1);
    g.SetRowSelectFlag(TRUE);
    g.SetReadOnly(TRUE);
}

}  // namespace

// The VTS lists must match the handlers' parameters: two VTS_I4 for (LONG, LONG), and VTS_PI2 with
// VTS_I2 for (short*, short). A mismatch would pass wrong arguments.
BEGIN_EVENTSINK_MAP(CAuthManagementDlg, CErpMagDialog)
ON_EVENT(CAuthManagementDlg, IDC_AUTH_USERS, kSelectCell, OnSelectUser, VTS_I4 VTS_I4)
ON_EVENT(CAuthManagementDlg, IDC_AUTH_USERS, kDblClick, OnDblClickUser, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CAuthManagementDlg, IDC_AUTH_RIGHTS, kKeyDown, OnKeyDownRights, VTS_PI2 VTS_I2)
END_EVENTSINK_MAP()

CAuthManagementDlg::CAuthManagementDlg() : CErpMagDialog(IDD) { RegisterTemplate(); }

void CAuthManagementDlg::DoDataExchange(CDataExchange* pDX)
{
    CErpMagDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AUTH_SETS, m_sets);
    DDX_Control(pDX, IDC_AUTH_USERS, m_users);
    DDX_Control(pDX, IDC_AUTH_RIGHTS, m_rights);
    DDX_Check(pDX, IDC_AUTH_MASTER, m_bMaster);
}

BOOL CAuthManagementDlg::OnInitDialog()
{
    CErpMagDialog::OnInitDialog();
    // LoadRights asks for the current set and operator, so both lists must be filled before it.
    LoadAccountSets(m_sets);
    LoadOperators();
    LoadRights();
    return TRUE;
}

// Each id is stored at the index AddString returned, so it stays with its text whatever the order
// of the list. Without rows SetCurSel(0) selects nothing, and CurrentSet then gives -1. Selecting
// here raises no change notification, so the caller must reload the rights itself.
void CAuthManagementDlg::LoadAccountSets(CComboBox& box)
{
    box.ResetContent();
    CMqCwRows rows;
    asmgr::ManagedSets(rows);
    for (const auto& r : rows) {
        const int i = box.AddString(mx::Format("%s(%s)", r[1].c_str(), r[2].c_str()).c_str());
        box.SetItemData(i, static_cast<DWORD_PTR>(std::atol(r[0].c_str())));
    }
    box.SetCurSel(0);
}

// Lists operators in use with an id of 0 or more and leaves out the one logged on, who therefore
// cannot change his own rights in this window.
void CAuthManagementDlg::LoadOperators()
{
    SetColumns(m_users, "用户名", 75, "用户ID", 65);
    CMqCwRows rows;
    if (!asmgr::Query(mx::Format("SELECT lUserId, sUserName,sUserID FROM Users WHERE lUserId>=0 AND lUserId<>%d AND "
                                 "bUse=1 ORDER BY lUserId",
                                 static_cast<int>(asmgr::LogonUserId()))
                          .c_str(),
                      rows))
        MessageBox(asmgr::ErrorText(), nullptr, MB_OK);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The title row shifts the data by one: rows[0] goes to grid row 1.
        const LONG row = static_cast<LONG>(i) + 1;
        m_users.InsertRow(-1, 1);
        m_users.SetRowData(row, static_cast<LONG>(std::atol(rows[i][0].c_str())));
        m_users.SetCellText(row, 0, rows[i][1].c_str());
        m_users.SetCellText(row, 1, rows[i][2].c_str());
    }
    asmgr::MakeGridTitle(&m_users);
    m_users.SetFocusToCell(0, 0);
}

LONG CAuthManagementDlg::CurrentSet()
{
    const int i = m_sets.GetCurSel();
    return i < 0 ? -1 : static_cast<LONG>(m_sets.GetItemData(i));
}

// The range check keeps GetRowData from being asked for a row that is not there; -1 stands for no
// operator.
LONG CAuthManagementDlg::CurrentUser()
{
    const LONG row = m_users.GetCurrentRow();
    return row < 0 || row >= m_users.GetRowCount() ? -1 : m_users.GetRowData(row);
}

// The first query finds out whether the operator supervises the set. If so, the grid lists every
// right joined to its module, with zAuth ids as row data; otherwise it lists the granted rights,
// with AccountUserAuth ids. Code that uses the row data must therefore look at m_bMaster first.
void CAuthManagementDlg::LoadRights()
{
    SetColumns(m_rights, "权限名称", 100, "对应模块名称", 85);
    m_rights.SetMultiSelFlag(TRUE);
    const LONG set = CurrentSet(), user = CurrentUser();
    CMqCwRows master;
    const bool ok = asmgr::Query(mx::Format("SELECT DISTINCT lId FROM AccountUserAuth WHERE AccountUserAuth.lUserId=%d "
                                            "AND AccountUserAuth.lAccountId=%d AND bMaster=1",
                                            static_cast<int>(user), static_cast<int>(set))
                                     .c_str(),
                                 master);
    m_bMaster = ok && !master.empty();
    CheckDlgButton(IDC_AUTH_MASTER, m_bMaster ? BST_CHECKED : BST_UNCHECKED);
    const CString sql =
        m_bMaster ? CString("SELECT zAuth.lAuthID, zAuth.sAuthName, Moduls.sModulName FROM zAuth, Moduls WHERE "
                            "zAuth.lModulId=Moduls.lModulId ORDER BY zAuth.lAuthId")
                  : CString(mx::Format("SELECT DISTINCT AccountUserAuth.lId, zAuth.sAuthName, Moduls.sModulName FROM "
                                       "AccountUserAuth, zAuth, Moduls WHERE AccountUserAuth.lAuthId=zAuth.lAuthId AND "
                                       "zAuth.lModulId=Moduls.lModulId AND AccountUserAuth.lUserId=%d AND "
                                       "AccountUserAuth.lAccountId=%d ORDER BY AccountUserAuth.lId",
                                       static_cast<int>(user), static_cast<int>(set))
                                .c_str());
    CMqCwRows rows;
    // If the first query failed, the second is not run, so the message reports the first error and
    // the grid keeps only its titles.
    if (!ok || !asmgr::Query(sql, rows))
        MessageBox(asmgr::ErrorText(), nullptr, MB_OK);
    for (size_t i = 0; i < rows.size(); ++i) {
        const LONG row = static_cast<LONG>(i) + 1;
        m_rights.InsertRow(-1, 1);
        m_rights.SetRowData(row, static_cast<LONG>(std::atol(rows[i][0].c_str())));
        m_rights.SetCellText(row, 0, rows[i][1].c_str());
        m_rights.SetCellText(row, 1, rows[i][2].c_str());
    }
    asmgr::MakeGridTitle(&m_rights);
}

// A supervisor is already shown with all rights, so there is nothing to grant. A cancelled dialog
// leaves the grid as it is.
void CAuthManagementDlg::Grant()
{
    if (m_bMaster)
        return;
    CUserAuthorizeDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        LoadRights();
}

void CAuthManagementDlg::Revoke()
{
    // For a supervisor the rows carry zAuth ids, which must not reach RevokeRights in place of the
    // ids of granted rights.
    if (m_bMaster)
        return;
    if (MessageBox("您确实要取消当前选择的权限吗？", nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<LONG> ids;
    // Goes from the bottom up because deleting a row moves the later ones up. With rows 2 and 3
    // selected, deleting 2 first would put the old row 3 at position 2, and a forward loop would
    // step past it.
    for (LONG row = m_rights.GetRowCount() - 1; row >= 0; --row)
        if (m_rights.IsRowSelected(row)) {
            ids.push_back(m_rights.GetRowData(row));
            m_rights.DeleteRow(row, 1);
        }
    CString error;
    if (!asmgr::RevokeRights(ids, &error)) {
        MessageBox("删除权限记录出错！\n" + error, nullptr, MB_OK | MB_ICONERROR);
        // The rows left the grid before the database was asked, so a failure reloads them from
        // there.
        LoadRights();
        return;
    }
    MessageBox(mx::Format("共有%d条权限记录被删除。", static_cast<int>(ids.size())).c_str(), nullptr,
               MB_OK | MB_ICONINFORMATION);
}

// The check box gives the wanted state, while m_bMaster still holds the state last loaded. On
// failure the box is set back from m_bMaster.
void CAuthManagementDlg::ToggleSupervisor()
{
    const BOOL want = IsDlgButtonChecked(IDC_AUTH_MASTER) == BST_CHECKED;
    const LONG set = CurrentSet(), user = CurrentUser();
    CString error;
    // The tests run left to right, so SetSupervisor is not called with a missing set or operator;
    // in that case the box goes back without a message.
    if (set < 0 || user < 0 || !asmgr::SetSupervisor(set, user, want != FALSE, &error)) {
        if (set >= 0 && user >= 0)
            MessageBox("设置帐套主管出错！\n" + error, nullptr, MB_OK | MB_ICONERROR);
        CheckDlgButton(IDC_AUTH_MASTER, m_bMaster ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    // A supervisor change alters both the rights listed and the kind of id behind them, so the
    // grid is rebuilt.
    LoadRights();
}

BOOL CAuthManagementDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    switch (id) {
    case ID_AUTH_REFRESH:
        // A refresh returns to the first set, as LoadAccountSets selects entry 0; the rights come
        // last because they depend on both lists.
        LoadAccountSets(m_sets);
        LoadOperators();
        LoadRights();
        return TRUE;
    case ID_AUTH_ADD: Grant(); return TRUE;
    case ID_AUTH_DELETE: Revoke(); return TRUE;
    // Other notifications from the check box and the set list also return TRUE and do not reach
    // the base class.
    case IDC_AUTH_MASTER:
        if (HIWORD(wParam) == BN_CLICKED)
            ToggleSupervisor();
        return TRUE;
    case IDC_AUTH_SETS:
        if (HIWORD(wParam) == CBN_SELCHANGE)
            LoadRights();
        return TRUE;
    default: return CErpMagDialog::OnCommand(wParam, lParam);
    }
}

// The event's row and column are ignored; LoadRights asks the grid for its current row, which must
// already have moved when the event fires.
void CAuthManagementDlg::OnSelectUser(LONG, LONG) { LoadRights(); }

void CAuthManagementDlg::OnDblClickUser(LONG, LONG, LONG) { Grant(); }

// The key comes by pointer, as the standard event lets a handler change it; here it is only read,
// after a null check.
void CAuthManagementDlg::OnKeyDownRights(short* pKey, short)
{
    if (pKey && *pKey == VK_DELETE)
        Revoke();
}
