// The grant dialog: template 139, the module and right grids with their
// marks, the pair changes and the save.
#include "UserAuthorizeDlg.h"

#include <cstdlib>
#include <set>

#include "AsmResource.h"
#include "AuthManagementDlg.h"
#include "GridRoutines.h"
#include "ManagerDb.h"
#include "MxFormat.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "RightsStore.h"
#include "UiResource.h"

namespace {

// Lets a supervisor tick the rights of one operator in one account set and stores them. The marks
// in column 0 of the two grids are the working state: loading writes them from AccountUserAuth,
// double clicks and the Delete key change them, and saving reads them back. The two grids are
// linked by the module name in column 1. The shown pair is kept apart from the combo boxes, so
// that after a new choice the marks can still be saved for the pair they belong to before the new
// pair is loaded.
constexpr int kDblClick = 4;
constexpr int kKeyDown = -602;
constexpr char kMark[] = "√";
constexpr char kTickHint[] = "双击“授权”列打勾或取消；Delete键取消所选的明细权限。";

// The static initialiser runs its lambda on the first call only, so opening the dialog again does
// not add template 139 a second time.
void RegisterTemplate()
{
    static const bool once = [] {
        asmgr::LoadGridControl();
        DLGTEMPLATEDATA d;
        d.nID = IDD_USER_AUTHORIZE;
        d.dwStyle |= DS_CENTER;
        d.cx = 330;
        // The group boxes end at 44 + 160 = 204 and the hint line takes 208 to 218, so a height of
        // 222 leaves 4 units below it. A taller grid has to move the hint and this height along.
        d.cy = 222;
        d.lpszCaption = "操作员授权";
        const DWORD grid = WS_BORDER | WS_VISIBLE | WS_TABSTOP;
        d.items = {
            DlgLText("帐套", IDC_STATIC, 8, 30, 24, 10),
            DlgComboBox(IDC_GRANT_SETS, 34, 28, 120, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("操作员", IDC_STATIC, 164, 30, 30, 10),
            DlgComboBox(IDC_GRANT_USERS, 196, 28, 70, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgGroupBox("功能模块列表", IDC_STATIC, 6, 44, 104, 160),
            DlgControl("", IDC_GRANT_MODULES, MXGRID_CLSID, grid, 10, 54, 96, 146),
            DlgGroupBox("明细权限列表", IDC_STATIC, 114, 44, 154, 160),
            DlgControl("", IDC_GRANT_DETAIL, MXGRID_CLSID, grid, 118, 54, 146, 146),
            // A right is ticked by a double click, which nothing else shows.
            DlgLText(kTickHint, IDC_STATIC, 8, 208, 316, 10),
            DlgDefPushButton("确定", IDOK, 274, 54, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 274, 72, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

// Row 0 made here holds the column titles until MakeGridTitle turns it into the title band. Data
// rows are therefore filled from row 1 and afterwards count from 0.
void Columns(CMxGrid& g, std::initializer_list<std::pair<const char*, LONG>> cols)
{
    g.SetColCount(static_cast<LONG>(cols.size()));
    g.SetRowCount(1);
    LONG c = 0;
    for (const auto& [title, width] : cols) {
        g.SetCellText(0, c, title);
        g.SetColumnWidth(c++, width);
    }
    g.SetRowSelectFlag(TRUE);
    g.SetReadOnly(TRUE);
}

bool Marked(CMxGrid& g, LONG row) { return g.GetCellText(row, 0) == kMark; }

}  // namespace

BEGIN_EVENTSINK_MAP(CUserAuthorizeDlg, CMxQueryDialog)
ON_EVENT(CUserAuthorizeDlg, IDC_GRANT_MODULES, kDblClick, OnDblClickModules, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CUserAuthorizeDlg, IDC_GRANT_DETAIL, kDblClick, OnDblClickDetail, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CUserAuthorizeDlg, IDC_GRANT_DETAIL, kKeyDown, OnKeyDownDetail, VTS_PI2 VTS_I2)
END_EVENTSINK_MAP()

CUserAuthorizeDlg::CUserAuthorizeDlg(CAuthManagementDlg* pOwner) : CMxQueryDialog(IDD, pOwner), m_pOwner(pOwner)
{
    RegisterTemplate();
}

void CUserAuthorizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRANT_SETS, m_sets);
    DDX_Control(pDX, IDC_GRANT_USERS, m_users);
    DDX_Control(pDX, IDC_GRANT_MODULES, m_modules);
    DDX_Control(pDX, IDC_GRANT_DETAIL, m_detail);
}

BOOL CUserAuthorizeDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    CComboBox& os = m_pOwner->m_sets;
    // The template gives neither combo box CBS_SORT, so AddString appends and entry i here is
    // entry i of the owner. The owner's selected index can then be used unchanged, as can its
    // current grid row for the operators.
    for (int i = 0; i < os.GetCount(); ++i) {
        CString text;
        os.GetLBText(i, text);
        m_sets.SetItemData(m_sets.AddString(text), os.GetItemData(i));
    }
    m_sets.SetCurSel(os.GetCurSel());
    CMxGrid& ou = m_pOwner->m_users;
    for (LONG r = 0; r < ou.GetRowCount(); ++r)
        m_users.SetItemData(m_users.AddString(ou.GetCellText(r, 0)), static_cast<DWORD_PTR>(ou.GetRowData(r)));
    m_users.SetCurSel(static_cast<int>(ou.GetCurrentRow()));

    Columns(m_modules, {{"授权", 40}, {"模块名称", 80}});
    CMqCwRows rows;
    if (!asmgr::Query("SELECT lModulId, sModulName FROM Moduls ORDER BY lModulId", rows))
        MessageBox(asmgr::ErrorText(), nullptr, MB_OK);
    for (size_t i = 0; i < rows.size(); ++i) {
        const LONG row = static_cast<LONG>(i) + 1;
        m_modules.InsertRow(-1, 1);
        m_modules.SetRowData(row, static_cast<LONG>(std::atol(rows[i][0].c_str())));
        m_modules.SetCellText(row, 1, rows[i][1].c_str());
    }
    asmgr::MakeGridTitle(&m_modules);
    Columns(m_detail, {{"授权", 30}, {"模块名称", 60}, {"功能名称", 100}});
    // The module name comes from the same Moduls column as in the module grid, which lets the
    // later text comparisons match. The join leaves out a right whose module has no row in Moduls.
    if (!asmgr::Query("SELECT lAuthId, sModulName, sAuthName FROM zAuth, Moduls WHERE zAuth.lModulId=Moduls.lModulId "
                      "ORDER by zAuth.lAuthId",
                      rows))
        MessageBox(asmgr::ErrorText(), nullptr, MB_OK);
    for (size_t i = 0; i < rows.size(); ++i) {
        const LONG row = static_cast<LONG>(i) + 1;
        m_detail.InsertRow(-1, 1);
        m_detail.SetRowData(row, static_cast<LONG>(std::atol(rows[i][0].c_str())));
        m_detail.SetCellText(row, 1, rows[i][1].c_str());
        m_detail.SetCellText(row, 2, rows[i][2].c_str());
    }
    asmgr::MakeGridTitle(&m_detail);
    // LoadMarks reads the pair from these two members and not from the combo boxes, so they must
    // be set before it runs.
    m_nShownSet = m_sets.GetCurSel();
    m_nShownUser = m_users.GetCurSel();
    LoadMarks();
    LoadModuleMarks();
    return TRUE;
}

// Old marks are cleared before the query, so a failed read leaves no marks of the previous pair on
// screen. A detail row is marked when its row data, the lAuthId, is among the ids read.
void CUserAuthorizeDlg::LoadMarks()
{
    for (LONG r = 0; r < m_modules.GetRowCount(); ++r)
        m_modules.SetCellText(r, 0, "");
    for (LONG r = 0; r < m_detail.GetRowCount(); ++r)
        m_detail.SetCellText(r, 0, "");
    const LONG set = m_nShownSet < 0 ? -1 : static_cast<LONG>(m_sets.GetItemData(m_nShownSet));
    const LONG user = m_nShownUser < 0 ? -1 : static_cast<LONG>(m_users.GetItemData(m_nShownUser));
    CMqCwRows rows;
    if (!asmgr::Query(mx::Format("SELECT lAuthId FROM AccountUserAuth WHERE lAccountId=%d AND lUserId=%d ",
                                 static_cast<int>(set), static_cast<int>(user))
                          .c_str(),
                      rows)) {
        MessageBox(asmgr::ErrorText(), nullptr, MB_OK);
        return;
    }
    std::set<LONG> granted;
    for (const auto& r : rows)
        granted.insert(static_cast<LONG>(std::atol(r[0].c_str())));
    for (LONG r = 0; r < m_detail.GetRowCount(); ++r)
        if (granted.count(m_detail.GetRowData(r)))
            m_detail.SetCellText(r, 0, kMark);
    // Undoes the FALSE set in OnPairChanged, so that several rights can be selected again for the
    // Delete key.
    m_detail.SetMultiSelFlag(TRUE);
}

// Derives the module marks from the detail marks, so it has to follow LoadMarks. A module with
// three rights, two of them marked, stays unmarked; so does a module without rights, which is what
// the "any" flag is for.
void CUserAuthorizeDlg::LoadModuleMarks()
{
    for (LONG m = 0; m < m_modules.GetRowCount(); ++m) {
        const CString name = m_modules.GetCellText(m, 1);
        bool any = false, all = true;
        for (LONG r = 0; r < m_detail.GetRowCount(); ++r)
            if (m_detail.GetCellText(r, 1) == name) {
                any = true;
                all = all && Marked(m_detail, r);
            }
        m_modules.SetCellText(m, 0, any && all ? kMark : "");
    }
}

// Starts from the mark of the changed row: if that is now off, the scan is skipped and the module
// loses its mark at once. Only a newly set mark needs the other rights of the module checked.
void CUserAuthorizeDlg::AdjustModuleOf(LONG lDetailRow)
{
    const CString name = m_detail.GetCellText(lDetailRow, 1);
    bool all = Marked(m_detail, lDetailRow);
    for (LONG r = 0; all && r < m_detail.GetRowCount(); ++r)
        if (m_detail.GetCellText(r, 1) == name && !Marked(m_detail, r))
            all = false;
    for (LONG m = 0; m < m_modules.GetRowCount(); ++m)
        if (m_modules.GetCellText(m, 1) == name)
            m_modules.SetCellText(m, 0, all ? kMark : "");
}

// A partly ticked module shows no mark, so the first double click ticks all its rights and the
// second clears them.
void CUserAuthorizeDlg::ToggleModule(LONG lRow)
{
    const bool on = !Marked(m_modules, lRow);
    m_modules.SetCellText(lRow, 0, on ? kMark : "");
    m_bModified = TRUE;
    const CString name = m_modules.GetCellText(lRow, 1);
    for (LONG r = 0; r < m_detail.GetRowCount(); ++r)
        if (m_detail.GetCellText(r, 1) == name)
            m_detail.SetCellText(r, 0, on ? kMark : "");
}

void CUserAuthorizeDlg::ToggleDetail(LONG lRow)
{
    m_detail.SetCellText(lRow, 0, Marked(m_detail, lRow) ? "" : kMark);
    m_bModified = TRUE;
    // Must follow the change of the cell, since AdjustModuleOf reads the new mark.
    AdjustModuleOf(lRow);
}

// Writes the marks for the shown pair, which after a combo change is still the previous one.
// Without changes, or after a No, nothing is written and only the shown pair moves on to the
// current choice.
void CUserAuthorizeDlg::SaveRights(bool bAsk)
{
    const auto takeChoice = [this] {
        m_nShownSet = m_sets.GetCurSel();
        m_nShownUser = m_users.GetCurSel();
    };
    if (!m_bModified ||
        (bAsk && MessageBox("您已经修改了当前人员的操作权限，保存更新吗？\n\n单击“否”不保存更新。", nullptr,
                            MB_YESNO | MB_ICONQUESTION) != IDYES)) {
        takeChoice();
        return;
    }
    const LONG set = m_nShownSet < 0 ? -1 : static_cast<LONG>(m_sets.GetItemData(m_nShownSet));
    const LONG user = m_nShownUser < 0 ? -1 : static_cast<LONG>(m_users.GetItemData(m_nShownUser));
    if (set < 0) {
        MessageBox("没有帐套可以选择，您所作的修改不能更新。", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (user < 0) {
        MessageBox("没有用户可以选择，您所作的修改不能更新。", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The list is the complete new state of the pair, not a difference. With no mark left it is
    // empty, and the save then just removes the pair's rows.
    std::vector<LONG> rights;
    for (LONG r = 0; r < m_detail.GetRowCount(); ++r)
        if (Marked(m_detail, r))
            rights.push_back(m_detail.GetRowData(r));
    CString error;
    // The qualifier is needed: inside this class the plain name finds the member function. The
    // store deletes and inserts in one transaction, so a failure keeps the old rights.
    if (!asmgr::SaveRights(set, user, rights, &error)) {
        MessageBox("增加新的授权记录出错！\n" + error, nullptr, MB_OK | MB_ICONERROR);
        return;
    }
    takeChoice();
}

// The order matters: SaveRights needs the old marks still in the grid and moves the shown pair on,
// then LoadMarks overwrites them for that pair. The module marks and the owner's rights list
// follow, and the modified flag is cleared last because the grids again show what was read.
void CUserAuthorizeDlg::OnPairChanged(bool bSet)
{
    m_detail.SetMultiSelFlag(FALSE);
    if (bSet)
        m_detail.SetFocusToCell(0, 0);
    SaveRights(true);
    LoadMarks();
    LoadModuleMarks();
    m_pOwner->LoadRights();
    m_bModified = FALSE;
}

void CUserAuthorizeDlg::OnOK()
{
    // No question is asked here, as OK already is the consent to save.
    SaveRights(false);
    EndDialog(IDOK);
}

BOOL CUserAuthorizeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // CBN_SELCHANGE comes from the user's choice and not from SetCurSel, so filling the combo
    // boxes in OnInitDialog does not start a save.
    if (HIWORD(wParam) == CBN_SELCHANGE && (id == IDC_GRANT_SETS || id == IDC_GRANT_USERS)) {
        OnPairChanged(id == IDC_GRANT_SETS);
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CUserAuthorizeDlg::OnDblClickModules(LONG, LONG lRow, LONG lCol)
{
    // Only the mark column reacts, and a row outside the data rows is ignored.
    if (lCol == 0 && lRow >= 0 && lRow < m_modules.GetRowCount())
        ToggleModule(lRow);
}

void CUserAuthorizeDlg::OnDblClickDetail(LONG, LONG lRow, LONG lCol)
{
    if (lCol == 0 && lRow >= 0 && lRow < m_detail.GetRowCount())
        ToggleDetail(lRow);
}

void CUserAuthorizeDlg::OnKeyDownDetail(short* pKey, short)
{
    if (!pKey || *pKey != VK_DELETE)
        return;
    for (LONG r = 0; r < m_detail.GetRowCount(); ++r)
        if (m_detail.IsRowSelected(r))
            m_detail.SetCellText(r, 0, "");
    m_bModified = TRUE;
    AdjustModuleOf(m_detail.GetCurrentRow());
}
