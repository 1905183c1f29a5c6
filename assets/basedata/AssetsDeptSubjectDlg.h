// CAssetsDeptSubjectDlg (599): the departments of the ledger as a tree and
// the depreciation account of the selected one; Save stores it through
// AssetsBaseStore (an empty field removes it). The window changes neither
// Dept nor Code.
#pragma once

#include "Controls.h"
#include "MxDialog.h"

enum : UINT {
    IDD_ASSETS_DEPTSUBJECT = 599,
    IDC_DEPT_TREE = 1001,
    IDC_DEPT_ACCOUNT = 1005,
    IDC_DEPT_PICK = 1006,
};

class CAssetsDeptSubjectDlg : public CMxQueryDialog
{
public:
    explicit CAssetsDeptSubjectDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;

    CTreeCtrl m_tree;

private:
    void Load(HTREEITEM item, long id);
    CString SelectedDept() const;
};
