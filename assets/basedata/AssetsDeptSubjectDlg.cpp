// The departments' depreciation accounts window.
#include "AssetsDeptSubjectDlg.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "AssetsBaseStore.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PickFunctions.h"
#include "UiResource.h"

using namespace assets;

namespace {

// Shows the departments as a tree and lets the user change the depreciation account of the
// selected one. The constructor registers the dialog template, OnInitDialog fills the tree from
// link 0 downwards, and a change of selection loads the stored account into the field. The OK
// button doubles as the mark of an unsaved change: editing or picking enables it, loading or
// saving disables it. Department codes travel in the item texts, from which SelectedDept cuts them
// for the store's functions.
void RegisterTemplate()
{
    // The static's initializer runs on the first call only, so opening the window again does not
    // register the template twice.
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_ASSETS_DEPTSUBJECT;
        d.dwStyle |= DS_CENTER;
        d.cx = 300, d.cy = 180;
        d.lpszCaption = "部门对应折旧科目";
        d.items = {
            DlgControl("", IDC_DEPT_TREE, WC_TREEVIEW,
                       TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_VISIBLE | WS_BORDER |
                           WS_TABSTOP,
                       6, 6, 150, 168),
            DlgLText("折旧科目:", IDC_STATIC, 164, 12, 50, 10),
            DlgPushButton("...", IDC_DEPT_PICK, 274, 10, 18, 12, WS_TABSTOP),
            DlgEditText(IDC_DEPT_ACCOUNT, 164, 26, 128, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgDefPushButton("确定(&Y)", IDOK, 180, 158, 50, 14, WS_TABSTOP),
            DlgPushButton("关闭(&X)", IDCANCEL, 240, 158, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

}  // namespace

CAssetsDeptSubjectDlg::CAssetsDeptSubjectDlg(CWnd* pParent) : CMxQueryDialog(IDD_ASSETS_DEPTSUBJECT, pParent)
{
    RegisterTemplate();
}

// Adds the departments linked to id below item and calls itself for their children. A failed read
// leaves the branch without children and shows no message.
void CAssetsDeptSubjectDlg::Load(HTREEITEM item, long id)
{
    CMqCwRows rows;
    const CString sql = CString("SELECT lDeptId, sDeptName,sDeptId FROM Dept Where lLinkId=") + std::to_string(id).c_str();
    if (!MqCwQueryRows(g_pDB, sql, rows))
        return;
    std::vector<std::pair<long, std::string>> depts;
    for (const std::vector<std::string>& c : rows) {
        if (c.size() < 3)
            break;
        // The code must come first and be followed by a blank, because SelectedDept takes the text
        // up to the first blank as the key.
        depts.emplace_back(std::atol(c[0].c_str()), c[2] + " " + c[1]);
    }
    for (const auto& [dept, text] : depts) {
        const HTREEITEM child = m_tree.InsertItem(text.c_str(), item);
        m_tree.SetItemData(child, static_cast<DWORD_PTR>(dept));
        // Id 0 is the top's link: a row pointing at itself would never end.
        if (dept != id && dept != 0)
            Load(child, dept);
    }
}

BOOL CAssetsDeptSubjectDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_DEPT_TREE, this);
    // Nothing has been changed yet, so there is nothing to save.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    const HTREEITEM top = m_tree.InsertItem("部门管理");
    Load(top, 0);
    m_tree.Expand(top, TVE_EXPAND);
    return TRUE;
}

CString CAssetsDeptSubjectDlg::SelectedDept() const
{
    const HTREEITEM item = m_tree.GetSelectedItem();
    // The top item is a heading and not a department. It gives "", for which DeptAccount is asked
    // in vain and SaveDeptAccount refuses to save.
    if (!item || !m_tree.GetParentItem(item))
        return "";
    const CString text = m_tree.GetItemText(item);
    // "01 Sales" has its first blank at 2 and gives "01".
    return text.Left(text.Find(' '));
}

BOOL CAssetsDeptSubjectDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_DEPT_TREE && h->code == static_cast<UINT>(TVN_SELCHANGED)) {
        SetDlgItemText(IDC_DEPT_ACCOUNT, DeptAccount(SelectedDept()));
        // Setting the text makes the edit control send EN_CHANGE, which enables OK in OnCommand,
        // so the button has to be disabled after the text and not before.
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        *pResult = 0;
        return TRUE;
    }
    return CMxQueryDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CAssetsDeptSubjectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_DEPT_PICK && code == BN_CLICKED) {
        const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
        const CString picked = ObjectReferenceDlg(g_pDB->GetSpecSQLDB(g_lpszMqZwDBName),
                                                  g_pDB->GetSpecSQLDB(g_lpszMqZwSetName), acc ? acc->lId : 0);
        // An empty pick leaves the field as it was.
        if (!picked.IsEmpty())
            SetDlgItemText(IDC_DEPT_ACCOUNT, picked);
        GetDlgItem(IDOK)->EnableWindow(TRUE);
        return TRUE;
    }
    if (id == IDC_DEPT_ACCOUNT && code == EN_CHANGE)
        GetDlgItem(IDOK)->EnableWindow(TRUE);
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CAssetsDeptSubjectDlg::OnOK()
{
    CString field;
    GetDlgItemText(IDC_DEPT_ACCOUNT, field);
    // A field of blanks becomes empty here and so removes the account instead of failing as an
    // unknown one.
    field.Trim();
    CString shown, error;
    if (!SaveDeptAccount(SelectedDept(), field, shown, error)) {
        AfxMessageBox(error, MB_OK | MB_ICONINFORMATION);
        // These texts are compared literally with those the store sets; a change of wording there
        // has to be made here too. They leave the field as typed, so that the user can correct it.
        if (error == "请选择一个部门！" || error == "不正确的科目！" || error == "数据库读取出错误！")
            return;
    }
    SetDlgItemText(IDC_DEPT_ACCOUNT, shown);
    // Comes after the text for the same reason as on a change of selection: EN_CHANGE would switch
    // the button on again.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
}
